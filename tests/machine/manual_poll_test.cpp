// The window's stop watch: which press, in which state, stops what runs.
#include <gtest/gtest.h>

#include "machine/manual/manual_poll.h"

namespace {

using In = ManualPollInput;
using A = ManualPollAction;

// Runs each press through a fresh latch and one tick. The states are built by copying, so each
// inherits the flags of the one it came from: the single step is also a test run and a busy
// command.
TEST(ManualPollTest, APressStopsByWhatRunsAndWhereItWas) {
  ManualPollState jog;
  jog.jogging = true;
  jog.windowActive = true;
  ManualPollState command = jog;
  // The copy still has jogging set, which must go off before the command counts as the only thing
  // running.
  command.jogging = false;
  command.commandBusy = true;
  ManualPollState test = command;
  test.testModeRun = true;
  ManualPollState step = test;
  step.singleStep = true;
  ManualPollState waitKey = test;
  waitKey.waitingRunModeKey = true;
  ManualPollState waitReturn = command;
  waitReturn.waitingReturn = true;
  // Only windowActive differs from the block state, so the row shows that a click in another
  // window still stops a block. The jog counterpart below shows that a jog button's name no longer
  // spares the jog there.
  ManualPollState outside = command;
  outside.windowActive = false;
  ManualPollState outsideJog = jog;
  outsideJog.windowActive = false;
  ManualPollState idle;
  idle.windowActive = true;
  struct Case {
    const char* what;
    ManualPollState state;
    In input;
    const char* over;
    A action;
  };
  // The control's name and the state decide together: a left click on cmdZarnF5 does nothing in a
  // test run but requests a stop in single step.
  const Case cases[] = {
      {"jog, click on the background", jog, In::kLeftButton, "Frame3", A::kAbortLink},
      {"jog, click on a jog button", jog, In::kLeftButton, "sscmdZarnRechts", A::kNone},
      {"jog, click on stop", jog, In::kLeftButton, "cmdStop", A::kNone},
      {"jog, right click on a jog button", jog, In::kRightButton, "sscmdZarnRechts", A::kAbortLink},
      {"jog, middle click", jog, In::kMiddleButton, "", A::kAbortLink},
      {"jog, an arrow key is the jog's own", jog, In::kUp, "", A::kNone},
      {"block, an arrow key", command, In::kDown, "", A::kStopRequest},
      {"block, a click", command, In::kLeftButton, "cmdStop", A::kStopRequest},
      {"test run, click on Lauf", test, In::kLeftButton, "cmdZarnF8", A::kNone},
      {"test run, click on F5", test, In::kLeftButton, "cmdZarnF5", A::kNone},
      {"single step, F5 is no run-mode button", step, In::kLeftButton, "cmdZarnF5", A::kStopRequest},
      {"single step, click on Schrittweise", step, In::kLeftButton, "cmdZarnF7", A::kNone},
      {"test run waiting for its key, a click", waitKey, In::kLeftButton, "Frame3", A::kAbortLink},
      {"test run, right click", test, In::kRightButton, "", A::kStopRequest},
      {"waiting for Return, a click", waitReturn, In::kLeftButton, "", A::kStopRequest},
      {"waiting for Return, an arrow", waitReturn, In::kLeft, "", A::kNone},
      {"another window, block, a click", outside, In::kLeftButton, "", A::kStopRequest},
      {"another window, jog, a click on a jog button", outsideJog, In::kLeftButton, "sscmdZarnVor", A::kAbortLink},
      {"idle, a click", idle, In::kLeftButton, "", A::kNone},
      {"idle, an arrow", idle, In::kRight, "", A::kNone},
  };
  for (const Case& c : cases) {
    ManualPollLatch latch;
    latch.Press(c.input, c.over);
    // Released before the tick, so each row also checks that a click shorter than the poll
    // interval is not lost.
    latch.Release(c.input);
    EXPECT_EQ(ManualPollTick(c.state, latch), c.action) << c.what;
  }
}

// Both ways a press can count, on one latch: the left click is down and up before the first tick
// and is used up by it, while the right button keeps requesting a stop until released.
TEST(ManualPollTest, APressCountsOnceAndAHeldButtonOnEveryTick) {
  ManualPollState command;
  command.commandBusy = true;
  command.windowActive = true;
  ManualPollLatch latch;
  latch.Press(In::kLeftButton, "Frame3");
  latch.Release(In::kLeftButton);
  EXPECT_EQ(ManualPollTick(command, latch), A::kStopRequest);
  EXPECT_EQ(ManualPollTick(command, latch), A::kNone);  // consumed
  latch.Press(In::kRightButton);
  EXPECT_EQ(ManualPollTick(command, latch), A::kStopRequest);
  EXPECT_EQ(ManualPollTick(command, latch), A::kStopRequest);  // still held
  latch.Release(In::kRightButton);
  // The earlier ticks have already consumed the right press, so the release leaves nothing behind
  // to stop a later job.
  EXPECT_EQ(ManualPollTick(command, latch), A::kNone);
}

}  // namespace
