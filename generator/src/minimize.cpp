#include "pipeline.h"
namespace qm {
[[noreturn]] static void todo(const char* what) { throw qm::GenerateError(std::string("not implemented yet: ") + what); }
void minimize_parse_table(ParseTable&, const SyntaxGrammar&, const LexicalGrammar&, const AliasMap&, const TokenConflictMap&, const TokenSet&) { todo("minimize_parse_table"); }
}  // namespace qm
