#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_stateless_scanner.h"

// The free text of a PHPDoc comment, in four variants: plain text, text
// after a type (which gives way to a variable name), text inside an inline
// tag (which a "}" ends) and text after "@deprecated", "@since" or
// "@version" (which gives way to a version). Text follows one blank, or a
// line break into a continuation line of optional blanks, stars and one
// blank, and ends at the line break, at " */" or before an inline tag. The
// scanner keeps no state.

enum TokenType {
  TEXT,
  TEXT_AFTER_TYPE,
  TEXT_IN_INLINE_TAG,
  TEXT_NOT_VERSION,
};

static void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

static bool is_space(int32_t c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

static bool is_line_break(int32_t c) { return c == '\n' || c == '\r'; }

static bool is_name_start(int32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
         (c >= 0xA1 && c <= 0xFF);
}

static bool is_digit(int32_t c) { return c >= '0' && c <= '9'; }

static bool is_name_char(int32_t c) { return is_name_start(c) || is_digit(c); }

static void skip_spaces(TSLexer *lexer) {
  while (is_space(lexer->lookahead)) skip(lexer);
}

QUILLMERE_STATELESS_SCANNER(phpdoc)

// The text from the lookahead on, up to a line break, the closer "*/" (with
// the blank before it) or an inline tag; it must not be empty and must not
// begin with a tag name or a backslash. A text that reaches the end of the
// input ends there, and the parser reports the missing closer.
static bool scan_text(TSLexer *lexer, bool in_inline_tag, bool has_content) {
  for (;;) {
    lexer->mark_end(lexer);
    int32_t c = lexer->lookahead;
    if (lexer->eof(lexer)) return has_content;
    if (is_line_break(c)) return has_content;
    switch (c) {
      case '*':
        while (lexer->lookahead == '*') advance(lexer);
        if (lexer->lookahead == '/') return has_content;
        has_content = true;
        break;
      case '@':
      case '\\':
        if (!has_content) return false;
        advance(lexer);
        break;
      case '}':
        if (in_inline_tag) return has_content;
        advance(lexer);
        break;
      case '{':
        advance(lexer);
        if (lexer->lookahead == '@') return has_content;
        has_content = true;
        break;
      case ' ':
        advance(lexer);
        if (lexer->lookahead == '{') {
          advance(lexer);
          if (lexer->lookahead == '@') return has_content;
        } else if (lexer->lookahead == '*') {
          while (lexer->lookahead == '*') advance(lexer);
          if (lexer->lookahead == '/') return has_content;
        }
        has_content = true;
        break;
      default:
        advance(lexer);
        has_content = true;
        break;
    }
  }
}

// Compares the input with "@package_version@" from its "@" on. True when it
// matches entirely; otherwise the characters that matched are consumed.
static bool scan_package_version(TSLexer *lexer) {
  const char *placeholder = "@package_version@";
  while (*placeholder != '\0') {
    if (lexer->lookahead != *placeholder) return false;
    advance(lexer);
    placeholder++;
  }
  return true;
}

// Reads the word after "@deprecated", "@since" or "@version" and a blank.
// Declines for the words that the main lexer takes as a version; any other
// word starts a text.
static bool scan_text_or_version(TSLexer *lexer, bool skipped) {
  int32_t c = lexer->lookahead;
  if (lexer->eof(lexer)) return false;
  if (c == '@') {
    if (scan_package_version(lexer)) return false;
    return scan_text(lexer, false, skipped);
  }

  bool fresh = !skipped;
  bool dot_declines = false;
  bool dollar_declines = false;
  bool colon_opens = false;
  if (is_digit(c)) {
    dot_declines = fresh;
  } else if (c == '$') {
    dot_declines = fresh;
    dollar_declines = fresh;
  } else if (c != '.' && c != ':') {
    colon_opens = fresh;
  }
  bool after_colon = false;
  advance(lexer);

  for (;;) {
    c = lexer->lookahead;
    if (lexer->eof(lexer) || is_line_break(c)) return scan_text(lexer, false, true);
    switch (c) {
      case ' ':
        if (!after_colon) return scan_text(lexer, false, true);
        advance(lexer);
        break;
      case '$':
        if (dollar_declines) return false;
        dollar_declines = after_colon;
        advance(lexer);
        break;
      case '.':
        if (dot_declines) return false;
        advance(lexer);
        break;
      case ':':
        if (colon_opens) after_colon = true;
        advance(lexer);
        break;
      case '@':
        if (scan_package_version(lexer)) return false;
        return scan_text(lexer, false, true);
      default:
        advance(lexer);
        break;
    }
  }
}

bool tree_sitter_phpdoc_external_scanner_scan(void *payload, TSLexer *lexer,
                                              const bool *valid_symbols) {
  (void)payload;
  if (!valid_symbols[TEXT] && !valid_symbols[TEXT_AFTER_TYPE] &&
      !valid_symbols[TEXT_IN_INLINE_TAG] && !valid_symbols[TEXT_NOT_VERSION]) {
    return false;
  }

  // The separator: one blank, or a line break into a continuation line
  // made of optional blanks, stars and one blank.
  bool after_line_break;
  if (lexer->lookahead == ' ') {
    skip(lexer);
    after_line_break = false;
  } else if (is_line_break(lexer->lookahead)) {
    bool starred = false;
    for (;;) {
      int32_t c = lexer->lookahead;
      if (is_line_break(c)) {
        starred = false;
      } else if (c == '*') {
        starred = true;
      } else if (c == ' ' && !starred) {
      } else if (c == ' ') {
        break;
      } else {
        return false;
      }
      skip(lexer);
    }
    skip(lexer);
    after_line_break = true;
  } else {
    return false;
  }

  if (valid_symbols[TEXT] && scan_text(lexer, false, false)) {
    lexer->result_symbol = TEXT;
    return true;
  }

  bool skipped = false;
  if (valid_symbols[TEXT_AFTER_TYPE]) {
    lexer->result_symbol = TEXT_AFTER_TYPE;
    if (is_space(lexer->lookahead)) {
      skip_spaces(lexer);
      skipped = true;
    }
    if (lexer->lookahead == '$') {
      advance(lexer);
      if (is_name_start(lexer->lookahead)) {
        // A variable name follows the type: the main lexer reads it.
        while (is_name_char(lexer->lookahead)) advance(lexer);
        return false;
      }
      if (skipped) {
        if (is_digit(lexer->lookahead)) {
          while (is_name_char(lexer->lookahead)) advance(lexer);
        }
        return false;
      }
    }
    if (is_space(lexer->lookahead)) skip_spaces(lexer);
    if (scan_text(lexer, false, skipped)) return true;
  }

  if (valid_symbols[TEXT_IN_INLINE_TAG] && scan_text(lexer, true, skipped)) {
    lexer->result_symbol = TEXT_IN_INLINE_TAG;
    return true;
  }

  if (!valid_symbols[TEXT_NOT_VERSION]) return false;
  lexer->result_symbol = TEXT_NOT_VERSION;
  // On a continuation line the text is never taken for a version.
  if (after_line_break) return scan_text(lexer, false, skipped);
  skip_spaces(lexer);
  return scan_text_or_version(lexer, skipped);
}
