// Character classes of the pattern dialect: canonical lists of inclusive
// ranges, either of Unicode scalar values or of bytes.
//
// The algebra steps over the surrogate block when it moves one past a bound
// (U+D7FF + 1 is U+E000 and back), but ranges are merged only when they touch
// numerically, and a range written across the block keeps it. These details
// decide which intervals reach the NFA, so they are kept exactly.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace qm::pattern {

struct ClassRange {
  uint32_t first = 0;
  uint32_t last = 0;  // inclusive
  friend bool operator==(const ClassRange& a, const ClassRange& b) {
    return a.first == b.first && a.last == b.last;
  }
  friend bool operator<(const ClassRange& a, const ClassRange& b) {
    return a.first != b.first ? a.first < b.first : a.last < b.last;
  }
};

class ClassSet {
 public:
  ClassSet() = default;
  // `is_bytes` selects the value space: bytes 0..FF or scalars 0..10FFFF.
  explicit ClassSet(bool is_bytes) : bytes_(is_bytes) {}
  ClassSet(bool is_bytes, std::vector<ClassRange> ranges);

  bool is_bytes() const { return bytes_; }
  const std::vector<ClassRange>& ranges() const { return ranges_; }
  bool empty() const { return ranges_.empty(); }

  void push(uint32_t first, uint32_t last);  // adds and re-canonicalises
  void union_with(const ClassSet& other);
  void intersect(const ClassSet& other);
  void difference(const ClassSet& other);
  void symmetric_difference(const ClassSet& other);
  void negate();
  // Closes the set under simple case folding (ASCII letters only for bytes).
  void case_fold_simple();

  friend bool operator==(const ClassSet& a, const ClassSet& b) {
    return a.bytes_ == b.bytes_ && a.ranges_ == b.ranges_;
  }

 private:
  void canonicalize();
  uint32_t max_value() const { return bytes_ ? 0xFF : 0x10FFFF; }
  uint32_t increment(uint32_t c) const;
  uint32_t decrement(uint32_t c) const;

  bool bytes_ = false;
  std::vector<ClassRange> ranges_;
};

}  // namespace qm::pattern
