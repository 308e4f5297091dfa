// The port of the controller-link hooks.
#include "core/services/controller_hooks.h"

#include "core/ports.h"

namespace {

ControllerLinkHooks gNeutralLink;
constinit Port<ControllerLinkHooks> gPort("ControllerLinkHooks", gNeutralLink);

}  // namespace

Port<ControllerLinkHooks>& ControllerLinkPort() { return gPort; }

ControllerLinkHooks& LinkHooks() { return gPort.Get(); }
