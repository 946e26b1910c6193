// Grammar preparation driver, and readable forms of rules and of the
// prepared grammar for debugging.
#include <sstream>

#include "prepare.h"
#include "prepare_internal.h"

namespace qm {

// Runs the preparation steps in order and renders their results as text. Validation works on the
// raw names before interning; the syntax half then goes through repeat expansion and flattening
// while the lexical half is expanded on its own. Default aliases are extracted before the inline
// map is built, because extraction edits the productions that inlining copies and indexes. The
// formatters below build on one another, from symbols and rules up to productions and the full
// dump, and none of them changes the grammar.
PreparedGrammar prepare_grammar(const InputGrammar& grammar) {
  validate_precedences(grammar);
  validate_indirect_recursion(grammar);
  InternedGrammar interned = intern_symbols(grammar);
  ExtractedGrammars extracted = extract_tokens(std::move(interned));
  // Only the syntax half is moved out, so the lexical half can still be read two lines further on.
  ExtractedSyntaxGrammar expanded = expand_repeats(std::move(extracted.syntax));
  SyntaxGrammar syntax = flatten_grammar(std::move(expanded));
  LexicalGrammar lexical = expand_tokens(extracted.lexical);

  PreparedGrammar prepared;
  prepared.syntax = std::move(syntax);
  prepared.lexical = std::move(lexical);
  prepared.simple_aliases = extract_default_aliases(prepared.syntax);
  // Must come last: the map stores variable, production and step positions, and a later change to
  // the productions would leave them pointing at the wrong steps.
  prepared.inlines = process_inlines(prepared.syntax, prepared.lexical);
  return prepared;
}

// --------------------------------------------------------------- display

namespace {

const char* kind_name(VariableType kind) {
  switch (kind) {
    case VariableType::Hidden: return "Hidden";
    case VariableType::Auxiliary: return "Auxiliary";
    case VariableType::Anonymous: return "Anonymous";
    case VariableType::Named: return "Named";
  }
  // Reached only by a value outside the enumeration, as every named kind returns above.
  return "?";
}

// The long form used by format_rule; format_production prints the shorter Precedence::to_string
// instead.
std::string format_precedence(const Precedence& p) {
  switch (p.kind) {
    case PrecedenceKind::Integer: return "Integer(" + std::to_string(p.value) + ")";
    case PrecedenceKind::Name: return "Name(\"" + p.name + "\")";
    case PrecedenceKind::None: break;
  }
  return "None";
}

// Quotes mark an anonymous alias: `<x>` is named, `<"x">` is not.
std::string format_alias(const Alias& a) {
  return a.is_named ? "<" + a.value + ">" : "<\"" + a.value + "\">";
}

}  // namespace

// Needs no grammar, so it works at any stage and serves as the fallback when an index has no name.
// Indices count separately for each kind: T(0) and NT(0) are unrelated.
std::string format_symbol(Symbol s) {
  switch (s.kind) {
    case SymbolType::External: return "EXT(" + std::to_string(s.index) + ")";
    case SymbolType::End: return "END";
    case SymbolType::EndOfNonTerminalExtra: return "EONTE";
    case SymbolType::Terminal: return "T(" + std::to_string(s.index) + ")";
    case SymbolType::NonTerminal: return "NT(" + std::to_string(s.index) + ")";
  }
  return "?";
}

// Recurses through the rule and prints its exact nesting. Text is inserted without escaping, so a
// quote inside a string or pattern appears as it is.
std::string format_rule(const Rule& rule) {
  auto list = [](const std::vector<Rule>& members) {
    std::string out;
    for (size_t i = 0; i < members.size(); i++) {
      if (i) out += ", ";
      out += format_rule(members[i]);
    }
    return out;
  };
  switch (rule.kind) {
    case Rule::Kind::Blank: return "Blank";
    case Rule::Kind::String: return "String(\"" + rule.text + "\")";
    case Rule::Kind::Pattern: return "Pattern(\"" + rule.text + "\", \"" + rule.flags + "\")";
    case Rule::Kind::NamedSymbol: return "NamedSymbol(" + rule.text + ")";
    case Rule::Kind::Symbol: return format_symbol(rule.symbol);
    case Rule::Kind::Choice: return "Choice[" + list(rule.members) + "]";
    case Rule::Kind::Seq: return "Seq[" + list(rule.members) + "]";
    case Rule::Kind::Repeat: return "Repeat(" + format_rule(rule.content()) + ")";
    case Rule::Kind::Reserved:
      return "Reserved{" + rule.text + "}(" + format_rule(rule.content()) + ")";
    case Rule::Kind::Metadata: {
      const MetadataParams& p = rule.meta();
      // Only attributes that are set are listed, in a fixed order, so equal metadata prints
      // equally. A dynamic precedence of 0 counts as unset, and a wrapper with nothing set prints
      // as `M{}(...)`.
      std::vector<std::string> parts;
      if (!p.precedence.is_none()) parts.push_back("prec " + format_precedence(p.precedence));
      if (p.associativity) parts.push_back(*p.associativity == Associativity::Left ? "Left" : "Right");
      if (p.dynamic_precedence) parts.push_back("dyn " + std::to_string(p.dynamic_precedence));
      if (p.is_token) parts.push_back("is_token");
      if (p.is_main_token) parts.push_back("is_main_token");
      if (p.alias) {
        parts.push_back("alias \"" + p.alias->value + "\"" + (p.alias->is_named ? " named" : ""));
      }
      if (p.field_name) parts.push_back("field \"" + *p.field_name + "\"");
      std::string out = "M{";
      for (size_t i = 0; i < parts.size(); i++) {
        if (i) out += ", ";
        out += parts[i];
      }
      return out + "}(" + format_rule(rule.content()) + ")";
    }
  }
  return "?";
}

std::string format_production(const Production& production,
                              const std::function<std::string(Symbol)>& name_of) {
  // Handled apart so that an empty production shows up as text instead of a blank line; its
  // dynamic precedence is still reported.
  if (production.steps.empty()) {
    return production.dynamic_precedence
               ? "(empty) dyn=" + std::to_string(production.dynamic_precedence)
               : "(empty)";
  }
  std::string out;
  for (size_t i = 0; i < production.steps.size(); i++) {
    const ProductionStep& step = production.steps[i];
    if (i) out += ' ';
    out += name_of(step.symbol);
    if (step.alias) out += format_alias(*step.alias);
    if (step.field_name) {
      out += '[';
      out += *step.field_name;
      out += ']';
    }
    // One pair of brackets serves both values, so a step with only an associativity still prints
    // its empty precedence in front of the `,L` or `,R`.
    if (!step.precedence.is_none() || step.associativity) {
      out += '(';
      out += step.precedence.to_string();
      if (step.associativity) out += *step.associativity == Associativity::Left ? ",L" : ",R";
      out += ")";
    }
    // Set 0 is what flattening gives to steps outside any reserved wrapper, so printing it would
    // only add noise.
    if (step.reserved_word_set_id != 0) {
      out += "{#";
      out += std::to_string(step.reserved_word_set_id);
      out += '}';
    }
  }
  if (production.dynamic_precedence) out += " dyn=" + std::to_string(production.dynamic_precedence);
  return out;
}

// Prints the sections in a fixed order, numbering entries by their position, so an index seen in
// one section can be looked up in another.
std::string dump_prepared_grammar(const PreparedGrammar& grammar) {
  const SyntaxGrammar& syntax = grammar.syntax;
  const LexicalGrammar& lexical = grammar.lexical;
  // Bounds are checked so that the dump can still be printed for a grammar with bad indices. Such
  // a symbol falls through to its numbered form.
  auto name_of = [&](Symbol s) -> std::string {
    switch (s.kind) {
      case SymbolType::Terminal:
        if (s.index < lexical.variables.size()) return lexical.variables[s.index].name;
        break;
      case SymbolType::NonTerminal:
        if (s.index < syntax.variables.size()) return syntax.variables[s.index].name;
        break;
      case SymbolType::External:
        if (s.index < syntax.external_tokens.size()) return syntax.external_tokens[s.index].name;
        break;
      case SymbolType::End: return "end";
      case SymbolType::EndOfNonTerminalExtra: return "end_of_nonterminal_extra";
    }
    return format_symbol(s);
  };
  // Gives both index and name, such as `NT(2) _expr`. When no name is found the index form appears
  // twice, as in `T(9) T(9)`, which makes a dangling symbol easy to spot.
  auto labelled = [&](Symbol s) { return format_symbol(s) + " " + name_of(s); };
  auto symbol_list = [&](const std::vector<Symbol>& symbols) {
    // An explicit marker tells an empty list from a missing line.
    if (symbols.empty()) return std::string("(none)");
    std::string out;
    for (size_t i = 0; i < symbols.size(); i++) out += (i ? ", " : "") + labelled(symbols[i]);
    return out;
  };

  std::ostringstream out;
  out << "syntax variables (" << syntax.variables.size() << "):\n";
  for (size_t i = 0; i < syntax.variables.size(); i++) {
    const SyntaxVariable& v = syntax.variables[i];
    out << "  NT(" << i << ") " << v.name << " [" << kind_name(v.kind) << "]\n";
    for (size_t p = 0; p < v.productions.size(); p++) {
      out << "    " << p << ": " << format_production(v.productions[p], name_of) << "\n";
    }
  }

  out << "lexical variables (" << lexical.variables.size() << ", " << lexical.nfa.states.size()
      << " NFA states):\n";
  for (size_t i = 0; i < lexical.variables.size(); i++) {
    const LexicalVariable& v = lexical.variables[i];
    out << "  T(" << i << ") " << v.name << " [" << kind_name(v.kind)
        << "] implicit precedence " << v.implicit_precedence << ", start state " << v.start_state
        << "\n";
  }

  out << "external tokens (" << syntax.external_tokens.size() << "):\n";
  for (size_t i = 0; i < syntax.external_tokens.size(); i++) {
    const ExternalToken& e = syntax.external_tokens[i];
    out << "  EXT(" << i << ") " << e.name << " [" << kind_name(e.kind) << "]";
    // Shown only for an external that is tied to a token the lexical grammar also defines.
    if (e.corresponding_internal_token) {
      out << " = " << labelled(*e.corresponding_internal_token);
    }
    out << "\n";
  }

  out << "extra symbols: " << symbol_list(syntax.extra_symbols) << "\n";
  out << "word token: " << (syntax.word_token ? labelled(*syntax.word_token) : "none") << "\n";
  out << "supertypes: " << symbol_list(syntax.supertype_symbols) << "\n";
  out << "inline: " << symbol_list(syntax.variables_to_inline) << "\n";
  out << "expected conflicts:\n";
  for (const auto& group : syntax.expected_conflicts) out << "  [" << symbol_list(group) << "]\n";
  out << "precedence orderings:\n";
  for (const auto& list : syntax.precedence_orderings) {
    out << "  [";
    for (size_t i = 0; i < list.size(); i++) {
      // Entries that are symbols print as `$.name`, and precedence names go in single quotes, so
      // the two stay distinct even when they share a name.
      out << (i ? ", " : "") << (list[i].is_symbol ? "$." + list[i].name : "'" + list[i].name + "'");
    }
    out << "]\n";
  }
  out << "reserved word sets:\n";
  for (size_t i = 0; i < syntax.reserved_word_sets.size(); i++) {
    // The number is the id that format_production shows as `{#id}`; set 0 is listed here although
    // steps do not show it.
    out << "  #" << i << ": " << symbol_list(syntax.reserved_word_sets[i].symbols()) << "\n";
  }
  out << "simple aliases:\n";
  for (const auto& [symbol, alias] : grammar.simple_aliases) {
    out << "  " << labelled(symbol) << " -> " << alias.value << (alias.is_named ? " (named)" : " (anonymous)")
        << "\n";
  }

  out << "inline productions (" << grammar.inlines.productions.size() << "):\n";
  for (size_t i = 0; i < grammar.inlines.productions.size(); i++) {
    // These numbers are the targets of the arrows in the inline map below.
    out << "  #" << i << ": " << format_production(grammar.inlines.productions[i], name_of) << "\n";
  }
  out << "inline map:\n";
  // Keys in grammar order: the syntax productions, then the inline ones.
  auto print_keys = [&](const Production& p, uint32_t variable, uint32_t production,
                        const std::string& label) {
    // Asks the map about each step instead of iterating over it, so the output follows the
    // grammar's order rather than the map's. A null result means that nothing is inlined at that
    // step.
    for (uint32_t step = 0; step < p.steps.size(); step++) {
      if (const auto* indices = grammar.inlines.inlined_productions(variable, production, step)) {
        out << "  " << label << ", step " << step << " ->";
        for (size_t index : *indices) out << " #" << index;
        out << "\n";
      }
    }
  };
  for (uint32_t v = 0; v < syntax.variables.size(); v++) {
    const auto& var = syntax.variables[v];
    for (uint32_t k = 0; k < var.productions.size(); k++)
      print_keys(var.productions[k], v, k, var.name + " production " + std::to_string(k));
  }
  // Inline productions can have entries of their own, because a substitution resolves a single
  // position and may leave further inlined symbols after it. A special constant takes the place of
  // the variable index in their keys.
  for (uint32_t k = 0; k < grammar.inlines.productions.size(); k++)
    print_keys(grammar.inlines.productions[k], InlinedProductionMap::kInlineProductions, k,
               "inline production #" + std::to_string(k));
  // The text is returned, not printed, so the caller chooses where it goes.
  return out.str();
}

}  // namespace qm
