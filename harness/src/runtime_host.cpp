// quillmere-runtime-host: a grammar library on the runtime this program is
// linked against (an older one than the harness's, the system's), as a
// host built on that runtime loads it. A library of an ABI version the
// runtime does not accept must be refused; one it accepts must give each
// valid corpus input (one whose expected tree has no error) its expected
// tree, each other input a tree with an error, each input cut short a
// tree, and a reused parser the trees of fresh ones. A crash or a parse
// without end is reported with its input.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include <tree_sitter/api.h>

#include "corpus.h"
#include "platform.h"
#include "reused_parser.h"
#include "sexp.h"

namespace {

const char kUsage[] = "usage: quillmere-runtime-host --lib LIBRARY --lang LANG --dir DIR\n";

// Seconds one parse may take before the process ends with a report.
constexpr unsigned kParseSeconds = 10;
// The inputs cut short: every length below this one.
constexpr std::size_t kPrefixBytes = 1024;

// What is being parsed, for a report from a signal handler.
char g_current[1024] = "";

void report_and_exit(const char* what) {
  char message[1200];
  int n = std::snprintf(message, sizeof message, "FAIL  %s %s\n", what, g_current);
  qm::write_stderr(message, n > 0 ? std::min<std::size_t>(n, sizeof message - 1) : 0);
  _exit(1);
}

void on_crash(int signal) {
  report_and_exit(signal == SIGSEGV   ? "crashed (SIGSEGV) on"
                  : signal == SIGBUS  ? "crashed (SIGBUS) on"
                  : signal == SIGFPE  ? "crashed (SIGFPE) on"
                  : signal == SIGILL  ? "crashed (SIGILL) on"
                                      : "aborted on");
}

void on_hang() { report_and_exit("did not finish in 10 s:"); }  // kParseSeconds

void set_current(const std::string& what) {
  std::snprintf(g_current, sizeof g_current, "%s", what.c_str());
  qm::arm_watchdog(kParseSeconds, on_hang);
}

// Crashes report the input; the handler runs on a stack of its own, so a
// stack overflow reports too.
void catch_crashes() {
  static std::vector<char> stack(1 << 16);
  stack_t alt{};
  alt.ss_sp = stack.data();
  alt.ss_size = stack.size();
  sigaltstack(&alt, nullptr);
  struct sigaction action{};
  action.sa_handler = on_crash;
  action.sa_flags = SA_ONSTACK | SA_RESETHAND;
  for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(s, &action, nullptr);
}

struct Args {
  std::string library, language, dir;
};

int run(const Args& a) {
  std::string error;
  void* handle = qm::load_library(a.library, &error);
  if (!handle) {
    std::cout << "FAIL  cannot load " << a.library << ": " << error << "\n";
    return 1;
  }
  void* entry = qm::find_symbol(handle, "tree_sitter_" + a.language);
  if (!entry) {
    std::cout << "FAIL  " << a.library << " has no entry tree_sitter_" << a.language << "\n";
    return 1;
  }
  const TSLanguage* language = reinterpret_cast<const TSLanguage* (*)(void)>(entry)();
  uint32_t abi = ts_language_version(language);
  std::string runtime = "the runtime of ABI " + std::to_string(TREE_SITTER_MIN_COMPATIBLE_LANGUAGE_VERSION) +
                        " to " + std::to_string(TREE_SITTER_LANGUAGE_VERSION);
  bool accepted = abi >= TREE_SITTER_MIN_COMPATIBLE_LANGUAGE_VERSION && abi <= TREE_SITTER_LANGUAGE_VERSION;

  TSParser* parser = ts_parser_new();
  set_current("ts_parser_set_language");
  bool set = ts_parser_set_language(parser, language);
  if (!accepted) {
    // Refused, and the parser is left without a language: it parses nothing.
    set_current("a parse after the refusal");
    bool clean = !set && ts_parser_language(parser) == nullptr &&
                 ts_parser_parse_string(parser, nullptr, "", 0) == nullptr;
    std::cout << a.language << " on " << runtime << ": ABI " << abi
              << (clean ? " refused" : " NOT refused cleanly") << "\n";
    return clean ? 0 : 1;
  }
  if (!set) {
    std::cout << "FAIL  " << runtime << " rejects the record (ABI " << abi << ")\n";
    return 1;
  }
  ts_parser_delete(parser);

  std::vector<qm::CorpusFile> corpus = qm::load_corpus(a.dir);
  std::vector<qm::ReusedInput> inputs;
  int valid = 0, errors = 0, failed = 0, skipped = 0;
  for (const qm::CorpusFile& file : corpus) {
    std::string file_name = file.path.substr(file.path.find_last_of('/') + 1);
    for (const qm::CorpusTest& t : file.tests) {
      if (!qm::corpus_test_for(t, a.language)) continue;
      if (!qm::corpus_test_runs(t, qm::kPlatformName)) {
        skipped++;
        continue;
      }
      std::string name = "'" + t.name + "' (" + file_name + ":" + std::to_string(t.line) + ")";
      set_current(name);
      // A parser of its own, as a host makes one for a new document.
      parser = ts_parser_new();
      ts_parser_set_language(parser, language);
      std::string tree;
      bool has_error = false;
      bool parsed = qm::parse_to_string(parser, t.input, &tree, &has_error);
      ts_parser_delete(parser);
      if (!parsed) {
        std::cout << "FAIL  " << name << ": the parser gave no tree\n";
        failed++;
        continue;
      }
      inputs.push_back({name, &t.input, tree, has_error});
      // A valid input must give the expected tree. Error recovery may
      // differ between runtimes: an input whose expected tree has an error
      // passes with this tree or any other that has one.
      bool error_input = qm::corpus_test_expects_error(t);
      (error_input ? errors : valid)++;
      if (t.error ? has_error
                  : qm::fold_sexp(tree) == qm::fold_sexp(t.expected) || (error_input && has_error))
        continue;
      failed++;
      if (t.error) {
        std::cout << "FAIL  " << name << ": expected an error in the tree, got:\n"
                  << qm::pretty_sexp(tree) << "\n";
      } else {
        std::cout << "FAIL  " << name << ": - the expected tree, + this runtime's:\n"
                  << qm::diff_sexp(t.expected, tree);
      }
    }
  }

  parser = ts_parser_new();
  ts_parser_set_language(parser, language);
  qm::ReusedReport reused = qm::check_reused_parser(parser, inputs, [&](std::size_t i, std::size_t previous) {
    set_current("the reused parser at " + inputs[i].name + " after " +
                (previous == SIZE_MAX ? std::string("nothing") : inputs[previous].name));
  });
  ts_parser_delete(parser);
  for (const auto& m : reused.messages) std::cout << "FAIL  reused parser: " << m;

  // An input cut short, at each of its first kPrefixBytes bytes, as a host
  // parses a document while it is typed: a parse must end, with a tree.
  std::size_t prefixes = 0;
  for (const qm::ReusedInput& in : inputs) {
    std::size_t n = std::min(in.text->size(), kPrefixBytes);
    for (std::size_t length = 0; length < n; length++) {
      set_current("the first " + std::to_string(length) + " bytes of " + in.name);
      parser = ts_parser_new();
      ts_parser_set_language(parser, language);
      TSTree* tree = ts_parser_parse_string(parser, nullptr, in.text->data(), static_cast<uint32_t>(length));
      ts_parser_delete(parser);
      prefixes++;
      if (tree) {
        ts_tree_delete(tree);
        continue;
      }
      failed++;
      std::cout << "FAIL  " << g_current << ": the parser gave no tree\n";
    }
  }
  qm::arm_watchdog(0, nullptr);

  std::cout << a.language << " on " << runtime << ": ABI " << abi << ", " << valid
            << " valid inputs, " << errors << " error inputs, " << failed << " failed, " << skipped
            << " skipped, " << prefixes << " inputs cut short; reused parser: " << reused.parses
            << " parses, " << reused.mismatches << " unlike a fresh parser's\n";
  return failed == 0 && reused.mismatches == 0 ? 0 : 1;
}

int run_args(void* p) {
  catch_crashes();
  std::cout << std::unitbuf;  // what was found before a crash is kept
  qm::limit_address_space(std::size_t(8) << 30);
  try {
    return run(*static_cast<Args*>(p));
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace

// On a thread with a large stack, as the harness: printing a tree recurses
// once per level.
int main(int argc, char** argv) {
  Args a;
  for (int i = 1; i < argc; i++) {
    std::string arg = argv[i];
    std::string* slot = arg == "--lib" ? &a.library : arg == "--lang" ? &a.language : arg == "--dir" ? &a.dir : nullptr;
    if (!slot || i + 1 >= argc) {
      std::cerr << "quillmere-runtime-host: unknown or incomplete argument '" << arg << "'\n" << kUsage;
      return 2;
    }
    *slot = argv[++i];
  }
  if (a.library.empty() || a.language.empty() || a.dir.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  return qm::run_with_stack(std::size_t(1) << 30, run_args, &a);
}
