// External scanner of the Liquid grammar: front matter at the start of a
// template, inline "#" comments, the bodies of comment and raw blocks (in
// tag form and, for comments, in the line form of a `liquid` tag) and the
// three kinds of text inside doc blocks. It keeps no state.

#include "tree_sitter/parser.h"
#include "quillmere_charclass.h"
#include "liquid/src/liquid_whitespace.h"

#include <stdbool.h>
#include <stdint.h>
#include <stddef.h>

#include "quillmere_stateless_scanner.h"

enum TokenType {
  INLINE_COMMENT_CONTENT,
  PAIRED_COMMENT_CONTENT,
  PAIRED_COMMENT_CONTENT_LIQ,
  RAW_CONTENT,
  FRONT_MATTER,
  DOC_CONTENT,
  DOC_PARAM_NAME,
  DOC_EXAMPLE_CONTENT,
  ERROR_SENTINEL,
};

// Tag names the end-tag tests compare the input with.
const char *const end = "end";
const char *const raw_tag = "raw";
const char *const comment_tag = "comment";
const char *const doc_tag = "doc";

static void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

// White space inside a token that has already begun is consumed, not
// skipped: a skip there would move the token's start past the text.
static void consume_ws(TSLexer *lexer) {
  while (quillmere_iswspace(lexer->lookahead)) advance(lexer);
}

static bool accept(TSLexer *lexer, enum TokenType token) {
  lexer->result_symbol = token;
  return true;
}

// Advances over the characters of `word` while they match; stops at the
// first mismatch without consuming it.
static bool match_word(TSLexer *lexer, const char *word) {
  for (const char *p = word; *p != '\0'; p++) {
    if (lexer->lookahead != (unsigned char)*p) return false;
    advance(lexer);
  }
  return true;
}

// Outcome of a scan that may run into the end of input.
enum Outcome { DECLINED, CLAIMED, AT_END };

static bool is_line_end(int32_t c) { return c == '\n' || c == '\r'; }

static bool is_blank(int32_t c) { return c == ' ' || c == '\t'; }

static bool scan_front_matter(TSLexer *lexer) {
  for (int i = 0; i < 3; i++) {
    if (lexer->lookahead != '-') return false;
    advance(lexer);
  }
  while (is_blank(lexer->lookahead)) advance(lexer);
  if (!is_line_end(lexer->lookahead)) return false;

  for (;;) {
    // At a line terminator.
    int32_t terminator = lexer->lookahead;
    advance(lexer);
    if (terminator == '\r' && lexer->lookahead == '\n') advance(lexer);

    unsigned dashes = 0;
    while (lexer->lookahead == '-') {
      advance(lexer);
      dashes++;
    }
    if (dashes == 3) {
      while (is_blank(lexer->lookahead)) advance(lexer);
      if (lexer->lookahead == '\n') {
        advance(lexer);
        lexer->mark_end(lexer);
        return accept(lexer, FRONT_MATTER);
      }
      if (lexer->lookahead == '\r') {
        advance(lexer);
        if (lexer->lookahead == '\n') advance(lexer);
        lexer->mark_end(lexer);
        return accept(lexer, FRONT_MATTER);
      }
      if (lexer->eof(lexer)) {
        lexer->mark_end(lexer);
        return accept(lexer, FRONT_MATTER);
      }
    }

    while (!is_line_end(lexer->lookahead) && !lexer->eof(lexer)) advance(lexer);
    if (lexer->eof(lexer)) return false;
  }
}

// One line of an inline comment, from its "#"; it never declines short of
// the end of input.
static enum Outcome scan_inline_comment(TSLexer *lexer) {
  lexer->result_symbol = INLINE_COMMENT_CONTENT;
  advance(lexer);
  if (lexer->lookahead == 0) return AT_END;
  for (;;) {
    lexer->mark_end(lexer);
    int32_t c = lexer->lookahead;
    advance(lexer);
    if (c == '\n') {
      lexer->mark_end(lexer);
      return CLAIMED;
    }
    if (lexer->lookahead == '%') {
      advance(lexer);
      // The character before "%}" stays outside the token.
      if (lexer->lookahead == '}') {
        advance(lexer);
        return CLAIMED;
      }
    }
    if (lexer->lookahead == 0) return AT_END;
  }
}

// The name after "@param", plain or in brackets.
static bool scan_param_name(TSLexer *lexer) {
  bool bracketed = false;
  if (lexer->lookahead == '[') {
    advance(lexer);
    bracketed = true;
  }
  if (!quillmere_iswalpha(lexer->lookahead) && lexer->lookahead != '_') return false;
  advance(lexer);
  while (quillmere_iswalnum(lexer->lookahead) || lexer->lookahead == '_') advance(lexer);
  if (bracketed) {
    if (lexer->lookahead != ']') return false;
    advance(lexer);
  }
  lexer->mark_end(lexer);
  return accept(lexer, DOC_PARAM_NAME);
}

// After "{%" (and an optional "-"): whether "enddoc" and the tag's closer
// follow. Stops at the first mismatch without consuming it.
static bool match_enddoc_tag(TSLexer *lexer) {
  if (lexer->lookahead == '-') advance(lexer);
  consume_ws(lexer);
  if (!match_word(lexer, end) || !match_word(lexer, doc_tag)) return false;
  consume_ws(lexer);
  if (lexer->lookahead == '-') advance(lexer);
  if (lexer->lookahead != '%') return false;
  advance(lexer);
  if (lexer->lookahead != '}') return false;
  advance(lexer);
  return true;
}

static bool scan_example(TSLexer *lexer) {
  bool has_text = false;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == 0) return false;
    if (c == '@') return has_text && accept(lexer, DOC_EXAMPLE_CONTENT);
    if (c != '{') {
      advance(lexer);
      lexer->mark_end(lexer);
      has_text = true;
      continue;
    }

    lexer->mark_end(lexer);
    advance(lexer);
    unsigned braces = 1;
    while (lexer->lookahead == '{') {
      lexer->mark_end(lexer);
      advance(lexer);
      braces++;
    }
    bool text_before = has_text || braces >= 2;
    if (lexer->lookahead == '%') {
      advance(lexer);
      has_text = true;
      if (match_enddoc_tag(lexer)) return text_before && accept(lexer, DOC_EXAMPLE_CONTENT);
      // Another tag is text: the token takes it in.
      lexer->mark_end(lexer);
      continue;
    }
    if (lexer->lookahead == 0) return false;
    if (lexer->lookahead == '@') return text_before && accept(lexer, DOC_EXAMPLE_CONTENT);
    advance(lexer);
    lexer->mark_end(lexer);
    has_text = true;
  }
}

// Description text.
static enum Outcome scan_description(TSLexer *lexer) {
  bool has_text = false;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == 0) return AT_END;
    if (c == '@') return has_text && accept(lexer, DOC_CONTENT) ? CLAIMED : DECLINED;
    if (c != '{') {
      advance(lexer);
      lexer->mark_end(lexer);
      has_text = true;
      continue;
    }

    lexer->mark_end(lexer);
    advance(lexer);
    // A brace that opens no tag begins a type.
    if (lexer->lookahead != '%') return has_text && accept(lexer, DOC_CONTENT) ? CLAIMED : DECLINED;
    advance(lexer);
    bool text_before = has_text;
    has_text = true;
    if (match_enddoc_tag(lexer)) {
      return text_before && accept(lexer, DOC_CONTENT) ? CLAIMED : DECLINED;
    }
    // Another tag is text: the token takes it in, so it is never empty.
    lexer->mark_end(lexer);
  }
}

// At the lookahead, tests for the tag (in the line form, the word) that ends
// a comment or raw body. Returns the body's token, or -1 with at least one
// character consumed.
static int match_body_end(TSLexer *lexer, const bool *valid_symbols, bool line_form) {
  if (!line_form) {
    int32_t c = lexer->lookahead;
    advance(lexer);
    if (c != '{') return -1;
    c = lexer->lookahead;
    advance(lexer);
    if (c != '%') return -1;
    if (lexer->lookahead == '-') advance(lexer);
    consume_ws(lexer);
  }

  if (lexer->lookahead == 'e') {
    for (const char *p = end; *p != '\0'; p++) {
      int32_t c = lexer->lookahead;
      advance(lexer);
      if (c != (unsigned char)*p) return -1;
    }
  }

  bool raw_matched = match_word(lexer, raw_tag);
  int result = -1;
  if (match_word(lexer, comment_tag)) {
    if (valid_symbols[PAIRED_COMMENT_CONTENT]) {
      result = PAIRED_COMMENT_CONTENT;
    } else if (line_form) {
      // The line form has no closer to check.
      return PAIRED_COMMENT_CONTENT_LIQ;
    }
  }
  if (result < 0) {
    if (!raw_matched || !valid_symbols[RAW_CONTENT]) {
      advance(lexer);
      return -1;
    }
    result = RAW_CONTENT;
  }

  consume_ws(lexer);
  if (lexer->lookahead == '-') advance(lexer);
  int32_t c = lexer->lookahead;
  advance(lexer);
  if (c != '%') return -1;
  c = lexer->lookahead;
  advance(lexer);
  if (c != '}') return -1;
  return result;
}

// The body of a comment block (tag or line form) or of a raw block, up to
// its closing tag or a nested opening tag of the same kind.
static bool scan_body(TSLexer *lexer, const bool *valid_symbols) {
  bool line_form = valid_symbols[PAIRED_COMMENT_CONTENT_LIQ];
  if (lexer->lookahead == 0) return false;
  for (;;) {
    consume_ws(lexer);
    lexer->mark_end(lexer);
    int token = match_body_end(lexer, valid_symbols, line_form);
    if (token >= 0) return accept(lexer, (enum TokenType)token);
    if (lexer->lookahead == 0) return false;
  }
}

QUILLMERE_STATELESS_SCANNER(liquid)

bool tree_sitter_liquid_external_scanner_scan(void *payload, TSLexer *lexer,
                                              const bool *valid_symbols) {
  (void)payload;
  if (valid_symbols[ERROR_SENTINEL]) return false;
  if (valid_symbols[FRONT_MATTER]) return scan_front_matter(lexer);

  advance_ws(lexer);

  // An unclosed inline comment or description falls through to the later
  // tests at the end of input.
  if (valid_symbols[INLINE_COMMENT_CONTENT] && lexer->lookahead == '#') {
    if (scan_inline_comment(lexer) == CLAIMED) return true;
  }
  if (valid_symbols[DOC_PARAM_NAME]) return scan_param_name(lexer);
  if (valid_symbols[DOC_EXAMPLE_CONTENT]) return scan_example(lexer);
  if (valid_symbols[DOC_CONTENT]) {
    enum Outcome outcome = scan_description(lexer);
    if (outcome != AT_END) return outcome == CLAIMED;
  }
  if (!valid_symbols[PAIRED_COMMENT_CONTENT] && !valid_symbols[PAIRED_COMMENT_CONTENT_LIQ] &&
      !valid_symbols[RAW_CONTENT]) {
    return false;
  }
  return scan_body(lexer, valid_symbols);
}
