// External scanner of the HTML grammar: the tag scanner with HTML's own tag
// types.

#define TAG_SCANNER_TYPES(TAG, MARK) \
  HTML_VOID_TAGS(TAG)                \
  MARK(VOID_BOUNDARY)                \
  HTML_ELEMENT_TAGS(TAG)             \
  MARK(CUSTOM)                       \
  MARK(PLACEHOLDER)

#include "html_tag_scanner.h"

// The void elements take 0 to 22, so tag_is_void needs only a comparison with VOID_BOUNDARY;
// inserting or reordering a name shifts the values after it and stops the build here.
_Static_assert(VOID_BOUNDARY == 23 && COLGROUP == 40 && P == 87 && SCRIPT == 99 &&
                   STYLE == 106 && TR == 121 && CUSTOM == 126 && PLACEHOLDER == 127,
               "HTML tag types");

void *tree_sitter_html_external_scanner_create(void) { return tag_scanner_create(); }

void tree_sitter_html_external_scanner_destroy(void *payload) { tag_scanner_destroy(payload); }

// An empty stack still takes 4 bytes, the two counts.
unsigned tree_sitter_html_external_scanner_serialize(void *payload, char *buffer) {
  return tag_scanner_serialize(payload, buffer);
}

// A length below 4, as for a fresh state, gives zero counts and empties the stack.
void tree_sitter_html_external_scanner_deserialize(void *payload, const char *buffer,
                                                   unsigned length) {
  tag_scanner_deserialize(payload, buffer, length);
}

// The stack changes only when this returns true.
bool tree_sitter_html_external_scanner_scan(void *payload, TSLexer *lexer,
                                            const bool *valid_symbols) {
  return tag_scanner_scan(payload, lexer, valid_symbols);
}
