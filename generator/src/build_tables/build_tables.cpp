// The table stage: parse table, token relations, error state, symbol list,
// minimisation, lex tables, external lex states and fragile tokens.
#include "parse_table_builder.h"
#include "table_steps.h"
#include "build_tables.h"
#include "model/warnings.h"

namespace qm {

Tables build_tables(const SyntaxGrammar& syntax, const LexicalGrammar& lexical,
                    const AliasMap& simple_aliases, const std::vector<VariableInfo>& variable_info,
                    const InlinedProductionMap& inlines) {
  const ItemSetBuilder builder(syntax, lexical, inlines);
  // Computed ahead of the parse table but used only by the conflict map, which takes the vector
  // over by move; it must not be read after that.
  std::vector<TokenSet> following_tokens =
      compute_following_tokens(syntax, lexical, inlines, builder);

  ParseTableBuild build = build_parse_table(syntax, lexical, variable_info, builder, false);
  const std::string warning = unnecessary_conflicts_warning(syntax, build.unused_conflicts);
  // The last character of the text is cut off before it is emitted; an empty text means there is
  // nothing to report.
  if (!warning.empty()) emit_warning(warning.substr(0, warning.size() - 1));
  // A reference, not a copy: the steps below edit build.table in place, so their order matters.
  ParseTable& table = build.table;

  const TokenConflictMap token_conflict_map(lexical, std::move(following_tokens));
  // A snapshot of the states as they are now. Later edits to the table do not reach it, and the
  // state ids it returns follow the numbering before minimisation.
  const CoincidentTokenIndex coincident_token_index(table, lexical);
  const TokenSet keywords = identify_keywords(lexical, table, syntax.word_token,
                                              token_conflict_map, coincident_token_index);

  populate_error_state(table, syntax, lexical, token_conflict_map, coincident_token_index,
                       keywords);
  // Has to come before minimisation, which takes the symbol list as fixed.
  table.symbols = used_symbols(table, syntax, lexical);

  minimize_parse_table(table, syntax, lexical, simple_aliases, token_conflict_map, keywords);
  // Runs on the minimised table, so lex_state_id is set on the states that remain.
  LexTables lex_tables = build_lex_table(table, syntax, lexical, keywords, coincident_token_index,
                                         token_conflict_map);

  populate_external_lex_states(table, syntax);
  mark_fragile_tokens(table, [&](uint32_t i, uint32_t t) {
    return token_conflict_map.does_overlap(i, t);
  });
  // swallows[i] records whether token i matches separators in relation to at least one token j,
  // itself included. The inner loop stops at the first hit: if j = 1 answers yes, j = 2 is not
  // asked. Working this out first makes the callback below a plain lookup.
  std::vector<bool> swallows(lexical.variables.size(), false);
  for (uint32_t i = 0; i < swallows.size(); i++)
    for (uint32_t j = 0; j < swallows.size() && !swallows[i]; j++)
      swallows[i] = token_conflict_map.does_match_separators(i, j);
  mark_fragile_end(table, [&](uint32_t i) { return swallows[i]; });
  // Reads the main lex table, so it must stay above the move that empties it.
  mark_separator_dependent_tokens(table, lex_tables.main_lex_table, keywords, syntax.word_token,
                                  separator_characters(lexical));

  Tables tables;
  tables.parse_table = std::move(table);
  tables.main_lex_table = std::move(lex_tables.main_lex_table);
  tables.keyword_lex_table = std::move(lex_tables.keyword_lex_table);
  tables.word_token = syntax.word_token;
  tables.large_character_sets = std::move(lex_tables.large_character_sets);
  return tables;
}

}  // namespace qm
