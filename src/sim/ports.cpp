// The simulation's port.
#include "sim/ports.h"

#include "machine/ports.h"

namespace {
NeutralSimHost gNeutralHost;
constinit Port<SimHost> gHostPort("SimHost", gNeutralHost);
}  // namespace

Port<SimHost>& SimHostPort() { return gHostPort; }
SimHost& SimWindow() { return gHostPort.Get(); }

void PostToSimWindow(std::function<void()> call) { ZarnWindow().Post(std::move(call)); }
