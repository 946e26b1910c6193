// Repeat expansion: every one-or-more repetition becomes an auxiliary
// non-terminal `<rule>_repeat<N>` with the productions (self self) and the
// repeated content. Equal contents share one auxiliary across all rules.
#include <algorithm>
#include <unordered_map>

#include "prepare_internal.h"

namespace qm {

namespace {

class RepeatExpander {
 public:
  explicit RepeatExpander(size_t variable_count) : base_(variable_count) {}

  std::vector<Variable> auxiliaries;

  // Auxiliary names are numbered from 1 within each rule. A repetition found in `shared_` uses up
  // no number.
  void start(const std::string& rule_name) {
    rule_name_ = rule_name;
    counter_ = 0;
  }

  // Works depth first, so a nested repetition is already a symbol when the content around it is
  // looked up. In rule r, repeat(seq(a, repeat(b))) gives r_repeat1 for b, then r_repeat2 for
  // seq(a, r_repeat1).
  Rule expand(const Rule& rule) {
    switch (rule.kind) {
      case Rule::Kind::Choice:
      case Rule::Kind::Seq:
      case Rule::Kind::Metadata: {
        Rule out = rule;
        for (auto& m : out.members) m = expand(m);
        return out;
      }
      case Rule::Kind::Repeat: {
        Rule content = expand(rule.content());
        auto it = shared_.find(content);
        if (it != shared_.end()) return Rule::sym(it->second);
        counter_++;
        // The index the auxiliary will have once it is appended after the original variables: with
        // 10 variables, the third auxiliary gets 12.
        Symbol s = Symbol::non_terminal(static_cast<uint32_t>(base_ + auxiliaries.size()));
        shared_.emplace(content, s);
        auxiliaries.push_back(Variable{rule_name_ + "_repeat" + std::to_string(counter_),
                                       VariableType::Auxiliary, recursion(s, std::move(content))});
        return Rule::sym(s);
      }
      default: return rule;
    }
  }

  static Rule recursion(Symbol s, Rule content) {
    return Rule::choice({Rule::seq({Rule::sym(s), Rule::sym(s)}), std::move(content)});
  }

 private:
  size_t base_;
  std::string rule_name_;
  unsigned counter_ = 0;
  std::unordered_map<Rule, Symbol, RuleHash> shared_;
};

}  // namespace

ExtractedSyntaxGrammar expand_repeats(ExtractedSyntaxGrammar grammar) {
  RepeatExpander expander(grammar.variables.size());
  for (size_t i = 0; i < grammar.variables.size(); i++) {
    Variable& v = grammar.variables[i];
    expander.start(v.name);
    // No auxiliary is made for the outer repetition here, and its content is not entered in the
    // shared map.
    if (v.kind == VariableType::Hidden && v.rule.kind == Rule::Kind::Repeat) {
      // A hidden rule that is one repetition becomes the repetition itself.
      Symbol self = Symbol::non_terminal(static_cast<uint32_t>(i));
      Rule content = expander.expand(v.rule.content());
      v.rule = RepeatExpander::recursion(self, std::move(content));
      v.kind = VariableType::Auxiliary;
      // The rule now refers to itself, so it can no longer be replaced by its content.
      std::erase(grammar.variables_to_inline, self);
    } else {
      v.rule = expander.expand(v.rule);
    }
  }
  // Appended in creation order, as the indices handed out assume, and after the loop, so that `v`
  // is not invalidated by a growing vector.
  for (auto& aux : expander.auxiliaries) grammar.variables.push_back(std::move(aux));
  return grammar;
}

}  // namespace qm
