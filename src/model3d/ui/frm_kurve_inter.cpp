/*
 * Shows the points of an upper and a lower curve and lets the user move them with the mouse or by
 * typing a value. The curve state lives in the FreeCurveEditor passed in, which is held by
 * reference and must outlive the dialog. RedrawPicture paints the resting curves into image_, and
 * PaintMarks adds what follows the pointer at each paint, so a mouse move needs no new image. A
 * press or an entered value changes the editor first and the image is rebuilt afterwards. The
 * dialog closes only when the editor's CanClose agrees.
 */
#include "model3d/ui/frm_kurve_inter.h"

#include <QCursor>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"

namespace {


const QColor kGrey(128, 128, 128), kDarkRed(128, 0, 0), kRed(255, 0, 0), kGreen(0, 128, 0), kBright(0, 255, 0);

// Codes 1 and 2 have letters of their own, 11 and up show the code less 10 (13 gives "3"), and
// codes above 10000 put the code less 10000 into the Z text (10004 gives 4). The test for 10000
// must come before the one for 11, which would catch those codes too. Other codes give an empty
// label, which is not drawn.
QString Label(int16_t section) {
  if (section == 1) return ResQ(texts::kSectionLetterA);
  if (section == 2) return ResQ(texts::kSectionLetterE);
  if (section > 10000)
    return QString::fromStdString(FormatResText1(texts::kSectionLetterZ, std::to_string(section - 10000)));
  if (section >= 11) return QString::number(section - 10);
  return {};
}

}  // namespace

void frmKurveInter::PaintMarks(QPainter& p) {
  // The held point and its two segments follow the pointer over the image.
  FreeCurveEditor& e = editor_;
  // Rows count from 1; 0 means that no point is held, and then just the marked point, if there is
  // one, gets a red cross.
  const int32_t row = e.DraggedRow();
  if (row == 0) {
    if (e.MarkedRow() != 0) DrawPointCross(p, e.PointX(e.MarkedRow()), e.PointY(e.MarkedRow(), e.MarkedCurve()), kRed);
    return;
  }
  const int y = e.DragY(), x = e.PointX(row);
  p.setPen(QPen(kRed, 1, Qt::DashLine));
  // The first and the last row have a neighbour on one side only, so one of the two lines is left
  // out there.
  if (row > 1) p.drawLine(e.PointX(row - 1), e.PointY(row - 1, e.MarkedCurve()), x, y);
  if (row < e.Count()) p.drawLine(x, y, e.PointX(row + 1), e.PointY(row + 1, e.MarkedCurve()));
  DrawPointCross(p, x, y, kBright);
}

frmKurveInter::frmKurveInter(FreeCurveEditor& editor, float workAreaHeight, QWidget* parent)
    : QDialog(parent), editor_(editor), workAreaHeight_(workAreaHeight) {
  setObjectName("frmKurveInter");
  setWindowTitle(ResQ(texts::kArbitraryInterpolation));
  auto* layout = new QVBoxLayout(this);
  // The picture gets the image through a function that returns a reference, so it sees the new
  // image_ each time RedrawPicture replaces it.
  picKurveInt = new KeptImagePicture({[this]() -> const QImage& { return image_; },
                                      [this](QPainter& p) { PaintMarks(p); },
                                      [this](int x, int y) { PointerMoved(x, y); },
                                      [this](int x, int y) { PointerPressed(x, y); }, [this] { RedrawPicture(); }},
                                     QSize(800, 400), this);
  layout->addWidget(picKurveInt, 1);
  auto* row = new QHBoxLayout;
  Frame1 = new QGroupBox(ResQ(texts::kYCoordinate), this);
  Frame1->setObjectName("Frame1");
  auto* frame = new QVBoxLayout(Frame1);
  sidbEdit1 = new QLineEdit(Frame1);
  sidbEdit1->setObjectName("sidbEdit1");
  // The field starts as a display of the pointer's value; typing in it is switched through the key
  // handling in eventFilter.
  sidbEdit1->setReadOnly(true);
  frame->addWidget(sidbEdit1);
  row->addWidget(Frame1);
  row->addStretch(1);
  comOK = new QPushButton(ResQ(texts::kOkButton), this);
  comOK->setObjectName("comOK");
  row->addWidget(comOK);
  layout->addLayout(row);
  connect(comOK, &QPushButton::clicked, this, [this] { comOK_Click(); });
  // Keys may arrive at whichever of the three controls has the focus, so all of them are watched.
  picKurveInt->installEventFilter(this);
  sidbEdit1->installEventFilter(this);
  comOK->installEventFilter(this);
  resize(900, 520);
}

void frmKurveInter::RedrawPicture() {
  // Made anew at the picture's present size. A new QImage has undefined pixels, so it must be
  // filled before drawing.
  image_ = QImage(picKurveInt->size(), QImage::Format_RGB32);
  image_.fill(Qt::white);
  // The editor needs the present height before it is asked for point positions, or the curves
  // would be laid out for the former size.
  editor_.SetPictureHeight(picKurveInt->height() - 4);
  QPainter p(&image_);
  const int32_t h = editor_.PictureHeight();
  const int32_t n = editor_.Count();
  for (int32_t k = 1; k <= n; ++k) {
    const int x = editor_.PointX(k);
    p.setPen(QPen(kGrey, 1, Qt::DashLine));
    p.drawLine(x, 0, x, h);
    const int16_t s = editor_.Row(k).section;
    const QString label = Label(s);
    if (!label.isEmpty()) {
      QFont f = p.font();
      f.setPointSize(s == 1 || s == 2 ? 10 : 8);
      p.setFont(f);
      p.setPen(Qt::black);
      p.drawText(editor_.Row(k).x + (s == 2 ? 22 : 10), 4 + p.fontMetrics().ascent(), label);
    }
  }
  for (int32_t k = 1; k <= n; ++k) {
    for (int16_t c : {kCurveUpper, kCurveLower}) {
      // n points have n - 1 connecting lines, so the last row draws none.
      if (k < n) {
        p.setPen(QPen(kDarkRed, 1, Qt::DotLine));
        p.drawLine(editor_.PointX(k), editor_.PointY(k, c), editor_.PointX(k + 1), editor_.PointY(k + 1, c));
      }
      // The held point is left out of the image because PaintMarks draws it at the pointer;
      // otherwise it would appear twice.
      if (editor_.DraggedRow() == k && editor_.MarkedCurve() == c) continue;
      DrawPointCross(p, editor_.PointX(k), editor_.PointY(k, c), editor_.PointIsRed(k) ? kRed : kGreen);
    }
  }
  picKurveInt->update();
}

void frmKurveInter::PointerMoved(int x, int y) {
  const FreeCurveEditor::Snap snap = editor_.MouseMove(x, y);
  sidbEdit1->setText(QString::fromStdString(editor_.FieldText()));
  // The editor can ask for the pointer to be moved to a position of its choice. It answers in
  // picture coordinates, while QCursor expects screen coordinates.
  if (snap.move) QCursor::setPos(picKurveInt->mapToGlobal(QPoint(snap.x, snap.y)));
  picKurveInt->update();
}

void frmKurveInter::PointerPressed(int x, int y) {
  // Read before MouseDown, which can end the drag and with it the information that a point was
  // held.
  const bool dropping = editor_.DraggedRow() != 0;
  editor_.MouseDown(x, y);
  RedrawPicture();
  // Typing in the field belongs to a held point, so it is ended when the press came during a drag.
  if (dropping) SetValueFieldTyping(sidbEdit1, picKurveInt, false);
}

bool frmKurveInter::eventFilter(QObject* watched, QEvent* event) {
  const ValueFieldKeys keys{
      sidbEdit1, picKurveInt,
      [this](const QString& text) { return editor_.EnterValue(text.toStdString(), workAreaHeight_); },
      [this](int keyCode) { return editor_.StartTyping(keyCode); }, [this] { RedrawPicture(); }};
  // True stops the event here; keys the handler does not use go on to the dialog and the control.
  return HandleValueFieldKey(keys, watched, event) || QDialog::eventFilter(watched, event);
}

void frmKurveInter::comOK_Click() {
  if (!editor_.CanClose()) return;
  accept();
}

// The window is left only by OK: closing it keeps the curve as it stands.
void frmKurveInter::reject() {
  // QDialog sends Esc and the title bar's close button here. Accepting makes them end like OK, and
  // a refusal by the editor keeps the dialog open.
  if (editor_.CanClose()) accept();
}
