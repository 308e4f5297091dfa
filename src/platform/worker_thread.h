// The threads the plain modules run their workers on: the machine thread,
// the simulation thread, the status link's sender. The program and the test
// programs install Qt's threads (platform_qt/qt_worker_thread) before any
// worker starts, because the serial port and the sockets made on a worker
// register socket notifiers, and those need the event dispatcher that only a
// Qt thread has. Until a starter is installed a worker is a plain thread,
// which is enough for programs that make no Qt object on their workers.
#pragma once
#include <functional>
#include <memory>

class WorkerThread {
 public:
  virtual ~WorkerThread() = default;
  // Blocks until the body has returned; the owner joins before it goes.
  virtual void Join() = 0;
  // Joins when the body returns within boundMs; false when it still runs
  // (then the thread is left as it is, and the owner must not go).
  virtual bool JoinWithin(int boundMs) = 0;
};

using WorkerThreadStarter = std::unique_ptr<WorkerThread> (*)(std::function<void()> body);

// Any thread; nullptr goes back to plain threads.
void InstallWorkerThreadStarter(WorkerThreadStarter start);
// A new thread that runs body once.
std::unique_ptr<WorkerThread> StartWorkerThread(std::function<void()> body);
