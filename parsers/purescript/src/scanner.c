#include "tree_sitter/parser.h"

#include "quillmere_charclass.h"
#include "purescript/src/layout_lines.h"
#include "purescript/src/operator_chars.h"

#include <assert.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

enum TokenType {
  LAYOUT_SEMICOLON,
  LAYOUT_START,
  LAYOUT_END,
  DOT,
  WHERE,
  TYPE_OPERATOR,
  COMMENT,
  COMMA,
  AT,
  EQUALS,
  BAR,
  IN,
  TOKEN1,
  EMPTY_FILE,
  TOKEN_TYPE_COUNT,
};

// The layout stack: the column of every open block, innermost last.
typedef struct {
  uint32_t size;
  uint32_t capacity;
  uint16_t *data;
} Indents;

// Longest state the runtime keeps for a scanner.
#define MAX_SERIALIZED 1024

typedef struct {
  TSLexer *lexer;
  const bool *valid;
  Indents *indents;
} State;

typedef enum { SCAN_PASS, SCAN_DECLINE, SCAN_PRODUCE } Outcome;

static void push(State *state, uint32_t column) {
  Indents *ind = state->indents;
  if (ind->size == ind->capacity) {
    uint32_t capacity = ind->capacity * 2;
    if (capacity < 20) capacity = 20;
    uint16_t *data = realloc(ind->data, capacity * sizeof(uint16_t));
    if (data == NULL) free(ind->data);
    ind->data = data;
    assert(((state->indents))->data != NULL);
    if (ind->data == NULL) abort();
    ind->capacity = capacity;
  }
  ind->data[ind->size++] = (uint16_t)column;
}

static void pop(State *state) {
  if (state->indents->size > 0) state->indents->size--;
}

static bool stack_empty(State *state) { return state->indents->size == 0; }

static uint32_t top(State *state) { return state->indents->data[state->indents->size - 1]; }

static void advance(State *state) { state->lexer->advance(state->lexer, false); }

static void mark_end(State *state) { state->lexer->mark_end(state->lexer); }

static int32_t peek(State *state) { return state->lexer->lookahead; }

static bool is_eof(State *state) { return state->lexer->eof(state->lexer); }

static bool valid(State *state, enum TokenType token) { return state->valid[token]; }

static Outcome produce(State *state, enum TokenType token) {
  state->lexer->result_symbol = token;
  return SCAN_PRODUCE;
}

static Outcome produce_layout_end(State *state) {
  pop(state);
  return produce(state, LAYOUT_END);
}

// A keyword at the lookahead (see layout_keyword).
static bool token(State *state, const char *word) { return layout_keyword(state->lexer, word); }

static Outcome end_of_input(State *state) {
  if (valid(state, EMPTY_FILE)) return produce(state, EMPTY_FILE);
  if (valid(state, LAYOUT_END)) return produce_layout_end(state);
  if (valid(state, LAYOUT_SEMICOLON)) return produce(state, LAYOUT_SEMICOLON);
  return SCAN_DECLINE;
}

static Outcome initialize(State *state, uint32_t column) {
  if (!stack_empty(state)) return SCAN_PASS;
  mark_end(state);
  if (token(state, "module")) return SCAN_DECLINE;
  push(state, column);
  return produce(state, TOKEN1);
}

static Outcome comment(State *state) {
  int32_t c = peek(state);
  if (c == '-') {
    if (!opchar_dashes_open_comment(state->lexer)) return SCAN_DECLINE;
    opchar_skip_comment_body(state->lexer);
    mark_end(state);
    return produce(state, COMMENT);
  }
  if (c == '{') {
    advance(state);
    if (peek(state) != '-') return SCAN_DECLINE;
    advance(state);
    // A block comment that the input ends in has no "-}" after it, so every
    // "{-" in it opens one that the input ends in too, and each of them
    // would read to the end of the input again. The comment is taken up to
    // the last of them instead: the scan from there finds no "{-" after it
    // and fails as one left open does, so the error stays in the tree. The
    // token's end is marked at every "{" of the body. Where the last one
    // opens no comment, the comment ends before it all the same if no "}"
    // follows: a "{" that nothing closes is an error too. Otherwise the scan
    // declines.
    bool marked = false;        // at a "{" of the body
    bool brace_marked = false;  // at the "{" just advanced over
    bool opener_marked = false; // at a "{" that a "-" followed
    bool closed_after = false;  // a "}" follows the marked "{"
    for (;;) {
      c = peek(state);
      if (c == '-') {
        advance(state);
        if (brace_marked) opener_marked = true;
        brace_marked = false;
        if (peek(state) == '}') {
          advance(state);
          mark_end(state);
          return produce(state, COMMENT);
        }
      } else if (c == 0) {
        if (!is_eof(state)) return SCAN_DECLINE;
        if (opener_marked || (marked && !closed_after)) return produce(state, COMMENT);
        if (marked) return SCAN_DECLINE;
        return end_of_input(state);
      } else {
        if (c == '{') {
          mark_end(state);
          marked = true;
          brace_marked = true;
          opener_marked = false;
          closed_after = false;
        } else {
          brace_marked = false;
          if (c == '}') closed_after = true;
        }
        advance(state);
      }
    }
  }
  return SCAN_PASS;
}

static Outcome keyword_in(State *state) {
  if (valid(state, IN) && token(state, "in")) {
    mark_end(state);
    pop(state);
    return produce(state, IN);
  }
  return SCAN_PASS;
}

typedef enum { SYMOP_EQUALS, SYMOP_AT, SYMOP_OTHER, SYMOP_ORDINARY } Symop;

// Classifies the operator run at the lookahead. Only runs of up to two
// characters, and runs beginning with two dashes, are anything but ordinary,
// so at most three characters are read: a line that begins with a long run
// is not read to its end at every character of it.
static Symop read_symop(State *state) {
  int32_t first[2] = {0, 0};
  uint32_t length = 0;
  while (symbolic(peek(state))) {
    if (length == 2) {
      return first[0] == '-' && first[1] == '-' ? SYMOP_OTHER : SYMOP_ORDINARY;
    }
    first[length++] = peek(state);
    advance(state);
  }
  if (length == 0) return SYMOP_OTHER;
  if (length == 1) {
    switch (first[0]) {
      case '=':
        return SYMOP_EQUALS;
      case '@':
        return SYMOP_AT;
      case '~': case '|': case '.': case '\\':
        return SYMOP_OTHER;
      case '#': case '?': {
        int32_t next = peek(state);
        return next == '_' || quillmere_iswlower(next) ? SYMOP_OTHER : SYMOP_ORDINARY;
      }
      default:
        return SYMOP_ORDINARY;
    }
  }
  if ((first[0] == '-' && first[1] == '-') || (first[0] == '-' && first[1] == '>') ||
      (first[0] == ':' && first[1] == ':') || (first[0] == '<' && first[1] == '-') ||
      (first[0] == '=' && first[1] == '>')) {
    return SYMOP_OTHER;
  }
  return SYMOP_ORDINARY;
}

static Outcome line_end(State *state) {
  // The indentation of the next line that holds something.
  bool line_feed;
  uint32_t indent = layout_next_line_indent(state->lexer, &line_feed);
  if (is_eof(state)) return end_of_input(state);

  Outcome r = initialize(state, indent);
  if (r != SCAN_PASS) return r;
  r = comment(state);
  if (r != SCAN_PASS) return r;

  int32_t c = peek(state);
  if (symbolic(c) || c == '`') {
    Symop op = read_symop(state);
    if (stack_empty(state)) return SCAN_DECLINE;
    if (indent <= top(state) && (op == SYMOP_ORDINARY || peek(state) == '`') &&
        valid(state, LAYOUT_END)) {
      return produce_layout_end(state);
    }
    return SCAN_DECLINE;
  }

  if (!stack_empty(state) && top(state) <= (uint16_t)indent &&
      (valid(state, LAYOUT_SEMICOLON) || valid(state, LAYOUT_END)) && c == 'w' &&
      !valid(state, WHERE)) {
    mark_end(state);
    if (!token(state, "where")) return SCAN_DECLINE;
    if (valid(state, LAYOUT_END)) return produce_layout_end(state);
    return produce(state, LAYOUT_SEMICOLON);
  }

  if (c == 'i') {
    r = keyword_in(state);
    if (r == SCAN_PRODUCE) return r;
  }

  if (!stack_empty(state) && indent < top(state) && valid(state, LAYOUT_END)) {
    return produce_layout_end(state);
  }

  c = peek(state);
  if (c == ',') {
    advance(state);
    if (valid(state, COMMA)) {
      mark_end(state);
      return produce(state, COMMA);
    }
    if (valid(state, LAYOUT_END)) return produce_layout_end(state);
    return SCAN_DECLINE;
  }
  if (c == ']' && valid(state, LAYOUT_END)) return produce_layout_end(state);
  // Line ends without a line feed are white space to the main lexer: a layout
  // semicolon before a ";" that follows them goes at the ";", so that the
  // parser, back there after the error, is in token mode, where the ";"
  // separates the items itself.
  if (!line_feed && layout_semicolon_follows(state->lexer)) mark_end(state);
  if (!stack_empty(state) && valid(state, LAYOUT_SEMICOLON) && indent == top(state)) {
    return produce(state, LAYOUT_SEMICOLON);
  }
  return SCAN_DECLINE;
}

// "=" and "@" are produced only where the parser takes them; an "@" right
// after the previous token is left to the main lexer, which tells an
// as-pattern's "@" from a type application's.
static Outcome operator_rule(State *state, bool after_blank) {
  Symop op = read_symop(state);
  mark_end(state);
  if (op == SYMOP_EQUALS && valid(state, EQUALS)) return produce(state, EQUALS);
  if (op == SYMOP_AT && after_blank && valid(state, AT)) return produce(state, AT);
  return SCAN_DECLINE;
}

static Outcome comma_or_bracket(State *state) {
  int32_t c = peek(state);
  if (c == ',') {
    advance(state);
    if (valid(state, COMMA)) {
      mark_end(state);
      return produce(state, COMMA);
    }
    if (valid(state, LAYOUT_END)) return produce_layout_end(state);
    return SCAN_DECLINE;
  }
  if (c == ']' && valid(state, LAYOUT_END)) return produce_layout_end(state);
  return SCAN_DECLINE;
}

static Outcome token_mode(State *state, bool after_blank) {
  int32_t c = peek(state);
  // The runtime counts a column from the start of the line: ask only where a
  // layout token may depend on it.
  bool layout = valid(state, LAYOUT_START) ||
                (!stack_empty(state) && (valid(state, LAYOUT_SEMICOLON) || valid(state, LAYOUT_END)));
  uint32_t column = layout ? state->lexer->get_column(state->lexer) : 0;

  if (valid(state, LAYOUT_START)) {
    if (c == '-') {
      advance(state);
      if (peek(state) == '-') {
        while (peek(state) == '-') advance(state);
        if (symbolic(peek(state))) return SCAN_DECLINE;
        opchar_skip_comment_body(state->lexer);
        mark_end(state);
        return produce(state, COMMENT);
      }
    }
    push(state, column);
    return produce(state, LAYOUT_START);
  }
  // An explicit ";" separates the items itself: a layout semicolon before it
  // would make two separators, which no block takes. Where the parser comes
  // back to this position after the error, in a state that takes both, it
  // would take the layout semicolon again and fail on the ";" again. White
  // space that the main lexer skips may stand before the ";": the ";" lexed
  // with it as padding begins here all the same.
  if (valid(state, LAYOUT_SEMICOLON) && !stack_empty(state) && column <= top(state) &&
      !layout_semicolon_follows(state->lexer)) {
    return produce(state, LAYOUT_SEMICOLON);
  }
  if (valid(state, LAYOUT_END) && !stack_empty(state) && column < top(state)) {
    return produce_layout_end(state);
  }
  // Past such white space no token of the scanner begins (and the lookahead
  // may have moved over it above).
  if (layout_is_lexer_blank(c)) return SCAN_DECLINE;

  switch (c) {
    case '!': case '#': case '$': case '%': case '&': case '*': case '+': case '-':
    case '.': case '/': case ':': case '<': case '=': case '>': case '?': case '@':
    case '\\': case '^': case '~': {
      Outcome r = comment(state);
      if (r != SCAN_PASS) return r;
      return operator_rule(state, after_blank);
    }
    case '{': {
      Outcome r = comment(state);
      return r == SCAN_PASS ? SCAN_DECLINE : r;
    }
    case ')':
      if (valid(state, LAYOUT_END)) return produce_layout_end(state);
      return SCAN_DECLINE;
    case 'e': {
      // "else instance" continues an instance chain; a lone "else" ends the
      // block it stands in.
      if (!token(state, "else")) return SCAN_DECLINE;
      if (peek(state) == ' ') {
        advance(state);
        if (token(state, "instance")) return SCAN_DECLINE;
      }
      if (valid(state, LAYOUT_END)) return produce_layout_end(state);
      if (valid(state, LAYOUT_SEMICOLON)) return produce(state, LAYOUT_SEMICOLON);
      return SCAN_DECLINE;
    }
    case 'i':
      return keyword_in(state) == SCAN_PRODUCE ? SCAN_PRODUCE : SCAN_DECLINE;
    case 'w':
      if (!token(state, "where")) return SCAN_DECLINE;
      if (valid(state, WHERE)) {
        mark_end(state);
        return produce(state, WHERE);
      }
      if (valid(state, LAYOUT_END)) return produce_layout_end(state);
      return SCAN_DECLINE;
    default:
      if (unicode_symbol(c)) return operator_rule(state, after_blank);
      return comma_or_bracket(state);
  }
}

static bool scan(State *state) {
  if (is_eof(state)) return end_of_input(state) == SCAN_PRODUCE;

  bool recovering = true;
  for (int i = 0; i < TOKEN_TYPE_COUNT; i++) {
    if (!state->valid[i]) {
      recovering = false;
      break;
    }
  }
  if (recovering) return false;

  if (stack_empty(state) && state->lexer->get_column(state->lexer) == 0) {
    Outcome r = initialize(state, 0);
    if (r != SCAN_PASS) return r == SCAN_PRODUCE;
  }

  if (valid(state, DOT) && peek(state) == '.') {
    advance(state);
    mark_end(state);
    state->lexer->result_symbol = DOT;
    return true;
  }

  uint32_t blanks = layout_skip_blanks(state->lexer);
  bool after_blank = blanks > 0;
  if (is_eof(state)) return end_of_input(state) == SCAN_PRODUCE;
  mark_end(state);

  if (layout_is_line_end(peek(state))) {
    // The line end of a blank line: the line end before it was measured
    // against the same next line, with the same stack and parse state, and
    // took no token; measuring again would decide the same.
    if (state->lexer->get_column(state->lexer) == blanks) return false;
    return line_end(state) == SCAN_PRODUCE;
  }
  return token_mode(state, after_blank) == SCAN_PRODUCE;
}

void *tree_sitter_purescript_external_scanner_create(void) {
  Indents *indents = calloc(1, sizeof(Indents));
  assert(indents != NULL);
  if (indents == NULL) abort();
  return indents;
}

void tree_sitter_purescript_external_scanner_destroy(void *payload) {
  Indents *indents = payload;
  free(indents->data);
  free(indents);
}

unsigned tree_sitter_purescript_external_scanner_serialize(void *payload, char *buffer) {
  Indents *indents = payload;
  size_t length = (size_t)indents->size * sizeof(uint16_t);
  if (length > MAX_SERIALIZED) return 0;
  if (length > 0) memcpy(buffer, indents->data, length);
  return (unsigned)length;
}

// A state without entries (the start of the input, or a stack that was too
// deep to save) empties the stack, so no column of another position survives.
void tree_sitter_purescript_external_scanner_deserialize(void *payload, const char *buffer,
                                                         unsigned length) {
  Indents *indents = payload;
  if (length > MAX_SERIALIZED) length = MAX_SERIALIZED;
  uint32_t n = length / sizeof(uint16_t);
  if (indents->capacity < n) {
    uint16_t *data = realloc(indents->data, n * sizeof(uint16_t));
    if (data == NULL) free(indents->data);
    indents->data = data;
    assert(((indents))->data != NULL);
    if (indents->data == NULL) abort();
    indents->capacity = n;
  }
  indents->size = n;
  if (n > 0) memcpy(indents->data, buffer, n * sizeof(uint16_t));
}

bool tree_sitter_purescript_external_scanner_scan(void *payload, TSLexer *lexer,
                                                  const bool *valid_symbols) {
  State state = {lexer, valid_symbols, payload};
  return scan(&state);
}
