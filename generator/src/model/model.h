// Shared data model of the generator: rules, grammars at each stage, lexical
// automata, parse and lex tables. Every pass reads and writes these types.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace qm {

// A generation failure: the message is printed as it stands and the program
// exits non-zero.
struct GenerateError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Whether `name` can stand in C as it is, both inside an identifier and
// inside a string literal: ASCII letters, digits and `_`, not starting with a
// digit. The grammar name and field names are written into parser.c raw.
inline bool is_plain_identifier(const std::string& name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  return true;
}

// ---------------------------------------------------------------- precedence

enum class PrecedenceKind : uint8_t { None, Integer, Name };

struct Precedence {
  PrecedenceKind kind = PrecedenceKind::None;
  int32_t value = 0;   // Integer
  std::string name;    // Name

  static Precedence none() { return {}; }
  static Precedence integer(int32_t v) { return {PrecedenceKind::Integer, v, {}}; }
  static Precedence named(std::string n) { return {PrecedenceKind::Name, 0, std::move(n)}; }
  bool is_none() const { return kind == PrecedenceKind::None; }
  bool is_integer() const { return kind == PrecedenceKind::Integer; }
  bool is_name() const { return kind == PrecedenceKind::Name; }

  // None < Integer (by value) < Name (bytewise).
  friend bool operator==(const Precedence& a, const Precedence& b) {
    if (a.kind != b.kind) return false;
    if (a.kind == PrecedenceKind::Integer) return a.value == b.value;
    if (a.kind == PrecedenceKind::Name) return a.name == b.name;
    return true;
  }
  friend bool operator<(const Precedence& a, const Precedence& b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    if (a.kind == PrecedenceKind::Integer) return a.value < b.value;
    if (a.kind == PrecedenceKind::Name) return a.name < b.name;
    return false;
  }
  // Display form: `5`, `'name'`, `none`.
  std::string to_string() const;
};

// Absent associativity is std::nullopt, which orders before Left < Right.
enum class Associativity : uint8_t { Left, Right };

struct Alias {
  std::string value;
  bool is_named = false;
  friend bool operator==(const Alias& a, const Alias& b) {
    return a.value == b.value && a.is_named == b.is_named;
  }
  friend bool operator<(const Alias& a, const Alias& b) {
    return std::tie(a.value, a.is_named) < std::tie(b.value, b.is_named);
  }
};

struct MetadataParams {
  Precedence precedence;
  int32_t dynamic_precedence = 0;
  std::optional<Associativity> associativity;
  bool is_token = false;
  bool is_main_token = false;  // set by token.immediate
  std::optional<Alias> alias;
  std::optional<std::string> field_name;

  friend bool operator==(const MetadataParams& a, const MetadataParams& b) {
    return a.precedence == b.precedence && a.dynamic_precedence == b.dynamic_precedence &&
           a.associativity == b.associativity && a.is_token == b.is_token &&
           a.is_main_token == b.is_main_token && a.alias == b.alias &&
           a.field_name == b.field_name;
  }
};

// -------------------------------------------------------------------- symbol

// Comparison order of the kinds is significant: External < End <
// EndOfNonTerminalExtra < Terminal < NonTerminal.
enum class SymbolType : uint8_t { External, End, EndOfNonTerminalExtra, Terminal, NonTerminal };

struct Symbol {
  SymbolType kind = SymbolType::End;
  uint32_t index = 0;

  static Symbol terminal(uint32_t i) { return {SymbolType::Terminal, i}; }
  static Symbol non_terminal(uint32_t i) { return {SymbolType::NonTerminal, i}; }
  static Symbol external(uint32_t i) { return {SymbolType::External, i}; }
  static Symbol end() { return {SymbolType::End, 0}; }
  static Symbol end_of_nonterminal_extra() { return {SymbolType::EndOfNonTerminalExtra, 0}; }

  bool is_terminal() const { return kind == SymbolType::Terminal; }
  bool is_non_terminal() const { return kind == SymbolType::NonTerminal; }
  bool is_external() const { return kind == SymbolType::External; }
  bool is_eof() const { return kind == SymbolType::End; }

  friend bool operator==(const Symbol& a, const Symbol& b) {
    return a.kind == b.kind && a.index == b.index;
  }
  friend bool operator!=(const Symbol& a, const Symbol& b) { return !(a == b); }
  friend bool operator<(const Symbol& a, const Symbol& b) {
    return std::tie(a.kind, a.index) < std::tie(b.kind, b.index);
  }
};

// -1, 0 or 1 as `a` orders before, with or after `b` under operator<.
template <class T>
int compare_by_less(const T& a, const T& b) {
  if (a < b) return -1;
  if (b < a) return 1;
  return 0;
}

// Mixes `v` into the running hash `seed`.
inline void hash_combine(size_t& seed, size_t v) {
  seed ^= v + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

struct SymbolHash {
  size_t operator()(const Symbol& s) const {
    return (static_cast<size_t>(s.kind) << 32) ^ s.index;
  }
};

// ---------------------------------------------------------------------- rule

struct Rule {
  enum class Kind : uint8_t {
    Blank,
    String,       // text
    Pattern,      // text = source, flags
    NamedSymbol,  // text = name (before interning)
    Symbol,       // symbol (after interning)
    Choice,       // members
    Metadata,     // params, members[0]
    Repeat,       // members[0], one or more
    Seq,          // members
    Reserved,     // text = context name, members[0]
  };

  Kind kind = Kind::Blank;
  std::string text;
  std::string flags;
  qm::Symbol symbol;
  std::shared_ptr<MetadataParams> params;  // Metadata only; owned, copied on write
  std::vector<Rule> members;

  static Rule blank() { return {}; }
  static Rule string(std::string s);
  static Rule pattern(std::string source, std::string flags);
  static Rule named_symbol(std::string name);
  static Rule sym(qm::Symbol s);
  // Flattens direct Choice members, drops structurally equal duplicates
  // (first kept). Always yields a Choice.
  static Rule choice(std::vector<Rule> members);
  static Rule seq(std::vector<Rule> members);
  static Rule repeat(Rule content);
  static Rule reserved(Rule content, std::string context_name);
  static Rule metadata(Rule content, MetadataParams params);

  // Metadata builders: merge into an existing non-token Metadata node, else
  // wrap. The outer call wins.
  static Rule field(std::string name, Rule content);
  static Rule alias(Rule content, std::string value, bool is_named);
  static Rule token(Rule content);
  static Rule immediate_token(Rule content);
  static Rule prec(Precedence p, Rule content);
  static Rule prec_left(Precedence p, Rule content);
  static Rule prec_right(Precedence p, Rule content);
  static Rule prec_dynamic(int32_t p, Rule content);

  bool is_empty() const;
  const Rule& content() const { return members.at(0); }
  Rule& content() { return members.at(0); }
  const MetadataParams& meta() const { return *params; }
  // Mutable access to the params (clones a shared node first).
  MetadataParams& mutable_meta();

  friend bool operator==(const Rule& a, const Rule& b);
  friend bool operator!=(const Rule& a, const Rule& b) { return !(a == b); }
};

size_t hash_rule(const Rule& r);
struct RuleHash {
  size_t operator()(const Rule& r) const { return hash_rule(r); }
};

// ------------------------------------------------------------------ token set

// A set of terminals, externals, End and EndOfNonTerminalExtra. Iteration:
// terminals ascending, externals ascending, then End, then EONTE.
class TokenSet {
 public:
  bool contains(Symbol s) const;
  bool contains_terminal(uint32_t i) const { return test(terminal_bits_, i); }
  void insert(Symbol s);
  bool remove(Symbol s);
  // Returns whether anything was added.
  bool insert_all(const TokenSet& other);
  bool insert_all_terminals(const TokenSet& other);
  bool insert_all_externals(const TokenSet& other);
  bool does_intersect(const TokenSet& other) const;
  size_t size() const;
  bool empty() const;
  void clear() { *this = TokenSet(); }

  bool has_end() const { return end_; }
  bool has_eonte() const { return eonte_; }

  template <class F>
  void for_each(F&& f) const {
    for_each_bit(terminal_bits_, terminal_len_, [&](uint32_t i) { f(Symbol::terminal(i)); });
    for_each_bit(external_bits_, external_len_, [&](uint32_t i) { f(Symbol::external(i)); });
    if (end_) f(Symbol::end());
    if (eonte_) f(Symbol::end_of_nonterminal_extra());
  }
  template <class F>
  void for_each_terminal(F&& f) const {
    for_each_bit(terminal_bits_, terminal_len_, [&](uint32_t i) { f(i); });
  }
  template <class F>
  void for_each_external(F&& f) const {
    for_each_bit(external_bits_, external_len_, [&](uint32_t i) { f(i); });
  }
  std::vector<Symbol> symbols() const {
    std::vector<Symbol> out;
    for_each([&](Symbol s) { out.push_back(s); });
    return out;
  }

  friend bool operator==(const TokenSet& a, const TokenSet& b) {
    return a.terminal_len_ == b.terminal_len_ && a.external_len_ == b.external_len_ &&
           a.end_ == b.end_ && a.eonte_ == b.eonte_ && a.terminal_bits_ == b.terminal_bits_ &&
           a.external_bits_ == b.external_bits_;
  }
  friend bool operator!=(const TokenSet& a, const TokenSet& b) { return !(a == b); }
  // Terminal bit sequences lexicographically (false < true, prefix smaller),
  // then externals, then the End flag, then the EONTE flag.
  friend bool operator<(const TokenSet& a, const TokenSet& b);
  size_t hash() const;

 private:
  static bool test(const std::vector<uint64_t>& v, uint32_t i) {
    return (i >> 6) < v.size() && ((v[i >> 6] >> (i & 63)) & 1);
  }
  template <class F>
  static void for_each_bit(const std::vector<uint64_t>& v, uint32_t len, F&& f) {
    for (size_t w = 0; w < v.size(); w++) {
      uint64_t word = v[w];
      while (word) {
        unsigned b = __builtin_ctzll(word);
        uint32_t i = static_cast<uint32_t>(w * 64 + b);
        if (i >= len) return;
        f(i);
        word &= word - 1;
      }
    }
  }
  static bool set_bit(std::vector<uint64_t>& v, uint32_t& len, uint32_t i);
  static bool clear_bit(std::vector<uint64_t>& v, uint32_t& len, uint32_t i);
  static bool or_into(std::vector<uint64_t>& v, uint32_t& len, const std::vector<uint64_t>& o,
                      uint32_t olen);
  static int compare_bits(const std::vector<uint64_t>& a, uint32_t alen,
                          const std::vector<uint64_t>& b, uint32_t blen);

  // Invariant: len = highest member + 1 (0 when empty); words past len are 0
  // and no trailing all-zero words are kept.
  std::vector<uint64_t> terminal_bits_;
  std::vector<uint64_t> external_bits_;
  uint32_t terminal_len_ = 0;
  uint32_t external_len_ = 0;
  bool end_ = false;
  bool eonte_ = false;
};

struct TokenSetHash {
  size_t operator()(const TokenSet& t) const { return t.hash(); }
};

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
inline constexpr ReservedWordSetId NO_RESERVED_WORDS = UINT32_MAX;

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

// Productions substituted for an inlined symbol at (production, step). The key
// is the identity (address) of a production of SyntaxGrammar::variables, so the
// syntax grammar must not be moved or copied while the map is in use. Keys
// also point at entries of `productions` (an inline production whose later
// step is inlined again): moving the map keeps them valid, copying does not.
struct InlinedProductionMap {
  std::vector<Production> productions;
  std::map<std::pair<const Production*, uint32_t>, std::vector<size_t>> production_map;

  // nullptr when the step does not name an inlined symbol.
  const std::vector<size_t>* inlined_productions(const Production* p, uint32_t step) const {
    auto it = production_map.find({p, step});
    return it == production_map.end() ? nullptr : &it->second;
  }
};

using AliasMap = std::map<Symbol, Alias>;

// ------------------------------------------------------ characters and NFA

// Sorted, disjoint, non-adjacent half-open code-point intervals within
// [0, 0x110000).
class CharacterSet {
 public:
  using Range = std::pair<uint32_t, uint32_t>;  // [first, second)

  CharacterSet() = default;
  static CharacterSet empty() { return {}; }
  static CharacterSet all();                     // [0, 0x110000)
  static CharacterSet from_char(uint32_t c);
  static CharacterSet from_range(uint32_t first, uint32_t last_inclusive);

  CharacterSet& add_char(uint32_t c);
  CharacterSet& add_range(uint32_t first, uint32_t last_inclusive);
  CharacterSet& add(const CharacterSet& other);
  CharacterSet negate() const;
  // Returns A∩B and removes it from both.
  CharacterSet remove_intersection(CharacterSet& other);
  CharacterSet difference(CharacterSet other) const;
  bool does_intersect(const CharacterSet& other) const;
  bool contains(uint32_t c) const;
  bool is_empty() const { return ranges_.empty(); }
  // Cheaper equivalent given that the characters of `ruled_out` cannot occur.
  CharacterSet simplify_ignoring(const CharacterSet& ruled_out) const;
  // Total number of code points, surrogates included.
  uint64_t char_count() const;
  size_t range_count() const { return ranges_.size(); }
  // Inclusive pairs for rendering; all-surrogate intervals are skipped.
  std::vector<std::pair<uint32_t, uint32_t>> ranges() const;
  const std::vector<Range>& intervals() const { return ranges_; }

  friend bool operator==(const CharacterSet& a, const CharacterSet& b) {
    return a.ranges_ == b.ranges_;
  }
  friend bool operator!=(const CharacterSet& a, const CharacterSet& b) { return !(a == b); }
  // By code-point count, then interval by interval (length, then start).
  friend bool operator<(const CharacterSet& a, const CharacterSet& b);
  size_t hash() const;

 private:
  std::vector<Range> ranges_;
};

struct NfaState {
  enum class Kind : uint8_t { Advance, Split, Accept };
  Kind kind = Kind::Accept;
  // Advance
  CharacterSet chars;
  uint32_t next = 0;
  bool is_sep = false;
  int32_t precedence = 0;  // Advance and Accept
  // Split
  uint32_t split_a = 0, split_b = 0;
  // Accept
  uint32_t variable_index = 0;
};

struct Nfa {
  std::vector<NfaState> states;
  uint32_t last_state_id() const { return static_cast<uint32_t>(states.size()) - 1; }
};

struct NfaTransition {
  CharacterSet characters;
  bool is_separator = false;
  int32_t precedence = 0;
  std::vector<uint32_t> states;  // sorted
};

// Closure and transition grouping over a set of NFA states.
class NfaCursor {
 public:
  explicit NfaCursor(const Nfa& nfa, std::vector<uint32_t> states = {});
  void reset(std::vector<uint32_t> states);
  void force_reset(std::vector<uint32_t> states);  // no closure
  const std::vector<uint32_t>& state_ids() const { return state_ids_; }
  // Accept states of the closure in ascending id: (variable_index, precedence).
  std::vector<std::pair<uint32_t, int32_t>> completions() const;
  std::vector<NfaTransition> transitions() const;
  // Advance states of the closure in ascending id.
  std::vector<NfaTransition> raw_transitions() const;

 private:
  void add_states(std::vector<uint32_t> ids);
  const Nfa* nfa_;
  std::vector<uint32_t> state_ids_;
  std::vector<uint64_t> listed_;  // a bit per NFA state, all clear between calls
};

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

// ---------------------------------------------------------------- parse table

using ParseStateId = uint32_t;
using ProductionInfoId = uint32_t;

struct ParseAction {
  enum class Kind : uint8_t { Accept, Shift, ShiftExtra, Recover, Reduce };
  Kind kind = Kind::Accept;
  bool is_repetition = false;  // Shift
  ParseStateId state = 0;  // Shift
  Symbol symbol;               // Reduce
  uint32_t child_count = 0;    // Reduce
  int32_t dynamic_precedence = 0;  // Reduce
  ProductionInfoId production_id = 0;  // Reduce

  static ParseAction accept() { return {}; }
  static ParseAction shift(ParseStateId s, bool rep) {
    ParseAction a; a.kind = Kind::Shift; a.state = s; a.is_repetition = rep; return a;
  }
  static ParseAction shift_extra() { ParseAction a; a.kind = Kind::ShiftExtra; return a; }
  static ParseAction recover() { ParseAction a; a.kind = Kind::Recover; return a; }
  static ParseAction reduce(Symbol sym, uint32_t count, int32_t dyn, ProductionInfoId id) {
    ParseAction a; a.kind = Kind::Reduce; a.symbol = sym; a.child_count = count;
    a.dynamic_precedence = dyn; a.production_id = id; return a;
  }
  friend bool operator==(const ParseAction& a, const ParseAction& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
      case Kind::Shift: return a.state == b.state && a.is_repetition == b.is_repetition;
      case Kind::Reduce:
        return a.symbol == b.symbol && a.child_count == b.child_count &&
               a.dynamic_precedence == b.dynamic_precedence && a.production_id == b.production_id;
      default: return true;
    }
  }
  friend bool operator!=(const ParseAction& a, const ParseAction& b) { return !(a == b); }
};

// The actions of a table entry, with the vector operations the table
// stages use. Nearly every entry has one action, which is kept in place;
// the tables of a large grammar hold tens of millions of entries.
class ActionList {
 public:
  ActionList() = default;
  ActionList(std::initializer_list<ParseAction> actions) {
    for (const ParseAction& a : actions) push_back(a);
  }
  ActionList(const std::vector<ParseAction>& actions) {
    for (const ParseAction& a : actions) push_back(a);
  }
  ActionList(const ActionList& other) { append(other); }
  ActionList(ActionList&& other) noexcept { take(other); }
  ActionList& operator=(const ActionList& other) {
    if (this != &other) {
      clear();
      append(other);
    }
    return *this;
  }
  ActionList& operator=(ActionList&& other) noexcept {
    if (this != &other) {
      release();
      take(other);
    }
    return *this;
  }
  ~ActionList() { release(); }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  ParseAction* data() { return capacity_ == 1 ? one() : many_; }
  const ParseAction* data() const { return capacity_ == 1 ? one() : many_; }
  ParseAction* begin() { return data(); }
  ParseAction* end() { return data() + size_; }
  const ParseAction* begin() const { return data(); }
  const ParseAction* end() const { return data() + size_; }
  ParseAction& operator[](size_t i) { return data()[i]; }
  const ParseAction& operator[](size_t i) const { return data()[i]; }
  ParseAction& front() { return data()[0]; }
  const ParseAction& front() const { return data()[0]; }
  ParseAction& back() { return data()[size_ - 1]; }
  const ParseAction& back() const { return data()[size_ - 1]; }

  void push_back(const ParseAction& a) {
    if (size_ == capacity_) grow();
    data()[size_++] = a;
  }
  template <class... Args>
  ParseAction& emplace_back(Args&&... args) {
    push_back(ParseAction(std::forward<Args>(args)...));
    return back();
  }
  void pop_back() { size_--; }
  void clear() { size_ = 0; }
  void assign(size_t n, const ParseAction& a) {
    clear();
    for (size_t i = 0; i < n; i++) push_back(a);
  }
  // Gives the storage back (a merged-away entry).
  void release() {
    if (capacity_ > 1) delete[] many_;
    capacity_ = 1;
    size_ = 0;
  }

  friend bool operator==(const ActionList& a, const ActionList& b) {
    if (a.size_ != b.size_) return false;
    for (uint32_t i = 0; i < a.size_; i++)
      if (a.data()[i] != b.data()[i]) return false;
    return true;
  }
  friend bool operator!=(const ActionList& a, const ActionList& b) { return !(a == b); }

 private:
  ParseAction* one() { return reinterpret_cast<ParseAction*>(one_); }
  const ParseAction* one() const { return reinterpret_cast<const ParseAction*>(one_); }
  void grow() {
    const uint32_t capacity = capacity_ * 2;
    ParseAction* more = new ParseAction[capacity];
    std::memcpy(static_cast<void*>(more), data(), size_ * sizeof(ParseAction));
    if (capacity_ > 1) delete[] many_;
    many_ = more;
    capacity_ = capacity;
  }
  void append(const ActionList& other) {
    for (const ParseAction& a : other) push_back(a);
  }
  void take(ActionList& other) {
    size_ = other.size_;
    capacity_ = other.capacity_;
    if (capacity_ == 1) {
      std::memcpy(one_, other.one_, sizeof one_);
    } else {
      many_ = other.many_;
    }
    other.size_ = 0;
    other.capacity_ = 1;
  }

  uint32_t size_ = 0, capacity_ = 1;  // capacity 1: the action is in place
  union {
    alignas(ParseAction) unsigned char one_[sizeof(ParseAction)];
    ParseAction* many_;
  };
};

struct ParseTableEntry {
  ActionList actions;
  bool reusable = true;
  friend bool operator==(const ParseTableEntry& a, const ParseTableEntry& b) {
    return a.reusable == b.reusable && a.actions == b.actions;
  }
};

struct GotoAction {
  bool is_shift_extra = false;
  ParseStateId state = 0;  // !is_shift_extra
  friend bool operator==(const GotoAction& a, const GotoAction& b) {
    return a.is_shift_extra == b.is_shift_extra && (a.is_shift_extra || a.state == b.state);
  }
};

// Map that keeps insertion order (the tables are rendered in that order).
template <class K, class V, class H = std::hash<K>>
class OrderedMap {
 public:
  using value_type = std::pair<K, V>;
  V* find(const K& k) {
    for (auto& kv : items_) if (kv.first == k) return &kv.second;
    return nullptr;
  }
  const V* find(const K& k) const {
    for (auto& kv : items_) if (kv.first == k) return &kv.second;
    return nullptr;
  }
  bool contains(const K& k) const { return find(k) != nullptr; }
  // Inserts at the end when absent; returns the value either way.
  V& operator[](const K& k) {
    if (V* v = find(k)) return *v;
    items_.emplace_back(k, V{});
    return items_.back().second;
  }
  void insert_or_assign(const K& k, V v) { (*this)[k] = std::move(v); }
  bool erase(const K& k) {
    for (auto it = items_.begin(); it != items_.end(); ++it)
      if (it->first == k) { items_.erase(it); return true; }
    return false;
  }
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  std::vector<value_type>& items() { return items_; }
  const std::vector<value_type>& items() const { return items_; }
  friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.items_ == b.items_; }

 private:
  std::vector<value_type> items_;
};

struct ParseState {
  ParseStateId id = 0;
  OrderedMap<Symbol, ParseTableEntry, SymbolHash> terminal_entries;
  OrderedMap<Symbol, GotoAction, SymbolHash> nonterminal_entries;
  TokenSet reserved_words;
  uint32_t lex_state_id = 0;
  uint32_t external_lex_state_id = 0;
  uint32_t core_id = 0;
};

struct FieldLocation {
  uint32_t index = 0;
  bool inherited = false;
  friend bool operator==(const FieldLocation& a, const FieldLocation& b) {
    return a.index == b.index && a.inherited == b.inherited;
  }
};

struct ProductionInfo {
  std::vector<std::optional<Alias>> alias_sequence;  // trailing empties removed
  std::map<std::string, std::vector<FieldLocation>> field_map;
  friend bool operator==(const ProductionInfo& a, const ProductionInfo& b) {
    return a.alias_sequence == b.alias_sequence && a.field_map == b.field_map;
  }
};

struct ParseTable {
  std::vector<ParseState> states;
  std::vector<Symbol> symbols;  // the used-symbol list; position = rendered id
  std::vector<ProductionInfo> production_infos;
  uint32_t max_aliased_production_length = 1;
  std::vector<TokenSet> external_lex_states;
};

// ------------------------------------------------------------------ lex table

struct AdvanceAction {
  uint32_t state = 0;
  bool in_main_token = false;  // false: the character is skipped (separator)
  friend bool operator==(const AdvanceAction& a, const AdvanceAction& b) {
    return a.state == b.state && a.in_main_token == b.in_main_token;
  }
};

struct LexState {
  std::vector<std::pair<CharacterSet, AdvanceAction>> advance_actions;
  std::optional<Symbol> accept_action;  // Terminal
  std::optional<AdvanceAction> eof_action;
  friend bool operator==(const LexState& a, const LexState& b) {
    return a.advance_actions == b.advance_actions && a.accept_action == b.accept_action &&
           a.eof_action == b.eof_action;
  }
};

struct LexTable {
  std::vector<LexState> states;
};

// A character class big enough to be rendered as a table of its own.
struct LargeCharacterSet {
  std::optional<Symbol> symbol;  // the token it belongs to, if one
  CharacterSet chars;
};

struct Tables {
  ParseTable parse_table;
  LexTable main_lex_table;
  LexTable keyword_lex_table;
  std::optional<Symbol> word_token;
  std::vector<LargeCharacterSet> large_character_sets;
};

}  // namespace qm
