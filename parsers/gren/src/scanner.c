/*
 * Produces the empty layout tokens that Gren's indentation implies, along with a minus sign bound
 * to its operand and block comment text. A scan tries the queued tokens first, then skips blanks,
 * line breaks and line comments and chooses by what follows. The shared Elm scanner object holds
 * the section columns, the line's indentation and the run-back queue, which lets one new line
 * close several sections.
 */
#include "tree_sitter/parser.h"

#include "elm/src/elm_layout_scanner.h"

#include <stdbool.h>
#include <stdint.h>

enum TokenType {
  VIRTUAL_END_DECL = ELM_VIRTUAL_END_DECL,
  VIRTUAL_OPEN_SECTION = ELM_VIRTUAL_OPEN_SECTION,
  VIRTUAL_END_SECTION = ELM_VIRTUAL_END_SECTION,
  MINUS_WITHOUT_TRAILING_WHITESPACE,
  BLOCK_COMMENT_CONTENT,
  TOKEN_COUNT,
};

static void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

static void consume(TSLexer *lexer) { lexer->advance(lexer, false); }

static bool claim(TSLexer *lexer, enum TokenType token) {
  lexer->result_symbol = token;
  return true;
}

static bool scan(elm_layout_scanner *scanner, TSLexer *lexer, const bool *valid_symbols) {
  bool recovering = true;
  /* All tokens being valid at once marks error recovery, where a guessed layout token would upset
     the section stack. */
  for (int i = 0; i < TOKEN_COUNT; i++) recovering = recovering && valid_symbols[i];
  if (recovering) return false;

  if (elm_layout_take_queued(scanner, lexer, valid_symbols)) return true;
  elm_byte_array *runback = &scanner->runback;

  /* Fixes the token's end before any blank is read, so a virtual token stays empty; only the minus
     branch moves this mark. */
  lexer->mark_end(lexer);
  bool newline = false;
  bool clean = true;
  bool in_seen = false;

  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '\r' || c == ' ') {
      skip(lexer);
    } else if (c == '\n') {
      skip(lexer);
      uint32_t spaces = 0;
      for (; lexer->lookahead == ' '; spaces++) skip(lexer);
      scanner->line_indent = elm_layout_line_indent(lexer, spaces);
      newline = true;
    } else if (c == '-' && !valid_symbols[BLOCK_COMMENT_CONTENT]) {
      consume(lexer);
      int32_t next = lexer->lookahead;
      if (valid_symbols[MINUS_WITHOUT_TRAILING_WHITESPACE] &&
          ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || next == '(')) {
        if (!clean) return false;
        lexer->mark_end(lexer);
        return claim(lexer, MINUS_WITHOUT_TRAILING_WHITESPACE);
      }
      /* Line comments are passed over only after a line break, so the code below them sets the
         indentation that counts. */
      if (next == '-' && newline) {
        consume(lexer);
        while (lexer->lookahead != '\n' && !lexer->eof(lexer)) consume(lexer);
        clean = false;
        continue;
      }
      return false;
    } else {
      break;
    }
  }

  if (lexer->eof(lexer)) {
    if (valid_symbols[VIRTUAL_END_SECTION]) return claim(lexer, VIRTUAL_END_SECTION);
    if (valid_symbols[VIRTUAL_END_DECL]) return claim(lexer, VIRTUAL_END_DECL);
  } else if (valid_symbols[VIRTUAL_END_SECTION] && lexer->lookahead == 'i') {
    skip(lexer);
    if (lexer->lookahead == 'n') {
      skip(lexer);
      int32_t c = lexer->lookahead;
      if (c == '\n' || c == '\r' || c == ' ' || lexer->eof(lexer)) {
        /* An `in` on the same line closes its section at once. On a new line the indentation loop
           below decides, since deeper sections may have to close too. */
        if (!newline) {
          elm_layout_pop_section(scanner);
          return claim(lexer, VIRTUAL_END_SECTION);
        }
        in_seen = true;
      }
    }
  }

  if (valid_symbols[VIRTUAL_OPEN_SECTION] && !lexer->eof(lexer)) {
    ELM_BYTE_ARRAY_PUSH(&scanner->indents, lexer->get_column(lexer) & 0xFF);
    return claim(lexer, VIRTUAL_OPEN_SECTION);
  }

  if (valid_symbols[BLOCK_COMMENT_CONTENT]) {
    if (!clean) return false;
    return elm_scan_block_comment_content(lexer, BLOCK_COMMENT_CONTENT);
  }

  if (!newline) return false;

  runback->len = 0;
  elm_byte_array *indents = &scanner->indents;
  /* Closes the sections deeper than this line. With indents 0, 4, 8 and a plain line at 4, the 8
     is popped and queues a section end, then the equal 4 queues a declaration end and stops the
     loop. */
  while (indents->len > 0) {
    uint8_t top = indents->data[indents->len - 1];
    if (scanner->line_indent > top) {
      if (in_seen) ELM_BYTE_ARRAY_PUSH(runback, ELM_RUNBACK_END_SECTION);
      break;
    }
    if (scanner->line_indent == top) {
      if (in_seen) {
        ELM_BYTE_ARRAY_PUSH(runback, ELM_RUNBACK_END_SECTION);
      } else if (!elm_line_begins_comment(lexer)) {
        ELM_BYTE_ARRAY_PUSH(runback, ELM_RUNBACK_END_DECL);
      }
      break;
    }
    elm_layout_pop_section(scanner);
    ELM_BYTE_ARRAY_PUSH(runback, ELM_RUNBACK_END_SECTION);
    /* The section end just queued also serves the `in`, so an outer level must not queue another
       for it. */
    in_seen = false;
  }

  if (elm_layout_start_queue(scanner, lexer, valid_symbols)) return true;

  /* Skipping `in` may have reached the end of the input after the earlier check for it. */
  if (lexer->eof(lexer) && valid_symbols[VIRTUAL_END_SECTION]) {
    return claim(lexer, VIRTUAL_END_SECTION);
  }
  return false;
}

void *tree_sitter_gren_external_scanner_create(void) { return elm_layout_scanner_create(); }

void tree_sitter_gren_external_scanner_destroy(void *payload) {
  elm_layout_scanner_destroy(payload);
}

unsigned tree_sitter_gren_external_scanner_serialize(void *payload, char *buffer) {
  return elm_layout_scanner_serialize(payload, buffer);
}

void tree_sitter_gren_external_scanner_deserialize(void *payload, const char *buffer,
                                                   unsigned length) {
  elm_layout_scanner_deserialize(payload, buffer, length);
}

bool tree_sitter_gren_external_scanner_scan(void *payload, TSLexer *lexer,
                                            const bool *valid_symbols) {
  if (payload == NULL) return false;
  return scan(payload, lexer, valid_symbols);
}
