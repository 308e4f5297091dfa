// The status line's widgets and their event procedures.
#include "drawing/ui/status_line.h"

#include <utility>

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include "core/command_ids.h"
#include "core/drawing_state.h"
#include "core/mode_state.h"
#include "core/services/status_bar.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "drawing/commands/cad_dialogs.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/view_host.h"
#include "drawing/mainwindow/state.h"
#include "drawing/mainwindow/status_line.h"
#include "drawing/state.h"
#include "drawing/ui/status_pictures.h"
#include "files/state.h"
#include "platform_qt/qpainter_backend.h"
#include "startup/state.h"

namespace {


// Builds the strip of snap, grid, layer and line style controls followed by four coordinate cells,
// and turns clicks and keys into calls on the drawing state. The small widgets know nothing of the
// drawing: they call std::function members or emit signals, which StatusLine connects in its Wire
// methods. After a change the matching Show method reads the global state again and updates
// pictures and tooltips. Each coordinate cell is a label and an edit in the same place, swapped by
// SetCoordinateBoxEditing. The global gMouseCode carries the pressed button from press to release.
int16_t ButtonCode(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

constexpr int kCoordLabelWidth = 130;

// The grid picture: a field of grid points.
QPixmap GridPicture() {
  QPixmap p(20, 20);
  p.fill(QColor(225, 225, 225));
  QPainter g(&p);
  g.setPen(Qt::black);
  // Points fall at 3, 7, 11, 15 and 19 both ways, 25 in all.
  for (int y = 3; y < 20; y += 4)
    for (int x = 3; x < 20; x += 4) g.drawPoint(x, y);
  return p;
}

}  // namespace

void BeepSound() { QApplication::beep(); }

UpDownControl::UpDownControl(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  up = new QToolButton(this);
  down = new QToolButton(this);
  up->setObjectName(name + ".Up");
  down->setObjectName(name + ".Down");
  up->setArrowType(Qt::UpArrow);
  down->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {up, down}) {
    b->setFixedSize(14, 11);
    // Without a focus policy a click on an arrow leaves the keyboard focus where it is, so it does
    // not close an open coordinate cell through lostFocus.
    b->setFocusPolicy(Qt::NoFocus);
  }
  up->move(0, 0);
  down->move(0, 11);
  setFixedSize(14, 22);
  connect(up, &QToolButton::clicked, this, &UpDownControl::UpClick);
  connect(down, &QToolButton::clicked, this, &UpDownControl::DownClick);
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
  if (mouseDown) mouseDown(ButtonCode(event->button()));
}
void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  // mouseUp must run before click: the coordinate cells mask gMouseCode in mouseUp and test the
  // result in click.
  if (mouseUp) mouseUp(ButtonCode(event->button()));
  // The release that ends a double click is no click of its own: the double
  // click stands for the second press.
  const bool endsDoubleClick = std::exchange(inDoubleClick_, false);
  // A release outside the label is no click, so a press can be called off by dragging away.
  if (!endsDoubleClick && rect().contains(event->position().toPoint()) && click) click();
}
void ClickLabel::mouseDoubleClickEvent(QMouseEvent*) {
  // Qt sends press, release, double click, release. The first release has already called click, so
  // a double click runs click once and doubleClick once.
  inDoubleClick_ = true;
  if (doubleClick) doubleClick();
}

bool CoordinateEdit::event(QEvent* event) {
  // Tab belongs to the cell, not to the focus chain.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
    // QWidget::event would use Tab to move the focus before keyPressEvent saw it. Shift+Tab
    // arrives as Key_Backtab and still goes the usual way.
    keyPressEvent(static_cast<QKeyEvent*>(event));
    return true;
  }
  return QLineEdit::event(event);
}

// Offers the key's character to the keyPress callback first. A true result consumes the key;
// false, or no callback, lets the line edit handle it, which is how accepted characters get into
// the text.
void CoordinateEdit::keyPressEvent(QKeyEvent* event) {
  int32_t ch = 0;
  switch (event->key()) {
    case Qt::Key_Tab: ch = 9; break;
    case Qt::Key_Return: case Qt::Key_Enter: ch = 13; break;
    case Qt::Key_Escape: ch = 27; break;
    case Qt::Key_Backspace: ch = 8; break;
    default:
      if (!event->text().isEmpty()) ch = event->text().at(0).unicode();
  }
  // Keys without a character (arrows, Delete) edit as usual.
  if (ch != 0 && keyPress && keyPress(ch)) return;
  QLineEdit::keyPressEvent(event);
}

void CoordinateEdit::mousePressEvent(QMouseEvent* event) {
  if (mouseDown) mouseDown(ButtonCode(event->button()));
  QLineEdit::mousePressEvent(event);
}
void CoordinateEdit::mouseReleaseEvent(QMouseEvent* event) {
  // The line edit finishes its own release handling first, because the callback may disable and
  // hide this widget.
  QLineEdit::mouseReleaseEvent(event);
  if (mouseUp) mouseUp(ButtonCode(event->button()));
}
void CoordinateEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (lostFocus) lostFocus();
}

StatusLine::StatusLine(QWidget* parent) : QWidget(parent) {
  setObjectName("picStatusZeile2");
  setAutoFillBackground(true);
  auto label = [this](const char* name) {
    auto* l = new ClickLabel(this);
    l->setObjectName(name);
    return l;
  };
  imgKonstruktFang = label("imgKonstruktFang");
  imgLinRasterFang = label("imgLinRasterFang");
  imgLayLock = label("imgLayLock");
  lblLayCol = label("lblLayCol");
  lblLayerName = new QLabel(this);
  lblLayerName->setObjectName("lblLayerName");
  LayUpDown = new UpDownControl("LayUpDown", this);
  picLinie = label("picLinie");
  LinieUpDown = new UpDownControl("LinieUpDown", this);
  picLineType = label("picLineType");
  LineTypeUpDown = new UpDownControl("LineTypeUpDown", this);
  imgLinRasterFang->setPixmap(GridPicture());
  lblLayCol->setFixedSize(20, 18);
  lblLayCol->setAutoFillBackground(true);
  lblLayerName->setFixedWidth(56);
  // The controls from the left, 2 pixels apart.
  int x = 2;
  for (QWidget* w : std::initializer_list<QWidget*>{imgKonstruktFang, imgLinRasterFang, imgLayLock, lblLayCol,
                                                     lblLayerName, LayUpDown, picLinie, LinieUpDown, picLineType,
                                                     LineTypeUpDown}) {
    // The two line style pictures are 34 wide and the other icons 20. The colour field and the
    // layer name keep the sizes set above, and the up-down controls are no QLabels, so the cast
    // skips them.
    if (auto* l = qobject_cast<QLabel*>(w); l && w != lblLayerName && w != lblLayCol) l->setFixedSize(w == picLinie || w == picLineType ? 34 : 20, 20);
    w->move(x, 1);
    x += w->width() + 2;
  }
  // With the widths above x runs 2, 24, 46, 68, 90, 148, 164, 200, 216, 252 and ends at 268, so
  // the coordinate cells start at 274. InitCoordinateBoxes needs this value and must run after it
  // is set.
  coordLeft_ = x + 6;
  for (int16_t i = 0; i < 4; ++i) {
    lblKoorText[i] = new QLabel(this);
    lblKoorText[i]->setObjectName(QString("lblKoorText(%1)").arg(i));
    lblKoordinate[i] = label("");
    lblKoordinate[i]->setObjectName(QString("lblKoordinate(%1)").arg(i));
    lblKoordinate[i]->setFixedWidth(kCoordLabelWidth);
    lblKoordinate[i]->setFrameShape(QFrame::Panel);
    lblKoordinate[i]->setFrameShadow(QFrame::Sunken);
    txtKoordinate[i] = new CoordinateEdit(this);
    txtKoordinate[i]->setObjectName(QString("txtKoordinate(%1)").arg(i));
    txtKoordinate[i]->setFixedWidth(kCoordLabelWidth);
    txtKoordinate[i]->hide();
    // Wiring needs both the label and the edit of this cell, so it comes after they are created.
    WireCoordinateCell(i);
  }
  WireControls();
  InitCoordinateBoxes();
  ShowCurrentLayer();
  ShowCurrentLineStyle();
  ShowConstructionSnapState();
}

void StatusLine::WireControls() {
  auto snap = [this] {
    ToggleConstructionSnap();
    ShowConstructionSnapState();
    if (gCadFunction != kCmdPlotWindow) PicDrawFrame().Refresh();
  };
  // Every press counts: a double click toggles twice.
  imgKonstruktFang->click = snap;
  imgKonstruktFang->doubleClick = snap;
  imgLinRasterFang->click = [] { ViewDialogsInForce().ShowGridDialog(); };
  auto lock = [this] {
    ToggleCurrentLayerLock();
    ShowCurrentLayer();
  };
  imgLayLock->click = lock;
  imgLayLock->doubleClick = lock;
  lblLayCol->click = [] { CadDialogsInForce().ShowFormLayer(); };
  picLinie->click = [] { CadDialogsInForce().ShowFormLineType(); };
  picLineType->click = [] { CadDialogsInForce().ShowFormLineType(); };
  connect(LayUpDown, &UpDownControl::UpClick, this, [this] { StepCurrentLayer(true), ShowCurrentLayer(); });
  connect(LayUpDown, &UpDownControl::DownClick, this, [this] { StepCurrentLayer(false), ShowCurrentLayer(); });
  connect(LineTypeUpDown, &UpDownControl::UpClick, this, [this] { StepCurrentLineType(true), ShowCurrentLineStyle(); });
  connect(LineTypeUpDown, &UpDownControl::DownClick, this,
          [this] { StepCurrentLineType(false), ShowCurrentLineStyle(); });
  connect(LinieUpDown, &UpDownControl::UpClick, this, [this] { StepCurrentLineWidth(true), ShowCurrentLineStyle(); });
  connect(LinieUpDown, &UpDownControl::DownClick, this,
          [this] { StepCurrentLineWidth(false), ShowCurrentLineStyle(); });
}

// The press stores its button code in gMouseCode and the release ANDs its own code in, so the code
// survives only if both are the same button. A left press and release give 1 & 1 = 1 and open the
// cell; a left press, then a right press, then the left release give 2 & 1 = 0 and do nothing.
void StatusLine::WireCoordinateCell(int16_t i) {
  ClickLabel* l = lblKoordinate[i];
  l->mouseDown = [](int16_t button) { gMouseCode = button; };
  l->mouseUp = [](int16_t button) { gMouseCode = static_cast<int16_t>(gMouseCode & button); };
  l->click = [this, i] {
    if (gMouseCode == 1) OpenCell(i);
    gMouseCode = 0;
  };
  CoordinateEdit* e = txtKoordinate[i];
  e->keyPress = [this, i](int32_t ch) { return CellKeyPress(i, ch); };
  e->mouseDown = [](int16_t button) { gMouseCode = button; };
  e->mouseUp = [this, i](int16_t button) {
    gMouseCode = static_cast<int16_t>(gMouseCode & button);
    // A right click in the open edit closes it without taking the typed text and hands the focus
    // back to the drawing.
    if (gMouseCode == 2) {
      SetCoordinateBoxEditing(i, false, false);
      if (focusDrawFrame) focusDrawFrame();
    }
    gMouseCode = 0;
  };
  e->lostFocus = [this, i] { SetCoordinateBoxEditing(i, false, false); };
}

void StatusLine::OpenCell(int16_t i) {
  // The edit has to be shown and enabled before setFocus, as Qt gives no focus to a disabled
  // widget.
  SetCoordinateBoxEditing(i, true, true);
  txtKoordinate[i]->setFocus();
}

// Returns true when the key is used up here and false only for kAccept, where the edit inserts the
// character itself.
bool StatusLine::CellKeyPress(int16_t i, int32_t ch) {
  // Without a mainWindowEnabled callback the window counts as enabled. The answer decides only
  // whether closing a cell moves the focus to the drawing.
  const bool enabled = !mainWindowEnabled || mainWindowEnabled();
  auto switchTo = [this, i](int16_t c) {
    // With no other cell to go to, or one the present mode does not allow, the open cell stays as
    // it is and only the beep tells.
    if (c == i || IsCoordinateModeAllowed(c) == 0) return BeepSound();
    SetCoordinateBoxEditing(i, false, false);
    OpenCell(c);
  };
  switch (ClassifyCellKey(ch)) {
    case CellKey::kAccept: return false;
    case CellKey::kNextCell: switchTo(SelectNextCoordinateMode(i)); return true;
    case CellKey::kTake: {
      const std::string typed = txtKoordinate[i]->text().toStdString();
      // The label's text is passed beside the typed one. It can differ from what the edit started
      // with, because ShowCursorCoordinates writes the labels while they are hidden too.
      const std::string display = lblKoordinate[i]->text().toStdString();
      if (TakeTypedCoordinate(i, typed, display) == TypedCoordinate::kBadFormula) {
        // The cell stays open with the text, so the formula can be mended.
        SetStatusInfo(LoadResText(texts::kBadFormula) + " " + typed);
        BeepSound();
        txtKoordinate[i]->setFocus();
        return true;
      }
      SetCoordinateBoxEditing(i, false, false);
      if (enabled && focusDrawFrame) focusDrawFrame();
      return true;
    }
    case CellKey::kClose:
      SetCoordinateBoxEditing(i, false, false);
      if (enabled && focusDrawFrame) focusDrawFrame();
      return true;
    case CellKey::kToKartesian: switchTo(CellForLetter(false, i)); return true;
    case CellKey::kToPolar: switchTo(CellForLetter(true, i)); return true;
    case CellKey::kBeep: BeepSound(); return true;
  }
  return true;
}

void StatusLine::ShowCurrentLayer() {
  // The clamp keeps the colour and flag lookups within entries 0 to 10; the layer name shows
  // gCurrentLayer itself.
  const size_t layer = static_cast<size_t>(std::clamp<int16_t>(gCurrentLayer, 0, 10));
  QPalette pal = lblLayCol->palette();
  pal.setColor(QPalette::Window, ColorFromWin(gLayerColors[layer]));
  lblLayCol->setPalette(pal);
  lblLayerName->setText(QString::fromStdString(FormatResText1(texts::kLayerNumber, std::to_string(gCurrentLayer))));
  // Bit 2 of the layer flags means released and bit 1 visible: flags 3 give released and visible,
  // flags 1 locked but visible.
  const bool selectable = (gLayerFlags[layer] & 2) != 0;
  imgLayLock->setPixmap(StatusPicture(LayerLockIconId()));
  imgLayLock->setToolTip(ResQ(selectable ? texts::kReleased : texts::kLocked));
  const QString visible = ResQ((gLayerFlags[layer] & 1) != 0 ? texts::kVisible : texts::kInvisible);
  lblLayCol->setToolTip(visible);
  lblLayerName->setToolTip(visible);
  // The line type controls show only on layer 9. Positions are fixed in the constructor, so hiding
  // them leaves a gap and does not shift the coordinate cells.
  const bool dashed = gCurrentLayer == 9;
  LineTypeUpDown->setVisible(dashed);
  picLineType->setVisible(dashed);
}

void StatusLine::ShowCurrentLineStyle() {
  // A tooltip id of 0 leaves the former tooltip in place.
  if (int32_t tip = LineWidthToolTipId(gCurrentLineWidth)) {
    LinieUpDown->setToolTip(ResQ(tip));
    picLinie->setToolTip(ResQ(tip));
  }
  if (int32_t tip = LineTypeToolTipId(gCurrentLineType)) {
    LineTypeUpDown->setToolTip(ResQ(tip));
    picLineType->setToolTip(ResQ(tip));
  }
  // Each picture varies one property and holds the other at 1: the first shows the width, the
  // second the type.
  picLinie->setPixmap(StatusPicture(LineStylePictureId(gCurrentLineWidth, 1)));
  picLineType->setPixmap(StatusPicture(LineStylePictureId(1, gCurrentLineType)));
}

void StatusLine::ShowConstructionSnapState() {
  const bool on = (gGridFlags & 8) != 0;
  imgKonstruktFang->setPixmap(StatusPicture(ConstructionSnapPictureId()));
  imgKonstruktFang->setToolTip(ResQ(on ? texts::kConstructionSnapOn : texts::kConstructionSnapOff));
}

void StatusLine::InitCoordinateBoxes() {
  // gMainWindowMode is 0 while the boxes are laid out and gets its former value back at the end,
  // so an early return added in between would leave it at 0.
  const int16_t savedMode = gMainWindowMode;
  gMainWindowMode = 0;
  int x = coordLeft_;
  for (int16_t i = 0; i < 4; ++i) {
    lblKoorText[i]->setText(ResQ(CoordinateBoxCaption(i)));
    lblKoorText[i]->setToolTip(ResQ(CoordinateBoxToolTip(i)));
    lblKoordinate[i]->setToolTip(ResQ(CoordinateBoxToolTip(i)));
    lblKoorText[i]->adjustSize();
    // Every box is hidden first, which also closes an open edit; then only the allowed ones are
    // placed and shown. A box that is not allowed takes no room.
    for (QWidget* w : std::initializer_list<QWidget*>{lblKoorText[i], txtKoordinate[i], lblKoordinate[i]}) {
      w->setEnabled(false);
      w->hide();
    }
    if (IsCoordinateModeAllowed(i) == 0) continue;
    lblKoorText[i]->move(x + 4, 3);
    // Label and edit share this position and width, so swapping them moves nothing. With x = 274
    // and a caption 20 wide, the caption sits at 278, the value at 298, and the next box starts
    // from 428.
    const int v = lblKoorText[i]->x() + lblKoorText[i]->width();
    lblKoordinate[i]->move(v, 1);
    txtKoordinate[i]->move(v, 1);
    x = v + lblKoordinate[i]->width();
    for (QWidget* w : std::initializer_list<QWidget*>{lblKoorText[i], lblKoordinate[i]}) {
      w->setEnabled(true);
      w->show();
    }
  }
  gMainWindowMode = savedMode;
}

void StatusLine::ShowCursorCoordinates() {
  const std::array<std::string, 4> texts = CursorCoordinateTexts();
  for (size_t i = 0; i < 4; ++i) lblKoordinate[i]->setText(QString::fromStdString(texts[i]));
}

void StatusLine::SetCoordinateBoxEditing(int16_t box, bool edit, bool selectAll) {
  if (box < 0 || box > 3) return;
  QLabel* l = lblKoordinate[static_cast<size_t>(box)];
  CoordinateEdit* e = txtKoordinate[static_cast<size_t>(box)];
  if (!edit) {
    // Disabling the focused edit can send a focus-out, whose lostFocus calls this method again for
    // the same box. The repeat sets the same states, so this branch must stay repeatable.
    e->setEnabled(false);
    e->hide();
    l->show();
    l->setEnabled(true);
    return;
  }
  l->setEnabled(false);
  l->hide();
  // The edit starts from the value the label shows; with selectAll the first typed character
  // replaces it.
  e->setText(l->text());
  if (selectAll) e->setSelection(0, static_cast<int>(e->text().size()));
  e->show();
  e->setEnabled(true);
}

int StatusLine::WholeWidth() const {
  int right = coordLeft_;
  // isHidden asks for the label's own state, so the width is right even before the status line is
  // shown, when isVisible would be false for all. With no label showing, the result is coordLeft_
  // + 4.
  for (const QLabel* l : lblKoordinate)
    if (!l->isHidden()) right = std::max(right, l->x() + l->width());
  return right + 4;
}

// A cell counts as open while its edit is not hidden, whether or not it has the focus.
bool StatusLine::CoordinateBoxOpen() const {
  for (CoordinateEdit* e : txtKoordinate)
    if (!e->isHidden()) return true;
  return false;
}
