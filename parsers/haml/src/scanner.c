/*
 * Turns line breaks and leading blanks of Haml into NEWLINE, INDENT and DEDENT tokens, and finds
 * the extent of a Ruby attribute hash. A NEWLINE also measures the next line and leaves the result
 * pending; later scans compare it with the top of the width stack and give one token per call.
 * Stack, pending values and flags are saved between calls, because one line may need several
 * dedents. Attribute scanning keeps no state: it reads ahead to the balancing brace, stepping over
 * strings, comments and regular expressions.
 */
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
  RUBY_ATTRIBUTE_START,
  RUBY_ATTRIBUTE_CONTENT,
};

// Widths of the open levels, strictly increasing from a base of 0 that is never popped, so the
// stack always has a top.
typedef struct {
  uint32_t len;
  uint32_t cap;
  uint16_t *data;
} IndentStack;

typedef struct {
  IndentStack indent_widths;
  // Width and column differ when tabs are used: one leading tab gives width 8 but column 1. The
  // width is compared with the stack, the column tells whether the lexer is still where the width
  // was measured.
  uint16_t pending_indent;
  uint16_t pending_column;
  bool has_pending_indent;
  // Limits the end of the input to one NEWLINE; being empty, it could otherwise be produced there
  // again and again.
  bool emitted_eof_newline;
} Scanner;

// The saved state: a flags byte, the pending width and column, then the
// widths above the base, two bytes each, little-endian.
#define HEADER_SIZE 5

static void push_width(IndentStack *stack, uint16_t width) {
  if (stack->len == stack->cap) {
    // Capacity grows from the initial 1 to 16, then doubles.
    uint32_t new_cap = stack->cap * 2 > 16 ? stack->cap * 2 : 16;
    uint16_t *tmp = realloc(stack->data, (size_t)new_cap * sizeof(uint16_t));
    assert(tmp != NULL);
    stack->data = tmp;
    stack->cap = new_cap;
  }
  stack->data[stack->len++] = width;
}

static void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

static void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

// Skips a line's leading spaces and tabs, a tab counting 8, and returns the
// width; the lookahead is then the first other character.
static uint16_t measure_indent(TSLexer *lexer) {
  uint16_t width = 0;
  for (;;) {
    if (lexer->lookahead == ' ') {
      width += 1;
    } else if (lexer->lookahead == '\t') {
      width += 8;
    } else {
      return width;
    }
    skip(lexer);
  }
}

// The lookahead is 0 at the end of the input, so a last line of blanks alone counts as blank too.
static bool ends_blank_line(int32_t c) { return c == 0 || c == '\n' || c == '\r'; }

// Reads a quoted string, regular expression or percent literal from its
// opening delimiter (the lookahead) to its closing one; bracket delimiters
// nest, and with classes allowed a "[" ... "]" class hides the delimiters.
static bool scan_literal(TSLexer *lexer, int32_t open, int32_t close, bool classes) {
  advance(lexer);
  unsigned depth = 1;
  bool in_class = false;
  for (;;) {
    if (lexer->eof(lexer)) return false;
    int32_t c = lexer->lookahead;
    advance(lexer);
    if (c == '\\') {
      if (!lexer->eof(lexer)) advance(lexer);
    } else if (c == '[' && classes) {
      in_class = true;
    } else if (in_class) {
      // Inside a class only "]" matters: in /[/]/ the middle slash does not close the expression.
      if (c == ']') in_class = false;
    } else if (c == close) {
      if (depth == 1) return true;
      // Only bracket pairs get here, since equal delimiters never raise the depth: %q(a(b)c)
      // closes at the second ")".
      depth--;
    } else if (c == open && open != close) {
      depth++;
    }
  }
}

static bool scan_percent_literal(TSLexer *lexer) {
  // The "%" has been read. In %w[a b] the type is "w" and the delimiter follows it; in %(a) the
  // "(" is both.
  int32_t type = lexer->lookahead;
  int32_t open = type;
  if (type == 'I' || type == 'Q' || type == 'W' || type == 'i' || type == 'q' || type == 'r' ||
      type == 's' || type == 'w' || type == 'x') {
    advance(lexer);
    open = lexer->lookahead;
  }
  int32_t close = open;
  switch (open) {
    case '(': close = ')'; break;
    case '<': close = '>'; break;
    case '[': close = ']'; break;
    case '{': close = '}'; break;
    default: break;
  }
  return scan_literal(lexer, open, close, type == 'r');
}

// Looks through a Ruby hash for the brace that balances its opening one.
// In start mode the lookahead is the opening brace and the claimed token
// ends before it; in content mode the brace has been read and the token
// runs up to the balancing brace.
static bool scan_ruby_attribute(TSLexer *lexer, bool content) {
  if (!content) {
    if (lexer->lookahead != '{') return false;
    // The brace and all that follows are only looked at, so the start token stays empty and the
    // brace is left for the parser.
    lexer->mark_end(lexer);
    advance(lexer);
  }
  if (lexer->eof(lexer)) return false;

  int32_t first = lexer->lookahead;
  unsigned depth = 1;
  // Tells a literal from an operator at "/" and "%". After "=>" a slash opens a regular
  // expression; after a name it divides. Blanks leave the flag as it is.
  bool value_expected = true;
  while (!(lexer->lookahead == '}' && depth == 1)) {
    int32_t c = lexer->lookahead;
    switch (c) {
      case '\t':
      case '\n':
      case '\r':
      case ' ':
        advance(lexer);
        break;
      case '!': case '&': case '(': case '+': case ',': case '-': case ':': case ';':
      case '=': case '>': case '?': case '[': case '^': case '~': case '*': case '|':
        advance(lexer);
        value_expected = true;
        break;
      case '{':
        depth++;
        advance(lexer);
        value_expected = true;
        break;
      case '}':
        // The loop condition stops at the outermost brace, so the depth here is at least 2 and
        // cannot reach 0.
        depth--;
        advance(lexer);
        value_expected = false;
        break;
      case '"':
      case '\'':
      case '`':
        if (!scan_literal(lexer, c, c, false)) return false;
        value_expected = false;
        break;
      case '#':
        advance(lexer);
        while (lexer->lookahead != '\n' && !lexer->eof(lexer)) advance(lexer);
        break;
      case '\\':
        advance(lexer);
        if (!lexer->eof(lexer)) advance(lexer);
        break;
      case '/':
        if (value_expected) {
          if (!scan_literal(lexer, '/', '/', true)) return false;
          value_expected = false;
        } else {
          advance(lexer);
          value_expected = true;
        }
        break;
      case '%':
        advance(lexer);
        if (value_expected) {
          if (!scan_percent_literal(lexer)) return false;
          value_expected = false;
        } else {
          value_expected = true;
        }
        break;
      default:
        advance(lexer);
        value_expected = false;
        break;
    }
    // Without this check an unclosed hash would keep the loop running at the end of the input.
    if (lexer->eof(lexer)) return false;
  }

  if (content) lexer->mark_end(lexer);
  // An empty hash has a start token but no content token.
  return !(content && first == '}');
}

// Turns the pending indentation into at most one token: a dedent per call
// while it is below the top, or an indent when it is above.
static bool resolve_pending_indent(Scanner *scanner, TSLexer *lexer, const bool *valid_symbols) {
  IndentStack *stack = &scanner->indent_widths;
  uint16_t top = stack->data[stack->len - 1];
  if (scanner->pending_indent < top && valid_symbols[DEDENT]) {
    // The indentation stays pending so that the next call can compare it again: with widths 0, 2,
    // 4 and a line at 0, two calls give a dedent each and a third finds them equal.
    stack->len--;
    lexer->result_symbol = DEDENT;
    return true;
  }
  if (scanner->pending_indent > top && valid_symbols[INDENT]) {
    push_width(stack, scanner->pending_indent);
    scanner->has_pending_indent = false;
    lexer->result_symbol = INDENT;
    return true;
  }
  if (scanner->pending_indent == top) scanner->has_pending_indent = false;
  return false;
}

static bool scan(Scanner *scanner, TSLexer *lexer, const bool *valid_symbols) {
  // Content is expected without NEWLINE only inside a hash; in error recovery both are valid. Line
  // breaks within the hash must not touch the indentation.
  if (valid_symbols[RUBY_ATTRIBUTE_CONTENT] && !valid_symbols[NEWLINE]) {
    if (!scan_ruby_attribute(lexer, true)) return false;
    lexer->result_symbol = RUBY_ATTRIBUTE_CONTENT;
    return true;
  }

  if (lexer->eof(lexer)) {
    scanner->has_pending_indent = false;
    if (valid_symbols[NEWLINE] && !scanner->emitted_eof_newline) {
      scanner->emitted_eof_newline = true;
      lexer->result_symbol = NEWLINE;
      return true;
    }
    // Each call closes one level until only the base is left.
    if (valid_symbols[DEDENT] && scanner->indent_widths.len > 1) {
      scanner->indent_widths.len--;
      lexer->result_symbol = DEDENT;
      return true;
    }
    return false;
  }

  scanner->emitted_eof_newline = false;
  bool measure = true;
  if (scanner->has_pending_indent) {
    // A different column means the parser has moved on, so the pending width no longer describes
    // this position.
    if (lexer->get_column(lexer) != scanner->pending_column) {
      scanner->has_pending_indent = false;
    } else {
      if (resolve_pending_indent(scanner, lexer, valid_symbols)) return true;
      // The parser cannot take the token yet; keep the width rather than measure again.
      if (scanner->has_pending_indent) measure = false;
    }
  }

  // The runtime counts the column from the line start on each call: ask for
  // it only where the line start could matter, at a blank or where a level
  // is open to close. At the base level a line that starts with neither
  // leaves no pending indentation behind.
  bool blank = lexer->lookahead == ' ' || lexer->lookahead == '\t';
  if (measure && !blank && scanner->indent_widths.len < 2) measure = false;
  // Covers a line no NEWLINE has measured, such as an indented first line.
  if (measure && !ends_blank_line(lexer->lookahead) && lexer->get_column(lexer) == 0) {
    uint16_t width = measure_indent(lexer);
    if (!ends_blank_line(lexer->lookahead)) {
      scanner->pending_indent = width;
      scanner->pending_column = (uint16_t)lexer->get_column(lexer);
      scanner->has_pending_indent = true;
      if (resolve_pending_indent(scanner, lexer, valid_symbols)) return true;
    }
  }

  // A failed attempt that read past the brace has reached the end of the input, so the line break
  // test below fails as well.
  if (valid_symbols[RUBY_ATTRIBUTE_START] && !valid_symbols[RUBY_ATTRIBUTE_CONTENT] &&
      scan_ruby_attribute(lexer, false)) {
    lexer->result_symbol = RUBY_ATTRIBUTE_START;
    return true;
  }

  if ((lexer->lookahead != '\r' && lexer->lookahead != '\n') || !valid_symbols[NEWLINE]) {
    return false;
  }
  if (lexer->lookahead == '\r') {
    skip(lexer);
    if (lexer->lookahead != '\n') return false;
  }
  skip(lexer);
  // The old line's width must not outlive its line break; a blank next line sets no new one and so
  // closes no level.
  scanner->has_pending_indent = false;
  uint16_t width = measure_indent(lexer);
  if (!ends_blank_line(lexer->lookahead)) {
    scanner->pending_indent = width;
    scanner->pending_column = (uint16_t)lexer->get_column(lexer);
    scanner->has_pending_indent = true;
  }
  lexer->result_symbol = NEWLINE;
  return true;
}

void *tree_sitter_haml_external_scanner_create(void) {
  Scanner *scanner = calloc(1, sizeof(Scanner));
  assert(scanner != NULL);
  scanner->indent_widths.data = calloc(1, sizeof(uint16_t));
  assert(scanner->indent_widths.data != NULL);
  scanner->indent_widths.len = 1;
  scanner->indent_widths.cap = 1;
  return scanner;
}

void tree_sitter_haml_external_scanner_destroy(void *payload) {
  Scanner *scanner = payload;
  free(scanner->indent_widths.data);
  free(scanner);
}

unsigned tree_sitter_haml_external_scanner_serialize(void *payload, char *buffer) {
  Scanner *scanner = payload;
  buffer[0] = (char)((scanner->has_pending_indent ? 1 : 0) | (scanner->emitted_eof_newline ? 2 : 0));
  buffer[1] = (char)(scanner->pending_indent & 0xFF);
  buffer[2] = (char)(scanner->pending_indent >> 8);
  buffer[3] = (char)(scanner->pending_column & 0xFF);
  buffer[4] = (char)(scanner->pending_column >> 8);
  unsigned size = HEADER_SIZE;
  const IndentStack *stack = &scanner->indent_widths;
  // The base is left out because deserialize pushes it again. A width of 300 is saved as the bytes
  // 44 and 1.
  for (uint32_t i = 1; i < stack->len && size + 2 <= TREE_SITTER_SERIALIZATION_BUFFER_SIZE - 1;
       i++) {
    buffer[size++] = (char)(stack->data[i] & 0xFF);
    buffer[size++] = (char)(stack->data[i] >> 8);
  }
  return size;
}

void tree_sitter_haml_external_scanner_deserialize(void *payload, const char *buffer,
                                                   unsigned length) {
  Scanner *scanner = payload;
  IndentStack *stack = &scanner->indent_widths;
  // Starts from the state create gives, which is what remains when no saved bytes are passed.
  stack->len = 0;
  push_width(stack, 0);
  scanner->pending_indent = 0;
  scanner->pending_column = 0;
  scanner->has_pending_indent = false;
  scanner->emitted_eof_newline = false;
  if (length < HEADER_SIZE) return;

  // Read as unsigned, or a byte above 127 could turn negative and spoil the combined value.
  const uint8_t *bytes = (const uint8_t *)buffer;
  scanner->has_pending_indent = (bytes[0] & 1) != 0;
  scanner->emitted_eof_newline = (bytes[0] & 2) != 0;
  scanner->pending_indent = (uint16_t)(bytes[1] | (bytes[2] << 8));
  scanner->pending_column = (uint16_t)(bytes[3] | (bytes[4] << 8));
  for (unsigned i = HEADER_SIZE; i + 1 < length; i += 2) {
    push_width(stack, (uint16_t)(bytes[i] | (bytes[i + 1] << 8)));
  }
}

bool tree_sitter_haml_external_scanner_scan(void *payload, TSLexer *lexer,
                                            const bool *valid_symbols) {
  return scan(payload, lexer, valid_symbols);
}
