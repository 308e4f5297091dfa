// The small modal dialog that asks for a toolbar's name; frmNewToolbar and
// frmRenameToolbar are its two faces. OK refuses an empty name and one a band
// already carries; Cancel and the window frame hand back the empty text.
#pragma once
#include <QDialog>
#include <string>

#include "platform/commandbar/command_bar_model.h"

class QLabel;
class QLineEdit;
class QPushButton;

class ToolbarNameDialog : public QDialog {
 public:
  ToolbarNameDialog(int32_t captionId, int32_t labelId, bool selectOnFocus, QWidget* parent);

  QLabel* Label1;
  QLineEdit* txtToolbarName;
  QPushButton* btnOk;
  QPushButton* btnCancel;

  const std::string& ToolbarName() const { return toolbarName_; }
  void btnOk_Click();
  void btnCancel_Click();

 protected:
  // Shows the dialog modally over owner for the bar's bands.
  void ShowFor(CommandBarModel* targetActiveBar, QWidget* ownerForm);
  // Escape and the window frame count as Cancel.
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  CommandBarModel* TargetActiveBar = nullptr;
  std::string toolbarName_;

 private:
  bool selectOnFocus_;
};

class frmNewToolbar : public ToolbarNameDialog {
 public:
  explicit frmNewToolbar(QWidget* parent = nullptr);
  void ShowNewToolbar(CommandBarModel* targetActiveBar, QWidget* ownerForm) { ShowFor(targetActiveBar, ownerForm); }
  void SetToolbarName(const std::string& name) { toolbarName_ = name; }
};

class frmRenameToolbar : public ToolbarNameDialog {
 public:
  explicit frmRenameToolbar(QWidget* parent = nullptr);
  void RenameToolbar(CommandBarModel* targetActiveBar, QWidget* ownerForm) { ShowFor(targetActiveBar, ownerForm); }
  // Also puts the name into the text box.
  void SetToolbarName(const std::string& name);
};
