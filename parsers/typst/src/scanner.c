// External scanner of the Typst grammar.
//
// The payload follows the nesting of the document: a stack of indentation
// columns for the bodies of list and term items, and a stack of the open
// containers (content blocks, strong and emphasised spans, the line after a
// heading or item marker, brackets inside text, sections). Each scan tries
// the tokens in a fixed order; the first test that claims or declines ends
// the call.

#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "tables.h"

enum TokenType {
  INDENT,
  DEDENT,
  REDENT,
  LINE_START_CHECK,
  CONTENT_OPEN,
  STRONG_OPEN,
  EMPH_OPEN,
  BARRIER,
  BRACKETS_OPEN,
  TOKEN_SECTION,
  TERMINATION,
  EXPR_END,
  STMT_END,
  SEP,
  LETTER,
  MATH_IDENT,
  MATH_SLASH,
  MATH_CLOSE,
  ELSE,
  TOKEN_UNIT,
  TOKEN_URL,
  ITEM_MARKER,
  TERM_MARKER,
  HEADING1,
  HEADING2,
  HEADING3,
  HEADING4,
  HEADING5,
  HEADING6,
  TOKEN_STRING_BLOB,
  RAW_SPAN_BLOB,
  FENCE_OPEN,
  FENCE_CLOSE,
  RAW_BLCK_BLOB,
  RAW_LANG,
  TOKEN_IDENTIFIER,
  TOKEN_LABEL,
  TOKEN_ANTI_MARKUP,
  COMMENT,
  SP,
  IMMEDIATE,
  IMMEDIATE_PAREN,
  IMMEDIATE_BRACK,
  IMMEDIATE_IDENT,
  IMMEDIATE_MATH_CALL,
  IMMEDIATE_MATH_APPLY,
  IMMEDIATE_MATH_FIELD,
  IMMEDIATE_MATH_PRIME,
  RECOVERY,
};

enum ContainerKind {
  CONTAINER_BRACKET = 0,
  CONTAINER_STRONG = 1,
  CONTAINER_EMPH = 2,
  CONTAINER_LINE = 3,
  CONTAINER_NESTED = 4,
  CONTAINER_SECTION = 5,  // plus the heading level
};

// A saved state holds at most this many stack entries in all:
// 8 + 4n + 8 + 4m + 4 <= 1024.
#define MAX_SAVED_ENTRIES 251

typedef struct {
  uint64_t capacity;
  uint64_t size;
  int32_t *items;
} IntStack;

typedef struct {
  IntStack indents;
  IntStack containers;
  IntStack url_brackets;
  bool immediate;
  uint8_t heading_level;
  bool line_marker;
  uint8_t fence_length;
} TypstScanner;

// A push that cannot obtain memory leaves the stack as it was.
static void push_indent(IntStack *stack, int32_t value) {
  if (stack->size + 1 > stack->capacity) {
    uint64_t capacity = stack->size + 8;
    int32_t *items = realloc(stack->items, (size_t)capacity * sizeof(int32_t));
    if (items == NULL) return;
    stack->items = items;
    stack->capacity = capacity;
  }
  stack->items[stack->size++] = value;
}

static void push_container(TypstScanner *s, int32_t kind) { push_indent(&s->containers, kind); }

static void stack_pop(IntStack *stack) {
  if (stack->size > 0) stack->size--;
}

static void stack_set_top(IntStack *stack, int32_t value) {
  if (stack->size > 0) stack->items[stack->size - 1] = value;
}

static int32_t stack_top(const IntStack *stack) { return stack->items[stack->size - 1]; }

// Character classes.

static bool is_inline_space(int32_t c) {
  return c == 0x09 || c == 0x20 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

static bool is_line_break(int32_t c) {
  return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

static bool is_blank(int32_t c) { return is_inline_space(c) || is_line_break(c); }

static bool is_digit(int32_t c) { return c >= '0' && c <= '9'; }

static bool is_ascii_alnum(int32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || is_digit(c);
}

static bool in_table(const TypstRange *table, size_t count, int32_t c) {
  uint32_t code = (uint32_t)c;
  size_t low = 0;
  size_t high = count;
  while (low < high) {
    size_t mid = low + (high - low) / 2;
    if (code < table[mid].start) {
      high = mid;
    } else if (code > table[mid].end) {
      low = mid + 1;
    } else {
      return true;
    }
  }
  return false;
}

#define TABLE_SIZE(table) (sizeof(table) / sizeof((table)[0]))

static bool is_ident_start(int32_t c) { return in_table(IDENT_START, TABLE_SIZE(IDENT_START), c); }

static bool is_ident_continue(int32_t c) {
  return in_table(IDENT_CONTINUE, TABLE_SIZE(IDENT_CONTINUE), c);
}

static bool is_word_char(int32_t c) { return in_table(WORD_CHAR, TABLE_SIZE(WORD_CHAR), c); }

static void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static bool at_eof(TSLexer *lexer) { return lexer->eof(lexer); }

// Lifecycle and saved state.

void *tree_sitter_typst_external_scanner_create(void) {
  return calloc(1, sizeof(TypstScanner));
}

void tree_sitter_typst_external_scanner_destroy(void *payload) {
  TypstScanner *s = payload;
  if (s == NULL) return;
  free(s->indents.items);
  free(s->containers.items);
  free(s->url_brackets.items);
  free(s);
}

static void write_u64(char *buffer, uint64_t value) {
  for (unsigned i = 0; i < 8; i++) buffer[i] = (char)(uint8_t)(value >> (8 * i));
}

static uint64_t read_u64(const char *buffer) {
  uint64_t value = 0;
  for (unsigned i = 0; i < 8; i++) value |= (uint64_t)(uint8_t)buffer[i] << (8 * i);
  return value;
}

static void write_i32(char *buffer, int32_t value) {
  uint32_t bits = (uint32_t)value;
  for (unsigned i = 0; i < 4; i++) buffer[i] = (char)(uint8_t)(bits >> (8 * i));
}

static int32_t read_i32(const char *buffer) {
  uint32_t bits = 0;
  for (unsigned i = 0; i < 4; i++) bits |= (uint32_t)(uint8_t)buffer[i] << (8 * i);
  return (int32_t)bits;
}

static unsigned write_stack(const IntStack *stack, char *buffer) {
  write_u64(buffer, stack->size);
  unsigned size = 8;
  for (uint64_t i = 0; i < stack->size; i++) {
    write_i32(buffer + size, stack->items[i]);
    size += 4;
  }
  return size;
}

// The state a restore of nothing gives: indentation 0, no containers, all
// flags clear.
static unsigned write_reset_state(char *buffer) {
  write_u64(buffer, 1);
  write_i32(buffer + 8, 0);
  write_u64(buffer + 12, 0);
  memset(buffer + 20, 0, 4);
  return 24;
}

unsigned tree_sitter_typst_external_scanner_serialize(void *payload, char *buffer) {
  TypstScanner *s = payload;
  uint64_t n = s->indents.size;
  uint64_t m = s->containers.size;
  // A state with more entries than the buffer holds is not kept: what is
  // saved instead is the reset state, which the parse would resume from
  // anyway, so that every saved state restores to one that saves the same
  // bytes.
  if (n > MAX_SAVED_ENTRIES || m > MAX_SAVED_ENTRIES - n) return write_reset_state(buffer);
  unsigned size = write_stack(&s->indents, buffer);
  size += write_stack(&s->containers, buffer + size);
  buffer[size++] = (char)s->immediate;
  buffer[size++] = (char)s->heading_level;
  buffer[size++] = (char)s->line_marker;
  buffer[size++] = (char)s->fence_length;
  return size;
}

// Reads a count and that many entries; returns the bytes consumed, or 0 when
// the bytes left do not hold them or the storage cannot be had.
static unsigned read_stack(IntStack *stack, const char *buffer, unsigned left) {
  if (left < 8) return 0;
  uint64_t count = read_u64(buffer);
  if (count > (left - 8) / 4) return 0;
  if (count > stack->capacity) {
    int32_t *items = realloc(stack->items, (size_t)count * sizeof(int32_t));
    if (items == NULL) {
      stack->capacity = 0;
      return 0;
    }
    stack->items = items;
    stack->capacity = count;
  }
  for (uint64_t i = 0; i < count; i++) stack->items[i] = read_i32(buffer + 8 + 4 * i);
  stack->size = count;
  return 8 + 4 * (unsigned)count;
}

static void reset(TypstScanner *s) {
  s->indents.size = 0;
  s->containers.size = 0;
  s->immediate = false;
  s->heading_level = 0;
  s->line_marker = false;
  s->fence_length = 0;
  push_indent(&s->indents, 0);
}

void tree_sitter_typst_external_scanner_deserialize(void *payload, const char *buffer,
                                                    unsigned length) {
  TypstScanner *s = payload;
  s->indents.size = 0;
  s->containers.size = 0;
  s->url_brackets.size = 0;
  s->immediate = false;
  s->heading_level = 0;
  s->line_marker = false;
  s->fence_length = 0;
  if (length == 0) {
    reset(s);
    return;
  }
  unsigned used = read_stack(&s->indents, buffer, length);
  if (used == 0) {
    reset(s);
    return;
  }
  unsigned more = read_stack(&s->containers, buffer + used, length - used);
  if (more == 0) {
    reset(s);
    return;
  }
  used += more;
  if (length - used < 4) {
    reset(s);
    return;
  }
  s->immediate = buffer[used] != 0;
  s->heading_level = (uint8_t)buffer[used + 1];
  s->line_marker = buffer[used + 2] != 0;
  s->fence_length = (uint8_t)buffer[used + 3];
}

// Whether the container at `depth` (0 the innermost) ends at the lookahead:
// 0 it does not, 1 its own closing delimiter is the lookahead, 2 it ends here
// without taking anything. Brackets inside text and sections also end with
// the container around them; the walk goes outwards through those.
static int container_closes(TypstScanner *s, TSLexer *lexer, uint64_t depth) {
  uint64_t n = s->containers.size;
  int32_t c = lexer->lookahead;
  bool eof = at_eof(lexer);
  bool descended = false;
  int result = 0;
  for (uint64_t d = depth;; d++) {
    if (d >= n) {
      result = eof ? 2 : 0;
      break;
    }
    int32_t kind = s->containers.items[n - 1 - d];
    if (kind == CONTAINER_BRACKET) {
      result = c == ']' ? 1 : 0;
      break;
    }
    if (kind == CONTAINER_NESTED) {
      if (eof) {
        result = 2;
        break;
      }
      if (c == ']') {
        result = 1;
        break;
      }
      if (n >= 2) {
        descended = true;
        continue;
      }
      result = 0;
      break;
    }
    if (c == ']') {
      result = 2;
      break;
    }
    if (kind == CONTAINER_STRONG) {
      result = c == '*' ? 1 : 0;
      break;
    }
    if (kind == CONTAINER_EMPH) {
      result = c == '_' ? 1 : 0;
      break;
    }
    if (kind == CONTAINER_LINE) {
      result = (eof || is_line_break(c)) ? 2 : 0;
      break;
    }
    if (kind >= CONTAINER_SECTION) {
      if (n >= 2) {
        descended = true;
        continue;
      }
      result = eof ? 2 : 0;
      break;
    }
    result = 0;
    break;
  }
  if (descended) return (result != 0 || eof) ? 2 : 0;
  return result;
}

static bool claim(TSLexer *lexer, enum TokenType token) {
  lexer->result_symbol = token;
  return true;
}

static bool claim_marked(TSLexer *lexer, enum TokenType token) {
  lexer->mark_end(lexer);
  lexer->result_symbol = token;
  return true;
}

static bool scan_comment_token(TypstScanner *s, TSLexer *lexer) {
  if (lexer->lookahead != '/') return false;
  advance(lexer);
  if (lexer->lookahead == '/') {
    advance(lexer);
    while (!at_eof(lexer) && !is_line_break(lexer->lookahead)) advance(lexer);
  } else if (lexer->lookahead == '*') {
    advance(lexer);
    unsigned depth = 0;
    while (!at_eof(lexer)) {
      int32_t c = lexer->lookahead;
      advance(lexer);
      if (c == '*' && lexer->lookahead == '/') {
        advance(lexer);
        if (depth == 0) break;
        depth--;
      } else if (c == '/' && lexer->lookahead == '*') {
        advance(lexer);
        depth++;
      }
    }
  } else {
    return false;
  }
  s->immediate = false;
  return claim_marked(lexer, COMMENT);
}

static bool scan_space_token(TypstScanner *s, TSLexer *lexer) {
  if (!is_inline_space(lexer->lookahead)) return false;
  while (is_inline_space(lexer->lookahead)) advance(lexer);
  s->immediate = false;
  return claim_marked(lexer, SP);
}

static bool scan_label(TypstScanner *s, TSLexer *lexer) {
  if (!is_ident_continue(lexer->lookahead) && lexer->lookahead != '-') return false;
  for (;;) {
    advance(lexer);
    lexer->mark_end(lexer);
    for (;;) {
      int32_t c = lexer->lookahead;
      if (is_ident_continue(c) || c == '-') break;
      if (c == '.' || c == ':') {
        advance(lexer);
        continue;
      }
      s->immediate = true;
      return claim(lexer, TOKEN_LABEL);
    }
  }
}

static bool scan_raw_lang(TSLexer *lexer) {
  if (lexer->lookahead != '_' && !is_ident_start(lexer->lookahead)) return false;
  advance(lexer);
  while (lexer->lookahead == '-' || is_ident_continue(lexer->lookahead)) advance(lexer);
  return claim_marked(lexer, RAW_LANG);
}

static bool scan_fence_open(TypstScanner *s, TSLexer *lexer) {
  advance(lexer);
  for (int i = 0; i < 2; i++) {
    if (lexer->lookahead != '`') return false;
    advance(lexer);
  }
  unsigned count = 3;
  while (lexer->lookahead == '`') {
    advance(lexer);
    count++;
  }
  s->fence_length = (uint8_t)count;
  return claim_marked(lexer, FENCE_OPEN);
}

// The content ends before the first run of as many backticks as the fence.
static bool scan_raw_blck_blob(TypstScanner *s, TSLexer *lexer) {
  if (at_eof(lexer)) return false;
  for (;;) {
    unsigned run = 0;
    while (lexer->lookahead == '`') {
      advance(lexer);
      run++;
      if (run == s->fence_length) return claim(lexer, RAW_BLCK_BLOB);
    }
    if (at_eof(lexer)) return false;
    advance(lexer);
    lexer->mark_end(lexer);
    if (at_eof(lexer)) return false;
  }
}

static bool scan_fence_close(TypstScanner *s, TSLexer *lexer) {
  for (unsigned i = 0; i < s->fence_length; i++) {
    if (lexer->lookahead != '`') return false;
    advance(lexer);
  }
  s->fence_length = 0;
  return claim_marked(lexer, FENCE_CLOSE);
}

static bool is_url_char(int32_t c) {
  if (is_ascii_alnum(c)) return true;
  switch (c) {
    case '!': case '#': case '$': case '%': case '&': case '\'': case '*': case '+':
    case ',': case '-': case '.': case '/': case ':': case ';': case '=': case '?':
    case '_': case '~': case '@':
      return true;
    default:
      return false;
  }
}

// Brackets and parentheses inside a URL must pair up: a closer without its
// opener ends the URL before it.
static bool scan_url(TypstScanner *s, TSLexer *lexer) {
  IntStack *brackets = &s->url_brackets;
  brackets->size = 0;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (is_url_char(c)) {
      advance(lexer);
    } else if (c == '[') {
      push_indent(brackets, 0);
      advance(lexer);
    } else if (c == '(') {
      push_indent(brackets, 1);
      advance(lexer);
    } else if (c == ']' && brackets->size > 0 && stack_top(brackets) == 0) {
      stack_pop(brackets);
      advance(lexer);
    } else if (c == ')' && brackets->size > 0 && stack_top(brackets) == 1) {
      stack_pop(brackets);
      advance(lexer);
    } else {
      break;
    }
  }
  return claim_marked(lexer, TOKEN_URL);
}

static bool scan_termination(TypstScanner *s, TSLexer *lexer, bool *claimed) {
  int r = container_closes(s, lexer, 0);
  *claimed = r != 0;
  if (r == 0) return false;
  // At the end of the input the outermost level ends too, with no container
  // left to remove.
  int32_t kind = s->containers.size > 0 ? stack_top(&s->containers) : -1;
  if (r == 1) {
    advance(lexer);
    lexer->mark_end(lexer);
    if (kind != CONTAINER_NESTED) stack_pop(&s->indents);
    stack_pop(&s->containers);
    return claim(lexer, TERMINATION);
  }
  stack_pop(&s->containers);
  if (kind == CONTAINER_STRONG || kind == CONTAINER_EMPH) stack_pop(&s->indents);
  return claim(lexer, TERMINATION);
}

// Consumes `word` while it matches; true when all of it did.
static bool consume_word(TSLexer *lexer, const char *word) {
  for (const char *p = word; *p; p++) {
    if (lexer->lookahead != *p) return false;
    advance(lexer);
  }
  return true;
}

static bool ends_else(int32_t c) { return c == '[' || c == '{' || c == '/' || is_inline_space(c); }

// A zero-width end of code before a line break clears `immediate`: the line
// break separates what follows. The runtime drops a zero-width token that
// leaves the scanner state as it was when it comes right after a syntax
// error, and lexes the line break in its place; a later reparse of the same
// text without the error would reuse that line break where a fresh parse
// ends the code before it.
static void end_before_line_break(TypstScanner *s) { s->immediate = false; }

// The end of an embedded expression in markup; this always ends the scan.
static bool scan_expr_end(TypstScanner *s, TSLexer *lexer, const bool *valid_symbols) {
  int32_t c = lexer->lookahead;
  if (s->immediate) {
    if (c == '[' && valid_symbols[IMMEDIATE_BRACK]) return claim(lexer, IMMEDIATE_BRACK);
    if (c == '(' && valid_symbols[IMMEDIATE_PAREN]) return claim(lexer, IMMEDIATE_PAREN);
  }
  if (valid_symbols[ELSE]) {
    if (scan_space_token(s, lexer)) return true;
    if (scan_comment_token(s, lexer)) return true;
    if (consume_word(lexer, "else") && !is_ident_continue(lexer->lookahead) &&
        lexer->lookahead != '-') {
      return claim_marked(lexer, ELSE);
    }
    return claim(lexer, EXPR_END);
  }
  if (c == '.') {
    advance(lexer);
    if (lexer->lookahead == '_') {
      advance(lexer);
      if (is_ident_continue(lexer->lookahead) || lexer->lookahead == '-') return false;
      return claim(lexer, EXPR_END);
    }
    if (is_ident_start(lexer->lookahead)) return false;
    return claim(lexer, EXPR_END);
  }
  if (c == ';') {
    advance(lexer);
    return claim_marked(lexer, EXPR_END);
  }
  if (at_eof(lexer) || is_line_break(c)) end_before_line_break(s);
  return claim(lexer, EXPR_END);
}

static bool scan_immediate(TypstScanner *s, TSLexer *lexer, const bool *valid_symbols,
                           bool *declined) {
  (void)s;
  int32_t c = lexer->lookahead;
  if (c == '[' && valid_symbols[IMMEDIATE_BRACK]) return claim(lexer, IMMEDIATE_BRACK);
  if (c == '(' && valid_symbols[IMMEDIATE_PAREN]) return claim(lexer, IMMEDIATE_PAREN);
  if (c == '(' && valid_symbols[IMMEDIATE_MATH_CALL]) return claim(lexer, IMMEDIATE_MATH_CALL);
  if ((c == '(' || c == '[' || c == '{') && valid_symbols[IMMEDIATE_MATH_APPLY]) {
    return claim(lexer, IMMEDIATE_MATH_APPLY);
  }
  if (c == '\'' && valid_symbols[IMMEDIATE_MATH_PRIME]) {
    while (lexer->lookahead == '\'') advance(lexer);
    return claim_marked(lexer, IMMEDIATE_MATH_PRIME);
  }
  if (c == '.' && valid_symbols[IMMEDIATE_MATH_FIELD]) {
    advance(lexer);
    if (is_ident_start(lexer->lookahead)) return claim_marked(lexer, IMMEDIATE_MATH_FIELD);
    *declined = true;
  }
  return false;
}

static bool is_marker_end(TSLexer *lexer) { return at_eof(lexer) || is_blank(lexer->lookahead); }

// The line starts with a heading, item or enumeration marker followed by
// white space.
static void check_line_start(TypstScanner *s, TSLexer *lexer) {
  int32_t c = lexer->lookahead;
  bool marker = false;
  if (c == '=') {
    while (lexer->lookahead == '=') advance(lexer);
    marker = true;
  } else if (c == '+' || c == '-') {
    advance(lexer);
    marker = true;
  } else if (is_digit(c)) {
    while (is_digit(lexer->lookahead)) advance(lexer);
    if (lexer->lookahead == '.') {
      advance(lexer);
      marker = true;
    }
  }
  if (marker && is_marker_end(lexer)) s->line_marker = true;
}

// Heading, item and enumeration markers at the start of a line. Returns
// false with *go_on set when no marker applies.
static bool scan_block_marker(TypstScanner *s, TSLexer *lexer, const bool *valid_symbols,
                              bool *go_on) {
  *go_on = false;
  if (valid_symbols[HEADING1] && lexer->lookahead == '=') {
    unsigned count = 0;
    while (lexer->lookahead == '=') {
      advance(lexer);
      count++;
    }
    if (!is_marker_end(lexer)) return false;
    if (s->containers.size > 0) {
      int32_t top = stack_top(&s->containers);
      if (top >= CONTAINER_SECTION && count <= (uint8_t)(top - CONTAINER_SECTION)) {
        // The heading closes the innermost section; the next scan sees the
        // same run again.
        stack_pop(&s->containers);
        return claim(lexer, TERMINATION);
      }
    }
    s->heading_level = (uint8_t)count;
    s->line_marker = false;
    unsigned level = count > 6 ? 6 : count;
    return claim_marked(lexer, (enum TokenType)(HEADING1 + level - 1));
  }
  if (valid_symbols[ITEM_MARKER]) {
    int32_t c = lexer->lookahead;
    if (c != '+' && c != '-' && !is_digit(c)) {
      *go_on = true;
      return false;
    }
    // The runtime counts the column from the line start on each call: it is
    // asked for only where a marker may start.
    uint32_t column = lexer->get_column(lexer);
    if (c == '+' || c == '-') {
      advance(lexer);
    } else if (is_digit(c)) {
      while (is_digit(lexer->lookahead)) advance(lexer);
      if (lexer->lookahead != '.') return false;
      advance(lexer);
    }
    if (!is_marker_end(lexer)) return false;
    s->line_marker = false;
    stack_set_top(&s->indents, (int32_t)column);
    return claim_marked(lexer, ITEM_MARKER);
  }
  *go_on = true;
  return false;
}

static bool scan_anti_markup(TSLexer *lexer, bool *go_on) {
  *go_on = false;
  if (!is_word_char(lexer->lookahead)) {
    *go_on = true;
    return false;
  }
  advance(lexer);
  if (lexer->lookahead != '_' && lexer->lookahead != '*') return false;
  advance(lexer);
  if (!is_word_char(lexer->lookahead)) return false;
  advance(lexer);
  return claim_marked(lexer, TOKEN_ANTI_MARKUP);
}

static bool scan_math_ident(TypstScanner *s, TSLexer *lexer, const bool *valid_symbols) {
  advance(lexer);
  if (valid_symbols[LETTER] &&
      (lexer->lookahead == '_' || !is_ident_continue(lexer->lookahead))) {
    s->immediate = true;
    return claim_marked(lexer, LETTER);
  }
  while (lexer->lookahead != '_' && is_ident_continue(lexer->lookahead)) advance(lexer);
  s->immediate = true;
  return claim_marked(lexer, MATH_IDENT);
}

// The closing delimiter of a math group; a group left open ends before the
// closing dollar.
static bool scan_math_close(TSLexer *lexer, bool *go_on) {
  *go_on = false;
  int32_t c = lexer->lookahead;
  if (c == ')' || c == ']' || c == '}') {
    advance(lexer);
    return claim_marked(lexer, MATH_CLOSE);
  }
  if (c == '$') return claim_marked(lexer, MATH_CLOSE);
  if (c == '|') {
    advance(lexer);
    if (lexer->lookahead != ']') return false;
    advance(lexer);
    return claim_marked(lexer, MATH_CLOSE);
  }
  *go_on = true;
  return false;
}

static bool scan_else(TSLexer *lexer, const bool *valid_symbols) {
  if (valid_symbols[SEP]) {
    lexer->result_symbol = SEP;
    while (is_blank(lexer->lookahead)) advance(lexer);
    if (consume_word(lexer, "else") && ends_else(lexer->lookahead)) {
      return claim_marked(lexer, ELSE);
    }
    return claim(lexer, SEP);
  }
  if (consume_word(lexer, "else") && ends_else(lexer->lookahead)) {
    return claim_marked(lexer, ELSE);
  }
  return false;
}

static bool scan_sep(TypstScanner *s, TSLexer *lexer) {
  int32_t c = lexer->lookahead;
  if (c == '}') return claim(lexer, SEP);
  if (c == ';') {
    advance(lexer);
    return claim_marked(lexer, SEP);
  }
  if (is_line_break(c)) {
    lexer->mark_end(lexer);
    while (is_blank(lexer->lookahead)) advance(lexer);
    if (lexer->lookahead == '.') return false;
    end_before_line_break(s);
    return claim(lexer, SEP);
  }
  return false;
}

static bool scan_stmt_end(TypstScanner *s, TSLexer *lexer) {
  while (is_inline_space(lexer->lookahead)) advance(lexer);
  if (lexer->lookahead == ';') {
    advance(lexer);
    return claim_marked(lexer, STMT_END);
  }
  if (at_eof(lexer) || is_line_break(lexer->lookahead)) {
    end_before_line_break(s);
    return claim(lexer, STMT_END);
  }
  if (lexer->lookahead == ']') return claim(lexer, STMT_END);
  return false;
}

static bool scan_indentation(TypstScanner *s, TSLexer *lexer, const bool *valid_symbols) {
  while (is_blank(lexer->lookahead)) advance(lexer);
  if (container_closes(s, lexer, 0) != 0 || (s->indents.size > 0 && lexer->lookahead == ']')) {
    if (!valid_symbols[DEDENT]) return false;
    stack_pop(&s->indents);
    return claim(lexer, DEDENT);
  }
  if (s->indents.size == 0) return false;
  uint32_t column = lexer->get_column(lexer);
  uint32_t top = (uint32_t)stack_top(&s->indents);
  if (column > top) {
    if (!valid_symbols[INDENT]) return false;
    push_indent(&s->indents, (int32_t)column);
    return claim(lexer, INDENT);
  }
  if (column == top) return false;
  if (s->indents.size >= 2 && valid_symbols[REDENT] &&
      column > (uint32_t)s->indents.items[s->indents.size - 2]) {
    stack_set_top(&s->indents, (int32_t)column);
    return claim(lexer, REDENT);
  }
  if (!valid_symbols[DEDENT]) return false;
  stack_pop(&s->indents);
  return claim(lexer, DEDENT);
}

bool tree_sitter_typst_external_scanner_scan(void *payload, TSLexer *lexer,
                                             const bool *valid_symbols) {
  TypstScanner *s = payload;
  lexer->mark_end(lexer);

  // While the parser recovers from an error every token is valid; the
  // scanner then takes nothing, so that no container is opened or closed
  // on a guess.
  if (valid_symbols[RECOVERY]) return claim(lexer, RECOVERY);

  if (valid_symbols[IMMEDIATE]) {
    s->immediate = true;
    return claim(lexer, IMMEDIATE);
  }
  if (valid_symbols[TOKEN_LABEL] && scan_label(s, lexer)) return true;
  if (valid_symbols[RAW_SPAN_BLOB]) {
    while (!at_eof(lexer) && lexer->lookahead != '`') advance(lexer);
    return claim_marked(lexer, RAW_SPAN_BLOB);
  }
  if (valid_symbols[RAW_LANG] && scan_raw_lang(lexer)) return true;
  if (valid_symbols[FENCE_OPEN] && lexer->lookahead == '`') return scan_fence_open(s, lexer);
  if (valid_symbols[RAW_BLCK_BLOB]) return scan_raw_blck_blob(s, lexer);
  if (valid_symbols[FENCE_CLOSE]) return scan_fence_close(s, lexer);
  if (valid_symbols[TOKEN_URL]) return scan_url(s, lexer);
  if (valid_symbols[TERMINATION]) {
    bool claimed = false;
    bool result = scan_termination(s, lexer, &claimed);
    if (claimed) return result;
  }
  if (valid_symbols[TOKEN_STRING_BLOB] && !at_eof(lexer) && lexer->lookahead != '\\' &&
      lexer->lookahead != '"') {
    advance(lexer);
    return claim_marked(lexer, TOKEN_STRING_BLOB);
  }
  if (valid_symbols[TOKEN_UNIT] && s->immediate) {
    if (lexer->lookahead == '%') {
      advance(lexer);
      return claim_marked(lexer, TOKEN_UNIT);
    }
    if (lexer->lookahead >= 'a' && lexer->lookahead <= 'z') {
      while (lexer->lookahead >= 'a' && lexer->lookahead <= 'z') advance(lexer);
      return claim_marked(lexer, TOKEN_UNIT);
    }
  }
  if (valid_symbols[EXPR_END]) return scan_expr_end(s, lexer, valid_symbols);

  if (is_inline_space(lexer->lookahead)) return scan_space_token(s, lexer);
  if (lexer->lookahead == '/') {
    if (scan_comment_token(s, lexer)) return true;
    // The slash is consumed: the tests below look at the character after it.
    if (valid_symbols[MATH_SLASH]) return claim_marked(lexer, MATH_SLASH);
    if (is_blank(lexer->lookahead)) {
      if (valid_symbols[LINE_START_CHECK]) {
        s->line_marker = true;
        return claim(lexer, LINE_START_CHECK);
      }
      if (valid_symbols[TERM_MARKER] && s->line_marker) {
        // The column of the slash, one character back: asked for only here,
        // as the runtime counts it from the line start on each call.
        uint32_t column = lexer->get_column(lexer) - 1;
        s->line_marker = false;
        stack_set_top(&s->indents, (int32_t)column);
        return claim_marked(lexer, TERM_MARKER);
      }
    }
  }
  if (valid_symbols[LINE_START_CHECK]) {
    check_line_start(s, lexer);
    return claim(lexer, LINE_START_CHECK);
  }
  if (s->immediate) {
    bool declined = false;
    if (scan_immediate(s, lexer, valid_symbols, &declined)) return true;
    if (declined) return false;
  }
  if (valid_symbols[TOKEN_SECTION]) {
    push_container(s, CONTAINER_SECTION + s->heading_level);
    return claim(lexer, TOKEN_SECTION);
  }
  if (valid_symbols[BARRIER]) {
    push_container(s, CONTAINER_LINE);
    return claim(lexer, BARRIER);
  }
  if (valid_symbols[CONTENT_OPEN] && lexer->lookahead == '[') {
    advance(lexer);
    push_indent(&s->indents, 0);
    push_container(s, CONTAINER_BRACKET);
    return claim_marked(lexer, CONTENT_OPEN);
  }
  if (valid_symbols[STRONG_OPEN] && lexer->lookahead == '*') {
    advance(lexer);
    push_indent(&s->indents, 0);
    push_container(s, CONTAINER_STRONG);
    return claim_marked(lexer, STRONG_OPEN);
  }
  if (valid_symbols[EMPH_OPEN] && lexer->lookahead == '_') {
    advance(lexer);
    push_indent(&s->indents, 0);
    push_container(s, CONTAINER_EMPH);
    return claim_marked(lexer, EMPH_OPEN);
  }
  if (valid_symbols[BRACKETS_OPEN] && lexer->lookahead == '[') {
    advance(lexer);
    push_container(s, CONTAINER_NESTED);
    return claim_marked(lexer, BRACKETS_OPEN);
  }
  if (s->line_marker) {
    bool go_on = false;
    if (scan_block_marker(s, lexer, valid_symbols, &go_on)) return true;
    if (!go_on) return false;
  }
  if (valid_symbols[TOKEN_ANTI_MARKUP]) {
    bool go_on = false;
    if (scan_anti_markup(lexer, &go_on)) return true;
    if (!go_on) return false;
  }
  if (valid_symbols[MATH_IDENT] && is_ident_start(lexer->lookahead)) {
    return scan_math_ident(s, lexer, valid_symbols);
  }
  if (valid_symbols[MATH_CLOSE]) {
    bool go_on = false;
    if (scan_math_close(lexer, &go_on)) return true;
    if (!go_on) return false;
  }
  if (valid_symbols[ELSE]) return scan_else(lexer, valid_symbols);
  if (valid_symbols[SEP]) return scan_sep(s, lexer);
  if (valid_symbols[STMT_END]) return scan_stmt_end(s, lexer);
  if (valid_symbols[INDENT] || valid_symbols[DEDENT]) {
    return scan_indentation(s, lexer, valid_symbols);
  }
  return false;
}
