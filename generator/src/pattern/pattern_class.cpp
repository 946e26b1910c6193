/*
 * Keeps a character class as a list of ranges and does set algebra on it, over bytes or Unicode
 * code points. The list is held sorted, with overlapping and adjacent ranges merged. The
 * constructor, push, union_with and case_fold_simple append freely and then restore that form
 * through canonicalize. The other operations rely on it: intersect, difference and negate walk the
 * ranges in order and write their output already sorted, without another sort.
 */
#include "pattern_class.h"

#include <algorithm>

#include "unicode_data.h"

namespace qm::pattern {

namespace {

// Builds a range from two bounds given in either order.
ClassRange make_range(uint32_t a, uint32_t b) {
  return a <= b ? ClassRange{a, b} : ClassRange{b, a};
}

bool contiguous(const ClassRange& a, const ClassRange& b) {
  // The + 1 makes touching ranges count too, so a-c and d-f merge into a-f.
  return std::max(a.first, b.first) <= std::min(a.last, b.last) + 1;
}

bool intersection_empty(const ClassRange& a, const ClassRange& b) {
  return std::max(a.first, b.first) > std::min(a.last, b.last);
}

bool is_subset(const ClassRange& a, const ClassRange& of) {
  return of.first <= a.first && a.first <= of.last && of.first <= a.last && a.last <= of.last;
}

}  // namespace

ClassSet::ClassSet(bool is_bytes, std::vector<ClassRange> ranges)
    : bytes_(is_bytes), ranges_(std::move(ranges)) {
  canonicalize();
}

// Outside byte mode, stepping jumps the surrogate block D800-DFFF, so a computed bound does not
// land inside it.
uint32_t ClassSet::increment(uint32_t c) const {
  if (!bytes_ && c == 0xD7FF) return 0xE000;
  return c + 1;
}

uint32_t ClassSet::decrement(uint32_t c) const {
  if (!bytes_ && c == 0xE000) return 0xD7FF;
  return c - 1;
}

void ClassSet::canonicalize() {
  if (ranges_.empty()) return;
  std::sort(ranges_.begin(), ranges_.end());
  std::vector<ClassRange> out;
  out.reserve(ranges_.size());
  for (const ClassRange& r : ranges_) {
    if (!out.empty() && contiguous(out.back(), r)) {
      // The larger end must win because a later range can be nested: a-z followed by c-d stays
      // a-z.
      out.back() = make_range(std::min(out.back().first, r.first), std::max(out.back().last, r.last));
      continue;
    }
    out.push_back(r);
  }
  ranges_ = std::move(out);
}

void ClassSet::push(uint32_t first, uint32_t last) {
  ranges_.push_back(make_range(first, last));
  canonicalize();
}

void ClassSet::union_with(const ClassSet& other) {
  if (other.ranges_.empty()) return;
  ranges_.insert(ranges_.end(), other.ranges_.begin(), other.ranges_.end());
  canonicalize();
}

void ClassSet::intersect(const ClassSet& other) {
  if (ranges_.empty()) return;
  if (other.ranges_.empty()) {
    ranges_.clear();
    return;
  }
  std::vector<ClassRange> out;
  size_t a = 0, b = 0;
  while (true) {
    const ClassRange& x = ranges_[a];
    const ClassRange& y = other.ranges_[b];
    uint32_t lo = std::max(x.first, y.first), hi = std::min(x.last, y.last);
    if (lo <= hi) out.push_back(make_range(lo, hi));
    // The range that ends first cannot meet anything further in the other list, so only that side
    // advances.
    if (x.last < y.last) {
      if (++a == ranges_.size()) break;
    } else {
      if (++b == other.ranges_.size()) break;
    }
  }
  ranges_ = std::move(out);
}

// Cuts each range by the overlapping ranges of other, in one pass. For example, a-z minus d-f and
// x-z emits a-c, carries g-z on, then trims it to g-w.
void ClassSet::difference(const ClassSet& other) {
  if (ranges_.empty() || other.ranges_.empty()) return;
  std::vector<ClassRange> out;
  const auto& o = other.ranges_;
  size_t a = 0, b = 0;
  while (a < ranges_.size() && b < o.size()) {
    if (o[b].last < ranges_[a].first) {
      b++;
      continue;
    }
    if (ranges_[a].last < o[b].first) {
      out.push_back(ranges_[a]);
      a++;
      continue;
    }
    ClassRange range = ranges_[a];
    bool consumed = false;
    while (b < o.size() && !intersection_empty(range, o[b])) {
      ClassRange old = range;
      // range minus o[b]: zero, one or two pieces.
      if (is_subset(range, o[b])) {
        consumed = true;
        // b stays put, since the same range may also cover the next one in ranges_.
        break;
      }
      bool add_lower = o[b].first > range.first;
      bool add_upper = o[b].last < range.last;
      std::vector<ClassRange> pieces;
      if (add_lower) pieces.push_back(make_range(range.first, decrement(o[b].first)));
      if (add_upper) pieces.push_back(make_range(increment(o[b].last), range.last));
      // The lower piece is final because later cuts start higher; the upper piece may still be
      // cut.
      if (pieces.size() == 2) out.push_back(pieces[0]);
      range = pieces.back();
      if (o[b].last > old.last) break;
      b++;
    }
    if (!consumed) out.push_back(range);
    a++;
  }
  for (; a < ranges_.size(); a++) out.push_back(ranges_[a]);
  ranges_ = std::move(out);
}

void ClassSet::symmetric_difference(const ClassSet& other) {
  // The overlap must be copied before union_with changes this set.
  ClassSet common = *this;
  common.intersect(other);
  union_with(other);
  difference(common);
}

// Collects the gaps before, between and after the ranges; an empty set becomes the full range.
void ClassSet::negate() {
  if (ranges_.empty()) {
    ranges_.push_back(ClassRange{0, max_value()});
    return;
  }
  std::vector<ClassRange> out;
  if (ranges_[0].first > 0) out.push_back(make_range(0, decrement(ranges_[0].first)));
  for (size_t i = 1; i < ranges_.size(); i++) {
    out.push_back(make_range(increment(ranges_[i - 1].last), decrement(ranges_[i].first)));
  }
  if (ranges_.back().last < max_value()) {
    out.push_back(make_range(increment(ranges_.back().last), max_value()));
  }
  ranges_ = std::move(out);
}

void ClassSet::case_fold_simple() {
  // The count is fixed up front so that appended ranges are not folded again.
  size_t n = ranges_.size();
  for (size_t i = 0; i < n; i++) {
    // A copy, because push_back may reallocate ranges_.
    ClassRange r = ranges_[i];
    if (bytes_) {
      // Only the overlapping letters shift: X-c adds A-C here and x-z below.
      if (!intersection_empty(ClassRange{'a', 'z'}, r)) {
        ranges_.push_back(
            make_range(std::max<uint32_t>(r.first, 'a') - 32, std::min<uint32_t>(r.last, 'z') - 32));
      }
      if (!intersection_empty(ClassRange{'A', 'Z'}, r)) {
        ranges_.push_back(
            make_range(std::max<uint32_t>(r.first, 'A') + 32, std::min<uint32_t>(r.last, 'Z') + 32));
      }
      continue;
    }
    if (!unicode::case_fold_overlaps(r.first, r.last)) continue;
    for (uint32_t cp = r.first; cp <= r.last; cp++) {
      if (cp >= 0xD800 && cp <= 0xDFFF) continue;
      for (uint32_t partner : unicode::case_fold_partners(cp)) {
        ranges_.push_back(ClassRange{partner, partner});
      }
    }
  }
  canonicalize();
}

}  // namespace qm::pattern
