// Parse-table minimisation, split into its passes so that each can be run and
// tested on its own. The token relations are passed as plain callbacks, which
// lets tests describe conflicts without building a lexical grammar.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "model/rules.h"
#include "model/grammar.h"
#include "model/tables.h"

namespace qm::minimize_detail {

struct TokenRelations {
  // (new token index, existing token index) -> whether adding the new token
  // to a state holding the existing one would change how the latter lexes.
  std::function<bool(uint32_t, uint32_t)> does_conflict;
  std::function<bool(uint32_t, uint32_t)> does_match_same_string;
};

// The four passes in order: merge, unit reductions, unused states, reorder.
void minimize(ParseTable& table, const SyntaxGrammar& syntax, const AliasMap& simple_aliases,
              const TokenRelations& relations, const TokenSet& keywords);

// `wide_rows`: the conflict rows take 32-bit cells even where 16-bit ones
// would do. `window_entries`: about how many entries the groups whose
// conflict rows are built at a time hold (0 for the usual amount).
// `carry_rows`: a group split off keeps its members' rows rather than having
// them built again from the table. None of them changes the outcome.
void merge_compatible_states(ParseTable& table, const SyntaxGrammar& syntax,
                             const TokenRelations& relations, const TokenSet& keywords,
                             bool wide_rows = false, size_t window_entries = 0,
                             bool carry_rows = true);
void remove_unit_reductions(ParseTable& table, const SyntaxGrammar& syntax,
                            const AliasMap& simple_aliases);
void remove_unused_states(ParseTable& table);
void reorder_states_by_size(ParseTable& table);

// The unstable sort used for the size reordering: returns the permutation of
// 0..keys.size()-1 that the pattern-defeating sort produces when it sorts the
// indices by `keys[i]` (ties are not kept in index order above 20 elements).
std::vector<uint64_t> sort_indices_unstable_by_key(const std::vector<int64_t>& keys);

}  // namespace qm::minimize_detail
