#include "tree_sitter/parser.h"

#include <stdbool.h>

#include "quillmere_stateless_scanner.h"

enum TokenType {
  INTEGER,
};

QUILLMERE_STATELESS_SCANNER(editorconfig)

static bool is_digit(int32_t c) { return c >= '0' && c <= '9'; }

// The first bound of a numeric range, directly after "{": an optional minus
// and ASCII digits, claimed only when ".." follows. The dots stay outside
// the token. Blanks are never skipped, so "{ 1..2}" is a brace expansion.
bool tree_sitter_editorconfig_external_scanner_scan(void *payload, TSLexer *lexer,
                                                    const bool *valid_symbols) {
  (void)payload;
  if (!valid_symbols[INTEGER]) return false;

  int32_t first = lexer->lookahead;
  if (lexer->eof(lexer)) return false;
  lexer->advance(lexer, false);
  if (first == '-') {
    if (!is_digit(lexer->lookahead)) return false;
    lexer->advance(lexer, false);
  } else if (!is_digit(first)) {
    return false;
  }

  while (is_digit(lexer->lookahead)) lexer->advance(lexer, false);
  lexer->mark_end(lexer);

  if (lexer->lookahead != '.') return false;
  lexer->advance(lexer, false);
  if (lexer->lookahead != '.') return false;

  lexer->result_symbol = INTEGER;
  return true;
}
