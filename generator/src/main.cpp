// quillmere-generate: grammar.js / grammar.json -> parser.c
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

#include "generate_internal.h"
#include "model/warnings.h"
#include "pipeline.h"

namespace {

const char kUsage[] =
    "usage: quillmere-generate <grammar.js|grammar.json> [--abi N] -o DIR\n"
    "       quillmere-generate <grammar.js|grammar.json> --dump\n"
    "\n"
    "Generates DIR/parser.c from a grammar.\n"
    "\n"
    "options:\n"
    "  --abi N        language ABI version of the record: 13, 14 or 15 (default 15;\n"
    "                 `latest` means 15)\n"
    "  -o, --output DIR\n"
    "                 directory that receives parser.c (created if missing)\n"
    "  --export-table NAME\n"
    "                 render the character-set table NAME with default visibility\n"
    "                 instead of static, for a library that exports it (repeatable)\n"
    "  --dump         print the prepared grammar and its symbols to stdout\n"
    "  -h, --help     show this help\n"
    "\n"
    "The grammar version written into ABI 15 records is metadata.version of the\n"
    "tree-sitter.json beside the grammar (or in a parent directory).\n";

// A mistake on the command line. It is kept apart from GenerateError so that main can answer with
// its own exit status and a pointer to --help.
struct UsageError {
  std::string message;
};

// The limit of three digits keeps std::stoul within range, so bad input ends as a UsageError and
// not as a conversion exception. Leading zeros pass: `014` is 14.
unsigned parse_abi(const std::string& text) {
  if (text == "latest") return 15;
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
    throw UsageError{"invalid ABI version '" + text + "'"};
  const unsigned value = static_cast<unsigned>(std::stoul(text));
  if (value < 13 || value > 15)
    throw UsageError{"ABI version " + text + " is not supported (supported: 13, 14, 15)"};
  return value;
}

int run(int argc, char** argv) {
  qm::GenerateOptions options;
  bool dump = false;
  bool have_output = false;
  for (int i = 1; i < argc; i++) {
    const std::string arg = argv[i];
    // Advances the loop's own index, so the option's value is not read again as an argument.
    // Whatever comes next is taken, even if it starts with a dash.
    auto value = [&](const std::string& name) -> std::string {
      if (i + 1 >= argc) throw UsageError{"option " + name + " needs a value"};
      return argv[++i];
    };
    // Acts as soon as it is reached, so later arguments are not checked, while a bad argument
    // before it still fails.
    if (arg == "-h" || arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--abi") {
      options.abi_version = parse_abi(value(arg));
    } else if (arg.rfind("--abi=", 0) == 0) {
      // Skips the six characters of `--abi=`; the output form below skips nine.
      options.abi_version = parse_abi(arg.substr(6));
    } else if (arg == "-o" || arg == "--output") {
      options.output_dir = value(arg);
      have_output = true;
    } else if (arg.rfind("--output=", 0) == 0) {
      options.output_dir = arg.substr(9);
      have_output = true;
    } else if (arg == "--export-table") {
      options.exported_tables.push_back(value(arg));
    } else if (arg == "--dump") {
      dump = true;
    } else if (!arg.empty() && arg[0] == '-') {
      // Has to follow the known options. It also means that a grammar path cannot begin with a
      // dash.
      throw UsageError{"unknown option " + arg};
    } else if (options.grammar_path.empty()) {
      options.grammar_path = arg;
    } else {
      throw UsageError{"unexpected argument " + arg};
    }
  }
  if (options.grammar_path.empty()) throw UsageError{"no grammar file given"};
  if (!dump && !have_output) throw UsageError{"no output directory given (-o DIR)"};
  // Catches `--output=` with nothing after it, which sets have_output but names no directory.
  if (have_output && options.output_dir.empty()) throw UsageError{"empty output directory"};

  if (dump) {
    const auto input = qm::parse_grammar(qm::load_grammar_json(options.grammar_path));
    const auto prepared = qm::prepare_grammar(input);
    std::cout << qm::dump_prepared_grammar(prepared);
    std::cout.flush();
    // A dump can be combined with -o; the run then goes on to write the parser as well.
    if (!have_output) return 0;
  }

  // Only ABI 15 records carry the grammar's version; without one they get
  // 0.0.0, and the warning follows a successful run.
  bool versionless = false;
  if (options.abi_version >= 15) {
    options.semantic_version = qm::find_grammar_version(options.grammar_path);
    // Noted before the default version is filled in, because afterwards a missing version could
    // not be told from a real 0.0.0.
    versionless = !options.semantic_version;
    if (versionless) options.semantic_version = qm::SemanticVersion{};
  }
  qm::generate_parser(options);
  // Placed after generate_parser so that a failed run, which leaves by exception, reports its
  // error without this warning.
  if (versionless)
    qm::emit_warning("quillmere-generate: warning: no metadata.version in a tree-sitter.json for " +
                     options.grammar_path + "; the record got version 0.0.0");
  return 0;
}

}  // namespace

// Turns each outcome into an exit status: 0 for success or help, 2 for a usage mistake, 1 for a
// failure while generating. Messages for failures go to stderr, which keeps the --dump output on
// stdout free of them.
int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const UsageError& e) {
    std::fprintf(stderr, "quillmere-generate: %s (see --help)\n", e.message.c_str());
    return 2;
  } catch (const qm::GenerateError& e) {
    std::fprintf(stderr, "quillmere-generate: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quillmere-generate: internal error: %s\n", e.what());
    return 1;
  } catch (...) {
    std::fprintf(stderr, "quillmere-generate: internal error\n");
    return 1;
  }
}
