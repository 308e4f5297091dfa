#include "model3d/ui/kept_image_picture.h"

#include <QMouseEvent>
#include <QPainter>

KeptImagePicture::KeptImagePicture(Hooks hooks, QSize minimum, QWidget* parent)
    : QWidget(parent), hooks_(std::move(hooks)) {
  setObjectName("picKurveInt");
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(minimum);
}

void KeptImagePicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, hooks_.image());
  hooks_.overlay(p);
}

void KeptImagePicture::mouseMoveEvent(QMouseEvent* event) {
  hooks_.moved(static_cast<int>(event->position().x()), static_cast<int>(event->position().y()));
}

void KeptImagePicture::mousePressEvent(QMouseEvent* event) {
  hooks_.pressed(static_cast<int>(event->position().x()), static_cast<int>(event->position().y()));
}

void KeptImagePicture::resizeEvent(QResizeEvent*) { hooks_.resized(); }

void DrawPointCross(QPainter& p, int x, int y, const QColor& colour) {
  p.setPen(QPen(colour, 1));
  p.drawLine(x - 3, y - 3, x + 3, y + 3);
  p.drawLine(x + 3, y - 3, x - 3, y + 3);
}
