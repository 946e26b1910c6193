// External scanner of the TRACE32 script grammar: labels in column 0, path
// literals, a lone "&" that begins no macro, and, through zero-width
// pre-hook tokens that measure them first, the ampersand operators,
// decimal numbers and HLL number literals.

#include <assert.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "tree_sitter/parser.h"

enum TokenType {
  LABEL_IDENTIFIER,
  AND_OPERATOR_PRE_HOOK,
  DECIMAL_NUMBER,
  DECIMAL_NUMBER_PRE_HOOK,
  HLL_NUMBER_LITERAL,
  HLL_NUMBER_LITERAL_PRE_HOOK,
  PATH,
  AND_AND,
  AND,
  AMPERSAND_CHAR,
};

// The lengths of the tokens that a pre-hook measured and whose real token
// has not been produced yet; 0 when none is pending.
typedef struct {
  uint32_t and_operator_length;
  uint32_t decimal_number_length;
  uint32_t hll_number_literal_length;
} T32ScannerState;

static void Advance(TSLexer *lexer) {
  assert(lexer != NULL);
  lexer->advance(lexer, false);
}

static void MarkEnd(TSLexer *lexer) {
  assert(lexer != NULL);
  lexer->mark_end(lexer);
}

static bool IsEof(TSLexer *lexer) {
  assert(lexer != NULL);
  return lexer->eof(lexer);
}

static bool IsDecimalDigit(int32_t c) { return c >= '0' && c <= '9'; }
static bool IsSign(int32_t c) { return c == '+' || c == '-'; }
static bool IsLetter(int32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
static bool IsHexLetter(int32_t c) { return (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
static bool IsBlank(int32_t c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

void *tree_sitter_t32_external_scanner_create(void) {
  T32ScannerState *s = calloc(1, sizeof(T32ScannerState));
  assert(s != NULL);
  return s;
}

void tree_sitter_t32_external_scanner_destroy(void *payload) {
  assert(payload != NULL);
  free(payload);
}

unsigned tree_sitter_t32_external_scanner_serialize(void *payload, char *buffer) {
  assert(payload != NULL && buffer != NULL);
  memcpy(buffer, payload, sizeof(T32ScannerState));
  return sizeof(T32ScannerState);
}

void tree_sitter_t32_external_scanner_deserialize(void *payload, const char *buffer,
                                                  unsigned length) {
  assert(payload != NULL && (buffer != NULL || length <= 0u));
  if (length == 0) return;
  // The runtime hands back what serialize wrote; never copy past the payload.
  if (length > sizeof(T32ScannerState)) length = sizeof(T32ScannerState);
  memcpy(payload, buffer, length);
}

// The length of the C-like number literal at the lookahead, or 0.
static uint32_t MeasureHllNumberLiteral(TSLexer *lexer) {
  assert(lexer != NULL && (IsDecimalDigit(lexer->lookahead) || IsSign(lexer->lookahead)));
  MarkEnd(lexer);
  uint32_t prefix = 0;
  if (IsSign(lexer->lookahead)) {
    Advance(lexer);
    if (IsEof(lexer)) return 0;
    prefix = 1;
  }
  if (lexer->lookahead == '.') {
    Advance(lexer);
    if (IsEof(lexer)) return 0;
    prefix++;
  }
  if (!IsDecimalDigit(lexer->lookahead)) return 0;

  enum { DECIMAL, HEXADECIMAL, BINARY } kind = DECIMAL;
  uint32_t length = prefix;
  uint32_t digits = 0;
  uint32_t dots = 0;
  uint32_t length_before_dot = 0;
  bool previous_was_dot = false;
  bool run = true;

  if (lexer->lookahead == '0') {
    length = prefix + 1;
    Advance(lexer);
    if (IsEof(lexer)) return length;
    digits = 1;
    if (lexer->lookahead == 'x' || lexer->lookahead == 'X') {
      length = prefix + 2;
      Advance(lexer);
      if (IsEof(lexer)) return length;
      kind = HEXADECIMAL;
      digits = 0;
    } else if (lexer->lookahead == 'b' || lexer->lookahead == 'B') {
      length = prefix + 2;
      Advance(lexer);
      if (IsEof(lexer)) return length;
      kind = BINARY;
      digits = 0;
      while (!IsEof(lexer) && (lexer->lookahead == '0' || lexer->lookahead == '1')) {
        digits++;
        length++;
        Advance(lexer);
      }
      if (lexer->lookahead == '.') return length;
      run = false;
    }
  }

  // The digit run, with at most one point. A point right after the first
  // one ends the literal before both (a range "..").
  while (run && !IsEof(lexer)) {
    int32_t c = lexer->lookahead;
    bool digit = IsDecimalDigit(c) || (kind == HEXADECIMAL && IsHexLetter(c));
    if (c == '.') {
      if (dots >= 1) return previous_was_dot ? length_before_dot : length - 1;
      dots++;
      length_before_dot = length;
      previous_was_dot = true;
    } else if (digit) {
      digits++;
      previous_was_dot = false;
    } else {
      break;
    }
    length++;
    Advance(lexer);
  }

  if (digits == 0) return 0;

  // Exponent.
  int32_t c = lexer->lookahead;
  bool exponent = (kind == HEXADECIMAL && (c == 'p' || c == 'P')) ||
                  (kind == DECIMAL && (c == 'e' || c == 'E'));
  if (exponent) {
    uint32_t extra = 1;
    Advance(lexer);
    if (IsEof(lexer)) return length;
    if (IsSign(lexer->lookahead)) {
      extra++;
      Advance(lexer);
      if (IsEof(lexer)) return length;
    }
    bool hex = kind == HEXADECIMAL;
    if (!(IsDecimalDigit(lexer->lookahead) || (hex && IsHexLetter(lexer->lookahead)))) return 0;
    length += extra;
    while (!IsEof(lexer) &&
           (IsDecimalDigit(lexer->lookahead) || (hex && IsHexLetter(lexer->lookahead)))) {
      length++;
      Advance(lexer);
    }
  }

  // Suffix.
  c = lexer->lookahead;
  if (c == 'F' || c == 'L' || c == 'f' || c == 'l') return length + 1;
  if (c == 'u' || c == 'U') {
    length++;
    Advance(lexer);
    if (IsEof(lexer)) return length;
    for (int i = 0; i < 2; i++) {
      c = lexer->lookahead;
      if (c != 'L' && c != 'U' && c != 'l' && c != 'u') break;
      length++;
      Advance(lexer);
      if (IsEof(lexer)) break;
    }
  }
  return length;
}

// Longest path literal looked for. A run of path characters is read to its
// end at every position where a path may begin, so without a bound a long
// run (thousands of commas, say) costs time quadratic in its length; no
// file path comes near this length.
#define T32_MAX_PATH_LENGTH 1024

// Whether the text from the lookahead to the first stopping character is
// a path literal; the token is then the characters consumed.
static bool ScanPathLiteral(TSLexer *lexer, uint32_t *length) {
  assert(lexer != NULL);
  uint32_t index = 0;
  int32_t previous = 0;
  uint32_t slashes = 0, backslashes = 0, dots = 0, tildes = 0;
  bool letter = false, leading_slash = false, drive = false;
  bool separator_after_dot_or_tilde = false, wildcard = false, letter_after_dot = false;
  enum { WHITE_SPACE, TERMINATOR, DOUBLE_SLASH, DOUBLE_BACKSLASH } stop;

  for (;;) {
    int32_t c = lexer->lookahead;
    if (index >= T32_MAX_PATH_LENGTH) return false;
    if (IsEof(lexer) || IsBlank(c)) {
      stop = WHITE_SPACE;
      break;
    }
    if (c == '"' || c == '%' || c == '&' || c == '\'' || c == '(' || c == ')' || c == '+' ||
        c == '`' || (IsDecimalDigit(c) && (index == 0 || previous == '~'))) {
      stop = TERMINATOR;
      break;
    }
    if (c == '/' && previous == '/') {
      stop = DOUBLE_SLASH;
      break;
    }
    if (c == '\\' && previous == '\\') {
      stop = DOUBLE_BACKSLASH;
      break;
    }

    if (index == 0 && c == '/') leading_slash = true;
    if (IsLetter(c)) letter = true;

    if (index == 1 && c == ':') {
      drive = true;
      previous = 0;  // the runs before the drive colon end there
    } else {
      if (index == 2 && drive && c != '/' && c != '\\') drive = false;
      if ((c == '/' || c == '\\') && (previous == '.' || previous == '~')) {
        separator_after_dot_or_tilde = true;
      }
      if ((c == '*' || c == '?') && (previous == '/' || previous == '\\' || previous == '.')) {
        wildcard = true;
      }
      if (IsLetter(c) && previous == '.') letter_after_dot = true;
      previous = c;
    }

    if (c == '/') slashes++;
    if (c == '\\') backslashes++;
    if (c == '.') dots++;
    if (c == '~') tildes++;
    Advance(lexer);
    index++;
  }
  *length = index;

  if (stop == DOUBLE_SLASH || stop == DOUBLE_BACKSLASH) return false;
  if (stop == WHITE_SPACE && (lexer->lookahead == '\n' || lexer->lookahead == '\r') &&
      previous == '\\') {
    return false;
  }
  if (leading_slash && slashes == 1) return false;
  if (stop == TERMINATOR && lexer->lookahead == '+' && backslashes > 0 && slashes == 0 &&
      tildes == 0 && dots == 0) {
    return false;
  }
  if (stop == TERMINATOR) return separator_after_dot_or_tilde || (drive && index > 2);
  return separator_after_dot_or_tilde || (drive && index > 2) || letter_after_dot || wildcard ||
         (leading_slash && letter && slashes > 1);
}

// Whether a "(" or "{" at the lookahead opens a braced macro name.
static bool IsBracedMacro(TSLexer *lexer) {
  assert(lexer != NULL && (lexer->lookahead == '(' || lexer->lookahead == '{'));
  Advance(lexer);
  if (IsEof(lexer) || !IsLetter(lexer->lookahead)) return false;
  while (IsLetter(lexer->lookahead) || IsDecimalDigit(lexer->lookahead)) {
    Advance(lexer);
    if (IsEof(lexer)) return false;
  }
  return lexer->lookahead == ')' || lexer->lookahead == '}';
}

static bool IsLabelCharacter(int32_t c) {
  return IsLetter(c) || IsDecimalDigit(c) || c == '_' || c == '.';
}

static bool ScanLabel(TSLexer *lexer) {
  int32_t first = lexer->lookahead;
  uint32_t n = 0;
  while (!IsEof(lexer) && IsLabelCharacter(lexer->lookahead)) {
    Advance(lexer);
    n++;
  }
  if (n == 0 || lexer->lookahead != ':') return false;
  MarkEnd(lexer);
  Advance(lexer);
  if (n == 1 && (first == 'B' || first == 'E') && lexer->lookahead == ':') return false;
  lexer->result_symbol = LABEL_IDENTIFIER;
  return true;
}

// The real step takes one or two ampersands and declines on any other
// count, so every length from three on means the same. A macro name after
// the run takes at most one ampersand off the count: from the fourth
// ampersand on, the length is three or more whatever follows, and the
// measurement stops there with three instead of reading the rest of the run.
#define T32_AND_OPERATOR_NONE 3u

static bool MeasureAndOperator(T32ScannerState *s, TSLexer *lexer) {
  MarkEnd(lexer);
  uint32_t count = 0;
  int32_t closer = 0;
  while (!IsEof(lexer)) {
    int32_t c = lexer->lookahead;
    if (c == '{') {
      closer = '}';
    } else if (c == '(') {
      closer = ')';
    } else if (c == '&' && closer == 0) {
      if (count == T32_AND_OPERATOR_NONE) {
        s->and_operator_length = T32_AND_OPERATOR_NONE;
        lexer->result_symbol = AND_OPERATOR_PRE_HOOK;
        return true;
      }
      count++;
    } else {
      break;
    }
    Advance(lexer);
  }
  if (IsLetter(lexer->lookahead)) {
    while (!IsEof(lexer) && (IsLetter(lexer->lookahead) || IsDecimalDigit(lexer->lookahead) ||
                             lexer->lookahead == '_')) {
      Advance(lexer);
    }
    int32_t c = lexer->lookahead;
    if (c != '.' && (closer == 0 || c == closer)) count--;
  }
  s->and_operator_length = count;
  if (count == 0) return false;
  lexer->result_symbol = AND_OPERATOR_PRE_HOOK;
  return true;
}

static bool MeasureDecimalNumber(T32ScannerState *s, TSLexer *lexer) {
  MarkEnd(lexer);
  uint32_t digits = 0;
  uint32_t dots = 0;
  while (!IsEof(lexer)) {
    int32_t c = lexer->lookahead;
    if (IsDecimalDigit(c)) {
      if (dots == 1) {
        s->decimal_number_length = 0;
        return false;
      }
      if (dots >= 2) break;
      digits++;
    } else if (c == '.') {
      dots++;
    } else {
      break;
    }
    Advance(lexer);
  }
  if (!IsEof(lexer)) {
    int32_t c = lexer->lookahead;
    bool refuse = IsLetter(c) || c == '_' || c == '\'' || c == '`';
    if (c == '%') {
      Advance(lexer);
      int32_t after = lexer->lookahead;
      refuse = after == '\t' || after == '\n' || after == '\r' || after == ' ' || after == ',';
    }
    if (refuse) {
      s->decimal_number_length = 0;
      return false;
    }
  }
  s->decimal_number_length = digits + ((dots == 1 || dots == 3) ? 1 : 0);
  lexer->result_symbol = DECIMAL_NUMBER_PRE_HOOK;
  return true;
}

// Takes the measured characters of a real token. A measured token never
// runs past the end of the input, so a length that would (only a restored
// state of other text can hold one) makes the token fail instead.
static bool Consume(TSLexer *lexer, uint32_t length) {
  for (uint32_t i = 0; i < length; i++) {
    if (IsEof(lexer)) return false;
    Advance(lexer);
  }
  return true;
}

// Outside column 0, the step that decides a call at a character that
// begins no label (so no decimal digit either): one of the ampersand and
// number steps, which come before the path, the path itself, or none, when a
// pending ampersand count that is neither one nor two declines the call.
typedef enum { PATH_STEP, AMPERSAND_OR_NUMBER_STEP, NO_STEP } StepAfterLabel;

static StepAfterLabel FirstStepAfterLabel(const T32ScannerState *s, int32_t c,
                                          const bool *valid_symbols) {
  if (valid_symbols[AND_OPERATOR_PRE_HOOK] && c == '&') return AMPERSAND_OR_NUMBER_STEP;
  if ((valid_symbols[AND_AND] || valid_symbols[AND]) && s->and_operator_length != 0) {
    uint32_t length = s->and_operator_length;
    return length == 1 || length == 2 ? AMPERSAND_OR_NUMBER_STEP : NO_STEP;
  }
  if (valid_symbols[AMPERSAND_CHAR] && c == '&') return AMPERSAND_OR_NUMBER_STEP;
  if (valid_symbols[DECIMAL_NUMBER] && s->decimal_number_length != 0) {
    return AMPERSAND_OR_NUMBER_STEP;
  }
  if (valid_symbols[HLL_NUMBER_LITERAL_PRE_HOOK] && IsSign(c)) return AMPERSAND_OR_NUMBER_STEP;
  if (valid_symbols[HLL_NUMBER_LITERAL] && s->hll_number_literal_length != 0) {
    return AMPERSAND_OR_NUMBER_STEP;
  }
  return PATH_STEP;
}

// Whether every external token is valid, which only error recovery asks.
static bool InErrorRecovery(const bool *valid_symbols) {
  for (int i = LABEL_IDENTIFIER; i <= AMPERSAND_CHAR; i++) {
    if (!valid_symbols[i]) return false;
  }
  return true;
}

bool tree_sitter_t32_external_scanner_scan(void *payload, TSLexer *lexer,
                                           const bool *valid_symbols) {
  assert(payload != NULL && lexer != NULL && valid_symbols != NULL);
  T32ScannerState *s = payload;

  if (IsBlank(lexer->lookahead)) return false;

  // Asking for the column reads the line again from its start. In column 0
  // a character that begins no label ends the call at once; elsewhere the
  // later steps decide. Where they can give no token the column is not
  // asked, and where only a path may follow it is asked once a path is found.
  if (valid_symbols[LABEL_IDENTIFIER] && !IsLabelCharacter(lexer->lookahead)) {
    StepAfterLabel step = FirstStepAfterLabel(s, lexer->lookahead, valid_symbols);
    if (step == NO_STEP) return false;
    if (step == PATH_STEP) {
      uint32_t length = 0;
      if (!valid_symbols[PATH] || InErrorRecovery(valid_symbols) ||
          !ScanPathLiteral(lexer, &length)) {
        return false;
      }
      if (lexer->get_column(lexer) == length) return false;
      lexer->result_symbol = PATH;
      return true;
    }
  }

  if (valid_symbols[LABEL_IDENTIFIER] && lexer->get_column(lexer) == 0) return ScanLabel(lexer);

  if (valid_symbols[AND_OPERATOR_PRE_HOOK] && lexer->lookahead == '&') {
    return MeasureAndOperator(s, lexer);
  }

  if ((valid_symbols[AND_AND] || valid_symbols[AND]) && s->and_operator_length != 0) {
    uint32_t length = s->and_operator_length;
    if (length != 1 && length != 2) return false;
    if (!Consume(lexer, length)) return false;
    s->and_operator_length = 0;
    lexer->result_symbol = length == 1 ? AND : AND_AND;
    return true;
  }

  if (valid_symbols[AMPERSAND_CHAR] && lexer->lookahead == '&') {
    Advance(lexer);
    MarkEnd(lexer);
    if (IsEof(lexer) || IsLetter(lexer->lookahead)) return false;
    if ((lexer->lookahead == '(' || lexer->lookahead == '{') && IsBracedMacro(lexer)) return false;
    lexer->result_symbol = AMPERSAND_CHAR;
    return true;
  }

  if (valid_symbols[DECIMAL_NUMBER_PRE_HOOK] && IsDecimalDigit(lexer->lookahead)) {
    return MeasureDecimalNumber(s, lexer);
  }

  if (valid_symbols[DECIMAL_NUMBER] && s->decimal_number_length != 0) {
    if (!Consume(lexer, s->decimal_number_length)) return false;
    s->decimal_number_length = 0;
    lexer->result_symbol = DECIMAL_NUMBER;
    return true;
  }

  if (valid_symbols[HLL_NUMBER_LITERAL_PRE_HOOK] &&
      (IsDecimalDigit(lexer->lookahead) || IsSign(lexer->lookahead))) {
    s->hll_number_literal_length = MeasureHllNumberLiteral(lexer);
    if (s->hll_number_literal_length == 0) return false;
    lexer->result_symbol = HLL_NUMBER_LITERAL_PRE_HOOK;
    return true;
  }

  if (valid_symbols[HLL_NUMBER_LITERAL] && s->hll_number_literal_length != 0) {
    if (!Consume(lexer, s->hll_number_literal_length)) return false;
    s->hll_number_literal_length = 0;
    lexer->result_symbol = HLL_NUMBER_LITERAL;
    return true;
  }

  // Every token valid at once means error recovery, which tries a path at
  // every position of a run of path characters; each try would read on to
  // the run's end, so a path is not looked for there.
  uint32_t path_length = 0;
  if (valid_symbols[PATH] && !InErrorRecovery(valid_symbols) &&
      ScanPathLiteral(lexer, &path_length)) {
    lexer->result_symbol = PATH;
    return true;
  }

  return false;
}
