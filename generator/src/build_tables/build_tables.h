// The table stage: token relations, keywords, the parse table and its
// minimisation, the lex tables, and the driver that runs them in order.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/grammar.h"
#include "model/tables.h"

namespace qm {

// ------------------------------------------------------ token relationships

// Pairwise relations between lexical tokens.
class TokenConflictMap {
 public:
  TokenConflictMap(const LexicalGrammar& grammar, std::vector<TokenSet> following_tokens);
  ~TokenConflictMap();
  TokenConflictMap(TokenConflictMap&&) noexcept;
  TokenConflictMap& operator=(TokenConflictMap&&) noexcept;

  // All six relations of i to j as bits (same string, different string,
  // prefix, continuation, valid continuation, separators), for comparisons.
  uint8_t relation(uint32_t i, uint32_t j) const;
  bool has_same_conflict_status(uint32_t a, uint32_t b, uint32_t other) const;
  bool does_match_same_string(uint32_t i, uint32_t j) const;
  bool does_match_different_string(uint32_t i, uint32_t j) const;
  bool does_match_valid_continuation(uint32_t i, uint32_t j) const;
  bool does_match_separators(uint32_t i, uint32_t j) const;
  bool does_match_shorter_or_longer(uint32_t i, uint32_t j) const;
  bool does_match_prefix(uint32_t i, uint32_t j) const;
  // i can swallow separators, be a prefix of j, match j's string or continue
  // past a complete j (lex-state grouping, fragile tokens).
  bool does_overlap(uint32_t i, uint32_t j) const;
  bool does_conflict(uint32_t i, uint32_t j) const;
  // Lexer-time preference between (precedence, token index) pairs.
  static bool prefer_token(const LexicalGrammar& grammar, std::pair<int32_t, uint32_t> left,
                           std::pair<int32_t, uint32_t> right);

  struct Impl;
 private:
  std::unique_ptr<Impl> impl_;
};

// Which pairs of tokens are valid together in some parse state.
class CoincidentTokenIndex {
 public:
  CoincidentTokenIndex(const ParseTable& table, const LexicalGrammar& lexical);
  bool contains(Symbol a, Symbol b) const;
  // Ascending; computed on first use (not from several threads at once).
  const std::vector<ParseStateId>& states_with(Symbol a, Symbol b) const;

 private:
  size_t n_ = 0;
  size_t words_ = 0;                     // per token: a bit per parse state
  std::vector<uint64_t> state_bits_;     // n_ rows of words_
  size_t pair_words_ = 0;
  std::vector<uint64_t> coincident_;     // n_ rows of pair_words_: bit a of row b, a <= b
  mutable std::unordered_map<uint64_t, std::vector<ParseStateId>> states_;  // by pair, lazily
  std::vector<ParseStateId> empty_;
};

// The keyword tokens (empty when there is no word token).
TokenSet identify_keywords(const LexicalGrammar& lexical, const ParseTable& parse_table,
                           std::optional<Symbol> word_token,
                           const TokenConflictMap& token_conflict_map,
                           const CoincidentTokenIndex& coincident_token_index);

// ------------------------------------------------------------- minimisation

// Merges compatible states, removes unit reductions and unused states and
// reorders by size. The symbol list is already fixed.
void minimize_parse_table(ParseTable& parse_table, const SyntaxGrammar& syntax,
                          const LexicalGrammar& lexical, const AliasMap& simple_aliases,
                          const TokenConflictMap& token_conflict_map, const TokenSet& keywords);

// --------------------------------------------------------------- lex tables

struct LexTables {
  LexTable main_lex_table;
  LexTable keyword_lex_table;
  std::vector<LargeCharacterSet> large_character_sets;
};

// Sets every parse state's lex_state_id.
LexTables build_lex_table(ParseTable& parse_table, const SyntaxGrammar& syntax,
                          const LexicalGrammar& lexical, const TokenSet& keywords,
                          const CoincidentTokenIndex& coincident_token_index,
                          const TokenConflictMap& token_conflict_map);

// ------------------------------------------------------------- table driver

// The whole table stage, in order: item-set builder, following tokens, parse
// table, conflict map, coincident tokens, keywords, error state, used
// symbols, minimisation, lex tables, external lex states, fragile tokens.
Tables build_tables(const SyntaxGrammar& syntax, const LexicalGrammar& lexical,
                    const AliasMap& simple_aliases, const std::vector<VariableInfo>& variable_info,
                    const InlinedProductionMap& inlines);

}  // namespace qm
