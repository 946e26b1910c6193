// External scanner of the CSS grammar: two decisions taken by looking ahead,
// never from saved state.
//
// - White space between two parts of a selector is a descendant combinator
//   (an empty token after the white space) when a selector part follows.
// - A colon opens a pseudo-class when a "{" comes before any ";" or "}";
//   otherwise it is the colon of a declaration, which the generated lexer
//   reads.

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_charclass.h"

#include "quillmere_stateless_scanner.h"

enum TokenType {
  DESCENDANT_OPERATOR,
  PSEUDO_CLASS_SELECTOR_COLON,
  ERROR_RECOVERY,
};

static void advance(TSLexer *lexer) { lexer->advance(lexer, false); }
static void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

QUILLMERE_STATELESS_SCANNER(css_brevel)

// After white space: claims the empty descendant combinator when the next
// character begins a selector part.
static bool scan_descendant_operator(TSLexer *lexer) {
  lexer->result_symbol = DESCENDANT_OPERATOR;
  while (quillmere_iswspace(lexer->lookahead)) skip(lexer);
  lexer->mark_end(lexer);

  int32_t c = lexer->lookahead;
  if (c == '#' || c == '*' || c == '-' || c == '.' || c == '[' || quillmere_iswalnum(c)) {
    return true;
  }

  if (c == ':') {
    // A pseudo-class of a nested rule ("a :hover {"): the colon is not part
    // of the token, and a "{" must come before any ";" or "}".
    advance(lexer);
    if (quillmere_iswspace(lexer->lookahead)) return false;
    for (;;) {
      if (lexer->lookahead == ';' || lexer->lookahead == '}') return false;
      if (lexer->eof(lexer)) return false;
      if (lexer->lookahead == '{') return true;
      advance(lexer);
    }
  }

  return false;
}

// A colon that a "{" follows before any ";" or "}" (or that the end of the
// input follows). Block comments in the lookahead hide the "{" they hold.
static bool scan_pseudo_class_colon(TSLexer *lexer) {
  while (quillmere_iswspace(lexer->lookahead)) skip(lexer);
  if (lexer->lookahead != ':') return false;
  advance(lexer);
  if (lexer->lookahead == ':') return false;

  lexer->mark_end(lexer);
  lexer->result_symbol = PSEUDO_CLASS_SELECTOR_COLON;

  bool in_comment = false;
  for (;;) {
    if (lexer->lookahead == ';' || lexer->lookahead == '}') return false;
    if (lexer->eof(lexer)) return true;
    advance(lexer);
    int32_t c = lexer->lookahead;
    if (c == '{' && !in_comment) return true;
    if (c == '/' && !in_comment) {
      advance(lexer);
      if (lexer->lookahead == '*') in_comment = true;
    } else if (c == '*' && in_comment) {
      while (lexer->lookahead == '*') advance(lexer);
      if (lexer->lookahead == '/') in_comment = false;
    }
  }
}

bool tree_sitter_css_brevel_external_scanner_scan(void *payload, TSLexer *lexer,
                                                  const bool *valid_symbols) {
  (void)payload;
  if (valid_symbols[ERROR_RECOVERY]) return false;

  if (quillmere_iswspace(lexer->lookahead) && valid_symbols[DESCENDANT_OPERATOR]) {
    return scan_descendant_operator(lexer);
  }

  if (!valid_symbols[PSEUDO_CLASS_SELECTOR_COLON]) return false;
  return scan_pseudo_class_colon(lexer);
}
