// Long brackets of the Lua family: "[", n times "=", "[" opens a string or
// comment of level n, and only "]", the same n times "=", "]" closes it.
// The level is kept in one byte, so the counts are compared modulo 256.
//
// Each routine reads from the lexer's position and consumes what it reads,
// also when it fails; the scanner then goes on from there or declines.

#ifndef LUA_LONG_BRACKET_H_
#define LUA_LONG_BRACKET_H_

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>

static inline uint8_t long_bracket_count_equals(TSLexer *lexer) {
  uint8_t count = 0;
  while (lexer->lookahead == '=') {
    lexer->advance(lexer, false);
    count++;
  }
  return count;
}

// An opening bracket; on success its count is stored in *level.
static inline bool scan_long_open(uint8_t *level, TSLexer *lexer) {
  if (lexer->lookahead != '[') return false;
  lexer->advance(lexer, false);
  uint8_t count = long_bracket_count_equals(lexer);
  if (lexer->lookahead != '[') return false;
  lexer->advance(lexer, false);
  *level = count;
  return true;
}

// A closing bracket of the given level.
static inline bool scan_long_close(uint8_t level, TSLexer *lexer) {
  if (lexer->lookahead != ']') return false;
  lexer->advance(lexer, false);
  uint8_t count = long_bracket_count_equals(lexer);
  if (count != level || lexer->lookahead != ']') return false;
  lexer->advance(lexer, false);
  return true;
}

// The text up to a closing bracket of the given level; the token ends
// before that bracket, which is left for the closing token. False at the
// end of input.
static inline bool scan_long_content(uint8_t level, TSLexer *lexer) {
  while (lexer->lookahead != 0) {
    if (lexer->lookahead != ']') {
      lexer->advance(lexer, false);
      continue;
    }
    lexer->mark_end(lexer);
    lexer->advance(lexer, false);
    uint8_t count = long_bracket_count_equals(lexer);
    if (count == level && lexer->lookahead == ']') {
      lexer->advance(lexer, false);
      return true;
    }
    // The character under the cursor may itself begin the closing bracket.
  }
  return false;
}

#endif  // LUA_LONG_BRACKET_H_
