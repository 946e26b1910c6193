// External scanner of the Pony grammar: the "[" that opens type arguments
// on the same line as the text before it, nested block comments, and the
// text of triple-quoted strings. The state is a count of pending quotes.

#include "tree_sitter/parser.h"

#include <assert.h>
#include <stdbool.h>
#include <stdlib.h>
#include <string.h>

#include "quillmere_charclass.h"

enum TokenType {
  TYPE_ARGS_BRACKET,
  BLOCK_COMMENT,
  MULTILINE_STRING_CONTENT,
};

// The length of a run of 4 or more quotes that ended the last content token.
typedef struct {
  int32_t quote_count;
} Scanner;

void *tree_sitter_pony_external_scanner_create(void) { return calloc(1, sizeof(Scanner)); }

void tree_sitter_pony_external_scanner_destroy(void *payload) { free(payload); }

unsigned tree_sitter_pony_external_scanner_serialize(void *payload, char *buffer) {
  memcpy(buffer, payload, sizeof(Scanner));
  return sizeof(Scanner);
}

// Nothing saved (the start of a parse): no run of quotes is pending.
void tree_sitter_pony_external_scanner_deserialize(void *payload, const char *buffer, unsigned length) {
  Scanner *scanner = payload;
  if (length == 0) {
    scanner->quote_count = 0;
    return;
  }
  assert(length == sizeof(Scanner));
  memcpy(scanner, buffer, sizeof(Scanner));
}

static inline void consume(TSLexer *lexer) { lexer->advance(lexer, false); }

static inline void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

// A "[" with nothing but blanks between it and the previous token; the
// blanks belong to the token.
static bool scan_type_args_bracket(TSLexer *lexer) {
  while (lexer->lookahead != '\n' && quillmere_iswspace(lexer->lookahead)) consume(lexer);
  if (lexer->lookahead != '[') return false;
  consume(lexer);
  lexer->result_symbol = TYPE_ARGS_BRACKET;
  return true;
}

// Text of a triple-quoted string up to its closing quotes. A closing run of
// more than three quotes ends the text before the run; the quotes beyond
// three become the next token.
static bool scan_multiline_string_content(Scanner *scanner, TSLexer *lexer) {
  lexer->result_symbol = MULTILINE_STRING_CONTENT;
  bool has_content = false;
  for (;;) {
    if (lexer->lookahead == 0 && lexer->eof(lexer)) return false;
    if (lexer->lookahead != '"') {
      consume(lexer);
      has_content = true;
      continue;
    }
    lexer->mark_end(lexer);
    if (scanner->quote_count >= 4) {
      // Only quotes are taken, so a count that no saved state of this
      // scanner could hold ends with the run.
      int32_t extra = scanner->quote_count - 3;
      for (int32_t i = 0; i < extra && lexer->lookahead == '"'; i++) consume(lexer);
      lexer->mark_end(lexer);
      scanner->quote_count = 0;
      return true;
    }
    if (scanner->quote_count == 3) {
      scanner->quote_count = 0;
      return has_content;
    }
    if (scanner->quote_count > 0) {
      lexer->mark_end(lexer);
      scanner->quote_count = 0;
      has_content = true;
      continue;
    }
    // A count below zero is never saved; it is read as no pending run.
    scanner->quote_count = 0;
    while (lexer->lookahead == '"') {
      consume(lexer);
      scanner->quote_count++;
    }
    if (scanner->quote_count > 3) return true;
    if (scanner->quote_count == 3) {
      scanner->quote_count = 0;
      return has_content;
    }
    lexer->mark_end(lexer);
    scanner->quote_count = 0;
    has_content = true;
  }
}

// "/*" up to the matching "*/"; comments nest, and "//*" opens a nested one
// as well.
static bool scan_block_comment(TSLexer *lexer) {
  if (lexer->lookahead != '/') return false;
  consume(lexer);
  if (lexer->lookahead != '*') return false;
  consume(lexer);
  unsigned depth = 1;
  bool star_seen = false;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '/') {
      consume(lexer);
      if (star_seen) {
        star_seen = false;
        depth--;
        if (depth == 0) {
          lexer->result_symbol = BLOCK_COMMENT;
          return true;
        }
        continue;
      }
      while (lexer->lookahead == '/') consume(lexer);
      if (lexer->lookahead == '*') {
        depth++;
        star_seen = false;
        consume(lexer);
      }
      continue;
    }
    if (c == 0) return false;
    star_seen = c == '*';
    consume(lexer);
  }
}

bool tree_sitter_pony_external_scanner_scan(void *payload, TSLexer *lexer, const bool *valid_symbols) {
  Scanner *scanner = payload;

  if (valid_symbols[TYPE_ARGS_BRACKET] && scan_type_args_bracket(lexer)) return true;

  while (quillmere_iswspace(lexer->lookahead)) skip(lexer);

  // Every token is valid only in error recovery, where no string is known
  // to be open: content read there would run to the next triple quote or
  // the end of the input at every position the parser tries.
  bool recovering = valid_symbols[TYPE_ARGS_BRACKET] && valid_symbols[BLOCK_COMMENT] &&
                    valid_symbols[MULTILINE_STRING_CONTENT];
  if (valid_symbols[MULTILINE_STRING_CONTENT] && !recovering) {
    return scan_multiline_string_content(scanner, lexer);
  }

  // Nor is a block comment read there: an unclosed one runs to the end of
  // the input, and would be read again from every later "/*".
  if (recovering) return false;

  return scan_block_comment(lexer);
}
