// The harness on the hand-written fixture record (tests/fixtures/tiny): the
// parse and print path through the runtime, and the command's handling of
// bad input (clear message, exit status 1, never a crash).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <tree_sitter/api.h>

#include "grammar_library.h"
#include "record.h"
#include "run_command.h"

namespace fs = std::filesystem;

namespace {

using qm_test::has;
using qm_test::Result;
using qm_test::run_command;

// Reads in binary mode so that comparisons see the exact bytes. A file that cannot be opened gives
// an empty string.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Makes a parser for each call and deletes it, so nothing carries over from one input to the next.
// The error flag is read before the tree is deleted because nodes point into their tree; the
// string from ts_node_string is the caller's to free.
std::string tree_of(qm::LoadedLanguage& lang, const std::string& input, bool* has_error = nullptr) {
  TSParser* parser = lang.new_parser();
  TSTree* tree = ts_parser_parse_string(parser, nullptr, input.data(), input.size());
  char* s = ts_node_string(ts_tree_root_node(tree));
  std::string out = s;
  if (has_error) *has_error = ts_node_has_error(ts_tree_root_node(tree));
  std::free(s);
  ts_tree_delete(tree);
  ts_parser_delete(parser);
  return out;
}

// Only the program's path is quoted here. The arguments reach the shell as they stand, so callers
// quote their own paths.
Result harness(const std::string& args) {
  std::string cmd = std::string("'") + QM_HARNESS_EXE + "' " + args;
  return run_command(cmd);
}

// The library stays the same whatever directory or language is passed, so a test can ask it for an
// entry it lacks. Further options can be appended to the result.
std::string tiny(const std::string& command, const std::string& dir = QM_TINY_DIR,
                 const std::string& lang = "tiny") {
  return command + " --lib '" + QM_TINY_LIB + "' --lang " + lang + " --dir '" + dir + "'";
}

// A scratch copy of the fixture directory for tests that write to it.
fs::path scratch_copy(const std::string& name) {
  // The name keeps the tests of one process apart and the process id keeps parallel runs apart.
  // Ids are reused, so a directory left by an earlier run is removed first. The corpus directory
  // starts empty: each test writes its own files there and removes the whole copy at its end.
  fs::path dir = fs::temp_directory_path() / ("qm-harness-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "test" / "corpus");
  fs::copy_file(fs::path(QM_TINY_DIR) / "record", dir / "record");
  return dir;
}

}  // namespace

TEST(EndToEnd, ParsesAndPrintsThroughTheRuntime) {
  qm::LoadedLanguage lang(QM_TINY_LIB, "tiny");
  EXPECT_FALSE(lang.has_scanner());
  // Starts as true so that the first EXPECT_FALSE proves that tree_of wrote the flag.
  bool err = true;
  EXPECT_EQ(tree_of(lang, "  hello\n", &err), "(document text: (word))");
  EXPECT_FALSE(err);
  // A token that the parser inserts to recover counts as an error too, though the tree has no
  // ERROR node.
  EXPECT_EQ(tree_of(lang, "(abc", &err), "(document text: (word) (MISSING \")\"))");
  EXPECT_TRUE(err);
  EXPECT_EQ(tree_of(lang, "", &err), "(ERROR)");
  EXPECT_TRUE(err);
  tree_of(lang, "one two", &err);
  EXPECT_TRUE(err);
}

TEST(EndToEnd, RecordValuesOfTheFixture) {
  qm::LoadedLanguage lang(QM_TINY_LIB, "tiny");
  auto record = qm::parse_record(slurp(fs::path(QM_TINY_DIR) / "record"), "record");
  // An empty result means that the record file and the values read from the loaded library agree.
  EXPECT_TRUE(qm::check_record(record, qm::record_values(lang.record())).empty());
  auto values = qm::record_values(lang.record());
  EXPECT_EQ(values.at("language_name"), "(none)");  // ABI 14 records carry no name
  EXPECT_EQ(values.at("production_id_count"), "3");
  EXPECT_EQ(values.at("max_alias_sequence_length"), "3");
}

TEST(EndToEnd, CommandsPassOnTheFixture) {
  for (const char* command : {"record", "corpus"}) {
    Result r = harness(tiny(command));
    EXPECT_EQ(r.status, 0) << r.output;
  }
  Result ex = harness(tiny("exports") + " --nm '" + QM_NM + "'");
  EXPECT_EQ(ex.status, 0) << ex.output;
  // The filter selects by test name. The tests it leaves out are not counted as skipped, hence the
  // zero in the summary.
  Result one = harness(tiny("corpus") + " --filter 'One word'");
  EXPECT_EQ(one.status, 0) << one.output;
  EXPECT_NE(one.output.find("1 passed, 0 failed, 0 skipped"), std::string::npos) << one.output;
}

// --scanner says whether the library has a scanner instead of loading it (a
// library of another platform): the export rule follows what it says.
TEST(EndToEnd, ExportsOfALibraryThatIsNotLoaded) {
  std::string args = std::string("exports --lib '") + QM_SCAN_LIB + "' --lang tiny_scan --dir '" +
                     QM_SCAN_DIR + "' --nm '" + QM_NM + "' --scanner ";
  // The same library is checked each time and only the stated answer changes. With yes its scanner
  // functions are allowed exports; with no they are unexpected and the check fails with status 1.
  // Another value is refused with status 2, which sets a bad argument apart from a failed check.
  Result yes = harness(args + "yes");
  EXPECT_EQ(yes.status, 0) << yes.output;
  Result no = harness(args + "no");
  EXPECT_EQ(no.status, 1) << no.output;
  EXPECT_NE(no.output.find("unexpected export: tree_sitter_tiny_scan_external_scanner_scan"), std::string::npos)
      << no.output;
  Result bad = harness(args + "maybe");
  EXPECT_EQ(bad.status, 2) << bad.output;
}

TEST(EndToEnd, BadInputGivesAMessageAndStatusOne) {
  fs::path bad = scratch_copy("bad");
  std::ofstream(bad / "test" / "corpus" / "broken.txt") << "no header here\n";
  fs::path undivided = scratch_copy("undivided");
  // Two dashes are no divider, so the entry is not a test and the file holds none. That is an
  // error, so a mistyped divider cannot make a file pass by testing nothing. It has a directory of
  // its own so that the other broken file cannot cause the failure.
  std::ofstream(undivided / "test" / "corpus" / "t.txt") << "===\nt\n===\nx\n--\n(a)\n";
  struct Case {
    std::string args;
    std::string message;
  } cases[] = {
      {"record --lib /nonexistent/lib.so --lang tiny --dir '" + std::string(QM_TINY_DIR) + "'",
       "cannot load /nonexistent/lib.so"},
      {tiny("record", QM_TINY_DIR, "nope"), "has no entry tree_sitter_nope"},
      {tiny("corpus", QM_TINY_DIR, "tiny_future"), "declares ABI version 99"},
      {tiny("corpus", bad.string()), "broken.txt:1: expected a test header"},
      {tiny("corpus", undivided.string()), "t.txt: no test"},
      {tiny("corpus") + " --filter 'No such test'", "no test named 'No such test'"},
  };
  for (const Case& c : cases) {
    Result r = harness(c.args);
    // A harness killed by a signal would give -1, or a status above 128 from the shell, so status
    // 1 also rules out a crash.
    EXPECT_EQ(r.status, 1) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
  }
  fs::remove_all(bad);
  fs::remove_all(undivided);
}

TEST(EndToEnd, FailureShowsADiffAndUpdateRewritesTheTree) {
  fs::path dir = scratch_copy("update");
  fs::path file = dir / "test" / "corpus" / "t.txt";
  // The first tree lacks the field name text: and must fail. The second is right but written on
  // one line, which shows that layout does not count in the comparison.
  std::ofstream(file) << "===\nwrong\n===\nhello\n---\n\n(document (word))\n\n"
                         "===\nright\n===\nabc\n---\n\n(document text: (word))\n";
  Result fail = harness(tiny("corpus", dir.string()));
  EXPECT_EQ(fail.status, 1);
  EXPECT_NE(fail.output.find("FAIL  wrong"), std::string::npos) << fail.output;
  // The diff shows both trees in the indented layout, although the file has the expected one on a
  // single line. The minus line is the expected tree, the plus line the one parsed.
  EXPECT_NE(fail.output.find("-   (word))"), std::string::npos) << fail.output;
  EXPECT_NE(fail.output.find("+   text: (word))"), std::string::npos) << fail.output;

  Result update = harness(tiny("corpus", dir.string()) + " --update");
  EXPECT_EQ(update.status, 0) << update.output;
  // Only the failing entry is rewritten, in the indented layout. The passing one keeps its single
  // line, so an update does not touch trees that already match.
  EXPECT_EQ(slurp(file), "===\nwrong\n===\nhello\n---\n\n(document\n  text: (word))\n\n"
                         "===\nright\n===\nabc\n---\n\n(document text: (word))\n");
  // A run without --update confirms that the rewritten file now passes.
  EXPECT_EQ(harness(tiny("corpus", dir.string())).status, 0);
  fs::remove_all(dir);
}

TEST(EndToEnd, ScannerStateIsCheckedAfterEveryExternalToken) {
  {
    qm::LoadedLanguage lang(QM_SCAN_LIB, "tiny_scan");
    EXPECT_TRUE(lang.has_scanner());
    // The input has an ideographic space and accented letters, so the scanner must class
    // characters beyond ASCII to find a single word here.
    EXPECT_EQ(tree_of(lang, " \u3000\u00e9t\u00e9 "), "(document (word))");
    EXPECT_TRUE(lang.take_state_failures().empty());
  }
  std::string args = std::string("corpus --lib '") + QM_SCAN_LIB + "' --lang tiny_lossy --dir '" +
                     QM_SCAN_DIR + "'";
  Result r = harness(args);
  EXPECT_EQ(r.status, 1) << r.output;
  // The state was serialized as 01, restored from that byte and serialized again as 00. The
  // message gives both, with the token after which it happened.
  EXPECT_NE(r.output.find("scanner state: after external token 1 (symbol index 0): restored scanner "
                          "state serializes differently: 1 bytes [01] became 1 bytes [00]"),
            std::string::npos)
      << r.output;
}

// After the corpus, one parser parses every input in order, in reverse and
// after each error input, and must give the trees of fresh parsers; a
// scanner that keeps state outside its payload does not.
TEST(EndToEnd, AReusedParserMustGiveTheTreesOfFreshOnes) {
  fs::path dir = scratch_copy("reused");
  // scratch_copy has already put the record of the tiny fixture here. Without overwrite_existing,
  // copy_file would throw.
  fs::copy_file(fs::path(QM_SCAN_DIR) / "record", dir / "record", fs::copy_options::overwrite_existing);
  // The second test is marked :error and needs no expected tree; it supplies the error input after
  // which the other parses are repeated.
  std::ofstream(dir / "test" / "corpus" / "t.txt") << "===\nword\n===\nabc\n---\n\n(document (word))\n\n"
                                                       "===\nquote\n:error\n===\n\"\n---\n";
  std::string args = "corpus --lib '" + std::string(QM_FAULTY_LIB) + "' --lang tiny_scan --dir '" + dir.string() + "'";
  Result sound = harness(args);
  EXPECT_EQ(sound.status, 0) << sound.output;
  // Two inputs in order and two in reverse make four of the eight parses; the other four belong to
  // the rounds after the error input.
  EXPECT_TRUE(has(sound, "tiny_scan reused parser: 8 parses, 0 unlike a fresh parser's")) << sound.output;
  // The variable is set in the command itself, so it reaches this one harness process and not the
  // test's own environment. That is why the command is built here and not by harness().
  Result carried = run_command("QM_FIXTURE_FAULT=carry '" + std::string(QM_HARNESS_EXE) + "' " + args);
  EXPECT_EQ(carried.status, 1) << carried.output;
  // Both corpus tests still pass with the fault switched on, so status 1 comes from the reused
  // parser check alone.
  EXPECT_TRUE(has(carried, "tiny_scan corpus: 2 passed, 0 failed, 0 skipped")) << carried.output;
  EXPECT_TRUE(has(carried, "FAIL  reused parser: 'word' (t.txt:1) after nothing: - fresh parser, + reused parser:"))
      << carried.output;
  fs::remove_all(dir);
}

TEST(EndToEnd, ParsePrintsTheTreeOfAFile) {
  fs::path dir = scratch_copy("parse");
  std::ofstream(dir / "input") << "word\n";
  Result r = harness("parse --lib '" + std::string(QM_TINY_LIB) + "' --lang tiny '" + (dir / "input").string() + "'");
  EXPECT_EQ(r.status, 0) << r.output;
  // Compares the whole output, with standard error joined in, so a stray message would fail the
  // test as well.
  EXPECT_EQ(r.output, "(document\n  text: (word))\n");
  fs::remove_all(dir);
}
