// External scanner of the fish grammar: the zero-width joiners that keep the
// pieces of one word together, the "{" that opens a brace block, and the
// names of variable overrides in front of a command. It keeps no state.

#include "tree_sitter/parser.h"
#include "quillmere_charclass.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_stateless_scanner.h"

enum TokenType {
  CONCAT,
  BRACE_CONCAT,
  CONCAT_LIST,
  BRACE_BLOCK_OPEN,
  OVERRIDE_NAME,
  OVERRIDE_NAME_WITH_EQUALS,
};

static inline bool is_space(int32_t c) { return quillmere_iswspace(c); }

static inline bool is_ascii_alnum(int32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

QUILLMERE_STATELESS_SCANNER(fish)

bool tree_sitter_fish_external_scanner_scan(void *payload, TSLexer *lexer,
                                            const bool *valid_symbols) {
  (void)payload;

  // The joiners stand only where no white space separates two pieces.
  bool skipped_space = false;

  if (valid_symbols[BRACE_BLOCK_OPEN]) {
    while (is_space(lexer->lookahead)) {
      lexer->advance(lexer, true);
      skipped_space = true;
    }
    if (lexer->lookahead == '{') {
      lexer->advance(lexer, false);
      if (lexer->lookahead == ';' || is_space(lexer->lookahead)) {
        lexer->mark_end(lexer);
        lexer->result_symbol = BRACE_BLOCK_OPEN;
        return true;
      }
      // A "{" that opens no block starts a brace expansion, which the main
      // lexer reads; no other token of this scanner can begin with it.
      return false;
    }
  }

  if (valid_symbols[CONCAT_LIST] && !skipped_space && lexer->lookahead == '[') {
    lexer->result_symbol = CONCAT_LIST;
    return true;
  }

  if (valid_symbols[CONCAT] && !skipped_space) {
    int32_t c = lexer->lookahead;
    if (c != 0 && c != '&' && c != ')' && c != ';' && c != '<' && c != '>' && c != '|' &&
        !is_space(c)) {
      lexer->result_symbol = CONCAT;
      return true;
    }
  }

  if (valid_symbols[BRACE_CONCAT] && !skipped_space) {
    int32_t c = lexer->lookahead;
    if (c != 0 && c != '(' && c != ')' && c != ',' && c != '}' && !is_space(c)) {
      lexer->result_symbol = BRACE_CONCAT;
      return true;
    }
  }

  if (!valid_symbols[OVERRIDE_NAME] && !valid_symbols[OVERRIDE_NAME_WITH_EQUALS]) return false;

  while (is_space(lexer->lookahead)) lexer->advance(lexer, true);

  if (!is_ascii_alnum(lexer->lookahead) && lexer->lookahead != '_') return false;
  lexer->advance(lexer, false);
  while (is_ascii_alnum(lexer->lookahead) || lexer->lookahead == '_' ||
         lexer->lookahead == '-') {
    lexer->advance(lexer, false);
  }
  if (lexer->lookahead != '=') return false;

  lexer->mark_end(lexer);
  lexer->advance(lexer, false);

  if (lexer->lookahead == 0 || is_space(lexer->lookahead)) {
    if (!valid_symbols[OVERRIDE_NAME_WITH_EQUALS]) return false;
    lexer->mark_end(lexer);
    lexer->result_symbol = OVERRIDE_NAME_WITH_EQUALS;
    return true;
  }

  if (!valid_symbols[OVERRIDE_NAME]) return false;
  lexer->result_symbol = OVERRIDE_NAME;
  return true;
}
