// quillmere-harness: checks a built grammar library against its record,
// export rule and corpus, or prints the tree of a file.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "platform.h"
#include "runner.h"

namespace {

// The defaults quoted here are only text. The option loop in run stores just what the command line
// gives, so a default changed elsewhere needs the same change here.
const char kUsage[] =
    "usage: quillmere-harness COMMAND --lib LIBRARY --lang LANG [options]\n"
    "commands:\n"
    "  record  --dir DIR              compare the record with DIR/record\n"
    "  exports --dir DIR [--nm NM] [--no-utf8proc] [--scanner yes|no]\n"
    "                                 compare the dynamic symbols with the export rule\n"
    "                                 (--scanner: a library of another platform, not\n"
    "                                 loaded; whether it has an external scanner)\n"
    "  corpus  --dir DIR [--filter NAME] [--update]\n"
    "                                 run DIR/test/corpus/*.txt\n"
    "  parse   FILE                   print the tree of FILE (also: --parse FILE)\n"
    "  fuzz-scanner [--dir DIR] [--iterations N] [--seed S]\n"
    "                                 run the external scanner on N random inputs\n"
    "                                 (default 2000, seed 1) and random saved states;\n"
    "                                 DIR/test/corpus/*.txt gives sample inputs\n"
    "  fuzz-incremental [--dir DIR] [--iterations N] [--seed S]\n"
    "                                 edit N inputs (default 2000, seed 1: corpus inputs\n"
    "                                 of DIR and noise) and compare each incremental\n"
    "                                 reparse with a fresh parse\n"
    "  hostile-input [--dir DIR] [--sizes A,B]\n"
    "                                 parse unclosed openers, runs and nesting at sizes A\n"
    "                                 and B (default 250,1000); the input read must grow\n"
    "                                 linearly\n"
    "  hostile-input --time [--sizes A,B] [--limit S]\n"
    "                                 time the same patterns (default 20000,40000), a\n"
    "                                 parse stopped after S seconds (default 10); a line\n"
    "                                 per pattern, tab-separated\n"
    "  valid-input --dir DIR [--sizes A,B]\n"
    "                                 parse DIR's valid corpus inputs joined and repeated\n"
    "                                 to A and B bytes (default 4096,16384); reads, steps\n"
    "                                 and compared readings must grow linearly\n"
    "  valid-input --dir DIR --time [--sizes A,B] [--limit S]\n"
    "                                 time the same text at A bytes (default 65536) and 2,\n"
    "                                 4 and 8 times that, best of three; one line\n"
    "  valid-input --dir DIR --print [--sizes A,B]\n"
    "                                 print the text of A bytes (default 65536)\n";

// Returns 2, so a caller can report a bad command line and leave with one return statement. The
// text goes to stderr, while --help prints it to stdout and returns 0.
int usage(const std::string& problem) {
  std::cerr << "quillmere-harness: " << problem << "\n" << kUsage;
  return 2;
}

// Declared ahead because run_args needs it. The definition after main is in the same unnamed
// namespace, which may be reopened within one source file.
int run(int argc, char** argv);

// Packs main's two arguments behind the single void* that run_with_stack passes on. The object
// stays on main's stack, which is sound because run_with_stack returns only after the call has
// ended.
struct Args {
  int argc;
  char** argv;
};

int run_args(void* p) {
  auto* a = static_cast<Args*>(p);
  return run(a->argc, a->argv);
}

}  // namespace

// The commands run on a thread with a large stack: the runtime prints a
// tree recursively, and trees of real inputs can be many thousand levels
// deep.
int main(int argc, char** argv) {
  Args args{argc, argv};
  // 1 << 30 bytes is a stack of 1 GiB. The result of run comes back through run_with_stack and
  // becomes the exit status.
  return qm::run_with_stack(std::size_t(1) << 30, run_args, &args);
}

namespace {

// Settles the command, reads the options into one Options, checks what the command needs and then
// hands over to its runner. The command must be known before the loop, because several options are
// accepted only for certain commands.
int run(int argc, char** argv) {
  if (argc < 2) return usage("no command");
  std::string command = argv[1];
  if (command == "--help" || command == "-h") {
    std::cout << kUsage;
    return 0;
  }
  int first = 2;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  // Setting first to 1 makes the loop read argv[1] again as an option.
  if (command.rfind("--", 0) == 0) {  // options only: "--parse FILE" or a corpus run
    command = "corpus";
    first = 1;
  }
  qm::Options o;
  for (int i = first; i < argc; i++) {
    std::string arg = argv[i];
    // Takes the next argument as the value and moves i past it, so the loop does not read it as an
    // option. At the end of the arguments it returns false and leaves the slot as it was.
    auto value = [&](std::string& slot) {
      if (i + 1 >= argc) return false;
      slot = argv[++i];
      return true;
    };
    // A branch that finds no value only clears ok. The branches that check a value test ok first,
    // so a missing value gets the one message at the end of the loop body.
    bool ok = true;
    if (arg == "--lib") ok = value(o.library);
    else if (arg == "--lang") ok = value(o.language);
    else if (arg == "--dir") ok = value(o.dir);
    else if (arg == "--filter") ok = value(o.filter);
    else if (arg == "--nm") ok = value(o.nm);
    else if (arg == "--update") o.update = true;
    else if (arg == "--no-utf8proc") o.utf8proc = false;
    else if (command == "exports" && arg == "--scanner") {
      std::string text;
      ok = value(text);
      if (ok && text != "yes" && text != "no") return usage("--scanner needs yes or no, not '" + text + "'");
      o.scanner = text == "yes";
    }
    else if (arg == "--parse") ok = value(o.file);
    else if ((command == "fuzz-scanner" || command == "fuzz-incremental") && (arg == "--iterations" || arg == "--seed")) {
      std::string text;
      ok = value(text);
      char* end = nullptr;
      unsigned long long n = ok ? std::strtoull(text.c_str(), &end, 10) : 0;
      // strtoull leaves end at the first character it did not use, so "12x" is refused at the x. A
      // leading minus needs its own test, because strtoull accepts "-1" and wraps it to the
      // largest value. With ok false, end is still null and must not be read.
      if (ok && (text.empty() || *end != '\0' || text[0] == '-'))
        return usage(arg + " needs a number, not '" + text + "'");
      (arg == "--iterations" ? o.iterations : o.seed) = n;
    }
    else if ((command == "hostile-input" || command == "valid-input") && arg == "--sizes") {
      std::string text;
      ok = value(text);
      char* end = nullptr;
      unsigned long long a = ok ? std::strtoull(text.c_str(), &end, 10) : 0;
      // For "250,1000" the first call stops at the comma and the second reads 1000 and moves end
      // to the terminator. For "250" there is no comma, so b stays 0 and the b <= a test below
      // refuses it. B may be at most 1 << 24, which is 16777216.
      unsigned long long b = ok && *end == ',' ? std::strtoull(end + 1, &end, 10) : 0;
      if (ok && (text.empty() || text[0] == '-' || *end != '\0' || a == 0 || b <= a || b > (1u << 24)))
        return usage("--sizes needs two sizes A,B with 0 < A < B, not '" + text + "'");
      o.sizes[0] = a;
      o.sizes[1] = b;
      // The help text gives other default sizes with --time, so the flag records that these came
      // from the command line.
      o.sizes_given = true;
    }
    else if ((command == "hostile-input" || command == "valid-input") && arg == "--time") o.time = true;
    else if ((command == "hostile-input" || command == "valid-input") && arg == "--limit") {
      std::string text;
      ok = value(text);
      char* end = nullptr;
      double s = ok ? std::strtod(text.c_str(), &end) : 0;
      // Written as !(s > 0) so that "nan", which strtod accepts, is refused as well: every ordered
      // comparison with it is false. The upper bound of 3600 also refuses "inf".
      if (ok && (text.empty() || *end != '\0' || !(s > 0) || s > 3600))
        return usage("--limit needs seconds, more than 0, not '" + text + "'");
      o.limit = s;
    }
    else if (command == "valid-input" && arg == "--print") o.print = true;
    else if (command == "parse" && o.file.empty() && arg[0] != '-') o.file = arg;
    else return usage("unknown argument '" + arg + "'");
    if (!ok) return usage(arg + " needs a value");
  }
  // A file given with --parse wins over the command, including the corpus command assumed when
  // there are only options.
  if (!o.file.empty() && command != "parse") command = "parse";
  if (o.library.empty() || o.language.empty()) return usage("--lib and --lang are required");

  if (command == "parse") {
    if (o.file.empty()) return usage("parse needs a FILE");
    return qm::run_parse(o);
  }
  if (command == "fuzz-scanner") return qm::run_fuzz_scanner(o);
  if (command == "fuzz-incremental") return qm::run_fuzz_incremental(o);
  if (command == "hostile-input") return qm::run_hostile_input(o);
  // The commands dispatched above run without a directory; those below cannot. An unknown command
  // also gets this far, so its name is reported only once --lib, --lang and --dir are given.
  if (o.dir.empty()) return usage(command + " needs --dir");
  if (command == "valid-input") return qm::run_valid_input(o);
  if (command == "record") return qm::run_record(o);
  if (command == "exports") return qm::run_exports(o);
  if (command == "corpus") return qm::run_corpus(o);
  return usage("unknown command '" + command + "'");
}

}  // namespace
