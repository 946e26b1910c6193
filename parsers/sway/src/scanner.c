// Sway's literals are those of RON: this library compiles the literal scanner
// of the RON grammar under its own entry points.
#include "../../ron/src/rust_literal_scanner.h"

// A raw string is never the last token of a valid input here: a ";" or a
// closing bracket follows every expression.
void *tree_sitter_sway_external_scanner_create(void) { return rust_literal_create(true); }

void tree_sitter_sway_external_scanner_destroy(void *payload) { rust_literal_destroy(payload); }

unsigned tree_sitter_sway_external_scanner_serialize(void *payload, char *buffer) {
  (void)payload;
  (void)buffer;
  return 0;
}

void tree_sitter_sway_external_scanner_deserialize(void *payload, const char *buffer,
                                                   unsigned length) {
  (void)payload;
  (void)buffer;
  (void)length;
}

// Kept for hosts that call it; nothing the scanner keeps outlasts a lex.
void tree_sitter_sway_external_scanner_reset(void *payload) { (void)payload; }

bool tree_sitter_sway_external_scanner_scan(void *payload, TSLexer *lexer,
                                            const bool *valid_symbols) {
  return rust_literal_scan(payload, lexer, valid_symbols);
}
