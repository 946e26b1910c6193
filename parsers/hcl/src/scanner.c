// Template scanner of the HCL and Terraform grammars: the quotes of quoted
// templates, "${" and "%{" with their closing braces, pieces of template text
// and here-document identifiers.
//
// A stack of open template contexts decides which closing brace or quote
// belongs to the innermost one, and keeps the word that ends a here-document.
//
// Both libraries compile this file; the Terraform library includes it with
// HCL_SCANNER_LANGUAGE defined to its own name, which names the entry points.

#include "tree_sitter/parser.h"
#include "quillmere_charclass.h"

#include <assert.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#ifndef HCL_SCANNER_LANGUAGE
#define HCL_SCANNER_LANGUAGE hcl
#endif

#define HCL_SCANNER_CONCAT2(a, b) a##b
#define HCL_SCANNER_CONCAT(a, b) HCL_SCANNER_CONCAT2(a, b)
#define HCL_SCANNER_ENTRY(fn) \
  HCL_SCANNER_CONCAT(HCL_SCANNER_CONCAT(tree_sitter_, HCL_SCANNER_LANGUAGE), \
                     HCL_SCANNER_CONCAT(_external_scanner_, fn))

enum TokenType {
  QUOTED_TEMPLATE_START,
  QUOTED_TEMPLATE_END,
  TEMPLATE_LITERAL_CHUNK,
  TEMPLATE_INTERPOLATION_START,
  TEMPLATE_INTERPOLATION_END,
  TEMPLATE_DIRECTIVE_START,
  TEMPLATE_DIRECTIVE_END,
  HEREDOC_IDENTIFIER,
};

enum ContextKind {
  CONTEXT_INTERPOLATION = 0,
  CONTEXT_DIRECTIVE = 1,
  CONTEXT_QUOTED = 2,
  CONTEXT_HEREDOC = 3,
};

// Saved-state limits: at most this many contexts, words of at most this many
// bytes, and every entry ending within the first STATE_LIMIT bytes.
#define MAX_CONTEXTS 127
#define MAX_WORD_LENGTH 127
#define STATE_LIMIT 1023
#define INITIAL_CAPACITY 16

// A zero-terminated byte string; the buffer has capacity + 1 bytes.
typedef struct {
  uint32_t capacity;
  uint32_t length;
  char *data;
} heredoc_word_t;

typedef struct {
  int32_t kind;
  heredoc_word_t heredoc_word;
} template_context;

typedef struct {
  struct {
    uint32_t count;
    uint32_t capacity;
    template_context *data;
  } context_stack;
} template_scanner;

static heredoc_word_t word_new(uint32_t capacity) {
  heredoc_word_t word = {capacity, 0, calloc((size_t)capacity + 1, 1)};
  return word;
}

static void word_push(heredoc_word_t *word, char c) {
  if (word->length == word->capacity) {
    uint32_t capacity = word->capacity * 2 > INITIAL_CAPACITY ? word->capacity * 2 : INITIAL_CAPACITY;
    char *tmp = realloc(word->data, (size_t)capacity + 1);
    assert(tmp != NULL);
    memset(tmp + word->length, 0, (size_t)capacity + 1 - word->length);
    word->data = tmp;
    word->capacity = capacity;
  }
  word->data[word->length++] = c;
}

static void push_context(template_scanner *scanner, int32_t kind, heredoc_word_t word) {
  if (scanner->context_stack.count == scanner->context_stack.capacity) {
    uint32_t capacity = scanner->context_stack.capacity * 2 > INITIAL_CAPACITY
                            ? scanner->context_stack.capacity * 2
                            : INITIAL_CAPACITY;
    template_context *tmp =
        realloc(scanner->context_stack.data, (size_t)capacity * sizeof(template_context));
    assert(tmp != NULL);
    scanner->context_stack.data = tmp;
    scanner->context_stack.capacity = capacity;
  }
  template_context context = {kind, word};
  scanner->context_stack.data[scanner->context_stack.count++] = context;
}

static void pop_context(template_scanner *scanner) {
  if (scanner->context_stack.count == 0) return;
  scanner->context_stack.count--;
  free(scanner->context_stack.data[scanner->context_stack.count].heredoc_word.data);
}

static void clear_contexts(template_scanner *scanner) {
  while (scanner->context_stack.count > 0) pop_context(scanner);
}

static template_context *top(template_scanner *scanner) {
  if (scanner->context_stack.count == 0) return NULL;
  return &scanner->context_stack.data[scanner->context_stack.count - 1];
}

static bool in_context(template_scanner *scanner, int32_t kind) {
  template_context *context = top(scanner);
  return context != NULL && context->kind == kind;
}

static inline void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static inline void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

static bool accept(TSLexer *lexer, enum TokenType token) {
  lexer->result_symbol = token;
  return true;
}

static bool is_hex_digit(int32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// "${" / "%{" open a context; "$${" and "%%{" are escapes standing for the
// literal text, "$$", "%%" and a lone "$" or "%" are text too.
static bool scan_template_start(template_scanner *scanner, TSLexer *lexer, int32_t sigil,
                                int32_t kind, enum TokenType token) {
  advance(lexer);
  if (lexer->lookahead == '{') {
    push_context(scanner, kind, word_new(INITIAL_CAPACITY));
    advance(lexer);
    return accept(lexer, token);
  }
  if (lexer->lookahead == sigil) {
    advance(lexer);
    if (lexer->lookahead == '{') advance(lexer);
  }
  return accept(lexer, TEMPLATE_LITERAL_CHUNK);
}

// A backslash escape inside a quoted template.
static bool scan_escape(TSLexer *lexer) {
  advance(lexer);
  int digits = 0;
  switch (lexer->lookahead) {
    case '"':
    case '\\':
    case 'n':
    case 'r':
    case 't':
      advance(lexer);
      return accept(lexer, TEMPLATE_LITERAL_CHUNK);
    case 'u':
      digits = 4;
      break;
    case 'U':
      digits = 8;
      break;
    default:
      return false;
  }
  for (int i = 0; i < digits; i++) {
    advance(lexer);
    if (!is_hex_digit(lexer->lookahead)) return false;
  }
  advance(lexer);
  return accept(lexer, TEMPLATE_LITERAL_CHUNK);
}

// The first non-blank text of a line inside a here-document: the closing
// identifier when the line holds the word and nothing else, text otherwise.
static bool scan_heredoc_line(template_scanner *scanner, TSLexer *lexer) {
  const heredoc_word_t *word = &top(scanner)->heredoc_word;
  for (uint32_t i = 0; i < word->length; i++) {
    if (lexer->lookahead != (int32_t)(signed char)word->data[i]) {
      return accept(lexer, TEMPLATE_LITERAL_CHUNK);
    }
    advance(lexer);
  }
  lexer->mark_end(lexer);
  while (lexer->lookahead != '\n' && quillmere_iswspace(lexer->lookahead)) advance(lexer);
  if (lexer->lookahead == '\n') {
    pop_context(scanner);
    return accept(lexer, HEREDOC_IDENTIFIER);
  }
  advance(lexer);
  lexer->mark_end(lexer);
  return accept(lexer, TEMPLATE_LITERAL_CHUNK);
}

// The white space that the main lexer takes, one character per token.
static bool is_lexer_space(int32_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The longest run of white space skipped before a token. The main lexer
// takes white space one character at a time, and this scan is tried again
// after each: a longer run is left to the main lexer up to its last
// characters, so that no run is read whole at every position (where the
// scan declines after the run: outside template text, or at the end of an
// unclosed template). In a here-document, the line feed that makes a line
// the closing one must stand within this many characters of the word.
#define MAX_SKIPPED_RUN 128

static bool scan(template_scanner *scanner, TSLexer *lexer, const bool *valid_symbols) {
  bool recovering = true;
  for (int i = QUOTED_TEMPLATE_START; i <= HEREDOC_IDENTIFIER; i++) {
    if (!valid_symbols[i]) recovering = false;
  }
  // A run is left to the main lexer where it can take the first character,
  // and in error recovery, which skips a character it cannot take.
  bool bounded = recovering || is_lexer_space(lexer->lookahead);
  uint32_t skipped = 0;
  bool skipped_line_feed = false;
  while (quillmere_iswspace(lexer->lookahead)) {
    if (bounded && ++skipped > MAX_SKIPPED_RUN) return false;
    if (lexer->lookahead == '\n') skipped_line_feed = true;
    skip(lexer);
  }
  if (lexer->lookahead == 0) return false;

  if (valid_symbols[QUOTED_TEMPLATE_START] && !in_context(scanner, CONTEXT_QUOTED) &&
      lexer->lookahead == '"') {
    push_context(scanner, CONTEXT_QUOTED, word_new(INITIAL_CAPACITY));
    advance(lexer);
    return accept(lexer, QUOTED_TEMPLATE_START);
  }

  if (valid_symbols[QUOTED_TEMPLATE_END] && in_context(scanner, CONTEXT_QUOTED) &&
      lexer->lookahead == '"') {
    pop_context(scanner);
    advance(lexer);
    return accept(lexer, QUOTED_TEMPLATE_END);
  }

  if (valid_symbols[TEMPLATE_INTERPOLATION_START] && valid_symbols[TEMPLATE_LITERAL_CHUNK] &&
      !in_context(scanner, CONTEXT_INTERPOLATION) && lexer->lookahead == '$') {
    return scan_template_start(scanner, lexer, '$', CONTEXT_INTERPOLATION,
                               TEMPLATE_INTERPOLATION_START);
  }

  if (valid_symbols[TEMPLATE_INTERPOLATION_END] && in_context(scanner, CONTEXT_INTERPOLATION) &&
      lexer->lookahead == '}') {
    pop_context(scanner);
    advance(lexer);
    return accept(lexer, TEMPLATE_INTERPOLATION_END);
  }

  if (valid_symbols[TEMPLATE_DIRECTIVE_START] && valid_symbols[TEMPLATE_LITERAL_CHUNK] &&
      !in_context(scanner, CONTEXT_DIRECTIVE) && lexer->lookahead == '%') {
    return scan_template_start(scanner, lexer, '%', CONTEXT_DIRECTIVE, TEMPLATE_DIRECTIVE_START);
  }

  if (valid_symbols[TEMPLATE_DIRECTIVE_END] && in_context(scanner, CONTEXT_DIRECTIVE) &&
      lexer->lookahead == '}') {
    pop_context(scanner);
    advance(lexer);
    return accept(lexer, TEMPLATE_DIRECTIVE_END);
  }

  if (valid_symbols[HEREDOC_IDENTIFIER]) {
    if (!in_context(scanner, CONTEXT_HEREDOC)) {
      heredoc_word_t word = word_new(INITIAL_CAPACITY);
      while (quillmere_iswalnum(lexer->lookahead) || lexer->lookahead == '-' ||
             lexer->lookahead == '_') {
        word_push(&word, (char)(lexer->lookahead & 0xFF));
        advance(lexer);
      }
      push_context(scanner, CONTEXT_HEREDOC, word);
      return accept(lexer, HEREDOC_IDENTIFIER);
    }
    if (!skipped_line_feed) {
      if (!valid_symbols[TEMPLATE_LITERAL_CHUNK]) return false;
      advance(lexer);
      return accept(lexer, TEMPLATE_LITERAL_CHUNK);
    }
    return scan_heredoc_line(scanner, lexer);
  }

  if (valid_symbols[TEMPLATE_LITERAL_CHUNK] && scanner->context_stack.count > 0) {
    if (in_context(scanner, CONTEXT_QUOTED) && lexer->lookahead == '\\') return scan_escape(lexer);
    if (in_context(scanner, CONTEXT_QUOTED) || in_context(scanner, CONTEXT_HEREDOC)) {
      advance(lexer);
      return accept(lexer, TEMPLATE_LITERAL_CHUNK);
    }
    return false;
  }

  return false;
}

void *HCL_SCANNER_ENTRY(create)(void) {
  template_scanner *scanner = calloc(1, sizeof(template_scanner));
  // Room for one context; the capacity stays 0, so the first push grows it.
  scanner->context_stack.data = calloc(1, sizeof(template_context));
  return scanner;
}

void HCL_SCANNER_ENTRY(destroy)(void *payload) {
  template_scanner *scanner = payload;
  clear_contexts(scanner);
  free(scanner->context_stack.data);
  free(scanner);
}

static void write_u32(char *buffer, unsigned offset, uint32_t value) {
  for (unsigned i = 0; i < 4; i++) buffer[offset + i] = (char)((value >> (8 * i)) & 0xFF);
}

static uint32_t read_u32(const char *buffer, unsigned offset) {
  uint32_t value = 0;
  for (unsigned i = 0; i < 4; i++) value |= (uint32_t)(unsigned char)buffer[offset + i] << (8 * i);
  return value;
}

// A stack beyond the limits is not saved: the state written instead is that
// of an empty stack, which is what a restore of nothing gives as well, so a
// saved state always restores to one that saves the same bytes.
static unsigned serialize_empty(char *buffer) {
  write_u32(buffer, 0, 0);
  return 4;
}

unsigned HCL_SCANNER_ENTRY(serialize)(void *payload, char *buffer) {
  template_scanner *scanner = payload;
  uint32_t count = scanner->context_stack.count;
  if (count > MAX_CONTEXTS) return serialize_empty(buffer);
  unsigned size = 0;
  write_u32(buffer, size, count);
  size += 4;
  for (uint32_t i = 0; i < count; i++) {
    const template_context *context = &scanner->context_stack.data[i];
    uint32_t length = context->heredoc_word.length;
    if (size + 8 + length > STATE_LIMIT) return serialize_empty(buffer);
    if (length > MAX_WORD_LENGTH) return serialize_empty(buffer);
    write_u32(buffer, size, (uint32_t)context->kind);
    write_u32(buffer, size + 4, length);
    size += 8;
    if (length > 0) memcpy(buffer + size, context->heredoc_word.data, length);
    size += length;
  }
  return size;
}

void HCL_SCANNER_ENTRY(deserialize)(void *payload, const char *buffer, unsigned length) {
  template_scanner *scanner = payload;
  clear_contexts(scanner);
  if (length == 0) return;
  unsigned size = 0;
  // Only a state this scanner saved is ever restored; reads never go past
  // the bytes given, and a mismatch trips the check below.
  if (length >= 4) {
    uint32_t count = read_u32(buffer, 0);
    size = 4;
    for (uint32_t i = 0; i < count && length - size >= 8; i++) {
      int32_t kind = (int32_t)read_u32(buffer, size);
      uint32_t word_length = read_u32(buffer, size + 4);
      if (word_length > length - size - 8) break;
      size += 8;
      heredoc_word_t word =
          word_new(word_length > INITIAL_CAPACITY ? word_length : INITIAL_CAPACITY);
      if (word_length > 0) memcpy(word.data, buffer + size, word_length);
      word.length = word_length;
      size += word_length;
      push_context(scanner, kind, word);
    }
  }
  assert(size == length);
}

bool HCL_SCANNER_ENTRY(scan)(void *payload, TSLexer *lexer, const bool *valid_symbols) {
  return scan(payload, lexer, valid_symbols);
}
