// The generator's vocabulary of rules: errors, precedences, aliases, symbols,
// rules as the grammar writes them, and token sets.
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

}  // namespace qm
