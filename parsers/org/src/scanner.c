#include "tree_sitter/parser.h"
#include "quillmere_charclass.h"

#include <assert.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

// Lists, list items and sections of an Org document. The scanner keeps
// three stacks: the indentation widths of the open lists, the kinds of their
// bullets, and the headline levels of the open sections. Each stack holds a
// base entry that no token removes (-1, 0 and 0), so there is always a top
// to compare with.

enum TokenType {
  LISTSTART,
  LISTEND,
  LISTITEMEND,
  BULLET,
  STARS,
  SECTIONEND,
  END_OF_FILE,
};

typedef struct {
  uint32_t size;
  uint32_t capacity;
  int16_t *data;
} org_stack;

typedef struct {
  org_stack *indent_length_stack;
  org_stack *bullet_stack;
  org_stack *section_stack;
} org_scanner;

#define SERIALIZATION_LIMIT 1024

// Pushes onto a stack, growing it to twice its size (16 entries at least)
// when it is full.
#define push(stack, value)                                                     \
  do {                                                                         \
    if ((stack)->size == (stack)->capacity) {                                  \
      uint32_t capacity = (stack)->size * 2 < 16 ? 16 : (stack)->size * 2;     \
      (stack)->data = realloc((stack)->data, capacity * sizeof(int16_t));      \
      assert((stack)->data != NULL);                                           \
      (stack)->capacity = capacity;                                            \
    }                                                                          \
    (stack)->data[(stack)->size++] = (value);                                  \
  } while (0)

static int16_t top(const org_stack *stack) { return stack->data[stack->size - 1]; }

// Removes the innermost list level, never the base entries.
static void pop_list(org_scanner *scanner) {
  if (scanner->indent_length_stack->size > 1) scanner->indent_length_stack->size--;
  if (scanner->bullet_stack->size > 1) scanner->bullet_stack->size--;
}

static void pop_section(org_scanner *scanner) {
  if (scanner->section_stack->size > 1) scanner->section_stack->size--;
}

static void reset(org_scanner *scanner) {
  scanner->indent_length_stack->size = 0;
  scanner->bullet_stack->size = 0;
  scanner->section_stack->size = 0;
  push((scanner->section_stack), 0);
  push((scanner->indent_length_stack), -1);
  push((scanner->bullet_stack), 0);
}

void *tree_sitter_org_external_scanner_create(void) {
  org_scanner *scanner = calloc(1, sizeof(org_scanner));
  if (scanner == NULL) return NULL;
  scanner->indent_length_stack = calloc(1, sizeof(org_stack));
  scanner->bullet_stack = calloc(1, sizeof(org_stack));
  scanner->section_stack = calloc(1, sizeof(org_stack));
  if (scanner->indent_length_stack == NULL || scanner->bullet_stack == NULL ||
      scanner->section_stack == NULL) {
    free(scanner->indent_length_stack);
    free(scanner->bullet_stack);
    free(scanner->section_stack);
    free(scanner);
    return NULL;
  }
  reset(scanner);
  return scanner;
}

void tree_sitter_org_external_scanner_destroy(void *payload) {
  org_scanner *scanner = (org_scanner *)payload;
  if (scanner == NULL) return;
  free(scanner->indent_length_stack->data);
  free(scanner->bullet_stack->data);
  free(scanner->section_stack->data);
  free(scanner->indent_length_stack);
  free(scanner->bullet_stack);
  free(scanner->section_stack);
  free(scanner);
}

// Layout: the number n of list levels (at most 255), their n widths, their
// n bullet kinds, then as many section levels as fit; one byte each, the
// base entries left out.
unsigned tree_sitter_org_external_scanner_serialize(void *payload, char *buffer) {
  org_scanner *scanner = (org_scanner *)payload;
  uint32_t levels = scanner->indent_length_stack->size - 1;
  if (levels > 255) levels = 255;
  unsigned length = 0;
  buffer[length++] = (char)levels;
  for (uint32_t i = 1; i <= levels; i++) {
    buffer[length++] = (char)(scanner->indent_length_stack->data[i] & 0xFF);
  }
  for (uint32_t i = 1; i <= levels; i++) {
    buffer[length++] = (char)(scanner->bullet_stack->data[i] & 0xFF);
  }
  for (uint32_t i = 1; i < scanner->section_stack->size && length < SERIALIZATION_LIMIT; i++) {
    buffer[length++] = (char)(scanner->section_stack->data[i] & 0xFF);
  }
  return length;
}

void tree_sitter_org_external_scanner_deserialize(void *payload, const char *buffer,
                                                  unsigned length) {
  org_scanner *scanner = (org_scanner *)payload;
  reset(scanner);
  if (length == 0) return;
  const uint8_t *bytes = (const uint8_t *)buffer;
  unsigned levels = bytes[0];
  unsigned i = 1;
  for (unsigned k = 0; k < levels && i < length; k++) {
    push((scanner->indent_length_stack), (int16_t)bytes[i++]);
  }
  for (unsigned k = 0; k < levels && i < length; k++) {
    push((scanner->bullet_stack), (int16_t)bytes[i++]);
  }
  // Both list stacks always have the same depth.
  while (scanner->bullet_stack->size < scanner->indent_length_stack->size) {
    scanner->indent_length_stack->size--;
  }
  while (i < length) push((scanner->section_stack), (int16_t)bytes[i++]);
}

static bool is_ascii_digit(int32_t c) { return c >= '0' && c <= '9'; }

static void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

// A width counts a space as 1 and a tab as 8; it stays within 16 bits.
static int16_t add_blank(int16_t width, int32_t c) {
  int32_t sum = width + (c == '\t' ? 8 : 1);
  return sum > INT16_MAX ? INT16_MAX : (int16_t)sum;
}

// Reads a bullet at the lookahead and returns its kind (0 for none): 1 "-",
// 2 "+", 3 "*", 4 to 7 a letter with "." or ")" (lower or upper case), 8
// and 9 digits with "." or ")". A bullet must be followed by white space.
static int16_t read_bullet_kind(TSLexer *lexer) {
  int32_t c = lexer->lookahead;
  if (c == '-' || c == '+' || c == '*') {
    advance(lexer);
    if (!quillmere_iswspace(lexer->lookahead)) return 0;
    return c == '-' ? 1 : c == '+' ? 2 : 3;
  }
  int16_t dot_kind;
  if (c >= 'a' && c <= 'z') {
    advance(lexer);
    dot_kind = 4;
  } else if (c >= 'A' && c <= 'Z') {
    advance(lexer);
    dot_kind = 5;
  } else if (is_ascii_digit(c)) {
    while (is_ascii_digit(lexer->lookahead)) advance(lexer);
    dot_kind = 8;
  } else {
    return 0;
  }
  int16_t kind;
  if (lexer->lookahead == '.') {
    kind = dot_kind;
  } else if (lexer->lookahead == ')') {
    kind = dot_kind == 8 ? 9 : dot_kind + 2;
  } else {
    return 0;
  }
  advance(lexer);
  return quillmere_iswspace(lexer->lookahead) ? kind : 0;
}

bool tree_sitter_org_external_scanner_scan(void *payload, TSLexer *lexer,
                                           const bool *valid_symbols) {
  org_scanner *scanner = (org_scanner *)payload;
  bool all_valid = true;
  for (int i = LISTSTART; i <= END_OF_FILE; i++) all_valid = all_valid && valid_symbols[i];
  if (all_valid) return false;

  lexer->mark_end(lexer);
  int16_t width = 0;
  while (lexer->lookahead == ' ' || lexer->lookahead == '\t') {
    width = add_blank(width, lexer->lookahead);
    skip(lexer);
  }

  if (lexer->lookahead == 0) {
    if (valid_symbols[LISTEND]) {
      lexer->result_symbol = LISTEND;
    } else if (valid_symbols[SECTIONEND]) {
      lexer->result_symbol = SECTIONEND;
    } else if (valid_symbols[END_OF_FILE]) {
      lexer->result_symbol = END_OF_FILE;
    } else {
      return false;
    }
    return true;
  }

  // At the end of a list item's line: the next line decides whether the
  // item, or the whole list, ends here.
  unsigned line_breaks = 0;
  if (valid_symbols[LISTEND] || valid_symbols[LISTITEMEND]) {
    for (;;) {
      int32_t c = lexer->lookahead;
      if (c == ' ' || c == '\t') {
        width = add_blank(width, c);
        skip(lexer);
      } else if (c == 0) {
        pop_list(scanner);
        lexer->result_symbol = LISTEND;
        return true;
      } else if (c == '\n') {
        if (++line_breaks == 2) {
          pop_list(scanner);
          lexer->result_symbol = LISTEND;
          return true;
        }
        width = 0;
        skip(lexer);
      } else {
        int16_t list_width = top(scanner->indent_length_stack);
        if (width < list_width) {
          pop_list(scanner);
          lexer->result_symbol = LISTEND;
          return true;
        }
        if (width == list_width) {
          if (read_bullet_kind(lexer) == top(scanner->bullet_stack)) {
            lexer->result_symbol = LISTITEMEND;
          } else {
            pop_list(scanner);
            lexer->result_symbol = LISTEND;
          }
          return true;
        }
        break;
      }
    }
  }

  // A star at the start of the scan's text is taken for a headline, never
  // for a bullet.
  if (width == 0 && lexer->lookahead == '*') {
    if (!valid_symbols[STARS] && !valid_symbols[SECTIONEND]) return false;
    lexer->mark_end(lexer);
    int16_t stars = 0;
    while (lexer->lookahead == '*') {
      if (stars < INT16_MAX) stars++;
      skip(lexer);
    }
    bool spaced = quillmere_iswspace(lexer->lookahead);
    if (valid_symbols[SECTIONEND] && spaced && stars > 0 &&
        stars <= top(scanner->section_stack)) {
      pop_section(scanner);
      lexer->result_symbol = SECTIONEND;
      return true;
    }
    if (valid_symbols[STARS] && spaced) {
      push((scanner->section_stack), stars);
      lexer->result_symbol = STARS;
      return true;
    }
    return false;
  }

  if (!valid_symbols[LISTSTART] && !valid_symbols[BULLET]) return false;
  if (line_breaks > 0) return false;
  int16_t kind = read_bullet_kind(lexer);
  if (valid_symbols[BULLET] && kind == top(scanner->bullet_stack) &&
      width == top(scanner->indent_length_stack)) {
    lexer->mark_end(lexer);
    lexer->result_symbol = BULLET;
    return true;
  }
  if (valid_symbols[LISTSTART] && kind != 0 && width > top(scanner->indent_length_stack)) {
    push((scanner->indent_length_stack), width);
    push((scanner->bullet_stack), kind);
    lexer->result_symbol = LISTSTART;
    return true;
  }
  return false;
}
