// External scanner of the SCSS grammar. Stateless: every decision comes from
// the text ahead.
//
// - `_concat`: an empty token between two pieces of a name that meet without
//   white space (an identifier, a "-" or an interpolation).
// - `_descendant_operator`: an empty token after white space that separates
//   two parts of a selector.
// - the pseudo-class ":", when a "{" follows before any ";" or "}".

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_charclass.h"

#include "quillmere_stateless_scanner.h"

enum TokenType {
  DESCENDANT_OPERATOR,
  PSEUDO_CLASS_SELECTOR_COLON,
  ERROR_RECOVERY,
  CONCAT,
};

static void advance(TSLexer *lexer) { lexer->advance(lexer, false); }
static void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

QUILLMERE_STATELESS_SCANNER(scss)

bool tree_sitter_scss_external_scanner_scan(void *payload, TSLexer *lexer,
                                            const bool *valid_symbols) {
  (void)payload;
  if (valid_symbols[ERROR_RECOVERY]) return false;

  if (valid_symbols[CONCAT]) {
    int32_t c = lexer->lookahead;
    if (quillmere_iswalnum(c) || c == '#' || c == '-') {
      lexer->result_symbol = CONCAT;
      if (c != '#') return true;
      // Only "#{" (an interpolation) joins; the token stays empty.
      lexer->mark_end(lexer);
      advance(lexer);
      return lexer->lookahead == '{';
    }
  }

  if (quillmere_iswspace(lexer->lookahead) && valid_symbols[DESCENDANT_OPERATOR]) {
    lexer->result_symbol = DESCENDANT_OPERATOR;
    skip(lexer);
    while (quillmere_iswspace(lexer->lookahead)) skip(lexer);
    lexer->mark_end(lexer);

    int32_t c = lexer->lookahead;
    if (c == '#' || c == '&' || c == '*' || c == '-' || c == '.' || c == '[' ||
        quillmere_iswalnum(c)) {
      return true;
    }

    if (c == ':') {
      // A pseudo-class or pseudo-element of a nested rule ("a :hover {").
      advance(lexer);
      if (quillmere_iswspace(lexer->lookahead) || lexer->lookahead == ';') return false;
      for (;;) {
        if (lexer->lookahead == '}') return false;
        if (lexer->eof(lexer)) return false;
        if (lexer->lookahead == '{') return true;
        advance(lexer);
        if (lexer->lookahead == ';') return false;
      }
    }
  }

  if (valid_symbols[PSEUDO_CLASS_SELECTOR_COLON]) {
    while (quillmere_iswspace(lexer->lookahead)) skip(lexer);
    if (lexer->lookahead != ':') return false;
    advance(lexer);
    if (lexer->lookahead == ':') return false;
    lexer->mark_end(lexer);

    if (lexer->lookahead == ';') return false;
    for (;;) {
      if (lexer->lookahead == '}') return false;
      if (lexer->eof(lexer)) return false;
      advance(lexer);
      if (lexer->lookahead == '{') {
        lexer->result_symbol = PSEUDO_CLASS_SELECTOR_COLON;
        return true;
      }
      if (lexer->lookahead == ';') return false;
    }
  }

  return false;
}
