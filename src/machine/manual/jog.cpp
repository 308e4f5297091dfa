// Jog keys: the table, the speed of a level, and the jog job.
#include "machine/manual/jog.h"

#include <algorithm>
#include <cmath>

#include "core/mode_state.h"
#include "core/text/res_text.h"
#include "machine/cycles/move_output.h"
#include "machine/link/capabilities.h"
#include "machine/link/commands.h"
#include "machine/link/connection.h"
#include "machine/link/function_state.h"
#include "machine/link/link_env.h"
#include "machine/link/outputs.h"
#include "machine/link/protocol.h"
#include "machine/link/ramps.h"
#include "machine/manual/manual_state.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/state.h"

namespace {

constexpr int64_t kSliceMs = 10;
// Holding a key this long raises the jog by one level.
constexpr int64_t kLevelStepMs = 1000;

using C = ZarnCommand;

bool Lathe() { return gMachineIsLathe == -1; }
int32_t CInt(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

JogRow Continuous(int16_t key, ZarnCommand command, uint8_t direction, int32_t text, int16_t stepMask,
                  int16_t stepSign) {
  JogRow r;
  r.known = true;
  r.storedKey = key;
  r.continuous = true;
  r.command = command;
  r.direction = direction;
  r.text = text;
  r.stepMask = stepMask;
  r.stepSign = stepSign;
  return r;
}

// The errors of a controller that reported the end of an axis's travel.
bool NamesAnEndSwitch(int16_t err) { return (err >= 1 && err <= 7) || (err >= 132 && err <= 139); }

// A jog that did not start or go on says why, once per cause: a line that
// has gone or a controller that does not answer is the link's one word for
// the loss (the jog is retried while the key is held, and the idle loop
// looks for the controller); an end switch only when the controller
// reported one, under the jog's direction.
void TellJogFailure(const JogRow& row, int16_t err) {
  if (err == kZarnSendFailed || err == kZarnTimeout) {
    ShowZarnLinkFailure(err);
  } else if (NamesAnEndSwitch(err)) {
    // The controller reported the travel's end: the box under the jog's direction.
    ZarnManualView().ShowMachineErrorBox(4, err, LoadResText(row.text));
  } else {
    // The switch states of a stop report (181), a protocol error, an axis
    // error: each under its own text.
    ZarnErrorReporter().ReportControllerError(err);
  }
}

// A step that did not go says why: the move output refuses a step past the
// travel before anything moves, and a switch met on the way ends it. Both
// under the controller's text of the axis; a lost line as the jog's.
void TellStepFailure(int16_t err) {
  if (err == 0 || err == kZarnStopped || err == kZarnEmergencyStopped) return;
  if (err == kZarnSendFailed || err == kZarnTimeout) {
    ShowZarnLinkFailure(err);
    return;
  }
  ZarnErrorReporter().ReportControllerError(err);
}

// A failed command may have left the jog running: the controller took the
// direction and only its ACK was lost, or a raised level failed while the
// level before still runs. The full stop's ESC goes out and its braking is
// waited for before anything else, above all before a box that would stand
// in front of a moving axis.
// A jog whose start or end went wrong may still run, and its end's report
// is lost: it is stopped as a motion whose end was lost (what is left of the
// broken answer dropped, the ESC, the controller asked where the axes
// stand), then the outputs go off as after the full stop.
void StopBeforeTelling(int16_t err) {
  ResetJogState();
  gZarnSpindleAxisOn = 0;
  gSpindleValueSent = 0;
  int16_t stopErr = 0;
  if (!TakeZarnStop(stopErr) && gZarnConnected != 0) ResetZarnLinkAfterLostEnd(err);
  SwitchOffAllZarnRelays();
  gZarnOutputFlags = 255;
  gZarnSpindleOn = 0;
}

// A jog that did not start or go on: stopped first, then the operator
// hears why, then the link is connected again.
void EndFailedJog(const JogRow& row, int16_t err) {
  if (err == kZarnStopped || err == kZarnEmergencyStopped) {
    ResetJogState();
    return;
  }
  StopBeforeTelling(err);
  TellJogFailure(row, err);
  ConnectZarnController();
}

}  // namespace

JogRow JogRowOf(int16_t key) {
  const bool lathe = Lathe();
  switch (key) {
    case 33:
    case 34:
      if (lathe) {
        JogRow r;
        r.known = true;
        r.storedKey = key;
        return r;  // on a lathe these only end a running jog
      }
      return key == 33 ? Continuous(33, C::kJogZ, 255, 3797, 4, -1) : Continuous(34, C::kJogZ, 0, 3798, 4, 1);
    case 37: return Continuous(37, C::kJogX, 255, 3799, 1, -1);
    case 39: return Continuous(39, C::kJogX, 0, 3800, 1, 1);
    case 40:
    case 38:
      if (lathe) {
        JogRow r = key == 40 ? Continuous(33, C::kJogZ, 255, 3797, 4, -1) : Continuous(34, C::kJogZ, 0, 3798, 4, 1);
        r.halfStep = true;
        return r;
      }
      return key == 40 ? Continuous(40, C::kJogY, 255, 3801, 2, -1) : Continuous(38, C::kJogY, 0, 3802, 2, 1);
    case 107:
    case 109:
      if (!(gZarnFeatureFlags & 1) || gUAxisInstalled == 0) return {};
      return key == 107 ? Continuous(107, C::kJogU, 0, 3803, 0, 0) : Continuous(109, C::kJogU, 255, 3804, 0, 0);
    case 106:
    case 111: {
      if (gCAxisPresent == 0) return {};
      JogRow r = key == 106 ? Continuous(106, C::kJogC, 0, 5345, 0, 0) : Continuous(111, C::kJogC, 255, 5346, 0, 0);
      r.maxLevel = 3;
      return r;
    }
    default:
      return {};
  }
}

int32_t JogSpeedValue(const JogRow& row, int16_t level, int32_t& shownFeed) {
  const int16_t t = gJogSpeedTable[static_cast<size_t>(std::clamp<int16_t>(level, 0, 5))];
  double factor = 100;
  if (row.command == C::kJogZ) factor = gSpeedFactorZ;
  if (row.command == C::kJogU) factor = gSpeedFactorU;
  const bool newest = ZarnIsNewest();
  const bool stepped = ZarnHas(kCapIntermediate) || ZarnHas(kCapGeneration108);
  const double base = newest || stepped ? std::min<double>(gMoveStartFeed, t) : t;
  const int32_t s = std::max(1, CInt(base * factor / 100 * gSpeedFactorAll / 100));
  double step = gAxisTravelPerStep[0];
  if (row.command == C::kJogY || row.command == C::kJogC) step = gAxisTravelPerStep[1];
  if (row.command == C::kJogZ) step = gAxisTravelPerStep[2];
  if (row.command == C::kJogU) step = gAxisTravelPerStep[3];
  if (newest && row.command == C::kJogC)
    shownFeed = static_cast<int32_t>(std::floor(gZarnCAxisAnglePerStep / 100.0 * s + 0.5));
  else if (newest || stepped)
    shownFeed = static_cast<int32_t>(std::floor(s * step + 0.5));
  else
    shownFeed = s;
  return JogSpeedOnWire(s);
}

int32_t JogSpeedOnWire(int32_t s) {
  if (!ZarnIsNewest()) return s;
  int32_t divider = 0;
  ComputeZarnPulseDivider(static_cast<int16_t>(std::min<int32_t>(s, 32767)), divider);
  return divider;
}

void SendJogCommand(const JogRow& row, int16_t level, int16_t& err) {
  err = 0;
  const bool xyz = row.command == C::kJogX || row.command == C::kJogY || row.command == C::kJogZ;
  if (ZarnIsNewest() && level == 1 && xyz) {
    const int16_t axis = row.command == C::kJogX ? 1 : row.command == C::kJogY ? 2 : 4;
    const int16_t negative = row.direction == 255 ? -1 : 0;
    StreamZarnBufferFill(axis, negative, negative, negative, err);
    if (err) return;
  }
  gJogSpeedLevelSent = level;
  int32_t shown = 0;
  const int32_t speed = JogSpeedValue(row, level, shown);
  ZarnManualView().ShowRealFeed(static_cast<int16_t>(shown));
  // The jog runs from its parameters on until its end is answered.
  NoteZarnMotionSent();
  RunZarnCommand(row.command, {static_cast<double>(speed), static_cast<double>(row.direction)}, err);
  // What a stop brakes from: the newest generation's jog runs at ten steps
  // a second per unit of the speed its divider stands for.
  if (err == 0)
    gZarnMotionRate = ZarnIsNewest() && speed > 0 ? static_cast<int32_t>(std::ceil(10 * 374400.0 / (speed * 80.0))) : -1;
}

int32_t JogStepDistance(const JogRow& row) {
  const int32_t step = gJogSteps[static_cast<size_t>(std::clamp<int16_t>(gJogStepIndex, 0, 3))];
  return row.stepSign * (row.halfStep ? step / 2 : step);
}

void ResetJogState() {
  gZarnJogKey = 0;
  gZarnJogSpeedLevel = 0;
  gJogSpeedLevelSent = 0;
}

void JogFullStop(int16_t& err) {
  ResetJogState();
  gZarnSpindleAxisOn = 0;
  gSpindleValueSent = 0;
  // A stop request still pending is taken with the ESC it asks for.
  if (!TakeZarnStop(err)) SendZarnByteCheckReply(kZarnEsc, err);
  // An ESC left unanswered for its braking set the rate to 0 already.
  if (err != kZarnTimeout)
    gZarnMotionRate = err == 0 || err == kZarnStopped || err == kZarnEmergencyStopped ? 0 : -1;
  SwitchOffAllZarnRelays();
  gZarnOutputFlags = 255;
  gZarnSpindleOn = 0;
}

int16_t RunJogKey(int16_t heldKey) {
  int16_t err = 0;
  const JogRow row = JogRowOf(heldKey);
  gJogEndRequested = false;
  if (!row.known) return 0;
  if (gJogStepIndex > 0 && row.stepMask != 0) {
    gZarnJogKey = row.storedKey;
    gZarnAbortRequested = 0;
    const int32_t d = JogStepDistance(row);
    ZarnMoves().StreamZarnMove(row.stepMask, -1, 0, row.stepMask == 1 ? d : 0, row.stepMask == 2 ? d : 0,
                               row.stepMask == 4 ? d : 0, 0, err);
    ResetJogState();
    TellStepFailure(err);
    return err;
  }
  if (!row.continuous) return 0;
  gZarnJogKey = row.storedKey;
  gZarnJogSpeedLevel = 1;
  SendJogCommand(row, 1, err);
  if (err) {
    EndFailedJog(row, err);
    return err;
  }
  LinkClock& clock = ZarnDevices().clock;
  int64_t levelSince = clock.NowMs();
  for (;;) {
    clock.Sleep(kSliceMs);
    if (ZarnStopRequested()) {
      JogFullStop(err);
      return err;
    }
    if (!ZarnKeys().IsKeyDown(heldKey) || gJogEndRequested) {
      ResetJogState();
      SendZarnByteCheckReply(C::kLinkCheck, err);
      gZarnMotionRate = err == 0 ? 0 : -1;
      // Answered (the report of where it stopped, an end switch's): the jog stands.
      if (ZarnMotionEndTold(err)) NoteZarnAxesStand();
      // The jog's end is its motion's end: what went wrong there (an end
      // switch, a protocol fault, a lost line) is told now, as a move's end
      // is, not when the operator next acts. The link needs no new
      // connection: a reset after a fault leaves it in step, and a lost one
      // is the idle loop's to find again.
      if (err != 0 && err != kZarnStopped && err != kZarnEmergencyStopped) {
        // An end switch's report says the axis stands; any other answer to
        // the 39 (none, a byte out of place) leaves the jog maybe running,
        // so it is stopped before the box stands.
        if (!NamesAnEndSwitch(err)) StopBeforeTelling(err);
        TellJogFailure(row, err);
      }
      return err;
    }
    if (clock.NowMs() - levelSince >= kLevelStepMs && gZarnJogSpeedLevel < row.maxLevel) {
      levelSince = clock.NowMs();
      gZarnJogSpeedLevel = static_cast<int16_t>(gZarnJogSpeedLevel + 1);
      SendJogCommand(row, gZarnJogSpeedLevel, err);
      if (err) {
        EndFailedJog(row, err);
        return err;
      }
    }
  }
}
