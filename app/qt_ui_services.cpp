// Qt implementation of the user seam.
#include "qt_ui_services.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

namespace {

// Turns the callers' numeric message-box flags and answers into Qt dialogs and back. One flags
// value is split by masks into button set, icon and default button, and the clicked button is
// looked up in the same table that built the box. Status texts pass to an installed sink, and a
// single progress dialog is built on first use and then reused.
struct ButtonOfAnswer {
  QMessageBox::StandardButton button;
  int16_t answer;
};

std::vector<ButtonOfAnswer> ButtonsOfFlags(int16_t flags) {
  using B = QMessageBox;
  // The low three bits choose the set; a value without a case gets OK alone.
  switch (flags & 7) {
    case kMbOkCancel: return {{B::Ok, kAnswerOk}, {B::Cancel, kAnswerCancel}};
    case kMbAbortRetryIgnore: return {{B::Abort, kAnswerAbort}, {B::Retry, kAnswerRetry}, {B::Ignore, kAnswerIgnore}};
    case kMbYesNoCancel: return {{B::Yes, kAnswerYes}, {B::No, kAnswerNo}, {B::Cancel, kAnswerCancel}};
    case kMbYesNo: return {{B::Yes, kAnswerYes}, {B::No, kAnswerNo}};
    case kMbRetryCancel: return {{B::Retry, kAnswerRetry}, {B::Cancel, kAnswerCancel}};
    default: return {{B::Ok, kAnswerOk}};
  }
}

QMessageBox::Icon IconOfFlags(int16_t flags) {
  switch (flags & 0x70) {
    case kMbIconStop: return QMessageBox::Critical;
    case kMbIconQuestion: return QMessageBox::Question;
    case kMbIconExclamation: return QMessageBox::Warning;
    case kMbIconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

}  // namespace

QtUiServices::QtUiServices(QWidget* owner) : owner_(owner) {}
// Defined here, where QProgressDialog is complete, because the unique_ptr must be able to delete
// it.
QtUiServices::~QtUiServices() = default;

int16_t QtUiServices::MessageBox(const std::string& prompt, int16_t flags, const std::string& title) {
  QMessageBox box(IconOfFlags(flags), QString::fromStdString(title), QString::fromStdString(prompt),
                  QMessageBox::NoButton, owner_ ? owner_ : QApplication::activeWindow());
  const auto buttons = ButtonsOfFlags(flags);
  for (const auto& b : buttons) box.addButton(b.button);
  // A default beyond the set falls back to the first button: Yes/No with the third as default
  // gives index 2 of 2, so Yes.
  const size_t def = (flags & kMbDefaultButton3) ? 2 : (flags & kMbDefaultButton2) ? 1 : 0;
  box.setDefaultButton(buttons[def < buttons.size() ? def : 0].button);
  box.exec();
  const auto pressed = box.standardButton(box.clickedButton());
  for (const auto& b : buttons)
    if (b.button == pressed) return b.answer;
  // Closed by Escape or the window's close box: the cancel-like answer.
  for (const auto& b : buttons)
    if (b.answer == kAnswerCancel || b.answer == kAnswerNo) return b.answer;
  // Reached by sets without Cancel or No: OK alone answers OK, Abort/Retry/Ignore answers Abort.
  return buttons.front().answer;
}

void QtUiServices::SetStatusPanel(int32_t panel, const std::string& text) {
  if (panelSink_) panelSink_(panel, text);
}

void QtUiServices::ShowProgress(const std::string& caption) {
  if (!progress_) {
    progress_ = std::make_unique<QProgressDialog>(owner_);
    // No cancel button, since nothing here reports a cancellation to the caller.
    progress_->setCancelButton(nullptr);
    progress_->setRange(0, 100);
    progress_->setMinimumDuration(0);
    progress_->setWindowModality(Qt::WindowModal);
  }
  progress_->setWindowTitle(QString::fromStdString(caption));
  progress_->setValue(0);
  progress_->show();
  // Lets the window paint before the caller's work goes on; other pending events run here too.
  QApplication::processEvents();
}

void QtUiServices::SetProgress(int16_t percent) {
  if (!progress_) return;
  // Clamped to the range, so 130 becomes 100; at 100 QProgressDialog by default resets and hides
  // itself.
  progress_->setValue(percent < 0 ? 0 : percent > 100 ? 100 : percent);
  progress_->repaint();
}

void QtUiServices::HideProgress() {
  if (progress_) progress_->hide();
}

void QtUiServices::SetStatusPanelSink(std::function<void(int32_t, const std::string&)> sink) {
  panelSink_ = std::move(sink);
}
