/*
 * Finds the Djot tokens that depend on context: block starts, continuations and ends, line ends,
 * and the begin and end of inline spans. A call of scan works from a stack of open blocks, a stack
 * of open spans and a few bytes about the current line, trying its token routines in a fixed order
 * until one claims a token. Routines read ahead freely, but the token reaches only to the last
 * mark_end, and the next call reads again what lies beyond. One call yields one token, so closing
 * several blocks is spread over calls through blocks_to_close. The serialize and deserialize entry
 * points save and rebuild this state, so it must hold whatever a later call depends on.
 */
#include "tree_sitter/array.h"
#include "tree_sitter/parser.h"

#include <assert.h>
#include <ctype.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>

// External tokens, in the grammar's order.
enum TokenType {
  IGNORED,
  BLOCK_CLOSE,
  EOF_OR_NEWLINE,
  NEWLINE,
  NEWLINE_INLINE,
  NON_WHITESPACE_CHECK,
  HARD_LINE_BREAK,
  FRONTMATTER_MARKER,
  HEADING_MARKER,
  HEADING_CONTINUATION_MARKER,
  DIV_MARKER_BEGIN,
  DIV_MARKER_END,
  CODE_BLOCK_MARKER_BEGIN,
  CODE_BLOCK_MARKER_END,
  // From here to LIST_MARKER_UPPER_ROMAN_PARENS the tokens keep the order of the list kinds in
  // BlockType, five places further on: LIST_MARKER_DASH is 14 and LIST_DASH is 9.
  // list_marker_to_block relies on that distance, so a token added above or inside this range
  // breaks the mapping.
  LIST_MARKER_DASH,
  LIST_MARKER_STAR,
  LIST_MARKER_PLUS,
  LIST_MARKER_TASK_BEGIN,
  LIST_MARKER_DEFINITION,
  // The ordered markers form three groups of five, each in the order of the STYLE_ constants,
  // because the scan adds a style to the first token of a group: LIST_MARKER_DECIMAL_PAREN (24)
  // plus STYLE_LOWER_ROMAN (3) gives LIST_MARKER_LOWER_ROMAN_PAREN (27).
  LIST_MARKER_DECIMAL_PERIOD,
  LIST_MARKER_LOWER_ALPHA_PERIOD,
  LIST_MARKER_UPPER_ALPHA_PERIOD,
  LIST_MARKER_LOWER_ROMAN_PERIOD,
  LIST_MARKER_UPPER_ROMAN_PERIOD,
  LIST_MARKER_DECIMAL_PAREN,
  LIST_MARKER_LOWER_ALPHA_PAREN,
  LIST_MARKER_UPPER_ALPHA_PAREN,
  LIST_MARKER_LOWER_ROMAN_PAREN,
  LIST_MARKER_UPPER_ROMAN_PAREN,
  LIST_MARKER_DECIMAL_PARENS,
  LIST_MARKER_LOWER_ALPHA_PARENS,
  LIST_MARKER_UPPER_ALPHA_PARENS,
  LIST_MARKER_LOWER_ROMAN_PARENS,
  LIST_MARKER_UPPER_ROMAN_PARENS,
  LIST_ITEM_CONTINUATION,
  LIST_ITEM_END,
  INDENTED_CONTENT_SPACER,
  CLOSE_PARAGRAPH,
  BLOCK_QUOTE_MARKER,
  BLOCK_QUOTE_CONTINUATION,
  THEMATIC_BREAK_DASH,
  THEMATIC_BREAK_STAR,
  FOOTNOTE_MARK_BEGIN,
  FOOTNOTE_CONTINUATION,
  FOOTNOTE_END,
  LINK_REF_DEF_MARK_BEGIN,
  LINK_REF_DEF_LABEL_END,
  TABLE_HEADER_BEGIN,
  TABLE_SEPARATOR_BEGIN,
  TABLE_ROW_BEGIN,
  TABLE_ROW_END_NEWLINE,
  TABLE_CELL_END,
  TABLE_CAPTION_BEGIN,
  TABLE_CAPTION_END,
  BLOCK_ATTRIBUTE_BEGIN,
  COMMENT_END_MARKER,
  COMMENT_CLOSE,
  INLINE_COMMENT_BEGIN,
  VERBATIM_BEGIN,
  VERBATIM_END,
  VERBATIM_CONTENT,
  // From here on begin and end tokens alternate in the order of InlineType, which lets parse_span
  // compute both from the kind.
  EMPHASIS_MARK_BEGIN,
  EMPHASIS_END,
  STRONG_MARK_BEGIN,
  STRONG_END,
  SUPERSCRIPT_MARK_BEGIN,
  SUPERSCRIPT_END,
  SUBSCRIPT_MARK_BEGIN,
  SUBSCRIPT_END,
  HIGHLIGHTED_MARK_BEGIN,
  HIGHLIGHTED_END,
  INSERT_MARK_BEGIN,
  INSERT_END,
  DELETE_MARK_BEGIN,
  DELETE_END,
  PARENS_SPAN_MARK_BEGIN,
  PARENS_SPAN_END,
  CURLY_BRACKET_SPAN_MARK_BEGIN,
  CURLY_BRACKET_SPAN_END,
  SQUARE_BRACKET_SPAN_MARK_BEGIN,
  SQUARE_BRACKET_SPAN_END,
  IN_FALLBACK,
  ERROR,
};

// Lies outside TokenType, since 0 is already the token IGNORED.
#define NO_MARKER (-1)

// The list kinds must stay together at the end, as is_list tests a range. A kind is saved as one
// byte, so its value has to stay below 256.
typedef enum {
  BLOCK_QUOTE,
  CODE_BLOCK,
  DIV,
  SECTION,
  HEADING,
  FOOTNOTE,
  LINK_REF_DEF,
  TABLE_ROW,
  TABLE_CAPTION,
  LIST_DASH,
  LIST_STAR,
  LIST_PLUS,
  LIST_TASK,
  LIST_DEFINITION,
  LIST_DECIMAL_PERIOD,
  LIST_LOWER_ALPHA_PERIOD,
  LIST_UPPER_ALPHA_PERIOD,
  LIST_LOWER_ROMAN_PERIOD,
  LIST_UPPER_ROMAN_PERIOD,
  LIST_DECIMAL_PAREN,
  LIST_LOWER_ALPHA_PAREN,
  LIST_UPPER_ALPHA_PAREN,
  LIST_LOWER_ROMAN_PAREN,
  LIST_UPPER_ROMAN_PAREN,
  LIST_DECIMAL_PARENS,
  LIST_LOWER_ALPHA_PARENS,
  LIST_UPPER_ALPHA_PARENS,
  LIST_LOWER_ROMAN_PARENS,
  LIST_UPPER_ROMAN_PARENS,
} BlockType;

// The values index the delimiter table of scan_span_end_marker and enter the token arithmetic of
// parse_span, so all three must change together.
typedef enum {
  VERBATIM,
  EMPHASIS,
  STRONG,
  SUPERSCRIPT,
  SUBSCRIPT,
  HIGHLIGHTED,
  INSERT,
  DELETE,
  PARENS_SPAN,
  CURLY_BRACKET_SPAN,
  SQUARE_BRACKET_SPAN,
} InlineType;

// What data holds depends on the type: the nesting level of a block quote, the number of colons or
// backticks of a div or code block, the number signs of a section or heading, and for lists,
// footnotes and captions the least indentation that still belongs to them. Link definitions and
// table rows store 0.
typedef struct {
  int32_t type;
  uint8_t data;
} Block;

// For VERBATIM data is the number of opening backticks. For the other kinds it starts at 0 and
// counts the markers of the same kind met in fallback while the span was open; parse_span closes a
// span only while it is 0.
typedef struct {
  int32_t type;
  uint8_t data;
} Inline;

typedef Array(Block *) BlockStack;
typedef Array(Inline *) InlineStack;

typedef struct {
  BlockStack *open_blocks;
  InlineStack *open_inline;
  // Closes still owed: while this is above 0, scan answers with BLOCK_CLOSE or IGNORED and tries
  // nothing else, apart from ERROR.
  uint8_t blocks_to_close;
  // Quote markers already taken on the current line; it goes back to 0 at a line end.
  uint8_t block_quote_level;
  // Width of the current line's indentation. It is measured at the line start and kept for the
  // rest of the line, so routines running mid-line can still compare it with a block's data.
  uint8_t indent;
  uint8_t flags;
  // Set during one scan when a routine has marked the end of a token it may
  // still decline; not part of the saved state.
  bool marked;
  // Set during one scan when a token end was marked right after a line feed
  // that ends the input; not part of the saved state.
  bool marked_after_last_line_feed;
} Scanner;

// Bits that carry the result of one scan's lookahead to a later scan, and are therefore part of
// the saved state. The first two tell what follows a bracketed text, the third that the table row
// after a header is known to be a separator.
enum {
  FLAG_PARENS_FOLLOWS = 1,
  FLAG_CURLY_FOLLOWS = 2,
  FLAG_SEPARATOR_NEXT = 4,
};

// A plain range test, valid because LIST_DASH and LIST_UPPER_ROMAN_PARENS bound the list kinds.
static inline bool is_list(int32_t type) { return type >= LIST_DASH && type <= LIST_UPPER_ROMAN_PARENS; }

// Subtracts the fixed distance between the two enums, so LIST_MARKER_DECIMAL_PERIOD (19) becomes
// LIST_DECIMAL_PERIOD (14). LIST_MARKER_DASH is below the tested range and gets its answer from
// the last line; so would NO_MARKER, which callers therefore rule out first.
static int32_t list_marker_to_block(int marker) {
  if (marker >= LIST_MARKER_STAR && marker <= LIST_MARKER_UPPER_ROMAN_PARENS) return marker - 5;
  return LIST_DASH;
}

// Stacks

static void push_block(Scanner *s, int32_t type, uint8_t data) {
  // The stack owns the entry. Removing or clearing frees it, so a pointer obtained from top_block,
  // find_block or find_list must not be used after that.
  Block *b = malloc(sizeof(Block));
  b->type = type;
  b->data = data;
  array_push(s->open_blocks, b);
}

static Block *top_block(Scanner *s) {
  return s->open_blocks->size > 0 ? *array_back(s->open_blocks) : NULL;
}

// A removal also pays off one owed close, which is how blocks_to_close counts down as scan closes
// one block per call. On an empty stack nothing changes, not even the count.
static void remove_block(Scanner *s) {
  if (s->open_blocks->size == 0) return;
  free(array_pop(s->open_blocks));
  if (s->blocks_to_close > 0) s->blocks_to_close--;
}

// Items of one list share a single entry: a marker of the same type at the same indentation finds
// it on top and pushes nothing. A different type or indentation opens a nested list.
static void ensure_list_open(Scanner *s, int32_t type, uint8_t data) {
  Block *top = top_block(s);
  if (top && top->type == type && top->data == data) return;
  push_block(s, type, data);
}

// Searches from the top down, so the innermost block of the type is returned, or NULL.
static Block *find_block(Scanner *s, int32_t type) {
  for (uint32_t i = s->open_blocks->size; i > 0; i--) {
    assert(i - 1 < s->open_blocks->size);
    Block *b = *array_get(s->open_blocks, i - 1);
    if (b->type == type) return b;
  }
  return NULL;
}

static Block *find_list(Scanner *s) {
  for (uint32_t i = s->open_blocks->size; i > 0; i--) {
    assert(i - 1 < s->open_blocks->size);
    Block *b = *array_get(s->open_blocks, i - 1);
    if (is_list(b->type)) return b;
  }
  return NULL;
}

static uint8_t count_blocks(Scanner *s, int32_t type) {
  uint8_t n = 0;
  for (uint32_t i = 0; i < s->open_blocks->size; i++) {
    if ((*array_get(s->open_blocks, i))->type == type) n++;
  }
  return n;
}

static void push_inline(Scanner *s, int32_t type, uint8_t data) {
  Inline *e = malloc(sizeof(Inline));
  e->type = type;
  e->data = data;
  array_push(s->open_inline, e);
}

static Inline *top_inline(Scanner *s) {
  return s->open_inline->size > 0 ? *array_back(s->open_inline) : NULL;
}

static void pop_inline(Scanner *s) {
  if (s->open_inline->size > 0) free(array_pop(s->open_inline));
}

static Inline *find_inline(Scanner *s, int32_t type) {
  for (uint32_t i = s->open_inline->size; i > 0; i--) {
    assert(i - 1 < s->open_inline->size);
    Inline *e = *array_get(s->open_inline, i - 1);
    if (e->type == type) return e;
  }
  return NULL;
}

// Frees the entries but keeps the arrays usable, since deserialize fills them again right
// afterwards.
static void clear_stacks(Scanner *s) {
  for (uint32_t i = 0; i < s->open_blocks->size; i++) free(*array_get(s->open_blocks, i));
  array_clear(s->open_blocks);
  for (uint32_t i = 0; i < s->open_inline->size; i++) free(*array_get(s->open_inline, i));
  array_clear(s->open_inline);
}

// Characters. A carriage return after a character is always stepped over
// with it.

static void advance(TSLexer *lexer) {
  // After "a" in "a\r\n" the lookahead is the line feed, which is why tests for a line end look
  // for '\n' alone. One carriage return is taken, not a run of them.
  lexer->advance(lexer, false);
  if (lexer->lookahead == '\r') lexer->advance(lexer, false);
}

static inline bool at_eof(TSLexer *lexer) { return lexer->eof(lexer); }

// Steps over a line feed as advance does; true when the input ends right
// after it.
static bool advance_line_feed(TSLexer *lexer) {
  lexer->advance(lexer, false);
  // Asked before the carriage return is stepped over: with "\n\r" at the end of the input the
  // answer is false, because the line feed is not the last character.
  bool ended = at_eof(lexer);
  if (lexer->lookahead == '\r') lexer->advance(lexer, false);
  return ended;
}

// Ends a token with the line feed at the lookahead, stepping over it as
// advance_line_feed does. A carriage return after the line feed belongs to
// the token, except where another carriage return or a line feed follows
// it: then it begins the line end of a line that holds nothing, which the
// next scan reads from that line's start, so that the line feed there
// counts as one at column 0, as it does without carriage returns.
static bool end_after_line_feed(TSLexer *lexer) {
  lexer->advance(lexer, false);
  bool ended = at_eof(lexer);
  lexer->mark_end(lexer);
  if (lexer->lookahead == '\r') {
    lexer->advance(lexer, false);
    // In "\n\ra" the token takes in the carriage return. In "\n\r\n" the end stays right after the
    // first line feed, and the next scan starts at the carriage return.
    if (lexer->lookahead != '\r' && lexer->lookahead != '\n') lexer->mark_end(lexer);
  }
  return ended;
}

// Steps over white space as consume_whitespace does. `crs`, when given,
// counts the carriage returns stepped over until a space or tab comes, which
// sets it to NOT_BLANK.
#define NOT_BLANK UINT32_MAX

// A tab adds a fixed 4 whatever its column, so a space and a tab give 5. Carriage returns add
// nothing to the width.
static uint8_t consume_whitespace_counting(TSLexer *lexer, uint32_t *crs) {
  uint8_t width = 0;
  for (;;) {
    if (lexer->lookahead == ' ') {
      width += 1;
    } else if (lexer->lookahead == '\t') {
      width += 4;
    } else if (lexer->lookahead != '\r') {
      return width;
    }
    // NOT_BLANK is sticky: once a space or tab has been seen, later carriage returns leave it
    // unchanged.
    if (crs) *crs = lexer->lookahead == '\r' && *crs != NOT_BLANK ? *crs + 1 : NOT_BLANK;
    advance(lexer);
  }
}

static uint8_t consume_whitespace(TSLexer *lexer) { return consume_whitespace_counting(lexer, NULL); }

static void skip_blanks(TSLexer *lexer) {
  while (lexer->lookahead == ' ' || lexer->lookahead == '\t' || lexer->lookahead == '\r') advance(lexer);
}

// ASCII letters, digits, "_" and "-". The range is checked before isalnum, which is undefined for
// negative values other than EOF and for values beyond unsigned char.
static bool is_identifier_char(int32_t c) {
  if (c == '_' || c == '-') return true;
  if (c < 0) return false;
  if (c < 128) return isalnum(c) != 0;
  return false;
}

static bool scan_identifier(TSLexer *lexer) {
  if (at_eof(lexer) || !is_identifier_char(lexer->lookahead)) return false;
  while (!at_eof(lexer) && is_identifier_char(lexer->lookahead)) advance(lexer);
  return true;
}

static uint8_t count_run(TSLexer *lexer, int32_t c) {
  uint8_t n = 0;
  while (lexer->lookahead == c && !at_eof(lexer)) {
    n++;
    advance(lexer);
  }
  return n;
}

// Reads a verbatim span on one line. It closes at a run of exactly as many backticks as opened it:
// after one opening backtick, a run of two is content. A line feed or the end of the input before
// that run makes it fail.
static bool scan_verbatim_to_end_no_newline(TSLexer *lexer) {
  uint8_t n = count_run(lexer, '`');
  if (n == 0 || at_eof(lexer)) return false;
  for (;;) {
    if (at_eof(lexer) || lexer->lookahead == '\n') return false;
    if (lexer->lookahead == '\\') {
      advance(lexer);
      if (at_eof(lexer)) return false;
      advance(lexer);
    } else if (lexer->lookahead == '`') {
      if (count_run(lexer, '`') == n) return true;
    } else {
      advance(lexer);
    }
  }
}

// Sets the symbol but not the extent. A routine that wants its characters in the token must call
// mark_end itself; without that the token keeps the end marked earlier, normally the start of the
// scan, and has no width.
static bool claim(TSLexer *lexer, enum TokenType token) {
  lexer->result_symbol = token;
  return true;
}

// Block structure

// A marker of a token (`for_token`) leaves a line feed after it at the
// lookahead: the token is ended with it once it is claimed.
static bool scan_block_quote_marker(TSLexer *lexer, bool *ends_line, bool for_token) {
  if (lexer->lookahead != '>') return false;
  advance(lexer);
  if (lexer->lookahead == ' ') {
    advance(lexer);
    *ends_line = false;
    return true;
  }
  if (lexer->lookahead == '\n') {
    if (!for_token) advance_line_feed(lexer);
    *ends_line = true;
    return true;
  }
  // The ">" has been stepped over although the marker is declined, so after ">a" the lookahead is
  // "a". Other scan helpers also leave the lexer where they gave up.
  return false;
}

// Counts the markers at the start of a line: "> > a" gives 2. A marker that ends its line stops
// the count, because the lexer then stands on the next line, whose markers must not be added.
static uint8_t count_block_quote_markers(TSLexer *lexer, bool *ends_line) {
  uint8_t n = 0;
  *ends_line = false;
  while (scan_block_quote_marker(lexer, ends_line, false)) {
    n++;
    if (*ends_line) break;
  }
  return n;
}

static bool scan_colon_fence(TSLexer *lexer) { return count_run(lexer, ':') >= 3; }

// Accepts "[ ] ", "[x] " and "[X] ", with the space after the bracket required. On failure part of
// the box may have been read, so callers that make a token mark its end beforehand.
static bool scan_task_box(TSLexer *lexer) {
  if (lexer->lookahead != '[') return false;
  advance(lexer);
  if (lexer->lookahead != ' ' && lexer->lookahead != 'x' && lexer->lookahead != 'X') return false;
  advance(lexer);
  if (lexer->lookahead != ']') return false;
  advance(lexer);
  if (lexer->lookahead != ' ') return false;
  advance(lexer);
  return true;
}

static int scan_unordered_list_marker_token(TSLexer *lexer) {
  static const struct {
    int32_t c;
    int token;
  } bullets[] = {{'-', LIST_MARKER_DASH}, {'*', LIST_MARKER_STAR}, {'+', LIST_MARKER_PLUS}};
  for (unsigned i = 0; i < 3; i++) {
    if (lexer->lookahead == bullets[i].c) {
      advance(lexer);
      if (lexer->lookahead == ' ') {
        advance(lexer);
        // A failed box test does not spoil the bullet: "- [a" is still a dash marker, since the
        // bullet and its space have already been seen.
        return scan_task_box(lexer) ? LIST_MARKER_TASK_BEGIN : bullets[i].token;
      }
    }
  }
  if (lexer->lookahead == ':') {
    advance(lexer);
    if (lexer->lookahead == ' ') {
      advance(lexer);
      return LIST_MARKER_DEFINITION;
    }
  }
  return NO_MARKER;
}

static bool is_lower_roman(int32_t c) {
  return c == 'c' || c == 'd' || c == 'i' || c == 'l' || c == 'm' || c == 'v' || c == 'x';
}

static bool is_upper_roman(int32_t c) {
  return c == 'C' || c == 'D' || c == 'I' || c == 'L' || c == 'M' || c == 'V' || c == 'X';
}

// Tells whether a single letter such as "i" should be read as the next letter of an alphabetic
// list rather than as a roman numeral.
static bool is_alpha_list(int32_t type) {
  return type == LIST_LOWER_ALPHA_PERIOD || type == LIST_UPPER_ALPHA_PERIOD ||
         type == LIST_LOWER_ALPHA_PAREN || type == LIST_UPPER_ALPHA_PAREN ||
         type == LIST_LOWER_ALPHA_PARENS || type == LIST_UPPER_ALPHA_PARENS;
}

// The order must match the five tokens of each ordered marker group.
enum { STYLE_DECIMAL, STYLE_LOWER_ALPHA, STYLE_UPPER_ALPHA, STYLE_LOWER_ROMAN, STYLE_UPPER_ROMAN };

// Reads digits or letters, then "." or ")", then a space, and returns the token or NO_MARKER. It
// changes no state, so it also serves as a pure lookahead, but the style it picks depends on the
// block on top of the stack.
static int scan_ordered_list_marker_token(Scanner *s, TSLexer *lexer) {
  bool enclosed = false;
  if (lexer->lookahead == '(') {
    enclosed = true;
    advance(lexer);
  }
  enum { N_CLASSES = 5 };
  // A class stays in the set while the characters so far belong to it, and its count grows with
  // them. For "ii" lower alpha and lower roman both reach 2; for "b" lower alpha reaches 1 and
  // lower roman stays 0.
  bool set[N_CLASSES] = {true, true, true, true, true};
  uint8_t count[N_CLASSES] = {0};
  while (!at_eof(lexer)) {
    int32_t c = lexer->lookahead;
    bool in[N_CLASSES] = {
      c >= '0' && c <= '9', c >= 'a' && c <= 'z', c >= 'A' && c <= 'Z', is_lower_roman(c), is_upper_roman(c),
    };
    bool any = false;
    for (int i = 0; i < N_CLASSES; i++) {
      if (set[i] && !in[i]) set[i] = false;
      if (set[i]) {
        count[i]++;
        any = true;
      }
    }
    if (!any) break;
    advance(lexer);
  }

  int style;
  Block *top = top_block(s);
  if (count[STYLE_DECIMAL] != 0) {
    style = STYLE_DECIMAL;
  } else if (top && is_alpha_list(top->type)) {
    // Inside an alphabetic list a single letter is alphabetic, so "i." after "h." continues the
    // list. "ii." has an alphabetic count of 2 and is read as roman.
    if (count[STYLE_LOWER_ALPHA] == 1) style = STYLE_LOWER_ALPHA;
    else if (count[STYLE_UPPER_ALPHA] == 1) style = STYLE_UPPER_ALPHA;
    else if (count[STYLE_LOWER_ROMAN] != 0) style = STYLE_LOWER_ROMAN;
    else if (count[STYLE_UPPER_ROMAN] != 0) style = STYLE_UPPER_ROMAN;
    else return NO_MARKER;
  } else {
    // Elsewhere roman comes first, so a list that starts with "i." is roman. Alphabetic markers
    // have one letter: "ab." yields NO_MARKER.
    if (count[STYLE_LOWER_ROMAN] != 0) style = STYLE_LOWER_ROMAN;
    else if (count[STYLE_UPPER_ROMAN] != 0) style = STYLE_UPPER_ROMAN;
    else if (count[STYLE_LOWER_ALPHA] == 1) style = STYLE_LOWER_ALPHA;
    else if (count[STYLE_UPPER_ALPHA] == 1) style = STYLE_UPPER_ALPHA;
    else return NO_MARKER;
  }

  int base;
  if (lexer->lookahead == '.') base = LIST_MARKER_DECIMAL_PERIOD;
  else if (lexer->lookahead == ')') base = enclosed ? LIST_MARKER_DECIMAL_PARENS : LIST_MARKER_DECIMAL_PAREN;
  else return NO_MARKER;
  advance(lexer);
  if (lexer->lookahead != ' ') return NO_MARKER;
  advance(lexer);
  return base + style;
}

static bool handle_ordered_list_marker(Scanner *s, TSLexer *lexer, const bool *valid, int token) {
  if (!valid[token]) return false;
  // The stored value is one more than the marker's indentation. With the marker at width 2 the
  // list gets 3: a later line at width 3 continues the item, and one at width 2 ends it or starts
  // a sibling.
  ensure_list_open(s, list_marker_to_block(token), s->indent + 1);
  lexer->mark_end(lexer);
  return claim(lexer, token);
}

// Answers whether the text at the lookahead ends the paragraph before it. It claims nothing and
// marks no end, so what it reads is lookahead; parse_line_end uses it to choose between a line
// break inside the paragraph and its end.
static bool close_paragraph(Scanner *s, TSLexer *lexer) {
  Block *top = top_block(s);
  if (top && top->type == BLOCK_QUOTE && lexer->lookahead == '\n') return true;
  Block *quote = find_block(s, BLOCK_QUOTE);
  if (quote) {
    bool ends_line;
    uint8_t n = count_block_quote_markers(lexer, &ends_line);
    if (n != 0) {
      // With a quote at level 2, a line that has one marker leaves the inner quote, and a marker
      // with nothing after it is a blank line inside the quote; both end the paragraph.
      if (n < quote->data || ends_line) return true;
      if (quote != top) {
        if (scan_colon_fence(lexer)) return true;
        if (scan_unordered_list_marker_token(lexer) != NO_MARKER ||
            scan_ordered_list_marker_token(s, lexer) != NO_MARKER) {
          return true;
        }
      }
      skip_blanks(lexer);
      if (lexer->lookahead == '\n') return true;
    }
  }
  if (scan_colon_fence(lexer)) return true;
  if (scan_unordered_list_marker_token(lexer) != NO_MARKER) return true;
  if (scan_ordered_list_marker_token(s, lexer) != NO_MARKER) return true;
  // The last thing that ends a paragraph is "$$" followed directly by a backtick.
  if (lexer->lookahead != '$') return false;
  advance(lexer);
  if (lexer->lookahead != '$') return false;
  advance(lexer);
  return lexer->lookahead == '`';
}

// Handles one quote marker per call. Depending on the stack and the valid tokens, that marker
// continues an open quote, opens a new one, or shows that a paragraph or deeper blocks have to
// close first. Without a marker it can still close quotes that the line does not continue.
static bool parse_block_quote(Scanner *s, TSLexer *lexer, const bool *valid) {
  if (!valid[BLOCK_QUOTE_MARKER] && !valid[BLOCK_QUOTE_CONTINUATION] && !valid[BLOCK_CLOSE] &&
      !valid[CLOSE_PARAGRAPH]) {
    return false;
  }
  bool ends_line = false;
  bool ends_input = false;
  bool ok = scan_block_quote_marker(lexer, &ends_line, true);
  bool inline_empty = s->open_inline->size == 0;
  if (ok && ends_line && inline_empty && valid[CLOSE_PARAGRAPH]) return claim(lexer, CLOSE_PARAGRAPH);

  // The level this line has reached: the markers taken by earlier scans plus the one just read. In
  // "> > a" the second marker gives 1 + 1 = 2.
  uint8_t level = s->block_quote_level + (ok ? 1 : 0);
  bool has_match = false;
  for (uint32_t i = 0; i < s->open_blocks->size; i++) {
    Block *b = *array_get(s->open_blocks, i);
    if (b->type == BLOCK_QUOTE && b->data == level) has_match = true;
  }

  Block *quote = find_block(s, BLOCK_QUOTE);
  // The line is less deep than the innermost quote. Open inline spans hold this back, since blocks
  // are not closed underneath them.
  if (quote && level < quote->data && inline_empty) {
    if (ok && valid[CLOSE_PARAGRAPH]) return claim(lexer, CLOSE_PARAGRAPH);
    if (valid[BLOCK_CLOSE]) {
      // Close every block down to and including the outermost quote that
      // this line no longer continues: the quote one level deeper than the
      // markers read, or, when the levels on the stack are not consecutive,
      // the outermost quote deeper than them.
      uint32_t size = s->open_blocks->size;
      uint32_t depth = 0;
      for (uint32_t d = 1; d <= size; d++) {
        Block *b = *array_get(s->open_blocks, size - d);
        // Counts from the top. With quote 1, quote 2 and a list on the stack and no marker on the
        // line, level is 0 and the quote with data 1 is found at depth 3.
        if (b->type == BLOCK_QUOTE && b->data == (uint8_t)(level + 1)) {
          depth = d;
          break;
        }
      }
      if (depth == 0) {
        for (uint32_t d = 1; d <= size; d++) {
          Block *b = *array_get(s->open_blocks, size - d);
          if (b->type == BLOCK_QUOTE && b->data > level) depth = d;
        }
      }
      free(array_pop(s->open_blocks));
      // One block was popped for the token claimed now and the other depth - 1 are owed: at depth
      // 3 two more scans close a block each. The pop is done directly because remove_block would
      // also change blocks_to_close, which is computed here.
      s->blocks_to_close = (uint8_t)((s->blocks_to_close > 0 ? s->blocks_to_close - 1 : 0) + (depth - 1));
      return claim(lexer, BLOCK_CLOSE);
    }
  }

  if (ok && has_match && valid[BLOCK_QUOTE_CONTINUATION]) {
    if (ends_line) ends_input = end_after_line_feed(lexer);
    else lexer->mark_end(lexer);
    if (ends_input) s->marked_after_last_line_feed = true;
    // A marker that ends its line takes the line feed into the token, so the next line starts with
    // no markers counted.
    s->block_quote_level = ends_line ? 0 : level;
    return claim(lexer, BLOCK_QUOTE_CONTINUATION);
  }
  if (ok && valid[BLOCK_QUOTE_MARKER]) {
    // Reached when no open quote has this level, or when a continuation is not valid here; the new
    // quote records its level for later lines to match.
    push_block(s, BLOCK_QUOTE, level);
    if (ends_line) ends_input = end_after_line_feed(lexer);
    else lexer->mark_end(lexer);
    if (ends_input) s->marked_after_last_line_feed = true;
    s->block_quote_level = ends_line ? 0 : level;
    return claim(lexer, BLOCK_QUOTE_MARKER);
  }
  // The scan goes on after the marker's line feed.
  if (ok && ends_line) advance_line_feed(lexer);
  return false;
}

// Sections nest by heading level and outlive the heading that opened them, so a heading outside
// other containers pushes two entries, SECTION below HEADING. Closes are claimed one at a time
// without marking an end, and the next scan meets the same number signs again.
static bool parse_heading(Scanner *s, TSLexer *lexer, const bool *valid) {
  Block *top = top_block(s);
  if (top && top->type == CODE_BLOCK) return false;
  Block *heading = top && top->type == HEADING ? top : NULL;
  bool inline_empty = s->open_inline->size == 0;

  if (lexer->lookahead == '#') {
    // Where no heading token is valid the run is not read, so that later
    // tests still see the "#".
    if (!valid[HEADING_MARKER] && !valid[HEADING_CONTINUATION_MARKER] && !valid[BLOCK_CLOSE]) return false;
    uint8_t n = count_run(lexer, '#');
    if (lexer->lookahead != ' ') return false;
    advance(lexer);
    // A further line with the same number of signs belongs to the open heading.
    if (heading && valid[HEADING_CONTINUATION_MARKER] && heading->data == n) {
      lexer->mark_end(lexer);
      return claim(lexer, HEADING_CONTINUATION_MARKER);
    }
    // A different number of signs starts another heading, so the open one closes first.
    if (heading && valid[BLOCK_CLOSE] && heading->data != n && inline_empty) {
      remove_block(s);
      return claim(lexer, BLOCK_CLOSE);
    }
    if (!valid[HEADING_MARKER]) return false;
    // Inside a container such as a div or a list item the heading gets no section of its own.
    if (top && top->type != SECTION) {
      push_block(s, HEADING, n);
      lexer->mark_end(lexer);
      return claim(lexer, HEADING_MARKER);
    }
    // Sections of the same or a deeper level end before the new one. With sections 1, 2 and 3
    // open, "## " closes 3, then 2, and then opens a new section 2 inside section 1.
    if (top && top->data >= n) {
      if (!valid[BLOCK_CLOSE]) return false;
      remove_block(s);
      return claim(lexer, BLOCK_CLOSE);
    }
    push_block(s, SECTION, n);
    push_block(s, HEADING, n);
    lexer->mark_end(lexer);
    return claim(lexer, HEADING_MARKER);
  }

  if (heading) {
    if (valid[BLOCK_CLOSE]) {
      // Without number signs an open heading ends at the end of the input, at a blank line, at a
      // colon fence or at a list marker.
      bool ends = at_eof(lexer);
      if (!ends) {
        if (lexer->lookahead == ':') {
          ends = scan_colon_fence(lexer);
        } else if (lexer->lookahead == '\n') {
          advance(lexer);
          ends = true;
        } else {
          ends = scan_unordered_list_marker_token(lexer) != NO_MARKER ||
                 scan_ordered_list_marker_token(s, lexer) != NO_MARKER;
        }
      }
      if (ends) {
        remove_block(s);
        return claim(lexer, BLOCK_CLOSE);
      }
    }
    // Other text continues the heading without number signs. The marker is claimed with no end
    // marked here, so the text itself stays unread.
    if (valid[HEADING_CONTINUATION_MARKER]) return claim(lexer, HEADING_CONTINUATION_MARKER);
  }
  return false;
}

// Reads the whole run at once, so its length decides: three or more may be a code fence, and
// whatever is not taken as a fence may close or open a verbatim span.
static bool parse_backticks(Scanner *s, TSLexer *lexer, const bool *valid) {
  uint8_t n = count_run(lexer, '`');
  if (n == 0) return false;
  Block *top = top_block(s);
  if (n >= 3) {
    // A fence closes a code block only with the same number of backticks, so a block opened with
    // four may contain a line of three.
    if (valid[CODE_BLOCK_MARKER_END] && top && top->type == CODE_BLOCK && top->data == n) {
      remove_block(s);
      lexer->mark_end(lexer);
      return claim(lexer, CODE_BLOCK_MARKER_END);
    }
    // The code block stays on the stack here, because CODE_BLOCK_MARKER_END needs to find it there
    // when the fence is read again.
    if (valid[BLOCK_CLOSE] && top && top->type == CODE_BLOCK && top->data == n) return claim(lexer, BLOCK_CLOSE);
    if (valid[CODE_BLOCK_MARKER_BEGIN] && !(top && top->type == CODE_BLOCK)) {
      push_block(s, CODE_BLOCK, n);
      lexer->mark_end(lexer);
      return claim(lexer, CODE_BLOCK_MARKER_BEGIN);
    }
  }
  Inline *verbatim = top_inline(s);
  // The run length is not compared with the opening one: parse_verbatim_content stops before a run
  // only when the two lengths agree.
  if (verbatim && valid[VERBATIM_END] && verbatim->type == VERBATIM) {
    pop_inline(s);
    lexer->mark_end(lexer);
    return claim(lexer, VERBATIM_END);
  }
  if (valid[VERBATIM_BEGIN]) {
    lexer->mark_end(lexer);
    push_inline(s, VERBATIM, n);
    return claim(lexer, VERBATIM_BEGIN);
  }
  return false;
}

static bool parse_colons(Scanner *s, TSLexer *lexer, const bool *valid) {
  bool fence = valid[DIV_MARKER_BEGIN] || valid[DIV_MARKER_END] || valid[BLOCK_CLOSE];
  if (!fence && !valid[LIST_MARKER_DEFINITION]) return false;
  advance(lexer);
  if (lexer->lookahead == ' ' && valid[LIST_MARKER_DEFINITION]) {
    ensure_list_open(s, LIST_DEFINITION, s->indent + 1);
    // The end is marked before the space, unlike the other list markers, which take their space
    // into the token.
    lexer->mark_end(lexer);
    return claim(lexer, LIST_MARKER_DEFINITION);
  }
  if (lexer->lookahead != ':' || !fence) return false;
  // The first colon was stepped over above, so it is added back: ":::" gives 1 + 2 = 3.
  uint8_t total = 1 + count_run(lexer, ':');
  if (total < 3) return false;
  uint32_t size = s->open_blocks->size;
  for (uint32_t d = 1; d <= size; d++) {
    Block *b = *array_get(s->open_blocks, size - d);
    // A fence closes the innermost div opened with exactly as many colons, even below other
    // blocks. When no div matches, the fence opens a new one.
    if (b->type == DIV && b->data == total) {
      if (s->open_inline->size != 0) return false;
      if (valid[DIV_MARKER_END]) {
        remove_block(s);
        lexer->mark_end(lexer);
        return claim(lexer, DIV_MARKER_END);
      }
      if (valid[BLOCK_CLOSE]) {
        // With a list on top of the div, d is 2: this token is the first close, one more is owed
        // and pops the list. The div stays on the stack until its DIV_MARKER_END removes it.
        s->blocks_to_close = (uint8_t)(d - 1);
        return claim(lexer, BLOCK_CLOSE);
      }
      return false;
    }
  }
  if (valid[DIV_MARKER_BEGIN]) {
    push_block(s, DIV, total);
    lexer->mark_end(lexer);
    return claim(lexer, DIV_MARKER_BEGIN);
  }
  return false;
}

// Decides between front matter, a thematic break and a list item for "-" and "*". They begin
// alike, so the short list marker is marked first and the end is moved only when one of the longer
// tokens is confirmed.
static bool parse_list_marker_or_thematic_break(Scanner *s, TSLexer *lexer, const bool *valid, int32_t c,
                                                int list_token, int32_t list_type, int break_token) {
  bool frontmatter = c == '-' && valid[FRONTMATTER_MARKER];
  if (!frontmatter && !valid[list_token] && !valid[break_token] && !valid[LIST_MARKER_TASK_BEGIN]) return false;
  advance(lexer);
  bool can_list = (valid[list_token] || valid[LIST_MARKER_TASK_BEGIN]) && lexer->lookahead == ' ';
  bool second_ok = lexer->lookahead == c || lexer->lookahead == ' ';
  uint8_t count = lexer->lookahead == c ? 2 : 1;
  advance(lexer);
  // This end, after two characters, is the one the list tokens use: the bullet and its space.
  // Declining after this point must stop the whole scan, which s->marked reports.
  lexer->mark_end(lexer);
  s->marked = true;

  if (frontmatter) {
    // Characters already counted are carried on: for "---" the count is 2 here and the run adds 1.
    count += count_run(lexer, c);
    if (count >= 3) {
      lexer->mark_end(lexer);
      return claim(lexer, FRONTMATTER_MARKER);
    }
  }

  if (valid[break_token] && second_ok) {
    // Only the marker character, spaces and carriage returns may follow up
    // to the line end; the scan stops at anything else, so that a list
    // marker test can still look at it.
    while (!at_eof(lexer) && (lexer->lookahead == c || lexer->lookahead == ' ' || lexer->lookahead == '\r')) {
      // Spaces do not count, so "* * *" reaches 3 just as "***" does.
      if (lexer->lookahead == c) count++;
      advance(lexer);
    }
    if ((at_eof(lexer) || lexer->lookahead == '\n') && count >= 3) {
      lexer->mark_end(lexer);
      return claim(lexer, break_token);
    }
  }

  if (can_list) {
    if (valid[LIST_MARKER_TASK_BEGIN] && scan_task_box(lexer)) {
      ensure_list_open(s, LIST_TASK, s->indent + 1);
      // The token covers the bullet and its space but not the box, which was only checked.
      return claim(lexer, LIST_MARKER_TASK_BEGIN);
    }
    if (valid[list_token]) {
      ensure_list_open(s, list_type, s->indent + 1);
      return claim(lexer, list_token);
    }
  }
  return false;
}

// The "+" counterpart of the routine above, without the break and front matter cases.
static bool parse_plus(Scanner *s, TSLexer *lexer, const bool *valid) {
  if (!valid[LIST_MARKER_PLUS] && !valid[LIST_MARKER_TASK_BEGIN]) return false;
  advance(lexer);
  if (lexer->lookahead != ' ') return false;
  advance(lexer);
  lexer->mark_end(lexer);
  s->marked = true;
  if (valid[LIST_MARKER_TASK_BEGIN] && scan_task_box(lexer)) {
    ensure_list_open(s, LIST_TASK, s->indent + 1);
    return claim(lexer, LIST_MARKER_TASK_BEGIN);
  }
  if (valid[LIST_MARKER_PLUS]) {
    ensure_list_open(s, LIST_PLUS, s->indent + 1);
    return claim(lexer, LIST_MARKER_PLUS);
  }
  return false;
}

// Compares with the innermost list, which may lie below other open blocks. The end is marked after
// the indentation, so the token takes in that white space.
static bool parse_list_item_continuation(Scanner *s, TSLexer *lexer) {
  Block *list = find_list(s);
  if (!list || list->data > s->indent) return false;
  lexer->mark_end(lexer);
  return claim(lexer, LIST_ITEM_CONTINUATION);
}

// Ends an item when its list is on top and the line is indented less than the content needs. The
// item ends in every claimed case but one; what differs is whether the list ends with it, which
// blocks_to_close = 1 leaves to the next scan.
static bool parse_list_item_end(Scanner *s, TSLexer *lexer, const bool *valid) {
  Block *list = top_block(s);
  if (!list || !is_list(list->type) || s->indent >= list->data || s->open_inline->size != 0) return false;
  bool ends_line;
  uint8_t n = count_block_quote_markers(lexer, &ends_line);
  if (n != 0) {
    // A line with a different number of quote markers than there are open quotes lies outside the
    // quote that holds the list, so the list ends too.
    if (n != count_blocks(s, BLOCK_QUOTE)) {
      s->blocks_to_close = 1;
      return claim(lexer, LIST_ITEM_END);
    }
    if (ends_line) {
      // The quoted line is blank, so the decision depends on the line after it: first its quote
      // markers, then the indentation behind them.
      bool next_ends;
      uint8_t m = count_block_quote_markers(lexer, &next_ends);
      if (m != n) {
        s->blocks_to_close = 1;
        return claim(lexer, LIST_ITEM_END);
      }
      if (valid[BLOCK_QUOTE_CONTINUATION]) {
        uint8_t width = consume_whitespace(lexer);
        s->indent = width;
        // The line after the blank one is indented far enough for the item, so the item goes on,
        // and one continuation token covers both lines' markers and the indentation.
        if (list->data <= width) {
          lexer->mark_end(lexer);
          s->block_quote_level = 0;
          return claim(lexer, BLOCK_QUOTE_CONTINUATION);
        }
      }
    }
  }
  int marker = scan_unordered_list_marker_token(lexer);
  if (marker == NO_MARKER) marker = scan_ordered_list_marker_token(s, lexer);
  if (marker != NO_MARKER) {
    // A marker of the same type at the same indentation starts a sibling, so the list stays open:
    // for a list with data 3, width 2 gives 2 + 1 = 3. Another type or width closes it.
    if (!(list_marker_to_block(marker) == list->type && (uint8_t)(s->indent + 1) == list->data)) {
      s->blocks_to_close = 1;
    }
    return claim(lexer, LIST_ITEM_END);
  }
  s->blocks_to_close = 1;
  return claim(lexer, LIST_ITEM_END);
}

// Lets a marker of another type end the current list, as when "+ b" follows "- a". `marker` is the
// ordered marker that scan has read, or NO_MARKER.
static bool try_close_different_typed_list(Scanner *s, TSLexer *lexer, int marker) {
  Block *top = top_block(s);
  if (!top || top->type == CODE_BLOCK) return false;
  Block *list = find_list(s);
  if (!list) return false;
  bool inline_empty = s->open_inline->size == 0;
  if (marker != NO_MARKER && inline_empty && list_marker_to_block(marker) != list->type) {
    // Pops the top block, which may be something nested in the list; later scans repeat the test
    // until the list itself is gone.
    remove_block(s);
    return claim(lexer, BLOCK_CLOSE);
  }
  int unordered = scan_unordered_list_marker_token(lexer);
  if (unordered != NO_MARKER && inline_empty && list_marker_to_block(unordered) != list->type) {
    remove_block(s);
    return claim(lexer, BLOCK_CLOSE);
  }
  return false;
}

// Footnotes and link reference definitions

static bool parse_open_bracket(Scanner *s, TSLexer *lexer, const bool *valid) {
  if (!valid[FOOTNOTE_MARK_BEGIN] && !valid[LINK_REF_DEF_MARK_BEGIN]) return false;
  advance(lexer);
  if (lexer->lookahead == '^' && valid[FOOTNOTE_MARK_BEGIN]) {
    advance(lexer);
    skip_blanks(lexer);
    if (!scan_identifier(lexer)) return false;
    skip_blanks(lexer);
    // The opening must be complete, with its identifier, bracket and colon, before a footnote is
    // pushed; "[^a]" without the colon is declined.
    if (lexer->lookahead != ']') return false;
    advance(lexer);
    if (lexer->lookahead != ':') return false;
    // Footnote text has to be indented by at least two more than the mark. Where IN_FALLBACK is
    // valid the token is claimed but the stack is left alone.
    if (!valid[IN_FALLBACK]) push_block(s, FOOTNOTE, s->indent + 2);
    return claim(lexer, FOOTNOTE_MARK_BEGIN);
  }
  if (!valid[LINK_REF_DEF_MARK_BEGIN]) return false;
  for (;;) {
    if (at_eof(lexer) || lexer->lookahead == '\n') return false;
    if (lexer->lookahead == ']') break;
    if (lexer->lookahead == '\\') {
      advance(lexer);
      if (at_eof(lexer)) return false;
      advance(lexer);
    } else if (lexer->lookahead == '`') {
      // Verbatim text is skipped as a unit and an escaped character is stepped over, so the "]" in
      // "[a`]`b]:" does not end the label.
      if (!scan_verbatim_to_end_no_newline(lexer)) return false;
    } else {
      advance(lexer);
    }
  }
  advance(lexer);
  if (lexer->lookahead != ':') return false;
  // The entry marks that a label is being read: it keeps parse_line_end from claiming a line end
  // and lets the label end be recognised at "]".
  push_block(s, LINK_REF_DEF, 0);
  return claim(lexer, LINK_REF_DEF_MARK_BEGIN);
}

// Needs the footnote itself on top, unlike the list version, so blocks nested in it must have
// closed first.
static bool parse_footnote_continuation(Scanner *s, TSLexer *lexer) {
  Block *top = top_block(s);
  if (!top || top->type != FOOTNOTE || top->data > s->indent) return false;
  lexer->mark_end(lexer);
  return claim(lexer, FOOTNOTE_CONTINUATION);
}

static bool parse_footnote_end(Scanner *s, TSLexer *lexer) {
  Block *top = top_block(s);
  if (!top || top->type != FOOTNOTE || s->indent >= top->data || s->open_inline->size != 0) return false;
  remove_block(s);
  return claim(lexer, FOOTNOTE_END);
}

static bool parse_link_ref_def_label_end(Scanner *s, TSLexer *lexer) {
  Block *top = top_block(s);
  // The bracket is only looked at; the entry is removed and the "]" stays outside the token.
  if (lexer->lookahead != ']' || !top || top->type != LINK_REF_DEF || s->open_inline->size != 0) return false;
  remove_block(s);
  return claim(lexer, LINK_REF_DEF_LABEL_END);
}

// Tables

enum CellResult { CELL, NO_CELL_BLANK, NO_CELL };

// Reads up to the bar that ends the cell and leaves it at the lookahead. NO_CELL_BLANK means the
// line ended with nothing after the last bar, as a complete row does; NO_CELL means text without a
// closing bar, which rules the row out. Escaped bars and bars in verbatim text do not end a cell.
static enum CellResult scan_table_cell(TSLexer *lexer, bool *separator) {
  skip_blanks(lexer);
  *separator = true;
  bool first = true;
  bool colon_first = false;
  for (;;) {
    if (at_eof(lexer) || lexer->lookahead == '\n') return first ? NO_CELL_BLANK : NO_CELL;
    int32_t c = lexer->lookahead;
    if (c == '|') return CELL;
    if (c == '-') {
      advance(lexer);
    } else if (c == ':') {
      advance(lexer);
      bool blanks = false;
      while (lexer->lookahead == ' ' || lexer->lookahead == '\t' || lexer->lookahead == '\r') {
        blanks = true;
        advance(lexer);
      }
      if (lexer->lookahead == '|') return CELL;
      // A colon is allowed at either end of a separator cell: ":--:" keeps the cell a separator,
      // while "-:-" or ": -" does not.
      if (first) {
        colon_first = true;
        if (blanks) *separator = false;
      } else {
        *separator = false;
      }
    } else if (c == '\\') {
      *separator = false;
      advance(lexer);
      if (!at_eof(lexer) && lexer->lookahead != '\n') advance(lexer);
    } else if (c == '`') {
      *separator = false;
      if (!scan_verbatim_to_end_no_newline(lexer)) return NO_CELL;
    } else if ((c == ' ' || c == '\t') && colon_first) {
      // An aligned cell such as ":--- " may be padded before its bar.
      advance(lexer);
    } else {
      *separator = false;
      advance(lexer);
    }
    first = false;
  }
}

// Classifies a row from lookahead, then claims a token that covers the opening bar alone. An
// ordinary row needs the next line as well, because it is a header only when a separator row
// follows.
static bool parse_table_begin(Scanner *s, TSLexer *lexer, const bool *valid) {
  if (!valid[TABLE_HEADER_BEGIN] && !valid[TABLE_SEPARATOR_BEGIN] && !valid[TABLE_ROW_BEGIN]) return false;
  advance(lexer);
  lexer->mark_end(lexer);
  s->marked = true;
  // The scan of the header has already checked this row, so it is not read again. The flag is
  // cleared at once so that it applies to one row.
  if (s->flags & FLAG_SEPARATOR_NEXT) {
    s->flags &= (uint8_t)~FLAG_SEPARATOR_NEXT;
    push_block(s, TABLE_ROW, 0);
    return claim(lexer, TABLE_SEPARATOR_BEGIN);
  }

  unsigned cells = 0;
  bool all_separators = true;
  for (;;) {
    bool separator;
    enum CellResult r = scan_table_cell(lexer, &separator);
    if (r == NO_CELL) return false;
    if (r == NO_CELL_BLANK) break;
    cells++;
    all_separators = all_separators && separator;
    advance(lexer);
  }
  // A row must end its line (a table row at the end of the input, without
  // a line feed, could not be closed).
  if (cells == 0 || lexer->lookahead != '\n') return false;
  advance(lexer);
  push_block(s, TABLE_ROW, 0);
  if (all_separators) return claim(lexer, TABLE_SEPARATOR_BEGIN);

  bool ends_line = false;
  for (;;) {
    if (lexer->lookahead != '>') break;
    if (!scan_block_quote_marker(lexer, &ends_line, false) || ends_line) break;
  }
  // Here the opening bar has not been stepped over, so it ends an empty first cell that leaves
  // next_separators true: "|--|--|" counts 3 cells. The number is tested for being above 0, not
  // compared with the header's.
  unsigned next_cells = 0;
  bool next_separators = true;
  enum CellResult r = NO_CELL;
  if (!ends_line) {
    for (;;) {
      bool separator;
      r = scan_table_cell(lexer, &separator);
      if (r != CELL) break;
      next_cells++;
      next_separators = next_separators && separator;
      advance(lexer);
    }
  }
  if (next_cells > 0 && next_separators && r == NO_CELL_BLANK && lexer->lookahead == '\n') {
    s->flags |= FLAG_SEPARATOR_NEXT;
    return claim(lexer, TABLE_HEADER_BEGIN);
  }
  return claim(lexer, TABLE_ROW_BEGIN);
}

// Bars count as cell ends only inside a row and with no inline span open, so a bar within emphasis
// does not split the cell.
static bool parse_table_cell_end(Scanner *s, TSLexer *lexer) {
  Block *top = top_block(s);
  if (lexer->lookahead != '|' || s->open_inline->size != 0 || !top || top->type != TABLE_ROW) return false;
  advance(lexer);
  lexer->mark_end(lexer);
  return claim(lexer, TABLE_CELL_END);
}

static bool parse_table_caption_begin(Scanner *s, TSLexer *lexer) {
  if (lexer->lookahead != '^') return false;
  advance(lexer);
  if (lexer->lookahead != ' ') return false;
  advance(lexer);
  // Caption text on later lines needs an indentation of at least two more than the marker;
  // parse_line_end and the caption end compare against this value.
  push_block(s, TABLE_CAPTION, s->indent + 2);
  lexer->mark_end(lexer);
  return claim(lexer, TABLE_CAPTION_BEGIN);
}

static bool parse_table_caption_end(Scanner *s, TSLexer *lexer) {
  Block *top = top_block(s);
  if (!top || top->type != TABLE_CAPTION || s->open_inline->size != 0 || s->indent >= top->data) return false;
  remove_block(s);
  return claim(lexer, TABLE_CAPTION_END);
}

// Block attributes and inline comments

static bool parse_open_curly_bracket(Scanner *s, TSLexer *lexer, const bool *valid) {
  // The token is the brace alone, but the text is checked up to the closing brace first, so an
  // unfinished or malformed attribute is declined. The same pass separates "{% ... %}" comments
  // from block attributes.
  if (!valid[BLOCK_ATTRIBUTE_BEGIN] && !valid[INLINE_COMMENT_BEGIN]) return false;
  advance(lexer);
  lexer->mark_end(lexer);
  s->marked = true;
  // Later lines of the attribute must be indented by exactly one more than the line with the
  // brace: with the brace at width 0, width 1 is accepted and width 2 is not.
  uint8_t base = s->indent;
  if (at_eof(lexer)) return false;
  bool comment_only = lexer->lookahead == '%';
  bool bad_indent = false;
  for (;;) {
    if (at_eof(lexer)) return false;
    uint8_t width = 0;
    while (lexer->lookahead == ' ' || lexer->lookahead == '\t') {
      width += lexer->lookahead == '\t' ? 4 : 1;
      advance(lexer);
    }
    // Blanks outside the comment text mean this is more than a bare comment: "{%a%}" stays one, "{
    // %a%}" does not.
    if (width != 0) comment_only = false;
    switch (lexer->lookahead) {
      case '\n': {
        advance(lexer);
        uint8_t next = consume_whitespace(lexer);
        if (lexer->lookahead == '\n' || next != (uint8_t)(base + 1)) return false;
        comment_only = false;
        break;
      }
      case '#':
      case '.':
        advance(lexer);
        if (!scan_identifier(lexer)) return false;
        comment_only = false;
        break;
      case '%':
        advance(lexer);
        for (;;) {
          if (at_eof(lexer)) return false;
          if (lexer->lookahead == '%') {
            advance(lexer);
            break;
          }
          if (lexer->lookahead == '}') break;
          if (lexer->lookahead == '\\') {
            advance(lexer);
            if (!at_eof(lexer)) advance(lexer);
          } else if (lexer->lookahead == '\n') {
            advance(lexer);
            uint8_t next = consume_whitespace(lexer);
            if (lexer->lookahead == '\n') return false;
            // Wrong indentation inside a comment does not fail at once, because an inline comment
            // may still be claimed; it only rules out the block attribute at the closing brace.
            if (next != (uint8_t)(base + 1)) bad_indent = true;
            if (!at_eof(lexer)) advance(lexer);
          } else {
            advance(lexer);
          }
        }
        break;
      case '}':
        if (comment_only && valid[INLINE_COMMENT_BEGIN]) return claim(lexer, INLINE_COMMENT_BEGIN);
        if (bad_indent) return false;
        if (valid[BLOCK_ATTRIBUTE_BEGIN]) return claim(lexer, BLOCK_ATTRIBUTE_BEGIN);
        return false;
      case '\\':
        advance(lexer);
        if (!at_eof(lexer)) advance(lexer);
        comment_only = false;
        break;
      default:
        if (!scan_identifier(lexer)) return false;
        if (lexer->lookahead != '=') return false;
        advance(lexer);
        if (lexer->lookahead == '"') {
          advance(lexer);
          for (;;) {
            if (at_eof(lexer)) return false;
            if (lexer->lookahead == '\\') {
              advance(lexer);
              if (!at_eof(lexer)) advance(lexer);
            } else if (lexer->lookahead == '"') {
              advance(lexer);
              break;
            } else {
              advance(lexer);
            }
          }
        } else if (!scan_identifier(lexer)) {
          return false;
        }
        comment_only = false;
        break;
    }
  }
}

// Inline structure

static bool parse_verbatim_content(Scanner *s, TSLexer *lexer) {
  // Extends the token piece by piece: the end is marked after each piece known to be content, so
  // stopping early leaves out the last thing read.
  Inline *top = top_inline(s);
  if (!top || top->type != VERBATIM) return false;
  while (!at_eof(lexer)) {
    if (lexer->lookahead == '\n') {
      advance(lexer);
      skip_blanks(lexer);
      // A blank line ends the content before the first line feed, which parse_line_end then meets
      // and answers with VERBATIM_END.
      if (at_eof(lexer) || lexer->lookahead == '\n') break;
    } else if (lexer->lookahead == '`') {
      // A run of another length falls through to the mark and becomes content.
      if (count_run(lexer, '`') == top->data) break;
    } else {
      advance(lexer);
    }
    lexer->mark_end(lexer);
  }
  return claim(lexer, VERBATIM_CONTENT);
}

// Tests for the end of a span, with its optional or required brace. It may step over characters
// even when it answers false, so "=" not followed by "}" is gone from the lookahead.
static bool scan_span_end_marker(TSLexer *lexer, int32_t kind) {
  static const int32_t delimiters[] = {'`', '_', '*', '^', '~', '=', '+', '-', ')', '}', ']'};
  int32_t d = kind >= EMPHASIS && kind <= SQUARE_BRACKET_SPAN ? delimiters[kind] : '`';
  switch (kind) {
    case EMPHASIS:
    case STRONG:
      if (lexer->lookahead == d) {
        advance(lexer);
        if (lexer->lookahead == '}') advance(lexer);
        return true;
      }
      // After blanks emphasis and strong close with the braced form only: " _}" ends the span, "
      // _" does not.
      if (lexer->lookahead == ' ' || lexer->lookahead == '\t') {
        skip_blanks(lexer);
        if (lexer->lookahead != d) return false;
        advance(lexer);
        if (lexer->lookahead != '}') return false;
        advance(lexer);
        return true;
      }
      return false;
    case SUPERSCRIPT:
    case SUBSCRIPT:
      if (lexer->lookahead != d) return false;
      advance(lexer);
      if (lexer->lookahead == '}') advance(lexer);
      return true;
    case HIGHLIGHTED:
    case INSERT:
    case DELETE:
      // These three kinds need the brace, as in "=}", since the bare characters occur in ordinary
      // text.
      if (lexer->lookahead != d) return false;
      advance(lexer);
      if (lexer->lookahead != '}') return false;
      advance(lexer);
      return true;
    default:
      if (lexer->lookahead != d) return false;
      advance(lexer);
      return true;
  }
}

// Looks for c inside the current paragraph and stops with it at the lookahead. It gives up if the
// enclosing span would end first, so a bracket pair cannot reach across the end of the emphasis
// around it.
static bool scan_until(TSLexer *lexer, int32_t c, Inline *top) {
  for (;;) {
    if (at_eof(lexer)) return false;
    if (top && scan_span_end_marker(lexer, top->type)) return false;
    // Asked again because the end-marker test may itself have read the last characters.
    if (at_eof(lexer)) return false;
    if (lexer->lookahead == c) return true;
    if (lexer->lookahead == '\n') {
      advance(lexer);
      skip_blanks(lexer);
      if (lexer->lookahead == '\n') return false;
    } else if (lexer->lookahead == '\\') {
      advance(lexer);
      if (!at_eof(lexer)) advance(lexer);
    } else {
      advance(lexer);
    }
  }
}

static bool is_id_char(int32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

static bool scan_id(TSLexer *lexer) {
  if (!is_id_char(lexer->lookahead)) return false;
  while (is_id_char(lexer->lookahead)) advance(lexer);
  return true;
}

// Looks ahead, from just after an opening brace, for a complete inline
// attribute on the lines of the current paragraph.
static bool scan_inline_attribute(TSLexer *lexer) {
  for (;;) {
    if (at_eof(lexer)) return false;
    int32_t c = lexer->lookahead;
    // Blanks and line feeds may stand between the parts, and "{}" counts as complete.
    if (c == '}') return true;
    if (c == ' ' || c == '\t' || c == '\r') {
      advance(lexer);
    } else if (c == '\n') {
      advance(lexer);
      skip_blanks(lexer);
      // A blank line ends the paragraph, and the attribute cannot continue past it.
      if (lexer->lookahead == '\n') return false;
    } else if (c == '#') {
      advance(lexer);
      if (at_eof(lexer) || lexer->lookahead == '}' || lexer->lookahead == ' ' || lexer->lookahead == '\t' ||
          lexer->lookahead == '\n' || lexer->lookahead == '\r') {
        return false;
      }
      while (!at_eof(lexer) && lexer->lookahead != '}' && lexer->lookahead != ' ' && lexer->lookahead != '\t' &&
             lexer->lookahead != '\n' && lexer->lookahead != '\r') {
        advance(lexer);
      }
    } else if (c == '.') {
      advance(lexer);
      if (!scan_id(lexer)) return false;
    } else if (c == '%') {
      advance(lexer);
      for (;;) {
        if (at_eof(lexer)) return false;
        if (lexer->lookahead == '%') {
          advance(lexer);
          break;
        }
        if (lexer->lookahead == '}') break;
        if (lexer->lookahead == '\\') advance(lexer);
        if (!at_eof(lexer)) advance(lexer);
      }
    } else {
      if (!scan_id(lexer) || lexer->lookahead != '=') return false;
      advance(lexer);
      if (lexer->lookahead == '"') {
        advance(lexer);
        // A quoted value must hold at least one character and close on its own line.
        if (lexer->lookahead == '"') return false;
        while (lexer->lookahead != '"') {
          if (at_eof(lexer) || lexer->lookahead == '\n') return false;
          advance(lexer);
        }
        advance(lexer);
      } else {
        bool any = false;
        while ((lexer->lookahead >= 'a' && lexer->lookahead <= 'z') || (lexer->lookahead >= 'A' && lexer->lookahead <= 'Z') ||
               (lexer->lookahead >= '0' && lexer->lookahead <= '9') || lexer->lookahead == '_') {
          any = true;
          advance(lexer);
        }
        if (!any) return false;
      }
    }
  }
}

// Closes or opens one kind of span. The end token takes in its marker; a begin token is claimed
// without marking an end, and it is the valid table that says an opening may stand here.
static bool parse_span(Scanner *s, TSLexer *lexer, const bool *valid, int32_t kind) {
  // For EMPHASIS (1) this gives 61 and 62, for SQUARE_BRACKET_SPAN (10) 79 and 80. The formula
  // does not hold for VERBATIM, which is why scan starts its loop at EMPHASIS.
  int begin = 59 + 2 * kind;
  int end = 60 + 2 * kind;
  Inline *top = top_inline(s);
  // Only the innermost span can close, so spans nest properly, and a span whose data has been
  // raised in fallback does not close.
  if (valid[end] && top && top->type == kind && top->data == 0 && scan_span_end_marker(lexer, kind)) {
    lexer->mark_end(lexer);
    pop_inline(s);
    return claim(lexer, end);
  }
  if (!valid[begin]) return false;
  if (valid[IN_FALLBACK]) {
    // An earlier bracket scan found a complete destination or attribute here, so the literal
    // reading gets no token and ends.
    if (kind == PARENS_SPAN && (s->flags & FLAG_PARENS_FOLLOWS)) return false;
    if (kind == CURLY_BRACKET_SPAN && (s->flags & FLAG_CURLY_FOLLOWS)) return false;
    if (kind == SQUARE_BRACKET_SPAN) {
      // The flags describe the latest bracket, so results of an earlier one are dropped before the
      // new lookahead.
      s->flags &= (uint8_t)~(FLAG_PARENS_FOLLOWS | FLAG_CURLY_FOLLOWS);
      bool reference = false;
      if (scan_until(lexer, ']', top)) {
        advance(lexer);
        if (lexer->lookahead == '{' && scan_until(lexer, '}', top)) {
          s->flags |= FLAG_CURLY_FOLLOWS;
        } else if (lexer->lookahead == '(' && scan_until(lexer, ')', top)) {
          s->flags |= FLAG_PARENS_FOLLOWS;
        } else if (lexer->lookahead == '[') {
          reference = true;
        }
      }
      // The link, image and span readings of a bracket share this parse
      // state with its literal reading. When the bracketed text is followed
      // by a destination, an attribute or a label, the bracket is opened for
      // real, so that the markup reading can close it; the literal reading
      // then dies at the destination or attribute (see the kinds 8 and 9
      // above) or loses on precedence.
      if (reference || (s->flags & (FLAG_PARENS_FOLLOWS | FLAG_CURLY_FOLLOWS))) {
        push_inline(s, kind, 0);
        return claim(lexer, begin);
      }
    }
    // Likewise an attribute after an element shares its parse state with
    // the literal reading of the brace.
    if (kind == CURLY_BRACKET_SPAN && scan_inline_attribute(lexer)) {
      push_inline(s, kind, 0);
      return claim(lexer, begin);
    }
    Inline *open = find_inline(s, kind);
    // The marker is read as plain text; raising data on the innermost open span of this kind keeps
    // that span from closing later in this parse state.
    if (open) open->data++;
    return claim(lexer, begin);
  }
  if (kind == PARENS_SPAN) s->flags &= (uint8_t)~FLAG_PARENS_FOLLOWS;
  if (kind == CURLY_BRACKET_SPAN) s->flags &= (uint8_t)~FLAG_CURLY_FOLLOWS;
  push_inline(s, kind, 0);
  return claim(lexer, begin);
}

// `indented` tells that this scan stepped over a line's indentation: the
// closing "%" is then left to the next scan, since the token would take in
// the white space that the comment text reads where the line is not new.
static bool parse_comment_end(TSLexer *lexer, const bool *valid, bool indented) {
  if (valid[COMMENT_END_MARKER] && lexer->lookahead == '%' && !indented) {
    advance(lexer);
    lexer->mark_end(lexer);
    return claim(lexer, COMMENT_END_MARKER);
  }
  // The brace is left outside the token.
  if (valid[COMMENT_CLOSE] && lexer->lookahead == '}') return claim(lexer, COMMENT_CLOSE);
  return false;
}

static bool parse_hard_line_break(TSLexer *lexer) {
  if (lexer->lookahead != '\\') return false;
  advance(lexer);
  // The token is the backslash without the line feed. The end moves before the line feed is
  // confirmed, so after a false result the scan must not go on to another token.
  lexer->mark_end(lexer);
  if (lexer->lookahead != '\n') return false;
  return claim(lexer, HARD_LINE_BREAK);
}

// Line ends, with the lookahead a line feed. When nothing is claimed the scan
// goes on, possibly after the line feed. `blank_crs` is the number of
// carriage returns the scan read from its start when it read nothing else,
// NOT_BLANK otherwise: the line feed ends a line that holds nothing when its
// column counts only those (a carriage return never counts as a character).
static bool parse_line_end(Scanner *s, TSLexer *lexer, const bool *valid, uint32_t blank_crs) {
  Block *top = top_block(s);
  if (valid[TABLE_ROW_END_NEWLINE] && top && top->type == TABLE_ROW) {
    remove_block(s);
    if (end_after_line_feed(lexer)) s->marked_after_last_line_feed = true;
    return claim(lexer, TABLE_ROW_END_NEWLINE);
  }
  Inline *verbatim = top_inline(s);
  // A verbatim span with no closing run ends at the line end; the line feed stays for the next
  // scan.
  if (valid[VERBATIM_END] && verbatim && verbatim->type == VERBATIM && verbatim->data != 0) {
    pop_inline(s);
    return claim(lexer, VERBATIM_END);
  }
  if (!valid[NEWLINE] && !valid[NEWLINE_INLINE] && !valid[EOF_OR_NEWLINE]) return false;
  // A link label and a table row cannot run over a line end.
  if (top && (top->type == LINK_REF_DEF || top->type == TABLE_ROW)) return false;

  // The column must be taken before the line feed is stepped over, because afterwards it would
  // describe the next line.
  bool ends_text = lexer->get_column(lexer) != blank_crs;
  // The token end is fixed here, before the next line is examined, so the three line end tokens
  // below share the same extent.
  if (end_after_line_feed(lexer)) s->marked_after_last_line_feed = true;

  // Decides whether the paragraph goes on: the line held text, the next one is not blank and
  // nothing on it ends a paragraph. A heading is left out, because its next line needs a heading
  // token of its own.
  if (valid[NEWLINE_INLINE] && ends_text && !at_eof(lexer) && !(top && top->type == HEADING)) {
    uint8_t next = 0;
    while (lexer->lookahead == ' ' || lexer->lookahead == '\t' || lexer->lookahead == '\r') {
      if (lexer->lookahead == ' ') next += 1;
      else if (lexer->lookahead == '\t') next += 4;
      lexer->advance(lexer, false);
    }
    if (lexer->lookahead != '\n') {
      // For a caption with data 2, a next line at width 1 is outside it, so the line feed must not
      // join the two.
      bool short_caption = top && top->type == TABLE_CAPTION && top->data > next;
      if (!short_caption && !close_paragraph(s, lexer)) return claim(lexer, NEWLINE_INLINE);
    }
  }

  // An ordinary line end is refused while a span is open, so a parse that opened a span without
  // closing it cannot get past its paragraph.
  if (s->open_inline->size != 0) return false;
  if (valid[NEWLINE]) return claim(lexer, NEWLINE);
  if (valid[EOF_OR_NEWLINE]) return claim(lexer, EOF_OR_NEWLINE);
  return false;
}

static bool scan(Scanner *s, TSLexer *lexer, const bool *valid) {
  s->marked = false;
  s->marked_after_last_line_feed = false;
  // Makes the empty token the default. Routines that claim without marking an end rely on it, and
  // the characters they looked at are read again by the next scan.
  lexer->mark_end(lexer);
  uint32_t blank_crs = 0;
  for (int i = 0; i < 2 && lexer->lookahead == '\r'; i++) {
    lexer->advance(lexer, false);
    blank_crs++;
  }

  // At a line start the indentation is measured. The column costs a pass
  // over the line so far; it is asked for only where the answer can change
  // something: a line start without white space leaves an indentation of 0
  // as it is. Nor is it asked for at the end of the input, which a runtime
  // may not be able to answer there: the indentation of the empty line
  // after a last line feed is 0, and the token that ends at that line feed
  // set it so (see the scanner's entry point); elsewhere at the end of the
  // input it keeps its value, as mid-line.
  int32_t first = lexer->lookahead;
  bool may_measure = s->indent != 0 || first == ' ' || first == '\t' || first == '\r';
  bool indented = false;
  if (may_measure && !at_eof(lexer) && lexer->get_column(lexer) == blank_crs) {
    s->indent = consume_whitespace_counting(lexer, &blank_crs);
    indented = lexer->lookahead != first;
  }
  int32_t line_start = lexer->lookahead;

  if (lexer->lookahead == '\n') s->block_quote_level = 0;
  // Whether the input has ended is decided here: a test below that declines
  // may have read up to the end, with characters left for a token.
  bool ended = at_eof(lexer);

  // The runtime treats all external tokens as valid during error recovery. Answering here keeps
  // the routines below from pushing or popping blocks on the strength of that table.
  if (valid[ERROR]) return claim(lexer, ERROR);

  // Pays one owed close, or unwinds one block per call at the end of the input. This comes before
  // the token routines, so that nothing is read into a block that is about to close.
  if (valid[BLOCK_CLOSE] && s->open_blocks->size > 0 && (at_eof(lexer) || s->blocks_to_close > 0)) {
    remove_block(s);
    return claim(lexer, BLOCK_CLOSE);
  }
  if (s->blocks_to_close > 0) return claim(lexer, IGNORED);

  if (valid[BLOCK_CLOSE] && s->open_blocks->size > 0 && s->open_inline->size == 0) {
    Block *list = find_list(s);
    // A block nested in a list closes when the line is indented less than the list needs. The list
    // itself is excluded, as its end goes through LIST_ITEM_END. Blank lines say nothing about
    // indentation and are skipped.
    if (list && list != top_block(s) && lexer->lookahead != '\n' && s->indent < list->data) {
      remove_block(s);
      return claim(lexer, BLOCK_CLOSE);
    }
  }

  if (lexer->lookahead == '\n' && !at_eof(lexer) && parse_line_end(s, lexer, valid, blank_crs)) return true;

  if (lexer->lookahead == '`' && (valid[CODE_BLOCK_MARKER_BEGIN] || valid[CODE_BLOCK_MARKER_END] ||
                                  valid[BLOCK_CLOSE] || valid[VERBATIM_BEGIN] || valid[VERBATIM_END])) {
    if (parse_backticks(s, lexer, valid)) return true;
  }
  if (lexer->lookahead == ':' && parse_colons(s, lexer, valid)) return true;

  if (valid[INDENTED_CONTENT_SPACER]) {
    // Both tests are needed: parse_line_end may have stepped over the line feed that started this
    // scan and left another at the lookahead.
    if (line_start == '\n' && lexer->lookahead == '\n') {
      if (end_after_line_feed(lexer)) s->marked_after_last_line_feed = true;
    }
    return claim(lexer, INDENTED_CONTENT_SPACER);
  }

  if (valid[LIST_ITEM_CONTINUATION] && parse_list_item_continuation(s, lexer)) return true;
  if (valid[FOOTNOTE_CONTINUATION] && parse_footnote_continuation(s, lexer)) return true;
  if (valid[VERBATIM_CONTENT] && parse_verbatim_content(s, lexer)) return true;
  if (valid[CLOSE_PARAGRAPH] && s->open_inline->size == 0 && close_paragraph(s, lexer)) {
    return claim(lexer, CLOSE_PARAGRAPH);
  }
  if (valid[FOOTNOTE_END] && parse_footnote_end(s, lexer)) return true;
  if (valid[LINK_REF_DEF_LABEL_END] && parse_link_ref_def_label_end(s, lexer)) return true;
  if (valid[LIST_ITEM_END] && parse_list_item_end(s, lexer, valid)) return true;

  if (parse_block_quote(s, lexer, valid)) return true;
  if (parse_heading(s, lexer, valid)) return true;
  if (parse_comment_end(lexer, valid, indented)) return true;

  // These routines mark the end of their token before they know whether
  // they claim it; when one declines after that, no later token of this scan
  // could have the right extent, so the scan declines too.
  switch (lexer->lookahead) {
    case '-':
      if (parse_list_marker_or_thematic_break(s, lexer, valid, '-', LIST_MARKER_DASH, LIST_DASH,
                                              THEMATIC_BREAK_DASH)) {
        return true;
      }
      break;
    case '*':
      if (parse_list_marker_or_thematic_break(s, lexer, valid, '*', LIST_MARKER_STAR, LIST_STAR,
                                              THEMATIC_BREAK_STAR)) {
        return true;
      }
      break;
    case '+':
      if (parse_plus(s, lexer, valid)) return true;
      break;
    case '|':
      if (parse_table_begin(s, lexer, valid)) return true;
      break;
    case '{':
      if (parse_open_curly_bracket(s, lexer, valid)) return true;
      break;
    case '[':
      if (parse_open_bracket(s, lexer, valid)) return true;
      break;
    default:
      break;
  }
  if (s->marked) return false;

  if (valid[NON_WHITESPACE_CHECK]) {
    int32_t c = lexer->lookahead;
    // Looks at one character and claims a token without taking it; the end of the input passes as
    // well.
    if (at_eof(lexer) || (c != '\t' && c != '\n' && c != '\r' && c != ' ')) return claim(lexer, NON_WHITESPACE_CHECK);
  }

  for (int32_t kind = EMPHASIS; kind <= SQUARE_BRACKET_SPAN; kind++) {
    if (parse_span(s, lexer, valid, kind)) return true;
  }

  // An ordered marker is read only where its token or a list close may be
  // claimed: elsewhere reading it would only hide its characters from the
  // tests below (a letter before a backslash would become part of a hard
  // line break).
  int marker = NO_MARKER;
  bool marker_read = false;
  if (lexer->lookahead == '(' || (lexer->lookahead >= 0 && lexer->lookahead < 128 && isalnum((int)lexer->lookahead))) {
    bool wanted = valid[BLOCK_CLOSE];
    for (int t = LIST_MARKER_DECIMAL_PERIOD; t <= LIST_MARKER_UPPER_ROMAN_PARENS && !wanted; t++) wanted = valid[t];
    if (wanted) {
      marker_read = true;
      marker = scan_ordered_list_marker_token(s, lexer);
      // The marker is kept when it cannot be claimed, because the list close further down compares
      // its type with the open list.
      if (marker != NO_MARKER && handle_ordered_list_marker(s, lexer, valid, marker)) return true;
    }
  }

  if (valid[TABLE_CAPTION_END] && parse_table_caption_end(s, lexer)) return true;
  if (valid[TABLE_CAPTION_BEGIN] && parse_table_caption_begin(s, lexer)) return true;
  if (valid[TABLE_CELL_END] && parse_table_cell_end(s, lexer)) return true;

  // Returns the result either way, since parse_hard_line_break moves the token end before it can
  // decline.
  if (valid[HARD_LINE_BREAK] && !marker_read && lexer->lookahead == '\\') return parse_hard_line_break(lexer);

  if (valid[BLOCK_CLOSE] && try_close_different_typed_list(s, lexer, marker)) return true;

  // Uses the answer taken at the start: tests in between may have read to the end while text was
  // still left for other tokens.
  if (valid[EOF_OR_NEWLINE] && ended) return claim(lexer, EOF_OR_NEWLINE);
  return false;
}

// Entry points

void *tree_sitter_djot_external_scanner_create(void) {
  // calloc gives a zeroed state, which matches what deserialize sets up for an empty buffer.
  Scanner *s = calloc(1, sizeof(Scanner));
  s->open_blocks = calloc(1, sizeof(BlockStack));
  s->open_inline = calloc(1, sizeof(InlineStack));
  array_init(s->open_blocks);
  array_init(s->open_inline);
  return s;
}

void tree_sitter_djot_external_scanner_destroy(void *payload) {
  Scanner *s = payload;
  // The order matters: first the entries, then the arrays' storage, then the array headers, and
  // the scanner that points to them last.
  clear_stacks(s);
  array_delete(s->open_blocks);
  array_delete(s->open_inline);
  free(s->open_blocks);
  free(s->open_inline);
  free(s);
}

// Layout: four state bytes, the number of blocks, two bytes per block, then two bytes per inline
// span up to the end. Spans need no count because they fill the rest. Deserialize reads the same
// order, so both must change together.
unsigned tree_sitter_djot_external_scanner_serialize(void *payload, char *buffer) {
  Scanner *s = payload;
  unsigned size = 0;
  buffer[size++] = (char)s->blocks_to_close;
  buffer[size++] = (char)s->block_quote_level;
  buffer[size++] = (char)s->indent;
  buffer[size++] = (char)s->flags;
  // The count has to fit one byte. Entries are written from the bottom of the stack, so beyond 255
  // the innermost blocks are left out.
  uint32_t blocks = s->open_blocks->size < 255 ? s->open_blocks->size : 255;
  buffer[size++] = (char)blocks;
  for (uint32_t i = 0; i < blocks; i++) {
    assert(i < s->open_blocks->size);
    Block *b = *array_get(s->open_blocks, i);
    buffer[size++] = (char)(uint8_t)b->type;
    buffer[size++] = (char)b->data;
  }
  // Keeps within the runtime's 1024-byte buffer: the size is odd from the fifth byte on, so the
  // last pair is written at 1021 and the total stays at or below 1023.
  for (uint32_t i = 0; i < s->open_inline->size && size <= 1022; i++) {
    Inline *e = *array_get(s->open_inline, i);
    buffer[size++] = (char)(uint8_t)e->type;
    buffer[size++] = (char)e->data;
  }
  return size;
}

void tree_sitter_djot_external_scanner_deserialize(void *payload, const char *buffer, unsigned length) {
  Scanner *s = payload;
  // The payload is reused between positions, so the old stacks and bytes go first; a length of 0
  // then leaves the initial state.
  clear_stacks(s);
  s->blocks_to_close = 0;
  s->block_quote_level = 0;
  s->indent = 0;
  s->flags = 0;
  if (length == 0) return;
  unsigned pos = 0;
  if (pos < length) s->blocks_to_close = (uint8_t)buffer[pos++];
  if (pos < length) s->block_quote_level = (uint8_t)buffer[pos++];
  if (pos < length) s->indent = (uint8_t)buffer[pos++];
  if (pos < length) s->flags = (uint8_t)buffer[pos++];
  uint8_t blocks = pos < length ? (uint8_t)buffer[pos++] : 0;
  // Takes whole pairs only, so a buffer cut short ends the loop instead of reading past it.
  // Pushing in the saved order puts the innermost block back on top.
  for (uint8_t i = 0; i < blocks && pos + 1 < length; i++) {
    push_block(s, (uint8_t)buffer[pos], (uint8_t)buffer[pos + 1]);
    pos += 2;
  }
  while (pos + 1 < length) {
    push_inline(s, (uint8_t)buffer[pos], (uint8_t)buffer[pos + 1]);
    pos += 2;
  }
}

bool tree_sitter_djot_external_scanner_scan(void *payload, TSLexer *lexer, const bool *valid_symbols) {
  Scanner *s = payload;
  if (!scan(s, lexer, valid_symbols)) return false;
  // The token ends after the last line feed: the scan that follows, at the
  // end of the input, starts the empty line after it.
  if (s->marked_after_last_line_feed) s->indent = 0;
  return true;
}
