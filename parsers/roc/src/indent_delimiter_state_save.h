// Saving and restoring the indentation and delimiter state (see
// kcl/src/indent_delimiter_state.h for the payload and its creation).
//
// Layout: the format-string flag (0 or 1), the number n of saved delimiters
// (at most 255), those n delimiter bytes from the bottom of the stack, then
// one byte per indentation level above the first (the low 8 bits of its
// column), as many as fit in the buffer.

#ifndef INDENT_DELIMITER_STATE_SAVE_H_
#define INDENT_DELIMITER_STATE_SAVE_H_

#include "kcl/src/indent_delimiter_state.h"

#include <string.h>

#define INDENT_DELIMITER_STATE_SAVE_SIZE 1024

static inline unsigned indent_delimiter_state_serialize(const indent_delimiter_state *state,
                                                        char *buffer) {
  uint32_t delimiters = state->delimiters.count < 255 ? state->delimiters.count : 255;
  buffer[0] = state->inside_format_string ? 1 : 0;
  buffer[1] = (char)delimiters;
  if (delimiters > 0) memcpy(buffer + 2, state->delimiters.data, delimiters);
  uint32_t levels = state->indents.count - 1;
  uint32_t room = INDENT_DELIMITER_STATE_SAVE_SIZE - 2 - delimiters;
  if (levels > room) levels = room;
  unsigned size = 2 + delimiters;
  for (uint32_t i = 1; i <= levels; i++) {
    buffer[size++] = (char)(state->indents.data[i] & 0xFF);
  }
  return size;
}

static inline void indent_delimiter_state_deserialize(indent_delimiter_state *state,
                                                      const char *buffer, unsigned length) {
  state->delimiters.count = 0;
  state->indents.count = 0;
  indent_delimiter_state_push_indent(state, 0);
  // Length 0 starts a parse, and the runtime may keep one payload across
  // parses: start from the state indent_delimiter_state_create gives, so that nothing an earlier
  // parse left behind carries over.
  if (length == 0) {
    state->inside_format_string = false;
    state->interpolation_pending = false;
    return;
  }

  state->inside_format_string = buffer[0] != 0;
  if (length < 2) return;

  // A saved state never claims more delimiter bytes than it holds; a damaged
  // one is cut to what is there.
  uint32_t delimiters = (uint8_t)buffer[1];
  if (delimiters > length - 2) delimiters = length - 2;
  if (delimiters > 0) {
    if (state->delimiters.capacity < delimiters) {
      uint8_t *tmp = realloc(state->delimiters.data, delimiters);
      assert(tmp != NULL);
      state->delimiters.data = tmp;
      state->delimiters.capacity = delimiters;
    }
    memcpy(state->delimiters.data, buffer + 2, delimiters);
    state->delimiters.count = delimiters;
  }
  for (unsigned i = 2 + delimiters; i < length; i++) {
    indent_delimiter_state_push_indent(state, (uint8_t)buffer[i]);
  }
}

#endif  // INDENT_DELIMITER_STATE_SAVE_H_
