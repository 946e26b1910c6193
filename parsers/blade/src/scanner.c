// External scanner of the Blade grammar: the HTML tag scanner with Blade's
// component slots. A slot tag (x-slot, or x-slot:name) is a type of its own
// that keeps its name; the bare end tag x-slot closes a slot of any name.

#define TAG_SCANNER_TYPES(TAG, MARK) \
  HTML_VOID_TAGS(TAG)                \
  MARK(VOID_BOUNDARY)                \
  HTML_ELEMENT_TAGS(TAG)             \
  MARK(CUSTOM)                       \
  TAG(X_SLOT, "X-SLOT", "x-slot")    \
  MARK(PLACEHOLDER)

#define TAG_SCANNER_NAMED_TYPE(type) ((type) == CUSTOM || (type) == X_SLOT)

// A name the table does not hold is a slot when it is "X-SLOT:" and a name.
#define TAG_SCANNER_UNLISTED_TYPE(name) \
  ((name).size >= 8 && memcmp((name).contents, "X-SLOT:", 7) == 0 ? X_SLOT : CUSTOM)

// The bare end tag x-slot closes the innermost slot whatever its name.
#define TAG_SCANNER_NAME_CLOSES(open, candidate) \
  ((open)->type == X_SLOT && (candidate)->name.size == 6)

#define TAG_SCANNER_NAME_DOT

#include "html/src/html_tag_scanner.h"

_Static_assert(VOID_BOUNDARY == 23 && BODY == 34 && COLGROUP == 40 && HEAD == 63 && HTML == 66 &&
                   P == 87 && SCRIPT == 99 && STYLE == 106 && TR == 121 && CUSTOM == 126 &&
                   X_SLOT == 127 && PLACEHOLDER == 128,
               "Blade tag types");

// "/>" closes the element whose start tag it ends; it is claimed also when
// no element is open.
static bool scan_blade_self_closing_tag_delimiter(Scanner *scanner, TSLexer *lexer) {
  tag_scanner_advance(lexer);
  if (lexer->lookahead != '>') return false;
  tag_scanner_advance(lexer);
  if (scanner->tags.size > 0) pop_tag(scanner);
  lexer->result_symbol = SELF_CLOSING_TAG_DELIMITER;
  return true;
}

static bool scan(Scanner *scanner, TSLexer *lexer, const bool *valid_symbols) {
  if (valid_symbols[RAW_TEXT] && !valid_symbols[START_TAG_NAME] && !valid_symbols[END_TAG_NAME]) {
    return scan_raw_text(scanner, lexer);
  }

  while (quillmere_iswspace(lexer->lookahead)) lexer->advance(lexer, true);

  switch (lexer->lookahead) {
    case '<':
      lexer->mark_end(lexer);
      tag_scanner_advance(lexer);
      if (lexer->lookahead == '!') {
        tag_scanner_advance(lexer);
        return scan_comment(lexer, tag_scanner_recovering(valid_symbols));
      }
      if (valid_symbols[IMPLICIT_END_TAG]) return scan_implicit_end_tag(scanner, lexer);
      return false;

    case '\0':
      if (valid_symbols[IMPLICIT_END_TAG]) return scan_implicit_end_tag(scanner, lexer);
      return false;

    case '/':
      if (valid_symbols[SELF_CLOSING_TAG_DELIMITER]) {
        return scan_blade_self_closing_tag_delimiter(scanner, lexer);
      }
      return false;

    default:
      // During error recovery (raw text valid beside the names) no name is
      // read; an end tag name is read only where one is valid, so that a
      // stray end tag where only the erroneous name is valid stays an error.
      if (valid_symbols[RAW_TEXT]) return false;
      if (valid_symbols[START_TAG_NAME]) return scan_start_tag_name(scanner, lexer);
      if (valid_symbols[END_TAG_NAME]) return scan_end_tag_name(scanner, lexer, valid_symbols);
      return false;
  }
}

void *tree_sitter_blade_external_scanner_create(void) { return tag_scanner_create(); }

void tree_sitter_blade_external_scanner_destroy(void *payload) { tag_scanner_destroy(payload); }

unsigned tree_sitter_blade_external_scanner_serialize(void *payload, char *buffer) {
  return tag_scanner_serialize(payload, buffer);
}

void tree_sitter_blade_external_scanner_deserialize(void *payload, const char *buffer,
                                                    unsigned length) {
  tag_scanner_deserialize(payload, buffer, length);
}

bool tree_sitter_blade_external_scanner_scan(void *payload, TSLexer *lexer,
                                             const bool *valid_symbols) {
  return scan(payload, lexer, valid_symbols);
}
