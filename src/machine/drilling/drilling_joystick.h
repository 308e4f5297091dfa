// The joystick of the drilling mode (Z up and down at five speeds each way,
// button 1 holds relay 1) and the arrow-key jog of X and Y in set-up
// operation.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

struct JoyZoneRecord {
  int32_t lower = 0;
  int32_t upper = 0;
};
// ResetMachineState (machine/state.h) puts the zones back as at program start.
inline std::array<JoyZoneRecord, 11> gJoyZones{};

// One reading: the forward-and-back axis 0..65535 and buttons bits 0-1.
struct JoystickReading {
  int32_t y = 0;
  int16_t buttons = 0;
};

class JoystickSource {
 public:
  virtual ~JoystickSource() = default;
  // False when no reading could be taken.
  virtual bool Read(JoystickReading& reading) = 0;
};

// The first joystick of the kernel interface (/dev/input/js0 by default).
std::unique_ptr<JoystickSource> MakeLinuxJoystickSource(const std::string& device = "/dev/input/js0");

void InstallJoystickSource(JoystickSource* source);

void BohrenBuildJoyZones(int32_t a, int32_t b);
// Zone of a reading (0 when none holds it).
int16_t BohrenZoneOf(int32_t reading);
// False when no stick gave a reading (then no button, the centre zone).
bool BohrenReadJoystick(int16_t& buttons, int16_t& zone);
// The speed byte of jog step `step`: Z (joystick) or X/Y (arrow keys).
int32_t BohrenJogSpeedByte(int16_t step, bool zAxis);
// One 100 ms tick of the joystick; without a reading it only stops what a
// stick would stop (an arrow-key jog, a joystick jog, relay 1).
void BohrenJoystickStep();
// One press (or repeat) of an arrow key 37..40.
// Whether a jog key code is one of the arrow keys' (37 to 40).
bool IsArrowJog(int16_t key);
void BohrenArrowJog(int16_t keyCode, int16_t& err);
