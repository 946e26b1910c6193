// The OCaml external scanner, compiled into the implementation and the
// interface library. The including file defines OCAML_SCANNER_FUNCTION(name)
// to give the five entry points their library's prefix.
//
// Tokens: comments, the delimiters of quoted strings {id| ... |id} (the
// identifier is kept between the two), the double quote that opens and
// closes a string (so that no comment or directive is looked for inside),
// line-number directives and NUL characters inside literals.
//
// Saved state: byte 0 is in_string; then the identifier's code points, four
// bytes each, little-endian, when they fit the runtime's buffer.
#ifndef QUILLMERE_OCAML_SCANNER_H_
#define QUILLMERE_OCAML_SCANNER_H_

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>

#include "ocaml_comment.h"

#ifndef OCAML_SCANNER_FUNCTION
#error "OCAML_SCANNER_FUNCTION must be defined before including ocaml_scanner.h"
#endif

enum OcamlTokenType {
  OCAML_COMMENT,
  OCAML_LEFT_QUOTED_STRING_DELIMITER,
  OCAML_RIGHT_QUOTED_STRING_DELIMITER,
  OCAML_STRING_DELIMITER,
  OCAML_LINE_NUMBER_DIRECTIVE,
  OCAML_NULL,
  OCAML_ERROR_SENTINEL,
};

static inline bool ocaml_is_blank(int32_t c) { return c == ' ' || c == '\t'; }

static inline void ocaml_skip_white_space(TSLexer *lexer) {
  while (quillmere_iswspace(lexer->lookahead)) lexer->advance(lexer, true);
}

// "#", a line number and a quoted file name at the start of a line, with
// the rest of the line.
//
// The runtime counts the column from the line start on every call, so it is
// asked for only once a digit shows that the line may be a directive; the
// characters read up to there are one column each.
static bool ocaml_scan_line_number_directive(TSLexer *lexer) {
  ocaml_advance(lexer);
  uint32_t column = 1;
  while (ocaml_is_blank(lexer->lookahead)) {
    ocaml_advance(lexer);
    column++;
  }
  if (!ocaml_is_digit(lexer->lookahead)) return false;
  if (lexer->get_column(lexer) != column) return false;
  while (ocaml_is_digit(lexer->lookahead)) ocaml_advance(lexer);
  while (ocaml_is_blank(lexer->lookahead)) ocaml_advance(lexer);
  if (lexer->lookahead != '"') return false;
  ocaml_advance(lexer);
  for (;;) {
    if (ocaml_at_eof(lexer)) return false;
    int32_t c = lexer->lookahead;
    if (c == '\n' || c == '\r') return false;
    ocaml_advance(lexer);
    if (c == '"') break;
  }
  while (!ocaml_at_eof(lexer) && lexer->lookahead != '\n' && lexer->lookahead != '\r') {
    ocaml_advance(lexer);
  }
  lexer->result_symbol = OCAML_LINE_NUMBER_DIRECTIVE;
  return true;
}

void *OCAML_SCANNER_FUNCTION(create)(void) { return calloc(1, sizeof(OcamlQuotedState)); }

void OCAML_SCANNER_FUNCTION(destroy)(void *payload) {
  OcamlQuotedState *state = payload;
  if (state == NULL) return;
  free(state->id_chars);
  free(state);
}

unsigned OCAML_SCANNER_FUNCTION(serialize)(void *payload, char *buffer) {
  OcamlQuotedState *state = payload;
  buffer[0] = (char)state->in_string;
  if (state->id_length > (TREE_SITTER_SERIALIZATION_BUFFER_SIZE - 1) / 4) return 1;
  unsigned size = 1;
  for (uint64_t i = 0; i < state->id_length; i++) {
    uint32_t c = (uint32_t)state->id_chars[i];
    buffer[size++] = (char)(c & 0xFF);
    buffer[size++] = (char)((c >> 8) & 0xFF);
    buffer[size++] = (char)((c >> 16) & 0xFF);
    buffer[size++] = (char)((c >> 24) & 0xFF);
  }
  return size;
}

void OCAML_SCANNER_FUNCTION(deserialize)(void *payload, const char *buffer, unsigned length) {
  OcamlQuotedState *state = payload;
  state->in_string = false;
  state->id_length = 0;
  if (length == 0) return;
  state->in_string = buffer[0] != 0;
  uint64_t count = (length - 1) / 4;
  // A restored identifier that cannot be stored is dropped: the quoted
  // string then closes at the next "|}".
  if (!ocaml_id_reserve(state, count)) return;
  const unsigned char *bytes = (const unsigned char *)buffer + 1;
  for (uint64_t i = 0; i < count; i++, bytes += 4) {
    uint32_t c = (uint32_t)bytes[0] | (uint32_t)bytes[1] << 8 | (uint32_t)bytes[2] << 16 |
                 (uint32_t)bytes[3] << 24;
    state->id_chars[i] = (int32_t)c;
  }
  state->id_length = count;
}

bool OCAML_SCANNER_FUNCTION(scan)(void *payload, TSLexer *lexer, const bool *valid_symbols) {
  OcamlQuotedState *state = payload;

  // Delimiters follow their "{" or stand at the lookahead: nothing is
  // skipped before them, and none is produced during error recovery.
  if (!valid_symbols[OCAML_ERROR_SENTINEL]) {
    int32_t c = lexer->lookahead;
    if (valid_symbols[OCAML_LEFT_QUOTED_STRING_DELIMITER] &&
        (c == '|' || c == '_' || (c >= 'a' && c <= 'z') || c > 0xBF)) {
      lexer->result_symbol = OCAML_LEFT_QUOTED_STRING_DELIMITER;
      return ocaml_scan_left_quoted_string_delimiter(state, lexer);
    }
    if (valid_symbols[OCAML_RIGHT_QUOTED_STRING_DELIMITER] && c == '|') {
      ocaml_advance(lexer);
      lexer->result_symbol = OCAML_RIGHT_QUOTED_STRING_DELIMITER;
      return ocaml_scan_right_quoted_string_delimiter(state, lexer);
    }
  }

  if (state->in_string) {
    if (valid_symbols[OCAML_STRING_DELIMITER] && lexer->lookahead == '"') {
      ocaml_advance(lexer);
      state->in_string = false;
      lexer->result_symbol = OCAML_STRING_DELIMITER;
      return true;
    }
    // White space inside a string is its text, which the main lexer reads
    // one token at a time: skipping it here would read the rest of a run
    // again at each of its characters. Only a NUL at the lookahead remains.
  } else {
    // Where the main lexer may take white space as the text of a literal,
    // one character at a time, skipping the run here would read it again at
    // each of them: while the parser recovers, and in the states inside a
    // literal (those with `_null` valid), which error recovery can reach
    // without the opening quote that sets in_string. The scanner is asked
    // again after the white space there.
    bool literal_text = valid_symbols[OCAML_ERROR_SENTINEL] || valid_symbols[OCAML_NULL];
    if (!literal_text) ocaml_skip_white_space(lexer);
    if (lexer->lookahead == '"' && valid_symbols[OCAML_STRING_DELIMITER]) {
      ocaml_advance(lexer);
      state->in_string = true;
      lexer->result_symbol = OCAML_STRING_DELIMITER;
      return true;
    }
    // Nothing after this applies to a number sign.
    if (lexer->lookahead == '#' && valid_symbols[OCAML_LINE_NUMBER_DIRECTIVE]) {
      return ocaml_scan_line_number_directive(lexer);
    }
    if (valid_symbols[OCAML_COMMENT] && lexer->lookahead == '(') {
      ocaml_advance(lexer);
      lexer->result_symbol = OCAML_COMMENT;
      return ocaml_scan_comment(state, lexer, false);
    }
  }

  if (valid_symbols[OCAML_NULL] && lexer->lookahead == 0 && !lexer->eof(lexer)) {
    ocaml_advance(lexer);
    lexer->result_symbol = OCAML_NULL;
    return true;
  }
  return false;
}

#endif  // QUILLMERE_OCAML_SCANNER_H_
