// The command dispatch of the translator: one row per command code with the
// modal values it takes over, its DIN line and its move or cycle.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/drawing_state.h"
#include "core/geometry/stroke_font_state.h"
#include "core/mode_state.h"
#include "core/records/command_codes.h"
#include "core/records/cycle_values.h"
#include "core/stores/store_state.h"
#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/state.h"
#include "files/state.h"
#include "machine/settings_names.h"
#include "sim/arcs.h"
#include "sim/cycles.h"
#include "sim/cycles/record_cycles.h"
#include "sim/din_output.h"
#include "sim/displays.h"
#include "sim/moves.h"
#include "sim/operator_waits.h"
#include "sim/relays.h"
#include "sim/sim_clock.h"
#include "sim/state.h"
#include "sim/translator.h"
#include "sim/views.h"
#include "sim/zero_shift.h"

namespace {

using Handler = void (*)(SimPass&, const ProgramRecord&, int16_t&);

// Hundredths of a degree to radians: 9000 gives about 1.5708.
float CentiDegToRad(int32_t v) { return static_cast<float>(v) / 18000.0f * 3.141593f; }

void FeedUpdate(const ProgramRecord& r) {
  // A feed of 0 or less in a record leaves the modal feed as it is.
  if (r.feed > 0) gSimFeed = r.feed;
}

void Status(const ProgramRecord& r) { SetSimToolRadiusPx(r); }

bool NotRecording() { return gSimRecord3D != -1; }

void Travel() { SimTravel(); }
void Working() { SimWorking(); }

bool FontOk(int16_t font) { return gStrokeFontCount != 0 && font <= gStrokeFontCount; }

// Valid targets run from 0 to gProgramLastIndex, both included. On a refusal the caller leaves
// p.next alone and the pass ends with 19 in result.
bool TargetOk(int32_t index, int16_t& result) {
  if (index < 0 || index > gProgramLastIndex) {
    result = 19;
    return false;
  }
  return true;
}

void Move(SimPass& p, const ProgramRecord& r, int16_t& result) {
  // Feed and tool width are taken over before the test of execute, so a part passed over still
  // leaves the right modal values for the records behind it. Several handlers below keep to this
  // order.
  FeedUpdate(r);
  Status(r);
  if (p.execute)
    SimLinearMoveU(static_cast<int16_t>(r.axisMask), gSimRelative, r.code, r.x, r.y, r.z, r.u, result);
}

void Arc(SimPass& p, const ProgramRecord& r, int16_t& result) {
  FeedUpdate(r);
  Status(r);
  if (p.execute)
    SimArcMove(static_cast<int16_t>(r.code & 1), static_cast<int16_t>(r.axisMask), r.param2, r.x, r.y, r.z, r.u,
               r.value44, result);
}

void ArcRecord(SimPass& p, const ProgramRecord& r, int16_t& result) {
  Status(r);
  FeedUpdate(r);
  if (p.execute) SimulateArcRecord(r, result);
}

// The record's own fields are the shift; the take-current flag is a copy.
void ZeroPoint(SimPass&, const ProgramRecord& r, int16_t& result) {
  // Done without asking for execute: later positions count from this zero even when the part that
  // set it is passed over.
  SimSetZeroPoint(static_cast<int16_t>(r.axisMask), r.x, r.y, r.z, result);
}

void ToWorkZero(SimPass& p, const ProgramRecord&, int16_t& result) {
  if (p.execute) SimulateMoveToWorkZero(result);
}

void ReferenceRun(SimPass& p, const ProgramRecord& r, int16_t& result) {
  if (p.execute) SimulateReferenceRun(static_cast<int16_t>(r.axisMask), result);
}

void LinkerFeedMove(SimPass& p, const ProgramRecord& r, int16_t& result) {
  Status(r);
  FeedUpdate(r);
  // Takes just X and Y from the record; Z and U go in as 0.
  if (p.execute) SimLinearMoveU(static_cast<int16_t>(r.axisMask), gSimRelative, 201, r.x, r.y, 0, 0, result);
}

void Jump(SimPass& p, const ProgramRecord& r, int16_t& result) {
  // p.next names the record before the one to run, so a jump to 10 sets 9. LoopEnd and Return
  // follow the same rule when they give the index of the loop start or of the call itself.
  if (TargetOk(r.x, result)) p.next = r.x - 1;
}

void Call(SimPass& p, const ProgramRecord& r, int16_t& result) {
  // Level 0 means no open call and the entries start at 1, so the stack needs kSimMaxNesting + 1
  // places.
  if (p.callLevel + 1 > kSimMaxNesting) {
    result = 26;
    return;
  }
  // Tested before the push, so a refused target leaves the call stack unchanged.
  if (!TargetOk(r.x, result)) return;
  p.callStack[static_cast<size_t>(++p.callLevel)] = p.current;
  p.next = r.x - 1;
}

void LoopStart(SimPass& p, const ProgramRecord& r, int16_t& result) {
  if (p.loopLevel + 1 > kSimMaxNesting) {
    result = 26;
    return;
  }
  ++p.loopLevel;
  p.loopStart[static_cast<size_t>(p.loopLevel)] = p.current;
  // The count is not looked at until LoopEnd, so the body runs at least once, even with a count of
  // 0.
  p.loopCount[static_cast<size_t>(p.loopLevel)] = r.axisMask;
}

void LoopEnd(SimPass& p, const ProgramRecord&, int16_t& result) {
  if (p.loopLevel == 0) {
    result = 40;
    return;
  }
  const size_t level = static_cast<size_t>(p.loopLevel);
  // A count of 3 falls to 2 and 1, each going back to the start, then to 0, which closes the
  // level: three runs in all. Going back to the start record itself would open a new level, so
  // execution resumes behind it.
  if (--p.loopCount[level] > 0) p.next = p.loopStart[level];
  else --p.loopLevel;
}

void Return(SimPass& p, const ProgramRecord&, int16_t&) {
  // A return with no open call is the regular end of the program, not an error.
  if (p.callLevel == 0) {
    p.ended = true;
    return;
  }
  // The index is read at the current level before the level drops.
  p.next = p.callStack[static_cast<size_t>(p.callLevel--)];
}

void TextValues(SimPass&, const ProgramRecord& r, int16_t& result) {
  Status(r);
  // Each bit of the mask releases one value; a value whose bit is missing keeps its modal setting,
  // apart from the slant.
  const int32_t b = r.axisMask;
  if (b & 1) gSimTextAngle = CentiDegToRad(r.x);
  // The depth also becomes the infeed, which means one pass. Bit 0x40 must therefore come after
  // it: depth 100 with an infeed of 30 then cuts at 30, 60, 90 and 100.
  if (b & 2) gSimTextDepth = gSimTextInfeed = r.y;
  if (b & 0x40) gSimTextInfeed = r.u;
  if (b & 4) gSimTextClearance = r.z;
  if (b & 8) gSimTextHeight = r.param1;
  if (b & 0x10) {
    if (FontOk(r.param3)) gSimTextFont = r.param3;
    else result = 33;
  }
  if (b & 0x20) gSimFeed = r.feed;
  if (b & 0x80) gSimTextSize = std::max<int16_t>(1, r.param4);
  // The slant is not modal here: a record without bit 0x100 sets the text upright again.
  gSimTextSlant = (b & 0x100) ? CentiDegToRad(r.value44) : 0;
}

// The engraving itself is drawn by the stroke-text handler; the text's serial
// number is expanded here. A plain simulation expands with a copy of the
// counter, so only a CNC export moves the real one on.
void EngravingText(SimPass& p, const ProgramRecord& r, int16_t& result) {
  Status(r);
  // An error already in result leaves the text and its serial number untouched.
  if (!p.execute || result != 0) return;
  if (r.axisMask < 0 || static_cast<size_t>(r.axisMask) >= gTextTable.size()) return;
  const std::string& text = gTextTable[static_cast<size_t>(r.axisMask)];
  if (text.empty()) return;
  const double kept = gSerialCounter;
  const std::string expanded = ExpandSerialPlaceholder(text);
  if (!SimDinActive()) gSerialCounter = kept;
  // gProgramFromEditor goes in as the moveAfter flag: when it is not 0, the tool moves on to the
  // end of the text.
  SimulateQfnText(expanded, r.param1, gProgramFromEditor, gSimTextFont, gSimTextSize, result);
}

void Unclamp(SimPass& p, const ProgramRecord&, int16_t& result) {
  // Tested ahead of execute, so error 18 is also raised in a part passed over.
  if (gLowPortFlag == 0) {
    result = 18;
    return;
  }
  if (p.execute) SimulateUnclampPosition(result);
}

// Without the tool's own radius: the simulation draws what the record says.
void CycleValues(SimPass&, const ProgramRecord& r, int16_t&) {
  if (r.code == 281) Status(r);
  const CycleRecordValues v = DecodeCycleRecord(r);
  // Values the record does not hold keep their last setting, so several records can build up one
  // cycle step by step. The kind at the end is replaced by each record.
  if (v.sizeX) gSimCycleSizeX = *v.sizeX;
  if (v.sizeY) gSimCycleSizeY = *v.sizeY;
  if (v.depth) gSimCycleDepth = *v.depth;
  if (v.passInfeed) gSimCycleInfeed = *v.passInfeed;
  if (v.clearance) gSimCycleClearance = *v.clearance;
  if (v.toolRadius) gSimCycleToolRadius = *v.toolRadius;
  if (v.approachZ) gSimCycleApproachZ = *v.approachZ;
  if (v.peckStep) gSimCyclePeckStep = *v.peckStep;
  if (v.feed) gSimFeed = *v.feed;
  if (v.millingDirection) gSimMillingDirection = *v.millingDirection;
  gSimCycleKind = v.kind;
}

void TurningCycle(SimPass& p, const ProgramRecord& r, int16_t& result) {
  // The spindle counts as running even when the cycle is passed over or the machine is no lathe;
  // in both cases nothing is cut and no error is set.
  gSimSpindleOn = -1;
  Status(r);
  FeedUpdate(r);
  if (p.execute && gMachineIsLathe != 0)
    SimulateLatheGrooving(static_cast<int16_t>(r.axisMask), r.x, r.y, r.z, r.u, r.param5, r.value44, r.param2,
                          result);
}

void Absolute(SimPass&, const ProgramRecord&, int16_t&) {
  gSimRelative = 0;
  WriteSimDinLine("G90");
}

void Relative(SimPass&, const ProgramRecord&, int16_t&) { gSimRelative = -1; }

void OptionalStop(SimPass& p, const ProgramRecord&, int16_t&) {
  // A recording pass runs through without waiting for the operator.
  if (NotRecording() && p.execute) WaitSimOperatorStop();
}

void SpindleOff(SimPass&, const ProgramRecord& r, int16_t&) {
  // The path changes to travel and the spindle state is cleared without a test of execute, so this
  // also takes effect in a part passed over.
  Travel();
  gSimSpindleOn = 0;
  // The run stops the spindle axis here (the letter C: the C axis's drive).
  if (r.axisMask != 67) gSimSpindleAxisSpeed = 0;
  ToggleSimPathColour();
  if (gMachineIsLathe == 0) WriteSimDinLine("M02");
}

// The spindle's grey bands across the views of the turning axis.
void SpindleMarks() {
  // Half the width of a band in pixels, the stock radius at the Z scale; each band reaches this
  // far to both sides of the zero line.
  const int32_t w = SimRound(gStockOuterRadius * gSimScaleZ);
  // Bit 0 of the lathe flags picks the picture axis: the bands run over the full height when it is
  // set, otherwise over the full width.
  if ((gLatheFlags & 1) != 0) {
    SimFillRect(gSimZeroPixelZ - w, 0, gSimZeroPixelZ + w, gSimPicYMax, kSimPalette8, kSimViewYZ);
    SimFillRect(gSimZeroPixelX - w, 0, gSimZeroPixelX + w, gSimPicYMax, kSimPalette8, kSimViewYX);
  } else {
    SimFillRect(0, gSimZeroPixelZ - w, gSimPicXMax, gSimZeroPixelZ + w, kSimPalette8, kSimViewZX);
    SimFillRect(0, gSimZeroPixelY - w, gSimPicXMax, gSimZeroPixelY + w, kSimPalette8, kSimViewYX);
  }
}

void SpindleOn(SimPass& p, const ProgramRecord& r, int16_t&) {
  if (!p.execute) return;
  const std::string word = r.code == 103 ? "M03" : "M04";
  // For the letter C the record just writes its line; the spindle state, the speed and the path
  // colour stay as they are.
  if (r.param1 == 67) {
    WriteSimDinLine(word + " C0 S" + std::to_string(r.axisMask));
    return;
  }
  Travel();
  // Must come before gSimSpindleOn is set: the marks are drawn when the spindle starts, not again
  // when a running spindle gets a new speed.
  if (gLatheMode != 0 && gSimSpindleOn == 0) SpindleMarks();
  gSimSpindleOn = -1;
  // The speed the run sets the spindle axis; its coupled passes follow it.
  gSimSpindleAxisSpeed = std::max<int16_t>(0, static_cast<int16_t>(r.axisMask & 0xFFFF));
  if (gMachineIsLathe == 0) WriteSimDinLine(word + " S" + std::to_string(r.axisMask));
  Working();
}

// After "M05" every word of the next move is written again (by a flag; the
// position itself stays where it is).
void SpindleStop(SimPass& p, const ProgramRecord&, int16_t&) {
  if (!NotRecording() || !p.execute) return;
  Travel();
  if (SimDinActive()) {
    WriteSimDinLine("M05");
    // Forgetting the feed and relays after the line is written makes the next block state them
    // afresh.
    ResetSimDinMemory();
    gSimDinAllWords = true;
  }
  // The wait stands between travel and working, so the path is in its travel state while the
  // operator is awaited.
  WaitSimOperatorStop();
  Working();
}

void ToolChange(SimPass& p, const ProgramRecord& r, int16_t&) {
  if (!p.execute) return;
  Travel();
  // Same pattern as SpindleStop, but without the operator's wait and without gSimDinAllWords.
  if (SimDinActive()) {
    WriteSimDinLine("M06 T" + std::to_string(r.axisMask));
    ResetSimDinMemory();
  }
  Working();
}

void Relay(SimPass& p, const ProgramRecord& r, int16_t&) {
  // A mask value other than 0 clears bits by AND, 0 sets them by OR: from 255, AND 254 gives 254,
  // and OR 1 brings back 255. The byte is kept up to date in passed-over parts too; just the
  // display waits for execute.
  if (r.axisMask != 0) gSimRelays = static_cast<int16_t>(gSimRelays & r.param1);
  else gSimRelays = static_cast<int16_t>(gSimRelays | r.param1);
  if (p.execute) UpdateSimRelayDisplay();
}

void InputWait(SimPass& p, const ProgramRecord& r, int16_t& result) {
  if (NotRecording() && p.execute) SimulateInputWait(r, result);
}

void RelaysOff(SimPass& p, const ProgramRecord&, int16_t&) {
  // Sets all eight bits at once, whatever Relay or RelayByte left there.
  gSimRelays = 255;
  if (p.execute) UpdateSimRelayDisplay();
}

void AnalogOut(SimPass& p, const ProgramRecord& r, int16_t& result) {
  if (!NotRecording()) return;
  if (gLowPortFlag == 0) {
    result = 18;
    return;
  }
  // The value is remembered even when the record is not executed; the display follows on execution
  // alone.
  gSimAnalogOut = static_cast<int16_t>(r.axisMask);
  if (p.execute) {
    ShowSimAnalogOut(gSimAnalogOut, result);
    UpdateSimPositionDisplay();
  }
}

void Dwell(SimPass& p, const ProgramRecord& r, int16_t&) {
  if (!NotRecording() || !p.execute) return;
  // The file gets the record's count as it stands, while the wait gets it times 55: a count of 18
  // waits 990 ms.
  WriteSimDinLine("M30 P" + std::to_string(r.axisMask));
  SimWaitCountdown(r.axisMask * 55);
}

std::string TwoDigits(int32_t v) {
  std::string s = std::to_string(v);
  // The leading zero is needed because the times are compared as text: "9:05" would sort behind
  // "10:00", "09:05" does not.
  return s.size() < 2 ? "0" + s : s;
}

void TimeOfDayWait(SimPass& p, const ProgramRecord& r, int16_t&) {
  if (!NotRecording() || !p.execute) return;
  const std::string target = TwoDigits(r.axisMask) + ":" + TwoDigits(r.param1);
  std::string hint = LoadResText(texts::kSimulationResumesAt);
  const size_t at = hint.find("%1");
  // A hint text without the placeholder is shown unchanged.
  if (at != std::string::npos) hint.replace(at, 2, target);
  SetSimMessages(LoadResText(texts::kTableSimulationWaits), hint);
  SimSignals& wakes = TheSimSignals();
  SimClock& clock = TheSimClock();
  for (;;) {
    // The generation is read before the conditions are tested and then handed to Wait, so a signal
    // raised in between is noticed instead of being slept through.
    const uint64_t seen = wakes.Generation();
    // The first five characters, hours and minutes, compare as text in the order of the clock. A
    // target already past today ends the wait at once; it does not run on to the next day.
    if (clock.TimeOfDay().substr(0, 5) >= target || PollSimStop() || gSimAbortRequested != 0) break;
    // The time of day is looked at again every second.
    clock.Wait(wakes, seen, clock.Ticks() + 1000, SimWaitKind::kTimeOfDay);
  }
  SimTrace("wait time " + target + " -> " + clock.TimeOfDay());
  SetSimMessages(LoadResText(texts::kRunning), LoadResText(texts::kCancelWithKeyOrClick));
}

void LinkerTextValues(SimPass&, const ProgramRecord& r, int16_t& result) {
  Status(r);
  // Unlike TextValues, a refused font stops here before anything is taken over; otherwise the
  // record sets the whole text state, without a mask.
  if (!FontOk(r.param1)) {
    result = 33;
    return;
  }
  gSimTextFont = r.param1;
  gSimFeed = r.feed;
  gSimTextSize = std::max<int16_t>(1, r.param3);
  gSimTextDepth = r.x;
  gSimTextInfeed = r.y;
  gSimTextClearance = r.z;
  gSimTextAngle = CentiDegToRad(r.u);
  gSimTextSlant = CentiDegToRad(r.value44);
  gSimTextHeight = r.value48;
}

// The records count the interval times in ticks of 55 ms; the relay counts
// milliseconds.
void IntervalTimes(SimPass&, const ProgramRecord& r, int16_t&) {
  // Code 309 sets both times; otherwise bit 0 releases the on time and bit 1 the off time. Two
  // ticks become 110 ms.
  if (r.code == 309 || (r.axisMask & 1)) gSimIntervalOnTime = r.x * 55;
  if (r.code == 309 || (r.axisMask & 2)) gSimIntervalOffTime = r.y * 55;
}

void IntervalOn(SimPass& p, const ProgramRecord& r, int16_t&) {
  // The mask is the complement within a byte, so a param1 of 4 is stored as 251. IntervalOff
  // stores its value unchanged.
  gSimIntervalMask = static_cast<int16_t>(255 - r.param1);
  // While dispensing is on, the motion mode is left alone.
  if (p.execute && gSimDispenseOn == 0) gSimMotionMode = 4;
}

void IntervalOff(SimPass& p, const ProgramRecord& r, int16_t&) {
  gSimIntervalMask = r.param1;
  if (p.execute) gSimMotionMode = 0;
}

void DispenseStart(SimPass& p, const ProgramRecord& r, int16_t&) {
  // The dispensing values are taken over on execution alone, whereas DispenseEnd clears the flag
  // in a passed-over part as well.
  if (!p.execute) return;
  gSimDispenseOn = -1;
  gSimDispenseMask = r.param2;
  gSimDispenseOnPause = r.param3;
  gSimSuckBackOn = r.param1;
  gSimSuckBackMask = r.param4;
  gSimSuckBackPause = r.param5;
  gSimSuckBackPulse = r.param6;
  gSimSuckBackLift = r.axisMask;
}

void RelayByte(SimPass& p, const ProgramRecord& r, int16_t&) {
  // Replaces the whole byte, where Relay changes single bits of it.
  gSimRelays = static_cast<int16_t>(r.axisMask);
  if (p.execute) UpdateSimRelayDisplay();
}

void WorkingClass(SimPass& p, const ProgramRecord&, int16_t&) {
  // Changes the path's class without any move, as TravelClass does for the other direction.
  if (p.execute) Working();
}

void TravelClass(SimPass& p, const ProgramRecord&, int16_t&) {
  if (p.execute) Travel();
}

void DispenseEnd(SimPass&, const ProgramRecord&, int16_t&) { gSimDispenseOn = 0; }

// The glyphs of a text along an arc are engraved even in a part passed over.
void Glyph(SimPass&, const ProgramRecord& r, int16_t& result) {
  Status(r);
  // Taken over even when it is 0, unlike FeedUpdate. The glyph starts at the simulated tool
  // position, so a move there has to come first.
  gSimFeed = r.feed;
  SimulateGlyphRecord(r, result);
}

void TextRecord(SimPass& p, const ProgramRecord& r, int16_t& result) {
  Status(r);
  if (p.execute) SimulateTextRecord(r, result);
}

int16_t Direction(const ProgramRecord& r) { return static_cast<int16_t>(r.axisMask); }

// The linker's machining records: the drawn tool width and the feed first.
void Linked(SimPass& p, const ProgramRecord& r, int16_t& result) {
  Status(r);
  FeedUpdate(r);
  if (!p.execute) return;
  // Codes that break reach the colour change at the end, those that return skip it. The default
  // takes any other code as a slot pocket, so a new code sent here in kRows needs its own case.
  switch (r.code) {
    case 300:
    case 301:
      SimulateRectPocket(r.x, r.y, r.z, r.u, r.value44, r.value48, r.param2, r.param3, r.value52, Direction(r),
                         result);
      break;
    case 302:
      SimulateCirclePocket(r.x, r.y, r.z, r.value44, r.value48, r.param2, r.param3, r.value52, Direction(r), result);
      break;
    case 304:
      SimulateSteppedBore(r.x, r.y, r.z, r.u, r.value44, r.value48, r.param1, r.param2, r.param3, r.value52,
                          (r.axisMask & 0x8000) != 0 ? int16_t{1} : int16_t{0}, result);
      break;
    case 305:
      SimulateDeepHoleInside(r.x, r.y, r.z, r.value44, r.value48, r.u, r.param2, r.param3, r.value52, Direction(r),
                             result);
      return;
    case 307:
      SimulateDeepHoleOutside(r.x, r.y, r.z, r.value44, r.value48, r.u, r.param2, r.param3, r.value52, Direction(r),
                              result);
      return;
    case 306:
      SimulateRectContour(r.x, r.y, r.z, r.u, r.value44, r.value48, r.param2, r.value52, Direction(r), result);
      return;
    case 316:
      SimulateSlotContour(r.x, r.y, r.z, r.u, r.value44, r.value48, r.param2, r.value52, Direction(r), result);
      return;
    default:  // 317, 318, 319: whole, left at depth, started at depth
      SimulateSlotPocket(r.x, r.y, r.z, r.u, r.value44, r.value48, r.param2, r.param3, r.value52, r.value56,
                         Direction(r), r.code == 317 ? int16_t{3} : r.code == 318 ? int16_t{1} : int16_t{2}, result);
      return;
  }
  // The pockets and the stepped bore end in the other colour.
  ToggleSimPathColour();
}

void Ellipse(SimPass& p, const ProgramRecord& r, int16_t& result) {
  FeedUpdate(r);
  // The feed above is modal and taken over in any case; the contour (320) or the pocket (321)
  // needs execute.
  if (!p.execute) return;
  if (r.code == 320)
    SimulateEllipseContour(r.x, r.y, r.z, r.u, r.value44, r.value48, r.param2, r.value52, Direction(r), result);
  else
    SimulateEllipsePocket(r.x, r.y, r.z, r.u, r.value44, r.value48, r.param2, r.param3, r.value52, Direction(r),
                          result);
}

void ThreadMilling(SimPass& p, const ProgramRecord& r, int16_t& result) {
  FeedUpdate(r);
  if (p.execute)
    SimulateThreadMilling(r.x, r.y, r.z, r.u, r.value44, r.value48, r.value52, r.param2, r.param3, r.param6,
                          r.value56, r.param4, r.param5, 1, static_cast<int16_t>(r.axisMask), result);
}

void LatheThread(SimPass& p, const ProgramRecord& r, int16_t& result) {
  gSimSpindleOn = -1;
  Status(r);
  FeedUpdate(r);
  if (!p.execute || gMachineIsLathe == 0) return;
  // The text is built only when the trace is on. The two trace lines enclose the moves of the
  // cycle.
  if (gSimTraceLog) SimTrace("thread T" + std::to_string(r.stepNo) + " block " + std::to_string(p.current));
  // The block index goes along so that an export can name the thread it leaves out.
  SimulateLatheThread(r, p.current, result);
  if (gSimTraceLog) SimTrace("thread end");
}

void EndRetract(SimPass& p, const ProgramRecord& r, int16_t&) {
  if (!p.execute) return;
  // Nothing moves here: the values are stored in the pass, and a later record of this kind
  // replaces them.
  p.endRetract = true;
  p.retract = {r.stepNo, r.x, r.y, r.z, r.u};
}

void UHome(SimPass& p, const ProgramRecord&, int16_t&) {
  if (p.execute) gSimPosU = 0;
}

void UZero(SimPass& p, const ProgramRecord&, int16_t&) {
  // The present U position becomes the zero, so a tool at 500 stands at 0 from here on. The axis
  // itself does not move.
  if (p.execute) gSimZeroU = gSimPosU;
}

void HelixValues(SimPass&, const ProgramRecord& r, int16_t&) {
  // Both values stay in force until the next such record, and are also taken over in a part passed
  // over.
  gSimHelixOn = r.param1;
  gSimHelixPercent = r.param2;
}

// For codes that are known but change nothing in the simulation; the pass and result stay as they
// are.
void Nothing(SimPass&, const ProgramRecord&, int16_t&) {}

// One row per code of kCommandCodes, in its order. A code whose row is
// kSkipped is passed over: the table shows nothing of it.
struct Row {
  int16_t code;
  Handler handler;
};
constexpr Handler kSkipped = nullptr;

// A new command code needs a row here at the same place as in kCommandCodes. Rows may share a
// handler, which then tells the codes apart by r.code.
constexpr Row kRows[] = {
    {0, Move}, {1, Move}, {2, Arc}, {3, Arc}, {20, Jump},
    {21, kSkipped},  // the tool-change program's flag jump; no program list holds it
    {22, Call}, {24, LoopStart}, {36, Nothing}, {37, Nothing}, {54, ZeroPoint}, {60, TextValues},
    {61, EngravingText}, {74, ToWorkZero}, {76, ReferenceRun}, {77, Unclamp}, {79, SimCycleCall},
    {81, CycleValues}, {85, TurningCycle}, {87, CycleValues}, {88, CycleValues}, {89, CycleValues},
    {90, Absolute}, {91, Relative},
    // The run protocol, the check value and the Z deviation are the machine's
    // own measurements: the table has nothing to measure.
    {93, kSkipped}, {94, kSkipped}, {95, kSkipped}, {96, kSkipped},
    {98, LoopEnd}, {99, Return}, {100, Nothing}, {101, OptionalStop},
    {102, SpindleOff}, {103, SpindleOn}, {104, SpindleOn}, {105, SpindleStop}, {106, ToolChange},
    {110, Relay}, {115, InputWait}, {116, Nothing}, {117, Nothing}, {120, RelaysOff}, {125, AnalogOut},
    {130, Dwell}, {135, TimeOfDayWait},
    {145, kSkipped},  // the speed mask goes to the controller alone
    // The tool-length sensor and the probe's depth control are machine parts.
    {154, kSkipped}, {170, kSkipped}, {171, kSkipped}, {198, kSkipped},
    {201, LinkerFeedMove}, {202, ArcRecord}, {203, ArcRecord},
    {204, kSkipped},  // the spindle-synchronised move follows a spindle the table has not
    {260, LinkerTextValues}, {261, TextRecord}, {281, CycleValues},
    {300, Linked}, {301, Linked}, {302, Linked}, {304, Linked}, {305, Linked},
    {306, Linked}, {307, Linked}, {309, IntervalTimes}, {310, IntervalOn}, {311, IntervalOff},
    {312, SimDepthLoopRetract}, {313, SimDepthLoopPlunge}, {314, DispenseStart}, {315, RelayByte}, {316, Linked},
    {317, Linked}, {318, Linked}, {319, Linked}, {320, Ellipse}, {321, Ellipse},
    {322, WorkingClass}, {323, TravelClass}, {324, SimDepthLoopOpen}, {325, IntervalTimes}, {326, DispenseEnd},
    {334, SimDepthLoopOpen}, {338, SimDepthLevelEnd}, {361, Glyph}, {381, SimTurningPeck},
    {396, SimDepthLevelApproach}, {397, SimDepthLevelReapproach}, {398, SimDepthLevelReapproach},
    {400, EndRetract}, {410, Nothing},
    {411, kSkipped},  // the spindle's switch word changes nothing the table draws
    {424, SimUDivideOpen}, {498, SimUDivideRepeat}, {500, UHome},
    {501, UZero}, {524, SimTurningLoopOpen}, {598, SimTurningLoopEnd}, {624, SimULoopOpen},
    {696, SimDepthLevelApproach}, {697, HelixValues}, {698, SimULoopEnd}, {700, LatheThread}, {800, ThreadMilling},
    // A numbered zero point is chosen on the machine; the table keeps the
    // zero point the program set.
    {2054, kSkipped},
};
// Checked while compiling, so a code left without its row stops the build instead of being passed
// over silently in a run.
static_assert(EveryCodeHasItsRow<CodeWithoutRow(kRows)>());

}  // namespace

void DispatchSimRecord(SimPass& pass, const ProgramRecord& rec, int16_t& result) {
  // A null handler, as kSkipped gives, leaves both the pass and result untouched.
  if (Handler h = HandlerOfCode(kRows, rec.code)) h(pass, rec, result);
}
