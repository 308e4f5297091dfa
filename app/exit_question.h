// The exit's way to its save question while the machine may work. A modal
// question would leave the running job's own stop (the manual window's STOP
// and keys) out of reach, so the job is stopped first and the question comes
// once the machine stands. Requests to end from outside (the quit signals)
// meanwhile are counted: the one that started the exit, or the first one
// while it is under way, asks nothing more; the next ends the program through
// the exit's own steps without the drawing saved, as a logout's SIGKILL
// would follow anyway.
#pragma once
#include <cstdint>
#include <functional>

class QObject;

// Closes the modal box or dialog that stands, if one does, as its Escape
// key or title-bar close closes it (its closing answer): the one way the
// exit and the quit signals end a box they find standing.
void CloseStandingModalWindow();

class ExitQuestion {
 public:
  struct Machine {
    // A machine job runs that must be stopped before the question.
    std::function<bool()> jobRuns;
    // The job's own stop; its questions and boxes end it as stopped.
    std::function<void()> stopJob;
    // Writes the settings with the position the controller reported, once
    // the machine stands and before the question: a session's end that
    // kills the program while the question stands loses only what the
    // question was about.
    std::function<void()> keepPosition;
  };
  ExitQuestion(Machine machine, QObject* context) : machine_(std::move(machine)), context_(context) {}

  // ask runs once the machine stands (at once when no job runs, at the
  // latest after the stop's bound), right after the position is kept. A
  // second exit while one is under way is dropped.
  void StopMachineThenAsk(std::function<void()> ask);
  bool UnderWay() const { return underWay_; }
  // The exit goes on without its question, or whatever it answers.
  bool Forced() const { return forced_; }
  // The question was cancelled: the program runs on, the job stopped.
  void Cancelled();
  // A quit signal while the exit is under way: counted, and the second one
  // closes the question standing. False when no exit is under way.
  bool TakeQuitSignal();
  // The exit about to start comes from a quit signal: it counts as the first.
  void NextExitFromSignal(bool on) { nextFromSignal_ = on; }

  // How long the job's stop may take: the ESC's answer within the machine's
  // longest braking and a second, the closing of the job after it.
  static constexpr int64_t kStopBoundMs = 7000;

 private:
  void WaitThenAsk(std::function<void()> ask, int64_t since);
  void Ask(const std::function<void()>& ask);

  Machine machine_;
  QObject* context_;
  bool underWay_ = false;
  bool asking_ = false;
  bool forced_ = false;
  bool nextFromSignal_ = false;
  int quits_ = 0;
};
