// Here-documents and now-documents: the opening label after "<<<", the body
// cut into text around embedded variables and braced expressions, and the
// line that holds the closing label.

#include "tree_sitter/parser.h"

#include <assert.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "quillmere_charclass.h"

enum TokenType {
  HEREDOC_START,
  HEREDOC_START_NEWLINE,
  HEREDOC_BODY,
  HEREDOC_END_NEWLINE,
  HEREDOC_END,
  EMBEDDED_OPENING_BRACE,
};

// The external token names, in the order of the grammar's externals. Nothing
// here reads the table; the library exports it for hosts.
const char *const TokenTypes[] = {
    "HEREDOC_START",       "HEREDOC_START_NEWLINE", "HEREDOC_BODY",
    "HEREDOC_END_NEWLINE", "HEREDOC_END",           "EMBEDDED_OPENING_BRACE",
};

// A growable byte buffer; the byte after the last usable one is always zero.
typedef struct {
  uint32_t capacity;
  uint32_t length;
  char *data;
} String;

typedef struct {
  // The opening label of the open document (UTF-8); empty when none is open.
  String label;
  bool is_nowdoc;
  bool opening_newline_done;
  bool closing_label_next;
} Scanner;

// Three flag bytes, then the label bytes.
#define HEADER_SIZE 3
#define MAX_LABEL_BYTES (TREE_SITTER_SERIALIZATION_BUFFER_SIZE - HEADER_SIZE)
#define INITIAL_CAPACITY 16

static void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

static void string_clear(String *string) {
  string->length = 0;
  memset(string->data, 0, string->capacity);
}

// Reallocates the buffer to hold `capacity` bytes and the terminating zero.
static void string_resize(String *string, uint32_t capacity) {
  char *tmp = realloc(string->data, (size_t)capacity + 1);
  assert(tmp != NULL);
  string->data = tmp;
  memset(string->data + string->length, 0, (size_t)capacity + 1 - string->length);
  string->capacity = capacity;
}

static void string_push(String *string, char byte) {
  if (string->length == string->capacity) {
    uint32_t capacity = string->capacity * 2;
    string_resize(string, capacity > INITIAL_CAPACITY ? capacity : INITIAL_CAPACITY);
  }
  string->data[string->length++] = byte;
}

// Appends a code point as UTF-8.
static void string_push_code_point(String *string, int32_t c) {
  uint32_t u = (uint32_t)c;
  if (u < 0x80) {
    string_push(string, (char)u);
  } else if (u < 0x800) {
    string_push(string, (char)(0xC0 | (u >> 6)));
    string_push(string, (char)(0x80 | (u & 0x3F)));
  } else if (u < 0x10000) {
    string_push(string, (char)(0xE0 | (u >> 12)));
    string_push(string, (char)(0x80 | ((u >> 6) & 0x3F)));
    string_push(string, (char)(0x80 | (u & 0x3F)));
  } else {
    string_push(string, (char)(0xF0 | (u >> 18)));
    string_push(string, (char)(0x80 | ((u >> 12) & 0x3F)));
    string_push(string, (char)(0x80 | ((u >> 6) & 0x3F)));
    string_push(string, (char)(0x80 | (u & 0x3F)));
  }
}

// Decodes the code point that starts at `*index` and moves past it. A label
// restored from saved bytes may hold anything, so a malformed sequence yields
// its lead byte alone.
static int32_t string_next_code_point(const String *string, uint32_t *index) {
  const unsigned char *bytes = (const unsigned char *)string->data;
  uint32_t i = *index;
  uint32_t lead = bytes[i];
  uint32_t count = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (count == 0 || i + count >= string->length) {
    *index = i + 1;
    return (int32_t)lead;
  }
  uint32_t c = lead & (0x3F >> count);
  for (uint32_t k = 1; k <= count; k++) {
    uint32_t next = bytes[i + k];
    if ((next & 0xC0) != 0x80) {
      *index = i + 1;
      return (int32_t)lead;
    }
    c = (c << 6) | (next & 0x3F);
  }
  *index = i + 1 + count;
  return (int32_t)c;
}

static bool is_label_start(int32_t c) {
  return (uint32_t)c <= 0x10FFFF && (quillmere_iswalpha(c) || c == '_');
}

static bool is_label_char(int32_t c) {
  return (uint32_t)c <= 0x10FFFF && (quillmere_iswalnum(c) || c == '_');
}

// An ASCII letter, "_", or a code point from U+0080 to U+00FF.
static bool is_variable_name_start(int32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
         (c >= 0x80 && c <= 0xFF);
}

// Matches the label at the lookahead, character for character. The matched
// characters are consumed as lookahead, never marked as token text.
static bool scan_closing_label(Scanner *scanner, TSLexer *lexer) {
  uint32_t index = 0;
  while (index < scanner->label.length) {
    int32_t c = string_next_code_point(&scanner->label, &index);
    if (lexer->lookahead != c) return false;
    advance(lexer);
  }
  return true;
}

static void close_document(Scanner *scanner) {
  string_clear(&scanner->label);
  scanner->is_nowdoc = false;
  scanner->opening_newline_done = false;
  scanner->closing_label_next = false;
}

// After "<<<": the label, bare or between quotes, up to the line feed.
static bool scan_heredoc_start(Scanner *scanner, TSLexer *lexer) {
  while (quillmere_iswspace(lexer->lookahead)) skip(lexer);

  scanner->is_nowdoc = lexer->lookahead == '\'';
  string_clear(&scanner->label);

  int32_t quote = 0;
  if (scanner->is_nowdoc || lexer->lookahead == '"') {
    quote = lexer->lookahead;
    advance(lexer);
  }

  if (is_label_start(lexer->lookahead)) {
    string_push_code_point(&scanner->label, lexer->lookahead);
    advance(lexer);
    while (is_label_char(lexer->lookahead)) {
      string_push_code_point(&scanner->label, lexer->lookahead);
      advance(lexer);
    }
  }

  if (lexer->lookahead == quote && quote != 0) {
    advance(lexer);
  } else if (quote != 0) {
    return false;
  }

  if (lexer->lookahead != '\n' || scanner->label.length == 0) return false;
  // A label too long to be saved would be forgotten after this token,
  // leaving a document that no later scan knows to be open.
  if (scanner->label.length > MAX_LABEL_BYTES) return false;

  lexer->result_symbol = HEREDOC_START;
  lexer->mark_end(lexer);
  advance(lexer);
  if (!scan_closing_label(scanner, lexer)) return true;
  if (lexer->lookahead == ';') advance(lexer);
  if (lexer->lookahead == '\n') scanner->closing_label_next = true;
  return true;
}

// Inside a document: body text, the "{" before an embedded expression, the
// line feeds around the body and the closing label.
static bool scan_heredoc_body(Scanner *scanner, TSLexer *lexer) {
  bool has_content = false;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == 0) return false;

    if (c == '\\') {
      advance(lexer);
      advance(lexer);
      has_content = true;
      continue;
    }

    if ((c == '$' || c == '{') && !scanner->is_nowdoc) {
      lexer->mark_end(lexer);
      if (c == '{') {
        advance(lexer);
        if (lexer->lookahead == '$' && !has_content) {
          lexer->mark_end(lexer);
          advance(lexer);
          if (is_variable_name_start(lexer->lookahead)) {
            lexer->result_symbol = EMBEDDED_OPENING_BRACE;
            return true;
          }
        }
      }
      if (lexer->lookahead == '$') {
        advance(lexer);
        if (is_variable_name_start(lexer->lookahead)) {
          lexer->result_symbol = HEREDOC_BODY;
          return has_content;
        }
      }
      has_content = true;
      continue;
    }

    if (!scanner->closing_label_next && c != '\n') {
      advance(lexer);
      has_content = true;
      continue;
    }

    // A possible end of a line.
    if (has_content) {
      lexer->mark_end(lexer);
      advance(lexer);
    } else if (scanner->closing_label_next) {
      if (c == '\n') skip(lexer);
    } else {
      advance(lexer);
      lexer->mark_end(lexer);
    }

    if (!scan_closing_label(scanner, lexer)) {
      if (has_content || scanner->opening_newline_done) {
        has_content = true;
        continue;
      }
      scanner->opening_newline_done = true;
      lexer->result_symbol = HEREDOC_START_NEWLINE;
      return true;
    }

    if (!has_content && scanner->closing_label_next) lexer->mark_end(lexer);
    if (lexer->lookahead == ';') advance(lexer);
    if (lexer->lookahead != '\n') {
      has_content = true;
      continue;
    }

    if (has_content) {
      lexer->result_symbol = HEREDOC_BODY;
      scanner->opening_newline_done = true;
      scanner->closing_label_next = true;
      return true;
    }
    if (scanner->closing_label_next) {
      lexer->result_symbol = HEREDOC_END;
      close_document(scanner);
      return true;
    }
    lexer->result_symbol = HEREDOC_END_NEWLINE;
    scanner->opening_newline_done = true;
    scanner->closing_label_next = true;
    return true;
  }
}

void *tree_sitter_hack_external_scanner_create(void) {
  Scanner *scanner = calloc(1, sizeof(Scanner));
  if (scanner == NULL) return NULL;
  scanner->label.data = calloc(INITIAL_CAPACITY + 1, 1);
  if (scanner->label.data == NULL) {
    free(scanner);
    return NULL;
  }
  scanner->label.capacity = INITIAL_CAPACITY;
  return scanner;
}

void tree_sitter_hack_external_scanner_destroy(void *payload) {
  Scanner *scanner = payload;
  if (scanner == NULL) return;
  free(scanner->label.data);
  free(scanner);
}

unsigned tree_sitter_hack_external_scanner_serialize(void *payload, char *buffer) {
  Scanner *scanner = payload;
  if (scanner == NULL || scanner->label.length > MAX_LABEL_BYTES) return 0;
  buffer[0] = (char)scanner->is_nowdoc;
  buffer[1] = (char)scanner->opening_newline_done;
  buffer[2] = (char)scanner->closing_label_next;
  memcpy(buffer + HEADER_SIZE, scanner->label.data, scanner->label.length);
  return HEADER_SIZE + scanner->label.length;
}

void tree_sitter_hack_external_scanner_deserialize(void *payload, const char *buffer,
                                                   unsigned length) {
  Scanner *scanner = payload;
  if (scanner == NULL) return;
  // Only `serialize` output comes here; anything shorter than the flags is
  // taken as no open document.
  if (length < HEADER_SIZE) {
    scanner->is_nowdoc = false;
    scanner->opening_newline_done = false;
    scanner->closing_label_next = false;
    string_clear(&scanner->label);
    return;
  }
  scanner->is_nowdoc = buffer[0] != 0;
  scanner->opening_newline_done = buffer[1] != 0;
  scanner->closing_label_next = buffer[2] != 0;
  uint32_t label_length = length - HEADER_SIZE;
  scanner->label.length = label_length;
  if (scanner->label.capacity < label_length) string_resize(&scanner->label, label_length);
  memcpy(scanner->label.data, buffer + HEADER_SIZE, label_length);
}

bool tree_sitter_hack_external_scanner_scan(void *payload, TSLexer *lexer,
                                            const bool *valid_symbols) {
  Scanner *scanner = payload;
  if (scanner == NULL) return false;
  // While the parser recovers from an error every token is valid: a label
  // there would open a document that no "<<<" began, and a body read there
  // would run to the closing label or the end of the input at every
  // position the parser tries.
  bool recovering = true;
  for (int i = HEREDOC_START; i <= EMBEDDED_OPENING_BRACE; i++) {
    if (!valid_symbols[i]) recovering = false;
  }
  if (recovering) return false;

  bool in_body = valid_symbols[HEREDOC_BODY] || valid_symbols[HEREDOC_END] ||
                 valid_symbols[EMBEDDED_OPENING_BRACE];
  if (in_body && scanner->label.length != 0) return scan_heredoc_body(scanner, lexer);
  if (valid_symbols[HEREDOC_START]) return scan_heredoc_start(scanner, lexer);
  return false;
}
