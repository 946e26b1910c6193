// Token extraction: strings, patterns and token(...) rules become lexical
// variables; rules that are a single token are absorbed into the lexical
// grammar; extras, externals, the word token and reserved words are resolved.
#include <algorithm>

#include "prepare_internal.h"

namespace qm {

namespace {

// Replaces each token inside a rule by a terminal symbol and collects the tokens. `usage` runs
// parallel to `tokens` and counts the occurrences of each. Call start before rewriting a rule,
// since names and error messages come from it.
class TokenExtractor {
 public:
  std::vector<Variable> tokens;  // in creation order = terminal index order
  std::vector<size_t> usage;

  void start(const std::string& variable_name, bool is_first_rule) {
    current_ = variable_name;
    is_first_ = is_first_rule;
    counter_ = 0;
  }

  Rule rewrite(const Rule& rule) {
    switch (rule.kind) {
      case Rule::Kind::String: return Rule::sym(Symbol::terminal(extract(rule, &rule.text)));
      case Rule::Kind::Pattern: return Rule::sym(Symbol::terminal(extract(rule, nullptr)));
      case Rule::Kind::Metadata: {
        const Rule& inner = rule.content();
        if (rule.meta().is_token) {
          MetadataParams rest = rule.meta();
          rest.is_token = false;
          // A wrapper that says nothing beyond being a token is dropped, so token("if") and "if"
          // become the same terminal. With any other parameter set, the whole wrapper is kept and
          // makes a separate token.
          const Rule& target = rest == MetadataParams{} ? inner : rule;
          const std::string* literal = inner.kind == Rule::Kind::String ? &inner.text : nullptr;
          return Rule::sym(Symbol::terminal(extract(target, literal)));
        }
        Rule out = rule;
        out.content() = rewrite(inner);
        return out;
      }
      case Rule::Kind::Repeat:
      case Rule::Kind::Seq:
      case Rule::Kind::Choice:
      case Rule::Kind::Reserved: {
        Rule out = rule;
        for (auto& m : out.members) m = rewrite(m);
        return out;
      }
      default: return rule;
    }
  }

 private:
  uint32_t extract(const Rule& target, const std::string* literal) {
    // Equal rules share one terminal across the whole grammar. The name comes from the first
    // occurrence, and later ones only raise the count.
    for (size_t i = 0; i < tokens.size(); i++) {
      if (tokens[i].rule == target) {
        usage[i]++;
        return static_cast<uint32_t>(i);
      }
    }
    Variable v;
    if (literal) {
      // Only the first rule of the grammar may contain an empty string.
      if (literal->empty() && !is_first_) {
        throw GenerateError("The rule `" + current_ +
                            "` contains an empty string.\n\nTree-sitter does not support syntactic "
                            "rules that contain an empty string\nunless they are used only as the "
                            "grammar's start rule.\n");
      }
      v.name = *literal;
      v.kind = VariableType::Anonymous;
    } else {
      // Counts only newly created tokens without a literal, so a rule's first such token is named
      // `<rule>_token1`.
      counter_++;
      v.name = current_ + "_token" + std::to_string(counter_);
      v.kind = VariableType::Auxiliary;
    }
    v.rule = target;
    tokens.push_back(std::move(v));
    usage.push_back(1);
    return static_cast<uint32_t>(tokens.size() - 1);
  }

  std::string current_;
  bool is_first_ = false;
  unsigned counter_ = 0;
};

// Non-terminal renumbering after absorption: absorbed rules become their
// terminal, the others close the gaps.
class Renumberer {
 public:
  // With 4 variables and variable 1 absorbed into terminal 5, the map becomes non-terminal 0,
  // terminal 5, non-terminal 1, non-terminal 2.
  Renumberer(size_t variable_count, const std::vector<std::pair<uint32_t, uint32_t>>& absorbed)
      : map_(variable_count) {
    std::vector<std::optional<uint32_t>> to_terminal(variable_count);
    for (auto [nt, t] : absorbed) to_terminal[nt] = t;
    uint32_t removed = 0;
    for (size_t i = 0; i < variable_count; i++) {
      if (to_terminal[i]) {
        map_[i] = Symbol::terminal(*to_terminal[i]);
        removed++;
      } else {
        map_[i] = Symbol::non_terminal(static_cast<uint32_t>(i) - removed);
      }
    }
  }

  Symbol symbol(Symbol s) const {
    // Symbols of other kinds pass through unchanged, so terminals already put in by the extractor
    // are not renumbered.
    if (s.kind == SymbolType::NonTerminal && s.index < map_.size()) return map_[s.index];
    return s;
  }

  Rule rule(const Rule& r) const {
    if (r.kind == Rule::Kind::Symbol) return Rule::sym(symbol(r.symbol));
    if (r.members.empty()) return r;
    Rule out = r;
    for (auto& m : out.members) m = rule(m);
    return out;
  }

 private:
  std::vector<Symbol> map_;
};

std::string reserved_word_text(const Rule& r) {
  if (r.kind == Rule::Kind::String || r.kind == Rule::Kind::Pattern) return r.text;
  return "unknown";
}

}  // namespace

ExtractedGrammars extract_tokens(InternedGrammar grammar) {
  TokenExtractor extractor;
  for (size_t i = 0; i < grammar.variables.size(); i++) {
    auto& v = grammar.variables[i];
    extractor.start(v.name, i == 0);
    v.rule = extractor.rewrite(v.rule);
  }
  // Externals are rewritten before absorption is decided, because a token they use must count as
  // used elsewhere.
  for (auto& e : grammar.external_tokens) {
    extractor.start(e.name, false);
    e.rule = extractor.rewrite(e.rule);
  }

  // Absorb rules (other than the first) that are exactly one token used
  // nowhere else.
  std::vector<std::pair<uint32_t, uint32_t>> absorbed;
  std::vector<Variable> kept;
  for (size_t i = 0; i < grammar.variables.size(); i++) {
    auto& v = grammar.variables[i];
    if (i > 0 && v.rule.kind == Rule::Kind::Symbol && v.rule.symbol.is_terminal()) {
      uint32_t t = v.rule.symbol.index;
      Variable& token = extractor.tokens[t];
      // A hidden rule does not absorb a literal, which would lose its anonymous name to the hidden
      // one. A token with a generated name can be absorbed by a rule of any kind.
      if (extractor.usage[t] == 1 &&
          (token.kind == VariableType::Auxiliary || v.kind != VariableType::Hidden)) {
        token.name = v.name;
        token.kind = v.kind;
        absorbed.emplace_back(static_cast<uint32_t>(i), t);
        continue;
      }
    }
    kept.push_back(std::move(v));
  }
  // Built only when all absorptions are known, since a rule can refer to variables that come after
  // it.
  const Renumberer renumber(grammar.variables.size(), absorbed);
  for (auto& v : kept) v.rule = renumber.rule(v.rule);

  ExtractedGrammars result;
  ExtractedSyntaxGrammar& syntax = result.syntax;
  ExtractedLexicalGrammar& lexical = result.lexical;

  for (const auto& group : grammar.expected_conflicts) {
    std::vector<Symbol> symbols;
    for (Symbol s : group) symbols.push_back(renumber.symbol(s));
    // Renumbering can change the order of the symbols, so each group is sorted again, which also
    // brings duplicates together for removal.
    std::sort(symbols.begin(), symbols.end());
    symbols.erase(std::unique(symbols.begin(), symbols.end()), symbols.end());
    syntax.expected_conflicts.push_back(std::move(symbols));
  }
  for (Symbol s : grammar.supertype_symbols) syntax.supertype_symbols.push_back(renumber.symbol(s));
  for (Symbol s : grammar.variables_to_inline) syntax.variables_to_inline.push_back(renumber.symbol(s));

  for (const auto& extra : grammar.extra_symbols) {
    if (extra.kind == Rule::Kind::Symbol) {
      syntax.extra_symbols.push_back(renumber.symbol(extra.symbol));
      continue;
    }
    bool matched = false;
    for (size_t t = 0; t < extractor.tokens.size(); t++) {
      // An extra that is also a token of some rule must stay a visible terminal for the parser.
      // One that no rule uses is left to the lexer as a separator. Absorption changes a token's
      // name and kind but not its rule, so the comparison still works.
      if (extractor.tokens[t].rule == extra) {
        syntax.extra_symbols.push_back(Symbol::terminal(static_cast<uint32_t>(t)));
        matched = true;
        break;
      }
    }
    if (!matched) lexical.separators.push_back(extra);
  }

  for (const auto& e : grammar.external_tokens) {
    Rule rule = renumber.rule(e.rule);
    if (rule.kind != Rule::Kind::Symbol) {
      throw GenerateError("Non-symbol rules cannot be used as external tokens");
    }
    Symbol s = rule.symbol;
    if (s.is_non_terminal()) {
      // The index is already renumbered, so it refers to `kept`, not to the original variables.
      throw GenerateError("Rule '" + kept[s.index].name +
                          "' cannot be used as both an external token and a non-terminal rule");
    }
    ExternalToken token;
    if (s.is_terminal()) {
      // The external shares its name with the internal token and records the link to it, but keeps
      // its own kind.
      token.name = extractor.tokens[s.index].name;
      token.kind = e.kind;
      token.corresponding_internal_token = s;
    } else {
      token.name = e.name;
      token.kind = e.kind;
    }
    syntax.external_tokens.push_back(std::move(token));
  }

  if (grammar.word_token) {
    Symbol word = renumber.symbol(*grammar.word_token);
    if (word.is_non_terminal()) {
      const Variable& v = kept[word.index];
      std::string message = "Non-terminal symbol '" + v.name + "' cannot be used as the word token";
      // Two rules made of the same token give it a usage of 2, so neither is absorbed and both
      // stay non-terminals. Naming the duplicate explains the error.
      for (size_t i = 0; i < kept.size(); i++) {
        if (i != word.index && kept[i].rule == v.rule) {
          message += ", because its rule is duplicated in '" + kept[i].name + "'";
          break;
        }
      }
      throw GenerateError(message + "\n");
    }
    syntax.word_token = word;
  }

  for (const auto& set : grammar.reserved_word_sets) {
    ReservedWordContext<Symbol> context{set.name, {}};
    for (const auto& word : set.reserved_words) {
      if (word.kind == Rule::Kind::Symbol) {
        context.reserved_words.push_back(renumber.symbol(word.symbol));
        continue;
      }
      // Reserved words are only looked up, never extracted, so a word that no rule or external
      // uses as a token is rejected.
      auto it = std::find_if(extractor.tokens.begin(), extractor.tokens.end(),
                             [&](const Variable& t) { return t.rule == word; });
      if (it == extractor.tokens.end()) {
        throw GenerateError("Reserved word '" + reserved_word_text(word) + "' must be a token");
      }
      context.reserved_words.push_back(
          Symbol::terminal(static_cast<uint32_t>(it - extractor.tokens.begin())));
    }
    syntax.reserved_word_sets.push_back(std::move(context));
  }

  // Moved out last, because the steps above still read names and rules from `kept` and the
  // extractor's tokens.
  syntax.variables = std::move(kept);
  syntax.precedence_orderings = std::move(grammar.precedence_orderings);
  lexical.variables = std::move(extractor.tokens);
  return result;
}

}  // namespace qm
