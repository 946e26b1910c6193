// Layout scanner for Koka: turns indentation into braces and semicolons,
// claims written braces and semicolons so the layout stack follows them, and
// reads raw strings (r, a run of '#', then text between double quotes).

#include "tree_sitter/parser.h"

#include <assert.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

enum TokenType {
  OPEN_BRACE,
  CLOSE_BRACE,
  SEMICOLON,
  RAW_STRING,
  END_CONTINUATION_SIGNAL,
};

typedef struct {
  int32_t pending_close_braces;
  bool pending_open_brace;
  int32_t pending_semicolons;
  bool drop_final_semicolon;
  bool eof_semicolon_emitted;
  bool push_layout_stack_after_open_brace;
  uint64_t stack_len;
  uint64_t stack_cap;
  int32_t *stack;
} scanner;

#define HEADER_SIZE 40
#define MAX_SAVED_ENTRIES 246

static void grow_stack(scanner *s) {
  if (s->stack_len < s->stack_cap) return;
  uint64_t cap = s->stack_len == 0 ? 8 : 2 * s->stack_len;
  int32_t *stack = realloc(s->stack, cap * sizeof(int32_t));
  assert(stack && "scanner->stack");
  if (!stack) abort();
  s->stack = stack;
  s->stack_cap = cap;
}

static void scanner_push_indent(scanner *s, int32_t column) {
  grow_stack(s);
  s->stack[s->stack_len++] = column;
}

static void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static bool is_continuation(int32_t c) {
  switch (c) {
    case '#': case '$': case '%': case '&': case ')': case '*': case '+':
    case '-': case '.': case ':': case '=': case '\\': case ']': case '^':
    case '{': case '|': case '}':
      return true;
    default:
      return false;
  }
}

static bool is_maybe_continuation(int32_t c) {
  return c == '<' || c == '>' || c == 'e' || c == 't';
}

static bool is_alnum_byte(int32_t c) {
  uint8_t b = (uint8_t)c;
  return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9');
}

// Whether the line starting at the lookahead continues the previous one.
// Advances over what it examines.
static bool resolve_maybe_start_cont(TSLexer *lexer) {
  int32_t c = lexer->lookahead;
  if (c == '<') {
    advance(lexer);
    return lexer->lookahead != '<';
  }
  if (c == '>') {
    advance(lexer);
    if (lexer->lookahead == '>') return false;
    if (lexer->lookahead != '|') return true;
    advance(lexer);
    return lexer->lookahead != '<';
  }
  if (c == 'e' || c == 't') {
    char word[4];
    for (int i = 0; i < 4; i++) {
      word[i] = (char)(uint8_t)lexer->lookahead;
      advance(lexer);
    }
    if (memcmp(word, "then", 4) == 0 || memcmp(word, "else", 4) == 0 ||
        memcmp(word, "elif", 4) == 0) {
      int32_t next = lexer->lookahead;
      return !(is_alnum_byte(next) || next == '\'');
    }
    return false;
  }
  return false;
}

static bool scan_raw_string(TSLexer *lexer) {
  advance(lexer);
  unsigned hashes = 0;
  while (lexer->lookahead == '#') {
    hashes++;
    advance(lexer);
  }
  if (lexer->lookahead != '"') return false;
  while (!lexer->eof(lexer)) {
    advance(lexer);
    if (lexer->lookahead != '"') continue;
    unsigned matched = 0;
    while (matched < hashes) {
      advance(lexer);
      if (lexer->lookahead != '#') break;
      matched++;
    }
    if (matched == hashes) {
      advance(lexer);
      lexer->mark_end(lexer);
      lexer->result_symbol = RAW_STRING;
      return true;
    }
  }
  return false;
}

void *tree_sitter_koka_external_scanner_create(void) {
  scanner *s = calloc(1, sizeof(scanner));
  assert(s && "scanner");
  if (!s) abort();
  return s;
}

void tree_sitter_koka_external_scanner_destroy(void *payload) {
  scanner *s = payload;
  free(s->stack);
  free(s);
}

// Every entry is valid only in the runtime's error-recovery state.
static bool in_error_recovery(const bool *valid_symbols) {
  return valid_symbols[OPEN_BRACE] && valid_symbols[CLOSE_BRACE] && valid_symbols[SEMICOLON] &&
         valid_symbols[RAW_STRING] && valid_symbols[END_CONTINUATION_SIGNAL];
}

static void pop_into_pending(scanner *s) {
  s->stack_len--;
  s->pending_close_braces++;
  s->pending_semicolons++;
}

bool tree_sitter_koka_external_scanner_scan(void *payload, TSLexer *lexer, const bool *valid_symbols) {
  scanner *s = payload;

  // Tokens owed from closed layout levels: empty, whatever the parser expects.
  if (s->pending_close_braces >= 1 && s->pending_close_braces >= s->pending_semicolons) {
    s->pending_close_braces--;
    if (s->pending_semicolons == 1 && s->drop_final_semicolon) {
      s->pending_semicolons = 0;
      s->drop_final_semicolon = false;
    }
    lexer->result_symbol = CLOSE_BRACE;
    return true;
  }
  if (s->pending_semicolons >= 1) {
    s->pending_semicolons--;
    lexer->result_symbol = SEMICOLON;
    return true;
  }

  // A level opened between two existing ones. Only where a brace may come;
  // elsewhere the brace is dropped and the call goes on.
  if (s->pending_open_brace) {
    s->pending_open_brace = false;
    if (valid_symbols[OPEN_BRACE]) {
      lexer->result_symbol = OPEN_BRACE;
      return true;
    }
  }

  lexer->mark_end(lexer);
  int32_t column = 0;
  bool line_start = false;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '\t') {
      column += 8;
    } else if (c == ' ') {
      column += 1;
    } else if (c == '\r') {
      column = 0;
    } else if (c == '\n') {
      column = 0;
      line_start = true;
    } else {
      break;
    }
    lexer->advance(lexer, true);
  }
  int32_t c = lexer->lookahead;

  if (s->push_layout_stack_after_open_brace) {
    scanner_push_indent(s, line_start ? column : (int32_t)lexer->get_column(lexer));
    s->push_layout_stack_after_open_brace = false;
  }

  if (line_start) {
    int32_t top = s->stack_len > 0 ? s->stack[s->stack_len - 1] : 0;
    bool continued = valid_symbols[END_CONTINUATION_SIGNAL];
    if (top < column && valid_symbols[OPEN_BRACE] && !is_continuation(c) && !continued &&
        !(is_maybe_continuation(c) && resolve_maybe_start_cont(lexer))) {
      scanner_push_indent(s, column);
      lexer->result_symbol = OPEN_BRACE;
      return true;
    }
    if (top == column && valid_symbols[SEMICOLON] && !is_continuation(c) && !continued) {
      lexer->mark_end(lexer);
      lexer->result_symbol = SEMICOLON;
      if (is_maybe_continuation(c)) return !resolve_maybe_start_cont(lexer);
      return true;
    }
    if (top > column && valid_symbols[SEMICOLON] && c != '}') {
      lexer->mark_end(lexer);
      while (s->stack_len > 0 && s->stack[s->stack_len - 1] > column) pop_into_pending(s);
      if (is_continuation(c) || (is_maybe_continuation(c) && resolve_maybe_start_cont(lexer))) {
        s->drop_final_semicolon = true;
      }
      lexer->result_symbol = SEMICOLON;
      int32_t new_top = s->stack_len > 0 ? s->stack[s->stack_len - 1] : 0;
      if (new_top < column) {
        s->pending_open_brace = true;
        scanner_push_indent(s, column);
        s->drop_final_semicolon = true;
      }
      return true;
    }
  }

  if (lexer->eof(lexer)) {
    while (s->stack_len > 0) pop_into_pending(s);
    if (!s->eof_semicolon_emitted) {
      s->eof_semicolon_emitted = true;
      lexer->result_symbol = SEMICOLON;
      return true;
    }
  }

  if (is_maybe_continuation(c)) return false;

  switch (c) {
    case ';':
      if (!valid_symbols[SEMICOLON]) return false;
      advance(lexer);
      lexer->mark_end(lexer);
      lexer->result_symbol = SEMICOLON;
      return true;
    case '{':
      // While the parser recovers, a brace here opens no level it knows of.
      // Claimed, it would change the saved state, and the runtime then
      // resumes at every brace of a run instead of skipping them, wrapping
      // all that it skipped before into a new error node each time.
      if (!valid_symbols[OPEN_BRACE] || in_error_recovery(valid_symbols)) return false;
      lexer->result_symbol = OPEN_BRACE;
      advance(lexer);
      lexer->mark_end(lexer);
      assert(!s->push_layout_stack_after_open_brace &&
             "encountered '{' before layout stack push for previous '{' was "
             "handled");
      s->push_layout_stack_after_open_brace = true;
      return true;
    case '}': {
      // The brace goes out as the `;` that ends the last statement, followed
      // by the owed `}`: after a statement only `;` is expected. While the
      // parser recovers it goes out as the `}` itself: a `;` there is taken
      // by the outermost state and the `}` after it by none, so every brace
      // of a run of them would rejoin all the text skipped before it.
      if (!valid_symbols[CLOSE_BRACE] && !valid_symbols[SEMICOLON]) return false;
      bool recovering = in_error_recovery(valid_symbols);
      advance(lexer);
      lexer->mark_end(lexer);
      if (s->stack_len > 0) s->stack_len--;
      if (s->stack_len > 0) {
        // The column is only needed against deeper levels; reading it on a
        // long line costs the whole line.
        if (!line_start) column = (int32_t)lexer->get_column(lexer);
        while (s->stack_len > 0 && s->stack[s->stack_len - 1] > column) pop_into_pending(s);
      }
      if (recovering) {
        lexer->result_symbol = CLOSE_BRACE;
        return true;
      }
      s->drop_final_semicolon = true;
      s->pending_close_braces++;
      s->pending_semicolons++;
      lexer->result_symbol = SEMICOLON;
      return true;
    }
    case 'r':
      // While the parser recovers every token is valid and no raw string is
      // known to begin here: one left open would be read to the end of the
      // input again at every later "r".
      if (!valid_symbols[RAW_STRING] || in_error_recovery(valid_symbols)) return false;
      return scan_raw_string(lexer);
    default:
      return false;
  }
}

static void put_u32(char *buffer, uint32_t value) {
  for (int i = 0; i < 4; i++) buffer[i] = (char)(value >> (8 * i));
}

static uint32_t get_u32(const char *buffer) {
  uint32_t value = 0;
  for (int i = 0; i < 4; i++) value |= (uint32_t)(uint8_t)buffer[i] << (8 * i);
  return value;
}

unsigned tree_sitter_koka_external_scanner_serialize(void *payload, char *buffer) {
  scanner *s = payload;
  uint64_t n = s->stack_len < MAX_SAVED_ENTRIES ? s->stack_len : MAX_SAVED_ENTRIES;
  memset(buffer, 0, HEADER_SIZE);
  put_u32(buffer, (uint32_t)s->pending_close_braces);
  buffer[4] = (char)s->pending_open_brace;
  put_u32(buffer + 8, (uint32_t)s->pending_semicolons);
  buffer[12] = (char)s->drop_final_semicolon;
  buffer[13] = (char)s->eof_semicolon_emitted;
  buffer[14] = (char)s->push_layout_stack_after_open_brace;
  put_u32(buffer + 16, (uint32_t)n);
  put_u32(buffer + 20, (uint32_t)(n >> 32));
  // Bytes 24 to 39 carry nothing a restore reads; they stay zero.
  for (uint64_t i = 0; i < n; i++) put_u32(buffer + HEADER_SIZE + 4 * i, (uint32_t)s->stack[i]);
  return (unsigned)(HEADER_SIZE + 4 * n);
}

// A state that no save can have written (a short header, or an entry count
// that disagrees with the length) restores as the fresh state.
void tree_sitter_koka_external_scanner_deserialize(void *payload, const char *buffer, unsigned length) {
  scanner *s = payload;
  free(s->stack);
  memset(s, 0, sizeof(*s));
  if (length < HEADER_SIZE) return;
  uint64_t n = (uint64_t)get_u32(buffer + 16) | ((uint64_t)get_u32(buffer + 20) << 32);
  if (n != (length - HEADER_SIZE) / 4) return;
  s->pending_close_braces = (int32_t)get_u32(buffer);
  s->pending_open_brace = buffer[4] != 0;
  s->pending_semicolons = (int32_t)get_u32(buffer + 8);
  s->drop_final_semicolon = buffer[12] != 0;
  s->eof_semicolon_emitted = buffer[13] != 0;
  s->push_layout_stack_after_open_brace = buffer[14] != 0;
  s->stack_len = n;
  s->stack_cap = n;
  if (n > 0) {
    s->stack = malloc(n * sizeof(int32_t));
    assert(s->stack && "scanner->stack");
    if (!s->stack) abort();
    for (uint64_t i = 0; i < n; i++) s->stack[i] = (int32_t)get_u32(buffer + HEADER_SIZE + 4 * i);
  }
}
