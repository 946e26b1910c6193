// Nested block comments, "/*" to the "*/" that closes the outermost one, for
// the WGSL grammars. Stateless: every scan starts at depth 0 and nothing is
// saved. A library includes this header and defines its entry points on top
// of wgsl_scan_block_comment; its one external token is the block comment.

#ifndef WGSL_BLOCK_COMMENT_SCANNER_H_
#define WGSL_BLOCK_COMMENT_SCANNER_H_

#include "tree_sitter/parser.h"
#include "quillmere_charclass.h"

#include <stdbool.h>
#include <stdint.h>

static inline void wgsl_advance(TSLexer *lexer) { lexer->advance(lexer, false); }

// White space that the scanner skips but the main lexer does not: no token
// starts there, so error recovery retries the scan after each such
// character. A scan gives up after this many of them, which keeps a long
// run of them linear to parse.
#define WGSL_FOREIGN_SPACE_LIMIT 32

static inline bool wgsl_lexer_skips(int32_t c, bool vertical_tab_and_form_feed) {
  switch (c) {
    case '\t': case '\n': case '\r': case ' ': case 0x00A0:
      return true;
    case '\v': case '\f':
      return vertical_tab_and_form_feed;
    default:
      return false;
  }
}

// Skips leading white space, then takes a whole comment or declines. An
// unterminated comment is declined, so the main lexer reads "/" there.
// vertical_tab_and_form_feed: the grammar's main lexer skips those too.
static inline bool wgsl_scan_block_comment(TSLexer *lexer, bool vertical_tab_and_form_feed) {
  unsigned foreign = 0;
  while (quillmere_iswspace(lexer->lookahead)) {
    if (!wgsl_lexer_skips(lexer->lookahead, vertical_tab_and_form_feed) &&
        ++foreign > WGSL_FOREIGN_SPACE_LIMIT) {
      return false;
    }
    lexer->advance(lexer, true);
  }
  if (lexer->lookahead != '/') return false;
  wgsl_advance(lexer);
  if (lexer->lookahead != '*') return false;
  wgsl_advance(lexer);

  uint64_t depth = 1;
  for (;;) {
    if (lexer->lookahead == '*') {
      wgsl_advance(lexer);
      if (lexer->lookahead == '/') {
        wgsl_advance(lexer);
        if (--depth == 0) {
          lexer->result_symbol = 0;
          return true;
        }
      }
    } else if (lexer->lookahead == '/') {
      wgsl_advance(lexer);
      if (lexer->lookahead == '*') {
        wgsl_advance(lexer);
        depth++;
      }
    } else if (lexer->eof(lexer)) {
      return false;
    } else {
      wgsl_advance(lexer);
    }
  }
}

#endif  // WGSL_BLOCK_COMMENT_SCANNER_H_
