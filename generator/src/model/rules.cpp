// Rules, metadata merging and token sets.
#include <functional>

#include "model/rules.h"
#include "model/grammar.h"

namespace qm {

// Builds, compares and hashes rule trees, and stores token sets as bit vectors. The metadata
// builders go through add_metadata, which edits the node it is handed or wraps it. Copies of a
// Rule share their params, so such an edit first passes through mutable_meta. Token set changes go
// through set_bit, clear_bit and or_into, which keep each vector and its length in one canonical
// form. Equality, ordering, hashing and the emptiness test rely on that form, so code that writes
// the bits directly must keep it too.
std::string Precedence::to_string() const {
  switch (kind) {
    case PrecedenceKind::Integer: return std::to_string(value);
    case PrecedenceKind::Name: return "'" + name + "'";
    case PrecedenceKind::None: break;
  }
  return "none";
}

// ---------------------------------------------------------------------- rule

Rule Rule::string(std::string s) {
  Rule r;
  r.kind = Kind::String;
  r.text = std::move(s);
  return r;
}

Rule Rule::pattern(std::string source, std::string flags) {
  Rule r;
  r.kind = Kind::Pattern;
  r.text = std::move(source);
  r.flags = std::move(flags);
  return r;
}

Rule Rule::named_symbol(std::string name) {
  Rule r;
  r.kind = Kind::NamedSymbol;
  r.text = std::move(name);
  return r;
}

Rule Rule::sym(qm::Symbol s) {
  Rule r;
  r.kind = Kind::Symbol;
  r.symbol = s;
  return r;
}

// Recurses into nested Choices depth first, so members keep their written order: choice(a,
// choice(b, a)) becomes a, b. A Choice below another kind of node, such as a Seq or Metadata,
// stays as it is. Each new member is compared with those already kept, so the cost grows with the
// square of their number.
static void add_choice_member(std::vector<Rule>& out, Rule&& r) {
  if (r.kind == Rule::Kind::Choice) {
    for (auto& m : r.members) add_choice_member(out, std::move(m));
    return;
  }
  for (const auto& existing : out)
    if (existing == r) return;
  out.push_back(std::move(r));
}

Rule Rule::choice(std::vector<Rule> members) {
  Rule r;
  r.kind = Kind::Choice;
  for (auto& m : members) add_choice_member(r.members, std::move(m));
  return r;
}

Rule Rule::seq(std::vector<Rule> members) {
  Rule r;
  r.kind = Kind::Seq;
  r.members = std::move(members);
  return r;
}

Rule Rule::repeat(Rule content) {
  Rule r;
  r.kind = Kind::Repeat;
  r.members.push_back(std::move(content));
  return r;
}

Rule Rule::reserved(Rule content, std::string context_name) {
  Rule r;
  r.kind = Kind::Reserved;
  r.text = std::move(context_name);
  r.members.push_back(std::move(content));
  return r;
}

Rule Rule::metadata(Rule content, MetadataParams params) {
  Rule r;
  r.kind = Kind::Metadata;
  // The new node gets a params object of its own, so it starts out unshared.
  r.params = std::make_shared<MetadataParams>(std::move(params));
  r.members.push_back(std::move(content));
  return r;
}

// Call this on Metadata nodes only, since params is null on the other kinds and is dereferenced
// here. Copying a Rule copies just the pointer; without the clone, an edit would show up in the
// other copies.
MetadataParams& Rule::mutable_meta() {
  if (params.use_count() > 1) params = std::make_shared<MetadataParams>(*params);
  return *params;
}

// Applies `assign` to the content's params when it is a non-token Metadata
// node, else wraps the content in a new node.
static Rule add_metadata(Rule content, const std::function<void(MetadataParams&)>& assign) {
  // A token node is closed to later metadata, which keeps what applies inside the token apart from
  // what applies around it. token(prec(1, x)) is a single node with both settings, but prec(2,
  // ...) around that adds a second node and leaves the inner precedence at 1.
  if (content.kind == Rule::Kind::Metadata && !content.meta().is_token) {
    assign(content.mutable_meta());
    return content;
  }
  MetadataParams p;
  assign(p);
  return Rule::metadata(std::move(content), std::move(p));
}

Rule Rule::field(std::string name, Rule content) {
  return add_metadata(std::move(content), [&](MetadataParams& p) { p.field_name = name; });
}

Rule Rule::alias(Rule content, std::string value, bool is_named) {
  return add_metadata(std::move(content),
                      [&](MetadataParams& p) { p.alias = Alias{value, is_named}; });
}

Rule Rule::token(Rule content) {
  return add_metadata(std::move(content), [](MetadataParams& p) { p.is_token = true; });
}

Rule Rule::immediate_token(Rule content) {
  return add_metadata(std::move(content), [](MetadataParams& p) {
    p.is_token = true;
    p.is_main_token = true;
  });
}

Rule Rule::prec(Precedence v, Rule content) {
  // Only the precedence is replaced, so prec(2, prec_left(1, x)) ends as one node with precedence
  // 2 that is still left associative.
  return add_metadata(std::move(content), [&](MetadataParams& p) { p.precedence = v; });
}

Rule Rule::prec_left(Precedence v, Rule content) {
  return add_metadata(std::move(content), [&](MetadataParams& p) {
    p.associativity = Associativity::Left;
    p.precedence = v;
  });
}

Rule Rule::prec_right(Precedence v, Rule content) {
  return add_metadata(std::move(content), [&](MetadataParams& p) {
    p.associativity = Associativity::Right;
    p.precedence = v;
  });
}

Rule Rule::prec_dynamic(int32_t v, Rule content) {
  // The dynamic precedence has its own field, so it can share a node with a precedence set by
  // prec.
  return add_metadata(std::move(content), [&](MetadataParams& p) { p.dynamic_precedence = v; });
}

// Emptiness comes from a String without text and passes up through the nodes that hold it. Blank
// answers false, and so does a Pattern whatever its source. A Choice needs one empty member and a
// Seq needs all of them, so without members a Choice is not empty while a Seq is.
bool Rule::is_empty() const {
  switch (kind) {
    case Kind::Blank:
    case Kind::Pattern:
    case Kind::NamedSymbol:
    case Kind::Symbol: return false;
    case Kind::String: return text.empty();
    case Kind::Metadata:
    case Kind::Repeat:
    case Kind::Reserved: return content().is_empty();
    case Kind::Choice:
      for (const auto& m : members)
        if (m.is_empty()) return true;
      return false;
    case Kind::Seq:
      for (const auto& m : members)
        if (!m.is_empty()) return false;
      return true;
  }
  return false;
}

bool operator==(const Rule& a, const Rule& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case Rule::Kind::Blank: return true;
    case Rule::Kind::String:
    case Rule::Kind::NamedSymbol: return a.text == b.text;
    case Rule::Kind::Pattern: return a.text == b.text && a.flags == b.flags;
    case Rule::Kind::Symbol: return a.symbol == b.symbol;
    case Rule::Kind::Metadata:
      // Copies that still share their params are settled by the pointer test, without comparing
      // fields.
      if (a.params != b.params && !(*a.params == *b.params)) return false;
      return a.members == b.members;
    case Rule::Kind::Reserved: return a.text == b.text && a.members == b.members;
    case Rule::Kind::Choice:
    case Rule::Kind::Repeat:
    // Members compare in order, for Choice as well: choice(a, b) differs from choice(b, a).
    case Rule::Kind::Seq: return a.members == b.members;
  }
  return false;
}

// Must stay in step with operator==: rules that compare equal have to hash alike, so mix in
// nothing that equality ignores.
size_t hash_rule(const Rule& r) {
  size_t h = static_cast<size_t>(r.kind);
  std::hash<std::string> hs;
  switch (r.kind) {
    case Rule::Kind::Blank: break;
    case Rule::Kind::String:
    case Rule::Kind::NamedSymbol:
    case Rule::Kind::Reserved: hash_combine(h, hs(r.text)); break;
    case Rule::Kind::Pattern:
      hash_combine(h, hs(r.text));
      hash_combine(h, hs(r.flags));
      break;
    case Rule::Kind::Symbol: hash_combine(h, SymbolHash{}(r.symbol)); break;
    case Rule::Kind::Metadata: {
      const auto& p = *r.params;
      hash_combine(h, static_cast<size_t>(p.precedence.kind));
      // Value and name are mixed in whatever the kind, while equality looks only at the one the
      // kind uses. The unused one must therefore keep its default, as the Precedence factories
      // leave it.
      hash_combine(h, static_cast<size_t>(p.precedence.value));
      hash_combine(h, hs(p.precedence.name));
      hash_combine(h, static_cast<size_t>(p.dynamic_precedence));
      // Left has the enum value 0, so the shift by one keeps it apart from an absent
      // associativity.
      hash_combine(h, p.associativity ? 1 + static_cast<size_t>(*p.associativity) : 0);
      hash_combine(h, p.is_token * 2 + p.is_main_token);
      if (p.alias) hash_combine(h, hs(p.alias->value) + p.alias->is_named);
      if (p.field_name) hash_combine(h, hs(*p.field_name));
      break;
    }
    // Choice, Repeat and Seq have nothing of their own beyond the kind; their members follow
    // below.
    default: break;
  }
  for (const auto& m : r.members) hash_combine(h, hash_rule(m));
  return h;
}

// Multiplying before each mix makes the result depend on step order. The precedence kind and the
// alias's is_named are left out, so integer(0) and none() hash alike here and an equality test has
// to tell such productions apart.
size_t hash_production(const Production& p) {
  size_t h = std::hash<int32_t>{}(p.dynamic_precedence);
  for (const auto& step : p.steps) {
    h = h * 1000003u ^ SymbolHash{}(step.symbol);
    h = h * 1000003u ^ (std::hash<std::string>{}(step.precedence.name) + static_cast<size_t>(step.precedence.value));
    if (step.alias) h = h * 1000003u ^ std::hash<std::string>{}(step.alias->value);
    if (step.field_name) h = h * 1000003u ^ std::hash<std::string>{}(*step.field_name);
    h = h * 1000003u ^ step.reserved_word_set_id;
  }
  return h;
}

// ----------------------------------------------------------------- token set

bool TokenSet::set_bit(std::vector<uint64_t>& v, uint32_t& len, uint32_t i) {
  // For i = 70 this is word 1, bit 6: the vector grows to two words and len becomes at least 71.
  size_t w = i >> 6;
  if (w >= v.size()) v.resize(w + 1, 0);
  uint64_t mask = uint64_t(1) << (i & 63);
  bool added = !(v[w] & mask);
  v[w] |= mask;
  if (i + 1 > len) len = i + 1;
  return added;
}

bool TokenSet::clear_bit(std::vector<uint64_t>& v, uint32_t& len, uint32_t i) {
  size_t w = i >> 6;
  if (w >= v.size()) return false;
  uint64_t mask = uint64_t(1) << (i & 63);
  if (!(v[w] & mask)) return false;
  // Removing the highest member can leave zero words at the end. They are popped and len is
  // recomputed, or the set would differ from an equal one that never held that member.
  v[w] &= ~mask;
  while (!v.empty() && v.back() == 0) v.pop_back();
  if (v.empty()) {
    len = 0;
  } else {
    // The last word is non-zero here, which __builtin_clzll requires. Taking 70 out of {3, 70}
    // leaves one word with value 8, which has 60 leading zeros, so len is 64 - 60 = 4.
    len = static_cast<uint32_t>((v.size() - 1) * 64 + 64 - __builtin_clzll(v.back()));
  }
  return true;
}

bool TokenSet::or_into(std::vector<uint64_t>& v, uint32_t& len, const std::vector<uint64_t>& o,
                       uint32_t olen) {
  // The other vector ends in a non-zero word, so growing to its size leaves no zero word at the
  // end once the bits are merged.
  if (o.size() > v.size()) v.resize(o.size(), 0);
  bool changed = false;
  for (size_t w = 0; w < o.size(); w++) {
    uint64_t nv = v[w] | o[w];
    if (nv != v[w]) {
      changed = true;
      v[w] = nv;
    }
  }
  if (olen > len) len = olen;
  return changed;
}

int TokenSet::compare_bits(const std::vector<uint64_t>& a, uint32_t alen,
                           const std::vector<uint64_t>& b, uint32_t blen) {
  // Only positions below the shorter length are compared bit by bit; if they agree, the shorter
  // sequence orders first.
  uint32_t n = alen < blen ? alen : blen;
  // First differing bit position within the common prefix.
  size_t words = (n + 63) / 64;
  for (size_t w = 0; w < words; w++) {
    uint64_t x = (w < a.size() ? a[w] : 0), y = (w < b.size() ? b[w] : 0);
    uint64_t diff = x ^ y;
    // Drops positions from n on in the last word. When n is a multiple of 64 the word counts in
    // full, and the mask would wrongly come out as zero. For {0, 3} against {1}, n is 2 and the
    // difference 1011 is cut to 11.
    if (w == words - 1 && (n & 63)) diff &= (uint64_t(1) << (n & 63)) - 1;
    if (diff) {
      // The lowest differing bit is the first position that differs, and the side that has it set
      // is the greater. In the example that is bit 0, so {0, 3} orders after {1}.
      unsigned bit = __builtin_ctzll(diff);
      return ((x >> bit) & 1) ? 1 : -1;
    }
  }
  if (alen != blen) return alen < blen ? -1 : 1;
  return 0;
}

bool TokenSet::contains(Symbol s) const {
  switch (s.kind) {
    case SymbolType::Terminal: return test(terminal_bits_, s.index);
    case SymbolType::External: return test(external_bits_, s.index);
    case SymbolType::End: return end_;
    case SymbolType::EndOfNonTerminalExtra: return eonte_;
    case SymbolType::NonTerminal: return false;
  }
  return false;
}

void TokenSet::insert(Symbol s) {
  switch (s.kind) {
    case SymbolType::Terminal: set_bit(terminal_bits_, terminal_len_, s.index); break;
    case SymbolType::External: set_bit(external_bits_, external_len_, s.index); break;
    case SymbolType::End: end_ = true; break;
    case SymbolType::EndOfNonTerminalExtra: eonte_ = true; break;
    case SymbolType::NonTerminal:
      // Only insert rejects a non-terminal; contains and remove just answer false for one. This is
      // a logic_error and not a GenerateError, so handlers for the latter do not catch it.
      throw std::logic_error("a token set cannot hold a non-terminal");
  }
}

bool TokenSet::remove(Symbol s) {
  switch (s.kind) {
    case SymbolType::Terminal: return clear_bit(terminal_bits_, terminal_len_, s.index);
    case SymbolType::External: return clear_bit(external_bits_, external_len_, s.index);
    case SymbolType::End: {
      bool had = end_;
      end_ = false;
      return had;
    }
    case SymbolType::EndOfNonTerminalExtra: {
      bool had = eonte_;
      eonte_ = false;
      return had;
    }
    case SymbolType::NonTerminal: return false;
  }
  return false;
}

bool TokenSet::insert_all_terminals(const TokenSet& other) {
  return or_into(terminal_bits_, terminal_len_, other.terminal_bits_, other.terminal_len_);
}

bool TokenSet::insert_all_externals(const TokenSet& other) {
  return or_into(external_bits_, external_len_, other.external_bits_, other.external_len_);
}

bool TokenSet::insert_all(const TokenSet& other) {
  bool changed = insert_all_terminals(other);
  // With |= the call runs even when the terminals already changed; a short-circuiting || would
  // skip the externals.
  changed |= insert_all_externals(other);
  if (other.end_ && !end_) end_ = changed = true;
  if (other.eonte_ && !eonte_) eonte_ = changed = true;
  return changed;
}

bool TokenSet::does_intersect(const TokenSet& other) const {
  // Words past the shorter vector have no counterpart, so they cannot intersect.
  size_t n = std::min(terminal_bits_.size(), other.terminal_bits_.size());
  for (size_t w = 0; w < n; w++)
    if (terminal_bits_[w] & other.terminal_bits_[w]) return true;
  n = std::min(external_bits_.size(), other.external_bits_.size());
  for (size_t w = 0; w < n; w++)
    if (external_bits_[w] & other.external_bits_[w]) return true;
  return (end_ && other.end_) || (eonte_ && other.eonte_);
}

size_t TokenSet::size() const {
  size_t n = 0;
  for (uint64_t w : terminal_bits_) n += __builtin_popcountll(w);
  for (uint64_t w : external_bits_) n += __builtin_popcountll(w);
  return n + end_ + eonte_;
}

// Reads only the lengths, which works because clear_bit sets a length back to 0 with its last
// member.
bool TokenSet::empty() const {
  return terminal_len_ == 0 && external_len_ == 0 && !end_ && !eonte_;
}

bool operator<(const TokenSet& a, const TokenSet& b) {
  int c = TokenSet::compare_bits(a.terminal_bits_, a.terminal_len_, b.terminal_bits_,
                                 b.terminal_len_);
  if (c) return c < 0;
  c = TokenSet::compare_bits(a.external_bits_, a.external_len_, b.external_bits_,
                             b.external_len_);
  if (c) return c < 0;
  // Where only one set has End, the one without it is smaller; the last flag decides only when the
  // End flags agree.
  if (a.end_ != b.end_) return !a.end_;
  return !a.eonte_ && b.eonte_;
}

size_t TokenSet::hash() const {
  // Equal sets hash alike only because their vectors have equal length: a leftover zero word would
  // be mixed in as well.
  size_t h = terminal_len_ * 31 + external_len_;
  for (uint64_t w : terminal_bits_) hash_combine(h, std::hash<uint64_t>{}(w));
  for (uint64_t w : external_bits_) hash_combine(h, std::hash<uint64_t>{}(w));
  hash_combine(h, end_ * 2 + eonte_);
  return h;
}

}  // namespace qm
