// Layout and string tokens of Starlark: the Python scanner with format
// strings from "f" alone, widths counted in 32 bits and saved as one byte
// per level.
#include "tree_sitter/array.h"
#include "tree_sitter/parser.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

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
    default:
      return -1;
  }
}

static const PyDialect starlark = {
    .content = {.format_mask = PY_FORMAT, .raw_steps_line_end = true},
    .layout = {.width_mask = 0xFFFFFFFF,
               .comment_needs_line_end = true,
               .continuation_at_eof = true,
               .use_eof = true},
    .prefix_flag = prefix_flag,
    .format_mask = PY_FORMAT,
};

bool tree_sitter_starlark_external_scanner_scan(void *payload, TSLexer *lexer,
                                                const bool *valid_symbols) {
  return py_scan((PyScannerState *)payload, lexer, valid_symbols, &starlark, true, false, NULL);
}

// Layout: the in-format flag, the delimiter count and delimiters, then one
// byte per indentation level from the second on: the low 8 bits of its
// width.
unsigned tree_sitter_starlark_external_scanner_serialize(void *payload, char *buffer) {
  PyScannerState *scanner = (PyScannerState *)payload;
  unsigned size = py_serialize_strings(scanner, buffer);
  for (uint32_t iter = 1;
       iter < scanner->indents.size && size < TREE_SITTER_SERIALIZATION_BUFFER_SIZE; ++iter) {
    buffer[size++] = (char)(*array_get(&scanner->indents, iter) & 0xFF);
  }
  return size;
}

void tree_sitter_starlark_external_scanner_deserialize(void *payload, const char *buffer,
                                                       unsigned length) {
  PyScannerState *scanner = (PyScannerState *)payload;
  py_state_reset(scanner);
  for (unsigned size = py_deserialize_strings(scanner, buffer, length); size < length; ++size) {
    array_push(&scanner->indents, (uint8_t)buffer[size]);
  }
}

void *tree_sitter_starlark_external_scanner_create(void) {
  PyScannerState *scanner = (PyScannerState *)calloc(1, sizeof(PyScannerState));
  py_state_init(scanner);
  return scanner;
}

void tree_sitter_starlark_external_scanner_destroy(void *payload) {
  PyScannerState *scanner = (PyScannerState *)payload;
  py_state_free(scanner);
  free(scanner);
}
