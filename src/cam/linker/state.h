// Global state of the drawing linker: the link state of the technology being
// linked, the technology order, the emitters' carried values and the driver's
// own values. Lengths are program units (1/100 mm times gAxisUnitFactor)
// unless a line says otherwise. ResetLinkerState puts everything back as at
// program start.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cam/linker/chain_index.h"
#include "cam/toolpaths/path_segment.h"
#include "core/stores/store_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"  // gCurrentHelixOn, gCurrentHelixPercent

// ---- Technology order (index 0 unused, entries 1 .. size - 1) ----
inline std::vector<int16_t> gTechnoOrder(1);
// Lathe mode: the machining kind of each order position.
inline std::vector<int16_t> gTechnoKindByOrder(1);

// ---- Cursors of the program list ----
// The index the next appended record takes: the program list's append index.
inline int32_t& gLinkAppendIndex = gProgramAppendIndex;
inline int32_t gProgramRecordIndex = -1; // last record written
// Set by a simulation that exports or records: the list is coded at axis
// resolution 1.0 (one step per table unit) whatever the machine's are.
inline bool gLinkUnitResolution = false;
inline float LinkAxisResolution(size_t axis) { return gLinkUnitResolution ? 1.0f : gAxisTravelPerStep[axis]; }
inline int16_t gLinkOrderPos = 1;        // position in gTechnoOrder of the technology linked

// ---- The technology being linked ----
inline int32_t gLinkElementNo = 0;       // marker element, byte 8 of every record
inline int16_t gLinkTechnoNumber = 0;    // number as entered, then the key (byte 0)
inline int16_t gLinkLayer = 0;
inline int16_t gLinkZoneKind = 0;
inline int16_t gLinkThreadKind = 0;
// Link kind: 0 single part, 1 closed path, 2 blind hole or pocket, 3 open
// path, 4 step drilling, 128 parting.
inline int16_t gContourState = 0;
// 0 none, 1 inside or left, 2 outside or right, 3 and 4 their deep-hole forms.
inline int16_t gCorrectionSide = 0;
inline int16_t gLinkPocketKind = 0;          // 0 none, 1 angle-parallel, 2 contour-parallel
inline int16_t gPerElementLinkMode = 0;
inline int16_t gTurningCorrection = 0;
inline int16_t gTurningKind = 0;
inline int32_t gLinkPosX = 0, gLinkPosY = 0;    // link position
inline int32_t gChainPosX = 0, gChainPosY = 0;  // chain search position
inline int32_t gLinkSafeZ = 0;           // retract height (positive, written negated)
inline int32_t gLinkSafeGap = 0;
inline int32_t gLinkZShift = 0;
inline int32_t gLinkTotalDepth = 0;
inline int16_t gLinkMachiningKind = 0;    // the current technology's machiningKind
inline int32_t gLinkInfeed = 0;
inline int32_t gLinkFirstDepth = 0;
inline int32_t gLinkPocketEdge = 0;
inline int32_t gLinkToolRadius = 0;
inline int32_t gLinkSecondTool = 0;
inline int16_t gLinkHasSecondTool = 0;
inline int16_t gLinkFeedCode = 0;
inline float gLinkFeed = 0;              // 0.1 mm/s as the technology holds it
inline int16_t gLinkClockwise = 1;
inline int16_t gLinkDepthControlOn = 0;
inline float gLinkOverlap = 0;           // factor
inline float gLinkPocketAngle = 0;       // degrees
inline int16_t gLinkStartActions = 0;
inline int16_t gLinkEndActions = 0;
inline int16_t gLinkFirstPartFlags = 0;
inline int16_t gLinkStartExtra = 0;
inline int16_t gLinkDosing = 0;
inline int16_t gLinkPrevDosing = 0;
inline int16_t gLinkDosingOptions = 0;
inline int16_t gLinkIntervalTiming = 0;
inline int32_t gLinkIntervalOnTime = 0;  // 55 ms units
inline int32_t gLinkIntervalOffTime = 0;
inline int16_t gLinkUAxisPositioning = 0;
inline int16_t gLinkAddTechnoPoints = 0;
inline int16_t gLinkLatheStartPending = -1;
inline int16_t gLinkLatheStartU = 0, gLinkLatheStartV = 0, gLinkLatheStartMask = 0;
inline int16_t gLinkThreadPitch = 0;
inline int16_t gTurningSpindleSpeed = 0;
inline std::array<float, 11> gLinkStlValues{};
inline int16_t gLinkStlFlag = 0;
inline int32_t gLatheRetractX = 0;

// ---- Carried by the emitters from technology to technology ----
inline int16_t gLastToolChangePosition = 1;
inline int16_t gLinkRelayState = 255;
inline int16_t gLinkDosingWait = 0;
inline int16_t gLinkDosingRelaysInv = 0;
inline int16_t gLinkSuctionRelaysInv = 0;
inline int16_t gLinkDosingWaitOff = 0;
inline int16_t gLinkSuctionDuration = 0;
inline int32_t gLinkSuctionRetract = 0;
inline int16_t gListRunModesAllowed = -1;

// ---- The driver's own values ----
inline int16_t gLinkUnclampFound = 0;
inline int32_t gLinkUnclampX = 0, gLinkUnclampY = 0, gLinkUnclampZ = 0;  // program units
inline int32_t gLinkUnclampElement = 0;
inline int32_t gLinkZShiftSum = 0;
inline int32_t gLinkMaxZLift = 0;
inline int32_t gContourSegmentLast = -1;
// The contour segment list of a chain collected with "/BCF=": entries
// 0 .. gContourSegmentLast; each segment's order number (how far out, and on
// which side of the first element, it joined the chain) rides in contourNo.
inline std::vector<PathSegmentRecord> gContourSegments;
inline int32_t gContourSegmentCapacity = 1023;
inline int16_t gPathEntryWritten = 0;
// While a path is parked behind the list: the index of its first parked record.
inline int32_t gScratchRecordIndex = 0;
// The error the last link reported before it returned -32768 (0: none).
inline int16_t gLinkReportedError = 0;
// Elements a handler gave back without linking them (a type linked by a
// later module): every search passes them over for the rest of the link, so
// they stay candidates and are reported, and no chain picks them up again.
inline std::vector<uint8_t> gLinkSetAside;
// The entry points of the elements while a link runs.
inline ChainEndIndex gChainEndIndex;

// What a lathe link tells the turner before the machine: one text per
// finding (a groove narrower than its tool, inside turning through the axis,
// a tool change without a stop), shown together when the link ends.
inline std::vector<std::string> gLinkNotes;
// Set while a DIN export links: the link keeps its notes for the export's
// own box at its end instead of a box of its own.
inline bool gLinkNotesHeld = false;

void ResetLinkerState();
