#include "block_comment_scanner.h"

#include "quillmere_stateless_scanner.h"

QUILLMERE_STATELESS_SCANNER(wgsl)

// Never bound to the language record; kept for hosts that call it.
void tree_sitter_wgsl_external_scanner_reset(void *payload) { (void)payload; }

bool tree_sitter_wgsl_external_scanner_scan(void *payload, TSLexer *lexer, const bool *valid_symbols) {
  (void)payload;
  (void)valid_symbols;
  return wgsl_scan_block_comment(lexer, false);
}
