// What every zone path builder shares: its parameters, the row step and the
// approach distance, the section path preparation (trace, scale, invert,
// move by the tool radius, trim) and the writer of its ProgramRecords.
//
// Units. The builders compare and compute in zone hundredths of a
// millimetre (drawing values times the drawing scale); the machine unit
// factor enters only when a record is written: X, Y = factor x value, and a
// height h becomes program Z = -(factor x h), negative Z above the work.
#pragma once
#include <cstdint>
#include <vector>

#include "cam/toolpaths/path_segment.h"
#include "cam/toolpaths/roughing.h"
#include "core/records/program_record.h"
#include "core/geometry/mesh_matrix.h"
#include "model3d/zones/profile_trace.h"
#include "model3d/zones/zone_model.h"
#include "model3d/zonepaths/segment_trimming.h"

// The roughing a builder hands its rows to (SchruppenContour, or a test's).
using ZoneRoughing = void (*)(std::vector<PathSegmentRecord>& profile, int32_t& last, const RoughingParams& params,
                              int16_t& singlePass, int16_t& error);

// Error of a row step of 0 or less (overlap of 100 % or more, tool radius 0):
// refused before any record is written.
constexpr int16_t kZoneErrNoRowStep = 239;
constexpr int16_t kZoneErrStoreFull = 64;
constexpr int16_t kZoneErrUserAbort = 126;

struct ZonePathParams {
  float overlapPercent = 0;
  int32_t toolRadius = 0;     // R, 1/100 mm
  int32_t safety = 0;         // S, 1/100 mm: retracts end this far above the work
  int32_t layerStep = 0;      // 1/100 mm, handed to the roughing
  int32_t infeed = 0;         // 1/100 mm, depth step of the sloped rows
  int16_t pathCorrection = 0; // bit 0 heights inverted, bit 1 no tool-radius move
  int16_t machiningKind = 0;  // 1 single sections in lengthwise rows; circular: 2 rotated passes
  int16_t arcDirection = 1;   // 1 clockwise, 0 counter-clockwise
  int16_t latheMode = 0;      // the section queries read the linker's saved first points
  int16_t unitFactor = 1;     // machine units per 1/100 mm
  float drawingScale = 1.0f;
  int16_t chordTolerance = kProfileChordTolerance;
  ZoneRoughing roughing = &SchruppenContour;
};

// The parameters of the linker's current technology (its values in machine
// units divided back into hundredths).
ZonePathParams ZonePathParamsFromLink(float overlapPercent);

// Int(R (100 - p) / 50) for p > 0, else R.
int32_t ZoneRowStep(float overlapPercent, int32_t toolRadius);
// max(S / 10 rounded half to even, 10).
int32_t ZoneApproachDistance(int32_t safety);
// floor(v x scale + 0.5).
int32_t ScaleZoneValue(double v, float scale);

// How a section's traced row becomes the tool's chain.
struct SectionPathOptions {
  int32_t offsetX = 0;       // added to every x before scaling (corner or rim x)
  bool orient = false;       // OrientProfileRow(orientMode) after scaling
  int16_t orientMode = -1;
  bool slots = true;         // lay the chain out with empty slots and join it
  int16_t mode = 1;          // direction of the chain for joining and trimming
};

// Traces section entry k of the list into row k, scales it, inverts it with
// bit 0 of the correction, moves and trims it (unless bit 1, or without
// slots) and removes its backward pieces. chain/last: the result (kinds 1
// to 3); row k of paths gets the same pieces with their lengths, the entry
// its last segment index and profile length.
void PrepareSectionPath(const ZonePathParams& p, int32_t zoneId, SectionProfileRecord& entry, int32_t k,
                        const SectionPathOptions& options, ProfileArray& paths, SegmentChain& chain, int32_t& last,
                        int16_t& error);

// Mirrors the heights of row k (0 .. lastIndex) about their lowest value:
// the lowest point comes to 0, every other below it.
void InvertSectionHeights(int32_t k, int32_t lastIndex, ProfileArray& paths);

// Rough chain[0 .. last] once; false on an error (set).
bool RoughZoneChain(const ZonePathParams& p, SegmentChain& chain, int32_t& last, int16_t& error);

// The writer of one builder call: records at the linker's append index with
// the technology key, element number, feed code and feed; motion records
// also get the tool-radius word. Points given in zone hundredths; with a
// turn the XY points are turned about the centre first.
class ZoneRecordWriter {
 public:
  ZoneRecordWriter(const ZonePathParams& p, int16_t& error);
  // Turn XY points by the matrix about (cx, cy) before writing.
  void SetTurn(const Matrix4x4& m, int32_t cx, int32_t cy);
  bool turned() const { return turned_; }
  // (x, y) turned when a turn is set.
  void Turn(int32_t x, int32_t y, int32_t& tx, int32_t& ty) const;
  // code, mask, X, Y, Z as written (machine units): the record (valid until
  // the next write), nullptr on an error.
  ProgramRecord* Raw(int16_t code, int32_t mask, int32_t x, int32_t y, int32_t z, bool motion);
  // A move whose XY point is in zone hundredths and its height h (Z = -v h).
  bool Move(int16_t code, int32_t mask, int32_t x, int32_t y, int32_t h);
  // 322 after the technology change to (x, y); the position goes to the
  // linker (gLinkPosX/Y, program units).
  bool Start(int32_t x, int32_t y);
  // 323 and the technology's closing records.
  bool Finish();
  // A user stop: error 126.
  bool Poll();
  int16_t v() const { return factor_; }
  const ZonePathParams& params() const { return p_; }
  int16_t& error;

 private:
  const ZonePathParams& p_;
  int16_t factor_;
  int16_t toolWord_;
  bool turned_ = false;
  Matrix4x4 m_{};
  int32_t cx_ = 0, cy_ = 0;
};
