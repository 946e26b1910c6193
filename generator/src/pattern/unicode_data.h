// Unicode 16.0.0 property tables used by the pattern dialect. The tables are
// generated at build time (generator/tools/unicode_tables.js); the lookups by
// name live in unicode_data.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm::unicode {

// Inclusive range of scalar values; table ranges never contain surrogates.
struct CodePointRange {
  uint32_t first;
  uint32_t last;
};

struct PropertyTable {
  const char* name;  // canonical long name, e.g. "Uppercase_Letter"
  const CodePointRange* ranges;
  size_t count;
};

// A code point with simple case-folding partners: they are
// kCaseFoldTargetList[offset .. offset + count), ascending.
struct CaseFoldEntry {
  uint32_t code_point;
  uint32_t offset;
  uint32_t count;
};

// Generated tables, each sorted by name (case fold entries by code point).
extern const PropertyTable kGeneralCategoryTables[];
extern const size_t kGeneralCategoryTableCount;
extern const PropertyTable kScriptTables[];
extern const size_t kScriptTableCount;
extern const PropertyTable kScriptExtensionTables[];
extern const size_t kScriptExtensionTableCount;
extern const PropertyTable kBinaryPropertyTables[];
extern const size_t kBinaryPropertyTableCount;
extern const PropertyTable kGraphemeClusterBreakTables[];
extern const size_t kGraphemeClusterBreakTableCount;
extern const PropertyTable kWordBreakTables[];
extern const size_t kWordBreakTableCount;
extern const PropertyTable kSentenceBreakTables[];
extern const size_t kSentenceBreakTableCount;
extern const CaseFoldEntry kCaseFoldEntries[];
extern const size_t kCaseFoldEntryCount;
extern const uint32_t* const kCaseFoldTargetList;

using Ranges = std::vector<std::pair<uint32_t, uint32_t>>;  // inclusive

// Why a `\p{...}` query failed.
enum class ClassError { PropertyNotFound, PropertyValueNotFound };

// Resolves a `\p` query, UAX44-LM3 name matching. `value` is absent for the
// single-name forms (`\pL`, `\p{Greek}`). Ranges are in table order.
struct ClassResult {
  std::optional<ClassError> error;
  Ranges ranges;
};
ClassResult property_class(const std::string& name, const std::optional<std::string>& value);

// The simple case-folding partners of `c` (empty when it has none).
std::vector<uint32_t> case_fold_partners(uint32_t c);
// Whether some code point in [first, last] has case-folding partners.
bool case_fold_overlaps(uint32_t first, uint32_t last);

// UAX44-LM3 loose matching of property names and values.
std::string normalize_symbolic_name(const std::string& name);

}  // namespace qm::unicode
