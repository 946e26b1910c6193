#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_charclass.h"
#include "quillmere_stateless_scanner.h"

enum TokenType {
  HELP_TEXT,
};

QUILLMERE_STATELESS_SCANNER(kconfig)

// Width of one white-space character added to the width so far: a tab goes
// to the next multiple of 8, a space adds one, anything else nothing. The
// count wraps like any unsigned 32-bit value.
static uint32_t add_width(uint32_t width, int32_t c) {
  if (c == '\t') return width - width % 8 + 8;
  if (c == ' ') return width + 1;
  return width;
}

// Help text: from the first non-blank character after "help" up to the end
// of input or up to the first line indented less than the first one. The
// first width includes blanks after "help" and those of blank lines.
bool tree_sitter_kconfig_external_scanner_scan(void *payload, TSLexer *lexer,
                                               const bool *valid_symbols) {
  (void)payload;
  if (!valid_symbols[HELP_TEXT]) return false;
  lexer->result_symbol = HELP_TEXT;

  uint32_t first = 0;
  while (!lexer->eof(lexer) && quillmere_iswspace(lexer->lookahead)) {
    first = add_width(first, lexer->lookahead);
    lexer->advance(lexer, true);
  }

  for (;;) {
    while (!lexer->eof(lexer) && lexer->lookahead != '\n') {
      lexer->advance(lexer, false);
    }
    bool at_end = lexer->eof(lexer);
    lexer->mark_end(lexer);
    if (at_end) return true;

    uint32_t width = 0;
    while (!lexer->eof(lexer) && quillmere_iswspace(lexer->lookahead)) {
      width = add_width(width, lexer->lookahead);
      lexer->advance(lexer, false);
    }
    if (width < first) {
      lexer->mark_end(lexer);
      return true;
    }
  }
}
