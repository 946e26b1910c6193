// Literal scanner shared by grammars with Rust-style literals: the content of
// a double-quoted string, raw strings with a counted run of hash marks, float
// literals and nested block comments.
//
// A library includes this header and writes RUST_LITERAL_SCANNER(<lang>,
// ...) for its five tree_sitter_<lang>_external_scanner_* entry points on
// top of the rust_literal_* functions below. Nothing is saved: the payload
// only carries what one call tells the next within the same lex (see
// RustLiteralScanner).
// The external tokens must be, in this order: string content, raw string,
// float, block comment.

#ifndef RUST_LITERAL_SCANNER_H_
#define RUST_LITERAL_SCANNER_H_

#include "tree_sitter/parser.h"
#include "quillmere_charclass.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>

#include "quillmere_last_opening.h"
#include "quillmere_stateless_scanner.h"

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
// opened it. One that the input ends in is no raw string unless take_rest
// is set (see rust_literal_scan): it then takes the rest of the input.
static inline bool rls_scan_raw_string(TSLexer *lexer, bool take_rest) {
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
    if (lexer->eof(lexer)) return take_rest;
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

// What a block comment or raw string that the input ends in becomes (see
// rust_literal_scan): no token, a token up to the end of the input, or (a
// comment only) a token that ends in front of its last opening, when a
// slash stands in it after which nothing closes a comment and no other slash
// follows, and that slash opens a comment of its own.
typedef enum {
  RLS_OPEN_DECLINED,
  RLS_OPEN_TAKES_REST,
  RLS_OPEN_ENDS_BEFORE_LAST_OPENING,
} RlsOpenEnd;

// Block comments nest.
static inline bool rls_scan_block_comment(TSLexer *lexer, RlsOpenEnd open_end) {
  rls_advance(lexer);
  if (lexer->lookahead != '*') return false;
  rls_advance(lexer);

  uint32_t depth = 1;
  bool after_star = false;
  QuillmereLastOpening last = {false, false, false};
  for (;;) {
    if (lexer->eof(lexer)) {
      switch (open_end) {
        case RLS_OPEN_DECLINED:
          return false;
        case RLS_OPEN_TAKES_REST:
          lexer->mark_end(lexer);
          break;
        case RLS_OPEN_ENDS_BEFORE_LAST_OPENING:
          if (!quillmere_last_opening_ends(&last)) return false;
          break;
      }
      lexer->result_symbol = RLS_BLOCK_COMMENT;
      return true;
    }
    int32_t c = lexer->lookahead;
    if (c == '/' && !after_star) quillmere_last_opening_slash(&last, lexer);
    rls_advance(lexer);
    if (c == '*') {
      after_star = true;
    } else if (c == '/') {
      if (after_star) {
        after_star = false;
        quillmere_last_opening_closed(&last);
        depth--;
        if (depth == 0) {
          lexer->mark_end(lexer);
          lexer->result_symbol = RLS_BLOCK_COMMENT;
          return true;
        }
      } else if (lexer->lookahead == '*') {
        // The star of an opening does not count towards a closing.
        rls_advance(lexer);
        quillmere_last_opening_opened(&last);
        if (depth < UINT32_MAX) depth++;
      }
    } else {
      after_star = false;
    }
  }
}

// The payload. The runtime asks the scanner a second time at the same
// position, with every token valid as in error recovery, when the main lexer
// finds nothing after a declined call in a parse state; a token claimed then
// is taken in that state. declined_at_end records that the last call, in a
// parse state, declined after reading to the end of the input.
// raw_string_needs_follower is set for a grammar in which no input ends with
// a raw string: a statement or item needs a token after it.
typedef struct {
  bool declined_at_end;
  bool raw_string_needs_follower;
} RustLiteralScanner;

static inline void *rust_literal_create(bool raw_string_needs_follower) {
  RustLiteralScanner *scanner = calloc(1, sizeof(RustLiteralScanner));
  if (scanner != NULL) scanner->raw_string_needs_follower = raw_string_needs_follower;
  return scanner;
}

static inline void rust_literal_destroy(void *payload) { free(payload); }

static inline bool rust_literal_scan(RustLiteralScanner *scanner, TSLexer *lexer,
                                     const bool *valid_symbols) {
  // Without a payload (failed allocation) every call is taken as the first.
  RustLiteralScanner fallback = {false, false};
  if (scanner == NULL) scanner = &fallback;

  // String content and a float are both valid only during error recovery,
  // where every token is.
  bool recovering = valid_symbols[RLS_STRING_CONTENT] && valid_symbols[RLS_FLOAT];
  bool repeated = scanner->declined_at_end;
  scanner->declined_at_end = false;

  // While recovering, a raw string or block comment that the input ends in
  // takes the rest of the input: every later opening in it would be left
  // open too, and declining each of them would read to the end of the input
  // again at every one. Not so when the call repeats one that declined the
  // same text in a parse state: that state would take the token as valid.
  // A comment then ends in front of its last opening, if it can: the main
  // lexer, which found no token at this "/*" in that state, finds none at
  // that opening either (none of its tokens begins with "/*"), so the parse
  // fails there as it would have here, and the parser, resuming that state
  // at every later opening, reads none of them to the end again.
  bool take_rest = recovering && !repeated;

  // Where no input ends with a raw string, one that the input ends in takes
  // the rest in every parse state too: the parse fails at the end as it
  // would have at the opening, and the parser, resuming a state where a raw
  // string is valid at every later opening, reads none of them to the end.
  bool raw_take_rest = take_rest || (!recovering && scanner->raw_string_needs_follower);

  bool found = false;
  if (valid_symbols[RLS_STRING_CONTENT] && !recovering) {
    // Inside a string. While recovering the content is not looked for.
    found = rls_scan_string_content(lexer);
  } else {
    while (quillmere_iswspace(lexer->lookahead)) lexer->advance(lexer, true);

    if (valid_symbols[RLS_RAW_STRING] && (lexer->lookahead == 'r' || lexer->lookahead == 'b')) {
      found = rls_scan_raw_string(lexer, raw_take_rest);
    } else if (rls_is_digit(lexer->lookahead) && valid_symbols[RLS_FLOAT]) {
      found = rls_scan_float(lexer);
    } else if (lexer->lookahead == '/') {
      RlsOpenEnd open_end = take_rest  ? RLS_OPEN_TAKES_REST
                            : recovering ? RLS_OPEN_ENDS_BEFORE_LAST_OPENING
                                         : RLS_OPEN_DECLINED;
      found = rls_scan_block_comment(lexer, open_end);
    }
  }

  if (!found && !recovering && lexer->eof(lexer)) scanner->declined_at_end = true;
  return found;
}

// The five entry points of a library's scanner on top of the functions
// above; nothing is saved or restored.
#define RUST_LITERAL_SCANNER(lang, raw_string_needs_follower)                                  \
  void *tree_sitter_##lang##_external_scanner_create(void) {                                 \
    return rust_literal_create(raw_string_needs_follower);                                   \
  }                                                                                          \
  void tree_sitter_##lang##_external_scanner_destroy(void *payload) {                        \
    rust_literal_destroy(payload);                                                           \
  }                                                                                          \
  QUILLMERE_NOTHING_SAVED(lang)                                                              \
  bool tree_sitter_##lang##_external_scanner_scan(void *payload, TSLexer *lexer,            \
                                                  const bool *valid_symbols) {              \
    return rust_literal_scan(payload, lexer, valid_symbols);                                 \
  }

#endif
