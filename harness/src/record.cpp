/*
 * Reads a grammar's record of "key = value" lines and compares it with what a built library
 * reports. load_record passes a file's text to parse_record, which checks every key and value and
 * throws RecordError with the path and line at the first bad one. record_values builds a map under
 * the same key names from a TSLanguage, and check_record compares the two as strings, so both
 * sides must write numbers alike. A "generated." entry overrides the recorded value in that
 * comparison, and known_differences lists those overrides.
 */
#include "record.h"

#include <tree_sitter/api.h>
// The runtime's private layout of TSLanguage, for the counts the public API
// does not report.
#include "parser.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace qm {
namespace {

// These keys are also accepted with the prefix "generated.". A new key needs an entry in
// record_values too, or check_record reports the library's value as "(unknown)".
const char* const kNumericKeys[] = {
    "abi_version",       "symbol_count",        "alias_count",
    "token_count",       "external_token_count", "field_count",
    "state_count",       "large_state_count",   "production_id_count",
    "supertype_count",   "max_alias_sequence_length",
};

bool is_numeric_key(const std::string& key) {
  return std::find(std::begin(kNumericKeys), std::end(kNumericKeys), key) != std::end(kNumericKeys);
}

// Removes \r too, so a file with CRLF line ends reads the same as one with LF. A string of blanks
// only gives an empty one.
std::string trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  std::size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

}  // namespace

// When a key in values or generated is repeated, the last line wins, while repeated extra_exports
// lines add up.
RecordFile parse_record(const std::string& text, const std::string& path) {
  RecordFile record;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    number++;
    // A # starts a comment anywhere in the line, even inside a value. Its text is kept: "a = 1 #
    // why" adds " why" and a newline to comments and leaves "a = 1" to be parsed.
    std::size_t hash = line.find('#');
    if (hash != std::string::npos) {
      record.comments += line.substr(hash + 1) + "\n";
      line.erase(hash);
    }
    line = trim(line);
    if (line.empty()) continue;
    std::string where = path + ":" + std::to_string(number);
    // Splits at the first equals sign, so a value may itself contain one.
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) throw RecordError(where + ": expected 'key = value', got '" + line + "'");
    std::string key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
    if (key == "extra_exports") {
      std::istringstream names(value);
      // Names are separated by white space, so one line can give several, and an empty value adds
      // none.
      for (std::string name; names >> name;) record.extra_exports.push_back(name);
    } else if (key == "incremental_tree_differences" && value == "after_reparse") {
      // This case has to come before the next one, which takes the same key but refuses every
      // value except "counted".
      record.count_differences_after_reparse = true;
    } else if (key == "incremental_tree_differences" || key == "incremental_scanner_reads") {
      // Two keys share this branch, each with a single allowed word and its own flag: "counted"
      // sets count_tree_differences and "unbounded" sets unbounded_scanner_reads.
      bool differences = key == "incremental_tree_differences";
      const char* allowed = differences ? "counted" : "unbounded";
      if (value != allowed)
        throw RecordError(where + ": " + key + " can only be '" + allowed + "'" +
                          (differences ? " or 'after_reparse'" : "") + ", got '" + value + "'");
      (differences ? record.count_tree_differences : record.unbounded_scanner_reads) = true;
    } else if (key == "hostile_input_reads") {
      if (value != "superlinear")
        throw RecordError(where + ": hostile_input_reads can only be 'superlinear', got '" + value + "'");
      record.superlinear_hostile_reads = true;
    } else if (key == "valid_input_steps") {
      if (value != "superlinear")
        throw RecordError(where + ": valid_input_steps can only be 'superlinear', got '" + value + "'");
      record.superlinear_valid_input = true;
    } else if (key == "utf8proc" || key == "windows_scanner_fuzz") {
      // Facts for the build, checked by their form only.
      const char* allowed = key == "utf8proc" ? "none" : "yes";
      if (value != allowed)
        throw RecordError(where + ": " + key + " can only be '" + allowed + "', got '" + value + "'");
    } else if (key == "language_name") {
      if (value.empty()) throw RecordError(where + ": language_name needs a value");
      record.values[key] = value;
    } else if (is_numeric_key(key) ||
               (key.rfind("generated.", 0) == 0 && is_numeric_key(key.substr(10)))) {
      // Eighteen digits always fit in 64 bits, so the stoull below cannot overflow, and the digit
      // test leaves it nothing it could fail to convert.
      if (value.empty() || value.size() > 18 ||
          value.find_first_not_of("0123456789") != std::string::npos)
        throw RecordError(where + ": " + key + " must be a non-negative integer, got '" + value + "'");
      // Going through a number drops leading zeros: "007" becomes "7", the form std::to_string
      // gives in record_values. Without this, equal numbers could differ as strings.
      std::string number = std::to_string(std::stoull(value));
      if (key.rfind("generated.", 0) == 0)
        record.generated[key.substr(10)] = number;
      else
        record.values[key] = number;
    } else {
      throw RecordError(where + ": unknown key '" + key + "'");
    }
  }
  // Checked after the last line so that the two entries may stand in either order.
  // known_differences relies on this pairing when it looks up the recorded value with at().
  for (const auto& [key, value] : record.generated)
    if (!record.values.count(key))
      throw RecordError(path + ": generated." + key + " without " + key);
  return record;
}

RecordFile load_record(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw RecordError("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return parse_record(text.str(), path);
}

std::map<std::string, std::string> record_values(const TSLanguage* language) {
  std::map<std::string, std::string> v;
  auto num = [](auto x) { return std::to_string(x); };
  v["abi_version"] = num(ts_language_abi_version(language));
  const char* name = ts_language_name(language);
  // A std::string must not be built from a null pointer, so a language without a name gets a
  // placeholder.
  v["language_name"] = name ? name : "(none)";
  // The runtime's ts_language_symbol_count adds the aliases; the record's
  // own count does not.
  v["symbol_count"] = num(language->symbol_count);
  v["field_count"] = num(ts_language_field_count(language));
  v["state_count"] = num(ts_language_state_count(language));
  uint32_t supertypes = 0;
  // Called only for the length it writes through the pointer; the returned list is not used.
  ts_language_supertypes(language, &supertypes);
  v["supertype_count"] = num(supertypes);
  v["alias_count"] = num(language->alias_count);
  v["token_count"] = num(language->token_count);
  v["external_token_count"] = num(language->external_token_count);
  v["large_state_count"] = num(language->large_state_count);
  v["production_id_count"] = num(language->production_id_count);
  v["max_alias_sequence_length"] = num(language->max_alias_sequence_length);
  return v;
}

// Returns one line per mismatch, and an empty list when all agree. Only keys in the record are
// looked at, so a value that only the library has goes unreported.
std::vector<std::string> check_record(const RecordFile& expected,
                                      const std::map<std::string, std::string>& actual) {
  std::vector<std::string> mismatches;
  auto abi = actual.find("abi_version");
  // A map without abi_version counts as an older ABI, which skips the name check.
  bool carries_name = abi != actual.end() && std::stoul(abi->second) >= 15;
  for (const auto& [key, want] : expected.values) {
    // Only ABI 15 records carry a name; for older ones the key documents the grammar.
    if (key == "language_name" && !carries_name) continue;
    auto it = actual.find(key);
    std::string have = it == actual.end() ? "(unknown)" : it->second;
    // With symbol_count = 300 and generated.symbol_count = 298, a library with 298 passes and one
    // with 300 is a mismatch: the generated value alone decides.
    auto generated = expected.generated.find(key);
    if (generated != expected.generated.end()) {
      if (have != generated->second)
        mismatches.push_back(key + ": expected " + generated->second + " (the record says " + want +
                             "), the library has " + have);
    } else if (have != want) {
      mismatches.push_back(key + ": expected " + want + ", the library has " + have);
    }
  }
  return mismatches;
}

// Lists every override whether or not the library agrees with it, since only the record is read.
// Each key in generated must also be in values, or at() throws.
std::vector<std::string> known_differences(const RecordFile& expected) {
  std::vector<std::string> lines;
  for (const auto& [key, value] : expected.generated)
    lines.push_back(key + ": the record says " + expected.values.at(key) + ", this grammar gives " +
                    value + " (known difference, see the record file)");
  return lines;
}

}  // namespace qm
