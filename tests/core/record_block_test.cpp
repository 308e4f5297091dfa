// A block's storage as a value: blank records whether the storage is new or
// held records before, resizing that keeps what was there, deep copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Used storage is blanked as its slots are reached, not in a pass of its
// own: whichever way a block is looked at after some slots were put (with
// gaps, out of order, or none at all), the slots never written read blank and
// the written ones keep what was put.
TEST(RecordBlock, SlotsNeverWrittenReadBlankOnUsedStorageWhateverReadsThem) {
  using Block = RecordBlock<ElementRecord>;
  struct Reader {
    const char* name;
    std::vector<ElementRecord> (*read)(Block&);
  };
  const Reader readers[] = {
      {"index", [](Block& b) { std::vector<ElementRecord> v; for (size_t i = 0; i < b.size(); ++i) v.push_back(b[i]); return v; }},
      {"index from the end", [](Block& b) {
         std::vector<ElementRecord> v(b.size());
         for (size_t i = b.size(); i-- > 0;) v[i] = b[i];
         return v;
       }},
      {"const index", [](Block& b) { const Block& c = b; std::vector<ElementRecord> v; for (size_t i = 0; i < c.size(); ++i) v.push_back(c[i]); return v; }},
      {"data", [](Block& b) { return std::vector<ElementRecord>(b.data(), b.data() + b.size()); }},
      {"range", [](Block& b) { return std::vector<ElementRecord>(b.begin(), b.end()); }},
      {"copy", [](Block& b) { const Block c = b; return std::vector<ElementRecord>(c.begin(), c.end()); }},
      {"move", [](Block& b) { Block m = std::move(b); return std::vector<ElementRecord>(m.begin(), m.end()); }},
      {"resize", [](Block& b) { b.resize(b.size()); return std::vector<ElementRecord>(b.begin(), b.end()); }},
  };
  struct Fill {
    const char* name;
    std::vector<size_t> order;  // slots put, in this order
  };
  const Fill fills[] = {{"nothing", {}},        {"a prefix", {0, 1, 2}},   {"a late slot", {3}},
                        {"with a gap", {0, 2}}, {"backwards", {3, 1}},     {"twice", {1, 1, 0}}};
  for (const size_t n : {size_t{4}, size_t{16384}}) {
    for (const Reader& reader : readers) {
      for (const Fill& fill : fills) {
        Block b;
        b.assign(n, ElementRecord{});
        for (size_t i = 0; i < n; ++i) b[i] = Written(-1);  // what an earlier drawing left
        b.assign(n, ElementRecord{});
        std::vector<int32_t> want(n, 0);
        for (const size_t i : fill.order) {
          const size_t at = i * (n / 4);  // spread over a large block's pages
          EXPECT_EQ(b.Put(at, Written(static_cast<int32_t>(at) + 1)).x1, static_cast<int32_t>(at) + 1);
          want[at] = static_cast<int32_t>(at) + 1;
        }
        const std::vector<ElementRecord> seen = reader.read(b);
        ASSERT_EQ(seen.size(), n);
        size_t wrong = 0;
        for (size_t i = 0; i < n; ++i) {
          const ElementRecord& r = seen[i];
          const bool written = want[i] != 0;
          wrong += r.x1 != want[i] || r.type != (written ? kElLine : 0) || r.reserved[31] != (written ? 0xAB : 0);
        }
        EXPECT_EQ(wrong, 0u) << n << " records, " << fill.name << ", read by " << reader.name;
      }
    }
  }
}

// A slot reached while later ones are still to be blanked is read and
// changed in place; the blanking that follows leaves it as it is.
TEST(RecordBlock, ChangesToPutSlotsSurviveTheBlankingOfTheRest) {
  RecordBlock<ElementRecord> b;
  b.assign(8, ElementRecord{});
  for (size_t i = 0; i < 8; ++i) b[i] = Written(-1);
  b.assign(8, ElementRecord{});
  b.Put(0, Written(1));
  b.Put(1, Written(2));
  b[0].x2 = 5;  // the record before, changed as a run grows
  b.Put(2, Written(3)).type = kElPolygon;
  const RecordBlock<ElementRecord> copy = b;  // blanks the rest
  EXPECT_EQ(copy[0].x2, 5);
  EXPECT_EQ(copy[2].type, kElPolygon);
  EXPECT_EQ(copy[1].x1, 2);
  for (size_t i = 3; i < 8; ++i) EXPECT_EQ(copy[i].x1, 0) << i;
  b.Put(5, Written(6));  // put after the rest was blanked
  EXPECT_EQ(b[4].x1, 0);
  EXPECT_EQ(b[5].x1, 6);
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
