// External scanner of the CFML grammar.
//
// A CFML template is HTML markup with CFML tags, hash expressions and CFML
// script. The scanner keeps two stacks of open tags: the HTML elements
// (`tags`, the stack of the HTML tag scanner) and the CFML block tags
// (`cf_tags`, each entry with the depth of the HTML stack when it opened).
// It reads tag names after "<", "</", "<cf" and "</cf" (which the main lexer
// reads), decides implicit end tags, markup text, comments, hash expressions,
// the raw bodies of script, style, cfquery, cfxml, cfscript and
// cfsavecontent, script component files, and the automatic semicolons and
// ternary operators of CFML script.
//
// Every name on the stacks is upper-cased, one byte per character, and a
// CFML tag name is kept without its "cf".

// Tag types: the void elements (with UNNAMED_CUSTOM, a custom element whose
// name did not fit the saved state), the custom and CFML types, the other
// elements, and the placeholder of an entry that the saved state lost.
#define TAG_SCANNER_TYPES(TAG, MARK) \
  HTML_VOID_TAGS(TAG)                \
  MARK(UNNAMED_CUSTOM)               \
  MARK(VOID_BOUNDARY)                \
  MARK(CUSTOM)                       \
  MARK(DYNAMIC)                      \
  MARK(CF_TAG)                       \
  MARK(CF_VOID)                      \
  MARK(CF_SET)                       \
  MARK(CF_RETURN)                    \
  MARK(CF_IF)                        \
  MARK(CF_ELSEIF)                    \
  MARK(CF_ELSE)                      \
  MARK(CF_OUTPUT)                    \
  MARK(CF_FUNCTION)                  \
  MARK(CF_QUERY)                     \
  MARK(CF_XML)                       \
  MARK(CF_SCRIPT)                    \
  MARK(CF_SAVECONTENT)               \
  HTML_ELEMENT_TAGS(TAG)             \
  MARK(PLACEHOLDER)

// Types whose name goes into the saved state along with the type byte. The second half is a range
// test, so it depends on the order in TAG_SCANNER_TYPES: a new CFML type has to stand between
// CF_TAG and CF_SAVECONTENT, or its name is lost on the first save.
#define TAG_SCANNER_NAMED_TYPE(type) \
  ((type) == CUSTOM || ((type) >= CF_TAG && (type) <= CF_SAVECONTENT))

#define TAG_SCANNER_NAME_DOT

#include "html/src/html_tag_scanner.h"

#include <assert.h>

// The type of an entry whose contents the saved bytes did not hold. read_entry creates it to keep
// the stack at its true height, and write_stack stops at it.
#define END PLACEHOLDER

// Types are saved as single bytes and compared by range, so their numeric values matter. A type
// added to or moved within the list shifts the ones behind it, and this check then stops the build
// until the numbers have been looked at again.
_Static_assert(UNNAMED_CUSTOM == 23 && CUSTOM == 25 && DYNAMIC == 26 && CF_TAG == 27 &&
                   CF_SAVECONTENT == 39 && A == 40 && BODY == 50 && P == 103 && SCRIPT == 115 &&
                   STYLE == 122 && TR == 137 && VIDEO == 141 && END == 142,
               "CFML tag types");

// External tokens, in the grammar's order. The HTML names carry an HTML_
// prefix where the shared tag scanner already names its own tokens.
enum {
  AUTOMATIC_SEMICOLON,
  TERNARY_QMARK,
  TERNARY_QMARK_COLON,
  LOGICAL_OR,
  CF_TAG_NAME,
  END_CF_TAG_NAME,
  ERRONEOUS_CF_END_TAG_NAME,
  CF_SELF_CLOSING_TAG_DELIMITER,
  CF_VOID_SELF_CLOSING_TAG_DELIMITER,
  IMPLICIT_CF_END_TAG,
  SCRIPT_TEXT,
  CF_COMMENT,
  HTML_TAG_END,
  CF_TAG_END,
  HTML_TEXT,
  START_CF_VOID_NAME,
  START_CF_SET_NAME,
  START_CF_IF_NAME,
  END_CF_IF_NAME,
  START_CF_ELSEIF_NAME,
  START_CF_ELSE_NAME,
  START_CF_RETURN_NAME,
  START_CF_OUTPUT_NAME,
  HTML_SCRIPT_START_TAG_NAME,
  HTML_STYLE_START_TAG_NAME,
  HTML_START_TAG_NAME,
  HTML_END_TAG_NAME,
  HTML_ERRONEOUS_END_TAG_NAME,
  HTML_SELF_CLOSING_TAG_DELIMITER,
  HTML_IMPLICIT_END_TAG,
  START_HASH_EXPRESSION,
  HASH_SINGLE,
  HASH_EMPTY,
  START_CF_XML_NAME,
  END_CF_XML_NAME,
  CF_XML_CONTENT,
  START_CF_QUERY_NAME,
  END_CF_QUERY_NAME,
  CF_QUERY_CONTENT,
  START_CF_SCRIPT_NAME,
  END_CF_SCRIPT_NAME,
  CF_SCRIPT_CONTENT,
  START_CF_SAVECONTENT_NAME,
  END_CF_SAVECONTENT_NAME,
  // The body kinds from here to CF_SAVECONTENT_BODY_RAW must stay next to each other, since
  // cfml_scan loops over them as a range of numbers.
  CF_SAVECONTENT_BODY_CFML,
  CF_SAVECONTENT_BODY_HTML,
  CF_SAVECONTENT_BODY_SCRIPT,
  CF_SAVECONTENT_BODY_CSS,
  CF_SAVECONTENT_BODY_XML,
  CF_SAVECONTENT_BODY_SQL,
  CF_SAVECONTENT_BODY_RAW,
  CF_SAVECONTENT_CONTENT,
  START_CF_FUNCTION_NAME,
  END_CF_FUNCTION_NAME,
  START_CF_COMPONENT_NAME,
  END_CF_COMPONENT_NAME,
  CF_COMPONENT_CONTENT,
  // Stays last: its value is the number of tokens, and cfml_scan uses it as the bound when it
  // looks through all valid flags.
  EXTERNAL_TOKEN_COUNT_CFML,
};

// CFML tags without a body of their own, by name without "cf".
static const char CF_VOID_TAGS[][16] = {
    "COMPONENT",    "PARAM",      "ARGUMENT",      "PROPERTY",    "RETHROW",     "THROW",
    "SCHEDULE",     "HTTPPARAM",  "QUERYPARAM",    "FLUSH",       "LOGOUT",      "ZIPELEMENT",
    "BREAK",        "CONTINUE",   "ABORT",         "EXIT",        "INCLUDE",     "LOCATION",
    "HEADER",       "DUMP",       "CONTENT",       "COOKIE",      "LOG",         "FILE",
    "DIRECTORY",    "WDDX",       "AUTHENTICATE",  "NTAUTHENTICATE", "REPORTPARAM", "PROCPARAM",
    "PROCRESULT",   "INVOKEARGUMENT", "SPREADSHEET", "PDFPARAM",  "PDFFORMPARAM", "PDFSUBFORM",
    "MAILPARAM",    "GRIDROW",    "GRIDUPDATE",    "IMAGE",       "TREEITEM",    "MENUITEM",
    "MAPLOCATION",  "PRESENTERITEM", "IMPORT",     "TRACE",       "GRIDCOLUMN",  "OBJECT",
    "SETTING",
};

// An open CFML tag and the number of HTML elements open around it.
typedef struct {
  Tag tag;
  // The size of the HTML stack when the tag was pushed. Elements at this index or above were
  // opened inside the tag; those below it surround the tag, and an HTML end tag inside may not
  // close them.
  uint32_t html_depth;
} CfTag;

// Room for the prefix records, each a length byte and the name. A prefix of 32 characters takes 33
// bytes, which leaves 31 for others, so one more of up to 30 characters fits.
#define IMPORT_PREFIXES_SIZE 64

// Everything the scanner remembers between two calls. Each field is written by cfml_serialize and
// restored by cfml_deserialize, so a new field has to be added to both and to FIXED_STATE_SIZE, or
// it falls back to a stale value when the parser returns to an earlier state.
typedef struct {
  Scanner html;  // the open HTML elements, `tags`
  Array(CfTag) cf_tags;
  // Raised at each output start tag and lowered at its end tag. While it is not zero, a single "#"
  // opens an expression.
  uint16_t output_depth;
  // Component tags are only counted here and never pushed on cf_tags, so their end tags are not
  // matched against that stack.
  uint16_t component_depth;
  // The component depth at which the outermost component with a true output attribute was opened,
  // or 0 when there is none. A second such component inside it leaves the value alone.
  uint16_t output_component_depth;
  // Bit i belongs to cf_tags entry i and says that the entry is a function whose output attribute
  // is true. Only the 32 outermost entries have a bit.
  uint32_t function_output_bits;
  // Records laid end to end: a length byte, then that many upper-cased characters without a
  // terminator. The prefix "ui" is stored as 2, "U", "I".
  uint8_t import_prefixes[IMPORT_PREFIXES_SIZE];
  // Bytes in use in import_prefixes, length bytes included; it is not a number of prefixes.
  uint8_t import_prefixes_length;
  // Set at the name of a custom element with an imported prefix and cleared at the end of that tag
  // or at the next tag name. It makes hashes in the attributes of such a tag count as expressions.
  uint8_t in_imported_tag;
} CfmlScanner;

#define STATE_SIZE TREE_SITTER_SERIALIZATION_BUFFER_SIZE
// The saved bytes that do not depend on the stacks' entries or the prefixes: two stack headers of
// 4 bytes, three 2-byte counters, 4 bytes of function bits, the imported flag and the prefix
// length, 8 + 6 + 4 + 1 + 1 = 20.
#define FIXED_STATE_SIZE 20
// Upper bound for the saved size of both stacks together when a custom element is pushed by name.
// Beyond it the element is pushed without its name and costs one byte.
#define CUSTOM_PUSH_LIMIT 620
// The same bound for CFML tags without a type of their own. It is 128 bytes higher than the one
// for custom elements, so a template full of long element names still leaves room for CFML tags.
#define CF_TAG_PUSH_LIMIT 748

// Characters

static inline void advance(TSLexer *lexer) { lexer->advance(lexer, false); }
// Passes over a character as padding before the token. It is also used to look ahead once the
// token end is marked, since what is read after the mark does not join the token.
static inline void skip(TSLexer *lexer) { lexer->advance(lexer, true); }
static inline bool at_eof(TSLexer *lexer) { return lexer->eof(lexer); }

static inline bool is_ascii_letter(int32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
static inline bool is_digit(int32_t c) { return c >= '0' && c <= '9'; }
// A lone carriage return is not a line break here; in a CR LF pair the line feed is what counts.
static inline bool is_line_break(int32_t c) { return c == '\n' || c == 0x2028 || c == 0x2029; }

// ASCII is decided here directly, and only characters from 0x80 on go to the character tables.
static inline bool cf_isalpha(int32_t c) {
  return is_ascii_letter(c) || (c >= 0x80 && quillmere_iswalpha(c));
}

static inline bool cf_isalnum(int32_t c) {
  return is_ascii_letter(c) || is_digit(c) || (c >= 0x80 && quillmere_iswalnum(c));
}

static inline int32_t cf_toupper(int32_t c) {
  if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
  if (c >= 0x80) return quillmere_towupper(c);
  return c;
}

static inline int32_t cf_tolower(int32_t c) {
  if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
  if (c >= 0x80) return quillmere_towlower(c);
  return c;
}

// Keeps the low eight bits of the upper-cased character, so a name's size is its number of
// characters and not its length in UTF-8. Names on the stacks and names read for comparison must
// go through this same reduction, or they would not match.
static inline char upper_byte(int32_t c) { return (char)(cf_toupper(c) & 0xFF); }
static inline char lower_byte(int32_t c) { return (char)(cf_tolower(c) & 0xFF); }

// Tab, line feed, form feed, carriage return, space, "/" or ">" after a
// complete raw-text delimiter.
static inline bool ends_delimiter(TSLexer *lexer) {
  int32_t c = lexer->lookahead;
  return at_eof(lexer) || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ' ||
         c == '/' || c == '>';
}

// The text must be given in upper case, as the stacks hold it. Names carry no terminator, so the
// sizes are compared first and then exactly that many bytes.
static inline bool name_equals(const String *name, const char *text) {
  size_t length = strlen(text);
  return name->size == length && memcmp(name->contents, text, length) == 0;
}

// Tags and stacks

// Frees a tag's name through the name's own type: a local copy freed through
// the array header's generic cast can be read before it is written once the
// compiler applies type-based aliasing.
static inline void release_tag(Tag *tag) {
  if (tag->name.contents) ts_free(tag->name.contents);
  tag->name.contents = NULL;
  tag->name.size = 0;
  tag->name.capacity = 0;
}

// Bytes one entry takes in the saved state. An unnamed type is one byte; a named one adds a length
// byte, the name and a 4-byte depth, so "IF" takes 2 + 6 = 8. The name is capped at 255 because
// its length must fit in one byte. It has to agree with what write_stack writes.
static inline uint32_t saved_size(TagType type, uint32_t name_length) {
  if (!TAG_SCANNER_NAMED_TYPE(type)) return 1;
  return (name_length > 255 ? 255 : name_length) + 6;
}

// Adds up both stacks as they would be saved now, without headers and counters. The push limits
// and the prefix list are checked against it before anything is added.
static uint32_t saved_stacks_size(const CfmlScanner *s) {
  uint32_t total = 0;
  for (uint32_t i = 0; i < s->html.tags.size; i++) {
    const Tag *tag = &s->html.tags.contents[i];
    total += saved_size(tag->type, tag->name.size);
  }
  for (uint32_t i = 0; i < s->cf_tags.size; i++) {
    const Tag *tag = &s->cf_tags.contents[i].tag;
    total += saved_size(tag->type, tag->name.size);
  }
  return total;
}

// Frees the name and drops the innermost element. The stack must not be empty: the size is
// unsigned and would wrap around, so callers test it first.
static void pop_html_tag(CfmlScanner *s) {
  release_tag(&s->html.tags.contents[s->html.tags.size - 1]);
  s->html.tags.size--;
}

// The counterpart for CFML tags, with the same condition. Pointers into the top entry are invalid
// afterwards, the name included.
static void pop_cf_tag(CfmlScanner *s) {
  release_tag(&s->cf_tags.contents[s->cf_tags.size - 1].tag);
  s->cf_tags.size--;
}

// The CFML type of a tag name; the tag takes the name over.
static Tag cf_tag_for_name(String name) {
  TagType type = CF_TAG;
  // The length picks the few names worth comparing. A name that matches none keeps CF_TAG and is
  // then looked up among the tags without a body.
  switch (name.size) {
    case 2:
      if (name_equals(&name, "IF")) type = CF_IF;
      break;
    case 3:
      if (name_equals(&name, "SET")) type = CF_SET;
      else if (name_equals(&name, "XML")) type = CF_XML;
      break;
    case 4:
      if (name_equals(&name, "ELSE")) type = CF_ELSE;
      break;
    case 5:
      if (name_equals(&name, "QUERY")) type = CF_QUERY;
      break;
    case 6:
      if (name_equals(&name, "RETURN")) type = CF_RETURN;
      else if (name_equals(&name, "OUTPUT")) type = CF_OUTPUT;
      else if (name_equals(&name, "ELSEIF")) type = CF_ELSEIF;
      else if (name_equals(&name, "SCRIPT")) type = CF_SCRIPT;
      break;
    case 8:
      if (name_equals(&name, "FUNCTION")) type = CF_FUNCTION;
      break;
    case 11:
      if (name_equals(&name, "SAVECONTENT")) type = CF_SAVECONTENT;
      break;
    default:
      break;
  }
  // Rows of the table are 16 bytes with their terminator, so a name of more than 15 characters
  // cannot be in it.
  if (type == CF_TAG && name.size >= 1 && name.size <= 15) {
    for (size_t i = 0; i < sizeof(CF_VOID_TAGS) / sizeof(CF_VOID_TAGS[0]); i++) {
      if (name_equals(&name, CF_VOID_TAGS[i])) {
        type = CF_VOID;
        break;
      }
    }
  }
  // The name's buffer now belongs to the returned tag. The caller either pushes the tag or
  // releases it.
  return (Tag){.type = type, .name = name};
}

// The HTML type that a name would get, the name left as it is.
static TagType html_type_for_name(const String *name) {
  for (size_t i = 0; i < TAG_TYPE_COUNT; i++) {
    const TagMapEntry *entry = &TAG_TYPES_BY_TAG_NAME[i];
    // The length is counted with a bound because a name may fill its array completely and then has
    // no terminator.
    size_t length = 0;
    while (length < sizeof(entry->name) && entry->name[length]) length++;
    if (length == name->size && memcmp(entry->name, name->contents, length) == 0) {
      return (TagType)entry->type;
    }
  }
  // An unknown name counts as a custom element, which callers have to tell apart by its name.
  return CUSTOM;
}

// Whether an element of that name is open among the `limit` outermost ones.
static bool html_tag_open_below(const CfmlScanner *s, uint32_t limit, const String *name) {
  // Elements of a known type are equal when their types are. For custom elements the type says
  // nothing about the name, so the names are compared as well, and an empty name is not handed to
  // memcmp.
  TagType type = html_type_for_name(name);
  uint32_t n = limit < s->html.tags.size ? limit : s->html.tags.size;
  for (uint32_t i = n; i > 0; i--) {
    const Tag *tag = &s->html.tags.contents[i - 1];
    if (tag->type != type) continue;
    if (type != CUSTOM) return true;
    if (tag->name.size == name->size &&
        (name->size == 0 || memcmp(tag->name.contents, name->contents, name->size) == 0)) {
      return true;
    }
  }
  return false;
}

// A custom-tag call: a tag named "_..." or "MODULE", written with or without
// an end tag.
static bool is_custom_tag_call(const Tag *tag) {
  return tag->type == CF_TAG && tag->name.size > 0 &&
         (tag->name.contents[0] == '_' || name_equals(&tag->name, "MODULE"));
}

// The name of the block tag around the innermost CFML tag, custom-tag calls
// skipped.
static const String *enclosing_block_cf_tag_name(const CfmlScanner *s) {
  // With one open tag or none there is nothing around the innermost one.
  if (s->cf_tags.size <= 1) return NULL;
  // Starts one below the top. With IF, _A and _B open, _B is the innermost tag, _A is passed over
  // as a call, and the result is "IF". The pointer leads into the stack and holds only until the
  // next push or pop.
  for (uint32_t i = s->cf_tags.size - 1; i > 0; i--) {
    const Tag *tag = &s->cf_tags.contents[i - 1].tag;
    if (is_custom_tag_call(tag)) continue;
    return &tag->name;
  }
  return NULL;
}

// Elements that end when another start tag of the same name comes: in a list, a second "li" closes
// the first one instead of nesting in it.
static bool tag_implicitly_closes_self(const Tag *tag) {
  switch (tag->type) {
    case BODY: case COLGROUP: case DD: case DT: case HEAD: case HTML: case LI: case OPTGROUP:
    case OPTION: case P: case RB: case RP: case RT: case RTC: case TBODY: case TD: case TFOOT:
    case TH: case THEAD: case TR:
      return true;
    default:
      return false;
  }
}

// Takes over the tag's name. The bit is written in both directions because an index is used again
// after a pop: a function with output at index 2 may have left bit 2 set, and an IF pushed there
// later must clear it. Indexes from 32 on have no bit, as shifting a 32-bit value that far is
// undefined.
static void push_cf_tag(CfmlScanner *s, Tag tag, bool output) {
  uint32_t index = s->cf_tags.size;
  if (index < 32) {
    if (output) s->function_output_bits |= (uint32_t)1 << index;
    else s->function_output_bits &= ~((uint32_t)1 << index);
  }
  CfTag entry = {.tag = tag, .html_depth = s->html.tags.size};
  array_push(&s->cf_tags, entry);
}

// Stops at the largest value instead of wrapping to 0, which would read as nothing being open.
static inline void increment(uint16_t *counter) {
  if (*counter < UINT16_MAX) (*counter)++;
}

// Comments shared by the readers

// The rest of a CFML comment after its opening dashes; nested CFML comments
// included.
static void skip_cfml_comment_body(TSLexer *lexer) {
  // Starts at 1 for the opener that the caller has read. A nested opener with three or more dashes
  // adds one, a run of three or more dashes before ">" takes one away, and the function returns
  // right behind the closer that reaches 0. At the end of input it returns as well, so callers
  // notice an unclosed comment only by testing for that.
  unsigned depth = 1;
  for (;;) {
    if (at_eof(lexer)) return;
    int32_t c = lexer->lookahead;
    if (c == '<') {
      advance(lexer);
      if (lexer->lookahead == '!') {
        advance(lexer);
        unsigned dashes = 0;
        while (lexer->lookahead == '-') {
          dashes++;
          advance(lexer);
        }
        if (dashes >= 3) depth++;
      }
    } else if (c == '-') {
      unsigned dashes = 0;
      while (lexer->lookahead == '-') {
        dashes++;
        advance(lexer);
      }
      // Counting the whole run lets a closer have more than three dashes. Two dashes before ">"
      // would end an HTML comment and are plain text here.
      if (dashes >= 3 && lexer->lookahead == '>') {
        advance(lexer);
        if (--depth == 0) return;
      }
    } else {
      advance(lexer);
    }
  }
}

// Hash expressions

static bool scanner_in_hash_eval_context(const CfmlScanner *s) {
  // Expressions are evaluated anywhere inside an output tag or inside a component declared with
  // output. Otherwise one enclosing tag that turns them on is enough, however deep other tags are
  // nested in it.
  if (s->output_depth != 0 || s->output_component_depth != 0) return true;
  for (uint32_t i = s->cf_tags.size; i > 0; i--) {
    uint32_t index = i - 1;
    // The index test comes first so that the shift stays below 32.
    if (index < 32 && (s->function_output_bits & ((uint32_t)1 << index))) return true;
    const Tag *tag = &s->cf_tags.contents[index].tag;
    if (tag->type == CF_TAG && (name_equals(&tag->name, "OBJECTCACHE") || name_equals(&tag->name, "MAIL"))) {
      return true;
    }
  }
  return s->in_imported_tag != 0;
}

// At "#": "##" is an escaped hash, "#" opens an expression where hashes are
// evaluated and is literal text elsewhere.
static bool scan_hash(const CfmlScanner *s, TSLexer *lexer) {
  // A "#" at the lookahead yields one of three tokens, so this never declines. For "##" both
  // characters are taken; otherwise only the first is, and the expression behind it is left to the
  // grammar.
  advance(lexer);
  if (lexer->lookahead == '#') {
    advance(lexer);
    lexer->mark_end(lexer);
    lexer->result_symbol = HASH_EMPTY;
    return true;
  }
  lexer->mark_end(lexer);
  lexer->result_symbol = scanner_in_hash_eval_context(s) ? START_HASH_EXPRESSION : HASH_SINGLE;
  return true;
}

// Start-tag attribute lookahead

static inline bool is_attribute_name_char(int32_t c, bool colon) {
  // With `colon` false a name stops before a colon. capture_import_prefix then finds neither "="
  // nor another name there and gives up on the tag.
  return cf_isalnum(c) || c == '-' || c == '_' || (colon && c == ':');
}

// Whether the last output attribute of the tag has a true value. Reads
// ahead only; the token end is already marked.
static bool peek_output_attribute_is_true(TSLexer *lexer) {
  // Each output attribute overwrites the result, so the last one decides. The loop ends at the
  // first character that cannot start a name, such as the ">" of the tag.
  bool result = false;
  for (;;) {
    while (quillmere_iswspace(lexer->lookahead)) advance(lexer);

    // One byte more than "OUTPUT" needs. Characters beyond the buffer are still counted, so
    // "OUTPUTS" has a count of 7 and is not mistaken for it.
    char name[7];
    unsigned stored = 0, count = 0;
    while (is_attribute_name_char(lexer->lookahead, true)) {
      if (stored < sizeof(name)) name[stored++] = upper_byte(lexer->lookahead);
      count++;
      advance(lexer);
    }
    if (count == 0) return result;
    bool is_output = count == 6 && memcmp(name, "OUTPUT", 6) == 0;

    while (quillmere_iswspace(lexer->lookahead)) advance(lexer);
    // An attribute without a value. The character just seen may already start the next name, so
    // the loop goes on without advancing.
    if (lexer->lookahead != '=') {
      if (is_output) result = false;
      continue;
    }
    advance(lexer);
    while (quillmere_iswspace(lexer->lookahead)) advance(lexer);
    int32_t quote = 0;
    if (lexer->lookahead == '"' || lexer->lookahead == '\'') {
      quote = lexer->lookahead;
      advance(lexer);
    }
    if (at_eof(lexer)) return false;

    // Holds the longest value that is looked at, a number of 7 digits. Longer values are only
    // counted.
    char value[7];
    unsigned value_stored = 0, value_count = 0;
    bool hash = false;
// Stores a character while there is room and counts it in any case, so that the length tests below
// see the real length of the value.
#define TAKE(ch)                                                               \
  do {                                                                         \
    if (value_stored < sizeof(value)) value[value_stored++] = upper_byte(ch); \
    value_count++;                                                             \
  } while (0)
    for (;;) {
      if (at_eof(lexer)) return false;
      int32_t c = lexer->lookahead;
      if (!quote) {
        // An unquoted value ends at white space, ">" or "/", but not inside a hash expression,
        // where these characters belong to the expression.
        if (!hash && (quillmere_iswspace(c) || c == '>' || c == '/')) break;
        if (c == '#') hash = !hash;
        TAKE(c);
        advance(lexer);
      } else if (!hash) {
        if (c == quote) {
          advance(lexer);
          // A doubled quote stands for one quote character inside the value; a single one ends it
          // and is already behind the lookahead.
          if (lexer->lookahead != quote) break;
          TAKE(quote);
          advance(lexer);
        } else {
          if (c == '#') hash = true;
          TAKE(c);
          advance(lexer);
        }
      } else if (c == '"' || c == '\'') {
        advance(lexer);
        while (!at_eof(lexer) && lexer->lookahead != c) advance(lexer);
        if (at_eof(lexer)) return false;
        TAKE(c);
        advance(lexer);
      } else {
        if (c == '#') hash = false;
        TAKE(c);
        advance(lexer);
      }
    }
#undef TAKE

    if (!is_output) continue;
    if (value_count == 3 && memcmp(value, "YES", 3) == 0) {
      result = true;
    } else if (value_count == 4 && memcmp(value, "TRUE", 4) == 0) {
      result = true;
    } else if (value_count == 6 && memcmp(value, "#TRUE#", 6) == 0) {
      result = true;
    } else if (value_count >= 1 && value_count <= 7) {
      bool digits = true, nonzero = false;
      for (unsigned i = 0; i < value_count; i++) {
        if (!is_digit(value[i])) digits = false;
        else if (value[i] != '0') nonzero = true;
      }
      result = digits && nonzero;
    } else {
      result = false;
    }
  }
}

static void append_import_prefix(CfmlScanner *s, const char *prefix, unsigned n) {
  // An empty prefix would match nothing, and 32 is also the size of the buffer that the caller
  // reads it into.
  if (n == 0 || n > 32) return;
  unsigned offset = 0;
  // Walks the records from length byte to length byte and leaves when the prefix is already there,
  // so repeated imports use no more space.
  while (offset < s->import_prefixes_length) {
    unsigned length = s->import_prefixes[offset];
    if (offset + 1 + length > s->import_prefixes_length) break;
    if (length == n && memcmp(&s->import_prefixes[offset + 1], prefix, n) == 0) return;
    offset += 1 + length;
  }
  // With 33 bytes used, a prefix of 30 characters needs 31 more and just fits at 64; one of 31 is
  // dropped without notice, and tags with that prefix are then treated as ordinary custom
  // elements.
  if (s->import_prefixes_length + n + 1 > IMPORT_PREFIXES_SIZE) return;
  // The prefixes share the saved state with the stacks. The new record is taken only if fixed
  // part, old records, new record and all open tags still fit together.
  if (n + s->import_prefixes_length + FIXED_STATE_SIZE + 1 + saved_stacks_size(s) > STATE_SIZE) return;
  s->import_prefixes[s->import_prefixes_length] = (uint8_t)n;
  memcpy(&s->import_prefixes[s->import_prefixes_length + 1], prefix, n);
  s->import_prefixes_length += (uint8_t)(n + 1);
}

// Records the prefix attribute of an import tag. Reads at most 1024
// characters ahead.
static void capture_import_prefix(CfmlScanner *s, TSLexer *lexer) {
  unsigned budget = 1024;
// One character forward, charged to the budget. Without budget it is false and does not move, so
// the condition that uses it can leave at once.
#define STEP() (budget == 0 ? false : (budget--, advance(lexer), true))
  for (;;) {
    while (quillmere_iswspace(lexer->lookahead)) {
      if (!STEP()) return;
    }
    char name[8];
    unsigned stored = 0, count = 0;
    while (is_attribute_name_char(lexer->lookahead, false)) {
      // Attribute names are compared in lower case here, while the value is stored in upper case
      // to match the names on the stacks.
      if (stored < sizeof(name)) name[stored++] = lower_byte(lexer->lookahead);
      count++;
      if (!STEP()) return;
    }
    if (count == 0) return;
    while (quillmere_iswspace(lexer->lookahead)) {
      if (!STEP()) return;
    }
    if (lexer->lookahead != '=') continue;
    if (!STEP()) return;
    while (quillmere_iswspace(lexer->lookahead)) {
      if (!STEP()) return;
    }
    int32_t quote = 0;
    if (lexer->lookahead == '"' || lexer->lookahead == '\'') {
      quote = lexer->lookahead;
      if (!STEP()) return;
    }

    char value[32];
    unsigned value_length = 0;
    // Cleared by a character that a prefix cannot have or by a value that is too long. The value
    // is still read to its end, since the attributes behind it have to be found at the right
    // place.
    bool usable = true;
    // A quoted value stops with its closing quote still at the lookahead. The step at the end of
    // the loop passes it; an unquoted value has no such character to pass.
    bool closed = false;
    for (;;) {
      int32_t c = lexer->lookahead;
      if (quote) {
        if (at_eof(lexer)) return;
        if (c == quote) {
          closed = true;
          break;
        }
      } else {
        if (at_eof(lexer) || quillmere_iswspace(c) || c == '/' || c == '>') break;
        // A "<" in an unquoted value means that the tag was never finished, so nothing is
        // recorded.
        if (c == '<') return;
      }
      if (budget == 0) {
        if (quote) return;
        break;
      }
      if (c > 0x7F || !(is_ascii_letter(c) || is_digit(c) || c == '_' || c == '-') ||
          value_length == sizeof(value)) {
        usable = false;
      } else {
        value[value_length++] = upper_byte(c);
      }
      STEP();
    }

    bool is_prefix = count == 6 && memcmp(name, "prefix", 6) == 0;
    if (is_prefix) {
      if (usable) append_import_prefix(s, value, value_length);
      // The first prefix attribute settles the matter, whether or not its value could be used.
      return;
    }
    if (closed && !STEP()) return;
  }
#undef STEP
}

// Tag names

static inline bool is_tag_name_char(int32_t c) {
  return cf_isalnum(c) || c == '-' || c == ':' || c == '_';
}

// A tag name, upper-cased; a leading "cf" (any case) is dropped and
// reported in `cf_prefix`.
static String read_tag_name(TSLexer *lexer, bool *cf_prefix) {
  // The caller owns the returned buffer on every path, even when the size is 0, and has to delete
  // it or hand it to a tag.
  String name = array_new();
  array_reserve(&name, 16);
  *cf_prefix = false;
  if (lexer->lookahead == 'c' || lexer->lookahead == 'C') {
    // The "C" is stored before it is known whether an "f" follows. "cfif" gives "IF" with the flag
    // set, "code" gives "CODE" without it, and "cf" alone gives an empty name with the flag set.
    array_push(&name, 'C');
    advance(lexer);
    if (lexer->lookahead == 'f' || lexer->lookahead == 'F') {
      array_delete(&name);
      advance(lexer);
      *cf_prefix = true;
    }
  }
  for (;;) {
    int32_t c = lexer->lookahead;
    // A dot is accepted only inside a name that did not start with "cf", and not as its first
    // character.
    if (is_tag_name_char(c) || (c == '.' && name.size > 0 && !*cf_prefix)) {
      array_push(&name, upper_byte(c));
      advance(lexer);
    } else {
      break;
    }
  }
  return name;
}

// A hash span "#...#" and the name characters after it, appended to the
// name; on failure the name keeps its size.
static bool read_hash_span(TSLexer *lexer, String *name) {
  // The size to go back to on failure. The lexer cannot go back, so the caller must have marked
  // the token end before the call.
  uint32_t size = name->size;
  array_push(name, '#');
  advance(lexer);
  // Two hashes in a row are an escaped hash and no expression.
  if (lexer->lookahead == '#') {
    name->size = size;
    return false;
  }
  for (;;) {
    int32_t c = lexer->lookahead;
    // An expression in a name stays on its line and within its tag. Without this stop an unpaired
    // hash would pull following markup into the name.
    if (at_eof(lexer) || c == '\n' || c == '\r' || c == '<' || c == '>') {
      name->size = size;
      return false;
    }
    if (c == '#') break;
    if (name->size >= 64) {
      name->size = size;
      return false;
    }
    array_push(name, upper_byte(c));
    advance(lexer);
  }
  array_push(name, '#');
  advance(lexer);
  // Name characters behind the span belong to the same name: "h#level#x" becomes "H#LEVEL#X", and
  // the end tag has to spell the expression the same way to match.
  while (cf_isalnum(lexer->lookahead) || lexer->lookahead == '-' || lexer->lookahead == ':' ||
         lexer->lookahead == '_') {
    if (name->size >= 64) {
      name->size = size;
      return false;
    }
    array_push(name, upper_byte(lexer->lookahead));
    advance(lexer);
  }
  return true;
}

// Extends an HTML name with hash spans; the token ends behind the last
// complete one.
static void read_hash_spans(TSLexer *lexer, String *name) {
  for (;;) {
    // Marked before each attempt, so a span that turns out to be incomplete stays outside the
    // token although its characters were read.
    lexer->mark_end(lexer);
    if (lexer->lookahead != '#') return;
    if (!read_hash_span(lexer, name)) return;
  }
}

static bool has_imported_prefix(const CfmlScanner *s, const String *name) {
  // Looks for the colon that ends the prefix. A name without a colon, or with one at its very
  // start, has no prefix. For "UI:BUTTON" k is 2 and "UI" is compared with the records.
  uint32_t k = 0;
  while (k < name->size && name->contents[k] != ':') k++;
  if (k == 0 || k == name->size) return false;
  unsigned offset = 0;
  while (offset < s->import_prefixes_length) {
    unsigned length = s->import_prefixes[offset];
    if (offset + 1 + length > s->import_prefixes_length) break;
    if (length == k && memcmp(&s->import_prefixes[offset + 1], name->contents, k) == 0) return true;
    offset += 1 + length;
  }
  return false;
}

// True when the grammar expects the name of a CFML start tag here. cfml_scan passes the result on
// as `is_cf`, which decides which of the two stacks the name goes to.
static bool valid_cf_start_tag_name(const bool *valid) {
  return valid[CF_TAG_NAME] || valid[START_CF_VOID_NAME] || valid[START_CF_SET_NAME] ||
         valid[START_CF_IF_NAME] || valid[START_CF_ELSEIF_NAME] || valid[START_CF_ELSE_NAME] ||
         valid[START_CF_RETURN_NAME] || valid[START_CF_OUTPUT_NAME] || valid[START_CF_XML_NAME] ||
         valid[START_CF_QUERY_NAME] || valid[START_CF_SCRIPT_NAME] ||
         valid[START_CF_SAVECONTENT_NAME] || valid[START_CF_FUNCTION_NAME] ||
         valid[START_CF_COMPONENT_NAME];
}

// The component end name is not in this list; cfml_scan tries it further down, together with the
// erroneous CFML end names.
static bool valid_cf_end_tag_name(const bool *valid) {
  return valid[END_CF_TAG_NAME] || valid[END_CF_XML_NAME] || valid[END_CF_QUERY_NAME] ||
         valid[END_CF_SCRIPT_NAME] || valid[END_CF_SAVECONTENT_NAME] ||
         valid[END_CF_FUNCTION_NAME] || valid[END_CF_IF_NAME];
}

// Reads the name of a start tag and pushes the tag if it needs an end. The name buffer changes
// hands once: read_tag_name creates it, a tag takes it over, and then it is either on a stack or
// released before the return.
static bool scan_cf_start_tag_name(CfmlScanner *s, TSLexer *lexer, bool is_cf) {
  s->in_imported_tag = 0;
  // The element name is an expression. The token takes no characters of it, so the hash expression
  // is read next, and the entry has no name, since it cannot be known here.
  if (lexer->lookahead == '#') {
    Tag tag = {.type = DYNAMIC, .name = array_new()};
    array_push(&s->html.tags, tag);
    lexer->mark_end(lexer);
    lexer->result_symbol = HTML_START_TAG_NAME;
    return true;
  }

  bool cf_prefix;
  String name = read_tag_name(lexer, &cf_prefix);
  // Where an HTML name is expected, a name that starts with "cf" is left for the CFML rules.
  if (name.size == 0 || (!is_cf && cf_prefix)) {
    array_delete(&name);
    return false;
  }

  if (!is_cf) {
    read_hash_spans(lexer, &name);
    Tag tag = tag_for_name(name);
    lexer->result_symbol = tag.type == SCRIPT   ? HTML_SCRIPT_START_TAG_NAME
                           : tag.type == STYLE ? HTML_STYLE_START_TAG_NAME
                                               : HTML_START_TAG_NAME;
    // The prefix has to be tested before the size check, because that check may throw the name
    // away.
    if (tag.type == CUSTOM) {
      if (has_imported_prefix(s, &tag.name)) s->in_imported_tag = 1;
      // The new entry is counted before it is pushed. If it does not fit, an entry of one byte
      // takes its place, so the stack keeps its height where a name could cost up to 261 bytes.
      if (saved_stacks_size(s) + saved_size(CUSTOM, tag.name.size) >
          CUSTOM_PUSH_LIMIT - (uint32_t)s->import_prefixes_length) {
        release_tag(&tag);
        tag = (Tag){.type = UNNAMED_CUSTOM, .name = array_new()};
      }
    }
    array_push(&s->html.tags, tag);
    return true;
  }

  // The name ends here. Some cases below read ahead through the attributes, and what they read
  // must not become part of the token.
  lexer->mark_end(lexer);
  Tag tag = cf_tag_for_name(name);
  switch (tag.type) {
    case CF_VOID:
      if (name_equals(&tag.name, "COMPONENT")) {
        bool output = peek_output_attribute_is_true(lexer);
        // The depth is recorded as it will be after the increment below. For the first component
        // that is 1, and the value 0 stays free to mean none.
        if (output && s->output_component_depth == 0) {
          s->output_component_depth = s->component_depth < UINT16_MAX ? s->component_depth + 1 : UINT16_MAX;
        }
        increment(&s->component_depth);
        lexer->result_symbol = START_CF_COMPONENT_NAME;
      } else {
        if (name_equals(&tag.name, "IMPORT")) capture_import_prefix(s, lexer);
        lexer->result_symbol = START_CF_VOID_NAME;
      }
      // Tags in this case, like set, return, elseif and else, have no entry on the stack, so their
      // names are not needed any longer.
      release_tag(&tag);
      return true;
    case CF_SET:
      lexer->result_symbol = START_CF_SET_NAME;
      release_tag(&tag);
      return true;
    case CF_RETURN:
      lexer->result_symbol = START_CF_RETURN_NAME;
      release_tag(&tag);
      return true;
    // A branch does not open a level of its own: the enclosing IF entry stays the innermost one,
    // and the end tag of the if closes all branches.
    case CF_ELSEIF:
      lexer->result_symbol = START_CF_ELSEIF_NAME;
      release_tag(&tag);
      return true;
    case CF_ELSE:
      lexer->result_symbol = START_CF_ELSE_NAME;
      release_tag(&tag);
      return true;
    case CF_IF:
      lexer->result_symbol = START_CF_IF_NAME;
      push_cf_tag(s, tag, false);
      return true;
    case CF_OUTPUT:
      lexer->result_symbol = START_CF_OUTPUT_NAME;
      increment(&s->output_depth);
      push_cf_tag(s, tag, false);
      return true;
    case CF_FUNCTION: {
      // The attribute is read before the push because the push stores the result as the bit of the
      // new entry.
      bool output = peek_output_attribute_is_true(lexer);
      lexer->result_symbol = START_CF_FUNCTION_NAME;
      push_cf_tag(s, tag, output);
      return true;
    }
    case CF_QUERY:
      lexer->result_symbol = START_CF_QUERY_NAME;
      push_cf_tag(s, tag, false);
      return true;
    case CF_XML:
      lexer->result_symbol = START_CF_XML_NAME;
      push_cf_tag(s, tag, false);
      return true;
    case CF_SCRIPT:
      lexer->result_symbol = START_CF_SCRIPT_NAME;
      push_cf_tag(s, tag, false);
      return true;
    case CF_SAVECONTENT:
      lexer->result_symbol = START_CF_SAVECONTENT_NAME;
      push_cf_tag(s, tag, false);
      return true;
    default:
      // Without room for its name the tag is reported as one without a body and not pushed. The
      // grammar then expects no end tag for it, and an end tag that does come finds no entry of
      // its own.
      if (saved_stacks_size(s) + saved_size(CF_TAG, tag.name.size) >
          CF_TAG_PUSH_LIMIT - (uint32_t)s->import_prefixes_length) {
        release_tag(&tag);
        lexer->result_symbol = START_CF_VOID_NAME;
      } else {
        lexer->result_symbol = CF_TAG_NAME;
        push_cf_tag(s, tag, false);
      }
      return true;
  }
}

// Matches the name of an end tag against the open tags. The tag built from the name serves only
// for the comparison and is released before the return.
static bool scan_cf_end_tag_name(CfmlScanner *s, TSLexer *lexer, bool is_cf) {
  s->in_imported_tag = 0;
  // The name is an expression and cannot be compared, so it closes the innermost element only if
  // that one was opened the same way. As with the start tag, no character is taken.
  if (lexer->lookahead == '#') {
    if (s->html.tags.size > 0 && array_back(&s->html.tags)->type == DYNAMIC) pop_html_tag(s);
    lexer->mark_end(lexer);
    lexer->result_symbol = HTML_END_TAG_NAME;
    return true;
  }

  bool cf_prefix;
  String name = read_tag_name(lexer, &cf_prefix);
  if (name.size == 0 || (!is_cf && cf_prefix)) {
    array_delete(&name);
    return false;
  }

  if (is_cf) {
    lexer->mark_end(lexer);
    Tag tag = cf_tag_for_name(name);
    // Components are handled ahead of the stack test, because they are counted and have no entry
    // there.
    if (tag.type == CF_VOID && name_equals(&tag.name, "COMPONENT")) {
      if (s->component_depth > 0) s->component_depth--;
      // Lowering the depth below the recorded level means that the component with output has
      // ended. With level 2 recorded, the end tag that brings the depth from 2 to 1 clears it,
      // while one that goes from 3 to 2 does not.
      if (s->output_component_depth > s->component_depth) s->output_component_depth = 0;
      lexer->result_symbol = END_CF_COMPONENT_NAME;
    } else if (s->cf_tags.size == 0) {
      lexer->result_symbol = ERRONEOUS_CF_END_TAG_NAME;
    } else {
      // The search covers the whole stack, but what is popped is one entry, the innermost. Tags
      // left open inside the matching one are expected to have been closed by implicit end tags
      // before this.
      bool found = false;
      for (uint32_t i = s->cf_tags.size; i > 0 && !found; i--) {
        if (tag_eq(&s->cf_tags.contents[i - 1].tag, &tag)) found = true;
      }
      if (found) {
        pop_cf_tag(s);
        switch (tag.type) {
          case CF_IF: lexer->result_symbol = END_CF_IF_NAME; break;
          case CF_FUNCTION: lexer->result_symbol = END_CF_FUNCTION_NAME; break;
          case CF_QUERY: lexer->result_symbol = END_CF_QUERY_NAME; break;
          case CF_XML: lexer->result_symbol = END_CF_XML_NAME; break;
          case CF_SCRIPT: lexer->result_symbol = END_CF_SCRIPT_NAME; break;
          case CF_SAVECONTENT: lexer->result_symbol = END_CF_SAVECONTENT_NAME; break;
          // Undoes the increment of the start tag, so that hashes behind the last open output tag
          // are literal again.
          case CF_OUTPUT:
            if (s->output_depth > 0) s->output_depth--;
            lexer->result_symbol = END_CF_TAG_NAME;
            break;
          default: lexer->result_symbol = END_CF_TAG_NAME; break;
        }
      } else {
        lexer->result_symbol = ERRONEOUS_CF_END_TAG_NAME;
      }
    }
    release_tag(&tag);
    return true;
  }

  read_hash_spans(lexer, &name);
  Tag tag = tag_for_name(name);
  // An end tag may not reach out of the CFML tag it stands in. With a "div" open and a cfif opened
  // inside it, html_depth is 1; a "</div" within the cfif finds no element at index 1 or above and
  // is erroneous, and the "div" stays open.
  uint32_t boundary = s->cf_tags.size == 0 ? 0 : array_back(&s->cf_tags)->html_depth;
  lexer->result_symbol = HTML_ERRONEOUS_END_TAG_NAME;
  if (s->html.tags.size > boundary) {
    for (uint32_t i = s->html.tags.size; i > boundary; i--) {
      if (tag_eq(&s->html.tags.contents[i - 1], &tag)) {
        pop_html_tag(s);
        lexer->result_symbol = HTML_END_TAG_NAME;
        break;
      }
    }
  }
  release_tag(&tag);
  return true;
}

// An erroneous end tag name made of hash spans.
static bool scan_erroneous_dynamic_end_tag_name(TSLexer *lexer) {
  bool complete = false;
  lexer->result_symbol = HTML_ERRONEOUS_END_TAG_NAME;
  // Each round reads one complete span with the name characters behind it and marks the end there.
  // If a later span breaks off, the spans before it still make a token.
  while (lexer->lookahead == '#') {
    advance(lexer);
    if (lexer->lookahead == '#') return complete;
    for (;;) {
      int32_t c = lexer->lookahead;
      if (at_eof(lexer) || c == '\n' || c == '\r' || c == '<' || c == '>') return complete;
      if (c == '#') break;
      advance(lexer);
    }
    advance(lexer);
    while (cf_isalnum(lexer->lookahead) || lexer->lookahead == '-' || lexer->lookahead == ':' ||
           lexer->lookahead == '_') {
      advance(lexer);
    }
    lexer->mark_end(lexer);
    complete = true;
  }
  return complete;
}

// "/>" with the "/" consumed and ">" as the lookahead.
static bool scan_cf_self_closing_tag_delimiter(CfmlScanner *s, TSLexer *lexer) {
  if (lexer->lookahead != '>') return false;
  advance(lexer);
  lexer->mark_end(lexer);
  // The start tag pushed an entry when its name was read. As the tag has no body, that entry goes
  // away here, since no end tag will come for it.
  if (s->cf_tags.size > 0) pop_cf_tag(s);
  lexer->result_symbol = CF_SELF_CLOSING_TAG_DELIMITER;
  return true;
}

static bool scan_html_self_closing_tag_delimiter(CfmlScanner *s, TSLexer *lexer) {
  if (lexer->lookahead != '>') return false;
  // The imported tag's attributes end here, and with them the special treatment of hashes.
  s->in_imported_tag = 0;
  advance(lexer);
  lexer->mark_end(lexer);
  if (s->html.tags.size > 0) pop_html_tag(s);
  lexer->result_symbol = HTML_SELF_CLOSING_TAG_DELIMITER;
  return true;
}

// Implicit end tags

// Whether the end tag of a custom-tag call named `call` comes before its next
// start tag and before the end tag of the enclosing block `enclosing`.
static bool cf_end_tag_follows(TSLexer *lexer, const String *call, const String *enclosing) {
  // Used for calls that may or may not have an end tag. It reads as far ahead as it must, which
  // costs nothing in the result because the token end is already marked. Reaching the end of input
  // means that there is no end tag.
  if (at_eof(lexer)) return false;
  for (;;) {
    if (at_eof(lexer)) return false;
    int32_t c = lexer->lookahead;
    advance(lexer);
    if (c != '<') continue;

    if (lexer->lookahead == '!') {
      advance(lexer);
      unsigned dashes = 0;
      while (lexer->lookahead == '-') {
        dashes++;
        advance(lexer);
      }
      // Tags inside CFML comments do not count. Other declarations and HTML comments are not
      // passed over as a unit, so tags within them are seen.
      if (dashes >= 3) skip_cfml_comment_body(lexer);
      continue;
    }
    bool is_end = false;
    if (lexer->lookahead == '/') {
      is_end = true;
      advance(lexer);
    }
    if (cf_tolower(lexer->lookahead) != 'c') continue;
    advance(lexer);
    if (cf_tolower(lexer->lookahead) != 'f') continue;
    advance(lexer);

    char name[64];
    unsigned stored = 0, count = 0;
    while (cf_isalnum(lexer->lookahead) || lexer->lookahead == '-' || lexer->lookahead == '.' ||
           lexer->lookahead == ':' || lexer->lookahead == '_') {
      if (stored < sizeof(name)) name[stored++] = upper_byte(lexer->lookahead);
      count++;
      advance(lexer);
    }
    // A name that did not fit is known only in part and is not compared.
    if (count > sizeof(name)) continue;
    // The first tag with the call's name gives the answer. An end tag belongs to this call; a
    // start tag is another call, which shows that this one is written without an end.
    if (call->size == stored && memcmp(name, call->contents, stored) == 0) return is_end;
    // When the surrounding block ends first, an end tag further on cannot belong to the call.
    if (is_end && enclosing && enclosing->size == stored &&
        (stored == 0 || memcmp(name, enclosing->contents, stored) == 0)) {
      return false;
    }
  }
}

static bool is_if_branch(TagType type) { return type == CF_IF || type == CF_ELSEIF || type == CF_ELSE; }

// Closes the innermost HTML element (`is_cf` false) or CFML tag (`is_cf`
// true) when what follows shows that it ended; the token is empty.
static bool scan_cf_implicit_end_tag(CfmlScanner *s, TSLexer *lexer, bool is_cf, bool at_boundary) {
  int32_t c = lexer->lookahead;
  Scanner *html = &s->html;

  // An element without content ends as soon as anything but an end tag follows, so it never holds
  // children.
  if (c != '/' && !is_cf && html->tags.size > 0 && tag_is_void(array_back(&html->tags))) {
    pop_html_tag(s);
    lexer->result_symbol = HTML_IMPLICIT_END_TAG;
    return true;
  }

  bool closing = c == '/';
  if (closing) advance(lexer);
  bool cf_prefix;
  String name = read_tag_name(lexer, &cf_prefix);
  // Without a name there is nothing to conclude, except at the end of input, where the last
  // branches below close what is still open.
  if (name.size == 0 && !at_eof(lexer)) {
    array_delete(&name);
    return false;
  }
  if (!cf_prefix) {
    // The work is done in the condition: it appends spans until one fails, so that the name is
    // built the same way as when the start tag was read.
    while (lexer->lookahead == '#' && read_hash_span(lexer, &name)) {
    }
  }

  if (!closing && cf_prefix) {
    if (name_equals(&name, "ELSE") || name_equals(&name, "ELSEIF")) {
      array_delete(&name);
      if (is_cf) {
        // An else belongs to the if around it, so CFML tags opened since then are closed one by
        // one. When the if itself is the innermost tag nothing is left to close, and the else can
        // be read.
        if (s->cf_tags.size > 0 && !is_if_branch(array_back(&s->cf_tags)->tag.type)) {
          pop_cf_tag(s);
          lexer->result_symbol = IMPLICIT_CF_END_TAG;
          return true;
        }
        return false;
      }
      if (html->tags.size == 0) return false;
      for (uint32_t i = s->cf_tags.size; i > 0; i--) {
        const CfTag *entry = &s->cf_tags.contents[i - 1];
        if (!is_if_branch(entry->tag.type)) continue;
        // HTML elements opened in the branch end with it. For a "p" opened directly inside a
        // top-level cfif the stack has size 1 and html_depth is 0, so the "p" is popped; the next
        // call finds 0 and 0 and stops.
        if (html->tags.size > entry->html_depth) {
          pop_html_tag(s);
          lexer->result_symbol = HTML_IMPLICIT_END_TAG;
          return true;
        }
        return false;
      }
      return false;
    }
    if (!is_cf) {
      array_delete(&name);
      return false;
    }
  } else if (closing && cf_prefix && !is_cf) {
    Tag tag = cf_tag_for_name(name);
    bool result = false;
    for (uint32_t i = s->cf_tags.size; i > 0; i--) {
      const CfTag *entry = &s->cf_tags.contents[i - 1];
      if (!tag_eq(&entry->tag, &tag)) continue;
      if (html->tags.size > entry->html_depth) {
        pop_html_tag(s);
        lexer->result_symbol = HTML_IMPLICIT_END_TAG;
        result = true;
      }
      break;
    }
    release_tag(&tag);
    return result;
  }

  if (closing && !cf_prefix && is_cf && s->cf_tags.size > 0 &&
      is_custom_tag_call(&array_back(&s->cf_tags)->tag)) {
    // An HTML end tag follows an open call. The call is closed when it has no HTML of its own
    // open, the element being ended was opened outside it, and no end tag of its own comes later.
    // The tests are in this order because the last one may read through the rest of the template.
    // The names it uses lie in the stack, so the pop has to come after it.
    const CfTag *call = array_back(&s->cf_tags);
    if (html->tags.size <= call->html_depth && html_tag_open_below(s, call->html_depth, &name) &&
        !cf_end_tag_follows(lexer, &call->tag.name, enclosing_block_cf_tag_name(s))) {
      array_delete(&name);
      pop_cf_tag(s);
      lexer->result_symbol = IMPLICIT_CF_END_TAG;
      return true;
    }
  }

  // The tag takes the name over, and the single release at the end covers all branches below.
  Tag tag = is_cf ? cf_tag_for_name(name) : tag_for_name(name);
  bool result = false;
  if (closing) {
    if (is_cf) {
      if (s->cf_tags.size > 0) {
        CfTag *top = array_back(&s->cf_tags);
        // The end tag fits the innermost CFML tag, but HTML elements are still open in it. They
        // have to go first, so this yields an HTML token even though a CFML one was asked for.
        if (tag_eq(&top->tag, &tag)) {
          if (html->tags.size > top->html_depth) {
            pop_html_tag(s);
            lexer->result_symbol = HTML_IMPLICIT_END_TAG;
            result = true;
          }
        } else {
          // The innermost tag did not match, so the search starts one below it. Finding the name
          // further out shows that the innermost tag was left open; an end tag that matches
          // nothing closes nothing.
          for (uint32_t i = s->cf_tags.size - 1; i > 0; i--) {
            if (tag_eq(&s->cf_tags.contents[i - 1].tag, &tag)) {
              pop_cf_tag(s);
              lexer->result_symbol = IMPLICIT_CF_END_TAG;
              result = true;
              break;
            }
          }
        }
      }
    } else if (html->tags.size > 0 && !tag_eq(array_back(&html->tags), &tag)) {
      // With "ul" and "li" open, a "</ul" is found below the top, so "li" is closed here and the
      // end tag itself is read afterwards.
      for (uint32_t i = html->tags.size - 1; i > 0; i--) {
        if (tag_eq(&html->tags.contents[i - 1], &tag)) {
          pop_html_tag(s);
          lexer->result_symbol = HTML_IMPLICIT_END_TAG;
          result = true;
          break;
        }
      }
    }
  } else if (is_cf && at_boundary && !cf_prefix && s->cf_tags.size > 0 &&
             tag_eq(&array_back(&s->cf_tags)->tag, &tag)) {
    pop_cf_tag(s);
    lexer->result_symbol = IMPLICIT_CF_END_TAG;
    result = true;
  } else if (!is_cf && html->tags.size > 0 && tag_eq(array_back(&html->tags), &tag) &&
             tag_implicitly_closes_self(array_back(&html->tags))) {
    pop_html_tag(s);
    lexer->result_symbol = HTML_IMPLICIT_END_TAG;
    result = true;
  } else if (at_eof(lexer)) {
    if (is_cf && s->cf_tags.size > 0) {
      pop_cf_tag(s);
      lexer->result_symbol = IMPLICIT_CF_END_TAG;
      result = true;
    } else if (!is_cf && html->tags.size > 0) {
      pop_html_tag(s);
      lexer->result_symbol = HTML_IMPLICIT_END_TAG;
      result = true;
    }
  }
  release_tag(&tag);
  return result;
}

// Script tokens

static const char *const CFML_WORD_OPERATORS[] = {
    "and", "or", "xor", "eqv", "imp", "not", "eq", "neq", "equal", "is", "gt",
    "gte", "ge", "lt", "lte", "le", "ct", "nct", "contains", "mod", "in", "instanceof",
};

// A word of at most 11 ASCII letters, lower-cased and skipped; false when
// there is none, when it is longer, or when a name character follows it.
static bool read_operator_word(TSLexer *lexer, char word[12]) {
  if (!is_ascii_letter(lexer->lookahead)) return false;
  unsigned n = 0;
  while (is_ascii_letter(lexer->lookahead)) {
    // Eleven letters and the terminator fill the buffer. The longest operator word has 10, so a
    // longer word cannot be an operator.
    if (n == 11) return false;
    word[n++] = (char)cf_tolower(lexer->lookahead);
    skip(lexer);
  }
  word[n] = 0;
  int32_t c = lexer->lookahead;
  // The word has to end here: "and1" and "and_x" are names, as is "android", which has been read
  // whole and matches no operator.
  if (is_digit(c) || quillmere_iswalnum(c) || c == '$' || c == '_') return false;
  return true;
}

static bool scan_next_word_is(TSLexer *lexer, const char *expected) {
  while (quillmere_iswspace(lexer->lookahead)) skip(lexer);
  char word[12];
  return read_operator_word(lexer, word) && strcmp(word, expected) == 0;
}

// Whether the words at the lookahead form an operator, some of which have several words. The
// characters read are passed over in either case, so it can only be used for a decision on a token
// whose end is marked.
static bool scan_cfml_word_operator(TSLexer *lexer) {
  char word[12];
  if (!read_operator_word(lexer, word)) return false;
  for (size_t i = 0; i < sizeof(CFML_WORD_OPERATORS) / sizeof(CFML_WORD_OPERATORS[0]); i++) {
    if (strcmp(word, CFML_WORD_OPERATORS[i]) == 0) return true;
  }
  if (strcmp(word, "does") == 0) {
    return scan_next_word_is(lexer, "not") && scan_next_word_is(lexer, "contain");
  }
  // The two words "less than" are enough to decide; a longer form such as "less than or equal to"
  // begins with them.
  if (strcmp(word, "greater") == 0 || strcmp(word, "less") == 0) {
    return scan_next_word_is(lexer, "than");
  }
  return false;
}

// Skips white space and script comments: 0 at a lone "/" (skipped), 1 after
// a block comment on one line, 2 otherwise.
static int scan_whitespace_and_comments(TSLexer *lexer, bool *comment_seen, bool consume) {
  // Kept across comments that follow each other, so a line break in the first of two still counts.
  bool block_line_break = false;
  for (;;) {
    while (quillmere_iswspace(lexer->lookahead)) skip(lexer);
    if (lexer->lookahead != '/') return 2;
    skip(lexer);
    if (lexer->lookahead == '/') {
      while (!at_eof(lexer) && !is_line_break(lexer->lookahead)) skip(lexer);
      *comment_seen = true;
      continue;
    }
    if (lexer->lookahead != '*') return 0;
    skip(lexer);
    bool ended = false;
    while (!at_eof(lexer)) {
      if (lexer->lookahead == '*') {
        skip(lexer);
        if (lexer->lookahead == '/') {
          ended = true;
          break;
        }
      } else {
        if (is_line_break(lexer->lookahead)) block_line_break = true;
        skip(lexer);
      }
    }
    // The comment runs to the end of input. The next round finds no "/" there and returns 2.
    if (!ended) continue;
    skip(lexer);
    *comment_seen = true;
    // Without `consume` the scan stops right behind a block comment, so the caller can still see a
    // line break on the rest of that line. A comment that follows immediately is read as well.
    if (consume || lexer->lookahead == '/') continue;
    return block_line_break ? 2 : 1;
  }
}

// After a line break: whether the next line starts a new statement.
static bool automatic_semicolon_after_newline(TSLexer *lexer, bool *comment_seen) {
  // A result of 0 means a lone "/", a division that continues the expression from the line above.
  if (scan_whitespace_and_comments(lexer, comment_seen, true) == 0) return false;
  switch (lexer->lookahead) {
    // A line that starts with one of these continues the expression before it, so no semicolon is
    // inserted.
    case '%': case '&': case '(': case '*': case ',': case '/': case ':': case ';': case '<':
    case '=': case '>': case '?': case '[': case '^': case '`': case '|':
      return false;
    // "++" starts a statement of its own, while a single "+" adds to the line above. The case for
    // "-" works alike.
    case '+':
      skip(lexer);
      return lexer->lookahead == '+';
    case '-':
      skip(lexer);
      return lexer->lookahead == '-';
    // ".5" is a number and starts something new; ".name" is a member of the value on the line
    // before.
    case '.':
      skip(lexer);
      return is_digit(lexer->lookahead);
    // "!=" compares with the line above, and any other "!" negates the start of a new statement.
    case '!':
      skip(lexer);
      return lexer->lookahead != '=';
    default:
      break;
  }
  // A word begins a new statement unless it is an operator: "and b" continues the condition from
  // the line before, "android = 1" does not.
  if (cf_isalpha(lexer->lookahead)) return !scan_cfml_word_operator(lexer);
  return true;
}

// The token is empty and lies before the white space, so its end has to be marked before anything
// is skipped; cfml_scan has often done that already. `comment_seen` tells the caller that the
// lexer now stands behind a comment, where no other token may start.
static bool scan_automatic_semicolon(TSLexer *lexer, bool break_after_comment, bool *comment_seen,
                                     bool semicolon_end_marked) {
  lexer->result_symbol = AUTOMATIC_SEMICOLON;
  if (!semicolon_end_marked) lexer->mark_end(lexer);
  for (;;) {
    if (lexer->lookahead == '/') {
      int r = scan_whitespace_and_comments(lexer, comment_seen, false);
      if (r == 0) return false;
      // A comment that contains or is followed by a line break ends the statement like the break
      // itself, unless a "," or "=" shows that it goes on.
      if (break_after_comment && r == 2) {
        if (lexer->lookahead != ',' && lexer->lookahead != '=') return true;
      } else if (lexer->lookahead == '}') {
        return true;
      }
    } else if (at_eof(lexer) || lexer->lookahead == '}') {
      return true;
    }
    // The start of an included range is a border between separate pieces of script, and a
    // statement does not run across it.
    if (lexer->is_at_included_range_start(lexer)) return true;
    if (is_line_break(lexer->lookahead)) {
      skip(lexer);
      return automatic_semicolon_after_newline(lexer, comment_seen);
    }
    // Something other than white space follows on the same line, so the statement is not finished.
    if (!quillmere_iswspace(lexer->lookahead)) return false;
    skip(lexer);
  }
}

static bool scan_ternary_qmark(TSLexer *lexer) {
  while (quillmere_iswspace(lexer->lookahead)) skip(lexer);
  if (lexer->lookahead != '?') return false;
  advance(lexer);
  if (lexer->lookahead == '?') return false;
  if (lexer->lookahead == ':') {
    advance(lexer);
    lexer->mark_end(lexer);
    lexer->result_symbol = TERNARY_QMARK_COLON;
    return true;
  }
  lexer->mark_end(lexer);
  lexer->result_symbol = TERNARY_QMARK;
  // The end is marked behind the "?", so the two characters read here only decide. "a ?.5 : b" has
  // a number behind the question mark and is a ternary; "a?.b" is a member access and is declined.
  if (lexer->lookahead == '.') {
    advance(lexer);
    return is_digit(lexer->lookahead);
  }
  return true;
}

// A script comment whose first "/" is consumed, and any that follow it.
static void scan_script_comment(TSLexer *lexer) {
  // Runs again when another comment follows without a gap. The characters are skipped because the
  // only token that comes from here is the empty semicolon, whose end lies before them.
  while (lexer->lookahead == '/' || lexer->lookahead == '*') {
    if (lexer->lookahead == '/') {
      while (!at_eof(lexer) && !is_line_break(lexer->lookahead)) skip(lexer);
    } else {
      skip(lexer);
      while (!at_eof(lexer)) {
        if (lexer->lookahead == '*') {
          skip(lexer);
          if (lexer->lookahead == '/') {
            skip(lexer);
            break;
          }
        } else {
          skip(lexer);
        }
      }
    }
  }
}

// Text and bodies

// "<!" consumed: a CFML comment "<!--- ... --->" (nesting), or, where other
// tokens may follow, an HTML comment read the same way. One that the input
// ends in is no comment, except while the parser recovers from an error: it
// then takes the rest of the input, since every later opener is left open as
// well and declining each of them would read to the end again at every one.
static bool comment_to_end(TSLexer *lexer) {
  lexer->mark_end(lexer);
  lexer->result_symbol = CF_COMMENT;
  return true;
}

static bool scan_cf_comment(TSLexer *lexer, bool lenient, bool recovering) {
  if (lexer->lookahead != '-') return false;
  advance(lexer);
  if (lexer->lookahead != '-') return false;
  advance(lexer);

  // The number of dashes that a closer needs, and that an opener inside the comment needs to count
  // as nested.
  unsigned required;
  if (lexer->lookahead == '-') {
    required = 3;
  } else if (!lenient) {
    return false;
  } else if (lexer->lookahead == '[' || lexer->lookahead == '<') {
    unsigned dashes = 0;
    while (!at_eof(lexer)) {
      if (lexer->lookahead == '-') {
        dashes++;
      } else if (lexer->lookahead == '>' && dashes >= 2) {
        advance(lexer);
        lexer->mark_end(lexer);
        lexer->result_symbol = CF_COMMENT;
        return true;
      } else {
        dashes = 0;
      }
      advance(lexer);
    }
    return recovering && comment_to_end(lexer);
  } else {
    required = 2;
  }

  // Tracks how far an opener inside the comment has come. A character that does not fit resets it,
  // so the dashes of "<! --" do not open a level.
  enum { NONE, AFTER_LT, AFTER_BANG } state = NONE;
  unsigned depth = 1, dashes = 0;
  for (;;) {
    if (at_eof(lexer)) return recovering && comment_to_end(lexer);
    switch (lexer->lookahead) {
      case '<':
        dashes = 0;
        state = AFTER_LT;
        advance(lexer);
        break;
      case '!':
        if (state == AFTER_LT) {
          state = AFTER_BANG;
        } else {
          state = NONE;
          dashes = 0;
        }
        advance(lexer);
        break;
      case '-':
        // The dash at the lookahead completes an opener. The count starts again at 0, so the
        // dashes of the opener cannot also serve as those of a closer directly behind it.
        if (state == AFTER_BANG && dashes + 1 >= required) {
          depth++;
          dashes = 0;
          state = NONE;
        } else {
          dashes++;
        }
        advance(lexer);
        break;
      case '>':
        // More dashes than required also close. For a CFML comment "-->" has only two and stays
        // text, so an HTML comment can stand inside it.
        if (dashes >= required) {
          depth--;
          lexer->result_symbol = CF_COMMENT;
          advance(lexer);
          lexer->mark_end(lexer);
          if (depth == 0) return true;
          dashes = 0;
          state = NONE;
        } else {
          dashes = 0;
          state = NONE;
          advance(lexer);
        }
        break;
      default:
        dashes = 0;
        state = NONE;
        advance(lexer);
        break;
    }
  }
}

// The text of a script or style element.
static bool scan_raw_script_text(CfmlScanner *cfml, TSLexer *lexer) {
  // Reads text until a CFML tag, an evaluated hash or the element's own end tag. The end is marked
  // after each piece that is certain to be text, so a stop in the middle of a possible delimiter
  // leaves those characters out of the token. The HTML stack must not be empty.
  Scanner *scanner = &cfml->html;
  lexer->mark_end(lexer);
  TagType type = array_back(&scanner->tags)->type;
  bool aware = type == SCRIPT || type == STYLE;
  const char *delimiter = type == SCRIPT ? "</SCRIPT" : "</STYLE";
  unsigned length = (unsigned)strlen(delimiter);
  unsigned position = 0;
  bool has_text = false;

  while (!at_eof(lexer)) {
    int32_t c = lexer->lookahead;
    // Only at the start of a possible delimiter is "<" examined; within one the comparison further
    // down is in charge.
    if (position == 0 && aware) {
      if (c == '<') {
        advance(lexer);
        if (cf_toupper(lexer->lookahead) == 'C') {
          advance(lexer);
          // A CFML start tag. The loop is left without marking, so the token ends before the "<".
          if (cf_toupper(lexer->lookahead) == 'F') break;
        } else if (lexer->lookahead == '!') {
          advance(lexer);
          if (lexer->lookahead == '-') {
            advance(lexer);
            if (lexer->lookahead == '-') {
              advance(lexer);
              if (lexer->lookahead == '-') skip_cfml_comment_body(lexer);
            }
          }
        } else if (lexer->lookahead == '/') {
          advance(lexer);
          int32_t u = cf_toupper(lexer->lookahead);
          if (u == 'C') {
            advance(lexer);
            if (cf_toupper(lexer->lookahead) == 'F') break;
          } else if (u == 'S') {
            advance(lexer);
            // "</S" has been read, the first three characters of either delimiter. The comparison
            // goes on at index 3, and the end stays before the "<" until the rest has been
            // decided.
            position = 3;
            if (position == length) {
              if (ends_delimiter(lexer)) break;
              position = 0;
            } else {
              continue;
            }
          }
        }
        // The "<" led to nothing special, so it and what was read with it is text. The character
        // now at the lookahead has not been judged yet and gets its own round.
        lexer->mark_end(lexer);
        has_text = true;
        continue;
      }
      if (c == '#' && scanner_in_hash_eval_context(cfml)) break;
    }

    if (cf_toupper(c) == (int32_t)(unsigned char)delimiter[position]) {
      advance(lexer);
      position++;
      if (position == length) {
        // The name has to end here: "</scripts" only starts like the delimiter and is text.
        if (ends_delimiter(lexer)) break;
        lexer->mark_end(lexer);
        has_text = true;
        position = 0;
      }
    } else if (position > 0) {
      lexer->mark_end(lexer);
      has_text = true;
      position = 0;
    } else {
      advance(lexer);
      lexer->mark_end(lexer);
      has_text = true;
    }
  }

  // No token is made of nothing. The caller then goes on to the other tokens at the same place.
  if (!has_text) return false;
  lexer->result_symbol = SCRIPT_TEXT;
  return true;
}

// Template text inside a script or style element.
static bool scan_script_style_text(Scanner *scanner, TSLexer *lexer) {
  // Used where template text is expected, so it stops at every "#", whether or not hashes are
  // evaluated, and scan_hash makes the distinction. An end mark follows every complete piece of
  // text, as in scan_raw_script_text.
  lexer->mark_end(lexer);
  bool has_text = false;
  const char *own_name = array_back(&scanner->tags)->type == SCRIPT ? "SCRIPT" : "STYLE";
  for (;;) {
    if (at_eof(lexer) || lexer->lookahead == '#') break;
    if (lexer->lookahead == '<') {
      advance(lexer);
      if (cf_toupper(lexer->lookahead) == 'C') {
        advance(lexer);
        if (cf_toupper(lexer->lookahead) == 'F') break;
      } else if (lexer->lookahead == '!') {
        advance(lexer);
        if (lexer->lookahead == '-') {
          advance(lexer);
          if (lexer->lookahead == '-') {
            advance(lexer);
            if (lexer->lookahead == '-') skip_cfml_comment_body(lexer);
          }
        }
      } else if (lexer->lookahead == '/') {
        advance(lexer);
        int32_t u = cf_toupper(lexer->lookahead);
        if (u == 'C') {
          advance(lexer);
          if (cf_toupper(lexer->lookahead) == 'F') break;
        } else if (u == 'S') {
          bool matched = true;
          // The "S" is still at the lookahead, so the comparison starts with the first letter of
          // the name. After a mismatch the letters read so far count as text.
          for (const char *p = own_name; *p; p++) {
            if (cf_toupper(lexer->lookahead) != *p) {
              matched = false;
              break;
            }
            advance(lexer);
          }
          if (matched && ends_delimiter(lexer)) break;
        }
      }
    } else {
      advance(lexer);
    }
    lexer->mark_end(lexer);
    has_text = true;
  }
  lexer->result_symbol = HTML_TEXT;
  return has_text;
}

static bool scan_html_text(CfmlScanner *cfml, TSLexer *lexer, const bool *valid, bool after_lt) {
  Scanner *scanner = &cfml->html;
  // Within a script or style element "<" and "&" have no markup meaning of their own, so that text
  // has its own reader. When a "<" has already been read, the general reader goes on.
  if (scanner->tags.size > 0 && !after_lt) {
    TagType type = array_back(&scanner->tags)->type;
    if (type == SCRIPT || type == STYLE) return scan_script_style_text(scanner, lexer);
  }

  // While a tag can still be closed here, ">" ends it and may not be taken as text. Between tags a
  // stray ">" is ordinary text.
  bool in_tag = valid[HTML_TAG_END] || valid[CF_TAG_END] || valid[HTML_SELF_CLOSING_TAG_DELIMITER] ||
                valid[CF_SELF_CLOSING_TAG_DELIMITER] || valid[CF_VOID_SELF_CLOSING_TAG_DELIMITER];
  // `has_text` means that the characters so far deserve a token, `consumed` that there were any,
  // and `blank_run` that only white space has come since the last line feed.
  bool has_text = false, consumed = false, blank_run = false;
  // The caller has read a "<" that starts no tag. It is the first character of the text.
  if (after_lt) {
    lexer->mark_end(lexer);
    has_text = consumed = true;
  }
  lexer->result_symbol = HTML_TEXT;

  for (;;) {
    int32_t c = lexer->lookahead;
    if (at_eof(lexer) || c == '#' || c == '{' || c == '}') break;
    if (c == '>') {
      if (in_tag) break;
      advance(lexer);
      lexer->mark_end(lexer);
      consumed = has_text = true;
      continue;
    }
    if (c == '<') {
      // Nothing but a line end and indentation comes before the tag, so there is no text token and
      // the tag is read instead.
      if (!has_text) return false;
      // The end is set before the "<", so the look at the next character stays outside the token.
      // In "a < b" a space follows, and the "<" is taken into the text after all.
      lexer->mark_end(lexer);
      advance(lexer);
      int32_t next = lexer->lookahead;
      if (at_eof(lexer) || cf_isalpha(next) || next == '!' || next == '#' || next == '/' ||
          next == '?') {
        return true;
      }
      lexer->mark_end(lexer);
      consumed = has_text = true;
      continue;
    }
    if (c == '&') {
      lexer->mark_end(lexer);
      advance(lexer);
      if (lexer->lookahead == '#') {
        // The "&" alone is text if no number follows the "#", and the hash is left for an
        // expression. For a number reference the mark moves on behind the whole of it.
        lexer->mark_end(lexer);
        advance(lexer);
        if (lexer->lookahead == 'x' || lexer->lookahead == 'X') {
          advance(lexer);
          while (is_digit(lexer->lookahead) || (lexer->lookahead >= 'a' && lexer->lookahead <= 'f') ||
                 (lexer->lookahead >= 'A' && lexer->lookahead <= 'F')) {
            advance(lexer);
          }
        } else if (is_digit(lexer->lookahead)) {
          while (is_digit(lexer->lookahead)) advance(lexer);
        } else {
          return true;
        }
        if (lexer->lookahead == ';') advance(lexer);
        lexer->mark_end(lexer);
        consumed = has_text = true;
        continue;
      }
      if (cf_isalpha(lexer->lookahead)) {
        unsigned letters = 0;
        while (letters < 31 && cf_isalpha(lexer->lookahead)) {
          advance(lexer);
          letters++;
        }
        // Letters and a semicolon form a named entity, which is a token of its own. The end was
        // marked before the "&", so the text stops there. Without the semicolon the "&" and its
        // letters are text.
        if (lexer->lookahead == ';') break;
      }
      lexer->mark_end(lexer);
      consumed = has_text = true;
      continue;
    }
    advance(lexer);
    lexer->mark_end(lexer);
    consumed = true;
    // A line feed starts a run of white space and the first other character ends it. "\n  a" gives
    // a token because of the "a", "\n  " alone does not, and spaces without a line feed before
    // them count as text.
    if (c == '\n') blank_run = true;
    else if (!(blank_run && quillmere_iswspace(c))) blank_run = false;
    if (!blank_run) has_text = true;
  }
  // White space in front of a hash is kept as text, since it separates the output of the
  // expression from what comes before.
  return has_text || (consumed && lexer->lookahead == '#');
}

// The delimiter "</CF" and the innermost CFML tag's name, when that tag has
// the given type.
static bool cf_body_delimiter(const CfmlScanner *s, TagType type, char delimiter[256], unsigned *length) {
  if (s->cf_tags.size == 0) return false;
  const Tag *tag = &array_back(&s->cf_tags)->tag;
  // The delimiter has 4 fixed characters and the buffer 256, so a name of up to 251 fits. The type
  // is tested because the valid flags alone do not prove that the right tag is open.
  if (tag->type != type || tag->name.size > 251) return false;
  // Names are stored without their "cf", so it is put back: a query tag gives "</CFQUERY" with a
  // length of 9. Its last character needs no terminator because the length is returned.
  memcpy(delimiter, "</CF", 4);
  if (tag->name.size > 0) memcpy(delimiter + 4, tag->name.contents, tag->name.size);
  *length = 4 + tag->name.size;
  return true;
}

static inline bool matches_delimiter_byte(int32_t c, char byte) {
  return cf_toupper(c) == (int32_t)(unsigned char)byte;
}

// The body of a cfxml or cfquery tag, up to its end tag.
static bool scan_cf_body(const CfmlScanner *s, TSLexer *lexer, TagType type, int token) {
  char delimiter[256];
  unsigned length;
  if (!cf_body_delimiter(s, type, delimiter, &length)) return false;
  lexer->mark_end(lexer);
  unsigned position = 0;
  while (!at_eof(lexer)) {
    // While the delimiter is being matched no end is marked, so when the match is complete the
    // token ends before its "<". Even an empty body gives a token, as long as the right tag is
    // open.
    if (matches_delimiter_byte(lexer->lookahead, delimiter[position])) {
      position++;
      if (position == length) break;
      advance(lexer);
    } else if (position > 0) {
      lexer->mark_end(lexer);
      position = 0;
    } else {
      advance(lexer);
      lexer->mark_end(lexer);
    }
  }
  lexer->result_symbol = token;
  return true;
}

#define SCRIPT_CONTEXTS 16

// The body of a cfscript tag: strings, comments and hash expressions inside
// strings are read whole, so an end tag inside them does not end the body.
static bool scan_cf_script_body(const CfmlScanner *s, TSLexer *lexer) {
  char delimiter[256];
  unsigned length;
  if (!cf_body_delimiter(s, CF_SCRIPT, delimiter, &length)) return false;
  lexer->mark_end(lexer);
  // The open strings and expressions, innermost last. A quote character stands for a string in
  // such quotes, 0 for a hash expression inside a string, and -1 is used below when neither is
  // open.
  int32_t contexts[SCRIPT_CONTEXTS];
  unsigned depth = 0;
  unsigned position = 0;

  while (!at_eof(lexer)) {
    int32_t c = lexer->lookahead;
    int32_t context = depth > 0 ? contexts[depth - 1] : -1;

    // Inside a string only its own quote and "#" mean anything. For "a#f("b")#" the stack grows to
    // string, expression, string and shrinks back in reverse, so the inner quotes do not end the
    // outer string.
    if (context > 0) {
      advance(lexer);
      lexer->mark_end(lexer);
      if (c == context) {
        if (lexer->lookahead == context) {
          advance(lexer);
          lexer->mark_end(lexer);
        } else {
          depth--;
        }
      } else if (c == '#') {
        if (lexer->lookahead == '#') {
          advance(lexer);
          lexer->mark_end(lexer);
        } else if (depth < SCRIPT_CONTEXTS) {
          // Beyond the fixed number of levels nothing more is recorded; the test keeps the write
          // inside the array.
          contexts[depth++] = 0;
        }
      }
      continue;
    }

    if (c == '"' || c == '\'') {
      if (depth < SCRIPT_CONTEXTS) contexts[depth++] = c;
      advance(lexer);
      lexer->mark_end(lexer);
      position = 0;
      continue;
    }
    // Outside a string but within an expression, a hash ends that expression and the string around
    // it goes on.
    if (context == 0 && c == '#') {
      advance(lexer);
      lexer->mark_end(lexer);
      depth--;
      continue;
    }
    // Comments are read whole, so a quote in one opens no string and an end tag in one does not
    // end the body. They are text of the body, hence the mark behind each character.
    if (c == '/') {
      advance(lexer);
      lexer->mark_end(lexer);
      if (lexer->lookahead == '/') {
        while (!at_eof(lexer) && lexer->lookahead != '\n' && lexer->lookahead != '\r' &&
               lexer->lookahead != 0x2028 && lexer->lookahead != 0x2029) {
          advance(lexer);
          lexer->mark_end(lexer);
        }
      } else if (lexer->lookahead == '*') {
        advance(lexer);
        lexer->mark_end(lexer);
        while (!at_eof(lexer)) {
          int32_t d = lexer->lookahead;
          advance(lexer);
          lexer->mark_end(lexer);
          if (d == '*' && lexer->lookahead == '/') {
            advance(lexer);
            lexer->mark_end(lexer);
            break;
          }
        }
      }
      position = 0;
      continue;
    }
    // The end stays before the "<" until it is clear that no end tag starts here. A "</" continues
    // at index 2 of the delimiter, the two characters before it being matched already.
    if (c == '<') {
      advance(lexer);
      if (lexer->lookahead == '!') {
        advance(lexer);
        unsigned dashes = 0;
        while (lexer->lookahead == '-') {
          dashes++;
          advance(lexer);
        }
        if (dashes >= 3) skip_cfml_comment_body(lexer);
        lexer->mark_end(lexer);
        position = 0;
      } else if (lexer->lookahead == '/') {
        advance(lexer);
        position = 2;
      } else {
        lexer->mark_end(lexer);
        position = 0;
      }
      continue;
    }

    if (matches_delimiter_byte(c, delimiter[position])) {
      position++;
      if (position == length) break;
      advance(lexer);
    } else if (position > 0) {
      // As in scan_cf_body, the failed part becomes text and the current character is judged
      // again, this time with all the rules above.
      lexer->mark_end(lexer);
      position = 0;
    } else {
      advance(lexer);
      lexer->mark_end(lexer);
    }
  }
  lexer->result_symbol = CF_SCRIPT_CONTENT;
  return true;
}

// A word of at most 15 letters, lower-cased.
static unsigned read_lower_word(TSLexer *lexer, char word[16]) {
  // Stops after 15 letters even within a word. The rest then stays at the lookahead, and none of
  // the words that callers compare with is that long.
  unsigned n = 0;
  while (n < 15 && cf_isalpha(lexer->lookahead)) {
    word[n++] = lower_byte(lexer->lookahead);
    advance(lexer);
  }
  word[n] = 0;
  return n;
}

static bool advance_over_text(TSLexer *lexer, const char *text) {
  // After a mismatch the matching part has already been read. Callers have marked their token end
  // or give up on the token.
  for (const char *p = text; *p; p++) {
    if (lexer->lookahead != (unsigned char)*p) return false;
    advance(lexer);
  }
  return true;
}

// The kind of a cfsavecontent body, from an "@content" pragma in a CFML
// comment at its start; the token is empty.
static int savecontent_body_kind(TSLexer *lexer) {
  lexer->mark_end(lexer);
  while (quillmere_iswspace(lexer->lookahead)) advance(lexer);
  if (!advance_over_text(lexer, "<!---")) return CF_SAVECONTENT_BODY_CFML;
  while (quillmere_iswspace(lexer->lookahead)) advance(lexer);
  if (!advance_over_text(lexer, "@content")) return CF_SAVECONTENT_BODY_CFML;
  while (quillmere_iswspace(lexer->lookahead)) advance(lexer);
  char word[16];
  read_lower_word(lexer, word);
  if (strcmp(word, "script") == 0) return CF_SAVECONTENT_BODY_SCRIPT;
  if (strcmp(word, "css") == 0) return CF_SAVECONTENT_BODY_CSS;
  if (strcmp(word, "xml") == 0) return CF_SAVECONTENT_BODY_XML;
  if (strcmp(word, "sql") == 0) return CF_SAVECONTENT_BODY_SQL;
  if (strcmp(word, "raw") == 0) return CF_SAVECONTENT_BODY_RAW;
  if (strcmp(word, "html") == 0) return CF_SAVECONTENT_BODY_HTML;
  return CF_SAVECONTENT_BODY_CFML;
}

static bool scan_savecontent_content(const CfmlScanner *s, TSLexer *lexer) {
  char delimiter[256];
  unsigned length;
  if (!cf_body_delimiter(s, CF_SAVECONTENT, delimiter, &length)) return false;
  lexer->mark_end(lexer);
  bool has_text = false;
  while (!at_eof(lexer)) {
    if (lexer->lookahead != '<') {
      advance(lexer);
      lexer->mark_end(lexer);
      has_text = true;
      continue;
    }
    // The end is put before the "<" as long as it may begin the end tag. The comparison starts at
    // index 2 because "</" has been read by then.
    lexer->mark_end(lexer);
    advance(lexer);
    bool matched = false;
    if (lexer->lookahead == '/') {
      advance(lexer);
      matched = true;
      for (unsigned i = 2; i < length; i++) {
        if (!matches_delimiter_byte(lexer->lookahead, delimiter[i])) {
          matched = false;
          break;
        }
        advance(lexer);
      }
    }
    if (matched) break;
    // No end tag after all: what was read is text. The character that failed to match is still at
    // the lookahead, so a "<" there gets its own chance.
    lexer->mark_end(lexer);
    has_text = true;
  }
  lexer->result_symbol = CF_SAVECONTENT_CONTENT;
  // An empty body makes no token here, unlike in scan_cf_body.
  return has_text;
}

// A whole file written as a script component.
static bool scan_component_file(TSLexer *lexer) {
  // Leading white space and comments belong to the token, so they are advanced over and not
  // skipped.
  for (;;) {
    while (quillmere_iswspace(lexer->lookahead)) advance(lexer);
    if (lexer->lookahead != '/') break;
    advance(lexer);
    if (lexer->lookahead == '/') {
      while (!at_eof(lexer) && lexer->lookahead != '\n') advance(lexer);
    } else if (lexer->lookahead == '*') {
      advance(lexer);
      while (!at_eof(lexer)) {
        int32_t c = lexer->lookahead;
        advance(lexer);
        if (c == '*' && lexer->lookahead == '/') {
          advance(lexer);
          break;
        }
      }
    } else {
      return false;
    }
  }

  for (;;) {
    char word[16];
    read_lower_word(lexer, word);
    int32_t c = lexer->lookahead;
    // The word must be complete, so a name such as "component1" does not make the file a
    // component.
    if (is_ascii_letter(c) || is_digit(c) || quillmere_iswalnum(c) || c == '_') return false;
    // Any number of modifiers may come before the keyword, each leading to another round.
    if (strcmp(word, "abstract") == 0 || strcmp(word, "static") == 0 || strcmp(word, "final") == 0) {
      while (quillmere_iswspace(lexer->lookahead)) advance(lexer);
      continue;
    }
    if (strcmp(word, "component") == 0 || strcmp(word, "property") == 0 ||
        strcmp(word, "interface") == 0 || strcmp(word, "import") == 0) {
      while (!at_eof(lexer)) advance(lexer);
      lexer->mark_end(lexer);
      lexer->result_symbol = CF_COMPONENT_CONTENT;
      return true;
    }
    return false;
  }
}

// Dispatch

static bool any_valid(const bool *valid, const int *tokens, size_t count) {
  for (size_t i = 0; i < count; i++) {
    if (valid[tokens[i]]) return true;
  }
  return false;
}

// Where one of these can come next, the parser is already inside the name of a closing or branch
// tag, and no implicit CFML end is tried from a "<" or the end of input.
static const int BLOCK_CLOSERS[] = {
    END_CF_XML_NAME,      END_CF_QUERY_NAME, END_CF_SCRIPT_NAME,   END_CF_SAVECONTENT_NAME,
    END_CF_FUNCTION_NAME, END_CF_IF_NAME,    START_CF_ELSEIF_NAME, START_CF_ELSE_NAME,
};

// While a raw body is expected, names of start and end tags are not read, even if the parser would
// accept them.
static bool valid_raw_body(const bool *valid) {
  return valid[SCRIPT_TEXT] || valid[CF_XML_CONTENT] || valid[CF_QUERY_CONTENT] ||
         valid[CF_SCRIPT_CONTENT];
}

static bool scan_implicit_end_tags_at_boundary(CfmlScanner *s, TSLexer *lexer, const bool *valid,
                                               bool *applied) {
  *applied = true;
  // CFML ends take precedence over HTML ends. Once one of the two readers has run, it may have
  // moved the lexer, so `applied` tells the caller to accept its answer and try nothing else.
  if (valid[IMPLICIT_CF_END_TAG] &&
      !any_valid(valid, BLOCK_CLOSERS, sizeof(BLOCK_CLOSERS) / sizeof(BLOCK_CLOSERS[0]))) {
    return scan_cf_implicit_end_tag(s, lexer, true, true);
  }
  if (valid[HTML_IMPLICIT_END_TAG]) return scan_cf_implicit_end_tag(s, lexer, false, true);
  *applied = false;
  return false;
}

static bool scan_script_tail(TSLexer *lexer, const bool *valid, bool semicolon_end_marked) {
  if (valid[AUTOMATIC_SEMICOLON]) {
    bool comment_seen = false;
    // A comment with a line break ends the statement only where no binary operator could follow,
    // and the logical-or token serves as the sign of that.
    bool r = scan_automatic_semicolon(lexer, !valid[LOGICAL_OR], &comment_seen, semicolon_end_marked);
    // Behind a comment the lexer is no longer where a ternary operator would start, so a refusal
    // is final.
    if (r || comment_seen) return r;
    if (valid[TERNARY_QMARK] && lexer->lookahead == '?') return scan_ternary_qmark(lexer);
    return false;
  }
  if (valid[TERNARY_QMARK] || valid[TERNARY_QMARK_COLON]) return scan_ternary_qmark(lexer);
  return false;
}

// Tries the tokens in a fixed order. A reader that fails may already have moved the lexer, so most
// branches return its answer at once, and only a few fall through to the next test. Changing the
// order changes which token wins where several are valid.
static bool cfml_scan(CfmlScanner *s, TSLexer *lexer, const bool *valid) {
  bool semicolon_end_marked = false;
  bool deferred_semicolon = false;
  bool recovering = false;

  // Where text is expected, white space belongs to it and may not be skipped. Elsewhere it is
  // padding.
  if (!valid[HTML_TEXT] && !valid[SCRIPT_TEXT]) {
    // The semicolon belongs before the white space, so its end is marked first. The flag set below
    // keeps scan_automatic_semicolon from marking again further on.
    if (valid[AUTOMATIC_SEMICOLON]) lexer->mark_end(lexer);
    bool line_break = false;
    while (quillmere_iswspace(lexer->lookahead)) {
      if (is_line_break(lexer->lookahead)) line_break = true;
      skip(lexer);
    }
    semicolon_end_marked = valid[AUTOMATIC_SEMICOLON];
    // After a line break most characters settle the semicolon at once. For the ones listed here
    // another token may come first, such as a tag, a comment or a closing delimiter, so the
    // decision is left to the code below.
    if (valid[AUTOMATIC_SEMICOLON] && line_break) {
      int32_t c = lexer->lookahead;
      if (at_eof(lexer) || c == '/' || c == '<' || c == '>' || c == '?' || c == '}') {
        deferred_semicolon = true;
      } else {
        lexer->result_symbol = AUTOMATIC_SEMICOLON;
        bool comment_seen = false;
        return automatic_semicolon_after_newline(lexer, &comment_seen);
      }
    }
  }

  // In script the main lexer handles hashes, so this applies only where no semicolon could stand.
  if ((valid[START_HASH_EXPRESSION] || valid[HASH_SINGLE] || valid[HASH_EMPTY]) &&
      !valid[AUTOMATIC_SEMICOLON] && lexer->lookahead == '#') {
    return scan_hash(s, lexer);
  }

  // A script component fills the whole file, so it is tried only while no tag is open.
  if (valid[CF_COMPONENT_CONTENT] && s->html.tags.size == 0 && s->cf_tags.size == 0) {
    if (scan_component_file(lexer)) return true;
  }

  if (valid[SCRIPT_TEXT] && !valid[HTML_START_TAG_NAME] && !valid[HTML_END_TAG_NAME] &&
      s->html.tags.size > 0) {
    if (scan_raw_script_text(s, lexer)) return true;
  }

  // A semicolon belongs to script and text to markup, so both are valid at once only while the
  // parser recovers from an error. Only a "<" or the end of input is handled then; anything else
  // is left to the parser, which passes over it.
  if (valid[AUTOMATIC_SEMICOLON] && valid[HTML_TEXT]) {
    if (!at_eof(lexer) && lexer->lookahead != '<') return false;
    recovering = true;
  } else {
    if (valid[CF_XML_CONTENT]) return scan_cf_body(s, lexer, CF_XML, CF_XML_CONTENT);
    if (valid[CF_QUERY_CONTENT]) return scan_cf_body(s, lexer, CF_QUERY, CF_QUERY_CONTENT);
    if (valid[CF_SCRIPT_CONTENT]) return scan_cf_script_body(s, lexer);
    bool any_kind = false;
    for (int kind = CF_SAVECONTENT_BODY_CFML; kind <= CF_SAVECONTENT_BODY_RAW; kind++) {
      if (valid[kind]) any_kind = true;
    }
    if (any_kind && s->cf_tags.size > 0 && array_back(&s->cf_tags)->tag.type == CF_SAVECONTENT) {
      int kind = savecontent_body_kind(lexer);
      if (valid[kind]) {
        lexer->result_symbol = kind;
        return true;
      }
    }
    if (valid[CF_SAVECONTENT_CONTENT]) return scan_savecontent_content(s, lexer);
    // Returns false when a tag follows directly or after a line end and indentation, and the tag
    // is then handled below.
    if (valid[HTML_TEXT] && scan_html_text(s, lexer, valid, false)) return true;
  }

  int32_t c = lexer->lookahead;
  if (at_eof(lexer)) {
    bool applied;
    bool result = scan_implicit_end_tags_at_boundary(s, lexer, valid, &applied);
    if (applied) return result;
  } else if (c == '/') {
    advance(lexer);
    if (lexer->lookahead == '*' || lexer->lookahead == '/') {
      // A line break was seen earlier and a comment follows it. The comment is passed over, and
      // the first thing behind it decides about the semicolon; without such a break the comment is
      // left to the grammar.
      if (!deferred_semicolon) return false;
      scan_script_comment(lexer);
      lexer->result_symbol = AUTOMATIC_SEMICOLON;
      bool comment_seen = false;
      return automatic_semicolon_after_newline(lexer, &comment_seen);
    }
    if (lexer->lookahead == '>') {
      // The order of these tests matters: the first two fit CFML tags with and without an entry on
      // the stack, and only the former pops one.
      if (valid[CF_SELF_CLOSING_TAG_DELIMITER]) return scan_cf_self_closing_tag_delimiter(s, lexer);
      if (valid[CF_VOID_SELF_CLOSING_TAG_DELIMITER]) {
        advance(lexer);
        lexer->mark_end(lexer);
        lexer->result_symbol = CF_VOID_SELF_CLOSING_TAG_DELIMITER;
        return true;
      }
      if (valid[HTML_SELF_CLOSING_TAG_DELIMITER]) return scan_html_self_closing_tag_delimiter(s, lexer);
      // A tag that is not self-closing for the grammar may still be written with "/>", which then
      // ends it like a plain ">" and leaves the stack as it is.
      if (valid[CF_TAG_END]) {
        advance(lexer);
        lexer->mark_end(lexer);
        lexer->result_symbol = CF_TAG_END;
        return true;
      }
      if (valid[HTML_TAG_END]) {
        s->in_imported_tag = 0;
        advance(lexer);
        lexer->mark_end(lexer);
        lexer->result_symbol = HTML_TAG_END;
        return true;
      }
    }
  } else if (c == ';') {
    return false;
  } else if (c == '<') {
    // An implicit end tag is an empty token before the "<". Marking it here leaves the readers
    // below free to look at the tag that follows.
    lexer->mark_end(lexer);
    advance(lexer);
    int32_t next = lexer->lookahead;
    if (valid[CF_COMMENT] && next == '!') {
      // An HTML comment is accepted if any other external token is valid as well. If the CFML
      // comment is the only one, the parser is at a place where just that may stand.
      bool lenient = false;
      for (int i = 0; i < EXTERNAL_TOKEN_COUNT_CFML; i++) {
        if (i != CF_COMMENT && valid[i]) lenient = true;
      }
      advance(lexer);
      return scan_cf_comment(lexer, lenient, recovering);
    }
    // A "<" that no name or markup character follows is text, as in "a < b".
    if (valid[HTML_TEXT] && !at_eof(lexer) && !cf_isalpha(next) && next != '!' && next != '#' &&
        next != '/' && next != '?') {
      if (scan_html_text(s, lexer, valid, true)) return true;
    }
    bool applied;
    bool result = scan_implicit_end_tags_at_boundary(s, lexer, valid, &applied);
    if (applied) return result;
    // The "<" is consumed: no script token can follow from here.
    return false;
  } else {
    static const int START_NAMES[] = {
        CF_TAG_NAME,          START_CF_VOID_NAME,        START_CF_SET_NAME,
        START_CF_IF_NAME,     START_CF_ELSEIF_NAME,      START_CF_ELSE_NAME,
        START_CF_RETURN_NAME, START_CF_OUTPUT_NAME,      START_CF_XML_NAME,
        START_CF_QUERY_NAME,  START_CF_SCRIPT_NAME,      START_CF_SAVECONTENT_NAME,
        START_CF_FUNCTION_NAME, START_CF_COMPONENT_NAME, HTML_START_TAG_NAME,
        HTML_SCRIPT_START_TAG_NAME,
    };
    bool raw_body = valid_raw_body(valid);
    // No "<" is at the lookahead, so this is the inside of a tag whose opening the main lexer has
    // read. Start names come first, then end names, then implicit ends.
    if (!raw_body && any_valid(valid, START_NAMES, sizeof(START_NAMES) / sizeof(START_NAMES[0]))) {
      return scan_cf_start_tag_name(s, lexer, valid_cf_start_tag_name(valid));
    }
    if (!raw_body && (valid_cf_end_tag_name(valid) || valid[HTML_END_TAG_NAME])) {
      // When both a CFML and an HTML end name are valid, the name is read as CFML.
      return scan_cf_end_tag_name(s, lexer, valid_cf_end_tag_name(valid));
    }
    if (valid[HTML_IMPLICIT_END_TAG]) return scan_cf_implicit_end_tag(s, lexer, false, false);
    if (valid[IMPLICIT_CF_END_TAG]) return scan_cf_implicit_end_tag(s, lexer, true, false);
    if (valid[HTML_ERRONEOUS_END_TAG_NAME]) {
      if (c == '#') return scan_erroneous_dynamic_end_tag_name(lexer);
      return scan_cf_end_tag_name(s, lexer, false);
    }
    if (valid[ERRONEOUS_CF_END_TAG_NAME] || valid[END_CF_COMPONENT_NAME]) {
      return scan_cf_end_tag_name(s, lexer, true);
    }
    if (c == '>' && valid[CF_TAG_END]) {
      advance(lexer);
      lexer->mark_end(lexer);
      lexer->result_symbol = CF_TAG_END;
      return true;
    }
    if (c == '>' && valid[HTML_TAG_END]) {
      // The attributes of an imported tag end with this delimiter, so hashes in the body follow
      // the usual rules again.
      s->in_imported_tag = 0;
      advance(lexer);
      lexer->mark_end(lexer);
      lexer->result_symbol = HTML_TAG_END;
      return true;
    }
  }

  // During recovery no semicolon or operator is offered, as that would put script tokens into
  // markup.
  if (recovering) return false;
  return scan_script_tail(lexer, valid, semicolon_end_marked);
}

// Lifetime and saved state

static void clear_cf_stack(CfmlScanner *s) {
  // Frees the names and keeps the array itself, which the next parse fills again.
  for (uint32_t i = 0; i < s->cf_tags.size; i++) release_tag(&s->cf_tags.contents[i].tag);
  s->cf_tags.size = 0;
}

static void clear_html_stack(CfmlScanner *s) {
  for (uint32_t i = 0; i < s->html.tags.size; i++) release_tag(&s->html.tags.contents[i]);
  s->html.tags.size = 0;
}

// Written byte by byte, lowest first, so the layout does not depend on the machine's byte order or
// alignment.
static inline void write_u16(char *buffer, unsigned offset, uint32_t value) {
  buffer[offset] = (char)(value & 0xFF);
  buffer[offset + 1] = (char)((value >> 8) & 0xFF);
}

static inline void write_u32(char *buffer, unsigned offset, uint32_t value) {
  for (unsigned i = 0; i < 4; i++) buffer[offset + i] = (char)((value >> (8 * i)) & 0xFF);
}

static inline uint32_t read_u16(const unsigned char *bytes, unsigned offset) {
  return (uint32_t)bytes[offset] | ((uint32_t)bytes[offset + 1] << 8);
}

static inline uint32_t read_u32(const unsigned char *bytes, unsigned offset) {
  return (uint32_t)bytes[offset] | ((uint32_t)bytes[offset + 1] << 8) |
         ((uint32_t)bytes[offset + 2] << 16) | ((uint32_t)bytes[offset + 3] << 24);
}

// One stack: the count written, the count open (capped), and the entries
// that end at most at `limit`. A placeholder ends the entries like an entry
// that does not fit: either way it comes back as a placeholder, and a state
// restored from these bytes saves the same bytes again.
static unsigned write_stack(char *buffer, unsigned offset, unsigned limit, uint32_t size,
                            const Tag *(*tag_at)(const CfmlScanner *, uint32_t, uint32_t *),
                            const CfmlScanner *s) {
  // The true height is written next to the number of entries that fit, so a restored stack has the
  // right depth even when its inner entries are lost.
  uint32_t total = size > TAG_SCANNER_MAX_COUNT ? TAG_SCANNER_MAX_COUNT : size;
  // The first 4 bytes are for the two counts. They are filled in at the end, when the number of
  // written entries is known.
  unsigned position = offset + 4;
  uint32_t written = 0;
  for (; written < total; written++) {
    uint32_t html_depth;
    const Tag *tag = tag_at(s, written, &html_depth);
    if (tag->type == END) break;
    if (TAG_SCANNER_NAMED_TYPE(tag->type)) {
      uint32_t length = tag->name.size > 255 ? 255 : tag->name.size;
      // Room is needed for the type, the length, the name and the depth. The first entry that does
      // not fit ends the list, even if a shorter one behind it would fit, so that written entries
      // have no gap.
      if (position + length + 6 > limit) break;
      buffer[position++] = (char)tag->type;
      buffer[position++] = (char)length;
      if (length > 0) memcpy(&buffer[position], tag->name.contents, length);
      position += length;
      write_u32(buffer, position, html_depth);
      position += 4;
    } else {
      if (position + 1 > limit) break;
      buffer[position++] = (char)tag->type;
    }
  }
  write_u16(buffer, offset, written);
  write_u16(buffer, offset + 2, total);
  return position;
}

// HTML elements have no depth of their own. A zero is supplied so that both stacks share one
// format.
static const Tag *html_tag_at(const CfmlScanner *s, uint32_t index, uint32_t *html_depth) {
  *html_depth = 0;
  return &s->html.tags.contents[index];
}

static const Tag *cf_tag_at(const CfmlScanner *s, uint32_t index, uint32_t *html_depth) {
  *html_depth = s->cf_tags.contents[index].html_depth;
  return &s->cf_tags.contents[index].tag;
}

static unsigned cfml_serialize(const CfmlScanner *s, char *buffer) {
  unsigned prefixes = s->import_prefixes_length > IMPORT_PREFIXES_SIZE ? IMPORT_PREFIXES_SIZE
                                                                       : s->import_prefixes_length;
  // The limit reserves what has to follow: 4 bytes for the header of the second stack, 12 for the
  // counters and flags, and the prefixes. The second call reserves only the last two. With empty
  // stacks and no prefixes the result is 4 + 4 + 12 = 20 bytes.
  unsigned position = write_stack(buffer, 0, STATE_SIZE - 16 - prefixes, s->html.tags.size, html_tag_at, s);
  position = write_stack(buffer, position, STATE_SIZE - 12 - prefixes, s->cf_tags.size, cf_tag_at, s);
  // cfml_deserialize reads the fields back in this order and with these widths, so both have to
  // change together.
  write_u16(buffer, position, s->output_depth);
  write_u16(buffer, position + 2, s->component_depth);
  write_u16(buffer, position + 4, s->output_component_depth);
  write_u32(buffer, position + 6, s->function_output_bits);
  buffer[position + 10] = (char)s->in_imported_tag;
  buffer[position + 11] = (char)prefixes;
  position += 12;
  if (prefixes > 0) memcpy(&buffer[position], s->import_prefixes, prefixes);
  return position + prefixes;
}

// Restores one stack's entries into `tag` and `html_depth` slots; entries
// that the bytes do not hold come back as placeholders.
static void read_entry(Tag *tag, uint32_t *html_depth, const unsigned char *bytes, unsigned length,
                       unsigned *position, bool *failed, bool present) {
  // Once one entry is missing, the position of the next is unknown, so `failed` turns all later
  // ones into placeholders as well.
  if (*failed || !present || *position >= length) {
    tag->type = END;
    tag->name.size = 0;
    *html_depth = 0;
    *failed = true;
    return;
  }
  unsigned char type = bytes[*position];
  if (TAG_SCANNER_NAMED_TYPE(type)) {
    // The length byte must exist, and the name with its depth must lie within the buffer, before
    // either is read.
    if (*position + 1 >= length || *position + bytes[*position + 1] + 6 > length) {
      tag->type = END;
      tag->name.size = 0;
      *html_depth = 0;
      *failed = true;
      return;
    }
    uint32_t name_length = bytes[*position + 1];
    tag->type = (TagType)type;
    // The entry's old buffer is used again when it is large enough, as the parser restores states
    // very often.
    if (tag->name.capacity < name_length) array_reserve(&tag->name, name_length);
    if (name_length > 0) memcpy(tag->name.contents, &bytes[*position + 2], name_length);
    tag->name.size = name_length;
    *html_depth = read_u32(bytes, *position + 2 + name_length);
    *position += name_length + 6;
  } else {
    tag->type = (TagType)type;
    tag->name.size = 0;
    *html_depth = 0;
    *position += 1;
  }
}

static void cfml_deserialize(CfmlScanner *s, const char *buffer, unsigned length) {
  // Cleared first, so that fields the bytes do not reach are 0 and do not keep values from another
  // state.
  s->output_depth = 0;
  s->component_depth = 0;
  s->output_component_depth = 0;
  s->function_output_bits = 0;
  s->import_prefixes_length = 0;
  s->in_imported_tag = 0;
  // An empty state is the start of a parse: no tag is open.
  if (length == 0) {
    clear_html_stack(s);
    clear_cf_stack(s);
    return;
  }

  const unsigned char *bytes = (const unsigned char *)buffer;
  unsigned position = 0;
  uint32_t written = 0, total = 0;
  if (length >= 4) {
    written = read_u16(bytes, 0);
    total = read_u16(bytes, 2);
    position = 4;
  }
  while (s->html.tags.size > total) pop_html_tag(s);
  if (s->html.tags.capacity < total) array_reserve(&s->html.tags, total);
  while (s->html.tags.size < total) {
    Tag tag = {.type = END, .name = array_new()};
    array_push(&s->html.tags, tag);
  }
  bool failed = false;
  for (uint32_t j = 0; j < total; j++) {
    uint32_t html_depth;
    // Entries from `written` on were open but not saved, and come back as placeholders.
    read_entry(&s->html.tags.contents[j], &html_depth, bytes, length, &position, &failed, j < written);
  }

  written = total = 0;
  // The second stack begins where the entries of the first one ended. Without a full header both
  // counts stay 0 and the stack is emptied.
  if (position + 4 <= length) {
    written = read_u16(bytes, position);
    total = read_u16(bytes, position + 2);
    position += 4;
  }
  while (s->cf_tags.size > total) pop_cf_tag(s);
  if (s->cf_tags.capacity < total) array_reserve(&s->cf_tags, total);
  while (s->cf_tags.size < total) {
    CfTag tag = {.tag = {.type = END, .name = array_new()}, .html_depth = 0};
    array_push(&s->cf_tags, tag);
  }
  failed = false;
  for (uint32_t j = 0; j < total; j++) {
    CfTag *entry = &s->cf_tags.contents[j];
    read_entry(&entry->tag, &entry->html_depth, bytes, length, &position, &failed, j < written);
  }

  uint16_t *counters[] = {&s->output_depth, &s->component_depth, &s->output_component_depth};
  for (unsigned i = 0; i < 3; i++) {
    if (position + 2 <= length) {
      *counters[i] = (uint16_t)read_u16(bytes, position);
      position += 2;
    }
  }
  if (position + 4 <= length) {
    s->function_output_bits = read_u32(bytes, position);
    position += 4;
  }
  if (position + 2 <= length) {
    s->in_imported_tag = bytes[position] != 0;
    unsigned prefixes = bytes[position + 1];
    position += 2;
    // The prefixes are taken only if they fit both the array and the remaining bytes; otherwise
    // the list stays empty.
    if (prefixes <= IMPORT_PREFIXES_SIZE && position + prefixes <= length) {
      if (prefixes > 0) memcpy(s->import_prefixes, &bytes[position], prefixes);
      s->import_prefixes_length = (uint8_t)prefixes;
    }
  }
}

// Zeroed memory is a valid start: both arrays are empty, the counters are 0 and no prefix is
// known.
void *tree_sitter_cfml_external_scanner_create(void) { return calloc(1, sizeof(CfmlScanner)); }

void tree_sitter_cfml_external_scanner_destroy(void *payload) {
  CfmlScanner *s = payload;
  // Each entry owns the buffer of its name, so the names are freed before the arrays that hold
  // them.
  for (uint32_t i = 0; i < s->html.tags.size; i++) release_tag(&s->html.tags.contents[i]);
  array_delete(&s->html.tags);
  for (uint32_t i = 0; i < s->cf_tags.size; i++) release_tag(&s->cf_tags.contents[i].tag);
  array_delete(&s->cf_tags);
  free(s);
}

unsigned tree_sitter_cfml_external_scanner_serialize(void *payload, char *buffer) {
  return cfml_serialize(payload, buffer);
}

void tree_sitter_cfml_external_scanner_deserialize(void *payload, const char *buffer, unsigned length) {
  cfml_deserialize(payload, buffer, length);
}

bool tree_sitter_cfml_external_scanner_scan(void *payload, TSLexer *lexer, const bool *valid_symbols) {
  return cfml_scan(payload, lexer, valid_symbols);
}
