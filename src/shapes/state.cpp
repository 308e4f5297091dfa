// Reset of the shape generators' state and their host port.
#include "shapes/state.h"

#include "shapes/ports.h"

namespace {

ShapesHost gNeutralHost;
constinit Port<ShapesHost> gHostPort("ShapesHost", gNeutralHost);

}  // namespace

Port<ShapesHost>& ShapesHostPort() { return gHostPort; }
ShapesHost& Shapes() { return gHostPort.Get(); }

void ResetShapesState() { gPicturePath.clear(); }
