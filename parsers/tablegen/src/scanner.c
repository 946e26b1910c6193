// External scanner for nested block comments: "/*" ... "*/" with balanced
// inner pairs, claimed as one token. It keeps no state between calls.

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>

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

  // A comment that the input ends in is declined, unless a slash stands in
  // it after which nothing closes a comment and no other slash follows, and
  // that slash opens a comment of its own: the token then ends in front of
  // that opening, which is left open. No token but a comment begins with
  // "/*", so the input fails there as it would have at the first opening,
  // and the text before is read once: declining would read it to the end of
  // the input again at every opening in it, each left open too. So the last
  // slash that closes nothing is marked as the end, with whether it opens a
  // comment and whether a closing came after it.
  uint32_t depth = 1;
  bool star = false;
  bool marked = false;
  bool mark_opens = false;
  bool closed_after_mark = false;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '/') {
      if (!star) {
        lexer->mark_end(lexer);
        marked = true;
        mark_opens = false;
        closed_after_mark = false;
      }
      lexer->advance(lexer, false);
      if (star) {
        // "*/" closes one level.
        star = false;
        closed_after_mark = true;
        if (--depth == 0) {
          lexer->mark_end(lexer);
          lexer->result_symbol = MULTILINE_COMMENT;
          return true;
        }
      } else if (lexer->lookahead == '*') {
        // "/*" opens one; its star cannot begin a closer.
        depth++;
        mark_opens = true;
        lexer->advance(lexer, false);
      }
    } else if (c == 0) {
      // End of input (or a NUL) inside the comment.
      if (!marked || !mark_opens || closed_after_mark) return false;
      lexer->result_symbol = MULTILINE_COMMENT;
      return true;
    } else {
      star = c == '*';
      lexer->advance(lexer, false);
    }
  }
}
