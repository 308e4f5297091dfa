// The simulation's picture boxes on screen.
#include "sim/ui/sim_canvas.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

// Wraps a SimPicture's shown pixels in a QImage, without copying them, to paint the widget;
// Refresh asks for a paint once the picture's change count differs from the one last painted, and
// a mouse press becomes the pressed signal.
SimCanvas::SimCanvas(const QString& name, int width, int height, QWidget* parent)
    : QWidget(parent), picture_(width, height, 0) {
  setObjectName(name);
  setFixedSize(width, height);
}

void SimCanvas::Refresh() {
  if (picture_.changes() != painted_) update();
}

void SimCanvas::paintEvent(QPaintEvent*) {
  // Read before the lock is taken: a change landing in between leaves painted_ behind, so the next
  // Refresh paints again.
  const uint64_t changes = picture_.changes();
  QPainter painter(this);
  std::lock_guard<std::mutex> guard(picture_.lock());
  const QImage image(reinterpret_cast<const uchar*>(picture_.shownPixels()), picture_.width(), picture_.height(),
                     picture_.width() * 4, QImage::Format_RGB32);
  painter.drawImage(0, 0, image);
  painted_ = changes;
}

void SimCanvas::mousePressEvent(QMouseEvent* event) {
  emit pressed();
  event->accept();
}
