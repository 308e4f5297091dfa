// The step-coded arc output of the older generations.
#include "machine/cycles/arc_output.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "machine/cycles/field_sender.h"
#include "machine/cycles/move_output.h"
#include "machine/cycles/move_speed.h"
#include "machine/link/capabilities.h"
#include "machine/link/function_state.h"
#include "machine/link/protocol.h"
#include "machine/link/ramps.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/spool/spool_arcs.h"
#include "machine/spool/spool_state.h"
#include "machine/state.h"

namespace {

// Arcs run slower than straight moves by this factor (the controller's own
// stepping of the arc takes that much longer per step).
constexpr float kArcFactor = 1.11f;

int32_t IntOf(double v) { return static_cast<int32_t>(std::floor(v)); }

}  // namespace

ZarnSpeedPlan PlanZarnOlderArc(ZarnGeneration gen, float feed, bool zPlane, int32_t steps) {
  int32_t v = 1;
  float f = 0.01f;
  if (feed == 1000.0f && !ZarnHas(kCapIntermediate)) {
    v = gen == ZarnGeneration::kOldest ? 250 : std::max<int32_t>(1, gArcMaxFeed);
    f = static_cast<float>(v);
  } else {
    v = std::max<int32_t>(1, static_cast<int32_t>(std::nearbyint(feed / kArcFactor)));
    f = std::max(0.01f, feed / kArcFactor);
  }
  ZarnSpeedPlan plan;
  const float factorX = gAxisTravelPerStep[0], factorZ = gAxisTravelPerStep[2];
  const float shownFactor = zPlane ? std::max(factorX, factorZ) : factorX;
  switch (gen) {
    case ZarnGeneration::kOldest:
      v = std::max<int32_t>(1, v * gSpeedFactorAll / 100);
      if (zPlane) v = std::max<int32_t>(1, v * gSpeedFactorZ / 100);
      v = std::min<int32_t>(v, 250);
      PlanZarnRampFrom100(v, steps, plan);
      plan.realFeed = static_cast<float>(static_cast<int16_t>(IntOf(v * kArcFactor + 0.5)));
      break;
    case ZarnGeneration::kLinear:
    case ZarnGeneration::kTable:
      v = std::min<int32_t>(v, gArcMaxFeed);
      v = std::max<int32_t>(1, v * gSpeedFactorAll / 100);
      if (zPlane) v = std::max<int32_t>(1, v * gSpeedFactorZ / 100);
      v = IntOf(static_cast<float>(v) / (zPlane ? factorZ : factorX));
      v = std::min<int32_t>(v, 1000);
      if (gen == ZarnGeneration::kLinear)
        PlanZarnLinearRamp(v, steps, plan);
      else
        PlanZarnTableRamp(v, steps / 2, plan);
      plan.rampSteps = plan.rampMode == 0 ? v - plan.startRate + 1 : v;
      plan.realFeed = static_cast<float>(static_cast<int16_t>(IntOf(v * shownFactor * kArcFactor + 0.5)));
      break;
    default: {  // decimal
      f = std::min<float>(f, gArcMaxFeed);
      f = std::max(0.01f, RoundZarnTwoDecimals(f * gSpeedFactorAll / 100));
      if (zPlane) f = std::max(0.01f, f * gSpeedFactorZ / 100);
      f = f / (zPlane ? factorZ : factorX);
      f = std::clamp(RoundZarnTwoDecimals(f), 0.01f, 1000.0f);
      if (f <= gMoveStartFeed) {
        int16_t speed = 0, divisor = 1;
        SplitZarnRateFactors(IntOf(f * 100), speed, divisor);
        v = speed;
        plan.divisor = divisor;
        plan.startRate = v;
        plan.topRate = v;
        plan.rampSteps = v;
        plan.rampMode = 3;
      } else {
        v = IntOf(f + 0.5f);
        PlanZarnTableRamp(v, steps / 2, plan);
        plan.rampSteps = plan.rampMode == 0 ? v - plan.startRate + 1 : v;
      }
      const float s = plan.divisor > 1 ? static_cast<float>(v) / plan.divisor : static_cast<float>(v);
      plan.realFeed = RoundZarnTwoDecimals(s * shownFactor * kArcFactor);
      plan.realFeedThreeDecimals = true;
      break;
    }
  }
  plan.speed = v;
  return plan;
}

double ZarnOlderArcStepRate(const ZarnSpeedPlan& plan) {
  return 10.0 * plan.speed / std::max<int16_t>(1, plan.divisor) / kArcFactor;
}

void StreamZarnPathBuffered(int16_t direction, int16_t axisCode, int16_t octantCode, int32_t startA, int32_t startB,
                            int32_t radius, int32_t decision, int32_t steps, int16_t& err) {
  err = 0;
  if (gZarnAbortRequested) return;
  ManualControlView& view = ZarnManualView();
  view.ShowFeedRate();
  const ZarnGeneration gen = ZarnMoveGeneration();
  if (gen == ZarnGeneration::kNewest) {
    RunQL5StepArc(direction, axisCode, octantCode, startA, startB, radius, decision, steps, err);
    return;
  }
  const int a = (axisCode >> 4) & 3, b = (axisCode >> 2) & 3, c = axisCode & 3;
  const int first = (octantCode >> 6) & 3, second = (octantCode >> 4) & 3, quadrant = octantCode & 3;
  const bool zPlane = c != 2;

  int16_t code = static_cast<int16_t>((direction & 1) ? 24 - 3 * c : 33 - 3 * c);
  int16_t mask = static_cast<int16_t>((1 << first) | (1 << second));
  if (gZarnWithZAxis)
    mask = static_cast<int16_t>(mask | 0x10);
  else
    mask = static_cast<int16_t>(mask & 3);
  const int16_t arcByte = static_cast<int16_t>(first * 64 + second * 16 + a * 4 + b);
  const int16_t directionA = (quadrant & 2) ? 255 : 0, directionB = (quadrant & 1) ? 255 : 0;

  const ZarnSpeedPlan plan = PlanZarnOlderArc(gen, gZarnFeed, zPlane, steps);
  if (plan.realFeedThreeDecimals)
    view.ShowRealFeedThreeDecimals(plan.realFeed);
  else
    view.ShowRealFeed(static_cast<int16_t>(plan.realFeed));
  SendZarnStepArc(code, mask, plan.rampMode, static_cast<int16_t>(plan.startRate), static_cast<int16_t>(plan.speed),
                  static_cast<int16_t>(plan.rampSteps), arcByte, directionA, directionB, plan.divisor, steps, radius,
                  decision, startA, startB, err);
}

void SendZarnStepArc(int16_t code, int16_t mask, int16_t rampMode, int16_t startRate, int16_t topRate,
                     int16_t rampSteps, int16_t arcByte, int16_t directionA, int16_t directionB, int16_t divisor,
                     int32_t steps, int32_t radius, int32_t decision, int32_t startA, int32_t startB, int16_t& err) {
  err = 0;
  if (gZarnM71Active && gZarnWithZAxis) {
    mask = static_cast<int16_t>(mask | 0x14);
    if (code == 18) code = 132;
    if (code == 27) code = 135;
  }
  // One exchange up to the ACK: a stop meanwhile is taken in the wait for
  // the motion's end.
  std::optional<ZarnCommandHandshake> handshake(std::in_place);
  SendZarnCommand(ZarnCommand::kStepArc, kZarnSyn, err, 1);
  if (err) return;
  ZarnFieldSender send(err);
  send.Byte(code);
  send.Byte(mask);
  send.Byte(rampMode);
  if (ZarnHas(kCapIntermediate)) {
    send.Word(startRate);
    send.Word(topRate);
    if (ZarnHas(kCapFineFeed)) send.Byte(std::max(0, divisor - 1));
  } else if (ZarnHas(kCapGeneration108)) {
    send.Word(startRate);
    send.Word(topRate);
  } else {
    send.Byte(startRate);
    send.Byte(topRate);
    send.Byte(rampSteps);
  }
  send.Byte(arcByte);
  send.Byte(directionA);
  send.Byte(directionB);
  for (int32_t v : {steps, radius, decision, startA, startB}) send.Wide(v);
  if (err) return;
  ExpectZarnByte(kZarnAck, err);
  handshake.reset();
  if (err == 0) WaitZarnCommandDone(err, ZarnMoveDeadlineMs(steps, std::max<int16_t>(1, startRate)));
}
