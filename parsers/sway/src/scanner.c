// Sway's literals are those of RON: this library compiles the literal scanner
// of the RON grammar under its own entry points.
#include "../../ron/src/rust_literal_scanner.h"
#include "quillmere_stateless_scanner.h"

QUILLMERE_STATELESS_SCANNER(sway)

// Kept for hosts that call it; the scanner has no state to reset.
void tree_sitter_sway_external_scanner_reset(void *payload) { (void)payload; }

bool tree_sitter_sway_external_scanner_scan(void *payload, TSLexer *lexer,
                                            const bool *valid_symbols) {
  (void)payload;
  return rust_literal_scan(lexer, valid_symbols);
}
