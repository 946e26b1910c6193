// External scanner of the justfile grammar: recipe-body indentation, the
// line ends that close items, and the free text of recipe lines.

#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <tree_sitter/parser.h>

#include "quillmere_charclass.h"

enum TokenType {
  INDENT,
  DEDENT,
  NEWLINE,
  TEXT,
  ERROR_RECOVERY,
};

typedef struct {
  uint32_t indent_column;
  uint16_t pending_brace_count;
  uint8_t eof_newline_sent;
} JustScannerState;

#define SERIALIZED_SIZE 8

// A broken invariant stops the process. The Windows build says why on the
// standard error stream first.
#ifdef _WIN32
#define JUST_PANIC(message)                                                   \
  do {                                                                        \
    fprintf(stderr, "panic at %s:%d: %s\n", __FILE__, __LINE__, message);     \
    exit(1);                                                                  \
  } while (0)
#else
#define JUST_PANIC(message) abort()
#endif

static inline void skip(TSLexer *lexer) { lexer->advance(lexer, true); }
static inline void take(TSLexer *lexer) { lexer->advance(lexer, false); }

// The C locale's white space, for the indentation step.
static inline bool is_c_space(int32_t c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

void *tree_sitter_just_external_scanner_create(void) {
  JustScannerState *state = calloc(1, sizeof(JustScannerState));
  if (state == NULL) {
    JUST_PANIC("tree_sitter_just_external_scanner_create: out of memory");
  }
  return state;
}

void tree_sitter_just_external_scanner_destroy(void *payload) {
  if (payload == NULL) {
    JUST_PANIC("got null payload at destroy");
  }
  free(payload);
}

unsigned tree_sitter_just_external_scanner_serialize(void *payload, char *buffer) {
  JustScannerState *state = payload;
  uint32_t column = state->indent_column;
  uint16_t braces = state->pending_brace_count;
  buffer[0] = (char)(column & 0xff);
  buffer[1] = (char)((column >> 8) & 0xff);
  buffer[2] = (char)((column >> 16) & 0xff);
  buffer[3] = (char)((column >> 24) & 0xff);
  buffer[4] = (char)(braces & 0xff);
  buffer[5] = (char)((braces >> 8) & 0xff);
  buffer[6] = (char)(state->eof_newline_sent ? 1 : 0);
  buffer[7] = 0;
  return SERIALIZED_SIZE;
}

void tree_sitter_just_external_scanner_deserialize(void *payload, const char *buffer,
                                                   unsigned length) {
  JustScannerState *state = payload;
  // Length 0 starts a parse, and the runtime may keep one payload across
  // parses: start from the state create gives, so that nothing an earlier
  // parse left behind carries over (a brace count left over made the text
  // of the next parse swallow its interpolations).
  if (length == 0) {
    memset(state, 0, sizeof(*state));
    return;
  }
  if (length < SERIALIZED_SIZE) {
    // Nothing saved: outside any recipe body; the brace count carries over.
    state->indent_column = 0;
    state->eof_newline_sent = 0;
    return;
  }
  const uint8_t *bytes = (const uint8_t *)buffer;
  state->indent_column = (uint32_t)bytes[0] | ((uint32_t)bytes[1] << 8) |
                         ((uint32_t)bytes[2] << 16) | ((uint32_t)bytes[3] << 24);
  state->pending_brace_count = (uint16_t)(bytes[4] | (bytes[5] << 8));
  state->eof_newline_sent = bytes[6] != 0;
}

static bool scan_end_of_input(TSLexer *lexer, JustScannerState *state,
                              const bool *valid_symbols) {
  if (!lexer->eof(lexer)) {
    JUST_PANIC("expected EOF");
  }
  lexer->mark_end(lexer);
  if (valid_symbols[DEDENT]) {
    lexer->result_symbol = DEDENT;
    return true;
  }
  if (valid_symbols[NEWLINE] && !state->eof_newline_sent) {
    lexer->result_symbol = NEWLINE;
    state->eof_newline_sent = 1;
    return true;
  }
  return false;
}

bool tree_sitter_just_external_scanner_scan(void *payload, TSLexer *lexer,
                                            const bool *valid_symbols) {
  JustScannerState *state = payload;

  if (lexer->eof(lexer)) {
    return scan_end_of_input(lexer, state, valid_symbols);
  }

  if (valid_symbols[NEWLINE]) {
    bool escaped = false;
    if (lexer->lookahead == '\\') {
      skip(lexer);
      escaped = true;
    }
    while (quillmere_iswspace(lexer->lookahead)) {
      bool line_feed = lexer->lookahead == '\n';
      skip(lexer);
      if (line_feed) {
        if (!escaped) {
          lexer->result_symbol = NEWLINE;
          return true;
        }
        break;
      }
    }
    // Blanks that run into the end of the input still end the line.
    if (lexer->eof(lexer)) {
      return scan_end_of_input(lexer, state, valid_symbols);
    }
  }

  // While the parser recovers every token is valid and the scan may start
  // anywhere on a line: the column would cost a pass over the line so far at
  // every position tried, and an indent or dedent in mid-line means nothing.
  if ((valid_symbols[INDENT] || valid_symbols[DEDENT]) && !valid_symbols[ERROR_RECOVERY]) {
    while (!lexer->eof(lexer) && is_c_space(lexer->lookahead)) {
      int32_t c = lexer->lookahead;
      if (c == ' ' || c == '\t') {
        skip(lexer);
      } else if (c == '\n') {
        if (valid_symbols[INDENT]) return false;
        skip(lexer);
      } else {
        return false;
      }
    }
    if (lexer->eof(lexer)) {
      return scan_end_of_input(lexer, state, valid_symbols);
    }
    // The runtime counts the column from the line start on every call, so
    // it is asked for only where one of the two tokens below can follow:
    // an indent opens only from column 0, a dedent only closes an indent.
    bool indent_possible = valid_symbols[INDENT] && state->indent_column == 0;
    bool dedent_possible = valid_symbols[DEDENT] && state->indent_column != 0;
    if (indent_possible || dedent_possible) {
      uint32_t column = lexer->get_column(lexer);
      if (column > state->indent_column) {
        if (indent_possible) {
          state->indent_column = column;
          lexer->result_symbol = INDENT;
          return true;
        }
      } else if (column < state->indent_column) {
        if (dedent_possible && column == 0) {
          state->indent_column = 0;
          lexer->result_symbol = DEDENT;
          return true;
        }
      }
    }
  }

  // While the parser recovers from an error every token is valid; recipe
  // text there would be read to the end of the line at every position tried.
  if (!valid_symbols[TEXT] || valid_symbols[ERROR_RECOVERY]) return false;

  int32_t c = lexer->lookahead;
  if ((c == '\n' || c == '-' || c == '@') &&
      lexer->get_column(lexer) == state->indent_column) {
    return false;
  }

  bool consumed = false;
  if (lexer->lookahead == '{') {
    while (state->pending_brace_count > 0 && !lexer->eof(lexer)) {
      state->pending_brace_count--;
      take(lexer);
      consumed = true;
      if (lexer->lookahead != '{') break;
    }
  }

  if (lexer->eof(lexer)) {
    return scan_end_of_input(lexer, state, valid_symbols);
  }

  for (;;) {
    while (!lexer->eof(lexer)) {
      c = lexer->lookahead;
      if (c == '\n' || c == '{') break;
      if (c == '#' && !consumed) {
        take(lexer);
        consumed = true;
        if (lexer->lookahead == '!') return false;
        continue;
      }
      take(lexer);
      consumed = true;
    }

    if (lexer->eof(lexer) || lexer->lookahead == '\n') {
      lexer->mark_end(lexer);
      lexer->result_symbol = TEXT;
      if (consumed) return true;
      if (lexer->eof(lexer)) {
        return scan_end_of_input(lexer, state, valid_symbols);
      }
      take(lexer);
      consumed = true;
    } else {
      // At "{": the text ends before it unless no interpolation follows.
      lexer->mark_end(lexer);
      take(lexer);
      if (lexer->eof(lexer) || lexer->lookahead == '\n') {
        lexer->mark_end(lexer);
        lexer->result_symbol = TEXT;
        return consumed;
      }
      if (lexer->lookahead == '{') {
        // An interpolation at the start of the token leaves no text either
        // way, and a declined scan keeps no state: stop before reading on.
        if (!consumed) return false;
        take(lexer);
        while (lexer->lookahead == '{') {
          state->pending_brace_count++;
          take(lexer);
        }
        while (!lexer->eof(lexer) && lexer->lookahead != '\n') {
          take(lexer);
          if (lexer->lookahead == '}') {
            take(lexer);
            if (lexer->lookahead == '}') {
              lexer->result_symbol = TEXT;
              return consumed;
            }
          }
        }
        if (!consumed) return false;
      } else {
        consumed = true;
      }
    }

    if (lexer->eof(lexer) && !consumed) {
      return scan_end_of_input(lexer, state, valid_symbols);
    }
  }
}
