// The undo point over a real element store: each kind of undo, the markers,
// the visible window, the table entries and the prompt shown meanwhile.
#include <gtest/gtest.h>

#include "core/techno_state.h"
#include "support/element_store_fixture.h"

#include <vector>

#include "core/state.h"
#include "core/services/status_bar.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/services/view_hooks.h"
#include "platform/system_figures.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"
#include "support/test_ports.h"

namespace {

class RecordingView final : public ViewHooks {
 public:
  RecordingView() { ViewHooksPort().Install(this); }
  ~RecordingView() override { ViewHooksPort().Install(&DefaultTestPorts().view); }
  void RedrawDrawing() override { calls.push_back("redraw"); }
  void ApplyDrawFrame() override { calls.push_back("frame"); }
  void UpdateZeroPointTools() override { calls.push_back("tools " + std::to_string(gMarkerFlags)); }
  void RedrawSurfSchnittView() override { calls.push_back("section redraw"); }
  void SetSurfSchnittStatusPrompt(const std::string& text) override {
    calls.push_back("section prompt " + text);
    sectionPrompt = text;
  }
  std::string SurfSchnittStatusPrompt() override { return sectionPrompt; }
  void SetBusyPointer(bool busy) override { calls.push_back(busy ? "busy" : "normal"); }
  std::vector<std::string> calls;
  std::string sectionPrompt = "Schnitt wählen";
};

class UndoPointTest : public ElementStoreTest {
 protected:
  int32_t Append(int16_t type, int32_t x1 = 0, int32_t y1 = 0, int32_t ref = 0) {
    ElementRecord r;
    r.type = type;
    r.layer = 1;
    r.visible = -1;
    r.x1 = x1;
    r.y1 = y1;
    r.refIndex = ref;
    return AppendElement(r);
  }
  ElementRecord& At(int32_t index) { return ElementAt(index); }
  // Deletes as the delete commands do: flag 1, released at the next undo point.
  void Delete(int32_t index) {
    At(index).deleted = kElementDeletedUndoable;
    At(index).ownsRef = 1;
    gElementStore.MarkCurrentBlockChanged();
    ++gDeletedElementCount;
  }
  RecordingView view;
};

TEST_F(UndoPointTest, UndoRightAfterTheUndoPointDoesNothing) {
  Append(kElLine);
  for (int16_t kind : {0, 1, 2, 7}) {
    SetUndoPoint();
    gUndoKind = kind;
    view.calls.clear();
    RestoreUndoPoint();
    EXPECT_EQ(gElementCount, 2);
    EXPECT_TRUE(view.calls.empty()) << kind;
  }
}

TEST_F(UndoPointTest, KindZeroDropsAppendedElementsAndTheirEntries) {
  gTextCount = 3;
  gTextTable[1] = "alt";
  gTextTable[2] = "neu";
  gTechnoCount = 4;
  gTechnoTable[2].slotState = kSlotInUse;
  gTechnoTable[3].slotState = kSlotInUse;
  gAddTechnoCount = 3;
  gInterpolatedSectionCounter = 5;
  gModelSectionCounter = 2;
  Append(kElLine);
  SetUndoPoint();
  Append(kElStrokeLabel, 0, 0, 2);
  Append(kElTechnology, 0, 0, 2);   // in the middle of the table
  Append(kElTechnology, 0, 0, 3);   // the last entry
  Append(kElAddTechnology, 0, 0, 2);
  const int32_t section = Append(kElSection);
  At(section).section = 12;
  gElementStore.MarkCurrentBlockChanged();
  const int32_t placed = Append(kElSection);
  At(placed).section = 10003;
  gElementStore.MarkCurrentBlockChanged();
  gTextTableHasRoom = 0;
  gTechnoTableHasRoom = 0;
  gElementStoreHasRoom = 0;

  RestoreUndoPoint();
  EXPECT_EQ(gElementCount, 2);
  EXPECT_EQ(gElementStoreHasRoom, -1);
  EXPECT_EQ(gTextTable[2], "");
  EXPECT_EQ(gTextTable[1], "alt");
  EXPECT_EQ(gTextCount, 2);
  EXPECT_EQ(gTextTableHasRoom, -1);
  // Both technology entries are free; the count fell by the last one only,
  // and once more because entry 2 was the last one by then.
  EXPECT_EQ(gTechnoTable[2].slotState, kSlotFree);
  EXPECT_EQ(gTechnoTable[3].slotState, kSlotFree);
  EXPECT_EQ(gTechnoCount, 2);
  EXPECT_EQ(gTechnoTableHasRoom, -1);
  EXPECT_EQ(gAddTechnoTable[2].slotState, kSlotFree);
  EXPECT_EQ(gAddTechnoCount, 2);
  EXPECT_EQ(gInterpolatedSectionCounter, 4);
  EXPECT_EQ(gModelSectionCounter, 1);
  // A second undo does nothing until the drawing changes again.
  view.calls.clear();
  RestoreUndoPoint();
  EXPECT_TRUE(view.calls.empty());
}

TEST_F(UndoPointTest, ReleasingATechnologyInTheMiddleKeepsTheCount) {
  gTechnoCount = 4;
  for (int i = 1; i <= 3; ++i) gTechnoTable[i].slotState = kSlotInUse;
  SetUndoPoint();
  Append(kElTechnology, 0, 0, 2);
  RestoreUndoPoint();
  EXPECT_EQ(gTechnoTable[2].slotState, kSlotFree);
  EXPECT_EQ(gTechnoTable[3].slotState, kSlotInUse);
  EXPECT_EQ(gTechnoCount, 4);
}

TEST_F(UndoPointTest, KindZeroDroppingAZeroPointMovesTheViewBack) {
  SetUndoPoint();
  Append(kElWorkZeroPoint, 300, 400);
  gMarkerFlags = 1 | 2;
  gWorkpieceZeroX = 300;
  gWorkpieceZeroY = 400;
  gViewXMin = -300;
  gViewXMax = 700;
  gViewYMin = -400;
  gViewYMax = 600;
  SetStatusPrompt("Punkt wählen");
  RestoreUndoPoint();
  EXPECT_EQ(gMarkerFlags, 2);
  EXPECT_EQ(gWorkpieceZeroX, 0);
  EXPECT_EQ(gWorkpieceZeroY, 0);
  EXPECT_EQ(gViewXMin, 0);
  EXPECT_EQ(gViewXMax, 1000);
  EXPECT_EQ(gViewYMin, 0);
  EXPECT_EQ(gViewYMax, 1000);
  // Busy, the zero-point tool enabled again, the frame applied, the drawing
  // repainted, and the prompt back after "Bitte warten".
  EXPECT_EQ(view.calls, (std::vector<std::string>{"busy", "tools 2", "frame", "redraw", "normal"}));
  EXPECT_EQ(ui.panels[kPanelPrompt], "Punkt wählen");
}

TEST_F(UndoPointTest, KindTwoBringsDeletedElementsBackWithTheirMarkers) {
  const int32_t text = Append(kElStrokeEngraving, 0, 0, 1);
  gTextTable[1] = "Gravur";
  gTextCount = 2;
  const int32_t zero = Append(kElWorkZeroPoint, 200, 100);
  const int32_t ref = Append(kElReferencePoint, 50, 60);
  const int32_t techno = Append(kElTechnology, 0, 0, 1);
  gTechnoCount = 2;
  const int32_t add = Append(kElAddTechnology, 0, 0, 1);
  gAddTechnoCount = 2;
  const int32_t unclamp = Append(kElUnclampPosition);
  SetUndoPoint();
  // A delete command without appending.
  for (int32_t i : {text, zero, ref, techno, add, unclamp}) Delete(i);
  gTechnoTable[1].slotState = kSlotRemoved;
  gAddTechnoTable[1].slotState = kSlotRemoved;
  gMarkerFlags = 0;
  gViewXMin = 0;
  gViewYMin = 0;
  gUndoKind = kUndoDeleted;
  gUndoMark = gElementCount - 1;
  const int32_t count = gElementCount;

  RestoreUndoPoint();
  EXPECT_EQ(gElementCount, count);
  EXPECT_EQ(gDeletedElementCount, 0);
  for (int32_t i : {text, zero, ref, techno, add, unclamp}) {
    EXPECT_EQ(At(i).deleted, kElementPresent) << i;
    EXPECT_EQ(At(i).ownsRef, 0) << i;
  }
  // The text was never released, so element and text come back together.
  EXPECT_EQ(gTextTable[1], "Gravur");
  EXPECT_EQ(gMarkerFlags, 1 | 2 | 4);
  EXPECT_EQ(gWorkpieceZeroX, 200);
  EXPECT_EQ(gWorkpieceZeroY, 100);
  EXPECT_EQ(gViewXMin, -200);
  EXPECT_EQ(gViewYMin, -100);
  EXPECT_EQ(gReferencePointX, 50);
  EXPECT_EQ(gReferencePointY, 60);
  EXPECT_EQ(gTechnoTable[1].slotState, kSlotInUse);
  EXPECT_EQ(gAddTechnoTable[1].slotState, kSlotInUse);
}

TEST_F(UndoPointTest, KindOneRestoresDeletedAndDropsAppendedWithoutReleasing) {
  const int32_t old = Append(kElLine);
  SetUndoPoint();
  Delete(old);
  gTextTable[1] = "ersetzt";
  gTextCount = 2;
  Append(kElStrokeLabel, 0, 0, 1);
  gUndoKind = kUndoDeletedAndAppended;
  gElementStoreHasRoom = 0;
  RestoreUndoPoint();
  EXPECT_EQ(gElementCount, 2);
  EXPECT_EQ(gElementStoreHasRoom, -1);
  EXPECT_EQ(At(old).deleted, kElementPresent);
  EXPECT_EQ(gDeletedElementCount, 0);
  EXPECT_EQ(gTextTable[1], "ersetzt");
  EXPECT_EQ(gTextCount, 2);
}

TEST_F(UndoPointTest, KindZeroBringsBackElementsCutFromTheEnd) {
  Append(kElLine);
  const int32_t cut = Append(kElReferencePoint, 7, 8);
  SetUndoPoint();
  // Delete-last cuts the element off the end.
  At(cut).deleted = kElementDeletedUndoable;
  gElementStore.MarkCurrentBlockChanged();
  gElementCount = cut;
  gMarkerFlags = 0;
  RestoreUndoPoint();
  EXPECT_EQ(gElementCount, 3);
  EXPECT_EQ(At(cut).deleted, kElementPresent);
  EXPECT_EQ(gMarkerFlags, 2);
  EXPECT_EQ(gReferencePointX, 7);
}

TEST_F(UndoPointTest, SetUndoPointFinalisesDeletionsUpToThePreviousMarkOnly) {
  const int32_t a = Append(kElStrokeLabel, 0, 0, 1);
  gTextTable[1] = "weg";
  const int32_t t = Append(kElTechnology, 0, 0, 1);
  const int32_t z = Append(kElAddTechnology, 0, 0, 1);
  gTextCount = 2;
  gTechnoCount = 2;
  gAddTechnoCount = 2;
  SetUndoPoint();
  const int32_t later = Append(kElStrokeLabel, 0, 0, 1);
  Delete(a);
  Delete(t);
  Delete(z);
  Delete(later);
  gAddTechnoTable[1].slotState = kSlotRemoved;
  // The previous mark was set before `later` was appended.
  gUndoMark = later;
  SetUndoPoint();
  EXPECT_EQ(At(a).deleted, kElementDeletedFinal);
  EXPECT_EQ(At(t).deleted, kElementDeletedFinal);
  EXPECT_EQ(At(z).deleted, kElementDeletedFinal);
  EXPECT_EQ(gTextTable[1], "");
  EXPECT_EQ(gTechnoTable[1].slotState, kSlotFree);
  EXPECT_EQ(gAddTechnoTable[1].slotState, kSlotFree);
  EXPECT_EQ(At(later).deleted, kElementDeletedFinal);  // index == previous mark is covered
  EXPECT_EQ(gUndoMark, gElementCount);
  EXPECT_EQ(gUndoKind, 0);

  // An element appended after the mark keeps flag 1.
  const int32_t after = Append(kElLine);
  const int32_t after2 = Append(kElLine);
  Delete(after2);
  gUndoMark = after;  // the mark covers `after` only
  SetUndoPoint();
  EXPECT_EQ(At(after2).deleted, kElementDeletedUndoable);
}

// Delete-last cuts a text off the end with its release mark; the count then
// lies below the mark, and the next undo point must still reach the record,
// or the entry would stay taken once the next element is written over it.
TEST_F(UndoPointTest, SetUndoPointReleasesTheEntriesOfElementsCutFromTheEnd) {
  Append(kElLine);
  const int32_t text = Append(kElStrokeLabel, 0, 0, 1);
  gTextTable[1] = "weg";
  gTextCount = 2;
  const int32_t techno = Append(kElTechnology, 0, 0, 1);
  gTechnoCount = 2;
  gTechnoTable[1].slotState = kSlotRemoved;
  SetUndoPoint();
  for (int32_t i : {techno, text}) {
    At(i).deleted = kElementDeletedUndoable;
    At(i).ownsRef = 1;
    gElementStore.MarkCurrentBlockChanged();
  }
  gElementCount = text;
  SetUndoPoint();
  EXPECT_EQ(gTextTable[1], "");
  EXPECT_EQ(gTechnoTable[1].slotState, kSlotFree);
  EXPECT_EQ(At(text).deleted, kElementDeletedFinal);
  EXPECT_EQ(gUndoMark, text);
  // The mark now equals the count: the slot at the count is no record of
  // the drawing and is left alone.
  At(text).deleted = kElementDeletedUndoable;
  gElementStore.MarkCurrentBlockChanged();
  gTextTable[1] = "neu";
  SetUndoPoint();
  EXPECT_EQ(gTextTable[1], "neu");
}

TEST_F(UndoPointTest, SectionWindowGetsThePromptAndTheRepaint) {
  gSurfSchnittOpen = -1;
  SetStatusPrompt("Hauptfenster");
  SetUndoPoint();
  Append(kElLine);
  RestoreUndoPoint();
  EXPECT_EQ(view.calls, (std::vector<std::string>{"busy", "section prompt Bitte warten", "section redraw",
                                                  "section prompt Schnitt wählen", "normal"}));
  EXPECT_EQ(ui.panels[kPanelPrompt], "Hauptfenster");
}

}  // namespace
