#include "wgsl/src/block_comment_scanner.h"

#include "quillmere_stateless_scanner.h"

QUILLMERE_STATELESS_SCANNER(wgsl_bevy)

// Never bound to the language record; kept for hosts that call it.
void tree_sitter_wgsl_bevy_external_scanner_reset(void *payload) { (void)payload; }

bool tree_sitter_wgsl_bevy_external_scanner_scan(void *payload, TSLexer *lexer, const bool *valid_symbols) {
  (void)payload;
  (void)valid_symbols;
  // This grammar's main lexer skips vertical tabs and form feeds too.
  return wgsl_scan_block_comment(lexer, true);
}
