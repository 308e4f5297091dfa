// The manual block executor. A block is split by the DIN tokenizer, every
// token is checked before anything moves (the first error ends the block),
// and the moves go through the move output with the active zero point.
#include "machine/manual/mdi_executor.h"
#include "machine/manual/mdi_block.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <string_view>

#include "core/records/command_codes.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/cycles/move_output.h"
#include "machine/link/protocol.h"
#include "machine/link/reports.h"
#include "machine/link/reference.h"
#include "machine/link/uploads.h"
#include "machine/manual/manual_host.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/zero_points.h"
#include "machine/ports.h"
#include "machine/run/feed_question.h"
#include "machine/run/nc_tokens.h"
#include "machine/settings_names.h"
#include "machine/state.h"

namespace mdi {

// The product goes through int16_t, so its fraction is dropped and it must stay within 32767.
int32_t Scale() { return static_cast<int32_t>(static_cast<int16_t>(gStepFactor * gUnitsPerMm)); }

// True when a number of that letter fits the 32-bit fields it becomes: a
// length or speed in machine units (hundredths x Scale() / 100), or motor
// steps of U and C. Checked on the number as written, before any
// conversion, so that nothing wraps round into a move the other way.
bool FitsItsField(char letter, double hundredths) {
  constexpr double kTop = INT32_MAX;
  double perUnit = 0;
  // strchr also finds the terminating zero, hence the test for an empty letter. With a Scale() of
  // 100 a hundredth is one unit, so the limit is 2147483647 hundredths. Letters in none of the
  // three branches keep a factor of 0 and pass.
  if (letter != '\0' && std::strchr("XYZIJKRBTQHS", letter) != nullptr) perUnit = std::max(Scale(), 1) / 100.0;
  else if (letter == 'U') perUnit = 1.0 / (gAxisTravelPerStep[3] > 0 ? gAxisTravelPerStep[3] : 7.5f);
  else if (letter == 'C') perUnit = 1.0 / (gZarnCAxisAnglePerStep > 0 ? gZarnCAxisAnglePerStep : 1.0f);
  return std::fabs(hundredths * perUnit) <= kTop;
}

bool NumberOf(const std::string& word, float& value, int16_t invalidErr, int16_t& err) {
  // The first character is the address letter. The word must not be empty, since substr(1) throws
  // on an empty string.
  std::string text = word.substr(1);
  int16_t invalid = 0;
  ParseNumericText(text, value, invalid);
  // An unreadable number reports the caller's code, while a readable one too large for its field
  // reports kMdiOutOfRange below.
  if (invalid) {
    err = invalidErr;
    return false;
  }
  double hundredths = 0;
  ParseNumericView(text, value, hundredths);
  if (!FitsItsField(LetterOf(word), hundredths)) {
    err = kMdiOutOfRange;
    return false;
  }
  return true;
}

bool FeedValue(float v, float limit, float& feed, int16_t& err) {
  // With this flag the feed is rounded to hundredths, so 12.346 becomes 12.35; without it a
  // fraction is refused instead of rounded.
  if (gZarnFeatureFlags & 0x40) {
    v = static_cast<float>(std::floor(v * 100.0f + 0.5f) / 100.0f);
  } else if (v != std::floor(v)) {
    err = kMdiOutOfRange;
    return false;
  }
  // The negated comparisons refuse NaN as well. The limit itself is excluded, and feed is left as
  // it was on every refusal.
  if (!(v > 0) || !(v < limit)) {
    err = kMdiOutOfRange;
    return false;
  }
  feed = v;
  return true;
}

// The letters gather in b.seen for the whole block, so a repeat is found wherever it stands: "X1
// Y2 X3" fails at the second X.
bool TakeLetter(Block& b, char letter, int16_t& err) {
  if (b.seen.find(letter) != std::string::npos) {
    err = kMdiLetterTwice;
    return false;
  }
  b.seen.push_back(letter);
  return true;
}

bool NoTokens(const Block& b, int16_t& err) {
  if (b.tokens.count != 0) err = kMdiTooManyTokens;
  // Also false when err was already set on entry, so a handler that tests the result does not act
  // on top of an earlier error.
  return err == 0;
}

bool TypedFeedsMayRun(const Block& b, const std::function<void(MotionPort&, int16_t&)>& routine, int16_t& err) {
  if (FastTypedFeedsMayRun(b.text, routine)) return true;
  err = kMdiRefusedAndSaid;
  return false;
}

}  // namespace mdi

namespace {

using namespace mdi;

bool CAxisUsable() { return (gZarnFeatureFlags & 0x2000) != 0 && gCAxisPresent != 0; }
// The typed diameter is halved and its sign turned for machine axis 2: 30 becomes -15 mm.
int32_t LatheDiameter(float v) { return -Round(static_cast<double>(v) / 2 * Scale()); }
int32_t UStepsOf(float v) {
  // The fallback of 7.5 must stay the same as in FitsItsField, or the range check would judge
  // another number than the one sent. 1.5 at 7.5 hundredths per step is 20 steps.
  const float f = gAxisTravelPerStep[3] > 0 ? gAxisTravelPerStep[3] : 7.5f;
  return static_cast<int32_t>(std::floor(v * 100.0 / f + 0.5));
}
int32_t CStepsOf(float v) {
  const float f = gZarnCAxisAnglePerStep > 0 ? gZarnCAxisAnglePerStep : 1.0f;
  return static_cast<int32_t>(std::floor(v * 100.0 / f + 0.5));
}

// Hands out the global itself, so assigning to the result changes it. Numbers other than 0 to 2
// mean U.
int32_t& LastOf(int axis) {
  switch (axis) {
    case 0: return gLastPosX;
    case 1: return gLastPosY;
    case 2: return gLastPosZ;
    default: return gLastPosU;
  }
}

void Move(int16_t mask, int16_t atFeed, int32_t x, int32_t y, int32_t z, int32_t u, int16_t& err) {
  ZarnMoves().StreamZarnMove(mask, gRelativeMode, atFeed, x, y, z, u, err);
}

// A single-axis word's move at the feed, once its feed has been asked about.
void FeedMove(const Block& b, int16_t mask, int32_t x, int32_t y, int32_t z, int32_t u, int16_t& err) {
  // The mode is copied for the rehearsal routine; the real move goes through Move, which reads the
  // global again. Nothing is sent when the feed question ends in a refusal.
  const int16_t relative = gRelativeMode;
  const auto motion = [=](MotionPort& port, int16_t& e) { port.Move(mask, relative, 1, x, y, z, u, e); };
  if (TypedFeedsMayRun(b, motion, err)) Move(mask, 1, x, y, z, u, err);
}

// Handles words whose number is part of the command itself, such as "X10", so address tokens after
// it are an error. X, Y, Z and U moves run at the feed through FeedMove.
void SingleAxisWord(Block& b, int16_t& err) {
  const std::string& cmd = b.tokens.command;
  const char letter = cmd[0];
  if (b.tokens.count != 0) {
    err = kMdiTooManyTokens;
    return;
  }
  const std::string number = cmd.substr(1);
  float v = 0;
  auto parse = [&](int16_t invalidErr) { return NumberOf(cmd, v, invalidErr, err); };
  ManualControlView& view = ZarnManualView();
  switch (letter) {
    case 'F': {
      // A bare F ends without an error and leaves the feed alone.
      if (number.empty()) return;
      float feed = 0;
      if (parse(kMdiOutOfRange) && FeedValue(v, b.feedLimit, feed, err)) gZarnFeed = feed;
      return;
    }
    case 'S':
      if (number.empty()) {
        view.ShowTurningFeedRate(gSpindleValueS);
        return;
      }
      if (!parse(kMdiOutOfRange)) return;
      // Accepts whole numbers from 1 to gSpindleValueMax; the stored value and the display change
      // only after this check.
      if (v != std::floor(v) || v <= 0 || v > gSpindleValueMax) {
        err = kMdiOutOfRange;
        return;
      }
      gSpindleValueS = static_cast<int16_t>(v);
      view.ShowTurningFeedRate(gSpindleValueS);
      return;
    case 'X':
      if (!parse(kMdiNotAllowed)) return;
      if (Lathe())
        FeedMove(b, 4, 0, 0, LatheDiameter(v), 0, err);
      else
        FeedMove(b, 1, Length(v), 0, 0, 0, err);
      return;
    case 'Y':
      if (parse(kMdiNotAllowed)) FeedMove(b, 2, 0, Length(v), 0, 0, err);
      return;
    case 'Z':
      if (!parse(kMdiNotAllowed)) return;
      if (Lathe())
        FeedMove(b, 1, Length(v), 0, 0, 0, err);
      else
        FeedMove(b, 4, 0, 0, -Length(v), 0, err);
      return;
    case 'U':
      if (parse(kMdiNotAllowed)) FeedMove(b, 8, 0, 0, 0, UStepsOf(v), err);
      return;
    case 'C':
      // Without a usable C axis the word is passed over without an error, before its number is
      // looked at.
      if (!CAxisUsable()) return;
      if (!parse(kMdiNotAllowed)) return;
      // A C axis that still needs its reference is run there first. The mark is cleared after
      // success only, so a failed run is tried again by the next C move.
      if (gCAxisNeedsReference == 1) {
        RunZarnReferenceRun(0x20, err);
        if (err) return;
        gCAxisNeedsReference = 0;
      }
      StreamZarnMoveMulti(0x20, gRelativeMode, 1, 0, 0, 0, 0, CStepsOf(v), err);
      return;
    case 'T':
      // T does nothing unless the tool changer or the tool correction memory is on.
      if (gToolChangerOn != -1 && gToolCorrectionMemoryOn != -1) return;
      if (!parse(kMdiNotAllowed)) return;
      // The rounded number is what counts, so T20.4 still means tool 20 and T21 is refused.
      if (std::nearbyint(v) < 0 || std::nearbyint(v) > 20) {
        err = kMdiOutOfRange;
        return;
      }
      ChangeTool(static_cast<int16_t>(std::nearbyint(v)), err);
      return;
    default:
      return;
  }
}

// G00 and G01.
void LinearMove(Block& b, bool atFeed, int16_t& err) {
  if (b.tokens.count < 1) {
    err = kMdiNotAllowed;
    return;
  }
  // Slots 0 to 4 hold X, Y, Z, U and C of the machine, and mask marks the typed ones with 1, 2, 4,
  // 8 and 0x20. On a lathe typed X lands in slot 2 and typed Z in slot 0.
  std::array<int32_t, 5> v{};
  int16_t mask = 0;
  for (int i = 1; i <= b.tokens.count && err == 0; ++i) {
    const std::string& w = b.tokens.words[static_cast<size_t>(i)];
    const char letter = LetterOf(w);
    if (!TakeLetter(b, letter, err)) return;
    float n = 0;
    if (!NumberOf(w, n, kMdiNotAllowed, err)) return;
    switch (letter) {
      case 'X':
        if (Lathe()) v[2] = LatheDiameter(n), mask |= 4;
        else v[0] = Length(n), mask |= 1;
        break;
      case 'Y':
        if (Lathe()) { err = kMdiOutOfRange; return; }
        v[1] = Length(n), mask |= 2;
        break;
      case 'Z':
        if (Lathe()) v[0] = Length(n), mask |= 1;
        else v[2] = -Length(n), mask |= 4;
        break;
      case 'U':
        if (Lathe()) { err = kMdiOutOfRange; return; }
        v[3] = UStepsOf(n), mask |= 8;
        break;
      case 'C':
        v[4] = CStepsOf(n), mask |= 0x20;
        break;
      case 'F':
        // F may follow an axis word but not open the block, so "G01 F500" alone is refused too.
        if (i == 1) { err = kMdiNotAllowed; return; }
        if (!FeedValue(n, b.feedLimit, b.pendingFeed, err)) return;
        break;
      default:
        err = kMdiOutOfRange;
        return;
    }
  }
  // The feed is stored after every word has been accepted, so a block with a bad word leaves the
  // old feed in force.
  if (b.pendingFeed > 0) gZarnFeed = b.pendingFeed;
  const int16_t kind = atFeed ? 1 : 0;
  // Asked about before anything moves, the C axis's reference run too. The
  // feed of a C move alone rides on no level of a base axis: not judged.
  const int16_t relative = gRelativeMode;
  const auto motion = [&v, mask, relative](MotionPort& port, int16_t& e) {
    // The C bit is masked out here because the port's move carries only X, Y, Z and U.
    port.Move(static_cast<int16_t>(mask & 0xF), relative, 1, v[0], v[1], v[2], v[3], e);
  };
  // A rapid move skips the question, since it does not run at the programmed feed.
  if (atFeed && !TypedFeedsMayRun(b, motion, err)) return;
  if (CAxisUsable()) {
    // The reference run is made only when the block itself moves C, and its failure stops the
    // other axes of the block as well.
    if (gCAxisNeedsReference == 1 && (mask & 0x20)) {
      RunZarnReferenceRun(0x20, err);
      if (err) return;
      gCAxisNeedsReference = 0;
    }
    StreamZarnMoveMulti(mask, gRelativeMode, kind, v[0], v[1], v[2], v[3], v[4], err);
  } else {
    // Without a usable C axis its bit and value are left out, and the base axes still move.
    Move(static_cast<int16_t>(mask & 0xF), kind, v[0], v[1], v[2], v[3], err);
  }
}

// G54 with tokens: a shift of the zero point per axis, or a stored one by number.
void ZeroShift(Block& b, int16_t& err) {
  // Words are collected first and applied after the loop, so a bad word changes no zero point. A
  // stored number and axis shifts exclude each other: "G54 N2 X5" is refused.
  bool number = false, axes = false;
  int16_t n = 0;
  std::array<int32_t, 4> shift{};
  std::array<bool, 4> has{};
  for (int i = 1; i <= b.tokens.count; ++i) {
    const std::string& w = b.tokens.words[static_cast<size_t>(i)];
    const char letter = LetterOf(w);
    if (!TakeLetter(b, letter, err)) return;
    float v = 0;
    if (!NumberOf(w, v, kMdiNotAllowed, err)) return;
    switch (letter) {
      case 'X':
        if (Lathe()) shift[2] = LatheDiameter(v), has[2] = true;
        else shift[0] = Length(v), has[0] = true;
        axes = true;
        break;
      case 'Y':
        if (Lathe()) { err = kMdiOutOfRange; return; }
        shift[1] = Length(v), has[1] = true, axes = true;
        break;
      case 'Z':
        if (Lathe()) shift[0] = Length(v), has[0] = true;
        else shift[2] = -Length(v), has[2] = true;
        axes = true;
        break;
      case 'U':
        if (Lathe()) { err = kMdiOutOfRange; return; }
        shift[3] = UStepsOf(v), has[3] = true, axes = true;
        break;
      case 'N': {
        // The number is rounded before the range check, so N1.2 selects zero point 1.
        const double r = std::nearbyint(v);
        if (r < 1 || r > 20) { err = kMdiOutOfRange; return; }
        n = static_cast<int16_t>(r);
        number = true;
        break;
      }
      default:
        err = kMdiOutOfRange;
        return;
    }
  }
  if (number && axes) {
    err = kMdiTooManyTokens;
    return;
  }
  if (number) {
    SelectWorkZeroPoint(n, true, err);
    return;
  }
  // Indexed by machine axis: X, Y, Z, then U. On a lathe an X word out of range therefore reports
  // 22, as it lands on axis 2.
  static constexpr int16_t kTravelErrors[4] = {20, 21, 22, 140};
  for (int axis = 0; axis < 4; ++axis) {
    if (!has[axis]) continue;
    if (axis == 3 && !ZarnUAxisUsable()) continue;
    // The shift adds to the zero point in force: 5000 with a shift of 2000 gives 7000, which must
    // lie between 0 and the axis travel.
    int32_t value = WorkZeroOf(axis) + shift[axis];
    if (value < 0 || value > gZarnAxisTravel[axis]) {
      err = kTravelErrors[axis];
      return;
    }
    // With this flag X, Y and Z zero points are snapped to whole motor steps: 1003 at a step of 8
    // becomes 1000. U is left as computed.
    if (axis < 3 && (gZarnFeatureFlags & 4)) {
      const float step = gAxisTravelPerStep[axis] > 0 ? gAxisTravelPerStep[axis] : 1.0f;
      value = static_cast<int32_t>(std::floor(std::floor(value / step + 0.5f) * step + 0.5f));
    }
    WorkZeroOf(axis) = value;
    // The bit is that of the axis number, so axis 2 stores with mask 4.
    StoreActiveZeroPoint(static_cast<int16_t>(1 << axis));
  }
}

// Without tokens the present position becomes the zero point of all usable axes; with tokens
// ZeroShift does the work. The controller check and the display update follow in both cases, and
// only while err is still 0.
void ZeroAtPosition(Block& b, int16_t& err) {
  if (b.tokens.count == 0) {
    gWorkZeroX = gZarnMachinePos[0];
    gWorkZeroY = gZarnMachinePos[1];
    gWorkZeroZ = gZarnMachinePos[2];
    int16_t axes = 7;
    // U joins only when it is usable, which raises the mask from 7 to 15; otherwise its zero point
    // stays as it was.
    if (ZarnUAxisUsable()) gWorkZeroU = gZarnMachinePos[3], axes |= 8;
    StoreActiveZeroPoint(axes);
    gLastPosX = gWorkZeroX, gLastPosY = gWorkZeroY, gLastPosZ = gWorkZeroZ, gLastPosU = gWorkZeroU;
  } else {
    ZeroShift(b, err);
  }
  if (err == 0) SendZarnByteCheckReply(ZarnCommand::kLinkCheck, err);
  // The link check is answered with ENQ alone, no position report: the
  // display takes the new zero point here.
  if (err == 0) ShowZarnCoordinates();
}

void ZeroOneAxis(Block& b, int16_t& err) {
  if (b.tokens.count == 0) return;
  int axis = -1;
  // Only the letter of the first address word is used; its number is not read and later words are
  // not looked at.
  switch (LetterOf(b.tokens.words[1])) {
    case 'X': axis = Lathe() ? 2 : 0; break;
    case 'Y':
      if (Lathe()) { err = kMdiOutOfRange; return; }
      axis = 1;
      break;
    case 'Z': axis = Lathe() ? 0 : 2; break;
    case 'U':
      if (Lathe()) { err = kMdiOutOfRange; return; }
      if (ZarnUAxisUsable()) axis = 3;
      break;
    default: break;
  }
  // An unknown letter, or U on a machine without a usable U axis, ends here without an error and
  // without a change.
  if (axis < 0) return;
  WorkZeroOf(axis) = gZarnMachinePos[static_cast<size_t>(axis)];
  StoreActiveZeroPoint(static_cast<int16_t>(1 << axis));
  // The last position is set to the new zero point, after the zero point itself has been written;
  // the other axes keep theirs.
  LastOf(axis) = WorkZeroOf(axis);
  SendZarnByteCheckReply(ZarnCommand::kLinkCheck, err);
  if (err == 0) ShowZarnCoordinates();
}

void ReferenceWord(Block& b, int16_t& err) {
  if (b.tokens.count == 0) {
    // 47 is 1 + 2 + 4 + 8 + 32, the bits of X, Y, Z, U and C used below.
    RunZarnReferenceRun(47, err);
    return;
  }
  int16_t mask = 0;
  for (int i = 1; i <= b.tokens.count; ++i) {
    const std::string& w = b.tokens.words[static_cast<size_t>(i)];
    const char letter = LetterOf(w);
    if (!TakeLetter(b, letter, err)) return;
    int16_t bit = 0;
    switch (letter) {
      case 'X': bit = Lathe() ? 4 : 1; break;
      case 'Y': bit = Lathe() ? 0 : 2; break;
      case 'Z': bit = Lathe() ? 1 : 4; break;
      case 'U': bit = Lathe() ? 0 : 8; break;
      case 'C': bit = 0x20; break;
      default: break;
    }
    // A bit of 0 stands for an unknown letter and for Y or U on a lathe, so they share one
    // refusal.
    if (bit == 0) {
      err = kMdiNotAllowed;
      return;
    }
    float v = 0;
    if (!NumberOf(w, v, kMdiNotAllowed, err)) return;
    // The number must be 0, as it names an axis and not a target: "G76 X0 Z0" on a milling machine
    // gives mask 5.
    if (v != 0) {
      err = kMdiOutOfRange;
      return;
    }
    mask |= bit;
  }
  // All words have passed by now, so a bad one later in the block prevents the whole run and not
  // just its own axis.
  RunZarnReferenceRun(mask, err);
}

// The G words, each given the code of its word.
void LinearWord(Block& b, int16_t code, int16_t& err) { LinearMove(b, code == 1, err); }
void CircularWord(Block& b, int16_t code, int16_t& err) { CircularMove(b, code == 2, err); }
void NoActionWord(Block& b, int16_t, int16_t& err) { NoTokens(b, err); }
void ZeroPointWord(Block& b, int16_t, int16_t& err) { ZeroAtPosition(b, err); }
void ZeroOneAxisWord(Block& b, int16_t, int16_t& err) { ZeroOneAxis(b, err); }
void EngraveSetUpWord(Block& b, int16_t, int16_t& err) { SetUpEngraving(b, err); }
void EngraveTextWord(Block& b, int16_t, int16_t& err) { EngraveText(b, err); }
void ToWorkZeroWord(Block& b, int16_t, int16_t& err) {
  // Any token stops the move, so a mistyped position after the word cannot start a run to the zero
  // point.
  if (NoTokens(b, err)) MoveToWorkZeroPoint(err);
}
void ReferenceRunWord(Block& b, int16_t, int16_t& err) { ReferenceWord(b, err); }
void UnclampWord(Block& b, int16_t, int16_t& err) {
  if (NoTokens(b, err)) MoveToUnclampPosition(err);
}
void CycleAtPositionWord(Block& b, int16_t, int16_t& err) { RunCycleAtPosition(b, err); }
void DrillingWord(Block& b, int16_t, int16_t& err) { DefineDrilling(b, err); }
void PocketWord(Block& b, int16_t code, int16_t& err) { DefinePocket(b, code, err); }
void AbsRelWord(Block& b, int16_t code, int16_t& err) {
  if (!NoTokens(b, err)) return;
  // The mode outlasts the block: later typed moves read it, with -1 for relative and 0 for
  // absolute.
  gRelativeMode = code == 91 ? -1 : 0;
  ZarnManualView().SetControlText("lblAbsRel", LoadResText(gRelativeMode ? texts::kRelative : texts::kAbsolute));
}

using TypedWord = void (*)(Block&, int16_t, int16_t&);
// Refused with 18, as a word the typed block does not know.
constexpr TypedWord kNotTyped = nullptr;

// A null handler is a deliberate refusal; RunManualNcBlock turns it into kMdiNotAllowed.
struct TypedCodeRow {
  int16_t code;
  TypedWord handler;
};

// One row per code of kCommandCodes, in its order: what a typed block does
// with the code's DIN word. A typed block runs at once and alone, so the
// words that only mean something inside a program (jumps, calls, loops, its
// end, the halts and waits of a run, the run protocol, the linker's records)
// are refused.
constexpr TypedCodeRow kTypedRows[] = {
    {0, LinearWord}, {1, LinearWord}, {2, CircularWord}, {3, CircularWord},
    {20, kNotTyped}, {21, kNotTyped}, {22, kNotTyped}, {24, kNotTyped},
    {36, NoActionWord}, {37, NoActionWord}, {54, ZeroPointWord},
    {60, EngraveSetUpWord}, {61, EngraveTextWord}, {74, ToWorkZeroWord}, {76, ReferenceRunWord},
    {77, UnclampWord}, {79, CycleAtPositionWord}, {81, DrillingWord},
    {85, kNotTyped},  // the grooving cycle runs from a program only
    {87, PocketWord}, {88, PocketWord}, {89, PocketWord}, {90, AbsRelWord}, {91, AbsRelWord},
    {93, kNotTyped}, {94, kNotTyped}, {95, kNotTyped}, {96, kNotTyped}, {98, kNotTyped}, {99, kNotTyped},
    {100, kNotTyped}, {101, kNotTyped}, {102, SpindleOffWord}, {103, SpindleOnWord}, {104, SpindleOnWord},
    {105, kNotTyped}, {106, ToolChangeTypedWord}, {110, OutputTypedWord},
    {115, kNotTyped}, {116, kNotTyped}, {117, kNotTyped}, {120, AllOutputsOffWord},
    {125, AnalogueOutputWord}, {130, kNotTyped}, {135, kNotTyped}, {145, SpindleMaskWord},
    {154, SensorAtTaughtPointWord}, {170, DepthControlWord}, {171, DepthControlWord},
    {198, SensorMeasureWord}, {201, kNotTyped}, {202, kNotTyped}, {203, kNotTyped}, {204, kNotTyped},
    {260, kNotTyped}, {261, kNotTyped}, {281, kNotTyped}, {300, kNotTyped}, {301, kNotTyped},
    {302, kNotTyped}, {304, kNotTyped}, {305, kNotTyped}, {306, kNotTyped}, {307, kNotTyped},
    {309, kNotTyped}, {310, kNotTyped}, {311, kNotTyped}, {312, kNotTyped}, {313, kNotTyped},
    {314, kNotTyped}, {315, kNotTyped}, {316, kNotTyped}, {317, kNotTyped}, {318, kNotTyped},
    {319, kNotTyped}, {320, kNotTyped}, {321, kNotTyped}, {322, kNotTyped}, {323, kNotTyped},
    {324, kNotTyped}, {325, kNotTyped}, {326, kNotTyped}, {334, kNotTyped}, {338, kNotTyped},
    {361, kNotTyped}, {381, kNotTyped}, {396, kNotTyped}, {397, kNotTyped}, {398, kNotTyped},
    {400, kNotTyped}, {410, kNotTyped}, {411, kNotTyped}, {424, kNotTyped}, {498, kNotTyped},
    {500, UAxisMoveWord}, {501, kNotTyped}, {524, kNotTyped}, {598, kNotTyped}, {624, kNotTyped},
    {696, kNotTyped}, {697, kNotTyped}, {698, kNotTyped}, {700, kNotTyped}, {800, kNotTyped},
    {2054, kNotTyped},  // "G54 N.." is the G54 row's
};
// Checked while compiling, so a command code without a row here stops the build instead of being
// refused at run time.
static_assert(EveryCodeHasItsRow<CodeWithoutRow(kTypedRows)>());

// The words only a typed block has: the window's buttons and service keys
// type them; no program record holds them.
struct TypedOnlyRow {
  std::string_view word;
  TypedWord handler;
};
// Looked up by the exact word, after the command codes; these handlers are given code 0.
constexpr TypedOnlyRow kTypedOnlyWords[] = {
    {"G1054", ZeroOneAxisWord}, {"M97", DigitiseWord}, {"M99", ReferenceZXYWord},
    {"M1000", InputWindowWord}, {"M90", RamDumpWord},
};

// A word that also had a command code would be caught by the code lookup in RunManualNcBlock and
// never reach its row here.
constexpr bool TypedOnlyWordsHaveNoCode() {
  for (const TypedOnlyRow& row : kTypedOnlyWords)
    if (CommandCodeOfWord(row.word) >= 0) return false;
  return true;
}
static_assert(TypedOnlyWordsHaveNoCode(), "a word of kCommandCodes takes its row in kTypedRows");

}  // namespace

// Splits the text and hands it to one handler: first the single-axis words, then the words with a
// command code, then those that only a typed block has. Label, overflow and empty-command checks
// come before any handler runs.
void RunManualNcBlock(const std::string& text, int16_t& err) {
  err = 0;
  Block b;
  b.text = text;
  // One above the highest feed because FeedValue excludes the limit: a maximum of 3000 gives 3001,
  // so 3000 itself is accepted.
  b.feedLimit = static_cast<float>(gCutMaxFeed[0]) + 1;
  TokenizeCncLine(text, b.tokens);
  // A count of -1 ends the block without an error, so nothing is reported.
  if (b.tokens.count == -1) return;
  if (!b.tokens.label.empty()) {
    err = kMdiLabel;
    return;
  }
  if (b.tokens.overflow) {
    err = kMdiTooManyTokens;
    return;
  }
  const std::string& cmd = b.tokens.command;
  if (cmd.empty()) {
    err = kMdiNotAllowed;
    return;
  }
  const char first = cmd[0];
  // Only the first letter decides. S, Y and U count on a milling machine alone; on a lathe such a
  // word goes on to the lookups below.
  const bool singleAxis = std::strchr("FXZCT", first) != nullptr || (!Lathe() && std::strchr("SYU", first));
  if (singleAxis) {
    SingleAxisWord(b, err);
    return;
  }
  const int16_t code = CommandCodeOfWord(cmd);
  if (code >= 0) {
    // A code that is known but has no handler ends here with an error and is not tried among the
    // typed-only words.
    if (TypedWord word = HandlerOfCode(kTypedRows, code)) word(b, code, err);
    else err = kMdiNotAllowed;
    return;
  }
  for (const TypedOnlyRow& row : kTypedOnlyWords) {
    if (row.word == cmd) {
      row.handler(b, 0, err);
      return;
    }
  }
  err = kMdiNotAllowed;
}

// Wraps RunManualNcBlock with the state of the window and the handwheel. Controls are disabled
// before anything is sent, and every path comes through the closing part that sets them according
// to the connection.
void ExecuteManualNcBlock(const std::string& text, int16_t& err) {
  ManualControlView& view = ZarnManualView();
  err = 0;
  // Cleared before the block, since an abort left from earlier motion would make an arc skip its
  // closing move.
  gZarnAbortRequested = 0;
  view.ClearAsyncKeyStates();
  view.DisableManualControls(1);
  view.ShowMachineMessage(1);
  // In handwheel mode the link check goes out first; when it fails, the block is not run.
  if (gHandwheelActive == 1) SendZarnByteCheckReply(ZarnCommand::kLinkCheck, err);
  if (err == 0) RunManualNcBlock(text, err);
  if (gHandwheelActive == 1) {
    // The handwheel mode was ended for the block; its set-up goes out again.
    int16_t again = 0;
    // Sent after a failed block too. Its result has a variable of its own, so that it becomes err
    // only when the block had no error to report.
    UploadZarnHandwheelSetup(again);
    if (err == 0) err = again;
  }
  view.ShowFeedRate();
  view.ShowRealFeed(0);
  // Asked after the handwheel set-up, so a line lost during that sending is noticed as well.
  if (gZarnConnected == 0) {
    // The line went during the block: the window goes on saying so, its
    // functions greyed until the next connection, and a position lost with
    // a moving axis stays blank until the controller reports one.
    view.DisableManualControls(2);
    view.ShowMachineMessage(3);
    if (gZarnPositionUnknown != 0) view.ShowZarnPositionUnknown();
  } else {
    view.EnableManualControls(1);
    view.HideMachineMessage();
  }
  // kMdiRefusedAndSaid means the operator has already been told, so a second message is held back.
  // Other errors are reported once, here.
  if (err != 0 && err != kMdiRefusedAndSaid) {
    // A lost line has had its one box already when a send failed.
    ReportZarnJobError(err);
    view.ClipCursorToManualWindow();
  }
  gLastKeyDown = 0;
}
