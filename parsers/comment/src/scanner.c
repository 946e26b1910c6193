#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_stateless_scanner.h"

// Recognises the name of a tag: an upper-case word such as TODO or FIXME,
// claimed only when the rest of a tag follows on the same line (an optional
// parenthesised user, a colon, then white space or the end of input). In
// every other case the scanner declines and the main lexer takes the text as
// ordinary words. The scanner keeps no state.

enum TokenType {
  NAME,
  INVALID_TOKEN,
};

static bool is_upper(int32_t c) { return c >= 'A' && c <= 'Z'; }

static bool is_name_char(int32_t c) {
  return is_upper(c) || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

static bool is_blank(int32_t c) { return c == '\t' || c == '\v' || c == '\f' || c == ' '; }

static void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

QUILLMERE_STATELESS_SCANNER(comment)

// Reads "(user)" after optional blanks. The user must not be empty, must stay
// on the line and must not hold a parenthesis of its own: the main lexer's
// user token cannot take one, so such a tag could not be completed.
static bool scan_user(TSLexer *lexer) {
  while (is_blank(lexer->lookahead)) advance(lexer);
  if (lexer->lookahead != '(') return false;
  advance(lexer);
  if (lexer->lookahead == ')') return false;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == ')') break;
    if (c == 0 || c == '\n' || c == '\r' || c == '(') return false;
    advance(lexer);
  }
  advance(lexer);
  return true;
}

bool tree_sitter_comment_external_scanner_scan(void *payload, TSLexer *lexer,
                                               const bool *valid_symbols) {
  (void)payload;
  if (valid_symbols[INVALID_TOKEN]) return false;
  if (!is_upper(lexer->lookahead) || !valid_symbols[NAME]) return false;

  int32_t last = lexer->lookahead;
  advance(lexer);
  while (is_name_char(lexer->lookahead)) {
    last = lexer->lookahead;
    advance(lexer);
  }
  lexer->mark_end(lexer);
  if (last == '-' || last == '_') return false;

  if (is_blank(lexer->lookahead) || lexer->lookahead == '(') {
    if (!scan_user(lexer)) return false;
  }

  if (lexer->lookahead != ':') return false;
  advance(lexer);

  int32_t c = lexer->lookahead;
  if (c != 0 && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r' && c != ' ') {
    return false;
  }
  lexer->result_symbol = NAME;
  return true;
}
