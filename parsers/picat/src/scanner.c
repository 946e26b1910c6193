// External scanner for Picat: decides whether a period ends a clause. A
// period ends a clause when the input ends right after it or when a line
// feed, a carriage return or a space follows it; any other period is left to
// the main lexer (the "." of a dot expression, or part of ".."). Stateless.

#include "tree_sitter/parser.h"

#include <stdbool.h>

enum TokenType { EOR, ERROR_SENTINEL };

void *tree_sitter_picat_external_scanner_create(void) { return NULL; }

void tree_sitter_picat_external_scanner_destroy(void *payload) { (void)payload; }

unsigned tree_sitter_picat_external_scanner_serialize(void *payload, char *buffer) {
  (void)payload;
  (void)buffer;
  return 0;
}

void tree_sitter_picat_external_scanner_deserialize(void *payload, const char *buffer,
                                                    unsigned length) {
  (void)payload;
  (void)buffer;
  (void)length;
}

bool tree_sitter_picat_external_scanner_scan(void *payload, TSLexer *lexer,
                                             const bool *valid_symbols) {
  (void)payload;
  if (valid_symbols[ERROR_SENTINEL]) return false;
  if (!valid_symbols[EOR]) return false;
  if (lexer->lookahead != '.') return false;
  lexer->advance(lexer, false);
  if (lexer->eof(lexer)) {
    lexer->result_symbol = EOR;
    return true;
  }
  int32_t c = lexer->lookahead;
  if (c == '\n' || c == '\r' || c == ' ') {
    // The period and this one character become leading white space of an
    // empty token.
    lexer->advance(lexer, true);
    lexer->result_symbol = EOR;
    return true;
  }
  return false;
}
