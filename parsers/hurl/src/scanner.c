// External scanner for Hurl. Stateless. At the start of a line the same first
// character may begin a key ("[a]: v", "42: x"), a section header ("[Asserts]")
// or a JSON value ("[1, 2]", "42"); the decision needs the rest of the line,
// which the generated lexer cannot see. The scanner looks ahead along the line
// and claims at most the first character of a key, the "[" of a JSON array or
// a whole JSON number. It also gives a zero-width token at the end of input so
// that the last line needs no line feed.

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <string.h>

enum TokenType { EOF_TOKEN, LBRACKET, KEY_STRING_TEXT, JSON_NUMBER, ERROR_SENTINEL };

enum Outcome { NOT_A_KEY = 0, KEY = 1, SECTION = 2 };

// The bracket and at most 30 more characters.
#define KEY_BUFFER_LIMIT 31

static const char *const SECTION_NAMES[] = {
  "[BasicAuth]", "[Query]",   "[QueryStringParams]", "[Form]",
  "[FormParams]", "[Multipart]", "[MultipartFormData]", "[Cookies]",
  "[Captures]", "[Asserts]", "[Options]",
};

static inline void advance(TSLexer *lexer) { lexer->advance(lexer, false); }
static inline void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

static inline bool is_line_blank(int32_t c) { return c == '\t' || c == '\r' || c == ' '; }

static inline bool is_digit(int32_t c) { return c >= '0' && c <= '9'; }

static inline bool is_hex_digit(int32_t c) {
  return is_digit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

static inline bool is_ascii_letter(int32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

static inline bool is_key_char(int32_t c) {
  return is_ascii_letter(c) || is_digit(c) || c == '$' || c == '-' || c == '.' || c == '@' ||
         c == '[' || c == ']' || c == '_' || c >= 0x80;
}

static inline bool is_key_start_char(int32_t c) {
  return is_ascii_letter(c) || c == '$' || c == '.' || c == '@' || c == ']' || c == '_' ||
         c >= 0x80;
}

// Skips a template body after its opening "{{". Returns false when the line
// or the input ends before the closing "}}".
static bool skip_template(TSLexer *lexer) {
  int32_t quote = 0;
  for (;;) {
    if (lexer->lookahead == '\n' || lexer->lookahead == '\r') return false;
    int32_t c = lexer->lookahead;
    advance(lexer);
    if (c == '\\') {
      if (lexer->eof(lexer)) return false;
      advance(lexer);
    } else if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '/') {
      quote = c;
    } else if (c == '}' && lexer->lookahead == '}') {
      advance(lexer);
      return true;
    }
    if (lexer->eof(lexer)) return false;
  }
}

// Reads ahead from the current position (only look-ahead: the caller has
// already marked the end of its token) and tells whether the text is a key
// followed by a colon, one of the section names, or neither. Escapes and
// templates are accepted only when a key is possible.
static enum Outcome bracketed_key(TSLexer *lexer, bool key_allowed) {
  char buffer[KEY_BUFFER_LIMIT + 1];
  unsigned length = 0;
  bool section_candidate = true;
  buffer[length++] = '[';

  for (;;) {
    int32_t c = lexer->lookahead;
    if (is_key_char(c)) {
      if (length < KEY_BUFFER_LIMIT) {
        // Only ASCII characters can match a section name; anything else is
        // stored as a byte that matches none.
        buffer[length++] = c < 0x80 ? (char)c : (char)0x7f;
      } else if (!key_allowed) {
        return NOT_A_KEY;
      } else {
        section_candidate = false;
      }
      advance(lexer);
    } else if (c == '\\') {
      if (!key_allowed) return NOT_A_KEY;
      advance(lexer);
      c = lexer->lookahead;
      if (c == '"' || c == '#' || c == '/' || c == ':' || c == '\\' || c == 'b' || c == 'f' ||
          c == 'n' || c == 'r' || c == 't') {
        advance(lexer);
      } else if (c == 'u') {
        advance(lexer);
        if (lexer->lookahead != '{') return NOT_A_KEY;
        advance(lexer);
        if (!is_hex_digit(lexer->lookahead)) return NOT_A_KEY;
        while (is_hex_digit(lexer->lookahead)) advance(lexer);
        if (lexer->lookahead != '}') return NOT_A_KEY;
        advance(lexer);
      } else {
        return NOT_A_KEY;
      }
      section_candidate = false;
    } else if (c == '{') {
      if (!key_allowed) return NOT_A_KEY;
      advance(lexer);
      if (lexer->lookahead != '{') return NOT_A_KEY;
      advance(lexer);
      if (lexer->eof(lexer)) return NOT_A_KEY;
      if (!skip_template(lexer)) return NOT_A_KEY;
      section_candidate = false;
    } else {
      break;
    }
  }

  while (lexer->lookahead == ' ' || lexer->lookahead == '\t') advance(lexer);
  if (lexer->lookahead == ':' && key_allowed) return KEY;
  if (!section_candidate) return NOT_A_KEY;

  buffer[length] = '\0';
  for (size_t i = 0; i < sizeof(SECTION_NAMES) / sizeof(SECTION_NAMES[0]); i++) {
    if (strcmp(buffer, SECTION_NAMES[i]) == 0) return SECTION;
  }
  return NOT_A_KEY;
}

// Reads a JSON number (RFC 8259). Returns false on a malformed number.
static bool scan_json_number(TSLexer *lexer) {
  if (lexer->lookahead == '-') advance(lexer);
  if (!is_digit(lexer->lookahead)) return false;
  if (lexer->lookahead == '0') {
    advance(lexer);
    if (is_digit(lexer->lookahead)) return false;
  } else {
    while (is_digit(lexer->lookahead)) advance(lexer);
  }
  if (lexer->lookahead == '.') {
    advance(lexer);
    if (!is_digit(lexer->lookahead)) return false;
    while (is_digit(lexer->lookahead)) advance(lexer);
  }
  if (lexer->lookahead == 'e' || lexer->lookahead == 'E') {
    advance(lexer);
    if (lexer->lookahead == '+' || lexer->lookahead == '-') advance(lexer);
    if (!is_digit(lexer->lookahead)) return false;
    while (is_digit(lexer->lookahead)) advance(lexer);
  }
  return true;
}

void *tree_sitter_hurl_external_scanner_create(void) { return NULL; }

void tree_sitter_hurl_external_scanner_destroy(void *payload) { (void)payload; }

unsigned tree_sitter_hurl_external_scanner_serialize(void *payload, char *buffer) {
  (void)payload;
  (void)buffer;
  return 0;
}

void tree_sitter_hurl_external_scanner_deserialize(void *payload, const char *buffer,
                                                   unsigned length) {
  (void)payload;
  (void)buffer;
  (void)length;
}

bool tree_sitter_hurl_external_scanner_scan(void *payload, TSLexer *lexer,
                                            const bool *valid_symbols) {
  (void)payload;
  if (valid_symbols[ERROR_SENTINEL]) return false;

  if (valid_symbols[LBRACKET]) {
    while (is_line_blank(lexer->lookahead)) skip(lexer);
    if (lexer->lookahead == '[') {
      advance(lexer);
      lexer->mark_end(lexer);
      switch (bracketed_key(lexer, valid_symbols[KEY_STRING_TEXT])) {
        case KEY:
          lexer->result_symbol = KEY_STRING_TEXT;
          return true;
        case SECTION:
          return false;
        default:
          lexer->result_symbol = LBRACKET;
          return true;
      }
    }
  }

  if (valid_symbols[JSON_NUMBER] && (lexer->lookahead == '-' || is_digit(lexer->lookahead))) {
    if (!scan_json_number(lexer)) return false;
    lexer->mark_end(lexer);
    if (valid_symbols[KEY_STRING_TEXT] && bracketed_key(lexer, true) == KEY) return false;
    lexer->result_symbol = JSON_NUMBER;
    return true;
  }

  if (valid_symbols[KEY_STRING_TEXT] && is_key_start_char(lexer->lookahead)) {
    advance(lexer);
    lexer->mark_end(lexer);
    if (bracketed_key(lexer, true) != KEY) return false;
    lexer->result_symbol = KEY_STRING_TEXT;
    return true;
  }

  if (!valid_symbols[EOF_TOKEN]) return false;
  while (is_line_blank(lexer->lookahead)) skip(lexer);
  if (!lexer->eof(lexer)) return false;
  lexer->result_symbol = EOF_TOKEN;
  return true;
}
