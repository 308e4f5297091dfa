// A block's storage as a value: blank records whether the storage is new or
// held records before, resizing that keeps what was there, deep copies.
#include <gtest/gtest.h>

#include <string>

#include "core/records/element_record.h"
#include "core/records/store_records.h"
#include "core/stores/record_block.h"

namespace {

// A heap-sized block and one the size of the element store's largest, which
// is a mapping of its own.
constexpr size_t kLengths[] = {4, 256, 16384};

bool IsBlankName(const DinLabelRecord& r) { return std::u16string(r.name.begin(), r.name.end()) == std::u16string(12, u' '); }

ElementRecord Written(int32_t x) {
  ElementRecord r;
  r.type = kElLine;
  r.x1 = x;
  r.reserved[31] = 0xAB;
  return r;
}

TEST(RecordBlock, BlankRecordsOnNewAndOnUsedStorage) {
  for (const size_t n : kLengths) {
    RecordBlock<ElementRecord> b;
    b.assign(n, ElementRecord{});
    ASSERT_EQ(b.size(), n);
    for (size_t i = 0; i < n; ++i) b[i] = Written(static_cast<int32_t>(i) + 1);
    // The same storage again, as a block that left memory is reused.
    b.assign(n, ElementRecord{});
    ASSERT_EQ(b.size(), n);
    size_t blank = 0;
    for (const ElementRecord& r : b) blank += r.type == 0 && r.x1 == 0 && r.reserved[31] == 0;
    EXPECT_EQ(blank, n) << n;

    RecordBlock<DinLabelRecord> labels;
    DinLabelRecord blankLabel;
    BlankDinLabelName(blankLabel);
    labels.assign(n, blankLabel);
    size_t named = 0;
    for (const DinLabelRecord& r : labels) named += IsBlankName(r);
    EXPECT_EQ(named, n) << n;
    for (DinLabelRecord& r : labels) r.name.fill(u'X');
    labels.assign(n, blankLabel);
    named = 0;
    for (const DinLabelRecord& r : labels) named += IsBlankName(r);
    EXPECT_EQ(named, n) << n;
  }
}

TEST(RecordBlock, ResizeKeepsTheFirstRecordsAndBlanksTheRest) {
  for (const size_t n : kLengths) {
    RecordBlock<ElementRecord> b;
    b.assign(n, ElementRecord{});
    for (size_t i = 0; i < n; ++i) b[i] = Written(static_cast<int32_t>(i) + 1);
    b.resize(n / 2);          // within the storage: the tail keeps its bytes
    b.resize(n);              // and must read blank again
    b.resize(2 * n + 3);      // into new storage
    ASSERT_EQ(b.size(), 2 * n + 3);
    for (size_t i = 0; i < b.size(); ++i) {
      const int32_t want = i < n / 2 ? static_cast<int32_t>(i) + 1 : 0;
      ASSERT_EQ(b[i].x1, want) << n << " slot " << i;
      ASSERT_EQ(b[i].reserved[31], i < n / 2 ? 0xAB : 0) << n << " slot " << i;
    }
  }
}

TEST(RecordBlock, CopiesAreDeepAndMovesLeaveNothingBehind) {
  for (const size_t n : kLengths) {
    RecordBlock<ElementRecord> a;
    a.assign(n, ElementRecord{});
    a[n - 1] = Written(7);
    RecordBlock<ElementRecord> copy = a;
    copy[n - 1].x1 = 8;
    EXPECT_EQ(a[n - 1].x1, 7);
    RecordBlock<ElementRecord> small;
    small.assign(1, Written(9));
    small = a;  // grows into storage of its own
    ASSERT_EQ(small.size(), n);
    EXPECT_EQ(small[n - 1].x1, 7);
    EXPECT_NE(small.data(), a.data());

    RecordBlock<ElementRecord> moved = std::move(a);
    EXPECT_EQ(moved[n - 1].x1, 7);
    EXPECT_EQ(a.size(), 0u);      // NOLINT(bugprone-use-after-move): the moved-from state is the point
    EXPECT_EQ(a.capacity(), 0u);  // NOLINT(bugprone-use-after-move)
  }
}

}  // namespace
