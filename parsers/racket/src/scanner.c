// Here-strings: "#<<" is followed by a terminator, the rest of its line, and
// the string runs up to and including the first later line that equals the
// terminator. The scanner keeps no state between calls.

#include "tree_sitter/parser.h"

#include <assert.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "quillmere_stateless_scanner.h"

enum TokenType {
  HERE_STRING_BODY,
};

// The characters of one line as 32-bit code points. Every byte from
// `length` up to `capacity` is zero.
typedef struct {
  uint64_t length;    // bytes in use, 4 per code point
  uint64_t capacity;  // bytes allocated
  char *data;
} LineBuffer;

#define INITIAL_CAPACITY 17

// A terminator is a word on the rest of the "#<<" line; a longer line is not
// taken as one. Error recovery tries the scanner at every position, and
// reading the rest of a long line each time would make it quadratic.
#define MAX_TERMINATOR_LENGTH 256

// Allocation failure stops the process: a scan cannot go on without its
// buffers, and declining would leave the here-string unrecognised silently.
static void *checked_allocation(void *pointer) {
#ifdef _WIN32
  if (pointer == NULL) {
    fprintf(stderr, "Scanner: Failed to allocate memory\n");
    abort();
  }
#else
  assert(pointer != NULL);
  if (pointer == NULL) abort();
#endif
  return pointer;
}

static void line_buffer_init(LineBuffer *buffer) {
  buffer->length = 0;
  buffer->capacity = INITIAL_CAPACITY;
  buffer->data = checked_allocation(calloc(INITIAL_CAPACITY, 1));
}

static void line_buffer_free(LineBuffer *buffer) {
  free(buffer->data);
  buffer->data = NULL;
  buffer->length = 0;
  buffer->capacity = 0;
}

static void line_buffer_clear(LineBuffer *buffer) {
  memset(buffer->data, 0, buffer->length);
  buffer->length = 0;
}

static void line_buffer_push(LineBuffer *buffer, int32_t code_point) {
  if (buffer->length + 4 >= buffer->capacity) {
    uint64_t capacity = 2 * buffer->capacity + 1;
    char *data = checked_allocation(realloc(buffer->data, capacity));
    memset(data + buffer->length, 0, capacity - buffer->length);
    buffer->data = data;
    buffer->capacity = capacity;
  }
  memcpy(buffer->data + buffer->length, &code_point, 4);
  buffer->length += 4;
}

// Appends the rest of the current line, up to its line feed or the end of
// input; the line feed itself is not consumed.
static void read_line(LineBuffer *buffer, TSLexer *lexer) {
  while (lexer->lookahead != '\n' && !lexer->eof(lexer)) {
    line_buffer_push(buffer, lexer->lookahead);
    lexer->advance(lexer, false);
  }
}

// `read_line` for the terminator: false, with the line only partly read,
// when it holds more than MAX_TERMINATOR_LENGTH characters.
static bool read_terminator(LineBuffer *buffer, TSLexer *lexer) {
  while (lexer->lookahead != '\n' && !lexer->eof(lexer)) {
    if (buffer->length / 4 == MAX_TERMINATOR_LENGTH) return false;
    line_buffer_push(buffer, lexer->lookahead);
    lexer->advance(lexer, false);
  }
  return true;
}

static bool lines_equal(const LineBuffer *a, const LineBuffer *b) {
  return a->length == b->length && memcmp(a->data, b->data, a->length) == 0;
}

static bool scan_here_string_body(TSLexer *lexer, const bool *valid_symbols) {
  if (!valid_symbols[HERE_STRING_BODY]) return false;

  LineBuffer terminator;
  line_buffer_init(&terminator);
  if (!read_terminator(&terminator, lexer) || lexer->eof(lexer)) {
    line_buffer_free(&terminator);
    return false;
  }
  lexer->advance(lexer, true);

  LineBuffer line;
  line_buffer_init(&line);
  read_line(&line, lexer);
  for (;;) {
    if (lines_equal(&line, &terminator)) {
      lexer->result_symbol = HERE_STRING_BODY;
      line_buffer_free(&terminator);
      line_buffer_free(&line);
      return true;
    }
    if (lexer->eof(lexer)) {
      line_buffer_free(&terminator);
      line_buffer_free(&line);
      return false;
    }
    line_buffer_clear(&line);
    lexer->advance(lexer, true);
    read_line(&line, lexer);
  }
}

QUILLMERE_STATELESS_SCANNER(racket)

bool tree_sitter_racket_external_scanner_scan(void *payload, TSLexer *lexer,
                                              const bool *valid_symbols) {
  (void)payload;
  return scan_here_string_body(lexer, valid_symbols);
}
