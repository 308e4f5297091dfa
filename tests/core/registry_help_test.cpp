// The network names from the registry stand-in, and the help wrappers through
// a recording viewer.
#include <gtest/gtest.h>

#include "core/services/registry_help.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "platform/registry.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"
#include "support/test_ports.h"

namespace {

// Puts an in-memory store behind the registry port and a recording viewer behind the help port,
// then calls the core functions that reach the system through those ports. Each replacement is
// installed on construction and the default put back on destruction, because the ports outlive a
// single test. Two tests install no replacement and check what the defaults answer, so they depend
// on that restoring.
class RegistryTest : public ::testing::Test {
 protected:
  RegistryTest() { RegistryPort().Install(&store); }
  ~RegistryTest() override { RegistryPort().Install(&DefaultTestPorts().registry); }
  RegistryStore store;
};

TEST_F(RegistryTest, WithoutTheKeyBothNamesAreEmpty) {
  // Both names start with text, so an empty result proves that the call overwrote them.
  std::string computer = "alt", group = "alt";
  ReadNetworkComputerName(computer, group);
  EXPECT_EQ(computer, "");
  EXPECT_EQ(group, "");
  // Presence is answered as -1 and absence as 0.
  EXPECT_EQ(RegistryKeyExists(kHkeyLocalMachine, kNetworkNamesKey), 0);
}

TEST_F(RegistryTest, StringValuesLoseTheirZeroAndTheSpareBlank) {
  store.SetStringValue(kHkeyLocalMachine, kNetworkNamesKey, "ComputerName", "WERKSTATT");
  // The blank and tab at the end are trimmed from the name read back, while the blank inside
  // "HALLE 2" stays.
  store.SetStringValue(kHkeyLocalMachine, kNetworkNamesKey, "WorkGroup", "HALLE 2 \t");
  RegistryVariant v;
  // Nine letters, the zero and the blank make the 11 characters expected below.
  ASSERT_EQ(ReadRegistryValue(kHkeyLocalMachine, kNetworkNamesKey, "ComputerName", v), -1);
  // As read: the text, its terminating zero and one blank.
  EXPECT_EQ(std::get<std::string>(v), std::string("WERKSTATT\0 ", 11));
  std::string computer, group;
  ReadNetworkComputerName(computer, group);
  EXPECT_EQ(computer, "WERKSTATT");
  EXPECT_EQ(group, "HALLE 2");
  // Key and value names compare without case.
  EXPECT_EQ(RegistryKeyExists(kHkeyLocalMachine, "system\\currentcontrolset\\services\\vxd\\vnetsup"), -1);
  EXPECT_EQ(ReadRegistryValue(kHkeyLocalMachine, kNetworkNamesKey, "computername", v), -1);
  // Each key opened by a read has to be closed again.
  EXPECT_EQ(store.OpenKeyCount(), 0u);
}

TEST_F(RegistryTest, OtherTypesAndFailures) {
  store.SetValue(kHkeyLocalMachine, kNetworkNamesKey, "ComputerName", kRegBinary, {1, 2, 3});
  // The bytes are little-endian: 0x10, 0x27, 0, 0 is 0x2710, which is 10000.
  store.SetValue(kHkeyLocalMachine, kNetworkNamesKey, "Count", kRegDword, {0x10, 0x27, 0, 0});
  RegistryVariant v = std::string("vorher");
  // A binary value succeeds and leaves the output as it was.
  EXPECT_EQ(ReadRegistryValue(kHkeyLocalMachine, kNetworkNamesKey, "ComputerName", v), -1);
  EXPECT_EQ(std::get<std::string>(v), "vorher");
  EXPECT_EQ(ReadRegistryValue(kHkeyLocalMachine, kNetworkNamesKey, "Count", v), -1);
  EXPECT_EQ(std::get<int32_t>(v), 10000);
  // A missing value, a missing key and a root without the key all answer 0.
  EXPECT_EQ(ReadRegistryValue(kHkeyLocalMachine, kNetworkNamesKey, "Missing", v), 0);
  EXPECT_EQ(ReadRegistryValue(kHkeyLocalMachine, "Software\\Nirgends", "ComputerName", v), 0);
  EXPECT_EQ(ReadRegistryValue(0x80000001u, kNetworkNamesKey, "Count", v), 0);
  // A binary computer name gives an empty name.
  std::string computer = "x", group = "x";
  ReadNetworkComputerName(computer, group);
  EXPECT_EQ(computer, "");
  EXPECT_EQ(group, "");
  // The failed reads must not leave a key open either.
  EXPECT_EQ(store.OpenKeyCount(), 0u);
}

TEST(RegistryDefault, AnswersTheHostNameAndAnEmptyWorkgroup) {
  std::string computer, group = "x";
  ReadNetworkComputerName(computer, group);
  EXPECT_EQ(computer, GetHostName());
  EXPECT_FALSE(computer.empty());
  EXPECT_EQ(group, "");
}

class RecordingHelp final : public HelpViewer {
 public:
  RecordingHelp() { HelpViewerPort().Install(this); }
  ~RecordingHelp() override { HelpViewerPort().Install(&DefaultTestPorts().help); }
  void HtmlHelp(const std::string& fileAndWindow, int32_t command, int32_t data) override {
    // The part before '>' is the file and the part after it the window. Without a '>' both would
    // hold the whole string, since npos + 1 wraps to 0.
    const size_t gt = fileAndWindow.find('>');
    calls.push_back({fileAndWindow.substr(0, gt), fileAndWindow.substr(gt + 1), command, data});
  }
  struct Call {
    std::string file, window;
    int32_t command, data;
  };
  std::vector<Call> calls;
};

TEST(Help, ContentsAndTopicsOfTheOneHelpFile) {
  TestFolders folders;
  RecordingHelp help;
  const std::string file = folders.program() + "/talvo75_Steuerungen.chm";
  EXPECT_EQ(GetHelpFilePath(1), file);
  // The file number makes no difference here: 1 and 2 lead to the same path.
  EXPECT_EQ(GetHelpFilePath(2), GetHelpFilePath(1));
  // The contents call passes 0 as its data, while the topic calls pass the topic number under the
  // context command.
  ShowHelpContents(1);
  ShowHelpTopic(9400, 1);
  ShowHelpTopic(1063, 2);
  ASSERT_EQ(help.calls.size(), 3u);
  for (const auto& c : help.calls) {
    EXPECT_EQ(c.file, file);
    EXPECT_EQ(c.window, "Hilfe talvo6");
  }
  EXPECT_EQ(help.calls[0].command, kHelpDisplayToc);
  EXPECT_EQ(help.calls[0].data, 0);
  EXPECT_EQ(help.calls[1].command, kHelpContext);
  EXPECT_EQ(help.calls[1].data, 9400);
  EXPECT_EQ(help.calls[2].data, 1063);
}

TEST(Help, WithoutAHelpFileTheDefaultSaysSo) {
  ResetCoreState();
  TestFolders folders;
  // No recording viewer is installed in this test, so the call reaches the default one, which
  // reports through the message box recorded here.
  RecordingUi ui;
  ShowHelpTopic(9800, 1);
  ASSERT_EQ(ui.boxes.size(), 1u);
  // The message says where the file is looked for: in the program folder.
  EXPECT_EQ(ui.boxes[0].prompt, "Die Hilfedatei talvo75_Steuerungen.chm ist nicht installiert.\nSie wird hier gesucht:\n" +
                                    folders.program() + "/talvo75_Steuerungen.chm");
  EXPECT_EQ(ui.boxes[0].flags, kMbIconInformation);
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Hinweis");
}

}  // namespace
