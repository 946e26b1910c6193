// Automatic semicolons, the colon of a conditional expression and the bodies
// of preprocessor directives in SourcePawn. Stateless: every decision is
// taken from the text ahead.

#include "tree_sitter/parser.h"

#include <ctype.h>
#include <stdbool.h>
#include <stdint.h>
#include <wchar.h>
#include <wctype.h>

#include "quillmere_charclass.h"
#include "quillmere_stateless_scanner.h"

// Finds three tokens that depend on more text than the token itself holds. The scan function tries
// at most one of them per call, the semicolon first, and returns that helper's answer without
// falling back to another. Each helper sets the result symbol before it knows the outcome, so the
// symbol counts only when it returns true. Where mark_end is called decides how much text the
// token takes; whatever is read after the last mark is only looked at.
enum TokenType {
  AUTOMATIC_SEMICOLON,
  TERNARY_COLON,
  PREPROC_ARG,
};

QUILLMERE_STATELESS_SCANNER(sourcepawn)

// Exported beside the scanner functions; no language record refers to it.
void tree_sitter_sourcepawn_external_scanner_reset(void) {}

static inline void skip(TSLexer *lexer) { lexer->advance(lexer, true); }
static inline void consume(TSLexer *lexer) { lexer->advance(lexer, false); }

// The first character of a word: alphabetic as the C library classifies it.
// Code points that the platform's wide characters cannot hold are no
// letters.
static bool is_word_start(int32_t c) {
  // The range checks must precede the calls: isalpha is defined only for unsigned char values and
  // EOF. An underscore is not accepted here, so the caller tests for it.
  if (c < 0) return false;
  if (c < 128) return isalpha((int)c) != 0;
  if (c > 0x10FFFF) return false;
#if WCHAR_MAX < 0x10FFFF
  if (c > (int32_t)WCHAR_MAX) return false;
#endif
  return iswalpha((wint_t)c) != 0;
}

static bool is_word_char(int32_t c) { return c == '_' || quillmere_iswalnum(c); }

// Skips white space and comments. Returns false after skipping a "/" that
// opens no comment.
static bool scan_whitespace_and_comments(TSLexer *lexer) {
  for (;;) {
    while (quillmere_iswspace(lexer->lookahead)) skip(lexer);
    if (lexer->lookahead != '/') return true;
    skip(lexer);
    if (lexer->lookahead == '/') {
      while (lexer->lookahead != '\n' && !lexer->eof(lexer)) skip(lexer);
    } else if (lexer->lookahead == '*') {
      skip(lexer);
      for (;;) {
        if (lexer->eof(lexer)) break;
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
    } else {
      return false;
    }
  }
}

// Inserts an empty token at a line break unless the next line seems to carry the expression on.
// After "a", a line starting "+ b" gives no semicolon, while "++b" does.
static bool scan_automatic_semicolon(TSLexer *lexer) {
  lexer->result_symbol = AUTOMATIC_SEMICOLON;
  // Marked before anything is read, which keeps the token empty however far the scan looks.
  lexer->mark_end(lexer);

  for (;;) {
    if (lexer->lookahead == 0 || lexer->lookahead == '}') return true;
    if (lexer->is_at_included_range_start(lexer)) return true;
    if (lexer->lookahead == '\n') break;
    if (!quillmere_iswspace(lexer->lookahead)) return false;
    skip(lexer);
  }

  skip(lexer);
  if (!scan_whitespace_and_comments(lexer)) return false;

  int32_t c = lexer->lookahead;
  switch (c) {
    case '!':
      skip(lexer);
      return lexer->lookahead != '=';
    case '%':
    case '&':
    case '(':
    case '*':
    case ',':
    case '.':
    case '/':
    case ':':
    case ';':
    case '<':
    case '=':
    case '>':
    case '?':
    case '[':
    case '^':
    case '|':
      return false;
    case '+':
      skip(lexer);
      return lexer->lookahead == '+';
    case '-':
      skip(lexer);
      return lexer->lookahead == '-';
    default:
      break;
  }

  if (c == '_' || is_word_start(c)) {
    skip(lexer);
    while (is_word_char(lexer->lookahead)) skip(lexer);
    scan_whitespace_and_comments(lexer);
    c = lexer->lookahead;
    // A word followed by one of these gets no semicolon before it: "foo" then "bar;" declines,
    // "foo" then "bar = 1" accepts.
    return c != ',' && c != ';' && c != '[';
  }
  return true;
}

static bool scan_ternary_colon(TSLexer *lexer) {
  lexer->result_symbol = TERNARY_COLON;
  while (quillmere_iswspace(lexer->lookahead)) skip(lexer);
  if (lexer->lookahead != ':') return false;
  consume(lexer);
  lexer->mark_end(lexer);
  // The first colon of a "::" is declined.
  return lexer->lookahead != ':';
}

static void update_escaped(bool *escaped, int32_t c) {
  if (c == '\\') {
    *escaped = true;
  } else if (c != '\r') {
    *escaped = false;
  }
}

static bool scan_preproc_arg(TSLexer *lexer) {
  lexer->result_symbol = PREPROC_ARG;
  if (lexer->lookahead == '(') return false;

  bool escaped = false;
  bool trailing_comment = false;

  for (;;) {
    if (lexer->lookahead == '/') {
      // Provisional end: it stands if this slash opens a comment that nothing but white space
      // follows.
      lexer->mark_end(lexer);
      update_escaped(&escaped, '/');
      consume(lexer);
      if (lexer->lookahead == '/') return true;
      if (lexer->lookahead == '*') {
        update_escaped(&escaped, '*');
        consume(lexer);
        for (;;) {
          // A comment that runs past the line ends the argument before its opening slash.
          if (lexer->eof(lexer) || (lexer->lookahead == '\n' && !escaped)) return true;
          int32_t c = lexer->lookahead;
          update_escaped(&escaped, c);
          consume(lexer);
          if (c == '*') {
            if (lexer->lookahead == '/') {
              update_escaped(&escaped, '/');
              consume(lexer);
              break;
            }
            if (lexer->eof(lexer)) break;
          }
        }
        trailing_comment = true;
        continue;
      }
    }

    bool at_end = lexer->eof(lexer);
    // Text after a comment makes that comment part of the argument again.
    if (!at_end && !quillmere_iswspace(lexer->lookahead)) trailing_comment = false;

    if (at_end || (lexer->lookahead == '\n' && !escaped)) {
      if (!trailing_comment) lexer->mark_end(lexer);
      // Read after the mark, so the line break stays outside the token.
      consume(lexer);
      return true;
    }

    update_escaped(&escaped, lexer->lookahead);
    consume(lexer);
  }
}

bool tree_sitter_sourcepawn_external_scanner_scan(void *payload, TSLexer *lexer,
                                                  const bool *valid_symbols) {
  (void)payload;
  if (valid_symbols[AUTOMATIC_SEMICOLON] && lexer->lookahead != ':' &&
      lexer->lookahead != '?') {
    return scan_automatic_semicolon(lexer);
  }
  if (valid_symbols[PREPROC_ARG]) return scan_preproc_arg(lexer);
  if (valid_symbols[TERNARY_COLON]) return scan_ternary_colon(lexer);
  return false;
}
