// The parameter dialogs' shared frame.
#include "cam/ui/parameter_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>

#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/ui/qt_ui_services.h"
#include "platform_qt/controls/numeric_edit.h"

namespace {

constexpr int32_t kTextOutOfRange = 4375;
constexpr int32_t kTextErrorTitle = 3009;

}  // namespace

ParameterDialog::ParameterDialog(const char* name, QWidget* owner, ParameterDialogHooks hooks)
    : QDialog(owner), hooks_(std::move(hooks)) {
  setObjectName(name);
  setModal(false);
}

void ParameterDialog::ShowModeless() {
  adjustSize();
  CenterFormOnScreen(this, width(), height());
  show();
  raise();
  activateWindow();
}

NumericEdit* ParameterDialog::NumberField(QWidget* parent, const QString& name, FieldRange range) {
  auto* field = new NumericEdit(parent);
  field->setObjectName(name);
  field->SetDecimals(2);
  field->SetRange(range.minimum, range.maximum);
  field->installEventFilter(this);
  return field;
}

void ParameterDialog::TakeTexts(std::initializer_list<NumericEdit*> fields) {
  for (NumericEdit* f : fields) f->TakeText();
}

void ParameterDialog::ShowRangeMessage(NumericEdit* field) {
  messageUp_ = true;
  ShowMessageBox(LoadResText(kTextOutOfRange), kMbIconExclamation, FormatResText1(kTextErrorTitle, kProductName));
  messageUp_ = false;
  field->setFocus();
}

void ParameterDialog::HideAndRepaint() {
  hide();
  if (hooks_.repaintDrawing) hooks_.repaintDrawing();
}

void ParameterDialog::GiveUp() {
  if (hooks_.giveUpCommand) hooks_.giveUpCommand();
  HideAndRepaint();
}

bool ParameterDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && isVisible() && !messageUp_) {
    auto* field = dynamic_cast<NumericEdit*>(watched);
    QWidget* next = QApplication::focusWidget();
    // Only a move to another control of this dialog is checked: Cancel and
    // the drawing behind stay reachable with a wrong value in the field.
    if (field != nullptr && next != nullptr && next != cancelButton && isAncestorOf(next)) {
      field->TakeText();
      if (!field->InRange()) ShowRangeMessage(field);
    }
  }
  return QDialog::eventFilter(watched, event);
}

void ParameterDialog::reject() { GiveUp(); }
