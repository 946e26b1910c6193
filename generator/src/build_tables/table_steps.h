// The steps of the table stage around the parse-table builder, in the order
// the driver (build_tables.cpp) runs them: following tokens, the error state,
// the used-symbol list, external lex states, fragile tokens, and the reuse
// flags of tokens after separators (separator_reuse.cpp).
#pragma once

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "model/grammar.h"
#include "model/rules.h"
#include "model/stage_threads.h"
#include "model/tables.h"
#include "parse_item.h"

namespace qm {

// One set per terminal: the terminals that may follow it.
std::vector<TokenSet> compute_following_tokens(const SyntaxGrammar& syntax,
                                               const LexicalGrammar& lexical,
                                               const InlinedProductionMap& inlines,
                                               const ItemSetBuilder& builder);

// Gives state 0 its Recover entries. `Conflicts` provides
// does_match_shorter_or_longer and does_conflict on terminal indices,
// `Coincident` provides contains(Symbol, Symbol).
template <class Conflicts, class Coincident>
void populate_error_state(ParseTable& table, const SyntaxGrammar& syntax,
                          const LexicalGrammar& lexical, const Conflicts& conflicts,
                          const Coincident& coincident, const TokenSet& keywords) {
  ParseState& state = table.states.at(0);
  const uint32_t n = static_cast<uint32_t>(lexical.variables.size());
  ParseTableEntry recover;
  recover.actions.push_back(ParseAction::recover());
  recover.reusable = false;

  // Both scans look at every pair of tokens; the tokens are independent.
  std::vector<uint8_t> is_free(n, 0);
  parallel_for(n, ItemCost{4.0 * n}, [&](size_t t) {
    const uint32_t i = static_cast<uint32_t>(t);
    bool free = true;
    for (uint32_t j = 0; j < n && free; j++) {
      if (j != i && !coincident.contains(Symbol::terminal(i), Symbol::terminal(j)) &&
          conflicts.does_match_shorter_or_longer(i, j))
        free = false;
    }
    is_free[i] = free;
  });
  std::vector<uint32_t> conflict_free;
  for (uint32_t i = 0; i < n; i++)
    if (is_free[i]) conflict_free.push_back(i);

  std::vector<uint8_t> excluded(n, 0);
  parallel_for(n, ItemCost{4.0 * conflict_free.size()}, [&](size_t t) {
    const uint32_t i = static_cast<uint32_t>(t);
    const Symbol sym = Symbol::terminal(i);
    if (is_free[i] || keywords.contains(sym) || syntax.word_token == sym) return;
    for (uint32_t c : conflict_free) {
      if (!coincident.contains(sym, Symbol::terminal(c)) && conflicts.does_conflict(i, c)) {
        excluded[i] = 1;
        return;
      }
    }
  });
  for (uint32_t i = 0; i < n; i++) {
    const Symbol sym = Symbol::terminal(i);
    if (!excluded[i] && !state.terminal_entries.contains(sym)) state.terminal_entries[sym] = recover;
  }
  for (uint32_t i = 0; i < syntax.external_tokens.size(); i++) {
    if (syntax.external_tokens[i].corresponding_internal_token) continue;
    Symbol sym = Symbol::external(i);
    if (!state.terminal_entries.contains(sym)) state.terminal_entries[sym] = recover;
  }
  state.terminal_entries.insert_or_assign(Symbol::end(), recover);
}

// The used-symbol list: End, the word token, other used terminals, used
// externals, used non-terminals.
std::vector<Symbol> used_symbols(const ParseTable& table, const SyntaxGrammar& syntax,
                                 const LexicalGrammar& lexical);

// Numbers the distinct external-token sets of the states (0 = none).
void populate_external_lex_states(ParseTable& table, const SyntaxGrammar& syntax);

// Clears `reusable` on terminal entries that another valid terminal of the
// same state overlaps. `Overlap` is called as overlap(i, t) on terminal indices.
template <class Overlap>
void mark_fragile_tokens(ParseTable& table, const Overlap& overlap) {
  uint32_t n = 0;
  for (const ParseState& state : table.states)
    for (const auto& [sym, entry] : state.terminal_entries)
      if (sym.is_terminal()) n = std::max(n, sym.index + 1);
  // overlapping[i]: the terminals that i overlaps, a bit row.
  const size_t words = (n + 63) / 64;
  std::vector<uint64_t> overlapping(size_t(n) * words, 0);
  parallel_for(n, ItemCost{2.0 * n}, [&](size_t i) {
    uint64_t* row = &overlapping[i * words];
    for (uint32_t t = 0; t < n; t++)
      if (overlap(static_cast<uint32_t>(i), t)) row[t >> 6] |= uint64_t(1) << (t & 63);
  });
  // States with the same terminals have the same fragile ones.
  std::unordered_map<TokenSet, std::vector<uint64_t>, TokenSetHash> fragile_for;
  for (ParseState& state : table.states) {
    TokenSet terminals;
    for (const auto& [sym, entry] : state.terminal_entries)
      if (sym.is_terminal()) terminals.insert(sym);
    auto [it, inserted] = fragile_for.try_emplace(std::move(terminals));
    std::vector<uint64_t>& fragile = it->second;
    if (inserted) {
      fragile.assign(words, 0);
      it->first.for_each_terminal([&](uint32_t i) {
        const uint64_t* row = &overlapping[size_t(i) * words];
        for (size_t w = 0; w < words; w++) fragile[w] |= row[w];
      });
    }
    for (auto& [sym, entry] : state.terminal_entries)
      if (sym.is_terminal() && (fragile[sym.index >> 6] >> (sym.index & 63) & 1)) entry.reusable = false;
  }
}

// Clears `reusable` on End entries of states where a valid terminal can begin
// with separator characters. The runtime reuses an End token lexed in another
// lex state, with the separators that state skipped as its padding; where a
// token may begin with them, a fresh lex reads them as that token.
template <class Swallows>
void mark_fragile_end(ParseTable& table, const Swallows& swallows_separators) {
  for (ParseState& state : table.states) {
    ParseTableEntry* end = state.terminal_entries.find(Symbol::end());
    if (!end || !end->reusable) continue;
    for (const auto& [sym, entry] : state.terminal_entries) {
      if (sym.is_terminal() && swallows_separators(sym.index)) {
        end->reusable = false;
        break;
      }
    }
  }
}

// The characters that a separator can hold.
CharacterSet separator_characters(const LexicalGrammar& lexical);

// Clears `reusable` on the entries of terminals and of the end of input that
// the runtime could reuse from a lex state that treats the separators before
// a token otherwise than the state's own. The runtime reuses a token lexed in
// another lex state as it stands: the separators that state skipped stay its
// padding, those it read into the token stay its text. A lex state keeps a
// separator character where a token can begin with it (or where a token
// ends before it, an empty one), reading it into the token; it skips it
// elsewhere. A token counts as lexed in the lex states of the parse states
// where it is valid, the error state's included (the runtime falls back to
// that one when a state's own lexing finds nothing), keywords as the word
// token. Its entry is not reusable in a state that keeps a separator
// character that one of those lex states skips, nor in one that skips a
// separator character kept by one of those where the token's text can begin
// with it. This holds where a fresh parse lexes: in the states that a
// token's shift enters and the start state. Entries of states that a goto
// enters keep their flags, since a reparse that reused the non-terminal
// agrees with a fresh parse by reusing the token lexed after the
// non-terminal's last token, unless a shift enters the state as well and the
// token's reductions lead there only from states that lex it alike.
void mark_separator_dependent_tokens(ParseTable& table, const LexTable& lex_table,
                                     const TokenSet& keywords, std::optional<Symbol> word_token,
                                     const CharacterSet& separators);

}  // namespace qm
