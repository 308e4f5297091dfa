// The parameter dialogs' shared frame.
#include "cam/ui/parameter_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/qt_ui_services.h"
#include "core/ui/res_text_qt.h"
#include "platform_qt/controls/command_buttons.h"
#include "platform_qt/controls/numeric_edit.h"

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

QHBoxLayout* ParameterDialog::CommandRow(std::array<QPushButton*, 2>& buttons) {
  QHBoxLayout* row = CommandButtonRow(this, "Command1", {ResQ(texts::kOkButton), ResQ(texts::kCancel)}, buttons,
                                      [this](int i) { Command1_Click(i); });
  cancelButton = buttons[1];
  return row;
}

QGroupBox* ParameterDialog::SettingsFrame(QVBoxLayout* outer, QGridLayout*& grid) {
  auto* frame = new QGroupBox(ResQ(texts::kCircularArraySettings), this);
  frame->setObjectName("Frame1");
  outer->addWidget(frame);
  grid = new QGridLayout(frame);
  return frame;
}

void ParameterDialog::SingleFieldLayout(int32_t labelText, FieldRange range, QLabel*& label, NumericEdit*& field,
                                        QLabel*& unit, std::array<QPushButton*, 2>& buttons) {
  auto* outer = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  outer->addLayout(grid);
  label = new QLabel(ResQ(labelText), this);
  label->setObjectName("Label1");
  field = NumberField(this, "sidbEdit1", range);
  unit = new QLabel(ResQ(texts::kMmBracket), this);
  unit->setObjectName("lblUnit");
  grid->addWidget(label, 0, 0);
  grid->addWidget(field, 0, 1);
  grid->addWidget(unit, 0, 2);
  outer->addLayout(CommandRow(buttons));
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
  ShowMessageBox(LoadResText(texts::kOutOfRange), kMbIconExclamation, FormatResText1(texts::kErrorTitle, kProductName));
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
