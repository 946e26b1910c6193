// Layout and string tokens of Mojo: the Python scanner in its early shape,
// with both stacks in standard containers. Every comment is passed over
// without counting as a line end, a backslash continues a line only before
// a line feed, and strings have no escaped-brace token and no format flag
// of the scanner's own.
#include <cstdint>
#include <cstring>
#include <vector>

#include "tree_sitter/parser.h"

#include "python/src/python_family_scanner.h"

namespace {

enum TokenType {
  NEWLINE,
  INDENT,
  DEDENT,
  STRING_START,
  STRING_CONTENT,
  STRING_END,
  COMMENT,
  CLOSE_BRACKET,
  CLOSE_PAREN,
  CLOSE_BRACE,
};

int prefix_flag(int32_t c) {
  switch (c) {
    case 'b':
    case 'B':
      return PY_BYTES;
    case 'f':
    case 'F':
      return PY_FORMAT;
    case 'r':
    case 'R':
      return PY_RAW;
    case 'u':
    case 'U':
      return 0;
    default:
      return -1;
  }
}

PyContentOptions content_options() {
  PyContentOptions options;
  options.format_mask = PY_FORMAT;
  options.raw_steps_line_end = false;
  options.stop_at_open_brace = false;
  options.text_ends_at_brace = true;
  return options;
}

PyLayoutOptions layout_options() {
  PyLayoutOptions options;
  options.width_mask = 0xFFFFFFFF;
  options.comment_needs_line_end = false;
  options.continuation_at_eof = false;
  options.use_eof = false;
  options.continuation_is_token = false;
  return options;
}

struct Scanner {
  // Open indentation levels, outermost first; entry 0 is the base width 0.
  std::vector<uint16_t> indents;
  // Flags of the open string literals, outermost first.
  std::vector<uint8_t> delimiters;

  Scanner() { indents.push_back(0); }

  void reset() {
    delimiters.clear();
    indents.clear();
    indents.push_back(0);
  }

  // Layout: the delimiter count (at most 255) and that many delimiters,
  // then one byte per indentation level from the second on, the low 8
  // bits of its width, while the length before a write is below 1024.
  unsigned serialize(char *buffer) const {
    size_t count = delimiters.size();
    if (count > UINT8_MAX) count = UINT8_MAX;
    unsigned size = 0;
    buffer[size++] = static_cast<char>(count);
    if (count > 0) std::memcpy(&buffer[size], delimiters.data(), count);
    size += static_cast<unsigned>(count);
    for (size_t iter = 1; iter < indents.size() && size < TREE_SITTER_SERIALIZATION_BUFFER_SIZE;
         ++iter) {
      buffer[size++] = static_cast<char>(indents[iter] & 0xFF);
    }
    return size;
  }

  void deserialize(const char *buffer, unsigned length) {
    reset();
    if (length == 0) return;
    unsigned size = 0;
    // A count larger than the bytes that follow only comes from a foreign
    // state: no byte past the length is read.
    unsigned count = static_cast<uint8_t>(buffer[size++]);
    if (count > length - size) count = length - size;
    delimiters.assign(buffer + size, buffer + size + count);
    size += count;
    for (; size < length; ++size) indents.push_back(static_cast<uint8_t>(buffer[size]));
  }

  bool scan(TSLexer *lexer, const bool *valid_symbols) {
    // No parse state admits both; only error recovery marks every token
    // valid.
    bool error_recovery_mode = valid_symbols[STRING_CONTENT] && valid_symbols[INDENT];
    bool within_brackets =
        valid_symbols[CLOSE_BRACE] || valid_symbols[CLOSE_PAREN] || valid_symbols[CLOSE_BRACKET];

    if (valid_symbols[STRING_CONTENT] && !delimiters.empty() && !error_recovery_mode) {
      bool has_content = false;
      switch (py_scan_string_content(lexer, delimiters.back(), content_options(), &has_content)) {
        case PY_CONTENT_DECLINE:
          return false;
        case PY_CONTENT_TOKEN:
          lexer->result_symbol = STRING_CONTENT;
          return true;
        case PY_CONTENT_END:
          delimiters.pop_back();
          lexer->result_symbol = STRING_END;
          return true;
        case PY_CONTENT_AT_EOF:
        case PY_CONTENT_OPEN_BRACE:
          break;
      }
    }

    // Layout tokens are empty: what is passed over here is read again
    // after the token.
    lexer->mark_end(lexer);
    PyLayout layout;
    if (!py_measure_layout(lexer, layout_options(), true, &layout)) return false;

    if (layout.at_eof || layout.found_end_of_line) {
      uint32_t current_indent = indents.back();

      // Each level is saved as one byte (see py_recovery_may_indent).
      if (valid_symbols[INDENT] && layout.width > current_indent &&
          (!error_recovery_mode || py_recovery_may_indent(layout.width, 0xFF))) {
        indents.push_back(static_cast<uint16_t>(layout.width));
        lexer->result_symbol = INDENT;
        return true;
      }

      if ((valid_symbols[DEDENT] || (!valid_symbols[NEWLINE] && !within_brackets)) &&
          layout.width < current_indent &&
          layout.first_comment_indent < static_cast<int32_t>(current_indent)) {
        indents.pop_back();
        lexer->result_symbol = DEDENT;
        return true;
      }

      if (valid_symbols[NEWLINE] && !error_recovery_mode) {
        lexer->result_symbol = NEWLINE;
        return true;
      }
    }

    if (layout.first_comment_indent == -1 && valid_symbols[STRING_START]) {
      uint8_t flags = py_scan_string_start(lexer, prefix_flag);
      if (flags == 0) return false;
      delimiters.push_back(flags);
      lexer->result_symbol = STRING_START;
      return true;
    }

    return false;
  }
};

}  // namespace

extern "C" {

void *tree_sitter_mojo_external_scanner_create() { return new Scanner(); }

void tree_sitter_mojo_external_scanner_destroy(void *payload) {
  delete static_cast<Scanner *>(payload);
}

unsigned tree_sitter_mojo_external_scanner_serialize(void *payload, char *buffer) {
  return static_cast<Scanner *>(payload)->serialize(buffer);
}

void tree_sitter_mojo_external_scanner_deserialize(void *payload, const char *buffer,
                                                   unsigned length) {
  static_cast<Scanner *>(payload)->deserialize(buffer, length);
}

bool tree_sitter_mojo_external_scanner_scan(void *payload, TSLexer *lexer,
                                            const bool *valid_symbols) {
  return static_cast<Scanner *>(payload)->scan(lexer, valid_symbols);
}

}  // extern "C"
