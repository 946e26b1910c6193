// The individual steps of preparation, exposed so that each can be run (and
// tested) on its own. prepare_grammar chains them.
#pragma once

#include <functional>
#include <string>

#include "model/grammar.h"
#include "model/warnings.h"
#include "prepare/prepare.h"

namespace qm {

// ---------------------------------------------------------- preparation

void validate_precedences(const InputGrammar& grammar);
void validate_indirect_recursion(const InputGrammar& grammar);

InternedGrammar intern_symbols(const InputGrammar& grammar);

struct ExtractedGrammars {
  ExtractedSyntaxGrammar syntax;
  ExtractedLexicalGrammar lexical;
};
ExtractedGrammars extract_tokens(InternedGrammar grammar);

ExtractedSyntaxGrammar expand_repeats(ExtractedSyntaxGrammar grammar);

SyntaxGrammar flatten_grammar(ExtractedSyntaxGrammar grammar);

// Chooses the simple aliases and removes them from the productions.
AliasMap extract_default_aliases(SyntaxGrammar& syntax);

// The map's keys point at productions of `syntax` (and of the map's own
// production list): `syntax` must stay where it is while the map is used.
InlinedProductionMap process_inlines(const SyntaxGrammar& syntax, const LexicalGrammar& lexical);

// ------------------------------------------------------------ display

// Compact readable forms used by the dump and by tests, e.g.
// `Choice[Repeat(Seq[NT(1), String(";")]), Blank]`,
// `M{prec Name("add"), Left, field "left"}(NT(1))`.
std::string format_rule(const Rule& rule);
std::string format_symbol(Symbol symbol);
// Steps separated by spaces, each `name`, then `<alias>` (`<"alias">` when
// anonymous), `[field]`, `(precedence)` or `(precedence,L|R)` when either is
// set, and `{#id}` for a reserved set other than 0, e.g.
// `identifier<callee> ( _expr[right](1,L)`.
// An empty production is `(empty)`; a dynamic precedence is appended as ` dyn=N`.
std::string format_production(const Production& production,
                              const std::function<std::string(Symbol)>& name_of);

}  // namespace qm
