// Quoted and long-bracket strings and block comments of Luau. Between
// tokens the payload remembers the quote of an open quoted string and the
// level of an open long bracket.

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>

#include "lua/src/long_bracket.h"
#include "quillmere_charclass.h"

enum TokenType {
  COMMENT_START,
  COMMENT_CONTENT,
  COMMENT_END,
  STRING_START,
  STRING_CONTENT,
  STRING_END,
};

// Saved as is: byte 0 `quote`, byte 1 `level`.
typedef struct {
  int8_t quote;
  uint8_t level;
} Scanner;

void *tree_sitter_luau_external_scanner_create(void) { return calloc(1, sizeof(Scanner)); }

void tree_sitter_luau_external_scanner_destroy(void *payload) { free(payload); }

unsigned tree_sitter_luau_external_scanner_serialize(void *payload, char *buffer) {
  Scanner *scanner = payload;
  buffer[0] = (char)scanner->quote;
  buffer[1] = (char)scanner->level;
  return 2;
}

// Length 0 restores nothing: the payload keeps what it holds.
void tree_sitter_luau_external_scanner_deserialize(void *payload, const char *buffer,
                                                   unsigned length) {
  Scanner *scanner = payload;
  // Length 0 starts a parse, and the runtime may keep one payload across
  // parses: start from the state create gives, so that nothing an earlier
  // parse left behind carries over.
  if (length == 0) {
    scanner->quote = 0;
    scanner->level = 0;
    return;
  }
  if (length >= 1) scanner->quote = (int8_t)buffer[0];
  if (length >= 2) scanner->level = (uint8_t)buffer[1];
}

static void reset(Scanner *scanner) {
  scanner->quote = 0;
  scanner->level = 0;
}

static bool in_error_recovery(const bool *valid_symbols) {
  return valid_symbols[COMMENT_START] && valid_symbols[COMMENT_CONTENT] &&
         valid_symbols[COMMENT_END] && valid_symbols[STRING_START] &&
         valid_symbols[STRING_CONTENT] && valid_symbols[STRING_END];
}

// The text of a quoted string up to its closing quote or the end of its
// line; a backslash takes the character after it, and "\z" the white space
// after it.
static void scan_quoted_content(Scanner *scanner, TSLexer *lexer) {
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == 0 || c == '\n' || c == scanner->quote) return;
    lexer->advance(lexer, false);
    if (c != '\\') continue;
    if (lexer->lookahead == 'z') {
      lexer->advance(lexer, false);
      while (quillmere_iswspace(lexer->lookahead)) lexer->advance(lexer, false);
    } else if (lexer->lookahead == 0) {
      return;
    } else {
      lexer->advance(lexer, false);
    }
  }
}

bool tree_sitter_luau_external_scanner_scan(void *payload, TSLexer *lexer,
                                            const bool *valid_symbols) {
  Scanner *scanner = payload;
  // While recovering no string or comment is known to be open: content that
  // runs to a closing bracket or quote on another line is not taken.
  bool recovering = in_error_recovery(valid_symbols);

  if (valid_symbols[STRING_END]) {
    if (scanner->quote != 0) {
      if (lexer->lookahead == scanner->quote) {
        lexer->advance(lexer, false);
        reset(scanner);
        lexer->result_symbol = STRING_END;
        return true;
      }
    } else if (scan_long_close(scanner->level, lexer)) {
      reset(scanner);
      lexer->result_symbol = STRING_END;
      return true;
    }
  }

  if (valid_symbols[STRING_CONTENT]) {
    if (scanner->quote != 0) {
      scan_quoted_content(scanner, lexer);
      lexer->result_symbol = STRING_CONTENT;
      return true;
    }
    if (!recovering && scan_long_content(scanner->level, lexer)) {
      lexer->result_symbol = STRING_CONTENT;
      return true;
    }
  }

  if (valid_symbols[COMMENT_END] && scanner->quote == 0 &&
      scan_long_close(scanner->level, lexer)) {
    reset(scanner);
    lexer->result_symbol = COMMENT_END;
    return true;
  }

  if (valid_symbols[COMMENT_CONTENT] && !recovering) {
    if (scanner->quote != 0) {
      while (lexer->lookahead != scanner->quote && lexer->lookahead != 0) {
        lexer->advance(lexer, false);
      }
      if (lexer->lookahead == scanner->quote) {
        reset(scanner);
        lexer->result_symbol = COMMENT_CONTENT;
        return true;
      }
    } else if (scan_long_content(scanner->level, lexer)) {
      lexer->result_symbol = COMMENT_CONTENT;
      return true;
    }
  }

  while (quillmere_iswspace(lexer->lookahead)) lexer->advance(lexer, true);

  if (valid_symbols[STRING_START]) {
    if (lexer->lookahead == '"' || lexer->lookahead == '\'') {
      scanner->quote = (int8_t)lexer->lookahead;
      lexer->advance(lexer, false);
      lexer->result_symbol = STRING_START;
      return true;
    }
    // A quote left open by an unclosed string must not make this bracket's
    // content end at the next quote character.
    if (scan_long_open(&scanner->level, lexer)) {
      scanner->quote = 0;
      lexer->result_symbol = STRING_START;
      return true;
    }
  }

  if (lexer->lookahead != '-' || !valid_symbols[COMMENT_START]) return false;
  lexer->advance(lexer, false);
  if (lexer->lookahead != '-') return false;
  lexer->advance(lexer, false);
  lexer->mark_end(lexer);
  if (!scan_long_open(&scanner->level, lexer)) return false;
  scanner->quote = 0;
  lexer->mark_end(lexer);
  lexer->result_symbol = COMMENT_START;
  return true;
}
