// External scanner for Hoon: the quotes and text of cords ('...') and tapes
// ("..."), one-line or tripled, with the text of a tape stopping before each
// "{" of an interpolation. While the parser recovers it may also give the
// zero-width indent token, from a stack of indentation columns.

#include "tree_sitter/parser.h"

#include <assert.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

enum TokenType {
  INDENT,
  STRING_START,
  STRING_CONTENT,
  STRING_END,
};

// String kinds, as bits.
enum {
  CORD = 1,
  TAPE = 2,
  TRIPLE = 4,
};

typedef struct {
  uint32_t size;
  uint32_t capacity;
  uint16_t *data;
} indent_vec;

typedef struct {
  uint32_t size;
  uint32_t capacity;
  uint8_t *data;
} delimiter_vec;

typedef struct {
  indent_vec indents;
  delimiter_vec delimiters;
} Scanner;

indent_vec indent_vec_new(void) {
  indent_vec vec = {0, 1, calloc(1, sizeof(uint16_t))};
  return vec;
}

delimiter_vec delimiter_vec_new(void) {
  delimiter_vec vec = {0, 1, calloc(1, sizeof(uint8_t))};
  return vec;
}

static uint32_t grown(uint32_t size) { return size * 2 > 16 ? size * 2 : 16; }

static void indent_push(indent_vec *vec, uint32_t column) {
  if (vec->size == vec->capacity) {
    uint32_t capacity = grown(vec->size);
    uint16_t *tmp = realloc(vec->data, capacity * sizeof(uint16_t));
    assert(tmp != NULL);
    if (!tmp) abort();
    vec->data = tmp;
    vec->capacity = capacity;
  }
  vec->data[vec->size++] = (uint16_t)column;
}

static void delimiter_push(delimiter_vec *vec, uint8_t kind) {
  if (vec->size == vec->capacity) {
    uint32_t capacity = grown(vec->size);
    uint8_t *tmp = realloc(vec->data, capacity);
    assert(tmp != NULL);
    if (!tmp) abort();
    vec->data = tmp;
    vec->capacity = capacity;
  }
  vec->data[vec->size++] = kind;
}

void *tree_sitter_hoon_external_scanner_create(void) {
  Scanner *scanner = calloc(1, sizeof(Scanner));
  if (!scanner) abort();
  scanner->indents.data = calloc(1, sizeof(uint16_t));
  scanner->indents.capacity = 1;
  scanner->delimiters.data = calloc(1, sizeof(uint8_t));
  scanner->delimiters.capacity = 1;
  if (!scanner->indents.data || !scanner->delimiters.data) abort();
  indent_push(&scanner->indents, 0);
  return scanner;
}

void tree_sitter_hoon_external_scanner_destroy(void *payload) {
  Scanner *scanner = payload;
  free(scanner->indents.data);
  free(scanner->delimiters.data);
  free(scanner);
}

unsigned tree_sitter_hoon_external_scanner_serialize(void *payload, char *buffer) {
  Scanner *scanner = payload;
  uint32_t n = scanner->delimiters.size < 255 ? scanner->delimiters.size : 255;
  unsigned length = 0;
  buffer[length++] = (char)n;
  memcpy(buffer + length, scanner->delimiters.data, n);
  length += n;
  for (uint32_t i = 1; i < scanner->indents.size && length < TREE_SITTER_SERIALIZATION_BUFFER_SIZE; i++) {
    buffer[length++] = (char)(uint8_t)scanner->indents.data[i];
  }
  return length;
}

// A saved string count beyond the bytes that follow it counts only those
// bytes.
void tree_sitter_hoon_external_scanner_deserialize(void *payload, const char *buffer, unsigned length) {
  Scanner *scanner = payload;
  scanner->indents.size = 0;
  scanner->delimiters.size = 0;
  indent_push(&scanner->indents, 0);
  if (length == 0) return;
  uint32_t n = (uint8_t)buffer[0];
  if (n > length - 1) n = length - 1;
  if (n > 0) {
    if (scanner->delimiters.capacity < n) {
      uint8_t *tmp = realloc(scanner->delimiters.data, n);
      assert(tmp != NULL);
      if (!tmp) abort();
      scanner->delimiters.data = tmp;
      scanner->delimiters.capacity = n;
    }
    memcpy(scanner->delimiters.data, buffer + 1, n);
    scanner->delimiters.size = n;
  }
  for (unsigned i = 1 + n; i < length; i++) indent_push(&scanner->indents, (uint8_t)buffer[i]);
}

static void consume(TSLexer *lexer) { lexer->advance(lexer, false); }
static void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

// The text of the innermost open string.
static bool scan_content(Scanner *scanner, TSLexer *lexer, bool recovering, bool *handled) {
  uint8_t kind = scanner->delimiters.data[scanner->delimiters.size - 1];
  int32_t quote = (kind & CORD) ? '\'' : '"';
  bool tape = (kind & TAPE) != 0;
  bool triple = (kind & TRIPLE) != 0;
  bool has_content = false;
  *handled = true;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '\\') {
      consume(lexer);
      int32_t next = lexer->lookahead;
      if (next == quote || next == '\\' || next == '{' || next == '}') consume(lexer);
      if (tape) continue;
      lexer->mark_end(lexer);
      lexer->result_symbol = STRING_CONTENT;
      return has_content;
    }
    if (lexer->eof(lexer)) {
      // A string never closed. While the parser recovers its text goes out
      // as content, so that the rest of the input is not read again at
      // every position the parser skips.
      if (recovering && has_content) {
        lexer->mark_end(lexer);
        lexer->result_symbol = STRING_CONTENT;
        return true;
      }
      *handled = false;
      return false;
    }
    if (c == '{' && tape) {
      lexer->mark_end(lexer);
      lexer->result_symbol = STRING_CONTENT;
      return has_content;
    }
    if (c == quote && !triple) {
      if (has_content) {
        lexer->mark_end(lexer);
        lexer->result_symbol = STRING_CONTENT;
        return true;
      }
      consume(lexer);
      scanner->delimiters.size--;
      lexer->result_symbol = STRING_END;
      lexer->mark_end(lexer);
      return true;
    }
    if (c == quote && triple) {
      lexer->mark_end(lexer);
      consume(lexer);
      if (lexer->lookahead != quote) {
        lexer->mark_end(lexer);
        lexer->result_symbol = STRING_CONTENT;
        return true;
      }
      consume(lexer);
      if (lexer->lookahead != quote) {
        lexer->mark_end(lexer);
        lexer->result_symbol = STRING_CONTENT;
        return true;
      }
      if (has_content) {
        lexer->result_symbol = STRING_CONTENT;
        return true;
      }
      consume(lexer);
      lexer->mark_end(lexer);
      scanner->delimiters.size--;
      lexer->result_symbol = STRING_END;
      return true;
    }
    if (c == '\n' && has_content && !triple) return false;
    consume(lexer);
    has_content = true;
  }
}

bool tree_sitter_hoon_external_scanner_scan(void *payload, TSLexer *lexer, const bool *valid_symbols) {
  Scanner *scanner = payload;

  if (valid_symbols[STRING_CONTENT] && scanner->delimiters.size > 0) {
    bool recovering = valid_symbols[INDENT] && valid_symbols[STRING_START] && valid_symbols[STRING_END];
    bool handled;
    bool found = scan_content(scanner, lexer, recovering, &handled);
    if (handled) return found;
  }

  lexer->mark_end(lexer);
  uint32_t column = 0;
  bool saw_newline = false;
  // Only spaces and line feeds are passed: no token of the language holds a
  // tab, form feed or carriage return here, and passing a run of them would
  // read the rest of it again at every position the parser skips.
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '\n') {
      column = 0;
      saw_newline = true;
      skip(lexer);
    } else if (c == ' ') {
      column += 1;
      skip(lexer);
    } else if (c == '\\') {
      // A line continuation.
      skip(lexer);
      if (lexer->lookahead == '\r') skip(lexer);
      if (lexer->lookahead == '\n') {
        skip(lexer);
        continue;
      }
      if (lexer->eof(lexer)) continue;
      return false;
    } else {
      break;
    }
  }

  bool at_end = lexer->eof(lexer);
  if (at_end) column = 0;
  // A saved level keeps only the low 8 bits of its column (entry 0, never
  // saved, is exact). The indent is valid only while the parser recovers,
  // where it is valid at every scan: a line past column 255 would be deeper
  // than the level it has just opened each time it is scanned again, so a
  // restored level that has the line's low 8 bits stands for the line's own
  // column.
  uint32_t top = scanner->indents.size > 0 ? scanner->indents.data[scanner->indents.size - 1] : 0;
  bool deeper = column > top && !(scanner->indents.size > 1 && (column & 0xFF) == top);
  if ((at_end || saw_newline) && scanner->indents.size > 0 && valid_symbols[INDENT] && deeper) {
    indent_push(&scanner->indents, column);
    lexer->result_symbol = INDENT;
    return true;
  }
  if (!valid_symbols[STRING_START]) return false;
  int32_t quote = lexer->lookahead;
  uint8_t kind;
  if (quote == '"' || quote == '\'') {
    uint8_t single = quote == '"' ? TAPE : CORD;
    consume(lexer);
    lexer->mark_end(lexer);
    kind = single;
    if (lexer->lookahead == quote) {
      consume(lexer);
      if (lexer->lookahead == quote) {
        consume(lexer);
        lexer->mark_end(lexer);
        kind = single | TRIPLE;
      }
    }
  } else {
    return false;
  }
  delimiter_push(&scanner->delimiters, kind);
  lexer->result_symbol = STRING_START;
  return true;
}
