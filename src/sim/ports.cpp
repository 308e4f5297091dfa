// The simulation's port.
#include "sim/ports.h"

#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/ports.h"

namespace {
NeutralSimHost gNeutralHost;
// constinit makes the compiler reject a port that would need run-time initialisation, so start-up
// code in other source files finds it already set up.
constinit Port<SimHost> gHostPort("SimHost", gNeutralHost);
PendingToolPath3DView gNeutralView3D;
constinit Port<ToolPath3DView> gView3DPort("ToolPath3DView", gNeutralView3D);
}  // namespace

Port<SimHost>& SimHostPort() { return gHostPort; }
SimHost& SimWindow() { return gHostPort.Get(); }

void PostToSimWindow(std::function<void()> call) { ZarnWindow().Post(std::move(call)); }

Port<ToolPath3DView>& ToolPath3DViewPort() { return gView3DPort; }

void PendingToolPath3DView::PictureSize(int32_t& width, int32_t& height) {
  width = 640;
  height = 480;
}

// Calls closed before returning, so a caller must first set whatever its callback checks.
// HandOverToolPath3D sets gRun.at before Show for this reason.
void PendingToolPath3DView::Show(std::function<void()> closed) {
  std::string text = LoadResText(texts::kNotAvailableYet);
  const size_t at = text.find("%1");
  if (at != std::string::npos) text.replace(at, 2, "frmView3D");
  ShowMessageBox(text, kMbOk | kMbIconInformation, LoadResText(texts::kSimulation));
  closed();
}
