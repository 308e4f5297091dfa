// The neutral answers of the manual-control host and the linker hooks.
#include "machine/manual/manual_host.h"

#include "core/text/res_text.h"
#include "core/services/status_bar.h"
#include "core/text/text_ids.h"

namespace {

// It must stand before gHostPort, which is built from it.
ManualControlHost gNeutralHost;
// constinit makes the compiler reject any run-time initialisation here, so the port is already
// built when a static initialiser elsewhere calls ManualHost.
constinit Port<ManualControlHost> gHostPort("ManualControlHost", gNeutralHost);
LinkerHooks gNeutralLinker;
constinit Port<LinkerHooks> gLinkerPort("LinkerHooks", gNeutralLinker);

}  // namespace

// Refuses the job and drops done uncalled, so a caller must take false as the final answer and not
// wait for a result.
bool ManualControlHost::StartMachineJob(Job, Done) { return false; }
void ManualControlHost::RequestMachineStop() {}
void ManualControlHost::ShowNotAvailableYet(const std::string& what) {
  SetStatusPrompt(FormatResText1(texts::kNotAvailableYet, what));
}
void ManualControlHost::OpenWindow(const std::string& name, bool) { ShowNotAvailableYet(name); }
void ManualControlHost::ShowToolMeasuring(bool on) {
  // The caption is built whole each time, so switching off needs no stripping of the suffix.
  SetCaption(LoadResText(texts::kManualControl) + (on ? LoadResText(texts::kMeasureToolCaption) : std::string()));
}

Port<ManualControlHost>& ManualControlHostPort() { return gHostPort; }
ManualControlHost& ManualHost() { return gHostPort.Get(); }

// Sets an error rather than leaving the argument alone, so a caller's 0 cannot pass for a linked
// program.
void LinkerHooks::LinkDrawingToProgram(int16_t& error) { error = 150; }
void LinkerHooks::LinkLatheDrawingToProgram(int16_t& error) { error = 150; }
Port<LinkerHooks>& LinkerHooksPort() { return gLinkerPort; }
LinkerHooks& Linker() { return gLinkerPort.Get(); }
