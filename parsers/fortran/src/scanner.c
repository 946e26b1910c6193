/*
 * Recognises the Fortran tokens that need state or long lookahead: continuation ampersands,
 * statement ends, numbers, Hollerith constants, labels that close DO loops, character literals and
 * kind prefixes. The scan entry point answers from saved state first, then tries the recognisers
 * in a fixed order. They share one Reader, whose count of taken characters stops later recognisers
 * after a failed one. FortranScanner holds what must last between calls, so a field added there
 * has to be written by serialize, read by deserialize and reset in both the empty and the
 * short-buffer case.
 */
#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "quillmere_charclass.h"

// The values index valid_symbols and are returned as result_symbol, so their order is shared with
// the grammar's list of external tokens. STRING_END has to stay last, because the recovery test
// loops up to it.
enum TokenType {
  AMPERSAND,
  INTEGER_LITERAL,
  FLOAT_LITERAL,
  BOZ_LITERAL,
  END_OF_STATEMENT,
  PREPROC_UNARY_OPERATOR,
  HOLLERITH_CONSTANT,
  STATEMENT_LABEL_REFERENCE,
  DO_LABEL_VIRTUAL,
  STATEMENT_LABEL,
  KIND_PREFIX_IDENTIFIER,
  STRING_START,
  STRING_CONTENT,
  STRING_ESCAPE,
  STRING_END,
};

#define MAX_DO_LABELS 100

// While the parser recovers from an error every token is valid and the
// scanner runs at many positions in turn; a kind-prefix name and a
// Hollerith count are then bounded, so that no call reads far ahead for a
// token the context cannot hold.
#define RECOVERY_NAME_LIMIT 63
#define RECOVERY_HOLLERITH_LIMIT 255

typedef struct {
  bool in_continuation;
  // 0 outside a character literal, 1 inside one, 2 after the first quote of a doubled pair was
  // returned as STRING_ESCAPE and the second is still unread.
  int32_t string_state;
  char quote;
  int32_t do_label_count;
  // Stack of the labels that open DO loops are waiting for. The entry of do_label_loops at the
  // same index counts the loops that named that label in a row: two nested `DO 10` give one entry
  // with a count of 2.
  int32_t do_labels[MAX_DO_LABELS];
  int32_t do_label_loops[MAX_DO_LABELS];
  // Loop ends still to be returned, without reading input, after a shared label was met. A count
  // of 3 gives DO_LABEL_VIRTUAL at the label and leaves 2 here; the following calls give one more
  // DO_LABEL_VIRTUAL and then STATEMENT_LABEL.
  int32_t pending_do_ends;
  // Set with each DO_LABEL_VIRTUAL, so that an END_OF_STATEMENT of no width separates it from the
  // next loop end.
  bool owes_end_of_statement;
} FortranScanner;

enum { NO_NUMBER, INTEGER_NUMBER, REAL_NUMBER };

typedef struct {
  int32_t kind;
  int32_t value;
  // Digits counted into value, leading zeros included. Counting stops at 7, so value stays at or
  // below 9999999 and cannot overflow, while a number too long for a label is still told apart.
  int32_t digits;
} DecimalNumber;

// Characters taken into the token during one scan call. A recogniser that
// fails after taking some cannot give them back, so the call then ends
// without a token (the runtime rewinds to where the call began).
typedef struct {
  TSLexer *lexer;
  uint32_t taken;
  bool took_boz_letter;
} Reader;

static void take(Reader *r) {
  r->lexer->advance(r->lexer, false);
  r->taken++;
}

static void skip(Reader *r) { r->lexer->advance(r->lexer, true); }

// Fixes the token's end here; characters taken later are lookahead unless the end is marked again.
// If it is not called at all, the token ends where the scan stops.
static void mark(Reader *r) { r->lexer->mark_end(r->lexer); }

static int32_t peek(Reader *r) { return r->lexer->lookahead; }

static bool at_eof(Reader *r) { return r->lexer->eof(r->lexer); }

static bool is_digit(int32_t c) { return c >= '0' && c <= '9'; }

static bool is_hex_digit(int32_t c) {
  return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

static bool is_boz_letter(int32_t c) {
  return c == 'b' || c == 'B' || c == 'o' || c == 'O' || c == 'z' || c == 'Z';
}

static bool is_exponent_letter(int32_t c) {
  return c == 'd' || c == 'D' || c == 'e' || c == 'E' || c == 'q' || c == 'Q';
}

static bool is_quote(int32_t c) { return c == '\'' || c == '"'; }

static bool is_line_end(int32_t c) { return c == '\r' || c == '\n'; }

// Takes the characters up to the next line end or the end of input.
static void take_rest_of_line(Reader *r) {
  while (!at_eof(r) && !is_line_end(peek(r))) take(r);
}

// An ampersand inside a numeric or Hollerith literal: the literal goes on
// after the leading ampersand of the next line. True when there is nothing to
// continue or the continuation is complete.
static bool skip_continuation(Reader *r) {
  if (peek(r) != '&') return true;
  take(r);
  for (;;) {
    while (quillmere_iswspace(peek(r))) take(r);
    // Comments after the ampersand, and comment lines before the next ampersand, belong to the
    // continuation, so the blank-skipping starts again after each.
    if (peek(r) != '!' || at_eof(r)) break;
    take_rest_of_line(r);
  }
  if (peek(r) != '&') return false;
  take(r);
  return true;
}

// Reads the digits of one part of a number, with continuations between them.
// Returns false when a continuation was begun but not completed.
static bool read_digits(Reader *r, DecimalNumber *number, bool count) {
  for (;;) {
    while (is_digit(peek(r))) {
      if (count && number->digits < 7) {
        number->value = number->value * 10 + (peek(r) - '0');
        number->digits++;
      }
      take(r);
    }
    // Marked before the ampersand is tried: if the continuation turns out incomplete, the token
    // ends after the last digit and the ampersand stays for a later call.
    mark(r);
    if (peek(r) != '&') return true;
    if (!skip_continuation(r)) return false;
  }
}

static DecimalNumber read_decimal_number(Reader *r) {
  DecimalNumber number = {INTEGER_NUMBER, 0, 0};
  bool has_integer_part = false;

  if (is_digit(peek(r))) {
    if (!read_digits(r, &number, true)) return number;
    has_integer_part = true;
  }

  if (peek(r) == '.') {
    take(r);
    if (peek(r) == '&') {
      skip_continuation(r);
      if (is_digit(peek(r))) mark(r);
    }
    // The dot joins the token here unless a letter or digit follows. In `1.eq.2` the mark stays
    // after `1`, and the exponent step below, finding no digits after `e`, turns the kind back to
    // integer. In `1.5` the dot is covered when read_digits marks the end of the fraction.
    if (has_integer_part && !quillmere_iswalnum(peek(r))) mark(r);
    number.kind = REAL_NUMBER;
  }

  if (is_digit(peek(r))) {
    if (!read_digits(r, &number, false)) return number;
  } else if (!has_integer_part) {
    // A dot alone is no number. It has been taken all the same, so the caller sees a non-zero
    // count and does not try a BOZ literal.
    number.kind = NO_NUMBER;
    return number;
  }

  if (is_exponent_letter(peek(r))) {
    take(r);
    skip_continuation(r);
    if (peek(r) == '+' || peek(r) == '-') {
      take(r);
      skip_continuation(r);
    }
    // The exponent letter and its sign join the token only together with
    // exponent digits.
    if (is_digit(peek(r))) {
      read_digits(r, &number, false);
      number.kind = REAL_NUMBER;
    } else {
      number.kind = INTEGER_NUMBER;
    }
  }
  return number;
}

// Accepts the letter on either side of the quoted digits but not on both: z'1F' or '1F'z. The
// digits are tested as hexadecimal whichever letter is used.
static bool scan_boz_literal(Reader *r) {
  r->lexer->result_symbol = BOZ_LITERAL;
  bool has_prefix = false;
  if (is_boz_letter(peek(r))) {
    take(r);
    r->took_boz_letter = true;
    has_prefix = true;
  }
  if (!is_quote(peek(r))) return false;
  int32_t quote = peek(r);
  take(r);
  if (!is_hex_digit(peek(r))) return false;
  while (is_hex_digit(peek(r))) take(r);
  if (peek(r) != quote) return false;
  take(r);
  if (!has_prefix) {
    if (!is_boz_letter(peek(r))) return false;
    take(r);
  }
  mark(r);
  return true;
}

static bool scan_number_or_label(FortranScanner *s, Reader *r, const bool *valid) {
  DecimalNumber number = read_decimal_number(r);
  // Labels are compared by value but limited by written length: 00010 has five digits and matches
  // the label 10.
  bool label_sized = number.kind == INTEGER_NUMBER && number.digits <= 5;

  if (label_sized && valid[STATEMENT_LABEL_REFERENCE]) {
    int32_t n = s->do_label_count;
    if (n > 0 && s->do_labels[n - 1] == number.value) {
      // The same label on top of the stack means another loop nested in the last one and ending at
      // the same statement. With MAX_DO_LABELS entries in use a new label is still returned as a
      // token, but its loop end is not tracked.
      s->do_label_loops[n - 1]++;
    } else if (n < MAX_DO_LABELS) {
      s->do_labels[n] = number.value;
      s->do_label_loops[n] = 1;
      s->do_label_count = n + 1;
    }
    r->lexer->result_symbol = STATEMENT_LABEL_REFERENCE;
    return true;
  }

  if (label_sized && valid[STATEMENT_LABEL] && s->do_label_count > 0 &&
      s->do_labels[s->do_label_count - 1] == number.value) {
    // The entry is popped as soon as its label is met; loops beyond the first live on in
    // pending_do_ends, which the scan function works off before it reads more text.
    s->do_label_count--;
    int32_t loops = s->do_label_loops[s->do_label_count];
    s->owes_end_of_statement = false;
    if (loops <= 1) {
      r->lexer->result_symbol = STATEMENT_LABEL;
    } else {
      s->pending_do_ends = loops - 1;
      s->owes_end_of_statement = true;
      r->lexer->result_symbol = DO_LABEL_VIRTUAL;
    }
    return true;
  }

  if (number.kind == INTEGER_NUMBER) {
    r->lexer->result_symbol = INTEGER_LITERAL;
    return true;
  }
  if (number.kind == REAL_NUMBER) {
    r->lexer->result_symbol = FLOAT_LITERAL;
    return true;
  }
  if (r->taken > 0) return false;
  return scan_boz_literal(r);
}

static bool scan_hollerith_constant(Reader *r, uint32_t limit) {
  if (!is_digit(peek(r))) return false;
  uint32_t count = 0;
  while (is_digit(peek(r))) {
    uint32_t digit = (uint32_t)(peek(r) - '0');
    // Tests before multiplying, so count never wraps around; a count that would not fit in 32 bits
    // is no Hollerith constant.
    if (count > (UINT32_MAX - digit) / 10) return false;
    count = count * 10 + digit;
    take(r);
    if (peek(r) == '&') {
      take(r);
      for (;;) {
        while (quillmere_iswspace(peek(r))) take(r);
        if (peek(r) != '!' || at_eof(r)) break;
        take_rest_of_line(r);
      }
      if (peek(r) != '&') return false;
      take(r);
    }
  }
  if (count == 0 || count > limit) return false;
  if (peek(r) != 'H' && peek(r) != 'h') return false;
  take(r);
  for (uint32_t i = 0; i < count; i++) {
    if (peek(r) == 0 || at_eof(r)) return false;
    // A continuation may stand before any of the counted characters and does not use up the count:
    // `3Hab&`, a line break and `&c` hold the three characters a, b and c.
    if (!skip_continuation(r)) return false;
    if (peek(r) == 0 || at_eof(r)) return false;
    take(r);
  }
  mark(r);
  r->lexer->result_symbol = HOLLERITH_CONSTANT;
  return true;
}

// A literal left open at the end of a line or of the input ends here. The state goes back to 0, so
// the next line is not read as string text.
static bool end_string(FortranScanner *s, Reader *r) {
  s->string_state = 0;
  s->quote = 0;
  mark(r);
  r->lexer->result_symbol = STRING_CONTENT;
  return true;
}

// The lookahead is the literal's own quote and nothing has been taken.
static bool scan_string_quote(FortranScanner *s, Reader *r) {
  take(r);
  // The pair in 'it''s' becomes two tokens: the first quote is STRING_ESCAPE and sets state 2, the
  // second comes back here as STRING_CONTENT and restores state 1. Without state 2 that second
  // quote would close the literal.
  if (s->string_state == 2) {
    mark(r);
    s->string_state = 1;
    r->lexer->result_symbol = STRING_CONTENT;
    return true;
  }
  if (peek(r) == s->quote) {
    mark(r);
    s->string_state = 2;
    r->lexer->result_symbol = STRING_ESCAPE;
    return true;
  }
  mark(r);
  // The end is already marked after the quote, so all that is read from here is lookahead, whether
  // the answer is STRING_ESCAPE or STRING_END.
  if (peek(r) == '&') {
    // A doubled quote may be split by a continuation.
    take(r);
    for (;;) {
      int32_t c = peek(r);
      if (quillmere_iswblank(c) || is_line_end(c)) {
        take(r);
      } else if (c == '!' && !at_eof(r)) {
        take_rest_of_line(r);
      } else {
        break;
      }
    }
    while (peek(r) == '&') {
      take(r);
      while (quillmere_iswblank(peek(r))) take(r);
    }
    if (peek(r) == s->quote) {
      s->string_state = 2;
      r->lexer->result_symbol = STRING_ESCAPE;
      return true;
    }
  }
  s->quote = 0;
  s->string_state = 0;
  r->lexer->result_symbol = STRING_END;
  return true;
}

static bool scan_string_content(FortranScanner *s, Reader *r) {
  if (at_eof(r)) return end_string(s, r);
  bool has_content = false;
  for (;;) {
    int32_t c = peek(r);
    if (is_line_end(c)) return end_string(s, r);
    if (c == s->quote) {
      if (has_content) {
        r->lexer->result_symbol = STRING_CONTENT;
        return true;
      }
      return scan_string_quote(s, r);
    }
    if (c == '&') {
      if (has_content) {
        // With text before it, the content must end in front of the ampersand; with none, the
        // ampersand is itself the token. Which mark counts is known only after looking for the
        // line end.
        mark(r);
        take(r);
      } else {
        take(r);
        mark(r);
      }
      while (quillmere_iswblank(peek(r))) take(r);
      // An exclamation mark is ordinary text inside a literal. Only between the two halves of a
      // split quote pair can it begin a comment after the ampersand.
      if (is_line_end(peek(r)) || at_eof(r) || (peek(r) == '!' && s->string_state == 2)) {
        if (has_content) {
          r->lexer->result_symbol = STRING_CONTENT;
          return true;
        }
        s->in_continuation = true;
        r->lexer->result_symbol = AMPERSAND;
        return true;
      }
      mark(r);
      has_content = true;
      continue;
    }
    take(r);
    mark(r);
    has_content = true;
    if (at_eof(r)) return end_string(s, r);
  }
}

// A name directly followed by an underscore and a quote: the kind of a
// character literal. The token ends in front of that underscore.
static bool scan_kind_prefix(Reader *r, uint32_t limit) {
  r->lexer->result_symbol = KIND_PREFIX_IDENTIFIER;
  // A BOZ letter taken earlier counts as the start of the name; any value other than an underscore
  // would serve here.
  int32_t last = r->taken > 0 ? 'b' : 0;
  while ((quillmere_iswalnum(peek(r)) || peek(r) == '_') && !at_eof(r)) {
    if (r->taken >= limit) return false;
    // Marking before each underscore leaves the end in front of the last one: `my_kind_'x'` gives
    // the token `my_kind`.
    if (peek(r) == '_') mark(r);
    last = peek(r);
    take(r);
  }
  return last == '_' && is_quote(peek(r));
}

void *tree_sitter_fortran_external_scanner_create(void) {
  return calloc(1, sizeof(FortranScanner));
}

void tree_sitter_fortran_external_scanner_destroy(void *payload) { free(payload); }

static void write_i32(char *buffer, unsigned offset, int32_t value) {
  uint32_t v = (uint32_t)value;
  buffer[offset] = (char)(v & 0xFF);
  buffer[offset + 1] = (char)((v >> 8) & 0xFF);
  buffer[offset + 2] = (char)((v >> 16) & 0xFF);
  buffer[offset + 3] = (char)((v >> 24) & 0xFF);
}

static int32_t read_i32(const char *buffer, unsigned offset) {
  const unsigned char *b = (const unsigned char *)buffer + offset;
  return (int32_t)((uint32_t)b[0] | ((uint32_t)b[1] << 8) | ((uint32_t)b[2] << 16) |
                   ((uint32_t)b[3] << 24));
}

// Writes 12 + 8n bytes for n labels: three state bytes, the count, both label arrays, the pending
// ends and the owed flag. A full stack takes 812 bytes, which must stay within the runtime's
// serialization buffer if MAX_DO_LABELS grows.
unsigned tree_sitter_fortran_external_scanner_serialize(void *payload, char *buffer) {
  FortranScanner *s = payload;
  int32_t n = s->do_label_count;
  if (n < 0 || n > MAX_DO_LABELS) return 0;
  buffer[0] = (char)(s->in_continuation ? 1 : 0);
  buffer[1] = (char)(s->string_state & 0xFF);
  buffer[2] = s->quote;
  write_i32(buffer, 3, n);
  unsigned offset = 7;
  for (int32_t i = 0; i < n; i++, offset += 4) write_i32(buffer, offset, s->do_labels[i]);
  for (int32_t i = 0; i < n; i++, offset += 4) write_i32(buffer, offset, s->do_label_loops[i]);
  write_i32(buffer, offset, s->pending_do_ends);
  offset += 4;
  buffer[offset++] = (char)(s->owes_end_of_statement ? 1 : 0);
  return offset;
}

void tree_sitter_fortran_external_scanner_deserialize(void *payload, const char *buffer,
                                                      unsigned length) {
  FortranScanner *s = payload;
  s->in_continuation = false;
  s->string_state = 0;
  s->quote = 0;
  s->do_label_count = 0;
  s->pending_do_ends = 0;
  s->owes_end_of_statement = false;
  if (length == 0) return;

  s->in_continuation = buffer[0] != 0;
  if (length >= 2) s->string_state = (int8_t)buffer[1];
  if (length >= 3) s->quote = buffer[2];
  if (length < 7) return;
  int32_t n = read_i32(buffer, 3);
  // A count out of range, or one the buffer cannot hold, restores an empty
  // stack with nothing owed.
  if (n < 0 || n > MAX_DO_LABELS || length < 12 + 8 * (unsigned)n) return;
  unsigned offset = 7;
  for (int32_t i = 0; i < n; i++, offset += 4) s->do_labels[i] = read_i32(buffer, offset);
  for (int32_t i = 0; i < n; i++, offset += 4) s->do_label_loops[i] = read_i32(buffer, offset);
  s->do_label_count = n;
  s->pending_do_ends = read_i32(buffer, offset);
  s->owes_end_of_statement = buffer[offset + 4] != 0;
}

bool tree_sitter_fortran_external_scanner_scan(void *payload, TSLexer *lexer,
                                               const bool *valid_symbols) {
  FortranScanner *s = payload;
  Reader reader = {lexer, 0, false};
  bool recovering = true;
  for (int i = 0; i <= STRING_END; i++) recovering = recovering && valid_symbols[i];
  Reader *r = &reader;

  // Comes before the pending loop ends, so that virtual labels and statement ends alternate.
  if (valid_symbols[END_OF_STATEMENT] && s->owes_end_of_statement) {
    s->owes_end_of_statement = false;
    lexer->result_symbol = END_OF_STATEMENT;
    return true;
  }

  if ((valid_symbols[STATEMENT_LABEL] || valid_symbols[DO_LABEL_VIRTUAL]) &&
      s->pending_do_ends > 0) {
    if (s->pending_do_ends == 1) {
      s->pending_do_ends = 0;
      lexer->result_symbol = STATEMENT_LABEL;
    } else {
      s->pending_do_ends--;
      s->owes_end_of_statement = true;
      lexer->result_symbol = DO_LABEL_VIRTUAL;
    }
    return true;
  }

  // Has to run before blanks are skipped, since blanks inside a literal are part of its text.
  if (!s->in_continuation && (s->string_state == 1 || s->string_state == 2) &&
      (valid_symbols[STRING_CONTENT] || valid_symbols[STRING_ESCAPE])) {
    return scan_string_content(s, r);
  }

  while (quillmere_iswblank(peek(r))) skip(r);

  if (valid_symbols[END_OF_STATEMENT]) {
    if (at_eof(r)) {
      lexer->result_symbol = END_OF_STATEMENT;
      return true;
    }
    if (!s->in_continuation) {
      int32_t c = peek(r);
      // A comment also ends the statement, but it is not skipped and is left for the next token. A
      // carriage return and line feed count as one line end.
      if (c == '\r' || c == '\n' || c == '!') {
        if (c == '\r') {
          skip(r);
          if (peek(r) == '\n') skip(r);
        } else if (c == '\n') {
          skip(r);
        }
        lexer->result_symbol = END_OF_STATEMENT;
        return true;
      }
    }
  }

  while (quillmere_iswspace(peek(r))) skip(r);

  if (s->in_continuation) {
    // In front of a comment the flag stays set, so the continuation is completed after it.
    // Otherwise the leading ampersand is optional and the token may have no width.
    if (peek(r) != '!') {
      s->in_continuation = false;
      if (peek(r) == '&') take(r);
      lexer->result_symbol = AMPERSAND;
      return true;
    }
  } else if (s->string_state == 0 && valid_symbols[STRING_START] && is_quote(peek(r))) {
    s->quote = (char)peek(r);
    take(r);
    mark(r);
    s->string_state = 1;
    lexer->result_symbol = STRING_START;
    return true;
  }

  if (valid_symbols[HOLLERITH_CONSTANT] && scan_hollerith_constant(r, recovering ? RECOVERY_HOLLERITH_LIMIT : UINT32_MAX)) {
    return true;
  }
  if (r->taken > 0) return false;

  if (valid_symbols[INTEGER_LITERAL] || valid_symbols[FLOAT_LITERAL] ||
      valid_symbols[BOZ_LITERAL] || valid_symbols[STATEMENT_LABEL_REFERENCE] ||
      valid_symbols[STATEMENT_LABEL]) {
    if (scan_number_or_label(s, r, valid_symbols)) return true;
    // A failed BOZ prefix letter may still begin a kind prefix.
    bool boz_letter_only = r->took_boz_letter && r->taken == 1;
    if (r->taken > 0 && !(boz_letter_only && valid_symbols[KIND_PREFIX_IDENTIFIER])) return false;
  }

  if (r->taken == 0) {
    if (valid_symbols[PREPROC_UNARY_OPERATOR]) {
      int32_t c = peek(r);
      if (c == '!' || c == '+' || c == '-' || c == '~') {
        take(r);
        lexer->result_symbol = PREPROC_UNARY_OPERATOR;
        return true;
      }
    }

    s->in_continuation = peek(r) == '&';
    if (s->in_continuation) {
      take(r);
      lexer->result_symbol = AMPERSAND;
      return true;
    }
  }

  // Something taken at this point can only be the single BOZ letter let through above, as in a
  // kind name that starts with `b`.
  if (valid_symbols[KIND_PREFIX_IDENTIFIER] && (r->taken > 0 || quillmere_iswalpha(peek(r)))) {
    return scan_kind_prefix(r, recovering ? RECOVERY_NAME_LIMIT : UINT32_MAX);
  }
  return false;
}
