// The drawing element record (200 bytes, the layout of drawing and symbol
// files), the element types and the two whole-drawing helpers on the record.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// Element types (field `type`).
enum ElementType : int16_t {
  kElLine = 1, kElCircle = 2, kElRectangle = 3, kElPolygon = 4, kElRichLabel = 5,
  kElRichEngraving = 6, kElArc = 7, kElPoint = 8, kElCurveInterpolation = 9,
  kElCurveApproximation = 10, kElFreehand = 11, kElSlot = 12, kElEllipse = 13,
  kElDimHorizontal = 14, kElDimVertical = 15, kElDimAligned = 16, kElDimAngle = 17,
  kElDimRadius = 18, kElWorkZeroPoint = 19, kElUnclampPosition = 20, kElClamp = 21,
  kElTechnology = 22, kElReferencePoint = 23, kElSection = 24, kElStrokeLabel = 25,
  kElStrokeEngraving = 26, kElSymbolHeader = 27, kElTurningAxis = 28,
  kElStrokeLabelMulti = 29, kElStrokeEngravingMulti = 30, kElZoneRectangle = 31,
  kElZoneCircle = 32, kElType33 = 33, kElZoneSection = 34, kElAddTechnology = 35,
  kElInfoFileName = 36, kElInfoOperator = 37, kElInfoCreated = 38,
  kElInfoChangeOperator = 39, kElInfoChanged = 40, kElInfoPrinted = 41,
  kElInfoToday = 42, kElType43 = 43, kElZoneStl = 44, kElEdgeContour = 45,
  kElPicture = 46, kElThread = 47, kElType48 = 48, kElParting = 49,
  kElTrueTypeOnArc = 50, kElStrokeOnArc = 51, kEl3DPolygon = 52, kEl3DInterpolation = 53,
};

// Values of `deleted`.
constexpr int16_t kElementPresent = 0;
constexpr int16_t kElementDeletedUndoable = 1;  // since the last undo point
constexpr int16_t kElementDeletedFinal = 2;

// Coordinates in hundredths of a millimetre, angles in radians, colours as RGB
// with red in the low byte. The in-memory struct has no padding (checked
// below); files always go through EncodeRecord/DecodeRecord.
struct ElementRecord {
  static constexpr int32_t kSize = 200;

  int16_t type = 0;          // element type 1..53
  int16_t layer = 0;         // 1..9, auxiliary elements on 10
  int32_t color = 0;
  int16_t visible = 0;       // -1 for every element the program creates
  int16_t state = 0;         // 0 not selected, -1 selected; temporary visit mark of walks
  int32_t x1 = 0;
  int32_t y1 = 0;
  int32_t z1 = 0;            // 3D types only
  int32_t linkY1 = 0;        // linker's working copy of y1
  int32_t x2 = 0;
  int32_t y2 = 0;
  int32_t z2 = 0;
  int32_t linkY2 = 0;        // linker's working copy of y2
  float angle1 = 0;          // radians
  float angle2 = 0;          // radians
  int32_t refIndex = 0;      // text, technology, additional-technology or picture entry
  int32_t size = 0;
  int32_t runSeq = 0;        // 1, 2, 3 ... inside a multi-part run, 0 for single elements
  int32_t groupSeq = 0;      // position inside a symbol group
  int32_t measure = 0;       // dimension value, unclamp Z
  int16_t lineWidth = 0;     // 1 fine, 2 medium, 3 thick
  int16_t linePattern = 0;   // 16-bit dash mask, -1 solid
  int16_t section = 0;
  int16_t viewCode = 0;
  int16_t viewFlag = 0;
  int16_t plane = 0;
  int32_t zoneId = 0;
  int32_t zoneSection = 0;
  int16_t textAlign = 0;
  int16_t deleted = 0;       // kElementPresent, kElementDeletedUndoable, kElementDeletedFinal
  int16_t textFlags = 0;
  int16_t ownsRef = 0;       // 1: final deletion releases the entry named by refIndex
  float real100 = 0;
  int32_t value104 = 0;
  int32_t value108 = 0;
  int16_t word112 = 0;
  int16_t pickLock = 0;      // non-zero: picking skips the element (only from files)
  int32_t contourId = 0;
  int32_t contourSeq = 0;
  int32_t islandOf = 0;
  int32_t linkX1 = 0;
  int32_t linkX2 = 0;
  int32_t triFirst = 0;      // STL zone: first triangle
  int32_t triLast = 0;       // STL zone: last triangle (inclusive)
  float stlRotX = 0, stlRotY = 0, stlRotZ = 0;
  float stlScaleX = 0, stlScaleY = 0, stlScaleZ = 0;
  std::array<uint8_t, 32> reserved{};

  template <class Self, class F>
  static void Fields(Self& r, F&& f) {
    f(r.type); f(r.layer); f(r.color); f(r.visible); f(r.state);
    f(r.x1); f(r.y1); f(r.z1); f(r.linkY1); f(r.x2); f(r.y2); f(r.z2); f(r.linkY2);
    f(r.angle1); f(r.angle2); f(r.refIndex); f(r.size); f(r.runSeq); f(r.groupSeq);
    f(r.measure); f(r.lineWidth); f(r.linePattern); f(r.section); f(r.viewCode);
    f(r.viewFlag); f(r.plane); f(r.zoneId); f(r.zoneSection); f(r.textAlign);
    f(r.deleted); f(r.textFlags); f(r.ownsRef); f(r.real100); f(r.value104);
    f(r.value108); f(r.word112); f(r.pickLock); f(r.contourId); f(r.contourSeq);
    f(r.islandOf); f(r.linkX1); f(r.linkX2); f(r.triFirst); f(r.triLast);
    f(r.stlRotX); f(r.stlRotY); f(r.stlRotZ); f(r.stlScaleX); f(r.stlScaleY);
    f(r.stlScaleZ); f(r.reserved);
  }
};

static_assert(sizeof(ElementRecord) == 200);
static_assert(offsetof(ElementRecord, layer) == 2 && offsetof(ElementRecord, color) == 4);
static_assert(offsetof(ElementRecord, visible) == 8 && offsetof(ElementRecord, state) == 10);
static_assert(offsetof(ElementRecord, x1) == 12 && offsetof(ElementRecord, y1) == 16);
static_assert(offsetof(ElementRecord, z1) == 20 && offsetof(ElementRecord, linkY1) == 24);
static_assert(offsetof(ElementRecord, x2) == 28 && offsetof(ElementRecord, y2) == 32);
static_assert(offsetof(ElementRecord, z2) == 36 && offsetof(ElementRecord, linkY2) == 40);
static_assert(offsetof(ElementRecord, angle1) == 44 && offsetof(ElementRecord, angle2) == 48);
static_assert(offsetof(ElementRecord, refIndex) == 52 && offsetof(ElementRecord, size) == 56);
static_assert(offsetof(ElementRecord, runSeq) == 60 && offsetof(ElementRecord, groupSeq) == 64);
static_assert(offsetof(ElementRecord, measure) == 68 && offsetof(ElementRecord, lineWidth) == 72);
static_assert(offsetof(ElementRecord, linePattern) == 74 && offsetof(ElementRecord, section) == 76);
static_assert(offsetof(ElementRecord, viewCode) == 78 && offsetof(ElementRecord, viewFlag) == 80);
static_assert(offsetof(ElementRecord, plane) == 82 && offsetof(ElementRecord, zoneId) == 84);
static_assert(offsetof(ElementRecord, zoneSection) == 88 && offsetof(ElementRecord, textAlign) == 92);
static_assert(offsetof(ElementRecord, deleted) == 94 && offsetof(ElementRecord, textFlags) == 96);
static_assert(offsetof(ElementRecord, ownsRef) == 98 && offsetof(ElementRecord, real100) == 100);
static_assert(offsetof(ElementRecord, value104) == 104 && offsetof(ElementRecord, value108) == 108);
static_assert(offsetof(ElementRecord, word112) == 112 && offsetof(ElementRecord, pickLock) == 114);
static_assert(offsetof(ElementRecord, contourId) == 116 && offsetof(ElementRecord, contourSeq) == 120);
static_assert(offsetof(ElementRecord, islandOf) == 124 && offsetof(ElementRecord, linkX1) == 128);
static_assert(offsetof(ElementRecord, linkX2) == 132 && offsetof(ElementRecord, triFirst) == 136);
static_assert(offsetof(ElementRecord, triLast) == 140 && offsetof(ElementRecord, stlRotX) == 144);
static_assert(offsetof(ElementRecord, stlRotY) == 148 && offsetof(ElementRecord, stlRotZ) == 152);
static_assert(offsetof(ElementRecord, stlScaleX) == 156 && offsetof(ElementRecord, stlScaleY) == 160);
static_assert(offsetof(ElementRecord, stlScaleZ) == 164 && offsetof(ElementRecord, reserved) == 168);

// True for the types stored as runs of consecutive records (polygons, curves,
// freehand lines, edge contours, 3D polylines and 3D curves).
bool IsRunElementType(int16_t type);

// Adds 1 to gElementCount and marks the drawing modified and the program list
// outdated; call after copying a new record into the slot of gElementCount.
void CommitNewElement();

// The run holding `index`: first = index - runSeq + 1, last extended over the
// following records of the same type with runSeq >= 2. error is the seek's full
// flag; on a non-zero error first and last are not set.
void GetElementRunRange(int32_t index, int32_t& first, int32_t& last, int16_t& error);
