// White space and comments ahead of an automatic semicolon.
//
// The JavaScript scanner runs this skip before it decides on a line break;
// other automatic-semicolon scanners compile the same routine by including
// this header. Everything the routine passes is skipped (advanced with the
// skip flag), never made part of a token.

#ifndef JAVASCRIPT_BREVEL_WHITESPACE_AND_COMMENTS_H_
#define JAVASCRIPT_BREVEL_WHITESPACE_AND_COMMENTS_H_

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_charclass.h"
#include "tree_sitter/parser.h"

// A line break ends a line comment: line feed, line separator and paragraph
// separator. A carriage return is white space but no line break.
static inline bool js_is_line_break(int32_t c) {
  return c == '\n' || c == 0x2028 || c == 0x2029;
}

static inline void js_skip(TSLexer *lexer) { lexer->advance(lexer, true); }

// Skips white space and comments from the lookahead on.
//
// Returns 0 when a slash begins no comment (the slash stays skipped); 1 when
// it stopped directly after a block comment that crossed no line break (only
// with consume_all false); 2 when it stopped at a character that is neither
// white space nor a slash, or directly after a block comment that crossed a
// line break (only with consume_all false). Sets *scanned_comment whenever
// it skips a whole comment and never clears it: the caller does.
static inline int scan_whitespace_and_comments(TSLexer *lexer, bool *scanned_comment,
                                               bool consume_all) {
  bool crossed_line = false;
  for (;;) {
    while (quillmere_iswspace(lexer->lookahead)) js_skip(lexer);
    if (lexer->lookahead != '/') return 2;
    js_skip(lexer);

    if (lexer->lookahead == '/') {
      js_skip(lexer);
      while (!lexer->eof(lexer) && !js_is_line_break(lexer->lookahead)) js_skip(lexer);
      *scanned_comment = true;
      continue;
    }

    if (lexer->lookahead != '*') return 0;
    js_skip(lexer);
    bool closed = false;
    while (!lexer->eof(lexer)) {
      if (lexer->lookahead == '*') {
        js_skip(lexer);
        if (lexer->lookahead == '/') {
          js_skip(lexer);
          closed = true;
          break;
        }
        continue;  // a following "*" is tested again
      }
      if (js_is_line_break(lexer->lookahead)) crossed_line = true;
      js_skip(lexer);
    }
    if (!closed) continue;  // end of input inside the comment

    *scanned_comment = true;
    if (consume_all || lexer->lookahead == '/') continue;
    return crossed_line ? 2 : 1;
  }
}

#endif  // JAVASCRIPT_BREVEL_WHITESPACE_AND_COMMENTS_H_
