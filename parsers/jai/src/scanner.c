// Here-document terminator words and identifiers split by a backslash and
// white space.
//
// The payload is a stack of the terminator words of the open
// here-documents, innermost last. Saved form: one byte with the number of
// words, then per word, bottom first, its length n and its n code points,
// all as 32-bit values in the machine's byte order.

#include "tree_sitter/array.h"
#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

enum TokenType {
  SPLIT_IDENTIFIER,
  HEREDOC_START,
  HEREDOC_END,
  ERROR_SENTINEL,
};

typedef Array(int32_t) Word;

typedef struct {
  Array(Word) heredocs;
} Scanner;

// The largest saved state: the runtime's buffer holds 1024 bytes.
#define MAX_SAVED_SIZE 1023

static const char *const keywords[] = {
    "if",     "xx",     "for",     "ifx",      "case",      "cast",      "else",
    "enum",   "null",   "then",    "true",     "break",     "defer",     "false",
    "union",  "using",  "while",   "except",   "inline",    "remove",    "return",
    "struct", "type_of", "continue", "operator", "interface", "no_inline", "enum_flags",
    "push_context",
};

static bool is_space(int32_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

static bool is_word_char(int32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         c == '_' || c > 0x7F;
}

static void consume(TSLexer *lexer) {
  if (!lexer->eof(lexer)) lexer->advance(lexer, false);
}

static void word_free(Word *word) {
  free(word->contents);
  word->contents = NULL;
  word->size = 0;
  word->capacity = 0;
}

// Room for one more element of `size` bytes in an array of the header's
// layout; false when the memory cannot be had.
static bool reserve_one(void **contents, uint32_t size, uint32_t *capacity, size_t element) {
  if (size < *capacity) return true;
  uint32_t new_capacity = *capacity * 2;
  if (new_capacity < 8) new_capacity = 8;
  if (new_capacity <= size) return false;
  void *grown = realloc(*contents, (size_t)new_capacity * element);
  if (grown == NULL) return false;
  *contents = grown;
  *capacity = new_capacity;
  return true;
}

static bool push_word(Scanner *scanner, Word word) {
  if (!reserve_one((void **)&scanner->heredocs.contents, scanner->heredocs.size,
                   &scanner->heredocs.capacity, sizeof(Word))) {
    return false;
  }
  scanner->heredocs.contents[scanner->heredocs.size++] = word;
  return true;
}

// The longest run of word characters at the current position; `ok` is
// false when memory ran out.
static Word scan_heredoc_word(TSLexer *lexer, bool *ok) {
  Word word = array_new();
  *ok = true;
  while (is_word_char(lexer->lookahead)) {
    if (!reserve_one((void **)&word.contents, word.size, &word.capacity, sizeof(int32_t))) {
      *ok = false;
      word_free(&word);
      return word;
    }
    word.contents[word.size++] = lexer->lookahead;
    consume(lexer);
  }
  return word;
}

static bool words_equal(const Word *a, const Word *b) {
  if (a->size != b->size) return false;
  return a->size == 0 || memcmp(a->contents, b->contents, a->size * sizeof(int32_t)) == 0;
}

static bool scan_heredoc_end(Scanner *scanner, TSLexer *lexer) {
  lexer->result_symbol = HEREDOC_END;
  // White space in the body is left to the main lexer, which takes it one
  // character at a time as an extra and asks again after each: skipping a
  // run here to look at the word behind it would read the run again from
  // every position inside it.
  if (is_space(lexer->lookahead)) return false;
  bool ok;
  Word word = scan_heredoc_word(lexer, &ok);
  if (!ok) return false;
  Word *top = array_back(&scanner->heredocs);
  bool equal = words_equal(&word, top);
  word_free(&word);
  if (!equal) return false;
  lexer->mark_end(lexer);
  word_free(top);
  scanner->heredocs.size--;
  return true;
}

static bool scan_heredoc_start(Scanner *scanner, TSLexer *lexer) {
  lexer->result_symbol = HEREDOC_START;
  // White space before the word is left to the main lexer as well: at a
  // blank the word read is empty and the scan declines.
  bool ok;
  Word word = scan_heredoc_word(lexer, &ok);
  if (!ok || word.size == 0) return false;
  lexer->mark_end(lexer);
  if (!push_word(scanner, word)) {
    word_free(&word);
    return false;
  }
  return true;
}

static bool scan_split_identifier(TSLexer *lexer) {
  // White space before the word is left to the main lexer, which takes it
  // one character at a time as an extra: skipping a run here would read it
  // again from every position inside it.
  int32_t c = lexer->lookahead;
  if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c > 0x7F)) return false;

  char text[13];
  uint32_t count = 0;
  bool split = false;
  bool stopped_at_backslash = false;
  for (;;) {
    c = lexer->lookahead;
    if (is_word_char(c)) {
      if (count < 12) text[count] = (char)(c & 0xFF);
      if (count < UINT32_MAX) count++;
      consume(lexer);
    } else if (c == '\\') {
      lexer->mark_end(lexer);
      consume(lexer);
      bool spaced = false;
      while (is_space(lexer->lookahead) && !lexer->eof(lexer)) {
        consume(lexer);
        spaced = true;
      }
      if (spaced && is_word_char(lexer->lookahead)) {
        split = true;
        continue;
      }
      stopped_at_backslash = true;
      break;
    } else {
      break;
    }
  }

  if (!split) return false;
  if (count <= 12) {
    text[count] = 0;
    for (size_t i = 0; i < sizeof(keywords) / sizeof(keywords[0]); i++) {
      if (strcmp(text, keywords[i]) == 0) return false;
    }
  }
  if (!stopped_at_backslash) lexer->mark_end(lexer);
  lexer->result_symbol = SPLIT_IDENTIFIER;
  return true;
}

void *tree_sitter_jai_external_scanner_create(void) { return calloc(1, sizeof(Scanner)); }

void tree_sitter_jai_external_scanner_destroy(void *payload) {
  Scanner *scanner = payload;
  if (scanner == NULL) return;
  for (uint32_t i = 0; i < scanner->heredocs.size; i++) word_free(&scanner->heredocs.contents[i]);
  array_delete(&scanner->heredocs);
  free(scanner);
}

unsigned tree_sitter_jai_external_scanner_serialize(void *payload, char *buffer) {
  Scanner *scanner = payload;
  if (scanner == NULL) return 0;
  size_t offset = 0;
  buffer[offset++] = (char)(scanner->heredocs.size & 0xFF);
  for (uint32_t i = 0; i < scanner->heredocs.size; i++) {
    const Word *word = &scanner->heredocs.contents[i];
    size_t bytes = (size_t)word->size * sizeof(int32_t);
    if (offset + sizeof(uint32_t) + bytes > MAX_SAVED_SIZE) {
      // Too large to keep: saved as the empty stack, which is what the next
      // restore gives either way, so a restored state saves the same bytes.
      buffer[0] = 0;
      return 1;
    }
    uint32_t length = word->size;
    memcpy(buffer + offset, &length, sizeof(length));
    offset += sizeof(length);
    if (bytes > 0) memcpy(buffer + offset, word->contents, bytes);
    offset += bytes;
  }
  return (unsigned)offset;
}

// Reads only within the given bytes: a state that ends early restores the
// words read so far.
void tree_sitter_jai_external_scanner_deserialize(void *payload, const char *buffer,
                                                  unsigned length) {
  Scanner *scanner = payload;
  if (scanner == NULL) return;
  for (uint32_t i = 0; i < scanner->heredocs.size; i++) word_free(&scanner->heredocs.contents[i]);
  scanner->heredocs.size = 0;
  if (length == 0) return;

  size_t offset = 0;
  uint8_t count = (uint8_t)buffer[offset++];
  for (uint8_t i = 0; i < count; i++) {
    int32_t size;
    if (length - offset < sizeof(size)) return;
    memcpy(&size, buffer + offset, sizeof(size));
    offset += sizeof(size);
    Word word = array_new();
    if (size > 0) {
      size_t bytes = (size_t)(uint32_t)size * sizeof(int32_t);
      if (length - offset < bytes) return;
      word.contents = malloc(bytes);
      if (word.contents == NULL) return;
      memcpy(word.contents, buffer + offset, bytes);
      offset += bytes;
      word.size = (uint32_t)size;
      word.capacity = (uint32_t)size;
    }
    if (!push_word(scanner, word)) {
      word_free(&word);
      return;
    }
  }
}

bool tree_sitter_jai_external_scanner_scan(void *payload, TSLexer *lexer,
                                           const bool *valid_symbols) {
  Scanner *scanner = payload;
  if (scanner == NULL || valid_symbols[ERROR_SENTINEL]) return false;
  if (valid_symbols[HEREDOC_END] && scanner->heredocs.size > 0) {
    return scan_heredoc_end(scanner, lexer);
  }
  if (valid_symbols[HEREDOC_START]) return scan_heredoc_start(scanner, lexer);
  if (valid_symbols[SPLIT_IDENTIFIER]) return scan_split_identifier(lexer);
  return false;
}
