// The dimension and information-text painter. Arrows take their direction in
// hundredths of a degree (the body runs from the tip that way), texts their
// escapement in tenths; element angles are radians. A dimension whose text
// does not fit between its arrows puts the arrows outside and the text
// beyond the second one.
#include "drawing/display/painters/dimension_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/geometry/angles.h"
#include "core/records/element_kinds.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/text/number_format.h"
#include "core/text/res_text.h"
#include "core/text/strings.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/painters/paint_common.h"
#include "drawing/state.h"
#include "files/file_commands.h"
#include "files/state.h"
#include "platform/draw_library.h"
#include "platform/int_helpers.h"
#include "startup/state.h"

namespace {

constexpr int32_t kArrowWidth = 250, kArrowLength = 750;
constexpr float kFixedLabelScale = 0.0125f;

using Pt = DimPoint;

// Counts characters rather than bytes by skipping UTF-8 continuation bytes (10xxxxxx): "Ø20" takes
// four bytes and gives 3.
int32_t CharCount(const std::string& utf8) {
  int32_t n = 0;
  for (const char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// What one call paints with.
class Pen final : public DimensionPen {
 public:
  Pen(DrawFrame& frame, const ElementRecord& r, int32_t colour)
      : frame_(frame), r_(r), colour_(colour), font_(LabelFontName()) {}
  void Line(Pt a, Pt b) override { RecordLine(frame_, a.x, a.y, b.x, b.y, colour_, r_); }
  void Arrow(Pt tip, int32_t direction) override {
    DrawArrow(frame_.hDC(), tip.x, tip.y, kArrowWidth, kArrowLength, direction, colour_);
  }
  void Text(Pt at, int32_t escapement, const std::string& text) override {
    if (!text.empty()) cTextOut(frame_.hDC(), at.x, at.y, r_.value104, escapement, text, CharCount(text), font_);
  }
  // Not part of DimensionPen: only the unclamp and technology labels use it, always unrotated and
  // with the fixed scale passed along.
  void FixedText(Pt at, const std::string& text) const {
    cTextOutFix(frame_.hDC(), at.x, at.y, r_.value104, 0, text, CharCount(text), font_, kFixedLabelScale);
  }
  // The library paints counter-clockwise from the first angle to the second, so swapping them
  // would paint the rest of the circle.
  void Arc(Pt c, int32_t radius, float from, float to) override {
    WinLongArcVE(frame_.hDC(), c.x, c.y, radius, colour_, from, to, r_.linePattern, r_.lineWidth);
  }
  // Takes the same height, character count and font as Text; if the two differed, a fit worked out
  // from the measured size would not match the painted text.
  void Measure(const std::string& text, int32_t& w, int32_t& h) override {
    GetTextSize(frame_.hDC(), r_.value104, text, CharCount(text), font_, w, h);
  }
  DrawFrame& Frame() const { return frame_; }

 private:
  DrawFrame& frame_;
  const ElementRecord& r_;
  int32_t colour_;
  std::string font_;
};

void Unclamp(const ElementRecord& r, Pen& pen, int32_t colour) {
  DrawVarPointVE(pen.Frame().hDC(), r.x1, r.y1, colour, 3);
  pen.FixedText({r.x1, r.y1}, UnclampText(r.measure));
}

void Technology(const ElementRecord& r, Pen& pen) {
  pen.Line({r.x1, r.y1}, {r.x2, r.y2});
  pen.FixedText({r.x2, r.y2}, TechnologyLabel(r));
}

// Same leader and label position as Technology; only the label's wording differs.
void AddTechnology(const ElementRecord& r, Pen& pen) {
  pen.Line({r.x1, r.y1}, {r.x2, r.y2});
  pen.FixedText({r.x2, r.y2}, AddTechnologyLabel(r));
}

}  // namespace

void DrawDimensionRecord(const ElementRecord& r, int32_t colour, bool pointMarkers) {
  DrawDimensionRecord(PicDrawFrame(), r, colour, pointMarkers);
}

void DrawDimensionRecord(DrawFrame& frame, const ElementRecord& r, int32_t colour, bool pointMarkers) {
  // The text calls carry no colour of their own, so this scope has to last until the switch has
  // painted everything.
  const ForeColourScope fore(frame, colour);
  Pen pen(frame, r, colour);
  // Run by the dimension and information types only; unclamp positions and technology labels get
  // no point marker whatever the flag says.
  const auto marker = [&] {
    if (pointMarkers) ElementMarkerAlways(frame, r.x1, r.y1);
  };
  switch (r.type) {
    case kElDimHorizontal: case kElDimVertical: case kElDimAligned: case kElDimAngle: case kElDimRadius:
      marker();
      LayOutDimension(r, pen);
      break;
    case kElUnclampPosition: Unclamp(r, pen, colour); break;
    case kElTechnology: Technology(r, pen); break;
    case kElAddTechnology: AddTechnology(r, pen); break;
    case kElInfoFileName: case kElInfoOperator: case kElInfoCreated: case kElInfoChangeOperator:
    case kElInfoChanged: case kElInfoPrinted: case kElInfoToday:
      marker();
      // The wording follows from the type alone; the record supplies the position and the text
      // height.
      pen.Text({r.x1, r.y1}, 0, InformationText(r.type));
      break;
    default: break;
  }
}

// Reads the record from the store again, so slot must still refer to the block now loaded. Within
// a clipboard pass gClipboardPainting is set and the markers are left out, which lets the ordinary
// element dispatch serve both pictures.
void DrawDimensionElement(int16_t& slot, int32_t& colour) {
  DrawDimensionRecord(gElementStore[slot], colour, !gClipboardPainting);
}
