#include "pipeline.h"
namespace qm {
[[noreturn]] static void todo(const char* what) { throw qm::GenerateError(std::string("not implemented yet: ") + what); }
void generate_parser(const GenerateOptions&) { todo("generate_parser"); }
}  // namespace qm
