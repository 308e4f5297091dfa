// Picture number to SVG, drawn once and kept.
#include "platform_qt/commandbar/pictures.h"

#include <QPainter>
#include <map>
#include <span>

#include "platform_qt/commandbar/svg_subset.h"

// The tables the build writes from the picture folders (resources/icons/ for
// the bar tools, resources/bitmaps/ for the rest), ascending by number; every
// file there is a row under its number, the file's name.
struct EmbeddedPicture {
  int32_t number;
  const char* svg;
};
extern const EmbeddedPicture kToolPictures[];
extern const int kToolPictureCount;
extern const EmbeddedPicture kBitmaps[];
extern const int kBitmapCount;

namespace {

ToolPictureDrawer gDrawer = nullptr;

// The drawer's picture of number scaled (keeping its proportions) and
// centred into the tool's square; null when it draws none.
QPixmap Drawn(int32_t number, int scale) {
  if (gDrawer == nullptr) return {};
  const QPixmap own = gDrawer(number);
  if (own.isNull()) return {};
  const QSize square = QSize(16, 16) * scale;
  const QPixmap fitted = own.scaled(square, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QPixmap out(square);
  out.fill(Qt::transparent);
  QPainter g(&out);
  g.drawPixmap((square.width() - fitted.width()) / 2, (square.height() - fitted.height()) / 2, fitted);
  g.end();
  out.setDevicePixelRatio(scale);
  return out;
}

std::span<const EmbeddedPicture> ToolPictures() {
  return {kToolPictures, static_cast<size_t>(kToolPictureCount)};
}

const char* SvgOf(std::span<const EmbeddedPicture> pictures, int32_t number) {
  for (const EmbeddedPicture& picture : pictures)
    if (picture.number == number) return picture.svg;
  return nullptr;
}

QSize OwnSize(int32_t number) {
  if (number == 600) return {10, 10};
  if (number == 601) return {102, 1};
  return {16, 16};
}

QPixmap Render(int32_t number, int scale) {
  const char* svg = SvgOf(ToolPictures(), number);
  if (svg == nullptr) return {};
  const QImage image = RenderSvgSubset(svg, OwnSize(number) * scale);
  if (image.isNull()) return {};
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setDevicePixelRatio(scale);
  return pixmap;
}

}  // namespace

void SetToolPictureDrawer(ToolPictureDrawer drawer) { gDrawer = drawer; }

QPixmap ToolPixmap(int32_t number) {
  if (QPixmap drawn = Drawn(number, 1); !drawn.isNull()) return drawn;
  static std::map<int32_t, QPixmap> cache;
  auto it = cache.find(number);
  if (it == cache.end()) it = cache.emplace(number, Render(number, 1)).first;
  return it->second;
}

QIcon ToolIcon(int32_t number) {
  if (QPixmap drawn = Drawn(number, 1); !drawn.isNull()) {
    QIcon icon(drawn);
    icon.addPixmap(Drawn(number, 2));
    return icon;
  }
  static std::map<int32_t, QIcon> cache;
  auto it = cache.find(number);
  if (it != cache.end()) return it->second;
  QIcon icon;
  const QPixmap one = ToolPixmap(number);
  if (!one.isNull()) {
    icon.addPixmap(one);
    icon.addPixmap(Render(number, 2));
  }
  return cache.emplace(number, icon).first->second;
}

QPixmap ResourceBitmap(int32_t number) {
  // Not a bar tool's picture: kept out of the tool table and its 16 x 16.
  if (number != 1089) return {};
  static const QPixmap about = [] {
    const char* svg = SvgOf({kBitmaps, static_cast<size_t>(kBitmapCount)}, 1089);
    const QImage image = svg != nullptr ? RenderSvgSubset(svg, QSize(160, 120)) : QImage();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
  }();
  return about;
}

std::vector<int32_t> ToolPictureNumbers() {
  std::vector<int32_t> numbers;
  for (const EmbeddedPicture& picture : ToolPictures()) numbers.push_back(picture.number);
  return numbers;
}
