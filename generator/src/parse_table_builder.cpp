// Canonical LR(1) construction: states are created breadth first from their
// kernels, each processed once (closure, successors, reductions with eager
// precedence, conflict resolution, extras, reserved words).
#include "parse_table_builder.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

namespace qm {

namespace {

enum class Cmp { Less, Equal, Greater };

Cmp cmp_int(int64_t a, int64_t b) { return a < b ? Cmp::Less : (a > b ? Cmp::Greater : Cmp::Equal); }

// For each auxiliary variable met along the discovery path, the non-auxiliary
// variables that used it in the latest state that did. Conflict reports only
// ever consult the latest record of a variable. The records are shared along
// the path: each state that records something adds a node pointing at the
// records it inherited.
struct AuxNode {
  std::shared_ptr<const AuxNode> parent;
  std::vector<std::pair<uint32_t, std::vector<Symbol>>> records;  // one per variable
};
using AuxParents = std::shared_ptr<const AuxNode>;

// Searches from the newest node back towards the start, so the latest record wins; returns null
// when the path recorded nothing for the variable.
const std::vector<Symbol>* find_aux_parents(const AuxParents& aux, uint32_t variable) {
  for (const AuxNode* n = aux.get(); n; n = n->parent.get())
    for (const auto& [v, parents] : n->records)
      if (v == variable) return &parents;
  return nullptr;
}

// A state waiting to be processed, with the records of the path that first found it. Finding the
// state again by another path queues nothing, so the first path's records are the ones used.
struct QueueEntry {
  ParseStateId id;
  AuxParents aux;
};

// Sums up the reductions still standing for one token. They compared equal in precedence, so one
// precedence speaks for them, while symbols and associativity flags are gathered from each.
struct ReductionInfo {
  Precedence precedence;
  std::vector<Symbol> symbols;  // sorted, unique
  bool has_left = false, has_right = false, has_none = false;
};

// The index lies outside the grammar's variables, so code that looks up a name by symbol must
// check the range first, as Builder::compare_precedence does.
const Symbol kAcceptSymbol = Symbol::non_terminal(AUGMENTED_VARIABLE);

// Terminal entries of the state being processed, in insertion order.
class EntryList {
 public:
  ParseTableEntry* find(Symbol s) {
    auto it = index_.find(s);
    return it == index_.end() ? nullptr : &items_[it->second].second;
  }
  ParseTableEntry& get(Symbol s) { return items_[index_of(s)].second; }
  // The entry of `s` and the reductions recorded for it.
  std::pair<ParseTableEntry*, ReductionInfo*> get_with_info(Symbol s) {
    size_t i = index_of(s);
    return {&items_[i].second, &infos_[i]};
  }
  ReductionInfo& info(Symbol s) { return infos_[index_of(s)]; }
  size_t size() const { return items_.size(); }
  std::vector<std::pair<Symbol, ParseTableEntry>>& items() { return items_; }

 private:
  size_t index_of(Symbol s) {
    // The current size is the position a new item will take, so a single lookup both finds and
    // registers the symbol.
    auto [it, inserted] = index_.try_emplace(s, items_.size());
    if (inserted) {
      items_.emplace_back(s, ParseTableEntry{});
      infos_.emplace_back();
    }
    return it->second;
  }

  // items_ and infos_ run in parallel, and index_ maps a symbol to its place in both. Pointers and
  // references handed out last until a new symbol is added.
  std::vector<std::pair<Symbol, ParseTableEntry>> items_;
  std::vector<ReductionInfo> infos_;
  std::unordered_map<Symbol, size_t, SymbolHash> index_;
};

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so the three-byte bullet in
// reports counts as one character when columns are aligned.
size_t utf8_length(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) n++;
  return n;
}

std::string join_quoted(const std::vector<std::string>& names, const char* sep) {
  std::string out;
  for (size_t i = 0; i < names.size(); i++) {
    if (i) out += sep;
    out += "`" + names[i] + "`";
  }
  return out;
}

// Builds one table and is then spent, since run moves the result out. A state's id is its index in
// out_.table.states, out_.kernels and out_.paths alike, so the three must grow together, as they
// do in add_state.
class Builder {
 public:
  Builder(const SyntaxGrammar& syntax, const LexicalGrammar& lexical,
          const std::vector<VariableInfo>& variable_info, const ItemSetBuilder& builder)
      : syntax_(syntax),
        lexical_(lexical),
        variable_info_(variable_info),
        builder_(builder),
        expected_used_(syntax.expected_conflicts.size(), 0) {}

  ParseTableBuild run();

 private:
  ParseStateId add_state(const std::vector<Symbol>& base_path, std::optional<Symbol> last,
                         const AuxParents& aux, ItemSet kernel);
  void process_state(QueueEntry entry);
  void resolve_conflict(ParseStateId state, const ItemSet& closure, Symbol lookahead,
                        EntryList& entries, const AuxParents& aux);
  [[noreturn]] void report_conflict(ParseStateId state, Symbol lookahead,
                                    const std::vector<const ParseItem*>& items,
                                    const std::vector<Symbol>& conflict_set,
                                    bool assoc_considered);
  ProductionInfoId production_id(const Production& production);
  Cmp compare_precedence(const Precedence& left, const std::vector<Symbol>& left_symbols,
                         const Precedence& right, const std::vector<Symbol>& right_symbols) const;
  bool has_fields(uint32_t variable) const {
    return variable < variable_info_.size() && !variable_info_[variable].fields.empty();
  }
  std::string name(Symbol s) const { return conflict_symbol_name(syntax_, lexical_, s); }

  const SyntaxGrammar& syntax_;
  const LexicalGrammar& lexical_;
  const std::vector<VariableInfo>& variable_info_;
  const ItemSetBuilder& builder_;
  ParseTableBuild out_;
  std::unordered_multimap<size_t, ParseStateId> states_by_hash_;
  // Core hash -> (core id, a state with that core).
  std::unordered_multimap<size_t, std::pair<uint32_t, ParseStateId>> cores_by_hash_;
  uint32_t core_count_ = 0;
  std::deque<QueueEntry> queue_;
  // First tokens of non-terminal extras, with the state reached after each. Filled before the
  // first state is processed.
  std::vector<std::pair<Symbol, ParseStateId>> extra_starts_;
  std::vector<uint8_t> expected_used_;
  // Caches by address, so productions must not move while the table is built.
  std::unordered_map<const Production*, ProductionInfoId> production_ids_;
  using InfoKey = std::pair<std::vector<std::optional<Alias>>,
                            std::vector<std::pair<std::string, std::vector<std::pair<uint32_t, bool>>>>>;
  std::map<InfoKey, ProductionInfoId> info_ids_;
};

// Returns the state with an equal kernel if there is one, otherwise appends a new state and queues
// it. References into out_.kernels, out_.paths or the table's states may not survive a call,
// because those vectors grow here.
ParseStateId Builder::add_state(const std::vector<Symbol>& base_path, std::optional<Symbol> last,
                                const AuxParents& aux, ItemSet kernel) {
  const size_t h = kernel.hash();
  for (auto [it, end] = states_by_hash_.equal_range(h); it != end; ++it)
    if (out_.kernels[it->second] == kernel) return it->second;

  // The core leaves out lookaheads and reserved ids: two kernels with the same items but
  // lookaheads {a} and {b} become two states with one core id.
  size_t core_hash = kernel.entries.size();
  for (const auto& e : kernel.entries) hash_combine(core_hash, hash_item(e.item));
  uint32_t core_id = UINT32_MAX;
  for (auto [it, end] = cores_by_hash_.equal_range(core_hash); it != end; ++it) {
    const auto& [cid, rep] = it->second;
    const auto& other = out_.kernels[rep].entries;
    if (other.size() != kernel.entries.size()) continue;
    bool same = true;
    for (size_t i = 0; i < other.size() && same; i++)
      same = items_equal(other[i].item, kernel.entries[i].item);
    if (same) {
      core_id = cid;
      break;
    }
  }
  const ParseStateId id = static_cast<ParseStateId>(out_.table.states.size());
  if (core_id == UINT32_MAX) {
    core_id = core_count_++;
    cores_by_hash_.emplace(core_hash, std::make_pair(core_id, id));
  }
  states_by_hash_.emplace(h, id);

  ParseState state;
  state.id = id;
  state.core_id = core_id;
  out_.table.states.push_back(std::move(state));
  out_.kernels.push_back(std::move(kernel));
  // Keeps the path of the first discovery, which conflict reports print.
  std::vector<Symbol> path = base_path;
  if (last) path.push_back(*last);
  out_.paths.push_back(std::move(path));
  queue_.push_back({id, aux});
  return id;
}

ParseTableBuild Builder::run() {
  out_.table.production_infos.assign(1, ProductionInfo{});
  out_.table.max_aliased_production_length = 1;
  // Id 0 is the info without aliases or fields; registering its empty key makes plain productions
  // resolve to it.
  info_ids_[InfoKey{}] = 0;

  const std::vector<Symbol> no_path;
  const AuxParents no_aux;
  // The empty kernel takes state 0, so the start item gets state 1.
  add_state(no_path, std::nullopt, no_aux, ItemSet{});
  {
    ItemSet start;
    start.find_or_insert(ParseItem::start()).lookaheads.insert(Symbol::end());
    add_state(no_path, std::nullopt, no_aux, std::move(start));
  }

  // Start states of non-terminal extras, keyed by the extra's first symbol.
  std::map<Symbol, ItemSet> extra_kernels;
  for (Symbol e : syntax_.extra_symbols) {
    if (!e.is_non_terminal()) continue;
    for (const Production& p : syntax_.variables[e.index].productions) {
      if (p.steps.empty()) continue;
      ParseItem item;
      item.variable = e.index;
      item.production = &p;
      // The state is entered by shifting the extra's first token, so its items start behind that
      // token.
      item.step = 1;
      // Extras that begin with the same token share one kernel, because a state gets a single
      // shift for that token.
      extra_kernels[p.steps[0].symbol].find_or_insert(item).lookaheads.insert(
          Symbol::end_of_nonterminal_extra());
    }
  }
  for (auto& [first, set] : extra_kernels) {
    // The first symbol has to be a token, as it becomes a shift in the states where the extra may
    // begin.
    if (first.is_non_terminal())
      throw GenerateError("The non-terminal rule `" + syntax_.variables[first.index].name +
                          "` is used in a non-terminal `extra` rule, which is not allowed.");
    ParseStateId x = add_state(no_path, std::nullopt, no_aux, std::move(set));
    extra_starts_.emplace_back(first, x);
  }

  // Processing a state may queue new ones; taking from the front keeps the order breadth first,
  // and the loop ends when no new kernel turns up.
  while (!queue_.empty()) {
    QueueEntry entry = std::move(queue_.front());
    queue_.pop_front();
    process_state(std::move(entry));
  }

  for (size_t i = 0; i < expected_used_.size(); i++)
    if (!expected_used_[i]) out_.unused_conflicts.push_back(syntax_.expected_conflicts[i]);
  return std::move(out_);
}

// Works on its own copy of the closure, so pointers to its items stay valid while states are
// added. The order of phases matters: reductions settle precedence among themselves first, shifts
// are appended after them, conflicts are resolved next, and token extras fill what is left free.
void Builder::process_state(QueueEntry queued) {
  const ParseStateId s = queued.id;
  AuxParents aux = std::move(queued.aux);
  std::shared_ptr<AuxNode> own_aux;
  const ItemSet closure = builder_.closure(out_.kernels[s]);

  EntryList entries;
  TokenSet conflicted;
  // Ordered maps, so successor states are numbered by symbol and not by hash order.
  std::map<Symbol, ItemSet> terminal_successors;
  std::map<uint32_t, ItemSet> nonterminal_successors;
  std::set<uint32_t> aux_done;

  // Phase 1: successor sets and reductions.
  for (const ItemSetEntry& ce : closure.entries) {
    const ParseItem& item = ce.item;
    if (const ProductionStep* next = item.next_step()) {
      const Symbol x = next->symbol;
      ParseItem succ = item.advanced();
      ItemSet* target;
      if (x.is_non_terminal()) {
        const SyntaxVariable& var = syntax_.variables[x.index];
        // One record per auxiliary variable and state; the scan below covers the whole closure, so
        // later items with the same next symbol would add nothing.
        if (var.is_auxiliary() && aux_done.insert(x.index).second) {
          std::vector<Symbol> parents;
          for (const ItemSetEntry& other : closure.entries) {
            const ProductionStep* ns = other.item.next_step();
            if (!ns || ns->symbol != x || other.item.is_augmented()) continue;
            if (syntax_.variables[other.item.variable].is_auxiliary()) continue;
            parents.push_back(Symbol::non_terminal(other.item.variable));
          }
          if (!own_aux) {
            own_aux = std::make_shared<AuxNode>();
            own_aux->parent = aux;
          }
          own_aux->records.emplace_back(x.index, std::move(parents));
        }
        // The fields production_id later takes from this child depend on its variable. advanced()
        // copies the flag, so it lasts to the end of the production.
        if (var.is_hidden() && has_fields(x.index)) succ.inherits = true;
        target = &nonterminal_successors[x.index];
      } else {
        target = &terminal_successors[x];
      }
      // Successors with equal keys fold into one entry here, so their lookaheads are united
      // instead of replaced.
      ItemSetEntry& e = target->find_or_insert(succ);
      if (e.lookaheads.empty()) e.lookaheads = ce.lookaheads;
      else e.lookaheads.insert_all(ce.lookaheads);
      e.following_reserved = std::max(e.following_reserved, ce.following_reserved);
      continue;
    }

    ParseAction action;
    Symbol sym;
    if (item.is_augmented()) {
      action = ParseAction::accept();
      sym = kAcceptSymbol;
    } else {
      sym = Symbol::non_terminal(item.variable);
      action = ParseAction::reduce(sym, item.step, item.production->dynamic_precedence,
                                   production_id(*item.production));
    }
    const Precedence& p = item.precedence();
    const std::optional<Associativity> a = item.associativity();
    // Settles reductions on the same token as they arrive. With a recorded precedence of 1, a new
    // reduction of 2 replaces the earlier ones, another of 1 is added and makes the token
    // conflicted, and one of -1 is dropped.
    ce.lookaheads.for_each([&](Symbol t) {
      auto [entry_ptr, info_ptr] = entries.get_with_info(t);
      ParseTableEntry& entry = *entry_ptr;
      ReductionInfo& info = *info_ptr;
      if (entry.actions.empty()) {
        entry.actions.push_back(action);
      } else {
        const Cmp c = compare_precedence(p, {sym}, info.precedence, info.symbols);
        if (c == Cmp::Greater) {
          entry.actions.assign(1, action);
          // The winner stands alone, so the token's earlier conflict and the associativities of
          // the losers no longer count.
          conflicted.remove(t);
          info = ReductionInfo();
        } else if (c == Cmp::Equal) {
          entry.actions.push_back(action);
          conflicted.insert(t);
        } else {
          return;
        }
      }
      info.precedence = p;
      auto pos = std::lower_bound(info.symbols.begin(), info.symbols.end(), sym);
      if (pos == info.symbols.end() || *pos != sym) info.symbols.insert(pos, sym);
      if (a == Associativity::Left) info.has_left = true;
      else if (a == Associativity::Right) info.has_right = true;
      else info.has_none = true;
    });
  }

  // From here on the chain includes this state's records, both for its successors and for its own
  // conflicts.
  if (own_aux) aux = std::move(own_aux);

  // Phase 3: shifts, in symbol order. Phase 4: gotos.
  const std::vector<Symbol>& path_ref = out_.paths[s];
  const std::vector<Symbol> path = path_ref;  // add_state may reallocate out_.paths
  for (auto& [x, set] : terminal_successors) {
    ParseStateId t = add_state(path, x, aux, std::move(set));
    // Must look before the shift is added: an entry that already has actions holds reductions, so
    // the token is in conflict.
    if (ParseTableEntry* existing = entries.find(x); existing && !existing->actions.empty())
      conflicted.insert(x);
    // Appended after the reductions, which resolve_conflict relies on when it looks for a shift at
    // the back.
    entries.get(x).actions.push_back(ParseAction::shift(t, false));
  }
  std::vector<std::pair<Symbol, GotoAction>> gotos;
  for (auto& [x, set] : nonterminal_successors) {
    ParseStateId t = add_state(path, Symbol::non_terminal(x), aux, std::move(set));
    gotos.emplace_back(Symbol::non_terminal(x), GotoAction{false, t});
  }

  // Phase 5: conflicts, in token-set order.
  if (!conflicted.empty()) {
    // Successor states already exist at this point, so their numbers do not depend on which
    // actions survive.
    conflicted.for_each(
        [&](Symbol t) { resolve_conflict(s, closure, t, entries, aux); });
  }

  // Phase 6: extras, or the check of a state that ends a non-terminal extra.
  if (entries.find(Symbol::end_of_nonterminal_extra())) {
    // The end marker tells that a non-terminal extra is finished; a state that also has an entry
    // for another token could not decide whether to stop.
    if (entries.size() != 1) {
      std::vector<std::string> names;
      for (const ItemSetEntry& ce : closure.entries) {
        if (ce.item.is_augmented() || ce.item.step == 0) continue;
        std::string n = syntax_.variables[ce.item.variable].name;
        if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
      }
      std::string msg = "Extra rules must have unambiguous endings. Conflicting rules: ";
      for (size_t i = 0; i < names.size(); i++) msg += (i ? ", " : "") + names[i];
      throw GenerateError(msg);
    }
  } else {
    for (const auto& [f, x] : extra_starts_) {
      // An entry the grammar itself made for the token takes priority over the start of an extra.
      if (!entries.find(f)) entries.get(f).actions.push_back(ParseAction::shift(x, false));
    }
    for (Symbol e : syntax_.extra_symbols) {
      if (e.is_non_terminal()) {
        auto it = std::find_if(gotos.begin(), gotos.end(), [&](const auto& g) { return g.first == e; });
        // Here the extra wins: a goto the state already had for this variable is replaced, unlike
        // the token entries, which are left alone.
        if (it != gotos.end()) it->second = GotoAction{true, 0};
        else gotos.emplace_back(e, GotoAction{true, 0});
      } else if (!entries.find(e)) {
        entries.get(e).actions.push_back(ParseAction::shift_extra());
      }
    }
  }

  // Phase 7: reserved words.
  ParseState& state = out_.table.states[s];
  if (const auto& word = syntax_.word_token) {
    std::optional<ReservedWordSetId> best;
    // Takes the largest id from items that expect the word token next or that finish with it as
    // lookahead.
    for (const ItemSetEntry& ce : closure.entries) {
      std::optional<ReservedWordSetId> candidate;
      if (const ProductionStep* next = ce.item.next_step()) {
        if (next->symbol == *word) candidate = next->reserved_word_set_id;
      } else if (ce.lookaheads.contains(*word)) {
        candidate = ce.following_reserved;
      }
      if (candidate && (!best || *candidate > *best)) best = candidate;
    }
    if (best && *best < syntax_.reserved_word_sets.size())
      state.reserved_words = syntax_.reserved_word_sets[*best];
  }

  state.terminal_entries.items() = std::move(entries.items());
  state.nonterminal_entries.items() = std::move(gotos);
}

// Numbers decide first, then the grammar's precedence orderings, and Equal covers both a tie and
// the lack of a relation.
Cmp Builder::compare_precedence(const Precedence& left, const std::vector<Symbol>& left_symbols,
                                const Precedence& right,
                                const std::vector<Symbol>& right_symbols) const {
  // 2 against 1 is Greater; 0 against 0 goes on to the orderings, where the names of the variables
  // can still decide.
  if (left.is_integer() && right.is_integer() && !(left.value == 0 && right.value == 0))
    return cmp_int(left.value, right.value);
  // A missing precedence counts as 0 against another number, so -1 loses to it and 1 beats it. A
  // name against a number is left to the orderings.
  if (left.is_integer() && left.value != 0 && right.is_none()) return cmp_int(left.value, 0);
  if (right.is_integer() && right.value != 0 && left.is_none()) return cmp_int(0, right.value);

  auto matches = [&](const PrecedenceEntry& entry, const Precedence& prec,
                     const std::vector<Symbol>& symbols) {
    if (!entry.is_symbol) return prec.is_name() && prec.name == entry.name;
    // One matching symbol is enough; the range check also shuts out kAcceptSymbol, which has no
    // variable.
    for (Symbol s : symbols) {
      if (s.is_non_terminal() && s.index < syntax_.variables.size() &&
          syntax_.variables[s.index].name == entry.name)
        return true;
    }
    return false;
  };
  for (const auto& ordering : syntax_.precedence_orderings) {
    // Earlier entries rank higher: in the ordering a, b, a left side matching a and a right side
    // matching b give Greater. The flags start afresh for each ordering, so matches from two
    // orderings are not combined.
    bool saw_left = false, saw_right = false;
    for (const PrecedenceEntry& entry : ordering) {
      if (matches(entry, left, left_symbols)) {
        saw_left = true;
        if (saw_right) return Cmp::Less;
      } else if (matches(entry, right, right_symbols)) {
        saw_right = true;
        if (saw_left) return Cmp::Greater;
      }
    }
  }
  return Cmp::Equal;
}

// Leaves the entry with one action when precedence or associativity settles it, with several when
// it is a repetition or an expected conflict, and throws otherwise.
void Builder::resolve_conflict(ParseStateId s, const ItemSet& closure, Symbol t,
                               EntryList& entries, const AuxParents& aux) {
  ParseTableEntry& entry = *entries.find(t);
  const ReductionInfo& info = entries.info(t);

  std::vector<std::pair<Precedence, Symbol>> shift_precs;
  std::vector<const ParseItem*> items;
  for (const ItemSetEntry& ce : closure.entries) {
    const ParseItem& item = ce.item;
    if (const ProductionStep* next = item.next_step()) {
      // Items at step 0 came in by expanding another item, so the items with some symbols already
      // matched stand for them.
      if (item.step > 0 && builder_.first_set(next->symbol).contains(t)) {
        shift_precs.emplace_back(item.precedence(), Symbol::non_terminal(item.variable));
        if (!item.is_augmented()) items.push_back(&item);
      }
    } else if (!item.is_augmented() && ce.lookaheads.contains(t)) {
      items.push_back(&item);
    }
  }
  std::sort(shift_precs.begin(), shift_precs.end(),
            [](const auto& a, const auto& b) { return a < b; });
  shift_precs.erase(std::unique(shift_precs.begin(), shift_precs.end()), shift_precs.end());

  // Once the shift is dropped, the items that wanted it no longer belong to the conflict or its
  // report.
  auto keep_done_items = [&] {
    items.erase(std::remove_if(items.begin(), items.end(),
                               [](const ParseItem* i) { return !i->is_done(); }),
                items.end());
  };

  bool assoc_considered = false;
  if (!entry.actions.empty() && entry.actions.back().kind == ParseAction::Kind::Shift) {
    if (!items.empty()) {
      const uint32_t v = items.front()->variable;
      // A conflict inside one auxiliary variable arises from a repetition that can go on or be
      // reduced first; both actions stay and the shift is marked as a repetition.
      if (syntax_.variables[v].is_auxiliary() &&
          std::all_of(items.begin(), items.end(),
                      [&](const ParseItem* i) { return i->variable == v; })) {
        entry.actions.back().is_repetition = true;
        return;
      }
    }
    // The reductions share one precedence, but the shifting items may differ among themselves. If
    // some rank higher and some lower, neither side wins and the conflict stays.
    bool more = false, less = false;
    for (const auto& [q, sym] : shift_precs) {
      Cmp c = compare_precedence(q, {sym}, info.precedence, info.symbols);
      more = more || c == Cmp::Greater;
      less = less || c == Cmp::Less;
    }
    if (more && !less) {
      ParseAction shift = entry.actions.back();
      entry.actions.assign(1, shift);
    } else if (less && !more) {
      entry.actions.pop_back();
      keep_done_items();
    } else if (!more && !less) {
      assoc_considered = true;
      // Ties go to associativity, if the reductions agree on it. With E + E finished and + ahead,
      // left drops the shift, so a + b + c groups as (a + b) + c; right keeps the shift. Mixed or
      // missing associativity settles nothing.
      if (info.has_left && !info.has_none && !info.has_right) {
        entry.actions.pop_back();
        keep_done_items();
      } else if (info.has_right && !info.has_left && !info.has_none) {
        ParseAction shift = entry.actions.back();
        entry.actions.assign(1, shift);
      }
    }
  }
  if (entry.actions.size() == 1) return;

  std::vector<Symbol> conflict_set;
  for (const ParseItem* item : items) {
    if (syntax_.variables[item->variable].is_auxiliary()) {
      // A conflict in an auxiliary variable is charged to the ordinary variables that used it most
      // recently on the path.
      if (const std::vector<Symbol>* parents = find_aux_parents(aux, item->variable))
        conflict_set.insert(conflict_set.end(), parents->begin(), parents->end());
    } else {
      conflict_set.push_back(Symbol::non_terminal(item->variable));
    }
  }
  // The comparison below matches whole lists exactly, so sorted order and uniqueness are required;
  // an expected conflict naming a further rule does not match.
  std::sort(conflict_set.begin(), conflict_set.end());
  conflict_set.erase(std::unique(conflict_set.begin(), conflict_set.end()), conflict_set.end());
  for (size_t i = 0; i < syntax_.expected_conflicts.size(); i++) {
    if (syntax_.expected_conflicts[i] == conflict_set) {
      expected_used_[i] = 1;
      return;
    }
  }
  report_conflict(s, t, items, conflict_set, assoc_considered);
}

void Builder::report_conflict(ParseStateId s, Symbol t, const std::vector<const ParseItem*>& items,
                              const std::vector<Symbol>& conflict_set, bool assoc_considered) {
  const std::vector<Symbol>& path = out_.paths[s];
  const std::string la = name(t);
  std::string report;
  for (Symbol p : path) report += "  " + name(p);
  report += "  •  " + la + "  …\n\n";
  report += "Possible interpretations:\n\n";

  std::vector<std::pair<std::string, std::optional<std::string>>> lines;
  for (const ParseItem* item : items) {
    std::string line;
    // The symbols the item has already matched are the tail of the path: with 5 symbols and step
    // 2, 3 are printed ahead of the parenthesis. In a state that starts inside an extra the path
    // can be shorter than the step, and then it is printed whole.
    const size_t prefix = item->step <= path.size() ? path.size() - item->step : path.size();
    for (size_t i = 0; i < prefix; i++) line += "  " + name(path[i]);
    line += "  (" + syntax_.variables[item->variable].name;
    const auto& steps = item->production->steps;
    for (size_t i = 0; i < steps.size(); i++) {
      if (i == item->step) line += "  •";
      line += "  " + name(steps[i].symbol);
    }
    line += ")";
    if (item->is_done()) line += "  •  " + la + "  …";
    std::optional<std::string> suffix;
    const Precedence& prec = item->precedence();
    if (!prec.is_none()) {
      if (auto assoc = item->associativity())
        suffix = "(precedence: " + prec.to_string() + ", associativity: " +
                 (*assoc == Associativity::Left ? "Left" : "Right") + ")";
      else
        suffix = "(precedence: " + prec.to_string() + ")";
    }
    lines.emplace_back(std::move(line), std::move(suffix));
  }
  std::sort(lines.begin(), lines.end());
  size_t width = 0;
  for (const auto& l : lines) width = std::max(width, utf8_length(l.first));
  for (size_t k = 0; k < lines.size(); k++) {
    report += "  " + std::to_string(k + 1) + ":" + lines[k].first;
    if (lines[k].second) {
      // Pads to two spaces past the widest line: with a width of 40, a line of 34 gets 8.
      report += std::string(width - utf8_length(lines[k].first) + 2, ' ');
      report += *lines[k].second;
    }
    report += "\n";
  }

  report += "\nPossible resolutions:\n\n";
  std::vector<std::string> resolutions;
  auto variable_names = [&](bool done, bool dedupe_adjacent) {
    std::vector<std::string> names;
    for (const ParseItem* item : items) {
      if (item->is_done() != done) continue;
      const std::string& n = syntax_.variables[item->variable].name;
      if (dedupe_adjacent && !names.empty() && names.back() == n) continue;
      names.push_back(n);
    }
    return names;
  };
  if (conflict_set.size() > 1) {
    std::vector<std::string> shift_names = variable_names(false, true);
    if (!shift_names.empty())
      resolutions.push_back("Specify a higher precedence in " + join_quoted(shift_names, " and ") +
                            " than in the other rules.");
    for (const std::string& n : variable_names(true, false))
      resolutions.push_back("Specify a higher precedence in `" + n + "` than in the other rules.");
  }
  // Offered only when precedences tied, because associativity is not looked at otherwise.
  if (assoc_considered)
    resolutions.push_back("Specify a left or right associativity in " +
                          join_quoted(variable_names(true, true), ", "));
  std::vector<std::string> conflict_names;
  for (Symbol c : conflict_set) conflict_names.push_back(name(c));
  resolutions.push_back("Add a conflict for these rules: " + join_quoted(conflict_names, ", "));
  for (size_t k = 0; k < resolutions.size(); k++)
    report += "  " + std::to_string(k + 1) + ":  " + resolutions[k] + "\n";

  throw GenerateError("Unresolved conflict for symbol sequence:\n\n" + report);
}

ProductionInfoId Builder::production_id(const Production& production) {
  ParseTable& table = out_.table;
  table.max_aliased_production_length =
      std::max<uint32_t>(table.max_aliased_production_length,
                         static_cast<uint32_t>(production.steps.size()));
  if (auto it = production_ids_.find(&production); it != production_ids_.end()) return it->second;

  ProductionInfo info;
  for (const ProductionStep& step : production.steps) info.alias_sequence.push_back(step.alias);
  // Trailing steps without an alias are cut, so the sequence none, x, none is stored as none, x,
  // and a production without aliases gives an empty list.
  while (!info.alias_sequence.empty() && !info.alias_sequence.back())
    info.alias_sequence.pop_back();
  for (uint32_t i = 0; i < production.steps.size(); i++) {
    const ProductionStep& step = production.steps[i];
    if (step.field_name) info.field_map[*step.field_name].push_back({i, false});
    // The fields of a hidden child are listed at its position in the parent and marked inherited,
    // which tells them from a field set on the step itself.
    if (step.symbol.is_non_terminal() && syntax_.variables[step.symbol.index].is_hidden() &&
        step.symbol.index < variable_info_.size()) {
      for (const auto& [field, unused] : variable_info_[step.symbol.index].fields)
        info.field_map[field].push_back({i, true});
    }
  }
  InfoKey key;
  key.first = info.alias_sequence;
  for (const auto& [field, locations] : info.field_map) {
    auto& row = key.second.emplace_back(field, std::vector<std::pair<uint32_t, bool>>{});
    for (const FieldLocation& l : locations) row.second.emplace_back(l.index, l.inherited);
  }
  // The size is the index the new info will get, so the push below has to happen exactly when the
  // key was new.
  auto [it, inserted] = info_ids_.try_emplace(std::move(key), table.production_infos.size());
  if (inserted) table.production_infos.push_back(std::move(info));
  production_ids_[&production] = it->second;
  return it->second;
}

}  // namespace

// Named tokens print bare and other tokens in single quotes; both end markers read EOF. An index
// out of range throws through at().
std::string conflict_symbol_name(const SyntaxGrammar& syntax, const LexicalGrammar& lexical,
                                 Symbol s) {
  switch (s.kind) {
    case SymbolType::End:
    case SymbolType::EndOfNonTerminalExtra: return "EOF";
    case SymbolType::External: return syntax.external_tokens.at(s.index).name;
    case SymbolType::NonTerminal: return syntax.variables.at(s.index).name;
    case SymbolType::Terminal: {
      const LexicalVariable& v = lexical.variables.at(s.index);
      return v.kind == VariableType::Named ? v.name : "'" + v.name + "'";
    }
  }
  return "";
}

// The returned kernels point at productions owned by the inputs, which therefore have to outlive
// any use of those kernels.
ParseTableBuild build_parse_table(const SyntaxGrammar& syntax, const LexicalGrammar& lexical,
                                  const std::vector<VariableInfo>& variable_info,
                                  const ItemSetBuilder& builder) {
  return Builder(syntax, lexical, variable_info, builder).run();
}

// Gives an empty text when nothing is unused. A symbol that is not a known variable prints as a
// question mark.
std::string unnecessary_conflicts_warning(const SyntaxGrammar& syntax,
                                          const std::vector<std::vector<Symbol>>& unused) {
  if (unused.empty()) return "";
  std::vector<std::string> lines;
  for (const auto& list : unused) {
    std::vector<std::string> names;
    for (Symbol s : list)
      names.push_back(s.is_non_terminal() && s.index < syntax.variables.size()
                          ? syntax.variables[s.index].name
                          : std::string("?"));
    lines.push_back("  " + join_quoted(names, ", "));
  }
  std::sort(lines.begin(), lines.end());
  std::string out = "Warning: unnecessary conflicts\n";
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// Collects for each terminal the terminals that can come right after it, by joining the last
// tokens of a step with the first tokens of the next one in the same production.
std::vector<TokenSet> compute_following_tokens(const SyntaxGrammar& syntax,
                                               const LexicalGrammar& lexical,
                                               const InlinedProductionMap& inlines,
                                               const ItemSetBuilder& builder) {
  const uint32_t n = static_cast<uint32_t>(lexical.variables.size());
  std::vector<TokenSet> follow(n);
  auto visit = [&](const Production& p) {
    // Written as i + 1 < size because size - 1 would wrap around for an empty production.
    for (size_t i = 0; i + 1 < p.steps.size(); i++) {
      const Symbol a = p.steps[i].symbol;
      const Symbol b = p.steps[i + 1].symbol;
      const TokenSet& first = builder.first_set(b);
      const ReservedWordSetId r = builder.reserved_first(b);
      const TokenSet* reserved =
          r < syntax.reserved_word_sets.size() ? &syntax.reserved_word_sets[r] : nullptr;
      // If a can end in token 1 and b can begin with 2 or 3, follow[1] gains 2 and 3, and also the
      // words reserved at the start of b.
      builder.last_set(a).for_each_terminal([&](uint32_t t) {
        if (t >= n) return;
        follow[t].insert_all_terminals(first);
        if (reserved) follow[t].insert_all_terminals(*reserved);
      });
    }
  };
  for (const SyntaxVariable& v : syntax.variables)
    for (const Production& p : v.productions) visit(p);
  // Inlining can put steps side by side that are not neighbours in the grammar's own productions.
  for (const Production& p : inlines.productions) visit(p);

  TokenSet all;
  for (uint32_t i = 0; i < n; i++) all.insert(Symbol::terminal(i));
  for (Symbol e : syntax.extra_symbols) {
    if (!e.is_terminal() || e.index >= n) continue;
    // An extra can stand between two tokens, so it follows each terminal and each terminal follows
    // it.
    for (TokenSet& f : follow) f.insert(e);
    follow[e.index] = all;
  }
  return follow;
}

// Lists the symbols that occur in some state, in the order end, word token, other terminals,
// externals, non-terminals.
std::vector<Symbol> used_symbols(const ParseTable& table, const SyntaxGrammar& syntax,
                                 const LexicalGrammar& lexical) {
  std::vector<uint8_t> terminals(lexical.variables.size(), 0);
  std::vector<uint8_t> externals(syntax.external_tokens.size(), 0);
  std::vector<uint8_t> non_terminals(syntax.variables.size(), 0);
  for (const ParseState& state : table.states) {
    for (const auto& [sym, entry] : state.terminal_entries) {
      if (sym.is_terminal() && sym.index < terminals.size()) terminals[sym.index] = 1;
      else if (sym.is_external() && sym.index < externals.size()) externals[sym.index] = 1;
    }
    for (const auto& [sym, entry] : state.nonterminal_entries)
      if (sym.index < non_terminals.size()) non_terminals[sym.index] = 1;
  }
  std::vector<Symbol> out{Symbol::end()};
  for (uint32_t i = 0; i < terminals.size(); i++) {
    if (!terminals[i]) continue;
    Symbol s = Symbol::terminal(i);
    // With word token 5 and used terminals 2, 5, 7 the result is end, 5, 2, 7.
    if (syntax.word_token == s) out.insert(out.begin() + 1, s);
    else out.push_back(s);
  }
  for (uint32_t i = 0; i < externals.size(); i++)
    if (externals[i]) out.push_back(Symbol::external(i));
  for (uint32_t i = 0; i < non_terminals.size(); i++)
    if (non_terminals[i]) out.push_back(Symbol::non_terminal(i));
  return out;
}

// Gives each state the set of external tokens it can accept and shares one id between equal sets.
void populate_external_lex_states(ParseTable& table, const SyntaxGrammar& syntax) {
  std::unordered_map<uint32_t, uint32_t> external_of_terminal;
  for (uint32_t i = 0; i < syntax.external_tokens.size(); i++) {
    const auto& internal = syntax.external_tokens[i].corresponding_internal_token;
    if (internal && internal->is_terminal()) external_of_terminal[internal->index] = i;
  }
  // Id 0 is the empty set, so states without external tokens get 0.
  table.external_lex_states.assign(1, TokenSet{});
  std::unordered_map<TokenSet, uint32_t, TokenSetHash> ids;
  ids.emplace(TokenSet{}, 0);
  for (ParseState& state : table.states) {
    TokenSet set;
    for (const auto& [sym, entry] : state.terminal_entries) {
      if (sym.is_external()) {
        set.insert(sym);
      } else if (sym.is_terminal()) {
        // A terminal that corresponds to an external token makes that external token valid in the
        // state as well.
        auto it = external_of_terminal.find(sym.index);
        if (it != external_of_terminal.end()) set.insert(Symbol::external(it->second));
      }
    }
    auto [it, inserted] = ids.try_emplace(set, table.external_lex_states.size());
    if (inserted) table.external_lex_states.push_back(set);
    state.external_lex_state_id = it->second;
  }
}

}  // namespace qm
