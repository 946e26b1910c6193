#include "rust_literal_scanner.h"
#include "quillmere_stateless_scanner.h"

QUILLMERE_STATELESS_SCANNER(ron)

bool tree_sitter_ron_external_scanner_scan(void *payload, TSLexer *lexer,
                                           const bool *valid_symbols) {
  (void)payload;
  return rust_literal_scan(lexer, valid_symbols);
}
