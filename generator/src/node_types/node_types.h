// The node-type analysis: what children and fields each syntax variable can
// have and the checks made on them; helpers other passes use (the child type
// of a step and its kind), and the rendering of the supertype tables from the
// supertype map.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/grammar.h"

namespace qm {

// One record per syntax variable. Runs the supertype check (throws).
std::vector<VariableInfo> get_variable_info(const SyntaxGrammar& syntax,
                                            const LexicalGrammar& lexical,
                                            const AliasMap& default_aliases);

// The checks made while building the node-type document (cycle check).
void check_node_types(const SyntaxGrammar& syntax, const LexicalGrammar& lexical,
                      const AliasMap& default_aliases,
                      const std::vector<VariableInfo>& variable_info);

SupertypeSymbolMap get_supertype_symbol_map(const SyntaxGrammar& syntax,
                                            const AliasMap& default_aliases,
                                            const std::vector<VariableInfo>& variable_info);

// The step's own alias, else the symbol's default alias, else the symbol.
ChildType child_type_of_step(const ProductionStep& step, const AliasMap& default_aliases);

// The kind a child type has as a child: aliases by their named flag,
// supertypes Named, inlined variables Hidden, everything else the kind of its
// syntax variable, token or external token.
VariableType child_type_kind(const ChildType& type, const SyntaxGrammar& syntax,
                             const LexicalGrammar& lexical);

// The public name of a child type: the alias value, or the name of the
// variable, token or external token.
const std::string& child_type_name(const ChildType& type, const SyntaxGrammar& syntax,
                                   const LexicalGrammar& lexical);

// ------------------------------------------------------ rendering support

// How the renderer names things. `symbol_id` gives the C identifier of a
// symbol of the final symbol list (nullopt for a symbol that is not in it).
// `alias_id` gives the identifier an alias got while the production infos'
// alias sequences were named (nullopt for an alias that appears on no step,
// which is the case of a default alias). `symbols_for_alias` lists the kept
// symbols that an alias matches: those whose default alias it is, and those
// without a default alias whose name and kind equal the alias's.
struct SupertypeNaming {
  std::function<std::optional<std::string>(Symbol)> symbol_id;
  std::function<std::optional<std::string>(const Alias&)> alias_id;
  std::function<std::vector<Symbol>(const Alias&)> symbols_for_alias;
};

// The identifiers of one subtype list, sorted byte-wise, without duplicates.
// A symbol gives its own identifier (not that of its public-map target); an
// alias with an alias identifier gives that, any other alias gives the
// identifiers of all symbols it matches.
std::vector<std::string> supertype_subtype_ids(const std::vector<ChildType>& subtypes,
                                               const SupertypeNaming& naming);

struct SupertypeRow {
  std::string supertype_id;
  std::vector<std::string> subtype_ids;
};

// The rendered supertype map: entries whose supertype has an identifier,
// re-keyed by that identifier (the first entry with a given identifier wins)
// and ordered by it byte-wise. Its size is SUPERTYPE_COUNT.
std::vector<SupertypeRow> supertype_rows(const SupertypeSymbolMap& map,
                                         const SupertypeNaming& naming);

// Appends `ts_supertype_symbols`, `ts_supertype_map_slices` and
// `ts_supertype_map_entries`, each followed by a blank line. Rows are laid out
// one after another; a row without entries still prints its header. Appends
// nothing when `rows` is empty.
void render_supertype_tables(std::string& out, const std::vector<SupertypeRow>& rows);

}  // namespace qm
