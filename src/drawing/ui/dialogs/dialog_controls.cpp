// The CAD dialog windows' shared helpers.
#include "drawing/ui/dialogs/dialog_controls.h"

#include <QEvent>

#include "core/text/res_text.h"
#include "drawing/dialogs/dialog_fields.h"
#include "platform_qt/controls/numeric_edit.h"

namespace {

// Carries texts, number fields and focus changes between Qt's widgets and the dialog models.
// ShowField puts a model field on the screen and TakeField reads it back, while OnLostFocus
// attaches a filter that reports when a field in a visible window loses the focus.
class LostFocusFilter final : public QObject {
 public:
  // The field is the filter's parent, so the filter is deleted with it.
  LostFocusFilter(NumericEdit* field, std::function<void()> onLeave)
      : QObject(field), field_(field), onLeave_(std::move(onLeave)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == field_ && event->type() == QEvent::FocusOut && field_->window()->isVisible() && !busy_) {
      // The message box of a refusal takes the focus too: one check at a time.
      busy_ = true;
      onLeave_();
      busy_ = false;
    }
    // False passes the event on, so the field still handles its own focus loss.
    return false;
  }

 private:
  NumericEdit* field_;
  std::function<void()> onLeave_;
  bool busy_ = false;
};

}  // namespace

QString ResText(int32_t id) { return QString::fromStdString(LoadResText(id)); }

void OnLostFocus(NumericEdit* field, std::function<void()> onLeave) {
  field->installEventFilter(new LostFocusFilter(field, std::move(onLeave)));
}

void ShowField(NumericEdit* edit, const NumberField& field) {
  edit->SetRange(field.minimum, field.maximum);
  edit->SetValue(field.value);
  edit->setEnabled(field.enabled);
}

void TakeField(NumericEdit* edit, NumberField& field) {
  edit->TakeText();
  field.value = edit->Value();
}
