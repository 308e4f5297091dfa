// The stop watch of the manual-control window: every 100 ms, while a jog,
// a command or the spindle axis runs, a mouse button or arrow key pressed in
// the program becomes the running command's stop request or the link's
// abort. The presses are latched as they happen and consumed when asked, so
// a click between two ticks still counts. Plain.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

enum class ManualPollInput : uint8_t { kLeftButton, kRightButton, kMiddleButton, kLeft, kUp, kRight, kDown, kCount };

class ManualPollLatch {
 public:
  void Press(ManualPollInput i, const std::string& underCursor = {});
  void Release(ManualPollInput i);
  // Down now or pressed since the last query; the query consumes the latter.
  bool Query(ManualPollInput i);
  // The control the last left button press was over ("" none known).
  const std::string& LeftPressTarget() const { return leftTarget_; }
  void Clear();

 private:
  static constexpr size_t kInputs = static_cast<size_t>(ManualPollInput::kCount);
  std::array<bool, kInputs> down_{};
  std::array<bool, kInputs> since_{};
  std::string leftTarget_;
};

struct ManualPollState {
  bool jogging = false;
  bool commandBusy = false;
  bool spindleAxisOn = false;
  bool windowActive = false;
  bool testModeRun = false;
  bool singleStep = false;
  bool waitingRunModeKey = false;
  bool waitingReturn = false;
};

enum class ManualPollAction : uint8_t { kNone, kStopRequest, kAbortLink };

// The controls whose left clicks a tick leaves to their own handlers: the
// jog and stop buttons while only a jog runs, and the run-mode buttons F5 to
// F8 (in this order) during a test-mode run.
struct ManualPollButtons {
  std::vector<std::string> own;
  std::array<std::string, 4> runMode;
};
// Those of the live window frmZarnHandNeu.
const ManualPollButtons& LiveManualPollButtons();

// One tick.
ManualPollAction ManualPollTick(const ManualPollState& s, ManualPollLatch& latch,
                                const ManualPollButtons& buttons = LiveManualPollButtons());
