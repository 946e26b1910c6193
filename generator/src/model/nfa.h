// Character sets and the NFA that the lexical grammar is expanded into.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace qm {

// ------------------------------------------------------ characters and NFA

// Sorted, disjoint, non-adjacent half-open code-point intervals within
// [0, 0x110000).
class CharacterSet {
 public:
  using Range = std::pair<uint32_t, uint32_t>;  // [first, second)

  CharacterSet() = default;
  static CharacterSet empty() { return {}; }
  static CharacterSet all();                     // [0, 0x110000)
  static CharacterSet from_char(uint32_t c);
  static CharacterSet from_range(uint32_t first, uint32_t last_inclusive);

  CharacterSet& add_char(uint32_t c);
  CharacterSet& add_range(uint32_t first, uint32_t last_inclusive);
  CharacterSet& add(const CharacterSet& other);
  CharacterSet negate() const;
  // Returns A∩B and removes it from both.
  CharacterSet remove_intersection(CharacterSet& other);
  CharacterSet difference(CharacterSet other) const;
  bool does_intersect(const CharacterSet& other) const;
  bool contains(uint32_t c) const;
  bool is_empty() const { return ranges_.empty(); }
  // Cheaper equivalent given that the characters of `ruled_out` cannot occur.
  CharacterSet simplify_ignoring(const CharacterSet& ruled_out) const;
  // Total number of code points, surrogates included.
  uint64_t char_count() const;
  size_t range_count() const { return ranges_.size(); }
  // Inclusive pairs for rendering; all-surrogate intervals are skipped.
  std::vector<std::pair<uint32_t, uint32_t>> ranges() const;
  const std::vector<Range>& intervals() const { return ranges_; }

  friend bool operator==(const CharacterSet& a, const CharacterSet& b) {
    return a.ranges_ == b.ranges_;
  }
  friend bool operator!=(const CharacterSet& a, const CharacterSet& b) { return !(a == b); }
  // By code-point count, then interval by interval (length, then start).
  friend bool operator<(const CharacterSet& a, const CharacterSet& b);
  size_t hash() const;

 private:
  std::vector<Range> ranges_;
};

struct NfaState {
  enum class Kind : uint8_t { Advance, Split, Accept };
  Kind kind = Kind::Accept;
  // Advance
  CharacterSet chars;
  uint32_t next = 0;
  bool is_sep = false;
  int32_t precedence = 0;  // Advance and Accept
  // Split
  uint32_t split_a = 0, split_b = 0;
  // Accept
  uint32_t variable_index = 0;
};

struct Nfa {
  std::vector<NfaState> states;
  uint32_t last_state_id() const { return static_cast<uint32_t>(states.size()) - 1; }
};

struct NfaTransition {
  CharacterSet characters;
  bool is_separator = false;
  int32_t precedence = 0;
  std::vector<uint32_t> states;  // sorted
};

// Closure and transition grouping over a set of NFA states.
class NfaCursor {
 public:
  explicit NfaCursor(const Nfa& nfa, std::vector<uint32_t> states = {});
  void reset(std::vector<uint32_t> states);
  void force_reset(std::vector<uint32_t> states);  // no closure
  const std::vector<uint32_t>& state_ids() const { return state_ids_; }
  // Accept states of the closure in ascending id: (variable_index, precedence).
  std::vector<std::pair<uint32_t, int32_t>> completions() const;
  std::vector<NfaTransition> transitions() const;
  // Advance states of the closure in ascending id.
  std::vector<NfaTransition> raw_transitions() const;

 private:
  void add_states(std::vector<uint32_t> ids);
  const Nfa* nfa_;
  std::vector<uint32_t> state_ids_;
  std::vector<uint64_t> listed_;  // a bit per NFA state, all clear between calls
};

}  // namespace qm
