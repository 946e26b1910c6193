// White-space skip of the Liquid scanner, shared with other scanners that
// include it as "liquid/src/liquid_whitespace.h".
//
// advance_ws skips every Unicode white-space character at the lookahead
// (the advances have skip set, so the skipped characters are left out of
// the token). Call it only before a token has begun: a skip after consumed
// characters moves the token's start past them.
#ifndef QUILLMERE_LIQUID_WHITESPACE_H_
#define QUILLMERE_LIQUID_WHITESPACE_H_

#include "tree_sitter/parser.h"
#include "quillmere_charclass.h"

static inline void advance_ws(TSLexer *lexer) {
  while (quillmere_iswspace(lexer->lookahead)) lexer->advance(lexer, true);
}

#endif  // QUILLMERE_LIQUID_WHITESPACE_H_
