// Layout and string tokens of Python: newline, indent and dedent from line
// ends and leading white space, and the pieces of string literals, which
// depend on how the open string began. The saved state holds the in-format
// flag, the delimiter count and delimiters, then the indentation widths
// from the second level on, two bytes each.
#include "tree_sitter/array.h"
#include "tree_sitter/parser.h"

#include <stdint.h>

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

static const PyDialect python_brevel_dialect = {
    .content = {.format_mask = PY_FORMAT | PY_TEMPLATE, .raw_steps_line_end = true},
    .layout = {.width_mask = 0xFFFF,
               .comment_needs_line_end = true,
               .continuation_at_eof = true,
               .use_eof = true,
               .continuation_is_token = true},
    .prefix_flag = prefix_flag,
    .format_mask = PY_FORMAT | PY_TEMPLATE,
    .saved_width_max = 0xFFFF,
};

bool tree_sitter_python_brevel_external_scanner_scan(void *payload, TSLexer *lexer,
                                                     const bool *valid_symbols) {
  return py_scan((PyScannerState *)payload, lexer, valid_symbols, &python_brevel_dialect, true, false,
                 NULL);
}

unsigned tree_sitter_python_brevel_external_scanner_serialize(void *payload, char *buffer) {
  PyScannerState *scanner = (PyScannerState *)payload;
  return py_serialize_indents_16(scanner, buffer, py_serialize_strings(scanner, buffer));
}

void tree_sitter_python_brevel_external_scanner_deserialize(void *payload, const char *buffer,
                                                            unsigned length) {
  PyScannerState *scanner = (PyScannerState *)payload;
  py_state_reset(scanner);
  unsigned size = py_deserialize_strings(scanner, buffer, length);
  py_deserialize_indents_16(scanner, buffer, size, length);
}

void *tree_sitter_python_brevel_external_scanner_create(void) { return py_state_new(); }

void tree_sitter_python_brevel_external_scanner_destroy(void *payload) {
  py_state_delete((PyScannerState *)payload);
}
