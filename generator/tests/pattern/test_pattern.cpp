/*
 * Checks the `qm::pattern` regex parser by comparing printed trees, class contents and error
 * reports with expected values. Many tests walk a table: `shape` turns a pattern into its printed
 * tree and `error_of` turns it into the parser's report, so success and failure are both compared
 * as plain strings. Unicode property tests ask `class_contains` about single code points, and the
 * range algebra is compared with a bitset model. No test leaves state for another, so they can run
 * in any order. The last tests use very long or deep patterns to check that reports stay short and
 * that nesting ends in an ordinary error.
 */
#include <gtest/gtest.h>

#include <bitset>
#include <random>

#include "pattern/pattern.h"
#include "pattern/unicode_data.h"

using qm::pattern::Hir;

namespace {

// Folding a `PatternError` into the returned text keeps a table test running past a pattern that
// fails unexpectedly, and the mismatch then shows the parser's own report.
std::string shape(const std::string& pattern, bool ci = false) {
  try {
    return qm::pattern::to_string(qm::pattern::parse(pattern, ci));
  } catch (const qm::pattern::PatternError& e) {
    return std::string("ERROR ") + e.what();
  }
}

// Drops the parsed tree, since only the report matters. The `(accepted)` marker makes a pattern
// that wrongly parses show up as a readable mismatch instead of an empty string.
std::string error_of(const std::string& pattern) {
  try {
    qm::pattern::parse(pattern, false);
  } catch (const qm::pattern::PatternError& e) {
    return e.what();
  }
  return "(accepted)";
}

// A report ends with its `error: ...` line, so this strips the echoed pattern and carets. Text
// without a newline, such as `(accepted)`, comes back whole.
std::string last_line(const std::string& s) {
  size_t nl = s.rfind('\n');
  return nl == std::string::npos ? s : s.substr(nl + 1);
}

// The set of scalars a one-character pattern matches (a class or a literal).
bool class_contains(const Hir& h, uint32_t c) {
  // A set holding one character prints as a literal, as `[a]` gives `Lit("a")`. The literal is
  // therefore compared, in printed form, with a class built from `c` alone; a longer literal such
  // as `Lit("ab")` equals no such class.
  if (h.kind == Hir::Kind::Literal) {
    return qm::pattern::to_string(h) == qm::pattern::to_string(Hir::class_(qm::pattern::ClassSet(false, {{c, c}})));
  }
  if (h.kind != Hir::Kind::Class) return false;
  // Ranges include both ends, so `[a-c]` is stored as first `a`, last `c`, and a single character
  // has first equal to last.
  for (const auto& r : h.cls.ranges())
    if (c >= r.first && c <= r.last) return true;
  return false;
}

// The class algebra against a brute-force model over the byte space.
TEST(PatternClassAlgebra, MatchesBruteForce) {
  using qm::pattern::ClassRange;
  using qm::pattern::ClassSet;
  using Bits = std::bitset<256>;
  // The fixed seed gives the same sequence on each run, so a failing round can be reproduced.
  std::mt19937 rng(7);
  // Fills `bits` by reference while building the same set as a `ClassSet`, so the caller gets the
  // model and the real value from one draw. The caller must pass an empty bitset, because bits are
  // only ever added.
  auto random_set = [&](Bits& bits) {
    std::vector<ClassRange> rs;
    // Draws 0 to 4 ranges. Zero matters: it puts the empty set through each operation, including
    // negation to the full byte space.
    int n = static_cast<int>(rng() % 5);
    for (int i = 0; i < n; i++) {
      uint32_t a = rng() % 256, b = rng() % 256;
      // The ends are drawn independently and may be reversed. Overlapping, touching or unsorted
      // ranges are left as drawn, so the constructor has to bring them into canonical form.
      if (a > b) std::swap(a, b);
      rs.push_back(ClassRange{a, b});
      for (uint32_t c = a; c <= b; c++) bits.set(c);
    }
    return ClassSet(true, rs);
  };
  // Converts a result back to bits and checks its form on the way. The expectations matter because
  // two different range lists can cover the same bytes, which a comparison of bits alone would not
  // notice.
  auto to_bits = [](const ClassSet& s) {
    Bits out;
    uint32_t prev_end = 0;
    bool first = true;
    for (const auto& r : s.ranges()) {
      EXPECT_LE(r.first, r.last);
      // Canonical: sorted, and never touching the previous range.
      if (!first) EXPECT_GT(r.first, prev_end + 1);
      first = false;
      prev_end = r.last;
      // `std::bitset::set` throws for an index of 256 or more, so a result that leaves the byte
      // space also fails the test.
      for (uint32_t c = r.first; c <= r.last; c++) out.set(c);
    }
    return out;
  };
  for (int round = 0; round < 300; round++) {
    Bits ba, bb;
    ClassSet a = random_set(ba), b = random_set(bb);
    // The operations change their object in place, so each one gets its own copy and `a` and `b`
    // remain the unchanged operands.
    ClassSet u = a, i = a, d = a, x = a, n = a;
    u.union_with(b);
    i.intersect(b);
    d.difference(b);
    x.symmetric_difference(b);
    n.negate();
    EXPECT_EQ(to_bits(u), ba | bb);
    EXPECT_EQ(to_bits(i), ba & bb);
    EXPECT_EQ(to_bits(d), ba & ~bb);
    EXPECT_EQ(to_bits(x), ba ^ bb);
    // The bitset complement covers exactly 0 to 255, so negating a set built with `true` must stay
    // within bytes and not extend to all of Unicode.
    EXPECT_EQ(to_bits(n), ~ba);
  }
}

// The replacement works on the pattern's text, before parsing. Inside brackets the result becomes
// a nested class, as in `[[0-9A-Za-z_]-]`, and in `\\w` the second backslash is still taken
// together with the `w`. `\p{L}` passes through unchanged.
TEST(PatternRewrite, PerlClassesAreReplacedEverywhere) {
  std::vector<std::pair<std::string, std::string>> cases = {
      {"\\w+", "[0-9A-Za-z_]+"},
      {"[\\w-]", "[[0-9A-Za-z_]-]"},
      {"\\\\w", "\\[0-9A-Za-z_]"},
      {"\\s\\S", "[\\t-\\r ][^\\t-\\r ]"},
      {"\\d\\D\\W", "[0-9][^0-9][^0-9A-Za-z_]"},
      {"\\p{L}", "\\p{L}"},
  };
  for (auto& [in, out] : cases) EXPECT_EQ(qm::pattern::rewrite_perl_classes(in), out) << in;
  // `\\w` then parses as an escaped `[` followed by literal text.
  EXPECT_EQ(shape(qm::pattern::rewrite_perl_classes("\\\\w")), "Lit(\"[0-9A-Za-z_]\")");
}

// The expected trees are already simplified. One-character branches merge into a class (`a|b|c`
// gives `[a-c]`), and shared leading parts are pulled out: `x[ab]y|x[ab]` becomes `x`, `[ab]`,
// then `y` or nothing. `ab|ac` keeps both branches, since each is one whole literal. Group names
// and laziness do not appear in the printed form, so `a+?` prints like `a+`.
TEST(PatternSyntax, AcceptedConstructsAndTreeShape) {
  // Class operators apply from left to right. In `[a-c&&b-d--c]` the intersection leaves `b-c`,
  // removing `c` leaves `b`, and that single character prints as a literal. `[[:foo:]]` names no
  // known class, so it is read as a nested set of the characters `:`, `f` and `o`.
  std::vector<std::pair<std::string, std::string>> cases = {
      {"abc", "Lit(\"abc\")"},
      {"a}]", "Lit(\"a}]\")"},
      {"a|b|c", "Class([a-c])"},
      {"[a]", "Lit(\"a\")"},
      {"a|[bc]", "Alt[Lit(\"a\"), Class([b-c])]"},
      {"[ab]|[cd]|e?", "Alt[Class([a-b]), Class([c-d]), Rep{0,1}(Lit(\"e\"))]"},
      {"[ab]|[cd]", "Class([a-d])"},
      {"ab|ac", "Alt[Lit(\"ab\"), Lit(\"ac\")]"},
      {"a[bc]|a[de]", "Concat[Lit(\"a\"), Class([b-e])]"},
      {"x[ab]y|x[ab]", "Concat[Lit(\"x\"), Class([a-b]), Alt[Lit(\"y\"), Empty]]"},
      {"a(?:b)c", "Lit(\"abc\")"},
      {"(a)(?P<n>b)(?<m>c)", "Concat[Cap(Lit(\"a\")), Cap(Lit(\"b\")), Cap(Lit(\"c\"))]"},
      {"a|", "Alt[Lit(\"a\"), Empty]"},
      {"()", "Cap(Empty)"},
      {"(?i)", "Empty"},
      {"a{1}", "Lit(\"a\")"},
      {"a{0}b", "Lit(\"b\")"},
      {"(?:){3,5}", "Empty"},
      {"()*", "Rep{0,1}(Cap(Empty))"},
      {"a**", "Rep{0,}(Rep{0,}(Lit(\"a\")))"},
      {"a+?b??", "Concat[Rep{1,}(Lit(\"a\")), Rep{0,1}(Lit(\"b\"))]"},
      {"a{2,}b{2,3}c{ 4 }", "Concat[Rep{2,}(Lit(\"a\")), Rep{2,3}(Lit(\"b\")), Rep{4,4}(Lit(\"c\"))]"},
      {"[]a]", "Class([\\u{5D}a])"},
      {"[^]a]", "Class([\\u{0}-\\u{5C}^-`b-\\u{10FFFF}])"},
      {"[a-]", "Class([\\u{2D}a])"},
      {"[-a]", "Class([\\u{2D}a])"},
      {"[a[bc]]", "Class([a-c])"},
      {"[a-z&&[^b-y]]", "Class([az])"},
      {"[a-c--b]", "Class([ac])"},
      {"[a-c~~b-d]", "Class([ad])"},
      {"[a-c&&b-d--c]", "Lit(\"b\")"},
      {"[[:alpha:]_]", "Class([A-Z_a-z])"},
      {"[[:^digit:]&&[0-9a]]", "Lit(\"a\")"},
      {"[[:foo:]]", "Class([:fo])"},
      {"\\x41\\u0042\\U00000043\\x{44}\\u{45}\\U{46}", "Lit(\"ABCDEF\")"},
      {"\\/\\\"\\'\\!\\=\\,\\#\\&\\-\\~\\ ", "Lit(\"/\\\"'!=,#&-~ \")"},
      {"\\a\\f\\t\\n\\r\\v", "Lit(\"\\u{7}\\u{c}\\t\\n\\r\\u{b}\")"},
      {".", "Class([\\u{0}-\\u{9}\\u{B}-\\u{10FFFF}])"},
      {"(?s).", "Class([\\u{0}-\\u{10FFFF}])"},
      {"\\p{Zl}", "Lit(\"\\u{2028}\")"},
      {"\\P{Any}", "Bytes([])"},
      {"(?x) a b # comment\n c", "Lit(\"abc\")"},
      // Classes written alike, once read, come out alike; one that reads
      // the same text differently after a flag group does not.
      {"[ab]x[ab]y[ac]", "Concat[Class([a-b]), Lit(\"x\"), Class([a-b]), Lit(\"y\"), Class([ac])]"},
      {"[a-c--b]x[a-c--b]y[a-c]", "Concat[Class([ac]), Lit(\"x\"), Class([ac]), Lit(\"y\"), Class([a-c])]"},
      {"[a b](?x)[a b]", "Concat[Class([\\u{20}a-b]), Class([a-b])]"},
      {"^a$\\b", "Concat[Look, Lit(\"a\"), Look, Look]"},
  };
  for (auto& [in, out] : cases) EXPECT_EQ(shape(in), out) << in;
}

TEST(PatternSyntax, RejectedConstructs) {
  // A `]` directly after `[^` is an ordinary member, which is why `[^]` counts as unclosed. `(?)`
  // is reported as a repetition with nothing to repeat. The last row nests 251 groups, one more
  // than the limit of 250.
  std::vector<std::pair<std::string, std::string>> cases = {
      {"(?=a)", "look-around, including look-ahead and look-behind, is not supported"},
      {"(?!a)", "look-around, including look-ahead and look-behind, is not supported"},
      {"(?<=a)", "look-around, including look-ahead and look-behind, is not supported"},
      {"(?<!a)", "look-around, including look-ahead and look-behind, is not supported"},
      {"\\0", "backreferences are not supported"},
      {"(a)\\1", "backreferences are not supported"},
      {"\\cA", "unrecognized escape sequence"},
      {"\\e", "unrecognized escape sequence"},
      {"\\Q", "unrecognized escape sequence"},
      {"\\k<a>", "unrecognized escape sequence"},
      {"[\\b]", "invalid escape sequence found in character class"},
      {"[a\\A]", "invalid escape sequence found in character class"},
      {"[^]", "unclosed character class"},
      {"[a", "unclosed character class"},
      {"{", "repetition operator missing expression"},
      {"*", "repetition operator missing expression"},
      {"a|*", "repetition operator missing expression"},
      {"(?i)+", "repetition operator missing expression"},
      {"(?)", "repetition operator missing expression"},
      {"a{", "unclosed counted repetition"},
      {"a{2", "unclosed counted repetition"},
      {"a{,3}", "repetition quantifier expects a valid decimal"},
      {"a{x}", "repetition quantifier expects a valid decimal"},
      {"a{3,2}", "invalid repetition count range, the start must be <= the end"},
      {"\\u{D800}", "hexadecimal literal is not a Unicode scalar value"},
      {"\\x{110000}", "hexadecimal literal is not a Unicode scalar value"},
      {"\\uD800", "hexadecimal literal is not a Unicode scalar value"},
      {"\\xZZ", "invalid hexadecimal digit"},
      {"\\x{}", "hexadecimal literal empty"},
      {"\\x", "incomplete escape sequence, reached end of pattern prematurely"},
      {"a\\", "incomplete escape sequence, reached end of pattern prematurely"},
      {"\\p{Foo}", "Unicode property not found"},
      {"\\p{foo=bar}", "Unicode property not found"},
      {"\\p{gc}", "Unicode property not found"},
      {"\\p{sc=Foo}", "Unicode property value not found"},
      {"\\p{Alphabetic=Y}", "Unicode property value not found"},
      {"\\p\\", "invalid Unicode character class"},
      {"(a", "unclosed group"},
      {"a)", "unopened group"},
      {"a|b)", "unopened group"},
      {"[z-a]", "invalid character class range, the start must be <= the end"},
      {"[a-\\pL]", "invalid range boundary, must be a literal"},
      {"(?z)", "unrecognized flag"},
      {"(?ii)", "duplicate flag"},
      {"(?i-)", "dangling flag negation operator"},
      {"(?--i)", "flag negation operator repeated"},
      {"(?i", "expected flag but got end of regex"},
      {"(?", "unclosed group"},
      {"(?P<>a)", "empty capture group name"},
      {"(?P<a>x)(?P<a>y)", "duplicate capture group name"},
      {"(?<1a>x)", "invalid capture group character"},
      {"(?<a", "unclosed capture group name"},
      {"\\b{foo}", "unrecognized special word boundary assertion, valid choices are: start, end, start-half or end-half"},
      {std::string(251, '(') + std::string(251, ')'), "exceed the maximum number of nested parentheses/brackets (250)"},
  };
  // Only the closing message is compared here, so the table does not depend on how the pattern is
  // echoed; the checks below cover the full layout.
  for (auto& [in, msg] : cases) EXPECT_EQ(last_line(error_of(in)), "error: " + msg) << in;

  // The full report: the pattern, carets under the offending span (two spans
  // for a duplicate), and a numbered form for multi-line patterns.
  EXPECT_EQ(error_of("a(?=b)"),
            "regex parse error:\n    a(?=b)\n     ^^^\n"
            "error: look-around, including look-ahead and look-behind, is not supported");
  // The echoed line is indented by four. The caret has six spaces before it, which puts it in
  // column 2, under the comma where a number was expected.
  EXPECT_EQ(error_of("a{,3}"),
            "regex parse error:\n    a{,3}\n      ^\nerror: repetition quantifier expects a valid decimal");
  EXPECT_EQ(error_of("[^]"), "regex parse error:\n    [^]\n    ^^^\nerror: unclosed character class");
  // An unclosed class is marked at its opening bracket alone, whereas `[^]` above is underlined
  // across its whole length.
  EXPECT_EQ(error_of("x[a-b"), "regex parse error:\n    x[a-b\n     ^\nerror: unclosed character class");
  // The two carets are two separate one-character spans, the first `i` and its duplicate, which
  // happen to be adjacent.
  EXPECT_EQ(error_of("(?ii)"), "regex parse error:\n    (?ii)\n      ^^\nerror: duplicate flag");
  EXPECT_EQ(error_of("ab\\p{Foo}c"),
            "regex parse error:\n    ab\\p{Foo}c\n      ^^^^^^^\nerror: Unicode property not found");
  EXPECT_EQ(error_of("a{"), "regex parse error:\n    a{\n     ^\nerror: unclosed counted repetition");
  // Carets count characters and not bytes. The accented letter takes two bytes in UTF-8 but moves
  // the carets by one column.
  EXPECT_EQ(error_of("\u00e9\\k"),
            "regex parse error:\n    \u00e9\\k\n     ^^\nerror: unrecognized escape sequence");
  // A pattern with a newline is framed by lines of 79 tildes and its lines are numbered. The caret
  // is shifted by three columns, the width of `2: `.
  std::string divider(79, '~');
  EXPECT_EQ(error_of("a\n("), "regex parse error:\n" + divider + "\n1: a\n2: (\n   ^\n" + divider +
                                  "\nerror: unclosed group");
}

TEST(PatternUnicode, PropertyClasses) {
  struct Case {
    const char* pattern;
    // Code points that must match and must not match. An empty list, as for `\p{Any}`, checks
    // nothing on that side.
    std::vector<uint32_t> in, out;
  };
  // Some rows settle ambiguous or easily confused names. `sc` alone is the currency symbol
  // category, while `sc=` selects a script. U+0964 belongs to Devanagari under `scx` but not under
  // `sc`. `\P{gc!=L}` negates twice and so matches letters again.
  std::vector<Case> cases = {
      {"\\p{Lu}", {'A', 0x3A3}, {'a', '1'}},
      {"\\pL", {'a', 0x4E2D}, {'1', ' '}},
      {"\\p{gc=Nd}", {'0', 0x663}, {'a'}},
      {"\\p{General_Category:Decimal Number}", {'7'}, {'a'}},
      {"\\p{digit}", {'7'}, {'a'}},
      {"\\p{Greek}", {0x3B1}, {'a'}},
      {"\\p{IsGreek}", {0x3B1}, {'a'}},
      {"\\p{sc=Grek}", {0x3B1}, {'a'}},
      {"\\p{Script=Latin}", {'a', 0xE9}, {0x3B1, '1'}},
      {"\\p{scx=Deva}", {0x964, 0x915}, {'a'}},
      {"\\p{sc=Deva}", {0x915}, {0x964}},
      {"\\p{White_Space}", {' ', 0x3000, 0x85}, {'a'}},
      {"\\p{space}", {' '}, {'a'}},
      {"\\p{Alpha}", {'a', 0x345}, {'1'}},
      {"\\p{Emoji}", {0x1F600, '#'}, {'a'}},
      {"\\p{XID_Start}", {'a'}, {'1'}},
      {"\\p{xidc}", {'1', '_'}, {'-'}},
      {"\\P{L}", {'1'}, {'a'}},
      {"\\p{gc!=L}", {'1'}, {'a'}},
      {"\\P{gc!=L}", {'a'}, {'1'}},
      {"\\p{Any}", {0, 0x10FFFF}, {}},
      {"\\p{ascii}", {0x7F}, {0x80}},
      {"\\p{Assigned}", {'a', 0xE000}, {0x378, 0xD800}},
      {"\\p{cf}", {0xAD}, {'a'}},
      {"\\p{sc}", {'$', 0x20AC}, {'a'}},
      {"\\p{lc}", {'a', 'A'}, {0x2B0}},
      {"\\p{wb=Numeric}", {'0'}, {'a'}},
      {"\\p{GCB=LF}", {'\n'}, {'\r'}},
      {"\\p{Sentence_Break=Upper}", {'A'}, {'a'}},
      {"[\\p{L}--\\p{Ll}]", {'A'}, {'a'}},
  };
  for (auto& c : cases) {
    Hir h = qm::pattern::parse(c.pattern, false);
    // Each row has at least one value in `in`. That is needed because `class_contains` answers
    // false for other kinds of tree, which would let the `out` checks pass by themselves.
    for (uint32_t cp : c.in) EXPECT_TRUE(class_contains(h, cp)) << c.pattern << " U+" << std::hex << cp;
    for (uint32_t cp : c.out) EXPECT_FALSE(class_contains(h, cp)) << c.pattern << " U+" << std::hex << cp;
  }
}

TEST(PatternUnicode, SurrogatesNeverEnterTables) {
  // Table ranges stop before the surrogate block; `Other` keeps the pieces on
  // both sides apart.
  Hir other = qm::pattern::parse("\\p{C}", false);
  // Requiring both edges keeps the loop from passing on an empty class. U+D7FF and U+E000 are
  // consecutive scalar values, yet they must end and start separate ranges.
  bool below = false, above = false;
  for (const auto& r : other.cls.ranges()) {
    EXPECT_FALSE(r.first <= 0xD800 && r.last >= 0xD800) << std::hex << r.first;
    if (r.last == 0xD7FF) below = true;
    if (r.first == 0xE000) above = true;
  }
  EXPECT_TRUE(below);
  EXPECT_TRUE(above);
  // Negation steps over the block.
  Hir not_e000 = qm::pattern::parse("[^\\x{E000}]", false);
  // Stops the test if the count is wrong, because the next lines index both ranges. The scalar
  // before U+E000 is U+D7FF, so the ranges must be 0 to D7FF and E001 to 10FFFF.
  ASSERT_EQ(not_e000.cls.ranges().size(), 2u);
  EXPECT_EQ(not_e000.cls.ranges()[0].last, 0xD7FFu);
  EXPECT_EQ(not_e000.cls.ranges()[1].first, 0xE001u);
}

TEST(PatternUnicode, NameNormalisation) {
  std::vector<std::pair<std::string, std::string>> cases = {
      {"White_Space", "whitespace"}, {"Is_Greek", "greek"}, {"isc", "isc"}, {"IS-c", "isc"},
      {"Decimal Number", "decimalnumber"}, {"\u00e9L", "l"}, {"is", ""},
  };
  // Case, spaces, underscores, hyphens and non-ASCII characters are dropped, then a leading `is`.
  // `isc` is the exception and keeps its prefix, so `IS-c` also ends as `isc` and not as `c`.
  for (auto& [in, out] : cases) EXPECT_EQ(qm::unicode::normalize_symbolic_name(in), out) << in;
}

TEST(PatternCaseFolding, SimpleFoldOrbits) {
  // Folding adds every simple case partner, including those outside ASCII: `k` brings in the
  // Kelvin sign U+212A and `s` the long s U+017F. `[^k]` shows that folding comes before negation;
  // the other way round, the `K` in the negated set would bring `k` back.
  std::vector<std::pair<std::string, std::string>> cases = {
      {"k", "Class([Kk\\u{212A}])"},
      {"s", "Class([Ss\\u{17F}])"},
      {"\u00b5", "Class([\\u{B5}\\u{39C}\\u{3BC}])"},
      {"\u00df", "Class([\\u{DF}\\u{1E9E}])"},
      {"1", "Lit(\"1\")"},
      {"[a-z]", "Class([A-Za-z\\u{17F}\\u{212A}])"},
      {"ab", "Concat[Class([Aa]), Class([Bb])]"},
      {"[^k]", "Class([\\u{0}-JL-jl-\\u{2129}\\u{212B}-\\u{10FFFF}])"},
      {"[a-z--k]", "Class([A-JL-Za-jl-z\\u{17F}])"},
      {"\\p{Lu}", ""},
  };
  for (auto& [in, out] : cases) {
    // The `\p{Lu}` row has no expected text and is skipped; the membership checks after the loop
    // cover that class instead.
    if (out.empty()) continue;
    EXPECT_EQ(shape(in, true), out) << in;
  }
  // \p{Lu} under the flag also matches lower-case letters.
  Hir lu = qm::pattern::parse("\\p{Lu}", true);
  EXPECT_TRUE(class_contains(lu, 'a'));
  EXPECT_TRUE(class_contains(lu, 0x3C3));

  // Flag scope: to the end of the enclosing group, across alternatives.
  EXPECT_EQ(shape("a(?i)b"), "Concat[Lit(\"a\"), Class([Bb])]");
  EXPECT_EQ(shape("(?i:a)b"), "Concat[Class([Aa]), Lit(\"b\")]");
  // The flag set inside the capture ends at its closing parenthesis, so `b` is folded while `c`
  // outside stays a plain literal.
  EXPECT_EQ(shape("(a(?i)b)c"), "Concat[Cap(Concat[Lit(\"a\"), Class([Bb])]), Lit(\"c\")]");
  EXPECT_EQ(shape("x(?i)y|z"), "Alt[Concat[Lit(\"x\"), Class([Yy])], Class([Zz])]");
  EXPECT_EQ(shape("(?i)a(?-i)a"), "Concat[Class([Aa]), Lit(\"a\")]");
}

TEST(PatternText, DebugQuote) {
  EXPECT_EQ(qm::pattern::debug_quote("a\"\\\n\t\x01\x7f"), "\"a\\\"\\\\\\n\\t\\u{1}\\u{7f}\"");
  // A printable non-ASCII letter is kept as it is, while the zero-width space U+200B is escaped
  // because it could not be seen.
  EXPECT_EQ(qm::pattern::debug_quote("\xc3\xa9\xe2\x80\x8b"), "\"\xc3\xa9\\u{200b}\"");
  EXPECT_EQ(qm::pattern::debug_quote("\xff"), "\"\\xff\"");
}

TEST(PatternLimits, LongPatternsEchoAWindowAroundTheError) {
  // A long line shows 200 characters from 50 before the first span, cut off
  // with `...`; the carets move with it.
  EXPECT_EQ(error_of(std::string(1000, 'a') + "\\k" + std::string(1000, 'b')),
            "regex parse error:\n    ..." + std::string(50, 'a') + "\\k" + std::string(148, 'b') +
                "...\n    " + std::string(53, ' ') + "^^\nerror: unrecognized escape sequence");
  // Nesting too deep: one group's span runs over the whole pattern.
  const size_t n = 100000;
  // The window starts 50 characters before the error span. The carets therefore begin after 3 dots
  // and 50 parentheses, at column 53, and are cut at the window's end, leaving 200 - 50 = 150 of
  // them.
  const std::string nested = error_of(std::string(n, '(') + "a" + std::string(n, ')'));
  EXPECT_LT(nested.size(), 600u);
  EXPECT_EQ(nested, "regex parse error:\n    ..." + std::string(200, '(') + "...\n    " +
                        std::string(53, ' ') + std::string(150, '^') +
                        "\nerror: exceed the maximum number of nested parentheses/brackets (250)");
  // Of many lines, those around the span.
  std::string lines;
  for (int i = 1; i <= 100; i++) lines += i == 50 ? "(\n" : "a\n";
  const std::string divider(79, '~');
  EXPECT_EQ(error_of(lines), "regex parse error:\n" + divider +
                                 "\n     ...\n 48: a\n 49: a\n 50: (\n     ^\n 51: a\n 52: a\n"
                                 "     ...\n" +
                                 divider + "\nerror: unclosed group");
}

TEST(PatternLimits, DeeplyNestedPatternsFailWithoutExhaustingTheStack) {
  // With 200,000 levels, one stack frame per level could exhaust the stack and end the whole test
  // program, so the limit has to act before recursion gets that deep. The four patterns nest
  // through groups, stacked repetitions, brackets and chained class operators.
  const size_t n = 200000;
  for (const std::string& pattern :
       {std::string(n, '(') + "a" + std::string(n, ')'), "a" + std::string(n, '*'),
        std::string(n, '[') + "a" + std::string(n, ']'), "[" + std::string() + [&] {
          // Builds `[a&&a&&...a]`. It has a single pair of brackets, but each `&&` takes the
          // result so far as its left operand, so the expression deepens with each operator.
          std::string ops;
          for (size_t i = 0; i < n; i++) ops += "a&&";
          return ops;
        }() + "a]"}) {
    EXPECT_NE(error_of(pattern).find("exceed the maximum number of nested parentheses/brackets"),
              std::string::npos)
        << pattern.substr(0, 8);
  }
}

}  // namespace
