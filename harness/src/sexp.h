// S-expressions of syntax trees: comparison with white space folded, the
// indented form written into corpus files, and a line diff for failures.
#pragma once

#include <string>
#include <vector>

namespace qm {

// "(", ")", quoted strings ("..." or '...', escapes kept) and bare atoms
// such as node kinds and "field:" prefixes.
std::vector<std::string> sexp_tokens(const std::string& text);

// One canonical line: "(a b: (c) (d))". Two trees are equal when their
// folded forms are.
std::string fold_sexp(const std::string& text);

// Indented form, two spaces per level, one node per line; a field name
// stays on the line of its node.
std::string pretty_sexp(const std::string& text);

// Line diff of the indented forms: "  " common, "- " expected only,
// "+ " actual only.
std::string diff_sexp(const std::string& expected, const std::string& actual);

}  // namespace qm
