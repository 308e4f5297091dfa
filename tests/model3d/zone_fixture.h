// Base of the surface model's tests: the linker's stores and state (so the
// zone builders write through the real record writers), drawings from
// element text lines, and the roughing a row builder is isolated with.
#pragma once
#include <string>
#include <vector>

#include "linker_fixture.h"
#include "model3d/zonepaths/zone_records.h"

// The roughing that gives its input back as it is.
void KeepProfileRoughing(std::vector<PathSegmentRecord>& profile, int32_t& last, const RoughingParams& params,
                         int16_t& singlePass, int16_t& error);

class ZoneTest : public LinkerTest {
 protected:
  void SetUp() override;
  // Appends "element <type> field=value ..." lines; "" or the line that did
  // not parse.
  std::string AddElements(const std::vector<std::string>& lines);
  // The element as the linker takes it: the saved first point filled and
  // copied into gCurrentZoneElement.
  void TakeZone(int32_t index);
  // Records 0 .. gProgramRecordIndex as text.
  std::string WrittenList();
  ZonePathParams params;
};
