// External scanner of the AL grammar.
//
// Payload: the number of conditional groups opened by this scanner and not
// yet closed, serialized as 4 bytes in the machine's byte order.
//
// Written so far: the payload and its lifecycle, the #endif mark, the line end
// of #if/#elif lines (with the lone-CR line comment) and negative numbers in
// value positions. Still to write: the directive rule at "#", the var
// attribute bracket and the word rule (begin, end, continue, property names).

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

enum TokenType {
  PROPERTY_NAME,
  CONTINUE_IDENTIFIER,
  PREPROC_OPEN,
  ENDIF_MARK,
  BEGIN_KEYWORD,
  PREPROC_SPLIT_BEGIN,
  PREPROC_SPLIT_END,
  VAR_ATTRIBUTE_OPEN,
  CALC_FORMULA_PROPERTY_NAME,
  DIRECTIVE_EOL,
  NEGATIVE_INTEGER,
  NEGATIVE_DECIMAL,
  MALFORMED_DIRECTIVE,
  SCANNER_HOOK,
  ML_PROPERTY_NAME,
  NAMESPACES_PROPERTY_NAME,
  TABLE_RELATION_PROPERTY_NAME,
  LINK_PROPERTY_NAME,
  PREPROC_OPEN_EMPTY_ELSE,
  OPTION_MEMBERS_PROPERTY_NAME,
  DIRECTIVE_CR_COMMENT,
  TOKEN_COUNT,
};

typedef struct {
  int32_t preproc_depth;
} Scanner;

static inline void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static inline void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

static inline bool is_blank(int32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == ' ' || c == 0xFEFF;
}

static inline bool is_digit(int32_t c) { return c >= '0' && c <= '9'; }

// Consumes blanks, line comments and block comments (not as leading white
// space). Returns false after a "/" that starts neither kind of comment.
static bool skip_whitespace_and_comments(TSLexer *lexer) {
  for (;;) {
    if (lexer->eof(lexer)) return true;
    int32_t c = lexer->lookahead;
    if (is_blank(c)) {
      advance(lexer);
      continue;
    }
    if (c != '/') return true;
    advance(lexer);
    if (lexer->lookahead == '/') {
      while (!lexer->eof(lexer) && lexer->lookahead != '\n' && lexer->lookahead != '\r' &&
             lexer->lookahead != 0) {
        advance(lexer);
      }
    } else if (lexer->lookahead == '*') {
      advance(lexer);
      bool star = false;
      while (!lexer->eof(lexer)) {
        int32_t d = lexer->lookahead;
        advance(lexer);
        if (star && d == '/') break;
        star = d == '*';
      }
    } else {
      return false;
    }
  }
}

// The line end of a #if or #elif line, or a trailing line comment ended by a
// lone CR.
static bool scan_directive_eol(TSLexer *lexer, const bool *valid_symbols) {
  while (lexer->lookahead == '\t' || lexer->lookahead == '\v' || lexer->lookahead == '\f' ||
         lexer->lookahead == ' ' || lexer->lookahead == 0xFEFF) {
    skip(lexer);
  }
  if (lexer->lookahead == '\n') {
    advance(lexer);
    lexer->mark_end(lexer);
    lexer->result_symbol = DIRECTIVE_EOL;
    return true;
  }
  if (lexer->lookahead == '\r') {
    skip(lexer);
    if (lexer->lookahead == '\n') advance(lexer);
    lexer->mark_end(lexer);
    lexer->result_symbol = DIRECTIVE_EOL;
    return true;
  }
  if (lexer->lookahead == '/' && valid_symbols[DIRECTIVE_CR_COMMENT]) {
    advance(lexer);
    if (lexer->lookahead != '/') return false;
    while (!lexer->eof(lexer) && lexer->lookahead != '\n' && lexer->lookahead != '\r') {
      advance(lexer);
    }
    if (lexer->lookahead != '\r') return false;
    advance(lexer);
    lexer->mark_end(lexer);
    if (lexer->lookahead == '\n') return false;
    lexer->result_symbol = DIRECTIVE_CR_COMMENT;
    return true;
  }
  return false;
}

// "-" and digits (with an optional fraction), only before ",", ";", "#" or
// the end of the input.
static bool scan_negative_number(TSLexer *lexer, const bool *valid_symbols) {
  advance(lexer);
  if (!is_digit(lexer->lookahead)) return false;
  while (is_digit(lexer->lookahead)) advance(lexer);
  lexer->mark_end(lexer);
  enum TokenType token = NEGATIVE_INTEGER;
  if (lexer->lookahead == '.') {
    advance(lexer);
    if (!is_digit(lexer->lookahead)) return false;
    while (is_digit(lexer->lookahead)) advance(lexer);
    lexer->mark_end(lexer);
    token = NEGATIVE_DECIMAL;
  }
  if (!valid_symbols[token]) return false;
  if (!skip_whitespace_and_comments(lexer)) return false;
  if (lexer->eof(lexer) || lexer->lookahead == ',' || lexer->lookahead == ';' ||
      lexer->lookahead == '#') {
    lexer->result_symbol = token;
    return true;
  }
  return false;
}

void *tree_sitter_al_external_scanner_create(void) { return calloc(1, sizeof(Scanner)); }

void tree_sitter_al_external_scanner_destroy(void *payload) { free(payload); }

unsigned tree_sitter_al_external_scanner_serialize(void *payload, char *buffer) {
  int32_t depth = payload ? ((Scanner *)payload)->preproc_depth : 0;
  memcpy(buffer, &depth, sizeof depth);
  return sizeof depth;
}

void tree_sitter_al_external_scanner_deserialize(void *payload, const char *buffer, unsigned length) {
  if (!payload) return;
  Scanner *scanner = payload;
  scanner->preproc_depth = 0;
  if (length >= sizeof scanner->preproc_depth) {
    memcpy(&scanner->preproc_depth, buffer, sizeof scanner->preproc_depth);
  }
}

bool tree_sitter_al_external_scanner_scan(void *payload, TSLexer *lexer, const bool *valid_symbols) {
  Scanner *scanner = payload;
  if (!scanner) return false;

  bool recovering = true;
  for (int i = 0; i < TOKEN_COUNT; i++) {
    if (!valid_symbols[i]) {
      recovering = false;
      break;
    }
  }
  if (recovering) return false;

  if (valid_symbols[ENDIF_MARK]) {
    if (scanner->preproc_depth > 0) scanner->preproc_depth--;
    lexer->result_symbol = ENDIF_MARK;
    return true;
  }

  if (valid_symbols[DIRECTIVE_EOL]) return scan_directive_eol(lexer, valid_symbols);

  if (valid_symbols[NEGATIVE_INTEGER] || valid_symbols[NEGATIVE_DECIMAL]) {
    while (is_blank(lexer->lookahead)) skip(lexer);
    if (lexer->lookahead == '-') return scan_negative_number(lexer, valid_symbols);
  }

  while (is_blank(lexer->lookahead)) skip(lexer);

  // Still to write: the directive rule at "#", the var attribute bracket and
  // the word rule.
  return false;
}
