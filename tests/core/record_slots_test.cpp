// Slots of the text, technology and additional-technology tables, the
// machining order and the visible-technology test; the technology record's
// layout and its number and mask helpers.
#include <gtest/gtest.h>

#include <vector>

#include "core/records/byte_io.h"
#include "core/stores/record_slots.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/records/techno_record.h"
#include "core/techno_state.h"
#include "support/recording_ui.h"

namespace {

// Slots are numbered from 1 in these tables, and a count is one past the last slot handed out, so
// a test that fills slots 1 to 4 sets the count to 5. The reset on both sides of a test is needed
// because the tables, counts, layer flags and lathe mode are globals.
class RecordSlotsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetCoreState(); }
  void TearDown() override { ResetCoreState(); }
  // Writes the slot directly and leaves gTechnoCount alone, so the caller must raise the count
  // past its highest index. The sort key is derived here because number and layer alone do not
  // update it.
  void Techno(int16_t index, int16_t number, int16_t state, int16_t layer = 1) {
    TechnoRecord& t = gTechnoTable[static_cast<size_t>(index)];
    t.number = number;
    t.layer = layer;
    t.sortKey = TechnoSortKey(number, layer);
    t.slotState = state;
  }
  RecordingUi ui;
};

TEST_F(RecordSlotsTest, NewDrawingTablesAreEmptyAtFullSize) {
  // A stale count and a shortened table, so the reset has to restore both the size and the start
  // value 1.
  gTextCount = 9;
  gTextTable.resize(2);
  ResetRecordTables();
  EXPECT_EQ(gTextTable.size(), 501u);
  EXPECT_EQ(gTechnoTable.size(), 100u);
  EXPECT_EQ(gAddTechnoTable.size(), 2048u);
  EXPECT_EQ(gAddTechnoPoints.size(), 2048u);
  EXPECT_EQ(gTextCount, 1);
  EXPECT_EQ(gTextTableHasRoom, -1);
  EXPECT_EQ(gTechnoTableHasRoom, -1);
}

TEST_F(RecordSlotsTest, TextSlotsReuseEmptyEntriesThenGrowToTheLimit) {
  gTextCount = 5;
  for (int i = 1; i < 5; ++i) gTextTable[i] = "T" + std::to_string(i);
  // An empty string marks a text slot as reusable; taking it leaves the count at 5, whereas growth
  // raises it.
  gTextTable[3].clear();
  EXPECT_EQ(AllocTextSlot(), 3);
  EXPECT_EQ(gTextCount, 5);
  gTextTable[3] = "T3";
  EXPECT_EQ(AllocTextSlot(), 5);
  EXPECT_EQ(gTextCount, 6);
  EXPECT_TRUE(ui.boxes.empty());

  for (int i = 1; i < 498; ++i) gTextTable[i] = "x";
  gTextCount = 498;
  EXPECT_EQ(AllocTextSlot(), 498);
  EXPECT_EQ(gTextCount, 499);
  EXPECT_TRUE(ui.boxes.empty());
  gTextTable[498] = "x";
  // At the limit the request still returns an index, 499, but the count stays there and the room
  // flag drops to 0.
  EXPECT_EQ(AllocTextSlot(), 499);
  EXPECT_EQ(gTextCount, 499);
  EXPECT_EQ(gTextTableHasRoom, 0);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Textspeicher voll !!");
  EXPECT_EQ(ui.boxes[0].flags, kMbIconStop);
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
}

TEST_F(RecordSlotsTest, TechnologyTablesShowTheFullMessageAtEveryRequest) {
  for (int i = 1; i < 98; ++i) Techno(static_cast<int16_t>(i), static_cast<int16_t>(i), kSlotInUse);
  gTechnoCount = 98;
  EXPECT_EQ(AllocTechnoSlot(), 98);
  // The first refusal did not raise the count, so the second request ends at 98 again and shows a
  // second box.
  EXPECT_EQ(AllocTechnoSlot(), 98);
  EXPECT_EQ(gTechnoCount, 98);
  EXPECT_EQ(gTechnoTableHasRoom, 0);
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[1].prompt, "Technologiespeicher voll !!");
  // A free slot is taken before the limit matters.
  gTechnoTable[40].slotState = kSlotFree;
  EXPECT_EQ(AllocTechnoSlot(), 40);

  gAddTechnoCount = 2046;
  EXPECT_EQ(AllocAddTechnoSlot(), 2046);
  EXPECT_EQ(ui.boxes.back().prompt, "Technologiespeicher voll !!");
  EXPECT_EQ(gAddTechnoCount, 2046);
}

TEST_F(RecordSlotsTest, RemovedAdditionalTechnologyIsReusedOnlyOnceFree) {
  gAddTechnoCount = 3;
  gAddTechnoTable[1].slotState = kSlotRemoved;
  gAddTechnoTable[2].slotState = kSlotInUse;
  // The removed slot 1 is passed over and the table grows to slot 3, making the count 4.
  EXPECT_EQ(AllocAddTechnoSlot(), 3);
  gAddTechnoTable[3].slotState = kSlotInUse;
  gAddTechnoTable[1].slotState = kSlotFree;
  EXPECT_EQ(AllocAddTechnoSlot(), 1);
  EXPECT_EQ(gAddTechnoCount, 4);
}

TEST_F(RecordSlotsTest, SortTechnoIndexPutsUsedFirstByKey) {
  Techno(1, 30, kSlotInUse);
  Techno(2, 10, kSlotFree);
  Techno(3, 20, kSlotInUse);
  gTechnoCount = 4;
  std::vector<int16_t> order;
  SortTechnoIndex(order);
  ASSERT_EQ(order.size(), 4u);
  // Slot 2 has the smallest key, 10, but is free and so comes last. Entry 0 of the order is
  // skipped because slots start at 1.
  EXPECT_EQ((std::vector<int16_t>(order.begin() + 1, order.end())), (std::vector<int16_t>{3, 1, 2}));

  // Number 0 of layer 2 sorts after the listed numbers; equal keys keep index order.
  Techno(1, 0, kSlotInUse, 2);
  Techno(2, 5, kSlotInUse);
  Techno(3, 5, kSlotInUse);
  Techno(4, 1000, kSlotInUse);
  Techno(5, 999, kSlotInUse);
  gTechnoCount = 6;
  SortTechnoIndex(order);
  // The keys of slots 1 to 5 are 2000, 5, 5, 10000 and 999.
  EXPECT_EQ((std::vector<int16_t>(order.begin() + 1, order.end())), (std::vector<int16_t>{2, 3, 5, 1, 4}));

  gTechnoCount = 2;
  std::vector<int16_t> one;
  SortTechnoIndex(one);
  EXPECT_EQ(one.size(), 2u);
  EXPECT_EQ(one[1], 1);
}

TEST_F(RecordSlotsTest, HasNoVisibleTechno) {
  EXPECT_EQ(HasNoVisibleTechno(), -1);
  Techno(1, 1, kSlotInUse, 2);
  // Layer 3 is visible below, but this slot is free and must not count as a visible technology.
  Techno(2, 2, kSlotFree, 3);
  gTechnoCount = 3;
  gLayerFlags[2] = 2;  // hidden, selectable
  gLayerFlags[3] = 3;
  EXPECT_EQ(HasNoVisibleTechno(), -1);
  gLayerFlags[2] = 1;
  EXPECT_EQ(HasNoVisibleTechno(), 0);
}

// Feed and control voltage are checked by the round trip alone, the other fields by their byte
// positions.
TEST(TechnoRecord, FieldsLieAtTheirFileOffsets) {
  TechnoRecord t;
  t.sortKey = 0x0102;
  t.number = 7;
  t.layer = 3;
  t.slotState = 2;
  t.controlVoltage = 12.5f;
  t.feed = 5.0f;
  t.spindleRpm = 24000;
  t.further188 = {1, 2, 3, 4};
  uint8_t bytes[TechnoRecord::kSize] = {};
  EncodeRecord(t, bytes);
  EXPECT_EQ(GetI16LE(bytes + 0), 0x0102);
  EXPECT_EQ(GetI16LE(bytes + 2), 7);
  EXPECT_EQ(GetI16LE(bytes + 4), 3);
  EXPECT_EQ(GetI16LE(bytes + 76), 2);
  EXPECT_EQ(GetI32LE(bytes + 180), 24000);
  EXPECT_EQ(bytes[188], 1);
  EXPECT_EQ(bytes[191], 4);
  TechnoRecord back;
  DecodeRecord(bytes, back);
  EXPECT_EQ(back.feed, 5.0f);
  EXPECT_EQ(back.controlVoltage, 12.5f);
  EXPECT_EQ(back.further188, t.further188);
}

TEST(TechnoRecord, SortKeys) {
  // Number 0 takes its key from the layer, 3 * 1000; number 7 ignores its layer; 30000 is held at
  // the int16_t maximum.
  EXPECT_EQ(TechnoSortKey(0, 3), 3000);
  EXPECT_EQ(TechnoSortKey(1000, 5), 10000);
  EXPECT_EQ(TechnoSortKey(7, 9), 7);
  EXPECT_EQ(TechnoSortKey(30000, 1), 32767);
}

TEST_F(RecordSlotsTest, TechnoNumberSearch) {
  Techno(1, 5, kSlotRemoved);
  gTechnoCount = 2;
  EXPECT_EQ(IsTechnoNumberFree(5), -1);
  Techno(1, 0, kSlotInUse, 3);
  // Number 0 on layer 3 occupies 3000, its sort key, although no technology has that number.
  EXPECT_EQ(IsTechnoNumberFree(3000), 0);

  struct Case {
    std::vector<int16_t> numbers;  // used technologies besides number 0 on layer 3
    int16_t layer;
    int16_t lathe;
    int16_t result;
  };
  // While number 0 is unused on the layer, the answer is 0. Otherwise it is one above the highest
  // used number whose successor is still free below 1000: 7 gives 8, while with 5, 998 and 999
  // used the top run is full and 5 gives 6. With only 998 and 999 the search falls back to 1. The
  // lathe rows follow the same rule.
  const Case cases[] = {
      {{1, 2, 7}, 3, 0, 8},
      {{1, 2, 7}, 4, 0, 0},
      {{998, 999}, 3, 0, 1},
      {{5, 998, 999}, 3, 0, 6},
      {{}, 3, -1, 1},
      {{1}, 4, -1, 0},
  };
  for (const Case& c : cases) {
    ResetRecordTables();
    Techno(1, 0, kSlotInUse, 3);
    // Slot 1 holds number 0 of layer 3, so the listed numbers start at slot 2 and i ends as the
    // count.
    int16_t i = 2;
    for (int16_t n : c.numbers) Techno(i++, n, kSlotInUse);
    gTechnoCount = i;
    gLatheMode = c.lathe;
    EXPECT_EQ(NextFreeTechnoNumberForLayer(c.layer), c.result) << c.numbers.size() << " layer " << c.layer;
  }
}

TEST(TechnoMasks, InvertAndSetBits) {
  int16_t m = 0x0FFF;
  // In an inverted mask a nonzero value clears the bit. Clearing also drops the high byte, 0x0FFF
  // to 0x00F7, while setting a bit keeps it, 0x0100 to 0x0101.
  SetInvertedMaskBit(3, -1, m);
  EXPECT_EQ(m, 0x00F7);
  m = 0x0100;
  SetInvertedMaskBit(0, 0, m);
  EXPECT_EQ(m, 0x0101);
  m = 0x0105;
  SetMaskBit(2, 0, m);
  EXPECT_EQ(m, 0x0001);
  m = 0x0001;
  SetMaskBit(4, 1, m);
  EXPECT_EQ(m, 0x0011);
  EXPECT_EQ(InvertLowByte(0x01FE), 1);
  EXPECT_EQ(InvertLowByte(255), 0);
  EXPECT_EQ(MakeAddTechnoDefault().relaysAtPosition, 255);
  EXPECT_EQ(MakeAddTechnoDefault().technoNumber, 1);
}

}  // namespace
