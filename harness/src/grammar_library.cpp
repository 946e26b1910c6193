#include "grammar_library.h"


#include <cstdio>
#include <cstdlib>

#include <tree_sitter/api.h>
#include "parser.h"
#include "platform.h"

namespace qm {
namespace {

// The harness runs one parse at a time; the wrapped scan reaches the real
// scanner and the failure list through these.
ScannerFunctions g_real;
std::vector<std::string> g_failures;
std::size_t g_tokens = 0;
// The runtime's advance, and how often the scanner called it.
void (*g_real_advance)(TSLexer*, bool) = nullptr;
uint64_t g_advances = 0;

void counting_advance(TSLexer* lexer, bool skip) {
  g_advances++;
  g_real_advance(lexer, skip);
}

// The runtime's column query, and whether the scanner is inside it: the
// runtime counts the column by reading the line again from its start.
uint32_t (*g_real_get_column)(TSLexer*) = nullptr;
bool g_in_column = false;

uint32_t flagged_get_column(TSLexer* lexer) {
  g_in_column = true;
  uint32_t column = g_real_get_column(lexer);
  g_in_column = false;
  return column;
}

bool checked_scan(void* payload, TSLexer* lexer, const bool* valid) {
  g_real_advance = lexer->advance;
  lexer->advance = counting_advance;
  bool found = g_real.scan(payload, lexer, valid);
  lexer->advance = g_real_advance;
  if (!found) return false;
  g_tokens++;
  StateCheck check = check_scanner_state(g_real, payload);
  if (!check.ok) {
    std::string msg = "after external token " + std::to_string(g_tokens) + " (symbol index " +
                      std::to_string(lexer->result_symbol) + "): " + check.message;
    if (check.oversized) {
      // The runtime's own buffer would overflow right after this call.
      std::fprintf(stderr, "scanner state check: %s\n", msg.c_str());
      std::exit(1);
    }
    if (g_failures.size() < 5) g_failures.push_back(msg);
  }
  return true;
}

// The scan of a parser without state checks: advances counted, column
// queries flagged.
bool counted_scan(void* payload, TSLexer* lexer, const bool* valid) {
  g_real_advance = lexer->advance;
  g_real_get_column = lexer->get_column;
  lexer->advance = counting_advance;
  lexer->get_column = flagged_get_column;
  bool found = g_real.scan(payload, lexer, valid);
  lexer->advance = g_real_advance;
  lexer->get_column = g_real_get_column;
  return found;
}

// The scan of a parser that can be stopped: once a stop is asked for, the
// scanner is not called again, so a parse whose input has been cut short
// (see in_scan) ends without it.
bool g_stop = false;
bool g_in_scan = false;

bool stoppable_scan(void* payload, TSLexer* lexer, const bool* valid) {
  if (g_stop) return false;
  g_in_scan = true;
  bool found = g_real.scan(payload, lexer, valid);
  g_in_scan = false;
  return found;
}

}  // namespace

LoadedLanguage::LoadedLanguage(const std::string& library, const std::string& lang) : lang_(lang) {
  std::string error;
  handle_ = load_library(library, &error);
  if (!handle_) throw HarnessError("cannot load " + library + ": " + error);
  std::string entry = "tree_sitter_" + lang;
  void* sym = find_symbol(handle_, entry);
  if (!sym) throw HarnessError(library + " has no entry " + entry);
  auto fn = reinterpret_cast<const TSLanguage* (*)(void)>(sym);
  original_ = fn();
  if (!original_) throw HarnessError(entry + " returned a null record");
}

LoadedLanguage::~LoadedLanguage() {
  delete checked_;
  delete counted_;
  delete stoppable_;
  // The library stays loaded: trees and parsers may still point into it.
}

bool LoadedLanguage::has_scanner() const { return original_->external_scanner.create != nullptr; }

TSParser* LoadedLanguage::new_parser(bool check_states) {
  return make_parser(check_states ? checked_scan : counted_scan, check_states ? checked_ : counted_);
}

TSParser* LoadedLanguage::new_stoppable_parser() { return make_parser(stoppable_scan, stoppable_); }

void LoadedLanguage::stop_scanning(bool stop) { g_stop = stop; }

bool LoadedLanguage::in_scan() { return g_in_scan; }

TSParser* LoadedLanguage::make_parser(ScanFunction scan, TSLanguage*& copy) {
  uint32_t abi = ts_language_abi_version(original_);
  if (abi < TREE_SITTER_MIN_COMPATIBLE_LANGUAGE_VERSION || abi > TREE_SITTER_LANGUAGE_VERSION) {
    throw HarnessError("tree_sitter_" + lang_ + " declares ABI version " + std::to_string(abi) +
                       "; the runtime accepts " +
                       std::to_string(TREE_SITTER_MIN_COMPATIBLE_LANGUAGE_VERSION) + " to " +
                       std::to_string(TREE_SITTER_LANGUAGE_VERSION));
  }
  const TSLanguage* use = original_;
  if (has_scanner()) {
    const auto& ext = original_->external_scanner;
    if (!ext.destroy || !ext.scan || !ext.serialize || !ext.deserialize)
      throw HarnessError("tree_sitter_" + lang_ + ": the record's external scanner is incomplete");
    if (!copy) {
      copy = new TSLanguage(*original_);
      copy->external_scanner.scan = scan;
    }
    g_real = {ext.create, ext.destroy, ext.scan, ext.serialize, ext.deserialize};
    use = copy;
  }
  TSParser* parser = ts_parser_new();
  if (!ts_parser_set_language(parser, use)) {
    ts_parser_delete(parser);
    throw HarnessError("the runtime rejects the record of tree_sitter_" + lang_ + " (ABI version " +
                       std::to_string(abi) + ")");
  }
  return parser;
}

uint64_t LoadedLanguage::scanner_advances() { return g_advances; }

bool LoadedLanguage::in_column_query() { return g_in_column; }

std::vector<std::string> LoadedLanguage::take_state_failures() {
  std::vector<std::string> out;
  out.swap(g_failures);
  g_tokens = 0;
  return out;
}

}  // namespace qm
