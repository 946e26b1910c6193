// The rule for a library's dynamic symbols: the entry; with a scanner also its
// five functions and utf8proc's; plus the record's extra_exports.
#pragma once

#include <string>
#include <vector>

namespace qm {

struct ExportRule {
  std::string language;
  bool has_scanner = false;
  bool utf8proc = true;  // a scanner library carries utf8proc's functions
  std::vector<std::string> extra;
};

// Symbol names from the output of `nm -D --defined-only` (versions stripped).
std::vector<std::string> parse_nm_output(const std::string& output);

// One line per missing or unexpected symbol; empty when the set fits the rule.
std::vector<std::string> check_exports(const ExportRule& rule, const std::vector<std::string>& symbols);

}  // namespace qm
