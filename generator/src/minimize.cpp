// Parse-table minimisation: merging compatible states, bypassing states that
// only perform a unit reduction, dropping unreferenced states and numbering
// the remaining ones by descending size.
#include <cstdio>
#include <optional>
#include <set>
#include <string>

#include "minimize_internal.h"
#include "pipeline.h"

namespace qm {
namespace minimize_detail {
namespace {

// Calls f on every state id a state refers to: each Shift target of its
// terminal entries, then each Goto target. With a non-const state, f gets
// a reference it may rewrite.
template <class State, class F>
void for_each_reference(State& state, F&& f) {
  for (auto& [sym, entry] : state.terminal_entries)
    for (auto& action : entry.actions)
      if (action.kind == ParseAction::Kind::Shift) f(action.state);
  for (auto& [sym, go] : state.nonterminal_entries)
    if (!go.is_shift_extra) f(go.state);
}

// Dense numbering of the token keys (End, EONTE, terminals, externals) and
// the non-terminal keys, so entries of two states can be matched quickly.
class EntryIndex {
 public:
  EntryIndex(const std::vector<ParseState>& states) {
    for (const auto& s : states) {
      for (const auto& [sym, e] : s.terminal_entries) {
        if (sym.is_terminal()) terminal_count_ = std::max(terminal_count_, sym.index + 1);
        if (sym.is_external()) external_count_ = std::max(external_count_, sym.index + 1);
      }
      for (const auto& [sym, g] : s.nonterminal_entries)
        nonterminal_count_ = std::max(nonterminal_count_, sym.index + 1);
    }
    token_width_ = 2 + terminal_count_ + external_count_;
    tokens_.assign(states.size() * token_width_, -1);
    nonterminals_.assign(states.size() * size_t(nonterminal_count_), -1);
    for (size_t i = 0; i < states.size(); i++) {
      int32_t pos = 0;
      for (const auto& [sym, e] : states[i].terminal_entries)
        tokens_[i * token_width_ + token_slot(sym)] = pos++;
      pos = 0;
      for (const auto& [sym, g] : states[i].nonterminal_entries)
        nonterminals_[i * nonterminal_count_ + sym.index] = pos++;
    }
  }
  // Position of the entry for `sym` in the state's terminal map, or -1.
  int32_t token(size_t state, Symbol sym) const {
    return tokens_[state * token_width_ + token_slot(sym)];
  }
  int32_t nonterminal(size_t state, Symbol sym) const {
    return nonterminals_[state * nonterminal_count_ + sym.index];
  }

 private:
  size_t token_slot(Symbol s) const {
    switch (s.kind) {
      case SymbolType::End: return 0;
      case SymbolType::EndOfNonTerminalExtra: return 1;
      case SymbolType::Terminal: return 2 + s.index;
      case SymbolType::External: return 2 + terminal_count_ + s.index;
      default: return 0;
    }
  }
  uint32_t terminal_count_ = 0, external_count_ = 0, nonterminal_count_ = 0;
  size_t token_width_ = 0;
  std::vector<int32_t> tokens_, nonterminals_;
};

// One refinement pass over the groups (groups appended during the pass are
// visited as well). All members split off one group go into a single new
// group, in discovery order; group_of is updated after each whole group.
template <class F>
bool split_pass(std::vector<std::vector<uint32_t>>& groups, std::vector<uint32_t>& group_of,
                F&& should_split) {
  bool changed = false;
  std::vector<char> in_split(group_of.size(), 0);
  for (size_t g = 0; g < groups.size(); g++) {
    const std::vector<uint32_t> members = groups[g];
    std::vector<uint32_t> split;
    for (size_t i = 0; i < members.size(); i++) {
      const uint32_t left = members[i];
      if (in_split[left]) continue;
      for (size_t j = i + 1; j < members.size(); j++) {
        const uint32_t right = members[j];
        if (in_split[right]) continue;
        if (should_split(left, right)) {
          split.push_back(right);
          in_split[right] = 1;
        }
      }
    }
    if (split.empty()) continue;
    changed = true;
    std::vector<uint32_t> kept;
    for (uint32_t id : members)
      if (!in_split[id]) kept.push_back(id);
    groups[g] = std::move(kept);
    const uint32_t ng = static_cast<uint32_t>(groups.size());
    for (uint32_t id : split) {
      group_of[id] = ng;
      in_split[id] = 0;
    }
    groups.push_back(std::move(split));
  }
  return changed;
}

class Merger {
 public:
  Merger(ParseTable& table, const SyntaxGrammar& syntax, const TokenRelations& relations,
         const TokenSet& keywords)
      : table_(table), syntax_(syntax), relations_(relations), keywords_(keywords),
        index_(table.states) {
    for (const auto& ext : syntax.external_tokens)
      if (ext.corresponding_internal_token) external_internals_.insert(*ext.corresponding_internal_token);
  }

  void run() {
    auto& states = table_.states;
    const size_t n = states.size();
    if (n == 0) return;
    uint32_t core_count = 0;
    for (const auto& s : states) core_count = std::max(core_count, s.core_id + 1);
    std::vector<std::vector<uint32_t>> groups(core_count);
    group_of_.assign(n, 0);
    for (uint32_t s = 0; s < n; s++) groups[states[s].core_id].push_back(s);
    // Core ids are dense in practice; drop any unused one so that every group
    // has a first member.
    std::vector<std::vector<uint32_t>> dense;
    for (auto& g : groups)
      if (!g.empty()) dense.push_back(std::move(g));
    groups = std::move(dense);
    for (uint32_t g = 0; g < groups.size(); g++)
      for (uint32_t s : groups[g]) group_of_[s] = g;

    { size_t pairs=0, mx=0; for (auto& g: groups){ pairs += g.size()*(g.size()-1)/2; mx=std::max(mx,g.size());}
      fprintf(stderr, "N=%zu groups=%zu pairs=%zu max=%zu\n", n, groups.size(), pairs, mx); }
    split_pass(groups, group_of_, [&](uint32_t l, uint32_t r) { return states_conflict(l, r); });
    fprintf(stderr, "after first: groups=%zu\n", groups.size());
    int passes=0;
    while (split_pass(groups, group_of_,
                      [&](uint32_t l, uint32_t r) { return successors_differ(l, r); })) {
      passes++; fprintf(stderr, "pass %d groups=%zu\n", passes, groups.size());
    }

    std::vector<ParseState> merged;
    merged.reserve(groups.size());
    for (const auto& group : groups) {
      ParseState base = states[group[0]];
      for (size_t i = 1; i < group.size(); i++) {
        const ParseState& m = states[group[i]];
        for (const auto& [tok, entry] : m.terminal_entries) base.terminal_entries[tok] = entry;
        for (const auto& [nt, go] : m.nonterminal_entries) base.nonterminal_entries[nt] = go;
        base.reserved_words.insert_all(m.reserved_words);
        for (const auto& [tok, entry] : base.terminal_entries) base.reserved_words.remove(tok);
      }
      for_each_reference(base, [&](ParseStateId& t) { t = group_of_[t]; });
      merged.push_back(std::move(base));
    }
    states = std::move(merged);
  }

 private:
  const ParseTableEntry& token_entry(uint32_t state, int32_t pos) const {
    return table_.states[state].terminal_entries.items()[pos].second;
  }

  bool entries_conflict(const ParseTableEntry& a, const ParseTableEntry& b) const {
    if (a.actions.size() != b.actions.size()) return true;
    for (size_t i = 0; i < a.actions.size(); i++) {
      const ParseAction& x = a.actions[i];
      const ParseAction& y = b.actions[i];
      if (x.kind == ParseAction::Kind::Shift && y.kind == ParseAction::Kind::Shift) {
        if (group_of_[x.state] != group_of_[y.state] || x.is_repetition != y.is_repetition)
          return true;
      } else if (x != y) {
        return true;
      }
    }
    return false;
  }

  // Whether adding `new_token` to `state` could change what the state lexes.
  bool token_conflicts(uint32_t state_id, Symbol new_token) const {
    const ParseState& state = table_.states[state_id];
    if (new_token.kind == SymbolType::EndOfNonTerminalExtra) return true;
    if (new_token.is_external()) return true;
    if (state.reserved_words.contains(new_token)) return false;
    if (external_internals_.count(new_token)) return true;
    const auto& word = syntax_.word_token;
    // End reaches this loop too and is then checked as lexical token 0.
    for (const auto& [tok, entry] : state.terminal_entries) {
      if (!tok.is_terminal()) continue;
      if (word && tok == *word && keywords_.contains(new_token)) continue;
      if (word && new_token == *word && keywords_.contains(tok)) continue;
      if (relations_.does_conflict(new_token.index, tok.index) ||
          relations_.does_match_same_string(new_token.index, tok.index))
        return true;
    }
    return false;
  }

  bool states_conflict(uint32_t left, uint32_t right) const {
    for (const auto& [tok, entry] : table_.states[left].terminal_entries) {
      const int32_t pos = index_.token(right, tok);
      if (pos >= 0) {
        if (entries_conflict(entry, token_entry(right, pos))) return true;
      } else if (token_conflicts(right, tok)) {
        return true;
      }
    }
    for (const auto& [tok, entry] : table_.states[right].terminal_entries)
      if (index_.token(left, tok) < 0 && token_conflicts(left, tok)) return true;
    return false;
  }

  bool successors_differ(uint32_t a, uint32_t b) const {
    const ParseState& s1 = table_.states[a];
    const ParseState& s2 = table_.states[b];
    for (const auto& [tok, entry] : s1.terminal_entries) {
      const int32_t pos = index_.token(b, tok);
      if (pos < 0) continue;
      const auto& other = token_entry(b, pos);
      if (entry.actions.empty() || other.actions.empty()) continue;
      const ParseAction& x = entry.actions.back();
      const ParseAction& y = other.actions.back();
      if (x.kind == ParseAction::Kind::Shift && y.kind == ParseAction::Kind::Shift &&
          group_of_[x.state] != group_of_[y.state])
        return true;
    }
    for (const auto& [nt, go] : s1.nonterminal_entries) {
      const int32_t pos = index_.nonterminal(b, nt);
      if (pos < 0) continue;
      const GotoAction& other = s2.nonterminal_entries.items()[pos].second;
      if (go.is_shift_extra != other.is_shift_extra) return true;
      if (!go.is_shift_extra && group_of_[go.state] != group_of_[other.state]) return true;
    }
    return false;
  }

  ParseTable& table_;
  const SyntaxGrammar& syntax_;
  const TokenRelations& relations_;
  const TokenSet& keywords_;
  EntryIndex index_;
  std::set<Symbol> external_internals_;
  std::vector<uint32_t> group_of_;
};

}  // namespace

void merge_compatible_states(ParseTable& table, const SyntaxGrammar& syntax,
                             const TokenRelations& relations, const TokenSet& keywords) {
  Merger(table, syntax, relations, keywords).run();
}

void remove_unit_reductions(ParseTable& table, const SyntaxGrammar& syntax,
                            const AliasMap& simple_aliases) {
  std::set<Symbol> aliased;
  for (const auto& var : syntax.variables)
    for (const auto& prod : var.productions)
      for (const auto& step : prod.steps)
        if (step.alias) aliased.insert(step.symbol);
  std::set<Symbol> excluded(syntax.extra_symbols.begin(), syntax.extra_symbols.end());
  excluded.insert(syntax.supertype_symbols.begin(), syntax.supertype_symbols.end());

  auto eligible = [&](Symbol s) {
    if (!s.is_non_terminal() || s.index >= syntax.variables.size()) return false;
    if (simple_aliases.count(s) || excluded.count(s) || aliased.count(s)) return false;
    return syntax.variables[s.index].kind != VariableType::Named;
  };

  auto& states = table.states;
  std::vector<std::optional<Symbol>> unit(states.size());
  for (size_t i = 0; i < states.size(); i++) {
    std::optional<Symbol> sym;
    bool ok = true;
    for (const auto& [tok, entry] : states[i].terminal_entries) {
      for (const auto& a : entry.actions) {
        if (a.kind == ParseAction::Kind::ShiftExtra) continue;
        if (a.kind == ParseAction::Kind::Reduce && a.child_count == 1 && a.production_id == 0 &&
            (!sym || *sym == a.symbol)) {
          sym = a.symbol;
          continue;
        }
        ok = false;
        break;
      }
      if (!ok) break;
    }
    if (ok && sym && eligible(*sym)) unit[i] = sym;
  }

  for (size_t i = 0; i < states.size(); i++) {
    ParseState& s = states[i];
    for (size_t pass = 0;; pass++) {
      if (pass > states.size())
        throw GenerateError("internal error: unit-reduction removal does not terminate in state " +
                            std::to_string(i));
      bool hit = false;
      std::vector<ParseStateId> targets;
      for_each_reference(static_cast<const ParseState&>(s), [&](ParseStateId t) {
        if (t < unit.size() && unit[t]) {
          hit = true;
          const GotoAction* g = s.nonterminal_entries.find(*unit[t]);
          if (!g || g->is_shift_extra)
            throw GenerateError("internal error: state " + std::to_string(i) +
                                " has no goto for a unit reduction of state " + std::to_string(t));
          targets.push_back(g->state);
        } else {
          targets.push_back(t);
        }
      });
      if (!hit) break;
      size_t k = 0;
      for_each_reference(s, [&](ParseStateId& t) { t = targets[k++]; });
    }
  }
}

void remove_unused_states(ParseTable& table) {
  auto& states = table.states;
  const size_t n = states.size();
  std::vector<char> used(n, 0);
  for (size_t i = 0; i < n && i < 2; i++) used[i] = 1;
  for (const auto& s : states)
    for_each_reference(s, [&](ParseStateId t) {
      if (t < n) used[t] = 1;
    });
  std::vector<ParseStateId> new_id(n);
  uint32_t removed = 0;
  for (size_t id = 0; id < n; id++) {
    new_id[id] = static_cast<ParseStateId>(id - removed);
    if (!used[id]) removed++;
  }
  if (removed == 0) return;
  std::vector<ParseState> kept;
  kept.reserve(n - removed);
  for (size_t id = 0; id < n; id++) {
    if (!used[id]) continue;
    kept.push_back(std::move(states[id]));
    for_each_reference(kept.back(), [&](ParseStateId& t) { t = new_id[t]; });
  }
  states = std::move(kept);
}

void reorder_states_by_size(ParseTable& table) {
  auto& states = table.states;
  const size_t n = states.size();
  std::vector<int64_t> keys(n);
  for (size_t i = 0; i < n; i++) {
    keys[i] = i <= 1 ? static_cast<int64_t>(i) - 1000000
                     : -static_cast<int64_t>(states[i].terminal_entries.size() +
                                             states[i].nonterminal_entries.size());
  }
  const std::vector<uint64_t> order = sort_indices_unstable_by_key(keys);
  std::vector<ParseStateId> new_index(n);
  for (size_t pos = 0; pos < n; pos++) new_index[order[pos]] = static_cast<ParseStateId>(pos);
  std::vector<ParseState> sorted;
  sorted.reserve(n);
  for (size_t pos = 0; pos < n; pos++) {
    sorted.push_back(std::move(states[order[pos]]));
    for_each_reference(sorted.back(), [&](ParseStateId& t) { t = new_index[t]; });
  }
  states = std::move(sorted);
}

void minimize(ParseTable& table, const SyntaxGrammar& syntax, const AliasMap& simple_aliases,
              const TokenRelations& relations, const TokenSet& keywords) {
  merge_compatible_states(table, syntax, relations, keywords);
  remove_unit_reductions(table, syntax, simple_aliases);
  remove_unused_states(table);
  reorder_states_by_size(table);
}

}  // namespace minimize_detail

void minimize_parse_table(ParseTable& parse_table, const SyntaxGrammar& syntax,
                          const LexicalGrammar& lexical, const AliasMap& simple_aliases,
                          const TokenConflictMap& token_conflict_map, const TokenSet& keywords) {
  (void)lexical;
  minimize_detail::TokenRelations relations;
  relations.does_conflict = [&](uint32_t i, uint32_t j) {
    return token_conflict_map.does_conflict(i, j);
  };
  relations.does_match_same_string = [&](uint32_t i, uint32_t j) {
    return token_conflict_map.does_match_same_string(i, j);
  };
  minimize_detail::minimize(parse_table, syntax, simple_aliases, relations, keywords);
}

}  // namespace qm
