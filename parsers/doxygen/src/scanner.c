#include "tree_sitter/parser.h"
#include "quillmere_charclass.h"

#include <assert.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>

// The brief text of a Doxygen comment, which may run over several lines that
// start at the column where it began, and the pieces of code blocks: the
// opening fence of backquotes with its language, the content, and a closing
// fence that repeats the opening one. The state is the length and the column
// of the last opening fence.

enum TokenType {
  BRIEF_TEXT,
  CODE_BLOCK_START,
  CODE_BLOCK_LANGUAGE,
  CODE_BLOCK_CONTENT,
  CODE_BLOCK_END,
};

typedef struct {
  uint32_t fence_length;
  uint32_t fence_column;
} Scanner;

static void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

void *tree_sitter_doxygen_external_scanner_create(void) { return calloc(1, sizeof(Scanner)); }

void tree_sitter_doxygen_external_scanner_destroy(void *payload) { free(payload); }

// A fence longer than 255 backquotes or at a column past 255 does not fit
// the two bytes: it is saved as no fence at all (both bytes 0), which
// restores to the state it is saved as, so only "@endcode" then ends the
// block.
unsigned tree_sitter_doxygen_external_scanner_serialize(void *payload, char *buffer) {
  Scanner *scanner = (Scanner *)payload;
  bool fits = scanner->fence_column <= 255 && scanner->fence_length <= 255;
  buffer[0] = fits ? (char)scanner->fence_length : 0;
  buffer[1] = fits ? (char)scanner->fence_column : 0;
  return 2;
}

// Length 0 restores the state of a fresh scanner, so that a parse that
// resumes at some position does not depend on what earlier scans left in
// the payload.
void tree_sitter_doxygen_external_scanner_deserialize(void *payload, const char *buffer,
                                                      unsigned length) {
  Scanner *scanner = (Scanner *)payload;
  assert(length == 2 || length == 0);
  if (length == 2) {
    scanner->fence_length = (uint8_t)buffer[0];
    scanner->fence_column = (uint8_t)buffer[1];
  } else {
    scanner->fence_length = 0;
    scanner->fence_column = 0;
  }
}

// The brief runs on over the following lines whose first character other
// than white space, "/" and "*" stands at the column where it began. It ends
// before a backslash, before the star of "*/", at a line that starts at
// another column and at the end of the input.
static bool scan_brief(TSLexer *lexer) {
  while (!lexer->eof(lexer) && (quillmere_iswspace(lexer->lookahead) || lexer->lookahead == '*')) {
    if (lexer->lookahead == '\n') return false;
    bool star = lexer->lookahead == '*';
    skip(lexer);
    // The closer of the comment begins no brief.
    if (star && lexer->lookahead == '/') return false;
  }
  if (lexer->eof(lexer)) return false;
  uint32_t column = lexer->get_column(lexer);
  bool has_text = false;
  lexer->result_symbol = BRIEF_TEXT;

  for (;;) {
    while (!lexer->eof(lexer) && lexer->lookahead != '\n' && lexer->lookahead != '\\') {
      if (lexer->lookahead == '*') {
        lexer->mark_end(lexer);
        advance(lexer);
        if (lexer->lookahead == '/') return true;
      } else {
        advance(lexer);
      }
      has_text = true;
    }
    lexer->mark_end(lexer);
    if (lexer->eof(lexer)) return has_text;

    advance(lexer);
    while (!lexer->eof(lexer) && lexer->lookahead != '\n' &&
           (quillmere_iswspace(lexer->lookahead) || lexer->lookahead == '/' ||
            lexer->lookahead == '*')) {
      advance(lexer);
    }
    if (lexer->eof(lexer) || lexer->get_column(lexer) != column) return has_text;
  }
}

// An opening fence: a run of backquotes directly followed by a letter.
static bool scan_fence_start(Scanner *scanner, TSLexer *lexer) {
  while (!lexer->eof(lexer) && quillmere_iswspace(lexer->lookahead)) skip(lexer);
  if (lexer->eof(lexer) || lexer->lookahead != '`') return false;
  scanner->fence_column = lexer->get_column(lexer);
  uint32_t length = 0;
  while (lexer->lookahead == '`') {
    advance(lexer);
    length++;
  }
  scanner->fence_length = length;
  if (!quillmere_iswalpha(lexer->lookahead)) return false;
  lexer->mark_end(lexer);
  lexer->result_symbol = CODE_BLOCK_START;
  return true;
}

// A run of letters and numbers that ends its line (or the braces of
// "@code{.lang}").
static bool scan_language(TSLexer *lexer) {
  while (quillmere_iswalnum(lexer->lookahead)) advance(lexer);
  lexer->mark_end(lexer);
  while (!lexer->eof(lexer) && lexer->lookahead != '\n' && quillmere_iswspace(lexer->lookahead)) {
    advance(lexer);
  }
  if (lexer->lookahead != '\n' && lexer->lookahead != '}') return false;
  lexer->result_symbol = CODE_BLOCK_LANGUAGE;
  return true;
}

// Everything up to "@endcode" or up to a run of backquotes of the fence's
// length at the fence's column. Any other "@" or backquote belongs to the
// code. A block that is not closed ends before the closer of the comment or
// at the end of the input, and the parser then reports the missing end.
static bool scan_content(Scanner *scanner, TSLexer *lexer) {
  if (lexer->lookahead == '{') return false;
  while (!lexer->eof(lexer) && quillmere_iswspace(lexer->lookahead)) {
    skip(lexer);
    if (lexer->lookahead == '\n') break;
  }
  lexer->result_symbol = CODE_BLOCK_CONTENT;

  for (;;) {
    while (!lexer->eof(lexer) && lexer->lookahead != '@' && lexer->lookahead != '`') {
      if (lexer->lookahead == '*') {
        lexer->mark_end(lexer);
        advance(lexer);
        if (lexer->lookahead == '/') return true;
      } else {
        advance(lexer);
      }
    }
    lexer->mark_end(lexer);
    if (lexer->eof(lexer)) return true;

    if (lexer->lookahead == '`') {
      bool at_column = lexer->get_column(lexer) == scanner->fence_column;
      uint32_t length = 0;
      while (lexer->lookahead == '`') {
        advance(lexer);
        length++;
      }
      if (at_column && length == scanner->fence_length) return true;
      continue;
    }

    advance(lexer);
    const char *rest = "endcode";
    while (*rest != '\0' && lexer->lookahead == *rest) {
      advance(lexer);
      rest++;
    }
    if (*rest == '\0') return true;
  }
}

static bool scan_fence_end(Scanner *scanner, TSLexer *lexer) {
  if (lexer->lookahead != '`') return false;
  uint32_t length = 0;
  while (lexer->lookahead == '`') {
    advance(lexer);
    length++;
  }
  if (length != scanner->fence_length) return false;
  lexer->result_symbol = CODE_BLOCK_END;
  return true;
}

bool tree_sitter_doxygen_external_scanner_scan(void *payload, TSLexer *lexer,
                                               const bool *valid_symbols) {
  Scanner *scanner = (Scanner *)payload;
  if (valid_symbols[BRIEF_TEXT] && !valid_symbols[CODE_BLOCK_LANGUAGE]) return scan_brief(lexer);
  // In error recovery every token is valid: only an opening fence is taken.
  if (valid_symbols[CODE_BLOCK_START]) return scan_fence_start(scanner, lexer);
  if (valid_symbols[CODE_BLOCK_LANGUAGE] && quillmere_iswalnum(lexer->lookahead)) {
    return scan_language(lexer);
  }
  if (valid_symbols[CODE_BLOCK_CONTENT]) return scan_content(scanner, lexer);
  if (valid_symbols[CODE_BLOCK_END]) return scan_fence_end(scanner, lexer);
  return false;
}
