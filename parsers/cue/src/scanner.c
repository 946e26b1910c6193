// CUE scanner: raw strings delimited by runs of hashes (openings, contents,
// closings and raw interpolations), the contents of multi-line strings, the
// closed-literal "#" before a brace or bracket, the integer before a spread
// "...", the SI multiplier after a number, and a zero-width marker for an
// operator that begins a line.
//
// A stack of open raw strings makes a raw string close only at its own
// quote and number of hashes, also across interpolations holding further
// raw strings.

#include "tree_sitter/parser.h"
#include "quillmere_charclass.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>

enum TokenType {
  MULTI_STR_CONTENT,
  MULTI_BYTES_CONTENT,
  RAW_STR_CONTENT,
  RAW_BYTES_CONTENT,
  MULTI_RAW_STR_CONTENT,
  MULTI_RAW_BYTES_CONTENT,
  RAW_STR_START,
  RAW_BYTES_START,
  MULTI_RAW_STR_START,
  MULTI_RAW_BYTES_START,
  RAW_END,
  RAW_INTERPOLATION_START,
  CLOSED,
  SPREAD_NUMBER,
  MULTIPLIER,
  LINE_START,
  ERROR_SENTINEL,
};

#define MAX_FRAMES 255

typedef struct {
  uint8_t hash_count;
  uint8_t quote;
  bool is_multiline;
} RawStringFrame;

typedef struct {
  RawStringFrame frames[MAX_FRAMES + 1];
  uint32_t frame_count;
} RawStringStack;

static inline void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static bool accept(TSLexer *lexer, enum TokenType token) {
  lexer->result_symbol = token;
  return true;
}

// Content of a """ or ''' string, up to the closing quotes, a line
// continuation or an interpolation; other escapes are part of it.
static bool scan_multiline(TSLexer *lexer, int32_t quote) {
  lexer->result_symbol = quote == '"' ? MULTI_STR_CONTENT : MULTI_BYTES_CONTENT;

  if (lexer->eof(lexer)) return false;
  if (lexer->lookahead == quote) {
    lexer->mark_end(lexer);
    advance(lexer);
    if (lexer->lookahead == quote) {
      advance(lexer);
      if (lexer->lookahead == quote) return false;
    }
  } else if (lexer->lookahead == '\\') {
    lexer->mark_end(lexer);
    advance(lexer);
    if (lexer->lookahead == '\n' || lexer->lookahead == '\r' || lexer->lookahead == '(') {
      return false;
    }
    advance(lexer);
  } else {
    advance(lexer);
  }

  for (;;) {
    if (lexer->eof(lexer)) return false;
    if (lexer->lookahead == quote) {
      lexer->mark_end(lexer);
      advance(lexer);
      if (lexer->lookahead != quote) continue;
      advance(lexer);
      if (lexer->lookahead != quote) continue;
      return true;
    }
    if (lexer->lookahead == '\\') {
      lexer->mark_end(lexer);
      advance(lexer);
      if (lexer->lookahead == '\n' || lexer->lookahead == '\r' || lexer->lookahead == '(') {
        return true;
      }
      advance(lexer);
      continue;
    }
    advance(lexer);
  }
}

static enum TokenType raw_content_token(const RawStringFrame *frame) {
  if (frame->quote == '"') return frame->is_multiline ? MULTI_RAW_STR_CONTENT : RAW_STR_CONTENT;
  return frame->is_multiline ? MULTI_RAW_BYTES_CONTENT : RAW_BYTES_CONTENT;
}

// Advances over up to `count` copies of `c`; true when all were there.
static bool advance_over(TSLexer *lexer, int32_t c, unsigned count) {
  for (unsigned i = 0; i < count; i++) {
    if (lexer->lookahead != c) return false;
    advance(lexer);
  }
  return true;
}

// Content of the innermost raw string, its closing, or a raw interpolation.
static bool scan_raw_content(RawStringStack *stack, TSLexer *lexer, const bool *valid_symbols) {
  const RawStringFrame *frame = &stack->frames[stack->frame_count - 1];
  enum TokenType content = raw_content_token(frame);
  int32_t quote = frame->quote;
  bool consumed = false;

  for (;;) {
    // Content never runs to the end of the input (also when a restored
    // frame holds a quote of 0).
    if (lexer->eof(lexer)) return false;
    if (lexer->lookahead == quote) {
      lexer->mark_end(lexer);
      advance(lexer);
      if (frame->is_multiline && !advance_over(lexer, quote, 2)) {
        consumed = true;
        continue;
      }
      if (!advance_over(lexer, '#', frame->hash_count)) {
        consumed = true;
        continue;
      }
      if (consumed) {
        lexer->result_symbol = content;
        return valid_symbols[content];
      }
      lexer->mark_end(lexer);
      stack->frame_count--;
      return accept(lexer, RAW_END);
    }
    if (lexer->lookahead == '\\') {
      lexer->mark_end(lexer);
      advance(lexer);
      if (!advance_over(lexer, '#', frame->hash_count)) {
        consumed = true;
        continue;
      }
      if (consumed) {
        lexer->result_symbol = content;
        return valid_symbols[content];
      }
      if (lexer->lookahead == '(' && valid_symbols[RAW_INTERPOLATION_START]) {
        advance(lexer);
        lexer->mark_end(lexer);
        return accept(lexer, RAW_INTERPOLATION_START);
      }
      return false;
    }
    advance(lexer);
    consumed = true;
  }
}

// At an operator that begins a line (mark_end is at the operator).
static bool starts_unary_operator(TSLexer *lexer) {
  switch (lexer->lookahead) {
    case '!':
    case '*':
    case '+':
    case '<':
    case '>':
      return true;
    case '-':
      advance(lexer);
      return lexer->lookahead != '>';
    case '=':
      advance(lexer);
      return lexer->lookahead == '=' || lexer->lookahead == '~';
    default:
      return false;
  }
}

// At "#": the closed-literal "#" or the opening of a raw string.
static bool scan_hash_start(RawStringStack *stack, TSLexer *lexer, const bool *valid_symbols) {
  // A run of more hashes than a frame holds opens nothing: the scan
  // declines as soon as the run is that long, without reading the rest of
  // it (which it would read again at the next position).
  uint32_t hashes = 0;
  while (lexer->lookahead == '#') {
    if (++hashes > MAX_FRAMES) return false;
    advance(lexer);
  }

  if (hashes == 1 && (lexer->lookahead == '{' || lexer->lookahead == '[') &&
      valid_symbols[CLOSED]) {
    lexer->mark_end(lexer);
    return accept(lexer, CLOSED);
  }

  if (stack->frame_count >= MAX_FRAMES) return false;
  int32_t quote = lexer->lookahead;
  if (quote != '"' && quote != '\'') return false;

  advance(lexer);
  lexer->mark_end(lexer);
  bool multiline = false;
  if (lexer->lookahead == quote) {
    advance(lexer);
    if (lexer->lookahead == quote) {
      advance(lexer);
      if (lexer->lookahead == '\r' || lexer->lookahead == '\n') {
        lexer->mark_end(lexer);
        multiline = true;
      }
    }
  }

  enum TokenType token;
  if (quote == '"') token = multiline ? MULTI_RAW_STR_START : RAW_STR_START;
  else token = multiline ? MULTI_RAW_BYTES_START : RAW_BYTES_START;
  if (!valid_symbols[token]) return false;

  RawStringFrame frame = {(uint8_t)hashes, (uint8_t)quote, multiline};
  stack->frames[stack->frame_count++] = frame;
  return accept(lexer, token);
}

static bool is_digit(int32_t c) { return c >= '0' && c <= '9'; }

// An integer directly followed by "...": the "..." is left to the main lexer.
static bool scan_spread_int(TSLexer *lexer) {
  if (!is_digit(lexer->lookahead)) return false;
  while (is_digit(lexer->lookahead) || lexer->lookahead == '_') advance(lexer);
  lexer->mark_end(lexer);
  if (!advance_over(lexer, '.', 3)) return false;
  return accept(lexer, SPREAD_NUMBER);
}

void *tree_sitter_cue_external_scanner_create(void) { return calloc(1, sizeof(RawStringStack)); }

void tree_sitter_cue_external_scanner_destroy(void *payload) { free(payload); }

unsigned tree_sitter_cue_external_scanner_serialize(void *payload, char *buffer) {
  RawStringStack *stack = payload;
  unsigned size = 0;
  buffer[size++] = (char)stack->frame_count;
  for (uint32_t i = 0; i < stack->frame_count; i++) {
    buffer[size++] = (char)stack->frames[i].hash_count;
    buffer[size++] = (char)stack->frames[i].quote;
    buffer[size++] = (char)(stack->frames[i].is_multiline ? 1 : 0);
  }
  return size;
}

void tree_sitter_cue_external_scanner_deserialize(void *payload, const char *buffer,
                                                  unsigned length) {
  RawStringStack *stack = payload;
  stack->frame_count = 0;
  if (length == 0) return;
  uint32_t count = (uint8_t)buffer[0];
  if (length <= 3 * count) return;
  for (uint32_t i = 0; i < count; i++) {
    stack->frames[i].hash_count = (uint8_t)buffer[1 + 3 * i];
    stack->frames[i].quote = (uint8_t)buffer[2 + 3 * i];
    stack->frames[i].is_multiline = buffer[3 + 3 * i] != 0;
  }
  stack->frame_count = count;
}

bool tree_sitter_cue_external_scanner_scan(void *payload, TSLexer *lexer,
                                           const bool *valid_symbols) {
  RawStringStack *stack = payload;

  if (valid_symbols[ERROR_SENTINEL]) return false;

  if (valid_symbols[MULTI_STR_CONTENT]) return scan_multiline(lexer, '"');
  if (valid_symbols[MULTI_BYTES_CONTENT]) return scan_multiline(lexer, '\'');

  if (valid_symbols[RAW_END] && stack->frame_count > 0) {
    return scan_raw_content(stack, lexer, valid_symbols);
  }

  if (valid_symbols[MULTIPLIER]) {
    int32_t c = lexer->lookahead;
    if (c == 'K' || c == 'M' || c == 'G' || c == 'T' || c == 'P') {
      advance(lexer);
      if (lexer->lookahead == 'i') advance(lexer);
      return accept(lexer, MULTIPLIER);
    }
  }

  bool hash_valid = valid_symbols[RAW_STR_START] || valid_symbols[RAW_BYTES_START] ||
                    valid_symbols[MULTI_RAW_STR_START] || valid_symbols[MULTI_RAW_BYTES_START] ||
                    valid_symbols[CLOSED];
  if (!hash_valid && !valid_symbols[SPREAD_NUMBER] && !valid_symbols[LINE_START]) return false;

  bool skipped_line_feed = false;
  while (quillmere_iswspace(lexer->lookahead)) {
    if (lexer->lookahead == '\n') skipped_line_feed = true;
    lexer->advance(lexer, true);
  }

  if (skipped_line_feed && valid_symbols[LINE_START]) {
    int32_t c = lexer->lookahead;
    if (c == '!' || c == '*' || c == '+' || c == '-' || c == '<' || c == '=' || c == '>') {
      lexer->mark_end(lexer);
      if (!starts_unary_operator(lexer)) return false;
      return accept(lexer, LINE_START);
    }
  }

  if (lexer->lookahead == '#') {
    if (!hash_valid) return false;
    return scan_hash_start(stack, lexer, valid_symbols);
  }

  if (valid_symbols[SPREAD_NUMBER]) return scan_spread_int(lexer);
  return false;
}
