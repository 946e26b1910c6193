// The lexer part of parser.c for whole grammars, through every pass.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "generate_internal.h"

namespace qm {
namespace {

// QM_TEST_DATA_DIR is a macro the build has to define as a string; names are given relative to it,
// and the slash is added here.
std::string data_path(const std::string& name) { return std::string(QM_TEST_DATA_DIR) + "/" + name; }

// Binary mode keeps line endings as they are, since the result is compared byte for byte. A file
// that cannot be opened gives an empty string, so the comparison fails instead of throwing.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// From the first character-set table (or ts_lex) up to ts_lex_modes.
std::string lexer_section(const std::string& grammar) {
  GenerateOptions options;
  options.grammar_path = data_path(grammar);
  const std::string c = generate_parser_source(options, SemanticVersion{0, 0, 1});
  size_t begin = c.find("static const TSCharacterRange ");
  // A grammar without large character sets has no table, so the section then starts at the lexer
  // function itself.
  if (begin == std::string::npos) begin = c.find("static bool ts_lex(");
  const size_t end = c.find("static const TSLexerMode ts_lex_modes");
  // If a marker is absent or out of order the whole source is returned, so a failing expectation
  // prints something useful.
  if (begin == std::string::npos || end == std::string::npos || end < begin) return c;
  return c.substr(begin, end - begin);
}

TEST(LexPipeline, DemoGrammar) {
  EXPECT_EQ(lexer_section("lex_demo_grammar.json"), read_file(data_path("lex_demo_lexer.c")));
}

// t1 /\p{Lu}+/ and t2 q([\p{Lu}_--Z]a|\p{Ll}b): after `q`, "upper case or
// `_` but not `Z`" is t1's table plus one character, minus another.
TEST(LexPipeline, LargeSetWithAdditionsAndRemovals) {
  const std::string lexer = lexer_section("lex_unicode_classes_grammar.json");
  // The outer parentheses matter: the removal must apply to the table and the addition together.
  // `_` passes through the second operand, while `Z` is in the table's {'A', 'Z'} range and is
  // stopped only by the last test. The state number is part of the text, so renumbering states
  // fails this test too.
  EXPECT_NE(lexer.find("    case 3:\n"
                       "      if ((set_contains(sym_t1_character_set_1, 651, lookahead) ||\n"
                       "          lookahead == '_') &&\n"
                       "          lookahead != 'Z') ADVANCE(1);\n"),
            std::string::npos)
      << lexer;
  // rfind with position 0 can match only at the start, so this checks that the section begins with
  // the table.
  EXPECT_EQ(lexer.rfind("static const TSCharacterRange sym_t1_character_set_1[] = {\n"
                        "  {'A', 'Z'}, {0xc0, 0xd6}, {0xd8, 0xde}, {0x100, 0x100}, {0x102, 0x102},",
                        0),
            0u)
      << lexer.substr(0, 300);
}

TEST(LexPipeline, UnicodeIdentifier) {
  const std::string lexer = lexer_section("lex_unicode_identifier_grammar.json");
  EXPECT_NE(lexer.find("static const TSCharacterRange sym_identifier_character_set_1[] = {\n"
                       "  {'A', 'Z'}, {'_', '_'}, {'a', 'z'}, {0xaa, 0xaa}, {0xb5, 0xb5}, "
                       "{0xba, 0xba}, {0xc0, 0xd6}, {0xd8, 0xf6},\n"
                       "  {0xf8, 0x2c1}, "),
            std::string::npos)
      << lexer.substr(0, 400);
  EXPECT_NE(lexer.find("static const TSCharacterRange sym_identifier_character_set_2[] = {\n"),
            std::string::npos);
  // The text stops at `ADVANCE(`, which leaves the target state free to change.
  EXPECT_NE(lexer.find("if (set_contains(sym_identifier_character_set_1, 678, lookahead)) ADVANCE("),
            std::string::npos);
  EXPECT_NE(lexer.find("if (set_contains(sym_identifier_character_set_2, 729, lookahead)) ADVANCE("),
            std::string::npos);
}

// A table the library exports is the same table, visible outside Windows;
// the others stay static, and a name that is no table is an error.
TEST(LexPipeline, ExportedCharacterSetTable) {
  GenerateOptions options;
  options.grammar_path = data_path("lex_unicode_identifier_grammar.json");
  const std::string plain = generate_parser_source(options, SemanticVersion{0, 0, 1});
  options.exported_tables = {"sym_identifier_character_set_2"};
  const std::string exported = generate_parser_source(options, SemanticVersion{0, 0, 1});
  const std::string visible =
      "#if !defined(_WIN32)\n__attribute__((visibility(\"default\")))\n#endif\n"
      "const TSCharacterRange sym_identifier_character_set_2[] = {\n";
  std::string expected = plain;
  const std::string table = "static const TSCharacterRange sym_identifier_character_set_2[] = {\n";
  // If the table were absent, find would give npos and replace would throw, failing the test.
  // Comparing the whole source then proves that exporting changes this one declaration and nothing
  // else.
  expected.replace(expected.find(table), table.size(), visible);
  EXPECT_EQ(exported, expected);
  EXPECT_NE(exported.find("static const TSCharacterRange sym_identifier_character_set_1[] = {"), std::string::npos);
  // Assignment replaces the earlier list, so the unknown name is the only one that can cause the
  // error.
  options.exported_tables = {"sym_identifier_character_set_9"};
  EXPECT_THROW(generate_parser_source(options, SemanticVersion{0, 0, 1}), GenerateError);
}

}  // namespace
}  // namespace qm
