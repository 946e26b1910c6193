// Dhall scanner: the body of a block comment, in which "{-" and "-}" pairs
// nest to any depth. The main lexer reads the opening "{-" before it and the
// closing "-}" after it. It keeps no state.

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_stateless_scanner.h"

enum TokenType {
  BLOCK_COMMENT_CONTENT,
  BLOCK_COMMENT_END,
};

static inline void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

QUILLMERE_STATELESS_SCANNER(dhall)

bool tree_sitter_dhall_external_scanner_scan(void *payload, TSLexer *lexer,
                                             const bool *valid_symbols) {
  (void)payload;
  if (!valid_symbols[BLOCK_COMMENT_CONTENT]) return false;
  // The end token is valid only while the parser recovers from an error: no
  // comment need be open there, so no text is taken as comment content.
  if (valid_symbols[BLOCK_COMMENT_END]) return false;

  int32_t depth = 1;
  while (depth > 0) {
    switch (lexer->lookahead) {
      case '-':
        lexer->mark_end(lexer);
        advance(lexer);
        if (lexer->lookahead == '}') depth--;
        break;
      case '{':
        advance(lexer);
        if (lexer->lookahead == '-') {
          advance(lexer);
          depth++;
        }
        break;
      case 0:
        return false;
      default:
        advance(lexer);
        break;
    }
  }
  lexer->result_symbol = BLOCK_COMMENT_CONTENT;
  return true;
}
