#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#include "quillmere_charclass.h"
#include "quillmere_stateless_scanner.h"

enum TokenType {
  COMMENT,
};

QUILLMERE_STATELESS_SCANNER(wolfram)

/* Exported beside the five entry points; no record refers to it. */
void tree_sitter_wolfram_external_scanner_reset(void *payload) { (void)payload; }

static inline void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

/* A comment opens with "(*" and closes with "*)"; comments nest. The star of
 * an opening never closes a level: "(*)" opens one and leaves it open. */
bool tree_sitter_wolfram_external_scanner_scan(void *payload, TSLexer *lexer,
                                               const bool *valid_symbols) {
  (void)payload;
  (void)valid_symbols;

  while (quillmere_iswspace(lexer->lookahead)) lexer->advance(lexer, true);

  if (lexer->lookahead != '(') return false;
  advance(lexer);
  if (lexer->lookahead != '*') return false;
  advance(lexer);

  size_t depth = 1;
  bool star = false;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == 0) return false;
    if (c == ')') {
      advance(lexer);
      if (star) {
        star = false;
        if (--depth == 0) {
          lexer->result_symbol = COMMENT;
          return true;
        }
      }
    } else if (c == '(') {
      advance(lexer);
      star = false;
      if (lexer->lookahead == '*') {
        advance(lexer);
        depth++;
      }
    } else if (c == '*') {
      advance(lexer);
      star = true;
    } else {
      advance(lexer);
      star = false;
    }
  }
}
