// Layout tokens of FIRRTL: line ends, and indentation from a stack of the
// widths of the open blocks.

#include <assert.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <tree_sitter/parser.h>

enum TokenType { NEWLINE, INDENT, DEDENT };

#define FIRRTL_SERIALIZED_MAX 1024u
#define FIRRTL_WIDTH_MAX 255u

typedef struct {
  uint32_t count;
  uint32_t capacity;
  uint16_t *widths;
} firrtl_indent_stack;

typedef struct {
  firrtl_indent_stack *indents;
} firrtl_scanner;

// A macro, so that a failed assertion names the calling function.
#define FIRRTL_PUSH(stack, width)                                              \
  do {                                                                         \
    firrtl_indent_stack *s_ = (stack);                                         \
    if (s_->count == s_->capacity) {                                           \
      uint32_t cap_ = s_->capacity * 2 > 16 ? s_->capacity * 2 : 16;           \
      uint16_t *tmp = realloc(s_->widths, (size_t)cap_ * sizeof(uint16_t));    \
      assert(tmp != NULL);                                                     \
      if (tmp == NULL) abort();                                                \
      s_->widths = tmp;                                                        \
      s_->capacity = cap_;                                                     \
    }                                                                          \
    s_->widths[s_->count++] = (uint16_t)(width);                               \
  } while (0)

void tree_sitter_firrtl_external_scanner_deserialize(void *payload, const char *buffer,
                                                     unsigned length) {
  firrtl_indent_stack *stack = ((firrtl_scanner *)payload)->indents;
  stack->count = 0;
  FIRRTL_PUSH(stack, 0);
  for (unsigned i = 0; i < length; i++) {
    FIRRTL_PUSH(stack, (uint8_t)buffer[i]);
  }
}

void *tree_sitter_firrtl_external_scanner_create(void) {
  firrtl_scanner *scanner = calloc(1, sizeof(firrtl_scanner));
  if (scanner == NULL) abort();
  scanner->indents = calloc(1, sizeof(firrtl_indent_stack));
  if (scanner->indents == NULL) abort();
  tree_sitter_firrtl_external_scanner_deserialize(scanner, NULL, 0);
  return scanner;
}

void tree_sitter_firrtl_external_scanner_destroy(void *payload) {
  firrtl_scanner *scanner = payload;
  if (scanner->indents->widths != NULL) free(scanner->indents->widths);
  free(scanner->indents);
  free(scanner);
}

unsigned tree_sitter_firrtl_external_scanner_serialize(void *payload, char *buffer) {
  const firrtl_indent_stack *stack = ((firrtl_scanner *)payload)->indents;
  if (stack->count < 2) return 0;
  uint32_t length = stack->count - 1;
  if (length > FIRRTL_SERIALIZED_MAX) length = FIRRTL_SERIALIZED_MAX;
  for (uint32_t i = 0; i < length; i++) {
    buffer[i] = (char)(uint8_t)stack->widths[i + 1];
  }
  return length;
}

bool tree_sitter_firrtl_external_scanner_scan(void *payload, TSLexer *lexer,
                                              const bool *valid_symbols) {
  firrtl_indent_stack *stack = ((firrtl_scanner *)payload)->indents;
  lexer->mark_end(lexer);
  bool recovering = valid_symbols[NEWLINE] && valid_symbols[INDENT] && valid_symbols[DEDENT];

  bool line_break = false;
  uint32_t width = 0;
  for (;;) {
    int32_t c = lexer->lookahead;
    // While recovering, the runtime tries the scanner again after each
    // character that no token takes, such as "#" or a backslash; measuring
    // on over a comment or a continued line from each of them would read the
    // rest of the text again and again.
    if (recovering && (c == '#' || c == '\\')) return false;
    if (c == '\n') {
      line_break = true;
      width = 0;
      lexer->advance(lexer, true);
    } else if (c == ' ') {
      width += 1;
      lexer->advance(lexer, true);
    } else if (c == '\t') {
      width += 8;
      lexer->advance(lexer, true);
    } else if (c == '\r' || c == '\f') {
      width = 0;
      lexer->advance(lexer, true);
    } else if (c == '#') {
      while (lexer->lookahead != '\n' && lexer->lookahead != 0) {
        lexer->advance(lexer, true);
      }
      width = 0;
      lexer->advance(lexer, true);
    } else if (c == '\\') {
      lexer->advance(lexer, true);
      if (lexer->lookahead == '\r') lexer->advance(lexer, true);
      if (lexer->lookahead == '\n') {
        lexer->advance(lexer, true);
      } else if (lexer->eof(lexer)) {
        lexer->advance(lexer, true);
      } else {
        return false;
      }
    } else {
      break;
    }
  }

  if (lexer->eof(lexer)) {
    width = 0;
  } else if (!line_break) {
    return false;
  }

  // A saved level keeps 8 bits, so deeper columns all count as the deepest
  // level that survives a save and restore: a width cut to its low bits
  // would compare below the line's own width and indent it again forever.
  if (width > FIRRTL_WIDTH_MAX) width = FIRRTL_WIDTH_MAX;

  if (stack->count > 0) {
    uint32_t top = stack->widths[stack->count - 1];
    if (valid_symbols[INDENT] && width > top) {
      FIRRTL_PUSH(stack, width);
      lexer->result_symbol = INDENT;
      return true;
    }
    if ((valid_symbols[DEDENT] || !valid_symbols[NEWLINE]) && width < top) {
      stack->count--;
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
