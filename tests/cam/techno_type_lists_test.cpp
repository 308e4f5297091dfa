// The machining-type and path-correction lists of the standard technology
// dialogs, what their handlers store in the record, the direction caption
// and tabs of the turning dialog, the helix fields and the sort position.
#include <gtest/gtest.h>

#include "cam/techno/machining_type_lists.h"
#include "cam/techno/state.h"
#include "cam/techno/techno_filler.h"
#include "core/state.h"
#include "core/techno_state.h"
#include "files/state.h"
#include "techno_fixture.h"

namespace {

// Checks which entries the technology dialogs offer, select and write back, using widget models
// instead of real windows. Each test prepares global mode and table state, passes a record through
// Fill, then compares the model's text lines and the global edit record. Filling is not read-only:
// it can replace a kind or correction the lists do not offer, so the tests read gEditTechno and
// not the record they passed in. The mode globals must be set before Fill, which uses gLatheMode
// to choose the model it returns.
class TechnoTypeListTest : public TechnoTest {
 protected:
  TechnoDialogModel& Fill(const TechnoRecord& r) {
    gEditTechno = r;
    FillTechnoDialog();
    return gLatheMode != 0 ? frmTechnoZudida : frmTechnoRel7;
  }
};

struct ListCase {
  // Shown by SCOPED_TRACE, so a failing row can be told from the others in the same loop.
  const char* name;
  bool turning;
  int16_t lathe;
  int32_t bore;  // gStockInnerRadius
  // The record going in. Number 5 gives the full milling list, 0 the layer list and 1000 only
  // "Invers"; a targetKind other than 0 replaces the contour kinds with the zone or edge line
  // entries.
  int16_t number, targetKind, kind, correction;
  // Only the listed widgets are compared, so a row may leave out what another row already covers.
  // The initializer list does not own its strings: they live as long as the array it was
  // initialized in, so a copy of a row must not outlive that array.
  std::initializer_list<std::string> lines;
  // Expected after filling alone, with no user choice. Milling kind 16 is not offered, so entry 0
  // is selected and kind 0 stored, while correction 3 stays.
  int16_t storedKind, storedCorrection;
};

TEST_F(TechnoTypeListTest, ListsAndSelectionsByModeMachineNumberAndKind) {
  // A single "Automatisch" entry does not settle what is stored: the layer pocket's correction 1
  // becomes 0, but "Invers" keeps its 2.
  const ListCase cases[] = {
      {"milling open path", false, 0, 0, 5, 0, 3, 2,
       {"Combo1(0) items Einzelteil | Bahn offen | Bahn geschlossen | Sackloch | Stufenbohrung | "
        "Tasche winkelparallel | Tasche konturparallel",
        "Combo1(0) selected 1", "Combo1(1) items Keine | Links | Rechts", "Combo1(1) selected 2"},
       3, 2},
      {"milling layer part", false, 0, 0, 0, 0, 0, 0,
       {"Combo1(0) items Einzelteil/Bahn | Sackloch | Stufenbohrung | Tasche winkelparallel | Tasche konturparallel",
        "Combo1(0) selected 0", "Combo1(1) items Keine | Innen | Außen"},
       1, 0},
      {"milling layer pocket", false, 0, 0, 0, 0, 32, 1, {"Combo1(0) selected 4", "Combo1(1) items Automatisch"}, 32, 0},
      {"milling kind outside the list", false, 0, 0, 5, 0, 16, 3,
       {"Combo1(0) selected 0", "Combo1(1) items Keine | Innen/Links | Außen/Rechts | Tiefloch innen | Tiefloch außen",
        "Combo1(1) selected 3"},
       0, 3},
      {"milling closed path, deep hole correction", false, 0, 0, 5, 0, 1, 4,
       {"Combo1(0) selected 2", "Combo1(1) items Keine | Innen | Außen", "Combo1(1) selected 0"}, 1, 0},
      {"milling invers", false, 0, 0, 1000, 0, 3, 2,
       {"Combo1(0) items Invers", "Combo1(0) selected 0", "Combo1(1) items Automatisch"}, 3, 2},
      {"milling rectangular zone", false, 0, 0, 5, 1, 1, 3,
       {"Combo1(0) items Parallel zum Schnitt | Senkrecht zum Schnitt", "Combo1(0) selected 1",
        "Combo1(1) items Positivform mit Fräserkorrektur | Negativform mit Fräserkorrektur | "
        "Positivform ohne Fräserkorrektur | Negativform ohne Fräserkorrektur",
        "Combo1(1) selected 3"},
       1, 3},
      {"milling circular zone", false, 0, 0, 5, 2, 2, 0,
       {"Combo1(0) items Kreis-Methode von außen | Kreis-Methode von innen | Winkel-Methode", "Combo1(0) selected 2"},
       2, 0},
      {"milling edge line", false, 0, 0, 5, 4, 1, 0,
       {"Combo1(0) items Positivform | Negativform", "Combo1(0) selected 1", "Combo1(1) items Automatisch"}, 1, 0},
      {"lathe, solid stock, new technology", true, -1, 0, 1, 0, 0, 0,
       {"Combo1(0) items Drehkontur Aussen | Drehkontur Plan | Gewindedrehen | Abstechen/Einstechen",
        "Combo1(0) selected 0", "Label2(3) caption Drehrichtung :", "Combo1(1) items Keine | Automatisch"},
       64, 0},
      {"lathe, bored stock, drilling", true, -1, 500, 1, 0, 512, 5,
       {"Combo1(0) items Drehkontur Aussen | Drehkontur Innen | Drehkontur Plan | Gewindedrehen | "
        "Abstechen/Einstechen | Bohren",
        "Combo1(0) selected 5", "Combo1(1) selected 1"},
       512, 1},
      {"lathe, parting off", true, -1, 0, 2, 0, 128, 2,
       {"Combo1(0) selected 3", "Combo1(1) items Rechts | Links", "Combo1(1) selected 0",
        "Label2(3) caption Drehrichtung :"},
       128, 0},
      {"lathe, thread", true, -1, 0, 2, 0, 16, 1,
       {"Combo1(0) selected 2", "Combo1(1) items Automatisch", "Label2(3) caption Fräsrichtung :"}, 16, 1},
      {"turning on a milling machine, kind outside the list", true, 0, 0, 5, 0, 7, 0,
       {"Combo1(0) selected 2", "Combo1(1) items Keine | Innen/Links | Außen/Rechts | Tiefloch innen | Tiefloch außen",
        "Label2(3) caption Fräsrichtung :"},
       0, 0},
      {"turning on a milling machine, outside contour", true, 0, 0, 5, 0, 64, 3,
       {"Combo1(0) selected 0", "Combo1(1) items Keine | Automatisch", "Combo1(1) selected 1",
        "Label2(3) caption Drehrichtung :"},
       64, 1},
  };
  for (const ListCase& k : cases) {
    SCOPED_TRACE(k.name);
    // The fixture is set up once for the whole loop, so each row has to clear the dialog state
    // left by the row before.
    ResetTechnoDialogState();
    gLatheMode = k.turning ? -1 : 0;
    gMachineIsLathe = k.lathe;
    gStockInnerRadius = k.bore;
    TechnoRecord r = StandardRecord(k.number);
    r.targetKind = k.targetKind;
    r.machiningKind = k.kind;
    r.pathCorrection = k.correction;
    ExpectLines(Fill(r), k.lines);
    // Compared with the global copy, since Fill leaves r itself unchanged.
    EXPECT_EQ(gEditTechno.machiningKind, k.storedKind);
    EXPECT_EQ(gEditTechno.pathCorrection, k.storedCorrection);
  }
}

TEST_F(TechnoTypeListTest, TheUsersChoiceIsStoredInTheRecord) {
  TechnoDialogModel& w = Fill(StandardRecord(5));
  w.Select("Combo1(0)", 1);  // "Bahn offen"
  EXPECT_EQ(gEditTechno.machiningKind, 3);
  ExpectLines(w, {"Combo1(1) items Keine | Links | Rechts"});
  // Index 2 is "Rechts" in the open path's list.
  w.Select("Combo1(1)", 2);
  EXPECT_EQ(gEditTechno.pathCorrection, 2);
  w.Select("Combo1(0)", 3);  // "Sackloch": the hole keeps its correction
  EXPECT_EQ(gEditTechno.machiningKind, 2);
  EXPECT_EQ(gEditTechno.pathCorrection, 2);
  // The selected index and the stored correction differ here: the only entry has index 0 while the
  // record still holds 2.
  ExpectLines(w, {"Combo1(1) items Automatisch", "Combo1(1) selected 0"});
}

TEST_F(TechnoTypeListTest, TurningOnAMillingMachineDropsTheDispensingTabsForTurningKinds) {
  gLatheMode = -1;
  TechnoRecord r = StandardRecord(5);
  r.machiningKind = 64;
  TechnoDialogModel& w = Fill(r);
  ExpectLines(w, {"TabStrip1 items Bearbeitung | Steuerung | Mindermengen-Dosierung"});
  // Index 3, where the milling dialog has 1, because two turning entries come first in this list.
  w.Select("Combo1(0)", 3);  // "Bahn offen": both tabs come back in place
  ExpectLines(w, {"TabStrip1 items Bearbeitung | Eintauchen | Steuerung | Mindermengen-Dosierung | "
                  "Punkt-/Bahn-Dosierung",
                  "Label2(3) caption Fräsrichtung :"});
}

TEST_F(TechnoTypeListTest, LeavingAnInsideContourTurnsTheDirectionFlagOn) {
  gLatheMode = -1;
  TechnoRecord r = StandardRecord(5);
  r.machiningKind = 256;  // not offered without a lathe: "Einzelteil" is chosen
  // Starts with bit 0 clear, so the 1 found below must come from filling the dialog.
  r.millingFlags = 0;
  TechnoDialogModel& w = Fill(r);
  EXPECT_EQ(gEditTechno.machiningKind, 0);
  EXPECT_EQ(gEditTechno.millingFlags & 1, 1);
  ExpectLines(w, {"Combo2 selected 1"});
  w.Select("Combo1(0)", 0);  // to the outside contour: off again
  EXPECT_EQ(gEditTechno.millingFlags & 1, 0);
  ExpectLines(w, {"Combo2 selected 0"});
}

TEST_F(TechnoTypeListTest, HelixFieldShowsTheOverlapAsOneHundredLessThePercentage) {
  TechnoRecord r = StandardRecord(5);
  r.helixOn = 1;
  // 100 - 30 gives the 70 shown.
  r.helixRadiusPercent = 30;
  ExpectLines(Fill(r), {"chkUseHelix value 1", "silgHelixRadPercent value 70"});
}

TEST_F(TechnoTypeListTest, SortPositionCountsUsedTechnologiesWithSmallerKeys) {
  ExpectLines(Fill(StandardRecord(5)), {"sivbLB1 caption 1", "sidbEdit1(0) enabled 1"});
  EXPECT_EQ(gEditTechnoPosition, 1);

  for (int16_t key : {2, 7, 3000}) AddUsedTechnology(key);
  // Written at gTechnoCount, the next free slot, with the count raised afterwards; the slot then
  // lies within the counted range and only its state marks it as removed.
  gTechnoTable[static_cast<size_t>(gTechnoCount)] = StandardRecord(1);
  gTechnoTable[static_cast<size_t>(gTechnoCount)].slotState = kSlotRemoved;  // deleted: not counted
  ++gTechnoCount;
  // Only key 2 is smaller, so the position is 1 + 1; the equal key 7 does not count.
  EXPECT_EQ(TechnoSortPosition(7), 2);
  // Position 4 means that all three used keys, even 3000, sort before this number 0 record. A
  // plain key of 9 would give 3.
  ExpectLines(Fill(StandardRecord(0, 9)), {"sivbLB1 caption 4", "sidbEdit1(0) enabled 0"});
  EXPECT_EQ(gEditTechnoPosition, 4);
}

}  // namespace
