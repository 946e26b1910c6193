// Comments of Standard ML: nestable block comments "(* ... *)" and line
// comments that start with "(*)" and run to the end of the line. The
// scanner keeps no state.

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_charclass.h"

#include "quillmere_stateless_scanner.h"

enum TokenType {
  BLOCK_COMMENT,
  LINE_COMMENT,
};

QUILLMERE_STATELESS_SCANNER(sml)

static void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

// Called just after "(*)". The comment takes its line break (LF, CR or
// CR LF); on the last line of the input it ends with the input.
bool tree_sitter_sml_external_scanner_finish_line_comment(TSLexer *lexer) {
  while (!lexer->eof(lexer)) {
    int32_t c = lexer->lookahead;
    advance(lexer);
    if (c == '\n') return true;
    if (c == '\r') {
      if (!lexer->eof(lexer) && lexer->lookahead == '\n') advance(lexer);
      return true;
    }
  }
  return true;
}

// Called just after the opening "(*"; true once the matching "*)" is
// consumed. With line comments allowed, a "(*)" inside hides the rest of
// its line.
bool tree_sitter_sml_external_scanner_finish_block_comment(TSLexer *lexer,
                                                           bool line_comments_allowed) {
  if (lexer->eof(lexer)) return false;
  int64_t depth = 1;
  for (;;) {
    int32_t c = lexer->lookahead;
    advance(lexer);
    if (c == '*') {
      if (lexer->eof(lexer)) return false;
      if (lexer->lookahead == ')') {
        advance(lexer);
        if (--depth == 0) return true;
      }
    } else if (c == '(') {
      if (lexer->eof(lexer)) return false;
      if (lexer->lookahead == '*') {
        advance(lexer);
        if (lexer->eof(lexer)) return false;
        if (line_comments_allowed && lexer->lookahead == ')') {
          advance(lexer);
          for (;;) {
            if (lexer->eof(lexer)) return false;
            int32_t d = lexer->lookahead;
            advance(lexer);
            if (d == '\n') break;
            if (d == '\r') {
              if (!lexer->eof(lexer) && lexer->lookahead == '\n') advance(lexer);
              break;
            }
          }
        } else {
          depth++;
        }
      }
    }
    if (lexer->eof(lexer)) return false;
  }
}

bool tree_sitter_sml_external_scanner_scan_comment(TSLexer *lexer, bool block_allowed,
                                                   bool line_allowed) {
  while (!lexer->eof(lexer) && quillmere_iswspace(lexer->lookahead)) {
    lexer->advance(lexer, true);
  }
  if (lexer->eof(lexer) || lexer->lookahead != '(') return false;
  advance(lexer);
  if (lexer->eof(lexer) || lexer->lookahead != '*') return false;
  advance(lexer);
  if (lexer->eof(lexer)) return false;

  if (line_allowed && lexer->lookahead == ')') {
    advance(lexer);
    if (!tree_sitter_sml_external_scanner_finish_line_comment(lexer)) return false;
    lexer->result_symbol = LINE_COMMENT;
    return true;
  }
  if (block_allowed) {
    if (!tree_sitter_sml_external_scanner_finish_block_comment(lexer, line_allowed)) {
      return false;
    }
    lexer->result_symbol = BLOCK_COMMENT;
    return true;
  }
  return false;
}

bool tree_sitter_sml_external_scanner_scan(void *payload, TSLexer *lexer,
                                           const bool *valid_symbols) {
  (void)payload;
  if (!valid_symbols[BLOCK_COMMENT] && !valid_symbols[LINE_COMMENT]) return false;
  return tree_sitter_sml_external_scanner_scan_comment(lexer, valid_symbols[BLOCK_COMMENT],
                                                       valid_symbols[LINE_COMMENT]);
}
