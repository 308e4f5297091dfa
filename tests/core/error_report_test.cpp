// Runtime and machine error reports: the texts from RUNTIME.ERR and the
// controller error file, their fallbacks, the lathe swap, the status-link
// message before the box, and the controller-link calls around the box.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "core/services/controller_hooks.h"
#include "core/services/error_report.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"
#include "support/test_ports.h"
#include "support/unprivileged.h"

namespace {

class RecordingLink final : public ControllerLinkHooks {
 public:
  RecordingLink() { ControllerLinkPort().Install(this); }
  ~RecordingLink() override { ControllerLinkPort().Install(&DefaultTestPorts().link); }
  void DrainZarnSerialInput() override { calls.push_back("drain"); }
  std::string BuildZarnSwitchStatusText() override {
    calls.push_back("switches");
    return switchText;
  }
  int16_t ZarnStatusByte(int index) override { return index == 5 ? byte5 : 0; }
  void ResetZarnCAxisServo() override { calls.push_back("servo reset"); }
  void Wait500Ms() override { calls.push_back("wait"); }
  void ClipCursorToManualWindow() override { calls.push_back("clip"); }
  std::vector<std::string> calls;
  std::string switchText;
  int16_t byte5 = 0;
};

class ErrorReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCoreState();
    // Each message to the server notes how many boxes had been shown by then.
    SetProductionServerSender([this](int16_t kind, const std::string& text) {
      sent.push_back({kind, text, ui.boxes.size()});
    });
  }
  void TearDown() override {
    SetProductionServerSender(nullptr);
    ResetCoreState();
  }
  void ErrFile(const std::string& content) { folders.WriteFile("program/talvo75.err", content); }
  struct Sent {
    int16_t kind;
    std::string text;
    size_t boxesBefore;
  };
  std::vector<Sent> sent;
  TestFolders folders;
  RecordingUi ui;
  RecordingLink link;
};

TEST_F(ErrorReportTest, RuntimeErrorTextsFromTheFile) {
  folders.WriteFile("program/RUNTIME.ERR",
                    "53 Datei nicht gefunden\r\n530 Pfad nicht gefunden\r\n7   Zu wenig Speicher  \r\n-5 Negativ\n");
  struct Case {
    int16_t n;
    const char* text;
  };
  const Case cases[] = {
      {53, "Datei nicht gefunden"},  // the key "53 " does not match the line of 530
      {530, "Pfad nicht gefunden"},
      {7, "Zu wenig Speicher"},
      {-5, "Negativ"},
      // No line: the standard description, or the number when there is none.
      {61, "Interner Fehler :\n\nDatenträger voll"},
      {9999, "Unbekannter Fehler aufgetreten\n\nFehlercode : 9999"},
  };
  for (const Case& c : cases) {
    ui.boxes.clear();
    ReportRuntimeError(c.n);
    ASSERT_EQ(ui.boxes.size(), 1u) << c.n;
    EXPECT_EQ(ui.boxes[0].prompt, c.text) << c.n;
    EXPECT_EQ(ui.boxes[0].flags, kMbIconExclamation);
    EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
  }
  // Every report went to the server first.
  ASSERT_EQ(sent.size(), std::size(cases));
  for (const Sent& s : sent) {
    EXPECT_EQ(s.kind, kStatusError);
    EXPECT_EQ(s.boxesBefore, 0u);
  }
  EXPECT_EQ(sent[0].text, "Datei nicht gefunden");
}

TEST_F(ErrorReportTest, RuntimeErrorWithoutTheFile) {
  ReportRuntimeError(53);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Datei RUNTIME.ERR nicht gefunden\n\nFehler : Datei nicht gefunden");
}

TEST_F(ErrorReportTest, TheBuiltFileHasEveryStandardNumber) {
  folders.CopyProgramDataFile("RUNTIME.ERR");
  for (int16_t n : {5, 6, 7, 9, 11, 13, 52, 53, 57, 61, 62, 70, 71, 75, 76, 326, 482, 32755}) {
    ui.boxes.clear();
    ReportRuntimeError(n);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].prompt, StandardErrorDescription(n)) << n;
  }
}

// The descriptions come from the resource table; a number without its row
// there would show an empty text and a report of the missing row.
TEST_F(ErrorReportTest, EveryStandardNumberHasADescription) {
  for (int16_t n : {5, 6, 7, 9, 11, 13, 48, 51, 52, 53, 54, 55, 57, 58, 59, 61, 62, 63, 67, 68, 70, 71, 74, 75, 76,
                    94, 321, 326, 481, 482, 483, 484, 32755})
    EXPECT_FALSE(StandardErrorDescription(n).empty()) << n;
  EXPECT_EQ(StandardErrorDescription(6), "Überlauf");
  EXPECT_EQ(StandardErrorDescription(32755), "Abbruch durch den Benutzer");
  EXPECT_EQ(StandardErrorDescription(1), "");
  EXPECT_TRUE(ui.boxes.empty());
}

// An error file that exists but cannot be read is not a missing file.
TEST_F(ErrorReportTest, UnreadableFilesAreReportedAsUnreadable) {
  const std::string runtime = folders.program() + "/RUNTIME.ERR";
  const std::string controller = folders.program() + "/talvo75.err";
  // Opening succeeds, reading fails: the kernel has nothing mapped at offset 0.
  std::filesystem::create_symlink("/proc/self/mem", runtime);
  std::filesystem::create_symlink("/proc/self/mem", controller);
  ReportRuntimeError(53);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Datei RUNTIME.ERR nicht lesbar\n\nFehler : Datei nicht gefunden");
  EXPECT_EQ(GetControllerErrorText(3), "Datei talvo75.err nicht lesbar\n\nFehlercode : 3");

  // Without read permission.
  std::filesystem::remove(runtime);
  folders.WriteFile("program/RUNTIME.ERR", "53 Datei nicht gefunden\n");
  ui.boxes.clear();
  if (!RunUnprivileged({folders.root()}, [&] {
        std::filesystem::permissions(runtime, std::filesystem::perms::none);
        ReportRuntimeError(9999);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].prompt, "Datei RUNTIME.ERR nicht lesbar\n\nFehler : 9999");
        ui.boxes.clear();
      }))
    return;
}

TEST_F(ErrorReportTest, ControllerErrorTexts) {
  ErrFile("Eins\nZwei\r\n  Achse X|Endschalter  \nVier\n\nSechs\n");
  struct Case {
    int16_t code;
    int16_t lathe;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, ""},
      {3, 0, "Achse X\nEndschalter"},
      {2, 0, "Zwei"},
      {5, 0, "Unbekannter Fehler aufgetreten\n\nFehlercode : 5"},  // empty line
      {7, 0, "Unbekannter Fehler aufgetreten\n\nFehlercode : 7"},  // past the end
      {-3, 0, "Unbekannter Fehler aufgetreten\n\nFehlercode : -3"},
      // On a lathe X and Z change places: 1 reads line 4, 4 reads line 1.
      {1, -1, "Vier"},
      {4, -1, "Eins"},
      {2, -1, "Zwei"},
      {8, -1, "Unbekannter Fehler aufgetreten\n\nFehlercode : 11"},
      {11, -1, "Unbekannter Fehler aufgetreten\n\nFehlercode : 8"},
  };
  for (const Case& c : cases) {
    gMachineIsLathe = c.lathe;
    EXPECT_EQ(GetControllerErrorText(c.code), c.text) << c.code << " lathe " << c.lathe;
  }
  ErrFile("Eins\nZwei\n");
  gMachineIsLathe = 0;
  EXPECT_EQ(GetControllerErrorText(3), "Unbekannter Fehler aufgetreten\n\nFehlercode : 3");
}

TEST_F(ErrorReportTest, ControllerErrorWithoutTheFileNamesTheSwappedNumber) {
  gMachineIsLathe = -1;
  EXPECT_EQ(GetControllerErrorText(1), "Datei talvo75.err nicht gefunden\n\nFehlercode : 4");
}

TEST_F(ErrorReportTest, ReportControllerErrorDrainsSendsShowsAndClips) {
  ErrFile("Eins\nZwei\n");
  gManualWindowActive = -1;
  ReportControllerError(2);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Zwei");
  EXPECT_EQ(ui.boxes[0].flags, kMbIconExclamation);
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].text, "Zwei");
  EXPECT_EQ(sent[0].boxesBefore, 0u);
  EXPECT_EQ(link.calls, (std::vector<std::string>{"drain", "clip"}));
}

TEST_F(ErrorReportTest, StopsShowNothingButStillDrainAndClip) {
  gManualWindowActive = -1;
  for (int16_t code : {int16_t{0}, int16_t{-32768}, int16_t{-32767}}) {
    link.calls.clear();
    ReportControllerError(code);
    EXPECT_EQ(link.calls, (std::vector<std::string>{"drain", "clip"})) << code;
  }
  gManualWindowActive = 0;
  link.calls.clear();
  ReportControllerError(0);
  EXPECT_EQ(link.calls, std::vector<std::string>{"drain"});
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_TRUE(sent.empty());
}

TEST_F(ErrorReportTest, SwitchStatesAndTheCAxisServo) {
  link.switchText = "X-Achse: Endschalter\r\n";
  link.byte5 = 29;
  ReportControllerError(181);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "X-Achse: Endschalter\r\n");
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(link.calls, (std::vector<std::string>{"drain", "switches", "wait", "servo reset"}));

  // No switch text: no box, but the servo still gets its reset.
  link.switchText.clear();
  link.calls.clear();
  ui.boxes.clear();
  ReportControllerError(181);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(link.calls, (std::vector<std::string>{"drain", "switches", "wait", "servo reset"}));
  link.byte5 = 0;
  link.calls.clear();
  ReportControllerError(181);
  EXPECT_EQ(link.calls, (std::vector<std::string>{"drain", "switches"}));
}

TEST_F(ErrorReportTest, ShowStoreFullNamesTheFirstFullStore) {
  ShowStoreFullMessage();
  EXPECT_TRUE(ui.boxes.empty());
  gElementStoreHasRoom = 0;
  gProgramStoreHasRoom = 0;
  ShowStoreFullMessage();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Zeichnungsteilspeicher voll !!");
  EXPECT_EQ(ui.boxes[0].flags, kMbIconStop);
  EXPECT_EQ(sent.size(), 1u);
}

// The controller error file of the program folder: the texts other Parts quote
// and one line for every machine error the program raises.
TEST_F(ErrorReportTest, TheBuiltControllerErrorFile) {
  folders.CopyProgramDataFile("talvo75.err");
  for (int16_t code : {1, 2, 4, 18, 19, 20, 21, 22, 26, 33, 34, 35, 39, 45, 59, 64, 66, 77, 78, 81, 117, 118, 126,
                       140, 161, 174, 182, 192, 202, 220, 221, 238})
    EXPECT_EQ(GetControllerErrorText(code).find("Unbekannter Fehler"), std::string::npos) << code;
  EXPECT_EQ(GetControllerErrorText(35), "Zeitüberschreitung:\nDie Steuerung antwortet nicht.");
  gMachineIsLathe = -1;
  EXPECT_NE(GetControllerErrorText(1).find("Z-Achse"), std::string::npos);
  EXPECT_NE(GetControllerErrorText(4).find("X-Achse"), std::string::npos);
}

}  // namespace
