// What the machine area's window tests share: serving the window thread
// until a condition holds, a job that holds the machine thread, and one
// side's bytes of a peer transcript.
#pragma once
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>

#include "machine/machine_thread.h"

// Runs the event loop until done() holds or ms pass; done() at the end.
template <class F>
bool ServeUntil(F done, int ms = 5000) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (done()) loop.quit();
  });
  poll.start(2);
  loop.exec();
  return done();
}

// A job that holds the machine thread until released. It reads only its own
// flag, and the release waits for the job's end, so the job never outlives
// the frame it was made in, whichever way the test leaves it.
class HeldMachineJob {
 public:
  explicit HeldMachineJob(ZarnMachineThread& machine) : machine_(machine) {
    taken_ = machine_.StartJob([this] {
      while (!release_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return int16_t{0};
    }) == 0;
  }
  ~HeldMachineJob() { Release(); }
  HeldMachineJob(const HeldMachineJob&) = delete;
  HeldMachineJob& operator=(const HeldMachineJob&) = delete;

  // Whether the machine thread took the job.
  bool Taken() const { return taken_; }
  // Lets the job end and waits until it has.
  void Release() {
    release_ = true;
    if (taken_)
      while (!machine_.WaitUntilIdle(1000)) {
      }
    taken_ = false;
  }

 private:
  ZarnMachineThread& machine_;
  std::atomic<bool> release_{false};
  bool taken_ = false;
};

// One side's bytes of the peer's transcript ("H> " the host's, "C> " the
// controller's), in hex, space-separated.
inline std::string TranscriptSide(const std::string& transcript, const char* prefix) {
  std::istringstream in(transcript);
  std::string line, out;
  while (std::getline(in, line))
    if (line.rfind(prefix, 0) == 0) out += (out.empty() ? "" : " ") + line.substr(3);
  return out;
}
