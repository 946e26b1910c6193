// KCL scanner: line structure (newline, indent, dedent) from line breaks and
// indentation, the start of strings with their prefix and quote kind, the
// pieces of string bodies up to escapes, interpolations and the closing
// quote, and the "${" that opens an interpolation.

#include "tree_sitter/parser.h"
#include "indent_delimiter_state.h"

#include <stdbool.h>
#include <stdint.h>
#include <string.h>

enum TokenType {
  NEWLINE,
  INDENT,
  DEDENT,
  STRING_START,
  STRING_CONTENT,
  INTERPOLATION_START,
  STRING_END,
  COMMENT,
  CLOSE_BRACKET,
  CLOSE_PAREN,
  CLOSE_BRACE,
};

// The bits of a delimiter byte: the quote, and how the string was opened.
enum {
  SINGLE_QUOTE = 1 << 0,
  DOUBLE_QUOTE = 1 << 1,
  BACK_QUOTE = 1 << 2,
  RAW = 1 << 3,
  FORMAT = 1 << 4,
  TRIPLE = 1 << 5,
};

#define SERIALIZATION_LIMIT 1024
#define MAX_SAVED_DELIMITERS 255

static inline void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static inline void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

static int32_t end_character(uint8_t delimiter) {
  if (delimiter & SINGLE_QUOTE) return '\'';
  if (delimiter & DOUBLE_QUOTE) return '"';
  if (delimiter & BACK_QUOTE) return '`';
  return 0;
}

static bool accept(TSLexer *lexer, enum TokenType token) {
  lexer->result_symbol = token;
  return true;
}

static void close_string(indent_delimiter_state *state) {
  state->delimiters.count--;
  state->inside_format_string = false;
}

// A piece of the innermost string's body. Returns -1 when the body reaches
// the end of the input, so that the line structure is tried next.
static int scan_string_content(indent_delimiter_state *state, TSLexer *lexer) {
  uint8_t delimiter = state->delimiters.data[state->delimiters.count - 1];
  int32_t end = end_character(delimiter);
  bool has_content = false;
  lexer->result_symbol = STRING_CONTENT;

  while (lexer->lookahead != 0) {
    if (lexer->lookahead == '$' && (delimiter & FORMAT)) {
      lexer->mark_end(lexer);
      advance(lexer);
      if (lexer->lookahead == '{') {
        advance(lexer);
        if (!has_content) {
          lexer->mark_end(lexer);
          lexer->result_symbol = INTERPOLATION_START;
          return true;
        }
        state->interpolation_pending = true;
        return true;
      }
      has_content = true;
      // The character after the "$" is taken as it is below.
      if (lexer->lookahead == 0) break;
    } else if (lexer->lookahead == '$') {
      has_content = true;
      advance(lexer);
      continue;
    }

    if (lexer->lookahead == '\\') {
      if (delimiter & RAW) {
        advance(lexer);
        if (lexer->lookahead == '\\' || lexer->lookahead == end) advance(lexer);
        if (lexer->lookahead == '\n') {
          advance(lexer);
        } else if (lexer->lookahead == '\r') {
          advance(lexer);
          if (lexer->lookahead == '\n') advance(lexer);
        }
        continue;
      }
      lexer->mark_end(lexer);
      return has_content;
    }

    if (lexer->lookahead == end) {
      if (!(delimiter & TRIPLE)) {
        if (has_content) {
          lexer->mark_end(lexer);
          return true;
        }
        advance(lexer);
        close_string(state);
        lexer->mark_end(lexer);
        lexer->result_symbol = STRING_END;
        return true;
      }
      lexer->mark_end(lexer);
      advance(lexer);
      if (lexer->lookahead != end) {
        lexer->mark_end(lexer);
        return true;
      }
      advance(lexer);
      if (lexer->lookahead != end) {
        lexer->mark_end(lexer);
        return true;
      }
      if (has_content) return true;
      advance(lexer);
      lexer->mark_end(lexer);
      close_string(state);
      lexer->result_symbol = STRING_END;
      return true;
    }

    if (lexer->lookahead == '\n' && !(delimiter & TRIPLE)) {
      if (has_content) return false;
      // A line feed at the start of a piece is taken as content.
    }

    has_content = true;
    advance(lexer);
  }
  return -1;
}

static bool within_brackets(const bool *valid_symbols) {
  return valid_symbols[CLOSE_BRACKET] || valid_symbols[CLOSE_PAREN] || valid_symbols[CLOSE_BRACE];
}

static bool scan_string_start(indent_delimiter_state *state, TSLexer *lexer) {
  uint8_t delimiter = FORMAT;
  if (lexer->lookahead == 'r' || lexer->lookahead == 'R') {
    delimiter = RAW;
    advance(lexer);
  }
  if (lexer->lookahead == '"' || lexer->lookahead == '\'') {
    int32_t quote = lexer->lookahead;
    delimiter |= quote == '"' ? DOUBLE_QUOTE : SINGLE_QUOTE;
    advance(lexer);
    lexer->mark_end(lexer);
    if (lexer->lookahead == quote) {
      advance(lexer);
      if (lexer->lookahead == quote) {
        advance(lexer);
        lexer->mark_end(lexer);
        delimiter |= TRIPLE;
      }
    }
  } else if (lexer->lookahead == '`') {
    delimiter |= BACK_QUOTE;
    advance(lexer);
    lexer->mark_end(lexer);
  } else {
    return false;
  }
  indent_delimiter_state_push_delimiter(state, delimiter);
  state->inside_format_string = (delimiter & FORMAT) != 0;
  return accept(lexer, STRING_START);
}

void *tree_sitter_kcl_external_scanner_create(void) { return indent_delimiter_state_create(); }

void tree_sitter_kcl_external_scanner_destroy(void *payload) {
  indent_delimiter_state_destroy(payload);
}

unsigned tree_sitter_kcl_external_scanner_serialize(void *payload, char *buffer) {
  indent_delimiter_state *state = payload;
  unsigned size = 0;
  buffer[size++] = (char)state->inside_format_string;
  buffer[size++] = (char)state->interpolation_pending;
  uint32_t delimiters = state->delimiters.count;
  if (delimiters > MAX_SAVED_DELIMITERS) delimiters = MAX_SAVED_DELIMITERS;
  buffer[size++] = (char)delimiters;
  if (delimiters > 0) memcpy(buffer + size, state->delimiters.data, delimiters);
  size += delimiters;
  for (uint32_t i = 1; i < state->indents.count && size < SERIALIZATION_LIMIT; i++) {
    buffer[size++] = (char)(state->indents.data[i] & 0xFF);
  }
  return size;
}

void tree_sitter_kcl_external_scanner_deserialize(void *payload, const char *buffer,
                                                  unsigned length) {
  indent_delimiter_state *state = payload;
  state->delimiters.count = 0;
  state->indents.count = 0;
  indent_delimiter_state_push_indent(state, 0);
  // Nothing saved: no string is open, and so no interpolation is pending.
  state->inside_format_string = false;
  state->interpolation_pending = false;
  if (length == 0) return;

  state->inside_format_string = buffer[0] != 0;
  if (length > 1) state->interpolation_pending = buffer[1] != 0;
  if (length < 3) return;
  unsigned size = 2;
  uint32_t delimiters = (uint8_t)buffer[size++];
  // Only bytes that were given are read.
  if (delimiters > length - size) delimiters = length - size;
  for (uint32_t i = 0; i < delimiters; i++) {
    indent_delimiter_state_push_delimiter(state, (uint8_t)buffer[size++]);
  }
  while (size < length) indent_delimiter_state_push_indent(state, (uint8_t)buffer[size++]);
}

bool tree_sitter_kcl_external_scanner_scan(void *payload, TSLexer *lexer,
                                           const bool *valid_symbols) {
  indent_delimiter_state *state = payload;
  bool error_recovery = valid_symbols[STRING_CONTENT] && valid_symbols[INDENT];

  // The "${" that a content piece stopped in front of. Only a state saved
  // there has the flag set; the two characters are checked all the same, so
  // a restored state never advances over anything else.
  if (state->interpolation_pending) {
    state->interpolation_pending = false;
    if (lexer->lookahead != '$') return false;
    advance(lexer);
    if (lexer->lookahead != '{') return false;
    advance(lexer);
    return accept(lexer, INTERPOLATION_START);
  }

  if (valid_symbols[STRING_CONTENT] && state->delimiters.count > 0 && !error_recovery) {
    int result = scan_string_content(state, lexer);
    if (result >= 0) return result == 1;
  }

  lexer->mark_end(lexer);
  int32_t width = 0;
  bool end_of_line = false;
  int32_t first_comment = -1;
  // Inside braces the line feed before an indented block of entries is a
  // token of the main lexer, so the scan begins at the start of the line.
  // The end of the input is decided below whatever the column, which a
  // runtime may not be able to count there.
  if (valid_symbols[INDENT] && !valid_symbols[NEWLINE] && !error_recovery && !lexer->eof(lexer) &&
      lexer->get_column(lexer) == 0) {
    end_of_line = true;
  }
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '\n') {
      width = 0;
      end_of_line = true;
      skip(lexer);
    } else if (c == ' ') {
      width++;
      skip(lexer);
    } else if (c == '\t') {
      width += 8;
      skip(lexer);
    } else if (c == '\f' || c == '\r') {
      width = 0;
      skip(lexer);
    } else if (c == '\\') {
      skip(lexer);
      if (lexer->lookahead == '\r') skip(lexer);
      if (lexer->lookahead == '\n') {
        skip(lexer);
      } else if (!lexer->eof(lexer)) {
        return false;
      }
    } else if (c == '#' && (valid_symbols[NEWLINE] || valid_symbols[INDENT] || valid_symbols[DEDENT])) {
      if (!end_of_line) return false;
      if (first_comment == -1) first_comment = width;
      while (lexer->lookahead != '\n' && !lexer->eof(lexer)) skip(lexer);
      skip(lexer);
      width = 0;
      end_of_line = true;
    } else {
      break;
    }
    if (lexer->eof(lexer)) break;
  }

  if (lexer->eof(lexer) || end_of_line) {
    if (lexer->eof(lexer)) width = 0;
    int32_t top = state->indents.data[state->indents.count - 1];
    if (valid_symbols[INDENT] &&
        indent_delimiter_state_deeper((uint32_t)width, (uint32_t)top, error_recovery)) {
      indent_delimiter_state_push_indent(state, (uint16_t)width);
      return accept(lexer, INDENT);
    }
    int32_t c = lexer->lookahead;
    bool string_may_start = (c == '"' || c == '\'' || c == '`') && valid_symbols[STRING_START];
    bool dedent_valid = valid_symbols[DEDENT] ||
                        (!valid_symbols[NEWLINE] && !string_may_start && !within_brackets(valid_symbols));
    if (dedent_valid && width < top && !state->inside_format_string && first_comment < top) {
      state->indents.count--;
      return accept(lexer, DEDENT);
    }
    if (valid_symbols[NEWLINE] && !error_recovery) return accept(lexer, NEWLINE);
  }

  if (first_comment != -1 || !valid_symbols[STRING_START]) return false;
  return scan_string_start(state, lexer);
}
