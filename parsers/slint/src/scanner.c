// External scanner of the Slint grammar: block comments, which nest. It
// keeps no state; the nesting depth lives only inside one scan.

#include <stdbool.h>
#include <stdint.h>

#include "tree_sitter/parser.h"

#include "quillmere_stateless_scanner.h"

enum TokenType {
  BLOCK_COMMENT,
};

QUILLMERE_STATELESS_SCANNER(slint)

// Where a closure may follow, the main lexer reads a ")" on over blanks for
// the "=>" that joins it into one arrow token; elsewhere it reads the ")"
// alone. The runtime keeps how far the lexers looked past a token, and a
// reparse that reuses the expression before a ")" lexes the ")" again in the
// state after that expression, where no arrow may follow. So that such a ")"
// still counts as touched by an edit of what a fresh parse read, the scan
// looks as far as the arrow's pattern, blanks, "=" and ">", at every ")".
static bool is_blank(int32_t c) { return c == ' ' || ('\t' <= c && c <= '\r'); }

static void look_past_closing_paren(TSLexer *lexer) {
  while (is_blank(lexer->lookahead)) lexer->advance(lexer, true);
  if (lexer->lookahead != ')') return;
  lexer->advance(lexer, false);
  while (is_blank(lexer->lookahead)) lexer->advance(lexer, false);
  if (lexer->lookahead != '=') return;
  lexer->advance(lexer, false);
  if (lexer->lookahead == '>') lexer->advance(lexer, false);
}

bool tree_sitter_slint_external_scanner_scan(void *payload, TSLexer *lexer,
                                             const bool *valid_symbols) {
  (void)payload;
  if (!valid_symbols[BLOCK_COMMENT]) return false;

  while (lexer->lookahead == '\t' || lexer->lookahead == '\n' || lexer->lookahead == '\r' ||
         lexer->lookahead == ' ') {
    lexer->advance(lexer, true);
  }

  // The main lexer skips a vertical tab or form feed before a ")" as well.
  if (lexer->lookahead == ')' || lexer->lookahead == '\v' || lexer->lookahead == '\f') {
    look_past_closing_paren(lexer);
    return false;
  }
  if (lexer->lookahead != '/') return false;
  lexer->advance(lexer, false);
  if (lexer->lookahead != '*') return false;
  lexer->advance(lexer, false);

  uint32_t depth = 1;
  while (!lexer->eof(lexer)) {
    int32_t current = lexer->lookahead;
    lexer->advance(lexer, false);
    if (current == '*' && lexer->lookahead == '/') {
      lexer->advance(lexer, false);
      if (--depth == 0) {
        lexer->result_symbol = BLOCK_COMMENT;
        lexer->mark_end(lexer);
        return true;
      }
    } else if (current == '/' && lexer->lookahead == '*') {
      lexer->advance(lexer, false);
      depth++;
    }
  }
  return false;
}
