// The drawing frame's picture services on Qt: picture files stretched onto
// the frame from the program's picture cache, and the frame's persistent
// image put on the system clipboard.
#pragma once
#include <QImage>
#include <QString>

#include "drawing/display/painters/clipboard_picture.h"
#include "drawing/display/painters/picture_painter.h"

class PaintSurface;

class QtFramePictures final : public PictureCanvas, public DrawingClipboard {
 public:
  explicit QtFramePictures(PaintSurface* frame) : frame_(frame) {}

  bool PictureSize(const std::string& path, int32_t& width, int32_t& height) override;
  void StretchPicture(const std::string& path, int32_t dstX, int32_t dstY, int32_t dstW, int32_t dstH, int32_t srcX,
                      int32_t srcY, int32_t srcW, int32_t srcH, bool inverted) override;
  bool PutFramePicture() override;

 private:
  PaintSurface* frame_;
};
