// Start-up checks, activations and dropped files of the main window.
#include "drawing/mainwindow/main_lifecycle.h"

#include "core/mode_state.h"
#include "core/path_helpers.h"
#include "core/services/error_report.h"
#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/mainwindow/state.h"
#include "drawing/state.h"
#include "platform/folders.h"
#include "startup/state.h"

std::string ToolChangeProgramMessage(int16_t result, int32_t errorLine) {
  const std::string file = AddTrailingBackslash(GetProgramFolder()) + "Tools.znc";
  std::string text;
  if (result == -2) {
    text = FormatResText1(texts::kToolFileNotFound, file);
  } else if (result == -1) {
    text = FormatResText1(texts::kToolFileHasNoProgram, file);
  } else {
    text = FormatResText1(texts::kToolFileError, file) + "\n\n" +
           FormatResText2(texts::kErrorInLine, std::to_string(errorLine), GetControllerErrorText(result));
  }
  return text + "\n\n" + LoadResText(texts::kToolChangeSwitchedOff);
}

void CheckToolChangeProgramAtStart(MainWindowContext& ctx) {
  if (gToolChangerOn != 0) {
    int16_t result = 0;
    // A lathe table needs no tool-change program.
    if (gMachineIsLathe == 0) result = ctx.services.LoadToolChangeProgram(gToolChangeErrorLine);
    if (result != 0) {
      gToolChangerOn = 0;  // for this run only; the stored value is checked again next time
      ShowMessageBox(ToolChangeProgramMessage(result, gToolChangeErrorLine), kMbIconStop,
                     FormatResText1(texts::kErrorTitle, kProductName));
      gToolChangeErrorLine = 0;
    }
  }
  ctx.bar.SetEnabled(3702, gToolChangerOn != 0 || gToolCorrectionMemoryOn != 0);
  ctx.bar.RedrawTool(3702);
}

bool RunUsbCheckAtStart(MainWindowContext& ctx) {
  return ctx.services.OpenUsbHidDevice(kZarnUsbVendorId, kZarnUsbProductId, 1, LoadResText(texts::kOnlyOneZarnAtATime));
}

void Form_Activate(MainWindowContext& ctx) {
  if (gFirstActivation == -1) {
    gFirstActivation = 0;
  } else if (gFirstActivation == 0) {
    gFirstActivation = 1;
    ctx.services.UnloadStartWindow();
  }
  // The "/NE=" lock of the drawing stays in force.
  ctx.view.SetDrawFrameEnabled((gNoEditMask & 1) != 1);
}

void CountFirstInputAsActivation(MainWindowContext& ctx) {
  if (gFirstActivation == 1) return;
  gFirstActivation = 1;
  ctx.services.UnloadStartWindow();
}

void CSForm1_DropFiles(MainWindowContext& ctx, const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  ctx.services.OpenFileByExtension(paths.front());
}
