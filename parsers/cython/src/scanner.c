// Layout and string tokens of Cython: the Python scanner with format
// strings from "f" alone, a "c" prefix kept with the string, and widths
// counted in 32 bits, saved as one byte per level.
#include "tree_sitter/array.h"
#include "tree_sitter/parser.h"

#include <stdint.h>

#include "python/src/python_family_scanner.h"

static int prefix_flag(int32_t c) {
  switch (c) {
    case 'b':
    case 'B':
      return PY_BYTES;
    case 'f':
    case 'F':
      return PY_FORMAT;
    case 'r':
    case 'R':
      return PY_RAW;
    case 'u':
    case 'U':
      return 0;
    case 'c':
      // C strings: the flag is saved with the string and never tested.
      return PY_TEMPLATE;
    default:
      return -1;
  }
}

static const PyDialect cython_dialect = {
    .content = {.format_mask = PY_FORMAT, .raw_steps_line_end = true},
    .layout = {.width_mask = 0xFFFFFFFF,
               .comment_needs_line_end = true,
               .continuation_at_eof = true,
               .use_eof = true},
    .prefix_flag = prefix_flag,
    .format_mask = PY_FORMAT,
    .saved_width_max = 0xFF,
};

bool tree_sitter_cython_external_scanner_scan(void *payload, TSLexer *lexer,
                                              const bool *valid_symbols) {
  return py_scan((PyScannerState *)payload, lexer, valid_symbols, &cython_dialect, true, false,
                 NULL);
}

unsigned tree_sitter_cython_external_scanner_serialize(void *payload, char *buffer) {
  PyScannerState *scanner = (PyScannerState *)payload;
  return py_serialize_indents_8(scanner, buffer, py_serialize_strings(scanner, buffer));
}

void tree_sitter_cython_external_scanner_deserialize(void *payload, const char *buffer,
                                                     unsigned length) {
  PyScannerState *scanner = (PyScannerState *)payload;
  py_state_reset(scanner);
  unsigned size = py_deserialize_strings(scanner, buffer, length);
  py_deserialize_indents_8(scanner, buffer, size, length);
}

void *tree_sitter_cython_external_scanner_create(void) { return py_state_new(); }

void tree_sitter_cython_external_scanner_destroy(void *payload) {
  py_state_delete((PyScannerState *)payload);
}
