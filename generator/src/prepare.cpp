/*
 * Defines both preparation entry points as functions that throw a GenerateError carrying their own
 * name, whatever grammar they get.
 */
#include "pipeline.h"
namespace qm {
[[noreturn]] static void todo(const char* what) { throw qm::GenerateError(std::string("not implemented yet: ") + what); }
std::unique_ptr<PreparedGrammar> prepare_grammar(const InputGrammar&) { todo("prepare_grammar"); }
std::string dump_prepared_grammar(const PreparedGrammar&) { todo("dump_prepared_grammar"); }
}  // namespace qm
