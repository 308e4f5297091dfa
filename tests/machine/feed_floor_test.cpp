// Feeds below the newest generation's slowest speed level in a program run
// against the controller peer on a pseudo-terminal: the lathe of 400 steps a
// millimetre with a speed factor of 80 %, the run's connection reading the
// generation from the version and uploading the level table. What the run
// says before its first motion byte, what "Vorschub" shows and the step
// rate the controller runs, per feed, generation and run mode; one question
// for a program with many such lines; the move kinds whose leading axis asks
// for less than the feed (a diagonal, an arc's chords).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <tuple>
#include <string>
#include <vector>

#include "core/mode_state.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "machine/link/function_state.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/mdi_executor.h"
#include "machine/run/din_state.h"
#include "machine/run/program_run.h"
#include "machine/run/run_state.h"
#include "machine/cycles/circle_cycles.h"
#include "machine/cycles/motion_port.h"
#include "machine/settings_names.h"
#include "machine/spool/spool_arcs.h"
#include "machine/state.h"
#include "feed_floor_lathe.h"
#include "run_fixture.h"
#include "startup/state.h"
#include "support/test_stroke_font.h"

namespace feed_floor_test {
namespace {

// A run move by move, spooled, or spooled with the look-ahead.
enum class Mode { kDirect, kSpooled, kLookAhead };

// The lathe of a first start, the run's controller as the simulator plays
// it ("newest", or "table" as its --standard), the carriage at Z 20.00
// from the zero point, diameter 20.00.
void Prepare(RunBench& bench, const std::string& generation) {
  ASSERT_TRUE(bench.StartRun(generation));
  bench.UseLinkUploads();
  UseFeedFloorLathe();
  PlaceMachine(bench.peer, {12000, 0, 3000, 0, 0});
  // Nothing known of the controller before the run connects.
  gZarnFeatureFlags = 0;
  gZarnLevelLast = 0;
  gZarnLevelSpeeds.clear();
}

int16_t RunIn(Mode mode) {
  int16_t err = 0;
  const bool spooled = mode != Mode::kDirect;
  gSpoolerOn = spooled ? -1 : 0;
  gLookAheadActive = mode == Mode::kLookAhead ? -1 : 0;
  if (spooled)
    RunProgramListSpooled(err);
  else
    RunProgramListDirect(err);
  gSpoolerOn = 0;
  gLookAheadActive = 0;
  return err;
}

// The last path speed the run showed (tenths of a millimetre a second).
int LastShownFeed(const RecordingManualView& view) {
  int shown = -1;
  for (const std::string& e : view.events)
    if (e.rfind("ShowRealFeed(", 0) == 0 && e != "ShowRealFeed(0)") shown = std::stoi(e.substr(13));
  return shown;
}

struct FeedRow {
  const char* generation;
  int feed;
  // What the question says of the line ("" asks nothing), the Vorschub
  // shown, and the leading axis's steps a second the controller runs.
  const char* said;
  int shown;
  double runs;
};

void PrintTo(const FeedRow& r, std::ostream* os) { *os << r.generation << " F" << r.feed; }

// By hand, from the speed rules: the feed (a tenth of a mm/s) x 80 %,
// rounded down, is the lead's speed in 1/100 mm per tenth of a second; over
// 0.25 per step, ten times that a second. The newest generation's slowest
// level is the quarter sine's first sample of 512 whose timer divider fits
// 16 bits: 80,000 sin(pi/2 x 2/511) = 492 steps a second, divider 48,702,
// listed as 490 (1.225 mm/s, said to the hundredth); the controller runs
// 47,923,200 / (2 x 48,702). Beside it the box names the feed after the
// 80 % (F2: 0.16 mm/s). A speed between two levels (F20: 640) runs at the
// level below it, slower than asked: not said. The older generation runs
// each as asked.
const FeedRow kFeedRows[] = {
    {"newest", 2, "Zeile 1 des DIN-Programms: F 2 (0.2 mm/s, mit „Alle Achsen“ 0.16 mm/s) läuft mit 1.23 mm/s", 12, 492.0},
    {"newest", 5, "Zeile 1 des DIN-Programms: F 5 (0.5 mm/s, mit „Alle Achsen“ 0.4 mm/s) läuft mit 1.23 mm/s", 12, 492.0},
    {"newest", 10, "Zeile 1 des DIN-Programms: F 10 (1 mm/s, mit „Alle Achsen“ 0.8 mm/s) läuft mit 1.23 mm/s", 12, 492.0},
    {"newest", 20, "", 12, 492.0},
    {"table", 2, "", 1, 40.0},
    {"table", 5, "", 4, 160.0},
    {"table", 10, "", 8, 320.0},
    {"table", 20, "", 16, 640.0},
};

class FeedTableTest : public ::testing::TestWithParam<std::tuple<FeedRow, Mode>> {};

TEST_P(FeedTableTest, WhatIsSaidShownAndRun) {
  const FeedRow& row = std::get<0>(GetParam());
  const Mode mode = std::get<1>(GetParam());
  RunBench bench;
  Prepare(bench, row.generation);
  if (HasFatalFailure()) return;
  ASSERT_EQ(bench.CompileDin("G01 Z5 F" + std::to_string(row.feed) + "\r\n"), 0);
  gProgramFromDinText = -1;
  EXPECT_EQ(RunIn(mode), 0) << "line " << gRunErrorLine;
  if (*row.said == '\0') {
    EXPECT_TRUE(bench.question.prompts.empty()) << bench.question.prompts[0];
  } else {
    ASSERT_EQ(bench.question.prompts.size(), 1u);
    const std::string& text = bench.question.prompts[0];
    EXPECT_NE(text.find("Geschwindigkeitsfaktoren unter Parameter > Maschine: „Alle Achsen“ 80 %):\n" + std::string(row.said) + "\n\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\nDas Programm trotzdem starten?"), std::string::npos) << text;
  }
  EXPECT_EQ(LastShownFeed(bench.view), row.shown);
  const std::vector<PeerMotionRate> rates = bench.peer.MotionRates();
  ASSERT_FALSE(rates.empty()) << bench.peer.Transcript();
  // Z from 20.00 to 5.00: 1500 hundredths, 6000 steps of machine X.
  EXPECT_EQ(rates.back().lead, 6000);
  EXPECT_NEAR(rates.back().stepsPerSecond, row.runs, 0.05);
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

INSTANTIATE_TEST_SUITE_P(Feeds, FeedTableTest,
                         ::testing::Combine(::testing::ValuesIn(kFeedRows),
                                            ::testing::Values(Mode::kDirect, Mode::kSpooled)),
                         [](const ::testing::TestParamInfo<std::tuple<FeedRow, Mode>>& info) {
                           const FeedRow& r = std::get<0>(info.param);
                           return std::string(r.generation) + "_F" + std::to_string(r.feed) +
                                  (std::get<1>(info.param) == Mode::kSpooled ? "_spooled" : "_direct");
                         });

// Each line names the factors that shaped its speed, and the head each
// factor of the lines with its value: "Alle Achsen" on every move; the
// "Z-Achse" factor (50 % here) where the controller's Z leads, which on a
// lathe is the cross slide, whose field the lathe's parameter window names
// "X-Achse". By hand: F5 is 0.5 mm/s, x 80 % 0.4 along the turning axis,
// x 50 % 0.2 across; both below the slowest level's 1.225 mm/s.
TEST(FeedFloorProgramTest, EachLineNamesTheFactorsThatShapedItsSpeed) {
  struct Case {
    const char* name;
    bool lathe;
    const char* program;
    const char* head;  // the factors after "Parameter > Maschine: "
    const char* said;
  };
  const Case cases[] = {
      {"across on a lathe", true, "G01 X10 F5\r\n", "„Alle Achsen“ 80 %, „X-Achse“ (Querschlitten) 50 %",
       "Zeile 1 des DIN-Programms: F 5 (0.5 mm/s, mit „Alle Achsen“ und „X-Achse“ (Querschlitten) 0.2 mm/s) läuft "
       "mit 1.23 mm/s"},
      {"along the turning axis", true, "G01 Z5 F5\r\n", "„Alle Achsen“ 80 %",
       "Zeile 1 des DIN-Programms: F 5 (0.5 mm/s, mit „Alle Achsen“ 0.4 mm/s) läuft mit 1.23 mm/s"},
      {"both", true, "G01 Z5 F5\r\nG01 X10\r\n", "„Alle Achsen“ 80 %, „X-Achse“ (Querschlitten) 50 %",
       "Zeile 1 des DIN-Programms: F 5 (0.5 mm/s, mit „Alle Achsen“ 0.4 mm/s) läuft mit 1.23 mm/s\n"
       "Zeile 2 des DIN-Programms: F 5 (0.5 mm/s, mit „Alle Achsen“ und „X-Achse“ (Querschlitten) 0.2 mm/s) läuft "
       "mit 1.23 mm/s"},
      {"Z on a milling machine", false, "G01 Z-5 F5\r\n", "„Alle Achsen“ 80 %, „Z-Achse“ 50 %",
       "Zeile 1 des DIN-Programms: F 5 (0.5 mm/s, mit „Alle Achsen“ und „Z-Achse“ 0.2 mm/s) läuft mit 1.23 mm/s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunBench bench;
    Prepare(bench, "newest");
    if (HasFatalFailure()) return;
    gSpeedFactorZ = 50;
    gMachineIsLathe = c.lathe ? -1 : 0;
    ASSERT_EQ(bench.CompileDin(c.program), 0) << " line " << gRunErrorLine;
    gProgramFromDinText = -1;
    bench.question.answer = kAnswerNo;
    EXPECT_EQ(RunIn(Mode::kDirect), kRunRefusedAndSaid);
    ASSERT_EQ(bench.question.prompts.size(), 1u);
    const std::string& text = bench.question.prompts[0];
    EXPECT_NE(text.find("(Geschwindigkeitsfaktoren unter Parameter > Maschine: " + std::string(c.head) + "):\n" +
                        c.said + "\n\n"),
              std::string::npos)
        << text;
  }
}

// Many slow lines are one question: the first five in the order the run
// meets them, and how many more; a line the run meets twice (a loop) is
// named once, a fast line not at all. No leaves the controller untouched.
TEST(FeedFloorProgramTest, ManySlowLinesAreOneQuestionWithTheFirstFiveAndACount) {
  RunBench bench;
  Prepare(bench, "newest");
  if (HasFatalFailure()) return;
  std::string program;
  for (int z = 19; z >= 8; --z) program += "G01 Z" + std::to_string(z) + (z % 2 ? " F2" : " F5") + "\r\n";
  program += "G01 Z20 F100\r\n";
  ASSERT_EQ(bench.CompileDin(program), 0);
  gProgramFromDinText = -1;
  bench.question.answer = kAnswerNo;
  bench.peer.ClearLogs();
  EXPECT_EQ(RunIn(Mode::kDirect), kRunRefusedAndSaid);
  ASSERT_EQ(bench.question.prompts.size(), 1u);
  EXPECT_EQ(bench.question.prompts[0],
            "Die Steuerung fährt keine Achse langsamer als mit ihrer langsamsten Geschwindigkeitsstufe. Diese "
            "Vorschübe liegen darunter und laufen deshalb schneller als programmiert (Geschwindigkeitsfaktoren unter "
            "Parameter > Maschine: „Alle Achsen“ 80 %):\n"
            "Zeile 1 des DIN-Programms: F 2 (0.2 mm/s, mit „Alle Achsen“ 0.16 mm/s) läuft mit 1.23 mm/s\n"
            "Zeile 2 des DIN-Programms: F 5 (0.5 mm/s, mit „Alle Achsen“ 0.4 mm/s) läuft mit 1.23 mm/s\n"
            "Zeile 3 des DIN-Programms: F 2 (0.2 mm/s, mit „Alle Achsen“ 0.16 mm/s) läuft mit 1.23 mm/s\n"
            "Zeile 4 des DIN-Programms: F 5 (0.5 mm/s, mit „Alle Achsen“ 0.4 mm/s) läuft mit 1.23 mm/s\n"
            "Zeile 5 des DIN-Programms: F 2 (0.2 mm/s, mit „Alle Achsen“ 0.16 mm/s) läuft mit 1.23 mm/s\n"
            "… und 7 weitere\n\n"
            "Zu schnell geschlichtet, eingestochen oder abgestochen kann das Werkzeug brechen.\n"
            "Das Programm trotzdem starten?");
  for (const PeerCommand& c : bench.peer.Commands()) EXPECT_NE(c.command, 33) << "a move went out";
  for (const PeerCommand& c : bench.peer.Commands()) EXPECT_NE(c.command, 245) << "the run was started";
  EXPECT_EQ(gRunActive, 0);

  // In a loop run three times: one place.
  ASSERT_EQ(bench.CompileDin("G24 N3\r\nG01 Z10 F2\r\nG01 Z12 F200\r\nG98\r\n"), 0);
  bench.question.prompts.clear();
  EXPECT_EQ(RunIn(Mode::kDirect), kRunRefusedAndSaid);
  ASSERT_EQ(bench.question.prompts.size(), 1u);
  const std::string& text = bench.question.prompts[0];
  EXPECT_NE(text.find(":\nZeile 2 des DIN-Programms: F 2 (0.2 mm/s, mit „Alle Achsen“ 0.16 mm/s) läuft mit "
                      "1.23 mm/s\n\n"),
            std::string::npos)
      << text;
}

// The leading axis's share of the feed decides, not the feed: F20 along one
// axis asks for 640 steps a second, more than the slowest level; at 45
// degrees the lead asks for 16 x 0.707, rounded down 11, 440 steps a
// second, and runs at 490 (its path 1.73 mm/s against 1.6 programmed after
// the 80 %). An arc's chords pass every direction it sweeps: a half circle
// meets 45 degrees (its fastest chord beside the diagonal, 1.7 mm/s), an
// arc of 30 degrees from an axis does not (its worst lead 16 x 0.866, 13,
// 520 steps a second). An arc to 40 degrees asks its last chords' lead for
// 16 x 0.78, rounded down 12, 480 steps a second, below the slowest level,
// which runs its path at 1.57 mm/s: still slower than the 1.6 programmed,
// so not said. So is F15.4 along one axis: the rules take F15, 12, 480 steps
// a second, and the slowest level's 1.225 mm/s is below the 1.232
// programmed.
TEST(FeedFloorProgramTest, TheLeadsShareDecidesForDiagonalsAndArcChords) {
  struct Case {
    const char* name;
    const char* program;
    const char* said;
  };
  const Case cases[] = {
      {"along Z", "G01 Z0 F20\r\n", ""},
      {"along Z just above the slowest level", "G01 Z0 F15.4\r\n", ""},
      {"along Z below it", "G01 Z0 F15\r\n",
       "Zeile 1 des DIN-Programms: F 15 (1.5 mm/s, mit „Alle Achsen“ 1.2 mm/s) läuft mit 1.23 mm/s"},
      {"at 45 degrees", "G01 X40 Z10 F20\r\n",
       "Zeile 1 des DIN-Programms: F 20 (2 mm/s, mit „Alle Achsen“ 1.6 mm/s) läuft mit 1.73 mm/s"},
      {"half circle", "G01 X20 Z0 F20\r\nG02 X20 Z-20 I0 K-10\r\n",
       "Zeile 2 des DIN-Programms: Kreisbogen F 20 (2 mm/s; seine schnellste Sehne mit „Alle Achsen“ 1.6 mm/s) läuft "
       "mit 1.7 mm/s"},
      {"arc short of 45", "G01 X20 Z0 F20\r\nG03 X30 Z-1.34 I0 K-10\r\n", ""},
      {"arc to 40 degrees", "G01 X20 Z0 F20\r\nG03 X32.856 Z-2.34 I0 K-10\r\n", ""},
  };
  for (const Case& c : cases) {
    RunBench bench;
    Prepare(bench, "newest");
    if (HasFatalFailure()) return;
    ASSERT_EQ(bench.CompileDin(c.program), 0) << c.name << " line " << gRunErrorLine;
    gProgramFromDinText = -1;
    bench.question.answer = kAnswerNo;
    RunIn(Mode::kDirect);
    if (*c.said == '\0') {
      EXPECT_TRUE(bench.question.prompts.empty()) << c.name << ": " << bench.question.prompts[0];
      continue;
    }
    ASSERT_EQ(bench.question.prompts.size(), 1u) << c.name;
    EXPECT_NE(bench.question.prompts[0].find(":\n" + std::string(c.said) + "\n\n"), std::string::npos)
        << c.name << ": " << bench.question.prompts[0];
  }
}

}  // namespace
}  // namespace feed_floor_test

namespace feed_floor_test {
namespace {

// The moves of a typed block are asked about before its first motion byte,
// each kind of block that moves at the feed: the axis words, G01, the arcs,
// the point cycles at a position (drilling, pocket) and engraving. No sends
// nothing and reports nothing more; Yes moves. (The machine of the move
// tests: 0.5 per step, 100 %; F2 asks the lead for 40 steps a second, the
// slowest level of 1024 samples is 370.)
TEST(FeedFloorTypedTest, EveryKindOfTypedFeedMoveAsksBeforeItsFirstMotionByte) {
  struct Case {
    const char* name;
    bool lathe;
    std::vector<std::string> before;  // blocks typed first
    const char* block;
  };
  const Case cases[] = {
      {"X word on a lathe", true, {"F2"}, "X10"},
      {"Z word on a lathe", true, {"F2"}, "Z5"},
      {"Y word", false, {"F2"}, "Y10"},
      {"G01", true, {}, "G01 Z5 F2"},
      {"G02", false, {"F2", "G91"}, "G02 I10 J0 D90"},
      {"G79 drilling", false, {"G81 Z2 B2 F2"}, "G79 X10 Y10"},
      {"G79 pocket", false, {"G87 X20 Y20 Z2 K1 B2 T4 F2"}, "G79 X15 Y15"},
      {"G61", false, {"G60 Z1 B2 H5 F2"}, "G61 I"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoveBench bench(LinkWire::kPty);
    ScriptedQuestion question;
    InstallZarnOperatorQuestion(&question);
    ResetManualControlState();
    bench.WriteControllerErrorFile();
    bench.StartAs(kMoveNewest);
    LoadTestStrokeFont({"font-height 40", "glyph 73 10 m5,0 l5,40"});
    gMachineIsLathe = c.lathe ? -1 : 0;
    gRelativeMode = 0;
    // The lathe's turning axis above the cross slide's middle.
    gWorkZeroX = 3000, gWorkZeroY = 4000, gWorkZeroZ = c.lathe ? 8000 : 800;
    for (const std::string& b : c.before) {
      int16_t err = 0;
      ExecuteManualNcBlock(b, err);
      ASSERT_EQ(err, 0) << b;
    }
    ASSERT_TRUE(bench.peer.WaitIdle());
    bench.peer.ClearLogs();
    const std::array<int32_t, 5> before = bench.peer.Position();
    question.answers = {kAnswerNo};
    int16_t err = 0;
    ExecuteManualNcBlock(c.block, err);
    EXPECT_EQ(err, kMdiRefusedAndSaid);
    ASSERT_EQ(question.prompts.size(), 1u);
    // An arc's line says that its speeds are its fastest chord's.
    const bool arc = std::string(c.block).rfind("G02", 0) == 0;
    EXPECT_NE(question.prompts[0].find(std::string(":\nSatz „") + c.block +
                                       (arc ? "“: Kreisbogen F 2 (0.2 mm/s; seine schnellste Sehne mit „Alle Achsen“ "
                                            : "“: F 2 (0.2 mm/s, mit „Alle Achsen“ ")),
              std::string::npos)
        << question.prompts[0];
    EXPECT_NE(question.prompts[0].find("\nDen Satz trotzdem ausführen?"), std::string::npos) << question.prompts[0];
    EXPECT_TRUE(bench.peer.WaitIdle());
    for (const PeerCommand& p : bench.peer.Commands()) EXPECT_NE(p.command, 33) << "a move went out";
    for (const PeerCommand& p : bench.peer.Commands()) EXPECT_NE(p.command, 209) << "a backlash move went out";
    EXPECT_EQ(bench.peer.Position(), before);
    EXPECT_TRUE(bench.reporter.shown.empty()) << bench.reporter.shown[0];

    question.answers = {kAnswerYes};
    ExecuteManualNcBlock(c.block, err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(question.prompts.size(), 2u);
    EXPECT_TRUE(bench.peer.WaitIdle());
    EXPECT_NE(bench.peer.Position(), before) << "Yes moves";
    EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
    InstallZarnOperatorQuestion(nullptr);
    LoadTestStrokeFont({});
    gMachineIsLathe = 0;
  }
}

}  // namespace
}  // namespace feed_floor_test

namespace feed_floor_test {
namespace {

// An arc on the newest generation goes out as chords, each a straight move
// whose leading axis runs at the level it is sent with. On the lathe of a
// first start (400 steps a millimetre, "Alle Achsen" 80 %, the cross slide,
// machine Z, at the "Z-Achse" factor of 50 %) every chord of an arc at F10
// asks its lead for less than the slowest level and runs at that level: the
// box names the fastest chord's path speed beside the feed programmed after
// the factors of its axes, and "Vorschub" shows each chord's speed. What
// the controller runs is the peer's: the rate of each move's top level (its
// divider in the uploaded table) and the steps of its axes.
constexpr std::array<double, 5> kMmPerStep{0.0025, 0.0025, 0.0025, 0.075, 0};

// The path speed (mm/s) of every move the peer ran since its logs were
// cleared.
std::vector<double> PeerPathSpeeds(ControllerPeer& peer) {
  std::vector<double> out;
  for (const PeerMotionRate& r : peer.MotionRates()) out.push_back(r.PathSpeed(kMmPerStep));
  return out;
}

// "Vorschub" as each move showed it (mm/s), the clearing zeros left out.
std::vector<double> ShownSpeeds(const RecordingManualView& view) {
  std::vector<double> out;
  for (const std::string& e : view.events)
    if (e.rfind("ShowRealFeed(", 0) == 0 && e != "ShowRealFeed(0)") out.push_back(std::stoi(e.substr(13)) / 10.0);
  return out;
}

// The speed the box says a place runs at ("läuft mit 1.69 mm/s").
double SaidSpeed(const std::string& prompt) {
  const std::string key = "läuft mit ";
  const size_t at = prompt.find(key);
  return at == std::string::npos ? -1 : std::stod(prompt.substr(at + key.size()));
}

// The step-coded arcs a DIN arc record makes, from where the machine stands.
class ArcRecorder final : public MotionPort {
 public:
  explicit ArcRecorder(const std::array<int32_t, 5>& steps) : steps_(steps) {}
  struct Arc {
    int16_t direction, axisCode, octantCode;
    int32_t startA, startB, radius, decision, steps;
  };
  std::vector<Arc> arcs;
  void Move(int16_t, int16_t, int16_t, int32_t, int32_t, int32_t, int32_t, int16_t&) override {}
  void StepArc(int16_t direction, int16_t axisCode, int16_t octantCode, int32_t startA, int32_t startB, int32_t radius,
               int32_t decision, int32_t steps, int16_t&) override {
    arcs.push_back({direction, axisCode, octantCode, startA, startB, radius, decision, steps});
  }
  void IntervalRequest(int16_t, int16_t&) override {}
  void DosingSwitch(int16_t, int16_t&) override {}
  int32_t Position(int axis) const override {
    return static_cast<int32_t>(std::lround(steps_[static_cast<size_t>(axis)] * 0.25));
  }
  void SyncMove(int16_t, int16_t, int16_t, int32_t, int32_t, int32_t, int32_t, int16_t&) override {}

 private:
  std::array<int32_t, 5> steps_;
};

// The steps of each chord the slow-feed judgement takes for the arc record
// of the program in the store, from the step position start, moves without
// steps left out (none for a program without an arc).
std::vector<std::array<int32_t, 3>> ChordsOfTheArcIn(const std::array<int32_t, 5>& start) {
  std::vector<std::array<int32_t, 3>> out;
  for (int32_t i = 0; i <= gProgramLastIndex; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekProgramRecord(i, slot, block, -1, full);
    const ProgramRecord r = gProgramStore[slot];
    if (r.code != 203 && r.code != 202) continue;
    ArcRecorder port(start);
    int16_t err = 0;
    RunZarnArcRecord(port, r, err);
    std::array<int32_t, 3> at{start[0], start[1], start[2]};
    for (const ArcRecorder::Arc& a : port.arcs) {
      for (const ZarnChordEnd& e : ZarnArcChordEnds(a.direction, a.axisCode, a.octantCode, a.startA, a.startB,
                                                    a.radius, a.decision, a.steps, at)) {
        std::array<int32_t, 3> steps{};
        for (size_t k = 0; k < 3; ++k) {
          if (!(e.mask & (1 << k))) continue;
          steps[k] = std::abs(e.at[k] - at[k]);
          at[k] = e.at[k];
        }
        if (steps != std::array<int32_t, 3>{}) out.push_back(steps);
      }
    }
  }
  return out;
}

struct ChordRow {
  const char* name;
  const char* start;  // a run to the start first
  const char* block;  // then this block: a DIN program of its own, or typed
  bool typed;
  // The programmed feed after the factors the box names ("" asks nothing):
  // F10 is 1 mm/s, after "Alle Achsen" 0.8; a chord of the cross slide (its
  // share of the lead's way 100 %, above 50 %) 0.8 x 50 / 100 = 0.4, the
  // fastest chords of an arc those at 45 degrees, which the cross slide
  // leads or nearly leads; F30 across 3 x 0.8 x 50 / 100 = 1.2.
  const char* asked;
  // The fewest chords the arc goes out as, and whether each of them moves
  // machine X (the turning axis) alone.
  size_t fewestChords = 11;
  bool onlyX = false;
};

void PrintTo(const ChordRow& r, std::ostream* os) { *os << r.name; }

const ChordRow kChordRows[] = {
    {"half_circle_run", "G00 X50 Z-125", "G02 X50 Z-115 I0 K5 F10", false, "0.4"},
    {"half_circle_typed", "G00 X40 Z-150", "G02 X40 Z-140 I0 K5 F10", true, "0.4"},
    {"turners_quarter", "G00 X20 Z-15", "G02 X30 Z-20 I5 K0 F10", false, "0.4"},
    {"along_the_turning_axis", "G00 X30 Z0", "G01 Z-20 F10", false, "0.8"},
    {"across_at_F30", "G00 X50 Z-20", "G01 X30 F30", false, "1.2"},
    // F60: every chord asks for more than the slowest level and runs at or
    // below what it asks.
    {"half_circle_fast_enough", "G00 X50 Z-125", "G02 X50 Z-115 I0 K5 F60", false, ""},
    // The slowest feeds that run as programmed, no faster: along the turning
    // axis F16 (1.28 mm/s after the 80 %), across F31 (1.24 mm/s after the
    // 80 % and 50 %), where the slowest level runs 1.225 mm/s.
    {"along_at_F16", "G00 X30 Z0", "G01 Z-20 F16", false, ""},
    {"across_at_F31", "G00 X50 Z-20", "G01 X30 F31", false, ""},
    // A flat arc of 1 mm along the turning axis, radius 200 mm (its sag, 0.6
    // micrometres, below a step of the cross slide): its one chord moves
    // machine X alone, at F10 0.8 mm/s after "Alle Achsen", which its lead
    // asks of less than the slowest level (1.225 mm/s).
    {"flat_arc_along_the_turning_axis", "G00 X50 Z-125", "G02 X50 Z-124 I-200 K0.5 F10", false, "0.8", 1, true},
};

class ChordSpeedTest : public ::testing::TestWithParam<std::tuple<ChordRow, Mode>> {};

TEST_P(ChordSpeedTest, TheBoxNamesTheFastestChordAndVorschubShowsEachAsThePeerRunsIt) {
  const ChordRow& row = std::get<0>(GetParam());
  const Mode mode = std::get<1>(GetParam());
  if (row.typed && mode != Mode::kDirect) {
    GTEST_SKIP() << "a typed block goes out directly";
  }
  RunBench bench;
  Prepare(bench, "newest");
  if (HasFatalFailure()) return;
  gSpeedFactorZ = 50;
  // Lathe Z 0 at machine X 190.00, so that the arcs near Z -150 fit.
  gWorkZeroX = 19000;
  ASSERT_EQ(bench.CompileDin(std::string(row.start) + "\r\n"), 0);
  gProgramFromDinText = -1;
  ASSERT_EQ(RunIn(Mode::kDirect), 0);
  ASSERT_TRUE(bench.question.prompts.empty()) << bench.question.prompts[0];
  bench.peer.ClearLogs();
  bench.view.events.clear();

  std::string place;
  std::vector<std::array<int32_t, 3>> chordsJudged;
  if (row.typed) {
    gRelativeMode = 0;
    int16_t err = 0;
    ExecuteManualNcBlock(row.block, err);
    EXPECT_EQ(err, 0);
    place = std::string("Satz „") + row.block + "“";
  } else {
    ASSERT_EQ(bench.CompileDin(std::string(row.block) + "\r\n"), 0);
    gProgramFromDinText = -1;
    chordsJudged = ChordsOfTheArcIn(bench.peer.Position());
    EXPECT_EQ(RunIn(mode), 0) << "line " << gRunErrorLine;
    place = "Zeile 1 des DIN-Programms";
  }
  ASSERT_TRUE(bench.peer.WaitIdle());
  const std::vector<double> runs = PeerPathSpeeds(bench.peer);
  ASSERT_FALSE(runs.empty()) << bench.peer.Transcript();
  const bool arc = row.block[2] == '2';
  if (arc) {
    EXPECT_GE(runs.size(), row.fewestChords) << "an arc goes out as chords";
  }
  const double fastest = *std::max_element(runs.begin(), runs.end());

  // The chords judged are those the controller gets.
  EXPECT_EQ(!chordsJudged.empty(), arc && !row.typed);
  if (!chordsJudged.empty()) {
    std::vector<std::array<int32_t, 3>> sent;
    for (const PeerMotionRate& r : bench.peer.MotionRates()) sent.push_back({r.steps[0], r.steps[1], r.steps[2]});
    EXPECT_EQ(chordsJudged, sent);
  }
  if (row.onlyX) {
    for (const std::array<int32_t, 3>& c : chordsJudged)
      EXPECT_TRUE(c[0] != 0 && c[1] == 0 && c[2] == 0) << ::testing::PrintToString(c);
  }

  // Each move's "Vorschub" within a tenth of what the controller runs.
  const std::vector<double> shown = ShownSpeeds(bench.view);
  ASSERT_EQ(shown.size(), runs.size()) << ::testing::PrintToString(shown);
  for (size_t i = 0; i < runs.size(); ++i)
    EXPECT_NEAR(shown[i], runs[i], 0.1 * runs[i]) << "move " << i << " of " << runs.size();

  if (*row.asked == '\0') {
    EXPECT_TRUE(bench.question.prompts.empty()) << bench.question.prompts[0];
    return;
  }
  ASSERT_EQ(bench.question.prompts.size(), 1u);
  const std::string& text = bench.question.prompts[0];
  const std::string feed = std::string(row.block).substr(std::string(row.block).rfind(" F") + 2);
  const std::string feedMm = feed == "10" ? "1" : "3";
  // The factors named: the cross slide's beside "Alle Achsen" where it
  // leads (all but the move along the turning axis), and an arc's speeds as
  // its fastest chord's.
  const std::string factors =
      std::string("„Alle Achsen“") + (std::string(row.asked) == "0.8" ? "" : " und „X-Achse“ (Querschlitten)");
  const std::string line = arc ? ": Kreisbogen F " + feed + " (" + feedMm + " mm/s; seine schnellste Sehne mit "
                               : ": F " + feed + " (" + feedMm + " mm/s, mit ";
  EXPECT_NE(text.find(":\n" + place + line + factors + " " + row.asked + " mm/s) läuft mit "), std::string::npos)
      << text;
  // The fastest chord as the controller runs it, to the hundredth it is
  // said with and the divider's few steps a second beside the level listed.
  EXPECT_NEAR(SaidSpeed(text), fastest, 0.01) << text;
  // And faster than the feed after the factors: the question is due.
  EXPECT_GT(fastest, std::stod(row.asked));
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

INSTANTIATE_TEST_SUITE_P(Chords, ChordSpeedTest,
                         ::testing::Combine(::testing::ValuesIn(kChordRows),
                                            ::testing::Values(Mode::kDirect, Mode::kSpooled, Mode::kLookAhead)),
                         [](const ::testing::TestParamInfo<std::tuple<ChordRow, Mode>>& info) {
                           const Mode m = std::get<1>(info.param);
                           return std::string(std::get<0>(info.param).name) +
                                  (m == Mode::kDirect ? "_direct" : m == Mode::kSpooled ? "_spooled" : "_look_ahead");
                         });

// On the real clock, the peer on the pseudo-terminal running each chord for
// its lead's steps at its level's rate: a typed quarter circle of 1 mm
// radius takes at least the time of its chords, and the arc's mean speed
// over the wall time is below its fastest chord's (the controller stands
// between two chords while the next one is sent).
TEST(FeedFloorRealClockTest, AnArcsChordsTakeTheirTimeOnTheRealClock) {
  RunBench bench;
  Prepare(bench, "newest");
  if (HasFatalFailure()) return;
  gSpeedFactorZ = 50;
  ASSERT_EQ(bench.CompileDin("G00 X20 Z-5\r\n"), 0);
  gProgramFromDinText = -1;
  ASSERT_EQ(RunIn(Mode::kDirect), 0);
  // The machine stays where the run left it.
  PeerConfig c = bench.peer.Config();
  c.feedTimeScale = 1;
  c.motionMs = 0;
  c.position = bench.peer.Position();
  bench.peer.SetConfig(c);
  bench.peer.ClearLogs();
  bench.view.events.clear();
  gRelativeMode = 0;
  int16_t err = 0;
  const int64_t ms = WallMsOnTheLinkClock(bench, [&] { ExecuteManualNcBlock("G02 X22 Z-6 I1 K0 F10", err); }, 20000);
  EXPECT_EQ(err, 0) << bench.peer.Transcript();
  ASSERT_GT(ms, 0);
  double chordMs = 0, path = 0, fastest = 0;
  for (const PeerMotionRate& r : bench.peer.MotionRates()) {
    chordMs += 1000.0 * r.lead / r.stepsPerSecond;
    const double speed = r.PathSpeed(kMmPerStep);
    path += speed * r.lead / r.stepsPerSecond;
    fastest = std::max(fastest, speed);
  }
  ASSERT_GT(bench.peer.MotionRates().size(), 5u);
  // A quarter of a circle of 1 mm: 1.57 mm along its chords.
  EXPECT_NEAR(path, 1.57, 0.02);
  EXPECT_GE(static_cast<double>(ms), 0.95 * chordMs) << "chords " << chordMs << " ms";
  EXPECT_LT(static_cast<double>(ms), 3 * chordMs + 3000) << "chords " << chordMs << " ms";
  EXPECT_LT(path / (ms / 1000.0), fastest);
  const std::vector<double> shown = ShownSpeeds(bench.view);
  ASSERT_FALSE(shown.empty());
  EXPECT_NEAR(*std::max_element(shown.begin(), shown.end()), fastest, 0.1 * fastest);
}

}  // namespace
}  // namespace feed_floor_test

