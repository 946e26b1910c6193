// External scanner of the Tera grammar: the "---" lines around a front
// matter, template text between tags and the body of a raw block. The
// scanner remembers whether the front matter has been opened and closed, so
// that text inside it stops before a closing "---".

#include "tree_sitter/parser.h"
#include "quillmere_charclass.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>

enum TokenType {
  FRONTMATTER_DELIMITER,
  CONTENT,
  RAW_CONTENT,
};

// Serialized as these two bytes, in this order.
typedef struct {
  uint8_t opened;
  uint8_t closed;
} Scanner;

static void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static bool at_end(TSLexer *lexer) { return lexer->eof(lexer); }

// "---" followed by white space up to a line feed. The token is the three
// dashes. Counts in *consumed the characters it advanced over.
static bool scan_delimiter_line(TSLexer *lexer, unsigned *consumed) {
  if (at_end(lexer)) return false;
  for (int i = 0; i < 3; i++) {
    if (lexer->lookahead != '-') return false;
    advance(lexer);
    (*consumed)++;
  }
  if (!quillmere_iswspace(lexer->lookahead)) return false;
  lexer->mark_end(lexer);
  while (quillmere_iswspace(lexer->lookahead)) {
    int32_t c = lexer->lookahead;
    advance(lexer);
    (*consumed)++;
    if (c == '\n') {
      lexer->result_symbol = FRONTMATTER_DELIMITER;
      return true;
    }
  }
  return false;
}

// Template text up to the next "{{", "{%" or "{#", the end of input or,
// inside an open front matter, a "---". `count` is the number of characters
// already consumed as text.
static bool scan_content(Scanner *scanner, TSLexer *lexer, unsigned count) {
  lexer->result_symbol = CONTENT;
  if (at_end(lexer)) {
    if (count == 0) return false;
    lexer->mark_end(lexer);
    return true;
  }
  bool in_front_matter = scanner->opened && !scanner->closed;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (in_front_matter && c == '-') {
      lexer->mark_end(lexer);
      unsigned dashes = 0;
      while (dashes < 3 && lexer->lookahead == '-') {
        advance(lexer);
        dashes++;
      }
      if (dashes == 3) return count > 0;
      count += dashes;
    } else if (c == '{') {
      lexer->mark_end(lexer);
      advance(lexer);
      c = lexer->lookahead;
      if (c == '#' || c == '%' || c == '{') return count > 0;
      count++;
    } else {
      advance(lexer);
      count++;
    }
    if (at_end(lexer)) {
      lexer->mark_end(lexer);
      return count > 0;
    }
  }
}

// Advances over `text` while it matches; stops at the first mismatch
// without consuming it.
static bool match(TSLexer *lexer, const char *text) {
  for (const char *p = text; *p != '\0'; p++) {
    if (lexer->lookahead != (unsigned char)*p) return false;
    advance(lexer);
  }
  return true;
}

static void skip_ws(TSLexer *lexer) {
  while (quillmere_iswspace(lexer->lookahead)) advance(lexer);
}

// After "{": whether the rest of "{% endraw %}" follows.
static bool match_endraw_tag(TSLexer *lexer) {
  if (!match(lexer, "%")) return false;
  if (lexer->lookahead == '-') advance(lexer);
  skip_ws(lexer);
  if (!match(lexer, "endraw")) return false;
  skip_ws(lexer);
  if (lexer->lookahead == '-') advance(lexer);
  return match(lexer, "%}");
}

// The body of a raw block, up to the first "{% endraw %}".
static bool scan_raw_content(TSLexer *lexer) {
  lexer->result_symbol = RAW_CONTENT;
  bool has_text = false;
  for (;;) {
    if (at_end(lexer)) {
      lexer->mark_end(lexer);
      return has_text;
    }
    if (lexer->lookahead == '{') {
      lexer->mark_end(lexer);
      advance(lexer);
      if (match_endraw_tag(lexer)) return has_text;
      has_text = true;
    } else {
      advance(lexer);
      has_text = true;
    }
  }
}

void *tree_sitter_tera_external_scanner_create(void) { return calloc(1, sizeof(Scanner)); }

void tree_sitter_tera_external_scanner_destroy(void *payload) { free(payload); }

void tree_sitter_tera_external_scanner_reset(void *payload) { (void)payload; }

unsigned tree_sitter_tera_external_scanner_serialize(void *payload, char *buffer) {
  Scanner *scanner = payload;
  if (scanner == NULL) return 0;
  buffer[0] = (char)scanner->opened;
  buffer[1] = (char)scanner->closed;
  return 2;
}

void tree_sitter_tera_external_scanner_deserialize(void *payload, const char *buffer,
                                                   unsigned length) {
  Scanner *scanner = payload;
  if (scanner == NULL) return;
  scanner->opened = length > 0 && buffer[0] != 0;
  scanner->closed = length > 1 && buffer[1] != 0;
}

bool tree_sitter_tera_external_scanner_scan(void *payload, TSLexer *lexer,
                                            const bool *valid_symbols) {
  Scanner *scanner = payload;
  if (scanner == NULL) return false;

  // Characters a failed delimiter test advanced over are text.
  unsigned consumed = 0;
  // A delimiter line starts with "-": only then is the column asked for,
  // which the runtime counts from the line start on every call.
  if (valid_symbols[FRONTMATTER_DELIMITER] && lexer->lookahead == '-' &&
      lexer->get_column(lexer) == 0) {
    if (!scanner->opened && scan_delimiter_line(lexer, &consumed)) {
      scanner->opened = 1;
      return true;
    }
    if (!scanner->closed && scan_delimiter_line(lexer, &consumed)) {
      scanner->closed = 1;
      return true;
    }
  }

  if (valid_symbols[CONTENT]) return scan_content(scanner, lexer, consumed);
  if (valid_symbols[RAW_CONTENT]) return scan_raw_content(lexer);
  return false;
}
