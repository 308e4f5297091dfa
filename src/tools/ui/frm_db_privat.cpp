// frmDBPrivat and frmDBedPrivat: the private machining records.
#include "tools/ui/frm_db_privat.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "cam/techno/state.h"
#include "core/mode_state.h"
#include "core/services/ui_services.h"
#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/qt_ui_services.h"
#include "core/ui/res_text_qt.h"
#include "tools/db/machining_calc.h"
#include "tools/db/machining_db.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }
// Narrows to float first, as the formatter is given a float here.
QString Compact(double v) { return Q(FormatFixed2Compact(static_cast<float>(v))); }

}  // namespace

// The list needs the database to be marked available and to be open. Otherwise it stays empty and
// new records are disabled; change and delete appear only once a record is selected.
frmDBPrivat::frmDBPrivat(QWidget* owner) : QDialog(owner) {
  setObjectName("frmDBPrivat");
  setWindowTitle(ResQ(texts::kChangeMachiningData));
  Frame1 = new QGroupBox(ResQ(texts::kPrivate), this);
  List1 = new MachiningListWidget(Frame1);
  List1->setObjectName("List1");
  List1->setMinimumSize(480, 200);
  (new QVBoxLayout(Frame1))->addWidget(List1);
  Frame2 = new QGroupBox(ResQ(texts::kMachining), this);
  Command1 = new QPushButton(ResQ(texts::kNewEllipsis), Frame2);
  Command2 = new QPushButton(ResQ(texts::kChangeEllipsis), Frame2);
  Command3 = new QPushButton(ResQ(texts::kDelete), Frame2);
  auto* edit = new QVBoxLayout(Frame2);
  for (QPushButton* b : {Command1, Command2, Command3}) edit->addWidget(b);
  edit->addStretch();
  Command4 = new QPushButton(ResQ(texts::kClose), this);
  auto* outer = new QHBoxLayout(this);
  outer->addWidget(Frame1, 1);
  auto* side = new QVBoxLayout;
  side->addWidget(Frame2);
  side->addStretch();
  side->addWidget(Command4);
  outer->addLayout(side);
  HideRecordButtons();
  Command1->setEnabled(gDbAvailable != 0 && gMachiningDb != nullptr);
  connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
  // The double click calls the handler directly, whether or not the button is shown; the handler
  // checks the selection itself.
  connect(List1, &QListWidget::itemDoubleClicked, this, [this] { Command2_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  FillPrivateList();
}

// Filled again at each showing, so a dialog object that is shown a second time does not keep the
// list of the first.
void frmDBPrivat::showEvent(QShowEvent* event) {
  FillPrivateList();
  QDialog::showEvent(event);
}

void frmDBPrivat::FillPrivateList() {
  List1->Fill(gDbAvailable != 0 && gMachiningDb ? gMachiningDb->Private() : std::vector<MachiningRecord>{});
}

void frmDBPrivat::HideRecordButtons() {
  Command2->hide();
  Command3->hide();
}

void frmDBPrivat::List1_Click() {
  // Id 0 means that no record is selected.
  const bool chosen = List1->SelectedId() != 0;
  Command2->setVisible(chosen);
  Command3->setVisible(chosen);
}

// gPrivateRecordId must be set before this call, because the editor reads it in its constructor to
// fill the fields and again when storing. The editor runs modally, and the list is refilled
// whether it was accepted or cancelled.
void frmDBPrivat::OpenEditor() {
  frmDBedPrivat editor(this);
  editor.adjustSize();
  CenterFormOnScreen(&editor, editor.width(), editor.height());
  editor.exec();
  FillPrivateList();
}

void frmDBPrivat::Command1_Click() {
  if (!gMachiningDb) return;
  // A negative id makes the editor insert a record instead of updating one.
  gPrivateRecordId = -1;
  OpenEditor();
}

void frmDBPrivat::Command2_Click() {
  const int32_t id = List1->SelectedId();
  if (id == 0 || !gMachiningDb) return;
  gPrivateRecordId = id;
  // The list is refilled after the editor closes, so the buttons stay away until a record is
  // clicked again.
  HideRecordButtons();
  OpenEditor();
}

void frmDBPrivat::Command3_Click() {
  // The id is read before the question is asked, so the answer applies to the record that was
  // selected at that moment.
  const int32_t id = List1->SelectedId();
  if (id == 0 || !gMachiningDb) return;
  gPrivateRecordId = id;
  if (ShowMessageBox(LoadResText(texts::kReallyDeleteMachiningData), kMbYesNo, LoadResText(texts::kDelete)) !=
      kAnswerYes)
    return;
  // A record removed meanwhile: nothing to delete.
  if (!gMachiningDb->Delete(id)) return;
  HideRecordButtons();
  QApplication::beep();
  FillPrivateList();
}

void frmDBPrivat::Command4_Click() {
  HideRecordButtons();
  accept();
}

// Builds the rows, then fills them in one of two ways: a negative gPrivateRecordId takes starting
// values from the technology, any other id loads that record. If the record cannot be found the
// fields stay empty, and Command1_Click will not store under that id either.
frmDBedPrivat::frmDBedPrivat(QWidget* owner) : QDialog(owner) {
  setObjectName("frmDBedPrivat");
  setWindowTitle(ResQ(texts::kEditMachiningData));
  Frame1 = new QGroupBox(ResQ(texts::kPrivate), this);
  auto* grid = new QGridLayout(Frame1);
  int row = 0;
  // Adds one row of label, field and unit. Length 0 leaves the field without a limit of its own
  // and unit 0 leaves out the unit. The row counter is captured by reference, so the order of the
  // calls below is the order on screen.
  auto box = [&](const char* name, int32_t label, int32_t unit, int length, bool right) {
    auto* e = new QLineEdit(Frame1);
    e->setObjectName(name);
    if (length > 0) e->setMaxLength(length);
    if (right) e->setAlignment(Qt::AlignRight);
    grid->addWidget(new QLabel(ResQ(label)), row, 0);
    grid->addWidget(e, row, 1);
    if (unit != 0) grid->addWidget(new QLabel(ResQ(unit)), row, 2);
    ++row;
    return e;
  };
  txtMaterial = box("txtMaterial", texts::kMaterialLabel, 0, 40, false);
  txtWerkzeug = box("txtWerkzeug", texts::kToolLabel, 0, 40, false);
  txtDurchmesser = box("txtDurchmesser", texts::kDiameterLabel, 4328, 0, false);
  txtVorschub = box("txtVorschub", texts::kFeedFLabel, 4336, 6, true);
  txtZustellung = box("txtZustellung", texts::kStepDownLabel, 4328, 6, true);
  // The speed is stored in revolutions per minute, as everywhere else.
  txtDrehzahl = box("txtDrehzahl", texts::kRpmLabel, 5052, 12, true);
  txtDrehstufe = box("txtDrehstufe", texts::kSpeedStepLabel, 0, 1, true);
  txtDrehU = box("txtDrehU", texts::kUAxisSpeedLabel, 0, 3, true);
  txtBemerkung = box("txtBemerkung", texts::kRemarkLabel, 0, 80, false);
  txtMaterial->setMinimumWidth(260);
  Command1 = new QPushButton(ResQ(texts::kOkButton), this);
  Command2 = new QPushButton(ResQ(texts::kCancel), this);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(Frame1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  outer->addLayout(buttons);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

  if (gPrivateRecordId < 0) {
    // A new record starts from the technology being edited.
    const TechnoDialogModel& t = gLatheMode != 0 ? frmTechnoZudida : frmTechnoRel7;
    // Only feed, infeed and diameter are prefilled from the model of the active mode; the other
    // fields of a new record start empty.
    txtVorschub->setText(Compact(t.Value("sidbNewVG")));
    txtZustellung->setText(Compact(t.Value("sidbEdit1(3)")));
    txtDurchmesser->setText(Compact(t.Value("sidbEdit1(1)")));
    return;
  }
  MachiningRecord r;
  if (!gMachiningDb || !gMachiningDb->Find(gPrivateRecordId, r)) return;
  txtMaterial->setText(Q(r.material));
  txtWerkzeug->setText(Q(r.tool));
  // Trimmed for display, so blanks around a stored remark do not show up in the field.
  txtBemerkung->setText(Q(r.remark).trimmed());
  txtDrehstufe->setText(QString::number(r.stage));
  txtDrehzahl->setText(QString::number(r.rpm));
  txtDrehU->setText(QString::number(r.drehU));
  // Feed, infeed and diameter are stored as hundredths: a diameter of 300 is shown as 3.0, with
  // one decimal, and an infeed of 150 as 1.50, with two.
  txtVorschub->setText(Compact(r.feed / 100.0));
  txtZustellung->setText(Q(FormatFixed2(static_cast<float>(r.infeed / 100.0))));
  txtDurchmesser->setText(Q(FormatFixed1(static_cast<float>(r.d / 100.0))));
}

// Gathers the fields as text, lets PrivateRecordOf turn them into a record and stores it. The
// dialog closes only after a successful store; on a refusal or a failed store it stays open with
// the input intact.
void frmDBedPrivat::Command1_Click() {
  if (!gMachiningDb) return;
  PrivateFields f;
  f.material = S(txtMaterial);
  f.tool = S(txtWerkzeug);
  f.remark = S(txtBemerkung);
  f.stage = S(txtDrehstufe);
  f.rpm = S(txtDrehzahl);
  f.drehU = S(txtDrehU);
  f.feed = S(txtVorschub);
  f.infeed = S(txtZustellung);
  f.diameter = S(txtDurchmesser);
  MachiningRecord r = PrivateRecordOf(f);
  // The diameter is kept in 16 bits.
  if (!FirstOutOfRange16(r).empty()) {
    ShowMessageBox(LoadResText(texts::kOutOfRange), kMbOk, FormatResText1(texts::kErrorTitle, kProductName));
    txtDurchmesser->setFocus();
    return;
  }
  bool stored = false;
  if (gPrivateRecordId < 0) {
    // Insert reports failure with 0.
    stored = gMachiningDb->Insert(r) != 0;
  } else {
    // Only the record that was opened, never another one.
    MachiningRecord old;
    // The record was built from the fields alone, so it needs the id of the opened record before
    // the update.
    r.id = gPrivateRecordId;
    // Find comes first so that a record deleted in the meantime counts as not stored and leads to
    // the message below.
    stored = gMachiningDb->Find(gPrivateRecordId, old) && gMachiningDb->Update(r);
  }
  if (!stored) {
    ShowMessageBox(LoadResText(texts::kMachiningDataNotSaved), kMbOk, FormatResText1(texts::kErrorTitle, kProductName));
    return;
  }
  accept();
}
