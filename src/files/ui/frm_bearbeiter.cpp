// The operator window before a save.
#include "files/ui/frm_bearbeiter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/text/res_text.h"
#include "core/services/ui_services.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "files/drawing_load.h"
#include "files/state.h"

namespace {
// Asks for an operator and a date before a save and keeps both in the gInfo globals. The
// constructor decides once, through IsNewDocument, which of the two field pairs is enabled, gives
// that pair today's date and fills all four fields from the globals. OK runs CheckField on the
// enabled pair and writes back that pair alone; Cancel closes without reading the fields. A name
// equal to its heading text counts as not entered, whatever its case or outer blanks.
QString Trimmed(const std::string& s) { return QString::fromStdString(s).trimmed(); }

// A name still at its placeholder is shown as Qt's greyed placeholder text
// over an empty field, so the field does not look filled when it counts as
// empty; any other name is shown as it is.
void ShowName(QLineEdit* field, const std::string& name, const QString& placeholder) {
  const QString text = Trimmed(name);
  field->setPlaceholderText(placeholder);
  field->setText(text.toUpper() == placeholder.toUpper() ? QString() : text);
}
}  // namespace

bool frmBearbeiter::IsNewDocument(int16_t mainWindowMode) {
  // In drawing mode the operator name decides: as long as it still equals the heading text, nobody
  // has been entered and the creation pair is asked for.
  return mainWindowMode != 1 || Trimmed(gInfoOperator).toUpper() == ResQ(texts::kPrintEditorHeading).toUpper();
}

frmBearbeiter::frmBearbeiter(int16_t mainWindowMode, QWidget* parent)
    : QDialog(parent), mode_(mainWindowMode), new_(IsNewDocument(mainWindowMode)) {
  setObjectName("frmBearbeiter");
  setModal(true);
  setWindowTitle(ResQ(texts::kSaveAs));
  auto* grid = new QGridLayout(this);
  sitxBearbeiter = new QLineEdit(this);
  sitxDatum = new QLineEdit(this);
  sitx2Bearbeiter = new QLineEdit(this);
  sitx2Bearbeiter->setMaxLength(kChangeOperatorMaxLength);
  sitxLetzteAnderung = new QLineEdit(this);
  sitxBearbeiter->setObjectName("sitxBearbeiter");
  sitxDatum->setObjectName("sitxDatum");
  sitx2Bearbeiter->setObjectName("sitx2Bearbeiter");
  sitxLetzteAnderung->setObjectName("sitxLetzteAnderung");
  Label2 = new QLabel(ResQ(texts::kEditorLabel), this);
  Label3 = new QLabel(ResQ(texts::kDateLabel), this);
  Label2->setObjectName("Label2");
  Label3->setObjectName("Label3");
  for (int i = 0; i < 2; ++i) {
    Frame1[i] = new QGroupBox(ResQ(i == 0 ? texts::kCreated : texts::kLastChange), this);
    Frame1[i]->setObjectName(QString("Frame1_%1").arg(i));
    Label1[i] = new QLabel(ResQ(i == 0 ? texts::kEditorLabel : texts::kDateLabel), this);
    Label1[i]->setObjectName(QString("Label1_%1").arg(i));
    Command1[i] = new QPushButton(ResQ(i == 0 ? texts::kOkButton : texts::kCancel), this);
    Command1[i]->setObjectName(QString("Command1_%1").arg(i));
    // i is captured by value because the loop variable is gone by the time a button is clicked.
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  // Frame 0 holds the created pair (Label1(0), Label3), frame 1 the last change
  // (Label2, Label1(1)).
  auto* created = new QGridLayout(Frame1[0]);
  // Adding the widgets to a frame's layout makes them children of that frame, so disabling the
  // frame below disables its fields too.
  created->addWidget(Label1[0], 0, 0);
  created->addWidget(sitxBearbeiter, 0, 1);
  created->addWidget(Label3, 1, 0);
  created->addWidget(sitxDatum, 1, 1);
  auto* changed = new QGridLayout(Frame1[1]);
  changed->addWidget(Label2, 0, 0);
  changed->addWidget(sitx2Bearbeiter, 0, 1);
  changed->addWidget(Label1[1], 1, 0);
  changed->addWidget(sitxLetzteAnderung, 1, 1);
  grid->addWidget(Frame1[0], 0, 0, 1, 2);
  grid->addWidget(Frame1[1], 1, 0, 1, 2);
  grid->addWidget(Command1[0], 2, 0);
  grid->addWidget(Command1[1], 2, 1);

  // The date must be in the global before the fields are filled below, since they show what the
  // global holds.
  if (new_)
    gInfoCreatedDate = TodayShortDate();
  else
    gInfoChangedDate = TodayShortDate();
  Frame1[0]->setEnabled(new_);
  Frame1[1]->setEnabled(!new_);
  ShowName(sitxBearbeiter, gInfoOperator, ResQ(texts::kPrintEditorHeading));
  sitxDatum->setText(Trimmed(gInfoCreatedDate));
  ShowName(sitx2Bearbeiter, gInfoChangeOperator, ResQ(texts::kPrintLastChangeHeading).left(kChangeOperatorMaxLength));
  sitxLetzteAnderung->setText(Trimmed(gInfoChangedDate));
}

void frmBearbeiter::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // With the creation pair disabled, the operator of the last change is the first field the user
  // can edit.
  if (mode_ == 1 && !new_) sitx2Bearbeiter->setFocus();
}

// Fails on blank text and, when a placeholder is given, on text equal to it in any case. An empty
// placeholder leaves just the blank test, which is how the dates are checked.
bool frmBearbeiter::CheckField(QLineEdit* field, const QString& placeholder) {
  const QString text = field->text().trimmed();
  if (!text.isEmpty() && (placeholder.isEmpty() || text.toUpper() != placeholder.toUpper())) return true;
  ShowMessageBox(LoadResText(texts::kFieldMustBeFilled), kMbIconExclamation,
                 FormatResText1(texts::kErrorTitle, kProductName));
  field->setFocus();
  return false;
}

void frmBearbeiter::Command1_Click(int index) {
  if (index == 1) {
    reject();
    return;
  }
  if (new_) {
    // Both fields are checked before either global is written, so a failing date does not leave a
    // half-stored pair. The || stops at the first failure, so one message appears at a time.
    if (!CheckField(sitxBearbeiter, ResQ(texts::kPrintEditorHeading)) || !CheckField(sitxDatum, QString())) return;
    gInfoOperator = sitxBearbeiter->text().trimmed().toStdString();
    gInfoCreatedDate = sitxDatum->text().trimmed().toStdString();
  } else {
    // The field holds at most 40 characters, so a longer heading could not match its text unless
    // cut to the same length.
    const QString placeholder = ResQ(texts::kPrintLastChangeHeading).left(kChangeOperatorMaxLength);
    if (!CheckField(sitx2Bearbeiter, placeholder) || !CheckField(sitxLetzteAnderung, QString())) return;
    gInfoChangeOperator = sitx2Bearbeiter->text().trimmed().toStdString();
    gInfoChangedDate = sitxLetzteAnderung->text().trimmed().toStdString();
  }
  accept();
}
