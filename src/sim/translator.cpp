// The program-list translator: pass set-up, copy loops, the record loop with
// its command frame and test-mode waits, and the run end.
#include "sim/translator.h"

#include <algorithm>
#include <cmath>

#include "cam/linker/state.h"
#include "core/geometry/stroke_font_state.h"
#include "core/mode_state.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/state.h"
#include "sim/cycles.h"
#include "sim/cycles/cycle_frame.h"
#include "sim/din_output.h"
#include "sim/displays.h"
#include "sim/moves.h"
#include "sim/sim_clock.h"
#include "sim/state.h"
#include "sim/views.h"
#include "view3d/toolpath_model.h"

namespace {

// The four values run downwards without a gap from -63 to -66, and TestModeWaits relies on that:
// its range check from kChoiceRun to kChoiceWith covers exactly these four.
constexpr int16_t kChoiceWith = -63, kChoiceWithout = -64, kChoiceStep = -65, kChoiceRun = -66;
constexpr int16_t kButtonsAll = 0xff, kF5 = 1, kF6 = 2, kF7 = 4, kF8 = 8;

bool EditorMode() { return gMainWindowMode == 2; }

// Replaces the first occurrence only. The fixed length 2 fits marks such as "%1"; a text without
// the mark comes back unchanged.
std::string Replace(std::string text, const char* mark, const std::string& by) {
  const size_t at = text.find(mark);
  if (at != std::string::npos) text.replace(at, 2, by);
  return text;
}

// The part number carries its kind in its range: 12 gives part 12, 3000 gives layer 3 (3000 /
// 1000) with "0" as the part, and 10005 gives part 1005 (10005 - 9000).
std::string PartText(int32_t part) {
  if (part < 1000) return Replace(LoadResText(texts::kPartNumber), "%1", std::to_string(part));
  if (part <= 9999)
    return Replace(Replace(LoadResText(texts::kPartNumberLayer), "%1", "0"), "%2", std::to_string(part / 1000));
  return Replace(LoadResText(texts::kPartNumber), "%1", std::to_string(part - 9000));
}

// A source line as the command frame shows it: trimmed, leading tabs gone,
// cut before its first tab, or before its comment.
std::string CommandLineText(int32_t line) {
  // Line numbers count from 1, so 0 and numbers past the end give an empty text instead of an
  // access outside the vector.
  if (line < 1 || static_cast<size_t>(line) > gSimCncLines.size()) return {};
  std::string s = gSimCncLines[static_cast<size_t>(line - 1)];
  auto trim = [](std::string& t) {
    const size_t a = t.find_first_not_of(' ');
    if (a == std::string::npos) {
      t.clear();
      return;
    }
    t = t.substr(a, t.find_last_not_of(' ') - a + 1);
  };
  // Spaces go before tabs, so that tabs standing behind leading spaces are found at the start of
  // the text.
  trim(s);
  s.erase(0, s.find_first_not_of('\t') == std::string::npos ? s.size() : s.find_first_not_of('\t'));
  const size_t tab = s.find('\t');
  // The semicolon is looked for only in a text without a tab: "G1 X5;note" becomes "G1 X5", and
  // "G1 X5\tnote" is already cut at the tab.
  if (tab != std::string::npos) s.erase(tab);
  else if (s.find(';') != std::string::npos) s.erase(s.find(';'));
  return s;
}

// In the editor the frame shows the previous, current and following source lines; otherwise just
// the part text in the middle row. The caller keeps previous from record to record, and it moves
// on here, so call this once per record played.
void ShowCommandFrame(SimPass& pass, const ProgramRecord& rec, std::string& previous) {
  if (EditorMode()) {
    const std::string current = CommandLineText(rec.stepNo);
    std::string following;
    ProgramRecord next;
    int16_t ignored = 0;
    // Looking ahead uses its own result variable, so a failed read at the end of the list leaves
    // the third row empty and does not end the run. A line beyond the closing record's is left out
    // too.
    if (ReadSimRecord(pass.current + 1, next, ignored) && next.stepNo <= pass.lastLine)
      following = CommandLineText(next.stepNo);
    // The old text has to be saved before previous takes the current one, or the first row would
    // repeat the middle row.
    const std::string before = previous;
    previous = current;
    const int32_t line = rec.stepNo;
    EditSimDisplay([&](SimDisplay& d) {
      d.commandLines = {before, current, following};
      d.cncLine = line;
    });
    return;
  }
  const std::string text = PartText(rec.stepNo);
  EditSimDisplay([&](SimDisplay& d) { d.commandLines = {std::string(), text, std::string()}; });
}

// Each button has a second bit four places higher that is switched with it: hiding F7 and F8 (4 +
// 8 = 12) clears 12 and 192. Hiding is applied last and wins over showing the same button.
void SetButtons(int16_t show, int16_t hide) {
  EditSimDisplay([&](SimDisplay& d) {
    d.runModeButtons = static_cast<int16_t>((d.runModeButtons | show | (show << 4)) & ~(hide | (hide << 4)));
  });
}

// The waits of a test run before a record; false when the record is not
// to be dispatched (passed over in the editor, or the run stopped).
bool TestModeWaits(SimPass& pass, const ProgramRecord& rec, int16_t& result) {
  // In the editor every record counts as a new part. Otherwise a wait needs a number above the
  // last one waited for, so further records of the same part, or a jump back to a lower one, run
  // through without asking.
  const bool newPart = EditorMode() || rec.stepNo > pass.lastPart;
  if (gRunTestMode == 0 || !newPart) return true;
  // Used by the choices that play the part. By then lastPart already holds the number of the
  // waiting record, so the comparison with 1 means that part 1 restores no outputs.
  auto resume = [&] {
    if (!EditorMode()) {
      pass.execute = true;
      if (pass.lastPart != 1) RestoreSimOutputsAtResume(result);
    }
  };
  // Step mode waits with its own, shorter set of answers: run on, leave step mode, or 0 to play
  // this part and wait again at the next. Any other answer stops the run.
  if (gRunStepMode != 0) {
    SetSimMessages(LoadResText(texts::kTableSimulationWaits), "");
    int16_t choice = 0;
    WaitForSimUserInput(choice);
    gSimOperatorChoice = choice;
    SetSimMessages(LoadResText(texts::kRunning), "");
    if (gSimAbortRequested != 0) return true;
    if (choice == kChoiceRun) {
      gRunTestMode = 0;
      gRunStepMode = 0;
      pass.lastPart = rec.stepNo;
      if (!EditorMode()) {
        pass.execute = true;
        RestoreSimOutputsAtResume(result);
      }
      SetButtons(0, kF7 | kF8);
      return true;
    }
    // Leaving step mode does not play the record yet. Control falls through to the second wait
    // below, where the operator decides about this same part with F5 and F6 shown again.
    if (choice == kChoiceStep) {
      gRunStepMode = 0;
      SetButtons(kF5 | kF6, 0);
    } else if (choice == 0) {
      pass.lastPart = rec.stepNo;
      return true;
    } else {
      StopSimulationByUser();
      return true;
    }
  }
  if (gRunTestMode == 0 || gRunStepMode != 0) return true;
  // Set before the wait, because resume reads it and because the part must not ask again at its
  // next record, whatever the answer.
  pass.lastPart = rec.stepNo;
  SetSimMessages(LoadResText(texts::kTableSimulationWaits), "");
  int16_t choice = 0;
  WaitForSimUserInput(choice);
  gSimOperatorChoice = choice;
  if (choice >= kChoiceRun && choice <= kChoiceWith) SetSimMessages(LoadResText(texts::kRunning), "");
  switch (choice) {
    case kChoiceRun:
      gRunTestMode = 0;
      gRunStepMode = 0;
      resume();
      return true;
    case kChoiceStep:
      SetButtons(0, kF5 | kF6);
      // From here on the next new part takes the step mode branch above instead of this wait.
      gRunStepMode = -1;
      resume();
      return true;
    case kChoiceWithout:
      // Passing over differs by mode: the editor skips the dispatch of this one record, while
      // otherwise the record is still dispatched with execute false, which stays so until a later
      // choice sets it again.
      if (EditorMode()) return false;
      pass.execute = false;
      return true;
    case kChoiceWith:
      resume();
      return true;
    default:
      if (gSimAbortRequested == 0) StopSimulationByUser();
      return false;
  }
}

// Puts the modal state back to its start values before every workpiece copy, so that nothing set
// by one copy carries into the next. endRetract and retract are left alone on purpose of the later
// passes and the closing moves.
void InitPass(SimPass& pass, int16_t& result) {
  gSimTextFont = gDefaultStrokeFont;
  gSimTextSize = 20;
  gSimMotionMode = 0;
  gSimIntervalPhase = 0;
  gSimIntervalOnTime = 1;
  gSimIntervalOffTime = 90;
  gSimDispenseOn = 0;
  gSimDispenseMask = 0;
  gSimDispenseOnPause = 0;
  ResetSimDinMemory();
  gSimSuckBackOn = gSimSuckBackMask = gSimSuckBackPulse = gSimSuckBackPause = 0;
  gSimSuckBackLift = 0;
  gSimAnalogOut = 0;
  gSimAnalogLevel = 0;
  gSimCycleAngle = 0;
  gSimMillingDirection = 1;
  gSimHelixOn = 0;
  gSimHelixPercent = 100;
  gSimPathColour = kSimPalette12;
  pass.callLevel = pass.loopLevel = 0;
  pass.depthLoop = SimDepthLoop{};
  pass.divide = SimUDivide{};
  // Coded arcs step in the list's steps: 1.0 when the list was linked for an
  // export or a recording.
  for (size_t a = 0; a < 4; ++a) gSimAxisResolution[a] = LinkAxisResolution(a);
  pass.ended = false;
  result = 0;
  gSimAbortRequested = 0;
  pass.execute = true;
  pass.lastPart = 0;
  pass.next = 0;
  // On the first pass endRetract is still false and the list starts at record 0. Once a pass has
  // seen code 400, later copies start at record 1 and in absolute mode.
  if (!EditorMode() && pass.endRetract) {
    gSimRelative = 0;
    pass.next = 1;
  }
  ProgramRecord rec;
  // lastLine limits the look-ahead in ShowCommandFrame. A failed read sets result, and the caller
  // then does not enter the record loop.
  if (gProgramLastIndex >= 0 && ReadSimRecord(gProgramLastIndex, rec, result)) pass.lastLine = rec.stepNo;
  if (result == 0 && !EditorMode() && ReadSimRecord(1, rec, result)) gSimSafeZ = rec.z;
}

// Plays one pass: read, show, wait, dispatch, advance, then check for a stop. It ends on an error
// in result, an abort, a closed program (pass.ended) or the end of the list.
void RecordLoop(SimPass& pass, int16_t& result) {
  std::string previous;
  ProgramRecord rec;
  while (result == 0) {
    // A list without its closing record ends after its last record.
    if (gProgramLastIndex >= 0 && pass.next > gProgramLastIndex) break;
    if (!ReadSimRecord(pass.next, rec, result)) break;
    pass.current = pass.next;
    // The frame is filled before the waits, so the operator sees the record the question is about.
    ShowCommandFrame(pass, rec, previous);
    bool dispatch = TestModeWaits(pass, rec, result);
    if (result != 0) break;
    if (dispatch || gSimAbortRequested != 0) {
      if (dispatch) DispatchSimRecord(pass, rec, result);
    }
    if (gSimAbortRequested != -1) {
      // The step forward comes after the dispatch, so a jump made there continues one record
      // later: with next set to 11, record 12 is read next. An abort of -1 leaves next on the
      // interrupted record.
      if (result == 0) ++pass.next;
      if (EditorMode() && gRunTestMode != 0 && pass.next > gProgramLastIndex) StopSimulationByUser();
    }
    PollSimStop();
    // The machine's time for the run so far, in whole seconds as it grows;
    // the end shows the run's total.
    const int32_t seconds = static_cast<int32_t>(gSimRunSeconds);
    // The display is touched only when the whole second changes. The caller sets secondsShown to
    // -1, so even 0 seconds is shown once.
    if (seconds != pass.secondsShown) {
      pass.secondsShown = seconds;
      ShowSimRunTime(seconds);
    }
    // An output error ends the run as an abort; result stays 0 here, so the caller records no
    // error line for it.
    if (SimDinActive() && SimDinError() != 0) gSimAbortRequested = -1;
    if (result != 0 || gSimAbortRequested != 0 || pass.ended) break;
  }
}

// Moves the zero point to the next column, limits 0 and the full travel included. Outside them
// result becomes 20 and nothing is moved. The pixel offset follows by the difference: from 1000 to
// 1500 at scale 0.1 it grows by 50.
bool ShiftColumn(int32_t base, int32_t& next, int16_t& result) {
  if (next < 0 || next > gTableTravel[0]) {
    result = 20;
    return false;
  }
  gSimZeroPixelX = static_cast<int16_t>(gSimZeroPixelX + SimRound((next - base) * gSimScaleXY));
  gSimZeroX = next;
  return true;
}

}  // namespace

// Gives the caller a copy, so changing rec does not change the store. result is written on failure
// only and never cleared, so it must be 0 beforehand.
bool ReadSimRecord(int32_t index, ProgramRecord& rec, int16_t& result) {
  ProgramRecord* r = SeekStoreRecord(gProgramStore, index);
  if (r == nullptr) {
    result = -1;
    return false;
  }
  rec = *r;
  return true;
}

// Plays the list once per copy, and the copy counts are additional pieces: 2 in X and 1 in Y give
// 3 columns by 2 rows, 6 passes. The X and Y zero moves between passes and is put back after the
// last one.
void TranslateProgramList(int16_t& result) {
  SimPass pass;
  if (gSimRecord3D == -1) AddView3DZeroPoint(gSimZeroX, gSimZeroY, gSimZeroZ);
  const int16_t copiesX = gWorkpieceCopies[0], copiesY = gWorkpieceCopies[1];
  const int32_t keptZeroX = gSimZeroX, keptZeroY = gSimZeroY;
  const int16_t keptPixelX = gSimZeroPixelX, keptPixelY = gSimZeroPixelY;
  gSimRunActive = -1;
  gSimSpindleOn = 0;
  gSimSpindleAxisSpeed = 0;
  gSimRunSeconds = 0;
  bool stop = false;
  for (int32_t row = 0; row <= copiesY && !stop; ++row) {
    const int32_t rowBase = gSimZeroY;
    for (int32_t column = 0; column <= copiesX && !stop; ++column) {
      const int32_t columnBase = gSimZeroX;
      InitPass(pass, result);
      pass.secondsShown = -1;
      if (result == 0) RecordLoop(pass, result);
      // A pass that ends inside a turning or U depth loop gets its Z zero back.
      CloseSimDepthLoopShift(pass);
      if (result != 0) {
        gSimErrorLine = 0;
        gSimErrorIndex = -1;
        ProgramRecord rec;
        int16_t ignored = 0;
        if (ReadSimRecord(pass.current, rec, ignored)) {
          gSimErrorLine = rec.stepNo;
          gSimErrorIndex = pass.current;
        }
        stop = true;
        break;
      }
      if (gSimAbortRequested != 0) {
        stop = true;
        break;
      }
      if (column < copiesX) {
        const int32_t step = gStepFactor * gWorkpieceCopyOffset[0];
        // Rows run alternately forwards and backwards to save the way back: with a step of 5000
        // from 1000, row 0 stands at 1000, 6000, 11000, and row 1 at 11000, 6000, 1000.
        int32_t next = (row % 2 == 0) ? columnBase + step : columnBase - step;
        if (!ShiftColumn(columnBase, next, result)) stop = true;
      } else if (row < copiesY) {
        const int32_t next = rowBase + gStepFactor * gWorkpieceCopyOffset[1];
        if (next < 0 || next > gTableTravel[1]) {
          result = 21;
          stop = true;
        } else {
          // The pixel offset is subtracted because the picture's y runs against the table's Y.
          gSimZeroPixelY = static_cast<int16_t>(gSimZeroPixelY - SimRound((next - rowBase) * gSimScaleXY));
          gSimZeroY = next;
        }
      }
    }
  }
  // Each axis is restored only if it had copies; without them its zero stays as the run left it.
  if (copiesX != 0) {
    gSimZeroX = keptZeroX;
    gSimZeroPixelX = keptPixelX;
  }
  if (copiesY != 0) {
    gSimZeroY = keptZeroY;
    gSimZeroPixelY = keptPixelY;
  }
  // After the last copy of a successful run: Z to the larger clearance, then X and Y, then Z to
  // the first clearance. With 500 and 2000 the Z targets are -2000 and -500, so the crossing
  // happens at the higher level.
  if (result == 0 && gSimAbortRequested == 0 && pass.endRetract && pass.execute) {
    int16_t err = 0;
    const int32_t highZ = std::max(pass.retract[3], pass.retract[4]);
    SimLinearMove(4, 0, 0, 0, 0, -highZ, err);
    if (err == 0 && gSimAbortRequested == 0) SimLinearMove(3, 0, 0, pass.retract[1], pass.retract[2], 0, err);
    if (err == 0 && gSimAbortRequested == 0) SimLinearMove(4, 0, 0, 0, 0, -pass.retract[3], err);
    if (err != 0) {
      result = err;
      // These moves belong to no record, so the error names the part kept in retract[0] and the
      // index stays -1.
      gSimErrorLine = pass.retract[0];
      gSimErrorIndex = -1;
    }
  }
  // An export starts its axes at -1, outside every travel, so that its first
  // move writes every word; an axis no move took (Y on a lathe) stands where
  // the run, and the simulation, start it.
  if (gSimDinOutput != 0) {
    int32_t* const pos[3] = {&gSimPosX, &gSimPosY, &gSimPosZ};
    for (int a = 0; a < 3; ++a)
      if (*pos[a] == -1) *pos[a] = SimStartPosition(a);
    UpdateSimPositionDisplay();
  }
  gSimRunActive = 0;
  // The total in whole seconds rounded up: cut down, the figure lost up to
  // a second of every run, short of the machine's time however exact the
  // seconds it adds up.
  ShowSimRunTime(static_cast<int32_t>(std::ceil(gSimRunSeconds - 1e-6)));
}

void WaitSimOperatorStop() {
  SimSignals& wakes = TheSimSignals();
  EditSimDisplay([](SimDisplay& d) {
    d.message1.clear();
    d.message2.clear();
    d.continueVisible = true;
  });
  // A key left over from before would otherwise end the wait at once.
  wakes.ClearContinueKey();
  for (;;) {
    // The generation is read before the key and the stop are checked. A signal arriving between
    // the checks and Wait then differs from seen and is not slept through.
    const uint64_t seen = wakes.Generation();
    const int16_t key = wakes.ContinueKey();
    if (key == 13 || key == 27) break;
    if (PollSimStop()) break;
    TheSimClock().Wait(wakes, seen, kSimNoDeadline, SimWaitKind::kOperator);
  }
  SimTrace("wait continue -> " + std::to_string(wakes.ContinueKey()));
  // Anything but Return stops the run, unless an abort is already set by the poll above.
  if (wakes.ContinueKey() != 13 && gSimAbortRequested == 0) StopSimulationByUser();
  wakes.ClearContinueKey();
  EditSimDisplay([](SimDisplay& d) { d.continueVisible = false; });
  SetSimMessages(LoadResText(texts::kRunning), LoadResText(texts::kCancelWithKeyOrClick));
}
