#include "pipeline.h"
namespace qm {
[[noreturn]] static void todo(const char* what) { throw qm::GenerateError(std::string("not implemented yet: ") + what); }
CoincidentTokenIndex::CoincidentTokenIndex(const ParseTable&, const LexicalGrammar&) { todo("CoincidentTokenIndex"); }
bool CoincidentTokenIndex::contains(Symbol, Symbol) const { todo("CoincidentTokenIndex"); }
const std::vector<ParseStateId>& CoincidentTokenIndex::states_with(Symbol, Symbol) const { todo("CoincidentTokenIndex"); }
size_t CoincidentTokenIndex::key(uint32_t, uint32_t) const { todo("CoincidentTokenIndex"); }
}  // namespace qm
