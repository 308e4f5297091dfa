// The CAD dialogs' models: the value dialogs' show and hide protocol, the
// typed rotation angle and the value replacement, the circular array and
// milling scale rules, measuring, the thread figure, layers, line types,
// element properties and the marker size.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <tuple>

#include "cam/geometry/state.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "drawing/commands/cad_dialogs.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/state.h"
#include "drawing/dialogs/cad_props_dialog.h"
#include "drawing/dialogs/circular_array.h"
#include "drawing/dialogs/input_dialogs.h"
#include "drawing/dialogs/layer_dialog.h"
#include "drawing/dialogs/line_type_dialog.h"
#include "drawing/dialogs/mark_point_dialog.h"
#include "drawing/dialogs/measure.h"
#include "drawing/dialogs/mill_scale.h"
#include "drawing/dialogs/thread_figure.h"
#include "drawing/dialogs/value_entry.h"
#include "drawing/mainwindow/state.h"
#include "drawing/ports.h"
#include "drawing_fixture.h"
#include "files/state.h"
#include "startup/state.h"

namespace {

// Goes through SeekElementRecord because an element's index is not its position in gElementStore:
// the call yields the slot to read. The record is returned by value, so a comparison does not
// depend on later seeks.
ElementRecord Stored(int32_t index) {
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(index, slot, block, -1, full);
  return gElementStore[slot];
}

// The value dialogs answered as the test says: OK with the values, or cancel.
class AnsweringDialogs final : public CadDialogs {
 public:
  bool EditValue(ValueDialogCall& call) override {
    // The call is recorded before the answer, so cancelled dialogs count as shown too. The answers
    // are handed back without a limit check, and the caller has to cope with what a test puts in
    // value and height.
    shown.push_back(call);
    if (!ok) return false;
    call.value = value;
    call.height = height;
    return true;
  }
  bool ok = true;
  double value = 0, height = 0;
  std::vector<ValueDialogCall> shown;
};

// ---- The protocol against recorded windows.

class RecordedWindows final : public InputDialogWindows {
 public:
  bool SetOwnerEnabled(DialogOwner owner, bool enabled) override {
    (owner == DialogOwner::kMain ? mainEnabled : sectionEnabled) = enabled;
    return true;
  }
  bool CentreAndShow(const InputDialogRow&, DialogOwner owner) override {
    shownOver = owner;
    shown = true;
    return true;
  }
  bool FocusField(const InputDialogRow& row) override {
    focused = row.firstField;
    // The field asked for is noted even when focus fails, and a dialog not shown yet cannot take
    // focus: showing has to come before focusing.
    return shown && fieldFocusable;
  }
  bool HideDialog(const InputDialogRow&) override {
    shown = false;
    return true;
  }
  bool RepaintOwnerArea(DialogOwner owner) override {
    repainted.push_back(owner);
    return true;
  }
  bool FocusOwnerArea(DialogOwner owner) override {
    areaFocused.push_back(owner);
    return true;
  }
  bool mainEnabled = true, sectionEnabled = true, shown = false, fieldFocusable = true;
  DialogOwner shownOver = DialogOwner::kMain;
  std::string focused;
  std::vector<DialogOwner> repainted, areaFocused;
};

class CadDialogsTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    ResetCommandState();
    ResetGeometryState();
    ResetMainWindowState();
    ResetStartupState();
    gAppRunning = -1;
    gMainWindowMode = 1;
    gMeasureUnit = 0;
  }
  void TearDown() override {
    // An open section window redirects the value dialogs' owner and forbids measuring, so it must
    // not carry over into the next test.
    gSurfSchnittOpen = 0;
    gMeasureUnit = 0;
    ResetMainWindowState();
    ResetCommandState();
    ResetGeometryState();
    DrawingTest::TearDown();
  }
};

// Runs one show and hide round per row: the owner is disabled, the other window stays enabled, and
// hiding enables that same owner, focuses its drawing area and returns the mode to 1. frmMathe
// gets the main window although the section window is open.
TEST_F(CadDialogsTest, ValueDialogOwnerFollowsTheSectionWindowButTheFormulaDialogAlwaysTakesTheMainWindow) {
  struct Case {
    const char* form;
    int16_t sectionOpen;
    DialogOwner owner;
  };
  const Case cases[] = {
      {"frmSimpleInput", -1, DialogOwner::kSection}, {"frmSimpleInput", 0, DialogOwner::kMain},
      {"frmEditDimension", -1, DialogOwner::kSection}, {"frmMathe", -1, DialogOwner::kMain},
      {"frmInput3DPoly", -1, DialogOwner::kSection}, {"frmSimpleInput2", -1, DialogOwner::kSection},
      {"frmSimpleInput2", 0, DialogOwner::kMain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    gSurfSchnittOpen = c.sectionOpen;
    RecordedWindows w;
    const InputDialogRow* row = FindInputDialog(c.form);
    ASSERT_NE(row, nullptr);
    gMainWindowMode = 0;
    const DialogOwner owner = ShowInputDialog(*row, w);
    EXPECT_EQ(owner, c.owner);
    EXPECT_EQ(w.mainEnabled, c.owner != DialogOwner::kMain);
    EXPECT_EQ(w.sectionEnabled, c.owner != DialogOwner::kSection);
    EXPECT_EQ(w.focused, row->firstField);
    // The owner returned by ShowInputDialog is passed back in; hiding does not work it out from
    // gSurfSchnittOpen a second time.
    HideInputDialog(*row, owner, w);
    EXPECT_TRUE(w.mainEnabled && w.sectionEnabled);
    EXPECT_EQ(w.areaFocused, std::vector<DialogOwner>{c.owner});
    EXPECT_FALSE(w.shown);
    EXPECT_EQ(gMainWindowMode, 1);
  }
}

TEST_F(CadDialogsTest, HideReenablesTheOwnerOfShowTimeAndDoesNothingAtProgramEnd) {
  const InputDialogRow& row = *FindInputDialog("frmSimpleInput");
  gSurfSchnittOpen = -1;
  RecordedWindows w;
  const DialogOwner owner = ShowInputDialog(row, w);
  // The section window closes while the dialog stands.
  gSurfSchnittOpen = 0;
  w.fieldFocusable = false;
  // gSurfSchnittOpen now points to the main window. Choosing the owner anew would leave the
  // section window disabled, so the remembered one decides.
  HideInputDialog(row, owner, w);
  EXPECT_TRUE(w.sectionEnabled);
  EXPECT_EQ(w.repainted, std::vector<DialogOwner>{DialogOwner::kSection});
  EXPECT_EQ(gMainWindowMode, 1);

  RecordedWindows end;
  ShowInputDialog(row, end);
  gMainWindowMode = 0;
  gAppRunning = 0;
  // With gAppRunning at 0 hiding touches nothing: the owner stays disabled, the dialog stays shown
  // and the mode keeps its 0.
  HideInputDialog(row, DialogOwner::kMain, end);
  EXPECT_FALSE(end.mainEnabled);
  EXPECT_TRUE(end.shown);
  EXPECT_EQ(gMainWindowMode, 0);
}

// ---- Value entry and dimension edit.

TEST_F(CadDialogsTest, TypedRotationAngleIsBroughtIntoOneTurn) {
  // The result lies from 0 to 35999 hundredths: -90 becomes 270 degrees, 27000, and both full
  // turns become 0.
  const std::pair<double, int32_t> cases[] = {{360, 0}, {-360, 0}, {-90, 27000}, {359.99, 35999}, {0, 0}, {45.5, 4550}};
  for (const auto& [degrees, expected] : cases) EXPECT_EQ(RotationAngleHundredths(degrees), expected) << degrees;
}

TEST_F(CadDialogsTest, RotationByZeroStillRotatesAndRestartsTheCommand) {
  ElementRecord line = Element(kElLine, 0, 0, 1000, 0);
  line.state = -1;
  const int32_t index = Append(line);
  // The command took its set after an undo point.
  SetUndoPoint();
  gCadFunction = 1022;
  gCommandStep = 2;
  gCadFunctionRunning = 1;
  gInputMode = InputMode::kLineFromAnchor;
  // Zero is a valid answer and must not be taken for a cancel: the line is still replaced by a
  // rotated copy.
  FinishRotationAngle(true, 0);
  EXPECT_EQ(gRotateAngle, 0);
  // The copy is written behind the original at index + 1, so the count, one more than the last
  // index, is index + 2. The original stays in the store, marked so that an undo can bring it
  // back.
  EXPECT_EQ(gElementCount, index + 2);
  EXPECT_EQ(Stored(index).deleted, kElementDeletedUndoable);
  EXPECT_EQ(gCommandStep, 0);
  EXPECT_EQ(gCadFunctionRunning, 0);
  EXPECT_EQ(gInputMode, InputMode::kRectangleFromAnchor);
  EXPECT_EQ(gPickKind, 8);
  EXPECT_EQ(gPickFlags, 3);
  EXPECT_EQ(ui.panels[801], "Teil oder erste Ecke wählen");

  const int32_t count = gElementCount;
  gCommandStep = 2;
  // A cancel appends nothing despite the 90 degrees passed, yet it too returns the command to step
  // 0.
  FinishRotationAngle(false, 90);
  EXPECT_EQ(gElementCount, count);
  EXPECT_EQ(gCommandStep, 0);
}

class ValueReplacementTest : public CadDialogsTest {
 protected:
  // A picked element copied into the buffer as the text correction does.
  int32_t Pick(const ElementRecord& r) {
    const int32_t index = Append(r);
    // gSelectedElement names the stored record to be replaced, gCurrentElement holds the copy
    // being edited, and -1 marks a correction; the test itself still has to set gValueEditKind.
    gSelectedElement = index;
    gCurrentElement = r;
    gCorrectingElement = -1;
    return index;
  }
  AnsweringDialogs dialogs;
  // Declared after dialogs, so it is destroyed first, while the object it was given still exists.
  ScopedPort<CadDialogs> scope{CadDialogsPort(), &dialogs};
};

TEST_F(ValueReplacementTest, DimensionTextHeightIsStoredInHundredthsAndCancelChangesNoCounter) {
  ElementRecord dim = Element(kElDimHorizontal, 0, 0, 1000, 0);
  dim.measure = 1000;
  // Text heights are hundredths of a millimetre: 350 is the 3.5 in the call below.
  dim.value104 = 350;
  const int32_t index = Pick(dim);
  ValueDialogCall call{"frmEditDimension", "", "Neue Länge :", "", 10, 0, 9999, true, 3.5};
  gValueEditKind = 0;
  dialogs.ok = false;
  const int32_t count = gElementCount, deleted = gDeletedElementCount;
  RunValueDialog(call);
  EXPECT_EQ(gElementCount, count);
  EXPECT_EQ(gDeletedElementCount, deleted);
  EXPECT_EQ(Stored(index).deleted, kElementPresent);

  dialogs.ok = true;
  dialogs.value = 12.5;
  dialogs.height = 2.5;
  gSelectedElement = index;
  RunValueDialog(call);
  // A replacement appends the edited copy at the old count and marks the picked record deleted.
  // 12.5 is stored as 1250 and the height 2.5 as 250.
  EXPECT_EQ(gElementCount, count + 1);
  EXPECT_EQ(gDeletedElementCount, deleted + 1);
  EXPECT_EQ(Stored(index).deleted, kElementDeletedUndoable);
  EXPECT_EQ(Stored(count).value104, 250);
  EXPECT_EQ(Stored(count).measure, 1250);
}

TEST_F(ValueReplacementTest, AFullStoreKeepsThePickedElementAndSaysSoOnce) {
  ElementRecord unclamp = Element(kElUnclampPosition, 500, 500, 0, 0);
  unclamp.measure = 2000;
  const int32_t index = Pick(unclamp);
  gValueEditKind = 5;
  dialogs.value = 30;
  // Without room the copy cannot be appended. The picked element must then not be marked deleted
  // either, or the correction would lose it; the stored 2000 stays instead of 3000.
  gElementStoreHasRoom = 0;
  const int32_t count = gElementCount, deleted = gDeletedElementCount;
  RunValueDialog(ValueDialogCall{"frmSimpleInput", "KORREKTUR Ausspannposition", "Neue Hoehe :", "[mm]", 20, 0.5, 320});
  EXPECT_EQ(gElementCount, count);
  EXPECT_EQ(gDeletedElementCount, deleted);
  EXPECT_EQ(Stored(index).deleted, kElementPresent);
  EXPECT_EQ(Stored(index).measure, 2000);
  EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(ValueReplacementTest, UnclampPositionToolsGoOffOnlyWhenTheMarkerWasAdded) {
  gValueEditKind = 4;
  gCurrentElement = Element(kElUnclampPosition, 500, 500, 0, 0);
  dialogs.ok = false;
  const int32_t count = gElementCount;
  RunValueDialog(ValueDialogCall{"frmSimpleInput", "Ausspannposition", "Höhe :", "[mm]", 20, 0.5, 320});
  EXPECT_EQ(gElementCount, count);
  // The marker bit 4 is raised after a successful append, not when the dialog opens; a cancel
  // leaves the tools available.
  EXPECT_EQ(gMarkerFlags & 4, 0);

  dialogs.ok = true;
  dialogs.value = 25;
  RunValueDialog(ValueDialogCall{"frmSimpleInput", "Ausspannposition", "Höhe :", "[mm]", 20, 0.5, 320});
  EXPECT_EQ(gElementCount, count + 1);
  EXPECT_EQ(Stored(count).measure, 2500);
  EXPECT_EQ(gMarkerFlags & 4, 4);
}

TEST_F(CadDialogsTest, ValueFieldsAreCheckedAgainstTheirOwnLimits) {
  ValueEntryModel dim = ValueEntryFromCall({"frmEditDimension", "", "Neue Länge :", "", 10, 0, 9999, true, 3.5});
  ASSERT_EQ(dim.fields.size(), 2u);
  // The height field brings its own limits, 0.01 to 320, independent of the 0 to 9999 passed for
  // the length.
  EXPECT_EQ(dim.fields[1].minimum, 0.01);
  EXPECT_EQ(dim.fields[1].maximum, 320);
  struct Case {
    int field;
    double value;
    bool accepted;
  };
  // Both limits belong to the range: 9999 passes and 9999.01 fails. 0 is accepted for the length
  // but lies below the 0.01 of the height.
  const Case cases[] = {{0, 9999.01, false}, {0, 9999, true}, {0, 0, true}, {1, 0, false}, {1, 320.01, false},
                        {1, 2.5, true}};
  for (const Case& c : cases) {
    // Works on a copy so that a bad value from one case does not make ValueEntryOk stop at the
    // wrong field in the next.
    ValueEntryModel m = dim;
    m.fields[static_cast<size_t>(c.field)].value = c.value;
    const size_t boxes = ui.boxes.size();
    const DialogAnswer a = CheckField(m.fields[static_cast<size_t>(c.field)], static_cast<int16_t>(c.field));
    EXPECT_EQ(a.outcome == DialogOutcome::kStored, c.accepted) << c.field << " " << c.value;
    EXPECT_EQ(ui.boxes.size(), boxes + (c.accepted ? 0 : 1));
    if (!c.accepted) {
      EXPECT_EQ(a.message, 4375);
      EXPECT_EQ(a.focusField, c.field);
      EXPECT_EQ(ui.boxes.back().flags, 48);
      EXPECT_EQ(ui.boxes.back().title, "talvo75 Fehler");
      // OK refuses at the same field.
      EXPECT_EQ(ValueEntryOk(m).focusField, c.field);
    }
  }
}

// ---- Circular array and milling scale.

TEST_F(CadDialogsTest, CircularArrayCountFollowsTheAngle) {
  // The full circle has an upper limit of 36000, whereas 90 degrees below allows 900, one copy per
  // tenth of a degree.
  CircularArrayModel m = LoadCircularArray();
  EXPECT_EQ(m.angle.value, 360);
  EXPECT_EQ(m.count.value, 12);
  EXPECT_EQ(m.countLabel, "Anzahl (1 - 36000) :");

  m.angle.value = 90;
  m.count.value = 1000;
  // Leaving the angle field renews limit and label and cuts a count already typed: 1000 becomes
  // 900.
  CircularArrayAngleLeft(m);
  EXPECT_EQ(m.count.maximum, 900);
  EXPECT_EQ(m.count.value, 900);
  EXPECT_EQ(m.countLabel, "Anzahl (1 - 900) :");

  m.angle.value = 0.1;
  CircularArrayAngleLeft(m);
  EXPECT_EQ(m.countLabel, "Anzahl (1) :");
  EXPECT_FALSE(m.count.enabled);
  EXPECT_EQ(m.count.value, 2);

  // Angles outside the range are moved to its nearest end, 0.02 or 360, without a refusal.
  const std::pair<double, double> clamps[] = {{400, 360}, {0.01, 0.02}, {-5, 0.02}};
  for (const auto& [typed, kept] : clamps) {
    m.angle.value = typed;
    CircularArrayAngleLeft(m);
    EXPECT_EQ(m.angle.value, kept) << typed;
  }
}

TEST_F(CadDialogsTest, CircularArrayNeverHandsOnAnAngleOrCountTheCopyingCannotDivideBy) {
  // A typed rotation of 0 left gRotateAngle at 0: the array opens on a full circle.
  gRotateAngle = 0;
  gRotateCopyCount = 12;
  CircularArrayModel m = LoadCircularArray();
  EXPECT_EQ(m.angle.value, 360);
  EXPECT_EQ(m.count.maximum, 36000);
  // An angle that rounds to no tenth still allows one copy.
  m.angle.value = 0.02;
  CircularArrayAngleLeft(m);
  EXPECT_GE(m.count.maximum, 1);
  // A count of 0 set straight into the model goes past the field's own limits, so CircularArrayOk
  // has to raise it before gRotateCopyCount is used as a divisor. The angle 0.02 is stored as 2.
  m.count.value = 0;
  CircularArrayOk(m);
  EXPECT_EQ(gRotateAngle, 2);
  EXPECT_GE(gRotateCopyCount, 1);
  EXPECT_EQ(ui.panels[801], "Teil oder erste Ecke wählen");
}

class AnsweringSetUps final : public CadDialogs {
 public:
  bool ShowFormKreisPara() override { return false; }
};

TEST_F(CadDialogsTest, CancelledCircularArrayAfterAParameterDialogCommandLeavesNoCommand) {
  AnsweringSetUps setUps;
  ScopedPort<CadDialogs> scope{CadDialogsPort(), &setUps};
  // 1134 runs first, then gCadFunction is cleared. When the dialog of 1046 is cancelled the result
  // must be 0, not 1134 taken up again.
  SetActiveCadFunction(1134);
  gCadFunction = 0;
  SetActiveCadFunction(1046);
  EXPECT_EQ(gCadFunction, 0);
}

TEST_F(CadDialogsTest, MillScaleSetsTheFactorAndMarksOnlyADrawingWithElements) {
  struct Case {
    bool withElement;
    int16_t mode;
    bool marked;
  };
  // Without elements nothing is marked, with one in mode 1 both marks are set, and in mode 2
  // neither is. The factor is stored in all three cases.
  for (const Case c : {Case{false, 1, false}, Case{true, 1, true}, Case{true, 2, false}}) {
    gDrawingScale = 1;
    gDrawingModified = 0;
    gProgramOutdated = 0;
    gMainWindowMode = c.mode;
    // An empty store has a count of 1, so this appends once; the third case reuses the line of the
    // second.
    if (c.withElement && gElementCount == 1) Append(Element(kElLine, 0, 0, 100, 0));
    MillScaleModel m = LoadMillScale();
    EXPECT_EQ(m.caption, "Fräs-Maßstab");
    m.drawing.value = 1;
    m.nature.value = 2;
    EXPECT_EQ(MillScaleOk(m).outcome, DialogOutcome::kStored);
    // The factor is nature / drawing, here 2 / 1.
    EXPECT_EQ(gDrawingScale, 2.0f);
    EXPECT_EQ(gDrawingModified != 0, c.marked);
    EXPECT_EQ(gProgramOutdated != 0, c.marked);
  }
  MillScaleModel zero = LoadMillScale();
  zero.drawing.value = 0;
  // 0 would be the divisor of the factor. It is refused at field 0 and the earlier 2.0 stays.
  const DialogAnswer a = MillScaleOk(zero);
  EXPECT_EQ(a.outcome, DialogOutcome::kRefused);
  EXPECT_EQ(a.focusField, 0);
  EXPECT_EQ(gDrawingScale, 2.0f);
}

// ---- Measuring.

TEST_F(CadDialogsTest, MeasureShowsDistancesLengthAndAngle) {
  struct Case {
    int32_t x1, y1, x2, y2;
    const char *dx, *dy, *length, *angle;
  };
  // Input is in hundredths of a millimetre. Distances and length lose their sign, but the angle
  // keeps the direction: swapping the two points turns 53.13 into 233.13. Equal points have no
  // direction and give 0.00.
  const Case cases[] = {
      {0, 0, 3000, 4000, "30.00", "40.00", "50.00", "53.13"},
      {3000, 4000, 0, 0, "30.00", "40.00", "50.00", "233.13"},
      {500, 500, 500, 500, "0.00", "0.00", "0.00", "0.00"},
      {1000, 0, 0, 0, "10.00", "0.00", "10.00", "180.00"},
      {0, 1000, 0, 0, "0.00", "10.00", "10.00", "270.00"},
  };
  for (const Case& c : cases) {
    const MeasureModel m = LoadMeasure(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(m.values[0], c.dx);
    EXPECT_EQ(m.values[1], c.dy);
    EXPECT_EQ(m.values[2], c.length);
    EXPECT_EQ(m.values[3], c.angle);
    EXPECT_EQ(m.units[0], "mm");
  }
}

TEST_F(CadDialogsTest, MeasureUnitLastsToTheNextMeasurementAndTheAngleStays) {
  MeasureModel m = LoadMeasure(0, 0, 3000, 4000);
  // Divided by 25.4 and shown with three decimals: 30 mm gives 1.181, 40 gives 1.575 and 50 gives
  // 1.969. The angle has no length unit and keeps its text.
  MeasureUnitChosen(m, 1);
  EXPECT_EQ(m.values[0], "1.181");
  EXPECT_EQ(m.values[1], "1.575");
  EXPECT_EQ(m.values[2], "1.969");
  EXPECT_EQ(m.units[2], "Zoll");
  EXPECT_EQ(m.values[3], "53.13");
  const MeasureModel next = LoadMeasure(0, 0, 2540, 0);
  EXPECT_EQ(next.unit, 1);
  EXPECT_EQ(next.values[0], "1.000");
  EXPECT_TRUE(MeasureAllowed());
  gSurfSchnittOpen = -1;
  EXPECT_FALSE(MeasureAllowed());
}

// ---- Thread figure.

TEST_F(CadDialogsTest, StandardThreadFillsInValuesAndTheKindRecomputesTheCore) {
  ThreadFigureModel m = LoadThreadFigure();
  // Entry 0 means no standard thread, so the named sizes start at 1 and the list index is what
  // standardThread stores.
  EXPECT_EQ(m.sizes.size(), 19u);
  EXPECT_EQ(m.sizes[0], "Kein");
  EXPECT_EQ(m.sizes[10], "M8");
  EXPECT_TRUE(m.recomputeEnabled);
  ThreadKindChosen(m, 1);
  ThreadSizeChosen(m, 9);  // M6
  EXPECT_FALSE(m.recomputeEnabled);
  EXPECT_DOUBLE_EQ(m.fields[0].value, 6.00);
  EXPECT_DOUBLE_EQ(m.fields[1].value, 1.00);
  EXPECT_DOUBLE_EQ(m.fields[2].value, 4.76);
  // The kind takes part in the core diameter: M6 has 4.76 with kind 1 and 4.92 with kind 0. The
  // hand chosen below sets flag 2 and leaves the core alone.
  ThreadKindChosen(m, 0);
  EXPECT_DOUBLE_EQ(m.fields[2].value, 4.92);
  ThreadHandChosen(m, 1);
  EXPECT_DOUBLE_EQ(m.fields[2].value, 4.92);
  EXPECT_EQ(m.record.flags, 2);
}

TEST_F(CadDialogsTest, WithoutStandardThreadTheTypedValuesGiveTheCore) {
  ThreadFigureModel m = LoadThreadFigure();
  m.fields[0].value = 10.01;
  m.fields[1].value = 1.5;
  // The update also adjusts the typed nominal diameter: 10.01 comes back as 10.02, and with pitch
  // 1.5 the core becomes 8.38.
  UpdateThreadValues(m);
  EXPECT_DOUBLE_EQ(m.fields[2].value, 8.38);
  EXPECT_DOUBLE_EQ(m.fields[0].value, 10.02);
  // A nominal diameter of 0 computes nothing and shows the stored values.
  m.fields[0].value = 0;
  UpdateThreadValues(m);
  EXPECT_DOUBLE_EQ(m.fields[0].value, 10.02);
  EXPECT_DOUBLE_EQ(m.fields[2].value, 8.38);
}

TEST_F(CadDialogsTest, ThreadOkRefusesZeroOrLargeCoreAndAllZeroCancels) {
  struct Case {
    double nominal, pitch, core;
    DialogOutcome outcome;
    int32_t message;
    int16_t focus;
  };
  // A zero nominal diameter or pitch is refused at its own field, 0 or 1. The core must be above
  // 0.01 and below the nominal diameter: 5.00 for a diameter of 5 already fails. Three zeros
  // together are no error and close the dialog as a cancel.
  const Case cases[] = {
      {5, 0.8, 0.01, DialogOutcome::kRefused, 4375, 2}, {5, 0.8, 5.00, DialogOutcome::kRefused, 4628, 2},
      {5, 0.8, 5.01, DialogOutcome::kRefused, 4628, 2}, {0, 0.8, 4, DialogOutcome::kRefused, 4375, 0},
      {5, 0, 4, DialogOutcome::kRefused, 4375, 1},      {0, 0, 0, DialogOutcome::kClosed, 0, -1},
  };
  for (const Case& c : cases) {
    // Cleared per case, because a cancel writes status -1 and would show up in the following case.
    gThreadParams = {};
    ThreadFigureModel m = LoadThreadFigure();
    m.fields[0].value = c.nominal;
    m.fields[1].value = c.pitch;
    m.fields[2].value = c.core;
    const DialogAnswer a = ThreadFigureOk(m);
    EXPECT_EQ(a.outcome, c.outcome) << c.nominal << " " << c.pitch << " " << c.core;
    EXPECT_EQ(a.message, c.message);
    EXPECT_EQ(a.focusField, c.focus);
    EXPECT_EQ(gThreadParams.nominalDiameter, 0);
    EXPECT_EQ(gThreadParams.status, c.outcome == DialogOutcome::kClosed ? -1 : 0);
  }
}

TEST_F(CadDialogsTest, AcceptedThreadIsWhatTheFigureTakesAndACancelKeepsIt) {
  ThreadFigureModel m = LoadThreadFigure();
  ThreadKindChosen(m, 1);
  ThreadHandChosen(m, 1);
  ThreadSizeChosen(m, 10);  // M8
  ASSERT_EQ(ThreadFigureOk(m).outcome, DialogOutcome::kStored);
  EXPECT_EQ(gThreadParams.nominalDiameter, 800);
  EXPECT_EQ(gThreadParams.coreDiameter, 646);
  EXPECT_EQ(gThreadParams.pitch, 125);
  // Kind 1 and hand 1 combine to 1 + 2. Lengths are stored in hundredths: 8.00 as 800, the pitch
  // 1.25 as 125.
  EXPECT_EQ(gThreadParams.flags, 3);
  EXPECT_EQ(gThreadParams.standardThread, 10);
  EXPECT_EQ(ui.panels[801], "Position wählen");

  // The choices live in the model until ThreadFigureOk, so a cancel leaves the accepted values in
  // place and sets the status. The next load still shows M8.
  ThreadFigureModel changed = LoadThreadFigure();
  ThreadSizeChosen(changed, 1);
  ThreadFigureCancel();
  EXPECT_EQ(gThreadParams.status, -1);
  const ThreadFigureModel again = LoadThreadFigure();
  EXPECT_DOUBLE_EQ(again.fields[0].value, 8.00);
  EXPECT_DOUBLE_EQ(again.fields[2].value, 6.46);
  EXPECT_EQ(again.record.standardThread, 10);
}

// ---- Layers.

TEST_F(CadDialogsTest, LayerBoxesMirrorTheFlagsRead) {
  gLayerFlags[5] = 0;
  LayerDialogModel m;
  RefreshLayerChecks(m);
  EXPECT_FALSE(m.visible[4]);
  EXPECT_FALSE(m.released[4]);
  EXPECT_TRUE(m.visible[3] && m.released[3]);
  EXPECT_EQ(VisibleTip(m.visible[4]), "Unsichtbar");
  EXPECT_EQ(ReleasedTip(m.released[4]), "Gesperrt");
  EXPECT_EQ(VisibleTip(true), "Sichtbar");
  EXPECT_EQ(ReleasedTip(true), "Freigegeben");
}

TEST_F(CadDialogsTest, LayerOkWritesTwoBitsAndMarksByTheLayersChanged) {
  struct Case {
    int layer;           // 1..10: made invisible; 0: only locked layer 2
    bool outdated, modified;
  };
  // Hiding layer 9 or 10 changes the drawing but does not outdate the program; hiding layer 3 does
  // both. Taking away the release of layer 2 does neither.
  for (const Case c : {Case{9, false, true}, Case{10, false, true}, Case{3, true, true}, Case{0, false, false}}) {
    SCOPED_TRACE(c.layer);
    gLayerFlags.fill(3);
    gLayerFlags[4] = 3 | 16;  // a bit the dialog does not own
    gProgramOutdated = 0;
    gDrawingModified = 0;
    LayerDialogModel m = LoadLayerDialog();
    if (c.layer > 0) m.visible[static_cast<size_t>(c.layer - 1)] = false;
    else m.released[1] = false;
    EXPECT_EQ(LayerDialogOk(m).visibilityChanged, c.modified);
    EXPECT_EQ(gProgramOutdated != 0, c.outdated);
    EXPECT_EQ(gDrawingModified != 0, c.modified);
    EXPECT_EQ(gLayerFlags[4], 3 | 16);
    if (c.layer > 0) EXPECT_EQ(gLayerFlags[static_cast<size_t>(c.layer)], 2);
    else EXPECT_EQ(gLayerFlags[2], 1);
  }
  LayerDialogModel m = LoadLayerDialog();
  // With both bits taken from layer 4 the foreign 16 remains.
  SetAllVisible(m, false);
  SetAllReleased(m, false);
  m.current = 7;
  LayerDialogOk(m);
  EXPECT_EQ(gCurrentLayer, 7);
  EXPECT_EQ(gLayerFlags[4], 16);
}

// ---- Line types, properties and marker size.

TEST_F(CadDialogsTest, LineSamplesLieOnTheirRows) {
  const auto widths = WidthSamples();
  const auto types = TypeSamples();
  EXPECT_EQ(widths[0].y, 7);
  EXPECT_EQ(widths[2].y, 55);
  EXPECT_EQ(widths[2].width, 3);
  EXPECT_EQ(types[0].y, 7);
  EXPECT_EQ(types[7].y, 7 + 7 * 24);
  // The cast compares the 16 bits themselves, whatever sign the pattern's type gives 0x8888.
  EXPECT_EQ(static_cast<uint16_t>(types[4].pattern), 0x8888);
  EXPECT_EQ(types[4].width, 1);
}

TEST_F(CadDialogsTest, LineTypeOkKeepsTheStoredDefault) {
  gFileSettings.savedLineWidth = 1;
  LineTypeModel m = LoadLineType();
  m.width = 3;
  m.type = 5;
  LineTypeOk(m);
  EXPECT_EQ(gCurrentLineWidth, 3);
  EXPECT_EQ(gCurrentLineType, 5);
  EXPECT_EQ(gFileSettings.savedLineWidth, 1);
  // Reopening shows the current width, not the stored default, which is still 1.
  EXPECT_EQ(LoadLineType().width, 3);
}

TEST_F(CadDialogsTest, SpeichernWritesTheChosenDefaults) {
  // Both paths lead into the test's own folder, so saving does not write into a user's real ini
  // file.
  gUserIniPath = folders.root() + "/talvouser.ini";
  gCommonIniPath = folders.root() + "/common.ini";
  LineTypeModel m = LoadLineType();
  m.width = 3;
  m.type = 5;
  LineTypeSave(m);
  MarkPointSizeOk(3, true);
  std::ifstream in(gUserIniPath);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("LineSize= 3"), std::string::npos);
  EXPECT_NE(text.find("LineType= 5"), std::string::npos);
  EXPECT_NE(text.find("UserMarkPointSize= 3"), std::string::npos);
  // Unlike LineTypeOk, saving also replaces the stored default in memory.
  EXPECT_EQ(gFileSettings.savedLineWidth, 3);
}

TEST_F(CadDialogsTest, PropertyBoxesFollowTheirRules) {
  CadPropsModel m = LoadCadProps();
  // Ticking box 0 ticks box 1 with it, but box 1 can be cleared again on its own: ChangeLayer ends
  // at 1 and ChangeColor at 0.
  CadPropsGeneralClicked(m, 0, true);
  EXPECT_TRUE(m.general[1]);
  CadPropsGeneralClicked(m, 1, false);
  // The conversion boxes exclude each other; the later tick wins, which gives ConvertMode 2.
  CadPropsConversionClicked(m, 0, true);
  CadPropsConversionClicked(m, 1, true);
  EXPECT_FALSE(m.conversion[0]);
  CadPropsPicturesClicked(m, 0, true);
  CadPropsOk(m);
  EXPECT_EQ(gCadPropsOptions.ChangeLayer, 1);
  EXPECT_EQ(gCadPropsOptions.ChangeColor, 0);
  EXPECT_EQ(gCadPropsOptions.ConvertMode, 2);
  EXPECT_EQ(gCadPropsOptions.PictureOrder, 1);

  // OK writes the unticked boxes too: an empty model returns the six options compared here to
  // zero.
  CadPropsOk(CadPropsModel{});
  const CadPropsOptions zero{};
  EXPECT_EQ(std::tie(gCadPropsOptions.ChangeLayer, gCadPropsOptions.ChangeColor, gCadPropsOptions.ChangeLineWidth,
                     gCadPropsOptions.ChangeLineType, gCadPropsOptions.ConvertMode, gCadPropsOptions.PictureOrder),
            std::tie(zero.ChangeLayer, zero.ChangeColor, zero.ChangeLineWidth, zero.ChangeLineType, zero.ConvertMode,
                     zero.PictureOrder));
  for (int16_t mode : {1, 2}) {
    gCadPropsOptions.ConvertMode = mode;
    const CadPropsModel opened = LoadCadProps();
    EXPECT_EQ(opened.conversion[0], mode == 1);
    EXPECT_EQ(opened.conversion[1], mode == 2);
  }
}

TEST_F(CadDialogsTest, MarkerSizeRedrawsOnlyInDrawingMode) {
  Append(Element(kElLine, 0, 0, 100, 0));
  gMainWindowMode = 2;
  frame.log.Clear();
  // In mode 2 the size is stored without a repaint. In mode 1 below the repaint follows, even for
  // size 0.
  MarkPointSizeOk(3, false);
  EXPECT_EQ(gMarkPointSize, 3);
  EXPECT_TRUE(Calls().empty());
  gMainWindowMode = 1;
  MarkPointSizeOk(0, false);
  EXPECT_EQ(gMarkPointSize, 0);
  EXPECT_FALSE(Calls().empty());
  EXPECT_EQ(LoadMarkPointSize(), 0);
}

}  // namespace
