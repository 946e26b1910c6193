// The end of the input, as the token that may end a directive line on the
// last line of a file. Stateless: nothing is allocated or saved.

#include "tree_sitter/parser.h"

#include <stdbool.h>

enum TokenType { EOF_TOKEN };

void *tree_sitter_gdshader_external_scanner_create(void) { return NULL; }

void tree_sitter_gdshader_external_scanner_destroy(void *payload) { (void)payload; }

unsigned tree_sitter_gdshader_external_scanner_serialize(void *payload, char *buffer) {
  (void)payload;
  (void)buffer;
  return 0;
}

void tree_sitter_gdshader_external_scanner_deserialize(void *payload, const char *buffer, unsigned length) {
  (void)payload;
  (void)buffer;
  (void)length;
}

bool tree_sitter_gdshader_external_scanner_scan(void *payload, TSLexer *lexer, const bool *valid_symbols) {
  (void)payload;
  (void)valid_symbols;
  if (!lexer->eof(lexer)) return false;
  lexer->result_symbol = EOF_TOKEN;
  return true;
}
