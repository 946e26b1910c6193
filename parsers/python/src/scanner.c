// Layout and string tokens of Python: newline, indent and dedent from line
// ends and leading white space, and the pieces of string literals, which
// depend on how the open string began.
#include "tree_sitter/array.h"
#include "tree_sitter/parser.h"

#include <stdint.h>
#include <string.h>

#include "python_family_scanner.h"

enum TokenType {
  NEWLINE,
  INDENT,
  DEDENT,
  STRING_START,
  STRING_CONTENT,
  ESCAPE_INTERPOLATION,
  STRING_END,
  COMMENT,
  CLOSE_BRACKET,
  CLOSE_PAREN,
  CLOSE_BRACE,
  EXCEPT,
};

typedef struct {
  Array(uint16_t) indents;
  Array(uint8_t) delimiters;
  bool in_format_string;
} Scanner;

static const PyContentOptions content_options = {
    .format_mask = PY_FORMAT | PY_TEMPLATE,
    .raw_steps_line_end = true,
    .stop_at_open_brace = false,
};

static const PyLayoutOptions layout_options = {
    .width_mask = 0xFFFF,
    .comment_needs_line_end = true,
    .continuation_at_eof = true,
    .use_eof = true,
};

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

bool tree_sitter_python_brevel_external_scanner_scan(void *payload, TSLexer *lexer,
                                                     const bool *valid_symbols) {
  Scanner *scanner = (Scanner *)payload;

  // No parse state admits both; only error recovery marks every token valid.
  bool error_recovery_mode = valid_symbols[STRING_CONTENT] && valid_symbols[INDENT];
  bool within_brackets =
      valid_symbols[CLOSE_BRACE] || valid_symbols[CLOSE_PAREN] || valid_symbols[CLOSE_BRACKET];

  if (valid_symbols[ESCAPE_INTERPOLATION] && scanner->delimiters.size > 0 &&
      (lexer->lookahead == '{' || lexer->lookahead == '}') && !error_recovery_mode) {
    uint8_t delimiter = *array_back(&scanner->delimiters);
    if (delimiter & (PY_FORMAT | PY_TEMPLATE)) {
      lexer->mark_end(lexer);
      int32_t brace = lexer->lookahead;
      py_advance(lexer);
      if (lexer->lookahead == brace) {
        py_advance(lexer);
        lexer->mark_end(lexer);
        lexer->result_symbol = ESCAPE_INTERPOLATION;
        return true;
      }
      return false;
    }
  }

  if (valid_symbols[STRING_CONTENT] && scanner->delimiters.size > 0 && !error_recovery_mode) {
    uint8_t delimiter = *array_back(&scanner->delimiters);
    bool has_content = false;
    switch (py_scan_string_content(lexer, delimiter, content_options, &has_content)) {
      case PY_CONTENT_DECLINE:
        return false;
      case PY_CONTENT_TOKEN:
        lexer->result_symbol = STRING_CONTENT;
        return true;
      case PY_CONTENT_END:
        array_pop(&scanner->delimiters);
        scanner->in_format_string = false;
        lexer->result_symbol = STRING_END;
        return true;
      case PY_CONTENT_AT_EOF:
      case PY_CONTENT_OPEN_BRACE:
        break;
    }
  }

  // Layout tokens are empty: what is passed over here is read again after
  // the token.
  lexer->mark_end(lexer);

  bool comments_matter = valid_symbols[INDENT] || valid_symbols[DEDENT] ||
                         valid_symbols[NEWLINE] || valid_symbols[EXCEPT];
  PyLayout layout;
  if (!py_measure_layout(lexer, layout_options, comments_matter, &layout)) return false;
  uint16_t indent_length = (uint16_t)layout.width;
  int32_t first_comment_indent = layout.first_comment_indent;

  if (layout.at_eof || layout.found_end_of_line) {
    uint16_t current_indent = *array_back(&scanner->indents);

    if (valid_symbols[INDENT] && indent_length > current_indent) {
      array_push(&scanner->indents, indent_length);
      lexer->result_symbol = INDENT;
      return true;
    }

    bool next_is_quote =
        lexer->lookahead == '\'' || lexer->lookahead == '"' || lexer->lookahead == '`';
    // A dedent is produced even where the grammar does not expect one,
    // unless a newline, a string or a closing bracket may still come. A
    // comment line indented like the enclosing block keeps it open.
    if ((valid_symbols[DEDENT] ||
         (!valid_symbols[NEWLINE] && !(valid_symbols[STRING_START] && next_is_quote) &&
          !within_brackets)) &&
        indent_length < current_indent && !scanner->in_format_string &&
        first_comment_indent < (int32_t)current_indent) {
      array_pop(&scanner->indents);
      lexer->result_symbol = DEDENT;
      return true;
    }

    if (valid_symbols[NEWLINE] && !error_recovery_mode) {
      lexer->result_symbol = NEWLINE;
      return true;
    }
  }

  if (first_comment_indent == -1 && valid_symbols[STRING_START]) {
    uint8_t flags = py_scan_string_start(lexer, prefix_flag);
    if (flags == 0) return false;
    array_push(&scanner->delimiters, flags);
    scanner->in_format_string = (flags & (PY_FORMAT | PY_TEMPLATE)) != 0;
    lexer->result_symbol = STRING_START;
    return true;
  }

  return false;
}

unsigned tree_sitter_python_brevel_external_scanner_serialize(void *payload, char *buffer) {
  Scanner *scanner = (Scanner *)payload;

  size_t size = 0;
  buffer[size++] = (char)scanner->in_format_string;

  size_t delimiter_count = scanner->delimiters.size;
  if (delimiter_count > UINT8_MAX) delimiter_count = UINT8_MAX;
  buffer[size++] = (char)delimiter_count;
  if (delimiter_count > 0) {
    memcpy(&buffer[size], scanner->delimiters.contents, delimiter_count);
  }
  size += delimiter_count;

  // The base width 0 is implied; the innermost levels are dropped when the
  // stack does not fit.
  for (uint32_t iter = 1; iter < scanner->indents.size &&
                          size <= TREE_SITTER_SERIALIZATION_BUFFER_SIZE - 2;
       ++iter) {
    uint16_t indent_value = *array_get(&scanner->indents, iter);
    buffer[size++] = (char)(indent_value & 0xFF);
    buffer[size++] = (char)(indent_value >> 8);
  }

  return (unsigned)size;
}

void tree_sitter_python_brevel_external_scanner_deserialize(void *payload, const char *buffer,
                                                            unsigned length) {
  Scanner *scanner = (Scanner *)payload;

  array_delete(&scanner->delimiters);
  array_delete(&scanner->indents);
  array_push(&scanner->indents, 0);
  scanner->in_format_string = false;

  if (length == 0) return;

  size_t size = 0;
  scanner->in_format_string = buffer[size++] != 0;

  // A count larger than the bytes that follow only comes from a foreign
  // state; no byte beyond the length is read.
  size_t delimiter_count = length > 1 ? (uint8_t)buffer[size++] : 0;
  if (delimiter_count > length - size) delimiter_count = length - size;
  if (delimiter_count > 0) {
    array_reserve(&scanner->delimiters, (uint32_t)delimiter_count);
    scanner->delimiters.size = (uint32_t)delimiter_count;
    memcpy(scanner->delimiters.contents, &buffer[size], delimiter_count);
    size += delimiter_count;
  }

  for (; size + 1 < length; size += 2) {
    uint16_t indent_value = (uint16_t)((uint8_t)buffer[size] | ((uint8_t)buffer[size + 1] << 8));
    array_push(&scanner->indents, indent_value);
  }
}

void *tree_sitter_python_brevel_external_scanner_create(void) {
  Scanner *scanner = (Scanner *)calloc(1, sizeof(Scanner));
  array_init(&scanner->indents);
  array_init(&scanner->delimiters);
  array_push(&scanner->indents, 0);
  return scanner;
}

void tree_sitter_python_brevel_external_scanner_destroy(void *payload) {
  Scanner *scanner = (Scanner *)payload;
  array_delete(&scanner->indents);
  array_delete(&scanner->delimiters);
  free(scanner);
}
