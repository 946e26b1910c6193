#include "wgsl/src/block_comment_scanner.h"

void *tree_sitter_wgsl_bevy_external_scanner_create(void) { return NULL; }

void tree_sitter_wgsl_bevy_external_scanner_destroy(void *payload) { (void)payload; }

// Never bound to the language record; kept for hosts that call it.
void tree_sitter_wgsl_bevy_external_scanner_reset(void *payload) { (void)payload; }

unsigned tree_sitter_wgsl_bevy_external_scanner_serialize(void *payload, char *buffer) {
  (void)payload;
  (void)buffer;
  return 0;
}

void tree_sitter_wgsl_bevy_external_scanner_deserialize(void *payload, const char *buffer, unsigned length) {
  (void)payload;
  (void)buffer;
  (void)length;
}

bool tree_sitter_wgsl_bevy_external_scanner_scan(void *payload, TSLexer *lexer, const bool *valid_symbols) {
  (void)payload;
  (void)valid_symbols;
  // This grammar's main lexer skips vertical tabs and form feeds too.
  return wgsl_scan_block_comment(lexer, true);
}
