// External scanner of the Lean grammar: layout tokens measured from the
// indentation of a new line, nested block and documentation comments, raw
// strings, the double-bar norm delimiters and names that the main lexer
// cannot read (non-ASCII letters, «»-quoted parts, dotted tails).
//
// State: the stack of layout widths, bottom entry 0. It is saved as one
// 16-bit little-endian value per width, bottom first, at most 512 widths.

#include "tree_sitter/array.h"
#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <string.h>

// The order is a contract: these values index valid_symbols and are stored in result_symbol, so
// they must keep the order of the grammar's external tokens.
enum TokenType {
  SCANNED_IDENT,
  BLOCK_COMMENT,
  DOC_COMMENT,
  MODULE_DOC_COMMENT,
  RAW_STRING,
  INDENT,
  DEDENT,
  NEWLINE,
  NORM_OPEN,
  NORM_CLOSE,
  ERROR_SENTINEL,
};

// At two bytes a width this comes to 1024 bytes, the size of the buffer the runtime hands to
// serialize.
#define MAX_SAVED_WIDTHS 512

// Both places that pop a width first require at least two entries, so the bottom 0 stays in place.
typedef struct {
  Array(uint16_t) indents;
} LeanScanner;

// Makes room before the push by doubling the capacity, with a floor of 8: a full array of 8 grows
// to 16, an empty one without storage to 8.
static void push_width(LeanScanner *scanner, uint16_t width) {
  if (scanner->indents.size == scanner->indents.capacity) {
    uint32_t wanted = scanner->indents.capacity * 2;
    if (wanted < scanner->indents.size + 1) wanted = scanner->indents.size + 1;
    if (wanted < 8) wanted = 8;
    array_reserve(&scanner->indents, wanted);
  }
  array_push(&scanner->indents, width);
}

void *tree_sitter_lean_external_scanner_create(void) {
  LeanScanner *scanner = ts_calloc(1, sizeof(LeanScanner));
  array_init(&scanner->indents);
  array_reserve(&scanner->indents, 8);
  array_push(&scanner->indents, 0);
  return scanner;
}

void tree_sitter_lean_external_scanner_destroy(void *payload) {
  LeanScanner *scanner = payload;
  array_delete(&scanner->indents);
  ts_free(scanner);
}

// Returns the number of bytes written. The widths 0, 2, 300 become the six bytes 00 00 02 00 2C
// 01. Past the limit it is the innermost widths that are left out.
unsigned tree_sitter_lean_external_scanner_serialize(void *payload, char *buffer) {
  LeanScanner *scanner = payload;
  uint32_t count = scanner->indents.size;
  if (count > MAX_SAVED_WIDTHS) count = MAX_SAVED_WIDTHS;
  for (uint32_t i = 0; i < count; i++) {
    uint16_t width = *array_get(&scanner->indents, i);
    buffer[2 * i] = (char)(width & 0xFF);
    buffer[2 * i + 1] = (char)(width >> 8);
  }
  return 2 * count;
}

void tree_sitter_lean_external_scanner_deserialize(void *payload, const char *buffer,
                                                   unsigned length) {
  LeanScanner *scanner = payload;
  array_clear(&scanner->indents);
  // Testing i + 1 keeps the read of the high byte inside the buffer. The casts to uint8_t stop a
  // byte of 0x80 or more from being sign-extended where char is signed.
  for (unsigned i = 0; i + 1 < length; i += 2) {
    uint16_t width = (uint16_t)((uint8_t)buffer[i] | ((uint16_t)(uint8_t)buffer[i + 1] << 8));
    push_width(scanner, width);
  }
  // A length of 0 means no saved state, so the bottom entry is put back here.
  if (scanner->indents.size == 0) push_width(scanner, 0);
}

static inline void skip(TSLexer *lexer) { lexer->advance(lexer, true); }
static inline void consume(TSLexer *lexer) { lexer->advance(lexer, false); }

// The exclusions are the multiplication and division signs and the Greek letters Π, Σ and λ, which
// therefore end a name instead of joining it.
static bool is_id_start(int32_t c) {
  if (c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  if (c >= 0xC0 && c <= 0xFF) return c != 0xD7 && c != 0xF7;
  if (c >= 0x100 && c <= 0x17F) return true;
  if (c >= 0x391 && c <= 0x3A9) return c != 0x3A0 && c != 0x3A3;
  if (c >= 0x3B1 && c <= 0x3C9) return c != 0x3BB;
  if (c >= 0x3CA && c <= 0x3FB) return true;
  if (c >= 0x1F00 && c <= 0x1FFE) return true;
  if (c >= 0x2100 && c <= 0x214F) return true;
  return c >= 0x1D400 && c <= 0x1D7FF;
}

// The 0 that the lookahead holds at the end of input is in none of these ranges, so loops over
// this test stop there without asking eof.
static bool is_id_rest(int32_t c) {
  if (is_id_start(c)) return true;
  if ((c >= '0' && c <= '9') || c == '!' || c == '\'' || c == '?') return true;
  if (c >= 0x2080 && c <= 0x2089) return true;
  if (c >= 0x2090 && c <= 0x209C) return true;
  if (c >= 0x1D62 && c <= 0x1D6A) return true;
  return c == 0x2C7C;
}

// One part of a name: a «»-quoted part on one line, or a start character
// and its rest characters.
static bool scan_ident_part(TSLexer *lexer) {
  // An unclosed quote returns false with its characters already consumed, so callers depend on an
  // earlier mark_end for the token's end. An empty «» is accepted.
  if (lexer->lookahead == 0xAB) {
    consume(lexer);
    while (lexer->lookahead != 0xBB) {
      if (lexer->lookahead == '\n' || lexer->lookahead == 0 || lexer->eof(lexer)) return false;
      consume(lexer);
    }
    consume(lexer);
    return true;
  }
  if (is_id_start(lexer->lookahead)) {
    consume(lexer);
    while (is_id_rest(lexer->lookahead)) consume(lexer);
    return true;
  }
  return false;
}

// Further ".part"s of a dotted name; the token ends after the last
// complete part, never at a dot.
static void scan_dotted_parts(TSLexer *lexer) {
  // The dot must be consumed to see what follows it, so the end is marked only after a full part:
  // "a.b." gives the token "a.b".
  while (lexer->lookahead == '.') {
    consume(lexer);
    if (lexer->lookahead != 0xAB && !is_id_start(lexer->lookahead)) return;
    if (!scan_ident_part(lexer)) return;
    lexer->mark_end(lexer);
  }
}

// The first character of a name is consumed. ASCII-only names without a
// dotted tail are left to the main lexer.
static bool scan_identifier_continue(TSLexer *lexer, bool non_ascii) {
  while (is_id_rest(lexer->lookahead)) {
    if (lexer->lookahead > 0x7F) non_ascii = true;
    consume(lexer);
  }
  // Marked before looking past a dot, so that "α." yields only "α". A plain "foo" returns false
  // here, while "foo.bar" is claimed whole.
  lexer->mark_end(lexer);
  lexer->result_symbol = SCANNED_IDENT;
  if (lexer->lookahead != '.') return non_ascii;
  consume(lexer);
  if (lexer->lookahead != 0xAB && !is_id_start(lexer->lookahead)) return non_ascii;
  if (scan_ident_part(lexer)) {
    lexer->mark_end(lexer);
    scan_dotted_parts(lexer);
  }
  return true;
}

// After "r": n "#", a double quote, content, a double quote and n "#".
static bool scan_raw_string_after_r(TSLexer *lexer) {
  unsigned hashes = 0;
  while (lexer->lookahead == '#') {
    consume(lexer);
    hashes++;
  }
  if (lexer->lookahead != '"') return false;
  consume(lexer);
  // A quotation mark with too few hashes is content. In r#"a"b"# the mark after a is followed by
  // b, so closing stays 0 and the loop goes on; the last mark finds its one hash. With no hashes,
  // the first mark closes.
  for (;;) {
    if (lexer->eof(lexer)) return false;
    int32_t c = lexer->lookahead;
    consume(lexer);
    if (c != '"') continue;
    unsigned closing = 0;
    while (closing < hashes && lexer->lookahead == '#') {
      consume(lexer);
      closing++;
    }
    if (closing == hashes) {
      lexer->mark_end(lexer);
      lexer->result_symbol = RAW_STRING;
      return true;
    }
  }
}

static bool scan_comment(TSLexer *lexer, const bool *valid_symbols) {
  consume(lexer);
  if (lexer->lookahead != '-') return false;
  consume(lexer);
  enum TokenType kind;
  // The third character is consumed only when it selects a documentation kind. Thus "/--/" is a
  // complete block comment if DOC_COMMENT is not valid, but an unclosed documentation comment if
  // it is, because its second dash is already taken.
  if (lexer->lookahead == '!' && valid_symbols[MODULE_DOC_COMMENT]) {
    consume(lexer);
    kind = MODULE_DOC_COMMENT;
  } else if (lexer->lookahead == '-' && valid_symbols[DOC_COMMENT]) {
    consume(lexer);
    kind = DOC_COMMENT;
  } else if (valid_symbols[BLOCK_COMMENT]) {
    kind = BLOCK_COMMENT;
  } else {
    return false;
  }
  // Each delimiter is consumed as a pair, so its characters cannot serve in another one. "/- a /-
  // b -/ c -/" takes depth through 1, 2, 1 and 0. Input that ends sooner gives no token.
  unsigned depth = 1;
  for (;;) {
    if (lexer->eof(lexer)) return false;
    int32_t c = lexer->lookahead;
    consume(lexer);
    if (c == '-' && lexer->lookahead == '/') {
      consume(lexer);
      depth--;
    } else if (c == '/' && lexer->lookahead == '-') {
      consume(lexer);
      depth++;
    }
    if (depth == 0) {
      lexer->mark_end(lexer);
      lexer->result_symbol = kind;
      return true;
    }
  }
}

// Layout is judged only at a line break or the end of input; anything else after the blanks
// returns false. White space is skipped rather than consumed, so the layout tokens are empty.
static bool scan_layout(LeanScanner *scanner, TSLexer *lexer, const bool *valid_symbols) {
  while (lexer->lookahead == ' ' || lexer->lookahead == '\t' || lexer->lookahead == '\r') skip(lexer);
  if (lexer->lookahead != '\n' && !lexer->eof(lexer)) return false;

  // Each newline resets the count, so blank lines have no effect and only the last line's
  // indentation matters. A tab adds a flat 8: a tab and two spaces give 10.
  uint32_t width = 0;
  for (;;) {
    if (lexer->eof(lexer)) break;
    if (lexer->lookahead == '\n') {
      width = 0;
    } else if (lexer->lookahead == ' ') {
      width++;
    } else if (lexer->lookahead == '\t') {
      width += 8;
    } else if (lexer->lookahead != '\r') {
      break;
    }
    skip(lexer);
  }

  // One width is popped per call, so the stack 0, 2, 4 closes with two DEDENT tokens over two
  // calls.
  if (lexer->eof(lexer)) {
    if (valid_symbols[DEDENT] && scanner->indents.size >= 2) {
      array_pop(&scanner->indents);
      lexer->result_symbol = DEDENT;
      return true;
    }
    return false;
  }
  // A line that starts with a bar gets no layout token and leaves the stack alone, whatever its
  // indentation.
  if (lexer->lookahead == '|') return false;

  uint32_t top = scanner->indents.size > 0 ? *array_back(&scanner->indents) : 0;
  if (width > top) {
    if (valid_symbols[INDENT]) {
      push_width(scanner, (uint16_t)width);
      lexer->result_symbol = INDENT;
      return true;
    }
  } else if (width < top) {
    if (valid_symbols[DEDENT] && scanner->indents.size >= 2) {
      array_pop(&scanner->indents);
      lexer->result_symbol = DEDENT;
      return true;
    }
  } else if (valid_symbols[NEWLINE]) {
    lexer->result_symbol = NEWLINE;
    return true;
  }
  return false;
}

bool tree_sitter_lean_external_scanner_scan(void *payload, TSLexer *lexer,
                                            const bool *valid_symbols) {
  LeanScanner *scanner = payload;
  // The runtime marks all external tokens valid during error recovery; returning first keeps the
  // stack unchanged then.
  if (valid_symbols[ERROR_SENTINEL]) return false;

  // This has to run before the white space loop below, which would skip the newline that
  // scan_layout looks for.
  if (valid_symbols[INDENT] || valid_symbols[DEDENT] || valid_symbols[NEWLINE]) {
    if (scan_layout(scanner, lexer, valid_symbols)) return true;
  }

  while (lexer->lookahead == '\t' || lexer->lookahead == '\n' || lexer->lookahead == '\r' ||
         lexer->lookahead == ' ') {
    skip(lexer);
  }

  if (lexer->lookahead == 0x2016 && (valid_symbols[NORM_OPEN] || valid_symbols[NORM_CLOSE])) {
    consume(lexer);
    // Closing wins when both delimiters are valid, and only the closing one takes in a subscript
    // plus.
    if (valid_symbols[NORM_CLOSE]) {
      if (lexer->lookahead == 0x208A) consume(lexer);
      lexer->result_symbol = NORM_CLOSE;
    } else {
      lexer->result_symbol = NORM_OPEN;
    }
    return true;
  }

  if (lexer->lookahead == '/') {
    if (valid_symbols[BLOCK_COMMENT] || valid_symbols[DOC_COMMENT] ||
        valid_symbols[MODULE_DOC_COMMENT]) {
      return scan_comment(lexer, valid_symbols);
    }
    return false;
  }

  if (lexer->lookahead == 'r') {
    if (!valid_symbols[RAW_STRING] && !valid_symbols[SCANNED_IDENT]) return false;
    consume(lexer);
    // The scanner cannot step back, so once a quote or hash follows the "r", a failed raw string
    // is not tried again as a name.
    if (valid_symbols[RAW_STRING] && (lexer->lookahead == '"' || lexer->lookahead == '#')) {
      return scan_raw_string_after_r(lexer);
    }
    if (valid_symbols[SCANNED_IDENT]) return scan_identifier_continue(lexer, false);
    return false;
  }

  if (!valid_symbols[SCANNED_IDENT]) return false;
  // A name that opens with a quoted part is claimed even if it is all ASCII and has no dotted
  // tail.
  if (lexer->lookahead == 0xAB) {
    if (!scan_ident_part(lexer)) return false;
    lexer->mark_end(lexer);
    scan_dotted_parts(lexer);
    lexer->result_symbol = SCANNED_IDENT;
    return true;
  }
  if (is_id_start(lexer->lookahead)) {
    // Noted before the character is consumed, since scan_identifier_continue sees only the later
    // ones and would decline "αb".
    bool non_ascii = lexer->lookahead > 0x7F;
    consume(lexer);
    return scan_identifier_continue(lexer, non_ascii);
  }
  return false;
}
