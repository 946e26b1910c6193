// Grammar preparation: token extraction, repeat expansion, flattening,
// default aliases and the inline map, step by step and as a whole.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "front_test_util.h"
#include "pipeline.h"
#include "prepare/prepare_internal.h"

namespace qm {
namespace {

using front_test::error_of;
using front_test::json_from_js;

std::string data_path(const std::string& name) { return std::string(QM_TEST_DATA_DIR) + "/" + name; }

// Every step except the NFA construction. The lexical grammar handed to
// process_inlines carries only the token names and kinds.
struct Stages {
  // Results are kept per stage so that a test can check one step in isolation. They are filled
  // from top to bottom, each step reading what earlier ones produced.
  InternedGrammar interned;
  ExtractedGrammars extracted;
  ExtractedSyntaxGrammar expanded;
  SyntaxGrammar flat;  // before default aliases
  // Starts as a copy of flat and then goes through default alias extraction, so an alias mark can
  // be present in flat and gone here.
  SyntaxGrammar syntax;
  LexicalGrammar lexical;
  AliasMap aliases;
  InlinedProductionMap inlines;

  // Resolves a symbol by its index in the list for its kind. This works once run_stages has filled
  // lexical and syntax, and at() throws on an index out of range instead of reading past the end.
  // Other kinds have no name list here and fall back to format_symbol.
  std::string name_of(Symbol s) const {
    switch (s.kind) {
      case SymbolType::Terminal: return lexical.variables.at(s.index).name;
      case SymbolType::NonTerminal: return syntax.variables.at(s.index).name;
      case SymbolType::External: return syntax.external_tokens.at(s.index).name;
      default: return format_symbol(s);
    }
  }
  // Renders the productions of the named variable in g as text, in their stored order. Symbol
  // names still come from this object's syntax and lexical lists, so g must use the same
  // numbering, as flat and syntax do. An unknown name gives an empty list rather than an error.
  std::vector<std::string> productions(const SyntaxGrammar& g, const std::string& variable) const {
    std::vector<std::string> out;
    for (const auto& v : g.variables) {
      if (v.name != variable) continue;
      for (const auto& p : v.productions)
        out.push_back(format_production(p, [&](Symbol s) { return name_of(s); }));
    }
    return out;
  }
  std::vector<std::string> productions(const std::string& variable) const {
    return productions(syntax, variable);
  }
  // Throws on an unknown name because there is no object to return a reference to, whereas
  // productions() can answer with an empty list.
  const SyntaxVariable& variable(const std::string& name) const {
    for (const auto& v : syntax.variables)
      if (v.name == name) return v;
    throw std::runtime_error("no variable " + name);
  }
};

// Runs the steps in their required order and leaves any exception to the caller, which is how the
// error cases below get their messages. Both validations come before interning and work on the
// parsed input, where rules still refer to each other by name.
std::unique_ptr<Stages> run_stages(const std::string& json_text) {
  auto s = std::make_unique<Stages>();
  InputGrammar input = parse_grammar(json_text);
  validate_precedences(input);
  validate_indirect_recursion(input);
  s->interned = intern_symbols(input);
  s->extracted = extract_tokens(s->interned);
  s->expanded = expand_repeats(s->extracted.syntax);
  s->flat = flatten_grammar(s->expanded);
  // The copy must be taken here, because the next steps work on syntax in place and the tests
  // compare the productions before and after alias extraction.
  s->syntax = s->flat;
  // Keeps the order of the extracted tokens, so T(i) is still entry i. It has to run before
  // process_inlines, which receives this list, and before name_of is used on a terminal.
  for (const auto& v : s->extracted.lexical.variables) s->lexical.variables.push_back({v.name, v.kind, 0, 0});
  s->aliases = extract_default_aliases(s->syntax);
  s->inlines = process_inlines(s->syntax, s->lexical);
  return s;
}

std::unique_ptr<Stages> run_js(const std::string& source) { return run_stages(json_from_js(source)); }

// Builds a complete grammar source around the rule text. The extra text lands at the top level
// before the rules, so it must bring its own trailing comma, and an empty one adds nothing.
std::string grammar_js(const std::string& rules, const std::string& extra = "") {
  return "module.exports = grammar({\n  name: 'test',\n" + extra + "  rules: {\n" + rules +
         "\n  },\n});\n";
}

using Lines = std::vector<std::string>;

// ------------------------------------------------------ worked example

class FrontExample : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so the example is loaded and processed a single
  // time. The static pointer takes ownership through release(), and the tests share the result, so
  // they must treat it as read-only.
  static void SetUpTestSuite() {
    json_ = new std::string(load_grammar_json(data_path("front_example/grammar.js")));
    stages_ = run_stages(*json_).release();
  }
  // Frees what the set-up released from its smart pointer, once the last test of the suite has
  // finished.
  static void TearDownTestSuite() {
    delete stages_;
    delete json_;
  }
  static std::string* json_;
  static Stages* stages_;
};
std::string* FrontExample::json_ = nullptr;
Stages* FrontExample::stages_ = nullptr;

// Indices follow the order of the names below, and later expectations such as NT(7) depend on it.
// A leading underscore makes a variable Hidden. At this stage the literal external token has no
// name yet; token extraction later gives it the name \";\".
TEST_F(FrontExample, Interning) {
  const InternedGrammar& g = stages_->interned;
  const char* names[] = {"program", "_statement", "block", "assignment", "call", "_expr", "binary", "_atom",
                         "paren", "string", "escape", "identifier", "number", "_tag", "comment"};
  ASSERT_EQ(g.variables.size(), std::size(names));
  for (size_t i = 0; i < std::size(names); i++) {
    EXPECT_EQ(g.variables[i].name, names[i]);
    EXPECT_EQ(g.variables[i].kind, names[i][0] == '_' ? VariableType::Hidden : VariableType::Named);
  }
  ASSERT_EQ(g.external_tokens.size(), 2u);
  EXPECT_EQ(format_rule(g.external_tokens[0].rule), "EXT(0)");
  EXPECT_EQ(g.external_tokens[1].name, "");
  EXPECT_EQ(g.external_tokens[1].kind, VariableType::Anonymous);
  EXPECT_EQ(format_rule(g.external_tokens[1].rule), "String(\";\")");
  // Index 5 is _expr: NT(7) is _atom, NT(6) is binary and EXT(0) is the first external token,
  // heredoc.
  EXPECT_EQ(format_rule(g.variables[5].rule), "Choice[NT(7), NT(6), EXT(0)]");
}

// The row position is the terminal number used in the rest of the suite, so T(3) is \";\" and
// T(12) is identifier. Two rows are named \"(\" because tokens are told apart by their rule: the
// one at 4 carries token metadata and the one at 8 is the plain literal.
TEST_F(FrontExample, Tokens) {
  struct Row {
    const char* name;
    VariableType kind;
    const char* rule;
  };
  using VT = VariableType;
  const Row rows[] = {
      {"{", VT::Anonymous, "String(\"{\")"},
      {"}", VT::Anonymous, "String(\"}\")"},
      {"=", VT::Anonymous, "String(\"=\")"},
      {";", VT::Anonymous, "String(\";\")"},
      {"(", VT::Anonymous, "M{is_token, is_main_token}(String(\"(\"))"},
      {",", VT::Anonymous, "String(\",\")"},
      {")", VT::Anonymous, "String(\")\")"},
      {"+", VT::Anonymous, "String(\"+\")"},
      {"(", VT::Anonymous, "String(\"(\")"},
      {"\"", VT::Anonymous, "String(\"\"\")"},
      {"string_token1", VT::Auxiliary, "Pattern(\"[^\"\\\\]+\", \"\")"},
      {"escape", VT::Named, "M{is_token, is_main_token}(Pattern(\"\\\\.\", \"\"))"},
      {"identifier", VT::Named, "Pattern(\"[a-z_]+\", \"\")"},
      {"number", VT::Named, "Seq[Pattern(\"\\d+\", \"\"), Choice[Seq[String(\".\"), Pattern(\"\\d+\", \"\")], Blank]]"},
      {"_tag", VT::Hidden, "Pattern(\"@[a-z]+\", \"\")"},
      {"comment", VT::Named, "Seq[String(\"#\"), Pattern(\".*\", \"\")]"},
  };
  const auto& lexical = stages_->extracted.lexical;
  ASSERT_EQ(lexical.variables.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lexical.variables[i].name, rows[i].name);
    EXPECT_EQ(lexical.variables[i].kind, rows[i].kind);
    EXPECT_EQ(format_rule(lexical.variables[i].rule), rows[i].rule);
  }
  // The whitespace pattern becomes a lexical separator and takes no terminal number, unlike the
  // comment rule, which is a token and shows up among the extra symbols below.
  ASSERT_EQ(lexical.separators.size(), 1u);
  EXPECT_EQ(format_rule(lexical.separators[0]), "Pattern(\"\\s\", \"\")");

  const auto& syntax = stages_->extracted.syntax;
  std::vector<std::string> names;
  for (const auto& v : syntax.variables) names.push_back(v.name);
  // Of the 15 interned variables, the last five (escape, identifier, number, _tag and comment)
  // have turned into tokens, which leaves ten. Since those five were at the end, the remaining
  // indices are unchanged here.
  EXPECT_EQ(names, (Lines{"program", "_statement", "block", "assignment", "call", "_expr", "binary",
                          "_atom", "paren", "string"}));
  EXPECT_EQ(syntax.extra_symbols, std::vector<Symbol>{Symbol::terminal(15)});
  EXPECT_EQ(syntax.word_token, std::optional<Symbol>(Symbol::terminal(12)));
  EXPECT_EQ(syntax.variables_to_inline, std::vector<Symbol>{Symbol::non_terminal(7)});
  ASSERT_EQ(syntax.external_tokens.size(), 2u);
  EXPECT_EQ(syntax.external_tokens[0].name, "heredoc");
  EXPECT_EQ(syntax.external_tokens[0].kind, VariableType::Named);
  // No internal token has the heredoc rule, so there is nothing to correspond to. The external
  // \";\" is also used as a literal in the rules and is therefore tied to T(3).
  EXPECT_EQ(syntax.external_tokens[0].corresponding_internal_token, std::nullopt);
  EXPECT_EQ(syntax.external_tokens[1].name, ";");
  EXPECT_EQ(syntax.external_tokens[1].kind, VariableType::Anonymous);
  EXPECT_EQ(syntax.external_tokens[1].corresponding_internal_token,
            std::optional<Symbol>(Symbol::terminal(3)));
  // Variable 7 is _atom. References to rules that became tokens are now terminals, while string
  // and paren remain NT(9) and NT(8). The alias on _tag is still attached to the reference.
  EXPECT_EQ(format_rule(syntax.variables[7].rule), "Choice[T(12), T(13), NT(9), NT(8), M{alias \"tag\" named}(T(14))]");
}

// The ten syntax variables are followed by three generated ones, numbered 10 to 12. A repetition
// becomes a choice between two copies of itself and its content, so it matches one or more items
// and never nothing. A content that is itself a choice is merged into the outer one, as in
// string_repeat1.
TEST_F(FrontExample, Repeats) {
  const auto& g = stages_->expanded;
  ASSERT_EQ(g.variables.size(), 13u);
  struct Row {
    const char* name;
    const char* rule;
  };
  const Row rows[] = {
      {"program_repeat1", "Choice[Seq[NT(10), NT(10)], NT(1)]"},
      {"call_repeat1", "Choice[Seq[NT(11), NT(11)], Seq[T(5), NT(5)]]"},
      {"string_repeat1", "Choice[Seq[NT(12), NT(12)], T(10), T(11)]"},
  };
  for (size_t i = 0; i < std::size(rows); i++) {
    EXPECT_EQ(g.variables[10 + i].name, rows[i].name);
    EXPECT_EQ(g.variables[10 + i].kind, VariableType::Auxiliary);
    EXPECT_EQ(format_rule(g.variables[10 + i].rule), rows[i].rule);
  }
  // The zero case of a repeat is expressed where it is used, as a choice with Blank, because the
  // generated variable must not match the empty string.
  EXPECT_EQ(format_rule(g.variables[0].rule), "Choice[NT(10), Blank]");
  EXPECT_EQ(format_rule(g.variables[2].rule), "Seq[T(0), Choice[NT(10), Blank], T(1)]");
}

// In the expected text, square brackets hold a field name, angle brackets an alias, and round
// brackets directly after a symbol its precedence and associativity.
TEST_F(FrontExample, Productions) {
  const Stages& s = *stages_;
  // An optional part yields the production with it first and the one without it second. The call
  // rule nests two of them, one inside the other, which gives three productions rather than four:
  // a further argument cannot appear without a first one.
  const std::vector<std::pair<std::string, Lines>> expected = {
      {"program", {"program_repeat1", "(empty)"}},
      {"_statement", {"assignment", "call", "block"}},
      {"block", {"{ program_repeat1 }", "{ }"}},
      {"assignment", {"identifier[left] = _expr[right] ;"}},
      {"call",
       {"identifier<callee> ( _expr call_repeat1 ) ;", "identifier<callee> ( _expr ) ;",
        "identifier<callee> ( ) ;"}},
      {"_expr", {"_atom", "binary", "heredoc"}},
      {"binary", {"_expr[left](1,L) +(1,L) _expr[right](1,L)"}},
      {"_atom", {"identifier", "number", "string", "paren", "_tag<tag>"}},
      {"paren", {"( _expr )"}},
      {"string", {"\" string_repeat1 \"", "\" \""}},
      {"program_repeat1", {"program_repeat1 program_repeat1", "_statement"}},
      {"call_repeat1", {"call_repeat1 call_repeat1", ", _expr"}},
      {"string_repeat1", {"string_repeat1 string_repeat1", "string_token1", "escape"}},
  };
  // Compared by index as well as by name, so a change in variable order fails even when the
  // productions themselves are right.
  ASSERT_EQ(s.flat.variables.size(), expected.size());
  for (size_t i = 0; i < expected.size(); i++) {
    EXPECT_EQ(s.flat.variables[i].name, expected[i].first);
    EXPECT_EQ(s.productions(s.flat, expected[i].first), expected[i].second);
  }
  // The two `(` tokens: the immediate one in call, the plain one in paren.
  EXPECT_EQ(s.flat.variables[4].productions[0].steps[1].symbol, Symbol::terminal(4));
  EXPECT_EQ(s.flat.variables[8].productions[0].steps[0].symbol, Symbol::terminal(8));
  ASSERT_EQ(s.flat.reserved_word_sets.size(), 1u);
  EXPECT_TRUE(s.flat.reserved_word_sets[0].empty());
}

// T(14), _tag, is aliased wherever it occurs, so its alias becomes the default and the mark leaves
// the production. The identifier token keeps its callee alias in place, because it also occurs
// without one in assignment and _atom.
TEST_F(FrontExample, DefaultAliases) {
  const Stages& s = *stages_;
  ASSERT_EQ(s.aliases.size(), 1u);
  EXPECT_EQ(s.aliases.begin()->first, Symbol::terminal(14));
  EXPECT_EQ(s.aliases.begin()->second, (Alias{"tag", true}));
  EXPECT_EQ(s.productions("_atom"), (Lines{"identifier", "number", "string", "paren", "_tag"}));
  EXPECT_EQ(s.productions("call")[2], "identifier<callee> ( ) ;");
}

// _expr is variable 5 and its production 0 is the single step _atom, which is marked for inlining.
// The map therefore has one entry, for (5, 0, 0), listing the five replacements by their index in
// inlines.productions. The last one reads _tag without its alias because default aliases were
// extracted first.
TEST_F(FrontExample, InlineMap) {
  const Stages& s = *stages_;
  std::vector<std::string> inline_productions;
  for (const auto& p : s.inlines.productions)
    inline_productions.push_back(format_production(p, [&](Symbol sym) { return s.name_of(sym); }));
  EXPECT_EQ(inline_productions, (Lines{"identifier", "number", "string", "paren", "_tag"}));
  ASSERT_EQ(s.inlines.production_map.size(), 1u);
  const auto* indices = s.inlines.inlined_productions(5, 0, 0);
  // The lookup yields a null pointer for a step without an entry, so the test has to stop here
  // before the pointer is dereferenced.
  ASSERT_NE(indices, nullptr);
  EXPECT_EQ(*indices, (std::vector<size_t>{0, 1, 2, 3, 4}));
}

// Runs prepare_grammar on a fresh parse of the same text and compares it with the staged result,
// which catches a step that the combined function leaves out, repeats or runs in a different
// order.
TEST_F(FrontExample, WholePipeline) {
  // Declared outside the try block so that the result outlives it, and held by pointer so that
  // nothing has to be constructed before the call succeeds.
  std::unique_ptr<PreparedGrammar> prepared;
  try {
    prepared = std::make_unique<PreparedGrammar>(prepare_grammar(parse_grammar(*json_)));
  } catch (const GenerateError& e) {
    // rfind with position 0 tests for a prefix. A message that begins this way skips the test; any
    // other GenerateError is rethrown and fails it.
    if (std::string(e.what()).rfind("not implemented yet", 0) == 0) GTEST_SKIP() << e.what();
    throw;
  }
  const Stages& s = *stages_;
  ASSERT_EQ(prepared->syntax.variables.size(), s.syntax.variables.size());
  for (size_t i = 0; i < s.syntax.variables.size(); i++) {
    EXPECT_EQ(prepared->syntax.variables[i].name, s.syntax.variables[i].name);
    EXPECT_EQ(prepared->syntax.variables[i].productions, s.syntax.variables[i].productions);
  }
  ASSERT_EQ(prepared->lexical.variables.size(), 16u);
  EXPECT_EQ(prepared->lexical.variables[13].name, "number");
  EXPECT_EQ(prepared->simple_aliases, s.aliases);
  EXPECT_EQ(prepared->inlines.productions, s.inlines.productions);
  EXPECT_NE(prepared->inlines.inlined_productions(5, 0, 0),
            nullptr);
  std::string dump = dump_prepared_grammar(*prepared);
  // The dump is searched for fragments instead of being compared whole, so unrelated parts of the
  // format can change. The full text is printed on failure.
  EXPECT_NE(dump.find("  NT(6) binary [Named]\n    0: _expr[left](1,L) +(1,L) _expr[right](1,L)\n"),
            std::string::npos)
      << dump;
  EXPECT_NE(dump.find("  _expr production 0, step 0 -> #0 #1 #2 #3 #4\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("  T(14) _tag -> tag (named)\n"), std::string::npos) << dump;
}

// ---------------------------------------------------- token extraction

TEST(FrontExtract, DeduplicationNamingAndAbsorption) {
  // Covers which tokens are shared, how they are named and when a rule disappears into its token.
  // 'x' and token('x') share T(0), while the immediate and the prec variants get T(1) and T(2).
  // The digit pattern occurs in num and twice in other, so it stays one shared token named after
  // its first user, num_token1.
  auto s = run_js(grammar_js(
      "    start: $ => seq($.kw, $._semi, $.num, $.other, $._ws, 'x', token('x'),\n"
      "                    token.immediate('x'), token(prec(1, 'x')), /a/, /a/i),\n"
      "    kw: $ => 'begin',\n"
      "    _semi: $ => ';',\n"
      "    num: $ => /\\d+/,\n"
      "    other: $ => seq(/\\d+/, /[a-f]+/, /\\d+/, /[g-h]+/),\n"
      "    _ws: $ => /\\s+/,",
      "  extras: $ => [/\\s/, 'x', token('x'), $._ws],\n"
      "  conflicts: $ => [[$.other, $.start, $.other, $._semi]],\n"));
  const auto& lexical = s->extracted.lexical;
  Lines names;
  for (const auto& v : lexical.variables) names.push_back(v.name);
  EXPECT_EQ(names, (Lines{"x", "x", "x", "start_token1", "start_token2", "kw", ";", "num_token1",
                          "other_token1", "other_token2", "_ws"}));
  // The rule kw is the sole user of its literal, so the token takes over the rule's name and kind
  // and the rule is removed. _ws is absorbed likewise, keeping its Hidden kind. _semi is hidden
  // but consists of a string literal, so it stays a rule and the token remains \";\".
  EXPECT_EQ(lexical.variables[5].kind, VariableType::Named);
  EXPECT_EQ(lexical.variables[10].kind, VariableType::Hidden);
  EXPECT_EQ(format_rule(lexical.variables[2].rule), "M{prec Integer(1), is_token}(String(\"x\"))");
  // Flags are part of a pattern's identity, which is why /a/ and /a/i are start_token1 and
  // start_token2 instead of one token.
  EXPECT_EQ(format_rule(lexical.variables[4].rule), "Pattern(\"a\", \"i\")");

  const auto& syntax = s->extracted.syntax;
  Lines rules;
  for (const auto& v : syntax.variables) rules.push_back(v.name + " = " + format_rule(v.rule));
  // With kw and _ws gone, the rules are renumbered: _semi moves from 2 to 1, num from 3 to 2 and
  // other from 4 to 3, and the references in start follow.
  EXPECT_EQ(rules, (Lines{"start = Seq[T(5), NT(1), NT(2), NT(3), T(10), T(0), T(0), T(1), T(2), T(3), T(4)]",
                          "_semi = T(6)", "num = T(7)",
                          "other = Seq[T(7), T(8), T(7), T(9)]"}));
  // The bare 'x' matches the existing token T(0) and _ws is T(10), so both become extra symbols.
  // The pattern and token('x') go to the separators instead, the latter still wrapped in its token
  // metadata.
  EXPECT_EQ(syntax.extra_symbols, (std::vector<Symbol>{Symbol::terminal(0), Symbol::terminal(10)}));
  ASSERT_EQ(lexical.separators.size(), 2u);
  EXPECT_EQ(format_rule(lexical.separators[1]), "M{is_token}(String(\"x\"))");
  // The conflict listed other, start, other and _semi. After renumbering it is sorted and the
  // duplicate dropped, giving 0, 1, 3.
  EXPECT_EQ(syntax.expected_conflicts,
            (std::vector<std::vector<Symbol>>{
                {Symbol::non_terminal(0), Symbol::non_terminal(1), Symbol::non_terminal(3)}}));
}

// Follows references from outside the rules (externals, the word token and reserved words) to the
// terminal numbers that extraction assigns: \";\" is 0, ident is 1 and ext_rule is 2.
TEST(FrontExtract, ExternalsWordAndReservedWords) {
  auto s = run_js(grammar_js(
      "    start: $ => seq($.ident, $.ext_rule, ';', reserved('kw', $.ident)),\n"
      "    ident: $ => /[a-z]+/,\n"
      "    ext_rule: $ => /q/,",
      "  word: $ => $.ident,\n"
      "  externals: $ => [$.ext_rule, ';', $.pure, $._hidden],\n"
      "  reserved: { global: $ => [$.ident], kw: $ => [';'] },\n"));
  Lines tokens;
  for (const auto& v : s->extracted.lexical.variables) tokens.push_back(v.name);
  EXPECT_EQ(tokens, (Lines{";", "ident", "ext_rule"}));
  const auto& syntax = s->extracted.syntax;
  ASSERT_EQ(syntax.external_tokens.size(), 4u);
  // An external named like a rule that became a token corresponds to it.
  EXPECT_EQ(syntax.external_tokens[0].name, "ext_rule");
  EXPECT_EQ(syntax.external_tokens[0].corresponding_internal_token,
            std::optional<Symbol>(Symbol::terminal(2)));
  EXPECT_EQ(syntax.external_tokens[1].name, ";");
  EXPECT_EQ(syntax.external_tokens[1].kind, VariableType::Anonymous);
  EXPECT_EQ(syntax.external_tokens[1].corresponding_internal_token,
            std::optional<Symbol>(Symbol::terminal(0)));
  EXPECT_EQ(syntax.external_tokens[2].name, "pure");
  // An external with no rule and no matching literal has no internal counterpart.
  EXPECT_EQ(syntax.external_tokens[2].corresponding_internal_token, std::nullopt);
  EXPECT_EQ(syntax.external_tokens[3].kind, VariableType::Hidden);
  EXPECT_EQ(syntax.word_token, std::optional<Symbol>(Symbol::terminal(1)));
  ASSERT_EQ(syntax.reserved_word_sets.size(), 2u);
  EXPECT_EQ(syntax.reserved_word_sets[0].name, "global");
  EXPECT_EQ(syntax.reserved_word_sets[0].reserved_words, std::vector<Symbol>{Symbol::terminal(1)});
  EXPECT_EQ(syntax.reserved_word_sets[1].reserved_words, std::vector<Symbol>{Symbol::terminal(0)});
  // The {#1} mark is the index of the reserved word set in force at that step, here kw. The first
  // ident lies outside reserved() and prints no mark.
  EXPECT_EQ(s->productions("start"), (Lines{"ident ext_rule ; ident{#1}"}));
  // Flattening turns the named lists into token sets but keeps their order, so index 1 still means
  // kw.
  EXPECT_EQ(s->flat.reserved_word_sets[1].symbols(), std::vector<Symbol>{Symbol::terminal(0)});
}

// ------------------------------------------------------- repeat expansion

TEST(FrontRepeats, SharingNamingAndHiddenRepetitions) {
  // Equal contents share one generated variable: the first two repetitions of a both use
  // start_repeat1, while the field makes the third one different. Numbers are given from the
  // inside out, so the repetition of c is start_repeat3 and the one enclosing it is start_repeat4.
  auto s = run_js(grammar_js(
      "    start: $ => seq(repeat($.a), repeat1($.a), repeat(field('f', $.a)),\n"
      "                    repeat(seq($.b, repeat($.c))), $._items, $._items2),\n"
      "    _items: $ => repeat1(seq($.a, repeat1($.b))),\n"
      "    _items2: $ => repeat1(seq($.a, repeat1($.b))),\n"
      "    a: $ => 'a', b: $ => 'b', c: $ => 'c',",
      "  inline: $ => [$._items],\n"));
  Lines names;
  for (const auto& v : s->syntax.variables) names.push_back(v.name);
  EXPECT_EQ(names, (Lines{"start", "_items", "_items2", "start_repeat1", "start_repeat2",
                          "start_repeat3", "start_repeat4", "_items_repeat1"}));
  // A hidden rule that is nothing but a repetition becomes the recursive variable itself, with no
  // extra _items_repeat2. Its kind changes to Auxiliary, and it is dropped from the inline list
  // because it now refers to itself.
  EXPECT_EQ(s->variable("_items").kind, VariableType::Auxiliary);
  EXPECT_EQ(s->variable("_items2").kind, VariableType::Auxiliary);
  EXPECT_TRUE(s->syntax.variables_to_inline.empty());
  EXPECT_EQ(s->productions("start_repeat1"), (Lines{"start_repeat1 start_repeat1", "a"}));
  EXPECT_EQ(s->productions("start_repeat2"), (Lines{"start_repeat2 start_repeat2", "a[f]"}));
  EXPECT_EQ(s->productions("start_repeat3"), (Lines{"start_repeat3 start_repeat3", "c"}));
  EXPECT_EQ(s->productions("start_repeat4"), (Lines{"start_repeat4 start_repeat4", "b start_repeat3", "b"}));
  EXPECT_EQ(s->productions("_items"), (Lines{"_items _items", "a _items_repeat1"}));
  // The inner repetition of b was already expanded for _items, so sharing reaches across rules and
  // _items2 uses the same variable.
  EXPECT_EQ(s->productions("_items2"), (Lines{"_items2 _items2", "a _items_repeat1"}));
  EXPECT_EQ(s->productions("_items_repeat1"), (Lines{"_items_repeat1 _items_repeat1", "b"}));
}

// ------------------------------------------------------------- flattening

TEST(FrontFlatten, ProductionsAndStepAttributes) {
  // The rules r1 to r10 each isolate a flattening case. The tokens a, b and c are used throughout,
  // so the differences in the expected text come from the wrappers alone.
  auto s = run_js(grammar_js(
      "    start: $ => choice($.r1, $.r2, $.r3, $.r4, $.r5, $.r6, $.r7, $.r8, $.r9, $.r10),\n"
      "    r1: $ => seq($.a, optional($.b), optional($.c)),\n"
      "    r2: $ => seq(prec.left(1, seq($.a, $.b)), $.c),\n"
      "    r3: $ => seq(prec(1, seq($.a, $.b)), optional($.c)),\n"
      "    r4: $ => prec.left(1, seq($.a, $.b)),\n"
      "    r5: $ => choice(prec.dynamic(2, seq(prec.dynamic(-3, $.a), $.b)), prec.dynamic(1, $.a)),\n"
      "    r6: $ => choice($.a, seq($.a), field('f', $.a)),\n"
      "    r7: $ => seq(field('f', seq($.a, $.b)), alias($.c, 'x')),\n"
      "    r8: $ => seq($.a, reserved('kw', seq($.a, $.b))),\n"
      "    r9: $ => seq(prec(2, seq($.a, prec(3, $.b))), $.c),\n"
      "    r10: $ => prec.dynamic(2, seq(prec.dynamic(-2, $.a), $.b)),\n"
      "    a: $ => 'a', b: $ => 'b', c: $ => 'c',",
      "  reserved: { global: $ => ['a'], kw: $ => ['b', 'c'] },\n"));
  // The last step of a precedence group takes the enclosing precedence, as b does in r2 and r9,
  // unless the group ends the rule, as in r4. In r3 the optional c still counts as following even
  // when left out. For dynamic precedence the larger absolute value wins, so r5 gives -3 over 2,
  // and on a tie the outer one stays, so r10 gives 2. In r6 the two identical productions collapse
  // into one.
  const std::pair<const char*, Lines> expected[] = {
      {"r1", {"a b c", "a b", "a c", "a"}},
      {"r2", {"a(1,L) b c"}},
      {"r3", {"a(1) b c", "a(1) b"}},
      {"r4", {"a(1,L) b(1,L)"}},
      {"r5", {"a b dyn=-3", "a dyn=1"}},
      {"r6", {"a", "a[f]"}},
      {"r7", {"a[f] b[f] c<\"x\">"}},
      {"r8", {"a a{#1} b{#1}"}},
      {"r9", {"a(2) b c"}},
      {"r10", {"a b dyn=2"}},
  };
  // Reads flat rather than syntax, so alias marks are checked as flattening wrote them.
  for (const auto& [name, productions] : expected) EXPECT_EQ(s->productions(s->flat, name), productions) << name;
  ASSERT_EQ(s->flat.reserved_word_sets.size(), 2u);
  EXPECT_EQ(s->flat.reserved_word_sets[1].size(), 2u);
}

// --------------------------------------------------------- default aliases

TEST(FrontAliases, ChoiceAndRemoval) {
  // Sets up the ways of choosing a default: x has one alias throughout, w has 'p' once and q
  // twice, v has two aliases once each, z also occurs bare, and e is an extra.
  auto s = run_js(grammar_js(
      "    start: $ => seq($.r, $.s, $.z, $.t),\n"
      "    r: $ => choice(alias($.x, $.foo), alias($.z, $.foo)),\n"
      "    s: $ => seq(alias($.x, $.foo), $.z),\n"
      "    t: $ => seq(alias($.w, 'p'), alias($.w, $.q), alias($.w, $.q), alias($.v, 'm'), alias($.v, 'n'),\n"
      "                alias($.e, 'ee')),\n"
      "    x: $ => 'x', z: $ => 'z', w: $ => 'w', v: $ => 'v', e: $ => 'e',",
      "  extras: $ => [$.e],\n"));
  // Searches by token name so the expectations do not depend on terminal numbers. An empty result
  // means that the token has no default alias.
  auto lookup = [&](const std::string& token) -> std::optional<Alias> {
    for (const auto& [symbol, alias] : s->aliases)
      if (s->name_of(symbol) == token) return alias;
    return std::nullopt;
  };
  EXPECT_EQ(lookup("x"), std::optional<Alias>(Alias{"foo", true}));
  // The most frequent alias wins, here q with two uses against one for 'p'. On a tie, as for v,
  // the first one met is taken. The flag is true for an alias given as a symbol and false for one
  // given as a string.
  EXPECT_EQ(lookup("w"), std::optional<Alias>(Alias{"q", true}));
  EXPECT_EQ(lookup("v"), std::optional<Alias>(Alias{"m", false}));
  // A single occurrence without an alias rules out a default, because the default would then also
  // rename that occurrence.
  EXPECT_EQ(lookup("z"), std::nullopt);
  EXPECT_EQ(lookup("e"), std::nullopt);  // an extra counts as unaliased
  EXPECT_EQ(s->aliases.size(), 3u);
  // Kept where another production has the same alias on a symbol without it.
  EXPECT_EQ(s->productions("r"), (Lines{"x<foo>", "z<foo>"}));
  // No other production of s has this alias at the same position, so the mark on x can go, unlike
  // in r.
  EXPECT_EQ(s->productions("s"), (Lines{"x z"}));
  // Marks equal to the default are removed, while 'p' and 'n' differ from it and must stay. The
  // alias on e stays because e has no default.
  EXPECT_EQ(s->productions("t"), (Lines{"w<\"p\"> w w v v<\"n\"> e<\"ee\">"}));
}

// -------------------------------------------------------------- inlining

TEST(FrontInline, SubstitutionOrderAndSharing) {
  // Here _a is inlined into start and itself contains the inlined _b, so substitution has to
  // continue until no inlined symbol is left in the result.
  auto s = run_js(grammar_js(
      "    start: $ => choice(seq(field('f', $._a), $.w), $.t),\n"
      "    _a: $ => choice($.x, prec(5, seq($._b, $.y))),\n"
      "    _b: $ => choice(field('g', $.z), seq($.u, $.v)),\n"
      "    t: $ => prec(5, seq($._b, $.y)),\n"
      "    x: $ => 'x', y: $ => 'y', z: $ => 'z', u: $ => 'u', v: $ => 'v', w: $ => 'w',",
      "  inline: $ => [$._a, $._b],\n"));
  Lines stored;
  for (const auto& p : s->inlines.productions)
    stored.push_back(format_production(p, [&](Symbol sym) { return s->name_of(sym); }));
  // The outer field f replaces the inner g on z in the first group. The precedence of the replaced
  // step passes to the last inserted step when that has none, so v gets 5 and u gets nothing. The
  // last two lines come from _b alone, where g survives.
  EXPECT_EQ(stored, (Lines{"x[f] w", "z[f](5) y[f](5) w", "u[f] v[f](5) y[f](5) w", "z[g](5) y(5)",
                           "u v(5) y(5)"}));
  // The value 999 stands for a missing entry, so an absent mapping fails as a plain comparison
  // instead of dereferencing a null pointer.
  auto at = [&](size_t v, size_t p, uint32_t step) {
    const auto* found = s->inlines.inlined_productions(v, p, step);
    return found ? *found : std::vector<size_t>{999};
  };
  EXPECT_EQ(at(0, 0, 0), (std::vector<size_t>{0, 1, 2}));
  EXPECT_EQ(at(1, 1, 0), (std::vector<size_t>{3, 4}));
  // Production 0 of t (variable 3) has the same steps as production 1 of _a (variable 1), so both
  // map to the stored productions 3 and 4 instead of adding copies.
  EXPECT_EQ(at(3, 0, 0), (std::vector<size_t>{3, 4}));
  EXPECT_EQ(s->inlines.production_map.size(), 3u);
}

// ----------------------------------------------------------------- errors

TEST(FrontPrepare, Errors) {
  // Begins right after the rule name, so a case supplies the opening words and the name, as in
  // \"The rule `e\" followed by this text.
  const std::string empty_rule =
      "` matches the empty string.\n\nTree-sitter does not support syntactic rules that match the "
      "empty string\nunless they are used only as the grammar's start rule.\n";
  struct Case {
    std::string rules;
    std::string extra;
    std::string message;
  };
  // Each grammar is meant to break one rule, since the first exception ends the run. An optional
  // repeat body is reported under its generated name, r_repeat1. A rule such as seq('', 'b') does
  // not match empty as a whole and gets a different message. identifier fails as the word token
  // because name has the same pattern, so the shared token cannot absorb either rule.
  const Case cases[] = {
      {"start: $ => prec('p', 'a'),", "  precedences: $ => [['q']],\n",
       "Undeclared precedence 'p' in rule 'start'"},
      {"start: $ => prec('p', 'a'),", "  precedences: $ => [['p', 'q'], ['q', 'p']],\n",
       "Conflicting orderings for precedences 'p' and 'q'"},
      {"start: $ => $.a, a: $ => choice($.b, 'x'), b: $ => optional($.a),", "",
       "Grammar contains an indirectly recursive rule: a -> b -> a"},
      {"start: $ => seq('a', $.e), e: $ => optional('x'),", "", "The rule `e" + empty_rule},
      {"start: $ => seq('a', $.r), r: $ => seq('b', repeat(optional('x'))),", "",
       "The rule `r_repeat1" + empty_rule},
      {"start: $ => seq('a', $.r), r: $ => seq('', 'b'),", "",
       "The rule `r` contains an empty string.\n\nTree-sitter does not support syntactic rules that "
       "contain an empty string\nunless they are used only as the grammar's start rule.\n"},
      {"start: $ => seq('a', $.r), r: $ => seq('a', 'b'),", "  externals: $ => [$.r],\n",
       "Rule 'r' cannot be used as both an external token and a non-terminal rule"},
      {"start: $ => 'a',", "  externals: $ => [seq('a', 'b')],\n",
       "Non-symbol rules cannot be used as external tokens"},
      {"start: $ => seq($.r, $.r), r: $ => seq('a', 'b'),", "  word: $ => $.r,\n",
       "Non-terminal symbol 'r' cannot be used as the word token\n"},
      {"start: $ => seq($.identifier, $.name), identifier: $ => /[a-z]+/, name: $ => /[a-z]+/,",
       "  word: $ => $.identifier,\n",
       "Non-terminal symbol 'identifier' cannot be used as the word token, because its rule is "
       "duplicated in 'name'\n"},
      {"start: $ => seq('a', $._r), _r: $ => seq('b', optional($._r)),", "  inline: $ => [$._r],\n",
       "Rule `_r` cannot be inlined because it contains a reference to itself"},
      {"start: $ => 'a',", "  inline: $ => [$.start],\n",
       "Rule `start` cannot be inlined because it is the first rule"},
      {"start: $ => seq('a', $.tok), tok: $ => /x/,", "  inline: $ => [$.tok],\n",
       "Token `tok` cannot be inlined"},
      {"start: $ => seq('a', $.ext),", "  externals: $ => [$.ext],\n  inline: $ => [$.ext],\n",
       "External token `ext` cannot be inlined"},
      {"start: $ => reserved('nope', 'a'),", "", "No such reserved word set: nope"},
      {"start: $ => 'a',", "  reserved: { global: $ => ['zz'] },\n", "Reserved word 'zz' must be a token"},
      {"start: $ => 'a',", "  reserved: { global: $ => [/z+/] },\n", "Reserved word 'z+' must be a token"},
  };
  for (const auto& c : cases) {
    // All cases share one loop, so the grammar text is attached to a failure to show which of them
    // it belongs to.
    SCOPED_TRACE(c.rules + c.extra);
    // The conversion to JSON stays outside the lambda, so a failure there is not mistaken for the
    // error that the preparation steps should raise.
    std::string json = json_from_js(grammar_js("    " + c.rules, c.extra));
    // The whole message is compared, including line breaks and trailing newlines, so any change in
    // wording has to be made here too.
    EXPECT_EQ(error_of([&] { run_stages(json); }), c.message);
  }
}

}  // namespace
}  // namespace qm
