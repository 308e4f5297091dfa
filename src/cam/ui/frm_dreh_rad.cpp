// The turning stock window over its model.
#include "cam/ui/frm_dreh_rad.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "cam/techno/turning_stock.h"
#include "platform_qt/controls/numeric_edit.h"

namespace {

// Shows the three stock dimensions of a model and writes them back on OK. The layout names the
// controls, the base window creates them, and the constructor fetches them by the same names.
// Leaving a field lets the model react; OK, cancel and the close box all end through CloseQuietly,
// whose flag becomes the result of Run.
const std::vector<TechnoFrameLayout>& Layouts() {
  static const std::vector<TechnoFrameLayout> kLayouts = {
      {"fraRohteil",
       "",
       {{"Label1(0)", "sidbEdit1(0)", "Label2(0)"},
        {"Label1(1)", "sidbEdit1(1)", "Label2(1)"},
        {"Label1(2)", "sidbEdit1(2)", "Label2(2)"}}},
  };
  return kLayouts;
}

TechnoDialogModel LoadedModel() {
  TechnoDialogModel m = MakeDrehRadModel();
  DrehRadFormLoad(m);
  return m;
}

}  // namespace

FrmDrehRad::FrmDrehRad(float workAreaAlongAxis, QWidget* owner)
    : DrehRadModelHolder{LoadedModel()},
      TechnoWindow(model, Layouts(), {"comOK", "comCancel"}, owner),
      workArea_(workAreaAlongAxis) {
  // The names must match those in Layouts exactly: for i = 0, "Label1(" and "0)" join to
  // "Label1(0)". The casts are unchecked, so the control type must fit too.
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i) + ")";
    Label1[i] = static_cast<QLabel*>(Control("Label1(" + n));
    Label2[i] = static_cast<QLabel*>(Control("Label2(" + n));
    sidbEdit1[i] = static_cast<NumericEdit*>(Control("sidbEdit1(" + n));
  }
  comOK = static_cast<QPushButton*>(Control("comOK"));
  comCancel = static_cast<QPushButton*>(Control("comCancel"));
  comOK->setDefault(true);
  comCancel->setAutoDefault(false);
}

std::string FrmDrehRad::Title() const { return model.Caption("frmDrehRad"); }

bool FrmDrehRad::Run() {
  // The model is brought up to date with the work area before Refresh shows it and the modal loop
  // starts.
  DrehRadActivate(model, workArea_);
  Refresh();
  AfterEvent();
  return exec() == QDialog::Accepted;
}

void FrmDrehRad::FieldLeft(const std::string& name) {
  for (int i = 0; i < 3; ++i)
    if (name == DrehRadField(i)) DrehRadFieldLostFocus(model, i);
}

void FrmDrehRad::ButtonClicked(const std::string& name) {
  if (name == "comOK") {
    // A field still being typed in is taken as it stands.
    for (int i = 0; i < 3; ++i)
      if (sidbEdit1[i]->TakeText()) model.SetValue(DrehRadField(i), sidbEdit1[i]->Value());
    DrehRadOk(model);
    CloseQuietly(true);
  } else if (name == "comCancel") {
    CloseQuietly(false);
  }
}

void FrmDrehRad::closeEvent(QCloseEvent* event) {
  // The event is refused so that closing takes the same way as cancelling.
  event->ignore();
  CloseQuietly(false);
}

// QDialog calls this for Escape, which thus also counts as cancel.
void FrmDrehRad::reject() { CloseQuietly(false); }
