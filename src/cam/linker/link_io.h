// The linker's access to the stores and its small shared steps: reading an
// element through its seek, appending a program record, advancing the record
// index, the scale factor and the technology key.
#pragma once
#include <cstdint>

#include "core/records/element_record.h"
#include "core/records/program_record.h"
#include "core/records/techno_record.h"

// Link error numbers shared by several modules.
constexpr int16_t kLinkErrNoTechno = 59;
constexpr int16_t kLinkErrDuplicateKey = 62;
constexpr int16_t kLinkErrStoreFull = 64;
constexpr int16_t kLinkErrNoElement = 66;
constexpr int16_t kLinkErrPause = 76;
constexpr int16_t kLinkErrNoToolRadius = 77;
constexpr int16_t kLinkErrStoreFullElements = 81;
constexpr int16_t kLinkErrChainPending = 87;
constexpr int16_t kLinkErrDuplicateLayer = 88;
constexpr int16_t kLinkErrFeed = 92;
constexpr int16_t kLinkErrDosing = 114;
constexpr int16_t kLinkErrVoltage = 122;
constexpr int16_t kLinkErrUserAbort = 126;
constexpr int16_t kLinkErrLaterRoute = 150;
constexpr int16_t kLinkErrToolTable = 178;
constexpr int16_t kLinkFailedReported = -32768;

// Link states of the elements while the linker runs.
constexpr int16_t kLinkStateDone = 0;
constexpr int16_t kLinkStateChained = 1;
constexpr int16_t kLinkStateCandidate = 2;
constexpr int16_t kLinkStateNotInvolved = 255;

// The element's record in the block in memory (valid until the next seek),
// nullptr with error -1 when the store could not bring its block.
ElementRecord* LinkElement(int32_t index, int16_t& error);
// Marks the element store's current block changed.
void MarkLinkElementChanged();
// Sets the link state of the record LinkElement returned last.
void SetLinkState(ElementRecord& rec, int16_t state);
// Reads record index, marks it linked and gives a copy; false on an error.
bool TakeLinkElement(int32_t index, ElementRecord& out, int16_t& error);
// True for elements a handler gave back in this link.
bool IsSetAside(int32_t index);
void SetAside(int32_t index);
// The record a chain pass meets at index when it is one the pass may take
// (a candidate of the layer, not given back, and in a pocket with contours
// only one of no contour); the operator's abort is polled first. nullptr
// otherwise, with goOn telling whether the pass goes on past it (false on an
// error, which is then set).
ElementRecord* ChainPassCandidate(int32_t index, int16_t layer, bool& goOn, int16_t& error);

// Program units per 1/100 mm (1, or 2 for table types 9 and above).
int16_t AxisUnitFactor();
// gDrawingScale x gAxisUnitFactor in single precision.
float LinkScaleFactor();
// v x scale rounded to the nearest, halves to even.
int32_t ScaleLinkCoordinate(int32_t v, float scale);
// The technology key of a number as entered on a layer.
int16_t TechnoKey(int16_t number, int16_t layer);

// Appends a record at gLinkAppendIndex: the room check first (64 when the
// store cannot grow) unless checkRoom is false, then the seek; the slot is
// cleared and gets key, element number and code; gLinkAppendIndex advances.
// nullptr with error set on a failure.
ProgramRecord* AppendLinkRecord(int16_t code, int16_t& error, bool checkRoom = true);
// The record at index, cleared, with key, element number and code (the
// handlers' writes at gProgramRecordIndex). nullptr with error on a failure.
ProgramRecord* WriteLinkRecordAt(int32_t index, int16_t code, int16_t& error);

// error 0, gProgramRecordIndex + 1, 81 when the program store is full, then
// the abort poll.
void AdvanceProgramRecordIndex(int16_t& error);

// The technology at the linker's current position in the machining order
// (the table's first entry when the position is out of the order).
const TechnoRecord& LinkedTechnoRecord();
