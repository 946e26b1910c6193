/*
 * Defines build_tables as a placeholder that ignores its arguments and throws GenerateError
 * instead of returning tables.
 */
#include "pipeline.h"
namespace qm {
[[noreturn]] static void todo(const char* what) { throw qm::GenerateError(std::string("not implemented yet: ") + what); }
Tables build_tables(const SyntaxGrammar&, const LexicalGrammar&, const AliasMap&, const std::vector<VariableInfo>&, const InlinedProductionMap&) { todo("build_tables"); }
}  // namespace qm
