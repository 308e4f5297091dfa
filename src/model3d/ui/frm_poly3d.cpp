/*
 * Two dialogs for editing heights: one takes a typed height and a choice of how it applies, the
 * other shows a height profile as a curve whose points can be marked, dragged and given values.
 * Neither keeps the data itself; they work on an object passed by reference, which must outlive
 * them. In the curve window, pointer and key events go to the editor first, and the window then
 * shows the editor's new state. The curve is painted into a kept image, while the marks are drawn
 * separately over it, so moving the pointer needs no new curve.
 */
#include "model3d/ui/frm_poly3d.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"

namespace {

const QColor kPointColour(128, 0, 0), kLineColour(0, 128, 0), kMarkColour(255, 0, 0), kDragColour(0, 255, 0);

// Takes a decimal comma or point: "12,5" gives 12.5, while "1.234,5" becomes "1.234.5" and fails.
// On failure v is 0, so the result must be tested before v is used.
bool ParseMm(const QString& text, double& v) {
  bool ok = false;
  v = QString(text).replace(',', '.').toDouble(&ok);
  return ok;
}

}  // namespace

frmInput3DPoly::frmInput3DPoly(HeightCorrectionDialog& dialog, QWidget* parent) : QDialog(parent), dialog_(dialog) {
  setObjectName("frmInput3DPoly");
  setWindowTitle(QString::fromStdString(dialog.caption));
  auto* layout = new QVBoxLayout(this);
  Frame1 = new QGroupBox(ResQ(texts::kEditOptions), this);
  Frame1->setObjectName("Frame1");
  auto* options = new QVBoxLayout(Frame1);
  for (int i = 0; i < 5; ++i) {
    // The five captions must have consecutive text ids, starting with this one.
    Option1[i] = new QRadioButton(ResQ(texts::kChangeCurrentPointOnly + i), Frame1);
    Option1[i]->setObjectName(QString("Option1_%1").arg(i));
    options->addWidget(Option1[i]);
  }
  // A mode outside 0 to 4 selects the first option, so one button is checked from the start.
  Option1[dialog.mode >= 0 && dialog.mode < 5 ? dialog.mode : 0]->setChecked(true);
  layout->addWidget(Frame1);
  auto* value = new QGroupBox(this);
  value->setObjectName("Frame2");
  auto* row = new QHBoxLayout(value);
  Label1 = new QLabel(ResQ(texts::kLabelNewHeight), value);
  Label1->setObjectName("Label1");
  // The field holds two decimals and Command1_Click reads the text back, so a value of 1.236 left
  // untouched returns as 1.24.
  sidbEdit1 = new QLineEdit(QString::number(dialog.value, 'f', 2), value);
  sidbEdit1->setObjectName("sidbEdit1");
  lblUnit = new QLabel(ResQ(texts::kMmBracket), value);
  lblUnit->setObjectName("lblUnit");
  row->addWidget(Label1);
  row->addWidget(sidbEdit1);
  row->addWidget(lblUnit);
  layout->addWidget(value);
  auto* buttons = new QHBoxLayout;
  // The order matters: Command1_Click takes index 0 as the accepting button and any other as
  // cancel.
  static constexpr int32_t kCaptions[2] = {4319, 4318};
  for (int i = 0; i < 2; ++i) {
    Command1[i] = new QPushButton(ResQ(kCaptions[i]), this);
    Command1[i]->setObjectName(QString("Command1_%1").arg(i));
    buttons->addWidget(Command1[i]);
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  layout->addLayout(buttons);
  sidbEdit1->setFocus();
}

// Returns true when the dialog closes and false when it stays open for another try. dialog_ is
// written only after the value has passed, so cancelling leaves the caller's value and mode as
// they were.
bool frmInput3DPoly::Command1_Click(int index) {
  if (index != 0) {
    reject();
    return true;
  }
  double v = 0;
  // Both limits are themselves allowed.
  if (!ParseMm(sidbEdit1->text(), v) || v < dialog_.minimum || v > dialog_.maximum) {
    ShowMessageBox(LoadResText(texts::kOutOfRange), 48, FormatResText1(texts::kErrorTitle, kProductName));
    sidbEdit1->setFocus();
    return false;
  }
  dialog_.value = v;
  for (int i = 0; i < 5; ++i)
    if (Option1[i]->isChecked()) dialog_.mode = static_cast<int16_t>(i);
  accept();
  return true;
}

// Draws only what changes with the pointer and leaves image_ alone. A negative Marked() means
// there is no point to show.
void frmPoly3DInter::PaintMarks(QPainter& p) {
  HeightProfileEditor& e = editor_;
  const int m = e.Marked();
  if (m < 0) return;
  const auto& px = e.Pixels();
  if (e.Dragging()) {
    p.setPen(QPen(kDragColour, 1));
    // A dragged point takes its neighbouring segments along. The first point has none on its left
    // and the last none on its right, hence the two tests.
    if (m > 0) p.drawLine(px[m - 1].px, px[m - 1].py, px[m].px, px[m].py);
    if (m + 1 < static_cast<int>(px.size())) p.drawLine(px[m].px, px[m].py, px[m + 1].px, px[m + 1].py);
  }
  DrawPointCross(p, px[m].px, px[m].py, kMarkColour);
}

frmPoly3DInter::frmPoly3DInter(HeightProfileEditor& editor, QWidget* parent) : QDialog(parent), editor_(editor) {
  setObjectName("frmPoly3DInter");
  setWindowTitle(ResQ(texts::kProfileCaption));
  auto* layout = new QVBoxLayout(this);
  picKurveInt = new KeptImagePicture({[this]() -> const QImage& { return image_; },
                                      [this](QPainter& p) { PaintMarks(p); },
                                      [this](int x, int y) { PointerMoved(x, y); }, [this](int, int) { PointerPressed(); },
                                      [this] {
                                        // Layout has to come first: it fits the points to the
                                        // picture's size, and RedrawPicture reads their pixel
                                        // positions.
                                        editor_.Layout(picKurveInt->width(), picKurveInt->height());
                                        RedrawPicture();
                                      }},
                                     QSize(794, 404), this);
  layout->addWidget(picKurveInt, 1);
  auto* row = new QHBoxLayout;
  comOK = new QPushButton(ResQ(texts::kOkButton), this);
  comOK->setObjectName("comOK");
  cmdCancel = new QPushButton(ResQ(texts::kCancel), this);
  cmdCancel->setObjectName("cmdCancel");
  row->addStretch(1);
  row->addWidget(comOK);
  row->addStretch(1);
  row->addWidget(cmdCancel);
  row->addStretch(1);
  Frame1 = new QGroupBox(ResQ(texts::kZCoordinate), this);
  Frame1->setObjectName("Frame1");
  auto* field = new QHBoxLayout(Frame1);
  Label1 = new QLabel(ResQ(texts::kValueLabel), Frame1);
  Label1->setObjectName("Label1");
  sidbEdit1 = new QLineEdit(Frame1);
  sidbEdit1->setObjectName("sidbEdit1");
  sidbEdit1->setReadOnly(true);
  lblUnit = new QLabel(ResQ(texts::kMmBracket), Frame1);
  lblUnit->setObjectName("lblUnit");
  field->addWidget(Label1);
  field->addWidget(sidbEdit1);
  field->addWidget(lblUnit);
  row->addWidget(Frame1);
  layout->addLayout(row);
  connect(comOK, &QPushButton::clicked, this, [this] { comOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  // Both widgets are watched, so a key reaches HandleValueFieldKey whether the picture or the
  // field has the focus.
  picKurveInt->installEventFilter(this);
  sidbEdit1->installEventFilter(this);
  resize(800, 480);
}

// Makes a new image of the picture's present size each time. Every point gets a cross and every
// point but the first a line from its predecessor, so 4 points give 3 lines and an empty profile
// shows only the zero line.
void frmPoly3DInter::RedrawPicture() {
  image_ = QImage(picKurveInt->size(), QImage::Format_RGB32);
  image_.fill(Qt::white);
  QPainter p(&image_);
  p.setPen(QPen(Qt::black, 1));
  p.drawLine(0, editor_.ZeroLine(), image_.width(), editor_.ZeroLine());
  const auto& px = editor_.Pixels();
  for (size_t i = 0; i < px.size(); ++i) {
    DrawPointCross(p, px[i].px, px[i].py, kPointColour);
    if (i > 0) {
      p.setPen(QPen(kLineColour, 1));
      p.drawLine(px[i - 1].px, px[i - 1].py, px[i].px, px[i].py);
    }
  }
  picKurveInt->update();
}

void frmPoly3DInter::PointerMoved(int x, int y) {
  // The editor must move first, since FieldText and the marks drawn by the update depend on its
  // new state.
  editor_.MouseMove(x, y);
  sidbEdit1->setText(QString::fromStdString(editor_.FieldText()));
  picKurveInt->update();
}

void frmPoly3DInter::PointerPressed() {
  // Read before MouseDown, which can change it. Only a press that comes during a drag needs the
  // curve painted anew; otherwise refreshing the marks is enough.
  const bool wasDragging = editor_.Dragging();
  editor_.MouseDown();
  if (wasDragging) RedrawPicture();
  picKurveInt->update();
}

bool frmPoly3DInter::eventFilter(QObject* watched, QEvent* event) {
  // Gathers what the shared key handling needs: the two widgets, how a finished text is stored
  // (with the comma turned into a point), how typing starts and how to redraw. Keys it does not
  // use go on to QDialog.
  const ValueFieldKeys keys{
      sidbEdit1, picKurveInt,
      [this](const QString& text) { return editor_.EnterValue(QString(text).replace(',', '.').toStdString()); },
      [this](int keyCode) { return editor_.StartTyping(keyCode); }, [this] { RedrawPicture(); }};
  return HandleValueFieldKey(keys, watched, event) || QDialog::eventFilter(watched, event);
}

void frmPoly3DInter::comOK_Click() {
  // The editor can refuse, and the dialog then stays open with confirmed unchanged.
  if (!editor_.CanClose()) return;
  confirmed = true;
  accept();
}

void frmPoly3DInter::cmdCancel_Click() {
  confirmed = false;
  reject();
}
