// The section window's commands as golden scripts: every folder under
// tests/golden/section-commands/ holds a section's elements and a script of
// clicks ("input") and what the commands leave ("expected"): the prompt after
// every script line and, at the end, every record after the zone.
//
// Input lines ("#" lines are comments; an unknown word fails the case):
//   element <type> <field>=<value> ...   an element of the shown section
//                                        (layer 2, zone 4, section 1 unless given);
//                                        the first is record 4
//   select <id>                          the command chosen in the bar
//   click <x> <y> [<record>]             a click, with the element under the cursor
//   dclick <x> <y>                       a double click
//   key F10 | F11                        a key
//   undo                                 the undo tool
//   set fillet|chamfer <value>           the rounding radius or chamfer length
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "cam/toolpaths/state.h"
#include "model3d/section/commands/section_commands.h"
#include "section_commands_fixture.h"
#include "support/element_text.h"
#include "support/golden.h"
#include "support/verb_table.h"
#include "support/build_paths.h"

namespace {

const std::string kGoldenDir = std::string(TestSourceDir()) + "/tests/golden/section-commands";

std::string Fixed(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(v));
  return buf;
}

std::string RecordLine(int32_t index, const ElementRecord& r) {
  std::string s = std::to_string(index) + " type " + std::to_string(r.type) + " layer " + std::to_string(r.layer) +
                  " p1 " + std::to_string(r.x1) + "," + std::to_string(r.y1) + " p2 " + std::to_string(r.x2) + "," +
                  std::to_string(r.y2);
  if (r.type == kElArc) s += " a " + Fixed(r.angle1) + " " + Fixed(r.angle2);
  s += " zone " + std::to_string(r.zoneId) + " section " + std::to_string(r.zoneSection) + " number " +
       std::to_string(r.section) + " run " + std::to_string(r.runSeq) + " deleted " + std::to_string(r.deleted);
  return s;
}

class SectionCommandsGoldenTest : public SectionCommandsTest, public ::testing::WithParamInterface<std::string> {
 protected:
  // What a line of the script does; false when its words do not fit. A
  // traced line adds "line -> prompt" to the output.
  struct Verb {
    std::string_view verb;
    bool traced;
    bool (*handler)(SectionCommandsGoldenTest&, std::istringstream&);
  };
  static const Verb* FindScriptVerb(const std::string& word) {
    static constexpr Verb kVerbs[] = {
        {"element", false,
         [](SectionCommandsGoldenTest& t, std::istringstream& in) {
           std::string type, rest;
           in >> type;
           std::getline(in, rest);
           ElementRecord e;
           if (!ParseElementText("element " + type + " layer=2 visible=-1 section=-1 zoneId=4 zoneSection=1" + rest,
                                 e))
             return false;
           t.AppendElement(e);
           gUndoMark = gElementCount;
           return true;
         }},
        {"select", true,
         [](SectionCommandsGoldenTest& t, std::istringstream& in) {
           int32_t id = 0;
           in >> id;
           t.Select(id);
           return true;
         }},
        {"click", true,
         [](SectionCommandsGoldenTest& t, std::istringstream& in) {
           int32_t x = 0, y = 0, pick = 0;
           in >> x >> y >> pick;
           t.Click(x, y, pick);
           return true;
         }},
        {"dclick", true,
         [](SectionCommandsGoldenTest& t, std::istringstream& in) {
           int32_t x = 0, y = 0;
           in >> x >> y;
           t.DoubleClick(x, y);
           return true;
         }},
        {"key", true,
         [](SectionCommandsGoldenTest& t, std::istringstream& in) {
           std::string key;
           in >> key;
           if (key != "F10" && key != "F11") return false;
           SurfSchnittKeyDown(*t.window, key == "F10" ? kSurfKeyF10 : kSurfKeyF11, false, false, false);
           return true;
         }},
        {"undo", true,
         [](SectionCommandsGoldenTest& t, std::istringstream&) {
           t.Undo();
           return true;
         }},
        // set fillet|chamfer VALUE: the radius or length the parameter dialog keeps.
        {"set", false,
         [](SectionCommandsGoldenTest&, std::istringstream& in) {
           std::string what;
           int32_t value = 0;
           in >> what >> value;
           if (what != "fillet" && what != "chamfer") return false;
           (what == "fillet" ? gFilletRadius : gChamferLength) = value;
           return true;
         }},
    };
    static_assert(VerbsUnique(kVerbs));
    return FindVerb(kVerbs, word);
  }
};

TEST_P(SectionCommandsGoldenTest, LeavesTheExpectedRecords) {
  const std::string dir = kGoldenDir + "/" + GetParam();
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadGoldenLines(dir + "/input", lines));
  const int32_t first = gElementCount;
  std::string out;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string word;
    if (!(in >> word)) continue;
    const Verb* verb = FindScriptVerb(word);
    ASSERT_NE(verb, nullptr) << "unknown line: " << line;
    ASSERT_TRUE(verb->handler(*this, in)) << line;
    if (verb->traced) out += line + " -> " + Prompt() + "\n";
  }
  for (const RecordedBox& box : ui.boxes) out += "notice " + box.title + ": " + box.prompt + "\n";
  WalkPagedRecords(gElementStore, first, gElementCount - 1, [&](ElementRecord& r, int32_t i) {
    out += RecordLine(i, r) + "\n";
    return WalkStep::kNext;
  });
  EXPECT_TRUE(MatchesGolden(dir, out));
}

INSTANTIATE_TEST_SUITE_P(Cases, SectionCommandsGoldenTest, ::testing::ValuesIn(GoldenCases(kGoldenDir)),
                         GoldenCaseName);

}  // namespace
