// The steps of the input stage, exposed so that each can be run (and tested)
// on its own.
#pragma once

#include <string>

#include "input/input.h"

namespace qm {

namespace json {
struct Value;
}

// The already parsed grammar JSON -> input grammar.
InputGrammar parse_grammar_value(const json::Value& root);

// Runs the JavaScript runtime on a grammar.js and returns the pretty-printed
// JSON text. Text the grammar itself printed before the JSON goes to stdout;
// the DSL writes its warnings to stderr, where every warning goes.
std::string load_grammar_js(const std::string& path);

}  // namespace qm
