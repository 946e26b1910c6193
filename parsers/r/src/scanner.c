#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "quillmere_charclass.h"

enum TokenType {
  START,
  NEWLINE,
  SEMICOLON,
  RAW_STRING_OPEN,
  RAW_STRING_CONTENT,
  RAW_STRING_CLOSE,
  ELSE,
  OPEN_PAREN,
  CLOSE_PAREN,
  OPEN_BRACE,
  CLOSE_BRACE,
  OPEN_BRACKET,
  CLOSE_BRACKET,
  OPEN_BRACKET2,
  CLOSE_BRACKET2,
  ERROR_SENTINEL,
};

enum Scope {
  SCOPE_BRACE = 1,
  SCOPE_PAREN = 2,
  SCOPE_BRACKET = 3,
  SCOPE_BRACKET2 = 4,
};

/* The saved state is 7 header bytes and one byte per open scope, so this many
 * scopes fill the runtime's 1024-byte buffer exactly. */
#define SCOPE_CAPACITY 1017
#define HEADER_SIZE 7
#define MAX_RAW_DASHES 255

typedef struct {
  /* Delimiter of the raw string opened last: its closing bracket, the
   * number of dashes and the quote. */
  char raw_closer;
  uint8_t raw_dashes;
  char raw_quote;
  uint8_t *scopes;
  uint32_t scope_count;
} Scanner;

static inline void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static inline void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

static void reset(Scanner *scanner) {
  scanner->raw_closer = 0;
  scanner->raw_dashes = 0;
  scanner->raw_quote = 0;
  scanner->scope_count = 0;
}

static inline uint8_t innermost_scope(const Scanner *scanner) {
  return scanner->scope_count == 0 ? 0 : scanner->scopes[scanner->scope_count - 1];
}

static inline bool push_scope(Scanner *scanner, uint8_t scope) {
  if (scanner->scope_count >= SCOPE_CAPACITY) return false;
  scanner->scopes[scanner->scope_count++] = scope;
  return true;
}

/* Line feeds separate expressions at the top level and directly inside
 * braces; inside parentheses and brackets they are plain white space. */
static inline bool newline_is_significant(const Scanner *scanner) {
  uint8_t scope = innermost_scope(scanner);
  return scope == 0 || scope == SCOPE_BRACE;
}

/* Opens a scope with a one-character token. */
static bool open_scope(Scanner *scanner, TSLexer *lexer, uint8_t scope, enum TokenType token) {
  if (!push_scope(scanner, scope)) return false;
  advance(lexer);
  lexer->result_symbol = token;
  return true;
}

/* Closes the innermost scope with a one-character token, if it matches. */
static bool close_scope(Scanner *scanner, TSLexer *lexer, uint8_t scope, enum TokenType token) {
  if (innermost_scope(scanner) != scope) return false;
  scanner->scope_count--;
  advance(lexer);
  lexer->result_symbol = token;
  return true;
}

/* The word `else`, not followed by a character that would continue a
 * name. */
static bool scan_else_word(TSLexer *lexer) {
  static const char word[] = "else";
  for (int i = 0; i < 4; i++) {
    if (lexer->lookahead != word[i]) return false;
    advance(lexer);
  }
  int32_t next = lexer->lookahead;
  if (quillmere_iswalnum(next) || next == '_' || next == '.' || next >= 0x80) return false;
  lexer->mark_end(lexer);
  lexer->result_symbol = ELSE;
  return true;
}

/* r"(, R'[, r"---{ and the like: the quote, up to 255 dashes and an opening
 * bracket. */
static bool scan_raw_string_open(Scanner *scanner, TSLexer *lexer) {
  advance(lexer);
  int32_t quote = lexer->lookahead;
  if (quote != '"' && quote != '\'') return false;
  advance(lexer);
  unsigned dashes = 0;
  while (lexer->lookahead == '-') {
    if (dashes == MAX_RAW_DASHES) return false;
    advance(lexer);
    dashes++;
  }
  char closer;
  switch (lexer->lookahead) {
    case '(': closer = ')'; break;
    case '[': closer = ']'; break;
    case '{': closer = '}'; break;
    default: return false;
  }
  advance(lexer);
  lexer->mark_end(lexer);
  scanner->raw_closer = closer;
  scanner->raw_dashes = (uint8_t)dashes;
  scanner->raw_quote = (char)quote;
  lexer->result_symbol = RAW_STRING_OPEN;
  return true;
}

/* Everything up to the closing delimiter (the closer, the opener's number
 * of dashes and its quote). An empty string gives the delimiter alone. */
static bool scan_raw_string_content(Scanner *scanner, TSLexer *lexer) {
  if (lexer->eof(lexer)) return false;
  bool content_seen = false;
  for (;;) {
    if (lexer->lookahead == scanner->raw_closer) {
      lexer->mark_end(lexer);
      advance(lexer);
      bool dashes_match = true;
      for (unsigned i = 0; i < scanner->raw_dashes; i++) {
        if (lexer->lookahead != '-') {
          dashes_match = false;
          break;
        }
        advance(lexer);
      }
      if (dashes_match && lexer->lookahead == scanner->raw_quote) break;
    } else {
      advance(lexer);
    }
    content_seen = true;
    if (lexer->eof(lexer)) return false;
  }
  advance(lexer);
  if (content_seen) {
    lexer->result_symbol = RAW_STRING_CONTENT;
  } else {
    lexer->mark_end(lexer);
    lexer->result_symbol = RAW_STRING_CLOSE;
  }
  return true;
}

/* The closing delimiter right after the content token, which ended exactly
 * before it. */
static bool scan_raw_string_close(Scanner *scanner, TSLexer *lexer) {
  advance(lexer);
  for (unsigned i = 0; i < scanner->raw_dashes; i++) advance(lexer);
  advance(lexer);
  lexer->mark_end(lexer);
  lexer->result_symbol = RAW_STRING_CLOSE;
  return true;
}

/* A line feed inside braces where an `if` may continue: look past blank
 * lines for `else`; otherwise the line end is one empty newline token after
 * the last line feed. */
static bool scan_newline_or_else(TSLexer *lexer) {
  while (quillmere_iswspace(lexer->lookahead)) {
    bool line_feed = lexer->lookahead == '\n';
    skip(lexer);
    if (line_feed) {
      lexer->mark_end(lexer);
      lexer->result_symbol = NEWLINE;
    }
  }
  /* A comment is read by the main lexer; the line end after it decides. */
  if (lexer->lookahead == '#') return false;
  if (!scan_else_word(lexer)) lexer->result_symbol = NEWLINE;
  return true;
}

static bool scan(Scanner *scanner, TSLexer *lexer, const bool *valid_symbols) {
  if (valid_symbols[ERROR_SENTINEL]) return false;

  if (valid_symbols[START]) {
    lexer->result_symbol = START;
    return true;
  }

  if (valid_symbols[RAW_STRING_CONTENT]) return scan_raw_string_content(scanner, lexer);

  if (valid_symbols[RAW_STRING_CLOSE]) return scan_raw_string_close(scanner, lexer);

  while (quillmere_iswspace(lexer->lookahead)) {
    if (lexer->lookahead == '\n' && newline_is_significant(scanner)) break;
    skip(lexer);
  }
  int32_t c = lexer->lookahead;

  if (valid_symbols[SEMICOLON] && c == ';') {
    advance(lexer);
    lexer->result_symbol = SEMICOLON;
    return true;
  }

  if (valid_symbols[OPEN_PAREN] && c == '(') return open_scope(scanner, lexer, SCOPE_PAREN, OPEN_PAREN);
  if (valid_symbols[CLOSE_PAREN] && c == ')') {
    return close_scope(scanner, lexer, SCOPE_PAREN, CLOSE_PAREN);
  }
  if (valid_symbols[OPEN_BRACE] && c == '{') return open_scope(scanner, lexer, SCOPE_BRACE, OPEN_BRACE);
  if (valid_symbols[CLOSE_BRACE] && c == '}') {
    return close_scope(scanner, lexer, SCOPE_BRACE, CLOSE_BRACE);
  }

  if ((valid_symbols[OPEN_BRACKET] || valid_symbols[OPEN_BRACKET2]) && c == '[') {
    advance(lexer);
    if (valid_symbols[OPEN_BRACKET2] && lexer->lookahead == '[') {
      if (!push_scope(scanner, SCOPE_BRACKET2)) return false;
      advance(lexer);
      lexer->result_symbol = OPEN_BRACKET2;
      return true;
    }
    if (!valid_symbols[OPEN_BRACKET]) return false;
    if (!push_scope(scanner, SCOPE_BRACKET)) return false;
    lexer->mark_end(lexer);
    lexer->result_symbol = OPEN_BRACKET;
    return true;
  }

  if (c == ']') {
    uint8_t scope = innermost_scope(scanner);
    if (valid_symbols[CLOSE_BRACKET] && scope == SCOPE_BRACKET) {
      return close_scope(scanner, lexer, SCOPE_BRACKET, CLOSE_BRACKET);
    }
    if (valid_symbols[CLOSE_BRACKET2] && scope == SCOPE_BRACKET2) {
      advance(lexer);
      if (lexer->lookahead != ']') return false;
      scanner->scope_count--;
      advance(lexer);
      lexer->result_symbol = CLOSE_BRACKET2;
      return true;
    }
  }

  if (valid_symbols[RAW_STRING_OPEN] && (c == 'r' || c == 'R')) {
    return scan_raw_string_open(scanner, lexer);
  }

  if (valid_symbols[ELSE]) {
    if (c == 'e') return scan_else_word(lexer);
    if (c == '\n' && innermost_scope(scanner) == SCOPE_BRACE) return scan_newline_or_else(lexer);
  }

  if (valid_symbols[NEWLINE] && c == '\n') {
    advance(lexer);
    lexer->result_symbol = NEWLINE;
    return true;
  }

  return false;
}

void *tree_sitter_r_external_scanner_create(void) {
  Scanner *scanner = malloc(sizeof(Scanner));
  if (scanner == NULL) return NULL;
  scanner->scopes = malloc(SCOPE_CAPACITY);
  if (scanner->scopes == NULL) {
    free(scanner);
    return NULL;
  }
  reset(scanner);
  return scanner;
}

void tree_sitter_r_external_scanner_destroy(void *payload) {
  Scanner *scanner = payload;
  if (scanner == NULL) return;
  free(scanner->scopes);
  free(scanner);
}

unsigned tree_sitter_r_external_scanner_serialize(void *payload, char *buffer) {
  Scanner *scanner = payload;
  if (scanner == NULL) return 0;
  uint32_t count = scanner->scope_count;
  buffer[0] = scanner->raw_closer;
  buffer[1] = (char)scanner->raw_dashes;
  buffer[2] = scanner->raw_quote;
  buffer[3] = (char)(count & 0xFF);
  buffer[4] = (char)((count >> 8) & 0xFF);
  buffer[5] = (char)((count >> 16) & 0xFF);
  buffer[6] = (char)((count >> 24) & 0xFF);
  memcpy(buffer + HEADER_SIZE, scanner->scopes, count);
  return HEADER_SIZE + count;
}

void tree_sitter_r_external_scanner_deserialize(void *payload, const char *buffer, unsigned length) {
  Scanner *scanner = payload;
  if (scanner == NULL) return;
  reset(scanner);
  if (length < HEADER_SIZE) return;
  const uint8_t *bytes = (const uint8_t *)buffer;
  uint32_t count = (uint32_t)bytes[3] | ((uint32_t)bytes[4] << 8) | ((uint32_t)bytes[5] << 16) |
                   ((uint32_t)bytes[6] << 24);
  /* A count that the bytes after the header cannot hold is not a state this
   * scanner saved. */
  if (count > length - HEADER_SIZE || count > SCOPE_CAPACITY) return;
  scanner->raw_closer = (char)bytes[0];
  scanner->raw_dashes = bytes[1];
  scanner->raw_quote = (char)bytes[2];
  memcpy(scanner->scopes, bytes + HEADER_SIZE, count);
  scanner->scope_count = count;
}

bool tree_sitter_r_external_scanner_scan(void *payload, TSLexer *lexer, const bool *valid_symbols) {
  Scanner *scanner = payload;
  if (scanner == NULL) return false;
  return scan(scanner, lexer, valid_symbols);
}
