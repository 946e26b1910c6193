// External scanner of the Fluent grammar. It keeps no state.
//
// It is asked for where a message, term or attribute value can end. An
// unindented next line, or the end of input, ends the entry with a
// zero-width terminator; an indented line that starts with "." starts an
// attribute (the "." is the token). Any other indented line continues the
// value and is left to the main lexer.

#include "tree_sitter/parser.h"

#include <stdbool.h>

#include "quillmere_stateless_scanner.h"

enum TokenType {
  TERMINATOR,
  ATTRIBUTE_START,
};

static bool is_blank(int32_t c) { return c == ' ' || c == '\t'; }

static void skip_blanks(TSLexer *lexer) {
  while (is_blank(lexer->lookahead)) lexer->advance(lexer, true);
}

bool tree_sitter_fluent_external_scanner_scan(void *payload, TSLexer *lexer,
                                              const bool *valid_symbols) {
  (void)payload;
  skip_blanks(lexer);

  // The end of input (or a NUL character) ends the entry.
  if (lexer->lookahead == 0) {
    lexer->result_symbol = TERMINATOR;
    return true;
  }
  if (lexer->lookahead != '\n') return false;

  lexer->advance(lexer, true);
  if (!is_blank(lexer->lookahead)) {
    lexer->result_symbol = TERMINATOR;
    return true;
  }

  skip_blanks(lexer);
  if (lexer->lookahead == '.' && valid_symbols[ATTRIBUTE_START]) {
    lexer->advance(lexer, false);
    lexer->result_symbol = ATTRIBUTE_START;
    return true;
  }
  return false;
}

QUILLMERE_STATELESS_SCANNER(fluent)

// Exported for hosts that reset a scanner; there is nothing to reset.
void tree_sitter_fluent_external_scanner_reset(void *payload) { (void)payload; }
