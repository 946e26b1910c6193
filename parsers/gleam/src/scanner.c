#include "tree_sitter/parser.h"

#include <stdbool.h>

#include "quillmere_stateless_scanner.h"

enum TokenType {
  QUOTED_CONTENT,
  DOC_COMMENT_CONTENT,
};

QUILLMERE_STATELESS_SCANNER(gleam)

static void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

bool tree_sitter_gleam_external_scanner_scan(void *payload, TSLexer *lexer,
                                             const bool *valid_symbols) {
  (void)payload;
  // Both are valid only in error recovery, where no string is known to be
  // open: taking the text up to the next quote there would swallow code.
  if (valid_symbols[QUOTED_CONTENT] && valid_symbols[DOC_COMMENT_CONTENT]) return false;

  if (valid_symbols[QUOTED_CONTENT]) {
    int32_t c = lexer->lookahead;
    if (c == 0 || c == '"' || c == '\\') return false;
    while (lexer->lookahead != '"' && lexer->lookahead != '\\' && lexer->lookahead != 0) {
      advance(lexer);
    }
    if (lexer->lookahead == 0) return false;
    lexer->result_symbol = QUOTED_CONTENT;
    return true;
  }

  if (valid_symbols[DOC_COMMENT_CONTENT]) {
    lexer->result_symbol = DOC_COMMENT_CONTENT;
    if (lexer->eof(lexer)) return true;
    for (;;) {
      int32_t c = lexer->lookahead;
      advance(lexer);
      if (c == '\n' || lexer->eof(lexer)) return true;
    }
  }

  return false;
}
