// External scanner of the Smali grammar: the "L" that opens a class name and
// each component of the name. Wherever a class name may begin, an "L" is the
// class-name prefix, never the first letter of a word; the components never
// reach the keyword lexer. It keeps no state.

#include "tree_sitter/parser.h"
#include "quillmere_charclass.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_stateless_scanner.h"

enum TokenType {
  CLASS_PREFIX,
  CLASS_COMPONENT,
};

QUILLMERE_STATELESS_SCANNER(smali)

static bool is_component_char(int32_t c) {
  return quillmere_iswalnum(c) || c == '$' || c == '-' || c == '_';
}

bool tree_sitter_smali_external_scanner_scan(void *payload, TSLexer *lexer,
                                             const bool *valid_symbols) {
  (void)payload;

  if (valid_symbols[CLASS_PREFIX]) {
    while (quillmere_iswspace(lexer->lookahead)) lexer->advance(lexer, true);
    if (lexer->lookahead == 'L') {
      lexer->result_symbol = CLASS_PREFIX;
      lexer->advance(lexer, false);
      return true;
    }
  }

  if (!valid_symbols[CLASS_COMPONENT]) return false;

  lexer->result_symbol = CLASS_COMPONENT;
  bool consumed = false;
  while (is_component_char(lexer->lookahead)) {
    lexer->advance(lexer, false);
    consumed = true;
  }
  // An empty component is declined, so a malformed class name such as "L;"
  // is reported as an error where the component is missing.
  return consumed;
}
