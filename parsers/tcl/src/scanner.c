// External scanner of the Tcl grammar: two zero-width markers decided from
// the next character alone. `_concat` joins word parts that touch;
// `_immediate` marks that the word expanded by "{*}" follows it directly.
// The scanner keeps no state.

#include "tree_sitter/parser.h"
#include "quillmere_charclass.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_stateless_scanner.h"

enum TokenType {
  CONCAT,
  IMMEDIATE,
};

QUILLMERE_STATELESS_SCANNER(tcl)

// Looks past the backslash at the lookahead: whether it starts an escape.
// A line continuation separates words like white space does, and a
// backslash at the end of the input escapes nothing; the lexer skips both,
// so no word part follows the marker there.
static bool backslash_starts_word_part(TSLexer *lexer) {
  lexer->advance(lexer, false);
  if (lexer->eof(lexer)) return false;
  if (lexer->lookahead == '\r') {
    lexer->advance(lexer, false);
    return lexer->lookahead != '\n';
  }
  return lexer->lookahead != '\n';
}

bool tree_sitter_tcl_external_scanner_scan(void *payload, TSLexer *lexer,
                                           const bool *valid_symbols) {
  (void)payload;
  int32_t c = lexer->lookahead;

  if (valid_symbols[IMMEDIATE] && !lexer->eof(lexer) && !quillmere_iswspace(c)) {
    lexer->mark_end(lexer);
    if (c == '\\' && !backslash_starts_word_part(lexer)) return false;
    lexer->result_symbol = IMMEDIATE;
    return true;
  }

  if (valid_symbols[CONCAT]) {
    if (lexer->eof(lexer)) return false;
    if (quillmere_iswspace(c)) return false;
    switch (c) {
      case '(':
      case ')':
      case ':':
      case ';':
      case ']':
      case '}':
        return false;
      case '\\':
        lexer->mark_end(lexer);
        if (!backslash_starts_word_part(lexer)) return false;
        lexer->result_symbol = CONCAT;
        return true;
      default:
        lexer->result_symbol = CONCAT;
        return true;
    }
  }

  return false;
}
