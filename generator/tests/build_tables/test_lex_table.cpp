// Lex-state grouping, subset construction, minimisation and numbering, and
// the rendered lexer of the demo grammar.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "build_tables/lex_common.h"
#include "lex_fixtures.h"

namespace qm {
namespace {

using namespace lextest;

// An omitted eof_target leaves eof_action empty, so an expected state built without it has no
// transition on EOF. The EOF action is built with in_main_token set to true.
LexState state(std::vector<std::pair<CharacterSet, AdvanceAction>> advances,
               std::optional<Symbol> accept = std::nullopt,
               std::optional<uint32_t> eof_target = std::nullopt) {
  LexState s;
  s.advance_actions = std::move(advances);
  s.accept_action = accept;
  if (eof_target) s.eof_action = AdvanceAction{*eof_target, true};
  return s;
}

// The two helpers differ only in in_main_token. The expected tables use skip for whitespace
// between tokens, so a wrong flag fails a test even when the target is right.
AdvanceAction go(uint32_t target) { return {target, true}; }
AdvanceAction skip(uint32_t target) { return {target, false}; }

// States are compared position by position, so the numbering is checked as well as the content.
// The ASSERT guards the indexing below; it leaves only this helper, and the calling test runs on.
void expect_table(const LexTable& actual, const std::vector<LexState>& expected) {
  ASSERT_EQ(actual.states.size(), expected.size());
  for (size_t i = 0; i < expected.size(); i++) EXPECT_TRUE(actual.states[i] == expected[i]) << "lex state " << i;
}

// Binary mode keeps line endings as stored, which a byte comparison needs. A file that can't be
// opened gives an empty string, not an error, so a wrong path shows up as a text mismatch.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Members are initialised in declaration order, and later ones read earlier ones: conflicts needs
// lexical, coincident needs unminimized and lexical. Keep that order when adding or moving fields.
struct Demo {
  LexicalGrammar lexical = demo_lexical_grammar();
  TokenConflictMap conflicts{lexical, demo_following_tokens()};
  ParseTable unminimized = demo_unminimized_table();
  CoincidentTokenIndex coincident{unminimized, lexical};
  SyntaxGrammar syntax;
  TokenSet keywords;
  // Keywords are found in the body because identify_keywords takes the word token, which has to be
  // set on syntax first.
  Demo() {
    syntax.word_token = Symbol::terminal(3);
    keywords = identify_keywords(lexical, unminimized, syntax.word_token, conflicts, coincident);
  }
};

TEST(LexTableBuild, DemoSubsetConstruction) {
  Demo d;
  // Groups A {+, ++, identifier, EOF}, B {++}, C {+}, breadth first, one
  // shared state map.
  LexTable dfa = lex::build_unminimized_lex_table(
      d.lexical, {tokens({1, 2, 3}, true), tokens({2}), tokens({1})});
  const Symbol eof = Symbol::end();
  auto t = [](uint32_t i) { return Symbol::terminal(i); };
  // The groups start at states 0, 5 and 7, and the EOF target gets its number before the advance
  // targets. In B, `++` runs 5, 6, 4 and ends in the state A already made. C can't reuse state 2
  // after `+`, since state 2 may go on to `++`; it gets state 8, which only accepts.
  expect_table(dfa, {
      state({{ch('+'), go(2)}, {whitespace(), skip(0)}, {range('a', 'z'), go(3)}}, std::nullopt, 1),
      state({}, eof),
      state({{ch('+'), go(4)}}, t(1)),
      state({{range('a', 'z'), go(3)}}, t(3)),
      state({}, t(2)),
      state({{ch('+'), go(6)}, {whitespace(), skip(5)}}),
      state({{ch('+'), go(4)}}),
      state({{ch('+'), go(8)}, {whitespace(), skip(7)}}),
      state({}, t(1)),
  });
}

TEST(LexTableBuild, DemoGroupsMinimisationAndNumbering) {
  Demo d;
  // The tables below hold only if `let`, token 0, is the sole keyword, so the test stops here if
  // that fails.
  ASSERT_EQ(d.keywords, tokens({0}));
  ParseTable table = demo_final_table();
  // The call also writes lex_state_id into the parse states of table, which is read back below.
  // Hence a test makes a new table for a further build.
  LexTables lex = build_lex_table(table, d.syntax, d.lexical, d.keywords, d.coincident, d.conflicts);

  std::vector<uint32_t> modes;
  for (const ParseState& s : table.states) modes.push_back(s.lex_state_id);
  // Parse state 7 starts lexing in state 2, parse state 9 in state 3, and the others in state 0.
  // These ids already use the final numbering of the table below.
  EXPECT_EQ(modes, (std::vector<uint32_t>{0, 0, 0, 0, 0, 0, 0, 2, 0, 3, 0}));

  auto t = [](uint32_t i) { return Symbol::terminal(i); };
  // These are the nine states of DemoSubsetConstruction under new numbers, with nothing merged:
  // old 5, 6 and 4 are now 2, 1 and 7. States that accept nothing come first, then the accepting
  // ones ordered as End, 1, 1, 2, 3.
  expect_table(lex.main_lex_table, {
      state({{ch('+'), go(6)}, {whitespace(), skip(0)}, {range('a', 'z'), go(8)}}, std::nullopt, 4),
      state({{ch('+'), go(7)}}),
      state({{ch('+'), go(1)}, {whitespace(), skip(2)}}),
      state({{ch('+'), go(5)}, {whitespace(), skip(3)}}),
      state({}, Symbol::end()),
      state({}, t(1)),
      state({{ch('+'), go(7)}}, t(1)),
      state({}, t(2)),
      state({{range('a', 'z'), go(8)}}, t(3)),
  });
  // The keyword table keeps its breadth-first numbering.
  expect_table(lex.keyword_lex_table, {
      state({{ch('l'), go(1)}, {whitespace(), skip(0)}}),
      state({{ch('e'), go(2)}}),
      state({{ch('t'), go(3)}}),
      state({}, t(0)),
  });
  EXPECT_TRUE(lex.large_character_sets.empty());
}

TEST(LexTableBuild, DemoRendersByteForByte) {
  Demo d;
  ParseTable table = demo_final_table();
  LexTables lex = build_lex_table(table, d.syntax, d.lexical, d.keywords, d.coincident, d.conflicts);
  Tables tables;
  tables.main_lex_table = lex.main_lex_table;
  tables.keyword_lex_table = lex.keyword_lex_table;
  tables.large_character_sets = lex.large_character_sets;
  tables.word_token = d.syntax.word_token;

  std::string out;
  render_character_sets(out, tables, demo_symbol_id, d.lexical);
  // The demo has no large character sets, so nothing is written and the same string can go on to
  // collect the two lexer functions.
  EXPECT_EQ(out, "");
  render_lex_function(out, "ts_lex", tables.main_lex_table, tables, demo_symbol_id, d.lexical);
  render_lex_function(out, "ts_lex_keywords", tables.keyword_lex_table, tables, demo_symbol_id,
                      d.lexical);
  // The expected file holds both functions in one text, so the main lexer has to be rendered
  // before the keyword lexer.
  EXPECT_EQ(out, read_file(std::string(QM_TEST_DATA_DIR) + "/lex_demo_lexer.c"));
}

TEST(LexTableBuild, WithoutWordTokenOrKeywords) {
  Demo d;
  ParseTable table = demo_final_table();
  SyntaxGrammar no_word;
  // With no keywords, token 0 stays in the main lexer. Its `l` has to part from the other letters,
  // which raises the transitions of state 0 from three to four.
  LexTables lex = build_lex_table(table, no_word, d.lexical, {}, d.coincident, d.conflicts);
  EXPECT_TRUE(lex.keyword_lex_table.states.empty());
  // `let` is lexed for itself now: state 0 also starts it.
  EXPECT_EQ(lex.main_lex_table.states[0].advance_actions.size(), 4u);

  // A word token without keywords: one state accepting EOF.
  ParseTable table2 = demo_final_table();
  LexTables lex2 = build_lex_table(table2, d.syntax, d.lexical, {}, d.coincident, d.conflicts);
  expect_table(lex2.keyword_lex_table, {state({}, Symbol::end())});
}

// Two tokens on the same string "ab": T0 a pattern, T1 a string.
TEST(LexTableBuild, AcceptTieBreaks) {
  // prec0 and prec1 sit on the accept states, implicit0 and implicit1 on the variables. They are
  // compared in that order and the token index settles a full tie: {1, 0, 0, 2} goes to token 0
  // although token 1 has the higher implicit precedence.
  struct Case {
    int32_t prec0, prec1, implicit0, implicit1;
    uint32_t winner;
  };
  const Case cases[] = {
      {0, 0, 0, 2, 1},  // implicit precedence: strings beat patterns
      {1, 0, 0, 2, 0},  // completion precedence first
      {0, 0, 0, 0, 0},  // otherwise the lower index
      {0, 0, 3, 2, 0},
  };
  for (const Case& c : cases) {
    LexicalGrammar g;
    // Each token is laid out from its end to its start, so an advance names a lower index. T0
    // starts at 2 and runs 2, 1, 0; T1 starts at 5 and runs 5, 4, 3.
    g.nfa.states = {accept(0, c.prec0), advance(ch('b'), 0), advance(ch('a'), 1),
                    accept(1, c.prec1), advance(ch('b'), 3), advance(ch('a'), 4)};
    g.variables = {{"p", VariableType::Named, c.implicit0, 2},
                   {"s", VariableType::Anonymous, c.implicit1, 5}};
    LexTable dfa = lex::build_unminimized_lex_table(g, {tokens({0, 1})});
    // Both tokens move together through the start, `a` and `ab`, so the three states are numbered
    // in that order and state 2 is where both accept.
    ASSERT_EQ(dfa.states.size(), 3u);
    EXPECT_EQ(dfa.states[2].accept_action, Symbol::terminal(c.winner))
        << c.prec0 << " " << c.prec1 << " " << c.implicit0 << " " << c.implicit1;
  }
}

// After a complete token, a transition of lower precedence is dropped; one
// of equal precedence is kept inside the token, but not when it is a
// separator or (with separators open) leads only to other tokens.
TEST(LexTableBuild, TransitionsPastACompletion) {
  // T0 token(prec(1, "a")), T1 "ab", T2 /c */ without separators, T3 "d"
  // after separators.
  LexicalGrammar g;
  // The last argument of advance(ch('a'), 0, false, 1) is the precedence, and true as the third
  // marks a separator. The splits at 11 and 13 point at each other, so following them without
  // reading a character loops unless visited states are remembered.
  g.nfa.states = {
      accept(0, 1), advance(ch('a'), 0, false, 1),                          // 0-1
      accept(1), advance(ch('b'), 2), advance(ch('a'), 3),                  // 2-4
      accept(2), split(7, 5), advance(ch(' '), 6), advance(ch('c'), 6),     // 5-8
      accept(3), advance(ch('d'), 9), split(13, 10), advance(ch(' '), 11, true),
      split(11, 12),                                                        // 9-13
  };
  g.variables = {{"a", VariableType::Anonymous, 2, 1}, {"ab", VariableType::Anonymous, 2, 4},
                 {"c", VariableType::Named, 0, 8}, {"d", VariableType::Anonymous, 2, 13}};
  // Dropping `b` leaves the first group with just states 0 and 1, which is why the second group
  // starts at state 2 and its EOF target is state 3.
  LexTable dfa = lex::build_unminimized_lex_table(g, {tokens({0, 1}), tokens({2, 3}, true)});
  ASSERT_GE(dfa.states.size(), 3u);
  // After `a`: T0 is complete with precedence 1, `b` (precedence 0) is not
  // followed.
  EXPECT_EQ(dfa.states[1].accept_action, Symbol::terminal(0));
  EXPECT_TRUE(dfa.states[1].advance_actions.empty());

  // Second start state: EOF first, then ' ' (a skip, EOF still valid), `c`, `d`.
  const LexState& start = dfa.states[2];
  ASSERT_TRUE(start.eof_action.has_value());
  EXPECT_EQ(start.eof_action->state, 3u);
  EXPECT_EQ(dfa.states[3].accept_action, Symbol::end());
  EXPECT_TRUE(dfa.states[3].advance_actions.empty());
  ASSERT_EQ(start.advance_actions.size(), 3u);
  EXPECT_EQ(start.advance_actions[0].first, ch(' '));
  EXPECT_FALSE(start.advance_actions[0].second.in_main_token);
  EXPECT_TRUE(dfa.states[start.advance_actions[0].second.state].eof_action.has_value());
  const LexState& after_c = dfa.states[start.advance_actions[1].second.state];
  EXPECT_EQ(after_c.accept_action, Symbol::terminal(2));
  // EOF stays possible after a skipped space but not after `c`, where a token has already begun.
  EXPECT_FALSE(after_c.eof_action.has_value());
  ASSERT_EQ(after_c.advance_actions.size(), 1u);  // the space inside T2
  EXPECT_TRUE(after_c.advance_actions[0].second.in_main_token);

  // /a*/ with separators completes at the start: whitespace is not skipped
  // and `x` is not started; only its own `a` goes on.
  LexicalGrammar sep = separator_grammar();
  LexTable sep_dfa = lex::build_unminimized_lex_table(sep, {tokens({0, 1})});
  EXPECT_EQ(sep_dfa.states[0].accept_action, Symbol::terminal(1));
  ASSERT_EQ(sep_dfa.states[0].advance_actions.size(), 1u);
  EXPECT_EQ(sep_dfa.states[0].advance_actions[0].first, ch('a'));
}

// Minimisation as the rule states it: a pass compares every staying member
// of a group with every later one, and passes repeat until one changes
// nothing.
void reference_minimize(LexTable& table, ParseTable& parse_table) {
  const size_t count = table.states.size();
  // The first grouping ignores where transitions lead. It compares the accept symbol, whether
  // there is an EOF action, and the character sets and flags in order.
  std::vector<std::vector<uint32_t>> groups;
  std::vector<uint32_t> group_of(count);
  for (uint32_t i = 0; i < count; i++) {
    const LexState& s = table.states[i];
    size_t g = 0;
    for (; g < groups.size(); g++) {
      const LexState& o = table.states[groups[g][0]];
      // This first test keeps state 0 in a group of its own, so the start state keeps id 0 and the
      // splitting loop can begin at group 1.
      bool same = (i == 0) == (groups[g][0] == 0) && s.accept_action == o.accept_action &&
                  s.eof_action.has_value() == o.eof_action.has_value() &&
                  s.advance_actions.size() == o.advance_actions.size();
      for (size_t k = 0; same && k < s.advance_actions.size(); k++)
        same = s.advance_actions[k].first == o.advance_actions[k].first &&
               s.advance_actions[k].second.in_main_token == o.advance_actions[k].second.in_main_token;
      if (same) break;
    }
    if (g == groups.size()) groups.emplace_back();
    groups[g].push_back(i);
    group_of[i] = static_cast<uint32_t>(g);
  }
  // Both states must come from one group, which ensures equally long advance lists. EOF targets
  // are not compared.
  auto differ = [&](uint32_t l, uint32_t r) {
    const auto& la = table.states[l].advance_actions;
    const auto& ra = table.states[r].advance_actions;
    for (size_t k = 0; k < la.size(); k++)
      if (group_of[la[k].second.state] != group_of[ra[k].second.state]) return true;
    return false;
  };
  // A split can separate the targets of states in groups already visited, so passes repeat until
  // one leaves every group whole.
  for (bool changed = true; changed;) {
    changed = false;
    // The size is read again each time round, so a group split off in this pass is itself examined
    // before the pass ends.
    for (size_t g = 1; g < groups.size(); g++) {
      std::vector<uint32_t> kept, split;
      std::vector<char> gone(groups[g].size(), 0);
      for (size_t i = 0; i < groups[g].size(); i++) {
        // A member already marked is not compared with later ones. With target groups 1, 2, 3 the
        // first member marks both others; they leave together and are parted when their new group
        // is visited.
        if (gone[i]) continue;
        for (size_t j = i + 1; j < groups[g].size(); j++)
          if (!gone[j] && differ(groups[g][i], groups[g][j])) gone[j] = 1;
      }
      for (size_t i = 0; i < groups[g].size(); i++) (gone[i] ? split : kept).push_back(groups[g][i]);
      if (split.empty()) continue;
      changed = true;
      groups[g] = kept;
      // The new group's id is the size before the push, so this loop has to run before push_back.
      for (uint32_t m : split) group_of[m] = static_cast<uint32_t>(groups.size());
      groups.push_back(split);
    }
  }
  std::vector<LexState> states;
  for (const auto& members : groups) {
    // The first member stands for its group, and the group index becomes the new state id. Any
    // member would give the same advance targets by now, but the EOF target is the first member's.
    LexState s = table.states[members[0]];
    for (auto& [chars, action] : s.advance_actions) action.state = group_of[action.state];
    if (s.eof_action) s.eof_action->state = group_of[s.eof_action->state];
    states.push_back(s);
  }
  for (ParseState& ps : parse_table.states) ps.lex_state_id = group_of[ps.lex_state_id];
  table.states = states;
}

// Random tables with few distinct signatures (so that much is merged), and
// long chains and trees, where the groups split one state at a time.
TEST(LexTableMinimize, SameGroupsAndIdsAsThePairwiseRule) {
  // The fixed seed makes a failing round repeatable.
  std::mt19937 rng(7);
  const CharacterSet pool[] = {ch('a'), ch('b'), range('a', 'z'), whitespace()};
  // Shape 0 gives zero to two random transitions per state, shape 1 a chain and shape 2 a tree.
  // The last two use a single transition on `a`, so their states differ mostly by where they lead.
  auto random_table = [&](size_t n, int shape) {
    LexTable t;
    t.states.resize(n);
    for (uint32_t i = 0; i < n; i++) {
      LexState& s = t.states[i];
      if (rng() % 3 == 0) s.accept_action = Symbol::terminal(rng() % 2);
      if (rng() % 5 == 0) s.eof_action = AdvanceAction{static_cast<uint32_t>(rng() % n), true};
      auto target = [&]() -> uint32_t {
        if (shape == 1) return i + 1 < n ? i + 1 : i;                                // a chain
        // The target is child 2i+1 or 2i+2, capped at the last state: state 3 leads to 7 or 8 when
        // n is large enough.
        if (shape == 2) return std::min<uint32_t>(n - 1, 2 * i + 1 + rng() % 2);     // a tree
        return rng() % n;
      };
      const size_t k = shape == 0 ? rng() % 3 : 1;
      for (size_t c = 0; c < k; c++)
        s.advance_actions.emplace_back(pool[(c + (shape == 0 ? rng() % 2 : 0)) % 4],
                                       AdvanceAction{target(), rng() % 4 != 0});
    }
    // The last state leads to itself, and accepting there gives the chain or tree a definite end
    // from which differences spread backwards.
    if (shape != 0) t.states[n - 1].accept_action = Symbol::terminal(0);
    return t;
  };
  size_t merged = 0;
  for (int round = 0; round < 1000; round++) {
    const int shape = round % 3;
    const size_t n = 1 + rng() % (shape == 0 ? 200 : 300);
    // The second table is a copy, since another call would draw new random numbers and give a
    // different table.
    LexTable a = random_table(n, shape), b = a;
    ParseTable pa;
    // Twenty parse states point at random lex states, to check that their ids follow the merging
    // too.
    for (int i = 0; i < 20; i++) {
      pa.states.emplace_back();
      pa.states.back().lex_state_id = static_cast<uint32_t>(rng() % n);
    }
    ParseTable pb = pa;
    lex::minimize_lex_table(a, pa);
    reference_minimize(b, pb);
    // Ids have to match exactly, not just the grouping, so the order in which groups split off is
    // checked as well.
    ASSERT_EQ(a.states.size(), b.states.size()) << "round " << round;
    for (size_t i = 0; i < a.states.size(); i++)
      ASSERT_TRUE(a.states[i] == b.states[i]) << "round " << round << ", state " << i;
    for (size_t i = 0; i < pa.states.size(); i++)
      ASSERT_EQ(pa.states[i].lex_state_id, pb.states[i].lex_state_id) << "round " << round;
    merged += n - a.states.size();
  }
  EXPECT_GT(merged, 1000u);  // the cases do merge states
}

}  // namespace
}  // namespace qm
