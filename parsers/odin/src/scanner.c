// Implicit newlines, backslash continuations, the comma that ends a line,
// float literals and nested block comments. The scanner keeps no state.

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_charclass.h"
#include "quillmere_last_opening.h"

#include "quillmere_stateless_scanner.h"

enum TokenType {
  NEWLINE,
  BACKSLASH,
  LINE_ENDING_COMMA,
  FLOAT,
  BLOCK_COMMENT,
  LBRACE,
  DOUBLE_QUOTE,
};

// What a step did: claimed a token, declined the scan, or handed over to
// the next step. A step that hands over after consuming characters makes
// the scan decline: a later token would swallow or drop those characters.
typedef enum { CLAIM, DECLINE, NEXT, NEXT_CONSUMED } StepResult;

static void consume(TSLexer *lexer) { lexer->advance(lexer, false); }
static void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

static bool is_space(int32_t c) { return quillmere_iswspace(c) != 0; }
static bool is_digit(int32_t c) { return c >= '0' && c <= '9'; }

static void skip_spaces_in_line(TSLexer *lexer) {
  while (is_space(lexer->lookahead) && lexer->lookahead != '\n') skip(lexer);
}

static StepResult claim(TSLexer *lexer, enum TokenType token) {
  lexer->result_symbol = token;
  return CLAIM;
}

static StepResult scan_float(TSLexer *lexer, const bool *valid_symbols) {
  skip_spaces_in_line(lexer);
  if (!valid_symbols[NEWLINE]) {
    while (is_space(lexer->lookahead)) skip(lexer);
  }

  bool digits_before = false;
  bool digits_after = false;
  bool after_point = false;
  bool exponent = false;
  bool exponent_digit = false;
  bool consumed = false;

  int32_t c = lexer->lookahead;
  if (c == '+' || c == '-') {
    consume(lexer);
    consumed = true;
  } else if (c == '.') {
    lexer->mark_end(lexer);
    consume(lexer);
    if (lexer->lookahead == '.') {
      consume(lexer);
      return NEXT_CONSUMED;
    }
    lexer->mark_end(lexer);
    after_point = true;
    consumed = true;
  } else if (is_digit(c)) {
    consume(lexer);
    digits_before = true;
    consumed = true;
  } else {
    return NEXT;
  }

  for (;;) {
    c = lexer->lookahead;
    bool some_digits = digits_before || digits_after;
    if (c == '.') {
      if ((after_point || exponent) && some_digits) {
        lexer->mark_end(lexer);
        return claim(lexer, FLOAT);
      }
      lexer->mark_end(lexer);
      consume(lexer);
      if (lexer->lookahead == '.') {
        consume(lexer);
        return NEXT_CONSUMED;
      }
      lexer->mark_end(lexer);
      if (some_digits && !is_digit(lexer->lookahead)) return claim(lexer, FLOAT);
      after_point = true;
    } else if (c == 'e' || c == 'E') {
      if (exponent && some_digits) {
        lexer->mark_end(lexer);
        return claim(lexer, FLOAT);
      }
      if (!some_digits) return consumed ? NEXT_CONSUMED : NEXT;
      consume(lexer);
      exponent = true;
    } else if (c == '+' || c == '-') {
      if (!exponent || exponent_digit) return NEXT_CONSUMED;
      consume(lexer);
    } else if (c == 'i' || c == 'j' || c == 'k') {
      if (!digits_after) return NEXT_CONSUMED;
      consume(lexer);
      lexer->mark_end(lexer);
      return claim(lexer, FLOAT);
    } else if (is_digit(c)) {
      consume(lexer);
      if (after_point) {
        digits_after = true;
      } else {
        digits_before = true;
      }
      if (exponent) exponent_digit = true;
    } else {
      if ((after_point || exponent) && some_digits) {
        lexer->mark_end(lexer);
        return claim(lexer, FLOAT);
      }
      if (digits_before) return DECLINE;
      return NEXT_CONSUMED;
    }
  }
}

static StepResult scan_line_ending_comma(TSLexer *lexer) {
  skip_spaces_in_line(lexer);
  if (lexer->lookahead != ',') return NEXT;
  consume(lexer);
  lexer->result_symbol = LINE_ENDING_COMMA;
  lexer->mark_end(lexer);
  while (is_space(lexer->lookahead) && lexer->lookahead != '\n') consume(lexer);
  if (lexer->lookahead != '\n') return NEXT_CONSUMED;
  while (is_space(lexer->lookahead)) consume(lexer);
  return lexer->lookahead == '}' ? DECLINE : CLAIM;
}

// The most white space read after a line feed for the word that follows.
#define NEWLINE_LOOKAHEAD_MAX 128

static StepResult scan_newline(TSLexer *lexer, const bool *valid_symbols) {
  skip_spaces_in_line(lexer);
  if (lexer->lookahead != '\n') return NEXT;
  consume(lexer);
  lexer->result_symbol = NEWLINE;
  lexer->mark_end(lexer);

  // The rest is look-ahead: the token is the line feed.
  bool blank_line = false;
  unsigned spaces = 0;
  while (is_space(lexer->lookahead)) {
    // Before this much white space the line feed ends the statement, and
    // no word after it is looked for: a long run of blank lines would
    // otherwise be read to its end again after every line feed in it.
    if (++spaces > NEWLINE_LOOKAHEAD_MAX) return CLAIM;
    if (lexer->lookahead == '\n') blank_line = true;
    consume(lexer);
  }

  char word[6] = {0};
  unsigned length = 0;
  while (length < 5 && !is_space(lexer->lookahead)) {
    word[length++] = (char)(lexer->lookahead & 0xFF);
    consume(lexer);
  }

  bool is_where = word[0] == 'w' && word[1] == 'h' && word[2] == 'e' && word[3] == 'r' &&
                  word[4] == 'e';
  bool is_else = word[0] == 'e' && word[1] == 'l' && word[2] == 's' && word[3] == 'e' &&
                 word[4] == 0;
  if (is_where || is_else) {
    // The line break is no token before the keyword.
    if (!is_space(lexer->lookahead)) return CLAIM;
    return NEXT_CONSUMED;
  }
  if (word[0] == '{' && word[1] == 0 && !blank_line && valid_symbols[LBRACE]) return DECLINE;
  return CLAIM;
}

static StepResult scan_backslash(TSLexer *lexer) {
  consume(lexer);
  if (lexer->lookahead != '\n') return NEXT_CONSUMED;
  consume(lexer);
  while (is_space(lexer->lookahead)) consume(lexer);
  return claim(lexer, BACKSLASH);
}

// A comment that the input ends in is declined. Where every token is valid
// (error recovery, and the parse states after "or_break") it ends in front
// of its last opening where it can (quillmere_last_opening.h): there "/" and
// "*" cannot follow each other, so the parse fails at that opening as it
// would have at the first. Elsewhere the text of a string or a build tag may
// hold such an opening.
static bool scan_block_comment(TSLexer *lexer, const bool *valid_symbols) {
  bool every_token_valid = true;
  for (unsigned i = NEWLINE; i <= DOUBLE_QUOTE; i++) {
    if (!valid_symbols[i]) every_token_valid = false;
  }

  while (is_space(lexer->lookahead)) skip(lexer);
  if (lexer->lookahead != '/' || !valid_symbols[BLOCK_COMMENT]) return false;
  consume(lexer);
  if (lexer->lookahead != '*') return false;
  consume(lexer);
  if (lexer->lookahead == '"') return false;

  unsigned depth = 1;
  bool star_seen = false;
  QuillmereLastOpening last = {false, false, false};
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '*') {
      star_seen = true;
      consume(lexer);
    } else if (c == '/') {
      if (!star_seen) quillmere_last_opening_slash(&last, lexer);
      consume(lexer);
      if (star_seen) {
        quillmere_last_opening_closed(&last);
        if (--depth == 0) {
          lexer->mark_end(lexer);
          lexer->result_symbol = BLOCK_COMMENT;
          return true;
        }
      } else if (lexer->lookahead == '*') {
        consume(lexer);
        quillmere_last_opening_opened(&last);
        // Deeper than any real comment: the text cannot close it.
        if (depth == UINT32_MAX) return false;
        depth++;
      }
      star_seen = false;
    } else if (c == 0) {
      if (!every_token_valid || !quillmere_last_opening_ends(&last)) return false;
      lexer->result_symbol = BLOCK_COMMENT;
      return true;
    } else {
      star_seen = false;
      consume(lexer);
    }
  }
}

QUILLMERE_STATELESS_SCANNER(odin)

bool tree_sitter_odin_external_scanner_scan(void *payload, TSLexer *lexer,
                                            const bool *valid_symbols) {
  (void)payload;
  StepResult result = NEXT;

  if (valid_symbols[FLOAT]) {
    result = scan_float(lexer, valid_symbols);
  } else if (valid_symbols[LINE_ENDING_COMMA]) {
    result = scan_line_ending_comma(lexer);
  }
  if (result == CLAIM) return true;
  if (result != NEXT) return false;

  if (valid_symbols[NEWLINE]) {
    result = scan_newline(lexer, valid_symbols);
    if (result == CLAIM) return true;
    if (result != NEXT) return false;
  }

  if (valid_symbols[BACKSLASH] && lexer->lookahead == '\\') {
    result = scan_backslash(lexer);
    if (result == CLAIM) return true;
    return false;
  }

  return scan_block_comment(lexer, valid_symbols);
}
