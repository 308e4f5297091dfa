// The dispensing element dialog over its model.
#include "cam/ui/frm_techno_add_dispense.h"

#include <QLabel>
#include <QPushButton>

#include "cam/techno/techno_add_dispense.h"
#include "platform_qt/controls/check_3d.h"
#include "platform_qt/controls/numeric_edit.h"

namespace {

const std::vector<TechnoFrameLayout>& Layouts() {
  static const std::vector<TechnoFrameLayout> kLayouts = {
      {"Frame1(0)",
       "",
       {{"Label1(0)", "silgTechNummer"},
        {"Label1(1)", "chkDosRel*6"},
        {"Label1(2)", "silgSaugZeit"},
        {"Label1(3)", "chkSaugRel*6"},
        {"chkRegeln"}}},
  };
  return kLayouts;
}

}  // namespace

FrmTechnoAddDispense::FrmTechnoAddDispense(QWidget* owner)
    : TechnoWindow(frmTechnoAddDispense, Layouts(), {"Command1(0)", "Command1(1)"}, owner) {
  const auto ix = [](const char* n, int i) { return std::string(n) + "(" + std::to_string(i) + ")"; };
  for (int i = 0; i < 4; ++i) Label1[i] = static_cast<QLabel*>(Control(ix("Label1", i)));
  silgTechNummer = static_cast<NumericEdit*>(Control("silgTechNummer"));
  silgSaugZeit = static_cast<NumericEdit*>(Control("silgSaugZeit"));
  for (int i = 0; i < 6; ++i) {
    chkDosRel[i] = static_cast<Check3D*>(Control(ix("chkDosRel", i)));
    chkSaugRel[i] = static_cast<Check3D*>(Control(ix("chkSaugRel", i)));
  }
  chkRegeln = static_cast<Check3D*>(Control("chkRegeln"));
  for (int i = 0; i < 2; ++i) Command1[i] = static_cast<QPushButton*>(Control(ix("Command1", i)));
  Refresh();
}

std::string FrmTechnoAddDispense::Title() const { return TechnoAddDispenseCaption(); }

void FrmTechnoAddDispense::CheckClicked(const std::string& name, bool on) {
  if (record_ != nullptr) TechnoAddDispenseCheckClick(*record_, name, on ? 1 : 0);
}

void FrmTechnoAddDispense::FieldLeft(const std::string& name) {
  if (record_ != nullptr) TechnoAddDispenseFieldLostFocus(*record_, name);
}

void FrmTechnoAddDispense::ButtonClicked(const std::string& name) {
  if (name == "Command1(1)") {
    reject();
  } else if (TechnoAddDispenseOkChecks()) {
    CloseQuietly(true);
  } else {
    AfterEvent();
  }
}

void FrmTechnoAddDispense::reject() { CloseQuietly(false); }

bool FrmTechnoAddDispense::Run(AddTechnoRecord& record) {
  record_ = &record;
  FillDispenseRelayChecks(record);
  model_.focus = "silgTechNummer";
  Refresh();
  show();
  AfterEvent();
  const bool ok = exec() == QDialog::Accepted;
  record_ = nullptr;
  return ok;
}
