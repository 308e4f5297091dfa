// Every drawing the program ships in "Beispiele", on a first start (no
// settings files: the machine, travels and zero points a new user has): it
// links without a box, the table simulation plays it to the end, its CNC
// export opened again simulates the same moves, and the linked program runs
// to its end on the controller peer over a pseudo-terminal, where the
// machine then stands at the target of the list's last block.
#include <gtest/gtest.h>

#include "first_start.h"

namespace examples {
namespace {

// The live elements of the drawing from index first on: type, layer and
// both points.
std::vector<std::string> LiveElements(int32_t first = 1) {
  std::vector<std::string> out;
  for (int32_t i = first; i < gElementCount; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(i, slot, block, -1, full);
    const ElementRecord& r = gElementStore[slot];
    if (r.deleted != 0) continue;
    out.push_back(std::to_string(r.type) + " " + std::to_string(r.layer) + " (" + std::to_string(r.x1) + "," +
                  std::to_string(r.y1) + ") (" + std::to_string(r.x2) + "," + std::to_string(r.y2) + ")");
  }
  return out;
}

// The moves from the first feed move on. The two runs start from different
// places (the linked program from the simulation's start point, the DIN text
// from the editor's), so the rapid moves up to the first cut differ; on a
// lathe the Y axis does not exist and is left out.
std::vector<std::string> FromTheFirstCut(const std::vector<std::string>& moves) {
  static const std::regex point(R"(\((-?\d+),(-?\d+),(-?\d+)\))");
  std::vector<std::string> out;
  for (const std::string& m : moves) {
    if (out.empty() && m.rfind("G01", 0) != 0 && m.rfind("arc", 0) != 0) continue;
    out.push_back(gMachineIsLathe != 0 ? std::regex_replace(m, point, "($1,$3)") : m);
  }
  return out;
}

// An export's closing box: the link's notes on tool changes without a stop,
// the threads the file leaves out, or both in that order.
bool OnlyToolChangesAndLeftOutThreads(const std::string& prompt) {
  const std::string threadsNote = LoadResText(texts::kDinThreadsLeftOut);
  const std::string threadsHead = threadsNote.substr(0, threadsNote.find("%1"));
  const size_t threads = prompt.find(threadsHead);
  if (threads == 0) return true;
  if (threads == std::string::npos) return OnlyToolChangeNotes(prompt);
  return threads >= 2 && prompt.compare(threads - 2, 2, "\n\n") == 0 &&
         OnlyToolChangeNotes(prompt.substr(0, threads - 2));
}

// The moves of a simulated export without the turned threads, which the file
// leaves out: the lines between a thread's marks go, and the move after one
// starts where the file's tool stands, so only its target is compared.
std::vector<std::string> WithoutThreads(const std::vector<std::string>& moves, std::vector<size_t>& after) {
  std::vector<std::string> out;
  bool inThread = false;
  for (const std::string& m : moves) {
    if (m.rfind("thread T", 0) == 0) inThread = true;
    else if (m == "thread end") {
      inThread = false;
      after.push_back(out.size());
    } else if (!inThread) out.push_back(m);
  }
  return out;
}

std::vector<std::string> TargetsAt(std::vector<std::string> moves, const std::vector<size_t>& at) {
  static const std::regex from(R"( m=\d+ \([-\d,]+\)->)");
  for (size_t i : at)
    if (i < moves.size()) moves[i] = std::regex_replace(moves[i], from, " ->");
  return moves;
}

TEST_P(ExampleTest, LinksSimulatesAndRunsOnTheControllerToTheEnd) {
  int16_t err = 0;
  LinkDrawingToProgram(err);
  ASSERT_EQ(err, 0);
  for (const auto& box : bench.ui.boxes)
    if (!OnlyToolChangeNotes(box.prompt)) ADD_FAILURE() << "link: " << box.title << ": " << box.prompt;
  bench.ui.boxes.clear();
  ASSERT_GT(gProgramLastIndex, 0);

  gProgramOutdated = 0;
  const std::vector<std::string> moves = Simulate();
  const size_t simulatedPasses = threadPasses;
  for (const auto& box : bench.ui.boxes) ADD_FAILURE() << "simulation: " << box.title << ": " << box.prompt;
  EXPECT_FALSE(moves.empty());
  EXPECT_EQ(gSimErrorLine, 0);
  // "Zeitaufwand" at the end: the machine's time for the list, also for the
  // imported drawings of one technology, however fast the simulation played.
  EXPECT_NE(host.last.runTime, "00:00:00");
  std::printf("%s: Zeitaufwand %s\n", GetParam().c_str(), host.last.runTime.c_str());

  err = RunOnThePeer();
  EXPECT_EQ(err, 0) << "run error at line " << gRunErrorLine;
  // Every block of the list ran: the controller stands where the last one leads.
  EXPECT_EQ(PeerPositionInHundredths(bench.peer), lastTarget);
  // The simulation shows each spindle-coupled pass the controller gets.
  const size_t sentPasses = SentThreadPasses();
  EXPECT_EQ(simulatedPasses, sentPasses);
  std::printf("%s: thread passes simulated %zu, sent %zu\n", GetParam().c_str(), simulatedPasses, sentPasses);
  for (const auto& box : bench.ui.boxes) ADD_FAILURE() << "run: " << box.title << ": " << box.prompt;
  for (const std::string& v : bench.Violations()) ADD_FAILURE() << "peer: " << v;
}

TEST_P(ExampleTest, CncExportOpensAgainIntoTheSameMoves) {
  const std::string path = bench.folders.root() + "/export.znc";
  gProgramOutdated = -1;
  gSimDinOutput = -1;
  bench.ui.ScriptFiles({path});
  const std::vector<std::string> exported = Simulate();
  gSimDinOutput = 0;
  ASSERT_TRUE(fs::exists(path));
  // A thread the DIN words cannot hold is named at the end, never written;
  // the export links again, and its link's notes come in that one box.
  const size_t threads = CountPrefixed(exported, "thread T");
  EXPECT_LE(bench.ui.boxes.size(), 1u) << "one box";
  for (const auto& box : bench.ui.boxes) {
    EXPECT_EQ(box.title, "Tisch + CNC-Export");
    const bool namesThread =
        box.prompt.find(path) != std::string::npos &&
        box.prompt.find(FormatResTextN(texts::kDinThreadLeftOutItem, {"3", ""}).substr(0, 28)) != std::string::npos;
    if (OnlyToolChangesAndLeftOutThreads(box.prompt) && namesThread == (threads != 0)) continue;
    ADD_FAILURE() << "export: " << box.title << ": " << box.prompt;
  }
  bench.ui.boxes.clear();

  EditorHooks editor;
  ScopedPort<DrawingFileHooks> editorScope(FileHooksPort(), &editor);
  ASSERT_TRUE(LoadCncProgramText(path, kCncFromOemCodePage));
  gMainWindowMode = 2;
  gProgramOutdated = -1;
  host.editorText = editor.CncEditorText();
  const std::vector<std::string> again = Simulate();
  gMainWindowMode = 1;
  for (const auto& box : bench.ui.boxes) ADD_FAILURE() << "read back: " << box.title << ": " << box.prompt;
  EXPECT_EQ(gSimErrorLine, 0);
  std::vector<size_t> afterThreads;
  const std::vector<std::string> written = WithoutThreads(FromTheFirstCut(exported), afterThreads);
  EXPECT_FALSE(written.empty());
  EXPECT_EQ(TargetsAt(FromTheFirstCut(again), afterThreads), TargetsAt(written, afterThreads));
}

// The users' German desktop: the drawing linked, simulated and exported to a
// DIN program gives the same bytes as under C, and that program, with its
// arcs, opened in the CNC editor and simulated gives the same moves.
TEST_P(ExampleTest, TheGermanLocaleExportsTheSameDinProgramAndReadsTheSameMoves) {
  struct Run {
    std::string bytes;
    std::vector<std::string> exported, again;
  };
  Run runs[2];
  const char* const locales[2] = {"C", kGermanLocale};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(locales[i]);
    ProcessLocale locale(locales[i]);
    if (!locale.Active()) ZARN_SKIP_WITHOUT_LOCALE(locales[i]);
    const std::string path = bench.folders.root() + "/export" + std::to_string(i) + ".znc";
    gProgramOutdated = -1;
    gSimDinOutput = -1;
    bench.ui.ScriptFiles({path});
    runs[i].exported = FromTheFirstCut(Simulate());
    gSimDinOutput = 0;
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    runs[i].bytes.assign(std::istreambuf_iterator<char>(in), {});

    EditorHooks editor;
    ScopedPort<DrawingFileHooks> editorScope(FileHooksPort(), &editor);
    ASSERT_TRUE(LoadCncProgramText(path, kCncFromOemCodePage));
    gMainWindowMode = 2;
    gProgramOutdated = -1;
    host.editorText = editor.CncEditorText();
    runs[i].again = FromTheFirstCut(Simulate());
    gMainWindowMode = 1;
    EXPECT_EQ(gSimErrorLine, 0);
  }
  // The link's note on the examples' tool changes and the export's on the
  // turned threads it leaves out, in one box an export, are the only boxes.
  size_t exportBoxes = 0;
  for (const auto& box : bench.ui.boxes) {
    if (box.title == "Tisch + CNC-Export") ++exportBoxes;
    if (!OnlyToolChangesAndLeftOutThreads(box.prompt)) ADD_FAILURE() << box.title << ": " << box.prompt;
  }
  EXPECT_LE(exportBoxes, 2u) << "one box an export";
  ASSERT_FALSE(runs[0].exported.empty());
  EXPECT_EQ(runs[1].bytes, runs[0].bytes);
  EXPECT_EQ(runs[1].exported, runs[0].exported);
  EXPECT_EQ(runs[1].again, runs[0].again);
}

// A DIN program with arcs written by hand, opened in the CNC editor and
// simulated on the users' German desktop: its numbers read with their point
// ("X0.39" is 0.39 mm, not 0), the same moves as under C.
// A first start with the zero points set as the README says, for programs
// opened in the CNC editor.
class FirstStartSimulation : public FirstStart, public ::testing::Test {
 protected:
  void SetUp() override { Begin(true); }
  void TearDown() override { End(); }
};

TEST_F(FirstStartSimulation, ADinProgramWithArcsMovesTheSameUnderTheGermanLocale) {
  // The first start's machine is a lathe: X is the diameter, arcs in XZ.
  const std::string path = bench.folders.root() + "/arcs.znc";
  {
    std::ofstream out(path, std::ios::binary);
    // Two header lines (date, operator), as the export writes them; both
    // arcs about the centre X 11.6 Z -0.6, of a radius of 1 mm.
    out << "17.12.2026\r\nBediener\r\nG00 X10 Z1\r\nG01 X10 Z0 F2.5\r\nG02 X10.4 Z-1.4 I0.80 K-0.60\r\n"
           "G03 X13.2 Z-1.2 I0.6 K0.8\r\nG01 X12.75 Z-2.05\r\n";
  }
  std::vector<std::string> moves[2];
  const char* const locales[2] = {"C", kGermanLocale};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(locales[i]);
    ProcessLocale locale(locales[i]);
    if (!locale.Active()) ZARN_SKIP_WITHOUT_LOCALE(locales[i]);
    EditorHooks editor;
    ScopedPort<DrawingFileHooks> editorScope(FileHooksPort(), &editor);
    ASSERT_TRUE(LoadCncProgramText(path, kCncFromOemCodePage));
    gMainWindowMode = 2;
    gProgramOutdated = -1;
    host.editorText = editor.CncEditorText();
    moves[i] = Simulate();
    gMainWindowMode = 1;
    EXPECT_EQ(gSimErrorLine, 0);
  }
  // The one question of a program run from the editor, none else.
  for (const auto& box : bench.ui.boxes)
    if (box.prompt != "Mit Z-Achse ?") ADD_FAILURE() << box.title << ": " << box.prompt;
  ASSERT_FALSE(moves[0].empty());
  EXPECT_EQ(moves[1], moves[0]);
  std::string all;
  for (const std::string& m : moves[0]) all += m + "\n";
  EXPECT_NE(all.find("arc"), std::string::npos) << all;
  // The last move ends at Z -2.05 and X 12.75 (a radius of 6.375 mm).
  EXPECT_NE(moves[0].back().find("->(-205,0,638)"), std::string::npos) << all;
}

// A program from the CNC editor ends with the time the machine takes for
// it, however fast the simulation played it: 60 mm along the turning axis
// at F50 (5 mm/s) take a little over 12 s at the speed level at or below
// it, shown rounded up as 13; at F25 a little over 24, shown as 25.
TEST_F(FirstStartSimulation, AProgramFromTheEditorEndsWithTheTimeTheMachineTakes) {
  gCutMaxFeed = {400, 400, 400, 400};
  gSpeedFactorAll = 100;
  EditorHooks editor;
  ScopedPort<DrawingFileHooks> editorScope(FileHooksPort(), &editor);
  const std::string path = bench.folders.root() + "/feed.znc";
  {
    std::ofstream out(path, std::ios::binary);
    out << "17.12.2026\r\nBediener\r\nG01 Z-30 F50\r\nG01 Z-60\r\n";
  }
  ASSERT_TRUE(LoadCncProgramText(path, kCncFromOemCodePage));
  gMainWindowMode = 2;
  gProgramOutdated = -1;
  host.editorText = editor.CncEditorText();
  Simulate();
  gMainWindowMode = 1;
  EXPECT_EQ(gSimErrorLine, 0);
  EXPECT_EQ(host.last.runTime, "00:00:13");
  // Half the feed, twice the time.
  {
    std::ofstream out(path, std::ios::binary);
    out << "17.12.2026\r\nBediener\r\nG01 Z-30 F25\r\nG01 Z-60\r\n";
  }
  ASSERT_TRUE(LoadCncProgramText(path, kCncFromOemCodePage));
  gMainWindowMode = 2;
  gProgramOutdated = -1;
  host.editorText = editor.CncEditorText();
  Simulate();
  gMainWindowMode = 1;
  EXPECT_EQ(host.last.runTime, "00:00:25");
}

class SurfaceDialogs final : public SurfaceImportDialogs {
 public:
  void ShowFrmSurface() override {}
  void ShowFrmSurfImport() override {}
};

// The files of the import folders open without a box, each through the
// reader its file dialog runs: the HPGL plot gives the DXF drawing's outline
// (as one polyline), the surface point file one rectangular zone with a
// section per row, the STL model one STL zone.
TEST(ImportFolderTest, EveryFileOpensWithoutABox) {
  RunBench bench;
  for (const char* file : {"RUNTIME.ERR", "talvo75.err"}) bench.folders.CopyProgramDataFile(file);
  LoadStartupSettings();
  OpenElementStore();
  OpenTriangleStore();
  ForeignImportHost host;
  ScopedPort<ForeignImportHost> scope(ForeignImportPort(), &host);

  ImportDxfFile((kExamples / "Dxf_Hpgl/Beispiel Drehkontur.dxf").string());
  std::vector<std::string> outline;
  for (const std::string& e : LiveElements())
    if (e.rfind("1 ", 0) == 0) outline.push_back(e.substr(2));
  ASSERT_EQ(outline.size(), 5u);

  int32_t first = gElementCount;
  ImportHpglFile((kExamples / "Dxf_Hpgl/Beispiel Drehkontur.plt").string(), 1);
  std::vector<std::string> plotted;
  for (const std::string& e : LiveElements(first)) plotted.push_back(e.substr(2));
  EXPECT_EQ(plotted, outline);

  first = gElementCount;
  SurfaceDialogs dialogs;
  ImportSurfacePointFile((kExamples / "Abtasten/Beispiel Kuppel.txt").string(), dialogs);
  int zones = 0, sections = 0;
  for (const std::string& e : LiveElements(first)) {
    zones += e.rfind(std::to_string(kElZoneRectangle) + " ", 0) == 0;
    sections += e.rfind(std::to_string(kElZoneSection) + " ", 0) == 0;
  }
  EXPECT_EQ(zones, 1);
  EXPECT_EQ(sections, 11);

  first = gElementCount;
  const int32_t triangles = gTriangleCount;
  const std::string stl = (kExamples / "STL-Beispiele/Beispiel Quader.stl").string();
  ASSERT_EQ(DetectStlFileKind(stl), 1);
  ImportStlModel(DetectStlFileKind(stl), stl, 0, 0, -1);
  const std::vector<std::string> model = LiveElements(first);
  ASSERT_EQ(model.size(), 1u);
  EXPECT_EQ(model[0].rfind(std::to_string(kElZoneStl) + " ", 0), 0u) << model[0];
  EXPECT_EQ(gTriangleCount - triangles, 12);

  for (const auto& box : bench.ui.boxes) ADD_FAILURE() << box.title << ": " << box.prompt;
  CloseTriangleStore();
  CloseElementStore();
}

// Typed blocks on a first start: a diameter and a length inside the travels
// run; a length beyond them is refused.
TEST(FirstStartTest, TypedMovesInsideTheTravelsRun) {
  RunBench bench;
  for (const char* file : {"RUNTIME.ERR", "talvo75.err"}) bench.folders.CopyProgramDataFile(file);
  LoadStartupSettings();
  ASSERT_NE(gMachineIsLathe, 0);
  StartInRealTime(bench, SimulatorPeer());
  ConnectZarnController();
  ASSERT_EQ(gZarnConnected, -1);
  gZarnWithZAxis = -1;
  ResetManualControlState();
  struct Case {
    const char* block;
    bool runs;
  };
  for (const Case& k : {Case{"G01 X5 F10", true}, Case{"G01 Z-50", true}, Case{"G00 X40 Z-150", true},
                        Case{"G01 Z-250", false}}) {
    int16_t err = 0;
    RunManualNcBlock(k.block, err);
    EXPECT_EQ(err == 0, k.runs) << k.block << ": error " << err;
  }
  // X 40 is a diameter: 20 mm from the turning axis; Z -150 is 150 mm from the face.
  EXPECT_EQ(gZarnMachinePos[2], gWorkZeroZ - 2000);
  EXPECT_EQ(gZarnMachinePos[0], gWorkZeroX - 15000);
  for (const std::string& v : bench.Violations()) ADD_FAILURE() << "peer: " << v;
}


INSTANTIATE_TEST_SUITE_P(Beispiele, ExampleTest, ::testing::ValuesIn(ExampleNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name;
                           for (char ch : info.param.substr(0, info.param.size() - 4 * !IsImport(info.param)))
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

}  // namespace
}  // namespace examples
