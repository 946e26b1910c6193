#include "pipeline.h"
namespace qm {
[[noreturn]] static void todo(const char* what) { throw qm::GenerateError(std::string("not implemented yet: ") + what); }
LexTables build_lex_table(ParseTable&, const SyntaxGrammar&, const LexicalGrammar&, const TokenSet&, const CoincidentTokenIndex&, const TokenConflictMap&) { todo("build_lex_table"); }
}  // namespace qm
