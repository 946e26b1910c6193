// External scanner of the Vue grammar: the HTML tag scanner, with the start
// tag name of template elements, and a text step that cuts the text between
// tags into fragments and reads the content of "{{ }}" interpolations.

enum {
  TEMPLATE_START_TAG_NAME = 9,
  TEXT_FRAGMENT,
  INTERPOLATION_TEXT,
};

#define TAG_SCANNER_TYPES(TAG, MARK) \
  HTML_VOID_TAGS(TAG)                \
  MARK(VOID_BOUNDARY)                \
  HTML_ELEMENT_TAGS(TAG)             \
  MARK(CUSTOM)                       \
  MARK(PLACEHOLDER)

#define TAG_SCANNER_START_TAG_SYMBOL(type)                                  \
  ((type) == TEMPLATE ? TEMPLATE_START_TAG_NAME                             \
   : (type) == SCRIPT ? SCRIPT_START_TAG_NAME                               \
   : (type) == STYLE  ? STYLE_START_TAG_NAME                                \
                      : START_TAG_NAME)

#include "html/src/html_tag_scanner.h"

_Static_assert(TEMPLATE == 114 && CUSTOM == 126 && PLACEHOLDER == 127, "Vue tag types");

typedef enum { TEXT_CLAIMED, TEXT_DECLINED, TEXT_HAND_OVER } TextResult;

// Text between tags, or the content of an interpolation up to its "}}".
// A fragment ends before a line break that only white space follows up to a
// "<" or ">", before a "<" that opens a tag, comment or declaration, and
// before "{{"; a fragment that runs into the end of the input is not claimed.
static TextResult scan_text(TSLexer *lexer, const bool *valid_symbols) {
  bool text_read = false;
  if (lexer->eof(lexer)) return TEXT_DECLINED;

  while (!lexer->eof(lexer)) {
    int32_t c = lexer->lookahead;
    if (c == '\n' && valid_symbols[TEXT_FRAGMENT]) {
      lexer->mark_end(lexer);
      while (quillmere_iswspace(lexer->lookahead)) lexer->advance(lexer, !text_read);
      if (lexer->lookahead == '<' || lexer->lookahead == '>') break;
    } else if (c == '\n') {
      tag_scanner_advance(lexer);
    } else if (c == '\r') {
      tag_scanner_advance(lexer);
      if (lexer->lookahead != '\n') {
        tag_scanner_advance(lexer);
        text_read = true;
      }
    } else if (c == '<') {
      lexer->mark_end(lexer);
      tag_scanner_advance(lexer);
      c = lexer->lookahead;
      if (quillmere_iswalpha(c) || c == '!' || c == '/' || c == '?') break;
      text_read = true;
    } else if (c == '{') {
      lexer->mark_end(lexer);
      tag_scanner_advance(lexer);
      if (lexer->lookahead == '{') break;
      text_read = true;
    } else if (c == '}' && valid_symbols[INTERPOLATION_TEXT]) {
      lexer->mark_end(lexer);
      tag_scanner_advance(lexer);
      if (lexer->lookahead == '}') {
        lexer->result_symbol = INTERPOLATION_TEXT;
        return text_read ? TEXT_CLAIMED : TEXT_DECLINED;
      }
    } else {
      tag_scanner_advance(lexer);
      text_read = true;
    }
  }

  if (lexer->eof(lexer)) return TEXT_DECLINED;
  if (!text_read) return TEXT_HAND_OVER;
  lexer->result_symbol = TEXT_FRAGMENT;
  return TEXT_CLAIMED;
}

void *tree_sitter_vue_external_scanner_create(void) { return tag_scanner_create(); }

void tree_sitter_vue_external_scanner_destroy(void *payload) { tag_scanner_destroy(payload); }

unsigned tree_sitter_vue_external_scanner_serialize(void *payload, char *buffer) {
  return tag_scanner_serialize(payload, buffer);
}

void tree_sitter_vue_external_scanner_deserialize(void *payload, const char *buffer,
                                                  unsigned length) {
  tag_scanner_deserialize(payload, buffer, length);
}

bool tree_sitter_vue_external_scanner_scan(void *payload, TSLexer *lexer,
                                           const bool *valid_symbols) {
  if (!(valid_symbols[START_TAG_NAME] && valid_symbols[RAW_TEXT]) && lexer->lookahead != '<' &&
      (valid_symbols[TEXT_FRAGMENT] || valid_symbols[INTERPOLATION_TEXT])) {
    TextResult result = scan_text(lexer, valid_symbols);
    if (result != TEXT_HAND_OVER) return result == TEXT_CLAIMED;
  }
  return tag_scanner_scan(payload, lexer, valid_symbols);
}
