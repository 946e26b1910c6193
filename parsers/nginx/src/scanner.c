// Line ends of nginx statements, and indentation levels measured at the
// start of a line. The indentation tokens are used by no rule: they are only
// produced during error recovery, where every external token is valid.

#include "tree_sitter/parser.h"

#include "../../haskell_persistent/src/indent_stack_state.h"

#include <assert.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>

enum TokenType {
  NEWLINE,
  INDENT,
  DEDENT,
};

// The base level and 1023 levels above it: a saved stack is one byte per
// level above the base, so it always fits the runtime's buffer.
#define MAX_LEVELS 1024

void *tree_sitter_nginx_external_scanner_create(void) {
  indent_stack_state *state = calloc(1, sizeof(indent_stack_state));
  if (state == NULL) abort();
  state->data = malloc(sizeof(uint16_t));
  if (state->data == NULL) abort();
  state->data[0] = 0;
  state->len = 1;
  state->cap = 1;
  return state;
}

void tree_sitter_nginx_external_scanner_destroy(void *payload) {
  indent_stack_state *state = payload;
  free(state->data);
  free(state);
}

unsigned tree_sitter_nginx_external_scanner_serialize(void *payload, char *buffer) {
  return indent_stack_state_serialize(payload, buffer);
}

void tree_sitter_nginx_external_scanner_deserialize(void *payload, const char *buffer,
                                                    unsigned length) {
  indent_stack_state *state = payload;
  state->len = 0;
  INDENT_STACK_STATE_PUSH(state, 0);
  if (length > MAX_LEVELS - 1) length = MAX_LEVELS - 1;
  for (unsigned i = 0; i < length; i++) {
    INDENT_STACK_STATE_PUSH(state, (uint8_t)buffer[i]);
  }
}

bool tree_sitter_nginx_external_scanner_scan(void *payload, TSLexer *lexer,
                                             const bool *valid_symbols) {
  indent_stack_state *state = payload;
  int32_t c = lexer->lookahead;
  if (c == 0) {
    // The main lexer reads a NUL as the end of input and offers an empty
    // value there; during error recovery (the only state in which the
    // indentation tokens are valid) that empty token would be taken again and
    // again at the same place. So a NUL inside the text is passed over as the
    // padding of a line end; at the real end of input nothing is produced.
    if (lexer->eof(lexer) || !valid_symbols[INDENT] || !valid_symbols[DEDENT]) return false;
    lexer->advance(lexer, true);
    lexer->result_symbol = NEWLINE;
    return true;
  }

  if (c == '\n') {
    if (!valid_symbols[NEWLINE]) return false;
    lexer->advance(lexer, true);
    lexer->result_symbol = NEWLINE;
    return true;
  }

  // Only the indentation tokens remain, and they depend on the column, which
  // the runtime counts from the line start on each call: rule out first what
  // the column cannot change. Outside of recovery neither token is valid; a
  // line start with no blank at the base level gives neither token.
  if (!valid_symbols[INDENT] && !valid_symbols[DEDENT]) return false;
  uint16_t top = state->data[state->len - 1];
  if (top == 0 && c != ' ' && c != '\t') return false;
  if (lexer->get_column(lexer) != 0) return false;

  // Indentation tokens are empty: the blanks stay for the following tokens.
  lexer->mark_end(lexer);
  uint32_t width = 0;
  for (;;) {
    if (lexer->lookahead == ' ') {
      width += 1;
    } else if (lexer->lookahead == '\t') {
      width += 8;
    } else {
      break;
    }
    lexer->advance(lexer, true);
  }

  // A saved level keeps only the low eight bits of its width, so a level
  // of 256 columns or more comes back smaller than the line that set it. A
  // width whose low bits are those of the level on top is that level: read
  // as a deeper one, the same line start would push again at every call,
  // up to the deepest level allowed.
  if (width > 0xFF && state->len > 1 && (width & 0xFF) == top) return false;

  if (width > top) {
    if (state->len >= MAX_LEVELS || !valid_symbols[INDENT]) return false;
    INDENT_STACK_STATE_PUSH(state, width);
    lexer->result_symbol = INDENT;
    return true;
  }
  if (width < top) {
    if (!valid_symbols[DEDENT]) return false;
    state->len--;
    lexer->result_symbol = DEDENT;
    return true;
  }
  return false;
}
