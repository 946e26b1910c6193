// External scanner of the Vento grammar: the six tag openers and the code
// inside tags, which the grammar keeps as opaque leaves. Tag code runs to
// the tag's closing "}}" or to a filter pipe "|>" with braces balanced; a
// function parameter's default value runs to the next "," or ")" with all
// brackets balanced. Code that begins with a statement keyword is left to
// the generated lexer. The scanner keeps no state.

#include "tree_sitter/parser.h"
#include "quillmere_charclass.h"

#include <stdbool.h>
#include <stdint.h>
#include <stddef.h>
#include <string.h>

#include "quillmere_stateless_scanner.h"

enum TokenType {
  CODE,
  JAVASCRIPT_CODE,
  DEFAULT_CODE,
  OPEN,              // "{{"
  OPEN_TRIM,         // "{{-"
  OPEN_JS,           // "{{>"
  OPEN_JS_TRIM,      // "{{->"
  OPEN_COMMENT,      // "{{#"
  OPEN_COMMENT_TRIM, // "{{#-"
};

static const char *const KEYWORDS[] = {
  "if", "else", "for", "include", "set", "import", "export",
  "layout", "function", "fragment", "echo", "slot", "default",
};
#define KEYWORD_COUNT (sizeof(KEYWORDS) / sizeof(KEYWORDS[0]))

// Bracket groups of alternating kinds nest one call deeper per change of
// kind; deeper nesting than this is treated as unbalanced.
#define MAX_GROUP_DEPTH 64

static void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static bool accept(TSLexer *lexer, enum TokenType token) {
  lexer->result_symbol = token;
  return true;
}

// Whether the word at the lookahead is one of KEYWORDS, followed by white
// space, "}" or the end of input. Advances over the characters it compares.
static bool matches_any_keyword(TSLexer *lexer) {
  bool kept[KEYWORD_COUNT];
  for (size_t k = 0; k < KEYWORD_COUNT; k++) kept[k] = true;
  if (lexer->lookahead == 0) return false;

  size_t index = 0;
  for (;;) {
    int32_t c = lexer->lookahead;
    bool any = false;
    for (size_t k = 0; k < KEYWORD_COUNT; k++) {
      // A shorter keyword has its terminating NUL here and drops out.
      if (kept[k] && (index >= strlen(KEYWORDS[k]) || (unsigned char)KEYWORDS[k][index] != c)) {
        kept[k] = false;
      }
      any = any || kept[k];
    }
    if (!any) return false;

    advance(lexer);
    c = lexer->lookahead;
    if (c == '}' || quillmere_iswspace(c) || lexer->eof(lexer)) break;
    if (c == 0) return false;
    index++;
  }

  for (size_t k = 0; k < KEYWORD_COUNT; k++) {
    if (kept[k] && strlen(KEYWORDS[k]) == index + 1) return true;
  }
  lexer->mark_end(lexer);
  return false;
}

static bool handle_delimiters(TSLexer *lexer, int32_t opener, unsigned depth);

// Skips the bracket group of this kind at the lookahead, with groups of the
// other kinds inside it.
static bool skip_group(TSLexer *lexer, int32_t open, int32_t close, unsigned depth) {
  if (depth >= MAX_GROUP_DEPTH) return false;
  unsigned count = 0;
  if (lexer->eof(lexer)) return false;
  for (;;) {
    if (!handle_delimiters(lexer, open, depth + 1)) return false;
    if (lexer->lookahead == close) {
      if (count > 0) count--;
      if (count == 0) {
        advance(lexer);
        return true;
      }
    } else if (lexer->lookahead == open) {
      count++;
    }
    advance(lexer);
    if (lexer->eof(lexer)) return false;
  }
}

// Skips a bracket group at the lookahead whose kind differs from `opener`
// (the kind of the group the caller is inside, or 0). Reports false for a
// group that is not closed.
static bool handle_delimiters(TSLexer *lexer, int32_t opener, unsigned depth) {
  int32_t c = lexer->lookahead;
  if (c == '{' && opener != '{') return skip_group(lexer, '{', '}', depth);
  if (c == '[' && opener != '[') return skip_group(lexer, '[', ']', depth);
  if (c == '(' && opener != '(') return skip_group(lexer, '(', ')', depth);
  return true;
}

// The opener at the lookahead. Returns false with the lexer where the test
// stopped.
static bool scan_opener(TSLexer *lexer, const bool *valid_symbols) {
  advance(lexer);
  if (lexer->lookahead != '{') return false;
  advance(lexer);
  switch (lexer->lookahead) {
    case '>':
      if (!valid_symbols[OPEN_JS]) return false;
      advance(lexer);
      lexer->mark_end(lexer);
      return accept(lexer, OPEN_JS);
    case '-':
      advance(lexer);
      if (lexer->lookahead == '>') {
        if (!valid_symbols[OPEN_JS_TRIM]) return false;
        advance(lexer);
        lexer->mark_end(lexer);
        return accept(lexer, OPEN_JS_TRIM);
      }
      if (!valid_symbols[OPEN_TRIM]) return false;
      lexer->mark_end(lexer);
      return accept(lexer, OPEN_TRIM);
    case '#':
      advance(lexer);
      if (lexer->lookahead == '-') {
        if (!valid_symbols[OPEN_COMMENT_TRIM]) return false;
        advance(lexer);
        lexer->mark_end(lexer);
        return accept(lexer, OPEN_COMMENT_TRIM);
      }
      if (!valid_symbols[OPEN_COMMENT]) return false;
      lexer->mark_end(lexer);
      return accept(lexer, OPEN_COMMENT);
    default:
      if (!valid_symbols[OPEN]) return false;
      lexer->mark_end(lexer);
      return accept(lexer, OPEN);
  }
}

// A parameter's default value, up to the next "," or ")" outside brackets.
// Returns false to go on with tag code.
static bool scan_default_code(TSLexer *lexer, const bool *valid_symbols) {
  while (!lexer->eof(lexer)) {
    if (!handle_delimiters(lexer, 0, 0)) return false;
    int32_t c = lexer->lookahead;
    if (c == ')' || c == ',') {
      lexer->mark_end(lexer);
      return accept(lexer, DEFAULT_CODE);
    }
    if (c == '}') {
      if (!valid_symbols[CODE]) return false;
      lexer->mark_end(lexer);
      return accept(lexer, CODE);
    }
    advance(lexer);
  }
  return false;
}

// The code of a tag, up to its closing "}" or a "|>".
static bool scan_tag_code(TSLexer *lexer, const bool *valid_symbols) {
  if (!valid_symbols[CODE] && !valid_symbols[JAVASCRIPT_CODE]) return false;
  if (lexer->eof(lexer)) return false;
  int32_t c = lexer->lookahead;
  // A closing tag, an empty tag or a trimming closer follows instead.
  if (c == '-' || c == '/' || c == '}') return false;
  enum TokenType result = valid_symbols[CODE] ? CODE : JAVASCRIPT_CODE;

  if (valid_symbols[CODE] && quillmere_iswalnum(c) && matches_any_keyword(lexer)) {
    // The generated lexer produces the keyword.
    if (!valid_symbols[JAVASCRIPT_CODE]) return false;
    lexer->mark_end(lexer);
    result = JAVASCRIPT_CODE;
  }

  unsigned depth = 1;
  bool consumed = false;
  for (;;) {
    if (lexer->eof(lexer)) {
      // An unclosed tag: its code runs to the end of the input, and the
      // parser reports the missing closer. Declining here would make every
      // later opener scan to the end again.
      if (!consumed) return false;
      lexer->mark_end(lexer);
      return accept(lexer, result);
    }
    consumed = true;
    c = lexer->lookahead;
    if (c == '}') {
      advance(lexer);
      if (depth >= 2) lexer->mark_end(lexer);
      depth--;
      if (depth == 0) return accept(lexer, result);
    } else if (c == '|') {
      lexer->mark_end(lexer);
      advance(lexer);
      if (lexer->lookahead == '>') {
        advance(lexer);
        return accept(lexer, result);
      }
    } else if (c == '{') {
      advance(lexer);
      depth++;
    } else if (quillmere_iswspace(c) || c == '-') {
      advance(lexer);
    } else {
      advance(lexer);
      lexer->mark_end(lexer);
    }
  }
}

QUILLMERE_STATELESS_SCANNER(vento)

bool tree_sitter_vento_external_scanner_scan(void *payload, TSLexer *lexer,
                                             const bool *valid_symbols) {
  (void)payload;
  // With every token valid the parser is recovering from an error and no tag
  // is known to be open: only an opener, which is short, is taken then; tag
  // code would run on to a far-away brace or the end of the input.
  bool recovering = true;
  for (int t = CODE; t <= OPEN_COMMENT_TRIM; t++) recovering = recovering && valid_symbols[t];

  while (quillmere_iswspace(lexer->lookahead)) lexer->advance(lexer, true);

  if (lexer->lookahead == '{' &&
      (valid_symbols[OPEN] || valid_symbols[OPEN_TRIM] || valid_symbols[OPEN_JS] ||
       valid_symbols[OPEN_JS_TRIM])) {
    if (scan_opener(lexer, valid_symbols)) return true;
  }

  if (recovering) return false;

  if (valid_symbols[DEFAULT_CODE] && scan_default_code(lexer, valid_symbols)) return true;

  return scan_tag_code(lexer, valid_symbols);
}
