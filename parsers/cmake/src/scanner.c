// Bracket arguments «[==[ ... ]==]», bracket comments «#[[ ... ]]» and line
// comments. The payload keeps the "=" count of the open bracket and which
// bracket token came last, so that content and close follow their opening.

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>

#include <tree_sitter/parser.h>

#include "quillmere_charclass.h"

enum TokenType {
  BRACKET_ARGUMENT_OPEN,
  BRACKET_ARGUMENT_CONTENT,
  BRACKET_ARGUMENT_CLOSE,
  BRACKET_COMMENT_OPEN,
  BRACKET_COMMENT_CONTENT,
  BRACKET_COMMENT_CLOSE,
  LINE_COMMENT,
  TOKEN_COUNT,
};

typedef struct {
  int32_t bracket_level;
  int32_t last_bracket_token;
} CMakeBracketState;

enum { STATE_SIZE = 8 };

static void take(TSLexer *lexer) { lexer->advance(lexer, false); }

static bool scan_bracket_open(CMakeBracketState *state, TSLexer *lexer) {
  if (lexer->lookahead != '[') return false;
  take(lexer);
  int32_t level = 0;
  while (lexer->lookahead == '=') {
    take(lexer);
    level++;
  }
  if (lexer->lookahead != '[') return false;
  take(lexer);
  lexer->mark_end(lexer);
  state->bracket_level = level;
  return true;
}

static bool scan_bracket_close(CMakeBracketState *state, TSLexer *lexer) {
  if (lexer->lookahead != ']') return false;
  take(lexer);
  int32_t level = 0;
  while (lexer->lookahead == '=') {
    take(lexer);
    level++;
  }
  if (level != state->bracket_level || lexer->lookahead != ']') return false;
  take(lexer);
  lexer->mark_end(lexer);
  state->bracket_level = 0;
  return true;
}

static void scan_bracket_content(CMakeBracketState *state, TSLexer *lexer) {
  while (!lexer->eof(lexer)) {
    if (lexer->lookahead == ']') {
      // The content ends before this bracket unless more text follows it.
      lexer->mark_end(lexer);
      take(lexer);
      int32_t level = 0;
      while (lexer->lookahead == '=') {
        take(lexer);
        level++;
      }
      if (level == state->bracket_level && lexer->lookahead == ']') return;
    } else {
      take(lexer);
      lexer->mark_end(lexer);
    }
  }
}

void *tree_sitter_cmake_external_scanner_create(void) {
  CMakeBracketState *state = calloc(1, sizeof(CMakeBracketState));
  if (!state) abort();
  return state;
}

void tree_sitter_cmake_external_scanner_destroy(void *payload) { free(payload); }

unsigned tree_sitter_cmake_external_scanner_serialize(void *payload, char *buffer) {
  const CMakeBracketState *state = payload;
  uint32_t fields[2] = {(uint32_t)state->bracket_level, (uint32_t)state->last_bracket_token};
  for (int f = 0; f < 2; f++) {
    for (int b = 0; b < 4; b++) buffer[f * 4 + b] = (char)((fields[f] >> (8 * b)) & 0xFF);
  }
  return STATE_SIZE;
}

void tree_sitter_cmake_external_scanner_deserialize(void *payload, const char *buffer,
                                                     unsigned length) {
  CMakeBracketState *state = payload;
  if (length != STATE_SIZE) {
    state->bracket_level = 0;
    return;
  }
  uint32_t fields[2] = {0, 0};
  for (int f = 0; f < 2; f++) {
    for (int b = 0; b < 4; b++) fields[f] |= (uint32_t)(unsigned char)buffer[f * 4 + b] << (8 * b);
  }
  state->bracket_level = (int32_t)fields[0];
  state->last_bracket_token = (int32_t)fields[1];
}

bool tree_sitter_cmake_external_scanner_scan(void *payload, TSLexer *lexer,
                                             const bool *valid_symbols) {
  CMakeBracketState *state = payload;

  // Every token valid at once means error recovery. There the content of a
  // bracket, which runs on to its close or the end of the input, is not
  // taken: no open bracket stands before it in that context.
  bool recovering = true;
  for (int i = 0; i < TOKEN_COUNT; i++) recovering = recovering && valid_symbols[i];

  // Between commands and in an argument list (and in error recovery) a
  // blank is a token of its own, so a comment or bracket is only looked for
  // where it begins. Skipping the blanks there would read the rest of a run
  // of blanks again at each of its positions.
  if (valid_symbols[LINE_COMMENT] && quillmere_iswspace(lexer->lookahead)) return false;
  while (quillmere_iswspace(lexer->lookahead)) lexer->advance(lexer, true);

  if (valid_symbols[BRACKET_ARGUMENT_OPEN] && scan_bracket_open(state, lexer)) {
    state->last_bracket_token = BRACKET_ARGUMENT_OPEN;
    lexer->result_symbol = BRACKET_ARGUMENT_OPEN;
    return true;
  }
  if (!recovering && valid_symbols[BRACKET_ARGUMENT_CONTENT] &&
      state->last_bracket_token == BRACKET_ARGUMENT_OPEN) {
    scan_bracket_content(state, lexer);
    state->last_bracket_token = BRACKET_ARGUMENT_CONTENT;
    lexer->result_symbol = BRACKET_ARGUMENT_CONTENT;
    return true;
  }
  if (!recovering && valid_symbols[BRACKET_ARGUMENT_CLOSE] &&
      state->last_bracket_token == BRACKET_ARGUMENT_CONTENT && scan_bracket_close(state, lexer)) {
    lexer->result_symbol = BRACKET_ARGUMENT_CLOSE;
    return true;
  }
  // Where no comment may begin (inside an open bracket comment) a "#" is
  // content like any other character.
  if (lexer->lookahead == '#' && (valid_symbols[BRACKET_COMMENT_OPEN] || valid_symbols[LINE_COMMENT])) {
    take(lexer);
    if (scan_bracket_open(state, lexer)) {
      state->last_bracket_token = BRACKET_COMMENT_OPEN;
      lexer->result_symbol = BRACKET_COMMENT_OPEN;
      return true;
    }
    while (!lexer->eof(lexer) && lexer->lookahead != '\r' && lexer->lookahead != '\n' &&
           lexer->lookahead != 0) {
      take(lexer);
    }
    lexer->mark_end(lexer);
    lexer->result_symbol = LINE_COMMENT;
    return true;
  }
  if (!recovering && valid_symbols[BRACKET_COMMENT_CONTENT] &&
      state->last_bracket_token == BRACKET_COMMENT_OPEN) {
    scan_bracket_content(state, lexer);
    state->last_bracket_token = BRACKET_COMMENT_CONTENT;
    lexer->result_symbol = BRACKET_COMMENT_CONTENT;
    return true;
  }
  if (!recovering && valid_symbols[BRACKET_COMMENT_CLOSE] &&
      state->last_bracket_token == BRACKET_COMMENT_CONTENT && scan_bracket_close(state, lexer)) {
    lexer->result_symbol = BRACKET_COMMENT_CLOSE;
    return true;
  }
  return false;
}
