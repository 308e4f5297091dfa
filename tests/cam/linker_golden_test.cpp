// The linker as golden traces: every folder under tests/golden/linker/ holds
// a drawing and its technologies as text ("input") and the program list the
// link writes, its result and the boxes it shows ("expected").
//
// Input lines ("#" lines are comments; an unknown word fails the case):
//   setting <name> <value>        see kSettings below
//   tool <number> <radius>        a tool-table entry
//   techno <field>=<value> ...    a technology, fields by their record names
//   marker <techno> <x> <y> [<field>=<value> ...]
//   element <type> <field>=<value> ...
//   addtechno <index> <field>=<value> ...   an additional technology (type 35's entry)
//   layer <n> <flags>             gLayerFlags of layer n
//   outdated 0                    the list is up to date already
//   abort-at-record <n>           ESC pressed while record n is about to be written
//   full-at-record <n>            the program store stops growing once record n is written
//   drawing-scale <factor>        the drawing's scale factor
//   text <index> <text>           a text of the text table ("|" for a line break)
//   font <index> <design height> <full height>   a stroke font
//   glyph <font> <character or code> <byte> ...  its glyph (advance, unread byte, pairs)
//   machining-fails <error>       every machining call returns the error
//   clearing-entry                the contour clearing begins with an entry record
//   lathe-flags <n>               the lathe flags (bit 0: turning axis along the drawing's y)
//   stock <outer> <inner>         the turning stock's radii
//   roughing <kind> <sx> <sy> <ex> <ey> [<cx> <cy>]   one pass segment the roughing gives back
//   roughing-empty                the roughing gives back no segment
//   roughing-followed <flag>      the roughing says its path follows the contour
//   roughing-fails <error>        the roughing returns the error
//   abort-in-chain-finish         ESC pressed once a turning chain is being finished
//   toolpaths                     contour pockets and TrueType glyphs go to the real
//                                 tool-path libraries, the texts laid out by the
//                                 scripted letters of toolpath_outline_source.h
//                                 (the private folder must be empty afterwards)
//   crossing-block <n>            records a block of the stamp's crossing store
// The calls handed to the machining routines follow the list, one line each.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>

#include "cam/linker/link_driver.h"
#include "cam/linker/state.h"
#include "cam/toolpaths/exchange_files.h"
#include "cam/toolpaths/link_text_outlines.h"
#include "cam/toolpaths/stamp.h"
#include "cam/toolpaths/state.h"
#include "core/state.h"
#include "core/techno_state.h"
#include "files/state.h"
#include "linker_fixture.h"
#include "machine/state.h"
#include "startup/state.h"
#include "support/element_text.h"
#include "support/golden.h"
#include "toolpath_outline_source.h"

namespace {

const std::string kGoldenDir = std::string(ZARN_SOURCE_DIR) + "/tests/golden/linker";

const std::map<std::string, RecordField>& TechnoFields() {
  static const std::map<std::string, RecordField> fields = {
      ZARN_RECORD_FIELD(TechnoRecord, number), ZARN_RECORD_FIELD(TechnoRecord, layer), ZARN_RECORD_FIELD(TechnoRecord, machiningKind),
      ZARN_RECORD_FIELD(TechnoRecord, pathCorrection), ZARN_RECORD_FIELD(TechnoRecord, relaysBefore),
      ZARN_RECORD_FIELD(TechnoRecord, relaysAfter), ZARN_RECORD_FIELD(TechnoRecord, stopFlags),
      ZARN_RECORD_FIELD(TechnoRecord, millingFlags), ZARN_RECORD_FIELD(TechnoRecord, pauseBefore),
      ZARN_RECORD_FIELD(TechnoRecord, pauseAfter), ZARN_RECORD_FIELD(TechnoRecord, inputsBeforeOpen),
      ZARN_RECORD_FIELD(TechnoRecord, inputsBeforeClosed), ZARN_RECORD_FIELD(TechnoRecord, inputsAfterOpen),
      ZARN_RECORD_FIELD(TechnoRecord, inputsAfterClosed), ZARN_RECORD_FIELD(TechnoRecord, intervalRelaysBefore),
      ZARN_RECORD_FIELD(TechnoRecord, intervalRelaysAfter), ZARN_RECORD_FIELD(TechnoRecord, intervalOnTime),
      ZARN_RECORD_FIELD(TechnoRecord, intervalOffTime), ZARN_RECORD_FIELD(TechnoRecord, dosingRelays),
      ZARN_RECORD_FIELD(TechnoRecord, dosingWait), ZARN_RECORD_FIELD(TechnoRecord, controlVoltage),
      ZARN_RECORD_FIELD(TechnoRecord, safetyDistance), ZARN_RECORD_FIELD(TechnoRecord, toolDiameter),
      ZARN_RECORD_FIELD(TechnoRecord, totalDepth), ZARN_RECORD_FIELD(TechnoRecord, partialInfeed),
      ZARN_RECORD_FIELD(TechnoRecord, firstStepDepth), ZARN_RECORD_FIELD(TechnoRecord, pocketEdge),
      ZARN_RECORD_FIELD(TechnoRecord, zZeroShift), ZARN_RECORD_FIELD(TechnoRecord, slotState),
      ZARN_RECORD_FIELD(TechnoRecord, uStartPosition), ZARN_RECORD_FIELD(TechnoRecord, toolNumber),
      ZARN_RECORD_FIELD(TechnoRecord, targetKind), ZARN_RECORD_FIELD(TechnoRecord, feed), ZARN_RECORD_FIELD(TechnoRecord, suctionRelays),
      ZARN_RECORD_FIELD(TechnoRecord, dosingWaitOff), ZARN_RECORD_FIELD(TechnoRecord, suctionTime),
      ZARN_RECORD_FIELD(TechnoRecord, suctionRetract), ZARN_RECORD_FIELD(TechnoRecord, uAxisFlags),
      ZARN_RECORD_FIELD(TechnoRecord, isThread), ZARN_RECORD_FIELD(TechnoRecord, helixOn),
      ZARN_RECORD_FIELD(TechnoRecord, helixRadiusPercent), ZARN_RECORD_FIELD(TechnoRecord, spindleRpm),
      ZARN_RECORD_FIELD(TechnoRecord, spindleDirection), ZARN_RECORD_FIELD(TechnoRecord, sortKey),
      ZARN_RECORD_FIELD(TechnoRecord, overlapFactor), ZARN_RECORD_FIELD(TechnoRecord, pocketAngle),
      ZARN_RECORD_FIELD(TechnoRecord, stlRoughStrategy), ZARN_RECORD_FIELD(TechnoRecord, stlFinishStrategy),
      ZARN_RECORD_FIELD(TechnoRecord, stlPassFlags), ZARN_RECORD_FIELD(TechnoRecord, stlFinishToolDiameter),
      ZARN_RECORD_FIELD(TechnoRecord, stlFinishFeed), ZARN_RECORD_FIELD(TechnoRecord, stlSkin),
      ZARN_RECORD_FIELD(TechnoRecord, stlRoughStepDivider), ZARN_RECORD_FIELD(TechnoRecord, stlRoughPathSpacing)};
  return fields;
}

const std::map<std::string, RecordField>& AddTechnoFields() {
  static const std::map<std::string, RecordField> fields = {
      ZARN_RECORD_FIELD(AddTechnoRecord, technoNumber), ZARN_RECORD_FIELD(AddTechnoRecord, flags),
      ZARN_RECORD_FIELD(AddTechnoRecord, relaysAtPosition), ZARN_RECORD_FIELD(AddTechnoRecord, relaysAfterWait),
      ZARN_RECORD_FIELD(AddTechnoRecord, waitTime)};
  return fields;
}
#undef ZARN_RECORD_FIELD

// The settings a case may set, by name.
bool ApplySetting(const std::string& name, const std::string& value) {
  const int v = std::stoi(value, nullptr, 0);
  const std::map<std::string, int16_t*> settings = {
      {"ToolChanger", &gToolChangerOn},     {"StepFactor", &gStepFactor},
      {"LowPortFlag", &gLowPortFlag},       {"AutoReferenceRun", &gAutoReferenceRun},
      {"DepthControl", &gDepthControlMounted}, {"UAxisUse", &gUAxisUse},
      {"CAxis", &gSettings.machiningUnits.cAxis.activated}, {"BcfLevel", &gBcfLevel},
      {"CutMaxFeed", &gCutMaxFeed[0]}, {"LatheMode", &gLatheMode}, {"StrokeFonts", &gStrokeFontCount},
      {"CurrentSection", &gCurrentSection}, {"MachineIsLathe", &gMachineIsLathe}};
  const auto it = settings.find(name);
  if (it == settings.end()) return false;
  *it->second = static_cast<int16_t>(v);
  return true;
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += "|";
      ++i;
    } else if (text[i] == '\n') {
      out += "|";
    } else {
      out += text[i];
    }
  }
  return out;
}

class LinkerGoldenTest : public LinkerTest, public ::testing::WithParamInterface<std::string> {
 protected:
  // Builds the case; the line that did not parse, or "".
  std::string Build(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      std::istringstream in(line);
      std::string word;
      if (!(in >> word)) continue;
      std::vector<std::string> args;
      for (std::string a; in >> a;) args.push_back(a);
      if (word == "setting" && args.size() == 2) {
        if (!ApplySetting(args[0], args[1])) return line;
      } else if (word == "tool" && args.size() == 2) {
        gStartup.toolTable.at(static_cast<size_t>(std::stoi(args[0]))).radius = std::stoi(args[1]);
      } else if (word == "techno") {
        TechnoRecord t = PlainTechno(0, 1);
        for (const std::string& a : args)
          if (!SetRecordField(t, TechnoFields(), a)) return line;
        const int16_t key = t.sortKey;
        const int16_t index = AddTechno(t);
        if (key != 0) gTechnoTable[static_cast<size_t>(index)].sortKey = key;
      } else if (word == "marker" && args.size() >= 3) {
        ElementRecord e;
        e.type = kElTechnology;
        e.layer = 10;
        e.refIndex = std::stoi(args[0]);
        e.x1 = std::stoi(args[1]);
        e.y1 = std::stoi(args[2]);
        for (size_t i = 3; i < args.size(); ++i)
          if (!SetRecordField(e, ElementRecordFields(), args[i])) return line;
        AppendElement(e);
      } else if (word == "element" && !args.empty()) {
        ElementRecord e;
        e.type = static_cast<int16_t>(std::stoi(args[0]));
        for (size_t i = 1; i < args.size(); ++i)
          if (!SetRecordField(e, ElementRecordFields(), args[i])) return line;
        AppendElement(e);
      } else if (word == "addtechno" && !args.empty()) {
        AddTechnoRecord a = MakeAddTechnoDefault();
        for (size_t i = 1; i < args.size(); ++i)
          if (!SetRecordField(a, AddTechnoFields(), args[i])) return line;
        const int16_t at = static_cast<int16_t>(std::stoi(args[0]));
        gAddTechnoTable.at(static_cast<size_t>(at)) = a;
        gAddTechnoCount = std::max<int16_t>(gAddTechnoCount, static_cast<int16_t>(at + 1));
      } else if (word == "layer" && args.size() == 2) {
        gLayerFlags.at(static_cast<size_t>(std::stoi(args[0]))) = static_cast<int16_t>(std::stoi(args[1]));
      } else if (word == "outdated" && args.size() == 1) {
        gProgramOutdated = static_cast<int16_t>(std::stoi(args[0]));
      } else if (word == "abort-at-record" && args.size() == 1) {
        const int32_t k = std::stoi(args[0]);
        pump.when = [k] { return gProgramRecordIndex >= k; };
        pump.action = [] { LatchUserAbortPress(); };
      } else if (word == "full-at-record" && args.size() == 1) {
        const int32_t k = std::stoi(args[0]);
        pump.when = [k] { return gProgramRecordIndex >= k; };
        pump.action = [] { gProgramStoreHasRoom = 0; };
      } else if (word == "drawing-scale" && args.size() == 1) {
        host.drawingScale = std::stof(args[0]);
      } else if (word == "text" && args.size() >= 2) {
        std::string text = line.substr(line.find(args[0], line.find("text") + 4) + args[0].size() + 1);
        for (size_t p = text.find('|'); p != std::string::npos; p = text.find('|', p + 2)) text.replace(p, 1, "\r\n");
        gTextTable.at(static_cast<size_t>(std::stoi(args[0]))) = text;
      } else if (word == "font" && args.size() == 3) {
        SetTestStrokeFont(static_cast<int16_t>(std::stoi(args[0])), static_cast<int16_t>(std::stoi(args[1])),
                          static_cast<int16_t>(std::stoi(args[2])));
      } else if (word == "glyph" && args.size() >= 3) {
        std::vector<uint8_t> bytes;
        for (size_t i = 2; i < args.size(); ++i) bytes.push_back(static_cast<uint8_t>(std::stoi(args[i], nullptr, 0)));
        // One character as itself, a longer word as its code.
        const int code = args[1].size() == 1 ? static_cast<unsigned char>(args[1][0]) : std::stoi(args[1]);
        SetTestGlyph(static_cast<int16_t>(std::stoi(args[0])), static_cast<unsigned char>(code), bytes);
      } else if (word == "machining-fails" && args.size() == 1) {
        machining.failWith = static_cast<int16_t>(std::stoi(args[0]));
      } else if (word == "clearing-entry" && args.empty()) {
        machining.entryRecord = true;
      } else if (word == "lathe-flags" && args.size() == 1) {
        host.latheFlags = static_cast<int16_t>(std::stoi(args[0]));
      } else if (word == "stock" && args.size() == 2) {
        gStockOuterRadius = std::stoi(args[0]);
        gStockInnerRadius = std::stoi(args[1]);
      } else if (word == "roughing" && (args.size() == 5 || args.size() == 7)) {
        PathSegmentRecord seg;
        seg.kind = static_cast<int16_t>(std::stoi(args[0]));
        seg.startX = std::stoi(args[1]);
        seg.startY = std::stoi(args[2]);
        seg.endX = std::stoi(args[3]);
        seg.endY = std::stoi(args[4]);
        if (args.size() == 7) {
          seg.centreX = std::stoi(args[5]);
          seg.centreY = std::stoi(args[6]);
        }
        machining.roughingPasses.push_back(seg);
        machining.roughingScripted = true;
      } else if (word == "roughing-empty" && args.empty()) {
        machining.roughingScripted = true;
      } else if (word == "roughing-followed" && args.size() == 1) {
        machining.roughingFollowed = static_cast<int16_t>(std::stoi(args[0]));
      } else if (word == "roughing-fails" && args.size() == 1) {
        machining.roughingError = static_cast<int16_t>(std::stoi(args[0]));
      } else if (word == "abort-in-chain-finish" && args.empty()) {
        // The chain-stop flag is set when a turning chain's finish begins;
        // the handlers of its elements leave it clear.
        pump.when = [] { return gZarnAbortRequested != 0 && gProgramRecordIndex >= 0; };
        pump.action = [] { LatchUserAbortPress(); };
      } else if (word == "crossing-block" && args.size() == 1) {
        gCrossingBlockLimit = std::stoi(args[0]);
      } else if (word == "toolpaths" && args.empty()) {
        ResetToolpathState();
        toolpaths = true;
        toolpathScope.emplace(LinkMachiningPort(), &toolpathMachining);
        outlineLayoutScope.emplace(LinkTextLayoutPort(), &outlineLayout);
        outlinesScope.emplace(TextOutlinesPort(), &letters);
      } else {
        return line;
      }
    }
    return "";
  }

  bool toolpaths = false;
  struct CrossingBlockReset {
    ~CrossingBlockReset() { gCrossingBlockLimit = 16384; }
  } crossingBlockReset;
  ToolpathLinkMachining toolpathMachining;
  OutlineLinkTextLayout outlineLayout;
  ScriptedTextOutlines letters;
  std::optional<ScopedPort<LinkMachining>> toolpathScope;
  std::optional<ScopedPort<LinkTextLayout>> outlineLayoutScope;
  std::optional<ScopedPort<TextOutlines>> outlinesScope;
};

TEST_P(LinkerGoldenTest, WritesTheExpectedList) {
  const std::string dir = kGoldenDir + "/" + GetParam();
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadGoldenLines(dir + "/input", lines));
  const std::string bad = Build(lines);
  ASSERT_EQ(bad, "") << "input line not understood";
  int16_t error = 0;
  LinkDrawingToProgram(error);
  // Every record the link wrote carries its technology key: the list is the
  // records up to the last one with a key.
  int32_t last = -1;
  const int32_t reach = std::min<int32_t>(std::max(gLinkAppendIndex, gProgramRecordIndex + 1), 400);
  for (int32_t i = 0; i <= reach; ++i)
    if (RecordAt(i).stepNo != 0) last = i;
  std::string out = ListText(last);
  out += "result " + std::to_string(error) + " reported " + std::to_string(gLinkReportedError) + "\n";
  out += "list " + std::to_string(gProgramLastIndex) + " outdated " + std::to_string(gProgramOutdated) + "\n";
 // The switching points the link collected, in table order.
  for (int16_t i = 1; i < gAddTechnoPointCount; ++i) {
    const AddTechnoPointRecord& p = gAddTechnoPoints[static_cast<size_t>(i)];
    out += "point " + std::to_string(i) + ": flags=" + std::to_string(p.flags) + " a=" +
           std::to_string(p.relaysAtPosition) + " pos=" + std::to_string(p.position) + " b=" +
           std::to_string(p.relaysAfterWait) + " value=" + std::to_string(p.waitTime) + "\n";
  }
  for (const std::string& call : machining.calls) out += "machining " + call + "\n";
  for (const RecordedBox& box : ui.boxes)
    out += "box " + std::to_string(box.flags) + " " + box.title + ": " + Escaped(box.prompt) + "\n";
  EXPECT_TRUE(MatchesGolden(dir, out));
  // The libraries' files live only for one run.
  if (toolpaths) {
    const std::string folder = ExchangeFolder();
    if (!folder.empty()) {
      EXPECT_TRUE(std::filesystem::is_empty(folder));
    }
  }
  // Arcs of a finished list are all step-coded: the geometric form (start,
  // centre, end) lives only between a chain's handlers and its finisher.
  if (error == 0) {
    for (int32_t i = 0; i <= last; ++i) {
      const ProgramRecord r = RecordAt(i);
      if (r.code != kCmdArcCw && r.code != kCmdArcCcw) continue;
      EXPECT_NE(r.axisMask, 0) << "record " << i;
      EXPECT_NE(r.param2, 0) << "record " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkerGoldenTest, ::testing::ValuesIn(GoldenCases(kGoldenDir)), GoldenCaseName);

}  // namespace
