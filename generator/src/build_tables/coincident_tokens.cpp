// CoincidentTokenIndex: for each unordered pair of lexical tokens, the parse
// states in which both are valid lookaheads. Each token keeps a bit per parse
// state; a pair's states are the intersection of the two rows.
#include <algorithm>

#include "build_tables.h"
#include "model/stage_threads.h"

namespace qm {

CoincidentTokenIndex::CoincidentTokenIndex(const ParseTable& table, const LexicalGrammar& lexical)
    : n_(lexical.variables.size()) {
  const size_t state_count = table.states.size();
  words_ = (state_count + 63) / 64;
  state_bits_.assign(n_ * words_, 0);
  // The states are read in blocks of 512 on threads; a block writes only
  // its own eight words of each row.
  constexpr size_t kBlockWords = 8;
  const size_t blocks = (words_ + kBlockWords - 1) / kBlockWords;
  parallel_for(blocks, ItemCost{64 * kBlockWords * 32}, [&](size_t block) {
    const size_t end = std::min(state_count, (block + 1) * kBlockWords * 64);
    for (size_t state_index = block * kBlockWords * 64; state_index < end; state_index++) {
      const uint64_t bit = uint64_t(1) << (state_index & 63);
      for (const auto& [symbol, entry] : table.states[state_index].terminal_entries)
        if (symbol.is_terminal() && symbol.index < n_)
          state_bits_[symbol.index * words_ + (state_index >> 6)] |= bit;
    }
  });
  // Row b holds the pairs (a, b) with a <= b.
  pair_words_ = (n_ + 63) / 64;
  coincident_.assign(n_ * pair_words_, 0);
  parallel_for(n_, ItemCost{double(n_) * double(words_) / 2}, [&](size_t b) {
    const uint64_t* rb = &state_bits_[b * words_];
    uint64_t* row = &coincident_[b * pair_words_];
    for (size_t a = 0; a <= b; a++) {
      const uint64_t* ra = &state_bits_[a * words_];
      uint64_t any = 0;
      for (size_t w = 0; w < words_ && !any; w++) any = ra[w] & rb[w];
      if (any) row[a >> 6] |= uint64_t(1) << (a & 63);
    }
  });
}

// Callers pass terminals; only the symbol indices are looked at.
bool CoincidentTokenIndex::contains(Symbol a, Symbol b) const {
  if (a.index >= n_ || b.index >= n_) return false;
  const uint32_t lo = std::min(a.index, b.index), hi = std::max(a.index, b.index);
  return coincident_[hi * pair_words_ + (lo >> 6)] >> (lo & 63) & 1;
}

const std::vector<ParseStateId>& CoincidentTokenIndex::states_with(Symbol a, Symbol b) const {
  if (!contains(a, b)) return empty_;
  const uint32_t lo = std::min(a.index, b.index), hi = std::max(a.index, b.index);
  auto [it, inserted] = states_.try_emplace(uint64_t(hi) << 32 | lo);
  if (inserted) {
    const uint64_t* ra = &state_bits_[lo * words_];
    const uint64_t* rb = &state_bits_[hi * words_];
    for (size_t w = 0; w < words_; w++)
      for (uint64_t m = ra[w] & rb[w]; m; m &= m - 1)
        it->second.push_back(static_cast<ParseStateId>(w * 64 + __builtin_ctzll(m)));
  }
  return it->second;
}

}  // namespace qm
