// The end of the input, as the token that may end a directive line on the
// last line of a file. Stateless: nothing is allocated or saved.

#include "tree_sitter/parser.h"

#include <stdbool.h>

#include "quillmere_stateless_scanner.h"

enum TokenType { EOF_TOKEN };

QUILLMERE_STATELESS_SCANNER(gdshader)

bool tree_sitter_gdshader_external_scanner_scan(void *payload, TSLexer *lexer, const bool *valid_symbols) {
  (void)payload;
  (void)valid_symbols;
  if (!lexer->eof(lexer)) return false;
  lexer->result_symbol = EOF_TOKEN;
  return true;
}
