// LR(1) items, item sets and the item-set builder (FIRST/LAST sets, closure).
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "model.h"

namespace qm {

// Variable index of the augmented start item.
inline constexpr uint32_t AUGMENTED_VARIABLE = UINT32_MAX;

struct ParseItem {
  uint32_t variable = 0;
  const Production* production = nullptr;
  uint32_t step = 0;
  // Set once the item has passed a hidden child that carries fields: the
  // symbols already matched then become part of the item's identity.
  bool inherits = false;

  static ParseItem start();
  bool is_augmented() const { return variable == AUGMENTED_VARIABLE; }
  bool is_done() const { return step >= production->steps.size(); }
  uint32_t length() const { return static_cast<uint32_t>(production->steps.size()); }
  const ProductionStep* next_step() const {
    return is_done() ? nullptr : &production->steps[step];
  }
  // Precedence and associativity of the step just before the dot.
  const Precedence& precedence() const;
  std::optional<Associativity> associativity() const;
  ParseItem advanced() const {
    ParseItem r = *this;
    r.step++;
    return r;
  }
  ParseItem with_production(const Production* p) const {
    ParseItem r = *this;
    r.production = p;
    return r;
  }
};

// The ordering key of items inside a set: <0, 0, >0. Items comparing 0 fold
// into one entry of a set.
int compare_item_keys(const ParseItem& a, const ParseItem& b);
// The stricter equality that decides state identity.
bool items_equal(const ParseItem& a, const ParseItem& b);
size_t hash_item(const ParseItem& a);

struct ParseItemHash {
  size_t operator()(const ParseItem& i) const { return hash_item(i); }
};
struct ParseItemEq {
  bool operator()(const ParseItem& a, const ParseItem& b) const { return items_equal(a, b); }
};

struct ItemSetEntry {
  ParseItem item;
  TokenSet lookaheads;
  ReservedWordSetId following_reserved = 0;
};

// Entries sorted by the item key.
struct ItemSet {
  std::vector<ItemSetEntry> entries;

  // Returns the entry whose item has an equal key, inserting a fresh one
  // (no lookaheads, reserved id 0) at its sorted position when there is none.
  // An existing entry keeps its own item.
  ItemSetEntry& find_or_insert(const ParseItem& item);
  bool empty() const { return entries.empty(); }
  size_t size() const { return entries.size(); }

  // State-key equality: same length, items equal, same lookaheads and ids.
  friend bool operator==(const ItemSet& a, const ItemSet& b);
  size_t hash() const;
};

struct ItemSetHash {
  size_t operator()(const ItemSet& s) const { return s.hash(); }
};

// What expanding a non-terminal adds to a set.
struct ClosureAddition {
  ParseItem item;
  TokenSet lookaheads;            // tokens that always follow inside the expansion
  ReservedWordSetId reserved = 0;  // largest reserved id seen with them
  bool propagates = false;         // the item can end the expansion
  uint32_t rank = 0;               // position of the item's key among all additions
};

class ItemSetBuilder {
 public:
  ItemSetBuilder(const SyntaxGrammar& syntax, const LexicalGrammar& lexical,
                 const InlinedProductionMap& inlines);

  const TokenSet& first_set(Symbol s) const;
  const TokenSet& last_set(Symbol s) const;
  ReservedWordSetId reserved_first(Symbol s) const;
  const std::vector<ClosureAddition>& additions(uint32_t variable) const {
    return additions_[variable];
  }
  ItemSet closure(const ItemSet& kernel) const;

 private:
  void add_to_closure(ItemSet& set, const ParseItem& item, const TokenSet& la,
                      ReservedWordSetId rw) const;
  bool fast_closure(const ItemSet& kernel, ItemSet& result) const;
  void fast_add(ItemSet& rest, const ParseItem& item, const TokenSet& la,
                ReservedWordSetId rw) const;

  // Scratch space of the closure, one slot per addition rank.
  struct Slot {
    const ParseItem* item = nullptr;
    TokenSet lookaheads;
    ReservedWordSetId reserved = 0;
  };
  mutable std::vector<Slot> slots_;
  mutable std::vector<uint32_t> touched_;

  const SyntaxGrammar& syntax_;
  const InlinedProductionMap& inlines_;
  std::vector<TokenSet> terminal_sets_;
  std::vector<TokenSet> external_sets_;
  TokenSet end_set_, eonte_set_;
  std::vector<TokenSet> first_sets_;
  std::vector<TokenSet> last_sets_;
  std::vector<ReservedWordSetId> reserved_first_;
  std::vector<std::vector<ClosureAddition>> additions_;
};

}  // namespace qm
