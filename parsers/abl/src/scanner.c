// External scanner of the ABL grammar. It keeps no state: every decision
// depends on the text ahead and on the tokens the parser can take.
//
// It tells the separators of qualified names and member access from the
// period that ends a statement and from a plain colon, reads strings with
// their attribute suffix, nested block comments, the openings and values of
// preprocessor references, escapes, the end of the input, and the
// zero-width markers before a statement label and before an END that closes
// a block right after THEN or ELSE.

#include "tree_sitter/parser.h"
#include "quillmere_charclass.h"

#include <stdbool.h>
#include <stdint.h>
#include <string.h>

#include "quillmere_stateless_scanner.h"

enum TokenType {
  NAMEDOT,
  NAMECOLON,
  NAMEDOUBLECOLON,
  NAMEPLUS,
  COLON,
  TERMINATOR_DOT,
  STRING_LITERAL,
  BLOCK_COMMENT,
  MACRO_EXTRA_START,
  PREPROCESSOR_VALUE,
  PREPROCESSOR_VALUE_AFTER_EQUALS,
  PREPROCESSOR_START,
  LABEL_START,
  ESCAPE,
  END_OF_FILE,
  EMPTY_STATEMENT,
  INCLUDE_STRING_LITERAL,
};

QUILLMERE_STATELESS_SCANNER(abl)

static void consume(TSLexer *lexer) { lexer->advance(lexer, false); }
static void skip(TSLexer *lexer) { lexer->advance(lexer, true); }
static bool at_end(TSLexer *lexer) { return lexer->eof(lexer); }

static bool accept(TSLexer *lexer, enum TokenType token) {
  lexer->result_symbol = token;
  return true;
}

static bool is_digit(int32_t c) { return c >= '0' && c <= '9'; }

static bool is_name_start(int32_t c) { return quillmere_iswalpha(c) || c == '_'; }

static bool label_space(int32_t c) {
  return quillmere_iswspace(c) || c == 0x200B || c == 0x2060 || c == 0xFEFF;
}

static bool label_name_char(int32_t c) {
  if (quillmere_iswalnum(c)) return true;
  switch (c) {
    case '!': case '#': case '$': case '%': case '&': case '*':
    case '+': case '-': case '/': case '@': case '_':
      return true;
    default:
      return c >= 0x80 && !label_space(c);
  }
}

static bool is_reference_name_char(int32_t c) {
  return quillmere_iswalnum(c) || c == '_' || c == '-';
}

// Passes over white space, "~" and line continuations. False at a
// backslash that does not continue the line.
static bool skip_space(TSLexer *lexer, bool as_skip) {
  for (;;) {
    int32_t c = lexer->lookahead;
    if (quillmere_iswspace(c) || c == '~' || c == 0x200B || c == 0x2060 || c == 0xFEFF) {
      lexer->advance(lexer, as_skip);
    } else if (c == '\\') {
      lexer->advance(lexer, as_skip);
      if (lexer->lookahead == '\r') lexer->advance(lexer, as_skip);
      if (lexer->lookahead != '\n') return false;
      lexer->advance(lexer, as_skip);
    } else {
      return true;
    }
  }
}

// After "/*": consumes up to the matching "*/", nested comments counted.
static bool scan_block_comment(TSLexer *lexer) {
  if (at_end(lexer)) return false;
  unsigned depth = 1;
  for (;;) {
    int32_t c = lexer->lookahead;
    consume(lexer);
    if (c == '*' && lexer->lookahead == '/') {
      consume(lexer);
      if (--depth == 0) return true;
    } else if (c == '/' && lexer->lookahead == '*') {
      consume(lexer);
      depth++;
    }
    if (at_end(lexer)) return false;
  }
}

// Consumes the body of a reference up to, not including, its closing "}".
static bool scan_macro_body(TSLexer *lexer) {
  if (at_end(lexer)) return false;
  unsigned depth = 0;
  int32_t quote = 0;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (quote == 0 && depth == 0 && c == '}') return true;
    consume(lexer);
    if (c == '~') {
      if (!at_end(lexer)) consume(lexer);
    } else if (quote != 0) {
      if (c == quote) {
        if (lexer->lookahead == quote) {
          consume(lexer);
        } else {
          quote = 0;
        }
      }
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '{') {
      depth++;
    } else if (c == '}' && depth > 0) {
      depth--;
    }
    if (at_end(lexer)) return false;
  }
}

// After the closing "}": whether the reference is glued to name characters
// (possibly through further braced references).
static bool macro_has_suffix(TSLexer *lexer) {
  while (lexer->lookahead == '{') {
    consume(lexer);
    if (lexer->lookahead == '&') consume(lexer);
    if (!is_reference_name_char(lexer->lookahead)) return false;
    while (is_reference_name_char(lexer->lookahead)) consume(lexer);
    if (lexer->lookahead != '}') return false;
    consume(lexer);
  }
  int32_t c = lexer->lookahead;
  if (quillmere_iswalnum(c)) return true;
  switch (c) {
    case '#': case '$': case '%': case '&': case '-': case '_':
      return true;
    default:
      return c >= 0x80 && !label_space(c);
  }
}

static void skip_to_line_end(TSLexer *lexer) {
  while (!at_end(lexer) && lexer->lookahead != '\n') consume(lexer);
}

// After the closing "}": whether the next significant character is an
// operator, so that the reference is an operand.
static bool macro_has_operator(TSLexer *lexer) {
  for (;;) {
    int32_t c = lexer->lookahead;
    if (quillmere_iswspace(c) || c == 0x200B || c == 0x2060 || c == 0xFEFF || c == '~') {
      consume(lexer);
    } else if (c == '\\') {
      consume(lexer);
      if (lexer->lookahead == '\r') consume(lexer);
      if (lexer->lookahead != '\n') return false;
      consume(lexer);
    } else if (c == '/') {
      consume(lexer);
      if (lexer->lookahead == '*') {
        consume(lexer);
        if (!scan_block_comment(lexer)) return false;
      } else if (lexer->lookahead == '/') {
        skip_to_line_end(lexer);
      } else {
        return true;
      }
    } else {
      switch (c) {
        case '*': case '+': case '-': case ':': case '<': case '=': case '>': case '[':
          return true;
        default:
          return false;
      }
    }
  }
}

// A name that begins as a number (a digit, a sign or a period) is a label's
// only once a letter or one of ! # $ % & * @ _ follows; the label tokens take
// no run of digits, signs, periods and slashes.
static bool makes_a_name(int32_t c) {
  if (c >= 0x80) return true;
  if (('A' <= c && c <= 'Z') || ('a' <= c && c <= 'z')) return true;
  return c != 0 && strchr("!#$%&*@_", (int)c) != NULL;
}

static bool begins_as_number(char first) {
  return is_digit(first) || first == '+' || first == '-' || first == '.';
}

static char word_byte(int32_t c) {
  if (c > 0x7F) return 0x7F;
  return (char)(quillmere_towupper(c) & 0xFF);
}

// At a possible statement start: a label marker before a name that a colon
// follows, an empty statement before END, or a block comment.
static bool scan_statement_start(TSLexer *lexer, bool after_dot, const bool *valid) {
  char word[8] = {0};
  unsigned count = 0;
  if (after_dot) {
    word[0] = '.';
    count = 1;
  } else {
    lexer->mark_end(lexer);
    if (lexer->lookahead == '/') {
      consume(lexer);
      if (lexer->lookahead == '/') return false;
      if (lexer->lookahead == '*') {
        consume(lexer);
        if (!scan_block_comment(lexer)) return false;
        lexer->mark_end(lexer);
        return accept(lexer, BLOCK_COMMENT);
      }
      word[0] = '/';
      count = 1;
    }
  }

  bool named = false;
  while (label_name_char(lexer->lookahead) || lexer->lookahead == '.') {
    int32_t c = lexer->lookahead;
    bool noted_end = false;
    named = named || makes_a_name(c);
    if (valid[EMPTY_STATEMENT] && count == 3) {
      noted_end = strcmp(word, "END") == 0;
      word[3] = word_byte(c);
    } else if (count <= 6) {
      word[count] = word_byte(c);
    }
    consume(lexer);
    if (c == '.') {
      if (!is_digit(lexer->lookahead)) {
        return noted_end ? accept(lexer, EMPTY_STATEMENT) : false;
      }
    }
    count++;
  }

  if (valid[EMPTY_STATEMENT] && count == 3 && strcmp(word, "END") == 0) {
    return accept(lexer, EMPTY_STATEMENT);
  }
  if (!valid[LABEL_START]) return false;
  // Claimed there, the marker would be followed by no label, and error
  // recovery would claim it again at each later character of such a run,
  // reading on to its colon every time.
  if (begins_as_number(word[0]) && !named) return false;
  if (count <= 7 && (strcmp(word, "DO") == 0 || strcmp(word, "REPEAT") == 0 ||
                     strcmp(word, "FINALLY") == 0 || strcmp(word, "EDITING") == 0)) {
    return false;
  }

  for (;;) {
    int32_t c = lexer->lookahead;
    if (quillmere_iswspace(c) || c == 0x200B || c == 0x2060 || c == 0xFEFF || c == '~') {
      consume(lexer);
    } else if (c == '\\') {
      consume(lexer);
      if (lexer->lookahead == '\r') consume(lexer);
      if (lexer->lookahead != '\n') return false;
      consume(lexer);
    } else if (c == '/') {
      consume(lexer);
      if (lexer->lookahead == '*') {
        consume(lexer);
        if (!scan_block_comment(lexer)) return false;
      } else if (lexer->lookahead == '/') {
        skip_to_line_end(lexer);
      } else {
        return false;
      }
    } else if (c == '{') {
      consume(lexer);
      if (lexer->lookahead == '&') {
        consume(lexer);
        if (lexer->lookahead == '}') return false;
        if (!scan_macro_body(lexer)) return false;
        consume(lexer);
      } else if (lexer->lookahead == '*') {
        consume(lexer);
        if (lexer->lookahead != '}') return false;
        consume(lexer);
      } else if (is_digit(lexer->lookahead)) {
        while (is_digit(lexer->lookahead)) consume(lexer);
        if (lexer->lookahead != '}') return false;
        consume(lexer);
      } else {
        return false;
      }
    } else if (c == ':') {
      consume(lexer);
      if (label_space(lexer->lookahead) || at_end(lexer)) return accept(lexer, LABEL_START);
      return false;
    } else {
      return false;
    }
  }
}

// The attribute suffix after a closing quote: ":U", ":R20", ":LU5", ":30".
static void scan_string_suffix(TSLexer *lexer) {
  if (lexer->lookahead != ':') return;
  consume(lexer);
  int32_t c = lexer->lookahead;
  switch (c) {
    case 'C': case 'c': case 'L': case 'l': case 'R': case 'r': case 'T': case 't':
      consume(lexer);
      if (lexer->lookahead == 'U' || lexer->lookahead == 'u') consume(lexer);
      while (is_digit(lexer->lookahead)) consume(lexer);
      lexer->mark_end(lexer);
      break;
    case 'U': case 'u':
      consume(lexer);
      while (is_digit(lexer->lookahead)) consume(lexer);
      lexer->mark_end(lexer);
      break;
    default:
      if (is_digit(c)) {
        while (is_digit(lexer->lookahead)) consume(lexer);
        lexer->mark_end(lexer);
      }
      break;
  }
}

enum Outcome { HAND_ON, ACCEPTED, DECLINED };

static enum Outcome scan_string(TSLexer *lexer, const bool *valid) {
  int32_t quote = lexer->lookahead;
  if (quote != '"' && quote != '\'') return HAND_ON;
  consume(lexer);
  if (at_end(lexer)) return DECLINED;
  bool include_form = valid[INCLUDE_STRING_LITERAL];
  unsigned depth = 0;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (include_form && c == '}') {
      if (depth == 0) {
        lexer->mark_end(lexer);
        lexer->result_symbol = INCLUDE_STRING_LITERAL;
        return ACCEPTED;
      }
      depth--;
      consume(lexer);
    } else if (include_form && c == '{') {
      depth++;
      consume(lexer);
    } else if (c == quote) {
      consume(lexer);
      if (lexer->lookahead == quote) {
        consume(lexer);
      } else {
        lexer->mark_end(lexer);
        scan_string_suffix(lexer);
        lexer->result_symbol = STRING_LITERAL;
        return ACCEPTED;
      }
    } else if (c == '~') {
      consume(lexer);
      if (!at_end(lexer)) consume(lexer);
    } else if (include_form && c == '\\') {
      consume(lexer);
      if (lexer->lookahead == '\\' || lexer->lookahead == '{' || lexer->lookahead == '}') {
        consume(lexer);
      }
    } else {
      consume(lexer);
    }
    // An unterminated string is no token; what is left at the end of the
    // input cannot begin a comment either.
    if (at_end(lexer)) return DECLINED;
  }
}

// The colon step of the separator rule, with the ":" as lookahead.
static enum Outcome scan_colon(TSLexer *lexer, const bool *valid) {
  consume(lexer);
  lexer->mark_end(lexer);
  bool second = lexer->lookahead == ':';
  if (second && valid[NAMEDOUBLECOLON]) {
    consume(lexer);
    if (is_name_start(lexer->lookahead)) {
      lexer->mark_end(lexer);
      lexer->result_symbol = NAMEDOUBLECOLON;
      return ACCEPTED;
    }
  } else if (!second && is_name_start(lexer->lookahead) && valid[NAMECOLON]) {
    lexer->result_symbol = NAMECOLON;
    return ACCEPTED;
  }
  if (valid[COLON]) {
    lexer->result_symbol = COLON;
    return ACCEPTED;
  }
  return HAND_ON;
}

// With the "." consumed.
static enum Outcome scan_after_period(TSLexer *lexer, const bool *valid) {
  lexer->mark_end(lexer);
  if (is_name_start(lexer->lookahead) && valid[NAMEDOT]) {
    lexer->result_symbol = NAMEDOT;
    return ACCEPTED;
  }
  if (!valid[TERMINATOR_DOT]) return DECLINED;
  if (label_name_char(lexer->lookahead)) return DECLINED;
  if (lexer->lookahead == '.') {
    consume(lexer);
    if (lexer->lookahead == '/') return DECLINED;
  }
  lexer->result_symbol = TERMINATOR_DOT;
  return ACCEPTED;
}

static enum Outcome scan_period_after_space(TSLexer *lexer, const bool *valid) {
  if (!valid[TERMINATOR_DOT] && !valid[NAMEDOT]) return HAND_ON;
  if (!at_end(lexer)) {
    while (quillmere_iswspace(lexer->lookahead)) skip(lexer);
  }
  if (lexer->lookahead != '.') return HAND_ON;
  consume(lexer);
  return scan_after_period(lexer, valid);
}

static enum Outcome scan_space_before_colon(TSLexer *lexer, const bool *valid) {
  if (!valid[NAMECOLON] && !valid[NAMEDOUBLECOLON] && !valid[COLON]) {
    return scan_period_after_space(lexer, valid);
  }
  for (;;) {
    int32_t c = lexer->lookahead;
    if (label_space(c) || c == '~') {
      skip(lexer);
    } else if (c == '\\') {
      skip(lexer);
      if (lexer->lookahead == '\r') skip(lexer);
      if (lexer->lookahead != '\n') return DECLINED;
      skip(lexer);
    } else if (c == ':') {
      // A colon taken without a token would vanish from the tree as white
      // space in front of whatever came next.
      return scan_colon(lexer, valid) == ACCEPTED ? ACCEPTED : DECLINED;
    } else {
      return scan_period_after_space(lexer, valid);
    }
  }
}

// Name separators, the colon and the statement period.
static enum Outcome scan_separator(TSLexer *lexer, const bool *valid, bool *result) {
  int32_t c = lexer->lookahead;
  if (c == '+' && valid[NAMEPLUS]) {
    consume(lexer);
    lexer->mark_end(lexer);
    if (is_name_start(lexer->lookahead)) {
      lexer->result_symbol = NAMEPLUS;
      return ACCEPTED;
    }
    // Past this point the "+" would be skipped as white space or become the
    // first character of some other token: leave it to the main lexer.
    if (lexer->lookahead != ':') return DECLINED;
    return scan_colon(lexer, valid) == ACCEPTED ? ACCEPTED : DECLINED;
  }
  if (c == '.') {
    lexer->mark_end(lexer);
    consume(lexer);
    if (valid[LABEL_START] && !valid[COLON] && is_digit(lexer->lookahead)) {
      *result = scan_statement_start(lexer, true, valid);
      return *result ? ACCEPTED : DECLINED;
    }
    return scan_after_period(lexer, valid);
  }
  if (c == ':') return scan_colon(lexer, valid) == ACCEPTED ? ACCEPTED : DECLINED;
  return scan_space_before_colon(lexer, valid);
}

static bool scan_escape(TSLexer *lexer) {
  int32_t c = lexer->lookahead;
  consume(lexer);
  lexer->mark_end(lexer);
  if (c == '~') return accept(lexer, ESCAPE);
  int32_t next = lexer->lookahead;
  if (next == '\r') {
    consume(lexer);
    next = lexer->lookahead == '\n' ? '\n' : 0;
  }
  if (next != 0 && strchr("\n()[],:.;+-*/=<>", (int)next) != NULL) return accept(lexer, ESCAPE);
  return false;
}

static bool scan_preprocessor_value(TSLexer *lexer, const bool *valid, bool *hand_on) {
  while (label_space(lexer->lookahead)) skip(lexer);
  int32_t c = lexer->lookahead;
  if (c == '=' || c == '}' || at_end(lexer)) return false;
  if (valid[PREPROCESSOR_VALUE_AFTER_EQUALS]) {
    if (c == '"' || c == '\'') {
      *hand_on = true;
      return false;
    }
    if (is_name_start(c)) {
      consume(lexer);
      for (;;) {
        int32_t d = lexer->lookahead;
        if (quillmere_iswalnum(d) || (d != 0 && strchr("!#$%&-_", (int)d) != NULL)) {
          consume(lexer);
        } else {
          break;
        }
      }
    } else if (c == '+' || c == '-' || c == '.' || is_digit(c)) {
      if (c == '+' || c == '-') consume(lexer);
      while (is_digit(lexer->lookahead)) consume(lexer);
      if (lexer->lookahead == '.') {
        consume(lexer);
        while (is_digit(lexer->lookahead)) consume(lexer);
      }
    }
    while (label_space(lexer->lookahead)) consume(lexer);
    if (lexer->lookahead == '}') return false;
  }
  if (!scan_macro_body(lexer)) return false;
  lexer->mark_end(lexer);
  return accept(lexer, valid[PREPROCESSOR_VALUE] ? PREPROCESSOR_VALUE
                                                 : PREPROCESSOR_VALUE_AFTER_EQUALS);
}

static bool scan_reference(TSLexer *lexer, const bool *valid) {
  consume(lexer);
  if (lexer->lookahead != '&') return false;
  consume(lexer);
  lexer->mark_end(lexer);
  if (!label_name_char(lexer->lookahead) && lexer->lookahead != '.') return false;
  while (label_name_char(lexer->lookahead) || lexer->lookahead == '.') consume(lexer);
  if (!skip_space(lexer, false)) return false;
  int32_t c = lexer->lookahead;
  bool simple = c == '}' || c == '=';
  if (simple && valid[PREPROCESSOR_START] && !valid[LABEL_START]) {
    if (c == '}') {
      consume(lexer);
      if (macro_has_suffix(lexer)) return false;
    }
    return accept(lexer, PREPROCESSOR_START);
  }
  if (!scan_macro_body(lexer)) return false;
  consume(lexer);
  if (simple) {
    if (macro_has_suffix(lexer)) return false;
    if (valid[PREPROCESSOR_START] && macro_has_operator(lexer)) return false;
  }
  return accept(lexer, MACRO_EXTRA_START);
}

bool tree_sitter_abl_external_scanner_scan(void *payload, TSLexer *lexer, const bool *valid) {
  (void)payload;

  if (valid[ESCAPE]) {
    while (label_space(lexer->lookahead)) skip(lexer);
    if (lexer->lookahead == '\\' || lexer->lookahead == '~') return scan_escape(lexer);
  }

  if (valid[END_OF_FILE] && at_end(lexer)) {
    lexer->mark_end(lexer);
    return accept(lexer, END_OF_FILE);
  }

  if (valid[LABEL_START] || valid[EMPTY_STATEMENT]) {
    if (!skip_space(lexer, true)) return false;
    if (!valid[COLON] && label_name_char(lexer->lookahead)) {
      return scan_statement_start(lexer, false, valid);
    }
  }

  if (valid[PREPROCESSOR_VALUE] != valid[PREPROCESSOR_VALUE_AFTER_EQUALS]) {
    bool hand_on = false;
    if (scan_preprocessor_value(lexer, valid, &hand_on)) return true;
    if (!hand_on) return false;
  }

  if (valid[MACRO_EXTRA_START] && lexer->lookahead == '{') return scan_reference(lexer, valid);

  if (valid[NAMEDOT] || valid[NAMECOLON] || valid[NAMEDOUBLECOLON] || valid[NAMEPLUS] ||
      valid[COLON] || valid[TERMINATOR_DOT] || valid[LABEL_START]) {
    bool result = false;
    enum Outcome outcome = scan_separator(lexer, valid, &result);
    if (outcome == ACCEPTED) return true;
    if (outcome == DECLINED) return result;
  }

  if (valid[STRING_LITERAL] || valid[INCLUDE_STRING_LITERAL]) {
    enum Outcome outcome = scan_string(lexer, valid);
    if (outcome == ACCEPTED) return true;
    if (outcome == DECLINED) return false;
  }

  if (!valid[BLOCK_COMMENT]) return false;

  // Every token is valid only while the parser recovers from an error. No
  // block comment is read there: an unclosed one runs to the end of the
  // input, and would be read again from every later "/*".
  bool recovering = true;
  for (int token = NAMEDOT; token <= INCLUDE_STRING_LITERAL; token++) {
    recovering = recovering && valid[token];
  }
  if (recovering) return false;

  while (!at_end(lexer) && quillmere_iswspace(lexer->lookahead)) skip(lexer);
  if (lexer->lookahead != '/') return false;
  consume(lexer);
  if (lexer->lookahead != '*') return false;
  consume(lexer);
  if (!scan_block_comment(lexer)) return false;
  lexer->mark_end(lexer);
  return accept(lexer, BLOCK_COMMENT);
}
