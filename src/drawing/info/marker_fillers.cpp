// Information on dimensions, marker points, stroke texts, texts on an arc,
// thread figures and pictures.
#include <cmath>

#include "cam/geometry/trim_extend.h"
#include "core/geometry/angles.h"
#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/dialogs/metric_threads.h"
#include "drawing/info/info_fillers.h"
#include "files/state.h"
#include "platform/int_helpers.h"

namespace {

// A label whose code has no text keeps the form's "0".
constexpr const char* kUnknownCode = "0";

// Relies on the one-row frame being stacked already; otherwise the row is added but the frame
// caption is dropped.
void OneRow(InfoPage& page, int32_t frameCaption, int32_t rowCaption, const std::string& value, int32_t unit) {
  SetFrameCaption(page, kInfoFrameOneRow, frameCaption);
  AddInfoRow(page, RowOf(kInfoFrameOneRow, 0), rowCaption, value, unit);
}

// Height of all lines of a multi-line stroke text: line height times lines.
std::string MultiLineHeight(const ElementRecord& r) { return MmText(int64_t{r.value104} * r.size); }

// The text of a code from a table of text ids, "0" outside it.
template <size_t N>
std::string CodeText(int64_t code, const int32_t (&ids)[N]) {
  // Both bounds are checked before the code is used as an index: with four ids, 3 takes the last
  // one, while 4 and -1 give "0".
  return code >= 0 && code < static_cast<int64_t>(N) ? LoadResText(ids[code]) : kUnknownCode;
}

// Shared by both kinds of arc text, which differ only in the caption of the upper frame. The
// record holds a point on the arc in x1, y1, the centre in x2, y2 and the text height in size. The
// end point is not stored and has to be computed from angle2.
void ShowArcTextInfo(const InfoSource& s, InfoPage& page, int32_t frameCaption) {
  const ElementRecord& r = s.record;
  AddInfoRow(page, RowOf(kInfoFrameOneRow, 0), texts::kTextHeight, MmText(r.size), texts::kInfoMm);
  SetFrameCaption(page, kInfoFrameOneRow, frameCaption);
  SetFrameCaption(page, kInfoFrameArcText, 4217);
  int32_t px = r.x1, py = r.y1, cx = r.x2, cy = r.y2, ex = 0, ey = 0;
  // The radius is the distance from the centre to the first point, in hundredths: offsets of 3000
  // and 4000 give 5000, shown as 50.00.
  const int32_t radius = PythagLong(cx - px, cy - py);
  float end = r.angle2;
  PointOnArcAtAngle(px, py, cx, cy, end, ex, ey);
  const float central = CentralAngleDegrees(r.angle1, r.angle2);
  // The radius is brought to millimetres first, so the length is in millimetres too. A radius of
  // 5000 and a central angle of 90 degrees give 2 pi * 50 * 90 / 360, about 78.54. Equal start and
  // end angles give a length of 0.
  const float length = 2.0f * kPiSingle * (static_cast<float>(radius) / 100.0f) * central / 360.0f;
  AddInfoRow(page, RowOf(kInfoFrameArcText, 0), 4213, PointText(cx, cy), texts::kInfoMm);
  AddInfoRow(page, RowOf(kInfoFrameArcText, 1), 4206, PointText(px, py), texts::kInfoMm);
  AddInfoRow(page, RowOf(kInfoFrameArcText, 2), 4207, PointText(ex, ey), texts::kInfoMm);
  AddInfoRow(page, RowOf(kInfoFrameArcText, 3), 4214, MmText(radius), texts::kInfoMm);
  // The length and the central angle are already in display units, so they skip MmText, which
  // would divide them by 100 again.
  AddInfoRow(page, RowOf(kInfoFrameArcText, 4), 4218, FormatFixed2(length), texts::kInfoMm);
  AddInfoRow(page, RowOf(kInfoFrameArcText, 5), 4219, FormatFixed2(central), texts::kDegree);
}

}  // namespace

// One conversion serves both units because each is stored in hundredths: 4500 reads 45.00, as
// degrees or as millimetres.
void ShowDimensionInfo(const InfoSource& s, InfoPage& page) {
  // The angle dimension holds hundredths of a degree, the others of a millimetre.
  OneRow(page, 4254, 4255, MmText(s.record.measure), s.record.type == kElDimAngle ? texts::kDegree : texts::kInfoMm);
}

// The workpiece zero point shows its second point, the other markers their first.
void ShowZeroPointInfo(const InfoSource& s, InfoPage& page) {
  OneRow(page, 4256, texts::kCoordinatesXy, PointText(s.record.x2, s.record.y2), texts::kInfoMm);
}
void ShowUnclampPositionInfo(const InfoSource& s, InfoPage& page) {
  OneRow(page, 4258, texts::kCoordinatesXy, PointText(s.record.x1, s.record.y1), texts::kInfoMm);
}
void ShowFixtureInfo(const InfoSource& s, InfoPage& page) {
  OneRow(page, 4259, texts::kCoordinatesXy, PointText(s.record.x1, s.record.y1), texts::kInfoMm);
}
void ShowReferencePointInfo(const InfoSource& s, InfoPage& page) {
  OneRow(page, 4260, texts::kCoordinatesXy, PointText(s.record.x1, s.record.y1), texts::kInfoMm);
}

void ShowLabelTextInfo(const InfoSource& s, InfoPage& page) {
  // Single-line stroke texts keep their height in x2, unlike the texts on an arc, which keep it in
  // size.
  OneRow(page, 4220, texts::kTextHeight, MmText(s.record.x2), texts::kInfoMm);
}
void ShowEngravingTextInfo(const InfoSource& s, InfoPage& page) {
  OneRow(page, 4221, texts::kTextHeight, MmText(s.record.x2), texts::kInfoMm);
}
void ShowMultiLineLabelTextInfo(const InfoSource& s, InfoPage& page) {
  // The product is formed in 64 bits, so large factors cannot overflow: 500 times 3 gives 1500,
  // shown as 15.00.
  OneRow(page, 4220, texts::kTextHeight, MultiLineHeight(s.record), texts::kInfoMm);
}
void ShowMultiLineEngravingTextInfo(const InfoSource& s, InfoPage& page) {
  OneRow(page, 4221, texts::kTextHeight, MultiLineHeight(s.record), texts::kInfoMm);
}

void ShowStrokeArcTextInfo(const InfoSource& s, InfoPage& page) { ShowArcTextInfo(s, page, 4965); }
void ShowTrueTypeArcTextInfo(const InfoSource& s, InfoPage& page) { ShowArcTextInfo(s, page, 4966); }

void ShowThreadInfo(const InfoSource& s, InfoPage& page) {
  const ElementRecord& r = s.record;
  SetFrameCaption(page, kInfoFrameThread, 5031);
  // Bit 0 external, bit 1 left-hand.
  static constexpr int32_t kThreadKinds[] = {4969, 4970, 4971, 4972};
  std::string size = kUnknownCode;
  // 0 means that no standard size is set and has its own text, so entry 0 of kMetricThreads is
  // never shown by name.
  if (r.value108 == 0) size = LoadResText(texts::kNoneSingle);
  // The table size is cast to a signed type to keep the comparison signed. A negative number or
  // one past the table leaves "0".
  if (r.value108 >= 1 && r.value108 < static_cast<int32_t>(kMetricThreads.size()))
    size = kMetricThreads[static_cast<size_t>(r.value108)].name;
  // The code is the two bits taken together, so 3, external and left-hand, picks the fourth id.
  // This row and the next have no unit label, hence the unit id 0.
  AddInfoRow(page, RowOf(kInfoFrameThread, 0), 4967, CodeText(r.value104, kThreadKinds), 0);
  AddInfoRow(page, RowOf(kInfoFrameThread, 1), 4968, size, 0);
  AddInfoRow(page, RowOf(kInfoFrameThread, 2), 3985, MmText(r.size), texts::kInfoMm);
  AddInfoRow(page, RowOf(kInfoFrameThread, 3), 4631, MmText(r.x2), texts::kInfoMm);
  AddInfoRow(page, RowOf(kInfoFrameThread, 4), 4632, MmText(r.y2), texts::kInfoMm);
}

void ShowPictureInfo(const InfoSource& s, InfoPage& page) {
  const ElementRecord& r = s.record;
  SetFrameCaption(page, kInfoFramePicture, texts::kPictureInfo);
  static constexpr int32_t kPlanes[] = {4639, 4640};
  // Kinds count from 1, so entry 0 only fills the place and is never loaded.
  static constexpr int32_t kKinds[] = {0, 4974, 4975, 4976};
  // The picture number is the low word of the reference.
  const int16_t number = static_cast<int16_t>(r.refIndex & 0xFFFF);
  std::string kind = kUnknownCode;
  if (number >= 0 && static_cast<size_t>(number) < gPictureInfo.size()) {
    const int16_t k = gPictureInfo[static_cast<size_t>(number)].kind;
    // A kind outside 1 to 3 keeps "0", as does a picture number outside the list.
    if (k >= 1 && k <= 3) kind = LoadResText(kKinds[k]);
  }
  AddInfoRow(page, RowOf(kInfoFramePicture, 0), 4967, kind, 0);
  // Planes 0 and 1 have a text; other values show "0".
  AddInfoRow(page, RowOf(kInfoFramePicture, 1), 4973, CodeText(r.plane, kPlanes), 0);
  // x2 and y2 are lengths in hundredths here, not a second point, so each gets its own row.
  AddInfoRow(page, RowOf(kInfoFramePicture, 2), 4208, MmText(r.x2), texts::kInfoMm);
  AddInfoRow(page, RowOf(kInfoFramePicture, 3), 4224, MmText(r.y2), texts::kInfoMm);
}
