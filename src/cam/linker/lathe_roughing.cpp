// The turning cycles' roughing: the machining port's own answer is the band
// roughing of the tool-path code.
#include "cam/ports.h"
#include "cam/toolpaths/roughing.h"

void LinkMachining::SchruppenContourLinked(std::vector<PathSegmentRecord>& segments, int32_t& last,
                                           int32_t retractClearance, int32_t approachClearance, int32_t startLevel,
                                           int32_t infeed, int16_t mode, int16_t& contourFollowed, int16_t topLayer,
                                           int16_t& error) {
  (void)mode;  // the turning cycles have one mode
  RoughingParams params;
  params.clearance = retractClearance;
  params.approach = approachClearance;
  params.startLevel = startLevel;
  params.step = infeed;
  params.forcePrePasses = topLayer == -1;
  ::SchruppenContourLinked(segments, last, params, contourFollowed, error);
}
