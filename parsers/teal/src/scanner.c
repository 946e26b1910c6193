// Comments and strings of Teal. Strings come out one plain character at a
// time; the main lexer reads the escapes and format specifiers between
// them. Between tokens the payload remembers the open string: its quote
// for a short string, the level of its opening bracket for a long one.

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

enum TokenType {
  COMMENT,
  LONG_STRING_START,
  LONG_STRING_CHAR,
  LONG_STRING_END,
  SHORT_STRING_START,
  SHORT_STRING_CHAR,
  SHORT_STRING_END,
};

// All zero while no string is open.
typedef struct {
  int32_t level;
  uint8_t in_string;
  int8_t quote;
} Scanner;

#define SERIALIZED_SIZE 8

void *tree_sitter_teal_external_scanner_create(void) { return calloc(1, sizeof(Scanner)); }

void tree_sitter_teal_external_scanner_destroy(void *payload) { free(payload); }

// Bytes 0-3 `level` (little-endian), 4 `in_string`, 5 `quote`, 6-7 zero.
unsigned tree_sitter_teal_external_scanner_serialize(void *payload, char *buffer) {
  Scanner *scanner = payload;
  uint32_t level = (uint32_t)scanner->level;
  buffer[0] = (char)(level & 0xFF);
  buffer[1] = (char)((level >> 8) & 0xFF);
  buffer[2] = (char)((level >> 16) & 0xFF);
  buffer[3] = (char)((level >> 24) & 0xFF);
  buffer[4] = (char)scanner->in_string;
  buffer[5] = (char)scanner->quote;
  buffer[6] = 0;
  buffer[7] = 0;
  return SERIALIZED_SIZE;
}

// A shorter state (length 0 included) restores nothing.
void tree_sitter_teal_external_scanner_deserialize(void *payload, const char *buffer,
                                                   unsigned length) {
  Scanner *scanner = payload;
  // Length 0 starts a parse, and the runtime may keep one payload across
  // parses: start from the state create gives, so that nothing an earlier
  // parse left behind carries over.
  if (length == 0) {
    memset(scanner, 0, sizeof(*scanner));
    return;
  }
  if (length < SERIALIZED_SIZE) return;
  const uint8_t *bytes = (const uint8_t *)buffer;
  scanner->level = (int32_t)((uint32_t)bytes[0] | ((uint32_t)bytes[1] << 8) |
                             ((uint32_t)bytes[2] << 16) | ((uint32_t)bytes[3] << 24));
  scanner->in_string = bytes[4];
  scanner->quote = (int8_t)bytes[5];
}

static void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static void clear(Scanner *scanner) { memset(scanner, 0, sizeof(*scanner)); }

static int64_t count_equals(TSLexer *lexer) {
  int64_t count = 0;
  while (lexer->lookahead == '=' && !lexer->eof(lexer)) {
    advance(lexer);
    count++;
  }
  return count;
}

// A long comment whose opening bracket held `level` "="; the lookahead is
// its second "[". A failed closing attempt consumes the character after it.
static bool scan_long_comment(TSLexer *lexer, int64_t level) {
  if (lexer->eof(lexer)) return true;
  for (;;) {
    while (lexer->lookahead != ']') {
      if (lexer->eof(lexer)) return false;
      advance(lexer);
    }
    advance(lexer);
    int64_t count = count_equals(lexer);
    if (lexer->lookahead == ']') {
      advance(lexer);
      if (count == level) return true;
    } else if (!lexer->eof(lexer)) {
      advance(lexer);
    }
    if (lexer->eof(lexer)) return true;
  }
}

bool tree_sitter_teal_external_scanner_scan(void *payload, TSLexer *lexer,
                                            const bool *valid_symbols) {
  Scanner *scanner = payload;
  if (lexer->eof(lexer)) return false;

  if ((scanner->in_string & 1) && scanner->quote <= 0) {
    // Inside a long string every character belongs to it; only "%" is left
    // to the main lexer.
    lexer->result_symbol = LONG_STRING_CHAR;
    if (lexer->lookahead == ']') {
      advance(lexer);
      int64_t count = count_equals(lexer);
      if (count == scanner->level && lexer->lookahead == ']') {
        advance(lexer);
        clear(scanner);
        lexer->result_symbol = LONG_STRING_END;
        return true;
      }
      // The "]" and "=" already read are text; a "%" after them is left
      // for the main lexer, which could not begin at the "]".
      if (lexer->lookahead == '%' || lexer->eof(lexer)) return true;
    }
    if (lexer->lookahead == '%') return false;
    advance(lexer);
    return true;
  }

  if (scanner->in_string & 1) {
    int32_t c = lexer->lookahead;
    if (valid_symbols[SHORT_STRING_END] && c == scanner->quote) {
      advance(lexer);
      clear(scanner);
      lexer->result_symbol = SHORT_STRING_END;
      return true;
    }
    if (!valid_symbols[SHORT_STRING_CHAR]) return false;
    if (c == scanner->quote || c == '\n' || c == '\r' || c == '%' || c == '\\') return false;
    advance(lexer);
    lexer->result_symbol = SHORT_STRING_CHAR;
    return true;
  }

  while (lexer->lookahead == ' ' || lexer->lookahead == '\t' || lexer->lookahead == '\n' ||
         lexer->lookahead == '\r') {
    lexer->advance(lexer, true);
  }

  if (valid_symbols[SHORT_STRING_START] &&
      (lexer->lookahead == '"' || lexer->lookahead == '\'')) {
    scanner->quote = (int8_t)lexer->lookahead;
    scanner->in_string = 1;
    advance(lexer);
    lexer->result_symbol = SHORT_STRING_START;
    return true;
  }

  if (lexer->lookahead == '[' && valid_symbols[LONG_STRING_START]) {
    advance(lexer);
    clear(scanner);
    int64_t count = count_equals(lexer);
    if (lexer->lookahead == '[' && count <= INT32_MAX) {
      advance(lexer);
      scanner->in_string = 1;
      scanner->level = (int32_t)count;
      lexer->result_symbol = LONG_STRING_START;
      return true;
    }
  }

  if (lexer->lookahead != '-' || !valid_symbols[COMMENT]) return false;
  advance(lexer);
  if (lexer->lookahead != '-') return false;
  advance(lexer);
  lexer->result_symbol = COMMENT;

  if (lexer->lookahead == '[') {
    advance(lexer);
    int64_t level = count_equals(lexer);
    if (lexer->lookahead == '[') return scan_long_comment(lexer, level);
    if (lexer->eof(lexer)) return true;
  }

  while (!lexer->eof(lexer) && lexer->lookahead != '\n' && lexer->lookahead != '\r') {
    advance(lexer);
  }
  return true;
}
