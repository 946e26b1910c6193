// The passes of the generator and what each hands to the next, in pipeline
// order: grammar input -> preparation -> node-type analysis -> tables ->
// minimisation -> lex tables -> rendering.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/model.h"

namespace qm {

// ------------------------------------------------------------- grammar input

// Reads a grammar: a `.json` file as it stands, any other file (grammar.js) by
// running node on it with the DSL prelude. Throws GenerateError.
std::string load_grammar_json(const std::string& path);

// grammar JSON text -> input grammar (unused rules removed).
InputGrammar parse_grammar(const std::string& json_text);

// ---------------------------------------------------------------- preparation

struct PreparedGrammar {
  SyntaxGrammar syntax;
  LexicalGrammar lexical;
  AliasMap simple_aliases;  // default aliases
  InlinedProductionMap inlines;  // keys point into `syntax`: never move this object
};

// Validations, interning, token extraction, repeat expansion, flattening,
// token expansion, default aliases and the inline map.
std::unique_ptr<PreparedGrammar> prepare_grammar(const InputGrammar& grammar);

// Lexical grammar -> NFA (the pattern dialect, strings, token rules).
LexicalGrammar expand_tokens(const ExtractedLexicalGrammar& grammar);

// Human-readable dump of the prepared grammar and its symbols (debugging).
std::string dump_prepared_grammar(const PreparedGrammar& grammar);

// --------------------------------------------------------- node-type analysis

// One record per syntax variable. Runs the supertype check (throws).
std::vector<VariableInfo> get_variable_info(const SyntaxGrammar& syntax,
                                            const LexicalGrammar& lexical,
                                            const AliasMap& default_aliases);

// The checks made while building the node-type document (cycle check).
void check_node_types(const SyntaxGrammar& syntax, const LexicalGrammar& lexical,
                      const AliasMap& default_aliases,
                      const std::vector<VariableInfo>& variable_info);

SupertypeSymbolMap get_supertype_symbol_map(const SyntaxGrammar& syntax,
                                            const AliasMap& default_aliases,
                                            const std::vector<VariableInfo>& variable_info);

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

// ---------------------------------------------------------------- rendering

struct SemanticVersion {
  uint8_t major = 0, minor = 0, patch = 0;
};

struct RenderInput {
  std::string name;
  const Tables* tables = nullptr;
  const SyntaxGrammar* syntax = nullptr;
  const LexicalGrammar* lexical = nullptr;
  const AliasMap* default_aliases = nullptr;
  const SupertypeSymbolMap* supertype_symbol_map = nullptr;
  unsigned abi_version = 15;
  std::optional<SemanticVersion> semantic_version;
};

std::string render_c_code(const RenderInput& input);

// The lexer part of parser.c: the large character-set tables, then each lex
// function (`ts_lex`, and `ts_lex_keywords` with a word token). `symbol_id`
// gives a symbol's C identifier.
void render_character_sets(std::string& out, const Tables& tables,
                           const std::function<std::string(Symbol)>& symbol_id,
                           const LexicalGrammar& lexical);
void render_lex_function(std::string& out, const char* name, const LexTable& table,
                         const Tables& tables,
                         const std::function<std::string(Symbol)>& symbol_id,
                         const LexicalGrammar& lexical);

// ---------------------------------------------------------------- generate

struct GenerateOptions {
  std::string grammar_path;  // grammar.js or grammar.json
  std::string output_dir;    // parser.c is written here
  unsigned abi_version = 15;
  std::optional<SemanticVersion> semantic_version;  // from tree-sitter.json beside the grammar
};

// Runs the whole pipeline and writes parser.c. Throws GenerateError.
void generate_parser(const GenerateOptions& options);

}  // namespace qm
