// The technology a new marker starts from, field by field, by the type of
// the picked element, the mode and the technologies already there; and the
// free numbers it is given.
#include <gtest/gtest.h>

#include "core/records/next_techno_number.h"
#include "core/state.h"
#include "core/techno_state.h"
#include "drawing/commands/marker_commands.h"
#include "drawing_fixture.h"
#include "files/state.h"
#include "machine/settings_names.h"
#include "startup/state.h"
#include "startup/techno_state.h"

namespace {

// Checks the record NewTechnoForElement builds for a picked element and the number
// NextFreeTechnoNumber hands out. The fixture gives the three default records different feeds, so
// the feed of a result tells which defaults were copied. The tests fill gTechnoTable through
// UseTechno, set the lathe globals and read the result back. Those globals outlive a test, so
// TearDown returns the flags, the table and the count to an empty milling state.
class MarkerTechnoTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    gTechnoDefaultMill = TechnoRecord{};
    gTechnoDefaultMill.feed = 1000;
    // Both low bits are set, so a change shows: the lathe rows built on these defaults expect 2,
    // the milling rows 3.
    gTechnoDefaultMill.millingFlags = 3;
    gTechnoDefaultStlMill = TechnoRecord{};
    gTechnoDefaultStlMill.feed = 2000;
    gTechnoDefaultStlTurn = TechnoRecord{};
    gTechnoDefaultStlTurn.feed = 3000;
    gMachiningUnit = 2;
    gStockOuterRadius = 1250;
  }
  void TearDown() override {
    gLatheMode = 0;
    gMachineIsLathe = 0;
    gTechnoCount = 1;
    gTechnoTable.assign(100, TechnoRecord{});
    DrawingTest::TearDown();
  }
  // Fills one slot as a technology in use. The count only grows, to one past the highest slot
  // filled: index 1 in an emptied table gives 2, as slot 0 is counted but not used.
  static void UseTechno(int16_t index, int16_t number, int16_t layer, int32_t safety = 0) {
    TechnoRecord& t = gTechnoTable[static_cast<size_t>(index)];
    t.number = number;
    t.layer = layer;
    t.sortKey = TechnoSortKey(number, layer);
    t.slotState = kSlotInUse;
    t.safetyDistance = safety;
    gTechnoCount = static_cast<int16_t>(std::max<int>(gTechnoCount, index + 1));
  }
};

TEST_F(MarkerTechnoTest, NewTechnologyByPickedType) {
  struct Case {
    const char* name;
    int16_t type;
    bool lathe, latheMachine;
    float feed;             // which defaults
    // Number 0 stands for the layer's single part and has 1000 times the layer as its key, 3000
    // for layer 3; the listed number 1 has the key 1.
    int16_t number, key, machiningKind, targetKind, threadFlag, millingFlags;
    int32_t totalDepth;
  };
  // Layer 3 of the picked element; technology 1 exists on layer 1 (number 5).
  const Case cases[] = {
      {"a line, milling: its layer's single part", kElLine, false, false, 1000, 0, 3000, 0, 0, 0, 3, 0},
      {"a rectangular zone", kElZoneRectangle, false, false, 1000, 0, 3000, 0, 1, 0, 3, 0},
      {"a circular zone", kElZoneCircle, false, false, 1000, 0, 3000, 0, 2, 0, 3, 0},
      {"an edge contour", kElEdgeContour, false, false, 1000, 0, 3000, 0, 4, 0, 3, 0},
      {"a thread gets the thread flag", kElThread, false, false, 1000, 0, 3000, 0, 0, 1, 3, 0},
      {"an STL zone, milling: the next listed number", kElZoneStl, false, false, 2000, 1, 1, 0, 3, 0, 0, 0},
      {"an STL zone, lathe: the turning defaults", kElZoneStl, true, false, 3000, 1, 1, 0, 3, 0, 0, 0},
      {"lathe mode on a mill, a line: kind 64, number 1 of the block", kElLine, true, false, 1000, 1, 1, 64, 0, 0, 2,
       1250},
      {"lathe mode, a circle: the next listed number", kElCircle, true, false, 1000, 1, 1, 0, 0, 0, 2, 1250},
      {"lathe machine, a line: the next listed number", kElLine, true, true, 1000, 1, 1, 0, 0, 0, 2, 1250},
      {"lathe, parting", kElParting, true, true, 1000, 1, 1, 128, 0, 0, 2, 1250},
  };
  for (const Case& c : cases) {
    gTechnoTable.assign(100, TechnoRecord{});
    gTechnoCount = 1;
    // Number 5 is taken but 1 is free, so the rows that take the next listed number expect 1, not
    // 6.
    UseTechno(1, 5, 1, 250);
    gLatheMode = c.lathe ? -1 : 0;
    gMachineIsLathe = c.latheMachine ? -1 : 0;
    ElementRecord picked = Element(c.type, 0, 0, 100, 0);
    picked.layer = 3;
    const TechnoRecord t = NewTechnoForElement(picked);
    EXPECT_EQ(t.feed, c.feed) << c.name;
    EXPECT_EQ(t.number, c.number) << c.name;
    EXPECT_EQ(t.sortKey, c.key) << c.name;
    EXPECT_EQ(t.layer, 3) << c.name;
    EXPECT_EQ(t.machiningKind, c.machiningKind) << c.name;
    EXPECT_EQ(t.targetKind, c.targetKind) << c.name;
    EXPECT_EQ(t.isThread, c.threadFlag) << c.name;
    EXPECT_EQ(t.millingFlags, c.millingFlags) << c.name;
    EXPECT_EQ(t.totalDepth, c.totalDepth) << c.name;
    EXPECT_EQ(t.machiningUnit, 2) << c.name;
    // The defaults hold 0 here, so 250 can only come from slot 1, although that technology lies on
    // another layer.
    EXPECT_EQ(t.safetyDistance, 250) << c.name << ": from the first technology";
  }
}

TEST_F(MarkerTechnoTest, FirstTechnologyKeepsTheDefaultSafetyDistance) {
  gTechnoDefaultMill.safetyDistance = 77;
  const TechnoRecord t = NewTechnoForElement(Element(kElLine, 0, 0, 100, 0));
  EXPECT_EQ(t.safetyDistance, 77);
  EXPECT_EQ(t.number, 0);
  EXPECT_EQ(t.sortKey, 1000);
}

TEST_F(MarkerTechnoTest, NextFreeNumberOfTheListedRange) {
  struct Case {
    const char* name;
    std::vector<int16_t> numbers;
    int16_t next;
  };
  // Gaps above 1 are not filled: {1, 2, 9} gives 10 although 3 is free. 1500 and 0 do not count
  // towards the highest number, so their rows give 2.
  const Case cases[] = {
      {"none", {}, 1},
      {"1 free while others are used", {4, 7}, 1},
      {"one above the highest", {1, 2, 9}, 10},
      {"inverse numbers do not count", {1, 1500}, 2},
      {"a layer's single part does not count", {0, 1}, 2},
  };
  for (const Case& c : cases) {
    gTechnoTable.assign(100, TechnoRecord{});
    gTechnoCount = 1;
    for (size_t i = 0; i < c.numbers.size(); ++i) UseTechno(static_cast<int16_t>(i + 1), c.numbers[i], 2);
    EXPECT_EQ(NextFreeTechnoNumber(), c.next) << c.name;
  }
  // A removed technology leaves its number free.
  gTechnoTable.assign(100, TechnoRecord{});
  gTechnoCount = 1;
  UseTechno(1, 1, 2);
  // The count stays 2 and the record keeps its number 1, so only the slot state tells the search
  // that 1 is free again.
  gTechnoTable[1].slotState = kSlotRemoved;
  EXPECT_EQ(NextFreeTechnoNumber(), 1);
}

}  // namespace
