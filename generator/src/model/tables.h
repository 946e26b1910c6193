// The tables the table stage builds and the renderer writes: parse table
// with its actions and production infos, lex tables, large character sets.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/nfa.h"
#include "model/rules.h"

namespace qm {

// ---------------------------------------------------------------- parse table

using ParseStateId = uint32_t;
using ProductionInfoId = uint32_t;

struct ParseAction {
  enum class Kind : uint8_t { Accept, Shift, ShiftExtra, Recover, Reduce };
  // The tables of a large grammar hold tens of millions of actions, so the
  // fields of a kind share space with those of the others where they can.
  Kind kind = Kind::Accept;
  bool is_repetition = false;  // Shift
  uint16_t child_count = 0;    // Reduce
  union {
    ParseStateId state = 0;   // Shift
    uint32_t reduced_index_;  // Reduce: the non-terminal's index
  };
  int32_t dynamic_precedence = 0;      // Reduce
  ProductionInfoId production_id = 0;  // Reduce

  // The symbol a Reduce action reduces to, a non-terminal.
  Symbol symbol() const { return Symbol::non_terminal(reduced_index_); }

  static ParseAction accept() { return {}; }
  static ParseAction shift(ParseStateId s, bool rep) {
    ParseAction a; a.kind = Kind::Shift; a.state = s; a.is_repetition = rep; return a;
  }
  static ParseAction shift_extra() { ParseAction a; a.kind = Kind::ShiftExtra; return a; }
  static ParseAction recover() { ParseAction a; a.kind = Kind::Recover; return a; }
  static ParseAction reduce(Symbol sym, uint32_t count, int32_t dyn, ProductionInfoId id) {
    if (!sym.is_non_terminal()) throw std::logic_error("a reduction to a symbol that is not a non-terminal");
    ParseAction a; a.kind = Kind::Reduce; a.reduced_index_ = sym.index;
    a.child_count = static_cast<uint16_t>(count);
    a.dynamic_precedence = dyn; a.production_id = id; return a;
  }
  friend bool operator==(const ParseAction& a, const ParseAction& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
      case Kind::Shift: return a.state == b.state && a.is_repetition == b.is_repetition;
      case Kind::Reduce:
        return a.reduced_index_ == b.reduced_index_ && a.child_count == b.child_count &&
               a.dynamic_precedence == b.dynamic_precedence && a.production_id == b.production_id;
      default: return true;
    }
  }
  friend bool operator!=(const ParseAction& a, const ParseAction& b) { return !(a == b); }
};

// The actions of a table entry, with the vector operations the table
// stages use. Nearly every entry has one action, which is kept in place;
// the tables of a large grammar hold tens of millions of entries, so the
// list is as small as the action (with the size and capacity after it,
// and a byte left over that ParseTableEntry uses).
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
  ParseAction* data() { return in_place() ? one() : many(); }
  const ParseAction* data() const { return in_place() ? one() : many(); }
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
    if (size_ == capacity()) grow();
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
    if (!in_place()) delete[] many();
    capacity_log2_ = 0;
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
  bool in_place() const { return capacity_log2_ == 0; }
  size_t capacity() const { return size_t(1) << capacity_log2_; }
  ParseAction* one() { return reinterpret_cast<ParseAction*>(store_); }
  const ParseAction* one() const { return reinterpret_cast<const ParseAction*>(store_); }
  ParseAction* many() const {
    ParseAction* p;
    std::memcpy(&p, store_, sizeof p);
    return p;
  }
  void grow() {
    if (capacity_log2_ >= 15) throw std::length_error("too many actions in one table entry");
    const size_t capacity = this->capacity() * 2;
    ParseAction* more = new ParseAction[capacity];
    std::memcpy(static_cast<void*>(more), data(), size_ * sizeof(ParseAction));
    if (!in_place()) delete[] many();
    std::memcpy(store_, &more, sizeof more);
    capacity_log2_++;
  }
  void append(const ActionList& other) {
    for (const ParseAction& a : other) push_back(a);
  }
  void take(ActionList& other) {
    size_ = other.size_;
    capacity_log2_ = other.capacity_log2_;
    std::memcpy(store_, other.store_, sizeof store_);
    other.size_ = 0;
    other.capacity_log2_ = 0;
  }

  static_assert(sizeof(ParseAction) >= sizeof(ParseAction*));
  // One action in place (capacity 1), or a pointer to more.
  alignas(ParseAction) unsigned char store_[sizeof(ParseAction)];
  uint16_t size_ = 0;
  uint8_t capacity_log2_ = 0;
};

struct ParseTableEntry {
  // The flag lies in the list's last byte.
  [[no_unique_address]] ActionList actions;
  bool reusable = true;
  friend bool operator==(const ParseTableEntry& a, const ParseTableEntry& b) {
    return a.reusable == b.reusable && a.actions == b.actions;
  }
};
static_assert(sizeof(ParseAction) == 16 && sizeof(ParseTableEntry) == 20);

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
  // The state's closure is the rest of a separator ("\n" after the "\r" of
  // "\r\n"). It keeps its EOF action while the table is minimised and
  // numbered, and loses it at the end: a separator cut off by the end of the
  // input is no separator.
  bool inside_separator = false;
  friend bool operator==(const LexState& a, const LexState& b) {
    return a.advance_actions == b.advance_actions && a.accept_action == b.accept_action &&
           a.eof_action == b.eof_action && a.inside_separator == b.inside_separator;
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
