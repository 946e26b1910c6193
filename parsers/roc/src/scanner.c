// Roc scanner: the line ends of multi-line strings, the two-word "else if",
// the commas between the parameters of a function type in a record field
// (told from other commas by looking ahead), a minus written directly before
// a digit, and indentation tokens while the parser recovers from an error.

#include "tree_sitter/parser.h"
#include "roc/src/indent_delimiter_state_save.h"

#include <stdbool.h>
#include <stdint.h>

enum TokenType {
  NEWLINE,
  END_NEWLINE,
  INDENT,
  DEDENT,
  COMMENT,
  CLOSE_BRACKET,
  CLOSE_PAREN,
  CLOSE_BRACE,
  EXCEPT,
  ELSE_IF,
  RECORD_FUNCTION_PARAM_COMMA,
  OPERATOR_IDENTIFIER,
};

void *tree_sitter_roc_external_scanner_create(void) {
  return indent_delimiter_state_create();
}

void tree_sitter_roc_external_scanner_destroy(void *payload) {
  indent_delimiter_state_destroy(payload);
}

unsigned tree_sitter_roc_external_scanner_serialize(void *payload, char *buffer) {
  return indent_delimiter_state_serialize(payload, buffer);
}

void tree_sitter_roc_external_scanner_deserialize(void *payload, const char *buffer,
                                                  unsigned length) {
  indent_delimiter_state_deserialize(payload, buffer, length);
}

static inline void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static inline void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

static inline bool is_blank(int32_t c) {
  return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

static inline bool is_word_char(int32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

static bool scan_else_if(TSLexer *lexer) {
  static const char else_word[] = "else";
  for (int i = 0; i < 4; i++) {
    if (lexer->lookahead != else_word[i]) return false;
    advance(lexer);
  }
  if (!is_blank(lexer->lookahead)) return false;
  while (is_blank(lexer->lookahead)) skip(lexer);
  if (lexer->lookahead != 'i') return false;
  advance(lexer);
  if (lexer->lookahead != 'f') return false;
  advance(lexer);
  if (is_word_char(lexer->lookahead)) return false;
  lexer->mark_end(lexer);
  lexer->result_symbol = ELSE_IF;
  return true;
}

// A comma belongs to a function type's parameters when an arrow ("->" or
// "=>") follows at the same bracket depth before a colon or a closing bracket.
static bool scan_record_function_param_comma(TSLexer *lexer) {
  advance(lexer);
  lexer->mark_end(lexer);
  if (lexer->eof(lexer)) return false;
  uint32_t depth = 0;
  for (;;) {
    int32_t c = lexer->lookahead;
    switch (c) {
      case '(':
      case '[':
      case '{':
        depth++;
        break;
      case ')':
      case ']':
      case '}':
        if (depth == 0) return false;
        depth--;
        break;
      case ':':
        if (depth == 0) return false;
        break;
      case '#':
        while (lexer->lookahead != '\n' && lexer->lookahead != 0) {
          skip(lexer);
          if (lexer->eof(lexer)) return false;
        }
        continue;
      case '-':
      case '=':
        if (depth == 0) {
          skip(lexer);
          if (lexer->eof(lexer)) return false;
          if (lexer->lookahead == '>') {
            lexer->result_symbol = RECORD_FUNCTION_PARAM_COMMA;
            return true;
          }
          continue;
        }
        break;
      default:
        break;
    }
    skip(lexer);
    if (lexer->eof(lexer)) return false;
  }
}

bool tree_sitter_roc_external_scanner_scan(void *payload, TSLexer *lexer,
                                           const bool *valid_symbols) {
  indent_delimiter_state *state = payload;
  lexer->mark_end(lexer);

  bool layout_valid = valid_symbols[NEWLINE] || valid_symbols[END_NEWLINE] ||
                      valid_symbols[INDENT] || valid_symbols[DEDENT] || valid_symbols[EXCEPT];

  // The scanner runs before the white space in front of a token is skipped,
  // so an "else" after a branch is looked for past that white space.
  if (valid_symbols[ELSE_IF] && !layout_valid && is_blank(lexer->lookahead)) {
    while (is_blank(lexer->lookahead)) skip(lexer);
    if (lexer->lookahead != 'e') return false;
  }

  if (valid_symbols[ELSE_IF] && lexer->lookahead == 'e') {
    return scan_else_if(lexer);
  }

  // The look-ahead for an arrow may run to the end of the input; while the
  // parser recovers from an error (every token valid) a comma is left to the
  // generated lexer instead.
  if (valid_symbols[RECORD_FUNCTION_PARAM_COMMA] && lexer->lookahead == ',') {
    if (valid_symbols[EXCEPT]) return false;
    return scan_record_function_param_comma(lexer);
  }

  if (!valid_symbols[INDENT] && valid_symbols[OPERATOR_IDENTIFIER] && lexer->lookahead == '-') {
    advance(lexer);
    if (lexer->lookahead >= '0' && lexer->lookahead <= '9') {
      lexer->mark_end(lexer);
      lexer->result_symbol = OPERATOR_IDENTIFIER;
      return true;
    }
    return false;
  }

  if ((valid_symbols[ELSE_IF] || valid_symbols[RECORD_FUNCTION_PARAM_COMMA] ||
       valid_symbols[OPERATOR_IDENTIFIER]) &&
      !layout_valid) {
    return false;
  }

  uint32_t column = 0;
  bool line_start = false;
  int64_t first_comment_column = -1;
  for (;;) {
    if (valid_symbols[DEDENT] && lexer->lookahead == ')') skip(lexer);
    int32_t c = lexer->lookahead;
    if (c == '\t') {
      column += 8;
    } else if (c == '\f' || c == '\r') {
      column = 0;
    } else if (c == ' ') {
      column++;
    } else if (c == '\n') {
      column = 0;
      line_start = true;
    } else if (c == '#') {
      if (!valid_symbols[INDENT] && !valid_symbols[DEDENT] && !valid_symbols[NEWLINE] &&
          !valid_symbols[EXCEPT]) {
        break;
      }
      if (!line_start) return false;
      if (first_comment_column < 0) first_comment_column = column;
      while (lexer->lookahead != '\n' && lexer->lookahead != 0) skip(lexer);
      column = 0;
      line_start = true;
    } else {
      break;
    }
    if (lexer->eof(lexer)) break;
    skip(lexer);
  }

  if (lexer->eof(lexer)) {
    column = 0;
  } else if (!line_start) {
    return false;
  }

  uint32_t top = state->indents.data[state->indents.count - 1];

  if (valid_symbols[INDENT] && column > top) {
    indent_delimiter_state_push_indent(state, (uint16_t)column);
    lexer->result_symbol = INDENT;
    return true;
  }
  if ((valid_symbols[DEDENT] || !valid_symbols[NEWLINE]) && column < top &&
      !state->inside_format_string && first_comment_column < (int64_t)top) {
    if (state->indents.count > 1) state->indents.count--;
    lexer->result_symbol = DEDENT;
    return true;
  }
  if (valid_symbols[END_NEWLINE] && column <= top) {
    lexer->result_symbol = END_NEWLINE;
    return true;
  }
  if (valid_symbols[NEWLINE] && !valid_symbols[INDENT]) {
    lexer->result_symbol = NEWLINE;
    return true;
  }
  return false;
}
