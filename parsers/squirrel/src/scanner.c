// Verbatim strings: "@" and a double-quoted text in which a doubled double
// quote stands for one quote. The scanner keeps no state.

#include "tree_sitter/parser.h"

#include <stdbool.h>

#include "quillmere_charclass.h"

#include "quillmere_stateless_scanner.h"

enum TokenType {
  VERBATIM_STRING,
};

QUILLMERE_STATELESS_SCANNER(squirrel)

bool tree_sitter_squirrel_external_scanner_scan(void *payload, TSLexer *lexer,
                                                const bool *valid_symbols) {
  (void)payload;
  while (quillmere_iswspace(lexer->lookahead)) lexer->advance(lexer, true);
  if (lexer->lookahead != '@' || !valid_symbols[VERBATIM_STRING]) return false;

  lexer->result_symbol = VERBATIM_STRING;
  lexer->advance(lexer, false);
  if (lexer->lookahead != '"') return false;
  lexer->advance(lexer, false);

  for (;;) {
    if (lexer->lookahead == '"') {
      lexer->advance(lexer, false);
      if (lexer->lookahead != '"') {
        lexer->mark_end(lexer);
        return true;
      }
      lexer->advance(lexer, false);
    } else if (lexer->lookahead == 0) {
      return false;
    } else {
      lexer->advance(lexer, false);
    }
  }
}
