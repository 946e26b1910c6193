// Layout tokens from indentation, and the inside of triple-quoted strings.
//
// The payload is the stack of open indentation widths; entry 0 is the base
// level 0 and is never removed. The saved form is one byte per level above
// the base, bottom first.

#include "tree_sitter/parser.h"

#include <cstdint>
#include <new>
#include <vector>

namespace {

enum TokenType {
  NEWLINE,
  INDENT,
  SAMEDENT,
  DEDENT,
  MULTI_STRING_CONTENT,
  INTERPOLATION_START,
  MULTI_STRING_END,
};

using IndentStack = std::vector<uint16_t>;

const unsigned MAX_SAVED_LEVELS = TREE_SITTER_SERIALIZATION_BUFFER_SIZE;

// The saved form holds a level in one byte, so a level restored as 255
// stands for every width from 255 up: lines are measured against the
// levels as capped to it, and a level is pushed capped. A line deeper than
// 255 columns would otherwise find itself deeper than the level it opened
// at every scan after a restore, and indent again each time.
const uint32_t WIDEST_LEVEL = 255;

void advance(TSLexer *lexer) { lexer->advance(lexer, false); }
void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

// A run of double quotes: three or more close the string, fewer are text.
bool scan_quote_run(TSLexer *lexer) {
  unsigned count = 0;
  while (lexer->lookahead == '"') {
    advance(lexer);
    count++;
  }
  lexer->mark_end(lexer);
  lexer->result_symbol = count >= 3 ? MULTI_STRING_END : MULTI_STRING_CONTENT;
  return true;
}

// Text up to the next quote (or left brace, where it opens an
// interpolation) or the end of input. The lookahead is none of these.
void scan_string_text(TSLexer *lexer, bool stop_at_brace) {
  do {
    advance(lexer);
  } while (lexer->lookahead != 0 && lexer->lookahead != '"' &&
           !(stop_at_brace && lexer->lookahead == '{'));
  lexer->mark_end(lexer);
  lexer->result_symbol = MULTI_STRING_CONTENT;
}

bool scan_layout(IndentStack &stack, TSLexer *lexer, const bool *valid_symbols) {
  lexer->mark_end(lexer);

  bool newline_seen = false;
  uint32_t width = 0;
  bool has_comment = false;
  uint32_t comment_width = 0;

  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '\n') {
      width = 0;
      newline_seen = true;
      skip(lexer);
    } else if (c == '\t') {
      width = width > UINT32_MAX - 8 ? UINT32_MAX : width + 8;
      skip(lexer);
    } else if (c == ' ') {
      if (width < UINT32_MAX) width++;
      skip(lexer);
    } else if (c == '\f' || c == '\r') {
      width = 0;
      skip(lexer);
    } else if (c == '\\') {
      skip(lexer);
      if (lexer->lookahead == '\r') skip(lexer);
      if (lexer->lookahead != '\n') return false;
      skip(lexer);
    } else if (c == '#') {
      if (!has_comment) {
        has_comment = true;
        comment_width = width;
      }
      while (lexer->lookahead != '\n' && lexer->lookahead != 0) skip(lexer);
      width = 0;
      skip(lexer);
    } else if (c == 0) {
      width = 0;
      break;
    } else {
      if (!newline_seen) return false;
      break;
    }
  }

  if (width > WIDEST_LEVEL) width = WIDEST_LEVEL;
  uint32_t top = stack.back();
  if (valid_symbols[INDENT] && width > top) {
    stack.push_back(static_cast<uint16_t>(width));
    lexer->result_symbol = INDENT;
    return true;
  }
  if (valid_symbols[SAMEDENT] && width == top) {
    lexer->result_symbol = SAMEDENT;
    return true;
  }
  if (valid_symbols[DEDENT] && width < top && (!has_comment || comment_width < top)) {
    stack.pop_back();
    lexer->result_symbol = DEDENT;
    return true;
  }
  if (valid_symbols[NEWLINE]) {
    lexer->result_symbol = NEWLINE;
    return true;
  }
  return false;
}

bool scan(IndentStack &stack, TSLexer *lexer, const bool *valid_symbols) {
  if (valid_symbols[INTERPOLATION_START] && !valid_symbols[INDENT]) {
    int32_t c = lexer->lookahead;
    if (c == '{') {
      advance(lexer);
      lexer->mark_end(lexer);
      lexer->result_symbol = INTERPOLATION_START;
      return true;
    }
    if (c == '"') return scan_quote_run(lexer);
    if (c != 0) {
      scan_string_text(lexer, true);
      return true;
    }
  }

  if (valid_symbols[MULTI_STRING_CONTENT] && !valid_symbols[INTERPOLATION_START] &&
      !valid_symbols[INDENT]) {
    int32_t c = lexer->lookahead;
    if (c == '"') return scan_quote_run(lexer);
    if (c != 0) {
      scan_string_text(lexer, false);
      return true;
    }
  }

  return scan_layout(stack, lexer, valid_symbols);
}

}  // namespace

// No exception may leave the library: an allocation failure gives a null
// payload in `create`, a declined scan (the stack unchanged) in `scan`, and
// the base level alone in `deserialize`.
extern "C" {

void *tree_sitter_nim_external_scanner_create() {
  IndentStack *stack = new (std::nothrow) IndentStack();
  if (stack == nullptr) return nullptr;
  try {
    stack->push_back(0);
  } catch (const std::bad_alloc &) {
    delete stack;
    return nullptr;
  }
  return stack;
}

void tree_sitter_nim_external_scanner_destroy(void *payload) {
  delete static_cast<IndentStack *>(payload);
}

unsigned tree_sitter_nim_external_scanner_serialize(void *payload, char *buffer) {
  if (payload == nullptr) return 0;
  const IndentStack &stack = *static_cast<IndentStack *>(payload);
  unsigned length = 0;
  for (size_t i = 1; i < stack.size() && length < MAX_SAVED_LEVELS; i++) {
    buffer[length++] = static_cast<char>(stack[i]);
  }
  return length;
}

void tree_sitter_nim_external_scanner_deserialize(void *payload, const char *buffer,
                                                  unsigned length) {
  if (payload == nullptr) return;
  IndentStack &stack = *static_cast<IndentStack *>(payload);
  stack.clear();
  stack.push_back(0);  // never allocates: the capacity is kept
  try {
    stack.reserve(static_cast<size_t>(length) + 1);
  } catch (const std::bad_alloc &) {
    return;
  }
  for (unsigned i = 0; i < length; i++) {
    stack.push_back(static_cast<unsigned char>(buffer[i]));
  }
}

bool tree_sitter_nim_external_scanner_scan(void *payload, TSLexer *lexer,
                                           const bool *valid_symbols) {
  if (payload == nullptr) return false;
  try {
    return scan(*static_cast<IndentStack *>(payload), lexer, valid_symbols);
  } catch (const std::bad_alloc &) {
    return false;
  }
}

}
