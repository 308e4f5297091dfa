// The command dispatch of the program run: one row per command code, the
// same table for the direct and the spooled run. A row changes the run's
// modal state always and drives the machine only while the frame executes;
// the stream rules (open, close, flush) do nothing in the direct run.
#include <array>
#include <cstdio>
#include <ctime>
#include <fstream>

#include "core/geometry/stroke_font_state.h"
#include "core/records/command_codes.h"
#include "core/records/cycle_values.h"
#include "core/mode_state.h"
#include "core/stores/store_state.h"
#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/cycles/arc_output.h"
#include "machine/cycles/circle_cycles.h"
#include "machine/cycles/cycle_records.h"
#include "machine/cycles/cycle_state.h"
#include "machine/cycles/move_output.h"
#include "machine/cycles/point_state.h"
#include "machine/cycles/switch_point_line.h"
#include "machine/cycles/sync_move.h"
#include "machine/cycles/tool_output.h"
#include "machine/link/capabilities.h"
#include "machine/link/function_state.h"
#include "machine/link/link_env.h"
#include "machine/link/outputs.h"
#include "machine/link/protocol.h"
#include "machine/link/reference.h"
#include "machine/link/spindle.h"
#include "machine/link/status_link.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/manual_waits.h"
#include "machine/manual/program_pause.h"
#include "machine/manual/zero_points.h"
#include "machine/ports.h"
#include "machine/probe/probe_moves.h"
#include "machine/probe/tool_length.h"
#include "machine/run/din_state.h"
#include "machine/run/probe_rows.h"
#include "machine/run/resume_roads.h"
#include "machine/run/run_frame.h"
#include "machine/run/run_host.h"
#include "machine/run/run_services.h"
#include "machine/spool/look_ahead.h"
#include "machine/spool/spool_arcs.h"
#include "machine/spool/spool_moves.h"
#include "machine/spool/spool_spindle.h"
#include "machine/spool/spool_state.h"
#include "machine/spool/spool_stream.h"
#include "machine/state.h"
#include "machine/toolchange/tool_change.h"
#include "startup/state.h"

namespace {

// Errors the handlers put into err: a call or loop deeper than the run's stacks, a loop end with
// no loop open, and an engraving font whose number is above the loaded count.
constexpr int16_t kNestTooDeep = 26, kLoopEndWithoutStart = 40, kFontNotLoaded = 33;
// The character code of the letter C. A spindle record that carries it, in axisMask for a stop and
// in param1 for a start, means the C axis turning as a spindle and not the main spindle.
constexpr int16_t kLetterC = 67;
// Angles in the records are hundredths of a degree, so value * kPi / 18000 gives radians: 9000
// becomes about 1.5708.
constexpr float kPi = 3.141593f;

using Row = void (*)(RunFrame&, const ProgramRecord&, int16_t&);

// False while the list is walked without driving the machine, as in the search after a stop. The
// handlers test it after they have set their modal values, so that the values are right when the
// machine takes over.
bool Executing(const RunFrame& f) { return f.ctx.execute != 0; }
// A record without a feed of its own (0 or less) leaves the modal feed of an earlier record in
// force.
void Feed(const ProgramRecord& r) {
  if (r.feed > 0) gZarnFeed = r.feed;
}
void Show() { ZarnManualView().ShowFeedRate(); }
void Resume(RunFrame& f) { f.ctx.resumeIndex = f.ctx.recordIndex; }
// Keeps the low 16 bits of a 32-bit record field. Values above 32767 come out negative with the
// same bits: 65535 becomes -1.
int16_t Low(int32_t v) { return static_cast<int16_t>(v & 0xFFFF); }

// ---- Moves and arcs -------------------------------------------------------------
void Move(RunFrame& f, const ProgramRecord& r, int16_t& err) {
  // Feed and display come before the execution test, so a move that is passed in a search still
  // leaves its feed to the records after it.
  Feed(r);
  Show();
  if (!Executing(f)) return;
  if (ZarnHas(kCapNewest) && gCAxisPresent != 0) {
    // The C axis (bit 0x20) may not move before its reference run. That run is commanded directly,
    // so the stream is closed for it and opened again below before the move itself is sent.
    if (gCAxisNeedsReference == 1 && (r.axisMask & 0x20)) {
      if (!CloseStream(f, err)) return;
      RunZarnReferenceRun(0x20, err);
      if (!Going(err)) return;
    }
    if (!OpenStream(f, err)) return;
    // On this way the whole low word of the mask goes out, the C bit included, with value44 as the
    // C target.
    const int16_t mask = Low(r.axisMask);
    if (f.spooled)
      SpoolZarnLinearMoveWithC(mask, gRelativeMode, r.code, r.x, r.y, r.z, r.u, r.value44, err);
    else
      StreamZarnMoveMulti(mask, gRelativeMode, r.code, r.x, r.y, r.z, r.u, r.value44, err);
    return;
  }
  if (!OpenStream(f, err)) return;
  // Without the C axis the mask is cut to its four low bits, so a C bit in the record asks for
  // nothing: 0x23 goes out as 0x03.
  const auto mask = static_cast<int16_t>(r.axisMask & 0xF);
  if (f.spooled)
    SpoolZarnLinearMove(mask, gRelativeMode, r.code, r.x, r.y, r.z, r.u, err);
  else
    StreamZarnMove(mask, gRelativeMode, r.code, r.x, r.y, r.z, r.u, err);
}

void StepArc(RunFrame& f, const ProgramRecord& r, int16_t& err) {
  Feed(r);
  Show();
  if (!Executing(f) || !OpenStream(f, err)) return;
  // The direction is the parity of the code: record 2 gives 0, record 3 gives 1.
  const auto dir = static_cast<int16_t>(r.code % 2);
  if (f.spooled)
    SpoolZarnStepArc(dir, Low(r.axisMask), r.param2, r.x, r.y, r.z, r.u, r.value44, err);
  else
    StreamZarnPathBuffered(dir, Low(r.axisMask), r.param2, r.x, r.y, r.z, r.u, r.value44, err);
}

// ---- Calls and loops ---------------------------------------------------------------
void Jump(RunFrame& f, const ProgramRecord& r, int16_t&) { f.ctx.recordIndex = r.x - 1; }

void Call(RunFrame& f, const ProgramRecord& r, int16_t& err) {
  RunContext& c = f.ctx;
  // Tested before the push, so a call that does not fit leaves the stack as it was. Slot 0 stays
  // unused, the first call goes into slot 1; the arrays must therefore hold kRunStackDepth + 1
  // entries.
  if (c.callDepth + 1 > kRunStackDepth) {
    err = kNestTooDeep;
    return;
  }
  ++c.callDepth;
  // The index of the call record itself is kept. The record loop steps on by one after the
  // dispatch, so Return goes on at the record behind the call.
  c.callReturn[static_cast<size_t>(c.callDepth)] = c.recordIndex;
  // One less than the target for the same step of the record loop: a call of record 120 stores
  // 119. Jump does the same.
  c.recordIndex = r.x - 1;
}

// Opens a loop: its own record index and the number of passes go on the loop stack, which is
// separate from the call stack but has the same depth limit.
void LoopStart(RunFrame& f, const ProgramRecord& r, int16_t& err) {
  RunContext& c = f.ctx;
  if (c.loopDepth + 1 > kRunStackDepth) {
    err = kNestTooDeep;
    return;
  }
  ++c.loopDepth;
  // LoopEnd sets the run back to this index, and the step of the record loop then leads to the
  // first record of the body. The start record does not run again, otherwise it would push a new
  // loop in each pass.
  c.loopStart[static_cast<size_t>(c.loopDepth)] = c.recordIndex;
  c.loopCount[static_cast<size_t>(c.loopDepth)] = r.axisMask;
}

void LoopEnd(RunFrame& f, const ProgramRecord&, int16_t& err) {
  RunContext& c = f.ctx;
  if (c.loopDepth == 0) {
    err = kLoopEndWithoutStart;
    return;
  }
  const auto d = static_cast<size_t>(c.loopDepth);
  // Counted down at the end of a pass, so the body runs at least once. With a count of 3 the end
  // finds 2, 1 and 0 and leaves after the third pass; a count of 0 or 1 gives a single pass.
  if (--c.loopCount[d] < 1)
    --c.loopDepth;
  else
    c.recordIndex = c.loopStart[d];
}

void Return(RunFrame& f, const ProgramRecord&, int16_t&) {
  RunContext& c = f.ctx;
  // A return with no call open is no error: it is the end of the part, and the frame learns it
  // from partEnded.
  if (c.callDepth == 0) {
    c.partEnded = true;
    return;
  }
  c.recordIndex = c.callReturn[static_cast<size_t>(c.callDepth)];
  --c.callDepth;
}

// ---- Zero points and fixed positions --------------------------------------------
void ZeroPoint(RunFrame& f, const ProgramRecord& r, int16_t& err) {
  // A zero point shifted or taken before the stop is still in force, so a search must not apply it
  // again. The test is on the search and not on Executing, so the record takes effect in any other
  // walk of the frame.
  if (f.ctx.resumeSearch) return;
  // A record with an empty axis mask leaves an open stream open. With axes in the mask the
  // streamed moves are finished first, because the call below works from the last position.
  if (f.spooled && gSpoolStreamOpen && r.axisMask != 0 && !CloseStream(f, err)) return;
  RunZeroPointRecord(f.ctx.recordIndex, gLastPosX, gLastPosY, gLastPosZ, gLastPosU, err);
}

void SelectZero(RunFrame& f, const ProgramRecord& r, int16_t& err) {
  // The selection made before the stop still holds, as with ZeroPoint.
  if (f.ctx.resumeSearch) return;
  SelectWorkZeroPoint(r.param1, !f.spooled, err);
}

// Makes a table row of an operation that takes nothing from the record. The operation is commanded
// directly, so the stream is finished before it and the next streamed record opens a new one.
template <void (*Op)(int16_t&)>
void DirectOp(RunFrame& f, const ProgramRecord&, int16_t& err) {
  if (!Executing(f) || !CloseStream(f, err)) return;
  Op(err);
}

void Reference(RunFrame& f, const ProgramRecord& r, int16_t& err) {
  if (!Executing(f) || !CloseStream(f, err)) return;
  RunZarnReferenceRun(Low(r.axisMask), err);
}

// ---- Engraving settings ----------------------------------------------------------
void EngraveSettings(RunFrame&, const ProgramRecord& r, int16_t& err) {
  // Each bit of the mask releases one value of the record, and values without their bit keep what
  // an earlier record set. The slant at the end is the exception.
  const int32_t m = r.axisMask;
  if (m & 1) gEngraveAngle = static_cast<float>(r.x) * kPi / 18000.0f;
  // A depth alone also sets the infeed to the full depth, one pass. The line for bit 0x40 must
  // stay behind this one: mask 0x42 with y 300 and u 100 gives depth 300 in infeeds of 100, mask 2
  // gives an infeed of 300.
  if (m & 2) gEngraveDepth = gEngraveInfeed = r.y;
  if (m & 0x40) gEngraveInfeed = r.u;
  if (m & 4) gEngraveSafeZ = r.z;
  if (m & 8) gEngraveHeight = r.param1;
  if (m & 0x10) {
    // A font number above the loaded count is refused and the old font stays. There is no return
    // here, so the remaining bits are still applied before the run sees the error.
    if (r.param3 <= gStrokeFontCount && gStrokeFontCount > 0)
      gEngraveFont = r.param3;
    else
      err = kFontNotLoaded;
  }
  // Here the bit decides and not the value, so the feed is taken as it stands, without the test
  // for zero that Feed makes.
  if (m & 0x20) gZarnFeed = r.feed;
  // The spacing is held at 1 or more; a record with 0 gives 1.
  if (m & 0x80) gEngraveSpacing = std::max<int16_t>(1, r.param4);
  // Unlike the other values the slant does not carry over: a record without bit 0x100 sets upright
  // letters again.
  gEngraveSlant = (m & 0x100) ? static_cast<float>(r.value44) * kPi / 18000.0f : 0.0f;
}

void EngraveRecordSettings(RunFrame&, const ProgramRecord& r, int16_t& err) {
  // The font is checked before anything is written, so a refused record changes none of the
  // engraving values, other than in EngraveSettings. This record has no mask and sets all of its
  // values.
  if (r.param1 > gStrokeFontCount || gStrokeFontCount <= 0) {
    err = kFontNotLoaded;
    return;
  }
  gEngraveFont = r.param1;
  gZarnFeed = r.feed;
  gEngraveSpacing = std::max<int16_t>(1, r.param3);
  gEngraveDepth = r.x;
  gEngraveInfeed = r.y;
  gEngraveSafeZ = r.z;
  gEngraveAngle = static_cast<float>(r.u) * kPi / 18000.0f;
  gEngraveSlant = static_cast<float>(r.value44) * kPi / 18000.0f;
  gEngraveHeight = r.value48;
}

// ---- Cycles ---------------------------------------------------------------------------
// A cycle record through the run's port; resume marks the record as the last
// one that started a machining cycle; show also shows the feed.
template <bool kFeedAlways, bool kResume, bool kShow>
void Cycle(RunFrame& f, const ProgramRecord& r, int16_t& err) {
  // With kFeedAlways the record's feed replaces the modal one even when it is 0; in the table code
  // 361 alone asks for that.
  if (kFeedAlways)
    gZarnFeed = r.feed;
  else
    Feed(r);
  if (kShow) Show();
  if (!Executing(f)) return;
  // A record that does not run on this machine is passed without an error. Its feed has been taken
  // by then, but it neither moves the resume mark nor opens a stream.
  if (!ZarnRecordRunsHere(r.code)) return;
  // Set behind the execution test, so a search that passes the record does not move the mark.
  if (kResume) Resume(f);
  if (!OpenStream(f, err)) return;
  RunZarnCycleRecord(*f.port, r, f.fromEditor, err);
}

void PositionRecord(RunFrame& f, const ProgramRecord& r, int16_t& err) {
  Feed(r);
  Show();
  // U is taken over only with bit 0x10 of param2; otherwise the U of an earlier position record
  // stays. This happens before the execution test, so a search keeps it up to date.
  if (r.param2 & 0x10) gCyclePointU = r.u;
  if (!Executing(f) || !OpenStream(f, err)) return;
  RunZarnCycleRecord(*f.port, r, f.fromEditor, err);
  // The reference height is read back from the port once the position has been run, not copied
  // from the record.
  gCycleRefZ = f.port->Position(2);
}

void ArcRecord(RunFrame& f, const ProgramRecord& r, int16_t& err) {
  Feed(r);
  if (!Executing(f) || !OpenStream(f, err)) return;
  RunZarnArcRecord(*f.port, r, err);
}

// The cycle's values for its point records; while tools are changed
// automatically a pocket's tool radius is the current tool's, whatever the
// record says.
void CycleValues(RunFrame&, const ProgramRecord& r, int16_t&) {
  // The decoder returns optional values. One that the record does not carry leaves its global
  // alone, so successive cycle records build on each other. Nothing is sent, and the values are
  // taken in a search as well.
  const CycleRecordValues v = DecodeCycleRecord(r);
  if (v.sizeX) gCycleParamX = *v.sizeX;
  if (v.sizeY) gCycleParamY = *v.sizeY;
  if (v.depth) gCycleDepth = *v.depth;
  if (v.passInfeed) gCycleParamK = *v.passInfeed;
  if (v.clearance) gCycleClearance = *v.clearance;
  if (v.approachZ) gCycleApproachZ = *v.approachZ;
  if (v.peckStep) gCycleInfeedStep = *v.peckStep;
  const bool pocket = r.code >= 87 && r.code <= 89;
  if (pocket && gToolChangerOn != 0) {
    // The tool number is clamped to the rows 0 to 20 of the tool table before it becomes an index:
    // 25 reads row 20, -1 reads row 0.
    const auto t = static_cast<size_t>(std::clamp<int32_t>(gActiveTool, 0, 20));
    gCycleParamT = gToolTable[t].radius;
  } else if (v.toolRadius) {
    gCycleParamT = *v.toolRadius;
  }
  if (v.feed) gZarnFeed = *v.feed;
  if (v.millingDirection) gCycleParamJ = *v.millingDirection;
  gActiveCycleCode = v.kind;
}

void SyncMove(RunFrame& f, const ProgramRecord& r, int16_t& err) {
  Feed(r);
  // Moves still held in the look-ahead go out first, so that this one cannot overtake them.
  // FlushStream returns nothing; its error is caught by Going below.
  FlushStream(f, err);
  Show();
  if (!Executing(f) || !Going(err) || !OpenStream(f, err)) return;
  const int16_t mask = Low(r.axisMask);
  // The synchronous move needs both a lathe and a controller with direct lathe moves. Everywhere
  // else the same target goes out as an ordinary move, through the port in the direct and the
  // spooled run alike.
  if (ZarnHas(kCapLatheDirectMoves) && gMachineIsLathe != 0)
    f.port->SyncMove(mask, gRelativeMode, r.code, r.x, r.y, r.z, r.u, err);
  else
    f.port->Move(mask, gRelativeMode, r.code, r.x, r.y, r.z, r.u, err);
}

void SwitchPointLine(RunFrame& f, const ProgramRecord& r, int16_t& err) {
  Feed(r);
  Show();
  if (!Executing(f) || !CloseStream(f, err)) return;
  // Working copies: the record is const, and whatever the call does with its arguments does not
  // reach the program list.
  int16_t mask = Low(r.axisMask), rel = gRelativeMode, sel = r.code, first = Low(r.value52), last = Low(r.value56);
  int32_t x = r.x, y = r.y;
  RunZarnSwitchPointLine(mask, rel, sel, x, y, first, last, err);
}

// ---- Modal values ---------------------------------------------------------------
void Absolute(RunFrame&, const ProgramRecord&, int16_t&) {
  // The flag is 0 for absolute and -1 for relative. It is handed to each move as it goes out, so
  // it acts on the records that follow and not on moves already sent.
  gRelativeMode = 0;
  ZarnManualView().SetControlText("lblAbsRel", LoadResText(texts::kAbsolute));
}

void Relative(RunFrame& f, const ProgramRecord&, int16_t&) {
  gRelativeMode = -1;
  // The caption names the active tool only when the run is spooled and the tool changer is on.
  const std::string text = f.spooled && gToolChangerOn != 0
                               ? LoadResText(texts::kRelativeT) + std::to_string(gActiveTool)
                               : LoadResText(texts::kRelative);
  ZarnManualView().SetControlText("lblAbsRel", text);
}

// ---- Waits and interruptions -------------------------------------------------------
void ReturnKey(RunFrame& f, const ProgramRecord&, int16_t& err) {
  // The stream is finished before the wait begins, so the wait keeps its place behind the records
  // before it.
  if (!Executing(f) || !CloseStream(f, err)) return;
  WaitForReturnKey();
}

void WaitForSwitch(RunFrame& f, const ProgramRecord&, int16_t& err) {
  if (!Executing(f) || !CloseStream(f, err)) return;
  RunZarnWaitForSwitch(static_cast<int16_t>(f.ctx.recordIndex), err);
}

void Dwell(RunFrame& f, const ProgramRecord& r, int16_t& err) {
  if (!Executing(f)) return;
  // A spooled run on a controller without the newest capability sends the dwell as part of the
  // stream, which stays open. In all other cases the wait is counted here, outside the stream.
  if (f.spooled && !ZarnHas(kCapNewest)) {
    if (OpenStream(f, err)) SpoolZarnDwell(r.axisMask, err);
    return;
  }
  // Flush before close: moves held in the look-ahead must get into the stream while it is still
  // open.
  FlushStream(f, err);
  if (!Going(err) || !CloseStream(f, err)) return;
  WaitSecondsWithCountdown(r.axisMask * 55);
}

void WaitUntil(RunFrame& f, const ProgramRecord& r, int16_t& err) {
  if (!Executing(f) || !CloseStream(f, err)) return;
  char target[8];
  // Two digits with leading zeros make the order of the texts the order of the times, which the
  // comparison below relies on: 7 and 5 give 07:05, which is greater than 06:59. The remainder by
  // 100 keeps the text within the buffer.
  std::snprintf(target, sizeof target, "%02d:%02d", r.axisMask % 100, r.param1 % 100);
  ManualControlView& view = ZarnManualView();
  view.SetControlText("lblCNC1", LoadResText(texts::kMachineWaits));
  const std::string line = FormatResText1(texts::kProgramResumesAt, target);
  view.SetControlText("lblCNC2", line);
  // The production server hears of the wait only in a direct run; the message after the loop, that
  // the run goes on, is its counterpart and has the same condition.
  if (!f.spooled) SendProductionServerStatus(kStatusLinkWait, line);
  LinkClock& clock = ZarnDevices().clock;
  for (;;) {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char now[8];
    std::snprintf(now, sizeof now, "%02d:%02d", tm.tm_hour, tm.tm_min);
    // Only the time of day is compared, so a target that has already passed today ends the wait on
    // the first look. An abort or a stop request ends it too.
    if (std::string(now) >= target || gZarnAbortRequested != 0 || ZarnStopRequested()) break;
    // A user's interrupt becomes an abort of the run here: the link is aborted and the request
    // set, so that Going is false for whatever follows.
    if (gZarnUserInterrupt != 0) {
      AbortZarnLink();
      gZarnAbortRequested = -1;
      break;
    }
    clock.Sleep(100);
  }
  // Every way out of the loop comes through here, so the window does not keep the waiting text
  // after an abort.
  view.SetControlText("lblCNC1", LoadResText(texts::kMachineRuns));
  view.SetControlText("lblCNC2", LoadResText(texts::kCancelWithKeyOrClick));
  if (!f.spooled) SendProductionServerStatus(kStatusLinkRun, "");
}

// Relay 6 drives the spindle of a converter unit (3 to 5), whose "EIN/AUS"
// follows it; its bit in the output flags (a clear bit is a relay on).
constexpr int16_t kSpindleRelay = 6;
// Relay n has bit n - 1, so relay 6 has the value 32.
constexpr int16_t kSpindleRelayBit = 1 << (kSpindleRelay - 1);
bool SpindleOnRelay() { return gMachiningUnit >= 3 && gMachiningUnit <= 5; }

// The M05 halt gives the operator the machine for a tool change: the spindle
// stops for it, as the window's caption says, and the window shows it
// stopped. The outputs as they were are kept, and come back when the run
// goes on.
void StopSpindleForHalt(int16_t& err) {
  // A set bit means the relay is off already, and then nothing is sent. Units other than 3 to 5 do
  // not have their spindle on this relay and are left alone.
  if (!SpindleOnRelay() || (gZarnOutputFlags & kSpindleRelayBit) != 0) return;
  gZarnOutputFlags = static_cast<int16_t>(gZarnOutputFlags | kSpindleRelayBit);
  SendZarnOutputState(err);
  // The window's relay changes only after the controller has taken the new outputs.
  if (err == 0) SetZarnRelay(kSpindleRelay, false);
}

void RestoreOutputsAfterHalt(int16_t& err) {
  // Where the halt changed no output nothing is sent. This also covers the units whose spindle
  // does not hang on the relay.
  if (gZarnOutputFlags == gZarnSavedOutputFlags) return;
  gZarnOutputFlags = gZarnSavedOutputFlags;
  SendZarnOutputState(err);
  if (err != 0) return;
  // All eight relays are shown anew from the flags, since outputs may have been switched by hand
  // during the halt; a clear bit is a relay that is on.
  for (int16_t n = 1; n <= 8; ++n) SetZarnRelay(n, (gZarnOutputFlags & (1 << (n - 1))) == 0);
}

// A record that halts the run, by its row of the halts' list: the stream is
// finished, the spindle stopped where the halt stops it, the interval
// output off and the feed reset while the operator has the machine; then
// the run goes on with the next record from where the operator left the
// axes (the row's roads say so), the outputs as they were.
void HaltAtRecord(RunFrame& f, const ProgramRecord& r, int16_t& err) {
  // A code with no halt for this kind of run gives null, and the record is then passed without
  // stopping anything.
  const RunHaltRow* halt = RunHaltOfRecord(r.code, f.spooled);
  if (halt == nullptr || !Executing(f) || !CloseStream(f, err)) return;
  if (halt->stopsSpindle) {
    if (ZarnHas(kCapNewest)) {
      int16_t on = 0, dir = 0;
      int32_t rpm = 0;
      SetZarnSpindleState(on, dir, rpm, err);
      if (!Going(err)) return;
    }
    // The servo of the C axis is released in the direct run only, and only for an axis of type 0.
    // The pending flag below is set in every direct halt that stops the spindle, also where no
    // servo was switched.
    if (!f.spooled && gCAxisPresent != 0 && gZarnCAxisType == 0) {
      SwitchZarnCAxisServo(0, err);
      if (!Going(err)) return;
    }
    if (!f.spooled) gZarnCServoPending = -1;
  }
  // Must come before StopSpindleForHalt, which sets the spindle bit. Saved later, the flags would
  // equal the changed ones, and the restore would find nothing to bring back.
  gZarnSavedOutputFlags = gZarnOutputFlags;
  IntervalSwitch(f, 1, err);
  ResetRunFeed(f);
  if (halt->stopsSpindle) StopSpindleForHalt(err);
  if (!Going(err)) return;
  PauseRunAtHalt(f, halt->halt);
  // After an abort the outputs stay as they are: the spindle must not start again for a run that
  // is over.
  if (gZarnAbortRequested == 0 && halt->stopsSpindle) {
    RestoreOutputsAfterHalt(err);
    if (!Going(err)) return;
  }
  int16_t e2 = 0;
  IntervalSwitch(f, 2, e2);
  if (err == 0) err = e2;
}

void ToolChange(RunFrame& f, const ProgramRecord& r, int16_t& err) {
  if (!Executing(f) || !CloseStream(f, err)) return;
  // The interval output is off and the feed reset before the tool changes. Output comes back on
  // only after a change without error or abort; otherwise the handler returns with it off.
  IntervalSwitch(f, 1, err);
  ResetRunFeed(f);
  if (!Going(err)) return;
  if (gMachineIsLathe != 0)
    ExecuteToolChange(Low(r.axisMask), err);
  else
    ChangeToolByMacros(static_cast<int16_t>(r.axisMask), err);
  if (!Going(err)) return;
  IntervalSwitch(f, 2, err);
}

template <void (*Op)(int16_t&)>
void SensorOp(RunFrame& f, const ProgramRecord&, int16_t& err) {
  // On a machine without a mounted length sensor the record is passed without an error, and an
  // open stream stays open.
  if (gToolLengthSensorMounted == 0 || !Executing(f) || !CloseStream(f, err)) return;
  Op(err);
}

// ---- Spindle and outputs ----------------------------------------------------------
void SpindleStop(RunFrame& f, const ProgramRecord& r, int16_t& err) {
  if (!Executing(f)) return;
  // The look-ahead is emptied first, so that the spindle does not stop while moves that precede
  // the record are still held back.
  FlushStream(f, err);
  if (!Going(err) || !OpenStream(f, err)) return;
  // Stopping the C axis as a spindle ends here: the interval output and the turning feed display
  // belong to the main spindle and stay as they are.
  if (r.axisMask == kLetterC) {
    if (f.spooled) {
      SpoolZarnSpindle(0, 0, 0, err);
    } else {
      int16_t on = 0, dir = 0;
      int32_t rpm = 0;
      SetZarnSpindleState(on, dir, rpm, err);
    }
    return;
  }
  // The interval output goes off before the spindle stops and is not switched on again here;
  // SpindleOn does that once its spindle has been started.
  IntervalSwitch(f, 1, err);
  if (!Going(err)) return;
  if (f.spooled)
    StopZarnSpindleSpooled(err);
  else
    StopZarnSpindle(err);
  ZarnManualView().ShowTurningFeedRate(0);
}

void SpindleOn(RunFrame& f, const ProgramRecord& r, int16_t& err) {
  if (!Executing(f)) return;
  FlushStream(f, err);
  if (!Going(err) || !OpenStream(f, err)) return;
  ManualControlView& view = ZarnManualView();
  if (r.param1 == kLetterC) {
    // Codes 103 and 104 are the two directions. The C axis takes them as 0 and 1, the main spindle
    // below as 0 and 255, so the two values cannot be exchanged.
    gCAxisSpindleDir = r.code == 103 ? 0 : 1;
    gCAxisSpindleSpeed = r.x;
    if (f.spooled) {
      SpoolZarnSpindle(1, gCAxisSpindleDir, gCAxisSpindleSpeed, err);
    } else {
      int16_t on = 1, dir = gCAxisSpindleDir;
      int32_t rpm = gCAxisSpindleSpeed;
      SetZarnSpindleState(on, dir, rpm, err);
    }
    // Both displays of the C position show dashes while the axis turns as a spindle. The stop of
    // the C axis in SpindleStop does not write a position back.
    view.SetControlText("lblCKoord", "---.--");
    view.SetControlText("sidbSpindlePos", "---.--");
    return;
  }
  IntervalSwitch(f, 1, err);
  if (!Going(err)) return;
  const int16_t dir = r.code == 103 ? 0 : 255;
  if (f.spooled)
    SetZarnSpindleSpooled(Low(r.axisMask), dir, err);
  else
    SetZarnSpindle(Low(r.axisMask), dir, err);
  if (!Going(err)) return;
  view.ShowTurningFeedRate(gZarnSpindleAxisShownSpeed);
  // Reached only when the spindle was started without an error or abort; otherwise the interval
  // output stays off.
  IntervalSwitch(f, 2, err);
}

// The record counts from 1 and the command from 0: a 1 in the record is sent as 0.
void BitMask239(RunFrame& f, const ProgramRecord& r, int16_t& err) {
  if (!Executing(f)) return;
  FlushStream(f, err);
  if (!Going(err) || !OpenStream(f, err)) return;
  if (f.spooled)
    SendZarnBitMask239Spooled(static_cast<int16_t>(r.axisMask - 1), err);
  else
    SendZarnBitMask239(static_cast<int16_t>(r.axisMask - 1), err);
}

// Sends the whole of gZarnOutputFlags, so the caller must have changed the flags before. In a
// spooled run the byte goes into the stream and so keeps its place among the moves.
void SendOutputs(RunFrame& f, int16_t& err) {
  if (!OpenStream(f, err)) return;
  if (f.spooled)
    SpoolZarnOutputByte(err);
  else
    SendZarnOutputState(err);
}

void Outputs(RunFrame& f, const ProgramRecord& r, int16_t& err) {
  // A clear bit is a relay on, so switching on masks a bit out and switching off sets it. From
  // 255, param1 251 with a nonzero axisMask gives 251, relay 3 on; param1 4 with axisMask 0 gives
  // 255 again, relay 3 off.
  if (r.axisMask != 0)
    gZarnOutputFlags = static_cast<int16_t>(gZarnOutputFlags & r.param1);
  else
    gZarnOutputFlags = static_cast<int16_t>(gZarnOutputFlags | r.param1);
  if (!Executing(f)) return;
  SendOutputs(f, err);
  if (err) return;
  static constexpr std::array<int16_t, 8> kOn{254, 253, 251, 247, 239, 223, 191, 127};
  for (int16_t n = 0; n < 8; ++n) {
    const int16_t bit = static_cast<int16_t>(1 << n);
    // Finds the one relay the mask stands for: 251 is the entry of index 2 and shows relay 3 on, 4
    // is 1 << 2 and shows it off.
    if (r.param1 == kOn[static_cast<size_t>(n)] || r.param1 == bit) {
      const bool on = r.param1 != bit;
      SetZarnRelay(static_cast<int16_t>(n + 1), on);
      if (n == 6) gZarnSpindleOn = on ? -1 : 0;
    }
  }
}

void OutputWord(RunFrame& f, const ProgramRecord& r, int16_t& err) {
  // Replaces all outputs at once, while Outputs changes single bits and keeps the rest.
  gZarnOutputFlags = Low(r.axisMask);
  if (!Executing(f)) return;
  SendOutputs(f, err);
  if (err) return;
  for (int16_t n = 1; n <= 8; ++n) SetZarnRelay(n, (r.axisMask & (1 << (n - 1))) == 0);
}

void AllRelaysOff(RunFrame& f, const ProgramRecord&, int16_t& err) {
  // All eight bits set means every relay off. The flags are set before the execution test, so a
  // search arrives with the right outputs.
  gZarnOutputFlags = 255;
  if (!Executing(f)) return;
  SwitchOffAllZarnRelays();
  // Set after the relays are switched off, so the run counts as active whatever that call leaves
  // in the flag.
  gRunActive = -1;
  SendOutputs(f, err);
  if (err == 0 && ZarnHas(kCapSpindleCommand)) {
    if (f.spooled)
      SpoolZarnSpindleSwitch(0, err);
    else
      SendZarnSpindleSwitch236(0, err);
  }
}

void Analogue(RunFrame& f, const ProgramRecord& r, int16_t& err) {
  gZarnAnalogValue = Low(r.axisMask);
  if (!Executing(f)) return;
  // The voltage can travel in the stream only with the newest capability. An older controller in a
  // spooled run gets it directly, and the stream is finished first so that it does not come too
  // early.
  if (f.spooled && ZarnHas(kCapNewest)) {
    if (OpenStream(f, err)) SpoolZarnAnalogVoltage(gZarnAnalogValue, err);
    return;
  }
  if (!CloseStream(f, err)) return;
  SetZarnAnalogVoltage(gZarnAnalogValue, err);
}

void SpindleRelay(RunFrame& f, const ProgramRecord& r, int16_t& err) {
  if (!Executing(f)) return;
  FlushStream(f, err);
  if (!Going(err) || !OpenStream(f, err)) return;
  // In the stream both codes use the same packet; only the direct run tells 410 and 411 apart.
  if (f.spooled)
    SpoolZarnSpindleSwitch(Low(r.axisMask), err);
  else if (r.code == 410)
    SwitchZarnSpindleRelay(Low(r.axisMask), err);
  else
    SendZarnSpindleSwitch236(Low(r.axisMask), err);
}

void ProbeOff(RunFrame& f, const ProgramRecord&, int16_t&) {
  if (Executing(f)) gProbeActive = 0;
}
// Without depth regulation in the controller the record has no effect and gives no error. Nothing
// is sent here, only the flag is set.
void ProbeOn(RunFrame& f, const ProgramRecord&, int16_t&) {
  if (Executing(f) && ZarnHas(kCapDepthRegulation)) gProbeActive = -1;
}

// ---- Interval and dosing ---------------------------------------------------------
void IntervalTimes(RunFrame& f, const ProgramRecord& r, int16_t& err) {
  // Code 309 sets both values, code 325 only those whose bit is set in axisMask: with mask 2 the
  // start changes and the width stays.
  if (r.code == 309 || (r.axisMask & 1)) gZarnCode53Width = Low(r.x);
  if (r.code == 309 || (r.axisMask & 2)) gZarnCode53Start = Low(r.y);
  if (!Executing(f)) return;
  FlushStream(f, err);
  if (!Going(err) || !OpenStream(f, err)) return;
  if (f.spooled)
    SendZarnCode53Spooled(err);
  else
    SendZarnCode53(err);
}

void IntervalArm(RunFrame& f, const ProgramRecord& r, int16_t&) {
  // The record names the relays by set bits, while the outputs count a clear bit as on, hence the
  // complement: param1 4 gives 251. Disarming takes param1 as it is.
  gZarnIntervalMask = static_cast<int16_t>(255 - r.param1);
  // With dosing on the state is not armed here, although the mask above is already taken over.
  if (Executing(f) && gDosingMode == 0) gZarnCycleOutputState = 4;
}
void IntervalDisarm(RunFrame& f, const ProgramRecord& r, int16_t&) {
  gZarnIntervalMask = r.param1;
  if (Executing(f)) gZarnCycleOutputState = 0;
}
void IntervalOn(RunFrame& f, const ProgramRecord&, int16_t& err) {
  if (Executing(f) && OpenStream(f, err)) IntervalSwitch(f, 2, err);
}
void IntervalOff(RunFrame& f, const ProgramRecord&, int16_t& err) {
  if (Executing(f) && OpenStream(f, err)) IntervalSwitch(f, 1, err);
}

void DosingSettings(RunFrame&, const ProgramRecord& r, int16_t&) {
  // Dosing stays on until code 326 or the reset of the modal values. Code 326 clears only this
  // mode; the masks and times keep their last values.
  gDosingMode = -1;
  gDosingRelayMask = r.param2;
  gDosingWait = r.param3;
  gDosingOptions = r.param1;
  gSuckBackRelayMask = r.param4;
  gDosingOffWait = r.param5;
  gSuckBackDuration = r.param6;
  gSuckBackRetract = r.axisMask;
}
void DosingOff(RunFrame&, const ProgramRecord&, int16_t&) { gDosingMode = 0; }

void Move62(RunFrame& f, const ProgramRecord&, int16_t& err) {
  if (!Executing(f) || !CloseStream(f, err)) return;
  RunZarnMove62(err);
}

// The zero is taken from where U stands at this moment. A second pass after a stop could find U
// elsewhere, which is why kRunAgainRows has 501 as a state in force.
void UZero(RunFrame&, const ProgramRecord&, int16_t&) { gWorkZeroU = gZarnMachinePos[3]; }

void Helix(RunFrame&, const ProgramRecord& r, int16_t&) {
  gCurrentHelixOn = r.param1;
  gCurrentHelixPercent = r.param2;
}

void DepthBlock(RunFrame& f, const ProgramRecord& r, int16_t& err) {
  // For these codes the record's feed is not taken as the modal feed, which keeps its value for
  // the records after the block.
  if (r.code != 338 && r.code != 396 && r.code != 397 && r.code != 398 && r.code != 400 && r.code != 498 &&
      r.code != 598 && r.code != 698 && r.code != 696)
    Feed(r);
  // The block's retract, plunge and output switches are streamed in a
  // spooled run: the stream must be open before the first of them, also
  // where the block is the program's first motion.
  if (Executing(f) && !OpenStream(f, err)) return;
  // Called without execution as well, so the block is also worked through in a search; no stream
  // is opened for it then.
  RunDepthBlockRecord(f, err);
}

void Nothing(RunFrame&, const ProgramRecord&, int16_t&) {}

// One row per code of kCommandCodes, in its order. A code whose row is
// kSkipped is passed over: it asks nothing of the machine.
struct CodeRow {
  int16_t code;
  Row handler;
};
// HandlerOfCode gives this null back, and the dispatch passes the record with err unchanged.
constexpr Row kSkipped = nullptr;

// The template arguments of Cycle are, in order: feed taken even when 0, resume mark set, feed
// shown. A wrong second one changes where a linked program is taken up after a stop.
constexpr CodeRow kRows[] = {
    {0, Move},
    {1, Move},
    {2, StepArc},
    {3, StepArc},
    {20, Jump},
    {21, kSkipped},  // the tool-change program's flag jump; no run list holds it
    {22, Call},
    {24, LoopStart},
    {36, Nothing},
    {37, Nothing},
    {54, ZeroPoint},
    {60, EngraveSettings},
    {61, Cycle<false, false, false>},
    {74, DirectOp<MoveToWorkZeroPoint>},
    {76, Reference},
    {77, DirectOp<MoveToUnclampPosition>},
    {79, PositionRecord},
    {81, CycleValues},
    {85, Cycle<false, false, true>},
    {87, CycleValues},
    {88, CycleValues},
    {89, CycleValues},
    {90, Absolute},
    {91, Relative},
    {93, RunProtocolTextRecord},
    {94, RunProtocolPrefixRecord},
    {95, RunCheckValueRecord},
    {96, RunZDeviationRecord},
    {98, LoopEnd},
    {99, Return},
    {100, kSkipped},  // M00 stops nothing on the machine: M01 and M05 are the halts
    {101, ReturnKey},
    {102, SpindleStop},
    {103, SpindleOn},
    {104, SpindleOn},
    {105, HaltAtRecord},  // M05: its rows of the halts' list
    {106, ToolChange},
    {110, Outputs},
    {115, WaitForSwitch},
    {116, RunProbePointRecord},
    {117, RunProbePointRecord},
    {120, AllRelaysOff},
    {125, Analogue},
    {130, Dwell},
    {135, WaitUntil},
    {145, BitMask239},
    {154, SensorOp<MeasureToolLengthAtTaughtPoint>},
    {170, ProbeOff},
    {171, ProbeOn},
    {198, SensorOp<RunToolLengthMeasurement>},
    {201, SwitchPointLine},
    {202, ArcRecord},
    {203, ArcRecord},
    {204, SyncMove},
    {260, EngraveRecordSettings},
    {261, Cycle<false, false, false>},
    {281, CycleValues},
    {300, Cycle<false, true, false>},
    {301, Cycle<false, true, false>},
    {302, Cycle<false, true, false>},
    {304, Cycle<false, true, false>},
    {305, Cycle<false, true, false>},
    {306, Cycle<false, true, false>},
    {307, Cycle<false, true, false>},
    {309, IntervalTimes},
    {310, IntervalArm},
    {311, IntervalDisarm},
    {312, DepthBlock},
    {313, DepthBlock},
    {314, DosingSettings},
    {315, OutputWord},
    {316, Cycle<false, true, false>},
    {317, Cycle<false, true, false>},
    {318, Cycle<false, true, false>},
    {319, Cycle<false, false, false>},
    {320, Cycle<false, false, false>},
    {321, Cycle<false, true, false>},
    {322, IntervalOn},
    {323, IntervalOff},
    {324, DepthBlock},
    {325, IntervalTimes},
    {326, DosingOff},
    {334, DepthBlock},
    {338, DepthBlock},
    {361, Cycle<true, false, false>},
    {381, DepthBlock},
    {396, DepthBlock},
    {397, DepthBlock},
    {398, DepthBlock},
    {400, DepthBlock},
    {410, SpindleRelay},
    {411, SpindleRelay},
    {424, DepthBlock},
    {498, DepthBlock},
    {500, Move62},
    {501, UZero},
    {524, DepthBlock},
    {598, DepthBlock},
    {624, DepthBlock},
    {696, DepthBlock},
    {697, Helix},
    {698, DepthBlock},
    {700, Cycle<false, false, true>},
    {800, Cycle<false, false, false>},
    {2054, SelectZero},
};
// A code in the list of record codes without a row here stops the build; a code that needs no
// action still needs its row, with Nothing or kSkipped.
static_assert(EveryCodeHasItsRow<CodeWithoutRow(kRows)>());

}  // namespace

// Both conditions are needed: an abort by the user leaves err at 0, so a handler that tests err
// alone would go on after it.
bool Going(int16_t err) { return err == 0 && gZarnAbortRequested == 0; }

// Starts a stream only when none is open, so consecutive records share one. The result is Going in
// the direct run too, which lets the handlers use the call as their one gate before they drive the
// machine.
bool OpenStream(RunFrame& f, int16_t& err) {
  if (f.spooled && !gSpoolStreamOpen) StartZarnSpool(err);
  return Going(err);
}

// The counterpart, needed before anything that is commanded directly or waits for the operator.
// True means that the caller may go on, not that a stream was closed.
bool CloseStream(RunFrame& f, int16_t& err) {
  if (f.spooled && gSpoolStreamOpen) FinishZarnSpool(err);
  return Going(err);
}

// Acts only in a spooled run with the newest capability and an active look-ahead. It reports
// through err alone, so callers ask Going afterwards.
void FlushStream(RunFrame& f, int16_t& err) {
  if (f.spooled && ZarnHas(kCapNewest) && gLookAheadActive != 0) FlushZarnLookAhead(err);
}

// Only a feed of exactly 1000 on a controller without the intermediate capability goes back to the
// feed the run started with; any other modal feed survives the halt or tool change.
void ResetRunFeed(const RunFrame& f) {
  if (gZarnFeed == 1000.0f && !ZarnHas(kCapIntermediate)) gZarnFeed = f.ctx.startFeed;
}

// Request 1 switches the interval output off, request 2 on. The port carries it out, so the
// handlers need not tell the direct run from the spooled one.
void IntervalSwitch(RunFrame& f, int16_t request, int16_t& err) { f.port->IntervalRequest(request, err); }

void ShowStepButtons(RunFrame& f, bool single, bool shown) {
  ManualControlView& view = ZarnManualView();
  const std::string v = shown ? "-1" : "0";
  const char* const controls[2][3] = {{"lblLauf", "cmdZarnF7", "cmdZarnF8"}, {"lblEinzel", "cmdZarnF5", "cmdZarnF6"}};
  // Remembered for PauseRunAtHalt, which shows again after a halt what was shown before it.
  f.stepButtons[single ? 1 : 0] = shown;
  for (const char* control : controls[single ? 1 : 0]) {
    view.SetControlText(std::string(control) + ".Visible", v);
    // Enabled is written only when the controls are shown; hiding them leaves it alone.
    if (shown) view.SetControlText(std::string(control) + ".Enabled", v);
  }
}

void PauseRunAtHalt(RunFrame& f, RunHalt halt) {
  PauseProgramForManualControl(halt);
  // The pause gave the window back disabled for the run, these buttons
  // with it: a user who steps with the mouse needs them at the next wait.
  if (gZarnAbortRequested != 0) return;
  // Only the groups that were visible before the halt come back. After an abort this is not
  // reached, since no further step will be waited for.
  for (bool single : {false, true})
    if (f.stepButtons[single ? 1 : 0]) ShowStepButtons(f, single, true);
}

// Puts the modal values back to their defaults, so that dosing, probe, relative mode or helix of
// an earlier run do not reach into the next. The feed and the engraving depth, angle and heights
// are not among them and keep their values.
void ResetRunModalValues() {
  gEngraveFont = gDefaultStrokeFont;
  gEngraveSpacing = 20;
  gZarnToolOutputState = 0;
  gZarnCycleOutputState = 0;
  gZarnCode53Width = 1;
  gZarnCode53Start = 90;
  gDosingMode = 0;
  gDosingRelayMask = gDosingWait = gDosingOptions = 0;
  gSuckBackRelayMask = gDosingOffWait = gSuckBackDuration = 0;
  gSuckBackRetract = 0;
  gZarnAnalogValue = 0;
  gProbeActive = 0;
  gCyclePointU = 0;
  gCycleParamJ = 1;
  gRelativeMode = 0;
  gCurrentHelixOn = 0;
  gCurrentHelixPercent = 100;
}

// Runs the one record the frame holds in f.record. Handlers report through err and may move the
// frame's record index, so the record loop must read the index again afterwards. err must be 0 at
// the call, since Going would otherwise stop the handler before it acts.
void DispatchProgramRecord(RunFrame& f, int16_t& err) {
  const ProgramRecord& r = f.record;
  // A record the halts' list names for this kind of run halts it by its
  // row, whatever its code's row says.
  if (RunHaltOfRecord(r.code, f.spooled) != nullptr) {
    HaltAtRecord(f, r, err);
    return;
  }
  if (Row row = HandlerOfCode(kRows, r.code)) row(f, r, err);
}
