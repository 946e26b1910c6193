#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>

// Layout of a target body: `_indent` when the first line after a target's
// header begins right of column 0, `_dedent` when a line begins at column 0
// again or the input ends. Steps between two indented columns give nothing.

enum TokenType {
  INDENT,
  DEDENT,
};

typedef struct {
  uint32_t column;  // indentation of the open target body; 0 outside one
  bool at_end;      // the one end-of-input dedent has been given
} Scanner;

#define SERIALIZED_SIZE 8

void *tree_sitter_earthfile_external_scanner_create(void) { return calloc(1, sizeof(Scanner)); }

void tree_sitter_earthfile_external_scanner_destroy(void *payload) { free(payload); }

unsigned tree_sitter_earthfile_external_scanner_serialize(void *payload, char *buffer) {
  const Scanner *scanner = payload;
  buffer[0] = (char)(scanner->column & 0xFF);
  buffer[1] = (char)((scanner->column >> 8) & 0xFF);
  buffer[2] = (char)((scanner->column >> 16) & 0xFF);
  buffer[3] = (char)((scanner->column >> 24) & 0xFF);
  buffer[4] = (char)(scanner->at_end ? 1 : 0);
  buffer[5] = 0;
  buffer[6] = 0;
  buffer[7] = 0;
  return SERIALIZED_SIZE;
}

void tree_sitter_earthfile_external_scanner_deserialize(void *payload, const char *buffer,
                                                        unsigned length) {
  Scanner *scanner = payload;
  scanner->column = 0;
  scanner->at_end = false;
  // Only a state of the saved size is read; anything shorter starts afresh.
  if (length < SERIALIZED_SIZE) return;
  const unsigned char *bytes = (const unsigned char *)buffer;
  scanner->column = (uint32_t)bytes[0] | ((uint32_t)bytes[1] << 8) | ((uint32_t)bytes[2] << 16) |
                    ((uint32_t)bytes[3] << 24);
  scanner->at_end = bytes[4] != 0;
}

static bool scan_end(Scanner *scanner, TSLexer *lexer, const bool *valid_symbols) {
  if (scanner->at_end) return false;
  lexer->mark_end(lexer);
  if (!valid_symbols[DEDENT] || scanner->column == 0) return false;
  lexer->result_symbol = DEDENT;
  scanner->at_end = true;
  return true;
}

bool tree_sitter_earthfile_external_scanner_scan(void *payload, TSLexer *lexer,
                                                 const bool *valid_symbols) {
  Scanner *scanner = payload;
  if (lexer->eof(lexer)) return scan_end(scanner, lexer, valid_symbols);
  if (!valid_symbols[INDENT] && !valid_symbols[DEDENT]) return false;
  // Both are valid only while the parser recovers from an error; it tries
  // every position then, and a run of line breaks read at each of them would
  // cost the square of its length. Layout resumes once the parse does.
  if (valid_symbols[INDENT] && valid_symbols[DEDENT]) return false;

  // Blanks are leading white space; line breaks become part of the token.
  // The decision waits for the first line with other text, but one scan
  // crosses at most one line break: at a second one it declines, the line
  // end is lexed as usual and the next scan starts on the following line. A
  // run of blank lines is then read once, not once for each of its lines.
  unsigned breaks = 0;
  bool after_cr = false;
  while (!lexer->eof(lexer)) {
    int32_t c = lexer->lookahead;
    if (c == ' ' || c == '\t') {
      after_cr = false;
      lexer->advance(lexer, true);
    } else if (c == '\n' && after_cr) {
      after_cr = false;
      lexer->advance(lexer, false);
    } else if (c == '\n' || c == '\f' || c == '\r') {
      if (breaks > 0) return false;
      breaks++;
      after_cr = c == '\r';
      lexer->advance(lexer, false);
    } else {
      break;
    }
  }
  if (lexer->eof(lexer)) return scan_end(scanner, lexer, valid_symbols);

  uint32_t column = lexer->get_column(lexer);
  if (column > scanner->column && scanner->column == 0 && valid_symbols[INDENT]) {
    lexer->result_symbol = INDENT;
    scanner->column = column;
    return true;
  }
  if (column < scanner->column && column == 0 && valid_symbols[DEDENT]) {
    lexer->result_symbol = DEDENT;
    scanner->column = 0;
    return true;
  }
  return false;
}
