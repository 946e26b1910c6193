// valid-input: a library's own valid corpus inputs, joined and repeated to
// two sizes, must parse with no more than linear work.
//
// The text is the one a host meets in a long file: the five largest corpus
// inputs whose expected tree has no error, joined by blank lines, repeated
// until it reaches a size. Where they do not join into a text without an
// error (a language with one header per file, a seam that two inputs read
// as one construct), the largest inputs that do are taken instead; where
// none do, the five are measured anyway and the errors reported, as the
// work of error recovery is the hostile-input test's to judge.
//
// Three counts, not times, at each size: the characters the lexer and the
// external scanner look at (the runtime gets the text one character a
// read), the runtime's parse steps (its progress callback), and the nodes
// of the readings it compares where two stack versions meet again. Steps
// and reads stay linear where two versions live side by side over a whole
// document, but each time their paths meet the runtime compares the two
// readings node by node, and a reading that holds the document so far
// makes each comparison as long as the text: the third count is what grows
// there. It also takes the trees the runtime gathers at the end of the
// input, a tree of the whole text for each path through the stack of a
// version it recovers there. The runtime does not report either, so
// parser_probe.c reads them from its parser. A count fails when at the
// larger size it passes kMargin times its linear growth from the smaller
// (reads and steps taken as at least one per byte, compared nodes as at
// least one per kComparedFloor bytes); the larger parse is stopped at that
// budget.
//
// A record may allow superlinear growth (`valid_input_steps = superlinear`)
// where its comment names the cause (a conflict the language declares,
// kept open over a repetition); the counts are still reported.
//
// `--time` is the benchmark of the same text: milliseconds at 64 KB and at
// 2, 4 and 8 times that, best of three, with the real scanner and the text
// read in chunks as a host reads it.
#include "runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <tree_sitter/api.h>

#include "corpus.h"
#include "fuzz_support.h"
#include "grammar_library.h"
#include "parser_probe.h"
#include "platform.h"
#include "record.h"

namespace qm {
namespace {

constexpr double kMargin = 1.5;
constexpr std::size_t kPieces = 5;
// How many of the largest inputs are tried, one by one, where the five do
// not join without an error.
constexpr std::size_t kCandidates = 40;
// The runtime calls the progress callback once every this many steps.
constexpr uint64_t kStepsPerCall = 100;
// Stops for the smaller parse, which has no count to compare with.
constexpr uint64_t kSmallParseBudget = uint64_t(1) << 30;
// The compared nodes are taken as at least one per this many bytes.
constexpr uint64_t kComparedFloor = 16;

// The inputs of the corpus tests that run for this language on this
// platform and expect a tree without an error, in corpus order.
std::vector<std::string> valid_inputs(const std::string& dir, const std::string& language) {
  std::vector<std::string> inputs;
  if (dir.empty()) return inputs;
  for (const CorpusFile& file : load_corpus(dir))
    for (const CorpusTest& t : file.tests) {
      if (corpus_test_expects_error(t) || !corpus_test_for(t, language) ||
          !corpus_test_runs(t, kPlatformName))
        continue;
      if (t.input.find_first_not_of(" \t\r\n") == std::string::npos) continue;
      inputs.push_back(t.input);
    }
  return inputs;
}

// The pieces `copies` times over, each separated from the next by a blank
// line, with a final line end.
std::string joined(const std::vector<std::string>& pieces, std::size_t copies) {
  std::string out;
  for (std::size_t c = 0; c < copies; c++)
    for (const std::string& p : pieces) {
      if (!out.empty()) out += "\n\n";
      out += p;
    }
  return out + "\n";
}

struct Text {
  std::vector<std::string> pieces;
  std::size_t inputs = 0;  // valid corpus inputs in all
  std::string note;        // how the pieces were chosen, where not the five largest
  std::string error;       // where two copies of the pieces parse with an error
  std::string joined(std::size_t copies) const { return qm::joined(pieces, copies); }
  // The fewest copies that reach `bytes`.
  std::size_t copies_for(std::size_t bytes) const {
    std::size_t unit = joined(1).size() + 1;  // one more line end between copies
    return std::max<std::size_t>(1, (bytes + unit - 1) / unit);
  }
};

// Where the first error or missing node of the tree lies, as "line L
// (byte B)"; empty without one.
std::string first_error(TSTree* tree) {
  TSNode node = ts_tree_root_node(tree);
  if (!ts_node_has_error(node)) return "";
  for (;;) {
    if (ts_node_is_error(node) || ts_node_is_missing(node)) break;
    bool descended = false;
    for (uint32_t i = 0, n = ts_node_child_count(node); i < n; i++) {
      TSNode child = ts_node_child(node, i);
      if (ts_node_has_error(child)) {
        node = child;
        descended = true;
        break;
      }
    }
    if (!descended) break;
  }
  return "line " + std::to_string(ts_node_start_point(node).row + 1) + " (byte " +
         std::to_string(ts_node_start_byte(node)) + ", " + (ts_node_is_missing(node) ? "MISSING " : "") +
         ts_node_type(node) + ")";
}

std::string error_in(const TSLanguage* language, const std::string& text) {
  TSParser* parser = ts_parser_new();
  ts_parser_set_language(parser, language);
  TSTree* tree = ts_parser_parse_string(parser, nullptr, text.data(), static_cast<uint32_t>(text.size()));
  std::string where = tree ? first_error(tree) : "no tree";
  if (tree) ts_tree_delete(tree);
  ts_parser_delete(parser);
  return where;
}

// The five largest valid inputs in corpus order, or, where two copies of
// them parse with an error, the largest that join without one, taken one by
// one from the largest down. (A language of one document per file, whose
// inputs join with none, is measured with its errors.)
Text choose_text(const TSLanguage* language, const std::vector<std::string>& inputs) {
  Text t;
  t.inputs = inputs.size();
  std::vector<std::size_t> order(inputs.size());
  for (std::size_t i = 0; i < order.size(); i++) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return inputs[a].size() > inputs[b].size(); });
  auto pieces_of = [&](std::vector<std::size_t> chosen) {
    std::sort(chosen.begin(), chosen.end());
    std::vector<std::string> out;
    for (std::size_t i : chosen) out.push_back(inputs[i]);
    return out;
  };
  std::vector<std::size_t> five(order.begin(), order.begin() + std::min(kPieces, order.size()));
  t.pieces = pieces_of(five);
  t.error = error_in(language, t.joined(2));
  if (t.error.empty()) return t;

  std::vector<std::size_t> chosen;
  for (std::size_t k = 0; k < order.size() && k < kCandidates && chosen.size() < kPieces; k++) {
    std::vector<std::size_t> trial = chosen;
    trial.push_back(order[k]);
    if (error_in(language, joined(pieces_of(trial), 2)).empty()) chosen = trial;
  }
  if (chosen.empty()) {
    t.note = five.size() == 1 ? "the one input measured with errors: it does not join to itself without one"
                              : "the " + std::to_string(five.size()) +
                                    " largest inputs measured with errors: no input of the " +
                                    std::to_string(std::min(kCandidates, order.size())) +
                                    " largest joins to itself without one";
    return t;
  }
  std::string first = t.error;
  t.pieces = pieces_of(chosen);
  t.error.clear();
  t.note = "the " + std::to_string(five.size()) + " largest inputs join with an error at " + first + "; " +
           std::to_string(chosen.size()) + " of the largest that join without one measured instead";
  return t;
}

// One parse: the reads of a read function that hands out one character at
// a time, the runtime's steps, and the nodes of the readings it compared.
struct Count {
  uint64_t reads = 0, steps = 0, compared = 0;
  uint64_t comparisons = 0;  // choices between readings by their shapes, and ends of input
  uint32_t at = 0;       // the byte the runtime was at when it last called back
  uint64_t max_reads = 0, max_steps = 0, max_compared = 0;
  bool stopped = false;    // over a budget
  bool after_accept = false;  // the runtime logged an accept, and no other message since
  bool accept_counted = false;
  QmSelectState select;
  bool layout_ok = true;
  bool layout_checked = false;
  bool over() const { return reads > max_reads || steps > max_steps || compared > max_compared; }
  const std::string* text = nullptr;
  const TSParser* parser = nullptr;
  std::string error;  // where the tree has one
};

const char* read_one(void* payload, uint32_t byte, TSPoint, uint32_t* bytes_read) {
  auto* c = static_cast<Count*>(payload);
  c->reads++;
  return one_character_at(*c->text, byte, bytes_read);
}

bool over_budget(TSParseState* state) {
  auto* c = static_cast<Count*>(state->payload);
  if (!c->layout_checked) {
    c->layout_checked = true;
    c->layout_ok = qm_probe_layout_ok(c->parser, state);
  }
  c->steps += kStepsPerCall;
  c->at = state->current_byte_offset;
  if (c->over()) c->stopped = true;
  return c->stopped || !c->layout_ok;
}

// The runtime logs its choice between two readings right after comparing
// them; in a reduction both readings are still at hand (the probe finds
// them among the paths of the pop, whose memory is held until the next
// other message, and compares them as the runtime did). At the end
// of the input it gathers the trees of every path through the stack into a
// reading of the whole text, and compares each with the best so far: there
// the trees of all the paths are counted, once.
void on_log(void* payload, TSLogType type, const char* message) {
  auto* c = static_cast<Count*>(payload);
  bool select = type == TSLogTypeParse && std::strncmp(message, "select_", 7) == 0;
  // A reduction dropping the paths past the version limit goes on choosing
  // between the others.
  if (!select && !(type == TSLogTypeParse && std::strncmp(message, "aborting reduce", 15) == 0)) {
    qm_probe_release_frees();
    qm_probe_select_reset(&c->select);
    c->after_accept = type == TSLogTypeParse && (std::strcmp(message, "accept") == 0 ||
                                                 std::strcmp(message, "recover_eof") == 0);
    c->accept_counted = false;
    return;
  }
  if (!select || !c->layout_ok) return;
  if (c->after_accept) {
    if (!c->accept_counted) {
      c->accept_counted = true;
      c->comparisons++;
      c->compared += qm_probe_finished_trees(c->parser);
    }
    return;
  }
  bool compared = std::strncmp(message, "select_earlier", 14) == 0 || std::strncmp(message, "select_existing", 15) == 0;
  uint64_t pairs = qm_probe_selection(c->parser, &c->select, compared);
  if (compared) c->comparisons++;
  c->compared += pairs;
}

Count count(LoadedLanguage& lang, const std::string& text, uint64_t max_reads, uint64_t max_steps,
            uint64_t max_compared) {
  Count c;
  c.text = &text;
  c.max_reads = max_reads;
  c.max_steps = max_steps;
  c.max_compared = max_compared;
  TSParser* parser = lang.new_parser(false);
  c.parser = parser;
  ts_parser_set_logger(parser, TSLogger{&c, on_log});
  // The fields before the language and the logger checked now, the rest at
  // the first progress call.
  c.layout_ok = qm_probe_layout_ok(parser, nullptr);
  TSInput input = {&c, read_one, TSInputEncodingUTF8, nullptr};
  TSParseOptions options = {&c, over_budget};
  qm_probe_select_reset(&c.select);
  qm_probe_hold_frees(true);
  TSTree* tree = ts_parser_parse_with_options(parser, nullptr, input, options);
  qm_probe_hold_frees(false);
  qm_probe_release_frees();
  if (c.over()) c.stopped = true;
  if (tree) {
    c.error = first_error(tree);
    ts_tree_delete(tree);
  }
  ts_parser_delete(parser);
  if (!c.layout_ok)
    throw HarnessError("the runtime's parser is not laid out as the harness's probe expects (parser_probe.c)");
  return c;
}

std::string number(uint64_t n) {
  std::string s = std::to_string(n);
  for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3) s.insert(static_cast<std::size_t>(i), ",");
  return s;
}

int check(const Options& o) {
  LoadedLanguage lang(o.library, o.language);
  bool allowed = false;
  std::string record_path = o.dir + "/record";
  if (!o.dir.empty() && std::ifstream(record_path).good())
    allowed = load_record(record_path).superlinear_valid_input;
  auto inputs = valid_inputs(o.dir, o.language);
  const std::string who = o.language + " valid input: ";
  if (inputs.empty()) {
    std::cout << who << "no corpus input without an error: nothing to measure\n";
    return 0;
  }
  Text t = choose_text(lang.record(), inputs);
  const uint64_t small = o.sizes_given ? o.sizes[0] : 4096, large = o.sizes_given ? o.sizes[1] : 16384;
  std::size_t copies = t.copies_for(small);
  std::size_t factor = std::max<std::size_t>(2, static_cast<std::size_t>((large + small / 2) / small));
  std::string a = t.joined(copies), b = t.joined(copies * factor);
  double linear = static_cast<double>(b.size()) / static_cast<double>(a.size());

  Count ca = count(lang, a, kSmallParseBudget, kSmallParseBudget, kSmallParseBudget);
  // Each count taken as at least one per byte, the compared nodes as at
  // least one per kComparedFloor bytes: a comparison that grows with the
  // text soon outweighs the steps, however few it starts with.
  const uint64_t floors[] = {a.size(), a.size(), std::max<uint64_t>(1, a.size() / kComparedFloor)};
  const uint64_t small_counts[] = {ca.reads, ca.steps, ca.compared};
  uint64_t budgets[3];
  for (int i = 0; i < 3; i++)
    budgets[i] = ca.stopped ? 0
                            : static_cast<uint64_t>(kMargin * linear *
                                                    static_cast<double>(std::max(small_counts[i], floors[i])));
  Count cb = count(lang, b, budgets[0], budgets[1] + kStepsPerCall, budgets[2]);

  // Each count's growth over its linear growth; where the larger parse was
  // stopped, the counts up to there, and the ones past their budget.
  struct Measure {
    const char* name;
    uint64_t x, y, max, floor;
  };
  const Measure measures[] = {{"reads", ca.reads, cb.reads, cb.max_reads, floors[0]},
                              {"steps", ca.steps, cb.steps, cb.max_steps, floors[1]},
                              {"compared nodes", ca.compared, cb.compared, cb.max_compared, floors[2]}};
  std::vector<std::string> over;
  std::string figures;
  for (const Measure& m : measures) {
    bool past = ca.stopped || m.y > m.max;
    char part[160];
    if (cb.stopped)
      std::snprintf(part, sizeof part, "%s%s %s -> %s%s", figures.empty() ? "" : ", ", m.name, number(m.x).c_str(),
                    past ? ">" : "", number(m.y).c_str());
    else
      std::snprintf(part, sizeof part, "%s%s %s -> %s (x%.2f the linear growth)", figures.empty() ? "" : ", ",
                    m.name, number(m.x).c_str(), number(m.y).c_str(),
                    static_cast<double>(m.y) / static_cast<double>(std::max(m.x, m.floor)) / linear);
    figures += part;
    if (past) over.push_back(m.name);
  }
  std::string errors = !t.error.empty() ? t.error : !ca.error.empty() ? ca.error : cb.error;
  bool superlinear = !over.empty();
  // With errors in the text the growth is error recovery's, which the
  // hostile-input test judges: reported, not failed.
  const char* verdict = !superlinear      ? "ok"
                        : !errors.empty() ? "superlinear, but the text has errors: not judged"
                        : allowed         ? "ok (the record allows superlinear growth)"
                                          : "FAILED";
  std::cout << who << t.pieces.size() << " of " << t.inputs << " valid corpus inputs, " << number(a.size())
            << " and " << number(b.size()) << " bytes (" << copies << " and " << copies * factor << " copies)\n";
  if (!t.note.empty()) std::cout << who << t.note << "\n";
  if (!errors.empty()) std::cout << who << "the text parses with an error, first at " << errors << "\n";
  if (superlinear) {
    std::string names;
    for (const auto& n : over) names += (names.empty() ? "" : ", ") + n;
    char linear_text[32];
    std::snprintf(linear_text, sizeof linear_text, "x%.1f", kMargin);
    std::cout << who << names << " grew past " << linear_text << " the linear growth";
    if (cb.stopped) std::cout << "; the larger parse stopped there, at byte " << number(cb.at);
    std::cout << " (" << number(ca.comparisons) << " and " << number(cb.comparisons)
              << " comparisons of readings)\n";
  }
  std::cout << who << figures << "\n";
  std::cout << who << verdict << "\n";
  return !superlinear || !errors.empty() || allowed ? 0 : 1;
}

// The benchmark: milliseconds of each size, as a host parses (the record's
// own scanner, the text read in chunks), best of three; a parse stopped at
// the time limit ends the row.
struct Clock {
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  double limit = 0;
  bool stopped = false;
};

bool over_time(TSParseState* state) {
  auto* c = static_cast<Clock*>(state->payload);
  if (std::chrono::duration<double>(std::chrono::steady_clock::now() - c->start).count() > c->limit)
    c->stopped = true;
  return c->stopped;
}

const char* read_chunk(void* payload, uint32_t byte, TSPoint, uint32_t* bytes_read) {
  const std::string& text = *static_cast<const std::string*>(payload);
  if (byte >= text.size()) {
    *bytes_read = 0;
    return "";
  }
  *bytes_read = static_cast<uint32_t>(std::min<std::size_t>(4096, text.size() - byte));
  return text.data() + byte;
}

// Seconds of the fastest of three parses, or a negative number where one
// passed the limit; `error` gets where the tree has one.
double timed(const TSLanguage* language, const std::string& text, double limit, std::string& error) {
  double best = -1;
  for (int run = 0; run < 3; run++) {
    TSParser* parser = ts_parser_new();
    ts_parser_set_language(parser, language);
    Clock c;
    c.limit = limit;
    TSInput input = {const_cast<std::string*>(&text), read_chunk, TSInputEncodingUTF8, nullptr};
    TSParseOptions options = {&c, over_time};
    TSTree* tree = ts_parser_parse_with_options(parser, nullptr, input, options);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - c.start).count();
    if (tree) {
      if (run == 0) error = first_error(tree);
      ts_tree_delete(tree);
    }
    ts_parser_delete(parser);
    if (!tree || c.stopped) return -1;
    if (best < 0 || seconds < best) best = seconds;
  }
  return best;
}

int time_text(const Options& o) {
  LoadedLanguage lang(o.library, o.language);
  auto inputs = valid_inputs(o.dir, o.language);
  if (inputs.empty()) {
    std::cout << o.language << "\tno valid input\n";
    return 0;
  }
  Text t = choose_text(lang.record(), inputs);
  const uint64_t base = o.sizes_given ? o.sizes[0] : 65536;
  std::size_t copies = t.copies_for(base);
  std::ostringstream line;
  line << o.language << '\t' << t.pieces.size() << '/' << t.inputs;
  std::string errors = t.error;
  double first = -1, last = -1;
  bool cut = false;
  for (std::size_t factor : {1, 2, 4, 8}) {
    std::string text = t.joined(copies * factor);
    if (factor == 1) line << '\t' << text.size();
    if (cut) {
      line << "\t-";
      continue;
    }
    std::string error;
    double s = timed(lang.record(), text, o.limit, error);
    if (errors.empty() && !error.empty()) errors = error;
    char ms[32];
    if (s < 0) {
      std::snprintf(ms, sizeof ms, ">%g", o.limit * 1000);
      cut = true;
    } else {
      std::snprintf(ms, sizeof ms, "%.0f", s * 1000);
      if (factor == 1) first = s;
      last = s;
    }
    line << '\t' << ms;
  }
  // The growth from the first size to the last, against 8 for linear time.
  char growth[32];
  if (cut || first <= 0) std::snprintf(growth, sizeof growth, "-");
  else std::snprintf(growth, sizeof growth, "%.1f", last / first);
  line << '\t' << growth << '\t' << (errors.empty() ? (t.note.empty() ? "" : "fewer inputs") : "errors: " + errors);
  std::cout << line.str() << '\n' << std::flush;
  return 0;
}

// The text of the first size, for a look at what the counts came from.
int print_text(const Options& o) {
  LoadedLanguage lang(o.library, o.language);
  Text t = choose_text(lang.record(), valid_inputs(o.dir, o.language));
  std::cout << t.joined(t.copies_for(o.sizes_given ? o.sizes[0] : 65536));
  return 0;
}

}  // namespace

int run_valid_input(const Options& o) {
  try {
    if (o.print) return print_text(o);
    if (o.time) return time_text(o);
    return check(o);
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace qm
