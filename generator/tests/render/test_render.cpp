// Rendering of parser.c: the complete small example (golden file) at every
// ABI, compiled and loaded into the runtime, the naming and escaping rules,
// and the generate command end to end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "generate_internal.h"
#include "pipeline.h"
#include "render/render_internal.h"

using namespace qm;
using namespace qm::render_detail;
namespace fs = std::filesystem;

namespace {

const std::string kDataDir = QM_TEST_DATA_DIR;
// Reached relative to the test data, so the runtime sources have to be installed under
// `node_modules` for the tests that compile or link.
const std::string kRuntimeDir = kDataDir + "/../../../node_modules/tree-sitter/vendor/tree-sitter/lib";

// Reads in binary mode, because results are compared byte for byte. A file that cannot be opened
// gives an empty string instead of an error.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Creates the parent directories first and replaces an existing file, so tests can write nested
// paths into a fresh directory and reuse a path between rounds.
void write_file(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << text;
}

// `status` is the raw value from `pclose`, not an exit code. Compare it with 0 only: zero means a
// normal exit with code 0, and -1 is also used when the pipe could not be opened.
struct CommandResult {
  int status;
  std::string output;  // stdout and stderr
};

// Runs the command through the shell, so arguments are split at spaces and nothing is quoted here.
// The appended redirection merges error output into the captured text, which the tests search for
// messages.
CommandResult run(const std::string& command) {
  CommandResult r{0, {}};
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return {-1, "popen failed"};
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.output.append(buf.data(), n);
  // Closing comes after reading to the end of the pipe, so the command is not cut off while it
  // still writes, and the status belongs to the finished process.
  r.status = pclose(pipe);
  return r;
}

// Owns one directory and deletes it with its contents on destruction. A copy would delete the same
// path a second time, so helpers take it by reference.
struct TempDir {
  fs::path path;
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "qm-render-XXXXXX").string();
    // `mkdtemp` overwrites the six trailing X characters in place, which is why it gets the
    // string's own writable buffer. The path is taken from the result.
    path = mkdtemp(tmpl.data());
  }
  ~TempDir() {
    // The overload with an error code reports failures there instead of throwing, since an
    // exception leaving a destructor would end the test program.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// Replaces the first occurrence only. A missing `from` is a fatal failure, but that just returns
// from this function: the caller goes on with the text unchanged and the test is marked failed.
void replace_once(std::string& s, const std::string& from, const std::string& to) {
  const size_t pos = s.find(from);
  ASSERT_NE(pos, std::string::npos) << from;
  s.replace(pos, from.size(), to);
}

// ------------------------------------------------------------ the example

// The tables of the small `tiny` grammar after minimisation, built by hand.
struct Example {
  SyntaxGrammar syntax;
  LexicalGrammar lexical;
  AliasMap aliases;
  SupertypeSymbolMap supertypes;
  Tables tables;

  Example() {
    // The position in this list is the terminal index used by the symbols below, so the order of
    // both has to agree.
    lexical.variables = {{"(", VariableType::Anonymous, 0, 0},
                         {")", VariableType::Anonymous, 0, 0},
                         {"identifier", VariableType::Named, 0, 0}};
    const Symbol lparen = Symbol::terminal(0), rparen = Symbol::terminal(1),
                 ident = Symbol::terminal(2), doc = Symbol::non_terminal(0);
    auto step = [](Symbol s) {
      ProductionStep st;
      st.symbol = s;
      return st;
    };
    // Both steps match the same token. The first carries the field `key`, while the second is
    // shown under the name `value`, so one small rule covers fields and aliases.
    ProductionStep key = step(ident), value = step(ident);
    key.field_name = "key";
    value.alias = Alias{"value", true};
    // Two forms of the rule: four children with the value, three without it. Their lengths return
    // as the child counts of the two reduce actions below.
    syntax.variables = {{"document",
                         VariableType::Named,
                         {Production{{step(lparen), key, value, step(rparen)}, 0},
                          Production{{step(lparen), key, step(rparen)}, 0}}}};

    ParseTable& t = tables.parse_table;
    // The position here is the symbol's number in the generated C: end is 0, the parentheses are 1
    // and 2, the identifier 3 and the document 4.
    t.symbols = {Symbol::end(), lparen, rparen, ident, doc};
    // Production 0 has neither fields nor aliases. Number 1 describes the three-child form and
    // number 2 the four-child form, matching the last argument of the reduce actions.
    t.production_infos.resize(3);
    // Child indexes count from 0 and include the opening parenthesis, so the key is child 1 and
    // the aliased value is child 2.
    t.production_infos[1].field_map["key"] = {FieldLocation{1, false}};
    t.production_infos[2].field_map["key"] = {FieldLocation{1, false}};
    t.production_infos[2].alias_sequence = {std::nullopt, std::nullopt, Alias{"value", true}};
    t.max_aliased_production_length = 4;
    // One empty set, which the states refer to by their default external lex state 0.
    t.external_lex_states = {TokenSet()};
    t.states.resize(8);
    // Giving each state its own core makes each its own primary state, so the table of primary
    // states is the identity.
    for (uint32_t i = 0; i < 8; i++) t.states[i].id = t.states[i].core_id = i;
    // Stores a list of exactly one action and replaces whatever the state held for that symbol.
    auto set = [&](uint32_t s, Symbol sym, ParseAction a, bool reusable = true) {
      ParseTableEntry e;
      e.actions = {a};
      e.reusable = reusable;
      t.states[s].terminal_entries[sym] = e;
    };
    // State 0 is the runtime's error state: it recovers on each token, and its entries are marked
    // as not reusable.
    for (Symbol s : {lparen, rparen, ident, Symbol::end()}) set(0, s, ParseAction::recover(), false);
    set(1, lparen, ParseAction::shift(3, false));
    // Parsing starts in state 1. For `(abc def)` the states are 1, 3, 2, 6, 7, then a reduction of
    // four children with production 2. For `( abc )` they are 1, 3, 2, 5, then three children with
    // production 1. Both return to state 1, go to 4 here and accept.
    t.states[1].nonterminal_entries[doc] = GotoAction{false, 4};
    set(2, rparen, ParseAction::shift(5, false));
    set(2, ident, ParseAction::shift(6, false));
    set(3, ident, ParseAction::shift(2, false));
    set(4, Symbol::end(), ParseAction::accept());
    set(5, Symbol::end(), ParseAction::reduce(doc, 3, 0, 1));
    set(6, rparen, ParseAction::shift(7, false));
    set(7, Symbol::end(), ParseAction::reduce(doc, 4, 0, 2));
  }

  // The result points into this object, so the `Example` has to outlive it. The tests keep the
  // example in a local variable for the whole render.
  RenderInput input(unsigned abi) const {
    RenderInput in;
    in.name = "tiny";
    in.tables = &tables;
    in.syntax = &syntax;
    in.lexical = &lexical;
    in.default_aliases = &aliases;
    in.supertype_symbol_map = &supertypes;
    in.abi_version = abi;
    // Printed only in the metadata block of ABI 15, which `golden` cuts out for the older
    // versions.
    in.semantic_version = SemanticVersion{1, 2, 3};
    return in;
  }
};

std::string golden_abi15() { return read_file(kDataDir + "/render_example_parser.c"); }

// The lexer part of the golden file, which the lexer renderer produces.
std::string golden_lexer() {
  // Cuts from the start of `ts_lex` up to the lex mode table, so the text handed back to the
  // renderer is exactly what the golden file has in that place.
  const std::string g = golden_abi15();
  const size_t from = g.find("static bool ts_lex(");
  const size_t to = g.find("static const TSLexerMode");
  return g.substr(from, to - from);
}

// Derives the older versions by editing the ABI 15 text, so there is one golden file to maintain.
// Each edit requires its text to be present, so a changed golden file fails loudly instead of
// leaving an edit undone.
std::string golden(unsigned abi) {
  std::string g = golden_abi15();
  if (abi == 15) return g;
  replace_once(g, "#define LANGUAGE_VERSION 15", "#define LANGUAGE_VERSION " + std::to_string(abi));
  // The table's element type changes its name as well as its fields between ABI 14 and 15. The
  // line continues unchanged after this prefix.
  replace_once(g, "static const TSLexerMode ts_lex_modes", "static const TSLexMode ts_lex_modes");
  replace_once(g, "    .supertype_count = SUPERTYPE_COUNT,\n", "");
  replace_once(g, "    .name = \"tiny\",\n", "");
  replace_once(g, "    .max_reserved_word_set_size = 0,\n", "");
  replace_once(g,
               "    .metadata = {\n      .major_version = 1,\n      .minor_version = 2,\n"
               "      .patch_version = 3,\n    },\n",
               "");
  // ABI 13 also lacks the primary states. Everything from that table up to the lexer is removed,
  // then the field that refers to it.
  if (abi == 13) {
    const size_t from = g.find("static const TSStateId ts_primary_state_ids");
    const size_t to = g.find("static bool ts_lex(");
    g.erase(from, to - from);
    replace_once(g, "    .primary_state_ids = ts_primary_state_ids,\n", "");
  }
  return g;
}

// Feeds the golden lexer text back in, so a mismatch points at the other parts of the output and
// not at the lexer renderer.
std::string render_example(const Example& ex, unsigned abi) {
  const std::string lexer = golden_lexer();
  return render_c_code_with_lexer(ex.input(abi),
                                  [&](std::string& out, const std::function<std::string(Symbol)>& id) {
                                    // The lexer callback must be given the same identifiers that
                                    // the enum uses, including the special name for end of input.
                                    EXPECT_EQ(id(Symbol::terminal(2)), "sym_identifier");
                                    EXPECT_EQ(id(Symbol::end()), "ts_builtin_sym_end");
                                    out += lexer;
                                  });
}

// Compiles `parser` with the runtime's parser header; returns the compiler
// output on failure.
std::string compile(const std::string& compiler, const std::string& parser, const TempDir& dir) {
  // Placed under `src/tree_sitter` so that `-I src` resolves an include of `tree_sitter/parser.h`
  // without reaching into the runtime's own directories.
  write_file(dir.path / "src/tree_sitter/parser.h", read_file(kRuntimeDir + "/src/parser.h"));
  write_file(dir.path / "src/parser.c", parser);
  // `-Werror` turns a warning into a non-zero status, so an empty result means that the file
  // compiled without any. Linking is left out: only an object file is made.
  auto r = run(compiler + " -std=c11 -Wall -Wextra -Werror -O2 -c -I" + (dir.path / "src").string() +
               " " + (dir.path / "src/parser.c").string() + " -o " + (dir.path / "parser.o").string());
  return r.status == 0 ? "" : r.output;
}

// The runtime compiled once per test run; empty on failure (with the
// compiler output in `error`).
std::string runtime_object(std::string* error) {
  // Static, so the directory with the object file lasts until the program exits and later tests
  // can link against it.
  static TempDir dir;
  static std::string object, output;
  static bool built = false;
  if (!built) {
    // Set before the attempt, so a failed build is not repeated. Later callers get the stored
    // empty path together with the stored output.
    built = true;
    const std::string path = (dir.path / "lib.o").string();
    // `lib.c` pulls in the runtime's other sources, so a single compile gives one object to link.
    auto r = run("cc -std=c11 -D_DEFAULT_SOURCE -O1 -c -I" + kRuntimeDir + "/include -I" +
                 kRuntimeDir + "/src " + kRuntimeDir + "/src/lib.c -o " + path);
    if (r.status == 0) object = path;
    output = r.output;
  }
  *error = output;
  return object;
}

}  // namespace

TEST(RenderExample, MatchesGoldenFileAtEveryAbi) {
  Example ex;
  // Starts with 15, the version stored in the golden file. The other two are compared with the
  // edited text.
  for (unsigned abi : {15u, 14u, 13u}) EXPECT_EQ(render_example(ex, abi), golden(abi)) << "ABI " << abi;
}

TEST(RenderExample, IsDeterministic) {
  Example ex;
  // Guards against output that depends on addresses or on the order of an unordered container.
  EXPECT_EQ(render_example(ex, 15), render_example(ex, 15));
}

TEST(RenderExample, CompilesWithoutWarnings) {
  Example ex;
  for (const char* cc : {"cc", "clang"}) {
    // A compiler that is not installed is passed over, so the test also runs on machines with only
    // one of them.
    if (run(std::string("command -v ") + cc).status != 0) continue;
    for (unsigned abi : {15u, 14u, 13u}) {
      TempDir dir;
      EXPECT_EQ(compile(cc, render_example(ex, abi), dir), "") << cc << " ABI " << abi;
    }
  }
}

TEST(RenderExample, ParsesWithTheRuntime) {
  // Links the rendered record with the runtime and parses two inputs.
  const std::string driver = R"DRV(#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <tree_sitter/api.h>
const TSLanguage *tree_sitter_tiny(void);
static void parse(TSParser *p, const char *src) {
  TSTree *tree = ts_parser_parse_string(p, NULL, src, (uint32_t)strlen(src));
  char *s = ts_node_string(ts_tree_root_node(tree));
  printf("%s\n", s);
  free(s);
  ts_tree_delete(tree);
}
int main(void) {
  TSParser *p = ts_parser_new();
  if (!ts_parser_set_language(p, tree_sitter_tiny())) { printf("rejected\n"); return 1; }
  printf("abi %u\n", ts_language_abi_version(tree_sitter_tiny()));
  parse(p, "(abc def)");
  parse(p, "( abc )");
  ts_parser_delete(p);
  return 0;
}
)DRV";
  // One directory serves all three rounds. `parser.c` is overwritten each time, while each program
  // gets its own name.
  Example ex;
  TempDir dir;
  write_file(dir.path / "driver.c", driver);
  const std::string inc = " -I" + kRuntimeDir + "/include -I" + kRuntimeDir + "/src";
  std::string error;
  const std::string lib = runtime_object(&error);
  // Nothing can be linked without the runtime object, so the test stops here and shows the
  // compiler's message.
  ASSERT_FALSE(lib.empty()) << error;
  for (unsigned abi : {15u, 14u, 13u}) {
    write_file(dir.path / "src/tree_sitter/parser.h", read_file(kRuntimeDir + "/src/parser.h"));
    write_file(dir.path / "src/parser.c", render_example(ex, abi));
    const std::string exe = (dir.path / ("driver" + std::to_string(abi))).string();
    auto build = run("cc -std=c11 -O1" + inc + " -I" + (dir.path / "src").string() + " " +
                     (dir.path / "driver.c").string() + " " + (dir.path / "src/parser.c").string() +
                     " " + lib + " -o " + exe);
    ASSERT_EQ(build.status, 0) << build.output;
    auto out = run(exe);
    // The first line shows that the runtime read the version from the rendered record. In the
    // tree, `def` appears as `(value)` through the alias of production 2, and the second input has
    // the key alone. Anonymous parentheses stay hidden, and the spaces inside the input do not
    // matter.
    EXPECT_EQ(out.output, "abi " + std::to_string(abi) +
                              "\n(document key: (identifier) (value))\n"
                              "(document key: (identifier))\n")
        << "ABI " << abi;
  }
}

TEST(RenderExample, RejectsUnsupportedAbi) {
  Example ex;
  // The nearest versions outside 13 to 15. The empty callback is enough, because an error is
  // expected and not any text.
  for (unsigned abi : {12u, 16u})
    EXPECT_THROW(render_c_code_with_lexer(ex.input(abi), [](std::string&, const auto&) {}),
                 GenerateError);
}

// ------------------------------------------------------ naming, escaping

TEST(RenderText, SanitizeIdentifier) {
  // A name gets an underscore in front of it when a word character or another name precedes it,
  // but none behind it when a word character follows: `a.b` becomes `a_DOTb`. An underscore that
  // is already there is not doubled, as in `_LPAREN`. A space is named only when it is the whole
  // string and dropped otherwise, so `a b` gives `ab` and two spaces give nothing.
  const std::pair<const char*, const char*> cases[] = {
      {"(", "LPAREN"},        {"<=", "LT_EQ"},           {"->", "DASH_GT"},
      {"...", "DOT_DOT_DOT"}, {"a.b", "a_DOTb"},         {"(_", "LPAREN_"},
      {"_(", "_LPAREN"},      {"=a", "EQa"},             {"a=", "a_EQ"},
      {"_expr", "_expr"},     {"\xc3\xa9", "u00e9"},     {"a\xc3\xa9=", "au00e9_EQ"},
      {" ", "SPACE"},         {"a b", "ab"},             {"  ", ""},
      {"\n", "LF"},           {"\r\t", "CR_TAB"},        {"\x01", "SOH"},
      {"\x0b", "VTAB"},       {"\x1f", "US"},            {"\x7f", "DEL"},
      {"\xef\xbb\xbf", "BOM"}, {"x\xef\xbb\xbf", "x_BOM"}, {"\xf0\x9f\x98\x80", "U0001f600"},
      {"\\|", "BSLASH_PIPE"}, {"`~", "BQUOTE_TILDE"},    {"'\"", "SQUOTE_DQUOTE"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(sanitize_identifier(in), out) << in;
  // Built with an explicit length, since the C strings in the table above would end at the NUL.
  EXPECT_EQ(sanitize_identifier(std::string("\0", 1)), "NULL");
}

TEST(RenderText, EscapeString) {
  // The question mark is escaped because two of them could begin a trigraph, which `-std=c11`
  // still recognises. A C1 control is written as its separate UTF-8 bytes, so U+0085 becomes two
  // hex escapes, while U+00A0 just above that range gets a universal character name.
  const std::pair<const char*, const char*> cases[] = {
      {"\"", "\\\""},    {"?", "\\?"},          {"\\", "\\\\"},        {"\a\b\v\f", "\\a\\b\\v\\f"},
      {"\n\r\t", "\\n\\r\\t"}, {"\x01\x1f", "\\x01\\x1f"},
      {"\xc3\xa9", "\\u00e9"}, {"\xf0\x9f\x98\x80", "\\U0001f600"}, {"a b'", "a b'"},
      // No universal character name stands for DEL or a C1 control.
      {"\x7f", "\\x7f"}, {"\xc2\x85", "\\xc2\\x85"}, {"\xc2\xa0", "\\u00a0"},
      // A hex digit after a hex escape starts a new literal; other letters do not.
      {"\x01" "a", "\\x01\"\"a"}, {"\x7f" "F", "\\x7f\"\"F"}, {"\x01g", "\\x01g"},
      {"\x01\x02", "\\x01\\x02"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(escape_string(in), out) << in;
  // NUL is a one-digit octal escape: an octal digit after it starts a new literal.
  EXPECT_EQ(escape_string(std::string("\0", 1)), "\\0");
  // Without the break, C would read `\07` as one octal escape and lose a character. The digit 8 is
  // not octal, so it may follow directly.
  EXPECT_EQ(escape_string(std::string("\0" "7", 2)), "\\0\"\"7");
  EXPECT_EQ(escape_string(std::string("\0" "8", 2)), "\\08");
}

namespace {

// A grammar with the naming cases: three `(` tokens, two names that
// sanitize alike, a rule with a default alias that matches another rule, a
// hidden supertype, and aliases with and without a matching symbol.
struct Naming {
  SyntaxGrammar syntax;
  LexicalGrammar lexical;
  AliasMap aliases;
  SupertypeSymbolMap supertypes;
  Tables tables;

  Naming() {
    // The three equal tokens are at indexes 0, 1 and 4. The gap shows that suffixes count the
    // earlier uses of a name and do not depend on the tokens being neighbours.
    lexical.variables = {{"(", VariableType::Anonymous, 0, 0},
                         {"(", VariableType::Anonymous, 0, 0},
                         {"a.b", VariableType::Anonymous, 0, 0},
                         {"a_DOTb", VariableType::Anonymous, 0, 0},
                         {"(", VariableType::Anonymous, 0, 0},
                         {"num", VariableType::Named, 0, 0}};
    // Productions are left empty except for y, which gets one below. The tables are filled by
    // hand, so the renderer needs these rules for names, kinds and aliases.
    syntax.variables = {{"x", VariableType::Named, {}},
                        {"y", VariableType::Named, {}},
                        {"_value", VariableType::Hidden, {}},
                        {"z", VariableType::Named, {}}};
    syntax.supertype_symbols = {Symbol::non_terminal(2)};
    // Rule x is shown as `y`, the name of another rule, so the two have to become one public
    // symbol.
    aliases[Symbol::non_terminal(0)] = Alias{"y", true};
    // z appears once aliased as `fresh` (no such symbol) and once as `x`.
    ProductionStep a, b;
    // Both steps are the same rule and differ only in the alias. That puts z in the alias map with
    // three names: its own and these two.
    a.symbol = b.symbol = Symbol::non_terminal(3);
    a.alias = Alias{"fresh", false};
    b.alias = Alias{"y", true};
    syntax.variables[1].productions = {Production{{a, b}, 0}};
    // The first child is a plain symbol and the second is known only by its alias. The alias has
    // to be turned back into a symbol, here `sym_y`.
    supertypes[Symbol::non_terminal(2)] = {ChildType{false, Symbol::terminal(5), {}},
                                           ChildType{true, {}, Alias{"y", true}}};

    ParseTable& t = tables.parse_table;
    // Numbers follow this order: end is 0, the tokens are 1 to 6 and the rules 7 to 10. The one
    // new alias therefore becomes 11.
    t.symbols = {Symbol::end()};
    for (uint32_t i = 0; i < 6; i++) t.symbols.push_back(Symbol::terminal(i));
    for (uint32_t i = 0; i < 4; i++) t.symbols.push_back(Symbol::non_terminal(i));
    // Production 0 stays empty and prints as a zero row. Production 1 holds the two aliases in
    // child order.
    t.production_infos.resize(2);
    t.production_infos[1].alias_sequence = {Alias{"fresh", false}, Alias{"y", true}};
    t.max_aliased_production_length = 2;
    t.external_lex_states = {TokenSet()};
    t.states.resize(3);
    // State 2 keeps the default core 0, so it shares a core with state 0, and the table of primary
    // states reads 0, 1, 0.
    t.states[1].core_id = 1;
    ParseTableEntry recover;
    recover.actions = {ParseAction::recover()};
    recover.reusable = false;
    for (Symbol s : t.symbols)
      if (!s.is_non_terminal()) t.states[0].terminal_entries[s] = recover;
    // Gotos on all four rules. The expected large state count is 2, so this row goes into the
    // large table and state 2 is the first small one.
    for (uint32_t i = 0; i < 4; i++)
      t.states[1].nonterminal_entries[Symbol::non_terminal(i)] = GotoAction{false, 2};
    // State 2 is small: End and `)` share one list, and a goto.
    ParseTableEntry reduce;
    // A negative dynamic precedence checks that the sign reaches the `REDUCE` text.
    reduce.actions = {ParseAction::reduce(Symbol::non_terminal(1), 2, -3, 1)};
    // Added before the entry for end of input, yet the expected group lists the end first: the
    // output follows symbol order, not the order of insertion.
    t.states[2].terminal_entries[Symbol::terminal(4)] = reduce;
    t.states[2].terminal_entries[Symbol::end()] = reduce;
    t.states[2].nonterminal_entries[Symbol::non_terminal(3)] = GotoAction{false, 1};
  }

  // Leaves the semantic version unset, unlike the other two fixtures.
  std::string render(unsigned abi = 15) const {
    RenderInput in;
    in.name = "naming";
    in.tables = &tables;
    in.syntax = &syntax;
    in.lexical = &lexical;
    in.default_aliases = &aliases;
    in.supertype_symbol_map = &supertypes;
    in.abi_version = abi;
    return render_c_code_with_lexer(in, [](std::string& out, const auto&) {
      // A stub is enough, since these tests never run the lexer. The casts to void keep `-Wextra
      // -Werror` from failing on unused parameters.
      out += "static bool ts_lex(TSLexer *lexer, TSStateId state) { (void)lexer; (void)state; return false; }\n\n";
    });
  }
};

// Returns the text from `start` through the first `};` line, including the newline. Inner rows end
// in `},` and so do not cut it short. A missing start gives an empty string, which then fails the
// comparison with the expected text.
std::string section(const std::string& text, const std::string& start) {
  const size_t from = text.find(start);
  if (from == std::string::npos) return "";
  const size_t to = text.find("};\n", from);
  return text.substr(from, to + 3 - from);
}

}  // namespace

TEST(RenderNaming, IdentifiersAreMadeUniqueInListOrder) {
  const std::string c = Naming().render();
  // The first use of an identifier has no suffix and the second gets 2. The alias `fresh` follows
  // all symbols, while the alias `y` has no entry because it reuses an existing symbol.
  EXPECT_EQ(section(c, "enum ts_symbol_identifiers"),
            "enum ts_symbol_identifiers {\n"
            "  anon_sym_LPAREN = 1,\n"
            "  anon_sym_LPAREN2 = 2,\n"
            "  anon_sym_a_DOTb = 3,\n"
            "  anon_sym_a_DOTb2 = 4,\n"
            "  anon_sym_LPAREN3 = 5,\n"
            "  sym_num = 6,\n"
            "  sym_x = 7,\n"
            "  sym_y = 8,\n"
            "  sym__value = 9,\n"
            "  sym_z = 10,\n"
            "  anon_alias_sym_fresh = 11,\n"
            "};\n");
}

TEST(RenderNaming, PublicSymbolMapMergesEqualNames) {
  const std::string c = Naming().render();
  const std::string map = section(c, "static const TSSymbol ts_symbol_map[]");
  // Merging goes by the original name and not by the identifier. The three `(` tokens map to the
  // first of them, but `a.b` and `a_DOTb` are different names that merely sanitize alike, so the
  // second keeps its own public symbol.
  for (const char* line : {"[anon_sym_LPAREN] = anon_sym_LPAREN,", "[anon_sym_LPAREN2] = anon_sym_LPAREN,",
                           "[anon_sym_LPAREN3] = anon_sym_LPAREN,", "[anon_sym_a_DOTb2] = anon_sym_a_DOTb2,",
                           "[sym_x] = sym_y,", "[sym_y] = sym_y,",
                           "[anon_alias_sym_fresh] = anon_alias_sym_fresh,"})
    EXPECT_NE(map.find(line), std::string::npos) << line;
  // x is displayed under its default alias and takes its flags.
  EXPECT_NE(c.find("[sym_x] = \"y\","), std::string::npos);
  // The rule is hidden but still named, and it is marked as a supertype.
  EXPECT_NE(c.find("[sym__value] = {\n    .visible = false,\n    .named = true,\n    .supertype = true,\n  },"),
            std::string::npos);
  // Of the two aliases used, only `fresh` needs a symbol of its own.
  EXPECT_NE(c.find("#define ALIAS_COUNT 1\n"), std::string::npos);
}

TEST(RenderNaming, AliasesReuseMatchingSymbols) {
  const std::string c = Naming().render();
  // `y` matches the symbol y (and x, whose default alias it is): the first
  // match in list order, x, is mapped to y.
  EXPECT_EQ(section(c, "static const TSSymbol ts_alias_sequences"),
            "static const TSSymbol ts_alias_sequences[PRODUCTION_ID_COUNT][MAX_ALIAS_SEQUENCE_LENGTH] = {\n"
            "  [0] = {0},\n"
            "  [1] = {\n"
            "    [0] = anon_alias_sym_fresh,\n"
            "    [1] = sym_y,\n"
            "  },\n"
            "};\n");
  // Each row gives the symbol, how many names follow, and then the names, starting with the symbol
  // itself. The final 0 ends the list.
  EXPECT_EQ(section(c, "static const uint16_t ts_non_terminal_alias_map"),
            "static const uint16_t ts_non_terminal_alias_map[] = {\n"
            "  sym_z, 3,\n"
            "    sym_z,\n"
            "    anon_alias_sym_fresh,\n"
            "    sym_y,\n"
            "  0,\n"
            "};\n");
}

TEST(RenderNaming, SupertypeRowsExpandDefaultAliases) {
  const std::string c = Naming().render();
  // The second child is stored only as the alias `y`, and the row has to show a real symbol. Index
  // 0 and length 2 in the slice table describe this row.
  EXPECT_EQ(section(c, "static const TSSymbol ts_supertype_map_entries"),
            "static const TSSymbol ts_supertype_map_entries[] = {\n"
            "  [0] =\n"
            "    sym_num,\n"
            "    sym_y,\n"
            "};\n");
  EXPECT_NE(c.find("  [sym__value] = {.index = 0, .length = 2},\n"), std::string::npos);
  EXPECT_NE(c.find("#define SUPERTYPE_COUNT 1\n"), std::string::npos);
  // ABI 14 drops the supertype tables and sets the count to 0, but the flag in the symbol metadata
  // remains.
  const std::string abi14 = Naming().render(14);
  EXPECT_EQ(abi14.find("ts_supertype"), std::string::npos);
  EXPECT_NE(abi14.find("#define SUPERTYPE_COUNT 0\n"), std::string::npos);
  EXPECT_NE(abi14.find(".supertype = true,"), std::string::npos);
}

TEST(RenderNaming, SmallStateGroupsBySizeThenSymbolOrder) {
  const std::string c = Naming().render();
  EXPECT_NE(c.find("#define LARGE_STATE_COUNT 2\n"), std::string::npos);
  // The first number is the count of groups. Each group is a value, the number of symbols sharing
  // it, and those symbols. The group of one comes before the group of two, although it is a goto
  // and the other holds actions.
  EXPECT_EQ(section(c, "static const uint16_t ts_small_parse_table[]"),
            "static const uint16_t ts_small_parse_table[] = {\n"
            "  [0] = 2,\n"
            "    STATE(1), 1,\n"
            "      sym_z,\n"
            "    ACTIONS(3), 2,\n"
            "      ts_builtin_sym_end,\n"
            "      anon_sym_LPAREN3,\n"
            "};\n");
  // The list starts at 3 because the recover list before it takes slots 1 and 2: a header and one
  // action.
  EXPECT_NE(c.find("  [3] = {.entry = {.count = 1, .reusable = true}}, REDUCE(sym_y, 2, -3, 1),\n"),
            std::string::npos);
  EXPECT_NE(c.find("  [SMALL_STATE(2)] = 0,\n"), std::string::npos);
  // State 2 shares state 0's core.
  EXPECT_NE(c.find("ts_primary_state_ids[STATE_COUNT] = {\n  [0] = 0,\n  [1] = 1,\n  [2] = 0,\n};"),
            std::string::npos);
}

TEST(RenderNaming, TooManyActionEntriesAreAnError) {
  // Each state reduces with a dynamic precedence of its own: 40,000 lists of
  // two entries, past what a 16-bit index reaches.
  Naming n;
  auto& states = n.tables.parse_table.states;
  // Each list takes a header and one action, so 40,000 of them need 80,000 slots, well past the
  // limit of 65,536.
  for (int32_t i = 0; i < 40000; i++) {
    ParseState s;
    // Taken before the state is appended, so the id equals the index it is about to get.
    s.id = static_cast<ParseStateId>(states.size());
    ParseTableEntry reduce;
    // The loop counter is the dynamic precedence, which makes each list different. Equal lists
    // would be shared and take up only two slots altogether.
    reduce.actions = {ParseAction::reduce(Symbol::non_terminal(1), 2, i, 1)};
    s.terminal_entries[Symbol::terminal(4)] = reduce;
    states.push_back(std::move(s));
  }
  // A plain try block is used because the message is checked as well as the type. `FAIL` reports
  // the case in which nothing was thrown.
  try {
    n.render();
    FAIL() << "rendered";
  } catch (const GenerateError& e) {
    EXPECT_NE(std::string(e.what()).find("more than 65536 parse action entries"), std::string::npos)
        << e.what();
  }
}

TEST(RenderNaming, CompilesWithoutWarnings) {
  TempDir dir;
  // Compiling catches identifiers that collide or are undeclared, which the text comparisons above
  // would not notice by themselves.
  EXPECT_EQ(compile("cc", Naming().render(), dir), "");
}

namespace {

// Word token, keyword, reserved-word sets, external tokens (one with an
// internal twin), a non-terminal extra and the less common actions.
struct Features {
  SyntaxGrammar syntax;
  LexicalGrammar lexical;
  AliasMap aliases;
  SupertypeSymbolMap supertypes;
  Tables tables;

  Features() {
    // These indexes refer to the positions in the lexical variables that follow.
    const Symbol ident = Symbol::terminal(0), kw_if = Symbol::terminal(1),
                 semi = Symbol::terminal(2), comment = Symbol::terminal(3);
    lexical.variables = {{"identifier", VariableType::Named, 0, 0},
                         {"if", VariableType::Anonymous, 0, 0},
                         {";", VariableType::Anonymous, 0, 0},
                         {"comment", VariableType::Named, 0, 0}};
    ExternalToken heredoc, ext_semi;
    heredoc.name = "heredoc";
    ext_semi.name = ";";
    ext_semi.kind = VariableType::Anonymous;
    // Ties the external `;` to the token the internal lexer knows. It then needs no symbol of its
    // own and is left out of the symbol list below, while still getting its own external token
    // number.
    ext_semi.corresponding_internal_token = semi;
    // The order sets the external indexes: `heredoc` is 0 and `;` is 1, in the enum as well as in
    // the scanner state rows.
    syntax.external_tokens = {heredoc, ext_semi};
    syntax.variables = {{"program", VariableType::Named, {}},
                        {"stmt", VariableType::Named, {}},
                        {"program_repeat1", VariableType::Auxiliary, {}}};
    syntax.word_token = ident;
    tables.word_token = ident;

    ParseTable& t = tables.parse_table;
    // The first six entries are tokens, which gives the expected `TOKEN_COUNT` of 6. The external
    // `;` is not among them.
    t.symbols = {Symbol::end(), ident, kw_if, semi, comment, Symbol::external(0),
                 Symbol::non_terminal(0), Symbol::non_terminal(1), Symbol::non_terminal(2)};
    t.production_infos.resize(1);
    // Set 0 stays empty and means that no external token is valid. It is not printed, because C
    // zero-fills a row that has no initialiser.
    t.external_lex_states.resize(2);
    t.external_lex_states[1].insert(Symbol::external(0));
    t.external_lex_states[1].insert(Symbol::external(1));
    t.states.resize(5);
    for (uint32_t i = 0; i < 5; i++) t.states[i].core_id = i;
    // Takes a whole list of actions, so that state 3 can hold a reduction and a shift for the same
    // symbol.
    auto set = [&](uint32_t st, Symbol sym, std::vector<ParseAction> actions, bool reusable = true) {
      ParseTableEntry e;
      e.actions = std::move(actions);
      e.reusable = reusable;
      t.states[st].terminal_entries[sym] = e;
    };
    for (Symbol sym : {ident, kw_if, semi, comment, Symbol::external(0), Symbol::end()})
      set(0, sym, {ParseAction::recover()}, false);
    set(1, ident, {ParseAction::shift(2, false)});
    set(1, kw_if, {ParseAction::shift(3, true)});
    set(1, comment, {ParseAction::shift_extra()});
    set(1, Symbol::external(0), {ParseAction::shift(2, false)});
    t.states[1].nonterminal_entries[Symbol::non_terminal(0)] = GotoAction{false, 4};
    // With the first member true, the target number is not used: the goto leads back to the state
    // itself, so this prints as `STATE(1)` and not `STATE(0)`.
    t.states[1].nonterminal_entries[Symbol::non_terminal(1)] = GotoAction{true, 0};
    set(2, Symbol::end_of_nonterminal_extra(), {ParseAction::reduce(Symbol::non_terminal(1), 1, 0, 0)});
    set(3, Symbol::end(), {ParseAction::reduce(Symbol::non_terminal(2), 2, 5, 0), ParseAction::shift(1, false)});
    set(3, semi, {ParseAction::shift(4, false)}, false);
    // States 3 and 4 have different reserved sets, which become sets 1 and 2. Number 0 is left for
    // states without any.
    t.states[3].reserved_words.insert(kw_if);
    t.states[3].external_lex_state_id = 1;
    set(4, Symbol::end(), {ParseAction::accept()});
    // Inserted in the opposite order to the expected output, which lists the identifier first
    // because it comes first in symbol order.
    t.states[4].reserved_words.insert(kw_if);
    t.states[4].reserved_words.insert(ident);
    // The number is only printed. The stub lexer has no states, so it need not exist.
    t.states[4].lex_state_id = 7;
  }

  std::string render(unsigned abi) const {
    RenderInput in;
    in.name = "features";
    in.tables = &tables;
    in.syntax = &syntax;
    in.lexical = &lexical;
    in.default_aliases = &aliases;
    in.supertype_symbol_map = &supertypes;
    in.abi_version = abi;
    // 255 is the largest value a byte can hold, so the patch number is tested at its upper end.
    in.semantic_version = SemanticVersion{0, 23, 255};
    return render_c_code_with_lexer(in, [](std::string& out, const auto&) {
      // Both functions are needed for compiling, because with a word token the language record
      // also refers to `ts_lex_keywords`.
      out += "static bool ts_lex(TSLexer *lexer, TSStateId state) { (void)lexer; (void)state; return false; }\n\n"
             "static bool ts_lex_keywords(TSLexer *lexer, TSStateId state) { (void)lexer; (void)state; return false; }\n\n";
    });
  }
};

}  // namespace

TEST(RenderFeatures, LexModesReservedWordsAndExternals) {
  const std::string c = Features().render(15);
  // State 2 has an entry only for the end of a non-terminal extra. Its lex state is therefore -1,
  // which tells the runtime to supply that end without running the lexer. Fields of other states
  // that are 0 are left out, apart from the lex state.
  EXPECT_EQ(section(c, "static const TSLexerMode ts_lex_modes"),
            "static const TSLexerMode ts_lex_modes[STATE_COUNT] = {\n"
            "  [0] = {.lex_state = 0},\n"
            "  [1] = {.lex_state = 0},\n"
            "  [2] = {(TSStateId)(-1),},\n"
            "  [3] = {.lex_state = 0, .external_lex_state = 1, .reserved_word_set_id = 1},\n"
            "  [4] = {.lex_state = 7, .reserved_word_set_id = 2},\n"
            "};\n");
  // The array has three rows because set 0 counts as well, but the empty row is not printed. The
  // shorter set 1 is filled up with zeros by C.
  EXPECT_EQ(section(c, "static const TSSymbol ts_reserved_words"),
            "static const TSSymbol ts_reserved_words[3][MAX_RESERVED_WORD_SET_SIZE] = {\n"
            "  [1] = {\n"
            "    anon_sym_if,\n"
            "  },\n"
            "  [2] = {\n"
            "    sym_identifier,\n"
            "    anon_sym_if,\n"
            "  },\n"
            "};\n");
  // `section` is called once per table and the results are joined, so one comparison covers all
  // three. The external `;` has its own token number but maps to the internal symbol.
  EXPECT_EQ(section(c, "enum ts_external_scanner_symbol_identifiers") +
                section(c, "static const TSSymbol ts_external_scanner_symbol_map") +
                section(c, "static const bool ts_external_scanner_states"),
            "enum ts_external_scanner_symbol_identifiers {\n"
            "  ts_external_token_heredoc = 0,\n"
            "  ts_external_token_SEMI = 1,\n"
            "};\n"
            "static const TSSymbol ts_external_scanner_symbol_map[EXTERNAL_TOKEN_COUNT] = {\n"
            "  [ts_external_token_heredoc] = sym_heredoc,\n"
            "  [ts_external_token_SEMI] = anon_sym_SEMI,\n"
            "};\n"
            "static const bool ts_external_scanner_states[2][EXTERNAL_TOKEN_COUNT] = {\n"
            "  [1] = {\n"
            "    [ts_external_token_heredoc] = true,\n"
            "    [ts_external_token_SEMI] = true,\n"
            "  },\n"
            "};\n");
  // The action indexes follow from the list lengths. Recover is at 1, and the lists of one action
  // at 3, 5, 7 and 9 take two slots each. The list of two at 11 takes three, so the next begins at
  // 14. The identifier and `heredoc` have equal lists and share index 3.
  for (const char* text :
       {"#define TOKEN_COUNT 6\n", "#define EXTERNAL_TOKEN_COUNT 2\n",
        "#define MAX_RESERVED_WORD_SET_SIZE 2\n", "#define LARGE_STATE_COUNT 2\n",
        "void *tree_sitter_features_external_scanner_create(void);\n",
        "void tree_sitter_features_external_scanner_deserialize(void *, const char *, unsigned);\n\n"
        "#ifdef TREE_SITTER_HIDE_SYMBOLS\n",
        "    .keyword_lex_fn = ts_lex_keywords,\n    .keyword_capture_token = sym_identifier,\n"
        "    .external_scanner = {\n      &ts_external_scanner_states[0][0],\n",
        "      tree_sitter_features_external_scanner_deserialize,\n    },\n"
        "    .primary_state_ids = ts_primary_state_ids,\n",
        "    .reserved_words = &ts_reserved_words[0][0],\n    .max_reserved_word_set_size = 2,\n",
        "      .minor_version = 23,\n      .patch_version = 255,\n",
        // Large state 1: gotos first (a non-terminal extra goes to the state
        // itself), then tokens by number.
        "  [STATE(1)] = {\n    [sym_program] = STATE(4),\n    [sym_stmt] = STATE(1),\n"
        "    [sym_identifier] = ACTIONS(3),\n    [anon_sym_if] = ACTIONS(5),\n"
        "    [sym_comment] = ACTIONS(7),\n    [sym_heredoc] = ACTIONS(3),\n  },\n",
        "  [5] = {.entry = {.count = 1, .reusable = true}}, SHIFT_REPEAT(3),\n",
        "  [7] = {.entry = {.count = 1, .reusable = true}}, SHIFT_EXTRA(),\n",
        "  [0] = 1,\n    ACTIONS(9), 1,\n      ts_builtin_sym_end,\n",
        "  [11] = {.entry = {.count = 2, .reusable = true}}, REDUCE(aux_sym_program_repeat1, 2, 5, 0), SHIFT(1),\n",
        "  [14] = {.entry = {.count = 1, .reusable = false}}, SHIFT(4),\n"})
    EXPECT_NE(c.find(text), std::string::npos) << text;

  // For ABI 14 the reserved word table and its fields disappear, but the macro for the set size is
  // still defined.
  const std::string c14 = Features().render(14);
  EXPECT_EQ(c14.find("reserved_word"), std::string::npos);
  EXPECT_NE(c14.find("#define MAX_RESERVED_WORD_SET_SIZE 2\n"), std::string::npos);
  EXPECT_NE(c14.find("  [3] = {.lex_state = 0, .external_lex_state = 1},\n"), std::string::npos);
}

TEST(RenderFeatures, CompilesWithoutWarningsAtEveryAbi) {
  for (const char* cc : {"cc", "clang"}) {
    if (run(std::string("command -v ") + cc).status != 0) continue;
    for (unsigned abi : {15u, 14u, 13u}) {
      TempDir dir;
      EXPECT_EQ(compile(cc, Features().render(abi), dir), "") << cc << " ABI " << abi;
    }
  }
}

// ------------------------------------------------------------ end to end

namespace {

// Runs the generator on the example grammar; returns nullopt (after
// skipping) while some pass is still missing.
std::optional<std::string> generate_example(const TempDir& dir, unsigned abi, bool* skip) {
  // The grammar is copied so that the `tree-sitter.json` written next to it supplies the version.
  // It has to be 1.2.3, as in the golden file.
  fs::copy_file(kDataDir + "/render_example_grammar.js", dir.path / "grammar.js",
                fs::copy_options::overwrite_existing);
  write_file(dir.path / "tree-sitter.json", "{\"metadata\": {\"version\": \"1.2.3\"}}\n");
  auto r = run(std::string(QM_GENERATE_EXE) + " " + (dir.path / "grammar.js").string() +
               " --abi " + std::to_string(abi) + " -o " + (dir.path / "out").string());
  // Looked for before the status is checked, so that an unfinished pass leads to a skip and not a
  // failure. `skip` is only ever set to true here, so the caller has to start it at false.
  if (r.output.find("not implemented yet") != std::string::npos) {
    *skip = true;
    return std::nullopt;
  }
  // Does not stop on failure. The file is still read, and if it is missing the caller compares an
  // empty string.
  EXPECT_EQ(r.status, 0) << r.output;
  return read_file(dir.path / "out/parser.c");
}

}  // namespace

TEST(RenderEndToEnd, ExampleGrammarMatchesGoldenFile) {
  // Here the whole pipeline has to arrive at the same text as the tables built by hand in
  // `Example`, state numbers and lexer included.
  for (unsigned abi : {15u, 14u}) {
    TempDir dir;
    bool skip = false;
    auto c = generate_example(dir, abi, &skip);
    // The skip has to be issued in the test body, because the macro returns from the function it
    // stands in. It also guards the dereference below, since an empty result comes only with
    // `skip` set.
    if (skip) GTEST_SKIP() << "a pass of the pipeline is not implemented yet";
    EXPECT_EQ(*c, golden(abi)) << "ABI " << abi;
  }
}

TEST(RenderEndToEnd, FailuresLeaveNoOutputAndExitNonZero) {
  TempDir dir;
  const std::string exe = QM_GENERATE_EXE;
  const std::string out = (dir.path / "out").string();
  // JSON that breaks off in the middle, so the file exists but cannot be parsed.
  write_file(dir.path / "bad.json", "{\"name\": \"bad\", \"rules\": ");
  // A missing file, a broken file, a broken file with an unsupported ABI, an option without its
  // value, and an unknown option. All five must fail with a message.
  for (const std::string& args :
       {" " + (dir.path / "missing.json").string() + " -o " + out,
        " " + (dir.path / "bad.json").string() + " -o " + out,
        " " + (dir.path / "bad.json").string() + " --abi 12 -o " + out,
        " " + (dir.path / "bad.json").string() + " --abi", std::string(" --bogus")}) {
    auto r = run(exe + args);
    EXPECT_NE(r.status, 0) << args;
    EXPECT_FALSE(r.output.empty()) << args;
    // This is the text the C++ runtime prints for an uncaught exception, so its absence shows that
    // errors end in an ordinary message.
    EXPECT_EQ(r.output.find("terminate called"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir.path / "out/parser.c")) << args;
  }
  // An existing parser.c survives a failed run untouched.
  write_file(dir.path / "out/parser.c", "previous");
  auto r = run(exe + " " + (dir.path / "bad.json").string() + " -o " + out);
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(read_file(dir.path / "out/parser.c"), "previous");
  // Counting the directory entries also catches a temporary file left behind by the failed run.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path / "out"), fs::directory_iterator()), 1);
}

TEST(RenderEndToEnd, HelpExitsZero) {
  auto r = run(std::string(QM_GENERATE_EXE) + " --help");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.output.find("--abi"), std::string::npos);
}

TEST(RenderGenerate, GrammarVersionFromTreeSitterJson) {
  struct Case {
    const char* json;  // nullptr: no file
    // Empty with `error` false means that having no version is acceptable. With `error` true this
    // member is not looked at.
    std::optional<std::array<int, 3>> version;
    bool error;
  };
  // A pre-release suffix is accepted and dropped. An absent version or file gives no version, but
  // one that is present and malformed is an error: too few parts, a number in place of a string,
  // or broken JSON.
  const Case cases[] = {
      {"{\"metadata\": {\"version\": \"0.23.2\"}}", std::array<int, 3>{0, 23, 2}, false},
      {"{\"grammars\": [], \"metadata\": {\"version\": \"1.2.3-beta.1\"}}", std::array<int, 3>{1, 2, 3}, false},
      {"{\"metadata\": {}}", std::nullopt, false},
      {nullptr, std::nullopt, false},
      {"{\"metadata\": {\"version\": \"1.2\"}}", std::nullopt, true},
      {"{\"metadata\": {\"version\": 3}}", std::nullopt, true},
      {"{\"metadata\": ", std::nullopt, true},
  };
  for (const auto& c : cases) {
    TempDir dir;
    // The file is looked up in the grammar's directory and its parents.
    const fs::path grammar = dir.path / "sub/grammar.js";
    // The grammar lies one level below `tree-sitter.json`, so a version is found only if the
    // search climbs to the parent directory.
    write_file(grammar, "");
    if (c.json) write_file(dir.path / "tree-sitter.json", c.json);
    const std::string label = c.json ? c.json : "(no file)";
    if (c.error) {
      EXPECT_THROW(find_grammar_version(grammar.string()), GenerateError) << label;
      continue;
    }
    auto v = find_grammar_version(grammar.string());
    // Fatal on a mismatch, because the comparisons below dereference both values.
    ASSERT_EQ(v.has_value(), c.version.has_value()) << label;
    if (v) {
      EXPECT_EQ(v->major, (*c.version)[0]) << label;
      EXPECT_EQ(v->minor, (*c.version)[1]) << label;
      EXPECT_EQ(v->patch, (*c.version)[2]) << label;
    }
  }
}

TEST(RenderGenerate, AtomicWriteCreatesDirectoriesAndLeavesNoTemporaries) {
  TempDir dir;
  const std::string out = (dir.path / "a/b").string();
  write_file_atomically(out, "parser.c", "one");
  // The second write meets an existing directory and file and must replace the content. The single
  // entry counted below shows that neither write left a temporary file.
  write_file_atomically(out, "parser.c", "two");
  EXPECT_EQ(read_file(dir.path / "a/b/parser.c"), "two");
  EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 1);
}

namespace {

// The C declarations of what the tables should say, written from the
// in-memory table: per token entry (state, id, reusable, action count, then
// five numbers per action), per goto (state, id, target); -1 ends a list.
std::string expected_tables_c(const Tables& tables) {
  const ParseTable& t = tables.parse_table;
  std::map<Symbol, size_t> pos;
  // The position in the symbol list is the number the symbol has in the rendered C, so these
  // expectations can be compared with the runtime's numbers directly.
  for (size_t i = 0; i < t.symbols.size(); i++) pos[t.symbols[i]] = i;
  // The end of a non-terminal extra has no number of its own: it shares 0 with the end of input,
  // as the rendered table does. Any other symbol missing from the list makes `at` throw.
  auto id = [&](Symbol s) { return s.kind == SymbolType::EndOfNonTerminalExtra ? 0 : pos.at(s); };
  std::ostringstream tokens, gotos;
  for (size_t s = 0; s < t.states.size(); s++) {
    for (const auto& [sym, entry] : t.states[s].terminal_entries) {
      // In the `Example` tables, state 2 shifts the identifier, symbol 3, to state 6. That becomes
      // `2,3,1,1,0,6,0,0,0`: state, symbol, reusable, one action, then type 0, target 6, not
      // extra, not a repetition, and padding.
      tokens << s << "," << id(sym) << "," << entry.reusable << "," << entry.actions.size() << ",";
      for (const auto& a : entry.actions) {
        switch (a.kind) {
          // The first number is the action type as the runtime's header numbers it: shift 0,
          // reduce 1, accept 2, recover 3. Padding each action to five numbers lets the driver
          // step through the list knowing only the count.
          case ParseAction::Kind::Shift: tokens << "0," << a.state << ",0," << a.is_repetition << ",0,"; break;
          case ParseAction::Kind::ShiftExtra: tokens << "0,0,1,0,0,"; break;
          case ParseAction::Kind::Reduce:
            tokens << "1," << pos.at(a.symbol()) << "," << a.child_count << "," << a.dynamic_precedence
                   << "," << a.production_id << ",";
            break;
          case ParseAction::Kind::Accept: tokens << "2,0,0,0,0,"; break;
          case ParseAction::Kind::Recover: tokens << "3,0,0,0,0,"; break;
        }
      }
      tokens << "\n";
    }
    // An extra's goto is expected to lead to the state itself, whatever its stored target says.
    for (const auto& [sym, go] : t.states[s].nonterminal_entries)
      gotos << s << "," << id(sym) << "," << (go.is_shift_extra ? s : go.state) << ",\n";
  }
  // States are never negative, so a -1 in the state position ends the list, and an empty list is
  // still a valid C array.
  return "static const int expected_tokens[] = {\n" + tokens.str() + "-1};\n" +
         "static const int expected_gotos[] = {\n" + gotos.str() + "-1};\n";
}

// Has to follow the two arrays from `expected_tables_c` in the same source file. It spreads them
// over a grid of states and symbols, with -1 where nothing is expected, then asks the runtime for
// each cell, so surplus entries are found as well as missing or wrong ones. The scanner functions
// are stubs that satisfy the linker. The program exits with 1 if anything differs.
const char kRoundTripDriver[] = R"DRV(
#include <stdio.h>
#include <stdlib.h>
#include "language.h"
const TSLanguage *tree_sitter_roundtrip(void);
void *tree_sitter_roundtrip_external_scanner_create(void) { return NULL; }
void tree_sitter_roundtrip_external_scanner_destroy(void *p) { (void)p; }
bool tree_sitter_roundtrip_external_scanner_scan(void *p, TSLexer *l, const bool *v) { (void)p; (void)l; (void)v; return false; }
unsigned tree_sitter_roundtrip_external_scanner_serialize(void *p, char *b) { (void)p; (void)b; return 0; }
void tree_sitter_roundtrip_external_scanner_deserialize(void *p, const char *b, unsigned n) { (void)p; (void)b; (void)n; }
int main(void) {
  const TSLanguage *l = tree_sitter_roundtrip();
  unsigned states = l->state_count, symbols = l->symbol_count, errors = 0, checked = 0;
  int *token_at = malloc(sizeof(int) * states * symbols), *goto_at = malloc(sizeof(int) * states * symbols);
  for (unsigned i = 0; i < states * symbols; i++) token_at[i] = goto_at[i] = -1;
  for (int i = 0; expected_tokens[i] >= 0; i += 4 + 5 * expected_tokens[i + 3])
    token_at[expected_tokens[i] * symbols + expected_tokens[i + 1]] = i;
  for (int i = 0; expected_gotos[i] >= 0; i += 3)
    goto_at[expected_gotos[i] * symbols + expected_gotos[i + 1]] = expected_gotos[i + 2];
  for (unsigned s = 0; s < states; s++) {
    for (unsigned sym = 0; sym < symbols; sym++) {
      if (sym < l->token_count) {
        TableEntry e;
        ts_language_table_entry(l, s, sym, &e);
        int at = token_at[s * symbols + sym];
        if (at < 0) {
          if (e.action_count) { printf("state %u symbol %u: unexpected actions\n", s, sym); errors++; }
          continue;
        }
        const int *x = &expected_tokens[at];
        checked++;
        if ((int)e.action_count != x[3] || (int)e.is_reusable != x[2]) {
          printf("state %u symbol %u: %u actions (reusable %d)\n", s, sym, e.action_count, e.is_reusable);
          errors++;
          continue;
        }
        for (int k = 0; k < x[3]; k++) {
          const int *y = &x[4 + 5 * k];
          const TSParseAction *a = &e.actions[k];
          int ok = a->type == y[0];
          if (ok && y[0] == 0)
            ok = a->shift.state == y[1] && a->shift.extra == y[2] && a->shift.repetition == y[3];
          if (ok && y[0] == 1)
            ok = a->reduce.symbol == y[1] && a->reduce.child_count == y[2] &&
                 a->reduce.dynamic_precedence == y[3] && a->reduce.production_id == y[4];
          if (!ok) { printf("state %u symbol %u: action %d differs\n", s, sym, k); errors++; }
        }
      } else {
        unsigned got = ts_language_lookup(l, s, sym);
        int want = goto_at[s * symbols + sym];
        if (want >= 0) checked++;
        if ((want < 0 && got != 0) || (want >= 0 && (int)got != want)) {
          printf("state %u symbol %u: goto %u, expected %d\n", s, sym, got, want);
          errors++;
        }
      }
    }
  }
  printf("checked %u, errors %u\n", checked, errors);
  return errors != 0;
}
)DRV";

}  // namespace

TEST(RenderEndToEnd, TablesRoundTripThroughTheRuntimeLookup) {
  // Every (state, symbol) of the rendered tables, read back the way the
  // runtime reads them, must give the in-memory actions and gotos.
  Tables tables;
  std::string parser;
  try {
    // Runs the passes in this process and not through the executable, because the test needs the
    // in-memory tables to compare with.
    auto input = parse_grammar(load_grammar_json(kDataDir + "/render_roundtrip_grammar.js"));
    auto prepared = prepare_grammar(input);
    auto info = get_variable_info(prepared.syntax, prepared.lexical, prepared.simple_aliases);
    check_node_types(prepared.syntax, prepared.lexical, prepared.simple_aliases, info);
    auto supertypes = get_supertype_symbol_map(prepared.syntax, prepared.simple_aliases, info);
    tables = build_tables(prepared.syntax, prepared.lexical, prepared.simple_aliases, info,
                          prepared.inlines);
    RenderInput in;
    // The input borrows pointers to values local to this block, so rendering has to finish inside
    // it. `tables` and `parser` are declared outside because they are used afterwards.
    in.name = input.name;
    in.tables = &tables;
    in.syntax = &prepared.syntax;
    in.lexical = &prepared.lexical;
    in.default_aliases = &prepared.simple_aliases;
    in.supertype_symbol_map = &supertypes;
    in.abi_version = 15;
    parser = render_c_code(in);
  } catch (const GenerateError& e) {
    // Only an unfinished pass leads to a skip. Any other error is thrown on and fails the test.
    if (std::string(e.what()).find("not implemented yet") != std::string::npos)
      GTEST_SKIP() << e.what();
    throw;
  }
  // Makes sure the grammar gives a table large enough for the comparison to mean something.
  ASSERT_GT(tables.parse_table.states.size(), 20u);
  TempDir dir;
  write_file(dir.path / "src/tree_sitter/parser.h", read_file(kRuntimeDir + "/src/parser.h"));
  write_file(dir.path / "src/parser.c", parser);
  write_file(dir.path / "driver.c", expected_tables_c(tables) + kRoundTripDriver);
  const std::string exe = (dir.path / "driver").string();
  std::string error;
  const std::string lib = runtime_object(&error);
  ASSERT_FALSE(lib.empty()) << error;
  auto build = run("cc -std=c11 -O1 -I" + kRuntimeDir + "/include -I" + kRuntimeDir + "/src -I" +
                   (dir.path / "src").string() + " " + (dir.path / "driver.c").string() + " " +
                   (dir.path / "src/parser.c").string() + " " + lib + " -o " + exe);
  ASSERT_EQ(build.status, 0) << build.output;
  auto out = run(exe);
  EXPECT_EQ(out.status, 0) << out.output;
  EXPECT_NE(out.output.find(", errors 0\n"), std::string::npos) << out.output;
  const size_t at = out.output.find("checked ");
  ASSERT_NE(at, std::string::npos) << out.output;
  // The offset 8 is the length of `checked `, and `stoul` stops at the comma after the number.
  // Without this lower bound, a driver that compared nothing would pass with no errors.
  EXPECT_GT(std::stoul(out.output.substr(at + 8)), 200u) << out.output;
}

TEST(RenderEndToEnd, AwkwardNamesCompileAndReadBackUnchanged) {
  // Token and alias names that C escapes mishandle (a hex escape that would
  // swallow the next letter, NUL before a digit, DEL and C1 controls that no
  // universal character name may stand for), and names that sanitize alike.
  TempDir dir;
  // The raw string leaves the backslashes to JavaScript, so `'\x01a'` reaches the grammar as two
  // characters. The externals `é` and `u00e9` both sanitize to `u00e9`, and the aliases `a b` and
  // `ab` both to `ab`.
  write_file(dir.path / "grammar.js", R"JS(module.exports = grammar({
  name: 'awkward',
  externals: $ => [$['\u00e9'], $['u00e9']],
  rules: {
    s: $ => repeat(choice('\x7f', '\u0085', '\x01a', '\x01g', '\x001', '\x008', '\u00a0?',
      $.q, seq('(', alias($.q, 'a b')), seq(')', alias($.q, 'ab')), $['\u00e9'], $['u00e9'])),
    q: $ => 'q',
  },
});
)JS");
  write_file(dir.path / "tree-sitter.json", "{\"metadata\": {\"version\": \"1.0.0\"}}\n");
  auto gen = run(std::string(QM_GENERATE_EXE) + " " + (dir.path / "grammar.js").string() +
                 " -o " + (dir.path / "src").string());
  ASSERT_EQ(gen.status, 0) << gen.output;
  const std::string parser = read_file(dir.path / "src/parser.c");
  for (const char* cc : {"cc", "clang"}) {
    if (run(std::string("command -v ") + cc).status != 0) continue;
    // `compile` writes its own copy of the sources, so a separate directory leaves the generated
    // `src` as it is for the driver.
    TempDir build;
    EXPECT_EQ(compile(cc, parser, build), "") << cc;
  }

  // Every name, read back through the runtime, byte for byte.
  write_file(dir.path / "driver.c", R"DRV(#include <stdbool.h>
#include <stdio.h>
#include <tree_sitter/api.h>
#include <tree_sitter/parser.h>
const TSLanguage *tree_sitter_awkward(void);
void *tree_sitter_awkward_external_scanner_create(void) { return NULL; }
void tree_sitter_awkward_external_scanner_destroy(void *p) { (void)p; }
bool tree_sitter_awkward_external_scanner_scan(void *p, TSLexer *l, const bool *v) {
  (void)p; (void)l; (void)v; return false;
}
unsigned tree_sitter_awkward_external_scanner_serialize(void *p, char *b) { (void)p; (void)b; return 0; }
void tree_sitter_awkward_external_scanner_deserialize(void *p, const char *b, unsigned n) {
  (void)p; (void)b; (void)n;
}
int main(void) {
  const TSLanguage *l = tree_sitter_awkward();
  for (TSSymbol s = 1; s < ts_language_symbol_count(l); s++) {
    const char *name = ts_language_symbol_name(l, s);
    for (const unsigned char *c = (const unsigned char *)name; *c; c++) printf("%02x", *c);
    printf("\n");
  }
  return 0;
}
)DRV");
  std::string error;
  const std::string lib = runtime_object(&error);
  ASSERT_FALSE(lib.empty()) << error;
  // The driver includes the parser header by the same path as the generated file, so the header
  // has to be under `src` before the build.
  write_file(dir.path / "src/tree_sitter/parser.h", read_file(kRuntimeDir + "/src/parser.h"));
  const std::string exe = (dir.path / "driver").string();
  auto build = run("cc -std=c11 -O1 -I" + kRuntimeDir + "/include -I" + (dir.path / "src").string() +
                   " " + (dir.path / "driver.c").string() + " " + (dir.path / "src/parser.c").string() +
                   " " + lib + " -o " + exe);
  ASSERT_EQ(build.status, 0) << build.output;
  auto out = run(exe);
  // Fatal, because the output of a program that crashed would only give a confusing comparison.
  ASSERT_EQ(out.status, 0) << out.output;
  // The names as hex, in symbol order; a NUL ends a C string, so "\0" "1"
  // reads back empty.
  EXPECT_EQ(out.output,
            "7f\n"        // DEL
            "c285\n"      // U+0085
            "0161\n"      // \x01 a
            "0167\n"      // \x01 g
            "\n"          // \0 1
            "\n"          // \0 8
            "c2a03f\n"    // U+00A0 ?
            "28\n"        // (
            "29\n"        // )
            "71\n"        // q
            "c3a9\n"      // é
            "7530306539\n"  // u00e9
            "73\n"        // s
            "735f72657065617431\n"  // s_repeat1
            "612062\n"    // alias "a b"
            "6162\n");    // alias "ab"
  // The enum of external tokens makes its names unique on its own, starting again from an
  // unsuffixed first use.
  EXPECT_NE(parser.find("ts_external_token_u00e9 = 0,\n  ts_external_token_u00e92 = 1,"),
            std::string::npos);
  // The alias `a b` takes the plain identifier, so `ab` gets the suffix 2.
  EXPECT_NE(parser.find("anon_alias_sym_ab2"), std::string::npos);
}
