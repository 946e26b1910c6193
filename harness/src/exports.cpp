#include "exports.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>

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

namespace {

uint32_t little_endian(const std::string& image, uint64_t at, unsigned bytes) {
  if (at + bytes > image.size()) throw std::runtime_error("truncated PE image");
  uint32_t value = 0;
  for (unsigned i = 0; i < bytes; i++) value |= uint32_t(static_cast<unsigned char>(image[at + i])) << (8 * i);
  return value;
}

}  // namespace

std::vector<std::string> pe_export_names(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u16 = [&](uint64_t at) { return little_endian(image, at, 2); };
  auto u32 = [&](uint64_t at) { return little_endian(image, at, 4); };

  if (image.size() < 64 || image.compare(0, 2, "MZ") != 0) throw std::runtime_error(path + " is no PE image");
  uint64_t pe = u32(0x3c);
  if (u32(pe) != 0x00004550) throw std::runtime_error(path + " has no PE signature");
  uint64_t file_header = pe + 4;
  unsigned sections = u16(file_header + 2);
  unsigned optional_size = u16(file_header + 16);
  uint64_t optional = file_header + 20;
  unsigned magic = u16(optional);
  // PE32 keeps its data directories at 96, PE32+ at 112.
  uint64_t directories = optional + (magic == 0x20b ? 112 : 96);
  unsigned directory_count = u32(directories - 4);
  if (directory_count == 0) return {};
  uint32_t export_rva = u32(directories);
  if (export_rva == 0) return {};

  uint64_t section_table = optional + optional_size;
  auto offset_of = [&](uint32_t rva) -> uint64_t {
    for (unsigned i = 0; i < sections; i++) {
      uint64_t s = section_table + 40ull * i;
      uint32_t virtual_size = u32(s + 8), virtual_address = u32(s + 12);
      uint32_t raw_size = u32(s + 16), raw_offset = u32(s + 20);
      uint32_t extent = std::max(virtual_size, raw_size);
      if (rva >= virtual_address && rva - virtual_address < extent) return uint64_t(raw_offset) + (rva - virtual_address);
    }
    throw std::runtime_error(path + ": an export address lies in no section");
  };

  uint64_t exports = offset_of(export_rva);
  uint32_t name_count = u32(exports + 24);
  uint64_t names = offset_of(u32(exports + 32));
  std::vector<std::string> result;
  for (uint32_t i = 0; i < name_count; i++) {
    uint64_t at = offset_of(u32(names + 4ull * i));
    std::size_t end = image.find('\0', at);
    if (end == std::string::npos) throw std::runtime_error(path + ": an export name runs off the image");
    result.push_back(image.substr(at, end - at));
  }
  return result;
}

std::vector<std::string> check_exports(const ExportRule& rule, const std::vector<std::string>& symbols) {
  std::set<std::string> required = {"tree_sitter_" + rule.language};
  if (rule.entry_only) {
    std::vector<std::string> problems;
    std::set<std::string> actual(symbols.begin(), symbols.end());
    if (!actual.count(*required.begin())) problems.push_back("missing export: " + *required.begin());
    for (const std::string& name : actual)
      if (!required.count(name)) problems.push_back("unexpected export: " + name);
    return problems;
  }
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
