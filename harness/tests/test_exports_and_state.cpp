#include <gtest/gtest.h>

#include <cstring>

#include "exports.h"
#include "scanner_check.h"

using namespace qm;

TEST(Exports, ParsesNmOutput) {
  auto names = parse_nm_output(
      "0000000000001139 T tree_sitter_json\n"
      "0000000000004020 D some_table@@V1\n"
      "                 w weak_thing\n"
      "\n");
  EXPECT_EQ(names, (std::vector<std::string>{"tree_sitter_json", "some_table", "weak_thing"}));
}

TEST(Exports, RuleWithAndWithoutScanner) {
  const std::vector<std::string> scanner = {
      "tree_sitter_x", "tree_sitter_x_external_scanner_create",
      "tree_sitter_x_external_scanner_destroy", "tree_sitter_x_external_scanner_scan",
      "tree_sitter_x_external_scanner_serialize", "tree_sitter_x_external_scanner_deserialize"};
  auto with = [](std::vector<std::string> v, std::initializer_list<const char*> more) {
    v.insert(v.end(), more.begin(), more.end());
    return v;
  };
  const auto utf8proc = {"utf8proc_category", "utf8proc_toupper", "utf8proc_tolower", "utf8proc_version"};

  ExportRule plain{"x", false, true, {}};
  EXPECT_TRUE(check_exports(plain, {"tree_sitter_x"}).empty());
  EXPECT_EQ(check_exports(plain, {"tree_sitter_x", "helper"}),
            std::vector<std::string>{"unexpected export: helper"});
  EXPECT_EQ(check_exports(plain, {"tree_sitter_x", "utf8proc_category"}),
            std::vector<std::string>{"unexpected export: utf8proc_category"});
  EXPECT_EQ(check_exports(plain, {}), std::vector<std::string>{"missing export: tree_sitter_x"});

  ExportRule scanning{"x", true, true, {"keywords"}};
  EXPECT_TRUE(check_exports(scanning, with(scanner, utf8proc)).size() == 1);  // keywords missing
  EXPECT_TRUE(check_exports(scanning, with(with(scanner, utf8proc), {"keywords"})).empty());
  EXPECT_EQ(check_exports(scanning, with(scanner, {"keywords"})).size(), 3u);  // no utf8proc

  ExportRule no_utf8proc{"x", true, false, {}};
  EXPECT_TRUE(check_exports(no_utf8proc, scanner).empty());
  EXPECT_EQ(check_exports(no_utf8proc, with(scanner, {"utf8proc_category"})),
            std::vector<std::string>{"unexpected export: utf8proc_category"});
}

// A fake scanner whose payload is a byte string; the modes break the round trip.
namespace {
struct Fake {
  std::string state;
};
enum class Mode { good, lossy, huge } g_mode;
void* fake_create() { return new Fake; }
void fake_destroy(void* p) { delete static_cast<Fake*>(p); }
unsigned fake_serialize(void* p, char* buf) {
  auto* f = static_cast<Fake*>(p);
  if (g_mode == Mode::huge) {
    std::memset(buf, 'x', 2000);
    return 2000;
  }
  std::memcpy(buf, f->state.data(), f->state.size());
  return static_cast<unsigned>(f->state.size());
}
void fake_deserialize(void* p, const char* buf, unsigned n) {
  auto* f = static_cast<Fake*>(p);
  f->state.assign(buf, n);
  if (g_mode == Mode::lossy && n > 0) f->state.pop_back();  // forgets the last byte
}
}  // namespace

TEST(ScannerState, RoundTripAndLimit) {
  ScannerFunctions fns{fake_create, fake_destroy, nullptr, fake_serialize, fake_deserialize};
  Fake payload{"abc"};

  g_mode = Mode::good;
  EXPECT_TRUE(check_scanner_state(fns, &payload).ok);
  payload.state = std::string(kSerializationLimit, 'y');  // exactly at the limit
  EXPECT_TRUE(check_scanner_state(fns, &payload).ok);
  payload.state = "";
  EXPECT_TRUE(check_scanner_state(fns, &payload).ok);

  g_mode = Mode::lossy;
  payload.state = "abc";
  StateCheck lossy = check_scanner_state(fns, &payload);
  EXPECT_FALSE(lossy.ok);
  EXPECT_FALSE(lossy.oversized);
  EXPECT_NE(lossy.message.find("3 bytes [616263] became 2 bytes [6162]"), std::string::npos)
      << lossy.message;

  g_mode = Mode::huge;
  StateCheck huge = check_scanner_state(fns, &payload);
  EXPECT_FALSE(huge.ok);
  EXPECT_TRUE(huge.oversized);
  EXPECT_NE(huge.message.find("2000 bytes; the limit is 1024"), std::string::npos) << huge.message;
}
