// Reader of corpus files: a sequence of tests, each a header (a line of '='s,
// the name, attribute lines such as ":skip", a line of '='s), the input, a
// line of three or more '-'s and the expected S-expression. The delimiter
// lines of one test may carry a common suffix ("===|||" ... "---|||").
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace qm {

struct CorpusError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct CorpusTest {
  std::string name;
  std::string input;
  std::string expected;   // as written, without surrounding blank lines
  bool skip = false;
  bool error = false;     // passes when the tree has an error
  bool cst = false;
  std::vector<std::string> languages;  // from :language(x); empty = any
  std::vector<std::string> platforms;  // from :platform(x); empty = any
  int line = 0;           // line of the header's first delimiter (1-based)
  // Byte range of the expected output in the file, for rewriting it.
  std::size_t expected_begin = 0;
  std::size_t expected_end = 0;
};

// Parses the text of one corpus file; `path` is only used in messages.
// Throws CorpusError with "path:line: ..." on malformed input.
std::vector<CorpusTest> parse_corpus(const std::string& text, const std::string& path);

// Returns `text` with the expected output of each test in `replacements`
// (index into the parse result -> new expected text, sorted by index)
// substituted; each rewritten section is the text followed by one blank line.
std::string rewrite_corpus(const std::string& text, const std::vector<CorpusTest>& tests,
                           const std::vector<std::pair<std::size_t, std::string>>& replacements);

}  // namespace qm
