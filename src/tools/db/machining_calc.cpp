// The record editors' computations.
#include "tools/db/machining_calc.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/text/number_format.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "platform/c_numbers.h"

namespace {

// Converts typed text into numbers and derives speed, stage, feed and infeed from cutting data.
// Stored values are whole hundredths, so most conversions multiply by 100 and end in Round32,
// which rounds and then saturates to 32 bits. Unusable input yields nullopt where the caller must
// notice it, while ReadDbNumber gives 0.
int32_t Round32(double v) { return SaturateToInt32(RoundHalfEven(v)); }

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

}  // namespace

double ReadDbNumber(const std::string& text) {
  std::string t;
  for (char c : text) {
    if (c == ' ') continue;
    t += c == ',' ? '.' : c;
  }
  return ValNumber(t);
}

std::optional<int32_t> ReadDiameterFilter(const std::string& text) {
  const std::string t = Trim(text);
  if (t == LoadResText(texts::kAllChoice)) return -1;
  if (t.empty()) return 0;
  std::string n;
  // For example "12,5 mm" becomes "12.5 mm", then "12.5", and returns 1250.
  for (char c : t) n += c == ',' ? '.' : c;
  // The whole text must be a number, an optional "mm" after it.
  if (n.size() > 2 && n.compare(n.size() - 2, 2, "mm") == 0) n = Trim(n.substr(0, n.size() - 2));
  double v = 0;
  // The upper limit keeps the hundredths within 16 bits (32767). Written as a negation, the test
  // also turns away NaN.
  if (!WholeCNumber(n, v) || !(v >= 0 && v <= 327.67)) return std::nullopt;
  return Round32(v * 100.0);
}

int32_t SpeedStage(int32_t n) {
  if (n < 11000) return 1;
  if (n < 17000) return 2;
  if (n < 20000) return 3;
  if (n < 22500) return 4;
  if (n < 25500) return 5;
  return 6;
}

std::optional<ComputedValues> ComputeFromCuttingData(const CuttingData& in, const SpindleTable& table) {
  // Only the whole part counts, so a vc of 0.9 is treated as zero and gives no result.
  const int32_t vc = SaturateToInt16(WholePart(in.vc));
  if (vc == 0 || in.d == 0) return std::nullopt;
  const int32_t z = SaturateToInt16(WholePart(in.z));
  if (!in.drilling && (in.fz == 0 || z == 0)) return std::nullopt;
  const int s = std::clamp(in.spindle, 0, 3);
  const int t = std::clamp(in.zarnType, 0, 3);
  // Stands in for a zero factor because the infeed is divided by it.
  const float f0 = table.factor[0] == 0 ? 1.0f : table.factor[0];
  ComputedValues out;
  const float pi = 3.141593f;
  // With vc 200 and d 5 this is 200000 / 15.708, rounded to 12732, which SpeedStage places in
  // stage 2.
  int32_t n = Round32(vc * 1000.0 / (in.d * pi));
  out.stage = s == 0 ? SpeedStage(n) : 0;
  double infeed = t < 1 ? in.s : in.s * table.factor[t] / f0;
  if (in.d <= 1.0) infeed = infeed * 30 / 100;
  out.infeed = RoundHalfEven(infeed * 100) / 100;
  // fz * rpm * z is mm/min; / 60 * 10 makes it 0.1 mm/s. With fz 0.02, 12000 rpm and 2 teeth: 480
  // mm/min, 8 mm/s, 80.
  auto formulaFeed = [&](int32_t rpm) { return in.fz * rpm * z / 60.0 * 10.0; };
  if (in.adapt) {
    // std::max keeps the upper bound from falling below the lower one, which std::clamp requires.
    n = std::clamp(n, table.minRpm[s], std::max(table.minRpm[s], table.maxRpm[s]));
    const double feed = in.drilling ? 150 : formulaFeed(n);
    // formulaFeed stays without the machine factor; only feed is scaled, rounded and capped at
    // 250.
    out.formulaFeed = feed;
    out.feed = std::min(250.0, RoundHalfEven(feed * table.factor[t]));
  } else {
    out.formulaFeed = in.drilling ? 150 : formulaFeed(n);
    out.feed = RoundHalfEven(out.formulaFeed);
    // Without adaptation the speed is left as computed and merely flagged.
    out.rpmOutOfRange = n > table.maxRpm[s] || n < table.minRpm[s];
  }
  out.rpm = n;
  return out;
}

std::string FirstOutOfRange16(const MachiningRecord& r) {
  const std::pair<const char*, int32_t> fields[] = {{"vc", r.vc}, {"fz", r.fz}, {"S", r.s}, {"D", r.d}, {"Z", r.z}};
  for (const auto& [name, v] : fields)
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max()) return name;
  return "";
}

MachiningRecord PrivateRecordOf(const PrivateFields& f) {
  MachiningRecord r;
  r.material = Trim(f.material);
  r.tool = Trim(f.tool);
  r.remark = Trim(f.remark);
  r.stage = Round32(ReadDbNumber(f.stage));
  r.rpm = Round32(ReadDbNumber(f.rpm));
  r.drehU = Round32(ReadDbNumber(f.drehU));
  r.feed = Round32(ReadDbNumber(f.feed) * 100);
  r.infeed = Round32(ReadDbNumber(f.infeed) * 100);
  r.d = Round32(ReadDbNumber(f.diameter) * 100);
  r.materialKind = 6;
  r.toolKind = 0;
  return r;
}
