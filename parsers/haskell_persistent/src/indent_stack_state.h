#ifndef HASKELL_PERSISTENT_INDENT_STACK_STATE_H_
#define HASKELL_PERSISTENT_INDENT_STACK_STATE_H_

// A stack of indentation widths and its saved form: one byte per level
// above the bottom level (always 0), each the level's low eight bits.
// Shared by the scanners of several indentation-based grammars.

#include "tree_sitter/parser.h"

#include <assert.h>
#include <stdint.h>
#include <stdlib.h>

typedef struct {
  uint32_t len;
  uint32_t cap;
  uint16_t *data;
} indent_stack_state;

// Pushes `value`, growing the storage to max(16, 2 * len) levels when full.
#define INDENT_STACK_STATE_PUSH(state, value)                                       \
  do {                                                                              \
    if ((state)->len == (state)->cap) {                                             \
      uint32_t new_cap = (state)->len < 8 ? 16 : 2 * (state)->len;                  \
      uint16_t *tmp = realloc((state)->data, (size_t)new_cap * sizeof(uint16_t));   \
      assert(tmp != NULL);                                                          \
      (state)->data = tmp;                                                          \
      (state)->cap = new_cap;                                                       \
    }                                                                               \
    (state)->data[(state)->len++] = (uint16_t)(value);                              \
  } while (0)

static inline unsigned indent_stack_state_serialize(const indent_stack_state *state,
                                                    char *buffer) {
  if (state->len < 2) return 0;
  unsigned size = 0;
  for (uint32_t i = 1; i < state->len && size < TREE_SITTER_SERIALIZATION_BUFFER_SIZE; i++) {
    buffer[size++] = (char)(state->data[i] & 0xFF);
  }
  return size;
}

static inline void indent_stack_state_deserialize(indent_stack_state *state, const char *buffer,
                                                  unsigned length) {
  state->len = 0;
  INDENT_STACK_STATE_PUSH(state, 0);
  for (unsigned i = 0; i < length; i++) {
    INDENT_STACK_STATE_PUSH(state, (uint8_t)buffer[i]);
  }
}

#endif  // HASKELL_PERSISTENT_INDENT_STACK_STATE_H_
