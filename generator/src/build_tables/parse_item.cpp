/*
 * Orders, compares and hashes parse items and computes closures of item sets. The ItemSetBuilder
 * constructor derives first and last sets, then the closure additions of each non-terminal, and
 * ends in number_items, which gives items integer ids and ranks and turns token sets into bit
 * rows. The main closure works on those ids and rows; its ItemSet overload converts through
 * compact and expand. Ranks follow compare_item_keys and identities follow items_equal, so a
 * change to either must be repeated in classify_items. Productions are looked up by address, so
 * they must not move while the builder is in use.
 */
#include "parse_item.h"
#include "model/stage_threads.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <unordered_set>

namespace qm {

namespace {

// Returns -1, 0 or 1. The value or name counts only for the kind that uses it, so two precedences
// of any other shared kind are equal whatever those members hold.
int compare_precedence(const Precedence& a, const Precedence& b) {
  if (a.kind != b.kind) return a.kind < b.kind ? -1 : 1;
  if (a.kind == PrecedenceKind::Integer) return compare_by_less(a.value, b.value);
  if (a.kind == PrecedenceKind::Name) {
    int c = a.name.compare(b.name);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  return 0;
}

// A missing alias sorts before a present one; then the value decides, and an unnamed alias
// precedes a named one with the same value.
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

// classify_items ranks whole steps with operator< of ProductionStep instead of calling this, so
// the two orders have to agree or ranks stop matching compare_item_keys.
int compare_step(const ProductionStep& a, const ProductionStep& b) {
  if (int c = compare_by_less(a.symbol, b.symbol)) return c;
  if (int c = compare_precedence(a.precedence, b.precedence)) return c;
  if (int c = compare_by_less(a.associativity, b.associativity)) return c;
  if (int c = compare_alias(a.alias, b.alias)) return c;
  if (int c = compare_field(a.field_name, b.field_name)) return c;
  return compare_by_less(a.reserved_word_set_id, b.reserved_word_set_id);
}

size_t hash_string(const std::string& s) { return std::hash<std::string>{}(s); }

// Mixes in just the member that the kind makes significant, as compare_precedence does; a leftover
// value under another kind must not separate equal precedences.
size_t hash_precedence(const Precedence& p) {
  size_t h = static_cast<size_t>(p.kind);
  if (p.kind == PrecedenceKind::Integer) hash_combine(h, static_cast<size_t>(p.value));
  if (p.kind == PrecedenceKind::Name) hash_combine(h, hash_string(p.name));
  return h;
}

size_t hash_alias_field(const ProductionStep& s) {
  size_t h = 0;
  // Doubling the string hash frees the lowest bit for is_named: a hash of 10 gives 20 unnamed and
  // 21 named. The constants 1 and 2 stand for an absent alias and an absent field.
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

// precedence() returns a reference, so the value for an item at step 0 needs an object that
// outlives the call.
const Precedence kNoPrecedence;

}  // namespace

// ---------------------------------------------------------------- items

ParseItem ParseItem::start() {
  // One static production serves every start item, so its address stays the same and can be used
  // as a key in first_item_. Its single step is the grammar's first variable.
  static const Production production = [] {
    Production p;
    ProductionStep step;
    step.symbol = Symbol::non_terminal(0);
    step.reserved_word_set_id = UINT32_MAX;
    p.steps.push_back(step);
    return p;
  }();
  ParseItem item;
  item.variable = kAugmentedVariable;
  item.production = &production;
  return item;
}

const Precedence& ParseItem::precedence() const {
  // An item takes its precedence from the step just before the dot: at step 2 that is steps[1]. At
  // step 0 nothing has been passed yet.
  return step == 0 ? kNoPrecedence : production->steps[step - 1].precedence;
}

std::optional<Associativity> ParseItem::associativity() const {
  if (step == 0) return std::nullopt;
  return production->steps[step - 1].associativity;
}

// Orders items by what still matters at their position. Before the dot only alias and field count,
// from the dot on the whole step does. `inherits` and the symbols already passed are left out, so
// two items can compare as 0 here and still differ under items_equal.
int compare_item_keys(const ParseItem& a, const ParseItem& b) {
  if (int c = compare_by_less(a.step, b.step)) return c;
  if (int c = compare_by_less(a.variable, b.variable)) return c;
  // Step and variable are equal by now, so sharing the production settles all the remaining
  // comparisons.
  if (a.production == b.production) return 0;
  if (int c = compare_by_less(a.production->dynamic_precedence,
                              b.production->dynamic_precedence))
    return c;
  // Equal lengths are needed before the loop below, which indexes both step lists with one
  // counter.
  if (int c = compare_by_less(a.production->steps.size(), b.production->steps.size())) return c;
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

// Stricter than a zero from compare_item_keys: `inherits` must match, and when it is set the
// symbols before the dot must match too.
bool items_equal(const ParseItem& a, const ParseItem& b) {
  if (a.step != b.step || a.variable != b.variable || a.inherits != b.inherits) return false;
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
      if (a.inherits && x.symbol != y.symbol) return false;
    } else if (x != y) {
      return false;
    }
  }
  return true;
}

// Has to mix in no more than items_equal compares. Symbols before the dot therefore enter only
// with `inherits`; hashing them otherwise would give equal items different hashes.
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
  // Binary search over entries kept in compare_item_keys order. On a tie the entry already there
  // is returned with its own item, even if `inherits` differs. The returned reference does not
  // survive a later insertion.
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

// Compares entry by entry, so it relies on both sets being in the same order. The item comparison
// comes last because it is the one that may walk whole productions.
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
  // `visited` needs a slot per variable. The root is not marked at the start, so a recursive
  // grammar may walk it twice, which does not alter the sets and maxima the callers collect. Other
  // variables are pushed at most once, so the walk ends.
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

// ------------------------------------------------------ item classification

// Rank (compare_item_keys order, equal keys sharing one) and identity
// (items_equal classes, numbered in order of first item) of every item.
struct ItemClasses {
  // Both vectors are indexed by ItemId. Items that differ only in `inherits` share a rank but have
  // separate identities.
  std::vector<uint32_t> rank, identity;
  uint32_t rank_count = 0;
};

// The items of owner o (a variable and one of its productions) are
// bases[o] + 2 * step + inherits. The steps of the productions are interned
// first, so that item keys compare as sequences of integers: each distinct
// step gets its position in step order, in (alias, field) order and in
// precedence order. Items with the same step and variable are then sorted
// group by group, since those two lead the key.
ItemClasses classify_items(const std::vector<std::pair<uint32_t, const Production*>>& owners,
                           const std::vector<ItemId>& bases, size_t item_count) {
  const size_t n_owners = owners.size();
  // Prefix sums of the production lengths: lengths 3, 0 and 2 give offsets 0, 3, 3, 5. Step i of
  // owner o sits at offset[o] + i, and an owner without steps has an empty range.
  std::vector<uint32_t> offset(n_owners + 1, 0);
  for (size_t o = 0; o < n_owners; o++)
    offset[o + 1] = offset[o] + static_cast<uint32_t>(owners[o].second->steps.size());
  const size_t n_steps = offset[n_owners];
  auto step_at = [&](size_t o, size_t i) -> const ProductionStep& {
    return owners[o].second->steps[i];
  };

  // Distinct steps by ==: hashed on threads, then interned in shards by hash.
  std::vector<size_t> hashes(n_steps);
  // Each owner writes its own stretch of `hashes`, so the threads need no locking.
  parallel_for(n_owners, ItemCost{200}, [&](size_t o) {
    for (uint32_t i = 0; i < offset[o + 1] - offset[o]; i++)
      hashes[offset[o] + i] = hash_step(step_at(o, i));
  });
  std::vector<size_t> owner_of_step(n_steps);
  for (size_t o = 0; o < n_owners; o++)
    std::fill(owner_of_step.begin() + offset[o], owner_of_step.begin() + offset[o + 1], o);
  auto step_ref = [&](size_t at) -> const ProductionStep& {
    const size_t o = owner_of_step[at];
    return step_at(o, at - offset[o]);
  };
  // The low four hash bits choose the shard and the bits above them the slot. Equal steps have
  // equal hashes and so meet in the same shard, which lets the shards work without looking at each
  // other.
  constexpr size_t kShards = 16;
  std::vector<std::vector<uint32_t>> shard_reps(kShards);  // a step position per distinct step
  std::vector<uint32_t> local_id(n_steps);
  // Every shard scans all positions in order and skips those of other shards. Local ids thus
  // follow first appearance and do not depend on how many threads run.
  parallel_for(kShards, std::min(kShards, workers_for(n_steps, ItemCost{50})), [&](size_t sh, size_t) {
    std::vector<uint32_t>& reps = shard_reps[sh];
    // Open addressing with linear probing. The size stays a power of two for the mask, and the
    // table is at most half full, so a probe always reaches an empty slot.
    std::vector<uint32_t> slots(64, UINT32_MAX);  // rep index
    auto place = [&](std::vector<uint32_t>& table, uint32_t r) {
      const size_t mask = table.size() - 1;
      size_t i = (hashes[reps[r]] >> 4) & mask;
      while (table[i] != UINT32_MAX) i = (i + 1) & mask;
      table[i] = r;
    };
    for (size_t at = 0; at < n_steps; at++) {
      const size_t h = hashes[at];
      if ((h & (kShards - 1)) != sh) continue;
      const size_t mask = slots.size() - 1;
      size_t i = (h >> 4) & mask;
      uint32_t found = UINT32_MAX;
      for (; slots[i] != UINT32_MAX; i = (i + 1) & mask) {
        const uint32_t r = slots[i];
        // Comparing the stored hashes first avoids most full step comparisons.
        if (hashes[reps[r]] == h && step_ref(reps[r]) == step_ref(at)) {
          found = r;
          break;
        }
      }
      if (found == UINT32_MAX) {
        found = static_cast<uint32_t>(reps.size());
        reps.push_back(static_cast<uint32_t>(at));
        // The 33rd representative makes 66 > 64 and doubles the table. The rebuild loop already
        // places the new one, so slots[i], an index into the old table, is written only when
        // nothing grew.
        if (2 * reps.size() > slots.size()) {
          std::vector<uint32_t> bigger(slots.size() * 2, UINT32_MAX);
          for (uint32_t r = 0; r < reps.size(); r++) place(bigger, r);
          slots.swap(bigger);
        } else {
          slots[i] = found;
        }
      }
      local_id[at] = found;
    }
  });
  // Turns shard-local ids into global ones: if the first two shards hold 5 and 3 distinct steps,
  // their ids start at 0 and 5 and the third shard's at 8.
  std::vector<uint32_t> shard_base(kShards + 1, 0);
  for (size_t sh = 0; sh < kShards; sh++)
    shard_base[sh + 1] = shard_base[sh] + static_cast<uint32_t>(shard_reps[sh].size());
  const uint32_t n_distinct = shard_base[kShards];
  std::vector<const ProductionStep*> distinct(n_distinct);
  for (size_t sh = 0; sh < kShards; sh++)
    for (size_t r = 0; r < shard_reps[sh].size(); r++)
      distinct[shard_base[sh] + r] = &step_ref(shard_reps[sh][r]);

  // Positions of the distinct steps in the three orders; equal values share one.
  auto ranks_by = [&](auto&& less) {
    // Produces dense ranks: values 4, 7, 7, 9 get 0, 1, 1, 2. The sort may leave equal steps in
    // any order, since the rank rises only where the neighbour is strictly smaller.
    std::vector<uint32_t> order(n_distinct), rank(n_distinct);
    for (uint32_t u = 0; u < n_distinct; u++) order[u] = u;
    std::sort(order.begin(), order.end(),
              [&](uint32_t a, uint32_t b) { return less(*distinct[a], *distinct[b]); });
    uint32_t r = 0;
    for (size_t i = 0; i < order.size(); i++) {
      if (i > 0 && less(*distinct[order[i - 1]], *distinct[order[i]])) r++;
      rank[order[i]] = r;
    }
    return rank;
  };
  const std::vector<uint32_t> step_rank =
      ranks_by([](const ProductionStep& a, const ProductionStep& b) { return a < b; });
  const std::vector<uint32_t> alias_field_rank =
      ranks_by([](const ProductionStep& a, const ProductionStep& b) {
        return std::tie(a.alias, a.field_name) < std::tie(b.alias, b.field_name);
      });
  const std::vector<uint32_t> precedence_rank =
      ranks_by([](const ProductionStep& a, const ProductionStep& b) {
        return a.precedence < b.precedence;
      });

  // Per step position: what the key compares before the dot (alias and
  // field) and from the dot on (the whole step).
  std::vector<uint32_t> before(n_steps), after(n_steps), unique(n_steps);
  parallel_for(n_owners, ItemCost{50}, [&](size_t o) {
    for (uint32_t at = offset[o]; at < offset[o + 1]; at++) {
      // The shard is recovered from the hash bits, the same ones that placed the step there, and
      // its base is added to the local id.
      const uint32_t u = shard_base[hashes[at] & (kShards - 1)] + local_id[at];
      unique[at] = u;
      before[at] = alias_field_rank[u];
      after[at] = step_rank[u];
    }
  });
  hashes = {};
  local_id = {};
  owner_of_step = {};

  // An absent associativity maps to 0 and so sorts first, as an empty optional does under
  // operator<.
  auto assoc_code = [](const std::optional<Associativity>& a) -> uint32_t {
    return a ? 1 + static_cast<uint32_t>(*a) : 0;
  };
  // compare_item_keys for two owners of one variable at step k.
  auto compare_at = [&](uint32_t k, uint32_t a, uint32_t b) -> int {
    // Follows compare_item_keys from the production check on; step and variable are left out
    // because the members of a group share them. The comparisons must keep the same sequence as
    // there.
    const Production* pa = owners[a].second;
    const Production* pb = owners[b].second;
    if (pa == pb) return 0;
    if (int c = compare_by_less(pa->dynamic_precedence, pb->dynamic_precedence)) return c;
    const uint32_t len = offset[a + 1] - offset[a];
    if (int c = compare_by_less(len, offset[b + 1] - offset[b])) return c;
    const uint32_t oa = offset[a], ob = offset[b];
    if (k > 0) {
      // The item's own precedence and associativity belong to the step before the dot, hence k -
      // 1.
      const uint32_t ua = unique[oa + k - 1], ub = unique[ob + k - 1];
      if (int c = compare_by_less(precedence_rank[ua], precedence_rank[ub])) return c;
      if (int c = compare_by_less(assoc_code(distinct[ua]->associativity),
                                  assoc_code(distinct[ub]->associativity)))
        return c;
    }
    for (uint32_t i = 0; i < k; i++)
      if (before[oa + i] != before[ob + i]) return before[oa + i] < before[ob + i] ? -1 : 1;
    for (uint32_t i = k; i < len; i++)
      if (after[oa + i] != after[ob + i]) return after[oa + i] < after[ob + i] ? -1 : 1;
    return 0;
  };

  // Owners by variable (the augmented one last), longest productions first.
  std::vector<uint32_t> by_variable(n_owners);
  for (uint32_t o = 0; o < n_owners; o++) by_variable[o] = o;
  auto length = [&](uint32_t o) { return offset[o + 1] - offset[o]; };
  // With the longest productions first, the owners of a variable that reach step k form a prefix
  // of its segment, so raising k only has to cut from the end.
  std::sort(by_variable.begin(), by_variable.end(), [&](uint32_t a, uint32_t b) {
    if (owners[a].first != owners[b].first) return owners[a].first < owners[b].first;
    if (length(a) != length(b)) return length(a) > length(b);
    return a < b;
  });
  // One variable's stretch of by_variable. `end` shrinks as k grows while `longest` keeps the
  // original maximum.
  struct Segment {
    uint32_t begin, end, longest;
  };
  std::vector<Segment> segments;
  uint32_t longest = 0;
  for (uint32_t i = 0; i < n_owners; i++) {
    if (i == 0 || owners[by_variable[i]].first != owners[by_variable[i - 1]].first)
      segments.push_back({i, i, length(by_variable[i])});
    segments.back().end = i + 1;
    longest = std::max(longest, length(by_variable[i]));
  }
  // Groups in key order: by step, then by variable.
  struct Group {
    uint32_t step, begin, count;  // members[begin, begin + count)
    uint32_t source;              // in by_variable
    uint32_t runs = 0;
  };
  std::vector<Group> groups;
  uint32_t members_size = 0;
  // k includes the full length, because the dot may stand after the last step. Lengths 3, 1, 1
  // give groups of 3, 3, 1 and 1 members for k = 0..3.
  for (uint32_t k = 0; k <= longest; k++) {
    for (Segment& seg : segments) {
      if (seg.longest < k) continue;
      while (seg.end > seg.begin && length(by_variable[seg.end - 1]) < k) seg.end--;
      const uint32_t count = seg.end - seg.begin;
      groups.push_back({k, members_size, count, seg.begin});
      members_size += count;
    }
  }
  std::vector<uint32_t> members(members_size);
  std::vector<uint8_t> run_start(members_size);
  // Each group sorts inside its own range of `members` and `run_start`, so the ranges handed to
  // the threads do not overlap.
  parallel_for(groups.size(), workers_for(members_size, ItemCost{100}), [&](size_t gi, size_t) {
    Group& g = groups[gi];
    uint32_t* m = members.data() + g.begin;
    std::copy_n(by_variable.begin() + g.source, g.count, m);
    std::sort(m, m + g.count, [&](uint32_t a, uint32_t b) { return compare_at(g.step, a, b) < 0; });
    for (uint32_t i = 0; i < g.count; i++) {
      // Marks where a new key begins. Keys A, A, B give 1, 0, 1 and two runs; each run becomes one
      // rank.
      run_start[g.begin + i] = i == 0 || compare_at(g.step, m[i - 1], m[i]) != 0;
      g.runs += run_start[g.begin + i];
    }
  });

  ItemClasses out;
  out.rank.resize(item_count);
  std::vector<uint32_t> leader(item_count);
  std::vector<uint32_t> rank_base(groups.size());
  // Ranks continue from group to group, so the run counts of all earlier groups must be known
  // first. Since groups are in key order, ranks compare like keys across groups as well.
  for (size_t gi = 0; gi < groups.size(); gi++) {
    rank_base[gi] = out.rank_count;
    out.rank_count += groups[gi].runs;
  }
  parallel_for(groups.size(), workers_for(members_size, ItemCost{20}), [&](size_t gi, size_t) {
    const Group& g = groups[gi];
    const uint32_t* m = members.data() + g.begin;
    std::vector<uint32_t> run;
    // For the first group this wraps around to the largest uint32_t, and the increment before
    // first use brings it back to 0.
    uint32_t rank = rank_base[gi] - 1;
    for (uint32_t i = 0; i < g.count;) {
      uint32_t j = i + 1;
      while (j < g.count && !run_start[g.begin + j]) j++;
      rank++;
      const uint32_t k = g.step;
      // Without `inherits` the key decides identity; with it, so do the
      // symbols before the dot.
      uint32_t first = UINT32_MAX;
      // The leader is the smallest id of the run, so no item has a leader that comes after it; the
      // numbering at the end depends on that.
      for (uint32_t x = i; x < j; x++) first = std::min(first, bases[m[x]] + 2 * k);
      for (uint32_t x = i; x < j; x++) {
        const uint32_t id = bases[m[x]] + 2 * k;
        out.rank[id] = out.rank[id + 1] = rank;
        leader[id] = first;
        // An inheriting item leads itself unless a longer run below finds others with the same
        // passed symbols.
        leader[id + 1] = id + 1;
      }
      if (j - i > 1) {
        run.assign(m + i, m + j);
        // Compares the symbols of the k steps before the dot, the part items_equal adds for
        // inheriting items.
        auto symbols_less = [&](uint32_t a, uint32_t b) {
          for (uint32_t s = 0; s < k; s++) {
            const Symbol x = distinct[unique[offset[a] + s]]->symbol;
            const Symbol y = distinct[unique[offset[b] + s]]->symbol;
            if (x != y) return x < y;
          }
          return false;
        };
        // Ties go to the smaller base, so the first item of each stretch with equal symbols has
        // the lowest id and can act as its leader.
        std::sort(run.begin(), run.end(), [&](uint32_t a, uint32_t b) {
          if (symbols_less(a, b)) return true;
          if (symbols_less(b, a)) return false;
          return bases[a] < bases[b];
        });
        uint32_t lead = 0;
        for (size_t x = 0; x < run.size(); x++) {
          if (x == 0 || symbols_less(run[x - 1], run[x])) lead = bases[run[x]] + 2 * k + 1;
          leader[bases[run[x]] + 2 * k + 1] = lead;
        }
      }
      i = j;
    }
  });

  out.identity.resize(item_count);
  uint32_t next = 0;
  // A leader never follows its items, so its identity is set by the time it is read. Leaders 0, 1,
  // 0, 3 give identities 0, 1, 0, 2.
  for (size_t i = 0; i < item_count; i++)
    out.identity[i] = leader[i] == i ? next++ : out.identity[leader[i]];
  return out;
}

}  // namespace

// Gives null for a production that is not registered, such as that of the start item; callers then
// treat the item as having nothing to inline.
const std::vector<size_t>* ItemSetBuilder::inlined_at(const Production* production,
                                                     uint32_t step) const {
  auto it = production_keys_.find(production);
  if (it == production_keys_.end()) return nullptr;
  return inlines_.inlined_productions(it->second.first, it->second.second, step);
}

ItemSetBuilder::ItemSetBuilder(const SyntaxGrammar& syntax, const LexicalGrammar& lexical,
                               const InlinedProductionMap& inlines)
    : syntax_(syntax), inlines_(inlines) {
  const size_t nv = syntax.variables.size();
  // Maps addresses back to (variable, index) pairs, which is how the inline map is queried.
  // Productions made by inlining are registered under a marker in place of a variable, so they can
  // be expanded again.
  for (uint32_t v = 0; v < nv; v++)
    for (uint32_t k = 0; k < syntax.variables[v].productions.size(); k++)
      production_keys_.emplace(&syntax.variables[v].productions[k], std::make_pair(v, k));
  for (uint32_t k = 0; k < inlines.productions.size(); k++)
    production_keys_.emplace(&inlines.productions[k],
                             std::make_pair(InlinedProductionMap::kInlineProductions, k));
  // One-token sets are built in advance so that first_set can return a reference for any kind of
  // symbol.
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
  // Completed for all variables before the closure additions are computed, because those keep
  // pointers into first_sets_.
  for (uint32_t i = 0; i < nv; i++) {
    TokenSet& first = first_sets_[i];
    ReservedWordSetId& rfirst = reserved_first_[i];
    walk_edge_productions(syntax, i, false, visited, stack, [&](const ProductionStep& s) {
      if (!s.symbol.is_non_terminal()) first.insert(s.symbol);
      // Takes the maximum over every leading step met, non-terminals included, not just over those
      // that add a token.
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
  // `lookaheads` points at a finished first set or at `empty`, neither of which changes during the
  // loop, so entries need no copy of the set.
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
    // Clears only the records the previous root touched instead of the whole table.
    for (uint32_t n : present) info[n] = Info();
    present.clear();
    pending.clear();
    pending.push_back({i, &empty, 0, true});
    while (!pending.empty()) {
      Pending cur = pending.back();
      pending.pop_back();
      Info& rec = info[cur.n];
      if (!rec.present) {
        rec.present = true;
        present.push_back(cur.n);
      }
      // Work continues only when the record gained a token, a larger reserved id or the
      // propagation flag. All three can only grow, so recursive productions reach a point where
      // nothing changes and the loop ends.
      bool changed = rec.lookaheads.insert_all(*cur.lookaheads);
      if (cur.reserved > rec.reserved) {
        rec.reserved = cur.reserved;
        changed = true;
      }
      if (cur.propagates && !rec.propagates) changed = true;
      rec.propagates = rec.propagates || cur.propagates;
      if (!changed) continue;
      for (const auto& p : syntax.variables[cur.n].productions) {
        if (p.steps.empty() || !p.steps[0].symbol.is_non_terminal()) continue;
        uint32_t m = p.steps[0].symbol.index;
        // What follows the leading non-terminal depends on the next step. For a production `m y`,
        // m is followed by the first set of y and propagation stops; for a production of m alone,
        // m takes over whatever the current entry brought.
        if (p.steps.size() > 1) {
          Symbol y = p.steps[1].symbol;
          pending.push_back({m, &first_set(y), reserved_first(y), false});
        } else {
          pending.push_back({m, cur.lookaheads, cur.reserved, cur.propagates});
        }
      }
    }
    // Discovery order depends on the stack, so sorting gives the additions a fixed order by
    // variable.
    std::sort(present.begin(), present.end());
    auto& list = additions_[i];
    std::unordered_set<ParseItem, ParseItemHash, ParseItemEq> seen;
    for (uint32_t n : present) {
      // An inlined variable gets no items of its own, yet it stays in `present` because
      // non-terminals were reached through it.
      if (is_inlined[n]) continue;
      const Info& rec = info[n];
      for (const auto& p : syntax.variables[n].productions) {
        ParseItem base;
        base.variable = n;
        base.production = &p;
        auto push = [&](const ParseItem& item) {
          // Different productions can lead to the same substitution. Repeats for one n would carry
          // the same lookaheads and flags, so dropping them loses nothing.
          if (!seen.insert(item).second) return;
          list.push_back({item, rec.lookaheads, rec.reserved, rec.propagates});
        };
        // If the first step is inlined, the substituted productions take the place of the original
        // one.
        if (const auto* repl = inlined_at(&p, 0)) {
          for (size_t q : *repl) push(base.with_production(&inlines.productions[q]));
        } else {
          push(base);
        }
      }
    }
  }

  // Comes last because it converts first_sets_ and additions_ into rows.
  number_items(lexical);
}

// Numbers every item a state can hold: the productions of each variable, the
// productions substituted for inlined symbols under the variable that uses
// them, and the augmented start item; then ranks them by key, classes them
// by items_equal, and lays out first sets and closure additions as rows.
void ItemSetBuilder::number_items(const LexicalGrammar& lexical) {
  uint32_t terminals = static_cast<uint32_t>(lexical.variables.size());
  uint32_t externals = static_cast<uint32_t>(syntax_.external_tokens.size());
  // Widens the token counts to cover every index the grammar mentions: with 10 lexical variables,
  // a use of terminal 12 raises the count to 13. to_row throws for a token without a position.
  auto cover = [&](Symbol s) {
    if (s.is_terminal()) terminals = std::max(terminals, s.index + 1);
    if (s.is_external()) externals = std::max(externals, s.index + 1);
  };
  for (const SyntaxVariable& v : syntax_.variables)
    for (const Production& p : v.productions)
      for (const ProductionStep& st : p.steps) cover(st.symbol);
  for (const Production& p : inlines_.productions)
    for (const ProductionStep& st : p.steps) cover(st.symbol);
  for (Symbol e : syntax_.extra_symbols) cover(e);
  if (syntax_.word_token) cover(*syntax_.word_token);
  for (const TokenSet& set : syntax_.reserved_word_sets) set.for_each(cover);
  layout_ = TokenLayout(terminals, externals);
  externals_ = externals;
  const size_t W = layout_.words();
  if (syntax_.word_token) word_position_ = layout_.position(*syntax_.word_token);

  // Productions per variable, inline substitutions included.
  std::vector<std::pair<uint32_t, const Production*>> owners;
  // The 0 is a placeholder that makes each (variable, production) pair an owner just once; the
  // real base id is filled in when the items are numbered.
  auto own = [&](uint32_t v, const Production* p) {
    if (first_item_.try_emplace({v, p}, 0).second) owners.emplace_back(v, p);
  };
  own(kAugmentedVariable, ParseItem::start().production);
  for (uint32_t n = 0; n < syntax_.variables.size(); n++)
    for (const Production& p : syntax_.variables[n].productions) own(n, &p);
  // `owners` grows while this loop runs, so substitutions inside substitutions are found too.
  // Indexing and copying the pair are both necessary, since push-backs may move the elements.
  for (size_t i = 0; i < owners.size(); i++) {
    const auto [v, p] = owners[i];
    for (uint32_t k = 0; k <= p->steps.size(); k++)
      if (const auto* repl = inlined_at(p, k))
        for (size_t q : *repl) own(v, &inlines_.productions[q]);
  }
  size_t item_count = 0;
  // Every position from 0 to the length has two items, without and with `inherits`: a production
  // of 3 steps takes 8 ids.
  for (const auto& [v, p] : owners) item_count += 2 * (p->steps.size() + 1);
  items_.reserve(item_count);
  std::vector<ItemId> bases;
  bases.reserve(owners.size());
  for (const auto& [v, p] : owners) {
    const ItemId base = static_cast<ItemId>(items_.size());
    first_item_[{v, p}] = base;
    bases.push_back(base);
    const uint32_t len = static_cast<uint32_t>(p->steps.size());
    // The nesting order must yield base + 2 * step + inherits, because item_id, the inline lists
    // and classify_items compute ids by that formula instead of searching.
    for (uint32_t k = 0; k <= len; k++) {
      for (int inherits = 0; inherits < 2; inherits++) {
        ItemInfo info;
        info.item.variable = v;
        info.item.production = p;
        info.item.step = k;
        info.item.inherits = inherits;
        if (k < len) {
          info.done = false;
          info.next_symbol = p->steps[k].symbol;
          info.next_reserved = p->steps[k].reserved_word_set_id;
          // Moving the dot one step adds 2 to the id. With base 10, step 1 and no inheriting,
          // `advanced` is 14 and `advanced_inheriting` is 15.
          info.advanced = base + 2 * (k + 1) + inherits;
          info.advanced_inheriting = base + 2 * (k + 1) + 1;
        }
        items_.push_back(info);
      }
    }
  }

  const ItemClasses classes = classify_items(owners, bases, items_.size());
  rank_count_ = classes.rank_count;
  rank_identity_.resize(items_.size());
  for (ItemId i = 0; i < items_.size(); i++) rank_identity_[i] = {classes.rank[i], classes.identity[i]};

  // First sets as rows: terminals, externals, then non-terminals.
  const uint32_t nv = static_cast<uint32_t>(syntax_.variables.size());
  first_rows_.assign(size_t(terminals + externals + nv) * W, 0);
  // Row numbers follow the order terminals, externals, non-terminals: with 5 terminals and 2
  // externals, non-terminal 1 has row 8. Any other symbol throws, as it has no row here.
  auto first_row_index = [&](Symbol s) -> uint32_t {
    if (s.is_terminal()) return s.index;
    if (s.is_external()) return terminals + s.index;
    if (s.is_non_terminal() && s.index < nv) return terminals + externals + s.index;
    throw std::logic_error("no first set for a production step");
  };
  for (uint32_t i = 0; i < terminals; i++)
    TokenLayout::set(&first_rows_[size_t(i) * W], layout_.position(Symbol::terminal(i)));
  for (uint32_t i = 0; i < externals; i++)
    TokenLayout::set(&first_rows_[size_t(terminals + i) * W],
                     layout_.position(Symbol::external(i)));
  for (uint32_t i = 0; i < nv; i++)
    layout_.to_row(first_sets_[i], &first_rows_[size_t(terminals + externals + i) * W]);

  // A second pass is needed because an item may refer to ids of productions numbered after it.
  for (ItemInfo& info : items_) {
    const ParseItem& item = info.item;
    if (const auto* repl = inlined_at(item.production, item.step)) {
      info.inline_begin = static_cast<uint32_t>(inline_items_.size());
      for (size_t q : *repl) {
        const Production* p = &inlines_.productions[q];
        // Without this check the id computed below would run past the production's items into
        // those of the next owner.
        if (item.step > p->steps.size())
          throw std::logic_error("inlined production shorter than its position");
        // A substitution keeps the variable, the dot position and `inherits`. at() finds the pair
        // because the owner loop registered it.
        inline_items_.push_back(first_item_.at({item.variable, p}) + 2 * item.step + item.inherits);
      }
      info.inline_end = static_cast<uint32_t>(inline_items_.size());
    }
    const ProductionStep* next = item.next_step();
    if (!next || !next->symbol.is_non_terminal()) continue;
    info.expands = true;
    // When another step follows the non-terminal, its first set is the follow. Otherwise
    // follow_row keeps its default and add_closure_item uses the item's own lookaheads.
    if (item.step + 1 < item.length()) {
      const Symbol y = item.production->steps[item.step + 1].symbol;
      info.follow_row = first_row_index(y);
      info.follow_reserved = reserved_first(y);
    }
  }

  compact_additions_.resize(additions_.size());
  for (size_t n = 0; n < additions_.size(); n++) {
    for (ClosureAddition& a : additions_[n]) {
      CompactAddition c;
      c.item = item_id(a.item);
      c.rank = a.rank = rank(c.item);
      // The row number is taken before the resize, so it names the zeroed row about to be
      // appended.
      c.row = static_cast<uint32_t>(addition_rows_.size() / W);
      addition_rows_.resize(addition_rows_.size() + W, 0);
      layout_.to_row(a.lookaheads, &addition_rows_[size_t(c.row) * W]);
      c.reserved = a.reserved;
      c.propagates = a.propagates;
      // Worked out once here, because closures apply the reserved id of an addition only when its
      // lookaheads contain the word token.
      c.has_word = word_position_ != TokenLayout::kNone &&
                   TokenLayout::test(&addition_rows_[size_t(c.row) * W], word_position_);
      compact_additions_[n].push_back(c);
    }
  }
}

ItemId ItemSetBuilder::item_id(const ParseItem& item) const {
  // The inverse of items_. An unknown pair or a dot beyond the last step throws, rather than
  // giving an id that belongs to another production.
  auto it = first_item_.find({item.variable, item.production});
  if (it == first_item_.end() || item.step > item.production->steps.size())
    throw std::logic_error("an item of no production of the grammar");
  return it->second + 2 * item.step + (item.inherits ? 1 : 0);
}

CompactItemSet ItemSetBuilder::compact(const ItemSet& set) const {
  CompactItemSet out;
  const size_t W = layout_.words();
  // Rows start at zero because to_row only sets bits. Entry order is kept, so row i belongs to
  // item i.
  out.rows.assign(set.size() * W, 0);
  for (size_t i = 0; i < set.size(); i++) {
    const ItemSetEntry& e = set.entries[i];
    out.items.push_back(item_id(e.item));
    out.reserved.push_back(e.following_reserved);
    layout_.to_row(e.lookaheads, &out.rows[i * W]);
  }
  return out;
}

ItemSet ItemSetBuilder::expand(const CompactItemSet& set) const {
  ItemSet out;
  out.entries.resize(set.size());
  for (size_t i = 0; i < set.size(); i++) {
    ItemSetEntry& e = out.entries[i];
    e.item = items_[set.items[i]].item;
    e.lookaheads = layout_.to_set(&set.rows[i * layout_.words()]);
    e.following_reserved = set.reserved[i];
  }
  return out;
}

const TokenSet& ItemSetBuilder::first_set(Symbol s) const {
  // Indices outside the grammar make at() throw. The references point into the builder and last as
  // long as it does.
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
  // Only non-terminals carry a reserved id here; a token in this place gives 0.
  return s.is_non_terminal() ? reserved_first_.at(s.index) : 0;
}

// Folds `id` into the closure: an entry per rank, holding the first item
// added with that rank, the union of the lookaheads and the largest reserved
// id. Expanding a non-terminal adds its additions before the item itself.
void ItemSetBuilder::add_closure_item(ClosureScratch& sc, ItemId id, const uint64_t* la,
                                      ReservedWordSetId rw) const {
  const size_t W = layout_.words();
  CompactItemSet& set = sc.entries;
  auto entry = [&](uint32_t rank, ItemId item) -> size_t {
    // Slots hold the index plus one, so 0 means that the rank has no entry yet: the third entry is
    // stored as 3 and returned as 2.
    uint32_t& slot = sc.entry_of_rank[rank];
    if (!slot) {
      set.items.push_back(item);
      set.reserved.push_back(0);
      set.rows.resize(set.rows.size() + W, 0);
      sc.order.emplace_back(rank, static_cast<uint32_t>(set.items.size() - 1));
      slot = static_cast<uint32_t>(set.items.size());
    }
    return slot - 1;
  };
  const ItemInfo& info = items_[id];
  if (info.expands) {
    // The non-terminal is followed by the item's own lookaheads unless another step comes after
    // it, whose first set then takes over.
    const uint64_t* follow = la;
    ReservedWordSetId follow_reserved = rw;
    if (info.follow_row != TokenLayout::kNone) {
      follow = &first_rows_[size_t(info.follow_row) * W];
      follow_reserved = info.follow_reserved;
    }
    const bool follow_has_word =
        word_position_ != TokenLayout::kNone && TokenLayout::test(follow, word_position_);
    const ProductionStep& next = info.item.production->steps[info.item.step];
    for (const CompactAddition& a : compact_additions_[next.symbol.index]) {
      const size_t e = entry(a.rank, a.item);
      // Fetched anew for each addition, since entry() may resize the rows and move them. For the
      // same reason `la` must not point into sc.entries.
      uint64_t* row = &set.rows[e * W];
      layout_.unite(row, &addition_rows_[size_t(a.row) * W]);
      // Reserved ids come with the word token: an addition whose lookaheads lack it leaves the id
      // alone, and the same test guards the propagated follow set.
      if (a.has_word) set.reserved[e] = std::max(set.reserved[e], a.reserved);
      if (a.propagates) {
        layout_.unite(row, follow);
        if (follow_has_word) set.reserved[e] = std::max(set.reserved[e], follow_reserved);
      }
    }
  }
  const size_t e = entry(rank(id), id);
  layout_.unite(&set.rows[e * W], la);
  // The item's own id is applied without the word test, unlike those of the additions.
  set.reserved[e] = std::max(set.reserved[e], rw);
}

void ItemSetBuilder::closure(const CompactItemSet& kernel, ClosureScratch& sc,
                             CompactItemSet& out) const {
  const size_t W = layout_.words();
  // New slots are zeroed here, and slots used by an earlier call were reset at its end, so the
  // table starts out all zero.
  sc.entry_of_rank.resize(rank_count_, 0);
  sc.order.clear();
  sc.entries.clear();
  for (size_t k = 0; k < kernel.size(); k++) {
    const ItemInfo& info = items_[kernel.items[k]];
    const uint64_t* la = &kernel.rows[k * W];
    // A kernel item whose next symbol is inlined does not enter the closure itself; its
    // substitutions do, with the same lookaheads.
    if (info.inline_begin != info.inline_end) {
      for (uint32_t i = info.inline_begin; i < info.inline_end; i++)
        add_closure_item(sc, inline_items_[i], la, kernel.reserved[k]);
    } else {
      add_closure_item(sc, kernel.items[k], la, kernel.reserved[k]);
    }
  }
  // By rank (each rank appears once): radix sort, eight bits at a time.
  for (uint32_t shift = 0; shift < 32 && (rank_count_ - 1) >> shift; shift += 8) {
    // Counts are stored one place up, so that after the prefix sums count[b] is the first output
    // position for byte b. Bytes 2, 0, 2 go to positions 1, 0, 2.
    uint32_t count[257] = {};
    for (const auto& [rank, e] : sc.order) count[((rank >> shift) & 0xff) + 1]++;
    for (size_t d = 1; d < 257; d++) count[d] += count[d - 1];
    sc.sorted.resize(sc.order.size());
    // Equal bytes keep their order, which later passes need to preserve the work of earlier ones.
    // With 300 ranks two passes run, with 200 just one.
    for (const auto& p : sc.order) sc.sorted[count[(p.first >> shift) & 0xff]++] = p;
    sc.order.swap(sc.sorted);
  }
  out.clear();
  out.items.reserve(sc.order.size());
  out.reserved.reserve(sc.order.size());
  out.rows.resize(sc.order.size() * W);
  for (size_t i = 0; i < sc.order.size(); i++) {
    const auto [rank, e] = sc.order[i];
    // Resets just the slots this call used, which leaves the scratch ready for the next closure.
    sc.entry_of_rank[rank] = 0;
    out.items.push_back(sc.entries.items[e]);
    out.reserved.push_back(sc.entries.reserved[e]);
    std::copy_n(&sc.entries.rows[size_t(e) * W], W, &out.rows[i * W]);
  }
}

ItemSet ItemSetBuilder::closure(const ItemSet& kernel) const {
  // Allocates a new scratch, with a slot per rank, on each call; repeated closures are cheaper
  // through the overload that reuses one.
  ClosureScratch scratch;
  CompactItemSet out;
  closure(compact(kernel), scratch, out);
  return expand(out);
}

// ---------------------------------------------------------- token layout

uint32_t TokenLayout::position(Symbol s) const {
  // Positions run through terminals, externals, end and end-of-extra. With 5 terminals and 2
  // externals, external 1 is 6, end is 7 and end-of-extra is 8. Tokens beyond the counts give
  // kNone, which callers have to check.
  switch (s.kind) {
    case SymbolType::Terminal: return s.index < terminals_ ? s.index : kNone;
    case SymbolType::External: return s.index < externals_ ? terminals_ + s.index : kNone;
    case SymbolType::End: return terminals_ + externals_;
    case SymbolType::EndOfNonTerminalExtra: return terminals_ + externals_ + 1;
    case SymbolType::NonTerminal: return kNone;
  }
  return kNone;
}

Symbol TokenLayout::symbol(uint32_t pos) const {
  // The inverse of position(). Anything past the end token maps to end-of-extra, so the argument
  // must be a valid position.
  if (pos < terminals_) return Symbol::terminal(pos);
  if (pos < terminals_ + externals_) return Symbol::external(pos - terminals_);
  return pos == terminals_ + externals_ ? Symbol::end() : Symbol::end_of_nonterminal_extra();
}

void TokenLayout::to_row(const TokenSet& set, uint64_t* row) const {
  // Adds bits and clears none, so the row has to be zeroed beforehand. A throw partway leaves the
  // earlier tokens set.
  set.for_each([&](Symbol s) {
    const uint32_t pos = position(s);
    if (pos == kNone) throw std::logic_error("a lookahead token outside the grammar");
    TokenLayout::set(row, pos);
  });
}

TokenSet TokenLayout::to_set(const uint64_t* row) const {
  TokenSet out;
  for_each(row, [&](uint32_t pos) { out.insert(symbol(pos)); });
  return out;
}

}  // namespace qm
