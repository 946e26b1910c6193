// Keyword identification: tokens that the word token's lexer can stand in
// for, to be recognised afterwards by the separate keyword lexer.
#include "lex_common.h"
#include "build_tables.h"
#include "model/stage_threads.h"

namespace qm {

TokenSet identify_keywords(const LexicalGrammar& lexical, const ParseTable& parse_table,
                           std::optional<Symbol> word_token,
                           const TokenConflictMap& token_conflict_map,
                           const CoincidentTokenIndex& /*coincident_token_index*/) {
  if (!word_token) return {};
  const uint32_t word = word_token->index;
  const uint32_t n = static_cast<uint32_t>(lexical.variables.size());

  // Candidates: tokens that begin with word characters, beat the word token
  // on some common string and never leave the word token's language.
  NfaCursor cursor(lexical.nfa);
  TokenSet candidates;
  for (uint32_t k = 0; k < n; k++) {
    cursor.reset({lexical.variables[k].start_state});
    bool word_chars_only = true;
    for (uint32_t id : cursor.state_ids()) {
      const NfaState& s = lexical.nfa.states[id];
      if (s.kind == NfaState::Kind::Advance && !s.is_sep && !lex::all_word_characters(s.chars)) {
        word_chars_only = false;
        break;
      }
    }
    if (word_chars_only && token_conflict_map.does_match_same_string(k, word) &&
        !token_conflict_map.does_match_different_string(k, word))
      candidates.insert(Symbol::terminal(k));
  }

  // Drop candidates shadowed by another candidate.
  std::vector<uint32_t> candidate_list;
  candidates.for_each_terminal([&](uint32_t t) { candidate_list.push_back(t); });
  std::vector<uint8_t> shadowed(candidate_list.size(), 0);
  parallel_for(candidate_list.size(), ItemCost{double(candidate_list.size())}, [&](size_t k) {
    const uint32_t t = candidate_list[k];
    for (uint32_t o : candidate_list) {
      if (o != t && token_conflict_map.does_match_same_string(o, t)) {
        shadowed[k] = 1;
        return;
      }
    }
  });
  std::vector<uint32_t> unshadowed;
  for (size_t k = 0; k < candidate_list.size(); k++)
    if (!shadowed[k]) unshadowed.push_back(candidate_list[k]);

  // Drop candidates whose replacement by the word token would change how
  // they relate to some other token valid alongside them in a state where
  // the word token is not valid. Per token, the states without the word
  // token in which it is valid, as a bit row.
  const size_t state_count = parse_table.states.size();
  const size_t words = (state_count + 63) / 64;
  std::vector<uint64_t> without_word(size_t(n) * words, 0);
  for (size_t i = 0; i < state_count; i++) {
    const auto& entries = parse_table.states[i].terminal_entries;
    if (entries.contains(*word_token)) continue;
    for (const auto& [symbol, entry] : entries)
      if (symbol.is_terminal() && symbol.index < n)
        without_word[symbol.index * words + (i >> 6)] |= uint64_t(1) << (i & 63);
  }
  auto valid_together_without_word = [&](uint32_t a, uint32_t b) {
    const uint64_t* ra = &without_word[a * words];
    const uint64_t* rb = &without_word[b * words];
    for (size_t w = 0; w < words; w++)
      if (ra[w] & rb[w]) return true;
    return false;
  };

  std::vector<uint8_t> safe(unshadowed.size(), 0);
  parallel_for(unshadowed.size(), ItemCost{double(n) * double(words + 2)}, [&](size_t k) {
    const uint32_t t = unshadowed[k];
    for (uint32_t other = 0; other < n; other++) {
      if (candidates.contains_terminal(other)) continue;
      if (!valid_together_without_word(t, other)) continue;
      if (!token_conflict_map.has_same_conflict_status(t, word, other)) return;
    }
    safe[k] = 1;
  });
  TokenSet keywords;
  for (size_t k = 0; k < unshadowed.size(); k++)
    if (safe[k]) keywords.insert(Symbol::terminal(unshadowed[k]));
  return keywords;
}

}  // namespace qm
