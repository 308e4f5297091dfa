// Keeping the desktop's screen saver off while the machine may be moved by
// hand or a simulation runs. Each holder takes and gives back a hold of its
// own, so one that ends does not switch the screen saver on under another.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

enum class ScreenSaverHold : uint8_t { kManualControl, kDrilling, kSimulation };
inline constexpr size_t kScreenSaverHoldCount = 3;

// The neutral answer is "nothing to switch": a desktop without a screen
// saver service.
class ScreenSaverControl {
 public:
  virtual ~ScreenSaverControl() = default;
  // Any thread. reason is what the desktop may show the user; taking a
  // hold that is already taken changes nothing.
  virtual void Inhibit(ScreenSaverHold hold, const std::string& reason) {
    (void)hold;
    (void)reason;
  }
  // Any thread. Giving back a hold that is not taken changes nothing.
  virtual void Release(ScreenSaverHold hold) { (void)hold; }
};
