// Layout scanner of the Agda grammar: turns line breaks and indentation into
// the zero-width tokens `_newline`, `_indent` and `_dedent`.
//
// State: the stack of open block columns (entry 0 is the top level, column
// 0, and is never removed), the number of block ends still owed, and a
// small queue of decided tokens. Only the stack and the owed count are
// saved: one byte for the count, then each column as a 16-bit value in the
// host's byte order. The queue survives a restore, which is how the
// `_newline` that follows every `_dedent` reaches the parser.

#include "tree_sitter/parser.h"

#include <assert.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

enum TokenType {
  NEWLINE,
  INDENT,
  DEDENT,
};

// Saving stops at this many levels: 1 + 2 * 512 bytes would not fit.
#define MAX_SAVED_LEVELS 512
// The owed count is saved in one byte.
#define MAX_PENDING 255

typedef struct {
  uint32_t size;
  uint32_t capacity;
  uint16_t *contents;
} IndentStack;

typedef struct {
  uint32_t head;
  uint32_t tail;
  uint32_t capacity;
  uint16_t *slots;
} TokenQueue;

typedef struct {
  IndentStack indents;
  uint32_t pending_dedents;
  TokenQueue tokens;
} Scanner;

// Growth is written as macros so that a failed allocation is reported for
// the entry point that needed it.
#define INDENTS_RESERVE(stack, wanted)                                           \
  do {                                                                           \
    uint16_t *tmp = realloc((stack)->contents, (size_t)(wanted) * sizeof(uint16_t)); \
    assert(tmp != NULL);                                                         \
    if (tmp == NULL) abort();                                                    \
    (stack)->contents = tmp;                                                     \
    (stack)->capacity = (wanted);                                                \
  } while (0)

#define INDENTS_PUSH(stack, column)                                              \
  do {                                                                           \
    if ((stack)->size == (stack)->capacity) {                                    \
      uint32_t grown = (stack)->size * 2;                                        \
      INDENTS_RESERVE(stack, grown > 16 ? grown : 16);                           \
    }                                                                            \
    (stack)->contents[(stack)->size++] = (column);                               \
  } while (0)

#define QUEUE_PUSH(queue, token)                                                 \
  do {                                                                           \
    if ((queue)->tail - (queue)->head == (queue)->capacity) {                    \
      uint32_t old = (queue)->capacity;                                          \
      uint16_t *tmp = calloc((size_t)old * 2, sizeof(uint16_t));                 \
      assert(tmp != NULL);                                                       \
      if (tmp == NULL) abort();                                                  \
      for (uint32_t i = 0; i < old; i++) {                                       \
        tmp[i] = (queue)->slots[((queue)->head + i) & (old - 1)];                \
      }                                                                          \
      free((queue)->slots);                                                      \
      (queue)->slots = tmp;                                                      \
      (queue)->head = 0;                                                         \
      (queue)->tail = old;                                                       \
      (queue)->capacity = old * 2;                                               \
    }                                                                            \
    (queue)->slots[(queue)->tail & ((queue)->capacity - 1)] = (token);           \
    (queue)->tail++;                                                             \
  } while (0)

static inline bool queue_empty(const TokenQueue *queue) { return queue->head == queue->tail; }

static uint16_t queue_take(TokenQueue *queue) {
  assert((queue)->head < (queue)->tail);
  uint16_t token = queue->slots[queue->head & (queue->capacity - 1)];
  queue->head++;
  // Renumber from 0 whenever the queue runs empty, so the positions never
  // wrap however long the payload lives.
  if (queue->head == queue->tail) queue->head = queue->tail = 0;
  return token;
}

void *tree_sitter_agda_external_scanner_create(void) {
  Scanner *scanner = calloc(1, sizeof(Scanner));
  if (scanner == NULL) return NULL;
  scanner->indents.contents = calloc(1, sizeof(uint16_t));
  scanner->tokens.slots = calloc(1, sizeof(uint16_t));
  if (scanner->indents.contents == NULL || scanner->tokens.slots == NULL) {
    free(scanner->indents.contents);
    free(scanner->tokens.slots);
    free(scanner);
    return NULL;
  }
  scanner->indents.capacity = 1;
  scanner->indents.size = 1;
  scanner->tokens.capacity = 1;
  return scanner;
}

void tree_sitter_agda_external_scanner_destroy(void *payload) {
  Scanner *scanner = payload;
  if (scanner == NULL) return;
  free(scanner->indents.contents);
  free(scanner->tokens.slots);
  free(scanner);
}

unsigned tree_sitter_agda_external_scanner_serialize(void *payload, char *buffer) {
  Scanner *scanner = payload;
  if (scanner == NULL || scanner->indents.size >= MAX_SAVED_LEVELS) return 0;
  buffer[0] = (char)(scanner->pending_dedents & 0xFF);
  memcpy(buffer + 1, scanner->indents.contents, (size_t)scanner->indents.size * sizeof(uint16_t));
  return 1 + 2 * scanner->indents.size;
}

void tree_sitter_agda_external_scanner_deserialize(void *payload, const char *buffer,
                                                   unsigned length) {
  Scanner *scanner = payload;
  if (scanner == NULL) return;
  IndentStack *indents = &scanner->indents;
  scanner->pending_dedents = 0;
  indents->size = 0;
  if (length > 0) {
    scanner->pending_dedents = (uint8_t)buffer[0];
    if (length > 1) {
      uint32_t n = (length - 1) / 2;
      if (indents->capacity < n) INDENTS_RESERVE(indents, n);
      memcpy(indents->contents, buffer + 1, (size_t)n * sizeof(uint16_t));
      indents->size = n;
      if (n > 0) {
        unsigned size = 1 + 2 * n;
        assert(size == length);
      }
    }
  }
  if (indents->size == 0) INDENTS_PUSH(indents, 0);
}

bool tree_sitter_agda_external_scanner_scan(void *payload, TSLexer *lexer,
                                            const bool *valid_symbols) {
  Scanner *scanner = payload;
  if (scanner == NULL) return false;
  IndentStack *indents = &scanner->indents;
  TokenQueue *tokens = &scanner->tokens;
  // No parse state but error recovery has all three valid.
  bool all_valid = valid_symbols[NEWLINE] && valid_symbols[INDENT] && valid_symbols[DEDENT];

  if (queue_empty(tokens)) {
    if (valid_symbols[DEDENT] && scanner->pending_dedents > 0) {
      scanner->pending_dedents--;
      QUEUE_PUSH(tokens, DEDENT);
      QUEUE_PUSH(tokens, NEWLINE);
    } else {
      bool line_feed = false;
      while (lexer->lookahead == '\t' || lexer->lookahead == '\n' || lexer->lookahead == '\r' ||
             lexer->lookahead == ' ') {
        if (lexer->lookahead == '\n') line_feed = true;
        lexer->advance(lexer, true);
      }

      if (lexer->eof(lexer)) {
        if (valid_symbols[DEDENT] && indents->size >= 2) {
          indents->size--;
          QUEUE_PUSH(tokens, DEDENT);
          QUEUE_PUSH(tokens, NEWLINE);
        } else if (valid_symbols[NEWLINE]) {
          QUEUE_PUSH(tokens, NEWLINE);
        }
      } else if ((valid_symbols[INDENT] || valid_symbols[DEDENT] ||
                  (line_feed && valid_symbols[NEWLINE])) &&
                 (line_feed || !all_valid)) {
        // The runtime counts the column from the line start on every call,
        // so it is asked for only where a token could depend on it: with
        // none of these valid no branch below can give a token. In error
        // recovery, where every token is valid and the runtime tries each
        // position of a line, a block opens or closes only after a line
        // feed, whose column the runtime knows without going back.
        uint16_t column = (uint16_t)(lexer->get_column(lexer) & 0xFFFF);
        uint16_t top = indents->contents[indents->size - 1];
        if (column < top && !valid_symbols[DEDENT] && !(line_feed && valid_symbols[NEWLINE])) {
          // Where no block may close and no item may end here, the levels
          // above the column belong to blocks that end without a `_dedent`
          // (the block of a `let` expression, which "in" ends): they are
          // dropped, not owed, so that no block end reaches a block it does
          // not belong to, and the column is compared with what is left.
          while (indents->size >= 2 && indents->contents[indents->size - 1] > column) {
            indents->size--;
          }
          top = indents->contents[indents->size - 1];
        }
        if (column > top) {
          // A deeper column opens a block where one may open; after a line
          // feed it otherwise continues the current item.
          // No level is opened beyond what the saved state can hold, so a
          // restore always gives back the stack that was saved.
          if (valid_symbols[INDENT] && indents->size < MAX_SAVED_LEVELS - 1) {
            INDENTS_PUSH(indents, column);
            QUEUE_PUSH(tokens, INDENT);
          }
        } else if (line_feed) {
          // A shallower line gets its block ends from the next call, which
          // starts at the same character with no line feed before it.
          if (valid_symbols[NEWLINE]) QUEUE_PUSH(tokens, NEWLINE);
        } else if (column < top && indents->size >= 2 && valid_symbols[DEDENT]) {
          // Close every level above the column. The owed count is saved in
          // one byte, so at most that many levels are closed at once; the
          // rest are still open when the owed ones are delivered, and the
          // next call at this position closes them.
          indents->size--;
          while (indents->size >= 2 && indents->contents[indents->size - 1] > column &&
                 scanner->pending_dedents < MAX_PENDING) {
            indents->size--;
            scanner->pending_dedents++;
          }
          QUEUE_PUSH(tokens, DEDENT);
          QUEUE_PUSH(tokens, NEWLINE);
        }
      }
    }
  }

  if (queue_empty(tokens)) return false;
  lexer->result_symbol = queue_take(tokens);
  return true;
}
