// Parse-table minimisation on hand-built tables, the size-reordering sort,
// and the End-as-token-0 merge quirk through the whole pipeline.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

#include "build_tables/minimize_internal.h"
#include "table_fixtures.h"
#include "pipeline.h"

using namespace qm;
using namespace qm::minimize_detail;

namespace {

using namespace qm::tabletest;

std::vector<uint64_t> parse_list(const std::string& s) {
  std::vector<uint64_t> out;
  std::istringstream in(s);
  uint64_t x;
  while (in >> x) out.push_back(x);
  return out;
}

// Sort keys as the reordering computes them from entry counts.
std::vector<int64_t> size_keys(const std::vector<uint64_t>& counts) {
  std::vector<int64_t> keys(counts.size());
  for (size_t i = 0; i < counts.size(); i++)
    keys[i] = i <= 1 ? int64_t(i) - 1000000 : -int64_t(counts[i]);
  return keys;
}

TokenRelations no_conflicts() {
  return {[](uint32_t, uint32_t) { return false; }, [](uint32_t, uint32_t) { return false; }};
}

std::vector<uint32_t> creation_ids(const ParseTable& t) {
  std::vector<uint32_t> ids;
  for (const auto& s : t.states) ids.push_back(s.id);
  return ids;
}

}  // namespace

// ------------------------------------------------------------------ sort

TEST(MinimizeSort, ReferenceVectors) {
  auto a = sort_indices_unstable_by_key(
      size_keys(parse_list("9 3 1 2 1 3 1 2 2 1 4 1 1 2 3 1 2 1 1 5 2 1 1 2")));
  EXPECT_EQ(a, parse_list("0 1 19 10 5 14 3 8 7 13 20 16 23 6 2 4 9 11 17 18 12 15 21 22"));

  std::vector<uint64_t> counts(70, 0);
  for (uint64_t i = 2; i < 70; i++) counts[i] = ((13 * i + 5) % 7) + 1;
  auto b = sort_indices_unstable_by_key(size_keys(counts));
  EXPECT_EQ(b, parse_list("0 1 6 13 20 27 34 41 48 55 62 69 7 49 21 42 28 14 35 56 63 36 15 8 "
                          "22 43 29 50 57 64 37 16 44 30 9 51 23 65 58 2 17 31 3 45 52 10 59 38 "
                          "24 66 11 18 32 53 46 60 67 4 39 25 54 19 5 40 33 47 26 61 68 12"));
}

TEST(MinimizeSort, SmallInputsAreStable) {
  // Up to 20 elements the sort is an insertion sort: ties keep index order.
  auto v = sort_indices_unstable_by_key(size_keys({0, 0, 1, 1, 2, 1, 1, 2, 1, 1, 1, 2}));
  EXPECT_EQ(v, parse_list("0 1 4 7 11 2 3 5 6 8 9 10"));
}

TEST(MinimizeSort, ProducesSortedPermutationOnAllPaths) {
  // Random, all-equal, already sorted, reversed and few-distinct inputs of
  // sizes that reach the small sort, the quicksort and the heapsort
  // fallback; the result must be a permutation ordered by key.
  std::mt19937_64 rng(1234);
  for (size_t n : {2, 19, 20, 21, 33, 64, 65, 200, 1000, 5000}) {
    for (int pattern = 0; pattern < 5; pattern++) {
      std::vector<int64_t> keys(n);
      for (size_t i = 0; i < n; i++) {
        switch (pattern) {
          case 0: keys[i] = int64_t(rng() % 1000); break;
          case 1: keys[i] = 7; break;
          case 2: keys[i] = int64_t(i); break;
          case 3: keys[i] = -int64_t(i); break;
          default: keys[i] = int64_t(rng() % 3); break;
        }
      }
      auto v = sort_indices_unstable_by_key(keys);
      ASSERT_EQ(v.size(), n);
      std::vector<uint64_t> sorted = v;
      std::sort(sorted.begin(), sorted.end());
      for (size_t i = 0; i < n; i++) ASSERT_EQ(sorted[i], i) << "n=" << n;
      for (size_t i = 1; i < n; i++)
        ASSERT_LE(keys[v[i - 1]], keys[v[i]]) << "n=" << n << " pattern=" << pattern;
    }
  }
}

TEST(MinimizeSort, ReorderRewritesReferences) {
  // The states of the small rendered example: entry counts 1 1 2 1 1 1 for
  // states 2..7 give the order 0 1 4 2 3 5 6 7.
  ParseTable t;
  for (uint32_t i = 0; i < 8; i++) t.states.push_back(state(i, i));
  for (uint32_t i = 2; i < 8; i++)
    t.states[i].terminal_entries[Symbol::terminal(0)] = entry({ParseAction::shift(i == 7 ? 0 : i + 1, false)});
  t.states[4].terminal_entries[Symbol::terminal(1)] = entry({ParseAction::shift(2, false)});
  reorder_states_by_size(t);
  EXPECT_EQ(creation_ids(t), (std::vector<uint32_t>{0, 1, 4, 2, 3, 5, 6, 7}));
  // Old state 4 (now 2) shifted to old 5 (still 5) and old 2 (now 3).
  EXPECT_EQ(t.states[2].terminal_entries.find(Symbol::terminal(0))->actions[0].state, 5u);
  EXPECT_EQ(t.states[2].terminal_entries.find(Symbol::terminal(1))->actions[0].state, 3u);
  // Old state 3 (now 4) shifted to old 4 (now 2).
  EXPECT_EQ(t.states[4].terminal_entries.find(Symbol::terminal(0))->actions[0].state, 2u);
}

// ------------------------------------------------------------------ merge

namespace {

// Two same-core states 2 and 3, each given one terminal entry; state 1
// refers to both. Returns the state count after merging.
struct TokenMergeCase {
  const char* name;
  Symbol token_a, token_b;  // the single lookahead of state 2 / state 3
  std::vector<std::pair<uint32_t, uint32_t>> conflicting;  // (new, existing)
  std::optional<uint32_t> word;
  std::vector<uint32_t> keywords;
  std::vector<uint32_t> reserved_in_b;  // tokens in state 3's reserved set
  size_t expected_states;
};

size_t merge_two(const TokenMergeCase& c) {
  ParseTable t;
  t.states.push_back(state(0, 0));
  ParseState start = state(1, 1);
  start.terminal_entries[Symbol::terminal(5)] = entry({ParseAction::shift(2, false)});
  start.terminal_entries[Symbol::terminal(6)] = entry({ParseAction::shift(3, false)});
  t.states.push_back(start);
  ParseState a = state(2, 2), b = state(3, 2);
  a.terminal_entries[c.token_a] = entry({reduce(0, 1, 1)});
  b.terminal_entries[c.token_b] = entry({reduce(0, 1, 1)});
  for (uint32_t r : c.reserved_in_b) b.reserved_words.insert(Symbol::terminal(r));
  t.states.push_back(a);
  t.states.push_back(b);

  SyntaxGrammar syntax;
  syntax.variables.push_back({"x", VariableType::Named, {}});
  if (c.word) syntax.word_token = Symbol::terminal(*c.word);
  ExternalToken ext;
  ext.name = "ext_twin";
  ext.corresponding_internal_token = Symbol::terminal(9);
  syntax.external_tokens.push_back(ext);
  TokenSet keywords;
  for (uint32_t k : c.keywords) keywords.insert(Symbol::terminal(k));
  auto pairs = c.conflicting;
  TokenRelations rel{[pairs](uint32_t i, uint32_t j) {
                       return std::find(pairs.begin(), pairs.end(), std::make_pair(i, j)) !=
                              pairs.end();
                     },
                     [](uint32_t, uint32_t) { return false; }};
  merge_compatible_states(t, syntax, rel, keywords);
  return t.states.size();
}

}  // namespace

TEST(MinimizeMerge, WhetherATokenMayJoinAState) {
  const Symbol T0 = Symbol::terminal(0), T1 = Symbol::terminal(1), T2 = Symbol::terminal(2);
  const Symbol End = Symbol::end();
  const TokenMergeCase cases[] = {
      {"unrelated tokens merge", T1, T2, {}, {}, {}, {}, 3},
      {"new token conflicts with existing one", T1, T2, {{2, 1}}, {}, {}, {}, 4},
      {"conflicts are checked in both directions", T1, T2, {{1, 2}}, {}, {}, {}, 4},
      // End is looked up as lexical token 0 when it is added to a state.
      {"End blocked where token 0 conflicts", T1, End, {{0, 1}}, {}, {}, {}, 4},
      {"End merges where token 0 does not conflict", T1, End, {{2, 1}}, {}, {}, {}, 3},
      {"word token and keyword never block each other", T0, T1, {{0, 1}, {1, 0}}, 0u, {1}, {}, 3},
      {"keyword without word token still blocks", T0, T1, {{0, 1}, {1, 0}}, {}, {1}, {}, 4},
      // T1 may join state 3 only when it is reserved there.
      {"reserved token may join", T1, T2, {{1, 2}}, {}, {}, {1}, 3},
      {"other reserved tokens do not help", T1, T2, {{1, 2}}, {}, {}, {7}, 4},
      {"external token never joins", T1, Symbol::external(0), {}, {}, {}, {}, 4},
      {"end of non-terminal extra never joins", T1, Symbol::end_of_nonterminal_extra(), {}, {},
       {}, {}, 4},
      {"internal twin of an external never joins", T1, Symbol::terminal(9), {}, {}, {}, {}, 4},
  };
  for (const auto& c : cases) EXPECT_EQ(merge_two(c), c.expected_states) << c.name;
}

TEST(MinimizeMerge, SplitOffStatesFormOneGroupInDiscoveryOrder) {
  // Same-core states a..e (2..6): a differs from c and e on token 0, b from
  // d on token 1. Pass 1 splits {c, e, d} off as one group, in that order,
  // and they stay together because they agree on every shared token.
  ParseTable t;
  t.states.push_back(state(0, 0));
  t.states.push_back(state(1, 1));
  const Symbol T0 = Symbol::terminal(0), T1 = Symbol::terminal(1);
  for (uint32_t i = 2; i <= 6; i++) {
    t.states.push_back(state(i, 2));
    t.states[1].terminal_entries[Symbol::terminal(10 + i)] = entry({ParseAction::shift(i, false)});
  }
  t.states[2].terminal_entries[T0] = entry({reduce(0, 1, 1)});  // a
  t.states[3].terminal_entries[T1] = entry({reduce(0, 1, 1)});  // b
  t.states[4].terminal_entries[T0] = entry({reduce(0, 1, 2)});  // c
  t.states[5].terminal_entries[T1] = entry({reduce(0, 1, 2)});  // d
  t.states[6].terminal_entries[T0] = entry({reduce(0, 1, 2)});  // e
  t.states[3].reserved_words.insert(Symbol::terminal(7));
  t.states[3].reserved_words.insert(T0);
  SyntaxGrammar syntax;
  merge_compatible_states(t, syntax, no_conflicts(), TokenSet());

  ASSERT_EQ(creation_ids(t), (std::vector<uint32_t>{0, 1, 2, 4}));
  const auto& ab = t.states[2];
  const auto& ced = t.states[3];
  EXPECT_EQ(ab.terminal_entries.find(T1)->actions[0].production_id, 1u);
  EXPECT_EQ(ced.terminal_entries.find(T0)->actions[0].production_id, 2u);
  EXPECT_EQ(ced.terminal_entries.find(T1)->actions[0].production_id, 2u);
  // The merged reserved set loses every token that has an entry.
  EXPECT_TRUE(ab.reserved_words.contains(Symbol::terminal(7)));
  EXPECT_FALSE(ab.reserved_words.contains(T0));
  // Shift targets now name groups.
  const auto& start = t.states[1].terminal_entries;
  EXPECT_EQ(start.find(Symbol::terminal(12))->actions[0].state, 2u);  // a
  EXPECT_EQ(start.find(Symbol::terminal(13))->actions[0].state, 2u);  // b
  EXPECT_EQ(start.find(Symbol::terminal(14))->actions[0].state, 3u);  // c
  EXPECT_EQ(start.find(Symbol::terminal(15))->actions[0].state, 3u);  // d
  EXPECT_EQ(start.find(Symbol::terminal(16))->actions[0].state, 3u);  // e
}

TEST(MinimizeMerge, SuccessorSplitsDependOnGroupOrder) {
  // X, Y shift to P, Q; P and Q differ on a reduction. Whether X/Y or P/Q
  // come first decides when X and Y are separated, and so the numbering.
  for (bool shifters_first : {true, false}) {
    const uint32_t core_xy = shifters_first ? 2 : 3, core_pq = shifters_first ? 3 : 2;
    ParseTable t;
    t.states.push_back(state(0, 0));
    t.states.push_back(state(1, 1));
    ParseState x = state(2, core_xy), y = state(3, core_xy);
    ParseState p = state(4, core_pq), q = state(5, core_pq);
    x.terminal_entries[Symbol::terminal(1)] = entry({ParseAction::shift(4, false)});
    y.terminal_entries[Symbol::terminal(1)] = entry({ParseAction::shift(5, false)});
    p.terminal_entries[Symbol::terminal(0)] = entry({reduce(0, 2, 1)});
    q.terminal_entries[Symbol::terminal(0)] = entry({reduce(0, 2, 2)});
    t.states.insert(t.states.end(), {x, y, p, q});
    for (uint32_t i = 2; i <= 5; i++)
      t.states[1].terminal_entries[Symbol::terminal(10 + i)] = entry({ParseAction::shift(i, false)});
    merge_compatible_states(t, SyntaxGrammar(), no_conflicts(), TokenSet());
    const std::vector<uint32_t> expected =
        shifters_first ? std::vector<uint32_t>{0, 1, 2, 4, 5, 3}   // X P Q Y
                       : std::vector<uint32_t>{0, 1, 4, 2, 5, 3};  // P X Q Y
    EXPECT_EQ(creation_ids(t), expected) << shifters_first;
  }
}

TEST(MinimizeMerge, GotoAgainstShiftExtraSplits) {
  ParseTable t;
  t.states.push_back(state(0, 0));
  t.states.push_back(state(1, 1));
  t.states.push_back(state(2, 2));
  t.states.push_back(state(3, 2));
  t.states.push_back(state(4, 3));
  add_goto(t.states[2], 0, 4);
  GotoAction extra;
  extra.is_shift_extra = true;
  t.states[3].nonterminal_entries[Symbol::non_terminal(0)] = extra;
  merge_compatible_states(t, SyntaxGrammar(), no_conflicts(), TokenSet());
  EXPECT_EQ(t.states.size(), 5u);
}

TEST(MinimizeAll, CalculatorTableMergesToElevenStates) {
  // The 19-state table of the calculator grammar
  //   E -> number | '(' E ')' | E '+' E (prec.left 1) | E '*' E (prec.left 2)
  // with `comment` as an extra. Columns: ( ) + * number comment End, goto E.
  // No two tokens overlap, so every same-core pair merges.
  const char* rows[19][8] = {
      {"R", "R", "R", "R", "R", "SE", "R", "."},    {"s2", ".", ".", ".", "s3", "SE", ".", "4"},
      {"s5", ".", ".", ".", "s6", "SE", ".", "7"},   {".", ".", "r1", "r1", ".", "SE", "r1", "."},
      {".", ".", "s8", "s9", ".", "SE", "acc", "."}, {"s5", ".", ".", ".", "s6", "SE", ".", "10"},
      {".", "r1", "r1", "r1", ".", "SE", ".", "."},  {".", "s11", "s12", "s13", ".", "SE", ".", "."},
      {"s2", ".", ".", ".", "s3", "SE", ".", "14"},  {"s2", ".", ".", ".", "s3", "SE", ".", "15"},
      {".", "s16", "s12", "s13", ".", "SE", ".", "."}, {".", ".", "r3", "r3", ".", "SE", "r3", "."},
      {"s5", ".", ".", ".", "s6", "SE", ".", "17"},  {"s5", ".", ".", ".", "s6", "SE", ".", "18"},
      {".", ".", "r3", "s9", ".", "SE", "r3", "."},  {".", ".", "r3", "r3", ".", "SE", "r3", "."},
      {".", "r3", "r3", "r3", ".", "SE", ".", "."},  {".", "r3", "r3", "s13", ".", "SE", ".", "."},
      {".", "r3", "r3", "r3", ".", "SE", ".", "."},
  };
  const uint32_t cores[19] = {0, 1, 2, 3, 4, 2, 3, 5, 6, 7, 5, 8, 6, 7, 9, 10, 8, 9, 10};
  const Symbol columns[7] = {Symbol::terminal(0), Symbol::terminal(1), Symbol::terminal(2),
                             Symbol::terminal(3), Symbol::terminal(4), Symbol::terminal(5),
                             Symbol::end()};
  ParseTable t;
  for (uint32_t i = 0; i < 19; i++) {
    ParseState s = state(i, cores[i]);
    for (int c = 0; c < 7; c++) {
      const std::string cell = rows[i][c];
      if (cell == ".") continue;
      ParseAction a;
      bool reusable = true;
      if (cell == "R") a = ParseAction::recover(), reusable = false;
      else if (cell == "SE") a = ParseAction::shift_extra();
      else if (cell == "acc") a = ParseAction::accept();
      else if (cell == "r1") a = reduce(0, 1, 0);
      else if (cell == "r3") a = reduce(0, 3, 0);
      else a = ParseAction::shift(std::stoul(cell.substr(1)), false);
      ParseTableEntry e = entry({a});
      e.reusable = reusable;
      s.terminal_entries[columns[c]] = e;
    }
    if (std::string(rows[i][7]) != ".") add_goto(s, 0, std::stoul(rows[i][7]));
    t.states.push_back(s);
  }
  SyntaxGrammar syntax;
  syntax.variables.push_back({"expression", VariableType::Named, {}});
  syntax.extra_symbols.push_back(Symbol::terminal(5));
  minimize(t, syntax, {}, no_conflicts(), TokenSet());

  // Merged pairs keep the first member's creation id; the 5-entry states
  // (3/6, 11/16, 14/17, 15/18) move to the front, ties in order.
  EXPECT_EQ(creation_ids(t), (std::vector<uint32_t>{0, 1, 3, 11, 14, 15, 2, 4, 7, 8, 9}));
  const auto& start = t.states[1];
  EXPECT_EQ(start.terminal_entries.find(Symbol::terminal(0))->actions[0].state, 6u);
  EXPECT_EQ(start.terminal_entries.find(Symbol::terminal(4))->actions[0].state, 2u);
  EXPECT_EQ(start.nonterminal_entries.find(Symbol::non_terminal(0))->state, 7u);
  // Merged 7/10 shifts `)` to merged 11/16 and `+` to merged 8/12.
  const auto& group7 = t.states[8];
  EXPECT_EQ(group7.terminal_entries.find(Symbol::terminal(1))->actions[0].state, 3u);
  EXPECT_EQ(group7.terminal_entries.find(Symbol::terminal(2))->actions[0].state, 9u);
  // 3/6 now reduces on `)` as well as on End.
  EXPECT_TRUE(t.states[2].terminal_entries.contains(Symbol::terminal(1)));
  EXPECT_TRUE(t.states[2].terminal_entries.contains(Symbol::end()));
}

// ------------------------------------------------- unit reductions, unused

namespace {

// s (Named) -> _a (Hidden) -> _b (Hidden) -> token x. State 2 reduces _b,
// state 3 reduces _a, state 4 reduces s, state 5 accepts.
ParseTable unit_chain_table() {
  ParseTable t;
  t.states.push_back(state(0, 0));
  ParseState start = state(1, 1);
  start.terminal_entries[Symbol::terminal(0)] = entry({ParseAction::shift(2, false)});
  add_goto(start, 0, 5);
  add_goto(start, 1, 4);
  add_goto(start, 2, 3);
  t.states.push_back(start);
  for (uint32_t i = 2; i <= 4; i++) {
    ParseState s = state(i, i);
    s.terminal_entries[Symbol::end()] = entry({reduce(4 - i, 1, 0)});
    s.terminal_entries[Symbol::terminal(3)] = entry({ParseAction::shift_extra()});
    t.states.push_back(s);
  }
  ParseState accept = state(5, 5);
  accept.terminal_entries[Symbol::end()] = entry({ParseAction::accept()});
  t.states.push_back(accept);
  return t;
}

SyntaxGrammar unit_chain_grammar() {
  SyntaxGrammar g;
  g.variables.push_back({"s", VariableType::Named, {}});
  g.variables.push_back({"_a", VariableType::Hidden, {}});
  g.variables.push_back({"_b", VariableType::Auxiliary, {}});
  return g;
}

}  // namespace

TEST(MinimizeUnitReductions, ChainIsBypassedAndOrphansRemoved) {
  ParseTable t = unit_chain_table();
  remove_unit_reductions(t, unit_chain_grammar(), {});
  const auto& start = t.states[1];
  EXPECT_EQ(start.terminal_entries.find(Symbol::terminal(0))->actions[0].state, 4u);
  EXPECT_EQ(start.nonterminal_entries.find(Symbol::non_terminal(0))->state, 5u);
  EXPECT_EQ(start.nonterminal_entries.find(Symbol::non_terminal(1))->state, 4u);
  EXPECT_EQ(start.nonterminal_entries.find(Symbol::non_terminal(2))->state, 4u);

  remove_unused_states(t);
  EXPECT_EQ(creation_ids(t), (std::vector<uint32_t>{0, 1, 4, 5}));
  EXPECT_EQ(t.states[1].terminal_entries.find(Symbol::terminal(0))->actions[0].state, 2u);
  EXPECT_EQ(t.states[1].nonterminal_entries.find(Symbol::non_terminal(0))->state, 3u);
}

TEST(MinimizeUnitReductions, SymbolsThatKeepTheirNode) {
  // Each of these makes _b's reduction observable, so the shift of x keeps
  // pointing at state 2.
  struct Case {
    const char* name;
    std::function<void(SyntaxGrammar&, AliasMap&, ParseTable&)> change;
  };
  const Case cases[] = {
      {"named", [](SyntaxGrammar& g, AliasMap&, ParseTable&) { g.variables[2].kind = VariableType::Named; }},
      {"default alias", [](SyntaxGrammar&, AliasMap& a, ParseTable&) { a[Symbol::non_terminal(2)] = {"b", true}; }},
      {"supertype", [](SyntaxGrammar& g, AliasMap&, ParseTable&) { g.supertype_symbols.push_back(Symbol::non_terminal(2)); }},
      {"extra", [](SyntaxGrammar& g, AliasMap&, ParseTable&) { g.extra_symbols.push_back(Symbol::non_terminal(2)); }},
      {"aliased on a step",
       [](SyntaxGrammar& g, AliasMap&, ParseTable&) {
         ProductionStep step;
         step.symbol = Symbol::non_terminal(2);
         step.alias = Alias{"bb", false};
         g.variables[1].productions.push_back({{step}, 0});
       }},
      {"production with fields",
       [](SyntaxGrammar&, AliasMap&, ParseTable& t) {
         t.states[2].terminal_entries.find(Symbol::end())->actions[0].production_id = 1;
       }},
      {"two children",
       [](SyntaxGrammar&, AliasMap&, ParseTable& t) {
         t.states[2].terminal_entries.find(Symbol::end())->actions[0].child_count = 2;
       }},
      {"another action",
       [](SyntaxGrammar&, AliasMap&, ParseTable& t) {
         t.states[2].terminal_entries[Symbol::terminal(4)] = entry({ParseAction::shift(5, false)});
       }},
  };
  for (const auto& c : cases) {
    ParseTable t = unit_chain_table();
    SyntaxGrammar g = unit_chain_grammar();
    AliasMap aliases;
    c.change(g, aliases, t);
    remove_unit_reductions(t, g, aliases);
    EXPECT_EQ(t.states[1].terminal_entries.find(Symbol::terminal(0))->actions[0].state, 2u) << c.name;
  }
}

TEST(MinimizeUnitReductions, MissingGotoIsAnError) {
  ParseTable t = unit_chain_table();
  t.states[1].nonterminal_entries.erase(Symbol::non_terminal(2));
  EXPECT_THROW(remove_unit_reductions(t, unit_chain_grammar(), {}), GenerateError);
}

TEST(MinimizeUnusedStates, SinglePassKeepsStatesReferencedByRemovedOnes) {
  ParseTable t;
  for (uint32_t i = 0; i < 5; i++) t.states.push_back(state(i, i));
  t.states[2].terminal_entries[Symbol::terminal(0)] = entry({ParseAction::shift(3, false)});
  add_goto(t.states[1], 0, 4);
  remove_unused_states(t);
  // 2 is unreferenced and goes; 3 was referenced by 2 and stays.
  EXPECT_EQ(creation_ids(t), (std::vector<uint32_t>{0, 1, 3, 4}));
  EXPECT_EQ(t.states[1].nonterminal_entries.find(Symbol::non_terminal(0))->state, 3u);
}

// ------------------------------------------------------------ end to end

TEST(MinimizeEndToEnd, EndIsCheckedAsTokenZero) {
  // Two same-core pairs differ only in `end` against End; token 0 beats
  // `end` on the same string, so neither pair merges.
  const std::string grammar = QM_TEST_DATA_DIR "/minimize_end_quirk_grammar.json";
  try {
    auto input = parse_grammar(load_grammar_json(grammar));
    auto prepared = prepare_grammar(input);
    auto info = get_variable_info(prepared.syntax, prepared.lexical, prepared.simple_aliases);
    Tables tables = build_tables(prepared.syntax, prepared.lexical, prepared.simple_aliases,
                                 info, prepared.inlines);
    EXPECT_EQ(tables.parse_table.states.size(), 13u);
  } catch (const GenerateError& e) {
    if (std::string(e.what()).find("not implemented yet") != std::string::npos)
      GTEST_SKIP() << e.what();
    throw;
  }
}
