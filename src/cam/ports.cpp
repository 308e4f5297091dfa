// The ports of the cam area.
#include "cam/ports.h"

namespace {

LinkHost gNeutralHost;
LinkRoutes gNeutralRoutes;
constinit Port<LinkHost> gHostPort("LinkHost", gNeutralHost);
constinit Port<LinkRoutes> gRoutesPort("LinkRoutes", gNeutralRoutes);

}  // namespace

Port<LinkHost>& LinkHostPort() { return gHostPort; }
Port<LinkRoutes>& LinkRoutesPort() { return gRoutesPort; }
LinkHost& LinkView() { return gHostPort.Get(); }
LinkRoutes& LaterLinkRoutes() { return gRoutesPort.Get(); }
