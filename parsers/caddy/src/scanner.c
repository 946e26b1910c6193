// The end of the input, as a token that error recovery can end a broken file
// with. No rule uses it, so the scanner is only called while recovering.

#include "tree_sitter/parser.h"

#include <stdbool.h>

enum TokenType {
  END_OF_INPUT,
};

void *tree_sitter_caddy_external_scanner_create(void) { return NULL; }

void tree_sitter_caddy_external_scanner_destroy(void *payload) { (void)payload; }

unsigned tree_sitter_caddy_external_scanner_serialize(void *payload, char *buffer) {
  (void)payload;
  (void)buffer;
  return 0;
}

void tree_sitter_caddy_external_scanner_deserialize(void *payload, const char *buffer,
                                                    unsigned length) {
  (void)payload;
  (void)buffer;
  (void)length;
}

bool tree_sitter_caddy_external_scanner_scan(void *payload, TSLexer *lexer,
                                             const bool *valid_symbols) {
  (void)payload;
  (void)valid_symbols;
  if (lexer->lookahead != 0) return false;
  // An empty token; a NUL inside the text is passed over as its padding.
  lexer->result_symbol = END_OF_INPUT;
  lexer->advance(lexer, true);
  return true;
}
