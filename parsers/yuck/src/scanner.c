#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_stateless_scanner.h"

enum TokenType {
  SINGLE_QUOTE_FRAGMENT,
  DOUBLE_QUOTE_FRAGMENT,
  BACKTICK_FRAGMENT,
};

QUILLMERE_STATELESS_SCANNER(yuck)

// One run of literal string text up to the closing quote, a backslash or a
// "${". The run holds at least one character; a run that reaches the end of
// input is not claimed.
static bool scan_string_literal_fragment(TSLexer *lexer, int32_t quote) {
  lexer->mark_end(lexer);
  int32_t c = lexer->lookahead;
  if (c == quote || c == '\\' || c == 0) return false;
  if (c == '$') {
    lexer->advance(lexer, false);
    if (lexer->lookahead == '{') return false;
  } else {
    lexer->advance(lexer, false);
  }

  for (;;) {
    lexer->mark_end(lexer);
    c = lexer->lookahead;
    if (c == quote || c == '\\') return true;
    if (c == '$') {
      lexer->advance(lexer, false);
      if (lexer->lookahead == '{') return true;
      continue;
    }
    if (c == 0) return false;
    lexer->advance(lexer, false);
  }
}

bool tree_sitter_yuck_external_scanner_scan(void *payload, TSLexer *lexer,
                                            const bool *valid_symbols) {
  (void)payload;
  // Inside a string only its own fragment is expected; all three together
  // means error recovery, where a run of text would be read to its end from
  // every position tried. Decline there.
  if (valid_symbols[SINGLE_QUOTE_FRAGMENT] &&
      valid_symbols[DOUBLE_QUOTE_FRAGMENT] &&
      valid_symbols[BACKTICK_FRAGMENT]) {
    return false;
  }
  int32_t quote;
  if (valid_symbols[DOUBLE_QUOTE_FRAGMENT]) {
    quote = '"';
    lexer->result_symbol = DOUBLE_QUOTE_FRAGMENT;
  } else if (valid_symbols[SINGLE_QUOTE_FRAGMENT]) {
    quote = '\'';
    lexer->result_symbol = SINGLE_QUOTE_FRAGMENT;
  } else if (valid_symbols[BACKTICK_FRAGMENT]) {
    quote = '`';
    lexer->result_symbol = BACKTICK_FRAGMENT;
  } else {
    return false;
  }
  return scan_string_literal_fragment(lexer, quote);
}
