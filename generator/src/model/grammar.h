// The grammar at each stage of preparation (input, interned, extracted,
// syntax and lexical), and what node-type analysis learns of its variables.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "model/nfa.h"
#include "model/rules.h"

namespace qm {

// ------------------------------------------------------------ grammar inputs

// Comparison order: Hidden < Auxiliary < Anonymous < Named.
enum class VariableType : uint8_t { Hidden, Auxiliary, Anonymous, Named };

inline bool is_visible(VariableType t) {
  return t == VariableType::Named || t == VariableType::Anonymous;
}

struct Variable {
  std::string name;
  VariableType kind = VariableType::Named;
  Rule rule;
};

// Name < Symbol, then bytewise. Prints as 'n' or $.n.
struct PrecedenceEntry {
  bool is_symbol = false;
  std::string name;
  friend bool operator==(const PrecedenceEntry& a, const PrecedenceEntry& b) {
    return a.is_symbol == b.is_symbol && a.name == b.name;
  }
  friend bool operator<(const PrecedenceEntry& a, const PrecedenceEntry& b) {
    return std::tie(a.is_symbol, a.name) < std::tie(b.is_symbol, b.name);
  }
};

template <class T>
struct ReservedWordContext {
  std::string name;
  std::vector<T> reserved_words;
};

struct InputGrammar {
  std::string name;
  std::vector<Variable> variables;
  std::vector<Rule> extra_symbols;
  std::vector<std::vector<std::string>> expected_conflicts;
  std::vector<std::vector<PrecedenceEntry>> precedence_orderings;
  std::vector<Rule> external_tokens;
  std::vector<std::string> variables_to_inline;
  std::vector<std::string> supertype_symbols;
  std::optional<std::string> word_token;
  std::vector<ReservedWordContext<Rule>> reserved_words;
};

struct InternedGrammar {
  std::vector<Variable> variables;
  std::vector<Rule> extra_symbols;
  std::vector<std::vector<Symbol>> expected_conflicts;
  std::vector<std::vector<PrecedenceEntry>> precedence_orderings;
  std::vector<Variable> external_tokens;
  std::vector<Symbol> variables_to_inline;
  std::vector<Symbol> supertype_symbols;
  std::optional<Symbol> word_token;
  std::vector<ReservedWordContext<Rule>> reserved_word_sets;
};

struct ExternalToken {
  std::string name;
  VariableType kind = VariableType::Named;
  std::optional<Symbol> corresponding_internal_token;
};

// After token extraction: rules still unflattened.
struct ExtractedSyntaxGrammar {
  std::vector<Variable> variables;
  std::vector<Symbol> extra_symbols;
  std::vector<std::vector<Symbol>> expected_conflicts;
  std::vector<Symbol> variables_to_inline;
  std::vector<Symbol> supertype_symbols;
  std::vector<ExternalToken> external_tokens;
  std::optional<Symbol> word_token;
  std::vector<std::vector<PrecedenceEntry>> precedence_orderings;
  std::vector<ReservedWordContext<Symbol>> reserved_word_sets;
};

struct ExtractedLexicalGrammar {
  std::vector<Variable> variables;
  std::vector<Rule> separators;
};

// ------------------------------------------------------------ syntax grammar

using ReservedWordSetId = uint32_t;
inline constexpr ReservedWordSetId kNoReservedWords = UINT32_MAX;

struct ProductionStep {
  Symbol symbol;
  Precedence precedence;
  std::optional<Associativity> associativity;
  std::optional<Alias> alias;
  std::optional<std::string> field_name;
  ReservedWordSetId reserved_word_set_id = 0;

  friend bool operator==(const ProductionStep& a, const ProductionStep& b) {
    return a.symbol == b.symbol && a.precedence == b.precedence &&
           a.associativity == b.associativity && a.alias == b.alias &&
           a.field_name == b.field_name && a.reserved_word_set_id == b.reserved_word_set_id;
  }
  friend bool operator!=(const ProductionStep& a, const ProductionStep& b) { return !(a == b); }
  friend bool operator<(const ProductionStep& a, const ProductionStep& b) {
    return std::tie(a.symbol, a.precedence, a.associativity, a.alias, a.field_name,
                    a.reserved_word_set_id) < std::tie(b.symbol, b.precedence, b.associativity,
                                                       b.alias, b.field_name,
                                                       b.reserved_word_set_id);
  }
};

struct Production {
  std::vector<ProductionStep> steps;
  int32_t dynamic_precedence = 0;

  std::optional<Symbol> first_symbol() const {
    if (steps.empty()) return std::nullopt;
    return steps[0].symbol;
  }
  friend bool operator==(const Production& a, const Production& b) {
    return a.dynamic_precedence == b.dynamic_precedence && a.steps == b.steps;
  }
};

size_t hash_production(const Production& p);

struct SyntaxVariable {
  std::string name;
  VariableType kind = VariableType::Named;
  std::vector<Production> productions;
  bool is_auxiliary() const { return kind == VariableType::Auxiliary; }
  bool is_hidden() const { return kind == VariableType::Hidden || kind == VariableType::Auxiliary; }
};

struct SyntaxGrammar {
  std::vector<SyntaxVariable> variables;
  std::vector<Symbol> extra_symbols;
  std::vector<std::vector<Symbol>> expected_conflicts;
  std::vector<ExternalToken> external_tokens;
  std::vector<Symbol> supertype_symbols;
  std::vector<Symbol> variables_to_inline;
  std::optional<Symbol> word_token;
  std::vector<std::vector<PrecedenceEntry>> precedence_orderings;
  // One token set per reserved-word context; a single empty set when the
  // grammar declares none.
  std::vector<TokenSet> reserved_word_sets;
};

// Productions substituted for an inlined symbol at (production, step). A
// production is named by indices: the `production`-th of syntax variable
// `variable`, or, with `variable` kInlineProductions, the `production`-th of
// the map's own list (an inline production whose later step is inlined
// again). The map holds no addresses, so it and the grammar can be moved
// and copied.
struct InlinedProductionMap {
  static constexpr uint32_t kInlineProductions = UINT32_MAX;

  struct Key {
    uint32_t variable = 0;
    uint32_t production = 0;
    uint32_t step = 0;
    friend bool operator<(const Key& a, const Key& b) {
      return std::tie(a.variable, a.production, a.step) <
             std::tie(b.variable, b.production, b.step);
    }
  };

  std::vector<Production> productions;
  std::map<Key, std::vector<size_t>> production_map;

  // nullptr when the step does not name an inlined symbol.
  const std::vector<size_t>* inlined_productions(uint32_t variable, uint32_t production,
                                                 uint32_t step) const {
    auto it = production_map.find(Key{variable, production, step});
    return it == production_map.end() ? nullptr : &it->second;
  }
};

using AliasMap = std::map<Symbol, Alias>;


struct LexicalVariable {
  std::string name;
  VariableType kind = VariableType::Named;
  int32_t implicit_precedence = 0;
  uint32_t start_state = 0;
};

struct LexicalGrammar {
  Nfa nfa;
  std::vector<LexicalVariable> variables;
  // Index of the token whose NFA states include `state_id`.
  uint32_t variable_index_for_nfa_state(uint32_t state_id) const;
};


// --------------------------------------------------------- node-type analysis

struct ChildType {
  bool is_alias = false;
  Symbol symbol;  // !is_alias
  Alias alias;    // is_alias
  // All symbols before all aliases; symbols in symbol order; aliases by
  // value then is_named.
  friend bool operator==(const ChildType& a, const ChildType& b) {
    return a.is_alias == b.is_alias && (a.is_alias ? a.alias == b.alias : a.symbol == b.symbol);
  }
  friend bool operator<(const ChildType& a, const ChildType& b) {
    if (a.is_alias != b.is_alias) return !a.is_alias;
    return a.is_alias ? a.alias < b.alias : a.symbol < b.symbol;
  }
};

struct ChildQuantity {
  bool exists = true;
  bool required = true;
  bool multiple = false;
};

struct FieldInfo {
  ChildQuantity quantity;
  std::vector<ChildType> types;  // sorted, unique
};

struct VariableInfo {
  FieldInfo children;
  std::map<std::string, FieldInfo> fields;
  FieldInfo children_without_fields;
  bool has_multi_step_production = false;
};

using SupertypeSymbolMap = std::map<Symbol, std::vector<ChildType>>;

}  // namespace qm
