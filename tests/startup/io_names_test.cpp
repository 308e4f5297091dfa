// Input and relay names: resource defaults, the names of the settings, and
// the two files of the program folder, later layers winning.
#include <gtest/gtest.h>

#include "core/state.h"
#include "startup/io_names.h"
#include "startup/state.h"
#include "support/test_folders.h"

namespace {

class IoNamesTest : public ::testing::Test {
 protected:
  IoNamesTest() { ResetStartupState(); }
  ~IoNamesTest() override { ResetStartupState(); }
  TestFolders folders;
};

TEST_F(IoNamesTest, DefaultsWithoutSettingsOrFiles) {
  LoadDigitalInputTexts();
  LoadRelayNames();
  EXPECT_EQ(gStartup.relayNames, (std::array<std::string, 9>{"Steuerspannung", "Relais 2", "Relais 3", "Relais 4",
                                                     "Relais 5", "Netzspannung", "Relais 7", "Relais 8", ""}));
  EXPECT_EQ(gStartup.inputNames[0], "Digitaler Eingang 1");
  EXPECT_EQ(gStartup.inputNames[4], "Digitaler Eingang 5");
  EXPECT_EQ(gStartup.inputOpenTexts[2], "Warte bis Schalter 3 offen");
  EXPECT_EQ(gStartup.inputClosedTexts[4], "Warte bis Schalter 5 geschlossen");
}

TEST_F(IoNamesTest, FilesWinOverSettingsWhichWinOverDefaults) {
  gStartup.relayNameTexts[1] = "Aus den Einstellungen";
  gStartup.relayNameTexts[2] = "Pumpe";
  gStartup.inputNameTexts[3] = "Tür";
  // Relays: line 1 set, line 2 only blanks, line 9 beyond the eight relays.
  folders.WriteFile("program/TalvoRel.cfg", "  Spindel  \r\n   \r\nKühlung\r\n\r\n\r\n\r\n\r\nLicht\r\nNeun\r\n");
  LoadRelayNames();
  EXPECT_EQ(gStartup.relayNames[0], "Spindel");
  EXPECT_EQ(gStartup.relayNames[1], "Pumpe");
  EXPECT_EQ(gStartup.relayNames[2], "Kühlung");
  EXPECT_EQ(gStartup.relayNames[5], "Netzspannung");
  EXPECT_EQ(gStartup.relayNames[7], "Licht");
  EXPECT_EQ(gStartup.relayNames[8], "");

  LoadDigitalInputTexts();
  EXPECT_EQ(gStartup.inputNames[2], "Tür");
  EXPECT_EQ(gStartup.inputNames[1], "Digitaler Eingang 2");
}

TEST_F(IoNamesTest, InputFileGivesClosedThenOpenTextsWithLineBreaks) {
  // ANSI bytes, as an older editor writes them: "Tür|offen?" in Windows-1252.
  folders.WriteFile("program/talvodin.CFG",
                    "geschlossen 1\r\nT\xfcr|offen?\n\n   \nzu 3\nauf 3\n7\n8\n9\n10\nelf\n");
  LoadDigitalInputTexts();
  EXPECT_EQ(gStartup.inputClosedTexts[0], "geschlossen 1");
  EXPECT_EQ(gStartup.inputOpenTexts[0], "T\xc3\xbcr\r\noffen?");
  EXPECT_EQ(gStartup.inputClosedTexts[1], "Warte bis Schalter 2 geschlossen");
  EXPECT_EQ(gStartup.inputOpenTexts[1], "Warte bis Schalter 2 offen");
  EXPECT_EQ(gStartup.inputClosedTexts[2], "zu 3");
  EXPECT_EQ(gStartup.inputOpenTexts[2], "auf 3");
  EXPECT_EQ(gStartup.inputClosedTexts[4], "9");
  EXPECT_EQ(gStartup.inputOpenTexts[4], "10");
  // The input names are not in the file.
  EXPECT_EQ(gStartup.inputNames[0], "Digitaler Eingang 1");
}

TEST_F(IoNamesTest, BarsBecomeLineBreaks) {
  EXPECT_EQ(ConvertBarsToLineBreaks("a|b||c"), "a\r\nb\r\n\r\nc");
  EXPECT_EQ(ConvertBarsToLineBreaks("ohne"), "ohne");
}

}  // namespace
