#include "tree_sitter/array.h"
#include "tree_sitter/parser.h"

#include <assert.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>

enum TokenType {
  BLOCK_START,
  BLOCK_END,
  LINE_SEPARATOR,
  ATTR_VALUE_OPENING_QUOTE_SINGLE,
  ATTR_VALUE_OPENING_QUOTE_DOUBLE,
  ATTR_VALUE_CONTENT,
  ATTR_VALUE_INTERPOLATION_START,
  ATTR_VALUE_INTERPOLATION_RUBY,
  ATTR_VALUE_INTERPOLATION_END,
  ATTR_SPLAT,
  ATTR_VALUE_RUBY_P,
  ATTR_VALUE_RUBY_S,
  ATTR_VALUE_RUBY_B,
  RUBY,
  ERROR_SENTINEL,
};

typedef struct {
  Array(uint16_t) indents;
  int32_t dedents_to_output;
  char quote;
  int32_t brace_depth;
} Scanner;

// The saved state: pending block ends (2 bytes), the quote, the brace depth
// (1 byte each), the number of levels (1 byte), then each level in 2 bytes,
// the bottom level first; multi-byte values are little-endian.
#define HEADER_SIZE 5
#define MAX_SAVED_SIZE (TREE_SITTER_SERIALIZATION_BUFFER_SIZE - 1)

static void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

static bool is_blank(int32_t c) { return c == ' ' || c == '\t'; }

// The rest of a code line; a trailing comma or backslash carries it over
// the line end, and blank lines and leading blanks after it belong to it.
// An output marker directly followed by "<", ">" or an apostrophe carries
// whitespace modifiers, which the main lexer reads: the code starts after
// them.
static bool scan_ruby_line(TSLexer *lexer) {
  int32_t first = lexer->lookahead;
  if (first == '<' || first == '>' || first == '\'') return false;
  bool continued = false;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '\n') {
      if (!continued) break;
    } else if (lexer->eof(lexer)) {
      break;
    } else if (c == ',' || c == '\\') {
      continued = true;
    } else if (!is_blank(c)) {
      continued = false;
    }
    advance(lexer);
  }
  lexer->result_symbol = RUBY;
  return true;
}

// Literal text of a quoted value up to an interpolation or the value's own
// quote outside braces. With `fresh` false the scan has passed over one "#"
// that opens no interpolation, which then belongs to the text.
static bool scan_attr_value_static(Scanner *scanner, TSLexer *lexer, bool fresh) {
  if (lexer->eof(lexer)) return false;
  bool has_text = !fresh;
  if (has_text) lexer->mark_end(lexer);
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '#') {
      advance(lexer);
      if (lexer->lookahead == '{') {
        lexer->result_symbol = ATTR_VALUE_CONTENT;
        return true;
      }
      lexer->mark_end(lexer);
      has_text = true;
      if (lexer->eof(lexer)) return false;
      continue;
    }
    if (c == '{') {
      scanner->brace_depth++;
    } else if (c == '}') {
      if (scanner->brace_depth <= 0) {
        scanner->quote = 0;
        scanner->brace_depth = 0;
        return false;
      }
      scanner->brace_depth--;
    } else if (c == (unsigned char)scanner->quote && scanner->brace_depth == 0) {
      if (!has_text) return false;
      lexer->result_symbol = ATTR_VALUE_CONTENT;
      return true;
    }
    advance(lexer);
    lexer->mark_end(lexer);
    has_text = true;
    if (lexer->eof(lexer)) return false;
  }
}

// The Ruby code of an interpolation, up to the brace that closes it.
static bool scan_interpolation_ruby(Scanner *scanner, TSLexer *lexer) {
  if (lexer->eof(lexer)) return false;
  int32_t depth = 0;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '{') {
      depth++;
      scanner->brace_depth++;
    } else if (c == '}') {
      if (depth == 0) break;
      depth--;
      scanner->brace_depth--;
    }
    advance(lexer);
    if (lexer->eof(lexer)) return false;
  }
  lexer->result_symbol = ATTR_VALUE_INTERPOLATION_RUBY;
  return true;
}

// An unquoted Ruby value: up to a blank, a line end or `close` (0 for none)
// outside brackets. Only the bracket kind that opened the outermost group
// is counted; a comma or backslash carries the value over blanks and line
// ends.
static bool scan_attr_ruby(TSLexer *lexer, int32_t close, enum TokenType token) {
  int32_t nesting = 0;
  int32_t pair_open = 0;
  int32_t pair_close = 0;
  for (;;) {
    if (lexer->eof(lexer)) break;
    int32_t c = lexer->lookahead;
    bool counting = false;
    if (close != 0 && c == close) {
      if (nesting == 0) break;
      counting = true;
    } else if (is_blank(c)) {
      if (nesting == 0) break;
      counting = true;
    } else {
      if (c == ',' || c == '\\') {
        bool ended = false;
        for (;;) {
          int32_t d = lexer->lookahead;
          if (d != '\n' && d != ' ' && d != '\t' && d != ',' && d != '\\') break;
          advance(lexer);
          if (lexer->eof(lexer)) {
            ended = true;
            break;
          }
        }
        if (ended) break;
        c = lexer->lookahead;
        if (close != 0 && c == close && nesting == 0) break;
      }
      if (nesting > 0) {
        counting = true;
      } else if (c == '(' || c == '[' || c == '{') {
        nesting = 1;
        pair_open = c;
        pair_close = c == '(' ? ')' : c == '[' ? ']' : '}';
      }
    }
    if (counting) {
      if (c == pair_open) {
        nesting++;
      } else if (c == pair_close) {
        nesting--;
      }
    }
    advance(lexer);
    if (lexer->lookahead == '\n') break;
  }
  if (nesting != 0) return false;
  lexer->result_symbol = token;
  return true;
}

static bool scan_attr_tokens(Scanner *scanner, TSLexer *lexer, const bool *valid_symbols) {
  if (valid_symbols[RUBY] && !valid_symbols[ERROR_SENTINEL]) return scan_ruby_line(lexer);

  if ((valid_symbols[ATTR_VALUE_OPENING_QUOTE_SINGLE] ||
       valid_symbols[ATTR_VALUE_OPENING_QUOTE_DOUBLE]) &&
      (lexer->lookahead == '"' || lexer->lookahead == '\'')) {
    scanner->quote = (char)lexer->lookahead;
    scanner->brace_depth = 0;
    lexer->result_symbol = lexer->lookahead == '"' ? ATTR_VALUE_OPENING_QUOTE_DOUBLE
                                                   : ATTR_VALUE_OPENING_QUOTE_SINGLE;
    advance(lexer);
    return true;
  }

  // While the parser recovers (and when a token that its state has no
  // reading for is read again with every token valid) the scanner is tried
  // at every position skipped over. The short tokens are still given there,
  // but the readers of value text and code, which may read on to the end of
  // the text from each of those positions, decline and leave the text to
  // the main lexer.
  bool recovering = valid_symbols[ERROR_SENTINEL];

  if (valid_symbols[ATTR_VALUE_INTERPOLATION_START] && valid_symbols[ATTR_VALUE_CONTENT]) {
    if (lexer->lookahead == '#') {
      advance(lexer);
      if (lexer->lookahead == '{') {
        scanner->brace_depth++;
        advance(lexer);
        lexer->result_symbol = ATTR_VALUE_INTERPOLATION_START;
        return true;
      }
      if (recovering) return false;
      return scan_attr_value_static(scanner, lexer, false);
    }
    if (recovering) return false;
    return scan_attr_value_static(scanner, lexer, true);
  }

  if (valid_symbols[ATTR_VALUE_INTERPOLATION_RUBY]) return scan_interpolation_ruby(scanner, lexer);

  if (valid_symbols[ATTR_VALUE_INTERPOLATION_END] && lexer->lookahead == '}') {
    if (scanner->brace_depth < 1) return false;
    scanner->brace_depth--;
    advance(lexer);
    lexer->result_symbol = ATTR_VALUE_INTERPOLATION_END;
    return true;
  }

  if (valid_symbols[ATTR_SPLAT] || valid_symbols[ATTR_VALUE_RUBY_P] ||
      valid_symbols[ATTR_VALUE_RUBY_S] || valid_symbols[ATTR_VALUE_RUBY_B]) {
    int32_t c = lexer->lookahead;
    if (c == '\t' || c == '\n' || c == ' ') return false;
    if (valid_symbols[ATTR_VALUE_RUBY_P]) return scan_attr_ruby(lexer, ')', ATTR_VALUE_RUBY_P);
    if (valid_symbols[ATTR_VALUE_RUBY_S]) return scan_attr_ruby(lexer, ']', ATTR_VALUE_RUBY_S);
    if (valid_symbols[ATTR_VALUE_RUBY_B]) return scan_attr_ruby(lexer, '}', ATTR_VALUE_RUBY_B);
    return scan_attr_ruby(lexer, 0, ATTR_SPLAT);
  }

  return false;
}

static bool scan(Scanner *scanner, TSLexer *lexer, const bool *valid_symbols) {
  if (scanner->dedents_to_output >= 1) {
    if (scanner->dedents_to_output == 1 && valid_symbols[LINE_SEPARATOR]) {
      scanner->dedents_to_output = 0;
      lexer->result_symbol = LINE_SEPARATOR;
      return true;
    }
    if (valid_symbols[BLOCK_END]) {
      scanner->dedents_to_output--;
      lexer->result_symbol = BLOCK_END;
      return true;
    }
    return false;
  }

  if (!valid_symbols[BLOCK_START] && !valid_symbols[BLOCK_END] && !valid_symbols[LINE_SEPARATOR]) {
    return scan_attr_tokens(scanner, lexer, valid_symbols);
  }

  // Indentation of the next line with text: a tab counts 4, a space 1.
  int32_t column = 0;
  bool newline = false;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '\t') {
      column += 4;
    } else if (c == ' ') {
      column += 1;
    } else if (c == '\n') {
      column = 0;
      newline = true;
    } else {
      break;
    }
    skip(lexer);
  }

  if (scanner->indents.size == 0) {
    bool at_end = lexer->eof(lexer);
    array_push(&scanner->indents, (uint16_t)(at_end ? 0 : column));
    if (valid_symbols[BLOCK_START] && !at_end) {
      lexer->result_symbol = BLOCK_START;
      return true;
    }
    return false;
  }

  bool at_end = lexer->eof(lexer);
  if (at_end) {
    column = *array_front(&scanner->indents);
    newline = true;
  }

  int32_t top = *array_back(&scanner->indents);

  if (newline && valid_symbols[LINE_SEPARATOR] && column == top && !at_end) {
    lexer->result_symbol = LINE_SEPARATOR;
    return true;
  }

  if (valid_symbols[BLOCK_END] && column == top && at_end) {
    lexer->result_symbol = BLOCK_END;
    return true;
  }

  if (newline && valid_symbols[BLOCK_START] && column > top) {
    array_push(&scanner->indents, (uint16_t)column);
    lexer->result_symbol = BLOCK_START;
    return true;
  }

  if (newline && valid_symbols[BLOCK_END] && column < top) {
    // Count the levels the line closes; a column between two levels
    // matches no block.
    for (uint32_t i = scanner->indents.size; i-- > 0;) {
      if (column > *array_get(&scanner->indents, i)) {
        scanner->dedents_to_output = 0;
        return false;
      }
      scanner->dedents_to_output++;
      if (i == 0 || column == *array_get(&scanner->indents, i - 1)) break;
    }
    assert((int)scanner->indents.size >= scanner->dedents_to_output);
    if (scanner->dedents_to_output == 0) assert(false && "No dedents to output");
    scanner->indents.size -= (uint32_t)scanner->dedents_to_output;
    if (scanner->indents.size == 0) array_push(&scanner->indents, (uint16_t)column);
    lexer->result_symbol = BLOCK_END;
    return true;
  }

  return scan_attr_tokens(scanner, lexer, valid_symbols);
}

void *tree_sitter_slim_external_scanner_create(void) {
  Scanner *scanner = calloc(1, sizeof(Scanner));
  assert(scanner != NULL);
  array_init(&scanner->indents);
  return scanner;
}

void tree_sitter_slim_external_scanner_destroy(void *payload) {
  Scanner *scanner = payload;
  array_delete(&scanner->indents);
  free(scanner);
}

unsigned tree_sitter_slim_external_scanner_serialize(void *payload, char *buffer) {
  Scanner *scanner = payload;
  uint32_t levels = scanner->indents.size;
  buffer[0] = (char)(scanner->dedents_to_output & 0xFF);
  buffer[1] = (char)((scanner->dedents_to_output >> 8) & 0xFF);
  buffer[2] = scanner->quote;
  buffer[3] = (char)(scanner->brace_depth & 0xFF);
  // The count byte holds the low 8 bits; a restore takes deeper stacks from
  // the length.
  buffer[4] = (char)(levels & 0xFF);
  unsigned size = HEADER_SIZE;
  for (uint32_t i = 0; i < levels; i++) {
    if (size > MAX_SAVED_SIZE - 1) return 0;
    uint16_t level = *array_get(&scanner->indents, i);
    buffer[size++] = (char)(level & 0xFF);
    buffer[size++] = (char)(level >> 8);
  }
  return size;
}

void tree_sitter_slim_external_scanner_deserialize(void *payload, const char *buffer,
                                                   unsigned length) {
  Scanner *scanner = payload;
  array_clear(&scanner->indents);
  scanner->dedents_to_output = 0;
  scanner->quote = 0;
  scanner->brace_depth = 0;

  const uint8_t *bytes = (const uint8_t *)buffer;
  if (length >= 2) scanner->dedents_to_output = bytes[0] | (bytes[1] << 8);
  if (length >= 3) scanner->quote = (char)bytes[2];
  if (length >= 4) scanner->brace_depth = bytes[3];
  if (length < HEADER_SIZE) return;

  uint32_t count = bytes[4];
  uint32_t available = (length - HEADER_SIZE) / 2;
  // More than 255 levels: the count byte is the number's low 8 bits.
  if (available > count && (available - count) % 256 == 0) count = available;
  for (uint32_t i = 0; i < count && HEADER_SIZE + 2 * i + 1 < length; i++) {
    unsigned offset = HEADER_SIZE + 2 * i;
    array_push(&scanner->indents, (uint16_t)(bytes[offset] | (bytes[offset + 1] << 8)));
  }
}

bool tree_sitter_slim_external_scanner_scan(void *payload, TSLexer *lexer,
                                            const bool *valid_symbols) {
  return scan(payload, lexer, valid_symbols);
}
