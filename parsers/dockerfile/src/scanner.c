// External scanner of the Dockerfile grammar: here-document markers, body
// lines and end lines, the line feed before a body, and the end of the last
// instruction at the end of the input.

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <tree_sitter/parser.h>

#include "quillmere_charclass.h"

// Keeps a queue of here-document names that links the markers of an instruction to the bodies that
// come after it. Scanning a marker appends its name; scanning a body compares the start of a line
// with the front name and removes that name on a match, so bodies are consumed in marker order.
// The queue and two flags live in the payload, which the parser saves and restores through the
// serialize and deserialize functions, so what a later scan needs must be in those bytes.
#define MAX_PENDING 10
#define NAME_BUFFER 512
// Storage starts at index 1, behind the flag byte, so names of up to 508 bytes are kept; a 509th
// moves position to 510, which marks the name as too long.
#define NAME_LIMIT 510

enum TokenType {
  HEREDOC_MARKER,
  HEREDOC_LINE,
  HEREDOC_END,
  HEREDOC_NL,
  ERROR_SENTINEL,
  EOF_INSTRUCTION_END,
};

// A pending name: a flag byte ('-' when leading white space is stripped,
// else ' '), the name's bytes, then NUL.
typedef struct {
  bool in_body;
  bool strip_leading;
  uint32_t pending_count;
  char *pending_names[MAX_PENDING];
} HeredocState;

static inline void advance(TSLexer *lexer) { lexer->advance(lexer, false); }
static inline void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

static void clear_names(HeredocState *state) {
  // Unused slots are NULL, which free accepts, so the loop need not trust pending_count.
  for (unsigned i = 0; i < MAX_PENDING; i++) {
    free(state->pending_names[i]);
    state->pending_names[i] = NULL;
  }
  state->pending_count = 0;
}

void *tree_sitter_dockerfile_external_scanner_create(void) {
  return calloc(1, sizeof(HeredocState));
}

void tree_sitter_dockerfile_external_scanner_destroy(void *payload) {
  HeredocState *state = payload;
  if (state == NULL) return;
  clear_names(state);
  free(state);
}

unsigned tree_sitter_dockerfile_external_scanner_serialize(void *payload, char *buffer) {
  HeredocState *state = payload;
  unsigned size = 0;
  buffer[size++] = state->in_body ? 1 : 0;
  buffer[size++] = state->strip_leading ? 1 : 0;
  for (unsigned i = 0; i < state->pending_count && i < MAX_PENDING; i++) {
    const char *name = state->pending_names[i];
    if (name == NULL) break;
    size_t length = strlen(name);
    // The 2 covers this name's NUL and the byte that ends the list. A single pending "-EOF" gives
    // 2 + 5 + 1 = 8 bytes in all.
    if (size + length + 2 > TREE_SITTER_SERIALIZATION_BUFFER_SIZE) break;
    memcpy(&buffer[size], name, length + 1);
    size += (unsigned)length + 1;
  }
  buffer[size++] = 0;
  return size;
}

void tree_sitter_dockerfile_external_scanner_deserialize(void *payload, const char *buffer,
                                                         unsigned length) {
  HeredocState *state = payload;
  clear_names(state);
  if (length == 0) {
    state->in_body = false;
    state->strip_leading = false;
    return;
  }
  state->in_body = length > 0 && buffer[0] != 0;
  state->strip_leading = length > 1 && buffer[1] != 0;
  // Names are NUL-terminated and the list ends with an empty one; a buffer
  // cut short ends the list where it ends.
  unsigned offset = 2;
  while (state->pending_count < MAX_PENDING && offset < length && buffer[offset] != 0) {
    const char *start = &buffer[offset];
    const char *end = memchr(start, 0, length - offset);
    if (end == NULL) break;
    size_t size = (size_t)(end - start) + 1;
    char *name = malloc(size);
    if (name == NULL) break;
    memcpy(name, start, size);
    state->pending_names[state->pending_count++] = name;
    offset += (unsigned)size;
  }
}

static void skip_inline_whitespace(TSLexer *lexer) {
  while (lexer->lookahead != 0 && lexer->lookahead != '\n' &&
         quillmere_iswspace(lexer->lookahead)) {
    skip(lexer);
  }
}

static bool scan_heredoc_marker(HeredocState *state, TSLexer *lexer) {
  skip_inline_whitespace(lexer);
  if (lexer->lookahead != '<') return false;
  advance(lexer);
  if (lexer->lookahead != '<') return false;
  advance(lexer);

  bool strip = false;
  if (lexer->lookahead == '-') {
    advance(lexer);
    strip = true;
  }

  int32_t quote = 0;
  if (lexer->lookahead == '"' || lexer->lookahead == '\'') {
    quote = lexer->lookahead;
    advance(lexer);
  }

  char name[NAME_BUFFER];
  unsigned position = 1;
  bool bare_end = false;
  for (;;) {
    if (lexer->lookahead == 0) break;
    if (quote == 0) {
      if (quillmere_iswspace(lexer->lookahead)) {
        bare_end = true;
        break;
      }
    } else if (lexer->lookahead == quote) {
      break;
    }
    // The backslash is dropped and the character after it is taken literally, so an escaped blank
    // or quote does not end the name.
    if (lexer->lookahead == '\\') {
      advance(lexer);
      if (lexer->lookahead == 0) return false;
    }
    // Zero marks a name that is too long: the rest is still consumed so that the token covers it,
    // but no name is queued.
    if (position != 0) {
      name[position++] = (char)(lexer->lookahead & 0xff);
    }
    advance(lexer);
    if (position == NAME_LIMIT) position = 0;
  }

  if (!bare_end && quote != 0) {
    if (lexer->lookahead != quote) return false;
    advance(lexer);
  }

  lexer->result_symbol = HEREDOC_MARKER;
  if (position == 0) return true;

  // For <<-EOF the letters sit at 1 to 3 and position is 4, so the copy takes 5 bytes.
  name[0] = strip ? '-' : ' ';
  name[position] = 0;
  char *copy = malloc(position + 1);
  if (copy == NULL) return true;
  memcpy(copy, name, position + 1);
  // strip_leading follows the front name only; a later name has its flag applied when it reaches
  // the front. An eleventh name is dropped, yet its marker is still a token.
  if (state->pending_count == 0) {
    state->pending_names[0] = copy;
    state->pending_count = 1;
    state->strip_leading = strip;
  } else if (state->pending_count < MAX_PENDING) {
    state->pending_names[state->pending_count++] = copy;
  } else {
    free(copy);
  }
  return true;
}

static bool scan_heredoc_content(HeredocState *state, TSLexer *lexer,
                                 const bool *valid_symbols) {
  if (state->pending_count == 0) {
    state->in_body = false;
    return false;
  }
  state->in_body = true;
  if (state->strip_leading) skip_inline_whitespace(lexer);

  if (valid_symbols[HEREDOC_END]) {
    const char *name = state->pending_names[0] + 1;
    // The cast matters where char is signed: 233 is stored as -23 and must compare as 233.
    while (*name != 0 && lexer->lookahead != 0 &&
           lexer->lookahead == (int32_t)(unsigned char)*name) {
      advance(lexer);
      name++;
    }
    if (*name == 0) {
      lexer->result_symbol = HEREDOC_END;
      free(state->pending_names[0]);
      for (unsigned i = 1; i < MAX_PENDING; i++) {
        state->pending_names[i - 1] = state->pending_names[i];
      }
      // With ten names pending, the shift leaves the last pointer in two slots; clearing one keeps
      // clear_names from freeing it twice.
      state->pending_names[MAX_PENDING - 1] = NULL;
      state->pending_count--;
      if (state->pending_count == 0) {
        state->in_body = false;
      } else {
        state->strip_leading = state->pending_names[0][0] == '-';
      }
      return true;
    }
  }

  // Characters matched before a mismatch stay consumed: for the name EOF and the line "EOx", the
  // body line goes on from the x and still includes "EO".
  if (!valid_symbols[HEREDOC_LINE]) return false;

  lexer->result_symbol = HEREDOC_LINE;
  for (;;) {
    if (lexer->lookahead == 0) {
      // A lookahead of 0 can also be a NUL character in the text, which is consumed as part of the
      // line.
      if (lexer->eof(lexer)) {
        state->in_body = false;
        return true;
      }
      advance(lexer);
    } else if (lexer->lookahead == '\n') {
      return true;
    } else {
      advance(lexer);
    }
  }
}

bool tree_sitter_dockerfile_external_scanner_scan(void *payload, TSLexer *lexer,
                                                  const bool *valid_symbols) {
  HeredocState *state = payload;

  // During error recovery the parser marks every external token as valid, so in_body decides what
  // to look for.
  if (valid_symbols[ERROR_SENTINEL]) {
    if (state->in_body) return scan_heredoc_content(state, lexer, valid_symbols);
    return scan_heredoc_marker(state, lexer);
  }

  if (valid_symbols[EOF_INSTRUCTION_END] && !state->in_body && state->pending_count == 0 &&
      lexer->eof(lexer)) {
    lexer->result_symbol = EOF_INSTRUCTION_END;
    return true;
  }

  // Must precede the marker branch, which returns in either case and does not accept a line feed.
  if (valid_symbols[HEREDOC_NL] && state->pending_count > 0 && lexer->lookahead == '\n') {
    lexer->result_symbol = HEREDOC_NL;
    advance(lexer);
    return true;
  }

  if (valid_symbols[HEREDOC_MARKER]) return scan_heredoc_marker(state, lexer);

  if (!valid_symbols[HEREDOC_LINE] && !valid_symbols[HEREDOC_END]) return false;

  return scan_heredoc_content(state, lexer, valid_symbols);
}
