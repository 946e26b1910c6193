/*
 * Recognises the percent-prefixed keywords of SAS, and a lone "%", for the tree-sitter parser. The
 * scan skips blanks, takes the "%", then branches on the next letter and leaves the rest of the
 * word to one shared matcher. A keyword is tried only where the parser accepts its token, and no
 * state is kept between calls.
 */
#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_stateless_scanner.h"

/* The order is a contract with the grammar's list of external tokens, because valid_symbols is
   indexed by these values. */
enum TokenType {
  PCT_LET,
  PCT_MACRO,
  PCT_MEND,
  PCT_INCLUDE,
  BARE_PCT,
  PCT_IF,
  PCT_THEN,
  PCT_ELSE,
  PCT_DO,
  PCT_END,
};

QUILLMERE_STATELESS_SCANNER(sas)

static inline void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

/* Only ASCII capitals change; other characters, and the 0 at the end of input, pass through. */
static inline int32_t fold(int32_t c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

static inline bool is_name_char(int32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

/* Reads the rest of a word, letter by letter in any case, and claims the
 * token when no name character follows it. */
static bool finish_word(TSLexer *lexer, const char *rest, enum TokenType token) {
  /* Only the input is folded, so rest must be given in lower case. */
  for (; *rest != '\0'; rest++) {
    if (fold(lexer->lookahead) != *rest) return false;
    advance(lexer);
  }
  /* Without this check "%do_it" would yield the token for "%do" and leave "_it" behind. */
  if (is_name_char(lexer->lookahead)) return false;
  lexer->result_symbol = token;
  return true;
}

bool tree_sitter_sas_external_scanner_scan(void *payload, TSLexer *lexer, const bool *valid_symbols) {
  (void)payload;
  while (lexer->lookahead == '\t' || lexer->lookahead == '\n' || lexer->lookahead == '\r' ||
         lexer->lookahead == ' ') {
    lexer->advance(lexer, true);
  }
  if (lexer->lookahead != '%') return false;
  advance(lexer);

  int32_t c = fold(lexer->lookahead);
  /* The following character is only looked at, so the token covers just the "%"; one at the end of
     input counts too. */
  if (valid_symbols[BARE_PCT] && c != '*' && !is_name_char(c)) {
    lexer->result_symbol = BARE_PCT;
    return true;
  }

  switch (c) {
    case 'l':
      if (!valid_symbols[PCT_LET]) return false;
      return finish_word(lexer, "let", PCT_LET);
    case 'm':
      /* Two keywords share this letter, so it is consumed here and the matcher gets only what
         remains: "%mend" is checked as "end". */
      advance(lexer);
      switch (fold(lexer->lookahead)) {
        case 'e':
          if (!valid_symbols[PCT_MEND]) return false;
          return finish_word(lexer, "end", PCT_MEND);
        case 'a':
          if (!valid_symbols[PCT_MACRO]) return false;
          return finish_word(lexer, "acro", PCT_MACRO);
        default:
          return false;
      }
    case 'i':
      if (!valid_symbols[PCT_IF] && !valid_symbols[PCT_INCLUDE]) return false;
      advance(lexer);
      switch (fold(lexer->lookahead)) {
        case 'n':
          if (!valid_symbols[PCT_INCLUDE]) return false;
          return finish_word(lexer, "nclude", PCT_INCLUDE);
        case 'f':
          if (!valid_symbols[PCT_IF]) return false;
          return finish_word(lexer, "f", PCT_IF);
        default:
          return false;
      }
    case 't':
      if (!valid_symbols[PCT_THEN]) return false;
      return finish_word(lexer, "then", PCT_THEN);
    case 'e':
      if (!valid_symbols[PCT_ELSE] && !valid_symbols[PCT_END]) return false;
      advance(lexer);
      switch (fold(lexer->lookahead)) {
        case 'n':
          if (!valid_symbols[PCT_END]) return false;
          return finish_word(lexer, "nd", PCT_END);
        case 'l':
          if (!valid_symbols[PCT_ELSE]) return false;
          return finish_word(lexer, "lse", PCT_ELSE);
        default:
          return false;
      }
    case 'd':
      if (!valid_symbols[PCT_DO]) return false;
      return finish_word(lexer, "do", PCT_DO);
    default:
      return false;
  }
}
