// Drive parameter uploads and their derivations.
#include "machine/link/uploads.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/link/commands.h"
#include "machine/link/encoders.h"
#include "machine/link/function_state.h"
#include "machine/link/outputs.h"
#include "machine/link/protocol.h"
#include "machine/link/ramps.h"
#include "machine/settings_names.h"
#include "machine/state.h"

namespace {

// Turns the machine settings into the numbers the controller takes and sends each group as one
// positional list of values. The compute functions fill shared globals, which the uploads then
// read. The C-axis query comes first in that chain: its type selects the gear set for the servo
// values, and the angle per step worked out there serves the end switch upload. Rounding here
// takes halves to the even neighbour in the default mode, so 2.5 gives 2.
double RoundEven(double v) { return std::nearbyint(v); }
// Makes the conversion explicit, since a braced list of doubles rejects a non-constant integer as
// narrowing.
double D(double v) { return v; }

// Gear pair of one C-axis set: preset 0 40:18, 1 60:20, 2 16:32, or the user's teeth.
void GearOf(const CAxisSettings& c, std::array<int16_t, 2>& pair) {
  static constexpr int16_t kPresets[3][2] = {{40, 18}, {60, 20}, {16, 32}};
  // Any other format, or a preset index outside 0 to 2, leaves the pair as it was.
  if (c.standardFormat == 1) {
    if (c.ratioIndex >= 0 && c.ratioIndex <= 2) pair = {kPresets[c.ratioIndex][0], kPresets[c.ratioIndex][1]};
  } else if (c.standardFormat == 0) {
    pair = {c.motorTeeth, c.spindleTeeth};
  }
}

// Motor steps for one spindle turn, with motor teeth first in the pair: 40:18 at 400 steps gives
// 18 * 400 / 40 = 180. No motor teeth gives 0 instead of a division by zero.
int16_t StepsPerRev(const CAxisSettings& c, const std::array<int16_t, 2>& pair) {
  if (pair[0] == 0) return 0;
  return static_cast<int16_t>(RoundEven(static_cast<double>(pair[1]) * c.stepsPerRevolution / pair[0]));
}

// Index 0 holds the C axis and index 1 the high-power C axis; the functions below select by this
// order.
void ComputeGears() {
  GearOf(gCAxis, gZarnCAxisGear[0]);
  GearOf(gHighPowerCAxis, gZarnCAxisGear[1]);
  gZarnCAxisStepsPerRev[0] = StepsPerRev(gCAxis, gZarnCAxisGear[0]);
  gZarnCAxisStepsPerRev[1] = StepsPerRev(gHighPowerCAxis, gZarnCAxisGear[1]);
}

// In hundredths of a degree: 180 steps give 200, that is 2 degrees. 0 steps give 0, which users of
// the angle must guard against before dividing.
float AnglePerStep(int16_t steps) { return steps ? 360.0f / steps * 100.0f : 0.0f; }

// A selector outside 0 to 8 gives 0 instead of reading past the table.
uint8_t FirstServoRamp(int16_t v) {
  static constexpr uint8_t k[] = {255, 211, 151, 140, 130, 110, 91, 31, 15};
  return v >= 0 && v <= 8 ? k[v] : 0;
}
uint8_t SecondServoRamp(int16_t v) {
  static constexpr uint8_t k[] = {190, 170, 150, 140, 124, 62, 31, 15, 4};
  return v >= 0 && v <= 8 ? k[v] : 0;
}

// Saturates instead of wrapping: 70000 becomes 65535 and a negative value 0.
double Limit16(double v) { return std::clamp(v, 0.0, 65535.0); }

}  // namespace

// Picks the gear set by the machining unit, whereas the servo computation picks it by the reported
// C-axis type. Both write the same angle, so the later call decides.
void ComputeZarnDriveRatios() {
  ComputeGears();
  gZarnCAxisAnglePerStep = AnglePerStep(gZarnCAxisStepsPerRev[gMachiningUnit != 0 ? 1 : 0]);
}

void ComputeZarnCAxisServoValues() {
  ComputeGears();
  int16_t& a = gZarnCAxisServoValues[0];
  int16_t& b = gZarnCAxisServoValues[1];
  int16_t& c = gZarnCAxisServoValues[2];
  if (gZarnCAxisType >= 0 && gZarnCAxisType <= 2) {
    // Type 0 is the high-power axis and uses set 1; types 1 and 2 use set 0.
    const int16_t s = gZarnCAxisStepsPerRev[gZarnCAxisType == 0 ? 1 : 0];
    gZarnCAxisAnglePerStep = AnglePerStep(s);
    a = static_cast<int16_t>(RoundEven(s / 12.0));
  }
  // With 1200 steps a is 100: cc starts at 33 and grows by 16 to 49, bb starts at 17 and grows by
  // 25 to 42. Adding 0.5 before floor rounds halves up, unlike RoundEven.
  int32_t cc = static_cast<int32_t>(std::floor(a / 3.0 + 0.5));
  int32_t bb = static_cast<int32_t>(std::floor(a / 6.0 + 0.5));
  cc = static_cast<int32_t>(RoundEven(cc + std::floor(cc / 2.0)));
  bb = static_cast<int32_t>(RoundEven(bb + std::floor(bb * 1.5)));
  c = static_cast<int16_t>(cc);
  b = static_cast<int16_t>(bb);
  // Added last, because the two values above derive from a without this offset.
  a = static_cast<int16_t>(a + 100);
  gZarnCAxisEnabled = (gCAxis.activated != 0 || gHighPowerCAxis.activated != 0) ? -1 : 0;
}

// The ratio is the larger of encoder count and motor step over the smaller, and the mode tells
// which way round. A step of 2.5 and a count of 5 give mode 0 and ratio 2; a count of 1 gives mode
// 1 and ratio 2.5.
void ComputeZarnMeasureFactors() {
  for (int i = 0; i < 3; ++i) {
    const float step = gAxisTravelPerStep[i] / 100.0f;
    const float count = static_cast<float>(gWegmessResolution[i] / 1000.0);
    if (count > step) {
      gZarnMeasureRatioMode[i] = 0;
      gZarnMeasureRatio[i] = count / step;
    } else {
      gZarnMeasureRatioMode[i] = 1;
      gZarnMeasureRatio[i] = count > 0 ? step / count : 1.0f;
    }
    // Falling back to 1 avoids a division by zero. Tolerance and control radius become encoder
    // counts, rounded here; the two path lengths become motor steps and keep their fraction until
    // the upload.
    const double cnt = count > 0 ? count : 1;
    const double stp = step > 0 ? step : 1;
    gZarnMeasureToleranceCounts[i] = static_cast<int16_t>(RoundEven(gWegmessToleranceRadius[i] / cnt));
    gZarnMeasureMaxMovingCounts[i] = static_cast<int16_t>(RoundEven(gWegmessControlRadius[i] / cnt));
    gZarnMeasureControlSteps[i] = gWegmessMaxControlPath[i] / stp;
    gZarnMeasureIntervalSteps[i] = gWegmessCheckInterval[i] / stp;
  }
}

void UploadZarnAxisConfig(int16_t& err) {
  RunZarnCommand(ZarnCommand::kUploadAxisConfig,
                 {D(gParallelAxisMask), D(gParallelAddress[0]), D(gParallelAddress[1]), D(gParallelAddress[2]),
                  D(gMotorTypeIndex[0]), D(gMotorTypeIndex[1]), D(gMotorTypeIndex[2]), D(gMotorTypeIndex[3])},
                 err);
}

// Recomputes first, so changed gear settings reach the controller; this also refreshes the angle
// per step and the enabled flag.
void UploadZarnCAxisServo(int16_t& err) {
  ComputeZarnCAxisServoValues();
  // Type 2 sends 0 steps, although its servo values come from set 0.
  const double steps = gZarnCAxisType == 1 ? gZarnCAxisStepsPerRev[0]
                       : gZarnCAxisType == 0 ? gZarnCAxisStepsPerRev[1]
                                             : 0;
  // Both ramps come from the high-power settings whatever the type. The mask sends a flag of -1 as
  // 255.
  RunZarnCommand(ZarnCommand::kUploadCAxisDrive,
                 {13, steps, D(gZarnCAxisServoValues[0]), D(gZarnCAxisServoValues[1]), D(gZarnCAxisServoValues[2]), 31,
                  31, D(FirstServoRamp(gHighPowerCAxisRamp)), D(SecondServoRamp(gHighPowerCAxisStopRamp)),
                  D(gCAxis.encoderActive & 0xFF), D(gHighPowerCAxis.encoderActive & 0xFF)},
                 err);
}

void UploadZarnEndSwitches(int16_t& err) {
  std::array<double, 3> xyz{};
  for (int i = 0; i < 3; ++i) {
    const double f = gAxisTravelPerStep[i] > 0 ? gAxisTravelPerStep[i] : 1;
    // Release travel in motor steps: a travel of 5000 at 250 per step gives 5000 / 250 * 100 =
    // 2000.
    xyz[i] = RoundEven(static_cast<double>(gEndSwitchReleaseTravel[i]) / f * 100);
  }
  // The fourth value has no travel of its own; it takes the longest of the three axes.
  const double largest = std::max({xyz[0], xyz[1], xyz[2]});
  // Relies on an angle computed earlier by the drive ratios or the servo values; this function
  // does not refresh it.
  const double cAngle = gZarnCAxisAnglePerStep > 0 ? gZarnCAxisAnglePerStep : 1;
  const double c = RoundEven(static_cast<double>(gEndSwitchReleaseTravel[4]) / cAngle * 100);
  RunZarnCommand(ZarnCommand::kUploadEndSwitches,
                 {Limit16(xyz[0]), Limit16(xyz[1]), Limit16(xyz[2]), Limit16(largest), Limit16(c),
                  D(gEndSwitchType[0] & 0xFF), D(gEndSwitchType[1] & 0xFF), D(gEndSwitchType[2] & 0xFF),
                  D(gEndSwitchType[3] & 0xFF), D(gEndSwitchType[4] & 0xFF)},
                 err);
}

void UploadZarnEndLevels(int16_t& err) {
  std::vector<double> values;
  for (int i = 0; i < 5; ++i) {
    // A setting of 10 gives 98, and 98 / 4 rounds to 25. A setting of 1 gives -10, which the lower
    // limit lifts to 1.
    const int16_t v = static_cast<int16_t>(gOutputStageMinPulse[i] * 12 - 22);
    values.push_back(std::max(1.0, std::floor(v / 4.0 + 0.5)));
  }
  RunZarnCommand(ZarnCommand::kUploadPulseLengths, values, err);
}

void UploadZarnMeasureSystem(int16_t& err) {
  ComputeZarnMeasureFactors();
  std::vector<double> v{D(gWegmessActive), D(gWegmessAxes), D(gWegmessMode[0]), D(gWegmessMode[1]),
                        D(gWegmessMode[2])};
  // A ratio of 2.5 goes out as 2500. The global itself is scaled, so the compute call above must
  // come before every upload, or the factor would be applied twice.
  for (float& r : gZarnMeasureRatio) r *= 1000;
  // Values go out group by group, not axis by axis: three ratios, then three modes, and so on.
  for (float r : gZarnMeasureRatio) v.push_back(RoundEven(r));
  for (int16_t m : gZarnMeasureRatioMode) v.push_back(m);
  for (int16_t t : gZarnMeasureToleranceCounts) v.push_back(t);
  for (int16_t m : gWegmessReferenceMode) v.push_back(m);
  for (double s : gZarnMeasureControlSteps) v.push_back(RoundEven(s));
  for (int16_t m : gZarnMeasureMaxMovingCounts) v.push_back(m);
  for (double s : gZarnMeasureIntervalSteps) v.push_back(RoundEven(s));
  v.push_back(gZarnServiceCode);
  RunZarnCommand(ZarnCommand::kUploadMeasureSystem, v, err);
}

void UploadZarnHighPowerCAxisType(int16_t& err) {
  RunZarnCommand(ZarnCommand::kUploadHighPowerCAxisType, {D(gHighPowerCAxisType & 0xFF)}, err);
}

int16_t HandwheelFineFactor(int16_t selector) {
  static constexpr int16_t k[] = {1, 2, 4, 8};
  return selector >= 0 && selector <= 3 ? k[selector] : 0;
}

// A selector outside 0 to 6 gives 0. The largest factor, 160, still fits the byte it is stored in.
int16_t HandwheelCoarseFactor(int16_t selector) {
  static constexpr int16_t k[] = {10, 20, 40, 80, 120, 140, 160};
  return selector >= 0 && selector <= 6 ? k[selector] : 0;
}

// Fine and coarse factors alternate, so axis 1 fills bytes 2 and 3.
void CollectZarnHandwheelFactors() {
  for (int i = 0; i < 3; ++i) {
    gZarnHandwheelBytes[2 * i] = static_cast<uint8_t>(HandwheelFineFactor(gHandwheelFineIndex[i]));
    gZarnHandwheelBytes[2 * i + 1] = static_cast<uint8_t>(HandwheelCoarseFactor(gHandwheelCoarseIndex[i]));
  }
}

void UploadZarnHandwheelSetup(int16_t& err) {
  CollectZarnHandwheelFactors();
  std::vector<double> v(gZarnHandwheelBytes.begin(), gZarnHandwheelBytes.end());
  for (int16_t d : gHandwheelDirectionChange) v.push_back(d & 0xFF);
  RunZarnCommand(ZarnCommand::kUploadHandwheelSetup, v, err);
  // The wheel moves the axes at the operator's hand: a stop brakes from the
  // highest feed.
  gZarnMotionRate = -1;
  // A missing function counts as harmless and leaves the outputs alone. The motion rate above is
  // set whatever the result.
  if (err == 0 || err == kZarnMissingFunction) return;
  // Without the ACK the controller may still be in the set-up: stop it and
  // put the outputs into their safe state.
  int16_t st = 0;
  // The separate status keeps err at the first failure for the caller.
  SendZarnByteCheckReply(kZarnEsc, st);
  SwitchOffAllZarnRelays();
  gZarnOutputFlags = 255;
  gZarnSpindleOn = 0;
}

void SendZarnServiceCode136(int16_t& err) {
  RunZarnCommand(ZarnCommand::kMeasuringService, {D(gZarnServiceCode & 0xFF)}, err);
}

// Clears the host's counter only: nothing is sent and err stays untouched.
void ClearZarnMachiningTime(int16_t&) { gMachiningTime = 0; }

void QueryZarnCAxis(int16_t& err) {
  std::vector<uint8_t> data;
  RunZarnReadCommand(ZarnCommand::kQueryCAxis, data, err);
  // A failed or empty reply keeps the type known so far.
  if (err == 0 && !data.empty()) {
    const uint8_t reply = data[0];
    // Tested before the low bit, which 255 also has set; a reply of 3 gives type 1 and a reply of
    // 2 type 0.
    if (reply == 255) {
      gZarnCAxisType = 2;
    } else if (reply & 1) {
      gZarnCAxisType = 1;
    } else {
      gZarnCAxisType = 0;
    }
  }
  // The unit follows the hardware, also with the type of an earlier query.
  if (gZarnCAxisType == 2 && (gMachiningUnit == 0 || gMachiningUnit == 1)) gMachiningUnit = 2;
  // Units 0 and 1 swap to the axis that is present; other units stay.
  if (gZarnCAxisType == 1 && gMachiningUnit == 1) gMachiningUnit = 0;
  if (gZarnCAxisType == 0 && gMachiningUnit == 0) gMachiningUnit = 1;
  // Comes after the corrections, so the caption matches the final unit.
  if (gZarnCAxisType == 0 && gMachiningUnit == 1)
    ZarnManualView().SetControlText("fraSpindel", LoadResText(texts::kHighPowerCAxis));
  if (gZarnCAxisType == 1 && gMachiningUnit == 0)
    ZarnManualView().SetControlText("fraSpindel", LoadResText(texts::kCAxis));
  // Switches off the axis the hardware lacks. The servo computation derives its enabled flag from
  // these two fields, so the query has to run before it.
  if (gZarnCAxisType == 1) gHighPowerCAxis.activated = 0;
  if (gZarnCAxisType == 0) gCAxis.activated = 0;
}

// The leading :: is needed in these forwarders: without it the member would find its own name
// first and call itself without end.
void ZarnLinkUploads::UploadZarnAxisConfig(int16_t& err) { ::UploadZarnAxisConfig(err); }
void ZarnLinkUploads::QueryZarnCAxis(int16_t& err) { ::QueryZarnCAxis(err); }
void ZarnLinkUploads::SendZarnBitMask239(int16_t value, int16_t& err) { ::SendZarnBitMask239(value, err); }
void ZarnLinkUploads::UploadZarnRampTable(int16_t level, int16_t& err) { ::UploadZarnRampTable(level, err); }
void ZarnLinkUploads::UploadZarnCAxisServo(int16_t& err) { ::UploadZarnCAxisServo(err); }
void ZarnLinkUploads::UploadZarnEndSwitches(int16_t& err) { ::UploadZarnEndSwitches(err); }
void ZarnLinkUploads::UploadZarnEndLevels(int16_t& err) { ::UploadZarnEndLevels(err); }
void ZarnLinkUploads::UploadZarnMeasureSystem(int16_t& err) { ::UploadZarnMeasureSystem(err); }
void ZarnLinkUploads::UploadZarnHighPowerCAxisType(int16_t& err) { ::UploadZarnHighPowerCAxisType(err); }
void ZarnLinkUploads::PresetZarnEncoderCounters(int16_t& err) { ::PresetZarnEncoderCounters(err); }
void ZarnLinkUploads::ClearZarnMachiningTime(int16_t& err) { ::ClearZarnMachiningTime(err); }
void ZarnLinkUploads::ResetZarnCAxisServo(int16_t& err) { ::ResetZarnCAxisServo(err); }
