// Lexical grammar -> one NFA shared by all tokens.
//
// Each token owns a contiguous block of states: its accept state, then its
// body built back to front, then (unless it is immediate) its own copy of the
// separator rule. The token's start state is the last state of its block.
#include <algorithm>
#include <exception>
#include <optional>
#include <unordered_map>

#include "model/stage_threads.h"
#include "model/utf8.h"
#include "expand_tokens_internal.h"
#include "pattern/pattern.h"
#include "prepare.h"
#include "pattern/unicode_data.h"

namespace qm {

namespace {

// A failure while expanding one token; the message is completed with the
// token's name by the caller.
struct ExpandError {
  std::string detail;  // e.g. `Parse("...")`, `ExpandRegex(Assertion)`
};

std::string debug_precedence(const Precedence& p) {
  switch (p.kind) {
    case PrecedenceKind::None: return "None";
    case PrecedenceKind::Integer: return "Integer(" + std::to_string(p.value) + ")";
    case PrecedenceKind::Name: return "Name(" + pattern::debug_quote(p.name) + ")";
  }
  return "None";
}

// The names are indexed by the numeric value of the symbol's kind, so their order must match the
// enumerators.
std::string debug_symbol(const Symbol& s) {
  static const char* kinds[] = {"External", "End", "EndOfNonTerminalExtra", "Terminal", "NonTerminal"};
  return "Symbol { kind: " + std::string(kinds[static_cast<int>(s.kind)]) +
         ", index: " + std::to_string(s.index) + " }";
}

std::string debug_rules(const std::vector<Rule>& rules) {
  std::string out = "[";
  for (size_t i = 0; i < rules.size(); i++) {
    if (i) out += ", ";
    out += debug_rule(rules[i]);
  }
  return out + "]";
}

// Strict decoding of a literal's bytes; the first invalid sequence is
// reported with its byte offset in the rule's error message.
std::vector<uint32_t> decode_literal(const std::string& bytes) {
  std::vector<uint32_t> out;
  // `i` only moves past whole valid sequences, so at a failure it is the length of the valid
  // prefix: for the bytes 61 FF the message says valid_up_to 1.
  for (size_t i = 0; i < bytes.size();) {
    const utf8::Step step = utf8::decode(bytes, i);
    if (step.status != utf8::Status::Ok) {
      throw ExpandError{"ExpandRegex(Utf8(Utf8Error { valid_up_to: " + std::to_string(i) +
                        ", error_len: Some(1) }))"};
    }
    out.push_back(step.code_point);
    i += step.length;
  }
  return out;
}

// A token pattern read ahead of the expansion. A pattern that fails to
// parse keeps its failure until the expansion reaches it, so that errors
// come in the order the tokens are expanded.
struct ParsedPattern {
  pattern::Hir hir;
  std::optional<std::string> error;  // the detail of a pattern error
  std::exception_ptr failure;        // any other exception

  // Raises the kept failure in the caller's context, where expand_tokens can add the token's name
  // to an ExpandError.
  const pattern::Hir& get() const {
    if (failure) std::rethrow_exception(failure);
    if (error) throw ExpandError{*error};
    return hir;
  }
};

// Runs inside the parallel loop, so every exception from parsing is caught and stored in the
// result instead of leaving the worker. Of the flags, only `i` has an effect here.
ParsedPattern parse_pattern(const Rule& rule) {
  ParsedPattern out;
  try {
    out.hir = pattern::parse(pattern::rewrite_perl_classes(rule.text),
                             rule.flags.find('i') != std::string::npos);
  } catch (const pattern::PatternError& e) {
    out.error = "Parse(" + pattern::debug_quote(e.what()) + ")";
  } catch (...) {
    out.failure = std::current_exception();
  }
  return out;
}

// The patterns of the token rules and the separators, each parsed once.
// Parsing is most of the expansion's time on a grammar with very long
// patterns, and the patterns are independent, so they are parsed on
// threads, the longest first.
class PatternCache {
 public:
  void collect(const Rule& rule) {
    if (rule.kind == Rule::Kind::Pattern) {
      // The stored index is the rule's position in `rules_` and later in `parsed_`. Collecting the
      // same node twice adds nothing.
      if (index_.emplace(&rule, rules_.size()).second) rules_.push_back(&rule);
      return;
    }
    for (const Rule& member : rule.members) collect(member);
  }

  void parse_all() {
    std::vector<size_t> order(rules_.size());
    double bytes = 0;
    for (size_t i = 0; i < order.size(); i++) {
      order[i] = i;
      bytes += double(rules_[i]->text.size());
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      return rules_[a]->text.size() > rules_[b]->text.size();
    });
    // Sized before the loop starts, so each item writes its own slot and no reallocation happens
    // under the threads. Results land at the collection index, whatever order they are parsed in.
    parsed_.resize(rules_.size());
    // Some tens of steps per pattern byte.
    const ItemCost cost{order.empty() ? 0 : 40 * bytes / double(order.size())};
    parallel_for(order.size(), cost,
                 [&](size_t k) { parsed_[order[k]] = parse_pattern(*rules_[order[k]]); });
  }

  // Null for a rule that was not collected. The pointer leads into `parsed_`, so it is usable only
  // after parse_all.
  const ParsedPattern* find(const Rule& rule) const {
    auto it = index_.find(&rule);
    return it == index_.end() ? nullptr : &parsed_[it->second];
  }

 private:
  std::vector<const Rule*> rules_;
  std::unordered_map<const Rule*, size_t> index_;
  std::vector<ParsedPattern> parsed_;
};

// Builds the automaton back to front. Each expansion gets in `next` the state to continue with
// once its content has matched, and when it returns true, the entry of what it built is last(). A
// false result means there is nothing to enter, and callers that join or loop then fall back on
// `next` or drop the construct.
class NfaBuilder {
 public:
  Nfa nfa;
  bool is_sep = false;
  std::vector<int32_t> precedence_stack{0};
  const PatternCache* patterns = nullptr;

  uint32_t last() const { return nfa.last_state_id(); }

  // Each transition takes the separator flag and the innermost integer precedence in force when it
  // is pushed. The stack starts with a 0, so there is a top even outside any precedence.
  void push_advance(CharacterSet chars, uint32_t next) {
    NfaState s;
    s.kind = NfaState::Kind::Advance;
    s.chars = std::move(chars);
    s.next = next;
    s.is_sep = is_sep;
    s.precedence = precedence_stack.back();
    nfa.states.push_back(std::move(s));
  }

  // Split(target, last state so far).
  void push_split(uint32_t target) {
    NfaState s;
    s.kind = NfaState::Kind::Split;
    s.split_a = target;
    s.split_b = last();
    nfa.states.push_back(std::move(s));
  }

  // Reserves a state id that a loop body can point back to before the body's own entry is known.
  uint32_t push_placeholder() {
    nfa.states.push_back(NfaState{});  // Accept{0, 0} until patched
    return last();
  }

  void set_split(uint32_t id, uint32_t a, uint32_t b) {
    NfaState s;
    s.kind = NfaState::Kind::Split;
    s.split_a = a;
    s.split_b = b;
    nfa.states[id] = std::move(s);
  }

  // Pushes the splits joining alternatives whose entries are `ids`.
  void join_alternatives(std::vector<uint32_t> ids) {
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    uint32_t l = last();
    ids.erase(std::remove(ids.begin(), ids.end(), l), ids.end());
    for (uint32_t id : ids) push_split(id);
  }

  bool expand_rule(const Rule& rule, uint32_t next) {
    switch (rule.kind) {
      case Rule::Kind::String: {
        const std::vector<uint32_t> chars = utf8::decode_lenient(rule.text);
        // Characters are pushed in reverse, since each state must know its successor. For "ab"
        // with accept state 0: state 1 reads b and goes to 0, state 2 reads a and goes to 1, and
        // the entry is 2.
        for (auto it = chars.rbegin(); it != chars.rend(); ++it) {
          push_advance(CharacterSet::from_char(*it), next);
          next = last();
        }
        return !chars.empty();
      }
      case Rule::Kind::Pattern: {
        if (const ParsedPattern* cached = patterns ? patterns->find(rule) : nullptr) {
          return expand_regex(cached->get(), next);
        }
        // Without a cache, or for a rule it does not hold, the pattern is parsed on the spot.
        const ParsedPattern parsed = parse_pattern(rule);
        return expand_regex(parsed.get(), next);
      }
      case Rule::Kind::Blank:
        return false;
      case Rule::Kind::Metadata: {
        const MetadataParams& p = rule.meta();
        // Only an integer precedence reaches the transitions. A named one leaves the enclosing
        // value in force.
        bool pushed = p.precedence.is_integer();
        if (pushed) precedence_stack.push_back(p.precedence.value);
        bool result = expand_rule(rule.content(), next);
        if (pushed) precedence_stack.pop_back();
        return result;
      }
      case Rule::Kind::Seq: {
        bool result = false;
        for (auto it = rule.members.rbegin(); it != rule.members.rend(); ++it) {
          if (expand_rule(*it, next)) result = true;
          next = last();
        }
        return result;
      }
      case Rule::Kind::Choice: {
        std::vector<uint32_t> ids;
        // A member that adds no states, such as a blank, is entered directly at `next`, which
        // makes the whole choice skippable.
        for (const Rule& member : rule.members) ids.push_back(expand_rule(member, next) ? last() : next);
        join_alternatives(std::move(ids));
        return true;
      }
      case Rule::Kind::Repeat: {
        // The content continues to the split, which either re-enters the content or leaves to
        // `next`. With `next` 0 and content "a": state 1 = Split(2, 0), state 2 reads a and goes
        // to 1. The entry is 2, so at least one occurrence is needed.
        uint32_t split = push_placeholder();
        if (expand_rule(rule.content(), split)) {
          set_split(split, last(), next);
          return true;
        }
        return false;
      }
      // Symbols, named symbols and reserved rules end up here: they have no meaning inside a
      // token.
      default:
        throw ExpandError{"UnexpectedRule(" + debug_rule(rule) + ")"};
    }
  }

  bool expand_regex(const pattern::Hir& hir, uint32_t next) {
    using K = pattern::Hir::Kind;
    switch (hir.kind) {
      case K::Empty:
        return false;
      case K::Literal: {
        // Pattern literals are decoded strictly and may throw, unlike the lenient decoding of
        // string rules above.
        std::vector<uint32_t> chars = decode_literal(hir.bytes);
        for (auto it = chars.rbegin(); it != chars.rend(); ++it) {
          push_advance(CharacterSet::from_char(*it), next);
          next = last();
        }
        return true;
      }
      case K::Class: {
        CharacterSet chars;
        for (const auto& r : hir.cls.ranges()) chars.add_range(r.first, r.last);
        if (!hir.cls.is_bytes()) {
          // The one fold partner that is dropped again: a class of exactly
          // S, s and U+017F matches S and s only.
          static const CharacterSet long_s = CharacterSet().add_char('S').add_char('s').add_char(0x17F);
          if (chars == long_s) chars = CharacterSet().add_char('S').add_char('s');
        }
        push_advance(std::move(chars), next);
        return true;
      }
      // Anchors and word boundaries consume no character, and the NFA has no state to express
      // them.
      case K::Look:
        throw ExpandError{"ExpandRegex(Assertion)"};
      case K::Capture:
        return expand_regex(hir.sub(), next);
      case K::Concat: {
        bool result = false;
        for (auto it = hir.subs.rbegin(); it != hir.subs.rend(); ++it) {
          // `next` moves only when the part added states. After an empty part, the part before it
          // must still continue to the old target.
          if (expand_regex(*it, next)) {
            result = true;
            next = last();
          }
        }
        return result;
      }
      case K::Alternation: {
        std::vector<uint32_t> ids;
        for (const auto& sub : hir.subs) ids.push_back(expand_regex(sub, next) ? last() : next);
        join_alternatives(std::move(ids));
        return true;
      }
      case K::Repetition:
        return expand_repetition(hir, next);
    }
    return false;
  }

 private:
  bool expand_repetition(const pattern::Hir& hir, uint32_t next) {
    const pattern::Hir& sub = hir.sub();
    uint32_t min = hir.min;
    // An absent maximum means unbounded and compares unequal to 1, so `x?`, `x+` and `x*` are told
    // apart here before the general counts.
    if (min == 0 && hir.max == std::optional<uint32_t>(1)) return opt(sub, next);
    if (min == 1 && !hir.max) return plus(sub, next);
    if (min == 0 && !hir.max) return star(sub, next);
    if (!hir.max) {
      // The star copy is unreachable: the entry is the start of the chain.
      if (star(sub, next)) return count(sub, min, next);
      return false;
    }
    uint32_t max = *hir.max;
    if (min == max) return count(sub, min, next);
    // The mandatory copies are built first and so come last in matching order, with the optional
    // ones chained in front. For x{2,4}, count builds two copies leading to `next`, then two
    // rounds of opt each add a copy that can be skipped. For x{0,3}, count adds nothing, and the
    // first optional copy leads straight to `next`.
    bool result = count(sub, min, next);
    for (uint32_t i = min; i < max; i++) {
      if (result) next = last();
      if (opt(sub, next)) result = true;
    }
    return result;
  }

  bool opt(const pattern::Hir& sub, uint32_t next) {
    if (expand_regex(sub, next)) {
      // The second branch of the split is the entry of the content just built, so this must
      // directly follow a successful expansion.
      push_split(next);
      return true;
    }
    return false;
  }

  bool plus(const pattern::Hir& sub, uint32_t next) {
    // The placeholder becomes the loop's split once the content's entry is known. The entry of the
    // whole is the content, not the split, which forces one occurrence.
    uint32_t split = push_placeholder();
    if (expand_regex(sub, split)) {
      set_split(split, last(), next);
      return true;
    }
    // A false result from expand_regex leaves no state behind, so the last state is the
    // placeholder itself.
    nfa.states.pop_back();
    return false;
  }

  bool star(const pattern::Hir& sub, uint32_t next) {
    if (plus(sub, next)) {
      // Skipping the whole loop is what turns one-or-more into zero-or-more.
      push_split(next);
      return true;
    }
    return false;
  }

  // Chains `n` separate copies, each leading to the one built before it. With n = 0, or content
  // that adds no states, it returns false and leaves the automaton as it was.
  bool count(const pattern::Hir& sub, uint32_t n, uint32_t next) {
    bool result = false;
    for (uint32_t i = 0; i < n; i++) {
      if (expand_regex(sub, next)) {
        result = true;
        next = last();
      }
    }
    return result;
  }
};

// A plain string gives 2 and a plain pattern 0. Each metadata wrapper marked as main token adds 1,
// so an immediate string gets 3 and an immediate pattern 1.
int32_t implicit_precedence(const Rule& rule) {
  if (rule.kind == Rule::Kind::String) return 2;
  if (rule.kind == Rule::Kind::Metadata) {
    return implicit_precedence(rule.content()) + (rule.meta().is_main_token ? 1 : 0);
  }
  return 0;
}

// Looks at the outermost wrapper only. This value goes to the accept state, while precedences
// nested deeper affect just the transitions inside them.
int32_t completion_precedence(const Rule& rule) {
  if (rule.kind == Rule::Kind::Metadata && rule.meta().precedence.is_integer()) {
    return rule.meta().precedence.value;
  }
  return 0;
}

}  // namespace

std::string debug_rule(const Rule& rule) {
  switch (rule.kind) {
    case Rule::Kind::Blank:
      return "Blank";
    case Rule::Kind::String:
      return "String(" + pattern::debug_quote(rule.text) + ")";
    case Rule::Kind::Pattern:
      return "Pattern(" + pattern::debug_quote(rule.text) + ", " + pattern::debug_quote(rule.flags) + ")";
    case Rule::Kind::NamedSymbol:
      return "NamedSymbol(" + pattern::debug_quote(rule.text) + ")";
    case Rule::Kind::Symbol:
      return "Symbol(" + debug_symbol(rule.symbol) + ")";
    case Rule::Kind::Choice:
      return "Choice(" + debug_rules(rule.members) + ")";
    case Rule::Kind::Seq:
      return "Seq(" + debug_rules(rule.members) + ")";
    case Rule::Kind::Repeat:
      return "Repeat(" + debug_rule(rule.content()) + ")";
    case Rule::Kind::Reserved:
      // A reserved rule keeps its context name in `text`.
      return "Reserved { rule: " + debug_rule(rule.content()) +
             ", context_name: " + pattern::debug_quote(rule.text) + " }";
    case Rule::Kind::Metadata: {
      const MetadataParams& p = rule.meta();
      std::string out = "Metadata { params: MetadataParams { precedence: " + debug_precedence(p.precedence) +
                        ", dynamic_precedence: " + std::to_string(p.dynamic_precedence) +
                        ", associativity: ";
      if (p.associativity) {
        out += *p.associativity == Associativity::Left ? "Some(Left)" : "Some(Right)";
      } else {
        out += "None";
      }
      out += std::string(", is_token: ") + (p.is_token ? "true" : "false");
      out += std::string(", is_main_token: ") + (p.is_main_token ? "true" : "false");
      out += ", alias: ";
      if (p.alias) {
        out += "Some(Alias { value: " + pattern::debug_quote(p.alias->value) +
               ", is_named: " + (p.alias->is_named ? "true" : "false") + " })";
      } else {
        out += "None";
      }
      out += ", field_name: ";
      out += p.field_name ? "Some(" + pattern::debug_quote(*p.field_name) + ")" : "None";
      return out + " }, rule: " + debug_rule(rule.content()) + " }";
    }
  }
  return "Blank";
}

// Variables keep their order, so position i in the result matches `variable_index` in the accept
// states.
LexicalGrammar expand_tokens(const ExtractedLexicalGrammar& grammar) {
  NfaBuilder builder;
  LexicalGrammar result;

  Rule separator_rule = Rule::blank();
  if (!grammar.separators.empty()) {
    std::vector<Rule> choices = grammar.separators;
    // Repeat means one or more, so the blank alternative is needed to let a token start with no
    // separator before it.
    choices.push_back(Rule::blank());
    separator_rule = Rule::repeat(Rule::choice(std::move(choices)));
  }

  // The keys are addresses inside `grammar.variables` and `separator_rule`, so neither may be
  // moved or changed from here on. The separator rule is expanded again for each token that is not
  // immediate, but its patterns are parsed once.
  PatternCache patterns;
  for (const Variable& variable : grammar.variables) patterns.collect(variable.rule);
  patterns.collect(separator_rule);
  patterns.parse_all();
  builder.patterns = &patterns;

  for (size_t i = 0; i < grammar.variables.size(); i++) {
    const Variable& variable = grammar.variables[i];
    if (variable.rule.is_empty()) {
      throw GenerateError("The rule `" + variable.name +
                          "` matches the empty string.\n"
                          "Tree-sitter does not support syntactic rules that match the empty string\n"
                          "unless they are used only as the grammar's start rule.\n        ");
    }
    bool is_immediate =
        variable.rule.kind == Rule::Kind::Metadata && variable.rule.meta().is_main_token;

    NfaState accept;
    accept.kind = NfaState::Kind::Accept;
    accept.variable_index = static_cast<uint32_t>(i);
    accept.precedence = completion_precedence(variable.rule);
    // Pushed before the body, whose expansion takes this state as its continuation through last().
    builder.nfa.states.push_back(std::move(accept));

    try {
      // The previous token may have left the flag set by its separators.
      builder.is_sep = false;
      builder.expand_rule(variable.rule, builder.last());
    } catch (const ExpandError& e) {
      throw GenerateError("Error processing rule " + variable.name +
                          ": Grammar error: Unexpected rule " + e.detail);
    }
    if (!is_immediate) {
      // Separator failures are not attributed to the token being built.
      try {
        builder.is_sep = true;
        // The continuation is the entry of the token's body, so separators are consumed before the
        // token, not after it.
        builder.expand_rule(separator_rule, builder.last());
      } catch (const ExpandError& e) {
        throw GenerateError("Grammar error: Unexpected rule " + e.detail);
      }
    }

    LexicalVariable lv;
    lv.name = variable.name;
    lv.kind = variable.kind;
    lv.implicit_precedence = implicit_precedence(variable.rule);
    // The entry of the separators, or of the body itself when the token is immediate or there are
    // no separators.
    lv.start_state = builder.last();
    result.variables.push_back(std::move(lv));
  }

  result.nfa = std::move(builder.nfa);
  return result;
}

}  // namespace qm
