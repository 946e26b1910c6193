// fuzz-scanner on the fixture record's scanner: a sound scanner passes, and
// each kind of fault fails the run with the iteration to replay it from.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "run_command.h"

namespace {

using qm_test::has;
using qm_test::Result;
using qm_test::run_command;

// Runs 300 iterations in a child process. The fault travels in an environment variable set for
// that one command, so it cannot leak into later runs. extra goes in unquoted and last, which lets
// it carry several options.
Result fuzz(const std::string& lib, const std::string& lang, const std::string& fault = "",
            const std::string& extra = "") {
  std::string cmd = "QM_FIXTURE_FAULT='" + fault + "' '" + QM_HARNESS_EXE + "' fuzz-scanner --lib '" + lib +
                    "' --lang " + lang + " --dir '" + QM_SCAN_DIR + "' --iterations 300 " + extra;
  return run_command(cmd);
}

TEST(ScannerFuzz, ASoundScannerPasses) {
  // The faulty library must pass as well when no fault is named; the failures below can then be
  // put down to the fault asked for.
  for (const char* lib : {QM_SCAN_LIB, QM_FAULTY_LIB}) {
    Result r = fuzz(lib, "tiny_scan");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(has(r, "tiny_scan scanner fuzz: 300 inputs (seed 1), ")) << r.output;
    EXPECT_TRUE(has(r, " 1 valid-token rows, ")) << r.output;  // one token: a single row
    EXPECT_TRUE(has(r, ": ok\n")) << r.output;
  }
  // A run is deterministic: the same counts (the time aside) every time.
  auto counts = [](const Result& r) {
    // Cuts from the "), " behind the seed up to the state lengths. The seed itself is left out, so
    // the comparison with seed 2 below shows different work, not just a different heading. If the
    // first marker is absent, substr throws and the test fails.
    std::size_t from = r.output.find("), ");
    return r.output.substr(from, r.output.find(" state lengths") - from);
  };
  EXPECT_EQ(counts(fuzz(QM_SCAN_LIB, "tiny_scan")), counts(fuzz(QM_SCAN_LIB, "tiny_scan")));
  EXPECT_NE(counts(fuzz(QM_SCAN_LIB, "tiny_scan")), counts(fuzz(QM_SCAN_LIB, "tiny_scan", "", "--seed 2")));
}

TEST(ScannerFuzz, AStateThatDoesNotRoundTripFails) {
  // tiny_lossy sits in the same library as the sound scanner and is chosen by --lang alone; no
  // fault is needed.
  Result r = fuzz(QM_SCAN_LIB, "tiny_lossy");
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(has(r, "restored scanner state serializes differently")) << r.output;
  EXPECT_TRUE(has(r, "replay: quillmere-harness fuzz-scanner --lib ")) << r.output;
}

TEST(ScannerFuzz, ALoopAtTheEndOfTheInputFails) {
  Result r = fuzz(QM_FAULTY_LIB, "tiny_scan", "loop");
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(has(r, "at the end of the input within one token: it loops there")) << r.output;
  EXPECT_TRUE(has(r, "fuzz-scanner: in input iteration ")) << r.output;
}

TEST(ScannerFuzz, AnOversizedStateFails) {
  Result r = fuzz(QM_FAULTY_LIB, "tiny_scan", "overflow");
  // Only a nonzero status is required, since a sanitizer may end the process with its own exit
  // code before the harness reports.
  EXPECT_NE(r.status, 0) << r.output;
#ifdef QM_SANITIZED
  EXPECT_TRUE(has(r, "AddressSanitizer") || has(r, "serialize wrote past")) << r.output;
#else
  // The returned length gives the fault away: 1100 is 76 bytes more than the buffer holds.
  EXPECT_TRUE(has(r, "serialize wrote past the runtime's 1024-byte buffer (returned 1100)")) << r.output;
#endif
}

TEST(ScannerFuzz, AnAssertionOnAStateTheScannerNeverSavedIsAllowed) {
  Result r = fuzz(QM_FAULTY_LIB, "tiny_scan", "strict");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(has(r, "tiny_scan scanner: deserialize aborted on ")) << r.output;
  EXPECT_TRUE(has(r, "Assertion `length <= 1 && \"not a saved state\"' failed.")) << r.output;
  EXPECT_TRUE(has(r, ": ok\n")) << r.output;
  // Two line ends leave room for the abort report and the result. An assertion message printed on
  // its own would add a third.
  EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 2) << r.output;  // no assertion noise
}

TEST(ScannerFuzz, ASymbolOutsideTheRecordFails) {
  // With one external token the only valid index is 0, so 3 is out of range.
  Result r = fuzz(QM_FAULTY_LIB, "tiny_scan", "symbol");
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(has(r, "the scanner returned symbol 3, the record has 1 external tokens")) << r.output;
}

TEST(ScannerFuzz, AReadPastTheValidTokensIsReportedWhenSanitized) {
#ifndef QM_SANITIZED
  // Without the sanitizer nothing here would notice the stray read, so the test is skipped instead
  // of passing emptily.
  GTEST_SKIP() << "needs the address sanitizer (QUILLMERE_SANITIZE=address,...)";
#else
  Result r = fuzz(QM_FAULTY_LIB, "tiny_scan", "wide");
  EXPECT_NE(r.status, 0) << r.output;
  EXPECT_TRUE(has(r, "heap-buffer-overflow")) << r.output;
  EXPECT_TRUE(has(r, "fuzz-scanner: in ")) << r.output;
#endif
}

TEST(ScannerFuzz, BadOptionsAreRejected) {
  // A malformed option exits with 2, while a library lacking a complete scanner, below, exits with
  // 1 like a failed run.
  Result r = fuzz(QM_SCAN_LIB, "tiny_scan", "", "--seed x");
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_TRUE(has(r, "--seed needs a number, not 'x'")) << r.output;
  Result none = fuzz(QM_TINY_LIB, "tiny");
  EXPECT_EQ(none.status, 1) << none.output;
  EXPECT_TRUE(has(none, "tree_sitter_tiny has no complete external scanner")) << none.output;
}

}  // namespace
