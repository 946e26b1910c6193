/*
 * Line steps of the layout scanners, on the lexer alone: the characters that
 * end a line, the blanks before a token, the white space the main lexer skips
 * before a ";", the indentation of the next line that holds something, and a
 * keyword at the lookahead. Everything has internal linkage.
 */
#ifndef QUILLMERE_LAYOUT_LINES_H_
#define QUILLMERE_LAYOUT_LINES_H_

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_charclass.h"
#include "purescript/src/operator_chars.h"

static inline bool layout_is_line_end(int32_t c) { return c == '\n' || c == '\f' || c == '\r'; }

// Skips the spaces and tabs at the lookahead; returns how many there were.
static inline uint32_t layout_skip_blanks(TSLexer *lexer) {
  uint32_t blanks = 0;
  while (lexer->lookahead == ' ' || lexer->lookahead == '\t') {
    lexer->advance(lexer, true);
    blanks++;
  }
  return blanks;
}

// White space that the main lexer skips as the padding of the next token: a
// carriage return and the space separators (the space among them).
static inline bool layout_is_lexer_blank(int32_t c) {
  return c == '\r' || (c != '\t' && quillmere_iswblank(c));
}

// Whether a ";" follows at the lookahead past such white space, the ";" that
// the main lexer lexes from here. Reads over that white space without
// marking the token's end.
static inline bool layout_semicolon_follows(TSLexer *lexer) {
  while (layout_is_lexer_blank(lexer->lookahead)) lexer->advance(lexer, false);
  return lexer->lookahead == ';';
}

// Skips the line end at the lookahead and the blank lines after it. Returns
// the indentation of the next line that holds something, a tab counting
// eight; `line_feed` tells whether a line feed was among the line ends.
static inline uint32_t layout_next_line_indent(TSLexer *lexer, bool *line_feed) {
  uint32_t indent = 0;
  *line_feed = lexer->lookahead == '\n';
  lexer->advance(lexer, true);
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == ' ') {
      lexer->advance(lexer, true);
      indent++;
    } else if (c == '\t') {
      lexer->advance(lexer, true);
      indent += 8;
    } else if (layout_is_line_end(c)) {
      if (c == '\n') *line_feed = true;
      lexer->advance(lexer, true);
      indent = 0;
    } else {
      break;
    }
  }
  return indent;
}

// Matches the letters of a keyword at the lookahead, consuming those that
// match, and requires a keyword boundary after them.
static inline bool layout_keyword(TSLexer *lexer, const char *word) {
  for (const char *p = word; *p != '\0'; p++) {
    if (lexer->lookahead != (unsigned char)*p) return false;
    lexer->advance(lexer, false);
  }
  return opchar_keyword_boundary(lexer->lookahead);
}

#endif  // QUILLMERE_LAYOUT_LINES_H_
