/*
 * Checks CharacterSet's interval algebra, ordering, hashing and rendering, and the lookup from an
 * NFA state to the lexical variable that owns it. Small builders make sets from inclusive pairs or
 * from a string, while intervals() yields half-open ranges, so an expected interval ends one past
 * its last character. Hand-picked cases pin down the edges. A randomized test then runs the set
 * operations beside a bitset model and also checks that resulting intervals stay sorted and apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <random>

#include "model/rules.h"
#include "model/nfa.h"
#include "model/grammar.h"

namespace qm {
// GoogleTest finds this by argument-dependent lookup, so it has to live in the namespace of
// CharacterSet for failure messages to show the intervals.
static void PrintTo(const CharacterSet& s, std::ostream* os) {
  *os << "{";
  // std::hex is sticky, so the stream goes back to decimal after each interval.
  for (auto [a, b] : s.intervals()) *os << " [" << std::hex << a << "," << b << ")" << std::dec;
  *os << " }";
}
}  // namespace qm

using qm::CharacterSet;
using qm::LexicalGrammar;
using qm::LexicalVariable;

namespace {

using Intervals = std::vector<CharacterSet::Range>;

// Builds a set from inclusive pairs.
CharacterSet cs(std::initializer_list<std::pair<uint32_t, uint32_t>> ranges) {
  CharacterSet s;
  // Ranges go in one at a time in list order, so a test can pick the order in which intervals meet
  // and merge.
  for (auto [a, b] : ranges) s.add_range(a, b);
  return s;
}

CharacterSet chars(const std::string& s) {
  CharacterSet out;
  // Iterating as unsigned char keeps bytes from 0x80 up from being sign-extended into huge code
  // points.
  for (unsigned char c : s) out.add_char(c);
  return out;
}

TEST(CharsetAlgebra, AddKeepsIntervalsCanonical) {
  struct Case {
    const char* what;
    CharacterSet set;
    Intervals expected;
  };
  // In the bridging case b-g touches [a,c), [d,f) and [g,i), and the four become [a,i) while x
  // stays apart. '{' is the character after 'z', hence the end of a range that includes z.
  std::vector<Case> cases = {
      {"empty", CharacterSet(), {}},
      {"adjacent chars merge", chars("abc"), {{'a', 'd'}}},
      {"out of order", chars("cab"), {{'a', 'd'}}},
      {"insert before", cs({{'m', 'p'}, {'a', 'c'}}), {{'a', 'd'}, {'m', 'q'}}},
      {"touching on the right", cs({{'a', 'c'}, {'d', 'f'}}), {{'a', 'g'}}},
      {"bridging absorbs several",
       cs({{'a', 'b'}, {'d', 'e'}, {'g', 'h'}, {'x', 'x'}, {'b', 'g'}}),
       {{'a', 'i'}, {'x', 'y'}}},
      {"contained", cs({{'a', 'z'}, {'c', 'd'}}), {{'a', '{'}}},
      {"everything", CharacterSet::all(), {{0, 0x110000}}},
      {"surrogates are plain numbers", cs({{0xD7FF, 0xD800}, {0xDFFF, 0xE000}}),
       {{0xD7FF, 0xD801}, {0xDFFF, 0xE001}}},
  };
  for (auto& c : cases) EXPECT_EQ(c.set.intervals(), c.expected) << c.what;

  CharacterSet a = cs({{'a', 'c'}, {'x', 'z'}});
  // d-e extends [a,d) to [a,f), g stays alone because f is absent, and w joins x-z from the left.
  a.add(cs({{'d', 'e'}, {'g', 'g'}, {'w', 'w'}}));
  EXPECT_EQ(a.intervals(), (Intervals{{'a', 'f'}, {'g', 'h'}, {'w', '{'}}));
}

TEST(CharsetAlgebra, NegateIntersectDifference) {
  EXPECT_EQ(cs({{'\n', '\n'}}).negate().intervals(), (Intervals{{0, 10}, {11, 0x110000}}));
  EXPECT_EQ(CharacterSet::all().negate(), CharacterSet());
  EXPECT_EQ(CharacterSet().negate(), CharacterSet::all());

  struct Case {
    CharacterSet a, b, common, a_left, b_left;
  };
  std::vector<Case> cases = {
      {cs({{'a', 'z'}}), cs({{'m', 'm'}}), cs({{'m', 'm'}}), cs({{'a', 'l'}, {'n', 'z'}}),
       CharacterSet()},
      {cs({{'a', 'f'}, {'x', 'z'}}), cs({{'d', 'y'}}), cs({{'d', 'f'}, {'x', 'y'}}),
       cs({{'a', 'c'}, {'z', 'z'}}), cs({{'g', 'w'}})},
      {chars("ace"), chars("bdf"), CharacterSet(), chars("ace"), chars("bdf")},
      {chars("abc"), chars("abc"), chars("abc"), CharacterSet(), CharacterSet()},
  };
  for (auto& c : cases) {
    // remove_intersection changes both operands, so it runs on copies, and does_intersect has to
    // be asked before it.
    CharacterSet a = c.a, b = c.b;
    EXPECT_EQ(a.does_intersect(b), !c.common.is_empty());
    EXPECT_EQ(c.a.difference(c.b), c.a_left);
    EXPECT_EQ(a.remove_intersection(b), c.common);
    EXPECT_EQ(a, c.a_left);
    EXPECT_EQ(b, c.b_left);
  }
}

// Set operations against a brute-force model on a small universe.
TEST(CharsetAlgebra, MatchesBruteForce) {
  using Bits = std::bitset<300>;
  // The fixed seed makes a failing round repeatable.
  std::mt19937 rng(11);
  auto random_set = [&](Bits& bits) {
    CharacterSet s;
    int n = static_cast<int>(rng() % 6);
    for (int i = 0; i < n; i++) {
      // The largest character is 289 + 9 = 298, which stays inside the 300 bits; bitset::set
      // throws beyond them.
      uint32_t a = rng() % 290, len = rng() % 10;
      s.add_range(a, a + len);
      for (uint32_t c = a; c <= a + len; c++) bits.set(c);
    }
    return s;
  };
  auto to_bits = [](const CharacterSet& s) {
    Bits out;
    uint32_t prev_end = 0;
    for (auto [a, b] : s.intervals()) {
      EXPECT_LT(a, b);
      // A zero prev_end marks the first interval. The comparison is strict because an interval
      // starting right at the previous end should have been merged.
      EXPECT_TRUE(prev_end == 0 || a > prev_end) << "touching or unsorted intervals";
      prev_end = b;
      // Clipping at 300 is needed for negated sets, which reach up to 0x110000.
      for (uint32_t c = a; c < b && c < 300; c++) out.set(c);
    }
    return out;
  };
  for (int round = 0; round < 300; round++) {
    Bits ba, bb;
    CharacterSet a = random_set(ba), b = random_set(bb);
    CharacterSet u = a;
    u.add(b);
    EXPECT_EQ(to_bits(u), ba | bb);
    EXPECT_EQ(a.does_intersect(b), (ba & bb).any());
    EXPECT_EQ(to_bits(a.difference(b)), ba & ~bb);
    // Copies again, since a and b are still compared with their models below.
    CharacterSet a2 = a, b2 = b;
    EXPECT_EQ(to_bits(a2.remove_intersection(b2)), ba & bb);
    EXPECT_EQ(to_bits(a2), ba & ~bb);
    EXPECT_EQ(to_bits(b2), bb & ~ba);
    EXPECT_EQ(a.negate().negate(), a);
    EXPECT_EQ(to_bits(a.negate()), ~ba);
    // Simplifying never changes membership outside the ruled-out set.
    Bits simplified = to_bits(a.simplify_ignoring(b));
    // Characters in b may be gained or lost by simplifying, so they are masked out on both sides.
    EXPECT_EQ(simplified & ~bb, ba & ~bb);
    for (uint32_t c = 0; c < 300; c++) ASSERT_EQ(a.contains(c), ba.test(c)) << c;
  }
}

TEST(CharsetAlgebra, ContainsAndCounts) {
  CharacterSet s = cs({{'a', 'c'}, {'x', 'x'}, {0xD000, 0xE010}});
  for (uint32_t c : std::initializer_list<uint32_t>{'a', 'b', 'c', 'x', 0xD000u, 0xD900u, 0xE010u}) EXPECT_TRUE(s.contains(c)) << c;
  for (uint32_t c : std::initializer_list<uint32_t>{0u, '`', 'd', 'w', 'y', 0xCFFFu, 0xE011u, 0x10FFFFu})
    EXPECT_FALSE(s.contains(c)) << c;
  // The surrogates inside the last range count like other characters: 0xE010 - 0xD000 + 1 =
  // 0x1011.
  EXPECT_EQ(s.char_count(), 3u + 1u + 0x1011u);
  EXPECT_EQ(CharacterSet::all().char_count(), 0x110000u);
}

TEST(CharsetAlgebra, SimplifyIgnoring) {
  // The documented example: {a,b,c,e,h,z} ignoring {d,f,g} is [a-h], z.
  EXPECT_EQ(chars("abcehz").simplify_ignoring(chars("dfg")), cs({{'a', 'h'}, {'z', 'z'}}));
  // An interval inside a ruled-out interval disappears; a gap that is only
  // partly ruled out is kept.
  EXPECT_EQ(chars("acm").simplify_ignoring(cs({{'k', 'n'}})), chars("ac"));
  // The gap b-d is not bridged because d is not ruled out; in the next case the whole gap b-c is,
  // so a and d join.
  EXPECT_EQ(chars("ae").simplify_ignoring(chars("bc")), chars("ae"));
  EXPECT_EQ(chars("ad").simplify_ignoring(cs({{'b', 'c'}})), cs({{'a', 'd'}}));
  EXPECT_EQ(chars("a").simplify_ignoring(CharacterSet()), chars("a"));
}

TEST(CharsetAlgebra, Ordering) {
  // Size first, then interval length, then start.
  std::vector<CharacterSet> sets = {
      cs({{'a', 'z'}}), chars("b"), cs({{'0', '9'}}), chars("a"), chars("ac"),
      cs({{'a', 'b'}}), CharacterSet::all(), cs({{'b', 'c'}}),
  };
  // Among the two-character sets, "ac" comes before a-b because its first interval has length 1
  // rather than 2.
  std::sort(sets.begin(), sets.end());
  std::vector<CharacterSet> expected = {
      chars("a"), chars("b"), chars("ac"), cs({{'a', 'b'}}), cs({{'b', 'c'}}),
      cs({{'0', '9'}}), cs({{'a', 'z'}}), CharacterSet::all(),
  };
  EXPECT_EQ(sets, expected);
  EXPECT_FALSE(chars("a") < chars("a"));
  // Same size: the first pair of intervals decides by length.
  EXPECT_TRUE(cs({{'a', 'a'}, {'x', 'y'}}) < cs({{'a', 'b'}, {'x', 'x'}}));
  // The first intervals tie and the second ones have equal length, so the start decides: x before
  // z.
  EXPECT_TRUE(cs({{'a', 'b'}, {'x', 'x'}}) < cs({{'a', 'b'}, {'z', 'z'}}));
}

TEST(CharsetAlgebra, RenderingRangesSkipSurrogates) {
  // range_count still counts the interval made only of surrogates, while ranges() drops it.
  CharacterSet s = cs({{'a', 'a'}, {0xD800, 0xDFFF}});
  EXPECT_EQ(s.range_count(), 2u);
  EXPECT_EQ(s.ranges(), (std::vector<std::pair<uint32_t, uint32_t>>{{'a', 'a'}}));
  EXPECT_EQ(CharacterSet::all().ranges(),
            (std::vector<std::pair<uint32_t, uint32_t>>{{0, 0x10FFFF}}));
  // The two inputs overlap and merge into one interval that spans the surrogates, and such an
  // interval is not split.
  EXPECT_EQ(cs({{0xD800, 0xE005}, {0x100, 0xD810}}).ranges(),
            (std::vector<std::pair<uint32_t, uint32_t>>{{0x100, 0xE005}}));
  // Here the intervals stay separate, so the end inside the surrogates is pulled back to 0xD7FF
  // and the start inside them moves up to 0xE000.
  EXPECT_EQ(cs({{0x100, 0xD810}, {0xDA00, 0xE005}}).ranges(),
            (std::vector<std::pair<uint32_t, uint32_t>>{{0x100, 0xD7FF}, {0xE000, 0xE005}}));
}

TEST(CharsetAlgebra, HashFollowsEquality) {
  // The same set built by characters and by range must hash alike, whatever the way it was built.
  EXPECT_EQ(chars("abc").hash(), cs({{'a', 'c'}}).hash());
  EXPECT_NE(chars("abc").hash(), chars("abd").hash());
}

TEST(LexicalGrammarLookup, OwnerOfNfaState) {
  LexicalGrammar g;
  // A variable's start is the highest state it owns, as in the demo grammar's numbering. State 7
  // is past 6 but not past 11, so it belongs to variable 1.
  for (uint32_t start : {6u, 11u, 17u, 23u}) g.variables.push_back(LexicalVariable{"t", {}, 0, start});
  std::vector<std::pair<uint32_t, uint32_t>> cases = {
      {0, 0}, {6, 0}, {7, 1}, {11, 1}, {12, 2}, {17, 2}, {18, 3}, {23, 3}};
  for (auto [state, owner] : cases) EXPECT_EQ(g.variable_index_for_nfa_state(state), owner) << state;
}

}  // namespace
