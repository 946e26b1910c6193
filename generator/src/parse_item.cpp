/*
 * Decides when two LR(1) items count as the same and expands kernels of item sets into closures.
 * Two relations are kept apart: the key order picks the entry an item folds into, while the
 * stricter equality and its hash tell states apart. The builder's constructor works out the first
 * and last tokens of the variables, then the items a variable adds when expanded, ranked by key. A
 * closure merges these additions by rank in scratch slots and appends the kernel items, or falls
 * back to sorted insertion. Closure calls on one builder share that scratch, so they must not
 * overlap.
 */
#include "parse_item.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

namespace qm {

namespace {

// Compares the kind first and the value or name only between equal kinds, so a payload left over
// in another kind cannot affect the order.
int compare_precedence(const Precedence& a, const Precedence& b) {
  if (a.kind != b.kind) return a.kind < b.kind ? -1 : 1;
  if (a.kind == PrecedenceKind::Integer) return compare_by_less(a.value, b.value);
  if (a.kind == PrecedenceKind::Name) {
    int c = a.name.compare(b.name);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  return 0;
}

int compare_alias(const std::optional<Alias>& a, const std::optional<Alias>& b) {
  if (a.has_value() != b.has_value()) return a.has_value() ? 1 : -1;
  if (!a) return 0;
  int c = a->value.compare(b->value);
  if (c) return c < 0 ? -1 : 1;
  return compare_by_less(a->is_named, b->is_named);
}

int compare_field(const std::optional<std::string>& a, const std::optional<std::string>& b) {
  if (a.has_value() != b.has_value()) return a.has_value() ? 1 : -1;
  if (!a) return 0;
  int c = a->compare(*b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int compare_step(const ProductionStep& a, const ProductionStep& b) {
  if (int c = compare_by_less(a.symbol, b.symbol)) return c;
  if (int c = compare_precedence(a.precedence, b.precedence)) return c;
  if (int c = compare_by_less(a.associativity, b.associativity)) return c;
  if (int c = compare_alias(a.alias, b.alias)) return c;
  if (int c = compare_field(a.field_name, b.field_name)) return c;
  return compare_by_less(a.reserved_word_set_id, b.reserved_word_set_id);
}

size_t hash_string(const std::string& s) { return std::hash<std::string>{}(s); }

size_t hash_precedence(const Precedence& p) {
  size_t h = static_cast<size_t>(p.kind);
  if (p.kind == PrecedenceKind::Integer) hash_combine(h, static_cast<size_t>(p.value));
  if (p.kind == PrecedenceKind::Name) hash_combine(h, hash_string(p.name));
  return h;
}

// Covers what still counts of a step once the dot has passed it. The constants 1 and 2 mark a
// missing alias and a missing field, and doubling the string hash leaves the lowest bit to the
// named flag.
size_t hash_alias_field(const ProductionStep& s) {
  size_t h = 0;
  if (s.alias) hash_combine(h, hash_string(s.alias->value) * 2 + s.alias->is_named);
  else hash_combine(h, 1);
  if (s.field_name) hash_combine(h, hash_string(*s.field_name));
  else hash_combine(h, 2);
  return h;
}

size_t hash_step(const ProductionStep& s) {
  size_t h = SymbolHash{}(s.symbol);
  hash_combine(h, hash_precedence(s.precedence));
  hash_combine(h, s.associativity ? 1 + static_cast<size_t>(*s.associativity) : 0);
  hash_combine(h, hash_alias_field(s));
  hash_combine(h, s.reserved_word_set_id);
  return h;
}

// Has static lifetime because precedence() hands out a reference to it for items at step 0.
const Precedence kNoPrecedence;

}  // namespace

// ---------------------------------------------------------------- items

ParseItem ParseItem::start() {
  // Items keep a bare pointer to their production, so this one is static: it outlives the items,
  // and every start item shares its address. Its single step is variable 0, the root of the
  // grammar.
  static const Production production = [] {
    Production p;
    ProductionStep step;
    step.symbol = Symbol::non_terminal(0);
    step.reserved_word_set_id = UINT32_MAX;
    p.steps.push_back(step);
    return p;
  }();
  ParseItem item;
  item.variable = AUGMENTED_VARIABLE;
  item.production = &production;
  return item;
}

const Precedence& ParseItem::precedence() const {
  return step == 0 ? kNoPrecedence : production->steps[step - 1].precedence;
}

std::optional<Associativity> ParseItem::associativity() const {
  if (step == 0) return std::nullopt;
  return production->steps[step - 1].associativity;
}

// From the dot onward whole steps are compared, before it only alias and field name, so items that
// differ just in the symbols already matched get equal keys and fold together. The inherits flag
// takes no part either; items_equal looks at that.
int compare_item_keys(const ParseItem& a, const ParseItem& b) {
  if (int c = compare_by_less(a.step, b.step)) return c;
  if (int c = compare_by_less(a.variable, b.variable)) return c;
  // One production pointer with the same step makes the remaining parts equal. Different pointers
  // are compared by content and not by address, which keeps the order the same from run to run.
  if (a.production == b.production) return 0;
  if (int c = compare_by_less(a.production->dynamic_precedence,
                              b.production->dynamic_precedence))
    return c;
  if (int c = compare_by_less(a.production->steps.size(), b.production->steps.size())) return c;
  // The step just before the dot still matters for resolving conflicts, so its precedence and
  // associativity belong to the key although the loop below skips them for passed steps.
  if (int c = compare_precedence(a.precedence(), b.precedence())) return c;
  if (int c = compare_by_less(a.associativity(), b.associativity())) return c;
  const auto& sa = a.production->steps;
  const auto& sb = b.production->steps;
  for (size_t i = 0; i < sa.size(); i++) {
    if (i < a.step) {
      if (int c = compare_alias(sa[i].alias, sb[i].alias)) return c;
      if (int c = compare_field(sa[i].field_name, sb[i].field_name)) return c;
    } else {
      if (int c = compare_step(sa[i], sb[i])) return c;
    }
  }
  return 0;
}

bool items_equal(const ParseItem& a, const ParseItem& b) {
  if (a.step != b.step || a.variable != b.variable || a.inherits != b.inherits) return false;
  // Besides step, variable and inherits, the parts compared come from the production, so a shared
  // pointer settles the rest.
  if (a.production == b.production) return true;
  const auto& pa = *a.production;
  const auto& pb = *b.production;
  if (pa.dynamic_precedence != pb.dynamic_precedence || pa.steps.size() != pb.steps.size())
    return false;
  if (!(a.precedence() == b.precedence()) || a.associativity() != b.associativity()) return false;
  for (size_t i = 0; i < pa.steps.size(); i++) {
    const auto& x = pa.steps[i];
    const auto& y = pb.steps[i];
    if (i < a.step) {
      if (!(x.alias == y.alias) || x.field_name != y.field_name) return false;
      // A hidden child's fields depend on which variable it is, so the matched symbols count once
      // the flag is set.
      if (a.inherits && x.symbol != y.symbol) return false;
    } else if (x != y) {
      return false;
    }
  }
  return true;
}

// Must mix in nothing that items_equal ignores, or equal items could land in different buckets.
// Symbols before the dot therefore go in just when inherits is set, as there.
size_t hash_item(const ParseItem& a) {
  size_t h = a.step;
  hash_combine(h, a.variable);
  hash_combine(h, a.inherits);
  const auto& p = *a.production;
  hash_combine(h, static_cast<size_t>(p.dynamic_precedence));
  hash_combine(h, p.steps.size());
  hash_combine(h, hash_precedence(a.precedence()));
  auto assoc = a.associativity();
  hash_combine(h, assoc ? 1 + static_cast<size_t>(*assoc) : 0);
  for (size_t i = 0; i < p.steps.size(); i++) {
    const auto& s = p.steps[i];
    if (i < a.step) {
      hash_combine(h, hash_alias_field(s));
      if (a.inherits) hash_combine(h, SymbolHash{}(s.symbol));
    } else {
      hash_combine(h, hash_step(s));
    }
  }
  return h;
}

// ------------------------------------------------------------- item sets

ItemSetEntry& ItemSet::find_or_insert(const ParseItem& item) {
  // Binary search over [lo, hi) for an equal key. When none is found, lo is the first entry with a
  // larger key, so inserting there keeps the order. The returned reference holds until the next
  // insertion moves the vector's elements.
  size_t lo = 0, hi = entries.size();
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    int c = compare_item_keys(entries[mid].item, item);
    if (c == 0) return entries[mid];
    if (c < 0) lo = mid + 1;
    else hi = mid;
  }
  ItemSetEntry e;
  e.item = item;
  return *entries.insert(entries.begin() + lo, std::move(e));
}

bool operator==(const ItemSet& a, const ItemSet& b) {
  if (a.entries.size() != b.entries.size()) return false;
  for (size_t i = 0; i < a.entries.size(); i++) {
    const auto& x = a.entries[i];
    const auto& y = b.entries[i];
    if (x.following_reserved != y.following_reserved || x.lookaheads != y.lookaheads ||
        !items_equal(x.item, y.item))
      return false;
  }
  return true;
}

size_t ItemSet::hash() const {
  size_t h = entries.size();
  for (const auto& e : entries) {
    hash_combine(h, hash_item(e.item));
    hash_combine(h, e.lookaheads.hash());
    hash_combine(h, e.following_reserved);
  }
  return h;
}

// --------------------------------------------------------------- builder

namespace {

// Walks the productions that can begin (or end) `root`, calling `visit` with
// every non-empty production met.
template <class F>
void walk_edge_productions(const SyntaxGrammar& syntax, uint32_t root, bool from_end,
                           std::vector<uint8_t>& visited, std::vector<uint32_t>& stack, F&& visit) {
  // The root is not marked visited, so a recursive root is walked a second time and its steps are
  // visited again. Callers must therefore pass a visit that can repeat without harm, such as a set
  // insertion or a maximum.
  std::fill(visited.begin(), visited.end(), 0);
  stack.clear();
  stack.push_back(root);
  while (!stack.empty()) {
    uint32_t m = stack.back();
    stack.pop_back();
    for (const auto& p : syntax.variables[m].productions) {
      if (p.steps.empty()) continue;
      const ProductionStep& s = from_end ? p.steps.back() : p.steps.front();
      visit(s);
      if (s.symbol.is_non_terminal() && !visited[s.symbol.index]) {
        visited[s.symbol.index] = 1;
        stack.push_back(s.symbol.index);
      }
    }
  }
}

}  // namespace

ItemSetBuilder::ItemSetBuilder(const SyntaxGrammar& syntax, const LexicalGrammar& lexical,
                               const InlinedProductionMap& inlines)
    : syntax_(syntax), inlines_(inlines) {
  const size_t nv = syntax.variables.size();
  terminal_sets_.resize(lexical.variables.size());
  for (uint32_t i = 0; i < terminal_sets_.size(); i++) terminal_sets_[i].insert(Symbol::terminal(i));
  external_sets_.resize(syntax.external_tokens.size());
  for (uint32_t i = 0; i < external_sets_.size(); i++) external_sets_[i].insert(Symbol::external(i));
  end_set_.insert(Symbol::end());
  eonte_set_.insert(Symbol::end_of_nonterminal_extra());

  first_sets_.resize(nv);
  last_sets_.resize(nv);
  reserved_first_.assign(nv, 0);
  std::vector<uint8_t> visited(nv);
  std::vector<uint32_t> stack;
  for (uint32_t i = 0; i < nv; i++) {
    TokenSet& first = first_sets_[i];
    ReservedWordSetId& rfirst = reserved_first_[i];
    walk_edge_productions(syntax, i, false, visited, stack, [&](const ProductionStep& s) {
      if (!s.symbol.is_non_terminal()) first.insert(s.symbol);
      rfirst = std::max(rfirst, s.reserved_word_set_id);
    });
    TokenSet& last = last_sets_[i];
    walk_edge_productions(syntax, i, true, visited, stack, [&](const ProductionStep& s) {
      if (!s.symbol.is_non_terminal()) last.insert(s.symbol);
    });
  }

  std::vector<uint8_t> is_inlined(nv, 0);
  for (Symbol s : syntax.variables_to_inline)
    if (s.is_non_terminal() && s.index < nv) is_inlined[s.index] = 1;

  // Closure additions of each non-terminal.
  struct Info {
    TokenSet lookaheads;
    ReservedWordSetId reserved = 0;
    bool propagates = false;
    bool present = false;
  };
  // Work item: variable n can be followed by these tokens. The set is held by pointer, which works
  // because the sets it can point to stay unchanged during this loop.
  struct Pending {
    uint32_t n;
    const TokenSet* lookaheads;
    ReservedWordSetId reserved;
    bool propagates;
  };
  const TokenSet empty;
  additions_.resize(nv);
  std::vector<Info> info(nv);
  std::vector<uint32_t> present;
  std::vector<Pending> pending;
  for (uint32_t i = 0; i < nv; i++) {
    for (uint32_t n : present) info[n] = Info();
    present.clear();
    pending.clear();
    // The variable itself starts with no tokens of its own, but whatever follows it in an item
    // propagates to its productions.
    pending.push_back({i, &empty, 0, true});
    while (!pending.empty()) {
      Pending cur = pending.back();
      pending.pop_back();
      Info& rec = info[cur.n];
      if (!rec.present) {
        rec.present = true;
        present.push_back(cur.n);
      }
      bool changed = rec.lookaheads.insert_all(*cur.lookaheads);
      if (cur.reserved > rec.reserved) {
        rec.reserved = cur.reserved;
        changed = true;
      }
      if (cur.propagates && !rec.propagates) changed = true;
      rec.propagates = rec.propagates || cur.propagates;
      // Tokens, reserved id and flag only grow, and a visit that adds nothing stops here, so the
      // loop ends on left-recursive variables as well.
      if (!changed) continue;
      for (const auto& p : syntax.variables[cur.n].productions) {
        if (p.steps.empty() || !p.steps[0].symbol.is_non_terminal()) continue;
        uint32_t m = p.steps[0].symbol.index;
        // For a production m y, m is followed by the first tokens of y and nothing from outside
        // reaches it; for a production of m alone, m inherits what follows n.
        if (p.steps.size() > 1) {
          Symbol y = p.steps[1].symbol;
          pending.push_back({m, &first_set(y), reserved_first(y), false});
        } else {
          // Passing on what this visit brought is enough, since earlier visits passed on their own
          // share.
          pending.push_back({m, cur.lookaheads, cur.reserved, cur.propagates});
        }
      }
    }
    // The order of discovery depends on the work stack; sorting by variable index makes the list
    // order independent of it.
    std::sort(present.begin(), present.end());
    auto& list = additions_[i];
    std::unordered_set<ParseItem, ParseItemHash, ParseItemEq> seen;
    for (uint32_t n : present) {
      // An inlined variable was walked above for the sake of the variables it begins with, but
      // gets no items of its own.
      if (is_inlined[n]) continue;
      const Info& rec = info[n];
      for (const auto& p : syntax.variables[n].productions) {
        ParseItem base;
        base.variable = n;
        base.production = &p;
        auto push = [&](const ParseItem& item) {
          // Equal items have the same variable and hence the same record, so dropping the repeat
          // loses no lookaheads.
          if (!seen.insert(item).second) return;
          list.push_back({item, rec.lookaheads, rec.reserved, rec.propagates});
        };
        if (const auto* repl = inlines.inlined_productions(&p, 0)) {
          for (size_t q : *repl) push(base.with_production(&inlines.productions[q]));
        } else {
          push(base);
        }
      }
    }
  }

  // Rank every addition item by its key; items with equal keys share a rank.
  std::vector<ClosureAddition*> all;
  for (auto& list : additions_)
    for (auto& a : list) all.push_back(&a);
  std::vector<ClosureAddition*> order = all;
  std::stable_sort(order.begin(), order.end(), [](const ClosureAddition* x, const ClosureAddition* y) {
    return compare_item_keys(x->item, y->item) < 0;
  });
  // Sorted keys A, A, B get ranks 0, 0, 1, which needs two slots.
  uint32_t rank = 0;
  for (size_t i = 0; i < order.size(); i++) {
    if (i > 0 && compare_item_keys(order[i - 1]->item, order[i]->item) != 0) rank++;
    order[i]->rank = rank;
  }
  slots_.resize(order.empty() ? 0 : rank + 1);
}

const TokenSet& ItemSetBuilder::first_set(Symbol s) const {
  switch (s.kind) {
    case SymbolType::Terminal: return terminal_sets_.at(s.index);
    case SymbolType::External: return external_sets_.at(s.index);
    case SymbolType::NonTerminal: return first_sets_.at(s.index);
    case SymbolType::End: return end_set_;
    case SymbolType::EndOfNonTerminalExtra: return eonte_set_;
  }
  return end_set_;
}

const TokenSet& ItemSetBuilder::last_set(Symbol s) const {
  if (s.is_non_terminal()) return last_sets_.at(s.index);
  return first_set(s);
}

ReservedWordSetId ItemSetBuilder::reserved_first(Symbol s) const {
  return s.is_non_terminal() ? reserved_first_.at(s.index) : 0;
}

// For A with the dot before B y, B's items get the first tokens of y; with the dot before a final
// B they get la. la must not belong to an entry of set, because inserting there may move the
// entries.
void ItemSetBuilder::add_to_closure(ItemSet& set, const ParseItem& item, const TokenSet& la,
                                    ReservedWordSetId rw) const {
  if (const ProductionStep* next = item.next_step(); next && next->symbol.is_non_terminal()) {
    const TokenSet* follow;
    ReservedWordSetId follow_reserved;
    if (item.step + 1 < item.length()) {
      Symbol y = item.production->steps[item.step + 1].symbol;
      follow = &first_set(y);
      follow_reserved = reserved_first(y);
    } else {
      follow = &la;
      follow_reserved = rw;
    }
    const std::optional<Symbol>& word = syntax_.word_token;
    for (const ClosureAddition& a : additions_[next->symbol.index]) {
      ItemSetEntry& e = set.find_or_insert(a.item);
      e.lookaheads.insert_all(a.lookaheads);
      // A reserved id applies to the word token, so it counts just when that token is among the
      // lookaheads that bring it.
      if (word && a.lookaheads.contains(*word))
        e.following_reserved = std::max(e.following_reserved, a.reserved);
      if (a.propagates) {
        e.lookaheads.insert_all(*follow);
        if (word && follow->contains(*word))
          e.following_reserved = std::max(e.following_reserved, follow_reserved);
      }
    }
  }
  ItemSetEntry& e = set.find_or_insert(item);
  e.lookaheads.insert_all(la);
  e.following_reserved = std::max(e.following_reserved, rw);
}

// Gathers the same lookaheads and reserved ids as add_to_closure, but additions go to the slot of
// their rank, which replaces the key search; just the item itself is inserted into rest.
void ItemSetBuilder::fast_add(ItemSet& rest, const ParseItem& item, const TokenSet& la,
                              ReservedWordSetId rw) const {
  if (const ProductionStep* next = item.next_step(); next && next->symbol.is_non_terminal()) {
    const TokenSet* follow;
    ReservedWordSetId follow_reserved;
    if (item.step + 1 < item.length()) {
      Symbol y = item.production->steps[item.step + 1].symbol;
      follow = &first_set(y);
      follow_reserved = reserved_first(y);
    } else {
      follow = &la;
      follow_reserved = rw;
    }
    const std::optional<Symbol>& word = syntax_.word_token;
    const bool follow_has_word = word && follow->contains(*word);
    for (const ClosureAddition& a : additions_[next->symbol.index]) {
      Slot& e = slots_[a.rank];
      // A null item marks a slot not used in this closure yet. Additions with equal keys share a
      // rank, so the first one supplies the item and later ones merge into it.
      if (!e.item) {
        e.item = &a.item;
        touched_.push_back(a.rank);
        e.lookaheads = a.lookaheads;
      } else {
        e.lookaheads.insert_all(a.lookaheads);
      }
      if (word && a.lookaheads.contains(*word)) e.reserved = std::max(e.reserved, a.reserved);
      if (a.propagates) {
        e.lookaheads.insert_all(*follow);
        if (follow_has_word) e.reserved = std::max(e.reserved, follow_reserved);
      }
    }
  }
  ItemSetEntry& e = rest.find_or_insert(item);
  e.lookaheads.insert_all(la);
  e.following_reserved = std::max(e.following_reserved, rw);
}

// Items added from a non-terminal are all at step 0 and sort before every
// kernel item (step > 0, or the augmented start item, whose variable is the
// largest), so the set is the ranked additions followed by the kernel items.
bool ItemSetBuilder::fast_closure(const ItemSet& kernel, ItemSet& result) const {
  ItemSet rest;
  touched_.clear();
  for (const ItemSetEntry& entry : kernel.entries) {
    if (const auto* repl = inlines_.inlined_productions(entry.item.production, entry.item.step)) {
      for (size_t q : *repl)
        fast_add(rest, entry.item.with_production(&inlines_.productions[q]), entry.lookaheads,
                 entry.following_reserved);
    } else {
      fast_add(rest, entry.item, entry.lookaheads, entry.following_reserved);
    }
  }
  bool ok = true;
  // An item at step 0 could have the same key as an addition or sort among them, so appending rest
  // would break the order; the caller then takes the slow path.
  for (const ItemSetEntry& e : rest.entries)
    if (e.item.step == 0 && !e.item.is_augmented()) ok = false;
  // Ranks follow key order, so walking them sorted lets entries be appended without a search.
  std::sort(touched_.begin(), touched_.end());
  if (ok) result.entries.reserve(touched_.size() + rest.entries.size());
  for (uint32_t r : touched_) {
    Slot& sl = slots_[r];
    if (ok) {
      ItemSetEntry e;
      e.item = *sl.item;
      e.lookaheads = std::move(sl.lookaheads);
      e.following_reserved = sl.reserved;
      result.entries.push_back(std::move(e));
    }
    // Slots are cleared even when the result is abandoned, since the next closure relies on
    // finding them empty.
    sl.item = nullptr;
    sl.lookaheads = TokenSet();
    sl.reserved = 0;
  }
  touched_.clear();
  if (!ok) return false;
  for (ItemSetEntry& e : rest.entries) result.entries.push_back(std::move(e));
  return true;
}

ItemSet ItemSetBuilder::closure(const ItemSet& kernel) const {
  ItemSet result;
  if (fast_closure(kernel, result)) return result;
  result.entries.clear();
  for (const ItemSetEntry& entry : kernel.entries) {
    // A kernel item whose next symbol is inlined is replaced by one item per expanded production,
    // at the same step and with the same lookaheads.
    if (const auto* repl = inlines_.inlined_productions(entry.item.production, entry.item.step)) {
      for (size_t q : *repl)
        add_to_closure(result, entry.item.with_production(&inlines_.productions[q]),
                       entry.lookaheads, entry.following_reserved);
    } else {
      add_to_closure(result, entry.item, entry.lookaheads, entry.following_reserved);
    }
  }
  return result;
}

}  // namespace qm
