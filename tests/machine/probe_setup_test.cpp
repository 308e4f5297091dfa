// The probing set-up: the kind choice, each kind's take-over of its fields
// into the digitising settings, the checks that keep a window open, the
// windows offscreen, and the F9/F10 flows: "M97" starts only after a
// validated "Ausführen", never after a window closed by its frame (the
// controller peer on a real pseudo-terminal hears nothing then).
#include <gtest/gtest.h>

#include "link_fixture.h"
#include "manual_host_fixture.h"
#include "machine/digitise/digitise_host.h"
#include "machine/digitise/digitise_state.h"
#include "machine/manual/manual_dispatcher.h"
#include "machine/manual/manual_host.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/probe_setup.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "machine/ui/frm_abtast_hoehen_linie.h"
#include "machine/ui/frm_abtast_kontur.h"
#include "machine/ui/frm_abtast_kreis_kontur.h"
#include "machine/ui/frm_abtasten.h"
#include "machine/ui/frm_abtasten_zudida.h"
#include "machine/ui/frm_save_abtast.h"
#include "machine/ui/frm_schnitt_abtasten.h"
#include "machine/ui/frm_sel_abtast.h"
#include "machine/ui/manual_windows.h"
#include "manual_dialog_fixture.h"
#include "startup/state.h"
#include "support/element_store_fixture.h"
#include "support/test_ports.h"

namespace {

// Checks the probing set-up on three levels: the accept functions called with plain field values,
// the real windows filled and clicked offscreen, and the F10 and F9 keys sent through the
// manual-control host. The levels share global settings, which is why the fixtures reset them
// before each test. gProbeDialogResult carries the outcome between window and caller: 0 after an
// accepted window, -1 before that or after a cancel. In the flow tests the host queues an action
// for the next modal window, opens that window, and notes the MDI text of each job, so a started
// "M97" shows up as an entry in its list.
class ProbeSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetDigitiseState();
    gDigitise = {};
    gZarnFeatureFlags = 0;
    gMoveStartFeed = 80;
    gAxisTravelPerStep[3] = 1;
    gUAxisMountPosition = 0;
    gWorkZeroX = gWorkZeroY = 0;
  }
  // A cancelled contour window leaves the abort request at -1. SetUp does not clear it, so without
  // this line it would carry over into the next test.
  void TearDown() override { gZarnAbortRequested = 0; }
};

TEST_F(ProbeSetupTest, KindChoiceSetsKindAxisAndSeriesAndPreselectsTheLastOne) {
  struct Case {
    int option;
    int16_t kind, axis, series;
  };
  // Options 1 and 2 share kind 1 and differ only in the axis, so finding the option again from the
  // settings has to look at both values. Option 0 is the one choice here that leaves the series
  // closed.
  const Case cases[] = {{0, 0, 0, 0},  {1, 1, 0, -1}, {2, 1, 1, -1}, {3, 2, 0, -1},
                        {4, 3, 0, -1}, {5, 4, 0, -1}, {6, 5, 0, -1}, {7, 6, 0, -1}};
  for (const Case& c : cases) {
    OpenProbeKindChoice();
    // From the second round on, the result still holds the 0 of the previous accept, so this -1
    // shows that opening the choice resets it.
    EXPECT_EQ(gProbeDialogResult, -1);
    AcceptProbeKindChoice(c.option);
    EXPECT_EQ(gProbeDialogResult, 0);
    EXPECT_EQ((std::array<int16_t, 3>{gDigitiseKind, gDigitiseSectionAxis, gDigitiseSessionOpen}),
              (std::array<int16_t, 3>{c.kind, c.axis, c.series}))
        << "option " << c.option;
    EXPECT_EQ(ProbeKindOptionOfSetUp(), c.option);
  }
  // Cancelling keeps the kind and the points, ends the series.
  AcceptProbeKindChoice(2);
  AppendDigitisedPoint(1, 2, 3);
  CancelProbeKindChoice();
  EXPECT_EQ(gProbeDialogResult, -1);
  EXPECT_EQ(gDigitiseSessionOpen, 0);
  EXPECT_EQ(gDigitiseKind, 1);
  // This is the index of the last point, not a count: the one appended point has index 0, so 0
  // means it survived the cancel.
  EXPECT_EQ(gDigitisedPointLast, 0);
}

TEST_F(ProbeSetupTest, RectangleRoundsHalvesToEvenAndKeepsRetractionsWithoutTheCapability) {
  // In hundredths the first two fields are 12.5 and 13.5, which go to the even neighbours 12 and
  // 14; rounding halves up would turn the first into 13. The last two fields ask for retractions
  // of 3 and 4 mm, yet without the capability both settings read 500.
  std::array<double, 9> mm{0.125, 0.135, 50, 40, 1, 1, 20, 3, 4};
  AcceptRectangleFields(mm, false);
  // A reference, so the checks after the second accept see the new values through it as well.
  const DigitiseSettings& d = gDigitise;
  EXPECT_EQ((std::array<int32_t, 9>{d.startX, d.startY, d.lengthX, d.lengthY, d.resolutionX, d.resolutionY,
                                    d.safetyDistance, d.retractUp, d.retractDown}),
            (std::array<int32_t, 9>{12, 14, 5000, 4000, 100, 100, 2000, 500, 500}));
  AcceptRectangleFields(mm, true);
  EXPECT_EQ(d.retractUp, 300);
  EXPECT_EQ(d.retractDown, 400);
  EXPECT_EQ(RectangleFieldsOfSetUp()[2], 50.0);
  // The three masks accepted here hold both 0x400 and 0x80. Of the refused ones below, 0x90 and
  // 0x2080 lack 0x400, and 0x410 lacks 0x80. The comma expression sets the flags before the
  // question is asked.
  for (int32_t flags : {0x490, 0x2480, 0x3E83 | 0x400})
    EXPECT_TRUE((gZarnFeatureFlags = flags, ZarnHasRetractCapabilities())) << flags;
  for (int32_t flags : {0x90, 0x410, 0x2080})
    EXPECT_FALSE((gZarnFeatureFlags = flags, ZarnHasRetractCapabilities())) << flags;
}

TEST_F(ProbeSetupTest, EdgeContourClampsFeedAndAccuracyAndCodesTheDirection) {
  // The start feed is the upper limit for the probing feed: 80 is cut to 50 here, while the 0.4
  // further down is raised to the lower limit of 1. An accuracy of 0 likewise becomes 1, a
  // hundredth of a millimetre.
  gMoveStartFeed = 50;
  EdgeContourFields f;
  f.feed = 80;
  f.accuracyX = 0;
  f.directionRow = 3;
  AcceptEdgeContourFields(f);
  EXPECT_EQ(gDigitiseFeed, 50);
  EXPECT_EQ(gDigitiseResolutionX, 1);
  EXPECT_EQ(gDigitiseResolutionY, 50);
  EXPECT_EQ(gDigitiseDirection, -2);
  EXPECT_EQ(gDigitiseSafetyDistance, 2000);
  f.feed = 0.4;
  f.directionRow = -1;  // typed text that is no row
  AcceptEdgeContourFields(f);
  EXPECT_EQ(gDigitiseFeed, 1);
  EXPECT_EQ(gDigitiseDirection, 0);
  // The codes do not follow the row order: rows 0 to 3 give -1, 1, 2 and -2. Code 0 stands for no
  // direction, which is also what the row of -1 above produced.
  const int16_t codes[] = {-1, 1, 2, -2, 0};
  for (int row = 0; row < 5; ++row) EXPECT_EQ(EdgeDirectionOfRow(row), codes[row]);
}

TEST_F(ProbeSetupTest, EdgeHeightLineReplacesValuesOfZeroOrLess) {
  struct Case {
    double distance, width, spacing, safety;
    int side;
    std::array<int32_t, 5> want;  // direction, distance, spacing, width, safety
  };
  // The inputs are distance, width, spacing, safety and side row; the direction is the row plus
  // one, so row -1 gives 0. A distance of zero or less becomes 1 and a safety distance of 0
  // becomes 10. The spacing has to be repaired before the width: in the last case spacing 0
  // becomes 1 first, and the width of -1 then takes over that 1.
  const Case cases[] = {
      {1, 3, 0.5, 20, 0, {1, 100, 50, 300, 2000}},
      {0, 0, 0.5, 0, 1, {2, 1, 50, 50, 10}},   // width takes the spacing
      {-1, -1, 0, 5, -1, {0, 1, 1, 1, 500}},   // spacing 0.01 mm, then the width too
  };
  for (const Case& c : cases) {
    EdgeHeightLineFields f;
    f.distance = c.distance, f.width = c.width, f.spacing = c.spacing, f.safety = c.safety, f.sideRow = c.side;
    AcceptEdgeHeightLineFields(f);
    EXPECT_EQ((std::array<int32_t, 5>{gDigitiseDirection, gDigitiseSectionStep, gPassDistance, gPassWidth,
                                      gDigitiseSafetyDistance}),
              c.want);
    EXPECT_EQ(gDigitiseFeed, 40);
  }
}

TEST_F(ProbeSetupTest, RotationAcceptsAnglesFromOneUStepToNinetyDegrees) {
  // The smallest angle depends on this travel: 0.12 degrees is 12 hundredths, exactly one step,
  // and passes, while 0.11 is less than a step and is refused. At the top 9000 hundredths pass and
  // 9001 do not.
  gAxisTravelPerStep[3] = 12;  // 0.12 degree per step
  struct Case {
    double angle;
    bool ok;
  };
  const Case cases[] = {{90.00, true}, {90.01, false}, {0.12, true}, {0.11, false}, {0, false}, {45, true}};
  for (const Case& c : cases) {
    RotationFields f;
    f.angle = c.angle;
    f.length = 10;
    EXPECT_EQ(AcceptRotationFields(f, false), c.ok) << c.angle;
    EXPECT_EQ(gProbeDialogResult, c.ok ? 0 : -1) << c.angle;
    EXPECT_EQ(gDigitiseAngleStep, ProbeHundredths(c.angle));  // stored even when refused
  }
}

TEST_F(ProbeSetupTest, RotationEditsTheAxisItIsMountedAlongAndZeroesTheOther) {
  // Only the lowest bit of the mounting position decides: 0 and 2 edit the X fields, 1 and 5 the Y
  // fields.
  for (int16_t mount : {0, 2, 1, 5}) {
    gUAxisMountPosition = mount;
    // A start value that is neither 0 nor 100 on both axes, so the check shows that the axis not
    // edited is really set to zero and not just left alone.
    gDigitise.startX = gDigitise.startY = 777;
    RotationFields f;
    f.start = 1, f.length = 2, f.step = 0.5, f.angle = 10, f.retractUp = 9, f.retractDown = 9;
    ASSERT_TRUE(AcceptRotationFields(f, false));
    const bool y = mount & 1;
    EXPECT_EQ(gDigitise.startX, y ? 0 : 100) << mount;
    EXPECT_EQ(gDigitise.startY, y ? 100 : 0) << mount;
    EXPECT_EQ(gDigitise.lengthX, y ? 0 : 200) << mount;
    EXPECT_EQ(gDigitise.resolutionY, y ? 50 : 0) << mount;
    EXPECT_EQ(gDigitise.retractUp, 500);  // no retraction capability
    // Reading back has to pick the same axis as the accept did; the zeroed one would give 0
    // instead of 1.0.
    EXPECT_EQ(RotationFieldsOfSetUp().start, 1.0);
  }
}

TEST_F(ProbeSetupTest, CircleFigureStoresMachineCentreClampsFeedAndRefusesRetractAndMultiplier) {
  // The centre is stored in machine coordinates, with the work zero added. The untouched fields
  // below therefore give exactly 1000 and 2000.
  gWorkZeroX = 1000, gWorkZeroY = 2000;
  CircleContourFields f;
  EXPECT_EQ(AcceptCircleContourFields(f), 0);
  EXPECT_EQ((std::array<int32_t, 7>{gDigitiseDirection, gDigitiseResolutionX, gDigitiseFeed, gCircleCentreX,
                                    gCircleCentreY, gCircleRetract, gCircleMultiplier}),
            (std::array<int32_t, 7>{1, 50, 40, 1000, 2000, 10, 5}));
  EXPECT_EQ(gProbeDialogResult, 0);
  struct Case {
    double feed, accuracy, retract;
    int multiplier, row;
    int32_t refusal;
    double shownFeed, shownAccuracy;
    int16_t storedFeed, direction;
  };
  gMoveStartFeed = 80;
  // The feed of 120 is lowered to 80 in the field and in the setting. The feed of 0.2 stays as
  // typed in the field while the setting gets 1. A retraction of 0.1 is just enough and 0.09 is
  // refused with 5009; multipliers 0 and 11 are refused with 5015. The refused cases still store
  // feed and direction: the third follows a stored 1 and -2 and leaves 40 and 1.
  const Case cases[] = {
      {120, 0.5, 0.1, 5, 0, 0, 80, 0.5, 80, -1},
      {0.2, 0, 0.1, 5, 3, 0, 0.2, 0.01, 1, -2},
      {40, 0.5, 0.09, 5, 1, 5009, 40, 0.5, 40, 1},
      {40, 0.5, 0.1, 0, 1, 5015, 40, 0.5, 40, 1},
      {40, 0.5, 0.1, 11, 1, 5015, 40, 0.5, 40, 1},
  };
  for (const Case& c : cases) {
    CircleContourFields g;
    g.feed = c.feed, g.accuracy = c.accuracy, g.retract = c.retract, g.multiplier = c.multiplier;
    g.directionRow = c.row;
    // The fields are handed over so that the accept can write back into them: g.feed and
    // g.accuracy below are the corrected values a window would show.
    EXPECT_EQ(AcceptCircleContourFields(g), c.refusal) << c.feed << " " << c.multiplier;
    EXPECT_EQ(gProbeDialogResult, c.refusal ? -1 : 0);
    EXPECT_EQ(g.feed, c.shownFeed);
    EXPECT_EQ(g.accuracy, c.shownAccuracy);
    EXPECT_EQ(gDigitiseFeed, c.storedFeed);
    EXPECT_EQ(gDigitiseDirection, c.direction);
  }
  CancelCircleContour();
  EXPECT_EQ(gZarnAbortRequested, -1);
}

TEST_F(ProbeSetupTest, SeriesQuestionCountsFromTheLastPoint) {
  const ProbeQuestionTexts section = ProbeQuestionTextsFor(1, 0);
  EXPECT_EQ(section.caption, "Einzelnen Schnitt abtasten");
  // The second argument is the index of the last point, so 0 is announced as one point.
  EXPECT_EQ(section.count, "Anzahl Punkte : 1");
  EXPECT_EQ(section.question.substr(0, section.question.find('\n')), "Möchten Sie einen weiteren Schnitt abtasten  [OK]");
  EXPECT_EQ(ProbeQuestionTextsFor(2, 6).caption, "Einzelnen Punkt abtasten");
}

// ---- The windows offscreen ----------------------------------------------------------

class ProbeWindowTest : public ProbeSetupTest {
 protected:
};

TEST_F(ProbeWindowTest, EachSetUpWindowIsCancelledUntilAusfuehrenAndByItsCloseBox) {
  // Starts from the value of an accepted window, so that the -1 below can only come from the
  // constructor.
  gProbeDialogResult = 0;
  {
    frmAbtasten w(nullptr);
    EXPECT_EQ(gProbeDialogResult, -1);
    w.show();
    w.close();
    EXPECT_EQ(gProbeDialogResult, -1);
  }
  {
    gProbeDialogResult = 0;  // as the caller leaves it
    frmAbtastKontur w(nullptr, frmAbtastKontur::Presentation::kSettings);
    w.show();
    w.close();
    EXPECT_EQ(gProbeDialogResult, -1);
    EXPECT_EQ(gZarnAbortRequested, -1);
  }
  gZarnAbortRequested = 0;
  {
    gProbeDialogResult = 0;
    frmAbtastHoehenLinie w(nullptr);
    w.show();
    w.close();
    EXPECT_EQ(gProbeDialogResult, -1);
  }
  {
    gProbeDialogResult = 0;
    frmSelAbtast w(nullptr);
    // Set after the window is built, so the constructor cannot be what ends the series.
    gDigitiseSessionOpen = -1;
    w.show();
    w.close();
    EXPECT_EQ(gProbeDialogResult, -1);
    EXPECT_EQ(gDigitiseSessionOpen, 0);
  }
  {
    frmAbtastKreisKontur w(nullptr);
    EXPECT_EQ(gProbeDialogResult, -1);
    w.show();
    w.close();
    EXPECT_EQ(gProbeDialogResult, -1);
  }
  {
    // The last index 4 is shown as five points. Closing by the frame gives answer 2, while a click
    // on the second button gives 1, as the lost contour test shows.
    frmSaveAbtast w(nullptr, 1, 4);
    EXPECT_EQ(w.Label2->text(), "Anzahl Punkte : 5");
    w.show();
    w.close();
    EXPECT_EQ(w.answer, 2);
  }
}

TEST_F(ProbeWindowTest, RectangleWindowHoldsItsLimitsAndDisablesTheRetractions) {
  frmAbtasten w(nullptr);
  // SetUp clears the feature flags, so the retraction fields start disabled; the second window,
  // built after the flags are set, has them enabled.
  EXPECT_FALSE(w.sidbEdit1[7]->isEnabled());
  EXPECT_EQ(w.sidbEdit1[2]->Value(), 10.0);
  // 12345 mm is beyond the field's limit and is held at 9999.99, which is stored as 999999
  // hundredths. The 9 put into the disabled retraction field has no effect, and the setting reads
  // 500.
  w.sidbEdit1[0]->setText("12345");
  w.sidbEdit1[7]->setText("9");
  w.Command1_Click(0);
  EXPECT_EQ(gProbeDialogResult, 0);
  EXPECT_EQ(gDigitise.startX, 999999);
  EXPECT_EQ(gDigitise.retractUp, 500);
  gZarnFeatureFlags = 0x490;
  frmAbtasten again(nullptr);
  EXPECT_TRUE(again.sidbEdit1[7]->isEnabled());
  EXPECT_EQ(again.sidbEdit1[0]->Value(), 9999.99);
}

TEST_F(ProbeWindowTest, SectionWindowLabelsItsAxisAndTakesItsFields) {
  // Chosen before the window is built, since the labels are checked straight after construction.
  gDigitiseSectionAxis = 1;
  frmSchnittAbtasten w(nullptr);
  EXPECT_EQ(w.Label2[0]->text(), "Y :");
  EXPECT_EQ(w.Label2[2]->text(), "Z :");
  w.sidbEdit1[0]->setText("25");
  w.Command1_Click(0);
  EXPECT_EQ(gProbeDialogResult, 0);
  EXPECT_EQ(gDigitiseSectionLength, 2500);
}

TEST_F(ProbeWindowTest, RotationWindowRefusesAnAngleAndStaysOpen) {
  RecordingUi ui;
  frmAbtastenZudida w(nullptr);
  w.show();
  // One hundredth of a degree above the limit. The same window is then corrected to 90 and
  // accepted, which shows that a refusal leaves it usable.
  w.sidbEdit1[9]->setText("90.01");
  w.Command1_Click(0);
  EXPECT_TRUE(w.isVisible());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Der angegebene Winkel liegt nicht im zulässigen Bereich!");
  EXPECT_EQ(gProbeDialogResult, -1);
  w.sidbEdit1[9]->setText("90");
  w.Command1_Click(0);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(gProbeDialogResult, 0);
  EXPECT_EQ(gDigitiseAngleStep, 9000);
}

TEST_F(ProbeWindowTest, CircleWindowShowsTheLoweredFeed) {
  RecordingUi ui;
  frmAbtastKreisKontur w(nullptr);
  w.show();
  w.sidbEdit1[2]->setText("120");
  w.Combo1->setCurrentIndex(0);
  gMoveStartFeed = 80;
  w.Command1_Click(0);
  EXPECT_EQ(gDigitiseFeed, 80);
  // The accepted window is only hidden, not destroyed, so its field can still be read and shows
  // the lowered feed.
  EXPECT_EQ(w.sidbEdit1[2]->Value(), 80.0);
  EXPECT_EQ(gDigitiseDirection, -1);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_FALSE(w.isVisible());
  frmAbtastKreisKontur again(nullptr);
  again.show();
  again.silgEdit1->setText("11");
  again.Command1_Click(0);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Multiplikator [1-10] :");
  EXPECT_TRUE(again.isVisible());
  // The refused window is still open at this point. Hiding it sends no close event, unlike
  // close(), so the cancelling by the close box does not run.
  again.hide();
}

TEST_F(ProbeWindowTest, LostContourNoticeHandsBackTheChosenDirection) {
  // Queued before the question is asked, because the modal window blocks the call below until
  // something closes it. Row 2 of the direction list has the code 2.
  OnNextModal<frmAbtastKontur>([](frmAbtastKontur& w) {
    EXPECT_FALSE(w.Frame[1]->isVisible());
    w.Combo2->setCurrentIndex(2);
    w.Command1_Click(2);
  });
  int16_t direction = 0;
  EXPECT_TRUE(AskLostContourDirection(nullptr, direction));
  EXPECT_EQ(direction, 2);
  CloseNextModalByFrame();
  EXPECT_FALSE(AskLostContourDirection(nullptr, direction));
  OnNextModal<frmSaveAbtast>([](frmSaveAbtast& w) { w.Command1_Click(1); });
  EXPECT_EQ(AskProbeSeriesQuestion(nullptr, 2, 3), 1);
}

// ---- F10 and F9 over the manual-control host -----------------------------------------

class ProbeFlowTest : public ElementStoreTest {
 protected:
  // Opens the real windows; the test's hand acts on each as it opens. Machine
  // jobs run at once when runJobs is set, so whatever they send reaches the
  // peer.
  class WindowHost final : public AtOnceHost {
   public:
    WindowHost() {
      // Called for each job as it is asked for, even when runJobs is off; the M97 test relies on
      // that to see the block without anything being sent.
      beforeJob = [this] { blocks.push_back(gMdiCommandText); };
    }
    int16_t MainWindowMode() override { return mode; }
    // The action for the window must be queued first: OpenManualControlWindow runs the modal
    // window and does not return until it is closed. The kind choice is always accepted, and go
    // decides whether the set-up window after it gets its first button clicked or is closed by its
    // frame.
    void OpenWindow(const std::string& name, bool) override {
      opened.push_back(name);
      if (name == "frmSelAbtast") {
        const int option = choose;
        OnNextModal<frmSelAbtast>([option](frmSelAbtast& w) {
          w.Option1[static_cast<size_t>(option)]->setChecked(true);
          w.Command1_Click(0);
        });
      } else if (go) {
        OnNextModal<QDialog>([](QDialog& w) {
          // The first command button is "Ausführen" in every set-up window.
          if (auto* b = w.findChild<QPushButton*>("Command1(0)")) b->click();
        });
      } else {
        CloseNextModalByFrame();
      }
      OpenManualControlWindow(name, nullptr);
    }
    std::vector<std::string> opened, blocks;
    int choose = 0;
    bool go = false;
    // Mode 1 lets the contour kinds open their windows; with mode 2 they report that a drawing
    // window is needed.
    int16_t mode = 1;
  };
  class PickHost final : public DigitiseHost {
   public:
    int32_t SelectedElement() override { return picked; }
    int32_t picked = 0;
  };
  void SetUp() override {
    ElementStoreTest::SetUp();
    ResetDigitiseState();
    gDigitise = {};
    PeerConfig c;
    c.flags = 0x3E83;
    bench.Start(c);
    bench.Assume(0x3E83);
    gDepthControlMounted = -1;
    // Comes last, so that the traffic of starting the link is not counted among the bytes a test
    // checks for.
    bench.peer.ClearLogs();
  }
  void TearDown() override {
    gDepthControlMounted = 0;
    gZarnAbortRequested = 0;
    ElementStoreTest::TearDown();
  }
  void PressF10() {
    int16_t key = 121;
    HandleManualControlCommand(key, 0, 0, 0);
  }
  LinkBench bench{LinkWire::kPty};
  WindowHost host;
  PickHost picks;
  // The ports hold the addresses of host and picks and are therefore declared after them; members
  // are destroyed in reverse order, so the ports go first.
  ScopedPort<ManualControlHost> port{ManualControlHostPort(), &host};
  ScopedPort<DigitiseHost> digitisePort{DigitiseHostPort(), &picks};
};

TEST_F(ProbeFlowTest, ASetUpWindowClosedByItsFrameRunsNoProbing) {
  ElementRecord polygon;
  polygon.type = kElPolygon;
  picks.picked = AppendElement(polygon);
  struct Case {
    int option;
    std::string window;
  };
  // Options 1 to 3 are missing because single sections and points start with F9 instead. Option 5
  // needs the polygon selected above.
  const Case cases[] = {{0, "frmAbtasten"},
                        {4, "frmAbtastKontur"},
                        {5, "frmAbtastHoehenLinie"},
                        {6, "frmAbtastenZudida"},
                        {7, "frmAbtastKreisKontur"}};
  for (const Case& c : cases) {
    host.opened.clear();
    host.choose = c.option;
    PressF10();
    EXPECT_EQ(host.opened, (std::vector<std::string>{"frmSelAbtast", c.window}));
    EXPECT_EQ(gProbeDialogResult, -1) << c.window;
    // Some of these windows request an abort when they are closed, and the next round should start
    // without one.
    gZarnAbortRequested = 0;
  }
  EXPECT_TRUE(host.blocks.empty());
  // Bytes still on their way through the terminal would escape the count, so the peer has to
  // settle first.
  ASSERT_TRUE(bench.peer.WaitIdle());
  EXPECT_EQ(bench.peer.BytesFromHost(), 0u) << bench.peer.Transcript();
}

TEST_F(ProbeFlowTest, AValidatedAusfuehrenRunsM97) {
  ElementRecord polygon;
  polygon.type = kElPolygon;
  picks.picked = AppendElement(polygon);
  host.go = true;
  host.runJobs = false;  // the probing runs have their own tests
  for (int option : {0, 4, 5, 6, 7}) {
    host.blocks.clear();
    host.choose = option;
    PressF10();
    EXPECT_EQ(host.blocks, std::vector<std::string>{"M97"}) << "option " << option;
  }
  // A single section or point starts with F9.
  host.blocks.clear();
  // F10 only opens the series for a single section: no block is noted, and the session flag turns
  // -1. The F9 below then opens the section window and starts the probing.
  host.choose = 1;
  PressF10();
  EXPECT_TRUE(host.blocks.empty());
  EXPECT_EQ(gDigitiseSessionOpen, -1);
  int16_t key = 120;
  HandleManualControlCommand(key, 0, 0, 0);
  EXPECT_EQ(host.opened.back(), "frmSchnittAbtasten");
  EXPECT_EQ(host.blocks, std::vector<std::string>{"M97"});
}

TEST_F(ProbeFlowTest, KindsThatNeedADrawingOrAPolygonSayWhyAndOpenNothing) {
  RecordingUi ui;
  struct Case {
    int option;
    int16_t mode;
    int32_t picked;
    std::string notice;
  };
  ElementRecord line;
  line.type = kElLine;
  const int32_t lineIndex = AppendElement(line);
  // The first two cases fail on the window mode before any polygon matters; the third has the
  // right mode, but a line is selected.
  const Case cases[] = {
      {4, 2, 0, "Zum Kontur abtasten muß ein Zeichnungsfenster geöffnet sein !"},
      {7, 2, 0, "Zum Kontur abtasten muß ein Zeichnungsfenster geöffnet sein !"},
      {5, 1, lineIndex, "Rand-Höhenlinien können nur zu Polygonen abgetastet werden."},
  };
  for (const Case& c : cases) {
    ui.boxes.clear();
    host.opened.clear();
    host.mode = c.mode;
    picks.picked = c.picked;
    host.choose = c.option;
    PressF10();
    EXPECT_EQ(host.opened, std::vector<std::string>{"frmSelAbtast"});
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].prompt, c.notice);
    EXPECT_EQ(ui.boxes[0].title, "talvo75 Hinweis");
  }
  // Option 5 and mode 1 are still set from the last case, so this press asks for edge height lines
  // with index 0 as the selection. It must give a notice too and start nothing.
  picks.picked = 0;
  ui.boxes.clear();
  PressF10();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].prompt, "");
  EXPECT_TRUE(host.blocks.empty());
}

}  // namespace
