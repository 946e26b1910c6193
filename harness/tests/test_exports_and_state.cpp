/*
 * Checks what a built grammar library shows to the outside and whether its scanner's state
 * survives saving. Export names are read from nm text or from a PE image and then held against an
 * ExportRule; ELF files are searched for relocations that bind a library's own symbols by name.
 * The PE image is built by hand in memory and the damaged ELF files are cut from a real library,
 * both written to temporary files. The scanner tests use a fake scanner steered by a global mode,
 * which must be set before each check that depends on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "exports.h"
#include "scanner_check.h"

using namespace qm;

// The name is the last field, so a line without an address is read too. A version suffix is cut,
// some_table@@V1 giving some_table, and the blank line adds no name.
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
  // Takes the list by value, so the shared scanner list stays as it is for the next check.
  auto with = [](std::vector<std::string> v, std::initializer_list<const char*> more) {
    v.insert(v.end(), more.begin(), more.end());
    return v;
  };
  const auto utf8proc = {"utf8proc_category", "utf8proc_toupper", "utf8proc_tolower", "utf8proc_version"};

  // The two flags say whether the library has a scanner and whether utf8proc goes with it; the
  // last member lists further names that must be exported. Here the utf8proc flag is set without a
  // scanner, and a utf8proc name is still unexpected.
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
  // The list above has four utf8proc names but only three problems are reported, so not each name
  // that is allowed is also required.
  EXPECT_EQ(check_exports(scanning, with(scanner, {"keywords"})).size(), 3u);  // no utf8proc

  ExportRule no_utf8proc{"x", true, false, {}};
  EXPECT_TRUE(check_exports(no_utf8proc, scanner).empty());
  EXPECT_EQ(check_exports(no_utf8proc, with(scanner, {"utf8proc_category"})),
            std::vector<std::string>{"unexpected export: utf8proc_category"});
}

TEST(Exports, WindowsRuleIsTheEntryAlone) {
  ExportRule dll{"x", true, true, {"keywords"}};
  // Overrides the rest of the rule: the scanner functions, utf8proc and keywords are no longer
  // required, and exporting one of them is now a problem.
  dll.entry_only = true;
  EXPECT_TRUE(check_exports(dll, {"tree_sitter_x"}).empty());
  EXPECT_EQ(check_exports(dll, {"tree_sitter_x", "tree_sitter_x_external_scanner_scan"}),
            std::vector<std::string>{"unexpected export: tree_sitter_x_external_scanner_scan"});
  // Missing names come before unexpected ones, and the comparison depends on that order.
  EXPECT_EQ(check_exports(dll, {"utf8proc_category"}),
            (std::vector<std::string>{"missing export: tree_sitter_x", "unexpected export: utf8proc_category"}));
}

// A PE32+ image with one section holding the export directory and two names.
TEST(Exports, ReadsThePeExportTable) {
  // Starts as all zeros, so a header field that is not set below reads as zero and the names
  // written later are already terminated.
  std::string image(0x400, '\0');
  // Writes the lowest byte first, as PE files store numbers: 0x8664 in two bytes becomes 64 86.
  auto put = [&](std::size_t at, uint32_t value, unsigned bytes) {
    for (unsigned i = 0; i < bytes; i++) image[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
  };
  image[0] = 'M', image[1] = 'Z';
  // The field at 0x3c holds the offset of the PE signature, which is written at 0x40 next.
  put(0x3c, 0x40, 4);
  put(0x40, 0x00004550, 4);        // "PE\0\0"
  put(0x44, 0x8664, 2);            // machine
  put(0x46, 1, 2);                 // one section
  put(0x54, 240, 2);               // optional header size
  const std::size_t optional = 0x58;
  put(optional, 0x20b, 2);         // PE32+
  put(optional + 108, 16, 4);      // data directories
  put(optional + 112, 0x1000, 4);  // export directory RVA
  // The section table follows the optional header, whose size was given as 240: 0x58 + 240 =
  // 0x148. The two must agree or the reader looks for the section in the wrong place.
  const std::size_t section = optional + 240;
  std::memcpy(&image[section], ".edata", 6);
  put(section + 8, 0x100, 4);      // virtual size
  put(section + 12, 0x1000, 4);    // virtual address
  put(section + 16, 0x100, 4);     // raw size
  // Addresses in the export directory are relative to the loaded image. The section is at 0x1000
  // there and at 0x200 in the file, so 0x1040 is found at 0x200 + 0x40 = 0x240.
  put(section + 20, 0x200, 4);     // raw offset
  const std::size_t dir = 0x200;
  put(dir + 24, 2, 4);             // names
  put(dir + 32, 0x1040, 4);        // name pointers
  // The array of name pointers: 0x1050 and 0x1060 lead to the file offsets 0x250 and 0x260, where
  // the names are written.
  put(0x240, 0x1050, 4);
  put(0x244, 0x1060, 4);
  std::memcpy(&image[0x250], "tree_sitter_x", 13);
  std::memcpy(&image[0x260], "helper", 6);

  std::string path = testing::TempDir() + "exports_test.dll";
  {
    std::ofstream out(path, std::ios::binary);
    out << image;
  }
  EXPECT_EQ(pe_export_names(path), (std::vector<std::string>{"tree_sitter_x", "helper"}));

  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The literal is split because E is a hex digit and would otherwise be read as part of the
    // \x7f escape.
    out << "\x7f" "ELF not a DLL";
  }
  EXPECT_THROW(pe_export_names(path), std::runtime_error);
  // A length of 0x248 keeps both name pointers, at 0x240 and 0x244, but cuts off the bytes from
  // 0x250 on that they lead to. The reader must throw instead of reading past the end.
  image.resize(0x248);  // the second name runs off the end
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << image;
  }
  EXPECT_THROW(pe_export_names(path), std::runtime_error);
  std::remove(path.c_str());
}

// The fixture library uses its own table and function: linked as a grammar
// library, the loader binds neither; with -Bsymbolic-functions alone, the
// table; with neither option, both.
TEST(Exports, FindsTheLibrarysOwnSymbolsThatTheLoaderBinds) {
  const struct {
    const char* library;
    std::vector<std::string> bound;  // "data name" or "function name"
  } cases[] = {
      {QM_OWN_DATA_LIBRARY_LIB, {}},
      {QM_OWN_DATA_FUNCTIONS_LIB, {"data quillmere_fixture_table"}},
      {QM_OWN_DATA_NONE_LIB, {"data quillmere_fixture_table", "function quillmere_fixture_lookup"}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(is_elf_image(c.library)) << c.library;
    std::vector<std::string> bound;
    // Each relocation found names a symbol that the library defines itself but the loader looks
    // up, so another object's definition could take its place.
    for (const auto& r : own_symbol_relocations(c.library)) {
      bound.push_back((r.data ? "data " : "function ") + r.symbol);
      // rfind from position 0 only matches at the start, so this checks that the type is a
      // relocation name beginning with R_.
      EXPECT_EQ(r.type.rfind("R_", 0), 0u) << r.type;
      EXPECT_NE(r.offset, 0u);
    }
    // The order of relocations is up to the linker, so the list is sorted. The expected lists
    // above must be in sorted order too, and a symbol reported twice would fail.
    std::sort(bound.begin(), bound.end());
    EXPECT_EQ(bound, c.bound) << c.library;
  }
}

TEST(Exports, RejectsWhatIsNoElfObject) {
  std::string bytes;
  {
    std::ifstream in(QM_OWN_DATA_NONE_LIB, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Makes sure that cutting the file to 4096 bytes below really removes something.
  ASSERT_GT(bytes.size(), 4096u);
  const std::string path = testing::TempDir() + "own_data_cut.so";
  auto write = [&](const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
  };
  write("MZ not an ELF image");
  EXPECT_FALSE(is_elf_image(path));
  EXPECT_THROW(own_symbol_relocations(path), std::runtime_error);
  write(bytes.substr(0, 4096));  // the headers, without the segments they point to
  EXPECT_TRUE(is_elf_image(path));
  EXPECT_THROW(own_symbol_relocations(path), std::runtime_error);
  std::string other_class = bytes;
  // Byte 4 of an ELF file gives its class. Only this byte changes, so the refusal is due to the
  // class and not to damaged contents.
  other_class[4] = 1;  // ELFCLASS32
  write(other_class);
  EXPECT_THROW(own_symbol_relocations(path), std::runtime_error);
  std::remove(path.c_str());
}

// A fake scanner whose payload is a byte string; the modes break the round trip.
namespace {
struct Fake {
  std::string state;
};
// The scanner functions are plain function pointers with no argument for a mode, so it is a global
// that fake_serialize and fake_deserialize read on each call.
enum class Mode { good, lossy, huge } g_mode;
void* fake_create() { return new Fake; }
void fake_destroy(void* p) { delete static_cast<Fake*>(p); }
unsigned fake_serialize(void* p, char* buf) {
  auto* f = static_cast<Fake*>(p);
  // Writes 2000 bytes whatever the state is, so the caller's buffer must have room well beyond the
  // limit of 1024 for the excess to be reported instead of overrunning it.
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
  // The length is tested first because pop_back on an empty string is undefined.
  if (g_mode == Mode::lossy && n > 0) f->state.pop_back();  // forgets the last byte
}
}  // namespace

TEST(ScannerState, RoundTripAndLimit) {
  // The scan function is null: the check works on a state that already exists and must not scan.
  ScannerFunctions fns{fake_create, fake_destroy, nullptr, fake_serialize, fake_deserialize};
  // Lives on the stack, so the check must not pass it to fake_destroy, which deletes its argument.
  // An instance that the check creates for itself is its own to destroy.
  Fake payload{"abc"};

  g_mode = Mode::good;
  EXPECT_TRUE(check_scanner_state(fns, &payload).ok);
  // The limit is inclusive: a state of exactly that many bytes passes, and so does an empty one
  // below.
  payload.state = std::string(kSerializationLimit, 'y');  // exactly at the limit
  EXPECT_TRUE(check_scanner_state(fns, &payload).ok);
  payload.state = "";
  EXPECT_TRUE(check_scanner_state(fns, &payload).ok);

  g_mode = Mode::lossy;
  payload.state = "abc";
  // Serializing abc gives 61 62 63. Restoring drops the last byte, so the second serialization
  // gives 61 62 and the two differ.
  StateCheck lossy = check_scanner_state(fns, &payload);
  EXPECT_FALSE(lossy.ok);
  EXPECT_FALSE(lossy.oversized);
  EXPECT_NE(lossy.message.find("3 bytes [616263] became 2 bytes [6162]"), std::string::npos)
      << lossy.message;

  g_mode = Mode::huge;
  // Reported as oversized and not as a difference, so a caller can tell the two kinds of failure
  // apart.
  StateCheck huge = check_scanner_state(fns, &payload);
  EXPECT_FALSE(huge.ok);
  EXPECT_TRUE(huge.oversized);
  EXPECT_NE(huge.message.find("2000 bytes; the limit is 1024"), std::string::npos) << huge.message;
}
