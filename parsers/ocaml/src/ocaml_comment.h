// OCaml comment lexing, shared by the OCaml scanner and the ocamllex scanner:
// nested "(*" ... "*)" comments that skip strings, character literals and
// quoted strings inside them, and the quoted-string delimiters {id| ... |id}
// with their identifier kept in the payload.
#ifndef QUILLMERE_OCAML_COMMENT_H_
#define QUILLMERE_OCAML_COMMENT_H_

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>

#include "quillmere_charclass.h"

typedef struct {
  // Inside a string or a quoted string.
  bool in_string;
  // The identifier of the open quoted string, folded (see ocaml_fold_pair).
  uint64_t id_length;
  uint64_t id_capacity;
  int32_t *id_chars;
} OcamlQuotedState;

// Precomposed lower-case letters a quoted-string identifier may hold besides
// the ASCII ones.
static const int32_t OCAML_LOWER_UTF8_CHARS[] = {
    0x00DF, 0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0,
    0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F8, 0x00F9, 0x00FA,
    0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF, 0x0153, 0x0161, 0x017E,
};

// {letter, combining mark, precomposed letter}, sorted by letter then mark.
static const int32_t OCAML_LOWER_UTF8_PAIRS[][3] = {
    {'a', 0x0300, 0x00E0}, {'a', 0x0301, 0x00E1}, {'a', 0x0302, 0x00E2},
    {'a', 0x0303, 0x00E3}, {'a', 0x0308, 0x00E4}, {'a', 0x030A, 0x00E5},
    {'c', 0x0327, 0x00E7}, {'e', 0x0300, 0x00E8}, {'e', 0x0301, 0x00E9},
    {'e', 0x0302, 0x00EA}, {'e', 0x0308, 0x00EB}, {'i', 0x0300, 0x00EC},
    {'i', 0x0301, 0x00ED}, {'i', 0x0302, 0x00EE}, {'i', 0x0308, 0x00EF},
    {'n', 0x0303, 0x00F1}, {'o', 0x0300, 0x00F2}, {'o', 0x0301, 0x00F3},
    {'o', 0x0302, 0x00F4}, {'o', 0x0303, 0x00F5}, {'o', 0x0308, 0x00F6},
    {'s', 0x030C, 0x0161}, {'u', 0x0300, 0x00F9}, {'u', 0x0301, 0x00FA},
    {'u', 0x0302, 0x00FB}, {'u', 0x0308, 0x00FC}, {'y', 0x0301, 0x00FD},
    {'y', 0x0308, 0x00FF}, {'z', 0x030C, 0x017E},
};

static inline void ocaml_advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static inline bool ocaml_at_eof(TSLexer *lexer) {
  return lexer->lookahead == 0 && lexer->eof(lexer);
}

static bool ocaml_is_lower_utf8_char(int32_t c) {
  size_t low = 0;
  size_t high = sizeof(OCAML_LOWER_UTF8_CHARS) / sizeof(OCAML_LOWER_UTF8_CHARS[0]);
  while (low < high) {
    size_t mid = low + (high - low) / 2;
    if (OCAML_LOWER_UTF8_CHARS[mid] == c) return true;
    if (OCAML_LOWER_UTF8_CHARS[mid] < c) low = mid + 1;
    else high = mid;
  }
  return false;
}

// The precomposed letter for a letter followed by a combining mark, or 0.
static int32_t ocaml_fold_pair(int32_t letter, int32_t mark) {
  size_t low = 0;
  size_t high = sizeof(OCAML_LOWER_UTF8_PAIRS) / sizeof(OCAML_LOWER_UTF8_PAIRS[0]);
  while (low < high) {
    size_t mid = low + (high - low) / 2;
    const int32_t *row = OCAML_LOWER_UTF8_PAIRS[mid];
    if (row[0] == letter && row[1] == mark) return row[2];
    if (row[0] < letter || (row[0] == letter && row[1] < mark)) low = mid + 1;
    else high = mid;
  }
  return 0;
}

// Comment names: an extension name, or a name whose quote starts no
// character literal.
static inline bool ocaml_is_name_start(int32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c > 0xBF;
}

static inline bool ocaml_is_name_char(int32_t c) {
  return ocaml_is_name_start(c) || (c >= '0' && c <= '9') || c == '\'';
}

static inline bool ocaml_is_digit(int32_t c) { return c >= '0' && c <= '9'; }

static inline bool ocaml_is_hex_digit(int32_t c) {
  if (ocaml_is_digit(c)) return true;
  int32_t upper = quillmere_towupper(c);
  return upper >= 'A' && upper <= 'F';
}

// Makes room for `length` identifier characters; false when the storage
// cannot grow.
static bool ocaml_id_reserve(OcamlQuotedState *state, uint64_t length) {
  if (length <= state->id_capacity) return true;
  uint64_t capacity = state->id_capacity < 16 ? 16 : state->id_capacity;
  while (capacity < length) {
    if (capacity > (UINT64_MAX / 2)) return false;
    capacity *= 2;
  }
  if (capacity > SIZE_MAX / sizeof(int32_t)) return false;
  int32_t *chars = realloc(state->id_chars, (size_t)capacity * sizeof(int32_t));
  if (chars == NULL) return false;
  state->id_chars = chars;
  state->id_capacity = capacity;
  return true;
}

static bool ocaml_id_push(OcamlQuotedState *state, int32_t c) {
  if (!ocaml_id_reserve(state, state->id_length + 1)) return false;
  state->id_chars[state->id_length++] = c;
  return true;
}

// Reads one quoted-string identifier character: "_", a letter "a" to "z"
// (folded with a following combining mark), or a precomposed lower-case
// letter. Returns 0, consuming nothing, for any other character.
static int32_t ocaml_read_id_char(TSLexer *lexer) {
  int32_t c = lexer->lookahead;
  if (c == '_') {
    ocaml_advance(lexer);
    return c;
  }
  if (c >= 'a' && c <= 'z') {
    ocaml_advance(lexer);
    int32_t mark = lexer->lookahead;
    if (mark >= 0x0300 && mark <= 0x0327) {
      int32_t folded = ocaml_fold_pair(c, mark);
      if (folded != 0) {
        ocaml_advance(lexer);
        return folded;
      }
    }
    return c;
  }
  if (ocaml_is_lower_utf8_char(c)) {
    ocaml_advance(lexer);
    return c;
  }
  return 0;
}

// The identifier of a quoted string and the bar after it, with the "{"
// already consumed. Characters read before a failure stay consumed.
static bool ocaml_scan_left_quoted_string_delimiter(OcamlQuotedState *state, TSLexer *lexer) {
  state->id_length = 0;
  for (;;) {
    if (lexer->lookahead == '|') {
      ocaml_advance(lexer);
      state->in_string = true;
      return true;
    }
    int32_t c = ocaml_read_id_char(lexer);
    if (c == 0 || !ocaml_id_push(state, c)) {
      state->id_length = 0;
      return false;
    }
  }
}

// The remembered identifier after a closing bar that is already consumed,
// and a "}" after it (left unconsumed).
static bool ocaml_scan_right_quoted_string_delimiter(OcamlQuotedState *state, TSLexer *lexer) {
  for (uint64_t i = 0; i < state->id_length; i++) {
    if (ocaml_read_id_char(lexer) != state->id_chars[i]) return false;
  }
  if (lexer->lookahead != '}') return false;
  state->in_string = false;
  state->id_length = 0;
  return true;
}

// A quoted string whose "{" (and extension name) is consumed: true at its
// closing delimiter, with the "}" as the lookahead; false when it does not
// open or runs into the end of input. With `reset_at_eof` the end of input
// also leaves the string state.
static bool ocaml_scan_quoted_string(OcamlQuotedState *state, TSLexer *lexer, bool reset_at_eof) {
  if (!ocaml_scan_left_quoted_string_delimiter(state, lexer)) return false;
  for (;;) {
    if (ocaml_at_eof(lexer)) {
      if (reset_at_eof) {
        state->in_string = false;
        state->id_length = 0;
      }
      return false;
    }
    if (lexer->lookahead == '|') {
      ocaml_advance(lexer);
      if (ocaml_scan_right_quoted_string_delimiter(state, lexer)) return true;
    } else {
      ocaml_advance(lexer);
    }
  }
}

// The body of a double-quoted string, after its opening quote.
static void ocaml_skip_string(TSLexer *lexer) {
  for (;;) {
    if (ocaml_at_eof(lexer)) return;
    int32_t c = lexer->lookahead;
    ocaml_advance(lexer);
    if (c == '"') return;
    if (c == '\\' && !ocaml_at_eof(lexer)) ocaml_advance(lexer);
  }
}

// An optional extension name after "{": "%" or "%%", a dotted name and white
// space. False when a "%" is not followed by a complete name.
static bool ocaml_skip_extension_name(TSLexer *lexer) {
  if (lexer->lookahead != '%') return true;
  ocaml_advance(lexer);
  if (lexer->lookahead == '%') ocaml_advance(lexer);
  for (;;) {
    if (!ocaml_is_name_start(lexer->lookahead)) return false;
    ocaml_advance(lexer);
    while (ocaml_is_name_char(lexer->lookahead)) ocaml_advance(lexer);
    if (lexer->lookahead != '.') break;
    ocaml_advance(lexer);
  }
  while (quillmere_iswspace(lexer->lookahead)) ocaml_advance(lexer);
  return true;
}

static void ocaml_skip_quote_if_present(TSLexer *lexer) {
  if (lexer->lookahead == '\'') ocaml_advance(lexer);
}

// A character literal inside a comment, its opening quote consumed. Returns
// 0, or a character it consumed that no closing quote followed, which the
// comment loop examines again.
static int32_t ocaml_scan_character(TSLexer *lexer) {
  int32_t c = lexer->lookahead;
  if (c == 0) {
    if (lexer->eof(lexer)) return 0;
    ocaml_advance(lexer);
    ocaml_skip_quote_if_present(lexer);
    return 0;
  }
  if (c == '\r') {
    while (lexer->lookahead == '\r') ocaml_advance(lexer);
    if (lexer->lookahead == '\n') {
      ocaml_advance(lexer);
      ocaml_skip_quote_if_present(lexer);
    }
    return 0;
  }
  if (c == '\'') {
    ocaml_advance(lexer);
    return 0;
  }
  if (c == '\\') {
    ocaml_advance(lexer);
    int32_t d = lexer->lookahead;
    if (ocaml_is_digit(d)) {
      ocaml_advance(lexer);
      for (int i = 0; i < 2; i++) {
        if (!ocaml_is_digit(lexer->lookahead)) return 0;
        ocaml_advance(lexer);
      }
      ocaml_skip_quote_if_present(lexer);
      return 0;
    }
    switch (d) {
      case ' ':
      case '"':
      case '\'':
      case '\\':
      case 'b':
      case 'n':
      case 'r':
      case 't':
        ocaml_advance(lexer);
        if (lexer->lookahead == '\'') {
          ocaml_advance(lexer);
          return 0;
        }
        return d;
      case 'o':
        ocaml_advance(lexer);
        for (int i = 0; i < 3; i++) {
          if (lexer->lookahead < '0' || lexer->lookahead > '7') return 0;
          ocaml_advance(lexer);
        }
        ocaml_skip_quote_if_present(lexer);
        return 0;
      case 'x':
        ocaml_advance(lexer);
        for (int i = 0; i < 2; i++) {
          if (!ocaml_is_hex_digit(lexer->lookahead)) return 0;
          ocaml_advance(lexer);
        }
        ocaml_skip_quote_if_present(lexer);
        return 0;
      default:
        return 0;
    }
  }
  if (c <= 0xFF) {
    ocaml_advance(lexer);
    if (lexer->lookahead == '\'') {
      ocaml_advance(lexer);
      return 0;
    }
    return c;
  }
  return 0;
}

// A comment whose "(" is consumed. An unterminated comment ends at the end
// of input. `reset_at_eof` as in ocaml_scan_quoted_string.
static bool ocaml_scan_comment(OcamlQuotedState *state, TSLexer *lexer, bool reset_at_eof) {
  if (lexer->lookahead != '*') return false;
  ocaml_advance(lexer);
  uint64_t depth = 0;
  int32_t carried = 0;
  for (;;) {
    bool from_lookahead = carried == 0;
    int32_t c = from_lookahead ? lexer->lookahead : carried;
    carried = 0;
    switch (c) {
      case 0:
        if (lexer->eof(lexer)) return true;
        ocaml_advance(lexer);
        break;
      case '"':
        if (from_lookahead) ocaml_advance(lexer);
        ocaml_skip_string(lexer);
        break;
      case '\'':
        if (from_lookahead) ocaml_advance(lexer);
        carried = ocaml_scan_character(lexer);
        break;
      case '(':
        if (from_lookahead) ocaml_advance(lexer);
        if (lexer->lookahead == '*') {
          ocaml_advance(lexer);
          depth++;
        }
        break;
      case '*':
        if (from_lookahead) ocaml_advance(lexer);
        if (lexer->lookahead == ')') {
          ocaml_advance(lexer);
          if (depth == 0) return true;
          depth--;
        }
        break;
      case '{':
        if (from_lookahead) ocaml_advance(lexer);
        if (ocaml_skip_extension_name(lexer) &&
            ocaml_scan_quoted_string(state, lexer, reset_at_eof)) {
          ocaml_advance(lexer);
        }
        break;
      default:
        if (ocaml_is_name_start(lexer->lookahead)) {
          ocaml_advance(lexer);
          while (ocaml_is_name_char(lexer->lookahead)) ocaml_advance(lexer);
        } else if (from_lookahead) {
          ocaml_advance(lexer);
        }
        break;
    }
  }
}

#endif  // QUILLMERE_OCAML_COMMENT_H_
