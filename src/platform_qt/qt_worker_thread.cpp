// QThread behind the worker threads.
#include "platform_qt/qt_worker_thread.h"

#include <QDeadlineTimer>
#include <QThread>
#include <memory>

#include "platform/race_checker.h"
#include "platform/worker_thread.h"

namespace {

class QtWorkerThread final : public WorkerThread {
 public:
  // The body runs straight in the thread's run(), without an event loop:
  // the workers block in their own bounded waits. What the body did is
  // handed to the thread that joins it (QThread's wait is a futex the race
  // checker does not see).
  explicit QtWorkerThread(std::function<void()> body)
      : thread_(QThread::create([this, body = std::move(body)] {
          body();
          HandOverRelease(this);
        })) {
    thread_->start();
  }
  ~QtWorkerThread() override { Join(); }
  void Join() override {
    thread_->wait();
    HandOverAcquire(this);
  }
  bool JoinWithin(int boundMs) override {
    if (!thread_->wait(QDeadlineTimer(boundMs))) return false;
    HandOverAcquire(this);
    return true;
  }

 private:
  std::unique_ptr<QThread> thread_;
};

std::unique_ptr<WorkerThread> StartQtWorkerThread(std::function<void()> body) {
  return std::make_unique<QtWorkerThread>(std::move(body));
}

}  // namespace

void InstallQtWorkerThreads() { InstallWorkerThreadStarter(StartQtWorkerThread); }
