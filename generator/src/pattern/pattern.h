// The pattern dialect of PATTERN rules: a regex parser producing a
// simplified syntax tree (the shape the NFA builder walks), and the error
// reports for rejected patterns.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "pattern_class.h"

namespace qm::pattern {

enum class LookKind : uint8_t {
  Start, End, StartLF, EndLF, StartCRLF, EndCRLF,
  WordAscii, WordAsciiNegate, WordUnicode, WordUnicodeNegate,
  WordStartAscii, WordEndAscii, WordStartUnicode, WordEndUnicode,
  WordStartHalfAscii, WordEndHalfAscii, WordStartHalfUnicode, WordEndHalfUnicode,
};

// The simplified tree. Built only through the constructors below, which
// flatten, merge and factor exactly as the NFA layout expects.
struct Hir {
  enum class Kind : uint8_t { Empty, Literal, Class, Look, Repetition, Capture, Concat, Alternation };
  Kind kind = Kind::Empty;
  std::string bytes;  // Literal (UTF-8, or raw bytes under (?-u))
  ClassSet cls;       // Class
  LookKind look = LookKind::Start;
  uint32_t min = 0;                 // Repetition
  std::optional<uint32_t> max;      // Repetition, absent = unbounded
  bool greedy = true;               // Repetition
  uint32_t capture_index = 0;       // Capture
  std::optional<std::string> capture_name;
  std::vector<Hir> subs;  // Repetition/Capture: subs[0]; Concat/Alternation: members

  const Hir& sub() const { return subs.at(0); }

  static Hir empty();
  static Hir literal(std::string bytes);
  static Hir class_(ClassSet cls);
  static Hir look_(LookKind k);
  static Hir repetition(uint32_t min, std::optional<uint32_t> max, bool greedy, Hir sub);
  static Hir capture(uint32_t index, std::optional<std::string> name, Hir sub);
  static Hir concat(std::vector<Hir> subs);
  static Hir alternation(std::vector<Hir> subs);

  // Longest match length in bytes, absent when unbounded, never matching or
  // too long to count.
  std::optional<size_t> maximum_len() const;

  friend bool operator==(const Hir& a, const Hir& b);
  friend bool operator!=(const Hir& a, const Hir& b) { return !(a == b); }
};

// A rejected pattern. what() is the full report:
//   regex parse error:
//       <pattern>
//       <carets>
//   error: <message>
struct PatternError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// `\w \s \d \W \S \D` -> ASCII classes, by plain substring replacement
// (also inside brackets and after an escaped backslash).
std::string rewrite_perl_classes(const std::string& source);

// Parses a (rewritten) pattern. Throws PatternError.
Hir parse(const std::string& pattern, bool case_insensitive);

// The quoted debug form of a string: "..." with \n, \", \\ and the like
// escaped.
std::string debug_quote(const std::string& s);

// Text form of a tree, for tests and dumps: Lit("ab"), Class([a-c]),
// Concat[...], Alt[...], Rep{0,}(...), Cap(...), Look, Empty.
std::string to_string(const Hir& hir);

}  // namespace qm::pattern
