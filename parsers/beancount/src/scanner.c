// External scanner of the Beancount grammar: the outline of headlines.
//
// A line that starts, in the first column, with a run of "*" or "#"
// characters followed by white space is a headline. Each open section keeps
// the length of its run; a headline closes every open section at least as
// deep (one zero-width section end per call) and then opens its own (a
// zero-width star token). At the end of input the open sections close.
//
// Serialized state: the end-of-input flag, then for each of the two level
// stacks a count byte (entries above the bottom entry, at most 255) and that
// many entries, one byte each (the low byte of the level).

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>

enum TokenType {
  STARS,
  SECTIONEND,
  END_OF_FILE,
};

#define INITIAL_CAPACITY 16
#define MAX_SAVED_LEVELS 255

typedef struct {
  uint32_t length;
  uint32_t capacity;
  int16_t *items;
} LevelStack;

typedef struct {
  // Saved and restored with the rest, never used by scanning.
  LevelStack spare_levels;
  // The star counts of the open sections, innermost last, above a bottom 0.
  LevelStack section_levels;
  bool eof_reported;
} BeancountScanner;

static bool stack_push(LevelStack *stack, int16_t level) {
  if (stack->length == stack->capacity) {
    uint32_t capacity = stack->capacity * 2;
    if (capacity <= INITIAL_CAPACITY) capacity = INITIAL_CAPACITY;
    int16_t *items = realloc(stack->items, capacity * sizeof(int16_t));
    if (items == NULL) return false;
    stack->items = items;
    stack->capacity = capacity;
  }
  stack->items[stack->length++] = level;
  return true;
}

static void stack_reset(LevelStack *stack) {
  stack->length = 0;
  stack_push(stack, 0);
}

static void stack_free(LevelStack *stack) {
  free(stack->items);
  stack->items = NULL;
  stack->length = 0;
  stack->capacity = 0;
}

void *tree_sitter_beancount_external_scanner_create(void) {
  BeancountScanner *scanner = calloc(1, sizeof(BeancountScanner));
  if (scanner == NULL) return NULL;
  stack_reset(&scanner->spare_levels);
  stack_reset(&scanner->section_levels);
  return scanner;
}

void tree_sitter_beancount_external_scanner_destroy(void *payload) {
  BeancountScanner *scanner = payload;
  if (scanner == NULL) return;
  stack_free(&scanner->spare_levels);
  stack_free(&scanner->section_levels);
  free(scanner);
}

static unsigned serialize_stack(const LevelStack *stack, char *buffer, unsigned offset) {
  uint32_t count = stack->length > 0 ? stack->length - 1 : 0;
  if (count > MAX_SAVED_LEVELS) count = MAX_SAVED_LEVELS;
  buffer[offset++] = (char)count;
  for (uint32_t i = 1; i <= count; i++) {
    buffer[offset++] = (char)(stack->items[i] & 0xFF);
  }
  return offset;
}

// At most 1 + 2 * (1 + 255) = 513 bytes, within the runtime's buffer.
unsigned tree_sitter_beancount_external_scanner_serialize(void *payload, char *buffer) {
  BeancountScanner *scanner = payload;
  if (scanner == NULL || buffer == NULL) return 0;
  unsigned size = 0;
  buffer[size++] = scanner->eof_reported ? 1 : 0;
  size = serialize_stack(&scanner->spare_levels, buffer, size);
  size = serialize_stack(&scanner->section_levels, buffer, size);
  return size;
}

// Pushes up to count bytes from offset (bounded by length); returns the
// offset after them. A level that does not fit is dropped.
static unsigned deserialize_stack(LevelStack *stack, const char *buffer, unsigned offset,
                                  unsigned count, unsigned length) {
  if (count > length - offset) count = length - offset;
  for (unsigned i = 0; i < count; i++) {
    stack_push(stack, (int16_t)(uint8_t)buffer[offset + i]);
  }
  return offset + count;
}

void tree_sitter_beancount_external_scanner_deserialize(void *payload, const char *buffer,
                                                        unsigned length) {
  BeancountScanner *scanner = payload;
  if (scanner == NULL) return;
  stack_reset(&scanner->section_levels);
  stack_reset(&scanner->spare_levels);
  scanner->eof_reported = false;
  if (length == 0 || buffer == NULL) return;

  scanner->eof_reported = buffer[0] != 0;
  if (length < 3) return;

  unsigned offset = deserialize_stack(&scanner->spare_levels, buffer, 2,
                                      (uint8_t)buffer[1], length);
  if (offset >= length) return;
  unsigned count = (uint8_t)buffer[offset];
  deserialize_stack(&scanner->section_levels, buffer, offset + 1, count, length);
}

static bool is_white_space(int32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

bool tree_sitter_beancount_external_scanner_scan(void *payload, TSLexer *lexer,
                                                 const bool *valid_symbols) {
  BeancountScanner *scanner = payload;
  if (scanner == NULL || lexer == NULL || valid_symbols == NULL) return false;
  // Every token valid: error recovery.
  if (valid_symbols[STARS] && valid_symbols[SECTIONEND] && valid_symbols[END_OF_FILE]) {
    return false;
  }

  // Every token is zero-width: whatever is read below is read again by the
  // main lexer.
  lexer->mark_end(lexer);

  bool skipped = false;
  while (lexer->lookahead == ' ' || lexer->lookahead == '\t') {
    lexer->advance(lexer, true);
    skipped = true;
  }

  if (lexer->lookahead == 0) {
    if (valid_symbols[SECTIONEND]) {
      lexer->result_symbol = SECTIONEND;
      return true;
    }
    if (valid_symbols[END_OF_FILE] && !scanner->eof_reported) {
      scanner->eof_reported = true;
      lexer->result_symbol = END_OF_FILE;
      return true;
    }
    return false;
  }

  // A headline starts in the first column.
  if (skipped) return false;
  if (lexer->lookahead != '*' && lexer->lookahead != '#') return false;

  int32_t depth = 0;
  while (lexer->lookahead == '*' || lexer->lookahead == '#') {
    if (depth < INT16_MAX) depth++;
    lexer->advance(lexer, true);
  }
  if (!is_white_space(lexer->lookahead)) return false;

  LevelStack *levels = &scanner->section_levels;
  if (valid_symbols[SECTIONEND] && levels->length > 0 &&
      levels->items[levels->length - 1] >= depth) {
    levels->length--;
    lexer->result_symbol = SECTIONEND;
    return true;
  }

  if (valid_symbols[STARS]) {
    stack_push(levels, (int16_t)depth);
    lexer->result_symbol = STARS;
    return true;
  }
  return false;
}
