// Parse-table minimisation: merging compatible states, bypassing states that
// only perform a unit reduction, dropping unreferenced states and numbering
// the remaining ones by descending size.
#include <algorithm>
#include <array>
#include <atomic>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "minimize_internal.h"
#include "build_tables.h"
#include "model/stage_threads.h"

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

// Frees a list of states front to back. The action lists lie scattered
// over the heap, so freeing them one after the other would wait on a cache
// miss each time; their chunks are prefetched a few lists ahead instead.
void release_states(std::vector<ParseState>& states) {
  constexpr size_t kAhead = 16;
  auto prefetch = [](const ParseTableEntry& entry) {
    const char* p = reinterpret_cast<const char*>(entry.actions.data());
    if (!p) return;
    __builtin_prefetch(p - 16, 1);
    __builtin_prefetch(p + 48, 1);
  };
  const size_t n = states.size();
  for (size_t i = 0; i < n; i++) {
    if (i + 2 < n) __builtin_prefetch(states[i + 2].terminal_entries.items().data());
    auto& entries = states[i].terminal_entries.items();
    if (i + 1 < n) {
      const auto& next = states[i + 1].terminal_entries.items();
      for (size_t k = 0; k < kAhead && k < next.size(); k++) prefetch(next[k].second);
    }
    for (size_t k = 0; k < entries.size(); k++) {
      if (k + kAhead < entries.size()) prefetch(entries[k + kAhead].second);
      entries[k].second.actions.release();
    }
    states[i] = ParseState();
  }
  std::vector<ParseState>().swap(states);
}

// Dense numbering of the token keys: End, EONTE, terminals, externals.
class TokenSlots {
 public:
  explicit TokenSlots(const std::vector<ParseState>& states) {
    for (const auto& s : states) {
      for (const auto& [sym, e] : s.terminal_entries) {
        if (sym.is_terminal()) terminal_count_ = std::max(terminal_count_, sym.index + 1);
        if (sym.is_external()) external_count_ = std::max(external_count_, sym.index + 1);
      }
      for (const auto& [sym, g] : s.nonterminal_entries)
        nonterminal_count_ = std::max(nonterminal_count_, sym.index + 1);
    }
  }
  uint32_t width() const { return 2 + terminal_count_ + external_count_; }
  uint32_t terminal_count() const { return terminal_count_; }
  uint32_t nonterminal_count() const { return nonterminal_count_; }
  uint32_t slot(Symbol s) const {
    switch (s.kind) {
      case SymbolType::End: return 0;
      case SymbolType::EndOfNonTerminalExtra: return 1;
      case SymbolType::Terminal: return 2 + s.index;
      case SymbolType::External: return 2 + terminal_count_ + s.index;
      default: return 0;
    }
  }
  Symbol symbol(uint32_t slot) const {
    if (slot == 0) return Symbol::end();
    if (slot == 1) return Symbol::end_of_nonterminal_extra();
    if (slot < 2 + terminal_count_) return Symbol::terminal(slot - 2);
    return Symbol::external(slot - 2 - terminal_count_);
  }

 private:
  uint32_t terminal_count_ = 0, external_count_ = 0, nonterminal_count_ = 0;
};

// A bit row per state over the token slots.
class SlotBits {
 public:
  void init(size_t states, size_t words) {
    words_ = words;
    bits_.assign(states * words, 0);
  }
  uint64_t* row(size_t s) { return &bits_[s * words_]; }
  const uint64_t* row(size_t s) const { return &bits_[s * words_]; }
  void set(size_t s, uint32_t slot) { row(s)[slot >> 6] |= uint64_t(1) << (slot & 63); }
  bool test(size_t s, uint32_t slot) const { return (row(s)[slot >> 6] >> (slot & 63)) & 1; }

 private:
  size_t words_ = 0;
  std::vector<uint64_t> bits_;
};

constexpr uint32_t kNoMember = UINT32_MAX;

// One refinement pass over the groups (groups appended during the pass are
// visited as well). A member is split off when it conflicts with an earlier
// member that stays; all members split off one group go into a single new
// group, ordered by the earliest staying member they conflict with and then
// by position. This is exactly the outcome of comparing every staying member
// with every later one that has not been split off yet. group_of is updated
// after each whole group; `moved(id)` is then called for each moved state.
// Groups for which `skip(g)` holds are known not to split and are passed over.
//
// The staying members are not compared one by one: `kept` indexes them.
// kept.begin(g, members) starts a group, kept.first_conflict(state) is the
// position of the earliest staying member that `state` conflicts with (or
// kNoMember), kept.keep(state, position) adds a staying member, and
// kept.end(new group, members) closes the group with the members split off
// into the new group (none if it did not split).
template <class Kept, class Skip, class Moved>
bool split_pass(std::vector<std::vector<uint32_t>>& groups, std::vector<uint32_t>& group_of,
                Kept& kept_index, Skip&& skip, Moved&& moved) {
  bool changed = false;
  std::vector<uint32_t> kept_pos;
  std::vector<std::pair<uint32_t, uint32_t>> split_by;  // (splitter position, position)
  for (size_t g = 0; g < groups.size(); g++) {
    if (groups[g].size() < 2 || skip(g)) continue;
    const std::vector<uint32_t>& members = groups[g];
    kept_pos.clear();
    split_by.clear();
    kept_index.begin(g, members);
    for (uint32_t j = 0; j < members.size(); j++) {
      const uint32_t by = kept_index.first_conflict(members[j]);
      if (by == kNoMember) {
        kept_pos.push_back(j);
        kept_index.keep(members[j], j);
      } else {
        split_by.emplace_back(by, j);
      }
    }
    if (split_by.empty()) {
      kept_index.end(0, {});
      continue;
    }
    changed = true;
    std::stable_sort(split_by.begin(), split_by.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<uint32_t> kept, split;
    kept.reserve(kept_pos.size());
    split.reserve(split_by.size());
    for (uint32_t i : kept_pos) kept.push_back(members[i]);
    for (const auto& [by, j] : split_by) split.push_back(members[j]);
    groups[g] = std::move(kept);
    const uint32_t ng = static_cast<uint32_t>(groups.size());
    for (uint32_t id : split) group_of[id] = ng;
    kept_index.end(ng, split);
    for (uint32_t id : split) moved(id);
    groups.push_back(std::move(split));
  }
  return changed;
}

// The columns of the staying members of a group. Two rows conflict where
// both have a non-zero cell and the cells differ; the staying members do not
// conflict with each other, so each column holds at most one non-zero value
// among them, kept here with the position of the first member that has it.
// No staying member comes before the first one kept (floor()), so a search
// for the earliest conflict ends as soon as it meets that one.
template <class Cell>
class KeptColumns {
 public:
  void begin(uint32_t width) {
    value_.assign(width, 0);
    first_.assign(width, 0);
    floor_ = kNoMember;
  }
  uint32_t floor() const { return floor_; }
  // The earliest staying member whose row conflicts with `row`, or kNoMember.
  uint32_t first_conflict(const Cell* row) const {
    const size_t width = value_.size();
    const Cell* v = value_.data();
    uint32_t best = kNoMember;
    constexpr size_t kBlock = 64;
    for (size_t from = 0; from < width; from += kBlock) {
      const size_t to = std::min(width, from + kBlock);
      bool any = false;
      for (size_t c = from; c < to; c++) any |= (row[c] != 0) & (v[c] != 0) & (row[c] != v[c]);
      if (!any) continue;
      for (size_t c = from; c < to; c++)
        if (row[c] != 0 && v[c] != 0 && row[c] != v[c]) best = std::min(best, first_[c]);
      if (best == floor_) break;
    }
    return best;
  }
  Cell value(size_t c) const { return value_[c]; }
  uint32_t first(size_t c) const { return first_[c]; }
  void keep(const Cell* row, uint32_t pos) {
    if (floor_ == kNoMember) floor_ = pos;
    for (size_t c = 0; c < value_.size(); c++) {
      if (row[c] != 0 && value_[c] == 0) {
        value_[c] = row[c];
        first_[c] = pos;
      }
    }
  }

  // The same for a row whose non-zero cells are known: those of the columns
  // of the slots set in `key` (`words` words), column_of giving each slot's
  // column. Rows much sparser than they are wide are visited in far fewer
  // steps.
  uint32_t first_conflict(const Cell* row, const uint64_t* key, size_t words,
                          const uint32_t* column_of) const {
    uint32_t best = kNoMember;
    for (size_t w = 0; w < words; w++) {
      for (uint64_t m = key[w]; m; m &= m - 1) {
        const uint32_t c = column_of[w * 64 + __builtin_ctzll(m)];
        if (value_[c] != 0 && value_[c] != row[c]) {
          best = std::min(best, first_[c]);
          if (best == floor_) return best;
        }
      }
    }
    return best;
  }
  void keep(const Cell* row, const uint64_t* key, size_t words, const uint32_t* column_of,
            uint32_t pos) {
    if (floor_ == kNoMember) floor_ = pos;
    for (size_t w = 0; w < words; w++) {
      for (uint64_t m = key[w]; m; m &= m - 1) {
        const uint32_t c = column_of[w * 64 + __builtin_ctzll(m)];
        if (value_[c] == 0) {
          value_[c] = row[c];
          first_[c] = pos;
        }
      }
    }
  }

 private:
  std::vector<Cell> value_;
  std::vector<uint32_t> first_;
  uint32_t floor_ = kNoMember;
};

// The bit rows over the token slots of the staying members, as running
// unions, so that the first member whose row meets a mask is found by
// bisection (the unions only grow).
class KeptUnions {
 public:
  void begin(size_t words) {
    words_ = words;
    unions_.clear();
    positions_.clear();
  }
  void add(const uint64_t* row, uint32_t pos) {
    const size_t k = positions_.size();
    unions_.resize((k + 1) * words_);
    for (size_t w = 0; w < words_; w++)
      unions_[k * words_ + w] = row[w] | (k ? unions_[(k - 1) * words_ + w] : 0);
    positions_.push_back(pos);
  }
  // The union of all rows (words_ words; none before the first add).
  const uint64_t* all() const {
    return positions_.empty() ? nullptr : &unions_[(positions_.size() - 1) * words_];
  }
  // The position of the first member whose row meets `mask`, or kNoMember.
  uint32_t first_meeting(const uint64_t* mask) const {
    size_t lo = 0, hi = positions_.size();
    if (hi == 0 || !meets(hi - 1, mask)) return kNoMember;
    hi--;
    while (lo < hi) {
      const size_t mid = (lo + hi) / 2;
      if (meets(mid, mask)) {
        hi = mid;
      } else {
        lo = mid + 1;
      }
    }
    return positions_[lo];
  }

 private:
  bool meets(size_t k, const uint64_t* mask) const {
    uint64_t any = 0;
    for (size_t w = 0; w < words_; w++) any |= unions_[k * words_ + w] & mask[w];
    return any != 0;
  }
  size_t words_ = 0;
  std::vector<uint64_t> unions_;  // row k: the union of the first k + 1 rows
  std::vector<uint32_t> positions_;
};

// A union of bit rows over the token slots that remembers, per slot, the
// first member (position and state) whose row has it.
class KeptSlots {
 public:
  void begin(size_t words, size_t slots) {
    bits_.assign(words, 0);
    if (first_.size() < slots) {
      first_.resize(slots);
      state_.resize(slots);
    }
  }
  const uint64_t* bits() const { return bits_.data(); }
  uint32_t first(uint32_t slot) const { return first_[slot]; }
  uint32_t state(uint32_t slot) const { return state_[slot]; }
  void add(size_t w, uint64_t row_word, uint32_t pos, uint32_t state) {
    for (uint64_t m = row_word & ~bits_[w]; m; m &= m - 1) {
      const uint32_t slot = static_cast<uint32_t>(w * 64 + __builtin_ctzll(m));
      first_[slot] = pos;
      state_[slot] = state;
    }
    bits_[w] |= row_word;
  }

 private:
  std::vector<uint64_t> bits_;
  std::vector<uint32_t> first_, state_;
};

// Reverse references in compressed form: for each target state, the cells
// (and the states owning them) whose value depends on the target's group.
// They are filled from several threads at once: first each reference is
// counted, then added, so the order of a target's references varies.
struct Referrers {
  std::vector<uint32_t> start;
  std::vector<std::pair<uint32_t, uint32_t>> refs;  // (cell, owner)

  void begin(size_t states) { start.assign(states + 1, 0); }
  void count(uint32_t target) {
    std::atomic_ref<uint32_t>(start[target + 1]).fetch_add(1, std::memory_order_relaxed);
  }
  void end_counts() {
    for (size_t i = 1; i < start.size(); i++) start[i] += start[i - 1];
    refs.resize(start.back());
    fill_.assign(start.begin(), start.end() - 1);
  }
  void add(size_t cell, uint32_t owner, uint32_t target) {
    const uint32_t k =
        std::atomic_ref<uint32_t>(fill_[target]).fetch_add(1, std::memory_order_relaxed);
    refs[k] = {static_cast<uint32_t>(cell), owner};
  }
  void end_adds() { std::vector<uint32_t>().swap(fill_); }
  template <class F>
  void for_each(uint32_t target, F&& f) const {
    for (uint32_t k = start[target]; k < start[target + 1]; k++) f(refs[k].first, refs[k].second);
  }

 private:
  std::vector<uint32_t> fill_;
};

// The conflict rows of some groups' members. Row r's cells start at off[r]
// (16 bits each when narrow, else 32); its bit rows over the token slots are
// keys, blocked and multi_shift; its entries with a shift are shifts[i] =
// (cell, first shift target) for i from shift_start[r], shift_count[r] of them.
struct ConflictRows {
  bool narrow = false;
  std::vector<uint32_t> cells;
  std::vector<uint16_t> narrow_cells;
  std::vector<size_t> off;
  SlotBits keys, blocked, multi_shift;
  std::vector<std::array<uint32_t, 2>> shifts;
  std::vector<size_t> shift_start;
  std::vector<uint32_t> shift_count;
};

class Merger {
 public:
  Merger(ParseTable& table, const SyntaxGrammar& syntax, const TokenRelations& relations,
         const TokenSet& keywords, bool wide_rows = false, size_t window_entries = 0,
         bool carry_rows = true)
      : table_(table), syntax_(syntax), relations_(relations), keywords_(keywords),
        slots_(table.states), wide_rows_(wide_rows),
        window_entries_(window_entries ? window_entries : kWindowEntries),
        carry_limit_(carry_rows ? kCarryBytes : 0) {
    for (const auto& ext : syntax.external_tokens)
      if (ext.corresponding_internal_token) external_internals_.insert(*ext.corresponding_internal_token);
  }

  // Returns the states as they were before merging (those merged away still
  // hold their entries).
  std::vector<ParseState> run() {
    auto& states = table_.states;
    const size_t n = states.size();
    if (n == 0) return {};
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
    initial_ = groups;
    initial_of_ = group_of_;
    group_cost_ = steps_per_group();

    prepare_conflict_rows();
    ConflictIndex conflicts(*this, groups);
    split_pass(groups, group_of_, conflicts, [](size_t) { return false; }, [](uint32_t) {});
    release_conflict_rows();
#ifdef __GLIBC__
    // The windows' storage came mostly from the heap, which keeps it after
    // it is freed; the successor rows are allocated afresh.
    malloc_trim(0);
#endif
    prepare_successor_rows();
    dirty_.assign(groups.size(), 1);
    auto moved = [&](uint32_t id) {
      const uint32_t value = group_of_[id] + 2;
      rows2_refs_.for_each(id, [&](size_t cell, uint32_t owner) {
        rows2_[cell] = value;
        const uint32_t g = group_of_[owner];
        if (g >= dirty_.size()) dirty_.resize(g + 1, 1);
        dirty_[g] = 1;
      });
    };
    SuccessorIndex successors(*this);
    for (;;) {
      const bool changed = split_pass(
          groups, group_of_, successors,
          [&](size_t g) {
            // A group is checked again only after a state that one of its
            // members refers to has changed group.
            dirty_.resize(groups.size(), 1);
            if (!dirty_[g]) return true;
            dirty_[g] = 0;
            return false;
          },
          moved);
      if (!changed) break;
    }

    // The groups are merged independently, each into its own state.
    std::vector<ParseState> merged(groups.size());
    const size_t workers = workers_for(groups.size(), group_cost_);
    std::vector<std::vector<int32_t>> token_positions(workers), nonterminal_positions(workers);
    parallel_for(groups.size(), workers, [&](size_t g, size_t w) {
      const std::vector<uint32_t>& group = groups[g];
      std::vector<int32_t>& token_pos = token_positions[w];
      std::vector<int32_t>& nonterminal_pos = nonterminal_positions[w];
      if (token_pos.empty()) {
        token_pos.assign(slots_.width(), -1);
        nonterminal_pos.assign(slots_.nonterminal_count(), -1);
      }
      ParseState base = std::move(states[group[0]]);
      if (group.size() > 1) {
        auto& tokens = base.terminal_entries.items();
        auto& nonterminals = base.nonterminal_entries.items();
        for (size_t k = 0; k < tokens.size(); k++) token_pos[slots_.slot(tokens[k].first)] = k;
        for (size_t k = 0; k < nonterminals.size(); k++)
          nonterminal_pos[nonterminals[k].first.index] = k;
        for (size_t i = 1; i < group.size(); i++) {
          ParseState& m = states[group[i]];
          for (auto& [tok, entry] : m.terminal_entries) {
            int32_t& pos = token_pos[slots_.slot(tok)];
            if (pos >= 0) {
              // The replaced entry is freed with the member (see release_states).
              std::swap(tokens[pos].second, entry);
            } else {
              pos = static_cast<int32_t>(tokens.size());
              tokens.emplace_back(tok, std::move(entry));
            }
          }
          for (auto& [nt, go] : m.nonterminal_entries) {
            int32_t& pos = nonterminal_pos[nt.index];
            if (pos >= 0) {
              nonterminals[pos].second = go;
            } else {
              pos = static_cast<int32_t>(nonterminals.size());
              nonterminals.emplace_back(nt, go);
            }
          }
          base.reserved_words.insert_all(m.reserved_words);
        }
        // A merged state's reserved words never include a token it has an
        // entry for.
        for (const auto& [tok, entry] : tokens) base.reserved_words.remove(tok);
        for (const auto& [tok, entry] : tokens) token_pos[slots_.slot(tok)] = -1;
        for (const auto& [nt, go] : nonterminals) nonterminal_pos[nt.index] = -1;
      }
      for_each_reference(base, [&](ParseStateId& t) { t = group_of_[t]; });
      merged[g] = std::move(base);
    });
    std::swap(states, merged);
    return merged;
  }

 private:
  // The shape of an action list: everything the conflict test compares
  // except the shift targets, which are compared by group.
  static void encode_shape(const ActionList& actions, std::vector<uint64_t>& out) {
    out.clear();
    for (const ParseAction& a : actions) {
      const uint64_t kind = static_cast<uint64_t>(a.kind);
      switch (a.kind) {
        case ParseAction::Kind::Shift: out.push_back(kind | uint64_t(a.is_repetition) << 8); break;
        case ParseAction::Kind::Reduce:
          out.push_back(kind | uint64_t(a.symbol().kind) << 8 | uint64_t(a.symbol().index) << 32);
          out.push_back(uint64_t(a.child_count) |
                        uint64_t(static_cast<uint32_t>(a.dynamic_precedence)) << 32);
          out.push_back(a.production_id);
          break;
        default: out.push_back(kind); break;
      }
    }
  }

  struct ShapeHash {
    size_t operator()(const std::vector<uint64_t>& v) const {
      uint64_t h = 0x9e3779b97f4a7c15ull ^ v.size();
      for (uint64_t x : v) h = (h ^ x) * 0xff51afd7ed558ccdull, h ^= h >> 29;
      return static_cast<size_t>(h);
    }
  };

  // Whether a new token in a state would change how the state's existing
  // token `tok` lexes: they conflict or match the same string, unless one is
  // the word token and the other a keyword (the last step of the token test
  // below).
  bool pair_blocks(Symbol new_token, Symbol tok) const {
    const auto& word = syntax_.word_token;
    if (word && tok == *word && keywords_.contains(new_token)) return false;
    if (word && new_token == *word && keywords_.contains(tok)) return false;
    return relations_.does_conflict(new_token.index, tok.index) ||
           relations_.does_match_same_string(new_token.index, tok.index);
  }

  // The work of a pass over the initial groups, per group: their members'
  // entries, a few steps each.
  ItemCost steps_per_group() const {
    size_t entries = 0;
    for (const ParseState& s : table_.states)
      entries += s.terminal_entries.size() + s.nonterminal_entries.size();
    return ItemCost{8.0 * double(entries) / double(std::max<size_t>(1, initial_.size()))};
  }

  // The conflict rows are built for a window of groups at a time, those
  // taken in turn by the pass: the window starting at a group holds it and
  // the groups after it, up to about window_entries_ entries. A cell holds
  // the shape of the entry; the group of its first shift target is looked up
  // when the group is taken, so a state that changes group needs no record
  // of the cells that refer to it.
  static constexpr size_t kWindowEntries = size_t(1) << 21;
  static constexpr size_t kCarryBytes = size_t(512) << 20;

  // What the windows share: the slot masks of the token test.
  void prepare_conflict_rows() {
    const size_t n = table_.states.size();
    const uint32_t width = slots_.width();
    words_ = (width + 63) / 64;

    // The last step of the token test for each possible new token: the
    // existing terminals it would disturb, as a mask over the state's
    // terminal slots.
    const uint32_t terminal_count = slots_.terminal_count();
    masks_.init(width, words_);
    for (uint32_t t = 0; t < width; t++) {
      const Symbol new_token = slots_.symbol(t);
      if (!(new_token.is_terminal() || new_token.is_eof())) continue;
      for (uint32_t j = 0; j < terminal_count; j++)
        if (pair_blocks(new_token, Symbol::terminal(j))) masks_.set(t, 2 + j);
    }
    row_of_.assign(n, 0);
    window_begin_ = window_end_ = 0;
  }

  // Builds the rows of the window that starts at group `first`: per group, a
  // row per member over the slots of the members' tokens holding the shape
  // of the entry + 1 (0 where the member has no entry), its entries with a
  // shift, and the slot bit rows: the member's tokens, the tokens whose
  // addition to it conflicts, and the tokens whose entries have more than
  // one shift. Groups of one member are passed over by the pass and get no
  // rows, nor do those that have theirs already (carried_).
  void build_window(const std::vector<std::vector<uint32_t>>& groups, size_t first) {
    ConflictRows& out = window_;
    const auto& states = table_.states;
    const uint32_t width = slots_.width();
    size_t end = first, entries = 0, rows = 0;
    // The work is cut into runs of members of one group, so that a large
    // group is built on several threads as well: (window group, first
    // member, end member).
    std::vector<std::array<uint32_t, 3>> runs;
    std::vector<char> built;
    constexpr size_t kRunEntries = 1 << 14;
    while (end < groups.size() && (end == first || entries < window_entries_)) {
      const std::vector<uint32_t>& members = groups[end];
      built.push_back(members.size() >= 2 && !carried_.count(static_cast<uint32_t>(end)));
      if (built.back()) {
        size_t run_entries = 0;
        for (uint32_t j = 0; j < members.size(); j++) {
          if (j == 0 || run_entries >= kRunEntries) {
            runs.push_back({static_cast<uint32_t>(end - first), j, j});
            run_entries = 0;
          }
          runs.back()[2] = j + 1;
          const size_t e = states[members[j]].terminal_entries.size();
          run_entries += e;
          entries += e;
          row_of_[members[j]] = static_cast<uint32_t>(rows++);
        }
      }
      end++;
    }
    window_begin_ = first;
    window_end_ = end;
    const size_t count = end - first;
    const ItemCost per_run{8.0 * double(entries) / double(std::max<size_t>(1, runs.size()))};
    auto members_of = [&](size_t k) -> const std::vector<uint32_t>& { return groups[first + k]; };

    out.keys.init(rows, words_);
    out.blocked.init(rows, words_);
    out.multi_shift.init(rows, words_);
    out.shift_start.resize(rows + 1);
    out.shift_count.assign(rows, 0);
    size_t entry_total = 0;
    for (size_t k = 0; k < count; k++) {
      if (!built[k]) continue;
      for (uint32_t s : members_of(k)) {
        out.shift_start[row_of_[s]] = entry_total;
        entry_total += states[s].terminal_entries.size();
      }
    }
    out.shifts.resize(entry_total);
    parallel_for(runs.size(), per_run, [&](size_t i) {
      const auto& [k, from, to] = runs[i];
      for (uint32_t j = from; j < to; j++) {
        const uint32_t s = members_of(k)[j];
        uint64_t* key = out.keys.row(row_of_[s]);
        for (const auto& [tok, entry] : states[s].terminal_entries) {
          const uint32_t slot = slots_.slot(tok);
          key[slot >> 6] |= uint64_t(1) << (slot & 63);
        }
      }
    });
    std::vector<std::vector<uint32_t>>& columns = columns1_;
    columns.assign(count, {});
    parallel_for(count, ItemCost{double(words_) * double(rows) / double(count)}, [&](size_t k) {
      const std::vector<uint32_t>& members = members_of(k);
      if (!built[k]) return;
      std::vector<uint64_t> used(words_, 0);
      for (uint32_t s : members) {
        const uint64_t* key = out.keys.row(row_of_[s]);
        for (size_t w = 0; w < words_; w++) used[w] |= key[w];
      }
      for (size_t w = 0; w < words_; w++)
        for (uint64_t m = used[w]; m; m &= m - 1)
          columns[k].push_back(static_cast<uint32_t>(w * 64 + __builtin_ctzll(m)));
    });

    out.off.resize(rows);
    size_t total = 0;
    for (size_t k = 0; k < count; k++) {
      if (!built[k]) continue;
      for (uint32_t s : members_of(k)) {
        out.off[row_of_[s]] = total;
        total += columns[k].size();
      }
    }
    if (total > UINT32_MAX) throw GenerateError("the parse table is too large to minimise");

    // Each run numbers the shapes it meets (cells hold the run's number + 1
    // for now, in 32 bits); then a group's runs are numbered in order into
    // the group's shape ids, the order in which the group's members first
    // have them.
    std::vector<uint32_t> local(total, 0);
    std::vector<std::vector<std::vector<uint64_t>>> run_shapes(runs.size());
    parallel_for(runs.size(), per_run, [&](size_t i) {
      const auto& [k, from, to] = runs[i];
      const std::vector<uint32_t>& cols = columns[k];
      std::vector<int32_t> col_of(width, -1);
      for (size_t c = 0; c < cols.size(); c++) col_of[cols[c]] = static_cast<int32_t>(c);
      std::unordered_map<std::vector<uint64_t>, uint32_t, ShapeHash> shapes;
      std::vector<uint64_t> shape;
      for (uint32_t j = from; j < to; j++) {
        const uint32_t s = members_of(k)[j];
        const uint32_t r = row_of_[s];
        const ParseState& state = states[s];
        const auto& entries = state.terminal_entries.items();
        std::array<uint32_t, 2>* shift = &out.shifts[out.shift_start[r]];
        for (size_t e = 0; e < entries.size(); e++) {
          // The action lists lie scattered over the heap.
          if (e + 8 < entries.size()) __builtin_prefetch(entries[e + 8].second.actions.data());
          const auto& [tok, entry] = entries[e];
          const uint32_t slot = slots_.slot(tok);
          encode_shape(entry.actions, shape);
          auto known = shapes.find(shape);
          if (known == shapes.end()) {
            known = shapes.emplace(shape, static_cast<uint32_t>(shapes.size())).first;
            run_shapes[i].push_back(shape);
          }
          uint32_t shifts = 0;
          ParseStateId target = 0;
          for (const ParseAction& a : entry.actions) {
            if (a.kind != ParseAction::Kind::Shift) continue;
            if (shifts++ == 0) target = a.state;
          }
          const size_t cell = out.off[r] + col_of[slot];
          local[cell] = known->second + 1;
          if (shifts) *shift++ = {static_cast<uint32_t>(cell), target};
          if (shifts > 1) out.multi_shift.set(r, slot);
        }
        out.shift_count[r] = static_cast<uint32_t>(shift - &out.shifts[out.shift_start[r]]);
        // The token test: whether state s may not take token t, which another
        // member has and s lacks. An end of a non-terminal extra or an
        // external token may not be added, a reserved word of s may, an
        // internal token that an external one stands for may not; any other
        // token may unless it disturbs one of s's terminals (pair_blocks).
        const uint64_t* key = out.keys.row(r);
        for (uint32_t slot : cols) {
          const Symbol t = slots_.symbol(slot);
          bool conflict;
          if (t.kind == SymbolType::EndOfNonTerminalExtra || t.is_external()) {
            conflict = true;
          } else if (state.reserved_words.contains(t)) {
            conflict = false;
          } else if (external_internals_.count(t)) {
            conflict = true;
          } else {
            const uint64_t* m = masks_.row(slot);
            conflict = false;
            for (size_t w = 0; w < words_ && !conflict; w++) conflict = (m[w] & key[w]) != 0;
          }
          if (conflict) out.blocked.set(r, slot);
        }
      }
    });
    std::vector<std::vector<uint32_t>> run_ids(runs.size());
    {
      std::unordered_map<std::vector<uint64_t>, uint32_t, ShapeHash> ids;
      for (size_t i = 0; i < runs.size(); i++) {
        if (i == 0 || runs[i][0] != runs[i - 1][0]) ids.clear();
        for (auto& shape : run_shapes[i])
          run_ids[i].push_back(
              ids.emplace(std::move(shape), static_cast<uint32_t>(ids.size())).first->second);
      }
    }
    std::vector<std::vector<std::vector<uint64_t>>>().swap(run_shapes);

    // The cells take 16 bits where the shape ids fit, else 32.
    uint32_t shape_count = 0;
    for (const auto& ids : run_ids)
      for (uint32_t id : ids) shape_count = std::max(shape_count, id + 1);
    out.narrow = !wide_rows_ && shape_count < UINT16_MAX;
    if (out.narrow) {
      std::vector<uint32_t>().swap(out.cells);
      out.narrow_cells.assign(total, 0);
    } else {
      std::vector<uint16_t>().swap(out.narrow_cells);
      out.cells.assign(total, 0);
    }
    parallel_for(runs.size(), per_run, [&](size_t i) {
      const auto& [k, from, to] = runs[i];
      const std::vector<uint32_t>& ids = run_ids[i];
      const size_t begin = out.off[row_of_[members_of(k)[from]]];
      const size_t stop = begin + size_t(to - from) * columns[k].size();
      for (size_t cell = begin; cell < stop; cell++) {
        if (!local[cell]) continue;
        const uint32_t id = ids[local[cell] - 1] + 1;
        if (out.narrow) out.narrow_cells[cell] = static_cast<uint16_t>(id);
        else out.cells[cell] = id;
      }
    });
  }

  // Keeps the rows of the members split off a group (`from`, a cell a row
  // for each of the token slots `slots`) as the rows of their new group ng,
  // so that they need not be built again from the table when the pass takes
  // it. They all come from one build, so the shape ids compare as they did;
  // the columns none of them uses are dropped. Past carry_limit_ bytes the
  // group is left to be built again instead.
  void carry(uint32_t g, const ConflictRows& from, const std::vector<uint32_t>& slots,
             uint32_t ng, const std::vector<uint32_t>& members) {
    const size_t k = members.size();
    const uint32_t width = static_cast<uint32_t>(slots.size());
    // Rows kept from an earlier split are handed on as they are while most
    // of them still belong to the group.
    if (auto own = carried_.find(g); own != carried_.end() && 2 * k >= from.off.size()) {
      Carried moved = std::move(own->second);
      carried_.erase(own);
      carried_[ng] = std::move(moved);
      return;
    }
    std::vector<char> used(width, 0);
    size_t shift_total = 0;
    for (uint32_t s : members) {
      const uint32_t r = row_of_[s];
      if (from.narrow) {
        const uint16_t* row = from.narrow_cells.data() + from.off[r];
        for (uint32_t c = 0; c < width; c++) used[c] |= row[c] != 0;
      } else {
        const uint32_t* row = from.cells.data() + from.off[r];
        for (uint32_t c = 0; c < width; c++) used[c] |= row[c] != 0;
      }
      shift_total += from.shift_count[r];
    }
    std::vector<uint32_t> column(width, 0);
    uint32_t kept = 0;
    for (uint32_t c = 0; c < width; c++)
      if (used[c]) column[c] = kept++;
    const size_t bytes = k * kept * (from.narrow ? 2 : 4) + k * (3 * words_ * 8 + 20) +
                         shift_total * sizeof(from.shifts[0]);
    if (carried_bytes_ + bytes > carry_limit_) return;
    Carried& c = carried_[ng];
    carried_bytes_ += bytes;
    c.bytes = bytes;
    for (uint32_t col = 0; col < width; col++)
      if (used[col]) c.slots.push_back(slots[col]);
    ConflictRows& to = c.rows;
    to.narrow = from.narrow;
    if (to.narrow) to.narrow_cells.assign(k * kept, 0);
    else to.cells.assign(k * kept, 0);
    to.off.resize(k);
    to.keys.init(k, words_);
    to.blocked.init(k, words_);
    to.multi_shift.init(k, words_);
    to.shifts.reserve(shift_total);
    to.shift_start.resize(k + 1);
    to.shift_count.resize(k);
    for (size_t i = 0; i < k; i++) {
      const uint32_t r = row_of_[members[i]];
      to.off[i] = i * kept;
      for (uint32_t col = 0; col < width; col++) {
        if (!used[col]) continue;
        const size_t cell = i * kept + column[col];
        if (to.narrow) to.narrow_cells[cell] = from.narrow_cells[from.off[r] + col];
        else to.cells[cell] = from.cells[from.off[r] + col];
      }
      std::copy_n(from.keys.row(r), words_, to.keys.row(i));
      std::copy_n(from.blocked.row(r), words_, to.blocked.row(i));
      std::copy_n(from.multi_shift.row(r), words_, to.multi_shift.row(i));
      to.shift_start[i] = to.shifts.size();
      to.shift_count[i] = from.shift_count[r];
      for (size_t x = from.shift_start[r]; x < from.shift_start[r] + from.shift_count[r]; x++) {
        const uint32_t cell = from.shifts[x][0];
        to.shifts.push_back({static_cast<uint32_t>(i * kept + column[cell - from.off[r]]),
                             from.shifts[x][1]});
      }
      row_of_[members[i]] = static_cast<uint32_t>(i);
    }
  }

  void drop_carried(uint32_t g) {
    auto it = carried_.find(g);
    if (it == carried_.end()) return;
    carried_bytes_ -= it->second.bytes;
    carried_.erase(it);
  }

  void release_conflict_rows() {
    window_ = ConflictRows();
    carried_.clear();
    carried_bytes_ = 0;
    // (`v = {}` would assign an empty list and keep the storage.)
    std::vector<std::vector<uint32_t>>().swap(columns1_);
    std::vector<uint32_t>().swap(row_of_);
    masks_ = {};
  }

  // Calls f(state, slot, target) for each entry of the members of initial
  // group g whose last action is a shift, in member and entry order.
  template <class F>
  void for_each_last_shift(size_t g, F&& f) const {
    for (uint32_t s : initial_[g]) {
      for (const auto& [tok, entry] : table_.states[s].terminal_entries) {
        if (!entry.actions.empty() && entry.actions.back().kind == ParseAction::Kind::Shift)
          f(s, slots_.slot(tok), entry.actions.back().state);
      }
    }
  }

  // Per initial group, a row per member over the token slots where some
  // member's last action is a shift and over the non-terminals with entries
  // in some member: 0 for no such entry, 1 for ShiftExtra, else the target's
  // group + 2.
  void prepare_successor_rows() {
    const auto& states = table_.states;
    const size_t n = states.size();
    const uint32_t width = slots_.width();
    const uint32_t nts = slots_.nonterminal_count();
    const size_t group_count = initial_.size();
    const ItemCost per_group = group_cost_;
    std::vector<std::vector<uint32_t>> columns(group_count);  // slots, then width + nt
    rows2_refs_.begin(n);
    parallel_for(group_count, per_group, [&](size_t g) {
      std::vector<char> used(width + nts, 0);
      for_each_last_shift(g, [&](uint32_t, uint32_t slot, ParseStateId t) {
        used[slot] = 1;
        rows2_refs_.count(t);
      });
      for (uint32_t s : initial_[g]) {
        for (const auto& [nt, go] : states[s].nonterminal_entries) {
          used[width + nt.index] = 1;
          if (!go.is_shift_extra) rows2_refs_.count(go.state);
        }
      }
      for (uint32_t c = 0; c < width + nts; c++)
        if (used[c]) columns[g].push_back(c);
    });

    width2_.resize(group_count);
    off2_.resize(n);
    size_t total = 0;
    for (size_t g = 0; g < group_count; g++) {
      width2_[g] = static_cast<uint32_t>(columns[g].size());
      for (uint32_t s : initial_[g]) {
        off2_[s] = total;
        total += columns[g].size();
      }
    }
    if (total > UINT32_MAX) throw GenerateError("the parse table is too large to minimise");
    rows2_.assign(total, 0);
    rows2_refs_.end_counts();
    parallel_for(group_count, per_group, [&](size_t g) {
      const std::vector<uint32_t>& cols = columns[g];
      std::vector<int32_t> col_of(width + nts, -1);
      for (size_t c = 0; c < cols.size(); c++) col_of[cols[c]] = static_cast<int32_t>(c);
      for_each_last_shift(g, [&](uint32_t s, uint32_t slot, ParseStateId t) {
        const size_t cell = off2_[s] + col_of[slot];
        rows2_[cell] = group_of_[t] + 2;
        rows2_refs_.add(cell, s, t);
      });
      for (uint32_t s : initial_[g]) {
        for (const auto& [nt, go] : states[s].nonterminal_entries) {
          const size_t cell = off2_[s] + col_of[width + nt.index];
          if (go.is_shift_extra) {
            rows2_[cell] = 1;
          } else {
            rows2_[cell] = group_of_[go.state] + 2;
            rows2_refs_.add(cell, s, go.state);
          }
        }
      }
    });
    rows2_refs_.end_adds();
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

  // The staying members of a group under the conflict test: for tokens in
  // both states, entries_conflict; for a token in only one, the token test
  // (prepare_conflict_rows) against the other state. Besides the entry rows it keeps the running unions
  // of the staying members' tokens and of the tokens they lack but block,
  // and per token slot the first staying member whose entry for it has
  // several shifts (the staying ones agree on those entries, so one stands
  // for all).
  class ConflictIndex {
   public:
    ConflictIndex(Merger& m, const std::vector<std::vector<uint32_t>>& groups)
        : m_(m), groups_(groups) {}
    void begin(size_t g, const std::vector<uint32_t>&) {
      group_ = static_cast<uint32_t>(g);
      auto carried = m_.carried_.find(group_);
      if (carried != m_.carried_.end()) {
        rows_ = &carried->second.rows;
        column_slots_ = &carried->second.slots;
      } else {
        if (g < m_.window_begin_ || g >= m_.window_end_) m_.build_window(groups_, g);
        rows_ = &m_.window_;
        column_slots_ = &m_.columns1_[g - m_.window_begin_];
      }
      width_ = static_cast<uint32_t>(column_slots_->size());
      if (column_of_.size() < m_.slots_.width()) column_of_.resize(m_.slots_.width());
      for (uint32_t c = 0; c < width_; c++) column_of_[(*column_slots_)[c]] = c;
      if (rows_->narrow) narrow_columns_.begin(width_);
      else columns_.begin(width_);
      if (shift_group_.size() < width_) shift_group_.resize(width_);
      keyed_.begin(m_.words_);
      unkeyed_blocked_.begin(m_.words_);
      multi_shift_.begin(m_.words_, m_.slots_.width());
      lacking_.assign(m_.words_, 0);
    }
    uint32_t first_conflict(uint32_t s) {
      const ConflictRows& rows = *rows_;
      const uint32_t r = m_.row_of_[s];
      const uint64_t* k = rows.keys.row(r);
      const uint64_t* b = rows.blocked.row(r);
      const uint64_t* ms = rows.multi_shift.row(r);
      const size_t words = m_.words_;
      // The tests are taken cheapest first; nothing comes before the first
      // staying member, so meeting that one ends the search.
      const uint32_t floor = rows.narrow ? narrow_columns_.floor() : columns_.floor();
      uint32_t best = kNoMember;
      // A staying member has a token that s lacks and blocks, or lacks and
      // blocks a token that s has.
      if (const uint64_t* keyed = keyed_.all()) {
        bool any_lacking = false, any_unkeyed = false;
        for (size_t w = 0; w < words; w++) {
          lacking_[w] = ~k[w] & b[w];
          any_lacking |= (keyed[w] & lacking_[w]) != 0;
          any_unkeyed |= (unkeyed_blocked_.all()[w] & k[w]) != 0;
        }
        if (any_lacking) best = std::min(best, keyed_.first_meeting(lacking_.data()));
        if (any_unkeyed) best = std::min(best, unkeyed_blocked_.first_meeting(k));
        if (best == floor) return best;
      }
      best = std::min(best, rows.narrow ? narrow_columns_.first_conflict(
                                              rows.narrow_cells.data() + rows.off[r], k, words,
                                              column_of_.data())
                                        : columns_.first_conflict(rows.cells.data() + rows.off[r],
                                                                  k, words, column_of_.data()));
      if (best == floor) return best;
      // The entries that shift conflict where their first targets' groups
      // differ from the staying members' in the same column.
      for (size_t i = rows.shift_start[r]; i < rows.shift_start[r] + rows.shift_count[r]; i++) {
        const size_t c = rows.shifts[i][0] - rows.off[r];
        if (kept_any(c) && shift_group_[c] != m_.group_of_[rows.shifts[i][1]])
          best = std::min(best, kept_first(c));
      }
      if (best == floor) return best;
      for (size_t w = 0; w < words; w++) {
        for (uint64_t x = multi_shift_.bits()[w] & ms[w]; x; x &= x - 1) {
          const uint32_t slot = slot_at(w, x);
          if (multi_shift_.first(slot) < best &&
              m_.entries_conflict(m_.entry(multi_shift_.state(slot), slot), m_.entry(s, slot)))
            best = multi_shift_.first(slot);
        }
      }
      return best;
    }
    void keep(uint32_t s, uint32_t pos) {
      const ConflictRows& rows = *rows_;
      const uint32_t r = m_.row_of_[s];
      for (size_t i = rows.shift_start[r]; i < rows.shift_start[r] + rows.shift_count[r]; i++) {
        const size_t c = rows.shifts[i][0] - rows.off[r];
        if (!kept_any(c)) shift_group_[c] = m_.group_of_[rows.shifts[i][1]];
      }
      const uint64_t* k = rows.keys.row(r);
      if (rows.narrow) {
        narrow_columns_.keep(rows.narrow_cells.data() + rows.off[r], k, m_.words_,
                             column_of_.data(), pos);
      } else {
        columns_.keep(rows.cells.data() + rows.off[r], k, m_.words_, column_of_.data(), pos);
      }
      const uint64_t* b = rows.blocked.row(r);
      const uint64_t* ms = rows.multi_shift.row(r);
      for (size_t w = 0; w < m_.words_; w++) {
        lacking_[w] = ~k[w] & b[w];
        multi_shift_.add(w, ms[w], pos, s);
      }
      keyed_.add(k, pos);
      unkeyed_blocked_.add(lacking_.data(), pos);
    }
    void end(uint32_t ng, const std::vector<uint32_t>& split) {
      if (split.size() >= 2) m_.carry(group_, *rows_, *column_slots_, ng, split);
      m_.drop_carried(group_);
    }

   private:
    static uint32_t slot_at(size_t w, uint64_t bits) {
      return static_cast<uint32_t>(w * 64 + __builtin_ctzll(bits));
    }
    bool kept_any(size_t c) const {
      return rows_->narrow ? narrow_columns_.value(c) != 0 : columns_.value(c) != 0;
    }
    uint32_t kept_first(size_t c) const {
      return rows_->narrow ? narrow_columns_.first(c) : columns_.first(c);
    }
    Merger& m_;
    const std::vector<std::vector<uint32_t>>& groups_;
    uint32_t group_ = 0;
    ConflictRows* rows_ = nullptr;  // of the group taken
    const std::vector<uint32_t>* column_slots_ = nullptr;  // the token slot of each column
    std::vector<uint32_t> column_of_;  // the column of each of those slots
    uint32_t width_ = 0;
    KeptColumns<uint32_t> columns_;
    KeptColumns<uint16_t> narrow_columns_;
    // Per column, the group of the first shift target of the first staying
    // member's entry there (where that entry shifts).
    std::vector<uint32_t> shift_group_;
    KeptUnions keyed_, unkeyed_blocked_;
    KeptSlots multi_shift_;
    std::vector<uint64_t> lacking_;  // scratch: tokens a state lacks and blocks
  };

  // The staying members of a group under the successor test: a state is
  // split off where it and a staying member shift or go to different groups.
  class SuccessorIndex {
   public:
    explicit SuccessorIndex(const Merger& m) : m_(m) {}
    void begin(size_t, const std::vector<uint32_t>& members) {
      columns_.begin(m_.width2_[m_.initial_of_[members[0]]]);
    }
    uint32_t first_conflict(uint32_t s) const {
      return columns_.first_conflict(m_.rows2_.data() + m_.off2_[s]);
    }
    void keep(uint32_t s, uint32_t pos) { columns_.keep(m_.rows2_.data() + m_.off2_[s], pos); }
    void end(uint32_t, const std::vector<uint32_t>&) {}

   private:
    const Merger& m_;
    KeptColumns<uint32_t> columns_;
  };

  const ParseTableEntry& entry(uint32_t state, uint32_t slot) const {
    return *table_.states[state].terminal_entries.find(slots_.symbol(slot));
  }

  ParseTable& table_;
  const SyntaxGrammar& syntax_;
  const TokenRelations& relations_;
  const TokenSet& keywords_;
  TokenSlots slots_;
  bool wide_rows_;
  size_t window_entries_;
  ItemCost group_cost_{0};
  std::set<Symbol> external_internals_;
  std::vector<uint32_t> group_of_;
  std::vector<std::vector<uint32_t>> initial_;  // the groups by core
  std::vector<uint32_t> initial_of_;

  size_t words_ = 0;
  SlotBits masks_;
  // The rows of the window: the groups from window_begin_ to window_end_
  // but those in carried_, with a cell a row for each of the token slots
  // columns1_ gives per window group.
  ConflictRows window_;
  std::vector<std::vector<uint32_t>> columns1_;
  size_t window_begin_ = 0, window_end_ = 0;
  std::vector<uint32_t> row_of_;  // a state's row in its group's rows
  // Groups split off whose rows were kept from the group they left.
  struct Carried {
    ConflictRows rows;
    std::vector<uint32_t> slots;  // the token slot of each column
    size_t bytes = 0;
  };
  std::unordered_map<uint32_t, Carried> carried_;
  size_t carried_bytes_ = 0, carry_limit_;

  std::vector<uint32_t> rows2_;
  std::vector<size_t> off2_;
  std::vector<uint32_t> width2_;
  Referrers rows2_refs_;
  std::vector<char> dirty_;
};

}  // namespace

void merge_compatible_states(ParseTable& table, const SyntaxGrammar& syntax,
                             const TokenRelations& relations, const TokenSet& keywords,
                             bool wide_rows, size_t window_entries, bool carry_rows) {
  std::vector<ParseState> discarded =
      Merger(table, syntax, relations, keywords, wide_rows, window_entries, carry_rows).run();
  release_states(discarded);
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
            (!sym || *sym == a.symbol())) {
          sym = a.symbol();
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
  std::vector<ParseState> discarded = Merger(table, syntax, relations, keywords).run();
  // The states merged away can hold millions of small allocations; many
  // are freed on a thread of their own while the remaining passes run
  // (which allocate next to nothing), a few right away.
  std::jthread releaser;
  if (discarded.size() >= 4096) {
    releaser = std::jthread([&discarded] { release_states(discarded); });
  } else {
    release_states(discarded);
  }
  remove_unit_reductions(table, syntax, simple_aliases);
  remove_unused_states(table);
  reorder_states_by_size(table);
  if (releaser.joinable()) releaser.join();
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
