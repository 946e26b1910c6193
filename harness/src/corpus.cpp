/*
 * Turns the text of corpus files into tests and puts new expected trees back into that text. The
 * text is first cut into lines that remember their byte offsets; headers are recognised on those
 * lines, and each body is split at its divider into input and expected tree. The byte range of the
 * expected part is kept with the test, so rewriting can copy everything else unchanged. Loading a
 * directory runs the same parser over each of its files, and three small predicates then tell a
 * caller whether a test applies, should run and expects an error.
 */
#include "corpus.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "sexp.h"

namespace qm {
namespace {

// The offsets index the text given to split_lines, so they stay usable only together with that
// same text.
struct Line {
  std::size_t begin;     // first byte
  std::size_t end;       // one past the last byte of the content
  std::size_t next;      // first byte of the following line
  std::string text;      // content without the line ending
};

// A final line break opens no extra empty line, and empty text has no lines. "a\r\nb\n" gives {0,
// 1, 3, "a"} and {3, 4, 5, "b"}.
std::vector<Line> split_lines(const std::string& text) {
  std::vector<Line> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t nl = text.find('\n', pos);
    std::size_t stop = nl == std::string::npos ? text.size() : nl;
    std::size_t content_end = stop;
    if (content_end > pos && text[content_end - 1] == '\r') content_end--;
    lines.push_back({pos, content_end, nl == std::string::npos ? text.size() : nl + 1,
                     text.substr(pos, content_end - pos)});
    pos = nl == std::string::npos ? text.size() : nl + 1;
  }
  return lines;
}

// A string of nothing but blanks becomes empty.
std::string rstrip(const std::string& s) {
  std::size_t end = s.find_last_not_of(" \t");
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

bool is_blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// A run of at least three `ch` followed by an optional suffix; returns it.
std::optional<std::string> delimiter_suffix(const std::string& line, char ch) {
  // "===|||" gives "|||" and "====" gives an empty suffix, which is still a delimiter; "==" gives
  // nullopt. Callers must therefore test the optional itself, not whether the string is empty.
  std::size_t n = 0;
  while (n < line.size() && line[n] == ch) n++;
  if (n < 3) return std::nullopt;
  return rstrip(line.substr(n));
}

// Each attribute entry is one whole line from its first colon on, and may hold several attributes;
// apply_attributes takes them apart.
struct Header {
  std::size_t first_line, last_line;  // the two delimiter lines
  std::string suffix;
  std::string name;
  std::vector<std::string> attributes;
};

// A header starts at line i when it is a '=' delimiter, followed by a name
// line, any attribute lines and a '=' delimiter with the same suffix.
std::optional<Header> header_at(const std::vector<Line>& lines, std::size_t i) {
  auto suffix = delimiter_suffix(lines[i].text, '=');
  if (!suffix || i + 2 >= lines.size()) return std::nullopt;
  const std::string& name = lines[i + 1].text;
  // Two delimiter lines in a row are no header, because the second would have to be the name.
  if (is_blank(name) || delimiter_suffix(name, '=')) return std::nullopt;
  // last_line is only a placeholder until the closing delimiter is found; no header is returned
  // before that.
  Header h{i, 0, *suffix, rstrip(name), {}};
  for (std::size_t j = i + 2; j < lines.size(); j++) {
    const std::string& t = lines[j].text;
    if (auto s = delimiter_suffix(t, '=')) {
      if (*s != *suffix) return std::nullopt;
      h.last_line = j;
      return h;
    }
    std::string a = rstrip(t);
    std::size_t lead = a.find_first_not_of(" \t");
    // Any line here that does not start with a colon, even a blank one, rules the header out. This
    // lets a line of '=' stand in an input as long as the full header shape does not follow it.
    if (lead == std::string::npos || a[lead] != ':') return std::nullopt;
    h.attributes.push_back(a.substr(lead));
  }
  return std::nullopt;
}

// test.name must be set before the call, since the error message uses it.
void apply_attributes(CorpusTest& test, const std::vector<std::string>& lines_of_attributes,
                      const std::string& where) {
  for (const std::string& line : lines_of_attributes) {
    std::size_t pos = 0;
    // One line may carry several attributes, each running from a colon to the next blank: ":skip
    // :language(c)" gives ":skip" and ":language(c)".
    while ((pos = line.find(':', pos)) != std::string::npos) {
      std::size_t end = line.find_first_of(" \t", pos);
      std::string attr = line.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
      pos = end == std::string::npos ? line.size() : end;
      auto argument = [&](const char* key) -> std::optional<std::string> {
        std::string k = std::string(":") + key + "(";
        // The check for ')' also keeps the length below from wrapping: a bare ":language(" ends in
        // '(' and is refused. For ":language(c)" the key takes 10 of 12 characters, leaving "c".
        if (attr.rfind(k, 0) != 0 || attr.back() != ')') return std::nullopt;
        return attr.substr(k.size(), attr.size() - k.size() - 1);
      };
      // ":fail-fast" is accepted without effect, while an unknown word stops the parse so that a
      // misspelt attribute does not go unnoticed.
      if (attr == ":skip") test.skip = true;
      else if (attr == ":error") test.error = true;
      else if (attr == ":cst") test.cst = true;
      else if (attr == ":fail-fast") {}
      else if (auto l = argument("language")) test.languages.push_back(*l);
      else if (auto p = argument("platform")) test.platforms.push_back(*p);
      else throw CorpusError(where + ": unknown attribute '" + attr + "' in test '" + test.name + "'");
    }
  }
}

}  // namespace

std::vector<CorpusTest> parse_corpus(const std::string& text, const std::string& path) {
  std::vector<Line> lines = split_lines(text);
  std::vector<CorpusTest> tests;
  std::size_t i = 0;
  while (i < lines.size() && is_blank(lines[i].text)) i++;
  while (i < lines.size()) {
    // Later rounds start at a line already known to be a header, so this can fail only for text
    // before the first one.
    auto header = header_at(lines, i);
    if (!header) {
      throw CorpusError(path + ":" + std::to_string(i + 1) +
                        ": expected a test header (a line of '=', the test name, a line of '=')");
    }
    CorpusTest test;
    test.name = header->name;
    test.line = static_cast<int>(i + 1);
    std::string where = path + ":" + std::to_string(test.line);
    apply_attributes(test, header->attributes, where);

    // The body runs to the next header or the end of the file.
    std::size_t body = header->last_line + 1;
    std::size_t next = body;
    while (next < lines.size() && !header_at(lines, next)) next++;

    // The divider is the last line of dashes (with the header's suffix) in the body;
    // an input may itself contain such lines, an S-expression never does.
    std::optional<std::size_t> divider;
    // With the header "===|||" a plain "---" has another suffix and remains part of the input.
    for (std::size_t j = body; j < next; j++) {
      auto s = delimiter_suffix(lines[j].text, '-');
      if (s && *s == header->suffix) divider = j;
    }
    if (!divider) {  // a header and text without a divider are not a test
      i = next;
      continue;
    }

    std::size_t input_begin = body < lines.size() ? lines[body].begin : text.size();
    std::size_t input_end = lines[*divider].begin;
    test.input = text.substr(input_begin, input_end - input_begin);
    // The line break before the divider belongs to the divider: "a\n---" gives the input "a", and
    // "a\n\n---" gives "a\n". Exactly one break is removed, with its '\r' if it has one.
    if (!test.input.empty() && test.input.back() == '\n') {
      test.input.pop_back();
      if (!test.input.empty() && test.input.back() == '\r') test.input.pop_back();
    }

    test.expected_begin = lines[*divider].next;
    // The range reaches up to the next header and so takes in blank lines and ';' comments, which
    // a rewrite replaces along with the tree.
    test.expected_end = next < lines.size() ? lines[next].begin : text.size();
    std::string section = text.substr(test.expected_begin, test.expected_end - test.expected_begin);
    // Lines that begin with ';' are comments of the expected tree.
    std::string tree;
    for (std::size_t at = 0; at < section.size();) {
      std::size_t nl = section.find('\n', at);
      std::size_t stop = nl == std::string::npos ? section.size() : nl + 1;
      std::size_t lead = section.find_first_not_of(" \t", at);
      // lead is npos when the last line has only blanks and no line break; the first test then
      // keeps it from being used as an index.
      if (lead >= stop || section[lead] != ';') tree.append(section, at, stop - at);
      at = stop;
    }
    std::size_t a = tree.find_first_not_of(" \t\r\n");
    std::size_t b = tree.find_last_not_of(" \t\r\n");
    test.expected = a == std::string::npos ? std::string() : tree.substr(a, b - a + 1);
    if (test.expected.empty() && !test.error && !test.skip) {
      throw CorpusError(where + ": test '" + test.name + "' has no expected tree");
    }
    tests.push_back(std::move(test));
    i = next;
  }
  return tests;
}

// The tests must come from parsing this same text, as their offsets index it. Indices must ascend
// without repeats, or the unsigned difference from `copied` can wrap. An index outside the tests
// throws std::out_of_range.
std::string rewrite_corpus(const std::string& text, const std::vector<CorpusTest>& tests,
                           const std::vector<std::pair<std::size_t, std::string>>& replacements) {
  std::string out;
  std::size_t copied = 0;
  for (const auto& [index, expected] : replacements) {
    const CorpusTest& t = tests.at(index);
    out.append(text, copied, t.expected_begin - copied);
    out += "\n" + expected + "\n";
    // The blank line separates the tree from the next header; after the last test none is added.
    if (t.expected_end < text.size()) out += "\n";
    copied = t.expected_end;
  }
  out.append(text, copied, std::string::npos);
  return out;
}

std::vector<CorpusFile> load_corpus(const std::string& dir) {
  namespace fs = std::filesystem;
  fs::path corpus_dir = fs::path(dir) / "test" / "corpus";
  std::vector<fs::path> paths;
  if (fs::is_directory(corpus_dir))
    for (const auto& entry : fs::directory_iterator(corpus_dir))
      if (entry.is_regular_file() && entry.path().extension() == ".txt") paths.push_back(entry.path());
  // Directory iteration has no defined order, so sorting makes runs repeatable.
  std::sort(paths.begin(), paths.end());
  std::vector<CorpusFile> files;
  for (const auto& p : paths) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw CorpusError("cannot read " + p.string());
    // The text is read in binary so that the recorded offsets are also offsets in the file.
    CorpusFile file{p.string(), std::string(std::istreambuf_iterator<char>(in), {}), {}};
    if (in.bad()) throw CorpusError("cannot read " + p.string());
    file.tests = parse_corpus(file.text, file.path);
    // Entries without a divider are no tests; a file of nothing else is
    // a malformed corpus, not an empty one.
    if (file.tests.empty())
      throw CorpusError(file.path + ": no test (a header, the input, a line of dashes, the tree)");
    files.push_back(std::move(file));
  }
  return files;
}

bool corpus_test_for(const CorpusTest& test, const std::string& language) {
  return test.languages.empty() ||
         std::find(test.languages.begin(), test.languages.end(), language) != test.languages.end();
}

bool corpus_test_expects_error(const CorpusTest& test) {
  if (test.error) return true;
  std::vector<std::string> tokens = sexp_tokens(test.expected);
  // Only a word right after "(" is a node name, so the same word elsewhere does not count.
  // Starting at 1 makes an empty tree yield false.
  for (std::size_t i = 1; i < tokens.size(); i++)
    if (tokens[i - 1] == "(" && (tokens[i] == "ERROR" || tokens[i] == "MISSING" || tokens[i] == "UNEXPECTED"))
      return true;
  return false;
}

// The language plays no part here; corpus_test_for answers that separately.
bool corpus_test_runs(const CorpusTest& test, const std::string& platform) {
  if (test.skip || test.cst) return false;
  return test.platforms.empty() ||
         std::find(test.platforms.begin(), test.platforms.end(), platform) != test.platforms.end();
}

}  // namespace qm
