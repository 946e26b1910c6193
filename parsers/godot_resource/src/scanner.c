// Double-quoted strings of Godot resource files. A string may span lines and
// is not decoded; a backslash escapes the character after it, so "\\" is an
// escaped backslash and the quotation mark after it closes the string.
// Stateless: nothing is allocated or saved.

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_charclass.h"
#include "quillmere_stateless_scanner.h"

enum TokenType { STRING };

QUILLMERE_STATELESS_SCANNER(godot_resource)

bool tree_sitter_godot_resource_external_scanner_scan(void *payload, TSLexer *lexer,
                                                      const bool *valid_symbols) {
  (void)payload;
  if (!valid_symbols[STRING]) return false;

  while (quillmere_iswspace(lexer->lookahead)) lexer->advance(lexer, true);
  if (lexer->lookahead != '"') return false;
  lexer->advance(lexer, false);

  for (;;) {
    int32_t c = lexer->lookahead;
    // 0 is both a NUL character and the end of input: neither closes a string.
    if (c == 0) return false;
    lexer->advance(lexer, false);
    if (c == '"') {
      lexer->result_symbol = STRING;
      return true;
    }
    if (c == '\\') {
      if (lexer->lookahead == 0) return false;
      lexer->advance(lexer, false);
    }
  }
}
