// External scanner of the Glimmer grammar: mustache comments ("{{!" ... "}}"
// and "{{!--" ... "--}}"), HTML comments and the raw text of style and
// script elements. It keeps no state.

#include "tree_sitter/parser.h"
#include "quillmere_charclass.h"

#include <stdbool.h>
#include <stdint.h>
#include <stddef.h>

#include "quillmere_stateless_scanner.h"

enum TokenType {
  COMMENT_STATEMENT,
  RAW_TEXT,
};

static void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static bool at_end(TSLexer *lexer) { return lexer->eof(lexer); }

// The text of a style or script element, up to the first "</style" or
// "</script" (in any case), whichever element is open. The token ends
// before that "<".
static bool scan_raw_text(TSLexer *lexer) {
  static const char style_end[] = "</STYLE";
  static const char script_end[] = "</SCRIPT";
  const unsigned style_length = sizeof(style_end) - 1;
  const unsigned script_length = sizeof(script_end) - 1;

  lexer->result_symbol = RAW_TEXT;
  lexer->mark_end(lexer);
  unsigned style_pos = 0;
  unsigned script_pos = 0;
  while (!at_end(lexer)) {
    int32_t c = lexer->lookahead;
    int32_t upper = quillmere_towupper(c);
    style_pos = upper == (unsigned char)style_end[style_pos] ? style_pos + 1 : (c == '<' ? 1 : 0);
    script_pos = upper == (unsigned char)script_end[script_pos] ? script_pos + 1 : (c == '<' ? 1 : 0);
    if (style_pos == style_length || script_pos == script_length) break;
    // A "<" ends what came before it as text: a partial match it restarts
    // has failed.
    if (c == '<') lexer->mark_end(lexer);
    advance(lexer);
    if (style_pos == 0 && script_pos == 0) lexer->mark_end(lexer);
  }
  return true;
}

// "{{!" ... "}}" or "{{!--" ... "--}}", at "{".
static bool scan_mustache_comment(TSLexer *lexer) {
  lexer->mark_end(lexer);
  advance(lexer);
  if (lexer->lookahead != '{') return false;
  advance(lexer);
  if (lexer->lookahead != '!') return false;
  advance(lexer);

  bool long_form = false;
  if (lexer->lookahead == '-') {
    advance(lexer);
    if (lexer->lookahead != '-') return false;
    long_form = true;
  }

  if (!long_form) {
    unsigned braces = 0;
    while (braces < 2) {
      if (at_end(lexer)) return false;
      braces = lexer->lookahead == '}' ? braces + 1 : 0;
      advance(lexer);
    }
  } else {
    // From the second hyphen of the opener on.
    unsigned hyphens = 0;
    unsigned braces = 0;
    for (;;) {
      if (at_end(lexer)) return false;
      int32_t c = lexer->lookahead;
      advance(lexer);
      if (c == '-') {
        hyphens++;
      } else if (c == '}') {
        braces++;
        if (hyphens >= 2 && braces == 2) break;
      } else {
        hyphens = 0;
        braces = 0;
      }
    }
  }

  lexer->mark_end(lexer);
  lexer->result_symbol = COMMENT_STATEMENT;
  return true;
}

// "<!--" ... "-->", at "<".
static bool scan_html_comment(TSLexer *lexer) {
  lexer->mark_end(lexer);
  advance(lexer);
  for (const char *p = "!--"; *p != '\0'; p++) {
    if (lexer->lookahead != (unsigned char)*p) return false;
    advance(lexer);
  }
  unsigned hyphens = 0;
  for (;;) {
    if (at_end(lexer)) return false;
    int32_t c = lexer->lookahead;
    advance(lexer);
    if (c == '-') {
      hyphens++;
    } else if (c == '>' && hyphens >= 2) {
      lexer->mark_end(lexer);
      lexer->result_symbol = COMMENT_STATEMENT;
      return true;
    } else {
      hyphens = 0;
    }
  }
}

QUILLMERE_STATELESS_SCANNER(glimmer)

void tree_sitter_glimmer_external_scanner_reset(void *payload) { (void)payload; }

bool tree_sitter_glimmer_external_scanner_scan(void *payload, TSLexer *lexer,
                                               const bool *valid_symbols) {
  (void)payload;
  // Raw text is valid only right after a style or script start tag. With
  // a comment valid as well the runtime is recovering from an error: the
  // rest of the input is not taken as raw text then.
  if (valid_symbols[RAW_TEXT] && !valid_symbols[COMMENT_STATEMENT]) return scan_raw_text(lexer);

  while (quillmere_iswspace(lexer->lookahead)) lexer->advance(lexer, true);
  // Nor is a comment read while recovering: one left open would be read to
  // the end of the input again at every later opener.
  if (!valid_symbols[COMMENT_STATEMENT] || valid_symbols[RAW_TEXT]) return false;
  if (lexer->lookahead == '{') return scan_mustache_comment(lexer);
  if (lexer->lookahead == '<') return scan_html_comment(lexer);
  return false;
}
