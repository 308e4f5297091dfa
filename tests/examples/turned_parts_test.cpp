// The parts a turner makes from new drawings on a first start: the shaft
// with its thread, groove and parting cut, the bush with its bore; what the
// link says of them before the machine, what the simulation and the export
// show, and a machine as it comes refusing a run before its first byte.
#include <gtest/gtest.h>

#include "first_start.h"

namespace examples {
namespace {

// ---- The parts a turner makes from new drawings ----------------------------

struct ShaftOptions {
  int32_t grooveWidth = 300, grooveTool = 300;
  bool stops = false;  // a stop at every change of tool
  int16_t threadPitch = 150;   // 1/100 mm
  int32_t threadDepth = 92;    // 1/100 mm
};

// The shaft: a bar of 30 mm, from the face a 1 x 45 degree chamfer, the
// shoulder of 20 mm over 25 mm with an M20 x 1.5 thread on its first 15 mm
// and a groove of 3 x 1.5 at its foot, parted off at 60 mm.
void DrawShaft(const ShaftOptions& o) {
  NewTurningDrawingOf(1500, 7000);
  DrawLine(1, 0, 900, -100, 1000);
  DrawLine(1, -100, 1000, -2500, 1000);
  DrawLine(1, -2500, 1000, -2500, 1500);
  DrawGroove(2, -2500, 1000, o.grooveWidth, 150);
  DrawLine(3, 0, 1000, -1500, 1000);
  DrawGroove(4, -6300, 1500, 300, 1500);
  Assign({1, 64, 300, 150, 100}, 0, 900);
  Assign({2, 128, o.grooveTool, 100, 50, 0, o.stops}, -2500, 1000);
  Assign({3, 16, 100, o.threadDepth, 10, o.threadPitch, o.stops}, 0, 1000);
  Assign({4, 128, 300, 100, 50, 0, o.stops}, -6300, 1500);
}

// The bush: a bar of 30 mm without a bore, the face turned flat, drilled
// 16 mm through 40 mm and bored to 20 mm for 10 mm.
void DrawBush() {
  NewTurningDrawingOf(1500, 6000);
  DrawLine(1, -100, 1500, -100, 0);
  DrawLine(2, -100, 0, -4100, 0);
  DrawLine(3, -100, 1000, -1100, 1000);
  DrawLine(3, -1100, 1000, -1100, 800);
  Assign({1, 1024, 300, 80, 50}, -100, 1500);
  Assign({2, 512, 1600, 4000, 500}, -100, 0);
  Assign({3, 256, 300, 80, 50}, -100, 1000);
}

class TurnedPartTest : public FirstStart, public ::testing::Test {
 protected:
  void SetUp() override {
    Begin(true);
    gMainWindowMode = 1;
  }
  void TearDown() override { End(); }

  // The link's box: its text, "" without one.
  std::string Link() {
    bench.ui.boxes.clear();
    int16_t err = 0;
    LinkDrawingToProgram(err);
    EXPECT_EQ(err, 0);
    std::string text;
    for (const auto& box : bench.ui.boxes) text += box.prompt;
    bench.ui.boxes.clear();
    gProgramOutdated = 0;
    return text;
  }
};

// The shaft's thread: the simulation shows the passes the run sends, from
// the same routine: 16 spindle-coupled passes of the depth's infeed rule
// (10, 20 .. 50, then 55 .. 90, 92 hundredths, and two spring passes).
TEST_F(TurnedPartTest, TheShaftsThreadIsSimulatedAsTheRunCutsIt) {
  DrawShaft({});
  Link();
  const std::vector<std::string> moves = Simulate();
  EXPECT_EQ(gSimErrorLine, 0);
  EXPECT_EQ(CountPrefixed(moves, "thread T3 block "), 1u);
  EXPECT_EQ(threadPasses, 16u);
  for (const auto& box : bench.ui.boxes) ADD_FAILURE() << "simulation: " << box.prompt;
  const size_t simulated = threadPasses;
  EXPECT_EQ(RunOnThePeer(), 0) << "run error at line " << gRunErrorLine;
  EXPECT_EQ(SentThreadPasses(), simulated);
  EXPECT_EQ(PeerPositionInHundredths(bench.peer), lastTarget);
  std::printf("shaft: thread passes simulated %zu, sent %zu\n", simulated, SentThreadPasses());
}

// A thread the technology window takes but the controller's coupled
// move refuses (pitch 0: no lead for the passes along X) is refused by the
// simulation with the run's error, and by the run before the first byte,
// its box naming the technology and block. A depth of 0, which the window
// takes as well, stays: the simulation plays it and the run goes to its end.
struct ThreadValuesCase {
  const char* name;
  int16_t pitch;   // 1/100 mm
  int32_t depth;   // 1/100 mm
  bool refused;
};

class ThreadValuesTest : public TurnedPartTest, public ::testing::WithParamInterface<ThreadValuesCase> {};

TEST_P(ThreadValuesTest, TheSimulationAndTheRunTakeOrRefuseTheThreadAlike) {
  const ThreadValuesCase& row = GetParam();
  const std::string refusal = "Gekoppelte Bewegung: Vorlauf kleiner als ein Achsweg.";
  ShaftOptions o;
  o.threadPitch = row.pitch;
  o.threadDepth = row.depth;
  DrawShaft(o);
  Link();
  Simulate();
  std::string shown;
  for (const auto& box : bench.ui.boxes) shown += box.prompt + "\n";
  bench.ui.boxes.clear();
  if (row.refused) {
    EXPECT_NE(shown.find(refusal), std::string::npos) << shown;
    EXPECT_EQ(gSimErrorLine, 3) << "the thread's technology";
    EXPECT_EQ(threadPasses, 0u);
  } else {
    EXPECT_EQ(shown, "");
    EXPECT_EQ(gSimErrorLine, 0);
    EXPECT_GT(threadPasses, 0u);
  }
  const int16_t err = RunOnThePeer();
  if (row.refused) {
    // Refused before the first byte, in a box of its own.
    EXPECT_EQ(err, kRunRefusedAndSaid);
    // Nothing moved: not the facing before the thread, not its first pass.
    EXPECT_EQ(SentThreadPasses(), 0u);
    EXPECT_EQ(PeerPositionInHundredths(bench.peer), (std::array<int32_t, 3>{0, 0, 0}));
    ASSERT_EQ(bench.ui.boxes.size(), 1u);
    const std::string& text = bench.ui.boxes[0].prompt;
    EXPECT_EQ(text.rfind(refusal, 0), 0u) << text;
    // It says that nothing was started, not where a run stopped, and names
    // the technology and block.
    EXPECT_EQ(text.find("hielt"), std::string::npos) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("\nDas Programm wurde nicht gestartet, nichts ging an die "
                                                    "Maschine: die Prüfung vor dem Lauf weist Technologie 3, Satz "
                                                    "[0-9]+ der Programmliste ab\\.$")))
        << text;
    std::printf("%s: %s\n", row.name, text.c_str());
  } else {
    EXPECT_EQ(err, 0) << "run error at line " << gRunErrorLine;
    EXPECT_EQ(PeerPositionInHundredths(bench.peer), lastTarget);
    EXPECT_GT(SentThreadPasses(), 0u);
    EXPECT_TRUE(bench.ui.boxes.empty());
  }
  for (const std::string& v : bench.Violations()) ADD_FAILURE() << "peer: " << v;
}

// Pitch 0: no lead for the passes along X; a depth of 0 stays as it is.
INSTANTIATE_TEST_SUITE_P(Shaft, ThreadValuesTest,
                         ::testing::Values(ThreadValuesCase{"PitchZero", 0, 92, true},
                                           ThreadValuesCase{"DepthZero", 150, 0, false}),
                         [](const ::testing::TestParamInfo<ThreadValuesCase>& info) {
                           return std::string(info.param.name);
                         });

// The DIN words have none for a spindle-coupled pass: the export leaves the
// thread out, writes none of its moves as plain feeds, and says which.
TEST_F(TurnedPartTest, TheShaftsExportNamesTheThreadItLeavesOut) {
  DrawShaft({});
  Link();
  const std::string path = bench.folders.root() + "/shaft.znc";
  gSimDinOutput = -1;
  bench.ui.ScriptFiles({path});
  const std::vector<std::string> moves = Simulate();
  gSimDinOutput = 0;
  ASSERT_TRUE(fs::exists(path));
  // The export links again at resolution 1: the link's notes (its tool
  // changes) and the thread it left out in one box, under its own title.
  ASSERT_EQ(bench.ui.boxes.size(), 1u);
  EXPECT_EQ(bench.ui.boxes[0].title, "Tisch + CNC-Export");
  const std::string& note = bench.ui.boxes.back().prompt;
  EXPECT_EQ(note.rfind(LoadResText(texts::kLinkNotesHead), 0), 0u) << note;
  EXPECT_NE(note.find("Technologie 3 braucht ein anderes Werkzeug als Technologie 2"), std::string::npos) << note;
  EXPECT_NE(note.find(path), std::string::npos) << note;
  EXPECT_NE(note.find("Gewinde der Technologie 3 (Satz "), std::string::npos) << note;
  std::printf("shaft export: %s\n", note.c_str());
  // Nothing of technology 3's thread in the file: its feed along the
  // thread at the thread's depth would be a cut without the spindle.
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::string text(1 << 16, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), f));
  std::fclose(f);
  EXPECT_EQ(text.find("G33"), std::string::npos);
  EXPECT_EQ(text.find("X18.16"), std::string::npos) << "the thread's core diameter";
}

// "Zeitaufwand" and the position at the end of the export are the run's, as
// the simulation of the same list shows them: its machine time (not the
// seconds the export took to write) and Y 0.00 (the lathe's export moves no Y).
TEST_F(TurnedPartTest, TheExportEndsWithTheRunsTimeAndPosition) {
  DrawShaft({});
  Link();
  Simulate();
  const SimDisplay simulated = host.last;
  bench.ui.boxes.clear();
  const std::string path = bench.folders.root() + "/shaft.znc";
  gSimDinOutput = -1;
  bench.ui.ScriptFiles({path});
  Simulate();
  gSimDinOutput = 0;
  const SimDisplay exported = host.last;
  EXPECT_NE(simulated.runTime, "00:00:00");
  EXPECT_EQ(exported.runTime, simulated.runTime);
  EXPECT_EQ(simulated.yPos, "0.00");
  EXPECT_EQ(exported.yPos, simulated.yPos);
  EXPECT_EQ(exported.xPos, simulated.xPos);
  EXPECT_EQ(exported.zPos, simulated.zPos);
  std::printf("shaft: Zeitaufwand %s, export %s; X %s Y %s Z %s\n", simulated.runTime.c_str(),
              exported.runTime.c_str(), exported.xPos.c_str(), exported.yPos.c_str(), exported.zPos.c_str());
}

struct LinkNoteCase {
  const char* name;
  void (*draw)();
  std::vector<std::string> says;     // parts of the link's box
  std::vector<std::string> saysNot;
};

class LinkNoteTest : public TurnedPartTest, public ::testing::WithParamInterface<LinkNoteCase> {};

TEST_P(LinkNoteTest, TheLinkSaysItBeforeTheMachine) {
  GetParam().draw();
  const std::string text = Link();
  for (const std::string& part : GetParam().says) EXPECT_NE(text.find(part), std::string::npos) << text;
  for (const std::string& part : GetParam().saysNot) EXPECT_EQ(text.find(part), std::string::npos) << text;
  std::printf("%s: %s\n", GetParam().name, text.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Parts, LinkNoteTest,
    ::testing::Values(
        LinkNoteCase{"NarrowGroove", [] { DrawShaft({150, 200, true}); },
                     {"Technologie 2: Der Einstich bei Z -24.25 ist 1.50 mm breit gezeichnet, das Werkzeug ist 2.00 mm "
                      "breit; er wird 2.00 mm breit geschnitten."},
                     {"braucht ein anderes Werkzeug"}},
        LinkNoteCase{"ToolChangesWithoutStop", [] { DrawShaft({}); },
                     {"Technologie 2 braucht ein anderes Werkzeug als Technologie 1",
                      "Technologie 3 braucht ein anderes Werkzeug als Technologie 2",
                      "Technologie 4 braucht ein anderes Werkzeug als Technologie 3"},
                     {"Einstich"}},
        LinkNoteCase{"ToolChangesAtStops", [] { DrawShaft({300, 300, true}); }, {}, {"Technologie"}},
        LinkNoteCase{"BushWithoutBore", DrawBush,
                     {"Technologie 3: Das Rohteil hat keine Bohrung, deshalb beginnt das Innendrehen jenseits der "
                      "Drehachse"},
                     {"Technologie 1: Das Rohteil"}}),
    [](const ::testing::TestParamInfo<LinkNoteCase>& info) { return std::string(info.param.name); });

// On a machine as it comes (its zero point at the end of the travel along the
// turning axis) every example runs to its end, or the run says before the
// first byte which technology and block leave the travel, and how far to set
// the zero point away from that end; nothing moves then. "Beispiel Buchse"
// faces and bores from in front of the bar's face and is refused.
class FirstStartExampleTest : public ExampleTest {
 protected:
  bool ZeroPointsSet() const override { return false; }
};

TEST_P(FirstStartExampleTest, RunsToItsEndOrIsRefusedBeforeTheFirstByte) {
  int16_t err = 0;
  LinkDrawingToProgram(err);
  ASSERT_EQ(err, 0);
  bench.ui.boxes.clear();
  err = RunOnThePeer();
  if (err == 0) {
    EXPECT_EQ(PeerPositionInHundredths(bench.peer), lastTarget);
    EXPECT_TRUE(bench.ui.boxes.empty());
    std::printf("%s, first start: runs to its end\n", GetParam().c_str());
  } else {
    EXPECT_EQ(err, kRunRefusedAndSaid) << "run error at line " << gRunErrorLine;
    ASSERT_EQ(bench.ui.boxes.size(), 1u);
    const std::string& text = bench.ui.boxes[0].prompt;
    EXPECT_EQ(text.rfind("Technologie ", 0), 0u) << text;
    EXPECT_NE(text.find(", Satz "), std::string::npos) << text;
    EXPECT_NE(text.find("-Achse"), std::string::npos) << text;
    EXPECT_NE(text.find("mm weiter vom "), std::string::npos) << text;
    EXPECT_EQ(PeerPositionInHundredths(bench.peer), (std::array<int32_t, 3>{0, 0, 0}));
    std::printf("%s, first start: %s\n", GetParam().c_str(), text.c_str());
  }
  if (GetParam() == "Beispiel Buchse.cad") {
    EXPECT_EQ(err, kRunRefusedAndSaid);
    ASSERT_FALSE(bench.ui.boxes.empty());
    EXPECT_NE(bench.ui.boxes[0].prompt.find("führt die Z-Achse"), std::string::npos);
    EXPECT_NE(bench.ui.boxes[0].prompt.find("weiter vom Ende des Verfahrwegs weg"), std::string::npos);
  }
  for (const std::string& v : bench.Violations()) ADD_FAILURE() << "peer: " << v;
}

INSTANTIATE_TEST_SUITE_P(Beispiele, FirstStartExampleTest, ::testing::ValuesIn(ExampleNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name;
                           for (char ch : info.param.substr(0, info.param.size() - 4 * !IsImport(info.param)))
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

// The bush from a new drawing, its stock without a bore: the link has said
// that the inside turning starts beyond the axis; the run, with the zero
// points set as the README says, shows what it would do there before the
// first byte instead of stopping after the facing and the drilling. On a
// lathe the X zero lies on the turning axis: the box does not offer to move
// it (every diameter would come out wrong) but names the stock, repeats the
// link's note and gives X as a diameter.
TEST_F(TurnedPartTest, TheBushWithoutBoreIsCheckedBeforeTheFirstByte) {
  DrawBush();
  Link();
  const int16_t err = RunOnThePeer();
  std::string text;
  for (const auto& box : bench.ui.boxes) text += box.prompt;
  std::printf("bush, zero points set: run %d %s\n", err, text.c_str());
  EXPECT_EQ(err, kRunRefusedAndSaid);
  EXPECT_EQ(text.rfind("Technologie 3, Satz ", 0), 0u) << text;
  EXPECT_NE(text.find("führt die X-Achse"), std::string::npos) << text;
  EXPECT_EQ(text.find("Nullpunkt der X-Achse um"), std::string::npos) << text;
  EXPECT_NE(text.find("(Durchmesser)"), std::string::npos) << text;
  EXPECT_NE(text.find("Das Rohteil (unter „Neue Zeichnung“) oder die Zeichnung prüfen."), std::string::npos) << text;
  EXPECT_NE(text.find("Technologie 3: Das Rohteil hat keine Bohrung"), std::string::npos) << text;
  EXPECT_EQ(PeerPositionInHundredths(bench.peer), (std::array<int32_t, 3>{0, 0, 0}));
}

// "Beispiel Buchse" on a first start: the table simulation plays it to its
// end on the simulation's own zero point; the run, on the machine's zero-point
// table, refuses it before the first byte and says which zero point it took
// and that the simulation's differs, with both.
class FirstStartAsItComes : public FirstStart, public ::testing::Test {
 protected:
  void SetUp() override {
    Begin(false);
    gMainWindowMode = 1;
  }
  void TearDown() override { End(); }
};

TEST_F(FirstStartAsItComes, TheBushExampleSaysWhyTheSimulationPassedIt) {
  ASSERT_TRUE(LoadCadDrawingFile((kExamples / "Beispiel Buchse.cad").string()));
  int16_t err = 0;
  LinkDrawingToProgram(err);
  ASSERT_EQ(err, 0);
  bench.ui.boxes.clear();
  gProgramOutdated = 0;
  Simulate();
  EXPECT_EQ(gSimErrorLine, 0);
  for (const auto& box : bench.ui.boxes) ADD_FAILURE() << "simulation: " << box.prompt;
  bench.ui.boxes.clear();
  EXPECT_EQ(RunOnThePeer(), kRunRefusedAndSaid);
  ASSERT_EQ(bench.ui.boxes.size(), 1u);
  const std::string& text = bench.ui.boxes[0].prompt;
  std::printf("Beispiel Buchse: %s\n", text.c_str());
  // The first start's zero point 2 lies at the far end of both travels (Z
  // 210.00, X 70.00 from the switches): the base itself, the entry listed as
  // 0.00 from it; the simulation's at Z 210.00 and X 60.00.
  EXPECT_NE(text.find("Geprüft mit Eintrag 2 der „Werkstück-Nullpunkt Tabelle“ (Taste „WNP-Tab“): Z 0.00, X 0.00."),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Die Simulation rechnet mit ihrem eigenen Nullpunkt (Parameter > Simulation: Z 210.00, "
                      "X 60.00), die Maschine mit Z 210.00, X 70.00 (wie dort vom Endschalter bei 0 gemessen)"),
            std::string::npos)
      << text;
}

// A run that leaves the travel where the check before it cannot see (a
// relative move after a reference run) is said to be unchecked, stops there,
// and its travel box names the place.
TEST(FirstStartTest, ARunThatLeavesTheTravelNamesWhereInItsBox) {
  RunBench bench;
  for (const char* file : {"RUNTIME.ERR", "talvo75.err"}) bench.folders.CopyProgramDataFile(file);
  LoadStartupSettings();
  PeerConfig c = SimulatorPeer();
  c.finalPauseMs = 0;
  bench.clock.RunInRealTime();
  bench.Start(c);
  ConnectZarnController();
  ASSERT_EQ(gZarnConnected, -1);
  gZarnWithZAxis = -1;
  gZarnAbortRequested = 0;
  ASSERT_EQ(bench.CompileDin("G76 Z0\r\nG91\r\nG01 Z-400 F10\r\n"), 0);
  gProgramFromDinText = -1;
  int16_t err = CheckProgramListBeforeRun();
  ASSERT_EQ(err, 0);
  ASSERT_EQ(bench.ui.boxes.size(), 1u);
  EXPECT_NE(bench.ui.boxes[0].prompt.find("Zeile 3 des DIN-Programms: eine relative Bewegung"), std::string::npos)
      << bench.ui.boxes[0].prompt;
  RunProgramListDirect(err);
  EXPECT_TRUE(IsTravelError(err)) << err;
  CoreControllerErrorReporter reporter;
  bench.ui.boxes.clear();
  reporter.ReportControllerErrorAt(err, gRunTravelPlace);
  ASSERT_EQ(bench.ui.boxes.size(), 1u);
  const std::string& text = bench.ui.boxes[0].prompt;
  EXPECT_NE(text.find("Verfahrbereich überschritten oder Endschalter erreicht"), std::string::npos) << text;
  EXPECT_NE(text.find("Das Programm hielt bei Zeile 3 des DIN-Programms an."), std::string::npos) << text;
  std::printf("relative move beyond the travel: %s\n", text.c_str());
}

// A DIN program written in the CNC editor on a first start, simulated: its
// first block leaves the simulated table along the turning axis. The box
// names the line, the axis as the window names it, and what to change: the
// simulation's zero point, whose "X - Achse" field holds the turning axis'
// zero on a lathe.
TEST_F(FirstStartAsItComes, AnEditorProgramBeyondTheTableSaysWhereAndWhatToChange) {
  const std::string path = bench.folders.root() + "/beyond.znc";
  {
    std::ofstream out(path, std::ios::binary);
    out << "G00 X20 Z5\r\nG01 Z-10 F2\r\n";
  }
  EditorHooks editor;
  ScopedPort<DrawingFileHooks> editorScope(FileHooksPort(), &editor);
  ASSERT_TRUE(LoadCncProgramText(path, kCncFromOemCodePage));
  gMainWindowMode = 2;
  gProgramOutdated = -1;
  host.editorText = editor.CncEditorText();
  bench.ui.boxes.clear();
  Simulate();
  gMainWindowMode = 1;
  EXPECT_EQ(gSimErrorLine, 1);
  std::string text;
  for (const auto& box : bench.ui.boxes)
    if (box.prompt != "Mit Z-Achse ?") text += box.prompt;
  std::printf("editor program beyond the table: %s\n", text.c_str());
  EXPECT_NE(text.find("Verfahrbereich überschritten oder Endschalter erreicht:\nZ-Achse"), std::string::npos) << text;
  EXPECT_NE(text.find("Das Programm hielt bei Zeile 1 des DIN-Programms an."), std::string::npos) << text;
  EXPECT_NE(text.find("Damit die Z-Achse im Verfahrbereich bleibt, den Nullpunkt der Simulation unter Parameter > "
                      "Simulation („WNP-Simulation“) im Feld „X - Achse“ (auf der Drehmaschine hält es den Nullpunkt "
                      "der Drehachse Z) ändern"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace examples
