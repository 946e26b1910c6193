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

// Characters that end a word piece, so that no joint follows before them.
static bool ends_word(int32_t c) {
  switch (c) {
    case 0: case ' ': case '\t': case '\n': case '\r': case '\v': case '\f':
    case ';': case '&': case '|': case ')': case '<': case '>': case '`':
      return true;
    default:
      return false;
  }
}

#include "heredoc.h"

// "$" and what follows it.
static bool scan_dollar(ZshScanner *scanner, TSLexer *lexer, const bool *valid) {
  advance(lexer);
  lexer->mark_end(lexer);
  int32_t c = lexer->lookahead;
  bool in_string = top_context(scanner) == CTX_STRING;
  if (valid[RAW_DOLLAR] &&
      (lexer->eof(lexer) || is_space(c) || c == '%' || c == ':' || c == '+' || c == '"' ||
       c == '}' || (!in_string && (c == '?' || c == '#' || c == '-')) ||
       (c == '/' && in_parameter(scanner)))) {
    lexer->result_symbol = RAW_DOLLAR;
    return true;
  }
  bool opens = is_name_char(c) || c == '{' || c == '(' || c == '[' || c == '\'' ||
               c == '"' || c == '*' || c == '@' || c == '#' || c == '?' || c == '-' ||
               c == '$' || c == '!' || c == '+' || c == '^' || c == '=' || c == '~';
  if (opens && valid[BARE_DOLLAR] && !lexer->eof(lexer)) {
    scanner->after_bare_dollar = true;
    lexer->result_symbol = BARE_DOLLAR;
    return true;
  }
  if (valid[RAW_DOLLAR]) {
    lexer->result_symbol = RAW_DOLLAR;
    return true;
  }
  if (valid[LONE_DOLLAR_WORD]) {
    lexer->result_symbol = LONE_DOLLAR_WORD;
    return true;
  }
  return false;
}

static bool scan_variable_after_dollar(ZshScanner *scanner, TSLexer *lexer, const bool *valid) {
  int32_t c = lexer->lookahead;
  if (valid[SIMPLE_VARIABLE_NAME] && is_name_start(c)) {
    while (is_name_char(lexer->lookahead)) advance(lexer);
    remember_column(scanner, lexer);
    lexer->result_symbol = SIMPLE_VARIABLE_NAME;
    return true;
  }
  if (valid[SPECIAL_VARIABLE_NAME]) {
    if (is_digit(c)) {
      while (is_digit(lexer->lookahead)) advance(lexer);
      remember_column(scanner, lexer);
      lexer->result_symbol = SPECIAL_VARIABLE_NAME;
      return true;
    }
    if (c == '#') {
      advance(lexer);
      if (in_parameter(scanner)) {
        // "${#}" is the parameter; "${#name}" is the length of name.
        if (lexer->lookahead != '}') return false;
      } else if (is_name_start(lexer->lookahead) || lexer->lookahead == '*' ||
                 lexer->lookahead == '@') {
        return false;
      }
      while (is_digit(lexer->lookahead)) advance(lexer);
      remember_column(scanner, lexer);
      lexer->result_symbol = SPECIAL_VARIABLE_NAME;
      return true;
    }
    if (c == '*' || c == '@' || c == '?' || c == '-' || c == '$' ||
        (c == '!' && !in_parameter(scanner)) || c == '_') {
      advance(lexer);
      remember_column(scanner, lexer);
      lexer->result_symbol = SPECIAL_VARIABLE_NAME;
      return true;
    }
  }
  return false;
}

// A name that "=", "+=" or "[" follows.
static bool scan_variable_name(ZshScanner *scanner, TSLexer *lexer) {
  while (is_space(lexer->lookahead)) skip(lexer);
  if (!is_name_start(lexer->lookahead)) return false;
  while (is_name_char(lexer->lookahead)) advance(lexer);
  lexer->mark_end(lexer);
  int32_t c = lexer->lookahead;
  if (c == '+') {
    advance(lexer);
    c = lexer->lookahead == '=' ? '=' : 0;
  }
  if (c != '=' && c != '[') return false;
  remember_column(scanner, lexer);
  lexer->result_symbol = VARIABLE_NAME;
  return true;
}

static bool scan_file_descriptor(TSLexer *lexer) {
  while (is_blank(lexer->lookahead)) skip(lexer);
  if (!is_digit(lexer->lookahead)) return false;
  while (is_digit(lexer->lookahead)) advance(lexer);
  lexer->mark_end(lexer);
  if (lexer->lookahead != '<' && lexer->lookahead != '>') return false;
  lexer->result_symbol = FILE_DESCRIPTOR;
  return true;
}

static bool scan_test_operator(TSLexer *lexer) {
  while (is_space(lexer->lookahead)) skip(lexer);
  if (lexer->lookahead != '-') return false;
  advance(lexer);
  if (!is_name_start(lexer->lookahead)) return false;
  while (is_name_start(lexer->lookahead)) advance(lexer);
  lexer->mark_end(lexer);
  if (!is_space(lexer->lookahead) && !lexer->eof(lexer)) return false;
  lexer->result_symbol = TEST_OPERATOR;
  return true;
}

// A "}" that ends a brace block and is followed by "else" or "elif".
static bool scan_closing_brace(ZshScanner *scanner, TSLexer *lexer, const bool *valid) {
  advance(lexer);
  lexer->mark_end(lexer);
  int32_t context = top_context(scanner);
  pop_context(scanner);
  if (context == CTX_COMPOUND && valid[BRACE_ELSE]) {
    while (is_blank(lexer->lookahead)) advance(lexer);
    if (lexer->lookahead == 'e') {
      advance(lexer);
      if (lexer->lookahead == 'l') {
        advance(lexer);
        bool is_else = false;
        if (lexer->lookahead == 's') {
          is_else = true;
        } else if (lexer->lookahead != 'i') {
          goto plain;
        }
        advance(lexer);
        if (lexer->lookahead != (is_else ? 'e' : 'f')) goto plain;
        advance(lexer);
        int32_t c = lexer->lookahead;
        if (is_space(c) || c == '[' || c == '{' || c == '(' || lexer->eof(lexer)) {
          lexer->mark_end(lexer);
          lexer->result_symbol = is_else ? BRACE_ELSE : BRACE_ELIF;
          return true;
        }
      }
    }
  }
plain:
  if (!valid[CLOSING_BRACE]) return false;
  lexer->result_symbol = CLOSING_BRACE;
  return true;
}

// "{" opens a parameter expansion directly after "$", a brace range, or a
// brace block.
static bool scan_opening_brace(ZshScanner *scanner, TSLexer *lexer, const bool *valid) {
  bool after_dollar = scanner->after_bare_dollar;
  if (!after_dollar) {
    while (is_space(lexer->lookahead)) skip(lexer);
  }
  if (lexer->lookahead != '{') return false;
  advance(lexer);
  lexer->mark_end(lexer);
  if (after_dollar && valid[BRACE_START]) {
    if (!push_context(scanner, CTX_PARAMETER)) return false;
    lexer->result_symbol = BRACE_START;
    return true;
  }
  if (valid[BRACE_RANGE_START] && (is_digit(lexer->lookahead) || lexer->lookahead == '-')) {
    if (lexer->lookahead == '-') advance(lexer);
    if (is_digit(lexer->lookahead)) {
      while (is_digit(lexer->lookahead)) advance(lexer);
      if (lexer->lookahead == '.') {
        advance(lexer);
        if (lexer->lookahead == '.') {
          if (!push_context(scanner, CTX_BRACE_EXPANSION)) return false;
          lexer->result_symbol = BRACE_RANGE_START;
          return true;
        }
      }
    }
    return false;
  }
  if (!valid[BRACE_START]) return false;
  if (!is_space(lexer->lookahead) && !lexer->eof(lexer)) return false;
  if (!push_context(scanner, CTX_COMPOUND)) return false;
  lexer->result_symbol = BRACE_START;
  return true;
}

// Text inside a parameter expansion up to "}" (or "/" when it must stop
// there), with nested braces, quotes and escapes.
static bool scan_parameter_text(TSLexer *lexer, bool stop_at_slash, bool stop_at_space) {
  // Braces are counted apart: a "}" that closes no "{" ends the text even
  // inside an unclosed "[" or "(", as the expansion's own brace.
  unsigned depth = 0;
  unsigned brace_depth = 0;
  bool any = false;
  while (!lexer->eof(lexer)) {
    int32_t c = lexer->lookahead;
    if (c == '}' && brace_depth == 0) break;
    if (stop_at_slash && c == '/' && depth == 0 && brace_depth == 0) break;
    if (stop_at_space && is_space(c) && depth == 0 && brace_depth == 0) break;
    if (c == '$' || c == '"' || c == '\'' || c == '`') break;
    if (c == '{') brace_depth++;
    if (c == '}') brace_depth--;
    if (c == '(' || c == '[') depth++;
    if ((c == ')' || c == ']') && depth > 0) depth--;
    if (c == '\\') {
      advance(lexer);
      if (lexer->eof(lexer)) break;
    }
    advance(lexer);
    any = true;
  }
  return any;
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
  return is_name_char(c) || c == '.' || c == ',' || c == ':' || c == '+' || c == '=' ||
         c == '@' || c == '%' || c == '/' || c == '-';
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
    } else if (c == 0 || c == '\n') {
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
    if (is_space(c) || c == '"' || c == '$' || c == '\'' || c == ';' || c == '`') break;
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
    if (lexer->eof(lexer) || lexer->lookahead == 0) break;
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
    if (lexer->eof(lexer) || c == 0 || c == '\n') return false;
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
    if (lexer->eof(lexer) || c == 0 || is_space(c) || c == ';') return false;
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
    if (is_space(c)) break;
    if (c == '$') {
      *advanced = true;
      advance(lexer);
      int32_t n = lexer->lookahead;
      if (is_name_char(n) || n == '!' || n == '"' || n == '#' || n == '$' || n == '\'' ||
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
      if (lexer->eof(lexer) || is_space(n) || n == '&' || n == ')' || n == ';' || n == ']' ||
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
    if (lexer->eof(lexer) || lexer->lookahead == 0) break;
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
      if (opener == 0 || opener == ')' || is_space(opener) || lexer->eof(lexer)) return false;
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
  if (c == 0 || c == '\n' || c == '"' || c == '$' || c == '\'' || c == ']' || c == '`') return -1;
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
    if (c == 0 || c == '\n' || c == '"' || c == '$' || c == '\'' || c == ']' || c == '`') break;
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

// 1 with a joint produced, 0 declining the call, -1 passing on.
static int scan_concat(ZshScanner *scanner, TSLexer *lexer, const bool *valid,
                       bool column_match) {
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
  if (lexer->eof(lexer) || is_space(c)) return -1;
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
      if (top == CTX_PARAMETER || top == CTX_PARAMETER_PATTERN_SUFFIX ||
          top == CTX_PARAMETER_PATTERN_SUBSTITUTE || top == CTX_COMPOUND) {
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
        advance(lexer);
        c = lexer->lookahead;
        if (lexer->eof(lexer) || is_space(c) || c == '&' || c == '(' || c == ')' || c == ';' ||
            c == '<' || c == '>' || c == '\\' || c == ']' || c == '|' || c == '}') {
          // Before white space the continuation becomes leading white
          // space of the next token with it; before an operator it was read
          // as token text, so it is left to the lexer, which drops it.
          if (!is_blank(c) && c != '\r') return 0;
          while (is_blank(lexer->lookahead) || lexer->lookahead == '\r') skip(lexer);
          lexer->mark_end(lexer);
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

// Quotes open and close the string contexts.
static int scan_quotes(ZshScanner *scanner, TSLexer *lexer, const bool *valid,
                       bool prior_bare_dollar) {
  if (valid[DOUBLE_QUOTE]) {
    if (valid[SINGLE_QUOTE]) {
      while (lexer->lookahead == '\r' || is_blank(lexer->lookahead) ||
             (lexer->lookahead == '\n' && !valid[NEWLINE])) {
        skip(lexer);
      }
      if (lexer->lookahead == '"') {
        if (!push_context(scanner, CTX_STRING)) return 0;
        advance(lexer);
        lexer->mark_end(lexer);
        lexer->result_symbol = DOUBLE_QUOTE;
        return 1;
      }
    } else if (lexer->lookahead == '"') {
      if (top_context(scanner) == CTX_STRING) pop_context(scanner);
      scanner->after_quote_close = true;
      advance(lexer);
      lexer->mark_end(lexer);
      lexer->result_symbol = DOUBLE_QUOTE;
      return 1;
    }
  }
  if (valid[SINGLE_QUOTE]) {
    if (valid[DOUBLE_QUOTE] || prior_bare_dollar) {
      while (lexer->lookahead == '\r' || is_blank(lexer->lookahead) ||
             (lexer->lookahead == '\n' && !valid[NEWLINE])) {
        skip(lexer);
      }
      if (lexer->lookahead == '\'') {
        if (!push_context(scanner, CTX_RAW_STRING)) return 0;
        advance(lexer);
        lexer->mark_end(lexer);
        lexer->result_symbol = SINGLE_QUOTE;
        return 1;
      }
    } else if (lexer->lookahead == '\'') {
      if (top_context(scanner) == CTX_RAW_STRING) pop_context(scanner);
      scanner->after_quote_close = true;
      advance(lexer);
      lexer->mark_end(lexer);
      lexer->result_symbol = SINGLE_QUOTE;
      return 1;
    }
  }
  if (valid[BACKTICK]) {
    if (top_context(scanner) == CTX_BACKTICK) {
      if (lexer->lookahead == '`') {
        pop_context(scanner);
        advance(lexer);
        lexer->mark_end(lexer);
        lexer->result_symbol = BACKTICK;
        return 1;
      }
    } else {
      while (lexer->lookahead == '\r' || is_blank(lexer->lookahead) ||
             (lexer->lookahead == '\n' && !valid[NEWLINE])) {
        skip(lexer);
      }
      if (lexer->lookahead == '`') {
        if (!push_context(scanner, CTX_BACKTICK)) return 0;
        advance(lexer);
        lexer->mark_end(lexer);
        lexer->result_symbol = BACKTICK;
        return 1;
      }
    }
  }
  return -1;
}

// Opening and closing parentheses and brackets move the context stack.
static int scan_brackets(ZshScanner *scanner, TSLexer *lexer, const bool *valid,
                         bool prior_bare_dollar) {
  int32_t top = top_context(scanner);
  if ((valid[OPENING_PAREN] || valid[OPENING_DOUBLE_PAREN]) &&
      !(!prior_bare_dollar && top == CTX_STRING)) {
    while (is_blank(lexer->lookahead) || lexer->lookahead == '\r' ||
           (lexer->lookahead == '\n' && !valid[NEWLINE] && false)) {
      skip(lexer);
    }
    if (lexer->lookahead == '(' && valid[OPENING_PAREN] &&
        (prior_bare_dollar || !valid[REGEX_NO_SPACE])) {
      advance(lexer);
      lexer->mark_end(lexer);
      if (prior_bare_dollar) {
        if (lexer->lookahead == '(' && valid[OPENING_DOUBLE_PAREN]) {
          if (!push_context(scanner, CTX_ARITHMETIC)) return 0;
          advance(lexer);
          lexer->mark_end(lexer);
          lexer->result_symbol = OPENING_DOUBLE_PAREN;
          return 1;
        }
        if (!push_context(scanner, CTX_COMMAND)) return 0;
        lexer->result_symbol = OPENING_PAREN;
        return 1;
      }
      if (lexer->lookahead == '(' && valid[OPENING_DOUBLE_PAREN] && top != CTX_ARITHMETIC &&
          top != CTX_TEST) {
        if (!push_context(scanner, CTX_ARITHMETIC)) return 0;
        advance(lexer);
        lexer->mark_end(lexer);
        lexer->result_symbol = OPENING_DOUBLE_PAREN;
        return 1;
      }
      if ((valid[ZSH_ARRAY_SUBSCRIPT_FLAGS] || valid[SUBSCRIPT_PATTERN_FLAGS]) &&
          is_subscript_flag_letter(lexer->lookahead)) {
        if (scan_subscript_flags(lexer, valid)) return 1;
        if (!push_context(scanner, CTX_COMMAND)) return 0;
        lexer->result_symbol = OPENING_PAREN;
        return 1;
      }
      if (lexer->lookahead == '#' && valid[ZSH_EXTENDED_GLOB_FLAGS]) return 0;
      if (!push_context(scanner, top == CTX_ARITHMETIC ? CTX_ARITHMETIC : CTX_COMMAND)) return 0;
      lexer->result_symbol = OPENING_PAREN;
      return 1;
    }
  }
  if (valid[OPENING_BRACKET] || valid[TEST_COMMAND_START]) {
    if (lexer->lookahead == '[') {
      advance(lexer);
      if (lexer->lookahead == '[' && valid[TEST_COMMAND_START]) {
        if (!push_context(scanner, CTX_TEST)) return 0;
        advance(lexer);
        lexer->mark_end(lexer);
        lexer->result_symbol = TEST_COMMAND_START;
        return 1;
      }
      if (!valid[OPENING_BRACKET]) return 0;
      if (!prior_bare_dollar && valid[REGEX_NO_SPACE]) return 0;
      if (!push_context(scanner, prior_bare_dollar ? CTX_ARITHMETIC : CTX_SUBSCRIPT)) return 0;
      lexer->mark_end(lexer);
      lexer->result_symbol = OPENING_BRACKET;
      return 1;
    }
  }
  if (valid[TEST_COMMAND_END] || valid[CLOSING_BRACKET]) {
    while (is_blank(lexer->lookahead) || lexer->lookahead == '\r') skip(lexer);
    if (lexer->lookahead == ']') {
      advance(lexer);
      if (lexer->lookahead == ']' && valid[TEST_COMMAND_END]) {
        advance(lexer);
        lexer->mark_end(lexer);
        lexer->result_symbol = TEST_COMMAND_END;
        // Leave everything up to and including the innermost test.
        bool has_test = false;
        for (uint32_t i = 0; i < scanner->context_stack.size; i++) {
          if (scanner->context_stack.contents[i] == CTX_TEST) has_test = true;
        }
        if (!has_test) {
          pop_context(scanner);
        } else {
          while (scanner->context_stack.size > 0) {
            int32_t kind = *array_back(&scanner->context_stack);
            pop_context(scanner);
            if (kind == CTX_TEST) break;
          }
        }
        return 1;
      }
      if (!valid[CLOSING_BRACKET]) return 0;
      lexer->mark_end(lexer);
      pop_context(scanner);
      lexer->result_symbol = CLOSING_BRACKET;
      return 1;
    }
  }
  if (valid[CLOSING_PAREN] || valid[CLOSING_DOUBLE_PAREN]) {
    while (is_blank(lexer->lookahead) || lexer->lookahead == '\r' ||
           (lexer->lookahead == '\n' && !valid[NEWLINE])) {
      skip(lexer);
    }
    if (lexer->lookahead == ')') {
      advance(lexer);
      if (lexer->lookahead == ')' && valid[CLOSING_DOUBLE_PAREN]) {
        advance(lexer);
        lexer->mark_end(lexer);
        pop_context(scanner);
        lexer->result_symbol = CLOSING_DOUBLE_PAREN;
        return 1;
      }
      if (!valid[CLOSING_PAREN]) return 0;
      lexer->mark_end(lexer);
      if (top == CTX_ARITHMETIC || top == CTX_COMMAND) pop_context(scanner);
      lexer->result_symbol = CLOSING_PAREN;
      return 1;
    }
  }
  return -1;
}

bool tree_sitter_zsh_external_scanner_scan(void *payload, TSLexer *lexer,
                                           const bool *valid_symbols) {
  ZshScanner *scanner = payload;
  if (scanner == NULL) return false;
  const bool *valid = valid_symbols;
  bool after_dollar = scanner->after_bare_dollar;
  bool after_case_paren = scanner->after_case_paren;
  bool started_on_space = is_space(lexer->lookahead);
  bool column_match =
      scanner->saved_column_valid && lexer->get_column(lexer) == scanner->saved_column;
  scanner->saved_column_valid = false;
  scanner->after_bare_dollar = false;
  scanner->after_quote_close = false;
  scanner->after_heredoc_redirect_newline = false;
  scanner->after_case_paren = false;

  // While the parser recovers from an error, take nothing.
  if (valid[ERROR_RECOVERY]) return false;

  if ((valid[HEREDOC_BODY_BEGINNING] || valid[SIMPLE_HEREDOC_BODY]) &&
      scanner->heredocs.size > 0 && !array_back(&scanner->heredocs)->body_started &&
      scan_heredoc_content(scanner, lexer, HEREDOC_BODY_BEGINNING, SIMPLE_HEREDOC_BODY)) {
    return true;
  }
  if (valid[HEREDOC_END] && scanner->heredocs.size > 0 &&
      scan_heredoc_end_identifier(array_back(&scanner->heredocs), lexer)) {
    lexer->mark_end(lexer);
    heredoc_release(array_back(&scanner->heredocs));
    (void)array_pop(&scanner->heredocs);
    lexer->result_symbol = HEREDOC_END;
    return true;
  }
  if (valid[HEREDOC_CONTENT] && scanner->heredocs.size > 0 &&
      array_back(&scanner->heredocs)->body_started &&
      scan_heredoc_content(scanner, lexer, HEREDOC_CONTENT, HEREDOC_END)) {
    return true;
  }
  // A delimiter that would make the state too large to save is declined.
  if (valid[HEREDOC_START] && scanner->heredocs.size > 0) {
    return scan_heredoc_start(array_back(&scanner->heredocs), lexer) &&
           state_has_room(scanner, 0);
  }

  int32_t c = lexer->lookahead;

  if ((valid[SUBSCRIPT_PATTERN_WORD] || valid[SUBSCRIPT_GLOB]) && !lexer->eof(lexer)) {
    int result = scan_subscript_pattern(lexer, valid);
    if (result >= 0) return result == 1;
  }

  // The pattern operand of a test.
  bool test_pattern_blank = false;
  if (valid[TEST_PATTERN_WORD] && valid[TEST_PATTERN_GLOB]) {
    bool blank_free = !is_blank(lexer->lookahead);
    if (!blank_free) {
      scanner->test_paren_depth = 0;
      while (is_blank(lexer->lookahead)) skip(lexer);
    }
    test_pattern_blank = !blank_free;
    int32_t t = lexer->lookahead;
    bool pass = t == '"' || t == '$' || t == '\'' || t == ']' || t == '`' || t == '&' ||
                ((t == ')' || t == '|') && !blank_free) || is_space(t) || t == 0;
    if (!pass) {
      bool moved = false;
      bool claimed;
      if (t == '(') {
        advance(lexer);
        lexer->mark_end(lexer);
        if (lexer->lookahead == '#') {
          advance(lexer);
          if (lexer->lookahead == 'q') return false;
          if (!is_name_char(lexer->lookahead) && lexer->lookahead != ',' &&
              lexer->lookahead != '.') {
            return false;
          }
          while (is_name_char(lexer->lookahead) || lexer->lookahead == ',' ||
                 lexer->lookahead == '.') {
            advance(lexer);
          }
          if (lexer->lookahead != ')' || !valid[ZSH_EXTENDED_GLOB_FLAGS]) return false;
          advance(lexer);
          lexer->mark_end(lexer);
          lexer->result_symbol = ZSH_EXTENDED_GLOB_FLAGS;
          return true;
        }
        claimed = scan_test_pattern(scanner, lexer, valid, &moved, true, blank_free);
      } else {
        claimed = scan_test_pattern(scanner, lexer, valid, &moved, false, blank_free);
      }
      if (claimed) return true;
      if (moved) return false;
    }
    c = lexer->lookahead;
  }

  // The joint between two pieces of one word.
  if ((valid[CONCAT] || valid[CONCAT_REGEX]) && !test_pattern_blank &&
      !(top_context(scanner) == CTX_ARITHMETIC && !is_name_char(c) && c != '"' && c != '$' &&
        c != '\'' && c != '`')) {
    int result = scan_concat(scanner, lexer, valid, column_match);
    if (result >= 0) return result == 1;
    c = lexer->lookahead;
  }
  if (valid[EMPTY_VALUE] &&
      (is_space(c) || lexer->eof(lexer) || c == '&' || c == ';' || c == '}' || c == ')')) {
    lexer->mark_end(lexer);
    lexer->result_symbol = EMPTY_VALUE;
    return true;
  }
  // The end of a substitution modifier, unless its replacement or a
  // further "/" comes next.
  // A ":" may open a modifier of the scanner's own; one the generated
  // lexer reads leaves the chain open.
  if (valid[SUBST_END] && c == ':') {
    lexer->mark_end(lexer);
    advance(lexer);
    int32_t after_colon = lexer->lookahead;
    if (valid[MODIFIER_OTHER] && scan_modifier_other(lexer)) return true;
    if (is_modifier_letter(after_colon) || after_colon == 'G' || valid[REGEX_NO_SLASH]) {
      return false;
    }
    if (top_context(scanner) == CTX_MODIFIER_SUBST) pop_context(scanner);
    lexer->result_symbol = SUBST_END;
    return true;
  }
  if (valid[SUBST_END] && c != '/' &&
      !(valid[REGEX_NO_SLASH] && !lexer->eof(lexer) && !is_space(c) && c != '"' && c != '&' &&
        c != ')' && c != ';' && c != ']' && c != '`' && c != '|' && c != '}')) {
    if (top_context(scanner) == CTX_MODIFIER_SUBST) pop_context(scanner);
    lexer->mark_end(lexer);
    lexer->result_symbol = SUBST_END;
    return true;
  }
  {
    int result = scan_quotes(scanner, lexer, valid, after_dollar);
    if (result >= 0) return result == 1;
    c = lexer->lookahead;
  }
  if (valid[PATTERN_START]) {
    int32_t top = top_context(scanner);
    if (top == CTX_PARAMETER || top == CTX_PARAMETER_PATTERN_SUBSTITUTE) {
      if (c != '}') {
        if (top == CTX_PARAMETER) {
          pop_context(scanner);
          (void)push_context(scanner, CTX_PARAMETER_PATTERN_SUBSTITUTE);
        }
        lexer->mark_end(lexer);
        lexer->result_symbol = PATTERN_START;
        return true;
      }
    } else if (top != CTX_PARAMETER_PATTERN_SUFFIX && c != '/' && !is_space(c) &&
               !lexer->eof(lexer)) {
      if (top != CTX_MODIFIER_SUBST && !push_context(scanner, CTX_MODIFIER_SUBST)) return false;
      lexer->mark_end(lexer);
      lexer->result_symbol = PATTERN_START;
      return true;
    }
  }
  if (valid[PATTERN_SUFFIX_START] && top_context(scanner) == CTX_PARAMETER && c != '}') {
    pop_context(scanner);
    (void)push_context(scanner, CTX_PARAMETER_PATTERN_SUFFIX);
    lexer->mark_end(lexer);
    lexer->result_symbol = PATTERN_SUFFIX_START;
    return true;
  }

  if (after_dollar && (valid[SIMPLE_VARIABLE_NAME] || valid[SPECIAL_VARIABLE_NAME]) &&
      c != '{' && !(c == '$' && valid[BARE_DOLLAR]) && scan_variable_after_dollar(scanner, lexer, valid)) {
    return true;
  }
  if (after_dollar && c == '{' && valid[BRACE_START]) {
    scanner->after_bare_dollar = true;
    return scan_opening_brace(scanner, lexer, valid);
  }

  if ((valid[HASH_PATTERN] || valid[DOUBLE_HASH_PATTERN]) && c == '#') {
    advance(lexer);
    if (lexer->lookahead == '#') {
      advance(lexer);
      lexer->result_symbol = DOUBLE_HASH_PATTERN;
    } else {
      lexer->result_symbol = HASH_PATTERN;
    }
    lexer->mark_end(lexer);
    return true;
  }

  if ((valid[ARRAY_STAR_TOKEN] || valid[ARRAY_AT_TOKEN]) && (c == '*' || c == '@')) {
    advance(lexer);
    lexer->mark_end(lexer);
    if (lexer->lookahead == ']') {
      lexer->result_symbol = c == '*' ? ARRAY_STAR_TOKEN : ARRAY_AT_TOKEN;
      return true;
    }
    return false;
  }

  // The right operand of "=~" in a test: up to white space outside
  // brackets, with quoted stretches and escapes; an expansion is left to
  // the grammar, a "$" that ends the text is an anchor.
  if (valid[REGEX_NO_SPACE] && !valid[REGEX] && !valid[REGEX_NO_SLASH]) {
    while (is_blank(lexer->lookahead) || lexer->lookahead == '\r') skip(lexer);
    unsigned depth = 0;
    bool any = false;
    for (;;) {
      int32_t r = lexer->lookahead;
      if (lexer->eof(lexer)) break;
      if (depth == 0 && is_space(r)) break;
      if (r == '$') {
        advance(lexer);
        int32_t n = lexer->lookahead;
        if (lexer->eof(lexer) || is_space(n) || n == ')' || n == '|') {
          any = true;
          lexer->mark_end(lexer);
          continue;
        }
        break;
      }
      if (r == '\'' || r == '"') {
        if (depth == 0) break;
        advance(lexer);
        while (!lexer->eof(lexer) && lexer->lookahead != r) {
          if (r == '"' && lexer->lookahead == '\\') advance(lexer);
          if (!lexer->eof(lexer)) advance(lexer);
        }
        if (lexer->eof(lexer)) return false;
        advance(lexer);
        any = true;
        lexer->mark_end(lexer);
        continue;
      }
      if (r == '(' || r == '[' || r == '{') depth++;
      if ((r == ')' || r == ']' || r == '}')) {
        if (depth == 0) break;
        depth--;
      }
      if (r == '\\') {
        advance(lexer);
        if (lexer->eof(lexer)) break;
      }
      advance(lexer);
      any = true;
      lexer->mark_end(lexer);
    }
    if (!any) return false;
    lexer->result_symbol = REGEX_NO_SPACE;
    return true;
  }

  if ((valid[REGEX] || valid[REGEX_NO_SLASH]) &&
      (in_parameter(scanner) || top_context(scanner) == CTX_MODIFIER_SUBST) && !is_space(c) &&
      c != '$' && c != '"' && c != '\'' && c != '`' && c != '}') {
    // The pattern of a substitution ends at its "/".
    int32_t top = top_context(scanner);
    bool no_slash = !valid[REGEX] || top == CTX_PARAMETER_PATTERN_SUBSTITUTE ||
                    top == CTX_MODIFIER_SUBST;
    if (scan_parameter_text(lexer, no_slash, false)) {
      lexer->mark_end(lexer);
      lexer->result_symbol = no_slash && valid[REGEX_NO_SLASH] ? REGEX_NO_SLASH : REGEX;
      return true;
    }
    return false;
  }

  if (valid[DEFAULT_WORD] && in_parameter(scanner) && !is_space(c) && c != '$' && c != '"' &&
      c != '\'' && c != '`' && c != '}' && !lexer->eof(lexer)) {
    if (scan_parameter_text(lexer, false, true)) {
      lexer->mark_end(lexer);
      lexer->result_symbol = DEFAULT_WORD;
      return true;
    }
    return false;
  }

  if (valid[ARITHMETIC_WORD] || valid[ARITHMETIC_CHAR_CODE]) {
    while (is_space(lexer->lookahead)) skip(lexer);
    c = lexer->lookahead;
    if (valid[ARITHMETIC_WORD] && is_name_start(c)) {
      while (is_name_char(lexer->lookahead)) advance(lexer);
      lexer->mark_end(lexer);
      lexer->result_symbol = ARITHMETIC_WORD;
      return true;
    }
    if (valid[ARITHMETIC_CHAR_CODE] && c == '#') {
      advance(lexer);
      if (lexer->lookahead == '#') {
        advance(lexer);
        if (lexer->eof(lexer)) return false;
        advance(lexer);
      } else if (is_name_start(lexer->lookahead)) {
        while (is_name_char(lexer->lookahead)) advance(lexer);
      } else {
        return false;
      }
      lexer->mark_end(lexer);
      lexer->result_symbol = ARITHMETIC_CHAR_CODE;
      return true;
    }
  }

  // A plain name where one is expected (loop variables, unset).
  if (valid[SIMPLE_VARIABLE_NAME] && !after_dollar) {
    int32_t top = top_context(scanner);
    bool colon = top == CTX_SUBSCRIPT || top == CTX_ARITHMETIC;
    while (is_blank(lexer->lookahead)) skip(lexer);
    c = lexer->lookahead;
    if (is_name_start(c) || (colon && c == ':')) {
      while (is_name_char(lexer->lookahead) || (colon && lexer->lookahead == ':')) advance(lexer);
      lexer->mark_end(lexer);
      remember_column(scanner, lexer);
      lexer->result_symbol = SIMPLE_VARIABLE_NAME;
      return true;
    }
  }

  // The start of a case item: a pattern that begins with a group or a
  // bracket class, or the item's own "(".
  if (valid[EXTGLOB_PATTERN]) {
    bool prior_case_paren = after_case_paren;
    bool fresh = !valid[ESAC] && !started_on_space;
    int32_t top = top_context(scanner);
    bool open = fresh && top != CTX_ARITHMETIC && top != CTX_TEST;
    if ((scanner->extglob_alternative || prior_case_paren) && !valid[OPENING_PAREN] &&
        lexer->lookahead == '[') {
      scanner->extglob_alternative = false;
      lexer->mark_end(lexer);
      if (!scan_bracket_class(lexer)) return false;
      scan_case_pattern_rest(lexer);
      return true;
    }
    if ((open || !valid[OPENING_PAREN]) && lexer->lookahead == '(' &&
        (scanner->extglob_alternative || prior_case_paren || open)) {
      scanner->extglob_alternative = false;
      return scan_case_group_pattern(lexer, true);
    }
    if (!fresh && valid[OPENING_PAREN]) {
      while (is_space(lexer->lookahead)) skip(lexer);
      if (lexer->lookahead == '(') {
        if (scan_case_group_pattern(lexer, false)) return true;
        if (!push_context(scanner, CTX_COMMAND)) return false;
        scanner->after_case_paren = true;
        lexer->result_symbol = OPENING_PAREN;
        return true;
      }
    }
    c = lexer->lookahead;
  }

  if (valid[MODIFIER_OTHER] && c == ':') {
    lexer->mark_end(lexer);
    advance(lexer);
    return scan_modifier_other(lexer);
  }

  if (c == '(' || c == '[' || c == ']' || c == ')' || is_blank(c) || c == '\r' || c == '\n') {
    int result = scan_brackets(scanner, lexer, valid, after_dollar);
    if (result >= 0) return result == 1;
    c = lexer->lookahead;
  }

  if (valid[HEREDOC_ARROW] || valid[HEREDOC_ARROW_DASH] || valid[HERESTRING_ARROW] ||
      valid[FILE_DESCRIPTOR] || valid[VARIABLE_NAME] || valid[BRACE_START] ||
      valid[CLOSING_BRACE] || valid[BARE_DOLLAR] || valid[RAW_DOLLAR] || valid[TEST_OPERATOR] ||
      valid[LONE_DOLLAR_WORD]) {
    for (;;) {
      if (is_blank(lexer->lookahead) || lexer->lookahead == '\r' ||
          (lexer->lookahead == '\n' && !valid[NEWLINE] && !valid[HEREDOC_ARROW])) {
        skip(lexer);
      } else if (lexer->lookahead == '\\' && valid[NEWLINE]) {
        // A line continuation between the words of a command.
        advance(lexer);
        if (lexer->lookahead == '\r') advance(lexer);
        if (lexer->lookahead != '\n') return false;
        skip(lexer);
      } else {
        break;
      }
    }
    c = lexer->lookahead;
    if (c == '<' && (valid[HEREDOC_ARROW] || valid[HEREDOC_ARROW_DASH] || valid[HERESTRING_ARROW])) {
      return scan_heredoc_operator(scanner, lexer, valid);
    }
    if (c == '$' && (valid[BARE_DOLLAR] || valid[RAW_DOLLAR] || valid[LONE_DOLLAR_WORD])) {
      return scan_dollar(scanner, lexer, valid);
    }
    if (c == '}' && (valid[CLOSING_BRACE] || valid[BRACE_ELSE])) {
      return scan_closing_brace(scanner, lexer, valid);
    }
    if (c == '{' && (valid[BRACE_START] || valid[BRACE_RANGE_START])) {
      return scan_opening_brace(scanner, lexer, valid);
    }
    if (valid[FILE_DESCRIPTOR] && is_digit(c)) {
      if (scan_file_descriptor(lexer)) return true;
      return false;
    }
    if (valid[TEST_OPERATOR] && c == '-') return scan_test_operator(lexer);
    if (valid[VARIABLE_NAME] && is_name_start(c)) return scan_variable_name(scanner, lexer);
  }
  return false;
}
