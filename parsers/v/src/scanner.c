// External scanner of the V grammar: automatic statement separators at line
// breaks, the pieces of plain, C and raw strings, the openings and closings
// of interpolations, and comments (block comments nest).
//
// The state is a small stack of the strings and braced interpolations that
// are open at the current position. The building blocks below are visible
// functions of the library; the language record points only to the five
// tree_sitter_v_external_scanner_* entries.

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <wctype.h>

enum TokenType {
  AUTOMATIC_SEPARATOR,
  BRACED_INTERPOLATION_OPENING,
  UNBRACED_INTERPOLATION_OPENING,
  INTERPOLATION_CLOSING,
  C_STRING_OPENING,
  RAW_STRING_OPENING,
  STRING_OPENING,
  STRING_CONTENT,
  STRING_CLOSING,
  COMMENT,
};

// Entries of the stack. A string type is the opening token's index plus 11
// after a single quote and plus 14 after a double quote.
enum {
  TYPE_BRACED_INTERPOLATION = 1,
  TYPE_NONE = 10,
  TYPE_C_STRING_SINGLE = 15,
  TYPE_RAW_STRING_SINGLE = 16,
  TYPE_STRING_SINGLE = 17,
  TYPE_C_STRING_DOUBLE = 18,
  TYPE_RAW_STRING_DOUBLE = 19,
  TYPE_STRING_DOUBLE = 20,
};

#define STACK_LIMIT 10

typedef struct {
  int32_t top;
  int32_t limit;
  uint8_t *contents;
} type_stack;

typedef struct {
  type_stack *stack;
} Scanner;

// Letters and white space of the C library, on whole code points.
static bool is_letter(int32_t c) { return c > 0 && iswalpha((wint_t)c); }

static bool is_white_space(int32_t c) { return c > 0 && iswspace((wint_t)c); }

static bool is_quote(int32_t c) { return c == '\'' || c == '"'; }

type_stack *new_stack(int32_t limit) {
  type_stack *stack = malloc(sizeof(type_stack));
  stack->top = -1;
  stack->limit = limit;
  stack->contents = calloc((size_t)limit + 1, 1);
  return stack;
}

void stack_push(type_stack *stack, uint8_t code) {
  if (stack->top < stack->limit) stack->contents[++stack->top] = code;
}

uint8_t stack_top(type_stack *stack) {
  return stack->top < 0 ? TYPE_NONE : stack->contents[stack->top];
}

uint8_t stack_pop(type_stack *stack) {
  if (stack->top < 0) return TYPE_NONE;
  uint8_t code = stack->contents[stack->top];
  stack->contents[stack->top--] = TYPE_NONE;
  return code;
}

bool stack_empty(type_stack *stack) { return stack->top == -1; }

// The saved form: top and limit as one byte each, then the entries from the
// bottom up.
void stack_serialize(type_stack *stack, char *buffer, unsigned *position) {
  buffer[(*position)++] = (char)(uint8_t)stack->top;
  buffer[(*position)++] = (char)(uint8_t)stack->limit;
  for (int32_t i = 0; i <= stack->top; i++) buffer[(*position)++] = (char)stack->contents[i];
}

// Reads a saved form back. Whatever the bytes say, the stack keeps the limit
// it was made with and takes no more entries than that limit and the bytes
// given allow, so a saved form that serialize did not write cannot carry the
// stack past its buffer.
void stack_deserialize(type_stack *stack, const char *buffer, unsigned *position, unsigned length) {
  if (length == 0) return;
  memset(stack->contents, 0, (size_t)stack->limit + 1);
  int32_t top = (int8_t)buffer[(*position)++];
  if (length > 1) (*position)++;
  if (top < -1) top = -1;
  if (top > stack->limit) top = stack->limit;
  int32_t available = (int32_t)length - (int32_t)*position;
  if (top + 1 > available) top = available - 1;
  stack->top = top;
  if (top >= 0) {
    memcpy(stack->contents, buffer + *position, (size_t)top + 1);
    *position += (unsigned)top + 1;
  }
}

void push_type(Scanner *scanner, uint8_t code) { stack_push(scanner->stack, code); }

bool is_type_single_quote(uint8_t code) {
  return code == TYPE_C_STRING_SINGLE || code == TYPE_RAW_STRING_SINGLE || code == TYPE_STRING_SINGLE;
}

bool is_type_double_quote(uint8_t code) {
  return code == TYPE_C_STRING_DOUBLE || code == TYPE_RAW_STRING_DOUBLE || code == TYPE_STRING_DOUBLE;
}

bool is_type_string(uint8_t code) { return is_type_single_quote(code) || is_type_double_quote(code); }

static bool is_type_raw_string(uint8_t code) {
  return code == TYPE_RAW_STRING_SINGLE || code == TYPE_RAW_STRING_DOUBLE;
}

uint8_t get_final_string_type(uint8_t code) {
  if (is_type_single_quote(code)) return code - 11;
  if (is_type_double_quote(code)) return code - 14;
  return code;
}

int32_t expected_end_char(uint8_t code) {
  if (code == TYPE_BRACED_INTERPOLATION) return '}';
  if (is_type_single_quote(code)) return '\'';
  if (is_type_double_quote(code)) return '"';
  return 0;
}

bool is_separatable(int32_t c) { return c == '\t' || c == '\n' || c == '\r'; }

void tsv_advance(TSLexer *lexer) { lexer->advance(lexer, false); }

void ts_skip(TSLexer *lexer) { lexer->advance(lexer, true); }

// A run of tabs and line breaks that holds a line feed ends the statement
// unless the next line continues it.
bool scan_automatic_separator(Scanner *scanner, TSLexer *lexer) {
  (void)scanner;
  bool newline_seen = false;
  int tab_count = 0;
  while (is_separatable(lexer->lookahead)) {
    if (lexer->lookahead == '\n') newline_seen = true;
    if (lexer->lookahead == '\t') tab_count++;
    tsv_advance(lexer);
    lexer->mark_end(lexer);
  }
  if (!newline_seen) return false;

  int32_t c = lexer->lookahead;
  bool separate;
  if (is_quote(c) || c == '*' || c == '_') {
    separate = true;
  } else if (c == '&' || c == '|') {
    tsv_advance(lexer);
    separate = lexer->lookahead != c && is_letter(lexer->lookahead);
  } else if (c == '/') {
    tsv_advance(lexer);
    separate = lexer->lookahead == '/' || lexer->lookahead == '*' || is_letter(lexer->lookahead);
  } else {
    separate = is_letter(c) || tab_count < 2;
  }
  if (!separate) return false;
  lexer->result_symbol = AUTOMATIC_SEPARATOR;
  return true;
}

// A line comment up to its line break, or a block comment with every nested
// block comment in it; an unclosed block comment runs to the end of input.
bool scan_comment(Scanner *scanner, TSLexer *lexer) {
  (void)scanner;
  tsv_advance(lexer);
  int32_t kind = lexer->lookahead;
  if (kind != '/' && kind != '*') return false;
  tsv_advance(lexer);
  unsigned depth = 0;
  for (;;) {
    lexer->mark_end(lexer);
    int32_t c = lexer->lookahead;
    if (kind == '/') {
      if (c == 0 || c == '\n' || c == '\r') break;
      tsv_advance(lexer);
      continue;
    }
    if (c == '*') {
      tsv_advance(lexer);
      if (lexer->lookahead == '/') {
        tsv_advance(lexer);
        lexer->mark_end(lexer);
        if (depth == 0) break;
        depth--;
      }
    } else if (c == '/') {
      tsv_advance(lexer);
      if (lexer->lookahead == '*') {
        tsv_advance(lexer);
        lexer->mark_end(lexer);
        depth++;
      }
    } else if (c == 0) {
      break;
    } else {
      tsv_advance(lexer);
    }
  }
  lexer->result_symbol = COMMENT;
  return true;
}

// An optional "r" or "c" and the quote that opens a string.
bool scan_string_opening(Scanner *scanner, TSLexer *lexer, bool plain_allowed, bool c_allowed,
                         bool raw_allowed) {
  enum TokenType token;
  if (lexer->lookahead == 'r' && raw_allowed) {
    token = RAW_STRING_OPENING;
    tsv_advance(lexer);
  } else if (lexer->lookahead == 'c' && c_allowed) {
    token = C_STRING_OPENING;
    tsv_advance(lexer);
  } else if (plain_allowed) {
    if (!is_quote(lexer->lookahead)) return false;
    token = STRING_OPENING;
  } else {
    return false;
  }
  if (!is_quote(lexer->lookahead)) return false;
  uint8_t code = (uint8_t)((lexer->lookahead == '\'' ? 11 : 14) + token);
  tsv_advance(lexer);
  lexer->mark_end(lexer);
  push_type(scanner, code);
  lexer->result_symbol = token;
  return true;
}

// String text up to the quote; outside raw strings also up to a "$" or a
// backslash, which the grammar reads as interpolations and escapes.
bool scan_string_content(Scanner *scanner, TSLexer *lexer) {
  uint8_t type = stack_top(scanner->stack);
  if (!is_type_string(type)) return false;
  int32_t quote = expected_end_char(type);
  bool raw = is_type_raw_string(type);
  lexer->result_symbol = STRING_CONTENT;
  lexer->mark_end(lexer);
  int32_t c = lexer->lookahead;
  if (c == 0 || c == quote) return false;
  if (!raw && (c == '$' || c == '\\')) return false;
  tsv_advance(lexer);
  lexer->mark_end(lexer);
  for (;;) {
    c = lexer->lookahead;
    if (c == 0 || c == quote) return true;
    if (!raw && (c == '$' || c == '\\')) return true;
    tsv_advance(lexer);
    lexer->mark_end(lexer);
  }
}

bool scan_string_closing(Scanner *scanner, TSLexer *lexer) {
  uint8_t type = stack_pop(scanner->stack);
  if (!is_type_string(type) || lexer->lookahead != expected_end_char(type)) return false;
  tsv_advance(lexer);
  lexer->result_symbol = STRING_CLOSING;
  return true;
}

// "${" opens a braced interpolation; a "$" before a letter an unbraced one,
// whose name the generated lexer reads.
bool scan_interpolation_opening(Scanner *scanner, TSLexer *lexer) {
  uint8_t type = stack_top(scanner->stack);
  tsv_advance(lexer);
  if (is_type_string(type) && lexer->lookahead == expected_end_char(type)) return false;
  if (lexer->lookahead == '{') {
    tsv_advance(lexer);
    lexer->mark_end(lexer);
    lexer->result_symbol = BRACED_INTERPOLATION_OPENING;
    push_type(scanner, TYPE_BRACED_INTERPOLATION);
    return true;
  }
  if (is_letter(lexer->lookahead)) {
    lexer->mark_end(lexer);
    lexer->result_symbol = UNBRACED_INTERPOLATION_OPENING;
    return true;
  }
  return false;
}

bool scan_interpolation_closing(Scanner *scanner, TSLexer *lexer) {
  uint8_t type = stack_pop(scanner->stack);
  if (type != TYPE_BRACED_INTERPOLATION || lexer->lookahead != '}') return false;
  tsv_advance(lexer);
  lexer->result_symbol = INTERPOLATION_CLOSING;
  return true;
}

void *tree_sitter_v_external_scanner_create(void) {
  Scanner *scanner = malloc(sizeof(Scanner));
  scanner->stack = new_stack(STACK_LIMIT);
  return scanner;
}

void tree_sitter_v_external_scanner_destroy(void *payload) {
  Scanner *scanner = payload;
  free(scanner->stack->contents);
  free(scanner->stack);
  free(scanner);
}

unsigned tree_sitter_v_external_scanner_serialize(void *payload, char *buffer) {
  Scanner *scanner = payload;
  unsigned position = 0;
  stack_serialize(scanner->stack, buffer, &position);
  return position;
}

// Nothing saved (the start of a parse): no string is open.
void tree_sitter_v_external_scanner_deserialize(void *payload, const char *buffer, unsigned length) {
  Scanner *scanner = payload;
  type_stack *stack = scanner->stack;
  if (length == 0) {
    while (!stack_empty(stack)) stack_pop(stack);
    return;
  }
  unsigned position = 0;
  stack_deserialize(stack, buffer, &position, length);
}

bool tree_sitter_v_external_scanner_scan(void *payload, TSLexer *lexer, const bool *valid_symbols) {
  Scanner *scanner = payload;
  type_stack *stack = scanner->stack;
  if (lexer->lookahead == 0) return false;
  uint8_t type = stack_top(stack);

  if (is_separatable(lexer->lookahead) && stack_empty(stack) && valid_symbols[AUTOMATIC_SEPARATOR]) {
    return scan_automatic_separator(scanner, lexer);
  }

  bool outside_string = stack_empty(stack) || type == TYPE_BRACED_INTERPOLATION;
  if (outside_string) {
    while (lexer->lookahead == ' ' || lexer->lookahead == '\t' || lexer->lookahead == '\n' ||
           lexer->lookahead == '\r') {
      ts_skip(lexer);
    }
  }

  if (!is_type_string(type) && lexer->lookahead == '/' && valid_symbols[COMMENT]) {
    return scan_comment(scanner, lexer);
  }

  if (outside_string &&
      (valid_symbols[C_STRING_OPENING] || valid_symbols[RAW_STRING_OPENING] || valid_symbols[STRING_OPENING])) {
    return scan_string_opening(scanner, lexer, valid_symbols[STRING_OPENING], valid_symbols[C_STRING_OPENING],
                               valid_symbols[RAW_STRING_OPENING]);
  }

  while (is_white_space(lexer->lookahead)) tsv_advance(lexer);

  if (!valid_symbols[STRING_CLOSING] && !valid_symbols[STRING_CONTENT] &&
      !valid_symbols[BRACED_INTERPOLATION_OPENING] && !valid_symbols[UNBRACED_INTERPOLATION_OPENING] &&
      !valid_symbols[INTERPOLATION_CLOSING]) {
    return false;
  }

  int32_t end_char = expected_end_char(type);
  if (end_char == 0 || lexer->lookahead != end_char) {
    if (lexer->lookahead == '$' &&
        (valid_symbols[BRACED_INTERPOLATION_OPENING] || valid_symbols[UNBRACED_INTERPOLATION_OPENING])) {
      return scan_interpolation_opening(scanner, lexer);
    }
    return scan_string_content(scanner, lexer);
  }
  if (valid_symbols[STRING_CLOSING]) return scan_string_closing(scanner, lexer);
  if (valid_symbols[INTERPOLATION_CLOSING]) return scan_interpolation_closing(scanner, lexer);
  return false;
}
