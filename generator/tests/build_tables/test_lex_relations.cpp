// NFA cursor, token conflict map, coincident tokens and keywords.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "build_tables/lex_common.h"
#include "lex_fixtures.h"

namespace qm {
namespace {

using namespace lextest;

// The cursor keeps the closure of the states it is given. A split state is replaced by the states
// it leads to and the ids come out ascending, so 6 becomes 3 and 5, and the start order 23, 11
// does not show in the result.
TEST(LexNfaCursor, ClosureIsSortedAndSkipsSplits) {
  LexicalGrammar g = demo_lexical_grammar();
  NfaCursor cursor(g.nfa, {6});
  EXPECT_EQ(cursor.state_ids(), (std::vector<uint32_t>{3, 5}));
  cursor.reset({23, 11});
  EXPECT_EQ(cursor.state_ids(), (std::vector<uint32_t>{8, 10, 20, 22}));
  cursor.reset({19});
  EXPECT_EQ(cursor.state_ids(), (std::vector<uint32_t>{18, 20}));
  EXPECT_EQ(cursor.completions(), (std::vector<std::pair<uint32_t, int32_t>>{{3, 0}}));
  // Unlike reset, force_reset takes the list as it stands: 12 stays in front of 7. The partition
  // test below relies on this to feed states in a chosen order.
  cursor.force_reset({12, 7});
  EXPECT_EQ(cursor.state_ids(), (std::vector<uint32_t>{12, 7}));

  // Raw transitions are neither merged nor split: each of the states 3 and 5 gives one entry, in
  // state order, with its own separator flag.
  cursor.reset({6});
  std::vector<NfaTransition> raw = cursor.raw_transitions();
  ASSERT_EQ(raw.size(), 2u);
  EXPECT_EQ(raw[0].characters, ch('l'));
  EXPECT_FALSE(raw[0].is_separator);
  EXPECT_EQ(raw[0].states, std::vector<uint32_t>{2});
  EXPECT_EQ(raw[1].characters, whitespace());
  EXPECT_TRUE(raw[1].is_separator);
  EXPECT_EQ(raw[1].states, std::vector<uint32_t>{4});
}

// Overlapping advances must be cut into disjoint character groups, since a lexer state can take
// just one transition per character. The five advances here overlap on m-p, b and x, and target 12
// is reached from two separate states.
TEST(LexNfaCursor, TransitionsPartitionCharactersByTargets) {
  Nfa nfa;
  nfa.states = {
      advance(range('a', 'z'), 10, false, 0),  // 0
      advance(range('m', 'p'), 11, true, 3),   // 1
      advance(ch('x'), 12, true, 1),           // 2
      advance(ch('b'), 12, true, 1),           // 3
      advance(range('0', '9'), 11, true, 3),   // 4
  };
  NfaCursor cursor(nfa, {4, 3, 2, 1, 0});
  std::vector<NfaTransition> ts = cursor.transitions();
  // Five advances give four groups of 2, 4, 10 and 20 characters, which is also their order in the
  // result.
  ASSERT_EQ(ts.size(), 4u);
  // b and x lead to the same targets in the same way, so they form one
  // group. Groups are sorted by character count.
  EXPECT_EQ(ts[0].characters, ch('b').add_char('x'));
  // Both b and x are also in a-z, so state 0 adds target 10 to their own target 12. State 0 is no
  // separator, which clears the flag for the group, and the precedence is the higher of 0 and 1.
  EXPECT_EQ(ts[0].states, (std::vector<uint32_t>{10, 12}));
  EXPECT_FALSE(ts[0].is_separator);
  EXPECT_EQ(ts[0].precedence, 1);
  EXPECT_EQ(ts[1].characters, range('m', 'p'));
  EXPECT_EQ(ts[1].states, (std::vector<uint32_t>{10, 11}));
  EXPECT_FALSE(ts[1].is_separator);
  EXPECT_EQ(ts[1].precedence, 3);
  // Separator only where every source is one.
  EXPECT_EQ(ts[2].characters, range('0', '9'));
  EXPECT_EQ(ts[2].states, std::vector<uint32_t>{11});
  EXPECT_TRUE(ts[2].is_separator);
  // What is left of a-z after taking out the four letters m-p and the two letters b and x: 20
  // characters that only state 0 accepts, so its target and precedence stay unchanged.
  EXPECT_EQ(ts[3].characters, range('a', 'z').difference(range('m', 'p')).difference(ch('b').add_char('x')));
  EXPECT_EQ(ts[3].states, std::vector<uint32_t>{10});
  EXPECT_EQ(ts[3].precedence, 0);

  // The result does not depend on the order in which states are visited.
  NfaCursor reversed(nfa);
  // force_reset keeps the descending order, so the advances are met from state 4 down to state 0,
  // while the groups must come out in the same order and with the same sorted targets.
  reversed.force_reset({4, 3, 2, 1, 0});
  std::vector<NfaTransition> again = reversed.transitions();
  ASSERT_EQ(again.size(), ts.size());
  for (size_t i = 0; i < ts.size(); i++) {
    EXPECT_EQ(again[i].characters, ts[i].characters);
    EXPECT_EQ(again[i].states, ts[i].states);
  }
}

// Expected answers for token i relative to token j; the relation is directional, so (j, i) needs
// its own entry. Continuation on a character that cannot start a follower has no field here: it
// shows only as overlap being true while same, prefix and separators are false.
struct PairFlags {
  uint32_t i, j;
  bool same, different, valid_continuation, prefix, separators, overlap;
};

void expect_flags(const TokenConflictMap& map, const PairFlags& e) {
  // The trace adds the pair to each failure message, as many pairs pass through these same six
  // checks.
  SCOPED_TRACE(testing::Message() << "S[" << e.i << "][" << e.j << "]");
  EXPECT_EQ(map.does_match_same_string(e.i, e.j), e.same);
  EXPECT_EQ(map.does_match_different_string(e.i, e.j), e.different);
  EXPECT_EQ(map.does_match_valid_continuation(e.i, e.j), e.valid_continuation);
  EXPECT_EQ(map.does_match_prefix(e.i, e.j), e.prefix);
  EXPECT_EQ(map.does_match_separators(e.i, e.j), e.separators);
  EXPECT_EQ(map.does_overlap(e.i, e.j), e.overlap);
}

// The tokens are 0 `let`, 1 `+`, 2 `++` and 3 identifier. Pairs that share no first character part
// at once: after one step a single token is live, so each side gets just the different-string
// flag.
TEST(LexTokenConflicts, DemoGrammar) {
  LexicalGrammar g = demo_lexical_grammar();
  TokenConflictMap map(g, demo_following_tokens());
  // The order within a row is i, j, same, different, valid continuation, prefix, separators,
  // overlap. In {1, 2} everything is false because `+` completes, `++` is preferred to go on, and
  // both resulting flags go to `++`. The diagonal {3, 3} is false because a token is not explored
  // against itself.
  const PairFlags cases[] = {
      // let wins "let" against identifier; identifier continues past it.
      {0, 3, true, false, false, false, false, true},
      {3, 0, false, true, true, false, false, true},
      // ++ continues past + (not valid: + is followed by identifiers).
      {2, 1, false, true, false, false, false, true},
      {1, 2, false, false, false, false, false, false},
      {0, 1, false, true, false, false, false, false},
      {1, 0, false, true, false, false, false, false},
      {0, 2, false, true, false, false, false, false},
      {2, 0, false, true, false, false, false, false},
      {1, 3, false, true, false, false, false, false},
      {3, 1, false, true, false, false, false, false},
      {2, 3, false, true, false, false, false, false},
      {3, 2, false, true, false, false, false, false},
      {3, 3, false, false, false, false, false, false},
  };
  for (const auto& c : cases) expect_flags(map, c);

  // does_conflict counts same-string, valid continuation and separator flags. `++` against `+` has
  // only the plain continuation flag, so that pair overlaps without conflicting.
  EXPECT_TRUE(map.does_conflict(0, 3));
  EXPECT_TRUE(map.does_conflict(3, 0));
  EXPECT_FALSE(map.does_conflict(2, 1));
  EXPECT_TRUE(map.does_match_shorter_or_longer(3, 0));
  EXPECT_FALSE(map.does_match_shorter_or_longer(0, 3));
  // This compares the whole flag sets of two tokens towards a third. `+` and `++` both have only
  // the different-string flag towards `let`, while towards `++` the flags of `let` and `+` differ,
  // since `+` has none.
  EXPECT_TRUE(map.has_same_conflict_status(1, 2, 0));
  EXPECT_TRUE(map.has_same_conflict_status(0, 3, 2));
  EXPECT_FALSE(map.has_same_conflict_status(0, 1, 2));
  EXPECT_FALSE(map.has_same_conflict_status(0, 2, 3));
}

// Token 1 can complete while separator transitions are open, which sets its separator flag. Each
// token may be followed by both, so the following characters cover the first characters of the
// two.
TEST(LexTokenConflicts, SeparatorsAndPrefix) {
  LexicalGrammar g = separator_grammar();
  TokenConflictMap map(g, {tokens({0, 1}), tokens({0, 1})});
  expect_flags(map, {1, 0, false, true, false, true, true, true});
  expect_flags(map, {0, 1, false, true, false, false, false, false});
  // The shorter-or-longer answer needs a separator or valid continuation flag on (1, 0) and no
  // separator flag on (0, 1). The conflict below comes from the separator flag alone, as the
  // prefix flag does not count there.
  EXPECT_TRUE(map.does_match_shorter_or_longer(1, 0));
  EXPECT_TRUE(map.does_conflict(1, 0));
  EXPECT_FALSE(map.does_conflict(0, 1));
}

// T0 token(prec(1, "a")) and T1 "ab": after `a`, the complete T0 outranks
// going on into T1.
TEST(LexTokenConflicts, HigherPrecedenceCompletionMatchesPrefix) {
  LexicalGrammar g;
  // Chains are written back to front, so that each advance points to a lower index: T0 starts at 1
  // and T1 at 4. After `a` the set is {0, 3}, where T0 completes with precedence 1 and the advance
  // on `b` has only 0. Lexing stops with T0, which gets the prefix flag; past `b` only T1 is live,
  // which gives it the different-string flag.
  g.nfa.states = {accept(0, 1), advance(ch('a'), 0, false, 1),
                  accept(1), advance(ch('b'), 2), advance(ch('a'), 3)};
  g.variables = {{"a", VariableType::Anonymous, 2, 1}, {"ab", VariableType::Anonymous, 2, 4}};
  TokenConflictMap map(g, {tokens({1}), tokens({0})});
  expect_flags(map, {0, 1, false, false, false, true, false, true});
  expect_flags(map, {1, 0, false, true, false, false, false, false});
}

// Each side is a pair of completion precedence and token index. The automaton stays empty because
// the comparison reads nothing from the grammar but the implicit precedences, here 0, 2 and 0. In
// the last case token 1 loses with -1 against 0 although its implicit precedence is the higher
// one.
TEST(LexTokenConflicts, PreferToken) {
  LexicalGrammar g;
  g.variables = {{"a", VariableType::Named, 0, 0}, {"b", VariableType::Named, 2, 1},
                 {"c", VariableType::Named, 0, 2}};
  struct Case {
    std::pair<int32_t, uint32_t> left, right;
    bool expected;
  };
  const Case cases[] = {
      {{1, 0}, {0, 1}, true},   // completion precedence first
      {{0, 1}, {1, 0}, false},
      {{0, 1}, {0, 0}, true},   // then implicit precedence
      {{0, 0}, {0, 1}, false},
      {{0, 0}, {0, 2}, true},   // then the lower index
      {{0, 2}, {0, 0}, false},
      {{-1, 1}, {0, 2}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TokenConflictMap::prefer_token(g, c.left, c.right), c.expected)
        << c.left.first << "/" << c.left.second << " vs " << c.right.first << "/" << c.right.second;
}

// Adds the characters that token f can begin with.
void add_first_chars(const LexicalGrammar& grammar, uint32_t f, CharacterSet& chars) {
  // The closure of the start state holds every state that can consume the first character, so the
  // union of its advance sets is the answer. Characters are added to what the set already holds,
  // which lets callers collect several followers in one set.
  NfaCursor cursor(grammar.nfa, {grammar.variables[f].start_state});
  for (uint32_t id : cursor.state_ids())
    if (grammar.nfa.states[id].kind == NfaState::Kind::Advance) chars.add(grammar.nfa.states[id].chars);
}

// The relation of two tokens as the rule states it: an exploration of the
// closures of both tokens' NFA states together, from their start states.
std::pair<uint8_t, uint8_t> reference_relation(const LexicalGrammar& grammar,
                                               const std::vector<CharacterSet>& following_chars,
                                               uint32_t i, uint32_t j) {
  // The values must equal those of ConflictFlag bit for bit, because the tests compare whole flag
  // bytes with map.relation.
  enum : uint8_t { kSame = 1, kDifferent = 2, kPrefix = 4, kContinuation = 8, kValid = 16, kSeparators = 32 };
  uint8_t ij = 0, ji = 0;
  auto flags_of = [&](uint32_t token) -> uint8_t& { return token == i ? ij : ji; };
  auto other_of = [&](uint32_t token) { return token == i ? j : i; };
  NfaCursor cursor(grammar.nfa);
  std::set<std::vector<uint32_t>> visited;
  // The start list does not go into visited, so an equal set reached through a loop is explored
  // once more. That changes nothing, as flags are only ever added.
  std::vector<std::vector<uint32_t>> stack{{grammar.variables[i].start_state, grammar.variables[j].start_state}};
  while (!stack.empty()) {
    std::vector<uint32_t> states = stack.back();
    stack.pop_back();
    std::vector<uint32_t> live = lex::tokens_for_states(grammar, states);
    // With one token left, the text matched from here on belongs to that token alone, so the
    // branch ends. This also keeps the exploration small for tokens that part early.
    if (live.size() == 1) {
      flags_of(live[0]) |= kDifferent;
      continue;
    }
    cursor.reset(states);
    const bool within_sep = lex::has_separator_transition(grammar.nfa, cursor);
    // Keeps the best completion seen so far. When the other token completes in the same set, the
    // winner of the comparison gets the same-string flag and becomes the one the transitions below
    // are measured against. A repeated completion of the same token is skipped, so its first
    // precedence stays.
    std::optional<std::pair<uint32_t, int32_t>> completion;
    for (auto [token, precedence] : cursor.completions()) {
      if (within_sep) flags_of(token) |= kSeparators;
      if (!completion) {
        completion = {token, precedence};
        continue;
      }
      if (token == completion->first) continue;
      if (TokenConflictMap::prefer_token(grammar, {completion->second, completion->first}, {precedence, token})) {
        flags_of(completion->first) |= kSame;
      } else {
        flags_of(token) |= kSame;
        completion = {token, precedence};
      }
    }
    for (NfaTransition& t : cursor.transitions()) {
      if (completion) {
        std::optional<uint32_t> advanced;
        // A transition that also carries the completed token onward decides nothing between the
        // two, as with `a+` after one `a` and another `a` to come. It sets no flag, but its target
        // set is still explored.
        bool continues = false;
        for (uint32_t token : lex::tokens_for_states(grammar, t.states)) {
          if (token == completion->first) {
            continues = true;
            break;
          }
          advanced = token;
        }
        if (advanced && !continues) {
          if (lex::prefer_transition(grammar, t, completion->first, completion->second, within_sep)) {
            flags_of(*advanced) |= kContinuation;
            // There are two tokens and the advanced one is not the completed one, so other_of
            // gives the completed token. Going on is valid when the character could also start
            // something that follows that token.
            if (t.characters.does_intersect(following_chars[other_of(*advanced)]))
              flags_of(*advanced) |= kValid;
          } else {
            flags_of(completion->first) |= kPrefix;
          }
        }
      }
      // Target sets serve as keys, and an automaton has finitely many of them, so the loop ends
      // even for repetitions.
      if (visited.insert(t.states).second) stack.push_back(t.states);
    }
  }
  // The flags of i relative to j come first, then the opposite direction.
  return {ij, ji};
}

// Random tokens over a small alphabet (strings, patterns, repetitions,
// precedences, immediate tokens) with and without separators, among them a
// separator of two characters and tokens that start with a separator
// character.
TEST(LexTokenConflicts, SameRelationsAsTheJointExploration) {
  // The standard fixes the output of mt19937 for a given seed, and pick takes a plain remainder
  // instead of a library distribution, so the same grammars come up in each run and a reported
  // round can be repeated.
  std::mt19937 rng(11);
  auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
  const char* const strings[] = {"a", "ab", "b", "ba", "aab", " a", "a b", "\n", "abb"};
  const char* const patterns[] = {"a+", "[ab]*b", "b?a", "[a-c]+", "a[^a]", "\\s+", "ab|ba", "a*"};
  std::function<Rule(int)> random_rule = [&](int depth) -> Rule {
    // Past depth 2 only the two leaf cases can be drawn, which ends the recursion: a rule branches
    // at depths 0, 1 and 2 at most and so has no more than eight leaves.
    switch (depth > 2 ? pick(2) : pick(6)) {
      case 0: return Rule::string(strings[pick(std::size(strings))]);
      case 1: return Rule::pattern(patterns[pick(std::size(patterns))], "");
      case 2: return Rule::seq({random_rule(depth + 1), random_rule(depth + 1)});
      case 3: return Rule::choice({random_rule(depth + 1), random_rule(depth + 1)});
      case 4: return Rule::repeat(random_rule(depth + 1));
      default: return Rule::prec(Precedence::integer(static_cast<int32_t>(pick(3))), random_rule(depth + 1));
    }
  };
  // Counts pairs, and pairs showing a flag in either direction. The minimums at the end keep the
  // test from passing emptily, for example if too many rounds were skipped.
  size_t pairs = 0, with_prefix = 0, with_continuation = 0, with_separators = 0, with_same = 0;
  for (int round = 0; round < 60; round++) {
    ExtractedLexicalGrammar g;
    // The rounds cycle through three setups: no separators, whitespace only, and whitespace plus a
    // backslash followed by a newline. The last one needs two steps, so a token can meet a
    // half-read separator.
    if (round % 3 != 0) g.separators.push_back(Rule::pattern("\\s", ""));
    if (round % 3 == 2) g.separators.push_back(Rule::string("\\\n"));
    const size_t n = 2 + pick(9);
    for (size_t k = 0; k < n; k++) {
      Rule rule = random_rule(0);
      // About a quarter of the tokens get an outer precedence from 0 to 2, about three sixteenths
      // are immediate, and the rest are plain tokens.
      if (pick(4) == 0) rule = Rule::token(Rule::prec(Precedence::integer(static_cast<int32_t>(pick(3))), rule));
      else if (pick(4) == 0) rule = Rule::immediate_token(rule);
      else rule = Rule::token(rule);
      g.variables.push_back({"t" + std::to_string(k), VariableType::Named, rule});
    }
    LexicalGrammar lexical;
    try {
      lexical = expand_tokens(g);
    } catch (const GenerateError&) {
      // One such token drops the whole round, since expand_tokens takes the grammar as a unit.
      continue;  // a token that matches the empty string
    }
    std::vector<TokenSet> following(n);
    std::vector<CharacterSet> following_chars(n);
    // Each token, itself included, follows token k with a chance of one half. The map gets the
    // followers as token sets and the reference gets the characters they begin with, so both work
    // from the same choice.
    for (size_t k = 0; k < n; k++) {
      for (size_t f = 0; f < n; f++)
        if (pick(2)) following[k].insert(Symbol::terminal(static_cast<uint32_t>(f)));
      following[k].for_each_terminal([&](uint32_t f) { add_first_chars(lexical, f, following_chars[k]); });
    }
    const TokenConflictMap map(lexical, following);
    for (uint32_t i = 0; i < n; i++) {
      // Only pairs with j below i are computed, so the diagonal keeps its initial zero.
      EXPECT_EQ(map.relation(i, i), 0) << "round " << round;
      for (uint32_t j = 0; j < i; j++) {
        const auto [ij, ji] = reference_relation(lexical, following_chars, i, j);
        // One call gives both directions, which is why j stops below i. ASSERT ends the test at
        // the first mismatch, whose message names the round and the pair.
        ASSERT_EQ(map.relation(i, j), ij) << "round " << round << ": " << i << " to " << j;
        ASSERT_EQ(map.relation(j, i), ji) << "round " << round << ": " << j << " to " << i;
        pairs++;
        with_prefix += ((ij | ji) & 4) != 0;
        // Bit 16 is continuation on a valid character; a pair with only the plain continuation bit
        // 8 is not counted.
        with_continuation += ((ij | ji) & 16) != 0;
        with_separators += ((ij | ji) & 32) != 0;
        with_same += ((ij | ji) & 1) != 0;
      }
    }
  }
  // The cases reach every kind of relation.
  EXPECT_GT(pairs, 500u);
  EXPECT_GT(with_prefix, 20u);
  EXPECT_GT(with_continuation, 20u);
  EXPECT_GT(with_separators, 20u);
  EXPECT_GT(with_same, 20u);
}

// Tokens whose pairs reach many states (a long literal against a
// repetition) and a token with a huge automaton: a run of a class of many
// single characters, whose pairs the map takes one by one.
TEST(LexTokenConflicts, LongAndHugeTokensAsTheJointExploration) {
  std::string many;  // every other code point from U+0100, 400 of them
  // The step of 2 leaves a gap after each character, so the class cannot collapse into one range
  // and stays at 400 separate ones.
  for (uint32_t c = 0x100; c < 0x100 + 800; c += 2) {
    std::string utf8;
    // Two-byte UTF-8 is enough, as the last code point, U+041E, is below U+0800. U+0100 becomes C4
    // 80 and U+0102 becomes C4 82.
    utf8 += static_cast<char>(0xC0 | (c >> 6));
    utf8 += static_cast<char>(0x80 | (c & 0x3F));
    many += utf8;
  }
  ExtractedLexicalGrammar g;
  g.separators.push_back(Rule::pattern("\\s", ""));
  // The position in this list is the token index that the closing checks use: 0 is the literal of
  // 40 letters, 1 the repetition `a+`, 3 the long run and 4 the plain range. Insert new rules at
  // the end.
  const std::vector<Rule> rules = {
      Rule::token(Rule::string(std::string(40, 'a'))),
      Rule::token(Rule::pattern("a+", "")),
      Rule::token(Rule::pattern("[ab]{0,45}c", "")),
      Rule::token(Rule::pattern("[" + many + "]{170}", "")),
      Rule::token(Rule::pattern("[\\u0100-\\u0400]+", "")),
      Rule::token(Rule::prec(Precedence::integer(1), Rule::pattern("[" + many + "a]+", ""))),
      Rule::immediate_token(Rule::string("ab")),
  };
  for (size_t k = 0; k < rules.size(); k++)
    g.variables.push_back({"t" + std::to_string(k), VariableType::Named, rules[k]});
  const LexicalGrammar lexical = expand_tokens(g);
  const size_t n = rules.size();
  std::vector<TokenSet> following(n);
  std::vector<CharacterSet> following_chars(n);
  for (size_t k = 0; k < n; k++) {
    // Each token is followed by the next one and the last by the first, so each has exactly one
    // follower.
    const uint32_t f = static_cast<uint32_t>((k + 1) % n);
    following[k].insert(Symbol::terminal(f));
    add_first_chars(lexical, f, following_chars[k]);
  }
  const TokenConflictMap map(lexical, following);
  for (uint32_t i = 0; i < n; i++) {
    for (uint32_t j = 0; j < i; j++) {
      const auto [ij, ji] = reference_relation(lexical, following_chars, i, j);
      // EXPECT lets the loop go on, so one run reports all differing pairs of this fixed grammar.
      EXPECT_EQ(map.relation(i, j), ij) << i << " to " << j;
      EXPECT_EQ(map.relation(j, i), ji) << j << " to " << i;
    }
  }
  // The long ones do overlap: the literal is a prefix of the repetition.
  EXPECT_TRUE(map.does_match_same_string(0, 1) || map.does_match_same_string(1, 0));
  // Tokens 3 and 4 share the even code points from U+0100 to U+0400. Either direction is accepted,
  // because which token wins is not the point here.
  EXPECT_TRUE(map.does_overlap(3, 4) || map.does_overlap(4, 3));
}

TEST(LexCoincidentTokens, RecordsStatesPerPair) {
  LexicalGrammar g;
  // Three default variables are enough, since the queries below use only the token indices 0 to 2.
  g.variables.resize(3);
  ParseState with_external = parse_state({2}, true);
  // External token 1 has the same index as terminal 1 but must not be mistaken for it: state 1 is
  // absent from the list for terminal 1 below.
  with_external.terminal_entries[Symbol::external(1)] = ParseTableEntry{};
  ParseTable table = parse_table({parse_state({1, 2}), with_external, parse_state({2, 1})});
  CoincidentTokenIndex index(table, g);
  auto t = [](uint32_t i) { return Symbol::terminal(i); };
  // The list is ascending and the same for both argument orders, although state 0 names the tokens
  // as 1, 2 and state 2 as 2, 1. A token paired with itself gives each state that holds it, and
  // token 0, held by none, gives an empty list.
  EXPECT_EQ(index.states_with(t(1), t(2)), (std::vector<ParseStateId>{0, 2}));
  EXPECT_EQ(index.states_with(t(2), t(1)), (std::vector<ParseStateId>{0, 2}));
  EXPECT_EQ(index.states_with(t(2), t(2)), (std::vector<ParseStateId>{0, 1, 2}));
  EXPECT_EQ(index.states_with(t(1), t(1)), (std::vector<ParseStateId>{0, 2}));
  EXPECT_TRUE(index.contains(t(1), t(2)));
  EXPECT_FALSE(index.contains(t(0), t(1)));
  EXPECT_FALSE(index.contains(t(0), t(0)));
  EXPECT_TRUE(index.states_with(t(0), t(2)).empty());
}

// With identifier as the word token, `let` is the single keyword. Without a word token there is
// nothing to match keywords against, so the set is empty.
TEST(LexKeywords, DemoGrammar) {
  LexicalGrammar g = demo_lexical_grammar();
  TokenConflictMap map(g, demo_following_tokens());
  ParseTable table = demo_unminimized_table();
  CoincidentTokenIndex index(table, g);
  EXPECT_EQ(identify_keywords(g, table, Symbol::terminal(3), map, index), tokens({0}));
  EXPECT_TRUE(identify_keywords(g, table, std::nullopt, map, index).empty());
}

// Conflict safety: with a pattern token T4 /b/, which identifier beats on
// "b" and `let` never meets, `let` stays a keyword while every state holding
// both also holds identifier, and is dropped otherwise.
TEST(LexKeywords, ConflictSafety) {
  LexicalGrammar g = demo_lexical_grammar();
  // The new states get the indices 24 and 25, so the advance leads to the accept state just before
  // it and the token starts at 25.
  g.nfa.states.push_back(accept(4));
  g.nfa.states.push_back(advance(ch('b'), 24));
  g.variables.push_back({"b", VariableType::Named, 0, 25});
  std::vector<TokenSet> follow = demo_following_tokens();
  follow.push_back(tokens({3}));
  TokenConflictMap map(g, follow);
  // The rest of the test rests on this difference, hence ASSERT. `let` and T4 part at the first
  // character, while identifier also wins the string "b" against T4.
  ASSERT_FALSE(map.has_same_conflict_status(0, 3, 4));

  ParseTable safe = demo_unminimized_table();
  safe.states.push_back(parse_state({0, 3, 4}));
  CoincidentTokenIndex safe_index(safe, g);
  EXPECT_EQ(identify_keywords(g, safe, Symbol::terminal(3), map, safe_index), tokens({0}));

  // The copy differs from the first table by one state that holds `let` and T4 without identifier,
  // and that single state is enough to drop the keyword. An index describes one table, so the copy
  // gets its own.
  ParseTable unsafe = safe;
  unsafe.states.push_back(parse_state({0, 4}));
  CoincidentTokenIndex unsafe_index(unsafe, g);
  EXPECT_TRUE(identify_keywords(g, unsafe, Symbol::terminal(3), map, unsafe_index).empty());
}

TEST(LexKeywords, CandidatesNeedWordCharactersAndNoShadowing) {
  // T0 identifier [a-z_]+, T1 "if", T2 "_if" (both keywords), T3 token(prec(1, /i[a-z]/))
  // shadows "if", T4 "é" (alphabetic), T5 "a1" (starts alphabetic, but
  // identifier can't match it: not a candidate).
  LexicalGrammar g;
  CharacterSet word = range('a', 'z').add_char('_');
  // Identifier loops through the split at 1, which leads back to 2 for another character or to the
  // accept state 0. The other tokens are plain chains written back to front, each starting at its
  // highest index.
  g.nfa.states = {
      accept(0), split(2, 0), advance(word, 1),                       // 0-2, start 2
      accept(1), advance(ch('f'), 3), advance(ch('i'), 4),             // 3-5, start 5
      accept(2), advance(ch('f'), 6), advance(ch('i'), 7), advance(ch('_'), 8),  // 6-9
      accept(3, 1), advance(range('a', 'z'), 10, false, 1), advance(ch('i'), 11, false, 1),  // 10-12
      accept(4), advance(CharacterSet::from_char(0xE9), 13),           // 13-14
      accept(5), advance(ch('1'), 15), advance(ch('a'), 16),           // 15-17
  };
  // On the string "if", T3 completes with precedence 1 and T1 with 0, so T3 wins before the
  // implicit precedences 0 and 2 are compared. Against identifier both completions have 0, and
  // there the implicit 2 lets T1 win.
  g.variables = {{"identifier", VariableType::Named, 0, 2}, {"if", VariableType::Anonymous, 2, 5},
                 {"_if", VariableType::Anonymous, 2, 9}, {"iz", VariableType::Named, 0, 12},
                 {"e", VariableType::Anonymous, 2, 14}, {"a1", VariableType::Anonymous, 2, 17}};
  std::vector<TokenSet> follow(6, tokens({0}));
  TokenConflictMap map(g, follow);
  // The second state holds all six tokens, so each pair does occur together and identifier is
  // present wherever the others are.
  ParseTable table = parse_table({parse_state({}), parse_state({0, 1, 2, 3, 4, 5})});
  CoincidentTokenIndex index(table, g);
  // "é" is not matched by the identifier, so only if, _if and iz are
  // candidates; iz shadows if.
  EXPECT_EQ(identify_keywords(g, table, Symbol::terminal(0), map, index), tokens({2, 3}));
}

}  // namespace
}  // namespace qm
