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

// One axis of the cut, in coordinates that grow with the pixels: the frame
// runs from `a` over `len` (either sign; a negative one mirrors), the view from
// lo to hi. pic is the picture's extent in pixels, ratio its pixels per 1/100
// mm, scale the view's pixels per 1/100 mm.
Span CutAxis(int64_t a, int64_t len, int64_t lo, int64_t hi, int32_t pic, float ratio, float scale) {
  const auto px = [&](int64_t v) { return Scaled(static_cast<float>(v), scale); };
  const auto sx = [&](int64_t v) { return Scaled(static_cast<float>(v), ratio); };
  const int64_t minV = std::min(a, a + len), maxV = std::max(a, a + len);
  const bool cutLo = minV < lo, cutHi = maxV > hi;
  Span s;
  if (len >= 0) {
    s.dst = cutLo ? 0 : px(a - lo);
    s.src = cutLo ? sx(lo - a) : 0;
    if (!cutLo && !cutHi) s.dstLen = px(len), s.srcLen = pic;
    else if (!cutLo) s.dstLen = px(hi - a), s.srcLen = sx(hi - a);
    else if (!cutHi) s.dstLen = px(a + len - lo), s.srcLen = sx(a + len - lo);
    else s.dstLen = px(hi - lo), s.srcLen = sx(hi - lo);
  } else {
    s.dst = cutHi ? px(hi - lo) : px(a - lo);
    s.src = cutHi ? sx(a - hi) : 0;
    if (!cutHi && !cutLo) s.dstLen = px(len), s.srcLen = pic;
    else if (!cutHi) s.dstLen = px(lo - a), s.srcLen = sx(a - lo);
    else if (!cutLo) s.dstLen = px(a + len - hi), s.srcLen = sx(hi - a - len);
    else s.dstLen = px(lo - hi), s.srcLen = sx(hi - lo);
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
  const Span h = CutAxis(r.x1, r.x2, gViewXMin, gViewXMax, pw, rx, gViewScale);
  // The frame runs down from y1 by y2 and the pixels run down from the view's
  // top: the same cut on the negated axis.
  const Span v = CutAxis(-int64_t{r.y1}, r.y2, -int64_t{gViewYMax}, -int64_t{gViewYMin}, ph, ry, gViewScale);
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
