// The picture box of the model's curve editors: it shows the image its window
// keeps, paints the live marks over it and hands the pointer to the window.
#pragma once
#include <QColor>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>

class QLineEdit;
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

// The value field beside the picture: open for typing (focus and selection in
// the field) or locked (focus back on the picture).
void SetValueFieldTyping(QLineEdit* field, QWidget* picture, bool typing);

// The key preview both editors share. While the field takes typing, Return or
// Enter hands its text to `enter`, which answers 0 or the message to show; after
// 0 the picture is redrawn and the field locked. Otherwise K or the keypad's
// plus asks `startTyping` (key code 75 or 107) whether the field opens now.
struct ValueFieldKeys {
  QLineEdit* field = nullptr;
  QWidget* picture = nullptr;
  std::function<int32_t(const QString& text)> enter;
  std::function<bool(int keyCode)> startTyping;
  std::function<void()> redraw;
};
// Whether the key was used.
bool HandleValueFieldKey(const ValueFieldKeys& keys, QObject* watched, QEvent* event);
