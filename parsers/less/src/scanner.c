// External scanner of the Less grammar: white space is a descendant
// combinator (an empty token after it) when a selector part or a further
// value follows. Stateless.

#include "tree_sitter/parser.h"

#include <stdbool.h>

#include "quillmere_charclass.h"

#include "quillmere_stateless_scanner.h"

enum TokenType {
  DESCENDANT_OPERATOR,
};

QUILLMERE_STATELESS_SCANNER(less)

// Not referred to by the language record; kept for hosts that call it.
void tree_sitter_less_external_scanner_reset(void *payload) { (void)payload; }

bool tree_sitter_less_external_scanner_scan(void *payload, TSLexer *lexer,
                                            const bool *valid_symbols) {
  (void)payload;
  (void)valid_symbols;
  if (!quillmere_iswspace(lexer->lookahead)) return false;

  lexer->advance(lexer, true);
  while (quillmere_iswspace(lexer->lookahead)) lexer->advance(lexer, true);

  int32_t c = lexer->lookahead;
  if (c == '#' || c == '-' || c == '.' || c == ':' || c == '[' || quillmere_iswalnum(c)) {
    lexer->result_symbol = DESCENDANT_OPERATOR;
    return true;
  }
  return false;
}
