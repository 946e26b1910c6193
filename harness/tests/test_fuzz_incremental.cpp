// fuzz-incremental on fixture records: sound ones pass, and each kind of
// fault fails the run with the iteration to replay it from.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "run_command.h"

namespace fs = std::filesystem;

namespace {

using qm_test::has;
using qm_test::Result;
using qm_test::run_command;

Result fuzz(const std::string& lib, const std::string& lang, const std::string& dir, unsigned iterations,
            const std::string& fault = "", const std::string& extra = "") {
  std::string cmd = "QM_FIXTURE_FAULT='" + fault + "' '" + QM_HARNESS_EXE + "' fuzz-incremental --lib '" + lib +
                    "' --lang " + lang + " --dir '" + dir + "' --iterations " + std::to_string(iterations) + " " +
                    extra;
  return run_command(cmd);
}

// The counts of the summary line, without the times.
std::string counts(const Result& r) {
  std::size_t from = r.output.find("), ");
  return r.output.substr(from, r.output.find(" trees compared") - from);
}

TEST(FuzzIncremental, SoundRecordsPass) {
  Result tiny = fuzz(QM_TINY_LIB, "tiny", QM_TINY_DIR, 200);
  EXPECT_EQ(tiny.status, 0) << tiny.output;
  EXPECT_TRUE(has(tiny, "tiny incremental fuzz: 200 inputs (seed 1), ")) << tiny.output;
  EXPECT_TRUE(has(tiny, ": ok\n")) << tiny.output;
  Result scan = fuzz(QM_SCAN_LIB, "tiny_scan", QM_SCAN_DIR, 200);
  EXPECT_EQ(scan.status, 0) << scan.output;
  // Deterministic: the same counts for the same seed, others for another.
  EXPECT_EQ(counts(scan), counts(fuzz(QM_SCAN_LIB, "tiny_scan", QM_SCAN_DIR, 200)));
  EXPECT_NE(counts(scan), counts(fuzz(QM_SCAN_LIB, "tiny_scan", QM_SCAN_DIR, 200, "", "--seed 2")));
}

// The sweep finds it before any random input: the first quote deleted, the
// edit reparsed, and the quote typed again, as an editor's undo follows an
// edit; the second string then keeps the blank before it.
TEST(FuzzIncremental, AQuoteThatTakesInBlanksGivesADifferenceReducedToOneEdit) {
  Result r = fuzz(QM_BLANKS_LIB, "blanks", std::string(QM_FIXTURES_DIR) + "/blanks", 0);
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(has(r, "blanks incremental: after an edit, reparsed, and the edit undone, the reparsed tree differs "
                     "from the first one"))
      << r.output;
  EXPECT_TRUE(has(r, "    reduced: \"\\\"\\\" \\\"\\\"\" edited to \"\\\" \\\"\\\"\" (bytes 0..1 replaced by \"\"), "
                     "reparsed, and the edit undone\n"
                     "      reparsed: (document (string) (string))\n"
                     "      fresh:    (document (string) (string))\n"))
      << r.output;
  EXPECT_TRUE(has(r, "    the sweep of the corpus input \"\\\"a\\\" \\\"b c\\\"\"")) << r.output;
  EXPECT_TRUE(has(r, "replay: quillmere-harness fuzz-incremental --lib ")) << r.output;
}

// A copy of a fixture's corpus and record, with more lines in the record.
std::string fixture_with_record(const std::string& from, const std::string& name, const std::string& lines) {
  fs::path dir = fs::path(testing::TempDir()) / ("fuzz-incremental-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy(fs::path(from) / "test", dir / "test", fs::copy_options::recursive);
  std::string record;
  if (fs::exists(fs::path(from) / "record")) {
    std::ifstream in(fs::path(from) / "record");
    record.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::ofstream(dir / "record") << record << lines;
  return dir.string();
}

// A fixture's corpus and record with a test/edits.txt of the given lines.
std::string fixture_with_edits(const std::string& from, const std::string& name, const std::string& record_lines,
                               const std::string& edits) {
  std::string dir = fixture_with_record(from, name, record_lines);
  std::ofstream(fs::path(dir) / "test" / "edits.txt") << edits;
  return dir;
}

// The differences of the blanks and reread fixtures as cases that must
// differ: a record that allows differences shows one.
const std::string kQuoteDiffers = "text \"\\\" \\\"\\\"\"\nedit 0 0 \"\\\"\"\ndiffers\n";
const std::string kCommentDiffers = "text \"#\\tm\\rx\\n\"\nreparse\nedit 3 4 \"\"\ndiffers\n";

TEST(FuzzIncremental, ARecordCanCountTreeDifferencesAfterEditsAndAfterRestoring) {
  std::string dir = fixture_with_edits(std::string(QM_FIXTURES_DIR) + "/blanks", "blanks",
                                       "# the runtime's reuse\nincremental_tree_differences = counted\n", kQuoteDiffers);
  Result counted = fuzz(QM_BLANKS_LIB, "blanks", dir, 100, "", "--seed 12");
  EXPECT_EQ(counted.status, 0) << counted.output;
  EXPECT_TRUE(has(counted, " differing as the record allows)")) << counted.output;
  EXPECT_FALSE(has(counted, ", 0 differing as the record allows)")) << counted.output;
  // Without the allowance the same run fails on a restored tree.
  Result restored = fuzz(QM_BLANKS_LIB, "blanks", std::string(QM_FIXTURES_DIR) + "/blanks", 300);
  EXPECT_EQ(restored.status, 1) << restored.output;
  Result restored_counted = fuzz(QM_BLANKS_LIB, "blanks", dir, 300);
  EXPECT_EQ(restored_counted.status, 0) << restored_counted.output;
}

// A comment that a reparse with no edit leaves ending too early: the sweep
// reaches it from the corpus ("#", TAB, "note", LF, "x" with the LF made a
// CR), and the reduced case names the reparse.
TEST(FuzzIncremental, TheSweepFindsAFaultThatOnlyAReparseWithNoEditBringsOut) {
  const std::string dir = std::string(QM_FIXTURES_DIR) + "/reread";
  Result r = fuzz(QM_REREAD_LIB, "reread", dir, 0);
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(has(r, "reread incremental: after the edit that restores the text, the reparsed tree differs"))
      << r.output;
  EXPECT_TRUE(has(r, ", reparsed once with no edit, edited to ")) << r.output;
  EXPECT_TRUE(has(r, "      reparsed: (document (comment) (line))\n      fresh:    (document (comment))\n"))
      << r.output;
  // A record that counts only such differences lets the run pass, and says so.
  Result counted = fuzz(QM_REREAD_LIB, "reread",
                        fixture_with_edits(dir, "reread",
                                           "# the runtime's reuse\nincremental_tree_differences = after_reparse\n",
                                           kCommentDiffers),
                        200);
  EXPECT_EQ(counted.status, 0) << counted.output;
  EXPECT_TRUE(has(counted, " differing as the record allows)")) << counted.output;
  EXPECT_FALSE(has(counted, "(0 differing only after earlier reparses, 0 differing as the record allows)"))
      << counted.output;
}

TEST(FuzzIncremental, FixedEditCasesRunFirstAndNoAllowanceCoversThem) {
  const std::string blanks = std::string(QM_FIXTURES_DIR) + "/blanks";
  const std::string known = "# the quote takes in the blank\ntext \"\\\" \\\"\\\"\"\nedit 0 0 \"\\\"\"\n";
  for (const char* record : {"", "# the runtime's reuse\nincremental_tree_differences = counted\n"}) {
    Result r = fuzz(QM_BLANKS_LIB, "blanks", fixture_with_edits(blanks, "edits-known", record, known), 100);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_TRUE(has(r, "after the case's edits, the reparsed tree differs from a fresh parse")) << r.output;
    EXPECT_TRUE(has(r, "edit case ")) << r.output;
    EXPECT_TRUE(has(r, "edits.txt:2")) << r.output;
    EXPECT_TRUE(has(r, " 1 edits, 3 parses ")) << r.output;  // the random iterations never ran
  }
  // Two groups of edits, each reparsed, on a sound library.
  Result sound = fuzz(QM_TINY_LIB, "tiny", fixture_with_edits(QM_TINY_DIR, "edits-sound", "",
                                                              "text \"a b\"\nedit 1 1 \" c\"\nreparse\n"
                                                              "edit 0 2 \"\"\n\ntext \"\"\nedit 0 0 \"x\\ty\"\n"),
                      20);
  EXPECT_EQ(sound.status, 0) << sound.output;
  EXPECT_TRUE(has(sound, ", 2 fixed edit cases, ")) << sound.output;
  EXPECT_TRUE(has(sound, ": ok\n")) << sound.output;
  // A reparse with no edit is a step of its own: with it, the comment of the
  // reread fixture ends too early once the CR is gone; without it, not.
  const std::string reread = std::string(QM_FIXTURES_DIR) + "/reread";
  const std::string no_edit = "text \"#\\tm\\rx\\n\"\nreparse\nedit 3 4 \"\"\n";
  Result reparsed = fuzz(QM_REREAD_LIB, "reread", fixture_with_edits(reread, "edits-reparse", "", no_edit), 0);
  EXPECT_EQ(reparsed.status, 1) << reparsed.output;
  EXPECT_TRUE(has(reparsed, "after the case's edits, the reparsed tree differs from a fresh parse")) << reparsed.output;
  const std::string direct = "text \"#\\tm\\rx\\n\"\nedit 3 4 \"\"\n";
  Result direct_run = fuzz(QM_REREAD_LIB, "reread",
                           fixture_with_edits(reread, "edits-direct", "incremental_tree_differences = after_reparse\n",
                                              direct + "\n" + kCommentDiffers),
                           0);
  EXPECT_EQ(direct_run.status, 0) << direct_run.output;
  EXPECT_TRUE(has(direct_run, ", 2 fixed edit cases, ")) << direct_run.output;
}

// A case marked "differs" holds a difference the record allows: it must
// still differ, the record must allow it, and a record that allows
// differences must have one.
TEST(FuzzIncremental, ACaseMarkedDiffersMustDifferAsTheRecordAllows) {
  const std::string blanks = std::string(QM_FIXTURES_DIR) + "/blanks";
  const std::string reread = std::string(QM_FIXTURES_DIR) + "/reread";
  const std::string counted = "incremental_tree_differences = counted\n";
  const std::string after_reparse = "incremental_tree_differences = after_reparse\n";
  struct Case {
    const char *lib, *lang;
    std::string dir, record, edits;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {QM_BLANKS_LIB, "blanks", blanks, counted, kQuoteDiffers, 0, ", 1 fixed edit case, "},
      {QM_REREAD_LIB, "reread", reread, after_reparse, kCommentDiffers, 0, ", 1 fixed edit case, "},
      {QM_BLANKS_LIB, "blanks", blanks, "", kQuoteDiffers, 1, "marked \"differs\", but the record allows no difference"},
      {QM_BLANKS_LIB, "blanks", blanks, after_reparse, kQuoteDiffers, 1,
       "but its last edits do not follow such a reparse"},
      {QM_BLANKS_LIB, "blanks", blanks, counted, "", 1,
       "the record allows incremental tree differences, but test/edits.txt holds no case marked \"differs\""},
      {QM_TINY_LIB, "tiny", QM_TINY_DIR, counted, "text \"a b\"\nedit 1 1 \" c\"\ndiffers\n", 1,
       "but its last reparse gives the tree of a fresh parse"},
  };
  for (const Case& c : cases) {
    Result r = fuzz(c.lib, c.lang, fixture_with_edits(c.dir, "differs", c.record, c.edits), 0);
    EXPECT_EQ(r.status, c.status) << c.edits << r.output;
    EXPECT_TRUE(has(r, c.message)) << c.edits << r.output;
  }
}

TEST(FuzzIncremental, AMalformedEditsFileNamesItsLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"edit 0 0 \"x\"\n", "edits.txt:1: \"edit\" before a \"text\" line"},
      {"text \"a\"\nedit 2 1 \"\"\n", "edits.txt:2: edit START END \"TEXT\" expected"},
      {"text \"a\\q\"\nedit 0 0 \"\"\n", "edits.txt:1: unknown escape \\q"},
      {"text \"a\"\n", "edits.txt:1: a case without an edit"},
      {"text \"a\"\nedit 0 0 \"\"\ntext \"b\"\n", "edits.txt:3: a case ends at a blank line"},
      {"text \"a\"\nedit 0 0 \"\"\ndiffers now\n", "edits.txt:3: \"differs\" takes nothing after it"},
  };
  for (const auto& [edits, message] : cases) {
    Result r = fuzz(QM_TINY_LIB, "tiny", fixture_with_edits(QM_TINY_DIR, "edits-bad", "", edits), 5);
    EXPECT_EQ(r.status, 1) << edits << r.output;
    EXPECT_TRUE(has(r, message)) << edits << r.output;
  }
}

TEST(FuzzIncremental, AnEmptyTokenInErrorRecoveryIsStoppedByALimit) {
  Result r = fuzz(QM_EMPTY_EXTERNAL_LIB, "empty_external", std::string(QM_FIXTURES_DIR) + "/empty_external", 50);
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(has(r, "the runtime held over 512 MiB; the parse was stopped") ||
              has(r, "s and was stopped"))
      << r.output;
  EXPECT_TRUE(has(r, "    iteration ")) << r.output;  // with the input to replay it from
}

// A token that matches the empty string is no token of the error state's
// lexing, so a NUL byte, which no token takes, is skipped as an error.
TEST(FuzzIncremental, ATokenThatMatchesTheEmptyStringLeavesErrorRecovery) {
  Result r = fuzz(QM_EMPTY_TOKEN_LIB, "empty_token", std::string(QM_FIXTURES_DIR) + "/empty_token", 500);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(has(r, ": ok\n")) << r.output;
}

TEST(FuzzIncremental, AScannerThatRescansTheInputAtEveryPositionFails) {
  Result r = fuzz(QM_FAULTY_LIB, "tiny_scan", QM_SCAN_DIR, 200, "rescan");
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(has(r, "the external scanner read ")) << r.output;
  EXPECT_TRUE(has(r, "it rescans text at every position")) << r.output;
}

TEST(FuzzIncremental, ARecordCanLiftTheReadLimitButNotAMistakenValue) {
  Result limited = fuzz(QM_FAULTY_LIB, "tiny_scan", QM_SCAN_DIR, 40, "rescan");
  EXPECT_EQ(limited.status, 1) << limited.output;
  EXPECT_TRUE(has(limited, "it rescans text at every position")) << limited.output;
  std::string dir = fixture_with_record(QM_SCAN_DIR, "scan", "incremental_scanner_reads = unbounded\n");
  Result unbounded = fuzz(QM_FAULTY_LIB, "tiny_scan", dir, 40, "rescan");
  EXPECT_EQ(unbounded.status, 0) << unbounded.output;
  EXPECT_TRUE(has(unbounded, "no scanner read limit (the record's)")) << unbounded.output;
  // The fixed cases keep the limit: a case the record's key let pass would
  // never show the fault gone or back.
  Result with_case = fuzz(QM_FAULTY_LIB, "tiny_scan",
                          fixture_with_edits(QM_SCAN_DIR, "scan-case", "incremental_scanner_reads = unbounded\n",
                                             "text \"" + std::string(3000, '1') + "\"\nedit 0 0 \"a\"\n"),
                          0, "rescan");
  EXPECT_EQ(with_case.status, 1) << with_case.output;
  EXPECT_TRUE(has(with_case, "it rescans text at every position")) << with_case.output;
  EXPECT_TRUE(has(with_case, "edit case ")) << with_case.output;
  std::string wrong = fixture_with_record(QM_SCAN_DIR, "scan-wrong", "incremental_scanner_reads = yes\n");
  Result rejected = fuzz(QM_SCAN_LIB, "tiny_scan", wrong, 10);
  EXPECT_EQ(rejected.status, 1) << rejected.output;
  EXPECT_TRUE(has(rejected, "incremental_scanner_reads can only be 'unbounded', got 'yes'")) << rejected.output;
}

TEST(FuzzIncremental, BadOptionsAreRejected) {
  Result r = fuzz(QM_SCAN_LIB, "tiny_scan", QM_SCAN_DIR, 10, "", "--iterations x");
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_TRUE(has(r, "--iterations needs a number, not 'x'")) << r.output;
}

}  // namespace
