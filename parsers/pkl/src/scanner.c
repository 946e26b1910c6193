// Pkl scanner: the text runs of the fourteen kinds of string (single-line
// and multi-line, with 0 to 6 pound signs), which end only where a delimiter
// or escape of that string's pound count begins; and the "[", "(" and "-"
// that continue an expression, which hold only when no line feed or
// semicolon stands before them. It keeps no state.

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_stateless_scanner.h"

enum TokenType {
  SL_STRING_CHARS,
  SL1_STRING_CHARS,
  SL2_STRING_CHARS,
  SL3_STRING_CHARS,
  SL4_STRING_CHARS,
  SL5_STRING_CHARS,
  SL6_STRING_CHARS,
  ML_STRING_CHARS,
  ML1_STRING_CHARS,
  ML2_STRING_CHARS,
  ML3_STRING_CHARS,
  ML4_STRING_CHARS,
  ML5_STRING_CHARS,
  ML6_STRING_CHARS,
  OPEN_SUBSCRIPT_BRACKET,
  OPEN_ARGUMENT_PAREN,
  BINARY_MINUS,
  TOKEN_COUNT,
};

static inline void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

// Advances over up to n "#"; true when n of them were there.
static bool advance_over_pounds(TSLexer *lexer, int n) {
  for (int i = 0; i < n; i++) {
    if (lexer->lookahead != '#') return false;
    advance(lexer);
  }
  return true;
}

static bool is_sl_terminator(int32_t c) { return c == 0 || c == '\n' || c == '\r'; }

// Single-line string without pound signs: a run up to a quote, a
// backslash or the end of the line.
static bool parse_sl_string_chars(TSLexer *lexer) {
  lexer->result_symbol = SL_STRING_CHARS;
  if (is_sl_terminator(lexer->lookahead) || lexer->lookahead == '"' ||
      lexer->lookahead == '\\') {
    return false;
  }
  while (!is_sl_terminator(lexer->lookahead) && lexer->lookahead != '"' &&
         lexer->lookahead != '\\') {
    advance(lexer);
  }
  return true;
}

static bool parse_slx_string_chars(TSLexer *lexer, int n) {
  lexer->result_symbol = SL_STRING_CHARS + n;
  bool has_content = false;
  for (;;) {
    if (is_sl_terminator(lexer->lookahead)) {
      lexer->mark_end(lexer);
      return has_content;
    }
    if (lexer->lookahead == '"' || lexer->lookahead == '\\') {
      lexer->mark_end(lexer);
      advance(lexer);
      if (advance_over_pounds(lexer, n)) return has_content;
      has_content = true;
      continue;
    }
    advance(lexer);
    has_content = true;
  }
}

// Multi-line string without pound signs: up to three quotes or a
// backslash; line feeds are content.
static bool parse_ml_string_chars(TSLexer *lexer) {
  lexer->result_symbol = ML_STRING_CHARS;
  if (lexer->lookahead == 0 || lexer->lookahead == '\\') {
    lexer->mark_end(lexer);
    return false;
  }
  if (lexer->lookahead == '"') {
    lexer->mark_end(lexer);
    advance(lexer);
    if (lexer->lookahead == '"') {
      advance(lexer);
      if (lexer->lookahead == '"') return false;
    }
  } else {
    advance(lexer);
  }
  for (;;) {
    if (lexer->lookahead == '"') {
      lexer->mark_end(lexer);
      advance(lexer);
      if (lexer->lookahead == '"') {
        advance(lexer);
        if (lexer->lookahead == '"') return true;
      }
      continue;
    }
    if (lexer->lookahead == 0 || lexer->lookahead == '\\') {
      lexer->mark_end(lexer);
      return true;
    }
    advance(lexer);
  }
}

static bool parse_mlx_string_chars(TSLexer *lexer, int n) {
  lexer->result_symbol = ML_STRING_CHARS + n;
  bool has_content = false;
  for (;;) {
    if (lexer->lookahead == '\\') {
      lexer->mark_end(lexer);
      advance(lexer);
      if (advance_over_pounds(lexer, n)) return has_content;
      has_content = true;
      continue;
    }
    if (lexer->lookahead == '"') {
      lexer->mark_end(lexer);
      int quotes = 0;
      while (lexer->lookahead == '"') {
        advance(lexer);
        quotes++;
      }
      if (quotes >= 3 && advance_over_pounds(lexer, n)) return has_content;
      has_content = true;
      continue;
    }
    if (lexer->lookahead == 0) {
      lexer->mark_end(lexer);
      return has_content;
    }
    advance(lexer);
    has_content = true;
  }
}

static bool parse_symbol_no_preceding_newline_or_semicolon(TSLexer *lexer, bool bracket_valid,
                                                            bool paren_valid, bool minus_valid) {
  if (lexer->eof(lexer)) return false;
  while (lexer->lookahead == '\t' || lexer->lookahead == '\f' || lexer->lookahead == '\r' ||
         lexer->lookahead == ' ') {
    lexer->advance(lexer, true);
  }
  switch (lexer->lookahead) {
    case '(':
      if (!paren_valid) return false;
      advance(lexer);
      lexer->result_symbol = OPEN_ARGUMENT_PAREN;
      return true;
    case '-':
      if (!minus_valid) return false;
      advance(lexer);
      lexer->mark_end(lexer);
      if (lexer->lookahead == '>') return false;
      lexer->result_symbol = BINARY_MINUS;
      return true;
    case '[':
      if (!bracket_valid) return false;
      advance(lexer);
      lexer->result_symbol = OPEN_SUBSCRIPT_BRACKET;
      return true;
    default:
      return false;
  }
}

QUILLMERE_STATELESS_SCANNER(pkl)

// Not referenced by the language record; kept for hosts that look it up.
void tree_sitter_pkl_external_scanner_reset(void *payload) { (void)payload; }

bool tree_sitter_pkl_external_scanner_scan(void *payload, TSLexer *lexer,
                                           const bool *valid_symbols) {
  (void)payload;

  bool all_valid = true;
  for (int i = 0; i < TOKEN_COUNT; i++) all_valid = all_valid && valid_symbols[i];
  if (all_valid) return false;

  if (valid_symbols[SL_STRING_CHARS]) return parse_sl_string_chars(lexer);
  if (valid_symbols[ML_STRING_CHARS]) return parse_ml_string_chars(lexer);
  if (valid_symbols[SL1_STRING_CHARS]) return parse_slx_string_chars(lexer, 1);

  static const int order[] = {
      ML1_STRING_CHARS, SL2_STRING_CHARS, ML2_STRING_CHARS, SL3_STRING_CHARS,
      ML3_STRING_CHARS, SL4_STRING_CHARS, ML4_STRING_CHARS, SL5_STRING_CHARS,
      ML5_STRING_CHARS, SL6_STRING_CHARS, ML6_STRING_CHARS,
  };
  for (unsigned i = 0; i < sizeof(order) / sizeof(order[0]); i++) {
    int token = order[i];
    if (!valid_symbols[token]) continue;
    if (token >= ML_STRING_CHARS) return parse_mlx_string_chars(lexer, token - ML_STRING_CHARS);
    return parse_slx_string_chars(lexer, token - SL_STRING_CHARS);
  }

  if (valid_symbols[OPEN_SUBSCRIPT_BRACKET] || valid_symbols[OPEN_ARGUMENT_PAREN] ||
      valid_symbols[BINARY_MINUS]) {
    return parse_symbol_no_preceding_newline_or_semicolon(
        lexer, valid_symbols[OPEN_SUBSCRIPT_BRACKET], valid_symbols[OPEN_ARGUMENT_PAREN],
        valid_symbols[BINARY_MINUS]);
  }
  return false;
}
