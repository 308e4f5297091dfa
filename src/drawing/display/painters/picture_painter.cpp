// Picture elements: the frame's bounding box decides visibility; the part of
// the picture inside the view is cut out of the source and stretched onto the
// part of the frame it covers, mirrored for a negative width or height.
#include "drawing/display/painters/picture_painter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/drawing_state.h"
#include "core/geometry/slot_outline.h"
#include "core/records/element_kinds.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/element_painter.h"
#include "drawing/display/painters/clipboard_picture.h"
#include "drawing/ports.h"
#include "drawing/state.h"
#include "files/state.h"
#include "platform/draw_library.h"

namespace {

PictureCanvas gNeutralCanvas;
constinit Port<PictureCanvas> gPort("PictureCanvas", gNeutralCanvas);

bool LayerVisible(int16_t layer) {
  return layer >= 0 && static_cast<size_t>(layer) < gLayerFlags.size() && (gLayerFlags[static_cast<size_t>(layer)] & 1) != 0;
}

int32_t Scaled(float v, float factor) {
  return static_cast<int32_t>(std::floor(static_cast<double>(v * factor) + 0.5));
}

struct Span {
  int32_t dst = 0, dstLen = 0, src = 0, srcLen = 0;
};

// One axis of the cut: the frame runs from `a` over `len` (either sign), the
// view from lo to hi; `flip` for the vertical axis, whose pixels run down
// from hi. pic is the picture's extent in pixels, ratio its pixels per 1/100 mm.
Span CutAxis(int32_t a, int32_t len, int32_t lo, int32_t hi, int32_t pic, float ratio, float scale, bool vertical) {
  const auto px = [&](int64_t v) { return Scaled(static_cast<float>(v), scale); };
  const auto sx = [&](int64_t v) { return Scaled(static_cast<float>(v), ratio); };
  Span s;
  if (!vertical) {
    const int64_t minV = std::min<int64_t>(a, int64_t{a} + len), maxV = std::max<int64_t>(a, int64_t{a} + len);
    const bool cutLo = minV < lo, cutHi = maxV > hi;
    if (len >= 0) {
      s.dst = cutLo ? 0 : px(int64_t{a} - lo);
      s.src = cutLo ? sx(int64_t{lo} - a) : 0;
      if (!cutLo && !cutHi) s.dstLen = px(len), s.srcLen = pic;
      else if (!cutLo) s.dstLen = px(int64_t{hi} - a), s.srcLen = sx(int64_t{hi} - a);
      else if (!cutHi) s.dstLen = px(int64_t{a} + len - lo), s.srcLen = sx(int64_t{a} + len - lo);
      else s.dstLen = px(int64_t{hi} - lo), s.srcLen = sx(int64_t{hi} - lo);
    } else {
      s.dst = cutHi ? px(int64_t{hi} - lo) : px(int64_t{a} - lo);
      s.src = cutHi ? sx(int64_t{a} - hi) : 0;
      if (!cutHi && !cutLo) s.dstLen = px(len), s.srcLen = pic;
      else if (!cutHi) s.dstLen = px(int64_t{lo} - a), s.srcLen = sx(int64_t{a} - lo);
      else if (!cutLo) s.dstLen = px(int64_t{a} + len - hi), s.srcLen = sx(int64_t{hi} - a - len);
      else s.dstLen = px(int64_t{lo} - hi), s.srcLen = sx(int64_t{hi} - lo);
    }
    return s;
  }
  // The frame runs down from the anchor y = a by len; pixels run down from hi.
  const int64_t maxV = std::max<int64_t>(a, int64_t{a} - len), minV = std::min<int64_t>(a, int64_t{a} - len);
  const bool cutHi = maxV > hi, cutLo = minV < lo;
  if (len >= 0) {
    s.dst = cutHi ? 0 : px(int64_t{hi} - a);
    s.src = cutHi ? sx(int64_t{a} - hi) : 0;
    if (!cutHi && !cutLo) s.dstLen = px(len), s.srcLen = pic;
    else if (!cutHi) s.dstLen = px(int64_t{a} - lo), s.srcLen = sx(int64_t{a} - lo);
    else if (!cutLo) s.dstLen = px(int64_t{len} + hi - a), s.srcLen = sx(int64_t{len} + hi - a);
    else s.dstLen = px(int64_t{hi} - lo), s.srcLen = sx(int64_t{hi} - lo);
  } else {
    s.dst = cutLo ? px(int64_t{hi} - lo) : px(int64_t{hi} - a);
    s.src = cutLo ? sx(int64_t{lo} - a) : 0;
    if (!cutLo && !cutHi) s.dstLen = px(len), s.srcLen = pic;
    else if (!cutLo) s.dstLen = px(int64_t{a} - hi), s.srcLen = sx(int64_t{hi} - a);
    else if (!cutHi) s.dstLen = px(int64_t{len} + lo - a), s.srcLen = sx(int64_t{a} - len - lo);
    else s.dstLen = px(int64_t{lo} - hi), s.srcLen = sx(int64_t{hi} - lo);
  }
  return s;
}

}  // namespace

Port<PictureCanvas>& PictureCanvasPort() { return gPort; }
PictureCanvas& PictureCanvasInForce() { return gPort.Get(); }

void DrawPictureElement(int16_t& slot, int16_t& selected) {
  const ElementRecord r = gElementStore[slot];
  std::array<int32_t, 4> xs{}, ys{};
  ComputeSlotOutline(r, xs, ys);
  const int32_t minX = *std::min_element(xs.begin(), xs.end()), maxX = *std::max_element(xs.begin(), xs.end());
  const int32_t minY = *std::min_element(ys.begin(), ys.end()), maxY = *std::max_element(ys.begin(), ys.end());
  if (!(gViewXMin < maxX && minX < gViewXMax && gViewYMin < maxY && minY < gViewYMax)) return;
  if (r.refIndex < 1 || static_cast<size_t>(r.refIndex) >= gPictureFiles.size()) return;
  if (r.x2 == 0 || r.y2 == 0) return;  // no frame to show a picture in
  const std::string& path = gPictureFiles[static_cast<size_t>(r.refIndex)];
  int32_t pw = 0, ph = 0;
  if (path.empty() || !PictureCanvasInForce().PictureSize(path, pw, ph)) {
    // A picture whose file has gone still shows where it lies.
    WinLongRectVE(PicDrawFrame().hDC(), r.x1, r.y1, r.x2, r.y2, r.angle1, r.angle2,
                  selected != 0 ? gSelectionColor : r.color, -1, 1);
    return;
  }
  const float rx = std::abs(static_cast<float>(pw) / static_cast<float>(r.x2));
  const float ry = std::abs(static_cast<float>(ph) / static_cast<float>(r.y2));
  const Span h = CutAxis(r.x1, r.x2, gViewXMin, gViewXMax, pw, rx, gViewScale, false);
  const Span v = CutAxis(r.y1, r.y2, gViewYMin, gViewYMax, ph, ry, gViewScale, true);
  PictureCanvasInForce().StretchPicture(path, h.dst, v.dst, h.dstLen, v.dstLen, h.src, v.src, h.srcLen, v.srcLen,
                                        selected != 0);
}

void DrawPictureElementsByPlane(int32_t first, int32_t last, int16_t plane) {
  if (gPictureCount < 1) return;
  for (int32_t i = first; i <= last; ++i) {
    int16_t slot = 0;
    const ElementRecord* at = SeekStoreRecord(gElementStore, i, slot);
    if (at == nullptr) continue;  // the passes do not stop at a store error
    const ElementRecord& r = *at;
    if (r.type != kElPicture || r.plane != plane || !LayerVisible(r.layer) || r.deleted != 0) continue;
    int32_t colour = r.color;
    int16_t status = 0;
    DrawElementRecord(slot, colour, status);
  }
}

void DrawPictureElementsByPlaneClipboard(int16_t plane) {
  if (gPictureCount < 1) return;
  for (int32_t i = 1; i <= gElementCount - 1; ++i) {
    int16_t slot = 0;
    const ElementRecord* at = SeekStoreRecord(gElementStore, i, slot);
    if (at == nullptr) continue;  // the passes do not stop at a store error
    const ElementRecord& r = *at;
    if (r.type != kElPicture || r.plane != plane || !LayerVisible(r.layer) || r.deleted != 0) continue;
    int32_t colour = r.color;
    int16_t status = 0;
    DrawElementRecordClipboard(slot, colour, status);
  }
}
