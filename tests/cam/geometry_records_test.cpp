// Path segment records as the linker's temporary file holds them, the list
// operations, the one store walker and the control-character cleaning.
#include <gtest/gtest.h>

#include "cam/toolpaths/path_segment.h"
#include "core/stores/store_walk.h"
#include "core/stores/stores.h"
#include "core/text/strings.h"
#include "geometry_fixture.h"

namespace {

// Checks the byte image of path segment lists, the compaction of those lists, the walk over the
// paged element store and the blanking of control characters. Segment lists are a vector plus the
// index of the last record, and the operations pass both along. The walk tests clean the block
// flags first and then read from them which blocks a walk has touched.
TEST(PathSegments, ImagesRoundTripByteForByteWithTheFixedLayout) {
  std::vector<PathSegmentRecord> list;
  int32_t last = -1;
  AppendPathSegment(list, last, {kSegArcCcw, 3, 0, -1, 2, 0x01020304, -5, 70000, -80000});
  AppendPathSegment(list, last, {kSegEmpty, 0, 0, 0, 0, 0, 0, 0, 0});
  AppendPathSegment(list, last, {kSegLine, 0, 2, 10, 10, 0, 0, 10, 10});
  EXPECT_EQ(last, 2);
  // The vector has room for 100 records while three are filled, so last and not size() tells where
  // the list ends.
  EXPECT_EQ(list.size(), 100u);
  const std::vector<uint8_t> bytes = EncodePathSegments(list, last);
  // Three records of 32 bytes; the unused room is not encoded.
  ASSERT_EQ(bytes.size(), 96u);
  // kind, quadrant code, contour number and the centre's x of the first record, little-endian.
  EXPECT_EQ(bytes[0], 3);
  EXPECT_EQ(bytes[1], 0);
  EXPECT_EQ(bytes[2], 3);
  EXPECT_EQ(bytes[4], 0);
  EXPECT_EQ((std::array<uint8_t, 4>{bytes[8], bytes[9], bytes[10], bytes[11]}),
            (std::array<uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ((std::array<uint8_t, 4>{bytes[16], bytes[17], bytes[18], bytes[19]}),
            (std::array<uint8_t, 4>{0x04, 0x03, 0x02, 0x01}));
  // The second record starts at byte 32 with its kind, and kSegEmpty appears there as a 16-bit -1.
  EXPECT_EQ(bytes[32], 0xFF);
  EXPECT_EQ(bytes[33], 0xFF);
  std::vector<PathSegmentRecord> back;
  int32_t backLast = 0;
  DecodePathSegments(bytes, back, backLast);
  ASSERT_EQ(backLast, 2);
  for (int32_t i = 0; i <= 2; ++i) EXPECT_EQ(back[static_cast<size_t>(i)], list[static_cast<size_t>(i)]);
  EXPECT_EQ(EncodePathSegments(back, backLast), bytes);
  EXPECT_TRUE(EncodePathSegments(list, -1).empty());
}

TEST(PathSegments, CompactionKeepsKindsOneToThreeInOrder) {
  std::vector<PathSegmentRecord> list;
  int32_t last = -1;
  for (const int16_t kind : {kSegEmpty, kSegLine, kSegRapid, kSegArcCw, kSegRapidFirst, kSegArcCcw, kSegFullCircleCw})
    AppendPathSegment(list, last, {kind, 0, 0, kind, 0, 0, 0, 0, 0});
  last = CompactPathSegments(list, last);
  ASSERT_EQ(last, 2);
  EXPECT_EQ(list[0].kind, kSegLine);
  EXPECT_EQ(list[1].kind, kSegArcCw);
  EXPECT_EQ(list[2].kind, kSegArcCcw);
}

class StoreWalkTest : public GeometryTest {};

TEST_F(StoreWalkTest, OnlyBlocksWithChangedRecordsAreWrittenBack) {
  for (int k = 0; k < 30; ++k) Line(k, 0, k, 1);  // four blocks of 8
  // Blocks still waiting to be written are saved before the flags are cleaned, so a dirty flag
  // seen later comes from the walk.
  SaveHeldPagedBlocks(gElementStore);
  for (char& f : gElementStore.blockFlags) f = kBlockClean;
  std::vector<int32_t> seen;
  const uint64_t changesBefore = PagedStore<ElementRecord>::changes;
  const WalkResult walk = WalkPagedRecords(gElementStore, 3, 30, [&](ElementRecord& r, int32_t i) {
    seen.push_back(i);
    // The line with x1 = 20 has index 21, and 21 / 8 puts it in block 2, the one block expected
    // dirty.
    if (r.x1 != 20) return WalkStep::kNext;
    r.state = -1;
    return WalkStep::kChanged;
  });
  EXPECT_EQ(walk.changed, 1);
  EXPECT_GT(PagedStore<ElementRecord>::changes, changesBefore);
  // Both bounds belong to the walk: 3 to 30 are 28 records.
  ASSERT_EQ(seen.size(), 28u);
  EXPECT_EQ(seen.front(), 3);
  EXPECT_EQ(seen.back(), 30);
  EXPECT_EQ(gElementStore.blockFlags, (std::vector<char>{kBlockClean, kBlockClean, kBlockDirty, kBlockClean}));
  EXPECT_EQ(ElementAt(21).state, -1);
  // A walk that changes nothing leaves the counter (and every block) alone.
  const uint64_t changesAfter = PagedStore<ElementRecord>::changes;
  WalkPagedRecords(gElementStore, 1, 30, [](ElementRecord&, int32_t) { return WalkStep::kNext; });
  EXPECT_EQ(PagedStore<ElementRecord>::changes, changesAfter);
  // A stop ends the walk where it says.
  const WalkResult stop = WalkPagedRecords(gElementStore, 1, 30, [](ElementRecord& r, int32_t) {
    return r.x1 == 9 ? WalkStep::kStop : WalkStep::kNext;
  });
  EXPECT_EQ(stop.stoppedAt, 10);
  // Clearing the states touches the one block that held a selection.
  for (char& f : gElementStore.blockFlags) f = kBlockClean;
  ResetAllElementStates();
  EXPECT_EQ(gElementStore.blockFlags, (std::vector<char>{kBlockClean, kBlockClean, kBlockDirty, kBlockClean}));
}

TEST(ControlChars, BecomeBlanksAndEverythingElseStays) {
  EXPECT_EQ(ControlCharsToBlanks("G01\tX10\r\n"), "G01 X10  ");
  // The length is given because a plain literal would end at the zero byte.
  EXPECT_EQ(ControlCharsToBlanks(std::string("a\0b", 3)), "a b");
  // Where char is signed, the bytes of the umlauts are negative, so a plain comparison with the
  // blank would wrongly replace them.
  EXPECT_EQ(ControlCharsToBlanks("Größe ~"), "Größe ~");
  EXPECT_EQ(ControlCharsToBlanks(""), "");
}

}  // namespace
