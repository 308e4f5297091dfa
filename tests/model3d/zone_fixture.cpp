/*
 * Turns element text into stored records and hands one of them to the zone path builders as the
 * linker would. AddElements has to run before TakeZone, because it fills the link points that
 * TakeZone copies with the record into gCurrentZoneElement. After a builder has run, WrittenList
 * gives its records as text.
 */
#include "zone_fixture.h"

#include "cam/linker/state.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/stores/store_walk.h"
#include "files/state.h"
#include "support/element_text.h"

void KeepProfileRoughing(std::vector<PathSegmentRecord>&, int32_t&, const RoughingParams&, int16_t& singlePass,
                         int16_t& error) {
  singlePass = -1;
  error = 0;
}

void ZoneTest::SetUp() {
  LinkerTest::SetUp();
  gLinkTechnoNumber = 1000;
  gLinkFeedCode = 200;
  gLinkFeed = 100.0f;
  params = ZonePathParams{};
  params.toolRadius = 100;
  params.safety = 200;
  params.layerStep = 500;
  params.infeed = 100;
}

std::string ZoneTest::AddElements(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    // Skips other verbs, so a whole golden input can be passed in unfiltered.
    if (line.rfind("element ", 0) != 0) continue;
    ElementRecord e;
    if (!ParseElementText(line, e)) return line;
    AppendElement(e);
  }
  // The linker's saved first points, as every link starts by copying them.
  WalkPagedRecords(gElementStore, 1, gElementCount - 1, [](ElementRecord& r, int32_t) {
    r.linkX1 = r.x1;
    r.linkY1 = r.y1;
    r.linkX2 = r.x2;
    r.linkY2 = r.y2;
    return WalkStep::kChanged;
  });
  return "";
}

void ZoneTest::TakeZone(int32_t index) {
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(index, slot, block, -1, full);
  gCurrentZoneElement = gElementStore[slot];
  gLinkElementNo = index;
}

std::string ZoneTest::WrittenList() { return ListText(gProgramRecordIndex); }
