// The silent stand-in of the view hooks.
#include "core/services/view_hooks.h"

namespace {

ViewHooks gSilentView;
ViewHooks* gInstalledView = nullptr;

}  // namespace

ViewHooks& View() { return gInstalledView ? *gInstalledView : gSilentView; }

void SetViewHooks(ViewHooks* hooks) { gInstalledView = hooks; }
