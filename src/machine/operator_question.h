// Questions to the operator from the machine thread (a cycle that needs an
// answer), and the key states the window keeps for manual moves.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "core/services/held_inputs.h"
#include "machine/ports.h"
#include "platform/input_devices.h"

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

// Key states written by the window thread as keys go down and up, read by
// the machine thread without waiting. A key counts as down only while the
// device holds it (the key itself, or the left button for a jog button held
// with the mouse): its release may reach no window of the program.
class ZarnKeySnapshot final : public ZarnKeyStates {
 public:
  // What holds a key down.
  enum class By : uint8_t { kNone, kKeyboard, kMouse };
  void SetKey(int key, bool down, By by = By::kKeyboard) {
    if (key >= 0 && key < static_cast<int>(keys_.size())) keys_[static_cast<size_t>(key)] = down ? by : By::kNone;
  }
  void ReleaseAll() {
    for (auto& k : keys_) k = By::kNone;
  }
  bool IsKeyDown(int key) override {
    if (key < 0 || key >= static_cast<int>(keys_.size())) return false;
    std::atomic<By>& mark = keys_[static_cast<size_t>(key)];
    By by = mark.load();
    if (by == By::kNone) return false;
    const bool held = by == By::kMouse ? StillHeldOnDevice(PressHeldState::kManualMouseJog, kVkLeftButton)
                                       : StillHeldOnDevice(PressHeldState::kManualKeySnapshot, key);
    if (held) return true;
    // Let go where the program did not see it; a new press meanwhile stays.
    mark.compare_exchange_strong(by, By::kNone);
    return false;
  }
  // Every key marked down that the device no longer holds is let go.
  void ForgetReleased() {
    for (int key = 0; key < static_cast<int>(keys_.size()); ++key) IsKeyDown(key);
  }

 private:
  std::array<std::atomic<By>, kVkCount> keys_{};
};
