#include "pipeline.h"
namespace qm {
[[noreturn]] static void todo(const char* what) { throw qm::GenerateError(std::string("not implemented yet: ") + what); }
struct TokenConflictMap::Impl {};
TokenConflictMap::TokenConflictMap(const LexicalGrammar&, std::vector<TokenSet>) { todo("TokenConflictMap"); }
TokenConflictMap::~TokenConflictMap() = default;
TokenConflictMap::TokenConflictMap(TokenConflictMap&&) noexcept = default;
TokenConflictMap& TokenConflictMap::operator=(TokenConflictMap&&) noexcept = default;
bool TokenConflictMap::has_same_conflict_status(uint32_t, uint32_t, uint32_t) const { todo("TokenConflictMap"); }
bool TokenConflictMap::does_match_same_string(uint32_t, uint32_t) const { todo("TokenConflictMap"); }
bool TokenConflictMap::does_match_different_string(uint32_t, uint32_t) const { todo("TokenConflictMap"); }
bool TokenConflictMap::does_match_valid_continuation(uint32_t, uint32_t) const { todo("TokenConflictMap"); }
bool TokenConflictMap::does_match_separators(uint32_t, uint32_t) const { todo("TokenConflictMap"); }
bool TokenConflictMap::does_match_shorter_or_longer(uint32_t, uint32_t) const { todo("TokenConflictMap"); }
bool TokenConflictMap::does_match_prefix(uint32_t, uint32_t) const { todo("TokenConflictMap"); }
bool TokenConflictMap::does_conflict(uint32_t, uint32_t) const { todo("TokenConflictMap"); }
bool TokenConflictMap::prefer_token(const LexicalGrammar&, std::pair<int32_t, uint32_t>, std::pair<int32_t, uint32_t>) { todo("TokenConflictMap"); }
}  // namespace qm
