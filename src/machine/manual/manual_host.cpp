// The neutral answers of the manual-control host and the linker hooks.
#include "machine/manual/manual_host.h"

#include "core/text/res_text.h"
#include "core/services/status_bar.h"

namespace {

constexpr int32_t kTextNotAvailableYet = 9100;

ManualControlHost gNeutralHost;
constinit Port<ManualControlHost> gHostPort("ManualControlHost", gNeutralHost);
LinkerHooks gNeutralLinker;
constinit Port<LinkerHooks> gLinkerPort("LinkerHooks", gNeutralLinker);

}  // namespace

bool ManualControlHost::StartMachineJob(Job, Done) { return false; }
void ManualControlHost::RequestMachineStop() {}
void ManualControlHost::ShowNotAvailableYet(const std::string& what) {
  SetStatusPrompt(FormatResText1(kTextNotAvailableYet, what));
}
void ManualControlHost::OpenWindow(const std::string& name, bool) { ShowNotAvailableYet(name); }
void ManualControlHost::ShowToolMeasuring(bool on) {
  SetCaption(LoadResText(3771) + (on ? LoadResText(4945) : std::string()));
}

Port<ManualControlHost>& ManualControlHostPort() { return gHostPort; }
ManualControlHost& ManualHost() { return gHostPort.Get(); }

void LinkerHooks::LinkDrawingToProgram(int16_t& error) { error = 150; }
void LinkerHooks::LinkLatheDrawingToProgram(int16_t& error) { error = 150; }
Port<LinkerHooks>& LinkerHooksPort() { return gLinkerPort; }
LinkerHooks& Linker() { return gLinkerPort.Get(); }
