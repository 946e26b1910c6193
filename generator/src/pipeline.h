// The passes of the generator and what each hands to the next, in pipeline
// order, one folder per stage:
//   input/        grammar.js (run through the DSL) or grammar JSON -> input grammar
//   prepare/      validation, interning, token extraction, repeat expansion,
//                 flattening, token expansion (NFA), default aliases, inline map
//   node_types/   what children and fields each variable has; supertype map
//   build_tables/ item sets, parse table, token relations, keywords, error
//                 state, minimisation, lex tables, fragile tokens
//   render/       parser.c for ABI 13, 14 or 15
// model/ holds the data every stage reads and writes (rules, grammars, NFA
// and character sets, tables) and the shared utilities; pattern/ is the
// pattern dialect of token rules and its Unicode tables, used by preparation.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "build_tables/build_tables.h"
#include "input/input.h"
#include "node_types/node_types.h"
#include "prepare/prepare.h"
#include "render/render.h"

namespace qm {

struct GenerateOptions {
  std::string grammar_path;  // grammar.js or grammar.json
  std::string output_dir;    // parser.c is written here
  unsigned abi_version = 15;
  std::optional<SemanticVersion> semantic_version;  // from tree-sitter.json beside the grammar
  // Character-set tables (`<symbol>_character_set_<n>`) that the library
  // exports: rendered with default visibility instead of static.
  std::vector<std::string> exported_tables;
};

// Runs the whole pipeline and writes parser.c. Throws GenerateError.
void generate_parser(const GenerateOptions& options);

}  // namespace qm
