/*
 * Checks how a record's "key = value" text is read and how the result is held against the values a
 * library reports. parse_record turns the text into a RecordFile or throws RecordError;
 * check_record compares that with a map of actual values and returns one message per mismatch, so
 * an empty list means agreement. The second argument of parse_record is the name that error
 * messages begin with.
 */
#include <gtest/gtest.h>

#include "record.h"

using namespace qm;

TEST(Record, ReadsValuesCommentsAndExtraExports) {
  RecordFile r = parse_record(
      "# header comment\n"
      "abi_version = 14\n"
      "  language_name=json   # trailing comment\n"
      "\n"
      "state_count = 0032\n"
      "extra_exports = a_table  b_fn\n"
      "extra_exports = c\n"
      "utf8proc = none\n"
      "windows_scanner_fuzz = yes\n",
      "record");
  EXPECT_EQ(r.values.at("abi_version"), "14");
  EXPECT_EQ(r.values.at("language_name"), "json");
  // Leading zeros are dropped, 0032 becoming 32. The library's values are strings too, so one
  // spelling per number lets equal counts match.
  EXPECT_EQ(r.values.at("state_count"), "32");
  // A repeated extra_exports line appends: the first gives a_table and b_fn, the second adds c.
  // The names go to their own field and stay out of values.
  EXPECT_EQ(r.extra_exports, (std::vector<std::string>{"a_table", "b_fn", "c"}));
  EXPECT_EQ(r.values.count("extra_exports"), 0u);
}

TEST(Record, RejectsMalformedLines) {
  // Each text holds a single fault, so a throw cannot be credited to another line.
  for (const char* text : {"symbol_count 25\n", "symbol_count = -1\n", "symbol_count = 2x\n",
                           "symbol_cont = 25\n", "language_name =\n", "utf8proc = yes\n",
                           "windows_scanner_fuzz = no\n"}) {
    EXPECT_THROW(parse_record(text, "r"), RecordError) << text;
  }
  try {
    parse_record("abi_version = 14\nbogus = 1\n", "parsers/x/record");
    FAIL();
  } catch (const RecordError& e) {
    EXPECT_STREQ(e.what(), "parsers/x/record:2: unknown key 'bogus'");
  }
}

TEST(Record, CheckReportsEveryMismatchAndOnlyListedKeys) {
  RecordFile expected = parse_record("symbol_count = 25\nstate_count = 32\nfield_count = 2\n", "r");
  std::map<std::string, std::string> actual = {
      {"symbol_count", "25"}, {"state_count", "33"}, {"field_count", "1"}, {"token_count", "99"}};
  auto m = check_record(expected, actual);
  // Messages come in key order, not record order: field_count precedes state_count although the
  // record lists it last. token_count is ignored because the record does not mention it.
  EXPECT_EQ(m, (std::vector<std::string>{"field_count: expected 2, the library has 1",
                                         "state_count: expected 32, the library has 33"}));
  actual["state_count"] = "32";
  actual["field_count"] = "2";
  EXPECT_TRUE(check_record(expected, actual).empty());
}

TEST(Record, GeneratedValueReplacesTheRecordsOwnExactly) {
  RecordFile expected = parse_record(
      "symbol_count = 164\ngenerated.symbol_count = 163  # an unused token\nstate_count = 9\n", "r");
  std::map<std::string, std::string> actual = {{"symbol_count", "163"}, {"state_count", "9"}};
  EXPECT_TRUE(check_record(expected, actual).empty());
  EXPECT_EQ(known_differences(expected).size(), 1u);
  // The generated value replaces 164 instead of joining it as an alternative, so a library with
  // 164 now fails.
  actual["symbol_count"] = "164";
  EXPECT_EQ(check_record(expected, actual),
            std::vector<std::string>{
                "symbol_count: expected 163 (the record says 164), the library has 164"});
  // state_count is a known key, but this text gives it no plain value to replace; bogus is no key
  // at all.
  EXPECT_THROW(parse_record("generated.state_count = 3\n", "r"), RecordError);
  EXPECT_THROW(parse_record("generated.bogus = 3\n", "r"), RecordError);
}

TEST(Record, LanguageNameIsCheckedOnlyForAbi15) {
  RecordFile expected = parse_record("language_name = json\n", "r");
  // "(none)" differs from json, yet passes under ABI 14; the same kind of difference is reported
  // under 15.
  std::map<std::string, std::string> abi14 = {{"abi_version", "14"}, {"language_name", "(none)"}};
  EXPECT_TRUE(check_record(expected, abi14).empty());
  std::map<std::string, std::string> abi15 = {{"abi_version", "15"}, {"language_name", "jsonc"}};
  EXPECT_EQ(check_record(expected, abi15),
            std::vector<std::string>{"language_name: expected json, the library has jsonc"});
}

TEST(Record, AllowancesTakeOneValueEach) {
  RecordFile none = parse_record("state_count = 9\n", "r");
  EXPECT_FALSE(none.count_tree_differences);
  EXPECT_FALSE(none.unbounded_scanner_reads);
  EXPECT_FALSE(none.superlinear_hostile_reads);
  EXPECT_FALSE(none.superlinear_valid_input);
  RecordFile both = parse_record(
      "incremental_tree_differences = counted  # the runtime's reuse\n"
      "incremental_scanner_reads = unbounded\n"
      "hostile_input_reads = superlinear\n"
      "valid_input_steps = superlinear\n",
      "r");
  EXPECT_TRUE(both.count_tree_differences);
  EXPECT_TRUE(both.unbounded_scanner_reads);
  EXPECT_TRUE(both.superlinear_hostile_reads);
  EXPECT_TRUE(both.superlinear_valid_input);
  // Allowances set flags and leave values empty, so even an empty map of actual values agrees.
  EXPECT_TRUE(both.values.empty());
  EXPECT_TRUE(check_record(both, {}).empty());
  EXPECT_FALSE(both.count_differences_after_reparse);
  RecordFile after = parse_record("incremental_tree_differences = after_reparse\n", "r");
  EXPECT_TRUE(after.count_differences_after_reparse);
  EXPECT_FALSE(after.count_tree_differences);
  // A word accepted for one key is refused for another: unbounded suits incremental_scanner_reads,
  // not incremental_tree_differences.
  for (const char* text : {"incremental_tree_differences = unbounded\n", "incremental_scanner_reads = counted\n",
                           "incremental_scanner_reads =\n", "generated.incremental_scanner_reads = 1\n",
                           "hostile_input_reads = unbounded\n", "valid_input_steps = linear\n"}) {
    EXPECT_THROW(parse_record(text, "r"), RecordError) << text;
  }
}
