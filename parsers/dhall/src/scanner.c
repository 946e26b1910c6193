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

// Reads comment text at the given depth of nesting until that depth closes
// (before the final "-}", which is left to the main lexer) or the input
// ends. Returns whether it closed.
static bool scan_comment_body(TSLexer *lexer, int32_t depth) {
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
  return true;
}

bool tree_sitter_dhall_external_scanner_scan(void *payload, TSLexer *lexer,
                                             const bool *valid_symbols) {
  (void)payload;
  if (!valid_symbols[BLOCK_COMMENT_CONTENT]) return false;

  // The end token is valid only while the parser recovers from an error: no
  // comment need be open there, so no text is taken as comment content,
  // except a comment opened here that the input ends in. That one is taken
  // to the end of the input: the parser, once recovered, would otherwise
  // read it to the end again after this opener and after every one nested
  // in it.
  if (valid_symbols[BLOCK_COMMENT_END]) {
    if (lexer->lookahead != '{') return false;
    advance(lexer);
    if (lexer->lookahead != '-') return false;
    advance(lexer);
    if (scan_comment_body(lexer, 1) || !lexer->eof(lexer)) return false;
    lexer->mark_end(lexer);
    lexer->result_symbol = BLOCK_COMMENT_CONTENT;
    return true;
  }

  // A comment that the input ends in is taken to the end of the input as
  // well: every "{-" nested in it would be an opener of its own otherwise,
  // and each would read to the end again.
  if (!scan_comment_body(lexer, 1)) {
    if (!lexer->eof(lexer)) return false;
    lexer->mark_end(lexer);
  }
  lexer->result_symbol = BLOCK_COMMENT_CONTENT;
  return true;
}
