// What the layer and the band roughing share while they build one path: the
// profile's ends and height range, the tool position, the output list and
// its moves (rapid over, rapid down, plunge, cut, retract, following the
// profile), the pre-passes, the single contour pass and the final cleanup.
#pragma once
#include <cstdint>
#include <functional>

#include "cam/toolpaths/roughing.h"

namespace roughing {

class PassBuilder;

// What both routines share around their passes: the checks, the pre-passes,
// the flat profile, the single contour pass and the cleanup. passes builds
// the layers or bands below level l0 and returns false when the first of
// them meets the profile nowhere (error kRoughingNoCut, profile unchanged).
void RoughProfile(Profile& profile, int32_t& last, const RoughingParams& params, int16_t& singlePass,
                  int16_t& error, const std::function<bool(PassBuilder&, int32_t)>& passes);

class PassBuilder {
 public:
  PassBuilder(const Profile& profile, int32_t last, const RoughingParams& params);

  const Profile& profile() const { return profile_; }
  int32_t last() const { return last_; }
  const RoughingParams& params() const { return params_; }
  int32_t x0() const { return x0_; }
  int32_t y0() const { return y0_; }
  int32_t xEnd() const { return xEnd_; }
  int32_t yEnd() const { return yEnd_; }
  int32_t top() const { return top_; }
  int32_t bottom() const { return bottom_; }
  bool increasing() const { return increasing_; }
  LevelCutRecord& current() { return current_; }
  const Profile& output() const { return out_; }
  bool OutputEmpty() const { return outLast_ < 0; }

  // Positions on the profile.
  LevelCutRecord StartPosition() const;
  LevelCutRecord EndPosition() const;
  LevelCutRecord At(int32_t segment, int32_t x, int32_t y) const;

  // Moves from the current position; each ends there.
  void RapidOver(int32_t x, int32_t atHeight);  // kind 5 at the given height
  void RapidDown(int32_t y);                    // kind 4 at the current first coordinate
  void Feed(int32_t x, int32_t y);              // kind 1 (plunge or cut)
  void Retract(int32_t y);                      // kind 4 up to y
  // The profile from the current position to the position to (the segment
  // of the current position from there, the ones after it, the last one
  // ending at to).
  void FollowProfile(const LevelCutRecord& to);
  void MoveTo(const LevelCutRecord& p) { current_ = p; }

  // The last record, when it is a retract (kind 4): the pending retract.
  PathSegmentRecord* PendingRetract();
  PathSegmentRecord* LastRecord() { return outLast_ < 0 ? nullptr : &out_[static_cast<size_t>(outLast_)]; }
  void DropLastRecords(int32_t count);

  // Pre-passes when asked for or needed; afterwards the level the layers
  // start from (the start level, or the top after pre-passes).
  int32_t RunPrePassesIfDue();
  // The whole profile in one pass below level l0.
  void SingleContourPass(int32_t l0);
  // The last retract ends above the whole profile; zero-length records and
  // arcs the arc check refuses go; the output replaces the profile.
  void FinishInto(Profile& profile, int32_t& last);

 private:
  void Emit(int16_t kind, int32_t sx, int32_t sy, int32_t ex, int32_t ey);
  void Emit(const PathSegmentRecord& r);

  const Profile& profile_;
  const int32_t last_;
  const RoughingParams params_;
  int32_t x0_ = 0, y0_ = 0, xEnd_ = 0, yEnd_ = 0;
  int32_t top_ = 0, bottom_ = 0;
  bool increasing_ = true;
  LevelCutRecord current_;
  Profile out_;
  int32_t outLast_ = -1;
};

}  // namespace roughing
