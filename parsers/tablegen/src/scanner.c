// External scanner for nested block comments: "/*" ... "*/" with balanced
// inner pairs, claimed as one token. It keeps no state between calls.

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_last_opening.h"

enum TokenType {
  MULTILINE_COMMENT,
};

// The 25 Unicode White_Space code points.
static inline bool quillmere_iswspace(int32_t c) {
  if (c >= 0x09 && c <= 0x0D) return true;
  switch (c) {
    case 0x20: case 0x85: case 0xA0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

void *tree_sitter_tablegen_external_scanner_create(void) { return NULL; }

void tree_sitter_tablegen_external_scanner_destroy(void *payload) { (void)payload; }

void tree_sitter_tablegen_external_scanner_reset(void *payload) { (void)payload; }

unsigned tree_sitter_tablegen_external_scanner_serialize(void *payload, char *buffer) {
  (void)payload;
  (void)buffer;
  return 0;
}

void tree_sitter_tablegen_external_scanner_deserialize(void *payload, const char *buffer,
                                                        unsigned length) {
  (void)payload;
  (void)buffer;
  (void)length;
}

bool tree_sitter_tablegen_external_scanner_scan(void *payload, TSLexer *lexer,
                                                const bool *valid_symbols) {
  (void)payload;
  if (!valid_symbols[MULTILINE_COMMENT]) return false;

  while (quillmere_iswspace(lexer->lookahead)) lexer->advance(lexer, true);

  if (lexer->lookahead != '/') return false;
  lexer->advance(lexer, false);
  if (lexer->lookahead != '*') return false;
  lexer->advance(lexer, false);

  // A comment that the input ends in is declined unless it can end in front
  // of its last opening (quillmere_last_opening.h): no token but a comment
  // begins with "/*", so the input fails there as it would have at the
  // first.
  uint32_t depth = 1;
  bool star = false;
  QuillmereLastOpening last = {false, false, false};
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '/') {
      if (!star) quillmere_last_opening_slash(&last, lexer);
      lexer->advance(lexer, false);
      if (star) {
        // "*/" closes one level.
        star = false;
        quillmere_last_opening_closed(&last);
        if (--depth == 0) {
          lexer->mark_end(lexer);
          lexer->result_symbol = MULTILINE_COMMENT;
          return true;
        }
      } else if (lexer->lookahead == '*') {
        // "/*" opens one; its star cannot begin a closer.
        depth++;
        quillmere_last_opening_opened(&last);
        lexer->advance(lexer, false);
      }
    } else if (c == 0) {
      // End of input (or a NUL) inside the comment.
      if (!quillmere_last_opening_ends(&last)) return false;
      lexer->result_symbol = MULTILINE_COMMENT;
      return true;
    } else {
      star = c == '*';
      lexer->advance(lexer, false);
    }
  }
}
