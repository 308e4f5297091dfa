// frmAbtastenZudida: the rotation kind's values.
#include "machine/ui/frm_abtasten_zudida.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "core/services/ui_services.h"
#include "core/text/number_text.h"
#include "core/text/text_ids.h"
#include "machine/manual/probe_setup.h"
#include "machine/settings_names.h"
#include "platform_qt/controls/command_buttons.h"

frmAbtastenZudida::frmAbtastenZudida(QWidget* owner) : ManualDialog(owner, "frmAbtastenZudida") {
  // Starts at the value Cancel writes, so a result left by an earlier dialog cannot pass for this
  // one's.
  gProbeDialogResult = -1;
  setWindowTitle(ResQ(texts::kRotaryProbing));
  auto* main = new QVBoxLayout(this);
  Frame1 = NamedFrame(this, "Frame1", ResQ(texts::kCircularArraySettings));
  auto* grid = new QGridLayout(Frame1);
  // The lower bound in the caption is the travel per step at index 3 in hundredths: 25 is shown as
  // 0.25 degrees.
  const QString angleCaption =
      ResQ(texts::kProbingAngleLabel) + Q(FormatFixed2(gAxisTravelPerStep[3] / 100.0f)) + QString::fromUtf8("° : 90°]");
  const QString rowTexts[7] = {ResQ(texts::kStartPoint),
                               ResQ(texts::kProbingLength),
                               ResQ(texts::kResolution),
                               ResQ(texts::kSafetyDistance),
                               ResQ(texts::kRetractUp),
                               ResQ(texts::kRetractDown),
                               angleCaption};
  // Row to index in sidbEdit1: row 3 is field 6, row 6 is field 9. Entries 1, 3 and 5 stay null,
  // so a loop over sidbEdit1 has to skip them.
  const int fields[7] = {0, 2, 4, 6, 7, 8, 9};
  const RotationFields v = RotationFieldsOfSetUp();
  // Runs parallel to rowTexts and fields; a row moved in one array must move in all three.
  const double values[7] = {v.start, v.length, v.step, v.safety, v.retractUp, v.retractDown, v.angle};
  const bool y = RotationEditsY();
  for (size_t r = 0; r < 7; ++r) {
    const int row = static_cast<int>(r);
    Label1[r] = NamedLabel(Frame1, QString("Label1(%1)").arg(row), rowTexts[r]);
    grid->addWidget(Label1[r], row, 0);
    const int f = fields[r];
    if (r < 3) {
      // An X and a Y label; the one of the other axis is hidden.
      Label2[r] = NamedLabel(Frame1, QString("Label2(%1)").arg(row), ResQ(texts::kXLabel));
      // The X labels take Label2[0] to [2] and the Y labels [3] to [5], which leaves [6] to [9]
      // for the single labels of the later rows.
      Label2[r + 3] = NamedLabel(Frame1, QString("Label2(%1)").arg(row + 3), ResQ(texts::kYLabel));
      Label2[r]->setVisible(!y);
      Label2[r + 3]->setVisible(y);
      grid->addWidget(Label2[r], row, 1);
      grid->addWidget(Label2[r + 3], row, 2);
    } else {
      Label2[static_cast<size_t>(f)] =
          NamedLabel(Frame1, QString("Label2(%1)").arg(f), ResQ(r == 6 ? texts::kWLabel : texts::kZLabel));
      grid->addWidget(Label2[static_cast<size_t>(f)], row, 1);
    }
    // The angle field admits 0 to 360 degrees, the others -9999.99 to 9999.99; whether an angle
    // will do is decided in AcceptRotationFields on Execute.
    auto* e = NamedField(Frame1, QString("sidbEdit1(%1)").arg(f), r == 6 ? 0 : -9999.99, r == 6 ? 360 : 9999.99);
    e->SetValue(values[r]);
    sidbEdit1[static_cast<size_t>(f)] = e;
    Label3[r] =
        NamedLabel(Frame1, QString("Label3(%1)").arg(row), ResQ(r == 6 ? texts::kDegreesUnit : texts::kMmBracket));
    grid->addWidget(e, row, 3);
    grid->addWidget(Label3[r], row, 4);
  }
  const bool retract = ZarnHasRetractCapabilities();
  // Rows 4 and 5 are the two retractions, and r + 3 gives their field: 4 becomes 7, 5 becomes 8.
  // Without the capability they stay visible but greyed.
  for (size_t r = 4; r < 6; ++r) {
    Label1[r]->setEnabled(retract);
    Label3[r]->setEnabled(retract);
    Label2[r + 3]->setEnabled(retract);
    sidbEdit1[r + 3]->setEnabled(retract);
  }
  main->addWidget(Frame1);
  main->addLayout(CommandButtonRow(this, "Command1", {ResQ(texts::kExecute), ResQ(texts::kCancel)}, Command1,
                                   [this](int i) { Command1_Click(i); }));
}

// Index 0 is Execute; any other index cancels without reading the fields.
void frmAbtastenZudida::Command1_Click(int index) {
  if (index != 0) {
    gProbeDialogResult = -1;
    done(QDialog::Rejected);
    return;
  }
  RotationFields f;
  f.start = sidbEdit1[0]->TakeValueWithinLimits();
  f.length = sidbEdit1[2]->TakeValueWithinLimits();
  f.step = sidbEdit1[4]->TakeValueWithinLimits();
  f.safety = sidbEdit1[6]->TakeValueWithinLimits();
  f.retractUp = sidbEdit1[7]->TakeValueWithinLimits();
  f.retractDown = sidbEdit1[8]->TakeValueWithinLimits();
  f.angle = sidbEdit1[9]->TakeValueWithinLimits();
  // Field 7 answers for both retractions, because the constructor switches 7 and 8 together. On
  // refusal the dialog stays open with the focus on the angle.
  if (!AcceptRotationFields(f, sidbEdit1[7]->isEnabled())) {
    ShowMessageBox(LoadResText(texts::kAngleOutOfRange), kMbOk | kMbIconStop,
                   FormatResText1(texts::kNoticeTitle, kProductName));
    sidbEdit1[9]->setFocus();
    return;
  }
  done(QDialog::Accepted);
}
