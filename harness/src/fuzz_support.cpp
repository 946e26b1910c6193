/*
 * Gathers and builds text for test inputs, and renders bytes for reports. The functions do not
 * call one another, and the one thing kept between calls is the list of pieces. Strings are
 * handled as raw bytes throughout, so NUL and broken UTF-8 are ordinary content.
 */
#include "fuzz_support.h"

#include <algorithm>
#include <cctype>

#include "corpus.h"

namespace qm {

std::vector<std::string> corpus_inputs(const std::string& dir) {
  std::vector<std::string> inputs;
  if (dir.empty()) return inputs;
  for (const CorpusFile& file : load_corpus(dir))
    for (const CorpusTest& t : file.tests) inputs.push_back(t.input);
  return inputs;
}

const std::vector<std::string>& fuzz_pieces() {
  // Built on the first call and kept, so the returned reference stays valid between calls.
  static const std::vector<std::string> pieces = [] {
    static const char* const text[] = {
        "\n", "\r\n", "\r", "\t", " ", "  ", "\\", "\\\n", "\"", "\"\"\"", "'", "'''", "#", "##", "r#",
        "r\"", "b\"", "br#", "/", "//", "/*", "*/", "*", "=", ":", ",", ".", "{", "}", "[", "]", "(",
        ")", "-", "+", "0", "0x", "1e", "u", "\\u{", "\\x", "e", "_", "a", "Z", "\xEF\xBB\xBF",
        "\xC3\xA9", "\xE2\x80\xA8", "\xE3\x80\x80", "\xF0\x9F\x98\x80", "\xC2\xA0", "\xFF", "\xC3",
        "\xE2\x82", "\xED\xA0\x80", "\x0B", "\x0C", "\x7F",
    };
    std::vector<std::string> out(std::begin(text), std::end(text));
    // The explicit length keeps the NUL; built from a plain C string, the piece would be empty.
    out.emplace_back(std::string("\0", 1));
    return out;
  }();
  return pieces;
}

std::string hex(const std::string& bytes, std::size_t limit) {
  static const char digits[] = "0123456789abcdef";
  std::string s;
  for (std::size_t i = 0; i < bytes.size() && i < limit; i++) {
    // Plain char may be signed; without the cast, a byte such as 0xFF could give a negative index
    // into digits.
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  // The limit counts input bytes, not digits: "ab" with limit 1 gives "61...".
  if (bytes.size() > limit) s += "...";
  return s;
}

std::string quoted(const std::string& bytes, std::size_t limit) {
  static const char digits[] = "0123456789abcdef";
  std::string s = "\"";
  for (std::size_t i = 0; i < bytes.size() && i < limit; i++) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    switch (b) {
      case '\n': s += "\\n"; break;
      case '\r': s += "\\r"; break;
      case '\t': s += "\\t"; break;
      case '"': s += "\\\""; break;
      case '\\': s += "\\\\"; break;
      default:
        if (b < 0x20 || b >= 0x7F) {
          s += "\\x";
          s += digits[b >> 4];
          // Closing and reopening the literal ends the escape: byte 0x01 followed by 'a' prints as
          // "\x01""a". At the limit no next byte is printed, so no split is needed.
          s += digits[b & 15];
          // A hex digit after \xNN would read as part of the escape.
          if (i + 1 < bytes.size() && i + 1 < limit && std::isxdigit(static_cast<unsigned char>(bytes[i + 1])))
            s += "\"\"";
        } else {
          s += static_cast<char>(b);
        }
    }
  }
  s += "\"";
  if (bytes.size() > limit) s += "... (" + std::to_string(bytes.size()) + " bytes)";
  return s;
}

const char* one_character_at(const std::string& text, uint32_t byte, uint32_t* bytes_read) {
  if (byte >= text.size()) {
    *bytes_read = 0;
    return "";
  }
  unsigned char lead = static_cast<unsigned char>(text[byte]);
  // Judged by the lead byte alone, highest range first. A stray continuation byte such as 0x82
  // counts as one, and the minimum below cuts a sequence broken off by the end: 0xE2 0x82 there
  // gives 2 bytes, not 3.
  uint32_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  *bytes_read = std::min<uint32_t>(length, static_cast<uint32_t>(text.size() - byte));
  return text.data() + byte;
}

}  // namespace qm
