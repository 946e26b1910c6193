#include "model.h"
namespace qm {
[[noreturn]] static void todo(const char* what) { throw qm::GenerateError(std::string("not implemented yet: ") + what); }
NfaCursor::NfaCursor(const Nfa& nfa, std::vector<uint32_t>) : nfa_(&nfa) { todo("NfaCursor"); }
void NfaCursor::reset(std::vector<uint32_t>) { todo("NfaCursor"); }
void NfaCursor::force_reset(std::vector<uint32_t>) { todo("NfaCursor"); }
std::vector<std::pair<uint32_t, int32_t>> NfaCursor::completions() const { todo("NfaCursor"); }
std::vector<NfaTransition> NfaCursor::transitions() const { todo("NfaCursor"); }
std::vector<NfaTransition> NfaCursor::raw_transitions() const { todo("NfaCursor"); }
void NfaCursor::add_states(std::vector<uint32_t>) { todo("NfaCursor"); }
uint32_t LexicalGrammar::variable_index_for_nfa_state(uint32_t) const { todo("LexicalGrammar"); }
}  // namespace qm
