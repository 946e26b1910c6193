// External scanner for COBOL in fixed reference format. Columns decide what
// a character means: 0-5 sequence area, 6 indicator, 7-71 program text,
// 72 and beyond identification area. The scanner keeps no state.
#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_charclass.h"
#include "quillmere_stateless_scanner.h"

enum TokenType {
  WHITE_SPACES,
  LINE_PREFIX_COMMENT,
  LINE_SUFFIX_COMMENT,
  LINE_COMMENT,
  COMMENT_ENTRY,
  MULTILINE_STRING,
};

// Paragraph and division names that end the comment entry of an
// identification paragraph when a line begins with one of them.
const char *const any_content_keyword[] = {
    "author",
    "installation",
    "date-written",
    "date-compiled",
    "security",
    "identification division",
    "environment division",
    "data division",
    "procedure division",
};

const int32_t number_of_comment_entry_keywords =
    (int32_t)(sizeof any_content_keyword / sizeof any_content_keyword[0]);

#define KEYWORD_CAPACITY 9

QUILLMERE_STATELESS_SCANNER(cobol)

static bool is_white_space(int32_t c) {
  return quillmere_iswspace(c) || c == ',' || c == ';';
}

static void skip(TSLexer *lexer) { lexer->advance(lexer, true); }
static void take(TSLexer *lexer) { lexer->advance(lexer, false); }

static bool claim(TSLexer *lexer, enum TokenType token) {
  lexer->result_symbol = token;
  lexer->mark_end(lexer);
  return true;
}

static void skip_to_line_end(TSLexer *lexer) {
  while (lexer->lookahead != '\n' && lexer->lookahead != 0) skip(lexer);
}

// Reads at most the rest of one line. Returns false when the line begins
// with one of the names, which the main lexer then reads.
static bool scan_comment_entry(TSLexer *lexer, const char *const *names, int32_t count) {
  // The column is not asked for at the end of the input, where a runtime
  // may not be able to count it; the entry ends there whatever it is.
  while (lexer->lookahead == ' ' || lexer->lookahead == '\t') skip(lexer);
  if (!lexer->eof(lexer) && lexer->get_column(lexer) > 71) return claim(lexer, COMMENT_ENTRY);

  bool alive[KEYWORD_CAPACITY];
  if (count > KEYWORD_CAPACITY) count = KEYWORD_CAPACITY;
  if (count < 0) count = 0;
  for (int32_t i = 0; i < count; i++) alive[i] = true;
  uint32_t position = 0;

  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '\n' || c == 0) return claim(lexer, COMMENT_ENTRY);

    bool any = false;
    bool whole = false;
    for (int32_t i = 0; i < count; i++) {
      if (!alive[i]) continue;
      any = true;
      if (names[i][position] == '\0') whole = true;
    }
    if (!any) {
      while (lexer->lookahead != '\n' && lexer->lookahead != 0) {
        skip(lexer);
        if (!lexer->eof(lexer) && lexer->get_column(lexer) > 71) break;
      }
      return claim(lexer, COMMENT_ENTRY);
    }
    if (whole) return false;

    for (int32_t i = 0; i < count; i++) {
      if (!alive[i]) continue;
      int32_t expected = (unsigned char)names[i][position];
      if (c != quillmere_towupper(expected) && c != quillmere_towlower(expected)) alive[i] = false;
    }
    position++;

    skip(lexer);
    if (!lexer->eof(lexer) && lexer->get_column(lexer) > 71) return claim(lexer, COMMENT_ENTRY);
  }
}

// A double-quoted literal; at column 72 it may go on in the next line,
// which then has "-" in column 6 and a double quote after blanks.
static bool scan_multiline_string(TSLexer *lexer) {
  for (;;) {
    take(lexer);  // the opening quote
    for (;;) {
      if (lexer->lookahead == '"') {
        take(lexer);
        return claim(lexer, MULTILINE_STRING);
      }
      if (lexer->lookahead == 0) return false;
      if (lexer->get_column(lexer) < 72) {
        take(lexer);
        continue;
      }
      break;
    }

    skip_to_line_end(lexer);
    if (lexer->lookahead == 0) return false;
    skip(lexer);
    for (int i = 0; i < 6; i++) {
      if (lexer->lookahead == '\n' || lexer->lookahead == 0) return false;
      skip(lexer);
    }
    if (lexer->lookahead != '-') return false;
    skip(lexer);
    while (lexer->lookahead == ' ' && lexer->get_column(lexer) < 72) skip(lexer);
    if (lexer->lookahead != '"') return false;
  }
}

bool tree_sitter_cobol_external_scanner_scan(void *payload, TSLexer *lexer,
                                             const bool *valid_symbols) {
  (void)payload;
  if (lexer->lookahead == 0) return false;

  if (valid_symbols[WHITE_SPACES] && is_white_space(lexer->lookahead)) {
    while (is_white_space(lexer->lookahead)) skip(lexer);
    return claim(lexer, WHITE_SPACES);
  }

  if (valid_symbols[LINE_PREFIX_COMMENT] && lexer->get_column(lexer) <= 5) {
    while (lexer->lookahead != 0 && lexer->get_column(lexer) < 6) skip(lexer);
    return claim(lexer, LINE_PREFIX_COMMENT);
  }

  if (valid_symbols[LINE_COMMENT] && lexer->get_column(lexer) == 6) {
    if (lexer->lookahead != '*' && lexer->lookahead != '/') return false;
    skip_to_line_end(lexer);
    return claim(lexer, LINE_COMMENT);
  }

  if (valid_symbols[LINE_SUFFIX_COMMENT] && lexer->get_column(lexer) >= 72) {
    skip_to_line_end(lexer);
    return claim(lexer, LINE_SUFFIX_COMMENT);
  }

  if (valid_symbols[COMMENT_ENTRY]) {
    return scan_comment_entry(lexer, any_content_keyword, number_of_comment_entry_keywords);
  }

  if (valid_symbols[MULTILINE_STRING] && lexer->lookahead == '"') {
    return scan_multiline_string(lexer);
  }

  return false;
}
