// Line structure and strings of GDScript.
//
// The scanner measures the indentation of each logical line against a stack
// of block widths and yields _newline, _indent and _dedent as zero-width
// tokens at the end of the previous line. It also yields the opening
// delimiters of the string forms (with their prefix), the text of an open
// string up to an escape or the closing quote, the closing quote itself, and
// _body_end, which ends a one-line body in front of a comma or a closing
// bracket (a lambda inside an argument list, say).
//
// Saved state: byte 0 holds the flags of the open string, then each block
// width above the bottom level 0, two bytes each, low byte first.

#include "tree_sitter/parser.h"

#include <assert.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

enum TokenType {
  NEWLINE,
  INDENT,
  DEDENT,
  STRING_START,
  STRING_CONTENT,
  STRING_END,
  STRING_NAME_START,
  NODE_PATH_START,
  CLOSE_BRACKET,
  CLOSE_PAREN,
  CLOSE_BRACE,
  COMMA,
  BODY_END,
};

enum {
  DELIMITER_SINGLE = 1,
  DELIMITER_DOUBLE = 2,
  DELIMITER_TRIPLE = 4,
  DELIMITER_RAW = 8,
};

// Levels above the bottom one that fit into the runtime's state buffer.
#define MAX_SAVED_LEVELS 511

typedef struct {
  struct {
    uint32_t size;
    uint32_t capacity;
    uint16_t *contents;
  } indent_stack;
  uint8_t string_delimiter;
} Scanner;

static void push_indent(Scanner *scanner, uint16_t width) {
  if (scanner->indent_stack.size == scanner->indent_stack.capacity) {
    uint32_t capacity = scanner->indent_stack.size * 2;
    if (capacity < 16) capacity = 16;
    uint16_t *tmp = realloc(scanner->indent_stack.contents, capacity * sizeof(uint16_t));
    assert(tmp != NULL);
    scanner->indent_stack.contents = tmp;
    scanner->indent_stack.capacity = capacity;
  }
  scanner->indent_stack.contents[scanner->indent_stack.size++] = width;
}

static uint16_t top_indent(const Scanner *scanner) {
  return scanner->indent_stack.size > 0
             ? scanner->indent_stack.contents[scanner->indent_stack.size - 1]
             : 0;
}

static inline void skip(TSLexer *lexer) { lexer->advance(lexer, true); }
static inline void take(TSLexer *lexer) { lexer->advance(lexer, false); }

// Reads string text up to an escape, the closing delimiter or the end of
// input. Returns 1 or 0 when a token was decided (true or false), and -1
// when the end of input was reached and the line walk should go on.
static int scan_string_content(Scanner *scanner, TSLexer *lexer) {
  uint8_t flags = scanner->string_delimiter;
  int32_t closing = (flags & DELIMITER_SINGLE) ? '\'' : '"';
  bool has_content = false;

  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == 0) return -1;

    if (c == '\\') {
      if (!(flags & DELIMITER_RAW)) {
        // Escapes belong to the main lexer: end the text before them.
        lexer->mark_end(lexer);
        lexer->result_symbol = STRING_CONTENT;
        return has_content;
      }
      // A raw string keeps its backslashes; one escapes a quote or a
      // backslash right after it so that neither closes the string.
      take(lexer);
      if (lexer->lookahead == closing || lexer->lookahead == '\\') take(lexer);
      has_content = true;
      if (lexer->lookahead == 0) return -1;
      continue;
    }

    if (c == closing) {
      if (flags & DELIMITER_TRIPLE) {
        lexer->mark_end(lexer);
        take(lexer);
        if (lexer->lookahead != closing) {
          lexer->mark_end(lexer);
          lexer->result_symbol = STRING_CONTENT;
          return 1;
        }
        take(lexer);
        if (lexer->lookahead != closing) {
          lexer->mark_end(lexer);
          lexer->result_symbol = STRING_CONTENT;
          return 1;
        }
        if (has_content) {
          lexer->result_symbol = STRING_CONTENT;
          return 1;
        }
        take(lexer);
        lexer->mark_end(lexer);
        scanner->string_delimiter = 0;
        lexer->result_symbol = STRING_END;
        return 1;
      }
      if (has_content) {
        lexer->result_symbol = STRING_CONTENT;
        lexer->mark_end(lexer);
        return 1;
      }
      take(lexer);
      scanner->string_delimiter = 0;
      lexer->result_symbol = STRING_END;
      lexer->mark_end(lexer);
      return 1;
    }

    take(lexer);
    has_content = true;
  }
}

static bool scan_string_start(Scanner *scanner, TSLexer *lexer, const bool *valid_symbols) {
  if (!valid_symbols[STRING_START] && !valid_symbols[STRING_NAME_START] &&
      !valid_symbols[NODE_PATH_START]) {
    return false;
  }

  uint8_t flags = 0;
  enum TokenType token;
  switch (lexer->lookahead) {
    case '"':
    case '\'':
      token = STRING_START;
      break;
    case 'r':
      token = STRING_START;
      flags = DELIMITER_RAW;
      take(lexer);
      break;
    case '&':
      token = STRING_NAME_START;
      take(lexer);
      break;
    case '^':
    case '@':
      token = NODE_PATH_START;
      take(lexer);
      break;
    default:
      return false;
  }

  int32_t quote = lexer->lookahead;
  if (quote == '"') {
    flags |= DELIMITER_DOUBLE;
  } else if (quote == '\'') {
    flags |= DELIMITER_SINGLE;
  } else {
    return false;
  }
  take(lexer);
  lexer->mark_end(lexer);
  if (lexer->lookahead == quote) {
    // Two quotes alone are an empty string: the second one is read again
    // as its closing quote.
    take(lexer);
    if (lexer->lookahead == quote) {
      take(lexer);
      flags |= DELIMITER_TRIPLE;
      lexer->mark_end(lexer);
    }
  }
  scanner->string_delimiter = flags;
  lexer->result_symbol = token;
  return true;
}

bool tree_sitter_gdscript_external_scanner_scan(void *payload, TSLexer *lexer,
                                                const bool *valid_symbols) {
  Scanner *scanner = (Scanner *)payload;
  bool recovering = false;

  if (valid_symbols[STRING_CONTENT]) {
    if (valid_symbols[INDENT]) {
      recovering = true;
    } else if (scanner->string_delimiter != 0) {
      int result = scan_string_content(scanner, lexer);
      if (result >= 0) return result;
    }
  }

  // Every line-structure token ends where this call began.
  uint32_t column = 0;
  bool line_end = false;
  int32_t first_comment_column = -1;
  bool at_eof = false;
  lexer->mark_end(lexer);

  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '\n') {
      skip(lexer);
      line_end = true;
      column = 0;
    } else if (c == ' ') {
      skip(lexer);
      column++;
    } else if (c == '\f' || c == '\r') {
      skip(lexer);
      column = 0;
    } else if (c == '\t') {
      skip(lexer);
      column += 8;
    } else if (c == '#' &&
               (valid_symbols[INDENT] || valid_symbols[DEDENT] || valid_symbols[NEWLINE])) {
      // A comment after code on the same line is the main lexer's.
      if (!line_end) return false;
      if (first_comment_column < 0) first_comment_column = (int32_t)column;
      while (lexer->lookahead != '\n' && lexer->lookahead != 0) skip(lexer);
      if (lexer->lookahead == '\n') {
        skip(lexer);
        column = 0;
      } else {
        column = 0;
        at_eof = lexer->eof(lexer);
        break;
      }
    } else if (c == '\\') {
      skip(lexer);
      if (lexer->lookahead == '\r') skip(lexer);
      if (lexer->lookahead == '\n') {
        skip(lexer);
      } else if (lexer->eof(lexer)) {
        skip(lexer);
      } else {
        return false;
      }
    } else {
      at_eof = lexer->eof(lexer);
      break;
    }
  }

  uint16_t current = top_indent(scanner);
  bool test_dedent = false;
  if (at_eof) {
    column = 0;
    test_dedent = true;
  } else if (line_end) {
    if (valid_symbols[INDENT] && column > current) {
      push_indent(scanner, (uint16_t)column);
      lexer->result_symbol = INDENT;
      return true;
    }
    test_dedent = true;
  }

  if (test_dedent) {
    if (column < current && valid_symbols[DEDENT] && (int32_t)current > first_comment_column) {
      scanner->indent_stack.size--;
      lexer->result_symbol = DEDENT;
      return true;
    }
    if (valid_symbols[NEWLINE] && !recovering) {
      lexer->result_symbol = NEWLINE;
      return true;
    }
  }

  if (!valid_symbols[COMMA] && !valid_symbols[CLOSE_BRACKET] && !valid_symbols[CLOSE_BRACE] &&
      !valid_symbols[CLOSE_PAREN] && (recovering || valid_symbols[BODY_END])) {
    int32_t c = lexer->lookahead;
    if (c == ',' || c == ')' || c == ']' || c == '}') {
      if (valid_symbols[DEDENT] && scanner->indent_stack.size > 0) scanner->indent_stack.size--;
      lexer->result_symbol = BODY_END;
      return true;
    }
  }
  if (first_comment_column >= 0) return false;

  return scan_string_start(scanner, lexer, valid_symbols);
}

unsigned tree_sitter_gdscript_external_scanner_serialize(void *payload, char *buffer) {
  Scanner *scanner = (Scanner *)payload;
  unsigned length = 0;
  buffer[length++] = (char)scanner->string_delimiter;
  for (uint32_t i = 1; i < scanner->indent_stack.size && i <= MAX_SAVED_LEVELS; i++) {
    uint16_t width = scanner->indent_stack.contents[i];
    buffer[length++] = (char)(width & 0xff);
    buffer[length++] = (char)(width >> 8);
  }
  return length;
}

void tree_sitter_gdscript_external_scanner_deserialize(void *payload, const char *buffer,
                                                       unsigned length) {
  Scanner *scanner = (Scanner *)payload;
  scanner->indent_stack.size = 0;
  push_indent(scanner, 0);
  scanner->string_delimiter = 0;
  if (length == 0) return;

  scanner->string_delimiter = (uint8_t)buffer[0];
  for (unsigned i = 1; i + 1 < length; i += 2) {
    uint16_t width = (uint16_t)((uint8_t)buffer[i] | ((uint8_t)buffer[i + 1] << 8));
    push_indent(scanner, width);
  }
}

void *tree_sitter_gdscript_external_scanner_create(void) {
  Scanner *scanner = calloc(1, sizeof(Scanner));
  if (scanner == NULL) return NULL;
  tree_sitter_gdscript_external_scanner_deserialize(scanner, NULL, 0);
  return scanner;
}

void tree_sitter_gdscript_external_scanner_destroy(void *payload) {
  Scanner *scanner = (Scanner *)payload;
  if (scanner == NULL) return;
  if (scanner->indent_stack.contents != NULL) free(scanner->indent_stack.contents);
  free(scanner);
}
