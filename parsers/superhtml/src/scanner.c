// External scanner of the SuperHTML grammar: the HTML tag scanner with the
// void elements EXTEND and SUPER and the element CTX in its table.

#define TAG_SCANNER_TYPES(TAG, MARK)                                \
  HTML_VOID_TAGS(TAG)                                               \
  TAG(EXTEND, "EXTEND", "extend")                                   \
  TAG(SUPER, "SUPER", "super")                                      \
  MARK(VOID_BOUNDARY)                                               \
  HTML_ELEMENT_TAGS(TAG)                                            \
  TAG(CTX, "CTX", "ctx")                                            \
  MARK(CUSTOM)                                                      \
  MARK(PLACEHOLDER)

#include "html/src/html_tag_scanner.h"

// The list's order sets these numbers: EXTEND and SUPER take 23 and 24, just below VOID_BOUNDARY
// at 25, the shared elements fill 26 to 127, and CTX follows at 128. An entry added before CTX
// shifts it and the marks after it, so the build stops here until the numbers are revised.
_Static_assert(EXTEND == 23 && SUPER == 24 && VOID_BOUNDARY == 25 && BODY == 36 && DIV == 50 &&
                   P == 89 && SCRIPT == 101 && STYLE == 108 && CTX == 128 && CUSTOM == 129 &&
                   PLACEHOLDER == 130,
               "SuperHTML tag types");

// The generated parser refers to these five functions by name, so the language part must match the
// grammar's name. The pointer returned here is the payload of the other four.
void *tree_sitter_superhtml_external_scanner_create(void) { return tag_scanner_create(); }

void tree_sitter_superhtml_external_scanner_destroy(void *payload) { tag_scanner_destroy(payload); }

// The byte count returned comes back as `length` when the runtime restores this state.
unsigned tree_sitter_superhtml_external_scanner_serialize(void *payload, char *buffer) {
  return tag_scanner_serialize(payload, buffer);
}

// The runtime passes a length of 0 to ask for the initial state.
void tree_sitter_superhtml_external_scanner_deserialize(void *payload, const char *buffer,
                                                        unsigned length) {
  tag_scanner_deserialize(payload, buffer, length);
}

// On false the runtime falls back to the generated lexer at the same position.
bool tree_sitter_superhtml_external_scanner_scan(void *payload, TSLexer *lexer,
                                                 const bool *valid_symbols) {
  return tag_scanner_scan(payload, lexer, valid_symbols);
}
