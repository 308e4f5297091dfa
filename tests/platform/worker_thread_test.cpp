// The plain modules' worker threads: started through the installed starter
// (Qt threads in the test programs, as in the program), the Qt objects made
// on them work; on a thread Qt did not start they don't, and the test main
// turns Qt's warning about it into a failure of the test it came in.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QSocketNotifier>
#include <QThread>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/job_thread.h"
#include "platform/worker_thread.h"
#include "platform_qt/qt_worker_thread.h"

namespace {

// A socket notifier, as a serial port or a socket registers one when it opens.
void MakeSocketNotifier() {
  const int fd = eventfd(0, EFD_CLOEXEC);
  ASSERT_GE(fd, 0);
  { QSocketNotifier notifier(fd, QSocketNotifier::Read); }
  close(fd);
}

TEST(WorkerThreads, AWorkerIsAQtThreadWhereSocketNotifiersWork) {
  std::atomic<bool> ran{false};
  const auto worker = StartWorkerThread([&] {
    EXPECT_NE(QThread::currentThread()->eventDispatcher(), nullptr);
    MakeSocketNotifier();
    ran = true;
  });
  worker->Join();
  EXPECT_TRUE(ran);
}

TEST(WorkerThreads, AJobThreadRunsItsJobsAndItsEndOnTheWorker) {
  std::atomic<QThread*> jobOn{nullptr}, endOn{nullptr};
  {
    JobThread jobs({.post = [](std::function<void()> call) { call(); },
                    .beforeJob = {},
                    .afterJob = {},
                    .wakeJob = {},
                    .atExit = [&] { endOn = QThread::currentThread(); }});
    ASSERT_TRUE(jobs.Start(
        [&] {
          jobOn = QThread::currentThread();
          MakeSocketNotifier();
          return int16_t{0};
        },
        {}));
    ASSERT_TRUE(jobs.WaitUntilIdle(5000));
  }
  ASSERT_NE(jobOn.load(), nullptr);
  EXPECT_NE(jobOn.load(), QThread::currentThread());
  EXPECT_EQ(endOn.load(), jobOn.load());
}

TEST(WorkerThreads, AQtObjectOnAPlainThreadFailsTheTest) {
  EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(std::thread(MakeSocketNotifier).join(), "threads started with QThread");
}

}  // namespace

namespace {

// The program's end waits for the machine thread within a bound: a job that
// does not end on its wake-up leaves the join false (the thread left running,
// never destroyed under it), one that ends is joined. Both kinds of worker.
TEST(WorkerThreads, ABoundedCloseJoinsAJobThatEndsAndLeavesOneThatDoesNot) {
  for (bool qt : {true, false}) {
    SCOPED_TRACE(qt ? "Qt worker" : "plain worker");
    if (!qt) InstallWorkerThreadStarter(nullptr);
    std::atomic<bool> woken{false}, release{false};
    auto* jobs = new JobThread({.post = {},
                                .beforeJob = {},
                                .afterJob = {},
                                .wakeJob = [&] { woken = true; },
                                .atExit = {}});
    // Deaf to its wake-up until released.
    ASSERT_TRUE(jobs->Start(
        [&] {
          while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(2));
          return int16_t{0};
        },
        {}));
    EXPECT_FALSE(jobs->CloseWithin(100));
    EXPECT_TRUE(woken);
    release = true;
    EXPECT_TRUE(jobs->CloseWithin(5000));
    delete jobs;
    // A job that ends on its wake-up is joined at once.
    std::atomic<bool> wake{false};
    JobThread listening({.post = {},
                         .beforeJob = {},
                         .afterJob = {},
                         .wakeJob = [&] { wake = true; },
                         .atExit = {}});
    ASSERT_TRUE(listening.Start(
        [&] {
          while (!wake) std::this_thread::sleep_for(std::chrono::milliseconds(2));
          return int16_t{0};
        },
        {}));
    EXPECT_TRUE(listening.CloseWithin(5000));
  }
  InstallQtWorkerThreads();
}

}  // namespace
