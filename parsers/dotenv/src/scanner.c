#include "tree_sitter/parser.h"

#include <stdbool.h>

#include "quillmere_stateless_scanner.h"

enum TokenType {
  END_OF_ASSIGNMENT,
};

QUILLMERE_STATELESS_SCANNER(dotenv)

// The zero-width end of an assignment: after blanks and at most one carriage
// return, at a line feed, a "#" or the end of input. The line feed or "#"
// is left for the next token.
bool tree_sitter_dotenv_external_scanner_scan(void *payload, TSLexer *lexer,
                                              const bool *valid_symbols) {
  (void)payload;
  if (!valid_symbols[END_OF_ASSIGNMENT]) return false;

  while (lexer->lookahead == ' ' || lexer->lookahead == '\t') {
    lexer->advance(lexer, true);
  }
  if (lexer->lookahead == '\r') lexer->advance(lexer, true);

  if (lexer->eof(lexer) || lexer->lookahead == '#' || lexer->lookahead == '\n') {
    lexer->mark_end(lexer);
    lexer->result_symbol = END_OF_ASSIGNMENT;
    return true;
  }
  return false;
}
