// The steps that the indentation scanners of Python and its dialects share:
// the flags of an open string literal, the reading of string content, the
// measuring of leading white space, and the reading of a string's prefix
// and opening quotes.
//
// Each scanner keeps its own payload (the stack of indentation widths and
// the stack of open string delimiters) and its own saved layout; these
// helpers only read the lexer and report what they found, so the stacks
// are changed by the caller alone. Code points are compared with ASCII
// values only.
//
// The header is C and C++: the Mojo scanner, written with standard
// containers, includes it too.
#ifndef QUILLMERE_PYTHON_FAMILY_SCANNER_H
#define QUILLMERE_PYTHON_FAMILY_SCANNER_H

#include <stdbool.h>
#include <stdint.h>

#include <string.h>

#include "tree_sitter/parser.h"

// The flags of one open string literal (one byte of the delimiter stack).
enum {
  PY_SINGLE_QUOTE = 1 << 0,
  PY_DOUBLE_QUOTE = 1 << 1,
  PY_BACK_QUOTE = 1 << 2,
  PY_RAW = 1 << 3,
  PY_FORMAT = 1 << 4,
  PY_TRIPLE = 1 << 5,
  PY_BYTES = 1 << 6,
  // "t" strings in Python; other dialects give the bit their own meaning.
  PY_TEMPLATE = 1 << 7,
};

// The character that closes a string with these flags (0 when no quote bit
// is set, which only a foreign saved state can produce).
static inline int32_t py_end_character(uint8_t flags) {
  if (flags & PY_SINGLE_QUOTE) return '\'';
  if (flags & PY_DOUBLE_QUOTE) return '"';
  if (flags & PY_BACK_QUOTE) return '`';
  return 0;
}

static inline void py_advance(TSLexer *lexer) { lexer->advance(lexer, false); }
static inline void py_skip(TSLexer *lexer) { lexer->advance(lexer, true); }

// How the string content of one dialect is read.
typedef struct {
  // Flags that make braces end the content ("{" and "}" of a format string).
  uint8_t format_mask;
  // In a raw string, whether an escaped line end is stepped over with the
  // backslash (every dialect but Mojo).
  bool raw_steps_line_end;
  // Whether "{" outside a format string stops the content (Snakemake's
  // wildcards; the caller decides what the brace opens).
  bool stop_at_open_brace;
  // Whether a brace outside a format string ends the text read before it
  // (Mojo, whose generated lexer takes "{{" and "}}" in any string). The
  // brace is text of the next token; a scan so reads past one brace at
  // most, and an unclosed string full of them is not read again from each
  // pair that the generated lexer finds.
  bool text_ends_at_brace;
} PyContentOptions;

typedef enum {
  PY_CONTENT_DECLINE,   // no token here
  PY_CONTENT_TOKEN,     // string content, ending where the end was marked
  PY_CONTENT_END,       // the closing quote(s): the caller pops the string
  PY_CONTENT_AT_EOF,    // the input ended before any text: the caller goes on
                        // with the layout
  PY_CONTENT_OPEN_BRACE,  // "{" outside a format string (stop_at_open_brace)
} PyContentResult;

// Reads string content of the innermost open string, whose flags are
// `flags`, up to the next escape, brace, interpolation or closing quote.
// *has_content tells, for PY_CONTENT_OPEN_BRACE, whether text was read
// before the brace.
static inline PyContentResult py_scan_string_content(TSLexer *lexer, uint8_t flags,
                                                     PyContentOptions options,
                                                     bool *has_content_out) {
  int32_t end_character = py_end_character(flags);
  bool has_content = false;
  // Whether the content began with a raw string's backslashes, to be taken
  // as content where nothing else can follow them (below).
  bool after_raw_run = false;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '\\') {
      if (has_content) {
        // The text before a backslash is a token of its own, whatever the
        // backslash begins: a scan never reads past more than one of them,
        // so a run of backslashes is not read again from each one.
        lexer->mark_end(lexer);
        return PY_CONTENT_TOKEN;
      }
      if (flags & PY_RAW) {
        // Nothing is escaped, but an escaped quote or backslash does not
        // end the string, and neither does an escaped line end. These
        // characters alone make no content: with nothing else before the
        // quote they go with the string's end. What follows the whole run
        // decides what it is, so the run is read here at once.
        //
        // Where no token can follow the run (at the end of the input or a
        // NUL, or at the line end of a string left open), declining would
        // leave it to the generated lexer one escape at a time, the rest of
        // the run read again by the scan before each. There the run is
        // content, the end marked after it. A last backslash that escapes
        // nothing stays out of it, for the generated lexer to take with
        // what follows (a line continuation before a NUL, an escape before
        // a letter). Where the run does not step over line ends (Mojo),
        // such a backslash before a carriage return escapes the line end:
        // the string goes on, and the run is left to the generated lexer
        // as before a brace of a format string (below).
        for (;;) {
          lexer->mark_end(lexer);  // before this backslash
          py_advance(lexer);
          bool escapes = false;
          if (lexer->lookahead == end_character || lexer->lookahead == '\\') {
            py_advance(lexer);
            escapes = true;
          }
          if (options.raw_steps_line_end) {
            if (lexer->lookahead == '\r') {
              py_advance(lexer);
              if (lexer->lookahead == '\n') py_advance(lexer);
              escapes = true;
            } else if (lexer->lookahead == '\n') {
              py_advance(lexer);
              escapes = true;
            }
          }
          if (!escapes) {
            // The last backslash; the end stays before it.
            if (lexer->lookahead == '\r') after_raw_run = false;
            break;
          }
          after_raw_run = true;
          if (lexer->lookahead != '\\') {
            lexer->mark_end(lexer);
            break;
          }
        }
        continue;
      }
      if (flags & PY_BYTES) {
        py_advance(lexer);
        if (lexer->lookahead == 'N' || lexer->lookahead == 'u' || lexer->lookahead == 'U') {
          // Not escapes in a bytes literal: plain text.
          py_advance(lexer);
          py_advance(lexer);
          has_content = true;
          continue;
        }
        return PY_CONTENT_DECLINE;
      }
      // The escape itself belongs to the generated lexer.
      return PY_CONTENT_DECLINE;
    }
    if (c == 0) {
      // The text read up to the end of the input is content: declined, it
      // would be read again from every token that the generated lexer
      // finds in it.
      if (has_content) {
        lexer->mark_end(lexer);
        return PY_CONTENT_TOKEN;
      }
      return after_raw_run ? PY_CONTENT_TOKEN : PY_CONTENT_AT_EOF;
    }
    if ((c == '{' || c == '}') && (flags & options.format_mask)) {
      // A raw run right before the brace is left to the generated lexer:
      // its escapes are nodes of a valid string's content. The scan before
      // each reads the rest of the run again; the state is restored from
      // the last token before every scan, so nothing keeps where it ends.
      lexer->mark_end(lexer);
      return has_content ? PY_CONTENT_TOKEN : PY_CONTENT_DECLINE;
    }
    if ((c == '{' || c == '}') && has_content && options.text_ends_at_brace) {
      lexer->mark_end(lexer);
      return PY_CONTENT_TOKEN;
    }
    if (c == '{' && options.stop_at_open_brace) {
      *has_content_out = has_content;
      return PY_CONTENT_OPEN_BRACE;
    }
    if (c == end_character) {
      if (flags & PY_TRIPLE) {
        lexer->mark_end(lexer);
        py_advance(lexer);
        if (lexer->lookahead == end_character) {
          py_advance(lexer);
          if (lexer->lookahead == end_character) {
            if (has_content) return PY_CONTENT_TOKEN;
            py_advance(lexer);
            lexer->mark_end(lexer);
            return PY_CONTENT_END;
          }
        }
        // One or two quotes inside a triple-quoted string are text.
        lexer->mark_end(lexer);
        return PY_CONTENT_TOKEN;
      }
      if (has_content) {
        lexer->mark_end(lexer);
        return PY_CONTENT_TOKEN;
      }
      py_advance(lexer);
      lexer->mark_end(lexer);
      return PY_CONTENT_END;
    }
    if (c == '\n' && has_content && !(flags & PY_TRIPLE)) {
      // An unterminated single-line string.
      return after_raw_run ? PY_CONTENT_TOKEN : PY_CONTENT_DECLINE;
    }
    py_advance(lexer);
    has_content = true;
  }
}

// How leading white space is measured in one dialect.
typedef struct {
  // Widths are counted modulo this mask plus one (0xFFFF: 16-bit widths).
  uint32_t width_mask;
  // Python's rule: a comment is measured only where a layout token (or
  // "except") may follow, and only after a line end; Mojo's: every comment
  // is passed over, without counting as a line end.
  bool comment_needs_line_end;
  // Whether a backslash right before the end of the input continues the
  // line (Python) or makes the scan decline (Mojo).
  bool continuation_at_eof;
  // Whether the end of input is asked of the lexer (Python) or is a
  // lookahead of 0 (Mojo).
  bool use_eof;
  // Whether a line continuation is a token of the generated lexer (Python)
  // rather than white space that it skips (Mojo). Then a continuation
  // before any line end is left to that lexer: the scan declines there and
  // measures again after it, so a run of them is not read again after each
  // one. White space skipped ends the run in one token, so Mojo reads on.
  bool continuation_is_token;
} PyLayoutOptions;

typedef struct {
  uint32_t width;
  bool found_end_of_line;
  bool at_eof;
  // The width of the first comment line passed over, -1 if none.
  int32_t first_comment_indent;
} PyLayout;

static inline bool py_at_eof(TSLexer *lexer, PyLayoutOptions options) {
  return options.use_eof ? lexer->eof(lexer) : lexer->lookahead == 0;
}

// Skips the white space, line ends, comment lines and continuations that
// precede the next token and measures the indentation of its line. Returns
// false when the scan must decline. `comments_matter` tells, for Python's
// comment rule, whether a layout token may follow here.
static inline bool py_measure_layout(TSLexer *lexer, PyLayoutOptions options,
                                     bool comments_matter, PyLayout *layout) {
  uint32_t width = 0;
  bool found_end_of_line = false;
  int32_t first_comment_indent = -1;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '\n') {
      found_end_of_line = true;
      width = 0;
      py_skip(lexer);
    } else if (c == ' ') {
      width = (width + 1) & options.width_mask;
      py_skip(lexer);
    } else if (c == '\r' || c == '\f') {
      width = 0;
      py_skip(lexer);
    } else if (c == '\t') {
      width = (width + 8) & options.width_mask;
      py_skip(lexer);
    } else if (c == '#' && (comments_matter || !options.comment_needs_line_end)) {
      // A comment after code on the same line belongs to that line.
      if (options.comment_needs_line_end && !found_end_of_line) return false;
      if (first_comment_indent == -1) first_comment_indent = (int32_t)width;
      while (lexer->lookahead && lexer->lookahead != '\n') py_skip(lexer);
      if (options.comment_needs_line_end) {
        py_skip(lexer);
        found_end_of_line = true;
      } else if (lexer->lookahead == '\n') {
        py_skip(lexer);
      }
      width = 0;
    } else if (c == '\\') {
      py_skip(lexer);
      if (lexer->lookahead == '\r') py_skip(lexer);
      if (lexer->lookahead == '\n') {
        if (options.continuation_is_token && !found_end_of_line) return false;
        py_skip(lexer);
      } else if (options.continuation_at_eof && lexer->eof(lexer)) {
        py_skip(lexer);
      } else {
        return false;
      }
    } else {
      break;
    }
  }
  layout->at_eof = py_at_eof(lexer, options);
  layout->width = layout->at_eof ? 0 : width;
  layout->found_end_of_line = found_end_of_line;
  layout->first_comment_indent = first_comment_indent;
  return true;
}

// Whether error recovery may open an indentation level of this width. A
// level wider than a save keeps comes back narrower from the saved state
// of the empty token, so the same line would open it again at every try
// of the recovering parser, until the saved state is full.
static inline bool py_recovery_may_indent(uint32_t width, uint32_t saved_width_max) {
  return width <= saved_width_max;
}

// The flag a prefix letter adds to a string: a flag value, 0 for a letter
// that adds none, -1 for a character that ends the prefix.
typedef int (*PyPrefixFlag)(int32_t c);

// Reads a string's prefix letters and opening quote(s), marking the token's
// end after them. Returns the flags of the new string, or 0 when no quote
// follows the prefix. Two quotes open an empty string: the token holds the
// first, and the second is read as the string's end.
static inline uint8_t py_scan_string_start(TSLexer *lexer, PyPrefixFlag prefix_flag) {
  uint8_t flags = 0;
  for (;;) {
    int flag = prefix_flag(lexer->lookahead);
    if (flag < 0) break;
    flags |= (uint8_t)flag;
    py_advance(lexer);
  }
  int32_t quote = lexer->lookahead;
  if (quote == '`') {
    py_advance(lexer);
    lexer->mark_end(lexer);
    return flags | PY_BACK_QUOTE;
  }
  if (quote != '\'' && quote != '"') return 0;
  uint8_t quote_flag = quote == '\'' ? PY_SINGLE_QUOTE : PY_DOUBLE_QUOTE;
  py_advance(lexer);
  lexer->mark_end(lexer);
  if (lexer->lookahead == quote) {
    py_advance(lexer);
    if (lexer->lookahead == quote) {
      py_advance(lexer);
      lexer->mark_end(lexer);
      return flags | quote_flag | PY_TRIPLE;
    }
  }
  return flags | quote_flag;
}

// The scanner of Python and of the dialects written in C: their external
// tokens begin with these twelve, in this order.
enum PyTokenType {
  PY_NEWLINE,
  PY_INDENT,
  PY_DEDENT,
  PY_STRING_START,
  PY_STRING_CONTENT,
  PY_ESCAPE_INTERPOLATION,
  PY_STRING_END,
  PY_COMMENT,
  PY_CLOSE_BRACKET,
  PY_CLOSE_PAREN,
  PY_CLOSE_BRACE,
  PY_EXCEPT,
};

#ifndef __cplusplus
#include <stdlib.h>

#include "tree_sitter/array.h"

typedef struct {
  // Open indentation levels, outermost first; entry 0 is the base width 0.
  Array(uint16_t) indents;
  // Flags of the open string literals, outermost first.
  Array(uint8_t) delimiters;
  // Set when a format string opens, cleared when any string closes.
  bool in_format_string;
} PyScannerState;

static inline void py_state_init(PyScannerState *scanner) {
  array_init(&scanner->indents);
  array_init(&scanner->delimiters);
  array_push(&scanner->indents, 0);
  scanner->in_format_string = false;
}

// Back to the state of a new scanner.
static inline void py_state_reset(PyScannerState *scanner) {
  array_delete(&scanner->delimiters);
  array_delete(&scanner->indents);
  array_push(&scanner->indents, 0);
  scanner->in_format_string = false;
}

static inline void py_state_free(PyScannerState *scanner) {
  array_delete(&scanner->indents);
  array_delete(&scanner->delimiters);
}

// Writes the in-format flag at `buffer`, then the delimiter count (at most
// 255) and that many delimiters. Returns the bytes written.
static inline unsigned py_serialize_strings(const PyScannerState *scanner, char *buffer) {
  unsigned size = 0;
  buffer[size++] = (char)scanner->in_format_string;
  uint32_t count = scanner->delimiters.size;
  if (count > UINT8_MAX) count = UINT8_MAX;
  buffer[size++] = (char)count;
  if (count > 0) memcpy(&buffer[size], scanner->delimiters.contents, count);
  return size + count;
}

// Reads what py_serialize_strings wrote, from a state of `length` bytes;
// returns the offset after it. A delimiter count larger than the bytes
// that follow only comes from a foreign state: no byte past the length is
// read.
static inline unsigned py_deserialize_strings(PyScannerState *scanner, const char *buffer,
                                              unsigned length) {
  unsigned size = 0;
  if (length == 0) return 0;
  scanner->in_format_string = buffer[size++] != 0;
  if (size == length) return size;
  unsigned count = (uint8_t)buffer[size++];
  if (count > length - size) count = length - size;
  if (count > 0) {
    array_reserve(&scanner->delimiters, count);
    scanner->delimiters.size = count;
    memcpy(scanner->delimiters.contents, &buffer[size], count);
  }
  return size + count;
}

// The indentation levels after the first (the base width 0 is implied),
// from `size` on: two bytes each, low byte first, while the length before
// a write is at most 1022. The innermost levels are dropped when the stack
// does not fit. Returns the new length.
static inline unsigned py_serialize_indents_16(const PyScannerState *scanner, char *buffer,
                                               unsigned size) {
  for (uint32_t iter = 1;
       iter < scanner->indents.size && size <= TREE_SITTER_SERIALIZATION_BUFFER_SIZE - 2; ++iter) {
    uint16_t indent_value = *array_get(&scanner->indents, iter);
    buffer[size++] = (char)(indent_value & 0xFF);
    buffer[size++] = (char)(indent_value >> 8);
  }
  return size;
}

// The same with one byte per level, the low 8 bits of its width, while
// the length before a write is below 1024.
static inline unsigned py_serialize_indents_8(const PyScannerState *scanner, char *buffer,
                                              unsigned size) {
  for (uint32_t iter = 1;
       iter < scanner->indents.size && size < TREE_SITTER_SERIALIZATION_BUFFER_SIZE; ++iter) {
    buffer[size++] = (char)(*array_get(&scanner->indents, iter) & 0xFF);
  }
  return size;
}

// Pushes the widths saved from `size` up to `length`; a single trailing
// byte is ignored.
static inline void py_deserialize_indents_16(PyScannerState *scanner, const char *buffer,
                                             unsigned size, unsigned length) {
  for (; size + 1 < length; size += 2) {
    uint16_t indent_value = (uint16_t)((uint8_t)buffer[size] | ((uint8_t)buffer[size + 1] << 8));
    array_push(&scanner->indents, indent_value);
  }
}

static inline void py_deserialize_indents_8(PyScannerState *scanner, const char *buffer,
                                            unsigned size, unsigned length) {
  for (; size < length; ++size) array_push(&scanner->indents, (uint8_t)buffer[size]);
}

static inline PyScannerState *py_state_new(void) {
  PyScannerState *scanner = (PyScannerState *)calloc(1, sizeof(PyScannerState));
  py_state_init(scanner);
  return scanner;
}

static inline void py_state_delete(PyScannerState *scanner) {
  py_state_free(scanner);
  free(scanner);
}

// What tells one C dialect's scanner from another's.
typedef struct {
  PyContentOptions content;
  PyLayoutOptions layout;
  PyPrefixFlag prefix_flag;
  // Flags that make a string a format string ("{{" escapes, the in-format
  // flag).
  uint8_t format_mask;
  // Snakemake: "{" outside a format string opens a wildcard; the routine
  // claims a token and returns true. NULL elsewhere.
  bool (*open_brace)(void *context, TSLexer *lexer, bool has_content);
  // The widest indentation level that a save keeps whole (255 where each
  // level is saved as one byte).
  uint32_t saved_width_max;
} PyDialect;


// One scan: escaped braces, string content, layout tokens and string
// starts, in this order. `escapes_allowed` turns the escaped-brace step
// off; `extra_bracket` is a further open-bracket context of the dialect.
static inline bool py_scan(PyScannerState *scanner, TSLexer *lexer, const bool *valid_symbols,
                           const PyDialect *dialect, bool escapes_allowed, bool extra_bracket,
                           void *context) {
  // No parse state admits both; only error recovery marks every token valid.
  bool error_recovery_mode = valid_symbols[PY_STRING_CONTENT] && valid_symbols[PY_INDENT];
  bool within_brackets = valid_symbols[PY_CLOSE_BRACE] || valid_symbols[PY_CLOSE_PAREN] ||
                         valid_symbols[PY_CLOSE_BRACKET] || extra_bracket;

  if (escapes_allowed && valid_symbols[PY_ESCAPE_INTERPOLATION] && scanner->delimiters.size > 0 &&
      (lexer->lookahead == '{' || lexer->lookahead == '}') && !error_recovery_mode) {
    uint8_t delimiter = *array_back(&scanner->delimiters);
    if (delimiter & dialect->format_mask) {
      lexer->mark_end(lexer);
      int32_t brace = lexer->lookahead;
      py_advance(lexer);
      if (lexer->lookahead == brace) {
        py_advance(lexer);
        lexer->mark_end(lexer);
        lexer->result_symbol = PY_ESCAPE_INTERPOLATION;
        return true;
      }
      return false;
    }
  }

  if (valid_symbols[PY_STRING_CONTENT] && scanner->delimiters.size > 0 && !error_recovery_mode) {
    uint8_t delimiter = *array_back(&scanner->delimiters);
    bool has_content = false;
    switch (py_scan_string_content(lexer, delimiter, dialect->content, &has_content)) {
      case PY_CONTENT_DECLINE:
        return false;
      case PY_CONTENT_TOKEN:
        lexer->result_symbol = PY_STRING_CONTENT;
        return true;
      case PY_CONTENT_END:
        array_pop(&scanner->delimiters);
        scanner->in_format_string = false;
        lexer->result_symbol = PY_STRING_END;
        return true;
      case PY_CONTENT_OPEN_BRACE:
        return dialect->open_brace(context, lexer, has_content);
      case PY_CONTENT_AT_EOF:
        break;
    }
  }

  // Layout tokens are empty: what is passed over here is read again after
  // the token.
  lexer->mark_end(lexer);

  bool comments_matter = valid_symbols[PY_INDENT] || valid_symbols[PY_DEDENT] ||
                         valid_symbols[PY_NEWLINE] || valid_symbols[PY_EXCEPT];
  PyLayout layout;
  if (!py_measure_layout(lexer, dialect->layout, comments_matter, &layout)) return false;

  if (layout.at_eof || layout.found_end_of_line) {
    uint32_t current_indent = *array_back(&scanner->indents);

    if (valid_symbols[PY_INDENT] && layout.width > current_indent &&
        (!error_recovery_mode || py_recovery_may_indent(layout.width, dialect->saved_width_max))) {
      array_push(&scanner->indents, (uint16_t)layout.width);
      lexer->result_symbol = PY_INDENT;
      return true;
    }

    bool next_is_quote =
        lexer->lookahead == '\'' || lexer->lookahead == '"' || lexer->lookahead == '`';
    // A dedent is produced even where the grammar does not expect one,
    // unless a newline, a string or a closing bracket may still come. A
    // comment line indented like the enclosing block keeps it open.
    if ((valid_symbols[PY_DEDENT] ||
         (!valid_symbols[PY_NEWLINE] && !(valid_symbols[PY_STRING_START] && next_is_quote) &&
          !within_brackets)) &&
        layout.width < current_indent && !scanner->in_format_string &&
        layout.first_comment_indent < (int32_t)current_indent) {
      array_pop(&scanner->indents);
      lexer->result_symbol = PY_DEDENT;
      return true;
    }

    if (valid_symbols[PY_NEWLINE] && !error_recovery_mode) {
      lexer->result_symbol = PY_NEWLINE;
      return true;
    }
  }

  if (layout.first_comment_indent == -1 && valid_symbols[PY_STRING_START]) {
    uint8_t flags = py_scan_string_start(lexer, dialect->prefix_flag);
    if (flags == 0) return false;
    array_push(&scanner->delimiters, flags);
    scanner->in_format_string = (flags & dialect->format_mask) != 0;
    lexer->result_symbol = PY_STRING_START;
    return true;
  }

  return false;
}
#endif

#endif  // QUILLMERE_PYTHON_FAMILY_SCANNER_H
