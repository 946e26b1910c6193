// Lex tables: the keyword DFA, the grouping of parse states into shared lex
// start states, subset construction of the main DFA, its minimisation and
// final numbering, and the candidate large character sets.
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>

#include "lex_common.h"
#include "build_tables.h"
#include "model/stage_threads.h"

namespace qm {

namespace {

constexpr size_t kLargeCharacterRangeCount = 8;

struct ClosureKey {
  std::vector<uint32_t> states;
  bool eof_valid = false;
  friend bool operator==(const ClosureKey& a, const ClosureKey& b) {
    return a.eof_valid == b.eof_valid && a.states == b.states;
  }
};

struct ClosureKeyHash {
  size_t operator()(const ClosureKey& k) const {
    size_t h = k.eof_valid ? 0x9e3779b97f4a7c15ull : 0;
    for (uint32_t s : k.states) h = (h ^ s) * 0x100000001b3ull;
    return h;
  }
};

// Subset construction. DFA states are identified by their NFA closure
// together with whether EOF is still a valid lookahead.
class LexTableBuilder {
 public:
  explicit LexTableBuilder(const LexicalGrammar& grammar) : grammar_(grammar), cursor_(grammar.nfa) {}

  void reset() {
    table = LexTable();
    queue_.clear();
    ids_.clear();
  }

  uint32_t add_state_for_tokens(const TokenSet& tokens) {
    std::vector<uint32_t> starts;
    bool eof_valid = false;
    tokens.for_each([&](Symbol s) {
      if (s.is_terminal()) {
        starts.push_back(grammar_.variables[s.index].start_state);
      } else {
        eof_valid = true;
      }
    });
    uint32_t id = add_state(std::move(starts), eof_valid);
    while (!queue_.empty()) {
      Pending p = std::move(queue_.front());
      queue_.pop_front();
      populate(p);
    }
    return id;
  }

  LexTable table;

 private:
  struct Pending {
    uint32_t id;
    std::vector<uint32_t> closure;
    bool eof_valid;
  };

  uint32_t add_state(std::vector<uint32_t> nfa_states, bool eof_valid) {
    cursor_.reset(std::move(nfa_states));
    ClosureKey key{cursor_.state_ids(), eof_valid};
    auto it = ids_.find(key);
    if (it != ids_.end()) return it->second;
    uint32_t id = static_cast<uint32_t>(table.states.size());
    table.states.emplace_back();
    queue_.push_back({id, key.states, eof_valid});
    ids_.emplace(std::move(key), id);
    return id;
  }

  void populate(const Pending& p) {
    cursor_.force_reset(p.closure);

    std::optional<std::pair<uint32_t, int32_t>> completion;
    for (auto [token, precedence] : cursor_.completions()) {
      if (completion && TokenConflictMap::prefer_token(grammar_, {completion->second, completion->first},
                                                       {precedence, token}))
        continue;
      completion = {token, precedence};
    }

    std::vector<NfaTransition> transitions = cursor_.transitions();
    const bool has_sep = lex::has_separator_transition(grammar_.nfa, cursor_);

    // EOF is a transition to the empty closure, created before any other
    // target of this state. EOF stays valid through the whole of a
    // separator, so that its end leads back to states that take EOF; the
    // states inside one lose their EOF action once the table is numbered.
    table.states[p.id].inside_separator = inside_separator(p.closure);
    if (p.eof_valid) {
      uint32_t eof_target = add_state({}, false);
      table.states[p.id].eof_action = AdvanceAction{eof_target, true};
    }

    for (NfaTransition& t : transitions) {
      if (completion &&
          !lex::prefer_transition(grammar_, t, completion->first, completion->second, has_sep))
        continue;
      bool is_sep = t.is_separator;
      uint32_t target = add_state(std::move(t.states), p.eof_valid && is_sep);
      table.states[p.id].advance_actions.emplace_back(std::move(t.characters),
                                                      AdvanceAction{target, !is_sep});
    }

    if (completion) {
      table.states[p.id].accept_action = Symbol::terminal(completion->first);
    } else if (p.closure.empty()) {
      table.states[p.id].accept_action = Symbol::end();
    }
  }

  // Whether a closure holds nothing but the rest of a separator: no token
  // can begin or end here until the separator is complete. The closures
  // after a whole separator also hold the starts of the tokens.
  bool inside_separator(const std::vector<uint32_t>& closure) const {
    if (closure.empty()) return false;
    for (uint32_t id : closure) {
      const NfaState& state = grammar_.nfa.states[id];
      if (state.kind != NfaState::Kind::Advance || !state.is_sep) return false;
    }
    return true;
  }

  const LexicalGrammar& grammar_;
  NfaCursor cursor_;
  std::deque<Pending> queue_;
  std::unordered_map<ClosureKey, uint32_t, ClosureKeyHash> ids_;
};

// Groups parse states into shared lex start states, first fit: a state joins
// the first group where no token that only one of the two sets has would
// change how a token of the other set lexes.
class LexStateGrouping {
 public:
  LexStateGrouping(const LexicalGrammar& lexical, const TokenConflictMap& conflicts,
                   const CoincidentTokenIndex& coincident)
      : n_(static_cast<uint32_t>(lexical.variables.size())), words_((n_ + 63) / 64),
        blocked_by_(size_t(n_) * words_, 0) {
    // blocks(i, e): a set that lacks token i must not take it in if it has e.
    // Row e of blocked_by_ holds the tokens i that e blocks so; each row is
    // written by one item.
    parallel_for(n_, ItemCost{8.0 * n_}, [&](size_t row) {
      const uint32_t e = static_cast<uint32_t>(row);
      for (uint32_t i = 0; i < n_; i++) {
        const bool blocked =
            conflicts.does_conflict(i, e) || conflicts.does_match_prefix(i, e) ||
            (!coincident.contains(Symbol::terminal(i), Symbol::terminal(e)) &&
             (conflicts.does_overlap(e, i) || conflicts.does_overlap(i, e)));
        if (blocked) blocked_by_[e * words_ + (i >> 6)] |= uint64_t(1) << (i & 63);
      }
    });
  }

  // Adds a state's tokens to the first group that takes them.
  void add(const TokenSet& tokens, size_t parse_state) {
    bits_.assign(words_, 0);
    tokens.for_each_terminal([&](uint32_t t) {
      if (t < n_) bits_[t >> 6] |= uint64_t(1) << (t & 63);
    });
    blocked_.assign(words_, 0);
    add_blocked(bits_.data(), blocked_.data());
    for (size_t g = 0; g < groups.size(); g++) {
      uint64_t* group_bits = &group_bits_[g * words_];
      uint64_t* group_blocked = &group_blocked_[g * words_];
      if (!compatible(group_bits, group_blocked, bits_.data(), blocked_.data())) continue;
      groups[g].first.insert_all(tokens);
      for (size_t w = 0; w < words_; w++) {
        only_[w] = bits_[w] & ~group_bits[w];
        group_bits[w] |= bits_[w];
      }
      add_blocked(only_.data(), group_blocked);
      groups[g].second.push_back(parse_state);
      return;
    }
    groups.push_back({tokens, {parse_state}});
    group_bits_.insert(group_bits_.end(), bits_.begin(), bits_.end());
    group_blocked_.insert(group_blocked_.end(), blocked_.begin(), blocked_.end());
  }

  std::vector<std::pair<TokenSet, std::vector<size_t>>> groups;

 private:
  // Whether no token of one set that the other lacks is blocked by a token
  // of the other, given the tokens each set blocks.
  bool compatible(const uint64_t* a, const uint64_t* a_blocked, const uint64_t* b,
                  const uint64_t* b_blocked) const {
    uint64_t any = 0;
    for (size_t w = 0; w < words_; w++)
      any |= (a[w] & ~b[w] & b_blocked[w]) | (b[w] & ~a[w] & a_blocked[w]);
    return any == 0;
  }
  // Adds the tokens that those of `tokens` block to `out`.
  void add_blocked(const uint64_t* tokens, uint64_t* out) const {
    for (size_t w = 0; w < words_; w++) {
      for (uint64_t m = tokens[w]; m; m &= m - 1) {
        const uint64_t* row = &blocked_by_[(w * 64 + __builtin_ctzll(m)) * words_];
        for (size_t v = 0; v < words_; v++) out[v] |= row[v];
      }
    }
  }

  uint32_t n_;
  size_t words_;
  std::vector<uint64_t> blocked_by_;     // n_ rows of words_
  std::vector<uint64_t> group_bits_;     // the terminals of each group, rows of words_
  std::vector<uint64_t> group_blocked_;  // the terminals each group blocks, rows of words_
  std::vector<uint64_t> bits_, blocked_;
  std::vector<uint64_t> only_ = std::vector<uint64_t>(words_);
};

// Signature of a state for the initial partition of minimisation.
struct Signature {
  bool is_start = false;
  std::optional<Symbol> accept;
  bool has_eof = false;
  std::vector<std::pair<const CharacterSet*, bool>> transitions;
  friend bool operator==(const Signature& a, const Signature& b) {
    if (a.is_start != b.is_start || a.accept != b.accept || a.has_eof != b.has_eof ||
        a.transitions.size() != b.transitions.size())
      return false;
    for (size_t i = 0; i < a.transitions.size(); i++)
      if (a.transitions[i].second != b.transitions[i].second ||
          *a.transitions[i].first != *b.transitions[i].first)
        return false;
    return true;
  }
};

struct SignatureHash {
  size_t operator()(const Signature& s) const {
    size_t h = (s.is_start ? 1 : 0) | (s.has_eof ? 2 : 0);
    if (s.accept) h ^= (SymbolHash()(*s.accept) + 1) * 0x9e3779b97f4a7c15ull;
    for (const auto& [chars, main] : s.transitions)
      h = (h ^ (chars->hash() + (main ? 1 : 0))) * 0x100000001b3ull;
    return h;
  }
};

}  // namespace

namespace lex {

// The refinement splits a group by its first member: the members whose
// transitions lead into other groups than the first member's leave together,
// as one new group appended at the end, and the groups' member ids change at
// once. Passes over the groups in id order repeat until one changes nothing.
//
// Only the outcome of that process is kept, not its cost: a group is looked
// at again only when a target of one of its members has moved since it was
// last looked at, and then only those members are compared with the first
// one (all of them when the first one's targets moved). The groups are
// visited in the same order as the passes would visit them, so the groups,
// their ids and their order are the same.
void minimize_lex_table(LexTable& table, ParseTable& parse_table) {
  const uint32_t count = static_cast<uint32_t>(table.states.size());
  if (count == 0) return;
  constexpr uint32_t kNone = UINT32_MAX;

  // Groups in order of their smallest member (states are visited in order).
  // The members of a group form a list in ascending order.
  std::vector<uint32_t> group_of(count, 0), head, next(count, kNone), prev(count, kNone), tail;
  {
    std::unordered_map<Signature, uint32_t, SignatureHash> by_signature;
    for (uint32_t i = 0; i < count; i++) {
      const LexState& s = table.states[i];
      Signature sig{i == 0, s.accept_action, s.eof_action.has_value(), {}};
      for (const auto& [chars, action] : s.advance_actions)
        sig.transitions.emplace_back(&chars, action.in_main_token);
      auto [it, inserted] = by_signature.emplace(std::move(sig), static_cast<uint32_t>(head.size()));
      const uint32_t g = it->second;
      if (inserted) {
        head.push_back(i);
        tail.push_back(i);
      } else {
        next[tail[g]] = i;
        prev[i] = tail[g];
        tail[g] = i;
      }
      group_of[i] = g;
    }
  }

  // Who moves a member's targets: the states with a transition to each state.
  std::vector<uint32_t> pred_start(count + 1, 0), preds;
  for (const LexState& s : table.states)
    for (const auto& [chars, action] : s.advance_actions) pred_start[action.state + 1]++;
  for (uint32_t i = 0; i < count; i++) pred_start[i + 1] += pred_start[i];
  preds.resize(pred_start[count]);
  {
    std::vector<uint32_t> fill(pred_start.begin(), pred_start.end() - 1);
    for (uint32_t i = 0; i < count; i++)
      for (const auto& [chars, action] : table.states[i].advance_actions) preds[fill[action.state]++] = i;
  }

  auto differ = [&](uint32_t l, uint32_t r) {
    const auto& la = table.states[l].advance_actions;
    const auto& ra = table.states[r].advance_actions;
    for (size_t k = 0; k < la.size() && k < ra.size(); k++)
      if (group_of[la[k].second.state] != group_of[ra[k].second.state]) return true;
    return false;
  };

  // Per group: the members whose targets moved since it was last looked at,
  // and whether all of them must be compared. Groups still to look at in
  // this pass (a heap of ids above the current one) and in the next.
  std::vector<std::vector<uint32_t>> moved(head.size());
  std::vector<char> compare_all(head.size(), 1), member_moved(count, 0);
  std::vector<char> in_this_pass(head.size(), 0), in_next_pass(head.size(), 0);
  std::vector<uint32_t> this_pass, next_pass;
  auto later = std::greater<uint32_t>();
  for (uint32_t g = 1; g < head.size(); g++) {
    this_pass.push_back(g);
    in_this_pass[g] = 1;
  }
  std::make_heap(this_pass.begin(), this_pass.end(), later);

  uint32_t current = 0;
  auto revisit = [&](uint32_t g) {
    if (g > current) {
      if (!in_this_pass[g]) {
        in_this_pass[g] = 1;
        this_pass.push_back(g);
        std::push_heap(this_pass.begin(), this_pass.end(), later);
      }
    } else if (!in_next_pass[g]) {
      in_next_pass[g] = 1;
      next_pass.push_back(g);
    }
  };

  std::vector<uint32_t> candidates, split;
  while (!this_pass.empty()) {
    while (!this_pass.empty()) {
      std::pop_heap(this_pass.begin(), this_pass.end(), later);
      const uint32_t g = current = this_pass.back();
      this_pass.pop_back();
      in_this_pass[g] = 0;

      const uint32_t first = head[g];
      candidates.clear();
      if (compare_all[g] || member_moved[first]) {
        for (uint32_t m = next[first]; m != kNone; m = next[m]) candidates.push_back(m);
      } else {
        for (uint32_t m : moved[g])
          if (m != first) candidates.push_back(m);
        std::sort(candidates.begin(), candidates.end());
      }
      for (uint32_t m : moved[g]) member_moved[m] = 0;
      moved[g].clear();
      compare_all[g] = 0;

      split.clear();
      for (uint32_t m : candidates)
        if (differ(first, m)) split.push_back(m);
      if (split.empty()) continue;

      const uint32_t fresh = static_cast<uint32_t>(head.size());
      for (uint32_t m : split) {
        // Unlink from g (never its head), then append to the new group.
        next[prev[m]] = next[m];
        if (next[m] != kNone) prev[next[m]] = prev[m]; else tail[g] = prev[m];
        group_of[m] = fresh;
      }
      for (size_t k = 0; k < split.size(); k++) {
        prev[split[k]] = k ? split[k - 1] : kNone;
        next[split[k]] = k + 1 < split.size() ? split[k + 1] : kNone;
      }
      head.push_back(split.front());
      tail.push_back(split.back());
      moved.emplace_back();
      compare_all.push_back(1);
      in_this_pass.push_back(0);
      in_next_pass.push_back(0);
      revisit(fresh);
      for (uint32_t m : split) {
        for (uint32_t k = pred_start[m]; k < pred_start[m + 1]; k++) {
          const uint32_t p = preds[k];
          if (member_moved[p]) continue;
          member_moved[p] = 1;
          moved[group_of[p]].push_back(p);
          revisit(group_of[p]);
        }
      }
    }
    this_pass.swap(next_pass);
    for (uint32_t g : this_pass) {
      in_next_pass[g] = 0;
      in_this_pass[g] = 1;
    }
    std::make_heap(this_pass.begin(), this_pass.end(), later);
    current = 0;
  }

  std::vector<LexState> states;
  states.reserve(head.size());
  for (uint32_t first : head) {
    LexState s = std::move(table.states[first]);
    // Inside a separator only where every member is.
    for (uint32_t m = next[first]; m != kNone; m = next[m])
      s.inside_separator = s.inside_separator && table.states[m].inside_separator;
    for (auto& [chars, action] : s.advance_actions) action.state = group_of[action.state];
    if (s.eof_action) s.eof_action->state = group_of[s.eof_action->state];
    states.push_back(std::move(s));
  }
  for (ParseState& ps : parse_table.states) ps.lex_state_id = group_of[ps.lex_state_id];
  table.states = std::move(states);
}

}  // namespace lex

namespace {

// none < EOF < terminals by index; then eof action; then transitions.
bool lex_state_less(const LexState& a, const LexState& b) {
  if (a.accept_action != b.accept_action) return a.accept_action < b.accept_action;
  if (a.eof_action.has_value() != b.eof_action.has_value()) return !a.eof_action.has_value();
  if (a.eof_action) {
    if (a.eof_action->state != b.eof_action->state) return a.eof_action->state < b.eof_action->state;
    if (a.eof_action->in_main_token != b.eof_action->in_main_token) return !a.eof_action->in_main_token;
  }
  const auto& at = a.advance_actions;
  const auto& bt = b.advance_actions;
  for (size_t k = 0; k < at.size() && k < bt.size(); k++) {
    if (int c = compare_by_less(at[k].first, bt[k].first)) return c < 0;
    if (at[k].second.state != bt[k].second.state) return at[k].second.state < bt[k].second.state;
    if (at[k].second.in_main_token != bt[k].second.in_main_token) return !at[k].second.in_main_token;
  }
  return at.size() < bt.size();
}

// State 0 stays first; the others are ordered by content.
void sort_lex_states(LexTable& table, ParseTable& parse_table) {
  const size_t count = table.states.size();
  if (count == 0) return;
  std::vector<uint32_t> order(count);
  for (uint32_t i = 0; i < count; i++) order[i] = i;
  std::stable_sort(order.begin() + 1, order.end(), [&](uint32_t a, uint32_t b) {
    return lex_state_less(table.states[a], table.states[b]);
  });
  std::vector<uint32_t> new_id(count);
  for (uint32_t i = 0; i < count; i++) new_id[order[i]] = i;

  std::vector<LexState> states;
  states.reserve(count);
  for (uint32_t old : order) {
    LexState s = std::move(table.states[old]);
    for (auto& [chars, action] : s.advance_actions) action.state = new_id[action.state];
    if (s.eof_action) s.eof_action->state = new_id[s.eof_action->state];
    states.push_back(std::move(s));
  }
  table.states = std::move(states);
  for (ParseState& ps : parse_table.states) ps.lex_state_id = new_id[ps.lex_state_id];
}

// The runtime takes the end of input in a state inside a separator as the
// end token, with the separator's first characters as its padding; an
// incremental reparse that lexes on from there sees other tokens. Such a
// state keeps its EOF action while the table is minimised and numbered, so
// that the states and their numbers stay those of a table that takes EOF
// there, and drops it here.
void drop_end_of_input_inside_separators(LexTable& table) {
  for (LexState& state : table.states)
    if (state.inside_separator) state.eof_action.reset();
}

// In error recovery the runtime lexes with the error state's lex mode, also
// where no other token fits (a NUL byte), and takes any token it accepts. An
// empty token there is wrapped in an error and lexed again at the same byte,
// without end. So the states the error state's start state reaches by skipping
// separators alone, itself included, accept no token in the error state's
// lexing: those that accept one, or skip to one that does, are copied without
// their accept actions, after every other state, and the error state starts
// in the copy of its start state. The copies' skips lead to the copies, their
// other transitions to the states the originals lead to. The lex state is
// often shared with ordinary parse states; they lex as before, and every
// state keeps its number.
void refuse_empty_tokens_in_error_state(LexTable& table, ParseTable& parse_table) {
  if (parse_table.states.empty() || table.states.empty()) return;
  const uint32_t start = parse_table.states[0].lex_state_id;
  constexpr size_t kNone = SIZE_MAX;

  // The states reached from the start by skips alone, in order of discovery.
  std::vector<uint32_t> reached{start};
  std::vector<size_t> position(table.states.size(), kNone);
  position[start] = 0;
  for (size_t k = 0; k < reached.size(); k++)
    for (const auto& [chars, action] : table.states[reached[k]].advance_actions)
      if (!action.in_main_token && position[action.state] == kNone) {
        position[action.state] = reached.size();
        reached.push_back(action.state);
      }

  auto accepts_token = [](const LexState& state) {
    return state.accept_action && state.accept_action->is_terminal();
  };
  auto copied_at = [&](uint32_t id, const std::vector<char>& copied) {
    return position[id] != kNone && copied[position[id]];
  };
  std::vector<char> copied(reached.size(), 0);
  for (size_t k = 0; k < reached.size(); k++) copied[k] = accepts_token(table.states[reached[k]]);
  for (bool again = true; again;) {
    again = false;
    for (size_t k = 0; k < reached.size(); k++) {
      if (copied[k]) continue;
      for (const auto& [chars, action] : table.states[reached[k]].advance_actions)
        if (!action.in_main_token && copied_at(action.state, copied)) {
          copied[k] = again = true;
          break;
        }
    }
  }
  if (!copied[0]) return;

  std::vector<uint32_t> copy_id(reached.size(), 0);
  uint32_t next = static_cast<uint32_t>(table.states.size());
  for (size_t k = 0; k < reached.size(); k++)
    if (copied[k]) copy_id[k] = next++;
  for (size_t k = 0; k < reached.size(); k++) {
    if (!copied[k]) continue;
    LexState copy = table.states[reached[k]];
    if (accepts_token(copy)) copy.accept_action.reset();
    for (auto& [chars, action] : copy.advance_actions)
      if (!action.in_main_token && copied_at(action.state, copied))
        action.state = copy_id[position[action.state]];
    table.states.push_back(std::move(copy));
  }
  parse_table.states[0].lex_state_id = copy_id[0];
}

bool listed(const std::vector<LargeCharacterSet>& sets, const CharacterSet& chars) {
  for (const auto& s : sets)
    if (s.chars == chars) return true;
  return false;
}

}  // namespace

LexTables build_lex_table(ParseTable& parse_table, const SyntaxGrammar& syntax,
                          const LexicalGrammar& lexical, const TokenSet& keywords,
                          const CoincidentTokenIndex& coincident_token_index,
                          const TokenConflictMap& token_conflict_map) {
  LexTables result;
  if (syntax.word_token) {
    LexTableBuilder builder(lexical);
    builder.add_state_for_tokens(keywords);
    result.keyword_lex_table = std::move(builder.table);
  }

  // Token set of each parse state, keywords lexed as the word token; parse
  // states are grouped first-fit.
  LexStateGrouping grouping(lexical, token_conflict_map, coincident_token_index);
  for (size_t i = 0; i < parse_table.states.size(); i++) {
    const ParseState& state = parse_table.states[i];
    TokenSet tokens;
    auto add = [&](Symbol s) {
      if (s.is_terminal()) {
        if (keywords.contains(s)) {
          if (syntax.word_token) tokens.insert(*syntax.word_token);
        } else {
          tokens.insert(s);
        }
      } else if (s.is_eof()) {
        tokens.insert(s);
      }
    };
    for (const auto& [symbol, entry] : state.terminal_entries) add(symbol);
    state.reserved_words.for_each(add);

    grouping.add(tokens, i);
  }
  const auto& groups = grouping.groups;

  LexTableBuilder builder(lexical);
  for (const auto& [tokens, parse_states] : groups) {
    uint32_t lex_state = builder.add_state_for_tokens(tokens);
    for (size_t i : parse_states) parse_table.states[i].lex_state_id = lex_state;
  }
  result.main_lex_table = std::move(builder.table);
  lex::minimize_lex_table(result.main_lex_table, parse_table);
  sort_lex_states(result.main_lex_table, parse_table);
  drop_end_of_input_inside_separators(result.main_lex_table);
  refuse_empty_tokens_in_error_state(result.main_lex_table, parse_table);

  // Candidate large character sets, token by token, from a table of that
  // token alone. The tables are built apart, each token's candidates in
  // order (each once), and then listed token by token.
  const size_t token_count = lexical.variables.size();
  std::vector<std::vector<LargeCharacterSet>> candidates(token_count);
  const size_t workers = workers_for(token_count, ItemCost{20000});
  std::vector<std::unique_ptr<LexTableBuilder>> builders(workers);
  parallel_for(token_count, workers, [&](size_t k, size_t w) {
    if (!builders[w]) builders[w] = std::make_unique<LexTableBuilder>(lexical);
    LexTableBuilder& own = *builders[w];
    const Symbol symbol = Symbol::terminal(static_cast<uint32_t>(k));
    own.reset();
    TokenSet only;
    only.insert(symbol);
    own.add_state_for_tokens(only);
    for (const LexState& state : own.table.states) {
      CharacterSet main_chars;
      for (const auto& [chars, action] : state.advance_actions) {
        if (action.in_main_token) {
          main_chars.add(chars);
        } else if (chars.range_count() > kLargeCharacterRangeCount &&
                   !listed(candidates[k], chars)) {
          candidates[k].push_back({std::nullopt, chars});
        }
      }
      if (main_chars.range_count() > kLargeCharacterRangeCount &&
          !listed(candidates[k], main_chars))
        candidates[k].push_back({symbol, std::move(main_chars)});
    }
  });
  builders.clear();
  for (auto& sets : candidates)
    for (LargeCharacterSet& set : sets)
      if (!listed(result.large_character_sets, set.chars))
        result.large_character_sets.push_back(std::move(set));
  return result;
}

namespace lex {

LexTable build_unminimized_lex_table(const LexicalGrammar& lexical,
                                     const std::vector<TokenSet>& token_sets) {
  LexTableBuilder builder(lexical);
  for (const TokenSet& tokens : token_sets) builder.add_state_for_tokens(tokens);
  return std::move(builder.table);
}

}  // namespace lex

}  // namespace qm
