// External scanner of the Git commit message grammar. It keeps no state.
//
// Its one token is the type word of a conventional-commit prefix at the
// start of a subject line ("feat" in "feat(parser)!: x"). The word is
// claimed only when an optional non-empty scope in parentheses, an optional
// "!" and a colon (":" or U+FF1A) follow it directly; the token ends after
// the word and the rest is left to the main lexer.

#include "tree_sitter/parser.h"
#include "quillmere_charclass.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_stateless_scanner.h"

enum TokenType {
  TYPE,
  TRAILER_VALUE,
};

#define FULLWIDTH_COLON 0xFF1A

static bool is_colon(int32_t c) { return c == ':' || c == FULLWIDTH_COLON; }

// Control characters (the end of input among them) and white space end a
// type word anywhere; "!" and the colons can never be part of it.
static bool can_start_type(int32_t c) {
  return !quillmere_iswcntrl(c) && !quillmere_iswspace(c) && c != '!' && !is_colon(c);
}

static bool can_continue_type(int32_t c) {
  return can_start_type(c) && c != '(' && c != ')';
}

static bool is_scope_char(int32_t c) {
  return !quillmere_iswcntrl(c) && c != '(' && c != ')';
}

bool tree_sitter_gitcommit_external_scanner_scan(void *payload, TSLexer *lexer,
                                                 const bool *valid_symbols) {
  (void)payload;
  if (!valid_symbols[TYPE]) return false;
  lexer->result_symbol = TYPE;

  if (!can_start_type(lexer->lookahead)) return false;
  do {
    lexer->advance(lexer, false);
  } while (can_continue_type(lexer->lookahead));
  lexer->mark_end(lexer);

  if (lexer->lookahead == '(') {
    lexer->advance(lexer, false);
    if (lexer->lookahead == ')') return false;
    while (is_scope_char(lexer->lookahead)) lexer->advance(lexer, false);
    if (lexer->lookahead != ')') return false;
    lexer->advance(lexer, false);
  }

  if (lexer->lookahead == '!') lexer->advance(lexer, false);

  return is_colon(lexer->lookahead);
}

QUILLMERE_STATELESS_SCANNER(gitcommit)

// Exported for hosts that reset a scanner; there is nothing to reset.
void tree_sitter_gitcommit_external_scanner_reset(void *payload) { (void)payload; }
