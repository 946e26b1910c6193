// Flattening: each variable's rule becomes a list of productions, each a flat
// sequence of steps carrying precedence, associativity, alias, field name and
// reserved-word set.
#include <algorithm>
#include <unordered_map>

#include "prepare_internal.h"

namespace qm {

namespace {

// The choice-free alternatives of a rule; the leftmost choice varies slowest.
std::vector<Rule> alternatives(const Rule& rule) {
  switch (rule.kind) {
    case Rule::Kind::Seq: {
      // Starting from a single blank gives the product something to extend, so an empty sequence
      // yields one blank alternative rather than none. Seq[Choice[a, b], Choice[c, d]] grows from
      // one entry to two and then four: ac, ad, bc, bd.
      std::vector<Rule> acc{Rule::blank()};
      for (const auto& member : rule.members) {
        std::vector<Rule> options = alternatives(member);
        std::vector<Rule> next;
        next.reserve(acc.size() * options.size());
        for (const auto& a : acc)
          for (const auto& b : options) next.push_back(Rule::seq({a, b}));
        acc = std::move(next);
      }
      return acc;
    }
    case Rule::Kind::Choice: {
      std::vector<Rule> out;
      for (const auto& member : rule.members)
        for (auto& a : alternatives(member)) out.push_back(std::move(a));
      return out;
    }
    // The attributes are wrapped around each alternative separately, so a precedence, alias or
    // field on a choice reaches whichever branch is taken.
    case Rule::Kind::Metadata: {
      std::vector<Rule> out;
      for (auto& a : alternatives(rule.content())) out.push_back(Rule::metadata(std::move(a), rule.meta()));
      return out;
    }
    case Rule::Kind::Reserved: {
      std::vector<Rule> out;
      for (auto& a : alternatives(rule.content())) out.push_back(Rule::reserved(std::move(a), rule.text));
      return out;
    }
    default: return {rule};
  }
}

// Turns one choice-free alternative into a production by walking it left to right. Each stack
// holds the attributes of the wrappers currently open, and a symbol takes the innermost value from
// the top of each, so every push needs its pop once the wrapped content has been walked.
class ProductionBuilder {
 public:
  explicit ProductionBuilder(const std::vector<std::string>& reserved_names)
      : reserved_names_(reserved_names) {}

  // One builder serves all the alternatives in turn. The production is reset here because the
  // previous result was moved out, and the stacks are empty again whenever walk has returned
  // normally.
  Production build(const Rule& alternative) {
    production_ = Production{};
    walk(alternative, true);
    return std::move(production_);
  }

 private:
  // Returns whether at least one step was pushed. at_end says that the rule sits at the last
  // position of the whole alternative, which decides whether its last step keeps the precedence
  // and associativity of the wrapper around it.
  bool walk(const Rule& rule, bool at_end) {
    switch (rule.kind) {
      case Rule::Kind::Seq: {
        bool pushed = false;
        for (size_t i = 0; i < rule.members.size(); i++) {
          // Only the last member inherits at_end. The flag goes by position, whether or not that
          // member pushes a step.
          if (walk(rule.members[i], at_end && i + 1 == rule.members.size())) pushed = true;
        }
        return pushed;
      }
      case Rule::Kind::Metadata: {
        const MetadataParams& p = rule.meta();
        bool has_prec = !p.precedence.is_none();
        bool has_assoc = p.associativity.has_value();
        if (has_prec) precedence_.push_back(p.precedence);
        if (has_assoc) associativity_.push_back(*p.associativity);
        if (p.alias) alias_.push_back(*p.alias);
        if (p.field_name) field_.push_back(*p.field_name);
        // The dynamic precedence of largest magnitude wins for the whole production, and a tie
        // keeps the one met first: 2 then -3 gives -3, while -2 then 2 stays -2. Widening before
        // abs keeps the lowest 32-bit value from overflowing.
        if (std::abs(static_cast<int64_t>(p.dynamic_precedence)) >
            std::abs(static_cast<int64_t>(production_.dynamic_precedence))) {
          production_.dynamic_precedence = p.dynamic_precedence;
        }
        bool pushed = walk(rule.content(), at_end);
        if (has_prec) {
          precedence_.pop_back();
          // A step's precedence concerns what follows it, so the last step inside a wrapper falls
          // back to the enclosing value when more content comes after. In Seq[prec 1 (Seq[a, b]),
          // c], a keeps 1 and b goes back to none; without c, b keeps 1. The pushed test matters
          // because back() would otherwise be a step from before the wrapper, or no step at all.
          if (pushed && !at_end) {
            production_.steps.back().precedence =
                precedence_.empty() ? Precedence::none() : precedence_.back();
          }
        }
        // Associativity is restored by the same rule but on its own, since a wrapper may set just
        // one of the two.
        if (has_assoc) {
          associativity_.pop_back();
          if (pushed && !at_end) {
            production_.steps.back().associativity =
                associativity_.empty() ? std::nullopt : std::optional(associativity_.back());
          }
        }
        if (p.alias) alias_.pop_back();
        if (p.field_name) field_.pop_back();
        return pushed;
      }
      case Rule::Kind::Reserved: {
        auto it = std::find(reserved_names_.begin(), reserved_names_.end(), rule.text);
        if (it == reserved_names_.end()) {
          throw GenerateError("No such reserved word set: " + rule.text);
        }
        // The id is the set's position in the grammar's list, which is also the order in which
        // flatten_grammar emits the token sets.
        reserved_.push_back(static_cast<ReservedWordSetId>(it - reserved_names_.begin()));
        bool pushed = walk(rule.content(), at_end);
        reserved_.pop_back();
        return pushed;
      }
      case Rule::Kind::Symbol: {
        ProductionStep step;
        step.symbol = rule.symbol;
        if (!precedence_.empty()) step.precedence = precedence_.back();
        if (!associativity_.empty()) step.associativity = associativity_.back();
        if (!alias_.empty()) step.alias = alias_.back();
        if (!field_.empty()) step.field_name = field_.back();
        // Outside any reserved wrapper a step uses set 0, the first one declared.
        step.reserved_word_set_id = reserved_.empty() ? 0 : reserved_.back();
        production_.steps.push_back(std::move(step));
        return true;
      }
      // Blanks add no step. Any other kind still present here would vanish without an error, so
      // repeats must already be expanded and names and tokens already replaced by symbols.
      default: return false;
    }
  }

  // Held by reference: the list must outlive the builder.
  const std::vector<std::string>& reserved_names_;
  Production production_;
  std::vector<Precedence> precedence_;
  std::vector<Associativity> associativity_;
  std::vector<Alias> alias_;
  std::vector<std::string> field_;
  std::vector<ReservedWordSetId> reserved_;
};

// Scans every step of every production, so it is called only for a variable that has an empty
// production.
bool uses_symbol(const SyntaxGrammar& grammar, Symbol symbol) {
  for (const auto& v : grammar.variables)
    for (const auto& p : v.productions)
      for (const auto& step : p.steps)
        if (step.symbol == symbol) return true;
  return false;
}

}  // namespace

SyntaxGrammar flatten_grammar(ExtractedSyntaxGrammar grammar) {
  std::vector<std::string> reserved_names;
  for (const auto& set : grammar.reserved_word_sets) reserved_names.push_back(set.name);

  SyntaxGrammar result;
  ProductionBuilder builder(reserved_names);
  for (const auto& v : grammar.variables) {
    SyntaxVariable sv{v.name, v.kind, {}};
    // Equal productions are dropped (first kept); bucketed by a hash.
    std::unordered_map<size_t, std::vector<size_t>> seen;
    for (const auto& alternative : alternatives(v.rule)) {
      Production p = builder.build(alternative);
      // The hash only picks the bucket and equality decides, so a collision cannot drop a distinct
      // production.
      auto& bucket = seen[hash_production(p)];
      bool duplicate = std::any_of(bucket.begin(), bucket.end(),
                                   [&](size_t i) { return sv.productions[i] == p; });
      if (!duplicate) {
        bucket.push_back(sv.productions.size());
        sv.productions.push_back(std::move(p));
      }
    }
    result.variables.push_back(std::move(sv));
  }

  // These checks need a second pass, because uses_symbol has to see the productions of all the
  // variables, including later ones.
  for (size_t i = 0; i < result.variables.size(); i++) {
    const SyntaxVariable& v = result.variables[i];
    Symbol symbol = Symbol::non_terminal(static_cast<uint32_t>(i));
    bool inlined = std::find(grammar.variables_to_inline.begin(), grammar.variables_to_inline.end(),
                             symbol) != grammar.variables_to_inline.end();
    for (const auto& p : v.productions) {
      // An empty production is accepted as long as no step refers to the variable, which is what
      // lets an unreferenced start rule match nothing.
      if (p.steps.empty() && uses_symbol(result, symbol)) {
        throw GenerateError("The rule `" + v.name +
                            "` matches the empty string.\n\nTree-sitter does not support syntactic "
                            "rules that match the empty string\nunless they are used only as the "
                            "grammar's start rule.\n");
      }
      // Substituting a rule that contains itself would bring the same symbol back each time, and
      // process_inlines would never finish.
      if (inlined) {
        for (const auto& step : p.steps) {
          if (step.symbol == symbol) {
            throw GenerateError("Rule `" + v.name +
                                "` cannot be inlined because it contains a reference to itself");
          }
        }
      }
    }
  }

  for (const auto& set : grammar.reserved_word_sets) {
    TokenSet tokens;
    for (Symbol s : set.reserved_words) {
      if (s.is_non_terminal()) {
        throw GenerateError("Reserved word set '" + set.name + "' contains the non-terminal rule '" +
                            result.variables[s.index].name + "'; reserved words must be tokens");
      }
      tokens.insert(s);
    }
    result.reserved_word_sets.push_back(std::move(tokens));
  }
  // Steps default to set id 0, so that entry has to exist even when the grammar declares no sets.
  if (result.reserved_word_sets.empty()) result.reserved_word_sets.emplace_back();

  result.extra_symbols = std::move(grammar.extra_symbols);
  result.expected_conflicts = std::move(grammar.expected_conflicts);
  result.external_tokens = std::move(grammar.external_tokens);
  result.supertype_symbols = std::move(grammar.supertype_symbols);
  result.variables_to_inline = std::move(grammar.variables_to_inline);
  result.word_token = grammar.word_token;
  result.precedence_orderings = std::move(grammar.precedence_orderings);
  return result;
}

}  // namespace qm
