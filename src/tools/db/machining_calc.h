// What the record editors compute: speed, stage, feed and infeed from the
// cutting data, the range checks of the stored fields, and a private record
// from its typed fields.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/machining_db.h"

// The machine's spindle ranges by spindle type and the machine-type factor
// by ZARN type.
struct SpindleTable {
  int32_t minRpm[4] = {0, 0, 0, 0};
  int32_t maxRpm[4] = {30000, 30000, 30000, 30000};
  float factor[4] = {1, 1, 1, 1};
};

// A number typed into a field of these windows: "." and "," both separate
// the decimals; blanks are skipped; reading stops at the first other
// character; nothing readable gives 0.
double ReadDbNumber(const std::string& text);
// The diameter filter of the search: -1 for "Alle", else the whole text in
// hundredths; nullopt when the text is no number or out of range.
std::optional<int32_t> ReadDiameterFilter(const std::string& text);

// The stage on the dial of spindle type 0 for speed n.
int32_t SpeedStage(int32_t n);

struct CuttingData {
  double vc = 0;        // m/min
  double d = 0;         // mm
  double fz = 0;        // mm per tooth and revolution
  double z = 0;         // teeth
  double s = 0;         // norm partial infeed, mm
  int32_t spindle = 0;  // 0..3
  int32_t zarnType = 0; // 0..3
  bool adapt = false;   // "Werte anpassen"
  bool drilling = false;
};

struct ComputedValues {
  int32_t rpm = 0;
  int32_t stage = 0;      // 0 for spindle types other than 0
  double feed = 0;        // 0.1 mm/s as shown
  double formulaFeed = 0; // 0.1 mm/s before rounding (150 for drilling)
  double infeed = 0;      // mm, rounded to hundredths
  bool rpmOutOfRange = false;
};

// The "Eingabe wechseln" computation; nullopt when vc or D (and for the
// kinds other than drilling fz or z) is zero.
std::optional<ComputedValues> ComputeFromCuttingData(const CuttingData& in, const SpindleTable& table);

// The fields that are stored as 16-bit values and are out of range: the
// first field's name ("vc", "fz", "S", "D", "Z"), or "" when all fit.
std::string FirstOutOfRange16(const MachiningRecord& r);

// A private record from the fields of its editor (feed in 0.1 mm/s, infeed
// and diameter in mm).
struct PrivateFields {
  std::string material, tool, remark, stage, rpm, drehU, feed, infeed, diameter;
};
MachiningRecord PrivateRecordOf(const PrivateFields& f);
