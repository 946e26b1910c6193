// Motoko's external tokens: the pieces of text literals (their escapes are
// read by the generated lexer in between), nested block comments, line and
// documentation comments, and the infix operators " > ", " < " and " >>",
// which exist only with white space before them (and, for " > " and " < ",
// after them), so that the same characters without it stay the angle
// brackets of type arguments and type parameters.

#include "tree_sitter/parser.h"
#include "quillmere_charclass.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>

enum TokenType {
  TEXT_LITERAL_BEGIN,
  TEXT_LITERAL_CONTENT,
  TEXT_LITERAL_END,
  BLOCK_COMMENT_BEGIN,
  BLOCK_COMMENT_CONTENT,
  BLOCK_COMMENT_END,
  LINE_COMMENT_BEGIN,
  LINE_COMMENT_CONTENT,
  DOC_COMMENT_BEGIN,
  DOC_COMMENT_CONTENT,
  SPACED_GREATER,
  SPACED_LESS,
  SPACED_SHIFT_RIGHT,
};

enum Mode {
  MODE_NORMAL = 1,
  MODE_TEXT = 2,
  MODE_BLOCK_COMMENT = 3,
  MODE_LINE_COMMENT = 4,
  MODE_DOC_COMMENT = 5,
};

typedef struct {
  int32_t mode;   // what the input is inside; see enum Mode (others: normal)
  int32_t depth;  // nesting depth of the open block comment
} motoko_scanner_state;

// Saved form: byte 0 the low bits of mode, byte 1 those of depth, both read
// back as signed bytes; the remaining six bytes carry nothing.
#define SERIALIZED_SIZE 8

static inline void take(TSLexer *lexer) { lexer->advance(lexer, false); }

static inline void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

// The end of input reads as 0, which is no white space: a run of blanks
// stops there without asking the lexer at every character.
static inline bool at_space(TSLexer *lexer) { return quillmere_iswspace(lexer->lookahead); }

void *tree_sitter_motoko_external_scanner_create(void) {
  motoko_scanner_state *state = malloc(sizeof(motoko_scanner_state));
  if (state != NULL) {
    state->mode = MODE_NORMAL;
    state->depth = 0;
  }
  return state;
}

void tree_sitter_motoko_external_scanner_destroy(void *payload) { free(payload); }

void tree_sitter_motoko_external_scanner_reset(void *payload) {
  motoko_scanner_state *state = payload;
  if (state == NULL) return;
  state->mode = MODE_NORMAL;
  state->depth = 0;
}

unsigned tree_sitter_motoko_external_scanner_serialize(void *payload, char *buffer) {
  motoko_scanner_state *state = payload;
  if (state == NULL) return 0;
  buffer[0] = (char)(uint8_t)(state->mode & 0xFF);
  buffer[1] = (char)(uint8_t)(state->depth & 0xFF);
  return SERIALIZED_SIZE;
}

// Any length other than the saved size keeps the payload as it is.
void tree_sitter_motoko_external_scanner_deserialize(void *payload, const char *buffer,
                                                     unsigned length) {
  motoko_scanner_state *state = payload;
  if (state == NULL) return;
  // Length 0 starts a parse, and the runtime may keep one payload across
  // parses: start from the state create gives, so that nothing an earlier
  // parse left behind carries over.
  if (length == 0) {
    state->mode = MODE_NORMAL;
    state->depth = 0;
    return;
  }
  if (length != SERIALIZED_SIZE) return;
  state->mode = (int8_t)(uint8_t)buffer[0];
  state->depth = (int8_t)(uint8_t)buffer[1];
}

static bool scan_text(motoko_scanner_state *state, TSLexer *lexer, const bool *valid_symbols) {
  if (valid_symbols[TEXT_LITERAL_END] && lexer->lookahead == '"') {
    take(lexer);
    state->mode = MODE_NORMAL;
    lexer->result_symbol = TEXT_LITERAL_END;
    return true;
  }
  if (valid_symbols[TEXT_LITERAL_CONTENT] && lexer->lookahead != '\\') {
    take(lexer);
    while (!lexer->eof(lexer) && lexer->lookahead != '"' && lexer->lookahead != '\\') {
      take(lexer);
    }
    lexer->result_symbol = TEXT_LITERAL_CONTENT;
    return true;
  }
  return false;
}

static bool scan_block_comment(motoko_scanner_state *state, TSLexer *lexer,
                               const bool *valid_symbols) {
  if (valid_symbols[BLOCK_COMMENT_END] && lexer->lookahead == '*' && state->depth == 1) {
    lexer->mark_end(lexer);
    take(lexer);
    if (lexer->lookahead == '/') {
      take(lexer);
      lexer->mark_end(lexer);
      state->mode = MODE_NORMAL;
      state->depth = 0;
      lexer->result_symbol = BLOCK_COMMENT_END;
      return true;
    }
    // The "*" stays taken and the content goes on after it.
  }

  if (!valid_symbols[BLOCK_COMMENT_CONTENT]) return false;

  // The depth is counted locally and stored only with the claimed token.
  int32_t depth = state->depth;
  for (;;) {
    if (lexer->eof(lexer)) {
      lexer->mark_end(lexer);
      state->depth = depth;
      lexer->result_symbol = BLOCK_COMMENT_CONTENT;
      return true;
    }
    int32_t c = lexer->lookahead;
    if (c == '/') {
      take(lexer);
      if (lexer->lookahead == '*') {
        take(lexer);
        if (depth < INT32_MAX) depth++;
      }
    } else if (c == '*') {
      if (depth == 1) lexer->mark_end(lexer);
      take(lexer);
      if (lexer->lookahead == '/') {
        if (depth == 0 || depth == 1) {
          state->depth = depth;
          lexer->result_symbol = BLOCK_COMMENT_CONTENT;
          return true;
        }
        take(lexer);
        if (depth > INT32_MIN) depth--;
      }
    } else {
      take(lexer);
    }
  }
}

static bool scan_comment_line(motoko_scanner_state *state, TSLexer *lexer, int token) {
  while (!lexer->eof(lexer) && lexer->lookahead != '\n') take(lexer);
  state->mode = MODE_NORMAL;
  lexer->result_symbol = (TSSymbol)token;
  return true;
}

static bool scan_normal(motoko_scanner_state *state, TSLexer *lexer, bool at_end,
                        const bool *valid_symbols) {
  if (!at_end && quillmere_iswspace(lexer->lookahead)) {
    while (at_space(lexer)) skip(lexer);

    if (lexer->lookahead == '>' &&
        (valid_symbols[SPACED_GREATER] || valid_symbols[SPACED_SHIFT_RIGHT])) {
      take(lexer);
      if (lexer->lookahead == '>' && valid_symbols[SPACED_SHIFT_RIGHT]) {
        take(lexer);
        if (lexer->lookahead != '=') {
          lexer->result_symbol = SPACED_SHIFT_RIGHT;
          return true;
        }
        return false;
      }
      if (lexer->lookahead != '>' && valid_symbols[SPACED_GREATER] && at_space(lexer)) {
        lexer->result_symbol = SPACED_GREATER;
        return true;
      }
      return false;
    }

    if (lexer->lookahead == '<' && valid_symbols[SPACED_LESS]) {
      take(lexer);
      if (at_space(lexer)) {
        lexer->result_symbol = SPACED_LESS;
        return true;
      }
      return false;
    }
  }

  if (valid_symbols[TEXT_LITERAL_BEGIN] && lexer->lookahead == '"') {
    take(lexer);
    state->mode = MODE_TEXT;
    lexer->result_symbol = TEXT_LITERAL_BEGIN;
    return true;
  }

  if (!(valid_symbols[BLOCK_COMMENT_BEGIN] || valid_symbols[LINE_COMMENT_BEGIN] ||
        valid_symbols[DOC_COMMENT_BEGIN]) ||
      lexer->lookahead != '/') {
    return false;
  }
  lexer->mark_end(lexer);
  take(lexer);

  if (valid_symbols[BLOCK_COMMENT_BEGIN] && lexer->lookahead == '*') {
    take(lexer);
    lexer->mark_end(lexer);
    if (state->depth < INT32_MAX) state->depth++;
    state->mode = MODE_BLOCK_COMMENT;
    lexer->result_symbol = BLOCK_COMMENT_BEGIN;
    return true;
  }

  if (!(valid_symbols[LINE_COMMENT_BEGIN] || valid_symbols[DOC_COMMENT_BEGIN]) ||
      lexer->lookahead != '/') {
    return false;
  }
  take(lexer);

  if (valid_symbols[DOC_COMMENT_BEGIN] && lexer->lookahead == '/') {
    take(lexer);
    lexer->mark_end(lexer);
    state->mode = MODE_DOC_COMMENT;
    lexer->result_symbol = DOC_COMMENT_BEGIN;
    return true;
  }

  if (valid_symbols[LINE_COMMENT_BEGIN]) {
    lexer->mark_end(lexer);
    state->mode = MODE_LINE_COMMENT;
    lexer->result_symbol = LINE_COMMENT_BEGIN;
    return true;
  }
  return false;
}

bool tree_sitter_motoko_external_scanner_scan(void *payload, TSLexer *lexer,
                                              const bool *valid_symbols) {
  motoko_scanner_state *state = payload;
  if (state == NULL) return false;
  bool at_end = lexer->eof(lexer);

  switch (state->mode) {
    case MODE_TEXT:
      if (at_end) return false;
      return scan_text(state, lexer, valid_symbols);
    case MODE_BLOCK_COMMENT:
      if (at_end) return false;
      return scan_block_comment(state, lexer, valid_symbols);
    case MODE_LINE_COMMENT:
      if (at_end || !valid_symbols[LINE_COMMENT_CONTENT]) return false;
      return scan_comment_line(state, lexer, LINE_COMMENT_CONTENT);
    case MODE_DOC_COMMENT:
      if (at_end || !valid_symbols[DOC_COMMENT_CONTENT]) return false;
      return scan_comment_line(state, lexer, DOC_COMMENT_CONTENT);
    default:
      return scan_normal(state, lexer, at_end, valid_symbols);
  }
}
