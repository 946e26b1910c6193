// Dollar-quoted string constants: "$" tag "$", any text, and the same
// delimiter again. The scanner keeps no state between tokens.

#include <stdbool.h>
#include <stdint.h>

#include "tree_sitter/parser.h"

// Recognises a whole dollar-quoted string as one token, both delimiters included. The scan
// function stores the opening tag in a local array, then compares it after each "$" in the text
// until the delimiter recurs. Nothing outlives a call, so the payload is NULL and the other entry
// points do nothing.
enum TokenType { DOLLAR_QUOTED_STRING };

// Longest tag the scanner stores; a longer one makes it decline.
#define MAX_TAG 63

static bool is_tag_start(int32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c > 0x7f;
}

// Digits are allowed only after the first character, so "$1" never opens a string.
static bool is_tag_char(int32_t c) { return is_tag_start(c) || (c >= '0' && c <= '9'); }

void *tree_sitter_postgres_external_scanner_create(void) { return NULL; }

void tree_sitter_postgres_external_scanner_destroy(void *payload) { (void)payload; }

unsigned tree_sitter_postgres_external_scanner_serialize(void *payload, char *buffer) {
  (void)payload;
  (void)buffer;
  return 0;
}

void tree_sitter_postgres_external_scanner_deserialize(void *payload, const char *buffer,
                                                       unsigned length) {
  (void)payload;
  (void)buffer;
  (void)length;
}

bool tree_sitter_postgres_external_scanner_scan(void *payload, TSLexer *lexer,
                                                const bool *valid_symbols) {
  (void)payload;
  if (!valid_symbols[DOLLAR_QUOTED_STRING]) return false;

  while (lexer->lookahead == '\t' || lexer->lookahead == '\n' || lexer->lookahead == '\r' ||
         lexer->lookahead == ' ') {
    lexer->advance(lexer, true);
  }
  if (lexer->lookahead != '$') return false;
  lexer->advance(lexer, false);

  int32_t tag[MAX_TAG + 1];
  unsigned length = 0;
  if (lexer->lookahead != '$') {
    if (!is_tag_start(lexer->lookahead)) return false;
    do {
      // Checked before the store, so a 63-character tag passes and a 64th character declines.
      if (length == MAX_TAG) return false;
      tag[length++] = lexer->lookahead;
      lexer->advance(lexer, false);
    } while (is_tag_char(lexer->lookahead));
    if (lexer->lookahead != '$') return false;
  }
  lexer->advance(lexer, false);

  for (;;) {
    // The lookahead is 0 at the end of the input, so an unclosed string gives no token.
    if (lexer->lookahead == 0) return false;
    if (lexer->lookahead != '$') {
      lexer->advance(lexer, false);
      continue;
    }
    lexer->advance(lexer, false);
    unsigned matched = 0;
    // With an empty tag this loop does not run, and "$$" closes at once.
    while (matched < length && lexer->lookahead == tag[matched]) {
      lexer->advance(lexer, false);
      matched++;
    }
    // On a mismatch the current character stays unread. With tag "a", the text "$$a$" fails at the
    // second "$", which the next round then tries as the start of the delimiter.
    if (matched == length && lexer->lookahead == '$') {
      lexer->advance(lexer, false);
      lexer->result_symbol = DOLLAR_QUOTED_STRING;
      return true;
    }
  }
}
