// CoincidentTokenIndex: for each unordered pair of lexical tokens, the parse
// states in which both are valid lookaheads. Each token keeps a bit per parse
// state; a pair's states are the intersection of the two rows.
#include "pipeline.h"

namespace qm {

CoincidentTokenIndex::CoincidentTokenIndex(const ParseTable& table, const LexicalGrammar& lexical)
    : n_(lexical.variables.size()) {
  const size_t state_count = table.states.size();
  words_ = (state_count + 63) / 64;
  state_bits_.assign(n_ * words_, 0);
  for (size_t state_index = 0; state_index < state_count; state_index++) {
    const uint64_t bit = uint64_t(1) << (state_index & 63);
    for (const auto& [symbol, entry] : table.states[state_index].terminal_entries)
      if (symbol.is_terminal() && symbol.index < n_)
        state_bits_[symbol.index * words_ + (state_index >> 6)] |= bit;
  }
  coincident_.assign(n_ * (n_ + 1) / 2, 0);
  states_.resize(coincident_.size());
  for (size_t b = 0; b < n_; b++) {
    const uint64_t* rb = &state_bits_[b * words_];
    for (size_t a = 0; a <= b; a++) {
      const uint64_t* ra = &state_bits_[a * words_];
      uint64_t any = 0;
      for (size_t w = 0; w < words_ && !any; w++) any = ra[w] & rb[w];
      coincident_[key(static_cast<uint32_t>(a), static_cast<uint32_t>(b))] = any != 0;
    }
  }
}

// Position of the unordered pair in the lower triangle.
size_t CoincidentTokenIndex::key(uint32_t a, uint32_t b) const {
  if (a > b) std::swap(a, b);
  return static_cast<size_t>(b) * (b + 1) / 2 + a;
}

// Callers pass terminals; only the symbol indices are looked at.
bool CoincidentTokenIndex::contains(Symbol a, Symbol b) const {
  if (a.index >= n_ || b.index >= n_) return false;
  return coincident_[key(a.index, b.index)];
}

const std::vector<ParseStateId>& CoincidentTokenIndex::states_with(Symbol a, Symbol b) const {
  if (a.index >= n_ || b.index >= n_) return empty_;
  const size_t k = key(a.index, b.index);
  if (!coincident_[k]) return empty_;
  if (!states_[k]) {
    auto states = std::make_unique<std::vector<ParseStateId>>();
    const uint64_t* ra = &state_bits_[a.index * words_];
    const uint64_t* rb = &state_bits_[b.index * words_];
    for (size_t w = 0; w < words_; w++)
      for (uint64_t m = ra[w] & rb[w]; m; m &= m - 1)
        states->push_back(static_cast<ParseStateId>(w * 64 + __builtin_ctzll(m)));
    states_[k] = std::move(states);
  }
  return *states_[k];
}

}  // namespace qm
