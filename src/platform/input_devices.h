// What the keyboard and the mouse hold at this moment, as the window system
// knows it, whatever window saw a press or its release: the asynchronous key
// state the key polls read. A mark set by a press and cleared by its
// release asks here before it trusts itself, so a release that reached no
// window of the program (the window closed on the press, the focus given
// elsewhere or to none) does not leave a key held for ever.
#pragma once
#include <cstdint>

// The virtual-key codes the program's own code names, one definition for
// every reader (the key handlers get the rest from the key tables); every
// code is below kVkCount.
inline constexpr int kVkLeftButton = 1;
inline constexpr int kVkRightButton = 2;
inline constexpr int kVkEscape = 27;
inline constexpr int kVkSpace = 32;
inline constexpr int kVkCount = 256;

enum class DeviceHold : uint8_t {
  kUnknown,  // the platform cannot say (offscreen, no such key): the events decide
  kUp,
  kDown,
};

// The neutral answer is kUnknown for every key.
class InputDevices {
 public:
  virtual ~InputDevices() = default;
  // Any thread. vk is a Windows virtual-key code: 1, 2 and 4 the left,
  // right and middle mouse buttons, 8 and up the keys (27 Escape, 13 Enter,
  // 37..40 the arrows, 65..90 the letters ...).
  virtual DeviceHold Hold(int vk) {
    (void)vk;
    return DeviceHold::kUnknown;
  }
  // The same, asked for one mark of the program (a number of the program's
  // own list of held states), so that a stand-in can tell which asked.
  virtual DeviceHold HoldFor(uint8_t mark, int vk) {
    (void)mark;
    return Hold(vk);
  }
};
