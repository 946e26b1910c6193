#include "model.h"
namespace qm {
[[noreturn]] static void todo(const char* what) { throw qm::GenerateError(std::string("not implemented yet: ") + what); }
CharacterSet CharacterSet::all() { todo("CharacterSet"); }
CharacterSet CharacterSet::from_char(uint32_t) { todo("CharacterSet"); }
CharacterSet CharacterSet::from_range(uint32_t, uint32_t) { todo("CharacterSet"); }
CharacterSet& CharacterSet::add_char(uint32_t) { todo("CharacterSet"); }
CharacterSet& CharacterSet::add_range(uint32_t, uint32_t) { todo("CharacterSet"); }
CharacterSet& CharacterSet::add(const CharacterSet&) { todo("CharacterSet"); }
CharacterSet CharacterSet::negate() const { todo("CharacterSet"); }
CharacterSet CharacterSet::remove_intersection(CharacterSet&) { todo("CharacterSet"); }
CharacterSet CharacterSet::difference(CharacterSet) const { todo("CharacterSet"); }
bool CharacterSet::does_intersect(const CharacterSet&) const { todo("CharacterSet"); }
bool CharacterSet::contains(uint32_t) const { todo("CharacterSet"); }
CharacterSet CharacterSet::simplify_ignoring(const CharacterSet&) const { todo("CharacterSet"); }
uint64_t CharacterSet::char_count() const { todo("CharacterSet"); }
std::vector<std::pair<uint32_t, uint32_t>> CharacterSet::ranges() const { todo("CharacterSet"); }
bool operator<(const CharacterSet&, const CharacterSet&) { todo("CharacterSet"); }
size_t CharacterSet::hash() const { todo("CharacterSet"); }
}  // namespace qm
