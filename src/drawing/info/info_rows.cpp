// Row labels, number texts and the single-precision angle helpers of the
// information fillers.
#include <cmath>

#include "core/geometry/angles.h"
#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "drawing/info/info_fillers.h"

const InfoDesignRow& RowOf(int16_t frame, int16_t n) {
  for (const InfoDesignRow& r : InfoDesignRows())
    if (r.frame == frame && r.row == n) return r;
  // An unknown row yields a static entry whose labels are all invalid, so the caller still gets a
  // valid reference.
  static const InfoDesignRow kNone;
  return kNone;
}

void AddInfoRow(InfoPage& page, const InfoDesignRow& labels, int32_t captionId, const std::string& value,
                int32_t unitId) {
  page.rows.push_back({labels.caption, labels.value, labels.unit, LoadResText(captionId), value,
                       unitId != 0 ? LoadResText(unitId) : std::string()});
}

void SetFrameCaption(InfoPage& page, int16_t frame, int32_t textId) {
  if (InfoFrame* f = page.Frame(frame)) f->caption = LoadResText(textId);
}

// 12345 becomes 123.45 before it is formatted.
std::string MmText(int64_t hundredths) { return FormatFixed2(static_cast<float>(static_cast<double>(hundredths) / 100.0)); }

std::string PointText(int32_t x, int32_t y) { return MmText(x) + " , " + MmText(y); }

float DegreesSingle(float radians) { return radians * 180.0f / kPiSingle; }

float ArcSin(float x) {
  // At both ends the root below is 0, so the quotient cannot be used; at -1 the arctangent would
  // also give -pi/2 instead of 3 pi/2. In between, 0.5 gives about 0.5236, which is 30 degrees.
  // Beyond the ends the root has no real value, so x has to stay within -1 to 1.
  if (x == 1.0f) return kHalfPiSingle;
  if (x == -1.0f) return 3.0f * kHalfPiSingle;
  const double xd = x;
  return static_cast<float>(std::atan(xd / std::sqrt(1.0 - xd * xd)));
}
