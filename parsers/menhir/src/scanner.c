// External scanner of the Menhir grammar: OCaml comments "(*" ... "*)",
// which nest and skip OCaml strings, character literals and quoted strings.
// A comment is read within one scan, so no state is saved; the payload is
// the buffer for the identifier of a quoted string.
//
// A comment that the end of input interrupts is declined.
#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>

#include "quillmere_charclass.h"

enum TokenType {
  OCAML_COMMENT,
};

typedef struct {
  uint64_t id_length;
  uint64_t id_capacity;
  int32_t *id_chars;
} Scanner;

static inline void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static inline bool at_eof(TSLexer *lexer) { return lexer->lookahead == 0 && lexer->eof(lexer); }

static inline bool is_digit(int32_t c) { return c >= '0' && c <= '9'; }

static inline bool is_hex_digit(int32_t c) {
  if (is_digit(c)) return true;
  int32_t upper = quillmere_towupper(c);
  return upper >= 'A' && upper <= 'F';
}

static inline bool is_identifier_start(int32_t c) { return c == '_' || quillmere_iswalpha(c); }

static inline bool is_identifier_char(int32_t c) {
  return c == '_' || c == '\'' || quillmere_iswalnum(c);
}

static inline bool is_quoted_id_char(int32_t c) { return c == '_' || quillmere_iswlower(c); }

// Appends to the identifier buffer; false when it cannot grow.
static bool push_id_char(Scanner *scanner, int32_t c) {
  if (scanner->id_length + 1 > scanner->id_capacity) {
    uint64_t capacity = scanner->id_capacity < 16 ? 16 : scanner->id_capacity;
    while (capacity < scanner->id_length + 1) {
      if (capacity > UINT64_MAX / 2) return false;
      capacity *= 2;
    }
    if (capacity > SIZE_MAX / sizeof(int32_t)) return false;
    int32_t *chars = realloc(scanner->id_chars, (size_t)capacity * sizeof(int32_t));
    if (chars == NULL) return false;
    scanner->id_chars = chars;
    scanner->id_capacity = capacity;
  }
  scanner->id_chars[scanner->id_length++] = c;
  return true;
}

static inline void skip_quote_if_present(TSLexer *lexer) {
  if (lexer->lookahead == '\'') advance(lexer);
}

// A character literal after its opening quote. Returns 0, or a character it
// consumed that no closing quote followed, for the comment loop to examine.
static int32_t scan_character(TSLexer *lexer) {
  int32_t c = lexer->lookahead;
  if (c == 0) {
    if (!lexer->eof(lexer)) {
      advance(lexer);
      skip_quote_if_present(lexer);
    }
    return 0;
  }
  if (c == '\'') {
    advance(lexer);
    return 0;
  }
  if (c == '\\') {
    advance(lexer);
    int32_t d = lexer->lookahead;
    if (is_digit(d)) {
      advance(lexer);
      for (int i = 0; i < 2; i++) {
        if (!is_digit(lexer->lookahead)) return 0;
        advance(lexer);
      }
      skip_quote_if_present(lexer);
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
        advance(lexer);
        if (lexer->lookahead == '\'') {
          advance(lexer);
          return 0;
        }
        return d;
      case 'o':
        advance(lexer);
        for (int i = 0; i < 3; i++) {
          if (lexer->lookahead < '0' || lexer->lookahead > '7') return 0;
          advance(lexer);
        }
        skip_quote_if_present(lexer);
        return 0;
      case 'x':
        advance(lexer);
        for (int i = 0; i < 2; i++) {
          if (!is_hex_digit(lexer->lookahead)) return 0;
          advance(lexer);
        }
        skip_quote_if_present(lexer);
        return 0;
      default:
        return 0;
    }
  }
  advance(lexer);
  if (lexer->lookahead == '\'') {
    advance(lexer);
    return 0;
  }
  return c;
}

// A double-quoted string after its opening quote.
static void skip_string(TSLexer *lexer) {
  for (;;) {
    if (at_eof(lexer)) return;
    int32_t c = lexer->lookahead;
    advance(lexer);
    if (c == '"') return;
    if (c == '\\' && !at_eof(lexer)) advance(lexer);
  }
}

// The optional extension name and the quoted string after a "{" inside a
// comment. Returns false only when the identifier buffer cannot grow.
static bool skip_quoted_string(Scanner *scanner, TSLexer *lexer) {
  if (lexer->lookahead == '%') {
    advance(lexer);
    if (lexer->lookahead == '%') advance(lexer);
    for (;;) {
      if (!is_identifier_start(lexer->lookahead)) return true;
      advance(lexer);
      while (is_identifier_char(lexer->lookahead)) advance(lexer);
      if (lexer->lookahead != '.') break;
      advance(lexer);
    }
    while (quillmere_iswspace(lexer->lookahead)) advance(lexer);
  }

  scanner->id_length = 0;
  while (is_quoted_id_char(lexer->lookahead)) {
    if (!push_id_char(scanner, lexer->lookahead)) return false;
    advance(lexer);
  }
  if (lexer->lookahead != '|') return true;
  advance(lexer);

  for (;;) {
    if (at_eof(lexer)) return true;
    if (lexer->lookahead != '|') {
      advance(lexer);
      continue;
    }
    advance(lexer);
    uint64_t matched = 0;
    while (matched < scanner->id_length && lexer->lookahead == scanner->id_chars[matched]) {
      advance(lexer);
      matched++;
    }
    if (matched == scanner->id_length && lexer->lookahead == '}') {
      advance(lexer);
      return true;
    }
  }
}

// A comment whose "(" is consumed. Nested comments are counted; the end of
// input anywhere inside declines the token.
static bool scan_comment(Scanner *scanner, TSLexer *lexer) {
  if (lexer->lookahead != '*') return false;
  advance(lexer);
  uint64_t depth = 0;
  int32_t carried = 0;
  for (;;) {
    bool from_lookahead = carried == 0;
    int32_t c = from_lookahead ? lexer->lookahead : carried;
    carried = 0;
    switch (c) {
      case 0:
        if (lexer->eof(lexer)) return false;
        advance(lexer);
        break;
      case '"':
        if (from_lookahead) advance(lexer);
        skip_string(lexer);
        break;
      case '\'':
        if (from_lookahead) advance(lexer);
        carried = scan_character(lexer);
        break;
      case '(':
        if (from_lookahead) advance(lexer);
        if (lexer->lookahead == '*') {
          advance(lexer);
          depth++;
        }
        break;
      case '*':
        if (from_lookahead) advance(lexer);
        if (lexer->lookahead == ')') {
          advance(lexer);
          if (depth == 0) return true;
          depth--;
        }
        break;
      case '{':
        if (from_lookahead) advance(lexer);
        if (!skip_quoted_string(scanner, lexer)) return false;
        break;
      default:
        if (is_identifier_start(lexer->lookahead)) {
          advance(lexer);
          while (is_identifier_char(lexer->lookahead)) advance(lexer);
        } else if (from_lookahead) {
          advance(lexer);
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
  advance(lexer);
  lexer->result_symbol = OCAML_COMMENT;
  return scan_comment(scanner, lexer);
}
