// Node-type analysis: what children and fields each syntax variable can have,
// the supertype check, the node-type dependency checks, and the supertype map.
#include "node_types.h"

#include <algorithm>
#include <deque>
#include <set>
#include <unordered_map>

#include "node_types.h"

namespace qm {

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

constexpr ChildQuantity kZero{false, false, false};
constexpr ChildQuantity kOne{true, true, false};

// One more child slot described by `o`, following the ones `q` describes.
void append_quantity(ChildQuantity& q, const ChildQuantity& o) {
  if (!o.exists) return;
  if (q.exists || o.multiple) q.multiple = true;
  if (o.required) q.required = true;
  q.exists = true;
}

// `q` now also covers the alternative `o`. Returns whether `q` changed.
bool merge_quantity(ChildQuantity& q, const ChildQuantity& o) {
  bool changed = false;
  if (!q.exists && o.exists) { q.exists = true; changed = true; }
  if (q.required && !o.required) { q.required = false; changed = true; }
  if (!q.multiple && o.multiple) { q.multiple = true; changed = true; }
  return changed;
}

void remove_invisible(std::vector<ChildType>& list, const SyntaxGrammar& syntax,
                      const LexicalGrammar& lexical) {
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const ChildType& t) {
                              return !is_visible(child_type_kind(t, syntax, lexical));
                            }),
             list.end());
}

// The fixed point over children, fields and the multi-step flag.
//
// Every pass visits the variables in index order and, for each production
// step, adds child types to the variable's lists: the step's own type, and the
// lists of a transparent child's record. The passes repeat until no list
// grows and no quantity changes. The quantities are merged production by
// production on every pass, from whatever the child records hold at that
// moment, so they depend on this exact visiting order. They never look at the
// contents of a list, though, only at which fields exist and whether a record
// has unfielded children; so copying a whole list at once gives the same
// quantities as inserting one element per step and pass, in fewer passes.
// Every (target, source) pair of lists remembers how much of the source it has
// already copied, so each element is copied once per pair.
//
// The lists are updated in place. A variable reading its own record (a
// recursive transparent step) reads it as it was when the variable's turn
// began: the elements inserted before that point, and a snapshot of the
// quantities and of the field names.
class FixedPoint {
 public:
  using TypeId = uint32_t;

  FixedPoint(const SyntaxGrammar& syntax, const LexicalGrammar& lexical,
             const AliasMap& default_aliases)
      : syntax_(syntax) {
    // Every type that can enter a list is the child type of some step. Ids
    // follow the child-type order, so sorting ids sorts the types.
    for (const SyntaxVariable& variable : syntax.variables)
      for (const Production& p : variable.productions)
        for (const ProductionStep& s : p.steps)
          types_.push_back(child_type_of_step(s, default_aliases));
    std::sort(types_.begin(), types_.end());
    types_.erase(std::unique(types_.begin(), types_.end()), types_.end());

    const size_t n = syntax.variables.size();
    facts_.resize(n);
    for (size_t v = 0; v < n; v++) {
      for (const Production& p : syntax.variables[v].productions) {
        auto& steps = facts_[v].emplace_back();
        for (const ProductionStep& s : p.steps) {
          ChildType type = child_type_of_step(s, default_aliases);
          StepFacts f;
          f.type = static_cast<TypeId>(
              std::lower_bound(types_.begin(), types_.end(), type) - types_.begin());
          const VariableType kind = child_type_kind(type, syntax, lexical);
          f.named = kind == VariableType::Named;
          f.hidden = !is_visible(kind) &&
                     !contains_symbol(syntax.supertype_symbols, s.symbol);
          f.transparent = f.hidden && s.symbol.is_non_terminal();
          f.symbol_index = s.symbol.index;
          f.field = s.field_name ? &*s.field_name : nullptr;
          steps.push_back(f);
        }
      }
    }
    records_.resize(n);
    for (Record& r : records_) {
      r.children = new_list();
      r.unfielded = new_list();
    }
  }

  std::vector<VariableInfo> run() {
    bool changed = true;
    bool first_pass = true;
    while (changed) {
      changed = false;
      for (size_t v = 0; v < records_.size(); v++) changed |= visit(v, first_pass);
      first_pass = false;
    }

    std::vector<VariableInfo> info(records_.size());
    for (size_t v = 0; v < records_.size(); v++) {
      const Record& r = records_[v];
      info[v].children = {r.children_quantity, types_of(r.children)};
      info[v].children_without_fields = {r.unfielded_quantity, types_of(r.unfielded)};
      for (const auto& [name, field] : r.fields)
        info[v].fields[name] = {field.quantity, types_of(field.list)};
      info[v].has_multi_step_production = r.multi;
    }
    return info;
  }

 private:
  struct StepFacts {
    TypeId type = 0;
    bool named = false;        // the child type's kind is Named
    bool hidden = false;       // invisible and not a supertype
    bool transparent = false;  // hidden non-terminal: its children take its place
    uint32_t symbol_index = 0;
    const std::string* field = nullptr;
  };

  // A type list: a membership bit per type id, and the ids in the order they
  // were inserted (sorted only when the result is read out).
  struct TypeList {
    std::vector<uint64_t> bits;
    std::vector<TypeId> log;
    bool contains(TypeId t) const {
      return (t >> 6) < bits.size() && ((bits[t >> 6] >> (t & 63)) & 1);
    }
    bool insert(TypeId t) {
      if (contains(t)) return false;
      if ((t >> 6) >= bits.size()) bits.resize((t >> 6) + 1);
      bits[t >> 6] |= uint64_t{1} << (t & 63);
      log.push_back(t);
      return true;
    }
    bool empty() const { return log.empty(); }
  };

  struct Field {
    uint32_t list = 0;
    ChildQuantity quantity;  // (true, true, false) when created
  };

  struct Record {
    uint32_t children = 0;
    ChildQuantity children_quantity;
    uint32_t unfielded = 0;
    ChildQuantity unfielded_quantity;
    std::map<std::string, Field> fields;
    bool multi = false;
  };

  // How many of a source list's elements (in insertion order) have been
  // copied into a target list.
  using Transfer = size_t;

  // A variable's own record as it was when its turn began.
  struct Snapshot {
    size_t children_size = 0;
    ChildQuantity children_quantity;
    size_t unfielded_size = 0;
    ChildQuantity unfielded_quantity;
    std::vector<std::pair<const std::string*, ChildQuantity>> fields;
  };

  uint32_t new_list() {
    lists_.emplace_back();
    return static_cast<uint32_t>(lists_.size() - 1);
  }

  Field& field_of(Record& r, const std::string& name) {
    auto it = r.fields.find(name);
    if (it == r.fields.end()) it = r.fields.emplace(name, Field{new_list(), {}}).first;
    return it->second;
  }

  std::vector<ChildType> types_of(uint32_t list) const {
    std::vector<TypeId> ids = lists_[list].log;
    std::sort(ids.begin(), ids.end());
    std::vector<ChildType> out;
    out.reserve(ids.size());
    for (TypeId t : ids) out.push_back(types_[t]);
    return out;
  }

  // Copies the first `limit` inserted elements of `source` into `target`.
  // Returns whether any was new there.
  bool add_from(uint32_t target, uint32_t source, size_t limit) {
    if (target == source) return false;
    Transfer& copied = transfers_[(uint64_t{target} << 32) | source];
    TypeList& t = lists_[target];
    const TypeList& s = lists_[source];
    bool added = false;
    for (; copied < limit; copied++) added |= t.insert(s.log[copied]);
    return added;
  }

  bool add_all_from(uint32_t target, uint32_t source) {
    return add_from(target, source, lists_[source].log.size());
  }

  bool visit(size_t v, bool first_pass) {
    bool changed = false;
    Record& cur = records_[v];
    Snapshot self;
    self.children_size = lists_[cur.children].log.size();
    self.children_quantity = cur.children_quantity;
    self.unfielded_size = lists_[cur.unfielded].log.size();
    self.unfielded_quantity = cur.unfielded_quantity;
    for (const auto& [name, field] : cur.fields) self.fields.emplace_back(&name, field.quantity);

    const auto& productions = syntax_.variables[v].productions;
    for (size_t pi = 0; pi < productions.size(); pi++) {
      std::map<std::string, ChildQuantity> field_quantities;
      auto field_quantity = [&](const std::string& name) -> ChildQuantity& {
        return field_quantities.try_emplace(name, kZero).first->second;
      };
      ChildQuantity child_quantity = kZero;
      ChildQuantity unfielded_quantity = kZero;
      bool incomplete = false;
      if (productions[pi].steps.size() > 1) cur.multi = true;

      for (const StepFacts& f : facts_[v][pi]) {
        const bool self_step = f.transparent && f.symbol_index == v;
        changed |= lists_[cur.children].insert(f.type);
        if (!f.hidden) append_quantity(child_quantity, kOne);

        if (f.field) {
          const uint32_t list = field_of(cur, *f.field).list;
          changed |= lists_[list].insert(f.type);
          ChildQuantity& q = field_quantity(*f.field);
          if (self_step) {
            changed |= add_from(list, cur.children, self.children_size);
            append_quantity(q, self.children_quantity);
          } else if (f.transparent) {
            const Record& child = records_[f.symbol_index];
            changed |= add_all_from(list, child.children);
            append_quantity(q, child.children_quantity);
          } else {
            append_quantity(q, kOne);
          }
        } else if (f.named) {
          append_quantity(unfielded_quantity, kOne);
          changed |= lists_[cur.unfielded].insert(f.type);
        }

        if (self_step) {
          // The lists of the record as it was are part of the current ones,
          // and its flag is already set on it: only the quantities count.
          for (const auto& [name, quantity] : self.fields)
            append_quantity(field_quantity(*name), quantity);
          append_quantity(child_quantity, self.children_quantity);
          if (!f.field && self.unfielded_size > 0)
            append_quantity(unfielded_quantity, self.unfielded_quantity);
        } else if (f.transparent) {
          const Record& child = records_[f.symbol_index];
          if (child.multi) cur.multi = true;
          for (const auto& [name, child_field] : child.fields) {
            append_quantity(field_quantity(name), child_field.quantity);
            changed |= add_all_from(field_of(cur, name).list, child_field.list);
          }
          append_quantity(child_quantity, child.children_quantity);
          changed |= add_all_from(cur.children, child.children);
          if (!f.field && !lists_[child.unfielded].empty()) {
            append_quantity(unfielded_quantity, child.unfielded_quantity);
            changed |= add_all_from(cur.unfielded, child.unfielded);
          }
        }

        // On the first pass, a step whose symbol index is not below v may
        // name a record that has not been visited yet (the index is
        // compared whatever the symbol's kind).
        if (first_pass && f.symbol_index >= v) incomplete = true;
      }

      if (!incomplete) {
        changed |= merge_quantity(cur.children_quantity, child_quantity);
        changed |= merge_quantity(cur.unfielded_quantity, unfielded_quantity);
        for (auto& [name, field] : cur.fields) {
          auto it = field_quantities.find(name);
          changed |= merge_quantity(field.quantity,
                                    it == field_quantities.end() ? kZero : it->second);
        }
      }
    }
    return changed;
  }

  const SyntaxGrammar& syntax_;
  std::vector<ChildType> types_;
  std::vector<std::vector<std::vector<StepFacts>>> facts_;
  std::deque<TypeList> lists_;
  std::vector<Record> records_;
  std::unordered_map<uint64_t, Transfer> transfers_;
};

}  // namespace

std::vector<VariableInfo> get_variable_info(const SyntaxGrammar& syntax,
                                            const LexicalGrammar& lexical,
                                            const AliasMap& default_aliases) {
  const size_t n = syntax.variables.size();
  std::vector<VariableInfo> info = FixedPoint(syntax, lexical, default_aliases).run();

  // A supertype must stand for exactly one node. The record checked is the
  // non-terminal with the listed index, even when preparation turned the
  // supertype's rule into a token.
  for (Symbol supertype : syntax.supertype_symbols) {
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

  for (Symbol supertype : syntax.supertype_symbols) {
    remove_invisible(info[supertype.index].children.types, syntax, lexical);
  }
  for (VariableInfo& record : info) {
    for (auto it = record.fields.begin(); it != record.fields.end();) {
      remove_invisible(it->second.types, syntax, lexical);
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
      in_degree.try_emplace(subtype, 0);
      if (successors[subtype].insert(supertype).second) in_degree[supertype]++;
    }
  }

  // Remove nodes without incoming edges until none is left; what cannot be
  // removed lies on a cycle.
  std::unordered_map<std::string, size_t> position;
  std::deque<std::string> ready;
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
  if (position.size() < in_degree.size()) {
    throw GenerateError("Dependency cycle detected in node types:");
  }

  // The supertypes are then ordered by their names' positions. A supertype
  // that has no position (no subtypes, and nobody's subtype) cannot be
  // ordered against the others.
  if (pairs.size() >= 2) {
    for (const auto& pair : pairs) {
      if (!position.count(pair.first)) {
        throw GenerateError("internal error: supertype `" + pair.first +
                            "` has no place in the node-type order (it has no visible "
                            "subtypes and is no other supertype's subtype)");
      }
    }
  }
}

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
  std::set<std::string> ids;
  for (const ChildType& t : subtypes) {
    if (!t.is_alias) {
      if (auto id = naming.symbol_id(t.symbol)) ids.insert(*id);
    } else if (auto id = naming.alias_id(t.alias)) {
      ids.insert(*id);
    } else {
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
    if (!id || by_id.count(*id)) continue;
    by_id.emplace(*id, supertype_subtype_ids(subtypes, naming));
  }
  std::vector<SupertypeRow> rows;
  for (auto& [id, subtype_ids] : by_id) rows.push_back({id, std::move(subtype_ids)});
  return rows;
}

void render_supertype_tables(std::string& out, const std::vector<SupertypeRow>& rows) {
  if (rows.empty()) return;
  out += "static const TSSymbol ts_supertype_symbols[SUPERTYPE_COUNT] = {\n";
  for (const SupertypeRow& row : rows) out += "  " + row.supertype_id + ",\n";
  out += "};\n\n";

  out += "static const TSMapSlice ts_supertype_map_slices[] = {\n";
  size_t index = 0;
  for (const SupertypeRow& row : rows) {
    out += "  [" + row.supertype_id + "] = {.index = " + std::to_string(index) +
           ", .length = " + std::to_string(row.subtype_ids.size()) + "},\n";
    index += row.subtype_ids.size();
  }
  out += "};\n\n";

  out += "static const TSSymbol ts_supertype_map_entries[] = {\n";
  index = 0;
  for (const SupertypeRow& row : rows) {
    out += "  [" + std::to_string(index) + "] =\n";
    for (const std::string& id : row.subtype_ids) out += "    " + id + ",\n";
    index += row.subtype_ids.size();
  }
  out += "};\n\n";
}

}  // namespace qm
