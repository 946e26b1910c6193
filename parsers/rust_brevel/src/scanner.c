// External scanner of the Rust grammar: string and raw-string text, float
// literals, nested block comments, doc-comment markers and frontmatter.

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>

#include "quillmere_charclass.h"

enum TokenType {
  STRING_CONTENT,
  STRING_CLOSE,
  RAW_STRING_LITERAL_START,
  RAW_STRING_LITERAL_CONTENT,
  RAW_STRING_LITERAL_END,
  FLOAT_LITERAL,
  OUTER_BLOCK_DOC_COMMENT_START,
  OUTER_LINE_DOC_COMMENT_START,
  INNER_BLOCK_DOC_COMMENT_MARKER,
  BLOCK_COMMENT_CONTENT,
  LINE_DOC_CONTENT,
  FRONTMATTER_START,
  FRONTMATTER_CONTENT,
  FRONTMATTER_END,
  ERROR_SENTINEL,
};

// Both counts fit one byte: a raw string or a frontmatter fence with more
// than 255 "#" or dashes is not opened at all, so a count is never wrapped.
typedef struct {
  uint8_t raw_hash_count;
  uint8_t frontmatter_dash_count;
} RustScannerState;

#define MAX_DELIMITER_COUNT 255

static inline void consume(TSLexer *lexer) { lexer->advance(lexer, false); }

static inline void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

static inline bool is_digit(int32_t c) { return c >= '0' && c <= '9'; }

static inline bool is_digit_or_underscore(int32_t c) { return is_digit(c) || c == '_'; }

void *tree_sitter_rust_brevel_external_scanner_create(void) {
  return calloc(1, sizeof(RustScannerState));
}

void tree_sitter_rust_brevel_external_scanner_destroy(void *payload) { free(payload); }

unsigned tree_sitter_rust_brevel_external_scanner_serialize(void *payload, char *buffer) {
  RustScannerState *state = payload;
  buffer[0] = (char)state->raw_hash_count;
  buffer[1] = (char)state->frontmatter_dash_count;
  return 2;
}

void tree_sitter_rust_brevel_external_scanner_deserialize(void *payload, const char *buffer,
                                                          unsigned length) {
  RustScannerState *state = payload;
  state->raw_hash_count = 0;
  if (length == 2) {
    state->raw_hash_count = (uint8_t)buffer[0];
    state->frontmatter_dash_count = (uint8_t)buffer[1];
  }
}

// An optional "b" or "c", "r", a run of "#" and the opening quote.
static bool scan_raw_string_start(RustScannerState *state, TSLexer *lexer) {
  if (lexer->lookahead == 'b' || lexer->lookahead == 'c') consume(lexer);
  if (lexer->lookahead != 'r') return false;
  consume(lexer);

  uint32_t hash_count = 0;
  while (lexer->lookahead == '#') {
    consume(lexer);
    hash_count++;
    if (hash_count > MAX_DELIMITER_COUNT) return false;
  }
  if (lexer->lookahead != '"') return false;
  consume(lexer);

  state->raw_hash_count = (uint8_t)hash_count;
  lexer->result_symbol = RAW_STRING_LITERAL_START;
  return true;
}

// The text up to a quote followed by the opening's number of "#". A raw
// string that the input ends in takes the rest of the input as its text: no
// end can follow it, so the parse fails there as before, and every later
// opening in that text, left open too, is not read to the end again from a
// state the parser resumes at each of them.
static bool scan_raw_string_content(RustScannerState *state, TSLexer *lexer) {
  bool consumed = false;
  for (;;) {
    if (lexer->eof(lexer)) {
      if (!consumed) return false;
      lexer->mark_end(lexer);
      lexer->result_symbol = RAW_STRING_LITERAL_CONTENT;
      return true;
    }
    consumed = true;
    if (lexer->lookahead != '"') {
      consume(lexer);
      continue;
    }
    lexer->mark_end(lexer);
    consume(lexer);
    unsigned hash_count = 0;
    while (lexer->lookahead == '#' && hash_count < state->raw_hash_count) {
      consume(lexer);
      hash_count++;
    }
    if (hash_count == state->raw_hash_count) {
      lexer->result_symbol = RAW_STRING_LITERAL_CONTENT;
      return true;
    }
  }
}

static bool process_float_literal(TSLexer *lexer) {
  lexer->result_symbol = FLOAT_LITERAL;

  consume(lexer);
  while (is_digit_or_underscore(lexer->lookahead)) consume(lexer);

  bool has_fraction = false;
  if (lexer->lookahead == '.') {
    has_fraction = true;
    consume(lexer);
    // A method call or field access («1.max»), or a range («1..2»).
    if (quillmere_iswalpha(lexer->lookahead)) return false;
    if (lexer->lookahead == '.' || lexer->lookahead == '_') return false;
    if (is_digit(lexer->lookahead)) {
      consume(lexer);
      while (is_digit_or_underscore(lexer->lookahead)) consume(lexer);
    }
  }
  lexer->mark_end(lexer);

  if (lexer->lookahead == 'e' || lexer->lookahead == 'E') {
    consume(lexer);
    if (lexer->lookahead == '+' || lexer->lookahead == '-') consume(lexer);
    // No exponent digits: the literal ends before the "e".
    if (!is_digit_or_underscore(lexer->lookahead)) return true;
    consume(lexer);
    while (is_digit_or_underscore(lexer->lookahead)) consume(lexer);
    lexer->mark_end(lexer);
  } else if (!has_fraction) {
    // An integer, left to the generated lexer.
    return false;
  }

  if (lexer->lookahead == 'f' || lexer->lookahead == 'i' || lexer->lookahead == 'u') {
    consume(lexer);
    if (is_digit(lexer->lookahead)) {
      while (is_digit(lexer->lookahead)) consume(lexer);
      lexer->mark_end(lexer);
    }
  }
  return true;
}

// The opening fence: three or more dashes and the rest of their line.
static bool process_frontmatter_start(RustScannerState *state, TSLexer *lexer) {
  uint32_t dash_count = 0;
  while (lexer->lookahead == '-') {
    consume(lexer);
    dash_count++;
    if (dash_count > MAX_DELIMITER_COUNT) return false;
  }
  if (dash_count < 3) return false;

  state->frontmatter_dash_count = (uint8_t)dash_count;
  lexer->result_symbol = FRONTMATTER_START;
  while (!lexer->eof(lexer) && lexer->lookahead != '\n') consume(lexer);
  if (lexer->lookahead == '\n') consume(lexer);
  return true;
}

static unsigned consume_fence_dashes(RustScannerState *state, TSLexer *lexer) {
  unsigned dash_count = 0;
  while (lexer->lookahead == '-' && dash_count < state->frontmatter_dash_count) {
    consume(lexer);
    dash_count++;
  }
  return dash_count;
}

// The lines up to the first one that starts with the opening fence's dashes.
static bool process_frontmatter(RustScannerState *state, TSLexer *lexer) {
  lexer->mark_end(lexer);
  unsigned dash_count = consume_fence_dashes(state, lexer);
  for (;;) {
    if (dash_count == state->frontmatter_dash_count) {
      lexer->result_symbol = FRONTMATTER_CONTENT;
      return true;
    }
    while (!lexer->eof(lexer) && lexer->lookahead != '\n') consume(lexer);
    if (lexer->eof(lexer)) return false;
    lexer->mark_end(lexer);
    consume(lexer);
    dash_count = consume_fence_dashes(state, lexer);
  }
}

// "/**" and "///"; "/**/", "/***", "////", "//!" and "/*!" are left to the
// generated lexer.
static bool process_doc_comment_start(TSLexer *lexer) {
  consume(lexer);
  if (lexer->lookahead == '*') {
    consume(lexer);
    if (lexer->lookahead != '*') return false;
    consume(lexer);
    if (lexer->lookahead == '*' || lexer->lookahead == '/') return false;
    lexer->result_symbol = OUTER_BLOCK_DOC_COMMENT_START;
    return true;
  }
  if (lexer->lookahead == '/') {
    consume(lexer);
    if (lexer->lookahead != '/') return false;
    consume(lexer);
    if (lexer->lookahead == '/') return false;
    lexer->result_symbol = OUTER_LINE_DOC_COMMENT_START;
    return true;
  }
  return false;
}

typedef enum {
  BLOCK_NORMAL,
  BLOCK_AFTER_STAR,
  BLOCK_AFTER_SLASH,
} BlockCommentState;

// The text of a block comment after "/*" (or after its "!"), nested comments
// included, up to the "*/" that closes it.
static bool scan_block_comment(TSLexer *lexer, const bool *valid_symbols) {
  if (valid_symbols[INNER_BLOCK_DOC_COMMENT_MARKER] && lexer->lookahead == '!') {
    consume(lexer);
    lexer->result_symbol = INNER_BLOCK_DOC_COMMENT_MARKER;
    return true;
  }

  int32_t first = lexer->lookahead;
  consume(lexer);
  if (!valid_symbols[BLOCK_COMMENT_CONTENT]) return false;

  BlockCommentState state = BLOCK_NORMAL;
  if (first == '/') {
    state = BLOCK_AFTER_SLASH;
  } else if (first == '*') {
    // "/*" directly followed by "*/": an empty comment.
    if (lexer->lookahead == '/') return false;
    state = BLOCK_AFTER_STAR;
  }

  lexer->result_symbol = BLOCK_COMMENT_CONTENT;
  if (lexer->eof(lexer)) return true;

  uint64_t depth = 1;
  for (;;) {
    int32_t c = lexer->lookahead;
    switch (state) {
      case BLOCK_NORMAL:
        lexer->mark_end(lexer);
        state = c == '/' ? BLOCK_AFTER_SLASH : c == '*' ? BLOCK_AFTER_STAR : BLOCK_NORMAL;
        break;
      case BLOCK_AFTER_STAR:
        if (c == '/') {
          depth--;
          state = BLOCK_NORMAL;
        } else if (c == '*') {
          lexer->mark_end(lexer);
        } else {
          state = BLOCK_NORMAL;
        }
        break;
      case BLOCK_AFTER_SLASH:
        if (c == '*') {
          depth++;
          state = BLOCK_NORMAL;
        } else if (c != '/') {
          state = BLOCK_NORMAL;
        }
        break;
    }
    consume(lexer);
    // The "*/" of a nested comment belongs to the text.
    if (c == '/' && depth != 0) lexer->mark_end(lexer);
    if (lexer->eof(lexer) || depth == 0) break;
  }
  return true;
}

bool tree_sitter_rust_brevel_external_scanner_scan(void *payload, TSLexer *lexer,
                                                   const bool *valid_symbols) {
  RustScannerState *state = payload;

  if (valid_symbols[ERROR_SENTINEL]) return false;

  if (valid_symbols[BLOCK_COMMENT_CONTENT] || valid_symbols[INNER_BLOCK_DOC_COMMENT_MARKER]) {
    return scan_block_comment(lexer, valid_symbols);
  }

  if (valid_symbols[STRING_CONTENT] && !valid_symbols[FLOAT_LITERAL] &&
      lexer->lookahead != '"' && lexer->lookahead != '\\') {
    while (!lexer->eof(lexer)) {
      consume(lexer);
      if (lexer->lookahead == '"' || lexer->lookahead == '\\') {
        lexer->mark_end(lexer);
        lexer->result_symbol = STRING_CONTENT;
        return true;
      }
    }
  }

  if (valid_symbols[STRING_CLOSE] && lexer->lookahead == '"') {
    consume(lexer);
    lexer->mark_end(lexer);
    lexer->result_symbol = STRING_CLOSE;
    return true;
  }

  if (valid_symbols[LINE_DOC_CONTENT]) {
    lexer->result_symbol = LINE_DOC_CONTENT;
    while (!lexer->eof(lexer)) {
      int32_t c = lexer->lookahead;
      consume(lexer);
      if (c == '\n') break;
    }
    return true;
  }

  while (quillmere_iswspace(lexer->lookahead)) skip(lexer);

  int32_t c = lexer->lookahead;

  if (valid_symbols[RAW_STRING_LITERAL_START] && (c == 'b' || c == 'c' || c == 'r')) {
    return scan_raw_string_start(state, lexer);
  }

  if (valid_symbols[RAW_STRING_LITERAL_CONTENT]) {
    return scan_raw_string_content(state, lexer);
  }

  if (c == '"' && valid_symbols[RAW_STRING_LITERAL_END]) {
    consume(lexer);
    for (unsigned i = 0; i < state->raw_hash_count; i++) consume(lexer);
    lexer->result_symbol = RAW_STRING_LITERAL_END;
    return true;
  }

  if (is_digit(c) && valid_symbols[FLOAT_LITERAL]) {
    return process_float_literal(lexer);
  }

  if (c == '-' && valid_symbols[FRONTMATTER_START]) {
    return process_frontmatter_start(state, lexer);
  }

  if (valid_symbols[FRONTMATTER_CONTENT]) {
    return process_frontmatter(state, lexer);
  }

  if (valid_symbols[FRONTMATTER_END]) {
    consume(lexer);
    for (unsigned i = 0; i < state->frontmatter_dash_count; i++) consume(lexer);
    lexer->result_symbol = FRONTMATTER_END;
    return true;
  }

  if (c == '/' &&
      (valid_symbols[OUTER_BLOCK_DOC_COMMENT_START] || valid_symbols[OUTER_LINE_DOC_COMMENT_START])) {
    return process_doc_comment_start(lexer);
  }

  return false;
}
