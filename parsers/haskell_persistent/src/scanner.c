/*
 * Turns line breaks and changes of indentation into newline, indent and dedent tokens. Each scan
 * measures the column of the next text and compares it with the innermost width on a stack: deeper
 * text pushes a level, shallower text pops one. The stack is the only state kept between scans;
 * deserialize rebuilds it and lays the bottom level 0, which create leaves out.
 */
#include "tree_sitter/parser.h"

#include "haskell_persistent/src/indent_stack_state.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>

enum TokenType {
  NEWLINE,
  INDENT,
  DEDENT,
};

// Characters of white space the scanner reads ahead during error recovery.
#define RECOVERY_LOOKAHEAD 64

static void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

// Layout tokens are empty: the scanner only looks over the white space and
// line breaks ahead, which the main lexer then skips.
static bool scan(indent_stack_state *state, TSLexer *lexer, const bool *valid_symbols) {
  // Fixes the token's end before any character is passed, so later skips cannot widen it.
  lexer->mark_end(lexer);

  // In error recovery every token is valid and the scanner is tried again at
  // each position the runtime skips, so it looks only a bounded way ahead.
  bool recovering = valid_symbols[NEWLINE] && valid_symbols[INDENT] && valid_symbols[DEDENT];
  uint32_t budget = RECOVERY_LOOKAHEAD;
  uint32_t column = 0;
  bool seen_newline = false;
  for (;;) {
    int32_t c = lexer->lookahead;
    bool space = c == '\n' || c == '\r' || c == '\f' || c == ' ' || c == '\t' || c == '\\';
    // Only white space spends the budget: 64 characters pass and the 65th ends the scan.
    if (recovering && space && budget-- == 0) return false;
    if (c == '\n') {
      column = 0;
      seen_newline = true;
      skip(lexer);
    } else if (c == '\r' || c == '\f') {
      column = 0;
      skip(lexer);
    } else if (c == ' ') {
      column++;
      skip(lexer);
    } else if (c == '\t') {
      // A tab adds a flat 8, not a step to the next tab stop: two spaces and a tab give 10.
      column += 8;
      skip(lexer);
    } else if (c == '\\') {
      skip(lexer);
      if (lexer->lookahead == '\r') skip(lexer);
      if (lexer->lookahead != '\n') return false;
      // A continued line neither resets the column nor counts as a line break.
      skip(lexer);
    } else if (c == 0) {
      // End of input counts as column 0, even with no line break seen, so open levels can close.
      column = 0;
      break;
    } else {
      if (!seen_newline) return false;
      break;
    }
  }

  if (state->len > 0) {
    uint16_t top = state->data[state->len - 1];
    if (valid_symbols[INDENT] && column > top) {
      INDENT_STACK_STATE_PUSH(state, column);
      lexer->result_symbol = INDENT;
      return true;
    }
    // One level goes per scan: with widths 0, 2, 4 and text at column 0, two scans each give a
    // DEDENT. The bottom 0 stays, as no unsigned column is below it.
    if ((valid_symbols[DEDENT] || !valid_symbols[NEWLINE]) && column < top) {
      state->len--;
      lexer->result_symbol = DEDENT;
      return true;
    }
  }

  if (valid_symbols[NEWLINE]) {
    lexer->result_symbol = NEWLINE;
    return true;
  }
  return false;
}

void *tree_sitter_haskell_persistent_external_scanner_create(void) {
  indent_stack_state *state = calloc(1, sizeof(indent_stack_state));
  if (state == NULL) return NULL;
  state->data = calloc(1, sizeof(uint16_t));
  // A capacity of 0 makes the first push allocate the storage.
  state->cap = state->data == NULL ? 0 : 1;
  return state;
}

void tree_sitter_haskell_persistent_external_scanner_destroy(void *payload) {
  indent_stack_state *state = payload;
  if (state == NULL) return;
  free(state->data);
  free(state);
}

unsigned tree_sitter_haskell_persistent_external_scanner_serialize(void *payload, char *buffer) {
  if (payload == NULL) return 0;
  return indent_stack_state_serialize(payload, buffer);
}

void tree_sitter_haskell_persistent_external_scanner_deserialize(void *payload, const char *buffer,
                                                                 unsigned length) {
  if (payload == NULL) return;
  indent_stack_state_deserialize(payload, buffer, length);
}

bool tree_sitter_haskell_persistent_external_scanner_scan(void *payload, TSLexer *lexer,
                                                          const bool *valid_symbols) {
  if (payload == NULL) return false;
  return scan(payload, lexer, valid_symbols);
}
