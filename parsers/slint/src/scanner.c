// External scanner of the Slint grammar: block comments, which nest. It
// keeps no state; the nesting depth lives only inside one scan.

#include <stdbool.h>
#include <stdint.h>

#include "tree_sitter/parser.h"

#include "quillmere_stateless_scanner.h"

enum TokenType {
  BLOCK_COMMENT,
};

QUILLMERE_STATELESS_SCANNER(slint)

bool tree_sitter_slint_external_scanner_scan(void *payload, TSLexer *lexer,
                                             const bool *valid_symbols) {
  (void)payload;
  if (!valid_symbols[BLOCK_COMMENT]) return false;

  while (lexer->lookahead == '\t' || lexer->lookahead == '\n' || lexer->lookahead == '\r' ||
         lexer->lookahead == ' ') {
    lexer->advance(lexer, true);
  }

  if (lexer->lookahead != '/') return false;
  lexer->advance(lexer, false);
  if (lexer->lookahead != '*') return false;
  lexer->advance(lexer, false);

  uint32_t depth = 1;
  while (!lexer->eof(lexer)) {
    int32_t current = lexer->lookahead;
    lexer->advance(lexer, false);
    if (current == '*' && lexer->lookahead == '/') {
      lexer->advance(lexer, false);
      if (--depth == 0) {
        lexer->result_symbol = BLOCK_COMMENT;
        lexer->mark_end(lexer);
        return true;
      }
    } else if (current == '/' && lexer->lookahead == '*') {
      lexer->advance(lexer, false);
      depth++;
    }
  }
  return false;
}
