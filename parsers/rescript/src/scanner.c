// External scanner of the ReScript grammar: statement ends at line breaks,
// a continuation marker after a comment or decorator on a new line, block
// comments, the double quotes of strings, template-string text, the list{
// and dict{ openers and decorator names.
//
// Saved state: the 8 payload bytes as they lie in memory (paren_depth,
// in_string, eof_semicolon_sent, pending_newline, one zero byte).
#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "quillmere_charclass.h"
#include "rescript_comment.h"

enum TokenType {
  AUTOMATIC_SEMICOLON,
  CONTINUATION,
  BLOCK_COMMENT,
  STRING_DELIMITER,
  TEMPLATE_CHARS,
  LPAREN,
  RPAREN,
  LIST_CONSTRUCTOR,
  DICT_CONSTRUCTOR,
  DECORATOR,
  DECORATOR_INLINE,
};

typedef struct {
  int32_t paren_depth;
  uint8_t in_string;
  uint8_t eof_semicolon_sent;
  uint8_t pending_newline;
  uint8_t reserved;
} rescript_scanner_state;

_Static_assert(sizeof(rescript_scanner_state) == 8, "the saved state is 8 bytes");

static inline void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static inline void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

static inline bool at_eof(TSLexer *lexer) { return lexer->eof(lexer); }

static inline bool is_ascii_letter(int32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

static inline bool is_digit(int32_t c) { return c >= '0' && c <= '9'; }

static inline bool is_identifier_char(int32_t c) {
  return is_ascii_letter(c) || is_digit(c) || c == '_' || c == '\'';
}

// The rest of a keyword that continues a statement, then a character that
// ends the word.
static bool scan_rest_of_word(TSLexer *lexer, const char *rest) {
  for (const char *p = rest; *p != '\0'; p++) {
    if (lexer->lookahead != *p) return false;
    skip(lexer);
  }
  return !is_identifier_char(lexer->lookahead);
}

// Whether the text at the lookahead continues the statement before the line
// break: a pipe, member access, annotation, definition, "?", "|", ";" or
// one of the words and, else, with, constraint. Looks ahead only: the token
// end is already marked.
static bool token_continues_statement(TSLexer *lexer) {
  switch (lexer->lookahead) {
    case '-':
      skip(lexer);
      return lexer->lookahead == '>';
    case '.':
    case ':':
    case ';':
    case '=':
    case '?':
    case '|':
      return true;
    case 'a':
      skip(lexer);
      return scan_rest_of_word(lexer, "nd");
    case 'e':
      skip(lexer);
      return scan_rest_of_word(lexer, "lse");
    case 'w':
      skip(lexer);
      return scan_rest_of_word(lexer, "ith");
    case 'c':
      skip(lexer);
      return scan_rest_of_word(lexer, "onstraint");
    default:
      return false;
  }
}

// Raw template-string text, up to a backslash, a backtick or a "$" that
// starts an interpolation; declined at the end of input.
static bool scan_template_chars(TSLexer *lexer) {
  lexer->result_symbol = TEMPLATE_CHARS;
  lexer->mark_end(lexer);
  int32_t c = lexer->lookahead;
  if (at_eof(lexer) || c == 0 || c == '\\' || c == '`') return false;
  advance(lexer);
  if (c == '$') {
    c = lexer->lookahead;
    if (c == '{' || c == '_' || (c >= 'a' && c <= 'z')) return false;
  }
  for (;;) {
    lexer->mark_end(lexer);
    c = lexer->lookahead;
    if (at_eof(lexer) || c == 0) return false;
    if (c == '\\' || c == '`') return true;
    advance(lexer);
    if (c == '$') {
      c = lexer->lookahead;
      if (c == '{' || c == '_' || (c >= 'a' && c <= 'z')) return true;
    }
  }
}

// A decorator name after "@" or "@@": a name followed by "(" (DECORATOR) or
// by white space or another "@" (DECORATOR_INLINE).
static bool scan_decorator(TSLexer *lexer) {
  advance(lexer);
  if (lexer->lookahead == '@') advance(lexer);
  int32_t c = lexer->lookahead;
  if (!(c == '\\' || c == '_' || is_ascii_letter(c))) return false;
  advance(lexer);

  if (lexer->lookahead == '"') {
    advance(lexer);
    for (;;) {
      if (at_eof(lexer)) return false;
      c = lexer->lookahead;
      advance(lexer);
      if (c == '"') break;
    }
    c = lexer->lookahead;
    if (c == '\t' || c == '\n' || c == '\r' || c == ' ') {
      lexer->result_symbol = DECORATOR_INLINE;
    } else if (c == '(') {
      lexer->result_symbol = DECORATOR;
    } else {
      return false;
    }
  } else {
    while (is_identifier_char(lexer->lookahead) || lexer->lookahead == '.') {
      if (at_eof(lexer)) return false;
      advance(lexer);
    }
    if (at_eof(lexer)) return false;
    c = lexer->lookahead;
    if (c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '@') {
      lexer->result_symbol = DECORATOR_INLINE;
    } else if (c == '(') {
      lexer->result_symbol = DECORATOR;
    } else {
      return false;
    }
  }
  lexer->mark_end(lexer);
  return true;
}

// The word `word` followed directly by "{".
static bool scan_constructor(TSLexer *lexer, const char *word) {
  for (const char *p = word; *p != '\0'; p++) {
    if (lexer->lookahead != *p) return false;
    advance(lexer);
  }
  if (lexer->lookahead != '{') return false;
  lexer->mark_end(lexer);
  return true;
}

void *tree_sitter_rescript_external_scanner_create(void) {
  return calloc(1, sizeof(rescript_scanner_state));
}

void tree_sitter_rescript_external_scanner_destroy(void *payload) { free(payload); }

void tree_sitter_rescript_external_scanner_reset(void *payload) {
  memset(payload, 0, sizeof(rescript_scanner_state));
}

unsigned tree_sitter_rescript_external_scanner_serialize(void *payload, char *buffer) {
  memcpy(buffer, payload, sizeof(rescript_scanner_state));
  return sizeof(rescript_scanner_state);
}

void tree_sitter_rescript_external_scanner_deserialize(void *payload, const char *buffer,
                                                       unsigned length) {
  // Length 0 starts a parse, and the runtime may keep one payload across
  // parses: start from the state create gives, so that nothing an earlier
  // parse left behind carries over. The flag of the semicolon sent at the
  // end of the input stays: within a parse it keeps a version that restores
  // no state from getting a second one there. A scan that reaches a
  // character before the end clears it (as a later parse does first).
  if (length == 0) {
    rescript_scanner_state *state = payload;
    uint8_t eof_semicolon_sent = state->eof_semicolon_sent;
    memset(state, 0, sizeof(*state));
    state->eof_semicolon_sent = eof_semicolon_sent;
    return;
  }
  if (length > sizeof(rescript_scanner_state)) length = sizeof(rescript_scanner_state);
  memcpy(payload, buffer, length);
}

bool tree_sitter_rescript_external_scanner_scan(void *payload, TSLexer *lexer,
                                                const bool *valid_symbols) {
  rescript_scanner_state *state = payload;
  bool in_string = state->in_string != 0;

  if ((lexer->lookahead == '\t' || lexer->lookahead == ' ') && !in_string) {
    while (lexer->lookahead == '\t' || lexer->lookahead == ' ') skip(lexer);
  }
  if (!at_eof(lexer) && !quillmere_iswspace(lexer->lookahead)) state->eof_semicolon_sent = 0;

  // Every token is valid only while the parser recovers from an error:
  // template text is then no candidate, since it would run on to the next
  // backtick over any code.
  bool recovering = true;
  for (int i = 0; i <= DECORATOR_INLINE; i++) {
    if (!valid_symbols[i]) recovering = false;
  }

  if (valid_symbols[TEMPLATE_CHARS] && !recovering) return scan_template_chars(lexer);

  if (valid_symbols[AUTOMATIC_SEMICOLON]) {
    lexer->result_symbol = AUTOMATIC_SEMICOLON;
    lexer->mark_end(lexer);

    uint8_t saved_newline = state->pending_newline;
    state->pending_newline = 0;
    uint8_t newline = saved_newline;

    while (quillmere_iswspace(lexer->lookahead) && !at_eof(lexer)) {
      if (rescript_is_line_break(lexer->lookahead)) newline = 1;
      skip(lexer);
    }

    if (at_eof(lexer)) {
      if (state->eof_semicolon_sent) return false;
      state->eof_semicolon_sent = 1;
      return true;
    }
    state->eof_semicolon_sent = 0;

    if (lexer->lookahead == '}') return newline != 0;

    if (lexer->is_at_included_range_start(lexer)) return true;

    if (lexer->lookahead == '@') {
      // A decorator follows: its name is read below, and the line break is
      // kept for the statement-end test after it.
      state->pending_newline = newline;
    } else if (lexer->lookahead == '/') {
      advance(lexer);
      if (lexer->lookahead == '/') {
        state->pending_newline = newline;
        return false;
      }
      if (lexer->lookahead == '*' && valid_symbols[BLOCK_COMMENT]) {
        uint8_t inside = 0;
        rescript_scan_block_comment_after_slash(lexer, &inside);
        lexer->result_symbol = BLOCK_COMMENT;
        lexer->mark_end(lexer);
        state->pending_newline = (newline || inside) ? 1 : 0;
        return true;
      }
      return newline != 0;
    } else {
      if (!newline) return false;
      if (!token_continues_statement(lexer)) return true;
      if (!saved_newline) return false;
      if (valid_symbols[CONTINUATION]) {
        lexer->result_symbol = CONTINUATION;
        return true;
      }
      return false;
    }
  }

  if (!in_string) {
    while (quillmere_iswspace(lexer->lookahead) && !at_eof(lexer)) skip(lexer);
  }
  if (!at_eof(lexer)) state->eof_semicolon_sent = 0;

  if (valid_symbols[BLOCK_COMMENT] && lexer->lookahead == '/' && !in_string) {
    advance(lexer);
    if (lexer->lookahead != '*') return false;
    rescript_scan_block_comment_after_slash(lexer, NULL);
    lexer->result_symbol = BLOCK_COMMENT;
    lexer->mark_end(lexer);
    return true;
  }

  if (valid_symbols[STRING_DELIMITER] && lexer->lookahead == '"') {
    state->in_string = !state->in_string;
    lexer->result_symbol = STRING_DELIMITER;
    advance(lexer);
    lexer->mark_end(lexer);
    return true;
  }

  if (valid_symbols[LPAREN] && lexer->lookahead == '(') {
    state->paren_depth++;
    lexer->result_symbol = LPAREN;
    advance(lexer);
    lexer->mark_end(lexer);
    return true;
  }

  if (valid_symbols[RPAREN] && lexer->lookahead == ')') {
    state->paren_depth--;
    lexer->result_symbol = RPAREN;
    advance(lexer);
    lexer->mark_end(lexer);
    return true;
  }

  if (valid_symbols[LIST_CONSTRUCTOR]) {
    lexer->result_symbol = LIST_CONSTRUCTOR;
    if (scan_constructor(lexer, "list")) return true;
  }

  if (valid_symbols[DICT_CONSTRUCTOR]) {
    lexer->result_symbol = DICT_CONSTRUCTOR;
    if (scan_constructor(lexer, "dict")) return true;
  }

  if (valid_symbols[DECORATOR] && valid_symbols[DECORATOR_INLINE] && lexer->lookahead == '@') {
    return scan_decorator(lexer);
  }
  return false;
}
