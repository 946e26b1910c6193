/*
 * Derives lookup data for the table stage from the grammars and a built parse table. Neighbouring
 * production steps become follow sets per terminal, which needs no parse table. Two other
 * functions scan the entries of the states: one collects the symbols in use and leaves the table
 * alone, the other stores shared external token sets in the table and an index into them in each
 * state. Entries added after either has run are missing from its result. The last function gathers
 * separator characters from the lexer's NFA.
 */
#include "table_steps.h"

#include <algorithm>
#include <unordered_map>

#include "model/stage_threads.h"

namespace qm {

std::vector<TokenSet> compute_following_tokens(const SyntaxGrammar& syntax,
                                               const LexicalGrammar& lexical,
                                               const InlinedProductionMap& inlines,
                                               const ItemSetBuilder& builder) {
  const uint32_t n = static_cast<uint32_t>(lexical.variables.size());
  std::vector<TokenSet> follow(n);
  auto visit = [&](const Production& p) {
    // Writing the bound as i + 1 keeps an empty production from wrapping the unsigned size; a
    // single step has no neighbour and adds nothing.
    for (size_t i = 0; i + 1 < p.steps.size(); i++) {
      const Symbol a = p.steps[i].symbol;
      const Symbol b = p.steps[i + 1].symbol;
      const TokenSet& first = builder.first_set(b);
      const ReservedWordSetId r = builder.reserved_first(b);
      const TokenSet* reserved =
          r < syntax.reserved_word_sets.size() ? &syntax.reserved_word_sets[r] : nullptr;
      // Every terminal that can end a may stand directly before every terminal that can begin b,
      // so the whole first set goes to each of them.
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
    // An extra can stand between any two tokens, so it follows every terminal and every terminal
    // follows it.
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
  // Rounds up so that a partial last block counts: 600 states give 3 blocks, the last covering
  // states 512 to 599.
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
  // Marks are only ever set to 1, so the OR gives the same result whichever worker took which
  // block.
  for (size_t w = 1; w < workers; w++) {
    for (size_t i = 0; i < terminals.size(); i++) terminals[i] |= marks[w].terminals[i];
    for (size_t i = 0; i < externals.size(); i++) externals[i] |= marks[w].externals[i];
    for (size_t i = 0; i < non_terminals.size(); i++) non_terminals[i] |= marks[w].non_terminals[i];
  }
  std::vector<Symbol> out{Symbol::end()};
  for (uint32_t i = 0; i < terminals.size(); i++) {
    if (!terminals[i]) continue;
    Symbol s = Symbol::terminal(i);
    // Position 1 keeps End first. With word token 5 and used terminals 2, 5 and 7 the order is
    // End, 5, 2, 7.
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
    // If several externals name the same internal terminal, the last one wins.
    if (internal && internal->is_terminal()) external_of_terminal[internal->index] = i;
  }
  table.external_lex_states.assign(1, TokenSet{});
  std::unordered_map<TokenSet, uint32_t, TokenSetHash> ids;
  // Registering the empty set up front gives states without external tokens the id 0.
  ids.emplace(TokenSet{}, 0);
  for (ParseState& state : table.states) {
    TokenSet set;
    for (const auto& [sym, entry] : state.terminal_entries) {
      if (sym.is_external()) {
        set.insert(sym);
      } else if (sym.is_terminal()) {
        auto it = external_of_terminal.find(sym.index);
        // A state that accepts the internal terminal also counts its external counterpart as
        // valid.
        if (it != external_of_terminal.end()) set.insert(Symbol::external(it->second));
      }
    }
    // The candidate id is the index the set gets if pushed next, so ids and list must grow
    // together. States with sets {}, {A}, {}, {A, B} get 0, 1, 0, 2.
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

}  // namespace qm
