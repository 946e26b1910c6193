// The LR(1) parse-table builder.
#pragma once

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/rules.h"
#include "model/grammar.h"
#include "model/tables.h"
#include "parse_item.h"
#include "model/stage_threads.h"

namespace qm {

struct ParseTableBuild {
  ParseTable table;
  // Per state, in creation order (when asked for): the kernel that reached
  // it and the symbols along its first discovery path.
  std::vector<ItemSet> kernels;
  std::vector<std::vector<Symbol>> paths;
  // Declared conflicts that no state needed (each sorted by symbol order).
  std::vector<std::vector<Symbol>> unused_conflicts;
};

// Builds the unminimised canonical LR(1) table (the inline map is the one the
// builder was made with). Throws GenerateError on an unresolved conflict or
// an invalid extra. `kernels` and `paths` are filled when `record_states`.
ParseTableBuild build_parse_table(const SyntaxGrammar& syntax, const LexicalGrammar& lexical,
                                  const std::vector<VariableInfo>& variable_info,
                                  const ItemSetBuilder& builder, bool record_states = true);

// The "unnecessary conflicts" warning text ("" when every list was used).
std::string unnecessary_conflicts_warning(const SyntaxGrammar& syntax,
                                          const std::vector<std::vector<Symbol>>& unused);

// Display name of a symbol in diagnostics.
std::string conflict_symbol_name(const SyntaxGrammar& syntax, const LexicalGrammar& lexical,
                                 Symbol s);

}  // namespace qm
