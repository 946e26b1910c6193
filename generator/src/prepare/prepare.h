// The preparation stage: the input grammar turned into the syntax and
// lexical grammars the table stage works on.
#pragma once

#include <string>

#include "model/grammar.h"

namespace qm {

struct PreparedGrammar {
  SyntaxGrammar syntax;
  LexicalGrammar lexical;
  AliasMap simple_aliases;  // default aliases
  InlinedProductionMap inlines;
};

// Validations, interning, token extraction, repeat expansion, flattening,
// token expansion, default aliases and the inline map.
PreparedGrammar prepare_grammar(const InputGrammar& grammar);

// Lexical grammar -> NFA (the pattern dialect, strings, token rules).
LexicalGrammar expand_tokens(const ExtractedLexicalGrammar& grammar);

// Human-readable dump of the prepared grammar and its symbols (debugging).
std::string dump_prepared_grammar(const PreparedGrammar& grammar);

}  // namespace qm
