// The HTML tag scanner: the stack of open elements that closes elements whose
// end tag is omitted, finds the end of script and style text and tells a
// matching end tag from a stray one.
//
// The HTML library compiles it, and so do the libraries of the languages
// written on HTML; each of them numbers its tag types in its own way. A
// scanner that includes this header first defines
//
//   TAG_SCANNER_TYPES(TAG, MARK)
//       the members of TagType in value order: TAG(ID, UPPER, LOWER) for an
//       element of the name table and MARK(ID) for a type that no name
//       carries. VOID_BOUNDARY, CUSTOM and PLACEHOLDER must be among the
//       marks, PLACEHOLDER after CUSTOM (with at most named types, given
//       by TAG, between them). The element lists below
//       (HTML_VOID_TAGS, HTML_ELEMENT_TAGS) may be used in it.
//
// and may define
//
//   TAG_SCANNER_CASE_SENSITIVE   names are kept as written (not upper-cased),
//                                looked up in lower case, may hold ".", and
//                                raw text ends at "</script" or "</style" in
//                                lower case only
//   TAG_SCANNER_START_TAG_SYMBOL(type)
//                                the token a start tag name of that type
//                                claims (script, style or plain by default)
//   TAG_SCANNER_NAMED_TYPE(type) whether tags of that type keep their name
//                                (CUSTOM alone by default); such tags are
//                                saved with their name
//   TAG_SCANNER_UNLISTED_TYPE(name)
//                                the type of a name that the table does not
//                                hold (CUSTOM by default)
//   TAG_SCANNER_NAME_CLOSES(open, candidate)
//                                an end tag candidate that closes an open tag
//                                of the same named type whatever the names
//                                (none by default)
//   TAG_SCANNER_NAME_DOT         "." is a name character also when names are
//                                upper-cased
//
// Everything here has internal linkage, so each library carries its own copy.

#ifndef HTML_TAG_SCANNER_H_
#define HTML_TAG_SCANNER_H_

#include "tree_sitter/array.h"
#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "quillmere_charclass.h"

// The void elements and the other known elements, in the order of their
// types: TAG(ID, upper-case name, lower-case name).
#define HTML_VOID_TAGS(TAG)                                                            \
  TAG(AREA, "AREA", "area") TAG(BASE, "BASE", "base") TAG(BASEFONT, "BASEFONT", "basefont") \
  TAG(BGSOUND, "BGSOUND", "bgsound") TAG(BR, "BR", "br") TAG(COL, "COL", "col")            \
  TAG(COMMAND, "COMMAND", "command") TAG(EMBED, "EMBED", "embed")                          \
  TAG(FRAME, "FRAME", "frame") TAG(HR, "HR", "hr") TAG(IMAGE, "IMAGE", "image")            \
  TAG(IMG, "IMG", "img") TAG(INPUT, "INPUT", "input") TAG(ISINDEX, "ISINDEX", "isindex")   \
  TAG(KEYGEN, "KEYGEN", "keygen") TAG(LINK, "LINK", "link")                                \
  TAG(MENUITEM, "MENUITEM", "menuitem") TAG(META, "META", "meta")                          \
  TAG(NEXTID, "NEXTID", "nextid") TAG(PARAM, "PARAM", "param")                             \
  TAG(SOURCE, "SOURCE", "source") TAG(TRACK, "TRACK", "track") TAG(WBR, "WBR", "wbr")

#define HTML_ELEMENT_TAGS(TAG)                                                          \
  TAG(A, "A", "a") TAG(ABBR, "ABBR", "abbr") TAG(ADDRESS, "ADDRESS", "address")          \
  TAG(ARTICLE, "ARTICLE", "article") TAG(ASIDE, "ASIDE", "aside")                        \
  TAG(AUDIO, "AUDIO", "audio") TAG(B, "B", "b") TAG(BDI, "BDI", "bdi")                   \
  TAG(BDO, "BDO", "bdo") TAG(BLOCKQUOTE, "BLOCKQUOTE", "blockquote")                     \
  TAG(BODY, "BODY", "body") TAG(BUTTON, "BUTTON", "button")                              \
  TAG(CANVAS, "CANVAS", "canvas") TAG(CAPTION, "CAPTION", "caption")                     \
  TAG(CITE, "CITE", "cite") TAG(CODE, "CODE", "code")                                    \
  TAG(COLGROUP, "COLGROUP", "colgroup") TAG(DATA, "DATA", "data")                        \
  TAG(DATALIST, "DATALIST", "datalist") TAG(DD, "DD", "dd") TAG(DEL, "DEL", "del")       \
  TAG(DETAILS, "DETAILS", "details") TAG(DFN, "DFN", "dfn")                              \
  TAG(DIALOG, "DIALOG", "dialog") TAG(DIV, "DIV", "div") TAG(DL, "DL", "dl")             \
  TAG(DT, "DT", "dt") TAG(EM, "EM", "em") TAG(FIELDSET, "FIELDSET", "fieldset")          \
  TAG(FIGCAPTION, "FIGCAPTION", "figcaption") TAG(FIGURE, "FIGURE", "figure")            \
  TAG(FOOTER, "FOOTER", "footer") TAG(FORM, "FORM", "form") TAG(H1, "H1", "h1")          \
  TAG(H2, "H2", "h2") TAG(H3, "H3", "h3") TAG(H4, "H4", "h4") TAG(H5, "H5", "h5")        \
  TAG(H6, "H6", "h6") TAG(HEAD, "HEAD", "head") TAG(HEADER, "HEADER", "header")          \
  TAG(HGROUP, "HGROUP", "hgroup") TAG(HTML, "HTML", "html") TAG(I, "I", "i")             \
  TAG(IFRAME, "IFRAME", "iframe") TAG(INS, "INS", "ins") TAG(KBD, "KBD", "kbd")          \
  TAG(LABEL, "LABEL", "label") TAG(LEGEND, "LEGEND", "legend") TAG(LI, "LI", "li")       \
  TAG(MAIN, "MAIN", "main") TAG(MAP, "MAP", "map") TAG(MARK, "MARK", "mark")             \
  TAG(MATH, "MATH", "math") TAG(MENU, "MENU", "menu") TAG(METER, "METER", "meter")       \
  TAG(NAV, "NAV", "nav") TAG(NOSCRIPT, "NOSCRIPT", "noscript")                           \
  TAG(OBJECT, "OBJECT", "object") TAG(OL, "OL", "ol")                                    \
  TAG(OPTGROUP, "OPTGROUP", "optgroup") TAG(OPTION, "OPTION", "option")                  \
  TAG(OUTPUT, "OUTPUT", "output") TAG(P, "P", "p") TAG(PICTURE, "PICTURE", "picture")    \
  TAG(PRE, "PRE", "pre") TAG(PROGRESS, "PROGRESS", "progress") TAG(Q, "Q", "q")          \
  TAG(RB, "RB", "rb") TAG(RP, "RP", "rp") TAG(RT, "RT", "rt") TAG(RTC, "RTC", "rtc")     \
  TAG(RUBY, "RUBY", "ruby") TAG(S, "S", "s") TAG(SAMP, "SAMP", "samp")                   \
  TAG(SCRIPT, "SCRIPT", "script") TAG(SECTION, "SECTION", "section")                     \
  TAG(SELECT, "SELECT", "select") TAG(SLOT, "SLOT", "slot") TAG(SMALL, "SMALL", "small") \
  TAG(SPAN, "SPAN", "span") TAG(STRONG, "STRONG", "strong") TAG(STYLE, "STYLE", "style") \
  TAG(SUB, "SUB", "sub") TAG(SUMMARY, "SUMMARY", "summary") TAG(SUP, "SUP", "sup")       \
  TAG(SVG, "SVG", "svg") TAG(TABLE, "TABLE", "table") TAG(TBODY, "TBODY", "tbody")       \
  TAG(TD, "TD", "td") TAG(TEMPLATE, "TEMPLATE", "template")                              \
  TAG(TEXTAREA, "TEXTAREA", "textarea") TAG(TFOOT, "TFOOT", "tfoot") TAG(TH, "TH", "th") \
  TAG(THEAD, "THEAD", "thead") TAG(TIME, "TIME", "time") TAG(TITLE, "TITLE", "title")    \
  TAG(TR, "TR", "tr") TAG(U, "U", "u") TAG(UL, "UL", "ul") TAG(VAR, "VAR", "var")        \
  TAG(VIDEO, "VIDEO", "video")

#define TAG_SCANNER_ENUM_TAG(id, upper, lower) id,
#define TAG_SCANNER_ENUM_MARK(id) id,

typedef enum { TAG_SCANNER_TYPES(TAG_SCANNER_ENUM_TAG, TAG_SCANNER_ENUM_MARK) } TagType;

// Token numbers shared by every version of the scanner (the first nine
// external tokens of each grammar).
enum {
  START_TAG_NAME,
  SCRIPT_START_TAG_NAME,
  STYLE_START_TAG_NAME,
  END_TAG_NAME,
  ERRONEOUS_END_TAG_NAME,
  SELF_CLOSING_TAG_DELIMITER,
  IMPLICIT_END_TAG,
  RAW_TEXT,
  COMMENT,
};

typedef struct {
  char name[16];
  int32_t type;
} TagMapEntry;

#ifdef TAG_SCANNER_CASE_SENSITIVE
#define TAG_SCANNER_TABLE_TAG(id, upper, lower) {lower, id},
#define TAG_SCANNER_CUSTOM_NAME "custom"
#else
#define TAG_SCANNER_TABLE_TAG(id, upper, lower) {upper, id},
#define TAG_SCANNER_CUSTOM_NAME "CUSTOM"
#endif
#define TAG_SCANNER_TABLE_MARK(id)

#ifndef TAG_SCANNER_NAMED_TYPE
#define TAG_SCANNER_NAMED_TYPE(type) ((type) == CUSTOM)
#endif
#ifndef TAG_SCANNER_UNLISTED_TYPE
#define TAG_SCANNER_UNLISTED_TYPE(name) CUSTOM
#endif

// Every named element in type order, then the record of the name CUSTOM.
static const TagMapEntry TAG_TYPES_BY_TAG_NAME[] = {
    TAG_SCANNER_TYPES(TAG_SCANNER_TABLE_TAG, TAG_SCANNER_TABLE_MARK){TAG_SCANNER_CUSTOM_NAME,
                                                                     CUSTOM},
};

#define TAG_TYPE_COUNT (sizeof(TAG_TYPES_BY_TAG_NAME) / sizeof(TAG_TYPES_BY_TAG_NAME[0]))

// A start tag of one of these types closes an open P.
static const TagType TAG_TYPES_NOT_ALLOWED_IN_PARAGRAPHS[] = {
    ADDRESS, ARTICLE, ASIDE, BLOCKQUOTE, DETAILS, DIV, DL, FIELDSET, FIGCAPTION,
    FIGURE, FOOTER, FORM, H1, H2, H3, H4, H5, H6, HEADER, HR,
    MAIN, NAV, OL, P, PRE, SECTION,
};

typedef Array(char) String;

typedef struct {
  TagType type;
  String name;  // only for CUSTOM tags
} Tag;

typedef struct {
  Array(Tag) tags;
  // Not saved: the entries [placeholder_start, placeholder_end) that the
  // last restore filled with placeholders, and the least depth the stack
  // had since then. Placeholders below that depth are still in place, so
  // a restore of a deep stack does not write them all again.
  uint32_t placeholder_start;
  uint32_t placeholder_end;
  uint32_t low_water;
} Scanner;

// The saved state never goes past this byte of the runtime's buffer.
#define TAG_SCANNER_STATE_LIMIT (TREE_SITTER_SERIALIZATION_BUFFER_SIZE - 1)
#define TAG_SCANNER_MAX_COUNT 65535u
#define TAG_SCANNER_MAX_NAME 255u

static inline void tag_free(Tag *tag) {
  if (TAG_SCANNER_NAMED_TYPE(tag->type)) array_delete(&tag->name);
}

static inline bool tag_eq(const Tag *a, const Tag *b) {
  if (a->type != b->type) return false;
  if (TAG_SCANNER_NAMED_TYPE(a->type)) {
#ifdef TAG_SCANNER_NAME_CLOSES
    if (TAG_SCANNER_NAME_CLOSES(a, b)) return true;
#endif
    if (a->name.size != b->name.size) return false;
    return a->name.size == 0 || memcmp(a->name.contents, b->name.contents, a->name.size) == 0;
  }
  return true;
}

// Looks a scanned name up; the name stays in the tag only for CUSTOM, and is
// freed otherwise.
static Tag tag_for_name(String name) {
  for (size_t i = 0; i < TAG_TYPE_COUNT; i++) {
    const TagMapEntry *entry = &TAG_TYPES_BY_TAG_NAME[i];
    size_t length = 0;
    while (length < sizeof(entry->name) && entry->name[length]) length++;
    if (length == name.size && memcmp(entry->name, name.contents, length) == 0) {
      if (!TAG_SCANNER_NAMED_TYPE(entry->type)) {
        array_delete(&name);
        return (Tag){.type = (TagType)entry->type, .name = array_new()};
      }
      return (Tag){.type = (TagType)entry->type, .name = name};
    }
  }
  return (Tag){.type = TAG_SCANNER_UNLISTED_TYPE(name), .name = name};
}

static inline void pop_tag(Scanner *scanner) {
  Tag popped = array_pop(&scanner->tags);
  tag_free(&popped);
  if (scanner->low_water > scanner->tags.size) scanner->low_water = scanner->tags.size;
}

static bool tag_allows_child(const Tag *parent, const Tag *child) {
  switch (parent->type) {
    case COLGROUP:
      return child->type == COL;
    case DD:
    case DT:
      return child->type != DD && child->type != DT;
    case LI:
      return child->type != LI;
    case OPTGROUP:
      return child->type != OPTGROUP;
    case TR:
      return child->type != TR;
    case RB:
    case RP:
    case RT:
      return child->type != RB && child->type != RP && child->type != RT;
    case TD:
    case TH:
      return child->type != TD && child->type != TH && child->type != TR;
    case P:
      for (size_t i = 0; i < sizeof(TAG_TYPES_NOT_ALLOWED_IN_PARAGRAPHS) /
                                 sizeof(TAG_TYPES_NOT_ALLOWED_IN_PARAGRAPHS[0]);
           i++) {
        if (child->type == TAG_TYPES_NOT_ALLOWED_IN_PARAGRAPHS[i]) return false;
      }
      return true;
    default:
      return true;
  }
}

static inline bool tag_is_void(const Tag *tag) { return tag->type < VOID_BOUNDARY; }

// Lifetime and saved state

static Scanner *tag_scanner_create(void) { return (Scanner *)calloc(1, sizeof(Scanner)); }

static void tag_scanner_destroy(Scanner *scanner) {
  for (uint32_t i = 0; i < scanner->tags.size; i++) tag_free(&scanner->tags.contents[i]);
  array_delete(&scanner->tags);
  free(scanner);
}

// Layout: the count W of tag records (2 bytes), the number N of open elements
// (2 bytes, capped), then W records, outermost first: the type byte and, for
// CUSTOM, a length byte and that many name bytes. Records stop at the first
// one that would end past the limit; the innermost entries are then lost and
// come back as placeholders. A placeholder ends the records as well, so that
// a restored state saves exactly the bytes it was restored from.
static unsigned tag_scanner_serialize(const Scanner *scanner, char *buffer) {
  uint32_t count = scanner->tags.size;
  if (count > TAG_SCANNER_MAX_COUNT) count = TAG_SCANNER_MAX_COUNT;
  buffer[2] = (char)(count & 0xFF);
  buffer[3] = (char)((count >> 8) & 0xFF);

  unsigned offset = 4;
  uint32_t written = 0;
  for (; written < count; written++) {
    const Tag *tag = &scanner->tags.contents[written];
    if (tag->type == PLACEHOLDER) break;
    if (TAG_SCANNER_NAMED_TYPE(tag->type)) {
      uint32_t length = tag->name.size;
      if (length > TAG_SCANNER_MAX_NAME) length = TAG_SCANNER_MAX_NAME;
      if (offset + 2 + length > TAG_SCANNER_STATE_LIMIT) break;
      buffer[offset++] = (char)tag->type;
      buffer[offset++] = (char)length;
      if (length > 0) memcpy(&buffer[offset], tag->name.contents, length);
      offset += length;
    } else {
      if (offset + 1 > TAG_SCANNER_STATE_LIMIT) break;
      buffer[offset++] = (char)tag->type;
    }
  }

  buffer[0] = (char)(written & 0xFF);
  buffer[1] = (char)((written >> 8) & 0xFF);
  return offset;
}

// The end of the run of placeholders that the last restore wrote and that is
// still in place.
static inline uint32_t tag_scanner_placeholder_run_end(const Scanner *scanner) {
  uint32_t end = scanner->placeholder_end;
  if (end > scanner->low_water) end = scanner->low_water;
  if (end > scanner->tags.size) end = scanner->tags.size;
  return end;
}

static inline void truncate_tags(Scanner *scanner, uint32_t size) {
  while (scanner->tags.size > size) {
    Tag popped = array_pop(&scanner->tags);
    tag_free(&popped);
  }
}

// The entries of the stack that equal the restored ones are kept: only the
// records from the first difference on and the placeholders that are not
// already in place are written.
static void tag_scanner_deserialize(Scanner *scanner, const char *buffer, unsigned length) {
  const unsigned char *bytes = (const unsigned char *)buffer;
  uint32_t records = 0;
  uint32_t count = 0;
  if (length >= 4) {
    records = (uint32_t)bytes[0] | ((uint32_t)bytes[1] << 8);
    count = (uint32_t)bytes[2] | ((uint32_t)bytes[3] << 8);
  }

  uint32_t run_start = scanner->placeholder_start;
  uint32_t run_end = tag_scanner_placeholder_run_end(scanner);

  // The counts are those serialize wrote; reading stays inside the buffer
  // and inside the stack depth whatever the bytes say.
  bool same = true;
  uint32_t restored = 0;
  unsigned offset = 4;
  for (uint32_t i = 0; i < records && restored < count && offset < length; i++) {
    TagType type = (TagType)bytes[offset++];
    uint32_t name_length = 0;
    const unsigned char *name = NULL;
    if (TAG_SCANNER_NAMED_TYPE(type)) {
      name_length = offset < length ? bytes[offset++] : 0;
      if (name_length > length - offset) name_length = length - offset;
      name = &bytes[offset];
      offset += name_length;
    }
    if (same && restored < scanner->tags.size) {
      const Tag *old = &scanner->tags.contents[restored];
      if (old->type == type && old->name.size == name_length &&
          (name_length == 0 || memcmp(old->name.contents, name, name_length) == 0)) {
        restored++;
        continue;
      }
    }
    if (same) {
      truncate_tags(scanner, restored);
      if (scanner->tags.capacity < count) array_reserve(&scanner->tags, count);
      same = false;
    }
    Tag tag = {.type = type, .name = array_new()};
    if (name_length > 0) {
      array_reserve(&tag.name, name_length);
      memcpy(tag.name.contents, name, name_length);
      tag.name.size = name_length;
    }
    array_push(&scanner->tags, tag);
    restored++;
  }

  // Placeholders that the last restore left at the same place stay.
  uint32_t kept = restored;
  if (same && run_start <= restored && restored < run_end) kept = run_end;
  if (kept > count) kept = count;
  truncate_tags(scanner, kept);
  if (scanner->tags.capacity < count) array_reserve(&scanner->tags, count);
  while (scanner->tags.size < count) {
    Tag tag = {.type = PLACEHOLDER, .name = array_new()};
    array_push(&scanner->tags, tag);
  }

  scanner->placeholder_start = restored;
  scanner->placeholder_end = count;
  scanner->low_water = count;
}

// Scanning

static inline void tag_scanner_advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static String scan_tag_name(TSLexer *lexer) {
  String name = array_new();
  for (;;) {
    int32_t c = lexer->lookahead;
#ifdef TAG_SCANNER_CASE_SENSITIVE
    if (!(quillmere_iswalnum(c) || c == '-' || c == ':' || c == '.')) break;
    array_push(&name, (char)(c & 0xFF));
#else
#ifdef TAG_SCANNER_NAME_DOT
    if (!(quillmere_iswalnum(c) || c == '-' || c == ':' || c == '.')) break;
#else
    if (!(quillmere_iswalnum(c) || c == '-' || c == ':')) break;
#endif
    array_push(&name, (char)(quillmere_towupper(c) & 0xFF));
#endif
    tag_scanner_advance(lexer);
  }
  return name;
}

// Whether the runtime is recovering from an error: only then are a start tag
// name and raw text valid at once.
static inline bool tag_scanner_recovering(const bool *valid_symbols) {
  return valid_symbols[START_TAG_NAME] && valid_symbols[RAW_TEXT];
}

// Entered after "<!": a comment runs from "<!--" to the first ">" that
// follows two or more "-". One that the input ends in is no comment, except
// while the runtime recovers from an error: it then takes the rest of the
// input. Every later "<!--" is left open as well, and declining each of them
// would read to the end of the input again at every one.
static bool scan_comment(TSLexer *lexer, bool recovering) {
  if (lexer->lookahead != '-') return false;
  tag_scanner_advance(lexer);
  if (lexer->lookahead != '-') return false;
  tag_scanner_advance(lexer);

  unsigned dashes = 0;
  while (lexer->lookahead) {
    switch (lexer->lookahead) {
      case '-':
        dashes++;
        break;
      case '>':
        if (dashes >= 2) {
          tag_scanner_advance(lexer);
          lexer->mark_end(lexer);
          lexer->result_symbol = COMMENT;
          return true;
        }
        dashes = 0;
        break;
      default:
        dashes = 0;
    }
    tag_scanner_advance(lexer);
  }
  if (!recovering || !lexer->eof(lexer)) return false;
  lexer->mark_end(lexer);
  lexer->result_symbol = COMMENT;
  return true;
}

// The text of a script or style element, up to the first occurrence of its
// end tag's opening ("</script" or "</style", in any case unless names are
// case-sensitive).
static bool scan_raw_text(Scanner *scanner, TSLexer *lexer) {
  if (scanner->tags.size == 0) return false;
  lexer->mark_end(lexer);

#ifdef TAG_SCANNER_CASE_SENSITIVE
  const char *delimiter = array_back(&scanner->tags)->type == SCRIPT ? "</script" : "</style";
#else
  const char *delimiter = array_back(&scanner->tags)->type == SCRIPT ? "</SCRIPT" : "</STYLE";
#endif
  size_t delimiter_length = strlen(delimiter);
  size_t matched = 0;
  while (lexer->lookahead) {
#ifdef TAG_SCANNER_CASE_SENSITIVE
    int32_t c = lexer->lookahead;
#else
    int32_t c = quillmere_towupper(lexer->lookahead);
#endif
    if (c == (int32_t)(unsigned char)delimiter[matched]) {
      matched++;
      if (matched == delimiter_length) break;
      tag_scanner_advance(lexer);
    } else {
      matched = 0;
      tag_scanner_advance(lexer);
      lexer->mark_end(lexer);
    }
  }

  lexer->result_symbol = RAW_TEXT;
  return true;
}

// Entered with the lookahead after "<" (the end already marked before it) or
// at the end of the input: closes the innermost element when what follows
// cannot stand inside it. The token is always empty.
static bool scan_implicit_end_tag(Scanner *scanner, TSLexer *lexer) {
  Tag *parent = scanner->tags.size == 0 ? NULL : array_back(&scanner->tags);

  bool is_closing_tag = false;
  if (lexer->lookahead == '/') {
    is_closing_tag = true;
    tag_scanner_advance(lexer);
  } else if (parent && tag_is_void(parent)) {
    pop_tag(scanner);
    lexer->result_symbol = IMPLICIT_END_TAG;
    return true;
  }

  String tag_name = scan_tag_name(lexer);
  if (tag_name.size == 0 && !lexer->eof(lexer)) {
    array_delete(&tag_name);
    return false;
  }

  Tag next_tag = tag_for_name(tag_name);

  if (is_closing_tag) {
    // An end tag that closes the innermost element itself.
    if (scanner->tags.size > 0 && tag_eq(array_back(&scanner->tags), &next_tag)) {
      tag_free(&next_tag);
      return false;
    }

    // An end tag of an element further out closes the innermost one. No
    // name gives a placeholder, so the run of them is passed over.
    uint32_t run_start = scanner->placeholder_start;
    uint32_t run_end = tag_scanner_placeholder_run_end(scanner);
    for (uint32_t i = scanner->tags.size; i > 0; i--) {
      if (i > run_start && i <= run_end) {
        i = run_start + 1;
        continue;
      }
      if (scanner->tags.contents[i - 1].type == next_tag.type) {
        pop_tag(scanner);
        lexer->result_symbol = IMPLICIT_END_TAG;
        tag_free(&next_tag);
        return true;
      }
    }
  } else if (parent &&
             (!tag_allows_child(parent, &next_tag) ||
              ((parent->type == HTML || parent->type == HEAD || parent->type == BODY) &&
               lexer->eof(lexer)))) {
    pop_tag(scanner);
    lexer->result_symbol = IMPLICIT_END_TAG;
    tag_free(&next_tag);
    return true;
  }

  tag_free(&next_tag);
  return false;
}

#ifndef TAG_SCANNER_START_TAG_SYMBOL
#define TAG_SCANNER_START_TAG_SYMBOL(type) \
  ((type) == SCRIPT ? SCRIPT_START_TAG_NAME : (type) == STYLE ? STYLE_START_TAG_NAME : START_TAG_NAME)
#endif

// Pushes the element that a scanned, non-empty start tag name opens.
static bool claim_start_tag_name(Scanner *scanner, TSLexer *lexer, String tag_name) {
  Tag tag = tag_for_name(tag_name);
  array_push(&scanner->tags, tag);
  lexer->result_symbol = TAG_SCANNER_START_TAG_SYMBOL(tag.type);
  return true;
}

static bool scan_start_tag_name(Scanner *scanner, TSLexer *lexer) {
  String tag_name = scan_tag_name(lexer);
  if (tag_name.size == 0) {
    array_delete(&tag_name);
    return false;
  }
  return claim_start_tag_name(scanner, lexer, tag_name);
}

// A scanned, non-empty end tag name: it closes the innermost element when
// the names agree, and is erroneous otherwise. Where only an erroneous end
// tag can stand (outside every element) it is erroneous in any case.
static bool claim_end_tag_name(Scanner *scanner, TSLexer *lexer, String tag_name,
                               const bool *valid_symbols) {
  Tag tag = tag_for_name(tag_name);
  if (valid_symbols[END_TAG_NAME] && scanner->tags.size > 0 &&
      tag_eq(array_back(&scanner->tags), &tag)) {
    pop_tag(scanner);
    lexer->result_symbol = END_TAG_NAME;
  } else {
    lexer->result_symbol = ERRONEOUS_END_TAG_NAME;
  }
  tag_free(&tag);
  return true;
}

static bool scan_end_tag_name(Scanner *scanner, TSLexer *lexer, const bool *valid_symbols) {
  String tag_name = scan_tag_name(lexer);
  if (tag_name.size == 0) {
    array_delete(&tag_name);
    return false;
  }
  return claim_end_tag_name(scanner, lexer, tag_name, valid_symbols);
}

// A start or end tag name where one is valid. An end tag name is also read
// where only an erroneous one can stand, so that a stray end tag outside
// every element is an erroneous end tag. While the runtime recovers from an
// error (raw text valid too) no name is read.
static bool scan_tag_name_token(Scanner *scanner, TSLexer *lexer, const bool *valid_symbols) {
  if (valid_symbols[RAW_TEXT]) return false;
  if (valid_symbols[START_TAG_NAME]) return scan_start_tag_name(scanner, lexer);
  if (valid_symbols[END_TAG_NAME] || valid_symbols[ERRONEOUS_END_TAG_NAME]) {
    return scan_end_tag_name(scanner, lexer, valid_symbols);
  }
  return false;
}

// Entered at "/". With no open element (only while the runtime recovers
// from an error) the delimiter is not claimed.
static bool scan_self_closing_tag_delimiter(Scanner *scanner, TSLexer *lexer) {
  tag_scanner_advance(lexer);
  if (lexer->lookahead != '>') return false;
  tag_scanner_advance(lexer);
  if (scanner->tags.size == 0) return false;
  pop_tag(scanner);
  lexer->result_symbol = SELF_CLOSING_TAG_DELIMITER;
  return true;
}

// The scan of the HTML grammar's nine tokens.
static bool tag_scanner_scan(Scanner *scanner, TSLexer *lexer, const bool *valid_symbols) {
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
        return scan_self_closing_tag_delimiter(scanner, lexer);
      }
      return false;

    default:
      return scan_tag_name_token(scanner, lexer, valid_symbols);
  }
}

#endif  // HTML_TAG_SCANNER_H_
