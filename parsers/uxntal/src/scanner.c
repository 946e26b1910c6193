// External scanner of the Uxntal grammar: parenthesised comments, in which
// parentheses nest. It keeps no state; the nesting depth lives within one
// call of scan.

#include "tree_sitter/parser.h"
#include "quillmere_charclass.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_stateless_scanner.h"

enum TokenType {
  COMMENT,
};

QUILLMERE_STATELESS_SCANNER(uxntal)

bool tree_sitter_uxntal_external_scanner_scan(void *payload, TSLexer *lexer,
                                              const bool *valid_symbols) {
  (void)payload;
  (void)valid_symbols;

  // The blanks before the comment become part of it: they are advanced over
  // without skipping.
  while (quillmere_iswspace(lexer->lookahead)) lexer->advance(lexer, false);
  if (lexer->lookahead != '(') return false;
  lexer->advance(lexer, false);

  uint32_t depth = 1;
  for (;;) {
    int32_t c = lexer->lookahead;
    // The end of input and a NUL character both leave the comment unclosed.
    if (c == 0) return false;
    lexer->advance(lexer, false);
    if (c == ')') {
      if (--depth == 0) {
        lexer->result_symbol = COMMENT;
        return true;
      }
    } else if (c == '(') {
      depth++;
    }
  }
}
