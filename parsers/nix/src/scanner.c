// Nix scanner: the pieces of double-quoted and indented strings, their
// dollar escapes, and the pieces of relative and absolute paths. It keeps no
// state; every decision rests on the valid tokens and the text ahead.

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_stateless_scanner.h"

enum TokenType {
  STRING_FRAGMENT,
  INDENTED_STRING_FRAGMENT,
  PATH_START,
  PATH_FRAGMENT,
  DOLLAR_ESCAPE,
  INDENTED_DOLLAR_ESCAPE,
};

static inline void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static inline void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

static bool is_path_name_char(int32_t c) {
  return c == '+' || c == '-' || c == '.' || c == '_' || (c >= '0' && c <= '9') ||
         (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

static bool is_path_char(int32_t c) { return c == '/' || is_path_name_char(c); }

// The longest name a path's first component can have before its slash.
#define PATH_NAME_MAX 255
// The longest run of slashes a path start reads.
#define PATH_SLASH_RUN_MAX 64

static bool is_path_space(int32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The backslash before "$": the dollar sign itself is the main lexer's.
static bool scan_dollar_escape(TSLexer *lexer) {
  lexer->result_symbol = DOLLAR_ESCAPE;
  advance(lexer);
  lexer->mark_end(lexer);
  return lexer->lookahead == '$';
}

// Text of a double-quoted string up to a quote, a backslash or "${".
static bool scan_string_fragment(TSLexer *lexer) {
  lexer->result_symbol = STRING_FRAGMENT;
  bool has_content = false;
  for (;;) {
    lexer->mark_end(lexer);
    switch (lexer->lookahead) {
      case 0:
        return false;
      case '"':
      case '\\':
        return has_content;
      case '$':
        advance(lexer);
        if (lexer->lookahead == '{') return has_content;
        // "$$" stands for itself, so "$${" opens nothing.
        if (lexer->lookahead != '"' && lexer->lookahead != '\\') advance(lexer);
        break;
      default:
        advance(lexer);
        break;
    }
    has_content = true;
  }
}

// Text of an indented string up to "''" or "${"; a lone apostrophe is text.
static bool scan_indented_string_fragment(TSLexer *lexer, bool has_content) {
  lexer->result_symbol = INDENTED_STRING_FRAGMENT;
  for (;;) {
    lexer->mark_end(lexer);
    switch (lexer->lookahead) {
      case 0:
        return false;
      case '$':
        advance(lexer);
        if (lexer->lookahead == '{') return has_content;
        if (lexer->lookahead != '\'') advance(lexer);
        break;
      case '\'':
        advance(lexer);
        if (lexer->lookahead == '\'') return has_content;
        break;
      default:
        advance(lexer);
        break;
    }
    has_content = true;
  }
}

// "''" before "$" (or "''\" before "$"); the first apostrophe is consumed and
// the token so far ends before it.
static bool scan_indented_dollar_escape(TSLexer *lexer) {
  lexer->result_symbol = INDENTED_DOLLAR_ESCAPE;
  advance(lexer);
  lexer->mark_end(lexer);
  switch (lexer->lookahead) {
    case '$':
      return true;
    case '\\':
      advance(lexer);
      if (lexer->lookahead == '$') {
        lexer->mark_end(lexer);
        return true;
      }
      return false;
    default:
      return false;
  }
}

static bool scan_path_fragment(TSLexer *lexer) {
  lexer->result_symbol = PATH_FRAGMENT;
  while (is_path_char(lexer->lookahead)) {
    advance(lexer);
    lexer->mark_end(lexer);
  }
  return true;
}

// A run of path characters that holds a slash with a name character after
// it, or a slash anywhere when an interpolation follows.
static bool scan_path_start(TSLexer *lexer) {
  lexer->result_symbol = PATH_START;
  while (is_path_space(lexer->lookahead)) skip(lexer);
  bool have_slash = false;
  bool have_name_after_slash = false;
  unsigned leading = 0;
  unsigned slashes = 0;
  for (;;) {
    lexer->mark_end(lexer);
    if (lexer->lookahead == '/') {
      // No path holds such a run of slashes, and without this bound a run
      // of them ("////", which the main lexer takes two at a time) would
      // be read to its end again at every position.
      if (++slashes > PATH_SLASH_RUN_MAX) return false;
      have_slash = true;
      advance(lexer);
    } else if (is_path_name_char(lexer->lookahead)) {
      slashes = 0;
      if (have_slash) {
        have_name_after_slash = true;
      } else if (++leading > PATH_NAME_MAX) {
        // No file name is this long, so no path starts here. Without this
        // bound, a long run of operator characters ("-----") would be read
        // to its end again at every position.
        return false;
      }
      advance(lexer);
    } else {
      break;
    }
  }
  if (lexer->lookahead == '$') return have_slash;
  return have_name_after_slash;
}

QUILLMERE_STATELESS_SCANNER(nix)

bool tree_sitter_nix_external_scanner_scan(void *payload, TSLexer *lexer,
                                           const bool *valid_symbols) {
  (void)payload;

  if (valid_symbols[STRING_FRAGMENT]) {
    // Error recovery: everything is valid, and no string context is known.
    if (valid_symbols[INDENTED_STRING_FRAGMENT] && valid_symbols[PATH_START] &&
        valid_symbols[PATH_FRAGMENT] && valid_symbols[DOLLAR_ESCAPE] &&
        valid_symbols[INDENTED_DOLLAR_ESCAPE]) {
      return false;
    }
    if (lexer->lookahead == '\\') return scan_dollar_escape(lexer);
    return scan_string_fragment(lexer);
  }

  if (valid_symbols[INDENTED_STRING_FRAGMENT]) {
    if (lexer->lookahead == '\'') {
      lexer->mark_end(lexer);
      advance(lexer);
      if (lexer->lookahead == '\'') return scan_indented_dollar_escape(lexer);
      return scan_indented_string_fragment(lexer, true);
    }
    return scan_indented_string_fragment(lexer, false);
  }

  if (valid_symbols[PATH_FRAGMENT] && is_path_char(lexer->lookahead)) {
    return scan_path_fragment(lexer);
  }

  if (valid_symbols[PATH_START]) return scan_path_start(lexer);

  return false;
}
