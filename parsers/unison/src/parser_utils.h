// The layout stack of the Unison scanner and the per-scan record that its
// routines share.
#ifndef UNISON_PARSER_UTILS_H
#define UNISON_PARSER_UTILS_H
#include <assert.h>
#include <stdint.h>
#include <stdlib.h>
#include "tree_sitter/parser.h"
typedef struct { int32_t *data; uint64_t len; uint64_t cap; } Indents;
typedef struct { TSLexer *lexer; const bool *valid_symbols; Indents *indents; } State;
// Columns are kept to 16 bits.
static inline void push(State *state, uint32_t column) {
  if (state->indents->len == state->indents->cap) {
    uint64_t cap = state->indents->cap == 0 ? 20 : 2 * state->indents->cap;
    state->indents->data = realloc(state->indents->data, cap * sizeof(int32_t));
    assert(((state->indents))->data != NULL);
    if (!state->indents->data) abort();
    state->indents->cap = cap;
  }
  state->indents->data[state->indents->len++] = (int32_t)(uint16_t)column;
}
#endif
