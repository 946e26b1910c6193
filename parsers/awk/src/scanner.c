// External scanner of the AWK grammar. It decides the tokens that depend on
// the white space around them: the space that concatenates two operands,
// the separator that lets an "if" body end right before "else", and the
// empty markers that forbid white space after the "::" of a qualified name
// and before the "(" of a function call. It keeps no state.

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_stateless_scanner.h"

enum TokenType {
  CONCATENATING_SPACE,
  IF_ELSE_SEPARATOR,
  NO_SPACE,
  FUNC_CALL,
};

QUILLMERE_STATELESS_SCANNER(awk)

// Passes blanks, carriage returns, line continuations and, when `newlines`
// is set, line feeds. With `consume` set the passed characters join the
// token; otherwise they become white space before it.
static void tsawk_skip_whitespace(TSLexer *lexer, bool newlines, bool consume) {
  for (;;) {
    switch (lexer->lookahead) {
      case ' ':
      case '\t':
      case '\r':
        lexer->advance(lexer, !consume);
        break;
      case '\n':
        if (!newlines) return;
        lexer->advance(lexer, !consume);
        break;
      case '\\':
        lexer->advance(lexer, true);
        if (lexer->lookahead == '\r') lexer->advance(lexer, true);
        if (lexer->lookahead == '\n') {
          lexer->advance(lexer, !consume);
        } else if (lexer->lookahead != '\r') {
          return;
        }
        break;
      default:
        return;
    }
  }
}

static bool scan_if_else_separator(TSLexer *lexer, bool *stop) {
  tsawk_skip_whitespace(lexer, false, false);
  int32_t c = lexer->lookahead;
  *stop = c == '\n' || c == '#' || c == ';';

  while (lexer->lookahead == '\t' || lexer->lookahead == '\n' || lexer->lookahead == '\r' ||
         lexer->lookahead == ' ' || lexer->lookahead == ';') {
    lexer->advance(lexer, true);
  }
  lexer->mark_end(lexer);

  if (lexer->lookahead == '#') {
    while (lexer->lookahead == '#') {
      while (!lexer->eof(lexer) && lexer->lookahead != '\n') lexer->advance(lexer, true);
      lexer->advance(lexer, false);
      tsawk_skip_whitespace(lexer, true, false);
    }
    tsawk_skip_whitespace(lexer, false, false);
  }

  static const char ELSE[] = "else";
  for (int i = 0; i < 4; i++) {
    if (lexer->lookahead != ELSE[i]) return false;
    lexer->advance(lexer, true);
  }
  lexer->result_symbol = IF_ELSE_SEPARATOR;
  return true;
}

static bool scan_concatenating_space(TSLexer *lexer) {
  tsawk_skip_whitespace(lexer, false, true);
  // A vertical tab or form feed is white space to the main lexer as well:
  // decide by the character after it. Claimed before one, the empty token
  // would stand before an operator that the lexer then reads, and error
  // recovery could insert a missing operand and claim it again and again.
  while (lexer->lookahead == '\v' || lexer->lookahead == '\f') {
    lexer->advance(lexer, false);
    tsawk_skip_whitespace(lexer, false, true);
  }
  lexer->mark_end(lexer);

  switch (lexer->lookahead) {
    case '\n':
    case '!':
    case '#':
    case '%':
    case '&':
    case ')':
    case '*':
    case '+':
    case ',':
    case '-':
    case '/':
    case ':':
    case ';':
    case '<':
    case '=':
    case '>':
    case '?':
    case '[':
    case ']':
    case '^':
    case '{':
    case '|':
    case '}':
    case '~':
      return false;
    case 'i':
      lexer->advance(lexer, true);
      if (lexer->lookahead == 'n' || lexer->lookahead == 'f') {
        lexer->advance(lexer, true);
        if (lexer->lookahead == ' ') return false;
        lexer->result_symbol = CONCATENATING_SPACE;
        return true;
      }
      break;
    default:
      break;
  }

  if (lexer->eof(lexer)) return false;
  lexer->result_symbol = CONCATENATING_SPACE;
  return true;
}

bool tree_sitter_awk_external_scanner_scan(void *payload, TSLexer *lexer,
                                           const bool *valid_symbols) {
  (void)payload;

  if (valid_symbols[NO_SPACE] && lexer->lookahead != ' ' && lexer->lookahead != '\t') {
    lexer->result_symbol = NO_SPACE;
    return true;
  }

  if (valid_symbols[FUNC_CALL] && lexer->lookahead == '(') {
    lexer->result_symbol = FUNC_CALL;
    return true;
  }

  if (valid_symbols[IF_ELSE_SEPARATOR]) {
    bool stop = false;
    if (scan_if_else_separator(lexer, &stop)) return true;
    if (stop) return false;
  }

  if (!valid_symbols[CONCATENATING_SPACE]) return false;
  return scan_concatenating_space(lexer);
}
