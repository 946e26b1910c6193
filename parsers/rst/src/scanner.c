/*
 * Recognises the external tokens of a tree-sitter grammar for reStructuredText: block markers,
 * changes of indentation, inline markup and plain text. A scan call stores the lexer and the table
 * of valid tokens in the payload, and rst_scanner_scan then picks a routine from the character at
 * the cursor and the tokens the parser accepts there. Routines read far ahead, because a token
 * ends where mark_end was last called and not where reading stopped; many that miss their
 * construct fall back to a text token ending at an earlier mark. What lasts between calls is the
 * stack of indentation widths: markers that open a body push, a dedent pops, and serialize and
 * deserialize carry the stack along with the parse.
 */
#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

// External tokens, in the grammar's order.
enum TokenType {
  // The order is a contract: valid_symbols is indexed with these values and result_symbol is set
  // to them, so adding or moving one needs the same change in the grammar.
  T_NEWLINE,
  T_BLANKLINE,
  T_INDENT,
  T_NEWLINE_INDENT,
  T_DEDENT,
  T_OVERLINE,
  T_UNDERLINE,
  T_TRANSITION,
  T_CHAR_BULLET,
  T_NUMERIC_BULLET,
  T_FIELD_MARK,
  T_FIELD_MARK_END,
  T_LITERAL_INDENTED_BLOCK_MARK,
  T_LITERAL_QUOTED_BLOCK_MARK,
  T_QUOTED_LITERAL_BLOCK,
  T_LINE_BLOCK_MARK,
  T_ATTRIBUTION_MARK,
  T_DOCTEST_BLOCK_MARK,
  T_TEXT,
  T_EMPHASIS,
  T_STRONG,
  T_INTERPRETED_TEXT,
  T_INTERPRETED_TEXT_PREFIX,
  T_ROLE_NAME_PREFIX,
  T_ROLE_NAME_SUFFIX,
  T_LITERAL,
  T_SUBSTITUTION_REFERENCE,
  T_INLINE_TARGET,
  T_FOOTNOTE_REFERENCE,
  T_CITATION_REFERENCE,
  T_REFERENCE,
  T_STANDALONE_HYPERLINK,
  T_EXPLICIT_MARKUP_START,
  T_FOOTNOTE_LABEL,
  T_CITATION_LABEL,
  T_TARGET_NAME,
  T_ANONYMOUS_TARGET_MARK,
  T_DIRECTIVE_NAME,
  T_SUBSTITUTION_MARK,
  // Given in place of T_EXPLICIT_MARKUP_START when nothing follows the two dots and the next line
  // is blank too. It opens no body, so no indentation is pushed for it.
  T_EMPTY_COMMENT,
  // No routine produces this token. Finding it valid is how rst_scanner_scan knows that the parser
  // is recovering from an error.
  T_INVALID_TOKEN,
};

// What a start-string may open.
enum {
  // The values are bits because one start-string can open several constructs. A single backquote
  // passes 4 + 8 + 512 = 524, and the end-string then decides which of the three it was.
  INLINE_EMPHASIS = 1,
  INLINE_STRONG = 2,
  INLINE_INTERPRETED = 4,
  INLINE_INTERPRETED_ROLE = 8,
  INLINE_LITERAL = 16,
  INLINE_SUBSTITUTION = 32,
  INLINE_TARGET = 64,
  INLINE_FOOTNOTE = 128,
  INLINE_CITATION = 256,
  INLINE_REFERENCE = 512,
};

// With four-byte entries 99 levels take 396 bytes, which fits in tree-sitter's 1024-byte
// serialization buffer. Raising the limit past 256 would make serialize cut off the innermost
// levels.
#define RST_MAX_INDENT_LEVELS 99
#define RST_INDENT_STACK_BYTES (RST_MAX_INDENT_LEVELS * (unsigned)sizeof(int32_t))

typedef struct RstScanner RstScanner;

struct RstScanner {
  // The lexer and valid_symbols are borrowed from the runtime and set anew by each scan call; they
  // must not be used outside one.
  TSLexer *lexer;
  const bool *valid_symbols;
  // A copy of the lexer's lookahead, refreshed by advance and skip. Moving the lexer directly
  // would leave it stale, and every character test reads this copy.
  int32_t lookahead;
  // The character consumed last in this call. Before the first advance it equals lookahead, since
  // what stood before the token is not known here.
  int32_t previous;
  void (*advance)(RstScanner *);
  void (*skip)(RstScanner *);
  // Owned by the payload and allocated once at full size. The outermost level is at index 0, and
  // an empty stack stands for width 0.
  int32_t *indent_stack;
  unsigned indent_length;
  void (*push)(RstScanner *, int32_t);
  int32_t (*pop)(RstScanner *);
  int32_t (*back)(RstScanner *);
  unsigned (*serialize)(RstScanner *, char *);
  void (*deserialize)(RstScanner *, const char *, unsigned);
  bool (*scan)(RstScanner *);
};

// Cursor and stack operations

// A carriage return after a consumed character is passed over, so a CR LF
// pair reads as a line feed.
static void rst_scanner_advance(RstScanner *s) {
  s->previous = s->lookahead;
  s->lexer->advance(s->lexer, false);
  // One carriage return is passed per step, and one already under the cursor when a scan starts is
  // seen as it is, so the newline tests still have to accept it.
  if (s->lexer->lookahead == '\r') s->lexer->advance(s->lexer, false);
  s->lookahead = s->lexer->lookahead;
}

// Moves past a character as white space that belongs to no token. Unlike advance it does not pass
// over a carriage return, so scan_line_structure meets that character itself.
static void rst_scanner_skip(RstScanner *s) {
  s->previous = s->lookahead;
  s->lexer->advance(s->lexer, true);
  s->lookahead = s->lexer->lookahead;
}

// A width beyond the 99th level is dropped, which keeps the write inside the array.
static void rst_scanner_push(RstScanner *s, int32_t width) {
  if (s->indent_length < RST_MAX_INDENT_LEVELS) s->indent_stack[s->indent_length++] = width;
}

static int32_t rst_scanner_pop(RstScanner *s) {
  if (s->indent_length == 0) return 0;
  return s->indent_stack[--s->indent_length];
}

// An empty stack answers 0, the document's left edge, so callers can compare and add widths
// without testing for it.
static int32_t rst_scanner_back(RstScanner *s) {
  if (s->indent_length == 0) return 0;
  return s->indent_stack[s->indent_length - 1];
}

// Copies the widths as raw int32_t values, lowest level first; three open levels give 12 bytes.
// Only deserialize reads them back, so byte order does not matter.
static unsigned rst_scanner_serialize(RstScanner *s, char *buffer) {
  unsigned length = s->indent_length * (unsigned)sizeof(int32_t);
  if (length > TREE_SITTER_SERIALIZATION_BUFFER_SIZE) length = TREE_SITTER_SERIALIZATION_BUFFER_SIZE;
  memcpy(buffer, s->indent_stack, length);
  return length;
}

static void rst_scanner_deserialize(RstScanner *s, const char *buffer, unsigned length) {
  // A zero length means an empty stack. The payload may hold levels from earlier use, so the count
  // has to be reset here and not left alone.
  if (buffer == NULL || length == 0) {
    s->indent_length = 0;
    return;
  }
  // Cutting the length to the array's size keeps the copy within the allocation, and the division
  // below counts whole entries only.
  if (length > RST_INDENT_STACK_BYTES) length = RST_INDENT_STACK_BYTES;
  memcpy(s->indent_stack, buffer, length);
  s->indent_length = length / (unsigned)sizeof(int32_t);
}

static bool rst_scanner_scan(RstScanner *s);

// Character classes

static bool is_newline(int32_t c) { return c == 0 || c == '\n' || c == '\r'; }

static bool is_space(int32_t c) {
  return c == '\t' || c == 0x0B || c == 0x0C || c == ' ' || c == 0xA0;
}

// The end of input, read as 0, counts as a newline and so as white space. A marker at the very end
// therefore passes the tests for white space after it, and loops that run up to a line end stop
// there.
static bool is_space_char(int32_t c) { return is_space(c) || is_newline(c); }

// The no-break space is in is_space but not here, so it ends the run that consume_indentation
// measures.
static bool is_indentation(int32_t c) { return c == ' ' || c == '\t' || c == 0x0B || c == 0x0C; }

// Consumes the white space and returns its width. A tab adds a flat 8 and does not round up to a
// tab stop, so a space followed by a tab gives 9. Nothing is marked, so the token does not grow
// unless the caller marks afterwards.
static int32_t consume_indentation(RstScanner *s) {
  int32_t width = 0;
  while (is_indentation(s->lookahead)) {
    width += s->lookahead == '\t' ? 8 : 1;
    s->advance(s);
  }
  return width;
}

// The four ranges are all printable ASCII characters other than letters, digits and the space.
static bool is_adornment_char(int32_t c) {
  return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
         (c >= 0x7B && c <= 0x7E);
}

static bool is_alpha(int32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

static bool is_digit(int32_t c) { return c >= '0' && c <= '9'; }

static bool is_alnum(int32_t c) { return is_alpha(c) || is_digit(c); }

// The full stop, hyphen and colon are end characters as well, while the plus sign and the low line
// are not. This overlap is why the word routines test for a separator separately from an end
// character.
static bool is_separator(int32_t c) {
  return c == '+' || c == '-' || c == '.' || c == ':' || c == '_';
}

static bool is_enumerator_char(int32_t c) { return is_digit(c) || c == '#' || is_alpha(c); }

// Only the letters are tested, not whether a run of them forms a proper numeral.
static bool is_lower_roman_char(int32_t c) {
  return c == 'c' || c == 'd' || c == 'i' || c == 'l' || c == 'm' || c == 'v' || c == 'x';
}

static bool is_upper_roman_char(int32_t c) {
  return c == 'C' || c == 'D' || c == 'I' || c == 'L' || c == 'M' || c == 'V' || c == 'X';
}

static bool is_bullet_char(int32_t c) {
  return c == '*' || c == '+' || c == '-' || c == 0x2022 || c == 0x2023 || c == 0x2043;
}

// Both ends belong to the range; a single character has first equal to last.
typedef struct {
  int32_t first;
  int32_t last;
} CodeRange;

// Holds nothing below 0x80, since is_opener decides those by comparison. Some ranges, such as
// 0x2018 to 0x201F, are in the table of closers too, so those characters count on either side of
// inline markup.
static const CodeRange OPENERS_BEYOND_ASCII[] = {
  {0x00AB, 0x00AB}, {0x00BB, 0x00BB}, {0x0F3A, 0x0F3A}, {0x0F3C, 0x0F3C}, {0x169B, 0x169B},
  {0x2018, 0x201F}, {0x2039, 0x203A}, {0x2045, 0x2045}, {0x207D, 0x207D}, {0x208D, 0x208D},
  {0x2329, 0x2329}, {0x2768, 0x2768}, {0x276A, 0x276A}, {0x276C, 0x276C}, {0x276E, 0x276E},
  {0x2770, 0x2770}, {0x2772, 0x2772}, {0x2774, 0x2774}, {0x27C5, 0x27C5}, {0x27E6, 0x27E6},
  {0x27E8, 0x27E8}, {0x27EA, 0x27EA}, {0x27EC, 0x27EC}, {0x27EE, 0x27EE}, {0x2983, 0x2983},
  {0x2985, 0x2985}, {0x2987, 0x2987}, {0x2989, 0x2989}, {0x298B, 0x298B}, {0x298D, 0x298D},
  {0x298F, 0x298F}, {0x2991, 0x2991}, {0x2993, 0x2993}, {0x2995, 0x2995}, {0x2997, 0x2997},
  {0x29D8, 0x29D8}, {0x29DA, 0x29DA}, {0x29FC, 0x29FC}, {0x2E02, 0x2E05}, {0x2E09, 0x2E0A},
  {0x2E0C, 0x2E0D}, {0x2E1C, 0x2E1D}, {0x2E20, 0x2E22}, {0x2E24, 0x2E24}, {0x2E26, 0x2E26},
  {0x2E28, 0x2E28}, {0x3008, 0x3008}, {0x300A, 0x300A}, {0x300C, 0x300C}, {0x300E, 0x300E},
  {0x3010, 0x3010}, {0x3014, 0x3014}, {0x3016, 0x3016}, {0x3018, 0x3018}, {0x301A, 0x301A},
  {0x301D, 0x301D}, {0xFD3E, 0xFD3E}, {0xFE17, 0xFE17}, {0xFE35, 0xFE35}, {0xFE37, 0xFE37},
  {0xFE39, 0xFE39}, {0xFE3B, 0xFE3B}, {0xFE3D, 0xFE3D}, {0xFE3F, 0xFE3F}, {0xFE41, 0xFE41},
  {0xFE43, 0xFE43}, {0xFE47, 0xFE47}, {0xFE59, 0xFE59}, {0xFE5B, 0xFE5B}, {0xFE5D, 0xFE5D},
  {0xFF08, 0xFF08}, {0xFF3B, 0xFF3B}, {0xFF5B, 0xFF5B}, {0xFF5F, 0xFF5F}, {0xFF62, 0xFF62},
};

static const CodeRange CLOSERS_BEYOND_ASCII[] = {
  {0x00AB, 0x00AB}, {0x00BB, 0x00BB}, {0x0F3B, 0x0F3B}, {0x0F3D, 0x0F3D}, {0x169C, 0x169C},
  {0x2018, 0x201F}, {0x2039, 0x203A}, {0x2046, 0x2046}, {0x207E, 0x207E}, {0x208E, 0x208E},
  {0x232A, 0x232A}, {0x2769, 0x2769}, {0x276B, 0x276B}, {0x276D, 0x276D}, {0x276F, 0x276F},
  {0x2771, 0x2771}, {0x2773, 0x2773}, {0x2775, 0x2775}, {0x27C6, 0x27C6}, {0x27E7, 0x27E7},
  {0x27E9, 0x27E9}, {0x27EB, 0x27EB}, {0x27ED, 0x27ED}, {0x27EF, 0x27EF}, {0x2984, 0x2984},
  {0x2986, 0x2986}, {0x2988, 0x2988}, {0x298A, 0x298A}, {0x298C, 0x298C}, {0x298E, 0x298E},
  {0x2990, 0x2990}, {0x2992, 0x2992}, {0x2994, 0x2994}, {0x2996, 0x2996}, {0x2998, 0x2998},
  {0x29D9, 0x29D9}, {0x29DB, 0x29DB}, {0x29FD, 0x29FD}, {0x2E02, 0x2E05}, {0x2E09, 0x2E0A},
  {0x2E0C, 0x2E0D}, {0x2E1C, 0x2E1D}, {0x2E20, 0x2E21}, {0x2E23, 0x2E23}, {0x2E25, 0x2E25},
  {0x2E27, 0x2E27}, {0x2E29, 0x2E29}, {0x3009, 0x3009}, {0x300B, 0x300B}, {0x300D, 0x300D},
  {0x300F, 0x300F}, {0x3011, 0x3011}, {0x3015, 0x3015}, {0x3017, 0x3017}, {0x3019, 0x3019},
  {0x301B, 0x301B}, {0x301E, 0x301F}, {0xFD3F, 0xFD3F}, {0xFE18, 0xFE18}, {0xFE36, 0xFE36},
  {0xFE38, 0xFE38}, {0xFE3A, 0xFE3A}, {0xFE3C, 0xFE3C}, {0xFE3E, 0xFE3E}, {0xFE40, 0xFE40},
  {0xFE42, 0xFE42}, {0xFE44, 0xFE44}, {0xFE48, 0xFE48}, {0xFE5A, 0xFE5A}, {0xFE5C, 0xFE5C},
  {0xFE5E, 0xFE5E}, {0xFF09, 0xFF09}, {0xFF3D, 0xFF3D}, {0xFF5D, 0xFF5D}, {0xFF60, 0xFF60},
  {0xFF63, 0xFF63},
};

static const CodeRange DELIMITERS_BEYOND_ASCII[] = {
  {0x00A1, 0x00A1}, {0x00B7, 0x00B7}, {0x00BF, 0x00BF}, {0x037E, 0x037E}, {0x0387, 0x0387},
  {0x055A, 0x055F}, {0x0589, 0x058A}, {0x05BE, 0x05BE}, {0x05C0, 0x05C0}, {0x05C3, 0x05C3},
  {0x05C6, 0x05C6}, {0x05F3, 0x05F4}, {0x0609, 0x060A}, {0x060C, 0x060D}, {0x061B, 0x061B},
  {0x061E, 0x061F}, {0x066A, 0x066D}, {0x06D4, 0x06D4}, {0x0700, 0x070D}, {0x07F7, 0x07F9},
  {0x0830, 0x083E}, {0x0964, 0x0965}, {0x0970, 0x0970}, {0x0DF4, 0x0DF4}, {0x0E4F, 0x0E4F},
  {0x0E5A, 0x0E5B}, {0x0F04, 0x0F12}, {0x0F85, 0x0F85}, {0x0FD0, 0x0FD4}, {0x104A, 0x104F},
  {0x10FB, 0x10FB}, {0x1361, 0x1368}, {0x1400, 0x1400}, {0x166D, 0x166E}, {0x16EB, 0x16ED},
  {0x1735, 0x1736}, {0x17D4, 0x17D6}, {0x17D8, 0x17DA}, {0x1800, 0x180A}, {0x1944, 0x1945},
  {0x19DE, 0x19DF}, {0x1A1E, 0x1A1F}, {0x1AA0, 0x1AA6}, {0x1AA8, 0x1AAD}, {0x1B5A, 0x1B60},
  {0x1C3B, 0x1C3F}, {0x1C7E, 0x1C7F}, {0x1CD3, 0x1CD3}, {0x2010, 0x2017}, {0x2020, 0x2027},
  {0x2030, 0x2038}, {0x203B, 0x203E}, {0x2041, 0x2043}, {0x2047, 0x2051}, {0x2053, 0x2053},
  {0x2055, 0x205E}, {0x2CF9, 0x2CFC}, {0x2CFE, 0x2CFF}, {0x2E00, 0x2E01}, {0x2E06, 0x2E08},
  {0x2E0B, 0x2E0B}, {0x2E0E, 0x2E1B}, {0x2E1E, 0x2E1F}, {0x2E2A, 0x2E2E}, {0x2E30, 0x2E31},
  {0x3001, 0x3003}, {0x301C, 0x301C}, {0x3030, 0x3030}, {0x303D, 0x303D}, {0x30A0, 0x30A0},
  {0x30FB, 0x30FB}, {0xA4FE, 0xA4FF}, {0xA60D, 0xA60F}, {0xA673, 0xA673}, {0xA67E, 0xA67E},
  {0xA6F2, 0xA6F7}, {0xA874, 0xA877}, {0xA8CE, 0xA8CF}, {0xA8F8, 0xA8FA}, {0xA92E, 0xA92F},
  {0xA95F, 0xA95F}, {0xA9C1, 0xA9CD}, {0xA9DE, 0xA9DF}, {0xAA5C, 0xAA5F}, {0xAADE, 0xAADF},
  {0xABEB, 0xABEB}, {0xFE10, 0xFE16}, {0xFE19, 0xFE19}, {0xFE30, 0xFE32}, {0xFE45, 0xFE46},
  {0xFE49, 0xFE4C}, {0xFE50, 0xFE52}, {0xFE54, 0xFE58}, {0xFE5F, 0xFE61}, {0xFE63, 0xFE63},
  {0xFE68, 0xFE68}, {0xFE6A, 0xFE6B}, {0xFF01, 0xFF03}, {0xFF05, 0xFF07}, {0xFF0A, 0xFF0A},
  {0xFF0C, 0xFF0F}, {0xFF1A, 0xFF1B}, {0xFF1F, 0xFF20}, {0xFF3C, 0xFF3C}, {0xFF61, 0xFF61},
  {0xFF64, 0xFF65}, {0x10100, 0x10101}, {0x1039F, 0x1039F}, {0x103D0, 0x103D0},
  {0x10857, 0x10857}, {0x1091F, 0x1091F}, {0x1093F, 0x1093F}, {0x10A50, 0x10A58},
  {0x10A7F, 0x10A7F}, {0x10B39, 0x10B3F}, {0x110BB, 0x110BC}, {0x110BE, 0x110C1},
  {0x12470, 0x12473},
};

// Tries the ranges one after another, so a table's order does not affect the result, only how soon
// a match is found.
static bool in_ranges(const CodeRange *ranges, size_t count, int32_t c) {
  for (size_t i = 0; i < count; i++) {
    if (c >= ranges[i].first && c <= ranges[i].last) return true;
  }
  return false;
}

// The count comes from sizeof, so the argument must be the array itself; a pointer to it would
// give a wrong count.
#define IN_RANGES(table, c) in_ranges(table, sizeof(table) / sizeof(table[0]), c)

// The backslash is opener, closer and delimiter at once, which lets markup start right after an
// escape or end right before one.
static bool is_opener(int32_t c) {
  if (c < 0x80) return c == '"' || c == '\'' || c == '(' || c == '<' || c == '\\' || c == '[' || c == '{';
  return IN_RANGES(OPENERS_BEYOND_ASCII, c);
}

static bool is_closer(int32_t c) {
  if (c < 0x80) {
    return c == '\\' || c == '.' || c == ',' || c == ';' || c == '!' || c == '?' || c == '"' ||
           c == '\'' || c == ')' || c == '>' || c == ']' || c == '}';
  }
  return IN_RANGES(CLOSERS_BEYOND_ASCII, c);
}

static bool is_delimiter(int32_t c) {
  if (c < 0x80) return c == '\\' || c == '-' || c == '/' || c == ':';
  return IN_RANGES(DELIMITERS_BEYOND_ASCII, c);
}

// Characters that may stand before an inline start-string, and after an
// inline end-string.
static bool is_start_char(int32_t c) { return is_opener(c) || is_delimiter(c); }

static bool is_end_char(int32_t c) { return is_closer(c) || is_delimiter(c); }

// Compared with the whole word and in lower case only. The longest have 6 letters; one longer than
// SCHEME_WORD_MAX could never match.
static const char *const link_schemes[] = {"http", "https", "ftp", "mailto", "telnet", "ssh"};

// Small helpers over the cursor

static bool valid(RstScanner *s, enum TokenType token) { return s->valid_symbols[token]; }

// Ends the token at the cursor. A later call moves the end forward, and whatever is read after the
// last call is only look-ahead.
static void mark(RstScanner *s) { s->lexer->mark_end(s->lexer); }

// Sets the token kind and returns true so that callers can return it directly. It does not move
// the token's end, and a later call replaces the kind.
static bool accept(RstScanner *s, enum TokenType token) {
  s->lexer->result_symbol = token;
  return true;
}

// Consumes the line end (if any) and measures the indentation of the
// following lines, passing over blank ones. Returns at_eof at the end of the
// input.
static int32_t measure_following_indentation(RstScanner *s, int32_t at_eof) {
  // The width is taken afresh on each line, so two blank lines and then four spaces before text
  // give 4. Callers choose at_eof by need: -1 is below every level, while 0 stands for the left
  // edge.
  for (;;) {
    int32_t width = consume_indentation(s);
    if (s->lookahead == 0) return at_eof;
    if (s->lookahead != '\n' && s->lookahead != '\r') return width;
    s->advance(s);
  }
}

static void consume_to_line_end(RstScanner *s) {
  while (!is_newline(s->lookahead)) s->advance(s);
}

// Inline routines

static bool scan_text(RstScanner *s, bool with_mark) {
  // A start character makes a token by itself; other text runs up to white space or the next start
  // character, so "foo(bar" splits into "foo", "(" and "bar". At white space nothing more is read,
  // and with_mark then ends the token after what the caller consumed.
  if (!valid(s, T_TEXT)) return false;
  if (is_start_char(s->lookahead)) {
    s->advance(s);
  } else {
    while (!is_space_char(s->lookahead) && !is_start_char(s->lookahead)) s->advance(s);
  }
  // Without this mark the token keeps the end that the caller set, however far the cursor has
  // moved since.
  if (with_mark) mark(s);
  return accept(s, T_TEXT);
}

enum LabelKind { LABEL_NONE, LABEL_FOOTNOTE, LABEL_CITATION };

// Letters, digits and single name separators up to a closing bracket.
static bool scan_simple_name(RstScanner *s) {
  if (!is_alnum(s->lookahead) && !is_separator(s->lookahead)) return false;
  bool separator = false;
  for (;;) {
    if (is_alnum(s->lookahead)) {
      separator = false;
    } else if (is_separator(s->lookahead)) {
      // Two separators in a row spoil the name: "a-b]" passes and "a--b]" does not.
      if (separator) return false;
      separator = true;
    } else {
      break;
    }
    s->advance(s);
  }
  return s->lookahead == ']';
}

// Classifies the label after a "[", stopping before the "]".
static enum LabelKind scan_label_kind(RstScanner *s) {
  enum LabelKind kind = LABEL_NONE;
  int32_t c = s->lookahead;
  if (c == '*') {
    s->advance(s);
    kind = LABEL_FOOTNOTE;
  } else if (c == '#') {
    // Both the bare "#]" and a named "#note]" are footnotes; after the hash mark a name has to
    // start with a letter or digit.
    s->advance(s);
    if (s->lookahead == ']') {
      kind = LABEL_FOOTNOTE;
    } else if (is_alnum(s->lookahead)) {
      kind = scan_simple_name(s) ? LABEL_FOOTNOTE : LABEL_NONE;
    }
  } else if (is_digit(c)) {
    while (is_digit(s->lookahead)) s->advance(s);
    if (s->lookahead == ']') {
      kind = LABEL_FOOTNOTE;
    } else {
      // Digits alone, as in "12]", make a footnote, but digits that run on into a name, as in
      // "2nd]", make a citation.
      kind = scan_simple_name(s) ? LABEL_CITATION : LABEL_NONE;
    }
  } else if (is_alpha(c)) {
    kind = scan_simple_name(s) ? LABEL_CITATION : LABEL_NONE;
  }
  // The bracket has to come directly after the label. This also turns away "*x]", where the
  // asterisk alone had already set the kind.
  return s->lookahead == ']' ? kind : LABEL_NONE;
}

#define ROLE_NAME_MAX 64

// A role name and its closing colon. Names are short: a longer run of
// letters and separators is not read to its end.
static bool scan_role_name(RstScanner *s) {
  if (!is_alnum(s->lookahead)) return false;
  bool separator = false;
  for (uint32_t length = 0;; length++) {
    // The length counts consumed characters, the closing colon included, so a name is given up
    // once 65 have been read.
    if (length > ROLE_NAME_MAX) return false;
    if (is_alnum(s->lookahead)) {
      separator = false;
    } else if (is_separator(s->lookahead)) {
      if (separator) return false;
      separator = true;
    } else {
      break;
    }
    s->advance(s);
  }
  // The closing colon is itself a separator and has been read by the loop, so it is checked as the
  // last character consumed. In "py:func:`" the inner colon is passed and the second one ends the
  // name at the backquote.
  return s->previous == ':';
}

// The rest of a field name after its opening colon (already marked).
static bool scan_field_name(RstScanner *s) {
  if (!valid(s, T_FIELD_MARK)) return false;
  for (;;) {
    if (is_newline(s->lookahead)) {
      // A colon with white space before it is not taken by the closing test below, but as the last
      // character of the line it still ends the name.
      if (s->previous == ':') return accept(s, T_FIELD_MARK);
      return false;
    }
    // The backslash and the character after it are passed together, so an escaped colon within the
    // line does not close the name. A line end is left for the test above.
    if (s->lookahead == '\\') {
      s->advance(s);
      if (!is_newline(s->lookahead)) s->advance(s);
      continue;
    }
    // A closing colon needs a non-space before it and white space after it. In ":a:b: x" the colon
    // after "a" is passed and the one after "b" closes the name.
    if (s->lookahead == ':' && !is_space_char(s->previous)) {
      s->advance(s);
      if (is_space_char(s->lookahead)) return accept(s, T_FIELD_MARK);
      continue;
    }
    s->advance(s);
  }
}

// After a colon: a role before or after interpreted text, or the start of
// a field.
static bool scan_role(RstScanner *s) {
  if (!is_alnum(s->lookahead)) return false;
  if (!valid(s, T_ROLE_NAME_PREFIX) && !valid(s, T_ROLE_NAME_SUFFIX)) return false;
  // Ends the token after the opening colon. The field mark below relies on this, and so does the
  // text fallback of the callers; a role moves the mark past its name.
  mark(s);
  if (scan_role_name(s)) {
    int32_t c = s->lookahead;
    // A backquote right after ":name:" means the role stands in front of its text, and the token
    // covers both colons and the name.
    if (c == '`' && valid(s, T_ROLE_NAME_PREFIX)) {
      mark(s);
      return accept(s, T_ROLE_NAME_PREFIX);
    }
    // Tested before the role suffix because both may be valid when white space follows. The token
    // here is still the single colon marked above.
    if (is_space_char(c) && valid(s, T_FIELD_MARK)) return accept(s, T_FIELD_MARK);
    if ((is_space_char(c) || is_end_char(c) || c == '`') && valid(s, T_ROLE_NAME_SUFFIX)) {
      mark(s);
      return accept(s, T_ROLE_NAME_SUFFIX);
    }
  }
  // The name was no role, for example because it contains a space. Reading goes on from where the
  // role name stopped, as the field name begins with the same characters.
  if (valid(s, T_FIELD_MARK)) return scan_field_name(s);
  return false;
}

#define REFERENCE_WORD_MAX 64

// A word that may be a hyperlink reference: a name and one or two low lines.
static bool scan_reference_word(RstScanner *s) {
  // Starts from the character already consumed, so that a separator there and another at the
  // cursor count as two in a row.
  bool separator = is_separator(s->previous);
  bool marked = false;
  uint32_t after_mark = 0;
  int32_t d;
  for (;;) {
    d = s->lookahead;
    // The full stop, hyphen and colon are end characters but may stand inside a name, so they are
    // left to the separator test below.
    if ((is_space_char(d) || is_end_char(d)) && !is_separator(d)) break;
    // The first opener or delimiter fixes where a plain text token would end, in case the word
    // turns out not to be a reference.
    if (is_start_char(d) && !marked) {
      mark(s);
      marked = true;
    }
    // Past an opener or delimiter the word is only read to see whether it
    // ends as a reference; a word that long is not one, and reading no
    // further keeps the text tokens of a long word from each reading it to
    // its end.
    if (marked && ++after_mark > REFERENCE_WORD_MAX) return scan_text(s, false);
    if (is_separator(d)) {
      // A second separator stops the loop. This covers "name__", whose second low line is consumed
      // below, and also "name_.", where the full stop stays outside the reference.
      if (separator) break;
      separator = true;
    } else {
      separator = false;
    }
    s->advance(s);
  }
  if (d == '_') {
    // The loop stopped at a low line that follows some other separator, as in "a-_", which ends no
    // reference.
    if (s->previous != '_') return scan_text(s, !marked);
    s->advance(s);
  }
  // A reference needs a low line last and white space or an end character behind it; "name_x"
  // fails this and becomes text.
  if (s->previous == '_' && (is_space_char(s->lookahead) || is_end_char(s->lookahead))) {
    mark(s);
    return accept(s, T_REFERENCE);
  }
  // A mark set in the loop stays the text's end. Otherwise the text runs on from the cursor and is
  // marked where it stops.
  return scan_text(s, !marked);
}

static bool scan_reference_word_start(RstScanner *s) {
  if (is_space_char(s->lookahead) || is_separator(s->lookahead)) return false;
  if (!valid(s, T_REFERENCE)) return false;
  // Consumes the first character so that scan_reference_word finds it in previous.
  s->advance(s);
  return scan_reference_word(s);
}

#define SCHEME_WORD_MAX 20

// A URI with one of the known schemes, or an e-mail address; the first
// letter of the word has been consumed.
static bool scan_standalone_hyperlink(RstScanner *s) {
  int32_t word[SCHEME_WORD_MAX];
  unsigned length = 0;
  // The first letter is no longer under the cursor and is taken from previous. The loop stops at
  // 20 characters, so the array cannot overflow.
  word[length++] = s->previous;
  while (is_alnum(s->lookahead) && length < SCHEME_WORD_MAX) {
    word[length++] = s->lookahead;
    s->advance(s);
  }
  // Gives a later text fallback an end in front of the opener or delimiter, such as the colon
  // after a word that is no scheme.
  if (is_start_char(s->lookahead)) mark(s);

  // An at sign after the word is enough for an e-mail address; a colon needs one of the known
  // schemes before it.
  bool qualifies = s->lookahead == '@';
  if (s->lookahead == ':') {
    for (size_t i = 0; i < sizeof(link_schemes) / sizeof(link_schemes[0]) && !qualifies; i++) {
      const char *scheme = link_schemes[i];
      // Comparing lengths first keeps "http" from matching as the beginning of "https" and bounds
      // the loop over both arrays.
      if (strlen(scheme) != length) continue;
      bool same = true;
      for (unsigned j = 0; j < length; j++) {
        if (word[j] != (int32_t)scheme[j]) {
          same = false;
          break;
        }
      }
      qualifies = same;
    }
  }

  if (!qualifies) {
    if (is_space_char(s->lookahead)) return scan_text(s, true);
    if (is_end_char(s->lookahead) && !is_separator(s->lookahead)) return scan_text(s, true);
    // The letters read so far may still begin a reference, so that routine carries on from here
    // without reading them again.
    return scan_reference_word(s);
  }

  s->advance(s);
  // After the colon or at sign there has to be a slash or the beginning of a name; "http: " is
  // plain text.
  if (s->lookahead == '/') {
    s->advance(s);
  } else if (!is_alnum(s->lookahead)) {
    return scan_text(s, true);
  }

  unsigned count = 0;
  mark(s);
  for (;;) {
    bool escaped = false;
    if (s->lookahead == '\\') {
      s->advance(s);
      escaped = true;
    }
    int32_t c = s->lookahead;
    if (c == '\\' || c == '^' || c == '{' || c == '}' || is_space_char(c)) {
      if (count == 0) return scan_text(s, true);
      mark(s);
      return accept(s, T_STANDALONE_HYPERLINK);
    }
    if (is_end_char(c)) {
      // Escaped punctuation and slashes are part of the link whatever follows them, so they are
      // passed without a mark.
      if (escaped || c == '/') {
        s->advance(s);
        continue;
      }
      // Punctuation ends the link unless a letter or digit follows it.
      mark(s);
      s->advance(s);
      if (is_alnum(s->lookahead)) {
        s->advance(s);
        count++;
        continue;
      }
      return accept(s, T_STANDALONE_HYPERLINK);
    }
    s->advance(s);
    count++;
  }
}

// Looks for the end-string of the constructs that `kinds` allows; the
// start-string has been consumed.
static bool scan_inline_markup(RstScanner *s, unsigned kinds) {
  // Labels are read apart from the other constructs because they have their own alphabet and must
  // end in "]_". Each failure keeps the mark set by the caller after the bracket, so the text
  // token is the bracket alone.
  if (kinds & (INLINE_FOOTNOTE | INLINE_CITATION)) {
    enum LabelKind kind = scan_label_kind(s);
    bool footnote = kind == LABEL_FOOTNOTE && (kinds & INLINE_FOOTNOTE);
    bool citation = kind == LABEL_CITATION && (kinds & INLINE_CITATION);
    if (!footnote && !citation) return scan_text(s, false);
    s->advance(s);
    if (s->lookahead != '_') return scan_text(s, false);
    s->advance(s);
    if (!is_space_char(s->lookahead) && !is_end_char(s->lookahead)) return scan_text(s, false);
    mark(s);
    return accept(s, citation ? T_CITATION_REFERENCE : T_FOOTNOTE_REFERENCE);
  }

  // Until it is true no end has been chosen for the text token to fall back to. The first white
  // space, start character or line end met on the way sets it, and later ones leave it alone.
  bool fallback_marked = false;
  unsigned i = 0;
  while (s->lookahead != 0) {
    if (s->lookahead == '\n' || s->lookahead == '\r') {
      if (!fallback_marked) {
        mark(s);
        fallback_marked = true;
      }
      s->advance(s);
      int32_t width = consume_indentation(s);
      // Markup never continues over a blank line or onto a line with
      // another indentation.
      if (width != s->back(s) || is_newline(s->lookahead)) break;
    }

    bool escaped = false;
    if (s->lookahead == '\\') {
      s->advance(s);
      // A backslash at the end of a line escapes nothing here, and the markup is given up.
      if (is_newline(s->lookahead)) break;
      escaped = true;
    }

    if (!fallback_marked && (is_space_char(s->lookahead) || is_start_char(s->lookahead))) {
      mark(s);
      fallback_marked = true;
    }

    int32_t c = s->lookahead;
    // An end-string needs at least one character of content, hence i > 0, and no white space
    // before it. Inside a literal a backslash has no effect, so there an escaped backquote still
    // closes.
    if (i > 0 && !is_space_char(s->previous) && (c == '*' || c == ']' || c == '`' || c == '|') &&
        (!escaped || (kinds & INLINE_LITERAL))) {
      s->advance(s);
      int result = -1;
      if ((kinds & INLINE_STRONG) && c == '*' && s->lookahead == '*') {
        result = T_STRONG;
        while (s->lookahead == '*') s->advance(s);
      } else if ((kinds & INLINE_EMPHASIS) && c == '*') {
        result = T_EMPHASIS;
      } else if ((kinds & INLINE_LITERAL) && c == '`' && s->lookahead == '`') {
        result = T_LITERAL;
        while (s->lookahead == '`') s->advance(s);
      } else if ((kinds & INLINE_TARGET) && c == '`') {
        result = T_INLINE_TARGET;
      } else if ((kinds & INLINE_REFERENCE) && c == '`' && s->lookahead == '_') {
        // Tested before interpreted text because a single backquote allows both. In the other
        // order the backquote in "`a`_" would be tried as the end of interpreted text and the low
        // line would never be looked at.
        result = T_REFERENCE;
        s->advance(s);
        if (s->lookahead == '_') s->advance(s);
      } else if ((kinds & (INLINE_INTERPRETED | INLINE_INTERPRETED_ROLE)) && c == '`') {
        if (s->lookahead == ':' && (kinds & INLINE_INTERPRETED_ROLE) &&
            valid(s, T_INTERPRETED_TEXT_PREFIX)) {
          // Ends the token at the closing backquote, before the colon. The role is read only to
          // tell text with a role behind it from text without one; its name is left for a token of
          // its own.
          mark(s);
          s->advance(s);
          if (scan_role_name(s)) return accept(s, T_INTERPRETED_TEXT_PREFIX);
          if (valid(s, T_INTERPRETED_TEXT)) return accept(s, T_INTERPRETED_TEXT);
        } else {
          result = T_INTERPRETED_TEXT;
        }
      } else if ((kinds & INLINE_SUBSTITUTION) && c == '|') {
        result = T_SUBSTITUTION_REFERENCE;
        // One or two low lines after the closing bar make the substitution a reference as well,
        // and they belong to the token.
        if (s->lookahead == '_') {
          s->advance(s);
          if (s->lookahead == '_') s->advance(s);
        }
      }
      // An end-string counts only before white space or an end character. In "*a*b*" the middle
      // asterisk has a letter after it, so the search goes on and the last one closes.
      if (result >= 0 && (is_space_char(s->lookahead) || is_end_char(s->lookahead))) {
        mark(s);
        return accept(s, (enum TokenType)result);
      }
    } else {
      s->advance(s);
    }
    i++;
    // With nothing to close, only the fallback's end matters, and it is
    // known once it has been marked.
    if (kinds == 0 && fallback_marked) break;
  }

  // Nothing closed the markup, so the token becomes text up to the fallback's end.
  if (fallback_marked) return scan_text(s, false);
  // Without a fallback mark the loop stopped at the end of input or at a backslash before a line
  // end, so all that was read becomes the text.
  return scan_text(s, is_newline(s->lookahead));
}

static bool scan_inline_markup_start(RstScanner *s) {
  int32_t c = s->lookahead;
  s->advance(s);
  // The first character alone is the smallest token that can come out of this, and the label
  // fallback in scan_inline_markup relies on the mark.
  mark(s);

  // With no kind allowed, scan_inline_markup is still called; it then only finds where the text
  // token ends.
  unsigned kinds = 0;
  if (c == '*') {
    if (s->lookahead == '*' && valid(s, T_STRONG)) {
      s->advance(s);
      kinds = INLINE_STRONG;
    } else if (valid(s, T_EMPHASIS)) {
      kinds = INLINE_EMPHASIS;
    }
  } else if (c == '`') {
    // The doubled form is tried first and its second character consumed. If a literal is not
    // allowed here, the same characters are tried as the start of single-backquote markup.
    if (s->lookahead == '`' && valid(s, T_LITERAL)) {
      s->advance(s);
      kinds = INLINE_LITERAL;
    } else if (valid(s, T_INTERPRETED_TEXT) || valid(s, T_INTERPRETED_TEXT_PREFIX) ||
               valid(s, T_REFERENCE)) {
      kinds = INLINE_INTERPRETED | INLINE_INTERPRETED_ROLE | INLINE_REFERENCE;
    }
  } else if (c == '|') {
    if (valid(s, T_SUBSTITUTION_REFERENCE)) kinds = INLINE_SUBSTITUTION;
  } else if (c == '_') {
    if (s->lookahead == '`' && valid(s, T_INLINE_TARGET)) {
      s->advance(s);
      kinds = INLINE_TARGET;
    }
  } else if (c == '[') {
    if (valid(s, T_FOOTNOTE_REFERENCE) || valid(s, T_CITATION_REFERENCE)) {
      kinds = INLINE_FOOTNOTE | INLINE_CITATION;
    }
  }

  if (!is_space_char(s->lookahead)) return scan_inline_markup(s, kinds);

  // Nothing can start here: a lone asterisk may still be a bullet.
  if ((kinds & INLINE_EMPHASIS) && valid(s, T_CHAR_BULLET)) {
    mark(s);
    accept(s, T_CHAR_BULLET);
    // The body's column is the current level plus the marker and the white space after it: at
    // level 0, "*   item" pushes 0 + 3 + 1 = 4. The mark comes before the white space is consumed,
    // so that stays out of the token.
    s->push(s, s->back(s) + consume_indentation(s) + 1);
    return true;
  }
  if (valid(s, T_TEXT)) {
    mark(s);
    return accept(s, T_TEXT);
  }
  return false;
}

// Block routines

static bool scan_enumerator(RstScanner *s, bool parenthesised);

// The marker has been consumed; it must be followed by white space or a
// line end. Pushes the indentation of the body it opens.
static bool finish_block_marker(RstScanner *s, int32_t width, enum TokenType token) {
  // The width passed in is the marker's own length. The mark below fixes the token's end, and
  // everything read after it only serves to choose the indentation to push or to turn the marker
  // down.
  if (!valid(s, token) || !is_space_char(s->lookahead)) return false;
  mark(s);
  accept(s, token);
  int32_t w = width + s->back(s) + consume_indentation(s);

  if (token == T_EXPLICIT_MARKUP_START) {
    if (is_newline(s->lookahead)) {
      s->advance(s);
      while (is_space(s->lookahead)) s->advance(s);
      // Two blank line ends in a row make an empty comment. If the next line has text, it is the
      // body and the width computed from the marker is pushed.
      if (is_newline(s->lookahead) && valid(s, T_EMPTY_COMMENT)) return accept(s, T_EMPTY_COMMENT);
      s->push(s, w);
      return true;
    }
    consume_to_line_end(s);
    s->advance(s);
    int32_t next = measure_following_indentation(s, 0);
    // The body takes the depth of the next non-blank line, 3 for text indented by three spaces
    // under a marker at level 0. If that line is not deeper, level plus one is pushed, so that a
    // line back at the old level is below the top and closes the body.
    s->push(s, next > s->back(s) ? next : s->back(s) + 1);
    return true;
  }

  // An enumerator whose line is underlined at least as long is a title.
  int32_t title_length = w;
  // For "1. Intro" at level 0 the marker gives 2, the space 1 and the title 5, together 8. A line
  // of at least 8 equal punctuation characters below it makes the "1." text; a shorter one leaves
  // it an enumerator.
  while (!is_newline(s->lookahead)) {
    title_length++;
    s->advance(s);
  }
  s->advance(s);
  if (is_adornment_char(s->lookahead)) {
    int32_t d = s->lookahead;
    int32_t run = 0;
    while (s->lookahead == d) {
      run++;
      s->advance(s);
    }
    if (is_newline(s->lookahead) && run >= 1 && run >= title_length) return scan_text(s, false);
  }
  s->push(s, w);
  return true;
}

// The parenthesised flag says that the caller has already consumed an opening parenthesis.
static bool scan_enumerator(RstScanner *s, bool parenthesised) {
  if (!is_enumerator_char(s->lookahead) || !valid(s, T_NUMERIC_BULLET)) return false;
  int32_t first = s->lookahead;
  s->advance(s);
  int32_t length = 1;
  // Digits and runs of roman letters may be longer than one character; any other letter stands
  // alone, so the "b" of "b." is one but "ab." is handled below as a word.
  if (is_digit(first) || first == '#') {
    while (is_digit(s->lookahead)) {
      s->advance(s);
      length++;
    }
  } else if (is_lower_roman_char(first)) {
    while (is_lower_roman_char(s->lookahead)) {
      s->advance(s);
      length++;
    }
  } else if (is_upper_roman_char(first)) {
    while (is_upper_roman_char(s->lookahead)) {
      s->advance(s);
      length++;
    }
  }

  // An opening parenthesis has to be closed by another, so "(a)" is accepted and "(a." is not.
  if (s->lookahead == ')' || (!parenthesised && s->lookahead == '.')) {
    s->advance(s);
    // Counts the closing character and, if present, the opening parenthesis: "(iv)" gives 2 + 1 +
    // 1 = 4.
    if (finish_block_marker(s, length + 1 + (parenthesised ? 1 : 0), T_NUMERIC_BULLET)) return true;
    // No white space follows the marker, as in "1.5", so the characters read so far and the rest
    // of the word become text.
    return scan_text(s, true);
  }
  if (is_alpha(s->lookahead)) {
    // A letter shows that this was the beginning of a word. The hyperlink routine takes the last
    // letter read from previous, which suits "mailto": the "m" counts as a roman letter, but the
    // run stops at the "a".
    if (valid(s, T_STANDALONE_HYPERLINK)) return scan_standalone_hyperlink(s);
    if (valid(s, T_REFERENCE)) return scan_reference_word_start(s);
  } else if (is_digit(s->lookahead)) {
    if (valid(s, T_REFERENCE)) return scan_reference_word_start(s);
  }
  if (valid(s, T_TEXT)) {
    mark(s);
    return accept(s, T_TEXT);
  }
  return false;
}

// "::" has been consumed: a literal block must follow after a blank line.
// Where none can follow, the "::" is plain text (no other token could take
// it there).
static bool scan_literal_block_marker(RstScanner *s) {
  if (!valid(s, T_LITERAL_INDENTED_BLOCK_MARK) && !valid(s, T_LITERAL_QUOTED_BLOCK_MARK)) return false;
  // The token is the two colons; the lines below are only looked at.
  mark(s);
  if (!is_space_char(s->lookahead)) return scan_text(s, false);
  while (is_space(s->lookahead)) s->advance(s);
  if (!is_newline(s->lookahead)) return scan_text(s, false);
  s->advance(s);
  while (is_space(s->lookahead)) s->advance(s);
  if (!is_newline(s->lookahead)) return scan_text(s, false);
  s->advance(s);
  // Passing -1 for the end of input makes the result neither deeper than nor equal to any level,
  // so a "::" with nothing after it ends as text.
  int32_t width = measure_following_indentation(s, -1);
  int32_t top = s->back(s);
  if (width > top) {
    // Pushes one more than the current level and not the first line's width, so that later lines
    // indented less than the first one still belong to the block.
    s->push(s, top + 1);
    accept(s, T_LITERAL_INDENTED_BLOCK_MARK);
    // Either block mark may have brought us here, so the one that was found has to be checked on
    // its own.
    return valid(s, T_LITERAL_INDENTED_BLOCK_MARK);
  }
  // A quoted block stands at the current level and so pushes nothing; it is recognised by its
  // first punctuation character.
  if (width == top && is_adornment_char(s->lookahead)) {
    accept(s, T_LITERAL_QUOTED_BLOCK_MARK);
    return valid(s, T_LITERAL_QUOTED_BLOCK_MARK);
  }
  return scan_text(s, false);
}

// After a field-marker end: the body's indentation is that of the next
// non-blank line when deeper, else one more than the current level.
static bool finish_field_body(RstScanner *s) {
  // The caller has already marked the token's end, so all reading in here is look-ahead that
  // measures the body.
  consume_indentation(s);
  consume_to_line_end(s);
  s->advance(s);
  int32_t next = measure_following_indentation(s, 0);
  s->push(s, next > s->back(s) ? next : s->back(s) + 1);
  return accept(s, T_FIELD_MARK_END);
}

static bool scan_field_mark_or_role(RstScanner *s) {
  if (s->lookahead != ':') return false;
  if (!valid(s, T_ROLE_NAME_PREFIX) && !valid(s, T_ROLE_NAME_SUFFIX)) return false;
  s->advance(s);
  mark(s);
  // A colon before white space closes the field name when that is allowed. The white space up to
  // the text is made part of the token before the body is measured.
  if (is_space_char(s->lookahead) && valid(s, T_FIELD_MARK_END)) {
    consume_indentation(s);
    mark(s);
    return finish_field_body(s);
  }
  if (is_alnum(s->lookahead) && scan_role(s)) return true;
  // Whatever scan_role read, the token is cut back to the colon marked above.
  return scan_text(s, false);
}

// A run of `n` copies of the punctuation character `a` has been consumed.
// Returns true only when it produced a token.
static bool scan_punctuation_run(RstScanner *s, int32_t a, int32_t n) {
  // The callers have marked the end after the run's first character, and that mark is what a
  // fallback to text uses. A false result tells them to go on and test the run as an adornment.
  int32_t c = s->lookahead;
  bool space = is_space_char(c);
  if (n == 1) {
    if (space) {
      if (is_bullet_char(a)) {
        if (!valid(s, T_CHAR_BULLET)) return false;
        mark(s);
        accept(s, T_CHAR_BULLET);
        s->push(s, s->back(s) + consume_indentation(s) + 1);
        return true;
      }
      if (a == '|') {
        if (!valid(s, T_LINE_BLOCK_MARK)) return false;
        mark(s);
        accept(s, T_LINE_BLOCK_MARK);
        s->push(s, s->back(s) + consume_indentation(s) + 1);
        return true;
      }
      return false;
    }
    switch (a) {
      case '*':
        return valid(s, T_EMPHASIS) && scan_inline_markup(s, INLINE_EMPHASIS);
      case ':':
        if (valid(s, T_ROLE_NAME_PREFIX) || valid(s, T_ROLE_NAME_SUFFIX)) {
          return scan_role(s) || scan_text(s, false);
        }
        if (valid(s, T_FIELD_MARK)) return scan_field_name(s) || scan_text(s, false);
        return false;
      case '`':
        if (valid(s, T_INTERPRETED_TEXT) || valid(s, T_INTERPRETED_TEXT_PREFIX) ||
            valid(s, T_REFERENCE)) {
          return scan_inline_markup(
            s, INLINE_INTERPRETED | INLINE_INTERPRETED_ROLE | INLINE_REFERENCE);
        }
        return false;
      case '|':
        return valid(s, T_SUBSTITUTION_REFERENCE) && scan_inline_markup(s, INLINE_SUBSTITUTION);
      case '_':
        // The low line opens an inline target only together with a backquote, which is consumed
        // here to complete the start-string.
        if (c != '`' || !valid(s, T_INLINE_TARGET)) return false;
        s->advance(s);
        return scan_inline_markup(s, INLINE_TARGET);
      case '[':
        if (valid(s, T_FOOTNOTE_REFERENCE) || valid(s, T_CITATION_REFERENCE)) {
          return scan_inline_markup(s, INLINE_FOOTNOTE | INLINE_CITATION);
        }
        return false;
      case '#':
        if (c != '.' && c != ')') return false;
        s->advance(s);
        // The width 2 covers the hash mark and the full stop or parenthesis after it.
        return finish_block_marker(s, 2, T_NUMERIC_BULLET);
      case '(':
        return is_enumerator_char(c) && valid(s, T_NUMERIC_BULLET) && scan_enumerator(s, true);
      default:
        return false;
    }
  }
  // Exactly three are needed; a run of another length is left to the adornment tests.
  if (n == 3 && a == '>' && space) {
    if (!valid(s, T_DOCTEST_BLOCK_MARK)) return false;
    mark(s);
    return accept(s, T_DOCTEST_BLOCK_MARK);
  }
  if (n == 2 && space) {
    if (a == '.') return finish_block_marker(s, 2, T_EXPLICIT_MARKUP_START);
    if (a == '_') {
      if (!valid(s, T_ANONYMOUS_TARGET_MARK)) return false;
      mark(s);
      return accept(s, T_ANONYMOUS_TARGET_MARK);
    }
    if (a == ':') {
      if (!valid(s, T_LITERAL_INDENTED_BLOCK_MARK) && !valid(s, T_LITERAL_QUOTED_BLOCK_MARK)) {
        return false;
      }
      return scan_literal_block_marker(s);
    }
  }
  // A run of two or more with text directly behind it can open only the inline constructs listed
  // here. Strong text and literals have doubled start-strings, which the run has already consumed.
  if (!space) {
    switch (a) {
      case '*':
        return valid(s, T_STRONG) && scan_inline_markup(s, INLINE_STRONG);
      case '`':
        return valid(s, T_LITERAL) && scan_inline_markup(s, INLINE_LITERAL);
      case '|':
        return valid(s, T_SUBSTITUTION_REFERENCE) && scan_inline_markup(s, INLINE_SUBSTITUTION);
      case '[':
        if (valid(s, T_FOOTNOTE_REFERENCE) || valid(s, T_CITATION_REFERENCE)) {
          return scan_inline_markup(s, INLINE_FOOTNOTE | INLINE_CITATION);
        }
        return false;
      default:
        return false;
    }
  }
  return false;
}

// Text that starts with a run of one punctuation character which is no
// adornment after all: the same token as where no adornment may stand, the
// run and the characters after it up to white space or a start character.
static bool scan_text_after_run(RstScanner *s, int32_t a) {
  // Where a word may end as a reference, the run was read as the start of
  // that word.
  if (!is_separator(a) && !is_start_char(a) && !is_end_char(a) && valid(s, T_REFERENCE)) {
    return scan_reference_word(s);
  }
  if (!valid(s, T_TEXT)) return false;
  // For a start character the token stays one character long, as marked by the caller, which is
  // also what scan_text gives for one.
  if (!is_start_char(a)) {
    while (!is_space_char(s->lookahead) && !is_start_char(s->lookahead)) s->advance(s);
    mark(s);
  }
  return accept(s, T_TEXT);
}

// A run of punctuation at the document level: an overline over a title and
// an underline of the same run, or a transition before a blank line.
static bool scan_overline_or_transition(RstScanner *s) {
  int32_t a = s->lookahead;
  s->advance(s);
  // The first character alone is the text token if the run turns out to be neither markup nor
  // adornment.
  mark(s);
  int32_t n = 1;
  while (s->lookahead == a) {
    s->advance(s);
    n++;
  }
  // Markers and inline markup use the same characters, so they are tried before the run is weighed
  // as an adornment.
  if (scan_punctuation_run(s, a, n)) return true;
  if (!is_space_char(s->lookahead)) return scan_text_after_run(s, a);
  // From here the token is the whole run without the white space after it, whichever kind is
  // chosen below.
  mark(s);
  while (is_space(s->lookahead)) s->advance(s);
  if (!is_newline(s->lookahead)) return scan_text(s, false);
  s->advance(s);

  while (is_space(s->lookahead)) s->advance(s);
  if (is_newline(s->lookahead)) {
    // A blank line below makes it a transition, but only for four characters or more; three remain
    // text.
    if (n >= 4 && valid(s, T_TRANSITION)) return accept(s, T_TRANSITION);
    return scan_text(s, false);
  }

  consume_to_line_end(s);
  s->advance(s);
  int32_t m = 0;
  while (s->lookahead == a) {
    s->advance(s);
    m++;
  }
  while (is_space(s->lookahead)) s->advance(s);
  if (!is_newline(s->lookahead)) return scan_text(s, false);
  // The run under the title has to match the one above it exactly: 5 and 5 give an overline, 5 and
  // 6 give text.
  if (m == n && valid(s, T_OVERLINE)) return accept(s, T_OVERLINE);
  return scan_text(s, false);
}

// Any run of one punctuation character under a title line.
static bool scan_underline(RstScanner *s) {
  int32_t a = s->lookahead;
  s->advance(s);
  mark(s);
  int32_t n = 1;
  while (s->lookahead == a) {
    s->advance(s);
    n++;
  }
  if (scan_punctuation_run(s, a, n)) return true;
  if (!is_space_char(s->lookahead)) return scan_text_after_run(s, a);
  // Leaves the white space after the run out of the token. Unlike a transition, an underline has
  // no least length here.
  mark(s);
  while (is_space(s->lookahead)) s->advance(s);
  if (!is_newline(s->lookahead)) return scan_text(s, false);
  return accept(s, T_UNDERLINE);
}

// The lines of a quoted literal block: each starts with the same
// punctuation character at the current indentation.
static bool scan_quoted_literal_block(RstScanner *s) {
  int32_t quote = s->lookahead;
  int32_t top = s->back(s);
  for (;;) {
    consume_to_line_end(s);
    // Marked at the end of each line that belongs to the block, so when the next line does not
    // fit, the token ends before the line end that separates them.
    mark(s);
    if (s->lookahead == 0) break;
    s->advance(s);
    int32_t width = 0;
    while (is_indentation(s->lookahead)) {
      width += s->lookahead == '\t' ? 8 : 1;
      s->advance(s);
    }
    // The block ends at the first line with another indentation or another first character; a
    // blank line fails as well.
    if (width != top || s->lookahead != quote) break;
  }
  return accept(s, T_QUOTED_LITERAL_BLOCK);
}

static bool scan_attribution(RstScanner *s) {
  int32_t run;
  if (s->lookahead == '-') {
    run = 0;
    while (s->lookahead == '-') {
      s->advance(s);
      run++;
    }
    // Two or three hyphens make the mark; the dash character handled below counts as one.
    if (run < 2 || run > 3) return false;
  } else {
    s->advance(s);
    run = 1;
  }
  if (!is_space_char(s->lookahead)) return false;
  mark(s);
  accept(s, T_ATTRIBUTION_MARK);
  // The body starts after the mark and its white space: "-- Name" at level 0 pushes 2 + 0 + 1 = 3.
  s->push(s, run + s->back(s) + consume_indentation(s));
  return true;
}

static bool scan_label(RstScanner *s) {
  s->advance(s);
  enum LabelKind kind = scan_label_kind(s);
  bool citation = kind == LABEL_CITATION && valid(s, T_CITATION_LABEL);
  bool footnote = kind == LABEL_FOOTNOTE && valid(s, T_FOOTNOTE_LABEL);
  if (!citation && !footnote) return false;
  s->advance(s);
  // White space right after the bracket tells a label from a reference, which has a low line
  // there.
  if (!is_space_char(s->lookahead)) return false;
  mark(s);
  return accept(s, citation ? T_CITATION_LABEL : T_FOOTNOTE_LABEL);
}

static bool scan_target_name(RstScanner *s) {
  if (s->lookahead != '_') return false;
  s->advance(s);
  // Three forms are read: a second low line for a target without a name, a name in backquotes, and
  // a plain name. All three must then be followed by a colon and white space.
  if (s->lookahead == '_') {
    s->advance(s);
  } else if (s->lookahead == '`') {
    s->advance(s);
    while (!is_newline(s->lookahead)) {
      if (s->lookahead == '`') {
        s->advance(s);
        // A backquote closes the name only when a colon follows directly; any other is part of the
        // name.
        if (s->lookahead == ':') break;
        continue;
      }
      s->advance(s);
    }
  } else {
    while (!is_newline(s->lookahead) && s->lookahead != ':') {
      // An escaped colon belongs to the name, so the backslash and the next character are passed
      // together. The first colon without a backslash ends it, and if no white space follows that
      // one there is no target.
      if (s->lookahead == '\\') {
        s->advance(s);
        if (is_newline(s->lookahead)) break;
      }
      s->advance(s);
    }
  }
  if (s->lookahead != ':') return false;
  s->advance(s);
  if (!is_space_char(s->lookahead)) return false;
  mark(s);
  return accept(s, T_TARGET_NAME);
}

static bool scan_anonymous_target(RstScanner *s) {
  if (s->lookahead != '_') return false;
  s->advance(s);
  if (s->lookahead != '_') return false;
  s->advance(s);
  if (!is_space_char(s->lookahead)) return false;
  mark(s);
  return accept(s, T_ANONYMOUS_TARGET_MARK);
}

static bool scan_substitution(RstScanner *s) {
  s->advance(s);
  if (is_space_char(s->lookahead)) return false;
  if (!scan_inline_markup(s, INLINE_SUBSTITUTION)) return false;
  // scan_inline_markup also returns true for its text fallback, so the kind has to be checked
  // before it is changed to the definition's mark. The token's end is the one set behind the
  // closing bar.
  if (s->lexer->result_symbol != T_SUBSTITUTION_REFERENCE) return false;
  if (!is_space(s->lookahead)) return false;
  return accept(s, T_SUBSTITUTION_MARK);
}

static bool scan_line_block(RstScanner *s) {
  s->advance(s);
  if (!is_space_char(s->lookahead)) return false;
  mark(s);
  accept(s, T_LINE_BLOCK_MARK);
  s->push(s, s->back(s) + consume_indentation(s) + 1);
  return true;
}

static bool scan_doctest(RstScanner *s) {
  int32_t run = 0;
  while (s->lookahead == '>') {
    s->advance(s);
    run++;
  }
  if (run != 3 || !is_space_char(s->lookahead)) return false;
  mark(s);
  return accept(s, T_DOCTEST_BLOCK_MARK);
}

// A directive name before "::", with at most one white-space character
// between them.
static bool scan_directive_name(RstScanner *s) {
  if (!is_alnum(s->lookahead)) return false;
  s->advance(s);
  bool stopped_by_space = false;
  for (;;) {
    int32_t c = s->lookahead;
    if (is_alnum(c)) {
      s->advance(s);
    } else if (is_separator(c)) {
      if (is_separator(s->previous)) break;
      // Marked before every separator, so that the last mark lies before the "::". In
      // "code-block::" it is set before the hyphen and then moved to the first colon, and the
      // token is "code-block".
      mark(s);
      s->advance(s);
    } else if (is_space(c)) {
      mark(s);
      s->advance(s);
      // Takes the character after the white space unseen; the test below finds out from previous
      // whether it was the first colon. In "note that" it was not, and the token is the text
      // "note".
      s->advance(s);
      stopped_by_space = true;
      break;
    } else {
      break;
    }
  }
  if (s->lookahead == ':' && s->previous == ':') {
    s->advance(s);
    if (!is_space_char(s->lookahead)) return false;
    return accept(s, T_DIRECTIVE_NAME);
  }
  return scan_text(s, !stopped_by_space);
}

static bool scan_colon(RstScanner *s) {
  // Comes first because the role routines would take the first colon of "::" as text.
  if (valid(s, T_LITERAL_INDENTED_BLOCK_MARK) || valid(s, T_LITERAL_QUOTED_BLOCK_MARK)) {
    s->advance(s);
    if (s->lookahead == ':') {
      s->advance(s);
      return scan_literal_block_marker(s);
    }
    if (valid(s, T_ROLE_NAME_PREFIX) || valid(s, T_ROLE_NAME_SUFFIX)) return scan_role(s);
    return false;
  }
  if (valid(s, T_ROLE_NAME_PREFIX) || valid(s, T_ROLE_NAME_SUFFIX)) {
    return scan_field_mark_or_role(s);
  }
  if (valid(s, T_FIELD_MARK)) {
    s->advance(s);
    mark(s);
    // A colon with white space behind it opens no field name.
    if (is_space_char(s->lookahead)) return scan_text(s, true);
    return scan_field_name(s) || scan_text(s, false);
  }
  if (valid(s, T_FIELD_MARK_END)) {
    s->advance(s);
    mark(s);
    if (!is_space_char(s->lookahead)) return scan_text(s, false);
    return finish_field_body(s);
  }
  return false;
}

// Line ends, blank lines and changes of indentation; every token here is
// zero-width at the start of the white space.
//
// Two shortcuts keep a long run of blank lines from being read again at every
// position of the run, while giving the same tokens:
// - Where only an indentation can follow (a block start), the run's blank
//   lines are left to the main lexer and the indentation is measured on the
//   run's last line, where the scan comes back once they are consumed; the
//   zero-width token then stands at that line's start.
// - A scan at the start of a line (not the start of the input) follows a
//   line end that the main lexer took after a scan in this same parse state
//   declined over the same run. Of what the run can still give, only a
//   line end before an indented line can differ from that decision, since
//   the run's last line (and so its width) is the same.
static bool scan_line_structure(RstScanner *s) {
  mark(s);
  bool indent_only = valid(s, T_INDENT) && !valid(s, T_DEDENT) && !valid(s, T_BLANKLINE) &&
                     !valid(s, T_NEWLINE_INDENT) && !valid(s, T_NEWLINE);
  bool may_follow_line_end = !indent_only && !s->lexer->is_at_included_range_start(s->lexer);
  bool after_declined_line = false;
  // Counts the characters passed since the scan began. Compared with the column at a line end, it
  // tells whether the scan began at the start of that line.
  uint32_t skipped = 0;

  int32_t width = 0;
  int32_t line_ends = 0;
  for (;;) {
    int32_t c = s->lookahead;
    if (c == ' ' || c == 0x0B || c == 0x0C || c == 0xA0) {
      width++;
    } else if (c == '\t') {
      width += 8;
    } else if (c == '\r') {
      width = 0;
    } else if (c == '\n') {
      if (indent_only) return false;
      if (line_ends == 0 && may_follow_line_end) {
        // The column is asked for only here, where it costs one pass over
        // the line, and not at every white-space position inside a line.
        if (s->lexer->get_column(s->lexer) == skipped) {
          // Without T_NEWLINE_INDENT nothing could come out differently from the scan that
          // declined before, so the run is not read again.
          if (!valid(s, T_NEWLINE_INDENT)) return false;
          after_declined_line = true;
        }
      }
      line_ends++;
      width = 0;
      // A second line end rules out the one token still possible, which needs exactly one.
      if (after_declined_line && line_ends > 1) return false;
    } else if (c == 0) {
      // The end of input counts as a line end at width 0, so white space before it opens no level
      // and the levels still open can be closed.
      line_ends++;
      width = 0;
      break;
    } else {
      break;
    }
    s->skip(s);
    skipped++;
  }

  int32_t top = s->back(s);
  if (after_declined_line) {
    if (line_ends == 1 && top < width) {
      s->push(s, width);
      return accept(s, T_NEWLINE_INDENT);
    }
    return false;
  }
  if (top < width && valid(s, T_INDENT)) {
    s->push(s, width);
    return accept(s, T_INDENT);
  }
  // White space inside a line changes no structure; only T_INDENT, tested above, can do without a
  // line end.
  if (line_ends == 0) return false;
  if (width < top && valid(s, T_DEDENT)) {
    // Closes one level per call. The token has no width, so the next call sees the same white
    // space again: with levels 3 and 6 open, text at column 0 gives two dedents. Testing this
    // before the blank line closes the levels first.
    s->pop(s);
    return accept(s, T_DEDENT);
  }
  if ((line_ends > 1 || s->lookahead == 0) && valid(s, T_BLANKLINE)) return accept(s, T_BLANKLINE);
  if (line_ends == 1 && valid(s, T_NEWLINE_INDENT) && top < width) {
    s->push(s, width);
    return accept(s, T_NEWLINE_INDENT);
  }
  if (valid(s, T_NEWLINE)) return accept(s, T_NEWLINE);
  return false;
}

// Tells whether a character that can open inline markup is worth trying as such. If not, it stays
// available for the later tests, for instance an asterisk as a bullet.
static bool any_inline_start_valid(RstScanner *s) {
  static const enum TokenType tokens[] = {
    T_EMPHASIS,          T_STRONG,        T_INTERPRETED_TEXT,   T_INTERPRETED_TEXT_PREFIX,
    T_LITERAL,           T_SUBSTITUTION_REFERENCE, T_INLINE_TARGET, T_FOOTNOTE_REFERENCE,
    T_CITATION_REFERENCE, T_REFERENCE,
  };
  for (size_t i = 0; i < sizeof(tokens) / sizeof(tokens[0]); i++) {
    if (valid(s, tokens[i])) return true;
  }
  return false;
}

// The order of tests of one scan.
static bool rst_scanner_scan(RstScanner *s) {
  int32_t c = s->lookahead;

  if (valid(s, T_INVALID_TOKEN)) {
    // Error recovery: only plain text.
    if (is_space_char(c)) return false;
    return valid(s, T_TEXT) && scan_text(s, true);
  }

  // These come before the tests for single characters because an adornment can use the same
  // punctuation; scan_punctuation_run tries the markers and inline markup from within them.
  if (is_adornment_char(c)) {
    if (valid(s, T_OVERLINE) || valid(s, T_TRANSITION)) return scan_overline_or_transition(s);
    if (valid(s, T_UNDERLINE)) return scan_underline(s);
    if (valid(s, T_QUOTED_LITERAL_BLOCK)) return scan_quoted_literal_block(s);
  }

  bool inline_start = false;
  if (c == '.') {
    if (valid(s, T_EXPLICIT_MARKUP_START)) {
      s->advance(s);
      // One full stop is left to the main lexer, as nothing has been marked or accepted.
      if (s->lookahead != '.') return false;
      s->advance(s);
      return finish_block_marker(s, 2, T_EXPLICIT_MARKUP_START);
    }
  } else if ((c == '-' || c == 0x2014) && valid(s, T_ATTRIBUTION_MARK)) {
    return scan_attribution(s);
  } else if (c == '[') {
    // Where a label may stand it goes before a reference, since both open with the same bracket.
    if (valid(s, T_FOOTNOTE_LABEL) || valid(s, T_CITATION_LABEL)) return scan_label(s);
    inline_start = true;
  } else if (c == '_') {
    if (valid(s, T_TARGET_NAME)) return scan_target_name(s);
    if (valid(s, T_ANONYMOUS_TARGET_MARK)) return scan_anonymous_target(s);
    inline_start = true;
  } else if (c == '|') {
    if (valid(s, T_SUBSTITUTION_MARK)) return scan_substitution(s);
    if (valid(s, T_LINE_BLOCK_MARK)) return scan_line_block(s);
    inline_start = true;
  } else if (c == '>') {
    if (valid(s, T_DOCTEST_BLOCK_MARK)) return scan_doctest(s);
  } else if (is_alnum(c) && valid(s, T_DIRECTIVE_NAME)) {
    return scan_directive_name(s);
  } else if (c == '*' || c == '`') {
    inline_start = true;
  }

  if (inline_start && any_inline_start_valid(s)) return scan_inline_markup_start(s);

  // Letters are enumerator characters too, so where a numeric bullet is valid ordinary words come
  // through here, and scan_enumerator passes them on to the link, reference or text tokens.
  if ((is_enumerator_char(c) || c == '(') && valid(s, T_NUMERIC_BULLET)) {
    bool parenthesised = c == '(';
    if (parenthesised) s->advance(s);
    if (!is_enumerator_char(s->lookahead)) return false;
    return scan_enumerator(s, parenthesised);
  }

  if (is_bullet_char(c) && valid(s, T_CHAR_BULLET)) {
    s->advance(s);
    if (is_space_char(s->lookahead)) {
      mark(s);
      accept(s, T_CHAR_BULLET);
      s->push(s, s->back(s) + consume_indentation(s) + 1);
      return true;
    }
    // Without white space after it the character is no bullet and joins the text that follows.
    return scan_text(s, true);
  }

  if (c == ':') {
    if (valid(s, T_LITERAL_INDENTED_BLOCK_MARK) || valid(s, T_LITERAL_QUOTED_BLOCK_MARK) ||
        valid(s, T_ROLE_NAME_PREFIX) || valid(s, T_ROLE_NAME_SUFFIX) || valid(s, T_FIELD_MARK) ||
        valid(s, T_FIELD_MARK_END)) {
      return scan_colon(s);
    }
  }

  // Goes before the reference test below because the hyperlink routine turns to
  // scan_reference_word itself when the word is no link.
  if (is_alpha(c) && valid(s, T_STANDALONE_HYPERLINK)) {
    s->advance(s);
    return scan_standalone_hyperlink(s);
  }

  if (is_space_char(c)) return scan_line_structure(s);

  // Separators, openers and end characters cannot begin a reference word, so they fall through to
  // plain text.
  if (!is_separator(c) && !is_start_char(c) && !is_end_char(c) && valid(s, T_REFERENCE)) {
    return scan_reference_word_start(s);
  }

  return valid(s, T_TEXT) && scan_text(s, true);
}

// The five entry points

void *tree_sitter_rst_external_scanner_create(void) {
  RstScanner *s = calloc(1, sizeof(RstScanner));
  if (s == NULL) return NULL;
  // The full stack is allocated at once, so pushing never has to allocate. If this fails the
  // payload is released too, and the other entry points accept the resulting NULL.
  s->indent_stack = calloc(RST_MAX_INDENT_LEVELS, sizeof(int32_t));
  if (s->indent_stack == NULL) {
    free(s);
    return NULL;
  }
  s->advance = rst_scanner_advance;
  s->skip = rst_scanner_skip;
  s->push = rst_scanner_push;
  s->pop = rst_scanner_pop;
  s->back = rst_scanner_back;
  s->serialize = rst_scanner_serialize;
  s->deserialize = rst_scanner_deserialize;
  s->scan = rst_scanner_scan;
  s->indent_length = 0;
  return s;
}

void tree_sitter_rst_external_scanner_destroy(void *payload) {
  RstScanner *s = payload;
  if (s == NULL) return;
  free(s->indent_stack);
  free(s);
}

bool tree_sitter_rst_external_scanner_scan(void *payload, TSLexer *lexer, const bool *valid_symbols) {
  RstScanner *s = payload;
  // Without a payload (its allocation failed) no token can be recognised.
  if (s == NULL) return false;
  // The pointers belong to this call and the character under the cursor has changed since the last
  // one, so all four fields are set before any routine runs.
  s->lexer = lexer;
  s->valid_symbols = valid_symbols;
  s->lookahead = lexer->lookahead;
  s->previous = lexer->lookahead;
  return s->scan(s);
}

unsigned tree_sitter_rst_external_scanner_serialize(void *payload, char *buffer) {
  RstScanner *s = payload;
  // Without a payload there are no levels to save, and the length 0 stands for an empty stack.
  if (s == NULL) return 0;
  return s->serialize(s, buffer);
}

void tree_sitter_rst_external_scanner_deserialize(void *payload, const char *buffer, unsigned length) {
  RstScanner *s = payload;
  if (s == NULL) return;
  s->deserialize(s, buffer, length);
}
