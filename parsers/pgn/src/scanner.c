// External scanner of the PGN grammar. It keeps no state.
//
// Two tokens depend on where they stand rather than on their characters:
// a zero-width mark in front of a "%" in the first column of a line, which
// opens an escape comment line, and an "N" directly followed by "(", ")" or
// "{", which is the novelty annotation rather than a knight.

#include "tree_sitter/parser.h"
#include "quillmere_charclass.h"

#include <stdbool.h>

#include "quillmere_stateless_scanner.h"

enum TokenType {
  FULL_LINE_COMMENT_DELIMITER_BOL_ASSERTION,
  NOVELTY_GLYPH_BEFORE_PUNCTUATION,
};

bool tree_sitter_pgn_external_scanner_scan(void *payload, TSLexer *lexer,
                                           const bool *valid_symbols) {
  (void)payload;

  if (valid_symbols[FULL_LINE_COMMENT_DELIMITER_BOL_ASSERTION]) {
    while (!lexer->eof(lexer) && quillmere_iswspace(lexer->lookahead)) {
      lexer->advance(lexer, true);
    }
    if (lexer->lookahead == '%' && lexer->get_column(lexer) == 0) {
      lexer->result_symbol = FULL_LINE_COMMENT_DELIMITER_BOL_ASSERTION;
      return true;
    }
  }

  if (valid_symbols[NOVELTY_GLYPH_BEFORE_PUNCTUATION] && lexer->lookahead == 'N') {
    lexer->advance(lexer, false);
    int32_t next = lexer->lookahead;
    if (next == '(' || next == ')' || next == '{') {
      lexer->result_symbol = NOVELTY_GLYPH_BEFORE_PUNCTUATION;
      return true;
    }
  }

  return false;
}

QUILLMERE_STATELESS_SCANNER(pgn)
