#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_stateless_scanner.h"

// The free text of an inline tag: everything from the end of the previous
// token up to the brace that closes the tag, nested pairs of braces
// included. Nothing is skipped, so leading blanks, line breaks and the star
// decoration of continuation lines belong to the text. The scanner keeps no
// state.

enum TokenType {
  INLINE_TEXT,
};

QUILLMERE_STATELESS_SCANNER(javadoc)

bool tree_sitter_javadoc_external_scanner_scan(void *payload, TSLexer *lexer,
                                               const bool *valid_symbols) {
  (void)payload;
  if (!valid_symbols[INLINE_TEXT]) return false;
  if (lexer->eof(lexer)) return false;

  uint32_t depth = 0;
  bool has_text = false;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '}') {
      if (depth == 0) break;
      depth--;
    } else if (c == '{') {
      depth++;
      has_text = true;
    } else if (c == 0 && !lexer->eof(lexer)) {
      // A NUL character belongs to no token.
      break;
    } else {
      has_text = true;
    }
    lexer->advance(lexer, false);
    // A tag that is not closed before the end of the input takes the rest
    // of it: declining here would make every later position read to the end
    // again.
    if (lexer->eof(lexer)) break;
  }
  if (!has_text) return false;
  lexer->mark_end(lexer);
  lexer->result_symbol = INLINE_TEXT;
  return true;
}
