/*
 * Collects the symbol names a library exports, checks them against a rule, and finds ELF
 * relocations that go through a library's own symbols. Names come either from the text nm prints
 * or straight from a PE export table, and both forms feed the same check, which returns its
 * findings as lines of text. The relocation search is independent of that check and walks the ELF
 * dynamic section itself. Both binary readers hold the whole file in memory, translate load
 * addresses to file offsets, and throw std::runtime_error when a field lies past the end.
 */
#include "exports.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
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
    // Cutting at the first '@' handles both version forms: "foo@V1" and "foo@@V1" become "foo".
    std::size_t at = name.find('@');
    if (at != std::string::npos) name.erase(at);
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

namespace {

// Reads at most four bytes. The cast to unsigned char prevents sign extension of bytes from 0x80
// up. The bytes 50 45 00 00 give 0x00004550, the PE signature.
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
  // The DOS header, 64 bytes long, keeps the offset of the PE header at 0x3c.
  uint64_t pe = u32(0x3c);
  if (u32(pe) != 0x00004550) throw std::runtime_error(path + " has no PE signature");
  uint64_t file_header = pe + 4;
  unsigned sections = u16(file_header + 2);
  unsigned optional_size = u16(file_header + 16);
  uint64_t optional = file_header + 20;
  unsigned magic = u16(optional);
  // PE32 keeps its data directories at 96, PE32+ at 112.
  uint64_t directories = optional + (magic == 0x20b ? 112 : 96);
  // The number of directories is the field just before the first of them, which is the export
  // table. With no directories, or a zero address there, the image exports nothing and the result
  // is empty.
  unsigned directory_count = u32(directories - 4);
  if (directory_count == 0) return {};
  uint32_t export_rva = u32(directories);
  if (export_rva == 0) return {};

  // The section table follows the optional header, whose size is taken from the file header
  // because it varies.
  uint64_t section_table = optional + optional_size;
  // Maps an address in the loaded image to a place in the file. With a section at 0x1000 stored
  // from 0x400, 0x1010 becomes 0x410.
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
  // The export directory holds the number of names at 24 and the address of the name table at 32.
  // Functions exported by ordinal alone have no entry in that table and are not listed.
  uint32_t name_count = u32(exports + 24);
  uint64_t names = offset_of(u32(exports + 32));
  std::vector<std::string> result;
  for (uint32_t i = 0; i < name_count; i++) {
    // Each table entry is itself a four-byte address that has to be mapped before the name can be
    // read.
    uint64_t at = offset_of(u32(names + 4ull * i));
    std::size_t end = image.find('\0', at);
    if (end == std::string::npos) throw std::runtime_error(path + ": an export name runs off the image");
    result.push_back(image.substr(at, end - at));
  }
  return result;
}

std::vector<std::string> check_exports(const ExportRule& rule, const std::vector<std::string>& symbols) {
  // Sets drop duplicate symbols and put the findings in name order, missing ones before unexpected
  // ones.
  std::set<std::string> required = {"tree_sitter_" + rule.language};
  // This branch returns before the scanner and extra names are added, so any of those found in a
  // DLL is reported as unexpected.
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
    // Only the three functions above are required; other utf8proc names are tolerated when the
    // scanner carries the library.
    if (rule.has_scanner && rule.utf8proc && name.rfind("utf8proc_", 0) == 0) continue;
    problems.push_back("unexpected export: " + name);
  }
  return problems;
}

namespace {

std::string read_image(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Little-endian fields of an ELF image, bounds-checked.
struct ElfImage {
  // Both members are references, so the strings must outlive this object.
  const std::string& bytes;
  const std::string& path;

  uint64_t read(uint64_t at, unsigned size) const {
    // Comparing with the remaining length, rather than adding size to `at`, keeps a huge offset
    // from wrapping past the check.
    if (at > bytes.size() || size > bytes.size() - at) throw std::runtime_error(path + ": a table runs off the ELF image");
    uint64_t value = 0;
    for (unsigned i = 0; i < size; i++) value |= uint64_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
  }
  uint64_t u8(uint64_t at) const { return read(at, 1); }
  uint64_t u16(uint64_t at) const { return read(at, 2); }
  uint64_t u32(uint64_t at) const { return read(at, 4); }
  uint64_t u64(uint64_t at) const { return read(at, 8); }
};

// Type numbers have meaning only per machine, 62 being x86-64 and 183 AArch64. A pair outside the
// table is given by number, such as "relocation type 8".
std::string relocation_type_name(unsigned machine, uint64_t type) {
  struct Name {
    unsigned machine;
    uint64_t type;
    const char* name;
  };
  static const Name names[] = {
      {62, 1, "R_X86_64_64"},           {62, 5, "R_X86_64_COPY"},
      {62, 6, "R_X86_64_GLOB_DAT"},     {62, 7, "R_X86_64_JUMP_SLOT"},
      {183, 257, "R_AARCH64_ABS64"},    {183, 1024, "R_AARCH64_COPY"},
      {183, 1025, "R_AARCH64_GLOB_DAT"}, {183, 1026, "R_AARCH64_JUMP_SLOT"},
  };
  for (const Name& n : names)
    if (n.machine == machine && n.type == type) return n.name;
  return "relocation type " + std::to_string(type);
}

}  // namespace

bool is_elf_image(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char magic[4] = {};
  // A file that is missing or shorter than four bytes gives false, not an exception. The literal
  // is split because "\x7fE" would be read as one hexadecimal escape.
  return in.read(magic, 4) && std::string(magic, 4) == "\x7f" "ELF";
}

std::vector<OwnSymbolRelocation> own_symbol_relocations(const std::string& path) {
  const std::string bytes = read_image(path);
  const ElfImage elf{bytes, path};
  if (bytes.size() < 64 || bytes.compare(0, 4, "\x7f" "ELF") != 0) throw std::runtime_error(path + " is no ELF image");
  // Byte 4 is the class, 2 for 64-bit, and byte 5 the byte order, 1 for little-endian; the fixed
  // offsets below hold only for this form.
  if (elf.u8(4) != 2 || elf.u8(5) != 1) throw std::runtime_error(path + " is no 64-bit little-endian ELF image");
  const unsigned machine = unsigned(elf.u16(18));

  // The loadable segments map the addresses the dynamic section gives to
  // places in the file.
  struct Segment {
    uint64_t address, offset, size;
  };
  std::vector<Segment> loads;
  std::optional<Segment> dynamic;
  const uint64_t phoff = elf.u64(32), phentsize = elf.u16(54), phnum = elf.u16(56);
  for (uint64_t i = 0; i < phnum; i++) {
    const uint64_t ph = phoff + i * phentsize;
    const uint64_t type = elf.u32(ph);
    // The size is the one in the file, not in memory, so an address in a segment's zero-filled
    // tail maps to nothing.
    const Segment segment{elf.u64(ph + 16), elf.u64(ph + 8), elf.u64(ph + 32)};
    if (type == 1) loads.push_back(segment);  // PT_LOAD
    if (type == 2) dynamic = segment;         // PT_DYNAMIC
  }
  // Without a dynamic segment the loader has no relocations to look up by name.
  if (!dynamic) return {};
  auto file_offset = [&](uint64_t address) -> uint64_t {
    for (const Segment& s : loads)
      if (address >= s.address && address - s.address < s.size) return s.offset + (address - s.address);
    throw std::runtime_error(path + ": a dynamic table lies in no loaded segment");
  };

  // DT_* tags: 2 PLTRELSZ, 5 STRTAB, 6 SYMTAB, 7 RELA, 8 RELASZ, 9 RELAENT,
  // 10 STRSZ, 11 SYMENT, 17 REL, 18 RELSZ, 19 RELENT, 20 PLTREL, 23 JMPREL.
  std::map<int64_t, uint64_t> tags;
  // Each entry is a tag and a value of eight bytes each, and tag 0 ends the list before the
  // segment does.
  for (uint64_t at = dynamic->offset; at + 16 <= dynamic->offset + dynamic->size; at += 16) {
    const int64_t tag = int64_t(elf.u64(at));
    if (tag == 0) break;
    tags[tag] = elf.u64(at + 8);
  }
  auto tag = [&](int64_t t, uint64_t otherwise) { return tags.count(t) ? tags[t] : otherwise; };
  if (!tags.count(6) || !tags.count(5)) return {};
  const uint64_t symtab = file_offset(tags[6]), strtab = file_offset(tags[5]);
  // The fallbacks are the rest of the file for the string table and 24 bytes, the size of a 64-bit
  // ELF symbol.
  const uint64_t strsz = tag(10, bytes.size() - strtab), syment = tag(11, 24);

  struct Table {
    int64_t address_tag, size_tag;
    bool rela;
  };
  // The PLT table can have either layout, and tag 20 says which: 7 for entries with an addend,
  // otherwise those without.
  std::vector<Table> tables = {{7, 8, true}, {17, 18, false}, {23, 2, tag(20, 7) == 7}};
  std::vector<OwnSymbolRelocation> found;
  for (const Table& table : tables) {
    if (!tags.count(table.address_tag) || !tags.count(table.size_tag)) continue;
    const uint64_t start = file_offset(tags[table.address_tag]), size = tags[table.size_tag];
    const uint64_t entry = table.rela ? tag(9, 24) : tag(19, 16);
    // Offset and info take 16 bytes, so a smaller entry cannot hold them; a size of zero would
    // also keep the loop from advancing.
    if (entry < 16) throw std::runtime_error(path + ": a relocation entry is too small");
    for (uint64_t at = start; at + entry <= start + size; at += entry) {
      const uint64_t info = elf.u64(at + 8);
      // The upper half of info is the symbol index and the lower half the type: 0x0000000500000006
      // is symbol 5, type 6.
      const uint64_t index = info >> 32;
      if (index == 0) continue;  // a relative relocation: no name to look up
      const uint64_t sym = symtab + index * syment;
      const uint64_t st_info = elf.u8(sym + 4), shndx = elf.u16(sym + 6);
      // The upper four bits of st_info are the binding and the lower four the kind, so 0x11 is a
      // global data object. Section index 0 marks a symbol this object does not define.
      if ((st_info >> 4) == 0 || shndx == 0) continue;  // local, or defined elsewhere
      const uint64_t name = elf.u32(sym);
      if (name >= strsz) throw std::runtime_error(path + ": a symbol name lies outside the string table");
      const std::size_t begin = std::size_t(strtab + name);
      const std::size_t end = bytes.find('\0', begin);
      if (end == std::string::npos) throw std::runtime_error(path + ": a symbol name runs off the ELF image");
      const unsigned kind = unsigned(st_info & 0xf);  // 1 OBJECT, 5 COMMON, 6 TLS
      // One entry is added per relocation, so a symbol may appear more than once.
      found.push_back({bytes.substr(begin, end - begin), kind == 1 || kind == 5 || kind == 6,
                       relocation_type_name(machine, info & 0xffffffffu), elf.u64(at)});
    }
  }
  return found;
}

}  // namespace qm
