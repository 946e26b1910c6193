// External scanner of the Fusion grammar: HTML comments "<!-- ... -->"
// inside embedded markup. It keeps no state and skips no white space: in
// markup, white space before a comment belongs to the text.

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stddef.h>

#include "quillmere_stateless_scanner.h"

enum TokenType {
  AFX_COMMENT,
};

static void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

QUILLMERE_STATELESS_SCANNER(fusion)

void tree_sitter_fusion_external_scanner_reset(void *payload) { (void)payload; }

bool tree_sitter_fusion_external_scanner_scan(void *payload, TSLexer *lexer,
                                              const bool *valid_symbols) {
  (void)payload;
  if (!valid_symbols[AFX_COMMENT] || lexer->lookahead != '<') return false;
  advance(lexer);
  for (const char *p = "!--"; *p != '\0'; p++) {
    if (lexer->lookahead != (unsigned char)*p) return false;
    advance(lexer);
  }
  // Hyphens in a row; the opener's two do not count.
  unsigned hyphens = 0;
  for (;;) {
    // A comment that the input ends in is taken to the end of the input.
    // Where a comment is valid the markup cannot go on after an unclosed
    // "<!--", so the parse is in error either way; declining it would let
    // every later "<!--" read to the end of the input again.
    if (lexer->eof(lexer)) {
      lexer->mark_end(lexer);
      lexer->result_symbol = AFX_COMMENT;
      return true;
    }
    int32_t c = lexer->lookahead;
    advance(lexer);
    if (c == '-') {
      hyphens++;
    } else if (c == '>' && hyphens >= 2) {
      lexer->mark_end(lexer);
      lexer->result_symbol = AFX_COMMENT;
      return true;
    } else {
      hyphens = 0;
    }
  }
}
