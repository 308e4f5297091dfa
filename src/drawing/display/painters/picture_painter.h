// Picture elements (type 46) on the drawing frame: one picture stretched into
// its frame and clipped to the visible window, and the passes that paint the
// pictures behind and in front of the other elements.
#pragma once
#include <cstdint>
#include <string>

// Where the pixels of a picture file go: the frame's surface in the program,
// a recorder in tests. The base class knows no picture and paints nothing.
class PictureCanvas {
 public:
  virtual ~PictureCanvas() = default;
  // Width and height in pixels of the picture file; false when it cannot be
  // read as a picture.
  virtual bool PictureSize(const std::string& path, int32_t& width, int32_t& height) {
    (void)path, (void)width, (void)height;
    return false;
  }
  // Paints the source rectangle of the picture stretched into the destination
  // rectangle of the frame (pixels; a negative extent mirrors), inverted when
  // asked. Failures stay inside.
  virtual void StretchPicture(const std::string& path, int32_t dstX, int32_t dstY, int32_t dstW, int32_t dstH,
                              int32_t srcX, int32_t srcY, int32_t srcW, int32_t srcH, bool inverted) {
    (void)path, (void)dstX, (void)dstY, (void)dstW, (void)dstH, (void)srcX, (void)srcY, (void)srcW, (void)srcH,
        (void)inverted;
  }
};

// The canvas in force (installed through PictureCanvasPort(), drawing/ports.h).
PictureCanvas& PictureCanvasInForce();

// The picture of the element at slot of the current block, inverted when
// selected is non-zero; nothing when its frame does not overlap the view.
void DrawPictureElement(int16_t& slot, int16_t& selected);
// Every picture element of first .. last on a visible layer, not deleted,
// whose plane word equals plane (0 behind the drawing, 1 in front), in its own
// colour; nothing while the drawing holds no picture.
void DrawPictureElementsByPlane(int32_t first, int32_t last, int16_t plane);
// The same over the whole drawing with the clipboard painter.
void DrawPictureElementsByPlaneClipboard(int16_t plane);
