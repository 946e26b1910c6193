// External scanner of the PowerShell grammar: the zero-width statement
// terminator and bare dash arguments. It keeps no state.

#include "tree_sitter/parser.h"
#include "quillmere_charclass.h"

#include <stdbool.h>

#include "quillmere_stateless_scanner.h"

// Tries first for an argument of one or two dashes, then for an empty token that ends a statement
// before a line feed, closing bracket, semicolon or the end of input. The enumerators index
// valid_symbols, so their order must match the grammar's externals.
enum TokenType {
  STATEMENT_TERMINATOR,
  BARE_DASHES,
};

QUILLMERE_STATELESS_SCANNER(powershell)

static bool ends_bare_dashes(int32_t c) {
  switch (c) {
    case 0: case '\t': case '\n': case '\r': case ' ':
    case '&': case ')': case ';': case '|': case '}':
      return true;
    default:
      return false;
  }
}

bool tree_sitter_powershell_external_scanner_scan(void *payload, TSLexer *lexer,
                                                  const bool *valid_symbols) {
  (void)payload;

  if (valid_symbols[BARE_DASHES]) {
    while (lexer->lookahead == ' ' || lexer->lookahead == '\t') lexer->advance(lexer, true);
    if (lexer->lookahead == '-') {
      lexer->advance(lexer, false);
      if (lexer->lookahead == '-') lexer->advance(lexer, false);
      lexer->mark_end(lexer);
      // With "-- |" the token is "--"; in "---" or "-a" the next character is no delimiter, so
      // none is given.
      if (ends_bare_dashes(lexer->lookahead)) {
        lexer->result_symbol = BARE_DASHES;
        return true;
      }
    }
  }

  if (!valid_symbols[STATEMENT_TERMINATOR]) return false;

  lexer->result_symbol = STATEMENT_TERMINATOR;
  // Marked before the loop, so the white space it passes stays outside the token.
  lexer->mark_end(lexer);
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == 0 || c == '}' || c == ';' || c == ')' || c == '\n') return true;
    if (!quillmere_iswspace(c)) return false;
    lexer->advance(lexer, true);
  }
}
