// Reset of the shape generators' state and their host port.
#include "shapes/state.h"

#include "shapes/ports.h"

namespace {

// Holds the port through which shape operations reach their host, starting with a neutral one
// whose picture loads fail and mode calls do nothing, and resets the generators' globals, hatch
// settings included.
ShapesHost gNeutralHost;
constinit Port<ShapesHost> gHostPort("ShapesHost", gNeutralHost);

}  // namespace

Port<ShapesHost>& ShapesHostPort() { return gHostPort; }
ShapesHost& Shapes() { return gHostPort.Get(); }

void ResetHatchForNewDrawing() {
  gHatchSpacing = 1000;
  gHatchDirection = 0;
}

void ResetShapesState() {
  gPicturePath.clear();
  ResetHatchForNewDrawing();
  gHatchLayerChoice = 0;
  gGearModule = 0.3f;
  gGearToothCount = 13;
  gGearResolution = 20;
  gGearDiameter = 0;
  gGearPreviewSize = 0;
  gRackHorizontal = -1;
}
