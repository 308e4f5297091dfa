// The manual-control window's keys: key codes, the command line and the
// key filter that hands every key to the dispatcher.
#include "machine/ui/frm_zarn_hand_neu.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/services/registry_help.h"
#include "core/services/ui_services.h"
#include "core/text/text_ids.h"
#include "machine/manual/manual_command_line.h"
#include "machine/manual/manual_dispatcher.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/mdi_executor.h"
#include "machine/link/protocol.h"
#include "machine/state.h"
#include "machine/ui/frm_zarn_hand_neu_parts.h"
#include "machine/ui/manual_window_keys.h"
#include "platform_qt/windows_key_codes.h"

using zarn_hand::Q;

namespace {
constexpr int32_t kManualHelpTopic = 9400;
}  // namespace

int16_t ManualKeyCodeOf(int k, bool keypad) { return WindowsKeyCode(k, keypad, KeyCodeUse::kManualControl); }

// ---- Keys ----------------------------------------------------------------------

void frmZarnHandNeu::EnterCommandLine(bool withBox) {
  if (gManualBusy != 0 || gZarnJogKey != 0) return;
  const QString text = cboEingaben->currentText();
  if (text.isEmpty()) {
    // Enter on an empty line brings back the last block that ran.
    cboEingaben->setEditText(Q(gLastManualBlock));
    if (QLineEdit* e = cboEingaben->lineEdit()) {
      e->deselect();
      e->setCursorPosition(static_cast<int>(e->text().size()));
    }
    return;
  }
  const std::string block = text.toStdString();
  // Only a block that ran enters the history and can be recalled.
  StartManualBlock(block, 0, [this, block, withBox](int16_t err) {
    if (err == 0) {
      gLastManualBlock = block;
      if (AddManualHistory(history_, block)) {
        const QString edit = cboEingaben->currentText();
        const QSignalBlocker quiet(cboEingaben);
        cboEingaben->insertItem(0, Q(block));
        while (cboEingaben->count() > static_cast<int>(kManualHistorySize))
          cboEingaben->removeItem(cboEingaben->count() - 1);
        cboEingaben->setCurrentIndex(-1);
        cboEingaben->setEditText(edit);
      }
      return;
    }
    if (withBox && (err == 1 || err == 2 || err == 4))
      ShowMachineErrorBox(4, 0,
                          LoadResText(err == 1   ? texts::kXAxisSpaced
                                      : err == 2 ? texts::kYAxisSpaced
                                                 : texts::kZAxisSpaced));
  });
  {
    const QSignalBlocker quiet(cboEingaben);
    cboEingaben->setCurrentIndex(-1);
    cboEingaben->setEditText({});
  }
  FocusCommandLine();
}

// The OK and delete buttons switch every output off first (ESC, the
// relays, the spindle); then runs next, after the controller answered.
void frmZarnHandNeu::OutputsOffThen(bool needed, std::function<void()> next) {
  if (!needed) {
    next();
    FocusCommandLine();
    return;
  }
  const bool started = StartMachineJob(
      [] {
        int16_t err = 0;
        SendZarnByteCheckReply(kZarnEsc, err);
        return err;
      },
      [this, next](int16_t) {
        SwitchOffAllZarnRelays();
        gZarnOutputFlags = 255;
        gZarnSpindleOn = 0;
        next();
        FocusCommandLine();
      });
  if (!started) FocusCommandLine();
}

void frmZarnHandNeu::DeleteHistoryEntry() {
  if (gManualBusy != 0 || gZarnJogKey != 0) return;
  const int row = cboEingaben->currentIndex();
  if (row >= 0 && row < cboEingaben->count() && cboEingaben->itemText(row) == cboEingaben->currentText()) {
    history_.erase(history_.begin() + row);
    const QSignalBlocker quiet(cboEingaben);
    cboEingaben->removeItem(row);
    cboEingaben->setCurrentIndex(-1);
    cboEingaben->setEditText({});
  }
  FocusCommandLine();
}

bool frmZarnHandNeu::KeyDown(QKeyEvent* e) {
  // While the program is left a key starts nothing (a held jog key repeats).
  if (gZarnLeaving) return true;
  if (const std::optional<bool> taken = ManualBusyKeyDown(keys_, e)) return *taken;
  const bool keypad = (e->modifiers() & Qt::KeypadModifier) != 0;
  QWidget* focus = QApplication::focusWidget();
  if (focus == sidbSpindlePos) return SpindlePosKey(e);
  const int16_t code = ManualKeyCodeOf(e->key(), keypad);
  if (code == 0) return false;
  const bool inLine = focus == cboEingaben || (focus && focus->parentWidget() == cboEingaben);
  const bool inEdit = qobject_cast<QAbstractSpinBox*>(focus) != nullptr ||
                      (focus && qobject_cast<QAbstractSpinBox*>(focus->parentWidget()) != nullptr);
  if (inLine && code == 13) {
    // Held, its repeats are no stop of the block it starts.
    gLastKeyDown = code;
    EnterCommandLine(true);
    return true;
  }
  if (code == 112 && e->modifiers() == Qt::NoModifier && cboEingaben->currentText().isEmpty() &&
      gZarnSpindleAxisOn == 0) {
    ShowHelpTopic(kManualHelpTopic, 0);
    return true;
  }
  // Typing goes to the command line and the fields.
  if ((inLine && !cboEingaben->currentText().isEmpty()) || inEdit) return false;
  if (e->isAutoRepeat() || code == gLastKeyDown) return true;
  if ((code == 107 || code == 109) && gZarnSpindleAxisOn != 0 && gZarnJogKey == 0) return true;
  gLastKeyDown = code;
  keys_.SetKey(code, true);
  int16_t key = code;
  const Qt::KeyboardModifiers m = e->modifiers();
  const ManualAction action = HandleManualControlCommand(key, (m & Qt::ShiftModifier) ? -1 : 0,
                                                         (m & Qt::AltModifier) ? -1 : 0,
                                                         (m & Qt::ControlModifier) ? -1 : 0);
  // Letters the dispatcher passes go on to the command line.
  if (action == ManualAction::kPass && code >= 65 && code <= 90 && cboEingaben->isEnabled()) {
    cboEingaben->setFocus();
    cboEingaben->setEditText(Q(ManualBlockCase((cboEingaben->currentText() + e->text()).toStdString())));
  }
  return true;
}

bool frmZarnHandNeu::KeyUp(QKeyEvent* e) { return ManualKeyUp(keys_, e); }

bool frmZarnHandNeu::eventFilter(QObject* watched, QEvent* event) {
  if (watched == sidbSpindlePos) {
    if (event->type() == QEvent::FocusIn)
      QTimer::singleShot(0, sidbSpindlePos, [this] { sidbSpindlePos->selectAll(); });
  }
  if (event->type() == QEvent::KeyPress) return KeyDown(static_cast<QKeyEvent*>(event));
  if (event->type() == QEvent::KeyRelease) return KeyUp(static_cast<QKeyEvent*>(event));
  return QWidget::eventFilter(watched, event);
}

void frmZarnHandNeu::keyPressEvent(QKeyEvent* event) {
  if (!KeyDown(event)) QWidget::keyPressEvent(event);
}

void frmZarnHandNeu::keyReleaseEvent(QKeyEvent* event) {
  if (!KeyUp(event)) QWidget::keyReleaseEvent(event);
}

void frmZarnHandNeu::ReleaseHeldKeys() { ReleaseManualKeys(keys_, heldCode_); }

void frmZarnHandNeu::focusOutEvent(QFocusEvent* event) {
  // A child taking the focus keeps the keys held; the window losing it not.
  if (event->reason() == Qt::ActiveWindowFocusReason) ReleaseHeldKeys();
  QWidget::focusOutEvent(event);
}
