// The technology defaults dialog over its model.
#include "cam/ui/frm_techno_rel7_def.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

#include "cam/techno/techno_rel7.h"
#include "cam/techno/techno_rel7_def.h"
#include "cam/ui/frm_techno_rel7.h"
#include "platform_qt/controls/caption_box.h"
#include "platform_qt/controls/check_3d.h"
#include "platform_qt/controls/numeric_edit.h"

FrmTechnoRel7Def::FrmTechnoRel7Def(QWidget* owner)
    : TechnoEditWindow(frmTechnoRel7Def, TechnoRel7Layouts(), owner) {
  const auto at = [this](const std::string& n) { return Control(n); };
  const auto ix = [](const char* n, int i) { return std::string(n) + "(" + std::to_string(i) + ")"; };
  TabStrip1 = static_cast<QTabBar*>(at("TabStrip1"));
  fraAllgemein = static_cast<QGroupBox*>(at("fraAllgemein"));
  for (int i = 0; i < 5; ++i) fraTabStrip[i] = static_cast<QGroupBox*>(at(ix("fraTabStrip", i)));
  for (int i = 0; i < 2; ++i) {
    Command2[i] = static_cast<QPushButton*>(at(ix("Command2", i)));
    silgEdit1[i] = static_cast<NumericEdit*>(at(ix("silgEdit1", i)));
  }
  for (int i = 0; i < 5; ++i) silgEdit3[i] = static_cast<NumericEdit*>(at(ix("silgEdit3", i)));
  Command1 = static_cast<QPushButton*>(at("Command1"));
  Command4 = static_cast<QPushButton*>(at("Command4"));
  Command5 = static_cast<QPushButton*>(at("Command5"));
  sidbNewVG = static_cast<NumericEdit*>(at("sidbNewVG"));
  sidbRHTiefe = static_cast<NumericEdit*>(at("sidbRHTiefe"));
  sidbRHTeilZust = static_cast<NumericEdit*>(at("sidbRHTeilZust"));
  sidbEdit2 = static_cast<NumericEdit*>(at("sidbEdit2"));
  silgHelixRadPercent = static_cast<NumericEdit*>(at("silgHelixRadPercent"));
  sivbLB1 = static_cast<QLabel*>(at("sivbLB1"));
  for (int i = 0; i < 16; ++i) Label1[i] = static_cast<QLabel*>(at(ix("Label1", i)));
  for (int i = 0; i < 8; ++i) {
    chkRelVor[i] = static_cast<Check3D*>(at(ix("chkRelVor", i)));
    chkRelNach[i] = static_cast<Check3D*>(at(ix("chkRelNach", i)));
  }
  chkManuell = static_cast<Check3D*>(at("chkManuell"));
  chkUseHelix = static_cast<Check3D*>(at("chkUseHelix"));
  Refresh();
}

std::string FrmTechnoRel7Def::Title() const { return TechnoRel7DefCaption(); }

TechnoEditTarget FrmTechnoRel7Def::Target() const { return TechnoRel7DefTarget(); }

void FrmTechnoRel7Def::Ok() {
  // The field being edited was stored when the button took the focus.
  if (TechnoRel7DefSave()) CloseQuietly(true);
  else AfterEvent();
}

void FrmTechnoRel7Def::reject() {
  // "Abbrechen", Escape and the close box leave the defaults as they were.
  TechnoRel7DefCancel();
  CloseQuietly(false);
}

void ShowTechnoDefaultsDialog(QWidget* owner) {
  TechnoRel7DefFormLoad();
  FrmTechnoRel7Def window(owner);
  // Filled and sized before it is centred over the main window.
  window.adjustSize();
  if (owner != nullptr) window.move(owner->frameGeometry().center() - window.rect().center());
  window.exec();
}
