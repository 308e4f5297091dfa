// The drawing-area format and view-range dialogs.
#include "drawing/ui/frm_zeich_para.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/qt_ui_services.h"
#include "core/ui/res_text_qt.h"
#include "drawing/display/draw_frame.h"
#include "drawing/mainwindow/command_dispatcher.h"
#include "startup/state.h"

namespace {


// The parent owns the button, so the dialogs never delete one themselves; the button rows only
// position it.
QPushButton* Button(QWidget* parent, const char* name, int32_t text) {
  auto* b = new QPushButton(ResQ(text), parent);
  b->setObjectName(name);
  return b;
}

}  // namespace

frmZeichPara::frmZeichPara(QWidget* owner) : QDialog(owner) {
  setObjectName("frmZeichPara");
  setModal(true);
  setWindowTitle(ResQ(texts::kDrawingArea));
  auto* outer = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  Label1 = new QLabel(ResQ(texts::kFormatLabel), this);
  Label1->setObjectName("Label1");
  Combo1 = new QComboBox(this);
  Combo1->setObjectName("Combo1");
  int count = 0;
  // The rows must stay in the order delivered here. The combo's index is all that the buttons pass
  // on to ApplyDrawingAreaFormat, and FormatRowOfMachineType counts in the same order, so sorting
  // the list would apply the wrong format.
  const char* const* rows = DrawingAreaFormatRows(count);
  for (int i = 0; i < count; ++i) Combo1->addItem(QString::fromUtf8(rows[i]));
  Combo1->setCurrentIndex(FormatRowOfMachineType(gMachineType));
  row->addWidget(Label1);
  row->addWidget(Combo1, 1);
  outer->addLayout(row);
  auto* buttons = new QHBoxLayout;
  Command1 = Button(this, "Command1", texts::kOkButton);
  Command2 = Button(this, "Command2", texts::kSave);
  Command3 = Button(this, "Command3", texts::kCancel);
  for (QPushButton* b : {Command1, Command2, Command3}) buttons->addWidget(b);
  Command1->setDefault(true);
  outer->addLayout(buttons);
  connect(Command1, &QPushButton::clicked, this, &frmZeichPara::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &frmZeichPara::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &frmZeichPara::Command3_Click);
  // The size must be settled first, because the centring works from width() and height().
  adjustSize();
  CenterFormOnScreen(this, width(), height());
}

// The dialog goes along as FormatDialogHost, through which the callee can hide it or switch the
// pointer while it works. If it is hidden already, the hide() below does nothing and sends no
// second hide event.
void frmZeichPara::Command1_Click() {
  ApplyDrawingAreaFormat(Combo1->currentIndex(), false, *this);
  hide();
}

// Differs from OK only in the true flag.
void frmZeichPara::Command2_Click() {
  ApplyDrawingAreaFormat(Combo1->currentIndex(), true, *this);
  hide();
}

void frmZeichPara::Command3_Click() { hide(); }

// Override cursors form a stack for the whole application, so each call with true needs exactly
// one with false, or the wait cursor outlives the dialog.
void frmZeichPara::SetBusyPointer(bool busy) {
  if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
  else QApplication::restoreOverrideCursor();
}

// The buttons, Escape and the close box all end in this event, so the container is refreshed on
// every way out, even when nothing was applied.
void frmZeichPara::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  MainViewControls().RefreshContainer();
}

frmAnsicht::frmAnsicht(QWidget* owner) : QDialog(owner) {
  setObjectName("frmAnsicht");
  setModal(true);
  setWindowTitle(ResQ(texts::kViewSection));
  auto* outer = new QVBoxLayout(this);
  Frame1 = new QGroupBox(ResQ(texts::kCircularArraySettings), this);
  Frame1->setObjectName("Frame1");
  auto* grid = new QGridLayout(Frame1);
  const int32_t axisTexts[3] = {3656, 3657, 3658};
  // Two fields share a row, the even one first and the odd one behind the "up to" caption. For i =
  // 3 the row is 1 and c is 3, so caption, field and unit take columns 3, 4 and 5. Label names
  // count from 1, the others from 0: Label4 stands beside Text1_3.
  for (int i = 0; i < 6; ++i) {
    Label[i] = new QLabel(ResQ(i % 2 == 0 ? axisTexts[i / 2] : texts::kUpToLabel), Frame1);
    Label[i]->setObjectName(QString("Label%1").arg(i + 1));
    Text1[i] = new QLineEdit(Frame1);
    Text1[i]->setObjectName(QString("Text1_%1").arg(i));
    Text1[i]->installEventFilter(this);
    Label7[i] = new QLabel(ResQ(texts::kMmBracket), Frame1);
    Label7[i]->setObjectName(QString("Label7_%1").arg(i));
    const int r = i / 2, c = (i % 2) * 3;
    grid->addWidget(Label[i], r, c);
    grid->addWidget(Text1[i], r, c + 1);
    grid->addWidget(Label7[i], r, c + 2);
  }
  outer->addWidget(Frame1);
  auto* buttons = new QHBoxLayout;
  comOK = Button(this, "comOK", texts::kOkButton);
  comSave = Button(this, "comSave", texts::kSave);
  comCancel = Button(this, "comCancel", texts::kCancel);
  for (QPushButton* b : {comOK, comSave, comCancel}) buttons->addWidget(b);
  comOK->setDefault(true);
  outer->addLayout(buttons);
  connect(comOK, &QPushButton::clicked, this, &frmAnsicht::comOK_Click);
  connect(comSave, &QPushButton::clicked, this, &frmAnsicht::comSave_Click);
  connect(comCancel, &QPushButton::clicked, this, &frmAnsicht::comCancel_Click);
  // Read in the constructor only: a dialog that is merely shown again keeps the texts it had when
  // it was hidden.
  const auto texts = LoadViewRangeTexts();
  for (size_t i = 0; i < 6; ++i) Text1[i]->setText(QString::fromStdString(texts[i]));
  Text1[0]->setSelection(0, 8);
  adjustSize();
  CenterFormOnScreen(this, width(), height());
}

// The texts go on as typed, in the order in which LoadViewRangeTexts delivered them.
void frmAnsicht::comOK_Click() {
  std::array<std::string, 6> texts;
  for (size_t i = 0; i < 6; ++i) texts[i] = Text1[i]->text().toStdString();
  ApplyViewRangeTexts(texts);
  hide();
}

// The range is not kept beyond the next work area: Speichern does what OK does.
void frmAnsicht::comSave_Click() { comOK_Click(); }

void frmAnsicht::comCancel_Click() { hide(); }

// Entering a field selects its whole text. The selection waits for the event loop because a mouse
// press that gives the focus is handled after FocusIn and would clear it again. The field is the
// timer's context, so a destroyed field gets no call, and the event itself is passed on.
bool frmAnsicht::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn)
    for (QLineEdit* t : Text1)
      if (watched == t) QTimer::singleShot(0, t, &QLineEdit::selectAll);
  return QDialog::eventFilter(watched, event);
}

void frmAnsicht::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  MainViewControls().RefreshContainer();
}
