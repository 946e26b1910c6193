#include "tree_sitter/parser.h"
#include "quillmere_charclass.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_stateless_scanner.h"
#include "xid.h"

// Tokens the generated lexer cannot read: macro names (a name followed by
// "<"), use declarations and action code (host-language text up to its
// terminator), regex literals and the plain runs of string content.

enum TokenType {
  MACRO_ID,
  USE,
  STRING_CONTENT,
  REGEX_LITERAL,
  NORMAL_ACTION,
  FAILIBLE_ACTION,
};

QUILLMERE_STATELESS_SCANNER(lalrpop)

static bool in_class(const int32_t (*ranges)[2], uint32_t count, int32_t c) {
  uint32_t low = 0, high = count;
  while (low < high) {
    uint32_t mid = low + (high - low) / 2;
    if (c < ranges[mid][0]) {
      high = mid;
    } else if (c > ranges[mid][1]) {
      low = mid + 1;
    } else {
      return true;
    }
  }
  return false;
}

#define COUNT(table) ((uint32_t)(sizeof(table) / sizeof((table)[0])))

static bool is_ascii_letter(int32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A name starts with a letter; the low line cannot begin one.
static bool is_name_start(int32_t c) {
  if (c < 0x80) return is_ascii_letter(c);
  return in_class(xid_start_class, COUNT(xid_start_class), c);
}

static bool is_name_char(int32_t c) {
  if (c < 0x80) return is_ascii_letter(c) || (c >= '0' && c <= '9') || c == '_';
  return in_class(xid_continue_class, COUNT(xid_continue_class), c);
}

static void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

static bool at_end(TSLexer *lexer) { return lexer->eof(lexer); }

// Reads embedded code up to a ")", ",", ";", "]" or "}" outside every
// bracket, which it leaves unread. Strings, character literals and line
// comments are passed over as a whole, so a terminator inside them does not
// count. Returns false for code it cannot delimit: an unclosed string or
// bracket at the end of input, a raw string ("r#"), a lone apostrophe at the
// end.
static bool code(TSLexer *lexer) {
  uint32_t depth = 0;
  for (;;) {
    if (at_end(lexer)) return depth == 0;
    int32_t c = lexer->lookahead;
    switch (c) {
      case 'r':
        advance(lexer);
        if (lexer->lookahead == '#') return false;
        break;
      case '"':
        advance(lexer);
        for (;;) {
          if (at_end(lexer)) return false;
          int32_t inner = lexer->lookahead;
          advance(lexer);
          if (inner == '"') break;
        }
        break;
      case '\'':
        advance(lexer);
        if (lexer->lookahead == '\\') {
          advance(lexer);
          advance(lexer);
          while (lexer->lookahead != '\'') {
            if (at_end(lexer)) return false;
            advance(lexer);
          }
          advance(lexer);
        } else if (at_end(lexer)) {
          return false;
        } else {
          advance(lexer);
          // A second apostrophe closes a character literal; otherwise this
          // was a lifetime or a label, and the character after it is code.
          if (lexer->lookahead == '\'') advance(lexer);
        }
        break;
      case '/':
        advance(lexer);
        if (lexer->lookahead == '/') {
          while (!at_end(lexer) && lexer->lookahead != '\n') advance(lexer);
          if (!at_end(lexer)) advance(lexer);
        }
        break;
      case '(':
      case '[':
      case '{':
        depth++;
        advance(lexer);
        break;
      default:
        if (depth > 0) {
          if (c == ')' || c == ']' || c == '}') depth--;
          advance(lexer);
        } else if (c == ')' || c == ',' || c == ';' || c == ']' || c == '}') {
          return true;
        } else {
          advance(lexer);
        }
        break;
    }
  }
}

// Every external token is valid only while the runtime recovers from an
// error.
static bool in_error_recovery(const bool *valid_symbols) {
  return valid_symbols[MACRO_ID] && valid_symbols[USE] && valid_symbols[STRING_CONTENT] &&
         valid_symbols[REGEX_LITERAL] && valid_symbols[NORMAL_ACTION] &&
         valid_symbols[FAILIBLE_ACTION];
}

// A run of string characters up to a quotation mark or a backslash.
static bool scan_string_content(TSLexer *lexer, const bool *valid_symbols) {
  if (!valid_symbols[STRING_CONTENT]) return false;
  if (at_end(lexer) || lexer->lookahead == '"' || lexer->lookahead == '\\') return false;
  while (lexer->lookahead != '"' && lexer->lookahead != '\\') {
    if (at_end(lexer)) return false;
    advance(lexer);
  }
  lexer->result_symbol = STRING_CONTENT;
  return true;
}

// Code after the word "use", up to its terminator.
static bool scan_use_code(TSLexer *lexer, const bool *valid_symbols) {
  if (code(lexer)) {
    lexer->result_symbol = USE;
    return true;
  }
  return scan_string_content(lexer, valid_symbols);
}

// After "r#" and at least one more "#" or the quotation mark: the hashes, the
// quoted content, and a closing quotation mark followed by as many hashes.
static bool scan_hashed_regex(TSLexer *lexer) {
  lexer->result_symbol = REGEX_LITERAL;
  uint32_t hashes = 1;
  while (lexer->lookahead == '#') {
    advance(lexer);
    hashes++;
  }
  if (lexer->lookahead != '"') return false;
  advance(lexer);
  for (;;) {
    if (at_end(lexer)) return false;
    if (lexer->lookahead == '"') {
      advance(lexer);
      uint32_t closing = 0;
      while (closing < hashes && lexer->lookahead == '#') {
        advance(lexer);
        closing++;
      }
      if (closing == hashes) return true;
      // Too few hashes: the content goes on from here, and the current
      // character may itself be the next closing quotation mark.
    } else {
      advance(lexer);
    }
  }
}

// A macro name: a name, then "<". Where a symbol may begin, the "<" must
// follow the name directly, since a name, white space and "<" there are a
// plain name before a bracketed or binding symbol ("A <x:B>"). Where only a
// nonterminal's or an annotation's name can stand (the start of an item, a
// name position), white space may come between them; the token still ends
// with the name, the white space and "<" only looked at, so that the name
// keeps its text.
static bool scan_macro_name(TSLexer *lexer, bool first_taken, const bool *valid_symbols) {
  lexer->result_symbol = MACRO_ID;
  if (!first_taken) {
    if (!is_name_start(lexer->lookahead)) return scan_string_content(lexer, valid_symbols);
    advance(lexer);
  }
  while (is_name_char(lexer->lookahead)) advance(lexer);
  lexer->mark_end(lexer);
  if (!valid_symbols[REGEX_LITERAL]) {
    while (quillmere_iswspace(lexer->lookahead)) advance(lexer);
  }
  return lexer->lookahead == '<';
}

bool tree_sitter_lalrpop_external_scanner_scan(void *payload, TSLexer *lexer,
                                               const bool *valid_symbols) {
  (void)payload;

  // While it recovers from an error, the runtime tries one position after
  // the other, skipping single characters where nothing lexes. Every token
  // here reads ahead to an end that may lie anywhere (a name, a quotation
  // mark, the terminator of some code), so each try would read the rest of
  // such a stretch again, once per character. The generated lexer alone
  // recovers.
  if (in_error_recovery(valid_symbols)) return false;

  while (quillmere_iswspace(lexer->lookahead)) skip(lexer);

  if (lexer->lookahead == '=' && valid_symbols[NORMAL_ACTION]) {
    advance(lexer);
    lexer->result_symbol = NORMAL_ACTION;
    if (lexer->lookahead != '>') return scan_string_content(lexer, valid_symbols);
    advance(lexer);
    if (lexer->lookahead == '?') {
      lexer->result_symbol = FAILIBLE_ACTION;
      advance(lexer);
    }
    // "=>@L" and "=>@R" are tokens of the generated lexer.
    if (lexer->lookahead == '@') return scan_string_content(lexer, valid_symbols);
    while (quillmere_iswspace(lexer->lookahead)) skip(lexer);
    if (code(lexer)) return true;
    return scan_string_content(lexer, valid_symbols);
  }

  if (valid_symbols[REGEX_LITERAL] || valid_symbols[MACRO_ID]) {
    if (lexer->lookahead == 'r') {
      advance(lexer);
      if (lexer->lookahead == '#') {
        advance(lexer);
        if (lexer->lookahead == '"' || lexer->lookahead == '#') return scan_hashed_regex(lexer);
        // A raw name: "r#" and a name.
        return scan_macro_name(lexer, false, valid_symbols);
      }
      if (lexer->lookahead == '"') {
        lexer->result_symbol = REGEX_LITERAL;
        advance(lexer);
        while (lexer->lookahead != '"') {
          if (at_end(lexer)) return false;
          advance(lexer);
        }
        advance(lexer);
        return true;
      }
      return scan_macro_name(lexer, true, valid_symbols);
    }

    if (valid_symbols[USE] && lexer->lookahead == 'u') {
      // The word "use" on its own is a declaration; a longer word is a name.
      advance(lexer);
      static const char rest[] = "se";
      for (int i = 0; rest[i] != '\0'; i++) {
        if (lexer->lookahead != rest[i]) return scan_macro_name(lexer, true, valid_symbols);
        advance(lexer);
      }
      if (!is_name_char(lexer->lookahead)) return scan_use_code(lexer, valid_symbols);
      return scan_macro_name(lexer, true, valid_symbols);
    }

    return scan_macro_name(lexer, false, valid_symbols);
  }

  if (valid_symbols[USE] && lexer->lookahead == 'u') {
    advance(lexer);
    if (lexer->lookahead != 's') return scan_string_content(lexer, valid_symbols);
    advance(lexer);
    if (lexer->lookahead != 'e') return scan_string_content(lexer, valid_symbols);
    advance(lexer);
    if (is_name_char(lexer->lookahead)) return scan_string_content(lexer, valid_symbols);
    return scan_use_code(lexer, valid_symbols);
  }

  return scan_string_content(lexer, valid_symbols);
}
