// The drive parameter uploads of the newest generation, their derivations
// from the settings, the handwheel and service uploads, and the uploads the
// connection runs (installed as its ZarnConnectionUploads).
#pragma once
#include <cstdint>

#include "machine/ports.h"

// Gear pairs, steps per C revolution and the angle per C step of the
// configured machining unit; runs after every settings load.
void ComputeZarnDriveRatios();
// As above for the connected C-axis kind, with the three servo timings.
void ComputeZarnCAxisServoValues();
// Encoder ratios and the measuring-system limits of X, Y, Z.
void ComputeZarnMeasureFactors();

void UploadZarnAxisConfig(int16_t& err);          // 241
void UploadZarnCAxisServo(int16_t& err);          // 226
void UploadZarnEndSwitches(int16_t& err);         // 227
void UploadZarnEndLevels(int16_t& err);           // 228
void UploadZarnMeasureSystem(int16_t& err);       // 231
void UploadZarnHighPowerCAxisType(int16_t& err);  // 80
void CollectZarnHandwheelFactors();
void UploadZarnHandwheelSetup(int16_t& err);      // 96
void SendZarnServiceCode136(int16_t& err);        // 136
// Sets the stored machining-time total to 0; err is left as it is.
void ClearZarnMachiningTime(int16_t& err);
// Command 247: the C-axis hardware, and the machining unit adjusted to it.
void QueryZarnCAxis(int16_t& err);

// Handwheel factors of a selector (0 for unknown selectors).
int16_t HandwheelFineFactor(int16_t selector);
int16_t HandwheelCoarseFactor(int16_t selector);

// The uploads the connection runs, on the real link.
class ZarnLinkUploads final : public ZarnConnectionUploads {
 public:
  void UploadZarnAxisConfig(int16_t& err) override;
  void QueryZarnCAxis(int16_t& err) override;
  void SendZarnBitMask239(int16_t value, int16_t& err) override;
  void UploadZarnRampTable(int16_t level, int16_t& err) override;
  void UploadZarnCAxisServo(int16_t& err) override;
  void UploadZarnEndSwitches(int16_t& err) override;
  void UploadZarnEndLevels(int16_t& err) override;
  void UploadZarnMeasureSystem(int16_t& err) override;
  void UploadZarnHighPowerCAxisType(int16_t& err) override;
  void PresetZarnEncoderCounters(int16_t& err) override;
  void ClearZarnMachiningTime(int16_t& err) override;
  void ResetZarnCAxisServo(int16_t& err) override;
};
