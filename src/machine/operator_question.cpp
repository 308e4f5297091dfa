// A question that blocks the machine thread, never the window.
#include "machine/operator_question.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "core/services/ui_services.h"
#include "machine/link/link_env.h"
#include "machine/link/protocol.h"
#include "machine/state.h"

namespace {

struct PendingAnswer {
  std::mutex mu;
  std::condition_variable cv;
  bool answered = false;
  bool givenUp = false;  // the machine thread went on: the call does not start
  int16_t answer = 0;
};

// How often the waiting question looks at the stop request.
constexpr auto kStopCheck = std::chrono::milliseconds(2);

}  // namespace

namespace {

// Posts call to the window thread and waits for its answer; false when a
// stop request came first (a late answer is dropped).
bool WaitForWindowCall(ZarnWindowThread& window, std::function<int16_t()> call, int16_t& answer) {
  // While the program is left nobody answers: the job ends as stopped.
  if (gZarnLeaving) return false;
  auto pending = std::make_shared<PendingAnswer>();
  window.PostQuestion([pending, call = std::move(call)] {
    {
      std::lock_guard<std::mutex> lock(pending->mu);
      if (pending->givenUp) return;
    }
    int16_t a = 0;
    {
      const PostedCallBoxes posted;
      a = call();
    }
    {
      std::lock_guard<std::mutex> lock(pending->mu);
      pending->answered = true;
      pending->answer = a;
    }
    pending->cv.notify_all();
  });
  std::unique_lock<std::mutex> lock(pending->mu);
  while (!pending->answered) {
    if (ZarnStopRequested() || gZarnLeaving) {
      // The box the call opened goes too: nobody waits for its answer.
      pending->givenUp = true;
      lock.unlock();
      window.CloseQuestions();
      return false;
    }
    pending->cv.wait_for(lock, kStopCheck);
  }
  answer = pending->answer;
  return true;
}

}  // namespace

int16_t CallOnZarnWindowThread(std::function<int16_t()> call) {
  ZarnWindowThread& window = ZarnWindow();
  if (window.IsCurrent()) {
    const PostedCallBoxes posted;
    return call();
  }
  int16_t answer = 0;
  if (WaitForWindowCall(window, std::move(call), answer)) return answer;
  int16_t status = kZarnStopped;
  TakeZarnStop(status);
  return status;
}

bool ShowOnZarnWindowThread(std::function<void()> call) {
  ZarnWindowThread& window = ZarnWindow();
  if (window.IsCurrent()) {
    const PostedCallBoxes posted;
    call();
    return true;
  }
  int16_t ignored = 0;
  return WaitForWindowCall(
      window,
      [call = std::move(call)] {
        call();
        return int16_t{0};
      },
      ignored);
}


