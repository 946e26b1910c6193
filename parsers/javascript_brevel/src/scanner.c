// External scanner of the JavaScript grammar: automatic semicolons, template
// characters, the conditional "?", the arrow before an expression body,
// HTML-style comment lines and JSX text. It keeps no state: every decision
// rests on the valid tokens and the characters ahead.

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_charclass.h"
#include "template_and_html_comment.h"
#include "tree_sitter/parser.h"
#include "whitespace_and_comments.h"

#include "quillmere_stateless_scanner.h"

enum TokenType {
  AUTOMATIC_SEMICOLON,
  TEMPLATE_CHARS,
  TERNARY_QMARK,
  SHORTHAND_ARROW,
  HTML_COMMENT,
  LOGICAL_OR,
  LEFT_PAREN,
  LEFT_BRACKET,
  LEFT_BRACE,
  ESCAPE_SEQUENCE,
  REGEX_PATTERN,
  JSX_TEXT,
};

QUILLMERE_STATELESS_SCANNER(javascript_brevel)

static bool is_decimal_digit(int32_t c) { return c >= '0' && c <= '9'; }

static bool is_hex_digit(int32_t c) {
  return is_decimal_digit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

static bool is_ascii_letter(int32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Consumes up to `limit` characters that satisfy `test`; returns how many.
static unsigned consume_run(TSLexer *lexer, bool (*test)(int32_t), unsigned limit) {
  unsigned count = 0;
  while (count < limit && test(lexer->lookahead)) {
    js_consume(lexer);
    count++;
  }
  return count;
}

// Text between JSX tags. Returns true when it claims text; otherwise the
// caller goes on from where this stopped.
static bool scan_jsx_child_text(TSLexer *lexer) {
  lexer->result_symbol = JSX_TEXT;
  bool nonblank = false;
  bool blank_after_newline = false;

  for (;;) {
    int32_t c = lexer->lookahead;
    if (lexer->eof(lexer) || c == '<' || c == '>' || c == '{' || c == '}') {
      lexer->mark_end(lexer);
      return nonblank;
    }

    if (c == '&') {
      lexer->mark_end(lexer);
      js_consume(lexer);
      unsigned count;
      if (lexer->lookahead == '#') {
        js_consume(lexer);
        if (lexer->lookahead == 'x' || lexer->lookahead == 'X') {
          js_consume(lexer);
          count = consume_run(lexer, is_hex_digit, 6);
        } else {
          count = consume_run(lexer, is_decimal_digit, 5);
        }
      } else {
        count = consume_run(lexer, is_ascii_letter, 30);
      }
      if (count > 0 && lexer->lookahead == ';') {
        // A character reference follows: the text ends before its "&".
        return nonblank;
      }
      blank_after_newline = false;
      nonblank = true;
      continue;
    }

    bool is_space = quillmere_iswspace(c);
    js_consume(lexer);
    if (c == '\n') {
      blank_after_newline = true;
    } else {
      blank_after_newline = blank_after_newline && is_space;
    }
    if (!blank_after_newline) nonblank = true;
  }
}

// The zero-width statement end at a line break, a closing brace, the end of
// input or a comment that crosses a line. *scanned_comment tells the caller
// whether a comment was skipped on the way.
static bool scan_automatic_semicolon(TSLexer *lexer, const bool *valid_symbols,
                                     bool *scanned_comment) {
  lexer->result_symbol = AUTOMATIC_SEMICOLON;
  lexer->mark_end(lexer);

  for (;;) {
    if (lexer->lookahead == '/') {
      int result = scan_whitespace_and_comments(lexer, scanned_comment, false);
      if (result == 0) return false;
      if (result == 2 && !valid_symbols[LOGICAL_OR] && lexer->lookahead != ',' &&
          lexer->lookahead != '=') {
        return true;
      }
    } else if (lexer->eof(lexer)) {
      return true;
    }

    if (lexer->lookahead == '}') return true;
    if (lexer->is_at_included_range_start(lexer)) return true;
    if (js_is_line_break(lexer->lookahead)) break;
    if (!quillmere_iswspace(lexer->lookahead)) return false;
    js_skip(lexer);
  }

  js_skip(lexer);
  if (scan_whitespace_and_comments(lexer, scanned_comment, true) == 0) return false;

  switch (lexer->lookahead) {
    case '%':
    case '&':
    case '*':
    case ',':
    case '/':
    case ':':
    case ';':
    case '<':
    case '=':
    case '>':
    case '?':
    case '^':
    case '`':
    case '|':
      return false;

    case '!':
      js_skip(lexer);
      return lexer->lookahead != '=';

    case '+':
      js_skip(lexer);
      return lexer->lookahead == '+';

    case '-':
      js_skip(lexer);
      return lexer->lookahead == '-';

    case '.':
      js_skip(lexer);
      return is_decimal_digit(lexer->lookahead);

    case '(':
      return !valid_symbols[LEFT_PAREN];
    case '[':
      return !valid_symbols[LEFT_BRACKET];
    case '{':
      return !valid_symbols[LEFT_BRACE];

    case 'i': {
      js_skip(lexer);
      if (lexer->lookahead != 'n') return true;
      js_skip(lexer);
      if (!quillmere_iswalpha(lexer->lookahead)) return false;  // "in"
      for (const char *rest = "stanceof"; *rest != '\0'; rest++) {
        if (lexer->lookahead != *rest) return true;
        js_skip(lexer);
      }
      return quillmere_iswalpha(lexer->lookahead);
    }

    default:
      return true;
  }
}

// The conditional "?", entered with the lookahead on it; "??", "??=" and
// optional chaining are left to the generated lexer.
static bool scan_ternary_qmark(TSLexer *lexer) {
  js_consume(lexer);
  if (lexer->lookahead == '?') return false;
  lexer->mark_end(lexer);
  lexer->result_symbol = TERNARY_QMARK;
  if (lexer->lookahead != '.') return true;
  js_consume(lexer);
  return is_decimal_digit(lexer->lookahead);  // "?.5" is "?" and a number
}

// "=>" when the body after it does not begin with "{".
static bool scan_shorthand_arrow(TSLexer *lexer) {
  lexer->result_symbol = SHORTHAND_ARROW;
  while (quillmere_iswspace(lexer->lookahead)) js_skip(lexer);
  if (lexer->lookahead != '=') return false;
  js_consume(lexer);
  if (lexer->lookahead != '>') return false;
  js_consume(lexer);
  lexer->mark_end(lexer);
  while (quillmere_iswspace(lexer->lookahead)) js_skip(lexer);
  return lexer->lookahead != '{';
}

bool tree_sitter_javascript_brevel_external_scanner_scan(void *payload, TSLexer *lexer,
                                                         const bool *valid_symbols) {
  (void)payload;

  if (valid_symbols[TEMPLATE_CHARS]) {
    // Both valid only while the parser recovers from an error.
    if (valid_symbols[AUTOMATIC_SEMICOLON]) return false;
    return scan_template_text(lexer, TEMPLATE_CHARS);
  }

  if (valid_symbols[JSX_TEXT] && scan_jsx_child_text(lexer)) return true;

  if (valid_symbols[AUTOMATIC_SEMICOLON]) {
    bool scanned_comment = false;
    if (scan_automatic_semicolon(lexer, valid_symbols, &scanned_comment)) return true;
    if (!scanned_comment && valid_symbols[TERNARY_QMARK] && lexer->lookahead == '?') {
      return scan_ternary_qmark(lexer);
    }
    if (valid_symbols[SHORTHAND_ARROW] && lexer->lookahead == '=') {
      return scan_shorthand_arrow(lexer);
    }
    return false;
  }

  if (valid_symbols[TERNARY_QMARK]) {
    while (quillmere_iswspace(lexer->lookahead)) js_skip(lexer);
    if (lexer->lookahead == '?') return scan_ternary_qmark(lexer);
  }

  if (valid_symbols[SHORTHAND_ARROW]) return scan_shorthand_arrow(lexer);

  if (valid_symbols[HTML_COMMENT] && !valid_symbols[LOGICAL_OR] &&
      !valid_symbols[ESCAPE_SEQUENCE] && !valid_symbols[REGEX_PATTERN]) {
    return scan_html_comment(lexer, HTML_COMMENT);
  }

  return false;
}
