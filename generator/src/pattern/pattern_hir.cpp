// Simplifying constructors of the pattern tree.
#include <algorithm>

#include "model/utf8.h"
#include "pattern.h"
#include "unicode_data.h"

namespace qm::pattern {

namespace {

// Decodes one UTF-8 scalar occupying all of `s`, if that is what `s` is.
std::optional<uint32_t> single_char(const std::string& s) {
  if (s.empty()) return std::nullopt;
  const utf8::Step step = utf8::decode(s, 0);
  // The decoded step has to cover the whole string, which turns down longer text as well as bad
  // UTF-8: C3 A9 gives E9, while "ab" decodes `a`, has a byte left over and gives nothing.
  if (step.status != utf8::Status::Ok || step.length != s.size()) return std::nullopt;
  return step.code_point;
}

// The list is sorted, so its last range holds the highest value. Up to 7F a scalar and its UTF-8
// byte are the same number, which is what lets such a class change space. An empty class passes
// too.
bool all_ascii(const ClassSet& c) { return c.ranges().empty() || c.ranges().back().last <= 0x7F; }

// Keeps the numbers and changes only what they mean, so `all_ascii` has to hold when the space
// differs: E9 is two bytes as a scalar but one as a byte.
ClassSet with_space(const ClassSet& c, bool bytes) { return ClassSet(bytes, c.ranges()); }

// Alternations whose branches are all classes become one class.
std::optional<ClassSet> union_of_classes(const std::vector<Hir>& hirs, bool bytes) {
  ClassSet out(bytes);
  for (const Hir& h : hirs) {
    if (h.kind != Hir::Kind::Class) return std::nullopt;
    if (h.cls.is_bytes() != bytes && !all_ascii(h.cls)) return std::nullopt;
    out.union_with(with_space(h.cls, bytes));
  }
  return out;
}

// Factors the leading elements shared by every branch (all Concat).
std::optional<Hir> lift_common_prefix(const std::vector<Hir>& hirs) {
  // Compares whole elements: for branches [X, Y, A] and [X, Y, B] `len` ends at 2 and the result
  // is X, Y, then A|B. Literals "ab" and "ac" inside the branches count as different elements,
  // despite the shared letter.
  if (hirs.size() <= 1) return std::nullopt;
  if (hirs[0].kind != Hir::Kind::Concat || hirs[0].subs.empty()) return std::nullopt;
  size_t len = hirs[0].subs.size();
  for (size_t i = 1; i < hirs.size(); i++) {
    if (hirs[i].kind != Hir::Kind::Concat) return std::nullopt;
    size_t common = 0;
    while (common < len && common < hirs[i].subs.size() && hirs[0].subs[common] == hirs[i].subs[common]) {
      common++;
    }
    len = common;
    if (len == 0) return std::nullopt;
  }
  std::vector<Hir> prefix(hirs[0].subs.begin(), hirs[0].subs.begin() + static_cast<std::ptrdiff_t>(len));
  std::vector<Hir> suffixes;
  for (const Hir& h : hirs) {
    // A branch that is nothing but the prefix leaves an empty list, which `concat` turns into
    // Empty. It stays an alternative, and the order of branches is kept.
    suffixes.push_back(Hir::concat(std::vector<Hir>(h.subs.begin() + static_cast<std::ptrdiff_t>(len), h.subs.end())));
  }
  prefix.push_back(Hir::alternation(std::move(suffixes)));
  return Hir::concat(std::move(prefix));
}

}  // namespace

Hir Hir::empty() { return Hir{}; }

Hir Hir::literal(std::string bytes) {
  if (bytes.empty()) return empty();
  Hir h;
  h.kind = Kind::Literal;
  h.bytes = std::move(bytes);
  return h;
}

Hir Hir::class_(ClassSet cls) {
  if (cls.empty()) {
    // A class that can never match; always kept in the byte space.
    Hir h;
    h.kind = Kind::Class;
    h.cls = ClassSet(true);
    return h;
  }
  const auto& rs = cls.ranges();
  // A single value becomes a literal, which `concat` can join with its neighbours. The space
  // decides the bytes: scalar E9 is encoded as C3 A9, byte E9 stays one byte.
  if (rs.size() == 1 && rs[0].first == rs[0].last) {
    if (cls.is_bytes()) return literal(std::string(1, static_cast<char>(rs[0].first)));
    return literal(utf8::encode(rs[0].first));
  }
  Hir h;
  h.kind = Kind::Class;
  h.cls = std::move(cls);
  return h;
}

Hir Hir::look_(LookKind k) {
  Hir h;
  h.kind = Kind::Look;
  h.look = k;
  return h;
}

Hir Hir::repetition(uint32_t min, std::optional<uint32_t> max, bool greedy, Hir sub) {
  // A sub-expression that only matches the empty string is worth at most one
  // repetition.
  if (sub.maximum_len() == std::optional<size_t>(0)) {
    // For a look this turns 0..unbounded into 0..1, and 1..unbounded into 1..1, which the last
    // shortcut below reduces to the look itself.
    min = std::min<uint32_t>(min, 1);
    max = max ? std::min<uint32_t>(*max, 1) : 1;
  }
  if (min == 0 && max == std::optional<uint32_t>(0)) return empty();
  if (min == 1 && max == std::optional<uint32_t>(1)) return sub;
  Hir h;
  h.kind = Kind::Repetition;
  h.min = min;
  h.max = max;
  h.greedy = greedy;
  h.subs.push_back(std::move(sub));
  return h;
}

Hir Hir::capture(uint32_t index, std::optional<std::string> name, Hir sub) {
  Hir h;
  h.kind = Kind::Capture;
  h.capture_index = index;
  h.capture_name = std::move(name);
  h.subs.push_back(std::move(sub));
  return h;
}

Hir Hir::concat(std::vector<Hir> subs) {
  std::vector<Hir> out;
  // Text gathered from adjacent literals and not yet in `out`. It has to be flushed before another
  // kind of element is added and once after the loop, or text would change place or be lost.
  std::optional<std::string> prior;
  auto flush = [&] {
    if (prior) {
      out.push_back(literal(std::move(*prior)));
      prior.reset();
    }
  };
  auto add = [&](Hir&& h) {
    if (h.kind == Kind::Literal) {
      if (prior) {
        *prior += h.bytes;
      } else {
        prior = std::move(h.bytes);
      }
      return;
    }
    flush();
    out.push_back(std::move(h));
  };
  for (Hir& sub : subs) {
    if (sub.kind == Kind::Concat) {
      for (Hir& inner : sub.subs) add(std::move(inner));
    } else if (sub.kind == Kind::Empty) {
      // Skipped without a flush, so the literals on both sides still merge: "a", Empty, "b" gives
      // "ab".
      continue;
    } else {
      add(std::move(sub));
    }
  }
  flush();
  if (out.empty()) return empty();
  if (out.size() == 1) return std::move(out[0]);
  Hir h;
  h.kind = Kind::Concat;
  h.subs = std::move(out);
  return h;
}

Hir Hir::alternation(std::vector<Hir> subs) {
  std::vector<Hir> flat;
  for (Hir& sub : subs) {
    if (sub.kind == Kind::Alternation) {
      for (Hir& inner : sub.subs) flat.push_back(std::move(inner));
    } else {
      flat.push_back(std::move(sub));
    }
  }
  // No branches means that nothing can match, unlike an empty `concat`, which matches the empty
  // string.
  if (flat.empty()) return class_(ClassSet(true));
  if (flat.size() == 1) return std::move(flat[0]);

  // char1|char2|...|charN is a class of those characters.
  {
    ClassSet chars(false);
    bool all = true;
    for (const Hir& h : flat) {
      std::optional<uint32_t> c;
      // Scalars are tried before bytes, so "a"|"b" becomes a scalar class. With "a"|FF this pass
      // fails, because FF alone is not UTF-8, and the byte pass below takes it.
      if (h.kind == Kind::Literal) c = single_char(h.bytes);
      if (!c) {
        all = false;
        break;
      }
      chars.push(*c, *c);
    }
    if (all) return class_(std::move(chars));
  }
  {
    ClassSet bytes(true);
    bool all = true;
    for (const Hir& h : flat) {
      if (h.kind != Kind::Literal || h.bytes.size() != 1) {
        all = false;
        break;
      }
      uint32_t b = static_cast<unsigned char>(h.bytes[0]);
      bytes.push(b, b);
    }
    if (all) return class_(std::move(bytes));
  }
  // Scalars come first again: byte [0-9] joins a scalar class in scalar space, while scalar [a-z]
  // with byte [80-FF] fits only the byte space. A failed try leaves `flat` untouched for the next
  // one.
  if (auto cls = union_of_classes(flat, false)) return class_(std::move(*cls));
  if (auto cls = union_of_classes(flat, true)) return class_(std::move(*cls));
  if (auto lifted = lift_common_prefix(flat)) return std::move(*lifted);
  Hir h;
  h.kind = Kind::Alternation;
  h.subs = std::move(flat);
  return h;
}

// Upper bound on the match length in bytes. No value means unbounded, too large for size_t, or a
// class that cannot match; `repetition` relies on 0 meaning that only the empty string matches.
std::optional<size_t> Hir::maximum_len() const {
  switch (kind) {
    case Kind::Empty:
    case Kind::Look:
      return 0;
    case Kind::Literal:
      return bytes.size();
    case Kind::Class:
      if (cls.empty()) return std::nullopt;
      if (cls.is_bytes()) return 1;
      // UTF-8 length never falls as the scalar grows, so the highest value gives the longest
      // encoding: a class ending at E9 gives 2.
      return utf8::encode(cls.ranges().back().last).size();
    case Kind::Repetition: {
      if (!max) return std::nullopt;
      auto child = sub().maximum_len();
      size_t total = 0;
      if (!child || __builtin_mul_overflow(*child, size_t{*max}, &total)) return std::nullopt;
      return total;
    }
    case Kind::Capture:
      return sub().maximum_len();
    case Kind::Concat: {
      size_t total = 0;
      for (const Hir& s : subs) {
        auto n = s.maximum_len();
        if (!n || __builtin_add_overflow(total, *n, &total)) return std::nullopt;
      }
      return total;
    }
    case Kind::Alternation: {
      std::optional<size_t> best;
      for (const Hir& s : subs) {
        auto n = s.maximum_len();
        if (!n) return std::nullopt;
        if (!best || *n > *best) best = n;
      }
      return best;
    }
  }
  return std::nullopt;
}

// Compares only the fields that the kind uses. `lift_common_prefix` builds on this, so greediness
// and capture index and name have to count: captures 1 and 2 with equal contents must not be
// factored into one.
bool operator==(const Hir& a, const Hir& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case Hir::Kind::Empty:
      return true;
    case Hir::Kind::Literal:
      return a.bytes == b.bytes;
    case Hir::Kind::Class:
      return a.cls == b.cls;
    case Hir::Kind::Look:
      return a.look == b.look;
    case Hir::Kind::Repetition:
      return a.min == b.min && a.max == b.max && a.greedy == b.greedy && a.subs == b.subs;
    case Hir::Kind::Capture:
      return a.capture_index == b.capture_index && a.capture_name == b.capture_name &&
             a.subs == b.subs;
    case Hir::Kind::Concat:
    case Hir::Kind::Alternation:
      return a.subs == b.subs;
  }
  return false;
}

namespace {

void append_char(std::string& out, uint32_t c) {
  if (c >= 0x21 && c < 0x7F && c != '-' && c != '[' && c != ']' && c != '\\') {
    out.push_back(static_cast<char>(c));
  } else {
    char buf[16];
    snprintf(buf, sizeof buf, "\\u{%X}", c);
    out += buf;
  }
}

}  // namespace

// Leaves out which look it is, greediness, and capture index and name, so equal text does not
// prove equal trees. A scalar class of 30-39 and 5F prints as Class([0-9_]).
std::string to_string(const Hir& h) {
  std::string out;
  switch (h.kind) {
    case Hir::Kind::Empty:
      return "Empty";
    case Hir::Kind::Literal:
      return "Lit(" + debug_quote(h.bytes) + ")";
    case Hir::Kind::Class:
      out = h.cls.is_bytes() ? "Bytes([" : "Class([";
      for (const auto& r : h.cls.ranges()) {
        append_char(out, r.first);
        if (r.last != r.first) {
          out.push_back('-');
          append_char(out, r.last);
        }
      }
      return out + "])";
    case Hir::Kind::Look:
      return "Look";
    case Hir::Kind::Repetition:
      out = "Rep{" + std::to_string(h.min) + "," + (h.max ? std::to_string(*h.max) : "") + "}(";
      return out + to_string(h.sub()) + ")";
    case Hir::Kind::Capture:
      return "Cap(" + to_string(h.sub()) + ")";
    case Hir::Kind::Concat:
    case Hir::Kind::Alternation:
      out = h.kind == Hir::Kind::Concat ? "Concat[" : "Alt[";
      for (size_t i = 0; i < h.subs.size(); i++) {
        if (i) out += ", ";
        out += to_string(h.subs[i]);
      }
      return out + "]";
  }
  return out;
}

}  // namespace qm::pattern
