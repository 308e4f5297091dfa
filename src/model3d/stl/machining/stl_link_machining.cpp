// STL zones for the linker.
#include "model3d/stl/machining/stl_link_machining.h"

#include "model3d/stl/machining/stl_milling.h"
#include "model3d/stl/machining/turn_milling.h"

// Both overrides forward to the free functions of the same name; the leading :: keeps them from
// calling themselves.
void StlLinkMachining::RunStlMachiningPasses(const StlPassRequest& request, int16_t& error) {
  ::RunStlMachiningPasses(request, error);
}

void StlLinkMachining::LinkStlZonePaths(int16_t& error) { ::LinkStlZonePaths(error); }
