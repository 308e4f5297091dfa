// What the X server says the keyboard and the mouse hold, read by the
// program's devices on Qt's own connection: each key and button pressed and
// let go by another X client (XTest), whatever window has the focus.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdint>
#include <string>

#include "platform_qt/x11_input_devices.h"
#include "program_x11_user.h"

namespace {

using program_exit_x11::UserAtX11;

struct DeviceRow {
  const char* name;
  int vk;            // the Windows virtual key the program asks for
  xcb_keysym_t sym;  // the key pressed, or 0 for a mouse button
  uint8_t button;    // the X button (1 left, 2 middle, 3 right)
};

const DeviceRow kRows[] = {
    {"Escape", 27, 0xff1b, 0},    {"Return", 13, 0xff0d, 0},      {"Left", 37, 0xff51, 0},
    {"Down", 40, 0xff54, 0},      {"Home", 36, 0xff50, 0},        {"LetterA", 65, 'a', 0},
    {"Digit5", 53, '5', 0},       {"F1", 112, 0xffbe, 0},         {"KeypadPlus", 107, 0xffab, 0},
    {"LeftButton", 1, 0, 1},      {"RightButton", 2, 0, 3},       {"MiddleButton", 4, 0, 2},
};

TEST(X11InputDevicesTest, EachKeyAndButtonIsDownWhileTheDeviceHoldsItAndUpOnceLetGo) {
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "needs the X11 platform: run through tests/run-under-xvfb";
  UserAtX11 user;
  ASSERT_TRUE(user.Usable());
  X11InputDevices devices;
  for (const DeviceRow& r : kRows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(devices.Hold(r.vk), DeviceHold::kUp);
    if (r.button != 0)
      user.Button(r.button, true);
    else
      user.Key(r.sym, true);
    EXPECT_EQ(devices.Hold(r.vk), DeviceHold::kDown);
    // No other key or button of the table is taken for it.
    for (const DeviceRow& other : kRows) {
      if (other.vk != r.vk) {
        EXPECT_EQ(devices.Hold(other.vk), DeviceHold::kUp) << other.name;
      }
    }
    if (r.button != 0)
      user.Button(r.button, false);
    else
      user.Key(r.sym, false);
    EXPECT_EQ(devices.Hold(r.vk), DeviceHold::kUp);
  }
  // A key the devices have no symbols for is left to the events.
  EXPECT_EQ(devices.Hold(255), DeviceHold::kUnknown);
  EXPECT_EQ(devices.Hold(0), DeviceHold::kUnknown);
}

}  // namespace
