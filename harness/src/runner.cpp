/*
 * Implements the record, exports, parse and corpus commands. Each body runs inside guarded, so a
 * helper reports a fatal problem by throwing, while a failed check is printed and turned into
 * status 1. Parsers and trees are held by unique_ptr, so a throw in the middle of a command still
 * releases them. The corpus command parses each test with a fresh parser first, because those
 * trees are what the reused parser is then compared with.
 */
#include "runner.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include <tree_sitter/api.h>

#include "corpus.h"
#include "exports.h"
#include "grammar_library.h"
#include "record.h"
#include "reused_parser.h"
#include "sexp.h"
#include "platform.h"

namespace fs = std::filesystem;

namespace qm {
namespace {

// Binary mode keeps the bytes as they are; text mode on Windows would turn CRLF into LF and the
// parser would see a different input.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw HarnessError("cannot read " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct ParserDeleter {
  void operator()(TSParser* p) const { ts_parser_delete(p); }
};
struct TreeDeleter {
  void operator()(TSTree* t) const { ts_tree_delete(t); }
};

// Copies the string before freeing it, since the runtime allocates it for the caller.
std::string tree_string(TSTree* tree) {
  char* s = ts_node_string(ts_tree_root_node(tree));
  std::string out = s ? s : "";
  std::free(s);
  return out;
}

// The null argument means there is no old tree, so this is a full parse and not an incremental
// one. A null result becomes an exception, so callers can use the returned tree without a check.
std::unique_ptr<TSTree, TreeDeleter> parse(TSParser* parser, const std::string& input) {
  TSTree* tree = ts_parser_parse_string(parser, nullptr, input.data(), static_cast<uint32_t>(input.size()));
  if (!tree) throw HarnessError("the parser returned no tree");
  return std::unique_ptr<TSTree, TreeDeleter>(tree);
}

// Every line gets the prefix and a newline, even a last line that had none: "a\nb" with prefix "
// " becomes "  a\n  b\n". Empty text stays empty.
std::string indent(const std::string& text, const std::string& prefix) {
  std::string out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out += prefix + line + "\n";
  return out;
}

// Failed checks and exceptions both end in status 1; what tells them apart is the "error:" line on
// stderr.
template <typename F>
int guarded(F&& body) {
  try {
    return body();
  } catch (const HarnessError& e) {
    std::cerr << "error: " << e.what() << "\n";
  } catch (const RecordError& e) {
    std::cerr << "error: " << e.what() << "\n";
  } catch (const CorpusError& e) {
    std::cerr << "error: " << e.what() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << "\n";
  }
  return 1;
}

}  // namespace

int run_record(const Options& o) {
  return guarded([&] {
    std::string path = o.dir + "/record";
    RecordFile expected = load_record(path);
    LoadedLanguage lang(o.library, o.language);
    auto mismatches = check_record(expected, record_values(lang.record()));
    for (const auto& m : mismatches) std::cout << o.language << " record: " << m << "\n";
    // Known differences are printed but do not affect the exit status; only the mismatches do.
    for (const auto& d : known_differences(expected)) std::cout << o.language << " record: " << d << "\n";
    std::cout << o.language << " record: " << expected.values.size() << " values checked, "
              << mismatches.size() << " mismatches\n";
    return mismatches.empty() ? 0 : 1;
  });
}

int run_exports(const Options& o) {
  return guarded([&] {
    ExportRule rule;
    rule.language = o.language;
    rule.utf8proc = o.utf8proc;
    std::string path = o.dir + "/record";
    // A missing record is not an error here: the rule then has no extra exports.
    if (fs::exists(path)) rule.extra = load_record(path).extra_exports;
    // A scanner value of 0 or 1 answers the question without loading the library, which matters
    // when it was built for another platform. A negative value loads it and asks.
    if (o.scanner >= 0) {
      rule.has_scanner = o.scanner == 1;
    } else {
      LoadedLanguage lang(o.library, o.language);
      rule.has_scanner = lang.has_scanner();
    }
    std::vector<std::string> symbols;
    if (kWindows) {
      // A DLL's export table, read from the file; the entry alone.
      rule.entry_only = true;
      try {
        symbols = pe_export_names(o.library);
      } catch (const std::runtime_error& e) {
        throw HarnessError(e.what());
      }
    } else {
      // stderr is merged into the output so that the failure message below can show what the tool
      // complained about.
      std::string command = "'" + o.nm + "' -D --defined-only '" + o.library + "' 2>&1";
      FILE* pipe = popen(command.c_str(), "r");
      if (!pipe) throw HarnessError("cannot run " + o.nm);
      std::string output;
      char buf[4096];
      // The pipe is read to its end before pclose; closing it early could kill a tool that is
      // still writing and make its exit status look like a failure.
      for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) output.append(buf, n);
      if (pclose(pipe) != 0) throw HarnessError(o.nm + " failed on " + o.library + ":\n" + output);
      symbols = parse_nm_output(output);
    }
    auto problems = check_exports(rule, symbols);
    if (!kWindows && is_elf_image(o.library)) {
      // What the library defines and exports, it uses itself without the
      // loader: no host's definition of the same name can take its place.
      for (const auto& r : own_symbol_relocations(o.library)) {
        // A stream for each line keeps std::hex from leaking into other output. An offset of 16352
        // prints as 0x3fe0.
        std::ostringstream line;
        line << "its own " << (r.data ? "data " : "function ") << r.symbol << " is bound by the loader ("
             << r.type << " at 0x" << std::hex << r.offset << "): a host's definition of the name would replace it";
        problems.push_back(line.str());
      }
    }
    for (const auto& p : problems) std::cout << o.language << " exports: " << p << "\n";
    std::cout << o.language << " exports: " << (problems.empty() ? "as expected" : "do not match") << "\n";
    return problems.empty() ? 0 : 1;
  });
}

int run_parse(const Options& o) {
  return guarded([&] {
    std::string input = read_file(o.file);
    LoadedLanguage lang(o.library, o.language);
    std::unique_ptr<TSParser, ParserDeleter> parser(lang.new_parser());
    auto tree = parse(parser.get(), input);
    std::cout << pretty_sexp(tree_string(tree.get())) << "\n";
    int status = 0;
    // The tree is printed even when the scanner's state check failed; the failure only changes the
    // status.
    for (const auto& f : lang.take_state_failures()) {
      std::cerr << "scanner state: " << f << "\n";
      status = 1;
    }
    return status;
  });
}

int run_corpus(const Options& o) {
  return guarded([&] {
    // Every file is read first: a malformed one stops the run before any rewrite.
    std::vector<CorpusFile> corpus = load_corpus(o.dir);

    LoadedLanguage lang(o.library, o.language);
    int passed = 0, failed = 0, skipped = 0, updated = 0;
    // These entries point at the inputs inside corpus, so corpus must stay alive and unmodified
    // until the reused parser has run.
    std::vector<ReusedInput> reused_inputs;
    for (const CorpusFile& file : corpus) {
      std::string file_name = fs::path(file.path).filename().string();
      const auto& tests = file.tests;
      std::vector<std::pair<std::size_t, std::string>> replacements;
      bool header_printed = false;
      for (std::size_t ti = 0; ti < tests.size(); ti++) {
        const CorpusTest& t = tests[ti];
        if (!o.filter.empty() && t.name != o.filter) continue;
        if (!corpus_test_for(t, o.language)) continue;
        // The file name is printed at its first selected test, so a file with none leaves no
        // heading.
        if (!header_printed) {
          std::cout << file_name << ":\n";
          header_printed = true;
        }
        if (!corpus_test_runs(t, kPlatformName)) {
          std::cout << "  skip  " << t.name << "\n";
          skipped++;
          continue;
        }
        // Each test on a parser of its own; the reused parser comes after.
        std::unique_ptr<TSParser, ParserDeleter> parser(lang.new_parser());
        auto tree = parse(parser.get(), t.input);
        std::string actual = tree_string(tree.get());
        bool has_error = ts_node_has_error(ts_tree_root_node(tree.get()));
        // Added before the verdict, so a failing test also takes part in the reused run. Skipped
        // tests have no fresh tree and stay out.
        reused_inputs.push_back({"'" + t.name + "' (" + file_name + ":" + std::to_string(t.line) + ")",
                                 &t.input, actual, has_error});
        // Collected right after this parse, so that the failures are reported under the test that
        // caused them.
        auto state_failures = lang.take_state_failures();
        // An error test passes with any tree that holds an error. The others compare both trees
        // after fold_sexp.
        bool tree_ok = t.error ? has_error : fold_sexp(actual) == fold_sexp(t.expected);
        // Error tests are never rewritten, as they have no exact tree to replace. An updated test
        // also counts as passed unless its scanner state failed: three stale trees give "3 passed,
        // 0 failed, 0 skipped, 3 updated".
        if (!tree_ok && o.update && !t.error) {
          replacements.emplace_back(ti, pretty_sexp(actual));
          updated++;
          tree_ok = true;
        }
        if (tree_ok && state_failures.empty()) {
          std::cout << "  ok    " << t.name << "\n";
          passed++;
          continue;
        }
        failed++;
        std::cout << "  FAIL  " << t.name << "  (" << file_name << ":" << t.line << ")\n";
        if (!tree_ok) {
          if (t.error) {
            std::cout << "    expected an error in the tree, got:\n" << indent(pretty_sexp(actual), "      ");
          } else {
            std::cout << "    - expected, + actual:\n" << indent(diff_sexp(t.expected, actual), "    ");
          }
        }
        for (const auto& f : state_failures) std::cout << "    scanner state: " << f << "\n";
      }
      // Written once, after all of the file's tests, because the replacements refer to tests by
      // their index in the text as it was read. A file with nothing to replace is not touched.
      if (!replacements.empty()) {
        std::ofstream out(file.path, std::ios::binary | std::ios::trunc);
        out << rewrite_corpus(file.text, tests, replacements);
        if (!out) throw HarnessError("cannot write " + file.path);
      }
    }
    // A mistyped filter would otherwise run nothing and succeed. A skipped test still counts as
    // found.
    if (!o.filter.empty() && passed + failed + skipped == 0)
      throw HarnessError("no test named '" + o.filter + "' in " + (fs::path(o.dir) / "test" / "corpus").string());

    std::unique_ptr<TSParser, ParserDeleter> parser(lang.new_parser(false));
    // The comparison is with the trees just parsed, not the expected ones, so a test that failed
    // above does not fail here for the same reason.
    ReusedReport reused = check_reused_parser(parser.get(), reused_inputs);
    // The first line follows the heading, so its four-space indent is cut; later lines keep
    // theirs.
    for (const auto& m : reused.messages) std::cout << "  FAIL  reused parser: " << indent(m, "    ").substr(4);

    std::cout << o.language << " corpus: " << passed << " passed, " << failed << " failed, " << skipped
              << " skipped";
    if (o.update) std::cout << ", " << updated << " updated";
    std::cout << "\n" << o.language << " reused parser: " << reused.parses << " parses, " << reused.mismatches
              << " unlike a fresh parser's\n";
    return failed == 0 && reused.mismatches == 0 ? 0 : 1;
  });
}

}  // namespace qm
