/*
 * Decides the Elm tokens that hang on layout or context: the zero-width ends and openings of
 * sections, a minus bound to its operand, and the raw text of strings, block comments and GLSL. A
 * scan first hands out what an earlier line end queued, then steps over white space while
 * recording the indentation, then tries the token kinds in a fixed order. A line end is weighed
 * against the stack of section columns and may close several sections, but one call returns one
 * token, so the others wait in the saved state.
 */
#include "tree_sitter/parser.h"

#include "elm/src/elm_layout_scanner.h"

#include <stdbool.h>
#include <stdint.h>

// TOKEN_COUNT is no token: it bounds the recovery check in `scan`, so further tokens belong in
// front of it.
enum TokenType {
  VIRTUAL_END_DECL = ELM_VIRTUAL_END_DECL,
  VIRTUAL_OPEN_SECTION = ELM_VIRTUAL_OPEN_SECTION,
  VIRTUAL_END_SECTION = ELM_VIRTUAL_END_SECTION,
  MINUS_WITHOUT_TRAILING_WHITESPACE,
  GLSL_CONTENT,
  BLOCK_COMMENT_CONTENT,
  REGULAR_STRING_PART,
  TOKEN_COUNT,
};

static void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

static void consume(TSLexer *lexer) { lexer->advance(lexer, false); }

static bool claim(TSLexer *lexer, enum TokenType token) {
  lexer->result_symbol = token;
  return true;
}

// Text of a triple-quoted string up to a backslash or the closing quotes.
static bool scan_multiline_string_text(TSLexer *lexer) {
  lexer->result_symbol = REGULAR_STRING_PART;
  int32_t c = lexer->lookahead;
  if (c == 0 || c == '\\') return false;
  // One or two quotes at the start are text; three are the closing quotes, and refusing them
  // avoids an empty token.
  if (c == '"') {
    lexer->mark_end(lexer);
    consume(lexer);
    if (lexer->lookahead == '"') {
      consume(lexer);
      if (lexer->lookahead == '"') return false;
    }
  } else {
    consume(lexer);
  }
  for (;;) {
    c = lexer->lookahead;
    if (c == '"') {
      // Marked before each quote, so that in `ab"c"""` the end first falls after `ab` and then
      // moves to just before the closing three.
      lexer->mark_end(lexer);
      consume(lexer);
      if (lexer->lookahead == '"') {
        consume(lexer);
        if (lexer->lookahead == '"') return true;
      }
    } else if (c == 0 || c == '\\') {
      lexer->mark_end(lexer);
      return true;
    } else {
      consume(lexer);
    }
  }
}

// Passes a comment body after its "{-" and the white space after it, then
// any further comments that follow.
static void pass_comments_left_of_section(elm_layout_scanner *scanner, TSLexer *lexer) {
  for (;;) {
    uint32_t depth = 1;
    while (depth > 0 && !lexer->eof(lexer)) {
      int32_t c = lexer->lookahead;
      // Stepping one character before testing the pair lets "--}" close at its second dash.
      consume(lexer);
      if (c == '-' && lexer->lookahead == '}') {
        consume(lexer);
        depth--;
      } else if (c == '{' && lexer->lookahead == '-') {
        consume(lexer);
        depth++;
      }
    }
    for (;;) {
      int32_t c = lexer->lookahead;
      if (c == '\t' || c == '\r' || c == ' ') {
        consume(lexer);
      } else if (c == '\n') {
        consume(lexer);
        uint32_t spaces = 0;
        for (; lexer->lookahead == ' '; spaces++) consume(lexer);
        // The caller compares this value with the open sections, so it must describe the line
        // after the comment.
        scanner->line_indent = elm_layout_line_indent(lexer, spaces);
      } else {
        break;
      }
    }
    if (lexer->lookahead != '{') return;
    consume(lexer);
    if (lexer->lookahead != '-') return;
    consume(lexer);
  }
}

static bool scan(elm_layout_scanner *scanner, TSLexer *lexer, const bool *valid_symbols) {
  // All tokens valid at once is how tree-sitter signals error recovery, where no layout decision
  // would be meaningful.
  bool recovering = true;
  for (int i = 0; i < TOKEN_COUNT; i++) recovering = recovering && valid_symbols[i];
  if (recovering) return false;

  if (elm_layout_take_queued(scanner, lexer, valid_symbols)) return true;
  elm_byte_array *runback = &scanner->runback;

  // This comes before the white space loop because blanks and line feeds are part of the string.
  if (valid_symbols[REGULAR_STRING_PART]) return scan_multiline_string_text(lexer);

  // Virtual tokens end here with zero width; what is read further on is only lookahead unless a
  // later mark moves the end.
  lexer->mark_end(lexer);
  bool newline = false;
  // Turns false once a comment was passed, which bars the tokens that carry text, since they would
  // swallow it.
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
      // `-x` and `-(` qualify; `- x` and `-1` do not.
      if (valid_symbols[MINUS_WITHOUT_TRAILING_WHITESPACE] &&
          ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || next == '(' ||
           next > 0x7F)) {
        if (!clean) return false;
        lexer->mark_end(lexer);
        return claim(lexer, MINUS_WITHOUT_TRAILING_WHITESPACE);
      }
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
        if (!newline) {
          elm_layout_pop_section(scanner);
          return claim(lexer, VIRTUAL_END_SECTION);
        }
        in_seen = true;
      }
    }
  }

  // These characters end the innermost section whatever the indentation, as in `(case x of _ ->
  // 1)`. They are not consumed, so nested sections close one per scan.
  if (valid_symbols[VIRTUAL_END_SECTION] &&
      (lexer->lookahead == ')' || lexer->lookahead == '}' || lexer->lookahead == ',')) {
    elm_layout_pop_section(scanner);
    return claim(lexer, VIRTUAL_END_SECTION);
  }

  if (valid_symbols[VIRTUAL_OPEN_SECTION] && !lexer->eof(lexer)) {
    if (scanner->indents.len > 255) return false;
    ELM_BYTE_ARRAY_PUSH(&scanner->indents, lexer->get_column(lexer) & 0xFF);
    return claim(lexer, VIRTUAL_OPEN_SECTION);
  }

  if (valid_symbols[BLOCK_COMMENT_CONTENT]) {
    if (!clean) return false;
    return elm_scan_block_comment_content(lexer, BLOCK_COMMENT_CONTENT);
  }

  if (newline) {
    runback->len = 0;
    elm_byte_array *indents = &scanner->indents;

    // A comment left of the section must not close it by its own indentation; the line that
    // follows the comment decides.
    if (lexer->lookahead == '{' && indents->len > 0 &&
        scanner->line_indent < indents->data[indents->len - 1]) {
      consume(lexer);
      if (lexer->lookahead == '-') {
        consume(lexer);
        pass_comments_left_of_section(scanner, lexer);
        clean = false;
      }
    }

    // With sections at 0, 4 and 8, a line at 4 pops 8 and queues a section end, then matches 4 and
    // queues a declaration end.
    while (indents->len > 0) {
      uint8_t top = indents->data[indents->len - 1];
      if (scanner->line_indent > top) {
        if (in_seen) {
          elm_layout_pop_section(scanner);
          ELM_BYTE_ARRAY_PUSH(runback, ELM_RUNBACK_END_SECTION);
        }
        break;
      }
      if (scanner->line_indent == top) {
        if (in_seen) {
          elm_layout_pop_section(scanner);
          ELM_BYTE_ARRAY_PUSH(runback, ELM_RUNBACK_END_SECTION);
        } else if (!elm_line_begins_comment(lexer)) {
          ELM_BYTE_ARRAY_PUSH(runback, ELM_RUNBACK_END_DECL);
        }
        break;
      }
      elm_layout_pop_section(scanner);
      ELM_BYTE_ARRAY_PUSH(runback, ELM_RUNBACK_END_SECTION);
      // The "in" still needs a section of its own only if the next one is not left of the line. At
      // column 4 over 0 and 8, popping 8 was enough; over 0, 4 and 8, section 4 closes as well.
      in_seen = in_seen && indents->len > 0 &&
                scanner->line_indent <= indents->data[indents->len - 1];
    }

    if (elm_layout_start_queue(scanner, lexer, valid_symbols)) return true;

    if (lexer->eof(lexer) && valid_symbols[VIRTUAL_END_SECTION]) {
      return claim(lexer, VIRTUAL_END_SECTION);
    }
  }

  if (clean && valid_symbols[GLSL_CONTENT]) {
    lexer->result_symbol = GLSL_CONTENT;
    for (;;) {
      int32_t c = lexer->lookahead;
      if (c == '|') {
        // The mark precedes each bar, so "|]" stays outside the token while a lone "|" remains
        // shader text.
        lexer->mark_end(lexer);
        consume(lexer);
        if (lexer->lookahead == ']') return true;
      } else if (c == 0) {
        lexer->mark_end(lexer);
        return true;
      } else {
        consume(lexer);
      }
    }
  }

  return false;
}

void *tree_sitter_elm_external_scanner_create(void) { return elm_layout_scanner_create(); }

void tree_sitter_elm_external_scanner_destroy(void *payload) {
  elm_layout_scanner_destroy(payload);
}

unsigned tree_sitter_elm_external_scanner_serialize(void *payload, char *buffer) {
  return elm_layout_scanner_serialize(payload, buffer);
}

void tree_sitter_elm_external_scanner_deserialize(void *payload, const char *buffer,
                                                  unsigned length) {
  elm_layout_scanner_deserialize(payload, buffer, length);
}

bool tree_sitter_elm_external_scanner_scan(void *payload, TSLexer *lexer,
                                           const bool *valid_symbols) {
  // Creation returns NULL when its allocation fails, and the shared functions accept that too.
  if (payload == NULL) return false;
  return scan(payload, lexer, valid_symbols);
}
