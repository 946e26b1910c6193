// Layout and string tokens of Python: newline, indent and dedent from line
// ends and leading white space, and the pieces of string literals, which
// depend on how the open string began.
#include "tree_sitter/array.h"
#include "tree_sitter/parser.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "python_family_scanner.h"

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
    case 't':
    case 'T':
      return PY_FORMAT | PY_TEMPLATE;
    case 'u':
    case 'U':
      return 0;
    default:
      return -1;
  }
}

static const PyDialect python = {
    .content = {.format_mask = PY_FORMAT | PY_TEMPLATE, .raw_steps_line_end = true},
    .layout = {.width_mask = 0xFFFF,
               .comment_needs_line_end = true,
               .continuation_at_eof = true,
               .use_eof = true},
    .prefix_flag = prefix_flag,
    .format_mask = PY_FORMAT | PY_TEMPLATE,
};

bool tree_sitter_python_brevel_external_scanner_scan(void *payload, TSLexer *lexer,
                                                     const bool *valid_symbols) {
  return py_scan((PyScannerState *)payload, lexer, valid_symbols, &python, true, false, NULL);
}

// Layout: the in-format flag, the delimiter count and delimiters, then the
// indentation widths from the second level on, two bytes each, low byte
// first. The base width 0 is implied; the innermost levels are dropped
// when the stack does not fit.
unsigned tree_sitter_python_brevel_external_scanner_serialize(void *payload, char *buffer) {
  PyScannerState *scanner = (PyScannerState *)payload;
  unsigned size = py_serialize_strings(scanner, buffer);
  for (uint32_t iter = 1;
       iter < scanner->indents.size && size <= TREE_SITTER_SERIALIZATION_BUFFER_SIZE - 2; ++iter) {
    uint16_t indent_value = *array_get(&scanner->indents, iter);
    buffer[size++] = (char)(indent_value & 0xFF);
    buffer[size++] = (char)(indent_value >> 8);
  }
  return size;
}

void tree_sitter_python_brevel_external_scanner_deserialize(void *payload, const char *buffer,
                                                            unsigned length) {
  PyScannerState *scanner = (PyScannerState *)payload;
  py_state_reset(scanner);
  unsigned size = py_deserialize_strings(scanner, buffer, length);
  // A single trailing byte is ignored.
  for (; size + 1 < length; size += 2) {
    uint16_t indent_value = (uint16_t)((uint8_t)buffer[size] | ((uint8_t)buffer[size + 1] << 8));
    array_push(&scanner->indents, indent_value);
  }
}

void *tree_sitter_python_brevel_external_scanner_create(void) {
  PyScannerState *scanner = (PyScannerState *)calloc(1, sizeof(PyScannerState));
  py_state_init(scanner);
  return scanner;
}

void tree_sitter_python_brevel_external_scanner_destroy(void *payload) {
  PyScannerState *scanner = (PyScannerState *)payload;
  py_state_free(scanner);
  free(scanner);
}
