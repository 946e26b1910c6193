// External scanner of the AL grammar.
//
// Payload: the number of conditional groups opened by this scanner (each #if
// it returns) and not yet closed (each #endif mark), serialized as 4 bytes in
// the machine's byte order.
//
// Besides the group count the scanner decides the tokens a finite-state lexer
// cannot: the #if opener in its two kinds and malformed directive lines, the
// line end of #if/#elif lines, negative numbers in value positions, begin and
// end around directives, the attribute bracket of a variable declaration, the
// seven kinds of property names and the word continue used as a name.

#include "tree_sitter/parser.h"

#include <limits.h>
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "identifier_ranges.h"

// The values index `valid_symbols` and are stored in `result_symbol`, so their order has to match
// the grammar's list of external tokens. `TOKEN_COUNT` is no token: it bounds the loop in the scan
// entry point that recognizes error recovery, so it has to stay last.
enum TokenType {
  PROPERTY_NAME,
  CONTINUE_IDENTIFIER,
  PREPROC_OPEN,
  ENDIF_MARK,
  BEGIN_KEYWORD,
  PREPROC_SPLIT_BEGIN,
  PREPROC_SPLIT_END,
  VAR_ATTRIBUTE_OPEN,
  CALC_FORMULA_PROPERTY_NAME,
  DIRECTIVE_EOL,
  NEGATIVE_INTEGER,
  NEGATIVE_DECIMAL,
  MALFORMED_DIRECTIVE,
  SCANNER_HOOK,
  ML_PROPERTY_NAME,
  NAMESPACES_PROPERTY_NAME,
  TABLE_RELATION_PROPERTY_NAME,
  LINK_PROPERTY_NAME,
  PREPROC_OPEN_EMPTY_ELSE,
  OPTION_MEMBERS_PROPERTY_NAME,
  DIRECTIVE_CR_COMMENT,
  TOKEN_COUNT,
};

// The count is what survives from one call to the next. Everything a lookahead learns lives in
// locals and is read again when needed, so a function that looks far ahead must not change this
// field on a path that ends in false.
typedef struct {
  int32_t preproc_depth;
} Scanner;

// Moves past a character as part of the token. Text passed this way after the last `mark_end` is
// lookahead and does not lengthen the token, which is what lets the functions below read many
// lines and still return a short token.
static inline void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

// Moves past a character as leading white space, so the token starts after it. It suits only text
// in front of the token.
static inline void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

// The range 0x09 to 0x0D takes in tab, line feed, vertical tab, form feed and carriage return, and
// 0xFEFF is the byte order mark. Line ends count as blanks here, so code that must stay on one
// line uses `is_line_blank`.
static inline bool is_blank(int32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == ' ' || c == 0xFEFF;
}

// Blanks other than the line ends.
static inline bool is_line_blank(int32_t c) {
  return c == '\t' || c == '\v' || c == '\f' || c == ' ' || c == 0xFEFF;
}

static inline bool is_line_end(int32_t c) { return c == '\n' || c == '\r'; }

static inline bool is_digit(int32_t c) { return c >= '0' && c <= '9'; }

// Binary search over the half-open span from `lo` to `hi`. The ranges must be sorted and must not
// overlap, and both ends of a range belong to it. With 5 ranges the first probe is index 2; a
// character below that range sets `hi` to 2 and the next probe is index 1.
static bool in_ranges(const AlRange *ranges, size_t count, int32_t c) {
  size_t lo = 0;
  size_t hi = count;
  while (lo < hi) {
    size_t mid = lo + (hi - lo) / 2;
    if (c < ranges[mid].first) {
      hi = mid;
    } else if (c > ranges[mid].last) {
      lo = mid + 1;
    } else {
      return true;
    }
  }
  return false;
}

static bool is_identifier_start(int32_t c) {
  // The lookahead is 0 at the end of the input, so this ends a word there. It also keeps a
  // negative value from being used as an index into the ASCII table.
  if (c < 1) return false;
  if (c < 128) return al_id_start_ascii[c];
  return in_ranges(al_id_start_ranges, sizeof al_id_start_ranges / sizeof al_id_start_ranges[0], c);
}

static bool is_identifier_char(int32_t c) {
  if (c < 1) return false;
  if (c < 128) return al_id_continue_ascii[c];
  return in_ranges(al_id_continue_ranges, sizeof al_id_continue_ranges / sizeof al_id_continue_ranges[0], c);
}

// Reads a run of identifier characters. The first `keep` characters are kept
// folded in `buffer` (which holds keep + 1 bytes): ASCII letters in lower
// case, other ASCII unchanged, everything from U+0080 up as the byte 1. The
// rest of the run is consumed without being stored. Returns the length of
// the run, or keep + 1 for any longer run.
static unsigned read_word(TSLexer *lexer, char *buffer, unsigned keep) {
  unsigned length = 0;
  while (is_identifier_char(lexer->lookahead)) {
    int32_t c = lexer->lookahead;
    if (length < keep) {
      char folded;
      if (c >= 'A' && c <= 'Z') {
        folded = (char)(c - 'A' + 'a');
      } else if (c < 0x80) {
        folded = (char)c;
      } else {
        // No keyword contains the byte 1, so a word with such a character matches none of them,
        // yet the character still counts towards the length.
        folded = 1;
      }
      buffer[length] = folded;
    }
    // The length stops growing at keep + 1, which is enough to tell "too long" and cannot overflow
    // on a huge word.
    if (length <= keep) length++;
    advance(lexer);
  }
  // A longer word leaves its first `keep` characters here as a valid string. With keep 3,
  // "android" leaves "and" and returns 4, so a caller must test the length before it trusts a
  // comparison with the buffer.
  buffer[length < keep ? length : keep] = 0;
  return length;
}

static void skip_tabs_and_spaces(TSLexer *lexer) {
  while (lexer->lookahead == '\t' || lexer->lookahead == ' ') advance(lexer);
}

// Consumes blanks, line comments and block comments (not as leading white
// space). Returns false after a "/" that starts neither kind of comment.
static bool skip_whitespace_and_comments(TSLexer *lexer) {
  // On a false return the "/" has already been consumed and cannot be given back, so callers give
  // up instead of testing for a division. A block comment without an end runs to the end of the
  // input and still returns true.
  for (;;) {
    if (lexer->eof(lexer)) return true;
    int32_t c = lexer->lookahead;
    if (is_blank(c)) {
      advance(lexer);
      continue;
    }
    if (c != '/') return true;
    advance(lexer);
    if (lexer->lookahead == '/') {
      while (!lexer->eof(lexer) && !is_line_end(lexer->lookahead) && lexer->lookahead != 0) {
        advance(lexer);
      }
    } else if (lexer->lookahead == '*') {
      advance(lexer);
      bool star = false;
      while (!lexer->eof(lexer)) {
        int32_t d = lexer->lookahead;
        advance(lexer);
        if (star && d == '/') break;
        star = d == '*';
      }
    } else {
      return false;
    }
  }
}

// Unlike `skip_whitespace_and_comments`, this leaves a "/" unread, which lets `scan_word`
// recognize "/=" after the word continue.
static void skip_whitespace_nomark(TSLexer *lexer) {
  while (!lexer->eof(lexer) && is_blank(lexer->lookahead)) advance(lexer);
}

// ---- directive lines ----

static const char *const DIRECTIVE_ENDIF[] = {"endif", NULL};
static const char *const DIRECTIVE_BRANCH_OR_ENDIF[] = {"elif", "else", "endif", NULL};

// These directives neither open, divide nor close a group, so lookahead may step over their lines
// without touching any nesting count. The word must already be folded to lower case by
// `read_word`.
static bool is_skippable_directive(const char *word) {
  return strcmp(word, "pragma") == 0 || strcmp(word, "region") == 0 ||
         strcmp(word, "endregion") == 0 || strcmp(word, "define") == 0 ||
         strcmp(word, "undef") == 0;
}

// The list must end with NULL, which is the sole stop for the loop when nothing matches.
static bool word_in(const char *word, const char *const *words) {
  for (; *words; words++) {
    if (strcmp(word, *words) == 0) return true;
  }
  return false;
}

static void skip_to_eol(TSLexer *lexer) {
  while (!lexer->eof(lexer) && !is_line_end(lexer->lookahead)) advance(lexer);
}

// Consumes the rest of the line; the token end follows every character that
// is not a blank.
static void consume_line(TSLexer *lexer) {
  while (!lexer->eof(lexer) && !is_line_end(lexer->lookahead)) {
    int32_t c = lexer->lookahead;
    advance(lexer);
    // Blanks between two words end up inside the token, because the mark set after the later word
    // covers them. Blanks at the end of the line stay outside.
    if (!is_line_blank(c)) lexer->mark_end(lexer);
  }
}

// The rest of a #else or #endif line holds only blanks and perhaps a line
// comment.
static bool line_rest_is_blank(TSLexer *lexer) {
  for (;;) {
    if (lexer->eof(lexer) || is_line_end(lexer->lookahead)) return true;
    int32_t c = lexer->lookahead;
    if (is_line_blank(c)) {
      advance(lexer);
      continue;
    }
    if (c == '/') {
      advance(lexer);
      if (lexer->lookahead == '/') return true;
      // The "/" has been consumed, and the `consume_line` that follows marks only characters it
      // reads itself. Without this mark a line such as "#endif /" would give a token that stops
      // before the slash.
      lexer->mark_end(lexer);
      return false;
    }
    return false;
  }
}

// Consumes a directive's condition up to the line end; true if it is not
// empty.
static bool skip_condition_line(TSLexer *lexer) {
  // The lexer stops at the line end on success. A "#" or the start of a block comment makes the
  // condition unusable, and a line comment does not count as content, so "#if // x" returns false.
  // A single "/" does count.
  if (lexer->eof(lexer)) return false;
  bool content = false;
  while (!lexer->eof(lexer) && !is_line_end(lexer->lookahead)) {
    int32_t c = lexer->lookahead;
    if (is_line_blank(c)) {
      advance(lexer);
      continue;
    }
    if (c == '#') return false;
    if (c == '/') {
      advance(lexer);
      if (lexer->lookahead == '*') return false;
      if (lexer->lookahead == '/') {
        skip_to_eol(lexer);
        break;
      }
      content = true;
      continue;
    }
    advance(lexer);
    content = true;
  }
  return content;
}

// Consumes the rest of a directive line if it holds only blanks and perhaps
// a line comment.
static bool directive_rest_is_blank(TSLexer *lexer) {
  while (!lexer->eof(lexer) && is_line_blank(lexer->lookahead)) advance(lexer);
  // Unlike `line_rest_is_blank`, this moves on to the line end when it succeeds, so a caller can
  // keep reading with the next line. It leaves the token end alone.
  if (lexer->eof(lexer) || is_line_end(lexer->lookahead)) return true;
  if (lexer->lookahead != '/') return false;
  advance(lexer);
  if (lexer->lookahead != '/') return false;
  skip_to_eol(lexer);
  return true;
}

// Skips code to the #elif, #else or #endif that ends the current arm; the
// directive word is left in `word` (16 bytes).
static bool skip_to_arm_end(TSLexer *lexer, char *word) {
  // Returns just behind the directive word, with the rest of that line unread; callers check it
  // with `skip_condition_line` or `directive_rest_is_blank`. Strings, quoted names and comments
  // are stepped over, so a "#else" inside them does not end the arm.
  if (lexer->eof(lexer)) return false;
  unsigned nesting = 0;
  while (!lexer->eof(lexer)) {
    int32_t c = lexer->lookahead;
    // The text runs to the next quote of the same kind, across line ends if need be. A doubled
    // quote needs no case of its own: 'it''s' is read as two strings side by side, with the same
    // end.
    if (c == '\'' || c == '"') {
      advance(lexer);
      while (!lexer->eof(lexer) && lexer->lookahead != c) advance(lexer);
      if (lexer->eof(lexer)) return false;
      advance(lexer);
      continue;
    }
    if (c == '/') {
      advance(lexer);
      if (lexer->lookahead == '/') {
        while (!lexer->eof(lexer) && !is_line_end(lexer->lookahead) && lexer->lookahead != 0) {
          advance(lexer);
        }
      } else if (lexer->lookahead == '*') {
        advance(lexer);
        bool star = false;
        while (!lexer->eof(lexer)) {
          int32_t d = lexer->lookahead;
          advance(lexer);
          if (star && d == '/') break;
          star = d == '*';
        }
      }
      continue;
    }
    if (c == '#') {
      advance(lexer);
      skip_tabs_and_spaces(lexer);
      unsigned length = read_word(lexer, word, 15);
      // The buffer holds just the start of such a word, so it is not compared.
      if (length > 15) continue;
      if (strcmp(word, "if") == 0) {
        // An inner group hides its own branches. After "#if", "#else", "#endif" and a second
        // "#else", the count goes 1, 1, 0, and the second "#else" is the one returned.
        if (nesting < UINT_MAX) nesting++;
      } else if (strcmp(word, "endif") == 0) {
        if (nesting == 0) return true;
        nesting--;
      } else if (nesting == 0 && (strcmp(word, "else") == 0 || strcmp(word, "elif") == 0)) {
        return true;
      }
      continue;
    }
    advance(lexer);
  }
  return false;
}

// After white space, comments and skippable directive lines, the next thing
// is a directive whose word is one of `words`.
static bool peek_directive_ci_skip_extras(TSLexer *lexer, const char *const *words) {
  // This is pure lookahead: it sets no token end, so the caller must have marked its token before
  // the call. Folding in `read_word` makes the match ignore case.
  if (!skip_whitespace_and_comments(lexer)) return false;
  for (;;) {
    if (lexer->lookahead != '#') return false;
    advance(lexer);
    skip_tabs_and_spaces(lexer);
    char word[16];
    if (read_word(lexer, word, 15) > 15) return false;
    if (word_in(word, words)) return true;
    if (!is_skippable_directive(word)) return false;
    while (!lexer->eof(lexer) && !is_line_end(lexer->lookahead) && lexer->lookahead != 0) {
      advance(lexer);
    }
    if (!skip_whitespace_and_comments(lexer)) return false;
  }
}

// Checks the rest of a #if or #elif line. Returns true if it is malformed;
// `line_end_done` tells that the token end was placed at the line end.
static bool opener_line_is_malformed(TSLexer *lexer, bool *line_end_done) {
  *line_end_done = false;
  if (!lexer->eof(lexer)) {
    // `depth` counts open parentheses, and `operand_pending` tells that the condition is empty so
    // far or has just read an operator. The line is well formed if it ends with depth 0 and
    // nothing pending: "A and B" turns the flag off, on and off again, while "A and" leaves it on.
    unsigned depth = 0;
    bool operand_pending = true;
    while (!lexer->eof(lexer) && !is_line_end(lexer->lookahead)) {
      int32_t c = lexer->lookahead;
      // An early return leaves `line_end_done` false, so `scan_directive` takes the rest of the
      // line into the malformed token.
      if (c == '#') return true;
      if (c == '/') {
        advance(lexer);
        if (lexer->lookahead == '*') return true;
        if (lexer->lookahead == '/') break;
        operand_pending = false;
        continue;
      }
      if (is_identifier_char(c)) {
        char word[4];
        unsigned length = read_word(lexer, word, 3);
        // The length test keeps a symbol such as "android" or "order" from being taken for an
        // operator, since the buffer holds only its first three characters.
        operand_pending = length <= 3 && (strcmp(word, "and") == 0 || strcmp(word, "or") == 0 ||
                                          strcmp(word, "not") == 0);
        continue;
      }
      advance(lexer);
      if (c == '(') {
        if (depth < UINT_MAX) depth++;
        operand_pending = false;
      } else if (c == ')') {
        if (depth == 0) return true;
        depth--;
        operand_pending = false;
      } else if (!is_line_blank(c)) {
        operand_pending = false;
      }
    }
    if (depth == 0 && !operand_pending) return false;
  }
  // Reached for an empty condition, an open parenthesis or a missing operand. Before CR LF the
  // token ends between the two characters; before a lone CR it ends in front of the CR.
  lexer->mark_end(lexer);
  if (lexer->lookahead == '\r') {
    advance(lexer);
    if (lexer->lookahead == '\n') lexer->mark_end(lexer);
    *line_end_done = true;
  }
  return true;
}

// The group opened by the current #if holds only directive lines and is
// followed by the word else.
static bool empty_group_then_else(TSLexer *lexer) {
  // The condition line was checked by `opener_line_is_malformed`, which may have stopped inside a
  // trailing line comment, so the rest of it is dropped first.
  skip_to_eol(lexer);
  if (!skip_whitespace_and_comments(lexer)) return false;
  // Starts at 1 for the #if already read. For "#if A", "#endif", "else" it falls to 0 and the word
  // else decides. Further groups may follow the first, as an #if raises the count again, but an
  // #elif, #else or #endif at 0 ends the search.
  unsigned open = 1;
  while (lexer->lookahead == '#') {
    advance(lexer);
    skip_tabs_and_spaces(lexer);
    char word[12];
    if (read_word(lexer, word, 11) > 11) return false;
    if (strcmp(word, "if") == 0) {
      if (!skip_condition_line(lexer)) return false;
      if (open == UINT_MAX) return false;
      open++;
    } else if (strcmp(word, "elif") == 0) {
      if (open == 0 || !skip_condition_line(lexer)) return false;
    } else if (strcmp(word, "else") == 0) {
      if (open == 0 || !directive_rest_is_blank(lexer)) return false;
    } else if (strcmp(word, "endif") == 0) {
      if (open == 0 || !directive_rest_is_blank(lexer)) return false;
      open--;
    } else if (is_skippable_directive(word)) {
      skip_to_eol(lexer);
    } else {
      return false;
    }
    if (!skip_whitespace_and_comments(lexer)) return false;
  }
  // The loop ended at something other than a directive. If a group is still open, that is code
  // inside it, so the group is not empty.
  if (open != 0) return false;
  if (!is_identifier_start(lexer->lookahead)) return false;
  char word[8];
  if (read_word(lexer, word, 7) > 7) return false;
  return strcmp(word, "else") == 0;
}

// Sets only the kind of token; the caller must have placed the token end before.
static bool malformed(TSLexer *lexer) {
  lexer->result_symbol = MALFORMED_DIRECTIVE;
  return true;
}

// The count changes only when an opener is really returned, so a lookahead that fails leaves the
// saved state as it was. It stops at the largest value instead of overflowing.
static bool open_group(Scanner *scanner, TSLexer *lexer, enum TokenType token) {
  if (scanner->preproc_depth < INT32_MAX) scanner->preproc_depth++;
  lexer->result_symbol = token;
  return true;
}

// At "#": the #if opener, a malformed directive line, or nothing (the main
// lexer takes the other directive lines).
static bool scan_directive(Scanner *scanner, TSLexer *lexer, const bool *valid_symbols) {
  advance(lexer);
  skip_tabs_and_spaces(lexer);
  if (!is_identifier_char(lexer->lookahead)) return false;
  char word[12];
  // The longest directive word known here, "endregion", has 9 letters, so 11 are enough to tell
  // them all apart, and a longer word is malformed without any comparison.
  unsigned length = read_word(lexer, word, 11);
  // Puts the token end right after the word. An opener token therefore covers just "#if", however
  // far the checks below read; for a malformed line `consume_line` moves the end further.
  lexer->mark_end(lexer);
  if (length > 11) {
    consume_line(lexer);
    return malformed(lexer);
  }
  if (is_skippable_directive(word)) return false;
  bool line_end_done = false;
  if (strcmp(word, "if") == 0) {
    if (!valid_symbols[PREPROC_OPEN] && !valid_symbols[PREPROC_OPEN_EMPTY_ELSE]) return false;
    if (!opener_line_is_malformed(lexer, &line_end_done)) {
      // The special opener is tried first because the plain one fits any well-formed #if line and
      // would hide it. If the lookahead fails, the plain opener can still be returned, as the
      // token end has not moved.
      if (valid_symbols[PREPROC_OPEN_EMPTY_ELSE] && empty_group_then_else(lexer)) {
        return open_group(scanner, lexer, PREPROC_OPEN_EMPTY_ELSE);
      }
      if (valid_symbols[PREPROC_OPEN]) return open_group(scanner, lexer, PREPROC_OPEN);
      return false;
    }
  } else if (strcmp(word, "elif") == 0) {
    if (!opener_line_is_malformed(lexer, &line_end_done)) return false;
  } else if (strcmp(word, "else") == 0 || strcmp(word, "endif") == 0) {
    if (line_rest_is_blank(lexer)) return false;
    consume_line(lexer);
    return malformed(lexer);
  } else {
    consume_line(lexer);
    return malformed(lexer);
  }
  // After a lone CR the lexer already stands on the next line. Calling `consume_line` there would
  // pull that line into the token, which is what `line_end_done` prevents.
  if (!line_end_done) consume_line(lexer);
  return malformed(lexer);
}

// The line end of a #if or #elif line, or a trailing line comment ended by a
// lone CR.
static bool scan_directive_eol(TSLexer *lexer, const bool *valid_symbols) {
  // Line ends are left out of this loop because they are the token being looked for.
  while (lexer->lookahead == '\t' || lexer->lookahead == '\v' || lexer->lookahead == '\f' ||
         lexer->lookahead == ' ' || lexer->lookahead == 0xFEFF) {
    skip(lexer);
  }
  if (lexer->lookahead == '\n') {
    advance(lexer);
    lexer->mark_end(lexer);
    lexer->result_symbol = DIRECTIVE_EOL;
    return true;
  }
  if (lexer->lookahead == '\r') {
    // The CR is passed as white space, so for CR LF the token is the LF, and for a lone CR it is
    // an empty token right behind it.
    skip(lexer);
    if (lexer->lookahead == '\n') advance(lexer);
    lexer->mark_end(lexer);
    lexer->result_symbol = DIRECTIVE_EOL;
    return true;
  }
  if (lexer->lookahead == '/' && valid_symbols[DIRECTIVE_CR_COMMENT]) {
    advance(lexer);
    if (lexer->lookahead != '/') return false;
    while (!lexer->eof(lexer) && lexer->lookahead != '\n' && lexer->lookahead != '\r') {
      advance(lexer);
    }
    // A comment that ends at a line feed or at the end of the input is not this token.
    if (lexer->lookahead != '\r') return false;
    advance(lexer);
    lexer->mark_end(lexer);
    // CR LF is an ordinary line end, so the comment is refused here as well.
    if (lexer->lookahead == '\n') return false;
    lexer->result_symbol = DIRECTIVE_CR_COMMENT;
    return true;
  }
  return false;
}

// "-" and digits (with an optional fraction), only before ",", ";", "#" or
// the end of the input.
static bool scan_negative_number(TSLexer *lexer, const bool *valid_symbols) {
  advance(lexer);
  if (!is_digit(lexer->lookahead)) return false;
  while (is_digit(lexer->lookahead)) advance(lexer);
  // The end is fixed after the digits, before the lookahead for what follows, so blanks and
  // comments behind the number stay outside the token.
  lexer->mark_end(lexer);
  enum TokenType token = NEGATIVE_INTEGER;
  if (lexer->lookahead == '.') {
    advance(lexer);
    if (!is_digit(lexer->lookahead)) return false;
    while (is_digit(lexer->lookahead)) advance(lexer);
    lexer->mark_end(lexer);
    token = NEGATIVE_DECIMAL;
  }
  // The kind is known only now: "-1.5" is refused where just an integer fits, and is not cut down
  // to "-1".
  if (!valid_symbols[token]) return false;
  // What follows decides between a value and an expression. "-5;" is a number, while "-5 + 1"
  // stops at the "+" and "-5 / 2" fails at the slash; both return false.
  if (!skip_whitespace_and_comments(lexer)) return false;
  if (lexer->eof(lexer) || lexer->lookahead == ',' || lexer->lookahead == ';' ||
      lexer->lookahead == '#') {
    lexer->result_symbol = token;
    return true;
  }
  return false;
}

// ---- the attribute bracket of a variable declaration ----

// Called after "["; consumes up to the matching "]". Brackets inside strings
// and comments do not count.
static bool skip_attribute_body(TSLexer *lexer) {
  // Starts at 1 for the "[" the caller consumed. In "[A[1]]" the count goes 1, 2, 1, 0 and the
  // second "]" ends the body. Input that ends first returns false.
  unsigned depth = 1;
  bool in_string = false;
  while (lexer->lookahead != 0 && !lexer->eof(lexer)) {
    int32_t c = lexer->lookahead;
    if (in_string) {
      advance(lexer);
      if (c == '\'') {
        // Two quotes in a row stand for one quote inside the string, so the string goes on. In
        // 'it''s ]' the bracket is still text.
        if (lexer->lookahead == '\'') {
          advance(lexer);
        } else {
          in_string = false;
        }
      }
      continue;
    }
    if (c == '/') {
      advance(lexer);
      if (lexer->lookahead == '/') {
        while (!lexer->eof(lexer) && !is_line_end(lexer->lookahead) && lexer->lookahead != 0) {
          advance(lexer);
        }
      } else if (lexer->lookahead == '*') {
        advance(lexer);
        bool star = false;
        while (!lexer->eof(lexer)) {
          int32_t d = lexer->lookahead;
          advance(lexer);
          if (star && d == '/') break;
          star = d == '*';
        }
      }
      continue;
    }
    advance(lexer);
    if (c == '\'') {
      in_string = true;
    } else if (c == '[') {
      if (depth < UINT_MAX) depth++;
    } else if (c == ']') {
      if (--depth == 0) return true;
    }
  }
  return false;
}

// Bounds the groups followed inside one name list. Level 0 means outside such a group, so the
// arrays indexed by level need one entry more than this.
#define MAX_LOCAL_GROUPS 32

// Records what was read last, which decides what may come next: a name cannot follow a name
// directly, and a comma cannot come first or follow a comma. After a directive the check is
// looser, and a name, a comma or an attribute may follow.
enum ListState { AT_START, AFTER_NAME, AFTER_COMMA, AFTER_DIRECTIVE };

// Leaves the remaining arms of a group: reads up to its #endif. `word` holds
// the directive that ended the arm just read.
static bool skip_remaining_arms(TSLexer *lexer, char *word) {
  // The rest of the line of the directive in `word` must already have been read. If that word is
  // "endif" there is nothing left to skip and the result is true at once.
  while (strcmp(word, "endif") != 0) {
    if (!skip_to_arm_end(lexer, word)) return false;
    if (strcmp(word, "elif") == 0) {
      if (!skip_condition_line(lexer)) return false;
    } else if (!directive_rest_is_blank(lexer)) {
      return false;
    }
  }
  return true;
}

// A variable-name list that ends in ":" follows; every way through a group
// opened inside the list must reach a ":" of its own.
static bool var_name_list_follows(TSLexer *lexer, int32_t depth) {
  // A working copy, so leaving groups during the lookahead does not change the scanner's own
  // count.
  int32_t enclosing = depth;
  enum ListState state = AT_START;
  bool name_seen = false;
  unsigned level = 0;
  bool first_arm[MAX_LOCAL_GROUPS + 1];
  bool else_arm[MAX_LOCAL_GROUPS + 1];
  if (!skip_whitespace_and_comments(lexer)) return false;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '"') {
      if (state == AFTER_NAME) return false;
      advance(lexer);
      for (;;) {
        // A quoted name has to close on its own line.
        if (lexer->eof(lexer) || is_line_end(lexer->lookahead)) return false;
        if (lexer->lookahead == '"') {
          advance(lexer);
          // A doubled quote belongs to the name: the first one is passed here, the second below,
          // and the loop goes on.
          if (lexer->lookahead != '"') break;
        }
        advance(lexer);
      }
      name_seen = true;
      state = AFTER_NAME;
    } else if (c == '[') {
      if (state != AT_START && state != AFTER_DIRECTIVE) return false;
      advance(lexer);
      if (!skip_attribute_body(lexer)) return false;
      // After an attribute the list starts afresh: another attribute or a name may follow, but no
      // comma or ":".
      state = AT_START;
    } else if (is_identifier_start(c)) {
      if (state == AFTER_NAME) return false;
      char word[16];
      unsigned length = read_word(lexer, word, 15);
      // The attribute belongs to a procedure, not to a variable, so the bracket is not this token.
      if (length <= 15 && strcmp(word, "procedure") == 0) return false;
      name_seen = true;
      state = AFTER_NAME;
    } else if (c == ':') {
      if (!name_seen || (state != AFTER_NAME && state != AFTER_DIRECTIVE)) return false;
      if (level == 0) return true;
      // The ":" ends the list in the arm being read; every other way through
      // the open groups must reach one as well.
      bool resumed = false;
      while (!resumed) {
        char word[16];
        if (!skip_to_arm_end(lexer, word)) return false;
        if (strcmp(word, "elif") == 0) {
          if (!skip_condition_line(lexer)) return false;
        } else if (!directive_rest_is_blank(lexer)) {
          return false;
        }
        if (strcmp(word, "endif") == 0) {
          if (first_arm[level] && else_arm[level]) {
            level--;
            if (level == 0) return true;
            continue;
          }
          level--;
        } else if (strcmp(word, "else") == 0) {
          else_arm[level] = true;
          first_arm[level] = false;
        } else {
          first_arm[level] = false;
        }
        // With this cleared, a ":" straight after the directive is refused, although the state
        // alone would allow it.
        name_seen = false;
        state = AFTER_DIRECTIVE;
        resumed = true;
      }
    } else if (c == ',') {
      if (state == AT_START || state == AFTER_COMMA) return false;
      advance(lexer);
      state = AFTER_COMMA;
    } else if (c == '#') {
      advance(lexer);
      skip_tabs_and_spaces(lexer);
      char word[16];
      if (read_word(lexer, word, 15) > 15) return false;
      bool branch = strcmp(word, "elif") == 0 || strcmp(word, "else") == 0;
      // Example with a count of 1: the attribute is followed by "#endif" and then "Name: Integer".
      // The #endif closes the group around the attribute, `enclosing` drops to 0, and the name and
      // its ":" on the next line give true. With a count of 0 the same directive has no group to
      // close, and the result is false.
      if ((branch || strcmp(word, "endif") == 0) && level == 0) {
        // A branch of a group around the declaration: leave that group.
        if (enclosing <= 0) return false;
        if (strcmp(word, "elif") == 0) {
          if (!skip_condition_line(lexer)) return false;
        } else if (!directive_rest_is_blank(lexer)) {
          return false;
        }
        if (!skip_remaining_arms(lexer, word)) return false;
        enclosing--;
        state = AFTER_DIRECTIVE;
      } else if (strcmp(word, "if") == 0) {
        // Keeps `level` inside the two arrays, whose last index is MAX_LOCAL_GROUPS.
        if (level == MAX_LOCAL_GROUPS) return false;
        level++;
        first_arm[level] = true;
        else_arm[level] = false;
        if (!skip_condition_line(lexer)) return false;
        state = AFTER_DIRECTIVE;
      } else if (strcmp(word, "elif") == 0) {
        first_arm[level] = false;
        if (!skip_condition_line(lexer)) return false;
        state = AFTER_DIRECTIVE;
      } else if (strcmp(word, "else") == 0) {
        first_arm[level] = false;
        else_arm[level] = true;
        if (!directive_rest_is_blank(lexer)) return false;
        state = AFTER_DIRECTIVE;
      } else if (strcmp(word, "endif") == 0) {
        if (!directive_rest_is_blank(lexer)) return false;
        // Cannot go below zero, because an #endif at level 0 was taken by the first branch.
        level--;
        state = AFTER_DIRECTIVE;
      } else if (is_skippable_directive(word)) {
        skip_to_eol(lexer);
      } else {
        return false;
      }
    } else {
      // The end of the input arrives here too, as its lookahead of 0 fits none of the cases, so
      // the loop cannot run on there.
      return false;
    }
    if (!skip_whitespace_and_comments(lexer)) return false;
  }
}

static bool scan_var_attribute(Scanner *scanner, TSLexer *lexer) {
  advance(lexer);
  // The token is the bracket alone. The body and the name list are read just to decide, and are
  // scanned again as ordinary tokens afterwards.
  lexer->mark_end(lexer);
  if (!skip_attribute_body(lexer)) return false;
  if (!var_name_list_follows(lexer, scanner->preproc_depth)) return false;
  lexer->result_symbol = VAR_ATTRIBUTE_OPEN;
  return true;
}

// ---- words: begin, end, continue and property names ----

enum WordClass {
  // Separates what a word is from whether it fits here: `scan_word` sorts the word first and then
  // consults `valid_symbols`.
  WORD_PLAIN,
  WORD_END,
  WORD_BEGIN,
  WORD_CONTINUE,
  WORD_FORMULA,
  WORD_ML,
  WORD_NAMESPACES,
  WORD_RELATION,
  WORD_LINK,
  WORD_MEMBERS,
};

// Entries must be in lower case, because they are compared with a folded word, and the closing
// NULL must stay. An entry longer than 31 characters could not match, as `scan_word` treats such
// words as plain.
static const char *const ML_PROPERTY_NAMES[] = {
  "abouttextml", "abouttitleml", "additionalsearchtermsml", "captionml", "entitycaptionml",
  "entitysetcaptionml", "instructionaltextml", "optioncaptionml", "profiledescriptionml",
  "promotedactioncategoriesml", "requestfilterheadingml", "summaryml", "tooltipml", NULL,
};

static const char *const LINK_PROPERTY_NAMES[] = {
  "columnfilter", "dataitemlink", "dataitemtablefilter", "linkfields", "runpagelink",
  "subpagelink", NULL,
};

// Expects a complete, folded word; one cut off by `read_word` could match by its beginning alone,
// so the caller tests the length first.
static enum WordClass classify_word(const char *word) {
  if (strcmp(word, "end") == 0) return WORD_END;
  if (strcmp(word, "begin") == 0) return WORD_BEGIN;
  if (strcmp(word, "continue") == 0) return WORD_CONTINUE;
  if (strcmp(word, "calcformula") == 0) return WORD_FORMULA;
  if (word_in(word, ML_PROPERTY_NAMES)) return WORD_ML;
  if (strcmp(word, "namespaces") == 0) return WORD_NAMESPACES;
  if (strcmp(word, "tablerelation") == 0) return WORD_RELATION;
  if (word_in(word, LINK_PROPERTY_NAMES)) return WORD_LINK;
  if (strcmp(word, "optionmembers") == 0) return WORD_MEMBERS;
  return WORD_PLAIN;
}

// Returns true so that it can end a condition: in `test && accept(...)` the token is set only if
// the test holds.
static bool accept(TSLexer *lexer, enum TokenType token) {
  lexer->result_symbol = token;
  return true;
}

static bool scan_word(Scanner *scanner, TSLexer *lexer, const bool *valid_symbols) {
  if (!is_identifier_start(lexer->lookahead)) return false;
  char word[32];
  unsigned length = read_word(lexer, word, 31);
  // The token is the word itself. Everything below reads ahead to choose its kind, and on false
  // the main lexer reads the word again from its start.
  lexer->mark_end(lexer);
  enum WordClass kind = length > 31 ? WORD_PLAIN : classify_word(word);

  if (kind == WORD_END) {
    if (valid_symbols[BEGIN_KEYWORD] && !valid_symbols[CONTINUE_IDENTIFIER] &&
        !valid_symbols[PREPROC_SPLIT_END]) {
      // An end where only a block opener fits.
      return accept(lexer, MALFORMED_DIRECTIVE);
    }
    if (valid_symbols[PREPROC_SPLIT_END]) {
      // Outside a counted group no #if can be divided here, so the long lookahead is saved.
      if (scanner->preproc_depth <= 0) return false;
      if (!skip_whitespace_and_comments(lexer)) return false;
      // The semicolon is optional and stays outside the token: both "end" and "end;" count when an
      // #elif, #else or #endif comes next.
      if (lexer->lookahead == ';') advance(lexer);
      if (peek_directive_ci_skip_extras(lexer, DIRECTIVE_BRANCH_OR_ENDIF)) {
        return accept(lexer, PREPROC_SPLIT_END);
      }
      return false;
    }
  } else if (kind == WORD_BEGIN &&
             (valid_symbols[BEGIN_KEYWORD] || valid_symbols[PREPROC_SPLIT_BEGIN])) {
    // The split form is tested before the plain one, which needs no lookahead and would win
    // wherever both are valid. It takes an open group and an #endif as the next thing after
    // "begin", apart from comments and skippable directives.
    if (scanner->preproc_depth > 0 && valid_symbols[PREPROC_SPLIT_BEGIN] &&
        peek_directive_ci_skip_extras(lexer, DIRECTIVE_ENDIF)) {
      return accept(lexer, PREPROC_SPLIT_BEGIN);
    }
    if (valid_symbols[BEGIN_KEYWORD]) return accept(lexer, BEGIN_KEYWORD);
    return false;
  }

  if (valid_symbols[PROPERTY_NAME] || valid_symbols[CALC_FORMULA_PROPERTY_NAME] ||
      valid_symbols[ML_PROPERTY_NAME] || valid_symbols[NAMESPACES_PROPERTY_NAME] ||
      valid_symbols[TABLE_RELATION_PROPERTY_NAME] || valid_symbols[LINK_PROPERTY_NAME] ||
      valid_symbols[OPTION_MEMBERS_PROPERTY_NAME]) {
    // A word is a property name only if "=" comes next, after any blanks and comments. In "Caption
    // := X" the next character is ":", so the word is not taken here.
    if (!skip_whitespace_and_comments(lexer)) return false;
    if (lexer->lookahead == '=') {
      enum TokenType own = PROPERTY_NAME;
      switch (kind) {
        case WORD_FORMULA: own = CALC_FORMULA_PROPERTY_NAME; break;
        case WORD_ML: own = ML_PROPERTY_NAME; break;
        case WORD_NAMESPACES: own = NAMESPACES_PROPERTY_NAME; break;
        case WORD_RELATION: own = TABLE_RELATION_PROPERTY_NAME; break;
        case WORD_LINK: own = LINK_PROPERTY_NAME; break;
        case WORD_MEMBERS: own = OPTION_MEMBERS_PROPERTY_NAME; break;
        default: break;
      }
      // A special name falls back to the general token where its own kind does not fit, so
      // "CaptionML =" can still be read as a plain property name.
      if (valid_symbols[own]) return accept(lexer, own);
      if (valid_symbols[PROPERTY_NAME]) return accept(lexer, PROPERTY_NAME);
      return false;
    }
  }

  if (kind == WORD_CONTINUE && valid_symbols[CONTINUE_IDENTIFIER]) {
    // From here on, the word is a name if it is called, indexed, followed by a member or "::", or
    // assigned to. "continue;" and "continue + 1" match none of these and return false, which
    // leaves the word to the main lexer.
    skip_whitespace_nomark(lexer);
    int32_t c = lexer->lookahead;
    if (c == '(' || c == '.' || c == '[') return accept(lexer, CONTINUE_IDENTIFIER);
    if (c == '+' || c == '-' || c == '*' || c == '/') {
      advance(lexer);
      return lexer->lookahead == '=' && accept(lexer, CONTINUE_IDENTIFIER);
    }
    if (c == ':') {
      advance(lexer);
      return (lexer->lookahead == '=' || lexer->lookahead == ':') &&
             accept(lexer, CONTINUE_IDENTIFIER);
    }
  }
  return false;
}

// Zeroed memory is the start state, with no group open. If the allocation fails the payload is
// NULL, which the other entry points accept: nothing is scanned and a count of 0 is saved.
void *tree_sitter_al_external_scanner_create(void) { return calloc(1, sizeof(Scanner)); }

void tree_sitter_al_external_scanner_destroy(void *payload) { free(payload); }

unsigned tree_sitter_al_external_scanner_serialize(void *payload, char *buffer) {
  int32_t depth = payload ? ((Scanner *)payload)->preproc_depth : 0;
  // Copied as bytes because the buffer need not be aligned for a 32-bit integer.
  memcpy(buffer, &depth, sizeof depth);
  return sizeof depth;
}

void tree_sitter_al_external_scanner_deserialize(void *payload, const char *buffer, unsigned length) {
  if (!payload) return;
  Scanner *scanner = payload;
  // Reset first, so an empty or too short buffer gives the start state and not the count left by
  // an earlier scan.
  scanner->preproc_depth = 0;
  if (length >= sizeof scanner->preproc_depth) {
    memcpy(&scanner->preproc_depth, buffer, sizeof scanner->preproc_depth);
  }
}

bool tree_sitter_al_external_scanner_scan(void *payload, TSLexer *lexer, const bool *valid_symbols) {
  Scanner *scanner = payload;
  if (!scanner) return false;

  // Every token being valid at once is the sign of error recovery. Without this check the
  // ENDIF_MARK branch below would fire at any position and lower the count with no #endif there.
  bool recovering = true;
  for (int i = 0; i < TOKEN_COUNT; i++) {
    if (!valid_symbols[i]) {
      recovering = false;
      break;
    }
  }
  if (recovering) return false;

  // This token has no width: no character is read, and the grammar alone decides where it fits.
  // The count drops here and not in `scan_directive`, which leaves a well-formed #endif line to
  // the main lexer.
  if (valid_symbols[ENDIF_MARK]) {
    // A saved state may hold any value; the count never goes below zero.
    if (scanner->preproc_depth > 0) scanner->preproc_depth--;
    lexer->result_symbol = ENDIF_MARK;
    return true;
  }

  // Has to come before the loops that skip blanks, since those would swallow the line end this
  // token stands for.
  if (valid_symbols[DIRECTIVE_EOL]) return scan_directive_eol(lexer, valid_symbols);

  // If no "-" follows, the scan goes on with the other tokens; the blanks are already skipped and
  // the next loop finds none.
  if (valid_symbols[NEGATIVE_INTEGER] || valid_symbols[NEGATIVE_DECIMAL]) {
    while (is_blank(lexer->lookahead)) skip(lexer);
    if (lexer->lookahead == '-') return scan_negative_number(lexer, valid_symbols);
  }

  while (is_blank(lexer->lookahead)) skip(lexer);

  // Tested whichever tokens are valid, so a malformed line is reported even where no opener fits.
  // `scan_directive` checks for itself whether an opener is allowed.
  if (lexer->lookahead == '#') return scan_directive(scanner, lexer, valid_symbols);

  if (valid_symbols[VAR_ATTRIBUTE_OPEN] && lexer->lookahead == '[') {
    return scan_var_attribute(scanner, lexer);
  }

  // Where no token that starts with a word is valid, the word is not read at all.
  if (!valid_symbols[PROPERTY_NAME] && !valid_symbols[CONTINUE_IDENTIFIER] &&
      !valid_symbols[BEGIN_KEYWORD] && !valid_symbols[PREPROC_SPLIT_BEGIN] &&
      !valid_symbols[PREPROC_SPLIT_END] && !valid_symbols[CALC_FORMULA_PROPERTY_NAME] &&
      !valid_symbols[ML_PROPERTY_NAME] && !valid_symbols[NAMESPACES_PROPERTY_NAME] &&
      !valid_symbols[TABLE_RELATION_PROPERTY_NAME] && !valid_symbols[LINK_PROPERTY_NAME] &&
      !valid_symbols[OPTION_MEMBERS_PROPERTY_NAME]) {
    return false;
  }

  return scan_word(scanner, lexer, valid_symbols);
}
