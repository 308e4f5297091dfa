// The surface 3D view window.
#include "model3d/ui/frm_surface_view.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include <vector>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "drawing/mainwindow/state.h"
#include "files/state.h"
#include "model3d/ui/frm_grid3d.h"
#include "model3d/ui/view_status_parts.h"
#include "model3d/zones/surface_projection.h"
#include "model3d/zones/zone_grid.h"
#include "platform_qt/owned_window.h"

namespace {

// Gives array members separate object names: base "SSRibbon1" with 12 becomes "SSRibbon1_12".
QString Name(const char* base, int i) { return QString("%1_%2").arg(base).arg(i); }

// The ribbon's faces: turn about X, Y, Z each way, zoom in and out, the
// four resets, sections, background, grid dialog.
constexpr const char* kRibbonFaces[16] = {"X\u2191", "X\u2193", "Y\u2192", "Y\u2190", "Z\u21bb", "Z\u21ba",
                                          "+",       "\u2212",  "X0",      "Y0",      "Z0",      "1:1",
                                          "\u2261",  "\u25d0",  "#",       ""};
constexpr int kIconWidth = 34;
// The fifteen shown ribbon buttons fill the column at the height the window
// opens with (300 pixels), so each of them can be reached without resizing.
constexpr int kRibbonPitch = 20;
constexpr int kStatusHeight = 24;
constexpr int kScrollThickness = 16;

// 15 twips a pixel.
constexpr int Px(int twips) { return twips / 15; }

// The wireframe's lines gathered and drawn in one call per pen.
class PainterSink final : public WireframeSink {
 public:
  void MoveTo(int32_t x, int32_t y) override { at_ = QPoint(x, y); }
  // Each segment starts where the last one ended, so a MoveTo followed by three LineTo calls
  // stores three lines.
  void LineTo(int32_t x, int32_t y) override {
    const QPoint to(x, y);
    lines_.emplace_back(at_, to);
    at_ = to;
  }
  void Draw(QPainter& p, const QPen& pen) {
    p.setPen(pen);
    p.drawLines(lines_.data(), static_cast<int>(lines_.size()));
    // Emptied so that one sink can serve a second pen; otherwise the green pass would draw the red
    // lines again in green.
    lines_.clear();
  }

 private:
  std::vector<QLine> lines_;
  QPoint at_;
};

}  // namespace

// Qt does not erase the widget before painting, so paintEvent has to cover its whole area. That
// holds as long as Clear follows each change of geometry and brings the image to the new size.
SurfacePicture::SurfacePicture(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void SurfacePicture::Clear() {
  // At least one pixel each way, because a QImage of zero width or height is null and cannot be
  // painted on.
  const QSize s = size().expandedTo(QSize(1, 1));
  if (image.size() != s) image = QImage(s, QImage::Format_RGB32);
  image.fill(background);
}

void SurfacePicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (image.isNull()) p.fillRect(rect(), background);
  else p.drawImage(0, 0, image);
}

// Creates the child widgets once and wires their signals; Qt's parent ownership deletes them. The
// scroll bars are connected before Form_Load has run, so their handlers test loaded_ before
// drawing.
frmSurfaceView::frmSurfaceView(QWidget* owner) : QWidget(owner, OwnedWindowFlags()) {
  setObjectName("frmSurfaceView");
  for (int i = 0; i < 2; ++i) {
    picBuff3D[i] = new SurfacePicture(this);
    picBuff3D[i]->setObjectName(Name("picBuff3D", i));
  }
  picView3DIcon = new QWidget(this);
  picView3DIcon->setObjectName("picView3DIcon");
  for (int i = 0; i < 16; ++i) {
    QToolButton* b = SSRibbon1[i] = new QToolButton(picView3DIcon);
    b->setObjectName(Name("SSRibbon1", i));
    b->setText(QString::fromUtf8(kRibbonFaces[i]));
    b->setGeometry(1, 1 + i * kRibbonPitch, kIconWidth - 2, kRibbonPitch - 1);
    b->setCheckable(i == 12);
    // On an ordinary click Qt emits pressed, released, clicked in that order, so SSRibbon1_MouseUp
    // has already run when SSRibbon1_Click is called.
    connect(b, &QToolButton::pressed, this, [this, i] { SSRibbon1_MouseDown(i); });
    connect(b, &QToolButton::released, this, [this, i] { SSRibbon1_MouseUp(i); });
    connect(b, &QToolButton::clicked, this, [this, i] { SSRibbon1_Click(i); });
  }
  picView3DStatus = new QWidget(this);
  picView3DStatus->setObjectName("picView3DStatus");
  BuildViewStatusLabels(picView3DStatus, lblSurfView, lblSurfViewKoor, lblUnit, 90);
  BuildPanScrollBars(this, HScroll1, VScroll1);
  connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
  connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  tmrRotate.setObjectName("tmrRotate");
  connect(&tmrRotate, &QTimer::timeout, this, [this] { tmrRotate_Timer(); });
}

frmSurfaceView::~frmSurfaceView() = default;

// Brings the window to its starting state. loaded_ stays false until the end, so the resize and
// scroll handlers triggered on the way draw nothing and the picture is drawn once, after the grid
// is calculated.
void frmSurfaceView::Form_Load() {
  loaded_ = false;
  setWindowTitle(ResQ(texts::kView3D));
  gOpen3DView = 1;
  control_.Reset();
  tmrRotate.setInterval(kRepeatFirstMs);
  SSRibbon1[15]->setEnabled(false);
  SSRibbon1[15]->setVisible(false);
  SSRibbon1[12]->setChecked(false);
  if (QWidget* owner = parentWidget()) {
    const QRect main = owner->frameGeometry();
    // The left edge goes to the owner's horizontal middle, the top edge level with the owner's.
    move(main.left() + main.width() / 2, main.top());
  }
  // 6000 by 4500 twips are 400 by 300 pixels.
  resize(Px(6000), Px(4500));
  for (SurfacePicture* p : picBuff3D) {
    p->background = Qt::black;
    // Holds only until LayoutControls below sets the size from the window.
    p->setGeometry(0, 0, 323, 233);
    p->Clear();
  }
  SetScrollEnabled(false);
  LayoutControls();
  UpdateSurfaceViewLabels();
  TakeZoneGridResolution();
  // Matches the visibility set below: picture 0 is shown, so the first frame is drawn into picture
  // 1.
  gSurfaceViewBackBuffer = 1;
  gSurfaceViewShowSections = 0;
  CalcCurrentZoneGrid();
  picBuff3D[0]->setVisible(true);
  picBuff3D[1]->setVisible(false);
  CentreScrollBars();
  if (SurfaceGridPresent()) DrawSurfaceViewWireframe();
  loaded_ = true;
}

// Stops the repeat, drops the grid data and hides the window without deleting it, so Form_Load can
// open it again. The "last" indices go to -1 together with the cleared arrays, since they are
// passed along with the line arrays when drawing.
void frmSurfaceView::Form_Unload() {
  tmrRotate.stop();
  tmrRotate.setInterval(kRepeatFirstMs);
  control_.Reset();
  gSurfaceGrid.clear();
  gSurfaceGridLines.clear();
  gSurfaceSectionLines.clear();
  gSurfaceGridLast = gSurfaceGridLinesLast = gSurfaceSectionLinesLast = -1;
  loaded_ = false;
  hide();
  gOpen3DView = 0;
}

void frmSurfaceView::closeEvent(QCloseEvent* event) {
  Form_Unload();
  event->accept();
}

// Splits the window into picture, scroll bars, status line and ribbon. At 400 by 300 pixels the
// picture gets 400 - 34 - 16 = 350 by 300 - 24 - 16 = 260; a very small window still leaves 1 by
// 1. Both images end up blank, so the caller has to draw again.
void frmSurfaceView::LayoutControls() {
  const int w = std::max(width() - kIconWidth - kScrollThickness, 1);
  const int h = std::max(height() - kStatusHeight - kScrollThickness, 1);
  picView3DIcon->setGeometry(width() - kIconWidth, 0, kIconWidth, height());
  picView3DStatus->setGeometry(0, height() - kStatusHeight, width() - kIconWidth, kStatusHeight);
  VScroll1->setGeometry(w, 0, kScrollThickness, h);
  HScroll1->setGeometry(0, h, w, kScrollThickness);
  Command1->setGeometry(w, h, kScrollThickness, kScrollThickness);
  for (SurfacePicture* p : picBuff3D) {
    p->setGeometry(0, 0, w, h);
    // Has to follow setGeometry, because Clear takes the image size from the widget.
    p->Clear();
  }
  SetSurfaceViewPicture(w, h);
}

void frmSurfaceView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!loaded_ || isMinimized()) return;
  LayoutControls();
  if (!SurfaceGridPresent()) return;
  const double side = std::min(gSurfaceViewPictureWidth, gSurfaceViewPictureHeight);
  // Fits the grid's diagonal to the shorter picture side: a 350 by 260 picture and a diagonal of
  // 520 give 260 / 520 = 0.5. A diagonal of zero keeps the old scale and avoids the division.
  if (gSurfaceGridDiagonal > 0) gSurfaceViewScale = side / gSurfaceGridDiagonal;
  Redraw();
}

void frmSurfaceView::keyPressEvent(QKeyEvent* event) {
  const QString t = event->text();
  // Keys without text, such as the arrows, and characters control_ does not take go on to QWidget.
  if (t.size() == 1 && control_.KeyPress(t[0].toLatin1())) return event->accept();
  QWidget::keyPressEvent(event);
}

void frmSurfaceView::UpdateSurfaceViewLabels() {
  const auto texts = SurfaceViewLabelTexts();
  for (int i = 0; i < 4; ++i) lblSurfViewKoor[i]->setText(QString::fromStdString(texts[static_cast<size_t>(i)]));
}

void frmSurfaceView::DrawAxisCross(QImage& image) {
  const SurfaceAxisCross cross = ComputeSurfaceAxisCross(gSurfaceViewAngles);
  // Entry 0 is a filler: point 0 of the cross is the common start of the lines, and the axis
  // numbers index the colours directly.
  static const QColor kColours[4] = {QColor(), QColor(255, 0, 255), QColor(0, 255, 0), QColor(255, 0, 0)};
  QPainter p(&image);
  // Later lines cover earlier ones, so cross.order decides which axis appears in front.
  for (int axis : cross.order) {
    p.setPen(QPen(kColours[axis], 2));
    p.drawLine(cross.px[0], cross.py[0], cross.px[static_cast<size_t>(axis)], cross.py[static_cast<size_t>(axis)]);
  }
}

// Draws a frame into the hidden picture, then swaps. With back buffer 1, picture 1 is drawn and
// shown, picture 0 is hidden and becomes the next back buffer. It traces the line arrays as they
// stand; Redraw projects the grid first.
void frmSurfaceView::DrawSurfaceViewWireframe() {
  UpdateSurfaceViewLabels();
  const int back = gSurfaceViewBackBuffer == 0 ? 0 : 1;
  SurfacePicture* b = picBuff3D[back];
  b->Clear();
  {
    // The block ends this painter before DrawAxisCross opens its own, as an image can have only
    // one active painter at a time.
    QPainter p(&b->image);
    PainterSink sink;
    TraceWireframe(gSurfaceGridLines, gSurfaceGridLinesLast, sink);
    sink.Draw(p, QPen(QColor(255, 0, 0), 1));
    if (gSurfaceViewShowSections != 0) {
      TraceWireframe(gSurfaceSectionLines, gSurfaceSectionLinesLast, sink);
      sink.Draw(p, QPen(QColor(0, 255, 0), 1));
    }
  }
  DrawAxisCross(b->image);
  picBuff3D[1 - back]->setVisible(false);
  b->setVisible(true);
  b->update();
  gSurfaceViewBackBuffer = static_cast<int16_t>(1 - back);
  picBuff3D[1 - back]->Clear();
}

void frmSurfaceView::Redraw() {
  ProjectSurfaceGrid();
  DrawSurfaceViewWireframe();
}

// Puts back the first-repeat interval, as Start may have set another one during the hold.
void frmSurfaceView::SSRibbon1_MouseUp(int) {
  control_.MouseUp();
  tmrRotate.setInterval(kRepeatFirstMs);
}

void frmSurfaceView::SSRibbon1_Click(int index) {
  // Button 12 is the checkable one and has already toggled when clicked arrives, so this is its
  // new state; the others pass true.
  const bool value = index == 12 ? SSRibbon1[12]->isChecked() : true;
  control_.Click(index, value);
  UpdateSurfaceViewLabels();
}

// The pan fraction is stored even while loading or without a grid; only the drawing is skipped.
void frmSurfaceView::HScroll1_Change() {
  gSurfaceViewScrollX = PanFractionX(HScroll1->value());
  if (SurfaceGridPresent() && loaded_) Redraw();
}

void frmSurfaceView::VScroll1_Change() {
  gSurfaceViewScrollY = PanFractionY(VScroll1->value());
  if (SurfaceGridPresent() && loaded_) Redraw();
}

void frmSurfaceView::Command1_Click() { CentreScrollBars(); }

void frmSurfaceView::SetScrollEnabled(bool enabled) {
  HScroll1->setEnabled(enabled);
  VScroll1->setEnabled(enabled);
  Command1->setEnabled(enabled);
}

// A bar already at 100 emits no valueChanged, so this redraws once for each bar that really moves,
// and not at all when both are centred.
void frmSurfaceView::CentreScrollBars() {
  HScroll1->setValue(100);
  VScroll1->setValue(100);
}

bool frmSurfaceView::BackgroundBlack() { return picBuff3D[0]->background == QColor(Qt::black); }

// Wipes both images, wireframe included; the lines return with the next draw. Both pictures get
// the same colour, which is why BackgroundBlack can ask just the first.
void frmSurfaceView::SetBackgroundBlack(bool black) {
  for (SurfacePicture* p : picBuff3D) {
    p->background = black ? QColor(Qt::black) : QColor(Qt::white);
    p->Clear();
    p->update();
  }
}

void frmSurfaceView::ShowGrid3D() {
  frmGrid3D dialog(this);
  dialog.Form_Load();
  if (dialog.exec() == QDialog::Accepted && SurfaceGridPresent()) Redraw();
}

void frmSurfaceView::ReleaseButton(int index) {
  // Button 12 is left alone and an index outside 0 to 15 is ignored. setDown emits no released
  // signal, so this does not call SSRibbon1_MouseUp.
  if (index != 12 && index >= 0 && index < 16) SSRibbon1[index]->setDown(false);
}

void frmSurfaceView::Start(int milliseconds) {
  tmrRotate.setInterval(milliseconds);
  // Starting a running timer restarts it, so the new interval counts in full from here.
  tmrRotate.start();
}

void frmSurfaceView::Stop() { tmrRotate.stop(); }
