// Parse-table minimisation: merging compatible states, bypassing states that
// only perform a unit reduction, dropping unreferenced states and numbering
// the remaining ones by descending size.
#include <algorithm>
#include <atomic>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>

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
  // The order of the walk is part of the contract: two walks over a state with unchanged keys
  // visit the references in the same order. remove_unit_reductions pairs a reading walk with a
  // writing one on that basis.
  for (auto& [sym, entry] : state.terminal_entries)
    for (auto& action : entry.actions)
      if (action.kind == ParseAction::Kind::Shift) f(action.state);
  for (auto& [sym, go] : state.nonterminal_entries)
    if (!go.is_shift_extra) f(go.state);
}

// Runs f(0) .. f(n-1) on up to eight threads. The calls must be independent.
template <class F>
void parallel_for(size_t n, F&& f) {
  // The standard lets this return 0 when the count is unknown, which is treated as one thread.
  const unsigned hw = std::thread::hardware_concurrency();
  const size_t threads = std::min<size_t>({8, hw == 0 ? 1 : hw, n});
  if (threads <= 1) {
    for (size_t i = 0; i < n; i++) f(i);
    return;
  }
  // Threads draw the next index from a shared counter, so uneven work balances itself. Relaxed
  // order is enough because just the uniqueness of the index matters here; the joins below make
  // the results visible to the caller.
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < n;) f(i);
  };
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread does a share of the work itself.
  for (size_t t = 1; t < threads; t++) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
}

// Dense numbering of the token keys: End, EONTE, terminals, externals.
class TokenSlots {
 public:
  // The counts are the highest index seen plus one, taken from the table and not from the grammar.
  // A slot is therefore meaningful just for token keys that occur in these states; a larger
  // terminal index would run into the externals.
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
  // With 3 terminals and 2 externals the layout is End 0, EndOfNonTerminalExtra 1, terminals 2 to
  // 4 and externals 5 to 6, a width of 7. Terminal 1 maps to 3 and external 1 to 6.
  uint32_t slot(Symbol s) const {
    switch (s.kind) {
      case SymbolType::End: return 0;
      case SymbolType::EndOfNonTerminalExtra: return 1;
      case SymbolType::Terminal: return 2 + s.index;
      case SymbolType::External: return 2 + terminal_count_ + s.index;
      default: return 0;
    }
  }
  // The inverse of slot(); the two must change together.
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
  // The upper bits of the slot pick the word and the lower six the bit: slot 70 is bit 6 of word
  // 1.
  void set(size_t s, uint32_t slot) { row(s)[slot >> 6] |= uint64_t(1) << (slot & 63); }
  bool test(size_t s, uint32_t slot) const { return (row(s)[slot >> 6] >> (slot & 63)) & 1; }

 private:
  size_t words_ = 0;
  std::vector<uint64_t> bits_;
};

// One refinement pass over the groups (groups appended during the pass are
// visited as well). A member is split off when it conflicts with an earlier
// member that stays; all members split off one group go into a single new
// group, ordered by the earliest staying member they conflict with and then
// by position. This is exactly the outcome of comparing every staying member
// with every later one that has not been split off yet. group_of is updated
// after each whole group; `moved(id)` is then called for each moved state.
// Groups for which `skip(g)` holds are known not to split and are passed over.
template <class Split, class Skip, class Moved>
bool split_pass(std::vector<std::vector<uint32_t>>& groups, std::vector<uint32_t>& group_of,
                Split&& should_split, Skip&& skip, Moved&& moved) {
  bool changed = false;
  // Positions within the group, in ascending order, of the members that stay. They double as the
  // splitters that later members are tested against.
  std::vector<uint32_t> kept_pos;
  std::vector<std::pair<uint32_t, uint32_t>> split_by;  // (splitter position, position)
  // The size is read afresh each round, which is how groups appended below get their turn in the
  // same pass.
  for (size_t g = 0; g < groups.size(); g++) {
    if (groups[g].size() < 2 || skip(g)) continue;
    const std::vector<uint32_t>& members = groups[g];
    kept_pos.clear();
    split_by.clear();
    for (uint32_t j = 0; j < members.size(); j++) {
      bool split = false;
      for (uint32_t i : kept_pos) {
        if (should_split(members[i], members[j])) {
          split_by.emplace_back(i, j);
          split = true;
          // Stopping at the first conflict records the earliest splitter, which the ordering below
          // depends on.
          break;
        }
      }
      if (!split) kept_pos.push_back(j);
    }
    if (split_by.empty()) continue;
    changed = true;
    // Suppose A and B stay, C conflicts with B, and D conflicts with A. The pairs (1,2) and (0,3)
    // sort to (0,3), (1,2), so the new group is D, C. A stable sort keeps members with the same
    // splitter in position order. The order matters because the first member of a group later
    // becomes the base of the merged state.
    std::stable_sort(split_by.begin(), split_by.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<uint32_t> kept, split;
    kept.reserve(kept_pos.size());
    split.reserve(split_by.size());
    for (uint32_t i : kept_pos) kept.push_back(members[i]);
    for (const auto& [by, j] : split_by) split.push_back(members[j]);
    // `members` refers to this very group, so its old contents must have been read in full before
    // this assignment. The push_back below may also move the outer vector's storage.
    groups[g] = std::move(kept);
    const uint32_t ng = static_cast<uint32_t>(groups.size());
    // All numbers are updated before the first callback, because a callback may look up the group
    // of another state that is moving in the same split.
    for (uint32_t id : split) group_of[id] = ng;
    for (uint32_t id : split) moved(id);
    groups.push_back(std::move(split));
  }
  return changed;
}

// Reverse references in compressed form: for each target state, the cells
// (and the states owning them) whose value depends on the target's group.
struct Referrers {
  std::vector<uint32_t> start;
  std::vector<std::pair<size_t, uint32_t>> refs;  // (cell, owner)

  // edges: (target, cell, owner)
  void build(size_t states, const std::vector<std::tuple<uint32_t, size_t, uint32_t>>& edges) {
    // A counting sort by target. Counts go in one place to the right so that the running sum turns
    // them into range starts. Targets 2, 0, 2 among three states give start = 0, 1, 1, 3: state 0
    // owns refs[0], state 1 owns nothing, and state 2 owns refs[1] and refs[2].
    start.assign(states + 1, 0);
    for (const auto& e : edges) start[std::get<0>(e) + 1]++;
    for (size_t i = 0; i < states; i++) start[i + 1] += start[i];
    refs.resize(edges.size());
    // A separate write position for each target, so that `start` keeps the range limits.
    std::vector<uint32_t> fill(start.begin(), start.end() - 1);
    for (const auto& [t, cell, owner] : edges) refs[fill[t]++] = {cell, owner};
  }
  template <class F>
  void for_each(uint32_t target, F&& f) const {
    for (uint32_t k = start[target]; k < start[target + 1]; k++) f(refs[k].first, refs[k].second);
  }
};

// Partitions the states by refinement. Groups begin as the sets of states with equal core ids and
// are then split, never joined, so states with different cores are not merged. A first pass
// separates states whose actions conflict, repeated passes separate those whose successors landed
// in different groups, and each remaining group becomes one state.
class Merger {
 public:
  Merger(ParseTable& table, const SyntaxGrammar& syntax, const TokenRelations& relations,
         const TokenSet& keywords)
      : table_(table), syntax_(syntax), relations_(relations), keywords_(keywords),
        slots_(table.states) {
    // Internal tokens that some external token corresponds to. prepare_conflict_rows blocks adding
    // them to a state that lacks them, unless that state reserves them.
    for (const auto& ext : syntax.external_tokens)
      if (ext.corresponding_internal_token) external_internals_.insert(*ext.corresponding_internal_token);
  }

  // Replaces the table's states with one per group, where a group's number becomes the id of its
  // merged state. The conflict rows must be built, used and released before the successor rows,
  // which start from the grouping that the first pass leaves behind.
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
    // The partition by core is kept because the row layouts are built on it. Later groups are
    // subsets of these, so two states compared with each other share a width and the same column
    // meanings.
    initial_ = groups;
    initial_of_ = group_of_;

    prepare_conflict_rows();
    split_pass(
        groups, group_of_, [&](uint32_t l, uint32_t r) { return states_conflict(l, r); },
        [](size_t) { return false; },
        [&](uint32_t id) {
          // The low half of a cell holds the group of the entry's first shift target, the high
          // half its shape. Just the low half changes when that target moves.
          const uint64_t g = group_of_[id];
          rows1_refs_.for_each(id, [&](size_t cell, uint32_t) {
            rows1_[cell] = (rows1_[cell] & ~uint64_t(0xffffffff)) | g;
          });
        });
    release_conflict_rows();

    prepare_successor_rows();
    // Nothing has been compared by successors yet, so each group starts out marked for checking.
    dirty_.assign(groups.size(), 1);
    auto moved = [&](uint32_t id) {
      // Shifted by 2 because 0 stands for no entry and 1 for ShiftExtra in these rows.
      const uint32_t value = group_of_[id] + 2;
      rows2_refs_.for_each(id, [&](size_t cell, uint32_t owner) {
        rows2_[cell] = value;
        const uint32_t g = group_of_[owner];
        // During a split the owner may already carry the number of a group that has not been
        // appended yet, so the flags can be one short. New flags start as 1, which gets the new
        // group checked.
        if (g >= dirty_.size()) dirty_.resize(g + 1, 1);
        dirty_[g] = 1;
      });
    };
    // A split can make members of groups already passed differ, so passes repeat until one changes
    // nothing. This ends because each changing pass adds a group and there cannot be more groups
    // than states.
    for (;;) {
      const bool changed = split_pass(
          groups, group_of_,
          [&](uint32_t l, uint32_t r) { return successors_differ(l, r); },
          [&](size_t g) {
            // A group is checked again only after a state that one of its
            // members refers to has changed group.
            dirty_.resize(groups.size(), 1);
            if (!dirty_[g]) return true;
            // Cleared before the members are compared. If the split moves a state that a member of
            // this same group refers to, the callback sets the flag again and the group is
            // revisited.
            dirty_[g] = 0;
            return false;
          },
          moved);
      if (!changed) break;
    }

    std::vector<ParseState> merged;
    merged.reserve(groups.size());
    // Where the merged state holds each token, by slot, or -1 when it has none. The arrays are
    // shared by the groups, so each group resets just the positions it set.
    std::vector<int32_t> token_pos(slots_.width(), -1);
    std::vector<int32_t> nonterminal_pos(slots_.nonterminal_count(), -1);
    for (const auto& group : groups) {
      // Taking the contents by move is possible because the groups are disjoint, so no other group
      // reads this state.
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
              // For a token that is already present, the later member's entry replaces the earlier
              // one but keeps its place in the order.
              tokens[pos].second = std::move(entry);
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
          // The merged state reserves what its members reserved, except for tokens that now have
          // an entry. If the base reserves `if` and a member brings an action for `if`, the word
          // leaves the set.
          base.reserved_words.insert_all(m.reserved_words);
          for (const auto& [tok, entry] : tokens) base.reserved_words.remove(tok);
        }
        for (const auto& [tok, entry] : tokens) token_pos[slots_.slot(tok)] = -1;
        for (const auto& [nt, go] : nonterminals) nonterminal_pos[nt.index] = -1;
      }
      // Entries still carry old state ids up to this point. The translation comes last so that
      // entries from each member go through it exactly once.
      for_each_reference(base, [&](ParseStateId& t) { t = group_of_[t]; });
      merged.push_back(std::move(base));
    }
    states = std::move(merged);
  }

 private:
  // The shape of an action list: everything the conflict test compares
  // except the shift targets, which are compared by group.
  static void encode_shape(const std::vector<ParseAction>& actions, std::vector<uint64_t>& out) {
    out.clear();
    for (const ParseAction& a : actions) {
      const uint64_t kind = static_cast<uint64_t>(a.kind);
      switch (a.kind) {
        case ParseAction::Kind::Shift: out.push_back(kind | uint64_t(a.is_repetition) << 8); break;
        case ParseAction::Kind::Reduce:
          // Takes three words, against one for other kinds, and the kind in the low byte says
          // which follows, so different lists cannot encode alike by running together.
          out.push_back(kind | uint64_t(a.symbol.kind) << 8 | uint64_t(a.symbol.index) << 32);
          // Going through uint32_t stops a negative precedence from extending its sign bits over
          // other parts of the word.
          out.push_back(uint64_t(a.child_count) |
                        uint64_t(static_cast<uint32_t>(a.dynamic_precedence)) << 32);
          out.push_back(a.production_id);
          break;
        default: out.push_back(kind); break;
      }
    }
  }

  // Needs just a reasonable spread. The map compares whole vectors, so a collision costs time and
  // does not give two shapes one id.
  struct ShapeHash {
    size_t operator()(const std::vector<uint64_t>& v) const {
      uint64_t h = 0x9e3779b97f4a7c15ull ^ v.size();
      for (uint64_t x : v) h = (h ^ x) * 0xff51afd7ed558ccdull, h ^= h >> 29;
      return static_cast<size_t>(h);
    }
  };

  // Whether a new token in a state would change how the state's existing
  // token `tok` lexes (the per-token part of token_conflicts).
  bool pair_blocks(Symbol new_token, Symbol tok) const {
    // The word token and a keyword may meet in one state whichever of them is the newcomer, so
    // neither order blocks. These exemptions have to come before the general relations.
    const auto& word = syntax_.word_token;
    if (word && tok == *word && keywords_.contains(new_token)) return false;
    if (word && new_token == *word && keywords_.contains(tok)) return false;
    return relations_.does_conflict(new_token.index, tok.index) ||
           relations_.does_match_same_string(new_token.index, tok.index);
  }

  // Builds, per initial group, a row per member over the group's token
  // slots holding (shape of the entry + 1, group of its first shift target),
  // 0 where the member has no entry, and the slot bit rows: the member's
  // tokens, the tokens whose addition to it conflicts, and the tokens whose
  // entries have more than one shift.
  void prepare_conflict_rows() {
    const auto& states = table_.states;
    const size_t n = states.size();
    const uint32_t width = slots_.width();
    // Rounds up to whole 64-bit words: a width of 130 needs 3.
    words_ = (width + 63) / 64;
    keys_.init(n, words_);
    blocked_.init(n, words_);
    multi_shift_.init(n, words_);

    // Rule 5 of token_conflicts for each possible new token, as a mask over
    // the terminal slots of the state.
    const uint32_t terminal_count = slots_.terminal_count();
    // Unlike the other bit tables, this one has a row per new token and not per state. Working out
    // the pairs once lets the test for each state be a few AND operations.
    masks_.init(width, words_);
    for (uint32_t t = 0; t < width; t++) {
      const Symbol new_token = slots_.symbol(t);
      // Rows skipped here stay zero. The blocking test further down decides externals and
      // EndOfNonTerminalExtra before it would read a mask.
      if (!(new_token.is_terminal() || new_token.is_eof())) continue;
      for (uint32_t j = 0; j < terminal_count; j++)
        if (pair_blocks(new_token, Symbol::terminal(j))) masks_.set(t, 2 + j);
    }

    const size_t group_count = initial_.size();
    std::vector<std::vector<uint32_t>> columns(group_count);
    // The groups can run in parallel because each state belongs to one initial group: a call
    // writes the key rows of its own members and its own column list.
    parallel_for(group_count, [&](size_t g) {
      std::vector<uint64_t> used(words_, 0);
      for (uint32_t s : initial_[g]) {
        uint64_t* k = keys_.row(s);
        for (const auto& [tok, entry] : states[s].terminal_entries) {
          const uint32_t slot = slots_.slot(tok);
          k[slot >> 6] |= uint64_t(1) << (slot & 63);
        }
        for (size_t w = 0; w < words_; w++) used[w] |= k[w];
      }
      // `m &= m - 1` clears the lowest set bit, so the columns come out in ascending slot order.
      // For binary 1010 the loop yields 1 and then 3.
      for (size_t w = 0; w < words_; w++)
        for (uint64_t m = used[w]; m; m &= m - 1)
          columns[g].push_back(static_cast<uint32_t>(w * 64 + __builtin_ctzll(m)));
    });

    width1_.resize(group_count);
    off1_.resize(n);
    // Done serially, since each offset depends on the sizes before it. Two members with three
    // columns each get offsets 0 and 3, and the next group starts at 6.
    size_t total = 0;
    for (size_t g = 0; g < group_count; g++) {
      width1_[g] = static_cast<uint32_t>(columns[g].size());
      for (uint32_t s : initial_[g]) {
        off1_[s] = total;
        total += columns[g].size();
      }
    }
    rows1_.assign(total, 0);
    // UINT32_MAX marks a cell without a shift; 0 would not do, as it is a possible state id.
    std::vector<uint32_t> first_target(total, UINT32_MAX);

    parallel_for(group_count, [&](size_t g) {
      const std::vector<uint32_t>& cols = columns[g];
      std::vector<int32_t> col_of(width, -1);
      for (size_t c = 0; c < cols.size(); c++) col_of[cols[c]] = static_cast<int32_t>(c);
      // Shape ids are local to the group. That is enough because rows of different initial groups
      // are not compared.
      std::unordered_map<std::vector<uint64_t>, uint32_t, ShapeHash> shapes;
      std::vector<uint64_t> shape;
      for (uint32_t s : initial_[g]) {
        const ParseState& state = states[s];
        for (const auto& [tok, entry] : state.terminal_entries) {
          const uint32_t slot = slots_.slot(tok);
          encode_shape(entry.actions, shape);
          // emplace leaves a known shape alone and returns its existing id; a new shape gets the
          // next free number.
          const uint32_t id =
              shapes.emplace(shape, static_cast<uint32_t>(shapes.size())).first->second;
          uint32_t shifts = 0;
          ParseStateId target = 0;
          for (const ParseAction& a : entry.actions) {
            if (a.kind != ParseAction::Kind::Shift) continue;
            if (shifts++ == 0) target = a.state;
          }
          const size_t cell = off1_[s] + col_of[slot];
          // Adding 1 keeps a present entry distinct from the 0 of an empty cell. Shape 0 shifting
          // to group 5 gives 0x100000005, and the same id without a shift gives 0x100000000.
          rows1_[cell] = uint64_t(id + 1) << 32 | (shifts ? group_of_[target] : 0);
          if (shifts) first_target[cell] = target;
          if (shifts > 1) multi_shift_.set(s, slot);
        }
        // token_conflicts(s, t) for every token t of the group.
        const uint64_t* k = keys_.row(s);
        // Just the group's own columns matter, since a merge can bring in no token that none of
        // the members has.
        for (uint32_t slot : cols) {
          const Symbol t = slots_.symbol(slot);
          bool conflict;
          // The order of these tests decides the result: a reserved token is accepted even if it
          // corresponds to an external one, and the lexical comparison applies when no earlier
          // rule has settled the matter.
          if (t.kind == SymbolType::EndOfNonTerminalExtra || t.is_external()) {
            conflict = true;
          } else if (state.reserved_words.contains(t)) {
            conflict = false;
          } else if (external_internals_.count(t)) {
            conflict = true;
          } else {
            const uint64_t* m = masks_.row(slot);
            conflict = false;
            // A token is blocked as soon as one terminal that the state already has clashes with
            // it.
            for (size_t w = 0; w < words_ && !conflict; w++) conflict = (m[w] & k[w]) != 0;
          }
          if (conflict) blocked_.set(s, slot);
        }
      }
    });

    // Collected after the parallel part, because the threads would otherwise append to one shared
    // vector.
    std::vector<std::tuple<uint32_t, size_t, uint32_t>> edges;
    for (size_t g = 0; g < group_count; g++)
      for (uint32_t s : initial_[g])
        for (size_t c = 0; c < width1_[g]; c++)
          if (first_target[off1_[s] + c] != UINT32_MAX)
            edges.emplace_back(first_target[off1_[s] + c], off1_[s] + c, s);
    first_target = {};
    rows1_refs_.build(n, edges);
  }

  // states_conflict and the first pass's callback depend on this data and must not run after this
  // call.
  void release_conflict_rows() {
    rows1_ = {};
    off1_ = {};
    width1_ = {};
    rows1_refs_ = {};
    keys_ = {};
    blocked_ = {};
    multi_shift_ = {};
    masks_ = {};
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
    std::vector<std::vector<uint32_t>> columns(group_count);  // slots, then width + nt
    parallel_for(group_count, [&](size_t g) {
      // Tokens and non-terminals share one index space here: non-terminal 3 sits at width + 3.
      std::vector<char> used(width + nts, 0);
      for (uint32_t s : initial_[g]) {
        for (const auto& [tok, entry] : states[s].terminal_entries)
          if (!entry.actions.empty() && entry.actions.back().kind == ParseAction::Kind::Shift)
            used[slots_.slot(tok)] = 1;
        for (const auto& [nt, go] : states[s].nonterminal_entries) used[width + nt.index] = 1;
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
    rows2_.assign(total, 0);
    std::vector<uint32_t> targets(total, UINT32_MAX);
    parallel_for(group_count, [&](size_t g) {
      const std::vector<uint32_t>& cols = columns[g];
      std::vector<int32_t> col_of(width + nts, -1);
      for (size_t c = 0; c < cols.size(); c++) col_of[cols[c]] = static_cast<int32_t>(c);
      for (uint32_t s : initial_[g]) {
        for (const auto& [tok, entry] : states[s].terminal_entries) {
          // The last action alone stands for the entry in this comparison, so a shift in an
          // earlier place does not count.
          if (entry.actions.empty() || entry.actions.back().kind != ParseAction::Kind::Shift)
            continue;
          const size_t cell = off2_[s] + col_of[slots_.slot(tok)];
          const ParseStateId t = entry.actions.back().state;
          rows2_[cell] = group_of_[t] + 2;
          targets[cell] = t;
        }
        for (const auto& [nt, go] : states[s].nonterminal_entries) {
          const size_t cell = off2_[s] + col_of[width + nt.index];
          if (go.is_shift_extra) {
            // Such a goto leads to no state of its own, so it gets no back reference and the cell
            // keeps this value through all passes.
            rows2_[cell] = 1;
          } else {
            rows2_[cell] = group_of_[go.state] + 2;
            targets[cell] = go.state;
          }
        }
      }
    });
    std::vector<std::tuple<uint32_t, size_t, uint32_t>> edges;
    for (size_t g = 0; g < group_count; g++)
      for (uint32_t s : initial_[g])
        for (size_t c = 0; c < width2_[g]; c++)
          if (targets[off2_[s] + c] != UINT32_MAX)
            edges.emplace_back(targets[off2_[s] + c], off2_[s] + c, s);
    targets = {};
    rows2_refs_.build(n, edges);
  }

  bool entries_conflict(const ParseTableEntry& a, const ParseTableEntry& b) const {
    if (a.actions.size() != b.actions.size()) return true;
    for (size_t i = 0; i < a.actions.size(); i++) {
      const ParseAction& x = a.actions[i];
      const ParseAction& y = b.actions[i];
      if (x.kind == ParseAction::Kind::Shift && y.kind == ParseAction::Kind::Shift) {
        // Shift targets are compared by current group and not by id, since two targets in one
        // group are going to be the same state.
        if (group_of_[x.state] != group_of_[y.state] || x.is_repetition != y.is_repetition)
          return true;
      } else if (x != y) {
        return true;
      }
    }
    return false;
  }

  // For tokens in both states, entries_conflict; for a token in only one,
  // token_conflicts with the other state. Both states lie in one initial group.
  bool states_conflict(uint32_t left, uint32_t right) const {
    // Compares whole rows of bits and cells instead of looking up entries. The cheap tests come
    // first, and the full comparison is left for the few tokens that need it.
    const uint64_t* kl = keys_.row(left);
    const uint64_t* kr = keys_.row(right);
    const uint64_t* bl = blocked_.row(left);
    const uint64_t* br = blocked_.row(right);
    // Gathers tokens that one side has, the other lacks, and the other cannot take in. ORing the
    // words together avoids a branch for each of them.
    uint64_t bad = 0;
    for (size_t w = 0; w < words_; w++)
      bad |= (kl[w] & ~kr[w] & br[w]) | (kr[w] & ~kl[w] & bl[w]);
    if (bad) return true;

    const uint64_t* a = &rows1_[off1_[left]];
    const uint64_t* b = &rows1_[off1_[right]];
    const uint32_t width = width1_[initial_of_[left]];
    // A zero cell means a token that one side lacks, which the bit test above has already settled.
    // Cells therefore count just when both are filled.
    uint64_t differ = 0;
    for (uint32_t c = 0; c < width; c++)
      differ |= uint64_t(a[c] != 0) & uint64_t(b[c] != 0) & uint64_t(a[c] != b[c]);
    if (differ) return true;

    // Equal shapes and first shift targets; entries with further shifts are
    // compared in full.
    const uint64_t* ml = multi_shift_.row(left);
    const uint64_t* mr = multi_shift_.row(right);
    // A cell records just the first shift target, so entries with several shifts could still
    // differ further on. The bits are set from existing entries, so both lookups below find one.
    for (size_t w = 0; w < words_; w++) {
      for (uint64_t m = ml[w] & mr[w]; m; m &= m - 1) {
        const Symbol tok = slots_.symbol(static_cast<uint32_t>(w * 64 + __builtin_ctzll(m)));
        if (entries_conflict(*table_.states[left].terminal_entries.find(tok),
                             *table_.states[right].terminal_entries.find(tok)))
          return true;
      }
    }
    return false;
  }


  // A successor that one state lacks is no difference. Rows 0, 4, 1 and 3, 4, 0 agree, while 3, 4,
  // 1 and 5, 4, 1 differ in the first column.
  bool successors_differ(uint32_t a, uint32_t b) const {
    const uint32_t* x = &rows2_[off2_[a]];
    const uint32_t* y = &rows2_[off2_[b]];
    const uint32_t width = width2_[initial_of_[a]];
    uint32_t differ = 0;
    for (uint32_t c = 0; c < width; c++)
      differ |= uint32_t(x[c] != 0) & uint32_t(y[c] != 0) & uint32_t(x[c] != y[c]);
    return differ != 0;
  }

  ParseTable& table_;
  const SyntaxGrammar& syntax_;
  const TokenRelations& relations_;
  const TokenSet& keywords_;
  TokenSlots slots_;
  std::set<Symbol> external_internals_;
  // Current group of each original state id, kept up to date by split_pass. Once the passes end it
  // serves as the map from old ids to new ones.
  std::vector<uint32_t> group_of_;
  std::vector<std::vector<uint32_t>> initial_;  // the groups by core
  std::vector<uint32_t> initial_of_;

  size_t words_ = 0;
  SlotBits keys_, blocked_, multi_shift_, masks_;
  std::vector<uint64_t> rows1_;
  std::vector<size_t> off1_;
  std::vector<uint32_t> width1_;
  Referrers rows1_refs_;

  std::vector<uint32_t> rows2_;
  std::vector<size_t> off2_;
  std::vector<uint32_t> width2_;
  Referrers rows2_refs_;
  // One flag per group, telling whether it needs another check by successors.
  std::vector<char> dirty_;
};

}  // namespace

void merge_compatible_states(ParseTable& table, const SyntaxGrammar& syntax,
                             const TokenRelations& relations, const TokenSet& keywords) {
  Merger(table, syntax, relations, keywords).run();
}

// Redirects references to states that do nothing but reduce one child to a hidden step. The
// bypassed states stay in the table for remove_unused_states to drop once nothing refers to them.
void remove_unit_reductions(ParseTable& table, const SyntaxGrammar& syntax,
                            const AliasMap& simple_aliases) {
  std::set<Symbol> aliased;
  for (const auto& var : syntax.variables)
    for (const auto& prod : var.productions)
      for (const auto& step : prod.steps)
        if (step.alias) aliased.insert(step.symbol);
  std::set<Symbol> excluded(syntax.extra_symbols.begin(), syntax.extra_symbols.end());
  excluded.insert(syntax.supertype_symbols.begin(), syntax.supertype_symbols.end());

  // A reduction can be skipped just for a non-terminal that is not Named and has no part in
  // aliases, extras or supertypes.
  auto eligible = [&](Symbol s) {
    if (!s.is_non_terminal() || s.index >= syntax.variables.size()) return false;
    if (simple_aliases.count(s) || excluded.count(s) || aliased.count(s)) return false;
    return syntax.variables[s.index].kind != VariableType::Named;
  };

  auto& states = table.states;
  // Holds the symbol a state reduces to when it can be bypassed. It is filled for the whole table
  // before any state is rewritten, so the rewriting below does not affect which states qualify.
  std::vector<std::optional<Symbol>> unit(states.size());
  for (size_t i = 0; i < states.size(); i++) {
    std::optional<Symbol> sym;
    bool ok = true;
    for (const auto& [tok, entry] : states[i].terminal_entries) {
      for (const auto& a : entry.actions) {
        // Extras are ignored here. A state with no other actions leaves `sym` unset and so does
        // not qualify.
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
    // A redirected reference may land on another unit state, hence the repeats. With a shift to 7
    // (unit A), a goto on A to 9 (unit B) and a goto on B to 12, the shift becomes 9 in the first
    // pass and 12 in the second, and the third finds nothing left.
    for (size_t pass = 0;; pass++) {
      // A chain that leaves no cycle needs no more passes than there are states, so going past
      // that number means the references run in a circle.
      if (pass > states.size())
        throw GenerateError("internal error: unit-reduction removal does not terminate in state " +
                            std::to_string(i));
      bool hit = false;
      // New targets are gathered first and written afterwards. Writing during the walk would alter
      // gotos that later lookups in the same pass still read.
      std::vector<ParseStateId> targets;
      for_each_reference(static_cast<const ParseState&>(s), [&](ParseStateId t) {
        if (t < unit.size() && unit[t]) {
          hit = true;
          // Reducing the single child pops back to this state, so the goto that would follow is
          // found here and not in the unit state.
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
  // States 0 and 1 are kept whether or not anything refers to them.
  for (size_t i = 0; i < n && i < 2; i++) used[i] = 1;
  for (const auto& s : states)
    for_each_reference(s, [&](ParseStateId t) {
      if (t < n) used[t] = 1;
    });
  // Each id drops by the number of removed states before it. If 2 of 0 to 4 is unused, the map is
  // 0, 1, 2, 2, 3; the entry for 2 itself is not used, since nothing refers to it.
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
    // Sizes are negated so that an ascending sort puts the largest first: 12 entries before 3. The
    // large offsets give states 0 and 1 keys of -1000000 and -999999, which keeps them in front as
    // long as no other state has that many entries.
    keys[i] = i <= 1 ? static_cast<int64_t>(i) - 1000000
                     : -static_cast<int64_t>(states[i].terminal_entries.size() +
                                             states[i].nonterminal_entries.size());
  }
  const std::vector<uint64_t> order = sort_indices_unstable_by_key(keys);
  // `order` gives the old id for each new position, and this is its inverse: for the order 0, 1,
  // 3, 2, old state 3 becomes 2. References need this direction.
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

// The order of the steps matters. Merging relies on the core ids of the incoming states, bypassing
// leaves states unreferenced that the next step drops, and sizes are final just before the sort.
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
  // The callbacks hold a reference to token_conflict_map, so `relations` must not be kept beyond
  // this call.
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
