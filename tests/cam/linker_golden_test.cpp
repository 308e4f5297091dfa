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
#include <cstdint>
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
#include "core/records/command_codes.h"
#include "support/golden.h"
#include "support/verb_table.h"
#include "toolpath_outline_source.h"
#include "support/build_paths.h"

namespace {

const std::string kGoldenDir = std::string(TestSourceDir()) + "/tests/golden/linker";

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
      ZARN_RECORD_FIELD(TechnoRecord, threadPitch),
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
  // One input line as a verb's handler sees it.
  struct Line {
    const std::string& text;
    const std::vector<std::string>& args;  // the words after the verb
    int Int(size_t i) const { return std::stoi(args[i]); }
    int16_t Short(size_t i) const { return static_cast<int16_t>(std::stoi(args[i])); }
  };
  // A verb with the number of words it takes; false from the handler when
  // they do not fit.
  struct Verb {
    std::string_view verb;
    size_t minArgs, maxArgs;
    bool (*handler)(LinkerGoldenTest&, const Line&);
  };
  static constexpr size_t kAny = SIZE_MAX;

  // Builds the case; the line that did not parse, or "".
  std::string Build(const std::vector<std::string>& lines) {
    static constexpr Verb kVerbs[] = {
        {"setting", 2, 2, [](LinkerGoldenTest&, const Line& l) { return ApplySetting(l.args[0], l.args[1]); }},
        {"tool", 2, 2,
         [](LinkerGoldenTest&, const Line& l) {
           gStartup.toolTable.at(static_cast<size_t>(l.Int(0))).radius = l.Int(1);
           return true;
         }},
        {"techno", 0, kAny,
         [](LinkerGoldenTest& t, const Line& l) {
           TechnoRecord techno = PlainTechno(0, 1);
           for (const std::string& a : l.args)
             if (!SetRecordField(techno, TechnoFields(), a)) return false;
           const int16_t key = techno.sortKey;
           const int16_t index = t.AddTechno(techno);
           if (key != 0) gTechnoTable[static_cast<size_t>(index)].sortKey = key;
           return true;
         }},
        {"marker", 3, kAny,
         [](LinkerGoldenTest& t, const Line& l) {
           ElementRecord e;
           e.type = kElTechnology;
           e.layer = 10;
           e.refIndex = l.Int(0);
           e.x1 = l.Int(1);
           e.y1 = l.Int(2);
           for (size_t i = 3; i < l.args.size(); ++i)
             if (!SetRecordField(e, ElementRecordFields(), l.args[i])) return false;
           t.AppendElement(e);
           return true;
         }},
        {"element", 1, kAny,
         [](LinkerGoldenTest& t, const Line& l) {
           ElementRecord e;
           e.type = l.Short(0);
           for (size_t i = 1; i < l.args.size(); ++i)
             if (!SetRecordField(e, ElementRecordFields(), l.args[i])) return false;
           t.AppendElement(e);
           return true;
         }},
        {"addtechno", 1, kAny,
         [](LinkerGoldenTest&, const Line& l) {
           AddTechnoRecord a = MakeAddTechnoDefault();
           for (size_t i = 1; i < l.args.size(); ++i)
             if (!SetRecordField(a, AddTechnoFields(), l.args[i])) return false;
           const int16_t at = l.Short(0);
           gAddTechnoTable.at(static_cast<size_t>(at)) = a;
           gAddTechnoCount = std::max<int16_t>(gAddTechnoCount, static_cast<int16_t>(at + 1));
           return true;
         }},
        {"layer", 2, 2,
         [](LinkerGoldenTest&, const Line& l) {
           gLayerFlags.at(static_cast<size_t>(l.Int(0))) = l.Short(1);
           return true;
         }},
        {"outdated", 1, 1,
         [](LinkerGoldenTest&, const Line& l) {
           gProgramOutdated = l.Short(0);
           return true;
         }},
        {"abort-at-record", 1, 1,
         [](LinkerGoldenTest& t, const Line& l) {
           const int32_t k = l.Int(0);
           t.pump.when = [k] { return gProgramRecordIndex >= k; };
           t.pump.action = [] { LatchUserAbortPress(); };
           return true;
         }},
        {"full-at-record", 1, 1,
         [](LinkerGoldenTest& t, const Line& l) {
           const int32_t k = l.Int(0);
           t.pump.when = [k] { return gProgramRecordIndex >= k; };
           t.pump.action = [] { gProgramStoreHasRoom = 0; };
           return true;
         }},
        {"drawing-scale", 1, 1,
         [](LinkerGoldenTest& t, const Line& l) {
           t.host.drawingScale = std::stof(l.args[0]);
           return true;
         }},
        {"text", 2, kAny,
         [](LinkerGoldenTest&, const Line& l) {
           const std::string& line = l.text;
           std::string text = line.substr(line.find(l.args[0], line.find("text") + 4) + l.args[0].size() + 1);
           for (size_t p = text.find('|'); p != std::string::npos; p = text.find('|', p + 2))
             text.replace(p, 1, "\r\n");
           gTextTable.at(static_cast<size_t>(l.Int(0))) = text;
           return true;
         }},
        {"font", 3, 3,
         [](LinkerGoldenTest&, const Line& l) {
           SetTestStrokeFont(l.Short(0), l.Short(1), l.Short(2));
           return true;
         }},
        {"glyph", 3, kAny,
         [](LinkerGoldenTest&, const Line& l) {
           std::vector<uint8_t> bytes;
           for (size_t i = 2; i < l.args.size(); ++i)
             bytes.push_back(static_cast<uint8_t>(std::stoi(l.args[i], nullptr, 0)));
           // One character as itself, a longer word as its code.
           const int code = l.args[1].size() == 1 ? static_cast<unsigned char>(l.args[1][0]) : l.Int(1);
           SetTestGlyph(l.Short(0), static_cast<unsigned char>(code), bytes);
           return true;
         }},
        {"machining-fails", 1, 1,
         [](LinkerGoldenTest& t, const Line& l) {
           t.machining.failWith = l.Short(0);
           return true;
         }},
        {"clearing-entry", 0, 0,
         [](LinkerGoldenTest& t, const Line&) {
           t.machining.entryRecord = true;
           return true;
         }},
        {"lathe-flags", 1, 1,
         [](LinkerGoldenTest& t, const Line& l) {
           t.host.latheFlags = l.Short(0);
           return true;
         }},
        {"stock", 2, 2,
         [](LinkerGoldenTest&, const Line& l) {
           gStockOuterRadius = l.Int(0);
           gStockInnerRadius = l.Int(1);
           return true;
         }},
        {"roughing", 5, 7,
         [](LinkerGoldenTest& t, const Line& l) {
           if (l.args.size() == 6) return false;
           PathSegmentRecord seg;
           seg.kind = l.Short(0);
           seg.startX = l.Int(1);
           seg.startY = l.Int(2);
           seg.endX = l.Int(3);
           seg.endY = l.Int(4);
           if (l.args.size() == 7) {
             seg.centreX = l.Int(5);
             seg.centreY = l.Int(6);
           }
           t.machining.roughingPasses.push_back(seg);
           t.machining.roughingScripted = true;
           return true;
         }},
        {"roughing-empty", 0, 0,
         [](LinkerGoldenTest& t, const Line&) {
           t.machining.roughingScripted = true;
           return true;
         }},
        {"roughing-followed", 1, 1,
         [](LinkerGoldenTest& t, const Line& l) {
           t.machining.roughingFollowed = l.Short(0);
           return true;
         }},
        {"roughing-fails", 1, 1,
         [](LinkerGoldenTest& t, const Line& l) {
           t.machining.roughingError = l.Short(0);
           return true;
         }},
        // The chain-stop flag is set when a turning chain's finish begins;
        // the handlers of its elements leave it clear.
        {"abort-in-chain-finish", 0, 0,
         [](LinkerGoldenTest& t, const Line&) {
           t.pump.when = [] { return gZarnAbortRequested != 0 && gProgramRecordIndex >= 0; };
           t.pump.action = [] { LatchUserAbortPress(); };
           return true;
         }},
        {"crossing-block", 1, 1,
         [](LinkerGoldenTest&, const Line& l) {
           gCrossingBlockLimit = l.Int(0);
           return true;
         }},
        {"toolpaths", 0, 0,
         [](LinkerGoldenTest& t, const Line&) {
           ResetToolpathState();
           t.toolpaths = true;
           t.toolpathScope.emplace(LinkMachiningPort(), &t.toolpathMachining);
           t.outlineLayoutScope.emplace(LinkTextLayoutPort(), &t.outlineLayout);
           t.outlinesScope.emplace(TextOutlinesPort(), &t.letters);
           return true;
         }},
    };
    static_assert(VerbsUnique(kVerbs));
    for (const std::string& line : lines) {
      std::istringstream in(line);
      std::string word;
      if (!(in >> word)) continue;
      std::vector<std::string> args;
      for (std::string a; in >> a;) args.push_back(a);
      const Verb* verb = FindVerb(kVerbs, word);
      if (verb == nullptr || args.size() < verb->minArgs || args.size() > verb->maxArgs) return line;
      if (!verb->handler(*this, Line{line, args})) return line;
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
  // Every code the link writes has its row in the one list, so every reader
  // of the list says what it does with it.
  for (int32_t i = 0; i <= last; ++i) {
    const int16_t code = RecordAt(i).code;
    EXPECT_TRUE(CodeWrittenBy(code, kByLinker)) << "record " << i << " code " << code;
  }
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
