// Picture decoding under limits.
#include "platform_qt/picture_decoder.h"

#include <QImageReader>
#include <QString>

bool DecodeDrawingPicture(const std::string& path, QImage& image) {
  image = QImage();
  QImageReader reader(QString::fromStdString(path));
  reader.setAllocationLimit(kPictureAllocationLimitMb);
  if (!reader.canRead()) return false;
  const QSize size = reader.size();
  // A format that cannot tell its size is left to the allocation limit.
  if (size.isValid()) {
    if (size.width() <= 0 || size.height() <= 0) return false;
    if (static_cast<int64_t>(size.width()) * size.height() > kMaxPicturePixels) return false;
  }
  if (!reader.read(&image)) {
    image = QImage();
    return false;
  }
  return !image.isNull();
}
