#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

// Delimiter lines: a run of at least three "=" (or "-" for the divider), an
// optional suffix and a line end.  The first opening line fixes the suffix;
// every later delimiter line must repeat it.

enum TokenType {
  SEPARATOR,
  CLOSING_SEPARATOR,
  DIVIDER,
};

// A suffix this long or longer does not fit the saved state.
#define MAX_SAVED_SUFFIX 1024

typedef struct {
  uint32_t suffix_length;
  int32_t suffix_char;
  bool suffix_known;
} TestScanner;

void *tree_sitter_test_external_scanner_create(void) {
  return calloc(1, sizeof(TestScanner));
}

void tree_sitter_test_external_scanner_destroy(void *payload) {
  free(payload);
}

// Byte 0 is 1; then the suffix character's low byte, once per suffix
// character.
unsigned tree_sitter_test_external_scanner_serialize(void *payload, char *buffer) {
  TestScanner *scanner = payload;
  if (scanner == NULL || scanner->suffix_length >= MAX_SAVED_SUFFIX) return 0;
  buffer[0] = 1;
  memset(buffer + 1, (int)(scanner->suffix_char & 0xFF), scanner->suffix_length);
  return scanner->suffix_length + 1;
}

void tree_sitter_test_external_scanner_deserialize(void *payload, const char *buffer,
                                                   unsigned length) {
  TestScanner *scanner = payload;
  if (scanner == NULL) return;
  // No saved state means no suffix yet: the start of a parse, or a parser
  // reused for another file, must not see a suffix left by an earlier one.
  scanner->suffix_length = 0;
  scanner->suffix_char = 0;
  scanner->suffix_known = false;
  if (length == 0) return;
  scanner->suffix_length = length - 1;
  scanner->suffix_known = buffer[0] != 0;
  if (length >= 2) scanner->suffix_char = (int8_t)buffer[1];
}

static bool at_line_end(TSLexer *lexer) {
  return lexer->eof(lexer) || lexer->lookahead == '\n' || lexer->lookahead == '\r';
}

static bool scan_delimiter(TestScanner *scanner, TSLexer *lexer, int32_t run_char,
                           bool take_suffix, enum TokenType token) {
  if (lexer->eof(lexer)) return false;

  unsigned run = 0;
  while (!lexer->eof(lexer) && lexer->lookahead == run_char) {
    lexer->advance(lexer, false);
    if (run < 3) run++;
  }
  if (run < 3) return false;

  if (take_suffix) {
    // The first opening line fixes the suffix. Only a suffix the saved
    // state can hold is taken: one repeated ASCII character, shorter than
    // the state's limit. Any other is declined here, rather than accepted
    // and then lost when the state is restored for the following lines.
    uint32_t length = 0;
    int32_t c = 0;
    while (!at_line_end(lexer)) {
      if (length > 0 && lexer->lookahead != c) return false;
      c = lexer->lookahead;
      if (c < 0 || c > 0x7F) return false;
      length++;
      if (length >= MAX_SAVED_SUFFIX) return false;
      lexer->advance(lexer, false);
    }
    scanner->suffix_length = length;
    scanner->suffix_char = c;
  } else {
    uint32_t length = 0;
    while (!at_line_end(lexer)) {
      if (lexer->lookahead != scanner->suffix_char || length >= scanner->suffix_length) {
        return false;
      }
      length++;
      lexer->advance(lexer, false);
    }
    if (length != scanner->suffix_length) return false;
  }

  if (!lexer->eof(lexer) && lexer->lookahead == '\r') lexer->advance(lexer, false);
  if (!lexer->eof(lexer) && lexer->lookahead == '\n') lexer->advance(lexer, false);
  lexer->result_symbol = token;
  return true;
}

bool tree_sitter_test_external_scanner_scan(void *payload, TSLexer *lexer,
                                            const bool *valid_symbols) {
  TestScanner *scanner = payload;
  if (scanner == NULL) return false;
  if (valid_symbols[SEPARATOR]) {
    return scan_delimiter(scanner, lexer, '=', !scanner->suffix_known, SEPARATOR);
  }
  if (valid_symbols[CLOSING_SEPARATOR]) {
    return scan_delimiter(scanner, lexer, '=', false, CLOSING_SEPARATOR);
  }
  if (valid_symbols[DIVIDER]) {
    return scan_delimiter(scanner, lexer, '-', false, DIVIDER);
  }
  return false;
}
