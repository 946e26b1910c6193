// Long-bracket strings and block comments of Lua. The level of the open
// bracket is remembered between the opening, content and closing tokens.

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>

#include "long_bracket.h"
#include "quillmere_charclass.h"

enum TokenType {
  COMMENT_START,
  COMMENT_CONTENT,
  COMMENT_END,
  STRING_START,
  STRING_CONTENT,
  STRING_END,
};

// Saved as is: byte 0 `reserved` (always 0), byte 1 `level`.
typedef struct {
  uint8_t reserved;
  uint8_t level;
} Scanner;

void *tree_sitter_lua_external_scanner_create(void) { return calloc(1, sizeof(Scanner)); }

void tree_sitter_lua_external_scanner_destroy(void *payload) { free(payload); }

unsigned tree_sitter_lua_external_scanner_serialize(void *payload, char *buffer) {
  Scanner *scanner = payload;
  buffer[0] = (char)scanner->reserved;
  buffer[1] = (char)scanner->level;
  return 2;
}

// Length 0 restores nothing: the payload keeps what it holds.
void tree_sitter_lua_external_scanner_deserialize(void *payload, const char *buffer,
                                                  unsigned length) {
  Scanner *scanner = payload;
  // Length 0 starts a parse, and the runtime may keep one payload across
  // parses: start from the state create gives, so that nothing an earlier
  // parse left behind carries over.
  if (length == 0) {
    scanner->reserved = 0;
    scanner->level = 0;
    return;
  }
  if (length >= 1) scanner->reserved = (uint8_t)buffer[0];
  if (length >= 2) scanner->level = (uint8_t)buffer[1];
}

static void reset(Scanner *scanner) {
  scanner->reserved = 0;
  scanner->level = 0;
}

static bool in_error_recovery(const bool *valid_symbols) {
  return valid_symbols[COMMENT_START] && valid_symbols[COMMENT_CONTENT] &&
         valid_symbols[COMMENT_END] && valid_symbols[STRING_START] &&
         valid_symbols[STRING_CONTENT] && valid_symbols[STRING_END];
}

bool tree_sitter_lua_external_scanner_scan(void *payload, TSLexer *lexer,
                                           const bool *valid_symbols) {
  Scanner *scanner = payload;
  // While recovering no bracket is known to be open: a content token would
  // run to whatever "]]" comes next, so only bounded tokens are taken.
  bool recovering = in_error_recovery(valid_symbols);

  if (valid_symbols[STRING_END] && scan_long_close(scanner->level, lexer)) {
    reset(scanner);
    lexer->result_symbol = STRING_END;
    return true;
  }
  if (valid_symbols[STRING_CONTENT] && !recovering &&
      scan_long_content(scanner->level, lexer)) {
    lexer->result_symbol = STRING_CONTENT;
    return true;
  }
  if (valid_symbols[COMMENT_END] && scan_long_close(scanner->level, lexer)) {
    reset(scanner);
    lexer->result_symbol = COMMENT_END;
    return true;
  }
  if (valid_symbols[COMMENT_CONTENT] && !recovering &&
      scan_long_content(scanner->level, lexer)) {
    lexer->result_symbol = COMMENT_CONTENT;
    return true;
  }

  while (quillmere_iswspace(lexer->lookahead)) lexer->advance(lexer, true);

  if (valid_symbols[STRING_START] && scan_long_open(&scanner->level, lexer)) {
    lexer->result_symbol = STRING_START;
    return true;
  }

  if (!valid_symbols[COMMENT_START] || lexer->lookahead != '-') return false;
  lexer->advance(lexer, false);
  if (lexer->lookahead != '-') return false;
  lexer->advance(lexer, false);
  lexer->mark_end(lexer);
  if (!scan_long_open(&scanner->level, lexer)) return false;
  lexer->mark_end(lexer);
  lexer->result_symbol = COMMENT_START;
  return true;
}
