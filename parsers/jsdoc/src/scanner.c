#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_stateless_scanner.h"

// The text of a tag's type: everything between the "{" that the main lexer
// returned and its balancing "}" on the same line, inner braces included.
// Code-block lines come from the main lexer; the scanner keeps no state.
//
// The parse state of error recovery offers the type as well, and the
// scanner cannot tell it from the state after a "{". So that recovery does
// not read every line to its end again at each token, a type that is not
// closed on its line still yields a token, ending at the line break, the end
// of the comment ("*/") or the end of the input; the parser then reports the
// missing "}". Such a type must hold more than white space.

enum TokenType {
  TYPE,
  CODE_BLOCK_LINE,
};

QUILLMERE_STATELESS_SCANNER(jsdoc)

static bool is_blank(int32_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool tree_sitter_jsdoc_external_scanner_scan(void *payload, TSLexer *lexer,
                                             const bool *valid_symbols) {
  (void)payload;
  if (!valid_symbols[TYPE]) return false;
  if (lexer->eof(lexer)) return false;

  lexer->result_symbol = TYPE;
  uint32_t depth = 0;
  bool has_text = false;
  for (;;) {
    lexer->mark_end(lexer);
    if (lexer->eof(lexer)) return has_text;
    int32_t c = lexer->lookahead;
    if (c == '}') {
      if (depth == 0) return true;
      depth--;
    } else if (c == '{') {
      depth++;
    } else if (c == '\n' || c == 0) {
      return has_text;
    } else if (c == '*') {
      lexer->advance(lexer, false);
      if (lexer->lookahead == '/') return has_text;
      has_text = true;
      continue;
    }
    if (!is_blank(c)) has_text = true;
    lexer->advance(lexer, false);
  }
}
