// External scanner of the C3 grammar: the text of block comments, which
// nest, and their closing "*/"; the description at the head of a doc
// comment; and real literals, decimal and hexadecimal.
//
// The scanner keeps no state: every token is decided by the text alone.

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_stateless_scanner.h"

enum TokenType {
  BLOCK_COMMENT_TEXT,
  BLOCK_COMMENT_END,
  DOC_COMMENT_TEXT,
  REAL_LITERAL,
  ERROR_SENTINEL,
};

static inline void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static inline bool is_white_space(int32_t c) { return (c >= '\t' && c <= '\r') || c == ' '; }

static inline bool is_digit(int32_t c) { return c >= '0' && c <= '9'; }

static inline bool is_hex_digit(int32_t c) {
  return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

static inline bool is_real_suffix(int32_t c) { return c == 'f' || c == 'F' || c == 'd' || c == 'D'; }

// Everything up to the "*/" that closes the comment; nested comments need
// their own "*/". Always a token, empty at the end of input.
static bool scan_block_comment_text(TSLexer *lexer) {
  lexer->result_symbol = BLOCK_COMMENT_TEXT;
  if (lexer->eof(lexer)) {
    lexer->mark_end(lexer);
    return true;
  }
  unsigned depth = 0;
  for (;;) {
    if (lexer->lookahead == '*') {
      lexer->mark_end(lexer);
      advance(lexer);
      if (lexer->lookahead == '/') {
        advance(lexer);
        if (depth == 0) return true;
        depth--;
      }
    } else if (lexer->lookahead == '/') {
      advance(lexer);
      if (lexer->lookahead == '*') {
        advance(lexer);
        depth++;
      }
    } else {
      advance(lexer);
    }
    if (lexer->eof(lexer)) {
      lexer->mark_end(lexer);
      return true;
    }
  }
}

// The description of a doc comment: from its first character that is not
// white space to its last one before a line that starts with "@" or before
// the closing "*>".
static bool scan_doc_comment_text(TSLexer *lexer) {
  if (lexer->eof(lexer)) return false;
  bool has_text = false;
  int32_t previous = '\n';
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '@' && previous == '\n') break;
    advance(lexer);
    if (is_white_space(c)) {
      if (c == '\n') previous = '\n';
    } else if (c == '*' && lexer->lookahead == '>') {
      break;
    } else {
      // The character after a star is always text.
      if (c == '*') advance(lexer);
      lexer->mark_end(lexer);
      has_text = true;
      previous = c;
    }
    if (lexer->eof(lexer)) return false;
  }
  if (!has_text) return false;
  lexer->result_symbol = DOC_COMMENT_TEXT;
  return true;
}

// The fraction digits of a hexadecimal real, if any.
static void scan_hexint(TSLexer *lexer) {
  if (!is_hex_digit(lexer->lookahead)) return;
  while (is_hex_digit(lexer->lookahead) || lexer->lookahead == '_') advance(lexer);
}

static bool finish_real(TSLexer *lexer) {
  if (is_real_suffix(lexer->lookahead)) advance(lexer);
  lexer->result_symbol = REAL_LITERAL;
  return true;
}

// "e" or "p" already read: an optional sign and decimal digits, which must be
// there.
static bool scan_exponent(TSLexer *lexer) {
  if (lexer->lookahead == '+' || lexer->lookahead == '-') advance(lexer);
  if (!is_digit(lexer->lookahead)) return false;
  while (is_digit(lexer->lookahead)) advance(lexer);
  return finish_real(lexer);
}

// A real literal; integers are left to the generated lexer. The token ends
// where the scan stops.
static bool scan_real_literal(TSLexer *lexer) {
  if (!is_digit(lexer->lookahead)) return false;
  int32_t first = lexer->lookahead;
  advance(lexer);

  if (first == '0' && (lexer->lookahead == 'x' || lexer->lookahead == 'X')) {
    advance(lexer);
    if (!is_hex_digit(lexer->lookahead)) return false;
    while (is_hex_digit(lexer->lookahead) || lexer->lookahead == '_') advance(lexer);
    if (lexer->lookahead == '.') {
      advance(lexer);
      if (lexer->lookahead == '.') return false;
      scan_hexint(lexer);
    }
    if (lexer->lookahead != 'p' && lexer->lookahead != 'P') return false;
    advance(lexer);
    return scan_exponent(lexer);
  }

  while (is_digit(lexer->lookahead) || lexer->lookahead == '_') advance(lexer);
  if (is_real_suffix(lexer->lookahead)) return finish_real(lexer);
  if (lexer->lookahead == '.') {
    advance(lexer);
    if (lexer->lookahead == '.') return false;
    if (is_digit(lexer->lookahead)) {
      while (is_digit(lexer->lookahead) || lexer->lookahead == '_') advance(lexer);
    }
    if (lexer->lookahead != 'e' && lexer->lookahead != 'E') return finish_real(lexer);
  }
  if (lexer->lookahead == 'e' || lexer->lookahead == 'E') {
    advance(lexer);
    return scan_exponent(lexer);
  }
  return false;
}

QUILLMERE_STATELESS_SCANNER(c3)

// Not referenced by the language record; it does nothing.
void tree_sitter_c3_external_scanner_reset(void *payload) { (void)payload; }

bool tree_sitter_c3_external_scanner_scan(void *payload, TSLexer *lexer, const bool *valid_symbols) {
  (void)payload;
  if (valid_symbols[ERROR_SENTINEL]) return false;

  if (valid_symbols[BLOCK_COMMENT_TEXT]) return scan_block_comment_text(lexer);

  if (valid_symbols[BLOCK_COMMENT_END]) {
    lexer->result_symbol = BLOCK_COMMENT_END;
    if (lexer->eof(lexer)) {
      lexer->mark_end(lexer);
      return true;
    }
    if (lexer->lookahead == '*') {
      advance(lexer);
      if (lexer->lookahead == '/') {
        advance(lexer);
        lexer->mark_end(lexer);
        return true;
      }
    }
  }

  while (is_white_space(lexer->lookahead)) lexer->advance(lexer, true);

  if (valid_symbols[DOC_COMMENT_TEXT] && scan_doc_comment_text(lexer)) return true;

  if (!valid_symbols[REAL_LITERAL]) return false;
  return scan_real_literal(lexer);
}
