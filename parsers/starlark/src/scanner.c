// Layout and string tokens of Starlark: the Python scanner with format
// strings from "f" alone and widths counted in 32 bits, saved as one byte
// per level.
#include "tree_sitter/array.h"
#include "tree_sitter/parser.h"

#include "starlark_layout.h"

static const PyDialect starlark_dialect = STARLARK_DIALECT(starlark_prefix_flag);

// String content that begins with a backslash in a raw string. The
// backslashes and the characters they escape make no content of their own
// (so that r"\"" is a start and an end), and the shared steps read on over
// all of them to see what follows. Where that makes them decline (the end
// of the input or a NUL, or the line end of a string left open on its
// line), the generated lexer takes the run as escapes, one at a time, and
// before each the next scan would read the rest of the run again. The run
// is then content, taken in this one scan. Before a brace of a format
// string the escapes stay the generated lexer's: that is how a valid string
// reads. Returns whether the step applies; *found tells whether it claimed
// a token.
static bool scan_raw_content(PyScannerState *scanner, TSLexer *lexer, const bool *valid_symbols,
                             bool *found) {
  bool error_recovery_mode = valid_symbols[PY_STRING_CONTENT] && valid_symbols[PY_INDENT];
  if (lexer->lookahead != '\\' || !valid_symbols[PY_STRING_CONTENT] || error_recovery_mode ||
      scanner->delimiters.size == 0) {
    return false;
  }
  uint8_t delimiter = *array_back(&scanner->delimiters);
  if (!(delimiter & PY_RAW)) return false;
  // The run, stepped over as the shared content steps do.
  int32_t end_character = py_end_character(delimiter);
  while (lexer->lookahead == '\\') {
    py_advance(lexer);
    if (lexer->lookahead == end_character || lexer->lookahead == '\\') py_advance(lexer);
    if (!starlark_dialect.content.raw_steps_line_end) continue;
    if (lexer->lookahead == '\r') {
      py_advance(lexer);
      if (lexer->lookahead == '\n') py_advance(lexer);
    } else if (lexer->lookahead == '\n') {
      py_advance(lexer);
    }
  }
  lexer->mark_end(lexer);
  bool has_content = false;
  *found = true;
  switch (py_scan_string_content(lexer, delimiter, starlark_dialect.content, &has_content)) {
    case PY_CONTENT_TOKEN:
    case PY_CONTENT_AT_EOF:
      lexer->result_symbol = PY_STRING_CONTENT;
      break;
    case PY_CONTENT_END:
      array_pop(&scanner->delimiters);
      scanner->in_format_string = false;
      lexer->result_symbol = PY_STRING_END;
      break;
    case PY_CONTENT_DECLINE:
    case PY_CONTENT_OPEN_BRACE:  // only where braces open wildcards, not here
      // At a line end the end marked after the run still stands.
      if (lexer->lookahead == '\n') {
        lexer->result_symbol = PY_STRING_CONTENT;
      } else {
        *found = false;
      }
      break;
  }
  return true;
}

bool tree_sitter_starlark_external_scanner_scan(void *payload, TSLexer *lexer,
                                                const bool *valid_symbols) {
  bool found;
  if (scan_raw_content((PyScannerState *)payload, lexer, valid_symbols, &found)) return found;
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
