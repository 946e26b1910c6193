// CoincidentTokenIndex: for each unordered pair of lexical tokens, the parse
// states in which both are valid lookaheads.
#include "pipeline.h"

namespace qm {

CoincidentTokenIndex::CoincidentTokenIndex(const ParseTable& table, const LexicalGrammar& lexical)
    : n_(lexical.variables.size()) {
  entries_.resize(n_ * (n_ + 1) / 2);
  std::vector<uint32_t> terminals;
  for (size_t state_index = 0; state_index < table.states.size(); state_index++) {
    const ParseStateId id = static_cast<ParseStateId>(state_index);
    terminals.clear();
    for (const auto& [symbol, entry] : table.states[state_index].terminal_entries)
      if (symbol.is_terminal() && symbol.index < n_) terminals.push_back(symbol.index);
    for (uint32_t a : terminals) {
      for (uint32_t b : terminals) {
        std::vector<ParseStateId>& states = entries_[key(a, b)];
        if (states.empty() || states.back() != id) states.push_back(id);
      }
    }
  }
}

// Position of the unordered pair in the lower triangle.
size_t CoincidentTokenIndex::key(uint32_t a, uint32_t b) const {
  if (a > b) std::swap(a, b);
  return static_cast<size_t>(b) * (b + 1) / 2 + a;
}

// Callers pass terminals; only the symbol indices are looked at.
bool CoincidentTokenIndex::contains(Symbol a, Symbol b) const { return !states_with(a, b).empty(); }

const std::vector<ParseStateId>& CoincidentTokenIndex::states_with(Symbol a, Symbol b) const {
  if (a.index >= n_ || b.index >= n_) return empty_;
  return entries_[key(a.index, b.index)];
}

}  // namespace qm
