// The keyboard's and the mouse's state as the X server holds it: the key
// map (QueryKeymap) and the pointer's button mask (QueryPointer), on Qt's
// own connection. Without an X server (offscreen, Wayland) every answer is
// kUnknown and the events decide.
#pragma once
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/input_devices.h"

struct xcb_connection_t;

class X11InputDevices final : public InputDevices {
 public:
  // On the window thread, once the application is made.
  X11InputDevices();
  DeviceHold Hold(int vk) override;

 private:
  // The key codes that carry one of the key's symbols, read once from the
  // server's keyboard mapping.
  const std::vector<uint8_t>& CodesOf(int vk);

  xcb_connection_t* c_ = nullptr;
  uint32_t root_ = 0;
  std::mutex mu_;
  bool mapped_ = false;
  uint8_t minCode_ = 0;
  uint32_t perCode_ = 0;
  std::vector<uint32_t> syms_;
  std::vector<std::vector<uint8_t>> codes_;
  std::vector<bool> codesRead_;
};
