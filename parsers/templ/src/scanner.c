// Element-text scanner of the templ grammar.
//
// A chunk of text inside component markup runs up to a line end, "<", "{"
// or "}". It never begins with a Go comment opener, a Go statement keyword
// that starts templ control flow (inside switch case bodies also "case",
// "default:" and "fallthrough"), "@" or the punctuation that continues a
// component call: the main lexer takes those. The scanner keeps no state.

#include "tree_sitter/parser.h"
#include "quillmere_charclass.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

enum TokenType {
  SWITCH_ELEMENT_TEXT_CHUNK,
  ELEMENT_TEXT_CHUNK,
};

// The words a chunk may not begin with; the first six are screened
// everywhere, all nine inside switch case bodies. The library exports the
// table and both counts.
const char *const statement_keywords[] = {
  "//", "/*", "if ", "else ", "for ", "switch ", "case ", "default:", "fallthrough",
};
const uint64_t statement_keywords_count = 6;
const uint64_t switch_statement_keywords_count = 9;

// The characters read while screening the keywords (never more than the
// longest keyword).
typedef struct {
  int32_t chars[16];
  uint64_t len;
} LookaheadBuffer;

static bool lookahead_buffer_find_char(const LookaheadBuffer *buffer) {
  for (uint64_t i = 0; i < buffer->len; i++) {
    int32_t c = buffer->chars[i];
    if (c == '\n' || c == '<' || c == '{' || c == '}') return true;
  }
  return false;
}

// The longest chunk read while the parser recovers from an error.
#define RECOVERY_CHUNK_LIMIT 256

static bool ends_chunk(int32_t c) { return c == '\n' || c == '<' || c == '{' || c == '}'; }

static bool scan_element_text(TSLexer *lexer, bool in_switch, uint64_t limit) {
  lexer->result_symbol = in_switch ? SWITCH_ELEMENT_TEXT_CHUNK : ELEMENT_TEXT_CHUNK;
  uint64_t keyword_count = in_switch ? switch_statement_keywords_count : statement_keywords_count;

  lexer->mark_end(lexer);
  LookaheadBuffer buffer = {{0}, 0};

  if (lexer->eof(lexer)) return false;

  // These continue a component call; the main lexer takes them one by one.
  int32_t c = lexer->lookahead;
  if (c == '(' || c == ')' || c == '.' || c == '[' || c == ']') return false;

  for (uint64_t k = 0; k < keyword_count; k++) {
    const char *keyword = statement_keywords[k];
    uint64_t length = strlen(keyword);
    bool differs = false;
    for (uint64_t i = 0; i < buffer.len && i < length; i++) {
      if (buffer.chars[i] != (unsigned char)keyword[i]) {
        differs = true;
        break;
      }
    }
    if (differs) continue;
    if (buffer.len >= length) return false;
    bool matched = true;
    for (uint64_t i = buffer.len; i < length; i++) {
      if (lexer->eof(lexer) || lexer->lookahead != (unsigned char)keyword[i]) {
        matched = false;
        break;
      }
      if (buffer.len < sizeof(buffer.chars) / sizeof(buffer.chars[0])) {
        buffer.chars[buffer.len++] = lexer->lookahead;
      }
      lexer->advance(lexer, false);
    }
    // The text starts with the keyword.
    if (matched) return false;
  }

  // A chunk never starts with "@".
  if (buffer.len == 0 && !lexer->eof(lexer) && lexer->lookahead == '@') {
    buffer.chars[buffer.len++] = lexer->lookahead;
    lexer->advance(lexer, false);
    return false;
  }

  if (lookahead_buffer_find_char(&buffer)) return false;

  uint64_t consumed = buffer.len;
  while (consumed < limit && !lexer->eof(lexer) && !ends_chunk(lexer->lookahead)) {
    lexer->advance(lexer, false);
    lexer->mark_end(lexer);
    consumed++;
  }
  if (consumed == 0) return false;
  lexer->mark_end(lexer);
  return true;
}

void *tree_sitter_templ_external_scanner_create(void) {
  void *payload = calloc(1, 1);
  if (payload == NULL) abort();
  return payload;
}

void tree_sitter_templ_external_scanner_destroy(void *payload) { free(payload); }

unsigned tree_sitter_templ_external_scanner_serialize(void *payload, char *buffer) {
  (void)payload;
  (void)buffer;
  return 0;
}

void tree_sitter_templ_external_scanner_deserialize(void *payload, const char *buffer,
                                                    unsigned length) {
  (void)payload;
  (void)buffer;
  (void)length;
}

bool tree_sitter_templ_external_scanner_scan(void *payload, TSLexer *lexer,
                                             const bool *valid_symbols) {
  (void)payload;
  if (!lexer->eof(lexer)) {
    while (quillmere_iswspace(lexer->lookahead)) {
      lexer->advance(lexer, true);
      if (lexer->eof(lexer)) break;
    }
  }
  // Markup expects one kind of chunk or the other; both at once means error
  // recovery, which may try a chunk at many positions of one line, so there
  // a chunk is cut after a bounded run of text.
  uint64_t limit = UINT64_MAX;
  if (valid_symbols[SWITCH_ELEMENT_TEXT_CHUNK] && valid_symbols[ELEMENT_TEXT_CHUNK]) {
    limit = RECOVERY_CHUNK_LIMIT;
  }
  if (valid_symbols[SWITCH_ELEMENT_TEXT_CHUNK] && scan_element_text(lexer, true, limit)) return true;
  if (valid_symbols[ELEMENT_TEXT_CHUNK]) return scan_element_text(lexer, false, limit);
  return false;
}
