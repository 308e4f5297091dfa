// Worker threads through the installed starter.
#include "platform/worker_thread.h"

#include <atomic>
#include <thread>

namespace {

std::atomic<WorkerThreadStarter> gStarter{nullptr};

class PlainWorkerThread final : public WorkerThread {
 public:
  explicit PlainWorkerThread(std::function<void()> body) : thread_(std::move(body)) {}
  ~PlainWorkerThread() override { Join(); }
  void Join() override {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
};

}  // namespace

void InstallWorkerThreadStarter(WorkerThreadStarter start) { gStarter.store(start); }

std::unique_ptr<WorkerThread> StartWorkerThread(std::function<void()> body) {
  if (const WorkerThreadStarter start = gStarter.load()) return start(std::move(body));
  return std::make_unique<PlainWorkerThread>(std::move(body));
}
