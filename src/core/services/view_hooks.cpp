// The port of the view hooks.
#include "core/services/view_hooks.h"

#include "core/ports.h"

namespace {

ViewHooks gNeutralView;
constinit Port<ViewHooks> gPort("ViewHooks", gNeutralView);
constinit Overlay<ViewHooks> gOverlay;

}  // namespace

Port<ViewHooks>& ViewHooksPort() { return gPort; }

Overlay<ViewHooks>& ViewHooksOverlay() { return gOverlay; }

ViewHooks& View() { return gOverlay.Over(gPort); }
