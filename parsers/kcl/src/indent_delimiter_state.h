// The scanner payload shared by the indentation-sensitive grammars that
// also track open string delimiters: a stack of indentation widths, a stack
// of delimiter bytes (one per open string) and two flags.
//
// A library includes this header and defines its own entry points on top of
// `indent_delimiter_state_create` and `indent_delimiter_state_destroy`; the
// saving and restoring of the state belong to each library.

#ifndef INDENT_DELIMITER_STATE_H_
#define INDENT_DELIMITER_STATE_H_

#include <assert.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>

typedef struct {
  struct {
    uint32_t count;
    uint32_t capacity;
    uint16_t *data;
  } indents;
  struct {
    uint32_t count;
    uint32_t capacity;
    uint8_t *data;
  } delimiters;
  bool inside_format_string;
  // A second flag for the grammars that need one.
  bool interpolation_pending;
} indent_delimiter_state;

// Room for one more element: max(16, 2 x count) elements when full.
#define INDENT_DELIMITER_STATE_RESERVE(array, element_type)                                      \
  do {                                                                                            \
    if ((array).count == (array).capacity) {                                                      \
      uint32_t capacity_ = (array).count * 2 > 16 ? (array).count * 2 : 16;                       \
      element_type *tmp = realloc((array).data, (size_t)capacity_ * sizeof(element_type));       \
      assert(tmp != NULL);                                                                        \
      (array).data = tmp;                                                                         \
      (array).capacity = capacity_;                                                               \
    }                                                                                             \
  } while (0)

static inline void indent_delimiter_state_push_indent(indent_delimiter_state *state,
                                                      uint16_t width) {
  INDENT_DELIMITER_STATE_RESERVE(state->indents, uint16_t);
  state->indents.data[state->indents.count++] = width;
}

// Whether a line `width` columns wide opens a level deeper than the
// innermost one, `top`. A saved level keeps only the low 8 bits of its
// width. While the parser recovers from an error an indent is valid at every
// scan, and a line wider than 255 would be deeper than the level it has just
// opened each time it is scanned again: there a level that has the line's
// low 8 bits stands for the line's own width.
static inline bool indent_delimiter_state_deeper(uint32_t width, uint32_t top,
                                                 bool error_recovery) {
  return width > top && !(error_recovery && (width & 0xFF) == top);
}

static inline void indent_delimiter_state_push_delimiter(indent_delimiter_state *state,
                                                         uint8_t delimiter) {
  INDENT_DELIMITER_STATE_RESERVE(state->delimiters, uint8_t);
  state->delimiters.data[state->delimiters.count++] = delimiter;
}

// Indents [0], no open strings, both flags clear.
static inline indent_delimiter_state *indent_delimiter_state_create(void) {
  indent_delimiter_state *state = calloc(1, sizeof(indent_delimiter_state));
  state->indents.data = calloc(1, sizeof(uint16_t));
  state->indents.count = 1;
  state->indents.capacity = 1;
  state->delimiters.data = calloc(1, sizeof(uint8_t));
  state->delimiters.capacity = 1;
  return state;
}

static inline void indent_delimiter_state_destroy(indent_delimiter_state *state) {
  if (state->indents.data != NULL) free(state->indents.data);
  if (state->delimiters.data != NULL) free(state->delimiters.data);
  free(state);
}

#endif  // INDENT_DELIMITER_STATE_H_
