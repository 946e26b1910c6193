/*
 * Answers questions about character sets and NFA states for code that has to choose between
 * tokens. The character test walks each interval of a set across sorted alphabetic ranges, jumping
 * a whole run at a time. The state helpers find a state's owning token by binary search, which
 * needs the variables sorted by start state. prefer_transition builds on that lookup to decide
 * whether to read on past a completed token.
 */
#include "lex_common.h"

#include <algorithm>

#include "pattern/unicode_data.h"

namespace qm::lex {

namespace {

// End (exclusive) of the alphabetic interval holding `c`, or 0 when `c` is
// not alphabetic.
uint32_t alphabetic_run_end(uint32_t c) {
  // Built once, on the first call; C++ makes this initialisation thread-safe. Both ends of a range
  // are inclusive.
  static const unicode::Ranges ranges = unicode::property_class("Alphabetic", std::nullopt).ranges;
  auto it = std::lower_bound(ranges.begin(), ranges.end(), c,
                             [](const std::pair<uint32_t, uint32_t>& r, uint32_t v) {
                               return r.second < v;
                             });
  // For the range 0x41 to 0x5A, c = 0x43 gives 0x5B. A real end is at least 1, so 0 is free to
  // mean "not alphabetic".
  if (it != ranges.end() && it->first <= c) return it->second + 1;
  return 0;
}

bool all_word_characters_in(uint32_t start, uint32_t end) {
  uint32_t c = start;
  while (c < end) {
    if (c == '_') {
      c++;
      continue;
    }
    uint32_t run_end = alphabetic_run_end(c);
    if (run_end == 0) return false;
    c = run_end;
  }
  return true;
}

}  // namespace

bool all_word_characters(const CharacterSet& chars) {
  constexpr uint32_t kSurrogateStart = 0xD800, kSurrogateEnd = 0xE000;
  for (const auto& [start, end] : chars.intervals()) {
    // Cuts the surrogates out of the half-open interval: 0xD700 to 0xE100 is checked as 0xD700 to
    // 0xD800 and 0xE000 to 0xE100. An interval wholly inside the gap passes both tests unchecked.
    if (start < kSurrogateStart && !all_word_characters_in(start, std::min(end, kSurrogateStart)))
      return false;
    if (end > kSurrogateEnd && !all_word_characters_in(std::max(start, kSurrogateEnd), end))
      return false;
  }
  return true;
}

uint32_t token_for_state(const LexicalGrammar& grammar, uint32_t state) {
  const auto& vars = grammar.variables;
  // A start state is the highest state of its token's block. With start states 4 and 9, state 4
  // belongs to token 0, state 5 to token 1, and state 10 throws.
  auto it = std::lower_bound(vars.begin(), vars.end(), state,
                             [](const LexicalVariable& v, uint32_t s) { return v.start_state < s; });
  if (it == vars.end()) throw GenerateError("NFA state " + std::to_string(state) + " has no token");
  return static_cast<uint32_t>(it - vars.begin());
}

std::vector<uint32_t> tokens_for_states(const LexicalGrammar& grammar,
                                        const std::vector<uint32_t>& states) {
  std::vector<uint32_t> out;
  for (uint32_t s : states) {
    uint32_t t = token_for_state(grammar, s);
    // Only the previous owner is compared, so unsorted states with owners 0, 0, 1, 0 give 0, 1, 0.
    if (out.empty() || out.back() != t) out.push_back(t);
  }
  return out;
}

bool has_separator_transition(const Nfa& nfa, const NfaCursor& cursor) {
  for (uint32_t id : cursor.state_ids()) {
    const NfaState& s = nfa.states[id];
    if (s.kind == NfaState::Kind::Advance && s.is_sep) return true;
  }
  return false;
}

bool prefer_transition(const LexicalGrammar& grammar, const NfaTransition& transition,
                       uint32_t completed, int32_t precedence, bool has_separator) {
  if (transition.precedence < precedence) return false;
  // Higher precedence always continues. On a tie a separator stops, and when has_separator is set
  // the transition must also reach a state of the completed token.
  if (transition.precedence == precedence) {
    if (transition.is_separator) return false;
    if (has_separator) {
      bool continues_completed = false;
      for (uint32_t t : tokens_for_states(grammar, transition.states)) {
        if (t == completed) {
          continues_completed = true;
          break;
        }
      }
      if (!continues_completed) return false;
    }
  }
  return true;
}

}  // namespace qm::lex
