// Window area capture.
#include "view3d/ui/screen_shot.h"

#include <QPainter>

// Copies a rectangle of a widget into a black image of the requested size, grabbing only the part
// inside the widget, and converts pictures to the format for saving. The two steps share no state.
QImage CopyWindowRectToPicture(QWidget* window, bool client, int left, int top, int width, int height) {
  QImage out(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
  out.fill(Qt::black);
  if (window == nullptr || out.isNull()) return out;
  if (!client) {
    // Whole-window coordinates start at the frame's corner.
    left -= window->geometry().x() - window->frameGeometry().x();
    top -= window->geometry().y() - window->frameGeometry().y();
  }
  const QRect wanted(left, top, width, height);
  const QRect inside = wanted.intersected(window->rect());
  if (inside.isEmpty()) return out;
  const QPixmap shown = window->grab(inside);
  QPainter painter(&out);
  // Shifts the grabbed part to its place: with left at -10 it starts at x 10.
  painter.drawPixmap(inside.topLeft() - wanted.topLeft(), shown);
  return out;
}

QImage WrapBitmapAsPicture(const QImage& bitmap, const QList<QRgb>& palette) {
  if (palette.isEmpty()) return bitmap.convertToFormat(QImage::Format_RGB32);
  return bitmap.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);
}
