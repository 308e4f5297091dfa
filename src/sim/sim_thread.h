// The simulation thread: each pass's translation runs there as one job, as
// the controller conversation runs on the machine thread. The window thread
// starts a job and gets its result as a posted call; it never waits on it.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

class SimThread {
 public:
  using Job = std::function<int16_t()>;
  using Done = std::function<void(int16_t result)>;

  SimThread();
  ~SimThread();
  SimThread(const SimThread&) = delete;
  SimThread& operator=(const SimThread&) = delete;

  // False when a job runs; done is posted to the window thread.
  bool Start(Job job, Done done);
  bool IsBusy();
  // Blocks until no job runs or timeoutMs pass; true when idle.
  bool WaitUntilIdle(int timeoutMs);

 private:
  void Run();

  std::mutex mu_;
  std::condition_variable cv_;
  Job job_;
  Done done_;
  bool busy_ = false;
  bool posting_ = false;  // the end of the last job is being posted
  bool quit_ = false;
  std::thread thread_;
};

// The one simulation thread of the program, made on first use.
SimThread& TheSimThread();
