// The boxes of the window jobs: every one asked through its row, and
// answered so that the job ends when it is stopped or the program left
// while the box stands; a question of a posted call outside the rows is a
// wiring fault.
#include "machine/job_boxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/port.h"
#include "machine/link/protocol.h"
#include "machine/operator_question.h"
#include "machine/ports.h"
#include "machine/state.h"
#include "link_fixture.h"
#include "support/recording_ui.h"

namespace job_boxes_test {

// The answers with which each job goes on, as the run, the typed block, the
// probing and manual control take them: every other answer ends the job. A
// note or a page ends nothing (its entry is empty and it is not asked).
struct GoingOn {
  ZarnJobBox box;
  bool question;
  std::set<int16_t> goesOn;
};
const GoingOn kGoingOn[] = {
    {ZarnJobBox::kLinkNotes, false, {}},
    {ZarnJobBox::kCopiesWarning, false, {}},
    // Yes runs with the Z axis, No without it; Cancel starts nothing.
    {ZarnJobBox::kStartCheck, true, {kAnswerYes, kAnswerNo}},
    {ZarnJobBox::kFeedQuestion, true, {kAnswerYes}},
    {ZarnJobBox::kTypedFeedNote, true, {kAnswerYes}},
    // "Programm abbrechen ?": No interrupts for manual control and resumes.
    {ZarnJobBox::kStopQuestion, true, {kAnswerNo}},
    {ZarnJobBox::kAxisFaultQuestion, true, {kAnswerNo}},
    {ZarnJobBox::kProbeStuck, true, {kAnswerRetry}},
    {ZarnJobBox::kRepeatQuestion, true, {kAnswerYes}},
    {ZarnJobBox::kWizardPage, false, {}},
};

const GoingOn* GoingOnOf(ZarnJobBox box) {
  for (const GoingOn& g : kGoingOn)
    if (g.box == box) return &g;
  return nullptr;
}

// The buttons a box of flags has.
std::set<int16_t> ButtonsOf(int16_t flags) {
  switch (flags & 7) {
    case kMbOkCancel: return {kAnswerOk, kAnswerCancel};
    case kMbAbortRetryIgnore: return {kAnswerAbort, kAnswerRetry, kAnswerIgnore};
    case kMbYesNoCancel: return {kAnswerYes, kAnswerNo, kAnswerCancel};
    case kMbYesNo: return {kAnswerYes, kAnswerNo};
    case kMbRetryCancel: return {kAnswerRetry, kAnswerCancel};
    default: return {kAnswerOk};
  }
}

class JobBoxesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallZarnWindowThread(&window);
    InstallZarnOperatorQuestion(&question);
  }
  void TearDown() override {
    gZarnLeaving = false;
    InstallZarnOperatorQuestion(nullptr);
    InstallZarnWindowThread(nullptr);
  }
  TestWindowThread window;
  ScriptedQuestion question;
  RecordingUi ui;
};

// Each question, stopped while it stands (the wait's stop result) or left
// with the program (whatever late answer comes), answers one of its own
// buttons that ends its job, from the machine thread and on the window
// thread alike; a note or a page is not shown once the program is left.
TEST_F(JobBoxesTest, AStopOrTheExitWhileABoxStandsEndsItsJob) {
  for (const ZarnJobBoxRow& row : ZarnJobBoxRows()) {
    SCOPED_TRACE(row.name);
    const GoingOn* g = GoingOnOf(row.box);
    ASSERT_NE(g, nullptr) << "no entry for the box here: which answers go on?";
    if (!g->question) continue;
    const std::set<int16_t> buttons = ButtonsOf(row.flags);
    auto ends = [&](int16_t answer) { return buttons.count(answer) == 1 && g->goesOn.count(answer) == 0; };

    question.answers = {kZarnStopped, -32767};
    EXPECT_TRUE(ends(AskZarnJobBox(row.box, "?"))) << "stopped while it stands";
    EXPECT_TRUE(ends(AskZarnJobBox(row.box, "?"))) << "stopped by the emergency-stop switch";
    for (int16_t late : g->goesOn) {
      gZarnLeaving = true;
      question.answers = {late};
      EXPECT_TRUE(ends(AskZarnJobBox(row.box, "?"))) << "the program left, a late " << late;
      ui.boxes.clear();
      ui.ScriptAnswers({late});
      EXPECT_TRUE(ends(ShowZarnJobBox(row.box, "?"))) << "the program left, on the window thread";
      EXPECT_TRUE(ui.boxes.empty()) << "a box shown while the program is left";
      gZarnLeaving = false;
    }
    // Not stopped: the operator's answer, whichever it is.
    for (int16_t answer : buttons) {
      question.answers = {answer};
      EXPECT_EQ(AskZarnJobBox(row.box, "?"), answer);
    }
  }
}

// The boxes the run, the probing and manual control ask, by their titles and
// buttons: the run's stop question "Nothalt", its axis fault "Hinweis", the
// stuck probe's "talvo75 Fehler" with Retry and Cancel, the copies warning
// "ACHTUNG" with OK.
TEST_F(JobBoxesTest, TheBoxesShowTheirTitlesAndButtons) {
  struct Shown {
    ZarnJobBox box;
    const char* title;
    int16_t buttons;
  };
  const Shown shown[] = {
      {ZarnJobBox::kStopQuestion, "Nothalt", kMbYesNo},
      {ZarnJobBox::kAxisFaultQuestion, "Hinweis", kMbYesNo},
      {ZarnJobBox::kProbeStuck, "talvo75 Fehler", kMbRetryCancel},
      {ZarnJobBox::kCopiesWarning, "ACHTUNG", kMbOk},
  };
  for (const Shown& s : shown) {
    SCOPED_TRACE(s.title);
    ui.boxes.clear();
    ShowZarnJobBox(s.box, "Text");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, s.title);
    EXPECT_EQ(ui.boxes[0].flags & 7, s.buttons);
    EXPECT_EQ(ui.boxes[0].prompt, "Text");
  }
}

// A question a machine job's posted call shows without its row is reported
// as a wiring fault; a note there, and the rows' questions, are not.
TEST_F(JobBoxesTest, AQuestionOfAPostedCallOutsideTheRowsIsAWiringFault) {
  AbortOnMissingPort(false);
  testing::internal::CaptureStderr();
  CallOnZarnWindowThread([] { return ShowMessageBox("Weiter?", kMbYesNo, "Frage"); });
  const std::string unlisted = testing::internal::GetCapturedStderr();
  testing::internal::CaptureStderr();
  CallOnZarnWindowThread([] { return ShowMessageBox("Fertig.", kMbOk, "Hinweis"); });
  question.answers = {kAnswerYes};
  CallOnZarnWindowThread([] { return ShowZarnJobBox(ZarnJobBox::kStopQuestion, "Programm abbrechen ?"); });
  const std::string listed = testing::internal::GetCapturedStderr();
  ShowMessageBox("Weiter?", kMbYesNo, "Frage");  // the window's own question
  AbortOnMissingPort(true);
  EXPECT_NE(unlisted.find("question \"Frage\" asked by a posted call outside its list of boxes"), std::string::npos)
      << unlisted;
  EXPECT_EQ(listed.find("outside its list"), std::string::npos) << listed;
}

}  // namespace job_boxes_test
