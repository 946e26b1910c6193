// External scanner of the Razor grammar: the optional ";" after a C#
// namespace, type or enum body, and the pieces of the C# strings whose
// delimiters are counted and nest: interpolated strings (regular, verbatim
// and raw, with their quotes, interpolation braces and literal text) and raw
// string literals. Interpolated strings nest through their interpolations,
// so a stack holds the open ones; every test works on the innermost.

#include "tree_sitter/parser.h"
#include "tree_sitter/array.h"
#include "quillmere_charclass.h"

#include <assert.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>

enum TokenType {
  OPTIONAL_SEMI,
  REGULAR_START,
  VERBATIM_START,
  RAW_START,
  OPENING_QUOTE,
  CLOSING_QUOTE,
  OPENING_BRACE,
  CLOSING_BRACE,
  CONTENT,
  RAW_LITERAL_START,
  RAW_LITERAL_END,
  RAW_LITERAL_CONTENT,
};

enum {
  KIND_REGULAR = 1,
  KIND_VERBATIM = 2,
  KIND_RAW = 4,
};

typedef struct {
  uint8_t dollars;
  uint8_t open_braces;
  uint8_t quotes;
  uint32_t kind;
} InterpolationFrame;

typedef struct {
  uint8_t raw_quotes;
  Array(InterpolationFrame) interpolation_stack;
} RazorScanner;

// The saved state: raw_quotes, the frame count, then four bytes per frame.
#define HEADER_SIZE 2
#define FRAME_SIZE 4
#define MAX_SAVED_FRAMES 255

static inline void consume(TSLexer *lexer) { lexer->advance(lexer, false); }

static inline void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

static inline bool at(TSLexer *lexer, int32_t c) { return lexer->lookahead == c; }

void *tree_sitter_razor_external_scanner_create(void) {
  return calloc(1, sizeof(RazorScanner));
}

void tree_sitter_razor_external_scanner_destroy(void *payload) {
  RazorScanner *scanner = (RazorScanner *)payload;
  if (scanner == NULL) return;
  array_delete(&scanner->interpolation_stack);
  free(scanner);
}

unsigned tree_sitter_razor_external_scanner_serialize(void *payload, char *buffer) {
  RazorScanner *scanner = (RazorScanner *)payload;
  uint32_t count = scanner->interpolation_stack.size;
  if (count > MAX_SAVED_FRAMES) return 0;
  buffer[0] = (char)scanner->raw_quotes;
  buffer[1] = (char)count;
  for (uint32_t i = 0; i < count; i++) {
    const InterpolationFrame *frame = &scanner->interpolation_stack.contents[i];
    char *out = buffer + HEADER_SIZE + FRAME_SIZE * i;
    out[0] = (char)frame->dollars;
    out[1] = (char)frame->open_braces;
    out[2] = (char)frame->quotes;
    out[3] = (char)(frame->kind & 0xFF);
  }
  return HEADER_SIZE + FRAME_SIZE * count;
}

// Length 0 is the state of a new payload. Any other state is one that
// serialize wrote, whose length follows from its frame count; a state that
// is shorter than its count announces is not read beyond its end.
void tree_sitter_razor_external_scanner_deserialize(void *payload, const char *buffer,
                                                    unsigned length) {
  RazorScanner *scanner = (RazorScanner *)payload;
  scanner->raw_quotes = 0;
  array_clear(&scanner->interpolation_stack);
  if (length == 0) return;
  unsigned size = HEADER_SIZE;
  if (length >= HEADER_SIZE) size += FRAME_SIZE * (unsigned)(uint8_t)buffer[1];
  if (size <= length) {
    uint32_t count = (uint8_t)buffer[1];
    scanner->raw_quotes = (uint8_t)buffer[0];
    array_reserve(&scanner->interpolation_stack, count);
    for (uint32_t i = 0; i < count; i++) {
      const char *in = buffer + HEADER_SIZE + FRAME_SIZE * i;
      InterpolationFrame frame = {(uint8_t)in[0], (uint8_t)in[1], (uint8_t)in[2], (uint8_t)in[3]};
      array_push(&scanner->interpolation_stack, frame);
    }
  }
  assert(size == length);
}

// Consumes a run of double quotes, adding its length to `count` (8 bits,
// wrapping).
static uint8_t consume_quotes(TSLexer *lexer, uint8_t count) {
  while (at(lexer, '"')) {
    consume(lexer);
    count++;
  }
  return count;
}

static inline bool produce(TSLexer *lexer, enum TokenType token) {
  lexer->result_symbol = token;
  return true;
}

// Literal text of an interpolated string, up to the next delimiter of the
// innermost string. `braces` is the run of "{" already consumed by the
// opening-brace test; `content` tells whether anything consumed so far is
// text.
static bool scan_content(RazorScanner *scanner, TSLexer *lexer, uint8_t braces, bool content) {
  InterpolationFrame *frame = array_back(&scanner->interpolation_stack);
  lexer->result_symbol = CONTENT;
  // A verbatim frame carries the regular bit too, but its text runs over
  // line breaks and backslashes: only the rules of its own kind apply.
  // Set when the character at the lookahead is taken without a look.
  bool take_next = false;
  for (;;) {
    if (!take_next && at(lexer, 0)) {
      lexer->mark_end(lexer);
      return content;
    }
    int32_t c = lexer->lookahead;
    bool brace_rule = false;
    if (take_next) {
      take_next = false;
      if (c == '{') brace_rule = true;
    } else if ((frame->kind & KIND_RAW) && c == '"') {
      lexer->mark_end(lexer);
      consume(lexer);
      uint8_t run = 1;
      if (at(lexer, '"')) run = consume_quotes(lexer, run);
      if (run >= 2 && run == frame->quotes) return content;
      take_next = true;
      continue;
    } else if ((frame->kind & KIND_VERBATIM) && c == '"') {
      lexer->mark_end(lexer);
      consume(lexer);
      if (!at(lexer, '"')) return content;
      consume(lexer);
      continue;
    } else if (!(frame->kind & (KIND_RAW | KIND_VERBATIM)) && (frame->kind & KIND_REGULAR) &&
               (c == '\n' || c == '"' || c == '\\')) {
      lexer->mark_end(lexer);
      return content;
    } else if (c == '{') {
      brace_rule = true;
    }

    if (brace_rule) {
      lexer->mark_end(lexer);
      while (at(lexer, '{') && braces < frame->open_braces) {
        consume(lexer);
        braces++;
      }
      if (braces == frame->open_braces && (braces == 0 || !at(lexer, '{'))) return content;
      if (!at(lexer, '{')) braces = 0;
      consume(lexer);
    } else {
      if (c != '{') braces = 0;
      consume(lexer);
    }
    content = true;
    if (at(lexer, 0)) {
      lexer->mark_end(lexer);
      return content;
    }
  }
}

bool tree_sitter_razor_external_scanner_scan(void *payload, TSLexer *lexer,
                                             const bool *valid_symbols) {
  RazorScanner *scanner = (RazorScanner *)payload;
  Array(InterpolationFrame) *stack = (void *)&scanner->interpolation_stack;
  uint8_t quotes = 0;
  uint8_t braces = 0;
  bool content = false;

  // The optional ";" after a body. Every entry is valid only during error
  // recovery, where nothing is claimed.
  if (valid_symbols[OPTIONAL_SEMI]) {
    if (valid_symbols[REGULAR_START]) return false;
    if (at(lexer, ';')) consume(lexer);
    lexer->mark_end(lexer);
    return produce(lexer, OPTIONAL_SEMI);
  }

  if (valid_symbols[RAW_LITERAL_START]) {
    while (quillmere_iswspace(lexer->lookahead)) skip(lexer);
    if (at(lexer, '"')) {
      quotes = consume_quotes(lexer, quotes);
      if (quotes >= 3) {
        scanner->raw_quotes = quotes;
        lexer->mark_end(lexer);
        return produce(lexer, RAW_LITERAL_START);
      }
    }
  }

  if (valid_symbols[RAW_LITERAL_END] && at(lexer, '"')) {
    quotes = consume_quotes(lexer, quotes);
    if (quotes == scanner->raw_quotes) {
      scanner->raw_quotes = 0;
      lexer->mark_end(lexer);
      return produce(lexer, RAW_LITERAL_END);
    }
    content = quotes != 0;
  }

  if (valid_symbols[RAW_LITERAL_CONTENT]) {
    for (;;) {
      if (at(lexer, 0)) {
        lexer->mark_end(lexer);
        break;
      }
      if (at(lexer, '"')) {
        lexer->mark_end(lexer);
        uint8_t run = consume_quotes(lexer, 0);
        if (run == scanner->raw_quotes) break;
      } else {
        consume(lexer);
      }
    }
    return produce(lexer, RAW_LITERAL_CONTENT);
  }

  if (valid_symbols[REGULAR_START] || valid_symbols[VERBATIM_START] || valid_symbols[RAW_START]) {
    while (quillmere_iswspace(lexer->lookahead)) skip(lexer);
    bool at_before = at(lexer, '@');
    if (at_before) consume(lexer);
    if (at(lexer, '$') && quotes == 0) {
      uint8_t dollars = 0;
      while (at(lexer, '$')) {
        consume(lexer);
        dollars++;
      }
      if (dollars != 0 && (at(lexer, '@') || at(lexer, '"'))) {
        bool verbatim = at_before || at(lexer, '@');
        if (at(lexer, '@')) consume(lexer);
        lexer->mark_end(lexer);
        consume(lexer);
        InterpolationFrame frame = {dollars, 0, 0, KIND_REGULAR};
        enum TokenType result = REGULAR_START;
        if (verbatim) {
          frame.kind = KIND_REGULAR | KIND_VERBATIM;
          result = VERBATIM_START;
        } else if (at(lexer, '"')) {
          consume(lexer);
          if (at(lexer, '"')) {
            frame.kind = KIND_RAW;
            result = RAW_START;
          }
        }
        array_push(stack, frame);
        return produce(lexer, result);
      }
    }
  }

  if (valid_symbols[OPENING_QUOTE] && stack->size > 0) {
    InterpolationFrame *frame = array_back(stack);
    if (frame->kind & (KIND_REGULAR | KIND_VERBATIM)) {
      if (at(lexer, '"')) {
        consume(lexer);
        frame->quotes++;
      }
    } else {
      frame->quotes = consume_quotes(lexer, frame->quotes);
    }
    lexer->mark_end(lexer);
    lexer->result_symbol = OPENING_QUOTE;
    return frame->quotes != 0;
  }

  if (valid_symbols[CLOSING_QUOTE] && stack->size > 0) {
    quotes = consume_quotes(lexer, quotes);
    if (quotes == array_back(stack)->quotes) {
      array_pop(stack);
      lexer->mark_end(lexer);
      return produce(lexer, CLOSING_QUOTE);
    }
    content = quotes != 0;
  }

  if (valid_symbols[OPENING_BRACE] && stack->size > 0 && at(lexer, '{')) {
    InterpolationFrame *frame = array_back(stack);
    while (braces < frame->dollars) {
      consume(lexer);
      braces++;
      if (!at(lexer, '{')) {
        if (braces == frame->dollars) {
          frame->open_braces = braces;
          lexer->mark_end(lexer);
          return produce(lexer, OPENING_BRACE);
        }
        break;
      }
    }
    if (braces > 0) content = true;
  }

  if (valid_symbols[CLOSING_BRACE] && stack->size > 0) {
    InterpolationFrame *frame = array_back(stack);
    while (quillmere_iswspace(lexer->lookahead)) consume(lexer);
    if (!at(lexer, '}')) return false;
    uint8_t count = 0;
    while (at(lexer, '}')) {
      consume(lexer);
      count++;
      if (count == frame->open_braces) {
        frame->open_braces = 0;
        lexer->mark_end(lexer);
        return produce(lexer, CLOSING_BRACE);
      }
    }
    return false;
  }

  if (valid_symbols[CONTENT] && stack->size > 0) {
    return scan_content(scanner, lexer, braces, content);
  }

  return false;
}
