// The rule for a library's dynamic symbols: the entry; with a scanner also its
// five functions and utf8proc's; plus the record's extra_exports. A Windows
// DLL exports the entry alone.
#pragma once

#include <string>
#include <vector>

namespace qm {

struct ExportRule {
  std::string language;
  bool has_scanner = false;
  bool utf8proc = true;  // a scanner library carries utf8proc's functions
  std::vector<std::string> extra;
  bool entry_only = false;  // a Windows DLL
};

// Symbol names from the output of `nm -D --defined-only` (versions stripped).
std::vector<std::string> parse_nm_output(const std::string& output);

// The names in the export table of a PE image (a Windows DLL), read from the
// file; throws std::runtime_error when the file is no PE image.
std::vector<std::string> pe_export_names(const std::string& path);

// One line per missing or unexpected symbol; empty when the set fits the rule.
std::vector<std::string> check_exports(const ExportRule& rule, const std::vector<std::string>& symbols);

}  // namespace qm
