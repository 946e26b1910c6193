// External scanner of the ocamllex grammar: OCaml comments, the OCaml code
// of an action up to the brace that closes it, the double quote of the
// grammar's strings and NUL characters inside strings and characters.
//
// Comments, strings, character literals and quoted strings follow the OCaml
// lexical rules of the OCaml scanner, whose code this scanner shares.
//
// Saved state: one byte, whether a grammar string is open.
#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>

#include "ocaml/src/ocaml_comment.h"

enum TokenType {
  COMMENT,
  OCAML,
  STRING_DELIMITER,
  NUL_CHARACTER,
};

static inline bool in_error_recovery(const bool *valid_symbols) {
  return valid_symbols[COMMENT] && valid_symbols[OCAML] && valid_symbols[STRING_DELIMITER] &&
         valid_symbols[NUL_CHARACTER];
}

// The OCaml code of an action, up to the "}" that matches no "{" of its
// own, or to the end of input. The token ends after its last element that
// is not white space; nested blocks are counted rather than followed by
// recursion.
static void scan_ocaml(OcamlQuotedState *state, TSLexer *lexer) {
  uint64_t depth = 0;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (ocaml_at_eof(lexer)) {
      // Each open nested block ends here, with the text read so far.
      if (depth > 0) lexer->mark_end(lexer);
      return;
    }
    if (c == '}') {
      if (depth == 0) return;
      ocaml_advance(lexer);
      lexer->mark_end(lexer);
      depth--;
      continue;
    }
    if (quillmere_iswspace(c)) {
      ocaml_advance(lexer);
      continue;
    }
    switch (c) {
      case '"':
        ocaml_advance(lexer);
        ocaml_skip_string(lexer);
        break;
      case '\'':
        ocaml_advance(lexer);
        ocaml_scan_character(lexer);
        break;
      case '(':
        ocaml_advance(lexer);
        ocaml_scan_comment(state, lexer, true);
        break;
      case '{':
        ocaml_advance(lexer);
        if (!ocaml_skip_extension_name(lexer)) break;
        if (ocaml_scan_quoted_string(state, lexer, true)) {
          ocaml_advance(lexer);
        } else {
          // Not a quoted string: a nested block, which the characters read
          // so far belong to.
          depth++;
          continue;
        }
        break;
      default:
        if (ocaml_is_name_start(c)) {
          ocaml_advance(lexer);
          while (ocaml_is_name_char(lexer->lookahead)) ocaml_advance(lexer);
        } else {
          ocaml_advance(lexer);
        }
        break;
    }
    lexer->mark_end(lexer);
  }
}

void *tree_sitter_ocamllex_external_scanner_create(void) {
  return calloc(1, sizeof(OcamlQuotedState));
}

void tree_sitter_ocamllex_external_scanner_destroy(void *payload) {
  OcamlQuotedState *state = payload;
  if (state == NULL) return;
  free(state->id_chars);
  free(state);
}

unsigned tree_sitter_ocamllex_external_scanner_serialize(void *payload, char *buffer) {
  OcamlQuotedState *state = payload;
  buffer[0] = (char)state->in_string;
  return 1;
}

void tree_sitter_ocamllex_external_scanner_deserialize(void *payload, const char *buffer,
                                                       unsigned length) {
  OcamlQuotedState *state = payload;
  state->in_string = length > 0 && buffer[0] != 0;
}

bool tree_sitter_ocamllex_external_scanner_scan(void *payload, TSLexer *lexer,
                                                const bool *valid_symbols) {
  OcamlQuotedState *state = payload;
  while (quillmere_iswspace(lexer->lookahead)) lexer->advance(lexer, true);

  // During error recovery no action is open, so the scanner takes no OCaml
  // code then: it would run to the next unmatched "}".
  if (valid_symbols[OCAML] && !in_error_recovery(valid_symbols)) {
    lexer->result_symbol = OCAML;
    scan_ocaml(state, lexer);
    return true;
  }

  if (!state->in_string && lexer->lookahead == '(' && valid_symbols[COMMENT]) {
    ocaml_advance(lexer);
    lexer->result_symbol = COMMENT;
    return ocaml_scan_comment(state, lexer, true);
  }

  if (lexer->lookahead == '"' && valid_symbols[STRING_DELIMITER]) {
    ocaml_advance(lexer);
    state->in_string = !state->in_string;
    lexer->result_symbol = STRING_DELIMITER;
    return true;
  }

  if (lexer->lookahead == 0 && valid_symbols[NUL_CHARACTER] && !lexer->eof(lexer)) {
    ocaml_advance(lexer);
    lexer->result_symbol = NUL_CHARACTER;
    return true;
  }
  return false;
}
