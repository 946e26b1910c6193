// TokenConflictMap: for every ordered pair of tokens, how the two behave when
// a lexer that knows both of them runs over the same text.
#include <set>

#include "lex_common.h"
#include "pipeline.h"
#include "stage_threads.h"

namespace qm {

namespace {

// Flags of one ordered pair (x relative to y).
enum ConflictFlag : uint8_t {
  kMatchesSameString = 1 << 0,       // both match some string, x wins it
  kMatchesDifferentString = 1 << 1,  // x consumes text that is no prefix of a y match
  kMatchesPrefix = 1 << 2,           // x is complete where y goes on, and lexing stops with x
  kMatchesContinuation = 1 << 3,     // y is complete and lexing prefers to go on into x
  kMatchesValidContinuation = 1 << 4,  // ... on a character that can start what follows y
  kMatchesSeparators = 1 << 5,       // x completes while separator transitions are open
};

}  // namespace

struct TokenConflictMap::Impl {
  size_t n = 0;
  std::vector<uint8_t> status;  // n x n, row = x, column = y
  std::vector<CharacterSet> starting_chars;
  std::vector<CharacterSet> following_chars;

  uint8_t at(uint32_t i, uint32_t j) const { return status[i * n + j]; }
  uint8_t& at(uint32_t i, uint32_t j) { return status[i * n + j]; }

  void compute_pair(const LexicalGrammar& grammar, NfaCursor& cursor, uint32_t i, uint32_t j);
};

// Explores the product of the two tokens' automata from their start states,
// recording both directions of the relation at once.
void TokenConflictMap::Impl::compute_pair(const LexicalGrammar& grammar, NfaCursor& cursor,
                                          uint32_t i, uint32_t j) {
  uint8_t& ij = at(i, j);
  uint8_t& ji = at(j, i);
  auto flags_of = [&](uint32_t token) -> uint8_t& { return token == i ? ij : ji; };
  auto other_of = [&](uint32_t token) { return token == i ? j : i; };

  std::set<std::vector<uint32_t>> visited;
  std::vector<std::vector<uint32_t>> stack;
  stack.push_back({grammar.variables[i].start_state, grammar.variables[j].start_state});
  while (!stack.empty()) {
    std::vector<uint32_t> states = std::move(stack.back());
    stack.pop_back();

    // Once only one of the two can still match, it matches text the other
    // does not; nothing below this point can conflict.
    std::vector<uint32_t> live = lex::tokens_for_states(grammar, states);
    if (live.size() == 1) {
      flags_of(live[0]) |= kMatchesDifferentString;
      continue;
    }

    cursor.reset(std::move(states));
    const bool within_separator = lex::has_separator_transition(grammar.nfa, cursor);

    std::optional<std::pair<uint32_t, int32_t>> completion;
    for (auto [token, precedence] : cursor.completions()) {
      if (within_separator) flags_of(token) |= kMatchesSeparators;
      if (completion) {
        if (token == completion->first) continue;
        uint32_t winner;
        if (prefer_token(grammar, {completion->second, completion->first}, {precedence, token})) {
          winner = completion->first;
        } else {
          winner = token;
          completion = {token, precedence};
        }
        flags_of(winner) |= kMatchesSameString;
      } else {
        completion = {token, precedence};
      }
    }

    for (NfaTransition& transition : cursor.transitions()) {
      if (completion) {
        auto [completed, completed_precedence] = *completion;
        std::optional<uint32_t> advanced;
        bool continues_completed = false;
        for (uint32_t token : lex::tokens_for_states(grammar, transition.states)) {
          if (token == completed) {
            continues_completed = true;
            break;
          }
          advanced = token;
        }
        if (advanced && !continues_completed) {
          if (lex::prefer_transition(grammar, transition, completed, completed_precedence,
                                     within_separator)) {
            uint8_t& flags = flags_of(*advanced);
            flags |= kMatchesContinuation;
            if (transition.characters.does_intersect(following_chars[other_of(*advanced)]))
              flags |= kMatchesValidContinuation;
          } else {
            flags_of(completed) |= kMatchesPrefix;
          }
        }
      }
      if (visited.insert(transition.states).second) stack.push_back(std::move(transition.states));
    }
  }
}

TokenConflictMap::TokenConflictMap(const LexicalGrammar& grammar,
                                   std::vector<TokenSet> following_tokens)
    : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.n = grammar.variables.size();
  m.status.assign(m.n * m.n, 0);

  NfaCursor cursor(grammar.nfa);
  m.starting_chars.resize(m.n);
  for (size_t k = 0; k < m.n; k++) {
    cursor.reset({grammar.variables[k].start_state});
    for (uint32_t id : cursor.state_ids()) {
      const NfaState& s = grammar.nfa.states[id];
      if (s.kind == NfaState::Kind::Advance) m.starting_chars[k].add(s.chars);
    }
  }

  m.following_chars.resize(m.n);
  for (size_t k = 0; k < m.n && k < following_tokens.size(); k++) {
    following_tokens[k].for_each_terminal([&](uint32_t f) {
      if (f < m.n) m.following_chars[k].add(m.starting_chars[f]);
    });
  }

  // Each pair writes only its own two cells.
  parallel_for(m.n, [&](size_t i) {
    NfaCursor pair_cursor(grammar.nfa);
    for (uint32_t j = 0; j < i; j++)
      m.compute_pair(grammar, pair_cursor, static_cast<uint32_t>(i), j);
  });
}

TokenConflictMap::~TokenConflictMap() = default;
TokenConflictMap::TokenConflictMap(TokenConflictMap&&) noexcept = default;
TokenConflictMap& TokenConflictMap::operator=(TokenConflictMap&&) noexcept = default;

bool TokenConflictMap::has_same_conflict_status(uint32_t a, uint32_t b, uint32_t other) const {
  return impl_->at(a, other) == impl_->at(b, other);
}

bool TokenConflictMap::does_match_same_string(uint32_t i, uint32_t j) const {
  return impl_->at(i, j) & kMatchesSameString;
}

bool TokenConflictMap::does_match_different_string(uint32_t i, uint32_t j) const {
  return impl_->at(i, j) & kMatchesDifferentString;
}

bool TokenConflictMap::does_match_valid_continuation(uint32_t i, uint32_t j) const {
  return impl_->at(i, j) & kMatchesValidContinuation;
}

bool TokenConflictMap::does_match_separators(uint32_t i, uint32_t j) const {
  return impl_->at(i, j) & kMatchesSeparators;
}

bool TokenConflictMap::does_match_shorter_or_longer(uint32_t i, uint32_t j) const {
  return (impl_->at(i, j) & (kMatchesValidContinuation | kMatchesSeparators)) &&
         !(impl_->at(j, i) & kMatchesSeparators);
}

bool TokenConflictMap::does_match_prefix(uint32_t i, uint32_t j) const {
  return impl_->at(i, j) & kMatchesPrefix;
}

bool TokenConflictMap::does_conflict(uint32_t i, uint32_t j) const {
  return impl_->at(i, j) & (kMatchesValidContinuation | kMatchesSeparators | kMatchesSameString);
}

bool TokenConflictMap::does_overlap(uint32_t i, uint32_t j) const {
  return impl_->at(i, j) &
         (kMatchesSeparators | kMatchesPrefix | kMatchesSameString | kMatchesContinuation);
}

bool TokenConflictMap::prefer_token(const LexicalGrammar& grammar,
                                    std::pair<int32_t, uint32_t> left,
                                    std::pair<int32_t, uint32_t> right) {
  if (left.first != right.first) return left.first > right.first;
  int32_t left_implicit = grammar.variables[left.second].implicit_precedence;
  int32_t right_implicit = grammar.variables[right.second].implicit_precedence;
  if (left_implicit != right_implicit) return left_implicit > right_implicit;
  return left.second < right.second;
}

}  // namespace qm
