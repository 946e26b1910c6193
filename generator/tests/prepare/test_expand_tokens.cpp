/*
 * Checks how `expand_tokens` turns lexical rules into one NFA shared by all tokens, and which
 * error it reports when it cannot. Helpers build an `ExtractedLexicalGrammar`. The result is then
 * either printed state by state with `dump`, which pins exact numbering, or run on input with
 * `matches`, which checks only what a token accepts. `expand_error` turns failures into text for
 * comparison. A token's states are pushed from its end to its start, so the accept state has the
 * lowest number and `start_state` is usually the highest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "prepare/expand_tokens_internal.h"
#include "pipeline.h"

using namespace qm;

namespace {

Rule str(const char* s) { return Rule::string(s); }
// Without `flags` the pattern is case-sensitive; the tests pass `"i"` to turn on case folding.
Rule pat(const char* s, const char* flags = "") { return Rule::pattern(s, flags); }

Variable var(const char* name, Rule rule, VariableType kind = VariableType::Named) {
  return Variable{name, kind, std::move(rule)};
}

std::string describe_chars(const CharacterSet& cs) {
  // Must equal the set that `\s` expands to, tab to carriage return plus space, so that separator
  // states print as the short `ws`.
  if (cs == CharacterSet().add_range('\t', '\r').add_char(' ')) return "ws";
  std::string out;
  for (auto [a, b] : cs.intervals()) {
    auto one = [](uint32_t c) {
      // The number after `U+` is decimal here, not hexadecimal. A space falls below 0x21 and
      // prints as `U+32`.
      return c >= 0x21 && c < 0x7F ? std::string(1, static_cast<char>(c)) : "U+" + std::to_string(c);
    };
    if (!out.empty()) out += ",";
    // Intervals exclude their upper end. `a` alone is stored as 97 to 98 and prints as `a`; 97 to
    // 123 prints as `a-z`.
    out += b - a == 1 ? one(a) : one(a) + "-" + one(b - 1);
  }
  return out;
}

// One line per state: "Accept 0 p0", "Split(6, 3)", "[t] -> 0 p0", "[ws] -> 4 sep p0".
std::vector<std::string> dump(const Nfa& nfa) {
  // The position in the result is the state's number, so the targets in the printed lines can be
  // followed by counting entries.
  std::vector<std::string> out;
  for (const NfaState& s : nfa.states) {
    switch (s.kind) {
      case NfaState::Kind::Accept:
        out.push_back("Accept " + std::to_string(s.variable_index) + " p" + std::to_string(s.precedence));
        break;
      case NfaState::Kind::Split:
        out.push_back("Split(" + std::to_string(s.split_a) + ", " + std::to_string(s.split_b) + ")");
        break;
      case NfaState::Kind::Advance:
        out.push_back("[" + describe_chars(s.chars) + "] -> " + std::to_string(s.next) +
                      (s.is_sep ? " sep" : "") + " p" + std::to_string(s.precedence));
        break;
    }
  }
  return out;
}

// Whether token `k` accepts exactly `input` (whitespace separators included).
bool matches(const LexicalGrammar& g, uint32_t k, const std::u32string& input) {
  // Adds the states reachable through splits without reading input. Accept and advance states end
  // the walk.
  auto closure = [&](std::set<uint32_t> states) {
    std::vector<uint32_t> work(states.begin(), states.end());
    while (!work.empty()) {
      uint32_t id = work.back();
      work.pop_back();
      const NfaState& s = g.nfa.states[id];
      if (s.kind == NfaState::Kind::Split) {
        // A split target is queued only when newly inserted. Separator loops contain cycles made
        // of splits alone, such as 4 to 6 and back to 4 in the worked example, and without this
        // check the walk would never end.
        for (uint32_t t : {s.split_a, s.split_b})
          if (states.insert(t).second) work.push_back(t);
      }
    }
    return states;
  };
  std::set<uint32_t> current = closure({g.variables[k].start_state});
  for (char32_t c : input) {
    std::set<uint32_t> next;
    for (uint32_t id : current) {
      const NfaState& s = g.nfa.states[id];
      // Separator and ordinary transitions are treated alike, and precedence plays no part: the
      // simulation follows every possible path at once.
      if (s.kind == NfaState::Kind::Advance && s.chars.contains(c)) next.insert(s.next);
    }
    current = closure(next);
  }
  // All tokens share the state list, so the accept state must also belong to `k`. If some
  // character had no transition, `current` is empty and the answer is false.
  return std::any_of(current.begin(), current.end(), [&](uint32_t id) {
    return g.nfa.states[id].kind == NfaState::Kind::Accept && g.nfa.states[id].variable_index == k;
  });
}

// Expands a single token without separators. It always has index 0, and its accept state is
// normally state 0.
LexicalGrammar expand_one(Rule rule) {
  ExtractedLexicalGrammar g;
  g.variables.push_back(var("t", std::move(rule)));
  return expand_tokens(g);
}

// Catches only `GenerateError`; an exception of another type escapes and fails the test. The `(no
// error)` marker lets a table expect success too.
std::string expand_error(ExtractedLexicalGrammar g) {
  try {
    expand_tokens(g);
  } catch (const GenerateError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(ExpandTokens, WorkedExampleNfa) {
  ExtractedLexicalGrammar g;
  g.variables = {var("let", str("let"), VariableType::Anonymous), var("+", str("+"), VariableType::Anonymous),
                 var("++", str("++"), VariableType::Anonymous), var("identifier", pat("[a-z]+"))};
  g.separators = {pat("\\s")};
  LexicalGrammar lex = expand_tokens(g);

  // For `let`, the token runs 3, 2, 1, 0 and states 4 to 6 are the separator loop before it.
  // Starting at 6, a split goes to 5, which reads one whitespace character and continues at 4, or
  // directly to 4. State 4 then returns to 6 for more whitespace or enters the token at 3. The
  // other tokens repeat this layout with higher numbers.
  std::vector<std::string> expected = {
      "Accept 0 p0",       "[t] -> 0 p0",       "[e] -> 1 p0",     "[l] -> 2 p0",
      "Split(6, 3)",       "[ws] -> 4 sep p0",  "Split(4, 5)",
      "Accept 1 p0",       "[+] -> 7 p0",       "Split(11, 8)",    "[ws] -> 9 sep p0",
      "Split(9, 10)",
      "Accept 2 p0",       "[+] -> 12 p0",      "[+] -> 13 p0",    "Split(17, 14)",
      "[ws] -> 15 sep p0", "Split(15, 16)",
      "Accept 3 p0",       "Split(20, 18)",     "[a-z] -> 19 p0",  "Split(23, 20)",
      "[ws] -> 21 sep p0", "Split(21, 22)",
  };
  EXPECT_EQ(dump(lex.nfa), expected);

  ASSERT_EQ(lex.variables.size(), 4u);
  std::vector<uint32_t> starts, implicit;
  for (const auto& v : lex.variables) {
    starts.push_back(v.start_state);
    implicit.push_back(static_cast<uint32_t>(v.implicit_precedence));
  }
  EXPECT_EQ(starts, (std::vector<uint32_t>{6, 11, 17, 23}));
  // The three plain strings get 2 and the pattern gets 0. This lets `let` be preferred over
  // `identifier`, which accepts the same text.
  EXPECT_EQ(implicit, (std::vector<uint32_t>{2, 2, 2, 0}));
  EXPECT_EQ(lex.variables[3].name, "identifier");
  EXPECT_EQ(lex.variables[0].kind, VariableType::Anonymous);
  // Leading separators belong to the token's own automaton, so blanks before the identifier are
  // accepted.
  EXPECT_TRUE(matches(lex, 3, U"  abc"));
  EXPECT_FALSE(matches(lex, 3, U""));
}

TEST(ExpandTokens, Precedences) {
  struct Case {
    const char* what;
    Rule rule;
    // `implicit` depends on the form of the rule: 2 for a plain string plus 1 for an immediate
    // token, so an immediate string gets 3. `completion` is the explicit integer precedence stored
    // on the accept state.
    int32_t implicit;
    int32_t completion;
  };
  // A sequence of strings does not count as a string and gets 0. A named precedence leaves the
  // completion at 0, and so does an integer placed on only one member of a sequence.
  std::vector<Case> cases = {
      {"string", str("x"), 2, 0},
      {"immediate string", Rule::immediate_token(str("x")), 3, 0},
      {"token(prec(1, string))", Rule::token(Rule::prec(Precedence::integer(1), str("x"))), 2, 1},
      {"pattern", pat("x"), 0, 0},
      {"immediate pattern", Rule::immediate_token(pat("x")), 1, 0},
      {"token(seq)", Rule::token(Rule::seq({str("a"), str("b")})), 0, 0},
      {"named precedence", Rule::token(Rule::prec(Precedence::named("p"), str("x"))), 2, 0},
      {"inner precedence", Rule::token(Rule::seq({Rule::prec(Precedence::integer(4), str("a")), str("b")})), 0, 0},
  };
  for (auto& c : cases) {
    LexicalGrammar lex = expand_one(c.rule);
    EXPECT_EQ(lex.variables[0].implicit_precedence, c.implicit) << c.what;
    // The accept state is pushed first, so state 0 is the one that carries the completion
    // precedence.
    EXPECT_EQ(lex.nfa.states[0].precedence, c.completion) << c.what;
  }

  // Advance states carry the innermost integer precedence in force.
  LexicalGrammar lex = expand_one(Rule::token(Rule::prec(
      Precedence::integer(2), Rule::seq({Rule::prec(Precedence::integer(5), str("a")), str("b")}))));
  // `a` sits inside both precedences and takes the inner 5, while `b` and the accept state see
  // only the outer 2.
  EXPECT_EQ(dump(lex.nfa), (std::vector<std::string>{"Accept 0 p2", "[b] -> 0 p2", "[a] -> 1 p5"}));
}

TEST(ExpandTokens, SeparatorsAndImmediateTokens) {
  ExtractedLexicalGrammar g;
  g.variables = {var("a", Rule::immediate_token(str("a"))), var("b", str("b"))};
  // Duplicate separators collapse in the choice.
  g.separators = {str(" "), pat("x"), str(" ")};
  LexicalGrammar lex = expand_tokens(g);
  // The three separators leave two advance states, 5 for the space and 6 for `x`, both returning
  // to state 4. Split 8 chooses between 5 and split 7, and 7 offers either 6 or skipping the
  // separators.
  EXPECT_EQ(dump(lex.nfa), (std::vector<std::string>{
                               "Accept 0 p0", "[a] -> 0 p0",  // no separator copy
                               "Accept 1 p0", "[b] -> 2 p0", "Split(8, 3)", "[U+32] -> 4 sep p0",
                               "[x] -> 4 sep p0", "Split(4, 6)", "Split(5, 7)"}));
  EXPECT_EQ(lex.variables[0].start_state, 1u);
  EXPECT_EQ(lex.variables[1].start_state, 8u);
  EXPECT_TRUE(matches(lex, 1, U" x b"));
  // The immediate token starts directly at its own character, so a blank before it is rejected
  // even though the grammar has separators.
  EXPECT_FALSE(matches(lex, 0, U" a"));
}

TEST(ExpandTokens, RuleShapesAndQuirks) {
  // A blank to the right inside a later choice branch chains `a` onto the
  // wrong state: the token matches "xy" and "axy", not "a".
  LexicalGrammar quirk = expand_one(Rule::token(Rule::choice({str("xy"), Rule::seq({str("a"), Rule::blank()})})));
  EXPECT_TRUE(matches(quirk, 0, U"xy"));
  EXPECT_TRUE(matches(quirk, 0, U"axy"));
  EXPECT_FALSE(matches(quirk, 0, U"a"));

  // Choice: targets sorted, duplicates and the last state dropped.
  EXPECT_EQ(dump(expand_one(Rule::choice({str("b"), str("a"), Rule::blank()})).nfa),
            (std::vector<std::string>{"Accept 0 p0", "[b] -> 0 p0", "[a] -> 0 p0", "Split(0, 2)",
                                      "Split(1, 3)"}));
  // A repeat of something that pushes nothing leaves its placeholder behind.
  EXPECT_EQ(dump(expand_one(Rule::seq({str("a"), Rule::repeat(Rule::blank())})).nfa),
            (std::vector<std::string>{"Accept 0 p0", "Accept 0 p0", "[a] -> 1 p0"}));

  struct Case {
    const char* pattern;
    std::vector<std::u32string> yes, no;
  };
  // Each counted range is tested on both sides of its bounds. `a{2,4}` accepts two to four letters
  // and rejects one and five.
  std::vector<Case> cases = {
      {"a{2,}", {U"aa"}, {U"a", U"aaa"}},  // the star copy is unreachable
      {"a{2,4}", {U"aa", U"aaa", U"aaaa"}, {U"a", U"aaaaa"}},
      {"a{0,2}b", {U"b", U"ab", U"aab"}, {U"aaab"}},
      {"(ab|ac)*d", {U"d", U"abd", U"acabd"}, {U"ad"}},
      {"x(?:)?y|", {U"xy"}, {U"x"}},
      {"[^\\n]+", {U"a\u00e9"}, {U"\n"}},
      {"\\p{Greek}+", {U"\u03b1\u03b2"}, {U"a"}},
  };
  for (auto& c : cases) {
    LexicalGrammar lex = expand_one(pat(c.pattern));
    for (auto& s : c.yes) EXPECT_TRUE(matches(lex, 0, s)) << c.pattern;
    for (auto& s : c.no) EXPECT_FALSE(matches(lex, 0, s)) << c.pattern;
  }

  // Case-insensitive: the long s is dropped again, the Kelvin sign stays.
  LexicalGrammar s = expand_one(pat("s", "i"));
  EXPECT_EQ(dump(s.nfa), (std::vector<std::string>{"Accept 0 p0", "[S,s] -> 0 p0"}));
  LexicalGrammar k = expand_one(pat("k", "i"));
  EXPECT_TRUE(matches(k, 0, U"\u212a"));
  // The long s is removed for the single letter above but not for this range, where U+017F must
  // still match.
  LexicalGrammar az = expand_one(pat("[a-z]", "i"));
  EXPECT_TRUE(matches(az, 0, U"\u017f"));
  EXPECT_TRUE(matches(az, 0, U"Q"));
}

TEST(ExpandTokens, Errors) {
  // A valid token comes first, so an error naming `tok` shows that the message refers to the
  // failing rule and not simply to the first one.
  auto one = [](Rule r, std::vector<Rule> seps = {}) {
    ExtractedLexicalGrammar g;
    g.variables.push_back(var("ok", str("ok")));
    g.variables.push_back(var("tok", std::move(r)));
    g.separators = std::move(seps);
    return expand_error(g);
  };
  EXPECT_EQ(one(Rule::token(Rule::choice({str("a"), str("")}))),
            "The rule `tok` matches the empty string.\n"
            "Tree-sitter does not support syntactic rules that match the empty string\n"
            "unless they are used only as the grammar's start rule.\n        ");
  // The regex report is embedded as a quoted debug string, so its newlines appear as `\n` written
  // out. In the next case the backslash of `\k` is doubled for the same reason.
  EXPECT_EQ(one(pat("a(?=b)")),
            "Error processing rule tok: Grammar error: Unexpected rule Parse(\"regex parse "
            "error:\\n    a(?=b)\\n     ^^^\\nerror: look-around, including look-ahead and "
            "look-behind, is not supported\")");
  EXPECT_EQ(one(pat("\\k")),
            "Error processing rule tok: Grammar error: Unexpected rule Parse(\"regex parse "
            "error:\\n    \\\\k\\n    ^^\\nerror: unrecognized escape sequence\")");
  // `^` is valid regex syntax and parses, but an NFA state can only consume a character, split or
  // accept, so the expansion rejects the assertion.
  EXPECT_EQ(one(pat("^a")), "Error processing rule tok: Grammar error: Unexpected rule ExpandRegex(Assertion)");
  EXPECT_EQ(one(Rule::immediate_token(Rule::seq({str("a"), Rule::sym(Symbol::non_terminal(2))}))),
            "Error processing rule tok: Grammar error: Unexpected rule "
            "UnexpectedRule(Symbol(Symbol { kind: NonTerminal, index: 2 }))");
  EXPECT_EQ(one(Rule::token(Rule::reserved(str("a"), "x"))),
            "Error processing rule tok: Grammar error: Unexpected rule "
            "UnexpectedRule(Reserved { rule: String(\"a\"), context_name: \"x\" })");
  // The message names no rule, because separators belong to the whole grammar and not to one
  // token.
  EXPECT_EQ(one(str("x"), {pat("\\z+")}),
            "Grammar error: Unexpected rule ExpandRegex(Assertion)");
  // A pattern never counts as empty, a blank neither.
  EXPECT_EQ(one(pat("a*")), "(no error)");
  EXPECT_EQ(one(Rule::token(Rule::blank())), "(no error)");
}

// Patterns are parsed ahead of the expansion, long ones first and on
// threads; the error reported is still the one the expansion meets first.
TEST(ExpandTokens, FirstErrorInTokenOrder) {
  std::string words;
  // Builds `w0|w1|...|w3999`, 22,889 characters in all, which makes it far longer than the other
  // patterns in these cases.
  for (int i = 0; i < 4000; i++) words += (i ? "|w" : "w") + std::to_string(i);
  // The invalid escape comes last, so it is reached only after all the valid alternatives have
  // been read.
  const std::string long_bad = words + "|\\k";
  const std::string empty_error =
      "The rule `empty` matches the empty string.\n"
      "Tree-sitter does not support syntactic rules that match the empty string\n"
      "unless they are used only as the grammar's start rule.\n        ";
  struct Case {
    std::vector<std::pair<const char*, Rule>> tokens;
    std::vector<Rule> separators;
    std::string error;
  };
  const Case cases[] = {
      // A short pattern's error ahead of a long pattern's.
      {{{"words", pat(words.c_str())}, {"short", pat("a(?=b)")}, {"long", pat(long_bad.c_str())}},
       {},
       "Error processing rule short: Grammar error: Unexpected rule Parse(\"regex parse "
       "error:\\n    a(?=b)\\n     ^^^\\nerror: look-around, including look-ahead and "
       "look-behind, is not supported\")"},
      // A token that matches the empty string comes before any later
      // pattern's error.
      {{{"empty", Rule::token(Rule::choice({str("a"), str("")}))}, {"long", pat(long_bad.c_str())}},
       {},
       empty_error},
      // The separators' error comes with the first token that takes them.
      {{{"a", Rule::immediate_token(str("a"))}, {"words", pat(words.c_str())}},
       {pat("\\k")},
       "Grammar error: Unexpected rule Parse(\"regex parse "
       "error:\\n    \\\\k\\n    ^^\\nerror: unrecognized escape sequence\")"},
      // Separators that no token takes are never expanded.
      {{{"a", Rule::immediate_token(str("a"))}, {"words", Rule::immediate_token(pat(words.c_str()))}},
       {pat("\\k")},
       "(no error)"},
  };
  for (const Case& c : cases) {
    ExtractedLexicalGrammar g;
    for (const auto& [name, rule] : c.tokens) g.variables.push_back(var(name, rule));
    g.separators = c.separators;
    // The full message is compared because it identifies which of several possible errors was
    // reported first. A mismatch is labelled with the case's first token.
    EXPECT_EQ(expand_error(g), c.error) << c.tokens.front().first;
  }
}

TEST(ExpandTokens, DebugFormOfMetadata) {
  // Only some fields are set, so the expected text also fixes how the defaults print: a dynamic
  // precedence of 0 and `false` for both token flags.
  MetadataParams p;
  p.precedence = Precedence::named("p\"q");
  p.associativity = Associativity::Left;
  p.alias = Alias{"al", true};
  p.field_name = "f";
  // Optional fields are wrapped in `Some(...)`, while the precedence prints directly as
  // `Name(...)`. Quotes and backslashes inside strings are escaped, so `p"q` becomes `p\"q`.
  EXPECT_EQ(debug_rule(Rule::metadata(pat("a\\b", "i"), p)),
            "Metadata { params: MetadataParams { precedence: Name(\"p\\\"q\"), dynamic_precedence: 0, "
            "associativity: Some(Left), is_token: false, is_main_token: false, alias: Some(Alias { "
            "value: \"al\", is_named: true }), field_name: Some(\"f\") }, rule: Pattern(\"a\\\\b\", "
            "\"i\") }");
  EXPECT_EQ(debug_rule(Rule::seq({Rule::blank(), Rule::repeat(str("x"))})), "Seq([Blank, Repeat(String(\"x\"))])");
}

}  // namespace
