// The new and rename toolbar dialogs.
#include "ui/ui/toolbar_name_dialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "ui/toolbar_rules.h"

// Asks for a toolbar name in a modal dialog and keeps the answer for the caller to read once it
// has closed. A derived class picks the texts and the starting name, then ShowFor sets the bar to
// check against and blocks until OK or Cancel. OK stores the name only after CheckToolbarName
// accepts it, while Cancel stores the empty text, so callers test the name and not a dialog
// result.
ToolbarNameDialog::ToolbarNameDialog(int32_t captionId, int32_t labelId, bool selectOnFocus, QWidget* parent)
    : QDialog(parent), selectOnFocus_(selectOnFocus) {
  setWindowTitle(QString::fromStdString(LoadResText(captionId)));
  Label1 = new QLabel(QString::fromStdString(LoadResText(labelId)), this);
  Label1->setObjectName("Label1");
  txtToolbarName = new QLineEdit(this);
  txtToolbarName->setObjectName("txtToolbarName");
  Label1->setBuddy(txtToolbarName);
  btnOk = new QPushButton(QString::fromStdString(LoadResText(texts::kOkButton)), this);
  btnOk->setObjectName("btnOk");
  btnOk->setDefault(true);
  btnCancel = new QPushButton(QString::fromStdString(LoadResText(texts::kCancel)), this);
  btnCancel->setObjectName("btnCancel");
  auto* layout = new QGridLayout(this);
  layout->addWidget(Label1, 0, 0, 1, 2);
  layout->addWidget(txtToolbarName, 1, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons, 2, 0, 1, 2);
  setMinimumWidth(320);
  connect(btnOk, &QPushButton::clicked, this, &ToolbarNameDialog::btnOk_Click);
  connect(btnCancel, &QPushButton::clicked, this, &ToolbarNameDialog::btnCancel_Click);
  txtToolbarName->installEventFilter(this);
}

void ToolbarNameDialog::ShowFor(CommandBarModel* targetActiveBar, QWidget* ownerForm) {
  TargetActiveBar = targetActiveBar;
  // The flags are passed along because setParent without them clears the window flags and would
  // turn the dialog into an embedded child widget.
  if (ownerForm != nullptr && parentWidget() != ownerForm) setParent(ownerForm, windowFlags());
  setModal(true);
  txtToolbarName->setFocus();
  exec();
}

void ToolbarNameDialog::btnOk_Click() {
  // Stands in when no bar was given: the empty-name check still works, and no caption can clash.
  static const CommandBarModel kNoBands;
  std::string accepted;
  const int32_t refusal = CheckToolbarName(TargetActiveBar != nullptr ? *TargetActiveBar : kNoBands,
                                           txtToolbarName->text().toStdString(), accepted);
  // A refused name leaves the dialog open and toolbarName_ as it was.
  if (refusal != 0) {
    ShowMessageBox(LoadResText(refusal), kMbIconExclamation, kProductName);
    txtToolbarName->setFocus();
    return;
  }
  toolbarName_ = accepted;
  done(QDialog::Accepted);
}

void ToolbarNameDialog::btnCancel_Click() {
  // The empty result stands, whatever the window system does while the
  // dialog goes.
  toolbarName_.clear();
  // Calls done() and not reject(), because reject() leads back here and would recurse without end.
  done(QDialog::Rejected);
}

void ToolbarNameDialog::reject() { btnCancel_Click(); }

bool ToolbarNameDialog::eventFilter(QObject* watched, QEvent* event) {
  if (selectOnFocus_ && watched == txtToolbarName && event->type() == QEvent::FocusIn)
    // After the focus event, or a mouse press would place the caret again.
    QTimer::singleShot(0, txtToolbarName, [edit = txtToolbarName] { edit->selectAll(); });
  return QDialog::eventFilter(watched, event);
}

frmNewToolbar::frmNewToolbar(QWidget* parent) : ToolbarNameDialog(3066, 3067, true, parent) {
  setObjectName("frmNewToolbar");
  // The proposal goes only into the text box; toolbarName_ stays empty until OK accepts it.
  txtToolbarName->setText(QString::fromStdString(LoadResText(texts::kPrivateToolbar1)));
}

frmRenameToolbar::frmRenameToolbar(QWidget* parent) : ToolbarNameDialog(3071, 3072, false, parent) {
  setObjectName("frmRenameToolbar");
}

void frmRenameToolbar::SetToolbarName(const std::string& name) {
  // The result already holds the old name while the dialog is open, which is why Cancel has to
  // clear it.
  toolbarName_ = name;
  txtToolbarName->setText(QString::fromStdString(name));
}
