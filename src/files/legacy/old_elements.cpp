// The element letters of the oldest drawing formats and the old symbol files.
#include "files/legacy/old_elements.h"

#include <array>
#include <cmath>
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "core/drawing_state.h"
#include "core/geometry/angles.h"
#include "core/records/byte_io.h"
#include "core/records/element_kinds.h"
#include "files/file_hooks.h"

namespace {

// The single-precision pi the old formats convert angles with.
constexpr double kOldPi = 3.1415929794311523;

// The blue byte is the high one, so entry 1, 0x800000, is dark blue and entry 9, 0xFF0000, is full
// blue.
constexpr std::array<int32_t, 16> kPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// What a letter takes from its line.
enum Take : uint16_t {
  kP2 = 1,           // second point
  kX2Only = 2,       // only x2 of the second point (radius dimension)
  kAngles = 4,       // both angles
  kAngle1 = 8,       // first angle only
  kRun = 16,         // run part number
  kDashed = 32,      // line size and dash pattern of the line
  kSizeSolid = 64,   // line size of the line, solid
  // BuildOldElementRecord does not test this bit: width 1 and pattern -1 are what a row gets when
  // neither kDashed nor kSizeSolid is set.
  kFineSolid = 128,  // line size 1, solid
  kNoGroup = 256,    // keeps symbol part counter 0
  kText = 512,
  kVariant = 1024,   // variant word 1
  kMark600 = 2048,   // 104 = 600
  kV2Only = 4096,    // known in version 2 only
};

struct LetterRow {
  uint8_t letter;
  int16_t type;  // 0: a text, 25 on layer 9, else 26
  uint16_t take;
};

// Case matters: 'd' is an arc, 'D' a horizontal dimension. FindLetter takes the first match, so a
// second row for a letter would never be reached.
constexpr LetterRow kLetters[] = {
    {'a', kElLine, kDashed | kP2},
    {'b', 0, kDashed | kText | kNoGroup},
    {'c', kElPoint, kSizeSolid},
    {'d', kElArc, kDashed | kP2 | kAngles},
    {'e', kElCircle, kDashed | kP2},
    {'f', kElPolygon, kDashed | kP2 | kRun},
    {'g', kElEllipse, kDashed | kP2},
    {'h', 0, kDashed | kText | kNoGroup | kVariant},
    {'i', kElCurveApproximation, kSizeSolid | kP2 | kRun},
    {'j', kElFreehand, kSizeSolid | kP2 | kRun},
    {'k', kElRectangle, kDashed | kP2 | kAngles},
    {'l', kElSlot, kDashed | kP2 | kAngles},
    {'m', kElSlot, kDashed | kP2 | kAngles | kVariant},
    {'n', kElCurveInterpolation, kSizeSolid | kP2 | kRun},
    {'A', kElWorkZeroPoint, kSizeSolid | kNoGroup},
    {'B', kElUnclampPosition, kFineSolid | kMark600},
    {'C', kElClamp, kFineSolid},
    {'D', kElDimHorizontal, kFineSolid | kP2 | kAngles | kMark600},
    {'E', kElDimVertical, kFineSolid | kP2 | kAngles | kMark600},
    {'F', kElDimAngle, kFineSolid | kP2 | kAngles | kMark600},
    {'G', kElDimRadius, kFineSolid | kX2Only | kAngle1 | kMark600},
    {'H', kElTechnology, kFineSolid | kP2 | kMark600},
    {'I', kElReferencePoint, kFineSolid},
    {'J', kElDimAligned, kFineSolid | kP2 | kAngles | kMark600},
    {'Z', kElSection, kFineSolid | kP2 | kAngles | kV2Only},
};

// A version-2 letter asked for outside version 2 gives null like an unknown one, so callers need
// no check of their own.
const LetterRow* FindLetter(uint8_t letter, bool version2) {
  for (const LetterRow& row : kLetters)
    if (row.letter == letter) return (row.take & kV2Only) && !version2 ? nullptr : &row;
  return nullptr;
}

// std::abs(INT32_MIN) has no 32-bit result and is undefined, hence the separate case.
int32_t AbsSaturated(int32_t v) { return v == INT32_MIN ? INT32_MAX : std::abs(v); }

// The measure a dimension derives from its two points, in 64 bits: the
// difference of two coordinates may leave 32 bits, and so may its length.
int64_t OldMeasure(const OldElementLine& line) {
  // Widening comes before the subtraction: x1 = -2000000000 and x2 = 2000000000 give 4000000000,
  // which 32 bits cannot hold.
  const int64_t dx = static_cast<int64_t>(line.x2) - line.x1, dy = static_cast<int64_t>(line.y2) - line.y1;
  switch (line.letter) {
    case 'D': return std::llabs(dx);
    case 'E': return std::llabs(dy);
    case 'J':
    case 'Z': {
      // The length is taken in double because the squares could leave even 64 bits. With dx = 3000
      // and dy = 4000 the result is 5000, that is 50 mm.
      const double x = static_cast<double>(dx), y = static_cast<double>(dy);
      return std::llround(std::sqrt(x * x + y * y));
    }
    // Letters that derive nothing from two points yield 0 and so always pass the limit in
    // OldElementLineFits.
    default: return 0;
  }
}

int32_t RoundToInt32(double v) {
  const double r = std::nearbyint(v);
  // Written as a negated range test so that NaN, for which both comparisons are false, also ends
  // in 0 instead of an undefined cast.
  if (!(r >= INT32_MIN && r <= INT32_MAX)) return 0;
  return static_cast<int32_t>(r);
}

}  // namespace

// There is no length check here: the caller must guarantee 36 readable bytes at p.
OldElementLine DecodeOldElementLine(const uint8_t* p) {
  OldElementLine l;
  l.letter = p[0];
  l.layer = p[1];
  l.color = p[2];
  l.style = p[5];
  l.number = GetI16LE(p + 6);
  l.x1 = GetI32LE(p + 8);
  l.y1 = GetI32LE(p + 12);
  l.x2 = GetI32LE(p + 16);
  l.y2 = GetI32LE(p + 20);
  { ByteSource src(p + 24); src(l.a1); src(l.a2); }
  l.groupSeq = GetI16LE(p + 32);
  l.width = p[34];
  l.spacing = p[35];
  return l;
}

int32_t OldPaletteColor(int16_t n) { return n >= 0 && n < 16 ? kPalette[static_cast<size_t>(n)] : 0; }

bool IsKnownElementLetter(uint8_t letter, bool version2) { return FindLetter(letter, version2) != nullptr; }

bool OldElementLineFits(const OldElementLine& line, bool version2) {
  if (!IsKnownElementLetter(line.letter, version2)) return true;  // skipped anyway
  // The palette and the record's 32-bit measure depend on these limits. Two 'D' points exactly
  // 2147483648 apart are refused, one unit less still fits.
  return line.color >= 0 && line.color <= 15 && line.layer >= 1 && line.layer <= 10 &&
         OldMeasure(line) <= INT32_MAX;
}

bool BuildOldElementRecord(const OldElementLine& line, ElementRecord& r, bool version2) {
  const LetterRow* row = FindLetter(line.letter, version2);
  if (row == nullptr) return false;
  DrawingFileHooks& hooks = FileHooks();
  // The reset comes after the letter test, so a refused line leaves the caller's record as it was,
  // while an accepted one keeps no value from an earlier use.
  r = ElementRecord{};
  r.visible = -1;
  // Only the dash lookup uses the limited value. For texts the same field is a font index, which
  // is why r.plane further down takes line.style unlimited.
  int16_t style = line.style < 1 ? 1 : (line.style > 8 ? 8 : line.style);
  int16_t pattern = hooks.LineDashPattern(style);
  // The low two bits of the character code count: '0' (48) gives 1, '3' (51) gives 4, and a blank
  // (32) gives 1 again.
  int16_t size = static_cast<int16_t>((line.width & 3) + 1);
  int16_t color = line.color;
  // On layer 9 the grey of palette number 8 is replaced by entry 0, black; on other layers it
  // stays grey.
  if (line.layer == 9 && color == 8) color = 0;
  // Layer 10 overrides whatever the line says. This must precede the assignments below, which copy
  // size and pattern into the record.
  if (line.layer == 10) {
    pattern = hooks.LineDashPattern(1);
    size = 1;
  }
  const uint16_t take = row->take;
  r.type = row->type != 0 ? row->type : static_cast<int16_t>(line.layer == 9 ? kElStrokeLabel : kElStrokeEngraving);
  r.layer = line.layer;
  r.color = OldPaletteColor(color);
  if (take & kDashed) {
    r.lineWidth = size;
    r.linePattern = pattern;
  } else if (take & kSizeSolid) {
    r.lineWidth = size;
    r.linePattern = -1;
  } else {
    r.lineWidth = 1;
    r.linePattern = -1;
  }
  r.x1 = line.x1;
  r.y1 = line.y1;
  if (take & kP2) {
    r.x2 = line.x2;
    r.y2 = line.y2;
  }
  if (take & kX2Only) r.x2 = line.x2;
  if (take & kAngles) {
    r.angle1 = line.a1;
    r.angle2 = line.a2;
  }
  if (take & kAngle1) r.angle1 = line.a1;
  if (take & kRun) r.runSeq = line.number;
  if (!(take & kNoGroup)) r.groupSeq = line.groupSeq;
  if (take & kText) {
    // Texts use the point fields differently: x2 is the height, and the direction in y2 becomes
    // radians in angle1, so 9000 (90 degrees) gives about 1.5708. r.y2 keeps its default.
    r.x2 = line.x2;
    r.angle1 = static_cast<float>(static_cast<float>(line.y2) * kOldPi / 18000.0);
    r.angle2 = static_cast<float>(static_cast<double>(line.a1) * kOldPi / 18000.0);
    r.plane = line.style;
    r.refIndex = line.number;
    r.textFlags = line.spacing != 0 ? line.spacing : 20;
  }
  if (take & kVariant) r.textAlign = 1;
  if (r.type == kElTechnology) r.refIndex = line.number;
  switch (line.letter) {
    case 'D':
    case 'E':
    case 'J':
    // For a line that OldElementLineFits accepted the minimum changes nothing; it keeps the
    // narrowing within range for any other.
    case 'Z': r.measure = static_cast<int32_t>(std::min<int64_t>(OldMeasure(line), INT32_MAX)); break;
    case 'F':
      // The second angle is negated to form a1 minus a2, then turned from radians into 1/100
      // degree: 1.5707965 becomes 9000.
      r.measure = RoundToInt32(static_cast<double>(AddAnglesRad(line.a1, -line.a2)) * 18000.0 / kOldPi);
      break;
    case 'G': r.measure = line.x2; break;
    // 'B' takes no second point, so its y2 reaches the record only as the measure.
    case 'B': r.measure = line.y2; break;
    default: break;
  }
  if (take & kMark600) r.value104 = 600;
  return true;
}

// The zero point is made positive in the record first and copied afterwards, so record and globals
// agree: x1 = -500 leaves 500 in both. A later marker of the same type replaces the earlier
// coordinates.
void ApplyOldElementMarkers(ElementRecord& r) {
  if (r.type == kElWorkZeroPoint) {
    r.x1 = AbsSaturated(r.x1);
    r.y1 = AbsSaturated(r.y1);
    gWorkpieceZeroX = r.x1;
    gWorkpieceZeroY = r.y1;
  } else if (r.type == kElReferencePoint) {
    gReferencePointX = r.x1;
    gReferencePointY = r.y1;
  }
  // Flags are added to those already set, so markers stored earlier stay registered.
  gMarkerFlags = static_cast<int16_t>(gMarkerFlags | KindOf(r.type).markerFlag);
}
