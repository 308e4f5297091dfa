// The silent stand-in of the deferred painters.
#include "drawing/display/deferred_painters.h"

namespace {

DeferredPainters gSilentPainters;
DeferredPainters* gInstalledPainters = nullptr;

}  // namespace

DeferredPainters& Deferred() { return gInstalledPainters ? *gInstalledPainters : gSilentPainters; }

void SetDeferredPainters(DeferredPainters* painters) { gInstalledPainters = painters; }
