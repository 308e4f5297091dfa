// What the cam area needs from the areas above it, built as core/ports.h
// describes: the interfaces, one Port<Interface>& <Name>Port() each, installed
// by app/compose.cpp and by the test support.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "cam/geometry/geometry_hooks.h"
#include "cam/techno/techno_rel7.h"
#include "cam/toolpaths/path_segment.h"
#include "core/port.h"
#include "files/ports.h"
#include "platform/richtext/text_outlines.h"

// Painting single records, direct painting, the hover search, the picked
// element, line-type patterns and the active command of the drawing area.
Port<GeometryViewHooks>& GeometryViewPort();
// The surface model's zone routines (refusing ones until it is built).
Port<ZoneRoutines>& ZoneRoutinesPort();
// The machining database's search and private-record windows.
Port<MachiningDbWindows>& MachiningDbWindowsPort();

// ---- Drawing linker ----

class DrawDevice;

// The drawing view as the link painter and the zoom see it.
struct LinkViewState {
  float viewScale = 0, fullViewScale = 0;       // pixels per 1/100 mm
  int32_t frameWidthPx = 0, frameHeightPx = 0;  // usable size of the drawing frame
  // Inner width of the frame around the drawing frame, and the drawing
  // frame's outer minus inner width.
  int32_t enclosingInnerWidthPx = 0, frameBorderPx = 0;
  float workAreaWidth = 0, workAreaHeight = 0;  // 1/100 mm
  int32_t drawingZeroX = 0, drawingZeroY = 0;   // workpiece zero point on the table
  int32_t selectionColour = 0x000080, backgroundColour = 0xFFFFFF;
  std::array<int32_t, 11> layerColours{};       // 9 auxiliary, 10 frames
  std::array<int16_t, 9> dashPatterns{0, -1, -1, -1, -1, -1, -1, -1, -1};
  int16_t latheFlags = 0;
  int16_t sectionalView = 0;
  bool showFrames = false;
  std::string labelFont = "Arial";
};

// The main window and the drawing frame while a link runs.
class LinkHost {
 public:
  virtual ~LinkHost() = default;
  // The drawing's scale factor (1.0 = 1:1).
  virtual float DrawingScale() { return 1.0f; }
  // Bit 0: the turning axis runs along the drawing's y direction.
  virtual int16_t LatheFlags() { return 0; }
  // Saves the pick flags and sets them to 0, stops the hover timer and hides
  // the information panel 802.
  virtual void SuspendHoverSearch() {}
  // Puts the saved pick flags back; when their bit 0 is set, starts the hover
  // timer and shows panel 802 again.
  virtual void ResumeHoverSearch() {}
  // 1 drawing mode; 0 while the linker runs.
  virtual void SetMainWindowMode(int16_t mode) { (void)mode; }
  virtual void ClearDrawFrame() {}
  // Persistent drawing with the copy pen, around a batch of PaintLinkElement.
  virtual void BeginLinkPaint() {}
  // Paints the record in the element store's slot in the colour with the
  // linker's own painter (cam/linker/link_element_painter).
  virtual void PaintLinkElement(int16_t slot, int32_t colour, int16_t& error) {
    (void)slot;
    (void)colour;
    (void)error;
  }
  // The display's painter of a record, for the types the linker's painter
  // hands on (texts, curves, dimensions, slots, markers).
  virtual void DrawElementRecord(int16_t slot, int32_t colour, int16_t& error) {
    (void)slot;
    (void)colour;
    (void)error;
  }
  // Restores the draw mode, switches persistent drawing off and refreshes.
  virtual void EndLinkPaint() {}
  virtual int32_t BackgroundColour() { return 0xFFFFFF; }
  virtual int32_t SelectionColour() { return 0x000080; }
  // What the link painter and the zoom read of the drawing view.
  virtual LinkViewState ViewState() { return {}; }
  // The drawing frame's device; nullptr paints nothing.
  virtual DrawDevice* LinkDrawDevice() { return nullptr; }
  // Clears the frame, draws axes, view labels, grid and ruler with
  // persistent drawing on and the copy pen, ready for the elements.
  virtual void BeginLinkRedraw() {}
  // XOR pen again, persistent drawing off, refresh.
  virtual void EndLinkRedraw() {}
  // Lathe mode: the workpiece and the lathe views instead of the drawing.
  virtual void RedrawLatheViews() {}
  // Stores the view, hands it to the drawing library and lays out the
  // drawing frame (size + 3 pixels), its scroll bars and corner button.
  virtual void ApplyLinkView(int32_t widthPx, int32_t heightPx, int32_t xMin, int32_t xMax, int32_t yMin,
                             int32_t yMax, float scale) {
    (void)widthPx, (void)heightPx, (void)xMin, (void)xMax, (void)yMin, (void)yMax, (void)scale;
  }
};

Port<LinkHost>& LinkHostPort();
// The implementations in force.
LinkHost& LinkView();

// ---- Machining the linker hands items to ----

// What RunStlMachiningPasses receives for one STL zone, in the order the
// surface model's pass linker takes its arguments.
struct StlPassRequest {
  int32_t feed = 0;              // rounded link feed
  int32_t finishFeed = 0;        // rounded finishing feed of the technology
  int32_t toolDiameter = 0;      // twice the link tool radius
  int32_t finishTool = 0;        // finishing tool diameter, program units
  int32_t infeed = 0;
  int32_t finishInfeed = 0;
  int32_t roughStepDivider = 1, roughPathSpacing = 1;    // each at least 1
  int32_t finishStepDivider = 1, finishPathSpacing = 1;  // each at least 1
  int32_t skin = 0;
  int32_t firstTriangle = 0, lastTriangle = 0;
  int16_t finishOn = 0;
  int32_t depth = 0;             // minus the total depth
  int16_t passBits = 0;          // 1/4/5 roughing, plus 2/8/10 finishing
  int16_t formFlag = 0;          // -1 when the technology's form flag is set
  int32_t zoneX = 0, zoneY = 0;  // the zone's first point
  int16_t conditionFlag = 0;     // -1 when bit 2 of the pass flags is set
  double zoneAngle = 0;          // the zone's first angle
  float factor = 1.0f;
};

// The machining routines of other modules that the linker calls per item.
// Each sets its error (0 done); the stand-ins say 150 until their modules
// are built.
class LinkMachining {
 public:
  virtual ~LinkMachining() = default;
  // Plastic zones, on gCurrentZoneElement; flag is -1 from the linker.
  virtual void LinkRectZonePaths(float overlap, int16_t flag, int16_t& error) {
    (void)overlap, (void)flag;
    error = 150;
  }
  virtual void LinkCircleZoneRotatedPaths(float overlap, int16_t flag, int16_t& error) {
    (void)overlap, (void)flag;
    error = 150;
  }
  virtual void LinkCircleZoneRowPaths(float overlap, int16_t flag, int16_t reverse, int16_t& error) {
    (void)overlap, (void)flag, (void)reverse;
    error = 150;
  }
  // The roughing and finishing passes of the STL zone in gCurrentZoneElement.
  virtual void RunStlMachiningPasses(const StlPassRequest& request, int16_t& error) {
    (void)request;
    error = 150;
  }
  // The passes along the edge line whose run starts at element.
  virtual void LinkPolylinePasses(int32_t element, int16_t& error) {
    (void)element;
    error = 150;
  }
  // A whole stamp technology (keys 10000 and above).
  virtual void LinkStampTechnology(int16_t& error) { error = 150; }
  // Clears the contour holding element (with its islands) and appends the
  // clearing paths behind the records written so far; may set
  // gPathEntryWritten.
  virtual void ClearKonturPockets(int32_t element, int16_t pocketKind, float& overlap, float& angle,
                                  int16_t& error) {
    (void)element, (void)pocketKind, (void)overlap, (void)angle;
    error = 150;
  }
  // The current glyph of the text layout with its origin at (x, y) (1/100
  // mm, unscaled): cleared as a pocket, or followed with the tool side, its
  // records written behind gProgramRecordIndex.
  virtual void ClearLinkTextOutlines(int32_t x, int32_t y, int16_t contours, int16_t points, int16_t pocketKind,
                                     float& overlap, float& angle, int16_t& error) {
    (void)x, (void)y, (void)contours, (void)points, (void)pocketKind, (void)overlap, (void)angle;
    error = 150;
  }
  virtual void FollowLinkTextOutlines(int32_t x, int32_t y, int16_t contours, int16_t points, int16_t& error) {
    (void)x, (void)y, (void)contours, (void)points;
    error = 150;
  }
  // The STL zone in gCurrentZoneElement with the current technology's pass
  // values (lathe mode, technologies numbered 1 and below).
  virtual void LinkStlZonePaths(int16_t& error) { error = 150; }
  // The roughing passes of a turning contour: segments 0 .. last (kinds 1 to
  // 3, material above the contour up to the start level) become the roughing
  // path of kinds 1 to 5, last its last index (-1 for none). contourFollowed
  // -1 when the path already follows the whole contour; topLayer -1 cuts the
  // layer above the contour's top first. 154 when the contour cannot be
  // prepared for the passes. The band roughing of cam/toolpaths does it.
  virtual void SchruppenContourLinked(std::vector<PathSegmentRecord>& segments, int32_t& last,
                                      int32_t retractClearance, int32_t approachClearance, int32_t startLevel,
                                      int32_t infeed, int16_t mode, int16_t& contourFollowed, int16_t topLayer,
                                      int16_t& error);
  // Offsets the turning chain by the tool radius to the side the direction
  // gives and trims it at the intersections of its segments (the reading's
  // layout: slot 0 empty, segments two slots apart, last on the second empty
  // slot behind the last segment); may join it to the first and last point.
  virtual void ResolvePathSegmentIntersections(std::vector<PathSegmentRecord>& segments, int32_t& last,
                                               int16_t direction, int32_t firstX, int32_t firstY, int32_t lastX,
                                               int32_t lastY, int16_t& error) {
    (void)segments, (void)last, (void)direction, (void)firstX, (void)firstY, (void)lastX, (void)lastY;
    error = 150;
  }
};

// One laid-out line of a rich text: its first character and character count,
// height, ascent and width in 1/100 mm, and its alignment (0 left, 1 right,
// 2 centred).
struct RichLinkLine {
  int32_t first = 0, count = 0;
  int32_t height = 0, ascent = 0, width = 0;
  int16_t alignment = 0;
};
// One character: code (9 a tab, -2 a tab stop, other negative values no
// outline), its advance in 1/100 mm and its outline's contour and point
// counts; the outline stays the layout's current glyph for the outline
// routines.
struct RichLinkGlyph {
  int32_t code = 0;
  int32_t advance = 0;
  int16_t contours = 0, points = 0;
};

// The TrueType layout the rich engraving texts are linked with (the hidden
// layout boxes of the main window).
class LinkTextLayout {
 public:
  virtual ~LinkTextLayout() = default;
  // Loads the rich text at a right margin in pixels (0: one line); error 150
  // until a layout is installed.
  virtual void Load(const std::string& rtf, int32_t rightMarginPx, int16_t& error) {
    (void)rtf, (void)rightMarginPx;
    error = 150;
  }
  virtual int32_t LineCount() { return 0; }
  virtual RichLinkLine Line(int32_t line) {
    (void)line;
    return {};
  }
  // The glyph at a character position, its outline turned by angle (radians)
  // and mirrored by the mirror bits.
  virtual RichLinkGlyph Glyph(int32_t position, int16_t mirror, float angle) {
    (void)position, (void)mirror, (void)angle;
    return {};
  }
  // The next tab stop after x (1/100 mm from the line start) of the line.
  virtual int32_t NextTabStop(int32_t line, int32_t x) {
    (void)line;
    return x;
  }
  // Empties and hides the box again.
  virtual void Clear() {}
};

Port<LinkMachining>& LinkMachiningPort();
Port<LinkTextLayout>& LinkTextLayoutPort();
LinkMachining& LinkMachiningInForce();
LinkTextLayout& LinkTextLayoutInForce();

// The drawing library's TrueType layout and glyph outlines on the hidden
// layout box, for the machining of TrueType texts (neutral: no lines).
TextOutlines& TextOutlinesInForce();
