// Questions to the operator from the machine thread (a cycle that needs an
// answer), and the key states the window keeps for manual moves.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "machine/ports.h"

// Runs call on the window thread and blocks the machine thread until it has
// returned, or until a stop request (which stops the link as any wait does;
// the result is then -32768 or -32767 and the late result is dropped) or the
// program is left (gZarnLeaving: at once -32768, nothing shown). On the
// window thread itself the call runs at once.
int16_t CallOnZarnWindowThread(std::function<int16_t()> call);

// Runs call on the window thread and blocks the machine thread until it has
// returned (a message box the operator answers), or until a stop request,
// which is left for the caller's next wait, or the program is left; false
// then (the call never starts, or the box it opened is closed). On the window
// thread itself the call runs at once. What the call writes it owns: it may
// end after the machine thread went on.
bool ShowOnZarnWindowThread(std::function<void()> call);

// Posts the question to the window thread and blocks the machine thread
// until it is answered, or until a stop request (which stops the link as any
// wait does; the result is then -32768 or -32767 and a late answer is dropped).
int16_t AskZarnOperator(const std::string& prompt, int32_t buttons, const std::string& title);

// Key states written by the window thread as keys go down and up, read by
// the machine thread without waiting.
class ZarnKeySnapshot final : public ZarnKeyStates {
 public:
  void SetKey(int key, bool down) {
    if (key >= 0 && key < static_cast<int>(keys_.size())) keys_[static_cast<size_t>(key)] = down;
  }
  void ReleaseAll() {
    for (auto& k : keys_) k = false;
  }
  bool IsKeyDown(int key) override {
    return key >= 0 && key < static_cast<int>(keys_.size()) && keys_[static_cast<size_t>(key)].load();
  }

 private:
  std::array<std::atomic<bool>, 256> keys_{};
};
