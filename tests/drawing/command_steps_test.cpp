// The command engine beyond the golden traces: what activation draws, the
// state it leaves for other commands, F10 by element type and its undo, the
// states in which undo runs, the zero-point tools and the plot set-up.
#include <gtest/gtest.h>

#include <algorithm>

#include "command_script.h"
#include "core/records/techno_record.h"
#include "core/services/status_bar.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/techno_state.h"
#include "drawing/commands/delete_command.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/state.h"
#include "drawing/display/view_host.h"
#include "drawing/ports.h"
#include "drawing/state.h"
#include "drawing_fixture.h"
#include "files/state.h"
#include "startup/state.h"

namespace {

// Gives each test a CommandScript on top of the drawing fixture. Tests either run script lines
// through it or set the engine's globals and call the engine directly, then look at the globals,
// the element store and the recorded drawing calls.
class CommandStepsTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    // Built after the base set-up because the constructor writes its own frame, layer and line
    // values into the globals and installs its ports.
    script = std::make_unique<CommandScript>(ui);
  }
  void TearDown() override {
    // The script goes before the base tear-down: it refers to the fixture's ui, and its ports
    // point at objects inside it.
    script.reset();
    DrawingTest::TearDown();
  }
  // Counts the drawing calls of exactly this name since the log was last cleared, so a test clears
  // the log right before the step it measures.
  int Count(const std::string& name) const {
    return static_cast<int>(std::count_if(frame.log.calls.begin(), frame.log.calls.end(),
                                          [&](const RecordedCall& c) { return c.name == name; }));
  }
  std::unique_ptr<CommandScript> script;
};

// Counts how often the engine asks for the snap display to be refreshed; it shows nothing itself.
class SnapStateHost final : public DrawingAreaHost {
 public:
  void ShowConstructionSnapState() override { ++shows; }
  int shows = 0;
};

TEST_F(CommandStepsTest, TheSectionCommandsShowNoCrossAndSnapAddsThePickBox) {
  struct Case {
    int32_t id;
    bool snap;
    int lines;  // cross lines, plus four for the pick box
    int16_t crossShown;
  };
  // 1012 draws the two lines of the cross, and with snap on four more for the pick box, 2 + 4 = 6.
  // 1076 has snap on and still draws none, so the section commands skip both parts.
  const Case kCases[] = {
      {1012, false, 2, -1}, {1012, true, 6, -1}, {1070, false, 0, 0}, {1071, false, 0, 0}, {1076, true, 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.id);
    // Each case starts from no active command, so leaving the one before adds no lines to the
    // count.
    gCadFunction = 0;
    gGridFlags = static_cast<int16_t>(c.snap ? 8 : 0);
    frame.log.calls.clear();
    SetActiveCadFunction(c.id);
    EXPECT_EQ(gCadFunction, c.id);
    EXPECT_EQ(Count("WinLongLineDirect"), c.lines);
    EXPECT_EQ(gCrossShown, c.crossShown);
  }
}

TEST_F(CommandStepsTest, LeavingTheSectionInterpolationFreesTheDoubleClickOfPolygons) {
  SetActiveCadFunction(1071);
  gModelLineMode = 2;  // the space key chose the upper line
  SetActiveCadFunction(1028);
  // The mode has to be back at 0: with 1 or 2 HandleDrawDoubleClick does nothing, and the polygon
  // below would never end.
  EXPECT_EQ(gModelLineMode, 0);
  script->Run({"click 100 100", "click 500 100", "dblclick 500 500"});
  EXPECT_EQ(gCadFunctionRunning, 0);
  // The script's double click is first a click, which adds the segment to (500, 500), and then the
  // double click that ends the run. gElementCount is one past the last index, so 3 means two
  // elements.
  EXPECT_EQ(gElementCount, 3);
  EXPECT_EQ(CommandScript::Record(2).runSeq, 2);
}

// The frame of a new text stays drawn while its editor is open: the outline
// from the upper left corner to the lower right one, whichever corner came
// first, in the element's colour.
TEST_F(CommandStepsTest, ATextFrameIsOutlinedFromItsUpperLeftToItsLowerRightCorner) {
  // Y grows upwards, so the upper left corner is the smaller x with the larger y. Clicks at (1700,
  // 900) and (500, 1500) must therefore give an outline that starts at (500, 1500), as the other
  // three orders do.
  struct Case {
    const char* what;
    int32_t firstX, firstY, secondX, secondY;
  } cases[] = {
      {"upper left first", 500, 1500, 1700, 900},
      {"lower right first", 1700, 900, 500, 1500},
      {"lower left first", 500, 900, 1700, 1500},
      {"upper right first", 1700, 1500, 500, 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    script->Run({"tool 1031", "answer cancel", "click " + std::to_string(c.firstX) + " " + std::to_string(c.firstY)});
    // Drops what the tool and the first click drew, so that the first lines in the log belong to
    // the second click.
    frame.log.calls.clear();
    script->Run({"click " + std::to_string(c.secondX) + " " + std::to_string(c.secondY)});
    std::vector<std::string> sides;
    for (const RecordedCall& call : frame.log.calls)
      if (call.name == "WinLongLineVE" && sides.size() < 4) sides.push_back(call.ToString());
    const std::string colour = std::to_string(gCurrentElement.color);
    EXPECT_EQ(sides, (std::vector<std::string>{
                         "WinLongLineVE(500, 1500, 1700, 1500, " + colour + ", -1, 1)",
                         "WinLongLineVE(1700, 1500, 1700, 900, " + colour + ", -1, 1)",
                         "WinLongLineVE(1700, 900, 500, 900, " + colour + ", -1, 1)",
                         "WinLongLineVE(500, 900, 500, 1500, " + colour + ", -1, 1)",
                     }));
  }
}

TEST_F(CommandStepsTest, LeavingKopierenRepaintsTheWholeDrawing) {
  // The repaint needs an element in the store, or there would be no line to find in the log.
  Append(Element(1, 0, 0, 500, 500));
  SetActiveCadFunction(1023);
  frame.log.calls.clear();
  // Activating 1012 also draws its cross, but through WinLongLineDirect, so it cannot be mistaken
  // for the repainted element.
  SetActiveCadFunction(1012);
  // The repaint empties the persistent image and paints the line again.
  EXPECT_GE(Count("WinLongLineVE"), 1);
  EXPECT_EQ(gPreviousCadFunction, 1023);
}

TEST_F(CommandStepsTest, LeavingAPolygonWithOneSegmentSettlesItUnlessItIsGone) {
  struct Case {
    const char* what;
    std::vector<std::string> script;
    int16_t type;
    int32_t runSeq;
  };
  // A lone segment ends as a plain line of type 1 with runSeq 0, while two segments keep type 4
  // and their numbers 1 and 2. In the middle case the last element is no longer the polygon's, and
  // its type 2 must not be turned into 1.
  const Case kCases[] = {
      {"a line", {"tool 1028", "click 100 100", "click 500 100"}, 1, 0},
      {"F10 took the segment: the element before stays", {"tool 1028", "click 100 100", "click 500 100", "tool 1041"},
       2, 0},
      {"two segments stay a run", {"tool 1028", "click 100 100", "click 500 100", "click 500 500"}, 4, 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ResetCoreState();
    OpenElementStore();
    // The case before left 1012 active, so the command is cleared by hand along with the store.
    gCadFunction = 0;
    // Puts an element of type 2 in front of the polygon; it is what the F10 case finds at the end
    // of the store.
    script->Run({"tool 1013", "click 1500 1500", "click 1600 1500"});
    script->Run(c.script);
    // Switching to another command is the moment at which the unfinished polygon is settled.
    SetActiveCadFunction(1012);
    const ElementRecord last = CommandScript::Record(gElementCount - 1);
    EXPECT_EQ(last.type, c.type);
    EXPECT_EQ(last.runSeq, c.runSeq);
  }
}

// F10 on the marker and table elements: what it releases, and what the undo
// brings back.
TEST_F(CommandStepsTest, F10ReleasesTextsAndTechnologiesAndTheUndoBringsThemBack) {
  // The elements are appended directly, so the table rows they name in refIndex are marked as used
  // by hand.
  gTechnoTable[3].slotState = kSlotInUse;
  gAddTechnoTable[2].slotState = kSlotInUse;
  ElementRecord techno = Element(22, 100, 100, 0, 0);
  techno.refIndex = 3;
  ElementRecord add = Element(35, 200, 200, 0, 0);
  add.refIndex = 2;
  ElementRecord text = Element(25, 300, 300, 0, 0);
  text.refIndex = 1;
  gTextTable[1] = "Gravur";
  gTextCount = 2;
  // F10 works from the end of the store, so this order decides that the text (3) goes first, then
  // the type 35 element (2), then the type 22 element (1).
  Append(techno);
  Append(add);
  Append(text);
  gMainWindowMode = 1;

  DeleteLastElement();
  EXPECT_EQ(gElementCount, 3);
  // The count fell from 4 to 3, but record 3 is still in the store behind the end, with its marks
  // set, and can be read there.
  EXPECT_EQ(CommandScript::Record(3).deleted, 1);
  EXPECT_EQ(CommandScript::Record(3).ownsRef, 1);
  EXPECT_EQ(gTextTable[1], "Gravur") << "held while an undo can bring the text back";
  DeleteLastElement();
  EXPECT_EQ(gAddTechnoTable[2].slotState, kSlotRemoved);
  // The second F10 set the undo point that makes the text's deletion final.
  EXPECT_EQ(gTextTable[1], "");
  // Undo brings back what the last F10 removed.
  DispatchDrawingTool(1005);
  // Undo goes back one F10 only: the count rises from 2 to 3, not to 4, and the text stays gone.
  EXPECT_EQ(gElementCount, 3);
  EXPECT_EQ(gAddTechnoTable[2].slotState, kSlotInUse);
  EXPECT_EQ(CommandScript::Record(2).deleted, 0);
  EXPECT_EQ(CommandScript::Record(2).ownsRef, 0);

  // The same deletion through the tool, twice: the count goes from 3 to 1, and the undo after it
  // returns just the type 22 element at index 1.
  DispatchDrawingTool(1041);
  DispatchDrawingTool(1041);
  EXPECT_EQ(gElementCount, 1);
  EXPECT_EQ(gTechnoTable[3].slotState, kSlotRemoved);
  DispatchDrawingTool(1005);
  EXPECT_EQ(gElementCount, 2);
  EXPECT_EQ(gTechnoTable[3].slotState, kSlotInUse);
}

TEST_F(CommandStepsTest, F10LeavesLockedContourAndHiddenElementsButDropsTrailingDeletedOnes) {
  struct Case {
    const char* what;
    void (*prepare)(ElementRecord& r);
    int32_t countAfter;  // of 3 elements, the last prepared
  };
  // Only the plain element goes. Each of the others has one property that keeps it, so a case that
  // fails names the check that was lost.
  const Case kCases[] = {
      {"plain", [](ElementRecord&) {}, 2},
      {"pick-locked", [](ElementRecord& r) { r.pickLock = 1; }, 3},
      {"in a contour", [](ElementRecord& r) { r.contourId = 7; }, 3},
      {"on a hidden layer", [](ElementRecord& r) { r.layer = 4; }, 3},
      {"a model section", [](ElementRecord& r) { r.type = 24; }, 3},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ResetCoreState();
    OpenElementStore();
    gLayerFlags[4] = 1;  // visible, not selectable
    Append(Element(1, 0, 0, 10, 10));
    Append(Element(1, 0, 0, 20, 20));
    ElementRecord r = Element(1, 0, 0, 30, 30);
    c.prepare(r);
    Append(r);
    gDrawingModified = 0;
    DeleteLastElement();
    EXPECT_EQ(gElementCount - 1, c.countAfter);
    // Both flags come out as -1 in every case, also where the element was kept.
    EXPECT_EQ(gDrawingModified, -1);
    EXPECT_EQ(gElementStoreHasRoom, -1);
  }
  // Two elements deleted already at the end go, then the one before them.
  ResetCoreState();
  OpenElementStore();
  for (int i = 1; i <= 4; ++i) Append(Element(1, 0, 0, i * 10, 0));
  for (int32_t i : {3, 4}) {
    int16_t slot = 0, block = 0, full = 0;
    // A global index is not a position in gElementStore; the seek turns it into the slot to use.
    SeekElementRecord(i, slot, block, -1, full);
    gElementStore[slot].deleted = 1;
    // The flag and the counter belong together: a record marked by hand has to be counted too, or
    // the counter would not come out at 0 below.
    ++gDeletedElementCount;
  }
  DeleteLastElement();
  // One call takes the count from 5 to 2: the marked elements 4 and 3 are dropped, then 2 is
  // deleted. The dropped ones leave gDeletedElementCount as well, which goes from 2 to 0.
  EXPECT_EQ(gElementCount, 2);
  EXPECT_EQ(gDeletedElementCount, 0);
  EXPECT_EQ(CommandScript::Record(2).deleted, 1);
}

TEST_F(CommandStepsTest, F10OnZonesHandsTheirSectionsToTheZoneModule) {
  // Takes the zone module's place behind its port and writes down the operation with the numbers
  // it was given, without deleting anything.
  struct Recorder final : ZoneDeletions {
    void DeletePlasticZoneSections(const ElementRecord& zone) override {
      calls.push_back("DeletePlasticZoneSections zone " + std::to_string(zone.zoneId));
    }
    void DeleteZoneSectionElements(const ElementRecord& s) override {
      calls.push_back("DeleteZoneSectionElements zone " + std::to_string(s.zoneId) + " section " +
                      std::to_string(s.zoneSection));
    }
    std::vector<std::string> calls;
  } zones;
  ScopedPort<ZoneDeletions> scope(ZoneDeletionsPort(), &zones);
  struct Case {
    int16_t type;
    const char* call;
  };
  // Type 31 is handled by its zone number alone; types 32 and 34 name one section of the zone.
  const Case kCases[] = {{31, "DeletePlasticZoneSections zone 5"},
                         {32, "DeleteZoneSectionElements zone 5 section 2"},
                         {34, "DeleteZoneSectionElements zone 5 section 2"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.type);
    zones.calls.clear();
    ElementRecord r = Element(c.type, 0, 0, 100, 100);
    r.zoneId = 5;
    r.zoneSection = 2;
    Append(r);
    DeleteLastElement();
    EXPECT_EQ(zones.calls, std::vector<std::string>{c.call});
    // The zone element itself is still removed by F10, not by the module, which also leaves the
    // store empty for the next case.
    EXPECT_EQ(gElementCount, 1);
  }
}

TEST_F(CommandStepsTest, UndoRunsOnlyWhereTheCommandHasNothingOfItsOwnYet) {
  struct Case {
    int32_t fn;
    int16_t running;
    int16_t step;
    bool undoes;
  };
  // Not running is neither enough nor required: 1006 refuses at step 1 although it is not running,
  // and 1053 allows undo while running as long as the step is 0. 1089 is the other way round,
  // refusing at step 0 and allowing it at step 1.
  const Case kCases[] = {
      {0, 0, 0, true},      {1012, 0, 0, true},  {1012, 1, 0, false}, {1006, 0, 0, true},
      {1006, 0, 1, false},  {1007, 1, 0, false}, {1089, 0, 0, false}, {1089, 0, 1, true},
      {1053, 1, 0, true},   {1053, 1, 1, false}, {1134, 1, 0, true},  {1998, 1, 0, false},
  };
  gMainWindowMode = 1;
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.fn << " running " << c.running << " step " << c.step);
    ResetCoreState();
    OpenElementStore();
    // The undo point is set on the empty store, so an undo that runs takes the element away again
    // and the count goes from 2 to 1.
    SetUndoPoint();
    Append(Element(1, 0, 0, 10, 10));
    // The state is written directly instead of activating the command, which would set these
    // values itself and could not give every combination.
    gCadFunction = c.fn;
    gCadFunctionRunning = c.running;
    gCommandStep = c.step;
    DispatchDrawingTool(1005);
    EXPECT_EQ(gElementCount, c.undoes ? 1 : 2);
  }
}

TEST_F(CommandStepsTest, TheZeroPointToolsFollowTheMarkerFlags) {
  // Bit 1 switches off 1032 and 21032. The value 6 has that bit clear, so this pair stays enabled
  // and 1033 and 21033 are switched off. All four states are sent on each update, in this order,
  // whether or not they changed.
  const std::pair<int16_t, std::vector<std::string>> kCases[] = {
      {0, {"tool 1032 enabled", "tool 21032 enabled", "tool 1033 enabled", "tool 21033 enabled"}},
      {1, {"tool 1032 disabled", "tool 21032 disabled", "tool 1033 enabled", "tool 21033 enabled"}},
      {6, {"tool 1032 enabled", "tool 21032 enabled", "tool 1033 disabled", "tool 21033 disabled"}},
  };
  for (const auto& [flags, calls] : kCases) {
    script->host.calls.clear();
    gMarkerFlags = flags;
    UpdateZeroPointTools();
    EXPECT_EQ(script->host.calls, calls);
  }
}

TEST_F(CommandStepsTest, TheFixedPlotWindowSwitchesSnapOffShowsTheScaleAndRunsAtOnce) {
  SnapStateHost snapState;
  ScopedPort<DrawingAreaHost> scope(DrawingAreaHostPort(), &snapState);
  // All four low bits are set to show that only the snap bit is taken: 15 without 8 is 7.
  gGridFlags = 0xF;
  gPrintScaleDrawing = 2;
  gPrintScalePrinter = 1;
  SetActiveCadFunction(2000);
  EXPECT_EQ(gGridFlags, 7);
  // Drawing 2 to printer 1 prints at half size: the panel reads as the
  // printed footer, 1 : 2.
  EXPECT_EQ(GetStatusPanelText(kPanelInfo), "Maßstab 1 : 2");
  EXPECT_EQ(gCadFunctionRunning, 1);
  EXPECT_EQ(gInputMode, InputMode::kPlotFrameAtCursor);
  // The printer is read once and nothing else is asked for; the scripted services write into the
  // same list as the host.
  EXPECT_EQ(script->host.calls, std::vector<std::string>{"ReadPrinterMetrics"});
  EXPECT_EQ(snapState.shows, 1);
}

TEST_F(CommandStepsTest, ADoubleClickWithoutARunningCommandOrDuringPlacementDoesNothing) {
  struct Case {
    int32_t fn;
    int16_t running;
    int16_t lineMode;
  };
  // The first case has no running command, the next two are placements, and the last two are a
  // running polygon held back by a line mode other than 0.
  const Case kCases[] = {{1028, 0, 0}, {1053, 1, 0}, {1998, 1, 0}, {1028, 1, 1}, {1028, 1, 2}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.fn);
    gCadFunction = c.fn;
    gCadFunctionRunning = c.running;
    gModelLineMode = c.lineMode;
    frame.log.calls.clear();
    HandleDrawDoubleClick();
    EXPECT_TRUE(frame.log.calls.empty());
    // The running flag must be untouched, since clearing it is how a double click ends a polygon.
    EXPECT_EQ(gCadFunctionRunning, c.running);
  }
}

}  // namespace
