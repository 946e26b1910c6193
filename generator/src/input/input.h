// The input stage: a grammar file read into the input grammar.
#pragma once

#include <string>

#include "model/grammar.h"

namespace qm {

// Reads a grammar: a `.json` file as it stands, any other file (grammar.js) by
// running node on it with the DSL prelude. Throws GenerateError.
std::string load_grammar_json(const std::string& path);

// grammar JSON text -> input grammar (unused rules removed).
InputGrammar parse_grammar(const std::string& json_text);

}  // namespace qm
