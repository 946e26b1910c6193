// External scanner for Unison: layout blocks and guard blocks from the
// indentation, comments, doc blocks, folds, text literals, the start of a
// watch expression and the parts of hashes. Its only state is a stack of
// layout columns, innermost last.

#include "tree_sitter/parser.h"

#include <ctype.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "parser_utils.h"

// The values index valid_symbols and go out as result_symbol, so their order has to match the
// grammar's list of external tokens. DUMMY is never reported, and TOKEN_COUNT only bounds the loop
// over valid_symbols.
enum TokenType {
  LAYOUT_SEMICOLON,
  LAYOUT_START,
  LAYOUT_END,
  COMMA_LAYOUT_END,
  CYCLIC_INDEX,
  WHERE,
  VARSYM,
  COMMENT,
  FOLD,
  COMMA,
  IN,
  INDENT,
  EMPTY,
  DEPRECATED_OPERATOR,
  DEPRECATED_PARENTHESIZED_OPERATOR,
  WATCH_START,
  START_BEFORE_ARROW,
  HASH_CID,
  DOC_BLOCK,
  GUARD_LAYOUT_START,
  DESTRUCTURING_BIND_START,
  LITERAL_TEXT,
  DUMMY,
  TOKEN_COUNT,
};

// What a routine decided: not finished (the caller goes on), a token, or a
// decline (finished with DUMMY).
typedef struct {
  bool finished;
  enum TokenType symbol;
} Result;

// This says nothing about how much was read. The lexer cannot step back, so a caller that goes on
// sees the character where the routine stopped.
static const Result CONTINUE = {false, DUMMY};
static const Result DECLINE = {true, DUMMY};

static Result finish(enum TokenType symbol) { return (Result){true, symbol}; }

static bool valid(State *state, enum TokenType symbol) { return state->valid_symbols[symbol]; }
static int32_t peek(State *state) { return state->lexer->lookahead; }
static bool at_eof(State *state) { return state->lexer->eof(state->lexer); }
// Takes the character as part of the token, while skip leaves it out as leading whitespace.
static void consume(State *state) { state->lexer->advance(state->lexer, false); }
static void skip(State *state) { state->lexer->advance(state->lexer, true); }
// Sets the end of the token here. Characters read later are only lookahead unless mark is called
// again.
static void mark(State *state) { state->lexer->mark_end(state->lexer); }
static uint32_t column(State *state) { return state->lexer->get_column(state->lexer); }

// An empty stack stays empty, so a LAYOUT_END may be reported with no column left to remove.
static void pop(State *state) {
  if (state->indents->len > 0) state->indents->len--;
}

static bool has_top(State *state) { return state->indents->len > 0; }

// An empty stack gives 0, the same as a block at column 0. Callers that must tell the two apart
// ask has_top first.
static uint32_t top(State *state) {
  return has_top(state) ? (uint32_t)state->indents->data[state->indents->len - 1] : 0;
}

static bool is_blank(int32_t c) { return c == ' ' || c == '\t'; }
static bool is_newline(int32_t c) { return c == '\n' || c == '\f' || c == '\r'; }
static bool is_space(int32_t c) { return (c >= '\t' && c <= '\r') || c == ' '; }
static bool is_digit(int32_t c) { return c >= '0' && c <= '9'; }
// The C library's letters, for the code points it classifies.
static bool is_letter(int32_t c) { return c >= 0 && c <= 255 && isalpha(c); }

static bool symbolic(int32_t c) {
  switch (c) {
    case '!': case '$': case '%': case '&': case '*': case '+': case '-': case '.':
    case '/': case ':': case '<': case '=': case '>': case '\\': case '^': case '|':
    case '~':
      return true;
    default:
      return false;
  }
}

// Closes one block per call. With two blocks open at the end of the file, two calls give two
// LAYOUT_END tokens. CONTINUE means there is still text to read.
static Result eof(State *state) {
  if (!at_eof(state)) return CONTINUE;
  if (valid(state, EMPTY)) return finish(EMPTY);
  if (valid(state, LAYOUT_END)) {
    pop(state);
    return finish(LAYOUT_END);
  }
  if (valid(state, LAYOUT_SEMICOLON)) return finish(LAYOUT_SEMICOLON);
  return DECLINE;
}

static Result inline_comment(State *state) {
  for (;;) {
    // The line break is left unread, because the next scan needs it to apply the layout rules.
    int32_t c = peek(state);
    if (c == 0 || is_newline(c)) break;
    consume(state);
  }
  // layout_start may have set the end before the first "-". Without this call the comment would
  // stop there.
  mark(state);
  return finish(COMMENT);
}

// Called on the "-" after an opening "{"; that "-" already counts toward a
// closing "-}".
static Result multiline_comment(State *state) {
  // Counts the comments opened inside the first one. In "{- a {- b -} c -}" it goes 0, 1, 0, and
  // the last "-}" finds 0 and ends the token.
  uint16_t depth = 0;
  for (;;) {
    int32_t c = peek(state);
    if (c == '-') {
      consume(state);
      if (peek(state) == '}') {
        consume(state);
        if (depth == 0) {
          mark(state);
          return finish(COMMENT);
        }
        depth--;
      }
    } else if (c == '{') {
      consume(state);
      if (peek(state) == '-') {
        consume(state);
        depth++;
      }
    } else if (c == 0) {
      // A lookahead of 0 is either the end of the file or a NUL character in the text, so at_eof
      // has to tell them apart.
      if (at_eof(state)) return eof(state);
      return DECLINE;
    } else {
      consume(state);
    }
  }
}

static Result operator(State *state);

// After a sign that was just consumed.
static Result post_pos_neg_sign(State *state, bool minus) {
  int32_t c = peek(state);
  // The sign stands alone, as in "(+)" or "a + b", so it can only be an operator.
  if (is_space(c) || at_eof(state) || c == ')') {
    mark(state);
    return valid(state, DEPRECATED_OPERATOR) ? finish(DEPRECATED_OPERATOR) : CONTINUE;
  }
  if (minus && c == '-') {
    while (!is_newline(peek(state)) && !at_eof(state)) consume(state);
    mark(state);
    return finish(COMMENT);
  }
  // A signed number such as "+5" is left to the generated lexer, and so is "+.5" below.
  if (is_digit(c)) return DECLINE;
  if (c == '.') {
    consume(state);
    if (is_digit(peek(state))) return DECLINE;
    return operator(state);
  }
  if (c == '>') {
    consume(state);
    if (symbolic(peek(state))) return operator(state);
    return DECLINE;
  }
  Result result = operator(state);
  return result.finished ? result : DECLINE;
}

// Sorts what starts with "-": "--" is a comment, "---" a fold, and "-5" is declined as a number.
// Other text gives CONTINUE with the "-" already read, which comment turns into a decline.
static Result minus(State *state) {
  if (peek(state) != '-') return CONTINUE;
  consume(state);
  int32_t c = peek(state);
  if (is_digit(c)) return DECLINE;
  if (c == '.') return post_pos_neg_sign(state, true);
  if (c == '-') {
    consume(state);
    if (peek(state) == '-') {
      // Without a fold here the rest of the file is not worth reading: the
      // caller declines.
      if (!valid(state, FOLD)) return CONTINUE;
      while (!at_eof(state)) consume(state);
      // A fold covers everything up to the end of the file.
      mark(state);
      return finish(FOLD);
    }
    return inline_comment(state);
  }
  return CONTINUE;
}

// Counters of a run of "&" and "|": 0, 1, 2, or OTHER once anything else
// came.
enum { OTHER = 3 };

// Reads a run of symbolic characters. Runs such as "=", "!", ":", "|" and "&&" are declined, so
// that the generated lexer can take them. What remains can be a deprecated operator, a watch start
// or a comment.
static Result operator(State *state) {
  if (at_eof(state)) return CONTINUE;
  // The character is tested first so that the column, which is costly to read, is asked for only
  // at a ">".
  if (peek(state) == '>' && column(state) == 0) {
    consume(state);
    if (!symbolic(peek(state))) {
      mark(state);
      return valid(state, WATCH_START) ? finish(WATCH_START) : CONTINUE;
    }
  }
  if (!symbolic(peek(state))) return DECLINE;
  // A lone "=" is declined, but "==" goes on with its second "=" as the first character of the
  // run.
  if (peek(state) == '=') {
    consume(state);
    if (at_eof(state) || !symbolic(peek(state))) return DECLINE;
  }
  if (peek(state) == '!') {
    consume(state);
    if (at_eof(state) || !symbolic(peek(state))) return DECLINE;
  }
  int32_t first = peek(state);
  // These tell a run of only "&" and "|" from one that merely contains them. "&&" takes amp from 1
  // to 2 and is declined. In "&&+" the "+" sets both to OTHER, so the run can be an operator.
  int amp = OTHER, bar = OTHER;
  bool colon = false;
  if (first == '&') {
    amp = 1;
    bar = 0;
  } else if (first == '|') {
    amp = 0;
    bar = 1;
  } else if (first == ':') {
    colon = true;
  }
  consume(state);
  mark(state);
  // Only a run that begins with "-" can still give a token (a comment at a
  // later "-"); any other ends in no token unless the operator token is
  // valid, so its rest is not read.
  if (first != '-' && !valid(state, DEPRECATED_OPERATOR)) return DECLINE;
  while (!at_eof(state)) {
    int32_t c = peek(state);
    if (first == '-') {
      // Covers "->", which is not an operator here. A ">" later in a run that begins with "-"
      // declines as well.
      if (c == '>') return DECLINE;
      if (c == '-') {
        while (!is_newline(peek(state)) && !at_eof(state)) consume(state);
        mark(state);
        return finish(COMMENT);
      }
    }
    if (!symbolic(c)) {
      if (colon || amp == 2 || bar == 1 || bar == 2) return DECLINE;
      // An operator has to be followed by a space, a "#" or the end of the file. With "+" valid as
      // an operator, "+ a" gives a token and "+a" does not.
      if (is_space(c) || c == '#') {
        return valid(state, DEPRECATED_OPERATOR) ? finish(DEPRECATED_OPERATOR) : CONTINUE;
      }
      return DECLINE;
    }
    if (c == '&') {
      // OTHER is 3, so once set it passes neither this test nor the one for bar, and a later "&"
      // cannot bring the count back.
      if (amp < 2) amp++;
      colon = false;
    } else if (c == '|') {
      if (bar < 2) bar++;
      colon = false;
    } else if (c == ':') {
      amp = OTHER;
      bar = OTHER;
      colon = true;
    } else {
      amp = OTHER;
      bar = OTHER;
      colon = false;
    }
    consume(state);
    // Moves the end along with the run, so the token stops after its last symbolic character.
    mark(state);
  }
  if (amp == 2 || bar == 1 || bar == 2) return DECLINE;
  mark(state);
  return valid(state, DEPRECATED_OPERATOR) ? finish(DEPRECATED_OPERATOR) : CONTINUE;
}

// Only a first character other than "-" or "{" gives CONTINUE, and then nothing has been read.
// After either of those two the result is always final, since the text can no longer be tried as
// something else.
static Result comment(State *state) {
  int32_t c = peek(state);
  if (c == '-') {
    Result result = minus(state);
    return result.finished ? result : DECLINE;
  }
  if (c != '{') return CONTINUE;
  consume(state);
  if (peek(state) == '-') return multiline_comment(state);
  if (peek(state) != '{') return DECLINE;
  consume(state);
  if (!valid(state, DOC_BLOCK) || at_eof(state)) return DECLINE;
  // After a brace the next character is taken too, so only adjacent
  // braces count as a pair.
  uint16_t depth = 1;
  do {
    int32_t first = peek(state);
    consume(state);
    if (first == '}' && !at_eof(state)) {
      if (peek(state) == '}') depth--;
      consume(state);
    } else if (first == '{' && !at_eof(state)) {
      if (peek(state) == '{') depth++;
      consume(state);
    }
  } while (!at_eof(state) && depth != 0);
  // A block may close exactly at the end of the file, so the depth, not at_eof, shows whether it
  // was closed.
  if (depth != 0) return DECLINE;
  mark(state);
  return finish(DOC_BLOCK);
}

// Handles three forms, starting on the opening quote: a plain literal on one line, the empty
// literal of two quotes, and a raw literal opened by three or more quotes, which may span lines.
static Result text_literal(State *state) {
  if (!valid(state, LITERAL_TEXT)) return CONTINUE;
  consume(state);
  if (peek(state) == '"') {
    unsigned quotes = 1;
    while (peek(state) == '"' && !at_eof(state)) {
      consume(state);
      quotes++;
    }
    if (quotes == 2) {
      mark(state);
      return finish(LITERAL_TEXT);
    }
    if (at_eof(state)) return DECLINE;
    // A raw body, closed by a run of as many quotes as opened it.
    unsigned run = 0;
    do {
      // Any other character resets the run. With three opening quotes, a body of a"b gives 0, 1,
      // 0, and the closing quotes then count 1, 2, 3 and stop the loop.
      run = peek(state) == '"' ? run + 1 : 0;
      consume(state);
    } while (!at_eof(state) && run != quotes);
    if (run != quotes) return DECLINE;
    mark(state);
    return finish(LITERAL_TEXT);
  }
  for (;;) {
    if (at_eof(state)) return DECLINE;
    int32_t c = peek(state);
    if (c == '\\') {
      // The character after a backslash is taken unseen, so an escaped quote does not close the
      // literal.
      consume(state);
      consume(state);
    } else if (is_newline(c)) {
      return DECLINE;
    } else if (c == '"') {
      consume(state);
      mark(state);
      return finish(LITERAL_TEXT);
    } else {
      consume(state);
    }
  }
}

// "#" or "." and a run of letters and digits.
static Result hash_part(State *state, enum TokenType symbol) {
  consume(state);
  // At least one letter or digit is needed, so a bare "#" or "." is declined.
  if (!is_digit(peek(state)) && !is_letter(peek(state))) return DECLINE;
  while (is_digit(peek(state)) || is_letter(peek(state))) consume(state);
  mark(state);
  return finish(symbol);
}

// Keeps a keyword from matching the start of a longer name: "in" matches before a space but not in
// "int". The 0 lets it match at the end of the file.
static bool keyword_terminator(int32_t c) {
  return c == 0 || c == '\n' || c == ' ' || c == '(' || c == ')' || c == '[' || c == ']';
}

// Characters that matched stay read even when the word as a whole fails, so a caller cannot try a
// second word from the same start.
static bool token(const char *word, State *state) {
  for (const char *p = word; *p; p++) {
    if (peek(state) != *p) return false;
    consume(state);
  }
  return keyword_terminator(peek(state));
}

static Result in(State *state) {
  if (valid(state, IN) && token("in", state)) {
    mark(state);
    // The keyword itself ends the innermost block, with no LAYOUT_END before it, so the column is
    // removed here.
    pop(state);
    return finish(IN);
  }
  return CONTINUE;
}

static Result where_or_with(State *state) {
  if (peek(state) != 'w') return CONTINUE;
  consume(state);
  if (token("here", state)) {
    if (valid(state, WHERE)) {
      mark(state);
      return finish(WHERE);
    }
    return CONTINUE;
  }
  // "here" and "ith" differ in their first letter, so for a word in "wi" the failed test above has
  // read nothing more. There is no mark after the word: the token stays empty and "with" is read
  // again.
  if (valid(state, LAYOUT_END) && token("ith", state)) {
    pop(state);
    return finish(LAYOUT_END);
  }
  return CONTINUE;
}

// Measures the last line only, as each line break starts again from 0. A tab adds 8 wherever it
// stands, so a tab and two spaces give 10.
static uint32_t count_indent(State *state) {
  uint32_t indent = 0;
  for (;;) {
    int32_t c = peek(state);
    if (c == '\t') {
      indent += 8;
    } else if (is_newline(c)) {
      indent = 0;
    } else if (c == ' ') {
      indent += 1;
    } else {
      return indent;
    }
    skip(state);
  }
}

// Opens a block by pushing the column of its first character, against which later lines are
// compared. A comment found in that place is reported first, and the block opens in a later scan.
static Result layout_start(State *state) {
  if (valid(state, GUARD_LAYOUT_START) && peek(state) == '|') {
    mark(state);
    push(state, column(state));
    return finish(GUARD_LAYOUT_START);
  }
  if (!valid(state, LAYOUT_START)) return CONTINUE;
  if (peek(state) == '{') {
    // Ends the token before the brace, so LAYOUT_START is empty and the "{" is read again as part
    // of the block.
    mark(state);
    consume(state);
    // A block comment goes before opening the block.
    if (peek(state) == '-') return multiline_comment(state);
    // The brace has been read, so the column is one too far: a "{" at column 4 reads as 5 and 4 is
    // pushed.
    push(state, column(state) - 1);
    return finish(LAYOUT_START);
  }
  if (peek(state) == '-') {
    mark(state);
    consume(state);
    if (peek(state) == '-') return inline_comment(state);
    // An arrow opens no block. The "-" is already read, so the scan has to decline.
    if (peek(state) == '>') return DECLINE;
    push(state, column(state) - 1);
    return finish(LAYOUT_START);
  }
  push(state, column(state));
  return finish(LAYOUT_START);
}

// A "," or "]" at the start of a line ends the block of a list element, whatever the indentation.
static Result close_layout_in_list(State *state) {
  if (peek(state) == ',') {
    if (!valid(state, LAYOUT_END)) return DECLINE;
    pop(state);
    return finish(LAYOUT_END);
  }
  if (peek(state) == ']' && valid(state, LAYOUT_END)) {
    pop(state);
    return finish(LAYOUT_END);
  }
  return CONTINUE;
}

// The first character after one or more line breaks.
static Result newline_rule(State *state) {
  skip(state);
  // The indentation is taken before any further reading, so the one-character look at "&" or "|"
  // below does not disturb the comparisons.
  uint32_t indent = count_indent(state);
  Result result = eof(state);
  if (result.finished) return result;
  if (valid(state, GUARD_LAYOUT_START) || valid(state, LAYOUT_START)) {
    result = layout_start(state);
    if (result.finished) return result;
  }
  bool continued = false;
  if (peek(state) == '|') {
    consume(state);
    continued = peek(state) == '|';
  } else if (peek(state) == '&') {
    consume(state);
    continued = peek(state) == '&';
  }
  // A line that begins with "&&" or "||" goes on with the expression.
  if (!continued) {
    // Closes one block and leaves the line break unread, so the next scan can compare again. With
    // columns 0, 4, 8 and a new line at 0, two LAYOUT_END tokens come first, then a
    // LAYOUT_SEMICOLON. A line indented deeper than the top gets neither.
    if (has_top(state) && indent < top(state) && valid(state, LAYOUT_END)) {
      pop(state);
      return finish(LAYOUT_END);
    }
    result = close_layout_in_list(state);
    if (result.finished) return result;
    if (valid(state, LAYOUT_SEMICOLON) && indent == top(state)) return finish(LAYOUT_SEMICOLON);
  }
  result = comment(state);
  if (result.finished) return result;
  switch (peek(state)) {
    case '>':
      consume(state);
      if (symbolic(peek(state))) return DECLINE;
      mark(state);
      return valid(state, WATCH_START) ? finish(WATCH_START) : DECLINE;
    case '+':
      consume(state);
      result = post_pos_neg_sign(state, peek(state) == '-');
      return result.finished ? result : DECLINE;
    case 'w':
      result = where_or_with(state);
      return result.finished ? result : DECLINE;
    case '"':
      result = text_literal(state);
      return result.finished ? result : DECLINE;
    case 'i':
      result = in(state);
      return result.finished ? result : DECLINE;
    default:
      return DECLINE;
  }
}

// The word is read only to recognize it. The token ends before it, so "then" or "else" is still
// there for the next token.
static Result close_on_keyword(State *state, const char *word) {
  if (token(word, state) && valid(state, LAYOUT_END)) {
    pop(state);
    return finish(LAYOUT_END);
  }
  return DECLINE;
}

// The first non-blank character is on the line where the scan began.
static Result same_line_rule(State *state) {
  // The column is read only where a block could end here: reading it costs
  // the line up to this point.
  bool closer_due = has_top(state) && (valid(state, LAYOUT_SEMICOLON) || valid(state, LAYOUT_END));
  // The 0 is never compared: both tests on col below also need a block on the stack and one of the
  // same two tokens valid. The column has to be read before layout_start, which may advance.
  uint32_t col = closer_due ? column(state) : 0;
  Result result = layout_start(state);
  if (result.finished) return result;
  int32_t c = peek(state);
  bool closer = c == ')' || c == ',' || c == ']' || c == '}';
  // A closing character ends the block and must not start a new item in it, so it gets no
  // semicolon. For the rest the semicolon goes before LAYOUT_END, even left of the block's column.
  if (!closer && valid(state, LAYOUT_SEMICOLON) && has_top(state) && col <= top(state)) {
    return finish(LAYOUT_SEMICOLON);
  }
  if (valid(state, LAYOUT_END) && has_top(state) && col < top(state)) {
    pop(state);
    return finish(LAYOUT_END);
  }
  if (symbolic(c)) {
    result = operator(state);
    return result.finished ? result : DECLINE;
  }
  switch (c) {
    case ')': case ']': case '}':
      if (!valid(state, LAYOUT_END)) return DECLINE;
      // A bracket ends the innermost block at any column, as for a block written inside
      // parentheses on one line.
      pop(state);
      return finish(LAYOUT_END);
    case ',':
      if (valid(state, COMMA_LAYOUT_END)) return finish(COMMA_LAYOUT_END);
      if (!valid(state, LAYOUT_END)) return DECLINE;
      pop(state);
      return finish(LAYOUT_END);
    case '{':
      return comment(state);
    case '"':
      result = text_literal(state);
      return result.finished ? result : DECLINE;
    case 'w':
      result = where_or_with(state);
      return result.finished ? result : DECLINE;
    case 't':
      return close_on_keyword(state, "then");
    case 'e':
      return close_on_keyword(state, "else");
    case 'i':
      result = in(state);
      return result.finished ? result : DECLINE;
    default:
      return DECLINE;
  }
}

// The order matters. A block start is tried first because it may lie beyond line breaks. The hash
// parts are tried before blanks are skipped, so they must directly follow the previous token.
static Result scan(State *state) {
  Result result = eof(state);
  if (result.finished) return result;
  if (valid(state, LAYOUT_START)) {
    // Called only to skip whitespace and line breaks; layout_start reads the column itself.
    count_indent(state);
    return layout_start(state);
  }
  if (valid(state, HASH_CID) && !at_eof(state) && peek(state) == '#') {
    return hash_part(state, HASH_CID);
  }
  if (valid(state, CYCLIC_INDEX) && !at_eof(state) && peek(state) == '.') {
    return hash_part(state, CYCLIC_INDEX);
  }
  if (valid(state, FOLD) && peek(state) == '-') {
    consume(state);
    if (peek(state) == '-') {
      consume(state);
      if (peek(state) == '-') {
        while (!at_eof(state)) consume(state);
        mark(state);
        return finish(FOLD);
      }
      while (!is_newline(peek(state)) && !at_eof(state)) consume(state);
      mark(state);
      return finish(COMMENT);
    }
  } else if (valid(state, COMMENT) && peek(state) == '-') {
    return comment(state);
  }
  while (is_blank(peek(state))) skip(state);
  // Asked again because the first test came before the blanks, and the file may end in them.
  result = eof(state);
  if (result.finished) return result;
  // The default end for both rules below. A layout token that sets no other end is empty and stops
  // here, before the line break or the first word, and the next scan meets the same text again.
  mark(state);
  if (is_newline(peek(state))) return newline_rule(state);
  return same_line_rule(state);
}

void *tree_sitter_unison_external_scanner_create(void) {
  // Zeroed memory is a valid empty stack: push and deserialize allocate the columns when cap is 0.
  return calloc(1, sizeof(Indents));
}

void tree_sitter_unison_external_scanner_destroy(void *payload) {
  Indents *indents = payload;
  if (!indents) return;
  free(indents->data);
  free(indents);
}

bool tree_sitter_unison_external_scanner_scan(void *payload, TSLexer *lexer, const bool *valid_symbols) {
  // Every token valid: the parser is recovering, and the generated lexer
  // alone reads the text.
  bool all = true;
  for (int i = 0; i < TOKEN_COUNT; i++) all = all && valid_symbols[i];
  if (all || !payload) return false;
  State state = {lexer, valid_symbols, payload};
  Result result = scan(&state);
  // Every push or pop in the routines is followed directly by finish with a real token, so a scan
  // that declines leaves the stack as it was. Keep to that when adding a rule.
  if (!result.finished || result.symbol == DUMMY) return false;
  lexer->result_symbol = result.symbol;
  return true;
}

// Saves the columns as raw 4-byte values, outermost first, so three blocks take 12 bytes. A stack
// larger than the buffer is saved as length 0, which restores as an empty one.
unsigned tree_sitter_unison_external_scanner_serialize(void *payload, char *buffer) {
  Indents *indents = payload;
  if (!indents) return 0;
  uint64_t size = indents->len * sizeof(int32_t);
  if (size > TREE_SITTER_SERIALIZATION_BUFFER_SIZE) return 0;
  // An empty stack may have no allocated data, and memcpy must not be given a null pointer.
  if (size > 0) memcpy(buffer, indents->data, size);
  return (unsigned)size;
}

// Replaces the whole stack with the saved one. The allocation is reused and only grows, so a short
// stack after a deep one costs no new memory.
void tree_sitter_unison_external_scanner_deserialize(void *payload, const char *buffer, unsigned length) {
  Indents *indents = payload;
  if (!indents) return;
  indents->len = 0;
  if (length < sizeof(int32_t)) return;
  uint64_t count = length / sizeof(int32_t);
  if (indents->cap < count) {
    indents->data = realloc(indents->data, count * sizeof(int32_t));
    assert(((indents))->data != NULL);
    if (!indents->data) abort();
    // Must match the new allocation, since push relies on it to decide when to grow: after
    // restoring 3 columns here, the next push raises the capacity to 6.
    indents->cap = count;
  }
  memcpy(indents->data, buffer, count * sizeof(int32_t));
  indents->len = count;
}
