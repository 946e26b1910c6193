// Document structuring comments, the text of literal, hexadecimal and
// base85 strings, and numbers in every PostScript form. The payload is the
// depth of the parentheses opened inside the literal string being read.

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

enum TokenType {
  DOCUMENT_STRUCTURE_COMMENT,
  LITERAL_STRING,
  HEXADECIMAL_STRING,
  BASE85_STRING,
  NUMERIC,
};

#define TOKEN_TYPE_COUNT 5

typedef struct {
  int32_t depth;
} Scanner;

// Character classes of the C locale: ASCII only, whatever the process's
// locale is.
static bool is_space(int32_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
static bool is_digit(int32_t c) { return c >= '0' && c <= '9'; }
static bool is_upper(int32_t c) { return c >= 'A' && c <= 'Z'; }
static bool is_alpha(int32_t c) { return is_upper(c) || (c >= 'a' && c <= 'z'); }
static bool is_xdigit(int32_t c) {
  return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
static int32_t to_lower(int32_t c) { return is_upper(c) ? c + ('a' - 'A') : c; }

static bool isdelimiter(int32_t c) {
  switch (c) {
    case '%':
    case '(':
    case ')':
    case '/':
    case '<':
    case '>':
    case '[':
    case ']':
    case '{':
    case '}':
      return true;
    default:
      return is_space(c);
  }
}

static bool is_base85(int32_t c) { return (c >= '!' && c <= 'u') || c == 'z'; }

static void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static void skip_whitespace(TSLexer *lexer) {
  while (!lexer->eof(lexer) && is_space(lexer->lookahead)) lexer->advance(lexer, true);
}

static bool ends_number(TSLexer *lexer) {
  return lexer->eof(lexer) || isdelimiter(lexer->lookahead);
}

// A line at column 0 that starts with %!, %%+, %%? or %% and an upper-case
// letter.
static bool scan_structure_comment(TSLexer *lexer) {
  bool qualifies = false;
  advance(lexer);
  if (lexer->lookahead == '%') {
    advance(lexer);
    int32_t c = lexer->lookahead;
    qualifies = c == '+' || c == '?' || (is_alpha(c) && is_upper(c));
  } else if (lexer->lookahead == '!') {
    advance(lexer);
    qualifies = true;
  }
  while (!lexer->eof(lexer) && lexer->lookahead != '\n' && lexer->lookahead != '\r') {
    advance(lexer);
  }
  if (!qualifies) return false;
  lexer->result_symbol = DOCUMENT_STRUCTURE_COMMENT;
  return true;
}

// Text of a literal string up to a backslash or the closing parenthesis,
// with balanced inner parentheses. A depth below 0 (only in a restored state
// that no scan wrote) counts as 0. Text that the input ends in is claimed as
// well, leaving the string unclosed: declined, it would be read again from
// every "(" that recovery meets in it, which is quadratic in its length.
static bool scan_literal_string(Scanner *scanner, TSLexer *lexer) {
  if (lexer->eof(lexer)) return false;
  int32_t c = lexer->lookahead;
  if (c == '\\' || (c == ')' && scanner->depth <= 0)) return false;
  if (c == '(' && scanner->depth < INT32_MAX) scanner->depth++;
  if (c == ')' && scanner->depth > 0) scanner->depth--;
  advance(lexer);
  for (;;) {
    c = lexer->lookahead;
    if (lexer->eof(lexer) || c == '\\' || (c == ')' && scanner->depth <= 0)) {
      lexer->result_symbol = LITERAL_STRING;
      return true;
    }
    if (c == '(' && scanner->depth < INT32_MAX) scanner->depth++;
    if (c == ')' && scanner->depth > 0) scanner->depth--;
    advance(lexer);
  }
}

static bool scan_hexadecimal_string(TSLexer *lexer) {
  skip_whitespace(lexer);
  if (lexer->eof(lexer) || !is_xdigit(lexer->lookahead)) return false;
  while (!lexer->eof(lexer) && is_xdigit(lexer->lookahead)) advance(lexer);
  lexer->result_symbol = HEXADECIMAL_STRING;
  return true;
}

static bool scan_base85_string(TSLexer *lexer) {
  skip_whitespace(lexer);
  if (lexer->eof(lexer) || !is_base85(lexer->lookahead)) return false;
  advance(lexer);
  for (;;) {
    if (lexer->eof(lexer)) return false;
    if (!is_base85(lexer->lookahead)) {
      lexer->result_symbol = BASE85_STRING;
      return true;
    }
    advance(lexer);
  }
}

static bool accept_number(TSLexer *lexer) {
  lexer->result_symbol = NUMERIC;
  return true;
}

static bool scan_exponent_digits(TSLexer *lexer) {
  bool digit_seen = false;
  for (;;) {
    if (ends_number(lexer)) return digit_seen && accept_number(lexer);
    if (!is_digit(lexer->lookahead)) return false;
    digit_seen = true;
    advance(lexer);
  }
}

static bool scan_exponent(TSLexer *lexer) {
  if (lexer->lookahead == '+' || lexer->lookahead == '-') advance(lexer);
  return scan_exponent_digits(lexer);
}

static bool scan_fraction(TSLexer *lexer) {
  for (;;) {
    if (ends_number(lexer)) return accept_number(lexer);
    int32_t c = lexer->lookahead;
    if (is_digit(c)) {
      advance(lexer);
    } else if (to_lower(c) == 'e') {
      advance(lexer);
      return scan_exponent(lexer);
    } else {
      return false;
    }
  }
}

static bool scan_radix_digits(TSLexer *lexer, int32_t radix, bool is_signed) {
  bool digit_seen = false;
  for (;;) {
    if (radix < 2 || radix > 36 || is_signed) return false;
    if (ends_number(lexer)) return digit_seen && accept_number(lexer);
    int32_t c = lexer->lookahead;
    int32_t value;
    if (is_digit(c)) {
      value = c - '0';
    } else if (is_alpha(c)) {
      value = to_lower(c) - 87;
    } else {
      return false;
    }
    if (value >= radix) return false;
    digit_seen = true;
    advance(lexer);
  }
}

static bool scan_number(TSLexer *lexer) {
  skip_whitespace(lexer);
  if (lexer->eof(lexer)) return false;

  bool is_signed = false;
  while (lexer->lookahead == '+' || lexer->lookahead == '-') {
    is_signed = true;
    advance(lexer);
  }
  if (lexer->lookahead == '.') {
    advance(lexer);
    return scan_fraction(lexer);
  }
  if (!is_digit(lexer->lookahead)) return false;

  int32_t radix = 0;
  for (;;) {
    if (ends_number(lexer)) return accept_number(lexer);
    int32_t c = lexer->lookahead;
    if (is_digit(c)) {
      if (radix < 37) radix = radix * 10 + (c - '0');
      advance(lexer);
    } else if (c == '#') {
      advance(lexer);
      return scan_radix_digits(lexer, radix, is_signed);
    } else if (c == '.') {
      advance(lexer);
      return scan_fraction(lexer);
    } else if (to_lower(c) == 'e') {
      advance(lexer);
      return scan_exponent(lexer);
    } else {
      return false;
    }
  }
}

void *tree_sitter_postscript_external_scanner_create(void) {
  return calloc(1, sizeof(Scanner));
}

void tree_sitter_postscript_external_scanner_destroy(void *payload) { free(payload); }

unsigned tree_sitter_postscript_external_scanner_serialize(void *payload, char *buffer) {
  int32_t depth = payload != NULL ? ((Scanner *)payload)->depth : 0;
  memcpy(buffer, &depth, sizeof(depth));
  return sizeof(depth);
}

void tree_sitter_postscript_external_scanner_deserialize(void *payload, const char *buffer,
                                                         unsigned length) {
  if (payload == NULL) return;
  Scanner *scanner = payload;
  scanner->depth = 0;
  if (length >= sizeof(scanner->depth)) memcpy(&scanner->depth, buffer, sizeof(scanner->depth));
}

bool tree_sitter_postscript_external_scanner_scan(void *payload, TSLexer *lexer,
                                                  const bool *valid_symbols) {
  Scanner fallback = {0};
  Scanner *scanner = payload != NULL ? payload : &fallback;

  // Every entry is valid only while the parser recovers from an error.
  bool recovering = true;
  for (int i = 0; i < TOKEN_TYPE_COUNT; i++) recovering = recovering && valid_symbols[i];

  if (valid_symbols[DOCUMENT_STRUCTURE_COMMENT]) {
    skip_whitespace(lexer);
    if (!lexer->eof(lexer) && lexer->lookahead == '%' && lexer->get_column(lexer) == 0) {
      return scan_structure_comment(lexer);
    }
  }

  // String text stands only inside its string. While recovering, the
  // literal-string step would swallow the rest of the input up to the next
  // backslash or unbalanced parenthesis, and the hexadecimal and base85
  // steps would take every later word, so that no recovery could succeed.
  if (valid_symbols[LITERAL_STRING] && !recovering) {
    if (scan_literal_string(scanner, lexer)) return true;
  }

  if (valid_symbols[HEXADECIMAL_STRING] && !recovering && scan_hexadecimal_string(lexer)) {
    return true;
  }
  if (valid_symbols[BASE85_STRING] && !recovering && scan_base85_string(lexer)) return true;
  if (valid_symbols[NUMERIC]) return scan_number(lexer);
  return false;
}
