// The input modes of the section window's functions, apart from its
// function table so that the window's state can hold one without the table.
#pragma once
#include <cstdint>

// What the section window's pointer tracking draws while a function runs
// (gSurfSchnittInputMode holds the one in force), from the section anchor
// to the cursor. Each mode's rubber band is its case of
// DrawSurfSchnittRubberBand (section_xor.cpp).
enum class SurfSchnittInputMode : int16_t {
  kLineFromAnchor = 0,
  kRectangleFromAnchor = 2,
  kCircleAroundAnchor = 5,
  kTangentLine = 12,
  kOffsetBox = 13,         // a placed symbol's box at the cursor
  kStoredBox = 14,         // the placed box scaled from its anchor
  kTwoLinesToCursor = 15,  // the two legs of a corner
  kArcMoveCentre = 20,
  kArcMoveStart = 21,
  kArcMoveEnd = 22,
};
