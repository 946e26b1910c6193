// A small JSON reader and pretty-printer for grammar files. Objects keep the
// order of their keys, which decides the order of rules and reserved sets.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm::json {

struct ParseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Value {
  enum class Type : uint8_t { Null, Bool, Integer, Float, String, Array, Object };

  Type type = Type::Null;
  bool boolean = false;
  int64_t integer = 0;      // Integer
  std::string text;         // String: the decoded text; Float: the number as written
  std::vector<Value> array;
  std::vector<std::pair<std::string, Value>> object;
  // Set on an object that named one key more than once (the later value won).
  std::optional<std::string> duplicate_key;

  // Defined where Value is complete: the containers above hold Values, and
  // some compilers instantiate their members at the class's closing brace.
  Value();
  Value(const Value&);
  Value(Value&&) noexcept;
  Value& operator=(const Value&);
  Value& operator=(Value&&) noexcept;
  ~Value();

  bool is_null() const { return type == Type::Null; }
  bool is_string() const { return type == Type::String; }
  bool is_array() const { return type == Type::Array; }
  bool is_object() const { return type == Type::Object; }
  // nullptr when the key is absent (or this is not an object).
  const Value* get(std::string_view key) const;
};

// Parses one JSON document (surrounding white space allowed). Errors end with
// "at line L column C".
Value parse(std::string_view text);

// Two-space indentation, one member per line, `"key": value`, `[]` and `{}`
// for empty containers, no trailing newline.
std::string pretty(const Value& value);

// A short description of a value's type for error messages, e.g.
// `string "x"`, `integer 5`, `map`.
std::string describe(const Value& value);

}  // namespace qm::json
