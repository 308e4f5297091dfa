// Where a speed falls in the newest generation's level table: the "last
// level not faster than" and "first level not slower than" lookups of the
// ramp planners, answered by one table read instead of a binary search; and
// the searches over the running step sums, which for a short move end a
// level or two from where they start.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

class ZarnLevelIndex {
 public:
  ZarnLevelIndex() = default;
  // The lookup points into the index's own table.
  ZarnLevelIndex(const ZarnLevelIndex&) = delete;
  ZarnLevelIndex& operator=(const ZarnLevelIndex&) = delete;
  // Indexes levels 0..last of speeds (sorted ascending, as the table is
  // built; last < 0 for no levels). The level speeds are multiples of 10,
  // so the answer for any speed is the one for its ten below, and one entry
  // per ten steps per second up to the fastest level covers every speed;
  // a table of other speeds is searched instead.
  void Build(const int32_t* speeds, int last) {
    ++builds_;
    speeds_.assign(speeds, speeds + std::max(last + 1, 0));
    byTen_.clear();
    table_ = nullptr;
    front_ = back_ = std::numeric_limits<int32_t>::max();
    last_ = -1;
    if (speeds_.empty()) return;
    front_ = speeds_.front();
    back_ = speeds_.back();
    last_ = static_cast<int>(speeds_.size()) - 1;
    const int32_t low = speeds_.front(), high = speeds_.back();
    const bool tens = std::all_of(speeds_.begin(), speeds_.end(), [](int32_t v) { return v >= 0 && v % 10 == 0; });
    if (!tens || high > kMaxTableSpeed || speeds_.size() > static_cast<size_t>(std::numeric_limits<int16_t>::max()))
      return;
    byTen_.resize(static_cast<size_t>(high / 10) + 1);
    for (int32_t k = low / 10; k <= high / 10; ++k) byTen_[static_cast<size_t>(k)] = static_cast<int16_t>(Search(k * 10));
    table_ = byTen_.data();
  }
  // The last level whose speed is at most speed; -1 when level 0 is faster.
  [[gnu::always_inline]] int LastNotAbove(int32_t speed) const {
    // No levels: front_ and back_ are the largest speed, and last_ is -1.
    if (speed < front_) return -1;
    if (speed >= back_) return last_;
    if (!table_) return Search(speed);
    return table_[speed / 10];  // front_ <= speed < back_: within the table
  }
  // The first level whose speed is at least speed; last + 1 when none is.
  [[gnu::always_inline]] int FirstNotBelow(int32_t speed) const {
    if (speed == std::numeric_limits<int32_t>::min()) return 0;
    return LastNotAbove(speed - 1) + 1;
  }
  // How often the index has been built: a caller's tables made from the
  // same level table follow it by this count.
  int32_t Builds() const { return builds_; }

 private:
  // Beyond this the table would outgrow the caches it is meant to stay in.
  static constexpr int32_t kMaxTableSpeed = 1000000;
  int Search(int32_t speed) const {
    return static_cast<int>(std::upper_bound(speeds_.begin(), speeds_.end(), speed) - speeds_.begin()) - 1;
  }
  std::vector<int32_t> speeds_;  // levels 0..last
  std::vector<int16_t> byTen_;   // entry k: LastNotAbove(10 k), for 10 k up to the fastest level
  // The lookup's own copies of the ends, so that a lookup reads no vector.
  const int16_t* table_ = nullptr;  // byTen_'s entries, or null when speeds are searched
  int32_t front_ = std::numeric_limits<int32_t>::max(), back_ = std::numeric_limits<int32_t>::max();
  int last_ = -1;
  int32_t builds_ = 0;
};

// std::upper_bound over the sorted range [first, last), probing 1, 2, 4 ...
// places from the front before it halves: the same answer, found in a few
// steps when it lies near first (how far a short move can climb).
template <class T>
[[gnu::always_inline]] inline const T* UpperBoundFromFront(const T* first, const T* last, T value) {
  if (first == last || value < *first) return first;
  const T* known = first;  // *known <= value
  const T* hi = last;
  for (ptrdiff_t step = 1; last - known > step; step *= 2) {
    if (value < known[step]) {
      hi = known + step;
      break;
    }
    known += step;
  }
  return std::upper_bound(known + 1, hi, value);
}

// std::lower_bound over the sorted range [first, last), probing from the
// back: for a descent that ends near the top level.
template <class T>
const T* LowerBoundFromBack(const T* first, const T* last, T value) {
  if (first == last || last[-1] < value) return last;
  const T* hi = last - 1;  // *hi >= value
  const T* lo = first;
  for (ptrdiff_t step = 1; hi - first >= step; step *= 2) {
    if (hi[-step] < value) {
      lo = hi - step + 1;
      break;
    }
    hi -= step;
  }
  return std::lower_bound(lo, hi, value);
}
