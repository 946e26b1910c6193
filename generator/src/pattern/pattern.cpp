// Parser and translator of the pattern dialect: pattern text -> syntax tree
// with source spans -> simplified tree (Hir). Users see the error messages
// and their caret spans verbatim, so their wording and positions are fixed.
#include "model/utf8.h"
#include "pattern.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "unicode_data.h"

namespace qm::pattern {

namespace {

// Cap on the depth of the finished tree, enforced by visit_depth. Repetitions, groups,
// alternations, concatenations, bracketed classes, class operators and class unions count one
// level each, so `(ab)*` is already three deep: repetition, group, concatenation. The translator
// recurses over the same tree, so a higher limit also means more stack use there.
constexpr uint32_t kNestLimit = 250;

// ------------------------------------------------------------------ spans

struct Position {
  // The byte offset is what substr calls and comparisons work with; line and column exist for the
  // messages.
  size_t offset = 0;  // bytes
  size_t line = 1;
  size_t column = 1;  // characters
  friend bool operator<(const Position& a, const Position& b) { return a.offset < b.offset; }
};

// Half-open: `end` is the position just after the last covered character, so equal ends mark a
// point. Ordering by start and then by end lets format_error draw the carets of a line from left
// to right in one pass.
struct Span {
  Position start, end;
  friend bool operator<(const Span& a, const Span& b) {
    if (a.start.offset != b.start.offset) return a.start.offset < b.start.offset;
    return a.end.offset < b.end.offset;
  }
};

// Splits like str::lines: on '\n', dropping one trailing '\r' per line and
// no empty last line after a final '\n'.
std::vector<std::string> split_lines(const std::string& s) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < s.size()) {
    size_t nl = s.find('\n', start);
    std::string line = s.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

// How much of a long pattern an error message echoes: the characters of a
// line around the first span on it, and the lines around the spans.
constexpr size_t kEchoColumns = 200;
constexpr size_t kEchoLines = 20;
constexpr size_t kEchoContextLines = 2;

// Byte offset of each character of `line`, and the length as the last entry.
std::vector<size_t> char_offsets(const std::string& line) {
  // With the extra last entry, the character in 1-based column k occupies bytes offsets[k-1] up to
  // offsets[k], the final character included. Bytes of the form 10xxxxxx continue a character and
  // so start none.
  std::vector<size_t> offsets;
  for (size_t i = 0; i < line.size(); i++)
    if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) offsets.push_back(i);
  offsets.push_back(line.size());
  return offsets;
}

// Renders the pattern with carets under the spans, followed by the message. A span within one line
// is drawn under that line, while one that crosses lines is described in words after the listing.
// `aux` marks a second place, such as the first use of a duplicated group name.
std::string format_error(const std::string& pattern, Span span, std::optional<Span> aux,
                         const std::string& message) {
  std::vector<std::string> lines = split_lines(pattern);
  size_t line_count = lines.size();
  // split_lines gives no entry for the empty line after a final newline, yet a Position can lie on
  // it, so it is counted here. The count sizes by_line and the column of line numbers.
  if (!pattern.empty() && pattern.back() == '\n') line_count++;
  size_t width = line_count <= 1 ? 0 : std::to_string(line_count).size();
  std::vector<std::vector<Span>> by_line(line_count);
  std::vector<Span> multi_line;
  auto add = [&](Span s) {
    if (s.start.line == s.end.line) {
      if (s.start.line - 1 < by_line.size()) {
        auto& v = by_line[s.start.line - 1];
        v.push_back(s);
        std::sort(v.begin(), v.end());
      }
    } else {
      multi_line.push_back(s);
      std::sort(multi_line.begin(), multi_line.end());
    }
  };
  add(span);
  if (aux) add(*aux);

  // A pattern of many lines shows only those near a span.
  std::vector<char> shown(lines.size(), 1);
  if (lines.size() > kEchoLines) {
    shown.assign(lines.size(), 0);
    auto near = [&](size_t line) {
      const size_t first = line > kEchoContextLines + 1 ? line - kEchoContextLines - 1 : 0;
      for (size_t i = first; i < lines.size() && i <= line - 1 + kEchoContextLines; i++) shown[i] = 1;
    };
    for (const Span* s : {&span, aux ? &*aux : nullptr}) {
      if (!s) continue;
      near(s->start.line);
      near(s->end.line);
    }
  }

  std::string notated;
  for (size_t i = 0; i < lines.size(); i++) {
    const std::string margin =
        width > 0 ? std::string(width - std::to_string(i + 1).size(), ' ') + std::to_string(i + 1) + ": "
                  : "    ";
    if (!shown[i]) {
      // A run of hidden lines collapses into a single `...`, written at the first line of the run.
      if (i == 0 || shown[i - 1]) notated += std::string(margin.size(), ' ') + "...\n";
      continue;
    }
    // A long line shows a window around its first span, cut off with `...`.
    std::string text = lines[i];
    size_t first_column = 1, last_column = 0;  // 1-based, of the window when clipped
    size_t shift = 0;  // columns the `...` before the window adds
    const std::vector<size_t> offsets = char_offsets(lines[i]);
    const size_t length = offsets.size() - 1;
    const bool clipped = length > kEchoColumns;
    if (clipped) {
      const size_t anchor = i < by_line.size() && !by_line[i].empty() ? by_line[i][0].start.column : 1;
      // A quarter of the window is kept for text before the span. An anchor in column 300 of a
      // 1000-character line gives a window of columns 250 to 449.
      first_column = anchor > kEchoColumns / 4 ? anchor - kEchoColumns / 4 : 1;
      last_column = std::min(length, first_column + kEchoColumns - 1);
      text = lines[i].substr(offsets[first_column - 1], offsets[last_column] - offsets[first_column - 1]);
      if (first_column > 1) {
        text.insert(0, "...");
        shift = 3;
      }
      if (last_column < length) text += "...";
    }
    notated += margin + text + "\n";
    if (i < by_line.size() && !by_line[i].empty()) {
      std::string notes(width == 0 ? 4 : 2 + width, ' ');
      size_t pos = 0;
      for (const Span& s : by_line[i]) {
        size_t start = s.start.column, end = s.end.column;
        if (clipped) {
          if (start > last_column) break;
          // Converts line columns to columns of the printed text. With a window from column 250
          // and `...` in front, column 300 becomes 300 - 250 + 1 + 3 = 54. The subtraction cannot
          // wrap, since the window was placed from the smallest start on the line.
          end = std::min(end, last_column + 1) - first_column + 1 + shift;
          start = start - first_column + 1 + shift;
        }
        // `pos` counts the columns of the caret row written so far. Spans covering columns 2 and 5
        // produce one space, a caret, two spaces and a caret. An empty span still gets one caret.
        for (; pos + 1 < start; pos++) notes.push_back(' ');
        size_t len = end > start ? end - start : 0;
        for (size_t k = 0; k < std::max<size_t>(1, len); k++, pos++) notes.push_back('^');
      }
      notated += notes + "\n";
    }
  }

  std::string out;
  if (pattern.find('\n') != std::string::npos) {
    std::string divider(79, '~');
    out = "regex parse error:\n" + divider + "\n" + notated + divider + "\n";
    if (!multi_line.empty()) {
      std::vector<std::string> notes;
      for (const Span& s : multi_line) {
        notes.push_back("on line " + std::to_string(s.start.line) + " (column " +
                        std::to_string(s.start.column) + ") through line " +
                        std::to_string(s.end.line) + " (column " +
                        std::to_string(s.end.column - 1) + ")");
      }
      for (size_t i = 0; i < notes.size(); i++) out += (i ? "\n" : "") + notes[i];
      out += "\n";
    }
    out += "error: " + message;
  } else {
    out = "regex parse error:\n" + notated + "error: " + message;
  }
  return out;
}

// -------------------------------------------------------------------- AST

enum class Flag : uint8_t { CaseInsensitive, MultiLine, DotMatchesNewLine, SwapGreed, Unicode, CRLF, IgnoreWhitespace };

// A `-` is stored as an item of its own, whose `flag` keeps the default and must be ignored.
// Because the items stay in source order, flag_state and set_flags can tell a flag's sense from
// whether a `-` came before it.
struct FlagItem {
  Span span;
  bool is_negation = false;
  Flag flag = Flag::CaseInsensitive;
};

struct Flags {
  Span span;
  std::vector<FlagItem> items;
};

enum class AssertKind : uint8_t {
  StartLine, EndLine, StartText, EndText, WordBoundary, NotWordBoundary,
  WordBoundaryStart, WordBoundaryEnd, WordBoundaryStartAngle, WordBoundaryEndAngle,
  WordBoundaryStartHalf, WordBoundaryEndHalf,
};

enum class ClassOp : uint8_t { Intersection, Difference, SymmetricDifference };

enum class AsciiKind : uint8_t {
  Alnum, Alpha, Ascii, Blank, Cntrl, Digit, Graph, Lower, Print, Punct, Space, Upper, Word, Xdigit,
};

struct Ast;
using AstPtr = std::shared_ptr<Ast>;
struct ClassSetExpr;
struct Bracketed;

// `kind` decides which of the other fields hold anything. The end points are Literal nodes and not
// bare code points because the translator needs their span for errors and their \xHH mark to
// recognise raw bytes.
struct ClassItem {
  enum class Kind : uint8_t { Empty, Literal, Range, Ascii, Unicode, Perl, Bracketed, Union };
  Kind kind = Kind::Empty;
  Span span;
  AstPtr lit, lit2;  // Literal; Range start and end
  AsciiKind ascii = AsciiKind::Alnum;
  bool negated = false;  // Ascii
  AstPtr prim;           // Unicode, Perl
  std::shared_ptr<Bracketed> bracketed;
  std::vector<ClassItem> items;  // Union
};

// A leaf wraps one item; an operator node has both `lhs` and `rhs` set and leaves `item` unused.
// Chains lean to the left, as pop_class_op builds them.
struct ClassSetExpr {
  bool is_op = false;
  ClassItem item;  // !is_op
  ClassOp op = ClassOp::Intersection;
  std::shared_ptr<ClassSetExpr> lhs, rhs;
  Span span;
};

struct Bracketed {
  Span span;
  bool negated = false;
  ClassSetExpr kind;
};

enum class UnicodeKind : uint8_t { OneLetter, Named, NamedValue };

struct Ast {
  enum class Kind : uint8_t {
    Empty, Flags, Literal, Dot, Assertion, ClassUnicode, ClassPerl, ClassBracketed,
    Repetition, Group, Alternation, Concat,
  };
  Kind kind = Kind::Empty;
  Span span;
  // Literal
  uint32_t c = 0;
  bool hex_fixed_x = false;  // written \xHH: may denote a byte under (?-u)
  // Flags, and the flags of a non-capturing group
  Flags flags;
  bool has_flags = false;
  // Assertion
  AssertKind assertion = AssertKind::StartLine;
  // ClassUnicode
  bool negated = false;  // ClassUnicode (\P), ClassPerl (\D...)
  UnicodeKind ukind = UnicodeKind::OneLetter;
  std::string name, value;
  bool not_equal = false;
  // ClassPerl
  char perl = 'd';
  // ClassBracketed
  std::shared_ptr<Bracketed> bracketed;
  // Repetition
  uint32_t min = 0;
  // No value means no upper bound, as for `*`, `+` and `{2,}`.
  std::optional<uint32_t> max;
  bool greedy = true;
  // Group
  bool capturing = false;
  // Counts from 1 in the order of the opening parentheses; named and unnamed groups share one
  // count.
  uint32_t capture_index = 0;
  std::optional<std::string> capture_name;
  // Repetition, Group: asts[0]; Concat, Alternation: members
  std::vector<AstPtr> asts;

  Ast() = default;
  // Copies are shallow: the child nodes and the bracketed class are shared with the original. That
  // is why the teardown looks at use counts before it takes a node apart.
  Ast(const Ast&) = default;
  Ast& operator=(const Ast&) = default;
  ~Ast();
};

// The nesting limit is checked on the finished tree, so a rejected pattern
// may be nested far deeper than the call stack allows. Trees are therefore
// released from work lists: each node gives up its children before it is
// destroyed, so no destructor recurses.
class AstTeardown {
 public:
  // Moves the children out, so that when `a` itself is destroyed its destructor finds nothing left
  // and returns at once.
  void take(Ast& a) {
    for (AstPtr& sub : a.asts) push(asts_, sub);
    a.asts.clear();
    push(brackets_, a.bracketed);
  }

  void run() {
    while (!asts_.empty() || !brackets_.empty() || !exprs_.empty()) {
      if (!asts_.empty()) {
        AstPtr a = pop(asts_);
        // When the popped pointer is the last owner, the node dies at the end of this block, so
        // its children must join the lists first. If another owner remains, the node has to stay
        // whole and this reference is simply dropped.
        if (a.use_count() == 1) take(*a);
      } else if (!brackets_.empty()) {
        std::shared_ptr<Bracketed> b = pop(brackets_);
        if (b.use_count() == 1) take(b->kind);
      } else {
        std::shared_ptr<ClassSetExpr> e = pop(exprs_);
        if (e.use_count() == 1) take(*e);
      }
    }
  }

 private:
  template <class T>
  static void push(std::vector<std::shared_ptr<T>>& list, std::shared_ptr<T>& p) {
    if (p) list.push_back(std::move(p));
  }
  template <class T>
  static std::shared_ptr<T> pop(std::vector<std::shared_ptr<T>>& list) {
    std::shared_ptr<T> p = std::move(list.back());
    list.pop_back();
    return p;
  }
  void take(ClassSetExpr& e) {
    push(exprs_, e.lhs);
    push(exprs_, e.rhs);
    take(e.item);
  }
  void take(ClassItem& item) {
    push(asts_, item.lit);
    push(asts_, item.lit2);
    push(asts_, item.prim);
    push(brackets_, item.bracketed);
    // This recursion is one level deep: the parser puts literals, ranges, named classes and
    // bracketed classes into a union but no further union, and brackets are queued instead of
    // being entered.
    for (ClassItem& sub : item.items) take(sub);
  }

  std::vector<AstPtr> asts_;
  std::vector<std::shared_ptr<Bracketed>> brackets_;
  std::vector<std::shared_ptr<ClassSetExpr>> exprs_;
};

Ast::~Ast() {
  // Leaves and nodes already emptied by a teardown stop here. Without this test, the destructor
  // calls made inside run() would each start a teardown of their own.
  if (asts.empty() && !bracketed) return;
  AstTeardown teardown;
  teardown.take(*this);
  teardown.run();
}

AstPtr make(Ast::Kind k, Span span) {
  auto a = std::make_shared<Ast>();
  a->kind = k;
  a->span = span;
  return a;
}

// A concatenation or alternation being parsed: no members make an empty
// node, one member stands for itself.
template <Ast::Kind kKind>
struct AstList {
  Span span;
  std::vector<AstPtr> asts;
  // Collapsing a single member keeps the tree shallow: `(a)` is a group that holds the literal
  // directly, with no concatenation level to count against kNestLimit. The empty node keeps the
  // span, so an empty branch still has a place in the source.
  AstPtr into_ast() const {
    if (asts.empty()) return make(Ast::Kind::Empty, span);
    if (asts.size() == 1) return asts[0];
    auto a = make(kKind, span);
    a->asts = asts;
    return a;
  }
};
using Concat = AstList<Ast::Kind::Concat>;
using Alternation = AstList<Ast::Kind::Alternation>;

struct ClassUnion {
  Span span;
  std::vector<ClassItem> items;
  // The span grows with the members, from the start of the first to the end of the latest. Until a
  // member arrives it is the empty point given at creation.
  void push(ClassItem item) {
    if (items.empty()) span.start = item.span.start;
    span.end = item.span.end;
    items.push_back(std::move(item));
  }
  ClassItem into_item() const {
    if (items.empty()) {
      ClassItem e;
      e.kind = ClassItem::Kind::Empty;
      e.span = span;
      return e;
    }
    if (items.size() == 1) return items[0];
    ClassItem u;
    u.kind = ClassItem::Kind::Union;
    u.span = span;
    u.items = items;
    return u;
  }
};

// ----------------------------------------------------------------- parser

bool is_meta_character(uint32_t c) {
  switch (c) {
    case '\\': case '.': case '+': case '*': case '?': case '(': case ')': case '|':
    case '[': case ']': case '{': case '}': case '^': case '$': case '#': case '&':
    case '-': case '~':
      return true;
    default:
      return false;
  }
}

// Decides whether a backslash before `c` simply yields `c`. ASCII punctuation, space and control
// characters qualify. Letters and digits do not, so an unknown one is an error and not a silent
// literal, and `<` and `>` do not because `\<` and `\>` are word-boundary assertions.
bool is_escapeable_character(uint32_t c) {
  if (is_meta_character(c)) return true;
  if (c >= 0x80) return false;
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return false;
  if (c == '<' || c == '>') return false;
  return true;
}

bool is_hex(uint32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Unicode White_Space, as the parser's whitespace test.
bool is_whitespace(uint32_t c) {
  switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0x85: case 0xA0:
    case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

// `first` bars digits, `.`, `[` and `]` from the start of a name, so `a1` is accepted and `1a` is
// not. The property tables are consulted for non-ASCII characters alone, after the cheap tests.
bool is_capture_char(uint32_t c, bool first) {
  if (c == '_') return true;
  if (!first && ((c >= '0' && c <= '9') || c == '.' || c == '[' || c == ']')) return true;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  if (c >= 0x80) {
    // Non-ASCII letters (and, after the first, digits) are accepted.
    auto r = unicode::property_class("Alphabetic", std::nullopt);
    for (auto [a, b] : r.ranges)
      if (c >= a && c <= b) return true;
    if (!first) {
      auto n = unicode::property_class("N", std::nullopt);
      for (auto [a, b] : n.ranges)
        if (c >= a && c <= b) return true;
    }
  }
  return false;
}

std::optional<AsciiKind> ascii_kind(const std::string& name) {
  static const std::pair<const char*, AsciiKind> kinds[] = {
      {"alnum", AsciiKind::Alnum}, {"alpha", AsciiKind::Alpha}, {"ascii", AsciiKind::Ascii},
      {"blank", AsciiKind::Blank}, {"cntrl", AsciiKind::Cntrl}, {"digit", AsciiKind::Digit},
      {"graph", AsciiKind::Graph}, {"lower", AsciiKind::Lower}, {"print", AsciiKind::Print},
      {"punct", AsciiKind::Punct}, {"space", AsciiKind::Space}, {"upper", AsciiKind::Upper},
      {"word", AsciiKind::Word}, {"xdigit", AsciiKind::Xdigit},
  };
  for (auto& [n, k] : kinds)
    if (name == n) return k;
  return std::nullopt;
}

// Both ends of a range are included. Space runs from tab to carriage return, 0x09 to 0x0D, and so
// takes in vertical tab and form feed. perl_class uses these same ranges for \d, \s and \w when
// Unicode is off.
std::vector<ClassRange> ascii_ranges(AsciiKind k) {
  switch (k) {
    case AsciiKind::Alnum: return {{'0', '9'}, {'A', 'Z'}, {'a', 'z'}};
    case AsciiKind::Alpha: return {{'A', 'Z'}, {'a', 'z'}};
    case AsciiKind::Ascii: return {{0, 0x7F}};
    case AsciiKind::Blank: return {{'\t', '\t'}, {' ', ' '}};
    case AsciiKind::Cntrl: return {{0, 0x1F}, {0x7F, 0x7F}};
    case AsciiKind::Digit: return {{'0', '9'}};
    case AsciiKind::Graph: return {{'!', '~'}};
    case AsciiKind::Lower: return {{'a', 'z'}};
    case AsciiKind::Print: return {{' ', '~'}};
    case AsciiKind::Punct: return {{'!', '/'}, {':', '@'}, {'[', '`'}, {'{', '~'}};
    case AsciiKind::Space: return {{'\t', '\r'}, {' ', ' '}};
    case AsciiKind::Upper: return {{'A', 'Z'}};
    case AsciiKind::Word: return {{'0', '9'}, {'A', 'Z'}, {'_', '_'}, {'a', 'z'}};
    case AsciiKind::Xdigit: return {{'0', '9'}, {'A', 'F'}, {'a', 'f'}};
  }
  return {};
}

// Walks the decoded characters with one cursor, idx_, and keeps open groups and classes on stacks
// of its own instead of recursing, so deeply nested input uses heap and not call stack while it is
// parsed. The pattern is held by reference and must outlive the parser. parse() resets neither the
// cursor nor the counters, so an instance is good for one parse.
class Parser {
 public:
  explicit Parser(const std::string& pattern) : pattern_(pattern) {
    // Decode into characters with their positions.
    size_t i = 0;
    Position p;
    while (i < pattern.size()) {
      unsigned char b0 = static_cast<unsigned char>(pattern[i]);
      // The top bits of the lead byte give the length: 110 means two bytes, 1110 three and 11110
      // four. The bytes C3 A9 decode as 0x03 << 6 | 0x29 = U+00E9. A sequence cut off by the end
      // of the pattern falls back to length one, and a lone byte of 0x80 or more becomes U+FFFD.
      size_t len = b0 < 0x80 ? 1 : (b0 >> 5) == 6 ? 2 : (b0 >> 4) == 14 ? 3 : (b0 >> 3) == 30 ? 4 : 1;
      if (i + len > pattern.size()) len = 1;
      uint32_t c = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
      for (size_t k = 1; k < len; k++) c = (c << 6) | (static_cast<unsigned char>(pattern[i + k]) & 0x3F);
      if (len == 1 && b0 >= 0x80) c = 0xFFFD;
      chars_.push_back(c);
      positions_.push_back(p);
      p.offset += len;
      if (c == '\n') {
        p.line++;
        p.column = 1;
      } else {
        p.column++;
      }
      i += len;
    }
    // There is one more position than there are characters, because pos() and span() are also
    // called with the cursor at the end, to close spans and to report an unexpected end.
    positions_.push_back(p);
  }

  // Each operator takes the concatenation read so far and returns the one to continue with. For
  // `a(b|c)d`, `(` parks [a] on the stack and starts afresh, `|` moves [b] into an alternation
  // entry, `)` adds [c], completes the group and returns [a, group], and `d` is then appended to
  // that.
  AstPtr parse() {
    Concat concat{span(), {}};
    while (true) {
      bump_space();
      if (is_eof()) break;
      switch (ch()) {
        case '(': concat = push_group(std::move(concat)); break;
        case ')': concat = pop_group(std::move(concat)); break;
        case '|': concat = push_alternate(std::move(concat)); break;
        case '[': {
          auto cls = parse_set_class();
          auto a = make(Ast::Kind::ClassBracketed, cls->span);
          a->bracketed = cls;
          concat.asts.push_back(a);
          break;
        }
        case '?': concat = parse_uncounted_repetition(std::move(concat), 0, 1); break;
        case '*': concat = parse_uncounted_repetition(std::move(concat), 0, std::nullopt); break;
        case '+': concat = parse_uncounted_repetition(std::move(concat), 1, std::nullopt); break;
        case '{': concat = parse_counted_repetition(std::move(concat)); break;
        default: concat.asts.push_back(parse_primitive()); break;
      }
    }
    AstPtr ast = pop_group_end(std::move(concat));
    // Has to run before the tree leaves the parser, since the translator recurses over it without
    // a depth check of its own.
    check_nesting(*ast);
    return ast;
  }

  [[noreturn]] void fail(Span s, const std::string& message, std::optional<Span> aux = std::nullopt) const {
    throw PatternError(format_error(pattern_, s, aux, message));
  }

  const std::string& pattern() const { return pattern_; }

 private:
  // The stack holds two kinds of entry. A group entry keeps what must be resumed at `)`. An
  // alternation entry collects the finished branches and sits directly above its group, or at the
  // bottom for a top-level `|`. Two alternation entries are never adjacent, because push_alternate
  // reuses the one on top.
  struct GroupState {
    bool is_alternation = false;
    Alternation alt;        // is_alternation
    Concat concat;          // group: the enclosing concatenation
    AstPtr group;           // group: the Group node
    bool ignore_whitespace = false;
  };

  // An entry is either an opened bracket, with `set` and the parent's union, or a pending
  // operator, with `op` and its finished left operand. An operator entry sits above the bracket it
  // belongs to, and a second operator replaces it, so a bracket has at most one pending.
  struct ClassState {
    bool is_op = false;
    ClassUnion union_;  // Open: the parent union
    std::shared_ptr<Bracketed> set;
    ClassOp op = ClassOp::Intersection;  // Op
    ClassSetExpr lhs;
  };

  // --- cursor
  bool is_eof() const { return idx_ >= chars_.size(); }
  // Not to be called at the end of input: at() would throw std::out_of_range there instead of a
  // PatternError. Test is_eof() or the result of a bump first.
  uint32_t ch() const { return chars_.at(idx_); }
  Position pos() const { return positions_[idx_]; }
  Span span() const { return Span{pos(), pos()}; }
  // At the end of input this is an empty span, because the index of its end is clamped to the
  // extra last position.
  Span span_char() const {
    Position start = pos();
    return Span{start, positions_[std::min(idx_ + 1, chars_.size())]};
  }
  // Tells whether a character is left to read after the step, not whether the cursor moved.
  // Stepping over the last character does move it and still returns false.
  bool bump() {
    if (is_eof()) return false;
    idx_++;
    return !is_eof();
  }
  bool bump_if(const char* prefix) {
    size_t n = strlen(prefix);
    if (idx_ + n > chars_.size()) return false;
    for (size_t k = 0; k < n; k++)
      if (chars_[idx_ + k] != static_cast<unsigned char>(prefix[k])) return false;
    idx_ += n;
    return true;
  }
  bool bump_and_bump_space() {
    if (!bump()) return false;
    bump_space();
    return !is_eof();
  }
  // Does nothing unless the x flag is on. A `#` comment runs through its newline or to the end of
  // the pattern, and the outer loop then continues, so a mix of spaces and comments is skipped in
  // one call.
  void bump_space() {
    if (!ignore_whitespace_) return;
    while (!is_eof()) {
      if (is_whitespace(ch())) {
        bump();
      } else if (ch() == '#') {
        bump();
        while (!is_eof()) {
          uint32_t c = ch();
          bump();
          if (c == '\n') break;
        }
      } else {
        break;
      }
    }
  }
  std::optional<uint32_t> peek() const {
    if (idx_ + 1 >= chars_.size()) return std::nullopt;
    return chars_[idx_ + 1];
  }
  // Looks past the current character for the next one that counts, skipping what bump_space would
  // skip but leaving the cursor alone. Class ranges need it: under the x flag, the `-` in `[a- ]`
  // must be seen to stand before the closing bracket.
  std::optional<uint32_t> peek_space() const {
    if (!ignore_whitespace_) return peek();
    if (is_eof()) return std::nullopt;
    size_t i = idx_ + 1;
    bool in_comment = false;
    for (; i < chars_.size(); i++) {
      uint32_t c = chars_[i];
      if (in_comment) {
        if (c == '\n') in_comment = false;
        continue;
      }
      if (is_whitespace(c)) continue;
      if (c == '#') {
        in_comment = true;
        continue;
      }
      return c;
    }
    return std::nullopt;
  }

  // --- groups and alternation
  Concat push_group(Concat concat) {
    AstPtr g = parse_group();
    // A directive such as `(?x)` opens nothing. It switches whitespace handling for the rest of
    // the enclosing group and stays in the tree, so that the translator can apply its other flags
    // at the same point.
    if (g->kind == Ast::Kind::Flags) {
      if (auto v = flag_state(g->flags, Flag::IgnoreWhitespace)) ignore_whitespace_ = *v;
      concat.asts.push_back(g);
      return concat;
    }
    // The old setting is saved even for a group without flags, since a directive inside the group
    // may change it and pop_group must undo that.
    bool old = ignore_whitespace_;
    bool next = old;
    if (g->has_flags) {
      if (auto v = flag_state(g->flags, Flag::IgnoreWhitespace)) next = *v;
    }
    GroupState st;
    st.concat = std::move(concat);
    st.group = g;
    st.ignore_whitespace = old;
    stack_group_.push_back(std::move(st));
    ignore_whitespace_ = next;
    return Concat{span(), {}};
  }

  // Gives the sense in which `f` is set, or nothing if it is not mentioned and the current setting
  // stands. For `i-x`, asking for IgnoreWhitespace passes `i`, sees the `-` and returns false.
  static std::optional<bool> flag_state(const Flags& flags, Flag f) {
    bool negated = false;
    for (const FlagItem& item : flags.items) {
      if (item.is_negation) {
        negated = true;
      } else if (item.flag == f) {
        return !negated;
      }
    }
    return std::nullopt;
  }

  // Reads the opener alone and leaves the cursor after it. The result is either a complete Flags
  // node or a Group without a child, whose span covers just `(` so far. pop_group fills in both
  // later, and until then the short span is what an \"unclosed group\" error points at.
  AstPtr parse_group() {
    Span open_span = span_char();
    bump();
    bump_space();
    // Must come before the test for a named group: `?<` is a prefix of `?<=` and `?<!`, so the
    // other order would read look-behind as a group name and report a bad character.
    if (bump_if("?=") || bump_if("?!") || bump_if("?<=") || bump_if("?<!")) {
      fail(Span{open_span.start, span().end},
           "look-around, including look-ahead and look-behind, is not supported");
    }
    Span inner_span = span();
    if (bump_if("?P<") || bump_if("?<")) {
      uint32_t index = ++capture_count_;
      std::string name = parse_capture_name(index);
      auto g = make(Ast::Kind::Group, open_span);
      g->capturing = true;
      g->capture_index = index;
      g->capture_name = name;
      return g;
    }
    if (bump_if("?")) {
      if (is_eof()) fail(open_span, "unclosed group");
      Flags flags = parse_flags();
      uint32_t end_char = ch();
      bump();
      // parse_flags stops on `:` or `)` without consuming it. With `)` this is a directive for
      // what follows in the enclosing group, as in `(?i)`. With `:` it opens a non-capturing group
      // whose flags end with the group.
      if (end_char == ')') {
        // `(?)` reads as a repetition operator without an operand.
        if (flags.items.empty()) fail(inner_span, "repetition operator missing expression");
        auto a = make(Ast::Kind::Flags, Span{open_span.start, pos()});
        a->flags = flags;
        return a;
      }
      auto g = make(Ast::Kind::Group, open_span);
      g->has_flags = true;
      g->flags = flags;
      return g;
    }
    auto g = make(Ast::Kind::Group, open_span);
    g->capturing = true;
    g->capture_index = ++capture_count_;
    return g;
  }

  std::string parse_capture_name(uint32_t) {
    if (is_eof()) fail(span(), "unclosed capture group name");
    // The first index is kept so that is_capture_char can apply its stricter rule to the first
    // character. The name itself is cut from the pattern by byte offsets, which preserves the
    // encoding of non-ASCII letters. For `(?<>a)` the loop stops at once and the name is reported
    // as empty.
    size_t start_idx = idx_;
    Position start = pos();
    while (true) {
      if (ch() == '>') break;
      if (!is_capture_char(ch(), idx_ == start_idx)) fail(span_char(), "invalid capture group character");
      if (!bump()) break;
    }
    Position end = pos();
    if (is_eof()) fail(span(), "unclosed capture group name");
    bump();
    std::string name = pattern_.substr(start.offset, end.offset - start.offset);
    if (name.empty()) fail(Span{start, start}, "empty capture group name");
    Span name_span{start, end};
    for (auto& [n, s] : capture_names_) {
      if (n == name) fail(name_span, "duplicate capture group name", s);
    }
    capture_names_.emplace_back(name, name_span);
    return name;
  }

  // Collects flags up to `:` or `)`, which is left for the caller. The caller must make sure that
  // a character is there, since the loop reads one right away. A flag may appear once whichever
  // side of the `-` it is on, so `i-i` is a duplicate.
  Flags parse_flags() {
    Flags flags;
    flags.span = span();
    std::optional<Span> last_was_negation;
    while (ch() != ':' && ch() != ')') {
      FlagItem item;
      item.span = span_char();
      if (ch() == '-') {
        // Remembered until a flag follows, so that `(?i-)` can be reported at the dash once the
        // loop ends.
        last_was_negation = span_char();
        item.is_negation = true;
        for (const FlagItem& f : flags.items)
          if (f.is_negation) fail(span_char(), "flag negation operator repeated", f.span);
      } else {
        last_was_negation.reset();
        switch (ch()) {
          case 'i': item.flag = Flag::CaseInsensitive; break;
          case 'm': item.flag = Flag::MultiLine; break;
          case 's': item.flag = Flag::DotMatchesNewLine; break;
          case 'U': item.flag = Flag::SwapGreed; break;
          case 'u': item.flag = Flag::Unicode; break;
          case 'R': item.flag = Flag::CRLF; break;
          case 'x': item.flag = Flag::IgnoreWhitespace; break;
          default: fail(span_char(), "unrecognized flag");
        }
        for (const FlagItem& f : flags.items)
          if (!f.is_negation && f.flag == item.flag) fail(span_char(), "duplicate flag", f.span);
      }
      flags.items.push_back(item);
      if (!bump()) fail(span(), "expected flag but got end of regex");
    }
    if (last_was_negation) fail(*last_was_negation, "dangling flag negation operator");
    flags.span.end = pos();
    return flags;
  }

  // Finishes the group at `)`. The concatenation passed in is the last branch, and the return
  // value is the parked outer concatenation with the group appended. The branch's span ends before
  // the `)`, while the group's span is closed after it.
  Concat pop_group(Concat group_concat) {
    std::optional<Alternation> alt;
    if (stack_group_.empty()) fail(span_char(), "unopened group");
    GroupState st = std::move(stack_group_.back());
    stack_group_.pop_back();
    if (st.is_alternation) {
      alt = std::move(st.alt);
      // An alternation entry with no group under it belongs to the top level, so in `a|b)` the
      // parenthesis has nothing to close.
      if (stack_group_.empty() || stack_group_.back().is_alternation) fail(span_char(), "unopened group");
      st = std::move(stack_group_.back());
      stack_group_.pop_back();
    }
    // Restored before the cursor moves on, so text after the `)` is read under the outer setting
    // even if a directive inside the group changed it.
    ignore_whitespace_ = st.ignore_whitespace;
    group_concat.span.end = pos();
    bump();
    AstPtr group = st.group;
    group->span.end = pos();
    if (alt) {
      alt->span.end = group_concat.span.end;
      alt->asts.push_back(group_concat.into_ast());
      group->asts = {alt->into_ast()};
    } else {
      group->asts = {group_concat.into_ast()};
    }
    Concat prior = std::move(st.concat);
    prior.asts.push_back(group);
    return prior;
  }

  // Finishes the pattern at its end. One alternation entry may remain, for a top-level `|`, and
  // any group entry is an unclosed one. For `(a` that group is on top, while for `(a|b` it turns
  // up below the alternation and is caught by the last test.
  AstPtr pop_group_end(Concat concat) {
    concat.span.end = pos();
    AstPtr ast;
    if (stack_group_.empty()) {
      ast = concat.into_ast();
    } else {
      GroupState st = std::move(stack_group_.back());
      stack_group_.pop_back();
      if (!st.is_alternation) fail(st.group->span, "unclosed group");
      st.alt.span.end = pos();
      st.alt.asts.push_back(concat.into_ast());
      ast = st.alt.into_ast();
      if (ast->kind != Ast::Kind::Alternation) {
        auto a = make(Ast::Kind::Alternation, st.alt.span);
        a->asts = st.alt.asts;
        ast = a;
      }
    }
    if (!stack_group_.empty()) fail(stack_group_.back().group->span, "unclosed group");
    return ast;
  }

  // Ends a branch at `|`. Further bars add to the same entry, so `a|b|c` gives one node with three
  // members and not nested pairs. An empty branch, as in `a|`, becomes an Empty node.
  Concat push_alternate(Concat concat) {
    concat.span.end = pos();
    if (!stack_group_.empty() && stack_group_.back().is_alternation) {
      stack_group_.back().alt.asts.push_back(concat.into_ast());
    } else {
      GroupState st;
      st.is_alternation = true;
      st.alt.span = Span{concat.span.start, pos()};
      st.alt.asts.push_back(concat.into_ast());
      stack_group_.push_back(std::move(st));
    }
    bump();
    return Concat{span(), {}};
  }

  // --- repetition
  // The expression a repetition operator applies to: the last one parsed.
  AstPtr pop_repetition_operand(Concat& concat) {
    // `*` at the start of a branch fails here, and `(?i)*` fails just below because a directive
    // leaves nothing to repeat. An earlier repetition is a valid operand, so `a**` nests one
    // inside the other.
    if (concat.asts.empty()) fail(span(), "repetition operator missing expression");
    AstPtr ast = concat.asts.back();
    concat.asts.pop_back();
    if (ast->kind == Ast::Kind::Empty || ast->kind == Ast::Kind::Flags) {
      fail(span(), "repetition operator missing expression");
    }
    return ast;
  }

  void push_repetition(Concat& concat, AstPtr ast, uint32_t min, std::optional<uint32_t> max,
                       bool greedy) {
    // The span reaches from the operand to the cursor, so the operator must be fully consumed
    // before this is called.
    auto r = make(Ast::Kind::Repetition, Span{ast->span.start, pos()});
    r->min = min;
    r->max = max;
    r->greedy = greedy;
    r->asts = {std::move(ast)};
    concat.asts.push_back(r);
  }

  Concat parse_uncounted_repetition(Concat concat, uint32_t min, std::optional<uint32_t> max) {
    AstPtr ast = pop_repetition_operand(concat);
    bool greedy = true;
    // Unlike in the counted form, no whitespace is skipped before the lazy `?`. Under the x flag,
    // `a+ ?` is therefore not a lazy `+` but an optional `a+`.
    if (bump() && ch() == '?') {
      greedy = false;
      bump();
    }
    push_repetition(concat, std::move(ast), min, max, greedy);
    return concat;
  }

  // Reads `{n}`, `{n,}` and `{n,m}`. `max` starts out equal to `min` for the first form, is
  // cleared for the second and is replaced for the third. The lower bound is required: for `{,5}`
  // parse_decimal finds no digits and fails.
  Concat parse_counted_repetition(Concat concat) {
    Position start = pos();
    AstPtr ast = pop_repetition_operand(concat);
    if (!bump_and_bump_space()) fail(Span{start, pos()}, "unclosed counted repetition");
    uint32_t count_start = parse_decimal();
    uint32_t min = count_start;
    std::optional<uint32_t> max = count_start;
    if (is_eof()) fail(Span{start, pos()}, "unclosed counted repetition");
    if (ch() == ',') {
      if (!bump_and_bump_space()) fail(Span{start, pos()}, "unclosed counted repetition");
      if (ch() != '}') {
        max = parse_decimal();
      } else {
        max.reset();
      }
    }
    if (is_eof() || ch() != '}') fail(Span{start, pos()}, "unclosed counted repetition");
    bool greedy = true;
    if (bump_and_bump_space() && ch() == '?') {
      greedy = false;
      bump();
    }
    Span op_span{start, pos()};
    // Checked after the whole operator has been read, so that the error span covers it from `{`
    // through an optional lazy `?`.
    if (max && min > *max) fail(op_span, "invalid repetition count range, the start must be <= the end");
    push_repetition(concat, std::move(ast), min, max, greedy);
    return concat;
  }

  // Accepts whitespace around the number whether or not the x flag is on. Between digits it is
  // skipped under that flag alone, where `1 0` reads as 10.
  uint32_t parse_decimal() {
    while (!is_eof() && is_whitespace(ch())) bump();
    Position start = pos();
    std::string digits;
    while (!is_eof() && ch() >= '0' && ch() <= '9') {
      digits.push_back(static_cast<char>(ch()));
      bump_and_bump_space();
    }
    Span s{start, pos()};
    while (!is_eof() && is_whitespace(ch())) bump_and_bump_space();
    if (digits.empty()) fail(s, "repetition quantifier expects a valid decimal");
    uint64_t v = 0;
    for (char d : digits) {
      v = v * 10 + static_cast<uint64_t>(d - '0');
      // Testing after each digit keeps the 64-bit value from overflowing: before a multiplication
      // it is at most UINT32_MAX. 4294967295 passes and 4294967296 fails.
      if (v > UINT32_MAX) fail(s, "decimal literal invalid");
    }
    return static_cast<uint32_t>(v);
  }

  // --- primitives and escapes
  AstPtr parse_primitive() {
    // parse() has already dealt with the characters that open, close or repeat something, so what
    // reaches the default case is literal text. That includes a `]` or `}` without an opening
    // partner.
    switch (ch()) {
      case '\\': return parse_escape();
      case '.': {
        auto a = make(Ast::Kind::Dot, span_char());
        bump();
        return a;
      }
      case '^':
      case '$': {
        auto a = make(Ast::Kind::Assertion, span_char());
        a->assertion = ch() == '^' ? AssertKind::StartLine : AssertKind::EndLine;
        bump();
        return a;
      }
      default: {
        auto a = make(Ast::Kind::Literal, span_char());
        a->c = ch();
        bump();
        return a;
      }
    }
  }

  AstPtr literal(Span s, uint32_t c) {
    auto a = make(Ast::Kind::Literal, s);
    a->c = c;
    return a;
  }

  // Serves both plain text and bracketed classes, and may return a literal, a class or an
  // assertion; prim_to_item turns assertions away inside brackets. The helpers for hex and
  // property escapes start their spans after the backslash, so their start is moved back here.
  AstPtr parse_escape() {
    Position start = pos();
    if (!bump()) fail(Span{start, pos()}, "incomplete escape sequence, reached end of pattern prematurely");
    uint32_t c = ch();
    if (c >= '0' && c <= '9') fail(Span{start, span_char().end}, "backreferences are not supported");
    if (c == 'x' || c == 'u' || c == 'U') {
      AstPtr lit = parse_hex();
      lit->span.start = start;
      return lit;
    }
    if (c == 'p' || c == 'P') {
      AstPtr cls = parse_unicode_class();
      cls->span.start = start;
      return cls;
    }
    if (c == 'd' || c == 's' || c == 'w' || c == 'D' || c == 'S' || c == 'W') {
      bump();
      auto a = make(Ast::Kind::ClassPerl, Span{start, pos()});
      // Setting bit 0x20 lowercases an ASCII letter: `D` is 0x44 and becomes 0x64, `d`. Capitals
      // sort below `a`, so the comparison on the next line recognises the negated forms.
      a->perl = static_cast<char>(c | 0x20);
      a->negated = c < 'a';
      return a;
    }
    bump();
    Span s{start, pos()};
    if (is_escapeable_character(c)) return literal(s, c);
    auto special = [&](uint32_t v) { return literal(s, v); };
    auto assertion = [&](AssertKind k) {
      auto a = make(Ast::Kind::Assertion, s);
      a->assertion = k;
      return a;
    };
    switch (c) {
      case 'a': return special(0x07);
      case 'f': return special(0x0C);
      case 't': return special('\t');
      case 'n': return special('\n');
      case 'r': return special('\r');
      case 'v': return special(0x0B);
      case 'A': return assertion(AssertKind::StartText);
      case 'z': return assertion(AssertKind::EndText);
      case 'b': {
        AssertKind k = AssertKind::WordBoundary;
        // A brace here may open a named boundary such as `\\b{start}` or a repetition such as
        // `\\b{2}`. In the second case the helper returns nothing with the cursor back on `{`, and
        // parse() then reads the repetition.
        if (!is_eof() && ch() == '{') {
          if (auto special_kind = maybe_parse_special_word_boundary(start)) {
            k = *special_kind;
            s.end = pos();
          }
        }
        return assertion(k);
      }
      case 'B': return assertion(AssertKind::NotWordBoundary);
      case '<': return assertion(AssertKind::WordBoundaryStartAngle);
      case '>': return assertion(AssertKind::WordBoundaryEndAngle);
      default: fail(s, "unrecognized escape sequence");
    }
  }

  std::optional<AssertKind> maybe_parse_special_word_boundary(Position wb_start) {
    auto valid = [](uint32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-'; };
    // Resetting this index is enough to back out, because pos() is derived from it.
    size_t start_idx = idx_;
    Position start = pos();
    if (!bump_and_bump_space()) {
      fail(Span{wb_start, pos()},
           "found either the beginning of a special word boundary or a bounded repetition on a \\b "
           "with an opening brace, but no closing brace");
    }
    Position start_contents = pos();
    // The first character in the braces settles the reading. A letter or `-` commits to a boundary
    // name, and from then on mistakes are errors; anything else, such as the digit in `\\b{2}`,
    // hands the brace back untouched.
    if (!valid(ch())) {
      idx_ = start_idx;
      return std::nullopt;
    }
    std::string scratch;
    while (!is_eof() && valid(ch())) {
      scratch.push_back(static_cast<char>(ch()));
      bump_and_bump_space();
    }
    if (is_eof() || ch() != '}') {
      fail(Span{start, pos()},
           "special word boundary assertion is either unclosed or contains an invalid character");
    }
    Position end = pos();
    bump();
    if (scratch == "start") return AssertKind::WordBoundaryStart;
    if (scratch == "end") return AssertKind::WordBoundaryEnd;
    if (scratch == "start-half") return AssertKind::WordBoundaryStartHalf;
    if (scratch == "end-half") return AssertKind::WordBoundaryEndHalf;
    fail(Span{start_contents, end},
         "unrecognized special word boundary assertion, valid choices are: start, end, start-half or "
         "end-half");
  }

  AstPtr parse_hex() {
    uint32_t kind = ch();
    if (!bump_and_bump_space()) fail(span(), "incomplete escape sequence, reached end of pattern prematurely");
    if (ch() == '{') return parse_hex_brace();
    // The letter sets the exact digit count: two for `x`, four for `u`, eight for `U`. Only the
    // `x` form is marked as a possible raw byte.
    return parse_hex_digits(kind == 'x' ? 2 : kind == 'u' ? 4 : 8, kind == 'x');
  }

  AstPtr parse_hex_digits(int digits, bool is_x) {
    Position start = pos();
    std::string scratch;
    for (int i = 0; i < digits; i++) {
      // The cursor moves before each digit except the first, so after the loop it rests on the
      // last digit and one more step is needed. Under the x flag these steps also skip whitespace
      // between digits.
      if (i > 0 && !bump_and_bump_space()) {
        fail(span(), "incomplete escape sequence, reached end of pattern prematurely");
      }
      if (!is_hex(ch())) fail(span_char(), "invalid hexadecimal digit");
      scratch.push_back(static_cast<char>(ch()));
    }
    bump_and_bump_space();
    Position end = pos();
    uint32_t v = static_cast<uint32_t>(std::stoul(scratch, nullptr, 16));
    // Rejects values beyond the last code point and the surrogates D800 to DFFF, which have no
    // UTF-8 encoding. Eight hex digits fit in 32 bits, so the conversion above loses nothing.
    if (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) {
      fail(Span{start, end}, "hexadecimal literal is not a Unicode scalar value");
    }
    auto a = literal(Span{start, end}, v);
    a->hex_fixed_x = is_x;
    return a;
  }

  AstPtr parse_hex_brace() {
    Position brace_pos = pos();
    Position start = span_char().end;
    std::string scratch;
    while (bump_and_bump_space() && ch() != '}') {
      if (!is_hex(ch())) fail(span_char(), "invalid hexadecimal digit");
      scratch.push_back(static_cast<char>(ch()));
    }
    if (is_eof()) {
      fail(Span{brace_pos, pos()}, "incomplete escape sequence, reached end of pattern prematurely");
    }
    Position end = pos();
    bump_and_bump_space();
    if (scratch.empty()) fail(Span{brace_pos, pos()}, "hexadecimal literal empty");
    // The length is tested before the conversion because std::stoull throws its own exception for
    // a value too wide for 64 bits, and that would not be a PatternError.
    bool ok = scratch.size() <= 8;
    uint64_t v = ok ? std::stoull(scratch, nullptr, 16) : 0;
    if (!ok || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) {
      fail(Span{start, end}, "hexadecimal literal is not a Unicode scalar value");
    }
    return literal(Span{start, pos()}, static_cast<uint32_t>(v));
  }

  // Takes `\\pL` as well as the braced forms with a name, or a name and a value. The names are
  // only split here; whether the property exists is decided in Translator::unicode_class.
  AstPtr parse_unicode_class() {
    bool negated = ch() == 'P';
    if (!bump_and_bump_space()) fail(span(), "incomplete escape sequence, reached end of pattern prematurely");
    auto a = make(Ast::Kind::ClassUnicode, span());
    a->negated = negated;
    if (ch() == '{') {
      Position start = span_char().end;
      std::string scratch;
      while (bump_and_bump_space() && ch() != '}') {
        uint32_t c = ch();
        // Re-encode the character into the name.
        std::string enc;
        if (c < 0x80) {
          enc.push_back(static_cast<char>(c));
        } else {
          enc = pattern_.substr(pos().offset, span_char().end.offset - pos().offset);
        }
        scratch += enc;
      }
      if (is_eof()) fail(span(), "incomplete escape sequence, reached end of pattern prematurely");
      bump();
      size_t i;
      // `!=` has to be tried before `=`: with the other order `sc!=Greek` would split into the
      // name `sc!` and the value `Greek`. As written it gives `sc`, `Greek` and not_equal.
      if ((i = scratch.find("!=")) != std::string::npos) {
        a->ukind = UnicodeKind::NamedValue;
        a->not_equal = true;
        a->name = scratch.substr(0, i);
        a->value = scratch.substr(i + 2);
      } else if ((i = scratch.find(':')) != std::string::npos) {
        a->ukind = UnicodeKind::NamedValue;
        a->name = scratch.substr(0, i);
        a->value = scratch.substr(i + 1);
      } else if ((i = scratch.find('=')) != std::string::npos) {
        a->ukind = UnicodeKind::NamedValue;
        a->name = scratch.substr(0, i);
        a->value = scratch.substr(i + 1);
      } else {
        a->ukind = UnicodeKind::Named;
        a->name = scratch;
      }
      a->span = Span{start, pos()};
    } else {
      Position start = pos();
      uint32_t c = ch();
      if (c == '\\') fail(span_char(), "invalid Unicode character class");
      std::string enc = pattern_.substr(pos().offset, span_char().end.offset - pos().offset);
      bump_and_bump_space();
      a->ukind = UnicodeKind::OneLetter;
      a->name = enc;
      a->span = Span{start, pos()};
    }
    return a;
  }

  // --- bracketed classes
  [[noreturn]] void unclosed_class_error() {
    // Searches from the innermost entry outwards and skips pending operators, which have no
    // bracket to point at. For `[a[b` the error marks the second bracket.
    for (auto it = stack_class_.rbegin(); it != stack_class_.rend(); ++it) {
      if (!it->is_op) fail(it->set->span, "unclosed character class");
    }
    fail(span(), "unclosed character class");
  }

  // Called with the cursor on `[` and returns once that bracket is closed, with nested ones
  // handled through stack_class_. `union_` holds the items of the innermost open class since its
  // bracket or its last operator. A single `&`, `-` or `~` falls through to the last branch and is
  // an ordinary character.
  std::shared_ptr<Bracketed> parse_set_class() {
    ClassUnion union_{span(), {}};
    while (true) {
      bump_space();
      if (is_eof()) unclosed_class_error();
      uint32_t c = ch();
      if (c == '[') {
        // Names like `[:alpha:]` are recognised inside a class only. At the outer level the stack
        // is still empty, so `[:alpha:]` is a plain class of a colon and those letters, while
        // `[[:alpha:]]` contains the named class.
        if (!stack_class_.empty()) {
          if (auto item = maybe_parse_ascii_class()) {
            union_.push(std::move(*item));
            continue;
          }
        }
        union_ = push_class_open(std::move(union_));
      } else if (c == ']') {
        auto done = pop_class(std::move(union_));
        if (done.second) return done.second;
        union_ = std::move(done.first);
      } else if (c == '&' && peek() == std::optional<uint32_t>('&')) {
        bump_if("&&");
        union_ = push_class_op(ClassOp::Intersection, std::move(union_));
      } else if (c == '-' && peek() == std::optional<uint32_t>('-')) {
        bump_if("--");
        union_ = push_class_op(ClassOp::Difference, std::move(union_));
      } else if (c == '~' && peek() == std::optional<uint32_t>('~')) {
        bump_if("~~");
        union_ = push_class_op(ClassOp::SymmetricDifference, std::move(union_));
      } else {
        union_.push(parse_set_class_range());
      }
    }
  }

  ClassUnion push_class_open(ClassUnion parent) {
    Position start = pos();
    if (!bump_and_bump_space()) fail(Span{start, pos()}, "unclosed character class");
    bool negated = false;
    if (ch() == '^') {
      negated = true;
      if (!bump_and_bump_space()) fail(Span{start, pos()}, "unclosed character class");
    }
    ClassUnion union_{span(), {}};
    // Dashes right after the opening are literals, however many there are. Without this loop,
    // `[--a]` would be read as a difference with an empty left side.
    while (ch() == '-') {
      ClassItem item;
      item.kind = ClassItem::Kind::Literal;
      item.span = span_char();
      item.lit = literal(span_char(), '-');
      union_.push(std::move(item));
      if (!bump_and_bump_space()) fail(Span{start, start}, "unclosed character class");
    }
    // A `]` in first place is a literal, so `[]a]` matches `]` or `a`. After a leading dash it
    // closes the class as usual, which makes `[-]` a class of one dash.
    if (union_.items.empty() && ch() == ']') {
      ClassItem item;
      item.kind = ClassItem::Kind::Literal;
      item.span = span_char();
      item.lit = literal(span_char(), ']');
      union_.push(std::move(item));
      if (!bump_and_bump_space()) fail(Span{start, pos()}, "unclosed character class");
    }
    auto set = std::make_shared<Bracketed>();
    set->span = Span{start, pos()};
    set->negated = negated;
    ClassState st;
    st.union_ = std::move(parent);
    st.set = set;
    // The parent's items are parked in the entry, and the caller goes on with the returned union,
    // which may already hold leading literals.
    stack_class_.push_back(std::move(st));
    return union_;
  }

  ClassSetExpr item_expr(const ClassUnion& u) {
    ClassSetExpr e;
    e.item = u.into_item();
    e.span = e.item.span;
    return e;
  }

  // Joins a pending operator with its right operand, or returns the operand unchanged if none is
  // pending. Both push_class_op and pop_class go through here, so the entry on top after the call
  // is the open bracket.
  ClassSetExpr pop_class_op(ClassSetExpr rhs) {
    if (stack_class_.empty() || !stack_class_.back().is_op) return rhs;
    ClassState st = std::move(stack_class_.back());
    stack_class_.pop_back();
    ClassSetExpr e;
    e.is_op = true;
    e.op = st.op;
    e.span = Span{st.lhs.span.start, rhs.span.end};
    e.lhs = std::make_shared<ClassSetExpr>(std::move(st.lhs));
    e.rhs = std::make_shared<ClassSetExpr>(std::move(rhs));
    return e;
  }

  ClassUnion push_class_op(ClassOp op, ClassUnion next_union) {
    // Folding the previous operator first makes the operators left-associative with equal
    // precedence: `[a&&b--c]` becomes (a && b) -- c. An operand is everything between two
    // operators, so in `[ab&&c]` the left side is the union of `a` and `b`.
    ClassSetExpr lhs = pop_class_op(item_expr(next_union));
    ClassState st;
    st.is_op = true;
    st.op = op;
    st.lhs = std::move(lhs);
    stack_class_.push_back(std::move(st));
    return ClassUnion{span(), {}};
  }

  // Returns (parent union, nullptr) for a nested class, else ({}, the class).
  std::pair<ClassUnion, std::shared_ptr<Bracketed>> pop_class(ClassUnion nested) {
    // Must come before the pop below: it removes a pending operator, which leaves the entry with
    // `set` on top.
    ClassSetExpr prevset = pop_class_op(item_expr(nested));
    ClassState st = std::move(stack_class_.back());
    stack_class_.pop_back();
    bump();
    st.set->span.end = pos();
    st.set->kind = std::move(prevset);
    // An empty stack means that the outermost bracket was closed, and the non-null pointer tells
    // parse_set_class to stop. Otherwise the finished class becomes an item of its parent, and
    // parsing continues there.
    if (stack_class_.empty()) return {ClassUnion{}, st.set};
    ClassItem item;
    item.kind = ClassItem::Kind::Bracketed;
    item.span = st.set->span;
    item.bracketed = st.set;
    st.union_.push(std::move(item));
    return {std::move(st.union_), nullptr};
  }

  // Tries `[:name:]` or `[:^name:]` with the cursor on `[`. On a mismatch, an unknown name
  // included, it puts the cursor back and reports nothing, so `[[:foo:]]` is read as a nested
  // class of those characters.
  std::optional<ClassItem> maybe_parse_ascii_class() {
    size_t start_idx = idx_;
    Position start = pos();
    auto reset = [&]() -> std::optional<ClassItem> {
      idx_ = start_idx;
      return std::nullopt;
    };
    bool negated = false;
    if (!bump() || ch() != ':') return reset();
    if (!bump()) return reset();
    if (ch() == '^') {
      negated = true;
      if (!bump()) return reset();
    }
    size_t name_start = pos().offset;
    while (ch() != ':' && bump()) {
    }
    if (is_eof()) return reset();
    std::string name = pattern_.substr(name_start, pos().offset - name_start);
    if (!bump_if(":]")) return reset();
    auto kind = ascii_kind(name);
    if (!kind) return reset();
    ClassItem item;
    item.kind = ClassItem::Kind::Ascii;
    item.span = Span{start, pos()};
    item.ascii = *kind;
    item.negated = negated;
    return item;
  }

  // Wraps what parse_escape or a plain character produced. Assertions have no meaning as set
  // members, so an escape such as `\\b` or `\\A` is an error inside brackets.
  ClassItem prim_to_item(const AstPtr& prim) {
    ClassItem item;
    item.span = prim->span;
    switch (prim->kind) {
      case Ast::Kind::Literal:
        item.kind = ClassItem::Kind::Literal;
        item.lit = prim;
        return item;
      case Ast::Kind::ClassPerl:
        item.kind = ClassItem::Kind::Perl;
        item.prim = prim;
        return item;
      case Ast::Kind::ClassUnicode:
        item.kind = ClassItem::Kind::Unicode;
        item.prim = prim;
        return item;
      default:
        fail(prim->span, "invalid escape sequence found in character class");
    }
  }

  ClassItem parse_set_class_range() {
    AstPtr prim1 = parse_set_class_item();
    bump_space();
    if (is_eof()) unclosed_class_error();
    // A dash forms a range unless it stands before `]`, where it is a literal as in `[a-]`, or
    // before another dash, where it begins the difference operator as in `[a--b]`. In both cases
    // the dash is left unread for the loop in parse_set_class.
    if (ch() != '-' || peek_space() == std::optional<uint32_t>(']') ||
        peek_space() == std::optional<uint32_t>('-')) {
      return prim_to_item(prim1);
    }
    if (!bump_and_bump_space()) unclosed_class_error();
    AstPtr prim2 = parse_set_class_item();
    Span s{prim1->span.start, prim2->span.end};
    // The end points are checked after both have been read, so `[\\d-z]` is an error and not a
    // class of digits, dash and `z`.
    if (prim1->kind != Ast::Kind::Literal) fail(prim1->span, "invalid range boundary, must be a literal");
    if (prim2->kind != Ast::Kind::Literal) fail(prim2->span, "invalid range boundary, must be a literal");
    if (prim1->c > prim2->c) fail(s, "invalid character class range, the start must be <= the end");
    ClassItem item;
    item.kind = ClassItem::Kind::Range;
    item.span = s;
    item.lit = prim1;
    item.lit2 = prim2;
    return item;
  }

  AstPtr parse_set_class_item() {
    if (ch() == '\\') return parse_escape();
    auto a = literal(span_char(), ch());
    bump();
    return a;
  }

  // --- nesting limit
  void check_nesting(const Ast& ast) { visit_depth(ast, 0); }

  // `depth` refers to the caller's own by-value copy, so siblings all start from the same level
  // and just the path from the root is counted.
  void increment(uint32_t& depth, Span s) {
    if (depth + 1 > kNestLimit) {
      fail(s, "exceed the maximum number of nested parentheses/brackets (" + std::to_string(kNestLimit) + ")");
    }
    depth++;
  }

  // Recursion is bounded by the limit it checks: the first node past kNestLimit throws before its
  // children are visited. Nodes without children add no level.
  void visit_depth(const Ast& ast, uint32_t depth) {
    switch (ast.kind) {
      case Ast::Kind::ClassBracketed:
        increment(depth, ast.span);
        visit_class_expr(ast.bracketed->kind, depth);
        return;
      case Ast::Kind::Repetition:
      case Ast::Kind::Group:
      case Ast::Kind::Alternation:
      case Ast::Kind::Concat:
        increment(depth, ast.span);
        for (const auto& a : ast.asts) visit_depth(*a, depth);
        return;
      default:
        return;
    }
  }

  void visit_class_expr(const ClassSetExpr& e, uint32_t depth) {
    if (e.is_op) {
      increment(depth, e.span);
      visit_class_expr(*e.lhs, depth);
      visit_class_expr(*e.rhs, depth);
      return;
    }
    visit_class_item(e.item, depth);
  }

  // Brackets and unions cost a level each, so `[ab]` counts two: the class itself and the union of
  // its two members.
  void visit_class_item(const ClassItem& item, uint32_t depth) {
    if (item.kind == ClassItem::Kind::Bracketed) {
      increment(depth, item.span);
      visit_class_expr(item.bracketed->kind, depth);
    } else if (item.kind == ClassItem::Kind::Union) {
      increment(depth, item.span);
      for (const auto& i : item.items) visit_class_item(i, depth);
    }
  }

  const std::string& pattern_;
  std::vector<uint32_t> chars_;
  std::vector<Position> positions_;
  size_t idx_ = 0;
  // Current state of the x flag. push_group and pop_group save and restore it around groups; the
  // translator has no part in it.
  bool ignore_whitespace_ = false;
  uint32_t capture_count_ = 0;
  // Names seen so far with their spans, so that a duplicate can be reported together with the
  // place of its first use.
  std::vector<std::pair<std::string, Span>> capture_names_;
  std::vector<GroupState> stack_group_;
  std::vector<ClassState> stack_class_;
};

// ------------------------------------------------------------- translator

struct TransFlags {
  bool case_insensitive = false;
  bool multi_line = false;
  bool dot_matches_new_line = false;
  bool swap_greed = false;
  bool unicode = true;
  bool crlf = false;
};

// Walks the tree once and builds the Hir bottom-up. flags_ is running state that directives change
// in passing, so children have to be visited in source order. The parser is held by reference for
// its pattern text and error reporting, and must outlive the translator.
class Translator {
 public:
  Translator(const Parser& parser, bool case_insensitive) : parser_(parser) {
    flags_.case_insensitive = case_insensitive;
    // How a class is read depends on its text and on the flags, except that
    // a flag group may make the parser skip whitespace: classes are
    // remembered only in patterns without flag groups.
    const std::string& text = parser.pattern();
    // The scan is plain text search and errs towards switching the memory off: `(?:` alone is
    // harmless, while `(?i)`, `(?x:` and even a named group disable it. That costs speed but does
    // not change the result.
    for (size_t at = text.find("(?"); at != std::string::npos; at = text.find("(?", at + 2))
      if (at + 2 >= text.size() || text[at + 2] != ':') memoize_classes_ = false;
  }

  Hir translate(const Ast& ast) {
    switch (ast.kind) {
      case Ast::Kind::Empty:
        return Hir::empty();
      case Ast::Kind::Flags:
        // Produces nothing to match but alters flags_ for the nodes visited afterwards, up to the
        // end of the enclosing group.
        set_flags(ast.flags);
        return Hir::empty();
      case Ast::Kind::Literal:
        return literal(ast);
      case Ast::Kind::Dot:
        return dot();
      case Ast::Kind::Assertion:
        return Hir::look_(look(ast.assertion));
      case Ast::Kind::ClassUnicode: {
        ClassSet cls = unicode_class(ast);
        return Hir::class_(std::move(cls));
      }
      case Ast::Kind::ClassPerl:
        return Hir::class_(perl_class(ast));
      case Ast::Kind::ClassBracketed: {
        // A class written the same way under the same flags comes out the
        // same; long generated patterns repeat theirs thousands of times.
        std::string key;
        if (memoize_classes_) {
          // The flag values take the first six bytes of the key and the class's source text the
          // rest. With a prefix of fixed length, two different pairs of flags and text cannot give
          // the same key.
          key = {flags_.case_insensitive, flags_.multi_line, flags_.dot_matches_new_line,
                 flags_.swap_greed, flags_.unicode, flags_.crlf};
          key.append(parser_.pattern(), ast.span.start.offset,
                     ast.span.end.offset - ast.span.start.offset);
          if (auto it = classes_.find(key); it != classes_.end()) return Hir::class_(it->second);
        }
        bool bytes = !flags_.unicode;
        ClassSet cls(bytes);
        class_expr(ast.bracketed->kind, cls);
        fold_and_negate(ast.bracketed->negated, cls);
        if (memoize_classes_) classes_.emplace(std::move(key), cls);
        return Hir::class_(std::move(cls));
      }
      case Ast::Kind::Repetition: {
        Hir sub = translate(*ast.asts[0]);
        bool greedy = flags_.swap_greed ? !ast.greedy : ast.greedy;
        return Hir::repetition(ast.min, ast.max, greedy, std::move(sub));
      }
      case Ast::Kind::Group: {
        // Restoring the flags afterwards limits both `(?i:...)` and a directive inside the group
        // to the group. In `(a(?i)b)c`, `b` ignores case and `c` does not.
        TransFlags old = flags_;
        if (ast.has_flags) set_flags(ast.flags);
        Hir sub = translate(*ast.asts[0]);
        flags_ = old;
        if (ast.capturing) return Hir::capture(ast.capture_index, ast.capture_name, std::move(sub));
        return sub;
      }
      case Ast::Kind::Concat: {
        std::vector<Hir> subs;
        // The order of this loop matters: in `a(?i)b` the directive must be translated after `a`
        // and before `b`.
        for (const auto& a : ast.asts) subs.push_back(translate(*a));
        return Hir::concat(std::move(subs));
      }
      case Ast::Kind::Alternation: {
        std::vector<Hir> subs;
        for (const auto& a : ast.asts) subs.push_back(translate(*a));
        return Hir::alternation(std::move(subs));
      }
    }
    return Hir::empty();
  }

 private:
  [[noreturn]] void fail(Span s, const std::string& message) const { parser_.fail(s, message); }

  // Applies the items from left to right, with a `-` turning the rest into removals: `i-s`
  // switches case folding on and dot-matches-newline off. Flags that are not listed keep their
  // value. The x flag was used up by the parser.
  void set_flags(const Flags& flags) {
    bool enable = true;
    for (const FlagItem& item : flags.items) {
      if (item.is_negation) {
        enable = false;
        continue;
      }
      switch (item.flag) {
        case Flag::CaseInsensitive: flags_.case_insensitive = enable; break;
        case Flag::MultiLine: flags_.multi_line = enable; break;
        case Flag::DotMatchesNewLine: flags_.dot_matches_new_line = enable; break;
        case Flag::SwapGreed: flags_.swap_greed = enable; break;
        case Flag::Unicode: flags_.unicode = enable; break;
        case Flag::CRLF: flags_.crlf = enable; break;
        case Flag::IgnoreWhitespace: break;
      }
    }
  }

  // A literal that denotes a raw byte: \xHH above 0x7F with Unicode off.
  std::optional<uint8_t> literal_byte(const Ast& lit) const {
    // `(?-u)\\xFF` denotes the single byte FF. Written `\\x{FF}`, the hex_fixed_x mark is missing,
    // so literal() encodes U+00FF as the two bytes C3 BF instead.
    if (flags_.unicode || !lit.hex_fixed_x || lit.c > 0xFF || lit.c <= 0x7F) return std::nullopt;
    return static_cast<uint8_t>(lit.c);
  }

  // A literal stays a string of bytes unless case is ignored and the character has case variants,
  // in which event it becomes a small class. With Unicode off, ASCII letters alone are folded.
  Hir literal(const Ast& lit) {
    if (auto b = literal_byte(lit)) return Hir::literal(std::string(1, static_cast<char>(*b)));
    uint32_t c = lit.c;
    if (flags_.case_insensitive) {
      if (flags_.unicode) {
        if (unicode::case_fold_overlaps(c, c)) {
          ClassSet cls(false, {ClassRange{c, c}});
          cls.case_fold_simple();
          return Hir::class_(std::move(cls));
        }
      } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
        ClassSet cls(true, {ClassRange{c, c}});
        cls.case_fold_simple();
        return Hir::class_(std::move(cls));
      }
    }
    return Hir::literal(utf8::encode(c));
  }

  // Without the s flag the dot leaves out line feed, and in CRLF mode carriage return as well; the
  // ranges are split around 0x0A and 0x0D for that. With Unicode off, the range ends at a byte's
  // maximum.
  Hir dot() {
    bool bytes = !flags_.unicode;
    uint32_t max = bytes ? 0xFF : 0x10FFFF;
    std::vector<ClassRange> rs;
    if (flags_.dot_matches_new_line) {
      rs = {{0, max}};
    } else if (flags_.crlf) {
      rs = {{0, 0x09}, {0x0B, 0x0C}, {0x0E, max}};
    } else {
      rs = {{0, 0x09}, {0x0B, max}};
    }
    return Hir::class_(ClassSet(bytes, std::move(rs)));
  }

  // Without the m flag, `^` and `$` mean the same as `\\A` and `\\z`. The angle and brace
  // spellings of the word boundaries map to the same kinds, and the Unicode flag selects which
  // notion of a word character applies.
  LookKind look(AssertKind k) const {
    bool u = flags_.unicode;
    switch (k) {
      case AssertKind::StartLine:
        return flags_.multi_line ? (flags_.crlf ? LookKind::StartCRLF : LookKind::StartLF) : LookKind::Start;
      case AssertKind::EndLine:
        return flags_.multi_line ? (flags_.crlf ? LookKind::EndCRLF : LookKind::EndLF) : LookKind::End;
      case AssertKind::StartText: return LookKind::Start;
      case AssertKind::EndText: return LookKind::End;
      case AssertKind::WordBoundary: return u ? LookKind::WordUnicode : LookKind::WordAscii;
      case AssertKind::NotWordBoundary: return u ? LookKind::WordUnicodeNegate : LookKind::WordAsciiNegate;
      case AssertKind::WordBoundaryStart:
      case AssertKind::WordBoundaryStartAngle:
        return u ? LookKind::WordStartUnicode : LookKind::WordStartAscii;
      case AssertKind::WordBoundaryEnd:
      case AssertKind::WordBoundaryEndAngle:
        return u ? LookKind::WordEndUnicode : LookKind::WordEndAscii;
      case AssertKind::WordBoundaryStartHalf:
        return u ? LookKind::WordStartHalfUnicode : LookKind::WordStartHalfAscii;
      case AssertKind::WordBoundaryEndHalf:
        return u ? LookKind::WordEndHalfUnicode : LookKind::WordEndHalfAscii;
    }
    return LookKind::Start;
  }

  // Folding has to come first. For `(?i)[^a]`, the set {a} folds to {A, a} and its complement
  // lacks both. Negating first would leave `A` in the set, and folding would then bring `a` back.
  void fold_and_negate(bool negated, ClassSet& cls) {
    if (flags_.case_insensitive) cls.case_fold_simple();
    if (negated) cls.negate();
  }

  ClassSet unicode_class(const Ast& ast) {
    if (!flags_.unicode) fail(ast.span, "Unicode not allowed here");
    std::optional<std::string> value;
    if (ast.ukind == UnicodeKind::NamedValue) value = ast.value;
    auto result = unicode::property_class(ast.name, value);
    if (result.error) {
      fail(ast.span, *result.error == unicode::ClassError::PropertyNotFound
                         ? "Unicode property not found"
                         : "Unicode property value not found");
    }
    std::vector<ClassRange> rs;
    rs.reserve(result.ranges.size());
    for (auto [a, b] : result.ranges) rs.push_back(ClassRange{a, b});
    ClassSet cls(false, std::move(rs));
    // The two negations cancel: `\\P{sc!=Greek}` selects the same characters as `\\p{sc=Greek}`.
    bool negated = ast.not_equal ? !ast.negated : ast.negated;
    fold_and_negate(negated, cls);
    return cls;
  }

  // With Unicode off, \\d, \\s and \\w come from the ASCII table, otherwise from Unicode
  // properties. \\w is the union of five of them, so the negation for \\W has to wait until after
  // the loop; negating the parts one by one would give a different set.
  ClassSet perl_class(const Ast& ast) {
    bool bytes = !flags_.unicode;
    ClassSet cls(bytes);
    if (bytes) {
      AsciiKind k = ast.perl == 'd' ? AsciiKind::Digit : ast.perl == 's' ? AsciiKind::Space : AsciiKind::Word;
      cls = ClassSet(true, ascii_ranges(k));
    } else {
      std::vector<std::string> names;
      if (ast.perl == 'd') names = {"Nd"};
      if (ast.perl == 's') names = {"White_Space"};
      if (ast.perl == 'w') names = {"Alphabetic", "M", "Nd", "Pc", "Join_Control"};
      for (const auto& n : names) {
        auto r = unicode::property_class(n, std::nullopt);
        std::vector<ClassRange> rs;
        for (auto [a, b] : r.ranges) rs.push_back(ClassRange{a, b});
        cls.union_with(ClassSet(false, std::move(rs)));
      }
    }
    if (ast.negated) cls.negate();
    return cls;
  }

  // With Unicode off, a class holds bytes, so a member must be ASCII or a byte written as \\xHH. A
  // character such as `é` takes two bytes in UTF-8 and cannot be a single member, hence the error.
  uint32_t class_literal(const Ast& lit) const {
    if (flags_.unicode) return lit.c;
    if (auto b = literal_byte(lit)) return *b;
    if (lit.c > 0x7F) fail(lit.span, "Unicode not allowed here");
    return lit.c;
  }

  void class_expr(const ClassSetExpr& e, ClassSet& cls) {
    if (!e.is_op) {
      class_item(e.item, cls);
      return;
    }
    bool bytes = !flags_.unicode;
    ClassSet lhs(bytes), rhs(bytes);
    class_expr(*e.lhs, lhs);
    class_expr(*e.rhs, rhs);
    // Operands are folded before the operator is applied. In `(?i)[a&&A]` both sides become {A, a}
    // and so does the intersection. Left unfolded, the intersection would be empty, and folding it
    // later would not bring anything back.
    if (flags_.case_insensitive) {
      rhs.case_fold_simple();
      lhs.case_fold_simple();
    }
    switch (e.op) {
      case ClassOp::Intersection: lhs.intersect(rhs); break;
      case ClassOp::Difference: lhs.difference(rhs); break;
      case ClassOp::SymmetricDifference: lhs.symmetric_difference(rhs); break;
    }
    cls.union_with(lhs);
  }

  // Adds one item to `cls`. Items with a negation of their own are built in a separate set first,
  // because negating `cls` directly would also turn round the members added before: in `[a[^b]]`
  // just the inner class is negated.
  void class_item(const ClassItem& item, ClassSet& cls) {
    bool bytes = !flags_.unicode;
    switch (item.kind) {
      case ClassItem::Kind::Empty:
        return;
      case ClassItem::Kind::Literal: {
        uint32_t c = class_literal(*item.lit);
        cls.push(c, c);
        return;
      }
      case ClassItem::Kind::Range: {
        uint32_t a = class_literal(*item.lit), b = class_literal(*item.lit2);
        cls.push(a, b);
        return;
      }
      case ClassItem::Kind::Ascii: {
        ClassSet x(bytes, ascii_ranges(item.ascii));
        fold_and_negate(item.negated, x);
        cls.union_with(x);
        return;
      }
      case ClassItem::Kind::Unicode:
        cls.union_with(unicode_class(*item.prim));
        return;
      case ClassItem::Kind::Perl:
        cls.union_with(perl_class(*item.prim));
        return;
      case ClassItem::Kind::Bracketed: {
        ClassSet x(bytes);
        class_expr(item.bracketed->kind, x);
        fold_and_negate(item.bracketed->negated, x);
        cls.union_with(x);
        return;
      }
      case ClassItem::Kind::Union:
        for (const ClassItem& i : item.items) class_item(i, cls);
        return;
    }
  }

  const Parser& parser_;
  TransFlags flags_;
  bool memoize_classes_ = true;
  std::unordered_map<std::string, ClassSet> classes_;
};

}  // namespace

// Replaces the Perl class escapes by their ASCII sets in the pattern text, one escape per pass. No
// replacement contains a sequence that another pass looks for, so the order of the passes does not
// matter.
std::string rewrite_perl_classes(const std::string& source) {
  static const std::pair<const char*, const char*> rewrites[] = {
      {"\\w", "[0-9A-Za-z_]"}, {"\\s", "[\\t-\\r ]"}, {"\\d", "[0-9]"},
      {"\\W", "[^0-9A-Za-z_]"}, {"\\S", "[^\\t-\\r ]"}, {"\\D", "[^0-9]"},
  };
  std::string s = source;
  for (auto [from, to] : rewrites) {
    std::string out;
    size_t i = 0;
    while (true) {
      size_t j = s.find(from, i);
      if (j == std::string::npos) break;
      out.append(s, i, j - i);
      out += to;
      i = j + 2;
    }
    out.append(s, i, std::string::npos);
    s = std::move(out);
  }
  return s;
}

// `case_insensitive` is just the starting value of the flag, and the pattern can switch it off
// with `(?-i)`. The parser stays alive during translation because the translator reads its text
// and reports errors through it. Syntax errors and unknown properties leave as PatternError.
Hir parse(const std::string& pattern, bool case_insensitive) {
  Parser parser(pattern);
  AstPtr ast = parser.parse();
  Translator translator(parser, case_insensitive);
  return translator.translate(*ast);
}

std::string debug_quote(const std::string& s) {
  std::string out = "\"";
  size_t i = 0;
  while (i < s.size()) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      switch (b) {
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\0': out += "\\0"; break;
        default:
          if (b < 0x20 || b == 0x7F) {
            char buf[16];
            snprintf(buf, sizeof buf, "\\u{%x}", b);
            out += buf;
          } else {
            out.push_back(static_cast<char>(b));
          }
      }
      i++;
      continue;
    }
    const size_t start = i;
    const uint32_t c = utf8::decode_lenient(s, i);
    // The first byte is 0x80 or more here, and a valid UTF-8 character that starts so has at least
    // two bytes. An advance of one therefore means that the byte did not decode, and it is written
    // as two hex digits.
    if (i - start == 1) {  // not UTF-8: a raw byte
      char buf[8];
      snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
      continue;
    }
    // Unprintable characters (controls, format characters, separators other
    // than the space, unassigned and private-use code points) and combining
    // marks are written as \u{...}.
    bool escape = false;
    for (const char* cat : {"Cc", "Cf", "Cn", "Co", "Zl", "Zp", "Zs", "Grapheme_Extend"}) {
      auto r = unicode::property_class(cat, std::nullopt);
      for (auto [lo, hi] : r.ranges) {
        if (c >= lo && c <= hi) {
          escape = true;
          break;
        }
      }
      if (escape) break;
    }
    if (escape) {
      char buf[16];
      snprintf(buf, sizeof buf, "\\u{%x}", c);
      out += buf;
    } else {
      // Copies the original bytes of the character, so printable non-ASCII text appears unchanged.
      out.append(s, start, i - start);
    }
  }
  return out + "\"";
}

}  // namespace qm::pattern
