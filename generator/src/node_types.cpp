// Node-type analysis: what children and fields each syntax variable can have,
// the supertype check, the node-type dependency checks, and the supertype map.
#include "node_types.h"

#include <algorithm>
#include <deque>
#include <set>
#include <unordered_map>

#include "pipeline.h"

namespace qm {

// The step's own alias takes precedence over the default alias of its symbol. In both alias cases
// t.symbol is left unset, so users of the result must test is_alias before reading the symbol.
ChildType child_type_of_step(const ProductionStep& step, const AliasMap& default_aliases) {
  ChildType t;
  if (step.alias) {
    t.is_alias = true;
    t.alias = *step.alias;
  } else if (auto it = default_aliases.find(step.symbol); it != default_aliases.end()) {
    t.is_alias = true;
    t.alias = it->second;
  } else {
    t.symbol = step.symbol;
  }
  return t;
}

static bool contains_symbol(const std::vector<Symbol>& list, Symbol s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// The order of the tests matters: an alias hides whatever lies beneath it, and a supertype counts
// as Named whatever kind its own variable has. Only then do inlined variables become Hidden and
// the grammar tables get consulted, where at() throws for an index out of range.
VariableType child_type_kind(const ChildType& type, const SyntaxGrammar& syntax,
                             const LexicalGrammar& lexical) {
  if (type.is_alias) return type.alias.is_named ? VariableType::Named : VariableType::Anonymous;
  Symbol s = type.symbol;
  if (contains_symbol(syntax.supertype_symbols, s)) return VariableType::Named;
  if (contains_symbol(syntax.variables_to_inline, s)) return VariableType::Hidden;
  switch (s.kind) {
    case SymbolType::NonTerminal: return syntax.variables.at(s.index).kind;
    case SymbolType::Terminal: return lexical.variables.at(s.index).kind;
    case SymbolType::External: return syntax.external_tokens.at(s.index).kind;
    default: return VariableType::Hidden;
  }
}

// Returns a reference into `type`, one of the grammars or the static string, so the result must
// not outlive the argument it came from. The static exists because a local string would dangle.
const std::string& child_type_name(const ChildType& type, const SyntaxGrammar& syntax,
                                   const LexicalGrammar& lexical) {
  static const std::string end_name = "end";
  if (type.is_alias) return type.alias.value;
  Symbol s = type.symbol;
  switch (s.kind) {
    case SymbolType::NonTerminal: return syntax.variables.at(s.index).name;
    case SymbolType::Terminal: return lexical.variables.at(s.index).name;
    case SymbolType::External: return syntax.external_tokens.at(s.index).name;
    default: return end_name;
  }
}

namespace {

// kZero is the starting value when the slots of a production are summed, and also stands for a
// field that a production lacks.
constexpr ChildQuantity kZero{false, false, false};
constexpr ChildQuantity kOne{true, true, false};

// One more child slot described by `o`, following the ones `q` describes.
void append_quantity(ChildQuantity& q, const ChildQuantity& o) {
  // A slot that can hold nothing leaves `q` alone. Otherwise any second slot makes `q` multiple,
  // even an optional one, while one required slot is enough to keep the sum required: a required
  // child followed by an optional one gives exists, required and multiple.
  if (!o.exists) return;
  if (q.exists || o.multiple) q.multiple = true;
  if (o.required) q.required = true;
  q.exists = true;
}

// `q` now also covers the alternative `o`. Returns whether `q` changed.
bool merge_quantity(ChildQuantity& q, const ChildQuantity& o) {
  // Each flag moves in one direction only: exists and multiple can only be gained, required can
  // only be lost. This lets the passes in get_variable_info come to rest, but it also means that a
  // wrong early merge could never be undone.
  bool changed = false;
  if (!q.exists && o.exists) { q.exists = true; changed = true; }
  if (q.required && !o.required) { q.required = false; changed = true; }
  if (!q.multiple && o.multiple) { q.multiple = true; changed = true; }
  return changed;
}

// Inserts the first of `values` (in their order) that is missing from the
// sorted list, and stops there. Returns whether one was inserted. Inserting a
// single element per call takes the fixed point more passes, but those passes
// are what the child quantities are computed over.
bool add_types(std::vector<ChildType>& list, const std::vector<ChildType>& values) {
  // With a list holding a and values a, b, c, this call adds b and returns true; c has to wait for
  // another call, which the true result brings about by forcing one more pass.
  for (const ChildType& x : values) {
    auto it = std::lower_bound(list.begin(), list.end(), x);
    if (it == list.end() || !(*it == x)) {
      list.insert(it, x);
      return true;
    }
  }
  return false;
}

// The binary search relies on the list staying sorted, which inserting at the lower bound
// preserves. Returning false for a duplicate is what lets repeated passes settle.
bool add_type(std::vector<ChildType>& list, const ChildType& x) {
  auto it = std::lower_bound(list.begin(), list.end(), x);
  if (it != list.end() && *it == x) return false;
  list.insert(it, x);
  return true;
}

// Meant for use after the passes have settled: a type removed in between would be added again and
// reported as a change each time. The remaining types keep their order, so the list stays sorted.
void remove_invisible(std::vector<ChildType>& list, const SyntaxGrammar& syntax,
                      const LexicalGrammar& lexical) {
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const ChildType& t) {
                              return !is_visible(child_type_kind(t, syntax, lexical));
                            }),
             list.end());
}

}  // namespace

// Returns one record per syntax variable, at the same index. Hidden rules pass their children and
// fields up to the rules that use them, and rules may be recursive, so the records are computed by
// repeated passes until nothing changes. Supertypes are checked next, and invisible types are
// filtered out last, since the passes still work with them.
std::vector<VariableInfo> get_variable_info(const SyntaxGrammar& syntax,
                                            const LexicalGrammar& lexical,
                                            const AliasMap& default_aliases) {
  const size_t n = syntax.variables.size();
  std::vector<VariableInfo> info(n);

  // Per-step facts do not change between passes.
  struct StepFacts {
    ChildType type;
    VariableType kind;
    bool hidden;       // invisible and not a supertype
    bool transparent;  // hidden non-terminal: its children take its place
  };
  // Indexed by variable, production and step, in parallel with the grammar's own nesting.
  std::vector<std::vector<std::vector<StepFacts>>> facts(n);
  for (size_t v = 0; v < n; v++) {
    for (const Production& p : syntax.variables[v].productions) {
      auto& steps = facts[v].emplace_back();
      for (const ProductionStep& s : p.steps) {
        StepFacts f;
        f.type = child_type_of_step(s, default_aliases);
        f.kind = child_type_kind(f.type, syntax, lexical);
        // The kind comes from the alias if there is one, but the supertype test looks at the
        // symbol beneath it.
        f.hidden = !is_visible(f.kind) && !contains_symbol(syntax.supertype_symbols, s.symbol);
        // Only a non-terminal has a record whose children can be taken over; a hidden token
        // therefore adds nothing to the child quantity.
        f.transparent = f.hidden && s.symbol.is_non_terminal();
        steps.push_back(std::move(f));
      }
    }
  }

  bool changed = true;
  bool first_pass = true;
  // This ends because type lists only grow, from a finite set of types, and the quantity flags
  // each move one way.
  while (changed) {
    changed = false;
    for (size_t v = 0; v < n; v++) {
      // info[v] is read unchanged by v's own steps until the pass over v ends.
      VariableInfo cur = info[v];
      const auto& productions = syntax.variables[v].productions;
      for (size_t pi = 0; pi < productions.size(); pi++) {
        const Production& production = productions[pi];
        // These quantities describe this production alone: its steps are summed into them, and the
        // sum is merged into the record as one alternative among the variable's productions.
        std::map<std::string, ChildQuantity> field_quantities;
        ChildQuantity child_quantity = kZero;
        ChildQuantity unfielded_quantity = kZero;
        bool incomplete = false;
        if (production.steps.size() > 1) cur.has_multi_step_production = true;

        for (size_t si = 0; si < production.steps.size(); si++) {
          const ProductionStep& step = production.steps[si];
          const StepFacts& f = facts[v][pi][si];
          changed |= add_type(cur.children.types, f.type);
          // A hidden step is not counted itself; if it is transparent, the quantity of its
          // children is added further down instead.
          if (!f.hidden) append_quantity(child_quantity, kOne);

          if (step.field_name) {
            FieldInfo& field = cur.fields[*step.field_name];
            changed |= add_type(field.types, f.type);
            // try_emplace keeps a quantity already begun, so a field named on two steps of one
            // production becomes multiple.
            ChildQuantity& q = field_quantities.try_emplace(*step.field_name, kZero).first->second;
            if (f.transparent) {
              const VariableInfo& child = info[step.symbol.index];
              changed |= add_types(field.types, child.children.types);
              append_quantity(q, child.children.quantity);
            } else {
              append_quantity(q, kOne);
            }
          } else if (f.kind == VariableType::Named) {
            // Unfielded children are counted only when Named, which includes supertypes; anonymous
            // tokens are left out.
            append_quantity(unfielded_quantity, kOne);
            changed |= add_type(cur.children_without_fields.types, f.type);
          }

          if (f.transparent) {
            // For a variable with a lower index this record already includes the current pass; for
            // v itself or a later one it is the state the previous pass left.
            const VariableInfo& child = info[step.symbol.index];
            if (child.has_multi_step_production) cur.has_multi_step_production = true;
            // Fields set inside a hidden rule surface on the rule that uses it, with the
            // quantities they have there.
            for (const auto& [name, child_field] : child.fields) {
              append_quantity(field_quantities.try_emplace(name, kZero).first->second,
                              child_field.quantity);
              changed |= add_types(cur.fields[name].types, child_field.types);
            }
            append_quantity(child_quantity, child.children.quantity);
            changed |= add_types(cur.children.types, child.children.types);
            // When the step has a field, the hidden rule's children were already credited to that
            // field above, so they must not count as unfielded too.
            if (!step.field_name && !child.children_without_fields.types.empty()) {
              append_quantity(unfielded_quantity, child.children_without_fields.quantity);
              changed |= add_types(cur.children_without_fields.types,
                                   child.children_without_fields.types);
            }
          }

          // On the first pass, a step whose symbol index is not below v may
          // name a record that has not been visited yet (the index is
          // compared whatever the symbol's kind).
          if (first_pass && step.symbol.index >= v) incomplete = true;
        }

        // Merging a quantity based on an unvisited record could clear required for good. Skipping
        // it is harmless: any step seen in the first pass adds a type and so forces a second pass,
        // where the merge takes place.
        if (!incomplete) {
          changed |= merge_quantity(cur.children.quantity, child_quantity);
          changed |= merge_quantity(cur.children_without_fields.quantity, unfielded_quantity);
          // Runs over all fields known so far, not just those of this production. If one
          // production sets a field and another does not, merging kZero clears required while
          // exists stays. A field first met in a later production is merged with the earlier ones
          // on the next pass.
          for (auto& [name, field] : cur.fields) {
            auto it = field_quantities.find(name);
            changed |= merge_quantity(field.quantity,
                                      it == field_quantities.end() ? kZero : it->second);
          }
        }
      }
      info[v] = std::move(cur);
    }
    first_pass = false;
  }

  // A supertype must stand for exactly one node. The record checked is the
  // non-terminal with the listed index, even when preparation turned the
  // supertype's rule into a token.
  for (Symbol supertype : syntax.supertype_symbols) {
    // Must come before the lookup below, which indexes the vector without a bounds check.
    if (supertype.index >= n) {
      throw GenerateError("internal error: supertype index " + std::to_string(supertype.index) +
                          " is out of range of the " + std::to_string(n) + " syntax variables");
    }
    if (info[supertype.index].has_multi_step_production) {
      throw GenerateError(
          "Grammar error: Supertype symbols must always have a single visible child, but `" +
          syntax.variables[supertype.index].name + "` can have multiple");
    }
  }

  // Only supertypes have their children filtered; the children lists of other variables keep their
  // hidden types.
  for (Symbol supertype : syntax.supertype_symbols) {
    remove_invisible(info[supertype.index].children.types, syntax, lexical);
  }
  for (VariableInfo& record : info) {
    for (auto it = record.fields.begin(); it != record.fields.end();) {
      remove_invisible(it->second.types, syntax, lexical);
      // A field that held nothing but invisible types is dropped altogether; erase returns the
      // next iterator, so the loop must not advance as well.
      if (it->second.types.empty()) {
        it = record.fields.erase(it);
      } else {
        ++it;
      }
    }
    remove_invisible(record.children_without_fields.types, syntax, lexical);
  }
  return info;
}

// Expects the records from get_variable_info, whose supertype lists are already filtered. Works on
// names rather than symbols, so an alias and a symbol of the same name are one node of the graph.
// The result is only whether it throws.
void check_node_types(const SyntaxGrammar& syntax, const LexicalGrammar& lexical,
                      const AliasMap& /*default_aliases*/,
                      const std::vector<VariableInfo>& variable_info) {
  // One (name, subtype names) pair per supertype, in variable order.
  std::vector<std::pair<std::string, std::vector<std::string>>> pairs;
  for (size_t i = 0; i < syntax.variables.size() && i < variable_info.size(); i++) {
    if (!contains_symbol(syntax.supertype_symbols, Symbol::non_terminal(static_cast<uint32_t>(i))))
      continue;
    auto& pair = pairs.emplace_back(syntax.variables[i].name, std::vector<std::string>{});
    for (const ChildType& t : variable_info[i].children.types) {
      pair.second.push_back(child_type_name(t, syntax, lexical));
    }
  }
  if (pairs.empty()) return;

  // The dependency graph between type names: subtype -> supertype.
  std::map<std::string, std::set<std::string>> successors;
  std::map<std::string, size_t> in_degree;
  for (const auto& [supertype, subtypes] : pairs) {
    for (const std::string& subtype : subtypes) {
      // Enters the subtype even if nothing points to it; without this, plain leaf types would be
      // missing from the queue that starts the removal.
      in_degree.try_emplace(subtype, 0);
      // An edge is counted only when it is new. If a name listed twice raised the degree to 2, the
      // single decrement below would leave it at 1 and a cycle would be reported where there is
      // none.
      if (successors[subtype].insert(supertype).second) in_degree[supertype]++;
    }
  }

  // Remove nodes without incoming edges until none is left; what cannot be
  // removed lies on a cycle.
  std::unordered_map<std::string, size_t> position;
  std::deque<std::string> ready;
  // Walking the sorted map makes the starting order independent of hashing.
  for (const auto& [name, degree] : in_degree)
    if (degree == 0) ready.push_back(name);
  while (!ready.empty()) {
    std::string name = std::move(ready.front());
    ready.pop_front();
    position.emplace(name, position.size());
    auto it = successors.find(name);
    if (it == successors.end()) continue;
    for (const std::string& next : it->second)
      if (--in_degree[next] == 0) ready.push_back(next);
  }
  // If A and B are subtypes of each other, both have degree 1, the queue starts empty and 0 of 2
  // names get a position. A supertype listed as its own subtype fails in the same way.
  if (position.size() < in_degree.size()) {
    throw GenerateError("Dependency cycle detected in node types:");
  }

  // The supertypes are then ordered by their names' positions. A supertype
  // that has no position (no subtypes, and nobody's subtype) cannot be
  // ordered against the others.
  if (pairs.size() >= 2) {
    // A lone supertype needs no ordering, so it passes even without visible subtypes.
    for (const auto& pair : pairs) {
      if (!position.count(pair.first)) {
        throw GenerateError("internal error: supertype `" + pair.first +
                            "` has no place in the node-type order (it has no visible "
                            "subtypes and is no other supertype's subtype)");
      }
    }
  }
}

// Keys are built as non-terminals from the variable index, so a listed supertype that is a token
// gets no entry.
SupertypeSymbolMap get_supertype_symbol_map(const SyntaxGrammar& syntax,
                                            const AliasMap& /*default_aliases*/,
                                            const std::vector<VariableInfo>& variable_info) {
  SupertypeSymbolMap map;
  for (size_t i = 0; i < syntax.variables.size() && i < variable_info.size(); i++) {
    Symbol s = Symbol::non_terminal(static_cast<uint32_t>(i));
    if (contains_symbol(syntax.supertype_symbols, s)) map[s] = variable_info[i].children.types;
  }
  return map;
}

// ------------------------------------------------------ rendering support

std::vector<std::string> supertype_subtype_ids(const std::vector<ChildType>& subtypes,
                                               const SupertypeNaming& naming) {
  // The set sorts the ids and merges duplicates, which arise when several subtypes share one id.
  std::set<std::string> ids;
  for (const ChildType& t : subtypes) {
    if (!t.is_alias) {
      if (auto id = naming.symbol_id(t.symbol)) ids.insert(*id);
    } else if (auto id = naming.alias_id(t.alias)) {
      ids.insert(*id);
    } else {
      // An alias without an id of its own is represented by the symbols that carry it; those
      // without an id are skipped.
      for (Symbol s : naming.symbols_for_alias(t.alias))
        if (auto sid = naming.symbol_id(s)) ids.insert(*sid);
    }
  }
  return {ids.begin(), ids.end()};
}

std::vector<SupertypeRow> supertype_rows(const SupertypeSymbolMap& map,
                                         const SupertypeNaming& naming) {
  std::map<std::string, std::vector<std::string>> by_id;
  for (const auto& [supertype, subtypes] : map) {
    auto id = naming.symbol_id(supertype);
    // When two supertypes share an id, the first in map order wins; one without an id gets no row.
    if (!id || by_id.count(*id)) continue;
    by_id.emplace(*id, supertype_subtype_ids(subtypes, naming));
  }
  std::vector<SupertypeRow> rows;
  for (auto& [id, subtype_ids] : by_id) rows.push_back({id, std::move(subtype_ids)});
  return rows;
}

// Writes three tables that must agree: the supertype ids, a slice per supertype, and the entries
// those slices point into. All are written from the same rows in the same order, and no rows means
// no output.
void render_supertype_tables(std::string& out, const std::vector<SupertypeRow>& rows) {
  if (rows.empty()) return;
  out += "static const TSSymbol ts_supertype_symbols[SUPERTYPE_COUNT] = {\n";
  for (const SupertypeRow& row : rows) out += "  " + row.supertype_id + ",\n";
  out += "};\n\n";

  out += "static const TSMapSlice ts_supertype_map_slices[] = {\n";
  size_t index = 0;
  for (const SupertypeRow& row : rows) {
    // The index is the running total of earlier lengths: rows with 2 and 3 subtypes get index 0,
    // length 2 and index 2, length 3.
    out += "  [" + row.supertype_id + "] = {.index = " + std::to_string(index) +
           ", .length = " + std::to_string(row.subtype_ids.size()) + "},\n";
    index += row.subtype_ids.size();
  }
  out += "};\n\n";

  out += "static const TSSymbol ts_supertype_map_entries[] = {\n";
  // Restarting the count reproduces the offsets of the slices. Each designator places a row's
  // first id, and the following ids fill the next positions.
  index = 0;
  for (const SupertypeRow& row : rows) {
    out += "  [" + std::to_string(index) + "] =\n";
    for (const std::string& id : row.subtype_ids) out += "    " + id + ",\n";
    index += row.subtype_ids.size();
  }
  out += "};\n\n";
}

}  // namespace qm
