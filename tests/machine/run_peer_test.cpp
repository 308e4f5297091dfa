// The program run against a misbehaving controller peer on a pseudo-terminal:
// a limit switch during a move, an emergency stop in a direct run and while
// streaming, the link lost in the middle, an axis fault reported with 181
// (the question and the continuation), a probe that never switches and a
// probe's point file written or refused by the file system. Each
// case must end within its bound; the run always closes with the outputs off.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/link/link_env.h"
#include "machine/manual/manual_state.h"
#include "machine/run/din_state.h"
#include "machine/run/program_run.h"
#include "machine/run/run_state.h"
#include "machine/settings_names.h"
#include "machine/spool/spool_state.h"
#include "machine/state.h"
#include "run_fixture.h"
#include "startup/state.h"

namespace {

class RunPeerTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.WriteControllerErrorFile(); }
  void TearDown() override { TakeZarnStopRequest(); }
  // Runs and returns the result, failing when it takes longer than limitMs.
  int16_t Run(bool spooled, int64_t limitMs) {
    const auto start = std::chrono::steady_clock::now();
    int16_t err = 0;
    if (spooled)
      RunProgramListSpooled(err);
    else
      RunProgramListDirect(err);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_LE(took.count(), limitMs) << "the run ended too late";
    return err;
  }
  // The last output byte sent is all off.
  bool OutputsOffAtTheEnd() {
    const std::vector<std::string> d = bench.Decoded();
    for (auto it = d.rbegin(); it != d.rend(); ++it)
      if (it->rfind("40 outputs=", 0) == 0) return *it == "40 outputs=255" || *it == "40 outputs=0";
    return false;
  }
  RunBench bench;
};

// The check before the first move by machine kind and controller: grooving
// (85) runs on a lathe only, the turned thread (700) on a lathe whose
// controller makes a lathe's direct moves only; anything else is refused
// ("not here", 18) at its line before anything moves.
TEST(RunCheckTest, TurningRecordsPassTheCheckOnALatheOnly) {
  struct Case {
    const char* generation;
    bool lathe;
    const char* record;
    int16_t err;
  };
  const char* groove = "85 line=2 mask=1 x=100 feed=10";
  const char* thread = "700 line=2 mask=41 x=0 y=-1500 z=92 u=20 v1=2000 v2=40000 p2=150";
  const Case cases[] = {
      {"table", false, groove, 18}, {"newest", false, groove, 18}, {"table", true, groove, 0},
      {"newest", true, groove, 0},  {"newest", false, thread, 18}, {"table", true, thread, 18},
      {"newest", true, thread, 0},
  };
  for (const Case& c : cases) {
    const std::string name = std::string(c.generation) + (c.lathe ? " lathe " : " table ") + c.record;
    RunBench bench;
    ASSERT_TRUE(bench.StartRun(c.generation)) << name;
    gMachineIsLathe = c.lathe ? -1 : 0;
    // The zero point in the middle of the travel: what passes is not
    // refused for its travel.
    gWorkZeroX = gZarnAxisTravel[0] / 2, gWorkZeroY = gZarnAxisTravel[1] / 2, gWorkZeroZ = gZarnAxisTravel[2] / 2;
    bench.WriteRecords({"36 line=1", "36 line=1", c.record, "99 line=3"});
    gRunErrorLine = 0;
    bench.ui.boxes.clear();
    // A refusal is said in a box of its own: nothing was started.
    EXPECT_EQ(CheckProgramListBeforeRun(), c.err != 0 ? kRunRefusedAndSaid : 0) << name;
    EXPECT_EQ(gRunErrorLine, c.err != 0 ? 2 : 0) << name;
    if (c.err != 0) {
      ASSERT_EQ(bench.ui.boxes.size(), 1u) << name;
      EXPECT_NE(bench.ui.boxes[0].prompt.find("Das Programm wurde nicht gestartet, nichts ging an die Maschine: die "
                                              "Prüfung vor dem Lauf weist Technologie 2, Satz 2 der Programmliste ab."),
                std::string::npos)
          << name << ": " << bench.ui.boxes[0].prompt;
    }
    gMachineIsLathe = 0;
  }
}

TEST_F(RunPeerTest, LimitSwitchEndsTheRunWithItsErrorAndLine) {
  ASSERT_TRUE(bench.StartRun("table"));
  PeerConfig c = bench.peer.Config();
  c.limitAxis = 0;
  c.limitAt = 19000;
  bench.peer.SetConfig(c);
  bench.WriteRecords({"36 line=1", "36 line=1", "110 line=2 mask=1 p1=254", "1 line=3 mask=1 x=500 feed=100",
                      "1 line=4 mask=1 x=900 feed=100", "99 line=5"});
  const int16_t err = Run(false, 10000);
  EXPECT_EQ(err, 13);
  EXPECT_EQ(gRunErrorLine, 3);
  EXPECT_TRUE(OutputsOffAtTheEnd());
  EXPECT_EQ(gZarnOutputFlags, 255);
  EXPECT_EQ(gRunActive, 0);
}

TEST_F(RunPeerTest, EmergencyStopInADirectRunShowsTheAlertAndEndsTheRun) {
  ASSERT_TRUE(bench.StartRun("table"));
  bench.peer.Inject({PeerFault::kEmergencyStop, -1, true, {0x00, 1}});
  bench.WriteRecords({"36 line=1", "36 line=1", "1 line=2 mask=1 x=500 feed=100", "1 line=3 mask=1 x=900 feed=100",
                      "99 line=4"});
  const int16_t err = Run(false, 10000);
  EXPECT_EQ(err, -32767);
  EXPECT_EQ(gRunErrorLine, 2);
  EXPECT_EQ(bench.alert.captions.size(), 1u);
  EXPECT_TRUE(bench.question.asked.empty()) << "no question: the run needs a new start";
  EXPECT_EQ(gRunActive, 0);
}

// The newest generation's emergency stop in a direct run (its status block,
// then CAN while the switch is held): the alert once, and the run ends as
// on the older generations, without the question whether to go on.
TEST_F(RunPeerTest, EmergencyStopInADirectRunOfTheNewestGenerationShowsTheAlertAndEndsTheRun) {
  ASSERT_TRUE(bench.StartRun("newest"));
  bench.peer.Inject({PeerFault::kEmergencyStop, -1, true, {0x00, 2}});
  bench.WriteRecords({"36 line=1", "36 line=1", "1 line=2 mask=1 x=500 feed=100", "1 line=3 mask=1 x=900 feed=100",
                      "99 line=4"});
  const int16_t err = Run(false, 15000);
  EXPECT_EQ(err, -32767);
  EXPECT_EQ(gRunErrorLine, 2);
  EXPECT_EQ(bench.alert.captions.size(), 1u);
  EXPECT_TRUE(bench.question.asked.empty()) << "no question: the run needs a new start";
  EXPECT_EQ(gRunActive, 0);
  EXPECT_EQ(gZarnConnected, -1) << "connected again after the switch";
}

TEST_F(RunPeerTest, EmergencyStopWhileStreamingEndsWithZeroAndOneAlert) {
  ASSERT_TRUE(bench.StartRun("newest"));
  gSpoolerOn = -1;
  bench.peer.InjectSpool({SpoolFault::kEmergencyStop, 2, 2});
  bench.WriteRecords({"36 line=1", "36 line=1", "1 line=2 mask=1 x=500 feed=100", "1 line=3 mask=1 x=900 feed=100",
                      "1 line=4 mask=1 x=100 feed=100", "99 line=5"});
  const int16_t err = Run(true, 15000);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(bench.alert.captions.size(), 1u);
  EXPECT_EQ(gRunErrorLine, 0);
  EXPECT_EQ(gSpoolStreamOpen, 0);
}

// The time field while a run goes on: its seconds count up (shown only;
// the machining-time total gets the run's seconds once, at its end, where
// the field keeps them). A direct run shows them between its records, a
// spooled one while the controller executes the stream.
TEST_F(RunPeerTest, TheTimeFieldCountsTheSecondsOfARunAndKeepsItsTotalAtTheEnd) {
  for (bool spooled : {false, true}) {
    SCOPED_TRACE(spooled ? "spooled" : "direct");
    ASSERT_TRUE(bench.StartRun("newest"));
    PeerConfig c = bench.peer.Config();
    c.motionMs = 300;    // real ms a direct move takes (1.5 s on the link's clock)
    c.spoolBlockMs = 300;
    // Keep-alives within the link's watchdog, as a controller sends them.
    c.keepAliveMs = 50;
    c.spoolKeepAliveMs = 50;
    bench.peer.SetConfig(c);
    gSpoolerOn = spooled ? -1 : 0;
    bench.view.events.clear();
    bench.WriteRecords({"36 line=1", "36 line=1", "1 line=2 mask=1 x=500 feed=100", "1 line=3 mask=1 x=900 feed=100",
                        "1 line=4 mask=1 x=100 feed=100", "99 line=5"});
    EXPECT_EQ(Run(spooled, 20000), 0);
    std::vector<int> running;
    std::vector<int> totals;
    bool runningAfterTotal = false;
    std::vector<std::string> events = bench.view.events;
    if (spooled) {
      // A spooled run first starts the machining-time totals anew, which the
      // field shows as no time yet.
      const auto reset = std::find(events.begin(), events.end(), "ShowMachiningTime(0)");
      ASSERT_NE(reset, events.end()) << ::testing::PrintToString(events);
      events.erase(events.begin(), reset + 1);
    }
    for (const std::string& e : events) {
      int n = 0;
      if (std::sscanf(e.c_str(), "ShowRunningTime(%d)", &n) == 1) {
        running.push_back(n);
        runningAfterTotal = !totals.empty();
      }
      if (std::sscanf(e.c_str(), "ShowMachiningTime(%d)", &n) == 1) totals.push_back(n);
    }
    ASSERT_EQ(totals.size(), 1u) << ::testing::PrintToString(bench.view.events);
    EXPECT_GE(totals[0], 4);
    EXPECT_FALSE(runningAfterTotal) << "the total stays in the field";
    ASSERT_GE(running.size(), 2u) << ::testing::PrintToString(bench.view.events);
    EXPECT_TRUE(std::is_sorted(running.begin(), running.end()));
    EXPECT_GE(running.back(), 2) << ::testing::PrintToString(running);
    EXPECT_LE(running.back(), totals[0]);
  }
}

// At its start a spooled run puts the machining-time totals to 0 on the
// newest generation: the stored one (saved with the settings) and the one
// the time field counts on. An older controller's spooled run and a direct
// run keep both.
TEST_F(RunPeerTest, ASpooledRunOfTheNewestGenerationStartsTheMachiningTimeFromZero) {
  struct Case {
    const char* generation;
    bool spooled;
    bool cleared;
  };
  const Case cases[] = {{"newest", true, true}, {"table", true, false}, {"newest", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.generation) + (c.spooled ? " spooled" : " direct"));
    ASSERT_TRUE(bench.StartRun(c.generation));
    bench.UseLinkUploads();
    gSpoolerOn = c.spooled ? -1 : 0;
    gMachiningTime = 5000;
    gMachiningTimeTotal = 5000;
    bench.view.events.clear();
    bench.WriteRecords({"36 line=1", "36 line=1", "1 line=2 mask=1 x=500 feed=100", "99 line=3"});
    EXPECT_EQ(Run(c.spooled, 15000), 0);
    EXPECT_EQ(gMachiningTime, c.cleared ? 0 : 5000);
    EXPECT_EQ(gMachiningTimeTotal, c.cleared ? 0 : 5000);
    // The field shows no time at the reset, before the run's own at its end.
    const auto& e = bench.view.events;
    const auto times =
        std::count_if(e.begin(), e.end(), [](const std::string& x) { return x.rfind("ShowMachiningTime(", 0) == 0; });
    EXPECT_EQ(times, c.cleared ? 2 : 1) << ::testing::PrintToString(e);
  }
}

// A record of many moves (a thread's passes) keeps the time field going:
// the run's clock is shown after every move, so each second of the run is
// shown while the passes run, not only once the record is over. The link's
// clock runs in real time here: at the tests' fast clock a busy host's gap
// of a fifth of a second between two moves is a second of the run, and the
// row would judge the host, not the field.
TEST_F(RunPeerTest, TheTimeFieldRunsOnThroughTheThreadsPasses) {
  ASSERT_TRUE(bench.StartRun("newest"));
  bench.clock.RunInRealTime();
  gMachineIsLathe = -1;
  PeerConfig c = bench.peer.Config();
  c.motionMs = 400;  // ms a move takes, well under the second the field counts
  c.keepAliveMs = 50;
  bench.peer.SetConfig(c);
  gSpoolerOn = 0;
  // The thread within the travel: 20 mm along the axis from a zero point
  // in the middle of it.
  gWorkZeroX = 20000;
  gWorkZeroZ = 4000;
  bench.view.events.clear();
  bench.WriteRecords({"36 line=1", "36 line=1",
                      "700 line=2 x=0 y=-2000 v2=30000 z=40 u=40 v1=500 v3=0 mask=41", "99 line=3"});
  EXPECT_EQ(Run(false, 20000), 0);
  std::vector<int> running;
  int total = -1;
  for (const std::string& e : bench.view.events) {
    int n = 0;
    if (std::sscanf(e.c_str(), "ShowRunningTime(%d)", &n) == 1) running.push_back(n);
    if (std::sscanf(e.c_str(), "ShowMachiningTime(%d)", &n) == 1) total = n;
  }
  ASSERT_GE(total, 3) << "the thread took some seconds: " << ::testing::PrintToString(bench.view.events)
                      << ", stopped at line " << gRunErrorLine;
  ASSERT_FALSE(running.empty());
  EXPECT_TRUE(std::is_sorted(running.begin(), running.end()));
  for (size_t i = 1; i < running.size(); ++i)
    EXPECT_LE(running[i] - running[i - 1], 1) << "a second left out: " << ::testing::PrintToString(running);
  EXPECT_GE(running.back(), total - 1) << ::testing::PrintToString(running);
  gMachineIsLathe = 0;
}

TEST_F(RunPeerTest, LinkLostInTheMiddleEndsWithALinkErrorAndNoHang) {
  ASSERT_TRUE(bench.StartRun("table"));
  gZarnLinkWatchdogMs = 1000;
  bench.peer.Inject({PeerFault::kUnplug, -1, true});
  bench.WriteRecords({"36 line=1", "36 line=1", "1 line=2 mask=1 x=500 feed=100", "1 line=3 mask=1 x=900 feed=100",
                      "99 line=4"});
  const int16_t err = Run(false, 20000);
  EXPECT_TRUE(err == 35 || err == 117) << err;
  EXPECT_EQ(gRunErrorLine, 2);
  EXPECT_EQ(gRunActive, 0);
}

TEST_F(RunPeerTest, AxisFaultAsksTheEmergencyQuestionAndNoPausesForManualControl) {
  ASSERT_TRUE(bench.StartRun("newest"));
  bench.peer.Inject({PeerFault::kEscape, -1, true, {1, 31, 0, 0, 0, 0, 0, 0, 0}});
  bench.question.answers = {kAnswerNo};
  bench.AnswerPauses({2});
  gWegmessActive = 1;
  gWegmessAxes = 7;
  bench.WriteRecords({"36 line=1", "36 line=1", "1 line=2 mask=1 x=500 feed=100", "99 line=3"});
  const int16_t err = Run(false, 15000);
  EXPECT_EQ(err, 0);
  ASSERT_EQ(bench.question.asked.size(), 1u);
  const std::string& q = bench.question.asked[0];
  EXPECT_EQ(q.rfind(LoadResText(texts::kNote) + ": ", 0), 0u);
  for (int id : {5255, 5256, 5257, 5258, 3760}) EXPECT_NE(q.find(LoadResText(id)), std::string::npos) << id;
  // The monitoring switched off for the pause is back on after the run.
  EXPECT_EQ(gWegmessActive, 1);
  EXPECT_EQ(gWegmessAxes, 7);
}

TEST_F(RunPeerTest, AxisStatusWithoutAFaultEndsWith181) {
  ASSERT_TRUE(bench.StartRun("newest"));
  bench.peer.Inject({PeerFault::kEscape, -1, true, {1, 29, 0, 0, 0, 0, 0, 0, 0}});
  bench.WriteRecords({"36 line=1", "36 line=1", "1 line=2 mask=1 x=500 feed=100", "99 line=3"});
  EXPECT_EQ(Run(false, 15000), 181);
  EXPECT_TRUE(bench.question.asked.empty());
  EXPECT_EQ(gRunErrorLine, 2);
}

TEST_F(RunPeerTest, ProbeThatNeverSwitchesEndsTheRecord) {
  ASSERT_TRUE(bench.StartRun("table"));
  PeerConfig c = bench.peer.Config();
  c.probeModel = true;
  c.probeSurfaceZ = -1;
  bench.peer.SetConfig(c);
  gProbeInstalled = -1;
  gTextTable[3] = "Teil";
  bench.WriteRecords({"36 line=1", "36 line=1", "94 line=2 mask=3", "96 line=3 mask=3 x=500 y=500 feed=100",
                      "99 line=4"});
  const int16_t err = Run(false, 20000);
  EXPECT_NE(err, 0);
  EXPECT_EQ(gRunErrorLine, 3);
  EXPECT_TRUE(bench.runHost.printed.empty()) << "no deviation line without a probed point";
}


// A probing record with a point file (M16, format 1) against a surface the
// probe meets: the file gets the date, the product name and the first point
// at Z 0.00. Where the file cannot be written (a folder of that name stands
// in the CNC folder) the record ends the run with 168, at its line.
TEST_F(RunPeerTest, APointFileIsWrittenOrItsFailureEndsTheRunWith168) {
  struct Row {
    const char* what;
    bool blocked;
    int16_t result;
  };
  const Row rows[] = {{"written", false, 0}, {"a folder in the way", true, 168}};
  ASSERT_TRUE(bench.StartRun("table"));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    PeerConfig c = bench.peer.Config();
    c.probeModel = true;
    c.probeSurfaceZ = bench.peer.Position()[2] + 400;
    bench.peer.SetConfig(c);
    gProbeInstalled = -1;
    gCncFolder = bench.folders.root() + "/cnc";
    std::filesystem::remove_all(gCncFolder);
    std::filesystem::create_directories(gCncFolder);
    const std::string path = gCncFolder + "/punkte.txt";
    if (r.blocked) std::filesystem::create_directories(path);
    gTextTable[3] = "punkte.txt";
    bench.WriteRecords({"36 line=1", "36 line=1", "116 line=2 mask=3 p1=1", "99 line=3"});
    EXPECT_EQ(Run(false, 20000), r.result);
    if (r.blocked) {
      EXPECT_EQ(gRunErrorLine, 2);
      EXPECT_TRUE(std::filesystem::is_directory(path));
      continue;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> lines;
    std::string line;
    for (std::istringstream split(text.str()); std::getline(split, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u) << text.str();
    EXPECT_EQ(lines[0].size(), 11u) << "dd.mm.yyyy and CR";
    EXPECT_EQ(lines[1], "talvo75\r");
    EXPECT_EQ(lines[2].rfind("G01 X", 0), 0u) << lines[2];
    EXPECT_NE(lines[2].find(" Z0.00\r"), std::string::npos) << lines[2];
  }
}

}  // namespace
