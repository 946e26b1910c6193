#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>

enum TokenType {
  EOF_TOKEN,
};

typedef struct {
  // True when the last token this scanner produced was the end of input.
  bool eof_reported;
} Scanner;

void *tree_sitter_properties_external_scanner_create(void) {
  Scanner *scanner = calloc(1, sizeof(Scanner));
  return scanner;
}

void tree_sitter_properties_external_scanner_destroy(void *payload) {
  free(payload);
}

unsigned tree_sitter_properties_external_scanner_serialize(void *payload, char *buffer) {
  Scanner *scanner = payload;
  if (scanner == NULL || !scanner->eof_reported) return 0;
  buffer[0] = 1;
  return 1;
}

void tree_sitter_properties_external_scanner_deserialize(void *payload, const char *buffer,
                                                         unsigned length) {
  (void)buffer;
  Scanner *scanner = payload;
  if (scanner == NULL) return;
  scanner->eof_reported = length != 0;
}

bool tree_sitter_properties_external_scanner_scan(void *payload, TSLexer *lexer,
                                                  const bool *valid_symbols) {
  Scanner *scanner = payload;
  if (scanner == NULL) return false;
  lexer->result_symbol = EOF_TOKEN;
  // The end of input ends the last line once; a second zero-width token in a
  // row would let an empty line repeat forever.
  if (!scanner->eof_reported && valid_symbols[EOF_TOKEN] && lexer->eof(lexer)) {
    scanner->eof_reported = true;
    return true;
  }
  scanner->eof_reported = false;
  return false;
}
