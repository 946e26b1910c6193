// valid-input on a fixture grammar whose "a;" has two readings that both
// survive: they fail the check unless the record allows them, while the
// corpus inputs the check must leave out, and a text without the
// ambiguity, pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "run_command.h"

namespace fs = std::filesystem;

namespace {

using qm_test::has;
using qm_test::Result;
using qm_test::run_command;

Result valid(const std::string& dir, const std::string& extra = "") {
  return run_command("'" + std::string(QM_HARNESS_EXE) + "' valid-input --lib '" + QM_AMBIGUOUS_LIB +
                     "' --lang ambiguous --dir '" + dir + "' " + extra);
}

// A fixture directory of its own: a corpus file and, where given, a record.
std::string fixture(const std::string& name, const std::string& corpus, const std::string& record = "") {
  fs::path dir = fs::path(testing::TempDir()) / ("valid-input-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir / "test" / "corpus");
  std::ofstream(dir / "test" / "corpus" / "a.txt") << corpus;
  if (!record.empty()) std::ofstream(dir / "record") << record;
  return dir.string();
}

std::string test(const std::string& header, const std::string& input, const std::string& tree) {
  return "==========\n" + header + "\n==========\n\n" + input + "\n\n---\n\n" + tree + "\n\n";
}

const char kAmbiguousDir[] = QM_FIXTURES_DIR "/ambiguous";

TEST(ValidInput, ReadingsComparedFromTheStartOfTheTextFailUnlessTheRecordAllowsIt) {
  Result r = valid(kAmbiguousDir);
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(has(r, "ambiguous valid input: 1 of 1 valid corpus inputs, 4,103 and 16,415 bytes")) << r.output;
  EXPECT_TRUE(has(r, "ambiguous valid input: compared nodes grew past x1.5 the linear growth; the larger parse "
                     "stopped there")) << r.output;
  EXPECT_TRUE(has(r, "ambiguous valid input: FAILED\n")) << r.output;
  EXPECT_EQ(r.output, valid(kAmbiguousDir).output);  // counts, not times

  std::string allowed_dir = fixture("allowed", test("Items", "a;\na;", "(source (item) (item))"),
                                    "# the fixture's conflict\nvalid_input_steps = superlinear\n");
  Result allowed = valid(allowed_dir);
  EXPECT_EQ(allowed.status, 0) << allowed.output;
  EXPECT_TRUE(has(allowed, "compared nodes grew past x1.5")) << allowed.output;
  EXPECT_TRUE(has(allowed, "ambiguous valid input: ok (the record allows superlinear growth)\n")) << allowed.output;
}

TEST(ValidInput, OnlyInputsExpectedWithoutAnErrorHereAreMeasured) {
  // Each test holding "a;" is one the check must leave out; the one left,
  // "b", has a single reading.
  std::string corpus = test("Other", "b", "(source (other))") +
                       test("Skipped\n:skip", "a;", "(source (item))") +
                       test("Error\n:error", "a;", "") +
                       test("Elsewhere\n:language(other)", "a;", "(source (item))") +
                       test("Another platform\n:platform(none)", "a;", "(source (item))") +
                       test("Error in the tree", "a; a;", "(source (item) (ERROR))") +
                       test("Missing in the tree", "a; a;", "(source (item) (MISSING \"a\"))");
  Result r = valid(fixture("filtered", corpus));
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(has(r, "ambiguous valid input: 1 of 1 valid corpus inputs")) << r.output;
  EXPECT_TRUE(has(r, "compared nodes 0 -> 0 (x0.00 the linear growth)")) << r.output;
  EXPECT_TRUE(has(r, "ambiguous valid input: ok\n")) << r.output;

  Result none = valid(fixture("none", test("Error\n:error", "a;", "")));
  EXPECT_EQ(none.status, 0) << none.output;
  EXPECT_TRUE(has(none, "no corpus input without an error: nothing to measure")) << none.output;
}

TEST(ValidInput, ATextWithErrorsIsReportedNotJudged) {
  // "c" is no token here: two copies of it cannot join without an error.
  Result r = valid(fixture("errors", test("Not here", "a;c", "(source (item))")));
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(has(r, "the one input measured with errors: it does not join to itself without one")) << r.output;
  EXPECT_TRUE(has(r, "the text parses with an error, first at line ")) << r.output;
}

TEST(ValidInput, TheBenchmarkTimesFourSizesAndStopsAtTheLimit) {
  Result r = valid(kAmbiguousDir, "--time --sizes 2000,4000");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.rfind("ambiguous\t1/1\t2006\t", 0), 0u) << r.output;
  EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\t'), 8) << r.output;

  Result slow = valid(kAmbiguousDir, "--time --sizes 200000,400000 --limit 0.01");
  EXPECT_EQ(slow.status, 0) << slow.output;
  EXPECT_TRUE(has(slow, "\t>10\t-\t-\t-\t-\t")) << slow.output;

  Result text = valid(kAmbiguousDir, "--print --sizes 1,2");  // one copy of the input, from its blank line on
  EXPECT_EQ(text.output, "\na;\na;\n\n") << text.output;
}

}  // namespace
