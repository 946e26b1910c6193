// External scanner of the NetLinx grammar: the zero-width automatic
// semicolon that ends a statement at a line break, before a "}" or at the
// end of input. It keeps no state; white space and comments are passed with
// the skip routine of the JavaScript scanner.

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_charclass.h"
#include "tree_sitter/parser.h"

#include "../../javascript_brevel/src/whitespace_and_comments.h"

#include "quillmere_stateless_scanner.h"

enum TokenType {
  AUTOMATIC_SEMICOLON,
};

QUILLMERE_STATELESS_SCANNER(netlinx)

static inline bool netlinx_is_line_break(int32_t c) {
  return c == '\n' || c == 0x2028 || c == 0x2029;
}

static inline void netlinx_pass(TSLexer *lexer) { lexer->advance(lexer, true); }

bool tree_sitter_netlinx_external_scanner_scan(void *payload, TSLexer *lexer,
                                               const bool *valid_symbols) {
  (void)payload;
  if (!valid_symbols[AUTOMATIC_SEMICOLON]) return false;

  // The token is empty: it ends where the statement text ends, and all
  // that follows is only looked at.
  lexer->result_symbol = AUTOMATIC_SEMICOLON;
  lexer->mark_end(lexer);

  bool scanned_comment = false;

  // Up to the line break.
  for (;;) {
    if (lexer->lookahead == '/') {
      int result = scan_whitespace_and_comments(lexer, &scanned_comment, false);
      if (result == 0) return false;
      if (result == 2) {
        if (lexer->lookahead != ',' && lexer->lookahead != '=') return true;
      } else if (lexer->lookahead == '}') {
        return true;
      }
    } else if (lexer->lookahead == 0 || lexer->lookahead == '}') {
      return true;
    }

    if (lexer->is_at_included_range_start(lexer)) return true;
    if (netlinx_is_line_break(lexer->lookahead)) break;
    if (!quillmere_iswspace(lexer->lookahead)) return false;
    netlinx_pass(lexer);
  }

  netlinx_pass(lexer);
  if (scan_whitespace_and_comments(lexer, &scanned_comment, true) == 0) return false;

  // The first character of text on a following line decides whether it
  // continues the statement.
  switch (lexer->lookahead) {
    case '!':
      netlinx_pass(lexer);
      return lexer->lookahead != '=';
    case '+':
      netlinx_pass(lexer);
      return lexer->lookahead == '+';
    case '-':
      netlinx_pass(lexer);
      return lexer->lookahead == '-';
    case '.':
      netlinx_pass(lexer);
      return lexer->lookahead >= '0' && lexer->lookahead <= '9';
    case '%':
    case '&':
    case '*':
    case ',':
    case ':':
    case ';':
    case '<':
    case '=':
    case '>':
    case '^':
    case '|':
      return false;
    default:
      return true;
  }
}
