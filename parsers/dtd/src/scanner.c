#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_charclass.h"

#include "quillmere_stateless_scanner.h"

// A stateless scanner for processing-instruction targets, processing-
// instruction content and comments.

enum TokenType {
  PI_TARGET,
  PI_CONTENT,
  COMMENT,
};

QUILLMERE_STATELESS_SCANNER(dtd)

static void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

// Target characters are classified by the lookahead's low 16 bits, as the
// 16-bit wide characters of the Windows build see them.
static int32_t low16(int32_t c) { return c & 0xFFFF; }

static bool is_target_start(int32_t c) {
  return quillmere_iswalpha(c) || c == '_' || c == ':';
}

static bool is_target_char(int32_t c) {
  return quillmere_iswalnum(c) || c == '-' || c == '.' || c == ':' || c == '_' || c == 0xB7;
}

static bool scan_target(TSLexer *lexer) {
  if (!is_target_start(low16(lexer->lookahead))) return false;

  // Whether the target so far spells x, m, l (in either case).
  static const char xml[] = "xml";
  bool is_xml = true;
  unsigned length = 0;
  while (is_target_char(low16(lexer->lookahead))) {
    int32_t c = lexer->lookahead;
    if (length < 3) {
      is_xml = is_xml && (c == xml[length] || c == xml[length] - ('a' - 'A'));
    } else {
      is_xml = false;
    }
    length++;
    advance(lexer);
  }
  lexer->mark_end(lexer);

  // The reserved target is the text declaration's, not a processing
  // instruction's.
  if (is_xml && length == 3) return false;

  lexer->result_symbol = PI_TARGET;
  return true;
}

// Content runs to the "?" of "?>" on the same line, and the processing
// instruction must end its line.
static bool scan_content(TSLexer *lexer) {
  while (lexer->lookahead != '?' && lexer->lookahead != '\n' && lexer->lookahead != 0) {
    advance(lexer);
  }
  if (lexer->lookahead != '?') return false;
  lexer->mark_end(lexer);

  advance(lexer);
  if (lexer->lookahead != '>') return false;
  advance(lexer);
  while (lexer->lookahead == ' ') advance(lexer);
  if (lexer->lookahead != '\n') return false;

  lexer->result_symbol = PI_CONTENT;
  return true;
}

// A comment ends at the first two hyphens in a row, which must be followed
// by ">".
static bool scan_comment(TSLexer *lexer) {
  static const char opener[] = "<!--";
  for (const char *p = opener; *p; p++) {
    if (lexer->lookahead != *p) return false;
    advance(lexer);
  }

  for (;;) {
    if (lexer->lookahead == 0) return false;
    if (lexer->lookahead == '-') {
      advance(lexer);
      if (lexer->lookahead == '-') {
        advance(lexer);
        break;
      }
    } else {
      advance(lexer);
    }
  }

  if (lexer->lookahead != '>') return false;
  advance(lexer);
  lexer->mark_end(lexer);
  lexer->result_symbol = COMMENT;
  return true;
}

bool tree_sitter_dtd_external_scanner_scan(void *payload, TSLexer *lexer,
                                           const bool *valid_symbols) {
  (void)payload;

  if (valid_symbols[PI_TARGET]) {
    // All three at once only while recovering from an error.
    if (valid_symbols[PI_CONTENT] && valid_symbols[COMMENT]) return false;
    return scan_target(lexer);
  }
  if (valid_symbols[PI_CONTENT]) return scan_content(lexer);
  if (valid_symbols[COMMENT]) return scan_comment(lexer);
  return false;
}
