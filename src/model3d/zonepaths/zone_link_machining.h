// The machining the linker hands plastic zones and its contour trimming to:
// the tool-path libraries' machining with the zone path builders and the
// chain trimming of the surface model in place of the refusing stand-ins.
#pragma once
#include "cam/toolpaths/link_text_outlines.h"

class ZoneLinkMachining : public ToolpathLinkMachining {
 public:
  void LinkRectZonePaths(float overlap, int16_t flag, int16_t& error) override;
  void LinkCircleZoneRotatedPaths(float overlap, int16_t flag, int16_t& error) override;
  void LinkCircleZoneRowPaths(float overlap, int16_t flag, int16_t reverse, int16_t& error) override;
  // The linker's own chains, moved by gLinkToolRadius.
  void ResolvePathSegmentIntersections(std::vector<PathSegmentRecord>& segments, int32_t& last, int16_t direction,
                                       int32_t firstX, int32_t firstY, int32_t lastX, int32_t lastY,
                                       int16_t& error) override;
};
