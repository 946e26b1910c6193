// External scanner of the MoonBit grammar: automatic semicolons at line
// feeds, floating-point literals, the line starts "#|" and "$|" of
// multi-line strings, and the tokens ";" and "for", which it claims itself
// so that the line feed after them is not taken for a second separator.
//
// State: two flags, serialized as two bytes in this order.
//   semi_emitted         the scanner claimed ";" or "for" since it last
//                        cleared its flags;
//   in_multiline_string  it claimed "#|" or "$|" since then.

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>

#include "quillmere_charclass.h"

enum TokenType {
  SCANNER_RESET,
  AUTOMATIC_SEMICOLON,
  SEMICOLON,
  MULTILINE_STRING_START,
  MULTILINE_INTERPOLATION_START,
  DOUBLE_LITERAL,
  FOR_KEYWORD,
  ERROR_SENTINEL,
};

typedef struct {
  uint8_t semi_emitted;
  uint8_t in_multiline_string;
} moonbit_scanner_state;

enum { CONTINUES = 0, ENDS = 1, UNDECIDED = 2 };

static inline void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static inline void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

static inline bool is_digit(int32_t c) { return c >= '0' && c <= '9'; }

static inline bool is_hex_digit(int32_t c) {
  return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

static inline bool is_blank(int32_t c) { return quillmere_iswblank(c) != 0; }

// Whether the lookahead continues a word: a letter, a digit or "_". A digit
// goes on with the word too, so that names such as for1 or in2 are never
// cut after their keyword-like start.
static int asi_symbol_end(TSLexer *lexer) {
  int32_t c = lexer->lookahead;
  return (c == '_' || is_digit(c) || quillmere_iswalpha(c)) ? 1 : 0;
}

static void clear(moonbit_scanner_state *state) {
  state->semi_emitted = 0;
  state->in_multiline_string = 0;
}

void *tree_sitter_moonbit_external_scanner_create(void) {
  return calloc(1, sizeof(moonbit_scanner_state));
}

void tree_sitter_moonbit_external_scanner_destroy(void *payload) { free(payload); }

unsigned tree_sitter_moonbit_external_scanner_serialize(void *payload, char *buffer) {
  moonbit_scanner_state *state = payload;
  if (!state) return 0;
  buffer[0] = (char)state->semi_emitted;
  buffer[1] = (char)state->in_multiline_string;
  return 2;
}

void tree_sitter_moonbit_external_scanner_deserialize(void *payload, const char *buffer,
                                                       unsigned length) {
  moonbit_scanner_state *state = payload;
  if (!state) return;
  clear(state);
  if (length == 2) {
    state->semi_emitted = (uint8_t)buffer[0];
    state->in_multiline_string = (uint8_t)buffer[1];
  }
}

void tree_sitter_moonbit_external_scanner_reset(void *payload) {
  if (payload) clear(payload);
}

// Skips leading white space: only blanks where an automatic semicolon may
// be due, so that a line feed stays in front of the cursor.
static void skip_leading(TSLexer *lexer, bool blanks_only) {
  for (;;) {
    int32_t c = lexer->lookahead;
    bool pass = blanks_only ? is_blank(c) : quillmere_iswspace(c) != 0;
    if (!pass || lexer->eof(lexer)) return;
    skip(lexer);
  }
}

static void advance_digits_and_underscores(TSLexer *lexer) {
  while (is_digit(lexer->lookahead) || lexer->lookahead == '_') advance(lexer);
}

static void advance_hex_digits_and_underscores(TSLexer *lexer) {
  while (is_hex_digit(lexer->lookahead) || lexer->lookahead == '_') advance(lexer);
}

// A number with a point: decimal with an optional "e" exponent, or
// hexadecimal with an optional "p" exponent. Entered on a digit. Integers,
// and a point followed by a second point (a range), are declined.
static bool scan_double(TSLexer *lexer) {
  int32_t first = lexer->lookahead;
  advance(lexer);
  if (first == '0') {
    int32_t c = lexer->lookahead;
    if (c == 'x' || c == 'X') {
      advance(lexer);
      advance_hex_digits_and_underscores(lexer);
      if (lexer->lookahead != '.') return false;
      advance(lexer);
      if (lexer->lookahead == '.') return false;
      advance_hex_digits_and_underscores(lexer);
      if (lexer->lookahead == 'p' || lexer->lookahead == 'P') {
        advance(lexer);
        if (lexer->lookahead == '+' || lexer->lookahead == '-') advance(lexer);
        while (is_digit(lexer->lookahead)) advance(lexer);
      }
      lexer->mark_end(lexer);
      lexer->result_symbol = DOUBLE_LITERAL;
      return true;
    }
    if (c != '.' && !is_digit(c)) return false;
  }
  advance_digits_and_underscores(lexer);
  if (lexer->lookahead != '.') return false;
  advance(lexer);
  if (lexer->lookahead == '.') return false;
  advance_digits_and_underscores(lexer);
  if (lexer->lookahead == 'e' || lexer->lookahead == 'E') {
    advance(lexer);
    if (lexer->lookahead == '+' || lexer->lookahead == '-') advance(lexer);
    advance_digits_and_underscores(lexer);
  }
  lexer->mark_end(lexer);
  lexer->result_symbol = DOUBLE_LITERAL;
  return true;
}

// Matches the rest of a keyword that continues a statement on the next
// line; the first letter is the lookahead.
static int continuation_word(TSLexer *lexer, const char *word) {
  for (const char *p = word; *p; p++) {
    if (lexer->lookahead != *p) return ENDS;
    advance(lexer);
  }
  return asi_symbol_end(lexer);
}

// Judges the first characters of the next non-blank line: whether a
// semicolon may stand at the line feed before it.
static int can_insert_semi(TSLexer *lexer, const moonbit_scanner_state *state) {
  if (state->in_multiline_string &&
      (lexer->lookahead == '#' || lexer->lookahead == '$')) {
    advance(lexer);
    if (lexer->lookahead == '|') return CONTINUES;
  }
  switch (lexer->lookahead) {
    case ')':
    case ',':
    case ':':
    case ';':
    case '=':
    case '?':
    case ']':
      return CONTINUES;
    case '+':
    case '-':
    case '*':
    case '%':
      advance(lexer);
      return lexer->lookahead == '=' ? CONTINUES : ENDS;
    case '/':
      advance(lexer);
      if (lexer->lookahead == '/') return UNDECIDED;
      return lexer->lookahead == '=' ? CONTINUES : ENDS;
    case '.':
      advance(lexer);
      if (lexer->lookahead != '.') return CONTINUES;
      advance(lexer);
      if (lexer->lookahead != '.') return CONTINUES;
      advance(lexer);
      return ENDS;
    case '!':
      advance(lexer);
      while (is_blank(lexer->lookahead)) advance(lexer);
      return (lexer->lookahead == '=' || lexer->lookahead == '(' || lexer->lookahead == '!')
                 ? CONTINUES
                 : ENDS;
    case '<':
      advance(lexer);
      return (lexer->lookahead == '|' || lexer->lookahead == '?' || lexer->lookahead == '+')
                 ? CONTINUES
                 : ENDS;
    case '|':
      advance(lexer);
      return lexer->lookahead == '|' ? ENDS : CONTINUES;
    case 'a':
      return continuation_word(lexer, "as");
    case 'c':
      return continuation_word(lexer, "catch");
    case 'd':
      return continuation_word(lexer, "derive");
    case 'e':
      return continuation_word(lexer, "else");
    case 'i':
      advance(lexer);
      if (lexer->lookahead != 's' && lexer->lookahead != 'n') return ENDS;
      advance(lexer);
      return asi_symbol_end(lexer);
    case 'n':
      return continuation_word(lexer, "nobreak");
    case 'w':
      return continuation_word(lexer, "with");
    default:
      return ENDS;
  }
}

bool tree_sitter_moonbit_external_scanner_scan(void *payload, TSLexer *lexer,
                                               const bool *valid_symbols) {
  moonbit_scanner_state *state = payload;
  // A parser whose payload could not be allocated gets no scanner tokens.
  if (!state || lexer->eof(lexer) || valid_symbols[ERROR_SENTINEL]) return false;

  bool semicolon_valid = valid_symbols[AUTOMATIC_SEMICOLON];
  // Set once a test below has passed characters without claiming them:
  // those characters belong to the next token, so no later step may take
  // them into its own.
  bool passed = false;

  if (valid_symbols[DOUBLE_LITERAL]) {
    skip_leading(lexer, semicolon_valid);
    if (is_digit(lexer->lookahead)) return scan_double(lexer);
  }

  if (valid_symbols[MULTILINE_STRING_START] || valid_symbols[MULTILINE_INTERPOLATION_START]) {
    skip_leading(lexer, semicolon_valid);
    int32_t marker = 0;
    if (valid_symbols[MULTILINE_STRING_START] && lexer->lookahead == '#') {
      marker = '#';
    } else if (valid_symbols[MULTILINE_INTERPOLATION_START] && lexer->lookahead == '$') {
      marker = '$';
    }
    if (marker) {
      lexer->mark_end(lexer);
      advance(lexer);
      passed = true;
      if (lexer->lookahead == '|') {
        advance(lexer);
        lexer->mark_end(lexer);
        lexer->result_symbol = marker == '#' ? MULTILINE_STRING_START : MULTILINE_INTERPOLATION_START;
        state->in_multiline_string = 1;
        return true;
      }
    }
  }

  if (!passed && valid_symbols[FOR_KEYWORD]) {
    skip_leading(lexer, semicolon_valid);
    if (lexer->lookahead == 'f') {
      lexer->mark_end(lexer);
      passed = true;
      advance(lexer);
      if (lexer->lookahead == 'o') {
        advance(lexer);
        if (lexer->lookahead == 'r') {
          advance(lexer);
          if (!asi_symbol_end(lexer)) {
            lexer->mark_end(lexer);
            lexer->result_symbol = FOR_KEYWORD;
            state->semi_emitted = 1;
            return true;
          }
        }
      }
    }
  }

  if (!passed && valid_symbols[SEMICOLON]) {
    skip_leading(lexer, semicolon_valid);
    if (lexer->lookahead == ';') {
      advance(lexer);
      lexer->mark_end(lexer);
      lexer->result_symbol = SEMICOLON;
      state->semi_emitted = 1;
      return true;
    }
  }

  if (semicolon_valid) {
    if (passed) return false;
    while (is_blank(lexer->lookahead)) skip(lexer);
    // A CR LF line end is a line break as LF alone is; the token is its LF.
    if (lexer->lookahead == '\r') skip(lexer);
    if (lexer->lookahead != '\n') return false;
    advance(lexer);
    lexer->result_symbol = AUTOMATIC_SEMICOLON;
    lexer->mark_end(lexer);
    while (quillmere_iswspace(lexer->lookahead)) advance(lexer);
    int verdict = can_insert_semi(lexer, state);
    if (verdict == UNDECIDED) return false;
    if (state->semi_emitted || state->in_multiline_string) {
      bool after_separator = state->semi_emitted;
      clear(state);
      if (after_separator || verdict == CONTINUES) lexer->result_symbol = SCANNER_RESET;
      return true;
    }
    return verdict == ENDS;
  }

  if (valid_symbols[SCANNER_RESET] && state->semi_emitted) {
    // Characters passed by a failed test stay outside the token, whose end
    // was marked before them: the token is then empty.
    if (!passed) lexer->mark_end(lexer);
    lexer->result_symbol = SCANNER_RESET;
    clear(state);
    return true;
  }
  return false;
}
