// A port used while nothing is installed: runtime error 51 through the central
// reporter, once per install, a neutral answer, and an abort in the tests.
#include <gtest/gtest.h>

#include <functional>

#include "core/services/error_report.h"
#include "core/state.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"
#include "support/test_ports.h"

namespace {

// Lets a missing port report instead of aborting, for one test.
class ReportingMode {
 public:
  ReportingMode() { AbortOnMissingPort(false); }
  ~ReportingMode() { AbortOnMissingPort(true); }
};

struct PortCase {
  const char* name;
  std::function<void()> uninstall;
  std::function<void()> reinstall;
  // Uses the port; true when the answer is the neutral one.
  std::function<bool()> use;
};

std::vector<PortCase> Cases() {
  return {
      {"core view hooks", [] { ViewHooksPort().Install(nullptr); },
       [] { ViewHooksPort().Install(&DefaultTestPorts().view); },
       [] {
         View().RedrawDrawing();
         return View().SurfSchnittStatusPrompt().empty();
       }},
      {"core registry", [] { RegistryPort().Install(nullptr); },
       [] { RegistryPort().Install(&DefaultTestPorts().registry); },
       [] { return RegistryKeyExists(kHkeyLocalMachine, kNetworkNamesKey) == 0; }},
      {"startup settings hooks", [] { SettingsHooksPort().Install(nullptr); },
       [] { SettingsHooksPort().Install(&DefaultTestPorts().settings); },
       [] { return StartupHooks().CurrentFileName() == "KeinName.cad"; }},
      {"files command hooks", [] { FileCommandPort().Install(nullptr); },
       [] { FileCommandPort().Install(&DefaultTestPorts().fileCommands); },
       [] { return FileCommands().ShowSaveAsOperatorWindow(); }},
      {"drawing frame", [] { DrawFramePort().Install(nullptr); },
       [] { DrawFramePort().Install(&DefaultTestPorts().frame); },
       [] { return PicDrawFrame().hDC() == nullptr; }},
  };
}

class MissingPortTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetCoreState(); }
  void TearDown() override { ResetCoreState(); }
  TestFolders folders;  // no RUNTIME.ERR: the standard description is shown
  RecordingUi ui;
};

TEST_F(MissingPortTest, ReportsOncePerInstallAndAnswersNeutrally) {
  ReportingMode reporting;
  for (const PortCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    ui.boxes.clear();
    c.uninstall();
    EXPECT_TRUE(c.use());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].prompt.find(StandardErrorDescription(51)), std::string::npos) << ui.boxes[0].prompt;
    EXPECT_EQ(ui.boxes[0].flags & kMbIconExclamation, kMbIconExclamation);
    // Once per install, not once per call.
    EXPECT_TRUE(c.use());
    EXPECT_EQ(ui.boxes.size(), 1u);
    // Installed again and taken out again, it reports again.
    c.reinstall();
    c.use();
    EXPECT_EQ(ui.boxes.size(), 1u);
    c.uninstall();
    EXPECT_TRUE(c.use());
    EXPECT_EQ(ui.boxes.size(), 2u);
    c.reinstall();
  }
}

TEST_F(MissingPortTest, MissingUiStillReportsWithoutLoopingThroughItself) {
  ReportingMode reporting;
  ScopedPort<UiServices> none(UiPort(), nullptr);
  testing::internal::CaptureStderr();
  EXPECT_EQ(ShowMessageBox("Frage", kMbYesNo, "Titel"), kAnswerYes);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("port UiServices used while nothing is installed"), std::string::npos) << err;
  EXPECT_TRUE(ui.boxes.empty());
}

TEST(MissingPortDeathTest, AbortsInTheTests) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        ViewHooksPort().Install(nullptr);
        View().RedrawDrawing();
      },
      "port ViewHooks used while nothing is installed");
}

}  // namespace
