// Keyword identification: tokens that the word token's lexer can stand in
// for, to be recognised afterwards by the separate keyword lexer.
#include "lex_common.h"
#include "pipeline.h"

namespace qm {

TokenSet identify_keywords(const LexicalGrammar& lexical, const ParseTable& parse_table,
                           std::optional<Symbol> word_token,
                           const TokenConflictMap& token_conflict_map,
                           const CoincidentTokenIndex& coincident_token_index) {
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
  TokenSet unshadowed;
  candidates.for_each_terminal([&](uint32_t t) {
    bool shadowed = false;
    candidates.for_each_terminal([&](uint32_t o) {
      if (o != t && token_conflict_map.does_match_same_string(o, t)) shadowed = true;
    });
    if (!shadowed) unshadowed.insert(Symbol::terminal(t));
  });

  // Drop candidates whose replacement by the word token would change how
  // they relate to some other token valid alongside them.
  std::vector<char> word_valid(parse_table.states.size(), 0);
  for (size_t i = 0; i < parse_table.states.size(); i++)
    word_valid[i] = parse_table.states[i].terminal_entries.contains(*word_token);

  TokenSet keywords;
  unshadowed.for_each_terminal([&](uint32_t t) {
    for (uint32_t other = 0; other < n; other++) {
      if (candidates.contains_terminal(other)) continue;
      bool word_always_valid = true;
      for (ParseStateId state :
           coincident_token_index.states_with(Symbol::terminal(t), Symbol::terminal(other))) {
        if (!word_valid[state]) {
          word_always_valid = false;
          break;
        }
      }
      if (word_always_valid) continue;
      if (!token_conflict_map.has_same_conflict_status(t, word, other)) return;
    }
    keywords.insert(Symbol::terminal(t));
  });
  return keywords;
}

}  // namespace qm
