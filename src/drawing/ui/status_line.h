// picStatusZeile2, the status line below the drawing: the snap and grid
// pictures, the layer lock, colour and name, the up-down buttons and samples
// of layer, line width and line type, and the four coordinate boxes, each a
// caption, a display label and an edit box lying on it.
#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <array>
#include <functional>

class QToolButton;

// Two small buttons, up and down (UpClick / DownClick).
class UpDownControl : public QWidget {
  Q_OBJECT
 public:
  UpDownControl(const QString& name, QWidget* parent);
  QToolButton* up;
  QToolButton* down;
 signals:
  void UpClick();
  void DownClick();
};

// A label that reports its mouse presses and releases and its clicks.
class ClickLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
  std::function<void(int16_t button)> mouseDown;
  std::function<void(int16_t button)> mouseUp;
  std::function<void()> click;
  std::function<void()> doubleClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  bool inDoubleClick_ = false;
};

// An edit box of a coordinate cell: its key presses go to a handler first,
// which consumes a key by returning true.
class CoordinateEdit : public QLineEdit {
  Q_OBJECT
 public:
  using QLineEdit::QLineEdit;
  std::function<bool(int32_t ch)> keyPress;
  std::function<void(int16_t button)> mouseDown;
  std::function<void(int16_t button)> mouseUp;
  std::function<void()> lostFocus;

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

class StatusLine : public QWidget {
  Q_OBJECT
 public:
  explicit StatusLine(QWidget* parent);

  ClickLabel* imgKonstruktFang;
  ClickLabel* imgLinRasterFang;
  ClickLabel* imgLayLock;
  ClickLabel* lblLayCol;
  QLabel* lblLayerName;
  UpDownControl* LayUpDown;
  ClickLabel* picLinie;
  UpDownControl* LinieUpDown;
  ClickLabel* picLineType;
  UpDownControl* LineTypeUpDown;
  std::array<QLabel*, 4> lblKoorText{};
  std::array<ClickLabel*, 4> lblKoordinate{};
  std::array<CoordinateEdit*, 4> txtKoordinate{};

  // The indicators (layer, line style, snap) from the state.
  void ShowCurrentLayer();
  void ShowCurrentLineStyle();
  void ShowConstructionSnapState();
  // Captions, tooltips, visibility and left-to-right places of the boxes.
  void InitCoordinateBoxes();
  // The pointer position into the four display labels.
  void ShowCursorCoordinates();
  // Shows the label (edit false) or the edit box of one cell.
  void SetCoordinateBoxEditing(int16_t box, bool edit, bool selectAll);
  bool CoordinateBoxOpen() const;
  // The width that shows every control of the line whole, up to the right
  // edge of its last coordinate cell.
  int WholeWidth() const;

  // The drawing frame takes the focus (set by the drawing area).
  std::function<void()> focusDrawFrame;
  // Whether the main window takes input (a modal or modeless dialog holds it otherwise).
  std::function<bool()> mainWindowEnabled;

 private:
  void WireControls();
  void WireCoordinateCell(int16_t i);
  bool CellKeyPress(int16_t i, int32_t ch);
  void OpenCell(int16_t i);
  int coordLeft_ = 0;
};

// A beep of the platform.
void BeepSound();
