// What the program-run tests share: the move bench on a pseudo-terminal with
// the peer's motion model, recorders of the run's host (editor line colours,
// painted elements, the protocol) and of the operator's questions, a feeder
// that answers the run-mode waits with scripted keys, and a program given as
// DIN lines or as raw records ("record 110 mask=1 p1=254").
#pragma once
#include <array>
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "din_fixture.h"
#include "machine/ports.h"
#include "machine/run/run_host.h"
#include "move_fixture.h"
#include "support/test_ports.h"

class RecordingRunHost final : public ZarnRunHost {
 public:
  void ColourCncLine(int32_t line, int16_t colour) override {
    std::lock_guard<std::mutex> lock(mutex);
    lines.push_back(std::to_string(line) + ":" + std::to_string(colour));
  }
  void ResetCncColours() override {
    std::lock_guard<std::mutex> lock(mutex);
    lines.push_back("reset");
  }
  void PaintElement(int32_t element, int16_t colour, int16_t& err) override {
    std::lock_guard<std::mutex> lock(mutex);
    err = 0;
    elements.push_back(std::to_string(element) + ":" + std::to_string(colour));
  }
  void PrintRunProtocol(const std::string& text) override { printed.push_back(text); }
  bool AskText(const std::string& prompt, const std::string&, std::string& answer) override {
    asked.push_back(prompt);
    answer = checkAnswer;
    return true;
  }
  std::mutex mutex;
  std::vector<std::string> lines, elements, printed, asked;
  std::string checkAnswer = "12.5";
};


class RunBench : public MoveBench {
 public:
  RunBench();
  ~RunBench();
  // Starts the peer as a controller whose version gives the generation's
  // flags when the run connects: "table" the intermediate 2.10 (0x0E17,
  // with program memory), "newest" 5.17 (0x3E83); false for another name.
  bool StartRun(const std::string& generation);
  // Scripted run-mode keys ("F5".."F8"), given one per wait.
  void FeedKeys(const std::vector<std::string>& keys);
  // While a run is paused for manual control, answers the pause with
  // continue (1) or abandon (2) the next time it waits.
  void AnswerPauses(std::vector<int16_t> answers);
  // The pause answers not yet given.
  size_t PausesLeft();
  // The pauses answered so far.
  std::atomic<int> pausesAnswered{0};
  // Runs the program list (spooled or direct) while a thread of the test
  // waits for the peer's axis to stand at the step with a motion under way
  // (the peer takes a move's target at once) and then acts once: a stop, a
  // fault. Whether it acted within 20 s.
  bool RunActingAt(size_t axis, int32_t steps, bool spooled, const std::function<void()>& act, int16_t& err);
  // The stop a user makes (a key, the button): the interrupt and the stop request.
  static void StopAsTheUserDoes();
  // The program: DIN text compiled as the editor's, or records written to the store.
  int16_t CompileDin(const std::string& text);
  void WriteRecords(const std::vector<std::string>& recordLines) { WriteRecordsTo(recordLines); }
  // The same into the open program store, without a bench.
  static void WriteRecordsTo(const std::vector<std::string>& recordLines);

  RecordingRunHost runHost;
  ScriptedQuestion question;
  RecordingCncEditor editor;
  ScopedPort<ZarnRunHost> runHostPort{ZarnRunHostPort(), &runHost};

 private:
  void Feeder();
  std::atomic<bool> stop_{false};
  std::mutex keysLock_;
  std::deque<int16_t> keys_;
  std::deque<int16_t> pauses_;
  std::thread feeder_;
};

// A raw program record from "code key=value ..." (mask, elem, line, p1..p6,
// x, y, z, u, v1..v4, feed); false on an unknown key.
bool ParseRecordLine(const std::string& text, ProgramRecord& r);

// Where the program list in the store leads the machine from where it stands
// now (X, Y, Z, machine hundredths of a millimetre): per axis the target of
// its last absolute move (codes 0 and 1), or the end of the lathe's thread
// cycle (700): its end X, shifted by its offset passes, at minus its safety
// height; each from the zero the list's zero shifts (54) have put in force.
// Taken before the run.
std::array<int32_t, 3> ProgramListLastTarget();
// The peer's X, Y, Z steps in the program's hundredths of a millimetre.
std::array<int32_t, 3> PeerPositionInHundredths(ControllerPeer& peer);
