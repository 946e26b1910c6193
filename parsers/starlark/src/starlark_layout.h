// The Python scanner as Starlark sets it up, shared with the dialects that
// make the same choices (Cython): format strings from "f" alone, widths
// counted in 32 bits, saved as one byte per level. A dialect that knows
// further prefix letters passes its own prefix routine, which falls back on
// starlark_prefix_flag.
#ifndef QUILLMERE_STARLARK_LAYOUT_H
#define QUILLMERE_STARLARK_LAYOUT_H

#include <stdint.h>

#include "python/src/python_family_scanner.h"

static inline int starlark_prefix_flag(int32_t c) {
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

// The dialect, with `prefix` as its prefix routine.
#define STARLARK_DIALECT(prefix)                                        \
  {                                                                     \
    .content = {.format_mask = PY_FORMAT, .raw_steps_line_end = true},  \
    .layout = {.width_mask = 0xFFFFFFFF,                                \
               .comment_needs_line_end = true,                          \
               .continuation_at_eof = true,                             \
               .use_eof = true,                                         \
               .continuation_is_token = true},                          \
    .prefix_flag = (prefix),                                            \
    .format_mask = PY_FORMAT,                                           \
    .saved_width_max = 0xFF,                                            \
  }

static inline bool starlark_scan(void *payload, TSLexer *lexer, const bool *valid_symbols,
                                 const PyDialect *dialect) {
  return py_scan((PyScannerState *)payload, lexer, valid_symbols, dialect, true, false, NULL);
}

static inline unsigned starlark_serialize(void *payload, char *buffer) {
  PyScannerState *scanner = (PyScannerState *)payload;
  return py_serialize_indents_8(scanner, buffer, py_serialize_strings(scanner, buffer));
}

static inline void starlark_deserialize(void *payload, const char *buffer, unsigned length) {
  PyScannerState *scanner = (PyScannerState *)payload;
  py_state_reset(scanner);
  unsigned size = py_deserialize_strings(scanner, buffer, length);
  py_deserialize_indents_8(scanner, buffer, size, length);
}

#endif
