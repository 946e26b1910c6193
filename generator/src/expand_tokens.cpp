/*
 * Defines expand_tokens to throw a GenerateError carrying its own name, without reading the
 * grammar.
 */
#include "pipeline.h"
namespace qm {
[[noreturn]] static void todo(const char* what) { throw qm::GenerateError(std::string("not implemented yet: ") + what); }
LexicalGrammar expand_tokens(const ExtractedLexicalGrammar&) { todo("expand_tokens"); }
}  // namespace qm
