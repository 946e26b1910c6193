// Default (simple) aliases: a symbol that is aliased everywhere it appears
// gets its most frequent alias as a global alias, which is then removed from
// the production steps.
#include <algorithm>
#include <set>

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
  // An alias stays where another production of the same variable has that
  // alias at the same position on a symbol that lacks it as default.
  std::vector<std::pair<size_t, size_t>> candidates;
  std::set<std::pair<size_t, Alias>> kept;
  for (auto& v : syntax.variables) {
    candidates.clear();
    for (size_t i = 0; i < v.productions.size(); i++) {
      const auto& steps = v.productions[i].steps;
      for (size_t j = 0; j < steps.size(); j++) {
        const Alias* default_alias = default_of(steps[j].symbol);
        if (default_alias && steps[j].alias == *default_alias) candidates.emplace_back(i, j);
      }
    }
    if (candidates.empty()) continue;
    kept.clear();
    for (const auto& p : v.productions) {
      for (size_t j = 0; j < p.steps.size(); j++) {
        const ProductionStep& step = p.steps[j];
        if (!step.alias) continue;
        const Alias* default_alias = default_of(step.symbol);
        if (!default_alias || *default_alias != *step.alias) kept.emplace(j, *step.alias);
      }
    }
    for (auto [i, j] : candidates) {
      auto& alias = v.productions[i].steps[j].alias;
      if (!kept.count({j, *alias})) alias.reset();
    }
  }
  return result;
}

}  // namespace qm
