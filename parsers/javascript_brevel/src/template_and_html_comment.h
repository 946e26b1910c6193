// Template characters and HTML-style comment lines: two scanner steps that
// the JavaScript scanner shares with the scanners of its dialects. Each
// takes the result symbol to claim, since every scanner numbers its external
// tokens itself.

#ifndef JAVASCRIPT_BREVEL_TEMPLATE_AND_HTML_COMMENT_H_
#define JAVASCRIPT_BREVEL_TEMPLATE_AND_HTML_COMMENT_H_

#include <stdbool.h>

#include "quillmere_charclass.h"
#include "tree_sitter/parser.h"

static inline void js_consume(TSLexer *lexer) { lexer->advance(lexer, false); }

// The characters of a template string up to a backslash, a backtick or the
// "${" of a substitution. Declines at the end of input, even after content,
// so an unterminated template yields no fragment.
static inline bool scan_template_text(TSLexer *lexer, TSSymbol symbol) {
  lexer->result_symbol = symbol;
  lexer->mark_end(lexer);

  if (lexer->eof(lexer) || lexer->lookahead == '\\' || lexer->lookahead == '`') return false;
  if (lexer->lookahead == '$') {
    js_consume(lexer);
    if (lexer->lookahead == '{') return false;
  } else {
    js_consume(lexer);
  }

  for (;;) {
    lexer->mark_end(lexer);
    if (lexer->eof(lexer)) return false;
    switch (lexer->lookahead) {
      case '$':
        js_consume(lexer);
        if (lexer->lookahead == '{') return true;  // ends before the "$"
        break;
      case '\\':
      case '`':
        return true;
      default:
        js_consume(lexer);
        break;
    }
  }
}

// "-->" or "<!--" and the rest of its line; neither needs to start a line.
static inline bool scan_html_comment(TSLexer *lexer, TSSymbol symbol) {
  while (quillmere_iswspace(lexer->lookahead)) lexer->advance(lexer, true);

  if (lexer->lookahead == '-') {
    js_consume(lexer);
    if (lexer->lookahead != '-') return false;
    js_consume(lexer);
    if (lexer->lookahead != '>') return false;
    js_consume(lexer);
  } else if (lexer->lookahead == '<') {
    js_consume(lexer);
    if (lexer->lookahead != '!') return false;
    js_consume(lexer);
    if (lexer->lookahead != '-') return false;
    js_consume(lexer);
    if (lexer->lookahead != '-') return false;
    js_consume(lexer);
  } else {
    return false;
  }

  // A carriage return stays part of the comment.
  while (!lexer->eof(lexer) && lexer->lookahead != '\n' && lexer->lookahead != 0x2028 &&
         lexer->lookahead != 0x2029) {
    js_consume(lexer);
  }

  lexer->result_symbol = symbol;
  lexer->mark_end(lexer);
  return true;
}

#endif  // JAVASCRIPT_BREVEL_TEMPLATE_AND_HTML_COMMENT_H_
