// The individual steps of grammar loading and preparation, exposed so that
// each can be run (and tested) on its own. prepare_grammar chains them.
#pragma once

#include <functional>
#include <string>

#include "model/model.h"
#include "pipeline.h"

namespace qm {

namespace json {
struct Value;
}

// ----------------------------------------------------------- warnings

// Non-fatal messages of the front half. By default each is written to stderr
// followed by a newline; tests may capture them instead. Returns the previous
// sink (an empty function means stderr).
using WarningSink = std::function<void(const std::string&)>;
WarningSink set_warning_sink(WarningSink sink);
void emit_warning(const std::string& message);

// ------------------------------------------------------- grammar input

// The already parsed grammar JSON -> input grammar.
InputGrammar parse_grammar_value(const json::Value& root);

// Runs the JavaScript runtime on a grammar.js and returns the pretty-printed
// JSON text. Text the grammar printed before the JSON goes to stdout.
std::string load_grammar_js(const std::string& path);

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
