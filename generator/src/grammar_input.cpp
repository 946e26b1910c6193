/*
 * Defines load_grammar_json and parse_grammar so that each throws a GenerateError naming the
 * function called, whatever the argument.
 */
#include "pipeline.h"
namespace qm {
[[noreturn]] static void todo(const char* what) { throw qm::GenerateError(std::string("not implemented yet: ") + what); }
std::string load_grammar_json(const std::string&) { todo("load_grammar_json"); }
InputGrammar parse_grammar(const std::string&) { todo("parse_grammar"); }
}  // namespace qm
