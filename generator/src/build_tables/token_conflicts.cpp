// TokenConflictMap: for every ordered pair of tokens, how the two behave when
// a lexer that knows both of them runs over the same text.
#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>

#include "lex_common.h"
#include "build_tables.h"
#include "model/stage_threads.h"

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

// The tokens' own automata, side by side: a state is a closure that the
// token's exploration can reach, its transitions the disjoint intervals of
// their characters in ascending order, each with the group's target, whether
// it is a separator transition and its precedence (as NfaCursor::transitions
// groups them).
struct TokenAutomata {
  struct State {
    uint32_t first_interval = 0, interval_count = 0;
    uint32_t first_completion = 0, completion_count = 0;  // ascending NFA id
    // The intervals from this one on (counted from first_interval) all have
    // the precedence and the separator flag of the last one.
    uint32_t uniform_from = 0;
    bool has_separator = false;
  };
  struct Interval {
    uint32_t lo, hi;  // [lo, hi)
    uint32_t target;  // a state
    int32_t precedence;
    bool is_separator;
  };
  std::vector<State> states;
  std::vector<Interval> intervals;
  std::vector<std::pair<uint32_t, int32_t>> completions;
  std::vector<uint32_t> start;  // per token

  explicit TokenAutomata(const LexicalGrammar& grammar) {
    const size_t n = grammar.variables.size();
    std::vector<TokenAutomata> own(n, TokenAutomata());
    parallel_for(n, ItemCost{5000}, [&](size_t k) { own[k].build(grammar, static_cast<uint32_t>(k)); });
    for (const TokenAutomata& a : own) {
      const uint32_t base = static_cast<uint32_t>(states.size());
      const uint32_t interval_base = static_cast<uint32_t>(intervals.size());
      const uint32_t completion_base = static_cast<uint32_t>(completions.size());
      start.push_back(base);
      for (State s : a.states) {
        s.first_interval += interval_base;
        s.first_completion += completion_base;
        states.push_back(s);
      }
      for (Interval i : a.intervals) {
        i.target += base;
        intervals.push_back(i);
      }
      completions.insert(completions.end(), a.completions.begin(), a.completions.end());
    }
  }

 private:
  TokenAutomata() = default;

  void build(const LexicalGrammar& grammar, uint32_t token) {
    NfaCursor cursor(grammar.nfa);
    std::map<std::vector<uint32_t>, uint32_t> ids;
    std::vector<std::vector<uint32_t>> closures;
    auto id_of = [&](std::vector<uint32_t> nfa_states) {
      cursor.reset(std::move(nfa_states));
      auto [it, inserted] = ids.emplace(cursor.state_ids(), static_cast<uint32_t>(closures.size()));
      if (inserted) closures.push_back(cursor.state_ids());
      return it->second;
    };
    id_of({grammar.variables[token].start_state});
    for (size_t id = 0; id < closures.size(); id++) {
      cursor.force_reset(closures[id]);
      State state;
      state.first_completion = static_cast<uint32_t>(completions.size());
      for (const auto& c : cursor.completions()) completions.push_back(c);
      state.completion_count = static_cast<uint32_t>(completions.size()) - state.first_completion;
      state.has_separator = lex::has_separator_transition(grammar.nfa, cursor);
      state.first_interval = static_cast<uint32_t>(intervals.size());
      for (NfaTransition& t : cursor.transitions()) {
        const uint32_t target = id_of(std::move(t.states));
        for (const auto& [lo, hi] : t.characters.intervals())
          intervals.push_back({lo, hi, target, t.precedence, t.is_separator});
      }
      state.interval_count = static_cast<uint32_t>(intervals.size()) - state.first_interval;
      std::sort(intervals.begin() + state.first_interval, intervals.end(),
                [](const Interval& a, const Interval& b) { return a.lo < b.lo; });
      state.uniform_from = state.interval_count;
      while (state.uniform_from > 0) {
        const Interval& a = intervals[state.first_interval + state.uniform_from - 1];
        const Interval& last = intervals.back();
        if (a.precedence != last.precedence || a.is_separator != last.is_separator) break;
        state.uniform_from--;
      }
      states.push_back(state);
    }
  }
};

}  // namespace

struct TokenConflictMap::Impl {
  size_t n = 0;
  std::vector<uint8_t> status;  // n x n, row = x, column = y
  std::vector<CharacterSet> starting_chars;
  std::vector<CharacterSet> following_chars;

  uint8_t at(uint32_t i, uint32_t j) const { return status[i * n + j]; }
  uint8_t& at(uint32_t i, uint32_t j) { return status[i * n + j]; }

  // The pairs of states an exploration has reached: a list while it is
  // short, then also an open-addressing table of the pairs packed into 64
  // bits (a pair of two huge tokens can reach tens of thousands).
  class Visited {
   public:
    void reset(std::pair<uint32_t, uint32_t> first) {
      list_.assign(1, pack(first));
      table_.clear();
    }
    // Adds the pair; false if it was there already.
    bool insert(std::pair<uint32_t, uint32_t> pair) {
      const uint64_t key = pack(pair);
      if (table_.empty()) {
        if (std::find(list_.begin(), list_.end(), key) != list_.end()) return false;
        list_.push_back(key);
        if (list_.size() > kListMax) rehash(4 * kListMax);
        return true;
      }
      size_t slot = slot_of(key);
      if (table_[slot] == key) return false;
      list_.push_back(key);
      if (2 * list_.size() > table_.size()) {
        rehash(4 * table_.size());
      } else {
        table_[slot] = key;
      }
      return true;
    }
    size_t size() const { return list_.size(); }

   private:
    static constexpr uint64_t kEmpty = UINT64_MAX;
    static constexpr size_t kListMax = 32;
    static uint64_t pack(std::pair<uint32_t, uint32_t> p) {
      return uint64_t(p.first) << 32 | p.second;
    }
    // The slot that holds `key` or the empty one where it would go.
    size_t slot_of(uint64_t key) const {
      const size_t mask = table_.size() - 1;
      size_t slot = static_cast<size_t>((key * 0x9e3779b97f4a7c15ull) >> 20) & mask;
      while (table_[slot] != kEmpty && table_[slot] != key) slot = (slot + 1) & mask;
      return slot;
    }
    void rehash(size_t size) {
      table_.assign(size, kEmpty);
      for (uint64_t key : list_) table_[slot_of(key)] = key;
    }
    std::vector<uint64_t> list_;
    std::vector<uint64_t> table_;  // empty while the list is short
  };
  struct Scratch {
    std::vector<std::pair<uint32_t, uint32_t>> stack;
    Visited visited;
  };
  void compute_pair(const LexicalGrammar& grammar, const TokenAutomata& automata, Scratch& scratch,
                    uint32_t i, uint32_t j);
};

namespace {

// Whether some character of [lo, hi) is in `set`.
bool intersects_range(const CharacterSet& set, uint32_t lo, uint32_t hi) {
  const auto& ranges = set.intervals();
  auto it = std::upper_bound(ranges.begin(), ranges.end(), lo,
                             [](uint32_t c, const CharacterSet::Range& r) { return c < r.second; });
  return it != ranges.end() && it->first < hi;
}

}  // namespace

// Explores the product of the two tokens' automata from their start states,
// recording both directions of the relation at once: what a lexer that
// knows only these two tokens does on every text. A pair of states stands
// for the union of the two closures, so each step sees what the closure of
// both tokens' NFA states would show, character by character.
void TokenConflictMap::Impl::compute_pair(const LexicalGrammar& grammar,
                                          const TokenAutomata& automata, Scratch& scratch,
                                          uint32_t i, uint32_t j) {
  constexpr uint32_t kDead = UINT32_MAX;
  uint8_t& ij = at(i, j);
  uint8_t& ji = at(j, i);
  auto flags_of = [&](uint32_t token) -> uint8_t& { return token == i ? ij : ji; };
  auto other_of = [&](uint32_t token) { return token == i ? j : i; };

  // (state of j, state of i): j < i, so j's NFA states come first wherever
  // ids are in ascending order. Exploring a pair again would change nothing.
  auto& stack = scratch.stack;
  auto& visited = scratch.visited;
  stack.assign(1, {automata.start[j], automata.start[i]});
  visited.reset(stack[0]);
  while (!stack.empty()) {
    const auto [b, a] = stack.back();
    stack.pop_back();
    const TokenAutomata::State& sb = automata.states[b];
    const TokenAutomata::State& sa = automata.states[a];

    const bool within_separator = sa.has_separator || sb.has_separator;
    std::optional<std::pair<uint32_t, int32_t>> completion;
    auto complete = [&](uint32_t token, int32_t precedence) {
      if (within_separator) flags_of(token) |= kMatchesSeparators;
      if (completion) {
        if (token == completion->first) return;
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
    };
    for (uint32_t k = 0; k < sb.completion_count; k++) {
      const auto& [token, precedence] = automata.completions[sb.first_completion + k];
      complete(token, precedence);
    }
    for (uint32_t k = 0; k < sa.completion_count; k++) {
      const auto& [token, precedence] = automata.completions[sa.first_completion + k];
      complete(token, precedence);
    }

    // The characters in runs on which both tokens' targets stay the same.
    const TokenAutomata::Interval* ib = automata.intervals.data() + sb.first_interval;
    const TokenAutomata::Interval* const eb = ib + sb.interval_count;
    const TokenAutomata::Interval* ia = automata.intervals.data() + sa.first_interval;
    const TokenAutomata::Interval* const ea = ia + sa.interval_count;
    const TokenAutomata::Interval* const ub = ib + sb.uniform_from;
    const TokenAutomata::Interval* const ua = ia + sa.uniform_from;
    uint32_t x = 0;
    for (;;) {
      while (ib != eb && ib->hi <= x) ib++;
      while (ia != ea && ia->hi <= x) ia++;
      if (ib == eb && ia == ea) break;
      // Once one token has no transitions left and the other's remaining ones
      // all have one precedence and separator flag, every remaining run has
      // the same effect, but for whether it meets the following characters.
      if ((ib == eb && ia >= ua) || (ia == ea && ib >= ub)) {
        const bool a_left = ib == eb;
        const uint32_t token = a_left ? i : j;
        const TokenAutomata::Interval* p = a_left ? ia : ib;
        const TokenAutomata::Interval* const e = a_left ? ea : eb;
        if (completion && completion->first != token) {
          const auto [completed, completed_precedence] = *completion;
          const bool prefer = p->precedence > completed_precedence ||
                              (p->precedence == completed_precedence && !p->is_separator &&
                               !within_separator);
          if (prefer) {
            uint8_t& flags = flags_of(token);
            flags |= kMatchesContinuation;
            const CharacterSet& following = following_chars[completed];
            for (; p != e && !(flags & kMatchesValidContinuation); p++)
              if (intersects_range(following, std::max(x, p->lo), p->hi))
                flags |= kMatchesValidContinuation;
          } else {
            flags_of(completed) |= kMatchesPrefix;
          }
        }
        flags_of(token) |= kMatchesDifferentString;
        break;
      }
      const uint32_t next_lo = std::min(ib != eb ? ib->lo : UINT32_MAX, ia != ea ? ia->lo : UINT32_MAX);
      if (x < next_lo) x = next_lo;
      const bool in_b = ib != eb && ib->lo <= x, in_a = ia != ea && ia->lo <= x;
      uint32_t end = UINT32_MAX;
      if (ib != eb) end = std::min(end, in_b ? ib->hi : ib->lo);
      if (ia != ea) end = std::min(end, in_a ? ia->hi : ia->lo);

      if (completion) {
        auto [completed, completed_precedence] = *completion;
        // The owners of the targets in ascending order; the last one that is
        // not the completed token advances, unless the completed one goes on.
        std::optional<uint32_t> advanced;
        bool continues_completed = false;
        for (uint32_t token : {in_b ? j : kDead, in_a ? i : kDead}) {
          if (token == kDead) continue;
          if (token == completed) {
            continues_completed = true;
            break;
          }
          advanced = token;
        }
        if (advanced && !continues_completed) {
          const int32_t precedence = std::max(in_b ? ib->precedence : INT32_MIN,
                                              in_a ? ia->precedence : INT32_MIN);
          const bool is_separator = (!in_b || ib->is_separator) && (!in_a || ia->is_separator);
          const bool prefer = precedence > completed_precedence ||
                              (precedence == completed_precedence && !is_separator &&
                               !within_separator);
          if (prefer) {
            uint8_t& flags = flags_of(*advanced);
            flags |= kMatchesContinuation;
            if (!(flags & kMatchesValidContinuation) &&
                intersects_range(following_chars[other_of(*advanced)], x, end))
              flags |= kMatchesValidContinuation;
          } else {
            flags_of(completed) |= kMatchesPrefix;
          }
        }
      }

      // Where only one of the two goes on, it matches text the other does
      // not; nothing below that point can conflict.
      if (!in_b) {
        flags_of(i) |= kMatchesDifferentString;
      } else if (!in_a) {
        flags_of(j) |= kMatchesDifferentString;
      } else {
        const std::pair<uint32_t, uint32_t> key{ib->target, ia->target};
        if (visited.insert(key)) stack.push_back(key);
      }
      x = end;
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

  // Many tokens have the same followers; each set's union is formed once,
  // from its members' intervals in order.
  m.following_chars.resize(m.n);
  std::unordered_map<TokenSet, uint32_t, TokenSetHash> first_with;
  std::vector<CharacterSet::Range> ranges;
  for (uint32_t k = 0; k < m.n && k < following_tokens.size(); k++) {
    auto [it, inserted] = first_with.emplace(following_tokens[k], k);
    if (!inserted) {
      m.following_chars[k] = m.following_chars[it->second];
      continue;
    }
    ranges.clear();
    following_tokens[k].for_each_terminal([&](uint32_t f) {
      if (f < m.n)
        ranges.insert(ranges.end(), m.starting_chars[f].intervals().begin(),
                      m.starting_chars[f].intervals().end());
    });
    std::sort(ranges.begin(), ranges.end());
    CharacterSet& chars = m.following_chars[k];
    for (size_t r = 0; r < ranges.size();) {
      uint32_t lo = ranges[r].first, hi = ranges[r].second;
      for (r++; r < ranges.size() && ranges[r].first <= hi; r++) hi = std::max(hi, ranges[r].second);
      chars.add_range(lo, hi - 1);
    }
  }

  const TokenAutomata automata(grammar);

  // Each pair writes only its own two cells. The pairs go in tiles of
  // kTile x kTile tokens, which keeps the two tokens' automata and the cells
  // written (rows of both) in the cache. A pair with a token of a huge
  // automaton can take as long as many tiles; those pairs are taken one by
  // one, before the tiles, so that they spread over the threads.
  constexpr size_t kTile = 64;
  constexpr size_t kHugeIntervals = size_t(1) << 16;
  std::vector<char> huge(m.n, 0);
  for (size_t k = 0; k < m.n; k++) {
    const size_t end = k + 1 < m.n ? automata.start[k + 1] : automata.states.size();
    size_t intervals = 0;
    for (size_t s = automata.start[k]; s < end; s++) intervals += automata.states[s].interval_count;
    huge[k] = intervals >= kHugeIntervals;
  }
  std::vector<std::pair<uint32_t, uint32_t>> alone;
  for (uint32_t i = 0; i < m.n; i++)
    for (uint32_t j = 0; j < i; j++)
      if (huge[i] || huge[j]) alone.emplace_back(i, j);
  const size_t blocks = (m.n + kTile - 1) / kTile;
  const size_t tiles = blocks * (blocks + 1) / 2;
  const size_t workers =
      alone.empty() ? workers_for(tiles, ItemCost{kTile * kTile * 100.0}) : stage_workers();
  std::vector<Impl::Scratch> scratch(workers);
  parallel_for(alone.size() + tiles, workers, [&](size_t t, size_t w) {
    if (t < alone.size()) {
      m.compute_pair(grammar, automata, scratch[w], alone[t].first, alone[t].second);
      return;
    }
    t -= alone.size();
    size_t bi = 0;
    while ((bi + 1) * (bi + 2) / 2 <= t) bi++;
    const size_t bj = t - bi * (bi + 1) / 2;
    const size_t i_end = std::min(m.n, (bi + 1) * kTile), j_end = std::min(m.n, (bj + 1) * kTile);
    for (size_t i = bi * kTile; i < i_end; i++)
      for (size_t j = bj * kTile; j < j_end && j < i; j++)
        if (!huge[i] && !huge[j])
          m.compute_pair(grammar, automata, scratch[w], static_cast<uint32_t>(i),
                         static_cast<uint32_t>(j));
  });
}

TokenConflictMap::~TokenConflictMap() = default;
TokenConflictMap::TokenConflictMap(TokenConflictMap&&) noexcept = default;
TokenConflictMap& TokenConflictMap::operator=(TokenConflictMap&&) noexcept = default;

uint8_t TokenConflictMap::relation(uint32_t i, uint32_t j) const { return impl_->at(i, j); }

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
