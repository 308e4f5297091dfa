// The container picSizeDrawFrame of the main window: the drawing frame, its
// two scroll bars and corner button, and the status line below them. It is
// the view code's ViewControls; what belongs to the main window (the view
// tools' check marks, the coordinate boxes) goes to hooks the window sets.
#pragma once
#include <QWidget>
#include <functional>

#include "drawing/display/draw_frame.h"

class PaintSurface;
class StatusLine;
class QPushButton;
class QScrollBar;

class DrawingArea : public QWidget, public ViewControls {
  Q_OBJECT
 public:
  explicit DrawingArea(QWidget* parent = nullptr);
  ~DrawingArea() override;

  PaintSurface* frame() const { return picDrawFrame_; }
  QScrollBar* horizontalBar() const { return sbXScrollMain_; }
  QScrollBar* verticalBar() const { return sbYScrollMain_; }
  StatusLine* statusLine() const { return picStatusZeile2_; }

  double ContainerScaleWidth() const override { return width(); }
  double ContainerScaleHeight() const override { return height(); }
  int32_t VScrollWidth() const override;
  int32_t HScrollHeight() const override;
  int32_t StatusLineTop() const override;
  int32_t StatusLineHeight() const override;
  void LayoutDrawFrame(int32_t frameWidthPx, int32_t frameHeightPx) override;
  void SetHScrollEnabled(bool enabled) override;
  void SetVScrollEnabled(bool enabled) override;
  void SetHScrollValue(int32_t value) override;
  void SetVScrollValue(int32_t value) override;
  void SetHScrollSteps(int32_t largeChange, int32_t smallChange) override;
  void SetVScrollSteps(int32_t largeChange, int32_t smallChange) override;
  void RefreshContainer() override { update(); }
  void RefreshMainWindow() override;
  void SetViewToolsChecked(bool checked) override;
  void SetBusyPointer(bool busy) override;
  void ShowCursorCoordinates() override;

  std::function<void(bool)> onViewToolsChecked;
  std::function<void()> onShowCursorCoordinates;
  // A right click (mouse code 2) on the frame: the drawing popup at the pointer.
  std::function<void(const QPoint& globalPos)> onPopupRequested;

  // The frame's event procedures.
  void picDrawFrame_MouseDown(Qt::MouseButton button);
  void picDrawFrame_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void picDrawFrame_Click(const QPoint& globalPos);
  void picDrawFrame_DblClick();
  void picDrawFrame_MouseMove(const QPointF& pos, Qt::KeyboardModifiers modifiers);
  void picDrawFrame_Paint();
  bool picDrawFrame_KeyDown(int16_t key, int16_t shift);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // Beside and below the frame (which keeps the table's aspect) the area
  // shows the drawing's background, not an empty strip.
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PaintSurface* picDrawFrame_;
  QScrollBar* sbXScrollMain_;
  QScrollBar* sbYScrollMain_;
  QPushButton* cmdScrollMain_;
  StatusLine* picStatusZeile2_;
  // The release after a double click makes no click.
  bool swallowNextRelease_ = false;
  int busy_ = 0;
};
