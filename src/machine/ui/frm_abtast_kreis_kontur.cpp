// frmAbtastKreisKontur: the circle figure's values.
#include "machine/ui/frm_abtast_kreis_kontur.h"

#include <QGridLayout>
#include <cmath>
#include <QVBoxLayout>

#include "core/services/ui_services.h"
#include "core/text/text_ids.h"
#include "machine/manual/probe_setup.h"
#include "platform_qt/controls/command_buttons.h"

frmAbtastKreisKontur::frmAbtastKreisKontur(QWidget* owner) : ManualDialog(owner, "frmAbtastKreisKontur") {
  // Cancelled until a validated "Ausführen"; the close box is "Abbrechen".
  gProbeDialogResult = -1;
  onClose = [] { CancelCircleContour(); };
  setWindowTitle(ResQ(texts::kProbeCircleOptimised));
  auto* main = new QVBoxLayout(this);
  Frame[1] = NamedFrame(this, "Frame(1)", ResQ(texts::kSettings));
  auto* grid = new QGridLayout(Frame[1]);
  const int32_t labels[8] = {5011, 5012, 3910, 5013, 4387, 4716, 5014, 5015};
  for (size_t i = 0; i < 8; ++i) Label1[i] = NamedLabel(Frame[1], QString("Label1(%1)").arg(i), ResQ(labels[i]));
  const CircleContourFields start;
  // Field, label and unit carry separate indices because their numbering does not follow the order
  // on screen: centre X is field 1 and label 1 but unit 2.
  struct FieldSpec {
    int field, label, unit;
    double value, minimum, maximum;
    int decimals, unitText;
  };
  // The order of the entries is the order of the rows, while the numbers inside only choose the
  // array slots.
  const FieldSpec specs[5] = {
      {0, 0, 0, start.accuracy, 0.2, 9999.99, 2, 4328}, {2, 2, 1, start.feed, 1, 80, 0, 4336},
      {1, 1, 2, start.centreX, -9999.99, 9999.99, 2, 4328}, {3, 3, 3, start.centreY, -9999.99, 9999.99, 2, 4328},
      {4, 6, 4, start.retract, 0.1, 99.99, 2, 4328}};
  int row = 0;
  for (const FieldSpec& s : specs) {
    auto* f = NamedField(Frame[1], QString("sidbEdit1(%1)").arg(s.field), s.minimum, s.maximum, s.decimals);
    f->SetValue(s.value);
    sidbEdit1[static_cast<size_t>(s.field)] = f;
    lblUnit[static_cast<size_t>(s.unit)] = NamedLabel(Frame[1], QString("lblUnit(%1)").arg(s.unit), ResQ(s.unitText));
    grid->addWidget(Label1[static_cast<size_t>(s.label)], row, 0);
    grid->addWidget(f, row, 1);
    grid->addWidget(lblUnit[static_cast<size_t>(s.unit)], row, 2);
    ++row;
    // The direction box goes in right after the feed and takes three rows. Accuracy and feed use
    // rows 0 and 1, the two texts and the box 2 to 4, so centre X lands in row 5 and the
    // multiplier, after the loop, in row 8.
    if (s.field == 2) {
      Combo1 = new QComboBox(Frame[1]);
      Combo1->setObjectName("Combo1");
      for (int32_t t : {4388, 4389, 4390, 4391}) Combo1->addItem(ResQ(t));
      Combo1->setCurrentIndex(1);
      grid->addWidget(Label1[4], row++, 0, 1, 3);
      grid->addWidget(Label1[5], row++, 0, 1, 3);
      grid->addWidget(Combo1, row++, 0, 1, 2);
    }
  }
  silgEdit1 = NamedField(Frame[1], "silgEdit1", 1, 10, 0);
  silgEdit1->SetValue(start.multiplier);
  grid->addWidget(Label1[7], row, 0);
  grid->addWidget(silgEdit1, row, 1);
  main->addWidget(Frame[1]);
  main->addLayout(CommandButtonRow(this, "Command1", {ResQ(texts::kExecute), ResQ(texts::kCancel)}, Command1,
                                   [this](int i) { Command1_Click(i); }));
}

// Any index but 0 cancels. Execute closes the window only when the values are accepted.
void frmAbtastKreisKontur::Command1_Click(int index) {
  if (index != 0) {
    CancelCircleContour();
    done(QDialog::Rejected);
    return;
  }
  CircleContourFields f;
  f.accuracy = sidbEdit1[0]->TakeValueWithinLimits();
  f.centreX = sidbEdit1[1]->TakeValueWithinLimits();
  // Feed, retract and multiplier are checked by the take-over itself.
  sidbEdit1[2]->TakeText();
  f.feed = sidbEdit1[2]->Value();
  f.centreY = sidbEdit1[3]->TakeValueWithinLimits();
  sidbEdit1[4]->TakeText();
  f.retract = sidbEdit1[4]->Value();
  silgEdit1->TakeText();
  // Rounds to the nearest whole number, where a plain cast would turn 2.9999 into 2.
  f.multiplier = static_cast<int>(std::lround(silgEdit1->Value()));
  // This box is not editable, so its current index can be used directly without searching for the
  // text.
  f.directionRow = Combo1->currentIndex();
  const int32_t refusal = AcceptCircleContourFields(f);
  // Written back before the refusal is looked at, so feed and accuracy show what f holds after the
  // take-over even when the window stays open.
  sidbEdit1[2]->SetValue(f.feed);
  sidbEdit1[0]->SetValue(f.accuracy);
  // A refusal is the number of the text to show, and it also picks the field to correct: 5009 puts
  // the focus on the retract, any other number on the multiplier. Returning without done() keeps
  // the window open for another try.
  if (refusal != 0) {
    ShowMessageBox(LoadResText(refusal), kMbOk | kMbIconExclamation, FormatResText1(texts::kNoticeTitle, kProductName));
    (refusal == 5009 ? static_cast<QWidget*>(sidbEdit1[4]) : silgEdit1)->setFocus();
    return;
  }
  done(QDialog::Accepted);
}
