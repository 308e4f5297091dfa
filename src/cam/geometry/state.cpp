// Reset of the geometry state.
#include "cam/geometry/state.h"

void ResetGeometryState() {
  gCadPropsOptions = CadPropsOptions{};
  gPartCounter = 0;
  gOuterKonturNo = 0;
  gContourBuffer.clear();
  gContourBufferCount = 0;
  gSymbolRecordCount = 0;
}
