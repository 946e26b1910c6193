// The harness's commands; each returns the process exit status and prints
// its report on stdout (problems with the inputs on stderr).
#pragma once

#include <cstdint>
#include <string>

namespace qm {

struct Options {
  std::string library;    // path of the built shared object
  std::string language;   // identifier: tree_sitter_<language>
  std::string dir;        // parsers/<dir>: record and test/corpus
  std::string filter;     // corpus: run only the test of this name
  bool update = false;    // corpus: rewrite the expected trees that differ
  std::string nm = "nm";  // exports
  bool utf8proc = true;   // exports: a scanner library carries utf8proc
  // exports: whether the library has an external scanner, for a library of
  // another platform, which is not loaded (-1: load it and ask its record)
  int scanner = -1;
  std::string file;       // parse
  uint64_t iterations = 2000;  // fuzz-scanner, fuzz-incremental: random inputs
  uint64_t seed = 1;           // fuzz-scanner, fuzz-incremental
  uint64_t sizes[2] = {250, 1000};  // hostile-input: the two sizes of each pattern
  bool sizes_given = false;
  bool time = false;     // hostile-input: time each pattern instead of counting
  double limit = 10.0;   // hostile-input --time: seconds after which a parse is stopped
  bool print = false;    // valid-input: print the text instead of measuring it
};

int run_record(const Options& options);
int run_exports(const Options& options);
int run_corpus(const Options& options);
int run_parse(const Options& options);
// The external scanner on random inputs and saved states (scanner_fuzz.cpp).
int run_fuzz_scanner(const Options& options);
// Random edits and incremental reparses against fresh parses (incremental_fuzz.cpp).
int run_fuzz_incremental(const Options& options);
// Hostile texts at two sizes, whose reads must grow linearly (hostile_input.cpp).
int run_hostile_input(const Options& options);
// Valid corpus inputs repeated at two sizes, whose parse work must grow
// linearly (valid_input.cpp).
int run_valid_input(const Options& options);

}  // namespace qm
