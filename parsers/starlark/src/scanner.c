// Layout and string tokens of Starlark: the Python scanner with format
// strings from "f" alone and widths counted in 32 bits, saved as one byte
// per level.
#include "tree_sitter/array.h"
#include "tree_sitter/parser.h"

#include "starlark_layout.h"

static const PyDialect starlark_dialect = STARLARK_DIALECT(starlark_prefix_flag);

bool tree_sitter_starlark_external_scanner_scan(void *payload, TSLexer *lexer,
                                                const bool *valid_symbols) {
  return starlark_scan(payload, lexer, valid_symbols, &starlark_dialect);
}

unsigned tree_sitter_starlark_external_scanner_serialize(void *payload, char *buffer) {
  return starlark_serialize(payload, buffer);
}

void tree_sitter_starlark_external_scanner_deserialize(void *payload, const char *buffer,
                                                       unsigned length) {
  starlark_deserialize(payload, buffer, length);
}

void *tree_sitter_starlark_external_scanner_create(void) { return py_state_new(); }

void tree_sitter_starlark_external_scanner_destroy(void *payload) {
  py_state_delete((PyScannerState *)payload);
}
