// A port used while nothing is installed: runtime error 51 through the central
// reporter, once per install, a neutral answer, and an abort in the tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/overlay.h"
#include "core/ports.h"
#include "core/services/error_report.h"
#include "core/state.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"
#include "support/test_ports.h"
#include "support/build_paths.h"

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

// A layer answers the accessor while its guard lasts; the port keeps what was
// installed, and nested layers end in reverse order.
TEST(PortOverlayTest, TheLayerAnswersWhileThePortKeepsItsImplementation) {
  struct Prompt final : ViewHooks {
    explicit Prompt(std::string t) : text(std::move(t)) {}
    std::string SurfSchnittStatusPrompt() override { return text; }
    std::string text;
  };
  Prompt installed("installed"), outer("outer"), inner("inner");
  ScopedPort<ViewHooks> scope(ViewHooksPort(), &installed);
  EXPECT_EQ(View().SurfSchnittStatusPrompt(), "installed");
  {
    Overlay<ViewHooks>::Guard first(ViewHooksOverlay(), outer);
    EXPECT_EQ(View().SurfSchnittStatusPrompt(), "outer");
    {
      Overlay<ViewHooks>::Guard second(ViewHooksOverlay(), inner);
      EXPECT_EQ(View().SurfSchnittStatusPrompt(), "inner");
      EXPECT_EQ(ViewHooksPort().Installed(), &installed);
    }
    EXPECT_EQ(View().SurfSchnittStatusPrompt(), "outer");
  }
  EXPECT_EQ(ViewHooksOverlay().Top(), nullptr);
  EXPECT_EQ(View().SurfSchnittStatusPrompt(), "installed");
}

// Only the composition root installs ports: no file under src/ calls a
// port's installer or a machine port's named one, apart from their own
// definitions. A window or routine that needs another implementation for a
// while lays it over the accessor (core/overlay.h) or takes it as an argument.
TEST(PortOverlayTest, NothingUnderSrcInstallsAPort) {
  const std::filesystem::path src = std::filesystem::path(TestSourceDir()) / "src";
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    const std::string rel = std::filesystem::relative(entry.path(), src).generic_string();
    if (rel == "core/port.h" || rel == "machine/ports.h" || rel == "machine/ports.cpp") continue;
    std::ifstream in(entry.path());
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      const std::string code = line.substr(0, line.find("//"));
      if (code.find(".Install(") != std::string::npos || code.find("InstallZarn") != std::string::npos)
        found.push_back(rel + ":" + std::to_string(number) + ": " + line);
    }
  }
  EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

}  // namespace
