// The dialogs the drawing commands open, as far as their windows exist: the
// text windows, the standard, thread-milling, turning and STL milling
// technology dialogs and the dispensing element dialog. The others say they
// are not available yet and cancel, as
// the neutral entry points do.
#pragma once
#include <memory>

#include "drawing/commands/element_dialogs.h"

class FrmTechnoAddDispense;
class FrmTechnoGewinde;
class FrmTechnoRel7;
class FrmTechnoZudida;
class FrmTechnoZudidaGewinde;
class QWidget;
class TextWindows;

class ProgramElementDialogs final : public ElementDialogs {
 public:
  ProgramElementDialogs();
  ~ProgramElementDialogs() override;
  // The start-up's hidden dialogs: the technology dialogs' load and
  // frmTechnoRel7's window, owned by the main window.
  void Load(QWidget* owner);
  void Unload();
  // The text windows, loaded with the main window (the program owns them).
  void SetTextWindows(TextWindows* windows) { textWindows_ = windows; }

  bool EditText(TextEditorCall& call) override;

  bool EditTechno() override;
  bool EditAddTechno() override;

 private:
  std::unique_ptr<FrmTechnoRel7> rel7_;
  std::unique_ptr<FrmTechnoGewinde> thread_;
  std::unique_ptr<FrmTechnoZudida> turning_;
  std::unique_ptr<FrmTechnoZudidaGewinde> turningThread_;
  std::unique_ptr<FrmTechnoAddDispense> dispense_;
  // The STL milling dialog is made afresh at each opening.
  QWidget* owner_ = nullptr;
  TextWindows* textWindows_ = nullptr;
};
