// The simulation run: window-side steps and the pass loop.
#include "sim/sim_run.h"

#include <algorithm>
#include <memory>
#include <string>

#include "cam/linker/lathe_driver.h"
#include "cam/linker/link_driver.h"
#include "cam/linker/link_zoom.h"
#include "cam/linker/state.h"
#include "core/drawing_state.h"
#include "core/geometry/stroke_font_state.h"
#include "core/mode_state.h"
#include "core/services/error_report.h"
#include "core/services/message_services.h"
#include "core/services/screen_saver.h"
#include "core/services/status_bar.h"
#include "core/services/ui_services.h"
#include "core/stores/record_slots.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/display/view_window.h"
#include "drawing/state.h"
#include "files/sim_file_dialog.h"
#include "files/state.h"
#include "machine/manual/manual_state.h"
#include "machine/params/params_state.h"
#include "machine/run/din_interpreter.h"
#include "machine/run/din_state.h"
#include "machine/run/program_run.h"
#include "machine/state.h"
#include "sim/din_output.h"
#include "sim/displays.h"
#include "sim/moves.h"
#include "sim/ports.h"
#include "sim/sim_boxes.h"
#include "sim/sim_clock.h"
#include "sim/sim_thread.h"
#include "sim/state.h"
#include "sim/translator.h"
#include "sim/views.h"
#include "view3d/toolpath_model.h"

namespace {

constexpr int16_t kErrorNoTechno = 59;

struct RunState {
  bool running = false;
  std::string keptTitle, keptPrompt;
  bool resolutionsReplaced = false;
  float keptViewScale = 0;
  int16_t error = 0;
  int32_t frameWidth = 0, frameHeight = 0;
  // The notes of an export's link, said in the export's box at its end.
  std::string exportLinkNotes;
  // Where the run stands while the user looks, and whether that is a modal
  // box or dialog of it (which the exit then closes).
  SimStop at = SimStop::kPassRunning;
  bool boxOpen = false;
};
RunState gRun;

bool EditorMode() { return gMainWindowMode == 2; }

void StartTableSimulation();
void BeginPass();
void EndRun();

// Runs show (a box or dialog of the run) with the run marked as standing
// there, so that the exit knows what it closes.
template <class Show>
auto InBox(SimStop stop, Show show) {
  gRun.at = stop;
  gRun.boxOpen = true;
  struct Back {
    ~Back() {
      gRun.boxOpen = false;
      gRun.at = SimStop::kPassRunning;
    }
  } back;
  return show();
}

void PictureBounds() {
  int32_t yxW = 0, yxH = 0, zxW = 0, zxH = 0, yzW = 0, yzH = 0;
  SimHost& host = SimWindow();
  host.ViewSize(kSimViewYX, yxW, yxH);
  host.ViewSize(kSimViewZX, zxW, zxH);
  host.ViewSize(kSimViewYZ, yzW, yzH);
  SetSimPictureBounds(yxW, yxH, zxH, yzW);
  for (int16_t v = 0; v < 3; ++v) gSimViewDevices[static_cast<size_t>(v)] = host.View(v);
}

void TableSetup() {
  SetupSimViewTable();
  if (!EditorMode()) RelayoutDrawFrame();
}

bool AnyResolutionNotOne() {
  return gAxisTravelPerStep[0] != 1.0f || gAxisTravelPerStep[1] != 1.0f || gAxisTravelPerStep[2] != 1.0f;
}

void RestoreResolutions() {
  if (!gRun.resolutionsReplaced) return;
  gProgramOutdated = -1;
  gLinkUnitResolution = false;
  gRun.resolutionsReplaced = false;
}

// The first axis a travel error names (0 X, 1 Y, 2 Z, 3 U; machine axes).
int TravelErrorAxis(int16_t error) {
  const int bits = error >= 132 ? error - 124 : error;
  for (int axis = 0; axis < 4; ++axis)
    if (bits & (1 << axis)) return axis;
  return 0;
}

// What a travel error of the simulation says beside the controller's text:
// where it stopped, and what to change. The simulation moves on its own zero
// point, so that is the first thing to look at; on a lathe the X zero lies on
// the turning axis and stays there.
std::string SimTravelRemedy(int16_t error) {
  const int axis = TravelErrorAxis(error);
  const bool lathe = gMachineIsLathe != 0;
  const std::string window = LoadResText(texts::kWorkZeroSimulation);
  static constexpr int32_t kFields[3] = {texts::kXAxisSpaced, texts::kYAxisSpaced, texts::kZAxisSpaced};
  if (axis == 3) return {};
  const std::string field = LoadResText(kFields[axis]);
  if (lathe && axis == 2) return FormatResText2(texts::kSimTravelLatheX, window, field);
  // The axis as the window names it: on a lathe the turning axis is Z.
  const char* name = lathe ? (axis == 0 ? "Z" : "Y") : (axis == 0 ? "X" : axis == 1 ? "Y" : "Z");
  return FormatResTextN(texts::kSimTravelRemedy,
                        {name, window, field, lathe && axis == 0 ? LoadResText(texts::kSimTravelLatheTurningAxis) : ""});
}

std::string SimErrorPlace() {
  ProgramRecord r;
  r.stepNo = gSimErrorLine;
  return RunTravelPlace(r, gSimErrorIndex, !EditorMode() && gProgramFromDinText == 0);
}

void ReportRunError(int16_t error) {
  const bool travel = IsTravelError(error) && gSimErrorLine > 0;
  if (EditorMode() && gSimErrorLine > 0) SimWindow().MarkCncLine(gSimErrorLine, true);
  if (travel)
    ReportControllerError(error, SimErrorPlace(), SimTravelRemedy(error));
  else
    ReportControllerError(error);
  if (EditorMode() && gSimErrorLine > 0) SimWindow().MarkCncLine(gSimErrorLine, false);
}

void TakeFrameSize() {
  gRun.frameWidth = gFrameWidthPx;
  gRun.frameHeight = gFrameHeightPx;
}

// Turning: the drawing view shows the table along the turning axis and the
// stock with 5 mm to spare on both sides of it.
void ShowLatheWorkingArea() {
  const int32_t r = gStockOuterRadius + 500;
  ViewRecord& v = gViewStack[2];
  if ((gLatheFlags & 1) == 0) {
    v.left = -gWorkpieceZeroX;
    v.right = SimRound(gWorkAreaWidth) - gWorkpieceZeroX;
    v.bottom = -r;
    v.top = r;
  } else {
    v.left = -r;
    v.right = r;
    v.bottom = -gWorkpieceZeroY;
    v.top = SimRound(gWorkAreaHeight) - gWorkpieceZeroY;
  }
  ZoomToViewWindow(1);
}

void Rebuild(int16_t& error) {
  if (gProgramOutdated == 0) return;
  const int32_t ox = gSimOffsetX, oy = gSimOffsetY, oz = gSimOffsetZ;
  if (EditorMode()) {
    SetSimMessages(LoadResText(texts::kPleaseWait), LoadResText(texts::kCompileAndLinkProgram));
    std::string text = SimWindow().CncEditorText();
    InterpretCncProgram(text, error);
    if (error != 0) gSimErrorLine = gRunErrorLine;
  } else {
    SetSimMessages(LoadResText(texts::kPleaseWait), LoadResText(texts::kCompileAndLinkDrawing));
    if (gLatheMode != 0) {
      // An export says its link's notes in its own box, with what it left out:
      // one box, not the link's and then the export's.
      gLinkNotesHeld = gSimDinOutput != 0;
      LinkLatheDrawingToProgram(error);
      gLinkNotesHeld = false;
      if (gSimDinOutput != 0 && error == 0) gRun.exportLinkNotes = LinkNotesText();
    }
    TakeFrameSize();
  }
  gSimOffsetX = ox;
  gSimOffsetY = oy;
  gSimOffsetZ = oz;
}

void PrepareAndRunSimulation() {
  gRunTestMode = 0;
  // The editor line of an earlier run is not this run's: a drawing's run
  // selects no editor line, an editor run selects its own from the first.
  EditSimDisplay([](SimDisplay& d) {
    d.commandLines = {};
    d.cncLine = 0;
  });
  gSimZeroZ = gSimZeroPoint[2] * gStepFactor;
  if (gSimDinOutput != 0) {
    gSimPosX = gSimPosY = gSimPosZ = -1;
  } else {
    gSimPosX = SimStartPosition(0);
    gSimPosY = SimStartPosition(1);
    gSimPosZ = SimStartPosition(2);
  }
  gSimRelays = 255;
  gRun.error = 0;
  gRun.exportLinkNotes.clear();
  gSimColorAir = kSimPalette10;
  gSimColorMarker = kSimPalette3;
  gSimPathColour = kSimPalette12;
  TakeFrameSize();
  if (!EditorMode()) {
    if (gLatheMode != 0) {
      ShowLatheWorkingArea();
    } else {
      RelayoutDrawFrame();
    }
    TakeFrameSize();
  }
  UpdateSimPositionDisplay();
  const bool buttons = gSimRecord3D == 0 && gTestMode != 0;
  EditSimDisplay([&](SimDisplay& d) { d.runModeButtons = buttons ? 0x0f : 0; });
  gSimDinLastRelays = gSimRelays;
  InBox(SimStop::kLinkBox, [] { Rebuild(gRun.error); });
  SimWindow().ShowSimulationWindow(true);
  gRun.keptViewScale = gViewScale;
  gViewScale = gFullViewScale;
  BeginPass();
}

// The recorded tool path goes to the 3D view once the run ended without an
// error or a stop; the run ends when the view is closed.
void HandOverToolPath3D() {
  SetSimMessages(LoadResText(texts::kPleaseWait), LoadResText(texts::kPreparingData));
  ToolPath3DView& view = ToolPath3DViewPort().Get();
  int32_t width = 0, height = 0;
  view.PictureSize(width, height);
  PrepareView3DModel(width, height);
  gSimWaitReply = 0;
  SimWindow().HideSimulationWindow();
  gRun.at = SimStop::kToolPath3DView;
  view.Show([] {
    if (!gRun.running || gRun.at != SimStop::kToolPath3DView) return;
    gSimWaitReply = 0;
    ClearView3DModel();
    EndRun();
  });
}

void BeginPass() {
  ClearSimPictures();
  if (gRun.error != 0 || gZarnLeaving) {
    if (!gZarnLeaving) InBox(SimStop::kRunErrorBox, [] { ReportRunError(gRun.error); });
    gProgramOutdated = -1;
    if (!EditorMode()) gViewScale = gRun.keptViewScale;
    EndRun();
    return;
  }
  gRunTestMode = gSimRecord3D != 0 ? 0 : gTestMode;
  gProgramOutdated = gRun.resolutionsReplaced ? -1 : 0;
  InitSimRunDefaults();
  UpdateSimFeedDisplay();
  SetupSimPictures();
  gSimCurrentZeroX = gSimPosX;
  gSimCurrentZeroY = gSimPosY;
  gSimCurrentZeroZ = gSimPosZ;
  gRunStepMode = 0;
  if (gRunTestMode != 0) EditSimDisplay([](SimDisplay& d) { d.runModeButtons |= 0xf0; });
  else SetSimMessages(LoadResText(texts::kRunning), LoadResText(texts::kCancelWithKeyOrClick));
  if (gSimRecord3D == 0 && !(gLatheMode != 0 && gMachineIsLathe != 0)) {
    const int16_t answer = InBox(SimStop::kZAxisQuestion, [] {
      return Ui().MessageBox(LoadResText(texts::kWithZAxis), kMbYesNoCancel, LoadResText(texts::kProgramRun));
    });
    if (answer == kAnswerCancel || gZarnLeaving) {
      EndRun();
      return;
    }
    if (answer == kAnswerNo) gSimWithZAxis = 0;
  }
  UpdateSimFeedDisplay();
  gSimAbortRequested = 0;
  TheSimSignals().Reset();
  const bool din = gSimDinOutput != 0 && gMainWindowMode == 1;
  if (din) {
    int16_t kind = 1, save = -1, cancelled = 0;
    std::string path = ProposedSimDinPath();
    InBox(SimStop::kDinFileDialog, [&] { ShowFileDialogForPath(kind, save, path, cancelled); });
    if (cancelled != 0 || gZarnLeaving) {
      gSimAbortRequested = -1;
      EndRun();
      return;
    }
    gSimDinPath = path;
  }
  // The job closes the file at the run end, before the window switches the
  // relays off; its write error comes back beside the result.
  if (gSimRecord3D == -1) ClearView3DModel();
  auto dinError = std::make_shared<int16_t>(0);
  auto dinNote = std::make_shared<std::string>();
  auto job = [din, dinError, dinNote]() -> int16_t {
    int16_t result = 0;
    if (din && OpenSimDinFile()) TranslateProgramList(result);
    else if (!din) TranslateProgramList(result);
    if (din) {
      *dinNote = SimDinHeldThreadsNote();
      *dinError = CloseSimDinFile();
    }
    return result;
  };
  auto done = [dinError, dinNote](int16_t result) {
    DrawSimFinalMarker();
    UpdateSimFeedDisplay();
    gSimRelays = 255;
    UpdateSimRelayDisplay();
    NormaliseSimPosition();
    gSimMotionMode = static_cast<int16_t>(gSimMotionMode & ~3);
    SetSimMessages("", "");
    // A pass the exit stopped says nothing and asks nothing: the exit's own
    // question follows, alone.
    if (gZarnLeaving || !gRun.running) {
      EndRun();
      return;
    }
    if (*dinError != 0) {
      InBox(SimStop::kRunErrorBox, [&] { ReportRuntimeError(*dinError); });
      EndRun();
      return;
    }
    if (result != 0) {
      InBox(SimStop::kRunErrorBox, [&] { ReportRunError(result); });
      EndRun();
      return;
    }
    if (gSimAbortRequested == -1) {
      EndRun();
      return;
    }
    // The file is written, but without what its words cannot say; the link's
    // notes come first, in the same box, under the export's title.
    std::string note = gRun.exportLinkNotes;
    gRun.exportLinkNotes.clear();
    if (!dinNote->empty()) note += (note.empty() ? "" : "\n\n") + *dinNote;
    if (!note.empty())
      InBox(SimStop::kExportNotes,
            [&] { return Ui().MessageBox(note, kMbOk | kMbIconExclamation, LoadResText(texts::kTableCncExport)); });
    if (gZarnLeaving) {
      EndRun();
      return;
    }
    if (gSimRecord3D != 0) {
      HandOverToolPath3D();
      return;
    }
    gRun.at = SimStop::kRepeatQuestion;
    SimWindow().AskRepeat([](int16_t answer) {
      // The exit may have ended the run while the question stood.
      if (!gRun.running || gRun.at != SimStop::kRepeatQuestion) return;
      gRun.at = SimStop::kPassRunning;
      if (answer == 1) BeginPass();
      else EndRun();
    });
  };
  if (!TheSimThread().Start(job, done)) EndRun();
}

void EndRun() {
  gFrameWidthPx = gRun.frameWidth;
  gFrameHeightPx = gRun.frameHeight;
  if (!EditorMode()) RelayoutDrawFrame();
  InitSimRunDefaults();
  gSimCurrentZeroX = gSimPosX;
  gSimCurrentZeroY = gSimPosY;
  gSimCurrentZeroZ = gSimPosZ;
  ResumeScreenSaver(ScreenSaverHold::kSimulation);
  SimWindow().HideSimulationWindow();
  SimWindow().RestoreMainWindow();
  SetStatusTitleAndPrompt(gRun.keptTitle, gRun.keptPrompt);
  RestoreResolutions();
  if (gSimRecord3D == -1) ClearView3DModel();
  gSimRecord3D = 0;
  gRun.at = SimStop::kPassRunning;
  gRun.running = false;
}

void StartTableSimulation() {
  gRun.running = true;
  gRun.at = SimStop::kPassRunning;
  gRun.keptTitle = GetStatusPanelText(kPanelTitle);
  gRun.keptPrompt = GetStatusPanelText(kPanelPrompt);
  SuspendScreenSaver(ScreenSaverHold::kSimulation);
  // Export and recording step at resolution 1.0, so coordinates are not
  // rounded to controller steps: the list is linked anew with that option.
  if (((gSimDinOutput != 0 && gMainWindowMode == 1) || gSimRecord3D != 0) && AnyResolutionNotOne()) {
    gProgramOutdated = -1;
    gLinkUnitResolution = true;
    gRun.resolutionsReplaced = true;
  }
  if (gMainWindowMode == 1 && gProgramOutdated != 0 && gLatheMode == 0) {
    SetStatusTitleAndPrompt(LoadResText(texts::kCompileAndLinkDrawing), LoadResText(texts::kPleaseWait));
    SimWindow().SetDrawFrameEnabled(false);
    int16_t error = 0;
    InBox(SimStop::kLinkBox, [&] {
      ZoomToLinkedTechnologies(error);
      if (error == 0) LinkDrawingToProgram(error);
    });
    SetStatusTitleAndPrompt(gRun.keptTitle, gRun.keptPrompt);
    SimWindow().SetDrawFrameEnabled(true);
    if (error != 0 || gZarnLeaving) {
      if (!gZarnLeaving) InBox(SimStop::kLinkBox, [&] { ReportControllerError(error); });
      RestoreResolutions();
      ResumeScreenSaver(ScreenSaverHold::kSimulation);
      gSimRecord3D = 0;
      gRun.running = false;
      return;
    }
  }
  if (EditorMode()) {
    // The command frame shows the editor's lines.
    TakeSimCncLines(SimWindow().CncEditorText());
  }
  SimWindow().ShowSimulationWindow(false);
  ClearSimPictures();
  SetStatusTitleAndPrompt(LoadResText(texts::kRunning), LoadResText(texts::kCancelWithKeyOrClick));
  PrepareAndRunSimulation();
}

}  // namespace

void TakeSimCncLines(const std::string& text) {
  // Counted first: the list of a long program is made once at its size, and
  // the text is split in place instead of through a stream's copy of it.
  gSimCncLines.clear();
  gSimCncLines.shrink_to_fit();
  gSimCncLines.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  for (size_t from = 0; from < text.size();) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    size_t length = end - from;
    if (length > 0 && text[from + length - 1] == '\r') --length;
    gSimCncLines.emplace_back(text, from, length);
    from = end + 1;
  }
}

void InitSimRunDefaults() {
  gSimRelative = 0;
  gSimTextHeight = 100;
  gSimTextClearance = 200;
  gSimTextDepth = 0;
  gSimTextAngle = 0;
  gSimTextFont = gDefaultStrokeFont;
  gSimTextSize = 20;
  gSimWithZAxis = -1;
  gSimFeed = 5;
  gSimCycleKind = 0;
  gSimCycleClearance = static_cast<int16_t>(100 * gStepFactor);
  gSimCycleZOffset = gSimCycleClearance;
  gSimCycleDepth = gSimCycleInfeed = gSimCycleSizeX = gSimCycleSizeY = gSimCycleToolRadius = 0;
  gSimCurrentZeroX = gSimZeroX;
  gSimCurrentZeroY = gSimZeroY;
  gSimCurrentZeroZ = gSimZeroZ;
}

bool SimulationRunning() { return gRun.running; }

void RequestSimulationStop() {
  if (gRun.running) TheSimSignals().RequestStop();
}

bool SimulationBoxOpen() { return gRun.running && gRun.boxOpen; }

bool SimulationBusy() { return gRun.running || TheSimThread().IsBusy(); }

void ResetSimRun() { gRun = RunState{}; }

void EndSimulationForExit() {
  if (!gRun.running) return;
  // The program leaves (the one mark every job reads): the run ends at its
  // next step and asks nothing more.
  gZarnLeaving = true;
  // A pass (and its operator stop) ends on the stop; its end then ends the
  // run. A box standing ends the run by its answer once the exit closed it.
  if (TheSimThread().IsBusy()) {
    TheSimSignals().RequestStop();
    return;
  }
  if (gRun.boxOpen) return;
  // Waiting for the user with no box: the repeat question, the 3D view.
  if (gRun.at == SimStop::kRepeatQuestion || gRun.at == SimStop::kToolPath3DView) {
    if (gRun.at == SimStop::kToolPath3DView) ClearView3DModel();
    EndRun();
  }
}

void SetSimRunModeKey(int16_t key) { TheSimSignals().SetRunModeKey(key); }
void SetSimContinueKey(int16_t key) { TheSimSignals().SetContinueKey(key); }

void RunSimulationMode(int16_t mode) {
  if (gRun.running) return;
  PictureBounds();
  if (mode == 1) {
    if (gMainWindowMode != 1) return;
    if (HasNoVisibleTechno() != 0) {
      ReportControllerError(kErrorNoTechno);
      return;
    }
    int16_t error = 0;
    SetupSimViewAutoZoom(error);
    if (error != 0) {
      ReportControllerError(error);
      return;
    }
  } else if (mode == 2) {
    if (gMainWindowMode == 1 && HasNoVisibleTechno() != 0) {
      ReportControllerError(kErrorNoTechno);
      return;
    }
    if (gMainWindowMode == 1 && gViewScale == gFullViewScale) TableSetup();
    else SetupSimViewSection();
  } else {
    TableSetup();
    if (mode == 3) gSimRecord3D = -1;
  }
  StartTableSimulation();
}
