// The picture of the current view on the system clipboard: the view painted
// once more into the frame's persistent image with the clipboard painters
// (no point markers but the lathe auxiliary axis's, no grid, ruler or lathe
// view, no 3D types), handed to the clipboard, then the normal repaint.
#pragma once
#include <cstdint>

// Where the frame's persistent image goes: the system clipboard in the
// program. The base class refuses.
class DrawingClipboard {
 public:
  virtual ~DrawingClipboard() = default;
  // Empties the clipboard and puts the frame's persistent image on it as a
  // bitmap; false when the clipboard refused.
  virtual bool PutFramePicture() { return false; }
};

// The clipboard in force (installed through DrawingClipboardPort(),
// drawing/ports.h).
DrawingClipboard& DrawingClipboardInForce();

// Ctrl+C in drawing mode.
void CopyDrawingToClipboard();
// The element painter in its clipboard mode: the arguments and calling order
// of DrawElementRecord; types 52 and 53 paint nothing.
void DrawElementRecordClipboard(int16_t& slot, int32_t& colour, int16_t& status);
// The dimension painter without its point markers.
void DrawDimensionElementClipboard(int16_t& slot, int32_t& colour);
