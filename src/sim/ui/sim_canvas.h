// A picture box of the simulation window: shows a SimPicture's shown image
// through a QImage over its pixels, repainted when the picture changed.
#pragma once
#include <QWidget>
#include <cstdint>

#include "platform/sim_picture.h"

class SimCanvas : public QWidget {
  Q_OBJECT
 public:
  SimCanvas(const QString& name, int width, int height, QWidget* parent = nullptr);
  SimPicture& picture() { return picture_; }
  // Repaints when the picture changed since the last paint.
  void Refresh();

 signals:
  void pressed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  SimPicture picture_;
  uint64_t painted_ = UINT64_MAX;
};
