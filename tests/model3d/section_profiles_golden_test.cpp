// Section profile tracing as golden traces: every folder under
// tests/golden/section-profiles/ holds the elements of one zone section
// ("input") and what the model and the tracing make of them ("expected"):
// the listed sections, the section's end points and its traced pieces.
//
// Input lines ("#" lines are comments; an unknown word fails the case):
//   element <type> <field>=<value> ...   a drawing element (index 1, 2, ...)
//   section <zone id> <section index>    the section to trace (several allowed)
//   sections <zone id> [<angle>]         list the rectangular zone's sections
//                                        (turned about the zone's corner by the angle)
//   circle <zone id>                     list the circular zone's section
// Curve runs are computed by the drawing library's curve builders, as in the
// program.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "core/ports.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "model3d/zones/profile_trace.h"
#include "drawing/display/curve_painter.h"
#include "model3d/zones/zone_model.h"
#include "support/golden.h"
#include "support/verb_table.h"
#include "zone_fixture.h"
#include "support/build_paths.h"

namespace {

const std::string kGoldenDir = std::string(TestSourceDir()) + "/tests/golden/section-profiles";

std::string SectionsText(const SectionList& list, int32_t last) {
  std::string out;
  for (int32_t i = 0; i <= last; ++i) {
    const SectionProfileRecord& s = list[static_cast<size_t>(i)];
    out += "  section " + std::to_string(s.sectionIndex) + " at " + std::to_string(s.position) + " cross " +
           std::to_string(s.crossCoordinate) + "\n";
  }
  return out;
}

// The queries of a case, one row each; each adds its findings to out.
constexpr VerbRow<void (*)(std::istringstream& in, std::string& out)> kProfileQueries[] = {
    {"sections",
     [](std::istringstream& in, std::string& out) {
       int32_t zone = 0;
       float angle = 0;
       in >> zone >> angle;
       // The zone element is the first of that id; its corner is the turn centre.
       int32_t cx = 0, cy = 0;
       for (int32_t i = 1; i < gElementCount; ++i) {
         int16_t slot = 0, block = 0, full = 0;
         SeekElementRecord(i, slot, block, -1, full);
         if (gElementStore[slot].zoneId == zone && gElementStore[slot].type == kElZoneRectangle) {
           cx = gElementStore[slot].x1, cy = gElementStore[slot].y1;
           break;
         }
       }
       SectionList list(1);
       int32_t last = -1;
       CollectZoneSections(0, zone, cx, cy, angle, list, last);
       out += "sections of zone " + std::to_string(zone) + ": last " + std::to_string(last) + "\n" +
              SectionsText(list, last);
     }},
    {"circle",
     [](std::istringstream& in, std::string& out) {
       int32_t zone = 0;
       in >> zone;
       SectionList list(1);
       int32_t last = -1;
       CollectCircleZoneSection(0, zone, list, last);
       out += "circle zone " + std::to_string(zone) + ": last " + std::to_string(last) + "\n" + SectionsText(list, last);
     }},
    {"section",
     [](std::istringstream& in, std::string& out) {
       int32_t zone = 0, section = 0;
       in >> zone >> section;
       int32_t lx = 0, ly = 0, rx = 0, ry = 0, le = 0, re = 0;
       FindSectionEndpoints(zone, section, lx, ly, rx, ry, le, re);
       out += "section " + std::to_string(section) + ": left " + std::to_string(lx) + "," + std::to_string(ly) +
              " at " + std::to_string(le) + ", right " + std::to_string(rx) + "," + std::to_string(ry) + " at " +
              std::to_string(re) + "\n";
       ProfileArray profile(1);
       double length = 0;
       int32_t last = -1;
       int16_t error = 0;
       TraceSectionProfile(zone, section, le, lx, ly, 0, length, last, profile, error);
       char total[32];
       std::snprintf(total, sizeof total, "%.2f", length);
       out += "  " + std::to_string(last + 1) + " pieces, length " + total + ", error " + std::to_string(error) +
              "\n";
       for (int32_t i = 0; i <= last; ++i) {
         const ProfileSegmentRecord& p = profile[0][static_cast<size_t>(i)];
         char len[32];
         std::snprintf(len, sizeof len, "%.2f", p.length);
         out += "  " + std::to_string(p.segment.startX) + "," + std::to_string(p.segment.startY) + " -> " +
                std::to_string(p.segment.endX) + "," + std::to_string(p.segment.endY) + " dir " +
                std::to_string(p.xDirection) + " len " + len + "\n";
       }
       // What stays marked: elements of the section the row did not reach.
       std::string marked;
       for (int32_t i = 1; i < gElementCount; ++i) {
         int16_t slot = 0, block = 0, full = 0;
         SeekElementRecord(i, slot, block, -1, full);
         const ElementRecord& r = gElementStore[slot];
         if (r.zoneId == zone && r.zoneSection == section && r.state == 1) marked += " " + std::to_string(i);
       }
       out += "  still marked:" + (marked.empty() ? std::string(" none") : marked) + "\n";
     }},
};
static_assert(VerbsUnique(kProfileQueries));

class SectionProfilesGoldenTest : public ZoneTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(SectionProfilesGoldenTest, TracesTheExpectedPieces) {
  const std::string dir = kGoldenDir + "/" + GetParam();
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadGoldenLines(dir + "/input", lines));
  ASSERT_EQ(AddElements(lines), "") << "element line not understood";
  ScopedPort<CurveBuilder> curves{CurveBuilderPort(), &LibraryCurves()};
  std::string out;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string word;
    if (!(in >> word) || word == "element") continue;
    const auto* query = FindVerb(kProfileQueries, word);
    ASSERT_NE(query, nullptr) << "input line not understood: " << line;
    query->handler(in, out);
  }
  EXPECT_TRUE(MatchesGolden(dir, out));
}

INSTANTIATE_TEST_SUITE_P(Cases, SectionProfilesGoldenTest, ::testing::ValuesIn(GoldenCases(kGoldenDir)),
                         GoldenCaseName);

}  // namespace
