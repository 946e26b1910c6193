// External scanner of the Zsh grammar: here-documents, names after "$",
// the joints between the pieces of a word, braces and the closing tokens
// that end the contexts it keeps on a stack.

#include "quillmere_charclass.h"
#include "tree_sitter/array.h"
#include "tree_sitter/parser.h"

#include <assert.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

enum TokenType {
  HEREDOC_START,
  SIMPLE_HEREDOC_BODY,
  HEREDOC_BODY_BEGINNING,
  HEREDOC_CONTENT,
  HEREDOC_END,
  FILE_DESCRIPTOR,
  EMPTY_VALUE,
  CONCAT,
  CONCAT_REGEX,
  VARIABLE_NAME,
  SIMPLE_VARIABLE_NAME,
  SPECIAL_VARIABLE_NAME,
  TEST_OPERATOR,
  REGEX,
  REGEX_NO_SLASH,
  REGEX_NO_SPACE,
  EXPANSION_WORD,
  EXTGLOB_PATTERN,
  RAW_DOLLAR,
  BARE_DOLLAR,
  PEEK_BARE_DOLLAR,
  BRACE_START,
  BRACE_RANGE_START,
  IMMEDIATE_DOUBLE_HASH,
  ARRAY_STAR_TOKEN,
  ARRAY_AT_TOKEN,
  CLOSING_BRACE,
  CLOSING_BRACKET,
  CLOSING_PAREN,
  CLOSING_DOUBLE_PAREN,
  HEREDOC_ARROW,
  HEREDOC_ARROW_DASH,
  HERESTRING_ARROW,
  HASH_PATTERN,
  DOUBLE_HASH_PATTERN,
  ENTER_PATTERN,
  PATTERN_START,
  PATTERN_SUFFIX_START,
  NEWLINE,
  OPENING_PAREN,
  OPENING_DOUBLE_PAREN,
  OPENING_BRACKET,
  TEST_COMMAND_START,
  ESCAPED_OPEN_PAREN,
  ESCAPED_CLOSE_PAREN,
  TEST_COMMAND_END,
  ESAC,
  ZSH_EXTENDED_GLOB_FLAGS,
  DOUBLE_QUOTE,
  SINGLE_QUOTE,
  BACKTICK,
  ZSH_ARRAY_SUBSCRIPT_FLAGS,
  SUBSCRIPT_PATTERN_FLAGS,
  SUBSCRIPT_PATTERN_WORD,
  SUBSCRIPT_GLOB,
  DEFAULT_WORD,
  TEST_PATTERN_WORD,
  TEST_PATTERN_GLOB,
  ARITHMETIC_WORD,
  ARITHMETIC_CHAR_CODE,
  LONE_DOLLAR_WORD,
  SUBST_END,
  COLON_FUNCTION_NAME,
  MODIFIER_OTHER,
  BRACE_ELSE,
  BRACE_ELIF,
  ERROR_RECOVERY,
};

typedef enum {
  CTX_NONE,
  CTX_PARAMETER,
  CTX_ARITHMETIC,
  CTX_COMMAND,
  CTX_TEST,
  CTX_BRACE_EXPANSION,
  CTX_PARAMETER_PATTERN_SUFFIX,
  CTX_PARAMETER_PATTERN_SUBSTITUTE,
  CTX_STRING,
  CTX_COMPOUND,
  CTX_BACKTICK,
  CTX_RAW_STRING,
  CTX_SUBSCRIPT,
  CTX_MODIFIER_SUBST,
  CTX_COUNT,
} ContextKind;

const char *ContextNames[] = {
  "CTX_NONE",
  "CTX_PARAMETER",
  "CTX_ARITHMETIC",
  "CTX_COMMAND",
  "CTX_TEST",
  "CTX_BRACE_EXPANSION",
  "CTX_PARAMETER_PATTERN_SUFFIX",
  "CTX_PARAMETER_PATTERN_SUBSTITUTE",
  "CTX_STRING",
  "CTX_COMPOUND",
  "CTX_BACKTICK",
  "CTX_RAW_STRING",
  "CTX_SUBSCRIPT",
  "CTX_MODIFIER_SUBST",
};

typedef struct {
  bool literal_body;
  bool body_started;
  bool strip_indent;
  Array(char) delimiter;
  Array(char) end_candidate;
} HeredocEntry;

typedef struct {
  uint8_t extglob_paren_depth;
  uint8_t test_paren_depth;
  bool after_case_paren;
  Array(int32_t) context_stack;
  bool saved_column_valid;
  uint16_t saved_column;
  bool after_bare_dollar;
  bool after_quote_close;
  bool after_heredoc_redirect_newline;
  bool extglob_alternative;
  Array(HeredocEntry) heredocs;
} ZshScanner;

#define HEADER_SIZE 14
#define STATE_LIMIT 1023

static void heredoc_release(HeredocEntry *entry) {
  array_delete(&entry->delimiter);
  array_delete(&entry->end_candidate);
}

static void heredocs_clear(ZshScanner *scanner) {
  for (uint32_t i = 0; i < scanner->heredocs.size; i++) {
    heredoc_release(array_get(&scanner->heredocs, i));
  }
  array_clear(&scanner->heredocs);
}

static void reset_state(ZshScanner *scanner) {
  array_clear(&scanner->context_stack);
  scanner->extglob_paren_depth = 0;
  scanner->test_paren_depth = 0;
  scanner->after_case_paren = false;
  scanner->saved_column_valid = false;
  scanner->saved_column = 0;
  scanner->after_bare_dollar = false;
  scanner->after_quote_close = false;
  scanner->after_heredoc_redirect_newline = false;
  scanner->extglob_alternative = false;
  heredocs_clear(scanner);
}

void *tree_sitter_zsh_external_scanner_create(void) { return calloc(1, sizeof(ZshScanner)); }

void tree_sitter_zsh_external_scanner_destroy(void *payload) {
  ZshScanner *scanner = payload;
  if (scanner == NULL) return;
  heredocs_clear(scanner);
  array_delete(&scanner->heredocs);
  array_delete(&scanner->context_stack);
  free(scanner);
}

unsigned tree_sitter_zsh_external_scanner_serialize(void *payload, char *buffer) {
  ZshScanner *scanner = payload;
  if (scanner == NULL) return 0;
  if (scanner->context_stack.size > 255 || scanner->heredocs.size > 255) return 0;
  unsigned size = 0;
  buffer[size++] = (char)scanner->extglob_paren_depth;
  buffer[size++] = 0;
  buffer[size++] = 0;
  buffer[size++] = (char)scanner->context_stack.size;
  buffer[size++] = (char)scanner->heredocs.size;
  buffer[size++] = (char)scanner->saved_column_valid;
  buffer[size++] = (char)scanner->after_bare_dollar;
  buffer[size++] = (char)scanner->after_quote_close;
  buffer[size++] = (char)scanner->after_heredoc_redirect_newline;
  buffer[size++] = (char)scanner->test_paren_depth;
  buffer[size++] = (char)scanner->after_case_paren;
  buffer[size++] = (char)scanner->extglob_alternative;
  buffer[size++] = (char)(scanner->saved_column & 0xFF);
  buffer[size++] = (char)(scanner->saved_column >> 8);
  for (uint32_t i = 0; i < scanner->context_stack.size; i++) {
    buffer[size++] = (char)*array_get(&scanner->context_stack, i);
  }
  for (uint32_t i = 0; i < scanner->heredocs.size; i++) {
    HeredocEntry *entry = array_get(&scanner->heredocs, i);
    uint32_t length = entry->delimiter.size;
    if (size + 7 + length > STATE_LIMIT) return 0;
    buffer[size++] = (char)entry->literal_body;
    buffer[size++] = (char)entry->body_started;
    buffer[size++] = (char)entry->strip_indent;
    buffer[size++] = (char)(length & 0xFF);
    buffer[size++] = (char)((length >> 8) & 0xFF);
    buffer[size++] = (char)((length >> 16) & 0xFF);
    buffer[size++] = (char)((length >> 24) & 0xFF);
    if (length > 0) memcpy(&buffer[size], entry->delimiter.contents, length);
    size += length;
  }
  return size;
}

// Reads back what serialize wrote. Every read stays inside the buffer; a
// buffer whose contents do not account for exactly its length cannot come
// from serialize and stops the process.
void tree_sitter_zsh_external_scanner_deserialize(void *payload, const char *buffer,
                                                  unsigned length) {
  ZshScanner *scanner = payload;
  if (scanner == NULL) return;
  if (length == 0) {
    reset_state(scanner);
    return;
  }
  // Serialize never writes more than this.
  assert(length <= STATE_LIMIT);
  const uint8_t *bytes = (const uint8_t *)buffer;
  unsigned size = 0;
  uint8_t header[HEADER_SIZE] = {0};
  for (; size < HEADER_SIZE && size < length; size++) header[size] = bytes[size];
  scanner->extglob_paren_depth = header[0];
  unsigned contexts = header[3];
  unsigned heredocs = header[4];
  scanner->saved_column_valid = header[5] != 0;
  scanner->after_bare_dollar = header[6] != 0;
  scanner->after_quote_close = header[7] != 0;
  scanner->after_heredoc_redirect_newline = header[8] != 0;
  scanner->test_paren_depth = header[9];
  scanner->after_case_paren = header[10] != 0;
  scanner->extglob_alternative = header[11] != 0;
  scanner->saved_column = (uint16_t)(header[12] | (header[13] << 8));

  array_clear(&scanner->context_stack);
  for (unsigned i = 0; i < contexts && size < length; i++) {
    array_push(&scanner->context_stack, (int32_t)bytes[size++]);
  }

  uint32_t kept = 0;
  for (; kept < heredocs && size + 7 <= length; kept++) {
    if (kept == scanner->heredocs.size) {
      HeredocEntry fresh = {0};
      array_push(&scanner->heredocs, fresh);
    }
    HeredocEntry *entry = array_get(&scanner->heredocs, kept);
    entry->literal_body = bytes[size] != 0;
    entry->body_started = bytes[size + 1] != 0;
    entry->strip_indent = bytes[size + 2] != 0;
    uint32_t delimiter_length = (uint32_t)bytes[size + 3] | ((uint32_t)bytes[size + 4] << 8) |
                                ((uint32_t)bytes[size + 5] << 16) |
                                ((uint32_t)bytes[size + 6] << 24);
    size += 7;
    if (delimiter_length > length - size) delimiter_length = length - size;
    array_clear(&entry->delimiter);
    if (delimiter_length > 0) {
      array_extend(&entry->delimiter, delimiter_length, (const char *)&bytes[size]);
    }
    size += delimiter_length;
  }
  for (uint32_t i = kept; i < scanner->heredocs.size; i++) {
    heredoc_release(array_get(&scanner->heredocs, i));
  }
  scanner->heredocs.size = kept;
  assert(size == length);
}

static void advance(TSLexer *lexer) { lexer->advance(lexer, false); }
static void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

static bool is_blank(int32_t c) { return c == ' ' || c == '\t'; }
static bool is_space(int32_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
static bool is_digit(int32_t c) { return c >= '0' && c <= '9'; }
static bool is_name_start(int32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
static bool is_name_char(int32_t c) { return is_name_start(c) || is_digit(c); }

static int32_t top_context(const ZshScanner *scanner) {
  if (scanner->context_stack.size == 0) return CTX_NONE;
  return *array_back(&scanner->context_stack);
}

// The bytes serialize would write for the current state.
static uint32_t state_size(const ZshScanner *scanner) {
  uint32_t size = HEADER_SIZE + scanner->context_stack.size;
  for (uint32_t i = 0; i < scanner->heredocs.size; i++) {
    size += 7 + scanner->heredocs.contents[i].delimiter.size;
  }
  return size;
}

// The state is kept small enough to be saved whole: a token that would
// make it larger is declined rather than saved as nothing, which would
// drop every open context and pending here-document.
static bool state_has_room(const ZshScanner *scanner, uint32_t extra) {
  return state_size(scanner) + extra <= STATE_LIMIT;
}

static bool push_context(ZshScanner *scanner, int32_t kind) {
  if (scanner->context_stack.size >= 255 || !state_has_room(scanner, 1)) return false;
  array_push(&scanner->context_stack, kind);
  return true;
}

static void pop_context(ZshScanner *scanner) {
  if (scanner->context_stack.size > 0) (void)array_pop(&scanner->context_stack);
}

static bool in_parameter(const ZshScanner *scanner) {
  int32_t top = top_context(scanner);
  return top == CTX_PARAMETER || top == CTX_PARAMETER_PATTERN_SUFFIX ||
         top == CTX_PARAMETER_PATTERN_SUBSTITUTE;
}

// Ends the token here and remembers the column for the next scan.
static void remember_column(ZshScanner *scanner, TSLexer *lexer) {
  lexer->mark_end(lexer);
  uint32_t column = lexer->get_column(lexer);
  scanner->saved_column = column > 65535 ? 65535 : (uint16_t)column;
  scanner->saved_column_valid = true;
}

// The context stack. A push that would make the saved state too large is
// refused, and the token that needed it is declined.
static bool enter_context(ZshScanner *scanner, int32_t kind) { return push_context(scanner, kind); }

static int32_t current_context(const ZshScanner *scanner) { return top_context(scanner); }

static void pop_context_if(ZshScanner *scanner, int32_t kind) {
  if (top_context(scanner) == kind) pop_context(scanner);
}

static bool has_context(const ZshScanner *scanner, int32_t kind) {
  for (uint32_t i = scanner->context_stack.size; i > 0; i--) {
    if (scanner->context_stack.contents[i - 1] == kind) return true;
  }
  return false;
}

// Leaves everything up to and including the innermost test; without an
// open test only the top entry goes.
static void exit_context_through(ZshScanner *scanner) {
  if (scanner->context_stack.size == 0) return;
  if (!has_context(scanner, CTX_TEST)) {
    pop_context(scanner);
    return;
  }
  while (scanner->context_stack.size > 0) {
    int32_t kind = *array_back(&scanner->context_stack);
    pop_context(scanner);
    if (kind == CTX_TEST) break;
  }
}

#include "heredoc.h"

static bool is_white(int32_t c) { return quillmere_iswspace(c); }
static bool is_letter(int32_t c) { return quillmere_iswalpha(c); }
static bool is_alnum(int32_t c) { return quillmere_iswalnum(c); }

static bool in_pattern_context(int32_t top) {
  return top == CTX_PARAMETER_PATTERN_SUFFIX || top == CTX_PARAMETER_PATTERN_SUBSTITUTE ||
         top == CTX_MODIFIER_SUBST;
}

static bool produce(TSLexer *lexer, TSSymbol symbol) {
  lexer->result_symbol = symbol;
  return true;
}

// White space before a token, skipped so that it is not part of it.
static void skip_ws(TSLexer *lexer) {
  while (!lexer->eof(lexer) && is_white(lexer->lookahead) && lexer->lookahead != '\n') {
    skip(lexer);
  }
}

static void skip_wsnl(TSLexer *lexer) {
  while (!lexer->eof(lexer) && is_white(lexer->lookahead)) skip(lexer);
}

// White space and line continuations; a backslash before anything else is
// skipped and ends the run.
static void skip_wsnl_continuation(TSLexer *lexer) {
  while (!lexer->eof(lexer)) {
    if (is_white(lexer->lookahead)) {
      skip(lexer);
    } else if (lexer->lookahead == '\\') {
      skip(lexer);
      if (lexer->lookahead == '\r') {
        skip(lexer);
        if (lexer->lookahead == '\n') skip(lexer);
      } else if (lexer->lookahead == '\n') {
        skip(lexer);
      } else {
        return;
      }
    } else {
      return;
    }
  }
}

// Blanks, and line feeds unless a line with pending here-documents ends.
static void skip_ws_maybe_nl(TSLexer *lexer, const bool *valid) {
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '\t' || c == '\r' || c == ' ' || (c == '\n' && !valid[NEWLINE])) {
      skip(lexer);
    } else {
      return;
    }
  }
}

// A "$" that stands for itself: before white space, a double quote or the
// end of the input.
static bool scan_raw_dollar(TSLexer *lexer) {
  skip_ws(lexer);
  if (lexer->lookahead != '$') return false;
  advance(lexer);
  lexer->result_symbol = RAW_DOLLAR;
  lexer->mark_end(lexer);
  return lexer->eof(lexer) || is_white(lexer->lookahead) || lexer->lookahead == '"';
}

// The name of a function definition with a ":" in it, when "(" and ")"
// follow; the name alone is the token.
static bool scan_function_name(TSLexer *lexer) {
  while (!lexer->eof(lexer)) {
    int32_t c = lexer->lookahead;
    if (is_white(c)) break;
    if (c != 0 && c < 128 && strchr("\"$&'();<>[\\]`{|}", (int)c) != NULL) break;
    advance(lexer);
  }
  lexer->mark_end(lexer);
  while (is_blank(lexer->lookahead)) advance(lexer);
  if (lexer->lookahead != '(') return false;
  advance(lexer);
  while (is_blank(lexer->lookahead)) advance(lexer);
  if (lexer->lookahead != ')') return false;
  lexer->result_symbol = COLON_FUNCTION_NAME;
  return true;
}

static bool is_modifier_letter(int32_t c) {
  switch (c) {
    case '&': case 'A': case 'P': case 'Q': case 'a': case 'c': case 'e': case 'g': case 'h':
    case 'l': case 'p': case 'q': case 'r': case 's': case 't': case 'u': case 'x':
      return true;
    default:
      return false;
  }
}

static bool is_subscript_word_char(int32_t c) {
  return is_alnum(c) || c == '.' || c == ',' || c == ':' || c == '+' || c == '=' ||
         c == '@' || c == '%' || c == '/' || c == '-';
}

// From an opening delimiter at the lookahead, passes over the text up to
// the same delimiter on this line and over it; a backslash takes the
// character after it. False where a line end, "}" or the end comes first.
static bool skip_delimited(TSLexer *lexer, int32_t delimiter) {
  advance(lexer);
  while (!lexer->eof(lexer) && lexer->lookahead != delimiter && lexer->lookahead != '\n' &&
         lexer->lookahead != '}') {
    if (lexer->lookahead == '\\') {
      advance(lexer);
      if (lexer->eof(lexer)) return false;
    }
    advance(lexer);
  }
  if (lexer->eof(lexer) || lexer->lookahead != delimiter) return false;
  advance(lexer);
  return true;
}

// One modifier after its ":" that the generated lexer cannot read: an
// "f" or "F:expr:" repeat prefix before a modifier letter, or an "s" or
// "gs" substitution with a delimiter of its own.
static bool scan_modifier_other(TSLexer *lexer) {
  bool prefixed = false;
  int32_t c = lexer->lookahead;
  if (c == 'f') {
    advance(lexer);
    prefixed = true;
  } else if (c == 'F') {
    advance(lexer);
    int32_t delimiter = lexer->lookahead;
    if (lexer->eof(lexer) || quillmere_iswalnum(delimiter) || quillmere_iswspace(delimiter)) {
      return false;
    }
    if (!skip_delimited(lexer, delimiter)) return false;
    prefixed = true;
  }
  if (prefixed) {
    switch (lexer->lookahead) {
      case '&': case 'A': case 'P': case 'Q': case 'a': case 'c': case 'e': case 'h':
      case 'l': case 'p': case 'q': case 'r': case 't': case 'u': case 'x':
        advance(lexer);
        while (is_digit(lexer->lookahead)) advance(lexer);
        lexer->mark_end(lexer);
        lexer->result_symbol = MODIFIER_OTHER;
        return true;
      default:
        break;
    }
  }
  if (lexer->lookahead == 'g') advance(lexer);
  if (lexer->lookahead != 's') return false;
  advance(lexer);
  int32_t delimiter = lexer->lookahead;
  if (lexer->eof(lexer) || quillmere_iswalnum(delimiter) || quillmere_iswspace(delimiter) ||
      delimiter == '}' || (delimiter == '/' && !prefixed)) {
    return false;
  }
  if (!skip_delimited(lexer, delimiter)) return false;
  while (!lexer->eof(lexer) && lexer->lookahead != delimiter &&
         !quillmere_iswspace(lexer->lookahead) && lexer->lookahead != '"' &&
         lexer->lookahead != '}') {
    if (lexer->lookahead == '\\') {
      advance(lexer);
      if (lexer->eof(lexer)) break;
    }
    advance(lexer);
  }
  if (!lexer->eof(lexer) && lexer->lookahead == delimiter) advance(lexer);
  lexer->mark_end(lexer);
  lexer->result_symbol = MODIFIER_OTHER;
  return true;
}

// One bracket expression, the lookahead at its "[".
static bool scan_bracket_class(TSLexer *lexer) {
  advance(lexer);
  if (lexer->lookahead == '^' || lexer->lookahead == '!') advance(lexer);
  if (lexer->lookahead == ']') advance(lexer);
  if (lexer->eof(lexer)) return false;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '[') {
      advance(lexer);
      int32_t opener = lexer->lookahead;
      if (opener == '.' || opener == ':' || opener == '=') {
        advance(lexer);
        for (;;) {
          if (lexer->eof(lexer) || lexer->lookahead == 0 || lexer->lookahead == '\n') return false;
          int32_t d = lexer->lookahead;
          advance(lexer);
          if (d == opener && lexer->lookahead == ']') {
            advance(lexer);
            break;
          }
        }
      }
    } else if (c == '\\') {
      advance(lexer);
      if (lexer->eof(lexer) || lexer->lookahead == '\n') return false;
      advance(lexer);
    } else if (c == ']') {
      advance(lexer);
      return true;
    } else if (c <= 0 || c == '\n') {
      return false;
    } else {
      advance(lexer);
    }
    if (lexer->eof(lexer)) return false;
  }
}

// The rest of a case pattern after its opening group.
static void scan_case_pattern_rest(TSLexer *lexer) {
  lexer->mark_end(lexer);
  lexer->result_symbol = EXTGLOB_PATTERN;
  if (lexer->eof(lexer) || lexer->lookahead == 0) return;
  unsigned depth = 0;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (is_white(c) || c == '"' || c == '$' || c == '\'' || c == ';' || c == '`') break;
    if (depth == 0 && (c == ')' || c == '|')) break;
    if (c == '(') {
      depth++;
      advance(lexer);
    } else if (c == ')') {
      depth--;
      advance(lexer);
    } else if (c == '[') {
      if (!scan_bracket_class(lexer)) break;
    } else if (c == '\\') {
      advance(lexer);
      if (lexer->eof(lexer) || lexer->lookahead == '\n') break;
      advance(lexer);
    } else {
      advance(lexer);
    }
    lexer->mark_end(lexer);
    if (lexer->eof(lexer) || lexer->lookahead <= 0) break;
  }
}

// A case pattern that begins with a parenthesised group; the lookahead is
// its "(".
static bool scan_case_group_pattern(TSLexer *lexer, bool rest) {
  advance(lexer);
  lexer->mark_end(lexer);
  unsigned depth = 1;
  while (depth > 0) {
    int32_t c = lexer->lookahead;
    if (lexer->eof(lexer) || c <= 0 || c == '\n') return false;
    if (c == '(') {
      depth++;
      advance(lexer);
    } else if (c == ')') {
      depth--;
      advance(lexer);
    } else if (c == '[') {
      if (!scan_bracket_class(lexer)) return false;
    } else if (c == '\\') {
      advance(lexer);
      if (lexer->eof(lexer) || lexer->lookahead == '\n') return false;
      advance(lexer);
    } else {
      advance(lexer);
    }
  }
  if (!rest) {
    int32_t c = lexer->lookahead;
    if (lexer->eof(lexer) || c == 0 || is_white(c) || c == ';') return false;
  }
  scan_case_pattern_rest(lexer);
  return true;
}

// One pattern operand of a test; false with *advanced set when it moved.
static bool scan_test_pattern(ZshScanner *scanner, TSLexer *lexer, const bool *valid,
                              bool *advanced, bool started_with_paren, bool no_blank_before) {
  unsigned depth = scanner->test_paren_depth + (started_with_paren ? 1 : 0);
  *advanced = started_with_paren;
  bool glob = started_with_paren;
  bool has_text = started_with_paren;
  bool stopped = lexer->eof(lexer) || lexer->lookahead == 0;
  while (!stopped) {
    int32_t c = lexer->lookahead;
    if (is_white(c)) break;
    if (c == '$') {
      *advanced = true;
      advance(lexer);
      int32_t n = lexer->lookahead;
      if (is_alnum(n) || n == '!' || n == '"' || n == '#' || n == '$' || n == '\'' ||
          n == '(' || n == '*' || n == '+' || n == '-' || n == '=' || n == '?' || n == '@' ||
          n == '^' || n == '{' || n == '~') {
        break;
      }
      glob = true;
    } else if (c == '"' || c == '\'' || c == ';' || c == ']' || c == '`' || c == '&') {
      break;
    } else if (c == ')' && depth == 0) {
      if (!no_blank_before || has_text) break;
      *advanced = true;
      advance(lexer);
      int32_t n = lexer->lookahead;
      if (lexer->eof(lexer) || is_white(n) || n == '&' || n == ')' || n == ';' || n == ']' ||
          n == '|') {
        return false;
      }
      glob = true;
    } else {
      *advanced = true;
      if (c == '|' && depth == 0) {
        advance(lexer);
        if (lexer->lookahead == '|') break;
        glob = true;
      } else if (c == '(') {
        advance(lexer);
        if (lexer->lookahead == '#') break;
        depth++;
        glob = true;
      } else if (c == '[') {
        if (!scan_bracket_class(lexer)) break;
        glob = true;
      } else if (c == '\\') {
        advance(lexer);
        if (lexer->eof(lexer) || lexer->lookahead == '\n') break;
        advance(lexer);
      } else {
        if (c == ')' && depth > 0) depth--;
        if (!is_subscript_word_char(c)) glob = true;
        advance(lexer);
      }
    }
    lexer->mark_end(lexer);
    has_text = true;
    if (lexer->eof(lexer) || lexer->lookahead <= 0) break;
  }
  if (!has_text) return false;
  TSSymbol symbol = glob ? TEST_PATTERN_GLOB : TEST_PATTERN_WORD;
  if (!valid[symbol]) return false;
  scanner->test_paren_depth = depth > 255 ? 255 : (uint8_t)depth;
  lexer->result_symbol = symbol;
  return true;
}

// The flags group of a subscript, after its "(" was consumed and marked.
static bool scan_subscript_flags(TSLexer *lexer, const bool *valid) {
  unsigned count = 0;
  bool takes_pattern = false;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == 'I' || c == 'K' || c == 'R' || c == 'i' || c == 'k' || c == 'r') {
      takes_pattern = true;
      advance(lexer);
      count++;
    } else if (c == 'e' || c == 'f' || c == 'p' || c == 'w') {
      advance(lexer);
      count++;
    } else if (c == 'b' || c == 'j' || c == 'n' || c == 's') {
      advance(lexer);
      int32_t opener = lexer->lookahead;
      if (opener == 0 || opener == ')' || is_white(opener) || lexer->eof(lexer)) return false;
      int32_t closer = opener == '(' ? ')' : opener == '[' ? ']' : opener == '{' ? '}'
                     : opener == '<' ? '>' : opener;
      advance(lexer);
      while (lexer->lookahead != closer) {
        if (lexer->eof(lexer) || lexer->lookahead == '\n') return false;
        advance(lexer);
      }
      advance(lexer);
      count++;
    } else if (c == ')') {
      break;
    } else {
      return false;
    }
  }
  if (count == 0) return false;
  TSSymbol symbol = takes_pattern ? SUBSCRIPT_PATTERN_FLAGS : ZSH_ARRAY_SUBSCRIPT_FLAGS;
  if (!valid[symbol]) return false;
  advance(lexer);
  lexer->mark_end(lexer);
  lexer->result_symbol = symbol;
  return true;
}

static bool is_subscript_flag_letter(int32_t c) {
  return c != 0 && strchr("wpferRiIkKsnbj", (int)c) != NULL && c < 128;
}

// The pattern of a subscript after its pattern flags, up to "]".
static int scan_subscript_pattern(TSLexer *lexer, const bool *valid) {
  bool glob = false;
  int32_t c = lexer->lookahead;
  if (c <= 0 || c == '\n' || c == '"' || c == '$' || c == '\'' || c == ']' || c == '`') return -1;
  if (c == '[') {
    if (!scan_bracket_class(lexer)) return 0;
    glob = true;
  } else if (c == '\\') {
    advance(lexer);
    if (lexer->eof(lexer) || lexer->lookahead == '\n') return 0;
    advance(lexer);
  } else {
    if (!is_subscript_word_char(c)) glob = true;
    advance(lexer);
  }
  lexer->mark_end(lexer);
  while (!lexer->eof(lexer)) {
    c = lexer->lookahead;
    if (c <= 0 || c == '\n' || c == '"' || c == '$' || c == '\'' || c == ']' || c == '`') break;
    if (c == '[') {
      if (!scan_bracket_class(lexer)) break;
      glob = true;
    } else if (c == '\\') {
      advance(lexer);
      if (lexer->eof(lexer) || lexer->lookahead == '\n') break;
      advance(lexer);
    } else {
      if (!is_subscript_word_char(c)) glob = true;
      advance(lexer);
    }
    lexer->mark_end(lexer);
  }
  TSSymbol symbol = glob ? SUBSCRIPT_GLOB : SUBSCRIPT_PATTERN_WORD;
  if (!valid[symbol]) symbol = glob ? SUBSCRIPT_PATTERN_WORD : SUBSCRIPT_GLOB;
  lexer->result_symbol = symbol;
  return 1;
}


// ---------------------------------------------------------------------------
// Token dispatch. scan tries a fixed sequence of steps; each either
// produces a token, declines the call, or passes on to the next step with
// the lexer where it left it (what it consumed or skipped stays so, and an
// end mark it set stays in force until a later step marks again). Some
// steps of the last stretch go on further down instead of to the next one.

typedef enum {
  STEP_DECLINE,
  STEP_TOKEN,
  STEP_PASS,
  STEP_GO_34,
  STEP_GO_35,
  STEP_GO_36,
  STEP_GO_37,
} StepResult;

// Values taken at the start of a call, before its one-shot flags are
// cleared, and what earlier steps of the call found.
typedef struct {
  bool column_match;
  bool started_on_space;
  bool prior_bare_dollar;
  bool prior_case_paren;
  // The previous token ended where a here-document line begins.
  bool prior_heredoc_line;
  // A step skipped blanks before the lookahead: the word before them has
  // ended, so no joint follows.
  bool blank_skipped;
  bool recovering;
  // The joint step stopped at a "}" that follows a piece of a word
  // directly, inside a brace block.
  bool glued_block_brace;
} ScanLocals;

static StepResult token(TSLexer *lexer, TSSymbol symbol) {
  lexer->result_symbol = symbol;
  return STEP_TOKEN;
}

static StepResult marked_token(TSLexer *lexer, TSSymbol symbol) {
  lexer->mark_end(lexer);
  return token(lexer, symbol);
}

// After a backslash, the parenthesis it escapes where that token is
// valid; anything else declines the call.
static StepResult escaped_paren(TSLexer *lexer, const bool *valid) {
  int32_t c = lexer->lookahead;
  if (c == '(' && valid[ESCAPED_OPEN_PAREN]) {
    advance(lexer);
    return marked_token(lexer, ESCAPED_OPEN_PAREN);
  }
  if (c == ')' && valid[ESCAPED_CLOSE_PAREN]) {
    advance(lexer);
    return marked_token(lexer, ESCAPED_CLOSE_PAREN);
  }
  return STEP_DECLINE;
}

// An empty value: nothing after "=" before a blank or the end of a command.
static StepResult step_empty_value(TSLexer *lexer) {
  int32_t c = lexer->lookahead;
  if (is_white(c) || lexer->eof(lexer) || c == '&' || c == '}' || c == ';') {
    return marked_token(lexer, EMPTY_VALUE);
  }
  return STEP_PASS;
}

static bool is_arithmetic_name_char(int32_t c) { return is_alnum(c) || c == '_'; }

// Names and character codes in arithmetic.
static StepResult step_arithmetic(TSLexer *lexer, const bool *valid) {
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c != '\t' && c != '\n' && c != '\r' && c != ' ') break;
    skip(lexer);
  }
  int32_t c = lexer->lookahead;
  if (is_letter(c) || c == '_') {
    advance(lexer);
    while (is_arithmetic_name_char(lexer->lookahead)) advance(lexer);
    return marked_token(lexer, ARITHMETIC_WORD);
  }
  if (c != '#') return STEP_PASS;
  if (!valid[ARITHMETIC_CHAR_CODE]) return STEP_PASS;
  advance(lexer);
  c = lexer->lookahead;
  if (is_letter(c) || c == '_') {
    advance(lexer);
    while (is_arithmetic_name_char(lexer->lookahead)) advance(lexer);
    return marked_token(lexer, ARITHMETIC_CHAR_CODE);
  }
  if (c == '#') {
    advance(lexer);
    if (lexer->lookahead == '\\') {
      advance(lexer);
    } else if (lexer->lookahead == '$') {
      return marked_token(lexer, ARITHMETIC_CHAR_CODE);
    }
    if (lexer->eof(lexer) || lexer->lookahead == '\n') return STEP_DECLINE;
    advance(lexer);
    return marked_token(lexer, ARITHMETIC_CHAR_CODE);
  }
  if (valid[ARITHMETIC_WORD]) return marked_token(lexer, ARITHMETIC_WORD);
  return STEP_DECLINE;
}

// The pattern operand of a test, or a glob-flags group in its place.
static StepResult step_test_pattern(ZshScanner *scanner, TSLexer *lexer, const bool *valid,
                                    ScanLocals *locals) {
  bool blank_free = !is_blank(lexer->lookahead);
  if (!blank_free) {
    scanner->test_paren_depth = 0;
    while (is_blank(lexer->lookahead)) skip(lexer);
  }
  locals->blank_skipped = !blank_free;
  int32_t c = lexer->lookahead;
  if (c == '"' || c == '$' || c == '\'' || c == ']' || c == '`' || c == '&' ||
      ((c == ')' || c == '|') && !blank_free) || is_white(c) || c == 0) {
    return STEP_PASS;
  }
  bool moved = false;
  bool claimed;
  if (c == '(') {
    advance(lexer);
    lexer->mark_end(lexer);
    if (lexer->lookahead == '#') {
      advance(lexer);
      if (lexer->lookahead == 'q') return STEP_DECLINE;
      int32_t f = lexer->lookahead;
      if (!is_alnum(f) && f != ',' && f != '.') return STEP_DECLINE;
      while (is_alnum(lexer->lookahead) || lexer->lookahead == ',' || lexer->lookahead == '.') {
        advance(lexer);
      }
      if (lexer->lookahead != ')' || !valid[ZSH_EXTENDED_GLOB_FLAGS]) return STEP_DECLINE;
      advance(lexer);
      return marked_token(lexer, ZSH_EXTENDED_GLOB_FLAGS);
    }
    claimed = scan_test_pattern(scanner, lexer, valid, &moved, true, blank_free);
  } else {
    claimed = scan_test_pattern(scanner, lexer, valid, &moved, false, blank_free);
  }
  if (claimed) return STEP_TOKEN;
  if (moved) return STEP_DECLINE;
  return STEP_PASS;
}

// A default or alternative value in an expansion that begins with an
// operator character.
static StepResult step_operator_word(ZshScanner *scanner, TSLexer *lexer, ScanLocals *locals) {
  // After blanks the word is looked for as where no joint may come, so
  // that the text reads the same whether or not the word before them could
  // have gone on.
  if (is_blank(lexer->lookahead)) {
    while (is_blank(lexer->lookahead)) skip(lexer);
    locals->blank_skipped = true;
  }
  int32_t c = lexer->lookahead;
  if (c == '&' || c == '(' || c == ')' || c == ';' || c == '<' || c == '>' || c == '|') {
    unsigned depth = 0;
    for (;;) {
      c = lexer->lookahead;
      if (c == '"' || c == '$' || c == '\'' || c == '`' || c <= 0 || is_white(c)) break;
      if (c == '\\') {
        advance(lexer);
        if (lexer->eof(lexer) || lexer->lookahead == '\n') break;
      } else if (c == '}') {
        if (depth == 0) break;
        depth--;
      } else if (c == '{') {
        depth++;
      }
      advance(lexer);
      lexer->mark_end(lexer);
      if (lexer->eof(lexer)) break;
    }
    return token(lexer, DEFAULT_WORD);
  }
  if (c == '{' && has_context(scanner, CTX_STRING)) {
    advance(lexer);
    return marked_token(lexer, DEFAULT_WORD);
  }
  return STEP_PASS;
}

// The pattern of a subscript.
static StepResult step_subscript_pattern(TSLexer *lexer, const bool *valid) {
  int result = scan_subscript_pattern(lexer, valid);
  if (result < 0) return STEP_PASS;
  return result == 1 ? STEP_TOKEN : STEP_DECLINE;
}

// 1 with a joint produced, 0 declining the call, -1 passing on.
static int scan_concat(ZshScanner *scanner, TSLexer *lexer, const bool *valid,
                       ScanLocals *locals) {
  bool column_match = locals->column_match;
  TSSymbol joint = valid[CONCAT_REGEX] ? CONCAT_REGEX : CONCAT;
  int32_t c = lexer->lookahead;
  int32_t top = top_context(scanner);
  if (column_match && c == ':') {
    if (!valid[CONCAT]) return -1;
    lexer->mark_end(lexer);
    advance(lexer);
    int32_t after_colon = lexer->lookahead;
    if (valid[MODIFIER_OTHER] && scan_modifier_other(lexer)) return 1;
    if (is_modifier_letter(after_colon)) return 0;
    lexer->result_symbol = CONCAT;
    return 1;
  }
  if (lexer->eof(lexer) || is_white(c)) return -1;
  switch (c) {
    case '>': case '&': case ';': case '<': case '{': case '|':
      return -1;
    case '"':
      if (top == CTX_STRING) return -1;
      break;
    case '/':
      if (top == CTX_PARAMETER_PATTERN_SUBSTITUTE || top == CTX_MODIFIER_SUBST) return -1;
      break;
    case '[':
      if (top == CTX_PARAMETER || column_match) return -1;
      break;
    case ']':
      if (valid[CLOSING_BRACKET]) return -1;
      break;
    case '(':
      if (!valid[CONCAT_REGEX]) return -1;
      break;
    case ')':
      if (valid[CLOSING_PAREN] || valid[CLOSING_DOUBLE_PAREN]) return -1;
      break;
    case '}':
      if (top == CTX_COMPOUND) {
        // Left to the step after the end of a modifier chain and the
        // quotes, below.
        locals->glued_block_brace = true;
        return -1;
      }
      if (top == CTX_PARAMETER || top == CTX_PARAMETER_PATTERN_SUFFIX ||
          top == CTX_PARAMETER_PATTERN_SUBSTITUTE) {
        return -1;
      }
      break;
    case '`':
      if (top == CTX_BACKTICK) return -1;
      // A joint before a backquote needs its closing backquote.
      lexer->mark_end(lexer);
      advance(lexer);
      while (!lexer->eof(lexer) && lexer->lookahead != '`') advance(lexer);
      if (lexer->eof(lexer)) return 0;
      lexer->result_symbol = joint;
      return 1;
    case '\\':
      lexer->mark_end(lexer);
      advance(lexer);
      c = lexer->lookahead;
      if (c == '"' || c == '$' || c == '\'' || c == '\\' || c == '`') {
        lexer->result_symbol = joint;
        return 1;
      }
      if (c == '(' || c == ')' || lexer->eof(lexer)) return 0;
      if (c == '\r') {
        advance(lexer);
        c = lexer->lookahead;
      }
      if (c == '\n') {
        // Where a here-document or here-string operator may follow, the
        // continuation is skipped, so that the operator's token starts at
        // its "<" whichever state the line is lexed in.
        bool here_operator_valid =
            valid[HEREDOC_ARROW] || valid[HEREDOC_ARROW_DASH] || valid[HERESTRING_ARROW];
        lexer->advance(lexer, here_operator_valid);
        c = lexer->lookahead;
        if (lexer->eof(lexer) || is_white(c) || c == '&' || c == '(' || c == ')' || c == ';' ||
            c == '<' || c == '>' || c == '\\' || c == ']' || c == '|' || c == '}') {
          // Before white space the continuation becomes leading white
          // space of the next token with it; before an operator it was read
          // as token text, so it is left to the lexer, which drops it. The
          // here-document and here-string operators are this scanner's own
          // tokens, and the continuation before them was skipped above.
          // Inside a string the blanks are string text: the continuation is
          // left to the lexer, which takes it with them as the next content.
          if (top == CTX_STRING) return 0;
          if (!is_blank(c) && c != '\r') return c == '<' && here_operator_valid ? -1 : 0;
          while (is_blank(lexer->lookahead) || lexer->lookahead == '\r') skip(lexer);
          lexer->mark_end(lexer);
          locals->started_on_space = true;
          return -1;
        }
        lexer->mark_end(lexer);
        lexer->result_symbol = joint;
        return 1;
      }
      if (top == CTX_PARAMETER_PATTERN_SUFFIX || top == CTX_PARAMETER_PATTERN_SUBSTITUTE ||
          top == CTX_MODIFIER_SUBST) {
        lexer->result_symbol = joint;
        return 1;
      }
      return -1;
    default:
      break;
  }
  lexer->mark_end(lexer);
  lexer->result_symbol = joint;
  return 1;
}


// The end of a ":s" substitution, before the next modifier or the end of
// the expansion; the token is empty.
static StepResult step_subst_end(ZshScanner *scanner, TSLexer *lexer, const bool *valid) {
  lexer->mark_end(lexer);
  int32_t c = lexer->lookahead;
  if (c == '/') return STEP_PASS;
  if (c == ':') {
    advance(lexer);
    int32_t after_colon = lexer->lookahead;
    if (valid[MODIFIER_OTHER] && scan_modifier_other(lexer)) return STEP_TOKEN;
    if (is_modifier_letter(after_colon) || after_colon == 'G') return STEP_DECLINE;
    if (valid[REGEX_NO_SLASH]) return STEP_DECLINE;
  } else if (valid[REGEX_NO_SLASH] && !lexer->eof(lexer) && !is_white(c) && c != '"' &&
             c != '&' && c != ')' && c != ';' && c != ']' && c != '`' && c != '|' && c != '}') {
    return STEP_PASS;
  }
  pop_context_if(scanner, CTX_MODIFIER_SUBST);
  return token(lexer, SUBST_END);
}

// Blanks before an opening quote; line feeds too unless a line with
// pending here-documents ends there.
static void skip_before_quote(TSLexer *lexer, const bool *valid) {
  while (lexer->lookahead == '\r' || is_blank(lexer->lookahead) ||
         (lexer->lookahead == '\n' && !valid[NEWLINE])) {
    skip(lexer);
  }
}

static StepResult step_double_quote(ZshScanner *scanner, TSLexer *lexer, const bool *valid) {
  if (valid[SINGLE_QUOTE]) {
    skip_before_quote(lexer, valid);
    if (lexer->lookahead != '"') return STEP_PASS;
    if (!enter_context(scanner, CTX_STRING)) return STEP_DECLINE;
  } else {
    if (lexer->lookahead != '"') return STEP_PASS;
    pop_context_if(scanner, CTX_STRING);
    scanner->after_quote_close = true;
  }
  advance(lexer);
  return marked_token(lexer, DOUBLE_QUOTE);
}

static StepResult step_single_quote(ZshScanner *scanner, TSLexer *lexer, const bool *valid,
                                    const ScanLocals *locals) {
  if (valid[DOUBLE_QUOTE] || locals->prior_bare_dollar) {
    skip_before_quote(lexer, valid);
    if (lexer->lookahead != '\'') return STEP_PASS;
    if (!enter_context(scanner, CTX_RAW_STRING)) return STEP_DECLINE;
  } else {
    if (lexer->lookahead != '\'') return STEP_PASS;
    pop_context_if(scanner, CTX_RAW_STRING);
    scanner->after_quote_close = true;
  }
  advance(lexer);
  return marked_token(lexer, SINGLE_QUOTE);
}

static StepResult step_backtick(ZshScanner *scanner, TSLexer *lexer, const bool *valid,
                                const ScanLocals *locals) {
  bool opening = current_context(scanner) != CTX_BACKTICK;
  if (!opening) {
    if (lexer->lookahead != '`') return STEP_PASS;
    pop_context(scanner);
  } else {
    skip_before_quote(lexer, valid);
    if (lexer->lookahead != '`') return STEP_PASS;
    if (!enter_context(scanner, CTX_BACKTICK)) return STEP_DECLINE;
  }
  advance(lexer);
  lexer->mark_end(lexer);
  // Whether a backquote right after a word joins it depends on its closing
  // backquote (scan_concat). The backquote is read on to there wherever it
  // is lexed, also where no joint may come, as after a reused word, so that
  // an edit that closes or opens it reaches the token.
  if (opening && !locals->started_on_space) {
    while (!lexer->eof(lexer) && lexer->lookahead != '`') advance(lexer);
  }
  return token(lexer, BACKTICK);
}

// The quote steps in their order: the first that does not pass decides.
static StepResult step_quotes(ZshScanner *scanner, TSLexer *lexer, const bool *valid,
                              const ScanLocals *locals) {
  StepResult result = STEP_PASS;
  if (valid[DOUBLE_QUOTE]) result = step_double_quote(scanner, lexer, valid);
  if (result == STEP_PASS && valid[SINGLE_QUOTE]) {
    result = step_single_quote(scanner, lexer, valid, locals);
  }
  if (result == STEP_PASS && valid[BACKTICK]) result = step_backtick(scanner, lexer, valid, locals);
  return result;
}

// The end of a line with pending here-documents (an empty token), or an
// escaped parenthesis used as a word.
static StepResult step_heredoc_newline(ZshScanner *scanner, TSLexer *lexer, const bool *valid,
                                       const ScanLocals *locals) {
  while (!lexer->eof(lexer) && is_white(lexer->lookahead) && lexer->lookahead != '\n') {
    skip(lexer);
  }
  if (lexer->lookahead == '\n') {
    skip_wsnl(lexer);
    scanner->after_heredoc_redirect_newline = true;
    return marked_token(lexer, NEWLINE);
  }
  if (lexer->lookahead == '\\') {
    lexer->mark_end(lexer);
    advance(lexer);
    int32_t c = lexer->lookahead;
    if (c == '(' || c == ')') {
      advance(lexer);
      return marked_token(lexer, c == '(' ? ESCAPED_OPEN_PAREN : ESCAPED_CLOSE_PAREN);
    }
    // A line continuation, or an escaped blank, separates like a blank: a
    // quote after it opens here as it does where a joint may come, whose
    // step passes over the backslash and leaves the blanks to the quote
    // steps.
    bool continuation = c == '\n';
    if (continuation) {
      skip(lexer);
      skip_ws(lexer);
    } else {
      lexer->mark_end(lexer);
    }
    if (continuation || is_blank(c)) {
      skip_before_quote(lexer, valid);
      lexer->mark_end(lexer);
      return step_quotes(scanner, lexer, valid, locals);
    }
  }
  return STEP_PASS;
}

// "}" closing an expansion, a brace range or a brace group; after a group
// it may take an "else" or "elif" that follows with it.
static StepResult step_closing_brace(ZshScanner *scanner, TSLexer *lexer, const bool *valid) {
  int32_t top = current_context(scanner);
  skip_wsnl(lexer);
  if (lexer->lookahead != '}') return STEP_PASS;
  if (top == CTX_PARAMETER || top == CTX_BRACE_EXPANSION || top == CTX_PARAMETER_PATTERN_SUFFIX ||
      top == CTX_PARAMETER_PATTERN_SUBSTITUTE) {
    pop_context(scanner);
    advance(lexer);
    return marked_token(lexer, CLOSING_BRACE);
  }
  if (top != CTX_COMPOUND) return STEP_PASS;
  pop_context(scanner);
  advance(lexer);
  lexer->mark_end(lexer);
  lexer->result_symbol = CLOSING_BRACE;
  if (!valid[BRACE_ELSE] && !valid[BRACE_ELIF]) return STEP_TOKEN;
  while (is_blank(lexer->lookahead)) advance(lexer);
  if (lexer->lookahead != 'e') return STEP_TOKEN;
  advance(lexer);
  if (lexer->lookahead != 'l') return STEP_TOKEN;
  advance(lexer);
  bool is_else;
  if (lexer->lookahead == 'i') {
    is_else = false;
  } else if (lexer->lookahead == 's') {
    is_else = true;
  } else {
    return STEP_TOKEN;
  }
  advance(lexer);
  if (lexer->lookahead != (is_else ? 'e' : 'f')) return STEP_TOKEN;
  advance(lexer);
  int32_t c = lexer->lookahead;
  if (!lexer->eof(lexer) && !is_white(c) && c != '(' && c != '[' && c != '{') return STEP_TOKEN;
  if (is_else ? !valid[BRACE_ELSE] : !valid[BRACE_ELIF]) return STEP_TOKEN;
  return marked_token(lexer, is_else ? BRACE_ELSE : BRACE_ELIF);
}

// A "$": the start of an expansion, a "$" that stands for itself, or the
// end of a case pattern.
static StepResult step_dollar(ZshScanner *scanner, TSLexer *lexer, const bool *valid,
                              const ScanLocals *locals) {
  int32_t c = lexer->lookahead;
  if (is_white(c) && (!valid[CONCAT] || c == '\r' || c == '\n')) skip_wsnl(lexer);
  if (!valid[CONCAT] && !valid[CONCAT_REGEX] && current_context(scanner) == CTX_TEST &&
      !valid[REGEX] && !valid[REGEX_NO_SLASH] && !valid[REGEX_NO_SPACE] &&
      !valid[TEST_PATTERN_WORD] && !valid[TEST_PATTERN_GLOB]) {
    while (lexer->lookahead == '\\') {
      skip(lexer);
      if (lexer->lookahead == '\r') skip(lexer);
      if (lexer->lookahead == '\n') {
        skip(lexer);
        skip_wsnl(lexer);
        continue;
      }
      return escaped_paren(lexer, valid);
    }
  }
  if (lexer->lookahead != '$') return STEP_PASS;
  // Where no expansion can begin, as right after a bare "$", a "$" that a
  // special parameter can take is left to it ("$$").
  if (!valid[BARE_DOLLAR] && valid[SPECIAL_VARIABLE_NAME]) return STEP_PASS;
  advance(lexer);
  bool in_string = current_context(scanner) == CTX_STRING;
  c = lexer->lookahead;
  bool at_end = lexer->eof(lexer);
  bool case_close = c == ')' && locals->prior_case_paren && valid[EXTGLOB_PATTERN];
  if (!case_close && valid[LONE_DOLLAR_WORD] &&
      (at_end || is_white(c) ||
       (c != 0 && c < 128 && strchr("%&),./:;<>\\]`|}", (int)c) != NULL))) {
    return marked_token(lexer, LONE_DOLLAR_WORD);
  }
  if (valid[RAW_DOLLAR] &&
      (c == '%' || c == ':' || ((c == '?' || c == '#') && !in_string) ||
       (c == '/' && in_parameter(scanner)) || c == '+' || (c == '-' && !in_string) || c == '"' ||
       c == '}' || is_white(c) || at_end)) {
    return marked_token(lexer, RAW_DOLLAR);
  }
  // "$" before a double quote begins a translated string where a bare "$"
  // can stand; elsewhere the quote is left to the later steps.
  if (c == '"' && !valid[BARE_DOLLAR]) return STEP_PASS;
  if (case_close) return marked_token(lexer, EXTGLOB_PATTERN);
  if (!valid[BARE_DOLLAR]) return STEP_DECLINE;
  scanner->after_bare_dollar = true;
  return marked_token(lexer, BARE_DOLLAR);
}

// "{" opening an expansion after a bare "$", or a brace group.
static StepResult step_opening_brace(ZshScanner *scanner, TSLexer *lexer,
                                     const ScanLocals *locals) {
  if (lexer->lookahead == '{' && locals->prior_bare_dollar) {
    if (!enter_context(scanner, CTX_PARAMETER)) return STEP_DECLINE;
    advance(lexer);
    return marked_token(lexer, BRACE_START);
  }
  skip_wsnl_continuation(lexer);
  if (lexer->lookahead != '{') return STEP_PASS;
  if (!enter_context(scanner, CTX_COMPOUND)) return STEP_DECLINE;
  advance(lexer);
  return marked_token(lexer, BRACE_START);
}

// The start of a case item: a pattern that begins with a bracket class or
// a group, or the item's own "(".
static StepResult step_case_item(ZshScanner *scanner, TSLexer *lexer, const bool *valid,
                                 const ScanLocals *locals) {
  int32_t top = current_context(scanner);
  // Where an item begins its own "(" may come, which no joint ties to a
  // piece before it. "esac" may come there too, but not after an item that
  // a reparse reuses, where another item must follow.
  bool item_start = valid[ESAC] || (valid[OPENING_PAREN] && !valid[CONCAT]);
  bool fresh = !item_start && !locals->started_on_space;
  bool open = fresh && top != CTX_ARITHMETIC && top != CTX_TEST;
  bool flagged = scanner->extglob_alternative || locals->prior_case_paren;
  if (flagged && !valid[OPENING_PAREN] && !locals->recovering && lexer->lookahead == '[') {
    scanner->extglob_alternative = false;
    lexer->mark_end(lexer);
    if (!scan_bracket_class(lexer)) return STEP_DECLINE;
    scan_case_pattern_rest(lexer);
    return STEP_TOKEN;
  }
  if (flagged || open) {
    if ((open || !valid[OPENING_PAREN]) && !locals->recovering && lexer->lookahead == '(') {
      scanner->extglob_alternative = false;
      return scan_case_group_pattern(lexer, true) ? STEP_TOKEN : STEP_DECLINE;
    }
  }
  if (!fresh && valid[OPENING_PAREN] && !locals->recovering) {
    skip_wsnl(lexer);
    if (lexer->lookahead == '(') {
      if (scan_case_group_pattern(lexer, false)) return STEP_TOKEN;
      if (!enter_context(scanner, CTX_COMMAND)) return STEP_DECLINE;
      scanner->after_case_paren = true;
      return token(lexer, OPENING_PAREN);
    }
  }
  return STEP_PASS;
}

// "(" and "((" open command, arithmetic or glob-flag groups, or the flags
// of a subscript.
static StepResult step_opening_paren(ZshScanner *scanner, TSLexer *lexer, const bool *valid,
                                     const ScanLocals *locals) {
  int32_t top = current_context(scanner);
  bool after_dollar = locals->prior_bare_dollar;
  if (!after_dollar && top == CTX_STRING) return STEP_PASS;
  while (!lexer->eof(lexer) && is_white(lexer->lookahead) && lexer->lookahead != '\n') {
    skip(lexer);
  }
  if (lexer->lookahead != '(') return STEP_PASS;
  if (!valid[OPENING_PAREN]) {
    // Where "((" may come but "(" may not (a command name after an
    // assignment, say), "((" opens the same arithmetic context as where
    // both may. Past the first "(" no later step can be asked any more, so
    // this is left to them where they take text that begins with "(".
    if (!valid[OPENING_DOUBLE_PAREN] || valid[REGEX] || valid[REGEX_NO_SLASH] ||
        valid[REGEX_NO_SPACE] || valid[EXTGLOB_PATTERN] || valid[EXPANSION_WORD]) {
      return STEP_PASS;
    }
    if (!after_dollar && (top == CTX_ARITHMETIC || top == CTX_TEST)) return STEP_PASS;
    advance(lexer);
    if (lexer->lookahead != '(') return STEP_DECLINE;
    if (!enter_context(scanner, CTX_ARITHMETIC)) return STEP_DECLINE;
    advance(lexer);
    return marked_token(lexer, OPENING_DOUBLE_PAREN);
  }
  if (!after_dollar && valid[REGEX_NO_SPACE]) return STEP_PASS;
  advance(lexer);
  lexer->mark_end(lexer);
  if (after_dollar) {
    if (lexer->lookahead == '(' && valid[OPENING_DOUBLE_PAREN]) {
      if (!enter_context(scanner, CTX_ARITHMETIC)) return STEP_DECLINE;
      advance(lexer);
      return marked_token(lexer, OPENING_DOUBLE_PAREN);
    }
    if (!enter_context(scanner, CTX_COMMAND)) return STEP_DECLINE;
    return token(lexer, OPENING_PAREN);
  }
  if ((valid[ZSH_ARRAY_SUBSCRIPT_FLAGS] || valid[SUBSCRIPT_PATTERN_FLAGS]) &&
      is_subscript_flag_letter(lexer->lookahead)) {
    if (scan_subscript_flags(lexer, valid)) return STEP_TOKEN;
    if (!enter_context(scanner, CTX_COMMAND)) return STEP_DECLINE;
    return token(lexer, OPENING_PAREN);
  }
  if (lexer->lookahead == '(' && valid[OPENING_DOUBLE_PAREN] && top != CTX_ARITHMETIC &&
      top != CTX_TEST) {
    if (!enter_context(scanner, CTX_ARITHMETIC)) return STEP_DECLINE;
    advance(lexer);
    return marked_token(lexer, OPENING_DOUBLE_PAREN);
  }
  if (lexer->lookahead == '#' && valid[ZSH_EXTENDED_GLOB_FLAGS]) {
    advance(lexer);
    int32_t c = lexer->lookahead;
    if (c == 'q' && !locals->started_on_space) {
      // A glob qualifier: the "(" alone, the rest is the lexer's.
      if (!enter_context(scanner, CTX_COMMAND)) return STEP_DECLINE;
      return token(lexer, OPENING_PAREN);
    }
    if (c == 0) return STEP_DECLINE;
    if (!is_alnum(c) && c != '.') return STEP_DECLINE;
    while (is_alnum(lexer->lookahead) || lexer->lookahead == '.') advance(lexer);
    if (lexer->lookahead != ')') return STEP_DECLINE;
    advance(lexer);
    return marked_token(lexer, ZSH_EXTENDED_GLOB_FLAGS);
  }
  if (!enter_context(scanner, top == CTX_ARITHMETIC ? CTX_ARITHMETIC : CTX_COMMAND)) {
    return STEP_DECLINE;
  }
  return marked_token(lexer, OPENING_PAREN);
}

// "[" opening a subscript or "$[", and "[[" opening a test.
static StepResult step_opening_bracket(ZshScanner *scanner, TSLexer *lexer, const bool *valid,
                                       const ScanLocals *locals) {
  skip_wsnl(lexer);
  if (lexer->lookahead != '[') return STEP_PASS;
  advance(lexer);
  if (lexer->lookahead == '[' && valid[TEST_COMMAND_START]) {
    if (!enter_context(scanner, CTX_TEST)) return STEP_DECLINE;
    advance(lexer);
    return marked_token(lexer, TEST_COMMAND_START);
  }
  if (locals->prior_bare_dollar) {
    if (!valid[OPENING_BRACKET]) return STEP_PASS;
    if (!enter_context(scanner, CTX_ARITHMETIC)) return STEP_DECLINE;
    return marked_token(lexer, OPENING_BRACKET);
  }
  if (!valid[OPENING_BRACKET] || valid[REGEX_NO_SPACE]) return STEP_PASS;
  if (!enter_context(scanner, CTX_SUBSCRIPT)) return STEP_DECLINE;
  return marked_token(lexer, OPENING_BRACKET);
}

// "]]" ends a test, "]" a subscript.
static StepResult step_closing_bracket(ZshScanner *scanner, TSLexer *lexer, const bool *valid) {
  while (!lexer->eof(lexer) && is_white(lexer->lookahead) && lexer->lookahead != '\n') {
    skip(lexer);
  }
  if (lexer->lookahead != ']') return STEP_PASS;
  advance(lexer);
  if (lexer->lookahead == ']' && valid[TEST_COMMAND_END]) {
    advance(lexer);
    lexer->mark_end(lexer);
    exit_context_through(scanner);
    return token(lexer, TEST_COMMAND_END);
  }
  if (!valid[CLOSING_BRACKET]) return STEP_DECLINE;
  lexer->mark_end(lexer);
  pop_context(scanner);
  return token(lexer, CLOSING_BRACKET);
}

// ")" and "))", after blanks and line continuations.
static StepResult step_closing_paren(ZshScanner *scanner, TSLexer *lexer, const bool *valid) {
  skip_ws_maybe_nl(lexer, valid);
  while (lexer->lookahead == '\\') {
    skip(lexer);
    if (lexer->lookahead == '\r') skip(lexer);
    if (lexer->lookahead == '\n') {
      skip(lexer);
      for (;;) {
        int32_t c = lexer->lookahead;
        if (c == '\t' || c == '\r' || c == ' ' || (c == '\n' && !valid[NEWLINE])) {
          skip(lexer);
        } else {
          break;
        }
      }
      continue;
    }
    return escaped_paren(lexer, valid);
  }
  if (lexer->lookahead != ')') return STEP_PASS;
  advance(lexer);
  if (lexer->lookahead == ')' && valid[CLOSING_DOUBLE_PAREN]) {
    advance(lexer);
    lexer->mark_end(lexer);
    pop_context(scanner);
    return token(lexer, CLOSING_DOUBLE_PAREN);
  }
  if (!valid[CLOSING_PAREN]) return STEP_DECLINE;
  lexer->mark_end(lexer);
  int32_t top = current_context(scanner);
  if (top == CTX_ARITHMETIC || top == CTX_COMMAND) pop_context(scanner);
  return token(lexer, CLOSING_PAREN);
}

// The empty start of a substitution pattern.
static StepResult step_pattern_start(ZshScanner *scanner, TSLexer *lexer) {
  int32_t top = current_context(scanner);
  int32_t c = lexer->lookahead;
  switch (top) {
    case CTX_PARAMETER:
      if (c == '}') return STEP_PASS;
      pop_context(scanner);
      if (!enter_context(scanner, CTX_PARAMETER_PATTERN_SUBSTITUTE)) return STEP_DECLINE;
      return marked_token(lexer, PATTERN_START);
    case CTX_PARAMETER_PATTERN_SUFFIX:
      return STEP_PASS;
    case CTX_PARAMETER_PATTERN_SUBSTITUTE:
      if (c == '}') return STEP_PASS;
      return marked_token(lexer, PATTERN_START);
    default:
      if (c == '/' || is_white(c) || lexer->eof(lexer)) return STEP_PASS;
      if (top != CTX_MODIFIER_SUBST && !enter_context(scanner, CTX_MODIFIER_SUBST)) {
        return STEP_DECLINE;
      }
      return marked_token(lexer, PATTERN_START);
  }
}

// The empty start of a "#", "##", "%" or "%%" pattern.
static StepResult step_pattern_suffix_start(ZshScanner *scanner, TSLexer *lexer) {
  if (current_context(scanner) != CTX_PARAMETER || lexer->lookahead == '}') return STEP_PASS;
  pop_context(scanner);
  if (!enter_context(scanner, CTX_PARAMETER_PATTERN_SUFFIX)) return STEP_DECLINE;
  return marked_token(lexer, PATTERN_SUFFIX_START);
}

// "#" and "##" removing a prefix in an expansion.
static StepResult step_hash_pattern(TSLexer *lexer, const bool *valid) {
  advance(lexer);
  TSSymbol symbol = HASH_PATTERN;
  if (lexer->lookahead == '#') {
    if (!valid[DOUBLE_HASH_PATTERN]) return STEP_DECLINE;
    advance(lexer);
    symbol = DOUBLE_HASH_PATTERN;
  } else if (!valid[HASH_PATTERN]) {
    return STEP_DECLINE;
  }
  return marked_token(lexer, symbol);
}

// "@" and "*" as the whole subscript of an array.
static StepResult step_array_subscript(TSLexer *lexer, const bool *valid) {
  int32_t c = lexer->lookahead;
  TSSymbol symbol;
  if (c == '@' && valid[ARRAY_AT_TOKEN]) {
    symbol = ARRAY_AT_TOKEN;
  } else if (c == '*' && valid[ARRAY_STAR_TOKEN] && !valid[REGEX] && !valid[REGEX_NO_SLASH] &&
             !valid[REGEX_NO_SPACE]) {
    symbol = ARRAY_STAR_TOKEN;
  } else {
    return STEP_PASS;
  }
  advance(lexer);
  return marked_token(lexer, symbol);
}

// A test operator: "-" and letters.
static StepResult step_test_operator(ZshScanner *scanner, TSLexer *lexer, const bool *valid,
                                     const ScanLocals *locals) {
  skip_ws(lexer);
  if (lexer->lookahead == '\\') {
    if (valid[EXTGLOB_PATTERN]) return STEP_GO_35;
    if (valid[REGEX_NO_SPACE]) return STEP_GO_34;
    skip(lexer);
    if (lexer->eof(lexer)) return STEP_DECLINE;
    if (lexer->lookahead == '\n' || lexer->lookahead == '\r') {
      if (lexer->lookahead == '\r') {
        skip(lexer);
        if (!lexer->eof(lexer)) skip(lexer);
      } else {
        skip(lexer);
      }
      skip_wsnl(lexer);
    } else {
      return STEP_DECLINE;
    }
  }
  bool raw_dollar_only = false;
  if (lexer->lookahead == '\n') {
    if (valid[NEWLINE]) {
      raw_dollar_only = true;
    } else {
      skip_wsnl(lexer);
    }
  }
  if (!raw_dollar_only && lexer->lookahead == '-') {
    advance(lexer);
    if (is_letter(lexer->lookahead)) {
      while (is_letter(lexer->lookahead)) advance(lexer);
      if (is_white(lexer->lookahead)) {
        lexer->mark_end(lexer);
        advance(lexer);
        if (lexer->lookahead == '}' && in_parameter(scanner)) return STEP_DECLINE;
        return token(lexer, TEST_OPERATOR);
      }
    } else if (is_white(lexer->lookahead) && valid[EXTGLOB_PATTERN]) {
      // A "-" standing alone.
      return marked_token(lexer, EXTGLOB_PATTERN);
    }
  }
  if (valid[RAW_DOLLAR] && !locals->recovering && scan_raw_dollar(lexer)) return STEP_TOKEN;
  return STEP_PASS;
}

// A plain name, as after "$" or "${" or where a name is expected.
static StepResult step_simple_variable_name(ZshScanner *scanner, TSLexer *lexer) {
  int32_t top = current_context(scanner);
  bool colon = top == CTX_SUBSCRIPT || top == CTX_ARITHMETIC;
  skip_ws(lexer);
  int32_t c = lexer->lookahead;
  if (!is_letter(c) && c != '_' && !(colon && c == ':')) return STEP_PASS;
  advance(lexer);
  for (;;) {
    c = lexer->lookahead;
    if (!is_alnum(c) && c != '_' && !(colon && c == ':')) break;
    advance(lexer);
  }
  remember_column(scanner, lexer);
  return token(lexer, SIMPLE_VARIABLE_NAME);
}

// A special parameter: "?", "#", "$", digits and the like.
static StepResult step_special_variable_name(ZshScanner *scanner, TSLexer *lexer,
                                             const ScanLocals *locals) {
  skip_ws(lexer);
  int32_t c = lexer->lookahead;
  bool length_hash = false;
  if (in_parameter(scanner)) {
    if (c == '#') {
      advance(lexer);
      if (lexer->lookahead != '}') return STEP_DECLINE;
      remember_column(scanner, lexer);
      return token(lexer, SPECIAL_VARIABLE_NAME);
    }
    if (!(c == '*' || c == '-' || c == '?' || c == '@' || c == '$' || is_digit(c) || c == '_')) {
      return STEP_PASS;
    }
  } else {
    if (!(c == '*' || c == '-' || c == '?' || c == '@' || c == '!' || c == '#' || c == '$' ||
          is_digit(c) || c == '_')) {
      return STEP_PASS;
    }
    length_hash = c == '#' && locals->prior_bare_dollar;
  }
  advance(lexer);
  if (length_hash) {
    int32_t n = lexer->lookahead;
    if (is_letter(n) || n == '*' || n == '@' || n == '_') return STEP_DECLINE;
  }
  while (is_digit(lexer->lookahead)) advance(lexer);
  remember_column(scanner, lexer);
  return token(lexer, SPECIAL_VARIABLE_NAME);
}

// Ends a variable name at the current mark; inside an expansion the
// column is remembered so that the next call knows it stands right after
// the name.
static StepResult finish_variable_name(ZshScanner *scanner, TSLexer *lexer, bool mark) {
  if (mark) lexer->mark_end(lexer);
  if (in_parameter(scanner)) {
    uint32_t column = lexer->get_column(lexer);
    scanner->saved_column = column > 65535 ? 65535 : (uint16_t)column;
    scanner->saved_column_valid = true;
  }
  return token(lexer, VARIABLE_NAME);
}

static bool name_char_in(int32_t c, bool colon) {
  return is_letter(c) || c == '_' || (colon && c == ':');
}

// Variable names before "=", "[" and the like, file descriptors before a
// redirection, and the here-document operators.
static StepResult step_variable_name(ZshScanner *scanner, TSLexer *lexer, const bool *valid) {
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '\n' && valid[NEWLINE]) break;
    if (c == '\t' || c == '\r' || c == ' ' || c == '\n') {
      if (valid[EXPANSION_WORD] || valid[CONCAT]) break;
      skip(lexer);
      continue;
    }
    if (c == '\\') {
      skip(lexer);
      if (lexer->eof(lexer)) return finish_variable_name(scanner, lexer, true);
      if (lexer->lookahead == '\r') skip(lexer);
      if (lexer->lookahead == '\n') {
        skip(lexer);
        continue;
      }
      if (lexer->lookahead == '\\') return valid[EXPANSION_WORD] ? STEP_GO_36 : STEP_DECLINE;
      return STEP_DECLINE;
    }
    break;
  }
  int32_t top = current_context(scanner);
  bool colon = top == CTX_ARITHMETIC || top == CTX_SUBSCRIPT;
  if (valid[VARIABLE_NAME] && !valid[EXPANSION_WORD] && is_digit(lexer->lookahead)) {
    lexer->mark_end(lexer);
    advance(lexer);
    int32_t c = lexer->lookahead;
    if (c == '=' || c == '[') return finish_variable_name(scanner, lexer, true);
    // A single digit before a redirection is its descriptor, as a longer
    // run of digits is below.
    if ((c == '<' || c == '>') && valid[FILE_DESCRIPTOR]) {
      return marked_token(lexer, FILE_DESCRIPTOR);
    }
  }
  if (!valid[EXPANSION_WORD]) {
    int32_t c = lexer->lookahead;
    if (c == '#' || c == '$' || c == '*' || c == '-' || c == '0' || c == '?' || c == '@' ||
        c == '_') {
      lexer->mark_end(lexer);
      advance(lexer);
      c = lexer->lookahead;
      if (c == '%' || c == '-' || c == '/' || c == '=' || c == '[' || (c == ':' && colon)) {
        return STEP_DECLINE;
      }
      if (valid[EXTGLOB_PATTERN] && is_white(c)) return marked_token(lexer, EXTGLOB_PATTERN);
      lexer->mark_end(lexer);
    }
  }
  if (lexer->lookahead == '<' &&
      (valid[HEREDOC_ARROW] || valid[HEREDOC_ARROW_DASH] || valid[HERESTRING_ARROW])) {
    return scan_heredoc_operator(scanner, lexer, valid) ? STEP_TOKEN : STEP_DECLINE;
  }
  int32_t c = lexer->lookahead;
  bool digits_only = is_digit(c);
  if (!(is_digit(c) || name_char_in(c, colon))) {
    if (c == '{') return STEP_GO_37;
    if (c == ':' && valid[COLON_FUNCTION_NAME]) {
      return scan_function_name(lexer) ? STEP_TOKEN : STEP_DECLINE;
    }
    if (valid[EXPANSION_WORD]) return STEP_GO_36;
    if (valid[EXTGLOB_PATTERN]) return STEP_GO_35;
    return STEP_DECLINE;
  }
  advance(lexer);
  while (is_digit(lexer->lookahead)) advance(lexer);
  while (name_char_in(lexer->lookahead, colon)) {
    digits_only = false;
    advance(lexer);
    while (is_digit(lexer->lookahead)) advance(lexer);
  }
  c = lexer->lookahead;
  if (digits_only && valid[FILE_DESCRIPTOR] && (c == '<' || c == '>')) {
    return marked_token(lexer, FILE_DESCRIPTOR);
  }
  if (c == ':' && valid[COLON_FUNCTION_NAME]) {
    return scan_function_name(lexer) ? STEP_TOKEN : STEP_DECLINE;
  }
  if (!valid[VARIABLE_NAME] || c == '/') return STEP_DECLINE;
  switch (c) {
    case '+': {
      lexer->mark_end(lexer);
      StepResult result = finish_variable_name(scanner, lexer, false);
      advance(lexer);
      c = lexer->lookahead;
      if (c == '=' || c == ':' || in_parameter(scanner)) return result;
      return STEP_DECLINE;
    }
    case '%':
    case '=':
    case '[':
    case '@':
      return finish_variable_name(scanner, lexer, true);
    case '#':
      if (digits_only) return STEP_DECLINE;
      return finish_variable_name(scanner, lexer, true);
    case '?': {
      lexer->mark_end(lexer);
      StepResult result = finish_variable_name(scanner, lexer, false);
      advance(lexer);
      return is_letter(lexer->lookahead) ? result : STEP_DECLINE;
    }
    case '-':
      if (in_parameter(scanner)) return finish_variable_name(scanner, lexer, true);
      return STEP_DECLINE;
    default:
      return STEP_DECLINE;
  }
}

// The three kinds of regular-expression operand: after "==" or "=~" among
// command arguments and as a prefix or suffix pattern (REGEX), the pattern
// or replacement of a substitution (REGEX_NO_SLASH), and the right operand
// of "=~" in a test (REGEX_NO_SPACE).
static StepResult step_regex(ZshScanner *scanner, TSLexer *lexer, const bool *valid) {
  TSSymbol kind = valid[REGEX] ? REGEX : valid[REGEX_NO_SLASH] ? REGEX_NO_SLASH : REGEX_NO_SPACE;
  if (kind != REGEX_NO_SLASH) skip_wsnl(lexer);
  int32_t c = lexer->lookahead;
  if (c == '"') return STEP_GO_35;
  if (c == '$' && valid[REGEX_NO_SLASH]) {
    lexer->mark_end(lexer);
    advance(lexer);
    if (lexer->lookahead == '(') return STEP_DECLINE;
  } else if (c == '\'' && !valid[REGEX_NO_SLASH] && !valid[REGEX_NO_SPACE]) {
    return STEP_GO_35;
  }
  lexer->mark_end(lexer);
  int32_t top = current_context(scanner);
  unsigned paren = 0, bracket = 0, brace = 0;
  bool in_quote = false, escaped = false, produced = false, nonliteral = false;
  bool pattern_context = in_pattern_context(top);
  bool stop_check = valid[REGEX_NO_SLASH] && top == CTX_MODIFIER_SUBST;
  TSSymbol end_symbol = valid[REGEX_NO_SLASH] ? REGEX_NO_SLASH
                        : valid[REGEX_NO_SPACE] ? REGEX_NO_SPACE
                                                : REGEX;
  for (;;) {
    if (stop_check && !in_quote) {
      c = lexer->lookahead;
      if (lexer->eof(lexer) || is_white(c) || c == '"' || c == '&' || c == ';' || c == '`' ||
          c == '|' || (c == ')' && paren == 0)) {
        lexer->result_symbol = REGEX_NO_SLASH;
        return produced ? STEP_TOKEN : STEP_DECLINE;
      }
    }
    c = lexer->lookahead;
    bool after_quote = false;
    if (c == '\'' && (!escaped || in_quote)) {
      do {
        if (in_quote) {
          pop_context(scanner);
        } else if (!enter_context(scanner, CTX_RAW_STRING)) {
          return STEP_DECLINE;
        }
        advance(lexer);
        lexer->mark_end(lexer);
        in_quote = !in_quote;
        produced = true;
        if (!in_quote && stop_check) {
          c = lexer->lookahead;
          if (lexer->eof(lexer) || is_white(c) || c == '"' || c == '&' || c == ';' ||
              c == '`' || c == '|' || (c == ')' && paren == 0)) {
            return token(lexer, REGEX_NO_SLASH);
          }
        }
      } while (lexer->lookahead == '\'');
      c = lexer->lookahead;
      after_quote = true;
    }
    // What the character does to the depths; an unmatched closer ends the
    // operand before it.
    bool ends = false;
    switch (c) {
      case '\'':
        escaped = false;
        break;
      case '(':
        paren++;
        escaped = false;
        break;
      case ')':
        if (paren > 0) {
          paren--;
        } else if (!pattern_context) {
          ends = true;
        }
        escaped = false;
        break;
      case '[':
        bracket++;
        escaped = false;
        break;
      case ']':
        if (bracket > 0) {
          bracket--;
        } else if (!pattern_context) {
          ends = true;
        }
        escaped = false;
        break;
      case '{':
        if (!escaped || after_quote) brace++;
        escaped = false;
        break;
      case '}':
        if (brace > 0) {
          brace--;
        } else {
          ends = true;
        }
        escaped = false;
        break;
      case '\\':
        escaped = true;
        break;
      case 0:
        // A pattern of an expansion that the input ends inside is taken
        // up to there: declined, it would be read again from every
        // position after it.
        if (pattern_context && lexer->eof(lexer)) {
          ends = true;
          break;
        }
        return STEP_DECLINE;
      default:
        // Bytes that are not text end the operand as the end of the input
        // does, so that a run of them is not read again at every position.
        if (c < 0) return STEP_DECLINE;
        escaped = false;
        break;
    }
    // A pattern inside an expansion ends at the end of its line outside
    // quotes, parentheses, brackets and braces, as at an unmatched closer:
    // read on, an expansion left open would be read to the end of the input
    // from every position after it.
    if (c == '\n' && pattern_context && kind != REGEX_NO_SPACE && !in_quote && paren == 0 &&
        bracket == 0 && brace == 0) {
      ends = true;
    }
    if (ends) {
      lexer->result_symbol = end_symbol;
      return produced ? STEP_TOKEN : STEP_DECLINE;
    }
    if (kind == REGEX) {
      advance(lexer);
      if (!(is_white(c) && !in_quote && paren == 0)) lexer->mark_end(lexer);
      produced = true;
    } else if (kind == REGEX_NO_SLASH) {
      if (c == '\\') {
        advance(lexer);
        if (!lexer->eof(lexer) && lexer->lookahead != '[') {
          advance(lexer);
          lexer->mark_end(lexer);
        }
      } else if (c == '/') {
        lexer->mark_end(lexer);
        lexer->result_symbol = REGEX_NO_SLASH;
        return produced ? STEP_TOKEN : STEP_DECLINE;
      } else {
        advance(lexer);
        if (!(is_white(c) && !in_quote)) lexer->mark_end(lexer);
      }
      produced = true;
    } else {
      if (c == '$') {
        lexer->mark_end(lexer);
        advance(lexer);
        if (lexer->lookahead == '(') return STEP_DECLINE;
        if (is_white(lexer->lookahead)) return marked_token(lexer, REGEX_NO_SPACE);
      } else if (c == '\\') {
        advance(lexer);
        nonliteral = true;
        if (!lexer->eof(lexer)) advance(lexer);
      } else if (is_white(c) && !in_quote && paren == 0) {
        lexer->mark_end(lexer);
        lexer->result_symbol = REGEX_NO_SPACE;
        return nonliteral ? STEP_TOKEN : STEP_DECLINE;
      } else {
        advance(lexer);
        if (!is_alnum(c) && c != '$' && c != '-' && c != '_') nonliteral = true;
      }
    }
  }
}

static bool extglob_balanced(int paren, int bracket, int brace) {
  return paren == 0 && bracket == 0 && brace == 0;
}

// One piece of a glob or case pattern with extended-glob operators.
static StepResult step_extglob(ZshScanner *scanner, TSLexer *lexer) {
  skip_wsnl(lexer);
  int32_t c = lexer->lookahead;
  if (!(c == '!' || c == ')' || c == '*' || c == '+' || c == '-' || c == '.' || c == '?' ||
        c == '@' || c == '[' || c == '\\' || is_letter(c))) {
    scanner->extglob_paren_depth = 0;
    return STEP_DECLINE;
  }
  if (c == '\\') {
    advance(lexer);
    c = lexer->lookahead;
    if (is_white(c)) {
      if (c == '\n' || c == '\r') return STEP_DECLINE;
      advance(lexer);
    } else if (c == '"') {
      advance(lexer);
    } else {
      return STEP_DECLINE;
    }
  }
  if (lexer->lookahead == ')' && scanner->extglob_paren_depth == 0) {
    lexer->mark_end(lexer);
    advance(lexer);
    if (is_white(lexer->lookahead)) return STEP_DECLINE;
  }
  lexer->mark_end(lexer);
  bool first_letter = is_letter(lexer->lookahead);
  c = lexer->lookahead;
  if (c == 'e') {
    lexer->mark_end(lexer);
    advance(lexer);
    const char *rest = "sac";
    unsigned matched = 0;
    while (matched < 3 && lexer->lookahead == rest[matched]) {
      advance(lexer);
      matched++;
    }
    if (matched == 3 && is_white(lexer->lookahead)) return STEP_DECLINE;
  } else if (c != '[') {
    advance(lexer);
  }
  if (lexer->lookahead == '-') {
    lexer->mark_end(lexer);
    advance(lexer);
    while (is_alnum(lexer->lookahead)) advance(lexer);
    c = lexer->lookahead;
    if (c == ')' || c == '.' || c == '\\') return STEP_DECLINE;
    lexer->mark_end(lexer);
  }
  if (lexer->lookahead == ')' && scanner->extglob_paren_depth == 0) {
    lexer->mark_end(lexer);
    advance(lexer);
    if (is_white(lexer->lookahead)) {
      lexer->result_symbol = EXTGLOB_PATTERN;
      bool was_alternative = scanner->extglob_alternative;
      scanner->extglob_alternative = false;
      return !first_letter || was_alternative ? STEP_TOKEN : STEP_DECLINE;
    }
  }
  if (is_white(lexer->lookahead)) {
    scanner->extglob_paren_depth = 0;
    return marked_token(lexer, EXTGLOB_PATTERN);
  }
  if (lexer->lookahead == '$') {
    lexer->mark_end(lexer);
    advance(lexer);
    if (lexer->lookahead == '{' || lexer->lookahead == '(') return token(lexer, EXTGLOB_PATTERN);
  }
  if (lexer->lookahead == '|') {
    lexer->mark_end(lexer);
    advance(lexer);
    scanner->extglob_alternative = true;
    return token(lexer, EXTGLOB_PATTERN);
  }
  c = lexer->lookahead;
  if (!(is_alnum(c) || c == '"' || c == '(' || c == '*' || c == '/' || c == '?' || c == '[' ||
        c == '\\' || c == '_')) {
    return STEP_DECLINE;
  }

  bool glob = !first_letter;
  int paren = scanner->extglob_paren_depth;
  int bracket = 0;
  int brace = 0;
  uint32_t start_column = lexer->get_column(lexer);
  for (;;) {
    c = lexer->lookahead;
    bool outside = bracket == 0 && paren == 0;
    if ((c == '\'' || c == '"') && outside) {
      lexer->mark_end(lexer);
      if (lexer->get_column(lexer) == start_column) return STEP_DECLINE;
      return token(lexer, EXTGLOB_PATTERN);
    }
    bool unmatched = false;
    switch (c) {
      case '(': paren++; break;
      case ')': if (paren == 0) unmatched = true; else paren--; break;
      case '[': bracket++; break;
      case ']': if (bracket == 0) unmatched = true; else bracket--; break;
      case '{': brace++; break;
      case '}': if (brace == 0) unmatched = true; else brace--; break;
      default: break;
    }
    if (unmatched) {
      lexer->result_symbol = EXTGLOB_PATTERN;
      scanner->extglob_paren_depth = 0;
      if (glob) {
        scanner->extglob_alternative = false;
        return STEP_TOKEN;
      }
      bool was_alternative = scanner->extglob_alternative;
      scanner->extglob_alternative = false;
      return was_alternative ? STEP_TOKEN : STEP_DECLINE;
    }
    if (c == '|') {
      lexer->mark_end(lexer);
      advance(lexer);
      if (extglob_balanced(paren, bracket, brace)) {
        scanner->extglob_alternative = true;
        return token(lexer, EXTGLOB_PATTERN);
      }
      glob = true;
      continue;
    }
    if (c <= 0) return STEP_DECLINE;
    if (c == '$') {
      lexer->mark_end(lexer);
      glob = true;
      advance(lexer);
      if (lexer->lookahead == '{' || lexer->lookahead == '(') {
        scanner->extglob_paren_depth = paren > 255 ? 255 : (uint8_t)paren;
        return token(lexer, EXTGLOB_PATTERN);
      }
      c = lexer->lookahead;
    } else if (is_white(c)) {
      lexer->mark_end(lexer);
      scanner->extglob_paren_depth = 0;
      lexer->result_symbol = EXTGLOB_PATTERN;
      return glob ? STEP_TOKEN : STEP_DECLINE;
    }
    // Consume the character.
    if (c == '\\') {
      advance(lexer);
      if (lexer->lookahead == '"' || is_white(lexer->lookahead)) advance(lexer);
    } else if (c == '"') {
      lexer->mark_end(lexer);
      scanner->extglob_paren_depth = 0;
      lexer->result_symbol = EXTGLOB_PATTERN;
      return glob ? STEP_TOKEN : STEP_DECLINE;
    } else if (is_letter(c) || c == '.') {
      advance(lexer);
    } else {
      glob = true;
      advance(lexer);
    }
    lexer->mark_end(lexer);
  }
}

static bool starts_expansion_in_word(int32_t c) {
  return c == '\'' || c == '(' || c == '{' || is_alnum(c);
}

// Literal pattern or replacement text in an expansion.
static StepResult step_expansion_word(ZshScanner *scanner, TSLexer *lexer,
                                      const ScanLocals *locals) {
  int32_t c = lexer->lookahead;
  if (locals->column_match && (c == '#' || c == '%')) return STEP_DECLINE;
  bool seen = false;
  bool spaced = false;
  for (;;) {
    c = lexer->lookahead;
    if (c < 0) return STEP_DECLINE;
    if (c == '$') {
      lexer->mark_end(lexer);
      advance(lexer);
      if (starts_expansion_in_word(lexer->lookahead)) return token(lexer, EXPANSION_WORD);
      seen = true;
      continue;
    }
    if (c == '"') return STEP_DECLINE;
    int32_t top = current_context(scanner);
    bool parameter = in_parameter(scanner);
    if (c == '}' && parameter) return marked_token(lexer, EXPANSION_WORD);
    if (c == '/' && top == CTX_PARAMETER_PATTERN_SUBSTITUTE) {
      return marked_token(lexer, EXPANSION_WORD);
    }
    if (c == '(' && !seen && !spaced) {
      lexer->mark_end(lexer);
      advance(lexer);
      spaced = false;
      if (lexer->lookahead != ')') {
        while (lexer->lookahead != ')') {
          if (lexer->eof(lexer) || lexer->lookahead < 0) break;
          c = lexer->lookahead;
          if (c == '$') {
            lexer->mark_end(lexer);
            advance(lexer);
            if (starts_expansion_in_word(lexer->lookahead)) return token(lexer, EXPANSION_WORD);
            continue;
          }
          if (parameter && (c == '#' || c == '%' || c == ':' || c == ']')) {
            return marked_token(lexer, EXPANSION_WORD);
          }
          if (is_white(c)) spaced = true;
          advance(lexer);
        }
      }
      lexer->mark_end(lexer);
      if (lexer->lookahead != ')') return STEP_DECLINE;
      advance(lexer);
      lexer->mark_end(lexer);
      seen = true;
      // A "}" that closes no "{" still ends the text as the expansion's own.
      if (lexer->lookahead == '}' && parameter) return token(lexer, EXPANSION_WORD);
      c = lexer->lookahead;
    }
    if (c == '\'') return STEP_DECLINE;
    if (lexer->eof(lexer)) return STEP_DECLINE;
    if (parameter && c == ']') return marked_token(lexer, EXPANSION_WORD);
    if (parameter && c == '/' && top == CTX_PARAMETER_PATTERN_SUBSTITUTE && !seen) {
      return marked_token(lexer, EXPANSION_WORD);
    }
    if (is_white(c)) {
      spaced = true;
    } else {
      seen = true;
    }
    advance(lexer);
  }
}

// "{" opening a brace range of two digit runs around "..".
static StepResult step_brace_range(ZshScanner *scanner, TSLexer *lexer) {
  skip_ws(lexer);
  if (lexer->lookahead != '{') return STEP_PASS;
  advance(lexer);
  lexer->mark_end(lexer);
  // Runs of digits, each with an optional sign, between "..": a start and
  // an end, and optionally a step, as the range itself is written.
  unsigned run = 0;
  for (;; run++) {
    if (lexer->lookahead == '-') advance(lexer);
    while (is_digit(lexer->lookahead)) advance(lexer);
    if (run == 2 || lexer->lookahead != '.') break;
    advance(lexer);
    if (lexer->lookahead != '.') return STEP_DECLINE;
    advance(lexer);
  }
  if (run == 0 || lexer->lookahead != '}') return STEP_DECLINE;
  if (!enter_context(scanner, CTX_BRACE_EXPANSION)) return STEP_DECLINE;
  return token(lexer, BRACE_RANGE_START);
}

static bool any_regex(const bool *valid) {
  return valid[REGEX] || valid[REGEX_NO_SLASH] || valid[REGEX_NO_SPACE];
}

// The end of a call: a token, or false for a call that declines.
#define FINISH(step)                                  \
  do {                                                \
    StepResult finish_result = (step);                \
    if (finish_result == STEP_TOKEN) return true;     \
    if (finish_result == STEP_DECLINE) return false;  \
    next = finish_result;                             \
  } while (0)

static bool scan(ZshScanner *scanner, TSLexer *lexer, const bool *valid) {
  ScanLocals locals = {0};
  locals.started_on_space = is_white(lexer->lookahead);
  locals.column_match =
      scanner->saved_column_valid && lexer->get_column(lexer) == scanner->saved_column;
  scanner->saved_column_valid = false;
  locals.prior_bare_dollar = scanner->after_bare_dollar;
  scanner->after_bare_dollar = false;
  scanner->after_quote_close = false;
  locals.prior_heredoc_line = scanner->after_heredoc_redirect_newline;
  scanner->after_heredoc_redirect_newline = false;
  locals.prior_case_paren = scanner->after_case_paren;
  scanner->after_case_paren = false;
  locals.recovering = valid[ERROR_RECOVERY];
  bool recovering = locals.recovering;
  StepResult next = STEP_PASS;
  int32_t top = current_context(scanner);

  // Between the pieces of a here-document body, white space is body text:
  // the steps before the body's own would skip it to look for a backquote,
  // a "$" or a "[", so they are left out. A "$", a backquote or a "[" right
  // at the lookahead still goes to them, unless the body piece before
  // found the end line here.
  bool in_heredoc_body = !recovering && scanner->heredocs.size > 0 &&
                         (valid[SIMPLE_HEREDOC_BODY] || valid[HEREDOC_BODY_BEGINNING] ||
                          valid[HEREDOC_CONTENT] || valid[HEREDOC_END]);
  if (in_heredoc_body && (is_white(lexer->lookahead) ||
                          (locals.prior_heredoc_line && locals.column_match))) {
    goto heredoc_steps;
  }

  if (valid[EMPTY_VALUE] && !recovering && !in_parameter(scanner)) {
    FINISH(step_empty_value(lexer));
  }
  if (valid[ARITHMETIC_WORD] && !recovering && current_context(scanner) == CTX_ARITHMETIC) {
    FINISH(step_arithmetic(lexer, valid));
  }
  if (valid[TEST_PATTERN_WORD] && valid[TEST_PATTERN_GLOB] && !recovering) {
    FINISH(step_test_pattern(scanner, lexer, valid, &locals));
  }
  if (valid[DEFAULT_WORD] && !recovering && in_parameter(scanner)) {
    FINISH(step_operator_word(scanner, lexer, &locals));
  }
  if ((valid[SUBSCRIPT_PATTERN_WORD] || valid[SUBSCRIPT_GLOB]) && !recovering &&
      !lexer->eof(lexer)) {
    FINISH(step_subscript_pattern(lexer, valid));
  }
  if ((valid[CONCAT] || valid[CONCAT_REGEX]) && !recovering && !locals.blank_skipped) {
    int32_t c = lexer->lookahead;
    bool arithmetic_stop = current_context(scanner) == CTX_ARITHMETIC && !is_alnum(c) &&
                           c != '_' && c != '"' && c != '$' && c != '\'' && c != '`';
    if (!arithmetic_stop) {
      int result = scan_concat(scanner, lexer, valid, &locals);
      if (result == 1) return true;
      if (result == 0) return false;
    }
  }
  if (valid[SUBST_END] && !recovering) FINISH(step_subst_end(scanner, lexer, valid));
  FINISH(step_quotes(scanner, lexer, valid, &locals));
  if (valid[NEWLINE] && !recovering) FINISH(step_heredoc_newline(scanner, lexer, valid, &locals));
  // A "}" that a word runs on into ("a}", "\"$x\"}c") is a piece of it:
  // only a "}" of its own closes a brace block.
  if (locals.glued_block_brace && lexer->lookahead == '}') {
    lexer->mark_end(lexer);
    lexer->result_symbol = valid[CONCAT_REGEX] ? CONCAT_REGEX : CONCAT;
    return true;
  }
  top = current_context(scanner);
  if (valid[CLOSING_BRACE] && !recovering &&
      !((valid[PATTERN_SUFFIX_START] || valid[PATTERN_START]) && top == CTX_PARAMETER &&
        is_blank(lexer->lookahead))) {
    FINISH(step_closing_brace(scanner, lexer, valid));
  }
  if ((valid[BARE_DOLLAR] || valid[RAW_DOLLAR] || valid[LONE_DOLLAR_WORD]) && !recovering) {
    FINISH(step_dollar(scanner, lexer, valid, &locals));
  }
  if (valid[PEEK_BARE_DOLLAR] && !recovering && lexer->lookahead == '$') {
    return marked_token(lexer, PEEK_BARE_DOLLAR) == STEP_TOKEN;
  }
  if (valid[BRACE_START] && !recovering) FINISH(step_opening_brace(scanner, lexer, &locals));
  if (valid[EXTGLOB_PATTERN]) FINISH(step_case_item(scanner, lexer, valid, &locals));
  if ((valid[OPENING_PAREN] || valid[OPENING_DOUBLE_PAREN] || valid[ZSH_EXTENDED_GLOB_FLAGS]) &&
      !recovering) {
    FINISH(step_opening_paren(scanner, lexer, valid, &locals));
  }
  if ((valid[OPENING_BRACKET] || valid[TEST_COMMAND_START]) && !recovering &&
      !(locals.started_on_space && current_context(scanner) == CTX_STRING &&
        !valid[TEST_COMMAND_START])) {
    FINISH(step_opening_bracket(scanner, lexer, valid, &locals));
  }
  if ((valid[TEST_COMMAND_END] || valid[CLOSING_BRACKET]) && !recovering) {
    FINISH(step_closing_bracket(scanner, lexer, valid));
  }
  if ((valid[CLOSING_PAREN] || valid[CLOSING_DOUBLE_PAREN]) && !recovering) {
    FINISH(step_closing_paren(scanner, lexer, valid));
  }
  if (valid[PATTERN_START] && !recovering) FINISH(step_pattern_start(scanner, lexer));
  if (valid[PATTERN_SUFFIX_START] && !recovering) {
    FINISH(step_pattern_suffix_start(scanner, lexer));
  }
  if (in_parameter(scanner) && lexer->lookahead == '#' &&
      (valid[HASH_PATTERN] || valid[DOUBLE_HASH_PATTERN]) && !recovering) {
    FINISH(step_hash_pattern(lexer, valid));
  }
  if ((valid[ARRAY_STAR_TOKEN] || valid[ARRAY_AT_TOKEN]) && !recovering) {
    FINISH(step_array_subscript(lexer, valid));
  }
  if (valid[EMPTY_VALUE]) FINISH(step_empty_value(lexer));

heredoc_steps:
  // Here-documents: the body, its end line, the pieces after an expansion
  // and the delimiter word after the operator.
  if ((valid[HEREDOC_BODY_BEGINNING] || valid[SIMPLE_HEREDOC_BODY]) && scanner->heredocs.size > 0 &&
      !array_back(&scanner->heredocs)->body_started && !recovering) {
    return scan_heredoc_content(scanner, lexer, HEREDOC_BODY_BEGINNING, SIMPLE_HEREDOC_BODY);
  }
  // The end line holds only blanks before its delimiter. The body piece
  // before it found the line and recorded where its delimiter starts; no
  // delimiter right after an expansion ends the body. While the parser
  // recovers, a delimiter at the start of a line does.
  if (valid[HEREDOC_END] && scanner->heredocs.size > 0 &&
      ((locals.prior_heredoc_line && locals.column_match) ||
       (recovering && heredoc_may_end_here(array_back(&scanner->heredocs), lexer))) &&
      scan_heredoc_end_identifier(array_back(&scanner->heredocs), lexer)) {
    lexer->mark_end(lexer);
    heredoc_release(array_back(&scanner->heredocs));
    (void)array_pop(&scanner->heredocs);
    return produce(lexer, HEREDOC_END);
  }
  if (valid[HEREDOC_CONTENT] && scanner->heredocs.size > 0 &&
      array_back(&scanner->heredocs)->body_started && !recovering) {
    return scan_heredoc_content(scanner, lexer, HEREDOC_CONTENT, HEREDOC_END);
  }
  // A delimiter that would make the state too large to save is declined.
  if (valid[HEREDOC_START] && !recovering && scanner->heredocs.size > 0) {
    return scan_heredoc_start(array_back(&scanner->heredocs), lexer) &&
           state_has_room(scanner, 0);
  }

  if (valid[TEST_OPERATOR] && !valid[EXPANSION_WORD]) {
    FINISH(step_test_operator(scanner, lexer, valid, &locals));
  }
  if (next == STEP_PASS) {
    if (valid[SIMPLE_VARIABLE_NAME] && !recovering) {
      FINISH(step_simple_variable_name(scanner, lexer));
    }
    if (valid[SPECIAL_VARIABLE_NAME] && !recovering) {
      FINISH(step_special_variable_name(scanner, lexer, &locals));
    }
    if ((valid[VARIABLE_NAME] || valid[FILE_DESCRIPTOR] || valid[HEREDOC_ARROW]) &&
        !valid[REGEX_NO_SLASH] && !recovering) {
      FINISH(step_variable_name(scanner, lexer, valid));
    } else if (valid[BARE_DOLLAR] && !recovering && scan_raw_dollar(lexer)) {
      return true;
    }
  }
  if (next == STEP_PASS || next == STEP_GO_34) {
    next = STEP_PASS;
    if ((valid[REGEX] || valid[REGEX_NO_SLASH] || valid[REGEX_NO_SPACE]) && !recovering) {
      FINISH(step_regex(scanner, lexer, valid));
    }
  }
  if (next == STEP_PASS || next == STEP_GO_35) {
    next = STEP_PASS;
    if (valid[EXTGLOB_PATTERN] && !recovering && !any_regex(valid) && !in_parameter(scanner)) {
      FINISH(step_extglob(scanner, lexer));
    }
  }
  if (next == STEP_PASS || next == STEP_GO_36) {
    next = STEP_PASS;
    // Literal expansion text runs on to the closing brace of its expansion;
    // while the parser recovers it is not taken, so that no such scan is
    // repeated at every position of text that has no closing brace.
    if (valid[EXPANSION_WORD] && !recovering) {
      StepResult result = step_expansion_word(scanner, lexer, &locals);
      return result == STEP_TOKEN;
    }
  }
  if (next == STEP_PASS || next == STEP_GO_37) {
    next = STEP_PASS;
    if (valid[BRACE_RANGE_START] && !recovering) FINISH(step_brace_range(scanner, lexer));
  }
  if (valid[MODIFIER_OTHER] && !recovering && lexer->lookahead == ':') {
    lexer->mark_end(lexer);
    advance(lexer);
    return scan_modifier_other(lexer);
  }
  return false;
}

#undef FINISH

bool tree_sitter_zsh_external_scanner_scan(void *payload, TSLexer *lexer,
                                           const bool *valid_symbols) {
  if (payload == NULL) return false;
  return scan(payload, lexer, valid_symbols);
}
