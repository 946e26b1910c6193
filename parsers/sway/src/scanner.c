// Sway's literals are those of RON: this library compiles the literal scanner
// of the RON grammar under its own entry points.
#include "../../ron/src/rust_literal_scanner.h"

// A raw string is never the last token of a valid input here: a ";" or a
// closing bracket follows every expression.
RUST_LITERAL_SCANNER(sway, true)

// Kept for hosts that call it; nothing the scanner keeps outlasts a lex.
void tree_sitter_sway_external_scanner_reset(void *payload) { (void)payload; }
