/*
 * Defines a render_c_code that throws GenerateError for whatever input it receives.
 */
#include "pipeline.h"
namespace qm {
[[noreturn]] static void todo(const char* what) { throw qm::GenerateError(std::string("not implemented yet: ") + what); }
std::string render_c_code(const RenderInput&) { todo("render_c_code"); }
}  // namespace qm
