// Triple-quoted strings: three or more double quotes, the rest of the line
// blank, then body lines up to a line that starts with optional blanks and
// at least as many double quotes. With a tilde and an optional sigil letter
// in front they are sigil strings. The scanner keeps no state.

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_stateless_scanner.h"

enum TokenType {
  TQ_STRING,
  TQ_SIGIL_STRING,
  ERROR_SENTINEL,
};

static bool is_blank(int32_t c) { return (c >= 1 && c <= 32) || (c >= 128 && c <= 160); }

static void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

QUILLMERE_STATELESS_SCANNER(erlang)

bool tree_sitter_erlang_external_scanner_scan(void *payload, TSLexer *lexer,
                                              const bool *valid_symbols) {
  (void)payload;
  if (!valid_symbols[TQ_STRING] && !valid_symbols[TQ_SIGIL_STRING]) return false;

  while (is_blank(lexer->lookahead)) lexer->advance(lexer, true);

  enum TokenType result = TQ_STRING;
  if (valid_symbols[TQ_SIGIL_STRING] && lexer->lookahead == '~') {
    advance(lexer);
    result = TQ_SIGIL_STRING;
    switch (lexer->lookahead) {
      case '"':
        break;
      case 'B':
      case 'S':
      case 'b':
      case 's':
        advance(lexer);
        break;
      default:
        return false;
    }
  }

  for (int i = 0; i < 3; i++) {
    if (lexer->lookahead != '"') return false;
    advance(lexer);
  }
  // The count is 16 bits wide: a longer opening run is no string opener,
  // where a wrapped count would close the string at its first line break.
  uint16_t quote_count = 3;
  while (lexer->lookahead == '"') {
    if (quote_count == UINT16_MAX) return false;
    quote_count++;
    advance(lexer);
  }

  // Nothing but blanks may follow the opening quotes on their line.
  while (lexer->lookahead != '\n') {
    if (!is_blank(lexer->lookahead)) return false;
    advance(lexer);
  }
  advance(lexer);

  for (;;) {
    if (lexer->lookahead != '\n') {
      if (lexer->eof(lexer)) return false;
      advance(lexer);
      continue;
    }
    advance(lexer);
    while (lexer->lookahead != '\n' && is_blank(lexer->lookahead)) advance(lexer);
    if (lexer->lookahead != '"') continue;
    uint16_t remaining = quote_count;
    while (remaining > 0 && lexer->lookahead == '"') {
      advance(lexer);
      remaining--;
    }
    if (remaining == 0) {
      lexer->mark_end(lexer);
      lexer->result_symbol = result;
      return true;
    }
  }
}
