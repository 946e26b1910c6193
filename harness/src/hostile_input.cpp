// hostile-input: a library's parser on texts an editor meets mid-typing (an
// opener without its closer, a run of one character, deep nesting), each at
// two sizes, must do no more than linear work.
//
// A host reparses on every keystroke, so one unclosed comment or string that
// makes a parse quadratic makes the editor stall. Time would make the check
// depend on the machine; instead two counts are compared. The text is given
// to the runtime one byte a read, so the read calls count what the lexer and
// the external scanner look at, every re-read after the runtime resets the
// lexer included (error recovery, other stack versions); and the progress
// callback counts the runtime's parse steps. A pattern fails when either
// count grows by more than kMargin times its text; the larger parse is
// stopped at that budget (where the runtime next calls back), so a failing
// pattern costs little more than a passing one.
//
// A record may allow superlinear growth (`hostile_input_reads = superlinear`)
// where its comment says why the cause lies outside the library or in a
// design its rules fix; the patterns are still parsed and reported. The
// allowance covers only the patterns its comments name as the test prints
// them (`punct "0"`, `line "\r"`, `rep "<!--"`; the first word in either
// case), so that a run which newly grows is not hidden by an older cause.
#include "runner.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <tree_sitter/api.h>

#include "fuzz_support.h"
#include "grammar_library.h"
#include "record.h"

namespace qm {
namespace {

constexpr double kMargin = 1.5;
// Stops for the smaller parse, which has no count to compare with.
constexpr uint64_t kSmallParseReads = uint64_t(1) << 26;
constexpr uint64_t kSmallParseSteps = uint64_t(1) << 27;
// The runtime calls the progress callback once every this many steps.
constexpr uint64_t kStepsPerCall = 100;

struct Pattern {
  std::string name;
  std::string (*text)(const std::string& piece, uint64_t n);
  std::string piece;
};

std::string repeated(const std::string& s, uint64_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (uint64_t i = 0; i < n; i++) out += s;
  return out;
}

std::string punct_text(const std::string& c, uint64_t n) { return repeated(c, n); }
// The same run after a line with an error, with a character the grammar
// rejects right after it. A run the parser takes as valid text at the start
// of the input (a number, an indentation) is lexed once; while the parser
// recovers, every token is valid at every position, and a lexer or scanner
// that reads the rest of the run from each position it is tried at shows
// only there. The character after the run ends it within its line: a layout
// scanner reads a run of blanks on to the first character after it.
std::string line_text(const std::string& c, uint64_t n) { return "\x01\n" + repeated(c, n) + "\x01"; }
std::string rep_text(const std::string& opener, uint64_t n) { return repeated(opener, n); }
std::string open_text(const std::string& opener, uint64_t n) { return opener + repeated("ab\n", n); }
// "XY" or "<a></a>": the first half n times, then the second half n times.
std::string nest_text(const std::string& pair, uint64_t n) {
  std::size_t half = pair.size() / 2;
  return repeated(pair.substr(0, half), n) + repeated(pair.substr(half), n);
}

const std::vector<Pattern>& patterns() {
  static const std::vector<Pattern> all = [] {
    // Every ASCII character but NUL: which one starts a token that may run
    // on to the end (a number, a word, a heading, a redirection, a line
    // end), and which blank a scanner takes for an indentation, differs
    // from grammar to grammar.
    std::vector<std::string> runs;
    for (int c = 1; c < 0x80; c++) runs.emplace_back(1, static_cast<char>(c));
    static const char* const openers[] = {"/*", "(*",  "{-",  "<!--", "r\"", "r#\"", "\"\"\"",
                                          "'''", "```", "[[", "[=[", "{{",  "{%",  "${",
                                          "@\"", "--[[", "%{", "//", "\"",  "'",   "#"};
    static const char* const pairs[] = {"{}", "[]", "()", "<a></a>"};
    std::vector<Pattern> out;
    for (const std::string& c : runs) out.push_back({"punct " + quoted(c), punct_text, c});
    for (const char* o : openers) out.push_back({"rep " + quoted(o), rep_text, o});
    for (const char* o : openers) out.push_back({"open " + quoted(o), open_text, o});
    for (const char* p : pairs) out.push_back({"nest " + quoted(p), nest_text, p});
    for (const std::string& c : runs) out.push_back({"line " + quoted(c), line_text, c});
    return out;
  }();
  return all;
}

// One parse: the reads of a read function that hands out one byte (one
// whole character, for UTF-8 of more) at a time, and the runtime's steps
// (parse actions and tree balancing, counted by its progress callback). The
// parse stops when either passes its budget.
struct Count {
  uint64_t reads = 0, steps = 0;
  uint64_t scanner = 0;  // the external scanner's advances, part of the reads
  uint64_t column = 0;   // the reads inside the scanner's column queries
  uint64_t max_reads = 0, max_steps = 0;
  bool stopped = false;    // over either budget
  bool cancelled = false;  // and the parse was stopped there
  const std::string* text = nullptr;
};

const char* read_one(void* payload, uint32_t byte, TSPoint, uint32_t* bytes_read) {
  auto* c = static_cast<Count*>(payload);
  c->reads++;
  if (LoadedLanguage::in_column_query()) c->column++;
  return one_character_at(*c->text, byte, bytes_read);
}

bool over_budget(TSParseState* state) {
  auto* c = static_cast<Count*>(state->payload);
  c->steps += kStepsPerCall;
  if (c->reads > c->max_reads || c->steps > c->max_steps) c->stopped = true;
  return c->stopped;
}

Count count(LoadedLanguage& lang, const std::string& text, uint64_t max_reads, uint64_t max_steps) {
  Count c;
  c.text = &text;
  c.max_reads = max_reads;
  c.max_steps = max_steps;
  // A parser of its own: the runtime carries its step counter over from the
  // parse before.
  TSParser* parser = lang.new_parser(false);
  TSInput input = {&c, read_one, TSInputEncodingUTF8, nullptr};
  TSParseOptions options = {&c, over_budget};
  uint64_t advances = LoadedLanguage::scanner_advances();
  TSTree* tree = ts_parser_parse_with_options(parser, nullptr, input, options);
  c.scanner = LoadedLanguage::scanner_advances() - advances;
  if (c.reads > c.max_reads || c.steps > c.max_steps) c.stopped = true;
  c.cancelled = !tree;
  if (tree) ts_tree_delete(tree);
  ts_parser_delete(parser);
  return c;
}

std::string describe(const Count& c, uint64_t size, std::size_t bytes) {
  std::string s = "at " + std::to_string(size) + " (" + std::to_string(bytes) + " bytes) " +
                  std::to_string(c.reads) + " reads";
  if (c.scanner && c.column)
    s += " (" + std::to_string(c.scanner) + " by the scanner, " + std::to_string(c.column) + " by its column queries)";
  else if (c.scanner) s += " (" + std::to_string(c.scanner) + " by the scanner)";
  else if (c.column) s += " (" + std::to_string(c.column) + " by the scanner's column queries)";
  return s + " and " + std::to_string(c.steps) + " steps";
}

// The record's comments with each run of blanks and line ends made one
// blank, so that a name may be broken across comment lines.
std::string folded(const std::string& comments) {
  std::string out;
  for (char c : comments) {
    bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    if (!blank) out += c;
    else if (!out.empty() && out.back() != ' ') out += ' ';
  }
  return out;
}

// Whether the folded comments name a pattern: "punct \"0\"" or "Punct \"0\"".
bool named(const std::string& comments, const std::string& pattern) {
  std::string capital = pattern;
  capital[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capital[0])));
  return comments.find(pattern) != std::string::npos || comments.find(capital) != std::string::npos;
}

int check(const Options& o) {
  LoadedLanguage lang(o.library, o.language);
  bool allowed = false;
  std::string comments;
  std::string record_path = o.dir + "/record";
  if (!o.dir.empty() && std::ifstream(record_path).good()) {
    RecordFile record = load_record(record_path);
    allowed = record.superlinear_hostile_reads;
    comments = folded(record.comments);
  }
  const uint64_t small = o.sizes[0], large = o.sizes[1];
  std::vector<std::string> superlinear;
  std::vector<bool> covered;  // by the allowance: named in the record
  double worst = 0;
  std::string worst_name;
  for (const Pattern& p : patterns()) {
    std::string a = p.text(p.piece, small), b = p.text(p.piece, large);
    double linear = static_cast<double>(b.size()) / static_cast<double>(a.size());
    Count ca = count(lang, a, kSmallParseReads, kSmallParseSteps);
    if (ca.stopped) {
      superlinear.push_back(p.name + ": " + describe(ca, small, a.size()) + ": over the budget of the smaller parse already");
      covered.push_back(allowed && named(comments, p.name));
      continue;
    }
    // The budget of the larger parse: kMargin times the linear growth of
    // either count, each taken as at least one per byte (steps come in
    // hundreds, and a short text may take fewer).
    auto budget = [&](uint64_t n) {
      return static_cast<uint64_t>(kMargin * linear * static_cast<double>(std::max<uint64_t>(n, a.size())));
    };
    Count cb = count(lang, b, budget(ca.reads), budget(ca.steps) + kStepsPerCall);
    if (cb.stopped) {
      bool reads = cb.reads > cb.max_reads;
      char what[160];
      std::snprintf(what, sizeof what, "; its %s grew past x%.1f the linear growth (x%.1f)%s",
                    reads ? "reads" : "steps", kMargin, linear, cb.cancelled ? ", where the parse was stopped" : "");
      superlinear.push_back(p.name + ": " + describe(ca, small, a.size()) + ", " + describe(cb, large, b.size()) +
                            what);
      covered.push_back(allowed && named(comments, p.name));
      continue;
    }
    auto ratio = [&](uint64_t x, uint64_t y) {
      return static_cast<double>(x) / static_cast<double>(std::max<uint64_t>(y, a.size()));
    };
    double growth = std::max(ratio(cb.reads, ca.reads), ratio(cb.steps, ca.steps));
    if (growth / linear > worst) {
      worst = growth / linear;
      worst_name = p.name;
    }
  }

  std::size_t unnamed = static_cast<std::size_t>(std::count(covered.begin(), covered.end(), false));
  const char* verdict = superlinear.empty() ? "ok"
                        : unnamed == 0      ? "ok (the record allows superlinear growth)"
                                            : "FAILED";
  for (std::size_t i = 0; i < superlinear.size(); i++)
    std::cout << o.language << " hostile input: "
              << (covered[i] ? "allowed: " : allowed ? "not named in the record's allowance: " : "") << superlinear[i]
              << "\n";
  char figures[64];
  std::snprintf(figures, sizeof figures, "the others at most x%.2f the linear growth", worst);
  std::cout << o.language << " hostile input: " << patterns().size() << " patterns at sizes " << small << " and "
            << large << ", " << superlinear.size() << " superlinear in reads or steps, " << figures
            << (worst_name.empty() ? "" : " (" + worst_name + ")") << ": " << verdict << "\n";
  return unnamed == 0 ? 0 : 1;
}

// The benchmark of the same patterns: the seconds of each parse, as a host
// runs it (the record's scanner behind one test, the text read in chunks). A parse is
// stopped at the time limit. No verdict: the figures depend on the machine.
struct Clock {
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  double limit = 0;
  bool stopped = false;
  const std::string* text = nullptr;
  double seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  // Stops once the time is up: the scanner is not called again.
  bool check() {
    if (!stopped && seconds() > limit) {
      stopped = true;
      LoadedLanguage::stop_scanning(true);
    }
    return stopped;
  }
};

bool over_time(TSParseState* state) {
  return static_cast<Clock*>(state->payload)->check();
}

// The text in chunks of a few kilobytes, and none once the time is up:
// the runtime checks its progress callback between parse steps only, and
// one step can lex a long way (skipping characters in error recovery), so
// the end of the input is what stops such a step. The scanner sees the text
// unchanged while it runs (its column query reads its line again) and is
// not called after that.
const char* read_chunk(void* payload, uint32_t byte, TSPoint, uint32_t* bytes_read) {
  auto* c = static_cast<Clock*>(payload);
  const std::string& text = *c->text;
  if (!LoadedLanguage::in_scan()) c->check();
  if (c->stopped || byte >= text.size()) {
    *bytes_read = 0;
    return "";
  }
  *bytes_read = static_cast<uint32_t>(std::min<std::size_t>(4096, text.size() - byte));
  return text.data() + byte;
}

std::string timed(TSParser* parser, const std::string& text, double limit) {
  Clock c;
  c.limit = limit;
  c.text = &text;
  TSInput input = {&c, read_chunk, TSInputEncodingUTF8, nullptr};
  TSParseOptions options = {&c, over_time};
  TSTree* tree = ts_parser_parse_with_options(parser, nullptr, input, options);
  if (tree) ts_tree_delete(tree);
  // A stopped parse would otherwise be resumed by the next one.
  ts_parser_reset(parser);
  LoadedLanguage::stop_scanning(false);
  char out[32];
  if (c.stopped) std::snprintf(out, sizeof out, ">%g", limit);
  else std::snprintf(out, sizeof out, "%.3f", c.seconds());
  return out;
}

int time_patterns(const Options& o) {
  LoadedLanguage lang(o.library, o.language);
  const uint64_t small = o.sizes_given ? o.sizes[0] : 20000, large = o.sizes_given ? o.sizes[1] : 40000;
  TSParser* parser = lang.new_stoppable_parser();
  for (const Pattern& p : patterns()) {
    std::string a = timed(parser, p.text(p.piece, small), o.limit);
    std::string b = a[0] == '>' ? a : timed(parser, p.text(p.piece, large), o.limit);
    std::cout << o.language << '\t' << p.name << '\t' << a << '\t' << b << '\n' << std::flush;
  }
  ts_parser_delete(parser);
  return 0;
}

}  // namespace

int run_hostile_input(const Options& o) {
  try {
    if (o.time) return time_patterns(o);
    return check(o);
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace qm
