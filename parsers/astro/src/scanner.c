// External scanner of the Astro grammar: the HTML tag scanner with Astro's
// tag table (names kept as written and compared case-sensitively), open
// expressions and fragments on the same stack, and the JavaScript pieces:
// the front matter block, attribute expressions, template-literal attribute
// values and the text inside expressions in element content.

enum {
  INTERPOLATION_START = 9,
  INTERPOLATION_END,
  FRONTMATTER_JS_BLOCK,
  ATTRIBUTE_JS_EXPR,
  ATTRIBUTE_BACKTICK_STRING,
  PERMISSIBLE_TEXT,
  FRAGMENT_TAG_DELIMITER,
  ASTRO_TOKEN_COUNT,
};

#define ASTRO_VOID_TAGS(TAG)                                                         \
  TAG(AREA, "AREA", "area") TAG(BASE, "BASE", "base") TAG(BR, "BR", "br")              \
  TAG(COL, "COL", "col") TAG(COMMAND, "COMMAND", "command") TAG(EMBED, "EMBED", "embed") \
  TAG(FRAME, "FRAME", "frame") TAG(HR, "HR", "hr") TAG(IMAGE, "IMAGE", "image")        \
  TAG(IMG, "IMG", "img") TAG(INPUT, "INPUT", "input") TAG(ISINDEX, "ISINDEX", "isindex") \
  TAG(KEYGEN, "KEYGEN", "keygen") TAG(LINK, "LINK", "link")                            \
  TAG(MENUITEM, "MENUITEM", "menuitem") TAG(META, "META", "meta")                      \
  TAG(NEXTID, "NEXTID", "nextid") TAG(PARAM, "PARAM", "param")                         \
  TAG(SOURCE, "SOURCE", "source") TAG(TRACK, "TRACK", "track") TAG(WBR, "WBR", "wbr")

#define TAG_SCANNER_TYPES(TAG, MARK) \
  ASTRO_VOID_TAGS(TAG)               \
  MARK(VOID_BOUNDARY)                \
  HTML_ELEMENT_TAGS(TAG)             \
  MARK(INTERPOLATION)                \
  MARK(FRAGMENT)                     \
  MARK(CUSTOM)                       \
  MARK(PLACEHOLDER)

#define TAG_SCANNER_CASE_SENSITIVE

#include "html/src/html_tag_scanner.h"

_Static_assert(VOID_BOUNDARY == 21 && A == 22 && SCRIPT == 97 && STYLE == 104 && VIDEO == 123 &&
                   INTERPOLATION == 124 && FRAGMENT == 125 && CUSTOM == 126 &&
                   PLACEHOLDER == 127,
               "Astro tag types");

// Template literals nested deeper than this inside "${ }" are read as text.
#define MAX_TEMPLATE_NESTING 64

static void push_marker(Scanner *scanner, TagType type) {
  Tag tag = {.type = type, .name = array_new()};
  array_push(&scanner->tags, tag);
}

// A quoted string, entered at its opening quote: up to and including the
// next equal quote, a backslash taking the character after it along.
static void scan_string(TSLexer *lexer) {
  int32_t quote = lexer->lookahead;
  tag_scanner_advance(lexer);
  while (!lexer->eof(lexer)) {
    int32_t c = lexer->lookahead;
    tag_scanner_advance(lexer);
    if (c == quote) return;
    if (c == '\\') tag_scanner_advance(lexer);
  }
}

// Entered after "/*": through the first "*/".
static void scan_block_comment_body(TSLexer *lexer) {
  bool star = false;
  while (!lexer->eof(lexer)) {
    int32_t c = lexer->lookahead;
    tag_scanner_advance(lexer);
    if (star && c == '/') return;
    star = c == '*';
  }
}

// Entered at a backtick: the template literal through its closing backtick,
// with the expressions in "${ }" and the literals nested in them.
static void scan_template_literal(TSLexer *lexer) {
  // The brace depth of each open "${ }"; an entry per nested literal.
  uint32_t depths[MAX_TEMPLATE_NESTING];
  unsigned level = 0;  // open "${ }" expressions
  bool in_text = true;
  tag_scanner_advance(lexer);

  while (!lexer->eof(lexer)) {
    int32_t c = lexer->lookahead;
    if (in_text) {
      if (c == '`') {
        tag_scanner_advance(lexer);
        if (level == 0) return;
        in_text = false;  // back in the expression that holds the literal
      } else if (c == '\\') {
        tag_scanner_advance(lexer);
        tag_scanner_advance(lexer);
      } else if (c == '$') {
        tag_scanner_advance(lexer);
        if (lexer->lookahead == '{') {
          tag_scanner_advance(lexer);
          lexer->mark_end(lexer);
          depths[level++] = 0;
          in_text = false;
        }
      } else {
        tag_scanner_advance(lexer);
      }
      continue;
    }

    // In an expression.
    lexer->mark_end(lexer);
    uint32_t *depth = &depths[level - 1];
    if (c == '{') {
      (*depth)++;
      tag_scanner_advance(lexer);
    } else if (c == '}') {
      tag_scanner_advance(lexer);
      if (*depth == 0) {
        lexer->mark_end(lexer);
        level--;
        in_text = true;
      } else {
        (*depth)--;
      }
    } else if (c == '"' || c == '\'') {
      scan_string(lexer);
    } else if (c == '`' && level < MAX_TEMPLATE_NESTING) {
      // A nested literal: its text belongs to this level, a "${" in it opens
      // the next one, and its closing backtick returns to this expression.
      tag_scanner_advance(lexer);
      in_text = true;
    } else if (c == '/') {
      tag_scanner_advance(lexer);
      if (lexer->lookahead == '/') {
        while (!lexer->eof(lexer) && lexer->lookahead != '\n') tag_scanner_advance(lexer);
      } else if (lexer->lookahead == '*') {
        tag_scanner_advance(lexer);
        scan_block_comment_body(lexer);
      }
    } else {
      tag_scanner_advance(lexer);
    }
  }
}

static const int32_t FRONTMATTER_CLOSE[] = {'\n', '-', '-', '-'};

// The JavaScript of the front matter (up to a line feed followed by "---")
// or of an attribute expression (up to the "}" that closes it).
static void scan_js_block(TSLexer *lexer, bool frontmatter) {
  lexer->mark_end(lexer);
  unsigned seen = 1;   // how much of the closing line feed and "---" was read
  uint32_t depth = 0;  // open braces in an attribute expression

  while (!lexer->eof(lexer)) {
    int32_t c = lexer->lookahead;
    if (frontmatter) {
      if (seen == 0) lexer->mark_end(lexer);
      if (c == FRONTMATTER_CLOSE[seen]) {
        if (seen == 3) return;
        seen++;
      } else {
        lexer->mark_end(lexer);
        seen = c == '\n' ? 1 : 0;
      }
    } else {
      lexer->mark_end(lexer);
      if (c == '{') {
        depth++;
      } else if (c == '}') {
        if (depth == 0) return;
        depth--;
      }
    }

    if (c == '"' || c == '\'') {
      scan_string(lexer);
    } else if (c == '`') {
      scan_template_literal(lexer);
    } else if (c == '/') {
      tag_scanner_advance(lexer);
      if (lexer->lookahead == '/') {
        while (!lexer->eof(lexer) && lexer->lookahead != '\n') tag_scanner_advance(lexer);
        if (!lexer->eof(lexer)) {
          lexer->mark_end(lexer);
          tag_scanner_advance(lexer);
          seen = 1;
        }
      } else if (lexer->lookahead == '*') {
        tag_scanner_advance(lexer);
        scan_block_comment_body(lexer);
        seen = 0;
      }
    } else {
      tag_scanner_advance(lexer);
    }
  }
}

// Text inside an expression in element content, up to a brace or a "<"
// that opens a tag. Claimed only when it holds at least one character.
static bool scan_permissible_text(TSLexer *lexer, bool started) {
  bool has_text = started;
  while (!lexer->eof(lexer)) {
    int32_t c = lexer->lookahead;
    if (c == '{' || c == '}') break;
    if (c == '"' || c == '\'') {
      scan_string(lexer);
      lexer->mark_end(lexer);
      has_text = true;
      continue;
    }
    if (c == '`') {
      scan_template_literal(lexer);
      lexer->mark_end(lexer);
      has_text = true;
      continue;
    }
    tag_scanner_advance(lexer);
    int32_t next = lexer->lookahead;
    if (c == '/' && next == '/') {
      while (!lexer->eof(lexer) && lexer->lookahead != '\n' && lexer->lookahead != '\r') {
        tag_scanner_advance(lexer);
      }
    } else if (c == '/' && next == '*') {
      tag_scanner_advance(lexer);
      scan_block_comment_body(lexer);
    } else if (c == '<' && ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') ||
                            next == '/' || next == '>' || next == '?')) {
      break;
    }
    lexer->mark_end(lexer);
    has_text = true;
  }
  if (!has_text) return false;
  lexer->result_symbol = PERMISSIBLE_TEXT;
  return true;
}

static bool scan_astro_start_tag_name(Scanner *scanner, TSLexer *lexer) {
  String tag_name = scan_tag_name(lexer);
  if (tag_name.size == 0) {
    array_delete(&tag_name);
    if (lexer->lookahead != '>') return false;
    tag_scanner_advance(lexer);
    push_marker(scanner, FRAGMENT);
    lexer->result_symbol = FRAGMENT_TAG_DELIMITER;
    return true;
  }
  return claim_start_tag_name(scanner, lexer, tag_name);
}

static bool scan_astro_end_tag_name(Scanner *scanner, TSLexer *lexer, const bool *valid_symbols) {
  String tag_name = scan_tag_name(lexer);
  if (tag_name.size == 0) {
    array_delete(&tag_name);
    if (lexer->lookahead != '>') return false;
    tag_scanner_advance(lexer);
    if (scanner->tags.size > 0 && array_back(&scanner->tags)->type == FRAGMENT) {
      pop_tag(scanner);
      lexer->result_symbol = FRAGMENT_TAG_DELIMITER;
    } else {
      lexer->result_symbol = ERRONEOUS_END_TAG_NAME;
    }
    return true;
  }
  return claim_end_tag_name(scanner, lexer, tag_name, valid_symbols);
}

void *tree_sitter_astro_external_scanner_create(void) { return tag_scanner_create(); }

void tree_sitter_astro_external_scanner_destroy(void *payload) { tag_scanner_destroy(payload); }

unsigned tree_sitter_astro_external_scanner_serialize(void *payload, char *buffer) {
  return tag_scanner_serialize(payload, buffer);
}

void tree_sitter_astro_external_scanner_deserialize(void *payload, const char *buffer,
                                                    unsigned length) {
  tag_scanner_deserialize(payload, buffer, length);
}

bool tree_sitter_astro_external_scanner_scan(void *payload, TSLexer *lexer,
                                             const bool *valid_symbols) {
  Scanner *scanner = payload;

  // While the runtime recovers from an error every token is valid; the
  // JavaScript pieces, which may run to the end of the input, are then not
  // taken.
  bool recovering = true;
  for (unsigned i = 0; i < ASTRO_TOKEN_COUNT; i++) {
    if (!valid_symbols[i]) recovering = false;
  }

  if (!recovering && valid_symbols[FRONTMATTER_JS_BLOCK] && scanner->tags.size == 0) {
    scan_js_block(lexer, true);
    lexer->result_symbol = FRONTMATTER_JS_BLOCK;
    return true;
  }
  if (valid_symbols[RAW_TEXT] && !valid_symbols[START_TAG_NAME] && !valid_symbols[END_TAG_NAME]) {
    return scan_raw_text(scanner, lexer);
  }
  if (!recovering && valid_symbols[ATTRIBUTE_JS_EXPR]) {
    scan_js_block(lexer, false);
    lexer->result_symbol = ATTRIBUTE_JS_EXPR;
    return true;
  }

  if (valid_symbols[PERMISSIBLE_TEXT]) {
    if (quillmere_iswspace(lexer->lookahead)) return scan_permissible_text(lexer, false);
  } else {
    while (quillmere_iswspace(lexer->lookahead)) lexer->advance(lexer, true);
  }

  switch (lexer->lookahead) {
    case '\0':
      if (valid_symbols[IMPLICIT_END_TAG]) return scan_implicit_end_tag(scanner, lexer);
      return false;

    case '/':
      if (valid_symbols[SELF_CLOSING_TAG_DELIMITER]) {
        return scan_self_closing_tag_delimiter(scanner, lexer);
      }
      break;

    case '<': {
      lexer->mark_end(lexer);
      tag_scanner_advance(lexer);
      if (lexer->lookahead == '!') {
        tag_scanner_advance(lexer);
        return scan_comment(lexer, tag_scanner_recovering(valid_symbols));
      }
      if (valid_symbols[IMPLICIT_END_TAG]) return scan_implicit_end_tag(scanner, lexer);
      int32_t c = lexer->lookahead;
      if (valid_symbols[PERMISSIBLE_TEXT] &&
          !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '/' || c == '>' ||
            c == '?')) {
        lexer->mark_end(lexer);
        return scan_permissible_text(lexer, true);
      }
      return false;
    }

    case '`':
      if (!recovering && valid_symbols[ATTRIBUTE_BACKTICK_STRING]) {
        scan_template_literal(lexer);
        lexer->mark_end(lexer);
        lexer->result_symbol = ATTRIBUTE_BACKTICK_STRING;
        return true;
      }
      break;

    case '{':
      if (valid_symbols[INTERPOLATION_START]) {
        tag_scanner_advance(lexer);
        push_marker(scanner, INTERPOLATION);
        lexer->result_symbol = INTERPOLATION_START;
        return true;
      }
      break;

    case '}':
      if (valid_symbols[IMPLICIT_END_TAG]) return scan_implicit_end_tag(scanner, lexer);
      if (valid_symbols[INTERPOLATION_END] && scanner->tags.size > 0 &&
          array_back(&scanner->tags)->type == INTERPOLATION) {
        tag_scanner_advance(lexer);
        pop_tag(scanner);
        lexer->result_symbol = INTERPOLATION_END;
        return true;
      }
      break;

    default:
      // An end tag name is also read where only an erroneous one can stand.
      if ((valid_symbols[START_TAG_NAME] || valid_symbols[END_TAG_NAME] ||
           valid_symbols[ERRONEOUS_END_TAG_NAME]) &&
          !valid_symbols[RAW_TEXT]) {
        return valid_symbols[START_TAG_NAME]
                   ? scan_astro_start_tag_name(scanner, lexer)
                   : scan_astro_end_tag_name(scanner, lexer, valid_symbols);
      }
      break;
  }

  if (valid_symbols[PERMISSIBLE_TEXT]) return scan_permissible_text(lexer, false);
  return false;
}
