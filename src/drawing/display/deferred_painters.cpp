// The port of the deferred painters.
#include "drawing/display/deferred_painters.h"

#include "drawing/ports.h"

namespace {

DeferredPainters gNeutralPainters;
constinit Port<DeferredPainters> gPort("DeferredPainters", gNeutralPainters);

}  // namespace

Port<DeferredPainters>& DeferredPaintersPort() { return gPort; }

DeferredPainters& Deferred() { return gPort.Get(); }
