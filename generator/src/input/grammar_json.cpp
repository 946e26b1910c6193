// JSON reading and pretty-printing for grammar files.
#include "grammar_json.h"

#include <cerrno>
#include <cstdlib>
#include <unordered_map>

#include "model/utf8.h"

namespace qm::json {

// Value holds vectors of Value, so these defaulted members sit outside the class, after the type
// is complete.
Value::Value() = default;
Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

// Scans the members in stored order, so a lookup costs time in proportion to their number. The
// pointer refers into this value and is lost once `object` is changed or destroyed.
const Value* Value::get(std::string_view key) const {
  if (type != Type::Object) return nullptr;
  for (const auto& kv : object)
    if (kv.first == key) return &kv.second;
  return nullptr;
}

namespace {

// Recursive descent over a single cursor, `pos_`. Each reading routine starts with the cursor on
// the first character of its item and leaves it just past the last one. Errors leave by exception,
// so no half-built value reaches a caller.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  Value document() {
    skip_ws();
    Value v = value(0);
    skip_ws();
    if (pos_ < text_.size()) fail("trailing characters");
    return v;
  }

 private:
  // The position is worked out here by rescanning the text, which spares the normal path from
  // counting lines. Columns count bytes. For `[1 2]` the cursor stops at offset 3, three
  // characters precede it and one is added, giving column 4. At the end of the text nothing is
  // added, so `[1` reports column 2, its last character.
  [[noreturn]] void fail(const std::string& what) const {
    size_t line = 1, column = 0;
    for (size_t i = 0; i < pos_ && i < text_.size(); i++) {
      if (text_[i] == '\n') {
        line++;
        column = 0;
      } else {
        column++;
      }
    }
    if (pos_ < text_.size()) column++;
    throw ParseError(what + " at line " + std::to_string(line) + " column " +
                     std::to_string(column));
  }

  void skip_ws() {
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
        pos_++;
      } else {
        break;
      }
    }
  }

  bool eof() const { return pos_ >= text_.size(); }
  // Does no bounds check; eof() must have been ruled out first.
  char peek() const { return text_[pos_]; }

  // `substr` clips at the end of the text, so a cut-off `nul` compares unequal instead of reading
  // too far. Just the prefix is matched: in `nullx` the `x` is left for the caller to reject.
  void expect_word(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) fail("expected value");
    pos_ += word.size();
  }

  Value value(int depth) {
    // The document starts at depth 0 and each array or object adds one for its contents. This
    // bounds the call stack here and, for parsed values, in write_pretty.
    if (depth > 256) fail("recursion limit exceeded");
    if (eof()) fail("EOF while parsing a value");
    Value v;
    switch (peek()) {
      case 'n': expect_word("null"); return v;
      case 't': expect_word("true"); v.type = Value::Type::Bool; v.boolean = true; return v;
      case 'f': expect_word("false"); v.type = Value::Type::Bool; return v;
      case '"':
        v.type = Value::Type::String;
        v.text = string();
        return v;
      case '[': {
        pos_++;
        v.type = Value::Type::Array;
        skip_ws();
        // The empty array is dealt with before the loop, so a comma has to be followed by a value:
        // `[1,]` fails when value() meets the `]`.
        if (!eof() && peek() == ']') {
          pos_++;
          return v;
        }
        for (;;) {
          skip_ws();
          v.array.push_back(value(depth + 1));
          skip_ws();
          if (eof()) fail("EOF while parsing a list");
          if (peek() == ',') {
            pos_++;
            continue;
          }
          if (peek() == ']') {
            pos_++;
            return v;
          }
          fail("expected `,` or `]`");
        }
      }
      case '{': {
        pos_++;
        v.type = Value::Type::Object;
        // Maps each key to its index in `v.object`, so a repeat is found without a scan. Indices
        // stay valid when the vector reallocates, where pointers would not.
        std::unordered_map<std::string, size_t> positions;
        skip_ws();
        if (!eof() && peek() == '}') {
          pos_++;
          return v;
        }
        for (;;) {
          skip_ws();
          if (eof()) fail("EOF while parsing an object");
          if (peek() != '"') fail("key must be a string");
          std::string key = string();
          skip_ws();
          if (eof() || peek() != ':') fail("expected `:`");
          pos_++;
          skip_ws();
          Value member = value(depth + 1);
          // A repeated key keeps its first position and takes the last value.
          auto [it, inserted] = positions.emplace(key, v.object.size());
          // The map took its own copy of the key, so the original can be moved into the object
          // here.
          if (inserted) {
            v.object.emplace_back(std::move(key), std::move(member));
          } else {
            v.object[it->second].second = std::move(member);
            // The first repeat found is the one kept for reporting. `{"a":1,"b":2,"a":3}` yields
            // a=3, b=2 in that order, with duplicate_key set to `a`.
            if (!v.duplicate_key) v.duplicate_key = key;
          }
          skip_ws();
          if (eof()) fail("EOF while parsing an object");
          if (peek() == ',') {
            pos_++;
            continue;
          }
          if (peek() == '}') {
            pos_++;
            return v;
          }
          fail("expected `,` or `}`");
        }
      }
      default:
        if (peek() == '-' || (peek() >= '0' && peek() <= '9')) return number();
        fail("expected value");
    }
  }

  // Checks the JSON number grammar by hand before any conversion, because strtoll would also
  // accept forms that JSON forbids, such as a leading plus sign.
  Value number() {
    size_t start = pos_;
    bool is_float = false;
    if (peek() == '-') pos_++;
    if (eof()) fail("EOF while parsing a value");
    // A leading zero ends the integer part. In `012` the number is `0`, and the caller then fails
    // on the `1`.
    if (peek() == '0') {
      pos_++;
    } else if (peek() >= '1' && peek() <= '9') {
      while (!eof() && peek() >= '0' && peek() <= '9') pos_++;
    } else {
      fail("invalid number");
    }
    if (!eof() && peek() == '.') {
      is_float = true;
      pos_++;
      if (eof() || !(peek() >= '0' && peek() <= '9')) fail("invalid number");
      while (!eof() && peek() >= '0' && peek() <= '9') pos_++;
    }
    if (!eof() && (peek() == 'e' || peek() == 'E')) {
      is_float = true;
      pos_++;
      if (!eof() && (peek() == '+' || peek() == '-')) pos_++;
      if (eof() || !(peek() >= '0' && peek() <= '9')) fail("invalid number");
      while (!eof() && peek() >= '0' && peek() <= '9') pos_++;
    }
    Value v;
    std::string digits(text_.substr(start, pos_ - start));
    if (!is_float) {
      // strtoll reports overflow through errno and does not clear it on success, so an old value
      // has to be wiped first. An integer that does not fit falls through to Float:
      // 9223372036854775808 keeps its digits as text.
      errno = 0;
      char* end = nullptr;
      long long n = std::strtoll(digits.c_str(), &end, 10);
      if (errno == 0 && end && *end == 0) {
        v.type = Value::Type::Integer;
        v.integer = n;
        return v;
      }
    }
    v.type = Value::Type::Float;
    // Keeping the spelling avoids the rounding that a trip through a double could bring.
    v.text = digits;
    return v;
  }

  // Reads exactly four hex digits, high digit first: `00e9` gives 0xE9. The length is checked up
  // front, so the loop can index freely.
  unsigned hex4() {
    if (pos_ + 4 > text_.size()) fail("EOF while parsing a string");
    unsigned n = 0;
    for (int i = 0; i < 4; i++) {
      char c = text_[pos_++];
      n <<= 4;
      if (c >= '0' && c <= '9') n |= c - '0';
      else if (c >= 'a' && c <= 'f') n |= c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') n |= c - 'A' + 10;
      else fail("invalid escape");
    }
    return n;
  }

  // Expects the cursor on the opening quote. Unescaped bytes are copied as they are, without a
  // check that they form valid UTF-8.
  std::string string() {
    pos_++;  // opening quote
    std::string out;
    for (;;) {
      if (eof()) fail("EOF while parsing a string");
      char c = text_[pos_];
      if (c == '"') {
        pos_++;
        return out;
      }
      // Where char is signed, the bytes of non-ASCII text are negative and would count as control
      // characters without the cast.
      if (static_cast<unsigned char>(c) < 0x20) fail("control character found while parsing a string");
      if (c != '\\') {
        out += c;
        pos_++;
        continue;
      }
      pos_++;
      if (eof()) fail("EOF while parsing a string");
      char e = text_[pos_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          uint32_t c1 = hex4();
          if (c1 >= 0xD800 && c1 < 0xDC00) {
            if (text_.substr(pos_, 2) != "\\u") fail("lone leading surrogate in hex escape");
            pos_ += 2;
            uint32_t c2 = hex4();
            if (c2 < 0xDC00 || c2 >= 0xE000) fail("lone leading surrogate in hex escape");
            c1 = 0x10000 + ((c1 - 0xD800) << 10) + (c2 - 0xDC00);
          } else if (c1 >= 0xDC00 && c1 < 0xE000) {
            fail("lone trailing surrogate in hex escape");
          }
          out += utf8::encode(c1);
          break;
        }
        default: fail("invalid escape");
      }
    }
  }

  std::string_view text_;
  size_t pos_ = 0;
};

void write_string(std::string& out, const std::string& s) {
  static const char* hex = "0123456789abcdef";
  out += '"';
  // Unsigned bytes keep UTF-8 sequences out of the control range and the two hex indices within 0
  // to 15.
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

// Normalises the spelling alone, not the value: `1E+5` becomes `1e5`, while `1e-5` and `1.0` stay
// as they are.
void write_float(std::string& out, const std::string& text) {
  // Exponents are written without a plus sign.
  for (size_t i = 0; i < text.size(); i++) {
    if (text[i] == '+' && i > 0 && (text[i - 1] == 'e' || text[i - 1] == 'E')) continue;
    out += text[i] == 'E' ? 'e' : text[i];
  }
}

// `indent` counts levels, not spaces. The caller has already placed the cursor for the first line,
// so a container indents its members and its own closing bracket but not its opening one.
void write_pretty(std::string& out, const Value& v, int indent) {
  switch (v.type) {
    case Value::Type::Null: out += "null"; return;
    case Value::Type::Bool: out += v.boolean ? "true" : "false"; return;
    case Value::Type::Integer: out += std::to_string(v.integer); return;
    case Value::Type::Float: write_float(out, v.text); return;
    case Value::Type::String: write_string(out, v.text); return;
    case Value::Type::Array:
      if (v.array.empty()) {
        out += "[]";
        return;
      }
      out += "[\n";
      for (size_t i = 0; i < v.array.size(); i++) {
        out.append(2 * (indent + 1), ' ');
        write_pretty(out, v.array[i], indent + 1);
        if (i + 1 < v.array.size()) out += ',';
        out += '\n';
      }
      out.append(2 * indent, ' ');
      out += ']';
      return;
    case Value::Type::Object:
      if (v.object.empty()) {
        out += "{}";
        return;
      }
      out += "{\n";
      for (size_t i = 0; i < v.object.size(); i++) {
        out.append(2 * (indent + 1), ' ');
        write_string(out, v.object[i].first);
        out += ": ";
        write_pretty(out, v.object[i].second, indent + 1);
        if (i + 1 < v.object.size()) out += ',';
        out += '\n';
      }
      out.append(2 * indent, ' ');
      out += '}';
      return;
  }
}

}  // namespace

// The result owns its strings, so `text` need not outlive the call.
Value parse(std::string_view text) { return Parser(text).document(); }

std::string pretty(const Value& value) {
  std::string out;
  write_pretty(out, value, 0);
  return out;
}

std::string describe(const Value& value) {
  switch (value.type) {
    case Value::Type::Null: return "null";
    case Value::Type::Bool: return std::string("boolean `") + (value.boolean ? "true" : "false") + "`";
    case Value::Type::Integer: return "integer `" + std::to_string(value.integer) + "`";
    // Shows the number as it was written, without the exponent changes that pretty() makes.
    case Value::Type::Float: return "floating point `" + value.text + "`";
    case Value::Type::String: {
      std::string out = "string ";
      write_string(out, value.text);
      return out;
    }
    case Value::Type::Array: return "sequence";
    case Value::Type::Object: return "map";
  }
  return "value";
}

}  // namespace qm::json
