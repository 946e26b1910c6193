// The LR(1) parse-table builder and the table-stage steps around it.
#pragma once

#include <string>
#include <vector>

#include "model.h"
#include "parse_item.h"

namespace qm {

struct ParseTableBuild {
  ParseTable table;
  // Per state, in creation order (when asked for): the kernel that reached
  // it and the symbols along its first discovery path.
  std::vector<ItemSet> kernels;
  std::vector<std::vector<Symbol>> paths;
  // Declared conflicts that no state needed (each sorted by symbol order).
  std::vector<std::vector<Symbol>> unused_conflicts;
};

// Builds the unminimised canonical LR(1) table (the inline map is the one the
// builder was made with). Throws GenerateError on an unresolved conflict or
// an invalid extra. `kernels` and `paths` are filled when `record_states`.
ParseTableBuild build_parse_table(const SyntaxGrammar& syntax, const LexicalGrammar& lexical,
                                  const std::vector<VariableInfo>& variable_info,
                                  const ItemSetBuilder& builder, bool record_states = true);

// The "unnecessary conflicts" warning text ("" when every list was used).
std::string unnecessary_conflicts_warning(const SyntaxGrammar& syntax,
                                          const std::vector<std::vector<Symbol>>& unused);

// Display name of a symbol in diagnostics.
std::string conflict_symbol_name(const SyntaxGrammar& syntax, const LexicalGrammar& lexical,
                                 Symbol s);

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

  std::vector<uint32_t> conflict_free;
  for (uint32_t i = 0; i < n; i++) {
    bool free = true;
    for (uint32_t j = 0; j < n && free; j++) {
      if (j != i && !coincident.contains(Symbol::terminal(i), Symbol::terminal(j)) &&
          conflicts.does_match_shorter_or_longer(i, j))
        free = false;
    }
    if (free) conflict_free.push_back(i);
  }
  std::vector<uint8_t> is_free(n, 0);
  for (uint32_t c : conflict_free) is_free[c] = 1;

  for (uint32_t i = 0; i < n; i++) {
    Symbol sym = Symbol::terminal(i);
    bool excluded = false;
    if (!is_free[i] && !keywords.contains(sym) && syntax.word_token != sym) {
      for (uint32_t c : conflict_free) {
        if (!coincident.contains(sym, Symbol::terminal(c)) && conflicts.does_conflict(i, c)) {
          excluded = true;
          break;
        }
      }
    }
    if (!excluded && !state.terminal_entries.contains(sym)) state.terminal_entries[sym] = recover;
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
  std::vector<uint32_t> terminals;
  for (ParseState& state : table.states) {
    terminals.clear();
    for (const auto& [sym, entry] : state.terminal_entries)
      if (sym.is_terminal()) terminals.push_back(sym.index);
    for (auto& [sym, entry] : state.terminal_entries) {
      if (!sym.is_terminal() || !entry.reusable) continue;
      for (uint32_t i : terminals) {
        if (overlap(i, sym.index)) {
          entry.reusable = false;
          break;
        }
      }
    }
  }
}

}  // namespace qm
