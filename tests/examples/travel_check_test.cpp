// The check before a run's first byte, kind by kind of move, on a first
// start's machine (the lathe a new user has, and the same settings as a table
// machine) against the controller simulator with end switches at the ends of
// its travel: a program that leaves the travel is refused before anything
// goes to the controller, with a box that names its block; the same program
// moved back inside runs to its end and meets no switch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include <QListWidget>

#include "core/state.h"
#include "core/stores/stores.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/link/connection.h"
#include "machine/link/function_state.h"
#include "machine/manual/manual_host.h"
#include "machine/manual/manual_state.h"
#include "machine/run/din_state.h"
#include "machine/run/program_run.h"
#include "machine/run/run_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "machine/ui/frm_wnp_edit.h"
#include "machine/ui/frm_zarn_wnp_tab.h"
#include "machine/ui/manual_windows.h"
#include "manual_dialog_fixture.h"
#include "manual_host_fixture.h"
#include "run_fixture.h"
#include "startup/settings/settings_apply.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"

namespace travel_check_test {
namespace {

// Everything at the reference point (steps 0), the simulator's end switches at
// 0 and at each axis's travel; moves take a sliver of their real time.
PeerConfig SimulatorWithEndSwitches() {
  PeerConfig c;
  c.versionA = 5;
  c.versionB = 17;
  c.flags = 0x3E83;
  c.motionModel = true;
  c.motionMs = 0;
  c.finalPauseMs = 0;
  c.position = {0, 0, 0, 0, 0};
  c.feedTimeScale = 0.0002;
  for (size_t a = 0; a < 3; ++a)
    c.travelEnd[a] = static_cast<int32_t>(std::lround(gZarnAxisTravel[a] / gAxisTravelPerStep[a]));
  return c;
}

enum class Machine { kLathe, kTable };

struct Case {
  const char* name;
  Machine machine;
  // A DIN program, or program-list records (lines "record ...").
  std::string outside, inside;
  std::vector<std::string> says;  // parts of the refusal's box
};

// Failures name the case, not its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Records as the run fixture writes them, one "record " line each.
std::vector<std::string> RecordLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    if (line.rfind("record ", 0) == 0) lines.push_back(line.substr(7));
    at = end + 1;
  }
  return lines;
}

// A first start connected to the simulator, as the table machine or as the
// lathe it is.
void Prepare(RunBench& bench, Machine machine) {
  for (const char* file : {"RUNTIME.ERR", "talvo75.err"}) bench.folders.CopyProgramDataFile(file);
  LoadStartupSettings();
  ASSERT_NE(gMachineIsLathe, 0) << "a first start's machine is a lathe";
  // As the README says: the zero point 20 mm before the end of the travel
  // along the turning axis, set there in manual control ("WNP einstellen"
  // stores it into the active entry 2, as an offset from the base).
  ASSERT_EQ(gCurrentZeroPointNo, 2);
  gZeroPointTable[2].x = -2000;
  // Entry 3 of the table 50 mm nearer the switch at 0 along the first axis.
  gZeroPointTable[3].x = -7000;
  if (machine == Machine::kTable) {
    // The same settings as a table machine: X along the table as the
    // lathe's turning axis, a Y travel of 200 mm with its zero in the
    // middle, the workpiece surface 20 mm above the bottom of Z.
    gMachineIsLathe = 0;
    gLatheMode = 0;
    gZarnAxisTravel[1] = 20000;
    gAxisTravelPerStep[1] = gAxisTravelPerStep[0];
    gZeroPointTable[1].y = 10000;
    gZeroPointTable[1].z = gZarnAxisTravel[2] - 2000;
  }
  ComputeCurrentWorkZeroPoint();
  bench.clock.RunInRealTime();
  bench.Start(SimulatorWithEndSwitches());
  ConnectZarnController();
  ASSERT_EQ(gZarnConnected, -1);
  gZarnWithZAxis = -1;
  gZarnAbortRequested = 0;
}

void Load(RunBench& bench, const std::string& program) {
  if (program.rfind("record ", 0) == 0) {
    bench.WriteRecords(RecordLines(program));
  } else {
    ASSERT_EQ(bench.CompileDin(program), 0) << "line " << gRunErrorLine;
    gProgramFromDinText = -1;
  }
}

class TravelCheckTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { Prepare(bench, GetParam().machine); }
  void Load(const std::string& program) { travel_check_test::Load(bench, program); }

  RunBench bench;
};

TEST_P(TravelCheckTest, RefusedBeforeTheFirstByteAndRunsWhenMovedInside) {
  const Case& k = GetParam();
  Load(k.outside);
  const std::array<int32_t, 5> before = bench.peer.Position();
  bench.peer.ClearLogs();
  bench.ui.boxes.clear();
  int16_t err = CheckProgramListBeforeRun();
  EXPECT_EQ(err, kRunRefusedAndSaid) << "the check passed it";
  if (err == 0) {
    RunProgramListDirect(err);
    ADD_FAILURE() << "the run then ended with " << err << " at line " << gRunErrorLine;
  } else {
    EXPECT_TRUE(bench.Decoded().empty()) << "sent before the refusal: " << bench.Decoded()[0];
    EXPECT_EQ(bench.peer.Position(), before);
    ASSERT_EQ(bench.ui.boxes.size(), 1u);
    const std::string& text = bench.ui.boxes[0].prompt;
    for (const std::string& part : k.says) EXPECT_NE(text.find(part), std::string::npos) << text;
    // The zero in force is the entry's, moved by the program's own records
    // alone: a cycle's working zero (a pocket's Z on its clearance) is no
    // change the user made.
    EXPECT_EQ(text.find("weicht davon"), std::string::npos) << text;
    std::printf("%s: %s\n", k.name, text.c_str());
  }

  Load(k.inside);
  bench.ui.boxes.clear();
  err = CheckProgramListBeforeRun();
  EXPECT_EQ(err, 0);
  if (err == 0) RunProgramListDirect(err);
  EXPECT_EQ(err, 0) << "line " << gRunErrorLine;
  for (const auto& box : bench.ui.boxes) ADD_FAILURE() << box.prompt;
  for (const std::string& v : bench.Violations()) ADD_FAILURE() << "peer: " << v;
}

// The first start's lathe: the zero point Z 190.00 from the switch at 0 on a
// travel of 210.00 (program Z from -190 to 20), the X zero on the turning
// axis at the end of the cross slide's 70.00 (X a diameter from 0 to 140).
// The table machine: X from -190 to 20, Y from -100 to 100, Z from -20 to 50.
const Case kCases[] = {
    // The arc: both end points inside, its bulge at radius 71.10.
    {"LatheArcBulge", Machine::kLathe, "G00 X130 Z-100\r\nG03 X130 Z-110 I1 K-5 F5\r\n",
     "G00 X120 Z-100\r\nG03 X120 Z-110 I1 K-5 F5\r\n",
     {"Zeile 2 des DIN-Programms führt die X-Achse 2.20 mm", "im Bogen zwischen", "X 142.20 (Durchmesser)"}},
    {"LatheArcEndBeyond", Machine::kLathe, "G00 X130 Z-100\r\nG02 X142 Z-106 I0 K-6 F5\r\n",
     "G00 X130 Z-100\r\nG02 X138 Z-104 I0 K-4 F5\r\n", {"Zeile 2 des DIN-Programms führt die X-Achse 2.00 mm"}},
    {"LatheSweptArc", Machine::kLathe, "G00 X130 Z-100\r\nG03 I1 K-5 D360 F5\r\n",
     "G00 X120 Z-100\r\nG03 I1 K-5 D360 F5\r\n", {"Zeile 2 des DIN-Programms führt die X-Achse", "im Bogen"}},
    // From the reference point (the switch at 0 of every axis).
    {"LatheStraight", Machine::kLathe, "G00 X100 Z-100\r\nG01 Z-195 F10\r\n", "G00 X100 Z-100\r\nG01 Z-185 F10\r\n",
     {"Zeile 2 des DIN-Programms führt die Z-Achse 5.00 mm"}},
    {"LatheRelative", Machine::kLathe, "G91\r\nG01 Z100 X-20 F10\r\nG01 Z150\r\n",
     "G91\r\nG01 Z100 X-20 F10\r\nG01 Z50\r\n", {"Zeile 3 des DIN-Programms führt die Z-Achse 40.00 mm"}},
    {"LatheZeroShift", Machine::kLathe, "G54 Z-100\r\nG00 X100 Z-100\r\n", "G54 Z-50\r\nG00 X100 Z-100\r\n",
     {"Zeile 2 des DIN-Programms führt die Z-Achse 10.00 mm", "Nullpunkt der Z-Achse um mindestens 10.00 mm"}},
    // Zero point 3 lies at Z 140.00: Z -150 is 10 mm beyond the switch at 0.
    {"LatheZeroFromTable", Machine::kLathe, "G54 N3\r\nG00 X100 Z-150\r\n", "G54 N2\r\nG00 X100 Z-150\r\n",
     {"Zeile 2 des DIN-Programms führt die Z-Achse 10.00 mm",
      "Geprüft mit Eintrag 3 der „Werkstück-Nullpunkt Tabelle“ (Taste „WNP-Tab“): Z -70.00, X 0.00."}},
    {"LatheGrooving", Machine::kLathe, "G00 X30 Z-20\r\nG85 X-4 Z3 K3 F2\r\n", "G00 X30 Z-20\r\nG85 X20 Z3 K3 F2\r\n",
     {"Zeile 2 des DIN-Programms führt die X-Achse", "(mit einer Bewegung ihres Zyklus)"}},
    // The linker's cycles as it writes them (technology numbers as lines).
    // The long thread's lead count (v2) covers its way, so the travel refuses
    // it, not the coupled move's lead check.
    {"LatheThread", Machine::kLathe,
     "record 36 line=1\nrecord 0 line=3 mask=4 z=-1300\nrecord 0 line=3 mask=1 x=500\nrecord 54 line=3 z=-1000\n"
     "record 700 line=3 mask=41 x=500 y=-20000 z=92 u=20 v1=2000 v2=400000 p2=150\nrecord 99 line=3\n",
     "record 36 line=1\nrecord 0 line=3 mask=4 z=-1300\nrecord 0 line=3 mask=1 x=500\nrecord 54 line=3 z=-1000\n"
     "record 700 line=3 mask=41 x=500 y=-1500 z=92 u=20 v1=2000 v2=40000 p2=150\nrecord 99 line=3\n",
     {"Technologie 3, Satz 4 der Programmliste führt die Z-Achse 10.00 mm", "(mit einer Bewegung ihres Zyklus)"}},
    {"LatheRoughing", Machine::kLathe,
     "record 36 line=1\nrecord 0 line=1 mask=4 z=-1000\nrecord 524 line=1 mask=1 x=500 y=0 z=9000 u=500 v1=1000 v2=200\n"
     "record 1 line=1 mask=1 x=-3000 feed=10\nrecord 598 line=1\nrecord 99 line=1\n",
     "record 36 line=1\nrecord 0 line=1 mask=4 z=-1000\nrecord 524 line=1 mask=1 x=500 y=0 z=2000 u=500 v1=1000 v2=200\n"
     "record 1 line=1 mask=1 x=-3000 feed=10\nrecord 598 line=1\nrecord 99 line=1\n",
     {"Technologie 1, Satz 2 der Programmliste führt die X-Achse", "(mit einer Bewegung ihres Zyklus)",
      "von X 0.00 bis X 140.00",
      "Das Rohteil (unter „Neue Zeichnung“) oder die Zeichnung prüfen."}},
    {"LatheDrilling", Machine::kLathe,
     "record 36 line=1\nrecord 0 line=2 mask=4 z=0\nrecord 381 line=2 x=200 y=100 z=0 u=-20000 v1=500 v2=100\n"
     "record 99 line=2\n",
     "record 36 line=1\nrecord 0 line=2 mask=4 z=0\nrecord 381 line=2 x=200 y=100 z=0 u=-4000 v1=500 v2=100\n"
     "record 99 line=2\n",
     {"Technologie 2, Satz 2 der Programmliste führt die Z-Achse 10.00 mm", "(mit einer Bewegung ihres Zyklus)"}},
    {"TableArcBulge", Machine::kTable, "G00 X0 Y96\r\nG02 X10 Y96 I5 J0 F5\r\n", "G00 X0 Y90\r\nG02 X10 Y90 I5 J0 F5\r\n",
     {"Zeile 2 des DIN-Programms führt die Y-Achse 1.00 mm", "im Bogen zwischen"}},
    {"TableStraight", Machine::kTable, "G00 X0 Y0 Z5\r\nG01 Y101 F10\r\n", "G00 X0 Y0 Z5\r\nG01 Y99 F10\r\n",
     {"Zeile 2 des DIN-Programms führt die Y-Achse 1.00 mm"}},
    {"TableSweptArc", Machine::kTable, "G00 X0 Y96\r\nG02 I5 J0 D360 F5\r\n", "G00 X0 Y85\r\nG02 I5 J0 D360 F5\r\n",
     {"Zeile 2 des DIN-Programms führt die Y-Achse", "im Bogen"}},
    {"TableRelative", Machine::kTable, "G91\r\nG01 X100 F10\r\nG01 X150\r\n", "G91\r\nG01 X100 F10\r\nG01 X50\r\n",
     {"Zeile 3 des DIN-Programms führt die X-Achse 40.00 mm"}},
    {"TableDrilling", Machine::kTable, "G00 X0 Y0 Z5\r\nG81 Z30 B2 F5\r\nG79 X10 Y10\r\n",
     "G00 X0 Y0 Z5\r\nG81 Z10 B2 F5\r\nG79 X10 Y10\r\n",
     {"Zeile 3 des DIN-Programms führt die Z-Achse 5.00 mm", "(mit einer Bewegung ihres Zyklus)"}},
    {"TablePocket", Machine::kTable, "G00 X0 Y0 Z5\r\nG87 X20 Y20 Z2 K1 B2 T4 F5\r\nG79 X15 Y0\r\n",
     "G00 X0 Y0 Z5\r\nG87 X20 Y20 Z2 K1 B2 T4 F5\r\nG79 X-15 Y0\r\n",
     // The pocket works from a Z zero on its clearance; the zero named is
     // the user's.
     {"Zeile 3 des DIN-Programms führt die X-Achse", "(mit einer Bewegung ihres Zyklus)",
      "die Maschine mit X 190.00, Y 100.00, Z 50.00 "}},
    // A depth block as the linker writes it: the cut again at each depth.
    {"TableDepthBlock", Machine::kTable,
     "record 36 line=1\nrecord 324 line=1 x=0 y=0 z=3000 u=1000 v1=500\nrecord 313 line=1\nrecord 1 line=1 mask=1 x=1000 feed=10\n"
     "record 338 line=1\nrecord 99 line=1\n",
     "record 36 line=1\nrecord 324 line=1 x=0 y=0 z=1000 u=500 v1=500\nrecord 313 line=1\nrecord 1 line=1 mask=1 x=1000 feed=10\n"
     "record 338 line=1\nrecord 99 line=1\n",
     {"Technologie 1, Satz", "führt die Z-Achse 10.00 mm", "(mit einer Bewegung ihres Zyklus)"}},
    {"TableZeroShift", Machine::kTable, "G54 X10\r\nG00 X15\r\n", "G54 X-10\r\nG00 X15\r\n",
     {"Zeile 2 des DIN-Programms führt die X-Achse 5.00 mm"}},
};

INSTANTIATE_TEST_SUITE_P(Kinds, TravelCheckTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });


// After a reference run the check cannot know where the axes stand until the
// run: a relative move from there is not passed in silence but named as not
// checked, and the run goes on; the machine then says what it meets.
TEST(TravelCheckUnknown, ARelativeMoveAfterAReferenceRunIsSaidToBeUnchecked) {
  RunBench bench;
  Prepare(bench, Machine::kLathe);
  Load(bench, "G76 Z0\r\nG91\r\nG01 Z20 F10\r\n");
  bench.ui.boxes.clear();
  int16_t err = CheckProgramListBeforeRun();
  EXPECT_EQ(err, 0);
  ASSERT_EQ(bench.ui.boxes.size(), 1u);
  const std::string& text = bench.ui.boxes[0].prompt;
  EXPECT_EQ(text.rfind("Vor dem Lauf nicht gegen den Verfahrbereich geprüft:\nZeile 3 des DIN-Programms: eine "
                       "relative Bewegung",
                       0),
            0u)
      << text;
  RunProgramListDirect(err);
  EXPECT_EQ(err, 0) << "line " << gRunErrorLine;
  // The absolute move puts the axis where the check knows it again: the
  // relative move after it is checked, and refused.
  Load(bench, "G76 Z0\r\nG90\r\nG00 Z-100\r\nG91\r\nG01 Z-150 F10\r\n");
  bench.ui.boxes.clear();
  EXPECT_EQ(CheckProgramListBeforeRun(), kRunRefusedAndSaid);
  ASSERT_EQ(bench.ui.boxes.size(), 1u);
  EXPECT_NE(bench.ui.boxes[0].prompt.find("Zeile 5 des DIN-Programms führt die Z-Achse 60.00 mm"), std::string::npos)
      << bench.ui.boxes[0].prompt;
}

// After a stop for manual control (M05) or a tool change (M06) the carriage
// stands where the operator left it: a cycle that starts from there (the
// groove plunges from where it stands) is said to be unchecked, as a relative
// move is, not checked from the position before the pause. Without the pause
// the same cycle is refused.
TEST(TravelCheckUnknown, ACycleAfterAPauseIsSaidToBeUnchecked) {
  struct Row {
    const char* pause;
    int16_t toolChanger;
  };
  for (const Row& row : {Row{"M05", 0}, Row{"M06 T1", 0}, Row{"M06 T1", -1}}) {
    SCOPED_TRACE(std::string(row.pause) + (row.toolChanger ? " with a tool changer" : ""));
    RunBench bench;
    Prepare(bench, Machine::kLathe);
    gToolChangerOn = row.toolChanger;
    Load(bench, std::string("G00 X139.90 Z-100\r\n") + row.pause + "\r\nG85 X120 Z5 K3 F2\r\n");
    bench.peer.ClearLogs();
    bench.ui.boxes.clear();
    EXPECT_EQ(CheckProgramListBeforeRun(), 0);
    EXPECT_TRUE(bench.Decoded().empty());
    ASSERT_EQ(bench.ui.boxes.size(), 1u);
    EXPECT_EQ(bench.ui.boxes[0].prompt,
              "Vor dem Lauf nicht gegen den Verfahrbereich geprüft:\nZeile 3 des DIN-Programms: eine relative "
              "Bewegung oder ein Zyklus von einer Lage aus, die erst im Lauf feststeht (nach einem Halt für "
              "Handbedienung, einem Werkzeugwechsel, einer Referenzfahrt oder einem Antastvorgang)\n\nDiese "
              "Bewegungen prüft erst die Maschine; sie hält an einem Endschalter an.");
    gToolChangerOn = 0;
  }
  RunBench bench;
  Prepare(bench, Machine::kLathe);
  Load(bench, "G00 X139.90 Z-100\r\nG85 X120 Z5 K3 F2\r\n");
  bench.ui.boxes.clear();
  EXPECT_EQ(CheckProgramListBeforeRun(), kRunRefusedAndSaid);
  ASSERT_EQ(bench.ui.boxes.size(), 1u);
  EXPECT_NE(bench.ui.boxes[0].prompt.find("Zeile 2 des DIN-Programms führt die X-Achse 0.10 mm"), std::string::npos)
      << bench.ui.boxes[0].prompt;
}

// Part copies in a meander move the zero point along X by the copy offset
// (10 mm: X 190, 200 and 210): the second copy of a program that fits once
// leaves the travel.
TEST(TravelCheckCopies, TheCopyThatLeavesTheTravelIsRefused) {
  RunBench bench;
  Prepare(bench, Machine::kTable);
  gWorkpieceCopies = {2, 0};
  gWorkpieceCopyOffset = {1000, 0};
  Load(bench, "G00 X0 Y0 Z5\r\nG01 X15 F10\r\n");
  bench.peer.ClearLogs();
  bench.ui.boxes.clear();
  EXPECT_EQ(CheckProgramListBeforeRun(), kRunRefusedAndSaid);
  EXPECT_TRUE(bench.Decoded().empty());
  ASSERT_EQ(bench.ui.boxes.size(), 1u);
  // The box names the copy and its shift, and gives the entry's own zero
  // point beside the copy's.
  const std::string& text = bench.ui.boxes[0].prompt;
  EXPECT_EQ(text.rfind("Zeile 2 des DIN-Programms in Kopie 2 von 3 (um X 10.00 versetzt) führt die X-Achse 5.00 mm "
                       "über ihren Verfahrbereich hinaus;",
                       0),
            0u)
      << text;
  EXPECT_NE(text.find("Geprüft mit Eintrag 2 der „Werkstück-Nullpunkt Tabelle“ (Taste „WNP-Tab“): X -20.00, Y 0.00, "
                      "Z 0.00, für Kopie 2 um X 10.00 versetzt."),
            std::string::npos)
      << text;
  // In the first copy there is nothing shifted to tell.
  gWorkpieceCopyOffset = {-1000, 0};
  Load(bench, "G00 X0 Y0 Z5\r\nG01 X25 F10\r\n");
  bench.ui.boxes.clear();
  EXPECT_EQ(CheckProgramListBeforeRun(), kRunRefusedAndSaid);
  ASSERT_EQ(bench.ui.boxes.size(), 1u);
  EXPECT_EQ(bench.ui.boxes[0].prompt.rfind("Zeile 2 des DIN-Programms in Kopie 1 von 3 führt die X-Achse 5.00 mm", 0),
            0u)
      << bench.ui.boxes[0].prompt;
  EXPECT_NE(bench.ui.boxes[0].prompt.find(
                "Geprüft mit Eintrag 2 der „Werkstück-Nullpunkt Tabelle“ (Taste „WNP-Tab“): X -20.00, Y 0.00, Z 0.00."),
            std::string::npos)
      << bench.ui.boxes[0].prompt;
  gWorkpieceCopyOffset = {1000, 0};
  Load(bench, "G00 X0 Y0 Z5\r\nG01 X-15 F10\r\n");
  bench.ui.boxes.clear();
  int16_t err = CheckProgramListBeforeRun();
  EXPECT_EQ(err, 0);
  if (err == 0) RunProgramListDirect(err);
  EXPECT_EQ(err, 0) << "line " << gRunErrorLine;
  for (const auto& box : bench.ui.boxes) ADD_FAILURE() << box.prompt;
  for (const std::string& v : bench.Violations()) ADD_FAILURE() << "peer: " << v;
}


// The box and the zero-point table: the box names the entry it checked with
// as the table window lists it, and its road through the table, followed in
// the window as the turner follows it, makes the program fit. A zero the
// program shifts is named as shifted, by its line, and on the lathe's X the
// box does not claim the zero lies on the turning axis.
struct TableRoad {
  const char* name;
  Machine machine;
  int16_t active;        // the entry active in manual control
  std::string program;
  int16_t entry;         // the entry the box names
  std::vector<std::string> says, never;
  // The road: the editor's field (0 "ediX", 1 "ediY", 2 "ediZ") and what is
  // typed, beyond the least the box asks in the way it names; the table
  // left with "OK" or "Abbrechen". No field: the box names no road.
  int field;
  const char* typed;
  bool ok;
};

void PrintTo(const TableRoad& c, std::ostream* os) { *os << c.name; }

// The first start's lathe: the base zero at Z 210.00 from the switch, entry 2
// at Z -20.00 from it (Z 190.00), entry 3 at Z -70.00 (Z 140.00); X on the
// turning axis, reaching Ø0 .. Ø140.
const TableRoad kRoads[] = {
    {"LatheEntry", Machine::kLathe, 2, "G00 X100 Z-100\r\nG01 Z-195 F10\r\n", 2,
     {"führt die Z-Achse 5.00 mm über", "Eintrag 2 wählen, „Editieren“, Z von -20.00 auf -15.00 oder mehr setzen, "
                                        "„Übernehmen“ und „OK“; die Taste „WNP“ fährt den Nullpunkt an."},
     {"verschiebt"}, 0, "-10", true},
    // The base lies at the end of the travel: the program may not go beyond
    // the bar's face.
    {"LatheBase", Machine::kLathe, 1, "G00 X100 Z-100\r\nG01 Z5 F10\r\n", 1,
     {"führt die Z-Achse 5.00 mm über", "Eintrag 1 wählen (der Basis-Werkstück-Nullpunkt",
      "„Editieren“, bei Z -5.00 oder weniger eingeben, „Übernehmen“ und „OK“"},
     {}, 0, "-10", true},
    // The program chooses entry 3 itself: the active entry stays.
    {"LatheChosenByProgram", Machine::kLathe, 2, "G54 N3\r\nG00 X100 Z-150\r\n", 3,
     {"Eintrag 3 wählen, „Editieren“, Z von -70.00 auf -60.00 oder mehr setzen, „Übernehmen“ und „Abbrechen“"},
     {"„OK“"}, 0, "-55", false},
    {"LatheShiftedZ", Machine::kLathe, 2, "G54 Z-100\r\nG00 X100 Z-100\r\n", 2,
     {"führt die Z-Achse 10.00 mm über", "Z von -20.00 auf -10.00 oder mehr setzen",
      ": Z -20.00, X 0.00; das Programm verschiebt ihn um Z -100.00 in Zeile 1 des DIN-Programms."},
     {}, 0, "-5", true},
    // G54 X10 moves the X zero 5 mm off the turning axis: X 0 .. X 140 of
    // the slide become X -10 .. X 130.
    {"LatheShiftedX", Machine::kLathe, 2, "G54 X10\r\nG00 X135 Z-100\r\n", 2,
     {"Zeile 2 des DIN-Programms führt die X-Achse 5.00 mm über",
      "hier hat das Programm ihn um X 10.00 (Durchmesser) verschoben",
      "Die Bewegung erreicht X 135.00 (Durchmesser, vom verschobenen Nullpunkt aus); mit diesem Nullpunkt reicht der "
      "Verfahrbereich von X -10.00 bis X 130.00.",
      "Die Verschiebung in Zeile 1 des DIN-Programms oder den X-Wert dieser Zeile prüfen.",
      ": Z -20.00, X 0.00; das Programm verschiebt ihn um X 10.00 in Zeile 1 des DIN-Programms."},
     {"ihn zu verschieben, machte jeden Durchmesser falsch", "Damit es passt"}, -1, "", false},
    {"LatheShiftedXBeyondZ", Machine::kLathe, 2, "G54 X10\r\nG00 X100 Z-100\r\nG01 Z-195 F10\r\n", 2,
     {"Zeile 3 des DIN-Programms führt die Z-Achse 5.00 mm über", "Z von -20.00 auf -15.00 oder mehr setzen",
      ": Z -20.00, X 0.00; das Programm verschiebt ihn um X 10.00 in Zeile 1 des DIN-Programms."},
     {}, 0, "-10", true},
    // The table machine lists Z upward: a zero nearer the switch at the top
    // reads higher.
    {"TableZ", Machine::kTable, 2, "G00 X0 Y0 Z5\r\nG01 Z-30 F10\r\n", 2,
     {"führt die Z-Achse 10.00 mm über", "Z von 0.00 auf 10.00 oder mehr setzen"}, {}, 2, "15", true},
    {"TableY", Machine::kTable, 2, "G00 X0 Y0 Z5\r\nG01 Y-105 F10\r\n", 2,
     {"führt die Y-Achse 5.00 mm über", "Y von 0.00 auf 5.00 oder mehr setzen"}, {}, 1, "10", true},
};

// A first start connected to the simulator, with manual control's host.
class TableBench : public ::testing::Test {
 protected:
  // The box of the check, which refuses the program.
  std::string Refusal() {
    bench.ui.boxes.clear();
    EXPECT_EQ(CheckProgramListBeforeRun(), kRunRefusedAndSaid);
    if (bench.ui.boxes.size() != 1u) {
      ADD_FAILURE() << bench.ui.boxes.size() << " boxes";
      return std::string();
    }
    return bench.ui.boxes[0].prompt;
  }

  RunBench bench;
  AtOnceHost host;
  ScopedPort<ManualControlHost> hostPort{ManualControlHostPort(), &host};
};

class TravelCheckTableRoad : public TableBench, public ::testing::WithParamInterface<TableRoad> {
 protected:
  void SetUp() override { Prepare(bench, GetParam().machine); }
};

class TravelCheckUntaken : public TableBench {
 protected:
  void SetUp() override { Prepare(bench, Machine::kLathe); }
};

// Types into a field of the editor and leaves it as a click on
// "Übernehmen" does: a field left takes the text once (a second leave of row
// 1's field, which shows 0.00 again, would take the shift back); one still
// focused is left by the button itself.
void Type(frmWNPEdit& editor, QLineEdit* field, int axis, const char* text) {
  field->setText(text);
  if (!field->hasFocus()) editor.edi_LostFocus(axis);
}

// Entry n as the open table window lists it, by its own column heads.
std::string ListedInWindow(const frmZarnWNPTab& table, int16_t n) {
  const int row = n - 1;
  std::string text = table.Label7->text().toStdString() + " " + table.List6->item(row)->text().toStdString();
  if (table.List7->isVisibleTo(&table))
    text += ", " + table.Label8->text().toStdString() + " " + table.List7->item(row)->text().toStdString();
  return text + ", " + table.Label9->text().toStdString() + " " + table.List8->item(row)->text().toStdString();
}

TEST_P(TravelCheckTableRoad, TheBoxNamesTheEntryAsTheTableListsItAndItsRoadMakesTheProgramFit) {
  const TableRoad& k = GetParam();
  gCurrentZeroPointNo = k.active;
  ComputeCurrentWorkZeroPoint();
  Load(bench, k.program);
  const std::string box = Refusal();
  for (const std::string& part : k.says) EXPECT_NE(box.find(part), std::string::npos) << part << "\n" << box;
  for (const std::string& part : k.never) EXPECT_EQ(box.find(part), std::string::npos) << part << "\n" << box;

  // In manual control "WNP-Tab" opens the table; the turner reads the entry
  // and follows the road.
  std::string listed, title;
  OnNextModal<frmZarnWNPTab>([&](frmZarnWNPTab& table) {
    title = table.windowTitle().toStdString();
    listed = ListedInWindow(table, k.entry);
    if (k.field < 0) {
      table.comCancel_Click();
      return;
    }
    table.List1->setCurrentRow(k.entry - 1);
    OnNextModal<frmWNPEdit>([&](frmWNPEdit& editor) {
      QLineEdit* fields[3] = {editor.ediX, editor.ediY, editor.ediZ};
      Type(editor, fields[k.field], k.field, k.typed);
      editor.Command1_Click();
    });
    table.comEdit_Click();
    if (k.ok)
      table.comOK_Click();
    else
      table.comCancel_Click();
  });
  ASSERT_TRUE(OpenManualControlWindow("frmZarnWNPTab", nullptr));
  EXPECT_EQ(title, "Werkstück-Nullpunkt Tabelle");
  const std::string checked =
      "Geprüft mit Eintrag " + std::to_string(k.entry) + " der „" + title + "“ (Taste „WNP-Tab“): " + listed;
  EXPECT_NE(box.find(checked), std::string::npos) << checked << "\n" << box;
  EXPECT_EQ(gCurrentZeroPointNo, k.active);
  if (k.field < 0) return;

  bench.ui.boxes.clear();
  int16_t err = CheckProgramListBeforeRun();
  EXPECT_EQ(err, 0);
  if (err == 0) RunProgramListDirect(err);
  EXPECT_EQ(err, 0) << "line " << gRunErrorLine;
  for (const auto& b : bench.ui.boxes) ADD_FAILURE() << b.prompt;
  for (const std::string& v : bench.Violations()) ADD_FAILURE() << "peer: " << v;
}

INSTANTIATE_TEST_SUITE_P(Roads, TravelCheckTableRoad, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<TableRoad>& info) { return std::string(info.param.name); });

// An entry edited in the table but left with "Abbrechen" is not the zero in
// force: the box says by how much they differ, and its road counts from the
// zero in force, so that taking the entry over is all it asks.
TEST_F(TravelCheckUntaken, AnEntryEditedButNotTakenOverIsSaidToDiffer) {
  OnNextModal<frmZarnWNPTab>([](frmZarnWNPTab& table) {
    OnNextModal<frmWNPEdit>([](frmWNPEdit& editor) {
      Type(editor, editor.ediX, 0, "-15");
      editor.Command1_Click();
    });
    table.comEdit_Click();
    table.comCancel_Click();
  });
  ASSERT_TRUE(OpenManualControlWindow("frmZarnWNPTab", nullptr));
  Load(bench, "G00 X100 Z-100\r\nG01 Z-195 F10\r\n");
  const std::string box = Refusal();
  EXPECT_NE(box.find("Z von -15.00 auf -15.00 oder mehr setzen"), std::string::npos) << box;
  EXPECT_NE(box.find(": Z -15.00, X 0.00; der Nullpunkt in Kraft weicht davon um Z -5.00 ab (ein geänderter Eintrag "
                     "gilt erst nach „OK“ in der Tabelle)."),
            std::string::npos)
      << box;
}

}  // namespace
}  // namespace travel_check_test
