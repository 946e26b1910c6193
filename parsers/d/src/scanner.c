/*
 * External scanner of the D grammar: directive lines, integer and
 * floating-point literals, the delimited and heredoc strings that begin with
 * q and a double quote, the negated operators written with blanks inside
 * them, and the text after the end-of-file marker.
 *
 * The scanner keeps no state: every decision comes from the text in front of
 * it, the column where the call started and the valid-symbol table.
 */
#include "tree_sitter/parser.h"

#include <assert.h>
#include <stdbool.h>
#include <stdint.h>

#include "quillmere_charclass.h"

#include "quillmere_stateless_scanner.h"

enum TokenType {
  DIRECTIVE,
  INT_LITERAL,
  FLOAT_LITERAL,
  STRING,
  NOT_IN,
  NOT_IS,
  AFTER_EOF,
  ERROR_SENTINEL,
};

// The longest heredoc identifier, in code points.
#define HEREDOC_IDENTIFIER_MAX 256

// How much white space a call skips after the first blank that the main
// lexer does not skip (see the scan).
#define FOREIGN_BLANK_RUN_MAX 64

// In error recovery the runtime tries every position of a run of text the
// scanner declines; there a number or string gives up after this many
// characters, so a long run is not read again at each of its positions.
#define RECOVERY_TOKEN_MAX 64

// The characters a number or string may still read: unbounded outside error
// recovery.
typedef struct {
  bool bounded;
  uint32_t left;
} Budget;

static Budget budget_for(const bool *valid_symbols) {
  Budget budget = {valid_symbols[ERROR_SENTINEL], RECOVERY_TOKEN_MAX};
  return budget;
}

// Takes one character of the budget; false when it is spent.
static bool spend(Budget *budget) {
  if (!budget->bounded) return true;
  if (budget->left == 0) return false;
  budget->left--;
  return true;
}

static void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

static bool is_line_terminator(int32_t c) {
  return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029;
}

// The white space that the main lexer skips before a token.
static bool is_lexer_white_space(int32_t c) {
  return c == '\t' || c == ' ' || is_line_terminator(c);
}

static bool is_identifier_char(int32_t c) { return c == '_' || quillmere_iswalnum(c); }

static bool is_digit(int32_t c) { return c >= '0' && c <= '9'; }

static bool is_hex_letter(int32_t c) {
  return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A code point above ASCII that is not a line terminator: it may not follow
// a number or a negated operator.
static bool is_non_ascii_continuation(int32_t c) {
  return c > 127 && c != 0x2028 && c != 0x2029;
}

// A whole line that starts with the number sign, its line terminator
// included.
static bool match_directive(TSLexer *lexer, const bool *valid_symbols) {
  int32_t c = lexer->lookahead;
  assert(c == '#');
  if (!valid_symbols[DIRECTIVE]) return false;
  advance(lexer);
  if (lexer->lookahead == '!') return false;
  while (!lexer->eof(lexer) && quillmere_iswspace(lexer->lookahead) &&
         !is_line_terminator(lexer->lookahead)) {
    advance(lexer);
  }
  if (is_line_terminator(lexer->lookahead)) return false;
  while (!lexer->eof(lexer) && !is_line_terminator(lexer->lookahead)) advance(lexer);
  if (!lexer->eof(lexer)) advance(lexer);
  lexer->mark_end(lexer);
  lexer->result_symbol = DIRECTIVE;
  return true;
}

// "!" and "in" or "is", with any white space between them.
static bool match_not_in_is(TSLexer *lexer, const bool *valid_symbols) {
  if (!valid_symbols[NOT_IN] && !valid_symbols[NOT_IS]) return false;
  assert(lexer->lookahead == '!');
  advance(lexer);
  while (!lexer->eof(lexer) &&
         (quillmere_iswspace(lexer->lookahead) || is_line_terminator(lexer->lookahead))) {
    advance(lexer);
  }
  if (lexer->eof(lexer)) return false;
  if (lexer->lookahead != 'i') return false;
  advance(lexer);
  enum TokenType token;
  if (lexer->lookahead == 'n') {
    token = NOT_IN;
  } else if (lexer->lookahead == 's') {
    token = NOT_IS;
  } else {
    return false;
  }
  if (!valid_symbols[token]) return false;
  advance(lexer);
  if (is_identifier_char(lexer->lookahead) || is_non_ascii_continuation(lexer->lookahead)) {
    return false;
  }
  lexer->mark_end(lexer);
  lexer->result_symbol = token;
  return true;
}

// The optional postfix after the closing double quote of a string.
static bool finish_string(TSLexer *lexer) {
  if (lexer->lookahead == 'c' || lexer->lookahead == 'w' || lexer->lookahead == 'd') {
    advance(lexer);
  }
  lexer->mark_end(lexer);
  lexer->result_symbol = STRING;
  return true;
}

// A delimited string whose opening delimiter is the lookahead; open is 0 for
// a delimiter that does not nest.
static bool match_delimited_string(TSLexer *lexer, int32_t open, int32_t close,
                                   Budget *budget) {
  advance(lexer);
  unsigned depth = 0;
  bool first = true;
  for (;;) {
    if (lexer->eof(lexer) || !spend(budget)) return false;
    int32_t c = lexer->lookahead;
    if (open != 0 && c == open) {
      depth++;
      advance(lexer);
    } else if (c == close && depth > 0) {
      depth--;
      advance(lexer);
    } else if (c == close && !first) {
      // A run of closing delimiters: the last one before the double quote
      // closes the string.
      for (;;) {
        advance(lexer);
        if (lexer->eof(lexer) || !spend(budget)) return false;
        if (lexer->lookahead == '"') {
          advance(lexer);
          return finish_string(lexer);
        }
        if (lexer->lookahead != close) break;
      }
      if (open != 0 && lexer->lookahead == open) {
        depth = 1;
        advance(lexer);
      }
    } else {
      advance(lexer);
    }
    first = false;
  }
}

// A heredoc string: an identifier, the rest of its line, and lines up to one
// that starts with the identifier and a double quote.
static bool match_heredoc_string(TSLexer *lexer, Budget *budget) {
  int32_t delimiter[HEREDOC_IDENTIFIER_MAX + 1];
  unsigned length = 0;
  while (is_identifier_char(lexer->lookahead)) {
    if (length == HEREDOC_IDENTIFIER_MAX) return false;
    delimiter[length++] = lexer->lookahead;
    advance(lexer);
  }
  if (length == 0) return false;
  delimiter[length++] = '"';

  for (;;) {
    while (!is_line_terminator(lexer->lookahead)) {
      if (lexer->eof(lexer) || !spend(budget)) return false;
      advance(lexer);
    }
    advance(lexer);
    unsigned matched = 0;
    while (matched < length) {
      if (lexer->eof(lexer) || !spend(budget)) return false;
      if (lexer->lookahead != delimiter[matched]) break;
      advance(lexer);
      matched++;
    }
    if (matched == length) return finish_string(lexer);
  }
}

// The strings that begin with q and a double quote.
static bool match_string(TSLexer *lexer, const bool *valid_symbols) {
  if (!valid_symbols[STRING]) return false;
  advance(lexer);
  if (lexer->lookahead != '"') return false;
  advance(lexer);
  if (lexer->eof(lexer)) return false;
  Budget budget = budget_for(valid_symbols);
  int32_t c = lexer->lookahead;
  switch (c) {
    case '(':
      return match_delimited_string(lexer, '(', ')', &budget);
    case '[':
      return match_delimited_string(lexer, '[', ']', &budget);
    case '{':
      return match_delimited_string(lexer, '{', '}', &budget);
    case '<':
      return match_delimited_string(lexer, '<', '>', &budget);
    default:
      if (is_identifier_char(c)) return match_heredoc_string(lexer, &budget);
      return match_delimited_string(lexer, 0, c, &budget);
  }
}

typedef enum { BASE_DECIMAL, BASE_HEX, BASE_BINARY } NumberBase;

// Integer and floating-point literals; the lookahead is "." or a digit.
static bool match_number(TSLexer *lexer, const bool *valid_symbols) {
  NumberBase base = BASE_DECIMAL;
  bool has_digit = false;
  bool has_fraction = false;
  bool has_exponent = false;

  if (lexer->lookahead == '.') {
    advance(lexer);
    if (!is_digit(lexer->lookahead)) return false;
    has_fraction = true;
  } else if (lexer->lookahead == '0') {
    advance(lexer);
    if (lexer->lookahead == 'x' || lexer->lookahead == 'X') {
      advance(lexer);
      base = BASE_HEX;
    } else if (lexer->lookahead == 'b' || lexer->lookahead == 'B') {
      advance(lexer);
      base = BASE_BINARY;
    } else {
      has_digit = true;
      lexer->mark_end(lexer);
    }
  }
  if (!valid_symbols[INT_LITERAL] && !valid_symbols[FLOAT_LITERAL]) return false;

  Budget budget = budget_for(valid_symbols);
  while (!lexer->eof(lexer) && lexer->lookahead > 0 && lexer->lookahead <= 127) {
    if (!spend(&budget)) return false;
    int32_t c = lexer->lookahead;
    if (c == ';' || quillmere_iswspace(c)) break;
    if (is_digit(c) || (base == BASE_HEX && !has_exponent && is_hex_letter(c))) {
      advance(lexer);
      has_digit = true;
      lexer->mark_end(lexer);
    } else if (c == '_') {
      advance(lexer);
    } else if (c == 'e' || c == 'E' || c == 'p' || c == 'P') {
      if (base == BASE_BINARY || has_exponent) return false;
      if (base == BASE_DECIMAL && (c == 'p' || c == 'P')) return false;
      advance(lexer);
      if (lexer->lookahead == '+' || lexer->lookahead == '-') advance(lexer);
      if (lexer->eof(lexer) || lexer->lookahead > 127) return false;
      has_exponent = true;
      has_digit = false;
    } else if (c == '.') {
      lexer->mark_end(lexer);
      if (base == BASE_BINARY || has_fraction || has_exponent || !has_digit) break;
      advance(lexer);
      int32_t next = lexer->lookahead;
      if (is_digit(next) || (base == BASE_HEX && is_hex_letter(next))) {
        has_fraction = true;
        continue;
      }
      if (is_identifier_char(next) || next == '.' || is_non_ascii_continuation(next)) {
        // 1..2, 1.max and x[1..$]: the integer ends before the full stop.
        lexer->result_symbol = INT_LITERAL;
        return valid_symbols[INT_LITERAL];
      }
      lexer->mark_end(lexer);
      lexer->result_symbol = FLOAT_LITERAL;
      return valid_symbols[FLOAT_LITERAL];
    } else {
      break;
    }
  }
  if (!has_digit) return false;

  bool is_float = has_fraction || has_exponent;
  bool is_unsigned = false;
  bool seen_u = false, seen_f = false, seen_l = false, seen_i = false;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == 'F' || c == 'f') {
      if (seen_u || seen_f || seen_i) return false;
      seen_f = true;
      is_float = true;
    } else if (c == 'L') {
      if (seen_l || seen_f || seen_i) return false;
      seen_l = true;
    } else if (c == 'U' || c == 'u') {
      if (has_fraction || has_exponent || seen_u || seen_f || seen_i) return false;
      seen_u = true;
      is_unsigned = true;
    } else if (c == 'i') {
      if (seen_i || seen_u) return false;
      seen_i = true;
      is_float = true;
    } else {
      break;
    }
    advance(lexer);
  }

  int32_t next = lexer->lookahead;
  if (quillmere_iswalnum(next) || is_non_ascii_continuation(next)) return false;

  if (valid_symbols[INT_LITERAL] && !is_float) {
    lexer->result_symbol = INT_LITERAL;
  } else if (valid_symbols[FLOAT_LITERAL] && !is_unsigned) {
    lexer->result_symbol = FLOAT_LITERAL;
  } else {
    return false;
  }
  lexer->mark_end(lexer);
  return true;
}

QUILLMERE_STATELESS_SCANNER(d)

bool tree_sitter_d_external_scanner_scan(void *payload, TSLexer *lexer,
                                         const bool *valid_symbols) {
  (void)payload;

  // Everything after the end-of-file marker: a token of no width whose
  // leading white space is the rest of the text.
  if (valid_symbols[AFTER_EOF] && !valid_symbols[ERROR_SENTINEL]) {
    while (!lexer->eof(lexer)) skip(lexer);
    lexer->mark_end(lexer);
    lexer->result_symbol = AFTER_EOF;
    return true;
  }

  // Whether the call is at the start of a line is asked of the lexer only
  // when a number sign makes it matter, and only if no line terminator was
  // skipped: the column costs a walk back to the start of the line.
  //
  // The main lexer skips only tab, line terminators and space. Where the
  // white space holds another blank (vertical tab, form feed, no-break space
  // ...), a declined call leaves the main lexer stuck on it and the next call
  // starts one character further on, so a run of such blanks is skipped here
  // only up to a bound: past it the call declines.
  bool skipped_line_terminator = false;
  uint32_t skipped = 0;
  uint32_t since_foreign_blank = 0;
  bool foreign_blank = false;
  while (!lexer->eof(lexer) &&
         (quillmere_iswspace(lexer->lookahead) || is_line_terminator(lexer->lookahead))) {
    int32_t c = lexer->lookahead;
    if (is_line_terminator(c)) skipped_line_terminator = true;
    if (!is_lexer_white_space(c)) foreign_blank = true;
    if (foreign_blank && ++since_foreign_blank > FOREIGN_BLANK_RUN_MAX) return false;
    skip(lexer);
    skipped++;
  }

  // In error recovery, where every token is valid and the runtime tries
  // each position of a line, a directive is taken only after a line
  // terminator this call skipped: asking the column at each number sign of
  // a long line would walk the line again every time.
  if (lexer->lookahead == '#' && !lexer->eof(lexer)) {
    if (!skipped_line_terminator &&
        (valid_symbols[ERROR_SENTINEL] || lexer->get_column(lexer) != skipped)) {
      return false;
    }
    // The column query reads the line again; a reader that has stopped
    // giving text leaves the end of input in front of the lexer.
    if (lexer->lookahead != '#') return false;
    return match_directive(lexer, valid_symbols);
  }

  if (lexer->eof(lexer)) return false;

  int32_t c = lexer->lookahead;
  if (c == '.' || is_digit(c)) return match_number(lexer, valid_symbols);
  if (c == 'q') return match_string(lexer, valid_symbols);
  if (c == '!') return match_not_in_is(lexer, valid_symbols);
  return false;
}
