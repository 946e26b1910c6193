// The generate command run on whole grammars: the counts, symbol lists,
// tables and messages each of these small grammars is known to produce.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "front_test_util.h"
#include "build_tables/parse_table_builder.h"
#include "build_tables/table_steps.h"
#include "pipeline.h"

namespace {

using qm::front_test::read_text;
using qm::front_test::TempDir;

// Joins a name to the directory held in the QM_TEST_DATA_DIR macro. The name may include a
// subdirectory, as `front_example/grammar.js` does.
std::string data_path(const std::string& name) {
  return std::string(QM_TEST_DATA_DIR) + "/" + name;
}

// What one run of the command left behind: its exit status, the text of its two output streams and
// the text of the generated parser.c. The status starts at -1, which no finished run reports, so a
// result that was never filled in can't pass for a success.
struct CommandResult {
  int status = -1;
  std::string out, err, parser_c;
};

// Runs the command on `grammar`; parser.c goes to a fresh directory.
CommandResult generate(const std::string& grammar, const std::string& args = "--abi 15") {
  // A directory of its own for each call keeps runs apart, so a parser.c from an earlier grammar
  // can't be read as the result of this one.
  TempDir dir;
  // The line goes through the shell. The grammar path and the directory are in single quotes, so
  // neither may contain a single quote itself; `args` is left unquoted so that `--abi 15` splits
  // into two arguments.
  const std::string cmd = std::string(QM_GENERATE_EXE) + " '" + grammar + "' " + args + " -o '" +
                          dir.path() + "/out' >'" + dir.path() + "/stdout' 2>'" + dir.path() +
                          "/stderr'";
  CommandResult r;
  const int raw = std::system(cmd.c_str());
  // Turns the wait status into the number a shell would show: a plain exit with 3 gives 3, while
  // death by signal 11 gives 128 + 11 = 139. A crash therefore never looks like the status 1 that
  // the message tests expect of an ordinary failure.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  r.out = read_text(dir.path() + "/stdout");
  r.err = read_text(dir.path() + "/stderr");
  // The message test needs this to be empty after a failed run, so it relies on read_text giving
  // an empty string when parser.c was not written.
  r.parser_c = read_text(dir.path() + "/out/parser.c");
  return r;
}

// Uses EXPECT and not ASSERT because gtest's ASSERT macros work just in functions that return
// void. After a failed run the caller goes on with whatever parser_c holds, and the command's
// stderr is printed with the failure.
CommandResult generate_ok(const std::string& grammar, const std::string& args = "--abi 15") {
  CommandResult r = generate(grammar, args);
  EXPECT_EQ(r.status, 0) << r.err;
  return r;
}

// The block of `c` that starts with the line beginning `head`, up to and
// including its first unindented `close` line.
std::string block(const std::string& c, const std::string& head, const std::string& close = "};") {
  // The leading newline ties `head` to the start of a line, so a mention of the same text inside
  // another line is not taken for the declaration. When nothing matches, the marker text returned
  // below makes the caller's comparison fail with the missing name in view.
  const size_t begin = c.find("\n" + head);
  if (begin == std::string::npos) return "<no " + head + ">";
  // Newlines on both sides of `close` make the match an unindented line of its own. The `  },`
  // that ends a nested initialiser is passed over, and the search goes on to the final `};`.
  const size_t end = c.find("\n" + close + "\n", begin + 1);
  if (end == std::string::npos) return c.substr(begin + 1);
  // `end` is the newline before `close`, so the block runs on for that newline, `close` and one
  // more newline. With begin = 10, end = 50 and `};` the length is 50 + 2 + 2 - 11 = 43, covering
  // positions 11 to 53. Since the result ends in a newline, callers can join several blocks with
  // `+`.
  return c.substr(begin + 1, end + close.size() + 2 - (begin + 1));
}

// The `#define NAME value` lines of the counts.
std::string counts(const std::string& c) {
  // The counts are taken to be one run of lines that starts with LANGUAGE_VERSION and ends at the
  // first blank line. The `+ 1` in the length keeps the newline of the last define, and a missing
  // start is checked before either position is used.
  const size_t begin = c.find("#define LANGUAGE_VERSION");
  const size_t end = c.find("\n\n", begin);
  if (begin == std::string::npos) return "<no counts>";
  return c.substr(begin, end - begin + 1);
}

// Returns the value as text, not as a number, so expected values in the tests are strings and a
// missing define shows up as `<no STATE_COUNT>` instead of a made-up zero.
std::string count(const std::string& c, const std::string& name) {
  // The name is fenced in by `#define ` before it and a space after it. Without the first, a
  // search for TOKEN_COUNT could stop at EXTERNAL_TOKEN_COUNT, and one for STATE_COUNT at
  // LARGE_STATE_COUNT.
  const std::string key = "\n#define " + name + " ";
  const size_t at = c.find(key);
  if (at == std::string::npos) return "<no " + name + ">";
  const size_t from = at + key.size();
  return c.substr(from, c.find('\n', from) - from);
}

// ----------------------------------------------------------- symbol list

TEST(E2eExamples, PreparedGrammarRendersItsSymbolList) {
  const CommandResult r = generate_ok(data_path("front_example/grammar.js"));
  const std::string& c = r.parser_c;
  // The counts fit the id list below. The end symbol has id 0 and the 17 tokens up to
  // `sym_heredoc` take 1 to 17, which makes TOKEN_COUNT 18. Twelve non-terminals follow as 18 to
  // 29, which makes SYMBOL_COUNT 30. The alias is counted apart and gets id 30, the first one past
  // the ordinary symbols.
  EXPECT_EQ(count(c, "SYMBOL_COUNT"), "30");
  EXPECT_EQ(count(c, "ALIAS_COUNT"), "1");
  EXPECT_EQ(count(c, "TOKEN_COUNT"), "18");
  EXPECT_EQ(count(c, "EXTERNAL_TOKEN_COUNT"), "2");
  // The order matters as much as the names, since the position in this array fixes the expected
  // id: tokens first, then the rules, then the generated repeat symbols, then the alias.
  const char* const ids[] = {
      "sym_identifier", "anon_sym_LBRACE", "anon_sym_RBRACE", "anon_sym_EQ", "anon_sym_SEMI",
      "anon_sym_LPAREN", "anon_sym_COMMA", "anon_sym_RPAREN", "anon_sym_PLUS", "anon_sym_LPAREN2",
      "anon_sym_DQUOTE", "aux_sym_string_token1", "sym_escape", "sym_number", "sym__tag",
      "sym_comment", "sym_heredoc", "sym_program", "sym__statement", "sym_block", "sym_assignment",
      "sym_call", "sym__expr", "sym_binary", "sym_paren", "sym_string", "aux_sym_program_repeat1",
      "aux_sym_call_repeat1", "aux_sym_string_repeat1", "alias_sym_callee"};
  // Numbering starts at 1 because 0 belongs to the built-in end symbol. The first pass of the loop
  // adds `  sym_identifier = 1,` and the last one `  alias_sym_callee = 30,`.
  std::string expected = "enum ts_symbol_identifiers {\n";
  for (size_t i = 0; i < std::size(ids); i++)
    expected += "  " + std::string(ids[i]) + " = " + std::to_string(i + 1) + ",\n";
  EXPECT_EQ(block(c, "enum ts_symbol_identifiers"), expected + "};\n");
  // Two different tokens have the text `(`. They keep separate ids, but the last of these lines
  // maps the second to the first, so both appear as one public symbol. `_tag` has a display name
  // that differs from its identifier.
  for (const char* line : {"  [anon_sym_LPAREN2] = \"(\",\n", "  [sym__tag] = \"tag\",\n",
                           "  [anon_sym_LPAREN2] = anon_sym_LPAREN,\n"})
    EXPECT_NE(c.find(line), std::string::npos) << line;
  // External tokens have a numbering of their own, starting at 0. The map below leads back to the
  // grammar's symbols: external token 1 is the same `anon_sym_SEMI` that has id 5 in the main
  // enum, so a semicolon from the scanner and one from the lexer are the same symbol.
  EXPECT_EQ(block(c, "enum ts_external_scanner_symbol_identifiers"),
            "enum ts_external_scanner_symbol_identifiers {\n"
            "  ts_external_token_heredoc = 0,\n"
            "  ts_external_token_SEMI = 1,\n"
            "};\n");
  EXPECT_EQ(block(c, "static const TSSymbol ts_external_scanner_symbol_map"),
            "static const TSSymbol ts_external_scanner_symbol_map[EXTERNAL_TOKEN_COUNT] = {\n"
            "  [ts_external_token_heredoc] = sym_heredoc,\n"
            "  [ts_external_token_SEMI] = anon_sym_SEMI,\n"
            "};\n");
  // Slot 0 is NULL because field id 0 means no field, so real field ids start at 1.
  EXPECT_EQ(block(c, "static const char * const ts_field_names"),
            "static const char * const ts_field_names[] = {\n"
            "  [0] = NULL,\n"
            "  [field_left] = \"left\",\n"
            "  [field_right] = \"right\",\n"
            "};\n");
}

// ----------------------------------------------------------- state counts

TEST(E2eExamples, StateCounts) {
  // The expected values are strings because count() returns the text of the define. A null
  // `large_states` means that the large state count is not checked for that grammar.
  struct Case {
    const char* grammar;
    const char* states;
    const char* large_states;
  };
  const Case cases[] = {
      {"e2e_calc_precedence.js", "11", "6"},  // precedence resolves both conflicts
      {"e2e_calc_conflicts.js", "9", "5"},    // expected conflict: GLR entries, merged items
      {"minimize_end_quirk_grammar.json", "13", nullptr},  // End checked as token 0 when merging
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.grammar);
    const CommandResult r = generate_ok(data_path(c.grammar));
    EXPECT_EQ(count(r.parser_c, "STATE_COUNT"), c.states);
    if (c.large_states) EXPECT_EQ(count(r.parser_c, "LARGE_STATE_COUNT"), c.large_states);
    // On success the command must keep stdout empty, with the parser written below the `-o`
    // directory.
    EXPECT_EQ(r.out, "");
  }
}

// The table as built, before minimisation, from the grammar's own
// preparation: without precedences the items after `+` and `*` fold.
TEST(E2eExamples, StatesAndCoresBeforeMinimisation) {
  struct Case {
    const char* grammar;
    size_t states;
    size_t cores;
  };
  const Case cases[] = {
      {"e2e_calc_precedence.js", 19, 11},
      {"e2e_calc_conflicts.js", 15, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.grammar);
    // Runs the generator's steps inside the test process, because parser.c shows just the
    // minimised table. Each step needs the result of the one before: the JSON is loaded, parsed
    // and prepared, variable info is gathered, the item set builder is made, and then the table is
    // built.
    const auto prepared =
        qm::prepare_grammar(qm::parse_grammar(qm::load_grammar_json(data_path(c.grammar))));
    const auto info =
        qm::get_variable_info(prepared.syntax, prepared.lexical, prepared.simple_aliases);
    const qm::ItemSetBuilder builder(prepared.syntax, prepared.lexical, prepared.inlines);
    const qm::ParseTableBuild build =
        qm::build_parse_table(prepared.syntax, prepared.lexical, info, builder);
    // States that share a core id count once here. For the precedence grammar 19 states fall into
    // 11 cores, and for the conflict grammar 15 fall into 9. Those core counts equal the
    // STATE_COUNT values in the test above, so for these two grammars minimisation ends with as
    // many states as there are cores.
    std::set<uint32_t> cores;
    for (const auto& state : build.table.states) cores.insert(state.core_id);
    EXPECT_EQ(build.table.states.size(), c.states);
    EXPECT_EQ(cores.size(), c.cores);
    // A conflict that the grammar declares but the table never needs would be listed here. The
    // empty list shows that the one expected in the conflict grammar is really met.
    EXPECT_TRUE(build.unused_conflicts.empty());
  }
}

// ---------------------------------------------------- fields and supertypes

TEST(E2eExamples, FieldAndSupertypeTables) {
  const CommandResult r = generate_ok(data_path("e2e_node_types.js"));
  const std::string& c = r.parser_c;
  // Comparing the whole run of defines also fixes their order and catches an added or missing one.
  // PRODUCTION_ID_COUNT is 8 although the slices below have seven rows, because production id 0 is
  // the plain case without fields or aliases and has no slice.
  EXPECT_EQ(counts(c),
            "#define LANGUAGE_VERSION 15\n"
            "#define STATE_COUNT 21\n"
            "#define LARGE_STATE_COUNT 5\n"
            "#define SYMBOL_COUNT 19\n"
            "#define ALIAS_COUNT 1\n"
            "#define TOKEN_COUNT 10\n"
            "#define EXTERNAL_TOKEN_COUNT 0\n"
            "#define FIELD_COUNT 5\n"
            "#define MAX_ALIAS_SEQUENCE_LENGTH 4\n"
            "#define MAX_RESERVED_WORD_SET_SIZE 0\n"
            "#define PRODUCTION_ID_COUNT 8\n"
            "#define SUPERTYPE_COUNT 1\n");
  EXPECT_EQ(block(c, "static const char * const ts_field_names"),
            "static const char * const ts_field_names[] = {\n"
            "  [0] = NULL,\n"
            "  [field_argument] = \"argument\",\n"
            "  [field_function] = \"function\",\n"
            "  [field_name] = \"name\",\n"
            "  [field_operator] = \"operator\",\n"
            "  [field_value] = \"value\",\n"
            "};\n");
  // A slice points into the entry table by start and length. Production 2 starts at 2 with length
  // 3, so it covers entries 2 to 4 and production 3 starts at 5. The last slice starts at 11 with
  // length 2, so the table has 13 entries.
  EXPECT_EQ(block(c, "static const TSMapSlice ts_field_map_slices"),
            "static const TSMapSlice ts_field_map_slices[PRODUCTION_ID_COUNT] = {\n"
            "  [1] = {.index = 0, .length = 2},\n"
            "  [2] = {.index = 2, .length = 3},\n"
            "  [3] = {.index = 5, .length = 2},\n"
            "  [4] = {.index = 7, .length = 1},\n"
            "  [5] = {.index = 8, .length = 1},\n"
            "  [6] = {.index = 9, .length = 2},\n"
            "  [7] = {.index = 11, .length = 2},\n"
            "};\n");
  // An entry gives the field, the index of the child it applies to and whether the field comes
  // from inside a hidden child. In the group at 9, `function` labels child 0 directly while
  // `argument` is passed up from child 2. The group at 11 has `argument` twice, once for each of
  // two children that pass it up.
  EXPECT_EQ(block(c, "static const TSFieldMapEntry ts_field_map_entries"),
            "static const TSFieldMapEntry ts_field_map_entries[] = {\n"
            "  [0] =\n"
            "    {field_name, 0, .inherited = true},\n"
            "    {field_value, 0, .inherited = true},\n"
            "  [2] =\n"
            "    {field_name, 0},\n"
            "    {field_operator, 1},\n"
            "    {field_value, 2},\n"
            "  [5] =\n"
            "    {field_name, 1, .inherited = true},\n"
            "    {field_value, 1, .inherited = true},\n"
            "  [7] =\n"
            "    {field_function, 0},\n"
            "  [8] =\n"
            "    {field_argument, 0},\n"
            "  [9] =\n"
            "    {field_argument, 2, .inherited = true},\n"
            "    {field_function, 0},\n"
            "  [11] =\n"
            "    {field_argument, 0, .inherited = true},\n"
            "    {field_argument, 1, .inherited = true},\n"
            "};\n");
  // Production 3 renames its child 1 to `pair`. It is the same child from which slice 3 above
  // takes `name` and `value`, so the alias and the inherited fields must agree on the production
  // id and on the child index.
  EXPECT_EQ(block(c, "static const TSSymbol ts_alias_sequences"),
            "static const TSSymbol "
            "ts_alias_sequences[PRODUCTION_ID_COUNT][MAX_ALIAS_SEQUENCE_LENGTH] = {\n"
            "  [0] = {0},\n"
            "  [3] = {\n"
            "    [1] = alias_sym_pair,\n"
            "  },\n"
            "};\n");
  // The three tables are joined because they have meaning just together: the supertype list names
  // `_expression`, its slice says index 0 and length 5, and the five entries from there are its
  // subtypes, in the order of their identifiers.
  EXPECT_EQ(block(c, "static const TSSymbol ts_supertype_symbols") +
                block(c, "static const TSMapSlice ts_supertype_map_slices") +
                block(c, "static const TSSymbol ts_supertype_map_entries"),
            "static const TSSymbol ts_supertype_symbols[SUPERTYPE_COUNT] = {\n"
            "  sym__expression,\n"
            "};\n"
            "static const TSMapSlice ts_supertype_map_slices[] = {\n"
            "  [sym__expression] = {.index = 0, .length = 5},\n"
            "};\n"
            "static const TSSymbol ts_supertype_map_entries[] = {\n"
            "  [0] =\n"
            "    sym_call,\n"
            "    sym_group,\n"
            "    sym_identifier,\n"
            "    sym_number,\n"
            "    sym_text,\n"
            "};\n");
  // `sym_text` is displayed as `string`, which is why the run-time test below prints `string` for
  // it. The last text spans several lines so that `.supertype` is checked on the entry of
  // `_expression` and not somewhere else in the metadata.
  for (const char* line : {"  [sym_text] = \"string\",\n", "  [alias_sym_pair] = \"pair\",\n",
                           "  [sym__expression] = {\n    .visible = false,\n    .named = true,\n"
                           "    .supertype = true,\n  },\n"})
    EXPECT_NE(c.find(line), std::string::npos) << line;
}

// `operator` labels a visible token: it survives and is inherited too.
TEST(E2eExamples, VisibleTokenKeepsItsField) {
  const CommandResult base = generate_ok(data_path("e2e_node_types.js"));
  const CommandResult r = generate_ok(data_path("e2e_node_types_visible_assign.js"));
  // The two grammars must agree in every count, so the difference between them lies in the field
  // map alone. That makes the slices and entries below comparable with those of the previous test.
  EXPECT_EQ(counts(r.parser_c), counts(base.parser_c));
  // Against the base grammar, slices 1 and 3 grow from length 2 to 3, because they now pass
  // `operator` up as well. Later slices move by the extra entries: slice 4 starts at 9 instead of
  // 7. Slice 2 keeps length 3, since it lists `operator` directly in both grammars.
  EXPECT_EQ(block(r.parser_c, "static const TSMapSlice ts_field_map_slices"),
            "static const TSMapSlice ts_field_map_slices[PRODUCTION_ID_COUNT] = {\n"
            "  [1] = {.index = 0, .length = 3},\n"
            "  [2] = {.index = 3, .length = 3},\n"
            "  [3] = {.index = 6, .length = 3},\n"
            "  [4] = {.index = 9, .length = 1},\n"
            "  [5] = {.index = 10, .length = 1},\n"
            "  [6] = {.index = 11, .length = 2},\n"
            "  [7] = {.index = 13, .length = 2},\n"
            "};\n");
  const std::string entries =
      block(r.parser_c, "static const TSFieldMapEntry ts_field_map_entries");
  // These are the two groups that gained an entry, at child 0 and at child 1. The lines are
  // matched as one piece, so the order of the fields within a group is checked too.
  for (const char* row : {"  [0] =\n    {field_name, 0, .inherited = true},\n"
                          "    {field_operator, 0, .inherited = true},\n"
                          "    {field_value, 0, .inherited = true},\n",
                          "  [6] =\n    {field_name, 1, .inherited = true},\n"
                          "    {field_operator, 1, .inherited = true},\n"
                          "    {field_value, 1, .inherited = true},\n"})
    EXPECT_NE(entries.find(row), std::string::npos) << row << entries;
}

// Whether a hidden rule keeps its field decides item identity, so the
// number of states.
TEST(E2eExamples, DroppedFieldChangesStateCount) {
  struct Case {
    const char* grammar;
    const char* states;
    const char* production_ids;
    const char* entries;
  };
  // In the first grammar one production carries a field, which together with id 0 gives 2
  // production ids. In the second the entry groups start at 0, 1, 3 and 4, so four productions
  // carry fields and the count is 5. The field itself survives in both, so FIELD_COUNT stays 1 and
  // it is the places it is attached to that differ.
  const Case cases[] = {
      {"e2e_dropped_field_hidden.js", "12", "2",
       "static const TSFieldMapEntry ts_field_map_entries[] = {\n"
       "  [0] =\n"
       "    {field_f, 0},\n"
       "};\n"},
      {"e2e_dropped_field_named.js", "14", "5",
       "static const TSFieldMapEntry ts_field_map_entries[] = {\n"
       "  [0] =\n"
       "    {field_f, 0, .inherited = true},\n"
       "  [1] =\n"
       "    {field_f, 0, .inherited = true},\n"
       "    {field_f, 1, .inherited = true},\n"
       "  [3] =\n"
       "    {field_f, 0},\n"
       "  [4] =\n"
       "    {field_f, 1, .inherited = true},\n"
       "};\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.grammar);
    const CommandResult r = generate_ok(data_path(c.grammar));
    EXPECT_EQ(count(r.parser_c, "STATE_COUNT"), c.states);
    EXPECT_EQ(count(r.parser_c, "PRODUCTION_ID_COUNT"), c.production_ids);
    EXPECT_EQ(count(r.parser_c, "FIELD_COUNT"), "1");
    EXPECT_EQ(block(r.parser_c, "static const TSFieldMapEntry ts_field_map_entries"), c.entries);
  }
}

// Hidden children flattened, nested supertypes kept, literals and visible
// externals listed, aliases resolved to symbols.
TEST(E2eExamples, SupertypeSubtypeRows) {
  const CommandResult r = generate_ok(data_path("e2e_subtypes.js"));
  const std::string& c = r.parser_c;
  EXPECT_EQ(count(c, "SUPERTYPE_COUNT"), "3");
  // The three rows have 2, 2 and 7 entries, so the slices start at 0, 2 and 4. `_outer` lists
  // `_inner` as an entry of its own, so a reader who wants just concrete nodes has to follow that
  // entry to the slice of `_inner`. Within a row the entries are ordered by identifier, which puts
  // `anon_sym_lit` first and `sym__inner` before `sym_id`.
  EXPECT_EQ(block(c, "static const TSSymbol ts_supertype_symbols") +
                block(c, "static const TSMapSlice ts_supertype_map_slices") +
                block(c, "static const TSSymbol ts_supertype_map_entries"),
            "static const TSSymbol ts_supertype_symbols[SUPERTYPE_COUNT] = {\n"
            "  sym__dflt,\n"
            "  sym__inner,\n"
            "  sym__outer,\n"
            "};\n"
            "static const TSMapSlice ts_supertype_map_slices[] = {\n"
            "  [sym__dflt] = {.index = 0, .length = 2},\n"
            "  [sym__inner] = {.index = 2, .length = 2},\n"
            "  [sym__outer] = {.index = 4, .length = 7},\n"
            "};\n"
            "static const TSSymbol ts_supertype_map_entries[] = {\n"
            "  [0] =\n"
            "    sym_p1,\n"
            "    sym_p2,\n"
            "  [2] =\n"
            "    sym_id,\n"
            "    sym_word2,\n"
            "  [4] =\n"
            "    anon_sym_lit,\n"
            "    sym__inner,\n"
            "    sym_id,\n"
            "    sym_num,\n"
            "    sym_thing,\n"
            "    sym_vext,\n"
            "    sym_word,\n"
            "};\n");
}

// Compiled with the runtime: `statement` shows the fields it inherits from
// the hidden `_binding`, `pair` those inherited in `group`'s production, and
// the supertype lists its subtypes by public name.
TEST(E2eExamples, FieldsAndSubtypesAtRunTime) {
  const CommandResult r = generate_ok(data_path("e2e_node_types.js"));
  const std::string runtime =
      std::string(QM_TEST_DATA_DIR) + "/../../../node_modules/tree-sitter/vendor/tree-sitter/lib";
  struct stat st;
  // The runtime's sources come from an installed node package. Without them the test is skipped,
  // and GTEST_SKIP returns from the test, so nothing below runs.
  if (stat((runtime + "/src/lib.c").c_str(), &st) != 0) GTEST_SKIP() << "no runtime sources";
  TempDir dir;
  mkdir((dir.path() + "/tree_sitter").c_str(), 0755);
  // The header is copied from the same runtime that is compiled below, so the generated tables and
  // the library agree on the layout of the language struct. It goes in a `tree_sitter` directory
  // because parser.c includes it by that path.
  dir.write("tree_sitter/parser.h", read_text(runtime + "/src/parser.h"));
  dir.write("parser.c", r.parser_c);
  // The driver parses one text, prints the tree and then the subtypes of `_expression`; the 11 is
  // the length of that name. It returns 1 if the runtime refuses the language, which makes the
  // second ASSERT below fail. The text covers both kinds of statement, `=` and `:=`, and a call
  // with three arguments of which the last is a group.
  dir.write("driver.c", R"DRV(#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <tree_sitter/api.h>
const TSLanguage *tree_sitter_example(void);
int main(void) {
  const TSLanguage *language = tree_sitter_example();
  TSParser *parser = ts_parser_new();
  if (!ts_parser_set_language(parser, language)) return 1;
  const char *text = "a = f(b \"s\" [c := 1]); d := e;";
  TSTree *tree = ts_parser_parse_string(parser, NULL, text, (uint32_t)strlen(text));
  char *s = ts_node_string(ts_tree_root_node(tree));
  printf("%s\n", s);
  free(s);
  uint32_t length = 0;
  const TSSymbol *subtypes =
      ts_language_subtypes(language, ts_language_symbol_for_name(language, "_expression", 11, true),
                           &length);
  for (uint32_t i = 0; i < length; i++)
    printf("%s%s", i ? " " : "", ts_language_symbol_name(language, subtypes[i]));
  printf("\n");
  ts_tree_delete(tree);
  ts_parser_delete(parser);
  return 0;
}
)DRV");
  // The quotes are part of the string, and the shell joins quoted and plain text:
  // `'/tmp/x'/driver` is read as `/tmp/x/driver`.
  const std::string d = "'" + dir.path() + "'";
  // Compiling lib.c alone is enough, because it includes the runtime's other source files. Strict
  // C11 hides some system declarations that the runtime uses, and _DEFAULT_SOURCE brings them
  // back. The compiler's output goes to a file so that the ASSERT can show it.
  const std::string build = "cc -std=c11 -D_DEFAULT_SOURCE -O0 -I" + runtime + "/include -I" +
                            runtime + "/src -I" + d + " " + d + "/driver.c " + d + "/parser.c " +
                            runtime + "/src/lib.c -o " + d + "/driver > " + d + "/build.txt 2>&1";
  // ASSERT stops the test here, since without a built driver the steps below would fail with
  // messages that hide the real cause.
  ASSERT_EQ(std::system(build.c_str()), 0) << read_text(dir.path() + "/build.txt");
  ASSERT_EQ(std::system((d + "/driver > " + d + "/out.txt").c_str()), 0);
  // The printed tree leaves out anonymous tokens such as `=` and `(`. Both statements show `name`
  // and `value` although a hidden rule sets them, and `argument` appears three times because it is
  // passed up from the repeated part of the call.
  EXPECT_EQ(read_text(dir.path() + "/out.txt"),
            "(program (statement name: (identifier) value: (call function: (identifier) "
            "argument: (identifier) argument: (string) argument: (group (pair name: (identifier) "
            "value: (number))))) (statement name: (identifier) value: (identifier)))\n"
            "call group identifier number string\n");
}

// With a word token but no keywords the keyword lexer is the one state that
// accepts the end of input.
TEST(E2eExamples, WordTokenWithoutKeywords) {
  // Declared before the run because the grammar file lives in this directory and must still exist
  // when the command reads it.
  TempDir dir;
  const std::string grammar = dir.write("grammar.js", R"JS(module.exports = grammar({
  name: 'nokw',
  word: $ => $.identifier,
  rules: {
    program: $ => repeat($.identifier),
    identifier: $ => /[a-z]+/,
  }
});
)JS");
  const CommandResult r = generate_ok(grammar);
  // The block ends at `}` here and not at `};`, since this is a function. The closing brace of the
  // `switch` is indented, so block() doesn't stop there.
  EXPECT_EQ(block(r.parser_c, "static bool ts_lex_keywords", "}"),
            "static bool ts_lex_keywords(TSLexer *lexer, TSStateId state) {\n"
            "  START_LEXER();\n"
            "  eof = lexer->eof(lexer);\n"
            "  switch (state) {\n"
            "    case 0:\n"
            "      ACCEPT_TOKEN(ts_builtin_sym_end);\n"
            "      END_STATE();\n"
            "    default:\n"
            "      return false;\n"
            "  }\n"
            "}\n");
  // The keyword lexer must be hooked into the language even though it recognises no keyword.
  EXPECT_NE(r.parser_c.find("    .keyword_lex_fn = ts_lex_keywords,\n"), std::string::npos);
}

// ------------------------------------------------------------ determinism

TEST(E2eExamples, OutputIsByteIdenticalAcrossRuns) {
  std::vector<std::string> grammars = {data_path("e2e_node_types.js"), data_path("e2e_subtypes.js"),
                                       data_path("front_example/grammar.js")};
  const std::string kdl = std::string(QM_TEST_DATA_DIR) + "/../../../parsers/kdl/grammar.js";
  struct stat st;
  // The larger grammar is optional: it joins the list if it is found in the source tree, and the
  // test runs with the three fixtures otherwise.
  if (stat(kdl.c_str(), &st) == 0) grammars.push_back(kdl);
  for (const auto& g : grammars) {
    SCOPED_TRACE(g);
    // The two runs are separate processes with separate output directories, so output that depends
    // on memory addresses or on the output path can differ between them and be noticed.
    const CommandResult first = generate_ok(g);
    const CommandResult second = generate_ok(g);
    // Two failed runs would both give an empty parser.c and compare as equal, so emptiness is
    // ruled out first.
    EXPECT_FALSE(first.parser_c.empty());
    // Compares inside EXPECT_TRUE, so a mismatch is reported without printing two whole parsers.
    EXPECT_TRUE(first.parser_c == second.parser_c);
  }
}

}  // namespace

// -------------------------------------------------------------- messages

namespace {

// Builds a grammar.js named `t`. `options` is put before `rules` as it stands, so a non-empty
// value must bring its own indentation and end in a comma and newline, as `  extras: [],\n` does.
// Several rules are passed in one string with the commas between them already in place.
std::string js(const std::string& rules, const std::string& options = "") {
  return "module.exports = grammar({\n  name: 't',\n" + options + "  rules: {\n" + rules +
         "\n  },\n});\n";
}

// Builds the grammar JSON directly, which lets a case get past the DSL's own checks and reach
// those of the loader. `members` is placed right before `rules` and so must end in a comma, as in
// `"word": "nope", `.
std::string json(const std::string& rules, const std::string& members = "") {
  return "{\"name\": \"t\", " + members + "\"rules\": {" + rules + "}}";
}

// Selects the checks at the end of the message test. Warning is the one kind that expects status 0
// and a written parser.c; the other four expect status 1 and no parser.c.
enum class Expect {
  Message,        // fails; stderr is exactly the one message
  MessagePrefix,  // fails; stderr starts with the message (a system error follows)
  FromDsl,        // fails in the grammar's script: its error, then the load failure
  Failure,        // fails with some one-line message
  Warning,        // succeeds; the line is on stderr, stdout stays empty
};

struct MessageCase {
  const char* file;  // written into a fresh directory; no source: a directory
  std::string source;
  Expect expect;
  std::string message;  // `{path}` stands for the grammar's path
};

// Stands in front of the command's own messages. Text printed by the grammar's script has no such
// prefix, which is why FromDsl looks for its message without it.
const char kPrefix[] = "quillmere-generate: ";

// An error thrown in the script makes `node` exit with 1. The command then adds this line after
// whatever the script printed, so it must be the end of stderr in the FromDsl cases.
const std::string kScriptFailed =
    "Failed to load grammar.js -- `node` process exited with status 1";

}  // namespace

TEST(E2eMessages, EachErrorPathPrintsItsMessage) {
  // A start rule that refers to `t` in second place, for the cases about the pattern or token rule
  // `t`. It keeps `t` from being the start rule itself and makes sure that it is used. The cases
  // append the definition of `t` directly, so the string ends in a comma and newline.
  const std::string s_x = "    s: $ => seq('x', $.t),\n";
  // Forty rules with the same unresolved conflict, met in forty states of one
  // breadth of the state queue: the report must name the first of them.
  std::string wide_alternatives, wide_rules;
  for (int i = 0; i < 40; i++) {
    const std::string e = "e" + std::to_string(i);
    // For i = 0 this adds `seq('a0', $.e0)`, and from i = 1 on a comma comes first. The distinct
    // leading tokens `a0` to `a39` lead to distinct states, so the forty conflicts can't merge
    // into one.
    wide_alternatives += (i ? ", " : "") + std::string("seq('a") + std::to_string(i) + "', $." + e + ")";
    // Each rule is ambiguous for input such as `n + n + n`, because nothing states an
    // associativity. The text starts with a comma since it is appended to the rule `s`.
    wide_rules += ",\n    " + e + ": $ => choice(seq($." + e + ", '+', $." + e + "), 'n')";
  }
  // The expected report for this grammar names `'a0'` and `e0`. Should the states be handled in
  // another order, or the report come from whichever conflict is found first in time, another of
  // the forty names would appear.
  const std::string wide = js("s: $ => choice(" + wide_alternatives + ")" + wide_rules);
  // The cases follow the path of a grammar through the command: reading the file, running the DSL,
  // loading the JSON, validation, preparation, token rules, the parse table and node types. A
  // grammar has to be acceptable to the stages before the one it is meant for, or an earlier
  // message would be printed instead. For example, the orderings `a, b` and `b, c, a` are well
  // formed for the DSL but contradict each other, so the later validation reports them.
  const MessageCase cases[] = {
      // Reading the grammar.
      {"dir.js", "", Expect::Message,
       "Path to a grammar file with `.js` or `.json` extension is required"},
      {"grammar.mjs", js("s: $ => 'a'"), Expect::Message,
       "Unknown grammar file extension: \"{path}\""},
      {"grammar.cjs", js("s: $ => 'a'"), Expect::Message,
       "Unknown grammar file extension: \"{path}\""},
      {"missing/grammar.json", "", Expect::MessagePrefix, "Failed to load grammar.json -- "},
      {"missing/other.json", "", Expect::MessagePrefix, "Failed to load other.json -- "},
      {"grammar.js", "process.exit(3);", Expect::Message,
       "Failed to load grammar.js -- `node` process exited with status 3"},
      {"grammar.js", js("s: $ => 'a'") + "process.stdout.write(Buffer.from([0xff, 0x0a]));",
       Expect::MessagePrefix, "Failed to load grammar.js -- Got invalid UTF8 from `node` -- "},
      {"grammar.js", js("s: $ => 'a'") + "process.on('exit', () => process.stdout.write('\\n{'));",
       Expect::MessagePrefix, "Failed to load grammar.js -- Failed to serialize grammar JSON -- "},
      // The DSL.
      {"grammar.js", js("s: $ => seq('a', undefined)"), Expect::FromDsl,
       "Error: Undefined symbol\n"},
      {"grammar.js", js("s: $ => seq('a', $.missing)"), Expect::FromDsl,
       "Undefined symbol 'missing'"},
      {"grammar.js", js("s: $ => seq('a', 5)"), Expect::FromDsl, "TypeError: Invalid rule: 5\n"},
      {"grammar.js", js("s: $ => reserved({}, 'a')"), Expect::FromDsl,
       "Error: Invalid reserved word set name: [object Object]\n"},
      {"grammar.js", js("s: $ => prec(undefined, 'a')"), Expect::FromDsl,
       "Error: Missing precedence value\n"},
      {"grammar.js", js("s: $ => alias('a', 5)"), Expect::FromDsl,
       "Error: Invalid alias value 5\n"},
      {"grammar.js", js("s: $ => optional('a', 'b')"), Expect::FromDsl,
       "The `optional` function only takes one rule argument.\n"
       "You passed in multiple rules. Did you mean to call `seq`?\n"},
      {"grammar.js", js("s: $ => token.immediate('a', 'b')"), Expect::FromDsl,
       "The `token.immediate` function only takes one literal argument.\n"
       "You passed in multiple literals. Did you mean to call `seq`?\n"},
      {"grammar.js", js("s: $ => prec.dynamic(1, 'a', 'b')"), Expect::FromDsl,
       "The `prec.dynamic` function only takes one rule argument and a precedence argument.\n"
       "You passed in multiple rules. Did you mean to call `seq`?\n"},
      {"grammar.js", js("s: $ => prec.right(1, 'a', 'b')"), Expect::FromDsl,
       "The `prec.right` function only takes one rule argument and an optional precedence "
       "argument.\nYou passed in multiple rules. Did you mean to call `seq`?\n"},
      {"grammar.js", js("s: $ => 'a'", "  externals: [],\n"), Expect::FromDsl,
       "Grammar's 'externals' property must be a function.\n"},
      {"grammar.js", js("s: $ => 'a'", "  externals: $ => $.e,\n"), Expect::FromDsl,
       "Grammar's 'externals' property must return an array of rules.\n"},
      {"grammar.js", "module.exports = grammar({name: 5, rules: {s: $ => 'a'}});", Expect::FromDsl,
       "Grammar's 'name' property must be a string.\n"},
      {"grammar.js", "module.exports = grammar({name: 'a-b', rules: {s: $ => 'a'}});",
       Expect::FromDsl,
       "Grammar's 'name' property must not start with a digit and cannot contain non-word "
       "characters.\n"},
      {"grammar.js",
       "const base = {grammar: {name: 5, rules: {}, extras: [], conflicts: [], externals: [],\n"
       "  inline: [], supertypes: [], precedences: [], reserved: {}}};\n"
       "module.exports = grammar(base, {name: 't', rules: {s: $ => 'a'}});",
       Expect::FromDsl, "Base grammar's 'name' property must be a string.\n"},
      {"grammar.js", "module.exports = grammar({name: 't', rules: 5});", Expect::FromDsl,
       "Grammar's 'rules' property must be an object.\n"},
      {"grammar.js", js("s: 'a'"), Expect::FromDsl,
       "Grammar rules must all be functions. 's' rule is not.\n"},
      {"grammar.js", js("s: $ => undefined"), Expect::FromDsl, "Rule 's' returned undefined.\n"},
      {"grammar.js", js("s: $ => 'a'", "  reserved: 5,\n"), Expect::FromDsl,
       "Grammar's 'reserved' property must be an object.\n"},
      {"grammar.js", js("s: $ => 'a'", "  reserved: {g: ['a']},\n"), Expect::FromDsl,
       "Grammar reserved word sets must all be functions. 'g' is not.\n"},
      {"grammar.js", js("s: $ => 'a'", "  reserved: {g: $ => 'a'},\n"), Expect::FromDsl,
       "Grammar's reserved word set functions must all return arrays of rules. 'g' does not.\n"},
      {"grammar.js", js("s: $ => 'a'", "  extras: [],\n"), Expect::FromDsl,
       "Grammar's 'extras' property must be a function.\n"},
      {"grammar.js", js("s: $ => 'a'", "  extras: $ => /a/,\n"), Expect::FromDsl,
       "Grammar's 'extras' function must return an array.\n"},
      {"grammar.js", js("s: $ => 'a'", "  word: $ => 'a',\n"), Expect::FromDsl,
       "Grammar's 'word' property must be a named rule.\n"},
      {"grammar.js", js("s: $ => 'a'", "  word: $ => $.zz,\n"), Expect::FromDsl,
       "Grammar's 'word' property must be a valid rule name.\n"},
      {"grammar.js", js("s: $ => 'a'", "  conflicts: [],\n"), Expect::FromDsl,
       "Grammar's 'conflicts' property must be a function.\n"},
      {"grammar.js", js("s: $ => 'a'", "  conflicts: $ => [$.s],\n"), Expect::FromDsl,
       "Grammar's conflicts must be an array of arrays of rules.\n"},
      {"grammar.js", js("s: $ => 'a'", "  inline: [],\n"), Expect::FromDsl,
       "Grammar's 'inline' property must be a function.\n"},
      {"grammar.js", js("s: $ => 'a'", "  inline: $ => $.s,\n"), Expect::FromDsl,
       "Grammar's inline must be an array of rules.\n"},
      {"grammar.js", js("s: $ => 'a'", "  supertypes: [],\n"), Expect::FromDsl,
       "Grammar's 'supertypes' property must be a function.\n"},
      {"grammar.js", js("s: $ => 'a'", "  supertypes: $ => $.s,\n"), Expect::FromDsl,
       "Grammar's supertypes must be an array of rules.\n"},
      {"grammar.js", js("s: $ => 'a'", "  supertypes: $ => [$.zz],\n"), Expect::FromDsl,
       "Supertype rule `zz` is not defined.\n"},
      {"grammar.js", js("s: $ => 'a'", "  precedences: [],\n"), Expect::FromDsl,
       "Grammar's 'precedences' property must be a function\n"},
      {"grammar.js", js("s: $ => 'a'", "  precedences: $ => ['a'],\n"), Expect::FromDsl,
       "Grammar's precedences must be an array of arrays of rules.\n"},
      {"grammar.js", js(""), Expect::FromDsl, "Grammar must have at least one rule.\n"},
      {"grammar.js",
       js("s: $ => seq($.a, $.b),\n    a: $ => seq('a', 'c'),\n    b: $ => 'b'",
          "  inline: $ => [$.a, $.a],\n"),
       Expect::Warning, "Warning: duplicate inline rule 'a'\n"},
      {"grammar.js", js("s: $ => 'a'", "  inline: $ => [$.zz],\n"), Expect::Warning,
       "Warning: inline rule 'zz' is not defined.\n"},
      // Loading the grammar JSON.
      {"grammar.js",
       "const g = grammar({name: 'ok', rules: {s: $ => 'a'}});\n"
       "g.grammar.name = 'x\"; int evil; /*';\nmodule.exports = g;",
       Expect::Message,
       "Grammar's 'name' property must not start with a digit and cannot contain non-word "
       "characters."},
      {"grammar.json", "{\"name\": \"../x y\", \"rules\": {\"s\": {\"type\": \"BLANK\"}}}",
       Expect::Message,
       "Grammar's 'name' property must not start with a digit and cannot contain non-word "
       "characters."},
      // A field name is written into parser.c as it is; one in an unused rule is not.
      {"grammar.js", js("s: $ => seq('a', field('x y', 'b'))"), Expect::Message,
       "Field name \"x y\" must not start with a digit and cannot contain non-word characters."},
      {"grammar.js", js("s: $ => seq('a', field('ok', 'b')),\n    unused: $ => field('x y', 'c')"),
       Expect::Warning, ""},
      {"grammar.js", js("s: $ => 'a'", "  extras: $ => [''],\n"), Expect::Message,
       "Rules in the `extras` array must not contain empty strings"},
      {"grammar.js", js("s: $ => 'a'", "  precedences: $ => [[seq('a', 'b')]],\n"), Expect::Message,
       "Invalid rule in precedences array. Only strings and symbols are allowed"},
      {"grammar.json",
       json("\"s\": {\"type\": \"STRING\", \"value\": \"a\"}",
            "\"reserved\": {\"g\": {\"type\": \"BLANK\"}}, "),
       Expect::Message, "Reserved word sets must be arrays"},
      {"grammar.js", js("s: $ => token(seq('a', $.b)),\n    b: $ => 'b'"), Expect::Message,
       "Grammar Error: Unexpected rule `b` in `token()` call"},
      {"grammar.js", js("s: $ => /a/g"), Expect::Warning, "Warning: unsupported flag g\n"},
      {"grammar.js", js("s: $ => 'a',\n    c: $ => /c*/", "  extras: $ => [/\\s/, $.c],\n"),
       Expect::Warning,
       "Warning: Named extra rule `c` matches the empty string. Inline this to avoid infinite "
       "loops while parsing.\n"},
      // Validations and interning.
      {"grammar.js", js("s: $ => 'a'", "  precedences: $ => [['a', 'b'], ['b', 'c', 'a']],\n"),
       Expect::Message, "Conflicting orderings for precedences 'a' and 'b'"},
      {"grammar.js", js("s: $ => prec('zz', 'a')", "  precedences: $ => [['a', 'b']],\n"),
       Expect::Message, "Undeclared precedence 'zz' in rule 's'"},
      {"grammar.js",
       js("s: $ => choice($.a, 'x'),\n    a: $ => choice($.b, 'y'),\n    b: $ => choice($.a, 'z')"),
       Expect::Message, "Grammar contains an indirectly recursive rule: a -> b -> a"},
      {"grammar.js", js("_s: $ => 'a'"), Expect::Message,
       "A grammar's start rule must be visible."},
      {"grammar.json", json("\"s\": {\"type\": \"SYMBOL\", \"name\": \"nope\"}"), Expect::Message,
       "Undefined symbol `nope`"},
      {"grammar.json",
       json("\"s\": {\"type\": \"STRING\", \"value\": \"a\"}", "\"supertypes\": [\"nope\"], "),
       Expect::Message, "Undefined symbol `nope` in grammar's supertypes array"},
      {"grammar.json",
       json("\"s\": {\"type\": \"STRING\", \"value\": \"a\"}",
            "\"conflicts\": [[\"s\", \"nope\"]], "),
       Expect::Message, "Undefined symbol `nope` in grammar's conflicts array"},
      {"grammar.json",
       json("\"s\": {\"type\": \"STRING\", \"value\": \"a\"}", "\"word\": \"nope\", "),
       Expect::Message, "Undefined symbol `nope` as grammar's word token"},
      {"grammar.js", js("s: $ => seq('a', seq('b'))"), Expect::Warning,
       "Warning: rule s contains a `seq` or `choice` rule with a single element. This is "
       "unnecessary.\n"},
      // Preparation.
      {"grammar.js", js("s: $ => seq('x', $.r),\n    r: $ => seq('a', '')"), Expect::Message,
       "The rule `r` contains an empty string.\n\n"
       "Tree-sitter does not support syntactic rules that contain an empty string\n"
       "unless they are used only as the grammar's start rule.\n"},
      {"grammar.js",
       js("s: $ => seq('x', $.r),\n    r: $ => seq('a', 'b')", "  externals: $ => [$.r],\n"),
       Expect::Message,
       "Rule 'r' cannot be used as both an external token and a non-terminal rule"},
      {"grammar.js", js("s: $ => 'x'", "  externals: $ => [seq('a', 'b')],\n"), Expect::Message,
       "Non-symbol rules cannot be used as external tokens"},
      {"grammar.js",
       js("s: $ => seq('x', $.w),\n    w: $ => seq(/[a-z]+/, '!')", "  word: $ => $.w,\n"),
       Expect::Message, "Non-terminal symbol 'w' cannot be used as the word token\n"},
      {"grammar.js",
       js("s: $ => seq('x', $.v),\n    v: $ => seq(/[a-z]+/, '!'),\n    w: $ => seq(/[a-z]+/, '!')",
          "  word: $ => $.w,\n"),
       Expect::Message,
       "Non-terminal symbol 'w' cannot be used as the word token, because its rule is duplicated "
       "in 'v'\n"},
      {"grammar.js", js("s: $ => 'x'", "  reserved: {global: $ => ['zz']},\n"), Expect::Message,
       "Reserved word 'zz' must be a token"},
      {"grammar.js", js("s: $ => seq('x', $.r),\n    r: $ => optional('a')"), Expect::Message,
       "The rule `r` matches the empty string.\n\n"
       "Tree-sitter does not support syntactic rules that match the empty string\n"
       "unless they are used only as the grammar's start rule.\n"},
      {"grammar.js", js("s: $ => seq('x', $.t),\n    t: $ => token(choice('a', ''))"),
       Expect::Message,
       "The rule `t` matches the empty string.\n"
       "Tree-sitter does not support syntactic rules that match the empty string\n"
       "unless they are used only as the grammar's start rule.\n        "},
      {"grammar.js",
       js("s: $ => seq('x', $.r),\n    r: $ => choice('a', seq($.r, 'b'))",
          "  inline: $ => [$.r],\n"),
       Expect::Message, "Rule `r` cannot be inlined because it contains a reference to itself"},
      {"grammar.js",
       js("s: $ => seq('x', $.e)", "  externals: $ => [$.e],\n  inline: $ => [$.e],\n"),
       Expect::Message, "External token `e` cannot be inlined"},
      {"grammar.js", js("s: $ => seq('x', $.t),\n    t: $ => 'y'", "  inline: $ => [$.t],\n"),
       Expect::Message, "Token `t` cannot be inlined"},
      {"grammar.js", js("s: $ => seq('x', 'y')", "  inline: $ => [$.s],\n"), Expect::Message,
       "Rule `s` cannot be inlined because it is the first rule"},
      {"grammar.js", js("s: $ => reserved('nope', 'x')"), Expect::Message,
       "No such reserved word set: nope"},
      // Patterns and token rules.
      {"grammar.json",
       json("\"s\": {\"type\": \"SEQ\", \"members\": [{\"type\": \"STRING\", \"value\": \"x\"}, "
            "{\"type\": \"SYMBOL\", \"name\": \"t\"}]}, \"t\": {\"type\": \"PATTERN\", \"value\": "
            "\"a(\"}"),
       Expect::Message,
       "Error processing rule t: Grammar error: Unexpected rule Parse(\"regex parse error:\\n    "
       "a(\\n     ^\\nerror: unclosed group\")"},
      {"grammar.js", js(s_x + "    t: $ => /a\\b/"), Expect::Message,
       "Error processing rule t: Grammar error: Unexpected rule ExpandRegex(Assertion)"},
      {"grammar.js",
       js(s_x + "    t: $ => token.immediate(seq('a', $.u)),\n    u: $ => seq('u', 'v')"),
       Expect::Message,
       "Error processing rule t: Grammar error: Unexpected rule UnexpectedRule(Symbol(Symbol { "
       "kind: NonTerminal, index: 2 }))"},
      {"grammar.js",
       js(s_x + "    t: $ => token(reserved('x', 'a'))", "  reserved: {x: $ => []},\n"),
       Expect::Message,
       "Error processing rule t: Grammar error: Unexpected rule UnexpectedRule(Reserved { rule: "
       "String(\"a\"), context_name: \"x\" })"},
      // The parse table.
      {"calc.js", read_text(data_path("e2e_calc_unresolved.js")), Expect::Message,
       "Unresolved conflict for symbol sequence:\n\n"
       "  expression  '+'  expression  \u2022  '+'  \u2026\n\n"
       "Possible interpretations:\n\n"
       "  1:  (expression  expression  '+'  expression)  \u2022  '+'  \u2026\n"
       "  2:  expression  '+'  (expression  expression  \u2022  '+'  expression)\n\n"
       "Possible resolutions:\n\n"
       "  1:  Specify a left or right associativity in `expression`\n"
       "  2:  Add a conflict for these rules: `expression`\n"},
      {"grammar.js", wide, Expect::Message,
       "Unresolved conflict for symbol sequence:\n\n"
       "  'a0'  e0  '+'  e0  \u2022  '+'  \u2026\n\n"
       "Possible interpretations:\n\n"
       "  1:  'a0'  (e0  e0  '+'  e0)  \u2022  '+'  \u2026\n"
       "  2:  'a0'  e0  '+'  (e0  e0  \u2022  '+'  e0)\n\n"
       "Possible resolutions:\n\n"
       "  1:  Specify a left or right associativity in `e0`\n"
       "  2:  Add a conflict for these rules: `e0`\n"},
      {"grammar.js",
       js("s: $ => repeat('x'),\n    c: $ => choice(seq('(', 'a'), seq('(', $.z)),\n    z: $ => "
          "'a'",
          "  extras: $ => [/\\s/, $.c],\n"),
       Expect::Message,
       "Unresolved conflict for symbol sequence:\n\n"
       "  'a'  \u2022  EOF  \u2026\n\n"
       "Possible interpretations:\n\n"
       "  1:  'a'  (c  '('  'a')  \u2022  EOF  \u2026\n"
       "  2:  (z  'a')  \u2022  EOF  \u2026\n\n"
       "Possible resolutions:\n\n"
       "  1:  Specify a higher precedence in `z` than in the other rules.\n"
       "  2:  Specify a higher precedence in `c` than in the other rules.\n"
       "  3:  Add a conflict for these rules: `c`, `z`\n"},
      {"grammar.js",
       js("s: $ => repeat('x'),\n    c: $ => choice('a', seq('a', 'b'))",
          "  extras: $ => [/\\s/, $.c],\n"),
       Expect::Message, "Extra rules must have unambiguous endings. Conflicting rules: c"},
      {"grammar.js",
       js("s: $ => repeat('x'),\n    c: $ => seq($.d, 'x'),\n    d: $ => seq('y', 'z')",
          "  extras: $ => [/\\s/, $.c],\n"),
       Expect::Message,
       "The non-terminal rule `d` is used in a non-terminal `extra` rule, which is not allowed."},
      {"grammar.js",
       js("s: $ => choice($.a, $.b),\n    a: $ => seq('x', 'y'),\n    b: $ => seq('y', 'x')",
          "  conflicts: $ => [[$.b, $.a]],\n"),
       Expect::Warning, "Warning: unnecessary conflicts\n  `a`, `b`\n"},
      // Node types.
      {"grammar.js",
       js("s: $ => repeat($._e),\n    _e: $ => choice($.a, seq($.b, ';')),\n    a: $ => 'a',\n"
          "    b: $ => 'b'",
          "  supertypes: $ => [$._e],\n"),
       Expect::Message,
       "Grammar error: Supertype symbols must always have a single visible child, but `_e` can "
       "have multiple"},
      {"grammar.js",
       js("s: $ => repeat($._a),\n    _a: $ => choice($.x, alias($.y, $._a)),\n    x: $ => 'x',\n"
          "    y: $ => 'y'",
          "  supertypes: $ => [$._a],\n"),
       Expect::Message, "Dependency cycle detected in node types:"},
      {"grammar.js",  // the cycle is reported before the conflict
       js("s: $ => repeat(choice($._a, $.p)),\n    _a: $ => choice($.x, '_a'),\n"
          "    p: $ => seq($.p, '+', $.p),\n    x: $ => 'x'",
          "  supertypes: $ => [$._a],\n"),
       Expect::Message, "Dependency cycle detected in node types:"},
      {"grammar.js",
       js("s: $ => repeat(choice($._empty, $._s)),\n    _empty: $ => choice($._tok, /q/),\n"
          "    _s: $ => choice($.x, $.y),\n    _tok: $ => /t/,\n    x: $ => 'x',\n    y: $ => 'y'",
          "  supertypes: $ => [$._empty, $._s],\n"),
       Expect::Failure, ""},
  };
  for (const auto& c : cases) {
    // Many cases use the same file name, so the source is part of the trace; without it a failure
    // could not be matched to its case.
    SCOPED_TRACE(std::string(c.file) + ":\n" + c.source);
    // A new directory for each case means that a file written by one case can't turn up in the
    // next, which matters most for the cases whose path must not exist.
    TempDir dir;
    std::string path = dir.path() + "/" + c.file;
    // `dir.js` becomes a real directory whose name has a valid extension, so the command must look
    // at the kind of the path and not just its name. The other cases with an empty source write
    // nothing, which leaves the path missing together with its parent `missing`.
    if (std::string(c.file) == "dir.js")
      mkdir(path.c_str(), 0755);
    else if (!c.source.empty())
      dir.write(c.file, c.source);
    std::string message = c.message;
    // Puts the real path into the expected text, since the directory is known just now. The 6 is
    // the length of `{path}`. The loop ends when no marker is left, so the path itself must not
    // contain one.
    for (size_t at; (at = message.find("{path}")) != std::string::npos;)
      message.replace(at, 6, path);
    // Calls generate() and not generate_ok(), because a non-zero status is the expected result for
    // most cases.
    const CommandResult r = generate(path);
    const bool fails = c.expect != Expect::Warning;
    // The status must be exactly 1, so a crash, which gives 128 or more, is not accepted as a
    // reported error.
    EXPECT_EQ(r.status, fails ? 1 : 0) << r.err;
    // Checks both directions at once: a failed run must leave no parser.c, and a run that just
    // warns must still write one.
    EXPECT_EQ(r.parser_c.empty(), fails);
    switch (c.expect) {
      case Expect::Message:
        // The command adds one newline of its own. A message that already ends in a newline, like
        // the conflict reports, is therefore followed by an empty line on stderr.
        EXPECT_EQ(r.err, kPrefix + message + "\n");
        break;
      case Expect::MessagePrefix:
        // rfind with position 0 tries just the start of the string, so this is a test for a
        // prefix. The rest of the line comes from the system or a library and is left open.
        EXPECT_EQ(r.err.rfind(kPrefix + message, 0), 0u) << r.err;
        // The first newline must also be the last character, so the message is exactly one line.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        break;
      case Expect::FromDsl: {
        // Searched for anywhere in stderr, because `node` prints a stack trace and source lines
        // around the error.
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        const std::string last = kPrefix + kScriptFailed + "\n";
        // Checks that stderr ends with the load failure. The size must be strictly greater, which
        // both keeps the subtraction from wrapping around and demands some output from the script
        // before that line.
        EXPECT_TRUE(r.err.size() > last.size() &&
                    r.err.compare(r.err.size() - last.size(), last.size(), last) == 0)
            << r.err;
        break;
      }
      case Expect::Failure:
        // The wording is left open for this kind, so the message in the case stays empty and is
        // not compared; the prefix and the single line are enough to tell a reported error from a
        // crash.
        EXPECT_EQ(r.err.rfind(kPrefix, 0), 0u) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        break;
      case Expect::Warning:
        // Other warnings may stand beside the expected one, so this is a search and not a
        // comparison. An empty message is found in every string; the case with the unused field
        // name uses that to check just that the command succeeds.
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        break;
    }
  }
}
