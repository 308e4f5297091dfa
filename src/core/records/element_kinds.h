// What every element type is: one row per type with its title text, the
// points it uses, the table its refIndex names and the roles it plays in the
// drawing. Code that differs by type keeps its own table of functions indexed
// by type and fills it from these rows or by type number, never by a switch.
#pragma once
#include <array>
#include <cstdint>

#include "core/records/element_record.h"

// Highest element type; rows run 0 (no type) .. kLastElementType.
constexpr int16_t kLastElementType = 53;
constexpr size_t kElementTypeSlots = static_cast<size_t>(kLastElementType) + 1;

// The table an element's refIndex points into.
enum class ElementRef : uint8_t { kNone, kText, kTechno, kAddTechno, kPicture };

// Points of the record a type uses (bits).
constexpr uint8_t kUsesP1 = 1;    // x1, y1
constexpr uint8_t kUsesP2 = 2;    // x2, y2
constexpr uint8_t kUsesZ = 4;     // z1, z2

struct ElementKind {
  int16_t type = 0;
  // Resource text of the type's title; 0 for none ("Unbekannt" where one is
  // needed). Sections (24) and threads (47) compose theirs from the record.
  int32_t titleId = 0;
  uint8_t points = 0;
  ElementRef ref = ElementRef::kNone;
  bool run = false;        // a multi-part run of consecutive records
  // Outlined by four corners: (x1, y1), side x2 along angle1, side y2 along
  // angle2 (rectangles, rich and multi-line texts, rectangular and STL
  // zones, parting marks).
  bool framed = false;
  // The text types whose slots the 2D export collects (the rich and stroke
  // labels, not the texts on an arc).
  bool plainText = false;
  int16_t markerFlag = 0;  // bit of gMarkerFlags the type stands for
  bool zoneMember = false; // carries the zoneId of a plastic zone
};

// Index of a type in the tables by type: the type, or 0 for one outside 1..53.
inline size_t TypeSlot(int16_t type) {
  return type >= 1 && type <= kLastElementType ? static_cast<size_t>(type) : 0;
}

// The row of a type; types outside 1..53 get the empty row 0.
const ElementKind& KindOf(int16_t type);
// All rows, indexed by type.
const std::array<ElementKind, kElementTypeSlots>& ElementKinds();

inline bool IsTextRefType(int16_t type) { return KindOf(type).ref == ElementRef::kText; }
