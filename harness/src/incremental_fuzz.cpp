// fuzz-incremental: a library's parser under random edits, as an editor
// drives it.
//
// Each iteration takes an input (a corpus input, mostly one without errors
// and sometimes mutated, or generated noise: NUL bytes, deep nesting, long
// runs of one character) and parses it. Then, a few times, it edits the text
// (ts_tree_edit, one to three edits at a time, the first often of one node:
// deleted, doubled or replaced by a corpus node of its kind) and reparses it
// with the edited tree; the result must equal a fresh parse of the same text
// whenever either tree is free of errors. A last edit restores the original
// text, which must give the original tree under the same condition. Some
// edits come after a reparse with no edit, as an editor makes them. Every
// tree is checked to have its children inside their parents and in order, at
// the points their bytes give, and the changed ranges between an edited tree
// and its reparse must be ordered and apart.
//
// Before the random iterations a deterministic sweep edits the corpus
// inputs without errors at each of their places: line ends turned into a
// CR or a NUL, lines, nodes and characters deleted, and the line ends next
// to a deleted line changed; each edit is reparsed and undone on the tree
// that reparse gave, as an editor's undo follows an edit, and undone again
// from a fresh parse of the edited text that is first reparsed with no edit
// (see sweep). Random edits rarely reach such shapes.
//
// Every parse is bounded: in CPU time (the runtime's progress callback
// cancels it), in the memory the runtime holds (a counting allocator) and in the text
// the external scanner reads (a linear budget per input byte, which a scanner
// that rescans the rest of the input at every position overruns). An alarm
// ends an iteration that hangs inside one call.
//
// A run is deterministic for a seed and an iteration count; a failure names
// its iteration, and the same options with that many iterations replay it.
// A tree that differs is reduced to a small text and one edit.
//
// Before the sweep, the fixed cases of DIR/test/edits.txt, if
// there is one, hold edits that once gave a reparse unlike a fresh parse
// (see EditCase): each must reparse to the fresh parse's tree.
//
// A library's record file may count differences after an edit instead of
// failing on them, or lift the read limit, where the record says why the
// cause lies outside the library (see Allowances).
#include "runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <tree_sitter/api.h>

#include "fuzz_support.h"
#include "grammar_library.h"
#include "record.h"
#include "sexp.h"
#include "platform.h"


namespace qm {
namespace {

// Per parse: seconds, bytes the runtime holds, and scanner reads per input
// byte on top of a fixed allowance.
constexpr double kParseSeconds = 10.0;
constexpr std::size_t kMemoryLimit = std::size_t(512) << 20;
constexpr uint64_t kReadsPerByte = 256;
constexpr uint64_t kReadsAllowance = uint64_t(1) << 16;
// An alarm for an iteration stuck inside one call, and the address space of a
// process without the address sanitizer (which reserves terabytes of it).
constexpr unsigned kIterationAlarm = 120;
constexpr std::size_t kAddressSpace = std::size_t(8) << 30;

constexpr std::size_t kMaxSeed = 4096;      // corpus inputs after mutation
constexpr std::size_t kLongRun = 16384;     // the longest generated noise
constexpr unsigned kShrinkChecks = 4000;
// The text the sweep parses fresh, over all its inputs (an eighth of it
// under the address sanitizer, which makes every parse about ten times
// slower).
#if defined(__SANITIZE_ADDRESS__)
constexpr uint64_t kSweepBytes = uint64_t(1) << 16;
#else
constexpr uint64_t kSweepBytes = uint64_t(1) << 19;
#endif

// ---------------------------------------------------------------------------
// Where the run is, for the fault handlers (async-signal-safe to print).

char g_where[1024] = "fuzz-incremental: a fault while parsing the corpus, before the first iteration\n";
std::size_t g_where_length = std::strlen(g_where);
std::string g_replay;

void print_where() {
  write_stderr(g_where, g_where_length);
}

void on_signal(int sig) {
  print_where();
  signal(sig, SIG_DFL);
  raise(sig);
}

void on_hang() {
  char msg[128];
  int n = std::snprintf(msg, sizeof msg, "fuzz-incremental: one iteration took over %u s: it hangs\n",
                        kIterationAlarm);
  write_stderr(msg, n > 0 ? static_cast<std::size_t>(n) : 0);
  print_where();
  _exit(1);
}

void set_case_where(const std::string& where) {
  int n = std::snprintf(g_where, sizeof g_where, "fuzz-incremental: in the edit case at %s\n", where.c_str());
  g_where_length = n < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(n), sizeof g_where - 1);
}

void set_sweep_where(const std::string& text) {
  int n = std::snprintf(g_where, sizeof g_where, "fuzz-incremental: in the sweep of a corpus input of %zu bytes: %s\n",
                        text.size(), quoted(text, 200).c_str());
  g_where_length = n < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(n), sizeof g_where - 1);
}

void set_where(uint64_t iteration) {
  int n = std::snprintf(g_where, sizeof g_where, "fuzz-incremental: in iteration %llu; replay: %s --iterations %llu\n",
                        static_cast<unsigned long long>(iteration), g_replay.c_str(),
                        static_cast<unsigned long long>(iteration + 1));
  g_where_length = n < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(n), sizeof g_where - 1);
}

// ---------------------------------------------------------------------------
// The runtime's allocator, counting what it holds. Past the limit the running
// parse is cancelled (see on_progress); far past it, or when the heap is
// exhausted, the process stops with a message instead of thrashing.

std::size_t g_held = 0;
bool g_over_memory = false;

void account(std::size_t added, std::size_t removed) {
  g_held = g_held + added >= removed ? g_held + added - removed : 0;
  if (g_held > kMemoryLimit) g_over_memory = true;
  if (g_held > 4 * kMemoryLimit) {
    const char msg[] = "fuzz-incremental: the runtime holds over four times the memory limit\n";
    write_stderr(msg, sizeof msg - 1);
    print_where();
    _exit(1);
  }
}

[[noreturn]] void out_of_memory() {
  const char msg[] = "fuzz-incremental: out of memory\n";
  write_stderr(msg, sizeof msg - 1);
  print_where();
  _exit(1);
}

void* counted_malloc(std::size_t n) {
  void* p = std::malloc(n);
  if (!p && n) out_of_memory();
  if (p) account(heap_block_size(p), 0);
  return p;
}

void* counted_calloc(std::size_t count, std::size_t n) {
  void* p = std::calloc(count, n);
  if (!p && count && n) out_of_memory();
  if (p) account(heap_block_size(p), 0);
  return p;
}

void* counted_realloc(void* old, std::size_t n) {
  std::size_t before = old ? heap_block_size(old) : 0;
  void* p = std::realloc(old, n);
  if (!p && n) out_of_memory();
  account(p ? heap_block_size(p) : 0, before);
  return p;
}

void counted_free(void* p) {
  if (!p) return;
  account(0, heap_block_size(p));
  std::free(p);
}

// ---------------------------------------------------------------------------
// Text positions.

// Line starts of a text, for the point of any byte.
class Lines {
 public:
  explicit Lines(const std::string& text) {
    starts_.push_back(0);
    for (std::size_t i = 0; i < text.size(); i++)
      if (text[i] == '\n') starts_.push_back(static_cast<uint32_t>(i + 1));
  }
  TSPoint point(uint32_t byte) const {
    auto it = std::upper_bound(starts_.begin(), starts_.end(), byte);
    uint32_t row = static_cast<uint32_t>(it - starts_.begin() - 1);
    return {row, byte - starts_[row]};
  }

 private:
  std::vector<uint32_t> starts_;
};

bool same_point(TSPoint a, TSPoint b) { return a.row == b.row && a.column == b.column; }

std::string point_text(TSPoint p) { return std::to_string(p.row) + ":" + std::to_string(p.column); }

// One edit: bytes [start, old_end) of a text replaced by `text`.
struct Edit {
  uint32_t start = 0;
  uint32_t old_end = 0;
  std::string text;
};

std::string edited(const std::string& s, const Edit& e) {
  return s.substr(0, e.start) + e.text + s.substr(e.old_end);
}

TSInputEdit input_edit(const std::string& before, const Edit& e) {
  std::string after = edited(before, e);
  Lines old_lines(before), new_lines(after);
  TSInputEdit ie;
  ie.start_byte = e.start;
  ie.old_end_byte = e.old_end;
  ie.new_end_byte = e.start + static_cast<uint32_t>(e.text.size());
  ie.start_point = old_lines.point(e.start);
  ie.old_end_point = old_lines.point(e.old_end);
  ie.new_end_point = new_lines.point(ie.new_end_byte);
  return ie;
}

// The one edit that turns `from` into `to`: what lies between their common
// prefix and suffix.
Edit difference(const std::string& from, const std::string& to) {
  std::size_t prefix = 0;
  while (prefix < from.size() && prefix < to.size() && from[prefix] == to[prefix]) prefix++;
  std::size_t suffix = 0;
  while (suffix < from.size() - prefix && suffix < to.size() - prefix &&
         from[from.size() - 1 - suffix] == to[to.size() - 1 - suffix])
    suffix++;
  Edit e;
  e.start = static_cast<uint32_t>(prefix);
  e.old_end = static_cast<uint32_t>(from.size() - suffix);
  e.text = to.substr(prefix, to.size() - suffix - prefix);
  return e;
}

std::string edit_text(const Edit& e) {
  return "bytes " + std::to_string(e.start) + ".." + std::to_string(e.old_end) + " replaced by " +
         quoted(e.text, 120);
}

// A fixed case of DIR/test/edits.txt: a text, parsed fresh, then groups of
// edits, each followed by a reparse. The file holds one case per paragraph:
//
//   # a comment line
//   text "S\n---h"           the text the case starts from
//   edit 6 6 ""              bytes 6..6 of the text as it stands replaced
//   edit 4 6 ""
//   reparse                  a reparse here (one is implied at the end);
//                            with no edit before it, a reparse of the
//                            unchanged text
//   differs                  the case's last reparse must differ from a
//                            fresh parse (the reparses before it must not):
//                            a difference the record allows, kept so that
//                            the test fails once its cause has gone
//
// Strings take \n, \r, \t, \0, \\, \" and \xHH escapes.
struct EditCase {
  std::string where;  // file:line of its "text" line
  std::string text;
  std::vector<std::vector<Edit>> steps;
  bool differs = false;
};

std::string unquote(const std::string& field, const std::string& where) {
  if (field.size() < 2 || field.front() != '"' || field.back() != '"')
    throw std::runtime_error(where + ": a string in double quotes expected");
  std::string out;
  for (std::size_t i = 1; i + 1 < field.size(); i++) {
    char c = field[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i + 1 >= field.size()) throw std::runtime_error(where + ": a backslash ends the string");
    switch (field[i]) {
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case '0': out += '\0'; break;
      case '\\': out += '\\'; break;
      case '"': out += '"'; break;
      case 'x': {
        if (i + 3 > field.size() - 1 || !std::isxdigit(static_cast<unsigned char>(field[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(field[i + 2])))
          throw std::runtime_error(where + ": \\x takes two hex digits");
        out += static_cast<char>(std::stoi(field.substr(i + 1, 2), nullptr, 16));
        i += 2;
        break;
      }
      default: throw std::runtime_error(where + ": unknown escape \\" + std::string(1, field[i]));
    }
  }
  return out;
}

std::vector<EditCase> edit_cases(const std::string& dir) {
  std::vector<EditCase> cases;
  if (dir.empty()) return cases;
  const std::string path = dir + "/test/edits.txt";
  std::ifstream in(path, std::ios::binary);
  if (!in) return cases;
  bool open = false;  // a case takes edits
  std::string line;
  std::vector<Edit> pending;
  auto close_step = [&]() {
    if (!pending.empty()) cases.back().steps.push_back(std::move(pending));
    pending.clear();
  };
  for (unsigned number = 1; std::getline(in, line); number++) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string where = path + ":" + std::to_string(number);
    if (line.empty()) {
      if (open) close_step();
      open = false;
      continue;
    }
    if (line[0] == '#') continue;
    std::istringstream fields(line);
    std::string word;
    fields >> word;
    std::string rest;
    std::getline(fields, rest);
    rest.erase(0, rest.find_first_not_of(' '));
    if (word == "text") {
      if (open) throw std::runtime_error(where + ": a case ends at a blank line before the next \"text\"");
      cases.push_back({where, unquote(rest, where), {}});
      open = true;
    } else if (!open) {
      throw std::runtime_error(where + ": \"" + word + "\" before a \"text\" line");
    } else if (word == "edit") {
      std::istringstream numbers(rest);
      long long start = -1, end = -1;
      numbers >> start >> end;
      std::string replacement;
      std::getline(numbers, replacement);
      replacement.erase(0, replacement.find_first_not_of(' '));
      if (!numbers.eof() && numbers.fail()) throw std::runtime_error(where + ": edit START END \"TEXT\" expected");
      if (start < 0 || end < start) throw std::runtime_error(where + ": edit START END \"TEXT\" expected");
      pending.push_back({static_cast<uint32_t>(start), static_cast<uint32_t>(end), unquote(replacement, where)});
    } else if (word == "reparse") {
      cases.back().steps.push_back(std::move(pending));
      pending.clear();
    } else if (word == "differs") {
      if (!rest.empty()) throw std::runtime_error(where + ": \"differs\" takes nothing after it");
      cases.back().differs = true;
    } else {
      throw std::runtime_error(where + ": unknown line \"" + word + "\"");
    }
  }
  if (open) close_step();
  for (const EditCase& c : cases)
    if (std::all_of(c.steps.begin(), c.steps.end(), [](const std::vector<Edit>& s) { return s.empty(); }))
      throw std::runtime_error(c.where + ": a case without an edit");
  return cases;
}

// ---------------------------------------------------------------------------
// Trees.

struct TreeDeleter {
  void operator()(TSTree* t) const { ts_tree_delete(t); }
};
using Tree = std::unique_ptr<TSTree, TreeDeleter>;

// Every node of a tree, in document order, as it is compared.
struct NodeEntry {
  TSSymbol symbol;
  TSFieldId field;
  uint16_t flags;  // 1 missing, 2 extra, 4 error inside, 8 named
  uint32_t depth;
  uint32_t start, end;
  bool operator==(const NodeEntry& o) const {
    return symbol == o.symbol && field == o.field && flags == o.flags && depth == o.depth &&
           start == o.start && end == o.end;
  }
};

std::vector<NodeEntry> nodes_of(const TSTree* tree) {
  std::vector<NodeEntry> out;
  TSTreeCursor c = ts_tree_cursor_new(ts_tree_root_node(tree));
  uint32_t depth = 0;
  for (;;) {
    TSNode n = ts_tree_cursor_current_node(&c);
    uint16_t flags = (ts_node_is_missing(n) ? 1 : 0) | (ts_node_is_extra(n) ? 2 : 0) |
                     (ts_node_has_error(n) ? 4 : 0) | (ts_node_is_named(n) ? 8 : 0);
    out.push_back({ts_node_symbol(n), ts_tree_cursor_current_field_id(&c), flags, depth,
                   ts_node_start_byte(n), ts_node_end_byte(n)});
    if (ts_tree_cursor_goto_first_child(&c)) {
      depth++;
      continue;
    }
    while (!ts_tree_cursor_goto_next_sibling(&c)) {
      if (!ts_tree_cursor_goto_parent(&c)) {
        ts_tree_cursor_delete(&c);
        return out;
      }
      depth--;
    }
  }
}

std::string node_text(const TSLanguage* language, const NodeEntry& n) {
  std::string s;
  if (n.field) {
    const char* f = ts_language_field_name_for_id(language, n.field);
    s += std::string(f ? f : "?") + ": ";
  }
  const char* name = ts_language_symbol_name(language, n.symbol);
  std::string type = name ? name : "?";
  if (n.flags & 1) s += "MISSING ";
  s += (n.flags & 8) ? type : quoted(type, 40);
  s += " [" + std::to_string(n.start) + ", " + std::to_string(n.end) + ")";
  if (n.flags & 2) s += " extra";
  return s;
}

// The named-node S-expression, or a note when the tree is too big to show.
std::string sexp_of(const TSTree* tree, std::size_t text_size) {
  if (text_size > 2048) return "(a tree of " + std::to_string(text_size) + " bytes of text)";
  char* s = ts_node_string(ts_tree_root_node(tree));
  std::string out = s ? s : "";
  counted_free(s);
  return out;
}

// ---------------------------------------------------------------------------

// What a library's record file allows (see RecordFile).
struct Allowances {
  bool count_tree_differences = false;
  bool count_differences_after_reparse = false;
  bool unbounded_scanner_reads = false;
};

class IncrementalFuzzer {
 public:
  IncrementalFuzzer(LoadedLanguage& lang, const std::string& name, uint64_t seed, std::vector<std::string> seeds,
                    Allowances allowances)
      : lang_(lang), name_(name), seed_(seed), seeds_(std::move(seeds)), allowances_(allowances) {
    parser_ = lang_.new_parser();
    pieces_ = fuzz_pieces();
    std::set<std::string> chars;
    for (const auto& s : seeds_)
      for (std::size_t i = 0; i < s.size(); i++) chars.insert(s.substr(i, 1));
    for (const auto& p : pieces_) chars.insert(p.substr(0, 1));
    chars_.assign(chars.begin(), chars.end());
    // The text of each kind of named node in the corpus, for edits that put
    // one node's text in place of another's.
    for (const auto& s : seeds_) {
      TSTree* t = ts_parser_parse_string(parser_, nullptr, s.data(), static_cast<uint32_t>(s.size()));
      if (!t) {
        ts_parser_reset(parser_);
        continue;
      }
      if (!ts_node_has_error(ts_tree_root_node(t))) valid_seeds_.push_back(s);
      for (const NodeEntry& n : nodes_of(t)) {
        if (!(n.flags & 8) || (n.flags & 5) || n.end - n.start > 256) continue;
        auto& texts = node_texts_[n.symbol];
        if (texts.size() < 64) texts.insert(s.substr(n.start, n.end - n.start));
      }
      ts_tree_delete(t);
    }
    lang_.take_state_failures();
  }
  ~IncrementalFuzzer() { ts_parser_delete(parser_); }

  const std::vector<std::string>& failures() const { return failures_; }
  uint64_t edits() const { return edits_; }
  uint64_t parses() const { return parses_; }
  uint64_t compared() const { return compared_; }
  uint64_t inherited() const { return inherited_; }
  uint64_t allowed() const { return allowed_; }
  uint64_t bytes() const { return bytes_; }
  uint64_t swept() const { return swept_; }
  double slowest() const { return slowest_; }
  std::size_t slowest_size() const { return slowest_size_; }
  double most_reads() const { return most_reads_; }

  // A fixed case: every reparse must give a fresh parse's tree, where
  // either is free of errors. No allowance of the record applies; a case
  // marked `differs` instead expects its last reparse to differ, which the
  // record must allow (with `after_reparse`, after a reparse with no edit).
  void run_case(const EditCase& c) {
    case_ = c.where;
    context_ = "edit case " + c.where;
    if (c.differs && !allowances_.count_tree_differences && !allowances_.count_differences_after_reparse) {
      fail("the case is marked \"differs\", but the record allows no difference (incremental_tree_differences)",
           c.text);
      return;
    }
    if (c.differs && !allowances_.count_tree_differences &&
        (c.steps.size() < 2 || !c.steps[c.steps.size() - 2].empty())) {
      fail("the case is marked \"differs\" and the record allows only differences after a reparse with no edit, "
           "but its last edits do not follow such a reparse",
           c.text);
      return;
    }
    std::string text = c.text;
    Tree tree = parse(text, nullptr, "the case's first parse");
    if (!tree) return;
    for (std::size_t k = 0; k < c.steps.size(); k++) {
      const auto& step = c.steps[k];
      const bool last = k + 1 == c.steps.size();
      std::string before = text;
      for (const Edit& e : step) {
        if (e.old_end > text.size()) {
          fail("edit " + edit_text(e) + " reaches past the text (" + std::to_string(text.size()) + " bytes)", text);
          return;
        }
        TSInputEdit ie = input_edit(text, e);
        ts_tree_edit(tree.get(), &ie);
        text = edited(text, e);
        edits_++;
      }
      Tree next = parse(text, tree.get(), "the reparse after the case's edits");
      if (!next || !check_tree(next.get(), text, "the reparse after the case's edits")) return;
      Tree fresh = parse(text, nullptr, "a fresh parse");
      if (!fresh || !check_tree(fresh.get(), text, "a fresh parse")) return;
      bool with_errors =
          ts_node_has_error(ts_tree_root_node(next.get())) && ts_node_has_error(ts_tree_root_node(fresh.get()));
      std::vector<NodeEntry> a = nodes_of(next.get()), b = nodes_of(fresh.get());
      const bool same = with_errors || a == b;
      if (!with_errors) compared_++;
      if (!same && !(last && c.differs)) {
        std::ostringstream m;
        m << "after the case's edits, the reparsed tree differs from a fresh parse of the same text"
          << "\n    text before " << quoted(before) << "\n";
        for (const Edit& e : step) m << "    edit: " << edit_text(e) << "\n";
        m << "    text after " << quoted(text) << "\n"
          << difference_text(ts_tree_language(fresh.get()), a, b, next.get(), fresh.get(), text.size());
        fail(m.str(), text);
        return;
      }
      if (same && last && c.differs) {
        fail("the case is marked \"differs\", but its last reparse gives the tree of a fresh parse" +
                 std::string(with_errors ? " (both have errors)" : "") +
                 ": the difference the record allows is gone, so the case and perhaps the allowance must go\n"
                 "    text after " +
                 quoted(text) + "\n    tree: " + sexp_of(fresh.get(), text.size()),
             text);
        return;
      }
      tree = std::move(next);
    }
    case_.clear();
  }

  // A record that allows differences names a case of its edits.txt that
  // shows one (marked `differs`), so that the allowance cannot outlive its
  // cause unseen.
  void check_allowance_shown(const std::vector<EditCase>& cases) {
    if (!allowances_.count_tree_differences && !allowances_.count_differences_after_reparse) return;
    if (std::any_of(cases.begin(), cases.end(), [](const EditCase& c) { return c.differs; })) return;
    failures_.push_back("the record allows incremental tree differences, but test/edits.txt holds no case "
                        "marked \"differs\" that shows one");
  }

  // The deterministic sweep, before the random iterations: in every corpus
  // input without errors, edits at each of its places (see sweep_texts).
  // Each is made on the first tree and on that tree reparsed once with no
  // edit, and reparsed, the first of the two then undone and reparsed again;
  // then undone on a fresh parse of the edited text, reparsed once with no
  // edit, and reparsed. Every tree is compared as in
  // the iterations. Inputs are taken from the smallest, each with an even
  // share of what is left of a budget of text parsed fresh; an input whose
  // share is smaller than its edits has them taken evenly spread.
  void sweep() {
    std::vector<std::size_t> order(valid_seeds_.size());
    for (std::size_t i = 0; i < order.size(); i++) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return valid_seeds_[a].size() < valid_seeds_[b].size(); });
    uint64_t budget = kSweepBytes;
    for (std::size_t k = 0; k < order.size() && failures_.empty(); k++) {
      const std::string& input = valid_seeds_[order[k]];
      const uint64_t share = budget / (order.size() - k);
      const uint64_t cost = 2 * (input.size() + 1);
      if (input.size() > kMaxSeed || share < cost) continue;
      set_sweep_where(input);
      arm_watchdog(kIterationAlarm, on_hang);
      context_ = "the sweep of the corpus input " + quoted(input, 200);
      Tree tree = parse(input, nullptr, "the sweep's first parse");
      if (!tree || !check_tree(tree.get(), input, "the sweep's first parse")) return;
      const std::vector<SweepText> texts = sweep_texts(input, tree.get());
      std::size_t count = 0;
      for (const SweepText& t : texts) count += t.edits.size();
      const std::size_t taken = std::min<uint64_t>(count, share / cost);
      budget -= taken * cost;
      // The edits numbered j * count / taken, in the order of the texts.
      std::size_t next = 0, index = 0;
      for (const SweepText& t : texts) {
        if (next >= taken || !failures_.empty()) break;
        std::size_t from = index;
        index += t.edits.size();
        if (next * count / taken >= index) continue;
        Tree first;
        if (&t == &texts.front()) {
          first = std::move(tree);
        } else {
          context_ = "the sweep of the corpus input " + quoted(input, 200) + " with " + edit_text(t.made);
          first = parse(t.text, nullptr, "the sweep's first parse");
          if (!first || !check_tree(first.get(), t.text, "the sweep's first parse")) return;
          if (ts_node_has_error(ts_tree_root_node(first.get()))) {
            while (next < taken && next * count / taken < index) next++;
            continue;
          }
        }
        Tree reparsed(ts_tree_copy(first.get()));
        if (!reparse_and_compare(reparsed, t.text, t.text, {}, nullptr, first.get())) return;
        for (; next < taken && next * count / taken < index && failures_.empty(); next++) {
          sweep_edit(t.text, first.get(), reparsed.get(), t.edits[next * count / taken - from]);
          swept_++;
        }
      }
    }
  }

  // A text the sweep edits: a corpus input, or one with a line deleted
  // (`made`), which joins lines that the corpus may never put together.
  struct SweepText {
    std::string text;
    Edit made;
    std::vector<Edit> edits;
  };

  // The edits of the sweep. In the input: each line end replaced by a CR or
  // a NUL, or given a CR before it; each line deleted; each node deleted
  // (one for each range that several nodes share); each character deleted.
  // Then, after each line deleted, the same changes of the line ends of the
  // two lines that now follow the line before it.
  static std::vector<SweepText> sweep_texts(const std::string& input, const TSTree* tree) {
    auto line_ends = [](const std::string& text, uint32_t from, unsigned lines, std::vector<Edit>& out) {
      for (uint32_t i = from; i < text.size() && lines > 0; i++) {
        if (text[i] != '\n') continue;
        out.push_back({i, i + 1, "\r"});
        out.push_back({i, i + 1, std::string(1, '\0')});
        if (i == 0 || text[i - 1] != '\r') out.push_back({i, i, "\r"});
        lines--;
      }
    };
    std::vector<SweepText> out(1);
    out[0].text = input;
    std::vector<Edit>& edits = out[0].edits;
    line_ends(input, 0, UINT32_MAX, edits);
    std::vector<Edit> lines;
    for (uint32_t start = 0; start < input.size();) {
      std::size_t end = input.find('\n', start);
      end = end == std::string::npos ? input.size() : end + 1;
      lines.push_back({start, static_cast<uint32_t>(end), ""});
      start = static_cast<uint32_t>(end);
    }
    edits.insert(edits.end(), lines.begin(), lines.end());
    std::set<std::pair<uint32_t, uint32_t>> ranges;
    for (const NodeEntry& n : nodes_of(tree))
      if (n.depth > 0 && n.end > n.start && ranges.insert({n.start, n.end}).second)
        edits.push_back({n.start, n.end, ""});
    for (uint32_t i = 0; i < input.size();) {
      uint32_t next = i + 1;
      while (next < input.size() && inside_character(input, next)) next++;
      edits.push_back({i, next, ""});
      i = next;
    }
    if (lines.size() < 2) return out;
    for (const Edit& line : lines) {
      SweepText t;
      t.text = edited(input, line);
      t.made = line;
      line_ends(t.text, line.start, 2, t.edits);
      if (!t.edits.empty()) out.push_back(std::move(t));
    }
    return out;
  }

  void sweep_edit(const std::string& original, const TSTree* first, const TSTree* reparsed, const Edit& e) {
    const std::string text = edited(original, e);
    Tree fresh = parse(text, nullptr, "a fresh parse");
    if (!fresh || !check_tree(fresh.get(), text, "a fresh parse")) return;
    for (const TSTree* from : {first, reparsed}) {
      Tree tree(ts_tree_copy(from));
      TSInputEdit ie = input_edit(original, e);
      ts_tree_edit(tree.get(), &ie);
      edits_++;
      if (!reparse_and_compare(tree, text, original, {e}, nullptr, fresh.get())) return;
      if (from != first) continue;
      // Undone on the tree just reparsed, as an editor's undo (or a deleted
      // character typed again) follows an edit.
      Edit back = difference(text, original);
      TSInputEdit undo = input_edit(text, back);
      ts_tree_edit(tree.get(), &undo);
      edits_++;
      if (!reparse_and_compare(tree, original, text, {back}, first, nullptr, &e)) return;
    }
    Tree tree(ts_tree_copy(fresh.get()));
    if (!reparse_and_compare(tree, text, text, {}, nullptr, fresh.get())) return;
    Edit back = difference(text, original);
    TSInputEdit undo = input_edit(text, back);
    ts_tree_edit(tree.get(), &undo);
    edits_++;
    reparse_and_compare(tree, original, text, {back}, first);
  }

  void run(uint64_t iteration) {
    set_where(iteration);
    iteration_ = iteration;
    context_ = "iteration " + std::to_string(iteration);
    rng_.seed(seed_ * 0x9E3779B97F4A7C15ull + iteration);
    const std::string original = make_input();
    Tree first = parse(original, nullptr, "the first parse");
    if (!first || !check_tree(first.get(), original, "the first parse")) return;

    std::string text = original;
    Tree tree(ts_tree_copy(first.get()));
    unsigned steps = original.size() > kMaxSeed ? 1 : 1 + pick(4);
    for (unsigned step = 0; step < steps; step++) {
      // Sometimes a reparse with no edit first, as an editor makes one (not
      // of the long noise, whose parses are the slowest).
      if (text.size() <= kMaxSeed && pick(4) == 0 && !reparse_and_compare(tree, text, text, {}, nullptr)) return;
      std::string before = text;
      std::vector<Edit> made;
      std::vector<NodeEntry> nodes = nodes_of(tree.get());
      for (unsigned k = pick(2) ? 1 : 2 + pick(2); k > 0; k--) {
        // The first edit may use the nodes of the tree, which still matches the text.
        Edit e = !made.empty() || pick(4) == 0 ? make_edit(text) : make_node_edit(text, nodes);
        TSInputEdit ie = input_edit(text, e);
        ts_tree_edit(tree.get(), &ie);
        text = edited(text, e);
        made.push_back(std::move(e));
        edits_++;
      }
      if (!reparse_and_compare(tree, text, before, made, nullptr)) return;
    }
    // Back to the original text, in one edit.
    Edit back = difference(text, original);
    TSInputEdit ie = input_edit(text, back);
    ts_tree_edit(tree.get(), &ie);
    std::string before = text;
    edits_++;
    reparse_and_compare(tree, original, before, {back}, first.get());
  }

 private:
  uint32_t pick(uint32_t n) { return n ? static_cast<uint32_t>(rng_() % n) : 0; }
  const std::string& any(const std::vector<std::string>& v) { return v[pick(static_cast<uint32_t>(v.size()))]; }

  // ---- inputs

  std::string make_input() {
    uint32_t k = pick(16);
    if (seeds_.empty() && k < 11) k = 11 + pick(5);
    std::string s;
    switch (k) {
      case 10:  // two inputs, one after the other
        s = any(seeds_) + any(seeds_);
        break;
      case 11:  // bytes
        for (uint32_t n = pick(257); n > 0; n--) s += static_cast<char>(pick(256));
        break;
      case 12:  // NUL bytes, alone or among the text of an input
        if (seeds_.empty() || pick(3) == 0) {
          s.assign(1 + pick(8), '\0');
        } else {
          s = any(seeds_);
          for (uint32_t n = 1 + pick(4); n > 0; n--) s.insert(pick(static_cast<uint32_t>(s.size() + 1)), 1, '\0');
        }
        break;
      case 13:  // deep nesting: openers, and sometimes their closers
      {
        static const char* const pairs[][2] = {{"[", "]"}, {"{", "}"}, {"(", ")"}, {"<", ">"}, {"[[", "]]"},
                                               {"{a ", "}"}, {"(a ", ")"}, {"a=[", "]"}, {"a={", "}"}};
        const auto& p = pairs[pick(sizeof pairs / sizeof pairs[0])];
        uint32_t depth = 16 << pick(6);
        for (uint32_t i = 0; i < depth; i++) s += p[0];
        if (pick(2))
          for (uint32_t i = 0; i < depth; i++) s += p[1];
        break;
      }
      case 14:  // a long run of one character
        s.assign(pick(4) ? 1024u << pick(3) : kLongRun, any(chars_)[0]);
        break;
      case 15:  // a corpus input with a long run of one character in it
      {
        s = seeds_.empty() ? std::string() : any(valid_seeds_.empty() ? seeds_ : valid_seeds_);
        std::size_t at = pick(static_cast<uint32_t>(s.size() + 1));
        s.insert(at, std::string(256u << pick(4), any(chars_)[0]));
        break;
      }
      default:  // a corpus input, mostly one without errors, sometimes mutated
        s = any(valid_seeds_.empty() || pick(4) == 0 ? seeds_ : valid_seeds_);
        if (pick(4) == 0)
          for (uint32_t m = 1 + pick(4); m > 0; m--) mutate(s);
        if (s.size() > kMaxSeed) s.resize(kMaxSeed);
        break;
    }
    return s;
  }

  void mutate(std::string& s) {
    uint32_t at = pick(static_cast<uint32_t>(s.size() + 1));
    switch (pick(5)) {
      case 0:
        if (at < s.size()) s[at] = static_cast<char>(pick(256));
        break;
      case 1:
        s.insert(at, any(pieces_));
        break;
      case 2:
        s.erase(at, pick(16));
        break;
      case 3:  // repeat a stretch
        if (at < s.size()) {
          std::string part = s.substr(at, 1 + pick(8));
          for (uint32_t k = pick(12); k > 0; k--) s.insert(at, part);
        }
        break;
      default:  // splice in a piece of another input
      {
        const std::string& other = any(seeds_);
        s.insert(at, other.substr(pick(static_cast<uint32_t>(other.size() + 1)), pick(64)));
        break;
      }
    }
  }

  // An edit of one node of the tree: its text deleted, doubled, or replaced
  // by the text of a node of the same kind from the corpus.
  Edit make_node_edit(const std::string& text, const std::vector<NodeEntry>& nodes) {
    std::size_t at = pick(static_cast<uint32_t>(nodes.size()));
    for (std::size_t tries = nodes.size(); tries > 0 && !(nodes[at].flags & 8); tries--) at = (at + 1) % nodes.size();
    const NodeEntry& n = nodes[at];
    Edit e;
    e.start = n.start;
    e.old_end = n.end;
    auto texts = node_texts_.find(n.symbol);
    uint32_t k = pick(6);
    if (k == 0) {
      // deleted
    } else if (k == 1 || texts == node_texts_.end()) {
      e.start = e.old_end = pick(2) ? n.start : n.end;
      e.text = text.substr(n.start, n.end - n.start);
    } else {
      auto it = texts->second.begin();
      std::advance(it, pick(static_cast<uint32_t>(texts->second.size())));
      e.text = *it;
    }
    return e;
  }

  Edit make_edit(const std::string& text) {
    Edit e;
    uint32_t size = static_cast<uint32_t>(text.size());
    e.start = pick(size + 1);
    uint32_t rest = size - e.start;
    switch (pick(8)) {
      case 0: e.old_end = e.start; break;
      case 1: e.old_end = e.start + std::min(rest, pick(65)); break;
      case 2: e.old_end = e.start + pick(rest + 1); break;
      default: e.old_end = e.start + std::min(rest, pick(5)); break;
    }
    switch (pick(8)) {
      case 0: break;  // a deletion
      case 1:         // bytes
        for (uint32_t n = 1 + pick(4); n > 0; n--) e.text += static_cast<char>(pick(256));
        break;
      case 2: e.text.assign(1, '\0'); break;
      case 3:  // a stretch of the text itself
        e.text = text.substr(pick(size + 1), pick(33));
        break;
      case 4:  // a stretch of a corpus input
        if (!seeds_.empty()) {
          const std::string& from = any(seeds_);
          e.text = from.substr(pick(static_cast<uint32_t>(from.size() + 1)), pick(65));
        }
        break;
      case 5:  // what was there, one character more
        e.text = text.substr(e.start, e.old_end - e.start) + any(chars_);
        break;
      default:
        for (uint32_t n = 1 + pick(3); n > 0; n--) e.text += any(pieces_);
        break;
    }
    return e;
  }

  // ---- parsing under limits

  // CPU time, not wall time: a loaded machine slows no parse past the limit.
  struct Progress {
    double start = 0;
    bool timed_out = false;
  };

  static bool on_progress(TSParseState* state) {
    auto* p = static_cast<Progress*>(state->payload);
    if (g_over_memory) return true;
    if (thread_cpu_seconds() - p->start > kParseSeconds) {
      p->timed_out = true;
      return true;
    }
    return false;
  }

  static const char* read_text(void* payload, uint32_t byte, TSPoint, uint32_t* bytes_read) {
    auto* text = static_cast<const std::string*>(payload);
    if (byte >= text->size()) {
      *bytes_read = 0;
      return "";
    }
    *bytes_read = static_cast<uint32_t>(text->size() - byte);
    return text->data() + byte;
  }

  // A parse within the limits; null, with a failure, when it broke one.
  Tree parse(const std::string& text, const TSTree* old, const std::string& what) {
    parses_++;
    bytes_ += text.size();
    TSInput input = {const_cast<std::string*>(&text), read_text, TSInputEncodingUTF8, nullptr};
    Progress progress;
    TSParseOptions options = {&progress, on_progress};
    uint64_t reads_before = LoadedLanguage::scanner_advances();
    g_over_memory = false;
    progress.start = thread_cpu_seconds();
    TSTree* tree = ts_parser_parse_with_options(parser_, old, input, options);
    double seconds = thread_cpu_seconds() - progress.start;
    uint64_t reads = LoadedLanguage::scanner_advances() - reads_before;
    if (seconds > slowest_) {
      slowest_ = seconds;
      slowest_size_ = text.size();
    }
    most_reads_ = std::max(most_reads_, static_cast<double>(reads) / static_cast<double>(text.size() + 1));
    for (const auto& f : lang_.take_state_failures()) fail(what + ": scanner state: " + f, text);
    if (!tree) {
      ts_parser_reset(parser_);
      bool memory = g_over_memory;
      g_over_memory = false;
      if (memory)
        fail(what + ": the runtime held over " + std::to_string(kMemoryLimit >> 20) + " MiB; the parse was stopped",
             text);
      else if (progress.timed_out)
        fail(what + ": the parse took over " + std::to_string(static_cast<int>(kParseSeconds)) +
                 " s and was stopped",
             text);
      else
        fail(what + ": the parser returned no tree", text);
      return nullptr;
    }
    // The record's lifted limit is no limit for the fixed cases.
    const bool limited = !allowances_.unbounded_scanner_reads || !case_.empty();
    if (limited && reads > kReadsPerByte * text.size() + kReadsAllowance) {
      fail(what + ": the external scanner read " + std::to_string(reads) + " characters for " +
               std::to_string(text.size()) + " bytes of text (more than " + std::to_string(kReadsPerByte) +
               " per byte): it rescans text at every position",
           text);
      ts_tree_delete(tree);
      return nullptr;
    }
    return Tree(tree);
  }

  // Children inside their parents, in order, at the points of their bytes.
  bool check_tree(const TSTree* tree, const std::string& text, const std::string& what) {
    Lines lines(text);
    const TSLanguage* language = ts_tree_language(tree);
    std::vector<NodeEntry> nodes = nodes_of(tree);
    std::vector<std::size_t> open;  // the ancestors of the current node
    std::vector<uint32_t> last_end;  // per open ancestor: where its last child ended
    TSTreeCursor c = ts_tree_cursor_new(ts_tree_root_node(tree));
    std::string problem;
    std::size_t index = 0;
    for (;; index++) {
      const NodeEntry& n = nodes[index];
      TSNode node = ts_tree_cursor_current_node(&c);
      while (open.size() > n.depth) {
        open.pop_back();
        last_end.pop_back();
      }
      if (n.start > n.end) problem = "ends before it starts";
      else if (n.end > text.size()) problem = "ends past the text (" + std::to_string(text.size()) + " bytes)";
      else if (!same_point(ts_node_start_point(node), lines.point(n.start)) ||
               !same_point(ts_node_end_point(node), lines.point(n.end)))
        problem = "spans " + point_text(ts_node_start_point(node)) + " to " + point_text(ts_node_end_point(node)) +
                  ", its bytes give " + point_text(lines.point(n.start)) + " to " + point_text(lines.point(n.end));
      else if (!open.empty()) {
        const NodeEntry& parent = nodes[open.back()];
        if (n.start < parent.start || n.end > parent.end)
          problem = "lies outside its parent " + node_text(language, parent);
        else if (n.start < last_end.back())
          problem = "starts before its previous sibling ends (at " + std::to_string(last_end.back()) + ")";
        last_end.back() = n.end;
      }
      if (!problem.empty()) break;
      open.push_back(index);
      last_end.push_back(n.start);
      if (ts_tree_cursor_goto_first_child(&c)) continue;
      bool more = true;
      while (more && !ts_tree_cursor_goto_next_sibling(&c)) more = ts_tree_cursor_goto_parent(&c);
      if (!more) break;
    }
    ts_tree_cursor_delete(&c);
    if (problem.empty()) return true;
    fail(what + ": node " + node_text(language, nodes[index]) + " " + problem + "\n    tree: " +
             sexp_of(tree, text.size()),
         text);
    return false;
  }

  bool check_changed_ranges(const TSTree* old_tree, const TSTree* new_tree, const std::string& text,
                            const std::string& what) {
    uint32_t count = 0;
    TSRange* ranges = ts_tree_get_changed_ranges(old_tree, new_tree, &count);
    Lines lines(text);
    std::string problem;
    for (uint32_t i = 0; i < count && problem.empty(); i++) {
      const TSRange& r = ranges[i];
      std::string range = "[";
      range += std::to_string(r.start_byte) + ", " + std::to_string(r.end_byte) + ")";
      if (r.start_byte > r.end_byte) problem = range + " ends before it starts";
      else if (i > 0 && r.start_byte < ranges[i - 1].end_byte)
        problem = range + " starts before the range before it ends (" + std::to_string(ranges[i - 1].end_byte) + ")";
      else if (r.end_byte <= text.size() &&
               (!same_point(r.start_point, lines.point(r.start_byte)) ||
                !same_point(r.end_point, lines.point(r.end_byte))))
        problem = range + " spans " + point_text(r.start_point) + " to " + point_text(r.end_point) +
                  ", its bytes give " + point_text(lines.point(r.start_byte)) + " to " +
                  point_text(lines.point(r.end_byte));
    }
    counted_free(ranges);
    if (problem.empty()) return true;
    fail(what + ": changed range " + problem, text);
    return false;
  }

  // The reparse of `text` from `tree` (edited from `before` by `made`): its
  // shape, its changed ranges, and its equality with a fresh parse (the
  // caller's `fresh_parse`, if it has one) or with `expected`, the tree
  // before the edits that the edit restores. `tree` becomes the reparsed
  // tree.
  //
  // A difference is a fault of the library when a fresh parse of the text
  // before, edited the same way, reparses to it as well, at once or after a
  // reparse with no edit (the reduced case shows it). One that only a tree
  // built by earlier edits gives is counted: the runtime decides what to
  // reuse by what it recorded while it built each node (the parse state,
  // whether other stack versions were alive), which a tree inherits from
  // the trees before it.
  //
  // With `undone`, the reparse undoes that edit of `text`, which was made on
  // a fresh parse of `text` and reparsed (`expected` is that fresh parse):
  // the difference is the library's when that round trip from a fresh parse
  // gives it.
  bool reparse_and_compare(Tree& tree, const std::string& text, const std::string& before,
                           const std::vector<Edit>& made, const TSTree* expected,
                           const TSTree* fresh_parse = nullptr, const Edit* undone = nullptr) {
    const bool restoring = expected != nullptr;
    const char* what = made.empty() ? "the reparse with no edit"
                       : restoring  ? "the reparse after restoring the text"
                                    : "the reparse after an edit";
    Tree next = parse(text, tree.get(), what);
    if (!next || !check_tree(next.get(), text, what) || !check_changed_ranges(tree.get(), next.get(), text, what))
      return false;
    tree = std::move(next);
    Tree fresh;
    if (!expected && fresh_parse) {
      expected = fresh_parse;
    } else if (!expected) {
      fresh = parse(text, nullptr, "a fresh parse");
      if (!fresh || !check_tree(fresh.get(), text, "a fresh parse")) return false;
      expected = fresh.get();
    }
    bool with_errors =
        ts_node_has_error(ts_tree_root_node(tree.get())) && ts_node_has_error(ts_tree_root_node(expected));
    if (with_errors || !comparable(before, made)) return true;
    compared_++;
    std::vector<NodeEntry> a = nodes_of(tree.get()), b = nodes_of(expected);
    if (a == b) return true;

    std::string after = before;
    for (const Edit& e : made) after = edited(after, e);
    // The edit to reduce, on the text it was made on, and how it was made.
    const bool round_trip = undone != nullptr;
    const std::string& origin = round_trip ? text : before;
    const Edit whole = round_trip ? *undone : difference(before, after);
    const Reproduction how = origin.size() <= 8192 ? differs(origin, whole, round_trip) : kNotReproduced;
    if (how == kNotReproduced) {
      inherited_++;
      return true;
    }
    // The record allows differences after an edit (or those that need a
    // reparse with no edit first). The edit that restores the text is an
    // edit too: the same reuse gives the same difference.
    if (allowances_.count_tree_differences ||
        (allowances_.count_differences_after_reparse && how == kAfterAReparse)) {
      allowed_++;
      return true;
    }
    std::ostringstream m;
    m << (made.empty()   ? "after a reparse with no edit, the tree differs from a fresh parse of the same text"
          : round_trip   ? "after an edit, reparsed, and the edit undone, the reparsed tree differs from the first one"
          : !restoring   ? "after an edit, the reparsed tree differs from a fresh parse of the same text"
                         : "after the edit that restores the text, the reparsed tree differs from the first one")
      << "\n    text before " << quoted(before) << "\n";
    for (const Edit& e : made) m << "    edit: " << edit_text(e) << "\n";
    m << "    text after " << quoted(text) << "\n"
      << difference_text(ts_tree_language(expected), a, b, tree.get(), expected, text.size());
    m << reduce(origin, whole, round_trip);
    fail(m.str(), text);
    return false;
  }

  static std::string difference_text(const TSLanguage* language, const std::vector<NodeEntry>& reparsed,
                                     const std::vector<NodeEntry>& wanted, const TSTree* a, const TSTree* b,
                                     std::size_t size) {
    std::size_t i = 0;
    while (i < reparsed.size() && i < wanted.size() && reparsed[i] == wanted[i]) i++;
    std::string s = "    reparsed: " + sexp_of(a, size) + "\n    fresh:    " + sexp_of(b, size) +
                    "\n    first difference, node " + std::to_string(i) + ": reparsed ";
    s += i < reparsed.size() ? node_text(language, reparsed[i]) : std::string("(none)");
    s += ", fresh ";
    s += i < wanted.size() ? node_text(language, wanted[i]) : std::string("(none)");
    return s;
  }

  // ---- reducing a difference

  // Texts that edits give a start the runtime treats apart, or edits it
  // cannot follow, are not compared:
  // - The runtime skips a byte order mark at byte 0 whenever it lexes there;
  //   a node that an edit moves to the start keeps the mark it covered.
  // - The runtime records the look-ahead of a token as the first byte after
  //   it (and four more after an invalid character). An edit that begins
  //   inside the multi-byte character after a token changes that character
  //   without reaching the token's look-ahead, so the token is reused where
  //   a fresh lex reads on into the new character. Editors change whole
  //   characters.
  static bool comparable(const std::string& before, const std::vector<Edit>& made) {
    std::string text = before;
    for (const Edit& e : made) {
      if (inside_character(text, e.start)) return false;
      text = edited(text, e);
    }
    static const std::string bom = "\xEF\xBB\xBF";
    return text.compare(0, 3, bom) != 0 || before.compare(0, 3, bom) == 0;
  }

  // Whether byte `at` is a continuation byte of a multi-byte UTF-8 sequence
  // that begins before it.
  static bool inside_character(const std::string& text, uint32_t at) {
    auto byte = [&](uint32_t i) { return static_cast<unsigned char>(text[i]); };
    if (at >= text.size() || (byte(at) & 0xC0) != 0x80) return false;
    for (uint32_t back = 1; back <= 3 && back <= at; back++) {
      unsigned char c = byte(at - back);
      if ((c & 0xC0) == 0x80) continue;
      unsigned length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      return back < length;
    }
    return false;
  }

  // How a difference shows from a fresh parse: editing `before`, freshly
  // parsed, by `e` reparses to a tree that differs from a fresh parse of the
  // new text while one of the two is free of errors; or it does so only when
  // the first tree is reparsed once with no edit before the edit. Such a
  // reparse reuses whole nodes and lexes the tokens after them again in the
  // states that follow them, where a token can end up recording less of the
  // text it depended on than the one a fresh parse lexed; an editor makes
  // such reparses all the time.
  //
  // With `round_trip`, the edit is reparsed and then undone (a character
  // deleted and typed again), and the last reparse must give the fresh
  // parse of `before`.
  enum Reproduction { kNotReproduced, kAfterTheEdit, kAfterAReparse, kAfterARoundTrip };

  Reproduction differs(const std::string& before, const Edit& e, bool round_trip = false) {
    if (!comparable(before, {e})) return kNotReproduced;
    std::string after = edited(before, e);
    if (round_trip && !comparable(after, {difference(after, before)})) return kNotReproduced;
    const std::string& last = round_trip ? before : after;
    TSTree* f = ts_parser_parse_string(parser_, nullptr, last.data(), static_cast<uint32_t>(last.size()));
    if (!f) {
      ts_parser_reset(parser_);
      return kNotReproduced;
    }
    const std::vector<NodeEntry> wanted = nodes_of(f);
    const bool fresh_has_error = ts_node_has_error(ts_tree_root_node(f));
    Reproduction result = kNotReproduced;
    for (bool reparsed : {false, true}) {
      if (round_trip && reparsed) break;
      TSTree* r = reparse_after(before, e, reparsed, round_trip);
      if (r && !(fresh_has_error && ts_node_has_error(ts_tree_root_node(r))) && !(nodes_of(r) == wanted))
        result = round_trip ? kAfterARoundTrip : reparsed ? kAfterAReparse : kAfterTheEdit;
      if (r) ts_tree_delete(r);
      if (result != kNotReproduced) break;
    }
    ts_tree_delete(f);
    lang_.take_state_failures();
    return result;
  }

  // `before` parsed fresh (and, if `reparsed`, reparsed once with no edit),
  // edited by `e` and reparsed (and, if `undo`, the edit undone and the text
  // reparsed once more); null when a parse gives no tree.
  TSTree* reparse_after(const std::string& before, const Edit& e, bool reparsed, bool undo = false) {
    const std::string after = edited(before, e);
    TSTree* t = ts_parser_parse_string(parser_, nullptr, before.data(), static_cast<uint32_t>(before.size()));
    if (t && reparsed) {
      TSTree* again = ts_parser_parse_string(parser_, t, before.data(), static_cast<uint32_t>(before.size()));
      ts_tree_delete(t);
      t = again;
    }
    if (!t) {
      ts_parser_reset(parser_);
      return nullptr;
    }
    TSInputEdit ie = input_edit(before, e);
    ts_tree_edit(t, &ie);
    TSTree* r = ts_parser_parse_string(parser_, t, after.data(), static_cast<uint32_t>(after.size()));
    ts_tree_delete(t);
    if (r && undo) {
      TSInputEdit back = input_edit(after, difference(after, before));
      ts_tree_edit(r, &back);
      TSTree* again = ts_parser_parse_string(parser_, r, before.data(), static_cast<uint32_t>(before.size()));
      ts_tree_delete(r);
      r = again;
    }
    if (!r) ts_parser_reset(parser_);
    return r;
  }

  // The same difference from a fresh parse and one edit (see differs), made
  // small: the text before the edit as prefix + removed + suffix, the
  // inserted text beside it, each shortened while the trees still differ.
  std::string reduce(const std::string& before, const Edit& whole, bool round_trip = false) {
    std::string parts[4] = {before.substr(0, whole.start), before.substr(whole.start, whole.old_end - whole.start),
                            whole.text, before.substr(whole.old_end)};
    auto rebuild = [](const std::string (&p)[4], std::string& b, Edit& e) {
      b = p[0] + p[1] + p[3];
      e.start = static_cast<uint32_t>(p[0].size());
      e.old_end = static_cast<uint32_t>(p[0].size() + p[1].size());
      e.text = p[2];
    };
    unsigned checks = 0;
    for (bool progress = true; progress && checks < kShrinkChecks;) {
      progress = false;
      for (int which = 0; which < 4; which++) {
        for (std::size_t chunk = std::max<std::size_t>(parts[which].size() / 2, 1); chunk > 0 && checks < kShrinkChecks;
             chunk /= 2) {
          for (std::size_t at = 0; at < parts[which].size() && checks < kShrinkChecks;) {
            std::string (&p)[4] = parts;
            std::string saved = p[which];
            p[which].erase(at, chunk);
            std::string b;
            Edit e;
            rebuild(p, b, e);
            checks++;
            if (differs(b, e, round_trip) != kNotReproduced) {
              progress = true;
            } else {
              p[which] = saved;
              at += chunk;
            }
          }
        }
      }
    }
    std::string b;
    Edit e;
    rebuild(parts, b, e);
    std::string a = edited(b, e);
    const bool reparsed = !round_trip && differs(b, e) == kAfterAReparse;
    // The text the last reparse gives: the edited one, or after a round trip
    // the one before the edit again.
    const std::string& last = round_trip ? b : a;
    TSTree* fresh = ts_parser_parse_string(parser_, nullptr, last.data(), static_cast<uint32_t>(last.size()));
    TSTree* r = reparse_after(b, e, reparsed, round_trip);
    std::string out = "\n    reduced: " + quoted(b) + (reparsed ? ", reparsed once with no edit," : "") +
                      " edited to " + quoted(a) + " (" + edit_text(e) + ")" +
                      (round_trip ? ", reparsed, and the edit undone" : "") + "\n      reparsed: " +
                      (r ? sexp_of(r, last.size()) : std::string("(no tree)")) + "\n      fresh:    " +
                      (fresh ? sexp_of(fresh, last.size()) : std::string("(no tree)"));
    if (fresh) ts_tree_delete(fresh);
    if (r) ts_tree_delete(r);
    lang_.take_state_failures();
    return out;
  }

  void fail(const std::string& what, const std::string& text) {
    std::ostringstream m;
    m << what << "\n    " << context_;
    if (what.find("\n    text after ") == std::string::npos) m << ", text " << quoted(text, 200);
    failures_.push_back(m.str());
  }

  LoadedLanguage& lang_;
  std::string name_;
  uint64_t seed_;
  std::vector<std::string> seeds_;
  Allowances allowances_;
  std::vector<std::string> valid_seeds_;  // those that parse without errors
  std::vector<std::string> pieces_;
  std::vector<std::string> chars_;
  std::map<TSSymbol, std::set<std::string>> node_texts_;
  TSParser* parser_ = nullptr;
  std::mt19937_64 rng_;
  uint64_t iteration_ = 0;
  std::string case_;  // file:line of the fixed case being run, if one is
  std::string context_;  // where a failure happened: the case, the sweep's input or the iteration
  uint64_t edits_ = 0, parses_ = 0, compared_ = 0, inherited_ = 0, allowed_ = 0, bytes_ = 0, swept_ = 0;
  double slowest_ = 0;
  std::size_t slowest_size_ = 0;
  double most_reads_ = 0;
  std::vector<std::string> failures_;
};

int fuzz(const Options& o) {
  ts_set_allocator(counted_malloc, counted_calloc, counted_realloc, counted_free);
#if !defined(__SANITIZE_ADDRESS__)
  limit_address_space(kAddressSpace);
#endif
  if (!QM_SANITIZER_DEATH_CALLBACK(print_where)) {
    for (int sig : {SIGSEGV, SIGFPE, SIGILL, SIGABRT}) signal(sig, on_signal);
#ifdef SIGBUS
    signal(SIGBUS, on_signal);
#endif
  }

  LoadedLanguage lang(o.library, o.language);
  Allowances allowances;
  std::string record_path = o.dir + "/record";
  if (!o.dir.empty() && std::ifstream(record_path).good()) {
    RecordFile record = load_record(record_path);
    allowances.count_tree_differences = record.count_tree_differences;
    allowances.count_differences_after_reparse = record.count_differences_after_reparse;
    allowances.unbounded_scanner_reads = record.unbounded_scanner_reads;
  }
  g_replay = "quillmere-harness fuzz-incremental --lib " + o.library + " --lang " + o.language +
             (o.dir.empty() ? "" : " --dir " + o.dir) + " --seed " + std::to_string(o.seed);
  auto begin = std::chrono::steady_clock::now();
  // The corpus inputs are parsed once first, for their nodes.
  arm_watchdog(kIterationAlarm, on_hang);
  IncrementalFuzzer fuzzer(lang, o.language, o.seed, corpus_inputs(o.dir), allowances);
  const std::vector<EditCase> cases = edit_cases(o.dir);
  for (const EditCase& c : cases) {
    if (!fuzzer.failures().empty()) break;
    set_case_where(c.where);
    arm_watchdog(kIterationAlarm, on_hang);
    fuzzer.run_case(c);
  }
  if (fuzzer.failures().empty()) fuzzer.check_allowance_shown(cases);
  if (fuzzer.failures().empty()) fuzzer.sweep();
  for (uint64_t i = 0; i < o.iterations && fuzzer.failures().empty(); i++) {
    arm_watchdog(kIterationAlarm, on_hang);
    fuzzer.run(i);
  }
  arm_watchdog(0, nullptr);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

  for (const auto& f : fuzzer.failures()) std::cout << o.language << " incremental: " << f << "\n";
  char figures[160];
  std::snprintf(figures, sizeof figures, "slowest parse %.3f s (%zu bytes), at most %.1f scanner reads per byte, %.2f s",
                fuzzer.slowest(), fuzzer.slowest_size(), fuzzer.most_reads(), seconds);
  std::cout << o.language << " incremental fuzz: " << o.iterations << " inputs (seed " << o.seed << "), "
            << fuzzer.edits() << " edits, " << fuzzer.parses() << " parses of " << fuzzer.bytes() << " bytes, "
            << fuzzer.compared() << " trees compared (" << fuzzer.inherited()
            << " differing only after earlier reparses";
  if (allowances.count_tree_differences || allowances.count_differences_after_reparse)
    std::cout << ", " << fuzzer.allowed() << " differing as the record allows";
  std::cout << "), " << (allowances.unbounded_scanner_reads ? "no scanner read limit (the record's), " : "")
            << figures;
  if (!cases.empty()) std::cout << ", " << cases.size() << " fixed edit case" << (cases.size() == 1 ? "" : "s");
  std::cout << ", " << fuzzer.swept() << " edits of the sweep";
  std::cout << ": " << (fuzzer.failures().empty() ? "ok" : "FAILED") << "\n";
  if (!fuzzer.failures().empty()) {
    std::cout << "replay: " << g_replay << " --iterations " << o.iterations << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int run_fuzz_incremental(const Options& o) {
  try {
    return fuzz(o);
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace qm
