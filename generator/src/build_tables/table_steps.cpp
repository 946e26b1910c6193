#include "table_steps.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "model/stage_threads.h"

namespace qm {

std::vector<TokenSet> compute_following_tokens(const SyntaxGrammar& syntax,
                                               const LexicalGrammar& lexical,
                                               const InlinedProductionMap& inlines,
                                               const ItemSetBuilder& builder) {
  const uint32_t n = static_cast<uint32_t>(lexical.variables.size());
  std::vector<TokenSet> follow(n);
  auto visit = [&](const Production& p) {
    for (size_t i = 0; i + 1 < p.steps.size(); i++) {
      const Symbol a = p.steps[i].symbol;
      const Symbol b = p.steps[i + 1].symbol;
      const TokenSet& first = builder.first_set(b);
      const ReservedWordSetId r = builder.reserved_first(b);
      const TokenSet* reserved =
          r < syntax.reserved_word_sets.size() ? &syntax.reserved_word_sets[r] : nullptr;
      builder.last_set(a).for_each_terminal([&](uint32_t t) {
        if (t >= n) return;
        follow[t].insert_all_terminals(first);
        if (reserved) follow[t].insert_all_terminals(*reserved);
      });
    }
  };
  for (const SyntaxVariable& v : syntax.variables)
    for (const Production& p : v.productions) visit(p);
  for (const Production& p : inlines.productions) visit(p);

  TokenSet all;
  for (uint32_t i = 0; i < n; i++) all.insert(Symbol::terminal(i));
  for (Symbol e : syntax.extra_symbols) {
    if (!e.is_terminal() || e.index >= n) continue;
    for (TokenSet& f : follow) f.insert(e);
    follow[e.index] = all;
  }
  return follow;
}

std::vector<Symbol> used_symbols(const ParseTable& table, const SyntaxGrammar& syntax,
                                 const LexicalGrammar& lexical) {
  // Each worker marks the symbols of the blocks of states it takes; the
  // marks are merged afterwards.
  struct Marks {
    std::vector<uint8_t> terminals, externals, non_terminals;
  };
  constexpr size_t kBlock = 256;
  const size_t blocks = (table.states.size() + kBlock - 1) / kBlock;
  const size_t workers = workers_for(blocks, ItemCost{kBlock * 64});
  std::vector<Marks> marks(workers);
  for (Marks& m : marks) {
    m.terminals.assign(lexical.variables.size(), 0);
    m.externals.assign(syntax.external_tokens.size(), 0);
    m.non_terminals.assign(syntax.variables.size(), 0);
  }
  parallel_for(blocks, workers, [&](size_t block, size_t worker) {
    Marks& m = marks[worker];
    const size_t end = std::min(table.states.size(), (block + 1) * kBlock);
    for (size_t i = block * kBlock; i < end; i++) {
      const ParseState& state = table.states[i];
      for (const auto& [sym, entry] : state.terminal_entries) {
        if (sym.is_terminal() && sym.index < m.terminals.size()) m.terminals[sym.index] = 1;
        else if (sym.is_external() && sym.index < m.externals.size()) m.externals[sym.index] = 1;
      }
      for (const auto& [sym, entry] : state.nonterminal_entries)
        if (sym.index < m.non_terminals.size()) m.non_terminals[sym.index] = 1;
    }
  });
  std::vector<uint8_t>& terminals = marks[0].terminals;
  std::vector<uint8_t>& externals = marks[0].externals;
  std::vector<uint8_t>& non_terminals = marks[0].non_terminals;
  for (size_t w = 1; w < workers; w++) {
    for (size_t i = 0; i < terminals.size(); i++) terminals[i] |= marks[w].terminals[i];
    for (size_t i = 0; i < externals.size(); i++) externals[i] |= marks[w].externals[i];
    for (size_t i = 0; i < non_terminals.size(); i++) non_terminals[i] |= marks[w].non_terminals[i];
  }
  std::vector<Symbol> out{Symbol::end()};
  for (uint32_t i = 0; i < terminals.size(); i++) {
    if (!terminals[i]) continue;
    Symbol s = Symbol::terminal(i);
    if (syntax.word_token == s) out.insert(out.begin() + 1, s);
    else out.push_back(s);
  }
  for (uint32_t i = 0; i < externals.size(); i++)
    if (externals[i]) out.push_back(Symbol::external(i));
  for (uint32_t i = 0; i < non_terminals.size(); i++)
    if (non_terminals[i]) out.push_back(Symbol::non_terminal(i));
  return out;
}

void populate_external_lex_states(ParseTable& table, const SyntaxGrammar& syntax) {
  std::unordered_map<uint32_t, uint32_t> external_of_terminal;
  for (uint32_t i = 0; i < syntax.external_tokens.size(); i++) {
    const auto& internal = syntax.external_tokens[i].corresponding_internal_token;
    if (internal && internal->is_terminal()) external_of_terminal[internal->index] = i;
  }
  table.external_lex_states.assign(1, TokenSet{});
  std::unordered_map<TokenSet, uint32_t, TokenSetHash> ids;
  ids.emplace(TokenSet{}, 0);
  for (ParseState& state : table.states) {
    TokenSet set;
    for (const auto& [sym, entry] : state.terminal_entries) {
      if (sym.is_external()) {
        set.insert(sym);
      } else if (sym.is_terminal()) {
        auto it = external_of_terminal.find(sym.index);
        if (it != external_of_terminal.end()) set.insert(Symbol::external(it->second));
      }
    }
    auto [it, inserted] = ids.try_emplace(set, table.external_lex_states.size());
    if (inserted) table.external_lex_states.push_back(set);
    state.external_lex_state_id = it->second;
  }
}

CharacterSet separator_characters(const LexicalGrammar& lexical) {
  CharacterSet separators;
  for (const NfaState& state : lexical.nfa.states)
    if (state.kind == NfaState::Kind::Advance && state.is_sep) separators.add(state.chars);
  return separators;
}

void mark_separator_dependent_tokens(ParseTable& table, const LexTable& lex_table,
                                     const TokenSet& keywords,
                                     std::optional<Symbol> word_token,
                                     const CharacterSet& separators) {
  if (separators.is_empty()) return;
  auto lexes = [](const ParseState& state) {
    return !state.terminal_entries.contains(Symbol::end_of_nonterminal_extra());
  };
  const size_t n_lex = lex_table.states.size();

  // The tokens reachable from a lex state by reading on (no skip), memoised.
  std::unordered_map<uint32_t, TokenSet> read_on;
  std::vector<uint32_t> seen(n_lex, UINT32_MAX);
  uint32_t walk = 0;
  auto tokens_read_on = [&](uint32_t from) -> const TokenSet& {
    auto [it, inserted] = read_on.try_emplace(from);
    if (!inserted) return it->second;
    TokenSet found;
    std::vector<uint32_t> stack{from};
    seen[from] = walk;
    while (!stack.empty()) {
      const LexState& state = lex_table.states[stack.back()];
      stack.pop_back();
      if (state.accept_action && state.accept_action->is_terminal()) found.insert(*state.accept_action);
      for (const auto& [chars, action] : state.advance_actions)
        if (action.in_main_token && seen[action.state] != walk) {
          seen[action.state] = walk;
          stack.push_back(action.state);
        }
    }
    walk++;
    it->second = std::move(found);
    return it->second;
  };

  // The lex states that the start states reach by skipping alone. In each,
  // the separator characters it keeps (does not skip) where a separator may
  // begin, and the tokens whose text may begin with one of them.
  std::vector<uint32_t> skipping;  // in order of discovery
  std::vector<int32_t> place(n_lex, -1);
  std::vector<uint32_t> starts;
  for (const ParseState& state : table.states) {
    if (!lexes(state) || place[state.lex_state_id] >= 0) continue;
    starts.push_back(state.lex_state_id);
    place[state.lex_state_id] = static_cast<int32_t>(skipping.size());
    skipping.push_back(state.lex_state_id);
  }
  for (size_t k = 0; k < skipping.size(); k++)
    for (const auto& [chars, action] : lex_table.states[skipping[k]].advance_actions)
      if (!action.in_main_token && place[action.state] < 0) {
        place[action.state] = static_cast<int32_t>(skipping.size());
        skipping.push_back(action.state);
      }
  const size_t n_skip = skipping.size();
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
  std::unordered_map<uint32_t, uint32_t> kind_of;
  std::unordered_map<uint32_t, TokenSet> absorbing_of;  // by lex start state
  for (uint32_t start : starts) {
    const uint32_t k = static_cast<uint32_t>(place[start]);
    if (kind_of_class[class_of[k]] < 0) {
      kind_of_class[class_of[k]] = static_cast<int32_t>(representative.size());
      representative.push_back(k);
    }
    kind_of[start] = static_cast<uint32_t>(kind_of_class[class_of[k]]);
    // The tokens read in after skipping nothing or some separators.
    TokenSet& absorbed = absorbing_of[start];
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
  const size_t n_kinds = representative.size();
  if (n_kinds < 2) return;

  // `differs[a * n + b]`: after some separator text that both skip, a keeps
  // a character that b skips.
  std::vector<char> differs(n_kinds * n_kinds, 0);
  for (size_t a = 0; a < n_kinds; a++)
    for (size_t b = 0; b < n_kinds; b++) {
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
      differs[a * n_kinds + b] = found;
    }

  // For each terminal and the end of input: the kinds of the lex states it
  // can be lexed in, and those of them where its text may begin with a
  // separator character.
  struct Lexed {
    std::vector<char> in, absorbed;
  };
  std::unordered_map<Symbol, Lexed, SymbolHash> lexed;
  auto note = [&](Symbol s, uint32_t lex_state) {
    if (!s.is_terminal() && !s.is_eof()) return;
    Lexed& l = lexed[s];
    if (l.in.empty()) l.in.assign(n_kinds, 0), l.absorbed.assign(n_kinds, 0);
    const uint32_t k = kind_of[lex_state];
    l.in[k] = 1;
    const Symbol read = keywords.contains(s) && word_token ? *word_token : s;
    if (read.is_terminal() && absorbing_of[lex_state].contains(read)) l.absorbed[k] = 1;
  };
  for (const ParseState& state : table.states) {
    if (!lexes(state)) continue;
    for (const auto& [symbol, entry] : state.terminal_entries) note(symbol, state.lex_state_id);
    state.reserved_words.for_each([&](Symbol s) { note(s, state.lex_state_id); });
  }

  // The states that a token's shift enters, and the start state: a fresh
  // parse lexes in them.
  std::vector<char> lexed_after_shift(table.states.size(), 0);
  if (table.states.size() > 1) lexed_after_shift[1] = 1;
  for (const ParseState& state : table.states)
    for (const auto& [symbol, entry] : state.terminal_entries)
      for (const ParseAction& action : entry.actions)
        if (action.kind == ParseAction::Kind::Shift && !action.is_repetition &&
            action.state < lexed_after_shift.size())
          lexed_after_shift[action.state] = 1;

  // A token lexed in kind c and reused in kind k: k reads in a separator
  // character that c skipped (its padding), or the token took one in that k
  // skips (its text).
  auto disagree = [&](const Lexed& l, uint32_t k, size_t c) {
    return (l.in[c] && differs[k * n_kinds + c]) || (l.absorbed[c] && differs[c * n_kinds + k]);
  };
  const size_t n_states = table.states.size();
  std::vector<char> entered_by_goto(n_states, 0);
  for (const ParseState& state : table.states)
    for (const auto& [symbol, action] : state.nonterminal_entries)
      if (!action.is_shift_extra && action.state < n_states) entered_by_goto[action.state] = 1;

  // A reparse that reuses a non-terminal takes the next token in the state
  // that the non-terminal's goto enters, where a fresh parse lexed it
  // already, in the state after the non-terminal's last token, from which
  // the reductions led there; the old tree's token was lexed there too. So
  // in a state that only gotos enter the entries keep their flags, and in
  // one that a shift enters as well (a hidden rule's single symbol, shifted
  // to where the rule's goto leads) an entry loses its flag only where each
  // state that the token's reductions lead from lexes it as this one does:
  // there lexing the token again agrees with a fresh parse either way.
  std::unordered_map<Symbol, std::vector<uint32_t>, SymbolHash> shared;  // token -> states
  for (size_t i = 0; i < n_states; i++) {
    ParseState& state = table.states[i];
    if (!lexes(state) || !lexed_after_shift[i]) continue;
    const uint32_t k = kind_of[state.lex_state_id];
    for (auto& [symbol, entry] : state.terminal_entries) {
      if (!entry.reusable || (!symbol.is_terminal() && !symbol.is_eof())) continue;
      const Lexed& l = lexed[symbol];
      bool differing = false;
      for (size_t c = 0; c < n_kinds && !differing; c++) differing = disagree(l, k, c);
      if (!differing) continue;
      if (entered_by_goto[i]) shared[symbol].push_back(static_cast<uint32_t>(i));
      else entry.reusable = false;
    }
  }
  if (shared.empty()) return;

  // The transitions into each state, and the states some number of
  // transitions before one.
  std::vector<std::vector<uint32_t>> into(n_states);
  for (uint32_t i = 0; i < n_states; i++) {
    const ParseState& state = table.states[i];
    for (const auto& [symbol, entry] : state.terminal_entries)
      for (const ParseAction& action : entry.actions)
        if (action.kind == ParseAction::Kind::Shift && !action.is_repetition &&
            action.state < n_states)
          into[action.state].push_back(i);
    for (const auto& [symbol, action] : state.nonterminal_entries)
      if (!action.is_shift_extra && action.state < n_states) into[action.state].push_back(i);
  }
  for (std::vector<uint32_t>& from : into) {
    std::sort(from.begin(), from.end());
    from.erase(std::unique(from.begin(), from.end()), from.end());
  }
  std::map<std::pair<uint32_t, uint32_t>, std::vector<uint32_t>> before_memo;
  std::vector<uint32_t> mark(n_states, 0);
  uint32_t stamp = 0;
  auto states_before = [&](uint32_t state, uint32_t steps) -> const std::vector<uint32_t>& {
    auto [it, inserted] = before_memo.try_emplace({state, steps});
    if (!inserted) return it->second;
    std::vector<uint32_t> layer{state};
    for (uint32_t s = 0; s < steps && !layer.empty(); s++) {
      stamp++;
      std::vector<uint32_t> next;
      for (uint32_t at : layer)
        for (uint32_t from : into[at])
          if (mark[from] != stamp) {
            mark[from] = stamp;
            next.push_back(from);
          }
      layer = std::move(next);
    }
    it->second = std::move(layer);
    return it->second;
  };
  std::unordered_map<uint64_t, uint32_t> gotos;
  for (uint32_t i = 0; i < n_states; i++)
    for (const auto& [symbol, action] : table.states[i].nonterminal_entries)
      if (!action.is_shift_extra && action.state < n_states)
        gotos.emplace(uint64_t(i) << 32 | symbol.index, action.state);
  auto goto_of = [&](uint32_t state, Symbol symbol) -> std::optional<uint32_t> {
    auto it = gotos.find(uint64_t(state) << 32 | symbol.index);
    if (it == gotos.end()) return std::nullopt;
    return it->second;
  };

  // For each such token, the kinds of the states where a fresh parse lexes
  // it and from which its reductions lead into each of those states. The
  // reductions run on the stack's top two states; below them lies any path
  // of transitions into the lower one.
  using Arrivals = std::unordered_map<uint32_t, std::vector<char>>;  // state -> kinds
  std::vector<char> settled(n_states, 0);
  for (const auto& [symbol, states] : shared)
    for (uint32_t r : states) settled[r] = 1;
  // The kinds that can make a difference: those that lex some settled
  // state's token otherwise than it.
  std::vector<char> wanted(n_kinds, 0);
  for (const auto& [symbol, states] : shared)
    for (uint32_t r : states)
      for (size_t f = 0; f < n_kinds; f++)
        if (disagree(lexed[symbol], kind_of[table.states[r].lex_state_id], f)) wanted[f] = 1;
  // The states where each token's entry reduces.
  using Entries = std::vector<std::pair<uint32_t, const ParseTableEntry*>>;
  std::unordered_map<Symbol, Entries, SymbolHash> reducing;
  for (uint32_t i = 0; i < n_states; i++)
    for (const auto& [symbol, entry] : table.states[i].terminal_entries)
      if (std::any_of(entry.actions.begin(), entry.actions.end(),
                      [](const ParseAction& a) { return a.kind == ParseAction::Kind::Reduce; }))
        reducing[symbol].emplace_back(i, &entry);
  std::vector<const ParseTableEntry*> entry_at(n_states, nullptr);
  // Tokens whose entries reduce alike in the same states arrive alike.
  using Reductions = std::vector<std::pair<uint32_t, std::vector<std::pair<uint32_t, uint16_t>>>>;
  std::map<Reductions, Arrivals> by_reductions;
  std::unordered_map<Symbol, const Arrivals*, SymbolHash> arrivals_memo;
  const Arrivals none;
  auto arrivals_of = [&](Symbol symbol) -> const Arrivals& {
    auto [memo, first] = arrivals_memo.try_emplace(symbol, &none);
    if (!first) return *memo->second;
    auto r = reducing.find(symbol);
    if (r == reducing.end()) return none;
    Reductions key;
    for (const auto& [state, entry] : r->second) {
      std::vector<std::pair<uint32_t, uint16_t>> reductions;
      for (const ParseAction& action : entry->actions)
        if (action.kind == ParseAction::Kind::Reduce)
          reductions.emplace_back(action.symbol().index, action.child_count);
      key.emplace_back(state, std::move(reductions));
    }
    auto [it, inserted] = by_reductions.try_emplace(std::move(key));
    memo->second = &it->second;
    if (!inserted) return it->second;
    Arrivals& arrivals = it->second;
    for (const auto& [state, entry] : r->second) entry_at[state] = entry;
    // A stack is its top state and the one below it, if known (kUnknown:
    // any path of transitions leads into the top).
    constexpr uint32_t kUnknown = UINT32_MAX;
    auto pack = [](uint32_t below, uint32_t top) { return uint64_t(below) << 32 | top; };
    for (size_t f = 0; f < n_kinds; f++) {
      if (!wanted[f]) continue;
      std::unordered_set<uint64_t> visited;
      std::vector<uint64_t> todo;
      auto reach = [&](uint32_t below, uint32_t top) {
        if (visited.insert(pack(below, top)).second) todo.push_back(pack(below, top));
      };
      for (const auto& [q, entry] : r->second) {
        const ParseState& state = table.states[q];
        if (lexes(state) && lexed_after_shift[q] && kind_of[state.lex_state_id] == f)
          reach(kUnknown, q);
      }
      while (!todo.empty()) {
        const uint32_t top = static_cast<uint32_t>(todo.back());
        const uint32_t below = static_cast<uint32_t>(todo.back() >> 32);
        todo.pop_back();
        const ParseTableEntry* entry = entry_at[top];
        if (!entry) continue;
        for (const ParseAction& action : entry->actions) {
          if (action.kind != ParseAction::Kind::Reduce) continue;
          auto arrive = [&](uint32_t from) {
            const std::optional<uint32_t> target = goto_of(from, action.symbol());
            if (!target) return;
            if (settled[*target]) {
              std::vector<char>& kinds = arrivals[*target];
              if (kinds.empty()) kinds.assign(n_kinds, 0);
              kinds[f] = 1;
            }
            reach(from, *target);
          };
          const uint32_t n = action.child_count;
          if (n == 0) {
            arrive(top);
          } else if (n == 1 && below != kUnknown) {
            arrive(below);
          } else {
            const uint32_t base = below != kUnknown ? below : top;
            const uint32_t steps = below != kUnknown ? n - 1 : n;
            for (uint32_t from : states_before(base, steps)) arrive(from);
          }
        }
      }
    }
    for (const auto& [state, entry] : r->second) entry_at[state] = nullptr;
    return arrivals;
  };

  // An extra is shifted where it is lexed, before the reductions that the
  // token after it makes: a fresh parse lexed it after the non-terminal's
  // last token, from which the next token's reductions lead on.
  std::vector<Symbol> tokens;
  for (const auto& [symbol, l] : lexed) tokens.push_back(symbol);
  std::sort(tokens.begin(), tokens.end());
  for (const auto& [symbol, states] : shared) {
    const Lexed& l = lexed[symbol];
    for (uint32_t r : states) {
      ParseState& state = table.states[r];
      ParseTableEntry& entry = *state.terminal_entries.find(symbol);
      const bool extra =
          std::any_of(entry.actions.begin(), entry.actions.end(),
                      [](const ParseAction& a) { return a.kind == ParseAction::Kind::ShiftExtra; });
      const uint32_t k = kind_of[state.lex_state_id];
      bool reuse_agrees = false;
      for (Symbol next : extra ? tokens : std::vector<Symbol>{symbol}) {
        const Arrivals& arrivals = arrivals_of(next);
        auto it = arrivals.find(r);
        if (it == arrivals.end()) continue;
        for (size_t f = 0; f < n_kinds && !reuse_agrees; f++)
          reuse_agrees = it->second[f] && disagree(l, k, f);
        if (reuse_agrees) break;
      }
      if (!reuse_agrees) entry.reusable = false;
    }
  }
}

}  // namespace qm
