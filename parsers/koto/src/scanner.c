// External scanner of the Koto grammar: line breaks and indentation become
// `_newline`, `_indent` and `_dedent`; a deeper line that begins with an
// infix operator continues the expression; comments, the quotes of
// ordinary and raw strings and the markers around an interpolation are
// read here as well.
//
// State: the stack of open block columns, the stack of the quotes of the
// open strings, whether the scanner stands in the text of the innermost
// string, and the hash count of the open raw string.

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

enum TokenType {
  NEWLINE,
  INDENT,
  DEDENT,
  COMMENT,
  STRING_START,
  STRING_END,
  RAW_STRING_START,
  RAW_STRING_END,
  INTERPOLATION_START,
  INTERPOLATION_END,
  OPERATOR_CONTINUATION_ADD,
  OPERATOR_CONTINUATION_MULTIPLY,
  OPERATOR_CONTINUATION_POWER,
  OPERATOR_CONTINUATION_COMPARISON,
  ERROR_SENTINEL,
};

typedef struct {
  uint16_t *contents;
  uint32_t size;
  uint32_t capacity;
} ColumnStack;

typedef struct {
  uint8_t *contents;
  uint32_t size;
  uint32_t capacity;
} QuoteStack;

typedef struct {
  ColumnStack indent_stack;
  QuoteStack quote_stack;
  bool in_string;
  uint8_t raw_hash_count;
} koto_scanner_state;

#define MAX_HASH_COUNT 255
#define SERIALIZED_FIXED_SIZE 10
#define MAX_SAVED_COLUMNS 507

// Grows a stack's storage for one more entry: to twice its capacity, at
// least 16 entries. Returns false when no memory is left.
static bool reserve(void **contents, uint32_t *capacity, uint32_t size, size_t entry_size) {
  if (size < *capacity) return true;
  uint32_t new_capacity = *capacity * 2;
  if (new_capacity < 16) new_capacity = 16;
  if (new_capacity <= size) return false;
  void *grown = realloc(*contents, (size_t)new_capacity * entry_size);
  if (grown == NULL) return false;
  *contents = grown;
  *capacity = new_capacity;
  return true;
}

static bool push_column(koto_scanner_state *state, uint16_t column) {
  ColumnStack *stack = &state->indent_stack;
  if (!reserve((void **)&stack->contents, &stack->capacity, stack->size, sizeof(uint16_t))) {
    return false;
  }
  stack->contents[stack->size++] = column;
  return true;
}

static bool push_quote(koto_scanner_state *state, uint8_t quote) {
  QuoteStack *stack = &state->quote_stack;
  if (!reserve((void **)&stack->contents, &stack->capacity, stack->size, sizeof(uint8_t))) {
    return false;
  }
  stack->contents[stack->size++] = quote;
  return true;
}

static uint16_t top_column(const koto_scanner_state *state) {
  const ColumnStack *stack = &state->indent_stack;
  return stack->size == 0 ? 0 : stack->contents[stack->size - 1];
}

static bool is_blank(int32_t c) { return c == ' ' || c == '\t'; }

static bool is_quote(int32_t c) { return c == '\'' || c == '"'; }

static void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

static void consume(TSLexer *lexer) { lexer->advance(lexer, false); }

void *tree_sitter_koto_external_scanner_create(void) {
  return calloc(1, sizeof(koto_scanner_state));
}

void tree_sitter_koto_external_scanner_destroy(void *payload) {
  koto_scanner_state *state = payload;
  if (state == NULL) return;
  if (state->indent_stack.contents != NULL) free(state->indent_stack.contents);
  if (state->quote_stack.contents != NULL) free(state->quote_stack.contents);
  free(state);
}

static void write_u32(char *buffer, uint32_t value) {
  buffer[0] = (char)(value & 0xFF);
  buffer[1] = (char)((value >> 8) & 0xFF);
  buffer[2] = (char)((value >> 16) & 0xFF);
  buffer[3] = (char)((value >> 24) & 0xFF);
}

static uint32_t read_u32(const char *buffer) {
  const unsigned char *bytes = (const unsigned char *)buffer;
  return (uint32_t)bytes[0] | ((uint32_t)bytes[1] << 8) | ((uint32_t)bytes[2] << 16) |
         ((uint32_t)bytes[3] << 24);
}

unsigned tree_sitter_koto_external_scanner_serialize(void *payload, char *buffer) {
  koto_scanner_state *state = payload;

  // The columns come first and take at most 507 entries; the quotes get
  // whatever room is left. The outermost entries are kept.
  uint32_t columns = state->indent_stack.size;
  if (columns > MAX_SAVED_COLUMNS) columns = MAX_SAVED_COLUMNS;
  uint32_t quote_room =
      TREE_SITTER_SERIALIZATION_BUFFER_SIZE - SERIALIZED_FIXED_SIZE - 2 * columns;
  uint32_t quotes = state->quote_stack.size;
  if (quotes > quote_room) quotes = quote_room;

  unsigned size = 0;
  write_u32(&buffer[size], columns);
  size += 4;
  for (uint32_t i = 0; i < columns; i++) {
    uint16_t column = state->indent_stack.contents[i];
    buffer[size++] = (char)(column & 0xFF);
    buffer[size++] = (char)(column >> 8);
  }
  write_u32(&buffer[size], quotes);
  size += 4;
  if (quotes > 0) memcpy(&buffer[size], state->quote_stack.contents, quotes);
  size += quotes;
  buffer[size++] = (char)(state->in_string ? 1 : 0);
  buffer[size++] = (char)state->raw_hash_count;
  return size;
}

void tree_sitter_koto_external_scanner_deserialize(void *payload, const char *buffer,
                                                   unsigned length) {
  koto_scanner_state *state = payload;
  state->indent_stack.size = 0;
  state->quote_stack.size = 0;
  state->in_string = false;
  state->raw_hash_count = 0;
  if (length == 0) return;

  // The counts are checked against the bytes given, so that a state that
  // does not hold what it claims cannot make the scanner read past it.
  unsigned offset = 0;
  if (length < offset + 4) return;
  uint32_t columns = read_u32(&buffer[offset]);
  offset += 4;
  if (columns > (length - offset) / 2) columns = (length - offset) / 2;
  for (uint32_t i = 0; i < columns; i++) {
    uint16_t column = (uint16_t)((unsigned char)buffer[offset] |
                                 ((unsigned)(unsigned char)buffer[offset + 1] << 8));
    offset += 2;
    if (!push_column(state, column)) return;
  }

  if (length < offset + 4) return;
  uint32_t quotes = read_u32(&buffer[offset]);
  offset += 4;
  if (quotes > length - offset) quotes = length - offset;
  for (uint32_t i = 0; i < quotes; i++) {
    if (!push_quote(state, (uint8_t)buffer[offset++])) return;
  }

  if (offset < length) state->in_string = buffer[offset++] != 0;
  if (offset < length) state->raw_hash_count = (uint8_t)buffer[offset++];
}

// A comment from "#": a block comment from "#-" to the next "-#" whose
// hyphen is not the opener's own, otherwise a line comment to the line end.
static bool scan_comment(TSLexer *lexer) {
  consume(lexer);
  if (lexer->lookahead == '-') {
    consume(lexer);
    for (;;) {
      if (lexer->lookahead == '-') {
        consume(lexer);
        if (lexer->lookahead == '#') {
          consume(lexer);
          break;
        }
        continue;
      }
      if (lexer->lookahead == 0) break;
      consume(lexer);
    }
  } else if (!lexer->eof(lexer)) {
    for (;;) {
      if (lexer->lookahead == '\n') break;
      consume(lexer);
      if (lexer->eof(lexer)) break;
    }
  }
  lexer->mark_end(lexer);
  lexer->result_symbol = COMMENT;
  return true;
}

// Line breaks and indentation. Every token is empty and stands after the
// line breaks and blanks passed before it.
static bool scan_layout(koto_scanner_state *state, TSLexer *lexer, const bool *valid_symbols) {
  while (lexer->lookahead == '\r') skip(lexer);
  bool newline = lexer->lookahead == '\n';
  // The characters passed since the last line feed: the column where the
  // input ends after one, which a runtime may not be able to count there.
  uint16_t after_line_feed = 0;
  if (newline) {
    // Lines that hold only blanks are passed like empty lines, and a line
    // that begins with a comment has its comment read first: neither may
    // end the line before it a second time.
    while (lexer->lookahead == '\n' || lexer->lookahead == '\r' || is_blank(lexer->lookahead)) {
      after_line_feed = lexer->lookahead == '\n' ? 0 : (uint16_t)(after_line_feed + 1);
      skip(lexer);
    }
    if (lexer->lookahead == '#' && valid_symbols[COMMENT] && !state->in_string) {
      return scan_comment(lexer);
    }
  }

  // The runtime counts the column from the line start on every call, so it
  // is asked for only where a decision below reads it.
  bool at_end = lexer->eof(lexer);
  bool continuation_valid = valid_symbols[OPERATOR_CONTINUATION_ADD] ||
                            valid_symbols[OPERATOR_CONTINUATION_MULTIPLY] ||
                            valid_symbols[OPERATOR_CONTINUATION_POWER] ||
                            valid_symbols[OPERATOR_CONTINUATION_COMPARISON];
  bool column_needed = (newline && (valid_symbols[INDENT] || continuation_valid)) ||
                       (valid_symbols[DEDENT] && !at_end);
  uint16_t column = 0;
  if (column_needed) column = at_end ? after_line_feed : (uint16_t)lexer->get_column(lexer);
  uint16_t top = top_column(state);
  lexer->mark_end(lexer);

  if (newline && column > top) {
    switch (lexer->lookahead) {
      case '+':
      case '-':
        if (valid_symbols[OPERATOR_CONTINUATION_ADD]) {
          lexer->result_symbol = OPERATOR_CONTINUATION_ADD;
          return true;
        }
        break;
      case '*':
      case '/':
      case '%':
        if (valid_symbols[OPERATOR_CONTINUATION_MULTIPLY]) {
          lexer->result_symbol = OPERATOR_CONTINUATION_MULTIPLY;
          return true;
        }
        break;
      case '^':
        if (valid_symbols[OPERATOR_CONTINUATION_POWER]) {
          lexer->result_symbol = OPERATOR_CONTINUATION_POWER;
          return true;
        }
        break;
      case '<':
      case '=':
      case '>':
      case '!':
        if (valid_symbols[OPERATOR_CONTINUATION_COMPARISON]) {
          lexer->result_symbol = OPERATOR_CONTINUATION_COMPARISON;
          return true;
        }
        break;
      default:
        break;
    }

    if (valid_symbols[INDENT]) {
      if (!push_column(state, column)) return false;
      lexer->result_symbol = INDENT;
      return true;
    }
  }

  if (valid_symbols[DEDENT] && ((!at_end && column < top) ||
                                (at_end && state->indent_stack.size > 0))) {
    state->indent_stack.size--;
    lexer->result_symbol = DEDENT;
    return true;
  }

  if (newline && valid_symbols[NEWLINE]) {
    lexer->result_symbol = NEWLINE;
    return true;
  }

  return false;
}

bool tree_sitter_koto_external_scanner_scan(void *payload, TSLexer *lexer,
                                            const bool *valid_symbols) {
  koto_scanner_state *state = payload;
  QuoteStack *quotes = &state->quote_stack;

  lexer->mark_end(lexer);
  while (is_blank(lexer->lookahead)) skip(lexer);
  int32_t c = lexer->lookahead;

  if (valid_symbols[RAW_STRING_START] && c == 'r' && !state->in_string) {
    consume(lexer);
    unsigned hashes = 0;
    while (lexer->lookahead == '#') {
      if (hashes == MAX_HASH_COUNT) return false;
      consume(lexer);
      hashes++;
    }
    if (!is_quote(lexer->lookahead)) return false;
    uint8_t quote = (uint8_t)lexer->lookahead;
    consume(lexer);
    if (!push_quote(state, quote)) return false;
    state->in_string = true;
    state->raw_hash_count = (uint8_t)hashes;
    lexer->mark_end(lexer);
    lexer->result_symbol = RAW_STRING_START;
    return true;
  }

  if (valid_symbols[RAW_STRING_END] && state->in_string && quotes->size > 0 &&
      c == quotes->contents[quotes->size - 1]) {
    consume(lexer);
    unsigned hashes = 0;
    while (lexer->lookahead == '#' && hashes < MAX_HASH_COUNT) {
      consume(lexer);
      hashes++;
    }
    if (hashes != state->raw_hash_count) return false;
    quotes->size--;
    state->in_string = false;
    state->raw_hash_count = 0;
    lexer->mark_end(lexer);
    lexer->result_symbol = RAW_STRING_END;
    return true;
  }

  if (valid_symbols[STRING_START] && !state->in_string && is_quote(c)) {
    consume(lexer);
    lexer->mark_end(lexer);
    if (!push_quote(state, (uint8_t)c)) return false;
    state->in_string = true;
    lexer->result_symbol = STRING_START;
    return true;
  }

  if (valid_symbols[STRING_END] && state->in_string && quotes->size > 0 &&
      c == quotes->contents[quotes->size - 1]) {
    consume(lexer);
    lexer->mark_end(lexer);
    quotes->size--;
    state->in_string = false;
    lexer->result_symbol = STRING_END;
    return true;
  }

  if (valid_symbols[INTERPOLATION_START]) {
    state->in_string = false;
    lexer->result_symbol = INTERPOLATION_START;
    return true;
  }

  if (c == '}' && valid_symbols[INTERPOLATION_END]) {
    state->in_string = true;
    lexer->result_symbol = INTERPOLATION_END;
    return true;
  }

  if (valid_symbols[COMMENT] && c == '#' && !state->in_string) return scan_comment(lexer);

  // Layout reads every line break and blank ahead. Where it can claim
  // nothing (the text of a string, whose line breaks are content, or an
  // interpolation) that read would be repeated at every character of a run
  // of line breaks.
  bool layout_valid = valid_symbols[NEWLINE] || valid_symbols[INDENT] || valid_symbols[DEDENT] ||
                      valid_symbols[OPERATOR_CONTINUATION_ADD] ||
                      valid_symbols[OPERATOR_CONTINUATION_MULTIPLY] ||
                      valid_symbols[OPERATOR_CONTINUATION_POWER] ||
                      valid_symbols[OPERATOR_CONTINUATION_COMPARISON];
  if (!layout_valid) return false;

  return scan_layout(state, lexer, valid_symbols);
}
