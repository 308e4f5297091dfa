// The port of the view hooks.
#include "core/services/view_hooks.h"

#include "core/ports.h"

namespace {

ViewHooks gNeutralView;
constinit Port<ViewHooks> gPort("ViewHooks", gNeutralView);

}  // namespace

Port<ViewHooks>& ViewHooksPort() { return gPort; }

ViewHooks& View() { return gPort.Get(); }
