// The picture box of the model's curve editors: it shows the image its window
// keeps, paints the live marks over it and hands the pointer to the window.
#pragma once
#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>

class QPainter;

class KeptImagePicture : public QWidget {
 public:
  struct Hooks {
    std::function<const QImage&()> image;
    std::function<void(QPainter&)> overlay;
    std::function<void(int x, int y)> moved;
    std::function<void(int x, int y)> pressed;
    std::function<void()> resized;
  };
  KeptImagePicture(Hooks hooks, QSize minimum, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  Hooks hooks_;
};

// The small diagonal cross that marks a point.
void DrawPointCross(QPainter& p, int x, int y, const QColor& colour);
