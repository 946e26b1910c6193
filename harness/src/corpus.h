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

struct CorpusFile {
  std::string path;
  std::string text;
  std::vector<CorpusTest> tests;
};

// Every DIR/test/corpus/*.txt in name order, read and parsed (none without
// that directory). Throws CorpusError for a file that cannot be read, is
// malformed or holds no test, before any test runs.
std::vector<CorpusFile> load_corpus(const std::string& dir);

// Whether a test is one of `language`'s (its :language attributes, if any,
// name it); one that is not is left out silently.
bool corpus_test_for(const CorpusTest& test, const std::string& language);

// Whether a test expects an error: marked :error, or its expected tree
// holds an ERROR, MISSING or UNEXPECTED node.
bool corpus_test_expects_error(const CorpusTest& test);

// Whether a test is run on the platform `platform` (":platform(...)"):
// not one marked :skip or :cst, nor one of other platforms. One that is
// not counts as skipped.
bool corpus_test_runs(const CorpusTest& test, const std::string& platform);

}  // namespace qm
