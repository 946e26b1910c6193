// Statement ends and closing-brace markers. A statement ends with a ";" that
// follows the previous token directly, or right after a block's closing
// brace with no ";" at all: the marker before a "}" sets a flag that allows
// one zero-width semicolon, and any other token clears it again.

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdlib.h>

enum TokenType {
  LOOKBACK_SEMICOLON,
  CLOSING_BRACE_MARKER,
  CLOSING_BRACE_UNMARKER,
};

typedef struct {
  // A closing-brace marker was produced and neither a semicolon nor an
  // unmarker since.
  bool after_closing_brace;
} Scanner;

static bool is_space(int32_t c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

void *tree_sitter_haxe_external_scanner_create(void) { return calloc(1, sizeof(Scanner)); }

void tree_sitter_haxe_external_scanner_destroy(void *payload) { free(payload); }

unsigned tree_sitter_haxe_external_scanner_serialize(void *payload, char *buffer) {
  Scanner *scanner = payload;
  buffer[0] = (char)(scanner != NULL && scanner->after_closing_brace);
  return 1;
}

void tree_sitter_haxe_external_scanner_deserialize(void *payload, const char *buffer,
                                                   unsigned length) {
  Scanner *scanner = payload;
  if (scanner == NULL) return;
  scanner->after_closing_brace = length > 0 && buffer[0] != 0;
}

bool tree_sitter_haxe_external_scanner_scan(void *payload, TSLexer *lexer,
                                            const bool *valid_symbols) {
  Scanner *scanner = payload;
  if (scanner == NULL) return false;

  if (valid_symbols[LOOKBACK_SEMICOLON]) {
    if (lexer->lookahead == ';') {
      scanner->after_closing_brace = false;
      lexer->result_symbol = LOOKBACK_SEMICOLON;
      lexer->advance(lexer, false);
      return true;
    }
    if (scanner->after_closing_brace) {
      // Zero width, right after the closing brace.
      scanner->after_closing_brace = false;
      lexer->result_symbol = LOOKBACK_SEMICOLON;
      return true;
    }
    return false;
  }

  if (valid_symbols[CLOSING_BRACE_MARKER]) {
    lexer->mark_end(lexer);
    while (is_space(lexer->lookahead)) lexer->advance(lexer, true);
    if (lexer->lookahead == '}') {
      scanner->after_closing_brace = true;
      lexer->result_symbol = CLOSING_BRACE_MARKER;
      return true;
    }
  }

  if (valid_symbols[CLOSING_BRACE_UNMARKER] && scanner->after_closing_brace) {
    if (is_space(lexer->lookahead) || lexer->lookahead == '}') return false;
    scanner->after_closing_brace = false;
    lexer->result_symbol = CLOSING_BRACE_UNMARKER;
    return true;
  }

  return false;
}
