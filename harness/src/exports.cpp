#include "exports.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace qm {

std::vector<std::string> parse_nm_output(const std::string& output) {
  std::vector<std::string> names;
  std::istringstream in(output);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::vector<std::string> f;
    for (std::string w; fields >> w;) f.push_back(w);
    // "<address> <type> <name>"; absolute symbols may come without an address.
    if (f.size() < 2) continue;
    std::string name = f.back();
    std::size_t at = name.find('@');
    if (at != std::string::npos) name.erase(at);
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

std::vector<std::string> check_exports(const ExportRule& rule, const std::vector<std::string>& symbols) {
  std::set<std::string> required = {"tree_sitter_" + rule.language};
  if (rule.has_scanner) {
    for (const char* fn : {"create", "destroy", "scan", "serialize", "deserialize"})
      required.insert("tree_sitter_" + rule.language + "_external_scanner_" + fn);
    if (rule.utf8proc)
      for (const char* fn : {"utf8proc_category", "utf8proc_toupper", "utf8proc_tolower"})
        required.insert(fn);
  }
  required.insert(rule.extra.begin(), rule.extra.end());

  std::set<std::string> actual(symbols.begin(), symbols.end());
  std::vector<std::string> problems;
  for (const std::string& name : required)
    if (!actual.count(name)) problems.push_back("missing export: " + name);
  for (const std::string& name : actual) {
    if (required.count(name)) continue;
    if (rule.has_scanner && rule.utf8proc && name.rfind("utf8proc_", 0) == 0) continue;
    problems.push_back("unexpected export: " + name);
  }
  return problems;
}

}  // namespace qm
