/*
 * Recognises the block-level markers of AsciiDoc text: titles, list markers, block delimiters,
 * terms, callouts and cell specifiers. Each scan call wraps the lexer, the table of valid tokens
 * and the stack of open delimiters in a short-lived Scanner; scan() then settles end of input and
 * comment blocks, runs the line-start tests and ends with those that also work inside a line. The
 * stack is the state that lasts between calls: it tells a closing delimiter from an opening one
 * and mutes other markers in verbatim blocks. Consumed characters cannot be given back, so the
 * order of the tests matters.
 */
#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

// External tokens, in the grammar's order.
enum TokenType {
  EOF_TOKEN,
  // The six title tokens have to stay consecutive and in this order, because title_test computes
  // the token by adding the length of the run to this one.
  TITLE_H0_MARKER,
  TITLE_H1_MARKER,
  TITLE_H2_MARKER,
  TITLE_H3_MARKER,
  TITLE_H4_MARKER,
  TITLE_H5_MARKER,
  LIST_MARKER_STAR,
  LIST_MARKER_HYPHEN,
  LIST_MARKER_DOT,
  LIST_MARKER_DIGIT,
  LIST_MARKER_GEEK,
  LIST_MARKER_ALPHA,
  DOCUMENT_ATTR_MARKER,
  ELEMENT_ATTR_MARKER,
  BLOCK_TITLE_MARKER,
  BREAKS_MARKER,
  TABLE_BLOCK_MARKER,
  NTABLE_BLOCK_MARKER,
  TABLE_CELL_ATTR,
  DELIMITED_BLOCK_START_MARKER,
  DELIMITED_BLOCK_END_MARKER,
  LISTING_BLOCK_START_MARKER,
  LISTING_BLOCK_END_MARKER,
  LITERAL_BLOCK_MARKER,
  QUOTED_BLOCK_START_MARKER,
  QUOTED_BLOCK_END_MARKER,
  QUOTED_BLOCK_MD_MARKER,
  QUOTED_PARAGRAPH_MARKER,
  OPEN_BLOCK_MARKER,
  PASSTHROUGH_BLOCK_MARKER,
  BLOCK_MACRO_NAME,
  CALLOUT_MARKER,
  CALLOUT_LIST_MARKER,
  LINE_COMMENT_MARKER,
  BLOCK_COMMENT_START_MARKER,
  BLOCK_COMMENT_END_MARKER,
  ADMONITION_NOTE,
  ADMONITION_TIP,
  ADMONITION_IMPORTANT,
  ADMONITION_CAUTION,
  ADMONITION_WARNING,
  IDENT_MARKER,
  LIST_CONTINUATION,
  SIDEBAR_BLOCK_START_MARKER,
  SIDEBAR_BLOCK_END_MARKER,
  CSV_TABLE_BLOCK_MARKER,
  DSV_TABLE_BLOCK_MARKER,
  TERM,
  DESCRIPTION_MARKER,
};

// The numbers go into the saved state as they are. Listing and fenced blocks share the LISTING
// tokens but are separate kinds, so that a line of hyphens cannot close a block opened with
// backticks, nor the other way round.
typedef enum {
  BLOCK_DELIMITED = 0,
  BLOCK_TABLE = 1,
  BLOCK_LISTING = 2,
  BLOCK_FENCED = 3,
  BLOCK_LITERAL = 4,
  BLOCK_SIDEBAR = 5,
  BLOCK_QUOTE = 6,
  BLOCK_CSV_TABLE = 7,
  BLOCK_DSV_TABLE = 8,
} BlockKind;

// 16 bytes, as in the saved state: the kind, four unused bytes, the length.
typedef struct {
  int32_t kind;
  uint32_t unused;
  uint64_t length;
} DelimiterEntry;

// Entries below size are the open blocks, outermost first. Size stays at or below capacity, and
// entries may be NULL while capacity is 0.
typedef struct {
  uint64_t capacity;
  uint64_t size;
  DelimiterEntry *entries;
} DelimiterStack;

#define STACK_INITIAL_CAPACITY 10
#define STACK_CAPACITY_STEP 10
// Keeps a full stack within tree-sitter's 1024-byte state buffer: 8 bytes of count and 63 entries
// of 16 bytes make 1016, while a 64th would need 1032.
#define STACK_MAX_ENTRIES 63
#define ENTRY_BYTES 16
#define COUNT_BYTES 8

// Longest runs that the callout and cell-specifier tests read: callout
// numbers and cell specifiers are short, and these tests run at every
// character of a content line.
#define CALLOUT_RUN_MAX 64
#define CELL_SPEC_MAX 64

static void push_delimiter(DelimiterStack *stack, BlockKind kind, uint64_t length) {
  if (stack->size == stack->capacity) {
    if (stack->capacity >= STACK_MAX_ENTRIES) return;
    // Starting from 10, the capacity grows to 20, 30 and so on up to 60; the last step is cut to 3
    // so that it ends at 63.
    uint64_t step = STACK_MAX_ENTRIES - stack->capacity;
    if (step > STACK_CAPACITY_STEP) step = STACK_CAPACITY_STEP;
    DelimiterEntry *grown = realloc(stack->entries, (size_t)(stack->capacity + step) * sizeof(DelimiterEntry));
    // Without memory the push is dropped, as on a full stack.
    if (grown == NULL) return;
    stack->entries = grown;
    stack->capacity += step;
  }
  stack->entries[stack->size].kind = (int32_t)kind;
  stack->entries[stack->size].unused = 0;
  stack->entries[stack->size].length = length;
  stack->size++;
}

static void pop_delimiter(DelimiterStack *stack) {
  if (stack->size != 0) stack->size--;
}

// Looks at the innermost block alone, so an outer block cannot be closed while another is open
// inside it. The length counts as well: with a block of five "=" on top, a line of four does not
// match and opens a nested block.
static bool top_matches(const DelimiterStack *stack, BlockKind kind, uint64_t length) {
  if (stack->size == 0) return false;
  const DelimiterEntry *top = &stack->entries[stack->size - 1];
  return top->kind == (int32_t)kind && top->length == length;
}

static bool top_is_verbatim(const DelimiterStack *stack) {
  if (stack->size == 0) return false;
  int32_t kind = stack->entries[stack->size - 1].kind;
  return kind == BLOCK_LISTING || kind == BLOCK_FENCED || kind == BLOCK_LITERAL;
}

static bool top_has_kind(const DelimiterStack *stack, BlockKind kind) {
  return stack->size != 0 && stack->entries[stack->size - 1].kind == (int32_t)kind;
}

void *tree_sitter_asciidoc_external_scanner_create(void) {
  DelimiterStack *stack = calloc(1, sizeof(DelimiterStack));
  if (stack == NULL) return NULL;
  stack->entries = calloc(STACK_INITIAL_CAPACITY, sizeof(DelimiterEntry));
  // A failed allocation of the entries is tolerated: with capacity 0 the first push calls realloc
  // on a NULL pointer, which allocates afresh.
  stack->capacity = stack->entries != NULL ? STACK_INITIAL_CAPACITY : 0;
  stack->size = 0;
  return stack;
}

void tree_sitter_asciidoc_external_scanner_destroy(void *payload) {
  DelimiterStack *stack = payload;
  if (stack == NULL) return;
  free(stack->entries);
  stack->entries = NULL;
  stack->capacity = 0;
  stack->size = 0;
  free(stack);
}

unsigned tree_sitter_asciidoc_external_scanner_serialize(void *payload, char *buffer) {
  DelimiterStack *stack = payload;
  uint64_t size = stack != NULL ? stack->size : 0;
  // The count comes first and is written even for an empty or missing stack, so the saved state
  // has at least 8 bytes.
  memcpy(buffer, &size, COUNT_BYTES);
  if (size == 0 || ENTRY_BYTES * size > TREE_SITTER_SERIALIZATION_BUFFER_SIZE - COUNT_BYTES) {
    return COUNT_BYTES;
  }
  for (uint64_t i = 0; i < size; i++) {
    char *entry = buffer + COUNT_BYTES + ENTRY_BYTES * i;
    // The spare bytes are written as zero so that equal stacks give equal bytes; tree-sitter
    // compares saved states byte by byte when it decides whether a node can be reused.
    uint32_t unused = 0;
    memcpy(entry, &stack->entries[i].kind, 4);
    memcpy(entry + 4, &unused, 4);
    memcpy(entry + 8, &stack->entries[i].length, 8);
  }
  return (unsigned)(COUNT_BYTES + ENTRY_BYTES * size);
}

void tree_sitter_asciidoc_external_scanner_deserialize(void *payload, const char *buffer,
                                                       unsigned length) {
  DelimiterStack *stack = payload;
  if (stack == NULL) return;
  // Emptied before anything is read, and size is set again only after the last entry is copied, so
  // each early return below leaves a valid empty stack. Tree-sitter passes a length of 0 for the
  // initial state.
  stack->size = 0;
  // The length test also protects the subtraction below, which is unsigned and would wrap for
  // fewer than 8 bytes. A state of 40 bytes can hold (40 - 8) / 16 = 2 entries.
  if (buffer == NULL || length < COUNT_BYTES) return;
  uint64_t count;
  memcpy(&count, buffer, COUNT_BYTES);
  // A count that the bytes do not hold restores an empty stack.
  if (count > (length - COUNT_BYTES) / ENTRY_BYTES) return;
  if (count > stack->capacity) {
    DelimiterEntry *grown = realloc(stack->entries, (size_t)count * sizeof(DelimiterEntry));
    if (grown == NULL) return;
    stack->entries = grown;
    stack->capacity = count;
  }
  for (uint64_t i = 0; i < count; i++) {
    const char *entry = buffer + COUNT_BYTES + ENTRY_BYTES * i;
    memcpy(&stack->entries[i].kind, entry, 4);
    stack->entries[i].unused = 0;
    memcpy(&stack->entries[i].length, entry + 8, 8);
  }
  stack->size = count;
}

typedef struct {
  TSLexer *lexer;
  const bool *valid;
  DelimiterStack *stack;
  // Characters taken so far in this call. Tests that need the untouched start of the token check
  // for 0, since an earlier test that failed may have moved the lexer on.
  uint32_t consumed;
} Scanner;

static int32_t lookahead(Scanner *s) { return s->lexer->lookahead; }

static bool at_eof(Scanner *s) { return s->lexer->eof(s->lexer); }

static void consume(Scanner *s) {
  s->lexer->advance(s->lexer, false);
  s->consumed++;
}

// The token ends at the last mark; what is consumed after it is lookahead and will be read again.
// A token claimed without any mark extends to the current position.
static void mark(Scanner *s) { s->lexer->mark_end(s->lexer); }

static bool valid(Scanner *s, enum TokenType token) { return s->valid[token]; }

// Returns true so that it can close a chain of conditions or a return statement; it does not touch
// the end of the token, which the caller has to have settled.
static bool claim(Scanner *s, enum TokenType token) {
  s->lexer->result_symbol = token;
  return true;
}

static bool is_blank(int32_t c) { return c == ' ' || c == '\t'; }

static bool is_line_end(int32_t c) { return c == '\r' || c == '\n'; }

static bool is_digit(int32_t c) { return c >= '0' && c <= '9'; }

static bool is_lower(int32_t c) { return c >= 'a' && c <= 'z'; }

static bool white_or_end(Scanner *s) {
  int32_t c = lookahead(s);
  return c == '\t' || c == '\n' || c == '\r' || c == ' ' || at_eof(s);
}

static bool line_end_or_eof(Scanner *s) { return is_line_end(lookahead(s)) || at_eof(s); }

// Consumes the word's characters while they match; true when all did.
static bool compare(Scanner *s, const char *word) {
  for (; *word != '\0'; word++) {
    if (lookahead(s) != (int32_t)(unsigned char)*word) return false;
    consume(s);
  }
  return true;
}

static uint32_t consume_run(Scanner *s, int32_t c) {
  uint32_t n = 0;
  while (lookahead(s) == c && !at_eof(s)) {
    consume(s);
    n++;
  }
  return n;
}

// True when at least one digit was read. A number longer than the limit leaves a digit as the
// lookahead, so the caller's test for the character after the number fails.
static bool skip_digits(Scanner *s, uint32_t limit) {
  uint32_t n = 0;
  while (is_digit(lookahead(s)) && n < limit) {
    consume(s);
    n++;
  }
  return n > 0;
}

static bool skip_blanks(Scanner *s) {
  bool any = false;
  while (is_blank(lookahead(s))) {
    consume(s);
    any = true;
  }
  return any;
}

// Accepts "::", ":::", "::::" and ";;". A single ":" or ";" and longer runs are ordinary text, and
// callers also ask for white space or an end after the run.
static bool closes_term(int32_t c, uint32_t run) {
  return (c == ':' && run >= 2 && run <= 4) || (c == ';' && run == 2);
}

// Three or more `c`, with blanks anywhere after the first, up to a line end.
static bool is_delimiter_line(Scanner *s, int32_t c) {
  if (lookahead(s) != c) {
    mark(s);
    return false;
  }
  uint32_t count = 0;
  while (lookahead(s) == c) {
    consume(s);
    count++;
    // Blanks are passed but not counted, so "' ' '" gives a count of 3 just as "'''" does.
    skip_blanks(s);
  }
  mark(s);
  return count >= 3 && is_line_end(lookahead(s));
}

// Title markers: a run of one to six "=" or "#" before a blank.
static bool title_test(Scanner *s, uint32_t run) {
  // The caller has marked the end after the run, so the blank is required but stays outside the
  // token. A run of 1 gives TITLE_H0_MARKER and a run of 6 gives TITLE_H5_MARKER.
  if (top_is_verbatim(s->stack) || run > 6 || !is_blank(lookahead(s))) return false;
  return claim(s, (enum TokenType)(TITLE_H0_MARKER + run - 1));
}

// Three marks with blanks between and after them; the run is consumed and
// marked.
static bool three_mark_break_test(Scanner *s, int32_t c, uint32_t run) {
  // Counting starts with the run the caller has read: "***" arrives with 3 and needs just the line
  // end, "* * *" arrives with 1 and gains two in the loop. A fourth mark ends the test. On failure
  // the mark still stands after the first run, so the caller can go on to claim a list marker of
  // the right width.
  uint32_t count = run;
  skip_blanks(s);
  while (lookahead(s) == c) {
    if (count + 1 > 3) return false;
    consume(s);
    skip_blanks(s);
    count++;
  }
  if (count == 3 && is_line_end(lookahead(s))) {
    mark(s);
    return claim(s, BREAKS_MARKER);
  }
  return false;
}

// A table delimiter: the kind's character and three or more "=".
static bool table_test(Scanner *s, BlockKind kind, enum TokenType token, bool first_consumed) {
  // The ":" case has read its first character before calling; the other kinds leave it to be
  // consumed here. The stored length counts the "=" alone, so "|===" has length 3.
  if (!first_consumed) consume(s);
  uint32_t n = consume_run(s, '=');
  if (n < 3 || !is_line_end(lookahead(s))) return false;
  // While a table of this kind is on top, a line of another length is refused instead of opening a
  // second one. Under any other top entry the line opens a table.
  if (top_has_kind(s->stack, kind)) {
    if (!top_matches(s->stack, kind, n)) return false;
    mark(s);
    pop_delimiter(s->stack);
    return claim(s, token);
  }
  mark(s);
  push_delimiter(s->stack, kind, n);
  return claim(s, token);
}

// The same kind and length closes the block; otherwise a line opens one.
static bool open_or_close(Scanner *s, BlockKind kind, uint64_t n, enum TokenType open,
                          enum TokenType close, bool unless_verbatim) {
  // Closing is tested first and is allowed in verbatim blocks too; otherwise they could not end.
  // The flag blocks opening alone, so callers that pass false get true in both cases and can
  // ignore the result.
  if (top_matches(s->stack, kind, n)) {
    pop_delimiter(s->stack);
    return claim(s, close);
  }
  if (unless_verbatim && top_is_verbatim(s->stack)) return false;
  push_delimiter(s->stack, kind, n);
  return claim(s, open);
}

// A claimed test has set the token, and a declined one ends the whole scan without a token. After
// a passed one scan() tries its later tests, which continue from wherever this test stopped
// reading.
typedef enum { TEST_CLAIMED, TEST_DECLINED, TEST_PASSED } TestResult;

#define RESULT(x) ((x) ? TEST_CLAIMED : TEST_PASSED)

// The tests of a line start, by its first character.
static TestResult line_start_test(Scanner *s) {
  int32_t c = lookahead(s);
  switch (c) {
    case '=': {
      uint32_t run = consume_run(s, '=');
      mark(s);
      // A line end after the run makes a delimiter, a blank makes a title: "====" alone opens or
      // closes a block, while "==== Text" goes on to title_test and becomes TITLE_H3_MARKER.
      if (!top_is_verbatim(s->stack) && run >= 4 && is_line_end(lookahead(s))) {
        open_or_close(s, BLOCK_DELIMITED, run, DELIMITED_BLOCK_START_MARKER,
                      DELIMITED_BLOCK_END_MARKER, false);
        return TEST_CLAIMED;
      }
      return RESULT(title_test(s, run));
    }
    case '#': {
      uint32_t run = consume_run(s, '#');
      mark(s);
      return RESULT(title_test(s, run));
    }
    case '\'':
      return RESULT(valid(s, BREAKS_MARKER) && is_delimiter_line(s, '\'') && claim(s, BREAKS_MARKER));
    case '*': {
      uint32_t run = consume_run(s, '*');
      mark(s);
      // Remembered now because three_mark_break_test consumes the blanks after the run; for "*
      // item" the lookahead would be "i" by the time the list marker is tested.
      bool blank_after = is_blank(lookahead(s));
      if ((valid(s, SIDEBAR_BLOCK_START_MARKER) || valid(s, SIDEBAR_BLOCK_END_MARKER)) && run >= 4 &&
          line_end_or_eof(s)) {
        if (open_or_close(s, BLOCK_SIDEBAR, run, SIDEBAR_BLOCK_START_MARKER,
                          SIDEBAR_BLOCK_END_MARKER, true)) {
          return TEST_CLAIMED;
        }
      }
      if (valid(s, BREAKS_MARKER) && three_mark_break_test(s, '*', run)) return TEST_CLAIMED;
      if (valid(s, LIST_MARKER_STAR)) {
        // Without a blank the scan ends here, so a line such as "*bold* text" is not read further
        // as a possible term.
        return blank_after && claim(s, LIST_MARKER_STAR) ? TEST_CLAIMED : TEST_DECLINED;
      }
      return TEST_PASSED;
    }
    case '-': {
      uint32_t run = consume_run(s, '-');
      mark(s);
      bool blank_after = is_blank(lookahead(s));
      // The length of the run and what follows it select the token: "--" before a line end is an
      // open block, "--" before a blank a quoted paragraph, four or more before a line end a
      // listing block, and "---" falls through to the break test.
      if (valid(s, OPEN_BLOCK_MARKER) && run == 2 && is_line_end(lookahead(s))) {
        claim(s, OPEN_BLOCK_MARKER);
        return TEST_CLAIMED;
      }
      if (valid(s, QUOTED_PARAGRAPH_MARKER) && run == 2 && is_blank(lookahead(s))) {
        claim(s, QUOTED_PARAGRAPH_MARKER);
        return TEST_CLAIMED;
      }
      if ((valid(s, LISTING_BLOCK_START_MARKER) || valid(s, LISTING_BLOCK_END_MARKER)) && run >= 4 &&
          is_line_end(lookahead(s))) {
        if (open_or_close(s, BLOCK_LISTING, run, LISTING_BLOCK_START_MARKER,
                          LISTING_BLOCK_END_MARKER, true)) {
          return TEST_CLAIMED;
        }
      }
      if (valid(s, BREAKS_MARKER) && three_mark_break_test(s, '-', run)) return TEST_CLAIMED;
      if (valid(s, LIST_MARKER_HYPHEN) && blank_after) {
        claim(s, LIST_MARKER_HYPHEN);
        return TEST_CLAIMED;
      }
      return TEST_PASSED;
    }
    case '.': {
      uint32_t run = consume_run(s, '.');
      mark(s);
      if (valid(s, LITERAL_BLOCK_MARKER) && run >= 4 && is_line_end(lookahead(s))) {
        if (open_or_close(s, BLOCK_LITERAL, run, LITERAL_BLOCK_MARKER, LITERAL_BLOCK_MARKER, true)) {
          return TEST_CLAIMED;
        }
      }
      // Has to precede the block title test, which accepts any single "." and would take ". item"
      // as a title.
      if (valid(s, LIST_MARKER_DOT) && is_blank(lookahead(s))) {
        claim(s, LIST_MARKER_DOT);
        return TEST_CLAIMED;
      }
      if (valid(s, BLOCK_TITLE_MARKER) && run == 1) {
        claim(s, BLOCK_TITLE_MARKER);
        return TEST_CLAIMED;
      }
      return TEST_PASSED;
    }
    case '`': {
      uint32_t n = consume_run(s, '`');
      mark(s);
      if ((valid(s, LISTING_BLOCK_START_MARKER) || valid(s, LISTING_BLOCK_END_MARKER)) && n >= 3) {
        // The closing run must have the length of the opening one and stand alone on its line;
        // with text after it, the line remains content of the block.
        if (top_matches(s->stack, BLOCK_FENCED, n)) {
          if (!line_end_or_eof(s)) return TEST_PASSED;
          mark(s);
          pop_delimiter(s->stack);
          claim(s, LISTING_BLOCK_END_MARKER);
          return TEST_CLAIMED;
        }
        // The rest of the opening line, such as the language in "```ruby", becomes part of the
        // start token. Inside a verbatim block a run that does not match is left as text.
        if (!top_is_verbatim(s->stack)) {
          while (!line_end_or_eof(s)) consume(s);
          mark(s);
          push_delimiter(s->stack, BLOCK_FENCED, n);
          claim(s, LISTING_BLOCK_START_MARKER);
          return TEST_CLAIMED;
        }
      }
      return TEST_PASSED;
    }
    case '_': {
      if (!valid(s, QUOTED_BLOCK_START_MARKER) && !valid(s, QUOTED_BLOCK_END_MARKER)) return TEST_PASSED;
      uint32_t run = consume_run(s, '_');
      mark(s);
      if (run >= 4 && line_end_or_eof(s)) {
        open_or_close(s, BLOCK_QUOTE, run, QUOTED_BLOCK_START_MARKER, QUOTED_BLOCK_END_MARKER, false);
        return TEST_CLAIMED;
      }
      return TEST_PASSED;
    }
    case '|':
      if (!valid(s, TABLE_BLOCK_MARKER)) return TEST_PASSED;
      return RESULT(table_test(s, BLOCK_TABLE, TABLE_BLOCK_MARKER, false));
    case ',':
      if (!valid(s, CSV_TABLE_BLOCK_MARKER)) return TEST_PASSED;
      return RESULT(table_test(s, BLOCK_CSV_TABLE, CSV_TABLE_BLOCK_MARKER, false));
    case ':': {
      consume(s);
      mark(s);
      // When the table test fails it may have consumed some "=", but it marks only on success, so
      // the document attribute token below still covers just the ":".
      if (valid(s, DSV_TABLE_BLOCK_MARKER) && lookahead(s) == '=' &&
          table_test(s, BLOCK_DSV_TABLE, DSV_TABLE_BLOCK_MARKER, true)) {
        return TEST_CLAIMED;
      }
      if (valid(s, DOCUMENT_ATTR_MARKER)) {
        claim(s, DOCUMENT_ATTR_MARKER);
        return TEST_CLAIMED;
      }
      return TEST_PASSED;
    }
    case '!':
      if (!valid(s, NTABLE_BLOCK_MARKER)) return TEST_PASSED;
      consume(s);
      consume_run(s, '=');
      mark(s);
      return RESULT(is_line_end(lookahead(s)) && claim(s, NTABLE_BLOCK_MARKER));
    case '+':
      // One "+" is consumed before either test, which is why the passthrough delimiter "++++" is
      // compared with three more. A "+" alone on its line is a list continuation.
      consume(s);
      if (valid(s, LIST_CONTINUATION) && is_line_end(lookahead(s))) {
        mark(s);
        claim(s, LIST_CONTINUATION);
        return TEST_CLAIMED;
      }
      if (valid(s, PASSTHROUGH_BLOCK_MARKER) && compare(s, "+++")) {
        mark(s);
        if (line_end_or_eof(s)) {
          claim(s, PASSTHROUGH_BLOCK_MARKER);
          return TEST_CLAIMED;
        }
      }
      return TEST_PASSED;
    case '/':
      if (!valid(s, LINE_COMMENT_MARKER) && !valid(s, BLOCK_COMMENT_START_MARKER)) return TEST_PASSED;
      if (!compare(s, "//")) return TEST_PASSED;
      // Marked after two slashes, so a line comment token is "//" even if the test for "////"
      // reads further and fails, as it does when text follows the four slashes.
      mark(s);
      if (valid(s, BLOCK_COMMENT_START_MARKER) && compare(s, "//") && is_line_end(lookahead(s))) {
        mark(s);
        claim(s, BLOCK_COMMENT_START_MARKER);
        return TEST_CLAIMED;
      }
      claim(s, LINE_COMMENT_MARKER);
      return TEST_CLAIMED;
    case '<':
      if (valid(s, BREAKS_MARKER) && is_delimiter_line(s, '<')) {
        claim(s, BREAKS_MARKER);
        return TEST_CLAIMED;
      }
      // The "<" has been read by is_delimiter_line above. A count of exactly 1 means that neither
      // a second "<" nor a blank followed it, so "< 1> text" is not taken as a callout item.
      if (valid(s, CALLOUT_LIST_MARKER) && s->consumed == 1) {
        if (compare(s, ".>")) {
          mark(s);
          if (is_blank(lookahead(s))) {
            claim(s, CALLOUT_LIST_MARKER);
            return TEST_CLAIMED;
          }
        }
        if (skip_digits(s, UINT32_MAX) && lookahead(s) == '>') {
          consume(s);
          mark(s);
          if (is_blank(lookahead(s))) {
            claim(s, CALLOUT_LIST_MARKER);
            return TEST_CLAIMED;
          }
        }
      }
      return TEST_PASSED;
    case '>':
      if (!valid(s, QUOTED_BLOCK_MD_MARKER)) return TEST_PASSED;
      consume(s);
      mark(s);
      return RESULT((is_blank(lookahead(s)) || line_end_or_eof(s)) && claim(s, QUOTED_BLOCK_MD_MARKER));
    case '[':
      if (!valid(s, ELEMENT_ATTR_MARKER)) return TEST_PASSED;
      consume(s);
      // A double bracket is left to the main lexer; declining also keeps the term test from
      // reading the line.
      if (lookahead(s) == '[') return TEST_DECLINED;
      mark(s);
      claim(s, ELEMENT_ATTR_MARKER);
      return TEST_CLAIMED;
    default:
      return TEST_PASSED;
  }
}

// Whether the tests that run only at a line start could do anything with
// this lookahead; where they cannot, the column need not be asked for
// (which costs a pass over the line).
static bool line_start_tests_apply(Scanner *s) {
  // Has to stay in step with line_start_test and the other line-start branches of scan(): a
  // character handled there but refused here would not reach its test.
  int32_t c = lookahead(s);
  switch (c) {
    // line_start_test consumes a run of these characters whatever tokens are valid, so the column
    // is needed without looking at the table.
    case '=': case '#': case '*': case '-': case '.': case '`': case '+':
      return true;
    case ':':
      // Consumed at a line start whatever is valid, which matters only where
      // a later test could take a token.
      return valid(s, DSV_TABLE_BLOCK_MARKER) || valid(s, DOCUMENT_ATTR_MARKER) || valid(s, TERM) ||
             valid(s, DESCRIPTION_MARKER) || valid(s, CALLOUT_MARKER) || valid(s, TABLE_CELL_ATTR);
    default:
      break;
  }
  // A term may begin with any character, so the lookahead cannot rule it out.
  if (valid(s, TERM) && !top_is_verbatim(s->stack)) return true;
  if (valid(s, ADMONITION_NOTE) && (c == 'N' || c == 'T' || c == 'I' || c == 'C' || c == 'W')) {
    return true;
  }
  // The range 0x3B1 to 0x3C9 covers the small Greek letters from alpha to omega, the same bounds
  // as in the marker test of scan().
  if (valid(s, LIST_MARKER_ALPHA) && (is_digit(c) || is_lower(c) || (c >= 0x3B1 && c <= 0x3C9))) {
    return true;
  }
  if (valid(s, BLOCK_MACRO_NAME) && is_lower(c)) return true;
  if (valid(s, IDENT_MARKER) && is_blank(c)) return true;
  switch (c) {
    case '\'': return valid(s, BREAKS_MARKER);
    case '_': return valid(s, QUOTED_BLOCK_START_MARKER) || valid(s, QUOTED_BLOCK_END_MARKER);
    case '|': return valid(s, TABLE_BLOCK_MARKER);
    case ',': return valid(s, CSV_TABLE_BLOCK_MARKER);
    case '!': return valid(s, NTABLE_BLOCK_MARKER);
    case '/': return valid(s, LINE_COMMENT_MARKER) || valid(s, BLOCK_COMMENT_START_MARKER);
    case '<': return valid(s, BREAKS_MARKER) || valid(s, CALLOUT_LIST_MARKER);
    case '>': return valid(s, QUOTED_BLOCK_MD_MARKER);
    case '[': return valid(s, ELEMENT_ATTR_MARKER);
    default: return false;
  }
}

// The validity of ADMONITION_NOTE stands for all five words. They begin with different letters,
// and line_start_tests_apply lists those letters, so a new word needs its first letter added
// there.
static const struct {
  const char *word;
  enum TokenType token;
} ADMONITIONS[] = {
  {"NOTE", ADMONITION_NOTE},
  {"TIP", ADMONITION_TIP},
  {"IMPORTANT", ADMONITION_IMPORTANT},
  {"CAUTION", ADMONITION_CAUTION},
  {"WARNING", ADMONITION_WARNING},
};

// One cell-specifier item; true when it completed.
static bool cell_spec_item(Scanner *s) {
  int32_t c = lookahead(s);
  switch (c) {
    case '<': case '>': case '^': case 'd': case 's': case 'e': case 'm': case 'h': case 'l': case 'a':
      consume(s);
      return true;
    case '.':
      consume(s);
      return skip_digits(s, CELL_SPEC_MAX);
    default:
      break;
  }
  // A leading number completes an item only with a "+" behind it, as in "2+" or "2.3+".
  if (!skip_digits(s, CELL_SPEC_MAX)) return false;
  if (lookahead(s) == '.') {
    consume(s);
    if (!skip_digits(s, CELL_SPEC_MAX)) return false;
  }
  if (lookahead(s) != '+') return false;
  consume(s);
  return true;
}

static bool scan(Scanner *s) {
  // End of input.
  if (at_eof(s) && valid(s, EOF_TOKEN)) return claim(s, EOF_TOKEN);

  // Inside a comment block only its closing line counts. In error recovery
  // (every entry valid) this also keeps every other token from being taken.
  if (valid(s, BLOCK_COMMENT_END_MARKER)) {
    // The column is asked for only after a "/" has been seen. No mark is set, so the token covers
    // the four slashes; a fifth one or any text after them keeps the comment open.
    if (lookahead(s) == '/' && s->lexer->get_column(s->lexer) == 0 && compare(s, "////") &&
        is_line_end(lookahead(s))) {
      return claim(s, BLOCK_COMMENT_END_MARKER);
    }
    return false;
  }

  // At the end of the input no line-start test can take a token (each needs
  // a character, and a term needs one before its line end), so the column,
  // which a runtime may not be able to count there, is not asked for.
  bool line_start = !at_eof(s) && line_start_tests_apply(s) && s->lexer->get_column(s->lexer) == 0;
  if (line_start) {
    // Admonitions: each word is compared from where the previous one stopped.
    if (valid(s, ADMONITION_NOTE)) {
      for (size_t i = 0; i < sizeof(ADMONITIONS) / sizeof(ADMONITIONS[0]); i++) {
        if (!compare(s, ADMONITIONS[i].word)) continue;
        s->lexer->result_symbol = ADMONITIONS[i].token;
        // The end is marked after the word; the colon and the space are required but stay outside
        // the token.
        mark(s);
        if (lookahead(s) == ':') {
          consume(s);
          if (lookahead(s) == ' ') return true;
        }
        break;
      }
    }

    // Taken before the list-marker test, which may consume the first letter. For the term "a::"
    // that test reads the "a" and finds no ".", so the lookahead is already ":" when the word
    // branch below is chosen.
    bool saw_lower = is_lower(lookahead(s));

    // Ordered-list markers.
    if (valid(s, LIST_MARKER_ALPHA) && s->consumed == 0) {
      int32_t c = lookahead(s);
      bool marker = true;
      if (is_digit(c)) {
        skip_digits(s, UINT32_MAX);
        s->lexer->result_symbol = LIST_MARKER_DIGIT;
      } else if (is_lower(c)) {
        consume(s);
        s->lexer->result_symbol = LIST_MARKER_ALPHA;
      } else if (c >= 0x3B1 && c <= 0x3C9) {
        consume(s);
        s->lexer->result_symbol = LIST_MARKER_GEEK;
      } else {
        marker = false;
      }
      if (marker && lookahead(s) == '.') {
        // The "." belongs to the marker token and the blank after it does not: "12. item" gives
        // "12.".
        consume(s);
        if (is_blank(lookahead(s))) {
          mark(s);
          return true;
        }
      }
    }

    // Lower-case words: the include macro inside verbatim blocks, block
    // macro names and terms elsewhere.
    if (saw_lower) {
      if (top_is_verbatim(s->stack)) {
        if (valid(s, BLOCK_MACRO_NAME) && compare(s, "include")) {
          mark(s);
          if (compare(s, "::")) return claim(s, BLOCK_MACRO_NAME);
        }
      } else if (valid(s, BLOCK_MACRO_NAME) || valid(s, TERM)) {
        while (is_lower(lookahead(s))) consume(s);
        // The token is the word without its colons. White space or an end after the run makes it a
        // term, tested first, so "word:: text" is a term and "image::file.png" a block macro name.
        mark(s);
        int32_t c = lookahead(s);
        uint32_t run = 0;
        if (c == ':' || c == ';') run = consume_run(s, c);
        if (valid(s, TERM) && closes_term(c, run) && white_or_end(s)) return claim(s, TERM);
        if (valid(s, BLOCK_MACRO_NAME) && c == ':' && run >= 2) return claim(s, BLOCK_MACRO_NAME);
      }
    }

    // The tests dispatch on the first character of the line, so they are skipped once an earlier
    // test has consumed something.
    if (s->consumed == 0) {
      TestResult result = line_start_test(s);
      if (result == TEST_CLAIMED) return true;
      if (result == TEST_DECLINED) return false;
    }

    // Indented lines.
    if (s->consumed == 0 && valid(s, IDENT_MARKER) && is_blank(lookahead(s))) {
      skip_blanks(s);
      // A line of blanks alone is not an indented line.
      if (!line_end_or_eof(s)) {
        mark(s);
        return claim(s, IDENT_MARKER);
      }
    }

    // Terms: the line up to a closing run of ":" or ";".
    if (valid(s, TERM) && !top_is_verbatim(s->stack)) {
      uint32_t count = 0;
      for (;;) {
        int32_t c = lookahead(s);
        if (line_end_or_eof(s)) return false;
        // The count keeps a term from being empty: a run met before any other character here is
        // consumed as text.
        if ((c == ':' || c == ';') && count != 0) {
          // The mark goes before the run, which leaves the colons for DESCRIPTION_MARKER in a
          // later call. In "A:b:: c" the single ":" does not close a term and is counted as text,
          // the end is marked again before "::", and the token is "A:b".
          mark(s);
          uint32_t run = consume_run(s, c);
          if (closes_term(c, run) && white_or_end(s)) return claim(s, TERM);
          count += run;
        } else {
          consume(s);
          count++;
        }
      }
    }
  }

  // Description markers after a term.
  if (valid(s, DESCRIPTION_MARKER) && (lookahead(s) == ':' || lookahead(s) == ';')) {
    int32_t c = lookahead(s);
    uint32_t run = consume_run(s, c);
    if (closes_term(c, run) && white_or_end(s)) {
      mark(s);
      return claim(s, DESCRIPTION_MARKER);
    }
    return false;
  }

  // Callouts at the end of a code line, after an optional comment mark.
  if (valid(s, CALLOUT_MARKER)) {
    // These comment marks are optional, so the results of the comparisons are ignored and reading
    // goes on from wherever they stopped.
    if (lookahead(s) == '#') consume(s);
    compare(s, "//");
    compare(s, ";;");
    for (uint32_t n = 0; is_blank(lookahead(s)) && n < CALLOUT_RUN_MAX; n++) consume(s);
    // The forms are tried in a chain that relies on compare keeping what it matched. For "<5>"
    // this call consumes the "<" and stops at the 5, and the digit test goes on from there; for
    // "<!--5-->" the digit test reads nothing and "!--" continues after the same "<".
    if (compare(s, "<.>")) {
      mark(s);
      if (is_line_end(lookahead(s))) return claim(s, CALLOUT_MARKER);
    }
    if (skip_digits(s, CALLOUT_RUN_MAX) && lookahead(s) == '>') {
      consume(s);
      mark(s);
      if (is_line_end(lookahead(s))) return claim(s, CALLOUT_MARKER);
    }
    if (compare(s, "!--")) {
      bool number;
      if (lookahead(s) == '.') {
        consume(s);
        number = true;
      } else {
        number = skip_digits(s, CALLOUT_RUN_MAX);
      }
      if (number && compare(s, "-->")) {
        mark(s);
        if (is_line_end(lookahead(s))) return claim(s, CALLOUT_MARKER);
      }
    }
  }

  // Cell specifiers before a cell separator.
  if (s->consumed != 0 || !valid(s, TABLE_CELL_ATTR)) return false;
  uint32_t items = 0;
  while (items < CELL_SPEC_MAX && cell_spec_item(s)) items++;
  // The separator is required but left out of the token: "2+^|" gives the items "2+" and "^", and
  // the token ends before the "|".
  if (items > 0 && (lookahead(s) == '|' || lookahead(s) == '!')) {
    mark(s);
    return claim(s, TABLE_CELL_ATTR);
  }
  return false;
}

bool tree_sitter_asciidoc_external_scanner_scan(void *payload, TSLexer *lexer,
                                                const bool *valid_symbols) {
  DelimiterStack *stack = payload;
  // A scanner whose creation failed has no stack and yields no tokens.
  if (stack == NULL) return false;
  Scanner s = {lexer, valid_symbols, stack, 0};
  return scan(&s);
}
