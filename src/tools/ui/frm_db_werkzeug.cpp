// frmDBWerkzeug: one machining record.
#include "tools/ui/frm_db_werkzeug.h"

#include <QFormLayout>
#include <algorithm>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "core/services/ui_services.h"
#include "core/text/number_format.h"
#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "tools/db/machining_db.h"

namespace {

double Num(const QLineEdit* e) { return ReadDbNumber(e->text().toStdString()); }
QString Fixed2(double v) { return QString::fromStdString(FormatFixed2(static_cast<float>(v))); }
// Rounds halves to even and limits to int32. Together with a factor of 100 it gives the stored
// hundredths: 0.05 becomes 5.
int32_t R(double v) { return SaturateToInt32(RoundHalfEven(v)); }

}  // namespace

// Builds the form for changing record gDbRecordId or for entering a new one. The kind code is
// copied into kind_ at the start: its tens digit is the material kind and its units digit the tool
// kind, so 34 means material kind 3 and tool kind 4. The norm values lead to the work values by
// calculation; which of the two groups can be edited is switched by SetNormActive.
frmDBWerkzeug::frmDBWerkzeug(QWidget* owner, bool modify, bool allDiameters)
    : QDialog(owner), modify_(modify), kind_(gDbKindCode) {
  setObjectName("frmDBWerkzeug");
  auto edit = [this](const char* name, int length) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setMaxLength(length);
    return e;
  };
  txtVc = edit("txtVc", 4);
  txtfz = edit("txtfz", 4);
  txts = edit("txts", 4);
  txtz = edit("txtz", 2);
  txtDach = edit("txtDach", 6);
  txtWinkel = edit("txtWinkel", 6);
  txtVorschub = edit("txtVorschub", 4);
  txtZustellung = edit("txtZustellung", 6);
  txtDrehzahl = edit("txtDrehzahl", 6);
  txtDrehstufe = edit("txtDrehstufe", 1);
  txtDrehU = edit("txtDrehU", 3);
  txtMaterial = edit("txtMaterial", 40);
  txtWerkzeug = edit("txtWerkzeug", 40);
  txtBemerkung = edit("txtBemerkung", 80);
  for (QLineEdit* e : {txtVc, txtfz, txts, txtz, txtDach, txtWinkel, txtVorschub, txtZustellung, txtDrehzahl,
                       txtDrehstufe, txtDrehU})
  {
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(64);
  }
  cboD = new QComboBox(this);
  cboD->setEditable(true);
  for (const char* d : {"0.8", "1.0", "2.0", "3.0"}) cboD->addItem(d);
  // Offered for new records only; comOK_Click then stores one record per diameter.
  if (allDiameters) cboD->addItem(ResQ(texts::kAllChoice));
  // Preselects the third entry, 2.0.
  cboD->setCurrentIndex(2);
  cboTyp = new QComboBox(this);
  // The order of the entries matters: the index goes into the calculation as the type and also
  // picks the factor in spindles.factor.
  for (int id = 3106; id <= 3109; ++id) cboTyp->addItem(ResQ(id));
  cboSpindel = new QComboBox(this);
  // The index is stored in the record as the spindle, so this order is part of the data.
  for (int id = 3110; id <= 3113; ++id) cboSpindel->addItem(ResQ(id));
  chkWerte = new QCheckBox(ResQ(texts::kAdjustValues), this);
  // The setting lives in a global, so the next editor opens with the last choice, even after a
  // cancel.
  chkWerte->setChecked(gDbEditorAdaptValues);
  connect(chkWerte, &QCheckBox::toggled, this, [](bool on) { gDbEditorAdaptValues = on; });
  comCng = new QPushButton(ResQ(texts::kSwitchInput), this);
  comOK = new QPushButton(ResQ(texts::kOkButton), this);
  comCancel = new QPushButton(ResQ(texts::kCancel), this);

  auto* norm = new QGroupBox(ResQ(texts::kStandardOrTableValues), this);
  auto* ng = new QGridLayout(norm);
  // Each logical column takes three grid columns for label, field and unit: column 2 occupies 6, 7
  // and 8. The check box below is therefore placed at 6 with a span of 3.
  auto cell = [](QGridLayout* g, int row, int col, const QString& label, QWidget* w, const QString& unit) {
    g->addWidget(new QLabel(label), row, col * 3);
    g->addWidget(w, row, col * 3 + 1);
    if (!unit.isEmpty()) g->addWidget(new QLabel(unit), row, col * 3 + 2);
  };
  cell(ng, 0, 0, "Vc", txtVc, ResQ(texts::kMetresPerMinuteUnit));
  cell(ng, 0, 1, "fz", txtfz, ResQ(texts::kMmPerToothRevolutionUnit));
  cell(ng, 0, 2, ResQ(texts::kStepDown), txts, ResQ(texts::kMmBracket));
  cell(ng, 0, 3, ResQ(texts::kTeeth), txtz, "");
  cell(ng, 1, 0, ResQ(texts::kDiameterLabel), cboD, ResQ(texts::kMmBracket));
  cell(ng, 1, 1, ResQ(texts::kRoof), txtDach, ResQ(texts::kDegreesUnit));
  cell(ng, 1, 2, ResQ(texts::kAngle), txtWinkel, ResQ(texts::kDegreesUnit));
  cell(ng, 2, 0, ResQ(texts::kZarnType), cboTyp, "");
  cell(ng, 2, 1, ResQ(texts::kSpindleType), cboSpindel, "");
  ng->addWidget(chkWerte, 2, 6, 1, 3);
  auto* work = new QGroupBox(ResQ(texts::kCalculatedOrExperienceData), this);
  auto* wg = new QGridLayout(work);
  cell(wg, 0, 0, ResQ(texts::kFeed), txtVorschub, ResQ(texts::kTenthMmPerSecondUnit));
  cell(wg, 0, 1, ResQ(texts::kStepDown), txtZustellung, ResQ(texts::kMmBracket));
  cell(wg, 1, 0, ResQ(texts::kRpmLabel), txtDrehzahl, ResQ(texts::kRevolutionsPerMinuteUnit));
  cell(wg, 1, 1, ResQ(texts::kSpeedStepLabel), txtDrehstufe, "");
  cell(wg, 1, 2, ResQ(texts::kUAxisSpeedLabel), txtDrehU, "");
  auto* desc = new QGroupBox(ResQ(texts::kDescriptions), this);
  auto* dg = new QGridLayout(desc);
  cell(dg, 0, 0, ResQ(texts::kMaterialLabel), txtMaterial, "");
  cell(dg, 0, 1, ResQ(texts::kToolLabel), txtWerkzeug, "");
  dg->addWidget(new QLabel(ResQ(texts::kRemark)), 1, 0);
  dg->addWidget(txtBemerkung, 1, 1, 1, 5);
  auto* top = new QGridLayout(this);
  top->addWidget(norm, 0, 0, 1, 3);
  top->addWidget(comCng, 1, 0);
  top->addWidget(work, 2, 0, 1, 3);
  top->addWidget(desc, 3, 0, 1, 3);
  top->addWidget(comOK, 4, 1);
  top->addWidget(comCancel, 4, 2);

  connect(comCng, &QPushButton::clicked, this, [this] { comCng_Click(); });
  connect(comOK, &QPushButton::clicked, this, [this] { comOK_Click(); });
  connect(comCancel, &QPushButton::clicked, this, &QDialog::reject);

  // The caption names the kind; private records have no norm values.
  const int16_t code = kind_;
  std::string caption;
  MachiningRecord r;
  // A change whose record cannot be found is treated like missing data: the caption comes from the
  // kind code and the fields stay blank.
  const bool found = modify_ && gMachiningDb && gMachiningDb->Find(gDbRecordId, r);
  const int32_t mk = found ? r.materialKind : code / 10;
  const int32_t tk = found ? r.toolKind : code % 10;
  // Material kinds 1 to 5 use texts 4413 to 4417 and tool kinds 1 to 5 use 4418 to 4422. Code 23
  // thus joins 4414 and 4420; a material kind outside 1 to 5 gives the caption for private
  // records.
  caption = mk >= 1 && mk <= 5 ? LoadResText(4412 + mk) : LoadResText(texts::kPrivate);
  if (mk >= 1 && mk <= 5 && tk >= 1 && tk <= 5) caption += LoadResText(4417 + tk);
  setWindowTitle(QString::fromStdString(caption));
  // A material kind of 1 to 5 starts with the norm values open. Other records start with the work
  // values open, including the U axis speed whatever the tool kind, and the switch button is
  // disabled for them.
  SetNormActive(mk >= 1 && mk <= 5, true);
  comCng->setEnabled(mk >= 1 && mk <= 5);
  if (found) {
    // Vc, teeth, speed, stage and U axis speed are stored as they are; the other numbers are
    // hundredths, so fz 5 appears as 0.05 and a diameter of 80 as 0.8.
    txtVc->setText(QString::number(r.vc));
    txtfz->setText(Fixed2(r.fz / 100.0));
    txts->setText(Fixed2(r.s / 100.0));
    txtz->setText(QString::number(r.z));
    cboD->setEditText(QString::fromStdString(FormatFixed1(static_cast<float>(r.d) / 100.0f)));
    txtDach->setText(Fixed2(r.dach / 100.0));
    txtWinkel->setText(Fixed2(r.winkel / 100.0));
    txtDrehzahl->setText(QString::number(r.rpm));
    txtDrehstufe->setText(QString::number(r.stage));
    txtVorschub->setText(QString::number(r.feed / 100.0));
    txtZustellung->setText(Fixed2(r.infeed / 100.0));
    txtDrehU->setText(QString::number(r.drehU));
    // A stored spindle outside the four entries shows the first one instead of an empty box.
    cboSpindel->setCurrentIndex(r.spindle >= 0 && r.spindle <= 3 ? r.spindle : 0);
    txtMaterial->setText(QString::fromStdString(r.material));
    txtWerkzeug->setText(QString::fromStdString(r.tool));
    txtBemerkung->setText(QString::fromStdString(r.remark));
  } else if (!modify_) {
    // A new record starts without a diameter, although the box had one preselected, so the user
    // has to choose: comOK_Click refuses an empty one.
    cboD->setEditText("");
  }
  adjustSize();
}

// Opens one group and locks the other, so exactly one of them can be typed into. The U axis speed
// is stricter than its group: it also needs tool kind 4, unless uOfEveryKind is set.
void frmDBWerkzeug::SetNormActive(bool norm, bool uOfEveryKind) {
  for (QWidget* w : std::initializer_list<QWidget*>{txtVc, txtfz, txts, txtz, txtDach, txtWinkel, cboTyp, cboSpindel,
                                                    chkWerte})
    w->setEnabled(norm);
  for (QWidget* w : {txtVorschub, txtZustellung, txtDrehzahl, txtDrehstufe}) w->setEnabled(!norm);
  txtDrehU->setEnabled(!norm && (uOfEveryKind || kind_ % 10 == 4));
}

// Tool kind 1 is drilling, so codes such as 11 and 21 count.
bool frmDBWerkzeug::Drilling() const { return kind_ % 10 == 1; }

// Collects the formula's input from the fields. The diameter is a parameter and not read from the
// box, because one input may be calculated for several diameters in turn.
CuttingData frmDBWerkzeug::Cutting(double d) const {
  CuttingData in;
  in.vc = Num(txtVc);
  in.d = d;
  in.fz = Num(txtfz);
  in.z = Num(txtz);
  in.s = Num(txts);
  in.spindle = cboSpindel->currentIndex();
  in.zarnType = cboTyp->currentIndex();
  in.adapt = chkWerte->isChecked();
  in.drilling = Drilling();
  return in;
}

void frmDBWerkzeug::comCng_Click() {
  // Whether txtVc is enabled tells which group is open. Going back to the norm values only unlocks
  // them and changes no number; going to the work values also recalculates them.
  if (!txtVc->isEnabled()) {
    SetNormActive(true);
    return;
  }
  SetNormActive(false);
  // Without a cutting speed or a diameter there is nothing to calculate, and the work values stay
  // as they are for typing.
  if (Num(txtVc) == 0 || cboD->currentText().isEmpty()) return;
  const double d =
      cboD->currentText() == ResQ(texts::kAllChoice) ? 0.8 : ReadDbNumber(cboD->currentText().toStdString());
  const auto v = ComputeFromCuttingData(Cutting(d), spindles);
  if (!v) return;
  // Only the first spindle entry has a speed stage; for the others the field is emptied.
  txtDrehstufe->setText(cboSpindel->currentIndex() == 0 ? QString::number(v->stage) : QString());
  txtZustellung->setText(Fixed2(v->infeed));
  txtVorschub->setText(QString::number(v->feed));
  txtDrehzahl->setText(QString::number(v->rpm));
  QPalette p = txtDrehzahl->palette();
  // Red marks a speed outside the spindle's range. The normal colour is set explicitly as well, or
  // the red of an earlier calculation would remain.
  p.setColor(QPalette::Text, v->rpmOutOfRange ? QColor(255, 0, 0) : palette().color(QPalette::Text));
  txtDrehzahl->setPalette(p);
}

// Fills the record for one diameter, either from the formula or from the typed work values. Ids
// and kinds are not set here, the caller adds them.
bool frmDBWerkzeug::RecordOf(double d, MachiningRecord& r) {
  // The field contents decide, not which group is open. Vc and the teeth count by their whole
  // part, so a Vc of 0.9 counts as 0 and the typed work values are taken.
  const bool normMode = SaturateToInt16(WholePart(Num(txtVc))) != 0 && Num(txtfz) != 0 &&
                        SaturateToInt16(WholePart(Num(txtz))) != 0;
  const int32_t typedStage = R(Num(txtDrehstufe));
  if (normMode) {
    const auto v = ComputeFromCuttingData(Cutting(d), spindles);
    if (!v) return false;
    const bool adapt = chkWerte->isChecked();
    r.vc = SaturateToInt32(WholePart(Num(txtVc)));
    r.fz = R(Num(txtfz) * 100);
    r.z = SaturateToInt32(WholePart(Num(txtz)));
    r.rpm = v->rpm;
    // The clamp keeps the index within the four factors, also when the box has no selection and
    // returns -1.
    const float factor = spindles.factor[std::clamp(cboTyp->currentIndex(), 0, 3)];
    if (modify_) {
      // A changed record: drilling at 150, adapted feeds from the whole
      // formula feed, the stage as typed.
      double feed = Drilling() ? 150 : SaturateToInt16(RoundHalfEven(v->formulaFeed));
      // Rounds the formula feed first, then the product, and caps at 250. With a factor of 0.5, a
      // feed of 300.4 becomes 300 and then 150; with a factor of 1 it would be capped to 250 and
      // stored as 25000.
      if (!Drilling() && adapt) feed = std::min(250, R(factor * R(v->formulaFeed)));
      r.feed = R(feed * 100);
      r.stage = typedStage;
    } else {
      // A new record: no feed for drilling; adapted feeds whole and capped
      // with the stage of the limited speed, else the formula's fraction and
      // the stage as typed.
      const double feed = Drilling() ? 0 : v->formulaFeed;
      if (adapt) {
        // Here the unrounded feed is multiplied, unlike in the change branch, so the two can
        // differ by one: 2.6 with a factor of 0.5 gives 1 here and 2 there.
        r.feed = 100 * std::min(250, R(static_cast<float>(feed) * factor));
        r.stage = cboSpindel->currentIndex() == 0 ? SpeedStage(v->rpm) : 0;
      } else {
        r.feed = R(feed * 100);
        r.stage = typedStage;
      }
    }
    r.infeed = R(v->infeed * 100);
  } else {
    // Typed values are stored without calculation; the feed and the infeed become hundredths, the
    // speed and the stage whole numbers.
    r.rpm = R(Num(txtDrehzahl));
    r.feed = R(Num(txtVorschub) * 100);
    r.infeed = R(Num(txtZustellung) * 100);
    r.stage = typedStage;
  }
  // These fields are stored in both modes, so norm values that were incomplete for the formula are
  // partly kept. The diameter comes from the parameter, 0.8 being stored as 80.
  r.s = R(Num(txts) * 100);
  r.d = R(d * 100);
  r.dach = R(Num(txtDach) * 100);
  r.winkel = R(Num(txtWinkel) * 100);
  r.material = txtMaterial->text().trimmed().toStdString();
  r.tool = txtWerkzeug->text().trimmed().toStdString();
  r.remark = txtBemerkung->text().trimmed().toStdString();
  r.spindle = cboSpindel->currentIndex();
  r.drehU = R(Num(txtDrehU));
  return true;
}

// True means refused, after the message has been shown and the focus moved to the field to
// correct. The record passes when FirstOutOfRange16 names no field and the stage lies between 0
// and 6.
bool frmDBWerkzeug::Refused(const MachiningRecord& r) {
  const std::string field = FirstOutOfRange16(r);
  if (field.empty() && r.stage >= 0 && r.stage <= 6) return false;
  ShowMessageBox(LoadResText(texts::kOutOfRange), kMbOk, FormatResText1(texts::kErrorTitle, kProductName));
  // Translates the reported name into its field. The diameter is handled apart because it is a
  // combo box; a name without an entry here, or a bad stage, leads to the stage field.
  QLineEdit* focus = field == "vc" ? txtVc : field == "fz" ? txtfz : field == "S" ? txts : field == "Z" ? txtz : nullptr;
  if (field == "D") cboD->setFocus();
  else if (focus != nullptr) focus->setFocus();
  else txtDrehstufe->setFocus();
  return true;
}

// Checks the input, builds the records and stores them; the dialog closes only when everything was
// stored. All records are built and checked before the first one is written, so a refused diameter
// leaves the database untouched.
void frmDBWerkzeug::comOK_Click() {
  if (!gMachiningDb) return;
  const QString dText = cboD->currentText().trimmed();
  if (dText.isEmpty()) {
    ShowMessageBox(LoadResText(texts::kToolDiameterMissing), kMbOk, FormatResText1(texts::kErrorTitle, kProductName));
    return;
  }
  std::vector<double> diameters;
  // The choice of all diameters counts only for a new record. A change therefore always yields
  // exactly one record, which the update below relies on.
  if (dText == ResQ(texts::kAllChoice) && !modify_) diameters = {0.8, 1.0, 2.0, 3.0};
  else diameters = {ReadDbNumber(dText.toStdString())};
  if (diameters.size() == 1 && diameters[0] == 0) {
    ShowMessageBox(LoadResText(texts::kToolDiameterMustBePositive), kMbOk,
                   FormatResText1(texts::kErrorTitle, kProductName));
    return;
  }
  std::vector<MachiningRecord> records;
  for (double d : diameters) {
    MachiningRecord r;
    RecordOf(d, r);
    if (Refused(r)) return;
    // Splits the kind code taken when the editor opened: 34 gives material kind 3 and tool kind 4,
    // and 60 gives 6 and 0.
    r.materialKind = kind_ / 10;
    r.toolKind = kind_ % 10;
    records.push_back(r);
  }
  if (modify_) {
    MachiningRecord old;
    records[0].id = gDbRecordId;
    // Looks the record up before updating, so one that was deleted while the editor was open is
    // reported as not saved.
    if (!gMachiningDb->Find(gDbRecordId, old) || !gMachiningDb->Update(records[0])) {
      ShowMessageBox(LoadResText(texts::kMachiningDataNotSaved), kMbOk,
                     FormatResText1(texts::kErrorTitle, kProductName));
      return;
    }
  } else {
    for (const MachiningRecord& r : records) {
      if (gMachiningDb->Insert(r) == 0) {
        ShowMessageBox(LoadResText(texts::kMachiningDataNotSaved), kMbOk,
                       FormatResText1(texts::kErrorTitle, kProductName));
        return;
      }
    }
  }
  accept();
}
