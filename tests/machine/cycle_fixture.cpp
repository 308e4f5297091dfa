// Settings, records and runs of the cycle tests.
#include "cycle_fixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string_view>

#include <unistd.h>

#include "core/geometry/stroke_fonts.h"
#include "core/lathe_flags.h"
#include "core/state.h"
#include "machine/cycles/cycle_records.h"
#include "machine/cycles/cycle_state.h"
#include "machine/manual/manual_state.h"  // gRelativeMode
#include "machine/cycles/point_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "startup/state.h"
#include "support/test_stroke_font.h"
#include "support/verb_table.h"

// Runs the same three resets as TearDown, because the settings and the runs work on globals. A
// test therefore starts from reset state even when something outside this fixture changed those
// globals before it.
void CycleTest::SetUp() {
  ResetStartupState();
  ResetMachineState();
  ResetManualControlState();
}

void CycleTest::TearDown() {
  ResetStartupState();
  ResetMachineState();
  ResetManualControlState();
}

namespace {

// The record fields by their names in the case files.
constexpr VerbRow<void (*)(ProgramRecord&, double)> kRecordFields[] = {
    {"x", PutNumber<&ProgramRecord::x>},           {"y", PutNumber<&ProgramRecord::y>},
    {"z", PutNumber<&ProgramRecord::z>},           {"u", PutNumber<&ProgramRecord::u>},
    {"value1", PutNumber<&ProgramRecord::value44>}, {"value2", PutNumber<&ProgramRecord::value48>},
    {"value3", PutNumber<&ProgramRecord::value52>}, {"value4", PutNumber<&ProgramRecord::value56>},
    {"param1", PutNumber<&ProgramRecord::param1>}, {"param2", PutNumber<&ProgramRecord::param2>},
    {"param3", PutNumber<&ProgramRecord::param3>}, {"param4", PutNumber<&ProgramRecord::param4>},
    {"param5", PutNumber<&ProgramRecord::param5>}, {"param6", PutNumber<&ProgramRecord::param6>},
    {"axisMask", PutNumber<&ProgramRecord::axisMask>}, {"feed", PutNumber<&ProgramRecord::feed>},
};
static_assert(VerbsUnique(kRecordFields));

// Finds the row for the name and lets its handler write the member. An unknown name returns false
// and leaves the record as it was.
bool SetField(ProgramRecord& r, const std::string& name, double v) {
  const auto* field = FindVerb(kRecordFields, name);
  if (field == nullptr) return false;
  field->handler(r, v);
  return true;
}

}  // namespace

// Expects the code first and then name=value words, so "81 x=10 z=-5" gives code 81 with x and z
// set and the other fields at their defaults. Without a leading number r is left untouched; a bad
// word later on returns false with the earlier fields already filled in.
bool ParseCycleRecord(const std::string& text, ProgramRecord& r) {
  std::istringstream in(text);
  int code = 0;
  if (!(in >> code)) return false;
  r = ProgramRecord{};
  r.code = static_cast<int16_t>(code);
  std::string pair;
  while (in >> pair) {
    const size_t eq = pair.find('=');
    if (eq == std::string::npos) return false;
    // For "z=-2.5" the '=' is at index 1, which gives the name "z" and the value -2.5. A value
    // that does not start with a number makes std::stod throw instead of returning false here.
    if (!SetField(r, pair.substr(0, eq), std::stod(pair.substr(eq + 1)))) return false;
  }
  return true;
}

// The lines of a case that are not machine settings, one row each; false
// from a handler when its line does not parse.
using CaseVerb = VerbRow<bool (*)(CycleCase&, std::istringstream& in, const std::string& line)>;
constexpr CaseVerb kCaseVerbs[] = {
    {"record",
     [](CycleCase& c, std::istringstream& in, const std::string&) {
       ProgramRecord r;
       std::string rest;
       // The key is already consumed, so this takes the remainder of the line with its leading
       // space, which the number extraction in ParseCycleRecord skips.
       std::getline(in, rest);
       if (!ParseCycleRecord(rest, r)) return false;
       c.records.push_back(r);
       return true;
     }},
    {"expand-helices",
     [](CycleCase& c, std::istringstream&, const std::string&) {
       c.expandHelices = true;
       return true;
     }},
    {"stop-after",
     [](CycleCase& c, std::istringstream& in, const std::string&) {
       in >> c.stopAfter;
       return true;
     }},
    {"fail-at",
     [](CycleCase& c, std::istringstream& in, const std::string&) {
       in >> c.failAt >> c.failWith;
       return true;
     }},
    {"font-height",
     [](CycleCase& c, std::istringstream&, const std::string& line) {
       // The whole line is kept, keyword included. Font-height and glyph lines share one list in
       // case order, and LoadTestStrokeFont gets it when the settings are applied.
       c.fontLines.push_back(line);
       return true;
     }},
    {"glyph",
     [](CycleCase& c, std::istringstream&, const std::string& line) {
       c.fontLines.push_back(line);
       return true;
     }},
};
static_assert(VerbsUnique(kCaseVerbs));

// The machine settings, one row each, applied after the reset
// (ApplyCycleSettings).
using CycleSetting = VerbRow<void (*)(std::istringstream&)>;
// Declared ahead because ParseCycleCase needs the lookup, while the table itself must follow the
// setters its handlers use.
static const CycleSetting* FindCycleSetting(std::string_view key);

// Sorts the lines by their first word and skips blank ones. Parsing stops at the first line that
// is unknown or rejected by its handler; that line goes into error, and what was collected before
// it stays in the case.
CycleCase ParseCycleCase(const std::vector<std::string>& lines) {
  CycleCase c;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string key;
    if (!(in >> key)) continue;
    if (FindCycleSetting(key) != nullptr) {
      // Only stored here, so parsing changes no machine global. ApplyCycleSettings looks the key
      // up again and runs the handler.
      c.settings.push_back(line);
      continue;
    }
    const CaseVerb* verb = FindVerb(kCaseVerbs, key);
    if (verb == nullptr || !verb->handler(c, in, line)) {
      c.error = line;
      return c;
    }
  }
  return c;
}

namespace {

// The list is a DIN program of the editor ("editor on").
int16_t gProgramFromEditorForTests = 0;

// key=value words of a settings line into their globals.
template <class Table>
bool SetNamed(std::istringstream& in, const Table& table) {
  std::string pair;
  while (in >> pair) {
    const size_t eq = pair.find('=');
    if (eq == std::string::npos) return false;
    const auto it = table.find(pair.substr(0, eq));
    if (it == table.end()) return false;
    // Each pair takes effect as it is read, so the pairs before a failing one stay set.
    it->second(std::stod(pair.substr(eq + 1)));
  }
  return true;
}

using Setters = std::map<std::string, std::function<void(double)>>;

// The setter holds a reference, so v must outlive it; the tables below pass globals. The cast
// drops the fraction for integer targets: 2.7 is stored as 2.
template <class T>
std::function<void(double)> Into(T& v) {
  return [&v](double d) { v = static_cast<T>(d); };
}

const Setters& CycleSetters() {
  static const Setters s{{"code", Into(gActiveCycleCode)}, {"depth", Into(gCycleDepth)},
                         {"clearance", Into(gCycleClearance)}, {"approach", Into(gCycleApproachZ)},
                         {"step", Into(gCycleInfeedStep)}, {"x", Into(gCycleParamX)}, {"y", Into(gCycleParamY)},
                         {"k", Into(gCycleParamK)}, {"t", Into(gCycleParamT)}, {"j", Into(gCycleParamJ)}};
  return s;
}

const Setters& EngraveSetters() {
  static const Setters s{{"font", Into(gEngraveFont)},     {"spacing", Into(gEngraveSpacing)},
                         {"height", Into(gEngraveHeight)}, {"depth", Into(gEngraveDepth)},
                         {"infeed", Into(gEngraveInfeed)}, {"safe", Into(gEngraveSafeZ)},
                         {"angle", Into(gEngraveAngle)},   {"slant", Into(gEngraveSlant)}};
  return s;
}

// Turns the two characters \n into CR LF and \t into a tab. Other backslashes are copied as they
// are, including one at the very end, where compare sees just one character and cannot match.
std::string Unescaped(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\\n") == 0) {
      out += "\r\n";
      // Skips the letter after the backslash; the loop's own increment steps past the backslash.
      ++i;
    } else if (text.compare(i, 2, "\\t") == 0) {
      out += '\t';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// "on" or anything else.
int16_t On(std::istringstream& in) {
  std::string on;
  in >> on;
  // A missing word, or any spelling other than exactly "on", counts as off.
  return on == "on" ? -1 : 0;
}

constexpr CycleSetting kCycleSettings[] = {
    {"unit-scale", [](std::istringstream& in) { in >> gStepFactor; }},
    {"axis-factor",
     [](std::istringstream& in) {
       float f = 0;
       in >> f;
       gAxisTravelPerStep[0] = gAxisTravelPerStep[1] = gAxisTravelPerStep[2] = f;
     }},
    {"helix",
     [](std::istringstream& in) {
       gCurrentHelixOn = On(in);
       in >> gCurrentHelixPercent;
     }},
    {"dosing", [](std::istringstream& in) { gDosingMode = On(in); }},
    {"capabilities",
     [](std::istringstream& in) {
       std::string hex;
       in >> hex;
       // Base 0 lets the prefix choose: 0x10 is 16, 010 is 8 and 10 is ten.
       gZarnFeatureFlags = static_cast<int32_t>(std::stol(hex, nullptr, 0));
     }},
    {"feed", [](std::istringstream& in) { ReadInto(in, gZarnFeed); }},
    {"feed-max", [](std::istringstream& in) { in >> gCutMaxFeed[0]; }},
    {"work-zero", [](std::istringstream& in) { in >> gWorkZeroX >> gWorkZeroY >> gWorkZeroZ; }},
    {"position",
     [](std::istringstream& in) {
       in >> gZarnMachinePos[0] >> gZarnMachinePos[1] >> gZarnMachinePos[2];
       // The spool position starts equal to the machine position, so a case begins with no
       // distance between the two.
       for (size_t i = 0; i < 3; ++i) gZarnSpoolPos[i] = gZarnMachinePos[i];
     }},
    {"relative", [](std::istringstream& in) { gRelativeMode = On(in); }},
    {"cycle", [](std::istringstream& in) { SetNamed(in, CycleSetters()); }},
    {"engrave", [](std::istringstream& in) { SetNamed(in, EngraveSetters()); }},
    {"text",
     [](std::istringstream& in) {
       size_t n = 0;
       in >> n;
       std::string rest;
       std::getline(in, rest);
       // Drops just the one space that separates the number from the text; further leading spaces
       // belong to the text.
       if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
       // An index past the end of the table is ignored.
       if (n < gTextTable.size()) gTextTable[n] = Unescaped(rest);
     }},
    {"editor", [](std::istringstream& in) { gProgramFromEditorForTests = On(in); }},
    {"turning", [](std::istringstream& in) { gMachineIsLathe = On(in); }},
    {"lathe-flags", [](std::istringstream& in) { in >> gLatheFlags; }},
    {"backlash", [](std::istringstream& in) { in >> gAxisBacklash[0] >> gAxisBacklash[1] >> gAxisBacklash[2]; }},
    {"travel", [](std::istringstream& in) { in >> gZarnAxisTravel[0] >> gZarnAxisTravel[1]; }},
};
static_assert(VerbsUnique(kCycleSettings));

}  // namespace

static const CycleSetting* FindCycleSetting(std::string_view key) { return FindVerb(kCycleSettings, key); }

// Puts the defaults in place first and then replays the setting lines in case order, so a line
// overrides its default and a later line overrides an earlier one for the same value.
void ApplyCycleSettings(const CycleCase& c) {
  gZarnFeed = 100;
  gCutMaxFeed[0] = 400;
  ResetPointCycleState();
  // Empties every entry and fixes the size, so text lines can use the indices 0 to 500.
  gTextTable.assign(501, std::string());
  gProgramFromEditorForTests = 0;
  gMachineIsLathe = 0;
  gLatheFlags = 0;
  gAxisBacklash = {0, 0, 0};
  gZarnAxisTravel[0] = gZarnAxisTravel[1] = 1000000;
  gSerialCounter = 0;
  gSerialStep = 1;
  LoadTestStrokeFont(c.fontLines);
  for (const std::string& line : c.settings) {
    std::istringstream in(line);
    std::string key;
    in >> key;
    // The handler receives the stream just past the key and reads its arguments from there.
    if (const CycleSetting* setting = FindCycleSetting(key)) setting->handler(in);
  }
}

// Runs the records in order on one port and returns a transcript: for each record its code, the
// port lines it added and its error value after "->". Global state is reset once per case, not per
// record, so a record sees what the earlier ones left behind.
std::string RunCycleCase(const CycleCase& c, bool spooled) {
  ResetCycleState();
  gZarnAbortRequested = 0;
  gRelativeMode = 0;
  // Must come after the resets above, since a setting such as "relative" writes a global that they
  // clear.
  ApplyCycleSettings(c);
  RecordingMotion port(spooled);
  port.expandHelices = c.expandHelices;
  port.stopAfter = c.stopAfter;
  port.failAt = c.failAt;
  port.failWith = c.failWith;
  std::string out;
  // Number of port lines already copied. If the first record adds three lines, the second one's
  // output starts at index 3, so no line appears twice.
  size_t shown = 0;
  for (const ProgramRecord& r : c.records) {
    int16_t err = 0;
    RunZarnCycleRecord(port, r, gProgramFromEditorForTests, err);
    out += "record " + std::to_string(r.code) + "\n";
    for (; shown < port.lines.size(); ++shown) out += port.lines[shown] + "\n";
    out += "-> " + std::to_string(err) + "\n";
    // Checked after the output is added, so the transcript still shows the record that failed or
    // was aborted, and nothing after it.
    if (err != 0 || gZarnAbortRequested != 0) break;
  }
  // Read once, so the value compared is also the value printed. The extra line appears only when
  // the feed after the last run record differs from the port's baseFeed.
  const float feed = gZarnFeed;
  if (feed != port.baseFeed) out += "feed left at " + std::to_string(feed) + "\n";
  return out;
}
