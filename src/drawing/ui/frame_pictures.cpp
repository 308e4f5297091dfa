// Pictures and the clipboard on Qt.
#include "drawing/ui/frame_pictures.h"

#include <QClipboard>
#include <QGuiApplication>

#include "drawing/ui/paint_surface.h"

const QImage& QtFramePictures::Picture(const std::string& path) {
  if (path != cachedPath_) {
    cachedPath_ = path;
    cached_ = QImage(QString::fromStdString(path));
  }
  return cached_;
}

bool QtFramePictures::PictureSize(const std::string& path, int32_t& width, int32_t& height) {
  const QImage& image = Picture(path);
  if (image.isNull()) return false;
  width = image.width();
  height = image.height();
  return true;
}

void QtFramePictures::StretchPicture(const std::string& path, int32_t dstX, int32_t dstY, int32_t dstW, int32_t dstH,
                                     int32_t srcX, int32_t srcY, int32_t srcW, int32_t srcH, bool inverted) {
  const QImage& image = Picture(path);
  if (image.isNull() || !frame_) return;
  frame_->StretchPicture(image, QRect(dstX, dstY, dstW, dstH), QRect(srcX, srcY, srcW, srcH), inverted);
}

bool QtFramePictures::PutFramePicture() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard || !frame_) return false;
  const QImage image = frame_->PersistentImage();
  if (image.isNull()) return false;
  clipboard->clear();
  clipboard->setImage(image);
  return true;
}
