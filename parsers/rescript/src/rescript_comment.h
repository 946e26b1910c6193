// Nested "/* ... */" block comments, shared by the ReScript scanner and the
// Reason scanner.
#ifndef QUILLMERE_RESCRIPT_COMMENT_H_
#define QUILLMERE_RESCRIPT_COMMENT_H_

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

static inline bool rescript_is_line_break(int32_t c) {
  return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029;
}

// A nested comment whose "/" is passed and whose "*" is the lookahead; one
// left open runs to the end of input. Notes a line break inside it in
// *newline_seen unless newline_seen is NULL.
static void rescript_scan_block_comment_after_slash(TSLexer *lexer, uint8_t *newline_seen) {
  if (lexer->lookahead != '*') return;
  lexer->advance(lexer, false);
  int32_t depth = 1;
  while (depth > 0) {
    if (lexer->eof(lexer)) return;
    int32_t c = lexer->lookahead;
    if (c == '*') {
      lexer->advance(lexer, false);
      if (lexer->lookahead == '/') {
        depth--;
        lexer->advance(lexer, false);
      }
    } else if (c == '/') {
      lexer->advance(lexer, false);
      if (lexer->lookahead == '*') {
        depth++;
        lexer->advance(lexer, false);
      }
    } else {
      if (rescript_is_line_break(c) && newline_seen != NULL) *newline_seen = 1;
      lexer->advance(lexer, false);
    }
  }
}

#endif  // QUILLMERE_RESCRIPT_COMMENT_H_
