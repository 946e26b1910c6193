// Raw strings: r, a run of n "#", a single quote; closed by a single quote
// and the same n "#". The payload is the count of the open raw string.

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>

#include "quillmere_charclass.h"

enum TokenType {
  RAW_STRING_BEGIN,
  RAW_STRING_CONTENT,
  RAW_STRING_END,
};

typedef struct {
  // The number of "#" of the open raw string; 0 when none is open.
  uint8_t hash_count;
} Scanner;

void *tree_sitter_nu_external_scanner_create(void) { return calloc(1, sizeof(Scanner)); }

void tree_sitter_nu_external_scanner_destroy(void *payload) { free(payload); }

unsigned tree_sitter_nu_external_scanner_serialize(void *payload, char *buffer) {
  const Scanner *scanner = payload;
  buffer[0] = (char)(scanner != NULL ? scanner->hash_count : 0);
  return 1;
}

void tree_sitter_nu_external_scanner_deserialize(void *payload, const char *buffer,
                                                 unsigned length) {
  Scanner *scanner = payload;
  if (scanner == NULL) return;
  scanner->hash_count = 0;
  if (length == 1) scanner->hash_count = (uint8_t)buffer[0];
}

static void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

// "r", the run of "#" and the quote. An opening without "#" is left to the
// main lexer: its count would be the one of no open string, so it could
// never close. A run longer than the one-byte count can hold is left too.
static bool scan_begin(Scanner *scanner, TSLexer *lexer) {
  while (quillmere_iswspace(lexer->lookahead) && !lexer->eof(lexer)) {
    lexer->advance(lexer, true);
  }
  if (lexer->lookahead != 'r') return false;
  advance(lexer);
  unsigned count = 0;
  while (lexer->lookahead == '#') {
    if (count == UINT8_MAX) return false;
    advance(lexer);
    count++;
  }
  if (count == 0 || lexer->lookahead != '\'') return false;
  advance(lexer);
  scanner->hash_count = (uint8_t)count;
  lexer->result_symbol = RAW_STRING_BEGIN;
  return true;
}

// Everything up to the quote that exactly hash_count "#" follow.
static bool scan_content(Scanner *scanner, TSLexer *lexer) {
  for (;;) {
    if (lexer->eof(lexer)) return false;
    lexer->mark_end(lexer);
    bool quote = lexer->lookahead == '\'';
    advance(lexer);
    unsigned run = 0;
    while (lexer->lookahead == '#' && !lexer->eof(lexer)) {
      advance(lexer);
      run++;
    }
    if (quote && run == scanner->hash_count) {
      lexer->result_symbol = RAW_STRING_CONTENT;
      return true;
    }
  }
}

static bool scan_end(Scanner *scanner, TSLexer *lexer) {
  advance(lexer);
  while (scanner->hash_count > 0) {
    advance(lexer);
    scanner->hash_count--;
  }
  lexer->result_symbol = RAW_STRING_END;
  return true;
}

bool tree_sitter_nu_external_scanner_scan(void *payload, TSLexer *lexer,
                                          const bool *valid_symbols) {
  Scanner *scanner = payload;
  if (scanner == NULL) return false;
  if (valid_symbols[RAW_STRING_BEGIN] && valid_symbols[RAW_STRING_CONTENT] &&
      valid_symbols[RAW_STRING_END]) {
    return false;
  }
  if (valid_symbols[RAW_STRING_BEGIN] && scanner->hash_count == 0) {
    return scan_begin(scanner, lexer);
  }
  if (valid_symbols[RAW_STRING_CONTENT] && scanner->hash_count != 0) {
    return scan_content(scanner, lexer);
  }
  if (valid_symbols[RAW_STRING_END] && scanner->hash_count != 0 && lexer->lookahead == '\'') {
    return scan_end(scanner, lexer);
  }
  return false;
}
