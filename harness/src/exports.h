// The rule for a library's dynamic symbols: the entry; with a scanner also its
// five functions and utf8proc's; plus the record's extra_exports. A Windows
// DLL exports the entry alone.
#pragma once

#include <cstdint>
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

// A dynamic relocation of a shared object that names a symbol the object
// defines and exports. The loader resolves it by name in the process's lookup
// order, so a definition of that name that comes first (in the host program,
// in a library loaded before with RTLD_GLOBAL) takes the place of the object's
// own: its own code then reads another table or calls another function.
struct OwnSymbolRelocation {
  std::string symbol;
  bool data = false;  // an object (data, common or thread-local), not code
  std::string type;   // e.g. R_X86_64_GLOB_DAT
  uint64_t offset = 0;
};

// Whether the file begins with the ELF magic number.
bool is_elf_image(const std::string& path);

// The dynamic relocations of a 64-bit little-endian ELF object (those of
// DT_RELA, DT_REL and DT_JMPREL, as the loader finds them) that name a global
// or weak symbol the object defines; throws std::runtime_error when the file
// is no such object or a table runs off it.
std::vector<OwnSymbolRelocation> own_symbol_relocations(const std::string& path);

}  // namespace qm
