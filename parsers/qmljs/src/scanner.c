// External scanner of the QML grammar: automatic semicolons in script code,
// template characters, the conditional "?" and HTML-style comment lines. It
// keeps no state. Its semicolon and question-mark rules are its own; the
// template and HTML-comment steps are the JavaScript scanner's.

#include <stdbool.h>
#include <stdint.h>

#include "javascript_brevel/src/template_and_html_comment.h"
#include "quillmere_charclass.h"
#include "tree_sitter/parser.h"

#include "quillmere_stateless_scanner.h"

enum TokenType {
  AUTOMATIC_SEMICOLON,
  TEMPLATE_CHARS,
  TERNARY_QMARK,
  HTML_COMMENT,
  LOGICAL_OR,
  ESCAPE_SEQUENCE,
  REGEX_PATTERN,
  JSX_TEXT,
  FUNCTION_SIGNATURE_AUTOMATIC_SEMICOLON,
  ERROR_RECOVERY,
};

QUILLMERE_STATELESS_SCANNER(qmljs)

static void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

static bool is_decimal_digit(int32_t c) { return c >= '0' && c <= '9'; }

// After a "}" on the statement's line: a ":" that follows belongs to an
// object literal or a label only where an operator may follow.
static bool scan_closing_brace(TSLexer *lexer, const bool *valid_symbols) {
  skip(lexer);
  while (quillmere_iswspace(lexer->lookahead)) skip(lexer);
  if (lexer->lookahead == ':') return valid_symbols[LOGICAL_OR];
  return true;
}

static bool is_ascii_letter(int32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A semicolon before a word on the next line. Which reading of the text
// before the semicolon holds can depend on that word: after "let x" in a
// for head, "of" goes on with the head, any other word makes "let x" a
// declaration that ends at the semicolon. Nothing in the tree records that
// the word decided it, so its letters are read as look-ahead: an edit of
// the word then reaches this token and the node that holds it.
static bool semicolon_before_word(TSLexer *lexer) {
  while (is_ascii_letter(lexer->lookahead)) skip(lexer);
  return true;
}

// The zero-width statement end. *scanned_comment tells the caller whether a
// line comment was passed on a following line.
static bool scan_automatic_semicolon(TSLexer *lexer, const bool *valid_symbols,
                                     bool *scanned_comment) {
  lexer->result_symbol = AUTOMATIC_SEMICOLON;
  lexer->mark_end(lexer);

  // The statement's own line: only white space may stand before a line feed.
  for (;;) {
    if (lexer->eof(lexer)) return true;
    if (lexer->lookahead == '}') return scan_closing_brace(lexer, valid_symbols);
    if (!quillmere_iswspace(lexer->lookahead)) return false;
    bool line_feed = lexer->lookahead == '\n';
    skip(lexer);
    if (line_feed) break;
  }

  // Following lines: white space and comments up to the first character.
  *scanned_comment = false;
  for (;;) {
    while (quillmere_iswspace(lexer->lookahead)) skip(lexer);
    if (lexer->lookahead != '/') break;
    skip(lexer);
    if (lexer->lookahead == '*') {
      skip(lexer);
      while (!lexer->eof(lexer)) {
        if (lexer->lookahead == '*') {
          skip(lexer);
          if (lexer->lookahead == '/') {
            skip(lexer);
            break;
          }
        } else {
          skip(lexer);
        }
      }
    } else if (lexer->lookahead == '/') {
      skip(lexer);
      while (!lexer->eof(lexer) && lexer->lookahead != '\n') skip(lexer);
      *scanned_comment = true;
    } else {
      return false;  // a division or a regular expression continues
    }
  }

  if (lexer->eof(lexer)) return true;

  switch (lexer->lookahead) {
    case '%':
    case '&':
    case '*':
    case ',':
    case '.':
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

    case '(':
    case '[':
      return !valid_symbols[LOGICAL_OR];

    case '{':
      return !valid_symbols[FUNCTION_SIGNATURE_AUTOMATIC_SEMICOLON];

    case '+':
      skip(lexer);
      return lexer->lookahead == '+';

    case '-':
      skip(lexer);
      return lexer->lookahead == '-';

    case '!':
      skip(lexer);
      return lexer->lookahead != '=';

    case 'i': {
      skip(lexer);
      if (lexer->lookahead != 'n') return semicolon_before_word(lexer);
      skip(lexer);
      if (!quillmere_iswalpha(lexer->lookahead)) return false;  // "in"
      for (const char *rest = "stanceof"; *rest != '\0'; rest++) {
        if (lexer->lookahead != *rest) return semicolon_before_word(lexer);
        skip(lexer);
      }
      return quillmere_iswalpha(lexer->lookahead) && semicolon_before_word(lexer);
    }

    default:
      return semicolon_before_word(lexer);
  }
}

// The conditional "?"; optional chaining, "??" and the optional marker of a
// parameter or member ("x?: T", "(x?)", "(x?, y)") are left to the lexer.
static bool scan_ternary_qmark(TSLexer *lexer) {
  while (quillmere_iswspace(lexer->lookahead)) skip(lexer);
  if (lexer->lookahead != '?') return false;
  js_consume(lexer);
  if (lexer->lookahead == '.' || lexer->lookahead == '?') return false;

  lexer->mark_end(lexer);
  lexer->result_symbol = TERNARY_QMARK;

  while (quillmere_iswspace(lexer->lookahead)) js_consume(lexer);
  switch (lexer->lookahead) {
    case ')':
    case ',':
    case ':':
      return false;
    case '.':
      js_consume(lexer);
      return is_decimal_digit(lexer->lookahead);  // "? .5" starts a number
    default:
      return true;
  }
}

bool tree_sitter_qmljs_external_scanner_scan(void *payload, TSLexer *lexer,
                                             const bool *valid_symbols) {
  (void)payload;

  if (valid_symbols[TEMPLATE_CHARS]) {
    // Both valid only while the parser recovers from an error.
    if (valid_symbols[AUTOMATIC_SEMICOLON]) return false;
    return scan_template_text(lexer, TEMPLATE_CHARS);
  }

  if (valid_symbols[AUTOMATIC_SEMICOLON] || valid_symbols[FUNCTION_SIGNATURE_AUTOMATIC_SEMICOLON]) {
    bool scanned_comment = false;
    if (scan_automatic_semicolon(lexer, valid_symbols, &scanned_comment)) return true;
    if (!scanned_comment && valid_symbols[TERNARY_QMARK] && lexer->lookahead == '?') {
      return scan_ternary_qmark(lexer);
    }
    return false;
  }

  if (valid_symbols[TERNARY_QMARK]) return scan_ternary_qmark(lexer);

  if (valid_symbols[HTML_COMMENT] && !valid_symbols[LOGICAL_OR] &&
      !valid_symbols[ESCAPE_SEQUENCE] && !valid_symbols[REGEX_PATTERN]) {
    return scan_html_comment(lexer, HTML_COMMENT);
  }

  return false;
}
