// Linker test base.
#include "linker_fixture.h"

#include <algorithm>
#include <sstream>

#include "cam/linker/link_io.h"
#include "cam/linker/state.h"
#include "core/geometry/stroke_fonts.h"
#include "core/techno_state.h"
#include "files/state.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "machine/state.h"
#include "startup/state.h"

// Stands in for the linker's host, its machining routines, text layout and event pump, so that a
// test can run a link and read back what was asked of them. The recording classes log calls as
// text or small entries and hand back errors or results the test set beforehand. The fixture
// resets the global state around each test, and its Add helpers build the drawing: AddTechno comes
// before AddMarker, because the marker stores the index AddTechno returns. After the link,
// RecordAt and ListText read the program list, and ProgramRecordLine turns a record into
// comparable text.
void RecordingLinkHost::PaintLinkElement(int16_t slot, int32_t colour, int16_t&) {
  paints.push_back({GetElementGlobalIndex(slot), colour});
}

namespace {

// Uses the stream's default format of six significant digits without trailing zeros: 0.5 gives
// "0.5" and 100 gives "100", but 1234567 gives "1.23457e+06". Expected call texts with large
// values must be written that way.
std::string Num(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

}  // namespace

// The zone is not an argument: its corner is read from gCurrentZoneElement at the moment of the
// call, so the text also proves which zone the linker had made current.
void RecordingLinkMachining::LinkRectZonePaths(float overlap, int16_t flag, int16_t& error) {
  calls.push_back("LinkRectZonePaths(" + Num(overlap) + ", " + Num(flag) + ") zone " +
                  std::to_string(gCurrentZoneElement.x1) + "," + std::to_string(gCurrentZoneElement.y1));
  // Assigned even when failWith is 0, so an error the caller passed in is cleared.
  error = failWith;
}
void RecordingLinkMachining::LinkCircleZoneRotatedPaths(float overlap, int16_t flag, int16_t& error) {
  calls.push_back("LinkCircleZoneRotatedPaths(" + Num(overlap) + ", " + Num(flag) + ") zone " +
                  std::to_string(gCurrentZoneElement.x1) + "," + std::to_string(gCurrentZoneElement.y1));
  error = failWith;
}
void RecordingLinkMachining::LinkCircleZoneRowPaths(float overlap, int16_t flag, int16_t reverse, int16_t& error) {
  calls.push_back("LinkCircleZoneRowPaths(" + Num(overlap) + ", " + Num(flag) + ", " + Num(reverse) + ") zone " +
                  std::to_string(gCurrentZoneElement.x1) + "," + std::to_string(gCurrentZoneElement.y1));
  error = failWith;
}
void RecordingLinkMachining::RunStlMachiningPasses(const StlPassRequest& r, int16_t& error) {
  calls.push_back("RunStlMachiningPasses(feed " + Num(r.feed) + " tool " + Num(r.toolDiameter) + " finish " +
                  Num(r.finishTool) + " on " + Num(r.finishOn) + " depth " + Num(r.depth) + " bits " +
                  Num(r.passBits) + " triangles " + Num(r.firstTriangle) + ".." + Num(r.lastTriangle) + " at " +
                  Num(r.zoneX) + "," + Num(r.zoneY) + " steps " + Num(r.roughStepDivider) + "/" +
                  Num(r.roughPathSpacing) + ")");
  error = failWith;
}
void RecordingLinkMachining::LinkPolylinePasses(int32_t element, int16_t& error) {
  calls.push_back("LinkPolylinePasses(" + std::to_string(element) + ")");
  error = failWith;
}
void RecordingLinkMachining::LinkStampTechnology(int16_t& error) {
  calls.push_back("LinkStampTechnology()");
  error = failWith;
}
// The call is logged before the scripted error is looked at, so a failing call still shows up in
// calls. On success it leaves overlap and angle as they came and writes two moves into the program
// list.
void RecordingLinkMachining::ClearKonturPockets(int32_t element, int16_t pocketKind, float& overlap, float& angle,
                                                int16_t& error) {
  calls.push_back("ClearKonturPockets(" + std::to_string(element) + ", " + Num(pocketKind) + ", " + Num(overlap) +
                  ", " + Num(angle) + ")");
  error = failWith;
  if (error != 0) return;
  // Two clearing moves behind the records written so far.
  for (int32_t k = 1; k <= 2; ++k) {
    // The index has to move on first; writing at the old one would hit the record already there.
    AdvanceProgramRecordIndex(error);
    if (error != 0) return;
    ProgramRecord* rec = WriteLinkRecordAt(gProgramRecordIndex, kCmdLinear, error);
    if (rec == nullptr) return;
    rec->axisMask = kAxisX | kAxisY;
    // The two moves go to 100,50 and 200,100, so a test can tell them from each other.
    rec->x = 100 * k;
    rec->y = 50 * k;
  }
  // Set only when the test asks for it; otherwise the flag keeps the value the linker gave it.
  if (entryRecord) gPathEntryWritten = -1;
  gLinkPosX = 100;
  gLinkPosY = 50;
}
void RecordingLinkMachining::ClearLinkTextOutlines(int32_t x, int32_t y, int16_t contours, int16_t points,
                                                   int16_t pocketKind, float& overlap, float& angle,
                                                   int16_t& error) {
  calls.push_back("ClearLinkTextOutlines(" + std::to_string(x) + ", " + std::to_string(y) + ", " + Num(contours) +
                  ", " + Num(points) + ", " + Num(pocketKind) + ", " + Num(overlap) + ", " + Num(angle) + ")");
  error = failWith;
}
void RecordingLinkMachining::FollowLinkTextOutlines(int32_t x, int32_t y, int16_t contours, int16_t points,
                                                    int16_t& error) {
  calls.push_back("FollowLinkTextOutlines(" + std::to_string(x) + ", " + std::to_string(y) + ", " + Num(contours) +
                  ", " + Num(points) + ")");
  error = failWith;
}

void RecordingLinkMachining::LinkStlZonePaths(int16_t& error) {
  calls.push_back("LinkStlZonePaths() zone " + std::to_string(gCurrentZoneElement.x1) + "," +
                  std::to_string(gCurrentZoneElement.y1));
  error = failWith;
}

// last is an inclusive index, and the loop also stops at the end of the vector, so -1 gives an
// empty text. A segment of kind 1 from 0,0 to 100,0 reads "1 0,0 e 100,0"; kinds 2 and 3 get their
// centre in between, after a "c".
std::string SegmentsText(const std::vector<PathSegmentRecord>& segments, int32_t last) {
  std::string out;
  for (int32_t i = 0; i <= last && static_cast<size_t>(i) < segments.size(); ++i) {
    const PathSegmentRecord& s = segments[static_cast<size_t>(i)];
    if (!out.empty()) out += "; ";
    out += std::to_string(s.kind) + " " + std::to_string(s.startX) + "," + std::to_string(s.startY);
    if (s.kind == 2 || s.kind == 3) out += " c " + std::to_string(s.centreX) + "," + std::to_string(s.centreY);
    out += " e " + std::to_string(s.endX) + "," + std::to_string(s.endY);
  }
  return out;
}

// Has three outcomes: a scripted error leaves the segments and contourFollowed alone; without a
// script the segments stay and contourFollowed becomes -1; with a script the segments are replaced
// by the test's passes.
void RecordingLinkMachining::SchruppenContourLinked(std::vector<PathSegmentRecord>& segments, int32_t& last,
                                                    int32_t retractClearance, int32_t approachClearance,
                                                    int32_t startLevel, int32_t infeed, int16_t mode,
                                                    int16_t& contourFollowed, int16_t topLayer, int16_t& error) {
  calls.push_back("SchruppenContourLinked(" + Num(retractClearance) + ", " + Num(approachClearance) + ", " +
                  Num(startLevel) + ", " + Num(infeed) + ", " + Num(mode) + ", " + Num(topLayer) + ") " +
                  SegmentsText(segments, last));
  // Has its own error apart from failWith, so a test can fail the roughing while the other
  // routines succeed, or the reverse.
  error = roughingError;
  if (error != 0) return;
  contourFollowed = roughingFollowed;
  if (!roughingScripted) {
    contourFollowed = -1;
    return;
  }
  segments = roughingPasses;
  // Keeps last the inclusive index of the new list: three passes give 2, an empty script gives -1.
  last = static_cast<int32_t>(roughingPasses.size()) - 1;
}

// Only records; the segments and last go back unchanged. The raw last is logged beside the text
// because SegmentsText stops at the vector's end and would hide a last that lies beyond it.
void RecordingLinkMachining::ResolvePathSegmentIntersections(std::vector<PathSegmentRecord>& segments,
                                                             int32_t& last, int16_t direction, int32_t firstX,
                                                             int32_t firstY, int32_t lastX, int32_t lastY,
                                                             int16_t& error) {
  calls.push_back("ResolvePathSegmentIntersections(" + Num(direction) + ", " + Num(firstX) + "," + Num(firstY) +
                  ", " + Num(lastX) + "," + Num(lastY) + ") last " + Num(last) + " " + SegmentsText(segments, last));
  error = failWith;
}

// Nothing is parsed here: the text and margin are kept for the test to check, while Line and Glyph
// answer from the lists the test filled.
void FakeTextLayout::Load(const std::string& rtf, int32_t rightMarginPx, int16_t& error) {
  loaded = rtf;
  margin = rightMarginPx;
  error = 0;
}
RichLinkLine FakeTextLayout::Line(int32_t line) {
  return line >= 0 && static_cast<size_t>(line) < lines.size() ? lines[static_cast<size_t>(line)] : RichLinkLine{};
}
// The angle is noted before the position is checked, so requests past the last glyph count in
// glyphAngles too. Those get a glyph whose first field is -1.
RichLinkGlyph FakeTextLayout::Glyph(int32_t position, int16_t, float angle) {
  glyphAngles.push_back(angle);
  return position >= 0 && static_cast<size_t>(position) < glyphs.size() ? glyphs[static_cast<size_t>(position)]
                                                                          : RichLinkGlyph{-1, 0, 0, 0};
}
// Gives the stop strictly beyond x: with a tabStep of 500, 499 goes to 500 and 500 goes to 1000.
// tabStep must not be 0.
int32_t FakeTextLayout::NextTabStop(int32_t, int32_t x) { return (x / tabStep + 1) * tabStep; }

// Grows the three font tables together so that index f is valid in each, then empties the font's
// glyphs and bytes. Call it before SetTestGlyph for the same font, which indexes these tables
// unchecked.
void SetTestStrokeFont(int16_t f, int16_t h, int16_t fh) {
  const size_t i = static_cast<size_t>(f);
  if (gStrokeFont.size() <= i) gStrokeFont.resize(i + 1);
  if (gStrokeGlyphs.size() <= i) gStrokeGlyphs.resize(i + 1);
  if (gStrokeBytes.size() <= i) gStrokeBytes.resize(i + 1);
  gStrokeFont[i].designHeight = h;
  gStrokeFont[i].fullHeight = fh;
  gStrokeGlyphs[i] = StrokeGlyphTable{};
  gStrokeBytes[i].clear();
  // The count only rises, so setting font 0 after font 2 leaves it at 3.
  gStrokeFontCount = std::max<int16_t>(gStrokeFontCount, static_cast<int16_t>(f + 1));
}

// Glyph slots begin at character 32: 'A' (65) lands in slot 33, and codes below 32 share slot 0
// with the space.
void SetTestGlyph(int16_t f, unsigned char c, const std::vector<uint8_t>& bytes) {
  const size_t i = static_cast<size_t>(f);
  StrokeGlyphRecord& g = gStrokeGlyphs[i][static_cast<size_t>(std::clamp(c - 32, 0, 223))];
  // Must be read before the bytes are appended: after a first glyph of 5 bytes at 0, the next
  // starts at 5. Being 16 bits wide, it limits a font to offsets below 65536.
  g.start = static_cast<uint16_t>(gStrokeBytes[i].size());
  g.count = static_cast<uint16_t>(bytes.size());
  // The first byte doubles as the advance and still stays in the stored bytes and in count.
  g.advance = bytes.empty() ? 0 : bytes[0];
  gStrokeBytes[i].insert(gStrokeBytes[i].end(), bytes.begin(), bytes.end());
}

// Kept in a list apart from paints, so a test can tell which of the two drawing calls was made.
// The slot is turned into the global index at once, which is what tests compare.
void RecordingLinkHost::DrawElementRecord(int16_t slot, int32_t colour, int16_t&) {
  delegated.push_back({GetElementGlobalIndex(slot), colour});
}

void RecordingLinkHost::ApplyLinkView(int32_t widthPx, int32_t heightPx, int32_t xMin, int32_t xMax, int32_t yMin,
                                      int32_t yMax, float scale) {
  applied.push_back({widthPx, heightPx, xMin, xMax, yMin, yMax, scale});
}

void CountingEventPump::ProcessPendingEvents() {
  // Counted before the condition runs, so a condition of "turns equals 3" fires on the third turn.
  ++turns;
  if (when && action && when()) {
    action();
    // Makes the action fire once. The condition is still set while the action runs, so one
    // assigned inside the action would be lost here.
    when = nullptr;
  }
}

// The base fixture comes first, and the linker's own state is reset on top of it before the
// program store is opened.
void LinkerTest::SetUp() {
  ElementStoreTest::SetUp();
  ResetStartupState();
  ResetLinkerState();
  gZarnAbortRequested = 0;
  folders.CopyProgramDataFile("talvo75.err");
  gProgramStore.blockLength = 16;
  OpenProgramStore();
  gProgramOutdated = -1;
  SetUserAbortPumpInterval(1);
  ClearUserAbortLatch();
}

// These globals outlive the fixture object, so a lathe mode, stock radius or stroke font set by
// one test would otherwise reach the next. The base fixture is torn down last, the reverse of
// SetUp.
void LinkerTest::TearDown() {
  gLatheMode = 0;
  gMachineIsLathe = 0;
  gStockOuterRadius = gStockInnerRadius = 0;
  SetUserAbortPumpInterval(4096);
  ClearUserAbortLatch();
  ResetLinkerState();
  ResetStartupState();
  ResetStrokeFontState();
  gZarnAbortRequested = 0;
  ElementStoreTest::TearDown();
}

// Overwrites the sortKey passed in with the one for number and layer, so those two must be final
// before the call. Entries stay in the order they were added; the table is not grown here.
int16_t LinkerTest::AddTechno(TechnoRecord t) {
  t.sortKey = TechnoSortKey(t.number, t.layer);
  const int16_t index = gTechnoCount++;
  gTechnoTable[static_cast<size_t>(index)] = t;
  return index;
}

// The marker itself lies on layer 10, whatever layer its technology names; refIndex ties the two
// together.
int32_t LinkerTest::AddMarker(int16_t techno, int32_t x, int32_t y) {
  ElementRecord e;
  e.type = kElTechnology;
  e.layer = 10;
  e.x1 = x;
  e.y1 = y;
  e.refIndex = techno;
  return AppendElement(e);
}

int32_t LinkerTest::AddElement(int16_t type, int16_t layer, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                               int32_t colour) {
  ElementRecord e;
  e.type = type;
  e.layer = layer;
  e.x1 = x1;
  e.y1 = y1;
  e.x2 = x2;
  e.y2 = y2;
  e.color = colour;
  return AppendElement(e);
}

// Returns a copy, which stays valid when the store changes. A seek that reports full fails the
// test without stopping it, and the record at the resulting slot is still returned.
ProgramRecord LinkerTest::RecordAt(int32_t index) {
  int16_t slot = 0, block = 0, full = 0;
  SeekProgramRecord(index, slot, block, -1, full);
  EXPECT_EQ(full, 0);
  return gProgramStore[slot];
}

std::string LinkerTest::ListText(int32_t last) {
  std::string out;
  for (int32_t i = 0; i <= last; ++i) out += ProgramRecordLine(i, RecordAt(i)) + "\n";
  return out;
}

// Index and code are always printed, other fields only when they are not zero, so a name absent
// from the line means 0. Index 4, code 7, axisMask 3, x 100 and y 50 read "4: 7 b4=3 x=100 y=50".
std::string ProgramRecordLine(int32_t index, const ProgramRecord& r) {
  std::ostringstream s;
  s << index << ": " << r.code;
  auto put = [&s](const char* name, int64_t v) {
    if (v != 0) s << ' ' << name << '=' << v;
  };
  put("k", r.stepNo);
  put("b4", r.axisMask);
  put("e", r.elementNo);
  put("b14", r.param1);
  put("b16", r.param2);
  put("b18", r.param3);
  put("b20", r.param4);
  put("b22", r.param5);
  put("b24", r.param6);
  // Joins the two bytes with the low one first: 1 and 2 print as 513.
  put("b26", r.reserved[0] | (r.reserved[1] << 8));
  put("x", r.x);
  put("y", r.y);
  put("z", r.z);
  put("u", r.u);
  put("b44", r.value44);
  put("b48", r.value48);
  put("b52", r.value52);
  put("b56", r.value56);
  if (r.feed != 0.0f) s << " f=" << r.feed;
  return s.str();
}

// Sets no tool diameter, depth or infeed; a test adds those it needs. The sortKey is left for
// AddTechno, so number and layer may still be changed before that.
TechnoRecord PlainTechno(int16_t number, int16_t layer) {
  TechnoRecord t;
  t.number = number;
  t.layer = layer;
  t.feed = 100;
  t.relaysBefore = t.relaysAfter = 255;
  t.intervalRelaysBefore = t.intervalRelaysAfter = 255;
  t.dosingRelays = 255;
  t.suctionRelays = 255;
  return t;
}
