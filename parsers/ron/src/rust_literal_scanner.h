// Literal scanner shared by grammars with Rust-style literals: the content of
// a double-quoted string, raw strings with a counted run of hash marks, float
// literals and nested block comments.
//
// A library includes this header and defines its five
// tree_sitter_<lang>_external_scanner_* entry points on top of
// rust_literal_scan below; the scanner keeps no state (the payload is null
// and nothing is saved). The external tokens must be, in this order: string
// content, raw string, float, block comment.

#ifndef RUST_LITERAL_SCANNER_H_
#define RUST_LITERAL_SCANNER_H_

#include "tree_sitter/parser.h"
#include "quillmere_charclass.h"

#include <stdbool.h>
#include <stdint.h>

enum RustLiteralToken {
  RLS_STRING_CONTENT,
  RLS_RAW_STRING,
  RLS_FLOAT,
  RLS_BLOCK_COMMENT,
};

static inline bool rls_is_digit(int32_t c) { return c >= '0' && c <= '9'; }

static inline bool rls_is_digit_or_underscore(int32_t c) { return rls_is_digit(c) || c == '_'; }

static inline void rls_advance(TSLexer *lexer) { lexer->advance(lexer, false); }

// Up to a double quote or a backslash; line breaks are content. Running into
// the end of input yields nothing, so an unclosed string is an error here.
static inline bool rls_scan_string_content(TSLexer *lexer) {
  if (lexer->lookahead == '"' || lexer->lookahead == '\\' || lexer->lookahead == 0) {
    return false;
  }
  while (lexer->lookahead != '"' && lexer->lookahead != '\\') {
    if (lexer->lookahead == 0) return false;
    rls_advance(lexer);
  }
  lexer->result_symbol = RLS_STRING_CONTENT;
  return true;
}

// r#*"..."#* or br#*"..."#*, closed by a quote and as many hash marks as
// opened it.
static inline bool rls_scan_raw_string(TSLexer *lexer) {
  lexer->result_symbol = RLS_RAW_STRING;
  if (lexer->lookahead == 'b') {
    rls_advance(lexer);
    if (lexer->lookahead != 'r') return false;
  }
  rls_advance(lexer);

  uint32_t opening_hashes = 0;
  while (lexer->lookahead == '#') {
    rls_advance(lexer);
    opening_hashes++;
  }
  if (lexer->lookahead != '"') return false;
  rls_advance(lexer);

  for (;;) {
    if (lexer->eof(lexer)) return false;
    if (lexer->lookahead == '"') {
      rls_advance(lexer);
      uint32_t closing_hashes = 0;
      while (closing_hashes < opening_hashes && lexer->lookahead == '#') {
        rls_advance(lexer);
        closing_hashes++;
      }
      if (closing_hashes == opening_hashes) return true;
      // Too few hash marks: all of it was content. Go on from here.
    } else {
      rls_advance(lexer);
    }
  }
}

// A float needs a fraction point or an exponent; a bare digit run is left
// to the main lexer as an integer, and so is an integer followed by a point
// and a letter (a method-like access) or by a second point (a range).
static inline bool rls_scan_float(TSLexer *lexer) {
  lexer->result_symbol = RLS_FLOAT;

  rls_advance(lexer);
  while (rls_is_digit_or_underscore(lexer->lookahead)) rls_advance(lexer);

  bool has_point = false;
  if (lexer->lookahead == '.') {
    rls_advance(lexer);
    if (quillmere_iswalpha(lexer->lookahead) || lexer->lookahead == '.') return false;
    has_point = true;
    while (rls_is_digit_or_underscore(lexer->lookahead)) rls_advance(lexer);
  }
  lexer->mark_end(lexer);

  bool has_exponent = false;
  if (lexer->lookahead == 'e' || lexer->lookahead == 'E') {
    rls_advance(lexer);
    if (lexer->lookahead == '+' || lexer->lookahead == '-') rls_advance(lexer);
    if (!rls_is_digit_or_underscore(lexer->lookahead)) {
      // The letter is not an exponent: the token ends before it.
      return has_point;
    }
    while (rls_is_digit_or_underscore(lexer->lookahead)) rls_advance(lexer);
    lexer->mark_end(lexer);
    has_exponent = true;
  }

  if (!has_point && !has_exponent) return false;

  // A type suffix such as f32 or u8 joins the token only with its digits.
  if (lexer->lookahead == 'f' || lexer->lookahead == 'i' || lexer->lookahead == 'u') {
    rls_advance(lexer);
    if (rls_is_digit(lexer->lookahead)) {
      while (rls_is_digit(lexer->lookahead)) rls_advance(lexer);
      lexer->mark_end(lexer);
    }
  }
  return true;
}

// Block comments nest.
static inline bool rls_scan_block_comment(TSLexer *lexer) {
  rls_advance(lexer);
  if (lexer->lookahead != '*') return false;
  rls_advance(lexer);

  uint32_t depth = 1;
  bool after_star = false;
  for (;;) {
    if (lexer->eof(lexer)) return false;
    int32_t c = lexer->lookahead;
    rls_advance(lexer);
    if (c == '*') {
      after_star = true;
    } else if (c == '/') {
      if (after_star) {
        after_star = false;
        depth--;
        if (depth == 0) {
          lexer->result_symbol = RLS_BLOCK_COMMENT;
          return true;
        }
      } else if (lexer->lookahead == '*') {
        // The star of an opening does not count towards a closing.
        rls_advance(lexer);
        if (depth < UINT32_MAX) depth++;
      }
    } else {
      after_star = false;
    }
  }
}

static inline bool rust_literal_scan(TSLexer *lexer, const bool *valid_symbols) {
  // String content and a float are both valid only during error recovery,
  // where every token is.
  bool recovering = valid_symbols[RLS_STRING_CONTENT] && valid_symbols[RLS_FLOAT];

  // Inside a string. While recovering the content is not looked for.
  if (valid_symbols[RLS_STRING_CONTENT] && !recovering) {
    return rls_scan_string_content(lexer);
  }

  while (quillmere_iswspace(lexer->lookahead)) lexer->advance(lexer, true);

  if (valid_symbols[RLS_RAW_STRING] && (lexer->lookahead == 'r' || lexer->lookahead == 'b')) {
    return rls_scan_raw_string(lexer);
  }

  if (rls_is_digit(lexer->lookahead) && valid_symbols[RLS_FLOAT]) {
    return rls_scan_float(lexer);
  }

  // Nor is a block comment read while recovering: an unclosed one runs to
  // the end of the input, and would be read again from every later "/*".
  if (lexer->lookahead == '/' && !recovering) {
    return rls_scan_block_comment(lexer);
  }

  return false;
}

#endif
