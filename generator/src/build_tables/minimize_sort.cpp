// The unstable sort used to order parse states by size. The numbering of the
// states depends on how ties come out, so this follows one particular
// algorithm step by step: insertion sort up to 20 elements, otherwise a
// pattern-defeating quicksort (median-of-3 or recursive median pivots,
// branchless cyclic Lomuto partition, sorting networks plus a bidirectional
// merge for small slices, heapsort when the recursion limit runs out).
#include <algorithm>
#include <bit>
#include <iterator>
#include <optional>
#include <utility>

#include "minimize_internal.h"

namespace qm::minimize_detail {
namespace {

// Sorts the indices in v_ in place, comparing them through keys_. It holds references, so both
// vectors must outlive it, and each index must be below keys_.size(). The helpers take half-open
// ranges of positions in v_.
class IndexSorter {
 public:
  IndexSorter(std::vector<uint64_t>& v, const std::vector<int64_t>& keys) : v_(v), keys_(keys) {}

  void sort() {
    const size_t n = v_.size();
    if (n < 2) return;
    if (n <= 20) {
      insertion(0, n, 1);
      return;
    }
    size_t run = 2;
    // Only a strictly falling run counts as descending, so reversing it cannot reorder ties. With
    // 30 equal keys the other branch runs to the end and the indices stay as they were.
    const bool desc = less(v_[1], v_[0]);
    if (desc) {
      while (run < n && less(v_[run], v_[run - 1])) run++;
    } else {
      while (run < n && !less(v_[run], v_[run - 1])) run++;
    }
    if (run == n) {
      if (desc) std::reverse(v_.begin(), v_.end());
      return;
    }
    // Twice floor(log2 n): for n = 100, bit_width(101) is 7, so the limit is 12.
    const uint32_t limit = 2 * static_cast<uint32_t>(std::bit_width(n | 1) - 1);
    quicksort(0, n, std::nullopt, limit);
  }

 private:
  bool less(uint64_t a, uint64_t b) const { return keys_[a] < keys_[b]; }

  // v[lo, lo+sorted) is already sorted.
  void insertion(size_t lo, size_t hi, size_t sorted) {
    for (size_t t = lo + sorted; t < hi; t++) {
      const uint64_t x = v_[t];
      size_t j = t;
      while (j > lo && less(x, v_[j - 1])) {
        v_[j] = v_[j - 1];
        j--;
      }
      v_[j] = x;
    }
  }

  // Recurses into the left part and loops on the right one. `ancestor` is a pivot already placed
  // to the left, which no element of the range compares below; it is empty when no such bound is
  // known.
  void quicksort(size_t lo, size_t hi, std::optional<uint64_t> ancestor, uint32_t limit) {
    for (;;) {
      const size_t n = hi - lo;
      if (n <= 32) {
        small_sort(lo, hi);
        return;
      }
      if (limit == 0) {
        heapsort(lo, hi);
        return;
      }
      limit--;
      const size_t p = choose_pivot(lo, hi);
      // Nothing here is below the ancestor, so a pivot that is not above it has an equal key. The
      // `or_equal` partition gathers that key at the front, where it is finished, and the loop
      // goes on with strictly greater elements.
      if (ancestor && !less(*ancestor, v_[lo + p])) {
        const size_t k = partition(lo, hi, p, /*or_equal=*/true);
        lo = lo + k + 1;
        ancestor.reset();
        continue;
      }
      const size_t k = partition(lo, hi, p, /*or_equal=*/false);
      quicksort(lo, lo + k, ancestor, limit);
      ancestor = v_[lo + k];
      lo = lo + k + 1;
    }
  }

  // Samples at about 0, 4/8 and 7/8 of the range and returns an offset from lo, not a position.
  // For n = 40 the candidates are lo, lo + 20 and lo + 35.
  size_t choose_pivot(size_t lo, size_t hi) const {
    const size_t n = hi - lo;
    const size_t e = n / 8;
    const size_t a = lo, b = lo + 4 * e, c = lo + 7 * e;
    const size_t idx = n < 64 ? median3(a, b, c) : median3_rec(a, b, c, e);
    return idx - lo;
  }

  size_t median3_rec(size_t a, size_t b, size_t c, size_t m) const {
    // Each of a, b and c starts a stretch of m elements. At n = 64, m is 8 and f is 1, so nine
    // elements are sampled.
    if (8 * m >= 64) {
      const size_t f = m / 8;
      a = median3_rec(a, a + 4 * f, a + 7 * f, f);
      b = median3_rec(b, b + 4 * f, b + 7 * f, f);
      c = median3_rec(c, c + 4 * f, c + 7 * f, f);
    }
    return median3(a, b, c);
  }

  size_t median3(size_t a, size_t b, size_t c) const {
    const bool x = less(v_[a], v_[b]);
    const bool y = less(v_[a], v_[c]);
    // Equal answers mean a is below both others or below neither, so the median is b or c. Keys 3,
    // 1, 2 give x = y = false and z = true, which picks c.
    if (x == y) {
      const bool z = less(v_[b], v_[c]);
      return z != x ? c : b;
    }
    return a;
  }

  // Moves the elements that compare below the pivot (or not above it, with
  // `or_equal`) to the front and returns their number; the pivot ends up
  // right after them.
  size_t partition(size_t lo, size_t hi, size_t p, bool or_equal) {
    std::swap(v_[lo], v_[lo + p]);
    const uint64_t pivot = v_[lo];
    const size_t w = lo + 1;
    const size_t m = hi - w;
    size_t k = 0;
    auto cmp = [&](uint64_t x) { return or_equal ? !less(pivot, x) : less(x, pivot); };
    if (m > 0) {
      // Lifting out the first element opens a gap. Each step moves the element at w + k into the
      // gap and writes x in its place; k grows only if x belongs in front, otherwise the next step
      // moves x on.
      const uint64_t saved = v_[w];
      size_t gap = w;
      size_t r = 1;
      auto step = [&](uint64_t x) {
        const bool is_lt = cmp(x);
        v_[gap] = v_[w + k];
        v_[w + k] = x;
        gap = w + r;
        k += is_lt ? 1 : 0;
        r++;
      };
      // Each round reads w + r and w + r + 1, hence the bound. The loop below takes at most one
      // more element, then the saved one.
      while (r + 1 < m) {
        step(v_[w + r]);
        step(v_[w + r]);
      }
      for (;;) {
        const bool done = r == m;
        step(done ? saved : v_[w + r]);
        if (done) break;
      }
    }
    // Position lo + k holds an accepted element, or the pivot itself when k is 0, so the swap
    // leaves the pivot between the two parts.
    std::swap(v_[lo], v_[lo + k]);
    return k;
  }

  void apply_network(size_t a, const std::pair<uint8_t, uint8_t>* pairs, size_t count) {
    for (size_t i = 0; i < count; i++) {
      const size_t x = a + pairs[i].first, y = a + pairs[i].second;
      if (less(v_[y], v_[x])) std::swap(v_[x], v_[y]);
    }
  }

  void small_sort(size_t lo, size_t hi) {
    static constexpr std::pair<uint8_t, uint8_t> kN9[] = {
        {0, 3}, {1, 7}, {2, 5}, {4, 8}, {0, 7}, {2, 4}, {3, 8}, {5, 6}, {0, 2},
        {1, 3}, {4, 5}, {7, 8}, {1, 4}, {3, 6}, {5, 7}, {0, 1}, {2, 4}, {3, 5},
        {6, 8}, {2, 3}, {4, 5}, {6, 7}, {1, 2}, {3, 4}, {5, 6}};
    static constexpr std::pair<uint8_t, uint8_t> kN13[] = {
        {0, 12}, {1, 10}, {2, 9}, {3, 7},  {5, 11}, {6, 8},  {1, 6},  {2, 3},  {4, 11},
        {7, 9},  {8, 10}, {0, 4}, {1, 2},  {3, 6},  {7, 8},  {9, 10}, {11, 12}, {4, 6},
        {5, 9},  {8, 11}, {10, 12}, {0, 5}, {3, 8}, {4, 7},  {6, 11}, {9, 10}, {0, 1},
        {2, 5},  {6, 9},  {7, 8}, {10, 11}, {1, 3},  {2, 4},  {5, 6},  {9, 10}, {1, 2},
        {3, 4},  {5, 7},  {6, 8}, {2, 3},  {4, 5},  {6, 7},  {8, 9},  {3, 4},  {5, 6}};
    const size_t n = hi - lo;
    if (n < 2) return;
    const size_t h = n / 2;
    std::vector<std::pair<size_t, size_t>> regions;
    if (n < 18) {
      regions.push_back({lo, hi});
    } else {
      regions.push_back({lo, lo + h});
      regions.push_back({lo + h, hi});
    }
    for (auto [a, b] : regions) {
      size_t pre = 1;
      if (b - a >= 13) {
        apply_network(a, kN13, std::size(kN13));
        pre = 13;
      } else if (b - a >= 9) {
        apply_network(a, kN9, std::size(kN9));
        pre = 9;
      }
      insertion(a, b, pre);
    }
    if (n >= 18) merge_both_ends(lo, n, h);
  }

  // Merges the sorted halves v[lo, lo+h) and v[lo+h, lo+n) from both ends
  // at once.
  void merge_both_ends(size_t lo, size_t n, size_t h) {
    std::vector<uint64_t> s(v_.begin() + lo, v_.begin() + lo + n);
    std::vector<uint64_t> out(n);
    size_t l = 0, r = h, d = 0;
    ptrdiff_t lr = static_cast<ptrdiff_t>(h) - 1, rr = static_cast<ptrdiff_t>(n) - 1;
    ptrdiff_t dr = static_cast<ptrdiff_t>(n) - 1;
    // Each round places one element at either end. On ties the front takes from the left half and
    // the back from the right half, so both ends agree; an odd n leaves one element for the
    // middle.
    for (size_t i = 0; i < h; i++) {
      if (!less(s[r], s[l])) {
        out[d] = s[l++];
      } else {
        out[d] = s[r++];
      }
      d++;
      if (!less(s[rr], s[lr])) {
        out[dr] = s[rr--];
      } else {
        out[dr] = s[lr--];
      }
      dr--;
    }
    if (n % 2 == 1) {
      if (static_cast<ptrdiff_t>(l) < lr + 1) {
        out[d] = s[l];
      } else {
        out[d] = s[r];
      }
    }
    std::copy(out.begin(), out.end(), v_.begin() + lo);
  }

  void heapsort(size_t lo, size_t hi) {
    const size_t n = hi - lo;
    // One countdown covers both phases: for n = 10, i = 14..10 sifts nodes 4..0 to build the heap,
    // then i = 9..0 moves the maximum to position i and repairs the heap below it.
    for (size_t i = n + n / 2; i-- > 0;) {
      size_t node, size;
      if (i >= n) {
        node = i - n;
        size = n;
      } else {
        std::swap(v_[lo], v_[lo + i]);
        node = 0;
        size = i;
      }
      for (;;) {
        size_t c = 2 * node + 1;
        if (c >= size) break;
        if (c + 1 < size && less(v_[lo + c], v_[lo + c + 1])) c++;
        if (!less(v_[lo + node], v_[lo + c])) break;
        std::swap(v_[lo + node], v_[lo + c]);
        node = c;
      }
    }
  }

  std::vector<uint64_t>& v_;
  const std::vector<int64_t>& keys_;
};

}  // namespace

std::vector<uint64_t> sort_indices_unstable_by_key(const std::vector<int64_t>& keys) {
  std::vector<uint64_t> v(keys.size());
  for (size_t i = 0; i < v.size(); i++) v[i] = i;
  IndexSorter(v, keys).sort();
  return v;
}

}  // namespace qm::minimize_detail
