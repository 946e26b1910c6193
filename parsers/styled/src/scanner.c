// External scanner of the styled-components grammar: whether white space
// between selectors is a descendant combinator, and whether a colon opens a
// pseudo-class. Both are decided by looking ahead for the "{" that opens a
// rule's block before a ";" or "}" ends a declaration. No state is kept.

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_charclass.h"
#include "tree_sitter/parser.h"

#include "quillmere_stateless_scanner.h"

enum TokenType {
  DESCENDANT_OPERATOR,
  PSEUDO_CLASS_COLON,
  ERROR_RECOVERY,
};

QUILLMERE_STATELESS_SCANNER(styled)

void tree_sitter_styled_external_scanner_reset(void *payload) { (void)payload; }

static void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

// The empty token in front of the selector that follows white space.
static bool scan_descendant_operator(TSLexer *lexer) {
  lexer->result_symbol = DESCENDANT_OPERATOR;
  while (quillmere_iswspace(lexer->lookahead)) skip(lexer);
  lexer->mark_end(lexer);

  int32_t c = lexer->lookahead;
  if (c == '#' || c == '*' || c == '-' || c == '.' || c == '[') return true;
  if (quillmere_iswalnum(c)) return true;
  if (c != ':') return false;

  // A pseudo-class starts the next selector only when a "{" comes before the
  // end of a declaration.
  advance(lexer);
  if (quillmere_iswspace(lexer->lookahead)) return false;
  for (;;) {
    if (lexer->lookahead == ';' || lexer->lookahead == '}') return false;
    if (lexer->eof(lexer)) return false;
    if (lexer->lookahead == '{') return true;
    advance(lexer);
  }
}

// The colon of a pseudo-class, one character long.
static bool scan_pseudo_class_colon(TSLexer *lexer) {
  while (quillmere_iswspace(lexer->lookahead)) skip(lexer);
  if (lexer->lookahead != ':') return false;
  advance(lexer);
  if (lexer->lookahead == ':') return false;  // "::" is the generated lexer's
  lexer->mark_end(lexer);

  // The character right after the colon is never taken as the opening brace.
  for (;;) {
    if (lexer->lookahead == '$' || lexer->lookahead == ';' || lexer->lookahead == '}') {
      return false;
    }
    if (lexer->eof(lexer)) return false;
    advance(lexer);
    if (lexer->lookahead == '{') {
      lexer->result_symbol = PSEUDO_CLASS_COLON;
      return true;
    }
  }
}

bool tree_sitter_styled_external_scanner_scan(void *payload, TSLexer *lexer,
                                              const bool *valid_symbols) {
  (void)payload;

  if (valid_symbols[ERROR_RECOVERY]) return false;

  if (quillmere_iswspace(lexer->lookahead) && valid_symbols[DESCENDANT_OPERATOR]) {
    return scan_descendant_operator(lexer);
  }

  if (!valid_symbols[PSEUDO_CLASS_COLON]) return false;
  return scan_pseudo_class_colon(lexer);
}
