// Opening the manual-control window from the machine menu.
#include "manual_opener.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <chrono>
#include <utility>

#include "cam/linker/lathe_driver.h"
#include "cam/linker/link_driver.h"
#include "cam/linker/state.h"
#include "core/mode_state.h"
#include "core/services/error_report.h"
#include "drawing/commands/engine.h"
#include "drawing/pointer/tracking.h"
#include "drawing/state.h"
#include "drawing/ui/frm_main.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/open_manual.h"
#include "machine/state.h"
#include "machine/ui/frm_zarn_hand_neu.h"
#include "platform/draw_library.h"

namespace {

// The linker of the drawing area for the run command; a lathe drawing is
// linked by the same driver, which reads the lathe mode itself.
class ProgramLinker final : public LinkerHooks {
 public:
  // The leading :: reaches the free function; without it the override would call itself.
  void LinkDrawingToProgram(int16_t& error) override { ::LinkDrawingToProgram(error); }
  void LinkLatheDrawingToProgram(int16_t& error) override {
    gLinkNotesHeld = true;
    ::LinkDrawingToProgram(error);
    gLinkNotesHeld = false;
    // A failed link empties the notes, so those of an earlier link cannot be taken for its own.
    notes_ = error == 0 ? LinkNotesText() : std::string();
  }
  // Hands the notes over and leaves none behind: a second call without a new link between returns
  // an empty string.
  std::string TakeLinkNotes() override { return std::exchange(notes_, {}); }

 private:
  std::string notes_;
};

}  // namespace

ConnectionStopOnInput::ConnectionStopOnInput(ZarnMachineThread& machine) : machine_(machine) {
  // A filter on the application object sees the events of its thread's objects before they do,
  // whichever window has the focus.
  QCoreApplication::instance()->installEventFilter(this);
}

ConnectionStopOnInput::~ConnectionStopOnInput() {
  // At shutdown the application object may already be gone, and then there is nothing to remove
  // the filter from.
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool ConnectionStopOnInput::eventFilter(QObject* watched, QEvent* event) {
  // Repeats of a key that is held down do not count, so the key that chose the menu command cannot
  // stop the connection by still being pressed.
  const bool key = event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->isAutoRepeat();
  if (key || event->type() == QEvent::MouseButtonPress) {
    machine_.RequestStop();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

ManualControlOpener::ManualControlOpener(frmMain& main, ZarnMachineThread& machine, ZarnKeySnapshot& keys)
    : main_(main), machine_(machine), keys_(keys) {}

ManualControlOpener::~ManualControlOpener() {
  StopConnectionOnInput(false);
  if (!window_) return;
  // Both ports were given raw pointers to objects owned here, so they are emptied before the
  // members are destroyed.
  ManualControlHostPort().Install(nullptr);
  LinkerHooksPort().Install(nullptr);
  window_->StopIdleLoop();
}

void ManualControlOpener::MakeWindow() {
  frmZarnHandNeu::Surroundings around;
  around.mainWindowMode = [] { return gMainWindowMode; };
  frmMain* main = &main_;
  around.cncProgramText = [main] { return main->CncEditorText(); };
  around.appendCncLine = [main](const std::string& line) {
    // Appended at the end with the caret behind it; the text is not rewritten.
    QTextCursor cursor = main->txtCNCEdit->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QString::fromStdString(line) + "\n");
    main->txtCNCEdit->setTextCursor(cursor);
  };
  around.teachDrawingPoint = [](int32_t x, int32_t y) {
    gCursorX = x;
    gCursorY = y;
    // The two handlers below take no arguments: the position, in drawing units and in pixels, has
    // to stand in the shared cursor variables before they are called.
    MillimeterToPixel(x, y, gCursorPixelX, gCursorPixelY);
    HandleDrawingClick();
    HandleTypedCoordinateMove();
  };
  around.returnToMain = [this, main] {
    // The link shows its send failures only while the window is shown.
    view_->SetShownState(false, false);
    main->update();
    main->activateWindow();
  };
  window_ = std::make_unique<frmZarnHandNeu>(machine_, keys_, std::move(around), &main_);
  // The view refers to the window; view_ is declared after window_ and so is destroyed before it.
  view_ = std::make_unique<QueuedManualView>(*window_);
  linker_ = std::make_unique<ProgramLinker>();
  InstallZarnManualView(view_.get());
  ManualControlHostPort().Install(window_.get());
  LinkerHooksPort().Install(linker_.get());
}

void ManualControlOpener::Open() {
  if (!window_) MakeWindow();
  if (window_->isVisible()) {
    window_->raise();
    window_->activateWindow();
    return;
  }
  frmZarnHandNeu* window = window_.get();
  QueuedManualView* view = view_.get();
  frmMain* main = &main_;
  // The stop filter has to be in place before the connection starts. It is removed by the second
  // callback or by a nonzero result below; removing it twice does no harm.
  StopConnectionOnInput(true);
  const int16_t started = StartManualControl(
      machine_,
      [window, view, main] {
        window->adjustSize();
        const QRect m = main->frameGeometry();
        // Seven pixels inside the right edge, centred in height: a main window at 100,50 of 1200
        // by 800 puts a 300 by 600 window at x = 100 + 1200 - 300 - 7 = 993 and y = 50 + 200 / 2 =
        // 150.
        window->move(m.x() + m.width() - window->width() - 7, m.y() + (m.height() - window->height()) / 2);
        SendProductionServerStatus(1, "");
        view->SetShownState(true, true);
        window->OpenSession();
      },
      [this] { StopConnectionOnInput(false); });
  if (started != 0) StopConnectionOnInput(false);
}

void ManualControlOpener::LeaveForExit() {
  // A connection under way ends on the stop request of the exit.
  StopConnectionOnInput(false);
  if (!window_) return;
  ManualJobRunner& jobs = window_->Jobs();
  const bool open = gManualControlOpen != 0 || window_->isVisible();
  if (!open) return;
  // Only the first call presses OK straight away; later calls wait below until nothing runs and
  // then time the retry.
  if (!leaveAsked_) {
    leaveAsked_ = true;
    window_->cmdOK_Click();
    return;
  }
  // The window's own close waits for the stopped function and closes in the
  // same turn as its end; a window still open some time after that met a
  // jog or an interruption, which the first close only ended.
  if (jobs.CommandPending() || gManualBusy != 0 || gZarnJogKey != 0) {
    // Any activity restarts the count, so the 100 ms must pass without a running function in
    // between.
    leaveIdleSince_ = -1;
    return;
  }
  const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count();
  constexpr int64_t kCloseAgainMs = 100;
  // If idleness is first seen at 5000 ms, a call at 5040 does nothing and one at 5100 presses OK
  // again. The count then starts afresh, which spaces further retries in the same way.
  if (leaveIdleSince_ < 0) {
    leaveIdleSince_ = now;
  } else if (now - leaveIdleSince_ >= kCloseAgainMs) {
    leaveIdleSince_ = -1;
    window_->cmdOK_Click();
  }
}

bool ManualControlOpener::MachineLeft() const {
  if (!window_) return true;
  ManualJobRunner& jobs = window_->Jobs();
  // Stricter than a closed window: a waiting command or a running idle loop still uses the
  // machine, so both must have ended as well.
  return gManualControlOpen == 0 && !window_->isVisible() && !jobs.CommandPending() && !jobs.IdleRunning();
}

bool ManualControlOpener::FunctionRuns() const {
  if (!window_) return false;
  return window_->Jobs().CommandPending() || gManualBusy != 0 || gZarnJogKey != 0;
}

void ManualControlOpener::StopFunction() {
  if (window_ && FunctionRuns()) window_->cmdStop_Click();
}

void ManualControlOpener::StopConnectionOnInput(bool on) {
  // Switching on while a filter exists keeps that one, so events are never filtered twice.
  if (on && !connectionStop_)
    connectionStop_ = std::make_unique<ConnectionStopOnInput>(machine_);
  else if (!on)
    connectionStop_.reset();
}
