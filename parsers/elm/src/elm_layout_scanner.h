#ifndef ELM_LAYOUT_SCANNER_H_
#define ELM_LAYOUT_SCANNER_H_

// The state of the layout scanners of Elm and its dialects: the stack of
// open layout sections and the virtual tokens one scan decided on for the
// following scans. Saved as: the queue length q (at most 255), q queue
// bytes, the byte 4, `line_indent` (four bytes, little-endian), then one
// byte per section above the bottom one, as many as the buffer holds.
// Then the steps that the scanners take alike: handing out queued tokens,
// recognizing comments and reading block comment text.

#include "tree_sitter/parser.h"

#include <assert.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

typedef struct {
  uint32_t len;
  uint32_t cap;
  uint8_t *data;
} elm_byte_array;

typedef struct {
  uint32_t line_indent;
  elm_byte_array indents;
  elm_byte_array runback;
} elm_layout_scanner;

// Queued tokens.
enum { ELM_RUNBACK_END_DECL = 0, ELM_RUNBACK_END_SECTION = 1 };

// The virtual layout tokens, the first externals of every grammar that uses
// this state, in this order.
enum { ELM_VIRTUAL_END_DECL = 0, ELM_VIRTUAL_OPEN_SECTION = 1, ELM_VIRTUAL_END_SECTION = 2 };

#define ELM_BYTE_ARRAY_PUSH(array, value)                                           \
  do {                                                                              \
    if ((array)->len == (array)->cap) {                                             \
      uint32_t new_cap = (array)->cap < 8 ? 16 : 2 * (array)->cap;                  \
      uint8_t *tmp = realloc((array)->data, new_cap);                               \
      assert(tmp != NULL);                                                          \
      (array)->data = tmp;                                                          \
      (array)->cap = new_cap;                                                       \
    }                                                                               \
    (array)->data[(array)->len++] = (uint8_t)(value);                               \
  } while (0)

// The indentation of a line whose line feed and `spaces` leading spaces were
// just stepped over. At the end of the input it is the count: the column is
// not asked for there, which a runtime may not be able to count.
static inline uint32_t elm_layout_line_indent(TSLexer *lexer, uint32_t spaces) {
  return lexer->eof(lexer) ? spaces : lexer->get_column(lexer);
}

static inline void *elm_layout_scanner_create(void) {
  return calloc(1, sizeof(elm_layout_scanner));
}

static inline void elm_layout_scanner_destroy(void *payload) {
  elm_layout_scanner *scanner = payload;
  if (scanner == NULL) return;
  free(scanner->indents.data);
  free(scanner->runback.data);
  free(scanner);
}

static inline unsigned elm_layout_scanner_serialize(void *payload, char *buffer) {
  elm_layout_scanner *scanner = payload;
  if (scanner == NULL) return 0;
  // A stack too deep for the buffer keeps its innermost sections out; the
  // queue and the outer sections are still saved.
  unsigned size = 0;
  uint32_t queued = scanner->runback.len < 255 ? scanner->runback.len : 255;
  buffer[size++] = (char)queued;
  if (queued > 0) memcpy(&buffer[size], scanner->runback.data, queued);
  size += queued;
  buffer[size++] = 4;
  uint32_t indent = scanner->line_indent;
  for (int i = 0; i < 4; i++) buffer[size++] = (char)((indent >> (8 * i)) & 0xFF);
  for (uint32_t i = 1; i < scanner->indents.len && size < TREE_SITTER_SERIALIZATION_BUFFER_SIZE;
       i++) {
    buffer[size++] = (char)scanner->indents.data[i];
  }
  return size;
}

static inline void elm_layout_scanner_deserialize(void *payload, const char *buffer,
                                                  unsigned length) {
  elm_layout_scanner *scanner = payload;
  if (scanner == NULL) return;
  scanner->runback.len = 0;
  scanner->indents.len = 0;
  ELM_BYTE_ARRAY_PUSH(&scanner->indents, 0);
  if (length == 0) return;

  // Counts that run past the given length are read only as far as it goes.
  unsigned size = 0;
  uint32_t queued = (uint8_t)buffer[size++];
  if (queued > length - size) queued = length - size;
  if (scanner->runback.cap < queued) {
    uint8_t *tmp = realloc(scanner->runback.data, queued);
    assert(tmp != NULL);
    scanner->runback.data = tmp;
    scanner->runback.cap = queued;
  }
  if (queued > 0) memcpy(scanner->runback.data, &buffer[size], queued);
  scanner->runback.len = queued;
  size += queued;

  if (size < length) {
    uint32_t width = (uint8_t)buffer[size++];
    if (width > length - size) width = length - size;
    uint32_t indent = 0;
    for (uint32_t i = 0; i < width; i++) {
      if (i < 4) indent |= (uint32_t)(uint8_t)buffer[size] << (8 * i);
      size++;
    }
    scanner->line_indent = indent;
  }

  while (size < length) ELM_BYTE_ARRAY_PUSH(&scanner->indents, (uint8_t)buffer[size++]);
  assert(size == length);
}

static inline void elm_layout_pop_section(elm_layout_scanner *scanner) {
  if (scanner->indents.len > 0) scanner->indents.len--;
}

// Hands out the next queued token where the parser takes it; a queue whose
// next token it does not take is dropped.
static inline bool elm_layout_take_queued(elm_layout_scanner *scanner, TSLexer *lexer,
                                          const bool *valid_symbols) {
  elm_byte_array *runback = &scanner->runback;
  if (runback->len == 0) return false;
  uint8_t last = runback->data[runback->len - 1];
  if (last == ELM_RUNBACK_END_DECL && valid_symbols[ELM_VIRTUAL_END_DECL]) {
    runback->len--;
    lexer->result_symbol = ELM_VIRTUAL_END_DECL;
    return true;
  }
  if (last == ELM_RUNBACK_END_SECTION && valid_symbols[ELM_VIRTUAL_END_SECTION]) {
    runback->len--;
    lexer->result_symbol = ELM_VIRTUAL_END_SECTION;
    return true;
  }
  runback->len = 0;
  return false;
}

// Puts the tokens that a line end queued, innermost first, in the order they
// are handed out, and hands out the first where the parser takes it.
static inline bool elm_layout_start_queue(elm_layout_scanner *scanner, TSLexer *lexer,
                                          const bool *valid_symbols) {
  elm_byte_array *runback = &scanner->runback;
  for (uint32_t i = 0, j = runback->len; i + 1 < j; i++, j--) {
    uint8_t t = runback->data[i];
    runback->data[i] = runback->data[j - 1];
    runback->data[j - 1] = t;
  }
  if (runback->len == 0) return false;
  uint8_t first = runback->data[runback->len - 1];
  if (first == ELM_RUNBACK_END_SECTION && valid_symbols[ELM_VIRTUAL_END_SECTION]) {
    runback->len--;
    lexer->result_symbol = ELM_VIRTUAL_END_SECTION;
    return true;
  }
  if (first == ELM_RUNBACK_END_DECL && valid_symbols[ELM_VIRTUAL_END_DECL]) {
    runback->len--;
    lexer->result_symbol = ELM_VIRTUAL_END_DECL;
    return true;
  }
  return false;
}

static inline void elm_layout_consume(TSLexer *lexer) { lexer->advance(lexer, false); }

// Whether the line at the lookahead begins a comment ("--" or "{-").
static inline bool elm_line_begins_comment(TSLexer *lexer) {
  if (lexer->lookahead == '-') {
    elm_layout_consume(lexer);
    if (lexer->lookahead == '-') return true;
  }
  if (lexer->lookahead == '{') {
    elm_layout_consume(lexer);
    if (lexer->lookahead == '-') return true;
  }
  return false;
}

// Passes one block comment with its nested comments; false when the
// lookahead does not begin "{-". Nesting is followed with a count, marking
// the end at each nested opener as a recursive descent would.
static inline bool scan_block_comment(TSLexer *lexer) {
  lexer->mark_end(lexer);
  if (lexer->lookahead != '{') return false;
  elm_layout_consume(lexer);
  if (lexer->lookahead != '-') return false;
  elm_layout_consume(lexer);
  uint32_t depth = 1;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '-') {
      elm_layout_consume(lexer);
      if (lexer->lookahead == '}') {
        elm_layout_consume(lexer);
        if (--depth == 0) return true;
      }
    } else if (c == '{') {
      lexer->mark_end(lexer);
      elm_layout_consume(lexer);
      if (lexer->lookahead == '-') {
        elm_layout_consume(lexer);
        depth++;
      }
    } else if (c == 0) {
      return true;
    } else {
      elm_layout_consume(lexer);
    }
  }
}

// The text of a block comment up to the "-}" that closes it, which is left
// to the grammar, as the token `symbol`. Nested comments are part of it.
static inline bool elm_scan_block_comment_content(TSLexer *lexer, TSSymbol symbol) {
  lexer->result_symbol = symbol;
  lexer->mark_end(lexer);
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '-') {
      lexer->mark_end(lexer);
      elm_layout_consume(lexer);
      if (lexer->lookahead == '}') return true;
    } else if (c == '{') {
      if (scan_block_comment(lexer)) lexer->mark_end(lexer);
    } else if (c == 0) {
      return true;
    } else {
      elm_layout_consume(lexer);
    }
  }
}

#endif  // ELM_LAYOUT_SCANNER_H_
