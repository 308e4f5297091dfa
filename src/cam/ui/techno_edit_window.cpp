// The technology windows on the standard field handlers.
#include "cam/ui/techno_edit_window.h"

#include <QCloseEvent>

#include "cam/techno/techno_rel7.h"

TechnoEditWindow::TechnoEditWindow(TechnoDialogModel& model, const std::vector<TechnoFrameLayout>& layouts,
                                   QWidget* owner)
    : TechnoWindow(model, layouts, {"Command2(0)", "Command2(1)", "Command5"}, owner) {}

void TechnoEditWindow::CheckClicked(const std::string& name, bool on) {
  // The 3D box's value: -1 checked.
  TechnoCheckClick(Target(), name, on ? -1 : 0);
}

void TechnoEditWindow::OptionClicked(const std::string&, int16_t index) { TechnoOptSpindleDirClick(Target(), index); }

void TechnoEditWindow::FieldLeft(const std::string& name) { TechnoFieldLostFocus(Target(), name); }

void TechnoEditWindow::ButtonClicked(const std::string& name) {
  if (name == "Command2(0)") Ok();
  else if (name == "Command2(1)") reject();
  else if (name == "Command5") TechnoRel7Help();
  // The machining database's windows come with the tools area.
  else TechnoRel7DatabaseButton(name == "Command1" ? "frmDBWSuchen" : "frmDBPrivat");
}

void TechnoEditWindow::HelpKey(int shift) { TechnoRel7KeyDown(112, shift); }

void TechnoEditWindow::reject() { CloseQuietly(false); }

void TechnoEditWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  reject();
}
