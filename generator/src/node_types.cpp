#include "pipeline.h"
namespace qm {
[[noreturn]] static void todo(const char* what) { throw qm::GenerateError(std::string("not implemented yet: ") + what); }
std::vector<VariableInfo> get_variable_info(const SyntaxGrammar&, const LexicalGrammar&, const AliasMap&) { todo("get_variable_info"); }
void check_node_types(const SyntaxGrammar&, const LexicalGrammar&, const AliasMap&, const std::vector<VariableInfo>&) { todo("check_node_types"); }
SupertypeSymbolMap get_supertype_symbol_map(const SyntaxGrammar&, const AliasMap&, const std::vector<VariableInfo>&) { todo("get_supertype_symbol_map"); }
}  // namespace qm
