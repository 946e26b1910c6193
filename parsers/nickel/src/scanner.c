// Nickel scanner: the openers and closers of single-line strings,
// multi-line strings and interpolations, the opener of quoted enum tags, and
// comments.
//
// A stack holds one entry per open string, innermost last: the number of
// percent signs that open an interpolation in it (1 for a single-line
// string, the opener's count for a multi-line string, 0 for a quoted enum
// tag, where nothing opens an interpolation).

#include "tree_sitter/parser.h"
#include "quillmere_charclass.h"

#include <assert.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>

enum TokenType {
  MULTSTR_START,
  MULTSTR_END,
  STR_START,
  STR_END,
  INTERPOLATION_START,
  INTERPOLATION_END,
  QUOTED_ENUM_TAG_START,
  COMMENT,
  TOKEN_COUNT,
};

// The entry of a quoted enum tag.
const uint8_t NO_INTERPOLATION = 0;

// Saved states hold at most this many entries; a deeper stack saves only
// its outermost entries, and one of this many times four saves none.
#define MAX_SAVED_ENTRIES 255
#define MAX_SAVED_STACK 1024

typedef struct {
  uint32_t size;
  uint32_t capacity;
  uint8_t *contents;
} Stack;

static void push(Stack *stack, uint8_t value) {
  if (stack->size == stack->capacity) {
    uint32_t capacity = stack->capacity * 2 < 16 ? 16 : stack->capacity * 2;
    uint8_t *tmp = realloc(stack->contents, capacity);
    assert(tmp != NULL);
    stack->contents = tmp;
    stack->capacity = capacity;
  }
  stack->contents[stack->size++] = value;
}

static inline void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static bool accept(TSLexer *lexer, enum TokenType token) {
  lexer->result_symbol = token;
  return true;
}

static bool scan_str_start(Stack *stack, TSLexer *lexer) {
  lexer->result_symbol = STR_START;
  push(stack, 1);
  advance(lexer);
  return true;
}

static bool scan_quoted_enum_tag_start(Stack *stack, TSLexer *lexer) {
  advance(lexer);
  if (lexer->lookahead != '"') return false;
  lexer->result_symbol = QUOTED_ENUM_TAG_START;
  push(stack, NO_INTERPOLATION);
  advance(lexer);
  return true;
}

// A double quote and the opener's number of percent signs, not followed by
// "{" (that would open an interpolation after a literal double quote).
static bool scan_multstr_end(Stack *stack, TSLexer *lexer) {
  advance(lexer);
  if (lexer->lookahead != '%') return false;
  lexer->result_symbol = MULTSTR_END;
  uint8_t count = stack->contents[stack->size - 1];
  if (count == 0) {
    stack->size--;
    return true;
  }
  uint32_t taken = 0;
  while (lexer->lookahead == '%' && taken < count) {
    advance(lexer);
    taken++;
  }
  stack->size--;
  if (taken < count) return false;
  return lexer->lookahead != '{';
}

// The innermost string's number of percent signs and "{".
static bool scan_interpolation_start(Stack *stack, TSLexer *lexer) {
  lexer->result_symbol = INTERPOLATION_START;
  uint8_t count = stack->contents[stack->size - 1];
  if (count == 0) return false;
  uint32_t taken = 0;
  while (lexer->lookahead == '%') {
    advance(lexer);
    taken++;
  }
  if (lexer->lookahead != '{') return false;
  advance(lexer);
  return (uint8_t)taken == count;
}

// "m" or a word ending in "-s", one or more percent signs and a double
// quote. The count is pushed whether or not the quote follows.
static bool scan_multstr_start(Stack *stack, TSLexer *lexer) {
  lexer->result_symbol = MULTSTR_START;
  enum { WORD_START, IN_WORD, AFTER_HYPHEN, AFTER_S } state = WORD_START;

  if (lexer->lookahead == 'm') {
    advance(lexer);
    if (lexer->lookahead == '%') {
      advance(lexer);
      goto percent_signs;
    }
    state = IN_WORD;
  }
  if (lexer->eof(lexer)) return false;

  for (;;) {
    int32_t c = lexer->lookahead;
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    switch (state) {
      case WORD_START:
        if (!letter) return false;
        state = IN_WORD;
        advance(lexer);
        break;
      case IN_WORD:
        if (letter || (c >= '0' && c <= '9') || c == '_' || c == '\'') {
          advance(lexer);
        } else if (c == '-') {
          state = AFTER_HYPHEN;
          advance(lexer);
        } else {
          return false;
        }
        break;
      case AFTER_HYPHEN:
        if (c == 's') {
          state = AFTER_S;
          advance(lexer);
        } else {
          state = IN_WORD;
          continue;
        }
        break;
      case AFTER_S:
        if (c == '%') {
          advance(lexer);
          goto percent_signs;
        }
        state = IN_WORD;
        continue;
    }
    if (lexer->eof(lexer)) return false;
  }

percent_signs:;
  uint32_t count = 1;
  while (lexer->lookahead == '%') {
    advance(lexer);
    count++;
  }
  bool result = false;
  if (lexer->lookahead == '"') {
    advance(lexer);
    result = true;
  }
  push(stack, (uint8_t)count);
  return result;
}

void *tree_sitter_nickel_external_scanner_create(void) { return calloc(1, sizeof(Stack)); }

void tree_sitter_nickel_external_scanner_destroy(void *payload) {
  Stack *stack = payload;
  free(stack->contents);
  free(stack);
}

unsigned tree_sitter_nickel_external_scanner_serialize(void *payload, char *buffer) {
  Stack *stack = payload;
  // Too deep to save: what is written instead is the empty stack, which a
  // restore of nothing gives as well, so saving the restored state again
  // yields the same bytes.
  if (stack->size >= MAX_SAVED_STACK) {
    buffer[0] = 0;
    return 1;
  }
  uint32_t count = stack->size < MAX_SAVED_ENTRIES ? stack->size : MAX_SAVED_ENTRIES;
  buffer[0] = (char)count;
  for (uint32_t i = 0; i < count; i++) buffer[1 + i] = (char)stack->contents[i];
  return count + 1;
}

void tree_sitter_nickel_external_scanner_deserialize(void *payload, const char *buffer,
                                                     unsigned length) {
  Stack *stack = payload;
  stack->size = 0;
  if (length == 0) return;
  unsigned vec_length = (uint8_t)buffer[0];
  assert(vec_length + 1 == length);
  for (unsigned i = 1; i < length; i++) push(stack, (uint8_t)buffer[i]);
}

bool tree_sitter_nickel_external_scanner_scan(void *payload, TSLexer *lexer,
                                              const bool *valid_symbols) {
  Stack *stack = payload;

  bool all_valid = true;
  for (int i = 0; i < TOKEN_COUNT; i++) all_valid = all_valid && valid_symbols[i];
  if (all_valid) return false;

  while (quillmere_iswspace(lexer->lookahead)) lexer->advance(lexer, true);

  switch (lexer->lookahead) {
    case '}':
      if (!valid_symbols[INTERPOLATION_END]) return false;
      advance(lexer);
      return accept(lexer, INTERPOLATION_END);

    case '#':
      if (!valid_symbols[COMMENT]) return false;
      lexer->result_symbol = COMMENT;
      // Inside a string "#" is text.
      if (stack->size > 0) return false;
      advance(lexer);
      while (lexer->lookahead != '\n' && lexer->lookahead != 0) advance(lexer);
      return true;

    case '\'':
      if (!valid_symbols[QUOTED_ENUM_TAG_START]) return false;
      return scan_quoted_enum_tag_start(stack, lexer);

    case '"':
      // The closers need the entry their opener pushed; a restored state
      // that lost it declines them.
      if (valid_symbols[MULTSTR_END]) {
        if (stack->size == 0) return false;
        return scan_multstr_end(stack, lexer);
      }
      if (valid_symbols[STR_START]) return scan_str_start(stack, lexer);
      if (valid_symbols[STR_END]) {
        if (stack->size == 0) return false;
        lexer->result_symbol = STR_END;
        advance(lexer);
        stack->size--;
        return true;
      }
      return false;

    case '%':
      if (!valid_symbols[INTERPOLATION_START] || stack->size == 0) return false;
      return scan_interpolation_start(stack, lexer);

    default:
      if (!valid_symbols[MULTSTR_START]) return false;
      return scan_multstr_start(stack, lexer);
  }
}
