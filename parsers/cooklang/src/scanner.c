// External scanner of the Cooklang grammar. It keeps no state.
//
// Its one token ends a recipe line: a zero-width token just before the line
// feed, which the main lexer then skips as white space. It is asked for only
// where a line can end, so leading blank lines never reach it.

#include "tree_sitter/parser.h"

#include <stdbool.h>

#include "quillmere_stateless_scanner.h"

enum TokenType {
  NEWLINE,
};

bool tree_sitter_cooklang_external_scanner_scan(void *payload, TSLexer *lexer,
                                                const bool *valid_symbols) {
  (void)payload;
  if (!valid_symbols[NEWLINE] || lexer->lookahead != '\n') return false;
  lexer->result_symbol = NEWLINE;
  return true;
}

QUILLMERE_STATELESS_SCANNER(cooklang)
