// External scanner of the C# grammar: the pieces of interpolated strings
// (starts, quotes, interpolation braces, literal text), raw string literals,
// and four tokens that need more lookahead than the main lexer has: the "("
// of a lambda's implicit parameter list with modifiers, the "#if" of a
// conditional block followed by "else", the optional ";" after a body and
// the "?" of a conditional access. Interpolated strings nest, so a stack
// holds the open ones; all work is done on the innermost entry.

#include "tree_sitter/parser.h"
#include "tree_sitter/array.h"
#include "quillmere_charclass.h"

#include <assert.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

enum TokenType {
  OPTIONAL_SEMI,
  INTERPOLATION_REGULAR_START,
  INTERPOLATION_VERBATIM_START,
  INTERPOLATION_RAW_START,
  INTERPOLATION_START_QUOTE,
  INTERPOLATION_END_QUOTE,
  INTERPOLATION_OPEN_BRACE,
  INTERPOLATION_CLOSE_BRACE,
  INTERPOLATION_STRING_CONTENT,
  RAW_STRING_START,
  RAW_STRING_END,
  RAW_STRING_CONTENT,
  LAMBDA_PAREN_OPEN,
  PREPROC_IF_BEFORE_ELSE,
  CONDITIONAL_ACCESS_QUESTION,
};

enum {
  STRING_REGULAR = 0x1,
  STRING_VERBATIM = 0x2,
  STRING_RAW = 0x4,
};

typedef struct {
  uint8_t dollar_count;
  uint8_t open_brace_count;
  uint8_t quote_count;
  uint32_t flags;
} InterpolatedString;

typedef struct {
  uint8_t raw_quote_count;
  Array(InterpolatedString) interpolation_stack;
} CSharpScanner;

typedef enum { LAMBDA_NONE, LAMBDA_REFUSED, LAMBDA_CLAIMED } LambdaParenResult;

// Bytes per stack entry in the saved state, and the bytes before the first.
#define ENTRY_SIZE 4
#define HEADER_SIZE 2

static inline void consume(TSLexer *lexer) { lexer->advance(lexer, false); }

static inline void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

// The white space that the generated lexers skip.
static inline bool is_grammar_space(int32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == ' ' || c == 0x00A0 || c == 0x3000 || c == 0xFEFF;
}

static inline bool is_word_char(int32_t c) { return c == '_' || quillmere_iswalnum(c); }

static inline bool is_blank_or_line_end(int32_t c) {
  return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

// Skips the rest of a block comment whose "/*" is consumed. False when the
// input ends before its "*/".
static bool skip_block_comment(TSLexer *lexer) {
  while (lexer->lookahead != 0) {
    if (lexer->lookahead == '*') {
      consume(lexer);
      if (lexer->lookahead == '/') {
        consume(lexer);
        return true;
      }
    } else {
      consume(lexer);
    }
  }
  return false;
}

// Consumes the blanks, line ends and comments between the words that a
// lookahead reads. A solidus that starts no comment is consumed and ends it.
static void skip_blanks_and_comments(TSLexer *lexer) {
  for (;;) {
    int32_t c = lexer->lookahead;
    if (is_blank_or_line_end(c)) {
      consume(lexer);
    } else if (c == '/') {
      consume(lexer);
      if (lexer->lookahead == '/') {
        while (lexer->lookahead != 0 && lexer->lookahead != '\n') consume(lexer);
      } else if (lexer->lookahead == '*') {
        consume(lexer);
        skip_block_comment(lexer);
      } else {
        return;
      }
    } else {
      return;
    }
  }
}

// Consumes a run of double quotes and returns its length, modulo 256.
static uint8_t consume_quote_run(TSLexer *lexer, uint8_t count) {
  while (lexer->lookahead == '"') {
    consume(lexer);
    count++;
  }
  return count;
}

void *tree_sitter_c_sharp_external_scanner_create(void) {
  return calloc(1, sizeof(CSharpScanner));
}

void tree_sitter_c_sharp_external_scanner_destroy(void *payload) {
  CSharpScanner *scanner = (CSharpScanner *)payload;
  if (scanner == NULL) return;
  array_delete(&scanner->interpolation_stack);
  free(scanner);
}

unsigned tree_sitter_c_sharp_external_scanner_serialize(void *payload, char *buffer) {
  CSharpScanner *scanner = (CSharpScanner *)payload;
  uint32_t count = scanner->interpolation_stack.size;
  if (HEADER_SIZE + ENTRY_SIZE * (size_t)count > TREE_SITTER_SERIALIZATION_BUFFER_SIZE) return 0;
  buffer[0] = (char)scanner->raw_quote_count;
  buffer[1] = (char)count;
  for (uint32_t i = 0; i < count; i++) {
    const InterpolatedString *entry = &scanner->interpolation_stack.contents[i];
    char *out = buffer + HEADER_SIZE + ENTRY_SIZE * i;
    out[0] = (char)entry->dollar_count;
    out[1] = (char)entry->open_brace_count;
    out[2] = (char)entry->quote_count;
    out[3] = (char)(entry->flags & 0xFF);
  }
  return HEADER_SIZE + ENTRY_SIZE * count;
}

// A state of length 0 is a new payload's. Any other length must be that of
// the header and the entries it announces; a shorter state is refused before
// anything beyond its end is read.
void tree_sitter_c_sharp_external_scanner_deserialize(void *payload, const char *buffer,
                                                      unsigned length) {
  CSharpScanner *scanner = (CSharpScanner *)payload;
  scanner->raw_quote_count = 0;
  array_clear(&scanner->interpolation_stack);
  unsigned size = 0;
  if (length > 0) {
    size = HEADER_SIZE;
    if (length >= HEADER_SIZE) size += ENTRY_SIZE * (uint8_t)buffer[1];
  }
  if (length > 0 && size <= length) {
    uint32_t count = (uint8_t)buffer[1];
    scanner->raw_quote_count = (uint8_t)buffer[0];
    array_reserve(&scanner->interpolation_stack, count);
    for (uint32_t i = 0; i < count; i++) {
      const char *in = buffer + HEADER_SIZE + ENTRY_SIZE * i;
      InterpolatedString entry = {(uint8_t)in[0], (uint8_t)in[1], (uint8_t)in[2], (uint8_t)in[3]};
      array_push(&scanner->interpolation_stack, entry);
    }
  }
  assert(size == length);
}

// The "(" of a lambda whose parameters are names with at least one of the
// modifiers ref, out, in or readonly, followed by "=>".
static LambdaParenResult lambda_paren_lookahead(TSLexer *lexer) {
  while (quillmere_iswspace(lexer->lookahead)) skip(lexer);
  if (lexer->lookahead != '(') return LAMBDA_NONE;
  consume(lexer);
  lexer->mark_end(lexer);
  skip_blanks_and_comments(lexer);
  if (lexer->lookahead == 0) return LAMBDA_REFUSED;

  bool expect_parameter = true;
  bool modifier_seen = false;
  for (;;) {
    if (lexer->lookahead == ')') {
      consume(lexer);
      skip_blanks_and_comments(lexer);
      if (modifier_seen && lexer->lookahead == '=') {
        consume(lexer);
        if (lexer->lookahead == '>') {
          lexer->result_symbol = LAMBDA_PAREN_OPEN;
          return LAMBDA_CLAIMED;
        }
      }
      return LAMBDA_REFUSED;
    }
    if (!expect_parameter) {
      if (lexer->lookahead != ',') return LAMBDA_REFUSED;
      consume(lexer);
      expect_parameter = true;
    } else {
      // Words up to the parameter's name: modifiers, then the name.
      for (;;) {
        skip_blanks_and_comments(lexer);
        if (lexer->lookahead != '_' && !quillmere_iswalpha(lexer->lookahead)) {
          return LAMBDA_REFUSED;
        }
        // The longest modifier has eight letters; longer words are names.
        char word[9];
        unsigned word_length = 0;
        while (is_word_char(lexer->lookahead)) {
          if (word_length < sizeof(word) - 1) {
            word[word_length] = lexer->lookahead < 0x80 ? (char)lexer->lookahead : '?';
          }
          word_length++;
          consume(lexer);
        }
        if (word_length >= sizeof(word)) word_length = 0;
        word[word_length] = '\0';
        if (strcmp(word, "ref") == 0 || strcmp(word, "out") == 0 || strcmp(word, "in") == 0 ||
            strcmp(word, "readonly") == 0) {
          modifier_seen = true;
        } else if (strcmp(word, "scoped") != 0) {
          break;
        }
      }
      expect_parameter = false;
    }
    skip_blanks_and_comments(lexer);
    if (lexer->lookahead == 0) return LAMBDA_REFUSED;
  }
}

// A conditional directive "#if" whose line is followed, after blank lines
// and comments, by the word "else".
static bool preproc_if_before_else(TSLexer *lexer) {
  while (quillmere_iswspace(lexer->lookahead)) skip(lexer);
  if (lexer->lookahead != '#') return false;
  consume(lexer);
  while (lexer->lookahead == ' ' || lexer->lookahead == '\t') consume(lexer);
  static const char if_word[] = "if";
  for (const char *p = if_word; *p; p++) {
    if (lexer->lookahead != *p) return false;
    consume(lexer);
  }
  if (is_word_char(lexer->lookahead)) return false;
  lexer->mark_end(lexer);
  while (lexer->lookahead != 0 && lexer->lookahead != '\n') consume(lexer);
  skip_blanks_and_comments(lexer);
  static const char else_word[] = "else";
  for (const char *p = else_word; *p; p++) {
    if (lexer->lookahead != *p) return false;
    consume(lexer);
  }
  if (is_word_char(lexer->lookahead)) return false;
  lexer->result_symbol = PREPROC_IF_BEFORE_ELSE;
  return true;
}

// The "?" of a conditional access: a question mark followed, after white
// space and comments, by a full stop that starts no number.
static bool conditional_access_question(TSLexer *lexer, bool *claimed) {
  *claimed = false;
  while (is_grammar_space(lexer->lookahead)) skip(lexer);
  if (lexer->lookahead != '?') return false;
  *claimed = true;
  consume(lexer);
  lexer->mark_end(lexer);
  for (;;) {
    int32_t c = lexer->lookahead;
    if (is_grammar_space(c)) {
      consume(lexer);
    } else if (c == '/') {
      consume(lexer);
      if (lexer->lookahead == '/') {
        while (lexer->lookahead != 0 && lexer->lookahead != '\n' && lexer->lookahead != '\r') {
          consume(lexer);
        }
      } else if (lexer->lookahead == '*') {
        consume(lexer);
        if (!skip_block_comment(lexer)) return false;
      } else {
        return false;
      }
    } else if (c == '.') {
      consume(lexer);
      if (lexer->lookahead >= '0' && lexer->lookahead <= '9') return false;
      lexer->result_symbol = CONDITIONAL_ACCESS_QUESTION;
      return true;
    } else {
      return false;
    }
  }
}

// At a left brace inside an interpolated string: marks the end of the text
// before it and consumes the braces that the string needs to open an
// interpolation. True when they open one here (the run reaches the string's
// brace count and no further brace follows); otherwise the braces are text.
static bool opens_interpolation(TSLexer *lexer, const InterpolatedString *string,
                                uint8_t *brace_count) {
  lexer->mark_end(lexer);
  while (*brace_count < string->open_brace_count && lexer->lookahead == '{') {
    consume(lexer);
    (*brace_count)++;
  }
  return *brace_count == string->open_brace_count &&
         (*brace_count == 0 || lexer->lookahead != '{');
}

// Literal text of an interpolated string, up to the next quote, escape,
// line end (regular strings) or interpolation. `brace_count` holds the left
// braces that the opening-brace step consumed without opening one.
static bool scan_string_content(TSLexer *lexer, const InterpolatedString *string,
                                uint8_t brace_count, bool content_seen) {
  while (lexer->lookahead != 0) {
    int32_t c = lexer->lookahead;
    if (string->flags & STRING_RAW) {
      if (c == '"') {
        lexer->mark_end(lexer);
        consume(lexer);
        if (lexer->lookahead == '"') {
          uint8_t run = consume_quote_run(lexer, 1);
          if (run == string->quote_count) return content_seen;
        }
        c = lexer->lookahead;
      }
      if (c == '{') {
        if (opens_interpolation(lexer, string, &brace_count)) return content_seen;
        c = lexer->lookahead;
      }
      consume(lexer);
      if (c != '{') brace_count = 0;
      content_seen = true;
    } else if (string->flags & STRING_VERBATIM) {
      if (c == '"') {
        lexer->mark_end(lexer);
        consume(lexer);
        if (lexer->lookahead != '"') return content_seen;
        consume(lexer);
      } else if (c == '{') {
        if (opens_interpolation(lexer, string, &brace_count)) return content_seen;
        consume(lexer);
        brace_count = 0;
        content_seen = true;
      } else {
        consume(lexer);
        brace_count = 0;
        content_seen = true;
      }
    } else if (string->flags & STRING_REGULAR) {
      if (c == '\n' || c == '"' || c == '\\') {
        lexer->mark_end(lexer);
        return content_seen;
      }
      if (c == '{') {
        if (opens_interpolation(lexer, string, &brace_count)) return content_seen;
        consume(lexer);
        brace_count = 0;
        content_seen = true;
      } else {
        consume(lexer);
        brace_count = 0;
        content_seen = true;
      }
    } else {
      consume(lexer);
      brace_count = 0;
      content_seen = true;
    }
  }
  lexer->mark_end(lexer);
  return content_seen;
}

bool tree_sitter_c_sharp_external_scanner_scan(void *payload, TSLexer *lexer,
                                               const bool *valid_symbols) {
  CSharpScanner *scanner = (CSharpScanner *)payload;
  uint8_t quote_count = 0;
  bool content_seen = false;

  if (valid_symbols[LAMBDA_PAREN_OPEN]) {
    LambdaParenResult result = lambda_paren_lookahead(lexer);
    if (result == LAMBDA_CLAIMED) return true;
    if (result == LAMBDA_REFUSED) return false;
  }

  if (valid_symbols[PREPROC_IF_BEFORE_ELSE]) return preproc_if_before_else(lexer);

  // Only error recovery asks for both.
  if (valid_symbols[OPTIONAL_SEMI] && valid_symbols[INTERPOLATION_REGULAR_START]) return false;

  if (valid_symbols[CONDITIONAL_ACCESS_QUESTION]) {
    bool claimed;
    bool found = conditional_access_question(lexer, &claimed);
    if (claimed) return found;
  }

  if (valid_symbols[OPTIONAL_SEMI]) {
    lexer->result_symbol = OPTIONAL_SEMI;
    if (lexer->lookahead == ';') consume(lexer);
    return true;
  }

  if (valid_symbols[RAW_STRING_START]) {
    while (quillmere_iswspace(lexer->lookahead)) skip(lexer);
    if (lexer->lookahead == '"') {
      quote_count = consume_quote_run(lexer, 0);
      if (quote_count >= 3) {
        scanner->raw_quote_count = quote_count;
        lexer->result_symbol = RAW_STRING_START;
        return true;
      }
    }
  }

  if (valid_symbols[RAW_STRING_END] && lexer->lookahead == '"') {
    quote_count = consume_quote_run(lexer, quote_count);
    if (quote_count == scanner->raw_quote_count) {
      scanner->raw_quote_count = 0;
      lexer->result_symbol = RAW_STRING_END;
      return true;
    }
    content_seen = quote_count != 0;
  }

  if (valid_symbols[RAW_STRING_CONTENT]) {
    lexer->result_symbol = RAW_STRING_CONTENT;
    while (lexer->lookahead != 0) {
      if (lexer->lookahead == '"') {
        lexer->mark_end(lexer);
        uint8_t run = consume_quote_run(lexer, 0);
        if (run == scanner->raw_quote_count) return true;
        consume(lexer);
      } else {
        consume(lexer);
      }
    }
    lexer->mark_end(lexer);
    return true;
  }

  if (valid_symbols[INTERPOLATION_REGULAR_START] || valid_symbols[INTERPOLATION_VERBATIM_START] ||
      valid_symbols[INTERPOLATION_RAW_START]) {
    while (quillmere_iswspace(lexer->lookahead)) skip(lexer);
    bool verbatim = false;
    if (lexer->lookahead == '@') {
      consume(lexer);
      verbatim = true;
    }
    if (lexer->lookahead == '$' && quote_count == 0) {
      uint8_t dollar_count = 0;
      while (lexer->lookahead == '$') {
        consume(lexer);
        dollar_count++;
      }
      if (lexer->lookahead == '"' || lexer->lookahead == '@') {
        if (lexer->lookahead == '@') {
          consume(lexer);
          verbatim = true;
        }
        enum TokenType token = verbatim ? INTERPOLATION_VERBATIM_START : INTERPOLATION_REGULAR_START;
        lexer->mark_end(lexer);
        consume(lexer);
        uint32_t flags = verbatim ? (STRING_REGULAR | STRING_VERBATIM) : STRING_REGULAR;
        if (!verbatim && lexer->lookahead == '"') {
          consume(lexer);
          if (lexer->lookahead == '"') {
            token = INTERPOLATION_RAW_START;
            flags = STRING_RAW;
          }
        }
        InterpolatedString entry = {
            .dollar_count = dollar_count,
            .open_brace_count = 0,
            .quote_count = 0,
            .flags = flags,
        };
        array_push(&scanner->interpolation_stack, entry);
        lexer->result_symbol = token;
        return true;
      }
    }
  }

  if (valid_symbols[INTERPOLATION_START_QUOTE] && scanner->interpolation_stack.size > 0) {
    InterpolatedString *string = array_back(&scanner->interpolation_stack);
    if (string->flags & (STRING_REGULAR | STRING_VERBATIM)) {
      if (lexer->lookahead == '"') {
        consume(lexer);
        string->quote_count++;
      }
    } else {
      while (lexer->lookahead == '"') {
        consume(lexer);
        string->quote_count++;
      }
    }
    lexer->result_symbol = INTERPOLATION_START_QUOTE;
    return string->quote_count > 0;
  }

  if (valid_symbols[INTERPOLATION_END_QUOTE] && scanner->interpolation_stack.size > 0) {
    InterpolatedString *string = array_back(&scanner->interpolation_stack);
    if (string->flags & STRING_RAW) {
      quote_count = consume_quote_run(lexer, quote_count);
      if (quote_count == string->quote_count) {
        lexer->result_symbol = INTERPOLATION_END_QUOTE;
        array_pop(&scanner->interpolation_stack);
        return true;
      }
      content_seen = quote_count != 0;
    } else if (lexer->lookahead == '"') {
      consume(lexer);
      if (!(string->flags & STRING_VERBATIM) || lexer->lookahead != '"') {
        lexer->result_symbol = INTERPOLATION_END_QUOTE;
        array_pop(&scanner->interpolation_stack);
        return true;
      }
      consume(lexer);
      content_seen = true;
    }
  }

  uint8_t brace_count = 0;
  if (valid_symbols[INTERPOLATION_OPEN_BRACE] && scanner->interpolation_stack.size > 0 &&
      !content_seen && lexer->lookahead == '{') {
    InterpolatedString *string = array_back(&scanner->interpolation_stack);
    while (brace_count < string->dollar_count && lexer->lookahead == '{') {
      consume(lexer);
      brace_count++;
    }
    if (brace_count != 0 && brace_count == string->dollar_count && lexer->lookahead != '{') {
      string->open_brace_count = brace_count;
      lexer->result_symbol = INTERPOLATION_OPEN_BRACE;
      return true;
    }
  }

  if (valid_symbols[INTERPOLATION_CLOSE_BRACE] && scanner->interpolation_stack.size > 0 &&
      !content_seen) {
    InterpolatedString *string = array_back(&scanner->interpolation_stack);
    while (quillmere_iswspace(lexer->lookahead)) consume(lexer);
    if (lexer->lookahead != '}') return false;
    uint8_t count = 0;
    while (lexer->lookahead == '}') {
      consume(lexer);
      count++;
      if (count == string->open_brace_count) {
        string->open_brace_count = 0;
        lexer->result_symbol = INTERPOLATION_CLOSE_BRACE;
        return true;
      }
    }
    return false;
  }

  if (valid_symbols[INTERPOLATION_STRING_CONTENT] && scanner->interpolation_stack.size > 0) {
    lexer->result_symbol = INTERPOLATION_STRING_CONTENT;
    return scan_string_content(lexer, array_back(&scanner->interpolation_stack), brace_count,
                               content_seen);
  }

  return false;
}
