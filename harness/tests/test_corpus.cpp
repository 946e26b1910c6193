/*
 * Feeds small corpus texts to the parser as string literals and checks the entries that come back,
 * without files or a grammar. Good input is checked field by field, and malformed input by the
 * message of the CorpusError it raises. The last test joins both directions: it parses a text,
 * rewrites chosen trees by entry index and parses the result again.
 */
#include <gtest/gtest.h>

#include "corpus.h"

using qm::CorpusError;
using qm::parse_corpus;

// The second header ends in |||, so only a divider with the same suffix closes its input and the
// plain --- stays in the text. The third uses longer runs of = and - without a suffix.
TEST(Corpus, ReadsTestsAttributesAndSuffixedDelimiters) {
  const std::string text =
      "\n"
      "==================\n"
      "First\n"
      "==================\n"
      "a b\n"
      "\n"
      "---\n"
      "\n"
      "(x\n  (y))\n"
      "\n"
      "===|||\n"
      "Second: dashes inside\n"
      ":error\n"
      ":language(other)\n"
      "===|||\n"
      "line\n"
      "---\n"
      "more\r\n"
      "---|||\n"
      "(z)\n"
      "=====\n"
      "Third\n"
      ":skip\n"
      ":platform(windows)\n"
      "=====\n"
      "q\n"
      "-----\n"
      "(w)";
  auto tests = parse_corpus(text, "f.txt");
  ASSERT_EQ(tests.size(), 3u);

  EXPECT_EQ(tests[0].name, "First");
  EXPECT_EQ(tests[0].input, "a b\n");  // one trailing newline removed
  EXPECT_EQ(tests[0].expected, "(x\n  (y))");
  EXPECT_EQ(tests[0].line, 2);
  EXPECT_FALSE(tests[0].error || tests[0].skip);

  EXPECT_EQ(tests[1].name, "Second: dashes inside");
  EXPECT_EQ(tests[1].input, "line\n---\nmore");  // CRLF before the divider removed too
  EXPECT_EQ(tests[1].expected, "(z)");
  EXPECT_TRUE(tests[1].error);
  EXPECT_EQ(tests[1].languages, std::vector<std::string>{"other"});

  EXPECT_TRUE(tests[2].skip);
  EXPECT_EQ(tests[2].platforms, std::vector<std::string>{"windows"});
  EXPECT_EQ(tests[2].expected, "(w)");
}

TEST(Corpus, LastDividerWinsWhenInputHasDashLines) {
  auto tests = parse_corpus("===\nt\n===\nkey: 1\n---\nother: 2\n---\n(doc)\n", "f");
  ASSERT_EQ(tests.size(), 1u);
  EXPECT_EQ(tests[0].input, "key: 1\n---\nother: 2");
}

// The last case has a header that is never closed, which is reported like a missing one.
TEST(Corpus, MalformedFilesAreReportedWithTheirLine) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"stray text\n===\nt\n===\nx\n---\n(a)\n", "f.txt:1: expected a test header"},
      {"===\nt\n:bogus\n===\nx\n---\n(a)\n", "unknown attribute ':bogus'"},
      {"===\nt\n===\nx\n---\n\n", "test 't' has no expected tree"},
      {"===\nt\n", "expected a test header"},
  };
  for (const Case& c : cases) {
    try {
      parse_corpus(c.text, "f.txt");
      // Without this, a text that parses without an error would pass unnoticed.
      ADD_FAILURE() << "no error for: " << c.text;
    } catch (const CorpusError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << "message '" << e.what() << "' lacks '" << c.message << "'";
    }
  }
}

TEST(Corpus, EntriesWithoutDividerAreNoTestsAndCommentsLeaveTheTree) {
  // No divider, or none with the header's suffix: not a test.
  EXPECT_TRUE(parse_corpus("===\nt\n===\ninput without divider\n", "f").empty());
  // The first entry has a ||| header but a plain divider, so it is dropped. In the second, comment
  // lines leave the tree whether indented or bare.
  auto tests = parse_corpus(
      "===|||\nnone\n===|||\nx\n---\n(a)\n"
      "===\nkept\n===\ny\n---\n; the whole tree\n(b\n  ; its child\n  (c))\n;\n",
      "f");
  ASSERT_EQ(tests.size(), 1u);
  EXPECT_EQ(tests[0].name, "kept");
  EXPECT_EQ(tests[0].expected, "(b\n  (c))");
}

TEST(Corpus, RewriteReplacesOnlyTheChosenExpectedTrees) {
  const std::string text =
      "===\none\n===\na\n---\n(old)\n\n"
      "===\ntwo\n===\nb\n---\n\n(keep)\n\n"
      "===\nthree\n===\nc\n---\n(old\n  (tree))";
  auto tests = parse_corpus(text, "f");
  // Entry 1 is not in the map and keeps its bytes. A replaced tree gets a blank line after its
  // divider, and the last one a final newline that the source lacked.
  std::string out = qm::rewrite_corpus(text, tests, {{0, "(new)"}, {2, "(new\n  (x))"}});
  EXPECT_EQ(out,
            "===\none\n===\na\n---\n\n(new)\n\n"
            "===\ntwo\n===\nb\n---\n\n(keep)\n\n"
            "===\nthree\n===\nc\n---\n\n(new\n  (x))\n");
  // The result reads back with the new trees.
  auto again = parse_corpus(out, "f");
  ASSERT_EQ(again.size(), 3u);
  EXPECT_EQ(again[0].expected, "(new)");
  EXPECT_EQ(again[0].input, "a");
  EXPECT_EQ(again[2].expected, "(new\n  (x))");
}
