// Faults that fuzzing found in grammar libraries, kept as cases: an edit whose
// reparse disagreed with a fresh parse, an input that made a parse run
// without end, an input that made a scanner read the rest of the text at
// every position. A case runs when its library is in the build.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <tree_sitter/api.h>

#include "grammar_library.h"

namespace fs = std::filesystem;

namespace {

std::string library(const std::string& lang) { return std::string(QM_GRAMMAR_LIB_DIR) + "/" + lang + ".so"; }

// Every node with its byte range, anonymous ones included.
std::string dump(TSNode n) {
  std::string s = "(" + std::string(ts_node_type(n)) + " " + std::to_string(ts_node_start_byte(n)) + "-" +
                  std::to_string(ts_node_end_byte(n));
  for (uint32_t i = 0; i < ts_node_child_count(n); i++) s += " " + dump(ts_node_child(n, i));
  return s + ")";
}

std::string sexp(TSTree* t) {
  char* s = ts_node_string(ts_tree_root_node(t));
  std::string out = s;
  std::free(s);
  return out;
}

TSPoint point(const std::string& text, uint32_t byte) {
  TSPoint p = {0, 0};
  for (uint32_t i = 0; i < byte; i++) p = text[i] == '\n' ? TSPoint{p.row + 1, 0} : TSPoint{p.row, p.column + 1};
  return p;
}

struct EditCase {
  const char* lang;
  std::string before;
  uint32_t start, old_end;
  std::string text;
  const char* tree;  // of a fresh parse of the text after
};

TEST(LibraryFaults, AReparseAfterAnEditEqualsAFreshParse) {
  const EditCase cases[] = {
      // A field of blanks was text or nothing, as the lexer state had it;
      // it is text, and a line break at the start gives a row with an
      // empty field.
      {"csv", "\"\n\" ", 0, 3, "", "(document (row (field (text))))"},
      {"tsv", "\"\n\" ", 0, 3, "", "(document (row (field (text))))"},
      {"psv", "\"\n\" ", 0, 3, "", "(document (row (field (text))))"},
      {"psv", "\"|\" ", 0, 3, "", "(document (row (field (text))))"},
      {"csv", std::string("\0\n", 2), 0, 1, "", "(document (row (field (text))))"},
      {"tsv", std::string("\0\n", 2), 0, 1, "", "(document (row (field (text))))"},
      {"psv", std::string("\0\n", 2), 0, 1, "", "(document (row (field (text))))"},
      // A run of a line break and a tab was one separator token.
      {"tsv", "b\n\t", 0, 1, "",
       "(document (row (field (text)) (field (number (MISSING \"number_token1\")))))"},
      // A key of blanks was a key or nothing; it is a key, here one without
      // its equals sign.
      {"eds", "l\n ", 0, 1, "[x]", "(source_file (section (section_name)) (ERROR (key)))"},
      {"eds", std::string("[\0]y=r\n\x0b", 8), 1, 2, "y",
       "(source_file (section (section_name) (statement (key) (value))) (ERROR (key)))"},
      // In error recovery the lexer kept the white space before a token in
      // it, and the token was reused where that white space is skipped.
      {"gotmpl", std::string("\0`` }}", 6), 0, 1, "{{", "(template (raw_string_literal))"},
      // A lone carriage return before the end of input was white space in
      // error recovery, and its end token was reused where it is a comment.
      {"pem", "-----BEGIN Y-----Q-----ND X-----\r", 23, 23, "E",
       "(pem (content (header (dashes) (label) (dashes)) (data) (footer (dashes) (label) (dashes))) (comment))"},
      // The end token after white space, lexed in error recovery where the
      // white space is skipped, was reused where white space is text or an
      // unquoted string.
      {"gotmpl", "{{ ", 2, 2, "x}}", "(template (function_call function: (identifier)) (text))"},
      {"hocon", "a=\nf{}\r", 2, 3, "",
       "(document (pair (path (unquoted_path)) (value (unquoted_string) (object) (unquoted_string))))"},
      // In a description the line break and blank before "When " are read
      // into that token; after a title they are skipped, and the token that
      // held them was reused there.
      {"gherkin", "Feature:Ln\nScenario:W \nte\n When b\nThen c", 22, 23, "",
       "(feature (feature_keyword) (title) (scenarios (scenario (scenario_keyword) (title) (steps "
       "(when_step (when_keyword) (step_definition)) (then_steps (then_step (then_keyword) "
       "(step_definition)))))))"},
      // Two readings of a case label that complete alike, kept in the order
      // the parser met them.
      {"java_brevel", "switch(o){case A a when k()->1;case g->6;}", 15, 18, "g()",
       "(program (switch_expression condition: (parenthesized_expression (identifier)) body: (switch_block "
       "(switch_rule (switch_label (pattern (record_pattern (identifier) (record_pattern_body))) "
       "(guard (method_invocation name: (identifier) arguments: (argument_list)))) "
       "(expression_statement (decimal_integer_literal))) "
       "(switch_rule (switch_label (identifier)) (expression_statement (decimal_integer_literal))))))"},
  };
  for (const EditCase& c : cases) {
    std::string lib = library(c.lang);
    if (!fs::exists(lib)) continue;
    SCOPED_TRACE(std::string(c.lang) + ": " + c.before);
    qm::LoadedLanguage lang(lib, c.lang);
    std::unique_ptr<TSParser, decltype(&ts_parser_delete)> parser(lang.new_parser(), ts_parser_delete);
    std::string after = c.before.substr(0, c.start) + c.text + c.before.substr(c.old_end);
    TSTree* old = ts_parser_parse_string(parser.get(), nullptr, c.before.data(), c.before.size());
    TSInputEdit edit = {c.start, c.old_end, c.start + static_cast<uint32_t>(c.text.size()),
                        point(c.before, c.start), point(c.before, c.old_end),
                        point(after, c.start + static_cast<uint32_t>(c.text.size()))};
    ts_tree_edit(old, &edit);
    TSTree* reparsed = ts_parser_parse_string(parser.get(), old, after.data(), after.size());
    TSTree* fresh = ts_parser_parse_string(parser.get(), nullptr, after.data(), after.size());
    EXPECT_EQ(sexp(fresh), c.tree);
    EXPECT_EQ(dump(ts_tree_root_node(reparsed)), dump(ts_tree_root_node(fresh)));
    ts_tree_delete(old);
    ts_tree_delete(reparsed);
    ts_tree_delete(fresh);
  }
}

bool past_deadline(TSParseState* state) {
  auto* deadline = static_cast<std::chrono::steady_clock::time_point*>(state->payload);
  return std::chrono::steady_clock::now() > *deadline;
}

TEST(LibraryFaults, ANulByteEndsInAnErrorAtOnce) {
  const std::string inputs[] = {std::string("\0", 1), std::string("a\0", 2), std::string("x\0y", 3),
                                std::string("a\tb\n\0", 5)};
  for (const char* name : {"csv", "tsv", "psv"}) {
    std::string lib = library(name);
    if (!fs::exists(lib)) continue;
    qm::LoadedLanguage lang(lib, name);
    std::unique_ptr<TSParser, decltype(&ts_parser_delete)> parser(lang.new_parser(), ts_parser_delete);
    for (const std::string& input : inputs) {
      SCOPED_TRACE(std::string(name) + ", " + std::to_string(input.size()) + " bytes");
      auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      TSParseOptions options = {&deadline, past_deadline};
      TSInput in = {const_cast<std::string*>(&input),
                    [](void* payload, uint32_t byte, TSPoint, uint32_t* read) -> const char* {
                      auto* s = static_cast<std::string*>(payload);
                      *read = byte < s->size() ? static_cast<uint32_t>(s->size() - byte) : 0;
                      return s->data() + std::min<std::size_t>(byte, s->size());
                    },
                    TSInputEncodingUTF8, nullptr};
      TSTree* tree = ts_parser_parse_with_options(parser.get(), nullptr, in, options);
      ASSERT_NE(tree, nullptr) << "the parse did not end";
      EXPECT_TRUE(ts_node_has_error(ts_tree_root_node(tree))) << sexp(tree);
      ts_tree_delete(tree);
    }
  }
}

TEST(LibraryFaults, AScannerReadsARunOfBracketsOnce) {
  std::string lib = library("kdl");
  if (!fs::exists(lib)) GTEST_SKIP() << "kdl is not in the build";
  qm::LoadedLanguage lang(lib, "kdl");
  std::unique_ptr<TSParser, decltype(&ts_parser_delete)> parser(lang.new_parser(), ts_parser_delete);
  for (char c : std::string("{}=);")) {
    std::string input(5000, c);
    uint64_t before = qm::LoadedLanguage::scanner_advances();
    TSTree* tree = ts_parser_parse_string(parser.get(), nullptr, input.data(), input.size());
    uint64_t reads = qm::LoadedLanguage::scanner_advances() - before;
    // Each position read again to the end of the line would be 12.5 million.
    EXPECT_LT(reads, 8 * input.size()) << "a run of " << c;
    ts_tree_delete(tree);
  }
}

// Inputs on which a scanner read the text many times over: a run that it
// read to its end at every position the parser tried, or a token that error
// recovery made it look for up to the end of the input at every position.
TEST(LibraryFaults, AScannerReadsEachPartOfTheTextAFewTimesAtMost) {
  struct ReadCase {
    const char* lang;
    std::string input;
    uint64_t per_byte;  // reads allowed per byte of input
  };
  const std::string unclosed_heredoc = "$a = <<<EOT\nsome text\n" + std::string(2000, '%');
  const ReadCase cases[] = {
      // An indentation level wider than a save keeps came back narrower and
      // was opened again at every try of error recovery.
      {"cython", "if :\n" + std::string(300, ' ') + "b\n", 16},
      {"starlark", "if :\n" + std::string(300, ' ') + "b\n", 16},
      {"mojo", "if :\n" + std::string(300, ' ') + "b\n", 16},
      // A run of hashes that opens nothing, read to its end at every hash.
      {"cue", std::string(2000, '#'), 300},
      // A here-document body read to the end of the input in error recovery.
      {"hack", unclosed_heredoc, 16},
      // White space that the main lexer takes one character at a time.
      {"hcl", "resource \"x\" y " + std::string(2000, '\f'), 160},
      {"terraform", "a = " + std::string(2000, '\t') + "\n", 160},
      // A run of slashes read to its end at every second slash.
      {"nix", "a = " + std::string(2000, '/'), 160},
      // Blank lines read to their end after every line feed.
      {"odin", "package p\nf :: proc() {\nx := 1" + std::string(2000, '\n') + "y := 2\n}\n", 160},
      // String content read to the end of the input in error recovery.
      {"pony", [] {
         std::string s;
         for (int i = 0; i < 500; i++) s += "(a ";
         return s;
       }(),
       16},
  };
  for (const ReadCase& c : cases) {
    std::string lib = library(c.lang);
    if (!fs::exists(lib)) continue;
    SCOPED_TRACE(c.lang);
    qm::LoadedLanguage lang(lib, c.lang);
    std::unique_ptr<TSParser, decltype(&ts_parser_delete)> parser(lang.new_parser(), ts_parser_delete);
    uint64_t before = qm::LoadedLanguage::scanner_advances();
    TSTree* tree = ts_parser_parse_string(parser.get(), nullptr, c.input.data(), c.input.size());
    uint64_t reads = qm::LoadedLanguage::scanner_advances() - before;
    EXPECT_LT(reads, c.per_byte * c.input.size());
    ts_tree_delete(tree);
  }
}

// A here-document label too long for the saved state opened a document that
// the state restored after its first token no longer knew.
TEST(LibraryFaults, AScannerStateSurvivesARestore) {
  std::string lib = library("hack");
  if (!fs::exists(lib)) GTEST_SKIP() << "hack is not in the build";
  qm::LoadedLanguage lang(lib, "hack");
  std::unique_ptr<TSParser, decltype(&ts_parser_delete)> parser(lang.new_parser(), ts_parser_delete);
  std::string label = "E" + std::string(1050, '1');
  std::string input = "$a = <<<" + label + "\ntext\n" + label + ";\n";
  lang.take_state_failures();
  TSTree* tree = ts_parser_parse_string(parser.get(), nullptr, input.data(), input.size());
  EXPECT_EQ(lang.take_state_failures(), std::vector<std::string>{});
  ts_tree_delete(tree);
}

}  // namespace
