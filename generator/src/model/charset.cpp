// Character sets as sorted, disjoint, non-adjacent half-open code-point
// intervals, and the token lookup of the lexical grammar.
#include <algorithm>

#include "model/rules.h"
#include "model/nfa.h"
#include "model/grammar.h"

namespace qm {

namespace {

constexpr uint32_t kMaxCodePoint = 0x110000;  // one past U+10FFFF
constexpr uint32_t kSurrogateFirst = 0xD800;
constexpr uint32_t kSurrogateEnd = 0xE000;  // one past the last surrogate

using Range = CharacterSet::Range;

// Adds [start, end) to a canonical interval list, looking from `from` on.
// Returns the position of the interval that now holds [start, end).
size_t add_interval(std::vector<Range>& ranges, size_t from, uint32_t start, uint32_t end) {
  // An empty or reversed interval changes nothing, so the list never gains an empty entry.
  if (start >= end) return from;
  // Both ends ascend along a canonical list, so the first interval that
  // reaches `start` (touching counts) is found by bisection; every one before
  // it ends short of `start` and is left alone.
  const auto first = std::partition_point(
      ranges.begin() + static_cast<std::ptrdiff_t>(from), ranges.end(),
      [start](const Range& r) { return r.second < start; });
  // The position is kept as an index because push_back and insert may invalidate the iterator.
  const size_t i = static_cast<size_t>(first - ranges.begin());
  if (first == ranges.end()) {
    ranges.push_back(Range{start, end});
    return i;
  }
  Range& r = *first;
  // The comparison is strict, so an interval starting exactly at `end` is merged below rather than
  // left adjacent.
  if (r.first > end) {
    ranges.insert(first, Range{start, end});
    return i;
  }
  r.first = std::min(r.first, start);
  r.second = std::max(r.second, end);
  // The grown interval may now reach its successors, so they are absorbed before the erase. Adding
  // [3, 5) to [1, 3), [5, 7) first grows [1, 3) to [1, 5), then takes in [5, 7), leaving the
  // single interval [1, 7).
  size_t j = i + 1;
  while (j < ranges.size() && ranges[j].first <= r.second) {
    r.second = std::max(r.second, ranges[j].second);
    j++;
  }
  ranges.erase(ranges.begin() + static_cast<std::ptrdiff_t>(i + 1),
               ranges.begin() + static_cast<std::ptrdiff_t>(j));
  return i;
}

// Intersection of two canonical lists.
std::vector<Range> intersect(const std::vector<Range>& a, const std::vector<Range>& b) {
  std::vector<Range> out;
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    uint32_t lo = std::max(a[i].first, b[j].first);
    uint32_t hi = std::min(a[i].second, b[j].second);
    if (lo < hi) out.push_back(Range{lo, hi});
    // The interval that ends first cannot meet anything later in the other list, so it is the one
    // to drop. On a tie `j` moves, and the spent interval of `a` then yields only empty overlaps.
    if (a[i].second < b[j].second) {
      i++;
    } else {
      j++;
    }
  }
  return out;
}

// a minus b, both canonical.
std::vector<Range> subtract(const std::vector<Range>& a, const std::vector<Range>& b) {
  std::vector<Range> out;
  size_t j = 0;
  for (const Range& r : a) {
    uint32_t cur = r.first;
    while (j < b.size() && b[j].second <= cur) j++;
    // `j` passes only intervals that end at or before the start of `r`, while `k` scans ahead from
    // it, since one interval of `b` may cut several of `a`.
    size_t k = j;
    while (k < b.size() && b[k].first < r.second) {
      if (b[k].first > cur) out.push_back(Range{cur, b[k].first});
      // `cur` is the first point of `r` not yet dealt with. For [0, 10) minus [2, 4), [6, 12) the
      // output is [0, 2) and [4, 6); `cur` ends at 12, so no tail is added.
      cur = std::max(cur, b[k].second);
      if (b[k].second > r.second) break;
      k++;
    }
    if (cur < r.second) out.push_back(Range{cur, r.second});
  }
  return out;
}

// Whether [start, end) lies within a single interval of `ranges`.
bool inside_one_interval(const std::vector<Range>& ranges, uint32_t start, uint32_t end) {
  // Finds the last interval starting at or before `start`. Intervals in a canonical list never
  // touch, so a span covered by the list has to fit in that one.
  auto it = std::upper_bound(ranges.begin(), ranges.end(), start,
                             [](uint32_t v, const Range& r) { return v < r.first; });
  if (it == ranges.begin()) return false;
  --it;
  return it->first <= start && end <= it->second;
}

}  // namespace

CharacterSet CharacterSet::all() { return from_range(0, kMaxCodePoint - 1); }

CharacterSet CharacterSet::from_char(uint32_t c) {
  CharacterSet s;
  s.add_char(c);
  return s;
}

CharacterSet CharacterSet::from_range(uint32_t first, uint32_t last_inclusive) {
  CharacterSet s;
  s.add_range(first, last_inclusive);
  return s;
}

CharacterSet& CharacterSet::add_char(uint32_t c) {
  add_interval(ranges_, 0, c, c + 1);
  return *this;
}

CharacterSet& CharacterSet::add_range(uint32_t first, uint32_t last_inclusive) {
  if (first <= last_inclusive) add_interval(ranges_, 0, first, last_inclusive + 1);
  return *this;
}

CharacterSet& CharacterSet::add(const CharacterSet& other) {
  size_t pos = 0;
  // The intervals of `other` ascend, so each search can resume at the position the previous one
  // returned.
  for (const Range& r : other.ranges_) pos = add_interval(ranges_, pos, r.first, r.second);
  return *this;
}

// Emits the gaps between intervals, then the tail up to the code-point limit. An empty set gives
// the full range, and a set starting at 0 gives no leading gap.
CharacterSet CharacterSet::negate() const {
  CharacterSet out;
  uint32_t cur = 0;
  for (const Range& r : ranges_) {
    if (r.first > cur) out.ranges_.push_back(Range{cur, r.first});
    cur = r.second;
  }
  if (cur < kMaxCodePoint) out.ranges_.push_back(Range{cur, kMaxCodePoint});
  return out;
}

// Moves the shared part out of both sets and returns it, so `other` is modified as well.
CharacterSet CharacterSet::remove_intersection(CharacterSet& other) {
  CharacterSet common;
  common.ranges_ = intersect(ranges_, other.ranges_);
  if (!common.ranges_.empty()) {
    ranges_ = subtract(ranges_, common.ranges_);
    other.ranges_ = subtract(other.ranges_, common.ranges_);
  }
  return common;
}

// `other` is taken by value because remove_intersection shrinks both operands; the caller's set
// and this one stay intact.
CharacterSet CharacterSet::difference(CharacterSet other) const {
  CharacterSet copy = *this;
  copy.remove_intersection(other);
  return copy;
}

bool CharacterSet::does_intersect(const CharacterSet& other) const {
  size_t i = 0, j = 0;
  const auto& a = ranges_;
  const auto& b = other.ranges_;
  while (i < a.size() && j < b.size()) {
    // Same walk as intersect, but it stops at the first non-empty overlap and builds no list.
    if (std::max(a[i].first, b[j].first) < std::min(a[i].second, b[j].second)) return true;
    if (a[i].second < b[j].second) {
      i++;
    } else {
      j++;
    }
  }
  return false;
}

bool CharacterSet::contains(uint32_t c) const {
  auto it = std::upper_bound(ranges_.begin(), ranges_.end(), c,
                             [](uint32_t v, const Range& r) { return v < r.first; });
  if (it == ranges_.begin()) return false;
  --it;
  return c < it->second;
}

CharacterSet CharacterSet::simplify_ignoring(const CharacterSet& ruled_out) const {
  CharacterSet out;
  for (const Range& r : ranges_) {
    if (inside_one_interval(ruled_out.ranges_, r.first, r.second)) continue;
    if (!out.ranges_.empty()) {
      Range& prev = out.ranges_.back();
      // Bridges a gap only when every point in it is ruled out. With [3, 8) ruled out, [1, 3), [5,
      // 6), [8, 9) becomes [1, 9): the middle interval is skipped, and the gap is measured from
      // the last one kept.
      if (inside_one_interval(ruled_out.ranges_, prev.second, r.first)) {
        prev.second = r.second;
        continue;
      }
    }
    out.ranges_.push_back(r);
  }
  return out;
}

uint64_t CharacterSet::char_count() const {
  uint64_t n = 0;
  for (const Range& r : ranges_) n += r.second - r.first;
  return n;
}

std::vector<std::pair<uint32_t, uint32_t>> CharacterSet::ranges() const {
  std::vector<std::pair<uint32_t, uint32_t>> out;
  for (const Range& r : ranges_) {
    uint32_t first = r.first;
    uint32_t last = r.second - 1;
    // Only ends that fall among the surrogates are trimmed: [0xD7FE, 0xD900) becomes 0xD7FE to
    // 0xD7FF. An interval wholly inside them ends up with `first` above `last` and is dropped,
    // while one spanning them all stays a single pair.
    if (first >= kSurrogateFirst && first < kSurrogateEnd) first = kSurrogateEnd;
    if (last >= kSurrogateFirst && last < kSurrogateEnd) last = kSurrogateFirst - 1;
    if (first > last) continue;
    out.emplace_back(first, last);
  }
  return out;
}

// Orders by size first, then by the length and start of each interval in turn.
bool operator<(const CharacterSet& a, const CharacterSet& b) {
  uint64_t ca = a.char_count(), cb = b.char_count();
  if (ca != cb) return ca < cb;
  const auto& ra = a.intervals();
  const auto& rb = b.intervals();
  for (size_t i = 0; i < ra.size() && i < rb.size(); i++) {
    uint32_t la = ra[i].second - ra[i].first, lb = rb[i].second - rb[i].first;
    if (la != lb) return la < lb;
    if (ra[i].first != rb[i].first) return ra[i].first < rb[i].first;
  }
  // With equal counts, neither list can be a proper prefix of the other, so reaching this point
  // means the sets are equal.
  return false;
}

size_t CharacterSet::hash() const {
  size_t h = 0xcbf29ce484222325ull;
  // Equal sets have identical canonical lists, so they hash alike.
  for (const Range& r : ranges_) {
    h = (h ^ r.first) * 0x100000001b3ull;
    h = (h ^ r.second) * 0x100000001b3ull;
  }
  return h;
}

uint32_t LexicalGrammar::variable_index_for_nfa_state(uint32_t state_id) const {
  // The bisection needs `variables` in ascending order of `start_state`, and treats that as the
  // highest state of each token. With start states 4 and 9, state 4 maps to index 0, state 5 to
  // index 1, and state 10 throws.
  auto it = std::partition_point(variables.begin(), variables.end(),
                                 [&](const LexicalVariable& v) { return v.start_state < state_id; });
  if (it == variables.end()) {
    throw std::out_of_range("NFA state " + std::to_string(state_id) + " belongs to no token");
  }
  return static_cast<uint32_t>(it - variables.begin());
}

}  // namespace qm
