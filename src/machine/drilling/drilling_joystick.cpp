#include "machine/drilling/drilling_joystick.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <linux/joystick.h>
#include <unistd.h>

#include "core/text/number_text.h"
#include "core/text/strings.h"
#include "machine/drilling/drilling_link.h"
#include "machine/drilling/drilling_state.h"
#include "machine/link/command_bytes.h"
#include "machine/link/protocol.h"
#include "machine/manual/jog.h"
#include "machine/manual/manual_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"

namespace {

JoystickSource* gSource = nullptr;

// The kernel interface reports changes as events; the source keeps the
// last axis and button values so a read is the stick's state now.
class LinuxJoystickSource final : public JoystickSource {
 public:
  explicit LinuxJoystickSource(const std::string& device) : device_(device) {}
  ~LinuxJoystickSource() override {
    if (fd_ >= 0) ::close(fd_);
  }
  bool Read(JoystickReading& reading) override {
    if (fd_ < 0) fd_ = ::open(device_.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd_ < 0) return false;
    js_event e{};
    errno = 0;
    for (;;) {
      const ssize_t n = ::read(fd_, &e, sizeof e);
      if (n != static_cast<ssize_t>(sizeof e)) break;
      const unsigned type = e.type & ~JS_EVENT_INIT;
      if (type == JS_EVENT_AXIS && e.number == 1) axisY_ = e.value;
      if (type == JS_EVENT_BUTTON && e.number < 2) {
        if (e.value)
          buttons_ |= static_cast<int16_t>(1 << e.number);
        else
          buttons_ &= static_cast<int16_t>(~(1 << e.number));
      }
    }
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != 0) {
      ::close(fd_);
      fd_ = -1;
      return false;
    }
    reading.y = static_cast<int32_t>(axisY_) + 32767;  // -32767..32767 to 0..65534
    if (reading.y < 0) reading.y = 0;
    reading.buttons = buttons_;
    return true;
  }

 private:
  std::string device_;
  int fd_ = -1;
  int16_t axisY_ = 0;
  int16_t buttons_ = 0;
};

// The speed goes out as the generation reads it: the newest generation
// takes a 16-bit timer value, and a single byte there would leave it waiting
// for the second one, which the next byte sent (the stop's ESC among them)
// would then be taken for.
void StartJog(ZarnCommand command, int32_t speed, int32_t direction, int16_t& err) {
  BohrenSendCommand(command, err);
  if (err) return;
  SendZarnSpeed(JogSpeedOnWire(speed), err);
  if (!err) BohrenSendByte(direction, err);
  if (err) return;
  int16_t ack = 0;
  BohrenExpectByte(kZarnAck, ack);
  if (ack) BohrenSendByteCheckReply(kZarnEsc, err);
}

void StopJog(int16_t& err) { BohrenSendByteCheckReply(ZarnByte(ZarnCommand::kLinkCheck), err); }

// The depth field taken over as the stick leaves the centre.
void TakeDepth(int16_t& err) {
  DrillingView& view = TheDrillingView();
  const std::string text = TrimBlanks(view.DepthText());
  int32_t depth = 0;
  if (!text.empty()) depth = TypedHundredths(TypedNumber(text));
  view.SetDepthText(FormatFixed2(static_cast<float>(depth) / 100.0f));
  if (depth == gBohrTiefe) return;
  gBohrTiefe = depth;
  if (depth == 0) {
    gBohrZLimit = gZarnAxisTravel[2];
    BohrenSendTravelLimits(err);
    gBohrTiefeActive = 0;
  } else {
    gBohrZLimit = gWorkZeroZ + depth;
    BohrenSendZLimit(gBohrZLimit, err);
    gBohrTiefeActive = -1;
    if (gZarnMachinePos[2] >= gBohrZLimit) gBohrState = 2;
  }
}

}  // namespace

bool IsArrowJog(int16_t key) { return key >= 37 && key <= 40; }

std::unique_ptr<JoystickSource> MakeLinuxJoystickSource(const std::string& device) {
  return std::make_unique<LinuxJoystickSource>(device);
}

void InstallJoystickSource(JoystickSource* source) { gSource = source; }

void BohrenBuildJoyZones(int32_t a, int32_t b) {
  const int32_t w = (b - a + 1) / 11;
  auto& z = gJoyZones;
  z[0].lower = a;
  z[10].upper = b;
  for (int i = 1; i <= 5; ++i) {
    z[i].lower = z[i - 1].lower + w;
    z[i - 1].upper = z[i].lower - 1;
    z[10 - i].upper = z[11 - i].upper - w;
    z[11 - i].lower = z[10 - i].upper + 1;
  }
}

int16_t BohrenZoneOf(int32_t reading) {
  for (int16_t i = 0; i <= 10; ++i)
    if (reading >= gJoyZones[i].lower && reading <= gJoyZones[i].upper) return i;
  return 0;
}

bool BohrenReadJoystick(int16_t& buttons, int16_t& zone) {
  JoystickReading r;
  if (!gSource || !gSource->Read(r)) {
    buttons = 0;
    zone = 5;
    return false;
  }
  buttons = static_cast<int16_t>(r.buttons & 3);
  zone = BohrenZoneOf(r.y);
  return true;
}

int32_t BohrenJogSpeedByte(int16_t step, bool zAxis) {
  int32_t s = gJogSpeedTable[static_cast<size_t>(std::clamp<int16_t>(step, 0, 5))];
  if (gZarnFeatureFlags & (kBohrCapSteps | kBohrCapLinear | kBohrCapNewest)) s = std::min<int32_t>(s, gMoveStartFeed);
  double v = 0;
  if (zAxis)
    v = static_cast<int16_t>(s * gSpeedFactorZ) / 100.0 * gSpeedFactorAll / 100.0;
  else
    v = static_cast<int16_t>(s * gSpeedFactorAll) / 100.0;
  return std::max<int32_t>(1, static_cast<int32_t>(std::nearbyint(v)));
}

namespace {

// The stick is missing or gave no reading (none configured, none readable):
// nothing it would do is guessed. An arrow-key jog stops as a stick out of
// its centre stops it, since without a stick nothing else would (the key's
// release is not heard); a joystick jog stops as its stick has gone; relay
// 1, held by button 1, goes off as at the button's release. The stick must
// come back centred and free before it moves the machine again, so one that
// comes back deflected starts nothing.
void StickMissing() {
  int16_t err = 0;
  if (IsArrowJog(gZarnJogKey)) {
    StopJog(err);
    gZarnJogKey = 0;
    gZarnJogSpeedLevel = 0;
    if (err) {
      TheDrillingView().ReportError(err);
      return;
    }
  }
  if (gZarnJogKey == 33 || gZarnJogKey == 34) {
    StopJog(err);
    gZarnJogKey = 0;
  }
  if (!err && (gJoyLastButtons & 1)) {
    gZarnOutputFlags = static_cast<int16_t>(gZarnOutputFlags | gJoyRelayMask);
    BohrenSendOutputState(err);
  }
  if (err) TheDrillingView().ReportError(err);
  gJoyLastButtons = 0;
  gJoyLastZone = 5;
  gBohrState = -1;
}

}  // namespace

void BohrenJoystickStep() {
  if (!BohrenReadJoystick(gJoyButtons, gJoyZone)) {
    StickMissing();
    return;
  }
  int16_t err = 0;
  if (gJoyZone != 5 && IsArrowJog(gZarnJogKey)) {
    StopJog(err);
    gZarnJogKey = 0;
    gZarnJogSpeedLevel = 0;
    if (err) {
      TheDrillingView().ReportError(err);
      return;
    }
  }
  if (gBohrState == -1) {
    if (gJoyButtons == 0 && gJoyZone == 5) {
      gBohrState = 0;
      // Only a joystick jog is forgotten here: an arrow-key jog that runs
      // must keep its key, or no key could stop it any more.
      if (gZarnJogKey == 33 || gZarnJogKey == 34) gZarnJogKey = 0;
    }
    gJoyLastButtons = gJoyButtons;
    gJoyLastZone = gJoyZone;
    return;
  }
  if ((gJoyButtons & 1) != (gJoyLastButtons & 1)) {
    if (gJoyLastZone != 5) {
      gJoyLastZone = 5;
      StopJog(err);
    }
    if (!err) {
      if (gJoyButtons & 1)
        gZarnOutputFlags = static_cast<int16_t>(gZarnOutputFlags & ~gJoyRelayMask);
      else
        gZarnOutputFlags = static_cast<int16_t>(gZarnOutputFlags | gJoyRelayMask);
      BohrenSendOutputState(err);
    }
  }
  gJoyLastButtons = gJoyButtons;
  if (!err && gJoyZone != gJoyLastZone) {
    if (gJoyLastZone == 5) TakeDepth(err);
    if (!err) {
      if (gJoyZone < 5) {
        gZarnJogKey = 33;
        if (!(gBohrState == 2 && gZarnMachinePos[2] > gBohrZLimit)) gBohrState = 0;
        if (gJoyLastZone > 5) StopJog(err);
        if (!err) StartJog(ZarnCommand::kJogZ, BohrenJogSpeedByte(static_cast<int16_t>(5 - gJoyZone), true), 255, err);
      } else if (gJoyZone == 5) {
        StopJog(err);
        gZarnJogKey = 0;
        if (gBohrState == 2 && gZarnMachinePos[2] <= gBohrZLimit) gBohrState = 0;
      } else {
        gZarnJogKey = 34;
        if (gBohrState == 0) {
          if (gJoyLastZone < 5) StopJog(err);
          if (!err) StartJog(ZarnCommand::kJogZ, BohrenJogSpeedByte(static_cast<int16_t>(gJoyZone - 5), true), 0, err);
        }
      }
    }
  }
  if (err) TheDrillingView().ReportError(err);
  gJoyLastZone = gJoyZone;
}

void BohrenArrowJog(int16_t k, int16_t& err) {
  err = 0;
  if (gZarnJogKey == k || gZarnJogKey == 0) {
    gZarnJogKey = k;
    gZarnJogSpeedLevel = static_cast<int16_t>(std::min(gZarnJogSpeedLevel + 1, 5));
  } else {
    gZarnJogSpeedLevel = 0;
    gZarnJogKey = 0;
    gJoyLastZone = 5;
    StopJog(err);
  }
  if (gZarnJogKey != 0 && gJogSpeedLevelSent != gZarnJogSpeedLevel) {
    const ZarnCommand command = (k == 37 || k == 39) ? ZarnCommand::kJogX : ZarnCommand::kJogY;
    const int32_t direction = (k == 37 || k == 40) ? 255 : 0;
    StartJog(command, BohrenJogSpeedByte(gZarnJogSpeedLevel, false), direction, err);
  }
  gJogSpeedLevelSent = gZarnJogSpeedLevel;
  if (err) TheDrillingView().ReportError(err);
}
