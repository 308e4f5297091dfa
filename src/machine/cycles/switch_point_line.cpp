// The line with switching points.
#include "machine/cycles/switch_point_line.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/geometry/vector_angle.h"
#include "core/techno_state.h"
#include "machine/cycles/field_sender.h"
#include "machine/cycles/move_output.h"
#include "machine/cycles/move_speed.h"
#include "machine/link/capabilities.h"
#include "machine/link/function_state.h"
#include "machine/link/protocol.h"
#include "machine/link/ramps.h"
#include "machine/ports.h"
#include "machine/run/din_state.h"
#include "machine/settings_names.h"
#include "machine/spool/spool_state.h"
#include "machine/state.h"

namespace {

// Runs a straight X/Y move as one controller command that carries its switching points along. The
// target becomes a travel per axis, is checked against the axis range and turned into whole steps;
// the axis with more steps leads, and speed and point positions are restated in its steps. Nothing
// is sent until all of this has passed, and after a successful exchange the call waits for the
// move to end.
int32_t IntOf(double v) { return static_cast<int32_t>(std::floor(v)); }

}  // namespace

void RunZarnSwitchPointLine(int16_t& axisMask, int16_t& relative, int16_t&, int32_t& x, int32_t& y,
                            int16_t& first, int16_t& last, int16_t& err) {
  err = 0;
  if (!ZarnHas(kCapIntermediate) || !ZarnHas(kCapMemory)) {
    // Without the command the line and its switching would be lost silently.
    err = kZarnMissingFunction;
    return;
  }
  ManualControlView& view = ZarnManualView();
  view.ShowFeedRate();
  // Without a probe the bits worth 2 and 4 are masked out of a point's flags; a point with no
  // other bits is then left out of the list.
  const int16_t pointMask = gProbeInstalled ? 255 : 249;
  int16_t mask = static_cast<int16_t>(axisMask & 3);
  gZarnLastTarget[0] = x;
  gZarnLastTarget[1] = y;
  const int32_t given[2] = {x, y};
  const int32_t zero[2] = {gWorkZeroX, gWorkZeroY};
  int32_t d[2] = {};
  bool negative[2] = {};
  for (int i = 0; i < 2; ++i) {
    if (!(mask & (1 << i))) continue;
    // An absolute target counts from the work zero: zero 1000, target 500 and position 1200 give a
    // travel of 300.
    d[i] = relative ? given[i] : zero[i] + given[i] - gZarnMachinePos[static_cast<size_t>(i)];
    if (d[i] == 0) mask &= static_cast<int16_t>(~(1 << i));
  }
  if (mask == 0) return;
  for (int i = 0; i < 2; ++i) {
    if (!(mask & (1 << i))) continue;
    const int64_t end = static_cast<int64_t>(gZarnMachinePos[static_cast<size_t>(i)]) + d[i];
    if (end < 0 || end > gZarnAxisTravel[static_cast<size_t>(i)]) {
      // The result collects axis bits (3 for both), so both axes are tested before the call gives
      // up.
      err = static_cast<int16_t>(err | (1 << i));
    } else {
      negative[i] = d[i] < 0;
      d[i] = std::abs(d[i]);
    }
  }
  if (err) return;
  int32_t count[2] = {};
  for (int i = 0; i < 2; ++i) {
    if (!(mask & (1 << i))) continue;
    count[i] = IntOf(static_cast<float>(d[i]) / gAxisTravelPerStep[static_cast<size_t>(i)] + 0.5f);
    if (count[i] == 0) mask &= static_cast<int16_t>(~(1 << i));
  }
  if (mask == 0) return;
  // On equal counts X leads; 400 X steps against 900 Y steps make Y the lead.
  const int lead = count[0] < count[1] ? 1 : 0;
  const int other = 1 - lead;
  const int32_t leadCount = count[lead], half = leadCount / 2;
  const float leadFactor = gAxisTravelPerStep[static_cast<size_t>(lead)];
  const bool pointsInRange = first >= 0 && last < static_cast<int32_t>(gAddTechnoPoints.size());
  if (pointsInRange)
    for (int16_t i = first; i <= last; ++i) {
      AddTechnoPointRecord& p = gAddTechnoPoints[static_cast<size_t>(i)];
      // Positions count as travel on the lead axis: 1000 at 2.5 per step becomes step 400. The
      // value stays in the shared record until the send loop reads it.
      p.cycleValue = IntOf(static_cast<float>(p.position) / leadFactor + 0.5f);
    }
  const int16_t directionByte = static_cast<int16_t>((negative[0] ? 1 : 0) | (negative[1] ? 2 : 0));
  const float leadLength = static_cast<float>(d[lead]);
  const float pathLength = std::sqrt(static_cast<float>(d[0]) * d[0] + static_cast<float>(d[1]) * d[1]);
  const int32_t angle = GetVectorAngle36000(leadCount, count[other]);
  const bool twoAxes = mask == 3;
  const bool blanked = twoAxes && angle >= gAngleWindowFrom && angle <= gAngleWindowTo;

  ZarnSpeedPlan plan;
  int32_t top = 0;
  // The limits come first, then the lead axis's share, then the change to steps. Feed 50 on a 3000
  // by 4000 line at 2.5 per step gives 40 along the lead and 16 in steps. The lower bound after
  // each reduction keeps a slow feed from rounding to zero.
  if (!ZarnHas(kCapFineFeed)) {
    int32_t v = std::max<int32_t>(1, IntOf(gZarnFeed));
    v = std::min<int32_t>(v, gCutMaxFeed[twoAxes ? 1 : 0]);
    if (blanked && v > gAngleWindowStartFeed) v = std::max<int32_t>(1, v * gAngleWindowPercent / 100);
    v = std::max<int32_t>(1, v * gSpeedFactorAll / 100);
    v = std::max<int32_t>(1, IntOf(leadLength * static_cast<float>(v) / pathLength));
    v = std::max<int32_t>(1, IntOf(static_cast<float>(v) / leadFactor));
    v = std::min<int32_t>(v, 1000);
    PlanZarnTableRamp(v, half, plan);
    top = v;
  } else {
    float f = std::max(0.01f, gZarnFeed.load());
    f = std::min<float>(f, gCutMaxFeed[twoAxes ? 1 : 0]);
    if (blanked && f > gAngleWindowStartFeed) f = RoundZarnTwoDecimals(std::max(0.01f, f * gAngleWindowPercent / 100));
    f = std::max(0.01f, f * gSpeedFactorAll / 100);
    f = std::max(0.01f, RoundZarnTwoDecimals(f * leadLength / pathLength));
    f = std::max(0.01f, RoundZarnTwoDecimals(f / leadFactor));
    f = std::min(f, 1000.0f);
    // Above the start feed the rate is rounded to a whole number and gets a ramp. Otherwise its
    // hundredths are kept as speed over divisor, and the start rate equals the top rate.
    if (f > gMoveStartFeed) {
      int32_t v = IntOf(f + 0.5f);
      plan.divisor = 1;
      PlanZarnTableRamp(v, half, plan);
      top = v;
    } else {
      int16_t speed = 0, divisor = 1;
      SplitZarnRateFactors(IntOf(f * 100 + 0.5f), speed, divisor);
      top = speed;
      plan.divisor = divisor;
      plan.startRate = top;
      plan.rampMode = 3;
    }
  }

  int16_t maskByte = mask;
  if (gZarnWithZAxis) maskByte = static_cast<int16_t>(maskByte | 0x10);
  const int32_t code = 156 + 3 * lead;
  // The shown feed is worked back from the rate really sent: 16 steps at 2.5 cover a lead of 4000
  // in 100, and a path of 5000 in 100 is 50.
  const float sent = plan.divisor >= 2 ? static_cast<float>(top) / plan.divisor : static_cast<float>(top);
  const float time = leadLength / (sent * leadFactor);
  if (ZarnHas(kCapFineFeed))
    view.ShowRealFeedThreeDecimals(RoundZarnTwoDecimals(pathLength / time));
  else
    view.ShowRealFeed(static_cast<int16_t>(IntOf(pathLength / time + 0.5)));

  {
    const ZarnCommandHandshake handshake;
    SendZarnByte(ZarnCommand::kSwitchPointMove, err);
    if (err == 0) ExpectZarnByte(kZarnSyn, err);
    if (err) return;
    ZarnFieldSender send(err);
    send.Byte(code);
    send.Byte(maskByte);
    send.Byte(plan.rampMode);
    send.Word(plan.startRate);
    send.Word(top);
    if (ZarnHas(kCapFineFeed)) send.Byte(std::max(0, plan.divisor - 1));
    send.Byte(directionByte);
    send.Wide(leadCount);
    send.Wide(count[other]);
    if (pointsInRange)
      for (int16_t i = first; i <= last; ++i) {
        const AddTechnoPointRecord& p = gAddTechnoPoints[static_cast<size_t>(i)];
        const int16_t events = static_cast<int16_t>(p.flags & pointMask);
        // A zero event byte ends the list, so sending a point without events would cut off the
        // points after it.
        if (events == 0) continue;
        send.Byte(events);
        send.Byte(p.relaysAtPosition);
        send.Wide(p.cycleValue);
        send.Byte(p.relaysAfterWait);
        send.Word(p.waitTime);
      }
    send.Byte(0);
    if (err) return;
    ExpectZarnByte(kZarnAck, err);
  }
  // The deadline counts the whole lead at the start rate, not the top rate, which leaves time for
  // the ramp.
  if (err == 0) WaitZarnCommandDone(err, ZarnMoveDeadlineMs(leadCount, std::max<int32_t>(1, plan.startRate)));
}
