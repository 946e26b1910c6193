#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <string.h>

#include "quillmere_charclass.h"
#include "quillmere_stateless_scanner.h"

enum TokenType {
  IDENTIFIER,
  BOOLEAN,
  END_OF_FILE,
};

QUILLMERE_STATELESS_SCANNER(foam)

// The words read as booleans; any other word is an identifier.
const char *const boolean_values[4] = {"on", "off", "true", "false"};

static bool is_ascii_letter(int32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Characters that end a word outside parentheses.
static bool is_delimiter(int32_t c) {
  switch (c) {
    case 0: case '\t': case '\n': case '\v': case '\f': case '\r': case ' ':
    case '"': case '#': case '$': case '\'': case ';':
    case '[': case ']': case '{': case '}': case ')':
      return true;
    default:
      return false;
  }
}

// The longest boolean text is five characters; a longer word is none.
#define WORD_PREFIX 6

static bool is_boolean(const char *text, size_t length) {
  for (size_t i = 0; i < sizeof boolean_values / sizeof boolean_values[0]; i++) {
    if (strlen(boolean_values[i]) == length && memcmp(boolean_values[i], text, length) == 0) {
      return true;
    }
  }
  return false;
}

// Identifiers run over balanced parentheses and all that they hold, so
// div(phi, U) is one word. Booleans and the end of input are claimed even
// where the parser does not expect them.
bool tree_sitter_foam_external_scanner_scan(void *payload, TSLexer *lexer,
                                            const bool *valid_symbols) {
  (void)payload;
  while (quillmere_iswspace(lexer->lookahead)) lexer->advance(lexer, true);

  int32_t c = lexer->lookahead;
  if (is_ascii_letter(c) || c == '_') {
    char prefix[WORD_PREFIX];
    size_t length = 0;
    prefix[length++] = (char)c;
    lexer->advance(lexer, false);
    lexer->mark_end(lexer);

    uint64_t depth = 0;
    while (!lexer->eof(lexer)) {
      c = lexer->lookahead;
      if (depth == 0 && is_delimiter(c)) break;
      if (c == '(') {
        depth++;
      } else if (c == ')') {
        depth--;
      }
      // Only ASCII can match a boolean text; anything else is kept as a
      // NUL, which matches none.
      if (length < WORD_PREFIX) prefix[length] = (c > 0 && c < 0x80) ? (char)c : '\0';
      length++;
      lexer->advance(lexer, false);
      lexer->mark_end(lexer);
    }

    if (length < WORD_PREFIX && is_boolean(prefix, length)) {
      lexer->result_symbol = BOOLEAN;
      return true;
    }
    if (!valid_symbols[IDENTIFIER]) return false;
    lexer->result_symbol = IDENTIFIER;
    return true;
  }

  if (lexer->eof(lexer)) {
    lexer->mark_end(lexer);
    lexer->result_symbol = END_OF_FILE;
    return true;
  }
  return false;
}
