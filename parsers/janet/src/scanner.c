// Long strings and long buffers: a run of grave accents, optionally after a
// commercial at, opens a literal that runs, line breaks included and without
// escapes, up to the first run of as many grave accents. The scanner keeps
// no state.

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_charclass.h"

#include "quillmere_stateless_scanner.h"

enum TokenType {
  LONG_STR,
  LONG_BUFFER,
};

static void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

QUILLMERE_STATELESS_SCANNER(janet)

void tree_sitter_janet_external_scanner_reset(void *payload) { (void)payload; }

bool tree_sitter_janet_external_scanner_scan(void *payload, TSLexer *lexer,
                                             const bool *valid_symbols) {
  (void)payload;
  while (quillmere_iswspace(lexer->lookahead)) lexer->advance(lexer, true);

  // Either entry lets the scan go on; the text alone decides which token
  // it produces.
  if (!valid_symbols[LONG_STR] && !valid_symbols[LONG_BUFFER]) return false;

  if (lexer->lookahead == '@') {
    lexer->result_symbol = LONG_BUFFER;
    advance(lexer);
  } else {
    lexer->result_symbol = LONG_STR;
  }
  if (lexer->lookahead != '`') return false;

  uint64_t opening = 0;
  while (lexer->lookahead == '`') {
    opening++;
    advance(lexer);
  }
  if (lexer->lookahead == 0) return false;

  uint64_t run = 0;
  for (;;) {
    advance(lexer);
    if (lexer->lookahead == '`') {
      run++;
      if (run == opening) {
        advance(lexer);
        return true;
      }
    } else {
      run = 0;
      if (lexer->lookahead == 0) return false;
    }
  }
}
