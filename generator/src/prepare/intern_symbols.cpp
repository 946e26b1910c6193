// Interning: rule and external names become numbered symbols.
#include <unordered_map>

#include "prepare_internal.h"

namespace qm {

namespace {

// Resolves the names in the input grammar to symbols, so that later stages can work with indices.
// A table is built first from the rules and the externals, then every rule body and every list of
// names is resolved through it, in its original order. Unknown names raise an error, except in the
// inline list, where they are skipped. Visibility comes from the name, a leading underscore
// meaning hidden, and is overridden at the end for supertypes.
VariableType kind_for_name(const std::string& name) {
  return !name.empty() && name[0] == '_' ? VariableType::Hidden : VariableType::Named;
}

// The table is filled once in the constructor and only read afterwards, so rules can refer to ones
// defined later and to themselves.
class Interner {
 public:
  // Rules first, then the externals that are bare symbols; first match wins.
  explicit Interner(const InputGrammar& grammar) {
    for (size_t i = 0; i < grammar.variables.size(); i++)
      names_.emplace(grammar.variables[i].name, Symbol::non_terminal(static_cast<uint32_t>(i)));
    for (size_t i = 0; i < grammar.external_tokens.size(); i++) {
      // The index counts every external, including those that are not bare symbols, so it stays
      // equal to the position in external_tokens. With a string first and `foo` second, `foo`
      // becomes external 1.
      const Rule& e = grammar.external_tokens[i];
      if (e.kind == Rule::Kind::NamedSymbol)
        names_.emplace(e.text, Symbol::external(static_cast<uint32_t>(i)));
    }
  }

  // Leaves the reaction to an unknown name to the caller, since each list has its own error text
  // or none.
  std::optional<Symbol> lookup(const std::string& name) const {
    auto it = names_.find(name);
    if (it == names_.end()) return std::nullopt;
    return it->second;
  }

  // Returns a resolved copy and leaves the input untouched. The owner is used only in the warning
  // text and is empty for rules outside the variables.
  Rule intern(const Rule& rule, const std::string& owner) const {
    switch (rule.kind) {
      case Rule::Kind::Choice:
      case Rule::Kind::Seq: {
        // The warning changes nothing: the one-element rule is still interned and kept as it is.
        if (rule.members.size() == 1 && (rule.members[0].kind == Rule::Kind::String ||
                                         rule.members[0].kind == Rule::Kind::Pattern)) {
          emit_warning("Warning: rule " + owner +
                       " contains a `seq` or `choice` rule with a single element. This is "
                       "unnecessary.");
        }
        Rule out = rule;
        for (auto& m : out.members) m = intern(m, owner);
        return out;
      }
      case Rule::Kind::Repeat:
      case Rule::Kind::Metadata:
      case Rule::Kind::Reserved: {
        Rule out = rule;
        // Only the content is replaced; the copy keeps the wrapper's attributes or reserved set
        // name.
        out.content() = intern(rule.content(), owner);
        return out;
      }
      case Rule::Kind::NamedSymbol: {
        auto symbol = lookup(rule.text);
        if (!symbol) throw GenerateError("Undefined symbol `" + rule.text + "`");
        return Rule::sym(*symbol);
      }
      default: return rule;
    }
  }

 private:
  std::unordered_map<std::string, Symbol> names_;  // emplace keeps the first entry
};

}  // namespace

InternedGrammar intern_symbols(const InputGrammar& grammar) {
  // This has to come first, as the next check reads the first variable.
  if (grammar.variables.empty()) throw GenerateError("Grammar must have at least one rule.");
  if (kind_for_name(grammar.variables[0].name) == VariableType::Hidden) {
    throw GenerateError("A grammar's start rule must be visible.");
  }
  Interner interner(grammar);
  InternedGrammar result;

  for (const auto& v : grammar.variables) {
    result.variables.push_back(
        Variable{v.name, kind_for_name(v.name), interner.intern(v.rule, v.name)});
  }

  for (const auto& e : grammar.external_tokens) {
    Rule rule = interner.intern(e, "");
    // A bare symbol gives the external its name. If a rule has the same name, the interned symbol
    // is that rule's non-terminal, which ties the external to it. Any other form has no name to
    // take and becomes anonymous.
    if (e.kind == Rule::Kind::NamedSymbol) {
      result.external_tokens.push_back(Variable{e.text, kind_for_name(e.text), std::move(rule)});
    } else {
      result.external_tokens.push_back(Variable{"", VariableType::Anonymous, std::move(rule)});
    }
  }

  for (const auto& e : grammar.extra_symbols) result.extra_symbols.push_back(interner.intern(e, ""));

  for (const auto& name : grammar.supertype_symbols) {
    auto symbol = interner.lookup(name);
    if (!symbol) throw GenerateError("Undefined symbol `" + name + "` in grammar's supertypes array");
    result.supertype_symbols.push_back(*symbol);
  }

  for (const auto& set : grammar.reserved_words) {
    ReservedWordContext<Rule> interned{set.name, {}};
    for (const auto& w : set.reserved_words) interned.reserved_words.push_back(interner.intern(w, ""));
    result.reserved_word_sets.push_back(std::move(interned));
  }

  for (const auto& group : grammar.expected_conflicts) {
    std::vector<Symbol> symbols;
    for (const auto& name : group) {
      auto symbol = interner.lookup(name);
      if (!symbol) throw GenerateError("Undefined symbol `" + name + "` in grammar's conflicts array");
      symbols.push_back(*symbol);
    }
    result.expected_conflicts.push_back(std::move(symbols));
  }

  for (const auto& name : grammar.variables_to_inline) {
    // A name that matches nothing is dropped here without an error.
    if (auto symbol = interner.lookup(name)) result.variables_to_inline.push_back(*symbol);
  }

  if (grammar.word_token) {
    auto symbol = interner.lookup(*grammar.word_token);
    if (!symbol) {
      throw GenerateError("Undefined symbol `" + *grammar.word_token + "` as grammar's word token");
    }
    result.word_token = symbol;
  }

  // Supertypes are hidden whatever their name. This must follow both the filling of the supertype
  // list and the creation of the variables; a supertype that resolved to an external matches
  // nothing here.
  for (size_t i = 0; i < result.variables.size(); i++) {
    for (const auto& s : result.supertype_symbols) {
      if (s == Symbol::non_terminal(static_cast<uint32_t>(i))) {
        result.variables[i].kind = VariableType::Hidden;
        break;
      }
    }
  }

  result.precedence_orderings = grammar.precedence_orderings;
  return result;
}

}  // namespace qm
