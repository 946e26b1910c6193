// Loading a grammar library and preparing its record for the harness.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "scanner_check.h"

struct TSLanguage;
struct TSParser;

namespace qm {

struct HarnessError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class LoadedLanguage {
 public:
  // dlopens `library` and calls tree_sitter_<lang>; throws HarnessError.
  LoadedLanguage(const std::string& library, const std::string& lang);
  ~LoadedLanguage();
  LoadedLanguage(const LoadedLanguage&) = delete;
  LoadedLanguage& operator=(const LoadedLanguage&) = delete;

  const TSLanguage* record() const { return original_; }
  bool has_scanner() const;

  // A parser on a copy of the record whose scan function checks the scanner
  // state after every token (see take_state_failures), or with
  // `check_states` false only counts its advances. Throws HarnessError when
  // the runtime rejects the record (its ABI version).
  TSParser* new_parser(bool check_states = true);

  // A parser on a copy of the record whose scan function does nothing once
  // stop_scanning(true) was called (until stop_scanning(false)), for a parse
  // stopped by cutting its input short; in_scan tells whether its scanner is
  // running, when the input must not change under it.
  TSParser* new_stoppable_parser();
  static void stop_scanning(bool stop);
  static bool in_scan();

  // Messages of the state checks since the last call, at most a few.
  std::vector<std::string> take_state_failures();

  // How often the scanners of the parsers from new_parser have called the
  // lexer's advance so far: the text they read, as a count.
  static uint64_t scanner_advances();

  // Whether a scanner of a parser from new_parser(false) is inside the
  // lexer's get_column, whose reads of the line are the scanner's doing.
  static bool in_column_query();

 private:
  using ScanFunction = bool (*)(void*, TSLexer*, const bool*);
  TSParser* make_parser(ScanFunction scan, TSLanguage*& copy);

  void* handle_ = nullptr;
  const TSLanguage* original_ = nullptr;
  TSLanguage* checked_ = nullptr;
  TSLanguage* counted_ = nullptr;
  TSLanguage* stoppable_ = nullptr;
  std::string lang_;
};

}  // namespace qm
