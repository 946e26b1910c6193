// External scanner: takes a whole C struct or union definition, from its
// keyword through the brace that balances its first "{", as one token.

#include "tree_sitter/parser.h"
#include "quillmere_charclass.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>

// The scanner reads one C struct or union definition in a single call. After white space it
// matches the keyword that valid_symbols allows, then requires white space or a comment, and from
// there a small state machine runs one character at a time until the brace depth returns to zero.
// Scanner.mode holds the current state and Scanner.depth the number of open braces. Both are
// serialized between calls, but a scan sets mode before its main loop and depth at the first
// opening brace, so a restored value does not steer it.
enum TokenType { C_STRUCT, C_UNION, ERROR_SENTIEL };

enum Mode {
  BEFORE_BODY = 0,
  IN_BODY = 1,
  AFTER_SLASH = 2,
  LINE_COMMENT = 3,
  BLOCK_COMMENT = 4,
  BLOCK_COMMENT_STAR = 5,
};

typedef struct {
  uint8_t mode;
  uint8_t depth;
} Scanner;

void *tree_sitter_bpftrace_external_scanner_create(void) {
  return calloc(1, sizeof(Scanner));
}

void tree_sitter_bpftrace_external_scanner_destroy(void *payload) {
  free(payload);
}

unsigned tree_sitter_bpftrace_external_scanner_serialize(void *payload, char *buffer) {
  Scanner *s = (Scanner *)payload;
  buffer[0] = (char)s->mode;
  buffer[1] = (char)s->depth;
  return 2;
}

void tree_sitter_bpftrace_external_scanner_deserialize(void *payload, const char *buffer,
                                                       unsigned length) {
  Scanner *s = (Scanner *)payload;
  if (length == 2) {
    s->mode = (uint8_t)buffer[0];
    s->depth = (uint8_t)buffer[1];
  } else {
    s->mode = IN_BODY;
    s->depth = 0;
  }
}

bool tree_sitter_bpftrace_external_scanner_scan(void *payload, TSLexer *lexer,
                                                const bool *valid_symbols) {
  Scanner *s = (Scanner *)payload;
  if (valid_symbols[ERROR_SENTIEL]) return false;
  if (!valid_symbols[C_STRUCT] && !valid_symbols[C_UNION]) return false;

  while (quillmere_iswspace(lexer->lookahead)) {
    if (lexer->eof(lexer)) return false;
    lexer->advance(lexer, true);
  }

  const char *keyword;
  enum TokenType result;
  if (valid_symbols[C_STRUCT] && lexer->lookahead == 's') {
    keyword = "struct";
    result = C_STRUCT;
  } else if (valid_symbols[C_UNION] && lexer->lookahead == 'u') {
    keyword = "union";
    result = C_UNION;
  } else {
    return false;
  }

  // The keyword is matched character by character, since its first letter alone does not settle
  // it: "static" passes the test for "s" and fails here at "a".
  for (const char *k = keyword; *k; k++) {
    if (lexer->eof(lexer) || lexer->lookahead != (int32_t)(unsigned char)*k) return false;
    lexer->advance(lexer, false);
  }

  uint8_t mode;
  // Something must separate the keyword from what follows, so "structure" is declined, and so is a
  // brace directly after the keyword. A comment counts as a separator, and its second character
  // picks the starting mode.
  if (quillmere_iswspace(lexer->lookahead)) {
    mode = BEFORE_BODY;
  } else if (lexer->lookahead == '/') {
    lexer->advance(lexer, false);
    if (lexer->lookahead == '/') {
      mode = LINE_COMMENT;
    } else if (lexer->lookahead == '*') {
      mode = BLOCK_COMMENT;
    } else {
      return false;
    }
  } else {
    return false;
  }
  s->mode = mode;
  lexer->advance(lexer, false);
  lexer->mark_end(lexer);
  if (lexer->eof(lexer)) return false;

  bool seen_brace = false;
  bool escaped = false;
  for (;;) {
    // Comments and slashes return to the state they interrupted. A brace inside a comment ahead of
    // the body is therefore not counted, and the machine goes on waiting for the real one.
    uint8_t back = seen_brace ? IN_BODY : BEFORE_BODY;
    int32_t c = lexer->lookahead;
    switch (s->mode) {
      case BEFORE_BODY:
        if (c == '{') {
          s->mode = IN_BODY;
          s->depth = 1;
          seen_brace = true;
        } else if (c == '}') {
          return false;
        } else if (c == '/') {
          s->mode = AFTER_SLASH;
        }
        break;
      case IN_BODY:
        if (c == '}') {
          s->depth--;
          // The closing brace is advanced over before the end is marked, so it belongs to the
          // token. For "{ a { } }" the depth runs 1, 2, 1, 0 and only the last brace ends the
          // scan.
          if (s->depth == 0) {
            lexer->advance(lexer, false);
            lexer->mark_end(lexer);
            lexer->result_symbol = result;
            return true;
          }
        } else if (c == '{') {
          s->depth++;
        } else if (c == '/') {
          s->mode = AFTER_SLASH;
        }
        break;
      case AFTER_SLASH:
        if (c == '*') {
          s->mode = BLOCK_COMMENT;
        } else if (c == '/') {
          s->mode = LINE_COMMENT;
        } else {
          s->mode = back;
        }
        break;
      case LINE_COMMENT:
        if (c == '\n') {
          // A backslash right before the line feed continues a line comment onto the next line, so
          // the mode stays and only the flag is cleared.
          if (!escaped) s->mode = back;
          escaped = false;
        } else {
          escaped = c == '\\';
        }
        break;
      case BLOCK_COMMENT:
        if (c == '*') s->mode = BLOCK_COMMENT_STAR;
        break;
      case BLOCK_COMMENT_STAR:
        if (c == '/') {
          s->mode = back;
        } else if (c != '*') {
          s->mode = BLOCK_COMMENT;
        }
        break;
      default:
        return false;
    }
    lexer->advance(lexer, false);
    if (lexer->eof(lexer)) return false;
  }
}
