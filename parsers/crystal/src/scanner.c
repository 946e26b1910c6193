/*
 * Reads the parts of Crystal source whose meaning depends on context: string, percent and heredoc
 * text, line breaks, braces, and operators that may be unary or binary. The runtime restores State
 * from saved bytes before a scan and saves it again after a token, so serialize and deserialize
 * must agree on one layout. inner_scan first offers the text to open literals and heredoc bodies,
 * where blanks are content; then it passes over layout, settles line breaks and literal ends, and
 * picks a helper by the next character. Helpers consult valid_symbols for what the parser admits,
 * and where they must read past the end of a token they call mark_end first.
 */
#include "tree_sitter/parser.h"
#include "tree_sitter/array.h"
#include "quillmere_charclass.h"

#include <assert.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

// These values index valid_symbols and are stored in result_symbol, so their order must be that of
// the grammar's external token list. END_OF_RANGE and START_OF_PARENLESS_ARGS are not produced by
// the scanner; it reads them in valid_symbols as hints about the parser's state.
enum TokenType {
  LINE_BREAK,
  LINE_CONTINUATION,
  START_OF_BRACE_BLOCK,
  START_OF_HASH_OR_TUPLE,
  START_OF_NAMED_TUPLE,
  START_OF_TUPLE_TYPE,
  START_OF_NAMED_TUPLE_TYPE,
  START_OF_INDEX_OPERATOR,
  END_OF_WITH_EXPRESSSION,
  UNARY_PLUS,
  UNARY_MINUS,
  BINARY_PLUS,
  BINARY_MINUS,
  UNARY_WRAPPING_PLUS,
  UNARY_WRAPPING_MINUS,
  BINARY_WRAPPING_PLUS,
  BINARY_WRAPPING_MINUS,
  UNARY_STAR,
  BINARY_STAR,
  UNARY_DOUBLE_STAR,
  BINARY_DOUBLE_STAR,
  BLOCK_AMPERSAND,
  BINARY_AMPERSAND,
  BEGINLESS_RANGE_OPERATOR,
  REGEX_START,
  BINARY_SLASH,
  BINARY_DOUBLE_SLASH,
  REGULAR_IF_KEYWORD,
  MODIFIER_IF_KEYWORD,
  REGULAR_UNLESS_KEYWORD,
  MODIFIER_UNLESS_KEYWORD,
  REGULAR_RESCUE_KEYWORD,
  MODIFIER_RESCUE_KEYWORD,
  REGULAR_ENSURE_KEYWORD,
  MODIFIER_ENSURE_KEYWORD,
  MODULO_OPERATOR,
  STRING_LITERAL_START,
  DELIMITED_STRING_CONTENTS,
  STRING_LITERAL_END,
  STRING_PERCENT_LITERAL_START,
  COMMAND_PERCENT_LITERAL_START,
  STRING_ARRAY_PERCENT_LITERAL_START,
  SYMBOL_ARRAY_PERCENT_LITERAL_START,
  REGEX_PERCENT_LITERAL_START,
  PERCENT_LITERAL_END,
  DELIMITED_ARRAY_ELEMENT_START,
  DELIMITED_ARRAY_ELEMENT_END,
  HEREDOC_START,
  HEREDOC_BODY_START,
  HEREDOC_CONTENT,
  HEREDOC_END,
  REGEX_MODIFIER,
  START_OF_PARENLESS_ARGS,
  END_OF_RANGE,
  // While it recovers from an error the runtime admits every external token. This one is not
  // produced by the scanner, so finding it valid serves as the sign of recovery.
  ERROR_RECOVERY,
  TOKEN_TYPE_COUNT,
};

// With the total below, this bounds the heredoc part of the saved state: 16 entries with 3 header
// bytes each, plus 512 bytes of names, make 560 bytes.
#define MAX_HEREDOC_COUNT 16
// In bytes of UTF-8, not characters. The length is saved in one byte, so a longer name could not
// be read back.
#define MAX_HEREDOC_WORD_SIZE 255
#define MAX_HEREDOC_WORDS_TOTAL 512
// Compared with the number of all open literals, plain strings included, and not with percent
// literals alone.
#define MAX_PERCENT_LITERAL_DEPTH 16
// The saved literal count is one byte.
#define MAX_LITERAL_COUNT 255
// Nesting bound of the type lookahead after "*".
#define MAX_TYPE_LOOKAHEAD_DEPTH 64

typedef enum {
  STRING = 0,
  NON_INTERPOLATED_STRING = 1,
  COMMAND = 2,
  STRING_ARRAY = 3,
  SYMBOL_ARRAY = 4,
  REGEX = 5,
} LiteralType;

// Four one-byte fields leave no padding, which lets serialize and deserialize copy entries as raw
// bytes, four for each. depth counts the nested opening delimiters not yet closed, so a closing
// delimiter ends the literal just when depth is 0. Where both delimiters are the same character,
// depth stays 0.
typedef struct {
  uint8_t opening;
  uint8_t closing;
  uint8_t depth;
  uint8_t type;
} Literal;

// word holds the end name as UTF-8 in memory that belongs to the entry. Entries are copied by
// value, so the copy in the list takes over that memory, and pop_heredoc or clear_heredocs must
// free it once. started is false from the opening "<<-NAME" until the body begins.
typedef struct {
  bool allows_interpolation;
  bool started;
  Array(uint8_t) word;
} Heredoc;

// literals is a stack with the innermost literal last. heredocs is ordered by whose body is read
// next, front first. previous_line_continued must outlive the scan that sets it, because the
// following scan uses it to hold back a heredoc body.
typedef struct {
  bool has_leading_whitespace;
  bool previous_line_continued;
  Array(Literal) literals;
  Array(Heredoc) heredocs;
} State;

// Passes over a character that is not part of the token and records that white space stood there.
// The operator helpers rely on this record to tell "foo -1" from "foo - 1", so leading blanks must
// go through here and not through advance.
static inline void skip(State *state, TSLexer *lexer) {
  state->has_leading_whitespace = true;
  lexer->advance(lexer, true);
}

static inline void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

// Heredoc list

static bool has_active_heredoc(const State *state) {
  for (uint32_t i = 0; i < state->heredocs.size; i++) {
    if (state->heredocs.contents[i].started) return true;
  }
  return false;
}

// Several entries can be started at once when a heredoc is opened inside the interpolation of
// another; the first started one is the innermost. The pointer holds until the list is changed.
static Heredoc *active_heredoc(State *state) {
  for (uint32_t i = 0; i < state->heredocs.size; i++) {
    if (state->heredocs.contents[i].started) return &state->heredocs.contents[i];
  }
  return NULL;
}

// Doubles the capacity with a minimum of 8, so an empty list gets 8 places and a full list of 8
// gets 16.
static void grow_heredocs_for_append(State *state) {
  if (state->heredocs.size == state->heredocs.capacity) {
    uint32_t capacity = state->heredocs.capacity * 2;
    if (capacity < state->heredocs.size + 1) capacity = state->heredocs.size + 1;
    if (capacity < 8) capacity = 8;
    array_reserve(&state->heredocs, capacity);
  }
}

// Puts the new heredoc before the first started one, or at the end if none is started. With A and
// B opened on one line the list is A, B, and the bodies follow in that order. If C is then opened
// in an interpolation inside the body of A, the list becomes C, A, B, as the body of C comes
// before the rest of A. The list takes over the word; the caller must have checked the count.
static void push_heredoc(State *state, Heredoc heredoc) {
  assert(state->heredocs.size < MAX_HEREDOC_COUNT && "state->heredocs.size < MAX_HEREDOC_COUNT");
  uint32_t index = state->heredocs.size;
  for (uint32_t i = 0; i < state->heredocs.size; i++) {
    if (state->heredocs.contents[i].started) {
      index = i;
      break;
    }
  }
  if (index < state->heredocs.size) {
    if (state->heredocs.size == state->heredocs.capacity) {
      array_reserve(&state->heredocs, state->heredocs.size + 1);
    }
    memmove(&state->heredocs.contents[index + 1], &state->heredocs.contents[index],
            (state->heredocs.size - index) * sizeof(Heredoc));
    state->heredocs.contents[index] = heredoc;
    state->heredocs.size++;
  } else {
    grow_heredocs_for_append(state);
    state->heredocs.contents[state->heredocs.size++] = heredoc;
  }
}

// Removes the heredoc whose body has just ended: the front one, which is the
// started one whenever the list is in order.
static void pop_heredoc(State *state) {
  assert(state->heredocs.size > 0 && "state->heredocs.size > 0");
  uint32_t index = 0;
  for (uint32_t i = 0; i < state->heredocs.size; i++) {
    if (state->heredocs.contents[i].started) {
      index = i;
      break;
    }
  }
  // The name must be freed before the memmove overwrites the entry that points to it. Pointers
  // into the list taken earlier refer to another entry, or to none, afterwards.
  array_delete(&state->heredocs.contents[index].word);
  memmove(&state->heredocs.contents[index], &state->heredocs.contents[index + 1],
          (state->heredocs.size - index - 1) * sizeof(Heredoc));
  state->heredocs.size--;
}

static uint32_t heredoc_words_total(const State *state) {
  uint32_t total = 0;
  for (uint32_t i = 0; i < state->heredocs.size; i++) total += state->heredocs.contents[i].word.size;
  return total;
}

// Frees the names but keeps the list's own allocation, so that deserialize can fill it again
// without a new one.
static void clear_heredocs(State *state) {
  for (uint32_t i = 0; i < state->heredocs.size; i++) array_delete(&state->heredocs.contents[i].word);
  state->heredocs.size = 0;
}

// Lifecycle and saved state

void *tree_sitter_crystal_external_scanner_create(void) {
  // All zero bytes are a valid empty state: both arrays have no contents, size or capacity, and
  // both flags are false.
  State *state = calloc(1, sizeof(State));
  return state;
}

void tree_sitter_crystal_external_scanner_destroy(void *payload) {
  State *state = payload;
  // The names hang off the list entries, so they have to be freed before the list itself.
  clear_heredocs(state);
  array_delete(&state->literals);
  array_delete(&state->heredocs);
  free(state);
}

// Layout: two flag bytes, the literal count, four bytes for each literal, the heredoc count, then
// for each heredoc two flags, the name length and the name. Any change here needs the same change
// in deserialize.
unsigned tree_sitter_crystal_external_scanner_serialize(void *payload, char *buffer) {
  State *state = payload;
  unsigned offset = 0;
  buffer[offset++] = state->has_leading_whitespace ? 1 : 0;
  buffer[offset++] = state->previous_line_continued ? 1 : 0;
  uint32_t literal_count = state->literals.size;
  // The count has to fit one byte. At the limit the literals end at 3 + 255 * 4 = 1023, which
  // leaves one byte of a 1024-byte buffer for the heredoc count.
  if (literal_count > MAX_LITERAL_COUNT) literal_count = MAX_LITERAL_COUNT;
  buffer[offset++] = (char)literal_count;
  if (literal_count > 0) {
    memcpy(&buffer[offset], state->literals.contents, literal_count * sizeof(Literal));
    offset += literal_count * sizeof(Literal);
  }
  // The place of the heredoc count is kept free and filled in after the loop, since the loop may
  // stop before the end of the list when the buffer is full.
  unsigned count_offset = offset++;
  uint8_t written = 0;
  for (uint32_t i = 0; i < state->heredocs.size; i++) {
    Heredoc *heredoc = &state->heredocs.contents[i];
    if (offset + 3 + heredoc->word.size > TREE_SITTER_SERIALIZATION_BUFFER_SIZE) break;
    buffer[offset++] = heredoc->allows_interpolation ? 1 : 0;
    buffer[offset++] = heredoc->started ? 1 : 0;
    buffer[offset++] = (char)heredoc->word.size;
    if (heredoc->word.size > 0) memcpy(&buffer[offset], heredoc->word.contents, heredoc->word.size);
    offset += heredoc->word.size;
    written++;
  }
  buffer[count_offset] = (char)written;
  assert(offset <= TREE_SITTER_SERIALIZATION_BUFFER_SIZE &&
         "offset <= TREE_SITTER_SERIALIZATION_BUFFER_SIZE");
  return offset;
}

// Reads back what serialize wrote. A saved state that does not hold together
// (a count running past its length) keeps the entries read so far.
void tree_sitter_crystal_external_scanner_deserialize(void *payload, const char *buffer,
                                                      unsigned length) {
  State *state = payload;
  clear_heredocs(state);
  state->literals.size = 0;
  state->has_leading_whitespace = false;
  state->previous_line_continued = false;
  // An empty buffer stands for the initial state, which the lines above have just set up. The
  // reset comes first because the same State is reused for many positions in the text.
  if (length == 0) return;
  const uint8_t *bytes = (const uint8_t *)buffer;
  unsigned offset = 0;
  if (length < 3) return;
  state->has_leading_whitespace = bytes[offset++] != 0;
  state->previous_line_continued = bytes[offset++] != 0;
  uint32_t literal_count = bytes[offset++];
  // Cuts the count down to the whole entries that are present. With a length of 10 and a count of
  // 3, the 12 bytes needed from offset 3 do not fit, so (10 - 3) / 4 = 1 literal is read.
  if (offset + literal_count * sizeof(Literal) > length) {
    literal_count = (length - offset) / sizeof(Literal);
  }
  if (literal_count > 0) {
    if (state->literals.capacity < literal_count) array_reserve(&state->literals, literal_count);
    memcpy(state->literals.contents, &bytes[offset], literal_count * sizeof(Literal));
    state->literals.size = literal_count;
    offset += literal_count * sizeof(Literal);
  }
  if (offset >= length) return;
  uint32_t heredoc_count = bytes[offset++];
  for (uint32_t i = 0; i < heredoc_count; i++) {
    if (offset + 3 > length || state->heredocs.size >= MAX_HEREDOC_COUNT) break;
    Heredoc heredoc = {
      .allows_interpolation = bytes[offset] != 0,
      .started = bytes[offset + 1] != 0,
      .word = array_new(),
    };
    uint32_t word_size = bytes[offset + 2];
    // The word has no memory yet at this point, so leaving the loop here leaks nothing.
    if (offset + 3 + word_size > length) break;
    offset += 3;
    if (word_size > 0) {
      array_reserve(&heredoc.word, word_size);
      memcpy(heredoc.word.contents, &bytes[offset], word_size);
      heredoc.word.size = word_size;
    }
    offset += word_size;
    // Appends directly instead of calling push_heredoc, which would move a waiting entry in front
    // of a started one and so change the saved order.
    grow_heredocs_for_append(state);
    state->heredocs.contents[state->heredocs.size++] = heredoc;
  }
}

// Character tests

static bool next_char_is_identifier(TSLexer *lexer) {
  // Unlike is_word_char this also accepts "!" and "?", since a Crystal method name may end in one.
  // The keyword helpers use it to refuse a word such as "iffy" or "if?".
  int32_t c = lexer->lookahead;
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '!' ||
         c == '?' || c == '_' || c >= 0xA0;
}

static bool is_word_char(int32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         (c >= 0xA0 && c <= 0x10FFFF);
}

static bool is_layout_space(int32_t c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

static void skip_blanks(State *state, TSLexer *lexer) {
  while (lexer->lookahead == ' ' || lexer->lookahead == '\t') skip(state, lexer);
}

static void skip_layout(State *state, TSLexer *lexer) {
  while (!lexer->eof(lexer) && is_layout_space(lexer->lookahead)) skip(state, lexer);
}

// Consumes characters as it compares them and does not go back on a mismatch. After false, the
// lexer stands somewhere inside the word, so a caller cannot try another word from the start.
static bool match_rest(TSLexer *lexer, const char *rest) {
  for (const char *p = rest; *p; p++) {
    if (lexer->lookahead != *p) return false;
    advance(lexer);
  }
  return true;
}

// Strings and percent literals

static Literal *innermost_literal(State *state) {
  // The pointer is into the array's memory and may be stale after the next array_push.
  return state->literals.size > 0 ? &state->literals.contents[state->literals.size - 1] : NULL;
}

// A result of 0 means that the character cannot open a percent literal. "|" closes itself, so such
// a literal cannot nest.
static int32_t closing_delimiter(int32_t opening) {
  switch (opening) {
    case '(': return ')';
    case '<': return '>';
    case '[': return ']';
    case '{': return '}';
    case '|': return '|';
    default: return 0;
  }
}

static bool is_array_literal(const Literal *literal) {
  return literal->type == STRING_ARRAY || literal->type == SYMBOL_ARRAY;
}

// The type byte may come from a saved state, so a value above the enum is possible; it is treated
// as interpolating.
static bool is_interpolating_literal(const Literal *literal) {
  return literal->type == STRING || literal->type == COMMAND || literal->type == REGEX ||
         literal->type > REGEX;
}

// SCAN_FOUND ends the scan with result_symbol set. SCAN_DECLINE ends it without a token, so that
// the main lexer reads the text. SCAN_GO_ON lets inner_scan try its remaining steps, such as the
// end of the literal.
typedef enum { SCAN_GO_ON, SCAN_FOUND, SCAN_DECLINE } ScanResult;

// Gathers the longest run of plain text in the innermost literal and stops before a closing
// delimiter, an escape, an interpolation or, in an array literal, white space. The caller must
// make sure a literal is open. depth changes only together with consumed content, and from then on
// each exit returns SCAN_FOUND, so the new depth is saved along with the token.
static ScanResult scan_string_contents(State *state, TSLexer *lexer, const bool *valid_symbols) {
  lexer->result_symbol = DELIMITED_STRING_CONTENTS;
  if (lexer->eof(lexer)) {
    return SCAN_GO_ON;
  }
  Literal *literal = innermost_literal(state);
  bool found_content = false;
  for (;;) {
    int32_t c = lexer->lookahead;
    bool take = false;
    if (is_array_literal(literal) &&
        (c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == ' ')) {
      if (found_content) return SCAN_FOUND;
      // White space right after an element yields an end token of zero width. The white space
      // itself stays unread and is skipped by the scan that looks for the next element.
      if (valid_symbols[DELIMITED_ARRAY_ELEMENT_END]) {
        lexer->result_symbol = DELIMITED_ARRAY_ELEMENT_END;
        return SCAN_FOUND;
      }
      return SCAN_DECLINE;
    } else if ((c == ')' || c == '>' || c == ']' || c == '}') && c == literal->closing) {
      // In "%(a(b)c)" the inner "(" raises depth to 1 and the first ")" lowers it to 0 as content.
      // The last ")" finds depth 0 and ends the literal, so the content is "a(b)c".
      if (literal->depth == 0) goto literal_end;
      literal->depth--;
      take = true;
    } else if ((c == '(' || c == '<' || c == '[' || c == '{') && c == literal->opening) {
      // Stops at 255 instead of wrapping to 0, where the very next closing delimiter would end the
      // literal.
      if (literal->depth < UINT8_MAX) literal->depth++;
      take = true;
    } else if ((c == '"' || c == '|') && c == literal->closing) {
      goto literal_end;
    } else if (c == '\\') {
      if (literal->type == NON_INTERPOLATED_STRING) {
        take = true;
      } else if (is_array_literal(literal)) {
        lexer->mark_end(lexer);
        advance(lexer);
        if (quillmere_iswspace(lexer->lookahead) || lexer->lookahead == literal->closing) goto stop;
        lexer->mark_end(lexer);
        found_content = true;
        if (lexer->eof(lexer)) {
          return SCAN_FOUND;
        }
        continue;
      } else {
        goto stop;
      }
    } else if (c == '#' && is_interpolating_literal(literal)) {
      // "#" starts an interpolation only together with "{". Marking the end first keeps the "#"
      // out of the token if "{" follows; otherwise it becomes content and the mark moves on.
      lexer->mark_end(lexer);
      advance(lexer);
      if (lexer->lookahead == '{') goto stop;
      lexer->mark_end(lexer);
      found_content = true;
      if (lexer->eof(lexer)) {
        return SCAN_FOUND;
      }
      continue;
    } else {
      take = true;
    }
    if (take) {
      advance(lexer);
      lexer->mark_end(lexer);
      found_content = true;
      if (lexer->eof(lexer)) {
        return SCAN_FOUND;
      }
    }
  }
literal_end:
  // With no content left to hand out, the closing delimiter is not consumed here. An array element
  // is ended first if one is open; otherwise SCAN_GO_ON leads to scan_literal_end, which takes the
  // delimiter and pops the literal.
  if (found_content) return SCAN_FOUND;
  if (valid_symbols[DELIMITED_ARRAY_ELEMENT_END]) {
    lexer->result_symbol = DELIMITED_ARRAY_ELEMENT_END;
    return SCAN_FOUND;
  }
  return SCAN_GO_ON;
stop:
  // The main lexer reads the escape or interpolation in front of us.
  return found_content ? SCAN_FOUND : SCAN_DECLINE;
}

// Runs after layout has been skipped. Which of the two end tokens is produced depends on what the
// parser admits, and either one pops the literal, so the enclosing literal becomes the innermost
// again.
static bool scan_literal_end(State *state, TSLexer *lexer, const bool *valid_symbols) {
  Literal *literal = innermost_literal(state);
  if (!literal) return false;
  if (valid_symbols[PERCENT_LITERAL_END] && lexer->lookahead == literal->closing) {
    advance(lexer);
    state->literals.size--;
    lexer->result_symbol = PERCENT_LITERAL_END;
    return true;
  }
  if (valid_symbols[STRING_LITERAL_END] && lexer->lookahead == literal->closing) {
    advance(lexer);
    state->literals.size--;
    lexer->result_symbol = STRING_LITERAL_END;
    return true;
  }
  // What follows is not an admitted end of the literal, so another element begins here. The token
  // has zero width; the element's text is read by the next scan through scan_string_contents.
  if (valid_symbols[DELIMITED_ARRAY_ELEMENT_START]) {
    lexer->result_symbol = DELIMITED_ARRAY_ELEMENT_START;
    return true;
  }
  return false;
}

static bool scan_double_quote(State *state, TSLexer *lexer, const bool *valid_symbols) {
  if (valid_symbols[STRING_LITERAL_START]) {
    // The saved state has room for no more literals than this.
    if (state->literals.size >= MAX_LITERAL_COUNT) return false;
    advance(lexer);
    Literal literal = {'"', '"', 0, STRING};
    array_push(&state->literals, literal);
    lexer->result_symbol = STRING_LITERAL_START;
    return true;
  }
  // scan_literal_end has already dealt with a quote that closes the innermost literal. This point
  // is reached only if no literal is open or the innermost one closes with another character, so
  // nothing is popped.
  if (valid_symbols[STRING_LITERAL_END]) {
    advance(lexer);
    lexer->result_symbol = STRING_LITERAL_END;
    return true;
  }
  return false;
}

// Decides between a percent literal and the modulo operator. For "%w[" the token covers all three
// characters and a literal with "[", "]", depth 0 and type STRING_ARRAY is pushed. The state is
// changed only after all the checks have passed.
static bool scan_percent(State *state, TSLexer *lexer, const bool *valid_symbols) {
  if (!valid_symbols[STRING_PERCENT_LITERAL_START] && !valid_symbols[COMMAND_PERCENT_LITERAL_START] &&
      !valid_symbols[STRING_ARRAY_PERCENT_LITERAL_START] &&
      !valid_symbols[SYMBOL_ARRAY_PERCENT_LITERAL_START] &&
      !valid_symbols[REGEX_PERCENT_LITERAL_START]) {
    // No literal can start here, so what follows the "%" matters only for "%=", which is left to
    // the main lexer.
    if (!valid_symbols[MODULO_OPERATOR]) return false;
    advance(lexer);
    if (lexer->lookahead == '=') return false;
    lexer->result_symbol = MODULO_OPERATOR;
    return true;
  }
  advance(lexer);
  // A modulo operator is the "%" alone, also when a letter follows it.
  lexer->mark_end(lexer);
  enum TokenType token = STRING_PERCENT_LITERAL_START;
  LiteralType type = STRING;
  switch (lexer->lookahead) {
    case '=': return false;
    // "%Q(" means the same as "%(". "%q(" gives the same token too, and differs only in the stored
    // type, which turns off escapes and interpolation.
    case 'Q': advance(lexer); break;
    case 'q': type = NON_INTERPOLATED_STRING; advance(lexer); break;
    case 'w': token = STRING_ARRAY_PERCENT_LITERAL_START; type = STRING_ARRAY; advance(lexer); break;
    case 'i': token = SYMBOL_ARRAY_PERCENT_LITERAL_START; type = SYMBOL_ARRAY; advance(lexer); break;
    case 'x': token = COMMAND_PERCENT_LITERAL_START; type = COMMAND; advance(lexer); break;
    case 'r': token = REGEX_PERCENT_LITERAL_START; type = REGEX; advance(lexer); break;
    default: break;
  }
  int32_t opening = lexer->lookahead;
  int32_t closing = closing_delimiter(opening);
  // Without an opening delimiter this is no literal. In "a %w b" the letter has been read by now,
  // but the end marked after "%" keeps it out of the token.
  if (!closing) {
    if (valid_symbols[MODULO_OPERATOR]) {
      lexer->result_symbol = MODULO_OPERATOR;
      return true;
    }
    return false;
  }
  advance(lexer);
  if (!valid_symbols[token]) return false;
  if (state->literals.size >= MAX_PERCENT_LITERAL_DEPTH) return false;
  Literal literal = {(uint8_t)opening, (uint8_t)closing, 0, (uint8_t)type};
  array_push(&state->literals, literal);
  lexer->mark_end(lexer);
  lexer->result_symbol = token;
  return true;
}

// Heredocs

static unsigned codepoint_to_utf8(int32_t code_point, uint8_t *out) {
  // Returns the number of bytes written, at most 4, or 0 for a surrogate or a value beyond
  // 0x10FFFF; a negative value becomes a large unsigned one and gives 0 as well. For example 0xE9
  // gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
  uint32_t c = (uint32_t)code_point;
  if (c < 0x80) {
    out[0] = (uint8_t)c;
    return 1;
  }
  if (c < 0x800) {
    out[0] = (uint8_t)(0xC0 | (c >> 6));
    out[1] = (uint8_t)(0x80 | (c & 0x3F));
    return 2;
  }
  if (c >= 0xD800 && c <= 0xDFFF) return 0;
  if (c < 0x10000) {
    out[0] = (uint8_t)(0xE0 | (c >> 12));
    out[1] = (uint8_t)(0x80 | ((c >> 6) & 0x3F));
    out[2] = (uint8_t)(0x80 | (c & 0x3F));
    return 3;
  }
  if (c <= 0x10FFFF) {
    out[0] = (uint8_t)(0xF0 | (c >> 18));
    out[1] = (uint8_t)(0x80 | ((c >> 12) & 0x3F));
    out[2] = (uint8_t)(0x80 | ((c >> 6) & 0x3F));
    out[3] = (uint8_t)(0x80 | (c & 0x3F));
    return 4;
  }
  return 0;
}

// Decodes one code point of a stored name; malformed bytes stand for themselves.
static int32_t utf8_next(const uint8_t *bytes, uint32_t size, uint32_t *index) {
  // The index must be below size. It moves on by at least one byte, so a loop over a name always
  // ends. A sequence cut off by the end of the name is read as single bytes. The bytes 0xC3 0xA9
  // give (3 << 6) | 0x29 = 0xE9, the code point that the lexer shows.
  uint8_t b = bytes[*index];
  unsigned length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
  if (*index + length > size) length = 1;
  int32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
  for (unsigned i = 1; i < length; i++) c = (c << 6) | (bytes[*index + i] & 0x3F);
  *index += length;
  return c;
}

// Reads "<<-NAME" or "<<-'NAME'" and queues the heredoc; its body is read later, from the next
// line on. A quoted name may hold characters other than word characters after the first, must
// close on the same line, and turns interpolation off.
static bool scan_heredoc_start(State *state, TSLexer *lexer, const bool *valid_symbols) {
  if (!valid_symbols[HEREDOC_START]) return false;
  advance(lexer);
  if (lexer->lookahead != '<') return false;
  advance(lexer);
  if (lexer->lookahead != '-') return false;
  advance(lexer);
  bool quoted = false;
  if (lexer->lookahead == '\'') {
    quoted = true;
    advance(lexer);
  }
  uint32_t total = heredoc_words_total(state);
  if (total >= MAX_HEREDOC_WORDS_TOTAL) return false;
  // The name may use what the others have left of the total. With 400 bytes taken the limit is
  // 112; with 100 taken, 412 are left and the limit is 255.
  uint32_t limit = MAX_HEREDOC_WORDS_TOTAL - total;
  if (limit > MAX_HEREDOC_WORD_SIZE) limit = MAX_HEREDOC_WORD_SIZE;
  if (lexer->eof(lexer) || !is_word_char(lexer->lookahead)) return false;

  // The size is checked after a character has been written, so there must be room for one
  // character of up to 4 bytes beyond a name of full length.
  uint8_t word[MAX_HEREDOC_WORD_SIZE + 4];
  uint32_t size = 0;
  bool closed = false;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '\n' || c == '\r' || lexer->eof(lexer)) break;
    if (quoted) {
      if (c == '\'' && size > 0) {
        advance(lexer);
        closed = true;
        break;
      }
    } else if (!is_word_char(c)) {
      break;
    }
    unsigned length = codepoint_to_utf8(c, &word[size]);
    if (length == 0) return false;
    size += length;
    advance(lexer);
    if (size > limit) return false;
  }
  if (quoted && !closed) return false;
  if (size == limit && is_word_char(lexer->lookahead)) return false;
  if (state->heredocs.size >= MAX_HEREDOC_COUNT || total + size > MAX_HEREDOC_WORDS_TOTAL) return false;

  Heredoc heredoc = {.allows_interpolation = !quoted, .started = false, .word = array_new()};
  array_reserve(&heredoc.word, size);
  memcpy(heredoc.word.contents, word, size);
  heredoc.word.size = size;
  push_heredoc(state, heredoc);
  lexer->result_symbol = HEREDOC_START;
  return true;
}

// Starts the body of the front heredoc at the beginning of a line with a token of zero width.
// After a line continuation the new line still belongs to the statement that opened the heredoc,
// so the body has to wait.
static bool check_for_heredoc_start(State *state, TSLexer *lexer, const bool *valid_symbols) {
  // The column is counted from the line start, so asking for it at every
  // position while recovering would read long lines again and again; a body
  // then still starts at the line feed before it.
  if (!valid_symbols[HEREDOC_BODY_START] || valid_symbols[ERROR_RECOVERY] ||
      state->heredocs.size == 0 || state->heredocs.contents[0].started ||
      state->previous_line_continued || lexer->eof(lexer) || lexer->get_column(lexer) != 0) {
    return false;
  }
  state->heredocs.contents[0].started = true;
  lexer->result_symbol = HEREDOC_BODY_START;
  return true;
}

// Yields either body text, over as many lines as possible, or the end name. The end name is
// recognised only when it stands alone on its line after optional blanks. If text has been
// gathered before it, the text is returned first and the following scan finds the name again at
// the start of the line.
static ScanResult scan_heredoc_contents(State *state, TSLexer *lexer, const bool *valid_symbols) {
  Heredoc *heredoc = active_heredoc(state);
  // Outside a body (as while recovering from an error) there is nothing to read.
  if (!heredoc) return SCAN_GO_ON;
  // A front entry that is not started was opened by an interpolation in this body, and its own
  // body begins on the next line. The text must then stop after the line feed, or it would swallow
  // the nested body.
  bool multi_line = state->heredocs.contents[0].started;
  bool consumed = false;

  for (;;) {
    // Start of a line.
    if (valid_symbols[HEREDOC_END] && !lexer->eof(lexer) && lexer->get_column(lexer) == 0) {
      if (!consumed) {
        while (lexer->lookahead == ' ' || lexer->lookahead == '\t') skip(state, lexer);
        lexer->mark_end(lexer);
      } else {
        // The end is marked before the indentation. If the end name follows, the text thus stops
        // at the start of that line, and the next scan begins at column 0, where it can recognise
        // the name.
        lexer->mark_end(lexer);
        while (lexer->lookahead == ' ' || lexer->lookahead == '\t') advance(lexer);
      }
      uint32_t index = 0;
      uint32_t matched = 0;
      bool whole = true;
      while (index < heredoc->word.size) {
        int32_t c = utf8_next(heredoc->word.contents, heredoc->word.size, &index);
        if (lexer->eof(lexer) || lexer->lookahead != c) {
          whole = false;
          break;
        }
        advance(lexer);
        matched++;
      }
      if (whole && (lexer->lookahead == '\n' || lexer->lookahead == '\r' || lexer->eof(lexer))) {
        if (consumed) {
          lexer->result_symbol = HEREDOC_CONTENT;
          return SCAN_FOUND;
        }
        // heredoc must not be used after this call: its name is freed and its place in the list is
        // filled by the next entry or lies past the end.
        pop_heredoc(state);
        lexer->mark_end(lexer);
        lexer->result_symbol = HEREDOC_END;
        return SCAN_FOUND;
      }
      // The characters compared so far have been consumed and belong to the text. With the name
      // "END", a line "ENTRY" has matched 2 characters and "ENDED" all 3, without being the end.
      if (matched > 0) {
        lexer->mark_end(lexer);
        consumed = true;
      }
    }
    lexer->result_symbol = HEREDOC_CONTENT;
    if (lexer->eof(lexer)) {
      return consumed ? SCAN_FOUND : SCAN_GO_ON;
    }
    bool line_done = false;
    while (!line_done) {
      if (lexer->eof(lexer)) {
        return consumed ? SCAN_FOUND : SCAN_GO_ON;
      }
      int32_t c = lexer->lookahead;
      if (c == '\r') {
        advance(lexer);
        lexer->mark_end(lexer);
        consumed = true;
        // A lone carriage return is ordinary text. Followed by a line feed, the two count as one
        // line end, and the branch below consumes the line feed.
        if (lexer->lookahead != '\n') {
          continue;
        }
        c = '\n';
      }
      if (c == '\n') {
        advance(lexer);
        lexer->mark_end(lexer);
        consumed = true;
        if (!multi_line) return SCAN_FOUND;
        line_done = true;
        break;
      }
      if (heredoc->allows_interpolation && c == '\\') {
        return consumed ? SCAN_FOUND : SCAN_DECLINE;
      }
      if (heredoc->allows_interpolation && c == '#') {
        // As in scan_string_contents, the end is marked before "#", so that "#{" stays outside the
        // token and the main lexer can read it.
        lexer->mark_end(lexer);
        advance(lexer);
        if (lexer->lookahead == '{') return consumed ? SCAN_FOUND : SCAN_DECLINE;
        lexer->mark_end(lexer);
        consumed = true;
        continue;
      }
      advance(lexer);
      lexer->mark_end(lexer);
      consumed = true;
    }
  }
}

// Braces: block, hash or tuple, named tuple, tuple type, named tuple type

enum { LOOKAHEAD_EXPRESSION = 0, LOOKAHEAD_TYPE = 1, LOOKAHEAD_NAMED_TUPLE = 2 };

// Tells whether a named tuple key comes next: an identifier or a string literal followed directly
// by a single colon. "a: 1" and "\"a\": 1" are keys; "a::b" and "\"a\" => 1" are not. With
// identifier_begun the caller has consumed the start of the identifier already. The text read here
// is not part of a token, so the caller must have marked the end before.
static int lookahead_named_tuple_entry(State *state, TSLexer *lexer, bool identifier_begun) {
  (void)state;
  int32_t c = lexer->lookahead;
  if (identifier_begun || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
      (c >= 0xA0 && c <= 0x10FFFF)) {
    while (!lexer->eof(lexer) && is_word_char(lexer->lookahead)) advance(lexer);
    if (lexer->lookahead == '?' || lexer->lookahead == '!') advance(lexer);
    goto colon;
  }
  int32_t opening;
  int32_t closing;
  bool escapes = true;
  if (c == '"') {
    opening = '"';
    closing = '"';
  } else if (c == '%') {
    advance(lexer);
    if (lexer->lookahead == 'q') {
      escapes = false;
      advance(lexer);
    } else if (lexer->lookahead == 'Q') {
      advance(lexer);
    }
    opening = lexer->lookahead;
    closing = closing_delimiter(opening);
    if (!closing) goto colon;
  } else {
    return LOOKAHEAD_EXPRESSION;
  }
  // Skip the string literal.
  {
    // Nesting exists only where the delimiters differ. In "%(a(b)):" the inner "(" sets the level
    // to 1, the first ")" brings it back to 0, and the second one ends the literal, which leaves
    // the colon in front.
    bool nests = opening != closing;
    uint32_t nesting_level = 0;
    advance(lexer);
    while (!lexer->eof(lexer)) {
      int32_t d = lexer->lookahead;
      if (escapes && d == '\\') {
        advance(lexer);
        if (!lexer->eof(lexer)) advance(lexer);
      } else if (d == closing) {
        advance(lexer);
        if (nesting_level == 0) break;
        nesting_level--;
      } else if (nests && d == opening) {
        advance(lexer);
        nesting_level++;
      } else {
        advance(lexer);
      }
    }
  }
colon:
  if (lexer->lookahead == ':') {
    advance(lexer);
    return lexer->lookahead == ':' ? LOOKAHEAD_EXPRESSION : LOOKAHEAD_NAMED_TUPLE;
  }
  return LOOKAHEAD_EXPRESSION;
}

// Judges what follows a constant path or "self". Suffixes "*" and "?" may repeat, so "Foo?*," is a
// type. In "Foo * 2" the blank after the star is neither a suffix nor a listed delimiter, which
// makes it an expression.
static int lookahead_delimiter_or_type_suffix(State *state, TSLexer *lexer) {
  for (;;) {
    if (lexer->eof(lexer)) return LOOKAHEAD_TYPE;
    switch (lexer->lookahead) {
      case '\n': case '(': case ')': case ',': case ';': case '[': case ']': case '|':
        return LOOKAHEAD_TYPE;
      case '*': case '?':
        advance(lexer);
        continue;
      case '-':
        advance(lexer);
        return lexer->lookahead == '>' ? LOOKAHEAD_TYPE : LOOKAHEAD_EXPRESSION;
      case '=':
        advance(lexer);
        return lexer->lookahead == '~' || lexer->lookahead == '=' ? LOOKAHEAD_EXPRESSION
                                                                   : LOOKAHEAD_TYPE;
      case '.':
        advance(lexer);
        skip_layout(state, lexer);
        // "Foo.class" can be a type, while any other call makes an expression. The check after the
        // match keeps a longer name such as "classes" from passing as "class".
        if (!match_rest(lexer, "class")) return LOOKAHEAD_EXPRESSION;
        return is_word_char(lexer->lookahead) ? LOOKAHEAD_EXPRESSION : LOOKAHEAD_TYPE;
      default:
        return LOOKAHEAD_EXPRESSION;
    }
  }
}

// Guesses from the text after "{" whether it reads as a type, a named tuple or an expression.
// Opening parentheses and braces are passed over without being matched, as the first name inside
// them decides. It only looks ahead, so the caller has to mark the end of its token first.
static int lookahead_start_of_type(State *state, TSLexer *lexer, unsigned depth) {
  skip_blanks(state, lexer);
  if (lexer->eof(lexer)) {
    return LOOKAHEAD_EXPRESSION;
  }
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '(' || c == '{') {
      advance(lexer);
      skip_layout(state, lexer);
      continue;
    }
    if (c == 's') {
      advance(lexer);
      if (!match_rest(lexer, "elf")) break;
      if (lexer->lookahead == ':') return LOOKAHEAD_NAMED_TUPLE;
      // A word that merely starts with "self" may still be a key, so the rest of the identifier is
      // read. "?" is not tested here because after "self" it can be a type suffix, which the call
      // below handles.
      if (is_word_char(lexer->lookahead) || lexer->lookahead == '!') {
        return lookahead_named_tuple_entry(state, lexer, true);
      }
      skip_blanks(state, lexer);
      return lookahead_delimiter_or_type_suffix(state, lexer);
    }
    if (c == 't') {
      advance(lexer);
      if (!match_rest(lexer, "ypeof")) break;
      if (lexer->lookahead == ':') return LOOKAHEAD_NAMED_TUPLE;
      if (is_word_char(lexer->lookahead) || lexer->lookahead == '?' || lexer->lookahead == '!') {
        return lookahead_named_tuple_entry(state, lexer, true);
      }
      return LOOKAHEAD_TYPE;
    }
    if ((c >= 'a' && c <= 'z') || (c >= 0xA0 && c <= 0x10FFFF)) {
      return lookahead_named_tuple_entry(state, lexer, false);
    }
    break;
  }

  // A constant path.
  while (lexer->lookahead >= 'A' && lexer->lookahead <= 'Z') {
    while (!lexer->eof(lexer) && is_word_char(lexer->lookahead)) advance(lexer);
    // "A::B" goes round the loop for each part of the path. One colon alone, as in "A: 1", makes
    // the name a key, and no colon leaves the decision to what follows the path.
    if (lexer->lookahead != ':') {
      skip_blanks(state, lexer);
      return lookahead_delimiter_or_type_suffix(state, lexer);
    }
    advance(lexer);
    if (lexer->lookahead != ':') return LOOKAHEAD_NAMED_TUPLE;
    advance(lexer);
    skip_layout(state, lexer);
  }

  int32_t c = lexer->lookahead;
  if (lexer->eof(lexer)) {
    return LOOKAHEAD_EXPRESSION;
  }
  switch (c) {
    case '"':
    case '%':
      return lookahead_named_tuple_entry(state, lexer, false);
    case '*':
      advance(lexer);
      if (is_layout_space(lexer->lookahead)) skip_layout(state, lexer);
      if (lexer->lookahead == '*') return LOOKAHEAD_EXPRESSION;
      // The function calls itself for each splat, as in "*(*(T". The bound keeps long input from
      // using up the call stack; beyond it the text counts as an expression.
      if (depth >= MAX_TYPE_LOOKAHEAD_DEPTH) return LOOKAHEAD_EXPRESSION;
      return lookahead_start_of_type(state, lexer, depth + 1) == LOOKAHEAD_TYPE ? LOOKAHEAD_TYPE
                                                                                : LOOKAHEAD_EXPRESSION;
    case '-':
      advance(lexer);
      if (lexer->lookahead == '>') return LOOKAHEAD_TYPE;
      return LOOKAHEAD_EXPRESSION;
    case '_':
      advance(lexer);
      if (quillmere_iswalnum(lexer->lookahead)) {
        return LOOKAHEAD_EXPRESSION;
      }
      return LOOKAHEAD_TYPE;
    default:
      return LOOKAHEAD_EXPRESSION;
  }
}

// Each result is the "{" alone; text read after it serves only to choose the token. A key after
// the brace suggests a named tuple and a type suggests a tuple type, and a choice that the parser
// does not admit is replaced by one that it does.
static bool scan_brace(State *state, TSLexer *lexer, const bool *valid_symbols) {
  bool block = valid_symbols[START_OF_BRACE_BLOCK];
  bool hash = valid_symbols[START_OF_HASH_OR_TUPLE] || valid_symbols[START_OF_NAMED_TUPLE];
  bool type = valid_symbols[START_OF_TUPLE_TYPE] || valid_symbols[START_OF_NAMED_TUPLE_TYPE];
  if (!block && !hash && !type) return false;
  // The parser admits all three kinds together when it recovers from an error, and there the brace
  // gives no usable choice.
  if (block && hash && type) return false;
  if (block && hash) {
    // A brace that may open a block always does.
    advance(lexer);
    lexer->result_symbol = START_OF_BRACE_BLOCK;
    return true;
  }
  if (block) {
    advance(lexer);
    lexer->result_symbol = START_OF_BRACE_BLOCK;
    if (!type) return true;
    lexer->mark_end(lexer);
    if (lookahead_start_of_type(state, lexer, 0) == LOOKAHEAD_TYPE && valid_symbols[START_OF_TUPLE_TYPE]) {
      lexer->result_symbol = START_OF_TUPLE_TYPE;
    }
    return true;
  }
  advance(lexer);
  lexer->mark_end(lexer);
  int result;
  // Only values are possible here, so a look for a key is enough: "{a: 1" gives
  // START_OF_NAMED_TUPLE and "{1, 2" gives START_OF_HASH_OR_TUPLE.
  if (hash && !type) {
    skip_layout(state, lexer);
    result = lookahead_named_tuple_entry(state, lexer, false);
  } else if (hash) {
    result = lookahead_start_of_type(state, lexer, 0);
  } else {
    skip_layout(state, lexer);
    result = lookahead_named_tuple_entry(state, lexer, false);
    enum TokenType token = result == LOOKAHEAD_NAMED_TUPLE ? START_OF_NAMED_TUPLE_TYPE : START_OF_TUPLE_TYPE;
    // At least one of the two type tokens is valid in this branch, so the replacement is a token
    // that the parser admits.
    if (!valid_symbols[token]) token = valid_symbols[START_OF_TUPLE_TYPE] ? START_OF_TUPLE_TYPE : START_OF_NAMED_TUPLE_TYPE;
    lexer->result_symbol = token;
    return true;
  }
  enum TokenType token = result == LOOKAHEAD_NAMED_TUPLE ? START_OF_NAMED_TUPLE
                         : result == LOOKAHEAD_TYPE      ? START_OF_TUPLE_TYPE
                                                         : START_OF_HASH_OR_TUPLE;
  if (!valid_symbols[token]) {
    token = valid_symbols[START_OF_HASH_OR_TUPLE] ? START_OF_HASH_OR_TUPLE : START_OF_NAMED_TUPLE;
  }
  lexer->result_symbol = token;
  return true;
}

// Operators and keywords

static bool scan_sign(State *state, TSLexer *lexer, const bool *valid_symbols, enum TokenType unary,
                      enum TokenType binary, bool minus) {
  if (!valid_symbols[unary] && !valid_symbols[binary]) return false;
  advance(lexer);
  int32_t c = lexer->lookahead;
  // "+=", "-=" and "->" are other tokens and are left to the main lexer.
  if (c == '=' || (minus && c == '>')) return false;
  // White space before the sign but not after it speaks for a unary sign: "foo -1" against "foo -
  // 1" and "foo-1". Where END_OF_RANGE is admitted, the sign is preferred as unary whatever the
  // spacing. The preference counts only if the parser admits the unary token.
  bool prefer_unary = (state->has_leading_whitespace && !quillmere_iswspace(c)) || valid_symbols[END_OF_RANGE];
  if (valid_symbols[unary] && prefer_unary) {
    lexer->result_symbol = unary;
  } else if (valid_symbols[binary]) {
    lexer->result_symbol = binary;
  } else {
    lexer->result_symbol = unary;
  }
  return true;
}

// Applies the spacing rule of scan_sign to "*" and "**": "foo *args" is a splat, "a * b" and "a*b"
// are binary. In contrast to a sign, a star followed by white space is not taken as unary even
// when no binary operator is admitted; the scan then declines.
static bool scan_star(State *state, TSLexer *lexer, const bool *valid_symbols) {
  if (!valid_symbols[UNARY_STAR] && !valid_symbols[BINARY_STAR] && !valid_symbols[UNARY_DOUBLE_STAR] &&
      !valid_symbols[BINARY_DOUBLE_STAR]) {
    return false;
  }
  advance(lexer);
  int32_t c = lexer->lookahead;
  if (c == '=') return false;
  if (c == '*') {
    advance(lexer);
    int32_t d = lexer->lookahead;
    if (d == '=') return false;
    bool space_after = quillmere_iswspace(d);
    if (state->has_leading_whitespace && !space_after && valid_symbols[UNARY_DOUBLE_STAR]) {
      lexer->result_symbol = UNARY_DOUBLE_STAR;
    } else if (valid_symbols[BINARY_DOUBLE_STAR]) {
      lexer->result_symbol = BINARY_DOUBLE_STAR;
    } else if (valid_symbols[UNARY_DOUBLE_STAR] && !space_after) {
      lexer->result_symbol = UNARY_DOUBLE_STAR;
    } else {
      return false;
    }
    return true;
  }
  bool space_after = quillmere_iswspace(c);
  if (state->has_leading_whitespace && !space_after && valid_symbols[UNARY_STAR]) {
    lexer->result_symbol = UNARY_STAR;
  } else if (valid_symbols[BINARY_STAR]) {
    lexer->result_symbol = BINARY_STAR;
  } else if (valid_symbols[UNARY_STAR] && !space_after) {
    lexer->result_symbol = UNARY_STAR;
  } else {
    return false;
  }
  return true;
}

// Separates the block "&", the binary "&" and the wrapping operators "&+" and "&-". The end is
// marked after "&" and moved only for the wrapping operators, so in the other cases the characters
// read ahead stay outside the token.
static bool scan_ampersand(State *state, TSLexer *lexer, const bool *valid_symbols) {
  if (!valid_symbols[UNARY_WRAPPING_PLUS] && !valid_symbols[UNARY_WRAPPING_MINUS] &&
      !valid_symbols[BINARY_WRAPPING_PLUS] && !valid_symbols[BINARY_WRAPPING_MINUS] &&
      !valid_symbols[BLOCK_AMPERSAND] && !valid_symbols[BINARY_AMPERSAND]) {
    return false;
  }
  advance(lexer);
  lexer->mark_end(lexer);
  int32_t c = lexer->lookahead;
  if (c == '&' || c == '*' || c == '=') return false;
  if (c == '+') {
    advance(lexer);
    if (lexer->lookahead == '=') return false;
    lexer->mark_end(lexer);
    if (valid_symbols[BINARY_WRAPPING_PLUS]) {
      lexer->result_symbol = BINARY_WRAPPING_PLUS;
    } else if (valid_symbols[UNARY_WRAPPING_PLUS]) {
      lexer->result_symbol = UNARY_WRAPPING_PLUS;
    } else {
      return false;
    }
    return true;
  }
  if (c == '-') {
    advance(lexer);
    int32_t d = lexer->lookahead;
    if (d == '=') return false;
    // "&->" is an ampersand before a proc literal and not a wrapping minus. The mark still stands
    // after "&", which leaves "->" to be read as the next token.
    if (d == '>') {
      if (state->has_leading_whitespace && valid_symbols[BLOCK_AMPERSAND]) {
        lexer->result_symbol = BLOCK_AMPERSAND;
      } else if (valid_symbols[BINARY_AMPERSAND]) {
        lexer->result_symbol = BINARY_AMPERSAND;
      } else if (valid_symbols[BLOCK_AMPERSAND]) {
        lexer->result_symbol = BLOCK_AMPERSAND;
      } else {
        return false;
      }
      return true;
    }
    lexer->mark_end(lexer);
    if (valid_symbols[BINARY_WRAPPING_MINUS]) {
      lexer->result_symbol = BINARY_WRAPPING_MINUS;
    } else if (valid_symbols[UNARY_WRAPPING_MINUS]) {
      lexer->result_symbol = UNARY_WRAPPING_MINUS;
    } else {
      return false;
    }
    return true;
  }
  // In the short block form "&.name" the dot settles the matter, so spacing is not considered.
  if (c == '.') {
    if (!valid_symbols[BLOCK_AMPERSAND]) return false;
    lexer->result_symbol = BLOCK_AMPERSAND;
    return true;
  }
  if (state->has_leading_whitespace && !quillmere_iswspace(c) && valid_symbols[BLOCK_AMPERSAND]) {
    lexer->result_symbol = BLOCK_AMPERSAND;
  } else if (valid_symbols[BINARY_AMPERSAND]) {
    lexer->result_symbol = BINARY_AMPERSAND;
  } else if (valid_symbols[BLOCK_AMPERSAND]) {
    lexer->result_symbol = BLOCK_AMPERSAND;
  } else {
    return false;
  }
  return true;
}

// Takes ".." or "...", and declines a single dot. Where START_OF_PARENLESS_ARGS is admitted too,
// "foo .." could be either a range that begins with foo or a call with an argument, and the scan
// leaves the dots to the main lexer.
static bool scan_beginless_range(TSLexer *lexer, const bool *valid_symbols) {
  if (!valid_symbols[BEGINLESS_RANGE_OPERATOR] || valid_symbols[START_OF_PARENLESS_ARGS]) return false;
  advance(lexer);
  if (lexer->lookahead != '.') return false;
  advance(lexer);
  if (lexer->lookahead == '.') advance(lexer);
  lexer->result_symbol = BEGINLESS_RANGE_OPERATOR;
  return true;
}

static bool scan_slash(State *state, TSLexer *lexer, const bool *valid_symbols) {
  if (!valid_symbols[REGEX_START] && !valid_symbols[BINARY_SLASH] && !valid_symbols[BINARY_DOUBLE_SLASH]) {
    return false;
  }
  advance(lexer);
  int32_t c = lexer->lookahead;
  if (c == '=') return false;
  // When "//" is not admitted as an operator, the code goes on: the first slash may then open a
  // regex and the second one close it.
  if (c == '/' && valid_symbols[BINARY_DOUBLE_SLASH]) {
    advance(lexer);
    if (lexer->lookahead == '=') return false;
    lexer->result_symbol = BINARY_DOUBLE_SLASH;
    return true;
  }
  if (valid_symbols[BINARY_SLASH]) {
    if (!valid_symbols[REGEX_START]) {
      lexer->result_symbol = BINARY_SLASH;
    } else if (state->has_leading_whitespace && c != '\t' && c != '\n' && c != '\r' && c != ' ') {
      lexer->result_symbol = REGEX_START;
    } else {
      lexer->result_symbol = BINARY_SLASH;
    }
    return true;
  }
  if (!valid_symbols[REGEX_START]) return false;
  lexer->result_symbol = REGEX_START;
  return true;
}

// "foo[1]" is an index. In "foo [1]", where an argument without parentheses is possible, the scan
// declines so that the bracket can open an array argument.
static bool scan_index(State *state, TSLexer *lexer, const bool *valid_symbols) {
  if (!valid_symbols[START_OF_INDEX_OPERATOR]) return false;
  if (state->has_leading_whitespace && valid_symbols[START_OF_PARENLESS_ARGS]) return false;
  advance(lexer);
  lexer->result_symbol = START_OF_INDEX_OPERATOR;
  return true;
}

// Joins a line ending in a backslash with the next one. Inside a literal or a started heredoc body
// the backslash belongs to the text, so the scan declines there. The flag tells the next scan not
// to begin a waiting heredoc body at column 0.
static bool scan_line_continuation(State *state, TSLexer *lexer, const bool *valid_symbols) {
  if (!valid_symbols[LINE_CONTINUATION] || state->literals.size > 0 || has_active_heredoc(state)) return false;
  advance(lexer);
  if (lexer->lookahead == '\r') advance(lexer);
  if (lexer->lookahead != '\n') return false;
  advance(lexer);
  state->previous_line_continued = true;
  lexer->result_symbol = LINE_CONTINUATION;
  return true;
}

// The caller has matched the first letter by its switch, so the comparison starts at the second.
// The word is consumed even if it turns out to be longer, as "iffy" for "if"; the scan then
// declines and the main lexer reads it from the start.
static bool scan_keyword(TSLexer *lexer, const bool *valid_symbols, const char *word,
                         enum TokenType regular, enum TokenType modifier) {
  if (!valid_symbols[regular] && !valid_symbols[modifier]) return false;
  advance(lexer);
  if (!match_rest(lexer, word + 1)) return false;
  if (next_char_is_identifier(lexer)) return false;
  // Where both readings are admitted the modifier wins, so the keyword is attached to the
  // expression before it.
  lexer->result_symbol = valid_symbols[modifier] ? modifier : regular;
  return true;
}

static bool scan_yield_marker(TSLexer *lexer, const bool *valid_symbols) {
  if (!valid_symbols[END_OF_WITH_EXPRESSSION]) return false;
  // Marking the end before the word makes a token of zero width: "yield" is only checked for and
  // remains to be read by the main lexer.
  lexer->mark_end(lexer);
  if (!match_rest(lexer, "yield")) return false;
  if (next_char_is_identifier(lexer)) return false;
  lexer->result_symbol = END_OF_WITH_EXPRESSSION;
  return true;
}

// Scan

static bool inner_scan(State *state, TSLexer *lexer, const bool *valid_symbols) {
  // Must be cleared before any helper runs, since it describes the white space in front of this
  // token and skip only ever sets it.
  state->has_leading_whitespace = false;

  if (!state->previous_line_continued && check_for_heredoc_start(state, lexer, valid_symbols)) return true;
  // The flag holds back one body start and is then used up. Clearing it before the call above
  // would lose its effect.
  state->previous_line_continued = false;

  // Literal and heredoc text come before the layout loop, which would otherwise drop blanks that
  // belong to the content.
  if (valid_symbols[DELIMITED_STRING_CONTENTS] && state->literals.size > 0) {
    ScanResult result = scan_string_contents(state, lexer, valid_symbols);
    if (result == SCAN_FOUND) return true;
    if (result == SCAN_DECLINE) return false;
  }

  if (valid_symbols[HEREDOC_CONTENT] && state->heredocs.size > 0) {
    ScanResult result = scan_heredoc_contents(state, lexer, valid_symbols);
    if (result == SCAN_FOUND) return true;
    if (result == SCAN_DECLINE) return false;
  }

  // While recovering, the scan is tried at every position of the text:
  // leave leading blanks to the main lexer instead of reading past them
  // each time.
  if (valid_symbols[ERROR_RECOVERY] && lexer->lookahead != '\n' && !lexer->eof(lexer) &&
      lexer->lookahead <= ' ') {
    return false;
  }

  // Where only the extras can follow, the main lexer may take white space
  // as content one character at a time (inside a regex, a command, a
  // character or a quoted symbol), and the scan runs again after each one:
  // a long run of layout is then not read through in full every time.
  bool only_extras = true;
  for (int i = 0; i < TOKEN_TYPE_COUNT; i++) {
    if (valid_symbols[i] && i != LINE_CONTINUATION && i != HEREDOC_BODY_START) {
      only_extras = false;
      break;
    }
  }
  // With a budget of 64 the loop passes over 64 characters and declines at the next one. The other
  // value is so large that it sets no practical limit.
  unsigned layout_budget = only_extras ? 64 : UINT32_MAX;

  // A line break ends after its line feed, and the blank lines after it
  // are left to the next token. When they run long, the line break takes
  // them up to the last line feed instead: the parser may then meet them in
  // a state that admits no line break, and if it recovers from an error
  // there line by line, each scan would read the rest of the run again.
  const unsigned long_layout = 128;
  unsigned after_line_break = 0;

  bool line_break_seen = false;
  while (!lexer->eof(lexer) && lexer->lookahead <= ' ') {
    if (layout_budget-- == 0) return false;
    if (line_break_seen) after_line_break++;
    int32_t c = lexer->lookahead;
    if (c == '\t' || c == '\r' || c == ' ') {
      skip(state, lexer);
    } else if (c == '\v' || c == '\f') {
      // Vertical tab and form feed count as white space only while a literal is open, where they
      // can separate the elements of an array literal.
      if (state->literals.size == 0) return false;
      skip(state, lexer);
    } else if (c == '\n') {
      // A waiting heredoc has priority over a line break: the line feed that ends its opening line
      // is skipped and the body starts right after it.
      if (valid_symbols[HEREDOC_BODY_START] && state->heredocs.size > 0 &&
          !state->heredocs.contents[0].started) {
        state->heredocs.contents[0].started = true;
        skip(state, lexer);
        lexer->result_symbol = HEREDOC_BODY_START;
        return true;
      } else if (valid_symbols[ERROR_RECOVERY]) {
        // While recovering, a line feed gives no line break: the runtime
        // would take it as the end of a statement it invents, and if the
        // next token is still no good it recovers again one line further,
        // where the parse state admits no line break and the scan skips
        // the rest of the blank lines once more, for every line.
        return false;
      } else if (!line_break_seen && valid_symbols[LINE_BREAK]) {
        // Fixes the end of the token now, so that looking at the start of the next line below does
        // not make it longer.
        advance(lexer);
        lexer->mark_end(lexer);
        line_break_seen = true;
      } else {
        skip(state, lexer);
        if (line_break_seen && after_line_break > long_layout) lexer->mark_end(lexer);
      }
    } else {
      break;
    }
  }

  if (line_break_seen) {
    lexer->result_symbol = LINE_BREAK;
    // A next line starting with "." carries on the statement, so there is no line break, but ".."
    // begins a range and does not carry it on. A "#" opens a comment, after which such a line may
    // still follow, so no line break is given before it either.
    if (lexer->lookahead == '.') {
      advance(lexer);
      if (lexer->lookahead == '.') return true;
      // The line goes on with a method call.
    } else if (lexer->lookahead != '#') {
      return true;
    }
    // In an array literal "." and "#" are ordinary first characters of an element and say nothing
    // about method calls or comments.
    if (valid_symbols[DELIMITED_ARRAY_ELEMENT_START] && state->literals.size > 0) {
      lexer->result_symbol = DELIMITED_ARRAY_ELEMENT_START;
      return true;
    }
    return false;
  }

  // Comes before the switch because a closing delimiter can be any of several characters, among
  // them '"', which the switch would take for a new string.
  if (scan_literal_end(state, lexer, valid_symbols)) return true;

  // Modifiers stand directly against the closing delimiter, as in "/a/im". After a blank, as in
  // "/a/ if b", the letter begins a word and is left to the switch.
  if (valid_symbols[REGEX_MODIFIER] && !state->has_leading_whitespace &&
      (lexer->lookahead == 'i' || lexer->lookahead == 'm' || lexer->lookahead == 'x')) {
    while (lexer->lookahead == 'i' || lexer->lookahead == 'm' || lexer->lookahead == 'x') advance(lexer);
    lexer->result_symbol = REGEX_MODIFIER;
    return true;
  }

  if (lexer->eof(lexer)) return false;

  switch (lexer->lookahead) {
    case '"': return scan_double_quote(state, lexer, valid_symbols);
    case '%': return scan_percent(state, lexer, valid_symbols);
    case '&': return scan_ampersand(state, lexer, valid_symbols);
    case '*': return scan_star(state, lexer, valid_symbols);
    case '+': return scan_sign(state, lexer, valid_symbols, UNARY_PLUS, BINARY_PLUS, false);
    case '-': return scan_sign(state, lexer, valid_symbols, UNARY_MINUS, BINARY_MINUS, true);
    case '.': return scan_beginless_range(lexer, valid_symbols);
    case '/': return scan_slash(state, lexer, valid_symbols);
    case '<': return scan_heredoc_start(state, lexer, valid_symbols);
    case '[': return scan_index(state, lexer, valid_symbols);
    case '\\': return scan_line_continuation(state, lexer, valid_symbols);
    case 'e': return scan_keyword(lexer, valid_symbols, "ensure", REGULAR_ENSURE_KEYWORD, MODIFIER_ENSURE_KEYWORD);
    case 'i': return scan_keyword(lexer, valid_symbols, "if", REGULAR_IF_KEYWORD, MODIFIER_IF_KEYWORD);
    case 'r': return scan_keyword(lexer, valid_symbols, "rescue", REGULAR_RESCUE_KEYWORD, MODIFIER_RESCUE_KEYWORD);
    case 'u': return scan_keyword(lexer, valid_symbols, "unless", REGULAR_UNLESS_KEYWORD, MODIFIER_UNLESS_KEYWORD);
    case 'y': return scan_yield_marker(lexer, valid_symbols);
    case '{': return scan_brace(state, lexer, valid_symbols);
    default: return false;
  }
}

// The scanner writes no log messages: the lexer a runtime hands it has a
// `log` member only from some runtime versions on, and a host on an older
// runtime of the same ABI has none, so calling it would jump through
// whatever follows `eof` in that runtime's lexer.
bool tree_sitter_crystal_external_scanner_scan(void *payload, TSLexer *lexer, const bool *valid_symbols) {
  State *state = payload;
  return inner_scan(state, lexer, valid_symbols);
}
