// The milling-simulation viewer window, our wireframe viewer and the
// workpiece dialog.
#include "sim/ui/frm_gl_simulation.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "sim/state.h"
#include "startup/state.h"

namespace {


// The object name lets the label be found by name; the parent widget owns and deletes it.
QLabel* Named(const char* name, const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

// A point of the table frame (mm) projected by the view mode: 0 oblique
// from the front right, 1 from above, 2 from the front.
QPointF Project(int32_t mode, double x, double y, double z) {
  // Widget y grows downwards, hence the minus signs. In the oblique view depth shifts a point left
  // and up: (100, 100, 0) lands at (50, -35).
  switch (mode) {
    case 1: return {x, -y};
    case 2: return {x, -z};
    default: return {x - 0.5 * y, -z - 0.35 * y};
  }
}

}  // namespace

WireframeMillSim::WireframeMillSim(QWidget* parent) : QWidget(parent) { setMinimumSize(200, 160); }

// Neither callback is kept or called. Until open_ is set, paintEvent fills the background and
// draws nothing more.
int32_t WireframeMillSim::MillSimOpen(std::function<void()>, std::function<void(int32_t, int32_t)>) {
  open_ = true;
  return 1;
}

void WireframeMillSim::MillSimClampTool(int32_t, const MillingToolRecord* milling, const TurningToolRecord* turning,
                                        int32_t) {
  // A milling record wins if both are given, and with neither the last size stays. The lower
  // limits keep the box visible for records with zero sizes: diameter 6 gives radius 3, diameter 0
  // gives 0.1.
  if (milling) {
    toolRadius_ = std::max(0.1, milling->diameter / 2);
    toolLength_ = std::max(1.0, milling->length);
  } else if (turning) {
    toolRadius_ = std::max(0.5, turning->height);
    toolLength_ = std::max(5.0, turning->lengthL1 + turning->lengthL2);
  }
  update();
}

void WireframeMillSim::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(32, 32, 48));
  if (!open_) return;
  struct Box {
    std::array<double, 3> origin, size;
    QColor colour;
  };
  // The table is a plate 5 mm thick with its top at Z 0. The tool's X and Y are relative to the
  // zero point and mark its centre: zero 10, tool 50 and radius 3 give a box from 57 to 63.
  // tool_[2] is its lower end.
  const Box boxes[3] = {
      {{0, 0, -5}, {table_[0], table_[1], 5}, QColor(160, 160, 160)},
      {partPos_, partSize_, QColor(80, 200, 255)},
      {{zero_[0] + tool_[0] - toolRadius_, zero_[1] + tool_[1] - toolRadius_, tool_[2]},
       {2 * toolRadius_, 2 * toolRadius_, toolLength_},
       QColor(255, 80, 80)},
  };
  // The corner number holds one bit per axis: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is
  // therefore high x, low y, high z; the edge table below depends on this numbering.
  auto corners = [this](const Box& b, QPointF* c) {
    const double xs[2] = {b.origin[0], b.origin[0] + b.size[0]}, ys[2] = {b.origin[1], b.origin[1] + b.size[1]},
                 zs[2] = {b.origin[2], b.origin[2] + b.size[2]};
    for (int i = 0; i < 8; ++i) c[i] = Project(mode_, xs[i & 1], ys[(i >> 1) & 1], zs[i >> 2]);
  };
  // Everything fits the drawing area.
  QPointF c[8];
  // The extent starts from a real corner of the table, not from 0, so that the origin is not
  // forced into the picture.
  corners(boxes[0], c);
  double x0 = c[0].x(), x1 = x0, y0 = c[0].y(), y1 = y0;
  for (const Box& b : boxes) {
    corners(b, c);
    for (const QPointF& q : c) {
      x0 = std::min(x0, q.x());
      x1 = std::max(x1, q.x());
      y0 = std::min(y0, q.y());
      y1 = std::max(y1, q.y());
    }
  }
  const QRectF extent(QPointF(x0, y0), QPointF(x1, y1));
  // A flat extent would lead to a division by zero in the scale.
  if (extent.width() <= 0 || extent.height() <= 0) return;
  // Leaves 10 pixels free on each side and takes the tighter direction: a 620 x 420 widget and an
  // extent of 300 x 100 give min(2, 4) = 2.
  const double scale = std::min((width() - 20) / extent.width(), (height() - 20) / extent.height());
  // The painter applies these to a point in reverse order: the extent's centre goes to the origin,
  // is scaled there, and then moves to the middle of the widget. Another order would shift the
  // drawing off centre.
  p.translate(width() / 2.0, height() / 2.0);
  p.scale(scale, scale);
  p.translate(-extent.center());
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen;
  // A cosmetic pen keeps its width in pixels; otherwise the lines would grow with the scale.
  pen.setCosmetic(true);
  // Four edges around the lower face, four around the upper and four uprights. The two corners of
  // an edge differ in exactly one bit.
  const int edges[12][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {4, 5}, {5, 7}, {7, 6}, {6, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  for (const Box& b : boxes) {
    corners(b, c);
    pen.setColor(b.colour);
    p.setPen(pen);
    for (const auto& e : edges) p.drawLine(c[e[0]], c[e[1]]);
  }
}

ToolProfileBox::ToolProfileBox(QWidget* parent) : QWidget(parent) {
  setObjectName("picToolProfile");
  setMinimumSize(60, 120);
}

// Windows colours hold red in the low byte.
static QColor FromWin(int32_t c) { return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff); }

void ToolImageDevice::WinLongLineDirect(int32_t px1, int32_t py1, int32_t px2, int32_t py2, int32_t colour,
                                        int16_t, int16_t width) {
  // The image is attached only between Begin and End of the box; drawing outside that span is
  // dropped here.
  if (image == nullptr) return;
  QPainter p(image);
  // The width is raised to at least 1, so 0 or a negative value still gives a visible line.
  p.setPen(QPen(FromWin(colour), std::max<int16_t>(1, width)));
  p.drawLine(px1, py1, px2, py2);
}

void ToolImageDevice::SetPixel(int32_t px, int32_t py, int32_t colour) {
  // Points outside the image are ignored, since QImage accepts only coordinates within it.
  if (image && image->rect().contains(px, py)) image->setPixelColor(px, py, FromWin(colour));
}

// Starts a new grey image in the box's present size and attaches the device to it. The returned
// picture points to a member of this box, so it must not be used after End or outlive the box.
ToolPicture ToolProfileBox::Begin() {
  // At least one pixel each way, because a QImage with a zero side is null and cannot be painted
  // on.
  image_ = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
  image_.fill(QColor(192, 192, 192));
  device_.image = &image_;
  // Red is in the low byte here, so this is a dark blue: red 0, green 0, blue 128.
  device_.foreColor = 0x800000;
  return {&device_, image_.width(), image_.height(), isVisible()};
}

// Closes what Begin opened: the device loses its image, and the finished picture is scheduled for
// painting.
void ToolProfileBox::End() {
  device_.image = nullptr;
  update();
}

// Paints the kept image, so uncovering the window does not need the tool drawn again.
void ToolProfileBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!image_.isNull()) p.drawImage(0, 0, image_);
}

// Builds the widgets only; the title, the visible fields and the tool list follow in showEvent,
// which reads the milling or turning mode at that time. Parents and layouts own the widgets, so
// nothing is deleted by hand.
frmGlSimulation::frmGlSimulation(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName("frmGlSimulation");
  auto* layout = new QHBoxLayout(this);
  Frame1 = new QGroupBox(ResQ(texts::kMachine), this);
  Frame1->setObjectName("Frame1");
  auto* drawing = new QVBoxLayout(Frame1);
  viewer = new WireframeMillSim(Frame1);
  drawing->addWidget(viewer);
  // The stretch of 1 gives additional width to the viewer, while the profile box and the column of
  // frames have none.
  layout->addWidget(Frame1, 1);
  picToolProfile = new ToolProfileBox(this);
  layout->addWidget(picToolProfile);
  auto* column = new QVBoxLayout;
  Frame2 = new QGroupBox(ResQ(texts::kRelays), this);
  Frame3 = new QGroupBox(ResQ(texts::kPosition), this);
  Frame4 = new QGroupBox(ResQ(texts::kCommand), this);
  Frame5 = new QGroupBox(ResQ(texts::kControl), this);
  Frame6 = new QGroupBox(ResQ(texts::kMessage), this);
  const char* names[] = {"Frame2", "Frame3", "Frame4", "Frame5", "Frame6"};
  QGroupBox* frames[] = {Frame2, Frame3, Frame4, Frame5, Frame6};
  for (int i = 0; i < 5; ++i) frames[i]->setObjectName(names[i]);
  auto* positions = new QGridLayout(Frame3);
  XPos = Named("XPos", "0.00", Frame3);
  YPos = Named("YPos", "0.00", Frame3);
  ZPos = Named("ZPos", "0.00", Frame3);
  UPos = Named("UPos", "00.00", Frame3);
  lblY = Named("lblY", "Y", Frame3);
  Label5 = Named("Label5", "U", Frame3);
  positions->addWidget(Named("lblX", "X", Frame3), 0, 0);
  positions->addWidget(XPos, 0, 1);
  positions->addWidget(lblY, 1, 0);
  positions->addWidget(YPos, 1, 1);
  positions->addWidget(Named("lblZ", "Z", Frame3), 2, 0);
  positions->addWidget(ZPos, 2, 1);
  positions->addWidget(Label5, 3, 0);
  positions->addWidget(UPos, 3, 1);
  auto* tools = new QVBoxLayout(Frame5);
  lblTool = Named("lblTool", QString::fromUtf8("Werkzeug wählen :"), Frame5);
  cboTool = new QComboBox(Frame5);
  cboTool->setObjectName("cboTool");
  tools->addWidget(lblTool);
  tools->addWidget(cboTool);
  for (QGroupBox* f : frames) column->addWidget(f);
  column->addStretch();
  layout->addLayout(column);
  // activated comes from a choice by the user, not from setCurrentIndex, so filling the list in
  // showEvent does not call cboTool_Click.
  connect(cboTool, QOverload<int>::of(&QComboBox::activated), this, [this] { cboTool_Click(); });
  resize(900, 520);
}

// The window can be destroyed without a close event, so the viewer is unloaded here as well. The
// viewer widget still exists at this point, since child widgets are deleted after this body.
frmGlSimulation::~frmGlSimulation() { UnloadMillSimViewer(*viewer); }

void frmGlSimulation::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Qt sends show events more than once, so the loading runs once until closeEvent clears loaded_;
  // showing the window after a close loads it anew.
  if (loaded_) return;
  loaded_ = true;
  setWindowTitle(ResQ(gViewerMillingMode != 0 ? texts::kMillingOpenGlSimulation : texts::kTurningOpenGlSimulation));
  const bool milling = gViewerMillingMode != 0;
  for (QWidget* w : {static_cast<QWidget*>(lblY), static_cast<QWidget*>(YPos), static_cast<QWidget*>(Label5),
                     static_cast<QWidget*>(UPos)})
    w->setVisible(milling);
  if (milling && gToolChangerOn != 0) {
    lblTool->hide();
    cboTool->hide();
  }
  // The picture is opened before the viewer is loaded, so that anything drawn into
  // gViewerProfilePicture during loading finds a valid device. DrawTool below then starts a fresh
  // image and clears the global.
  ToolPicture picture = picToolProfile->Begin();
  gViewerProfilePicture = picture;
  cboTool->clear();
  const std::vector<std::string> entries = LoadMillSimViewer(*viewer);
  for (const std::string& e : entries) cboTool->addItem(QString::fromStdString(e));
  if (!entries.empty()) cboTool->setCurrentIndex(0);
  picToolProfile->End();
  DrawTool();
}

void frmGlSimulation::DrawTool() {
  // The drawing code gets its target through this global, so it must be set before the call and
  // emptied after End; otherwise it would keep a device without an image.
  gViewerProfilePicture = picToolProfile->Begin();
  DrawViewerCurrentTool();
  picToolProfile->End();
  gViewerProfilePicture = {};
}

void frmGlSimulation::cboTool_Click() {
  gViewerProfilePicture = picToolProfile->Begin();
  // The entry's text identifies the tool, not its position in the list. The picture is open during
  // the call for any drawing it does.
  ChooseViewerTool(*viewer, cboTool->currentText().toStdString());
  picToolProfile->End();
  gViewerProfilePicture = {};
}

void frmGlSimulation::closeEvent(QCloseEvent* event) {
  UnloadMillSimViewer(*viewer);
  // Lets the next show event load the viewer again after this unload.
  loaded_ = false;
  QWidget::closeEvent(event);
}

void frmGlSimulation::keyPressEvent(QKeyEvent* event) {
  const bool pad = (event->modifiers() & Qt::KeypadModifier) != 0;
  // Only Escape and the keypad's plus and minus get a code; every other key goes down as 0. A plus
  // from the main row therefore arrives as a character below, not as 107.
  int16_t key = static_cast<int16_t>(event->key() == Qt::Key_Escape ? 27 : 0);
  if (pad && event->key() == Qt::Key_Plus) key = 107;
  if (pad && event->key() == Qt::Key_Minus) key = 109;
  // The shift state as a mask (1 Shift, 2 Ctrl, 4 Alt): the speed keys step
  // only for none, Shift or Ctrl alone.
  const Qt::KeyboardModifiers mods = event->modifiers();
  // The bits add up, so Shift with Ctrl gives 3, which is none of the single values.
  const int16_t shift = static_cast<int16_t>(((mods & Qt::ShiftModifier) ? 1 : 0) |
                                             ((mods & Qt::ControlModifier) ? 2 : 0) | ((mods & Qt::AltModifier) ? 4 : 0));
  // One key press can reach the viewer twice, first as a key code and then as a character if it
  // produced text.
  ViewerKeyDown(*viewer, key, shift, false);
  const QString text = event->text();
  if (!text.isEmpty()) ViewerKeyPress(*viewer, text.at(0).toLatin1());
}

void frmGlSimulation::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Resize events also arrive before the viewer has been opened, when there is no viewer handle to
  // pass on.
  if (gViewerOpen == 0) return;
  viewer->MillSimResize(gViewerHandle);
  // A picture wider than high shows no tool.
  if (picToolProfile->width() > picToolProfile->height()) picToolProfile->hide();
  else DrawTool();
}

frmGlWorkpieceSize::frmGlWorkpieceSize(MillSimLibrary& library, QWidget* owner)
    : QDialog(owner), library_(library) {
  setObjectName("frmGlWorkpieceSize");
  setWindowTitle(ResQ(texts::kSimulationParameters));
  const bool milling = gViewerMillingMode != 0;
  auto* layout = new QVBoxLayout(this);
  const int32_t captions[4] = {texts::kWorkpieceZeroPoint, texts::kWorkpieceDimensions, texts::kWorkpiecePosition, 0};
  // The fourth caption is 0 and is never looked up; that frame gets its fixed text instead.
  for (size_t i = 0; i < 4; ++i) {
    Frame1[i] = new QGroupBox(i < 3 ? ResQ(captions[i]) : QString("Erstes Werkzeug"), this);
    Frame1[i]->setObjectName(QString("Frame1(%1)").arg(i));
    layout->addWidget(Frame1[i]);
  }
  // Adds one row: label in column 0, number field in column 1, unit in column 2. The turning
  // branch below finds labels and units by these columns, so they must stay in step.
  auto field = [](QGroupBox* frame, QGridLayout* grid, int row, const QString& label, const char* name,
                  int index) {
    auto* edit = new NumericEdit(frame);
    edit->setObjectName(QString("%1(%2)").arg(name).arg(index));
    edit->SetDecimals(3);
    grid->addWidget(new QLabel(label, frame), row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(new QLabel(ResQ(texts::kMmBracket), frame), row, 2);
    return edit;
  };
  auto* zeroGrid = new QGridLayout(Frame1[0]);
  // In turning mode this first zero field is labelled as the Z axis, though it is still filled
  // from gSimZeroX.
  sidbWorkZero[0] = field(Frame1[0], zeroGrid, 0, ResQ(milling ? texts::kXAxisColon : texts::kZAxisColon), "sidbWorkZero", 0);
  sidbWorkZero[1] = field(Frame1[0], zeroGrid, 1, ResQ(texts::kYAxisColon), "sidbWorkZero", 1);
  auto* sizeGrid = new QGridLayout(Frame1[1]);
  sidbWorkSize[0] = field(Frame1[1], sizeGrid, 0, ResQ(milling ? texts::kXAxisWidth : texts::kXAxisDiameter), "sidbWorkSize", 0);
  sidbWorkSize[1] = field(Frame1[1], sizeGrid, 1, ResQ(texts::kYAxisDepth), "sidbWorkSize", 1);
  sidbWorkSize[2] = field(Frame1[1], sizeGrid, 2, ResQ(milling ? texts::kZAxisHeight : texts::kZAxisLength), "sidbWorkSize", 2);
  auto* posGrid = new QGridLayout(Frame1[2]);
  sidbWorkPos[0] = field(Frame1[2], posGrid, 0, ResQ(texts::kXAxisColon), "sidbWorkPos", 0);
  sidbWorkPos[1] = field(Frame1[2], posGrid, 1, ResQ(texts::kYAxisColon), "sidbWorkPos", 1);
  auto* toolBox = new QVBoxLayout(Frame1[3]);
  Combo1 = new QComboBox(Frame1[3]);
  Combo1->setObjectName("Combo1");
  toolBox->addWidget(Combo1);
  if (!milling) {
    // Turning: one zero field, diameter and length; no position.
    for (QWidget* w : {static_cast<QWidget*>(sidbWorkZero[1]), static_cast<QWidget*>(sidbWorkSize[1])}) w->hide();
    // The row's number field is hidden through its member above; its label and unit have no member
    // and are fetched from columns 0 and 2 of the grid.
    zeroGrid->itemAtPosition(1, 0)->widget()->hide();
    zeroGrid->itemAtPosition(1, 2)->widget()->hide();
    sizeGrid->itemAtPosition(1, 0)->widget()->hide();
    sizeGrid->itemAtPosition(1, 2)->widget()->hide();
    Frame1[2]->hide();
    if (gToolChangerOn != 0) Frame1[3]->hide();
  }
  // Sets a default tool first, so that one is present even when the magazine has no named place
  // and the list stays empty.
  if (milling) gViewerMillingTool = DefaultViewerMillingTool();
  else gViewerTurningTool = DefaultViewerTurningTool();
  if (milling && gToolChangerOn != 0) {
    Combo1->addItem("Automatisch");
    Combo1->setEnabled(false);
  } else {
    // Places count from 1 and unnamed ones are left out, so a list position is not a place number.
    // With only places 1 and 3 named, the second entry begins with "T3", which is why the text is
    // passed on.
    for (int32_t place = 1; place <= kMagazinePlaces; ++place) {
      const std::string& name = milling ? gMillingTools[static_cast<size_t>(place)].name
                                        : gTurningTools[static_cast<size_t>(place)].name;
      if (!name.empty()) Combo1->addItem(QString::fromStdString("T" + std::to_string(place) + "  " + name));
    }
  }
  connect(Combo1, QOverload<int>::of(&QComboBox::activated), this,
          [this] { ChooseViewerTool(library_, Combo1->currentText().toStdString()); });
  // Filling the list sends no activated signal, so the first entry is chosen explicitly to match
  // what the box shows.
  if (Combo1->count() > 0) ChooseViewerTool(library_, Combo1->itemText(0).toStdString());
  Command1 = new QPushButton(ResQ(texts::kOkButton), this);
  Command1->setObjectName("Command1");
  layout->addWidget(Command1);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  // Elements 1 to 3 hold the size and 4 and 5 the position; element 0 is not used here.
  for (size_t i = 0; i < 3; ++i) sidbWorkSize[i]->SetValue(gViewerWorkpiece[i + 1]);
  // The zero point is kept in hundredths of a millimetre: 2500 is shown as 25.
  sidbWorkZero[0]->SetValue(gSimZeroX / 100.0);
  sidbWorkZero[1]->SetValue(gSimZeroY / 100.0);
  // The stored position is absolute, the field shows it from the zero point: 40 with a zero at 25
  // gives 15.
  sidbWorkPos[0]->SetValue(gViewerWorkpiece[4] - gSimZeroX / 100.0);
  sidbWorkPos[1]->SetValue(gViewerWorkpiece[5] - gSimZeroY / 100.0);
}

void frmGlWorkpieceSize::Command1_Click() {
  // Each field takes over its text before any value is read, including the ones hidden for
  // turning, whose values are passed on as well.
  for (NumericEdit* e : {sidbWorkZero[0], sidbWorkZero[1], sidbWorkPos[0], sidbWorkPos[1], sidbWorkSize[0],
                         sidbWorkSize[1], sidbWorkSize[2]})
    e->TakeText();
  AcceptViewerWorkpiece(library_, {sidbWorkSize[0]->Value(), sidbWorkSize[1]->Value(), sidbWorkSize[2]->Value()},
                        {sidbWorkZero[0]->Value(), sidbWorkZero[1]->Value()},
                        {sidbWorkPos[0]->Value(), sidbWorkPos[1]->Value()});
  // Closes the dialog with the accepted result, after the values have been handed over.
  accept();
}
