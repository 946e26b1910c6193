// Jsonnet string scanner: the opening delimiter of a string or text block
// (a double quote, a single quote or "|||"), its whole content as one token,
// and the closing delimiter.

#include "tree_sitter/parser.h"
#include "quillmere_charclass.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

enum TokenType {
  STRING_START,
  STRING_CONTENT,
  STRING_END,
};

typedef struct {
  uint8_t in_string;   // 1 while a string is open
  uint8_t open_quote;  // the opening quote; 0 for a text block
  uint8_t spare_flag;
} jsonnet_string_state;

static inline void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static void clear(jsonnet_string_state *state) {
  state->in_string = 0;
  state->open_quote = 0;
  state->spare_flag = 0;
}

static bool accept(TSLexer *lexer, enum TokenType token) {
  lexer->result_symbol = token;
  return true;
}

static bool scan_start(jsonnet_string_state *state, TSLexer *lexer, const bool *valid_symbols) {
  while (quillmere_iswspace(lexer->lookahead)) lexer->advance(lexer, true);
  if (!valid_symbols[STRING_START]) return false;
  if (lexer->lookahead == '"' || lexer->lookahead == '\'') {
    state->in_string = 1;
    state->open_quote = (uint8_t)lexer->lookahead;
    advance(lexer);
    return accept(lexer, STRING_START);
  }
  if (lexer->lookahead == '|') {
    for (int bars = 1; bars < 3; bars++) {
      advance(lexer);
      if (lexer->lookahead != '|') return false;
    }
    advance(lexer);
    state->in_string = 1;
    return accept(lexer, STRING_START);
  }
  return false;
}

// Up to the closing quote, the first line feed or the end of input; a
// backslash takes the character after it along.
static bool scan_quoted_content(jsonnet_string_state *state, TSLexer *lexer) {
  int32_t quote = (int32_t)(signed char)state->open_quote;
  if (lexer->lookahead == '\n') return accept(lexer, STRING_CONTENT);
  for (;;) {
    if (lexer->lookahead == 0 || lexer->lookahead == quote) return accept(lexer, STRING_CONTENT);
    if (lexer->lookahead == '\\') {
      advance(lexer);
      if (lexer->lookahead == 0) return accept(lexer, STRING_CONTENT);
    }
    advance(lexer);
    if (lexer->lookahead == '\n') return accept(lexer, STRING_CONTENT);
  }
}

// Everything up to the first "|||"; without one there is no content.
static bool scan_text_block_content(TSLexer *lexer) {
  if (lexer->lookahead == 0) return false;
  for (;;) {
    if (lexer->lookahead == '|') {
      lexer->mark_end(lexer);
      int bars = 0;
      while (bars < 3 && lexer->lookahead == '|') {
        advance(lexer);
        bars++;
      }
      if (bars == 3) return accept(lexer, STRING_CONTENT);
    } else {
      advance(lexer);
    }
    if (lexer->lookahead == 0) return false;
  }
}

static bool scan_in_string(jsonnet_string_state *state, TSLexer *lexer, const bool *valid_symbols) {
  if (valid_symbols[STRING_END]) {
    if (state->open_quote != 0) {
      if (lexer->lookahead == (int32_t)(signed char)state->open_quote) {
        advance(lexer);
        clear(state);
        return accept(lexer, STRING_END);
      }
    } else if (lexer->lookahead == '|') {
      int bars = 0;
      while (bars < 3 && lexer->lookahead == '|') {
        advance(lexer);
        bars++;
      }
      if (bars == 3) {
        clear(state);
        return accept(lexer, STRING_END);
      }
      // The bars read so far are content.
    }
  }
  if (!valid_symbols[STRING_CONTENT]) return false;
  if (state->open_quote != 0) return scan_quoted_content(state, lexer);
  // All three tokens are valid only in error recovery, which tries the
  // scanner at every token and every skipped character. A text block still
  // open there is, but for a NUL or bars read by the recovery itself, one
  // whose content was looked for right after its bars and not found: no
  // closing bars come before the end of the input, and looking again would
  // reread the rest of the text at each of those positions. Only the
  // closing bars are taken there.
  if (valid_symbols[STRING_START]) return false;
  return scan_text_block_content(lexer);
}

void *tree_sitter_jsonnet_external_scanner_create(void) {
  return calloc(1, sizeof(jsonnet_string_state));
}

void tree_sitter_jsonnet_external_scanner_destroy(void *payload) { free(payload); }

unsigned tree_sitter_jsonnet_external_scanner_serialize(void *payload, char *buffer) {
  jsonnet_string_state *state = payload;
  buffer[0] = (char)state->in_string;
  buffer[1] = (char)state->open_quote;
  buffer[2] = (char)state->spare_flag;
  return 3;
}

void tree_sitter_jsonnet_external_scanner_deserialize(void *payload, const char *buffer,
                                                      unsigned length) {
  jsonnet_string_state *state = payload;
  // Nothing saved means no string is open.
  clear(state);
  if (length > 0) state->in_string = (uint8_t)buffer[0];
  if (length > 1) state->open_quote = (uint8_t)buffer[1];
  if (length > 2) state->spare_flag = (uint8_t)buffer[2];
}

bool tree_sitter_jsonnet_external_scanner_scan(void *payload, TSLexer *lexer,
                                               const bool *valid_symbols) {
  jsonnet_string_state *state = payload;
  if (state->in_string == 1) return scan_in_string(state, lexer, valid_symbols);
  return scan_start(state, lexer, valid_symbols);
}
