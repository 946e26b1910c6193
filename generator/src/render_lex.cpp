/*
 * Each rendering entry point throws qm::GenerateError carrying its own name through a shared
 * [[noreturn]] helper, so a caller gets an exception and an untouched output string.
 */
#include "pipeline.h"
namespace qm {
[[noreturn]] static void todo(const char* what) { throw qm::GenerateError(std::string("not implemented yet: ") + what); }
void render_character_sets(std::string&, const Tables&, const std::function<std::string(Symbol)>&, const LexicalGrammar&) { todo("render_character_sets"); }
void render_lex_function(std::string&, const char*, const LexTable&, const Tables&, const std::function<std::string(Symbol)>&, const LexicalGrammar&) { todo("render_lex_function"); }
}  // namespace qm
