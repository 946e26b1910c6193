// Delimiter scanner of the Markdown inline grammar.
//
// Backtick and dollar runs open a code or LaTeX span only when a run of the
// same length follows somewhere ahead, and close the span that a run of that
// length opened. Each "*", "_" and "~" is classified as an opener or a closer
// by the flanking rule, from the kind of the previous token (which the
// grammar passes through the validity of two marker tokens) and the character
// after the run. Pairing and nesting are left to the grammar.

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>

typedef enum {
  ERROR,
  TRIGGER_ERROR,
  CODE_SPAN_START,
  CODE_SPAN_CLOSE,
  EMPHASIS_OPEN_STAR,
  EMPHASIS_OPEN_UNDERSCORE,
  EMPHASIS_CLOSE_STAR,
  EMPHASIS_CLOSE_UNDERSCORE,
  LAST_TOKEN_WHITESPACE,
  LAST_TOKEN_PUNCTUATION,
  STRIKETHROUGH_OPEN,
  STRIKETHROUGH_CLOSE,
  LATEX_SPAN_START,
  LATEX_SPAN_CLOSE,
  UNCLOSED_SPAN,
} TokenType;

// Set when the first character of a run is emitted as an opener, so that the
// run's second character is emitted as an opener too.
#define RUN_OPENS 4

// Also the saved state, byte for byte.
typedef struct {
  uint8_t flags;
  // Backticks of the opening run of the open code span; 0 when none.
  uint8_t code_span_length;
  // Dollar signs of the opening run of the open LaTeX span; 0 when none.
  uint8_t latex_span_length;
  // Characters of the current "*", "_" or "~" run not emitted yet.
  uint8_t delimiters_left;
} InlineDelimiterState;

#define STATE_SIZE 4

// A span length is one byte; longer runs never open or close a span.
#define MAX_SPAN_LENGTH 255

static bool is_line_end(TSLexer *lexer) {
  return lexer->lookahead == '\n' || lexer->lookahead == '\r' || lexer->eof(lexer);
}

static bool is_whitespace_after_run(TSLexer *lexer) {
  return is_line_end(lexer) || lexer->lookahead == ' ' || lexer->lookahead == '\t';
}

static bool is_punctuation(int32_t c) {
  return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
         (c >= 0x7B && c <= 0x7E);
}

static void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static bool scan_span_delimiter(TSLexer *lexer, uint8_t *length, const bool *valid_symbols,
                                int32_t delimiter, TokenType open, TokenType close) {
  // Where neither token is valid (in another span, in HTML) the run is not
  // read: nothing it holds can give a token there.
  if (!valid_symbols[open] && !valid_symbols[close]) return false;
  unsigned level = 0;
  while (lexer->lookahead == delimiter) {
    advance(lexer);
    level++;
  }
  lexer->mark_end(lexer);

  if (level == *length && valid_symbols[close]) {
    *length = 0;
    lexer->result_symbol = close;
    return true;
  }
  if (!valid_symbols[open]) return false;

  // Look for a run of the same length anywhere ahead, without extending the
  // token.
  bool found = false;
  if (level <= MAX_SPAN_LENGTH) {
    unsigned count = 0;
    while (!lexer->eof(lexer)) {
      if (lexer->lookahead == delimiter) {
        count++;
      } else if (count == level) {
        found = true;
        break;
      } else {
        count = 0;
      }
      advance(lexer);
    }
    if (!found && count == level) found = true;
  }
  if (found) {
    *length = (uint8_t)level;
    lexer->result_symbol = open;
    return true;
  }
  if (valid_symbols[UNCLOSED_SPAN]) {
    lexer->result_symbol = UNCLOSED_SPAN;
    return true;
  }
  return false;
}

static bool scan_emphasis_delimiter(InlineDelimiterState *s, TSLexer *lexer,
                                    const bool *valid_symbols, int32_t delimiter,
                                    TokenType open, TokenType close) {
  // Where neither token is valid (in a code or LaTeX span, a link
  // destination, HTML) the run is not read: nothing it holds can give a token
  // there.
  if (!valid_symbols[open] && !valid_symbols[close]) return false;
  advance(lexer);

  // The next character of a run that is being emitted.
  if (s->delimiters_left > 0) {
    if ((s->flags & RUN_OPENS) && valid_symbols[open]) {
      s->flags &= ~RUN_OPENS;
      s->delimiters_left--;
      lexer->result_symbol = open;
      return true;
    }
    if (valid_symbols[close]) {
      s->delimiters_left--;
      lexer->result_symbol = close;
      return true;
    }
  }

  // The first character of a run: the token is this one character, the rest
  // of the run is looked at.
  lexer->mark_end(lexer);
  unsigned count = 1;
  while (lexer->lookahead == delimiter) {
    count++;
    advance(lexer);
  }
  s->delimiters_left = (uint8_t)(count - 1 > 255 ? 255 : count - 1);

  bool next_white = is_whitespace_after_run(lexer);
  bool next_punct = is_punctuation(lexer->lookahead);
  bool last_white = valid_symbols[LAST_TOKEN_WHITESPACE];
  bool last_punct = valid_symbols[LAST_TOKEN_PUNCTUATION];

  // Right-flanking: a closer, where an emphasis of this character is open.
  if (valid_symbols[close] && !last_white && (!last_punct || next_punct || next_white)) {
    s->flags &= ~RUN_OPENS;
    lexer->result_symbol = close;
    return true;
  }
  // Left-flanking: an opener. The grammar makes the opener valid wherever the
  // closer is.
  if (!next_white && (!next_punct || last_punct || last_white)) {
    s->flags |= RUN_OPENS;
    lexer->result_symbol = open;
    return true;
  }
  return false;
}

void *tree_sitter_markdown_inline_external_scanner_create(void) {
  InlineDelimiterState *s = calloc(1, sizeof(InlineDelimiterState));
  if (s == NULL) abort();
  return s;
}

void tree_sitter_markdown_inline_external_scanner_destroy(void *payload) { free(payload); }

unsigned tree_sitter_markdown_inline_external_scanner_serialize(void *payload, char *buffer) {
  InlineDelimiterState *s = payload;
  buffer[0] = (char)s->flags;
  buffer[1] = (char)s->code_span_length;
  buffer[2] = (char)s->latex_span_length;
  buffer[3] = (char)s->delimiters_left;
  return STATE_SIZE;
}

void tree_sitter_markdown_inline_external_scanner_deserialize(void *payload, const char *buffer,
                                                              unsigned length) {
  InlineDelimiterState *s = payload;
  s->flags = 0;
  s->code_span_length = 0;
  s->latex_span_length = 0;
  s->delimiters_left = 0;
  if (length >= STATE_SIZE) {
    s->flags = (uint8_t)buffer[0];
    s->code_span_length = (uint8_t)buffer[1];
    s->latex_span_length = (uint8_t)buffer[2];
    s->delimiters_left = (uint8_t)buffer[3];
  }
}

bool tree_sitter_markdown_inline_external_scanner_scan(void *payload, TSLexer *lexer,
                                                       const bool *valid_symbols) {
  InlineDelimiterState *s = payload;
  // The grammar asks for a failing branch; in error recovery every token is
  // valid and this is all the scanner does.
  if (valid_symbols[TRIGGER_ERROR]) {
    lexer->result_symbol = ERROR;
    return true;
  }
  switch (lexer->lookahead) {
    case '$':
      return scan_span_delimiter(lexer, &s->latex_span_length, valid_symbols, '$',
                                 LATEX_SPAN_START, LATEX_SPAN_CLOSE);
    case '`':
      return scan_span_delimiter(lexer, &s->code_span_length, valid_symbols, '`',
                                 CODE_SPAN_START, CODE_SPAN_CLOSE);
    case '*':
      return scan_emphasis_delimiter(s, lexer, valid_symbols, '*', EMPHASIS_OPEN_STAR,
                                     EMPHASIS_CLOSE_STAR);
    case '_':
      return scan_emphasis_delimiter(s, lexer, valid_symbols, '_', EMPHASIS_OPEN_UNDERSCORE,
                                     EMPHASIS_CLOSE_UNDERSCORE);
    case '~':
      return scan_emphasis_delimiter(s, lexer, valid_symbols, '~', STRIKETHROUGH_OPEN,
                                     STRIKETHROUGH_CLOSE);
    default:
      return false;
  }
}
