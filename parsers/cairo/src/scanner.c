// Lines of the Python code in Cairo hint blocks ("%{" ... "%}").
//
// Each code_line token is the rest of one line up to and including its line
// feed, or up to a "%}" that ends the block on that line. The block's common
// indentation (the width of its first content line) is left out of every
// line as leading white space. Python strings and "#" comments are followed
// so that a "%}" inside a string neither ends the code nor closes the block;
// a string left open at a line end stays open on the next line.
//
// "%{" and "%}" themselves are read by the generated lexer: the scanner only
// steps aside for them.

#include "tree_sitter/parser.h"
#include "quillmere_charclass.h"

#include <assert.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

enum TokenType {
  HINT_START,
  CODE_LINE,
  FAILURE,
};

enum Mode {
  MODE_PLAIN = 0,
  MODE_HINT = 1,
  MODE_STRING = 2,
  MODE_COMMENT = 3,
};

enum Quote {
  QUOTE_NONE = 0,
  QUOTE_SINGLE = 1,
  QUOTE_SINGLE_TRIPLE = 2,
  QUOTE_DOUBLE = 3,
  QUOTE_DOUBLE_TRIPLE = 4,
};

typedef struct {
  uint32_t indent;  // columns of the code's indentation; 0: none recorded
  uint8_t mode;
  uint8_t quote;
  uint8_t reserved[2];
} Scanner;

// Saved form: indent (4 bytes, little-endian), mode, quote, two zero bytes.
#define SERIALIZED_SIZE 8

static inline void take(TSLexer *lexer) { lexer->advance(lexer, false); }

static inline void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

// White space of an indentation: the Unicode white space without the line
// feed.
static inline bool is_indent_space(int32_t c) { return c != '\n' && quillmere_iswspace(c); }

static inline bool is_triple(uint8_t quote) {
  return quote == QUOTE_SINGLE_TRIPLE || quote == QUOTE_DOUBLE_TRIPLE;
}

void *tree_sitter_cairo_external_scanner_create(void) {
  Scanner *scanner = calloc(1, sizeof(Scanner));
  assert(scanner != NULL && "Failed to allocate memory for scanner");
  return scanner;
}

void tree_sitter_cairo_external_scanner_destroy(void *payload) { free(payload); }

unsigned tree_sitter_cairo_external_scanner_serialize(void *payload, char *buffer) {
  const Scanner *scanner = payload;
  buffer[0] = (char)(scanner->indent & 0xFF);
  buffer[1] = (char)((scanner->indent >> 8) & 0xFF);
  buffer[2] = (char)((scanner->indent >> 16) & 0xFF);
  buffer[3] = (char)((scanner->indent >> 24) & 0xFF);
  buffer[4] = (char)scanner->mode;
  buffer[5] = (char)scanner->quote;
  buffer[6] = 0;
  buffer[7] = 0;
  return SERIALIZED_SIZE;
}

// Length 0 keeps whatever the payload holds.
void tree_sitter_cairo_external_scanner_deserialize(void *payload, const char *buffer,
                                                    unsigned length) {
  Scanner *scanner = payload;
  // Length 0 starts a parse, and the runtime may keep one payload across
  // parses: start from the state create gives, so that nothing an earlier
  // parse left behind carries over.
  if (length == 0) {
    memset(scanner, 0, sizeof(*scanner));
    return;
  }
  assert(sizeof(Scanner) == length && "sizeof(Scanner) != length");
  const unsigned char *bytes = (const unsigned char *)buffer;
  scanner->indent = (uint32_t)bytes[0] | ((uint32_t)bytes[1] << 8) |
                    ((uint32_t)bytes[2] << 16) | ((uint32_t)bytes[3] << 24);
  scanner->mode = bytes[4];
  scanner->quote = bytes[5];
  scanner->reserved[0] = 0;
  scanner->reserved[1] = 0;
}

// Handles a quote character at the lookahead. Returns false when the line
// must be declined (a triple-quoted string met a lone quote character).
static bool scan_quote(Scanner *scanner, TSLexer *lexer, bool *has_content) {
  int32_t q = lexer->lookahead;
  take(lexer);

  if (scanner->mode == MODE_STRING) {
    if (!is_triple(scanner->quote)) {
      scanner->mode = MODE_HINT;
      scanner->quote = QUOTE_NONE;
      *has_content = true;
      return true;
    }
    for (int i = 0; i < 2; i++) {
      if (lexer->lookahead != q) {
        scanner->mode = MODE_HINT;
        scanner->quote = QUOTE_NONE;
        return false;
      }
      take(lexer);
    }
    scanner->mode = MODE_HINT;
    scanner->quote = QUOTE_NONE;
    *has_content = true;
    return true;
  }

  if (lexer->lookahead != q) {
    scanner->mode = MODE_STRING;
    scanner->quote = q == '"' ? QUOTE_DOUBLE : QUOTE_SINGLE;
    *has_content = true;
    return true;
  }

  take(lexer);
  if (lexer->lookahead != q) {
    // An empty string.
    scanner->mode = MODE_HINT;
    scanner->quote = QUOTE_NONE;
    *has_content = true;
    return true;
  }
  take(lexer);
  scanner->mode = MODE_STRING;
  scanner->quote = q == '"' ? QUOTE_DOUBLE_TRIPLE : QUOTE_SINGLE_TRIPLE;
  *has_content = true;
  return true;
}

bool tree_sitter_cairo_external_scanner_scan(void *payload, TSLexer *lexer,
                                             const bool *valid_symbols) {
  Scanner *scanner = payload;

  // Error recovery: nothing is produced there.
  if (valid_symbols[FAILURE]) return false;

  if (valid_symbols[HINT_START] && lexer->lookahead == '%') {
    skip(lexer);
    if (lexer->lookahead == '{') {
      scanner->mode = MODE_HINT;
      return false;
    }
  }

  if (!valid_symbols[CODE_LINE]) return false;

  // The line end after "%{", or one empty line joined to the next line.
  if (lexer->lookahead == '\n') skip(lexer);

  if (lexer->lookahead == '%') {
    lexer->mark_end(lexer);
    take(lexer);
    if (lexer->lookahead == '}') {
      if (scanner->mode == MODE_STRING) {
        lexer->result_symbol = FAILURE;
        return true;
      }
      scanner->mode = MODE_PLAIN;
      return false;
    }
  }

  // Indentation: skipped up to the recorded width.
  uint32_t width = 0;
  for (;;) {
    if (lexer->eof(lexer)) return false;
    int32_t c = lexer->lookahead;
    if (c == '\n') {
      take(lexer);
      lexer->mark_end(lexer);
      lexer->result_symbol = CODE_LINE;
      return true;
    }
    if (is_indent_space(c)) {
      uint32_t step = c == '\t' ? 8 : 1;
      width = width > UINT32_MAX - step ? UINT32_MAX : width + step;
      skip(lexer);
      if (scanner->indent != 0 && width == scanner->indent) break;
      continue;
    }
    if (scanner->indent == 0 || width < scanner->indent) scanner->indent = width;
    break;
  }

  if (lexer->eof(lexer)) return false;

  // Content up to the line feed, or up to a closing "%}".
  bool has_content = false;
  for (;;) {
    if (lexer->eof(lexer)) return false;
    int32_t c = lexer->lookahead;

    if (c == '\n') {
      take(lexer);
      lexer->mark_end(lexer);
      lexer->result_symbol = CODE_LINE;
      return true;
    }

    if (c == '#' && scanner->mode != MODE_STRING) {
      scanner->mode = MODE_COMMENT;
      while (!lexer->eof(lexer) && lexer->lookahead != '\n') {
        take(lexer);
        has_content = true;
      }
      scanner->mode = MODE_PLAIN;
      continue;
    }

    if (c == '%' && scanner->mode != MODE_STRING) {
      lexer->mark_end(lexer);
      take(lexer);
      if (lexer->lookahead == '}') {
        scanner->mode = MODE_PLAIN;
        if (has_content) {
          lexer->result_symbol = CODE_LINE;
          return true;
        }
        return false;
      }
      continue;
    }

    if (c == '\'' || c == '"') {
      if (!scan_quote(scanner, lexer, &has_content)) return false;
      continue;
    }

    take(lexer);
    has_content = true;
  }
}
