// BitBake scanner: the zero-width joint between adjacent parts of a
// metadata name, the line structure of Python code (line ends, indents and
// dedents), Python strings, and the lines of shell function bodies. The
// payload and its saving and restoring are the shared indentation and
// delimiter state.

#include "tree_sitter/parser.h"
#include "quillmere_charclass.h"
#include "roc/src/indent_delimiter_state_save.h"

#include <stdbool.h>
#include <stdint.h>

// The values index valid_symbols and are stored in result_symbol, so their order has to match the
// external tokens of the grammar.
enum TokenType {
  CONCAT,
  NEWLINE,
  INDENT,
  DEDENT,
  STRING_START,
  STRING_CONTENT,
  ESCAPE_INTERPOLATION,
  STRING_END,
  COMMENT,
  CLOSE_BRACKET,
  CLOSE_PAREN,
  CLOSE_BRACE,
  SHELL_CONTENT,
};

// Flags of an open Python string.
enum {
  // Each flag is one bit, so a single byte on the delimiter stack describes a string: f""" gives
  // 16 + 2 + 32 = 50.
  SINGLE_QUOTE = 1 << 0,
  DOUBLE_QUOTE = 1 << 1,
  BACK_QUOTE = 1 << 2,
  RAW = 1 << 3,
  FORMAT = 1 << 4,
  TRIPLE = 1 << 5,
  BYTES = 1 << 6,
};

// A byte without a quote flag gives 0, which the content scan never compares as a character, since
// its loop ends at a lookahead of 0.
static inline int32_t end_character(uint8_t flags) {
  if (flags & SINGLE_QUOTE) return '\'';
  if (flags & DOUBLE_QUOTE) return '"';
  if (flags & BACK_QUOTE) return '`';
  return 0;
}

static inline void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

// Passes a character as white space in front of the token, where advance makes it part of the
// token.
static inline void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

void *tree_sitter_bitbake_external_scanner_create(void) {
  return indent_delimiter_state_create();
}

void tree_sitter_bitbake_external_scanner_destroy(void *payload) {
  indent_delimiter_state_destroy(payload);
}

unsigned tree_sitter_bitbake_external_scanner_serialize(void *payload, char *buffer) {
  return indent_delimiter_state_serialize(payload, buffer);
}

void tree_sitter_bitbake_external_scanner_deserialize(void *payload, const char *buffer,
                                                      unsigned length) {
  indent_delimiter_state_deserialize(payload, buffer, length);
}

// The count is lowered unchecked, so a string must be open.
static inline void close_string(indent_delimiter_state *state) {
  state->delimiters.count--;
  state->inside_format_string = false;
}

// The text of the innermost open string, up to an escape, an interpolation
// or the closing quote. Returns -1 when the input ends inside the string.
static int scan_string_content(indent_delimiter_state *state, TSLexer *lexer) {
  // Reads the top of the stack, so the caller must first check that a string is open.
  uint8_t flags = state->delimiters.data[state->delimiters.count - 1];
  int32_t end = end_character(flags);
  bool has_content = false;
  while (lexer->lookahead != 0) {
    int32_t c = lexer->lookahead;
    if (c == '\\') {
      if (flags & RAW) {
        // An escaped quote or backslash does not end a raw string.
        advance(lexer);
        if (lexer->lookahead == '\\' || lexer->lookahead == end) advance(lexer);
        // A line break right after the backslash is passed along with it, so that the line break
        // test further down does not see it and give up.
        if (lexer->lookahead == '\n') {
          advance(lexer);
        } else if (lexer->lookahead == '\r') {
          advance(lexer);
          if (lexer->lookahead == '\n') advance(lexer);
        }
        continue;
      }
      // The token ends before the backslash. In "ab\n" the first call returns ab; the next one
      // starts at the backslash, has no content and returns false, which leaves the escape to the
      // main lexer.
      lexer->mark_end(lexer);
      if (!(flags & BYTES)) {
        lexer->result_symbol = STRING_CONTENT;
        return has_content;
      }
      advance(lexer);
      if (lexer->lookahead == 'N' || lexer->lookahead == 'u' || lexer->lookahead == 'U') {
        // No escapes of these letters in a bytes string.
        advance(lexer);
        advance(lexer);
        has_content = true;
        continue;
      }
      lexer->result_symbol = STRING_CONTENT;
      return has_content;
    }
    if ((c == '{' || c == '}') && (flags & FORMAT)) {
      lexer->mark_end(lexer);
      lexer->result_symbol = STRING_CONTENT;
      return has_content;
    }
    if (c == end && (flags & TRIPLE)) {
      // This mark serves the case of three quotes after content. One or two quotes are content
      // themselves and move the mark past them: in """a"b""" the first token is a" and the second
      // is b.
      lexer->mark_end(lexer);
      advance(lexer);
      if (lexer->lookahead != end) {
        lexer->mark_end(lexer);
        lexer->result_symbol = STRING_CONTENT;
        return true;
      }
      advance(lexer);
      if (lexer->lookahead != end) {
        lexer->mark_end(lexer);
        lexer->result_symbol = STRING_CONTENT;
        return true;
      }
      // The string stays on the stack here. The next call starts at the three quotes without
      // content and returns them as STRING_END.
      if (has_content) {
        lexer->result_symbol = STRING_CONTENT;
        return true;
      }
      advance(lexer);
      lexer->mark_end(lexer);
      close_string(state);
      lexer->result_symbol = STRING_END;
      return true;
    }
    if (c == end) {
      if (has_content) {
        lexer->mark_end(lexer);
        lexer->result_symbol = STRING_CONTENT;
        return true;
      }
      advance(lexer);
      close_string(state);
      lexer->mark_end(lexer);
      lexer->result_symbol = STRING_END;
      return true;
    }
    if (c == '\n' && has_content && !(flags & TRIPLE)) return false;
    advance(lexer);
    has_content = true;
  }
  return -1;
}

// Prefix letters are taken in any order. Through prefix the caller learns that letters were read
// even when no quote follows: for the word bar, b is passed, a stops the loop, and the result is
// false with prefix set.
static bool scan_string_start(indent_delimiter_state *state, TSLexer *lexer, bool *prefix) {
  uint8_t flags = 0;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == 'f' || c == 'F') {
      flags |= FORMAT;
    } else if (c == 'r' || c == 'R') {
      flags |= RAW;
    } else if (c == 'b' || c == 'B') {
      flags |= BYTES;
    } else if (c != 'u' && c != 'U') {
      break;
    }
    *prefix = true;
    advance(lexer);
  }
  int32_t quote = lexer->lookahead;
  if (quote == '`') {
    flags |= BACK_QUOTE;
    advance(lexer);
    lexer->mark_end(lexer);
  } else if (quote == '\'' || quote == '"') {
    flags |= quote == '\'' ? SINGLE_QUOTE : DOUBLE_QUOTE;
    advance(lexer);
    // The token ends after one quote unless a third is found. For "" the second quote is read but
    // stays outside the token, and the next call returns it as STRING_END.
    lexer->mark_end(lexer);
    if (lexer->lookahead == quote) {
      // Two quotes alone open and close an empty string.
      advance(lexer);
      if (lexer->lookahead == quote) {
        advance(lexer);
        lexer->mark_end(lexer);
        flags |= TRIPLE;
      }
    }
  } else {
    return false;
  }
  indent_delimiter_state_push_delimiter(state, flags);
  state->inside_format_string = (flags & FORMAT) != 0;
  lexer->result_symbol = STRING_START;
  return true;
}

// One line of a shell function body, or its part before "${@". A line whose
// braces do not balance (a function's closing brace, a nested function's
// head) is left to the parser.
static bool scan_shell_line(TSLexer *lexer) {
  while (quillmere_iswspace(lexer->lookahead)) {
    skip(lexer);
    if (lexer->lookahead == '\n') {
      skip(lexer);
      break;
    }
  }
  if (lexer->eof(lexer)) return false;

  // Counts braces outside quotes only. For "foo; }" it wraps from 0 to 255, which is not 0, so the
  // line is refused.
  uint8_t depth = 0;
  int32_t quote = 0;
  bool has_content = false;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '\n') break;
    if (c == '{' || c == '}') {
      advance(lexer);
      if (!quote) depth += c == '{' ? 1 : -1;
    } else if (c == '"' || c == '\'') {
      advance(lexer);
      has_content = true;
      if (!quote) {
        quote = c;
      } else if (quote == c) {
        quote = 0;
      }
    } else if (c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == ' ') {
      advance(lexer);
    } else if (c == '$') {
      // Marked before it is known what follows, so that the token can stop in front of "${@":
      // "echo ${@x}" gives "echo ". In other cases a later mark replaces this one.
      lexer->mark_end(lexer);
      advance(lexer);
      if (lexer->lookahead == '{') {
        advance(lexer);
        if (lexer->lookahead == '@') {
          advance(lexer);
          lexer->result_symbol = SHELL_CONTENT;
          return has_content;
        }
        // The closing brace of a plain expansion is counted by the brace branch, so ${B} takes
        // depth from 0 to 1 and back.
        if (!quote) depth++;
      }
      has_content = true;
    } else {
      advance(lexer);
      has_content = true;
    }
    if (lexer->eof(lexer)) break;
  }
  // The line break has not been read and stays outside the token.
  lexer->mark_end(lexer);
  lexer->result_symbol = SHELL_CONTENT;
  return has_content && depth == 0;
}

bool tree_sitter_bitbake_external_scanner_scan(void *payload, TSLexer *lexer,
                                               const bool *valid_symbols) {
  indent_delimiter_state *state = payload;

  // No parse state but error recovery has both of these valid.
  bool error_recovery = valid_symbols[STRING_CONTENT] && valid_symbols[INDENT];
  bool within_brackets =
      valid_symbols[CLOSE_BRACE] || valid_symbols[CLOSE_BRACKET] || valid_symbols[CLOSE_PAREN];

  // Tested before anything is read: the token is empty, and the white space loop below would hide
  // whether the two parts touch.
  if (valid_symbols[CONCAT] && !error_recovery && !lexer->eof(lexer)) {
    int32_t c = lexer->lookahead;
    if (!quillmere_iswspace(c) && c != '(' && c != ':' && c != '=' && c != '[') {
      lexer->result_symbol = CONCAT;
      return true;
    }
  }

  bool string_open = state->delimiters.count > 0;

  // Has to come before the content scan, which stops at a brace in a format string. A doubled
  // brace is an escape; a single one returns false and is left to the main lexer.
  if (valid_symbols[ESCAPE_INTERPOLATION] && string_open && !error_recovery &&
      (lexer->lookahead == '{' || lexer->lookahead == '}') &&
      (state->delimiters.data[state->delimiters.count - 1] & FORMAT)) {
    lexer->mark_end(lexer);
    int32_t c = lexer->lookahead;
    advance(lexer);
    if (lexer->lookahead == c) {
      advance(lexer);
      lexer->mark_end(lexer);
      lexer->result_symbol = ESCAPE_INTERPOLATION;
      return true;
    }
    return false;
  }

  if (valid_symbols[STRING_CONTENT] && string_open && !error_recovery) {
    int result = scan_string_content(state, lexer);
    // Both 0 and 1 are final answers; just -1, the end of the input, goes on to the line structure
    // below.
    if (result >= 0) return result;
  }

  // Fixes the token end before the white space, so INDENT, DEDENT and NEWLINE are empty and the
  // next call measures the same lines again. The string and shell scans set marks of their own.
  lexer->mark_end(lexer);

  bool line_end = false;
  // Indentation of the last line reached: a blank adds 1 and a tab 8, so a tab and two blanks give
  // 10.
  uint32_t column = 0;
  int32_t first_comment_column = -1;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '\n') {
      line_end = true;
      column = 0;
      skip(lexer);
    } else if (c == ' ') {
      column++;
      skip(lexer);
    } else if (c == '\r' || c == '\f') {
      column = 0;
      skip(lexer);
    } else if (c == '\t') {
      column += 8;
      skip(lexer);
    } else if (c == '#') {
      // A comment after code on the same line is the lexer's.
      if (!line_end) return false;
      // Only the first comment's column is kept; the DEDENT test below needs it.
      if (first_comment_column < 0) first_comment_column = (int32_t)column;
      while (lexer->lookahead != '\n' && !lexer->eof(lexer)) skip(lexer);
      skip(lexer);
      column = 0;
      line_end = true;
    } else if (c == '\\' && valid_symbols[STRING_CONTENT]) {
      skip(lexer);
      if (lexer->lookahead == '\r') skip(lexer);
      if (lexer->lookahead == '\n') {
        skip(lexer);
      } else if (!lexer->eof(lexer)) {
        return false;
      }
    } else {
      break;
    }
    if (lexer->eof(lexer)) break;
  }

  // The end of the input acts as a line at column 0, so that open blocks can close.
  if (lexer->eof(lexer)) {
    column = 0;
    line_end = true;
  }

  if (line_end) {
    if (state->indents.count > 0) {
      uint16_t current = state->indents.data[state->indents.count - 1];
      if (valid_symbols[INDENT] && indent_delimiter_state_deeper(column, current, error_recovery)) {
        indent_delimiter_state_push_indent(state, (uint16_t)column);
        lexer->result_symbol = INDENT;
        return true;
      }
      int32_t c = lexer->lookahead;
      bool quote_ahead = c == '"' || c == '\'' || c == '`';
      // A comment at least as deep as the block holds the DEDENT back: with current 4, a comment
      // at column 4 and code at column 0, the test 4 < 4 fails. Without a comment the column is -1
      // and never blocks.
      if ((valid_symbols[DEDENT] ||
           (!valid_symbols[NEWLINE] && !(valid_symbols[STRING_START] && quote_ahead) &&
            !within_brackets)) &&
          column < current && !state->inside_format_string &&
          first_comment_column < (int32_t)current) {
        // One level closes per call. With indents 0, 4, 8 and code at column 0, two calls return
        // DEDENT, and the third finds 0 < 0 false.
        state->indents.count--;
        lexer->result_symbol = DEDENT;
        return true;
      }
    }
    if (valid_symbols[NEWLINE] && !error_recovery) {
      lexer->result_symbol = NEWLINE;
      return true;
    }
  }

  if (first_comment_column < 0 && valid_symbols[STRING_START]) {
    bool prefix = false;
    if (scan_string_start(state, lexer, &prefix)) return true;
    // The prefix letters are already read, so the shell scan would start in the middle of a word.
    if (prefix) return false;
  }

  if (valid_symbols[SHELL_CONTENT] && !error_recovery) return scan_shell_line(lexer);

  return false;
}
