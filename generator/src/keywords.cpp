#include "pipeline.h"
namespace qm {
[[noreturn]] static void todo(const char* what) { throw qm::GenerateError(std::string("not implemented yet: ") + what); }
TokenSet identify_keywords(const LexicalGrammar&, const ParseTable&, std::optional<Symbol>, const TokenConflictMap&, const CoincidentTokenIndex&) { todo("identify_keywords"); }
}  // namespace qm
