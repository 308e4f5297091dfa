// The exit's stop before its save question, and the quit signals meanwhile.
#include "exit_question.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <chrono>

#include "machine/state.h"

namespace {

constexpr int kPollMs = 20;

int64_t SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

void CloseStandingModalWindow() {
  if (QWidget* box = QApplication::activeModalWidget()) box->close();
}

void ExitQuestion::StopMachineThenAsk(std::function<void()> ask) {
  if (underWay_) return;
  underWay_ = true;
  forced_ = false;
  quits_ = nextFromSignal_ ? 1 : 0;
  if (!machine_.jobRuns()) {
    Ask(ask);
    return;
  }
  // From here a question or box of the machine thread ends its job as
  // stopped, and the manual window takes no key; taken back when the user
  // stays.
  gZarnLeaving = true;
  machine_.stopJob();
  WaitThenAsk(std::move(ask), SteadyMs());
}

void ExitQuestion::WaitThenAsk(std::function<void()> ask, int64_t since) {
  if (machine_.jobRuns() && SteadyMs() - since < kStopBoundMs) {
    QTimer::singleShot(kPollMs, context_, [this, ask = std::move(ask), since]() mutable {
      WaitThenAsk(std::move(ask), since);
    });
    return;
  }
  Ask(ask);
}

void ExitQuestion::Ask(const std::function<void()>& ask) {
  if (quits_ >= 2) forced_ = true;
  if (machine_.keepPosition) machine_.keepPosition();
  asking_ = true;
  ask();
  asking_ = false;
}

void ExitQuestion::Cancelled() {
  underWay_ = false;
  forced_ = false;
  quits_ = 0;
  gZarnLeaving = false;
}

bool ExitQuestion::TakeQuitSignal() {
  if (!underWay_) return false;
  if (++quits_ < 2) return true;
  forced_ = true;
  // The question standing goes as its Escape key closes it (nothing is
  // saved); the exit then goes on.
  if (asking_) CloseStandingModalWindow();
  return true;
}
