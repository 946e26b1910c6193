// The expected values of a language record (parsers/<dir>/record) and their
// check against a loaded record.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

struct TSLanguage;

namespace qm {

struct RecordError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct RecordFile {
  std::map<std::string, std::string> values;  // key -> expected value (not extra_exports)
  // `generated.<key> = N`: the value this project's grammar reaches where it
  // cannot reach the record's own (the record file says why in a comment).
  // The library must then have exactly N.
  std::map<std::string, std::string> generated;
  std::vector<std::string> extra_exports;
  // Allowances of fuzz-incremental, for a library whose differences come
  // from the runtime or from its scanner's design (the record file says
  // why): `incremental_tree_differences = counted` counts a reparse that
  // differs from a fresh parse instead of failing; `incremental_tree_differences
  // = after_reparse` counts only one that shows when the first tree was
  // reparsed once with no edit before the edit, and fails on the others;
  // `incremental_scanner_reads = unbounded` applies no limit to the external
  // scanner's reads.
  bool count_tree_differences = false;
  bool count_differences_after_reparse = false;
  bool unbounded_scanner_reads = false;
  // hostile-input's allowance, `hostile_input_reads = superlinear`: reads
  // that grow faster than the text are reported but pass, for a library
  // whose cause lies outside it (the runtime's error recovery over the
  // grammar's conflicts) or in a design its language's rules fix; only the
  // patterns whose names the record's comments give (`punct "0"`).
  bool superlinear_hostile_reads = false;
  // The text of the record's comments, one line after another.
  std::string comments;
  // valid-input's allowance, `valid_input_steps = superlinear`: parse work
  // on the library's own valid inputs that grows faster than the text is
  // reported but passes, where the record names the cause (a conflict its
  // language declares, kept open over a repetition).
  bool superlinear_valid_input = false;
};

// "key = value" lines, '#' comments; unknown keys and non-numeric counts are
// errors. The build's facts (`utf8proc = none`, `windows_scanner_fuzz = yes`)
// are read by the build and only checked for their form here.
RecordFile parse_record(const std::string& text, const std::string& path);

// Reads and parses the record file at `path` (RecordError when unreadable).
RecordFile load_record(const std::string& path);

// The values of a loaded record under the keys of the record file.
std::map<std::string, std::string> record_values(const TSLanguage* language);

// One line per key whose expected value differs; empty when all match.
std::vector<std::string> check_record(const RecordFile& expected,
                                      const std::map<std::string, std::string>& actual);

// One line per key with a `generated.` value, for the report.
std::vector<std::string> known_differences(const RecordFile& expected);

}  // namespace qm
