#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>

#include "quillmere_charclass.h"

enum TokenType {
  STRING_START,
  STRING_CONTENT,
  STRING_END,
  TRAILING_PERIOD_FLOAT,
};

/* One flag: the string being read was opened with three double quotes. */
typedef struct {
  uint8_t triple_quoted;
} Scanner;

static inline void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static inline void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

static inline bool is_line_end(int32_t c) { return c == '\n' || c == '\r'; }

static inline bool is_digit(int32_t c) { return c >= '0' && c <= '9'; }

/* Passes over backslash-newline continuations (an optional carriage return
 * before the line feed). They are taken into the token, so that a number
 * split over lines keeps its whole text. Returns false on a backslash that
 * does not end the line. */
static bool pass_continuations(TSLexer *lexer) {
  while (lexer->lookahead == '\\') {
    advance(lexer);
    if (lexer->lookahead == '\r') advance(lexer);
    if (lexer->lookahead != '\n') return false;
    advance(lexer);
  }
  return true;
}

/* A number that ends in a period with no digits after it, such as 1. */
static bool scan_trailing_period_float(TSLexer *lexer) {
  if (!is_digit(lexer->lookahead)) return false;
  while (is_digit(lexer->lookahead)) {
    advance(lexer);
    lexer->mark_end(lexer);
    if (!pass_continuations(lexer)) return false;
    lexer->mark_end(lexer);
  }
  if (lexer->lookahead != '.') return false;
  lexer->mark_end(lexer);
  advance(lexer);
  lexer->mark_end(lexer);
  if (!pass_continuations(lexer)) return false;
  lexer->mark_end(lexer);
  int32_t next = lexer->lookahead;
  /* A second period is a range, an underscore or a letter or digit makes a
   * float the main lexer reads. */
  if (next == '.' || next == '_' || quillmere_iswalnum(next)) return false;
  lexer->mark_end(lexer);
  lexer->result_symbol = TRAILING_PERIOD_FLOAT;
  return true;
}

static bool scan_string_start(Scanner *scanner, TSLexer *lexer) {
  advance(lexer);
  lexer->mark_end(lexer);
  scanner->triple_quoted = 0;
  lexer->result_symbol = STRING_START;
  if (lexer->lookahead != '"') return true;
  /* Two quotes: the first opens an empty string that the second closes. */
  advance(lexer);
  if (lexer->lookahead != '"') return true;
  advance(lexer);
  lexer->mark_end(lexer);
  scanner->triple_quoted = 1;
  return true;
}

/* Reads on after the first character of a content piece. */
static bool scan_content_rest(bool triple, TSLexer *lexer) {
  for (;;) {
    lexer->mark_end(lexer);
    int32_t c = lexer->lookahead;
    if (c == '"') {
      if (!triple) break;
      advance(lexer);
      if (lexer->lookahead != '"') continue;
      advance(lexer);
      if (lexer->lookahead != '"') continue;
      break;  /* the closing quotes are not content */
    }
    if (c == '\\') {
      if (!triple) break;
      lexer->mark_end(lexer);
      advance(lexer);
      if (is_line_end(lexer->lookahead)) break;
      continue;  /* the backslash is content; the loop marks it */
    }
    if (c == 0) return false;  /* unterminated at the end of input */
    if (is_line_end(c) && !triple) return false;
    advance(lexer);
  }
  lexer->result_symbol = STRING_CONTENT;
  return true;
}

static bool scan_string_end_only(bool triple, TSLexer *lexer, const bool *valid_symbols) {
  if (!valid_symbols[STRING_END] || lexer->lookahead != '"') return false;
  advance(lexer);
  if (triple) {
    for (int i = 0; i < 2; i++) {
      if (lexer->lookahead != '"') return false;
      advance(lexer);
    }
  }
  lexer->mark_end(lexer);
  lexer->result_symbol = STRING_END;
  return true;
}

static bool scan_inside_string(Scanner *scanner, TSLexer *lexer, const bool *valid_symbols) {
  bool triple = scanner->triple_quoted != 0;
  if (!valid_symbols[STRING_CONTENT] || lexer->lookahead == 0) {
    return scan_string_end_only(triple, lexer, valid_symbols);
  }
  int32_t c = lexer->lookahead;
  if (c == '"') {
    advance(lexer);
    if (triple) {
      if (lexer->lookahead != '"') return scan_content_rest(triple, lexer);
      advance(lexer);
      if (lexer->lookahead != '"') return scan_content_rest(triple, lexer);
      advance(lexer);
    }
    if (!valid_symbols[STRING_END]) return false;
    lexer->mark_end(lexer);
    lexer->result_symbol = STRING_END;
    return true;
  }
  if (c == '\\') {
    /* Outside triple quotes the main lexer reads escapes; inside them only a
     * line continuation is left to it. */
    if (!triple) return false;
    lexer->mark_end(lexer);
    advance(lexer);
    if (is_line_end(lexer->lookahead)) return false;
    return scan_content_rest(triple, lexer);
  }
  if (is_line_end(c) && !triple) return false;
  advance(lexer);
  return scan_content_rest(triple, lexer);
}

void *tree_sitter_gap_external_scanner_create(void) {
  return calloc(1, sizeof(Scanner));
}

void tree_sitter_gap_external_scanner_destroy(void *payload) { free(payload); }

unsigned tree_sitter_gap_external_scanner_serialize(void *payload, char *buffer) {
  Scanner *scanner = payload;
  buffer[0] = (char)(scanner != NULL && scanner->triple_quoted ? 1 : 0);
  return 1;
}

void tree_sitter_gap_external_scanner_deserialize(void *payload, const char *buffer,
                                                  unsigned length) {
  Scanner *scanner = payload;
  if (scanner == NULL || length == 0) return;
  scanner->triple_quoted = buffer[0] != 0 ? 1 : 0;
}

bool tree_sitter_gap_external_scanner_scan(void *payload, TSLexer *lexer,
                                           const bool *valid_symbols) {
  Scanner *scanner = payload;
  if (scanner == NULL) return false;
  if (valid_symbols[STRING_START] || valid_symbols[TRAILING_PERIOD_FLOAT]) {
    while (quillmere_iswspace(lexer->lookahead)) skip(lexer);
    if (lexer->lookahead == '"') return scan_string_start(scanner, lexer);
    return scan_trailing_period_float(lexer);
  }
  return scan_inside_string(scanner, lexer, valid_symbols);
}
