// The hover search of the section window as a resumable walk: from the
// element after the one found last to the end of the store, then from the
// start up to it, the first characteristic point of a candidate of the
// shown section inside the square of +/- 5 pixels about the pointer wins.
// The walk runs in slices, so the window stays responsive without pumping
// events inside it; a pointer move (bit 1 of gSurfSchnittPickFlags) breaks
// it off before the next record.
#pragma once
#include <cstdint>
#include <string>

#include "core/records/element_record.h"

// 5 pixels in 1/100 mm at the scale, at least 1.
int32_t SurfSchnittHoverTolerance(float scale);
// The first point of the record that the pick kind tests within tol of
// (x, y), after the candidate filter; false when none.
bool SurfSchnittHoverPoint(const ElementRecord& r, int16_t pickKind, int32_t x, int32_t y, int32_t tol,
                           int32_t& hitX, int32_t& hitY);
// "Gerade", "Bogen", ... with "Symbol : " in front for a part of a symbol.
std::string SurfSchnittHoverStatusText(const ElementRecord& r);

class SurfSchnittHoverWalk {
 public:
  enum class State : uint8_t { kIdle, kRunning, kFound, kNothing, kBroken };

  // Starts a walk at (x, y) after gSurfSchnittSelectedElement.
  void Begin(int32_t x, int32_t y);
  // Tests up to maxRecords records; the state after them.
  State Run(int32_t maxRecords);
  // Runs to the end (no pointer can move meanwhile).
  State RunToEnd();
  void Cancel() { state_ = State::kIdle; }
  State state() const { return state_; }
  bool running() const { return state_ == State::kRunning; }
  int32_t hit() const { return hit_; }
  int32_t hitX() const { return hitX_; }
  int32_t hitY() const { return hitY_; }
  const ElementRecord& hitRecord() const { return hitRecord_; }

 private:
  State state_ = State::kIdle;
  int32_t x_ = 0, y_ = 0, tol_ = 1;
  int32_t start_ = 0;
  int32_t next_ = 0;   // next index to test
  int32_t last_ = 0;   // last index of the pass in hand
  bool secondPass_ = false;
  int16_t block_ = 0;  // the store's block before the walk
  int32_t hit_ = 0, hitX_ = 0, hitY_ = 0;
  ElementRecord hitRecord_;
};
