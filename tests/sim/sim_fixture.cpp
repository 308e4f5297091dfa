// Table-simulation test base.
#include "sim_fixture.h"


#include <chrono>
#include <cstdio>
#include <sstream>

#include "core/state.h"
#include "core/stores/stores.h"
#include "drawing/mainwindow/state.h"
#include "drawing/state.h"
#include "files/legacy/state.h"
#include "files/state.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "platform/system_figures.h"
#include "sim/displays.h"
#include "sim/sim_run.h"
#include "sim/sim_thread.h"
#include "sim/state.h"
#include "sim/viewer.h"
#include "sim/views.h"
#include "startup/state.h"
#include "support/test_ports.h"
#include "support/verb_table.h"

// Runs the simulation without real time or a real window. SimTest::SetUp installs a scripted
// clock, a queued window thread and a recording host; Run then starts a simulation and drains the
// posted calls until it has ended. Wait moves the clock by script or deadline and lets go of its
// mutex before it signals a stop or a key. Program records come from text lines, which
// ParseSimRecordLine reads and PutRecords stores. TearDown waits for the simulation thread before
// it takes these objects away.
uint64_t ScriptClock::Ticks() {
  std::lock_guard<std::mutex> guard(mu);
  return ticks;
}

// Takes mu through Ticks, so it must not be called with mu held. At ticks 1090000 and the default
// day start of 28800 s the sum is 28890 s, which reads 08:01:30; the hours wrap at 24.
std::string ScriptClock::TimeOfDay() {
  const int64_t s = dayStartSeconds + static_cast<int64_t>((Ticks() - 1000000) / 1000);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(s / 3600 % 24),
                static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
  return text;
}

void ScriptClock::Wait(SimSignals& wakes, uint64_t, uint64_t deadline, SimWaitKind kind) {
  std::unique_lock<std::mutex> lock(mu);
  if (kind == SimWaitKind::kPace) {
    // The old count is compared: a stopAtPace of 2 lets waits 0 and 1 pass and stops in the third,
    // leaving the clock where it was. While stopAtPace is negative, paceWaits does not count.
    if (stopAtPace >= 0 && paceWaits++ == stopAtPace) {
      log.push_back("stop while pacing");
      lock.unlock();
      wakes.RequestStop();
      return;
    }
    // A deadline already reached adds nothing to pacedMs, and the test keeps the unsigned
    // difference from wrapping.
    if (deadline != kSimNoDeadline && deadline > ticks) {
      pacedMs += deadline - ticks;
      ticks = deadline;
    }
    return;
  }
  if (script.empty()) {
    if (deadline != kSimNoDeadline) {
      if (deadline > ticks) ticks = deadline;
      return;
    }
    log.push_back("script ended");
    lock.unlock();
    wakes.RequestStop();
    return;
  }
  // Copied because pop_front destroys the element. One wait uses up one step and returns; the
  // following step is left for the next wait that is not pacing.
  const Step step = script.front();
  script.pop_front();
  switch (step.kind) {
    case Step::kClock:
      ticks += static_cast<uint64_t>(step.value);
      if (deadline != kSimNoDeadline && ticks > deadline) ticks = std::max(ticks, deadline);
      lock.unlock();
      return;
    case Step::kRunMode:
      lock.unlock();
      wakes.SetRunModeKey(static_cast<int16_t>(step.value));
      return;
    case Step::kContinue:
      lock.unlock();
      wakes.SetContinueKey(static_cast<int16_t>(step.value));
      return;
    case Step::kStop:
      lock.unlock();
      wakes.RequestStop();
      return;
  }
}

void QueuedWindowThread::Post(std::function<void()> call) {
  {
    std::lock_guard<std::mutex> guard(mu_);
    calls_.push_back(std::move(call));
  }
  cv_.notify_all();
}

// Pending calls run first: done is asked once the queue is empty. It is asked with mu_ held, so it
// must not call Post.
bool QueuedWindowThread::RunUntil(const std::function<bool()>& done, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    std::function<void()> call;
    {
      std::unique_lock<std::mutex> lock(mu_);
      if (calls_.empty()) {
        if (done()) return true;
        // A new call is what ends this wait early. If done turns true without a Post, that is
        // noticed at the time-out, where it is asked once more.
        if (!cv_.wait_until(lock, end, [this] { return !calls_.empty(); })) return done();
      }
      call = std::move(calls_.front());
      calls_.pop_front();
    }
    // Runs with mu_ released, so that the call may Post further work without a deadlock.
    call();
  }
}

RecordingSimHost::RecordingSimHost() {
  const int32_t sizes[3][2] = {{402, 302}, {112, 302}, {402, 110}};
  for (size_t v = 0; v < 3; ++v) {
    pictures[v] = std::make_unique<SimPicture>(sizes[v][0], sizes[v][1], 0);
    // The device borrows the picture that pictures owns; replacing a picture means setting this
    // pointer again.
    devices[v].picture = pictures[v].get();
  }
}

void RecordingSimHost::ViewSize(int16_t view, int32_t& width, int32_t& height) {
  width = pictures[static_cast<size_t>(view)]->width();
  height = pictures[static_cast<size_t>(view)]->height();
}

// Answers before it returns, from the front of repeatAnswers; with none left the answer is 2, so a
// test without a script is not asked forever.
void RecordingSimHost::AskRepeat(std::function<void(int16_t)> answered) {
  int16_t answer = 2;
  if (!repeatAnswers.empty()) {
    answer = repeatAnswers.front();
    repeatAnswers.pop_front();
  }
  log.push_back("repeat? " + std::to_string(answer));
  answered(answer);
}

void RecordingSimHost::MarkCncLine(int32_t line, bool marked) {
  log.push_back((marked ? "mark line " : "unmark line ") + std::to_string(line));
}

void SimTest::SetUp() {
  // The resets come first because the settings further down overwrite some of the values they
  // leave. A test changes settings after this call, as the golden cases do.
  ResetCoreState();
  ResetStartupState();
  ResetMachineState();
  ResetDrawingState();
  ResetFilesState();
  ResetMainWindowState();
  ResetSimState();
  ResetSystemFigures();
  CurrentSystemFigures().availableMemory = [] { return uint64_t{0}; };
  folders.CopyProgramDataFile("RUNTIME.ERR");
  folders.CopyProgramDataFile("talvo75.err");
  SizeRecordStoreBlocks();
  OpenProgramStore();
  InstallZarnWindowThread(&window);
  InstallSimClock(&clock);
  TheSimSignals().Reset();
  hostScope = std::make_unique<ScopedPort<SimHost>>(SimHostPort(), &host);
  gMainWindowMode = 1;
  gProgramOutdated = 0;
  gSimStepDelayMs = 0;
  gTableTravel = {100000, 100000, 20000, 1200, 0};
  gSimTraceLog = &trace;
}

void SimTest::TearDown() {
  // Must stay first: a running simulation still uses the clock, the window queue, the host and the
  // trace, which are members of this fixture.
  TheSimThread().WaitUntilIdle(5000);
  gSimTraceLog = nullptr;
  hostScope.reset();
  InstallSimClock(nullptr);
  InstallZarnWindowThread(nullptr);
  CloseProgramStore();
  ResetSimState();
  ResetMainWindowState();
  ResetFilesState();
  ResetDrawingState();
  ResetMachineState();
  ResetStartupState();
  ResetCoreState();
  ResetSystemFigures();
}

// The assertion on full leaves this helper, not the calling test; the record is then not written.
void SimTest::PutRecord(int32_t index, const ProgramRecord& r) {
  int16_t slot = 0, block = 0, full = 0;
  SeekProgramRecord(index, slot, block, -1, full);
  ASSERT_EQ(full, 0);
  gProgramStore[slot] = r;
  gProgramStore.MarkCurrentBlockChanged();
}

// Lines may come in any order, since the highest index counts: 7 followed by 3 leaves
// gProgramLastIndex at 7. Without lines it becomes -1.
void SimTest::PutRecords(const std::vector<std::string>& lines) {
  int32_t last = -1;
  for (const std::string& line : lines) {
    int32_t index = 0;
    ProgramRecord r;
    ASSERT_TRUE(ParseSimRecordLine(line, index, r)) << line;
    PutRecord(index, r);
    last = std::max(last, index);
  }
  gProgramLastIndex = last;
}

void SimTest::Run(int16_t mode) {
  RunSimulationMode(mode);
  // Both conditions are needed before results are read: the simulation has ended and its thread
  // has finished its work. The default time-out of 20 s fails the test.
  ASSERT_TRUE(window.RunUntil([] { return !SimulationRunning() && !TheSimThread().IsBusy(); }));
}

std::string SimTest::DinBody() const {
  const std::string text = ReadWholeFile(DinPath());
  std::istringstream in(text);
  std::string out, line;
  for (int n = 0; std::getline(in, line); ++n) {
    // getline splits at the line feed and leaves the carriage return, which would otherwise end up
    // in the comparisons.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (n >= 2) out += line + "\n";
  }
  return out;
}

namespace {

// The record fields by their names in the case files ("b<offset>" for the
// record's bytes, a few letters for the common ones).
constexpr VerbRow<void (*)(ProgramRecord&, const std::string&)> kSimRecordFields[] = {
    {"f", PutText<&ProgramRecord::feed>},     {"k", PutText<&ProgramRecord::stepNo>},
    {"m", PutText<&ProgramRecord::axisMask>}, {"b4", PutText<&ProgramRecord::axisMask>},
    {"e", PutText<&ProgramRecord::elementNo>}, {"b14", PutText<&ProgramRecord::param1>},
    {"b16", PutText<&ProgramRecord::param2>}, {"b18", PutText<&ProgramRecord::param3>},
    {"b20", PutText<&ProgramRecord::param4>}, {"b22", PutText<&ProgramRecord::param5>},
    {"b24", PutText<&ProgramRecord::param6>}, {"x", PutText<&ProgramRecord::x>},
    {"y", PutText<&ProgramRecord::y>},        {"z", PutText<&ProgramRecord::z>},
    {"u", PutText<&ProgramRecord::u>},        {"b44", PutText<&ProgramRecord::value44>},
    {"b48", PutText<&ProgramRecord::value48>}, {"b52", PutText<&ProgramRecord::value52>},
    {"b56", PutText<&ProgramRecord::value56>},
};
// Guards the words, not the fields: "m" and "b4" may both set axisMask, but a word listed twice
// does not compile.
static_assert(VerbsUnique(kSimRecordFields));

}  // namespace

// For "3: 1 m=3 x=1000" the index is 3, the code 1, axisMask 3 and x 1000. False means a missing
// colon or code, a word without "=" or an unknown field; index and r may already be changed by
// then.
bool ParseSimRecordLine(const std::string& line, int32_t& index, ProgramRecord& r) {
  std::istringstream in(line);
  std::string head;
  if (!(in >> head) || head.empty() || head.back() != ':') return false;
  index = std::stoi(head.substr(0, head.size() - 1));
  // Clears what an earlier line left in r, so fields the line does not name keep their defaults.
  r = ProgramRecord{};
  int32_t code = 0;
  if (!(in >> code)) return false;
  r.code = static_cast<int16_t>(code);
  for (std::string word; in >> word;) {
    const size_t eq = word.find('=');
    if (eq == std::string::npos) return false;
    const auto* field = FindVerb(kSimRecordFields, word.substr(0, eq));
    if (field == nullptr) return false;
    field->handler(r, word.substr(eq + 1));
  }
  return true;
}

// Leaves out the program store, clock and host that SimTest sets up. The travel is in hundredths
// of a millimetre: 60000 is 600 mm.
void ViewerStateTest::SetUp() {
  ResetStartupState();
  ResetMachineState();
  ResetLegacyFilesState();
  ResetFilesState();
  ResetSimState();
  ResetViewerState();
  gTableTravel = {60000, 40000, 20000, 1200, 0};
}

void ViewerStateTest::TearDown() {
  ResetViewerState();
  ResetSimState();
  ResetFilesState();
  ResetLegacyFilesState();
  ResetMachineState();
  ResetStartupState();
}
