// Block scanner of the Markdown grammar.
//
// It keeps the stack of open blocks (block quotes, list items, indented and
// fenced code, HTML blocks), matches it at the start of every line and turns
// the line structure into tokens: one block_continuation for the markers of
// the blocks a line continues, one _block_close per block it does not
// continue, block starts, and the three kinds of line ending. At a paragraph
// line ending it reads ahead into the next line (a dry run of the whole
// procedure) to decide whether the paragraph goes on there.

// The stack checks must hold in every build.
#undef NDEBUG
#include <assert.h>

#include "tree_sitter/parser.h"
#include "quillmere_charclass.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

// The values index `valid_symbols` and are the symbols handed back to the parser, so their order
// must agree with the order of the grammar's external tokens. The code also counts on two runs
// within them: the six ATX markers, and HTML_BLOCK_1_START to HTML_BLOCK_7_START.
typedef enum {
  LINE_ENDING,
  SOFT_LINE_ENDING,
  BLOCK_CLOSE,
  BLOCK_CONTINUATION,
  BLOCK_QUOTE_MARKER,
  INDENTED_CHUNK_START,
  ATX_H1_MARKER,
  ATX_H2_MARKER,
  ATX_H3_MARKER,
  ATX_H4_MARKER,
  ATX_H5_MARKER,
  ATX_H6_MARKER,
  SETEXT_H1_UNDERLINE,
  SETEXT_H2_UNDERLINE,
  THEMATIC_BREAK,
  LIST_MARKER_MINUS,
  LIST_MARKER_PLUS,
  LIST_MARKER_STAR,
  LIST_MARKER_PARENTHESIS,
  LIST_MARKER_DOT,
  // The DONT_INTERRUPT forms are absent from PARAGRAPH_INTERRUPTS. A marker classified this way
  // makes the dry run fail, so the paragraph goes on instead of ending before a list.
  LIST_MARKER_MINUS_DONT_INTERRUPT,
  LIST_MARKER_PLUS_DONT_INTERRUPT,
  LIST_MARKER_STAR_DONT_INTERRUPT,
  LIST_MARKER_PARENTHESIS_DONT_INTERRUPT,
  LIST_MARKER_DOT_DONT_INTERRUPT,
  FENCE_OPEN_BACKTICK,
  FENCE_OPEN_TILDE,
  BLANK_LINE_START,
  FENCE_CLOSE_BACKTICK,
  FENCE_CLOSE_TILDE,
  HTML_BLOCK_1_START,
  HTML_BLOCK_1_END,
  HTML_BLOCK_2_START,
  HTML_BLOCK_3_START,
  HTML_BLOCK_4_START,
  HTML_BLOCK_5_START,
  HTML_BLOCK_6_START,
  HTML_BLOCK_7_START,
  // Not to be confused with BLOCK_CLOSE: this one pops nothing and just sets CLOSE_PENDING, while
  // BLOCK_CLOSE is the token that goes with a pop.
  CLOSE_BLOCK,
  // Read from the valid-symbol table but not returned as a token: while it is valid,
  // INDENTED_CHUNK_START is held back.
  NO_INDENTED_CHUNK,
  ERROR,
  TRIGGER_ERROR,
  TOKEN_EOF,
  MINUS_METADATA,
  PLUS_METADATA,
  PIPE_TABLE_START,
  PIPE_TABLE_LINE_ENDING,
  TOKEN_COUNT
} TokenType;

// Kinds of open blocks. LIST_ITEM_2 to LIST_ITEM_17 are the values 2 to 17:
// a list item whose content starts that many columns in.
typedef enum {
  BLOCK_QUOTE = 0,
  INDENTED_CODE_BLOCK = 1,
  // The smallest content column: a one-column marker and one column of white space, as in "- a".
  LIST_ITEM_2 = 2,
  // The largest content column: 3 columns of indentation, a 10-column marker such as "123456789."
  // and 4 columns of white space.
  LIST_ITEM_17 = 17,
  FENCED_CODE_BLOCK = 18,
  HTML_BLOCK = 19,
} BlockKind;

// Single bits of `state_flags`. MATCH_PENDING is set by a line ending when open blocks are still
// to be matched on the next line. AFTER_SOFT_BREAK lasts from a soft line ending to the next
// LINE_ENDING and keeps the matching phase from closing blocks. CLOSE_PENDING asks for the
// innermost block to be closed at its next turn in the matching phase.
enum {
  MATCH_PENDING = 1,
  AFTER_SOFT_BREAK = 2,
  CLOSE_PENDING = 16,
};

// With this many blocks open nothing opens a further one, so that the saved
// state stays within 5 + 4 * 254 = 1021 bytes.
#define MAX_OPEN_BLOCKS 254
// One byte each for the flags, `matched`, `indentation`, `column` and `fence_length`. The saving
// and restoring code must agree on this layout.
#define STATE_HEADER_SIZE 5

// The state carried from token to token. All of it is saved between calls except the capacity and
// `dry_run`, so a new field that must outlive one token also has to be added to serialize and
// deserialize.
typedef struct {
  uint64_t block_count;
  uint64_t block_capacity;
  // Owned by this struct and freed in destroy. Index 0 is the outermost block, and a list item is
  // stored as its content column.
  int32_t *blocks;
  uint8_t state_flags;
  // Open blocks, from the outermost, matched on the current line.
  uint8_t matched;
  // Columns of white space consumed on this line and not used by a marker.
  uint8_t indentation;
  // Current column modulo 4, the position within the tab stop.
  uint8_t column;
  // Length of the opening run of the open fenced code block.
  uint8_t fence_length;
  // While set, no token end is marked and no block is pushed or popped.
  bool dry_run;
} BlockScannerState;

// The block starts that may interrupt a paragraph: the valid-symbol table of
// the dry run at a paragraph line ending.
static const bool PARAGRAPH_INTERRUPTS[TOKEN_COUNT] = {
  [BLOCK_QUOTE_MARKER] = true,
  [ATX_H1_MARKER] = true,
  [ATX_H2_MARKER] = true,
  [ATX_H3_MARKER] = true,
  [ATX_H4_MARKER] = true,
  [ATX_H5_MARKER] = true,
  [ATX_H6_MARKER] = true,
  [SETEXT_H1_UNDERLINE] = true,
  [SETEXT_H2_UNDERLINE] = true,
  [THEMATIC_BREAK] = true,
  [LIST_MARKER_MINUS] = true,
  [LIST_MARKER_PLUS] = true,
  [LIST_MARKER_STAR] = true,
  [LIST_MARKER_PARENTHESIS] = true,
  [LIST_MARKER_DOT] = true,
  [FENCE_OPEN_BACKTICK] = true,
  [FENCE_OPEN_TILDE] = true,
  [BLANK_LINE_START] = true,
  [HTML_BLOCK_1_START] = true,
  [HTML_BLOCK_2_START] = true,
  [HTML_BLOCK_3_START] = true,
  [HTML_BLOCK_4_START] = true,
  [HTML_BLOCK_5_START] = true,
  [HTML_BLOCK_6_START] = true,
  [PIPE_TABLE_START] = true,
};

// The tokens that push a block.
static const TokenType BLOCK_OPENERS[] = {
  BLOCK_QUOTE_MARKER,
  INDENTED_CHUNK_START,
  LIST_MARKER_MINUS,
  LIST_MARKER_PLUS,
  LIST_MARKER_STAR,
  LIST_MARKER_PARENTHESIS,
  LIST_MARKER_DOT,
  LIST_MARKER_MINUS_DONT_INTERRUPT,
  LIST_MARKER_PLUS_DONT_INTERRUPT,
  LIST_MARKER_STAR_DONT_INTERRUPT,
  LIST_MARKER_PARENTHESIS_DONT_INTERRUPT,
  LIST_MARKER_DOT_DONT_INTERRUPT,
  FENCE_OPEN_BACKTICK,
  FENCE_OPEN_TILDE,
  HTML_BLOCK_1_START,
  HTML_BLOCK_2_START,
  HTML_BLOCK_3_START,
  HTML_BLOCK_4_START,
  HTML_BLOCK_5_START,
  HTML_BLOCK_6_START,
  HTML_BLOCK_7_START,
};

// Lower-case names, since scan_tag_name lowers what it reads before it compares.
static const char *const HTML_BLOCK_1_TAGS[] = {"pre", "script", "style"};

// The longest names here have 10 letters ("blockquote", "figcaption"). TAG_NAME_BUFFER must grow
// along with any longer entry.
static const char *const HTML_BLOCK_6_TAGS[] = {
  "address", "article",  "aside",    "base",     "basefont", "blockquote", "body",
  "caption", "center",   "col",      "colgroup", "dd",       "details",    "dialog",
  "dir",     "div",      "dl",       "dt",       "fieldset", "figcaption", "figure",
  "footer",  "form",     "frame",    "frameset", "h1",       "h2",         "h3",
  "h4",      "h5",       "h6",       "head",     "header",   "hr",         "html",
  "iframe",  "legend",   "li",       "link",     "main",     "menu",       "menuitem",
  "nav",     "noframes", "ol",       "optgroup", "option",   "p",          "param",
  "section", "source",   "summary",  "table",    "tbody",    "td",         "tfoot",
  "th",      "thead",    "title",    "tr",       "track",    "ul",
};

// Works on true arrays; on a pointer parameter it would divide the size of the pointer, which is
// why in_table is given its count.
#define COUNT_OF(a) (sizeof(a) / sizeof((a)[0]))

// Needed because scan_line_ending and scan_block_tokens call each other. The recursion stops after
// one level: the table used for the dry run has no line ending valid, so the inner
// scan_line_ending returns at once.
static bool scan_block_tokens(BlockScannerState *s, TSLexer *lexer, const bool *valid_symbols);

// Stack of open blocks.

static void reserve_blocks(BlockScannerState *s, uint64_t capacity) {
  // The result goes through `tmp` so that the old stack is not overwritten before the check; a
  // failed allocation aborts. `capacity` must be at least 1 and must cover the blocks in use.
  int32_t *tmp = realloc(s->blocks, (size_t)capacity * sizeof(int32_t));
  assert(tmp != NULL);
  s->blocks = tmp;
  s->block_capacity = capacity;
}

// Does not check MAX_OPEN_BLOCKS itself. The limit holds because scan_block_tokens makes the
// openers invalid once it is reached.
static void push_open_block(BlockScannerState *s, int32_t kind) {
  if (s->block_count == s->block_capacity) {
    // Capacity goes 8, 16, 32 and so on. It can be 0 while memory is already allocated, after
    // create or deserialize; realloc then resizes that memory.
    reserve_blocks(s, s->block_capacity == 0 ? 8 : s->block_capacity * 2);
  }
  s->blocks[s->block_count++] = kind;
}

// On an empty stack this does nothing, so the unsigned count cannot wrap.
static void pop_open_block(BlockScannerState *s) {
  if (s->block_count > 0) s->block_count--;
}

// Characters.

static bool is_space_or_tab(int32_t c) { return c == ' ' || c == '\t'; }

static bool is_line_break(int32_t c) { return c == '\n' || c == '\r'; }

// The four ranges of ASCII punctuation, the characters a backslash can escape in Markdown.
static bool is_ascii_punctuation(int32_t c) {
  return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
         (c >= 0x7B && c <= 0x7E);
}

// Tag and attribute names are classified on the low 16 bits of the code point.
static int32_t low16(int32_t c) { return (int32_t)((uint32_t)c & 0xFFFF); }

static bool is_name_letter(int32_t c) { return quillmere_iswalpha(low16(c)) != 0; }

static bool is_name_letter_or_number(int32_t c) { return quillmere_iswalnum(low16(c)) != 0; }

// Advances over the lookahead, keeping the column within the tab stop, and
// returns the number of columns passed.
static uint8_t advance_counting(BlockScannerState *s, TSLexer *lexer) {
  // A tab reaches to the next multiple of 4: at column 1 it passes 3 columns and leaves the column
  // at 0. Characters read around this function, straight from the lexer, would make later tab
  // widths wrong.
  uint8_t columns = 1;
  if (lexer->lookahead == '\t') {
    columns = (uint8_t)(4 - s->column);
    s->column = 0;
  } else {
    s->column = (uint8_t)((s->column + 1) % 4);
  }
  lexer->advance(lexer, false);
  return columns;
}

static void mark_end(BlockScannerState *s, TSLexer *lexer) {
  // A token ends at the last marked position, or where reading stopped if nothing was marked. In a
  // dry run the end was fixed just after the line break, and marking again would pull the next
  // line's text into the line ending.
  if (!s->dry_run) lexer->mark_end(lexer);
}

static void consume_whitespace(BlockScannerState *s, TSLexer *lexer) {
  while (is_space_or_tab(lexer->lookahead)) {
    // Adds to what is already there, because white space left over from an enclosing block's
    // marker counts towards the next block.
    s->indentation = (uint8_t)(s->indentation + advance_counting(s, lexer));
  }
}

// Consumes a line feed, or a carriage return with an optional line feed.
static void consume_line_break(BlockScannerState *s, TSLexer *lexer) {
  // "\r\n" is taken as one line break; taking the "\r" alone would leave a "\n" that looks like an
  // extra blank line.
  if (lexer->lookahead == '\r') {
    advance_counting(s, lexer);
    if (lexer->lookahead == '\n') advance_counting(s, lexer);
  } else if (lexer->lookahead == '\n') {
    advance_counting(s, lexer);
  }
}

// Does the current line continue an open block of this kind? Consumes the
// block's marker and indentation.
static bool match_open_block(BlockScannerState *s, TSLexer *lexer, int32_t kind) {
  // Blocks have to be tried from the outermost inwards, since each one uses up its share of the
  // line and of `indentation`. A failed match does not give back white space: it stays counted in
  // `indentation`, where the next attempt finds it.
  switch (kind) {
    case BLOCK_QUOTE:
      consume_whitespace(s, lexer);
      if (lexer->lookahead != '>') return false;
      advance_counting(s, lexer);
      s->indentation = 0;
      if (is_space_or_tab(lexer->lookahead)) {
        // One column after ">" belongs to the marker and the rest of a tab is kept as indentation.
        // With ">" at column 0, a following tab spans 3 columns, so 2 remain.
        s->indentation = (uint8_t)(advance_counting(s, lexer) - 1);
      }
      return true;
    case INDENTED_CODE_BLOCK:
      while (s->indentation < 4) {
        if (!is_space_or_tab(lexer->lookahead)) return false;
        s->indentation = (uint8_t)(s->indentation + advance_counting(s, lexer));
      }
      // A line that breaks right here has no code on it and does not continue the block.
      if (is_line_break(lexer->lookahead)) return false;
      // Subtracts instead of clearing, because a tab may have carried the count past 4, and the
      // surplus is part of the code.
      s->indentation = (uint8_t)(s->indentation - 4);
      return true;
    case FENCED_CODE_BLOCK:
    case HTML_BLOCK:
      // Any line continues these two. They end through CLOSE_PENDING, at the end of input, or when
      // a block around them is not continued.
      return true;
    default:
      if (kind >= LIST_ITEM_2 && kind <= LIST_ITEM_17) {
        // The kind is itself the number of columns needed. In an item of kind 2, a line starting
        // with a tab counts 4 columns and goes on with 2 left over.
        while (s->indentation < kind) {
          if (is_space_or_tab(lexer->lookahead)) {
            s->indentation = (uint8_t)(s->indentation + advance_counting(s, lexer));
          } else if (is_line_break(lexer->lookahead)) {
            // A blank line continues the item however little it is indented.
            s->indentation = 0;
            return true;
          } else {
            return false;
          }
        }
        s->indentation = (uint8_t)(s->indentation - kind);
        return true;
      }
      return false;
  }
}

// Pushes the list item that a marker of `width` columns followed by `extra`
// columns of white space opens.
static void open_list_item(BlockScannerState *s, uint8_t width, uint8_t extra) {
  uint8_t content_column;
  // With five or more columns after the marker, one belongs to the marker and the others indent
  // the content. "-     x", with five spaces, gives content column 2 and leaves indentation 4,
  // enough for an indented code block inside the item. With one to four columns all belong to the
  // marker: "  12.  x" gives 2 + 3 + 2 = 7.
  if (extra >= 5) {
    content_column = (uint8_t)(s->indentation + width + 1);
    s->indentation = (uint8_t)(extra - 1);
  } else {
    content_column = (uint8_t)(s->indentation + width + extra);
    s->indentation = 0;
  }
  // The content column is pushed directly as the block kind. The callers' limits, indentation up
  // to 3 and a marker up to 10 wide, keep it within 2 to 17.
  if (!s->dry_run) push_open_block(s, content_column);
}

static bool claim(TSLexer *lexer, TokenType token) {
  lexer->result_symbol = token;
  return true;
}

// Line endings.

static bool scan_line_ending(BlockScannerState *s, TSLexer *lexer, const bool *valid_symbols) {
  if (!valid_symbols[LINE_ENDING] && !valid_symbols[SOFT_LINE_ENDING] &&
      !valid_symbols[PIPE_TABLE_LINE_ENDING]) {
    return false;
  }
  // The default case of scan_block_tokens also ends up here on ordinary text, which is declined
  // without reading anything.
  if (!is_line_break(lexer->lookahead)) return false;
  consume_line_break(s, lexer);
  s->indentation = 0;
  s->column = 0;

  // When the innermost block is about to be closed, no paragraph or table can go on in the next
  // line, so the read-ahead is skipped and a plain LINE_ENDING is tried.
  if (!(s->state_flags & CLOSE_PENDING) &&
      (valid_symbols[SOFT_LINE_ENDING] || valid_symbols[PIPE_TABLE_LINE_ENDING])) {
    // Read ahead into the next line; none of it belongs to this token.
    lexer->mark_end(lexer);
    consume_whitespace(s, lexer);
    uint8_t matched_before = s->matched;
    s->dry_run = true;
    s->matched = 0;
    bool progress = false;
    // Replays the matching phase on the next line without touching the stack. `matched` must hold
    // the replayed count when the block scan runs, because setext underlines and the
    // DONT_INTERRUPT choice depend on whether every block was matched.
    while (s->matched < s->block_count &&
           match_open_block(s, lexer, s->blocks[s->matched])) {
      s->matched++;
      progress = true;
    }
    bool all_matched = s->matched == s->block_count;
    // The end of input counts as an interruption, so that the last line of a paragraph ends with
    // LINE_ENDING. Otherwise the paragraph ends if any token in PARAGRAPH_INTERRUPTS can be read
    // there.
    bool interrupts = lexer->eof(lexer) || scan_block_tokens(s, lexer, PARAGRAPH_INTERRUPTS);
    s->dry_run = false;
    if (interrupts) {
      s->matched = matched_before;
      s->indentation = 0;
      s->column = 0;
    } else {
      s->matched = 0;
      s->indentation = 0;
      s->column = 0;
      // If the next line continues no block at all, the matching phase is skipped. In "> a"
      // followed by "b", the second line then goes straight to the paragraph text while the quote
      // stays open.
      if (progress) {
        s->state_flags |= MATCH_PENDING;
      } else {
        s->state_flags &= ~MATCH_PENDING;
      }
      if (!valid_symbols[PIPE_TABLE_LINE_ENDING]) {
        s->state_flags |= AFTER_SOFT_BREAK;
        return claim(lexer, SOFT_LINE_ENDING);
      }
      // A table row has no lazy continuation: the next line must continue every open block. If it
      // does not, control falls through to LINE_ENDING, which ends the table.
      if (all_matched) return claim(lexer, PIPE_TABLE_LINE_ENDING);
    }
  }

  if (!valid_symbols[LINE_ENDING]) return false;
  // A hard line ending restarts matching from the outermost block on the next line, and dropping
  // AFTER_SOFT_BREAK allows unmatched blocks to be closed again.
  s->matched = 0;
  if (s->block_count > 0) {
    s->state_flags |= MATCH_PENDING;
  } else {
    s->state_flags &= ~MATCH_PENDING;
  }
  s->state_flags &= ~AFTER_SOFT_BREAK;
  return claim(lexer, LINE_ENDING);
}

// The matching phase at the start of a line: continue, or close, the open
// blocks, one token per call.
static bool scan_matching(BlockScannerState *s, TSLexer *lexer, const bool *valid_symbols) {
  bool progress = false;
  bool failed = false;
  bool close = false;
  while (s->matched < s->block_count) {
    // The innermost block is waiting to be closed, so the line is not matched against it. If outer
    // markers were read in this call, they are returned first as a continuation; MATCH_PENDING
    // stays set and the next call does the closing.
    if (s->matched == s->block_count - 1 && (s->state_flags & CLOSE_PENDING)) {
      if (!progress) {
        s->state_flags &= ~CLOSE_PENDING;
        close = true;
      }
      break;
    }
    if (!match_open_block(s, lexer, s->blocks[s->matched])) {
      failed = true;
      break;
    }
    s->matched++;
    progress = true;
  }
  if (failed) {
    // Lazy continuation: the paragraph goes on although a block's marker is missing. For "> > a"
    // followed by "> b", the first ">" becomes a continuation, the second quote fails to match,
    // matching stops, and both quotes stay open.
    if (s->state_flags & AFTER_SOFT_BREAK) s->state_flags &= ~MATCH_PENDING;
    // Markers already read must go out as BLOCK_CONTINUATION before anything is closed, so the
    // failed block is closed by a later call that starts with it.
    if (!progress) close = true;
  }
  if (close) {
    if (s->state_flags & AFTER_SOFT_BREAK) return scan_line_ending(s, lexer, valid_symbols);
    // The block popped is the innermost one, not the one that failed. While the failing block is
    // still on the stack, each further call fails on it again and closes one more, until the stack
    // is down to `matched`.
    if (!s->dry_run) pop_open_block(s);
    if (s->matched == s->block_count) s->state_flags &= ~MATCH_PENDING;
    return claim(lexer, BLOCK_CLOSE);
  }
  // While blocks remain unmatched the flag stays set, and the next call returns to this phase.
  if (s->matched == s->block_count) s->state_flags &= ~MATCH_PENDING;
  return claim(lexer, BLOCK_CONTINUATION);
}

// Markers, fences and metadata.

static bool scan_block_quote_marker(BlockScannerState *s, TSLexer *lexer,
                                    const bool *valid_symbols) {
  if (!valid_symbols[BLOCK_QUOTE_MARKER]) return false;
  advance_counting(s, lexer);
  s->indentation = 0;
  if (is_space_or_tab(lexer->lookahead)) {
    // The same rule as for a continued quote: one column after ">" is part of the marker, and the
    // remainder of a tab indents the content.
    s->indentation = (uint8_t)(advance_counting(s, lexer) - 1);
  }
  if (!s->dry_run) push_open_block(s, BLOCK_QUOTE);
  return claim(lexer, BLOCK_QUOTE_MARKER);
}

static bool scan_atx_heading_marker(BlockScannerState *s, TSLexer *lexer,
                                    const bool *valid_symbols) {
  // The validity of the first level stands for all six.
  if (!valid_symbols[ATX_H1_MARKER] || s->indentation > 3) return false;
  unsigned level = 0;
  while (lexer->lookahead == '#') {
    advance_counting(s, lexer);
    level++;
  }
  if (level > 6) return false;
  int32_t c = lexer->lookahead;
  // White space or a line break must follow the run, so "#tag" stays text. The character itself is
  // left out of the token.
  if (!is_space_or_tab(c) && !is_line_break(c)) return false;
  s->indentation = 0;
  mark_end(s, lexer);
  // Relies on the six marker values being consecutive: "###" gives ATX_H1_MARKER + 2. The level is
  // at least 1, since the caller has seen a "#".
  return claim(lexer, (TokenType)(ATX_H1_MARKER + level - 1));
}

static bool scan_setext_h1_underline(BlockScannerState *s, TSLexer *lexer,
                                     const bool *valid_symbols) {
  // An underline cannot sit on a lazy continuation line: every open block must have been matched
  // first.
  if (!valid_symbols[SETEXT_H1_UNDERLINE] || s->matched != s->block_count) return false;
  while (lexer->lookahead == '=') advance_counting(s, lexer);
  while (is_space_or_tab(lexer->lookahead)) advance_counting(s, lexer);
  if (!is_line_break(lexer->lookahead)) return false;
  mark_end(s, lexer);
  return claim(lexer, SETEXT_H1_UNDERLINE);
}

static bool scan_underscore_break(BlockScannerState *s, TSLexer *lexer,
                                  const bool *valid_symbols) {
  if (!valid_symbols[THEMATIC_BREAK]) return false;
  unsigned underscores = 0;
  // Spaces and tabs may stand between the underscores but do not count, so "_ _ _" is a break and
  // "_ _" is not.
  while (lexer->lookahead == '_' || is_space_or_tab(lexer->lookahead)) {
    if (lexer->lookahead == '_') underscores++;
    advance_counting(s, lexer);
  }
  if (underscores < 3 || !is_line_break(lexer->lookahead)) return false;
  s->indentation = 0;
  mark_end(s, lexer);
  return claim(lexer, THEMATIC_BREAK);
}

// Looks for the closing line of a metadata block, a line of exactly three
// `c` characters and optional spaces and tabs; the lookahead is the line
// break of the opening line. On success the token ends after the closing
// line's line break.
static bool scan_metadata_end(BlockScannerState *s, TSLexer *lexer, int32_t c) {
  for (;;) {
    // Each round starts on a line break, either that of the opening line or that of a line just
    // rejected, and looks at the line after it.
    consume_line_break(s, lexer);
    unsigned count = 0;
    while (lexer->lookahead == c) {
      advance_counting(s, lexer);
      count++;
    }
    // Four or more characters do not close the block. The rest of such a line is skipped like any
    // content line.
    if (count == 3) {
      while (is_space_or_tab(lexer->lookahead)) advance_counting(s, lexer);
      if (is_line_break(lexer->lookahead)) {
        consume_line_break(s, lexer);
        mark_end(s, lexer);
        return true;
      }
    }
    while (!is_line_break(lexer->lookahead) && !lexer->eof(lexer)) advance_counting(s, lexer);
    // Without a closing line there is no metadata. No end has been marked during the search, so a
    // token the caller settled on earlier keeps its own end.
    if (lexer->eof(lexer)) return false;
  }
}

// Reads a line of `c` characters and white space, as a list marker, a
// thematic break or (for "-") a setext underline.
typedef struct {
  // Number of marker characters on the line, white space not counted.
  unsigned count;
  // Columns of white space after the first marker character, up to the second one or to other
  // text.
  uint8_t extra;
  // True if a marker character follows white space, as in "- -"; such a line is no setext
  // underline.
  bool after_whitespace;
  // True if nothing but marker characters and white space stood before the line break. At the end
  // of input it is false.
  bool line_end;
} MarkerLine;

static MarkerLine read_marker_line(BlockScannerState *s, TSLexer *lexer, int32_t c) {
  MarkerLine line = {0, 0, false, false};
  bool whitespace = false;
  for (;;) {
    if (lexer->lookahead == c) {
      // With a second marker character the line may still turn out to be a list item, so the end
      // is marked in front of it. For "- - a" the token is "- ", and the second dash is read
      // afresh as a marker inside the item.
      if (line.count == 1 && whitespace) mark_end(s, lexer);
      if (whitespace) line.after_whitespace = true;
      line.count++;
      advance_counting(s, lexer);
    } else if (is_space_or_tab(lexer->lookahead)) {
      whitespace = true;
      uint8_t columns = advance_counting(s, lexer);
      if (line.count == 1) line.extra = (uint8_t)(line.extra + columns);
    } else {
      break;
    }
  }
  line.line_end = is_line_break(lexer->lookahead);
  return line;
}

static bool scan_minus_line(BlockScannerState *s, TSLexer *lexer, const bool *valid_symbols) {
  if (s->indentation > 3) return false;
  if (!valid_symbols[LIST_MARKER_MINUS] && !valid_symbols[LIST_MARKER_MINUS_DONT_INTERRUPT] &&
      !valid_symbols[SETEXT_H2_UNDERLINE] && !valid_symbols[THEMATIC_BREAK] &&
      !valid_symbols[MINUS_METADATA]) {
    return false;
  }
  MarkerLine line = read_marker_line(s, lexer, '-');
  bool all_matched = s->matched == s->block_count;
  TokenType list_token = LIST_MARKER_MINUS;
  // A dash alone on its line opens an item whose content column is as if one space followed. When
  // all blocks are matched, it may not interrupt a paragraph.
  if (line.count == 1 && line.line_end) {
    line.extra = 1;
    if (all_matched) list_token = LIST_MARKER_MINUS_DONT_INTERRUPT;
  }

  bool claimed = false;
  // The order settles what "---" means: below a paragraph, where the underline is valid, it makes
  // a heading; elsewhere it is a thematic break. The list marker comes last, so that "- - -" is
  // not split into nested items where a break is allowed.
  if (line.line_end && !line.after_whitespace && all_matched &&
      valid_symbols[SETEXT_H2_UNDERLINE]) {
    lexer->result_symbol = SETEXT_H2_UNDERLINE;
    mark_end(s, lexer);
    s->indentation = 0;
    claimed = true;
  } else if (line.count >= 3 && line.line_end && valid_symbols[THEMATIC_BREAK]) {
    lexer->result_symbol = THEMATIC_BREAK;
    mark_end(s, lexer);
    s->indentation = 0;
    claimed = true;
  } else if (line.extra >= 1 && valid_symbols[list_token]) {
    lexer->result_symbol = list_token;
    // With several dashes the end was already marked before the second one, and marking here would
    // swallow the whole run.
    if (line.count == 1) mark_end(s, lexer);
    open_list_item(s, 1, line.extra);
    claimed = true;
  }

  // Metadata is tried even after another token was chosen, and wins if a closing line is found. If
  // not, the chosen symbol and its marked end still stand, and `claimed` reports them. No list
  // item can have been pushed by then, because "---" without white space leaves `extra` at 0.
  if (line.count == 3 && !line.after_whitespace && line.line_end &&
      valid_symbols[MINUS_METADATA]) {
    if (scan_metadata_end(s, lexer, '-')) return claim(lexer, MINUS_METADATA);
  }
  return claimed;
}

static bool scan_plus_line(BlockScannerState *s, TSLexer *lexer, const bool *valid_symbols) {
  if (s->indentation > 3) return false;
  if (!valid_symbols[LIST_MARKER_PLUS] && !valid_symbols[LIST_MARKER_PLUS_DONT_INTERRUPT] &&
      !valid_symbols[PLUS_METADATA]) {
    return false;
  }
  advance_counting(s, lexer);
  // Once a second "+" is seen the line can no longer be a list marker, so every failure from here
  // on declines.
  if (valid_symbols[PLUS_METADATA] && lexer->lookahead == '+') {
    advance_counting(s, lexer);
    if (lexer->lookahead != '+') return false;
    advance_counting(s, lexer);
    while (is_space_or_tab(lexer->lookahead)) advance_counting(s, lexer);
    if (!is_line_break(lexer->lookahead)) return false;
    if (scan_metadata_end(s, lexer, '+')) return claim(lexer, PLUS_METADATA);
    return false;
  }
  uint8_t extra = 0;
  while (is_space_or_tab(lexer->lookahead)) extra = (uint8_t)(extra + advance_counting(s, lexer));
  TokenType token = LIST_MARKER_PLUS;
  // As with a lone dash: the item counts one column of white space and, with all blocks matched,
  // cannot interrupt a paragraph.
  if (is_line_break(lexer->lookahead)) {
    extra = 1;
    if (s->matched == s->block_count) token = LIST_MARKER_PLUS_DONT_INTERRUPT;
  } else if (extra == 0) {
    return false;
  }
  if (!valid_symbols[token]) return false;
  open_list_item(s, 1, extra);
  return claim(lexer, token);
}

static bool scan_star_line(BlockScannerState *s, TSLexer *lexer, const bool *valid_symbols) {
  if (s->indentation > 3) return false;
  if (!valid_symbols[THEMATIC_BREAK] && !valid_symbols[LIST_MARKER_STAR] &&
      !valid_symbols[LIST_MARKER_STAR_DONT_INTERRUPT]) {
    return false;
  }
  MarkerLine line = read_marker_line(s, lexer, '*');
  if (line.count >= 3 && line.line_end && valid_symbols[THEMATIC_BREAK]) {
    s->indentation = 0;
    mark_end(s, lexer);
    return claim(lexer, THEMATIC_BREAK);
  }
  TokenType token = LIST_MARKER_STAR;
  if (line.count == 1 && line.line_end) {
    line.extra = 1;
    if (s->matched == s->block_count) token = LIST_MARKER_STAR_DONT_INTERRUPT;
  }
  // No white space after the first star, as in "*a*" or "**a**", means this is emphasis or text
  // and not a list marker.
  if (line.extra < 1 || !valid_symbols[token]) return false;
  if (line.count == 1) mark_end(s, lexer);
  open_list_item(s, 1, line.extra);
  return claim(lexer, token);
}

static bool scan_ordered_list_marker(BlockScannerState *s, TSLexer *lexer,
                                     const bool *valid_symbols) {
  if (s->indentation > 3) return false;
  if (!valid_symbols[LIST_MARKER_PARENTHESIS] && !valid_symbols[LIST_MARKER_DOT] &&
      !valid_symbols[LIST_MARKER_PARENTHESIS_DONT_INTERRUPT] &&
      !valid_symbols[LIST_MARKER_DOT_DONT_INTERRUPT]) {
    return false;
  }
  unsigned digits = 0;
  while (lexer->lookahead >= '0' && lexer->lookahead <= '9') {
    advance_counting(s, lexer);
    // At most nine digits, which also keeps the marker within the 10 columns that LIST_ITEM_17
    // allows for.
    if (++digits > 9) return false;
  }
  bool dot;
  if (lexer->lookahead == '.') {
    dot = true;
  } else if (lexer->lookahead == ')') {
    dot = false;
  } else {
    return false;
  }
  advance_counting(s, lexer);
  uint8_t extra = 0;
  while (is_space_or_tab(lexer->lookahead)) extra = (uint8_t)(extra + advance_counting(s, lexer));
  bool all_matched = s->matched == s->block_count;
  bool dont_interrupt;
  // An item with nothing after its marker counts one column of white space and cannot interrupt a
  // paragraph when all blocks are matched.
  if (is_line_break(lexer->lookahead)) {
    extra = 1;
    dont_interrupt = all_matched;
  } else {
    if (extra == 0) return false;
    dont_interrupt = all_matched && digits >= 2;
  }
  TokenType token = dot ? (dont_interrupt ? LIST_MARKER_DOT_DONT_INTERRUPT : LIST_MARKER_DOT)
                        : (dont_interrupt ? LIST_MARKER_PARENTHESIS_DONT_INTERRUPT
                                          : LIST_MARKER_PARENTHESIS);
  if (!valid_symbols[token]) return false;
  // The width is the digits plus the "." or ")".
  open_list_item(s, (uint8_t)(digits + 1), extra);
  return claim(lexer, token);
}

static bool scan_fence(BlockScannerState *s, TSLexer *lexer, const bool *valid_symbols,
                       int32_t c) {
  TokenType open = c == '`' ? FENCE_OPEN_BACKTICK : FENCE_OPEN_TILDE;
  TokenType close = c == '`' ? FENCE_CLOSE_BACKTICK : FENCE_CLOSE_TILDE;
  if (!valid_symbols[open] && !valid_symbols[close]) return false;
  uint8_t run = 0;
  while (lexer->lookahead == c) {
    advance_counting(s, lexer);
    run++;
  }
  // The token ends after the run itself; what is read below only decides whether it counts as a
  // fence.
  mark_end(s, lexer);
  // Closing is tried before opening. The run must be at least as long as the opening one, so three
  // backticks do not close a block opened with four.
  if (valid_symbols[close] && s->indentation < 4 && run >= s->fence_length) {
    while (is_space_or_tab(lexer->lookahead)) advance_counting(s, lexer);
    if (lexer->eof(lexer)) mark_end(s, lexer);
    if (is_line_break(lexer->lookahead) || lexer->eof(lexer)) {
      // The block stays on the stack here. It is popped later, when the matching phase handles
      // CLOSE_PENDING or the input ends.
      s->fence_length = 0;
      return claim(lexer, close);
    }
  }
  if (valid_symbols[open] && run >= 3) {
    if (c == '`') {
      // A backtick fence's info string may not hold a backtick.
      while (!is_line_break(lexer->lookahead) && !lexer->eof(lexer)) {
        if (lexer->lookahead == '`') return false;
        advance_counting(s, lexer);
      }
    }
    if (!s->dry_run) push_open_block(s, FENCED_CODE_BLOCK);
    // Kept in the saved state, since the closing fence is usually many tokens away.
    s->fence_length = run;
    s->indentation = 0;
    return claim(lexer, open);
  }
  return false;
}

// HTML blocks and pipe tables.

static bool in_table(const char *name, const char *const *table, size_t count) {
  for (size_t i = 0; i < count; i++) {
    if (strcmp(name, table[i]) == 0) return true;
  }
  return false;
}

// Kind 7: a complete opening or closing tag alone on its line. The tag name
// has been read up to its first character that is no letter or number.
static bool scan_html_block_7(BlockScannerState *s, TSLexer *lexer, const bool *valid_symbols,
                              bool closing, bool self_closing) {
  // This kind is missing from PARAGRAPH_INTERRUPTS, so unlike kinds 1 to 6 it cannot end a
  // paragraph.
  if (!valid_symbols[HTML_BLOCK_7_START]) return false;
  if (!self_closing) {
    // Reads the rest of a name that scan_tag_name left at a "-", as in "my-tag".
    while (is_name_letter_or_number(lexer->lookahead) || lexer->lookahead == '-') {
      advance_counting(s, lexer);
    }
    if (closing) {
      while (is_space_or_tab(lexer->lookahead)) advance_counting(s, lexer);
      if (lexer->lookahead != '>') return false;
      advance_counting(s, lexer);
    } else {
      // An attribute must be separated by white space from what stands before it. The flag is
      // cleared after a value, so in <a b="1"c> the second attribute is rejected.
      bool whitespace_before = false;
      for (;;) {
        while (is_space_or_tab(lexer->lookahead)) {
          whitespace_before = true;
          advance_counting(s, lexer);
        }
        if (lexer->lookahead == '/') {
          advance_counting(s, lexer);
          if (lexer->lookahead != '>') return false;
          advance_counting(s, lexer);
          break;
        }
        if (lexer->lookahead == '>') {
          advance_counting(s, lexer);
          break;
        }
        if (!whitespace_before) return false;
        int32_t c = lexer->lookahead;
        if (!is_name_letter(c) && c != '_' && c != ':') return false;
        advance_counting(s, lexer);
        for (;;) {
          c = lexer->lookahead;
          if (!is_name_letter_or_number(c) && c != '.' && c != ':' && c != '_' && c != '-') break;
          advance_counting(s, lexer);
        }
        whitespace_before = false;
        while (is_space_or_tab(lexer->lookahead)) {
          whitespace_before = true;
          advance_counting(s, lexer);
        }
        // An attribute without a value. White space read while looking for "=" still counts as the
        // separator before the next attribute.
        if (lexer->lookahead != '=') continue;
        advance_counting(s, lexer);
        while (is_space_or_tab(lexer->lookahead)) advance_counting(s, lexer);
        c = lexer->lookahead;
        if (c == '"' || c == '\'') {
          advance_counting(s, lexer);
          // `c` holds the opening quote, so the other kind of quote may appear in the value. A
          // value that reaches the end of the line makes the tag incomplete.
          while (lexer->lookahead != c) {
            if (is_line_break(lexer->lookahead) || lexer->eof(lexer)) return false;
            advance_counting(s, lexer);
          }
          advance_counting(s, lexer);
        } else {
          unsigned length = 0;
          for (;;) {
            c = lexer->lookahead;
            if (lexer->eof(lexer) || is_space_or_tab(c) || is_line_break(c) || c == '"' ||
                c == '\'' || c == '<' || c == '=' || c == '>' || c == '`') {
              break;
            }
            advance_counting(s, lexer);
            length++;
          }
          // An "=" with neither a quoted nor an unquoted value after it makes the tag invalid.
          if (length == 0) return false;
        }
        whitespace_before = false;
      }
    }
  }
  while (is_space_or_tab(lexer->lookahead)) advance_counting(s, lexer);
  // Other text after the tag rules this kind out.
  if (!is_line_break(lexer->lookahead)) return false;
  if (!s->dry_run) push_open_block(s, HTML_BLOCK);
  return claim(lexer, HTML_BLOCK_7_START);
}

// The length of the longest name in the tag tables. A longer name cannot match an entry, so it is
// left to kind 7.
#define TAG_NAME_BUFFER 10

static bool scan_tag_name(BlockScannerState *s, TSLexer *lexer, const bool *valid_symbols) {
  bool closing = false;
  if (lexer->lookahead == '/') {
    closing = true;
    advance_counting(s, lexer);
  }
  if (!is_name_letter(lexer->lookahead)) return false;
  char name[TAG_NAME_BUFFER + 1];
  unsigned length = 0;
  bool too_long = false;
  // A name holding a character outside ASCII matches no table entry.
  bool tabled = true;
  while (is_name_letter_or_number(lexer->lookahead)) {
    if (length < TAG_NAME_BUFFER) {
      int32_t lower = quillmere_towlower(low16(lexer->lookahead));
      if (lower < 0 || lower > 0x7F) tabled = false;
      // The mask just keeps the value in a char. A masked character could look like an ASCII
      // letter, which is why `tabled` has to be tested before any table lookup.
      name[length++] = (char)(lower & 0x7F);
    } else {
      too_long = true;
    }
    advance_counting(s, lexer);
  }
  name[length] = '\0';
  if (too_long) return scan_html_block_7(s, lexer, valid_symbols, closing, false);

  bool self_closing = false;
  int32_t c = lexer->lookahead;
  if (is_space_or_tab(c) || is_line_break(c) || c == '>') {
    // Names of kind 1 are told apart first. A closing tag such as "</pre>" is the end token where
    // that is valid; it pops nothing itself.
    if (tabled && in_table(name, HTML_BLOCK_1_TAGS, COUNT_OF(HTML_BLOCK_1_TAGS))) {
      if (closing && valid_symbols[HTML_BLOCK_1_END]) return claim(lexer, HTML_BLOCK_1_END);
      if (!closing && valid_symbols[HTML_BLOCK_1_START]) {
        if (!s->dry_run) push_open_block(s, HTML_BLOCK);
        return claim(lexer, HTML_BLOCK_1_START);
      }
    }
  } else if (c == '/') {
    advance_counting(s, lexer);
    if (lexer->lookahead != '>') return scan_html_block_7(s, lexer, valid_symbols, closing, false);
    advance_counting(s, lexer);
    // The "/>" has been read, so scan_html_block_7 only has to check that the rest of the line is
    // blank.
    self_closing = true;
  } else {
    return scan_html_block_7(s, lexer, valid_symbols, closing, false);
  }
  // Opening and closing tags both start this kind, and the tag need not be complete on its line.
  // Hence it is tried before kind 7, which demands a whole tag.
  if (tabled && valid_symbols[HTML_BLOCK_6_START] &&
      in_table(name, HTML_BLOCK_6_TAGS, COUNT_OF(HTML_BLOCK_6_TAGS))) {
    if (!s->dry_run) push_open_block(s, HTML_BLOCK);
    return claim(lexer, HTML_BLOCK_6_START);
  }
  return scan_html_block_7(s, lexer, valid_symbols, closing, self_closing);
}

static bool scan_html_block_start(BlockScannerState *s, TSLexer *lexer,
                                  const bool *valid_symbols) {
  bool any = false;
  // HTML_BLOCK_1_END lies within this range, so the scan also runs where just the closing tag of
  // kind 1 is expected.
  for (int i = HTML_BLOCK_1_START; i <= HTML_BLOCK_7_START; i++) any = any || valid_symbols[i];
  if (!any) return false;
  advance_counting(s, lexer);

  if (lexer->lookahead == '?') {
    if (!valid_symbols[HTML_BLOCK_3_START]) return scan_tag_name(s, lexer, valid_symbols);
    advance_counting(s, lexer);
    if (!s->dry_run) push_open_block(s, HTML_BLOCK);
    return claim(lexer, HTML_BLOCK_3_START);
  }
  if (lexer->lookahead != '!') return scan_tag_name(s, lexer, valid_symbols);

  advance_counting(s, lexer);
  int32_t c = lexer->lookahead;
  if (c == '-') {
    // Provisional end after "<!", replaced further down when both dashes belong to the token.
    mark_end(s, lexer);
    // The saved column has to describe the place where the token ends, not where the look-ahead
    // stopped.
    uint8_t column = s->column;
    advance_counting(s, lexer);
    if (lexer->lookahead != '-' || !valid_symbols[HTML_BLOCK_2_START]) return false;
    advance_counting(s, lexer);
    if (lexer->lookahead == '>' || lexer->lookahead == '-') {
      // The token ends after "<!"; both dashes are left to the text that
      // may close the comment.
      s->column = column;
    } else {
      mark_end(s, lexer);
    }
    if (!s->dry_run) push_open_block(s, HTML_BLOCK);
    return claim(lexer, HTML_BLOCK_2_START);
  }
  if (c >= 'A' && c <= 'Z') {
    if (!valid_symbols[HTML_BLOCK_4_START]) return scan_tag_name(s, lexer, valid_symbols);
    advance_counting(s, lexer);
    if (!s->dry_run) push_open_block(s, HTML_BLOCK);
    return claim(lexer, HTML_BLOCK_4_START);
  }
  if (c == '[') {
    advance_counting(s, lexer);
    static const char CDATA[] = "CDATA";
    for (const char *p = CDATA; *p; p++) {
      if (lexer->lookahead != *p) return scan_tag_name(s, lexer, valid_symbols);
      advance_counting(s, lexer);
    }
    if (lexer->lookahead != '[') return scan_tag_name(s, lexer, valid_symbols);
    if (!valid_symbols[HTML_BLOCK_5_START]) return false;
    advance_counting(s, lexer);
    if (!s->dry_run) push_open_block(s, HTML_BLOCK);
    return claim(lexer, HTML_BLOCK_5_START);
  }
  return scan_tag_name(s, lexer, valid_symbols);
}

static bool scan_pipe_table_start(BlockScannerState *s, TSLexer *lexer,
                                  const bool *valid_symbols) {
  (void)valid_symbols;
  // The token is empty, at the start of the header row.
  mark_end(s, lexer);

  // A leading bar opens the first cell and is not counted as a separator.
  if (lexer->lookahead == '|') advance_counting(s, lexer);
  unsigned pipes = 0;
  bool ends_with_pipe = false;
  while (!is_line_break(lexer->lookahead) && !lexer->eof(lexer)) {
    int32_t c = lexer->lookahead;
    if (c == '|') {
      pipes++;
      ends_with_pipe = true;
      advance_counting(s, lexer);
    } else if (is_space_or_tab(c)) {
      advance_counting(s, lexer);
    } else if (c == '\\') {
      advance_counting(s, lexer);
      // Taking the escaped character together with its backslash keeps "\|" from being counted as
      // a bar.
      if (is_ascii_punctuation(lexer->lookahead)) advance_counting(s, lexer);
      ends_with_pipe = false;
    } else {
      advance_counting(s, lexer);
      ends_with_pipe = false;
    }
  }
  if (pipes == 0) return false;
  // "| a | b |" has 2 bars after the leading one and ends with a bar, so 2 cells; "a | b" has 1
  // bar and ends with text, so also 2.
  unsigned header_cells = pipes + (ends_with_pipe ? 0 : 1);
  if (lexer->eof(lexer)) return false;
  consume_line_break(s, lexer);

  // The delimiter row must continue every open block.
  s->indentation = 0;
  s->column = 0;
  consume_whitespace(s, lexer);
  // Not cleared on return: the entry point resets it at the next scan, and scan_line_ending does
  // so after its read-ahead.
  s->dry_run = true;
  for (uint64_t i = 0; i < s->block_count; i++) {
    if (!match_open_block(s, lexer, s->blocks[i])) return false;
  }

  if (lexer->lookahead == '|') advance_counting(s, lexer);
  unsigned delimiter_cells = 0;
  for (;;) {
    while (is_space_or_tab(lexer->lookahead)) advance_counting(s, lexer);
    // Every delimiter cell holds dashes: a row with an empty cell (a bar
    // where a cell should begin) is no delimiter row, and the rules could
    // not parse it as one.
    if (lexer->lookahead == '|') return false;
    // A colon in front must be followed by a dash, so ":" alone is no delimiter cell.
    if (lexer->lookahead == ':') {
      advance_counting(s, lexer);
      if (lexer->lookahead != '-') return false;
    }
    if (lexer->lookahead == '-') {
      delimiter_cells++;
      while (lexer->lookahead == '-') advance_counting(s, lexer);
      if (lexer->lookahead == ':') advance_counting(s, lexer);
    }
    while (is_space_or_tab(lexer->lookahead)) advance_counting(s, lexer);
    if (lexer->lookahead == '|') {
      advance_counting(s, lexer);
      continue;
    }
    if (is_line_break(lexer->lookahead)) {
      // The delimiter row must have as many cells as the header: "|---|---|" counts 2, the empty
      // stretch after its last bar adding none.
      if (delimiter_cells != header_cells) return false;
      return claim(lexer, PIPE_TABLE_START);
    }
    return false;
  }
}

// The decision procedure: at most one token per call.
static bool scan_block_tokens(BlockScannerState *s, TSLexer *lexer, const bool *valid_symbols) {
  bool restricted[TOKEN_COUNT];
  // At the limit the openers are struck from a copy of the table, because the caller's table is
  // const. This one place enforces the limit for every push.
  if (s->block_count >= MAX_OPEN_BLOCKS) {
    memcpy(restricted, valid_symbols, sizeof(restricted));
    for (size_t i = 0; i < COUNT_OF(BLOCK_OPENERS); i++) restricted[BLOCK_OPENERS[i]] = false;
    valid_symbols = restricted;
  }

  // The grammar asks for an error by making TRIGGER_ERROR valid; the token returned is ERROR.
  if (valid_symbols[TRIGGER_ERROR]) return claim(lexer, ERROR);

  if (valid_symbols[CLOSE_BLOCK]) {
    // Only a note for later: the matching phase on a following line does the actual closing.
    s->state_flags |= CLOSE_PENDING;
    return claim(lexer, CLOSE_BLOCK);
  }

  if (lexer->eof(lexer)) {
    if (valid_symbols[TOKEN_EOF]) return claim(lexer, TOKEN_EOF);
    // At the end of input the open blocks are closed from the innermost outwards, one token per
    // call, until the stack is empty.
    if (s->block_count > 0) {
      if (!s->dry_run) pop_open_block(s);
      return claim(lexer, BLOCK_CLOSE);
    }
    return false;
  }

  // Must come before any block start is tried: the open blocks first have to take their markers
  // and indentation from the line, or a ">" that continues a quote would open a new one.
  if (s->state_flags & MATCH_PENDING) return scan_matching(s, lexer, valid_symbols);

  consume_whitespace(s, lexer);

  // Blank lines are excluded, so that code does not begin with one. Columns beyond the fourth stay
  // in `indentation`.
  if (valid_symbols[INDENTED_CHUNK_START] && !valid_symbols[NO_INDENTED_CHUNK] &&
      s->indentation >= 4 && !is_line_break(lexer->lookahead)) {
    if (!s->dry_run) push_open_block(s, INDENTED_CODE_BLOCK);
    s->indentation = (uint8_t)(s->indentation - 4);
    return claim(lexer, INDENTED_CHUNK_START);
  }

  int32_t c = lexer->lookahead;
  switch (c) {
    case '\n':
    case '\r':
      // The line break is left unread for the line-ending token that follows.
      if (valid_symbols[BLANK_LINE_START]) return claim(lexer, BLANK_LINE_START);
      return scan_line_ending(s, lexer, valid_symbols);
    case '>':
      return scan_block_quote_marker(s, lexer, valid_symbols);
    case '#':
      return scan_atx_heading_marker(s, lexer, valid_symbols);
    case '=':
      return scan_setext_h1_underline(s, lexer, valid_symbols);
    case '_':
      return scan_underscore_break(s, lexer, valid_symbols);
    case '-':
      return scan_minus_line(s, lexer, valid_symbols);
    case '+':
      return scan_plus_line(s, lexer, valid_symbols);
    case '*':
      return scan_star_line(s, lexer, valid_symbols);
    case '`':
    case '~':
      return scan_fence(s, lexer, valid_symbols, c);
    case '<':
      return scan_html_block_start(s, lexer, valid_symbols);
    default:
      if (c >= '0' && c <= '9') return scan_ordered_list_marker(s, lexer, valid_symbols);
      // Reached by lines whose first character has no case of its own, including a leading "|".
      // Where a table may start, a line break is not at stake here, as "\n" and "\r" were handled
      // above.
      if (valid_symbols[PIPE_TABLE_START]) return scan_pipe_table_start(s, lexer, valid_symbols);
      return scan_line_ending(s, lexer, valid_symbols);
  }
}

// Entry points.

void *tree_sitter_markdown_external_scanner_create(void) {
  BlockScannerState *s = malloc(sizeof(BlockScannerState));
  assert(s != NULL);
  // Gives destroy and the first realloc a real pointer. The capacity is still set to 0, so the
  // first push allocates properly.
  s->blocks = calloc(1, sizeof(int32_t));
  assert(s->blocks != NULL);
  s->block_count = 0;
  s->block_capacity = 0;
  s->state_flags = 0;
  s->matched = 0;
  s->indentation = 0;
  s->column = 0;
  s->fence_length = 0;
  s->dry_run = false;
  return s;
}

void tree_sitter_markdown_external_scanner_destroy(void *payload) {
  BlockScannerState *s = payload;
  free(s->blocks);
  free(s);
}

bool tree_sitter_markdown_external_scanner_scan(void *payload, TSLexer *lexer,
                                                const bool *valid_symbols) {
  BlockScannerState *s = payload;
  // Clears a flag that scan_pipe_table_start may have left set in the previous call; otherwise
  // ends would go unmarked and pushes would be skipped.
  s->dry_run = false;
  return scan_block_tokens(s, lexer, valid_symbols);
}

unsigned tree_sitter_markdown_external_scanner_serialize(void *payload, char *buffer) {
  BlockScannerState *s = payload;
  buffer[0] = (char)s->state_flags;
  buffer[1] = (char)s->matched;
  buffer[2] = (char)s->indentation;
  buffer[3] = (char)s->column;
  buffer[4] = (char)s->fence_length;
  // Caps the output at 5 + 4 * 254 = 1021 bytes, within the 1024 that tree-sitter provides.
  uint64_t n = s->block_count < MAX_OPEN_BLOCKS ? s->block_count : MAX_OPEN_BLOCKS;
  unsigned size = STATE_HEADER_SIZE;
  for (uint64_t i = 0; i < n; i++) {
    // Written byte by byte, lowest first, so the layout does not depend on the machine;
    // deserialize reads it back in the same order.
    uint32_t kind = (uint32_t)s->blocks[i];
    buffer[size++] = (char)(kind & 0xFF);
    buffer[size++] = (char)((kind >> 8) & 0xFF);
    buffer[size++] = (char)((kind >> 16) & 0xFF);
    buffer[size++] = (char)((kind >> 24) & 0xFF);
  }
  return size;
}

void tree_sitter_markdown_external_scanner_deserialize(void *payload, const char *buffer,
                                                       unsigned length) {
  BlockScannerState *s = payload;
  // The stack's memory stays allocated and is reused by the next growth.
  s->block_count = 0;
  // Zero makes the next push go through reserve_blocks, even though `blocks` still points to
  // memory.
  s->block_capacity = 0;
  s->state_flags = 0;
  s->matched = 0;
  s->indentation = 0;
  s->column = 0;
  s->fence_length = 0;
  // An empty buffer stands for the start of a parse: the cleared state above is the same as after
  // create.
  if (length == 0) return;
  const unsigned char *bytes = (const unsigned char *)buffer;
  if (length < STATE_HEADER_SIZE) return;
  s->state_flags = bytes[0];
  s->matched = bytes[1];
  s->indentation = bytes[2];
  s->column = bytes[3];
  s->fence_length = bytes[4];
  // For example, 17 bytes hold (17 - 5) / 4 = 3 blocks, and the capacity is rounded up to 4.
  uint64_t n = (length - STATE_HEADER_SIZE) / 4;
  if (n == 0) return;
  uint64_t capacity = 1;
  while (capacity < n) capacity *= 2;
  reserve_blocks(s, capacity);
  for (uint64_t i = 0; i < n; i++) {
    const unsigned char *p = bytes + STATE_HEADER_SIZE + 4 * i;
    uint32_t kind = (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) |
                    ((uint32_t)p[3] << 24);
    s->blocks[i] = (int32_t)kind;
  }
  // Set last, once the entries it covers have been filled in.
  s->block_count = n;
}
