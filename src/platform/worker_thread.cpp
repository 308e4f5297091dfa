// Worker threads through the installed starter.
#include "platform/worker_thread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// No reset: installed once at the start, before any worker (the program's
// composition and the test main install the Qt threads).
std::atomic<WorkerThreadStarter> gStarter{nullptr};

class PlainWorkerThread final : public WorkerThread {
 public:
  // The thread holds its own reference to the Ended record, so setting the flag and notifying
  // never depend on this object's members.
  explicit PlainWorkerThread(std::function<void()> body)
      : ended_(std::make_shared<Ended>()), thread_([body = std::move(body), ended = ended_] {
          body();
          {
            std::lock_guard<std::mutex> lock(ended->mu);
            ended->yes = true;
          }
          ended->cv.notify_all();
        }) {}
  ~PlainWorkerThread() override { Join(); }
  void Join() override {
    if (thread_.joinable()) thread_.join();
  }
  // The flag is tested under the lock, so a body that ended before the wait began is seen at once
  // and a spurious wake-up does not count as the end.
  bool JoinWithin(int boundMs) override {
    if (!thread_.joinable()) return true;
    {
      std::unique_lock<std::mutex> lock(ended_->mu);
      if (!ended_->cv.wait_for(lock, std::chrono::milliseconds(boundMs), [this] { return ended_->yes; }))
        return false;
    }
    // The flag is set after the body returned, so this join waits just for the thread's last few
    // statements.
    thread_.join();
    return true;
  }

 private:
  struct Ended {
    std::mutex mu;
    std::condition_variable cv;
    bool yes = false;
  };
  // Must stay declared before thread_: members are initialised in this order, and the thread's
  // lambda copies ended_.
  std::shared_ptr<Ended> ended_;
  std::thread thread_;
};

}  // namespace

void InstallWorkerThreadStarter(WorkerThreadStarter start) { gStarter.store(start); }

std::unique_ptr<WorkerThread> StartWorkerThread(std::function<void()> body) {
  // The starter is loaded once into a local, so the pointer tested is the pointer called even if
  // another thread installs a new one meanwhile.
  if (const WorkerThreadStarter start = gStarter.load()) return start(std::move(body));
  return std::make_unique<PlainWorkerThread>(std::move(body));
}
