// The inline map: for each (production, step) whose symbol is an inlined
// rule, the productions obtained by substituting that rule's productions.
#include <algorithm>
#include <map>
#include <unordered_map>

#include "prepare_internal.h"

namespace qm {

namespace {

// Expands inlined rules into ready-made productions and records, for each position where one
// occurs, which productions replace it. A position names a production, either from the grammar or
// from the growing inline list, and a step within it. The builder walks each grammar production
// step by step; at an inlined symbol it substitutes, then carries on inside the results from the
// same step. Results are stored once and shared by index. process_inlines first rejects symbols
// that cannot be inlined, and finally converts the recorded positions into the map's keys.
struct StepId {
  bool is_inline = false;  // production index into the inline productions
  size_t variable = 0;
  size_t production = 0;
  uint32_t step = 0;
  friend bool operator<(const StepId& a, const StepId& b) {
    return std::tie(a.is_inline, a.variable, a.production, a.step) <
           std::tie(b.is_inline, b.variable, b.production, b.step);
  }
};

class InlineBuilder {
 public:
  explicit InlineBuilder(const SyntaxGrammar& grammar) : grammar_(grammar) {}

  // Only ever appended to, so an index stays valid for good, while a reference may not survive the
  // next push_back.
  std::vector<Production> productions;
  std::map<StepId, std::vector<size_t>> recorded;  // first recording wins

  // Walks the production one step at a time, all its open paths in turn,
  // substituting inlined symbols where the walk meets them.
  void process(size_t variable, size_t production) {
    std::vector<StepId> work{StepId{false, variable, production, 0}}, next;
    while (!work.empty()) {
      next.clear();
      for (const StepId& id : work) advance(id, next);
      work.swap(next);
    }
  }

 private:
  const Production& production_for(const StepId& id) const {
    return id.is_inline ? productions[id.production]
                        : grammar_.variables[id.variable].productions[id.production];
  }

  // Moves `id` one step on into `out`: dropped at the end of its
  // production, replaced by the substituted productions (each moved on in
  // turn) at an inlined symbol.
  void advance(StepId id, std::vector<StepId>& out) {
    // This reference may point into productions, which inline_at can reallocate, so it is not used
    // again after that call.
    const Production& p = production_for(id);
    if (id.step >= p.steps.size()) return;
    if (is_inlined(p.steps[id.step].symbol)) {
      // The step number is kept, since the substituted steps start where the inlined symbol stood.
      // The list is a copy, so recursive calls may record more entries while it is being read.
      for (size_t index : inline_at(id)) advance(StepId{true, 0, index, id.step}, out);
      return;
    }
    id.step++;
    out.push_back(id);
  }

  bool is_inlined(Symbol s) const {
    return std::find(grammar_.variables_to_inline.begin(), grammar_.variables_to_inline.end(), s) !=
           grammar_.variables_to_inline.end();
  }

  std::vector<size_t> inline_at(const StepId& id) {
    // Different paths can reach the same position; the stored answer saves repeating the
    // substitution.
    if (auto found = recorded.find(id); found != recorded.end()) return found->second;

    const size_t k = id.step;
    std::vector<Production> expanded{production_for(id)};
    size_t i = 0;
    // Repeats until no candidate has an inlined symbol at step k, which covers a rule that itself
    // begins with an inlined one. With A as `a` or `b c`, expanding `x A y` at step 1 gives `x a
    // y` and `x b c y`. Inlined symbols further right wait until the walk gets there.
    while (i < expanded.size()) {
      if (k < expanded[i].steps.size() && is_inlined(expanded[i].steps[k].symbol)) {
        Production original = std::move(expanded[i]);
        const ProductionStep removed = original.steps[k];
        std::vector<Production> substituted;
        // Indexing by the symbol is valid because externals and tokens were rejected before the
        // builder ran.
        for (const auto& r : grammar_.variables[removed.symbol.index].productions) {
          Production copy = original;
          copy.steps.erase(copy.steps.begin() + static_cast<std::ptrdiff_t>(k));
          copy.steps.insert(copy.steps.begin() + static_cast<std::ptrdiff_t>(k), r.steps.begin(),
                            r.steps.end());
          auto first = copy.steps.begin() + static_cast<std::ptrdiff_t>(k);
          auto last = first + static_cast<std::ptrdiff_t>(r.steps.size());
          for (auto it = first; it != last; ++it) {
            // An alias or field on the replaced step applies to everything it expands to,
            // overriding what the inner steps had.
            if (removed.alias) it->alias = removed.alias;
            if (removed.field_name) it->field_name = removed.field_name;
          }
          // The replaced step's precedence and associativity concern what follows it, so they go
          // to the last inserted step, and only where that step has none. An empty production
          // inserts no step to receive them.
          if (!r.steps.empty()) {
            ProductionStep& tail = *(last - 1);
            if (tail.precedence.is_none()) tail.precedence = removed.precedence;
            if (!tail.associativity) tail.associativity = removed.associativity;
          }
          // Larger magnitude wins, as in flattening; a tie keeps the outer production's value.
          if (std::abs(static_cast<int64_t>(r.dynamic_precedence)) >
              std::abs(static_cast<int64_t>(copy.dynamic_precedence))) {
            copy.dynamic_precedence = r.dynamic_precedence;
          }
          substituted.push_back(std::move(copy));
        }
        expanded.erase(expanded.begin() + static_cast<std::ptrdiff_t>(i));
        expanded.insert(expanded.begin() + static_cast<std::ptrdiff_t>(i), substituted.begin(),
                        substituted.end());
        continue;  // examine the new production at i again
      }
      i++;
    }

    std::vector<size_t> indices;
    for (auto& p : expanded) {
      // Looks across all inline productions made so far, so equal results from different positions
      // share one index.
      auto& bucket = by_hash_[hash_production(p)];
      auto it = std::find_if(bucket.begin(), bucket.end(),
                             [&](size_t index) { return productions[index] == p; });
      if (it != bucket.end()) {
        indices.push_back(*it);
      } else {
        productions.push_back(std::move(p));
        bucket.push_back(productions.size() - 1);
        indices.push_back(productions.size() - 1);
      }
    }
    recorded.emplace(id, indices);
    return indices;
  }

  const SyntaxGrammar& grammar_;
  std::unordered_map<size_t, std::vector<size_t>> by_hash_;
};

}  // namespace

InlinedProductionMap process_inlines(const SyntaxGrammar& syntax, const LexicalGrammar& lexical) {
  for (Symbol s : syntax.variables_to_inline) {
    switch (s.kind) {
      case SymbolType::External:
        throw GenerateError("External token `" + syntax.external_tokens[s.index].name +
                            "` cannot be inlined");
      case SymbolType::Terminal:
        throw GenerateError("Token `" + lexical.variables[s.index].name + "` cannot be inlined");
      case SymbolType::NonTerminal:
        // Variable 0 is the start rule, which has to remain a rule of its own.
        if (s.index == 0) {
          throw GenerateError("Rule `" + syntax.variables[0].name +
                              "` cannot be inlined because it is the first rule");
        }
        break;
      default: break;
    }
  }

  InlineBuilder builder(syntax);
  for (size_t v = 0; v < syntax.variables.size(); v++)
    for (size_t p = 0; p < syntax.variables[v].productions.size(); p++) builder.process(v, p);

  InlinedProductionMap map;
  map.productions = std::move(builder.productions);
  for (const auto& [id, indices] : builder.recorded) {
    // The constant in the variable slot marks keys of inline productions; print_keys looks them up
    // with the same one.
    const uint32_t variable =
        id.is_inline ? InlinedProductionMap::kInlineProductions : static_cast<uint32_t>(id.variable);
    map.production_map.emplace(
        InlinedProductionMap::Key{variable, static_cast<uint32_t>(id.production),
                                  static_cast<uint32_t>(id.step)},
        indices);
  }
  return map;
}

}  // namespace qm
