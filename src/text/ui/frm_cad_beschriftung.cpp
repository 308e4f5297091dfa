// frmCadBeschriftung.
#include "text/ui/frm_cad_beschriftung.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "platform_qt/controls/numeric_edit.h"
#include "startup/state.h"
#include "text/ui/text_window_parts.h"

// Edits two global settings, the font unit and the documentation text height, through a dialog
// that works on its own copies. The controls are filled from the globals first and connected
// afterwards, so filling them triggers no handler. OK and Save both go through Apply, which writes
// the globals and then runs unitChanged_; Save also runs saveAll_ before closing. Cancel writes
// nothing back. Either callback may be empty.
frmCadBeschriftung::frmCadBeschriftung(QWidget* owner, std::function<void()> unitChanged, std::function<void()> saveAll)
    : QDialog(owner), unitChanged_(std::move(unitChanged)), saveAll_(std::move(saveAll)) {
  setObjectName(QStringLiteral("frmCadBeschriftung"));
  setWindowTitle(ResQ(texts::kFontParameters));
  choice_ = gFontUnitMm;
  auto* outer = new QVBoxLayout(this);
  Frame1 = Named(new QGroupBox(ResQ(texts::kFontSizeEngraving), this), "Frame1");
  auto* f1 = new QVBoxLayout(Frame1);
  Label3 = Named(new QLabel(ResQ(texts::kShowFontSizeIn), Frame1), "Label3");
  f1->addWidget(Label3);
  Option1[0] = Named(new QRadioButton(ResQ(texts::kPointUnit), Frame1), "Option1", 0);
  Option1[1] = Named(new QRadioButton(ResQ(texts::kMillimetre), Frame1), "Option1", 1);
  f1->addWidget(Option1[0]);
  f1->addWidget(Option1[1]);
  (choice_ == 0 ? Option1[0] : Option1[1])->setChecked(true);
  outer->addWidget(Frame1);
  Frame2 = Named(new QGroupBox(ResQ(texts::kDocumentation), this), "Frame2");
  auto* f2 = new QHBoxLayout(Frame2);
  Label1 = Named(new QLabel(ResQ(texts::kDocumentationTextHeightLabel), Frame2), "Label1");
  sidbEdit1 = Named(new NumericEdit(Frame2), "sidbEdit1", 0);
  sidbEdit1->SetDecimals(2);
  // The field is in millimetres and the global in 1/100 mm, so this range corresponds to 0 to
  // 36000 there.
  sidbEdit1->SetRange(0.0, 360.0);
  sidbEdit1->setToolTip(ResQ(texts::kDocumentationTextHeightHeading));
  sidbEdit1->SetValue(gDimensionTextHeight / 100.0);
  // Routes the field's focus events through eventFilter, from which the range check is started.
  sidbEdit1->installEventFilter(this);
  Label2 = Named(new QLabel(ResQ(texts::kMmBracket), Frame2), "Label2");
  f2->addWidget(Label1);
  f2->addWidget(sidbEdit1);
  f2->addWidget(Label2);
  outer->addWidget(Frame2);
  auto* row = new QHBoxLayout;
  Command1 = Named(new QPushButton(ResQ(texts::kOkButton), this), "Command1");
  Command2 = Named(new QPushButton(ResQ(texts::kSave), this), "Command2");
  Command3 = Named(new QPushButton(ResQ(texts::kCancel), this), "Command3");
  for (QPushButton* b : {Command1, Command2, Command3}) row->addWidget(b);
  outer->addLayout(row);
  Command1->setDefault(true);
  for (QRadioButton* o : Option1) connect(o, &QRadioButton::toggled, this, [this] { Option1_Click(); });
  connect(Command1, &QPushButton::clicked, this, &frmCadBeschriftung::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &frmCadBeschriftung::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &frmCadBeschriftung::Command3_Click);
}

// Reads the state of the first button instead of the signal's flag, because switching makes both
// buttons emit toggled; the last call leaves the right choice whichever button sent it.
void frmCadBeschriftung::Option1_Click() { choice_ = Option1[0]->isChecked() ? 0 : 1; }

void frmCadBeschriftung::sidbEdit1_LostFocus() {
  // The typed text has to be taken over first, so that the range test judges the current entry.
  sidbEdit1->TakeText();
  if (sidbEdit1->InRange()) return;
  ShowMessageBox(LoadResText(texts::kOutOfRange), kMbOk | kMbIconExclamation,
                 FormatResText1(texts::kErrorTitle, kProductName));
  sidbEdit1->setFocus();
}

void frmCadBeschriftung::Apply() {
  sidbEdit1->TakeText();
  // Rounding instead of truncating matters, as the product can fall just below the whole number:
  // 0.29 * 100.0 is slightly less than 29 in double and would be cut to 28.
  gDimensionTextHeight = static_cast<int32_t>(std::nearbyint(sidbEdit1->Value() * 100.0));
  // Set before the callback runs, so that lists filled there already see the new unit.
  gFontUnitMm = choice_;
  // Filling empties the lists and their texts, whether the unit changed or not.
  if (unitChanged_) unitChanged_();
}

void frmCadBeschriftung::Command1_Click() {
  Apply();
  accept();
}

void frmCadBeschriftung::Command2_Click() {
  Apply();
  // Runs after Apply so that the saving finds the new values in the globals.
  if (saveAll_) saveAll_();
  accept();
}

void frmCadBeschriftung::Command3_Click() { reject(); }

bool frmCadBeschriftung::eventFilter(QObject* watched, QEvent* event) {
  // A focus loss while the dialog is hidden is not checked, so no message appears then. The event
  // is still passed on to QDialog, since the field needs it for its own handling.
  if (watched == sidbEdit1 && event->type() == QEvent::FocusOut && isVisible()) sidbEdit1_LostFocus();
  return QDialog::eventFilter(watched, event);
}
