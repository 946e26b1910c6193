// Layout and string tokens of Cython: the Starlark set-up of the Python
// scanner (format strings from "f" alone, widths counted in 32 bits, saved
// as one byte per level), with a "c" prefix kept with the string.
#include "tree_sitter/array.h"
#include "tree_sitter/parser.h"

#include <stdint.h>

#include "starlark/src/starlark_layout.h"

static int prefix_flag(int32_t c) {
  // C strings: the flag is saved with the string and never tested.
  if (c == 'c') return PY_TEMPLATE;
  return starlark_prefix_flag(c);
}

static const PyDialect cython_dialect = STARLARK_DIALECT(prefix_flag);

bool tree_sitter_cython_external_scanner_scan(void *payload, TSLexer *lexer,
                                              const bool *valid_symbols) {
  return starlark_scan(payload, lexer, valid_symbols, &cython_dialect);
}

unsigned tree_sitter_cython_external_scanner_serialize(void *payload, char *buffer) {
  return starlark_serialize(payload, buffer);
}

void tree_sitter_cython_external_scanner_deserialize(void *payload, const char *buffer,
                                                     unsigned length) {
  starlark_deserialize(payload, buffer, length);
}

void *tree_sitter_cython_external_scanner_create(void) { return py_state_new(); }

void tree_sitter_cython_external_scanner_destroy(void *payload) {
  py_state_delete((PyScannerState *)payload);
}
