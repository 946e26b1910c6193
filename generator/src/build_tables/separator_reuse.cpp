// mark_separator_dependent_tokens (table_steps.h): the reuse flags of tokens
// whose lex states treat the separators before them otherwise. The step runs
// in parts, each a function below, in the order the step calls them:
//   - the tokens each lex state reads on to;
//   - the lexing kinds: the lex states that the start states reach by
//     skipping, told apart by what they do with separator text;
//   - for each token, the kinds it is lexed in and those where it takes
//     separator characters into its text;
//   - the states that a token's shift enters and those that a goto enters;
//   - the first marking, which leaves the entries of states that a goto
//     enters as well as a shift for later;
//   - the arrivals of a token's reductions in those states;
//   - the marking of those entries.
#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "model/stage_threads.h"
#include "table_steps.h"

namespace qm {
namespace {

constexpr uint32_t kNone = UINT32_MAX;

// Whether the runtime lexes in each parse state: not in the states that end
// a non-terminal extra.
std::vector<char> lexing_states(const ParseTable& table) {
  std::vector<char> lexing(table.states.size());
  for (size_t i = 0; i < table.states.size(); i++)
    lexing[i] = !table.states[i].terminal_entries.contains(Symbol::end_of_nonterminal_extra());
  return lexing;
}

// The tokens that a lex state reaches by reading on (no skip), memoised per
// state.
class TokensReadOn {
 public:
  explicit TokensReadOn(const LexTable& lex_table)
      : lex_table_(lex_table), seen_(lex_table.states.size(), kNone) {}

  const TokenSet& operator()(uint32_t from) {
    auto [it, inserted] = memo_.try_emplace(from);
    if (!inserted) return it->second;
    TokenSet found;
    std::vector<uint32_t> stack{from};
    seen_[from] = walk_;
    while (!stack.empty()) {
      const LexState& state = lex_table_.states[stack.back()];
      stack.pop_back();
      if (state.accept_action && state.accept_action->is_terminal()) found.insert(*state.accept_action);
      for (const auto& [chars, action] : state.advance_actions)
        if (action.in_main_token && seen_[action.state] != walk_) {
          seen_[action.state] = walk_;
          stack.push_back(action.state);
        }
    }
    walk_++;
    it->second = std::move(found);
    return it->second;
  }

 private:
  const LexTable& lex_table_;
  std::unordered_map<uint32_t, TokenSet> memo_;
  std::vector<uint32_t> seen_;
  uint32_t walk_ = 0;
};

// The lex states of the parse states, each given a kind: two start states of
// one kind keep (do not skip) the same separator characters, and so do the
// states that their skips lead to on the same characters.
struct LexKinds {
  size_t count = 0;
  // Per lex state: the kind of a start state (kNone for other states), and
  // the tokens that it reads in after skipping nothing or some separators
  // where their text may begin with a separator character.
  std::vector<uint32_t> kind_of;
  std::vector<TokenSet> absorbing;
  // differs[a * count + b]: after some separator text that both skip, a
  // keeps a character that b skips.
  std::vector<char> differs;
};

LexKinds lexing_kinds(const ParseTable& table, const std::vector<char>& lexing,
                      const LexTable& lex_table, const CharacterSet& separators) {
  const size_t n_lex = lex_table.states.size();
  LexKinds kinds;
  // The lex states that the start states reach by skipping alone. In each,
  // the separator characters it keeps where a separator may begin, and the
  // tokens whose text may begin with one of them.
  std::vector<uint32_t> skipping;  // in order of discovery
  std::vector<int32_t> place(n_lex, -1);
  std::vector<uint32_t> starts;
  for (size_t i = 0; i < table.states.size(); i++) {
    const uint32_t start = table.states[i].lex_state_id;
    if (!lexing[i] || place[start] >= 0) continue;
    starts.push_back(start);
    place[start] = static_cast<int32_t>(skipping.size());
    skipping.push_back(start);
  }
  for (size_t k = 0; k < skipping.size(); k++)
    for (const auto& [chars, action] : lex_table.states[skipping[k]].advance_actions)
      if (!action.in_main_token && place[action.state] < 0) {
        place[action.state] = static_cast<int32_t>(skipping.size());
        skipping.push_back(action.state);
      }
  const size_t n_skip = skipping.size();
  TokensReadOn tokens_read_on(lex_table);
  std::vector<CharacterSet> kept(n_skip);
  std::vector<TokenSet> absorbing(n_skip);
  for (size_t k = 0; k < n_skip; k++) {
    const LexState& lex_state = lex_table.states[skipping[k]];
    if (lex_state.inside_separator) continue;
    CharacterSet skipped;
    for (const auto& [chars, action] : lex_state.advance_actions) {
      if (!action.in_main_token) {
        skipped.add(chars);
      } else if (chars.does_intersect(separators)) {
        absorbing[k].insert_all_terminals(tokens_read_on(action.state));
      }
    }
    kept[k] = separators.difference(skipped);
  }

  // Those states told apart by what they keep and where their skips lead,
  // refined until stable; a start state's class is its lex state's kind.
  std::vector<uint32_t> class_of(n_skip, 0);
  {
    std::vector<CharacterSet> distinct;
    for (size_t k = 0; k < n_skip; k++) {
      uint32_t c = 0;
      while (c < distinct.size() && distinct[c] != kept[k]) c++;
      if (c == distinct.size()) distinct.push_back(kept[k]);
      class_of[k] = c;
    }
    size_t classes = distinct.size();
    for (;;) {
      std::map<std::pair<uint32_t, std::vector<std::pair<uint32_t, CharacterSet>>>, uint32_t> ids;
      std::vector<uint32_t> next(n_skip);
      for (size_t k = 0; k < n_skip; k++) {
        std::map<uint32_t, CharacterSet> by_class;
        for (const auto& [chars, action] : lex_table.states[skipping[k]].advance_actions)
          if (!action.in_main_token) by_class[class_of[place[action.state]]].add(chars);
        std::vector<std::pair<uint32_t, CharacterSet>> skips(by_class.begin(), by_class.end());
        auto [it, inserted] =
            ids.try_emplace({class_of[k], std::move(skips)}, static_cast<uint32_t>(ids.size()));
        next[k] = it->second;
      }
      class_of = std::move(next);
      if (ids.size() == classes) break;
      classes = ids.size();
    }
  }
  std::vector<int32_t> kind_of_class(n_skip, -1);
  std::vector<uint32_t> representative;  // a skipping state per kind
  kinds.kind_of.assign(n_lex, kNone);
  kinds.absorbing.resize(n_lex);
  for (uint32_t start : starts) {
    const uint32_t k = static_cast<uint32_t>(place[start]);
    if (kind_of_class[class_of[k]] < 0) {
      kind_of_class[class_of[k]] = static_cast<int32_t>(representative.size());
      representative.push_back(k);
    }
    kinds.kind_of[start] = static_cast<uint32_t>(kind_of_class[class_of[k]]);
    TokenSet& absorbed = kinds.absorbing[start];
    std::vector<uint32_t> todo{k};
    std::vector<char> visited(n_skip, 0);
    visited[k] = 1;
    while (!todo.empty()) {
      const uint32_t at = todo.back();
      todo.pop_back();
      absorbed.insert_all_terminals(absorbing[at]);
      for (const auto& [chars, action] : lex_table.states[skipping[at]].advance_actions)
        if (!action.in_main_token && !visited[place[action.state]]) {
          visited[place[action.state]] = 1;
          todo.push_back(static_cast<uint32_t>(place[action.state]));
        }
    }
  }
  const size_t n = kinds.count = representative.size();
  if (n < 2) return kinds;

  kinds.differs.assign(n * n, 0);
  for (size_t a = 0; a < n; a++)
    for (size_t b = 0; b < n; b++) {
      if (a == b) continue;
      std::set<std::pair<uint32_t, uint32_t>> seen_pairs;
      std::vector<std::pair<uint32_t, uint32_t>> todo{{representative[a], representative[b]}};
      seen_pairs.insert(todo.back());
      bool found = false;
      while (!todo.empty() && !found) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        const auto& xs = lex_table.states[skipping[x]].advance_actions;
        const auto& ys = lex_table.states[skipping[y]].advance_actions;
        for (const auto& [chars, action] : ys)
          if (!action.in_main_token && chars.does_intersect(kept[x])) found = true;
        for (const auto& [cx, ax] : xs) {
          if (ax.in_main_token) continue;
          for (const auto& [cy, ay] : ys) {
            if (ay.in_main_token || !cx.does_intersect(cy)) continue;
            std::pair<uint32_t, uint32_t> pair{static_cast<uint32_t>(place[ax.state]),
                                               static_cast<uint32_t>(place[ay.state])};
            if (seen_pairs.insert(pair).second) todo.push_back(pair);
          }
        }
      }
      kinds.differs[a * n + b] = found;
    }
  return kinds;
}

// For a terminal or the end of input: the kinds of the lex states it can be
// lexed in, and those of them where its text may begin with a separator
// character.
struct Lexed {
  std::vector<char> in, absorbed;
};

// Tokens by slot: the end of input first, then the terminals by index.
size_t slot_of(Symbol s) { return s.is_eof() ? 0 : size_t(s.index) + 1; }
Symbol symbol_of(size_t slot) {
  return slot == 0 ? Symbol::end() : Symbol::terminal(static_cast<uint32_t>(slot - 1));
}

// A token counts as lexed in the lex states of the parse states where it is
// valid, the error state's included (the runtime falls back to its lexing
// where a state's own finds nothing), a keyword as the word token.
std::vector<Lexed> lexed_tokens(const ParseTable& table, const std::vector<char>& lexing,
                                const LexKinds& kinds, const TokenSet& keywords,
                                std::optional<Symbol> word_token) {
  std::vector<Lexed> lexed;
  auto note = [&](Symbol s, uint32_t lex_state) {
    if (!s.is_terminal() && !s.is_eof()) return;
    const size_t slot = slot_of(s);
    if (slot >= lexed.size()) lexed.resize(slot + 1);
    Lexed& l = lexed[slot];
    if (l.in.empty()) l.in.assign(kinds.count, 0), l.absorbed.assign(kinds.count, 0);
    const uint32_t k = kinds.kind_of[lex_state];
    l.in[k] = 1;
    const Symbol read = keywords.contains(s) && word_token ? *word_token : s;
    if (read.is_terminal() && kinds.absorbing[lex_state].contains(read)) l.absorbed[k] = 1;
  };
  for (size_t i = 0; i < table.states.size(); i++) {
    if (!lexing[i]) continue;
    const ParseState& state = table.states[i];
    for (const auto& [symbol, entry] : state.terminal_entries) note(symbol, state.lex_state_id);
    state.reserved_words.for_each([&](Symbol s) { note(s, state.lex_state_id); });
  }
  return lexed;
}

// A token lexed in kind c and reused in kind k: k reads in a separator
// character that c skipped (its padding), or the token took one in that k
// skips (its text).
bool disagree(const LexKinds& kinds, const Lexed& l, uint32_t k, size_t c) {
  const size_t n = kinds.count;
  return (l.in[c] && kinds.differs[k * n + c]) || (l.absorbed[c] && kinds.differs[c * n + k]);
}

// The states that a token's shift enters, and the start state: a fresh parse
// lexes in them. And the states that the goto of a non-terminal enters.
struct Entered {
  std::vector<char> by_shift, by_goto;
};

Entered entered_states(const ParseTable& table) {
  const size_t n_states = table.states.size();
  Entered entered{std::vector<char>(n_states, 0), std::vector<char>(n_states, 0)};
  if (n_states > 1) entered.by_shift[1] = 1;
  for (const ParseState& state : table.states) {
    for (const auto& [symbol, entry] : state.terminal_entries)
      for (const ParseAction& action : entry.actions)
        if (action.kind == ParseAction::Kind::Shift && !action.is_repetition &&
            action.state < n_states)
          entered.by_shift[action.state] = 1;
    for (const auto& [symbol, action] : state.nonterminal_entries)
      if (!action.is_shift_extra && action.state < n_states) entered.by_goto[action.state] = 1;
  }
  return entered;
}

// The parse table's transitions, both ways: the states with a transition
// into each state, and the goto of a state on a non-terminal. The lists of
// gotos before a state are memoised for all threads at once.
class Transitions {
 public:
  // What a thread needs of its own to list gotos.
  struct Scratch {
    std::vector<uint32_t> mark, unkeyed;
    uint32_t stamp = 0;
  };

  explicit Transitions(const ParseTable& table) : n_states_(table.states.size()) {
    const size_t n = n_states_;
    std::vector<std::vector<uint32_t>> into(n);
    goto_start_.assign(n + 1, 0);
    std::vector<uint32_t> targets;
    for (uint32_t i = 0; i < n; i++) {
      const ParseState& state = table.states[i];
      for (const auto& [symbol, entry] : state.terminal_entries)
        for (const ParseAction& action : entry.actions)
          if (action.kind == ParseAction::Kind::Shift && !action.is_repetition && action.state < n)
            into[action.state].push_back(i);
      const size_t first = gotos_.size();
      for (const auto& [symbol, action] : state.nonterminal_entries)
        if (!action.is_shift_extra && action.state < n) {
          into[action.state].push_back(i);
          gotos_.emplace_back(symbol.index, action.state);
        }
      std::sort(gotos_.begin() + first, gotos_.end());
      goto_start_[i + 1] = static_cast<uint32_t>(gotos_.size());
      // One edge per state entered, whatever the non-terminals.
      targets.clear();
      for (size_t g = first; g < gotos_.size(); g++) targets.push_back(gotos_[g].second);
      std::sort(targets.begin(), targets.end());
      targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
      const uint32_t base = static_cast<uint32_t>(edge_target_.size());
      for (uint32_t t : targets) edge_source_.push_back(i), edge_target_.push_back(t);
      for (size_t g = first; g < gotos_.size(); g++)
        gotos_[g].second =
            base + static_cast<uint32_t>(std::lower_bound(targets.begin(), targets.end(), gotos_[g].second) -
                                         targets.begin());
    }
    into_start_.assign(n + 1, 0);
    for (uint32_t i = 0; i < n; i++) {
      std::vector<uint32_t>& from = into[i];
      std::sort(from.begin(), from.end());
      from.erase(std::unique(from.begin(), from.end()), from.end());
      into_.insert(into_.end(), from.begin(), from.end());
      into_start_[i + 1] = static_cast<uint32_t>(into_.size());
      std::vector<uint32_t>().swap(from);
    }
  }

  // A goto leads along an edge, a pair of states numbered below
  // edge_count(): the goto of `state` on `symbol` (kNone: none).
  uint32_t goto_of(uint32_t state, Symbol symbol) const {
    const auto first = gotos_.begin() + goto_start_[state];
    const auto last = gotos_.begin() + goto_start_[state + 1];
    auto it = std::lower_bound(first, last, std::pair<uint32_t, uint32_t>{symbol.index, 0});
    return it != last && it->first == symbol.index ? it->second : kNone;
  }
  uint32_t edge_count() const { return static_cast<uint32_t>(edge_target_.size()); }
  uint32_t source(uint32_t edge) const { return edge_source_[edge]; }
  uint32_t target(uint32_t edge) const { return edge_target_[edge]; }

  // The gotos on `symbol` of the states from which `steps` transitions (at
  // least one) lead into `state`: an edge per state.
  const std::vector<uint32_t>& gotos_before(uint32_t state, uint32_t steps, Symbol symbol,
                                            Scratch& scratch) {
    const bool keyed = steps < (1u << 12) && symbol.index < (1u << 20);
    const uint64_t key = uint64_t(state) << 32 | uint64_t(symbol.index) << 12 | steps;
    Shard& shard = shards_[(key * 0x9e3779b97f4a7c15u) >> 58];
    if (keyed) {
      std::lock_guard<std::mutex> lock(shard.mutex);
      auto it = shard.gotos.find(key);
      if (it != shard.gotos.end()) return it->second;
    }
    std::vector<uint32_t> found;
    auto add = [&](uint32_t from) {
      const uint32_t edge = goto_of(from, symbol);
      if (edge != kNone) found.push_back(edge);
    };
    if (steps == 1) {
      for (uint32_t i = into_start_[state]; i < into_start_[state + 1]; i++) add(into_[i]);
    } else {
      for (uint32_t from : states_before(state, steps, scratch)) add(from);
    }
    if (!keyed) return scratch.unkeyed = std::move(found);
    std::lock_guard<std::mutex> lock(shard.mutex);
    return shard.gotos.emplace(key, std::move(found)).first->second;
  }

 private:
  // The states from which `steps` transitions lead into `state`.
  std::vector<uint32_t> states_before(uint32_t state, uint32_t steps, Scratch& scratch) const {
    if (scratch.mark.empty()) scratch.mark.assign(n_states_, 0);
    std::vector<uint32_t> layer{state}, next;
    for (uint32_t s = 0; s < steps && !layer.empty(); s++) {
      const uint32_t stamp = ++scratch.stamp;
      next.clear();
      for (uint32_t at : layer)
        for (uint32_t i = into_start_[at]; i < into_start_[at + 1]; i++)
          if (scratch.mark[into_[i]] != stamp) {
            scratch.mark[into_[i]] = stamp;
            next.push_back(into_[i]);
          }
      layer.swap(next);
    }
    return layer;
  }

  struct Shard {
    std::mutex mutex;
    std::unordered_map<uint64_t, std::vector<uint32_t>> gotos;  // by state, symbol, steps
  };

  size_t n_states_;
  std::vector<uint32_t> into_start_, into_;
  std::vector<uint32_t> goto_start_, edge_source_, edge_target_;
  std::vector<std::pair<uint32_t, uint32_t>> gotos_;  // (non-terminal, edge), by state
  std::array<Shard, 64> shards_;
};

// The wanted kinds that arrive in each settled state where some do, a bit
// each: `words` words per state in `bits`, the states in ascending order.
struct ArrivalSet {
  std::vector<uint32_t> states;
  std::vector<uint64_t> bits;
};

// The arrivals of a token's reductions: the kinds of the states where a
// fresh parse lexes the token and from which its reductions lead into each
// settled state. The reductions run on the stack's top two states; below
// them lies any path of transitions into the lower one. Only the kinds of
// `wanted` are followed. Tokens whose entries reduce alike in the same
// states arrive alike, and share the result; the others are walked on
// threads.
class Arrivals {
 public:
  Arrivals(const ParseTable& table, const std::vector<char>& lexing, const std::vector<char>& fresh,
           const LexKinds& kinds, const std::vector<char>& settled, const std::vector<char>& wanted,
           size_t n_slots)
      : table_(table), lexing_(lexing), fresh_(fresh), kinds_(kinds), settled_(settled),
        transitions_(table), bit_of_(kinds.count, kNone) {
    for (size_t f = 0; f < kinds.count; f++)
      if (wanted[f]) bit_of_[f] = static_cast<uint32_t>(wanted_kinds_++);
    words_ = (wanted_kinds_ + 63) / 64;
    // The states where each token's entry reduces, in the order of states.
    start_.assign(n_slots + 1, 0);
    auto each_reducing = [&](auto&& f) {
      for (uint32_t i = 0; i < table.states.size(); i++) {
        const auto& items = table.states[i].terminal_entries.items();
        for (uint32_t p = 0; p < items.size(); p++) {
          const auto& [symbol, entry] = items[p];
          if ((symbol.is_terminal() || symbol.is_eof()) && slot_of(symbol) < n_slots &&
              std::any_of(entry.actions.begin(), entry.actions.end(),
                          [](const ParseAction& a) { return a.kind == ParseAction::Kind::Reduce; }))
            f(slot_of(symbol), i, p);
        }
      }
    };
    each_reducing([&](size_t slot, uint32_t, uint32_t) { start_[slot + 1]++; });
    for (size_t s = 0; s < n_slots; s++) start_[s + 1] += start_[s];
    states_.resize(start_[n_slots]);
    positions_.resize(start_[n_slots]);
    std::vector<uint32_t> fill(start_.begin(), start_.end() - 1);
    hash_.assign(n_slots, 0xcbf29ce484222325u);
    each_reducing([&](size_t slot, uint32_t state, uint32_t position) {
      states_[fill[slot]] = state;
      positions_[fill[slot]++] = position;
      // The hash of the token's reductions, state by state.
      uint64_t& h = hash_[slot];
      auto mix = [&](uint64_t v) { h = (h ^ v) * 0x100000001b3u; };
      mix(state);
      each_reduction(entry(fill[slot] - 1), [&](uint32_t symbol, uint16_t count) {
        mix(uint64_t(symbol) << 16 | count);
      });
    });
    result_of_.assign(n_slots, kNone);
    settled_index_.assign(table.states.size(), kNone);
    for (size_t i = 0; i < table.states.size(); i++)
      if (settled[i]) settled_index_[i] = n_settled_++;
  }

  // Walks the tokens of `slots` that need it.
  void compute(const std::vector<size_t>& slots) {
    std::unordered_map<uint64_t, std::vector<size_t>> by_hash;
    std::vector<size_t> walked;  // a token per result
    for (size_t slot : slots) {
      if (result_of_[slot] != kNone) continue;
      std::vector<size_t>& alike = by_hash[hash_[slot]];
      for (size_t other : alike)
        if (same_reductions(slot, other)) {
          result_of_[slot] = result_of_[other];
          break;
        }
      if (result_of_[slot] != kNone) continue;
      alike.push_back(slot);
      result_of_[slot] = static_cast<uint32_t>(walked.size());
      walked.push_back(slot);
    }
    results_.resize(walked.size());
    // A walk takes some tens of steps per parse state. Each walker holds
    // arrays over all stacks: at most four of them.
    const size_t workers =
        std::min<size_t>(4, workers_for(walked.size(), ItemCost{64.0 * double(table_.states.size())}));
    // The walkers' arrays are made here, on the calling thread's heap.
    std::vector<Walker> walkers(workers);
    const uint32_t n_stacks = transitions_.edge_count() + static_cast<uint32_t>(table_.states.size());
    for (Walker& w : walkers) {
      w.entry_at.assign(table_.states.size(), 0);
      w.reached.assign(size_t(n_stacks) * words_, 0);
      w.queued.assign(n_stacks, 0);
      w.arrived.assign(n_settled_ * words_, 0);
      w.arrived_mark.assign(n_settled_, 0);
      w.transitions.mark.assign(table_.states.size(), 0);
    }
    parallel_for(walked.size(), workers, [&](size_t i, size_t worker) {
      results_[i] = walk(walked[i], walkers[worker]);
    });
  }

  // The kinds that arrive in settled state `state` for the token in `slot`,
  // computed before (nullptr: none).
  const uint64_t* of(size_t slot, uint32_t state) const {
    const ArrivalSet& arrivals = results_[result_of_[slot]];
    auto it = std::lower_bound(arrivals.states.begin(), arrivals.states.end(), state);
    if (it == arrivals.states.end() || *it != state) return nullptr;
    return &arrivals.bits[size_t(it - arrivals.states.begin()) * words_];
  }

  bool has(const uint64_t* bits, size_t kind) const {
    const uint32_t b = bit_of_[kind];
    return b != kNone && (bits[b >> 6] >> (b & 63) & 1);
  }

 private:
  const ParseTableEntry& entry(uint32_t i) const {
    return table_.states[states_[i]].terminal_entries.items()[positions_[i]].second;
  }

  // The reductions of an entry: the non-terminal and the child count of each.
  template <class F>
  static void each_reduction(const ParseTableEntry& entry, F&& f) {
    for (const ParseAction& action : entry.actions)
      if (action.kind == ParseAction::Kind::Reduce) f(action.symbol().index, action.child_count);
  }

  bool same_reductions(size_t a, size_t b) const {
    if (start_[a + 1] - start_[a] != start_[b + 1] - start_[b]) return false;
    for (uint32_t i = start_[a], j = start_[b]; i < start_[a + 1]; i++, j++) {
      if (states_[i] != states_[j]) return false;
      const ActionList& x = entry(i).actions;
      const ActionList& y = entry(j).actions;
      auto p = x.begin(), q = y.begin();
      auto is_reduce = [](const ParseAction& action) { return action.kind == ParseAction::Kind::Reduce; };
      for (;;) {
        p = std::find_if(p, x.end(), is_reduce);
        q = std::find_if(q, y.end(), is_reduce);
        if (p == x.end() || q == y.end()) break;
        if (p->symbol().index != q->symbol().index || p->child_count != q->child_count) return false;
        ++p, ++q;
      }
      if (p != x.end() || q != y.end()) return false;
    }
    return true;
  }

  // What a thread needs of its own for walks: per parse state, the walked
  // token's entry where it reduces (its place in states_ + 1, 0: none); per stack (numbered as in walk), the
  // kinds that reach it and whether it waits to be taken; per settled state,
  // the kinds arrived in it.
  struct Walker {
    Transitions::Scratch transitions;
    std::vector<uint32_t> entry_at;
    std::vector<uint64_t> reached;
    std::vector<char> queued;
    std::vector<uint64_t> arrived;
    std::vector<char> arrived_mark;
    std::vector<uint32_t> touched, todo;
  };

  // A stack is its top state and the one below it, if known, or any path of
  // transitions into the top. Stacks are numbered: the edge from the lower
  // state to the top one, or edge_count() + the top state for an unknown
  // lower one. Each stack carries the kinds that reach it; a stack whose
  // kinds grow is taken again.
  ArrivalSet walk(size_t slot, Walker& w) {
    ArrivalSet arrivals;
    const uint32_t first = start_[slot], last = start_[slot + 1];
    if (first == last || wanted_kinds_ == 0) return arrivals;
    const uint32_t unknown = transitions_.edge_count();
    for (uint32_t i = first; i < last; i++) w.entry_at[states_[i]] = i + 1;
    std::vector<uint32_t>& touched = w.touched;
    std::vector<uint32_t>& todo = w.todo;
    touched.clear(), todo.clear();
    std::vector<uint32_t> arrived_in;
    auto reach = [&](uint32_t stack, const uint64_t* bits) {
      uint64_t* have = &w.reached[size_t(stack) * words_];
      bool grew = false;
      for (size_t i = 0; i < words_; i++)
        if (bits[i] & ~have[i]) {
          if (!grew && std::all_of(have, have + words_, [](uint64_t x) { return x == 0; }))
            touched.push_back(stack);
          have[i] |= bits[i], grew = true;
        }
      if (grew && !w.queued[stack]) w.queued[stack] = 1, todo.push_back(stack);
    };
    std::vector<uint64_t> bits(words_);
    for (uint32_t i = first; i < last; i++) {
      const uint32_t q = states_[i];
      if (!lexing_[q] || !fresh_[q]) continue;
      const uint32_t b = bit_of_[kinds_.kind_of[table_.states[q].lex_state_id]];
      if (b == kNone) continue;
      std::fill(bits.begin(), bits.end(), 0);
      bits[b >> 6] |= uint64_t(1) << (b & 63);
      reach(unknown + q, bits.data());
    }
    while (!todo.empty()) {
      const uint32_t stack = todo.back();
      todo.pop_back();
      w.queued[stack] = 0;
      std::copy_n(&w.reached[size_t(stack) * words_], words_, bits.begin());
      const uint32_t top = stack >= unknown ? stack - unknown : transitions_.target(stack);
      const uint32_t below = stack >= unknown ? kNone : transitions_.source(stack);
      if (!w.entry_at[top]) continue;
      const ParseTableEntry* entry = &this->entry(w.entry_at[top] - 1);
      for (const ParseAction& action : entry->actions) {
        if (action.kind != ParseAction::Kind::Reduce) continue;
        const Symbol reduced = action.symbol();
        auto arrive = [&](uint32_t edge) {
          const uint32_t target = transitions_.target(edge);
          if (settled_[target]) {
            const uint32_t s = settled_index_[target];
            if (!w.arrived_mark[s]) w.arrived_mark[s] = 1, arrived_in.push_back(target);
            for (size_t i = 0; i < words_; i++) w.arrived[size_t(s) * words_ + i] |= bits[i];
          }
          reach(edge, bits.data());
        };
        const uint32_t n = action.child_count;
        if (n == 0 || (n == 1 && below != kNone)) {
          const uint32_t edge = transitions_.goto_of(n == 0 ? top : below, reduced);
          if (edge != kNone) arrive(edge);
        } else {
          for (uint32_t edge : below != kNone
                                   ? transitions_.gotos_before(below, n - 1, reduced, w.transitions)
                                   : transitions_.gotos_before(top, n, reduced, w.transitions))
            arrive(edge);
        }
      }
    }
    for (uint32_t stack : touched) std::fill_n(&w.reached[size_t(stack) * words_], words_, 0);
    std::sort(arrived_in.begin(), arrived_in.end());
    for (uint32_t state : arrived_in) {
      uint64_t* kinds = &w.arrived[size_t(settled_index_[state]) * words_];
      arrivals.states.push_back(state);
      arrivals.bits.insert(arrivals.bits.end(), kinds, kinds + words_);
      std::fill_n(kinds, words_, 0);
      w.arrived_mark[settled_index_[state]] = 0;
    }
    for (uint32_t i = first; i < last; i++) w.entry_at[states_[i]] = 0;
    return arrivals;
  }

  const ParseTable& table_;
  const std::vector<char>& lexing_;
  const std::vector<char>& fresh_;
  const LexKinds& kinds_;
  const std::vector<char>& settled_;
  Transitions transitions_;
  std::vector<uint32_t> bit_of_;  // per kind: its bit, kNone if not wanted
  size_t wanted_kinds_ = 0, words_ = 0;
  // Per token slot, its reducing entries from start_[slot] to
  // start_[slot + 1]: the state, and the entry's place in the state's.
  std::vector<uint32_t> start_, states_, positions_;
  std::vector<uint64_t> hash_;       // per token slot: a hash of its reductions
  std::vector<uint32_t> result_of_;  // per token slot: index into results_
  std::vector<ArrivalSet> results_;
  std::vector<uint32_t> settled_index_;  // per parse state: its number among the settled ones
  uint32_t n_settled_ = 0;
};

}  // namespace

void mark_separator_dependent_tokens(ParseTable& table, const LexTable& lex_table,
                                     const TokenSet& keywords, std::optional<Symbol> word_token,
                                     const CharacterSet& separators) {
  if (separators.is_empty()) return;
  const std::vector<char> lexing = lexing_states(table);
  const LexKinds kinds = lexing_kinds(table, lexing, lex_table, separators);
  if (kinds.count < 2) return;
  const std::vector<Lexed> lexed = lexed_tokens(table, lexing, kinds, keywords, word_token);
  const Entered entered = entered_states(table);
  const size_t n_states = table.states.size();

  // The first marking, where a fresh parse lexes: in a state that a shift
  // enters, an entry loses its flag where a lex state that the token can be
  // lexed in treats the separators before it otherwise. A reparse that
  // reuses a non-terminal takes the next token in the state that the
  // non-terminal's goto enters, where a fresh parse lexed it already, in the
  // state after the non-terminal's last token, from which the reductions
  // led there; the old tree's token was lexed there too. So in a state that
  // only gotos enter the entries keep their flags, and in one that a shift
  // enters as well (a hidden rule's single symbol, shifted to where the
  // rule's goto leads) the entries are settled below.
  std::vector<std::pair<size_t, std::vector<uint32_t>>> shared;  // token slot -> states
  std::vector<int32_t> shared_index(lexed.size(), -1);
  for (size_t i = 0; i < n_states; i++) {
    ParseState& state = table.states[i];
    if (!lexing[i] || !entered.by_shift[i]) continue;
    const uint32_t k = kinds.kind_of[state.lex_state_id];
    for (auto& [symbol, entry] : state.terminal_entries) {
      if (!entry.reusable || (!symbol.is_terminal() && !symbol.is_eof())) continue;
      const size_t slot = slot_of(symbol);
      const Lexed& l = lexed[slot];
      bool differing = false;
      for (size_t c = 0; c < kinds.count && !differing; c++) differing = disagree(kinds, l, k, c);
      if (!differing) continue;
      if (!entered.by_goto[i]) {
        entry.reusable = false;
        continue;
      }
      if (shared_index[slot] < 0) {
        shared_index[slot] = static_cast<int32_t>(shared.size());
        shared.emplace_back(slot, std::vector<uint32_t>{});
      }
      shared[shared_index[slot]].second.push_back(static_cast<uint32_t>(i));
    }
  }
  if (shared.empty()) return;

  // The settled states, and the kinds that can make a difference there:
  // those that lex some settled state's token otherwise than it.
  std::vector<char> settled(n_states, 0);
  std::vector<char> wanted(kinds.count, 0);
  for (const auto& [slot, states] : shared)
    for (uint32_t r : states) {
      settled[r] = 1;
      for (size_t f = 0; f < kinds.count; f++)
        if (disagree(kinds, lexed[slot], kinds.kind_of[table.states[r].lex_state_id], f)) wanted[f] = 1;
    }
  Arrivals arrivals(table, lexing, entered.by_shift, kinds, settled, wanted, lexed.size());

  // The marking of the settled entries: an entry loses its flag unless a
  // state that lexes the token otherwise than this one leads there by the
  // token's reductions. An extra is shifted where it is lexed, before the
  // reductions that the token after it makes: a fresh parse lexed it after
  // the non-terminal's last token, from which the next token's reductions
  // lead on, so for an extra the reductions of every token count.
  auto is_extra = [](const ParseTableEntry& entry) {
    return std::any_of(entry.actions.begin(), entry.actions.end(),
                       [](const ParseAction& a) { return a.kind == ParseAction::Kind::ShiftExtra; });
  };
  std::vector<size_t> tokens, walked;
  for (size_t slot = 0; slot < lexed.size(); slot++)
    if (!lexed[slot].in.empty()) tokens.push_back(slot);
  bool extras = false;
  for (const auto& [slot, states] : shared) {
    walked.push_back(slot);
    for (uint32_t r : states)
      extras = extras || is_extra(*table.states[r].terminal_entries.find(symbol_of(slot)));
  }
  arrivals.compute(extras ? tokens : walked);
  for (const auto& [slot, states] : shared) {
    const Lexed& l = lexed[slot];
    for (uint32_t r : states) {
      ParseState& state = table.states[r];
      ParseTableEntry& entry = *state.terminal_entries.find(symbol_of(slot));
      const uint32_t k = kinds.kind_of[state.lex_state_id];
      const bool extra = is_extra(entry);
      const size_t* next = extra ? tokens.data() : &slot;
      const size_t* const end = extra ? tokens.data() + tokens.size() : &slot + 1;
      bool reuse_agrees = false;
      for (; next != end && !reuse_agrees; next++) {
        const uint64_t* bits = arrivals.of(*next, r);
        if (!bits) continue;
        for (size_t f = 0; f < kinds.count && !reuse_agrees; f++)
          reuse_agrees = arrivals.has(bits, f) && disagree(kinds, l, k, f);
      }
      if (!reuse_agrees) entry.reusable = false;
    }
  }
}

}  // namespace qm
