#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "quillmere_last_opening.h"

enum TokenType {
  EOF_TOKEN,
  MULTI_LINE_COMMENT,
  RAW_STRING_START,
  STRING_FRAGMENT,
  RAW_STRING_END,
};

// The raw string that is open; all zero when there is none.
typedef struct {
  uint32_t hash_count;
  bool is_multiline;
  bool allows_newlines;
} RawStringState;

#define SERIALIZED_SIZE 5

// The payload: the raw string state, which is saved, and what one call
// tells the next within the same lex, which is not. The runtime asks the
// scanner a second time at the same position, with every token valid as in
// error recovery, when the main lexer finds no token after a declined call
// in a parse state; a token claimed then is taken in that state.
// declined_at_end records that the last call, in a parse state, declined
// after reading to the end of the input.
typedef struct {
  RawStringState raw;
  bool declined_at_end;
} Scanner;

static bool is_newline(int32_t c) {
  return c == '\n' || c == 0x0B || c == 0x0C || c == '\r' || c == 0x85 || c == 0x2028 ||
         c == 0x2029;
}

static void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

void *tree_sitter_kdl_external_scanner_create(void) {
  return calloc(1, sizeof(Scanner));
}

void tree_sitter_kdl_external_scanner_destroy(void *payload) { free(payload); }

unsigned tree_sitter_kdl_external_scanner_serialize(void *payload, char *buffer) {
  RawStringState state = {0};
  if (payload != NULL) state = *(RawStringState *)payload;
  buffer[0] = (char)((state.is_multiline ? 1 : 0) | (state.allows_newlines ? 2 : 0));
  buffer[1] = (char)(state.hash_count & 0xFF);
  buffer[2] = (char)((state.hash_count >> 8) & 0xFF);
  buffer[3] = (char)((state.hash_count >> 16) & 0xFF);
  buffer[4] = (char)((state.hash_count >> 24) & 0xFF);
  return SERIALIZED_SIZE;
}

void tree_sitter_kdl_external_scanner_deserialize(void *payload, const char *buffer,
                                                  unsigned length) {
  if (payload == NULL) return;
  RawStringState *state = payload;
  memset(state, 0, sizeof(*state));
  if (length != SERIALIZED_SIZE) return;
  const unsigned char *bytes = (const unsigned char *)buffer;
  state->is_multiline = (bytes[0] & 1) != 0;
  state->allows_newlines = (bytes[0] & 2) != 0;
  state->hash_count = (uint32_t)bytes[1] | ((uint32_t)bytes[2] << 8) |
                      ((uint32_t)bytes[3] << 16) | ((uint32_t)bytes[4] << 24);
}

// r#"..."#, #"..."# or the multi-line form opened by three quotes and a line
// break. The lookahead is "r" or "#".
static bool scan_raw_string_start(RawStringState *state, TSLexer *lexer) {
  bool has_r = lexer->lookahead == 'r';
  if (has_r) advance(lexer);

  uint32_t hash_count = 0;
  while (lexer->lookahead == '#') {
    if (hash_count == UINT32_MAX) return false;
    advance(lexer);
    hash_count++;
  }
  if (!has_r && hash_count == 0) return false;
  if (lexer->lookahead != '"') return false;
  advance(lexer);
  lexer->mark_end(lexer);

  bool is_multiline = false;
  if (lexer->lookahead == '"') {
    advance(lexer);
    if (lexer->lookahead == '"') {
      advance(lexer);
      if (lexer->lookahead == '\r') {
        advance(lexer);
        if (lexer->lookahead == '\n') advance(lexer);
      } else if (is_newline(lexer->lookahead)) {
        advance(lexer);
      } else {
        return false;
      }
      lexer->mark_end(lexer);
      is_multiline = true;
    }
    // With exactly two quotes the token ends after the first one: the second
    // closes the (empty) string.
  }

  state->hash_count = hash_count;
  state->is_multiline = is_multiline;
  state->allows_newlines = has_r || is_multiline;
  lexer->result_symbol = RAW_STRING_START;
  return true;
}

// Content up to the closing delimiter, or the delimiter itself when no
// content stands before it. A raw string that the input ends in takes the
// rest of the input as content: no delimiter can follow it, so the parse
// fails there as before, and every later opening in that content, left open
// too, is not read to the end again from a state the parser resumes at each
// of them.
static bool scan_raw_string_body(RawStringState *state, TSLexer *lexer,
                                 const bool *valid_symbols) {
  uint32_t quotes_needed = state->is_multiline ? 3 : 1;
  bool has_content = false;

  lexer->mark_end(lexer);
  if (lexer->eof(lexer)) return false;

  for (;;) {
    if (!state->allows_newlines && is_newline(lexer->lookahead)) return false;

    if (lexer->lookahead == '"') {
      uint32_t quotes = 0;
      while (quotes < quotes_needed && lexer->lookahead == '"') {
        advance(lexer);
        quotes++;
      }
      if (quotes == quotes_needed) {
        uint32_t hashes = 0;
        while (hashes < state->hash_count && lexer->lookahead == '#') {
          advance(lexer);
          hashes++;
        }
        if (hashes == state->hash_count) {
          if (has_content) {
            // The content ends at the last mark, before the delimiter.
            if (!valid_symbols[STRING_FRAGMENT]) return false;
            lexer->result_symbol = STRING_FRAGMENT;
            return true;
          }
          if (!valid_symbols[RAW_STRING_END]) return false;
          lexer->mark_end(lexer);
          memset(state, 0, sizeof(*state));
          lexer->result_symbol = RAW_STRING_END;
          return true;
        }
      }
      // A partial delimiter is content.
    } else {
      advance(lexer);
    }

    lexer->mark_end(lexer);
    if (lexer->eof(lexer)) {
      if (!valid_symbols[STRING_FRAGMENT]) return false;
      lexer->result_symbol = STRING_FRAGMENT;
      return true;
    }
    has_content = true;
  }
}

// Block comments nest. One that the input ends in is declined, unless
// before_last_opening is set and it can end in front of its last opening
// (quillmere_last_opening.h).
static bool scan_multi_line_comment(TSLexer *lexer, bool before_last_opening) {
  advance(lexer);
  if (lexer->lookahead != '*') return false;
  advance(lexer);

  uint32_t depth = 1;
  QuillmereLastOpening last = {false, false, false};
  for (;;) {
    if (lexer->eof(lexer)) {
      if (!before_last_opening || !quillmere_last_opening_ends(&last)) return false;
      lexer->result_symbol = MULTI_LINE_COMMENT;
      return true;
    }
    int32_t c = lexer->lookahead;
    if (c == '/') quillmere_last_opening_slash(&last, lexer);
    advance(lexer);
    if (c == '/' && lexer->lookahead == '*') {
      advance(lexer);
      quillmere_last_opening_opened(&last);
      if (depth == UINT32_MAX) return false;
      depth++;
    } else if (c == '*' && lexer->lookahead == '/') {
      advance(lexer);
      quillmere_last_opening_closed(&last);
      depth--;
      if (depth == 0) {
        lexer->mark_end(lexer);
        lexer->result_symbol = MULTI_LINE_COMMENT;
        return true;
      }
    }
  }
}

static bool scan(RawStringState *state, bool repeated, TSLexer *lexer,
                 const bool *valid_symbols) {
  // Every token is valid only in error recovery. A body read there would run
  // to the next line break, quote or end at every position the parser tries,
  // and can only succeed where the parser's own try already did: none is read.
  bool recovering = valid_symbols[EOF_TOKEN] && valid_symbols[MULTI_LINE_COMMENT] &&
                    valid_symbols[RAW_STRING_START] && valid_symbols[STRING_FRAGMENT] &&
                    valid_symbols[RAW_STRING_END];
  if (!recovering && (valid_symbols[STRING_FRAGMENT] || valid_symbols[RAW_STRING_END])) {
    return scan_raw_string_body(state, lexer, valid_symbols);
  }

  if (valid_symbols[EOF_TOKEN] && lexer->eof(lexer)) {
    lexer->result_symbol = EOF_TOKEN;
    return true;
  }

  if (valid_symbols[RAW_STRING_START] && (lexer->lookahead == 'r' || lexer->lookahead == '#')) {
    return scan_raw_string_start(state, lexer);
  }

  if (!valid_symbols[MULTI_LINE_COMMENT] || lexer->lookahead != '/') return false;

  // Nor is a comment read while recovering: an unclosed one runs to the end
  // of the input, and would be read again from every later "/*". Except
  // when the call repeats one that declined the same text in a parse state:
  // the main lexer found no token at this "/*" there. A comment left open
  // then ends in front of its last opening, if it can: the main lexer finds
  // no token at that opening either (none of its tokens begins with "/*"),
  // so the parse fails there as it would have here, and the parser, resuming
  // that state at every later opening, reads none of them to the end again.
  if (recovering) return repeated && scan_multi_line_comment(lexer, true);

  // Inside the content of a quoted or multi-line string a slash and a star
  // are text. Those are the places where nothing but a block comment is
  // valid here; the few other such places (inside the version marker,
  // between a number's point and its digits, before the closing parenthesis
  // of a type) lose block comments with it.
  if (!valid_symbols[EOF_TOKEN] && !valid_symbols[RAW_STRING_START]) return false;

  return scan_multi_line_comment(lexer, false);
}

bool tree_sitter_kdl_external_scanner_scan(void *payload, TSLexer *lexer,
                                           const bool *valid_symbols) {
  // Without a payload (failed allocation) raw strings still scan, as if
  // none were open before this call, and every call is taken as the first.
  Scanner fallback = {{0}, false};
  Scanner *scanner = payload != NULL ? payload : &fallback;
  bool repeated = scanner->declined_at_end;
  scanner->declined_at_end = false;

  bool recovering = valid_symbols[EOF_TOKEN] && valid_symbols[MULTI_LINE_COMMENT] &&
                    valid_symbols[RAW_STRING_START] && valid_symbols[STRING_FRAGMENT] &&
                    valid_symbols[RAW_STRING_END];
  bool found = scan(&scanner->raw, repeated, lexer, valid_symbols);
  if (!found && !recovering && lexer->eof(lexer)) scanner->declined_at_end = true;
  return found;
}
