// The repaint of the drawing frame.
#include "drawing/display/redraw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/drawing_state.h"
#include "core/mode_state.h"
#include "core/records/element_kinds.h"
#include "core/services/ui_services.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/display/deferred_painters.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/element_extent.h"
#include "drawing/display/element_index.h"
#include "drawing/display/element_painter.h"
#include "drawing/display/ruler.h"
#include "drawing/state.h"
#include "platform/draw_library.h"

namespace {

// Label colour of the axis cross: dark blue.
constexpr int32_t kLabelColour = 128 << 16;

bool LayerVisible(int16_t layer) {
  return layer >= 0 && layer < static_cast<int16_t>(gLayerFlags.size()) && (gLayerFlags[layer] & 1) != 0;
}

// The pixels a pass paints, both edges inside; the whole frame but for the
// strip after a scroll.
struct PixelWindow {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// Culling before any maths: the pixel box of the types whose extent the
// record gives (a marker included), widened by the widest pen, marker and
// rounding. The others (curves, texts, dimensions, zones) are always
// painted: their own painters know their extent (a curve asks
// PaintPassMayShow once it knows its points).
constexpr double kCullMarginPx = 12.0;

class Culler {
 public:
  Culler(const DrawFrameMapping& f, const PixelWindow& w)
      : xMin_(f.xMin), yMin_(f.yMin), h_(f.heightPx), s_(f.scale), w_(w), on_(gLatheMode == 0 && f.scale > 0) {}
  // False when nothing of the element can reach the window.
  bool MayShow(const ElementRecord& r) const {
    ExtentBox b;
    return !on_ || !RecordExtent(r, b) || Box(b.x0, b.y0, b.x1, b.y1);
  }
  bool Box(double x0, double y0, double x1, double y1) const {
    const double left = (x0 - xMin_) * s_, right = (x1 - xMin_) * s_;
    const double top = h_ - (y1 - yMin_) * s_, bottom = h_ - (y0 - yMin_) * s_;
    return right >= w_.left - kCullMarginPx && left <= w_.right + kCullMarginPx &&
           bottom >= w_.top - kCullMarginPx && top <= w_.bottom + kCullMarginPx;
  }
  bool On() const { return on_; }
  // The window in the drawing's units, with room to spare for the margin.
  ExtentBox Reach() const {
    const double m = kCullMarginPx + 2;
    return {xMin_ + (w_.left - m) / s_, yMin_ + (h_ - (w_.bottom + m)) / s_, xMin_ + (w_.right + m) / s_,
            yMin_ + (h_ - (w_.top - m)) / s_};
  }

 private:
  double xMin_, yMin_, h_, s_;
  PixelWindow w_;
  bool on_;
};

PixelWindow WholeFrame() {
  const DrawFrameMapping& f = CurrentDrawFrame();
  return {0, 0, static_cast<double>(f.widthPx), static_cast<double>(f.heightPx)};
}

// The culler of the pass under way, for the painters that learn their
// extent only while painting; none outside a pass.
const Culler* gPassCuller = nullptr;

// Pictures behind, the visible live elements that are no pictures, pictures
// in front, over first .. last. Every index is visited whatever the store
// reports; for a part of the frame only those the element index names.
void PaintElementRange(int32_t first, int32_t last, const PixelWindow& window = WholeFrame()) {
  Deferred().DrawPictureElementsByPlane(first, last, 0);
  const Culler culler(CurrentDrawFrame(), window);
  struct PassScope {
    explicit PassScope(const Culler* c) { gPassCuller = c; }
    ~PassScope() { gPassCuller = nullptr; }
  } pass(&culler);
  const auto paint = [&](int32_t i) {
    int16_t slot = 0;
    const ElementRecord* r = SeekStoreRecord(gElementStore, i, slot);
    if (r == nullptr) return;
    if (!LayerVisible(r->layer) || r->deleted != 0 || r->type == kElPicture || !culler.MayShow(*r)) return;
    int32_t colour = r->color;
    int16_t status = 0;
    DrawElementRecord(slot, colour, status);
  };
  const PixelWindow whole = WholeFrame();
  const bool part = window.left > whole.left || window.top > whole.top || window.right < whole.right ||
                    window.bottom < whole.bottom;
  static std::vector<int32_t> candidates;  // kept for the next pass
  if (part && culler.On() && ElementsMayReach(culler.Reach(), candidates)) {
    for (const int32_t i : candidates)
      if (i >= first && i <= last) paint(i);
  } else {
    for (int32_t i = first; i <= last; ++i) paint(i);
  }
  Deferred().DrawPictureElementsByPlane(first, last, 1);
}

// Centred at the frame's top edge: x = floor((width - text width) / 2) + left.
void PrintTopLabel(DrawFrame& frame, const std::string& label) {
  if (label.empty()) return;
  const int32_t room = frame.Width() - frame.TextWidth(label);
  const int32_t half = room >= 0 ? room / 2 : -((1 - room) / 2);
  frame.Print(half + frame.Left(), frame.Top(), label);
}

}  // namespace

bool PaintPassMayShow(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  return !gPassCuller || gPassCuller->Box(x0, y0, x1, y1);
}

int32_t FirstGridMultiple(int32_t v, int32_t step) {
  const int32_t r = v % step;
  if (r == 0) return v;
  if (r < 0) return v - r;
  return v - r + step;
}

std::string SectionViewLabel(int32_t n) {
  if (n == 1) return LoadResText(texts::kSectionA);
  if (n == 2) return LoadResText(texts::kSectionE);
  if (n >= 11 && n <= 9999) return FormatResText1(texts::kSectionNumber, std::to_string(n - 10));
  if (n >= 10001) return FormatResText1(texts::kSectionZNumber, std::to_string(n - 10000));
  return "";
}

void RedrawDrawing() {
  if (gLatheMode != 0) {
    Deferred().DrawLatheWorkpiece();
    Deferred().RedrawLatheView();
    return;
  }
  DrawFrame& frame = PicDrawFrame();
  frame.Cls();
  frame.SetAutoRedraw(true);
  frame.Cls();
  DrawAxesAndViewLabels();
  DrawGridAndRuler();
  frame.SetDrawMode(kDrawModeCopyPen);
  PaintElementRange(1, gElementCount - 1);
  frame.SetDrawMode(kDrawModeXorPen);
  frame.SetAutoRedraw(false);
  frame.Refresh();
  ShowPendingGridNotice();
}

void RedrawAfterScroll(const DrawFrameMapping& before) {
  const DrawFrameMapping& now = CurrentDrawFrame();
  DrawFrame& frame = PicDrawFrame();
  const bool sameScale = now.scale == before.scale && now.scale > 0 && now.widthPx == before.widthPx &&
                         now.heightPx == before.heightPx;
  // Whole pixels the content moves: right for a view moved left, down for a
  // view moved up. A step along one axis only moves the image.
  const double sx = (static_cast<double>(before.xMin) - now.xMin) * now.scale;
  const double sy = (static_cast<double>(now.yMin) - before.yMin) * now.scale;
  const int32_t dx = static_cast<int32_t>(std::lround(std::clamp(sx, -1.0e6, 1.0e6)));
  const int32_t dy = static_cast<int32_t>(std::lround(std::clamp(sy, -1.0e6, 1.0e6)));
  const bool fixedPaint = gLatheMode != 0 || gHasModelSections != 0 || (gGridFlags & 4) != 0;
  if (!sameScale || fixedPaint || (dx != 0) == (dy != 0) || std::abs(dx) > now.widthPx / 2 ||
      std::abs(dy) > now.heightPx / 2 || !frame.BeginScroll(dx, dy)) {
    RedrawDrawing();
    return;
  }
  PixelWindow strip = WholeFrame();
  if (dx > 0) strip.right = dx;
  if (dx < 0) strip.left = now.widthPx + dx;
  if (dy > 0) strip.bottom = dy;
  if (dy < 0) strip.top = now.heightPx + dy;
  frame.SetAutoRedraw(true);
  DrawGridAndRuler();
  frame.SetDrawMode(kDrawModeCopyPen);
  PaintElementRange(1, gElementCount - 1, strip);
  frame.EndScroll();
  frame.SetDrawMode(kDrawModeXorPen);
  frame.SetAutoRedraw(false);
  frame.Refresh();
  ShowPendingGridNotice();
}

void PaintElementsFromIndex() {
  DrawFrame& frame = PicDrawFrame();
  frame.SetAutoRedraw(false);
  frame.Cls();
  frame.SetAutoRedraw(true);
  frame.SetDrawMode(kDrawModeCopyPen);
  PaintElementRange(gUndoMark, gElementCount - 1);
  frame.SetDrawMode(kDrawModeXorPen);
  frame.SetAutoRedraw(false);
  frame.Refresh();
}

void DrawGridAndRuler() {
  DrawFrame& frame = PicDrawFrame();
  if (gGridFlags & 2) {
    const float pixels = static_cast<float>(gGridStepActive) * gViewScale;
    if (pixels > 2.0f) {
      gGridTooFine = false;
      const int16_t mode = frame.DrawMode();
      frame.SetDrawMode(kDrawModeCopyPen);
      const int32_t fx = FirstGridMultiple(gViewXMin, gGridStepActive);
      const int32_t fy = FirstGridMultiple(gViewYMin, gGridStepActive);
      const int16_t tall = (int64_t{gViewXMax} - gViewXMin) <= (int64_t{gViewYMax} - gViewYMin) ? 1 : 0;
      cRasterZeichnen(frame.hDC(), fx, fy, gGridStepActive, 0, tall);
      frame.SetDrawMode(mode);
    } else if (!gGridTooFine) {
      // Told once when the grid becomes too fine, not on every repaint, and
      // only after the repaint.
      gGridTooFine = true;
      gGridNoticePending = true;
    }
  } else {
    gGridTooFine = false;
  }
  if (gGridFlags & 4) {
    const int16_t mode = frame.DrawMode();
    frame.SetDrawMode(kDrawModeCopyPen);
    DrawRuler();
    frame.SetDrawMode(mode);
  }
}

void ShowPendingGridNotice() {
  if (!gGridNoticePending) return;
  gGridNoticePending = false;
  ShowMessageBox(LoadResText(texts::kGridTooFine), kMbIconInformation, LoadResText(texts::kAttentionTitle));
}

void ResetGridSpacing() {
  int32_t step = 1000;
  switch (gMachineType) {
    case 3: case 4: step = 2000; break;
    case 5: case 6: step = 5000; break;
    case 8: step = 10000; break;
    default: break;
  }
  gSnapStepTable = step;
  gSnapStepZoomed = step / 10;
  gGridStepTable = gGridStepZoomed = gGridStepActive = gSnapStep = step;
}

void DrawAxesAndViewLabels() {
  DrawFrame& frame = PicDrawFrame();
  const int32_t savedColour = frame.ForeColor();
  const bool savedBold = frame.FontBold();
  if (gHasModelSections != 0) {
    const int32_t h = frame.Top() + frame.Height();
    frame.SetLine(1, 6, h - 8, 6, h - 22);
    frame.SetLine(2, 6, h - 8, 20, h - 8);
    frame.SetLine(3, 20, h - 8, 16, h - 12);
    frame.SetLine(4, 20, h - 8, 16, h - 4);
    frame.SetLine(5, 6, h - 22, 10, h - 18);
    frame.SetLine(6, 6, h - 22, 2, h - 18);
    std::string label, vertical;
    if (gModelSectionalView == -1) {
      label = SectionViewLabel(gCurrentSection);
      vertical = "Z";
    } else {
      label = LoadResText(texts::kTopViewHeading);
      vertical = "Y";
    }
    frame.SetForeColor(kLabelColour);
    frame.SetFontBold(false);
    PrintTopLabel(frame, label);
    frame.Print(6 - 3, (h - 22) - 14, vertical);
    frame.Print(20 + 3, (h - 8) - 7, "X");
    frame.SetLinesVisible(true);
  } else if (gLatheMode != 0) {
    frame.SetForeColor(kLabelColour);
    frame.SetFontBold(false);
    PrintTopLabel(frame, LoadResText(texts::kRadeza));
    frame.SetLinesVisible(false);
    frame.SetForeColor(savedColour);
    frame.SetFontBold(savedBold);
    Deferred().DrawLatheChuckOutline();
    return;
  } else {
    frame.SetLinesVisible(false);
  }
  frame.SetForeColor(savedColour);
  frame.SetFontBold(savedBold);
}
