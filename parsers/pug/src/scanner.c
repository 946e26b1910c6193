#include "tree_sitter/parser.h"

#include "haskell_persistent/src/indent_stack_state.h"

#include <assert.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>

enum TokenType {
  NEWLINE,
  INDENT,
  DEDENT,
};

static void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

// Line ends give a newline at any column; at the start of a line the
// indentation, a space counting 1 and a tab 8, opens or closes one level
// per call. The layout tokens are empty.
static bool scan(indent_stack_state *stack, TSLexer *lexer, const bool *valid_symbols) {
  if (lexer->lookahead == 0) {
    // At the end of the input the open blocks close, one level per call,
    // and a last line without its line feed still ends: blocks that need
    // their dedent, and lines that need their newline, are complete there.
    // A newline is given only where no dedent is wanted, so that the
    // tokens at the end are finite.
    if (!lexer->eof(lexer)) return false;
    if (valid_symbols[DEDENT]) {
      if (stack->len < 2) return false;
      stack->len--;
      lexer->result_symbol = DEDENT;
      return true;
    }
    if (!valid_symbols[NEWLINE]) return false;
    lexer->result_symbol = NEWLINE;
    return true;
  }

  if (lexer->lookahead == '\n') {
    if (!valid_symbols[NEWLINE]) return false;
    skip(lexer);
    lexer->result_symbol = NEWLINE;
    return true;
  }

  // The layout tokens depend on the column, which the runtime counts from
  // the line start on each call: first rule out what the column cannot
  // change. A line start with no blank can only close a level, and only
  // above the base level.
  uint32_t top = stack->data[stack->len - 1];
  bool can_dedent = top > 0 && valid_symbols[DEDENT];
  bool blank = lexer->lookahead == ' ' || lexer->lookahead == '\t';
  if (!can_dedent && !(blank && valid_symbols[INDENT])) return false;
  if (lexer->get_column(lexer) != 0) return false;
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
    skip(lexer);
  }

  if (width > top && valid_symbols[INDENT]) {
    INDENT_STACK_STATE_PUSH(stack, width);
    lexer->result_symbol = INDENT;
    return true;
  }
  if (width < top && valid_symbols[DEDENT]) {
    stack->len--;
    lexer->result_symbol = DEDENT;
    return true;
  }
  return false;
}

void *tree_sitter_pug_external_scanner_create(void) {
  indent_stack_state *stack = calloc(1, sizeof(indent_stack_state));
  assert(stack != NULL);
  stack->data = calloc(1, sizeof(uint16_t));
  assert(stack->data != NULL);
  stack->len = 1;
  stack->cap = 1;
  return stack;
}

void tree_sitter_pug_external_scanner_destroy(void *payload) {
  indent_stack_state *stack = payload;
  free(stack->data);
  free(stack);
}

unsigned tree_sitter_pug_external_scanner_serialize(void *payload, char *buffer) {
  return indent_stack_state_serialize(payload, buffer);
}

void tree_sitter_pug_external_scanner_deserialize(void *payload, const char *buffer,
                                                  unsigned length) {
  indent_stack_state_deserialize(payload, buffer, length);
}

bool tree_sitter_pug_external_scanner_scan(void *payload, TSLexer *lexer,
                                           const bool *valid_symbols) {
  return scan(payload, lexer, valid_symbols);
}
