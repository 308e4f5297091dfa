// The older manual-control window's keys, command line, history list and
// polling timer.
#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QSignalBlocker>

#include "core/services/registry_help.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/manual/manual_command_line.h"
#include "machine/manual/manual_dispatcher.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/older_manual_window.h"
#include "machine/state.h"
#include "machine/ui/frm_zarn_hand.h"
#include "machine/ui/frm_zarn_hand_neu.h"
#include "machine/ui/frm_zarn_hand_neu_parts.h"
#include "machine/ui/manual_window_keys.h"

using zarn_hand::Q;

namespace {

constexpr int32_t kManualHelpTopic = 9400;

// The controls whose left clicks the timer leaves alone during a jog, and
// the run-mode buttons.
const ManualPollButtons& OlderPollButtons() {
  static const ManualPollButtons kOlder{
      {"comStop", "comZarnHoch", "comZarnRunter", "comZarnRechts", "comZarnLinks", "comZarnZurueck", "comZarnVor",
       "comZarnPlus", "comZarnMinus", "ribMinus", "ribPlus"},
      {"comZarnF5", "comZarnF6", "comZarnF7", "comZarnF8"}};
  return kOlder;
}

bool IsJogOrPageKey(int16_t code) { return code == 33 || code == 34 || (code >= 37 && code <= 40); }

}  // namespace

// ---- Command line and history list ----------------------------------------------

void frmZarnHand::EnterCommandLine(bool withBox) {
  if (gManualBusy != 0 || gZarnJogKey != 0) return;
  const QString text = cboEingaben->text();
  if (text.isEmpty()) {
    // Enter on an empty line brings back the last block that ran.
    cboEingaben->setText(Q(gLastManualBlock));
    cboEingaben->deselect();
    cboEingaben->setCursorPosition(static_cast<int>(cboEingaben->text().size()));
    return;
  }
  const std::string block = text.toStdString();
  // Only a block that ran enters the history and can be recalled.
  StartManualBlock(block, 0, [this, block, withBox](int16_t err) {
    if (err == 0) {
      gLastManualBlock = block;
      if (AddOlderManualHistory(history_, block)) lstEingaben->addItem(Q(block));
      return;
    }
    if (withBox && (err == 1 || err == 2 || err == 4))
      ZarnManualView().ShowMachineErrorBox(4, 0,
                                           LoadResText(err == 1   ? texts::kXAxisSpaced
                                                       : err == 2 ? texts::kYAxisSpaced
                                                                  : texts::kZAxisSpaced));
  });
  ClearCommandLine();
  RefocusCommandLine();
}

void frmZarnHand::comOKBefehl_Click() {
  StopFirstThen(StopFirstForOutputs(), [this] {
    EnterCommandLine(false);
    RefocusCommandLine();
  });
}

void frmZarnHand::cboNext_Click() {
  StopFirstThen(StopFirstForOutputs(), [this] {
    if (gZarnJogKey != 0 || gManualBusy != 0 || lstEingaben->count() == 0) {
      RefocusCommandLine();
      return;
    }
    // The list is open: the live window's controls rest until an entry is
    // taken or the operator clicks elsewhere; the focus stays where it is.
    ZarnManualView().ClearAsyncKeyStates();
    lstEingaben->show();
    historyOpen_ = true;
    ZarnManualView().DisableManualControls(3);
  });
}

void frmZarnHand::lstEingaben_Click(QListWidgetItem* item) {
  if (item != nullptr) cboEingaben->setText(item->text());
  CloseHistory();
}

void frmZarnHand::CloseHistory() {
  lstEingaben->hide();
  historyOpen_ = false;
  ZarnManualView().EnableManualControls(3);
  RefocusCommandLine();
}

void frmZarnHand::comDelete_Click() {
  StopFirstThen(StopFirstForOutputs(), [this] {
    if (gZarnJogKey == 0 && gManualBusy == 0) {
      QListWidgetItem* selected = lstEingaben->currentItem();
      if (selected == nullptr || !selected->isSelected()) return;
      const int row = lstEingaben->row(selected);
      delete lstEingaben->takeItem(row);
      history_.erase(history_.begin() + row);
      ClearCommandLine();
    }
    RefocusCommandLine();
  });
}

// ---- Keys ----------------------------------------------------------------------

bool frmZarnHand::KeyDown(QKeyEvent* e) {
  if (const std::optional<bool> taken = ManualBusyKeyDown(keys_, e)) return *taken;
  const bool keypad = (e->modifiers() & Qt::KeypadModifier) != 0;
  const int16_t code = ManualKeyCodeOf(e->key(), keypad);
  if (code == 0) return false;
  const bool inLine = QApplication::focusWidget() == cboEingaben;
  if (inLine && code == 13) {
    // Held, its repeats are no stop of the block it starts.
    gLastKeyDown = code;
    EnterCommandLine(true);
    return true;
  }
  if (code == 112 && e->modifiers() == Qt::NoModifier && cboEingaben->text().isEmpty() &&
      gZarnSpindleAxisOn == 0) {
    ShowHelpTopic(kManualHelpTopic, 0);
    return true;
  }
  // Typing belongs to the text of the command line.
  if (inLine && !cboEingaben->text().isEmpty()) return false;
  if (e->isAutoRepeat() || code == gLastKeyDown) return true;
  if ((code == 107 || code == 109) && SpindleAxisTakesPlusMinus()) return true;
  gLastKeyDown = code;
  keys_.SetKey(code, true);
  int16_t key = code;
  const Qt::KeyboardModifiers m = e->modifiers();
  const ManualAction action =
      HandleManualControlCommand(key, (m & Qt::ShiftModifier) ? -1 : 0, (m & Qt::AltModifier) ? -1 : 0,
                                 (m & Qt::ControlModifier) ? -1 : 0);
  // Letters the dispatcher passes go on to the command line.
  if (action == ManualAction::kPass && code >= 65 && code <= 90 && cboEingaben->isEnabled()) {
    commandLineHadFocus_ = true;
    cboEingaben->setFocus();
    cboEingaben->setText(Q(ManualBlockCase((cboEingaben->text() + e->text()).toStdString())));
    return true;
  }
  // The text box keeps the arrow and page keys as well: it has no key
  // handler of its own that would swallow them.
  return !(inLine && IsJogOrPageKey(code));
}

bool frmZarnHand::KeyUp(QKeyEvent* e) { return ManualKeyUp(keys_, e); }

void frmZarnHand::ReleaseHeldKeys() { ReleaseManualKeys(keys_, heldCode_); }

bool frmZarnHand::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cboEingaben) {
    if (event->type() == QEvent::FocusIn) commandLineHadFocus_ = true;
    // Unlike the live window, losing the focus forgets it.
    if (event->type() == QEvent::FocusOut) commandLineHadFocus_ = false;
  }
  // The position frame's layout has just been redone (its own handling
  // comes before the filters): the unit notes follow their rows.
  if (watched == lblY->parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
    PlaceUnitNotes();
  if (event->type() == QEvent::KeyPress) return KeyDown(static_cast<QKeyEvent*>(event));
  if (event->type() == QEvent::KeyRelease) return KeyUp(static_cast<QKeyEvent*>(event));
  return QWidget::eventFilter(watched, event);
}

void frmZarnHand::keyPressEvent(QKeyEvent* event) {
  if (!KeyDown(event)) QWidget::keyPressEvent(event);
}

void frmZarnHand::keyReleaseEvent(QKeyEvent* event) {
  if (!KeyUp(event)) QWidget::keyReleaseEvent(event);
}

// ---- Timer ---------------------------------------------------------------------

void frmZarnHand::timerZarn_Timer() {
  ForgetKeysLetGo(keys_, heldCode_);
  const ManualKeyContext c = CurrentManualKeyContext();
  if (!c.jogging && !c.busy && gZarnSpindleAxisOn == 0) {
    // An open history list closes at a left click anywhere but on it.
    if (historyOpen_) {
      const bool overList = lstEingaben->rect().contains(lstEingaben->mapFromGlobal(QCursor::pos()));
      if (!overList && pollLatch_.Query(ManualPollInput::kLeftButton)) CloseHistory();
    }
    // Presses while nothing runs are no stop for a later command.
    pollLatch_.Clear();
    return;
  }
  ActOnManualPoll(ManualPollTick(CurrentManualPollState(isActiveWindow()), pollLatch_, OlderPollButtons()),
                  [this] { live_.RequestMachineStop(); });
}
