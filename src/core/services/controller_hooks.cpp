// The silent stand-in of the controller-link hooks.
#include "core/services/controller_hooks.h"

namespace {

ControllerLinkHooks gSilentLink;
ControllerLinkHooks* gInstalledLink = nullptr;

}  // namespace

ControllerLinkHooks& LinkHooks() { return gInstalledLink ? *gInstalledLink : gSilentLink; }

void SetControllerLinkHooks(ControllerLinkHooks* hooks) { gInstalledLink = hooks; }
