// The program-run bench.
#include "run_fixture.h"

#include <chrono>
#include <sstream>

#include "core/state.h"
#include "core/stores/stores.h"
#include "machine/manual/manual_state.h"
#include "machine/run/din_interpreter.h"
#include "machine/run/run_state.h"
#include "platform/system_figures.h"

RunBench::RunBench() : MoveBench(LinkWire::kPty) {
  // Yes to every question the script does not answer.
  question.answer = kAnswerYes;
  InstallZarnOperatorQuestion(&question);
  InstallZarnCncEditor(&editor);
  ResetSystemFigures();
  CurrentSystemFigures().availableMemory = [] { return uint64_t{0}; };
  SizeRecordStoreBlocks();
  OpenProgramStore();
  OpenDinLabelStores();
  ResetRunState();
  ResetManualControlState();
  feeder_ = std::thread([this] { Feeder(); });
}

RunBench::~RunBench() {
  stop_ = true;
  feeder_.join();
  InstallZarnOperatorQuestion(nullptr);
  InstallZarnCncEditor(nullptr);
  CloseDinLabelStores();
  CloseProgramStore();
  ResetSystemFigures();
}

bool RunBench::StartRun(const std::string& generation) {
  uint8_t a = 0, b = 0;
  int32_t f = 0;
  if (generation == "table") a = 2, b = 10, f = 0x0E17;
  else if (generation == "newest") a = 5, b = 17, f = 0x3E83;
  else return false;
  StartAs(f);
  PeerConfig c = peer.Config();
  c.versionA = a;
  c.versionB = b;
  peer.SetConfig(c);
  return true;
}

void RunBench::FeedKeys(const std::vector<std::string>& keys) {
  std::lock_guard<std::mutex> lock(keysLock_);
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
      if (gWaitingForRunModeKey != 0 && gRunModeKey == 0 && !keys_.empty()) {
        gRunModeKey = keys_.front();
        keys_.pop_front();
      }
      if (gProgramPaused != 0 && gPauseAnswer == 0 && !pauses_.empty()) {
        gPauseAnswer = pauses_.front();
        pauses_.pop_front();
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

int16_t RunBench::CompileDin(const std::string& text) {
  int16_t err = 0;
  gProgramOutdated = -1;
  std::string program = text;
  InterpretCncProgram(program, err);
  gProgramFromDinText = -1;
  gRunMainWindowMode = 2;
  return err;
}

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
    const std::string key = pair.substr(0, eq);
    const std::string value = pair.substr(eq + 1);
    const long v = std::stol(value, nullptr, 0);
    const auto i16 = static_cast<int16_t>(v);
    const auto i32 = static_cast<int32_t>(v);
    if (key == "mask") r.axisMask = i32;
    else if (key == "elem") r.elementNo = i32;
    else if (key == "line") r.stepNo = i32;
    else if (key == "p1") r.param1 = i16;
    else if (key == "p2") r.param2 = i16;
    else if (key == "p3") r.param3 = i16;
    else if (key == "p4") r.param4 = i16;
    else if (key == "p5") r.param5 = i16;
    else if (key == "p6") r.param6 = i16;
    else if (key == "x") r.x = i32;
    else if (key == "y") r.y = i32;
    else if (key == "z") r.z = i32;
    else if (key == "u") r.u = i32;
    else if (key == "v1") r.value44 = i32;
    else if (key == "v2") r.value48 = i32;
    else if (key == "v3") r.value52 = i32;
    else if (key == "v4") r.value56 = i32;
    else if (key == "feed") r.feed = std::stof(value);
    else return false;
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
    gProgramStore.MarkCurrentBlockChanged();
    ++index;
  }
  gProgramLastIndex = index - 1;
  gProgramFromDinText = 0;
  gRunMainWindowMode = 1;
}
