// fuzz-scanner: a library's external scanner on random inputs and random
// saved states, through the runtime's own lexer.
//
// Every scan runs as under the parser: the lexer is reset to the token's
// start, the payload is restored from the last token's state (or from random
// bytes), the scanner is called with one valid-token row and, after a token,
// its state is serialized into a 1024-byte buffer and checked to round-trip.
// The valid-token rows are those of the record's lex modes, all tokens (error
// recovery), each single token and random subsets; the valid array, the
// saved state and the serialization buffer are heap blocks of their exact
// size, so a sanitized build reports any access past them.
//
// A run is deterministic for a seed and an iteration count; a fault names
// the iteration, and the same options (or fewer iterations) replay it.
#include "runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

#include <tree_sitter/api.h>
#include "parser.h"

#include "fuzz_lexer.h"
#include "fuzz_support.h"
#include "grammar_library.h"
#include "scanner_check.h"
#include "platform.h"

namespace qm {
namespace {

constexpr unsigned kBufferSize = 1024;   // the runtime's serialization buffer
constexpr unsigned kGuard = 4096;        // checked (and poisoned) beyond it
constexpr unsigned char kCanary = 0xA5;
constexpr unsigned kMaxInput = 320;
constexpr unsigned kMaxState = 320;      // random states: every length up to this
constexpr unsigned kScansPerInput = 48;

// Where the run is, for the fault handlers (async-signal-safe to print).
char g_where[1024] = "fuzz-scanner: a fault before the first iteration\n";
std::string g_replay;  // the command line that replays the run
std::size_t g_where_length = std::strlen(g_where);

// A scanner may refuse, with an assertion, a saved state it did not produce:
// the runtime only ever restores states the scanner serialized. While such a
// state is restored, abort() returns to restore() and stderr goes to a file
// (the assertion's message, or a sanitizer's report if it dies there).
QM_JMP_BUF g_abort_jump;
volatile sig_atomic_t g_abort_armed = 0;
volatile sig_atomic_t g_capturing = 0;
int g_stderr = -1;   // the real stderr while capturing
int g_capture = -1;  // the capture file

// Async-signal-safe: puts stderr back and copies what was captured to it.
void release_capture() {
  if (!g_capturing) return;
  g_capturing = 0;
  dup2(g_stderr, 2);
  char buf[4096];
  long long at = 0;
  for (long long n; (n = read_at(g_capture, buf, sizeof buf, at)) > 0; at += n)
    write_stderr(buf, static_cast<std::size_t>(n));
}

void print_where() {
  release_capture();
  write_stderr(g_where, g_where_length);
}

void on_signal(int sig) {
  if (sig == SIGABRT && g_abort_armed) {
    g_abort_armed = 0;
    // Windows resets a handler to the default when it runs.
    signal(SIGABRT, on_signal);
    QM_LONGJMP(g_abort_jump);
  }
  print_where();
  signal(sig, SIG_DFL);
  raise(sig);
}

void begin_capture() {
  if (g_capture < 0 || g_stderr < 0) return;
  if (!truncate_file(g_capture)) return;
  std::fflush(stderr);
  g_capturing = 1;
  dup2(g_capture, 2);
}

// Stops capturing; gives the first line of what was captured.
std::string end_capture() {
  if (!g_capturing) return std::string();
  std::fflush(stderr);
  g_capturing = 0;
  dup2(g_stderr, 2);
  char buf[512];
  long long n = read_at(g_capture, buf, sizeof buf, 0);
  std::string text(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
  // A wide-character assertion message (Windows) as its ASCII characters.
  text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
  return text.substr(0, text.find('\n'));
}

void on_loop(uint64_t advances) {
  std::fprintf(stderr, "fuzz-scanner: the scanner called advance %llu times at the end of the input "
               "within one token: it loops there\n", static_cast<unsigned long long>(advances));
  print_where();
  std::_Exit(1);
}

void on_hang() {
  const char msg[] = "fuzz-scanner: one iteration took over 20 s: the scanner hangs\n";
  write_stderr(msg, sizeof msg - 1);
  print_where();
  _exit(1);
}

void set_where(uint64_t iteration, const char* phase) {
  int n = std::snprintf(g_where, sizeof g_where, "fuzz-scanner: in %s %llu; replay: %s --iterations %llu\n",
                        phase, static_cast<unsigned long long>(iteration), g_replay.c_str(),
                        static_cast<unsigned long long>(iteration + 1));
  g_where_length = n < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(n), sizeof g_where - 1);
}

class Fuzzer {
 public:
  Fuzzer(const TSLanguage* record, const std::string& lang, uint64_t seed,
         std::vector<std::string> seeds)
      : record_(record), lang_(lang), seed_(seed), seeds_(std::move(seeds)) {
    const auto& ext = record->external_scanner;
    fns_ = {ext.create, ext.destroy, ext.scan, ext.serialize, ext.deserialize};
    tokens_ = record->external_token_count;
    lexer_ = qm_fuzz_lexer_new(on_loop);
    collect_rows();
    // Every byte of the corpus is a piece too.
    std::set<std::string> extra;
    for (const auto& s : seeds_)
      for (std::size_t i = 0; i < s.size();) {
        std::size_t n = utf8_length(static_cast<unsigned char>(s[i]));
        extra.insert(s.substr(i, n));
        i += n;
      }
    pieces_ = fuzz_pieces();
    pieces_.insert(pieces_.end(), extra.begin(), extra.end());
    serialized_.reset(new unsigned char[kBufferSize + kGuard]);
  }
  ~Fuzzer() { qm_fuzz_lexer_delete(lexer_); }

  std::size_t rows() const { return rows_.size(); }
  uint64_t scans() const { return scans_; }
  uint64_t found() const { return found_; }
  std::size_t state_lengths() const { return lengths_.size(); }
  const std::vector<std::string>& failures() const { return failures_; }
  uint64_t rejected() const { return rejected_; }
  const std::string& rejection() const { return rejection_; }

  // One iteration: a random input scanned token after token from a random or
  // saved state.
  void run_input(uint64_t iteration) {
    set_where(iteration, "input iteration");
    rng_.seed(seed_ * 0x9E3779B97F4A7C15ull + iteration);
    std::string input = make_input();
    std::vector<uint32_t> ranges = make_ranges(input.size());
    bool log = pick(4) == 0;
    qm_fuzz_lexer_set_input(lexer_, input.data(), static_cast<uint32_t>(input.size()), ranges.data(),
                            static_cast<uint32_t>(ranges.size() / 2), log);
    iteration_ = iteration;
    input_ = &input;

    void* payload = fns_.create();
    std::string state = make_state();
    bool no_token = state.empty() && pick(2) == 0;  // the parser's first token: (NULL, 0)
    uint32_t position = 0;
    for (unsigned step = 0; step < kScansPerInput && failures_.size() < 10; step++) {
      const std::vector<bool>& row = pick_row();
      std::unique_ptr<bool[]> valid(new bool[tokens_ ? tokens_ : 1]);
      for (unsigned i = 0; i < tokens_; i++) valid[i] = row[i];

      TSLexer* lexer = qm_fuzz_lexer_start(lexer_, position);
      if (!restore(payload, state, no_token)) {
        fns_.destroy(payload);
        payload = fns_.create();
        state.clear();
        no_token = true;
        continue;
      }
      scans_++;
      bool ok = fns_.scan(payload, lexer, valid.get());
      uint32_t symbol = lexer->result_symbol;
      uint32_t start = 0, end = 0;
      qm_fuzz_lexer_finish(lexer_, &start, &end);
      if (ok) {
        found_++;
        if (symbol >= tokens_) {
          fail("the scanner returned symbol " + std::to_string(symbol) + ", the record has " +
               std::to_string(tokens_) + " external tokens", state, row);
          break;
        }
        std::string saved;
        if (!save(payload, saved, state, row)) break;
        StateCheck check = check_scanner_state(fns_, payload);
        if (!check.ok) {
          fail("after a token: " + check.message, state, row);
          break;
        }
        state = saved;
        no_token = false;
        // The parser ignores an empty token that leaves the state as it was;
        // the internal lexer takes over there.
        if (end <= position) position = qm_fuzz_lexer_skip(lexer_, position, 1 + pick(3));
        else position = end;
      } else {
        // An internal token of a few characters.
        position = qm_fuzz_lexer_skip(lexer_, position, 1 + pick(6));
      }
      if (position >= input.size() && pick(4) != 0) break;
      // Now and then the parser backs up to an earlier token, or a stack
      // version with another state goes on.
      if (pick(16) == 0) position = static_cast<uint32_t>(pick(static_cast<uint32_t>(input.size()) + 1));
      if (pick(16) == 0) {
        state = make_state();
        no_token = false;
      }
    }
    fns_.destroy(payload);
    input_ = nullptr;
  }

  // One round of saved states of every length up to kMaxState, and of each
  // length serialize has produced so far: restored into a payload that has
  // state already, saved again, checked, then scanned from.
  void run_states(uint64_t round) {
    set_where(round, "state round");
    rng_.seed(seed_ * 0xD1B54A32D192ED03ull + round);
    std::set<unsigned> lengths;
    for (unsigned n = 0; n <= kMaxState; n++) lengths.insert(n);
    lengths.insert(lengths_.begin(), lengths_.end());
    lengths.insert(kBufferSize);
    std::string input = make_input();
    qm_fuzz_lexer_set_input(lexer_, input.data(), static_cast<uint32_t>(input.size()), nullptr, 0, false);
    iteration_ = round;
    input_ = &input;
    void* payload = fns_.create();
    for (unsigned n : lengths) {
      std::string state = random_state(n);
      if (!restore(payload, state, false)) {
        fns_.destroy(payload);
        payload = fns_.create();
        continue;
      }
      std::string saved;
      std::vector<bool> all(tokens_, true);
      if (!save(payload, saved, state, all)) break;
      StateCheck check = check_scanner_state(fns_, payload);
      if (!check.ok) {
        fail("restored from random bytes: " + check.message, state, all);
        break;
      }
      const std::vector<bool>& row = pick_row();
      std::unique_ptr<bool[]> valid(new bool[tokens_ ? tokens_ : 1]);
      for (unsigned i = 0; i < tokens_; i++) valid[i] = row[i];
      TSLexer* lexer = qm_fuzz_lexer_start(lexer_, static_cast<uint32_t>(pick(static_cast<uint32_t>(input.size()) + 1)));
      scans_++;
      if (fns_.scan(payload, lexer, valid.get())) {
        found_++;
        if (!save(payload, saved, state, row)) break;
      }
      uint32_t start, end;
      qm_fuzz_lexer_finish(lexer_, &start, &end);
    }
    // An empty restore resets whatever the payload held.
    restore(payload, std::string(), true);
    fns_.destroy(payload);
    input_ = nullptr;
  }

 private:
  static std::size_t utf8_length(unsigned char b) {
    if (b >= 0xF0 && b < 0xF8) return 4;
    if (b >= 0xE0) return b < 0xF0 ? 3 : 1;
    if (b >= 0xC0) return 2;
    return 1;
  }

  uint32_t pick(uint32_t n) { return n ? static_cast<uint32_t>(rng_() % n) : 0; }

  void collect_rows() {
    std::set<std::vector<bool>> seen;
    auto add = [&](std::vector<bool> row) {
      if (seen.insert(row).second) rows_.push_back(std::move(row));
    };
    uint32_t count = qm_fuzz_external_lex_state_count(record_);
    for (uint32_t s = 1; s <= count; s++) {
      const bool* r = qm_fuzz_external_lex_state_row(record_, s);
      if (r) add(std::vector<bool>(r, r + tokens_));
    }
    table_rows_ = rows_.size();
    add(std::vector<bool>(tokens_, true));
    for (unsigned t = 0; t < tokens_; t++) {
      std::vector<bool> one(tokens_, false);
      one[t] = true;
      add(one);
    }
  }

  const std::vector<bool>& pick_row() {
    uint32_t k = pick(8);
    if (k < 4 && table_rows_) return rows_[pick(static_cast<uint32_t>(table_rows_))];
    if (k < 7) return rows_[pick(static_cast<uint32_t>(rows_.size()))];
    random_row_.assign(tokens_, false);
    for (unsigned t = 0; t < tokens_; t++) random_row_[t] = pick(2);
    return random_row_;
  }

  std::string make_input() {
    std::string s;
    uint32_t size = pick(kMaxInput + 1);
    switch (pick(10)) {
      case 0:  // bytes
        for (uint32_t i = 0; i < size; i++) s += static_cast<char>(pick(256));
        break;
      case 1:  // one piece over and over: deep nesting, long delimiters
      {
        std::string piece = pieces_[pick(static_cast<uint32_t>(pieces_.size()))];
        std::string other = pieces_[pick(static_cast<uint32_t>(pieces_.size()))];
        while (s.size() < size) s += pick(8) ? piece : other;
        break;
      }
      case 2:
      case 3:
      case 4:  // pieces
        while (s.size() < size) s += pieces_[pick(static_cast<uint32_t>(pieces_.size()))];
        break;
      default:  // corpus inputs, cut, spliced and mutated
        if (seeds_.empty()) {
          while (s.size() < size) s += pieces_[pick(static_cast<uint32_t>(pieces_.size()))];
          break;
        }
        s = seeds_[pick(static_cast<uint32_t>(seeds_.size()))];
        if (pick(2)) {
          std::size_t from = pick(static_cast<uint32_t>(s.size() + 1));
          s = s.substr(from, pick(kMaxInput + 1));
        }
        for (uint32_t m = pick(6); m > 0; m--) mutate(s);
        if (s.size() > 4 * kMaxInput) s.resize(4 * kMaxInput);
        break;
    }
    return s;
  }

  void mutate(std::string& s) {
    uint32_t at = pick(static_cast<uint32_t>(s.size() + 1));
    switch (pick(6)) {
      case 0:
        if (at < s.size()) s[at] = static_cast<char>(pick(256));
        break;
      case 1:
        s.insert(at, pieces_[pick(static_cast<uint32_t>(pieces_.size()))]);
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
      case 4:  // splice another input
      {
        const std::string& other = seeds_[pick(static_cast<uint32_t>(seeds_.size()))];
        std::size_t from = pick(static_cast<uint32_t>(other.size() + 1));
        s.insert(at, other.substr(from, pick(64)));
        break;
      }
      default:
        s.resize(at);
        break;
    }
  }

  // Included ranges: mostly the whole input, sometimes a few pieces of it.
  std::vector<uint32_t> make_ranges(std::size_t size) {
    std::vector<uint32_t> r;
    if (size < 4 || pick(5) != 0) return r;
    std::set<uint32_t> cuts;
    for (uint32_t k = 2 * (1 + pick(3)); k > 0; k--) cuts.insert(pick(static_cast<uint32_t>(size + 1)));
    for (uint32_t c : cuts) r.push_back(c);
    if (r.size() % 2) r.push_back(static_cast<uint32_t>(size));
    return r;
  }

  std::string random_state(unsigned n) {
    std::string s(n, '\0');
    uint32_t style = pick(4);
    for (unsigned i = 0; i < n; i++) {
      if (style == 0) s[i] = static_cast<char>(pick(256));
      else if (style == 1) s[i] = static_cast<char>(pick(4));        // small counts and flags
      else if (style == 2) s[i] = static_cast<char>(pick(2) ? 0xFF : 0x00);
      else s[i] = static_cast<char>(pick(3) == 0 ? pick(256) : pick(16));
    }
    return s;
  }

  // A saved state to start from: random bytes of any length up to kMaxState
  // or of a length serialize produced, a saved one, a saved one mutated.
  std::string make_state() {
    uint32_t k = pick(8);
    if (k == 0) return std::string();
    if (k <= 2 || saved_.empty()) return random_state(pick(kMaxState + 1));
    if (k == 3) {
      auto it = lengths_.begin();
      std::advance(it, pick(static_cast<uint32_t>(lengths_.size())));
      return random_state(*it);
    }
    std::string s = saved_[pick(static_cast<uint32_t>(saved_.size()))];
    if (k >= 6 && !s.empty()) {
      for (uint32_t m = 1 + pick(3); m > 0; m--) {
        uint32_t at = pick(static_cast<uint32_t>(s.size()));
        switch (pick(4)) {
          case 0: s[at] = static_cast<char>(pick(256)); break;
          case 1: s[at] = static_cast<char>(s[at] + 1); break;
          case 2: s[at] = static_cast<char>(s[at] - 1); break;
          default: s.resize(at); break;
        }
        if (s.empty()) break;
      }
    }
    return s;
  }

  // deserialize from a heap block of the state's exact size (none: NULL).
  // False when the scanner refused, by an assertion, a state it never
  // produced; the payload is then unusable.
  bool restore(void* payload, const std::string& state, bool no_token) {
    if (no_token) {
      fns_.deserialize(payload, nullptr, 0);
      return true;
    }
    std::unique_ptr<char[]> block(new char[state.size() ? state.size() : 1]);
    std::memcpy(block.get(), state.data(), state.size());
    if (state.empty() || produced_.count(state)) {
      fns_.deserialize(payload, block.get(), static_cast<unsigned>(state.size()));
      return true;
    }
    begin_capture();
    if (QM_SETJMP(g_abort_jump) != 0) {
      std::string message = end_capture();
      if (rejected_++ == 0) rejection_ = message;
      return false;
    }
    g_abort_armed = 1;
    fns_.deserialize(payload, block.get(), static_cast<unsigned>(state.size()));
    g_abort_armed = 0;
    end_capture();
    return true;
  }

  // serialize into the runtime's 1024 bytes, watching the bytes beyond them.
  bool save(void* payload, std::string& out, const std::string& from, const std::vector<bool>& row) {
    unsigned char* buf = serialized_.get();
    std::memset(buf + kBufferSize, kCanary, kGuard);
    ASAN_POISON_MEMORY_REGION(buf + kBufferSize, kGuard);
    unsigned n = fns_.serialize(payload, reinterpret_cast<char*>(buf));
    ASAN_UNPOISON_MEMORY_REGION(buf + kBufferSize, kGuard);
    bool overrun = false;
    for (unsigned i = 0; i < kGuard; i++) overrun |= buf[kBufferSize + i] != kCanary;
    if (overrun || n > kBufferSize) {
      fail("serialize wrote past the runtime's " + std::to_string(kBufferSize) + "-byte buffer (returned " +
               std::to_string(n) + ")",
           from, row);
      return false;
    }
    out.assign(reinterpret_cast<char*>(buf), n);
    lengths_.insert(n);
    if (produced_.size() < 65536) produced_.insert(out);
    if (saved_.size() < 4096 && (saved_.size() < 64 || pick(8) == 0)) saved_.push_back(out);
    return true;
  }

  void fail(const std::string& what, const std::string& state, const std::vector<bool>& row) {
    std::ostringstream m;
    m << what << "\n    iteration " << iteration_ << ", input [" << (input_ ? hex(*input_) : "") << "]"
      << "\n    restored state [" << hex(state) << "] (" << state.size() << " bytes), valid tokens [";
    for (unsigned t = 0; t < row.size(); t++) m << (row[t] ? '1' : '0');
    m << "]";
    failures_.push_back(m.str());
  }

  const TSLanguage* record_;
  std::string lang_;
  uint64_t seed_;
  std::vector<std::string> seeds_;
  ScannerFunctions fns_;
  unsigned tokens_ = 0;
  QmFuzzLexer* lexer_ = nullptr;
  std::vector<std::vector<bool>> rows_;
  std::size_t table_rows_ = 0;
  std::vector<bool> random_row_;
  std::vector<std::string> pieces_;
  std::vector<std::string> saved_;
  std::set<unsigned> lengths_;
  std::set<std::string> produced_;  // states serialize returned
  uint64_t rejected_ = 0;
  std::string rejection_;
  std::unique_ptr<unsigned char[]> serialized_;
  std::mt19937_64 rng_;
  uint64_t iteration_ = 0;
  const std::string* input_ = nullptr;
  uint64_t scans_ = 0;
  uint64_t found_ = 0;
  std::vector<std::string> failures_;
};

int fuzz(const Options& o) {
  LoadedLanguage lang(o.library, o.language);
  const TSLanguage* record = lang.record();
  const auto& ext = record->external_scanner;
  if (!ext.create || !ext.destroy || !ext.scan || !ext.serialize || !ext.deserialize)
    throw HarnessError("tree_sitter_" + o.language + " has no complete external scanner");
  if (!ext.states || record->external_token_count == 0)
    throw HarnessError("tree_sitter_" + o.language + " has a scanner but no external tokens");

  if (!QM_SANITIZER_DEATH_CALLBACK(print_where)) {
    for (int sig : {SIGSEGV, SIGFPE, SIGILL}) signal(sig, on_signal);
#ifdef SIGBUS
    signal(SIGBUS, on_signal);
#endif
  }
  signal(SIGABRT, on_signal);
  std::FILE* capture = std::tmpfile();
  if (capture) {
    g_capture = fileno(capture);
    g_stderr = dup(2);
  }

  g_replay = "quillmere-harness fuzz-scanner --lib " + o.library + " --lang " + o.language +
             (o.dir.empty() ? "" : " --dir " + o.dir) + " --seed " + std::to_string(o.seed);
  auto begin = std::chrono::steady_clock::now();
  Fuzzer fuzzer(record, o.language, o.seed, corpus_inputs(o.dir));
  for (uint64_t i = 0; i < o.iterations && fuzzer.failures().empty(); i++) {
    arm_watchdog(20, on_hang);
    fuzzer.run_input(i);
    // A round of states every so often, with the lengths seen by then.
    if (i % 256 == 0) fuzzer.run_states(i / 256);
  }
  if (fuzzer.failures().empty()) {
    arm_watchdog(20, on_hang);
    fuzzer.run_states(o.iterations / 256 + 1);
  }
  arm_watchdog(0, nullptr);
  double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

  for (const auto& f : fuzzer.failures()) std::cout << o.language << " scanner: " << f << "\n";
  if (fuzzer.rejected())
    std::cout << o.language << " scanner: deserialize aborted on " << fuzzer.rejected()
              << " random states it never produced (allowed; the runtime restores only saved ones): "
              << fuzzer.rejection() << "\n";
  char took[32];
  std::snprintf(took, sizeof took, "%.2f", seconds);
  std::cout << o.language << " scanner fuzz: " << o.iterations << " inputs (seed " << o.seed << "), "
            << fuzzer.scans() << " scans, " << fuzzer.found() << " tokens, " << fuzzer.rows()
            << " valid-token rows, " << fuzzer.state_lengths() << " state lengths, " << took << " s: "
            << (fuzzer.failures().empty() ? "ok" : "FAILED") << "\n";
  if (!fuzzer.failures().empty()) {
    std::cout << "replay: " << g_replay << " --iterations " << o.iterations << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int run_fuzz_scanner(const Options& o) {
  try {
    return fuzz(o);
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace qm
