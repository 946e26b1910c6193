/*
 * Checks how trees written as s-expressions are normalized, laid out and compared. fold_sexp
 * reduces a tree to one line, so two trees count as equal when their folded strings match;
 * pretty_sexp spreads a tree over lines without changing that folded form.
 */
#include <gtest/gtest.h>

#include "sexp.h"

using namespace qm;

TEST(Sexp, FoldingIgnoresLayoutButNotContent) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"(a (b) (c))", "(a\n  (b)\n\n  (c)\n)", true},
      {"(a key: (b))", "( a\tkey:\n (b ) )", true},
      {"(MISSING \";\")", "(MISSING  \";\" )", true},
      {"(MISSING \"a b\")", "(MISSING \"a  b\")", false},  // quoted text is kept verbatim
      {"(UNEXPECTED ')')", "(UNEXPECTED ')' )", true},
      {"(a (b))", "(a (c))", false},
      {"(a key: (b))", "(a (b))", false},
      {"(a (b) (c))", "(a (b (c)))", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fold_sexp(c.a) == fold_sexp(c.b), c.equal) << c.a << " vs " << c.b;
  EXPECT_EQ(fold_sexp(" (a\n  k: (b \"x y\")\n  (c)) "), "(a k: (b \"x y\") (c))");
}

TEST(Sexp, PrettyFormKeepsFieldsWithTheirNode) {
  // A field name shares its child's line, and closing parentheses gather behind the last child
  // instead of taking lines of their own.
  EXPECT_EQ(pretty_sexp("(document (object (pair key: (string (string_content)) value: (number))))"),
            "(document\n"
            "  (object\n"
            "    (pair\n"
            "      key: (string\n"
            "        (string_content))\n"
            "      value: (number))))");
  EXPECT_EQ(pretty_sexp("(a (MISSING \";\"))"), "(a\n  (MISSING \";\"))");
  // Pretty printing never changes the folded form.
  const char* tree = "(a b: (c (d)) (ERROR (UNEXPECTED '(')) e: (MISSING \")\"))";
  EXPECT_EQ(fold_sexp(pretty_sexp(tree)), fold_sexp(tree));
}

TEST(Sexp, DiffMarksChangedLines) {
  std::string d = diff_sexp("(a (b) (c))", "(a (b) (d))");
  // The root's closing parenthesis sits on the last child's line, so it appears in both marked
  // lines.
  EXPECT_EQ(d, "  (a\n    (b)\n-   (c))\n+   (d))\n");
  // Equal trees still yield text, so an empty result is not the sign of equality.
  EXPECT_EQ(diff_sexp("(a)", "(a)"), "  (a)\n");
}
