// Base of the linker tests: an element store and a program store of 16-record
// blocks (so a list crosses blocks), the error-text file, the linker's state
// reset, recorders of the link host and of the event turn, and helpers that
// build drawings and technologies and print program records.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "cam/ports.h"
#include "core/records/program_record.h"
#include "core/records/techno_record.h"
#include "core/services/user_abort.h"
#include "platform/recording_backend.h"
#include "support/element_store_fixture.h"
#include "support/test_ports.h"

// Records what the linker paints: the element's index and the colour.
class RecordingLinkHost final : public LinkHost {
 public:
  void PaintLinkElement(int16_t slot, int32_t colour, int16_t& error) override;
  int32_t BackgroundColour() override { return 0xFFFFFF; }
  int32_t SelectionColour() override { return 0x000080; }
  float DrawingScale() override { return drawingScale; }
  int16_t LatheFlags() override { return latheFlags; }
  LinkViewState ViewState() override { return view; }
  DrawDevice* LinkDrawDevice() override { return &device; }
  void DrawElementRecord(int16_t slot, int32_t colour, int16_t& error) override;
  void BeginLinkRedraw() override { device.Note("BeginLinkRedraw"); }
  void EndLinkRedraw() override { device.Note("EndLinkRedraw"); }
  void ApplyLinkView(int32_t widthPx, int32_t heightPx, int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax,
                     float scale) override;
  void SuspendHoverSearch() override { ++suspended; }
  void ResumeHoverSearch() override { ++resumed; }
  struct Paint {
    int32_t index;
    int32_t colour;
  };
  std::vector<Paint> paints;
  // What the display's painter was handed, and the views applied.
  std::vector<Paint> delegated;
  struct AppliedView {
    int32_t widthPx, heightPx, xMin, xMax, yMin, yMax;
    float scale;
  };
  std::vector<AppliedView> applied;
  RecordingBackend device;
  LinkViewState view;
  float drawingScale = 1.0f;
  int16_t latheFlags = 0;
  int suspended = 0;
  int resumed = 0;
};

// Records the machining calls the linker hands items to, one line each.
// The contour clearing appends two lines of its own behind the records
// written so far.
// failWith: the error every call returns (0: none).
class RecordingLinkMachining final : public LinkMachining {
 public:
  void LinkRectZonePaths(float overlap, int16_t flag, int16_t& error) override;
  void LinkCircleZoneRotatedPaths(float overlap, int16_t flag, int16_t& error) override;
  void LinkCircleZoneRowPaths(float overlap, int16_t flag, int16_t reverse, int16_t& error) override;
  void RunStlMachiningPasses(const StlPassRequest& request, int16_t& error) override;
  void LinkPolylinePasses(int32_t element, int16_t& error) override;
  void LinkStampTechnology(int16_t& error) override;
  void ClearKonturPockets(int32_t element, int16_t pocketKind, float& overlap, float& angle,
                          int16_t& error) override;
  void ClearLinkTextOutlines(int32_t x, int32_t y, int16_t contours, int16_t points, int16_t pocketKind,
                             float& overlap, float& angle, int16_t& error) override;
  void FollowLinkTextOutlines(int32_t x, int32_t y, int16_t contours, int16_t points, int16_t& error) override;
  void LinkStlZonePaths(int16_t& error) override;
  // Records the contour it is handed (working frame) and gives back the
  // scripted passes; without a script the contour itself, followed once.
  void SchruppenContourLinked(std::vector<PathSegmentRecord>& segments, int32_t& last, int32_t retractClearance,
                              int32_t approachClearance, int32_t startLevel, int32_t infeed, int16_t mode,
                              int16_t& contourFollowed, int16_t topLayer, int16_t& error) override;
  // Records the chain and leaves it as it is.
  void ResolvePathSegmentIntersections(std::vector<PathSegmentRecord>& segments, int32_t& last, int16_t direction,
                                       int32_t firstX, int32_t firstY, int32_t lastX, int32_t lastY,
                                       int16_t& error) override;
  std::vector<std::string> calls;
  int16_t failWith = 0;
  // The clearing's result begins with an entry record.
  bool entryRecord = false;
  // The roughing's script: its passes, its followed flag and its error.
  std::vector<PathSegmentRecord> roughingPasses;
  bool roughingScripted = false;
  int16_t roughingFollowed = 0;
  int16_t roughingError = 0;
};

// "k sx,sy c cx,cy e ex,ey" of segments 0 .. last.
std::string SegmentsText(const std::vector<PathSegmentRecord>& segments, int32_t last);

// A TrueType layout with lines and glyphs set by the test: tab stops every
// tabStep from the line start.
class FakeTextLayout final : public LinkTextLayout {
 public:
  void Load(const std::string& rtf, int32_t rightMarginPx, int16_t& error) override;
  int32_t LineCount() override { return static_cast<int32_t>(lines.size()); }
  RichLinkLine Line(int32_t line) override;
  RichLinkGlyph Glyph(int32_t position, int16_t mirror, float angle) override;
  int32_t NextTabStop(int32_t line, int32_t x) override;
  void Clear() override { ++cleared; }
  std::vector<RichLinkLine> lines;
  std::vector<RichLinkGlyph> glyphs;  // by character position
  int32_t tabStep = 1000;
  std::string loaded;
  int32_t margin = 0;
  int cleared = 0;
  std::vector<float> glyphAngles;
};

// Counts the event turns (pump interval 1: every abort poll turns it) and
// runs an action once, at the first turn where its condition holds.
class CountingEventPump final : public EventPump {
 public:
  void ProcessPendingEvents() override;
  int64_t turns = 0;
  std::function<bool()> when;
  std::function<void()> action;
};

class LinkerTest : public ElementStoreTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A technology in the next free slot (sort key from number and layer,
  // slot in use); returns its index.
  int16_t AddTechno(TechnoRecord t);
  // Its marker on layer 10 at (x, y).
  int32_t AddMarker(int16_t techno, int32_t x, int32_t y);
  int32_t AddElement(int16_t type, int16_t layer, int32_t x1, int32_t y1, int32_t x2 = 0, int32_t y2 = 0,
                     int32_t colour = 0);
  ProgramRecord RecordAt(int32_t index);
  // Records 0 .. last as text, one line each.
  std::string ListText(int32_t last);

  RecordingLinkHost host;
  CountingEventPump pump;
  ScopedPort<LinkHost> hostScope{LinkHostPort(), &host};
  ScopedPort<EventPump> pumpScope{EventPumpPort(), &pump};
  RecordingLinkMachining machining;
  FakeTextLayout textLayout;
  ScopedPort<LinkMachining> machiningScope{LinkMachiningPort(), &machining};
  ScopedPort<LinkTextLayout> layoutScope{LinkTextLayoutPort(), &textLayout};
};

// "index: code k=.. b4=.. e=.. b14=.. ... x=.. y=.. z=.. u=.. b44=.. f=.."
// with every non-zero field.
std::string ProgramRecordLine(int32_t index, const ProgramRecord& r);
// A stroke font in slot f of the font tables (design height h, full height
// fh); glyph(f, c, advance, bytes) sets character c's glyph bytes (advance
// first, the byte nobody reads, then the stroke pairs).
void SetTestStrokeFont(int16_t f, int16_t h, int16_t fh);
void SetTestGlyph(int16_t f, unsigned char c, const std::vector<uint8_t>& bytes);

// A technology with the fields every link needs: feed 100 (0.1 mm/s).
TechnoRecord PlainTechno(int16_t number, int16_t layer);
