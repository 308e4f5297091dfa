// Global state of the older file formats: the two default tool magazines and
// the symbol buffer's placement state.
#pragma once
#include <array>
#include <cstdint>
#include <string>

// A milling tool; lengths in millimetres, angles in degrees.
struct MillingToolRecord {
  std::string name;
  std::string file;  // the tool file the record was read from
  double diameter = 0, tipDiameter = 0, innerDiameter = 0, shankDiameter = 0;
  double angle = 0;  // 0 for a radius tool
  double length = 0, clampLength = 0, bevelLength = 0, freeLength = 0, cuttingLength = 0;
  bool operator==(const MillingToolRecord&) const = default;
};

// A turning tool, or a drill (drill = 1: angleL1 its tip angle, lengthL1 its
// length, height its diameter).
struct TurningToolRecord {
  std::string name;
  std::string file;
  double angleL1 = 0, angleL2 = 0, angleR2 = 0, angleR1 = 0;
  double lengthL1 = 0, lengthL2 = 0, lengthR2 = 0, lengthR1 = 0;
  double orientation = 0, freeAngle = 0, cutAngle = 0, height = 0;
  double reserved = 0;  // cleared when a tool file is read, never stored
  int32_t drill = 0;
  bool operator==(const TurningToolRecord&) const = default;
};

inline constexpr int16_t kMagazinePlaces = 20;
// Places 1..20 of the two default magazines (entry 0 unused).
inline std::array<MillingToolRecord, kMagazinePlaces + 1> gMillingTools{};
inline std::array<TurningToolRecord, kMagazinePlaces + 1> gTurningTools{};

// ---- The symbol buffer (the SymbolStore from record 1, its type-27 header
// first) and the placement state a symbol loader sets; the symbol command
// places the buffer from them. Coordinates in 1/100 mm.
// gSymbolRecordCount: the next free record of the buffer (0 before any
// symbol was loaded). The placement values are the ones pointer tracking
// follows in modes 13 and 14 (drawing/pointer/state.h).
inline int32_t gSymbolRecordCount = 0;
inline int32_t gPlaceSrcX1 = 0, gPlaceSrcY1 = 0, gPlaceSrcX2 = 0, gPlaceSrcY2 = 0;
inline int32_t gPlaceDstX1 = 0, gPlaceDstY1 = 0, gPlaceDstX2 = 0, gPlaceDstY2 = 0;
inline float gPlaceScaleX = 1.0f, gPlaceScaleY = 1.0f;
inline float gPlaceMaxAbsX = 1.0f, gPlaceMaxAbsY = 1.0f;
// The reference point a symbol or picture is placed at and taken from.
inline int32_t gPlaceOffsetX = 0, gPlaceOffsetY = 0;

// Empties both magazines and the placement state, as at program start.
void ResetLegacyFilesState();
