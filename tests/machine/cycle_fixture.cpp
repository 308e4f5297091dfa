// Settings, records and runs of the cycle tests.
#include "cycle_fixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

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

bool SetField(ProgramRecord& r, const std::string& name, double v) {
  const auto i32 = static_cast<int32_t>(v);
  // Through 32 bits: a double beyond 16 bits would not convert, an integer wraps.
  const auto i16 = static_cast<int16_t>(i32);
  if (name == "x") r.x = i32;
  else if (name == "y") r.y = i32;
  else if (name == "z") r.z = i32;
  else if (name == "u") r.u = i32;
  else if (name == "value1") r.value44 = i32;
  else if (name == "value2") r.value48 = i32;
  else if (name == "value3") r.value52 = i32;
  else if (name == "value4") r.value56 = i32;
  else if (name == "param1") r.param1 = i16;
  else if (name == "param2") r.param2 = i16;
  else if (name == "param3") r.param3 = i16;
  else if (name == "param4") r.param4 = i16;
  else if (name == "param5") r.param5 = i16;
  else if (name == "param6") r.param6 = i16;
  else if (name == "axisMask") r.axisMask = i32;
  else if (name == "feed") r.feed = static_cast<float>(v);
  else return false;
  return true;
}

}  // namespace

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
    if (!SetField(r, pair.substr(0, eq), std::stod(pair.substr(eq + 1)))) return false;
  }
  return true;
}

CycleCase ParseCycleCase(const std::vector<std::string>& lines) {
  CycleCase c;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string key;
    if (!(in >> key)) continue;
    if (key == "record") {
      ProgramRecord r;
      std::string rest;
      std::getline(in, rest);
      if (!ParseCycleRecord(rest, r)) {
        c.error = line;
        return c;
      }
      c.records.push_back(r);
    } else if (key == "expand-helices") {
      c.expandHelices = true;
    } else if (key == "stop-after") {
      in >> c.stopAfter;
    } else if (key == "fail-at") {
      in >> c.failAt >> c.failWith;
    } else if (key == "font-height" || key == "glyph") {
      c.fontLines.push_back(line);
    } else if (key == "unit-scale" || key == "axis-factor" || key == "helix" || key == "dosing" ||
               key == "capabilities" || key == "feed" || key == "feed-max" || key == "work-zero" ||
               key == "position" || key == "relative" || key == "cycle" || key == "engrave" || key == "text" ||
               key == "editor" || key == "turning" || key == "lathe-flags" || key == "backlash" ||
               key == "travel") {
      c.settings.push_back(line);
    } else {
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
    it->second(std::stod(pair.substr(eq + 1)));
  }
  return true;
}

using Setters = std::map<std::string, std::function<void(double)>>;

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

std::string Unescaped(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\\n") == 0) {
      out += "\r\n";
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

}  // namespace

void ApplyCycleSettings(const CycleCase& c) {
  gZarnFeed = 100;
  gCutMaxFeed[0] = 400;
  ResetPointCycleState();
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
    if (key == "unit-scale") {
      in >> gStepFactor;
    } else if (key == "axis-factor") {
      float f = 0;
      in >> f;
      gAxisTravelPerStep[0] = gAxisTravelPerStep[1] = gAxisTravelPerStep[2] = f;
    } else if (key == "helix") {
      std::string on;
      in >> on;
      gCurrentHelixOn = on == "on" ? -1 : 0;
      in >> gCurrentHelixPercent;
    } else if (key == "dosing") {
      std::string on;
      in >> on;
      gDosingMode = on == "on" ? -1 : 0;
    } else if (key == "capabilities") {
      std::string hex;
      in >> hex;
      gZarnFeatureFlags = static_cast<int32_t>(std::stol(hex, nullptr, 0));
    } else if (key == "feed") {
      in >> gZarnFeed;
    } else if (key == "feed-max") {
      in >> gCutMaxFeed[0];
    } else if (key == "work-zero") {
      in >> gWorkZeroX >> gWorkZeroY >> gWorkZeroZ;
    } else if (key == "position") {
      in >> gZarnMachinePos[0] >> gZarnMachinePos[1] >> gZarnMachinePos[2];
      for (size_t i = 0; i < 3; ++i) gZarnSpoolPos[i] = gZarnMachinePos[i];
    } else if (key == "relative") {
      std::string on;
      in >> on;
      gRelativeMode = on == "on" ? -1 : 0;
    } else if (key == "cycle") {
      SetNamed(in, CycleSetters());
    } else if (key == "engrave") {
      SetNamed(in, EngraveSetters());
    } else if (key == "text") {
      size_t n = 0;
      in >> n;
      std::string rest;
      std::getline(in, rest);
      if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
      if (n < gTextTable.size()) gTextTable[n] = Unescaped(rest);
    } else if (key == "editor") {
      std::string on;
      in >> on;
      gProgramFromEditorForTests = on == "on" ? -1 : 0;
    } else if (key == "turning") {
      std::string on;
      in >> on;
      gMachineIsLathe = on == "on" ? -1 : 0;
    } else if (key == "lathe-flags") {
      in >> gLatheFlags;
    } else if (key == "backlash") {
      in >> gAxisBacklash[0] >> gAxisBacklash[1] >> gAxisBacklash[2];
    } else if (key == "travel") {
      in >> gZarnAxisTravel[0] >> gZarnAxisTravel[1];
    }
  }
}

std::string RunCycleCase(const CycleCase& c, bool spooled) {
  ResetCycleState();
  gZarnAbortRequested = 0;
  gRelativeMode = 0;
  ApplyCycleSettings(c);
  RecordingMotion port(spooled);
  port.expandHelices = c.expandHelices;
  port.stopAfter = c.stopAfter;
  port.failAt = c.failAt;
  port.failWith = c.failWith;
  std::string out;
  size_t shown = 0;
  for (const ProgramRecord& r : c.records) {
    int16_t err = 0;
    RunZarnCycleRecord(port, r, gProgramFromEditorForTests, err);
    out += "record " + std::to_string(r.code) + "\n";
    for (; shown < port.lines.size(); ++shown) out += port.lines[shown] + "\n";
    out += "-> " + std::to_string(err) + "\n";
    if (err != 0 || gZarnAbortRequested != 0) break;
  }
  const float feed = gZarnFeed;
  if (feed != port.baseFeed) out += "feed left at " + std::to_string(feed) + "\n";
  return out;
}
