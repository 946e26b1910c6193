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
#include "sexp.h"
#include "platform.h"

namespace fs = std::filesystem;

namespace qm {
namespace {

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

std::string tree_string(TSTree* tree) {
  char* s = ts_node_string(ts_tree_root_node(tree));
  std::string out = s ? s : "";
  std::free(s);
  return out;
}

std::unique_ptr<TSTree, TreeDeleter> parse(TSParser* parser, const std::string& input) {
  TSTree* tree = ts_parser_parse_string(parser, nullptr, input.data(), static_cast<uint32_t>(input.size()));
  if (!tree) throw HarnessError("the parser returned no tree");
  return std::unique_ptr<TSTree, TreeDeleter>(tree);
}

std::string indent(const std::string& text, const std::string& prefix) {
  std::string out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out += prefix + line + "\n";
  return out;
}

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
    if (fs::exists(path)) rule.extra = load_record(path).extra_exports;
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
      std::string command = "'" + o.nm + "' -D --defined-only '" + o.library + "' 2>&1";
      FILE* pipe = popen(command.c_str(), "r");
      if (!pipe) throw HarnessError("cannot run " + o.nm);
      std::string output;
      char buf[4096];
      for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) output.append(buf, n);
      if (pclose(pipe) != 0) throw HarnessError(o.nm + " failed on " + o.library + ":\n" + output);
      symbols = parse_nm_output(output);
    }
    auto problems = check_exports(rule, symbols);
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
    for (const auto& f : lang.take_state_failures()) {
      std::cerr << "scanner state: " << f << "\n";
      status = 1;
    }
    return status;
  });
}

int run_corpus(const Options& o) {
  return guarded([&] {
    fs::path corpus_dir = fs::path(o.dir) / "test" / "corpus";
    std::vector<fs::path> files;
    if (fs::is_directory(corpus_dir))
      for (const auto& entry : fs::directory_iterator(corpus_dir))
        if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
    std::sort(files.begin(), files.end());

    // Read every file first: a malformed one stops the run before any rewrite.
    std::vector<std::pair<std::string, std::vector<CorpusTest>>> corpus;
    for (const auto& f : files) {
      std::string text = read_file(f.string());
      corpus.emplace_back(text, parse_corpus(text, f.string()));
      // Entries without a divider are no tests; a file of nothing else is
      // a malformed corpus, not an empty one.
      if (corpus.back().second.empty())
        throw HarnessError(f.string() + ": no test (a header, the input, a line of dashes, the tree)");
    }

    LoadedLanguage lang(o.library, o.language);
    std::unique_ptr<TSParser, ParserDeleter> parser(lang.new_parser());
    int passed = 0, failed = 0, skipped = 0, updated = 0;
    for (std::size_t fi = 0; fi < files.size(); fi++) {
      const std::string& text = corpus[fi].first;
      const auto& tests = corpus[fi].second;
      std::vector<std::pair<std::size_t, std::string>> replacements;
      bool header_printed = false;
      for (std::size_t ti = 0; ti < tests.size(); ti++) {
        const CorpusTest& t = tests[ti];
        if (!o.filter.empty() && t.name != o.filter) continue;
        if (!t.languages.empty() &&
            std::find(t.languages.begin(), t.languages.end(), o.language) == t.languages.end())
          continue;
        if (!header_printed) {
          std::cout << files[fi].filename().string() << ":\n";
          header_printed = true;
        }
        bool other_platform = !t.platforms.empty() &&
            std::find(t.platforms.begin(), t.platforms.end(), kPlatformName) == t.platforms.end();
        if (t.skip || t.cst || other_platform) {
          std::cout << "  skip  " << t.name << "\n";
          skipped++;
          continue;
        }
        auto tree = parse(parser.get(), t.input);
        std::string actual = tree_string(tree.get());
        auto state_failures = lang.take_state_failures();
        bool tree_ok = t.error ? ts_node_has_error(ts_tree_root_node(tree.get()))
                               : fold_sexp(actual) == fold_sexp(t.expected);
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
        std::cout << "  FAIL  " << t.name << "  (" << files[fi].filename().string() << ":" << t.line << ")\n";
        if (!tree_ok) {
          if (t.error) {
            std::cout << "    expected an error in the tree, got:\n" << indent(pretty_sexp(actual), "      ");
          } else {
            std::cout << "    - expected, + actual:\n" << indent(diff_sexp(t.expected, actual), "    ");
          }
        }
        for (const auto& f : state_failures) std::cout << "    scanner state: " << f << "\n";
      }
      if (!replacements.empty()) {
        std::ofstream out(files[fi], std::ios::binary | std::ios::trunc);
        out << rewrite_corpus(text, tests, replacements);
        if (!out) throw HarnessError("cannot write " + files[fi].string());
      }
    }
    if (!o.filter.empty() && passed + failed + skipped == 0)
      throw HarnessError("no test named '" + o.filter + "' in " + corpus_dir.string());
    std::cout << o.language << " corpus: " << passed << " passed, " << failed << " failed, " << skipped
              << " skipped";
    if (o.update) std::cout << ", " << updated << " updated";
    std::cout << "\n";
    return failed == 0 ? 0 : 1;
  });
}

}  // namespace qm
