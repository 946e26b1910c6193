#include "tree_sitter/array.h"
#include "tree_sitter/parser.h"

#include "quillmere_charclass.h"
#include "purescript/src/layout_lines.h"
#include "purescript/src/operator_chars.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

enum TokenType {
  LAYOUT_SEMICOLON,
  LAYOUT_START,
  LAYOUT_END,
  LAYOUT_RESTART,
  DOT,
  WHERE,
  VARID,
  OPERATOR,
  COMMENT,
  IN_STRING,
  RAW_STRING_START,
  RAW_STRING_END,
  CPP,
  COMMA,
  IN,
  TOKEN1,
  EMPTY_FILE,
  FAIL,
  ERROR_SENTINEL,
};

typedef struct {
  Array(uint32_t) indents;
  Array(uint32_t) raw_string_sharp_counts;
} Payload;

// Longest state the runtime keeps for a scanner.
#define MAX_SERIALIZED 1024

// The longest word that is compared with a keyword.
#define WORD_MAX 16

// A word read by read_token: its length and first characters.
typedef struct {
  bool read;
  uint32_t length;
  int32_t text[WORD_MAX];
} Word;

// An operator run: its length, first characters and whether it is all "#".
typedef struct {
  uint32_t length;
  int32_t text[3];
  bool all_sharp;
} Op;

typedef struct {
  TSLexer *lexer;
  const bool *valid;
  Payload *payload;
  Word word;
} State;

typedef enum { SCAN_PASS, SCAN_DECLINE, SCAN_PRODUCE } Outcome;

static void advance(State *state) { state->lexer->advance(state->lexer, false); }

static void mark_end(State *state) { state->lexer->mark_end(state->lexer); }

static int32_t peek(State *state) { return state->lexer->lookahead; }

static bool is_eof(State *state) { return state->lexer->eof(state->lexer); }

static bool valid(State *state, enum TokenType token) { return state->valid[token]; }

static bool indents_empty(State *state) { return state->payload->indents.size == 0; }

static uint32_t top(State *state) { return *array_back(&state->payload->indents); }

static void push(State *state, uint32_t column) { array_push(&state->payload->indents, column); }

static void pop(State *state) {
  if (state->payload->indents.size > 0) state->payload->indents.size--;
}

static Outcome produce(State *state, enum TokenType token) {
  state->lexer->result_symbol = token;
  return SCAN_PRODUCE;
}

static Outcome produce_layout_end(State *state) {
  pop(state);
  return produce(state, LAYOUT_END);
}

static bool word_is(const Word *word, const char *text) {
  size_t n = strlen(text);
  if (word->length != n) return false;
  for (size_t i = 0; i < n; i++) {
    if (word->text[i] != (unsigned char)text[i]) return false;
  }
  return true;
}

static const char *const keywords[] = {
  "private", "public", "export", "total", "covering", "partial", "module",
  "namespace", "parameters", "import", "using", "mutual", "data", "interface",
  "implementation", "record", "constructor", "infix", "infixl", "infixr",
  "prefix", "let", "rewrite", "if", "then", "else", "case", "of", "do",
  "impossible", "with", "proof", "forall", "auto", "default",
};

static bool is_keyword(const Word *word) {
  for (size_t i = 0; i < sizeof(keywords) / sizeof(keywords[0]); i++) {
    if (word_is(word, keywords[i])) return true;
  }
  return false;
}

static bool is_word_char(int32_t c) { return c == '\'' || c == '_' || quillmere_iswalnum(c); }

// Reads the word at the lookahead; where it cannot become a token, only as
// far as a comparison with the keywords needs.
static void read_token(State *state, bool whole) {
  Word *word = &state->word;
  word->read = true;
  word->length = 0;
  while (is_word_char(peek(state))) {
    if (!whole && word->length > WORD_MAX) break;
    if (word->length < WORD_MAX) word->text[word->length] = peek(state);
    word->length++;
    advance(state);
  }
}

// Reads the operator run at the lookahead: all of it when `whole`, otherwise
// only as much as its class depends on (three characters).
static Op read_string(State *state, bool whole) {
  Op op = {0, {0, 0, 0}, true};
  while (symbolic(peek(state))) {
    if (!whole && op.length == 3) break;
    if (op.length < 3) op.text[op.length] = peek(state);
    if (peek(state) != '#') op.all_sharp = false;
    op.length++;
    advance(state);
  }
  return op;
}

typedef enum { SYMOP_COMMENT, SYMOP_RESERVED, SYMOP_ORDINARY } Symop;

static bool op_is(const Op *op, const char *text) {
  size_t n = strlen(text);
  if (op->length != n) return false;
  for (size_t i = 0; i < n; i++) {
    if (op->text[i] != (unsigned char)text[i]) return false;
  }
  return true;
}

static Symop s_symop(State *state, const Op *op) {
  if (op->length >= 2 && op->text[0] == '-' && op->text[1] == '-') return SYMOP_COMMENT;
  if (op->length >= 3 && op->text[0] == '|' && op->text[1] == '|' && op->text[2] == '|') {
    return SYMOP_COMMENT;
  }
  static const char *const reserved[] = {
    "|", ":", "=", "@", "\\", "->", "=>", "<-", ":=", "$=", "**",
  };
  if (op->length == 0) return SYMOP_RESERVED;
  for (size_t i = 0; i < sizeof(reserved) / sizeof(reserved[0]); i++) {
    if (op_is(op, reserved[i])) return SYMOP_RESERVED;
  }
  if (op_is(op, "#") && peek(state) == '"') return SYMOP_RESERVED;
  if (op_is(op, "%") && quillmere_iswalnum(peek(state))) return SYMOP_RESERVED;
  return SYMOP_ORDINARY;
}

static Outcome end_of_input(State *state) {
  if (valid(state, EMPTY_FILE)) return produce(state, EMPTY_FILE);
  if (valid(state, LAYOUT_END)) return produce_layout_end(state);
  if (valid(state, LAYOUT_SEMICOLON)) return produce(state, LAYOUT_SEMICOLON);
  return SCAN_DECLINE;
}

static Outcome initialize(State *state, uint32_t column) {
  if (!indents_empty(state)) return SCAN_PASS;
  mark_end(state);
  if (layout_keyword(state->lexer, "module")) return SCAN_DECLINE;
  push(state, column);
  return produce(state, TOKEN1);
}

// A preprocessor line at the start of a line; a conditional section that is
// skipped ("#else", "#elif") runs to its "#endif".
static Outcome cpp(State *state) {
  if (peek(state) != '#') return SCAN_PASS;
  if (!is_eof(state) && state->lexer->get_column(state->lexer) != 0) return SCAN_PASS;
  advance(state);
  bool section = false;
  if (peek(state) == 'e') {
    advance(state);
    if (peek(state) == 'l') {
      advance(state);
      section = true;
    }
  }
  if (section) {
    static const char endif[] = "endif";
    for (;;) {
      int32_t c = peek(state);
      if (c == 0) {
        // A section left open runs to the end of the input.
        if (is_eof(state)) {
          mark_end(state);
          return produce(state, CPP);
        }
        return SCAN_DECLINE;
      }
      if (c != '#') {
        advance(state);
        continue;
      }
      mark_end(state);
      advance(state);
      size_t i = 0;
      while (endif[i] != '\0' && peek(state) == endif[i]) {
        advance(state);
        i++;
      }
      if (endif[i] != '\0') continue;
      if (peek(state) == 0 && is_eof(state)) {
        mark_end(state);
        return produce(state, CPP);
      }
      if (peek(state) == 0) return SCAN_DECLINE;
      mark_end(state);
      return produce(state, CPP);
    }
  }
  for (;;) {
    int32_t c = peek(state);
    if (c == 0 || layout_is_line_end(c)) break;
    if (c == '\\') {
      advance(state);
      if (peek(state) == 0) break;
    }
    advance(state);
  }
  mark_end(state);
  return produce(state, CPP);
}

static Outcome comment(State *state) {
  if (valid(state, IN_STRING)) return SCAN_PASS;
  int32_t c = peek(state);
  if (c == '|') {
    advance(state);
    if (peek(state) != '|') return SCAN_DECLINE;
    advance(state);
    if (peek(state) != '|') return SCAN_DECLINE;
    while (peek(state) == '|') advance(state);
    if (symbolic(peek(state))) return SCAN_DECLINE;
    opchar_skip_comment_body(state->lexer);
    mark_end(state);
    return produce(state, COMMENT);
  }
  if (c == '{') {
    advance(state);
    if (peek(state) != '-') return SCAN_DECLINE;
    advance(state);
    if (peek(state) == '#') return SCAN_DECLINE;
    // A comment that the input ends in may hold further openers that the
    // input ends in too, and each of them would read to the end of the input
    // again. Where the last "{" of the body opens a comment (no pragma) that
    // no "-}" follows, the comment is taken up to that opener instead: the
    // scan from there finds no "{" after it and fails as one left open does,
    // so the error stays in the tree. The token's end is marked at every "{"
    // of the body. Where the last one opens no such comment, the comment
    // ends before it all the same if no "}" follows: a "{" that nothing
    // closes is an error too. Otherwise the scan declines.
    uint32_t depth = 0;
    bool marked = false;       // at a "{" of the body
    bool last_open = false;    // at the last "{", which opens a comment still open
    bool closed_after = false; // a "}" follows the marked "{"
    for (;;) {
      c = peek(state);
      if (c == '-') {
        advance(state);
        if (peek(state) == '}') {
          advance(state);
          if (depth == 0) {
            mark_end(state);
            return produce(state, COMMENT);
          }
          depth--;
          last_open = false;
          closed_after = true;
        }
      } else if (c == '{') {
        mark_end(state);
        marked = true;
        last_open = false;
        closed_after = false;
        advance(state);
        if (peek(state) == '-') {
          advance(state);
          depth++;
          last_open = peek(state) != '#';
        }
      } else if (c == 0) {
        if (!is_eof(state)) return SCAN_DECLINE;
        if (last_open || (marked && !closed_after)) return produce(state, COMMENT);
        if (marked) return SCAN_DECLINE;
        return end_of_input(state);
      } else {
        if (c == '}') closed_after = true;
        advance(state);
      }
    }
  }
  if (c == '-') {
    if (!opchar_dashes_open_comment(state->lexer)) return SCAN_DECLINE;
    opchar_skip_comment_body(state->lexer);
    mark_end(state);
    return produce(state, COMMENT);
  }
  return SCAN_PASS;
}

static Outcome symop(State *state, Symop op) {
  mark_end(state);
  if (op == SYMOP_RESERVED) return SCAN_DECLINE;
  if (op == SYMOP_COMMENT && !valid(state, IN_STRING)) {
    opchar_skip_comment_body(state->lexer);
    mark_end(state);
    return produce(state, COMMENT);
  }
  return valid(state, OPERATOR) ? produce(state, OPERATOR) : SCAN_DECLINE;
}

// The operator path of token mode. The run is read whole only where it may
// become a token; its class needs no more than three characters.
static Outcome operator_path(State *state) {
  bool whole = valid(state, OPERATOR);
  Op op = read_string(state, whole);
  Symop cls = s_symop(state, &op);
  if (!whole && cls == SYMOP_ORDINARY) return SCAN_DECLINE;
  return symop(state, cls);
}

static Outcome newline_indent(State *state, uint32_t indent, bool line_feed) {
  if (!indents_empty(state) && indent < top(state) && valid(state, LAYOUT_END)) {
    return produce_layout_end(state);
  }
  // Line ends without a line feed are white space to the main lexer: a layout
  // semicolon before a ";" that follows them goes at the ";", so that the
  // parser, back there after the error, is in token mode, where the ";"
  // separates the items itself.
  if (!line_feed && layout_semicolon_follows(state->lexer)) mark_end(state);
  if (valid(state, LAYOUT_SEMICOLON) && !indents_empty(state) && indent == top(state)) {
    return produce(state, LAYOUT_SEMICOLON);
  }
  return SCAN_DECLINE;
}

static Outcome close_layout_in_list(State *state) {
  if (state->word.read) return SCAN_DECLINE;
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

static bool is_operator_start(int32_t c) {
  switch (c) {
    case '!': case '$': case '%': case '&': case '*': case '+': case '-': case '.':
    case '/': case ':': case '<': case '=': case '>': case '?': case '@': case '\\':
    case '^': case '|': case '~':
      return true;
    default:
      return unicode_symbol(c);
  }
}

static Outcome line_end(State *state) {
  bool line_feed;
  uint32_t indent = layout_next_line_indent(state->lexer, &line_feed);
  if (is_eof(state)) return end_of_input(state);

  Outcome r = initialize(state, indent);
  if (r != SCAN_PASS) return r;

  Array(uint32_t) *indents = (void *)&state->payload->indents;
  if (valid(state, LAYOUT_RESTART) && indents->size >= 2 && indent < top(state) &&
      indent > indents->contents[indents->size - 2]) {
    indents->contents[indents->size - 1] = indent;
    return produce(state, LAYOUT_RESTART);
  }

  r = cpp(state);
  if (r != SCAN_PASS) return r;
  r = comment(state);
  if (r != SCAN_PASS) return r;

  int32_t c = peek(state);
  if (c == '`' || is_operator_start(c)) {
    Op op = read_string(state, false);
    Symop cls = s_symop(state, &op);
    if (indents_empty(state)) return SCAN_DECLINE;
    if (indent <= top(state) && (cls == SYMOP_ORDINARY || peek(state) == '`') &&
        valid(state, LAYOUT_END)) {
      return produce_layout_end(state);
    }
    return SCAN_DECLINE;
  }

  read_token(state, false);
  if (word_is(&state->word, "where")) {
    mark_end(state);
    return valid(state, WHERE) ? produce(state, WHERE) : SCAN_DECLINE;
  }
  if (word_is(&state->word, "in")) {
    if (!valid(state, IN)) return SCAN_DECLINE;
    mark_end(state);
    pop(state);
    return produce(state, IN);
  }
  return newline_indent(state, indent, line_feed);
}

static Outcome token_mode(State *state, bool after_blank) {
  int32_t c = peek(state);
  bool layout = valid(state, LAYOUT_START) ||
                (!indents_empty(state) && (valid(state, LAYOUT_SEMICOLON) || valid(state, LAYOUT_END)));
  uint32_t column = layout ? state->lexer->get_column(state->lexer) : 0;

  if (valid(state, LAYOUT_START)) {
    if (c == '-') {
      advance(state);
      if (peek(state) == '-') {
        while (peek(state) == '-') advance(state);
        if (symbolic(peek(state))) return SCAN_DECLINE;
        if (!valid(state, IN_STRING)) {
          opchar_skip_comment_body(state->lexer);
          mark_end(state);
          return produce(state, COMMENT);
        }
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
  if (c != '|' && valid(state, LAYOUT_SEMICOLON) && !indents_empty(state) &&
      column <= top(state) && !layout_semicolon_follows(state->lexer)) {
    return produce(state, LAYOUT_SEMICOLON);
  }
  if (valid(state, LAYOUT_END) && !indents_empty(state) && column < top(state)) {
    return produce_layout_end(state);
  }
  // Past such white space no token of the scanner begins (and the lookahead
  // may have moved over it above).
  if (layout_is_lexer_blank(c)) return SCAN_DECLINE;

  if (c == '_' || quillmere_iswlower(c)) {
    read_token(state, valid(state, VARID));
    Word *word = &state->word;
    if (word_is(word, "_")) return SCAN_DECLINE;
    if (word_is(word, "where")) {
      if (valid(state, WHERE)) {
        mark_end(state);
        return produce(state, WHERE);
      }
      if (valid(state, LAYOUT_END)) return produce_layout_end(state);
      return SCAN_DECLINE;
    }
    if (word_is(word, "in")) {
      if (!valid(state, IN)) return SCAN_DECLINE;
      mark_end(state);
      pop(state);
      return produce(state, IN);
    }
    if (word_is(word, "else")) {
      if (valid(state, LAYOUT_END)) return produce_layout_end(state);
      if (valid(state, LAYOUT_SEMICOLON)) return produce(state, LAYOUT_SEMICOLON);
      return SCAN_DECLINE;
    }
    if (is_keyword(word)) return SCAN_DECLINE;
    if (!valid(state, VARID)) return SCAN_DECLINE;
    mark_end(state);
    return produce(state, VARID);
  }

  if (c == '.' && !after_blank) {
    // A lone dot right after the previous token and before a lower-case name
    // is the dot of a record access, which the main lexer produces.
    advance(state);
    int32_t next = peek(state);
    if (next == '_' || quillmere_iswlower(next)) return SCAN_DECLINE;
    Op op = read_string(state, valid(state, OPERATOR));
    op.length++;
    op.all_sharp = false;
    op.text[2] = op.text[1];
    op.text[1] = op.text[0];
    op.text[0] = '.';
    Symop cls = s_symop(state, &op);
    if (!valid(state, OPERATOR) && cls == SYMOP_ORDINARY) return SCAN_DECLINE;
    return symop(state, cls);
  }
  if (is_operator_start(c)) return operator_path(state);

  switch (c) {
    case '"': {
      if (!valid(state, RAW_STRING_END)) return SCAN_DECLINE;
      // Without an open raw string no quote can close one.
      if (state->payload->raw_string_sharp_counts.size == 0) return SCAN_DECLINE;
      advance(state);
      uint32_t count = *array_back(&state->payload->raw_string_sharp_counts);
      for (uint32_t i = 0; i < count; i++) {
        if (peek(state) != '#') return SCAN_DECLINE;
        advance(state);
      }
      if (peek(state) == '#') return SCAN_DECLINE;
      state->payload->raw_string_sharp_counts.size--;
      mark_end(state);
      return produce(state, RAW_STRING_END);
    }
    case '#': {
      bool start = valid(state, RAW_STRING_START);
      bool whole = start || valid(state, OPERATOR);
      Op op = read_string(state, whole);
      if (start && op.all_sharp && peek(state) == '"') {
        advance(state);
        array_push(&state->payload->raw_string_sharp_counts, op.length);
        mark_end(state);
        return produce(state, RAW_STRING_START);
      }
      Symop cls = s_symop(state, &op);
      if (!whole && cls == SYMOP_ORDINARY) return SCAN_DECLINE;
      return symop(state, cls);
    }
    case '{': {
      Outcome r = comment(state);
      if (r != SCAN_PASS) return r;
      return operator_path(state);
    }
    case ')':
      if (valid(state, LAYOUT_END)) return produce_layout_end(state);
      return SCAN_DECLINE;
    case '[':
      return SCAN_DECLINE;
    default:
      return close_layout_in_list(state);
  }
}

static bool scan(State *state) {
  if (is_eof(state)) return end_of_input(state) == SCAN_PRODUCE;
  if (valid(state, ERROR_SENTINEL)) return false;

  if (indents_empty(state) && state->lexer->get_column(state->lexer) == 0) {
    Outcome r = initialize(state, 0);
    if (r != SCAN_PASS) return r == SCAN_PRODUCE;
  }

  if (valid(state, DOT) && peek(state) == '.') {
    advance(state);
    mark_end(state);
    int32_t c = peek(state);
    if (quillmere_iswalpha(c) || c == '(') return produce(state, DOT) == SCAN_PRODUCE;
    if (valid(state, OPERATOR)) {
      read_string(state, true);
      mark_end(state);
      return produce(state, OPERATOR) == SCAN_PRODUCE;
    }
    // A dot that begins none of the scanner's tokens is left to the lexer.
    return false;
  }

  Outcome r = cpp(state);
  if (r != SCAN_PASS) return r == SCAN_PRODUCE;

  uint32_t blanks = layout_skip_blanks(state->lexer);
  if (is_eof(state)) return end_of_input(state) == SCAN_PRODUCE;
  mark_end(state);

  if (layout_is_line_end(peek(state))) {
    // The line end of a blank line: the line end before it was measured
    // against the same next line and took no token (or became the line-feed
    // token, after which no layout token is valid); measuring again would
    // decide the same.
    if (state->lexer->get_column(state->lexer) == blanks) return false;
    return line_end(state) == SCAN_PRODUCE;
  }
  return token_mode(state, blanks > 0) == SCAN_PRODUCE;
}

void *tree_sitter_idris_external_scanner_create(void) {
  Payload *payload = calloc(1, sizeof(Payload));
  if (payload == NULL) abort();
  array_init(&payload->indents);
  array_init(&payload->raw_string_sharp_counts);
  return payload;
}

void tree_sitter_idris_external_scanner_destroy(void *payload) {
  Payload *p = payload;
  array_delete(&p->indents);
  array_delete(&p->raw_string_sharp_counts);
  free(p);
}

unsigned tree_sitter_idris_external_scanner_serialize(void *payload, char *buffer) {
  Payload *p = payload;
  uint32_t n = p->indents.size;
  uint32_t m = p->raw_string_sharp_counts.size;
  size_t length = 2 + 4 * ((size_t)n + m);
  if (length > MAX_SERIALIZED) return 0;
  size_t offset = 0;
  buffer[offset++] = (char)n;
  if (n > 0) memcpy(buffer + offset, p->indents.contents, 4 * (size_t)n);
  offset += 4 * (size_t)n;
  buffer[offset++] = (char)m;
  if (m > 0) memcpy(buffer + offset, p->raw_string_sharp_counts.contents, 4 * (size_t)m);
  return (unsigned)length;
}

// A state that serialize did not write (a length that does not match its
// counts) and a state of length 0 both leave the payload empty; a count of 0
// empties its array.
void tree_sitter_idris_external_scanner_deserialize(void *payload, const char *buffer,
                                                    unsigned length) {
  Payload *p = payload;
  array_clear(&p->indents);
  array_clear(&p->raw_string_sharp_counts);
  if (length < 2 || length > MAX_SERIALIZED) return;
  uint32_t n = (unsigned char)buffer[0];
  if (2 + 4 * (size_t)n > length) return;
  uint32_t m = (unsigned char)buffer[1 + 4 * n];
  if (2 + 4 * ((size_t)n + m) != length) return;
  array_reserve(&p->indents, n);
  if (n > 0) memcpy(p->indents.contents, buffer + 1, 4 * (size_t)n);
  p->indents.size = n;
  array_reserve(&p->raw_string_sharp_counts, m);
  if (m > 0) memcpy(p->raw_string_sharp_counts.contents, buffer + 2 + 4 * n, 4 * (size_t)m);
  p->raw_string_sharp_counts.size = m;
}

bool tree_sitter_idris_external_scanner_scan(void *payload, TSLexer *lexer,
                                             const bool *valid_symbols) {
  State state = {lexer, valid_symbols, payload, {false, 0, {0}}};
  return scan(&state);
}
