// The main window's load in its fixed order.
#include "startup/startup_sequence.h"

#include "core/services/error_report.h"
#include "core/text/res_text.h"
#include "core/services/status_bar.h"
#include "core/geometry/stroke_fonts.h"
#include "core/text/text_ids.h"
#include "platform/file_system.h"
#include "platform/folders.h"
#include "startup/command_line.h"
#include "startup/drawing_defaults.h"
#include "startup/io_names.h"
#include "startup/ramp_table.h"
#include "startup/ports.h"
#include "startup/state.h"
#include "startup/techno_defaults.h"

namespace {

constexpr int16_t kStatusHello = 0;

MainWindowLoadHooks gNeutralHooks;
constinit Port<MainWindowLoadHooks> gPort("MainWindowLoadHooks", gNeutralHooks);

}  // namespace

Port<MainWindowLoadHooks>& MainWindowLoadPort() { return gPort; }

MainWindowLoadHooks& LoadHooks() { return gPort.Get(); }

void RunMainWindowLoad(const std::vector<std::string>& arguments) {
  MainWindowLoadHooks& hooks = LoadHooks();

  hooks.SetMainWindowCaption(kProductName);
  gUserLevel = 0;
  gNoEditMask = 0;
  hooks.ApplyMainBarLayout();
  for (int32_t i = 0; i < hooks.CommandBarCount(); ++i)
    if (hooks.CommandBarName(i) == kMainIconMenuBar) hooks.HideCommandBar(i);
  hooks.SizeAndCentreMainWindow(kMainWindowLoadWidth, kMainWindowLoadHeight);
  hooks.CreateWorkingArrays();
  // Store and picture files of copies that were killed.
  RemoveStaleTempFiles(GetTempFolder());
  if (GetScratchFolder() != GetTempFolder()) RemoveStaleTempFiles(GetScratchFolder());

  // The recent-file list takes the entries the settings bring.
  gRecentListEnabled = -1;
  std::string fileToOpen;
  ApplyCommandLineAndSettings(arguments, fileToOpen);

  LoadAllTechnoDefaults();
  LoadDigitalInputTexts();
  LoadRelayNames();
  hooks.ResetGridSpacing();
  hooks.InitDrawFrameFullView();
  SetStatusTitleAndPrompt(FormatResText1(texts::kWelcome, kProductName), LoadResText(texts::kChooseFunction));
  LoadQfnFonts();
  InitDrawingDefaults();
  BuildZarnRampTable();

  hooks.ApplyViewAndMachineDefaults();
  // Without a machine to drive (auto-run from the command line, or the port
  // number that means none) the run and manual-control tools stay off.
  if (gAutoRunMode != 0 || gSettings.coordinates.serialPort == kSerialPortWithoutMachine) {
    hooks.SetToolEnabled(kToolMachineRun, false);
    hooks.SetToolEnabled(kToolMachineManual, false);
  }
  if (gUserLevel == 1 || gUserLevel == 2) hooks.SetToolVisible(kToolFileConfigSave, false);
  hooks.StartTimer1(kTimer1IntervalMs);
  hooks.LoadResidentDialogs();
  hooks.OpenMachiningDatabase();
  hooks.CheckToolChangeProgram();
  if (gStartup.activeTool >= 1 && gStartup.activeTool <= kToolCount)
    gStartup.activeToolSize = gStartup.toolTable[gStartup.activeTool].radius;
  hooks.ShowMainWindow();
  if (!fileToOpen.empty()) hooks.OpenFileByExtension(fileToOpen);
  SendProductionServerStatus(kStatusHello, "");
  hooks.RunUsbCheck();
}
