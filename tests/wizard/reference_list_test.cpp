// The reference-point list: one entry per element or run in store order,
// deleted records and types without a title left out, also across blocks.
#include <gtest/gtest.h>

#include "core/records/element_record.h"
#include "core/state.h"
#include "support/element_store_fixture.h"
#include "wizard/reference_list.h"
#include "wizard_elements.h"

namespace {

ElementRecord Element(int16_t type, int32_t runSeq = 0, int16_t deleted = kElementPresent) {
  return WizardTestElement(type, runSeq, deleted);
}

class ReferenceList : public ElementStoreTest {
 protected:
  void Run(int16_t type, int parts) {
    for (int k = 1; k <= parts; ++k) AppendElement(Element(type, k));
  }
  std::vector<std::pair<int32_t, int16_t>> Listed() {
    std::vector<std::pair<int32_t, int16_t>> out;
    for (const WizardReferenceEntry& e : CollectWizardReferenceEntries()) out.push_back({e.element, e.type});
    return out;
  }
};

TEST_F(ReferenceList, AnEmptyDrawingListsNothing) { EXPECT_TRUE(CollectWizardReferenceEntries().empty()); }

TEST_F(ReferenceList, ARunIsOneEntryAtItsLastRecord) {
  Run(4, 5);                  // 1..5
  AppendElement(Element(1));  // 6
  Run(4, 2);                  // 7..8, a polygon of its own
  Run(9, 3);                  // 9..11
  using P = std::pair<int32_t, int16_t>;
  EXPECT_EQ(Listed(), (std::vector<P>{{5, 4}, {6, 1}, {8, 4}, {11, 9}}));
}

TEST_F(ReferenceList, DeletedAndUntitledElementsAreLeftOut) {
  AppendElement(Element(2));                           // 1
  AppendElement(Element(3, 0, kElementDeletedUndoable));  // 2
  for (int16_t t : {22, 24, 27, 28, 33, 43, 45, 52}) AppendElement(Element(t));  // 3..10
  AppendElement(Element(44));  // 11
  AppendElement(Element(23));  // 12
  using P = std::pair<int32_t, int16_t>;
  EXPECT_EQ(Listed(), (std::vector<P>{{1, 2}, {11, 44}, {12, 23}}));
}

// The smallest blocks hold 256 records: a drawing of several blocks is
// listed whole, a run across a block edge once.
TEST_F(ReferenceList, ADrawingOfSeveralBlocksIsListedWhole) {
  for (int i = 0; i < 250; ++i) AppendElement(Element(1));
  Run(11, 20);  // 251..270, across the edge
  for (int i = 0; i < 300; ++i) AppendElement(Element(8));
  const std::vector<WizardReferenceEntry> entries = CollectWizardReferenceEntries();
  ASSERT_EQ(entries.size(), 551u);
  EXPECT_EQ(entries[250].element, 270);
  EXPECT_EQ(entries[250].type, 11);
  EXPECT_EQ(entries.back().element, gElementCount - 1);
}

TEST(ReferenceTitles, TheTitlesOfTheListedTypes) {
  EXPECT_EQ(WizardReferenceTitleId(1), 1224);
  EXPECT_EQ(WizardReferenceTitleId(44), 4441);
  EXPECT_EQ(WizardReferenceTitleId(22), 0);
  EXPECT_EQ(WizardReferenceTitleId(0), 0);
}

}  // namespace
