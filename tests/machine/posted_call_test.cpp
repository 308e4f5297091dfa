// Calls posted to the window thread: they run there, later and in order,
// and see what the posting thread wrote before the post (a plain record, as
// a job's result is: the race checker build reports it when the hand-over
// is not told); a call whose receiver is gone never runs and lets go of
// what it holds.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QThread>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/ui/posted_call.h"
#include "platform/worker_thread.h"

namespace posted_call {

// What a poster hands over: plain memory, written before the post.
struct HandedRecord {
  int number = 0;
  std::string text;
};

struct SeenCall {
  int number = -1;
  std::string text;
  bool onWindowThread = false;
};

// Runs the window thread's loop until count calls have run (bounded).
void RunCallsUntil(const std::vector<SeenCall>& seen, size_t count) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (seen.size() < count && std::chrono::steady_clock::now() < until)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST(PostedCallTest, ACallRunsLaterOnTheReceiversThreadInOrderAndSeesWhatWasWrittenBefore) {
  ASSERT_NE(QCoreApplication::instance(), nullptr);
  for (const bool fromWorker : {true, false}) {
    SCOPED_TRACE(fromWorker ? "posted by a worker thread" : "posted by the window thread");
    QObject receiver;
    std::vector<SeenCall> seen;  // the window thread's alone
    auto post = [&receiver, &seen] {
      for (int i = 1; i <= 3; ++i) {
        auto record = std::make_shared<HandedRecord>();
        record->number = i;
        record->text = "Satz " + std::to_string(i);
        PostCall(&receiver, [record, &seen] {
          seen.push_back({record->number, record->text,
                          QThread::currentThread() == QCoreApplication::instance()->thread()});
        });
      }
    };
    if (fromWorker) {
      // The worker stays until the calls have run, and the flags between
      // the threads order nothing (relaxed): the post alone hands the
      // records over, as a job's end hands its result.
      std::atomic<bool> posted{false}, finish{false};
      auto worker = StartWorkerThread([&] {
        post();
        posted.store(true, std::memory_order_relaxed);
        while (!finish.load(std::memory_order_relaxed)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      });
      while (!posted.load(std::memory_order_relaxed)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      EXPECT_TRUE(seen.empty());
      RunCallsUntil(seen, 3);
      finish.store(true, std::memory_order_relaxed);
      worker->Join();
    } else {
      post();
      // Nothing ran at the post: the calls wait for the window thread's loop.
      EXPECT_TRUE(seen.empty());
      RunCallsUntil(seen, 3);
    }
    ASSERT_EQ(seen.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(seen[i].number, i + 1);
      EXPECT_EQ(seen[i].text, "Satz " + std::to_string(i + 1));
      EXPECT_TRUE(seen[i].onWindowThread);
    }
  }
}

TEST(PostedCallTest, ACallWhoseReceiverIsGoneNeverRunsAndLetsGoOfWhatItHolds) {
  auto held = std::make_shared<HandedRecord>();
  std::weak_ptr<HandedRecord> watch = held;
  bool ran = false;
  auto receiver = std::make_unique<QObject>();
  StartWorkerThread([&receiver, held = std::move(held), &ran]() mutable {
    PostCall(receiver.get(), [held, &ran] { ran = true; });
    held.reset();
  })->Join();
  receiver.reset();
  QCoreApplication::processEvents();
  EXPECT_FALSE(ran);
  EXPECT_TRUE(watch.expired());
  // No receiver at all: nothing is posted.
  PostCall(nullptr, [&ran] { ran = true; });
  QCoreApplication::processEvents();
  EXPECT_FALSE(ran);
}

}  // namespace posted_call
