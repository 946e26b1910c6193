// External scanner of the Angular grammar: the HTML tag scanner with the
// interpolation braces "{{" and "}}" (an open interpolation is an entry of
// the tag stack), the "@" that opens control flow and the empty binding
// value (two double quotes).

enum {
  // The four values run from 9 to 12 and serve both as indexes into valid_symbols and as
  // result_symbol, so they must keep the positions these tokens have in the grammar's list of
  // externals.
  INTERPOLATION_START = 9,
  INTERPOLATION_END,
  CONTROL_FLOW_START,
  EMPTY_VALUE,
};

// Has to be defined ahead of the include, because the header takes its list of tag types from it.
#define TAG_SCANNER_TYPES(TAG, MARK) \
  HTML_VOID_TAGS(TAG)                \
  MARK(VOID_BOUNDARY)                \
  HTML_ELEMENT_TAGS(TAG)             \
  MARK(INTERPOLATION)                \
  MARK(UNUSED_TAG_TYPE)              \
  MARK(CUSTOM)                       \
  MARK(PLACEHOLDER)

#include "html/src/html_tag_scanner.h"

_Static_assert(DIV == 48 && SCRIPT == 99 && STYLE == 106 && INTERPOLATION == 126 &&
                   CUSTOM == 128 && PLACEHOLDER == 129,
               "Angular tag types");

void *tree_sitter_angular_external_scanner_create(void) { return tag_scanner_create(); }

void tree_sitter_angular_external_scanner_destroy(void *payload) { tag_scanner_destroy(payload); }

unsigned tree_sitter_angular_external_scanner_serialize(void *payload, char *buffer) {
  return tag_scanner_serialize(payload, buffer);
}

void tree_sitter_angular_external_scanner_deserialize(void *payload, const char *buffer,
                                                      unsigned length) {
  tag_scanner_deserialize(payload, buffer, length);
}

bool tree_sitter_angular_external_scanner_scan(void *payload, TSLexer *lexer,
                                               const bool *valid_symbols) {
  Scanner *scanner = payload;

  // Raw text is tried before white space is skipped, since leading blanks belong to it. During
  // error recovery tree-sitter marks every token valid; the two tag-name tests keep that case out
  // of this branch.
  if (valid_symbols[RAW_TEXT] && !valid_symbols[START_TAG_NAME] && !valid_symbols[END_TAG_NAME]) {
    return scan_raw_text(scanner, lexer);
  }

  while (quillmere_iswspace(lexer->lookahead)) lexer->advance(lexer, true);

  switch (lexer->lookahead) {
    case '"':
      if (!valid_symbols[EMPTY_VALUE]) return false;
      lexer->mark_end(lexer);
      tag_scanner_advance(lexer);
      if (lexer->lookahead != '"') return false;
      tag_scanner_advance(lexer);
      lexer->mark_end(lexer);
      lexer->result_symbol = EMPTY_VALUE;
      return true;

    case '/':
      if (!valid_symbols[SELF_CLOSING_TAG_DELIMITER]) return false;
      return scan_self_closing_tag_delimiter(scanner, lexer);

    case '<':
      // The end is marked in front of the "<", so a token claimed without a later mark has no
      // width and leaves the bracket to be read again.
      lexer->mark_end(lexer);
      tag_scanner_advance(lexer);
      if (lexer->lookahead == '!') {
        tag_scanner_advance(lexer);
        return scan_comment(lexer, tag_scanner_recovering(valid_symbols));
      }
      if (valid_symbols[IMPLICIT_END_TAG]) return scan_implicit_end_tag(scanner, lexer);
      return false;

    // The lookahead is 0 at the end of the input, where no "<" can trigger the implicit end tag.
    case '\0':
      if (!valid_symbols[IMPLICIT_END_TAG]) return false;
      return scan_implicit_end_tag(scanner, lexer);

    case '@':
      if (!valid_symbols[CONTROL_FLOW_START]) return false;
      tag_scanner_advance(lexer);
      lexer->mark_end(lexer);
      lexer->result_symbol = CONTROL_FLOW_START;
      return true;

    case '{':
      if (!valid_symbols[INTERPOLATION_START]) return false;
      lexer->mark_end(lexer);
      tag_scanner_advance(lexer);
      if (lexer->lookahead != '{') return false;
      tag_scanner_advance(lexer);
      lexer->mark_end(lexer);
      {
        // The entry is pushed once both braces have been read, so a lone "{" leaves the stack as
        // it was.
        Tag tag = {.type = INTERPOLATION, .name = array_new()};
        array_push(&scanner->tags, tag);
      }
      lexer->result_symbol = INTERPOLATION_START;
      return true;

    case '}':
      if (!valid_symbols[INTERPOLATION_END]) return false;
      lexer->mark_end(lexer);
      tag_scanner_advance(lexer);
      // The size test has to come before array_back, which needs a non-empty array. With an
      // element still on top of the interpolation, "}}" is refused and the stack stays unchanged.
      if (lexer->lookahead != '}' || scanner->tags.size == 0 ||
          array_back(&scanner->tags)->type != INTERPOLATION) {
        return false;
      }
      tag_scanner_advance(lexer);
      lexer->mark_end(lexer);
      pop_tag(scanner);
      lexer->result_symbol = INTERPOLATION_END;
      return true;

    default:
      return scan_tag_name_token(scanner, lexer, valid_symbols);
  }
}
