// External scanner of the AppleScript grammar: the words that a colon
// follows (method-call labels and identifiers in selector-style handlers)
// and the command words "path to". It keeps no state.

#include "tree_sitter/parser.h"
#include "quillmere_charclass.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_stateless_scanner.h"

enum TokenType {
  METHOD_CALL_LABEL,
  PATH_TO_COMMAND,
  LABELLED_IDENTIFIER,
};

static bool is_word_start(int32_t c) { return quillmere_iswalpha(c) || c == '_'; }

static bool is_word_char(int32_t c) { return quillmere_iswalnum(c) || c == '_'; }

// Line breaks are not skipped: the main lexer takes a line end as the
// statement separator, one at a time, and has no token for the other
// vertical spaces. A scanner that passed them would read a run of them
// again at every position the lexer stops in it, and could claim a token
// on a later line where the separator belongs.
static bool is_line_break(int32_t c) {
  return c == '\n' || c == '\r' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

static void skip_whitespace(TSLexer *lexer) {
  while (quillmere_iswspace(lexer->lookahead) && !is_line_break(lexer->lookahead)) {
    lexer->advance(lexer, true);
  }
}

// Claims `symbol` for a word that a colon follows, possibly after white
// space; the token is the word alone. The white space after the word is
// only looked at: skipping it would move the token's start past the word.
// Sets *consumed when it read a word that no colon follows.
static bool scan_label(TSLexer *lexer, enum TokenType symbol, bool *consumed) {
  if (!is_word_start(lexer->lookahead)) return false;
  while (is_word_char(lexer->lookahead)) lexer->advance(lexer, false);
  lexer->mark_end(lexer);
  while (quillmere_iswspace(lexer->lookahead)) lexer->advance(lexer, false);
  if (lexer->lookahead != ':') {
    *consumed = true;
    return false;
  }
  lexer->result_symbol = symbol;
  return true;
}

// Whether the input holds exactly `word` here, not followed by another word
// character. What matched stays consumed either way.
static bool consume_identifier(TSLexer *lexer, const char *word) {
  if (!is_word_start(lexer->lookahead)) return false;
  for (const char *c = word; *c != '\0'; c++) {
    if (lexer->lookahead != (unsigned char)*c) return false;
    lexer->advance(lexer, false);
  }
  return !is_word_char(lexer->lookahead);
}

QUILLMERE_STATELESS_SCANNER(applescript)

bool tree_sitter_applescript_external_scanner_scan(void *payload, TSLexer *lexer,
                                                   const bool *valid_symbols) {
  (void)payload;
  skip_whitespace(lexer);

  bool consumed = false;
  if (valid_symbols[METHOD_CALL_LABEL]) {
    if (scan_label(lexer, METHOD_CALL_LABEL, &consumed)) return true;
    // A later token would have to start after the word just read.
    if (consumed) return false;
  }

  if (valid_symbols[PATH_TO_COMMAND] && consume_identifier(lexer, "path")) {
    while (lexer->lookahead == ' ' || lexer->lookahead == '\t') lexer->advance(lexer, true);
    if (consume_identifier(lexer, "to")) {
      lexer->mark_end(lexer);
      lexer->result_symbol = PATH_TO_COMMAND;
      return true;
    }
  }

  if (valid_symbols[LABELLED_IDENTIFIER]) return scan_label(lexer, LABELLED_IDENTIFIER, &consumed);

  return false;
}
