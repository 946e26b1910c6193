// Canonical LR(1) construction: states are created breadth first from their
// kernels, each processed once (closure, successors, reductions with eager
// precedence, conflict resolution, extras, reserved words).
//
// States are processed in FIFO order, which is their id order. Everything
// that follows from a state's kernel alone (closure, successor kernels,
// reductions, conflicts, extras) is worked out for a batch of queued states
// at a time on several threads, into one draft per state. The drafts are
// then committed one after the other in id order: the commit numbers the new
// successor states (appending them to the queue) and the new production ids,
// and raises the first error, exactly as processing the states one by one
// would. Items are numbered and lookaheads are bit rows (see
// ItemSetBuilder), so a successor kernel is hashed and looked up without
// building an item set; only a new state keeps its kernel.
#include "parse_table_builder.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <unordered_map>

#include "model/stage_threads.h"

namespace qm {

namespace {

enum class Cmp { Less, Equal, Greater };

Cmp cmp_int(int64_t a, int64_t b) { return a < b ? Cmp::Less : (a > b ? Cmp::Greater : Cmp::Equal); }

constexpr uint32_t kNone = UINT32_MAX;
// Production ids from here on stand for productions still to be numbered.
constexpr ProductionInfoId kUnnumbered = 0x80000000u;

// For each auxiliary variable met along the discovery path, the non-auxiliary
// variables that used it in the latest state that did. Conflict reports only
// ever consult the latest record of a variable. The records are shared along
// the path: each state that records something adds a node pointing at the
// records it inherited.
using AuxRecords = std::vector<std::pair<uint32_t, std::vector<Symbol>>>;  // one per variable
struct AuxNode {
  std::shared_ptr<const AuxNode> parent;
  AuxRecords records;
};
using AuxParents = std::shared_ptr<const AuxNode>;

// The latest record of `variable`: among the state's own records, else
// along the inherited ones.
const std::vector<Symbol>* find_aux_parents(const AuxRecords& own, const AuxParents& inherited,
                                            uint32_t variable) {
  for (const auto& [v, parents] : own)
    if (v == variable) return &parents;
  for (const AuxNode* n = inherited.get(); n; n = n->parent.get())
    for (const auto& [v, parents] : n->records)
      if (v == variable) return &parents;
  return nullptr;
}

const Precedence kNoPrecedence;

// The reductions of one lookahead that survived eager precedence.
struct ReductionInfo {
  const Precedence* precedence = &kNoPrecedence;  // a production step's
  bool has_left = false, has_right = false, has_none = false;

  // The reduced symbols, sorted and unique.
  std::span<const Symbol> symbols() const {
    if (!more_.empty()) return more_;
    return {&first_, has_first_ ? 1u : 0u};
  }
  void add_symbol(Symbol s) {
    if (more_.empty()) {
      if (!has_first_) {
        first_ = s;
        has_first_ = true;
        return;
      }
      if (first_ == s) return;
      more_.push_back(first_);
    }
    auto at = std::lower_bound(more_.begin(), more_.end(), s);
    if (at == more_.end() || *at != s) more_.insert(at, s);
  }
  // Empties the record, keeping its storage.
  void reset() {
    precedence = &kNoPrecedence;
    has_left = has_right = has_none = false;
    has_first_ = false;
    more_.clear();
  }

 private:
  // One symbol in place; more in `more_`.
  Symbol first_;
  bool has_first_ = false;
  std::vector<Symbol> more_;
};

const Symbol kAcceptSymbol = Symbol::non_terminal(kAugmentedVariable);

// Terminal entries of a state, in insertion order. Lookups go through an
// index by token position that the list borrows while it is attached.
class EntryList {
 public:
  // Empties the list; the reduction records keep their storage.
  void clear() { items_.clear(); }

  // `index` holds one zero per token position; detach() zeroes it again.
  void attach(const TokenLayout& layout, std::vector<uint32_t>& index) {
    layout_ = &layout;
    index_ = &index;
    for (size_t i = 0; i < items_.size(); i++) (*index_)[layout.position(items_[i].first)] = i + 1;
  }
  void detach() {
    for (const auto& item : items_) (*index_)[layout_->position(item.first)] = 0;
    index_ = nullptr;
  }

  ParseTableEntry* find(Symbol s) {
    const uint32_t i = (*index_)[layout_->position(s)];
    return i ? &items_[i - 1].second : nullptr;
  }
  size_t index_of(Symbol s) {
    uint32_t& i = (*index_)[layout_->position(s)];
    if (!i) {
      items_.emplace_back(s, ParseTableEntry{});
      if (infos_.size() < items_.size()) infos_.emplace_back();
      else infos_[items_.size() - 1].reset();
      i = static_cast<uint32_t>(items_.size());
    }
    return i - 1;
  }
  ParseTableEntry& get(Symbol s) { return items_[index_of(s)].second; }
  ParseTableEntry& at(size_t i) { return items_[i].second; }
  ReductionInfo& info(Symbol s) { return infos_[index_of(s)]; }
  ReductionInfo& info_at(size_t i) { return infos_[i]; }
  size_t size() const { return items_.size(); }
  std::vector<std::pair<Symbol, ParseTableEntry>>& items() { return items_; }

 private:
  std::vector<std::pair<Symbol, ParseTableEntry>> items_;
  std::vector<ReductionInfo> infos_;  // the first items_.size() are live
  const TokenLayout* layout_ = nullptr;
  std::vector<uint32_t>* index_ = nullptr;
};

// A successor kernel of a state: its entries in the draft's kernel set.
struct Successor {
  Symbol symbol;
  uint32_t begin = 0, count = 0;
  size_t hash = 0;
  // The state with this kernel among those made before the batch, if any.
  ParseStateId known = kNone;
  size_t core_hash = 0;  // when not known
};

// Everything about a state that follows from its kernel alone.
struct StateDraft {
  // Successors in symbol order (terminals and externals, then
  // non-terminals), and the kernels of those not known before the batch.
  std::vector<Successor> successors;
  std::vector<uint32_t> unknown;  // the successors not known before the batch
  CompactItemSet kernels;
  std::vector<uint32_t> kernel_identities;  // of the kernels' items
  // The state's entries. Productions without an id before the batch are
  // listed in `unnumbered` (in order of use), and a Reduce action's
  // production_id is kUnnumbered + its index there until the commit. The
  // shifts and gotos to successors that are not known yet have state kNone,
  // in entry target_slot[i] (or goto target_slot[i]) for the i-th successor.
  EntryList entries;
  std::vector<std::pair<Symbol, ParseTableEntry>> terminal_entries;  // entries, at the end
  std::vector<std::pair<Symbol, GotoAction>> gotos;
  std::vector<uint32_t> target_slot;
  std::vector<const Production*> unnumbered;
  uint32_t longest_reduction = 0;
  std::vector<uint64_t> conflicted;        // token row
  std::vector<uint32_t> expected_used;     // declared conflicts met
  AuxRecords aux_records;
  TokenSet reserved_words;
  std::exception_ptr failure;

  // Empties the draft for the next batch, keeping its storage.
  void reset() {
    successors.clear();
    unknown.clear();
    kernels.clear();
    kernel_identities.clear();
    entries.clear();
    terminal_entries.clear();
    gotos.clear();
    target_slot.clear();
    unnumbered.clear();
    longest_reduction = 0;
    conflicted.clear();
    expected_used.clear();
    aux_records.clear();
    reserved_words.clear();
    failure = nullptr;
  }
};

// Per-thread scratch space of expand_state (a cache line apart from the
// next thread's).
struct alignas(64) ExpandScratch {
  CompactItemSet kernel;
  ClosureScratch closure;
  // The closure of the state being expanded and all its successor kernels;
  // only the expansion reads them, so they live here and not in the draft.
  CompactItemSet state_closure;
  CompactItemSet successor_kernels;
  std::vector<uint32_t> successor_identities;  // of the successor kernels' items
  std::vector<uint32_t> entry_index;  // by token position
  std::vector<uint32_t> aux_record;   // by variable: record + 1, 0 when none
  // An advanced item; successors are sorted by (symbol, rank, closure
  // entry), packed into two words.
  struct Shifted {
    uint64_t symbol_key;       // kind, index
    uint64_t rank_and_entry;  // rank, closure entry
    Symbol symbol;
    ItemId item;
    uint32_t identity;
    uint32_t rank() const { return static_cast<uint32_t>(rank_and_entry >> 32); }
    uint32_t closure_entry() const { return static_cast<uint32_t>(rank_and_entry); }
  };
  std::vector<Shifted> shifted, sorted;
  // Per symbol (externals, terminals, non-terminals): the advanced items
  // over it, all zero between states; and the symbols met.
  std::vector<uint32_t> per_symbol;
  std::vector<uint32_t> symbols_met;
  // The closure items that a conflict can involve, in closure order: those
  // past their first step that shift, with the first set of the symbol they
  // shift, and those that reduce, with their lookaheads.
  struct ConflictItem {
    const ParseItem* item;
    const uint64_t* row;
    bool shifts;
  };
  std::vector<ConflictItem> conflict_items;

  // Clears the indexes that a failed expansion may have left set.
  void recover() {
    std::fill(closure.entry_of_rank.begin(), closure.entry_of_rank.end(), 0);
    std::fill(entry_index.begin(), entry_index.end(), 0);
    std::fill(aux_record.begin(), aux_record.end(), 0);
  }
};

// Four independent lanes, so that the multiplications overlap.
size_t hash_row(const uint64_t* row, size_t words) {
  constexpr uint64_t kMul = 0x9e3779b97f4a7c15ull;
  uint64_t h[4] = {words, 1, 2, 3};
  size_t w = 0;
  for (; w + 4 <= words; w += 4)
    for (size_t l = 0; l < 4; l++) h[l] = (h[l] ^ row[w + l]) * kMul;
  for (; w < words; w++) h[0] = (h[0] ^ row[w]) * kMul;
  uint64_t r = h[0] ^ (h[1] >> 7) ^ (h[2] << 11) ^ (h[3] >> 23);
  return static_cast<size_t>(r ^ (r >> 29));
}

// Open-addressing map from precomputed hashes to ids; `same(id)` tells
// whether an id with the hash is the one sought. Lookups are safe to run
// concurrently while nothing is inserted.
class IdTable {
 public:
  IdTable() : slots_(1024) {}
  template <class Same>
  uint32_t find(size_t hash, Same&& same) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = spread(hash) & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.id == kNone) return kNone;
      if (s.hash == hash && same(s.id)) return s.id;
    }
  }
  // Starts loading the slot where a lookup of `hash` begins.
  void prefetch(size_t hash) const {
    __builtin_prefetch(&slots_[spread(hash) & (slots_.size() - 1)]);
  }
  void clear() {
    if (count_) std::fill(slots_.begin(), slots_.end(), Slot{});
    count_ = 0;
  }
  void insert(size_t hash, uint32_t id) {
    if (2 * (count_ + 1) > slots_.size()) grow();
    place(hash, id);
    count_++;
  }

 private:
  struct Slot {
    size_t hash = 0;
    uint32_t id = kNone;
  };
  static size_t spread(size_t h) { return (h * 0x9e3779b97f4a7c15ULL) >> 17; }
  void place(size_t hash, uint32_t id) {
    const size_t mask = slots_.size() - 1;
    size_t i = spread(hash) & mask;
    while (slots_[i].id != kNone) i = (i + 1) & mask;
    slots_[i] = {hash, id};
  }
  void grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& s : old)
      if (s.id != kNone) place(s.hash, s.id);
  }
  std::vector<Slot> slots_;
  size_t count_ = 0;
};

size_t utf8_length(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) n++;
  return n;
}

std::string join_quoted(const std::vector<std::string>& names, const char* sep) {
  std::string out;
  for (size_t i = 0; i < names.size(); i++) {
    if (i) out += sep;
    out += "`" + names[i] + "`";
  }
  return out;
}

class Builder {
 public:
  Builder(const SyntaxGrammar& syntax, const LexicalGrammar& lexical,
          const std::vector<VariableInfo>& variable_info, const ItemSetBuilder& builder)
      : syntax_(syntax),
        lexical_(lexical),
        variable_info_(variable_info),
        builder_(builder),
        layout_(builder.layout()),
        words_(layout_.words()),
        expected_used_(syntax.expected_conflicts.size(), 0) {}

  ParseTableBuild run(bool record_states);

 private:
  // The state with the kernel at `kernel`[begin, begin + count), made and
  // queued if there is none yet. `searched_before_batch`: the states made
  // before the current batch are known not to have it.
  // `identities` holds the items' identities, beside `kernel`.
  ParseStateId add_state(ParseStateId parent, std::optional<Symbol> last, const AuxParents& aux,
                         const CompactItemSet& kernel, const std::vector<uint32_t>& identities,
                         uint32_t begin, uint32_t count, size_t hash, size_t core,
                         bool searched_before_batch);
  ParseStateId find_state(const IdTable& table, const CompactItemSet& kernel,
                          const std::vector<uint32_t>& identities, uint32_t begin, uint32_t count,
                          size_t hash) const;
  size_t kernel_hash(const CompactItemSet& kernel, const std::vector<uint32_t>& identities,
                     uint32_t begin, uint32_t count) const;
  size_t core_hash(const std::vector<uint32_t>& identities, uint32_t begin, uint32_t count) const;
  void expand_state(ParseStateId s, StateDraft& draft, ExpandScratch& scratch) const;
  void collect_successors(StateDraft& draft, ExpandScratch& scratch) const;
  void commit_state(ParseStateId s, StateDraft& draft);
  void resolve_conflict(ParseStateId state, StateDraft& draft,
                        const std::vector<ExpandScratch::ConflictItem>& candidates,
                        Symbol lookahead) const;
  [[noreturn]] void report_conflict(ParseStateId state, Symbol lookahead,
                                    const std::vector<const ParseItem*>& items,
                                    const std::vector<Symbol>& conflict_set,
                                    bool assoc_considered) const;
  void copy_kernel(ParseStateId s, CompactItemSet& out) const;
  // The symbols along the first discovery path of `s`.
  std::vector<Symbol> path(ParseStateId s) const;
  ProductionInfoId production_id(const Production& production);
  ProductionInfoId draft_production_id(StateDraft& draft, const Production& production) const;
  Cmp compare_precedence(const Precedence& left, std::span<const Symbol> left_symbols,
                         const Precedence& right, std::span<const Symbol> right_symbols) const;
  bool has_fields(uint32_t variable) const {
    return variable < variable_info_.size() && !variable_info_[variable].fields.empty();
  }
  std::string name(Symbol s) const { return conflict_symbol_name(syntax_, lexical_, s); }
  const uint64_t* row(const CompactItemSet& set, size_t i) const { return &set.rows[i * words_]; }

  const SyntaxGrammar& syntax_;
  const LexicalGrammar& lexical_;
  const std::vector<VariableInfo>& variable_info_;
  const ItemSetBuilder& builder_;
  const TokenLayout& layout_;
  const size_t words_;
  ParseTableBuild out_;

  // Per state: its kernel (entries [kernel_begin_[s], kernel_begin_[s + 1])
  // of kernels_), the state and symbol it was first reached from, and, until
  // it is processed, the parent records it inherited.
  CompactItemSet kernels_;
  std::vector<uint32_t> kernel_identities_;  // of kernels_'s items
  std::vector<uint32_t> kernel_begin_{0};
  std::vector<std::pair<ParseStateId, Symbol>> discovered_from_;
  std::vector<AuxParents> aux_;
  IdTable states_by_hash_;
  IdTable batch_states_;  // the states made by the commits of the current batch
  // Core hash -> the first state with that core, whose core id it shares.
  IdTable cores_by_hash_;
  uint32_t core_count_ = 0;

  std::vector<std::pair<Symbol, ParseStateId>> extra_starts_;
  std::vector<uint8_t> expected_used_;
  std::unordered_map<const Production*, ProductionInfoId> production_ids_;
  using InfoKey = std::pair<std::vector<std::optional<Alias>>,
                            std::vector<std::pair<std::string, std::vector<std::pair<uint32_t, bool>>>>>;
  std::map<InfoKey, ProductionInfoId> info_ids_;
};

size_t Builder::kernel_hash(const CompactItemSet& kernel, const std::vector<uint32_t>& identities,
                            uint32_t begin, uint32_t count) const {
  size_t h = count;
  for (uint32_t i = begin; i < begin + count; i++) {
    hash_combine(h, identities[i]);
    hash_combine(h, kernel.reserved[i]);
    hash_combine(h, hash_row(row(kernel, i), words_));
  }
  return h;
}

size_t Builder::core_hash(const std::vector<uint32_t>& identities, uint32_t begin,
                          uint32_t count) const {
  size_t h = count;
  for (uint32_t i = begin; i < begin + count; i++) hash_combine(h, identities[i]);
  return h;
}

ParseStateId Builder::find_state(const IdTable& table, const CompactItemSet& kernel,
                                 const std::vector<uint32_t>& identities, uint32_t begin,
                                 uint32_t count, size_t hash) const {
  return table.find(hash, [&](ParseStateId id) {
    const uint32_t b = kernel_begin_[id];
    if (kernel_begin_[id + 1] - b != count) return false;
    for (uint32_t i = 0; i < count; i++) {
      if (kernel_identities_[b + i] != identities[begin + i] ||
          kernels_.reserved[b + i] != kernel.reserved[begin + i])
        return false;
    }
    return std::memcmp(row(kernels_, b), row(kernel, begin), count * words_ * 8) == 0;
  });
}

ParseStateId Builder::add_state(ParseStateId parent, std::optional<Symbol> last,
                                const AuxParents& aux, const CompactItemSet& kernel,
                                const std::vector<uint32_t>& identities, uint32_t begin,
                                uint32_t count, size_t hash, size_t core,
                                bool searched_before_batch) {
  const IdTable& table = searched_before_batch ? batch_states_ : states_by_hash_;
  if (ParseStateId existing = find_state(table, kernel, identities, begin, count, hash);
      existing != kNone)
    return existing;

  const ParseStateId id = static_cast<ParseStateId>(out_.table.states.size());
  const ParseStateId same_core = cores_by_hash_.find(core, [&](ParseStateId other) {
    const uint32_t b = kernel_begin_[other];
    if (kernel_begin_[other + 1] - b != count) return false;
    for (uint32_t i = 0; i < count; i++)
      if (kernel_identities_[b + i] != identities[begin + i]) return false;
    return true;
  });
  ParseState state;
  state.id = id;
  if (same_core != kNone) {
    state.core_id = out_.table.states[same_core].core_id;
  } else {
    state.core_id = core_count_++;
    cores_by_hash_.insert(core, id);
  }
  out_.table.states.push_back(std::move(state));

  kernels_.items.insert(kernels_.items.end(), kernel.items.begin() + begin,
                        kernel.items.begin() + begin + count);
  kernel_identities_.insert(kernel_identities_.end(), identities.begin() + begin,
                            identities.begin() + begin + count);
  kernels_.reserved.insert(kernels_.reserved.end(), kernel.reserved.begin() + begin,
                           kernel.reserved.begin() + begin + count);
  kernels_.rows.insert(kernels_.rows.end(), kernel.rows.begin() + begin * words_,
                       kernel.rows.begin() + (begin + count) * words_);
  kernel_begin_.push_back(static_cast<uint32_t>(kernels_.size()));
  states_by_hash_.insert(hash, id);
  batch_states_.insert(hash, id);
  discovered_from_.emplace_back(last ? parent : kNone, last.value_or(Symbol()));
  aux_.push_back(aux);
  return id;
}

void Builder::copy_kernel(ParseStateId s, CompactItemSet& out) const {
  const uint32_t b = kernel_begin_[s], e = kernel_begin_[s + 1];
  out.items.assign(kernels_.items.begin() + b, kernels_.items.begin() + e);
  out.reserved.assign(kernels_.reserved.begin() + b, kernels_.reserved.begin() + e);
  out.rows.assign(kernels_.rows.begin() + b * words_, kernels_.rows.begin() + e * words_);
}

std::vector<Symbol> Builder::path(ParseStateId s) const {
  std::vector<Symbol> out;
  for (ParseStateId t = s; discovered_from_[t].first != kNone; t = discovered_from_[t].first)
    out.push_back(discovered_from_[t].second);
  std::reverse(out.begin(), out.end());
  return out;
}

ParseTableBuild Builder::run(bool record_states) {
  out_.table.production_infos.assign(1, ProductionInfo{});
  out_.table.max_aliased_production_length = 1;
  info_ids_[InfoKey{}] = 0;

  auto add_root = [&](const ItemSet& kernel) {
    const CompactItemSet compact = builder_.compact(kernel);
    const uint32_t n = static_cast<uint32_t>(compact.size());
    std::vector<uint32_t> identities;
    for (ItemId id : compact.items) identities.push_back(builder_.identity(id));
    return add_state(kNone, std::nullopt, nullptr, compact, identities, 0, n,
                     kernel_hash(compact, identities, 0, n), core_hash(identities, 0, n), false);
  };
  add_root(ItemSet{});
  {
    ItemSet start;
    start.find_or_insert(ParseItem::start()).lookaheads.insert(Symbol::end());
    add_root(start);
  }

  // Start states of non-terminal extras, keyed by the extra's first symbol.
  std::map<Symbol, ItemSet> extra_kernels;
  for (Symbol e : syntax_.extra_symbols) {
    if (!e.is_non_terminal()) continue;
    for (const Production& p : syntax_.variables[e.index].productions) {
      if (p.steps.empty()) continue;
      ParseItem item;
      item.variable = e.index;
      item.production = &p;
      item.step = 1;
      extra_kernels[p.steps[0].symbol].find_or_insert(item).lookaheads.insert(
          Symbol::end_of_nonterminal_extra());
    }
  }
  for (auto& [first, set] : extra_kernels) {
    if (first.is_non_terminal())
      throw GenerateError("The non-terminal rule `" + syntax_.variables[first.index].name +
                          "` is used in a non-terminal `extra` rule, which is not allowed.");
    extra_starts_.emplace_back(first, add_root(set));
  }

  // The FIFO queue is the states from `next` on. Each round expands the
  // queued states (up to a batch) in parallel, then commits them in order.
  constexpr size_t kBatch = 1024;
  const size_t workers = stage_workers();
  std::vector<ExpandScratch> scratch(workers);
  std::vector<StateDraft> drafts;
  std::vector<uint32_t> order;
  for (ParseStateId next = 0; next < out_.table.states.size();) {
    const size_t n = std::min(kBatch, out_.table.states.size() - next);
    if (drafts.size() < n) drafts.resize(n);
    for (size_t i = 0; i < n; i++) drafts[i].reset();
    batch_states_.clear();
    // The states with the largest kernels first, so that no long expansion
    // starts when the others are done.
    order.resize(n);
    for (size_t i = 0; i < n; i++) order[i] = static_cast<uint32_t>(i);
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
      return kernel_begin_[next + a + 1] - kernel_begin_[next + a] >
             kernel_begin_[next + b + 1] - kernel_begin_[next + b];
    });
    parallel_for(n, std::min(workers, workers_for(n, ItemCost{5000})), [&](size_t k, size_t w) {
      const size_t i = order[k];
      try {
        expand_state(static_cast<ParseStateId>(next + i), drafts[i], scratch[w]);
      } catch (...) {
        drafts[i].failure = std::current_exception();
        scratch[w].recover();
      }
    });
    for (size_t i = 0; i < n; i++) commit_state(static_cast<ParseStateId>(next + i), drafts[i]);
    next += static_cast<ParseStateId>(n);
  }

  for (size_t i = 0; i < expected_used_.size(); i++)
    if (!expected_used_[i]) out_.unused_conflicts.push_back(syntax_.expected_conflicts[i]);
  if (record_states) {
    CompactItemSet kernel;
    for (ParseStateId s = 0; s < out_.table.states.size(); s++) {
      copy_kernel(s, kernel);
      out_.kernels.push_back(builder_.expand(kernel));
      out_.paths.push_back(path(s));
    }
  }
  return std::move(out_);
}

// Processes state `s` as far as its kernel alone decides: closure, successor
// kernels, reductions with eager precedence, parent records of auxiliary
// variables, conflicts, extras and reserved words. What is left to the commit
// is numbering: the successor states, the production ids, the used conflicts.
// Reads only what exists before the batch, so drafts are made in parallel.
void Builder::expand_state(ParseStateId s, StateDraft& d, ExpandScratch& sc) const {
  copy_kernel(s, sc.kernel);
  builder_.closure(sc.kernel, sc.closure, sc.state_closure);
  const CompactItemSet& closure = sc.state_closure;
  EntryList& entries = d.entries;
  sc.entry_index.resize(layout_.positions(), 0);
  entries.attach(layout_, sc.entry_index);
  d.conflicted.assign(words_, 0);
  sc.aux_record.resize(syntax_.variables.size(), 0);
  sc.shifted.clear();
  const std::optional<Symbol>& word = syntax_.word_token;
  const uint32_t word_pos = builder_.word_position();
  std::optional<ReservedWordSetId> best_reserved;

  // Phase 1: successor items, reductions, and the reserved-word set.
  for (uint32_t c = 0; c < closure.size(); c++) {
    // The items' records lie scattered over a large table.
    if (c + 16 < closure.size()) builder_.prefetch(closure.items[c + 16]);
    const ItemInfo& info = builder_.info(closure.items[c]);
    const ParseItem& item = info.item;
    if (!info.done) {
      const Symbol x = info.next_symbol;
      if (word && x == *word && (!best_reserved || info.next_reserved > *best_reserved))
        best_reserved = info.next_reserved;
      ItemId succ = info.advanced;
      if (x.is_non_terminal()) {
        const SyntaxVariable& var = syntax_.variables[x.index];
        if (var.is_auxiliary()) {
          // The record of x is made at its first item and lists the
          // non-auxiliary variables of the items before x, in closure order.
          uint32_t& r = sc.aux_record[x.index];
          if (!r) {
            d.aux_records.emplace_back(x.index, std::vector<Symbol>{});
            r = static_cast<uint32_t>(d.aux_records.size());
          }
          if (!item.is_augmented() && !syntax_.variables[item.variable].is_auxiliary())
            d.aux_records[r - 1].second.push_back(Symbol::non_terminal(item.variable));
        }
        if (var.is_hidden() && has_fields(x.index)) succ = info.advanced_inheriting;
      }
      sc.shifted.push_back({uint64_t(x.kind) << 32 | x.index,
                            uint64_t(builder_.rank(succ)) << 32 | c, x, succ,
                            builder_.identity(succ)});
      continue;
    }

    if (word_pos != TokenLayout::kNone && TokenLayout::test(row(closure, c), word_pos) &&
        (!best_reserved || closure.reserved[c] > *best_reserved))
      best_reserved = closure.reserved[c];
    ParseAction action;
    Symbol sym;
    if (item.is_augmented()) {
      action = ParseAction::accept();
      sym = kAcceptSymbol;
    } else {
      sym = Symbol::non_terminal(item.variable);
      action = ParseAction::reduce(sym, item.step, item.production->dynamic_precedence,
                                   draft_production_id(d, *item.production));
    }
    const Precedence& p = item.precedence();
    const std::optional<Associativity> a = item.associativity();
    layout_.for_each(row(closure, c), [&](uint32_t pos) {
      const Symbol t = layout_.symbol(pos);
      const size_t at = entries.index_of(t);
      ParseTableEntry& entry = entries.at(at);
      ReductionInfo& info = entries.info_at(at);
      if (entry.actions.empty()) {
        entry.actions.push_back(action);
      } else {
        const Cmp c = compare_precedence(p, {&sym, 1}, *info.precedence, info.symbols());
        if (c == Cmp::Greater) {
          entry.actions.assign(1, action);
          d.conflicted[pos >> 6] &= ~(uint64_t(1) << (pos & 63));
          info.reset();
        } else if (c == Cmp::Equal) {
          entry.actions.push_back(action);
          TokenLayout::set(d.conflicted.data(), pos);
        } else {
          return;
        }
      }
      info.precedence = &p;
      info.add_symbol(sym);
      if (a == Associativity::Left) info.has_left = true;
      else if (a == Associativity::Right) info.has_right = true;
      else info.has_none = true;
    });
  }
  for (const auto& [v, parents] : d.aux_records) sc.aux_record[v] = 0;
  if (best_reserved && *best_reserved < syntax_.reserved_word_sets.size())
    d.reserved_words = syntax_.reserved_word_sets[*best_reserved];

  collect_successors(d, sc);

  // Phase 3: shifts, in symbol order. Phase 4: gotos. The commit fills in
  // the targets that are new states.
  for (const Successor& succ : d.successors) {
    if (succ.symbol.is_non_terminal()) {
      d.target_slot.push_back(static_cast<uint32_t>(d.gotos.size()));
      d.gotos.emplace_back(succ.symbol, GotoAction{false, succ.known});
      continue;
    }
    if (ParseTableEntry* existing = entries.find(succ.symbol); existing && !existing->actions.empty())
      TokenLayout::set(d.conflicted.data(), layout_.position(succ.symbol));
    const size_t at = entries.index_of(succ.symbol);
    entries.at(at).actions.push_back(ParseAction::shift(succ.known, false));
    d.target_slot.push_back(static_cast<uint32_t>(at));
  }

  // Phase 5: conflicts, in token order.
  sc.conflict_items.clear();
  bool any_conflict = false;
  for (uint64_t w : d.conflicted) any_conflict = any_conflict || w;
  if (any_conflict) {
    for (uint32_t c = 0; c < closure.size(); c++) {
      const ItemInfo& info = builder_.info(closure.items[c]);
      const ParseItem& item = info.item;
      if (!info.done) {
        if (item.step > 0) {
          const uint64_t* first = builder_.first_row(info.next_symbol);
          if (!first) throw std::logic_error("no first set for a production step");
          sc.conflict_items.push_back({&item, first, true});
        }
      } else if (!item.is_augmented()) {
        sc.conflict_items.push_back({&item, row(closure, c), false});
      }
    }
  }
  layout_.for_each(d.conflicted.data(), [&](uint32_t pos) {
    resolve_conflict(s, d, sc.conflict_items, layout_.symbol(pos));
  });

  // Phase 6: extras, or the check of a state that ends a non-terminal extra.
  if (entries.find(Symbol::end_of_nonterminal_extra())) {
    if (entries.size() != 1) {
      std::vector<std::string> names;
      for (ItemId id : closure.items) {
        const ParseItem& item = builder_.info(id).item;
        if (item.is_augmented() || item.step == 0) continue;
        std::string n = syntax_.variables[item.variable].name;
        if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
      }
      std::string msg = "Extra rules must have unambiguous endings. Conflicting rules: ";
      for (size_t i = 0; i < names.size(); i++) msg += (i ? ", " : "") + names[i];
      throw GenerateError(msg);
    }
  } else {
    for (const auto& [f, x] : extra_starts_) {
      if (!entries.find(f)) entries.get(f).actions.push_back(ParseAction::shift(x, false));
    }
    for (Symbol e : syntax_.extra_symbols) {
      if (e.is_non_terminal()) {
        auto it = std::find_if(d.gotos.begin(), d.gotos.end(),
                               [&](const auto& g) { return g.first == e; });
        if (it != d.gotos.end()) it->second = GotoAction{true, 0};
        else d.gotos.emplace_back(e, GotoAction{true, 0});
      } else if (!entries.find(e)) {
        entries.get(e).actions.push_back(ParseAction::shift_extra());
      }
    }
  }
  entries.detach();
  // The table keeps an exactly sized copy; the list keeps its storage.
  auto& items = entries.items();
  d.terminal_entries.assign(std::make_move_iterator(items.begin()),
                            std::make_move_iterator(items.end()));
  items.clear();
}

// Groups the advanced items by symbol into successor kernels: one entry per
// item rank, holding the first item (in closure order) of that rank, the
// union of the lookaheads and the largest reserved id.
void Builder::collect_successors(StateDraft& d, ExpandScratch& sc) const {
  // Sorted by (symbol, rank, closure entry): bucketed by symbol, then each
  // bucket sorted.
  const uint32_t externals = static_cast<uint32_t>(syntax_.external_tokens.size());
  const uint32_t terminals = static_cast<uint32_t>(lexical_.variables.size());
  auto bucket = [&](Symbol x) -> uint32_t {
    switch (x.kind) {
      case SymbolType::External: return x.index;
      case SymbolType::Terminal: return externals + x.index;
      default: return externals + terminals + x.index;
    }
  };
  sc.per_symbol.resize(externals + terminals + syntax_.variables.size() + 1, 0);
  sc.symbols_met.clear();
  for (const auto& sh : sc.shifted)
    if (sc.per_symbol[bucket(sh.symbol)]++ == 0) sc.symbols_met.push_back(bucket(sh.symbol));
  std::sort(sc.symbols_met.begin(), sc.symbols_met.end());
  uint32_t at = 0;
  for (uint32_t b : sc.symbols_met) {
    const uint32_t n = sc.per_symbol[b];
    sc.per_symbol[b] = at;
    at += n;
  }
  sc.sorted.resize(sc.shifted.size());
  for (const auto& sh : sc.shifted) sc.sorted[sc.per_symbol[bucket(sh.symbol)]++] = sh;
  for (size_t i = 0, begin = 0; i < sc.symbols_met.size(); i++) {
    const uint32_t end = sc.per_symbol[sc.symbols_met[i]];
    std::sort(sc.sorted.begin() + begin, sc.sorted.begin() + end,
              [](const auto& a, const auto& b) { return a.rank_and_entry < b.rank_and_entry; });
    sc.per_symbol[sc.symbols_met[i]] = 0;
    begin = end;
  }
  sc.shifted.swap(sc.sorted);
  CompactItemSet& k = sc.successor_kernels;
  std::vector<uint32_t>& ids = sc.successor_identities;
  k.clear();
  ids.clear();
  for (size_t i = 0; i < sc.shifted.size(); i++) {
    const auto& sh = sc.shifted[i];
    const bool new_symbol = i == 0 || sc.shifted[i - 1].symbol != sh.symbol;
    if (new_symbol) {
      Successor succ;
      succ.symbol = sh.symbol;
      succ.begin = static_cast<uint32_t>(k.size());
      d.successors.push_back(succ);
    }
    if (new_symbol || sc.shifted[i - 1].rank() != sh.rank()) {
      k.items.push_back(sh.item);
      ids.push_back(sh.identity);
      k.reserved.push_back(0);
      k.rows.resize(k.rows.size() + words_, 0);
      d.successors.back().count++;
    }
    const size_t e = k.size() - 1;
    layout_.unite(&k.rows[e * words_], row(sc.state_closure, sh.closure_entry()));
    k.reserved[e] = std::max(k.reserved[e], sc.state_closure.reserved[sh.closure_entry()]);
  }
  // Most successors are known already; the draft keeps the other kernels.
  // The table is large, so its slots are fetched for all successors first.
  for (Successor& succ : d.successors) {
    succ.hash = kernel_hash(k, ids, succ.begin, succ.count);
    states_by_hash_.prefetch(succ.hash);
  }
  for (Successor& succ : d.successors) {
    succ.known = find_state(states_by_hash_, k, ids, succ.begin, succ.count, succ.hash);
    if (succ.known == kNone) {
      succ.core_hash = core_hash(ids, succ.begin, succ.count);
      d.unknown.push_back(static_cast<uint32_t>(&succ - d.successors.data()));
      const uint32_t begin = succ.begin;
      succ.begin = static_cast<uint32_t>(d.kernels.size());
      d.kernels.items.insert(d.kernels.items.end(), k.items.begin() + begin,
                             k.items.begin() + begin + succ.count);
      d.kernel_identities.insert(d.kernel_identities.end(), ids.begin() + begin,
                                 ids.begin() + begin + succ.count);
      d.kernels.reserved.insert(d.kernels.reserved.end(), k.reserved.begin() + begin,
                                k.reserved.begin() + begin + succ.count);
      d.kernels.rows.insert(d.kernels.rows.end(), k.rows.begin() + begin * words_,
                            k.rows.begin() + (begin + succ.count) * words_);
    }
  }
}

// Numbers what the draft of state `s` left open, in the order processing the
// state alone would: production ids, then the successor states in symbol
// order (new ones join the end of the queue).
void Builder::commit_state(ParseStateId s, StateDraft& d) {
  if (d.failure) std::rethrow_exception(d.failure);

  ParseTable& table = out_.table;
  table.max_aliased_production_length =
      std::max(table.max_aliased_production_length, d.longest_reduction);
  if (!d.unnumbered.empty()) {
    std::vector<ProductionInfoId> ids;
    for (const Production* p : d.unnumbered) ids.push_back(production_id(*p));
    for (auto& [sym, entry] : d.terminal_entries)
      for (ParseAction& a : entry.actions)
        if (a.kind == ParseAction::Kind::Reduce && a.production_id >= kUnnumbered)
          a.production_id = ids[a.production_id - kUnnumbered];
  }
  for (uint32_t i : d.expected_used) expected_used_[i] = 1;

  AuxParents aux = std::move(aux_[s]);
  if (!d.aux_records.empty()) {
    auto node = std::make_shared<AuxNode>();
    node->parent = std::move(aux);
    node->records = std::move(d.aux_records);
    aux = std::move(node);
  }

  for (uint32_t i : d.unknown) {
    const Successor& succ = d.successors[i];
    const ParseStateId t = add_state(s, succ.symbol, aux, d.kernels, d.kernel_identities,
                                     succ.begin, succ.count, succ.hash, succ.core_hash, true);
    if (succ.symbol.is_non_terminal()) {
      GotoAction& g = d.gotos[d.target_slot[i]].second;
      if (!g.is_shift_extra) g.state = t;
    } else {
      // The shift may have lost its conflict, or moved to the front.
      for (ParseAction& a : d.terminal_entries[d.target_slot[i]].second.actions)
        if (a.kind == ParseAction::Kind::Shift && a.state == kNone) a.state = t;
    }
  }

  ParseState& state = out_.table.states[s];
  state.reserved_words = std::move(d.reserved_words);
  state.terminal_entries.items() = std::move(d.terminal_entries);
  state.nonterminal_entries.items() = std::move(d.gotos);
}

Cmp Builder::compare_precedence(const Precedence& left, std::span<const Symbol> left_symbols,
                                const Precedence& right,
                                std::span<const Symbol> right_symbols) const {
  if (left.is_integer() && right.is_integer() && !(left.value == 0 && right.value == 0))
    return cmp_int(left.value, right.value);
  if (left.is_integer() && left.value != 0 && right.is_none()) return cmp_int(left.value, 0);
  if (right.is_integer() && right.value != 0 && left.is_none()) return cmp_int(0, right.value);

  auto matches = [&](const PrecedenceEntry& entry, const Precedence& prec,
                     std::span<const Symbol> symbols) {
    if (!entry.is_symbol) return prec.is_name() && prec.name == entry.name;
    for (Symbol s : symbols) {
      if (s.is_non_terminal() && s.index < syntax_.variables.size() &&
          syntax_.variables[s.index].name == entry.name)
        return true;
    }
    return false;
  };
  for (const auto& ordering : syntax_.precedence_orderings) {
    bool saw_left = false, saw_right = false;
    for (const PrecedenceEntry& entry : ordering) {
      if (matches(entry, left, left_symbols)) {
        saw_left = true;
        if (saw_right) return Cmp::Less;
      } else if (matches(entry, right, right_symbols)) {
        saw_right = true;
        if (saw_left) return Cmp::Greater;
      }
    }
  }
  return Cmp::Equal;
}

void Builder::resolve_conflict(ParseStateId s, StateDraft& d,
                               const std::vector<ExpandScratch::ConflictItem>& candidates,
                               Symbol t) const {
  EntryList& entries = d.entries;
  ParseTableEntry& entry = *entries.find(t);
  const ReductionInfo& info = entries.info(t);
  const uint32_t t_pos = layout_.position(t);

  std::vector<std::pair<Precedence, Symbol>> shift_precs;
  std::vector<const ParseItem*> items;
  for (const auto& [item, row, shifts] : candidates) {
    if (!TokenLayout::test(row, t_pos)) continue;
    if (shifts) shift_precs.emplace_back(item->precedence(), Symbol::non_terminal(item->variable));
    if (!item->is_augmented()) items.push_back(item);
  }
  std::sort(shift_precs.begin(), shift_precs.end(),
            [](const auto& a, const auto& b) { return a < b; });
  shift_precs.erase(std::unique(shift_precs.begin(), shift_precs.end()), shift_precs.end());

  auto keep_done_items = [&] {
    items.erase(std::remove_if(items.begin(), items.end(),
                               [](const ParseItem* i) { return !i->is_done(); }),
                items.end());
  };

  bool assoc_considered = false;
  if (!entry.actions.empty() && entry.actions.back().kind == ParseAction::Kind::Shift) {
    if (!items.empty()) {
      const uint32_t v = items.front()->variable;
      if (syntax_.variables[v].is_auxiliary() &&
          std::all_of(items.begin(), items.end(),
                      [&](const ParseItem* i) { return i->variable == v; })) {
        entry.actions.back().is_repetition = true;
        return;
      }
    }
    bool more = false, less = false;
    for (const auto& [q, sym] : shift_precs) {
      Cmp c = compare_precedence(q, {&sym, 1}, *info.precedence, info.symbols());
      more = more || c == Cmp::Greater;
      less = less || c == Cmp::Less;
    }
    if (more && !less) {
      ParseAction shift = entry.actions.back();
      entry.actions.assign(1, shift);
    } else if (less && !more) {
      entry.actions.pop_back();
      keep_done_items();
    } else if (!more && !less) {
      assoc_considered = true;
      if (info.has_left && !info.has_none && !info.has_right) {
        entry.actions.pop_back();
        keep_done_items();
      } else if (info.has_right && !info.has_left && !info.has_none) {
        ParseAction shift = entry.actions.back();
        entry.actions.assign(1, shift);
      }
    }
  }
  if (entry.actions.size() == 1) return;

  std::vector<Symbol> conflict_set;
  for (const ParseItem* item : items) {
    if (syntax_.variables[item->variable].is_auxiliary()) {
      if (const std::vector<Symbol>* parents =
              find_aux_parents(d.aux_records, aux_[s], item->variable))
        conflict_set.insert(conflict_set.end(), parents->begin(), parents->end());
    } else {
      conflict_set.push_back(Symbol::non_terminal(item->variable));
    }
  }
  std::sort(conflict_set.begin(), conflict_set.end());
  conflict_set.erase(std::unique(conflict_set.begin(), conflict_set.end()), conflict_set.end());
  for (size_t i = 0; i < syntax_.expected_conflicts.size(); i++) {
    if (syntax_.expected_conflicts[i] == conflict_set) {
      d.expected_used.push_back(static_cast<uint32_t>(i));
      return;
    }
  }
  report_conflict(s, t, items, conflict_set, assoc_considered);
}

void Builder::report_conflict(ParseStateId s, Symbol t, const std::vector<const ParseItem*>& items,
                              const std::vector<Symbol>& conflict_set,
                              bool assoc_considered) const {
  const std::vector<Symbol> path = this->path(s);
  const std::string la = name(t);
  std::string report;
  for (Symbol p : path) report += "  " + name(p);
  report += "  •  " + la + "  …\n\n";
  report += "Possible interpretations:\n\n";

  std::vector<std::pair<std::string, std::optional<std::string>>> lines;
  for (const ParseItem* item : items) {
    std::string line;
    const size_t prefix = item->step <= path.size() ? path.size() - item->step : path.size();
    for (size_t i = 0; i < prefix; i++) line += "  " + name(path[i]);
    line += "  (" + syntax_.variables[item->variable].name;
    const auto& steps = item->production->steps;
    for (size_t i = 0; i < steps.size(); i++) {
      if (i == item->step) line += "  •";
      line += "  " + name(steps[i].symbol);
    }
    line += ")";
    if (item->is_done()) line += "  •  " + la + "  …";
    std::optional<std::string> suffix;
    const Precedence& prec = item->precedence();
    if (!prec.is_none()) {
      if (auto assoc = item->associativity())
        suffix = "(precedence: " + prec.to_string() + ", associativity: " +
                 (*assoc == Associativity::Left ? "Left" : "Right") + ")";
      else
        suffix = "(precedence: " + prec.to_string() + ")";
    }
    lines.emplace_back(std::move(line), std::move(suffix));
  }
  std::sort(lines.begin(), lines.end());
  size_t width = 0;
  for (const auto& l : lines) width = std::max(width, utf8_length(l.first));
  for (size_t k = 0; k < lines.size(); k++) {
    report += "  " + std::to_string(k + 1) + ":" + lines[k].first;
    if (lines[k].second) {
      report += std::string(width - utf8_length(lines[k].first) + 2, ' ');
      report += *lines[k].second;
    }
    report += "\n";
  }

  report += "\nPossible resolutions:\n\n";
  std::vector<std::string> resolutions;
  auto variable_names = [&](bool done, bool dedupe_adjacent) {
    std::vector<std::string> names;
    for (const ParseItem* item : items) {
      if (item->is_done() != done) continue;
      const std::string& n = syntax_.variables[item->variable].name;
      if (dedupe_adjacent && !names.empty() && names.back() == n) continue;
      names.push_back(n);
    }
    return names;
  };
  if (conflict_set.size() > 1) {
    std::vector<std::string> shift_names = variable_names(false, true);
    if (!shift_names.empty())
      resolutions.push_back("Specify a higher precedence in " + join_quoted(shift_names, " and ") +
                            " than in the other rules.");
    for (const std::string& n : variable_names(true, false))
      resolutions.push_back("Specify a higher precedence in `" + n + "` than in the other rules.");
  }
  if (assoc_considered)
    resolutions.push_back("Specify a left or right associativity in " +
                          join_quoted(variable_names(true, true), ", "));
  std::vector<std::string> conflict_names;
  for (Symbol c : conflict_set) conflict_names.push_back(name(c));
  resolutions.push_back("Add a conflict for these rules: " + join_quoted(conflict_names, ", "));
  for (size_t k = 0; k < resolutions.size(); k++)
    report += "  " + std::to_string(k + 1) + ":  " + resolutions[k] + "\n";

  throw GenerateError("Unresolved conflict for symbol sequence:\n\n" + report);
}

// The production's id if it has one, else a stand-in until the commit.
ProductionInfoId Builder::draft_production_id(StateDraft& d, const Production& production) const {
  d.longest_reduction =
      std::max(d.longest_reduction, static_cast<uint32_t>(production.steps.size()));
  if (auto it = production_ids_.find(&production); it != production_ids_.end()) return it->second;
  auto at = std::find(d.unnumbered.begin(), d.unnumbered.end(), &production);
  if (at == d.unnumbered.end()) at = d.unnumbered.insert(at, &production);
  return kUnnumbered + static_cast<ProductionInfoId>(at - d.unnumbered.begin());
}

ProductionInfoId Builder::production_id(const Production& production) {
  ParseTable& table = out_.table;
  table.max_aliased_production_length =
      std::max<uint32_t>(table.max_aliased_production_length,
                         static_cast<uint32_t>(production.steps.size()));
  if (auto it = production_ids_.find(&production); it != production_ids_.end()) return it->second;

  ProductionInfo info;
  for (const ProductionStep& step : production.steps) info.alias_sequence.push_back(step.alias);
  while (!info.alias_sequence.empty() && !info.alias_sequence.back())
    info.alias_sequence.pop_back();
  for (uint32_t i = 0; i < production.steps.size(); i++) {
    const ProductionStep& step = production.steps[i];
    if (step.field_name) info.field_map[*step.field_name].push_back({i, false});
    if (step.symbol.is_non_terminal() && syntax_.variables[step.symbol.index].is_hidden() &&
        step.symbol.index < variable_info_.size()) {
      for (const auto& [field, unused] : variable_info_[step.symbol.index].fields)
        info.field_map[field].push_back({i, true});
    }
  }
  InfoKey key;
  key.first = info.alias_sequence;
  for (const auto& [field, locations] : info.field_map) {
    auto& row = key.second.emplace_back(field, std::vector<std::pair<uint32_t, bool>>{});
    for (const FieldLocation& l : locations) row.second.emplace_back(l.index, l.inherited);
  }
  auto [it, inserted] = info_ids_.try_emplace(std::move(key), table.production_infos.size());
  if (inserted) table.production_infos.push_back(std::move(info));
  production_ids_[&production] = it->second;
  return it->second;
}

}  // namespace

std::string conflict_symbol_name(const SyntaxGrammar& syntax, const LexicalGrammar& lexical,
                                 Symbol s) {
  switch (s.kind) {
    case SymbolType::End:
    case SymbolType::EndOfNonTerminalExtra: return "EOF";
    case SymbolType::External: return syntax.external_tokens.at(s.index).name;
    case SymbolType::NonTerminal: return syntax.variables.at(s.index).name;
    case SymbolType::Terminal: {
      const LexicalVariable& v = lexical.variables.at(s.index);
      return v.kind == VariableType::Named ? v.name : "'" + v.name + "'";
    }
  }
  return "";
}

ParseTableBuild build_parse_table(const SyntaxGrammar& syntax, const LexicalGrammar& lexical,
                                  const std::vector<VariableInfo>& variable_info,
                                  const ItemSetBuilder& builder, bool record_states) {
  return Builder(syntax, lexical, variable_info, builder).run(record_states);
}

std::string unnecessary_conflicts_warning(const SyntaxGrammar& syntax,
                                          const std::vector<std::vector<Symbol>>& unused) {
  if (unused.empty()) return "";
  std::vector<std::string> lines;
  for (const auto& list : unused) {
    std::vector<std::string> names;
    for (Symbol s : list)
      names.push_back(s.is_non_terminal() && s.index < syntax.variables.size()
                          ? syntax.variables[s.index].name
                          : std::string("?"));
    lines.push_back("  " + join_quoted(names, ", "));
  }
  std::sort(lines.begin(), lines.end());
  std::string out = "Warning: unnecessary conflicts\n";
  for (const auto& l : lines) out += l + "\n";
  return out;
}

}  // namespace qm
