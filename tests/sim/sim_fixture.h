// Table-simulation test base: real program store and picture images under
// recording devices, a clock that moves only when a wait asks, a queued
// window thread the test drains, and a window recorder that answers the
// repeat question from a script.
#pragma once
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/records/program_record.h"
#include "machine/ports.h"
#include "platform/recording_backend.h"
#include "platform/sim_picture.h"
#include "sim/ports.h"
#include "sim/sim_clock.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"
#include "support/test_ports.h"

// A clock of the tests: pacing waits jump to their deadline; an operator or
// time-of-day wait takes the next step of the script (an answer, a clock step,
// a stop); with the script used up a bounded wait runs out and an unbounded
// one stops the run.
class ScriptClock final : public SimClock {
 public:
  struct Step {
    enum Kind { kRunMode, kContinue, kClock, kStop } kind;
    int64_t value;
  };
  uint64_t Ticks() override;
  std::string TimeOfDay() override;
  void Wait(SimSignals& wakes, uint64_t seen, uint64_t deadline, SimWaitKind kind) override;

  std::deque<Step> script;
  uint64_t ticks = 1000000;
  uint64_t pacedMs = 0;
  // >= 0: the stop button is pressed during pacing wait number stopAtPace
  // (counted from 0), in the middle of a move.
  int64_t stopAtPace = -1;
  int64_t paceWaits = 0;
  int32_t dayStartSeconds = 8 * 3600;  // time of day at ticks 1000000
  std::vector<std::string> log;
  std::mutex mu;
};

// Posted calls wait in a queue until the test runs them.
class QueuedWindowThread final : public ZarnWindowThread {
 public:
  void Post(std::function<void()> call) override;
  bool IsCurrent() override { return true; }
  // Runs posted calls until done() holds or timeoutMs pass; false on time-out.
  bool RunUntil(const std::function<bool()>& done, int timeoutMs = 20000);

 private:
  std::mutex mu_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> calls_;
};

class RecordingSimHost final : public SimHost {
 public:
  RecordingSimHost();
  DrawDevice* View(int16_t view) override { return &devices[static_cast<size_t>(view)]; }
  void ViewSize(int16_t view, int32_t& width, int32_t& height) override;
  void ShowSimulationWindow(bool wide) override { log.push_back(wide ? "window wide" : "window compact"); }
  void HideSimulationWindow() override { log.push_back("window hidden"); }
  void ShowDisplay(const SimDisplay& d) override {
    last = d;
    ++shown;
    if (runTimes.empty() || runTimes.back() != d.runTime) runTimes.push_back(d.runTime);
  }
  void AskRepeat(std::function<void(int16_t)> answered) override;
  void SetDrawFrameEnabled(bool enabled) override { log.push_back(enabled ? "frame on" : "frame off"); }
  void RestoreMainWindow() override { log.push_back("main restored"); }
  std::string CncEditorText() override { return editorText; }
  void MarkCncLine(int32_t line, bool marked) override;

  std::array<std::unique_ptr<SimPicture>, 3> pictures;
  std::array<RecordingBackend, 3> devices;
  std::deque<int16_t> repeatAnswers;  // then 2 (Nein)
  std::vector<std::string> log;
  std::string editorText;
  SimDisplay last;
  int shown = 0;
  std::vector<std::string> runTimes;  // "Zeitaufwand" as it changed
  // Set by the recorder's ShowDisplay for the box recorder: the marked line.
  int32_t markedLine = 0;
};

class SimTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void PutRecord(int32_t index, const ProgramRecord& r);
  // The records one per line in the linker's golden form ("3: 1 m=3 x=1000");
  // gProgramLastIndex becomes the last index.
  void PutRecords(const std::vector<std::string>& lines);
  // The whole run from the menu, drained until it ends.
  void Run(int16_t mode = 0);
  std::string DinBody() const;  // the export's lines after the two header lines
  std::string DinPath() const { return folders.root() + "/out.znc"; }

  TestFolders folders;
  RecordingUi ui;
  ScriptClock clock;
  QueuedWindowThread window;
  RecordingSimHost host;
  std::vector<std::string> trace;
  std::unique_ptr<ScopedPort<SimHost>> hostScope;
};

// Base of the viewer tests: start-up, machine, files and simulation state
// reset, the viewer unloaded, a table of 600 x 400 x 200 mm.
class ViewerStateTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// "3: 1 m=3 x=1000 y=2000 f=20" (also "b4=" for the mask, "k=" for offset 0).
bool ParseSimRecordLine(const std::string& line, int32_t& index, ProgramRecord& r);
