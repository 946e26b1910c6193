/*
 * Splits S-expression text into tokens and rebuilds it from them, either on one line or indented.
 * The diff runs both inputs through the indented form and compares whole lines, so spacing between
 * tokens in the source text never shows up as a difference. Parentheses are not checked for
 * balance.
 */
#include "sexp.h"

#include <cctype>

namespace qm {

std::vector<std::string> sexp_tokens(const std::string& text) {
  std::vector<std::string> tokens;
  std::size_t i = 0, n = text.size();
  while (i < n) {
    char c = text[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      i++;
    } else if (c == '(' || c == ')') {
      tokens.emplace_back(1, c);
      i++;
    } else if (c == '"' || c == '\'') {
      // A backslash skips two characters, so an escaped quote does not end the string. That can
      // carry j past n, hence the clamp; an unterminated string runs to the end of the text.
      std::size_t j = i + 1;
      while (j < n && text[j] != c) j += text[j] == '\\' ? 2 : 1;
      j = j < n ? j + 1 : n;
      tokens.push_back(text.substr(i, j - i));
      i = j;
    } else {
      std::size_t j = i;
      while (j < n && !std::isspace(static_cast<unsigned char>(text[j])) && text[j] != '(' &&
             text[j] != ')')
        j++;
      tokens.push_back(text.substr(i, j - i));
      i = j;
    }
  }
  return tokens;
}

std::string fold_sexp(const std::string& text) {
  std::string out;
  for (const std::string& t : sexp_tokens(text)) {
    if (!out.empty() && out.back() != '(' && t != ")") out += ' ';
    out += t;
  }
  return out;
}

std::string pretty_sexp(const std::string& text) {
  std::string out;
  int depth = 0;
  bool pending_field = false;  // a "name:" was written and waits for its node
  for (const std::string& t : sexp_tokens(text)) {
    bool is_field = t.size() > 1 && t.back() == ':' && t[0] != '"' && t[0] != '\'';
    if (t == "(") {
      // After a field the node stays on the same line: "(a b: (c))" becomes "(a", then "  b:
      // (c))".
      if (!out.empty() && !pending_field) out += '\n' + std::string(2 * depth, ' ');
      out += t;
      depth++;
      pending_field = false;
    } else if (t == ")") {
      out += t;
      // A surplus ")" leaves depth at 0, as a negative one would turn into a huge indent length.
      if (depth > 0) depth--;
    } else if (is_field) {
      out += '\n' + std::string(2 * depth, ' ') + t + ' ';
      pending_field = true;
    } else {
      if (!out.empty() && out.back() != '(' && out.back() != ' ') out += ' ';
      out += t;
      pending_field = false;
    }
  }
  return out;
}

namespace {
std::vector<std::string> lines_of(const std::string& s) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  // With <=, an empty string still yields one empty line.
  while (pos <= s.size()) {
    std::size_t nl = s.find('\n', pos);
    if (nl == std::string::npos) nl = s.size();
    lines.push_back(s.substr(pos, nl - pos));
    pos = nl + 1;
  }
  return lines;
}
}  // namespace

std::string diff_sexp(const std::string& expected, const std::string& actual) {
  std::vector<std::string> a = lines_of(pretty_sexp(expected)), b = lines_of(pretty_sexp(actual));
  // Longest common subsequence over whole lines; trees are small enough.
  std::size_t n = a.size(), m = b.size();
  // lcs[i][j] is the longest match between a from i on and b from j on; the extra zero row and
  // column stand for an exhausted side.
  std::vector<std::vector<int>> lcs(n + 1, std::vector<int>(m + 1, 0));
  for (std::size_t i = n; i-- > 0;)
    for (std::size_t j = m; j-- > 0;)
      lcs[i][j] = a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
  std::string out;
  std::size_t i = 0, j = 0;
  // Ties drop the expected line first, so a changed line prints as "- old", then "+ new".
  while (i < n || j < m) {
    if (i < n && j < m && a[i] == b[j]) {
      out += "  " + a[i++] + '\n';
      j++;
    } else if (i < n && (j == m || lcs[i + 1][j] >= lcs[i][j + 1])) {
      out += "- " + a[i++] + '\n';
    } else {
      out += "+ " + b[j++] + '\n';
    }
  }
  return out;
}

}  // namespace qm
