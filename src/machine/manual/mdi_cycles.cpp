// Typed point cycles and engraving: G81 and G87-G89 only store the modal
// cycle, G79 runs it at a position through the position-record cycles;
// G60 stores the engraving set-up, G61 engraves a text with it. The stored
// values are those of the program run's cycle definitions (point_state.h).
// A value is stored only when the whole block is free of errors.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "core/geometry/angles.h"
#include "core/geometry/stroke_font_state.h"
#include "core/records/program_record.h"
#include "machine/cycles/engrave_cycles.h"
#include "machine/cycles/motion_port.h"
#include "machine/cycles/point_cycles.h"
#include "machine/cycles/point_state.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/mdi_block.h"
#include "machine/settings_names.h"
#include "machine/state.h"

namespace mdi {
namespace {

constexpr int16_t kNoText = 28;
constexpr int16_t kNoFont = 33;
constexpr int16_t kNoCycle = 42;

// Never less than 100 times gStepFactor, whose fraction the cast drops: with a factor of 1, a B
// word worth 40 units still gives 100.
int32_t Clearance(float b) { return std::max(Length(b), 100 * static_cast<int32_t>(gStepFactor)); }
bool Whole(float v) { return v == std::floor(v); }

// Walks the address words: letter checks, numbers (18 when invalid), the F
// token; each other letter goes to take(letter, value, index), which
// returns 0 or an error.
template <class Take>
void EachWord(Block& b, Take take, int16_t& err) {
  // Address words start at index 1; index 0 holds the text that EngraveText uses. The loop ends at
  // the first error, and callers must test err before they store anything they collected.
  for (int i = 1; i <= b.tokens.count && err == 0; ++i) {
    const std::string& w = b.tokens.words[static_cast<size_t>(i)];
    const char letter = LetterOf(w);
    if (!TakeLetter(b, letter, err)) return;
    float v = 0;
    if (!NumberOf(w, v, kMdiNotAllowed, err)) return;
    if (letter == 'F') {
      if (i == 1) err = kMdiNotAllowed;
      else FeedValue(v, b.feedLimit, b.pendingFeed, err);
      continue;
    }
    err = take(letter, v, i);
  }
}

// The cycle definitions' values as read, stored together.
struct CycleWords {
  // Optional, because a word left out must keep the stored value while a typed 0 replaces it: "G81
  // B2" changes the clearance and leaves the depth alone. For the circular pocket x carries the R
  // word.
  std::optional<int32_t> x, y, depth, k, clearance, t;
  std::optional<int16_t> j;
};

}  // namespace

// Moves nothing. It collects Z and B first and commits them once the whole block has been read, so
// a bad second word leaves the former cycle and its values active.
void DefineDrilling(Block& b, int16_t& err) {
  if (Lathe() || b.tokens.count < 1) {
    err = kMdiNotAllowed;
    return;
  }
  CycleWords c;
  EachWord(b, [&](char letter, float v, int) -> int16_t {
    switch (letter) {
      case 'Z': if (v < 0) return kMdiOutOfRange; c.depth = Length(v); return 0;
      case 'B': if (!(v > 0)) return kMdiOutOfRange; c.clearance = Clearance(v); return 0;
      default: return kMdiNotAllowed;
    }
  }, err);
  if (err) return;
  if (c.depth) gCycleDepth = *c.depth;
  if (c.clearance) gCycleClearance = *c.clearance;
  if (b.pendingFeed > 0) gZarnFeed = b.pendingFeed;
  gActiveCycleCode = 81;
}

// Serves three codes with one reader; code picks the permitted letters and becomes the active
// cycle for a later G79. J and F may not open the block.
void DefinePocket(Block& b, int16_t code, int16_t& err) {
  if (Lathe() || b.tokens.count < 1) {
    err = kMdiNotAllowed;
    return;
  }
  CycleWords c;
  const bool circular = code == 89;
  EachWord(b, [&](char letter, float v, int index) -> int16_t {
    if (letter == 'J') {
      if (index == 1) return kMdiNotAllowed;
      if (v != 0 && v != 1) return kMdiOutOfRange;
      c.j = static_cast<int16_t>(v);
      return 0;
    }
    // The circular pocket takes R where the others take X, and has no Y.
    const std::string_view allowed = circular ? "RZKBT" : "XYZKBT";
    if (allowed.find(letter) == std::string_view::npos) return kMdiNotAllowed;
    if (letter == 'B') {
      if (!(v > 0)) return kMdiOutOfRange;
      c.clearance = Clearance(v);
      return 0;
    }
    if (v < 0) return kMdiOutOfRange;
    switch (letter) {
      case 'X': case 'R': c.x = Length(v); return 0;
      case 'Y': c.y = Length(v); return 0;
      case 'Z': c.depth = Length(v); return 0;
      case 'K': c.k = Length(v); return 0;
      // Stored as half the typed value: T10 is kept as 5 mm.
      case 'T': c.t = Round(static_cast<double>(v) * Scale() / 2); return 0;
      default: return kMdiNotAllowed;
    }
  }, err);
  if (err) return;
  if (c.x) gCycleParamX = *c.x;
  if (c.y) gCycleParamY = *c.y;
  if (c.depth) gCycleDepth = *c.depth;
  if (c.k) gCycleParamK = *c.k;
  if (c.clearance) gCycleClearance = *c.clearance;
  if (c.t) gCycleParamT = *c.t;
  if (c.j) gCycleParamJ = *c.j;
  if (b.pendingFeed > 0) gZarnFeed = b.pendingFeed;
  gActiveCycleCode = code;
}

// Fills a position record from the typed axes and hands it to the cycle named by gActiveCycleCode.
// Depth, clearance and pocket sizes are not read here; they are what an earlier definition left
// behind.
void RunCycleAtPosition(Block& b, int16_t& err) {
  if (Lathe()) {
    err = kMdiNotAllowed;
    return;
  }
  ProgramRecord r;
  std::optional<int32_t> angle;
  EachWord(b, [&](char letter, float v, int) -> int16_t {
    switch (letter) {
      case 'X': r.x = Length(v), r.axisMask |= 1; return 0;
      case 'Y': r.y = Length(v), r.axisMask |= 2; return 0;
      case 'Z': r.z = -Length(v), r.axisMask |= 4; return 0;
      case 'D':
        if (v < 0 || v > 360) return kMdiOutOfRange;
        // Kept in hundredths of a degree: D45.5 becomes 4550.
        angle = Round(static_cast<double>(v) * 100);
        return 0;
      default: return kMdiNotAllowed;
    }
  }, err);
  // A block that names no axis ends without an error and without moving, and a feed or angle typed
  // in it is not stored.
  if (err || r.axisMask == 0) return;
  if (b.pendingFeed > 0) gZarnFeed = b.pendingFeed;
  if (angle) gCyclePointU = *angle;
  const int16_t code = gActiveCycleCode;
  if (code != 81 && code != 87 && code != 88 && code != 89) {
    err = kNoCycle;
    gCycleRefZ = gZarnMachinePos[2];
    return;
  }
  // One routine serves the rehearsal and the real run, so both see the same record and code. r is
  // captured by reference and must outlive both calls.
  const auto cycle = [&r, code](MotionPort& port, int16_t& e) {
    if (code == 81)
      RunZarnPositionRecord(port, r, e);
    else
      RunZarnApproachAndCycle(port, code, r, e);
  };
  if (!TypedFeedsMayRun(b, cycle, err)) return;
  DirectMotion port;
  cycle(port, err);
  // Only a finished cycle leaves the tool at the level the next one starts
  // from; after a failure the next block takes the tool's height anew.
  if (err == 0) gCycleRefZ = gZarnMachinePos[2];
}

namespace {

// Engraving needs a milling machine (18) and a loaded stroke font (33).
bool EngravingAllowed(int16_t& err) {
  // The lathe test comes first, so a lathe reports 18 even when no font is loaded either.
  if (Lathe()) err = kMdiNotAllowed;
  else if (gStrokeFontCount == 0) err = kNoFont;
  return err == 0;
}

}  // namespace

// Collects every word before storing one, like the cycle definitions, so an error leaves the
// previous engraving set-up whole. Words left out keep their stored values.
void SetUpEngraving(Block& b, int16_t& err) {
  if (!EngravingAllowed(err)) return;
  if (b.tokens.count < 1) {
    err = kMdiNotAllowed;
    return;
  }
  std::optional<float> angle;
  std::optional<int32_t> depth, clearance, height;
  std::optional<int16_t> font, spacing;
  EachWord(b, [&](char letter, float v, int) -> int16_t {
    switch (letter) {
      case 'D': {
        if (std::fabs(v) > 360) return kMdiOutOfRange;
        // Negative angles are turned into their positive equal, then rounded to hundredths of a
        // degree and stored in radians: D-90 becomes 270, 27000, and about 4.712.
        if (v < 0) v += 360;
        angle = static_cast<float>(Round(static_cast<double>(v) * 100) / 18000.0f * kPiSingle);
        return 0;
      }
      case 'Z': if (v < 0) return kMdiOutOfRange; depth = Length(v); return 0;
      case 'B': if (!(v > 0)) return kMdiOutOfRange; clearance = Clearance(v); return 0;
      case 'H':
        if (!(v > 0) || v > 320) return kMdiOutOfRange;
        // The height is kept in hundredths: H5 becomes 500.
        height = Round(static_cast<double>(v) * 100);
        return 0;
      case 'S':
        // Fonts are typed from 1 and stored from 0. A number outside the loaded fonts reports the
        // font error, not the range error.
        if (!Whole(v) || v < 1 || v > gStrokeFontCount) return kNoFont;
        font = static_cast<int16_t>(v - 1);
        return 0;
      case 'L':
        if (!Whole(v) || v < 1 || v > 63) return kMdiOutOfRange;
        spacing = static_cast<int16_t>(v);
        return 0;
      default: return kMdiNotAllowed;
    }
  }, err);
  if (err) return;
  if (angle) gEngraveAngle = *angle;
  // The infeed follows the depth, so a typed Z sets both to the same value.
  if (depth) gEngraveDepth = *depth, gEngraveInfeed = *depth;
  if (clearance) gEngraveSafeZ = *clearance;
  if (height) gEngraveHeight = *height;
  if (font) gEngraveFont = *font;
  if (spacing) gEngraveSpacing = *spacing;
  if (b.pendingFeed > 0) gZarnFeed = b.pendingFeed;
}

void EngraveText(Block& b, int16_t& err) {
  if (!EngravingAllowed(err)) return;
  const std::string& text = b.tokens.words[0];
  // A text that is empty or holds nothing but spaces is refused with 28 before the rehearsal
  // starts.
  if (text.find_first_not_of(' ') == std::string::npos) {
    err = kNoText;
    return;
  }
  // The font and spacing are read from the stored set-up at each call, so G60 must come before G61
  // for its values to count. The rehearsal and the real pass go through this one routine.
  const auto engrave = [&text](MotionPort& port, int16_t& e) {
    RunZarnQfnTextCycle(port, text, 0, -1, gEngraveFont, gEngraveSpacing, e);
  };
  if (!TypedFeedsMayRun(b, engrave, err)) return;
  DirectMotion port;
  engrave(port, err);
}

}  // namespace mdi
