#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

// Quoted strings are cut into a start token (prefix letters and the opening
// quote or quotes), content runs and an end token. The closing quote must
// match the opening one, so the scanner keeps a stack of the open strings.

enum TokenType {
  STRING_START,
  STRING_CONTENT,
  STRING_END,
};

enum {
  FLAG_SINGLE_QUOTE = 0x01,
  FLAG_DOUBLE_QUOTE = 0x02,
  FLAG_RAW = 0x08,
  FLAG_TRIPLE = 0x20,
  FLAG_BYTES = 0x40,
};

// Laid out like the runtime's array header: entries, size, capacity.
typedef struct {
  uint8_t *contents;
  uint32_t size;
  uint32_t capacity;
} Delimiters;

typedef struct {
  Delimiters delimiters;
} Scanner;

static bool reserve(Delimiters *d, uint32_t capacity) {
  if (capacity <= d->capacity) return true;
  uint8_t *grown = realloc(d->contents, capacity);
  if (grown == NULL) return false;
  d->contents = grown;
  d->capacity = capacity;
  return true;
}

static bool push(Delimiters *d, uint8_t flags) {
  if (d->size == d->capacity) {
    uint32_t capacity = d->capacity * 2;
    if (capacity < 8) capacity = 8;
    if (capacity < d->size + 1) capacity = d->size + 1;
    if (!reserve(d, capacity)) return false;
  }
  d->contents[d->size++] = flags;
  return true;
}

void *tree_sitter_sql_bigquery_external_scanner_create(void) {
  return calloc(1, sizeof(Scanner));
}

void tree_sitter_sql_bigquery_external_scanner_destroy(void *payload) {
  Scanner *scanner = payload;
  if (scanner == NULL) return;
  free(scanner->delimiters.contents);
  free(scanner);
}

// One count byte, then the flags of the outermost strings, at most 255.
unsigned tree_sitter_sql_bigquery_external_scanner_serialize(void *payload, char *buffer) {
  Scanner *scanner = payload;
  uint32_t n = scanner->delimiters.size;
  if (n > 255) n = 255;
  buffer[0] = (char)n;
  if (n > 0) memcpy(buffer + 1, scanner->delimiters.contents, n);
  return n + 1;
}

void tree_sitter_sql_bigquery_external_scanner_deserialize(void *payload, const char *buffer,
                                                           unsigned length) {
  Scanner *scanner = payload;
  scanner->delimiters.size = 0;
  if (length == 0) return;
  uint32_t n = (uint8_t)buffer[0];
  // A state shorter than its count claims holds only what it carries.
  if (n > length - 1) n = length - 1;
  if (n == 0) return;
  if (!reserve(&scanner->delimiters, n)) return;
  memcpy(scanner->delimiters.contents, buffer + 1, n);
  scanner->delimiters.size = n;
}

static void advance(TSLexer *lexer) { lexer->advance(lexer, false); }
static void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

// The lookahead is the quote of a triple-quoted string. Fewer than three
// quotes join the content; three end the string, as a token of their own.
static bool scan_triple_quotes(Scanner *scanner, TSLexer *lexer, int32_t quote,
                               bool began_at_quote) {
  lexer->mark_end(lexer);
  advance(lexer);
  if (lexer->lookahead != quote) {
    lexer->mark_end(lexer);
    lexer->result_symbol = STRING_CONTENT;
    return true;
  }
  advance(lexer);
  if (lexer->lookahead != quote) {
    lexer->mark_end(lexer);
    lexer->result_symbol = STRING_CONTENT;
    return true;
  }
  if (began_at_quote) {
    advance(lexer);
    lexer->mark_end(lexer);
    scanner->delimiters.size--;
    lexer->result_symbol = STRING_END;
    return true;
  }
  lexer->result_symbol = STRING_CONTENT;
  return true;
}

static bool scan_inside_string(Scanner *scanner, TSLexer *lexer) {
  uint8_t flags = scanner->delimiters.contents[scanner->delimiters.size - 1];
  int32_t quote = (flags & FLAG_SINGLE_QUOTE) ? '\'' : '"';
  bool triple = (flags & FLAG_TRIPLE) != 0;

  if (lexer->lookahead == quote) {
    if (triple) return scan_triple_quotes(scanner, lexer, quote, true);
    advance(lexer);
    scanner->delimiters.size--;
    lexer->result_symbol = STRING_END;
    lexer->mark_end(lexer);
    return true;
  }

  // The first character is content whatever it is, a line feed included.
  advance(lexer);
  for (;;) {
    int32_t c = lexer->lookahead;
    // The end of input (or a NUL): the string is unterminated.
    if (c == 0) return false;
    if (c == quote) {
      if (triple) return scan_triple_quotes(scanner, lexer, quote, false);
      lexer->result_symbol = STRING_CONTENT;
      lexer->mark_end(lexer);
      return true;
    }
    if (c == '\n' && !triple) return false;
    advance(lexer);
  }
}

static bool scan_string_start(Scanner *scanner, TSLexer *lexer, const bool *valid_symbols) {
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '\t' || c == '\n' || c == '\r' || c == ' ') {
      skip(lexer);
    } else if (c == '#') {
      while (lexer->lookahead != '\n' && !lexer->eof(lexer)) skip(lexer);
      skip(lexer);
    } else if (c == '\\') {
      skip(lexer);
      if (lexer->lookahead == '\r') skip(lexer);
      if (lexer->lookahead != '\n') return false;
      skip(lexer);
    } else {
      break;
    }
  }

  if (!valid_symbols[STRING_START]) return false;

  uint8_t flags = 0;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == 'r' || c == 'R') {
      flags |= FLAG_RAW;
    } else if (c == 'b' || c == 'B') {
      flags |= FLAG_BYTES;
    } else {
      break;
    }
    advance(lexer);
  }

  int32_t quote = lexer->lookahead;
  if (quote == '\'') {
    flags |= FLAG_SINGLE_QUOTE;
  } else if (quote == '"') {
    flags |= FLAG_DOUBLE_QUOTE;
  } else {
    return false;
  }
  advance(lexer);
  lexer->mark_end(lexer);
  if (lexer->lookahead == quote) {
    advance(lexer);
    if (lexer->lookahead == quote) {
      advance(lexer);
      lexer->mark_end(lexer);
      flags |= FLAG_TRIPLE;
    }
  }

  if (!push(&scanner->delimiters, flags)) return false;
  lexer->result_symbol = STRING_START;
  return true;
}

bool tree_sitter_sql_bigquery_external_scanner_scan(void *payload, TSLexer *lexer,
                                                    const bool *valid_symbols) {
  Scanner *scanner = payload;
  // With every token valid the parser is recovering from an error: content
  // is then left alone, as reading on to the closing quote at every position
  // of a broken string costs time quadratic in its length.
  if (valid_symbols[STRING_CONTENT] && !valid_symbols[STRING_START] && scanner->delimiters.size > 0 && lexer->lookahead != 0) {
    return scan_inside_string(scanner, lexer);
  }
  return scan_string_start(scanner, lexer, valid_symbols);
}
