// The surface section window.
#include "model3d/ui/frm_surface_schnitt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "cam/ui/frm_ncs_kontur.h"
#include "cam/ui/frm_ncs_verduennen.h"
#include "cam/ui/frm_runden_fasen.h"
#include "core/command_ids.h"
#include "core/mode_state.h"
#include "core/services/message_services.h"
#include "core/services/registry_help.h"
#include "core/services/status_bar.h"
#include "core/services/ui_services.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"
#include "core/stores/stores.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/element_painter.h"
#include "drawing/display/view_window.h"
#include "drawing/mainwindow/neighbours.h"
#include "drawing/state.h"
#include "drawing/ui/frm_raster.h"
#include "drawing/ui/paint_surface.h"
#include "drawing/ui/pointer_service.h"
#include "files/state.h"
#include "machine/settings_names.h"
#include "model3d/section/commands/section_routines.h"
#include "model3d/section/section_coords.h"
#include "model3d/section/section_state.h"
#include "model3d/section/section_view.h"
#include "model3d/zones/surface_state.h"
#include "model3d/zones/surface_windows.h"
#include "model3d/zones/zone_views.h"
#include "platform_qt/commandbar/command_bar_view.h"
#include "platform_qt/owned_window.h"
#include "startup/state.h"
#include "ui/section_bars.h"
#include "ui/ui/frm_customize.h"

namespace {

// Height in pixels of the coordinate strip at the foot of the window. Form_Load, LayoutStrip and
// ClientResized all take it off the picture's height, so they must use the same value.
constexpr int kStripHeight = 24;

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Creates the widgets and connects the command bar, but loads no section; that is left to
// Form_Load. Picture and strip are placed by hand through setGeometry, without a layout, so each
// change of size has to pass through ClientResized.
frmSurfaceSchnitt::frmSurfaceSchnitt(QWidget* owner) : QMainWindow(owner, OwnedWindowFlags()) {
  setObjectName("frmSurfaceSchnitt");
  picSizeSurfSchnitt = new QWidget(this);
  picSizeSurfSchnitt->setObjectName("picSizeSurfSchnitt");
  setCentralWidget(picSizeSurfSchnitt);
  // The filter on the central widget reports its resize events, which is how ClientResized gets
  // called.
  picSizeSurfSchnitt->installEventFilter(this);
  picSurfSchnitt = new PaintSurface(picSizeSurfSchnitt);
  picSurfSchnitt->setObjectName("picSurfSchnitt");
  picSurfSchnitt->setFocusPolicy(Qt::StrongFocus);
  // Without tracking, Qt would send moves only while a button is held, and the pointer could not
  // be followed over the picture.
  picSurfSchnitt->setMouseTracking(true);
  picSurfSchnitt->installEventFilter(this);
  picSurfSchnittStatus2 = new QWidget(picSizeSurfSchnitt);
  picSurfSchnittStatus2->setObjectName("picSurfSchnittStatus2");
  for (int i = 0; i < 4; ++i) {
    lblKoorTextSchnitt[i] = new QLabel(picSurfSchnittStatus2);
    lblKoordinateSchnitt[i] = new QLabel(picSurfSchnittStatus2);
    lblKoordinateSchnitt[i]->setMinimumWidth(150);
    lblKoordinateSchnitt[i]->installEventFilter(this);
    txtKoordinateSchnitt[i] = new QLineEdit(picSurfSchnittStatus2);
    txtKoordinateSchnitt[i]->installEventFilter(this);
    txtKoordinateSchnitt[i]->hide();
  }
  for (int i = 0; i < 2; ++i) {
    cmdSchnittWechsel[i] = new QPushButton(i == 0 ? "<" : ">", picSurfSchnittStatus2);
    // The arrows take no focus, so a click on them does not send a focus-out to an open coordinate
    // box, which would close it.
    cmdSchnittWechsel[i]->setFocusPolicy(Qt::NoFocus);
    connect(cmdSchnittWechsel[i], &QPushButton::clicked, this, [this, i] { cmdSchnittWechsel_Click(i); });
  }
  barView = new CommandBarView(abSurfaceSchnitt, *this);
  // The bar's model tells the view about changes through this callback. It reaches barView through
  // this window, so the destructor has to clear it.
  abSurfaceSchnitt.changed = [this](int32_t id) { barView->Changed(id); };
  barView->toolClicked = [this](int32_t id) {
    // While gToolClicksEnabled is 0, clicks on the bar's tools are dropped here.
    if (gToolClicksEnabled == 0) return;
    abSurfaceSchnitt_ToolClick(*this, id);
  };
  barView->helpRequested = [](int32_t commandNumber) { ShowHelpTopic(commandNumber, 0); };
  barView->customizeBegin = [this] { abSurfaceSchnitt_CustomizeBegin(*this); };
  hoverTimer = new QTimer(this);
  hoverTimer->setInterval(50);
  // Ticks are passed on only while this window is active; on the offscreen platform they pass
  // regardless.
  connect(hoverTimer, &QTimer::timeout, this, [this] {
    if (isActiveWindow() || QApplication::platformName() == "offscreen") SurfSchnittHoverTick(*this, 5);
  });
}

// When the window is destroyed without Form_Unload, the host is forgotten instead of unloaded, and
// the bar layout is not captured. After Form_Unload, loaded_ is false and this part is skipped.
frmSurfaceSchnitt::~frmSurfaceSchnitt() {
  if (loaded_) {
    loaded_ = false;
    ForgetSurfSchnittHost();
    SectionWindowClosed(*this);
  }
  // Cleared before the view is deleted; a later change in the bar would otherwise call into a
  // freed object.
  abSurfaceSchnitt.changed = nullptr;
  delete barView;
  barView = nullptr;
}

// Brings the window into use: texts first, then the strip and the picture's size, and last the
// section itself, whose loading needs the final size. The steps build on each other, so their
// order should be kept.
void frmSurfaceSchnitt::Form_Load() {
  SectionWindowLoaded(*this);
  barView->Rebuild();
  setWindowTitle(Q(LoadResText(texts::kSectionViewXz)));
  picSurfSchnitt->SetBackColor(gTableColor);
  for (int16_t i = 0; i < 4; ++i) {
    lblKoorTextSchnitt[i]->setText(Q(LoadResText(CoordinateBoxCaption(i))));
    const QString tip = Q(LoadResText(CoordinateBoxToolTip(i, true)));
    lblKoorTextSchnitt[i]->setToolTip(tip);
    lblKoordinateSchnitt[i]->setToolTip(tip);
    lblKoorTextSchnitt[i]->hide();
    lblKoordinateSchnitt[i]->hide();
    txtKoordinateSchnitt[i]->hide();
  }
  // The arrows to the neighbouring sections are offered only for a zone of the rectangle type.
  const bool rectangular = gCurrentZoneElement.type == kElZoneRectangle;
  for (QPushButton* b : cmdSchnittWechsel) b->setVisible(rectangular);
  // The window starts with boxes 0 and 1; boxes 2 and 3 stay hidden until
  // SwitchSurfSchnittCoordField brings in their pair.
  for (int i = 0; i < 2; ++i) {
    lblKoorTextSchnitt[i]->show();
    lblKoordinateSchnitt[i]->show();
  }
  // Forces the pending layout, so that the central widget has its real size before it is measured
  // below.
  if (layout() != nullptr) layout()->activate();
  LayoutStrip();
  // The picture never gets smaller than 227 by 227 pixels. A central widget of 800 by 600 gives a
  // picture of 800 by 576, and LoadSurfSchnitt receives 798 by 574.
  const int w = std::max(picSizeSurfSchnitt->width(), 227);
  const int d = std::max(picSizeSurfSchnitt->height() - kStripHeight, 227);
  picSurfSchnitt->setGeometry(0, 0, w, d);
  picSurfSchnitt->SetAutoRedraw(false);
  picSurfSchnitt->Cls();
  // In XOR mode, drawing the same shape a second time removes it again.
  picSurfSchnitt->SetDrawMode(kDrawModeXorPen);
  // Set before the section is loaded: from here on a resize goes to ResizeSurfSchnitt, and closing
  // runs the full unload.
  loaded_ = true;
  LoadSurfSchnitt(*this, w - 3 + 1, d - 3 + 1, gTableTravel[2]);
}

// May be called more than once: the flag is cleared first, so a second call, or the destructor
// after a close, finds nothing left to do.
void frmSurfaceSchnitt::Form_Unload() {
  if (!loaded_) return;
  loaded_ = false;
  CaptureSectionBarLayout(abSurfaceSchnitt);
  UnloadSurfSchnitt(*this);
  SectionWindowClosed(*this);
}

void frmSurfaceSchnitt::closeEvent(QCloseEvent* event) {
  Form_Unload();
  event->accept();
}

// Places the strip at the foot and both coordinate pairs at the same spot in it, since one pair is
// shown at a time. The arrows follow the end of pair 0/1 and so stay put when the pair changes.
void frmSurfaceSchnitt::LayoutStrip() {
  const int top = picSizeSurfSchnitt->height() - kStripHeight;
  picSurfSchnittStatus2->setGeometry(0, std::max(top, 0), picSizeSurfSchnitt->width(), kStripHeight);
  // Lays out one pair and returns its right edge. The value label and its edit box share a
  // rectangle, so one replaces the other without a jump. With w0 = 30 the captions start at 4 and
  // 188 and the result is 368, which puts the arrows at 376 and 410.
  const auto place = [this](int first, int w0) {
    int x = 4;
    lblKoorTextSchnitt[first]->setGeometry(x, 2, w0, 20);
    lblKoordinateSchnitt[first]->setGeometry(x + w0, 2, 150, 20);
    txtKoordinateSchnitt[first]->setGeometry(x + w0, 2, 150, 20);
    x = x + w0 + 150 + 4;
    lblKoorTextSchnitt[first + 1]->setGeometry(x, 2, w0, 20);
    lblKoordinateSchnitt[first + 1]->setGeometry(x + w0, 2, 150, 20);
    txtKoordinateSchnitt[first + 1]->setGeometry(x + w0, 2, 150, 20);
    return x + w0 + 150;
  };
  // The first caption of each pair sets the width for both of its captions, plus 6 pixels of room.
  const int w0 = lblKoorTextSchnitt[0]->fontMetrics().horizontalAdvance(lblKoorTextSchnitt[0]->text()) + 6;
  const int w2 = lblKoorTextSchnitt[2]->fontMetrics().horizontalAdvance(lblKoorTextSchnitt[2]->text()) + 6;
  const int right = place(0, w0);
  place(2, w2);
  cmdSchnittWechsel[0]->setGeometry(right + 8, 1, 30, 22);
  cmdSchnittWechsel[1]->setGeometry(right + 8 + 30 + 4, 1, 30, 22);
}

// A minimized window keeps its last layout. Before Form_Load has finished its sizing, only the
// widget is fitted; afterwards ResizeSurfSchnitt takes over with the new size.
void frmSurfaceSchnitt::ClientResized() {
  if (isMinimized()) return;
  LayoutStrip();
  const int w = std::max(picSizeSurfSchnitt->width(), 227);
  const int h = std::max(picSizeSurfSchnitt->height(), kStripHeight + 227);
  const int d = h - kStripHeight;
  if (!loaded_) {
    picSurfSchnitt->setGeometry(0, 0, w, d);
    return;
  }
  ResizeSurfSchnitt(*this, w, d);
}

// Returns the lowest box in edit mode, or -1. A box also counts when it has been shown but its
// window is not on screen, because isHidden looks at the box's own state.
int frmSurfaceSchnitt::OpenCoordinateBox() const {
  for (int i = 0; i < 4; ++i)
    if (txtKoordinateSchnitt[i]->isVisible() || !txtKoordinateSchnitt[i]->isHidden()) return i;
  return -1;
}

// Turns one coordinate between its label and its edit box. With edit false it just restores the
// label, and the last two flags have no effect. With keepPair false the whole pair of the box is
// brought in first and the other pair hidden.
void frmSurfaceSchnitt::SwitchSurfSchnittCoordField(int16_t box, bool edit, bool select, bool keepPair) {
  QLineEdit* text = txtKoordinateSchnitt[static_cast<size_t>(box)];
  QLabel* value = lblKoordinateSchnitt[static_cast<size_t>(box)];
  if (!edit) {
    text->setEnabled(false);
    text->hide();
    value->show();
    value->setEnabled(true);
    return;
  }
  if (!keepPair) {
    // Hiding a box that has the focus sends a focus-out, which eventFilter would answer by closing
    // that box through this same method. The flag makes it skip that one event.
    gSurfSchnittSkipLostFocus = -1;
    // Box 3, for example, gives shown 2 and hidden 0: boxes 0 and 1 vanish with their captions,
    // and 2 and 3 appear as labels.
    const int shown = box < 2 ? 0 : 2, hidden = box < 2 ? 2 : 0;
    for (int i = hidden; i < hidden + 2; ++i) {
      txtKoordinateSchnitt[i]->setEnabled(false);
      txtKoordinateSchnitt[i]->hide();
      lblKoordinateSchnitt[i]->hide();
      lblKoorTextSchnitt[i]->hide();
    }
    for (int i = shown; i < shown + 2; ++i) {
      txtKoordinateSchnitt[i]->setEnabled(false);
      txtKoordinateSchnitt[i]->hide();
      lblKoordinateSchnitt[i]->show();
      lblKoordinateSchnitt[i]->setEnabled(true);
      lblKoorTextSchnitt[i]->show();
    }
  }
  value->setEnabled(false);
  value->hide();
  text->setEnabled(true);
  // Editing starts from the value on display, so the label must hold the current text at this
  // point.
  text->setText(value->text());
  if (select) text->selectAll();
  text->show();
}

void frmSurfaceSchnitt::lblKoordinateSchnitt_Click(int index) {
  // A label that can be clicked is visible, so its pair is already shown and can be kept.
  SwitchSurfSchnittCoordField(static_cast<int16_t>(index), true, true, true);
  txtKoordinateSchnitt[static_cast<size_t>(index)]->setFocus();
}

// Handles a key in an open coordinate box. True means the key is used up; false lets the line edit
// process it as usual.
bool frmSurfaceSchnitt::txtKoordinateSchnitt_KeyPress(int index, int key, const QString& typed) {
  // The current box is closed before the next one opens, so its focus-out finds it hidden and does
  // nothing more. The pair is rebuilt when the target belongs to the other one.
  const auto moveTo = [this, index](int16_t target) {
    SwitchSurfSchnittCoordField(static_cast<int16_t>(index), false, false, false);
    SwitchSurfSchnittCoordField(target, true, true, SameSurfSchnittPair(static_cast<int16_t>(index), target));
    txtKoordinateSchnitt[static_cast<size_t>(target)]->setFocus();
  };
  if (key == Qt::Key_Tab) {
    // Getting the same box back means there is no other to go to, which is answered with a beep.
    const int16_t next = SelectNextCoordinateMode(static_cast<int16_t>(index));
    if (next == index) Beep();
    else moveTo(next);
    return true;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    const std::string text = txtKoordinateSchnitt[static_cast<size_t>(index)]->text().toStdString();
    const std::string current = lblKoordinateSchnitt[static_cast<size_t>(index)]->text().toStdString();
    // An entry that is refused leaves the box open with its text, so the user can correct it.
    // After a good one the label returns and the picture gets the focus.
    if (!EnterSurfSchnittTypedPoint(*this, static_cast<int16_t>(index), text, current)) return true;
    SwitchSurfSchnittCoordField(static_cast<int16_t>(index), false, false, false);
    picSurfSchnitt->setFocus();
    return true;
  }
  if (key == Qt::Key_Escape) {
    SwitchSurfSchnittCoordField(static_cast<int16_t>(index), false, false, false);
    picSurfSchnitt->setFocus();
    return true;
  }
  const QString upper = typed.toUpper();
  // K and P are commands here and never reach the text: they move the entry to the Cartesian or
  // polar box that belongs to this one. A negative target, or the box itself, gives a beep.
  if (upper == "K" || upper == "P") {
    const int16_t target = upper == "K" ? SurfSchnittCartesianTarget(static_cast<int16_t>(index))
                                        : SurfSchnittPolarTarget(static_cast<int16_t>(index));
    if (target < 0 || target == index) Beep();
    else moveTo(target);
    return true;
  }
  // Keys for moving and deleting go through to the line edit. Of the characters, the digits, the
  // space and the signs listed below do; everything else is dropped with a beep.
  if (key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Left || key == Qt::Key_Right ||
      key == Qt::Key_Home || key == Qt::Key_End)
    return false;
  if (typed.size() == 1 && QString(" ()*+,-./0123456789").contains(typed[0])) return false;
  Beep();
  return true;
}

bool frmSurfaceSchnitt::HandleKeyDown(QKeyEvent* event) {
  const int key = event->key();
  const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
  const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
  const bool alt = (event->modifiers() & Qt::AltModifier) != 0;
  // Qt numbers the function keys in sequence, so F3 becomes kSurfKeyF1 + 2. Other keys return
  // false and are left to HandleKeyPress or the open box.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
    return SurfSchnittKeyDown(*this, static_cast<int16_t>(kSurfKeyF1 + (key - Qt::Key_F1)), shift, ctrl, alt);
  return false;
}

bool frmSurfaceSchnitt::HandleKeyPress(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) return SurfSchnittKeyPress(*this, 27);
  const QString text = event->text().toLower();
  if (text == "k" || text == "p") {
    // An open box deals with these letters itself, in txtKoordinateSchnitt_KeyPress.
    if (OpenCoordinateBox() >= 0) return false;
    const int16_t box = text == "k" ? SurfSchnittCartesianTarget(-1) : SurfSchnittPolarTarget(-1);
    if (box < 0) {
      Beep();
      return false;
    }
    // The first visible value label tells which pair is on display. If the target lies in the
    // other pair, or no label is visible, the pair is set up anew.
    int firstShown = -1;
    for (int i = 0; i < 4 && firstShown < 0; ++i)
      if (!lblKoordinateSchnitt[i]->isHidden()) firstShown = i;
    SwitchSurfSchnittCoordField(box, true, true, firstShown >= 0 && SameSurfSchnittPair(box, static_cast<int16_t>(firstShown)));
    txtKoordinateSchnitt[static_cast<size_t>(box)]->setFocus();
    return true;
  }
  if (text == " ") return SurfSchnittKeyPress(*this, ' ');
  if (text == "w") return SurfSchnittKeyPress(*this, 'w');
  return false;
}

void frmSurfaceSchnitt::keyPressEvent(QKeyEvent* event) {
  if (HandleKeyDown(event) || HandleKeyPress(event)) return;
  QMainWindow::keyPressEvent(event);
}

void frmSurfaceSchnitt::keyReleaseEvent(QKeyEvent* event) {
  // Help on F1 is resolved at the release of the key: the tool under the pointer is looked up, and
  // 0 is passed when there is none.
  if (event->key() == Qt::Key_F1) {
    const QPoint at = Pointer().Position();
    QWidget* under = Pointer().WindowAt(at);
    int32_t tool = 0;
    if (under != nullptr) tool = barView->ToolUnder(under);
    SurfSchnittKeyUp(*this, kSurfKeyF1, (event->modifiers() & Qt::ShiftModifier) != 0,
                     (event->modifiers() & Qt::ControlModifier) != 0, (event->modifiers() & Qt::AltModifier) != 0, tool,
                     under == picSurfSchnitt, isActiveWindow(), Neighbours().MachiningDbOpen() != 0);
    return;
  }
  QMainWindow::keyReleaseEvent(event);
}

// Collects the events of the picture, the central widget, the value labels and the edit boxes.
// True stops an event here; false lets the widget handle it too.
bool frmSurfaceSchnitt::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picSizeSurfSchnitt && event->type() == QEvent::Resize) {
    ClientResized();
    return false;
  }
  if (watched == picSurfSchnitt) {
    switch (event->type()) {
      case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint p = e->position().toPoint();
        SurfSchnittMouseMove(*this, p.x(), p.y(), (e->modifiers() & Qt::ShiftModifier) != 0,
                             (e->modifiers() & Qt::ControlModifier) != 0);
        return true;
      }
      case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        // The release that ends a double click is no click of its own.
        if (e->button() == Qt::LeftButton && !swallowRelease_) HandleSurfSchnittClick(*this);
        // Qt sends a double click as press, release, double click, release. The first release has
        // already counted as a click; the second is swallowed once, and the flag is cleared for
        // the next one.
        swallowRelease_ = false;
        return true;
      }
      case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) {
          HandleSurfSchnittDoubleClickEvent(*this);
          swallowRelease_ = true;
        }
        return true;
      }
      case QEvent::KeyPress:
        if (HandleKeyDown(static_cast<QKeyEvent*>(event)) || HandleKeyPress(static_cast<QKeyEvent*>(event)))
          return true;
        return false;
      default: return false;
    }
  }
  for (int i = 0; i < 4; ++i) {
    if (watched == lblKoordinateSchnitt[i] && event->type() == QEvent::MouseButtonPress) {
      // Remembers the button that went down, 1 for left and 2 for any other. The box opens when
      // both the press and the release were made with the left button.
      gCoordBoxButton = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton ? 1 : 2;
      return false;
    }
    if (watched == lblKoordinateSchnitt[i] && event->type() == QEvent::MouseButtonRelease) {
      if (gCoordBoxButton == 1 && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        lblKoordinateSchnitt_Click(i);
      gCoordBoxButton = 0;
      return true;
    }
    if (watched == txtKoordinateSchnitt[i]) {
      if (event->type() == QEvent::KeyPress) {
        // The window sees the function keys first, also while a box is open.
        auto* e = static_cast<QKeyEvent*>(event);
        if (HandleKeyDown(e)) return true;
        return txtKoordinateSchnitt_KeyPress(i, e->key(), e->text());
      }
      // Releasing the right button in an open box leaves the entry without taking over the text.
      if (event->type() == QEvent::MouseButtonRelease &&
          static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        SwitchSurfSchnittCoordField(static_cast<int16_t>(i), false, false, false);
        picSurfSchnitt->setFocus();
        return true;
      }
      if (event->type() == QEvent::FocusOut) {
        // Losing the focus drops the entry and brings back the label. The skip flag holds for a
        // single event and is cleared below, whether or not it was used.
        if (gSurfSchnittSkipLostFocus == 0 && !txtKoordinateSchnitt[i]->isHidden())
          SwitchSurfSchnittCoordField(static_cast<int16_t>(i), false, false, false);
        gSurfSchnittSkipLostFocus = 0;
        return false;
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void frmSurfaceSchnitt::cmdSchnittWechsel_Click(int index) { SwitchSurfSchnittSection(*this, index == 0 ? -1 : 1); }

// ---- SurfSchnittHost

DrawFrame& frmSurfaceSchnitt::Picture() { return *picSurfSchnitt; }

void frmSurfaceSchnitt::SetTitleAndPrompt(const std::string& title, const std::string& prompt) {
  SetSurfSchnittStatusTitleAndPrompt(abSurfaceSchnitt, title, prompt);
}
void frmSurfaceSchnitt::SetPrompt(const std::string& prompt) { SetSurfSchnittStatusPrompt(abSurfaceSchnitt, prompt); }
void frmSurfaceSchnitt::SetInfo(const std::string& text) { SetSurfSchnittStatusInfo(abSurfaceSchnitt, text); }
void frmSurfaceSchnitt::SetInfoVisible(bool visible) {
  abSurfaceSchnitt.SetVisible(802, visible);
  abSurfaceSchnitt.RecalcLayout();
}

void frmSurfaceSchnitt::SetCoordinateTexts(const std::array<std::string, 4>& texts) {
  for (size_t i = 0; i < 4; ++i) lblKoordinateSchnitt[i]->setText(Q(texts[i]));
}

void frmSurfaceSchnitt::SetHoverTimer(bool on) {
  if (on) hoverTimer->start();
  else hoverTimer->stop();
}

// The position comes in pixels of the picture and is turned into screen coordinates for the
// pointer.
void frmSurfaceSchnitt::WarpPointer(int32_t px, int32_t py) {
  Pointer().SetPosition(picSurfSchnitt->mapToGlobal(QPoint(px, py)));
}

void frmSurfaceSchnitt::SizePicture(int32_t widthPx, int32_t heightPx) {
  picSurfSchnitt->setGeometry(0, 0, widthPx, heightPx);
}

void frmSurfaceSchnitt::SetZoomChecked(bool checked) {
  // Both tools carry the same check mark, so they are set together; each is redrawn only if
  // SetChecked returns true.
  for (int32_t id : {1002, 21002})
    if (abSurfaceSchnitt.SetChecked(id, checked)) abSurfaceSchnitt.RedrawTool(id);
}

bool frmSurfaceSchnitt::ZoomChecked() const {
  // A missing tool counts as not checked.
  const CommandTool* tool = const_cast<CommandBarModel&>(abSurfaceSchnitt).FindTool(1002);
  return tool != nullptr && tool->checked;
}

// Override cursors stack in Qt, so each call with true needs one with false. The count makes a
// surplus false harmless: it does not take away a cursor set elsewhere.
void frmSurfaceSchnitt::SetBusy(bool busy) {
  if (busy) {
    ++busy_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (busy_ > 0) {
    --busy_;
    QApplication::restoreOverrideCursor();
  }
}

void frmSurfaceSchnitt::Beep() { QApplication::beep(); }
void frmSurfaceSchnitt::FocusPicture() { picSurfSchnitt->setFocus(); }

// The text is kept in lastNotice even when noticesShown is off and no message box appears.
void frmSurfaceSchnitt::ShowNotice(const std::string& text, const std::string& title) {
  lastNotice = text;
  if (noticesShown) ShowMessageBox(text, kMbOk | kMbIconInformation, title);
}

void frmSurfaceSchnitt::ShowFunctionNotAvailable() {
  lastNotice = LoadResText(texts::kFunctionNotAvailable);
  // The leading colons pick the free function; without them this method would call itself without
  // end.
  if (noticesShown) ::ShowFunctionNotAvailable();
}

void frmSurfaceSchnitt::ShowGridDialog() {
  SurfSchnittGridTarget target(*this);
  frmRaster dialog(this, target);
  dialog.exec();
  // Painted again after the dialog however it was closed.
  PaintSurfSchnitt(*this);
}

void frmSurfaceSchnitt::ShowZone3DView() {
  // Without a valid section index there is no element to show, and the call does nothing.
  if (gZoneSectionIndex < 0 || gZoneSectionIndex > gZoneSectionLast) return;
  ShowPlasticZone3DView(gZoneSections[static_cast<size_t>(gZoneSectionIndex)].element);
  // Puts the section window's frame back in force after the 3D view.
  ApplySurfSchnittFrame();
}

void frmSurfaceSchnitt::ShowHelp(int32_t topic) {
  if (topic > 0) ShowHelpTopic(topic, 0);
  else ShowHelpContents(0);
}

std::string frmSurfaceSchnitt::PromptText() const {
  const CommandTool* t = abSurfaceSchnitt.FindTool(801);
  return t != nullptr ? t->caption : std::string();
}

void frmSurfaceSchnitt::ShowParameterDialog(int32_t function) {
  // Cancel only hides the dialog: the function stays. Either button gives
  // the picture back with the function's pick prompt.
  const ParameterDialogHooks hooks{
      {}, [this, function] {
        SetPrompt(LoadResText(function == kCmdAutoTrimExtendFollow ? texts::kFirstCorner : texts::kPickPart));
        PaintSurfSchnitt(*this);
      }};
  // Each dialog is built at its first use and then shown again, so the hooks are handed over only
  // once. Round and chamfer share one dialog; its hook keeps the function it was first opened
  // with, which works because both lead to the same prompt.
  switch (function) {
    case kCmdAutoTrimExtendFollow:
      if (ncsKontur.isNull()) ncsKontur = new frmNcsKontur(this, hooks);
      ncsKontur->ShowFormNcsKontur();
      break;
    case kCmdThin:
      if (ncsVerduennen.isNull()) ncsVerduennen = new frmNcsVerduennen(this, hooks);
      ncsVerduennen->ShowFormNcsVerduennen();
      break;
    case kCmdRound:
    case kCmdChamfer:
      if (rundenFasen.isNull()) rundenFasen = new frmRundenFasen(this, hooks);
      rundenFasen->ShowFormRundenFasen(function);
      break;
    default: break;
  }
}

void frmSurfaceSchnitt::DeleteLastSectionElement() {
  DeleteLastSurfSchnittElement(*this);
}

// Paints the change of section in the main drawing: the old element in its own colour, then the
// new one in the marking colour. The new one comes second so that it lies on top where they
// overlap. The main view's frame is in force during the painting and the section's frame is
// restored at the end.
void frmSurfaceSchnitt::MarkZoneSectionInDrawing(int32_t oldElement, int32_t newElement) {
  ApplyCurrentViewFrame();
  DrawFrame& main = PicDrawFrame();
  // The main window's mode is set to 0 for the painting and restored afterwards.
  const int16_t mode = gMainWindowMode;
  gMainWindowMode = 0;
  main.SetAutoRedraw(false);
  main.Cls();
  main.SetDrawMode(kDrawModeCopyPen);
  main.SetAutoRedraw(true);
  for (const auto& [index, cyan] : {std::pair{oldElement, false}, std::pair{newElement, true}}) {
    // Valid records run from 1 to gElementCount - 1; an index outside that, such as 0, is passed
    // over.
    if (index < 1 || index >= gElementCount) continue;
    int16_t slot = 0, status = 0;
    // A record the store cannot bring in is not painted (never another one).
    const ElementRecord* r = SeekStoreRecord(gElementStore, index, slot);
    if (r == nullptr) continue;
    int32_t colour = cyan ? 0xFFFF00 : r->color;
    DrawElementRecord(slot, colour, status);
  }
  main.SetAutoRedraw(false);
  // Back to XOR, as the drawing was switched to plain copying for the marks.
  main.SetDrawMode(kDrawModeXorPen);
  gMainWindowMode = mode;
  main.Refresh();
  ApplySurfSchnittFrame();
}

// Hides the window but does not unload it, so loaded_ stays as it is. The main window is enabled
// before it gets the focus, because a disabled window cannot take it.
void frmSurfaceSchnitt::GiveBackMainWindow() {
  ApplyCurrentViewFrame();
  hide();
  SurfaceWindows& w = SurfaceWindowsInForce();
  w.SetMainWindowEnabled(true);
  w.FocusDrawFrame();
}

void frmSurfaceSchnitt::RunSectionCommand(int32_t commandNumber) { DispatchSurfSchnittTool(*this, commandNumber); }

void frmSurfaceSchnitt::BeginCustomizing() {
  CustomizeTarget target;
  target.bar = &abSurfaceSchnitt;
  target.view = barView;
  target.owner = this;
  // The three callbacks hold this window, so the target must not be used after the window is gone.
  target.reset = [this](const std::string& band) { abSurfaceSchnitt_Reset(*this, band); };
  target.customizeEnd = [this] { abSurfaceSchnitt_CustomizeEnd(*this); };
  target.focusMain = [this] { activateWindow(); };
  EnterCustomizeMode(target);
}
