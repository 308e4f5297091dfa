// What the cycle tests share: a machine state set from readable setting
// lines, program records from "record <code> field=value ..." lines, and the
// run of a list of records through a recording port as text.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/records/program_record.h"
#include "cycle_recorder.h"

// Program start values before and after every test.
class CycleTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// The settings of a golden input, one line each:
//   unit-scale 2 | axis-factor 0.5 | helix on 50 | helix off | dosing on |
//   capabilities 0x4 | feed 100 | feed-max 400 | work-zero x y z |
//   position x y z | relative on | expand-helices | stop-after n |
//   fail-at n error | record <code> <field>=<value> ...
// and for the point, engraving and turning cycles:
//   cycle code=81 depth=.. clearance=.. approach=.. step=.. x=.. y=.. k=..
//   t=.. j=.. | engrave font=0 spacing=.. height=.. depth=.. infeed=.. safe=..
//   angle=.. slant=.. (radians) | text <n> <text; "\n" a line end, "\t" a tab> |
//   editor on | turning on | lathe-flags n | backlash x y z | travel x y |
//   font-height h | glyph <code> <advance> m<x>,<y> l<x>,<y> ... end
// The font lines make a QFN file that is read as font 0.
struct CycleCase {
  std::vector<std::string> settings;
  std::vector<std::string> fontLines;
  std::vector<ProgramRecord> records;
  bool expandHelices = false;
  int stopAfter = 0, failAt = 0;
  int16_t failWith = 0;
  std::string error;  // the first line not understood
};
CycleCase ParseCycleCase(const std::vector<std::string>& lines);
// Applies the machine settings of a case (after a reset).
void ApplyCycleSettings(const CycleCase& c);
// A record from "code field=value ..."; false on an unknown field.
bool ParseCycleRecord(const std::string& text, ProgramRecord& r);
// Runs the case's records through a recorder of the direct or the spooled
// form; "record <code>", the calls, "-> <error>" per record.
std::string RunCycleCase(const CycleCase& c, bool spooled);
