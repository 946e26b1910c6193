#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_stateless_scanner.h"

enum TokenType {
  BLOCK_COMMENT_REST,
  IMMEDIATE_PAREN,
  IMMEDIATE_BRACKET,
  IMMEDIATE_BRACE,
  IMMEDIATE_STRING_START,
  IMMEDIATE_COMMAND_START,
  CMD_1_CONTENT,
  RAW_CMD_1_CONTENT,
  CMD_3_CONTENT,
  RAW_CMD_3_CONTENT,
  STR_1_CONTENT,
  RAW_STR_1_CONTENT,
  STR_3_CONTENT,
  RAW_STR_3_CONTENT,
  END_CMD,
  END_STR,
};

QUILLMERE_STATELESS_SCANNER(julia)

static inline void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

/* The rest of a block comment after its opening `#=`, nested openers
 * counted, up to the `=#` that closes the outermost level. */
static bool scan_block_comment_rest(TSLexer *lexer) {
  int32_t depth = 1;
  bool after_equals = false;
  while (lexer->lookahead != 0) {
    int32_t c = lexer->lookahead;
    advance(lexer);
    if (c == '#') {
      if (after_equals) {
        depth--;
        if (depth == 0) {
          lexer->result_symbol = BLOCK_COMMENT_REST;
          return true;
        }
        after_equals = false;
      } else if (lexer->lookahead == '=') {
        advance(lexer);
        depth++;
      }
    } else {
      after_equals = c == '=';
    }
  }
  return false;
}

typedef struct {
  enum TokenType kind;
  int32_t delimiter;
  int run_length;
  bool raw;
  enum TokenType end_token;
} ContentKind;

/* Tried in this order: plain strings, plain commands, then the prefixed
 * forms of each. */
static const ContentKind CONTENT_KINDS[] = {
  {STR_1_CONTENT, '"', 1, false, END_STR},
  {STR_3_CONTENT, '"', 3, false, END_STR},
  {CMD_1_CONTENT, '`', 1, false, END_CMD},
  {CMD_3_CONTENT, '`', 3, false, END_CMD},
  {RAW_STR_1_CONTENT, '"', 1, true, END_STR},
  {RAW_STR_3_CONTENT, '"', 3, true, END_STR},
  {RAW_CMD_1_CONTENT, '`', 1, true, END_CMD},
  {RAW_CMD_3_CONTENT, '`', 3, true, END_CMD},
};

typedef enum { CONTENT_GIVEN_UP, CONTENT_FOUND } ContentResult;

/* Reads the text of one string or command kind. A content token stops
 * before an interpolation, an escape or the closing delimiter; a closing
 * delimiter with no text before it is the end token. */
static ContentResult scan_content(TSLexer *lexer, const ContentKind *kind) {
  bool has_content = false;
  for (;;) {
    lexer->mark_end(lexer);
    int32_t c = lexer->lookahead;
    if (!kind->raw && (c == '$' || c == '\\')) {
      lexer->result_symbol = kind->kind;
      return has_content ? CONTENT_FOUND : CONTENT_GIVEN_UP;
    }
    if (kind->raw && c == '\\') {
      advance(lexer);
      if (lexer->lookahead == kind->delimiter || lexer->lookahead == '\\') {
        lexer->result_symbol = kind->kind;
        return has_content ? CONTENT_FOUND : CONTENT_GIVEN_UP;
      }
      /* Any other character after the backslash is plain text. */
    } else if (c == kind->delimiter) {
      int passed = 0;
      while (passed < kind->run_length && lexer->lookahead == kind->delimiter) {
        advance(lexer);
        passed++;
      }
      if (passed == kind->run_length) {
        if (has_content) {
          lexer->result_symbol = kind->kind;
        } else {
          lexer->mark_end(lexer);
          lexer->result_symbol = kind->end_token;
        }
        return CONTENT_FOUND;
      }
      /* A shorter run of delimiters is text. */
      has_content = true;
      if (lexer->lookahead == 0) return CONTENT_GIVEN_UP;
      continue;
    }
    advance(lexer);
    has_content = true;
    if (lexer->lookahead == 0) return CONTENT_GIVEN_UP;
  }
}

bool tree_sitter_julia_external_scanner_scan(void *payload, TSLexer *lexer, const bool *valid_symbols) {
  (void)payload;
  static const struct {
    enum TokenType token;
    int32_t character;
  } IMMEDIATE[] = {
    {IMMEDIATE_PAREN, '('},
    {IMMEDIATE_BRACKET, '['},
    {IMMEDIATE_BRACE, '{'},
    {IMMEDIATE_STRING_START, '"'},
    {IMMEDIATE_COMMAND_START, '`'},
  };
  for (unsigned i = 0; i < sizeof IMMEDIATE / sizeof IMMEDIATE[0]; i++) {
    if (valid_symbols[IMMEDIATE[i].token] && lexer->lookahead == IMMEDIATE[i].character) {
      lexer->result_symbol = IMMEDIATE[i].token;
      return true;
    }
  }

  /* Only error recovery makes the comment rest valid together with the
   * other tokens. There the parser tries the scanner at every position it
   * skips over, and reading a comment's or a literal's rest from each of
   * them reads on to the end of an unclosed one every time; decline, and
   * let the main lexer take the text token by token. */
  if (valid_symbols[BLOCK_COMMENT_REST] && valid_symbols[STR_1_CONTENT]) return false;

  if (valid_symbols[BLOCK_COMMENT_REST] && lexer->lookahead != 0) {
    if (scan_block_comment_rest(lexer)) return true;
  }

  for (unsigned i = 0; i < sizeof CONTENT_KINDS / sizeof CONTENT_KINDS[0]; i++) {
    const ContentKind *kind = &CONTENT_KINDS[i];
    if (!valid_symbols[kind->kind] || lexer->lookahead == 0) continue;
    if (scan_content(lexer, kind) == CONTENT_FOUND) return true;
  }
  return false;
}
