// External scanner of the WIT grammar: the body of a block comment (which
// may hold nested block comments), the asterisk that makes a block comment
// a doc comment, and the text of a line doc comment after "///". It keeps
// no state.

#include "tree_sitter/parser.h"
#include "quillmere_stateless_scanner.h"

#include <stdbool.h>
#include <stdint.h>

enum TokenType {
  BLOCK_COMMENT_CONTENT,
  BLOCK_DOC_COMMENT_MARKER,
  ERROR_SENTINEL,
  DOC_COMMENT,
};

// Where the body scan stands relative to a possible "/*" or "*/".
enum BodyState {
  PLAIN,
  AFTER_SLASH,
  AFTER_STAR,
};

QUILLMERE_STATELESS_SCANNER(wit)

static inline void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

// The rest of the line after "///", its line feed included.
static bool scan_doc_comment(TSLexer *lexer) {
  while (!lexer->eof(lexer)) {
    int32_t c = lexer->lookahead;
    advance(lexer);
    if (c == '\n') break;
  }
  lexer->result_symbol = DOC_COMMENT;
  return true;
}

// Everything up to the "*/" that closes the outermost comment; the main
// lexer reads that "*/" itself.
static bool scan_block_comment(TSLexer *lexer, const bool *valid_symbols) {
  int32_t first = lexer->lookahead;
  advance(lexer);

  if (valid_symbols[BLOCK_DOC_COMMENT_MARKER] && first == '*') {
    lexer->mark_end(lexer);
    lexer->result_symbol = BLOCK_DOC_COMMENT_MARKER;
    // "/**/" is an empty comment, not a doc comment.
    return lexer->lookahead != '/';
  }

  if (!valid_symbols[BLOCK_COMMENT_CONTENT]) return false;

  enum BodyState state = PLAIN;
  if (first == '/') {
    state = AFTER_SLASH;
  } else if (first == '*') {
    // A doc marker directly followed by "*/" has no content.
    if (lexer->lookahead == '/') return false;
    state = AFTER_STAR;
  }

  lexer->result_symbol = BLOCK_COMMENT_CONTENT;
  if (lexer->eof(lexer)) return true;

  unsigned depth = 1;
  do {
    int32_t b = lexer->lookahead;
    switch (state) {
      case PLAIN:
        lexer->mark_end(lexer);
        state = b == '/' ? AFTER_SLASH : b == '*' ? AFTER_STAR : PLAIN;
        break;
      case AFTER_SLASH:
        if (b == '*') depth++;
        state = PLAIN;
        break;
      case AFTER_STAR:
        if (b == '/') {
          depth--;
          state = PLAIN;
        } else if (b == '*') {
          lexer->mark_end(lexer);
        } else {
          state = PLAIN;
        }
        break;
    }
    advance(lexer);
    if (b == '/' && depth > 0) lexer->mark_end(lexer);
  } while (!lexer->eof(lexer) && depth > 0);

  return true;
}

bool tree_sitter_wit_external_scanner_scan(void *payload, TSLexer *lexer,
                                           const bool *valid_symbols) {
  (void)payload;
  if (valid_symbols[ERROR_SENTINEL]) return false;

  if (!valid_symbols[BLOCK_COMMENT_CONTENT] && !valid_symbols[BLOCK_DOC_COMMENT_MARKER]) {
    return valid_symbols[DOC_COMMENT] && scan_doc_comment(lexer);
  }
  return scan_block_comment(lexer, valid_symbols);
}
