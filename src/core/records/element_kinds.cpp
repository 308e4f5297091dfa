// The element type table.
#include "core/records/element_kinds.h"

namespace {

constexpr uint8_t kP1 = kUsesP1;
constexpr uint8_t kP12 = kUsesP1 | kUsesP2;
constexpr uint8_t kP12Z = kUsesP1 | kUsesP2 | kUsesZ;

struct Row {
  int16_t type;
  int32_t titleId;
  uint8_t points;
  ElementRef ref;
  bool run, framed, plainText;
  int16_t markerFlag;
  bool zoneMember;
};

constexpr ElementRef kNo = ElementRef::kNone;
constexpr ElementRef kText = ElementRef::kText;

// type, title, points, ref, run, framed, plain text, marker bit, zone member
constexpr Row kRows[] = {
    {kElLine, 1224, kP12, kNo, false, false, false, 0, false},
    {kElCircle, 1228, kP12, kNo, false, false, false, 0, false},
    {kElRectangle, 1240, kP12, kNo, false, true, false, 0, false},
    {kElPolygon, 1236, kP12, kNo, true, false, false, 0, false},
    {kElRichLabel, 1372, kP12, kText, false, true, true, 0, false},
    {kElRichEngraving, 1252, kP12, kText, false, true, true, 0, false},
    {kElArc, 1232, kP12, kNo, false, false, false, 0, false},
    {kElPoint, 1244, kP1, kNo, false, false, false, 0, false},
    {kElCurveInterpolation, 1276, kP1, kNo, true, false, false, 0, false},
    {kElCurveApproximation, 1280, kP1, kNo, true, false, false, 0, false},
    {kElFreehand, 1288, kP12, kNo, true, false, false, 0, false},
    {kElSlot, 1248, kP12, kNo, false, false, false, 0, false},
    {kElEllipse, 1312, kP12, kNo, false, false, false, 0, false},
    {kElDimHorizontal, 1352, kP12, kNo, false, false, false, 0, false},
    {kElDimVertical, 1356, kP12, kNo, false, false, false, 0, false},
    {kElDimAligned, 1360, kP12, kNo, false, false, false, 0, false},
    {kElDimAngle, 1368, kP12, kNo, false, false, false, 0, false},
    {kElDimRadius, 1364, kP12, kNo, false, false, false, 0, false},
    {kElWorkZeroPoint, 1056, kP1, kNo, false, false, false, 1, false},
    {kElUnclampPosition, 1060, kP1, kNo, false, false, false, 4, false},
    {kElClamp, 1064, kP1, kNo, false, false, false, 0, false},
    {kElTechnology, 1052, kP12, ElementRef::kTechno, false, false, false, 0, false},
    {kElReferencePoint, 1104, kP1, kNo, false, false, false, 2, false},
    {kElSection, 0, kP12, kNo, false, false, false, 0, false},
    {kElStrokeLabel, 1376, kP12, kText, false, false, true, 0, false},
    {kElStrokeEngraving, 1256, kP12, kText, false, false, true, 0, false},
    {kElSymbolHeader, 0, kP12, kNo, false, false, false, 0, false},
    {kElTurningAxis, 3343, kP12, kNo, false, false, false, 0, false},
    {kElStrokeLabelMulti, 1380, kP12, kText, false, true, true, 0, false},
    {kElStrokeEngravingMulti, 1260, kP12, kText, false, true, true, 0, false},
    {kElZoneRectangle, 1320, kP12, kNo, false, true, false, 0, true},
    {kElZoneCircle, 1324, kP12, kNo, false, false, false, 0, true},
    {kElType33, 0, 0, kNo, false, false, false, 0, false},
    {kElZoneSection, 3346, kP12, kNo, false, false, false, 0, true},
    {kElAddTechnology, 1068, kP12, ElementRef::kAddTechno, false, false, false, 0, false},
    {kElInfoFileName, 1384, kP1, kNo, false, false, false, 0, false},
    {kElInfoOperator, 1388, kP1, kNo, false, false, false, 0, false},
    {kElInfoCreated, 1396, kP1, kNo, false, false, false, 0, false},
    {kElInfoChangeOperator, 1392, kP1, kNo, false, false, false, 0, false},
    {kElInfoChanged, 1400, kP1, kNo, false, false, false, 0, false},
    {kElInfoPrinted, 1408, kP1, kNo, false, false, false, 0, false},
    {kElInfoToday, 1404, kP1, kNo, false, false, false, 0, false},
    {kElType43, 0, 0, kNo, false, false, false, 0, false},
    {kElZoneStl, 4441, kP12, kNo, false, true, false, 0, true},
    {kElEdgeContour, 4442, kP12, kNo, true, false, false, 0, false},
    {kElPicture, 4604, kP12, ElementRef::kPicture, false, false, false, 0, false},
    {kElThread, 4606, kP12, kNo, false, false, false, 0, false},
    {kElType48, 0, 0, kNo, false, false, false, 0, false},
    {kElParting, 1472, kP12, kNo, false, true, false, 0, false},
    {kElTrueTypeOnArc, 1468, kP12, kText, false, false, false, 0, false},
    {kElStrokeOnArc, 1476, kP12, kText, false, false, false, 0, false},
    {kEl3DPolygon, 9484, kP12Z, kNo, true, false, false, 0, false},
    {kEl3DInterpolation, 9485, kP12Z, kNo, true, false, false, 0, false},
};

constexpr std::array<ElementKind, kElementTypeSlots> BuildKinds() {
  std::array<ElementKind, kElementTypeSlots> kinds{};
  for (const Row& r : kRows) {
    ElementKind& k = kinds[static_cast<size_t>(r.type)];
    k.type = r.type;
    k.titleId = r.titleId;
    k.points = r.points;
    k.ref = r.ref;
    k.run = r.run;
    k.framed = r.framed;
    k.plainText = r.plainText;
    k.markerFlag = r.markerFlag;
    k.zoneMember = r.zoneMember;
  }
  return kinds;
}

constexpr std::array<ElementKind, kElementTypeSlots> kKinds = BuildKinds();
static_assert(kKinds[kElLine].type == kElLine && kKinds[kEl3DInterpolation].type == kEl3DInterpolation);

}  // namespace

const std::array<ElementKind, kElementTypeSlots>& ElementKinds() { return kKinds; }

const ElementKind& KindOf(int16_t type) {
  return type >= 1 && type <= kLastElementType ? kKinds[static_cast<size_t>(type)] : kKinds[0];
}
