// hostile-input on fixture records: a parser that reads each character
// once passes, a scanner that reads to the end of the input at every
// position fails unless the record allows it by the pattern's name.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "run_command.h"

namespace fs = std::filesystem;

namespace {

using qm_test::has;
using qm_test::Result;
using qm_test::run_command;

Result hostile(const std::string& lib, const std::string& dir, const std::string& fault = "",
               const std::string& extra = "", const std::string& lang = "tiny_scan") {
  std::string cmd = "QM_FIXTURE_FAULT='" + fault + "' '" + QM_HARNESS_EXE + "' hostile-input --lib '" + lib +
                    "' --lang " + lang + " --dir '" + dir + "' " + extra;
  return run_command(cmd);
}

TEST(HostileInput, AParserThatReadsEachCharacterOncePasses) {
  Result r = hostile(QM_TINY_LIB, QM_TINY_DIR, "", "", "tiny");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(has(r, "tiny hostile input: 300 patterns at sizes 250 and 1000, 0 superlinear")) << r.output;
  EXPECT_EQ(r.output, hostile(QM_TINY_LIB, QM_TINY_DIR, "", "", "tiny").output);  // counts, not times
}

TEST(HostileInput, AScannerThatRescansTheInputFailsUnlessTheRecordAllowsIt) {
  fs::path strict = fs::path(testing::TempDir()) / "hostile-input-strict";
  fs::remove_all(strict);
  fs::create_directories(strict);
  std::ofstream(strict / "record") << "";
  Result r = hostile(QM_FAULTY_LIB, strict.string(), "rescan", "--sizes 100,400");
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(has(r, "tiny_scan hostile input: punct \"(\": at 100 (100 bytes) ")) << r.output;
  EXPECT_TRUE(has(r, "; its reads grew past x1.5 the linear growth (x4.0)\n")) << r.output;
  EXPECT_TRUE(has(r, ": FAILED\n")) << r.output;

  // The allowance covers the patterns its comments name, a name broken
  // across lines and begun with a capital included, and no other.
  fs::path dir = fs::path(testing::TempDir()) / "hostile-input-allowed";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const struct {
    const char* comment;
    bool passes;
  } records[] = {
      {"# Punct \"~\" and line\n# \"~\": the fixture's scanner reads to the end; punct \"\\x0b\", line \"\\x0b\",\n"
       "# punct \"\\x0c\" and line \"\\x0c\": it skips blanks that no token takes\n",
       true},
      {"# punct \"~\": the fixture's scanner reads to the end\n", false},
      {"# the fixture's scanner reads to the end at a \"~\"\n", false},
  };
  for (const auto& rec : records) {
    std::ofstream(dir / "record") << rec.comment << "hostile_input_reads = superlinear\n";
    Result allowed = hostile(QM_FAULTY_LIB, dir.string(), "rescan-at=7e", "--sizes 100,400");
    EXPECT_EQ(allowed.status, rec.passes ? 0 : 1) << rec.comment << allowed.output;
    EXPECT_EQ(has(allowed, "tiny_scan hostile input: allowed: punct \"~\": "),
              std::string(rec.comment).find("unct \"~\"") != std::string::npos)
        << rec.comment << allowed.output;
    EXPECT_EQ(has(allowed, "tiny_scan hostile input: not named in the record's allowance: line \"~\": "), !rec.passes)
        << rec.comment << allowed.output;
    EXPECT_TRUE(has(allowed, rec.passes ? ": ok (the record allows superlinear growth)\n" : ": FAILED\n"))
        << rec.comment << allowed.output;
  }

  for (const char* sizes : {"400,100", "0,10", "5", "5,x"}) {
    Result bad = hostile(QM_SCAN_LIB, QM_SCAN_DIR, "", std::string("--sizes ") + sizes);
    EXPECT_EQ(bad.status, 2) << sizes << ": " << bad.output;
  }
}

// A run of any ASCII character may be the one a grammar's lexer or scanner
// reads to the end from each position it is tried at, which a run of a
// character the fixture's grammar rejects shows. Each is seen alone and
// after a line with an error.
TEST(HostileInput, ARescanBeforeAnyOneCharacterIsSeenAloneAndAfterAnErrorLine) {
  fs::path strict = fs::path(testing::TempDir()) / "hostile-input-one-character";
  fs::remove_all(strict);
  fs::create_directories(strict);
  std::ofstream(strict / "record") << "";
  const struct {
    const char* hex;
    const char* name;
  } cases[] = {{"7e", "~"}, {"3e", ">"}, {"3f", "?"}, {"1b", "\\x1b"}, {"7f", "\\x7f"}};
  for (const auto& c : cases) {
    Result r = hostile(QM_FAULTY_LIB, strict.string(), std::string("rescan-at=") + c.hex);
    EXPECT_EQ(r.status, 1) << c.hex << ": " << r.output;
    for (const char* placement : {"punct", "line"})
      EXPECT_TRUE(has(r, std::string("tiny_scan hostile input: ") + placement + " \"" + c.name + "\": at 250 "))
          << c.hex << " " << placement << ": " << r.output;
    EXPECT_TRUE(has(r, ": FAILED\n")) << c.hex << ": " << r.output;
  }
}

TEST(HostileInput, TheBenchmarkTimesEveryPatternAndStopsAtTheLimit) {
  Result r = hostile(QM_SCAN_LIB, QM_SCAN_DIR, "", "--time --sizes 100,200");
  EXPECT_EQ(r.status, 0) << r.output;
  size_t lines = 0;
  for (size_t at = 0; (at = r.output.find("\n", at)) != std::string::npos; at++) lines++;
  EXPECT_EQ(lines, 300u) << r.output;
  EXPECT_TRUE(has(r, "tiny_scan\tpunct \"(\"\t")) << r.output;

  Result slow = hostile(QM_FAULTY_LIB, QM_SCAN_DIR, "rescan", "--time --sizes 40000,80000 --limit 0.02");
  EXPECT_EQ(slow.status, 0) << slow.output;
  EXPECT_TRUE(has(slow, "tiny_scan\tpunct \"(\"\t>0.02\t>0.02\n")) << slow.output;

  for (const char* limit : {"0", "-1", "x", "5s"}) {
    Result bad = hostile(QM_SCAN_LIB, QM_SCAN_DIR, "", std::string("--time --limit ") + limit);
    EXPECT_EQ(bad.status, 2) << limit << ": " << bad.output;
  }
}

}  // namespace
