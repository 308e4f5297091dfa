// The linker's preparation: link coordinates, the technology order and its
// candidates and change words, the per-technology state, the link-state
// painting, the error report and the abort poll.
#include <gtest/gtest.h>

#include <filesystem>

#include "cam/linker/lathe_driver.h"
#include "cam/linker/link_coordinates.h"
#include "cam/linker/link_driver.h"
#include "cam/linker/link_io.h"
#include "cam/linker/link_paint.h"
#include "cam/linker/link_technology.h"
#include "cam/linker/state.h"
#include "cam/linker/techno_order.h"
#include "core/services/error_report.h"
#include "core/state.h"
#include "core/techno_state.h"
#include "core/text/text_ids.h"
#include "files/program_list_file.h"
#include "linker_fixture.h"
#include "startup/state.h"

namespace {

using LinkCoordinatesTest = LinkerTest;

TEST_F(LinkCoordinatesTest, MillingCopiesThePointsOfLinkableElementsOnly) {
  const int32_t line = AddElement(kElLine, 1, 10, 20, 30, 40);
  const int32_t aux = AddElement(kElLine, 9, 10, 20, 30, 40);
  const int32_t marker = AddMarker(1, 55, 66);
  // The 7 differs from the element's own x of 10, so it can survive only if the preparation leaves
  // an element on layer 9 unwritten.
  ElementAt(aux).linkX1 = 7;
  PrepareLinkCoordinates();
  EXPECT_EQ(ElementAt(line).linkX1, 10);
  EXPECT_EQ(ElementAt(line).linkY1, 20);
  EXPECT_EQ(ElementAt(line).linkX2, 30);
  EXPECT_EQ(ElementAt(line).linkY2, 40);
  EXPECT_EQ(ElementAt(aux).linkX1, 7);
  EXPECT_EQ(ElementAt(marker).linkY1, 66);
}

TEST_F(LinkCoordinatesTest, LatheBandMakesCoordinatesRelativeToTheTurningAxis) {
  AddElement(kElTurningAxis, 10, 400, 2000);  // band 1500 .. 2500 across y
  // Both ends are inside the band, the upper one exactly on its edge: 1800 - 2000 = -200 and 2500
  // - 2000 = 500. Only y is taken relative to the axis; x stays 5000.
  const int32_t in = AddElement(kElLine, 1, 0, 1800, 5000, 2500);
  // One end at 2501 is one unit past the band, and that keeps both ends absolute: the 1800 that
  // became -200 above stays 1800 here. An element is shifted as a whole or not at all, or its two
  // ends would be in different systems.
  const int32_t out = AddElement(kElLine, 1, 0, 1800, 5000, 2501);
  const int32_t low = AddElement(kElLine, 1, 0, 1500, 5000, 1800);
  const int32_t below = AddElement(kElLine, 1, 0, 1499, 5000, 1800);
  // For a rectangle the second pair does not act as an end point. Its 900 would lie below 1500,
  // yet the first y is shifted to 1600 - 2000 = -400 and the 900 comes through unchanged.
  const int32_t rect = AddElement(kElRectangle, 1, 0, 1600, 300, 900);
  gLatheMode = -1;
  PrepareLinkCoordinates();
  EXPECT_EQ(ElementAt(in).linkY1, -200);
  EXPECT_EQ(ElementAt(in).linkY2, 500);
  EXPECT_EQ(ElementAt(in).linkX2, 5000);
  EXPECT_EQ(ElementAt(out).linkY1, 1800);
  EXPECT_EQ(ElementAt(out).linkY2, 2501);
  EXPECT_EQ(ElementAt(low).linkY1, -500);
  EXPECT_EQ(ElementAt(low).linkY2, -200);
  EXPECT_EQ(ElementAt(below).linkY1, 1499);
  EXPECT_EQ(ElementAt(below).linkY2, 1800);
  EXPECT_EQ(ElementAt(rect).linkY1, -400);
  EXPECT_EQ(ElementAt(rect).linkY2, 900);
}

// With bit 0 of the lathe flags the band runs across x, the same 5 mm either
// side: an axis at (2000, 400) takes 1500 .. 2500.
TEST_F(LinkCoordinatesTest, LatheBandAcrossXHasTheSameEnds) {
  host.latheFlags = 1;
  AddElement(kElTurningAxis, 10, 2000, 400);
  const int32_t high = AddElement(kElLine, 1, 2500, 0, 1800, 5000);
  const int32_t above = AddElement(kElLine, 1, 2501, 0, 1800, 5000);
  const int32_t low = AddElement(kElLine, 1, 1500, 0, 1800, 5000);
  const int32_t below = AddElement(kElLine, 1, 1499, 0, 1800, 5000);
  gLatheMode = -1;
  PrepareLinkCoordinates();
  EXPECT_EQ(ElementAt(high).linkX1, 500);
  EXPECT_EQ(ElementAt(high).linkX2, -200);
  EXPECT_EQ(ElementAt(high).linkY2, 5000);
  EXPECT_EQ(ElementAt(above).linkX1, 2501);
  EXPECT_EQ(ElementAt(low).linkX1, -500);
  EXPECT_EQ(ElementAt(below).linkX1, 1499);
  EXPECT_EQ(ElementAt(below).linkX2, 1800);
}

using TechnoOrderTest = LinkerTest;

TEST_F(TechnoOrderTest, CandidatesByLayerSectionIslandAndFont) {
  AddTechno(PlainTechno(5, 1));
  AddMarker(1, 0, 0);
  const int32_t line = AddElement(kElLine, 1, 0, 0, 10, 0);
  const int32_t otherLayer = AddElement(kElLine, 2, 0, 0, 10, 0);
  const int32_t otherSection = AddElement(kElLine, 1, 0, 0, 10, 0);
  ElementAt(otherSection).section = 3;
  const int32_t island = AddElement(kElLine, 1, 0, 0, 10, 0);
  ElementAt(island).islandOf = 4;
  const int32_t stroke = AddElement(kElStrokeEngraving, 1, 0, 0);
  const int32_t zoneMember = AddElement(kElLine, 1, 0, 0, 10, 0);
  ElementAt(zoneMember).zoneId = 9;
  int16_t error = 0;
  BuildTechnoOrder(error);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(ElementAt(line).state, kLinkStateCandidate);
  EXPECT_EQ(ElementAt(otherLayer).state, kLinkStateNotInvolved);
  EXPECT_EQ(ElementAt(otherSection).state, kLinkStateNotInvolved);
  EXPECT_EQ(ElementAt(island).state, kLinkStateDone);
  EXPECT_EQ(ElementAt(stroke).state, kLinkStateNotInvolved);  // no stroke font loaded
  EXPECT_EQ(ElementAt(zoneMember).state, kLinkStateNotInvolved);
  // Entry 0 of the order is a placeholder, so one technology gives size 2 and the order is read
  // from index 1.
  ASSERT_EQ(gTechnoOrder.size(), 2u);
}

// Technologies 1 and 2 both lie on the hidden layer 2. The first has a marker and is dropped, the
// second has none and is kept, so the order is the placeholder, then 2, then 3.
TEST_F(TechnoOrderTest, HiddenTechnologyIsDroppedOnlyWithAMarker) {
  AddTechno(PlainTechno(5, 2));
  AddTechno(PlainTechno(6, 2));
  AddTechno(PlainTechno(7, 1));
  AddMarker(1, 0, 0);
  AddMarker(3, 0, 0);
  gLayerFlags[2] = 2;  // hidden
  int16_t error = 0;
  BuildTechnoOrder(error);
  ASSERT_EQ(error, 0);
  ASSERT_EQ(gTechnoOrder.size(), 3u);
  EXPECT_EQ(gTechnoOrder[1], 2);  // technology 6 has no marker: it stays
  EXPECT_EQ(gTechnoOrder[2], 3);
  EXPECT_EQ(gLayerFlags[10] & 1, 1);
}

// Both markers lie in section 2. Technology number 5 is dropped for that, number 0 is kept, so
// entry 1 of the order is table index 2, not 1.
TEST_F(TechnoOrderTest, NumberedTechnologyWithItsMarkerInAnotherSectionIsDropped) {
  AddTechno(PlainTechno(5, 1));
  AddTechno(PlainTechno(0, 2));
  ElementAt(AddMarker(1, 0, 0)).section = 2;
  ElementAt(AddMarker(2, 0, 0)).section = 2;
  int16_t error = 0;
  BuildTechnoOrder(error);
  ASSERT_EQ(error, 0);
  ASSERT_EQ(gTechnoOrder.size(), 2u);
  EXPECT_EQ(gTechnoOrder[1], 2);
}

TEST_F(TechnoOrderTest, ZoneIsACandidateOnlyWithALinkableSection) {
  ElementRecord zone;
  zone.type = kElZoneRectangle;
  zone.layer = 1;
  zone.zoneId = 4;
  const int32_t z = AppendElement(zone);
  ElementRecord member;
  member.type = kElArc;
  member.layer = 1;
  member.zoneId = 4;
  const int32_t m = AppendElement(member);
  AddTechno(PlainTechno(5, 1));
  AddMarker(1, 0, 0);
  int16_t error = 0;
  BuildTechnoOrder(error);
  EXPECT_EQ(ElementAt(z).state, kLinkStateNotInvolved);
  // The member's zoneSection is the single change between the two builds. It turns the zone into a
  // candidate, which also shows that the second build works the states out afresh rather than
  // keeping the earlier result.
  ElementAt(m).zoneSection = 1;
  BuildTechnoOrder(error);
  EXPECT_EQ(ElementAt(z).state, kLinkStateCandidate);
}

TEST_F(TechnoOrderTest, ChangeWordsOfTheFirstAndLaterTechnologies) {
  TechnoRecord a = PlainTechno(1, 1);
  a.relaysBefore = 254;
  a.relaysAfter = 254;
  a.spindleRpm = 1000;
  TechnoRecord b = PlainTechno(2, 1);
  b.relaysBefore = 254;
  b.relaysAfter = 190;  // relay 7 on as well after machining
  b.dosingWait = 3;
  b.suctionTime = 2;
  AddTechno(a);
  AddTechno(b);
  gAddTechnoTable[1].technoNumber = 2;
  gAddTechnoTable[1].slotState = kSlotInUse;
  gAddTechnoCount = 2;
  int16_t error = 0;
  BuildTechnoOrder(error);
  ASSERT_EQ(error, 0);
  const TechnoRecord& ta = gTechnoTable[1];
  const TechnoRecord& tb = gTechnoTable[2];
  EXPECT_EQ(ta.stopFlags, 0x0001);  // relays on before, none changed after
  EXPECT_EQ(TechnoSpindleWord(ta), 1);
  EXPECT_EQ(ta.uAxisFlags & 2, 0);
  // The first technology left its relays at 254 and this one wants 254 before machining, so bit
  // 0x0001 stays clear. Bit 0x0002 comes from the step from 254 to 190 afterwards.
  EXPECT_EQ(tb.stopFlags, 0x0002 | 0x0400);  // same relays as the first left them
  EXPECT_EQ(tb.further108, 4);
  EXPECT_EQ(tb.uAxisFlags & 2, 2);
  EXPECT_EQ(tb.further122, 2);
  // In lathe mode relay 7 never counts.
  gLatheMode = -1;
  // The words are worked out anew, not added to. With relay 7 ignored, 190 compares like 254, so
  // 0x0002 goes away and further122 drops from 2 to 0, while 0x0400 does not depend on that relay.
  ComputeTechnoChangeFlags();
  EXPECT_EQ(gTechnoTable[2].stopFlags, 0x0400);
  EXPECT_EQ(gTechnoTable[2].further122, 0);
}

struct FeedCase {
  float feed;
  int16_t lowPort;
  int16_t code;
  float linkFeed;
  int16_t error;
};

TEST(LinkFeed, CodesAndLimits) {
  ResetStartupState();
  for (const FeedCase c : {FeedCase{999, -1, 1000, 1000.0f, 0}, FeedCase{0.4f, 0, 2, 0.4f, 0},
                           FeedCase{0, 0, 2, 0, 92}, FeedCase{201, 0, 402, 201, 92}, FeedCase{200.9f, 0, 400, 200.9f, 0},
                           FeedCase{201, -1, 402, 201, 0}}) {
    SCOPED_TRACE(c.feed);
    gLowPortFlag = c.lowPort;
    int16_t code = 0, error = 0;
    float feed = 0;
    ComputeLinkFeed(c.feed, code, feed, error);
    EXPECT_EQ(code, c.code);
    EXPECT_FLOAT_EQ(feed, c.linkFeed);
    EXPECT_EQ(error, c.error);
  }
  // This test runs without the fixture, and its last row leaves gLowPortFlag at -1, which would
  // lift the feed limit for a later test.
  ResetStartupState();
}

using LoadTechnologyTest = LinkerTest;

TEST_F(LoadTechnologyTest, ValuesInProgramUnits) {
  gStepFactor = 2;
  TechnoRecord t = PlainTechno(5, 1);
  t.safetyDistance = 5;  // below 0.20 mm
  t.toolDiameter = 3;
  t.totalDepth = 100;
  t.machiningKind = 8;  // angle-parallel pocket
  t.overlapFactor = 75;
  const int16_t index = AddTechno(t);
  AddMarker(index, 40, 50);
  PrepareLinkCoordinates();
  gTechnoOrder = {0, index};
  gLinkOrderPos = 1;
  int16_t ti = index, error = 0;
  LoadLinkTechnology(ti, error);
  EXPECT_EQ(error, 0);
  // The 5 is first raised to the minimum of 20 and then multiplied by the step factor: 20 * 2 =
  // 40. Scaling first would give 10, and the minimum would then leave 20.
  EXPECT_EQ(gLinkSafeZ, 40);
  EXPECT_EQ(gLinkSafeGap, 20);
  // The diameter is halved in whole numbers before scaling: 3 / 2 = 1, times 2 is 2. The other
  // order would give 3.
  EXPECT_EQ(gLinkToolRadius, 2);
  EXPECT_EQ(gLinkTotalDepth, 200);
  EXPECT_EQ(gContourState, 1);  // a numbered pocket links as a closed path
  EXPECT_EQ(gCorrectionSide, 1);
  EXPECT_EQ(gLinkPocketKind, 1);
  EXPECT_FLOAT_EQ(gLinkOverlap, 0.75f);
  EXPECT_EQ(gLinkPosX, 40);
  EXPECT_EQ(gLinkElementNo, 1);
}

TEST_F(LoadTechnologyTest, SinglePartPocketAndMissingMarker) {
  TechnoRecord t = PlainTechno(0, 3);
  t.machiningKind = 32;
  t.toolDiameter = 400;
  const int16_t index = AddTechno(t);
  gTechnoOrder = {0, index};
  gLinkOrderPos = 1;
  gLinkElementNo = 99;
  int16_t ti = index, error = 0;
  LoadLinkTechnology(ti, error);
  // Without a marker nothing of the technology before it is taken over.
  EXPECT_EQ(error, 66 + 3);
  AddMarker(index, 0, 0);
  // The error goes in still holding 69 and must come back as 0, so the load clears it itself. The
  // 69 is 66 plus the layer, the same rule as the 67 for layer 1 in the error report test below.
  LoadLinkTechnology(ti, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(gContourState, 2);
  EXPECT_EQ(gLinkPocketKind, 2);
}

using PaintTest = LinkerTest;

TEST_F(PaintTest, ColoursByStateRunsRecordByRecordCurvesByTheirHead) {
  const int32_t line = AddElement(kElLine, 1, 0, 0, 10, 0, 0x123456);
  ElementRecord poly;
  poly.type = kElPolygon;
  poly.runSeq = 1;
  const int32_t p1 = AppendElement(poly);
  poly.runSeq = 2;
  AppendElement(poly);
  ElementRecord curve;
  curve.type = kElCurveInterpolation;
  curve.runSeq = 1;
  const int32_t c1 = AppendElement(curve);
  curve.runSeq = 2;
  AppendElement(curve);
  const int32_t hidden = AddElement(kElLine, 1, 0, 0, 10, 0);
  ElementAt(hidden).section = 5;
  int16_t error = 0;
  for (int16_t state : {0, 1, 2, 3, 9}) PaintElementLinkState(line, state, error);
  PaintElementLinkState(p1, 1, error);
  PaintElementLinkState(c1, 1, error);
  PaintElementLinkState(hidden, 1, error);
  // Five paints for the line, one for each of the two polygon records, one for the curve's head
  // and none for the element in section 5: 5 + 2 + 1 = 8. The indexes below rely on this order of
  // calls.
  ASSERT_EQ(host.paints.size(), 8u);
  EXPECT_EQ(host.paints[0].colour, 0xFFFFFF);
  EXPECT_EQ(host.paints[1].colour, 0x000080);
  EXPECT_EQ(host.paints[2].colour, 0x808080);
  EXPECT_EQ(host.paints[3].colour, 0x123456);
  EXPECT_EQ(host.paints[4].colour, 0);
  EXPECT_EQ(host.paints[5].index, p1);
  EXPECT_EQ(host.paints[6].index, p1 + 1);
  EXPECT_EQ(host.paints[7].index, c1);
}

TEST(UnassignedWarning, ThreePointsAskForTheColour) {
  RecordingUi ui;
  ShowUnassignedPartsWarning(3, texts::kPointsCount, 1);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].flags, 64);
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Warnung");
  EXPECT_EQ(ui.boxes[0].prompt,
            "Teile ohne Zuordnung entdeckt !\r\n\r\n3 Punkte\r\n\r\nFalscher Layer ?\r\nFalsche Farbe ?\r\n\r\n"
            "Überprüfen Sie zusätzlich ob\r\nTechnologie-Informationen zu\r\ndiesen Figuren vorhanden sind !");
}

class DrainRecorder final : public ControllerLinkHooks {
 public:
  void DrainZarnSerialInput() override { ++drains; }
  int drains = 0;
};

TEST_F(LinkerTest, LinkErrorDrainsTheControllerTellsTheServerAndShowsNumberAndLayer) {
  DrainRecorder link;
  ScopedPort<ControllerLinkHooks> scope(ControllerLinkPort(), &link);
  std::vector<std::pair<int16_t, std::string>> sent;
  SetProductionServerSender([&sent](int16_t kind, const std::string& text) { sent.emplace_back(kind, text); });
  ReportLinkError(0, 0, 1);
  EXPECT_EQ(link.drains, 1);
  EXPECT_TRUE(ui.boxes.empty());
  ReportLinkError(67, 0, 1);
  // The sender holds a reference to the local vector, so it is removed before the test ends. This
  // comes ahead of the ASSERT lines that follow, which return early on failure and would leave the
  // sender pointing at a dead vector.
  SetProductionServerSender(nullptr);
  EXPECT_EQ(link.drains, 2);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
  EXPECT_EQ(ui.boxes[0].flags, 48);
  // "Nummer" is the second argument, 0, not the error 67. The server gets the message without this
  // head line.
  EXPECT_EQ(ui.boxes[0].prompt, "Nummer : 0    Layer : 1\r\n\r\nKein Startelement auf Layer 1 gefunden.");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, kStatusError);
  EXPECT_EQ(sent[0].second, "Kein Startelement auf Layer 1 gefunden.");
}

TEST_F(LinkerTest, AbortPollLatchesOnceAndKeepsAnEarlierError) {
  int16_t error = 0;
  PollUserAbort(error);
  EXPECT_EQ(error, 0);
  LatchUserAbortPress();
  PollUserAbort(error);
  EXPECT_EQ(error, kLinkErrUserAbort);
  error = 0;
  PollUserAbort(error);
  EXPECT_EQ(error, 0);  // read and cleared
  // A press must not overwrite an error already set: the 81 stays and does not turn into
  // kLinkErrUserAbort.
  error = 81;
  LatchUserAbortPress();
  PollUserAbort(error);
  EXPECT_EQ(error, 81);
}

TEST_F(LinkerTest, EventTurnsAreThrottled) {
  SetUserAbortPumpInterval(4096);
  int16_t error = 0;
  for (int i = 0; i < 10000; ++i) PollUserAbort(error);
  // 10000 polls at a spacing of 4096 give two full turns, and the upper bound 10000 / 256 + 2 = 41
  // allows a spacing down to about 256. A turn on every poll would give 10000.
  EXPECT_GE(pump.turns, 2);
  EXPECT_LE(pump.turns, 10000 / 256 + 2);
}

TEST_F(LinkerTest, ProgramListWithoutLinkIsNotSavedAfterAFailedLink) {
  TechnoRecord t = PlainTechno(5, 1);
  t.feed = 0;
  AddTechno(t);
  AddMarker(1, 0, 0);
  int16_t error = 0;
  LinkDrawingToProgram(error);
  EXPECT_EQ(error, kLinkFailedReported);
  EXPECT_EQ(gProgramLastIndex, -1);
  EXPECT_EQ(gProgramOutdated, -1);
  // The hover search is suspended and resumed once each, so a failed link does not leave it off.
  EXPECT_EQ(host.suspended, 1);
  EXPECT_EQ(host.resumed, 1);
  gProgramFromDinText = 0;
  const std::string path = folders.temp() + "/liste.cnc";
  SaveProgramListFile(path);
  EXPECT_FALSE(std::filesystem::exists(path));
}

// The lathe link with an empty technology table, or with every technology on
// a hidden layer, returns 59 to its caller and shows nothing itself: no box,
// no link run (the hover search is never suspended), the program untouched.
TEST_F(LinkerTest, LatheLinkWithoutAVisibleTechnologyReturns59WithoutAMessage) {
  gLatheMode = -1;
  // An empty table has the count 1, because entry 0 is unused; the count is one past the last
  // index.
  ASSERT_EQ(gTechnoCount, 1);
  const int32_t lastBefore = gProgramLastIndex;
  int16_t error = 0;
  LinkLatheDrawingToProgram(error);
  EXPECT_EQ(error, kLinkErrNoTechno);
  EXPECT_EQ(error, 59);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(host.suspended, 0);
  EXPECT_EQ(gProgramLastIndex, lastBefore);
  EXPECT_EQ(gProgramOutdated, -1);

  AddTechno(PlainTechno(5, 2));
  AddMarker(1, 0, 0);
  gLayerFlags[2] = 2;  // hidden
  error = 0;
  LinkLatheDrawingToProgram(error);
  EXPECT_EQ(error, 59);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(host.suspended, 0);
}

}  // namespace
