// The shared parts of the surface views' entry dialogs.
#include "model3d/ui/entry_dialog_parts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "platform_qt/controls/numeric_edit.h"

QHBoxLayout* AddOkCancelButtons(QDialog* dialog, QPushButton* (&buttons)[2], std::function<void(int)> click) {
  auto* row = new QHBoxLayout;
  // The order fixes the index that click receives: 0 for OK, 1 for cancel.
  static constexpr int32_t kCaptions[2] = {4319, 4318};
  for (int i = 0; i < 2; ++i) {
    buttons[i] = new QPushButton(QString::fromStdString(LoadResText(kCaptions[i])), dialog);
    buttons[i]->setObjectName(QString("Command1_%1").arg(i));
    // click and i are captured by copy because the buttons are pressed long after this function
    // has returned.
    QObject::connect(buttons[i], &QPushButton::clicked, dialog, [click, i] { click(i); });
    row->addWidget(buttons[i]);
  }
  buttons[0]->setDefault(true);
  // The row has no parent yet; the caller must add it to a layout, which then owns it.
  return row;
}

bool TakeValueInRange(NumericEdit& field) {
  // The typed text is taken over first, so the range test sees the new value.
  if (field.TakeText() && field.InRange()) return true;
  ShowMessageBox(LoadResText(texts::kOutOfRange), kMbIconExclamation, FormatResText1(texts::kErrorTitle, kProductName));
  field.setFocus();
  return false;
}
