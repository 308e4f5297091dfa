// Pictures and the clipboard on Qt.
#include "drawing/ui/frame_pictures.h"

#include <QClipboard>
#include <QGuiApplication>

#include "drawing/ui/paint_surface.h"
#include "platform_qt/picture_cache.h"

// Serves picture sizes and painting from the shared picture cache and copies the frame's
// persistent image to the clipboard; a failed size lookup leaves the caller's width and height
// untouched, and without a frame nothing is painted or copied.
bool QtFramePictures::PictureSize(const std::string& path, int32_t& width, int32_t& height) {
  QSize size;
  if (!DrawingPictureCache().Size(path, size)) return false;
  width = size.width();
  height = size.height();
  return true;
}

void QtFramePictures::StretchPicture(const std::string& path, int32_t dstX, int32_t dstY, int32_t dstW, int32_t dstH,
                                     int32_t srcX, int32_t srcY, int32_t srcW, int32_t srcH, bool inverted) {
  if (!frame_) return;
  QRect src(srcX, srcY, srcW, srcH);
  const QImage* image = DrawingPictureCache().ForPainting(path, QSize(dstW, dstH), src);
  if (!image) return;
  frame_->StretchPicture(*image, QRect(dstX, dstY, dstW, dstH), src, inverted);
}

bool QtFramePictures::PutFramePicture() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard || !frame_) return false;
  const QImage image = frame_->PersistentImage();
  if (image.isNull()) return false;
  // Cleared only once a usable image is in hand, so a failed copy keeps the old clipboard
  // contents.
  clipboard->clear();
  clipboard->setImage(image);
  return true;
}
