// Raw string literals: R"delim( ... )delim".
//
// The prefix, the parentheses and the closing quote come from the main
// lexer; this scanner produces the delimiter (both occurrences) and the
// content, which ends only at ")" followed by the same delimiter and a quote.
//
// The code is shared by every grammar of the C family that has raw strings.
// A library includes this header and defines its five
// tree_sitter_<lang>_external_scanner_* entry points on top of the static
// functions below; the external tokens must be, in this order,
// raw_string_delimiter and raw_string_content.

#ifndef CXX_RAW_STRING_SCANNER_H_
#define CXX_RAW_STRING_SCANNER_H_

#include "tree_sitter/parser.h"
#include "quillmere_charclass.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <assert.h>
#include <string.h>
#include <wchar.h>

enum CxxRawStringTokenType {
  CXX_RAW_STRING_DELIMITER,
  CXX_RAW_STRING_CONTENT,
};

// A delimiter holds at most 15 characters; the array has room for 16 so that
// a restored state of the largest size still fits.
#define CXX_RAW_STRING_DELIMITER_CAPACITY 16

typedef struct {
  uint8_t delimiter_length;
  wchar_t delimiter[CXX_RAW_STRING_DELIMITER_CAPACITY];
} RawStringScanner;

static inline void cxx_raw_string_reset(RawStringScanner *scanner) {
  scanner->delimiter_length = 0;
  memset(scanner->delimiter, 0, sizeof(scanner->delimiter));
}

static inline bool cxx_raw_string_matches(wchar_t stored, int32_t lookahead) {
  // With a 16-bit wchar_t the stored value widens without sign, so a
  // truncated code point above U+FFFF never matches again.
  return (int32_t)stored == lookahead;
}

static inline void cxx_raw_string_advance(TSLexer *lexer) {
  lexer->advance(lexer, false);
}

static inline void *cxx_raw_string_scanner_create(void) {
  return calloc(1, sizeof(RawStringScanner));
}

static inline void cxx_raw_string_scanner_destroy(void *payload) {
  free(payload);
}

static inline unsigned cxx_raw_string_scanner_serialize(void *payload, char *buffer) {
  RawStringScanner *scanner = (RawStringScanner *)payload;
  unsigned length = scanner->delimiter_length;
  if (length > CXX_RAW_STRING_DELIMITER_CAPACITY) length = CXX_RAW_STRING_DELIMITER_CAPACITY;
  unsigned size = length * (unsigned)sizeof(wchar_t);
  if (size > 0) memcpy(buffer, scanner->delimiter, size);
  return size;
}

// The caller checks that length is a multiple of sizeof(wchar_t). Whatever it
// is, no more than the array's 16 characters are read back.
static inline void cxx_raw_string_scanner_deserialize(void *payload, const char *buffer,
                                                      unsigned length) {
  RawStringScanner *scanner = (RawStringScanner *)payload;
  // The runtime only hands back what serialize wrote: whole characters.
  assert(length % sizeof(wchar_t) == 0 && "Can't decode serialized delimiter!");
  unsigned count = length / (unsigned)sizeof(wchar_t);
  if (count > CXX_RAW_STRING_DELIMITER_CAPACITY) count = CXX_RAW_STRING_DELIMITER_CAPACITY;
  scanner->delimiter_length = (uint8_t)count;
  if (count > 0) memcpy(scanner->delimiter, buffer, count * sizeof(wchar_t));
}

// The delimiter after the prefix, up to (not including) the "(".
static inline bool cxx_raw_string_scan_opening_delimiter(RawStringScanner *scanner,
                                                         TSLexer *lexer) {
  for (;;) {
    if (lexer->eof(lexer)) return false;
    int32_t c = lexer->lookahead;
    if (c == '\\' || quillmere_iswspace(c)) return false;
    if (c == '(') return scanner->delimiter_length > 0;
    if (scanner->delimiter_length >= CXX_RAW_STRING_DELIMITER_CAPACITY) return false;
    scanner->delimiter[scanner->delimiter_length++] = (wchar_t)c;
    cxx_raw_string_advance(lexer);
    if (scanner->delimiter_length >= CXX_RAW_STRING_DELIMITER_CAPACITY) return false;
  }
}

// The delimiter after the closing ")": it must repeat the stored one.
static inline bool cxx_raw_string_scan_closing_delimiter(RawStringScanner *scanner,
                                                         TSLexer *lexer) {
  unsigned length = scanner->delimiter_length;
  if (length > CXX_RAW_STRING_DELIMITER_CAPACITY) length = CXX_RAW_STRING_DELIMITER_CAPACITY;
  for (unsigned i = 0; i < length; i++) {
    if (!cxx_raw_string_matches(scanner->delimiter[i], lexer->lookahead)) return false;
    cxx_raw_string_advance(lexer);
  }
  cxx_raw_string_reset(scanner);
  return true;
}

// Everything up to the ")" that is followed by the delimiter and a quote, or
// to the end of input when the literal is never closed.
static inline bool cxx_raw_string_scan_content(RawStringScanner *scanner, TSLexer *lexer) {
  unsigned length = scanner->delimiter_length;
  if (length > CXX_RAW_STRING_DELIMITER_CAPACITY) length = CXX_RAW_STRING_DELIMITER_CAPACITY;

  if (lexer->eof(lexer)) {
    lexer->mark_end(lexer);
    return true;
  }

  // Characters of the delimiter matched after the last ")"; -1 for none.
  int matched = -1;
  while (!lexer->eof(lexer)) {
    int32_t c = lexer->lookahead;
    if (matched >= 0) {
      if ((unsigned)matched == length && c == '"') return true;
      if ((unsigned)matched < length && cxx_raw_string_matches(scanner->delimiter[matched], c)) {
        matched++;
        cxx_raw_string_advance(lexer);
        continue;
      }
      matched = -1;
    }
    if (c == ')') {
      lexer->mark_end(lexer);
      matched = 0;
    }
    cxx_raw_string_advance(lexer);
  }
  lexer->mark_end(lexer);
  return true;
}

static inline bool cxx_raw_string_scanner_scan(void *payload, TSLexer *lexer,
                                               const bool *valid_symbols) {
  RawStringScanner *scanner = (RawStringScanner *)payload;
  bool delimiter_valid = valid_symbols[CXX_RAW_STRING_DELIMITER];
  bool content_valid = valid_symbols[CXX_RAW_STRING_CONTENT];

  // Error recovery: both are offered; take neither.
  if (delimiter_valid && content_valid) return false;

  if (delimiter_valid) {
    lexer->result_symbol = CXX_RAW_STRING_DELIMITER;
    if (scanner->delimiter_length > 0) return cxx_raw_string_scan_closing_delimiter(scanner, lexer);
    return cxx_raw_string_scan_opening_delimiter(scanner, lexer);
  }

  if (content_valid) {
    lexer->result_symbol = CXX_RAW_STRING_CONTENT;
    return cxx_raw_string_scan_content(scanner, lexer);
  }

  return false;
}

#endif  // CXX_RAW_STRING_SCANNER_H_
