// The drawing area's widgets.
#include "drawing/ui/drawing_area.h"

#include <QApplication>
#include <algorithm>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "core/mode_state.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/state.h"
#include "drawing/display/view_window.h"
#include "drawing/mainwindow/state.h"
#include "drawing/pointer/tracking.h"
#include "drawing/ports.h"
#include "drawing/state.h"
#include "drawing/ui/paint_surface.h"
#include "drawing/ui/pointer_service.h"
#include "drawing/ui/qt_keys.h"
#include "drawing/ui/status_line.h"
#include "platform_qt/qpainter_backend.h"

namespace {

// Hosts the drawing frame with its scroll bars, corner button and status line, and turns Qt events
// into calls of the drawing commands. Mouse and key events of the frame arrive through
// eventFilter. A press and its release together build gMouseCode, which picDrawFrame_Click uses to
// choose the action. Keys move the scroll bars, and the view follows through the bars' change
// signals. Resizing recomputes the frame only for the area installed in ViewControlsPort().
constexpr int kStatusLineHeight = 24;

}  // namespace

DrawingArea::DrawingArea(QWidget* parent)
    : QWidget(parent),
      picDrawFrame_(new PaintSurface(this)),
      sbXScrollMain_(new QScrollBar(Qt::Horizontal, this)),
      sbYScrollMain_(new QScrollBar(Qt::Vertical, this)),
      cmdScrollMain_(new QPushButton(this)),
      picStatusZeile2_(new StatusLine(this)) {
  setObjectName("picSizeDrawFrame");
  picDrawFrame_->setMouseTracking(true);
  picDrawFrame_->setFocusPolicy(Qt::StrongFocus);
  // Lets this class see the frame's events before the frame does; without it none of the
  // picDrawFrame_ mouse and key handlers would run.
  picDrawFrame_->installEventFilter(this);
  picDrawFrame_->SetPaintHandler([this] { picDrawFrame_Paint(); });
  picStatusZeile2_->focusDrawFrame = [this] { picDrawFrame_->setFocus(); };
  picStatusZeile2_->mainWindowEnabled = [this] { return window() == nullptr || window()->isEnabled(); };
  sbXScrollMain_->setObjectName("sbXScrollMain");
  sbYScrollMain_->setObjectName("sbYScrollMain");
  cmdScrollMain_->setObjectName("cmdScrollMain");
  for (QScrollBar* bar : {sbXScrollMain_, sbYScrollMain_}) {
    // The range is symmetric, so 0 is the middle, and its ends fit a signed 16-bit number.
    bar->setRange(-32767, 32767);
    bar->setValue(0);
    bar->setEnabled(false);
  }
  // valueChanged also fires when code sets a new value, so SetHScrollValue and the keys reach the
  // handler just as dragging does. Setting the value it already has fires nothing.
  connect(sbXScrollMain_, &QScrollBar::valueChanged, this, [](int value) { HandleHScrollChange(value); });
  connect(sbYScrollMain_, &QScrollBar::valueChanged, this, [](int value) { HandleVScrollChange(value); });
}

// Override cursors form a stack for the whole application, so those still pushed by this area must
// be taken off, or the wait cursor would outlive it.
DrawingArea::~DrawingArea() {
  while (busy_ > 0) SetBusyPointer(false);
}

// Taken from the size hint and not from the bar's geometry, because LayoutDrawFrame uses this
// number to set that geometry.
int32_t DrawingArea::VScrollWidth() const { return sbYScrollMain_->sizeHint().width(); }

int32_t DrawingArea::HScrollHeight() const { return sbXScrollMain_->sizeHint().height(); }

int32_t DrawingArea::StatusLineTop() const { return height() - kStatusLineHeight; }

int32_t DrawingArea::StatusLineHeight() const { return kStatusLineHeight; }

void DrawingArea::LayoutDrawFrame(int32_t frameWidthPx, int32_t frameHeightPx) {
  // The frame widget is 3 pixels larger each way than the frame asked for: 800 by 600 gives 803 by
  // 603, with the bars at y 603 and x 803. The status line depends on the area's own height
  // instead.
  const int w = frameWidthPx + 3, h = frameHeightPx + 3;
  const int bw = VScrollWidth(), bh = HScrollHeight();
  picDrawFrame_->setGeometry(0, 0, w, h);
  sbXScrollMain_->setGeometry(0, h, w, bh);
  sbYScrollMain_->setGeometry(w, 0, bw, h);
  cmdScrollMain_->setGeometry(w, h, bw, bh);
  picStatusZeile2_->setGeometry(0, height() - kStatusLineHeight, width(), kStatusLineHeight);
  update();
}

void DrawingArea::SetHScrollEnabled(bool enabled) { sbXScrollMain_->setEnabled(enabled); }

void DrawingArea::SetVScrollEnabled(bool enabled) { sbYScrollMain_->setEnabled(enabled); }

void DrawingArea::SetHScrollValue(int32_t value) { sbXScrollMain_->setValue(value); }

void DrawingArea::SetVScrollValue(int32_t value) { sbYScrollMain_->setValue(value); }

void DrawingArea::SetHScrollSteps(int32_t largeChange, int32_t smallChange) {
  sbXScrollMain_->setPageStep(largeChange);
  sbXScrollMain_->setSingleStep(smallChange);
}

void DrawingArea::SetVScrollSteps(int32_t largeChange, int32_t smallChange) {
  sbYScrollMain_->setPageStep(largeChange);
  sbYScrollMain_->setSingleStep(smallChange);
}

void DrawingArea::RefreshMainWindow() {
  if (QWidget* top = window()) top->update();
}

void DrawingArea::SetViewToolsChecked(bool checked) {
  if (onViewToolsChecked) onViewToolsChecked(checked);
}

// Calls may nest, and each true needs its false. A false too many is ignored, so it cannot remove
// a cursor set elsewhere.
void DrawingArea::SetBusyPointer(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++busy_;
  } else if (busy_ > 0) {
    QApplication::restoreOverrideCursor();
    --busy_;
  }
}

void DrawingArea::ShowCursorCoordinates() {
  picStatusZeile2_->ShowCursorCoordinates();
  if (onShowCursorCoordinates) onShowCursorCoordinates();
}

namespace {

// Each button has its own bit, which lets picDrawFrame_MouseUp compare press and release with &;
// other buttons give 0.
int16_t ButtonCode(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

int16_t ModifierState(Qt::KeyboardModifiers m) { return ShiftStateOf(m); }

// A bar's value moved by a step and clamped to its range; its change event
// lets the view follow.
void StepBar(QScrollBar* bar, int step) {
  // Keys must not move a disabled bar, as setValue would work on it all the same.
  if (!bar->isEnabled()) return;
  // From 32760 a step of 100 stops at 32767. At the end of the range the value stays equal and the
  // view is not moved.
  bar->setValue(std::clamp(bar->value() + step, bar->minimum(), bar->maximum()));
}

}  // namespace

void DrawingArea::picDrawFrame_MouseDown(Qt::MouseButton button) { gMouseCode = ButtonCode(button); }

void DrawingArea::picDrawFrame_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  // The & keeps the button only if the one released is the one pressed, and 16 times the modifier
  // state is added. Left with state 1 gives 1 + 16 = 17, right with state 2 gives 2 + 32 = 34.
  gMouseCode = static_cast<int16_t>((gMouseCode & ButtonCode(button)) + 16 * ModifierState(modifiers));
}

void DrawingArea::picDrawFrame_Click(const QPoint& globalPos) {
  if (gMainWindowMode != 1) return;
  switch (gMouseCode) {
    // The left button with modifier states 0 to 3: 1, 17, 33 and 49 all count as the plain click.
    case 1: case 17: case 33: case 49: HandleDrawingClick(); break;
    case 2:
      if (onPopupRequested) onPopupRequested(globalPos);
      break;
    case 18: ZoomOutAtCursor(); break;
    case 34: ZoomInAtCursor(); break;
    default: break;
  }
  // A used code is cleared, so a release without a new press has no button bit left and triggers
  // nothing.
  gMouseCode = 0;
}

void DrawingArea::picDrawFrame_DblClick() {
  if (gMainWindowMode == 1) HandleDrawDoubleClick();
}

void DrawingArea::picDrawFrame_MouseMove(const QPointF& pos, Qt::KeyboardModifiers modifiers) {
  // Rounds down, not towards zero: -0.5 becomes pixel -1, where a bare cast would give 0 and so a
  // point inside the frame.
  const int32_t x = static_cast<int32_t>(std::floor(pos.x())), y = static_cast<int32_t>(std::floor(pos.y()));
  // The mask drops further modifiers. With state 1 only y follows the pointer and with state 2
  // only x, which holds the cursor to a vertical or horizontal line.
  switch (ModifierState(modifiers) & 3) {
    case 0:
      gCursorPixelX = x;
      gCursorPixelY = y;
      break;
    case 1: gCursorPixelY = y; break;
    case 2: gCursorPixelX = x; break;
    default:
      // Shift and Ctrl together hold the pointer where it was.
      Pointer().SetPosition(picDrawFrame_->mapToGlobal(QPoint(gCursorPixelX, gCursorPixelY)));
      // The stored cursor position has not changed, so there is no move to handle.
      return;
  }
  HandleDrawMouseMove();
  // The cross and the rubber band the move drew are screen-only strokes:
  // they show once the frame is refreshed (only the boxes they touched).
  picDrawFrame_->Refresh();
}

void DrawingArea::picDrawFrame_Paint() {
  if (gMainWindowMode != 1) return;
  picDrawFrame_->Cls();
  // Cross and preview come after Cls(), which would otherwise wipe them, and before Refresh(),
  // which brings them to the screen. The cross returns to the last position it was drawn at.
  if (gCrossShown == -1) DrawCursorCrossAt(gLastCursorPixelX, gLastCursorPixelY);
  if (gCadFunctionRunning != 0) DrawPreviewForRepaint();
  picDrawFrame_->Refresh();
}

// The result tells eventFilter whether the key is used up. Known keys return true even when they
// move nothing, so they do not travel on to the frame; other keys return false. The numbers are
// Windows virtual key codes: 13 Enter, 33 and 34 Page Up and Down, 35 End, 36 Home, 37 to 40 the
// arrows left, up, right and down.
bool DrawingArea::picDrawFrame_KeyDown(int16_t key, int16_t shift) {
  if (gMainWindowMode != 1) return false;
  QScrollBar* h = sbXScrollMain_;
  QScrollBar* v = sbYScrollMain_;
  const bool bars = h->isEnabled();
  switch (key) {
    case 13:
      if (shift == 0) CenterViewAtCursor();
      return true;
    case 33: case 34:
      if (shift == 0 && bars) StepBar(v, key == 33 ? -v->pageStep() : v->pageStep());
      return true;
    case 35: case 36: {
      if (!bars || (shift != 0 && shift != 2)) return true;
      // Home and End work on the horizontal bar, and with modifier state 2 on the vertical one.
      QScrollBar* bar = shift == 2 ? v : h;
      bar->setValue(key == 35 ? bar->maximum() : bar->minimum());
      return true;
    }
    case 37: case 38: case 39: case 40: {
      if (!bars || (shift != 0 && shift != 1)) return true;
      QScrollBar* bar = key == 37 || key == 39 ? h : v;
      // Modifier state 1 turns the arrow's small step into a whole page step.
      const int step = shift == 1 ? bar->pageStep() : bar->singleStep();
      StepBar(bar, key == 37 || key == 38 ? -step : step);
      return true;
    }
    default: return false;
  }
}

bool DrawingArea::eventFilter(QObject* watched, QEvent* event) {
  if (watched != picDrawFrame_) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      picDrawFrame_MouseDown(static_cast<QMouseEvent*>(event)->button());
      return true;
    case QEvent::MouseButtonRelease: {
      auto* m = static_cast<QMouseEvent*>(event);
      // Must come before the click, which acts on the code completed here.
      picDrawFrame_MouseUp(m->button(), m->modifiers());
      if (swallowNextRelease_) {
        swallowNextRelease_ = false;
        return true;
      }
      picDrawFrame_Click(m->globalPosition().toPoint());
      return true;
    }
    case QEvent::MouseButtonDblClick:
      // Qt gives the second press as the double click; its release makes no click.
      picDrawFrame_MouseDown(static_cast<QMouseEvent*>(event)->button());
      swallowNextRelease_ = true;
      picDrawFrame_DblClick();
      return true;
    case QEvent::MouseMove: {
      auto* m = static_cast<QMouseEvent*>(event);
      picDrawFrame_MouseMove(m->position(), m->modifiers());
      // Moves are passed on to the frame as well, unlike presses and releases, which end here.
      return false;
    }
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(event);
      return picDrawFrame_KeyDown(VirtualKeyOf(*k), ShiftStateOf(k->modifiers()));
    }
    default: return QWidget::eventFilter(watched, event);
  }
}

void DrawingArea::paintEvent(QPaintEvent*) {
  if (!picDrawFrame_->isVisibleTo(this)) return;
  QPainter p(this);
  // Covers what the child widgets leave free above the status line, in the frame's own background
  // colour.
  p.fillRect(QRect(0, 0, width(), StatusLineTop()), ColorFromWin(picDrawFrame_->BackColor()));
}

void DrawingArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Placed before the early returns, so the status line stays at the bottom even when the frame is
  // not laid out again.
  picStatusZeile2_->setGeometry(0, height() - kStatusLineHeight, width(), kStatusLineHeight);
  // Only the area the display works with resizes its frame.
  if (ViewControlsPort().Installed() != this) return;
  if (gMainWindowMode == 1) {
    // Restoring the window to the size it had lays out nothing again.
    const int16_t w = static_cast<int16_t>(std::clamp(width(), -32768, 32767));
    // Clamped before narrowing: 40000 becomes 32767, where a bare cast would wrap to -25536.
    const int16_t h = static_cast<int16_t>(std::clamp(height(), -32768, 32767));
    if (w == gSizeFrameLastWidth && h == gSizeFrameLastHeight) return;
    gSizeFrameLastWidth = w;
    gSizeFrameLastHeight = h;
  }
  // Height left for the frame: an area 700 high with a bar of 17 gives 700 - 24 - 17 = 659. The
  // width is passed on whole, and the height is the first argument.
  const int available = height() - kStatusLineHeight - HScrollHeight();
  ResizeDrawFrame(static_cast<int16_t>(std::clamp(available, -32768, 32767)),
                  static_cast<int16_t>(std::clamp(width(), -32768, 32767)));
}
