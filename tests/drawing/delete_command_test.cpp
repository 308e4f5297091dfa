// "LÖSCHEN": deletion by pick and by window of runs, symbols, texts, markers,
// model sections and zones, the undo of a deletion, and the click steps of
// the command.
#include <gtest/gtest.h>

#include "core/services/status_bar.h"
#include "core/stores/undo_point.h"
#include "core/techno_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/delete_command.h"
#include "pick_fixture.h"

namespace {

// A deletion first only marks its records; RestoreUndoPoint takes the marks back, and the next
// SetUndoPoint makes them final. The helpers Pick and Window therefore set an undo point before
// they delete, so that a restore afterwards takes back just that one deletion.
class DeleteTest : public PickTest {
 protected:
  void SetUp() override {
    PickTest::SetUp();
    gCadFunction = 1007;
    gPickKind = 4;
    SetUndoPoint();
  }
  // Setting the undo point also makes final whatever an earlier call left marked, so a test that
  // wants those records back must restore before it picks again.
  void Pick(int32_t element) {
    SetUndoPoint();
    gSelectedElement = element;
    DeletePickedElement();
  }
  void Window(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    SetUndoPoint();
    DeleteElementsInWindow(x1, y1, x2, y2);
  }
  // Both ends are included: Range(4, 6) gives 4, 5, 6.
  static std::vector<int32_t> Range(int32_t first, int32_t last) {
    std::vector<int32_t> v;
    for (int32_t i = first; i <= last; ++i) v.push_back(i);
    return v;
  }
  // A small drawing: a line, a polygon, a symbol of three lines, a point.
  void Scene() {
    // The indices are consecutive in the order of appending. The polygon's four points make three
    // records, poly to poly + 2, tied by runSeq; the symbol's three lines are tied by groupSeq 1
    // to 3.
    line = Append(Element(kElLine, 100, 100, 200, 100));
    poly = AppendRun(kElPolygon, {{300, 300}, {400, 300}, {400, 400}, {300, 400}});
    for (int k = 0; k < 3; ++k) {
      ElementRecord r = Element(kElLine, 600 + 100 * k, 600, 650 + 100 * k, 600);
      r.groupSeq = k + 1;
      const int32_t i = Append(r);
      if (k == 0) symbol = i;
    }
    point = Append(Element(kElPoint, 150, 800, 0, 0));
  }
  int32_t line = 0, poly = 0, symbol = 0, point = 0;
};

TEST_F(DeleteTest, APickOnAnySegmentDeletesTheWholeRunOrSymbol) {
  Scene();
  struct Case {
    int32_t picked;
    std::vector<int32_t> deleted;
  } cases[] = {
      {poly + 1, Range(poly, poly + 2)},
      {poly + 2, Range(poly, poly + 2)},
      {symbol + 2, Range(symbol, symbol + 2)},
      {line, {line}},
  };
  for (const Case& c : cases) {
    Pick(c.picked);
    EXPECT_EQ(Deleted(), c.deleted) << c.picked;
    // The count is of records, not of entities: a polygon of three segments counts 3.
    EXPECT_EQ(gDeletedElementCount, static_cast<int32_t>(c.deleted.size()));
    EXPECT_EQ(gSelectedElement, 0);
    EXPECT_EQ(gUndoKind, kUndoDeleted);
    // Each case starts from the full scene again, since the restore clears the marks and the
    // count.
    RestoreUndoPoint();
    EXPECT_TRUE(Deleted().empty());
    EXPECT_EQ(gDeletedElementCount, 0);
  }
  EXPECT_GT(hooks.redraws, 0);
}

TEST_F(DeleteTest, AWindowDeletesTheSameWhicheverWayItIsDrawn) {
  Scene();
  // Only the symbol's first line, from x = 600 to 650, lies in the window; the lines starting at
  // 700 and 800 go with it because a symbol is deleted as a whole. The point at y = 800 stays.
  const std::vector<int32_t> expected = {line, poly, poly + 1, poly + 2, symbol, symbol + 1, symbol + 2};
  const int32_t corners[][4] = {{50, 50, 650, 650}, {650, 650, 50, 50}, {50, 650, 650, 50}, {650, 50, 50, 650}};
  for (const auto& c : corners) {
    Window(c[0], c[1], c[2], c[3]);
    EXPECT_EQ(Deleted(), expected) << c[0] << "," << c[1] << " " << c[2] << "," << c[3];
    RestoreUndoPoint();
  }
}

TEST_F(DeleteTest, AWindowTakesARunOnlyByItsFirstPointAndSkipsWhatItMayNotTouch) {
  Scene();
  // Only the polygon's second and third segments start in here.
  Window(390, 290, 410, 410);
  EXPECT_TRUE(Deleted().empty());
  // Three points at the same place inside the window, each with a single reason to be spared: the
  // flag of layer 2, the pick lock, or another section. The record is reused, so the previous
  // reason is taken out before the next is set.
  ElementRecord e = Element(kElPoint, 120, 820, 0, 0);
  e.layer = 2;
  Append(e);
  e.layer = 1;
  e.pickLock = -1;
  Append(e);
  e.pickLock = 0;
  e.section = 4;
  Append(e);
  gLayerFlags[2] = 1;
  Window(100, 780, 200, 850);
  EXPECT_EQ(Deleted(), (std::vector<int32_t>{point}));
  // A window without area deletes nothing and repaints nothing.
  RestoreUndoPoint();
  // The redraw count is taken before the call, because the earlier windows have already raised it.
  const int redraws = hooks.redraws;
  Window(100, 780, 100, 850);
  EXPECT_TRUE(Deleted().empty());
  EXPECT_EQ(hooks.redraws, redraws);
}

// The text is the second member of a symbol whose line lies at (100, 100), outside the window. The
// window takes the text without the line, while a pick on the same text takes both.
TEST_F(DeleteTest, ATextAroundWhichAWindowIsDrawnGoesAloneAPickTakesItsSymbol) {
  ElementRecord a = Element(kElLine, 100, 100, 150, 100);
  a.groupSeq = 1;
  const int32_t first = Append(a);
  ElementRecord t = Element(kElStrokeLabel, 500, 500, 0, 0);
  t.groupSeq = 2;
  t.refIndex = 1;
  // Entry 1 goes with a count of 2: the count is one more than the highest index in use.
  gTextTable[1] = "ABC";
  gTextCount = 2;
  const int32_t text = Append(t);
  Window(450, 450, 550, 550);
  EXPECT_EQ(Deleted(), (std::vector<int32_t>{text}));
  RestoreUndoPoint();
  Pick(text);
  EXPECT_EQ(Deleted(), (std::vector<int32_t>{first, text}));
}

TEST_F(DeleteTest, ADeletedTextFreesItsSlotAtTheNextUndoPointAndAnUndoBeforeBringsItBack) {
  ElementRecord t = Element(kElRichLabel, 500, 500, 100, 50);
  t.refIndex = 1;
  gTextTable[1] = "Hallo";
  gTextCount = 2;
  const int32_t text = Append(t);
  Pick(text);
  // While the deletion can still be undone, the record keeps its claim on the text entry and the
  // text stays in the table.
  EXPECT_EQ(Read(text).ownsRef, 1);
  RestoreUndoPoint();
  EXPECT_TRUE(Deleted().empty());
  EXPECT_EQ(gTextTable[1], "Hallo");
  Pick(text);
  // This undo point ends the chance to restore: the record becomes finally deleted and its text
  // entry is emptied.
  SetUndoPoint();
  EXPECT_EQ(Read(text).deleted, kElementDeletedFinal);
  EXPECT_TRUE(gTextTable[1].empty());
  // A finally deleted record is never marked again.
  const int32_t count = gDeletedElementCount;
  // Window sets an undo point of its own, so the restore below goes back to a state in which the
  // text was already finally deleted.
  Window(0, 0, 1000, 1000);
  EXPECT_EQ(gDeletedElementCount, count);
  RestoreUndoPoint();
  EXPECT_EQ(Read(text).deleted, kElementDeletedFinal);
}

// The technology's slot follows the marker in the same two stages: removed while the deletion can
// be undone, then free at the next undo point.
TEST_F(DeleteTest, ADeletedTechnologyMarkerRemovesItsTechnologyAndAnUndoPutsItBackInUse) {
  gTechnoCount = 2;
  gTechnoTable[1].slotState = kSlotInUse;
  ElementRecord m = Element(kElTechnology, 100, 100, 120, 120);
  m.layer = 10;
  m.refIndex = 1;
  const int32_t marker = Append(m);
  Pick(marker);
  EXPECT_EQ(gTechnoTable[1].slotState, kSlotRemoved);
  RestoreUndoPoint();
  EXPECT_EQ(gTechnoTable[1].slotState, kSlotInUse);
  Pick(marker);
  SetUndoPoint();
  EXPECT_EQ(gTechnoTable[1].slotState, kSlotFree);
}

TEST_F(DeleteTest, DeletingTheWorkpieceZeroPointShiftsTheViewAndEnablesItsToolAgain) {
  gWorkpieceZeroX = 300;
  gWorkpieceZeroY = 200;
  // The zero point owns bit 1 only. Deleting it turns 3 into 2 and leaves the other marker's bit
  // alone; the undo brings back 3.
  gMarkerFlags = 1 | 2;
  // Its first point is where it lies on the table, its second the drawing's origin.
  ElementRecord z = Element(kElWorkZeroPoint, 300, 200, 0, 0);
  z.layer = 10;
  const int32_t zero = Append(z);
  // The view limits are noted before the pick, because the deletion moves them by the zero point's
  // position, here by 300 and 200.
  const int32_t x0 = gViewXMin, x1 = gViewXMax, y0 = gViewYMin;
  Pick(zero);
  EXPECT_EQ(gViewXMin, x0 + 300);
  EXPECT_EQ(gViewXMax, x1 + 300);
  EXPECT_EQ(gViewYMin, y0 + 200);
  EXPECT_EQ(gWorkpieceZeroX, 0);
  EXPECT_EQ(gWorkpieceZeroY, 0);
  EXPECT_EQ(gMarkerFlags, 2);
  EXPECT_EQ(hooks.zeroTools, 1);
  EXPECT_EQ(hooks.frames, 1);
  EXPECT_EQ(Deleted(), (std::vector<int32_t>{zero}));
  // The undo puts it back; a window finds it by its second point.
  RestoreUndoPoint();
  EXPECT_EQ(gMarkerFlags, 3);
  EXPECT_EQ(gWorkpieceZeroX, 300);
  EXPECT_EQ(gViewXMin, x0);
  Window(-10, -10, 10, 10);
  EXPECT_EQ(Deleted(), (std::vector<int32_t>{zero}));
}

TEST_F(DeleteTest, SectionAIsDeletedOnlyAfterTheQuestionAndAPlacedSectionRenumbersTheLaterOnes) {
  // Section number 1 is treated apart from the placed sections numbered from 10001: its contents
  // go only after a Yes, and its own line is kept. Contents are found by their section number, not
  // by their position.
  ElementRecord a = Element(kElSection, 0, 100, 1000, 100);
  a.section = 1;
  a.layer = 9;
  const int32_t lineA = Append(a);
  ElementRecord in = Element(kElLine, 100, 100, 200, 200);
  in.section = 1;
  in.viewCode = -2;
  const int32_t content = Append(in);
  // No: nothing goes; Yes: the contents go, the section's line stays.
  ui.ScriptAnswers({kAnswerNo});
  Pick(lineA);
  // This has to be an ASSERT, since the next lines read boxes[0], which does not exist if no
  // question was asked.
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, LoadResText(texts::kDeleteSectionAContents));
  EXPECT_EQ(ui.boxes[0].title, "Schnitt löschen");
  EXPECT_TRUE(Deleted().empty());
  ui.ScriptAnswers({kAnswerYes});
  Pick(lineA);
  EXPECT_EQ(Deleted(), (std::vector<int32_t>{content}));
  RestoreUndoPoint();
  // Placed sections 10001 to 10004, each with one element drawn in it.
  ResetCoreState();
  // The reset discards the first drawing, so the store is opened again and given an undo point
  // before new records are appended.
  OpenElementStore();
  SetUndoPoint();
  gModelSectionCounter = 4;
  int32_t sections[4] = {}, contents[4] = {};
  for (int k = 0; k < 4; ++k) {
    ElementRecord s = Element(kElSection, 0, 100 * k, 1000, 100 * k);
    s.section = static_cast<int16_t>(10001 + k);
    sections[k] = Append(s);
    ElementRecord c = Element(kElLine, 10, 100 * k, 20, 100 * k);
    c.section = s.section;
    c.viewCode = -2;
    contents[k] = Append(c);
  }
  // Deleting section 10003 closes the gap in the numbering: 10004 becomes 10003 on the section's
  // line and on its contents alike, 10002 stays, and the counter falls from 4 to 3. Unlike section
  // A, the placed section's own line goes too.
  Pick(sections[2]);
  EXPECT_EQ(Deleted(), (std::vector<int32_t>{sections[2], contents[2]}));
  EXPECT_EQ(Read(sections[3]).section, 10003);
  EXPECT_EQ(Read(contents[3]).section, 10003);
  EXPECT_EQ(Read(sections[1]).section, 10002);
  EXPECT_EQ(gModelSectionCounter, 3);
}

// Without contents there is nothing to ask about, and as the line of section A is kept in any
// case, the pick has no effect.
TEST_F(DeleteTest, AnEmptySectionAIsNeitherAskedForNorDeleted) {
  ElementRecord a = Element(kElSection, 0, 100, 1000, 100);
  a.section = 1;
  a.layer = 9;
  const int32_t lineA = Append(a);
  Pick(lineA);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_TRUE(Deleted().empty());
}

// With the section window open, the deletion works on gSurfSchnittSelectedElement and leaves the
// main window's selection as it was. Both are set to different elements here to tell the two
// apart.
TEST_F(DeleteTest, WhileTheSectionWindowIsOpenItsPickIsDeletedAndItsViewRepainted) {
  Scene();
  gSurfSchnittOpen = -1;
  gSurfSchnittSelectedElement = point;
  gSelectedElement = line;
  SetUndoPoint();
  DeletePickedElement();
  EXPECT_EQ(Deleted(), (std::vector<int32_t>{point}));
  EXPECT_EQ(gSurfSchnittSelectedElement, 0);
  EXPECT_EQ(gSelectedElement, line);
  EXPECT_EQ(hooks.sectionRedraws, 1);
  EXPECT_EQ(hooks.redraws, 0);
  gSurfSchnittOpen = 0;
}

TEST_F(DeleteTest, RunAndSymbolDeletionsStopAtTheLastIndexAndReportWhereTheyEnded) {
  Scene();
  int32_t j = poly + 1;
  // The index passed in may lie in the middle of a run: the deletion goes back to the run's first
  // record, then forward to the given limit, and leaves j at the last record it deleted.
  DeleteEntityRun(j, poly + 1);  // not beyond poly + 1
  EXPECT_EQ(j, poly + 1);
  EXPECT_EQ(Deleted(), Range(poly, poly + 1));
  j = symbol + 1;
  const int32_t last = gElementCount - 1;
  gSelectedElement = symbol + 2;
  // The limit is the point behind the symbol, but the deletion ends with the symbol's last member.
  // The selection is cleared because it was on one of the deleted records.
  DeleteSymbolRun(j, last);
  EXPECT_EQ(j, symbol + 2);
  EXPECT_EQ(gSelectedElement, 0);
  // Two polygon records from the first call and three symbol records from the second.
  EXPECT_EQ(Deleted().size(), 5u);
}

// Stands in for the surface model: it notes which zone or section it was handed and deletes
// nothing, so whatever is marked besides comes from the delete command itself.
struct ZoneRecorder final : ZoneDeletions {
  void DeletePlasticZoneSections(const ElementRecord& zone) override { calls.push_back("zone " + std::to_string(zone.zoneId)); }
  void DeleteZoneSectionElements(const ElementRecord& s) override {
    calls.push_back("section " + std::to_string(s.zoneId) + "/" + std::to_string(s.zoneSection));
  }
  std::vector<std::string> calls;
};

TEST_F(DeleteTest, ZonesHandTheirSectionsToTheSurfaceModel) {
  ElementRecord zone = Element(kElZoneRectangle, 100, 100, 200, 200);
  zone.zoneId = 3;
  const int32_t z = Append(zone);
  ElementRecord section = Element(kElZoneSection, 500, 500, 600, 500);
  section.zoneId = 3;
  section.zoneSection = 2;
  const int32_t s = Append(section);
  // An ordinary line that belongs to the zone section only through the same zoneId and
  // zoneSection.
  ElementRecord drawn = Element(kElLine, 520, 520, 540, 540);
  drawn.zoneId = 3;
  drawn.zoneSection = 2;
  const int32_t d = Append(drawn);
  {
    // The recorder is declared before the port's scope and so outlives it; the port never refers
    // to a destroyed object. The block ends before the plain routines are tried below.
    ZoneRecorder zones;
    ScopedPort<ZoneDeletions> scope(ZoneDeletionsPort(), &zones);
    Pick(z);
    RestoreUndoPoint();
    Pick(s);
    RestoreUndoPoint();
    EXPECT_EQ(zones.calls, (std::vector<std::string>{"zone 3", "section 3/2"}));
    // The recorder deleted nothing besides the records themselves.
    EXPECT_TRUE(Deleted().empty());
  }
  // The plain routines: a zone takes its sections and their contents.
  Pick(z);
  EXPECT_EQ(Deleted(), (std::vector<int32_t>{z, s, d}));
  RestoreUndoPoint();
  Pick(s);
  EXPECT_EQ(Deleted(), (std::vector<int32_t>{s, d}));
}

TEST_F(DeleteTest, TheClickStepsPickOrSpanAWindowAndTheCommandStaysActive) {
  Scene();
  // First click with an element picked: it goes at once.
  gCadFunctionRunning = 0;
  // A picked element takes precedence over a window: the step deletes it and waits for another
  // first click, so gCadFunctionRunning stays 0.
  gSelectedElement = poly + 1;
  RunDeleteCommandStep();
  EXPECT_EQ(Deleted(), Range(poly, poly + 2));
  EXPECT_EQ(gCadFunctionRunning, 0);
  EXPECT_EQ(gPickKind, 4);
  EXPECT_EQ(gPickFlags, 3);
  EXPECT_EQ(GetStatusPanelText(kPanelPrompt), LoadResText(texts::kPickOrFirstCorner));
  // Nothing picked: the first corner, then the second.
  gCursorX = 50;
  gCursorY = 50;
  gGridFlags = 8;
  RunDeleteCommandStep();
  EXPECT_EQ(gCadFunctionRunning, 1);
  EXPECT_EQ(gAnchorX, 50);
  EXPECT_EQ(GetStatusPanelText(kPanelPrompt), LoadResText(texts::kSecondCorner));
  EXPECT_EQ(gPickKind, 0);  // construction snap: the corner snaps onto points
  EXPECT_EQ(gPickFlags, 1);
  gCursorX = 250;
  gCursorY = 250;
  // The window from 50 to 250 holds only the line's start at (100, 100); the polygon starts at
  // 300.
  RunDeleteCommandStep();
  EXPECT_EQ(gCadFunctionRunning, 0);
  // The polygon's deletion became final with the second first click's undo point.
  std::vector<int32_t> both = Range(line, poly + 2);
  // One range covers both because the line and the polygon were appended one after the other.
  // Deleted() lists final deletions as well as those that can still be undone, so the restore
  // removes only the line from it.
  EXPECT_EQ(Deleted(), both);
  RestoreUndoPoint();
  EXPECT_EQ(Deleted(), Range(poly, poly + 2));
  EXPECT_EQ(host.timer.front(), false);
}

}  // namespace
