// Default (simple) aliases: a symbol that is aliased everywhere it appears
// gets its most frequent alias as a global alias, which is then removed from
// the production steps.
#include <algorithm>

#include "prepare_internal.h"

namespace qm {

namespace {

struct AliasUse {
  std::vector<std::pair<Alias, size_t>> counts;  // in order of first appearance
  bool appears_unaliased = false;
};

}  // namespace

AliasMap extract_default_aliases(SyntaxGrammar& syntax) {
  std::map<Symbol, AliasUse> uses;
  auto is_inlined = [&](Symbol s) {
    return std::find(syntax.variables_to_inline.begin(), syntax.variables_to_inline.end(), s) !=
           syntax.variables_to_inline.end();
  };
  for (const auto& v : syntax.variables) {
    for (const auto& p : v.productions) {
      for (const auto& step : p.steps) {
        if (is_inlined(step.symbol)) continue;
        AliasUse& use = uses[step.symbol];
        if (step.alias) {
          auto it = std::find_if(use.counts.begin(), use.counts.end(),
                                 [&](const auto& c) { return c.first == *step.alias; });
          if (it == use.counts.end()) {
            use.counts.emplace_back(*step.alias, 1);
          } else {
            it->second++;
          }
        } else {
          use.appears_unaliased = true;
        }
      }
    }
  }
  for (Symbol s : syntax.extra_symbols) uses[s].appears_unaliased = true;

  AliasMap result;
  for (const auto& [symbol, use] : uses) {
    if (use.appears_unaliased || use.counts.empty()) continue;
    const std::pair<Alias, size_t>* best = &use.counts[0];
    for (const auto& c : use.counts)
      if (c.second > best->second) best = &c;
    result.emplace(symbol, best->first);
  }

  auto default_of = [&](Symbol s) -> const Alias* {
    auto it = result.find(s);
    return it == result.end() ? nullptr : &it->second;
  };
  for (auto& v : syntax.variables) {
    std::vector<std::pair<size_t, size_t>> positions;
    for (size_t i = 0; i < v.productions.size(); i++) {
      const auto& steps = v.productions[i].steps;
      for (size_t j = 0; j < steps.size(); j++) {
        const Alias* default_alias = default_of(steps[j].symbol);
        if (!default_alias || steps[j].alias != *default_alias) continue;
        // Keep the alias where another production of this variable has the
        // same alias at the same position on a symbol that lacks it as default.
        bool keep = false;
        for (size_t k = 0; k < v.productions.size() && !keep; k++) {
          if (k == i || v.productions[k].steps.size() <= j) continue;
          const ProductionStep& other = v.productions[k].steps[j];
          if (other.alias != steps[j].alias) continue;
          const Alias* other_default = default_of(other.symbol);
          if (!other_default || *other_default != *steps[j].alias) keep = true;
        }
        if (!keep) positions.emplace_back(i, j);
      }
    }
    for (auto [i, j] : positions) v.productions[i].steps[j].alias.reset();
  }
  return result;
}

}  // namespace qm
