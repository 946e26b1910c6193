#include "rust_literal_scanner.h"

void *tree_sitter_ron_external_scanner_create(void) { return rust_literal_create(false); }

void tree_sitter_ron_external_scanner_destroy(void *payload) { rust_literal_destroy(payload); }

unsigned tree_sitter_ron_external_scanner_serialize(void *payload, char *buffer) {
  (void)payload;
  (void)buffer;
  return 0;
}

void tree_sitter_ron_external_scanner_deserialize(void *payload, const char *buffer,
                                                  unsigned length) {
  (void)payload;
  (void)buffer;
  (void)length;
}

bool tree_sitter_ron_external_scanner_scan(void *payload, TSLexer *lexer,
                                           const bool *valid_symbols) {
  return rust_literal_scan(payload, lexer, valid_symbols);
}
