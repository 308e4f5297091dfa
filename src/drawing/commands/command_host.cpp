// The neutral command host: every routine of a module not built yet says so.
#include "drawing/commands/command_host.h"

#include "core/port.h"
#include "drawing/mainwindow/main_services.h"
#include "drawing/ports.h"

// Answers the calls that drawing commands make on the host with a status-bar notice and a result
// that leaves them nothing to carry on with. Dialogs and the file load return false, as if
// cancelled, and the section operations hand back 0 through their reference argument. Callers
// reach the host through CommandHostInForce(), which asks the port on each call, so a host
// installed there later takes over without a change to them.
bool CommandHost::ShowHatchingDialog() {
  ShowNotAvailableYet("frmSchraffur");
  return false;
}
bool CommandHost::ShowGearDialog() {
  ShowNotAvailableYet("frmZahnPara");
  return false;
}
bool CommandHost::LoadFileForPlacement(int16_t kind) {
  (void)kind;
  ShowNotAvailableYet("ShowFileDialogAndDispatch");
  return false;
}
void CommandHost::ShowFormBahnKorr() { ShowNotAvailableYet("frmBahnKorr"); }
void CommandHost::ShowFormNcsFlaeche() { ShowNotAvailableYet("frmNcsFlaeche"); }
void CommandHost::ShowFormNcsKontur() { ShowNotAvailableYet("frmNcsKontur"); }
void CommandHost::ShowFormNcsVerduennen() { ShowNotAvailableYet("frmNcsVerduennen"); }
void CommandHost::ShowFormRundenFasen() { ShowNotAvailableYet("frmRundenFasen"); }
void CommandHost::ShowPolyLayerSelect() { ShowNotAvailableYet("frmPolyLayerSelect"); }
void CommandHost::ToggleModelSectionalView() { ShowNotAvailableYet("ToggleModelSectionalView"); }
void CommandHost::RunNewSectionCommand(int16_t& error) {
  error = 0;
  ShowNotAvailableYet("RunNewSectionCommand");
}
void CommandHost::RunSectionInterpolation(int16_t& error) {
  error = 0;
  ShowNotAvailableYet("RunSectionInterpolation");
}
void CommandHost::RunChangeSectionCommand(int16_t& result) {
  result = 0;
  ShowNotAvailableYet("RunChangeSectionCommand");
}
void CommandHost::Show3DWindow() { ShowNotAvailableYet("frm3DWIN"); }
namespace {
CommandHost gNeutralCommandHost;
// constinit makes the build fail if the port ever needs run-time initialisation, so static
// initialisers in other files can already use it.
constinit Port<CommandHost> gCommandHostPort("CommandHost", gNeutralCommandHost);
}  // namespace

Port<CommandHost>& CommandHostPort() { return gCommandHostPort; }
CommandHost& CommandHostInForce() { return gCommandHostPort.Get(); }
