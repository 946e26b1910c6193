// Bicep scanner: the wildcard "*" key of an object property (an asterisk
// directly followed by a colon) and the content of multi-line strings.
//
// A multi-line string closes with the last three quotes of a run; quotes
// before them are content. The content token stops before the run, and the
// number of extra quotes waits in the payload until the next call hands them
// out as a content token of their own.

#include "tree_sitter/parser.h"
#include "quillmere_charclass.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>

enum TokenType {
  EXTERNAL_ASTERISK,
  MULTILINE_STRING_CONTENT,
};

typedef struct {
  uint8_t pending_quotes;
} bicep_scanner;

static inline void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

// Hands out the quotes that stood in front of a closing "'''".
static bool hand_out_pending_quotes(bicep_scanner *scanner, TSLexer *lexer) {
  while (scanner->pending_quotes > 0) {
    advance(lexer);
    scanner->pending_quotes--;
  }
  lexer->result_symbol = MULTILINE_STRING_CONTENT;
  return true;
}

// Past the third quote of a run after content: the quotes after it are
// counted as content still to come, and the token ends at the last mark,
// before the run.
static bool finish_at_closing_quotes(bicep_scanner *scanner, TSLexer *lexer) {
  advance(lexer);
  while (lexer->lookahead == '\'') {
    scanner->pending_quotes++;
    advance(lexer);
  }
  lexer->result_symbol = MULTILINE_STRING_CONTENT;
  return true;
}

static bool scan_multiline_content(bicep_scanner *scanner, TSLexer *lexer) {
  if (lexer->eof(lexer)) return false;

  if (lexer->lookahead == '\'') {
    if (scanner->pending_quotes > 0) return hand_out_pending_quotes(scanner, lexer);
    lexer->mark_end(lexer);
    advance(lexer);
    if (lexer->lookahead == '\'') {
      advance(lexer);
      // Three quotes at the very start close the string: no content. The
      // quotes after them are not counted: the runtime restores the saved
      // count before the next call, and in a long run of quotes a count here
      // would read the rest of the run from each of its positions.
      if (lexer->lookahead == '\'') return false;
    }
  }

  for (;;) {
    advance(lexer);
    if (lexer->eof(lexer)) return false;
    if (lexer->lookahead != '\'') continue;
    if (scanner->pending_quotes > 0) return hand_out_pending_quotes(scanner, lexer);
    lexer->mark_end(lexer);
    advance(lexer);
    if (lexer->lookahead != '\'') continue;
    advance(lexer);
    if (lexer->lookahead != '\'') continue;
    return finish_at_closing_quotes(scanner, lexer);
  }
}

void *tree_sitter_bicep_external_scanner_create(void) { return calloc(1, sizeof(bicep_scanner)); }

void tree_sitter_bicep_external_scanner_destroy(void *payload) { free(payload); }

unsigned tree_sitter_bicep_external_scanner_serialize(void *payload, char *buffer) {
  bicep_scanner *scanner = payload;
  buffer[0] = (char)scanner->pending_quotes;
  return 1;
}

void tree_sitter_bicep_external_scanner_deserialize(void *payload, const char *buffer,
                                                    unsigned length) {
  bicep_scanner *scanner = payload;
  // Nothing saved: no quotes are pending.
  scanner->pending_quotes = length == 1 ? (uint8_t)buffer[0] : 0;
}

bool tree_sitter_bicep_external_scanner_scan(void *payload, TSLexer *lexer,
                                             const bool *valid_symbols) {
  bicep_scanner *scanner = payload;

  if (valid_symbols[EXTERNAL_ASTERISK]) {
    while (quillmere_iswspace(lexer->lookahead)) lexer->advance(lexer, true);
    if (lexer->lookahead == '*') {
      advance(lexer);
      lexer->mark_end(lexer);
      lexer->result_symbol = EXTERNAL_ASTERISK;
      if (lexer->lookahead == ':') return true;
    }
  }

  if (!valid_symbols[MULTILINE_STRING_CONTENT]) return false;
  // Both valid: the parser is recovering from an error and no multi-line
  // string need be open, so the rest of the file is not taken as content.
  if (valid_symbols[EXTERNAL_ASTERISK]) return false;
  return scan_multiline_content(scanner, lexer);
}
