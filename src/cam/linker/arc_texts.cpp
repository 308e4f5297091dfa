// Texts on arcs in the link.
#include "cam/linker/arc_texts.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "cam/linker/emitters.h"
#include "cam/linker/link_io.h"
#include "cam/linker/link_paint.h"
#include "cam/linker/state.h"
#include "cam/linker/text_handlers.h"
#include "cam/ports.h"
#include "core/geometry/angles.h"
#include "core/geometry/stroke_font_state.h"
#include "platform/codepage.h"
#include "text/arc_text_walk.h"

namespace {

// The glyph record's angles divide by pi rounded to single precision.
constexpr float kGlyphPi = 3.1415929794311523f;
constexpr int16_t kCodeGlyph = 361;

// Halves go up, for negative values too: 2.5 gives 3 and -2.5 gives -2. Nearest below takes halves
// to even under the default rounding mode, so 2.5 gives 2 there.
int32_t HalfUp(double v) { return static_cast<int32_t>(std::floor(v + 0.5)); }
int32_t Nearest(float v) { return static_cast<int32_t>(std::nearbyint(v)); }
// Wraps instead of clamping: 40000 comes out as -25536.
int16_t Low16(int32_t v) { return static_cast<int16_t>(v & 0xFFFF); }


// Runs once a text's last record is in place. The element is painted as linked only when the
// technology start was appended without an error.
void CloseArcText(int32_t element, int16_t& error) {
  AppendTechnologyStart(0, error);
  if (error == 0) PaintElementLinkState(element, kPaintLinked, error);
}

// The link's text layout as the arc walk measures line 0.
class LinkLineMeasure final : public ArcLineMeasure {
 public:
  explicit LinkLineMeasure(LinkTextLayout& layout) : layout_(layout) {}
  void Line(int32_t& first, int32_t& count, int32_t& height, int32_t& ascent) override {
    const RichLinkLine l = layout_.Line(0);
    first = l.first;
    count = l.count;
    height = l.height;
    ascent = l.ascent;
  }
  int16_t Char(int32_t index, int32_t& advance) override {
    // Measured at rotation 0, because only the advance and the code are read here; LinkGlyphSink
    // fetches the outline again at the glyph's real rotation.
    const RichLinkGlyph g = layout_.Glyph(index, 0, 0.0f);
    advance = g.advance;
    // Clamped rather than cut to 16 bits: 70000 becomes 32767 and not the code of some other
    // character.
    return static_cast<int16_t>(std::clamp<int32_t>(g.code, INT16_MIN, INT16_MAX));
  }
  int32_t TabStopAfter(int32_t x) override { return layout_.NextTabStop(0, x); }

 private:
  LinkTextLayout& layout_;
};

// Each placed glyph prepared at its rotation and cleared or followed.
class LinkGlyphSink final : public ArcGlyphSink {
 public:
  LinkGlyphSink(LinkTextLayout& layout, int16_t& error) : layout_(layout), error_(error) {}
  void Glyph(const PlacedGlyph& g) override {
    // The walk gives rotations in hundredths of a degree, the layout takes radians: 9000 becomes
    // about 1.5708.
    const RichLinkGlyph outline = layout_.Glyph(g.index, 0, static_cast<float>(HundredthDegToRad(g.rotation)));
    LinkMachining& machining = LinkMachiningInForce();
    int32_t x = g.x, y = g.y;
    // A pocket kind above 0 clears the glyph with the overlap and pocket angle in force; 0 or less
    // follows its contours.
    if (gLinkPocketKind > 0)
      machining.ClearLinkTextOutlines(x, y, outline.contours, outline.points, gLinkPocketKind, gLinkOverlap,
                                      gLinkPocketAngle, error_);
    else
      machining.FollowLinkTextOutlines(x, y, outline.contours, outline.points, error_);
  }
  // error_ refers to the caller's variable, so an error set by an outline routine shows here as
  // soon as that glyph is done.
  bool Stopped() const override { return error_ != 0; }

 private:
  LinkTextLayout& layout_;
  int16_t& error_;
};

}  // namespace

bool LinkRtfArcTextElement(int32_t& element, int16_t& error) {
  error = 0;
  bool gave = false;
  ElementRecord e;
  // When the element does not open, the result tells the two cases apart: false when it was given
  // back, true otherwise, with error as the call left it.
  if (!OpenLinkElement(element, e, gave, error)) return !gave;
  const float f = LinkScaleFactor();
  gLinkPosX = ScaleLinkCoordinate(e.linkX1, f);
  gLinkPosY = ScaleLinkCoordinate(e.linkY1, f);
  // Appending starts right behind the current program record, and this must be set before the
  // technology change appends anything.
  gLinkAppendIndex = gProgramRecordIndex + 1;
  AppendTechnologyChange(gLinkPosX, gLinkPosY, error);
  if (error != 0) return true;
  PlaceRtfArcTextOutlines(e.linkX2, e.linkY2, e.linkX1, e.linkY1, e.angle1, e.angle2, e.plane, LinkTextOf(e),
                          error);
  // After an error the text stays unclosed: no technology start is appended and the element is not
  // painted as linked.
  if (error != 0) return true;
  CloseArcText(element, error);
  return true;
}

void PlaceRtfArcTextOutlines(int32_t cx, int32_t cy, int32_t px, int32_t py, float startAngle, float endAngle,
                             int16_t flags, const std::string& rtf, int16_t& error) {
  // The layout is shared by the link, so it is cleared on both ways out. measure and sink hold
  // references to it, which is why the second Clear has to wait until the walk is over.
  LinkTextLayout& layout = LinkTextLayoutInForce();
  layout.Load(rtf, 0, error);
  if (error != 0) {
    layout.Clear();
    return;
  }
  LinkLineMeasure measure(layout);
  LinkGlyphSink sink(layout, error);
  WalkRtfArcLine(measure, cx, cy, px, py, startAngle, endAngle, flags, sink);
  layout.Clear();
}

// Works in two passes: the walk only gathers the placed glyphs, then the loop turns them into
// records. An error while appending leaves at once, without closing the text.
bool LinkStrokeArcTextElement(int32_t& element, int16_t& error) {
  error = 0;
  bool gave = false;
  ElementRecord e;
  if (!OpenLinkElement(element, e, gave, error)) return !gave;
  const float f = LinkScaleFactor();
  const int32_t cx = ScaleLinkCoordinate(e.linkX2, f), cy = ScaleLinkCoordinate(e.linkY2, f);
  const int32_t px = ScaleLinkCoordinate(e.linkX1, f), py = ScaleLinkCoordinate(e.linkY1, f);
  // The character height follows the drawing scale, while the points above follow the link scale
  // factor.
  const int32_t height = Nearest(LinkView().DrawingScale() * static_cast<float>(e.value104));
  // This element type keeps the font number in word112, the spacing in textFlags and the walk's
  // flags in plane.
  const int16_t font = e.word112, spacing = e.textFlags, flags = e.plane;
  const float slant = e.real100;
  const std::string& stored = LinkTextOf(e);
  // An empty text is linked without a record.
  if (stored.empty()) return true;
  // Must come before the font number is used as an index into gStrokeGlyphs.
  if (!StrokeFontUsable(font)) {
    error = kLinkErrUnknownFont;
    return true;
  }
  const size_t fi = static_cast<size_t>(font);
  // The glyphs as the arc walk places them; each becomes its record below.
  struct Placed final : ArcGlyphSink {
    std::vector<PlacedGlyph> glyphs;
    void Glyph(const PlacedGlyph& g) override { glyphs.push_back(g); }
  } placed;
  WalkStrokeTextOnArc(cx, cy, px, py, e.angle1, e.angle2, height, font, spacing, e.textAlign, flags, stored,
                      placed);
  // Stays true while glyphs are skipped, so the technology change goes to the first glyph that
  // really gets a record.
  bool firstGlyph = true;
  for (const PlacedGlyph& p : placed.glyphs) {
    // The glyph table starts at code 32: 'A' (65) gives 33, and codes below 32 fall on entry 0.
    // The unsigned cast keeps codes above 127 positive, so 0xE4 gives 196.
    const size_t g = static_cast<size_t>(std::clamp(static_cast<unsigned char>(p.code) - 32, 0, 223));
    const StrokeGlyphRecord& glyph = gStrokeGlyphs[fi][g];
    const int32_t x = p.x, y = p.y, tangent = p.rotation;
    // A glyph with a count below 3 gets neither a glyph record nor a rapid move.
    if (glyph.count < 3) continue;
    if (firstGlyph) {
      firstGlyph = false;
      gLinkPosX = x;
      gLinkPosY = y;
      gLinkAppendIndex = gProgramRecordIndex + 1;
      AppendTechnologyChange(x, y, error);
      if (error != 0) return true;
    } else {
      // Each later glyph is reached by a rapid move in X and Y; the first one's position went to
      // the technology change instead.
      ProgramRecord* rapid = AppendLinkRecord(kCmdRapid, error);
      if (rapid == nullptr) return true;
      rapid->axisMask = kAxisX | kAxisY;
      rapid->x = x;
      rapid->y = y;
      rapid->param5 = Low16(gLinkToolRadius);
    }
    ProgramRecord* rec61 = AppendLinkRecord(kCodeGlyph, error, false);
    if (rec61 == nullptr) return true;
    rec61->axisMask = static_cast<int32_t>(g);
    rec61->param1 = font;
    rec61->param2 = gLinkFeedCode;
    rec61->param3 = flags;
    rec61->param4 = spacing;
    rec61->param5 = Low16(gLinkToolRadius);
    rec61->param6 = e.textAlign;
    const float tau = static_cast<float>(HundredthDegToRad(tangent));
    // Back from radians to hundredths of a degree: a quarter turn gives 9000 after rounding.
    rec61->x = HalfUp(static_cast<double>(tau / kGlyphPi * 18000.0f));
    rec61->y = gLinkTotalDepth;
    rec61->z = gLinkSafeZ;
    rec61->u = gLinkInfeed;
    rec61->value44 = HalfUp(static_cast<double>(slant / kGlyphPi * 18000.0f));
    rec61->value48 = height;
    rec61->feed = gLinkFeed;
    // gLinkAppendIndex is the next free place, so one less makes the glyph record just written the
    // current one.
    gProgramRecordIndex = gLinkAppendIndex - 1;
  }
  CloseArcText(element, error);
  return true;
}
