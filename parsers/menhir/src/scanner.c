// External scanner of the Menhir grammar: OCaml comments "(*" ... "*)",
// which nest and skip OCaml strings, character literals and quoted strings.
// A comment is read within one scan, so no state is saved; the payload is
// the buffer for the identifier of a quoted string. The steps that are the
// same as the OCaml scanner's (strings, the digits of character literals,
// the identifier buffer) come from its comment header.
//
// A comment that the end of input interrupts is declined.
#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>

#include "ocaml/src/ocaml_comment.h"
#include "quillmere_charclass.h"

enum TokenType {
  OCAML_COMMENT,
};

// Only the identifier storage of the state is used: a comment is read
// within one scan.
typedef OcamlQuotedState Scanner;

static inline bool is_identifier_start(int32_t c) { return c == '_' || quillmere_iswalpha(c); }

static inline bool is_identifier_char(int32_t c) {
  return c == '_' || c == '\'' || quillmere_iswalnum(c);
}

static inline bool is_quoted_id_char(int32_t c) { return c == '_' || quillmere_iswlower(c); }

// A character literal after its opening quote. Returns 0, or a character it
// consumed that no closing quote followed, for the comment loop to examine.
static int32_t scan_character(TSLexer *lexer) {
  int32_t c = lexer->lookahead;
  if (c == 0) {
    if (!lexer->eof(lexer)) {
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
  ocaml_advance(lexer);
  if (lexer->lookahead == '\'') {
    ocaml_advance(lexer);
    return 0;
  }
  return c;
}

// The optional extension name and the quoted string after a "{" inside a
// comment. Returns false only when the identifier buffer cannot grow.
static bool skip_quoted_string(Scanner *scanner, TSLexer *lexer) {
  if (lexer->lookahead == '%') {
    ocaml_advance(lexer);
    if (lexer->lookahead == '%') ocaml_advance(lexer);
    for (;;) {
      if (!is_identifier_start(lexer->lookahead)) return true;
      ocaml_advance(lexer);
      while (is_identifier_char(lexer->lookahead)) ocaml_advance(lexer);
      if (lexer->lookahead != '.') break;
      ocaml_advance(lexer);
    }
    while (quillmere_iswspace(lexer->lookahead)) ocaml_advance(lexer);
  }

  scanner->id_length = 0;
  while (is_quoted_id_char(lexer->lookahead)) {
    if (!ocaml_id_push(scanner, lexer->lookahead)) return false;
    ocaml_advance(lexer);
  }
  if (lexer->lookahead != '|') return true;
  ocaml_advance(lexer);

  for (;;) {
    if (ocaml_at_eof(lexer)) return true;
    if (lexer->lookahead != '|') {
      ocaml_advance(lexer);
      continue;
    }
    ocaml_advance(lexer);
    uint64_t matched = 0;
    while (matched < scanner->id_length && lexer->lookahead == scanner->id_chars[matched]) {
      ocaml_advance(lexer);
      matched++;
    }
    if (matched == scanner->id_length && lexer->lookahead == '}') {
      ocaml_advance(lexer);
      return true;
    }
  }
}

// A comment whose "(" is consumed. Nested comments are counted; the end of
// input anywhere inside declines the token.
static bool scan_comment(Scanner *scanner, TSLexer *lexer) {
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
        if (lexer->eof(lexer)) return false;
        ocaml_advance(lexer);
        break;
      case '"':
        if (from_lookahead) ocaml_advance(lexer);
        ocaml_skip_string(lexer);
        break;
      case '\'':
        if (from_lookahead) ocaml_advance(lexer);
        carried = scan_character(lexer);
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
        if (!skip_quoted_string(scanner, lexer)) return false;
        break;
      default:
        if (is_identifier_start(lexer->lookahead)) {
          ocaml_advance(lexer);
          while (is_identifier_char(lexer->lookahead)) ocaml_advance(lexer);
        } else if (from_lookahead) {
          ocaml_advance(lexer);
        }
        break;
    }
  }
}

void *tree_sitter_menhir_external_scanner_create(void) { return calloc(1, sizeof(Scanner)); }

void tree_sitter_menhir_external_scanner_destroy(void *payload) {
  Scanner *scanner = payload;
  if (scanner == NULL) return;
  free(scanner->id_chars);
  free(scanner);
}

unsigned tree_sitter_menhir_external_scanner_serialize(void *payload, char *buffer) {
  (void)payload;
  (void)buffer;
  return 0;
}

void tree_sitter_menhir_external_scanner_deserialize(void *payload, const char *buffer,
                                                     unsigned length) {
  (void)payload;
  (void)buffer;
  (void)length;
}

bool tree_sitter_menhir_external_scanner_scan(void *payload, TSLexer *lexer,
                                              const bool *valid_symbols) {
  Scanner *scanner = payload;
  while (quillmere_iswspace(lexer->lookahead)) lexer->advance(lexer, true);
  if (lexer->lookahead != '(' || !valid_symbols[OCAML_COMMENT]) return false;
  ocaml_advance(lexer);
  lexer->result_symbol = OCAML_COMMENT;
  return scan_comment(scanner, lexer);
}
