// The clipboard picture: the current view painted into the frame's
// persistent image with the copy pen, without grid, ruler, lathe view, point
// markers and the 3D types; the element pass stops at the first store error.
#include "drawing/display/painters/clipboard_picture.h"

#include "core/drawing_state.h"
#include "core/records/element_kinds.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/element_painter.h"
#include "drawing/display/painters/dimension_painter.h"
#include "drawing/display/painters/picture_painter.h"
#include "drawing/display/redraw.h"
#include "drawing/ports.h"
#include "drawing/state.h"

namespace {

DrawingClipboard gNeutralClipboard;
constinit Port<DrawingClipboard> gPort("DrawingClipboard", gNeutralClipboard);

// The clipboard mode of the painters for a scope; nests.
class ClipboardMode {
 public:
  ClipboardMode() : saved_(gClipboardPainting) { gClipboardPainting = true; }
  ~ClipboardMode() { gClipboardPainting = saved_; }
  ClipboardMode(const ClipboardMode&) = delete;
  ClipboardMode& operator=(const ClipboardMode&) = delete;

 private:
  bool saved_;
};

bool LayerVisible(int16_t layer) {
  return layer >= 0 && static_cast<size_t>(layer) < gLayerFlags.size() && (gLayerFlags[static_cast<size_t>(layer)] & 1) != 0;
}

}  // namespace

Port<DrawingClipboard>& DrawingClipboardPort() { return gPort; }
DrawingClipboard& DrawingClipboardInForce() { return gPort.Get(); }

void DrawElementRecordClipboard(int16_t& slot, int32_t& colour, int16_t& status) {
  const int16_t type = gElementStore[slot].type;
  if (type == kEl3DPolygon || type == kEl3DInterpolation) return;
  const ClipboardMode mode;
  DrawElementRecord(slot, colour, status);
}

void DrawDimensionElementClipboard(int16_t& slot, int32_t& colour) {
  DrawDimensionRecord(gElementStore[slot], colour, false);
}

void CopyDrawingToClipboard() {
  DrawFrame& frame = PicDrawFrame();
  frame.SetAutoRedraw(true);
  const int16_t savedMode = frame.DrawMode();
  frame.SetDrawMode(kDrawModeCopyPen);
  frame.Cls();
  {
    const ClipboardMode mode;
    DrawAxesAndViewLabels();
    DrawPictureElementsByPlaneClipboard(0);
    for (int32_t i = 1; i <= gElementCount - 1; ++i) {
      int16_t slot = 0, status = 0;
      const ElementRecord* at = SeekStoreRecord(gElementStore, i, slot);
      if (at == nullptr) break;
      const ElementRecord& r = *at;
      if (!LayerVisible(r.layer) || r.deleted != 0 || r.type == kElPicture) continue;
      int32_t colour = r.color;
      DrawElementRecordClipboard(slot, colour, status);
      if (status != 0) break;
    }
    DrawPictureElementsByPlaneClipboard(1);
  }
  frame.SetDrawMode(savedMode);
  frame.SetAutoRedraw(false);
  frame.Refresh();
  // A refused clipboard changes nothing else: the frame is repainted anyway.
  (void)DrawingClipboardInForce().PutFramePicture();
  RedrawDrawing();
}
