// Helpers shared by the token conflict map, keyword identification and the
// lex table builder.
#pragma once

#include <cstdint>
#include <vector>

#include "model/rules.h"
#include "model/nfa.h"
#include "model/grammar.h"
#include "model/tables.h"

namespace qm::lex {

// Whether every Unicode scalar value of `chars` is alphabetic (the Unicode
// Alphabetic property, from the pattern dialect's tables) or `_` (surrogates
// are not characters and are ignored).
bool all_word_characters(const CharacterSet& chars);

// The token whose block of NFA states contains `state`: the first token whose
// start state is not below it.
uint32_t token_for_state(const LexicalGrammar& grammar, uint32_t state);

// The owners of `states`, with consecutive repeats dropped (for a sorted
// list: each owner once, ascending).
std::vector<uint32_t> tokens_for_states(const LexicalGrammar& grammar,
                                        const std::vector<uint32_t>& states);

// Whether some Advance state of the cursor's closure is a separator.
bool has_separator_transition(const Nfa& nfa, const NfaCursor& cursor);

// Whether lexing should go on along `transition` rather than stop with the
// already completed token `completed` (of completion precedence `precedence`).
bool prefer_transition(const LexicalGrammar& grammar, const NfaTransition& transition,
                       uint32_t completed, int32_t precedence, bool has_separator);

// Merges the states of a subset-constructed main lex table that no input
// tells apart (state 0 stays alone) and maps the parse states' lex ids.
void minimize_lex_table(LexTable& table, ParseTable& parse_table);

// The subset construction alone (no minimisation, no sorting): one start
// state per token set, in order, sharing one state map. For tests and
// debugging.
LexTable build_unminimized_lex_table(const LexicalGrammar& lexical,
                                     const std::vector<TokenSet>& token_sets);

}  // namespace qm::lex
