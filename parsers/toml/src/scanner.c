#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_stateless_scanner.h"

enum TokenType {
  LINE_ENDING_OR_EOF,
  MULTILINE_BASIC_STRING_CONTENT,
  MULTILINE_BASIC_STRING_END,
  MULTILINE_LITERAL_STRING_CONTENT,
  MULTILINE_LITERAL_STRING_END,
};

QUILLMERE_STATELESS_SCANNER(toml)

// A run of exactly three quotes closes a multi-line string. Shorter runs are
// content, and a longer run gives up one quote of content at a time until
// three are left.
static bool scan_multiline_quotes(TSLexer *lexer, int32_t quote, enum TokenType content,
                                  enum TokenType end) {
  lexer->advance(lexer, false);
  lexer->mark_end(lexer);
  lexer->result_symbol = content;
  if (lexer->lookahead != quote) return true;

  lexer->advance(lexer, false);
  if (lexer->lookahead != quote) {
    lexer->mark_end(lexer);
    return true;
  }

  lexer->advance(lexer, false);
  if (lexer->lookahead == quote) return true;

  lexer->mark_end(lexer);
  lexer->result_symbol = end;
  return true;
}

bool tree_sitter_toml_external_scanner_scan(void *payload, TSLexer *lexer,
                                            const bool *valid_symbols) {
  (void)payload;

  if (valid_symbols[MULTILINE_BASIC_STRING_END] && lexer->lookahead == '"') {
    return scan_multiline_quotes(lexer, '"', MULTILINE_BASIC_STRING_CONTENT,
                                 MULTILINE_BASIC_STRING_END);
  }

  if (valid_symbols[MULTILINE_LITERAL_STRING_END] && lexer->lookahead == '\'') {
    return scan_multiline_quotes(lexer, '\'', MULTILINE_LITERAL_STRING_CONTENT,
                                 MULTILINE_LITERAL_STRING_END);
  }

  if (valid_symbols[LINE_ENDING_OR_EOF]) {
    // Zero-width: the line feed itself is left to the main lexer.
    lexer->result_symbol = LINE_ENDING_OR_EOF;
    while (lexer->lookahead == ' ' || lexer->lookahead == '\t') {
      lexer->advance(lexer, true);
    }
    if (lexer->lookahead == 0 || lexer->lookahead == '\n') return true;
    if (lexer->lookahead == '\r') {
      lexer->advance(lexer, true);
      return lexer->lookahead == '\n';
    }
    return false;
  }

  return false;
}
