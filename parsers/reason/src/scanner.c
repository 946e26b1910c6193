// External scanner of the Reason grammar: statement ends at line feeds,
// comments (a comment after a line feed may end a statement), the double
// quotes and backticks of strings and template strings, template text and
// two parenthesis tokens.
//
// Saved state: the 8 payload bytes as they lie in memory (paren_depth,
// in_string, in_template, newline_at_eof_sent, one zero byte).
#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "quillmere_charclass.h"
#include "rescript/src/rescript_comment.h"

enum TokenType {
  NEWLINE,
  COMMENT,
  COMMENT_DELIMITER,
  QUOTE,
  BACKTICK,
  TEMPLATE_CHARS,
  LPAREN,
  RPAREN,
  TOKEN_COUNT,
};

typedef struct {
  int32_t paren_depth;
  uint8_t in_string;
  uint8_t in_template;
  uint8_t newline_at_eof_sent;
  uint8_t reserved;
} reason_scanner_state;

_Static_assert(sizeof(reason_scanner_state) == 8, "the saved state is 8 bytes");

static inline void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static inline void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

static inline bool at_eof(TSLexer *lexer) { return lexer->eof(lexer); }

// A "$" followed by one of these starts a substitution, not text.
static inline bool starts_substitution(int32_t c) {
  return c == '{' || c == '_' || (c >= 'a' && c <= 'z');
}

// Reads one comment starting at the lookahead. A "/" that starts no comment
// stays read.
static bool scan_comment(TSLexer *lexer) {
  if (lexer->lookahead != '/') return false;
  advance(lexer);
  if (lexer->lookahead == '/') {
    while (lexer->lookahead != '\n' && !at_eof(lexer)) advance(lexer);
    return true;
  }
  if (lexer->lookahead != '*') return false;
  rescript_scan_block_comment_after_slash(lexer, NULL);
  return true;
}

// A run of template text, ending before a backslash, a backtick or a "$"
// that starts a substitution. Text that reaches a NUL or the end of input
// is no token.
static bool scan_template_chars(reason_scanner_state *state, TSLexer *lexer) {
  lexer->result_symbol = TEMPLATE_CHARS;
  lexer->mark_end(lexer);
  int32_t c = lexer->lookahead;
  if (c == 0 || c == '\\') return false;
  if (c == '`') {
    state->in_template = 0;
    return false;
  }
  advance(lexer);
  if (c == '$' && starts_substitution(lexer->lookahead)) return false;
  for (;;) {
    lexer->mark_end(lexer);
    c = lexer->lookahead;
    if (c == 0) return false;
    if (c == '\\') return true;
    if (c == '`') {
      state->in_template = 0;
      return true;
    }
    advance(lexer);
    if (c == '$' && starts_substitution(lexer->lookahead)) return true;
  }
}

// The next line starts with something that continues the statement: "->",
// ":", "?", "|", "}" or a word beginning with "and". Passes what it tests.
static bool continues_statement(TSLexer *lexer) {
  switch (lexer->lookahead) {
    case ':':
    case '?':
    case '|':
    case '}':
      return true;
    case '-':
      advance(lexer);
      return lexer->lookahead == '>';
    case 'a':
      advance(lexer);
      if (lexer->lookahead != 'n') return false;
      advance(lexer);
      return lexer->lookahead == 'd';
    default:
      return false;
  }
}

void *tree_sitter_reason_external_scanner_create(void) {
  return calloc(1, sizeof(reason_scanner_state));
}

void tree_sitter_reason_external_scanner_destroy(void *payload) { free(payload); }

void tree_sitter_reason_external_scanner_reset(void *payload) {
  if (payload) memset(payload, 0, sizeof(reason_scanner_state));
}

unsigned tree_sitter_reason_external_scanner_serialize(void *payload, char *buffer) {
  memcpy(buffer, payload, sizeof(reason_scanner_state));
  return sizeof(reason_scanner_state);
}

// Without saved bytes (the start of a parse, or a token with no external
// token before it) the state is the initial one: a stale end-of-input flag
// left by another parse, or by another branch of this one, would withhold
// the statement end at the end of input.
void tree_sitter_reason_external_scanner_deserialize(void *payload, const char *buffer,
                                                     unsigned length) {
  if (length == 0) {
    memset(payload, 0, sizeof(reason_scanner_state));
    return;
  }
  if (length > sizeof(reason_scanner_state)) length = sizeof(reason_scanner_state);
  memcpy(payload, buffer, length);
}

bool tree_sitter_reason_external_scanner_scan(void *payload, TSLexer *lexer,
                                              const bool *valid_symbols) {
  reason_scanner_state *state = payload;
  // Inside a string, white space and "//" are string text. in_template is
  // kept but not consulted: the text of a template comes from the template
  // step whenever it can follow, and the backtick of a polymorphic variant
  // sets in_template too, which would hide the comments after it.
  bool in_quotes = state->in_string == 1;

  // Every token is valid only while the parser recovers from an error. Then
  // no template text is claimed (it would run to the next backtick, over
  // any code), and no parenthesis token, which no rule accepts.
  bool recovering = true;
  for (int i = 0; i < TOKEN_COUNT; i++) {
    if (!valid_symbols[i]) recovering = false;
  }

  if (valid_symbols[TEMPLATE_CHARS] && !recovering) return scan_template_chars(state, lexer);

  // Blanks before a line feed (trailing spaces, the carriage return of a
  // CRLF line end) or before the end of input do not hide the statement end.
  if (valid_symbols[NEWLINE] && !in_quotes) {
    while (lexer->lookahead != '\n' && quillmere_iswspace(lexer->lookahead) && !at_eof(lexer)) {
      skip(lexer);
    }
  }

  if (valid_symbols[NEWLINE] && at_eof(lexer) && !state->newline_at_eof_sent) {
    state->newline_at_eof_sent = 1;
    lexer->result_symbol = NEWLINE;
    return true;
  }

  if (valid_symbols[NEWLINE] && lexer->lookahead == '\n') {
    lexer->result_symbol = NEWLINE;
    skip(lexer);
    lexer->mark_end(lexer);
    bool comments_seen = false;
    while (!at_eof(lexer)) {
      while (quillmere_iswspace(lexer->lookahead) && !at_eof(lexer)) {
        if (comments_seen) {
          advance(lexer);
        } else {
          skip(lexer);
        }
      }
      // The blank lines before the first comment go into this statement
      // end, so that a run of them is read once, not again from each of
      // its line feeds.
      if (!comments_seen) lexer->mark_end(lexer);
      if (!scan_comment(lexer)) break;
      comments_seen = true;
    }
    if (comments_seen && valid_symbols[COMMENT_DELIMITER]) {
      lexer->result_symbol = COMMENT_DELIMITER;
      lexer->mark_end(lexer);
    }
    if (!continues_statement(lexer)) return true;
    if (comments_seen && valid_symbols[COMMENT]) {
      lexer->result_symbol = COMMENT;
      return true;
    }
  }

  if (!in_quotes) {
    while (quillmere_iswspace(lexer->lookahead) && !at_eof(lexer)) skip(lexer);
  }

  if (lexer->lookahead == '/' && valid_symbols[COMMENT] && !in_quotes) {
    lexer->result_symbol = COMMENT;
    if (!scan_comment(lexer)) return false;
    lexer->mark_end(lexer);
    return true;
  }

  if (valid_symbols[QUOTE] && lexer->lookahead == '"') {
    state->in_string = !state->in_string;
    advance(lexer);
    lexer->mark_end(lexer);
    lexer->result_symbol = QUOTE;
    return true;
  }

  if (valid_symbols[BACKTICK] && lexer->lookahead == '`') {
    // While recovering, a backtick leaves the state as it is: nothing reads
    // in_template, and a state that changed at each of a run of backticks
    // would keep the parser's recovering versions from merging (a run of
    // them took quadratic time).
    if (!recovering) state->in_template = !state->in_template;
    advance(lexer);
    lexer->mark_end(lexer);
    lexer->result_symbol = BACKTICK;
    return true;
  }

  if (recovering) return false;

  if (valid_symbols[LPAREN] && lexer->lookahead == '(') {
    state->paren_depth = (int32_t)((uint32_t)state->paren_depth + 1u);
    advance(lexer);
    lexer->mark_end(lexer);
    lexer->result_symbol = LPAREN;
    return true;
  }

  if (valid_symbols[RPAREN] && lexer->lookahead == ')') {
    state->paren_depth = (int32_t)((uint32_t)state->paren_depth - 1u);
    advance(lexer);
    lexer->mark_end(lexer);
    lexer->result_symbol = RPAREN;
    return true;
  }

  return false;
}
