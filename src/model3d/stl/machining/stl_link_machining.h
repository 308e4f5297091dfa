// The machining the linker hands STL zones to: the height-grid milling passes
// of a milling drawing and the turn-milling passes of a lathe drawing, on top
// of the plastic zones' machining.
#pragma once
#include "model3d/zonepaths/zone_link_machining.h"

class StlLinkMachining : public ZoneLinkMachining {
 public:
  void RunStlMachiningPasses(const StlPassRequest& request, int16_t& error) override;
  void LinkStlZonePaths(int16_t& error) override;
};
