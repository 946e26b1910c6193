// External scanner shared by the F# and F# signature grammars.
//
// The scanner applies the offside rule over a stack of typed indentation
// levels, follows preprocessor branches (turning the ones the grammar cannot
// place into `preproc_inactive`), and reads the contents of triple-quoted,
// multi-dollar interpolated strings and nested block comments.
//
// A grammar includes this file and defines its five entry points on top of
// the static functions below; both grammars list the same 45 external
// tokens in the same order, so the scanner works by index only.

#ifndef QUILLMERE_FSHARP_SCANNER_H
#define QUILLMERE_FSHARP_SCANNER_H

#include <tree_sitter/array.h>
#include <tree_sitter/parser.h>

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

// The scanner tests and returns these by number, so the order is part of its interface with the
// grammars. The loop in fsharp_scan that looks for a possible layout token also depends on it: it
// covers NEWLINE to TRY_INDENT, numbers 0 to 35.
enum FsharpToken {
  NEWLINE,
  INDENT,
  DEDENT,
  THEN,
  ELSE,
  ELIF,
  PREPROC_IF,
  PREPROC_ELSE,
  PREPROC_ENDIF,
  CLASS,
  BEGIN,
  STRUCT,
  INTERFACE_BEGIN,
  END,
  AND,
  WITH,
  TRIPLE_QUOTED_CONTENT,
  FORMAT_TRIPLE_QUOTED_CONTENT,
  BLOCK_COMMENT_CONTENT,
  INSIDE_STRING,
  NEWLINE_NOT_ALIGNED,
  TUPLE_MARKER,
  QUOTED_CLOSE,
  UNTYPED_QUOTED_CLOSE,
  MULTI_DOLLAR_TRIPLE_QUOTE_START,
  MULTI_DOLLAR_TRIPLE_QUOTED_CONTENT,
  MULTI_DOLLAR_INTERP_START,
  MULTI_DOLLAR_INTERP_END,
  MULTI_DOLLAR_TRIPLE_QUOTE_END,
  TYAPP_OPEN,
  PAREN_INDENT,
  TYPE_APP_INDENT,
  TYPE_DECL_NEWLINE,
  IN,
  DO,
  TRY_INDENT,
  PREPROC_INACTIVE,
  ELEM_SEPARATOR,
  BRACE_INDENT,
  NEWLINE_INDENT,
  AFTER_TYPE_KEYWORD,
  AFTER_AND_KEYWORD,
  AFTER_EXCEPTION_KEYWORD,
  END_EXT,
  ERROR_SENTINEL,
};

// Kinds of layout levels (low five bits of a kind byte).
enum {
  // PAREN, TYPE_APP and BRACE levels are closed by their closing token, or by text at column 0 or
  // the end of the input; BLOCK and TRY levels are closed by a line further left.
  KIND_BLOCK = 0,
  KIND_PAREN = 1,
  KIND_TYPE_APP = 2,
  KIND_TRY = 3,
  KIND_BRACE = 4,
};

// NEWLINE_INDENT marks a level opened by the token of that name, MID_LINE a level whose first
// token did not start a line, and UNALIGNED a mid-line level opened on a line that matched no
// level. The byte range 128 to 191 tested at the end of scan_layout means MID_LINE without
// UNALIGNED.
#define KIND_FLAG_NEWLINE_INDENT 32
#define KIND_FLAG_UNALIGNED 64
#define KIND_FLAG_MID_LINE 128

// Both values stand above any real keyword column that is stored, so taking the smaller of two
// columns lets a known column win over an unknown one.
#define NO_COLUMN 65535
#define WITH_NOT_SEEN 65534

// State kept between calls. indents and indent_kinds are parallel stacks whose entry 0 is the base
// level at column 0, so a level has to be pushed and popped through push_indent and pop_indent. A
// new field also needs a place in fsharp_reset, fsharp_serialize and fsharp_deserialize.
typedef struct {
  Array(uint16_t) indents;
  Array(uint8_t) indent_kinds;
  // The column of the innermost level at the time of an #if. At the matching #else or #endif,
  // levels to the right of it are closed first, and inside the branch a line at or left of it does
  // not close a level by its column.
  Array(uint16_t) preprocessor_indents;
  // One entry for each open #if: 1 when its line was returned as PREPROC_INACTIVE, 0 when it was
  // left to the grammar. The matching #else and #endif are treated by this value.
  Array(uint8_t) preproc_kinds;
  // Set when a line to the right of the current level was accepted as a new line. A level opened
  // mid-line on it gets KIND_FLAG_UNALIGNED; the next line start clears it.
  uint8_t unaligned_line;
  // The number of dollar signs that opened the current string, and so the number of braces that
  // open or close a hole in it. It returns to 0 when the closing quotes are read.
  uint8_t interpolation_dollars;
  // Set when a DEDENT leaves the line to the right of the new innermost level. The next call reads
  // and clears it, whatever that call returns.
  uint8_t dedent_left_unaligned;
  // A DEDENT is owed whose level has already been popped, so paying it must not pop again.
  uint8_t pending_dedent;
  uint16_t type_keyword_column;
  uint16_t with_keyword_column;
} Scanner;

// Character tests (ASCII only).

static inline bool fs_is_letter(int32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

static inline bool fs_is_digit(int32_t c) { return c >= '0' && c <= '9'; }

static inline bool fs_is_ident_char(int32_t c) {
  return fs_is_letter(c) || fs_is_digit(c) || c == '_' || c == '\'';
}

static inline void fs_consume(TSLexer *lexer) { lexer->advance(lexer, false); }

static inline void fs_skip(TSLexer *lexer) { lexer->advance(lexer, true); }

static inline bool fs_eof(TSLexer *lexer) { return lexer->eof(lexer); }

// Stack helpers.

static inline uint16_t peek_indent_length(Scanner *scanner) {
  // Needs a non-empty stack, which array_back asserts; callers test any_level or above_base first.
  return *array_back(&scanner->indents);
}

static inline uint8_t top_kind_byte(Scanner *scanner) {
  // With no level open this gives 0, the same as a plain block, so a caller that must tell the two
  // apart also checks the stack size.
  if (scanner->indent_kinds.size == 0) return 0;
  return scanner->indent_kinds.contents[scanner->indent_kinds.size - 1];
}

static inline uint8_t top_kind(Scanner *scanner) {
  return top_kind_byte(scanner) & 31;
}

static inline bool above_base(Scanner *scanner) {
  return scanner->indents.size > 1;
}

// Some level is open: the stack is not empty (the base level counts).
static inline bool any_level(Scanner *scanner) { return scanner->indents.size > 0; }

static inline void push_indent(Scanner *scanner, uint32_t column, uint8_t kind) {
  array_push(&scanner->indents, (uint16_t)(column & 0xFFFF));
  array_push(&scanner->indent_kinds, kind);
}

// The base level can be popped too, when a directive closes all open levels. Code after a pop
// therefore cannot assume that a level is left.
static inline void pop_indent(Scanner *scanner) {
  if (scanner->indents.size > 0) array_pop(&scanner->indents);
  if (scanner->indent_kinds.size > 0) array_pop(&scanner->indent_kinds);
}

static inline void push_preproc_kind(Scanner *scanner, uint8_t kind) {
  array_push(&scanner->preproc_kinds, kind);
}

static inline int top_preproc_kind(Scanner *scanner) {
  if (scanner->preproc_kinds.size == 0) return -1;
  return scanner->preproc_kinds.contents[scanner->preproc_kinds.size - 1];
}

// Searches from the innermost level outwards and gives up at the first level left of the column.
// With levels 0, 4 and 8, column 4 is found behind 8, while column 6 fails on reaching 4. With
// line_start_only, levels opened mid-line do not count as a match.
static bool open_level_at(Scanner *scanner, uint32_t column, bool line_start_only) {
  for (uint32_t i = scanner->indents.size; i > 0; i--) {
    uint32_t level = *array_get(&scanner->indents, i - 1);
    if (level < column) return false;
    if (level == column) {
      if (!line_start_only) return true;
      if (i - 1 < scanner->indent_kinds.size &&
          (*array_get(&scanner->indent_kinds, i - 1) & KIND_FLAG_MID_LINE) == 0) {
        return true;
      }
    }
  }
  return false;
}

static bool open_level_above_base_at_or_left_of(Scanner *scanner, uint32_t column) {
  // Starts at 1 because the base level at column 0 would match every column.
  for (uint32_t i = 1; i < scanner->indents.size; i++) {
    if (*array_get(&scanner->indents, i) <= column) return true;
  }
  return false;
}

// Lifecycle and serialization.

static void fsharp_reset(Scanner *scanner) {
  // Clearing an array keeps its storage, so a scanner that is restored again and again does not
  // allocate each time. Both level stacks end up with the base entry and nothing else.
  if (scanner->indents.contents == NULL) array_reserve(&scanner->indents, 8);
  if (scanner->indent_kinds.contents == NULL) array_reserve(&scanner->indent_kinds, 8);
  array_clear(&scanner->indents);
  array_clear(&scanner->indent_kinds);
  array_push(&scanner->indents, 0);
  array_push(&scanner->indent_kinds, 0);
  array_clear(&scanner->preprocessor_indents);
  array_clear(&scanner->preproc_kinds);
  scanner->unaligned_line = 0;
  scanner->interpolation_dollars = 0;
  scanner->dedent_left_unaligned = 0;
  scanner->pending_dedent = 0;
  scanner->type_keyword_column = NO_COLUMN;
  scanner->with_keyword_column = NO_COLUMN;
}

static void *fsharp_create(void) {
  Scanner *scanner = calloc(1, sizeof(Scanner));
  fsharp_reset(scanner);
  return scanner;
}

static void fsharp_destroy(void *payload) {
  Scanner *scanner = payload;
  if (scanner->indents.contents) array_delete(&scanner->indents);
  if (scanner->indent_kinds.contents) array_delete(&scanner->indent_kinds);
  if (scanner->preprocessor_indents.contents) array_delete(&scanner->preprocessor_indents);
  if (scanner->preproc_kinds.contents) array_delete(&scanner->preproc_kinds);
  free(scanner);
}

static unsigned write_value(char *buffer, unsigned pos, uint16_t value, bool wide) {
  // In the wide form a value below 255 takes one byte and a larger one takes the marker 255, the
  // low byte and the high byte: 300 becomes 255, 44, 1. The narrow form keeps just the low byte,
  // so it is used when every saved value is at most 255.
  if (wide && value >= 255) {
    buffer[pos++] = (char)255;
    buffer[pos++] = (char)(value & 0xFF);
    buffer[pos++] = (char)(value >> 8);
  } else {
    buffer[pos++] = (char)(value & 0xFF);
  }
  return pos;
}

// How many layout levels above the base fit after the level count byte at
// `start`, with values of 255 or more taking three bytes when `wide`.
static unsigned fitting_levels(Scanner *scanner, unsigned start, unsigned candidates, bool wide) {
  unsigned end = start;
  unsigned levels = 0;
  for (unsigned i = 1; i <= candidates; i++) {
    uint16_t value = *array_get(&scanner->indents, i);
    // The narrow form has no way to write this column, and levels must be saved without gaps from
    // the base outwards, so the count stops here.
    if (!wide && value > 255) break;
    // One byte for the level's kind is included: 1 + 1 for a short column, 3 + 1 for a wide one.
    unsigned cost = (wide && value >= 255) ? 4 : 2;
    if (end + cost > TREE_SITTER_SERIALIZATION_BUFFER_SIZE) break;
    end += cost;
    levels++;
  }
  return levels;
}

// Byte order: dollar count, flags, unaligned line, number of #if columns and the columns, number
// of levels, level columns, level kinds, then the #if kinds and the two keyword columns as far as
// there is room. The base level is left out because fsharp_reset supplies it on restore. Each
// count is cut to 255 to fit one byte.
static unsigned fsharp_serialize(void *payload, char *buffer) {
  Scanner *scanner = payload;
  unsigned preproc_count = scanner->preprocessor_indents.size;
  if (preproc_count > 255) preproc_count = 255;
  // An empty stack (the base level closed by a directive) saves no level.
  unsigned candidates = scanner->indents.size > 1 ? scanner->indents.size - 1 : 0;
  if (candidates > 255) candidates = 255;

  bool wide_preproc = false;
  for (unsigned i = 0; i < preproc_count; i++) {
    if (*array_get(&scanner->preprocessor_indents, i) > 255) wide_preproc = true;
  }
  bool wide = wide_preproc;
  for (unsigned i = 1; i <= candidates; i++) {
    if (*array_get(&scanner->indents, i) > 255) wide = true;
  }

  // The four fixed bytes come first. One more byte, for the level count, is added in the call to
  // fitting_levels.
  unsigned header = 4;
  for (unsigned i = 0; i < preproc_count; i++) {
    header += (wide && *array_get(&scanner->preprocessor_indents, i) >= 255) ? 3 : 1;
  }
  unsigned levels = fitting_levels(scanner, header + 1, candidates, wide);
  if (wide && !wide_preproc) {
    // Only levels that do not fit needed the wide form: write the saved ones
    // narrow, so that restoring and saving again gives the same bytes.
    bool needed = false;
    for (unsigned i = 1; i <= levels; i++) {
      if (*array_get(&scanner->indents, i) > 255) needed = true;
    }
    if (!needed) {
      wide = false;
      header = 4 + preproc_count;
      levels = fitting_levels(scanner, header + 1, candidates, false);
    }
  }

  unsigned pos = 0;
  buffer[pos++] = (char)scanner->interpolation_dollars;
  // Bit 0 is the unaligned flag, bit 6 the owed DEDENT and bit 7 the wide form, which has to be
  // known before the first column is read.
  buffer[pos++] = (char)((scanner->dedent_left_unaligned ? 1 : 0) |
                         (scanner->pending_dedent ? 64 : 0) | (wide ? 128 : 0));
  buffer[pos++] = (char)scanner->unaligned_line;
  buffer[pos++] = (char)preproc_count;
  for (unsigned i = 0; i < preproc_count; i++) {
    pos = write_value(buffer, pos, *array_get(&scanner->preprocessor_indents, i), wide);
  }
  buffer[pos++] = (char)levels;
  for (unsigned i = 1; i <= levels; i++) {
    pos = write_value(buffer, pos, *array_get(&scanner->indents, i), wide);
  }
  for (unsigned i = 1; i <= levels; i++) {
    buffer[pos++] = (char)*array_get(&scanner->indent_kinds, i);
  }

  // Levels have priority over what follows, so they may fill the buffer to the end. The reader
  // then takes the missing parts as no #if kinds and no known keyword columns.
  if (pos < TREE_SITTER_SERIALIZATION_BUFFER_SIZE) {
    unsigned kinds = scanner->preproc_kinds.size;
    if (kinds > 255) kinds = 255;
    // The count says how many entries follow, also when the buffer cuts
    // them short.
    unsigned room = TREE_SITTER_SERIALIZATION_BUFFER_SIZE - (pos + 1);
    if (kinds > room) kinds = room;
    buffer[pos++] = (char)kinds;
    for (unsigned i = 0; i < kinds; i++) {
      buffer[pos++] = (char)*array_get(&scanner->preproc_kinds, i);
    }
  }
  if (pos + 2 <= TREE_SITTER_SERIALIZATION_BUFFER_SIZE) {
    buffer[pos++] = (char)(scanner->type_keyword_column & 0xFF);
    buffer[pos++] = (char)(scanner->type_keyword_column >> 8);
  }
  if (pos + 2 <= TREE_SITTER_SERIALIZATION_BUFFER_SIZE) {
    buffer[pos++] = (char)(scanner->with_keyword_column & 0xFF);
    buffer[pos++] = (char)(scanner->with_keyword_column >> 8);
  }
  return pos;
}

// Reads one encoded value; false when the bytes run out in the middle.
static bool read_value(const uint8_t *bytes, unsigned length, unsigned *pos, bool wide,
                       uint16_t *value) {
  if (*pos >= length) return false;
  uint8_t first = bytes[(*pos)++];
  if (wide && first == 255) {
    if (*pos + 2 > length) return false;
    *value = (uint16_t)(bytes[*pos] | (bytes[*pos + 1] << 8));
    *pos += 2;
  } else {
    *value = first;
  }
  return true;
}

static void fsharp_deserialize(void *payload, const char *buffer, unsigned length) {
  Scanner *scanner = payload;
  // The runtime reuses one payload for many saved states, so everything is reset before reading. A
  // buffer that ends early leaves the fields after that point at their starting values.
  fsharp_reset(scanner);
  if (length == 0) return;
  const uint8_t *bytes = (const uint8_t *)buffer;
  scanner->interpolation_dollars = bytes[0];
  if (length == 1) return;
  scanner->dedent_left_unaligned = (bytes[1] & 63) ? 1 : 0;
  scanner->pending_dedent = (bytes[1] & 64) ? 1 : 0;
  bool wide = (bytes[1] & 128) != 0;
  if (length == 2) return;
  scanner->unaligned_line = bytes[2];
  if (length == 3) return;

  unsigned pos = 3;
  unsigned preproc_count = bytes[pos++];
  for (unsigned i = 0; i < preproc_count && pos < length; i++) {
    uint16_t value;
    if (!read_value(bytes, length, &pos, wide, &value)) return;
    array_push(&scanner->preprocessor_indents, value);
  }

  if (pos < length) {
    unsigned levels = bytes[pos++];
    for (unsigned i = 0; i < levels && pos < length; i++) {
      uint16_t value;
      if (!read_value(bytes, length, &pos, wide, &value)) break;
      array_push(&scanner->indents, value);
    }
  }
  // The base level already has its kind from the reset, so the first byte read here belongs to
  // level 1. If the bytes run out, zeros fill up the stack and keep both stacks the same length.
  while (scanner->indent_kinds.size < scanner->indents.size) {
    uint8_t kind = pos < length ? bytes[pos++] : 0;
    array_push(&scanner->indent_kinds, kind);
  }

  if (pos < length) {
    unsigned kinds = bytes[pos++];
    for (unsigned i = 0; i < kinds && pos < length; i++) {
      array_push(&scanner->preproc_kinds, bytes[pos++]);
    }
  }
  if (pos + 2 <= length) {
    scanner->type_keyword_column = (uint16_t)(bytes[pos] | (bytes[pos + 1] << 8));
    pos += 2;
    if (pos + 2 <= length) {
      scanner->with_keyword_column = (uint16_t)(bytes[pos] | (bytes[pos + 1] << 8));
    }
  }
}

// Look-ahead routines.

static bool match_keyword_rest(TSLexer *lexer, const char *text) {
  // Characters that match are consumed even when a later one differs, so after a failure the
  // caller cannot try another word from the same start. The final test rejects a longer word:
  // `thenx` and `then'` are not `then`.
  for (const char *p = text; *p; p++) {
    if (lexer->lookahead != (int32_t)(unsigned char)*p) return false;
    fs_consume(lexer);
  }
  return !fs_is_ident_char(lexer->lookahead);
}

// Skips the word at the lookahead and classifies it: 2 for "or", 1 for a
// keyword that continues an enclosing construct, 3 for a member keyword,
// 0 for anything else.
static int scan_leading_word(TSLexer *lexer) {
  static const char *const keywords[] = {
    "and", "done", "elif", "else", "end", "in", "finally", "then", "when", "with",
  };
  static const char *const member_keywords[] = {
    "abstract", "default", "member", "override", "static", "val",
  };
  // Eight letters and the terminator, enough for the longest entries, abstract and override.
  // Longer words are counted but not stored, and the length test below rejects them before the
  // terminator is written.
  char word[9];
  unsigned length = 0;
  bool lower = true;
  // Characters from 128 up are read as part of the word. They clear `lower`, so a name such as
  // `iné` is not mistaken for the keyword `in`.
  while (fs_is_letter(lexer->lookahead) || fs_is_digit(lexer->lookahead) ||
         lexer->lookahead == '\'' || lexer->lookahead == '_' || lexer->lookahead >= 128) {
    int32_t c = lexer->lookahead;
    if (!(c >= 'a' && c <= 'z')) lower = false;
    if (length < 8) word[length] = (char)c;
    length++;
    fs_skip(lexer);
  }
  if (length >= 9 || !lower) return 0;
  word[length] = 0;
  if (strcmp(word, "or") == 0) return 2;
  for (unsigned i = 0; i < sizeof(keywords) / sizeof(keywords[0]); i++) {
    if (strcmp(word, keywords[i]) == 0) return 1;
  }
  for (unsigned i = 0; i < sizeof(member_keywords) / sizeof(member_keywords[0]); i++) {
    if (strcmp(word, member_keywords[i]) == 0) return 3;
  }
  return 0;
}

// Tells an operator that joins a line to the one before from a character that starts an operand.
// For some characters this takes one more character: `- x` and `-x` count as operators but `-1`
// does not, and `$"` or `@"` starts a string. The lexer has then moved on, which is why
// scan_layout keeps the first character in a variable of its own.
static bool is_infix_op_start(TSLexer *lexer) {
  switch (lexer->lookahead) {
    case '%': case '&': case '*': case ',': case '<': case '=': case '>': case '?': case '^':
      return true;
    case '+': case '-':
      fs_skip(lexer);
      return !fs_is_digit(lexer->lookahead);
    case '$': case '@':
      fs_skip(lexer);
      return lexer->lookahead != '"';
    case '!':
      fs_skip(lexer);
      return lexer->lookahead == '=';
    case '.':
      fs_skip(lexer);
      return lexer->lookahead != '.';
    case '/':
      fs_skip(lexer);
      return lexer->lookahead != '/';
    case ':':
      fs_skip(lexer);
      return lexer->lookahead == ' ' || lexer->lookahead == ':' || lexer->lookahead == '=' ||
             lexer->lookahead == '>' || lexer->lookahead == '?';
    case 'o':
      fs_skip(lexer);
      if (lexer->lookahead != 'r') return false;
      fs_skip(lexer);
      return !fs_is_ident_char(lexer->lookahead);
    default:
      return false;
  }
}

// Consumes a one- or three-quote string whose opening quote was consumed.
static void consume_string_after_quote(TSLexer *lexer) {
  // Two quotes without a third are an empty string. With a third, the text runs to the next three
  // quotes in a row and a backslash has no meaning in it; in the one-quote form below a backslash
  // protects the character after it.
  if (lexer->lookahead == '"') {
    fs_consume(lexer);
    if (lexer->lookahead != '"') return;
    fs_consume(lexer);
    unsigned quotes = 0;
    while (!fs_eof(lexer)) {
      if (lexer->lookahead == '"') {
        quotes++;
        fs_consume(lexer);
        if (quotes == 3) return;
      } else {
        quotes = 0;
        fs_consume(lexer);
      }
    }
    return;
  }
  while (!fs_eof(lexer)) {
    int32_t c = lexer->lookahead;
    fs_consume(lexer);
    if (c == '"') return;
    if (c == '\\' && !fs_eof(lexer)) fs_consume(lexer);
  }
}

static void skip_string_in_comment(TSLexer *lexer) { consume_string_after_quote(lexer); }

static void skip_verbatim_string_in_comment(TSLexer *lexer) {
  while (!fs_eof(lexer)) {
    int32_t c = lexer->lookahead;
    fs_consume(lexer);
    if (c == '"') {
      // A doubled quote stands for a quote inside a verbatim string, and a backslash is plain
      // text, so `@"c:\"` ends at its last quote.
      if (lexer->lookahead == '"') {
        fs_consume(lexer);
        continue;
      }
      return;
    }
  }
}

// From just inside a block comment: true when the comment (and any further
// comments on the line) reach the end of the line. Reports the column and
// the character after the comments; flags collect what the comments held
// (1 an empty comment, 2 "(*)", 4 a string, 8 a nested comment).
static bool comments_fill_rest_of_line(TSLexer *lexer, uint32_t *column, int32_t *character,
                                       uint8_t *flags) {
  for (;;) {
    unsigned depth = 1;
    bool first = true;
    while (depth > 0) {
      // An unfinished comment counts as filling the line, since no code can follow it.
      if (fs_eof(lexer)) return true;
      int32_t c = lexer->lookahead;
      fs_skip(lexer);
      if (c == '"') {
        *flags |= 4;
        consume_string_after_quote(lexer);
        first = false;
      } else if (c == '(' && lexer->lookahead == '*') {
        fs_skip(lexer);
        // Inside a comment the text `(*)` does not open a nested one, so the depth stays as it is.
        if (lexer->lookahead == ')') {
          fs_skip(lexer);
          *flags |= 2;
          first = false;
        } else {
          *flags |= 8;
          depth++;
          first = true;
        }
      } else if (c == '*' && lexer->lookahead == ')') {
        fs_skip(lexer);
        // `first` is still true just when the closing mark directly follows the opening one, as in
        // `(**)`.
        if (first) *flags |= 1;
        depth--;
        first = false;
      } else if (c == '@' && lexer->lookahead == '"') {
        *flags |= 4;
        fs_skip(lexer);
        skip_verbatim_string_in_comment(lexer);
        first = false;
      } else {
        first = false;
      }
    }
    while (lexer->lookahead == ' ' || lexer->lookahead == '\t') fs_skip(lexer);
    *column = lexer->get_column(lexer);
    *character = lexer->lookahead;
    // Column and character were stored before this, so when the scan returns false the caller sees
    // the bracket or slash itself, although the lexer has moved past it. Another comment goes
    // round the loop again, while `(*)` is an operator and ends the search.
    if (lexer->lookahead == '(') {
      fs_skip(lexer);
      if (lexer->lookahead != '*') return false;
      fs_skip(lexer);
      if (lexer->lookahead == ')') return false;
      continue;
    }
    if (lexer->lookahead == '/') {
      fs_skip(lexer);
      return lexer->lookahead == '/';
    }
    if (fs_eof(lexer)) return true;
    return lexer->lookahead == '\n' || lexer->lookahead == '\r';
  }
}

// Called just after a "<": whether the text up to the matching ">" reads
// as type arguments. Stores whether a line break occurred inside.
static bool is_type_application_open_ex(TSLexer *lexer, bool *line_break_out) {
  if (fs_eof(lexer)) return false;
  // Counts the bracket the caller has already consumed, so the `>` met at a count of 1 is the
  // matching one; it is left unconsumed.
  unsigned angle = 1;
  int paren = 0;
  bool line_break = false;
  bool caret = false;
  while (!fs_eof(lexer)) {
    int32_t c = lexer->lookahead;
    bool next_caret = false;
    if (c == '\n' || c == '\r') {
      line_break = true;
    } else if (fs_is_letter(c) || fs_is_digit(c) || c == '\t' || c == ' ' || c == '#' ||
               c == '%' || c == '\'' || c == '*' || c == ',' || c == '.' || c == '/' ||
               c == ':' || c == '[' || c == ']' || c == '^' || c == '_' || c == '`' ||
               c == '{' || c == '|' || c == '}') {
      next_caret = c == '^';
    } else if (c == '(') {
      paren++;
    } else if (c == ')') {
      paren--;
      if (paren < 0) return false;
    } else if (c == '<') {
      angle++;
    } else if (c == '>') {
      if (angle == 1) {
        // The matching bracket cannot lie inside a parenthesis that is still open.
        if (paren > 0) return false;
        if (line_break_out) *line_break_out = line_break;
        return true;
      }
      angle--;
    } else if (c == '-') {
      // A minus sign is accepted as part of an arrow, or before a digit inside parentheses or
      // right after a caret, as in the unit `m^-1`. Anywhere else it is a subtraction, and the `<`
      // was a comparison.
      fs_consume(lexer);
      if (lexer->lookahead == '>') {
        fs_consume(lexer);
        caret = false;
        continue;
      }
      if (!((paren > 0 || caret) && fs_is_digit(lexer->lookahead) && !fs_eof(lexer))) {
        return false;
      }
      caret = false;
      continue;
    } else {
      // Any character that cannot appear among type arguments settles the question: in `a < b && c
      // > d` the search ends at the first ampersand.
      return false;
    }
    caret = next_caret;
    fs_consume(lexer);
  }
  return false;
}

// Recognises the rest of a group such as `(^a or ^b) : (`, whose opening parenthesis has already
// been read. It takes two or more type parameters joined by `or`, then the colon and a second
// parenthesis. The caller then opens no parenthesis level.
static bool is_srtp_typar_group_ahead(TSLexer *lexer) {
  unsigned count = 0;
  for (;;) {
    while (lexer->lookahead == ' ' || lexer->lookahead == '\t') fs_consume(lexer);
    if (lexer->lookahead != '\'' && lexer->lookahead != '^') return false;
    fs_consume(lexer);
    if (!fs_is_ident_char(lexer->lookahead)) return false;
    while (fs_is_ident_char(lexer->lookahead)) fs_consume(lexer);
    count++;
    while (lexer->lookahead == ' ' || lexer->lookahead == '\t') fs_consume(lexer);
    if (lexer->lookahead == 'o') {
      fs_consume(lexer);
      if (lexer->lookahead != 'r') return false;
      fs_consume(lexer);
      if (fs_is_ident_char(lexer->lookahead)) return false;
      continue;
    }
    if (count >= 2 && lexer->lookahead == ')') {
      fs_consume(lexer);
      while (lexer->lookahead == ' ' || lexer->lookahead == '\t') fs_consume(lexer);
      if (lexer->lookahead != ':') return false;
      fs_consume(lexer);
      while (lexer->lookahead == ' ' || lexer->lookahead == '\t') fs_consume(lexer);
      return lexer->lookahead == '(';
    }
    return false;
  }
}

// Strings and comments.

static bool scan_n_chars(TSLexer *lexer, int32_t character, unsigned count) {
  // Marks the end before reading, so that a run which is too short adds nothing to a token; a full
  // run moves the end behind it. Longer runs are accepted and just `count` characters are taken.
  lexer->mark_end(lexer);
  for (unsigned i = 0; i < count; i++) {
    if (lexer->lookahead != character) return false;
    fs_consume(lexer);
  }
  lexer->mark_end(lexer);
  return true;
}

static bool scan_multi_dollar_start(Scanner *scanner, TSLexer *lexer) {
  lexer->mark_end(lexer);
  unsigned dollars = 0;
  // The limit keeps the count within the one byte that stores it, in the scanner and in the saved
  // state.
  while (lexer->lookahead == '$' && dollars < 255) {
    fs_consume(lexer);
    dollars++;
  }
  // One dollar sign is not this token: a single one opens a string whose holes use one brace.
  if (dollars < 2) return false;
  lexer->mark_end(lexer);
  for (int i = 0; i < 3; i++) {
    if (lexer->lookahead != '"') return false;
    fs_consume(lexer);
  }
  lexer->mark_end(lexer);
  scanner->interpolation_dollars = (uint8_t)dollars;
  lexer->result_symbol = MULTI_DOLLAR_TRIPLE_QUOTE_START;
  return true;
}

static bool scan_triple_quoted_content(Scanner *scanner, TSLexer *lexer, const bool *valid) {
  enum { PLAIN, FORMAT, MULTI } variant;
  enum FsharpToken token;
  if (valid[MULTI_DOLLAR_TRIPLE_QUOTED_CONTENT]) {
    variant = MULTI;
    token = MULTI_DOLLAR_TRIPLE_QUOTED_CONTENT;
  } else if (valid[FORMAT_TRIPLE_QUOTED_CONTENT]) {
    variant = FORMAT;
    token = FORMAT_TRIPLE_QUOTED_CONTENT;
  } else {
    variant = PLAIN;
    token = TRIPLE_QUOTED_CONTENT;
  }
  lexer->mark_end(lexer);
  lexer->result_symbol = token;
  // At the end of the input the content is returned with no width rather than refused.
  if (fs_eof(lexer) || lexer->lookahead == 0) return true;
  bool content_seen = false;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (fs_eof(lexer) || c == 0) return true;
    if (c == '{' && variant == FORMAT) {
      lexer->mark_end(lexer);
      fs_consume(lexer);
      // A doubled brace is an escaped one and stays in the content. A single brace opens a hole,
      // so the content ends at the mark in front of it; if nothing came before, there is no
      // content token and the brace is left for the next one.
      if (lexer->lookahead == '{') {
        fs_consume(lexer);
        lexer->mark_end(lexer);
      } else {
        return content_seen;
      }
    } else if (c == '{' && variant == MULTI) {
      lexer->mark_end(lexer);
      unsigned braces = 0;
      while (lexer->lookahead == '{' && braces < scanner->interpolation_dollars) {
        fs_consume(lexer);
        braces++;
      }
      // Fewer braces than dollar signs are plain text. With two dollar signs `{x` stays in the
      // content, while `{{x` ends it in front of the braces.
      if (braces < scanner->interpolation_dollars) {
        lexer->mark_end(lexer);
      } else {
        return content_seen;
      }
    } else if (c == '"') {
      // The end is put before the quotes in case three follow. One or two quotes are text, and the
      // mark then moves behind them.
      lexer->mark_end(lexer);
      fs_consume(lexer);
      if (lexer->lookahead == '"') {
        fs_consume(lexer);
        if (lexer->lookahead == '"') return true;
      }
      lexer->mark_end(lexer);
    } else {
      fs_consume(lexer);
    }
    content_seen = true;
  }
}

static bool scan_block_comment_content(TSLexer *lexer) {
  // The text `(*)` is the multiplication operator in parentheses and not the start of a comment.
  if (lexer->lookahead == ')') return false;
  lexer->mark_end(lexer);
  lexer->result_symbol = BLOCK_COMMENT_CONTENT;
  if (fs_eof(lexer)) return true;
  unsigned depth = 1;
  // True after an apostrophe that may open a character literal. It keeps the quotation mark in
  // `'"'` from being taken for the start of a string, which would swallow the end of the comment.
  bool quote = false;
  while (!fs_eof(lexer)) {
    int32_t c = lexer->lookahead;
    // Every asterisk may begin the closing mark, so the token's end is put before it ahead of
    // time. If it closes a nested comment, the mark is moved behind that.
    if (c == '*') lexer->mark_end(lexer);
    fs_consume(lexer);
    if (c == '(' && lexer->lookahead == '*') {
      fs_consume(lexer);
      if (lexer->lookahead == ')') {
        fs_consume(lexer);
      } else {
        depth++;
      }
      quote = false;
    } else if (c == '*' && lexer->lookahead == ')') {
      depth--;
      if (depth == 0) return true;
      fs_consume(lexer);
      lexer->mark_end(lexer);
      quote = false;
    } else if (c == '"') {
      if (quote && lexer->lookahead == '\'') {
        fs_consume(lexer);
      } else if (lexer->lookahead == '"') {
        fs_consume(lexer);
        if (lexer->lookahead == '"') {
          fs_consume(lexer);
          unsigned quotes = 0;
          while (!fs_eof(lexer) && quotes < 3) {
            if (lexer->lookahead == '"') quotes++;
            else quotes = 0;
            fs_consume(lexer);
          }
        }
      } else {
        skip_string_in_comment(lexer);
      }
      quote = false;
    } else if (c == '@' && lexer->lookahead == '"') {
      fs_consume(lexer);
      skip_verbatim_string_in_comment(lexer);
      quote = false;
    } else if (c == '\\' && quote) {
      // An escape inside a possible character literal. The character after the backslash is
      // consumed so that `'\"'` starts no string and the middle apostrophe of `'\''` does not
      // close the literal. If `\'` is not followed by another apostrophe, that apostrophe may
      // itself open a literal.
      bool keep_quote = false;
      if (lexer->lookahead == '"') {
        fs_consume(lexer);
        if (lexer->lookahead == '\'') fs_consume(lexer);
        else skip_string_in_comment(lexer);
      } else if (lexer->lookahead == '\'') {
        fs_consume(lexer);
        if (lexer->lookahead == '\'') fs_consume(lexer);
        else keep_quote = true;
      } else if (lexer->lookahead != 0 && strchr("\\abfnrtv", (int)lexer->lookahead)) {
        fs_consume(lexer);
        if (lexer->lookahead == '\'') fs_consume(lexer);
      }
      quote = keep_quote;
    } else {
      bool closed = false;
      // One character between two apostrophes is a complete literal. Its closing apostrophe is
      // consumed here, since otherwise it would be taken as the opening of another.
      if (quote && c < 0x10000 && c != '\b' && c != '\t' && c != '\n' && c != '\r' &&
          lexer->lookahead == '\'') {
        fs_consume(lexer);
        closed = true;
      }
      quote = c == '\'' && !closed;
    }
  }
  if (depth >= 2) lexer->mark_end(lexer);
  return true;
}

// Preprocessor.

static void consume_rest_of_line(TSLexer *lexer) {
  while (!fs_eof(lexer) && lexer->lookahead != '\n') fs_consume(lexer);
}

// Reads from an #else to the #endif that belongs to it and takes that line too, without its line
// break. Nested #if lines raise the depth and their #endif lines lower it. The end of the input
// also ends the region.
static void swallow_inactive_region(TSLexer *lexer) {
  unsigned depth = 1;
  for (;;) {
    consume_rest_of_line(lexer);
    if (fs_eof(lexer)) return;
    fs_consume(lexer);
    while (lexer->lookahead == ' ' || lexer->lookahead == '\t' || lexer->lookahead == '\r') {
      fs_consume(lexer);
    }
    // A directive counts if it is the first thing on its line after blanks; a number sign further
    // along is ordinary text.
    if (lexer->lookahead != '#') continue;
    fs_consume(lexer);
    if (lexer->lookahead == 'e') {
      fs_consume(lexer);
      if (match_keyword_rest(lexer, "ndif")) {
        if (depth == 1) {
          consume_rest_of_line(lexer);
          return;
        }
        depth--;
      }
    } else if (lexer->lookahead == 'i') {
      fs_consume(lexer);
      if (lexer->lookahead == 'f') {
        fs_consume(lexer);
        int32_t c = lexer->lookahead;
        // The word must end after `if`, so a longer word such as `#iffy` does not raise the depth.
        if (!(fs_is_letter(c) || fs_is_digit(c) || c == '\'' || c == '_')) depth++;
      }
    }
  }
}

// Closes one level opened since the matching #if. The token has no width, so the directive is read
// again by the next call, until the stack is back to where it was. With levels 0, 4 and 8 and a
// saved column of 0, two calls give two DEDENTs and the third handles the directive.
static bool try_dedent_for_preproc(Scanner *scanner, TSLexer *lexer) {
  if (scanner->indents.size > 0 && scanner->preprocessor_indents.size > 0 &&
      *array_back(&scanner->preprocessor_indents) < peek_indent_length(scanner)) {
    pop_indent(scanner);
    lexer->result_symbol = DEDENT;
    return true;
  }
  return false;
}

// Used when the parser accepts no layout token, as in the middle of an expression. The #if line
// becomes inactive but the code after it is parsed; an #else then swallows everything up to its
// #endif. Of two branches the parser thus sees the first.
static bool scan_preprocessor_only(Scanner *scanner, TSLexer *lexer) {
  while (lexer->lookahead == ' ' || lexer->lookahead == '\t' || lexer->lookahead == '\n' ||
         lexer->lookahead == '\r') {
    fs_skip(lexer);
  }
  if (lexer->lookahead != '#') return false;
  fs_consume(lexer);
  if (lexer->lookahead == 'i') {
    fs_consume(lexer);
    if (!match_keyword_rest(lexer, "f")) return false;
    push_preproc_kind(scanner, 1);
    consume_rest_of_line(lexer);
    lexer->mark_end(lexer);
    lexer->result_symbol = PREPROC_INACTIVE;
    return true;
  }
  if (lexer->lookahead == 'e') {
    fs_consume(lexer);
    if (lexer->lookahead == 'l') {
      if (!match_keyword_rest(lexer, "lse")) return false;
      // An entry of 0, or none, means that the matching #if was not made inactive here, so the
      // directive is not this function's to take.
      if (top_preproc_kind(scanner) != 1) return false;
      array_pop(&scanner->preproc_kinds);
      swallow_inactive_region(lexer);
      lexer->mark_end(lexer);
      lexer->result_symbol = PREPROC_INACTIVE;
      return true;
    }
    if (!match_keyword_rest(lexer, "ndif")) return false;
    if (top_preproc_kind(scanner) != 1) return false;
    array_pop(&scanner->preproc_kinds);
    lexer->mark_end(lexer);
    lexer->result_symbol = PREPROC_INACTIVE;
    return true;
  }
  return false;
}

// Layout scan.

typedef struct {
  uint32_t column;
  // A line break, or the end of the input, was passed before the current character. Closing a
  // level by column and separating lines both depend on it.
  bool line_start;
  bool directive_seen;
  bool if_seen;
  bool else_seen;
  bool other_directive;
  bool at_sign;
  // Letters were consumed in a failed try at a keyword. They cannot be given back, so the later
  // tests of the first character are left out.
  bool word_consumed;
  bool elem_candidate;
  bool semicolon;
  bool saved_unaligned;
  bool closing;
  // The text starts with an infix operator and so continues the line before: it gets neither a
  // NEWLINE nor a DEDENT by column.
  bool op;
  bool paren;
  bool comment;
  bool bar;
  bool error_mode;
  // The column is still to be asked for: the call began at a number sign.
  bool column_pending;
} Layout;

static inline bool produce(TSLexer *lexer, enum FsharpToken token) {
  lexer->result_symbol = token;
  return true;
}

static inline bool dedent(Scanner *scanner, TSLexer *lexer) {
  pop_indent(scanner);
  return produce(lexer, DEDENT);
}

static inline bool any_directive(const Layout *l) {
  return l->directive_seen || l->if_seen || l->else_seen || l->other_directive;
}

// PRODUCED means the result symbol is set and the scan returns true; DECLINED ends it without a
// token. CONTINUE goes on from wherever the lexer now stands, and TO_STEP2 leaves the white-space
// pass at once.
enum Outcome { PRODUCED, DECLINED, CONTINUE, TO_STEP2 };

static inline bool is_top_paren_or_tyapp(Scanner *scanner) {
  uint8_t kind = top_kind(scanner);
  return scanner->indent_kinds.size > 0 && (kind == KIND_PAREN || kind == KIND_TYPE_APP);
}

// "#" met by the white-space pass; the "#" is the lookahead.
static enum Outcome scan_directive_in_layout(Scanner *scanner, TSLexer *lexer, const bool *valid,
                                             Layout *l) {
  fs_consume(lexer);
  int32_t c = lexer->lookahead;
  // Only the directives that begin with "i" or "e" read the column before
  // the line ends; any other one declines where the call did not start a
  // line. The number sign is one character back.
  if (l->column_pending && (c == 'i' || c == 'e')) {
    l->column = lexer->get_column(lexer) - 1;
    l->column_pending = false;
  }
  if (c == 'i') {
    fs_consume(lexer);
    if (lexer->lookahead == 'n') {
      fs_consume(lexer);
      // The whole `#indent` line is made inactive. A longer word, or any such line during error
      // recovery, gives no token.
      if (!match_keyword_rest(lexer, "dent") || l->error_mode) return DECLINED;
      consume_rest_of_line(lexer);
      lexer->mark_end(lexer);
      produce(lexer, PREPROC_INACTIVE);
      return PRODUCED;
    }
    if (lexer->lookahead != 'f') {
      l->directive_seen = true;
      return CONTINUE;
    }
    fs_consume(lexer);
    l->if_seen = true;
    l->directive_seen = true;
    bool ident_follows = fs_is_ident_char(lexer->lookahead);

    if (l->line_start && valid[DEDENT] && above_base(scanner) &&
        l->column < peek_indent_length(scanner) &&
        (!is_top_paren_or_tyapp(scanner) || l->column == 0)) {
      // The directive's own column does not decide whether the level ends. The scan looks past the
      // line, blank lines and line comments to the column of the next code, with a tab counted as
      // 8.
      consume_rest_of_line(lexer);
      uint32_t column = l->column;
      for (;;) {
        if (fs_eof(lexer)) break;
        int32_t d = lexer->lookahead;
        if (d == '\t') {
          column += 8;
          fs_consume(lexer);
        } else if (d == '\n' || d == '\r') {
          column = 0;
          fs_consume(lexer);
        } else if (d == ' ') {
          column++;
          fs_consume(lexer);
        } else if (d == '/') {
          fs_consume(lexer);
          if (lexer->lookahead != '/') break;
          consume_rest_of_line(lexer);
        } else {
          break;
        }
      }
      if (fs_eof(lexer)) return CONTINUE;
      // The next code is left of the level as well, so the level ends before the directive. The
      // directive has not become part of a token and is met again by the next call.
      if (column < peek_indent_length(scanner)) {
        dedent(scanner, lexer);
        return PRODUCED;
      }
      int32_t d = lexer->lookahead;
      // A closing bracket, comma or dot carries on an expression that began before the directive,
      // so the directive cannot be a construct of its own in the grammar and is made inactive.
      if (!l->error_mode && (d == ')' || d == ',' || d == '.' || d == ']' || d == '}')) {
        push_preproc_kind(scanner, 1);
        lexer->mark_end(lexer);
        produce(lexer, PREPROC_INACTIVE);
        return PRODUCED;
      }
      l->column = column;
      l->line_start = true;
      return CONTINUE;
    }

    // A line break or an opening level is expected first, so the directive line is passed over
    // like white space and the column of the code after it decides. The text stays unconsumed for
    // a later call.
    if ((valid[NEWLINE] || valid[INDENT]) && !valid[PREPROC_IF]) {
      while (!fs_eof(lexer) && lexer->lookahead != '\n') fs_skip(lexer);
      return CONTINUE;
    }

    if (valid[PREPROC_IF]) {
      if (!any_level(scanner)) {
        push_preproc_kind(scanner, 0);
        lexer->mark_end(lexer);
        produce(lexer, PREPROC_IF);
        return PRODUCED;
      }
      if (l->error_mode || ident_follows) {
        // Remembered so that #else and #endif can close what the branch opens, and so that the
        // column rule leaves older levels open inside it.
        array_push(&scanner->preprocessor_indents, peek_indent_length(scanner));
        push_preproc_kind(scanner, 0);
        return CONTINUE;
      }
      consume_rest_of_line(lexer);
      // The end is fixed after the directive line; the loop that follows only looks for the first
      // character of the next code.
      lexer->mark_end(lexer);
      for (;;) {
        int32_t d = lexer->lookahead;
        if (fs_eof(lexer)) break;
        if (d == '\t' || d == '\n' || d == '\r' || d == ' ') {
          fs_consume(lexer);
        } else if (d == '/') {
          fs_consume(lexer);
          if (lexer->lookahead != '/') break;
          consume_rest_of_line(lexer);
        } else {
          break;
        }
      }
      int32_t d = fs_eof(lexer) ? 0 : lexer->lookahead;
      // Inactive in two cases: the #if lies directly inside one left to the grammar, or the next
      // code starts with a character that continues an expression. Otherwise the call gives no
      // token.
      if (top_preproc_kind(scanner) == 0 || d == '.' || d == '|' || d == ')' || d == ']' ||
          d == '}' || d == ',') {
        push_preproc_kind(scanner, 1);
        produce(lexer, PREPROC_INACTIVE);
        return PRODUCED;
      }
      return DECLINED;
    }

    if (l->error_mode || ident_follows) {
      if (scanner->indents.size > 0) {
        dedent(scanner, lexer);
        return PRODUCED;
      }
      push_preproc_kind(scanner, 0);
      lexer->mark_end(lexer);
      produce(lexer, PREPROC_IF);
      return PRODUCED;
    }
    // One level is closed for each call. When no more can be closed, the directive line is itself
    // returned as inactive.
    if (scanner->indents.size > 0 && valid[DEDENT]) {
      dedent(scanner, lexer);
      return PRODUCED;
    }
    push_preproc_kind(scanner, 1);
    consume_rest_of_line(lexer);
    lexer->mark_end(lexer);
    produce(lexer, PREPROC_INACTIVE);
    return PRODUCED;
  }

  if (c == 'e') {
    fs_consume(lexer);
    if (lexer->lookahead == 'l') {
      fs_consume(lexer);
      if (lexer->lookahead != 's') {
        l->directive_seen = true;
        return CONTINUE;
      }
      fs_consume(lexer);
      if (lexer->lookahead != 'e') {
        l->directive_seen = true;
        return CONTINUE;
      }
      fs_consume(lexer);
      // The first branch of an inactive #if has been parsed as normal code, so the second is
      // dropped here together with its #endif. That is why the entry is popped already at the
      // #else.
      if (top_preproc_kind(scanner) == 1 && !l->error_mode &&
          !fs_is_ident_char(lexer->lookahead)) {
        array_pop(&scanner->preproc_kinds);
        swallow_inactive_region(lexer);
        lexer->mark_end(lexer);
        produce(lexer, PREPROC_INACTIVE);
        return PRODUCED;
      }
      // Levels opened inside the branch must end before the directive that ends the branch.
      if (try_dedent_for_preproc(scanner, lexer)) return PRODUCED;
      l->else_seen = true;
      if (valid[PREPROC_ELSE]) {
        lexer->mark_end(lexer);
        produce(lexer, PREPROC_ELSE);
        return PRODUCED;
      }
      return CONTINUE;
    }
    const char *rest = "ndif";
    for (const char *p = rest; *p; p++) {
      if (lexer->lookahead != *p) {
        l->directive_seen = true;
        return CONTINUE;
      }
      fs_consume(lexer);
    }
    if (top_preproc_kind(scanner) == 1 && !l->error_mode && !fs_is_ident_char(lexer->lookahead)) {
      array_pop(&scanner->preproc_kinds);
      lexer->mark_end(lexer);
      produce(lexer, PREPROC_INACTIVE);
      return PRODUCED;
    }
    if (try_dedent_for_preproc(scanner, lexer)) return PRODUCED;
    l->other_directive = true;
    if (valid[PREPROC_ENDIF]) {
      // The #endif drops what its #if recorded. Both sizes are checked because the two stacks need
      // not be equally long: an inactive #if has an entry in the second only.
      if (scanner->preprocessor_indents.size > 0) array_pop(&scanner->preprocessor_indents);
      if (scanner->preproc_kinds.size > 0) array_pop(&scanner->preproc_kinds);
      lexer->mark_end(lexer);
      produce(lexer, PREPROC_ENDIF);
      return PRODUCED;
    }
    return CONTINUE;
  }

  // Any other directive.
  if (!l->line_start) return DECLINED;
  if (valid[NEWLINE_NOT_ALIGNED]) {
    produce(lexer, NEWLINE_NOT_ALIGNED);
    return PRODUCED;
  }
  // Directives starting with `#li`, and a number sign followed by a digit, give no token here, so
  // no layout token is put in front of them.
  if (c == 'l') {
    fs_consume(lexer);
    if (lexer->lookahead == 'i') return DECLINED;
  } else if (fs_is_digit(c)) {
    return DECLINED;
  }
  l->other_directive = true;
  scanner->unaligned_line = 0;
  l->line_start = true;
  return TO_STEP2;
}

// Block-opening keywords: "class", "begin", "struct", "interface".
static enum Outcome scan_block_opener(Scanner *scanner, TSLexer *lexer, const bool *valid,
                                      Layout *l) {
  static const struct {
    char first;
    const char *rest;
    enum FsharpToken token;
  } block_openers[] = {
    {'c', "lass", CLASS},
    {'b', "egin", BEGIN},
    {'s', "truct", STRUCT},
    {'i', "nterface", INTERFACE_BEGIN},
  };
  (void)scanner;
  for (unsigned i = 0; i < 4; i++) {
    // A word is read only if its token is valid. If the letters then differ, the word cannot be
    // tried again as another keyword, and word_consumed tells the caller so.
    if (!valid[block_openers[i].token] || lexer->lookahead != block_openers[i].first) continue;
    fs_consume(lexer);
    for (const char *p = block_openers[i].rest; *p; p++) {
      if (lexer->lookahead != *p) {
        l->word_consumed = true;
        return CONTINUE;
      }
      fs_consume(lexer);
    }
    if (fs_is_ident_char(lexer->lookahead)) {
      l->word_consumed = true;
      return CONTINUE;
    }
    if (block_openers[i].token != INTERFACE_BEGIN) {
      lexer->mark_end(lexer);
      produce(lexer, block_openers[i].token);
      return PRODUCED;
    }
    while (lexer->lookahead == ' ' || lexer->lookahead == '\t') fs_consume(lexer);
    if (!fs_is_ident_char(lexer->lookahead)) {
      produce(lexer, INTERFACE_BEGIN);
      return PRODUCED;
    }
    // `interface` opens a block when no name follows on the line, or when the next word begins a
    // member or ends the block. In `interface IShape with` the next word is a type name, so the
    // keyword does not open a block.
    static const char *const member_starts[] = {
      "end", "inherit", "abstract", "member", "static", "override", "default", "val", "new",
    };
    char word[10];
    unsigned length = 0;
    while (fs_is_ident_char(lexer->lookahead)) {
      if (length < 9) word[length] = (char)lexer->lookahead;
      length++;
      fs_consume(lexer);
    }
    if (length <= 9) {
      word[length] = 0;
      for (unsigned j = 0; j < sizeof(member_starts) / sizeof(member_starts[0]); j++) {
        if (strcmp(word, member_starts[j]) == 0) {
          produce(lexer, INTERFACE_BEGIN);
          return PRODUCED;
        }
      }
    }
    l->word_consumed = true;
    return CONTINUE;
  }
  return CONTINUE;
}

// Consumes the rest of a keyword whose first letter was consumed; true when
// it matched and no identifier character follows.
static bool keyword_rest(TSLexer *lexer, const char *rest) {
  return match_keyword_rest(lexer, rest);
}

// Layout keywords. CONTINUE means the text was an ordinary word.
static enum Outcome scan_layout_keyword(Scanner *scanner, TSLexer *lexer, const bool *valid,
                                        Layout *l) {
  // A DEDENT given here has no width: the keyword stays in the input and the next call reads it
  // again. In this way a `then` behind several open levels closes them one by one until the parser
  // accepts THEN itself.
  int32_t c = lexer->lookahead;
  bool error_mode = l->error_mode;
  if (c == 't') {
    fs_consume(lexer);
    if (!keyword_rest(lexer, "hen")) return CONTINUE;
    if (valid[THEN]) {
      lexer->mark_end(lexer);
      produce(lexer, THEN);
      return PRODUCED;
    }
    dedent(scanner, lexer);
    return PRODUCED;
  }
  if (c == 'a') {
    fs_consume(lexer);
    if (lexer->lookahead != 'n') return CONTINUE;
    fs_consume(lexer);
    if (lexer->lookahead != 'd') return CONTINUE;
    fs_consume(lexer);
    if (lexer->lookahead == ' ') {
      if (!valid[AND]) {
        dedent(scanner, lexer);
        return PRODUCED;
      }
      // An `and` that is not left of the current level belongs to the construct at hand and is
      // returned at once. Further left, the word after it has to decide.
      if (!l->line_start || !valid[DEDENT] || !any_level(scanner) ||
          l->column >= peek_indent_length(scanner)) {
        lexer->mark_end(lexer);
        produce(lexer, AND);
        return PRODUCED;
      }
      while (lexer->lookahead == ' ') fs_consume(lexer);
      char word[9];
      unsigned length = 0;
      // At most eight letters are kept, the length of `internal`. If the name goes on after that,
      // it is none of the listed words.
      while (length < 8 && fs_is_ident_char(lexer->lookahead)) {
        word[length++] = (char)lexer->lookahead;
        fs_consume(lexer);
      }
      word[length] = 0;
      if (length == 0 && lexer->lookahead == '[') return DECLINED;
      if (fs_is_ident_char(lexer->lookahead)) {
        dedent(scanner, lexer);
        return PRODUCED;
      }
      // After these words the `and` may continue a property or a declaration with a modifier, so
      // the level is not closed and no token is given.
      static const char *const continuing[] = {
        "get", "set", "inline", "private", "internal", "public",
      };
      for (unsigned i = 0; i < 6; i++) {
        if (strcmp(word, continuing[i]) == 0) return DECLINED;
      }
      dedent(scanner, lexer);
      return PRODUCED;
    }
    if (fs_is_ident_char(lexer->lookahead)) return CONTINUE;
    if (valid[AND]) {
      lexer->mark_end(lexer);
      produce(lexer, AND);
      return PRODUCED;
    }
    if (valid[DEDENT]) {
      dedent(scanner, lexer);
      return PRODUCED;
    }
    return CONTINUE;
  }
  if (c == 'd') {
    fs_consume(lexer);
    if (lexer->lookahead != 'o') return CONTINUE;
    fs_consume(lexer);
    int32_t d = lexer->lookahead;
    // `do!` is a different keyword, and a longer word is a name.
    if (fs_is_letter(d) || fs_is_digit(d) || d == '!' || d == '\'' || d == '_') return CONTINUE;
    lexer->mark_end(lexer);
    produce(lexer, DO);
    return PRODUCED;
  }
  if (c == 'i') {
    fs_consume(lexer);
    if (!keyword_rest(lexer, "n")) return CONTINUE;
    if (valid[IN]) {
      // The IN token stands for the end of the level, so the level is popped without a DEDENT.
      pop_indent(scanner);
      lexer->mark_end(lexer);
      produce(lexer, IN);
      return PRODUCED;
    }
    // Inside braces an `in` that the parser does not take as IN leaves the levels alone; closing
    // one would end the level of the brace too early.
    for (uint32_t i = 0; i < scanner->indent_kinds.size; i++) {
      if (scanner->indent_kinds.contents[i] == KIND_BRACE) return CONTINUE;
    }
    if (scanner->indents.size < 2) return CONTINUE;
    dedent(scanner, lexer);
    return PRODUCED;
  }
  if (c == 'w') {
    fs_consume(lexer);
    if (!keyword_rest(lexer, "ith")) return CONTINUE;
    // The body of a `try` has to end before its `with` can be accepted.
    if (valid[DEDENT] && !valid[WITH] && scanner->indent_kinds.size > 0 &&
        top_kind(scanner) == KIND_TRY) {
      dedent(scanner, lexer);
      return PRODUCED;
    }
    if (valid[NEWLINE] && l->line_start) {
      if (!valid[WITH]) {
        if (!any_level(scanner)) {
          if (scanner->indent_kinds.size > 0) array_pop(&scanner->indent_kinds);
          produce(lexer, DEDENT);
          return PRODUCED;
        }
        // A `with` at the column of the current level starts a new line in it; at any other column
        // the level is closed.
        if (l->column == peek_indent_length(scanner)) {
          produce(lexer, NEWLINE);
          return PRODUCED;
        }
        dedent(scanner, lexer);
        return PRODUCED;
      }
    } else if (!valid[WITH]) {
      dedent(scanner, lexer);
      return PRODUCED;
    }
    // Stores the column of the first `with` after a type keyword, for matching a later `end`. The
    // column is read behind the four letters: 12 there means that the keyword starts at 8.
    if (!error_mode && scanner->with_keyword_column == WITH_NOT_SEEN) {
      uint32_t after = lexer->get_column(lexer);
      uint32_t column = after >= 4 ? after - 4 : NO_COLUMN;
      scanner->with_keyword_column = column < WITH_NOT_SEEN ? (uint16_t)column : NO_COLUMN;
    }
    lexer->mark_end(lexer);
    produce(lexer, WITH);
    return PRODUCED;
  }
  if (c == 'e') {
    fs_consume(lexer);
    uint32_t after_e = lexer->get_column(lexer);
    // An `else` or `elif` left of the current level closes that level first, even if the parser
    // would accept the keyword already. Parenthesis and type argument levels are exempt, as they
    // wait for their bracket.
    bool keyword_left = any_level(scanner) && !is_top_paren_or_tyapp(scanner) &&
                        after_e < peek_indent_length(scanner);
    if (lexer->lookahead == 'l') {
      fs_consume(lexer);
      if (lexer->lookahead == 'i') {
        if (!(valid[ELIF] || valid[DEDENT])) return CONTINUE;
        fs_consume(lexer);
        if (!keyword_rest(lexer, "f")) return CONTINUE;
        if (valid[ELIF]) {
          if (keyword_left) {
            dedent(scanner, lexer);
            return PRODUCED;
          }
          lexer->mark_end(lexer);
          produce(lexer, ELIF);
          return PRODUCED;
        }
        dedent(scanner, lexer);
        return PRODUCED;
      }
      if (lexer->lookahead != 's') return CONTINUE;
      if (!(valid[ELSE] || valid[DEDENT])) return CONTINUE;
      fs_consume(lexer);
      if (!keyword_rest(lexer, "e")) return CONTINUE;
      if (valid[ELSE]) {
        if (keyword_left) {
          dedent(scanner, lexer);
          return PRODUCED;
        }
        // The end is fixed after `else` before looking further. If `if` follows on the same line,
        // the end moves behind it and `else if` becomes one ELIF; otherwise the token remains
        // plain ELSE.
        lexer->mark_end(lexer);
        while (lexer->lookahead == ' ' || lexer->lookahead == '\t') fs_consume(lexer);
        if (lexer->lookahead == 'i') {
          fs_consume(lexer);
          if (match_keyword_rest(lexer, "f")) {
            lexer->mark_end(lexer);
            produce(lexer, ELIF);
            return PRODUCED;
          }
        }
        produce(lexer, ELSE);
        return PRODUCED;
      }
      dedent(scanner, lexer);
      return PRODUCED;
    }
    if (lexer->lookahead != 'n') return CONTINUE;
    if (!(valid[END] || valid[END_EXT] || valid[DEDENT])) return CONTINUE;
    fs_consume(lexer);
    if (!keyword_rest(lexer, "d")) return CONTINUE;
    uint32_t keyword_column = after_e > 0 ? after_e - 1 : 0;
    uint32_t limit = NO_COLUMN;
    if (valid[END_EXT] && scanner->type_keyword_column != NO_COLUMN) {
      // The smaller of the two keyword columns is how far left an `end` may stand and still close
      // the extension. If no `with` was seen, its marker value is larger than the type column,
      // which is then used.
      limit = scanner->with_keyword_column < scanner->type_keyword_column
                  ? scanner->with_keyword_column
                  : scanner->type_keyword_column;
    }
    uint8_t kind = top_kind(scanner);
    bool ordinary_top = scanner->indent_kinds.size == 0 ||
                        (kind != KIND_PAREN && kind != KIND_TYPE_APP && kind != KIND_BRACE);
    // The `end` is left of the current level, or left of the construct it would close, so a level
    // has to go first. Levels that wait for a bracket do not count, nor does error recovery.
    bool left = valid[DEDENT] && !error_mode && any_level(scanner) && ordinary_top &&
                (keyword_column < peek_indent_length(scanner) ||
                 (limit != NO_COLUMN && keyword_column < limit));
    if (valid[END_EXT] && !error_mode) {
      if (!left) {
        lexer->mark_end(lexer);
        produce(lexer, END_EXT);
        return PRODUCED;
      }
      // The `end` closes the extension while the level of its body is still open. With `type` at
      // 0, the body at 8 and `end` at 4, the level is popped now, END_EXT is returned and the next
      // call pays the DEDENT.
      if (limit != NO_COLUMN && keyword_column >= limit) {
        lexer->mark_end(lexer);
        pop_indent(scanner);
        scanner->pending_dedent = 1;
        produce(lexer, END_EXT);
        return PRODUCED;
      }
    } else if (valid[END] && !left) {
      lexer->mark_end(lexer);
      produce(lexer, END);
      return PRODUCED;
    }
    if (valid[DEDENT] && any_level(scanner)) {
      dedent(scanner, lexer);
      return PRODUCED;
    }
    return CONTINUE;
  }
  return CONTINUE;
}

// Keeps scan_layout_keyword from reading letters for a token that is not valid. That function also
// relies on it: for `then`, `and`, `in` and `with`, if the keyword's own token is not valid then
// DEDENT is, so it closes a level without testing again. `do` closes no level and needs DO alone.
static bool keyword_gate(const bool *valid, int32_t c) {
  switch (c) {
    case 't': return valid[THEN] || valid[DEDENT];
    case 'a': return valid[AND] || valid[DEDENT];
    case 'd': return valid[DO];
    case 'e': return valid[ELSE] || valid[ELIF] || valid[END] || valid[END_EXT] || valid[DEDENT];
    case 'i': return valid[IN] || valid[DEDENT];
    case 'w': return valid[WITH] || valid[DEDENT];
    default: return false;
  }
}

static inline bool starts_element(int32_t c) {
  return fs_is_letter(c) || fs_is_digit(c) || c == '"' || c == '\'' || c == '[' || c == '_';
}

static bool open_level_below_top_at(Scanner *scanner, uint32_t column) {
  // Stops one short of the top, since a match with the innermost level itself would not call for
  // closing anything.
  for (uint32_t i = 0; i + 1 < scanner->indents.size; i++) {
    if (scanner->indents.contents[i] == column) return true;
  }
  return false;
}

// Whether step 10 of the layout scan gives an opening token at a character
// that is not at a line start, whatever the characters after it are: the
// classification of step 8 (which reads past the character) and the
// semicolon rule of step 9 can then change nothing.
static bool opener_ignores_following(const bool *valid, const Layout *l, int32_t first) {
  if (l->error_mode || l->line_start || l->semicolon || l->other_directive) return false;
  if (first == ')' || first == ']' || first == '}' || first == '|') return false;
  if (keyword_gate(valid, first) && (first == 't' || first == 'a' || first == 'd' ||
                                     first == 'e' || first == 'i' || first == 'w')) {
    return false;
  }
  // TRY_INDENT is the first of the openers tried for text within a line and has no condition on
  // what follows. The tests below keep the order of step 10, so a change there must be repeated
  // here.
  if (valid[TRY_INDENT]) return true;
  // "(*" opens a comment, which keeps `_indent` back.
  if (valid[INDENT]) return first != '(';
  // "^" and "'" may open a group of type parameters, read ahead.
  if (valid[PAREN_INDENT]) return first != '^' && first != '\'';
  return valid[BRACE_INDENT];
}

// Works in numbered steps: pass white space and directives, find out what the next text begins
// with, open a level if one is expected, and only then compare columns to separate lines or close
// a level. At most one level is opened or closed in a call; the parser calls again for more.
static bool scan_layout(Scanner *scanner, TSLexer *lexer, const bool *valid, bool error_mode,
                        bool saved_unaligned) {
  Layout l;
  memset(&l, 0, sizeof(l));
  l.error_mode = error_mode;
  l.saved_unaligned = saved_unaligned;

  // 1. White space, directive lines and comments after directives.
  //
  // The runtime counts the column from the line start on every call, which
  // on a long line costs the column each time, so it is asked for only
  // where it is read. A line break or the end of the input makes it 0, and
  // a "/" here declines at once; a blank or a directive builds on it. Where
  // the pass below stops at the first character, the column is read only
  // by the opening tokens of step 10 (everything else that reads it needs
  // a line start, which that character is not known to be), so it is asked
  // for only if one of them may be produced. At a number sign the directive
  // scan asks for it once it knows the directive may read it.
  lexer->mark_end(lexer);
  // The end is marked before anything is read, so a token returned without a further mark has no
  // width. This is what lets DEDENT, NEWLINE and the openers stand in front of text that is then
  // read again.
  int32_t first_char = lexer->lookahead;
  bool column_deferred = false;
  if (fs_eof(lexer) || first_char == '\n' || first_char == '\r' || first_char == '\f' ||
      first_char == '/') {
    l.column = 0;
  } else if (first_char == '\t' || first_char == ' ') {
    l.column = lexer->get_column(lexer);
  } else if (first_char == '#') {
    l.column = 0;
    l.column_pending = true;
  } else {
    l.column = 0;
    column_deferred = true;
  }
  bool to_step2 = false;
  for (;;) {
    if (fs_eof(lexer)) {
      // The end of the input counts as a line start at column 0, which closes levels of every
      // kind.
      l.column = 0;
      l.line_start = true;
      scanner->unaligned_line = 0;
      break;
    }
    int32_t c = lexer->lookahead;
    if (c == '\t') {
      l.column += 8;
      fs_skip(lexer);
    } else if (c == '\n') {
      l.column = 0;
      l.line_start = true;
      fs_skip(lexer);
    } else if (c == '\r' || c == '\f') {
      // Sets the column back but not line_start, which comes with the line feed.
      l.column = 0;
      fs_skip(lexer);
    } else if (c == ' ') {
      l.column++;
      fs_skip(lexer);
    } else if (c == '#') {
      enum Outcome outcome = scan_directive_in_layout(scanner, lexer, valid, &l);
      if (outcome == PRODUCED) return true;
      if (outcome == DECLINED) return false;
      if (outcome == TO_STEP2) {
        to_step2 = true;
        break;
      }
    } else if (c == '/') {
      fs_skip(lexer);
      // A line comment is passed over only after a directive. Otherwise no layout token is given
      // in front of it, and the layout is decided by a call after the comment.
      if (valid[INSIDE_STRING] || lexer->lookahead != '/' ||
          !(l.if_seen || l.else_seen || l.other_directive)) {
        return false;
      }
      while (!fs_eof(lexer) && lexer->lookahead != '\n') fs_skip(lexer);
    } else {
      if (l.line_start) scanner->unaligned_line = 0;
      break;
    }
  }
  (void)to_step2;

  if (column_deferred && !error_mode &&
      (valid[TRY_INDENT] || valid[INDENT] || valid[PAREN_INDENT] || valid[BRACE_INDENT] ||
       valid[TYPE_APP_INDENT]) &&
      first_char != ')' && first_char != ']' && first_char != '}') {
    // Nothing was passed over: the column of this character.
    l.column = lexer->get_column(lexer);
  }

  bool at_eof = fs_eof(lexer);

  // 2. Element separator candidate.
  if (valid[ELEM_SEPARATOR] && !error_mode && l.line_start && l.column == 0 && !at_eof &&
      !above_base(scanner) && !any_directive(&l) && starts_element(lexer->lookahead)) {
    lexer->mark_end(lexer);
    // Only noted here. Openers and NEWLINE have priority, and step 11 returns the separator if
    // none of them applied. A top-level element at column 0 with no level open above the base is
    // the one case.
    l.elem_candidate = true;
  }

  // 3. Quotation closers.
  if (!error_mode && lexer->lookahead == '@') {
    lexer->mark_end(lexer);
    fs_consume(lexer);
    bool untyped = false;
    if (lexer->lookahead == '@') {
      fs_consume(lexer);
      untyped = true;
    }
    if (lexer->lookahead == '>') {
      // Levels opened inside the quotation are closed first, one for each call; the closer is read
      // again after each.
      if (valid[DEDENT] && above_base(scanner)) return dedent(scanner, lexer);
      fs_consume(lexer);
      lexer->mark_end(lexer);
      return produce(lexer, untyped ? UNTYPED_QUOTED_CLOSE : QUOTED_CLOSE);
    }
    // One or two at signs have been consumed without a closer after them. They are taken as an
    // operator, and the tests of the first character are skipped.
    l.at_sign = true;
  }

  // 4. Multi-dollar strings.
  if (!error_mode && lexer->lookahead == '$' && !l.at_sign) {
    bool dedent_condition =
      l.line_start && valid[DEDENT] && any_level(scanner) &&
      l.column < peek_indent_length(scanner) &&
      (scanner->indent_kinds.size == 0 || !is_top_paren_or_tyapp(scanner) || l.column == 0 ||
       fs_eof(lexer));
    // The layout of the line comes before the string, because trying the opening of the string
    // consumes the dollar signs.
    if (l.line_start && any_level(scanner)) {
      if (dedent_condition) return dedent(scanner, lexer);
      if (valid[NEWLINE] && l.column != 0 && l.column == peek_indent_length(scanner)) {
        return produce(lexer, NEWLINE);
      }
    }
    if (valid[MULTI_DOLLAR_TRIPLE_QUOTE_START]) {
      lexer->mark_end(lexer);
      if (scan_multi_dollar_start(scanner, lexer)) return true;
      if (!l.line_start || !any_level(scanner)) return false;
      if (dedent_condition) return dedent(scanner, lexer);
      if (valid[NEWLINE] && l.column != 0 && l.column == peek_indent_length(scanner)) {
        return produce(lexer, NEWLINE);
      }
      return false;
    }
  }

  // 5. Block openers.
  if (!l.at_sign) {
    if (scan_block_opener(scanner, lexer, valid, &l) == PRODUCED) return true;
  }

  // 6. End of a directive line.
  if (l.line_start && valid[NEWLINE_NOT_ALIGNED] && !l.at_sign) {
    // Ends the line of a directive whatever the next column is, unless that column calls for
    // closing a level first.
    if (!valid[DEDENT] || !above_base(scanner) || l.column >= peek_indent_length(scanner)) {
      return produce(lexer, NEWLINE_NOT_ALIGNED);
    }
    // A bracket level is not closed by a column other than 0, so here too the directive line can
    // end.
    if (is_top_paren_or_tyapp(scanner) && l.column != 0 && !fs_eof(lexer)) {
      return produce(lexer, NEWLINE_NOT_ALIGNED);
    }
  }
  bool skip_to_openers = false;
  int32_t first = lexer->lookahead;
  if (l.at_sign || l.word_consumed) {
    skip_to_openers = true;
    l.op = l.at_sign;
  }

  if (!skip_to_openers) {
    // 7. Semicolons.
    if (valid[NEWLINE] && lexer->lookahead == ';') {
      fs_consume(lexer);
      if (lexer->lookahead == ';') fs_consume(lexer);
      lexer->mark_end(lexer);
      // Until a line break is crossed, the blanks belong to the line of the semicolon and the
      // column stays as it was. The token's end is already fixed behind the semicolon, so all this
      // is lookahead.
      bool crossed = false;
      for (;;) {
        int32_t c = lexer->lookahead;
        if (fs_eof(lexer)) break;
        if (c == '/') {
          fs_consume(lexer);
          if (lexer->lookahead != '/') break;
          consume_rest_of_line(lexer);
        } else if (c == '\n') {
          l.column = 0;
          crossed = true;
          fs_consume(lexer);
        } else if (c == '\r') {
          fs_consume(lexer);
        } else if (c == ' ') {
          if (crossed) l.column++;
          fs_consume(lexer);
        } else {
          break;
        }
      }
      if (crossed) l.line_start = true;
      bool done = false;
      // At the base level a semicolon followed by the end of the input separates nothing. Followed
      // by a line at column 0, it may give way to an element separator.
      if (!above_base(scanner) && (fs_eof(lexer) || (crossed && l.column == 0))) {
        if (!fs_eof(lexer) && valid[ELEM_SEPARATOR] && !error_mode &&
            starts_element(lexer->lookahead)) {
          lexer->mark_end(lexer);
          l.elem_candidate = true;
          done = true;
        } else if (fs_eof(lexer)) {
          return false;
        }
      }
      if (!done) l.semicolon = true;
    }

    // 8. Classify the first character of the line.
    first = lexer->lookahead;
    bool goto_openers = false;
    if (opener_ignores_following(valid, &l, first)) {
      // Nothing is read past this character, so the runtime still knows
      // the column when it lexes the character itself, and the next call
      // gets it without walking back to the line start.
    } else if (keyword_gate(valid, first) &&
        (first == 't' || first == 'a' || first == 'd' || first == 'e' || first == 'i' ||
         first == 'w')) {
      enum Outcome outcome = scan_layout_keyword(scanner, lexer, valid, &l);
      if (outcome == PRODUCED) return true;
      if (outcome == DECLINED) return false;
    } else if (first == ')' || first == ']' || first == '}') {
      l.closing = true;
      goto_openers = true;
    } else if (is_infix_op_start(lexer)) {
      l.op = true;
    } else if (lexer->lookahead == '(') {
      fs_skip(lexer);
      l.paren = true;
      if (lexer->lookahead == '*') {
        fs_skip(lexer);
        // `(*` begins a comment unless a closing parenthesis follows at once, which makes it the
        // operator `(*)`.
        if (lexer->lookahead != ')') l.comment = true;
      }
    } else if (lexer->lookahead == '|') {
      fs_skip(lexer);
      int32_t c = lexer->lookahead;
      // `|]` and `|}` close an array or an anonymous record and are handled like a single closing
      // bracket.
      if (c == ']' || c == '}') {
        l.closing = true;
        goto_openers = true;
      } else if (c == '>') {
        l.op = true;
      } else if (c == '"' || c == '(' || c == '[' || c == '`' || c == ' ' ||
                 fs_is_ident_char(c)) {
        // After these characters the bar is a separator of cases and not the start of an operator
        // such as `|>` or `||`.
        if (!l.line_start) {
          if (valid[NEWLINE] && l.semicolon) return produce(lexer, NEWLINE);
          l.line_start = false;
          l.op = true;
          l.bar = true;
          goto_openers = true;
        } else {
          // A bar at column 0 is counted as column 1. Column 0 closes even bracket levels in the
          // tests below, and a list of cases written at the margin must not do that.
          if (l.column < 1) l.column = 1;
          if (any_level(scanner) && l.column == peek_indent_length(scanner) &&
              valid[NEWLINE] && !l.other_directive) {
            return produce(lexer, NEWLINE);
          }
        }
      } else {
        l.op = true;
      }
    }

    // 9. Semicolon rule.
    if (!goto_openers && !l.comment && l.semicolon && valid[NEWLINE]) {
      if (!l.line_start || !valid[DEDENT] || !any_level(scanner) ||
          l.column >= peek_indent_length(scanner)) {
        return produce(lexer, NEWLINE);
      }
      if (is_top_paren_or_tyapp(scanner) && l.column != 0 && !fs_eof(lexer)) {
        return produce(lexer, NEWLINE);
      }
      // After a semicolon, a line left of the current level closes it only if it is at column 0 or
      // matches an outer level. With levels 0, 4 and 8, column 4 goes on to the DEDENT, while
      // column 6 gives NEWLINE and stays in the block.
      if (l.column == 0 || open_level_below_top_at(scanner, l.column)) {
        l.line_start = true;
      } else {
        return produce(lexer, NEWLINE);
      }
    }
  } else {
    l.closing = false;
    l.paren = false;
    l.comment = false;
    l.bar = false;
    l.semicolon = false;
  }

  // 10. Opening tokens.
  if (!error_mode) {
    bool blocked = l.other_directive || l.closing || l.bar;
    // Unlike the openers below it, this one requires a line start and a column that fits: at or
    // right of the current level, or any column but 0 inside brackets.
    if (valid[NEWLINE_INDENT] && l.line_start && !l.other_directive && !l.closing &&
        !fs_eof(lexer)) {
      uint32_t candidate = l.column;
      bool plain = true;
      if (l.comment) {
        uint32_t after = 0;
        int32_t character = 0;
        uint8_t flags = 0;
        // With nothing but comments on the line there is no column to open a level at, so the
        // decision waits for a later line. With code after a plain comment, the column of the code
        // is used.
        if (comments_fill_rest_of_line(lexer, &after, &character, &flags)) return false;
        if (flags == 0) candidate = after;
        else plain = false;
      }
      uint8_t kind = top_kind(scanner);
      if (!any_level(scanner) || candidate >= peek_indent_length(scanner) ||
          (candidate != 0 && plain &&
           (kind == KIND_PAREN || kind == KIND_TYPE_APP || kind == KIND_BRACE))) {
        push_indent(scanner, candidate, KIND_FLAG_NEWLINE_INDENT);
        return produce(lexer, NEWLINE_INDENT);
      }
      if (l.comment) return false;
    }
    if (valid[TRY_INDENT] && !blocked) {
      push_indent(scanner, l.column, KIND_TRY);
      return produce(lexer, TRY_INDENT);
    }
    // A comment in the middle of a line holds INDENT back, because the level should stand at the
    // code behind the comment. At a line start the column of the comment is used.
    if (valid[INDENT] && !blocked && (!l.comment || l.line_start)) {
      // The flags record how the level came about: at a line start it has none, and mid-line ones
      // are treated more leniently when a later line falls left of them.
      uint8_t kind = l.line_start ? 0
                     : scanner->unaligned_line ? (KIND_FLAG_MID_LINE | KIND_FLAG_UNALIGNED)
                                               : KIND_FLAG_MID_LINE;
      push_indent(scanner, l.column, kind);
      return produce(lexer, INDENT);
    }
    if (valid[PAREN_INDENT] && !blocked) {
      if (!l.paren && (first == '^' || first == '\'') && !l.line_start && !any_directive(&l) &&
          is_srtp_typar_group_ahead(lexer)) {
        return false;
      }
      push_indent(scanner, l.column, KIND_PAREN);
      return produce(lexer, PAREN_INDENT);
    }
    if (valid[BRACE_INDENT] && !blocked) {
      push_indent(scanner, l.column, KIND_BRACE);
      return produce(lexer, BRACE_INDENT);
    }
    if (valid[TYPE_APP_INDENT] && !blocked) {
      bool line_break = false;
      // Type arguments that stay on one line need no level. One is opened when the text starts on
      // a new line or a line break comes before the closing bracket.
      if (l.line_start || (is_type_application_open_ex(lexer, &line_break) && line_break)) {
        push_indent(scanner, l.column, KIND_TYPE_APP);
        return produce(lexer, TYPE_APP_INDENT);
      }
    }
  }

  // 11. Closing and separating.
  if (!any_level(scanner)) return false;
  uint16_t top = peek_indent_length(scanner);
  // A closing token ends the level at any column and also in the middle of a line. The bracket
  // itself is not consumed.
  if ((l.closing || (top_kind(scanner) == KIND_TYPE_APP && lexer->lookahead == '>')) &&
      valid[DEDENT]) {
    return dedent(scanner, lexer);
  }
  // From here on the column decides, and a column has a meaning for layout only at the start of a
  // line.
  if (!l.line_start) return false;
  // A line at the level's column starts a new item. In braces a line further left does so too, as
  // fields need not line up with the first one.
  if (l.column != 0 &&
      (l.column == top || (l.column < top && top_kind(scanner) == KIND_BRACE)) && !l.closing &&
      !l.op && valid[NEWLINE] && !l.other_directive && !l.comment) {
    return produce(lexer, NEWLINE);
  }
  // The line to the right of the level was left there by the DEDENT of the call before. With
  // levels 4 and 12 and a line at 8, the first call closes 12 and this one separates the line,
  // although 8 matches neither level.
  if (l.saved_unaligned && l.column > top && valid[NEWLINE] && !l.op && !l.closing &&
      !l.other_directive && !l.comment) {
    scanner->unaligned_line = 1;
    return produce(lexer, NEWLINE);
  }
  if (l.elem_candidate) return produce(lexer, ELEM_SEPARATOR);

  bool fills = false;
  // The line starts with a comment left of the level. Whether the level ends depends on the code
  // behind the comment, so its column `after` may take the place of the comment's own.
  if (l.comment && !l.other_directive && !l.if_seen && !l.else_seen && l.column < top) {
    uint32_t after = 0;
    int32_t character = 0;
    uint8_t flags = 0;
    if (comments_fill_rest_of_line(lexer, &after, &character, &flags)) {
      // A line holding only comments closes no level.
      fills = true;
    } else {
      if ((top_kind_byte(scanner) & KIND_FLAG_NEWLINE_INDENT) && after > top) return false;
      // After a semicolon or an empty comment, most of the cases below keep the comment's own
      // column.
      bool held = l.semicolon || (flags & 1);
      bool replace = false;
      bool counts_as_op = false;
      // Flags 2, 4 and 8 together: a comment with `(*)`, a string or a nested comment in it keeps
      // its own column in all cases.
      if (flags & 14) {
        replace = false;
      } else if (character == '/') {
        replace = !held;
        counts_as_op = true;
      } else if (character == '(') {
        replace = !held && open_level_at(scanner, after, false);
      } else if (character == ')' || character == ';' || character == ']' || character == '}') {
        replace = false;
      } else if (fs_is_letter(character) || character == '_') {
        // An `or` acts as an operator. A member keyword or an ordinary word counts where a level
        // is open at its column, for members one that began a line. A word that continues an
        // enclosing construct leaves the comment's column in force.
        int word_class = scan_leading_word(lexer);
        if (word_class == 2) {
          replace = !held;
          counts_as_op = true;
        } else if (word_class == 3) {
          replace = !l.semicolon && !open_level_above_base_at_or_left_of(scanner, l.column) &&
                    open_level_at(scanner, after, true);
        } else if (word_class == 0) {
          replace = !held && open_level_at(scanner, after, false);
        }
      } else if (character == '|') {
        fs_skip(lexer);
        int32_t n = lexer->lookahead;
        if (n == ']' || n == '}') {
          replace = false;
        } else if (n == '"' || n == '(' || n == '[' || n == '`' || n == ' ' ||
                   fs_is_ident_char(n) || n >= 128) {
          replace = !held && open_level_at(scanner, after, false);
        } else {
          replace = !held;
          counts_as_op = true;
        }
      } else {
        bool infix = is_infix_op_start(lexer);
        replace = !held && (infix || open_level_at(scanner, after, false));
        counts_as_op = infix;
      }
      if (replace) {
        // The code takes the comment's place: right of the level it continues the line before, at
        // the level it starts a new item unless it is an operator, and left of it the tests below
        // decide with the new column.
        if (after > top) return false;
        if (after == top) {
          if (valid[NEWLINE] && !counts_as_op) return produce(lexer, NEWLINE);
          return false;
        }
        l.column = after;
        if (counts_as_op) l.op = true;
      }
    }
  }

  // 11.8. Column-driven dedent.
  if (scanner->preprocessor_indents.size > 0 &&
      *array_back(&scanner->preprocessor_indents) >= l.column) {
    return false;
  }
  if (!(l.column < top) || l.closing || fills || l.op) return false;
  uint8_t top_byte = top_kind_byte(scanner);
  // A level opened mid-line tolerates lines left of it, as long as they stay right of the level
  // below. With levels 0 and 4 and one opened mid-line at 12, a line at 8 continues the
  // expression, and a line at 4 closes the level.
  if (top_byte >= 128 && top_byte <= 191 && scanner->indents.size >= 3) {
    uint8_t below = *array_get(&scanner->indent_kinds, scanner->indents.size - 2) & 31;
    if ((below == KIND_BLOCK || below == KIND_TRY) &&
        l.column > scanner->indents.contents[scanner->indents.size - 2]) {
      return false;
    }
  }
  uint8_t kind = top_kind(scanner);
  // Bracket levels stay open here until their closing token comes; column 0 and the end of the
  // input are the exceptions, so an unclosed bracket does not hold the rest of the input.
  if (scanner->indent_kinds.size > 0 &&
      (kind == KIND_PAREN || kind == KIND_TYPE_APP || kind == KIND_BRACE) && l.column != 0 &&
      !fs_eof(lexer)) {
    return false;
  }
  // Where the parser could take a tuple marker, the line may continue the tuple, so no level is
  // closed.
  if (valid[TUPLE_MARKER] && !error_mode) return false;
  pop_indent(scanner);
  // The line lies between two levels: with 4 and 12 open and a line at 8, closing 12 leaves 4. The
  // flag lets the next call separate the line all the same. It is not set when just the base level
  // remains.
  if (above_base(scanner) && peek_indent_length(scanner) < l.column) {
    scanner->dedent_left_unaligned = 1;
  }
  return produce(lexer, DEDENT);
}

// The end of a bare type declaration. Returns -1 to fall through.
static int scan_type_decl_newline(Scanner *scanner, TSLexer *lexer) {
  // Returns 1 when the declaration ends here, 0 when it continues on the next line, and -1 when
  // the position is not at a line end and the layout scan should decide.
  if (fs_eof(lexer)) {
    lexer->mark_end(lexer);
    return produce(lexer, TYPE_DECL_NEWLINE);
  }
  if (lexer->lookahead != '\n' && lexer->lookahead != '\r') return -1;
  // The token ends in front of the line break. The lines after it are only looked at, and the
  // break is left for the layout scan.
  lexer->mark_end(lexer);
  uint32_t column = 0;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == ' ') column++;
    else if (c == '\t') column += 8;
    else if (c == '\n' || c == '\r') column = 0;
    else break;
    fs_skip(lexer);
  }
  lexer->result_symbol = TYPE_DECL_NEWLINE;
  if (fs_eof(lexer)) return true;
  uint32_t top = any_level(scanner) ? peek_indent_length(scanner) : 0;
  // A next line that is not deeper than the current level cannot belong to the declaration. A
  // deeper one is examined further.
  if (column <= top) return true;
  // Attribute groups may stand before the part that continues the declaration, so they are passed
  // over. A bracket that does not open a complete group ends the declaration.
  while (lexer->lookahead == '[') {
    fs_skip(lexer);
    if (lexer->lookahead != '<') return true;
    // Skip the attribute group up to the "]" after its ">".
    bool closed = false;
    while (!fs_eof(lexer)) {
      int32_t c = lexer->lookahead;
      fs_skip(lexer);
      if (c == '>' && lexer->lookahead == ']') {
        fs_skip(lexer);
        closed = true;
        break;
      }
    }
    if (!closed) return true;
    while (lexer->lookahead == ' ' || lexer->lookahead == '\t' || lexer->lookahead == '\n' ||
           lexer->lookahead == '\r') {
      fs_skip(lexer);
    }
  }
  // A parameter list or an equals sign continues the declaration, as does one of the words listed
  // below; any other text means that the type was declared without a body.
  if (lexer->lookahead == '(' || lexer->lookahead == '=') return false;
  if (!fs_is_ident_char(lexer->lookahead)) return true;
  char word[10];
  unsigned length = 0;
  while (fs_is_ident_char(lexer->lookahead)) {
    if (length < 9) word[length] = (char)lexer->lookahead;
    length++;
    fs_skip(lexer);
  }
  if (length <= 9) {
    word[length] = 0;
    static const char *const continuing[] = {"private", "internal", "public", "with", "when"};
    for (unsigned i = 0; i < 5; i++) {
      if (strcmp(word, continuing[i]) == 0) return false;
    }
  }
  return true;
}

static bool fsharp_scan(void *payload, TSLexer *lexer, const bool *valid) {
  Scanner *scanner = payload;
  // The sentinel is valid while the parser recovers from an error, when all tokens are. Testing
  // what is valid then says nothing about the context, so most branches are switched off.
  bool error_mode = valid[ERROR_SENTINEL];

  // Cleared on every call, so the flag reaches just the call after the DEDENT that set it.
  bool saved_unaligned = scanner->dedent_left_unaligned;
  scanner->dedent_left_unaligned = 0;

  if (scanner->pending_dedent) {
    // Dropped even if DEDENT is not valid now; the level is gone already, and a late DEDENT would
    // close something else.
    scanner->pending_dedent = 0;
    if (valid[DEDENT] && !error_mode) {
      lexer->mark_end(lexer);
      return produce(lexer, DEDENT);
    }
  }

  if (!error_mode) {
    int token = -1;
    uint32_t length = 0;
    if (valid[AFTER_TYPE_KEYWORD]) {
      token = AFTER_TYPE_KEYWORD;
      // The letters of `type`, `and` and `exception`. The scan stands directly behind the keyword,
      // so subtracting the length gives its start: column 8 after `type` means 4.
      length = 4;
    } else if (valid[AFTER_AND_KEYWORD]) {
      token = AFTER_AND_KEYWORD;
      length = 3;
    } else if (valid[AFTER_EXCEPTION_KEYWORD]) {
      token = AFTER_EXCEPTION_KEYWORD;
      length = 9;
    }
    if (token >= 0) {
      uint32_t column = lexer->get_column(lexer);
      lexer->mark_end(lexer);
      // An `and` continues a group of types and keeps the column of the first, unless none is
      // known.
      if (token != AFTER_AND_KEYWORD || scanner->type_keyword_column == NO_COLUMN) {
        uint32_t keyword_column = column < length ? NO_COLUMN : column - length;
        if (keyword_column > NO_COLUMN) keyword_column = NO_COLUMN;
        scanner->type_keyword_column = (uint16_t)keyword_column;
      }
      // The `with` of an earlier type must not be matched with the `end` of this one.
      scanner->with_keyword_column = WITH_NOT_SEEN;
      return produce(lexer, (enum FsharpToken)token);
    }
  }

  // Closes one level in each call at the end of the input, so that recovery can finish the open
  // blocks.
  if (error_mode && fs_eof(lexer) && above_base(scanner)) {
    pop_indent(scanner);
    return produce(lexer, DEDENT);
  }

  // Blanks and line breaks inside a string are text, so no layout token may come from them.
  if (valid[INSIDE_STRING] && !error_mode) return false;

  if (!error_mode) {
    bool layout_possible = false;
    // If none of these tokens is valid, the columns do not matter here and only directives are
    // looked for. INSIDE_STRING is in the range but is no layout token.
    for (int i = 0; i <= 35 && !layout_possible; i++) {
      if (i == INSIDE_STRING) continue;
      if (valid[i]) layout_possible = true;
    }
    if (valid[BRACE_INDENT] || valid[NEWLINE_INDENT]) layout_possible = true;
    if (!layout_possible) return scan_preprocessor_only(scanner, lexer);
  }

  if (valid[TYAPP_OPEN] && !error_mode && lexer->lookahead == '<') {
    lexer->mark_end(lexer);
    fs_consume(lexer);
    // The token is the bracket alone. The search for the matching bracket only decides whether
    // this is a type application or a comparison.
    lexer->mark_end(lexer);
    if (is_type_application_open_ex(lexer, NULL)) return produce(lexer, TYAPP_OPEN);
    return false;
  }

  // Holes and closing quotes are tried before the content, which would otherwise be asked for
  // first where both are valid. Below 2 no multi-dollar string is open.
  if (!error_mode && scanner->interpolation_dollars >= 2) {
    if (valid[MULTI_DOLLAR_INTERP_START] && lexer->lookahead == '{' &&
        scan_n_chars(lexer, '{', scanner->interpolation_dollars)) {
      return produce(lexer, MULTI_DOLLAR_INTERP_START);
    }
    if (valid[MULTI_DOLLAR_INTERP_END] && lexer->lookahead == '}' &&
        scan_n_chars(lexer, '}', scanner->interpolation_dollars)) {
      return produce(lexer, MULTI_DOLLAR_INTERP_END);
    }
    if (valid[MULTI_DOLLAR_TRIPLE_QUOTE_END] && lexer->lookahead == '"') {
      lexer->mark_end(lexer);
      bool closed = true;
      for (int i = 0; i < 3; i++) {
        if (lexer->lookahead != '"') {
          closed = false;
          break;
        }
        fs_consume(lexer);
      }
      if (closed) {
        lexer->mark_end(lexer);
        // The string is over. If the count stayed, braces and quotes after it could be measured
        // against the wrong length.
        scanner->interpolation_dollars = 0;
        return produce(lexer, MULTI_DOLLAR_TRIPLE_QUOTE_END);
      }
    }
  }

  if (!error_mode && (valid[TRIPLE_QUOTED_CONTENT] || valid[FORMAT_TRIPLE_QUOTED_CONTENT] ||
                      valid[MULTI_DOLLAR_TRIPLE_QUOTED_CONTENT])) {
    return scan_triple_quoted_content(scanner, lexer, valid);
  }

  if (!error_mode && valid[TYPE_DECL_NEWLINE]) {
    int result = scan_type_decl_newline(scanner, lexer);
    if (result >= 0) return result;
  }

  if (!error_mode && valid[BLOCK_COMMENT_CONTENT]) return scan_block_comment_content(lexer);

  return scan_layout(scanner, lexer, valid, error_mode, saved_unaligned);
}

#endif
