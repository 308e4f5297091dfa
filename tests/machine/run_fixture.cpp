// The program-run bench.
#include "run_fixture.h"

#include <array>
#include <chrono>
#include <cmath>
#include <sstream>

#include "core/state.h"
#include "core/stores/record_access.h"
#include "core/stores/stores.h"
#include "machine/link/link_env.h"
#include "machine/manual/manual_state.h"
#include "machine/run/din_interpreter.h"
#include "machine/run/program_run.h"
#include "machine/run/run_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "platform/system_figures.h"
#include "startup/state.h"
#include "support/verb_table.h"

// Sets up program runs against the controller peer and gives tests the means to steer them. A test
// calls StartRun, fills the program with CompileDin or WriteRecordsTo, and runs it, with
// RunActingAt also doing something at a chosen position. Meanwhile a feeder thread hands queued
// keys and pause answers to the run through global variables, the queues being guarded by
// keysLock_. The two functions at the end give the expected and the reached end position in the
// same unit, so they can be compared.
RunBench::RunBench() : MoveBench(LinkWire::kPty) {
  // Yes to every question the script does not answer.
  question.answer = kAnswerYes;
  InstallZarnOperatorQuestion(&question);
  InstallZarnCncEditor(&editor);
  ResetSystemFigures();
  // Has to be in place before the record store blocks are sized; the fixed 0 keeps the real memory
  // of the test machine out of it.
  CurrentSystemFigures().availableMemory = [] { return uint64_t{0}; };
  SizeRecordStoreBlocks();
  OpenProgramStore();
  OpenDinLabelStores();
  ResetRunState();
  ResetManualControlState();
  // Started last, because the feeder at once reads run state that the resets above still write.
  feeder_ = std::thread([this] { Feeder(); });
}

RunBench::~RunBench() {
  // The feeder uses the queues and the run state, so it is stopped and joined before anything is
  // taken down. Destroying a thread that is still joinable would end the program.
  stop_ = true;
  feeder_.join();
  InstallZarnOperatorQuestion(nullptr);
  InstallZarnCncEditor(nullptr);
  CloseDinLabelStores();
  CloseProgramStore();
  ResetSystemFigures();
}

bool RunBench::StartRun(const std::string& generation) {
  // The controller generations a run case may name: version and capabilities.
  struct Generation {
    std::string_view verb;
    uint8_t versionA, versionB;
    int32_t flags;
  };
  static constexpr Generation kGenerations[] = {{"table", 2, 10, 0x0E17}, {"newest", 5, 17, 0x3E83}};
  static_assert(VerbsUnique(kGenerations));
  const Generation* g = FindVerb(kGenerations, generation);
  // An unknown name fails here, before the link is started.
  if (g == nullptr) return false;
  StartAs(g->flags);
  // Read back after the start, so that only the two version bytes change and the rest of the
  // running configuration stays.
  PeerConfig c = peer.Config();
  c.versionA = g->versionA;
  c.versionB = g->versionB;
  peer.SetConfig(c);
  return true;
}

// The run blocks the calling thread while a second thread polls the peer and calls act once, when
// the axis stands at exactly these steps during a motion. With a poll each millisecond, the
// position should be one the axis holds long enough to be seen. The return value says whether act
// ran; err is the outcome of the run itself.
bool RunBench::RunActingAt(size_t axis, int32_t steps, bool spooled, const std::function<void()>& act,
                           int16_t& err) {
  std::atomic<bool> done{false}, acted{false};
  std::thread actor([&] {
    // Bounds the wait for a position the run never reaches.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done && std::chrono::steady_clock::now() < limit) {
      if (peer.MotionRunning() && peer.Position()[axis] == steps) {
        act();
        acted = true;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  err = 0;
  if (spooled)
    RunProgramListSpooled(err);
  else
    RunProgramListDirect(err);
  // Releases the actor if the position never came; the join then makes sure that acted is final
  // and act is no longer running.
  done = true;
  actor.join();
  return acted;
}

void RunBench::StopAsTheUserDoes() {
  gZarnUserInterrupt = -1;
  RequestZarnStop(ZarnStopKind::kStop);
}

void RunBench::FeedKeys(const std::vector<std::string>& keys) {
  std::lock_guard<std::mutex> lock(keysLock_);
  // F5 to F8 become -63 to -66, for example F7 gives -(63 + 2) = -65. Other names are skipped
  // without a message.
  for (const std::string& k : keys)
    if (k.size() == 2 && k[0] == 'F' && k[1] >= '5' && k[1] <= '8') keys_.push_back(static_cast<int16_t>(-(63 + k[1] - '5')));
}

void RunBench::AnswerPauses(std::vector<int16_t> answers) {
  std::lock_guard<std::mutex> lock(keysLock_);
  for (int16_t a : answers) pauses_.push_back(a);
}

void RunBench::Feeder() {
  while (!stop_) {
    {
      std::lock_guard<std::mutex> lock(keysLock_);
      // A key is handed over only while the run waits for one and the previous key has been taken,
      // so none is overwritten. Pause answers follow the same pattern, with 0 meaning that the
      // slot is free.
      if (gWaitingForRunModeKey != 0 && gRunModeKey == 0 && !keys_.empty()) {
        gRunModeKey = keys_.front();
        keys_.pop_front();
      }
      if (gProgramPaused != 0 && gPauseAnswer == 0 && !pauses_.empty()) {
        gPauseAnswer = pauses_.front();
        pauses_.pop_front();
        ++pausesAnswered;
      }
    }
    // Sleeps outside the lock, so that tests can add keys and answers in between.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

size_t RunBench::PausesLeft() {
  std::lock_guard<std::mutex> lock(keysLock_);
  return pauses_.size();
}

int16_t RunBench::CompileDin(const std::string& text) {
  int16_t err = 0;
  gProgramOutdated = -1;
  std::string program = text;
  InterpretCncProgram(program, err);
  // Marks the program as coming from DIN text, with window mode 2; WriteRecordsTo sets the
  // opposite pair, 0 and 1.
  gProgramFromDinText = -1;
  gRunMainWindowMode = 2;
  return err;
}

namespace {

// The record fields by their names in the case files: whole numbers in any
// base C knows, the feed as a decimal.
template <auto Field>
constexpr auto Put = PutText<Field, 0>;

constexpr VerbRow<void (*)(ProgramRecord&, const std::string&)> kRecordFields[] = {
    {"mask", Put<&ProgramRecord::axisMask>}, {"elem", Put<&ProgramRecord::elementNo>},
    {"line", Put<&ProgramRecord::stepNo>},   {"p1", Put<&ProgramRecord::param1>},
    {"p2", Put<&ProgramRecord::param2>},     {"p3", Put<&ProgramRecord::param3>},
    {"p4", Put<&ProgramRecord::param4>},     {"p5", Put<&ProgramRecord::param5>},
    {"p6", Put<&ProgramRecord::param6>},     {"x", Put<&ProgramRecord::x>},
    {"y", Put<&ProgramRecord::y>},           {"z", Put<&ProgramRecord::z>},
    {"u", Put<&ProgramRecord::u>},           {"v1", Put<&ProgramRecord::value44>},
    {"v2", Put<&ProgramRecord::value48>},    {"v3", Put<&ProgramRecord::value52>},
    {"v4", Put<&ProgramRecord::value56>},    {"feed", Put<&ProgramRecord::feed>},
};
static_assert(VerbsUnique(kRecordFields));

}  // namespace

// Reads a code followed by name=value pairs: "1 mask=3 x=100" gives code 1, axis mask 3 and x 100.
// Fields not named keep their defaults. A missing code, a pair without "=" or an unknown name
// returns false, with the fields read so far left in r.
bool ParseRecordLine(const std::string& text, ProgramRecord& r) {
  std::istringstream in(text);
  r = ProgramRecord{};
  int code = 0;
  if (!(in >> code)) return false;
  r.code = static_cast<int16_t>(code);
  std::string pair;
  while (in >> pair) {
    const size_t eq = pair.find('=');
    if (eq == std::string::npos) return false;
    const auto* field = FindVerb(kRecordFields, pair.substr(0, eq));
    if (field == nullptr) return false;
    field->handler(r, pair.substr(eq + 1));
  }
  return true;
}

void RunBench::WriteRecordsTo(const std::vector<std::string>& recordLines) {
  int32_t index = 0;
  for (const std::string& line : recordLines) {
    ProgramRecord r;
    ParseRecordLine(line, r);
    int16_t slot = 0, block = 0, full = 0;
    SeekProgramRecord(index, slot, block, -1, full);
    gProgramStore[slot] = r;
    // Tells the store that the block was written to, before the next seek may move on to another
    // one.
    gProgramStore.MarkCurrentBlockChanged();
    ++index;
  }
  // An index, not a count, so an empty list gives -1.
  gProgramLastIndex = index - 1;
  gProgramFromDinText = 0;
  gRunMainWindowMode = 1;
}

std::array<int32_t, 3> ProgramListLastTarget() {
  // Counted from the work zero, like the coordinates in the records; the work zero is added again
  // on return.
  std::array<int32_t, 3> target{gZarnMachinePos[0] - gWorkZeroX, gZarnMachinePos[1] - gWorkZeroY,
                                gZarnMachinePos[2] - gWorkZeroZ};
  // The zero in force, from the zero at the start: a zero shift (54) moves
  // it by its values, or to where the tool stands with an axis mask.
  std::array<int32_t, 3> zero{};
  for (int32_t i = 0; i <= gProgramLastIndex; ++i) {
    const ProgramRecord* stored = SeekStoreRecord(gProgramStore, i);
    if (stored == nullptr) break;
    const ProgramRecord& r = *stored;
    if (r.code == 0 || r.code == 1) {
      if (r.axisMask & 1) target[0] = zero[0] + r.x;
      if (r.axisMask & 2) target[1] = zero[1] + r.y;
      if (r.axisMask & 4) target[2] = zero[2] + r.z;
    } else if (r.code == 700) {
      // The offset extends the move in its own direction: from x 0 to y 1000 with value52 50 it
      // ends at 1050, and from 1000 to 0 at -50.
      const int32_t offset = r.x < r.y ? r.value52 : -r.value52;
      target[0] = zero[0] + r.y + offset;
      target[2] = zero[2] - r.value44;
    } else if (r.code == 54) {
      // Any axis mask other than 0 takes over all three axes. Without one the shifts add up: after
      // a shift of x 100, a move to x 500 ends at 600.
      if (r.axisMask != 0) {
        zero = target;
      } else {
        zero[0] += r.x;
        zero[1] += r.y;
        zero[2] += r.z;
      }
    }
  }
  return {target[0] + gWorkZeroX, target[1] + gWorkZeroY, target[2] + gWorkZeroZ};
}

std::array<int32_t, 3> PeerPositionInHundredths(ControllerPeer& peer) {
  const std::array<int32_t, 5> steps = peer.Position();
  std::array<int32_t, 3> at{};
  // Rounds to the nearest hundredth; plain truncation could land one short of the expected target.
  for (size_t a = 0; a < 3; ++a) at[a] = static_cast<int32_t>(std::lround(steps[a] * gAxisTravelPerStep[a]));
  return at;
}
