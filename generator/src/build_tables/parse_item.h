// LR(1) items, item sets and the item-set builder (FIRST/LAST sets, closure).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "model/rules.h"
#include "model/grammar.h"

namespace qm {

// Variable index of the augmented start item.
inline constexpr uint32_t kAugmentedVariable = UINT32_MAX;

struct ParseItem {
  uint32_t variable = 0;
  const Production* production = nullptr;
  uint32_t step = 0;
  // Set once the item has passed a hidden child that carries fields: the
  // symbols already matched then become part of the item's identity.
  bool inherits = false;

  static ParseItem start();
  bool is_augmented() const { return variable == kAugmentedVariable; }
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
  uint32_t rank = 0;               // rank of the item (ItemSetBuilder::rank)
};

// ------------------------------------------------------- compact item sets
//
// The table builder works on numbered items and fixed-width lookahead bit
// rows instead of ParseItem/TokenSet values.

// Bit positions of the lookahead tokens, in TokenSet iteration order:
// terminals, externals, End, EndOfNonTerminalExtra.
class TokenLayout {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;
  TokenLayout() = default;
  TokenLayout(uint32_t terminals, uint32_t externals)
      : terminals_(terminals), externals_(externals), words_((terminals + externals + 2 + 63) / 64) {}

  size_t words() const { return words_; }
  uint32_t positions() const { return terminals_ + externals_ + 2; }
  // kNone for a non-terminal or an index beyond the layout.
  uint32_t position(Symbol s) const;
  Symbol symbol(uint32_t position) const;

  static bool test(const uint64_t* row, uint32_t pos) { return (row[pos >> 6] >> (pos & 63)) & 1; }
  static void set(uint64_t* row, uint32_t pos) { row[pos >> 6] |= uint64_t(1) << (pos & 63); }
  template <class F>
  void for_each(const uint64_t* row, F&& f) const {
    for (size_t w = 0; w < words_; w++)
      for (uint64_t m = row[w]; m; m &= m - 1) f(static_cast<uint32_t>(w * 64 + __builtin_ctzll(m)));
  }
  // The two rows never overlap, which lets the compiler use vector
  // instructions.
  void unite(uint64_t* __restrict row, const uint64_t* __restrict other) const {
    for (size_t w = 0; w < words_; w++) row[w] |= other[w];
  }
  // Throws std::logic_error for a token outside the layout.
  void to_row(const TokenSet& set, uint64_t* row) const;
  TokenSet to_set(const uint64_t* row) const;

 private:
  uint32_t terminals_ = 0, externals_ = 0;
  size_t words_ = 1;
};

using ItemId = uint32_t;
inline constexpr ItemId kNoItem = UINT32_MAX;

// One numbered item: every (variable, production, step, inherits) that a
// state of the grammar can hold.
// One cache line each: the builder reads them scattered over the table. The
// item's rank and identity are kept apart (ItemSetBuilder::rank, identity).
struct alignas(64) ItemInfo {
  ParseItem item;
  // The next step (unless the item is done): its symbol and reserved-word
  // set, the item with the dot moved over it, and the same with `inherits`.
  Symbol next_symbol;
  ReservedWordSetId next_reserved = 0;
  ItemId advanced = kNoItem;
  ItemId advanced_inheriting = kNoItem;
  // Items of the productions substituted for an inlined next symbol.
  uint32_t inline_begin = 0, inline_end = 0;
  // Closure: the next symbol is a non-terminal, and the tokens that follow
  // it inside the production (kNone: the item's own lookaheads).
  uint32_t follow_row = TokenLayout::kNone;
  ReservedWordSetId follow_reserved = 0;
  bool done = true;
  bool expands = false;
};
static_assert(sizeof(ItemInfo) == 64);

// Items with lookahead rows and reserved-word ids, row i at words()*i.
struct CompactItemSet {
  std::vector<ItemId> items;
  std::vector<ReservedWordSetId> reserved;
  std::vector<uint64_t> rows;

  size_t size() const { return items.size(); }
  void clear() {
    items.clear();
    reserved.clear();
    rows.clear();
  }
};

// Per-thread scratch space of ItemSetBuilder::closure.
struct ClosureScratch {
  std::vector<uint32_t> entry_of_rank;  // rank -> entry + 1, 0 when absent
  std::vector<std::pair<uint32_t, uint32_t>> order, sorted;  // (rank, entry)
  CompactItemSet entries;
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

  // The numbered items.
  const TokenLayout& layout() const { return layout_; }
  const ItemInfo& info(ItemId id) const { return items_[id]; }
  // The position of the item's key (equal keys share a rank) and its
  // items_equal class.
  uint32_t identity(ItemId id) const { return rank_identity_[id].second; }
  uint32_t rank(ItemId id) const { return rank_identity_[id].first; }
  // Starts loading the record of `id` and the rank and identity of the item
  // after it, beside those of its two advanced items.
  void prefetch(ItemId id) const {
    __builtin_prefetch(&items_[id]);
    if (id + 2 < rank_identity_.size()) __builtin_prefetch(&rank_identity_[id + 2]);
  }
  // Throws std::logic_error for an item the grammar cannot produce.
  ItemId item_id(const ParseItem& item) const;
  // The first set of a terminal, external or non-terminal as a row
  // (nullptr for another symbol).
  const uint64_t* first_row(Symbol s) const {
    const uint32_t t = layout_.positions() - 2 - externals_, e = externals_;
    size_t at;
    switch (s.kind) {
      case SymbolType::Terminal: at = s.index; break;
      case SymbolType::External: at = t + s.index; break;
      case SymbolType::NonTerminal: at = t + e + s.index; break;
      default: return nullptr;
    }
    return &first_rows_[at * layout_.words()];
  }
  // Bit position of the word token (TokenLayout::kNone without one).
  uint32_t word_position() const { return word_position_; }
  CompactItemSet compact(const ItemSet& set) const;
  ItemSet expand(const CompactItemSet& set) const;
  // The closure of a kernel, sorted by item rank. Thread-safe with one
  // scratch per thread.
  void closure(const CompactItemSet& kernel, ClosureScratch& scratch, CompactItemSet& out) const;

 private:
  void number_items(const LexicalGrammar& lexical);
  // The inline substitutions at `step` of a production of the syntax grammar
  // or of the inline map's own list (nullptr: none).
  const std::vector<size_t>* inlined_at(const Production* production, uint32_t step) const;
  void add_closure_item(ClosureScratch& scratch, ItemId id, const uint64_t* la,
                        ReservedWordSetId rw) const;

  struct CompactAddition {
    ItemId item;
    uint32_t rank;
    uint32_t row;  // into addition_rows_
    ReservedWordSetId reserved;
    bool propagates;
    bool has_word;
  };

  const SyntaxGrammar& syntax_;
  const InlinedProductionMap& inlines_;
  // Each production's indices as the inline map names them.
  std::unordered_map<const Production*, std::pair<uint32_t, uint32_t>> production_keys_;
  std::vector<TokenSet> terminal_sets_;
  std::vector<TokenSet> external_sets_;
  TokenSet end_set_, eonte_set_;
  std::vector<TokenSet> first_sets_;
  std::vector<TokenSet> last_sets_;
  std::vector<ReservedWordSetId> reserved_first_;
  std::vector<std::vector<ClosureAddition>> additions_;

  TokenLayout layout_;
  uint32_t word_position_ = TokenLayout::kNone;
  uint32_t externals_ = 0;  // in the layout
  std::vector<ItemInfo> items_;
  std::vector<std::pair<uint32_t, uint32_t>> rank_identity_;  // side by side: read together
  uint32_t rank_count_ = 0;
  // (variable, production) -> its item at step 0 without `inherits`; the
  // item at step k with flag f is that id + 2k + f.
  std::map<std::pair<uint32_t, const Production*>, ItemId> first_item_;
  std::vector<ItemId> inline_items_;
  std::vector<uint64_t> first_rows_;  // first sets: terminals, externals, non-terminals
  std::vector<std::vector<CompactAddition>> compact_additions_;
  std::vector<uint64_t> addition_rows_;
};

}  // namespace qm
