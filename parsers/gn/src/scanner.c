// Plain text inside a double-quoted GN string. The token stops before the
// closing quote, before "$" that opens an expansion and before the three
// escapes; the main lexer takes those. Stateless.

#include <stdbool.h>
#include <stdint.h>

#include <tree_sitter/parser.h>

#include "quillmere_stateless_scanner.h"

enum TokenType { STRING_CONTENT };

static bool is_letter(int32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The one character after a "$" decides: "${", "$_" and "$a" open an expansion, while in "$5" the
// "$" stays text.
static bool opens_expansion(int32_t c) { return c == '{' || c == '_' || is_letter(c); }

static bool is_escaped(int32_t c) { return c == '"' || c == '$' || c == '\\'; }

QUILLMERE_STATELESS_SCANNER(gn)

bool tree_sitter_gn_external_scanner_scan(void *payload, TSLexer *lexer, const bool *valid_symbols) {
  (void)payload;
  if (!valid_symbols[STRING_CONTENT]) return false;
  if (lexer->eof(lexer)) return false;

  // The first character decides whether there is a token at all. At the closing quote, an escape
  // or an expansion the scan declines, so the token is never empty.
  switch (lexer->lookahead) {
    case 0:
    case '"':
      return false;
    case '$':
      lexer->mark_end(lexer);
      lexer->advance(lexer, false);
      if (opens_expansion(lexer->lookahead)) return false;
      break;
    case '\\':
      lexer->mark_end(lexer);
      lexer->advance(lexer, false);
      if (is_escaped(lexer->lookahead)) return false;
      break;
    default:
      break;
  }

  for (;;) {
    // The current character is text.
    lexer->advance(lexer, false);
    // A string still open at the end of input yields no token, however much text was read.
    if (lexer->eof(lexer)) return false;
    switch (lexer->lookahead) {
      case 0:
        return false;
      case '"':
        lexer->mark_end(lexer);
        lexer->result_symbol = STRING_CONTENT;
        return true;
      case '$':
        // The mark goes before the "$" because the test needs the character after it: "ab${c}"
        // yields "ab". Where no expansion opens, a later mark takes the "$" in, so "a$5" before a
        // closing quote is one token.
        lexer->mark_end(lexer);
        lexer->advance(lexer, false);
        if (opens_expansion(lexer->lookahead)) {
          lexer->result_symbol = STRING_CONTENT;
          return true;
        }
        break;
      case '\\':
        lexer->mark_end(lexer);
        lexer->advance(lexer, false);
        if (is_escaped(lexer->lookahead)) {
          lexer->result_symbol = STRING_CONTENT;
          return true;
        }
        break;
      default:
        break;
    }
  }
}
