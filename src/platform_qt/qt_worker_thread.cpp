// QThread behind the worker threads.
#include "platform_qt/qt_worker_thread.h"

#include <QDeadlineTimer>
#include <QThread>
#include <memory>

#include "platform/worker_thread.h"

namespace {

class QtWorkerThread final : public WorkerThread {
 public:
  // The body runs straight in the thread's run(), without an event loop:
  // the workers block in their own bounded waits.
  explicit QtWorkerThread(std::function<void()> body) : thread_(QThread::create(std::move(body))) {
    thread_->start();
  }
  ~QtWorkerThread() override { Join(); }
  void Join() override { thread_->wait(); }
  bool JoinWithin(int boundMs) override { return thread_->wait(QDeadlineTimer(boundMs)); }

 private:
  std::unique_ptr<QThread> thread_;
};

std::unique_ptr<WorkerThread> StartQtWorkerThread(std::function<void()> body) {
  return std::make_unique<QtWorkerThread>(std::move(body));
}

}  // namespace

void InstallQtWorkerThreads() { InstallWorkerThreadStarter(StartQtWorkerThread); }
