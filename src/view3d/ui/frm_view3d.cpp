// frmView3D and frmDisplay.
#include "view3d/ui/frm_view3d.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/services/held_inputs.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "machine/spool/arc_math.h"
#include "view3d/toolpath_model.h"
#include "view3d/toolpath_redraw.h"
#include "platform_qt/owned_window.h"

namespace {


// Sizes in pixels (15 twips each): the client area when the window opens,
// the icon bar's width, the status bar's height, the ribbon buttons.
constexpr int kClientW = 8775 / 15, kClientH = 6330 / 15;
// Whole-number divisions: 51, 23, 25 and 24 pixels. The pitch is one less than the button size, so
// neighbouring ribbon buttons overlap by one pixel and their borders coincide.
constexpr int kIconBarW = 765 / 15, kStatusH = 345 / 15, kRibbonSize = 375 / 15, kRibbonPitch = 360 / 15;
constexpr int kScrollSize = 16;
// Milliseconds before a held ribbon button repeats for the first time, and between the repeats
// after that.
constexpr int kRepeatFirst = 300, kRepeatNext = 100;

// The button captions stand in for the bitmaps.
const char* const kRibbonCaptions[16] = {"X-", "X+", "Y+", "Y-", "Z+", "Z-", "+", "-",
                                         "X0", "Y0", "Z0", "1:1", "", "S/W", "<", ">"};

// The printer page as a view surface: lines in device pixels.
class PrinterSurface final : public View3DSurface {
 public:
  explicit PrinterSurface(QPainter& p) : painter_(p) {}
  int32_t Width() const override { return painter_.device()->width(); }
  int32_t Height() const override { return painter_.device()->height(); }
  bool BlackBackground() const override { return false; }
  void Clear() override {}
  void SetPen(uint32_t rgb) override {
    QPen pen(QColor::fromRgb(static_cast<QRgb>(rgb)));
    pen.setWidth(1);
    painter_.setPen(pen);
  }
  void SetMergeMode(bool) override {}
  // Draws nothing: QPainter wants both ends of a line, so the position is kept here and LineTo
  // moves it on, which lets a chain of LineTo calls join up.
  void MoveTo(int32_t x, int32_t y) override { at_ = {x, y}; }
  void LineTo(int32_t x, int32_t y) override {
    painter_.drawLine(at_, QPoint(x, y));
    at_ = {x, y};
  }

 private:
  QPainter& painter_;
  QPoint at_;
};

// Turns the angle by gV3AngleStep and wraps it into 0 to 359. The remainder keeps the sign of its
// left side in C++, so 360 is added before it when turning down: angle 0 with step 5 gives 355,
// not -5. The result is true in both directions so that Apply can return it directly.
bool Turn(int16_t& angle, int sign) {
  angle = static_cast<int16_t>(sign > 0 ? (angle + gV3AngleStep) % 360 : (angle - gV3AngleStep + 360) % 360);
  return true;
}

}  // namespace

bool IsColourPrinting(const QPrinter& printer) { return printer.colorMode() == QPrinter::Color; }

void View3DPicture::paintEvent(QPaintEvent*) {
  if (shown == nullptr || shown->Width() == 0 || shown->Height() == 0) return;
  // The image wraps the buffer's memory without copying it, with rows of 4 bytes per pixel and no
  // padding, so the buffer must not be resized or freed before the drawing below is done.
  const QImage image(reinterpret_cast<const uchar*>(shown->Bits()), shown->Width(), shown->Height(),
                     shown->Width() * 4, QImage::Format_RGB32);
  QPainter(this).drawImage(0, 0, image);
}

void frmView3D::InitialPictureSize(int32_t& width, int32_t& height) {
  // 585 - 51 - 16 = 518 wide and, below, 422 - 23 - 16 = 383 high: the area that Layout computes
  // for the window's opening size.
  width = kClientW - kIconBarW - kScrollSize;
  height = kClientH - kStatusH - kScrollSize;
}

frmView3D::frmView3D(QWidget* owner, QPrinter* printer, std::function<void()> closed,
                     std::function<void()> repaintDrawArea)
    : QWidget(owner, OwnedWindowFlags()), printer_(printer), closed_(std::move(closed)), repaint_(std::move(repaintDrawArea)) {
  // Closing the window deletes it, so it must be created with new, and whoever keeps a pointer has
  // to drop it in the closed callback.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(ResQ(texts::kView3DCaption));
  menu = new QMenuBar(this);
  menu->addAction(ResQ(texts::kPrintMenu), this, [this] { PrintFile(); });
  menu->addAction(ResQ(texts::kDisplayMenu), this, [this] { ShowDisplayOptions(); });
  menu->addAction(QStringLiteral("&?"));
  picture = new View3DPicture(this);
  picV3dIcon = new QWidget(this);
  PicStatus = new QWidget(this);
  for (QWidget* bar : {picV3dIcon, PicStatus}) {
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    bar->setPalette(pal);
  }
  for (int i = 0; i < 16; ++i) {
    QToolButton* b = new QToolButton(picV3dIcon);
    b->setText(QString::fromLatin1(kRibbonCaptions[i]));
    b->setGeometry(3 + (i % 2) * kRibbonPitch, 3 + (i / 2) * kRibbonPitch, kRibbonSize, kRibbonSize);
    // Without focus on the buttons, the keys keep going to the window's keyPressEvent after a
    // click.
    b->setFocusPolicy(Qt::NoFocus);
    // Qt sends released before clicked when a button is let go. RibbonClick relies on this order:
    // it reads repeatActive after RibbonReleased has stopped the timer.
    connect(b, &QToolButton::pressed, this, [this, i] { RibbonPressed(i); });
    connect(b, &QToolButton::released, this, [this] { RibbonReleased(); });
    connect(b, &QToolButton::clicked, this, [this, i] { RibbonClick(i); });
    SSRibbon1[static_cast<size_t>(i)] = b;
  }
  SSRibbon1[12]->setEnabled(false);
  SSRibbon1[12]->hide();
  SSRibbon1[14]->setEnabled(gV3StepMode != 0);
  SSRibbon1[15]->setEnabled(gV3StepMode != 0);
  for (int i = 0; i < 4; ++i) {
    lblView3D[static_cast<size_t>(i)] = new QLabel(ResQ(3703 + i), PicStatus);
    lblView3D[static_cast<size_t>(i)]->setGeometry(4 + i * 130, 3, 70, kStatusH - 6);
    lblView3DKoor[static_cast<size_t>(i)] = new QLabel(PicStatus);
    lblView3DKoor[static_cast<size_t>(i)]->setGeometry(74 + i * 130, 3, 50, kStatusH - 6);
  }
  HScroll1 = new QScrollBar(Qt::Horizontal, this);
  VScroll1 = new QScrollBar(Qt::Vertical, this);
  // The middle value 100 means no pan. It is set before the signals are connected, so the change
  // handlers do not run while the window is being built.
  for (QScrollBar* s : {HScroll1, VScroll1}) {
    s->setRange(0, 200);
    s->setPageStep(10);
    s->setValue(100);
  }
  connect(HScroll1, &QScrollBar::valueChanged, this, [this](int v) { HScrollChange(v); });
  connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { VScrollChange(v); });
  Command1 = new QPushButton(this);
  connect(Command1, &QPushButton::clicked, this, [this] {
    HScroll1->setValue(100);
    VScroll1->setValue(100);
  });
  SetScrollEnabled(false);
  tmrView3D.setInterval(kRepeatFirst);
  connect(&tmrView3D, &QTimer::timeout, this, [this] { TimerTick(); });
  // 15 sets the lowest four bits, one for each of the four show boxes in frmDisplay.
  gV3ShowFlags = 15;
  int32_t w = 0, h = 0;
  InitialPictureSize(w, h);
  // The buffers must exist before the first Layout, which compares their size with the picture's,
  // and before a paint, which reads the one in shown.
  for (auto& b : picBuff3D) b = std::make_unique<RasterView3DSurface>(w, h, 0);
  picture->shown = picBuff3D[0].get();
  resize(kClientW, kClientH + menu->sizeHint().height());
  // Qt holds back the resize event of a hidden window until it is shown, so the children are
  // placed here directly.
  Layout();
  firstPaintPending = -1;
}

frmView3D::~frmView3D() = default;

void frmView3D::SetScrollEnabled(bool enabled) {
  HScroll1->setEnabled(enabled);
  VScroll1->setEnabled(enabled);
  Command1->setEnabled(enabled);
}

// Places the children from the current window size: menu on top, status bar at the bottom, icon
// bar on the right, and the picture with its scroll bars in what remains. A window too small for
// the bars gives a picture size of 0 instead of a negative one.
void frmView3D::Layout() {
  const int top = menu->sizeHint().height();
  menu->setGeometry(0, 0, width(), top);
  const int w = width(), h = height() - top;
  picV3dIcon->setGeometry(w - kIconBarW, top, kIconBarW, h - kStatusH);
  PicStatus->setGeometry(0, top + h - kStatusH, w, kStatusH);
  const int areaW = std::max(0, w - kIconBarW - kScrollSize), areaH = std::max(0, h - kStatusH - kScrollSize);
  VScroll1->setGeometry(areaW, top, kScrollSize, areaH);
  HScroll1->setGeometry(0, top + areaH, areaW, kScrollSize);
  Command1->setGeometry(areaW, top + areaH, kScrollSize, kScrollSize);
  picture->setGeometry(0, top, areaW, areaH);
  // Both buffers are kept at the picture's size, so testing the first is enough. An unchanged size
  // leaves their contents alone.
  if (picBuff3D[0] && (picBuff3D[0]->Width() != areaW || picBuff3D[0]->Height() != areaH)) {
    for (auto& b : picBuff3D) b->Resize(areaW, areaH);
  }
}

void frmView3D::resizeEvent(QResizeEvent*) {
  // A minimized window keeps its buffers, scale and centre.
  if (isMinimized()) return;
  Layout();
  // A negative last index means there are no points: the first buffer is shown and no projection
  // is made.
  if (gV3PointLast < 0) {
    picture->shown = picBuff3D[0].get();
    picture->update();
    return;
  }
  const int32_t w = picBuff3D[0]->Width(), h = picBuff3D[0]->Height();
  // The scale follows the new size only for an extent above 0, which also avoids dividing by zero.
  // Scale and centre have to be set before Redraw projects the points.
  if (gV3Extent > 0) gV3Scale = MinDoubleByValue(w, h) / gV3Extent;
  gV3CentreX = w / 2;
  gV3CentreY = h / 2;
  Redraw();
}

void frmView3D::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  // The first redraw waits for the first paint. The flag is cleared beforehand so that later
  // paints, including those Redraw itself brings about, only show the finished buffer.
  if (firstPaintPending == -1) {
    firstPaintPending = 0;
    if (gV3PointLast >= 0) Redraw();
  }
}

// Draws into the hidden buffer and then shows it. The low bit of gV3Buffer names the buffer to
// draw next: with 0, buffer 0 is drawn and shown, gV3Buffer becomes 1 and buffer 1 is cleared for
// the next call. Callers that change angles, zoom, pan or step position must do so first.
void frmView3D::Redraw() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto labels = View3DLabels();
  for (size_t i = 0; i < 4; ++i) lblView3DKoor[i]->setText(QString::fromStdString(labels[i]));
  const size_t b = static_cast<size_t>(gV3Buffer & 1);
  RasterView3DSurface& target = *picBuff3D[b];
  // The screen fields have to be up to date before DrawView3D uses them. Buffer 0 gives the size
  // for both, since they are always resized together.
  ProjectView3DPoints(picBuff3D[0]->Width(), picBuff3D[0]->Height());
  target.Clear();
  DrawView3D(target, false, true);
  picture->shown = &target;
  picture->update();
  gV3Buffer = static_cast<int16_t>(1 - b);
  picBuff3D[1 - b]->Clear();
  QApplication::restoreOverrideCursor();
}

// The step of a ribbon button; false when nothing changed.
bool frmView3D::Apply(int index) {
  // Keeps the three zoom values equal. At 1 or below, the scroll bars are disabled before they are
  // centred, because HScrollChange and VScrollChange return at once for a disabled bar; in the
  // other order centring could start extra redraws.
  auto zoom = [this](double z) {
    gV3Zoom[0] = gV3Zoom[1] = gV3Zoom[2] = z;
    if (z > 1) {
      SetScrollEnabled(true);
    } else {
      SetScrollEnabled(false);
      HScroll1->setValue(100);
      VScroll1->setValue(100);
    }
    return true;
  };
  switch (index) {
    case 0: return Turn(gV3AngleX, -1);
    case 1: return Turn(gV3AngleX, 1);
    case 2: return Turn(gV3AngleY, 1);
    case 3: return Turn(gV3AngleY, -1);
    case 4: return Turn(gV3AngleZ, 1);
    case 5: return Turn(gV3AngleZ, -1);
    // Rounding to the nearest tenth stops the error of repeated 0.1 steps from adding up: 1.0
    // gives floor(11.5) / 10 = 1.1. The zoom stays between 0.1 and 10.
    case 6: return zoom(std::min(10.0, std::floor((gV3Zoom[0] + 0.1) * 10 + 0.5) / 10));
    case 7: return zoom(std::max(0.1, std::floor((gV3Zoom[0] - 0.1) * 10 + 0.5) / 10));
    case 14:
      if (gV3StepMode == 0) return false;
      // Stepping back stops at 0. gV3StepForward records the direction of the last step: 0 for
      // back, -1 for forward.
      gV3StepPos = std::max(gV3StepPos - 1, 0);
      gV3StepForward = 0;
      return true;
    case 15:
      if (gV3StepMode == 0) return false;
      // The inner maximum keeps the upper limit at 0 when gV3MoveLast is negative, so the position
      // cannot fall below 0 either.
      gV3StepPos = std::min(gV3StepPos + 1, std::max(gV3MoveLast, 0));
      gV3StepForward = -1;
      return true;
    default: return false;
  }
}

void frmView3D::RibbonClick(int index) {
  bool changed = false;
  const bool repeating = (index <= 7 || index >= 14);
  if (repeating) {
    // After a long press the timer has already applied the button and set repeatActive to -1, so
    // the click that follows the release adds no further step. After a short press it is still 0
    // and the step is made here.
    if (repeatActive == 0) changed = Apply(index);
  } else if (index == 8 || index == 9 || index == 10) {
    (index == 8 ? gV3AngleX : index == 9 ? gV3AngleY : gV3AngleZ) = 0;
    changed = true;
  } else if (index == 11) {
    gV3Zoom[0] = gV3Zoom[1] = gV3Zoom[2] = 1;
    // Disabled before centring, as in Apply, so that the single redraw at the end covers the whole
    // change.
    SetScrollEnabled(false);
    HScroll1->setValue(100);
    VScroll1->setValue(100);
    changed = true;
  } else if (index == 13) {
    // Switches between black and white: any background other than 0 becomes 0, and 0 becomes
    // 0xFFFFFF. Both buffers change, since the next redraw uses the other one.
    const uint32_t bg = picBuff3D[0]->Background() != 0 ? 0 : 0xFFFFFF;
    for (auto& b : picBuff3D) b->SetBackground(bg);
    changed = true;
  }
  if (changed && gV3PointLast >= 0) Redraw();
}

void frmView3D::RibbonPressed(int index) {
  // Cleared for every button, so that a repeat from an earlier press cannot swallow the coming
  // click.
  repeatActive = 0;
  if (index <= 7 || index >= 14) {
    heldButton = static_cast<int16_t>(index);
    tmrView3D.setInterval(kRepeatFirst);
    tmrView3D.start();
  }
}

// Puts the interval back to the long first wait but leaves repeatActive alone, because RibbonClick
// still has to read it.
void frmView3D::RibbonReleased() {
  tmrView3D.stop();
  tmrView3D.setInterval(kRepeatFirst);
}

void frmView3D::TimerTick() {
  // Let go where the window did not see it: ends as at the release.
  if (!ButtonStillHeldOnDevice(PressHeldState::kView3DRibbon)) return RibbonReleased();
  if (!Apply(heldButton)) return;
  repeatActive = -1;
  // The timer rests during the redraw, so a slow drawing cannot be followed at once by a waiting
  // tick. It starts again with the short interval only if repeatActive is still -1; a new press or
  // closing the window sets it to 0.
  tmrView3D.stop();
  if (gV3PointLast >= 0) Redraw();
  if (repeatActive == -1) {
    tmrView3D.setInterval(kRepeatNext);
    tmrView3D.start();
  }
}

void frmView3D::HScrollChange(int value) {
  if (!HScroll1->isEnabled()) return;
  // Value 0 gives 1, 100 gives 0 and 200 gives -1. The vertical bar counts the other way, from -1
  // at 0 to 1 at 200.
  gV3ScrollX = std::clamp((100 - value) / 100.0, -1.0, 1.0);
  if (gV3PointLast >= 0) Redraw();
}

void frmView3D::VScrollChange(int value) {
  if (!VScroll1->isEnabled()) return;
  gV3ScrollY = std::clamp((value - 100) / 100.0, -1.0, 1.0);
  if (gV3PointLast >= 0) Redraw();
}

void frmView3D::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool keypad = (event->modifiers() & Qt::KeypadModifier) != 0;
  // Only plus and minus on the number pad step, by way of the same Apply cases as the ribbon's
  // step buttons. They are consumed even when single step is off.
  if (keypad && (key == Qt::Key_Plus || key == Qt::Key_Minus)) {
    if (gV3StepMode != 0) {
      Apply(key == Qt::Key_Plus ? 15 : 14);
      Redraw();
    }
    event->accept();
    return;
  }
  if (key == Qt::Key_W || key == Qt::Key_S) {
    const uint32_t bg = key == Qt::Key_W ? 0xFFFFFF : 0;
    // Sets the hidden buffer's background, which Redraw then clears with and draws on. Redraw also
    // flips gV3Buffer, so the same line after it reaches the other buffer.
    picBuff3D[static_cast<size_t>(gV3Buffer & 1)]->SetBackground(bg);
    if (gV3PointLast >= 0) Redraw();
    picBuff3D[static_cast<size_t>(gV3Buffer & 1)]->SetBackground(bg);
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void frmView3D::PrintFile() {
  if (printer_ == nullptr || gV3PointLast < 0) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QPainter painter;
  // A printer that does not start leaves the view as it was.
  if (!painter.begin(printer_)) {
    QApplication::restoreOverrideCursor();
    QMessageBox::warning(this, ResQ(texts::kView3DCaption), ResQ(texts::kView3DNotPrinted));
    return;
  }
  PrinterSurface page(painter);
  // The size of the window's buffers goes along so that the screen projection can be restored
  // after the page has been drawn.
  PrintView3D(page, IsColourPrinting(*printer_), picBuff3D[0]->Width(), picBuff3D[0]->Height());
  // Ending can fail although the start succeeded, so its result is kept and reported once the wait
  // cursor is gone.
  const bool ended = painter.end();
  QApplication::restoreOverrideCursor();
  if (!ended) QMessageBox::warning(this, ResQ(texts::kView3DCaption), ResQ(texts::kView3DNotPrinted));
}

void frmView3D::ShowDisplayOptions() {
  // The dialog is modal and lives only for this call. OkClick stores the choices itself, so the
  // result of exec is not needed.
  frmDisplay dialog(this);
  dialog.exec();
}

void frmView3D::closeEvent(QCloseEvent* event) {
  tmrView3D.stop();
  tmrView3D.setInterval(kRepeatFirst);
  repeatActive = 0;
  gSimWaitReply = -1;
  event->accept();
  if (repaint_) repaint_();
  // The flag is set before the call, so closed_ runs once even if another close event arrives
  // during it. The repaint above runs at each close event.
  if (!closedOnce_) {
    closedOnce_ = true;
    if (closed_) closed_();
  }
}

frmDisplay::frmDisplay(frmView3D* view) : QDialog(view), view_(view) {
  setWindowTitle(ResQ(texts::kView3DDisplay));
  auto* layout = new QVBoxLayout(this);
  Frame1 = new QGroupBox(ResQ(texts::kDisplayOf), this);
  auto* l1 = new QVBoxLayout(Frame1);
  // The fifth box switches single step and is no show flag, which is why the loops over
  // gV3ShowFlags stop at four.
  const int32_t texts[5] = {3710, 3711, 3712, 3713, 3709};
  for (size_t i = 0; i < 5; ++i) {
    Check1[i] = new QCheckBox(ResQ(texts[i]), Frame1);
    l1->addWidget(Check1[i]);
  }
  // Box i stands for bit i: flags of 5 tick boxes 0 and 2.
  for (size_t i = 0; i < 4; ++i) Check1[i]->setChecked((gV3ShowFlags & (1 << i)) != 0);
  Check1[4]->setChecked(gV3StepMode != 0);
  Frame2 = new QGroupBox(ResQ(texts::kSingleStep), this);
  auto* l2 = new QVBoxLayout(Frame2);
  for (size_t i = 0; i < 4; ++i) {
    Option1[i] = new QRadioButton(ResQ(3714 + static_cast<int32_t>(i)), Frame2);
    l2->addWidget(Option1[i]);
  }
  // Modes 1 to 4 belong to options 0 to 3. Mode 0, or any value outside that range, preselects the
  // first option.
  Option1[gV3StepMode >= 1 && gV3StepMode <= 4 ? static_cast<size_t>(gV3StepMode - 1) : 0]->setChecked(true);
  SetOptionsEnabled(gV3StepMode != 0);
  connect(Check1[4], &QCheckBox::clicked, this, [this] { Check4Click(); });
  layout->addWidget(Frame1);
  layout->addWidget(Frame2);
  auto* row = new QHBoxLayout;
  Command1[0] = new QPushButton(ResQ(texts::kOkButton), this);
  Command1[1] = new QPushButton(ResQ(texts::kCancel), this);
  row->addWidget(Command1[0]);
  row->addWidget(Command1[1]);
  layout->addLayout(row);
  connect(Command1[0], &QPushButton::clicked, this, [this] { OkClick(); });
  connect(Command1[1], &QPushButton::clicked, this, &QDialog::reject);
}

void frmDisplay::SetOptionsEnabled(bool enabled) {
  Frame2->setEnabled(enabled);
  for (QRadioButton* o : Option1) o->setEnabled(enabled);
}

void frmDisplay::Check4Click() { SetOptionsEnabled(Check1[4]->isChecked()); }

void frmDisplay::OkClick() {
  // The old values are kept to tell whether a redraw is needed and whether the step position has
  // to start again.
  const int16_t flags = gV3ShowFlags, mode = gV3StepMode;
  for (int i = 0; i < 4; ++i) {
    const Qt::CheckState s = Check1[static_cast<size_t>(i)]->checkState();
    // Sets bit i for a ticked box; the branch below clears it with a mask, 255 - 4 = 251 for box
    // 2. A partly ticked box leaves its bit as it was.
    if (s == Qt::Checked) gV3ShowFlags = static_cast<int16_t>(gV3ShowFlags | (1 << i));
    else if (s == Qt::Unchecked) gV3ShowFlags = static_cast<int16_t>(gV3ShowFlags & (255 - (1 << i)));
  }
  int16_t selected = 1;
  for (size_t i = 0; i < 4; ++i)
    if (Option1[i]->isChecked()) selected = static_cast<int16_t>(i + 1);
  gV3StepMode = Check1[4]->isChecked() ? selected : 0;
  const bool modeChanged = gV3StepMode != mode;
  // A new mode starts at the last move for modes 2 and 4 and at 0 otherwise, never below 0. An
  // unchanged mode keeps its position.
  if (modeChanged) gV3StepPos = (gV3StepMode == 2 || gV3StepMode == 4) ? std::max(gV3MoveLast, 0) : 0;
  view_->SSRibbon1[14]->setEnabled(gV3StepMode != 0);
  view_->SSRibbon1[15]->setEnabled(gV3StepMode != 0);
  gV3StepForward = -1;
  if ((modeChanged || flags != gV3ShowFlags) && gV3PointLast >= 0) {
    hide();
    // Lets the hiding of the dialog take effect before the redraw occupies the thread.
    QApplication::processEvents();
    view_->Redraw();
  }
  accept();
}

// Deleting a widget sends it no close event, so the closed callback does not run here. After a
// normal close window_ is null and the delete does nothing.
ToolPath3DViewWindow::~ToolPath3DViewWindow() { delete window_; }

void ToolPath3DViewWindow::Show(std::function<void()> closed) {
  // The callback clears window_ before it calls closed, so the pointer to the window that is
  // deleting itself is gone by then, and closed may open a new one.
  window_ = new frmView3D(owner_, printer_, [this, closed] {
    window_ = nullptr;
    closed();
  }, repaint_);
  window_->show();
}
