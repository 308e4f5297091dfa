// The texts of the file and version information page: the file's columns,
// the machining time, the program version, the controller id and the
// controller's columns, capability list and firmware check.
#include <gtest/gtest.h>

#include "machine/diagnostics/file_info.h"

namespace {

// Feeds hand-filled records to the text functions and compares complete strings, lists and
// colours, with no window and no serial link involved. The page shows captions and values as two
// separate texts, so their lines pair up only by the number of line breaks, and a lost break
// shifts a value against its caption. For the controller texts, the feature flags choose between
// the older and the newest layout, and the version code or the board versions then fill it.
TEST(FileInfoTexts, DurationIsHoursMinutesSeconds) {
  // 3725 s is 1 h (3600) + 2 min (120) + 5 s. The fraction is dropped, not rounded, so 59.9 stays
  // at 59 and cannot show as 60. Hours do not roll over into days: 360000 s gives 100 Std.
  const std::pair<double, const char*> cases[] = {
      {0, "0 Std  0 Min  0 Sek  "},
      {3725, "1 Std  2 Min  5 Sek  "},
      {59.9, "0 Std  0 Min  59 Sek  "},
      {360000, "100 Std  0 Min  0 Sek  "},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(FormatDurationText(seconds), text) << seconds;
  EXPECT_EQ(MachiningTimeText(3725), "\nBearbeitungsstunden:\n       1 Std  2 Min  5 Sek  ");
}

TEST(FileInfoTexts, DrawingVersionNamesItsPlatform) {
  // The number is the version in hundredths and its sign marks the platform: -300 prints as 3.00
  // with Win 3.1x. For the positive values the border lies between 349 (MS-DOS) and 350 (Win 95);
  // zero falls on the MS-DOS side.
  const std::pair<int16_t, const char*> cases[] = {
      {750, "7.50 Win 95"}, {350, "3.50 Win 95"},   {349, "3.49 MS-DOS"},
      {300, "3.00 MS-DOS"}, {-300, "3.00 Win 3.1x"}, {0, "0.00 MS-DOS"},
  };
  for (const auto& [version, text] : cases) EXPECT_EQ(DrawingFormatVersionText(version), text) << version;
}

TEST(FileInfoTexts, ProgramVersionCarriesTheFirmwareNumber) {
  // The trailing 11.4 comes from neither argument. It equals the master version that passes the
  // program check in the newest-controller cases below.
  EXPECT_EQ(ProgramVersionLabel(2, 31), "2.31.11.4");
}

FileInfoSource Drawing() {
  FileInfoSource f;
  f.mode = 1;
  f.formatVersion = 350;
  // The page shows 10 parts for these counts: 13 - 2 deleted - 1. The extra one comes off in the
  // empty case too, where 1 - 0 - 1 gives 0.
  f.elementCount = 13;
  f.deletedElementCount = 2;
  // Expected as "Anna Müllerschönberg", 20 characters. The blanks go first and the cut comes
  // second: cutting first would spend two places on the leading blanks and end at "Müllerschönbe".
  // Counting UTF-8 bytes would also cut too early, as ü and ö take two each.
  f.creator = "  Anna Müllerschönberger-Huber  ";  // 30 characters, umlauts included
  f.createdDate = " 01.02.2008 ";
  f.changer = "Bernd";
  f.changedDate = "03.04.2008";
  // An empty print date still keeps its line, so the drawing's values end in two line breaks.
  f.printDate = "";
  f.cncLineCount = 99;
  return f;
}

TEST(FileInfoTexts, FileColumnsByMode) {
  struct Case {
    const char* name;
    FileInfoSource file;
    // Null means the captions are not compared, as for the empty drawing, which differs from the
    // first case in its part count alone.
    const char* captions;
    const char* values;
  };
  FileInfoSource empty = Drawing();
  empty.elementCount = 1;
  empty.deletedElementCount = 0;
  FileInfoSource cnc = Drawing();
  cnc.mode = 2;
  FileInfoSource neither = Drawing();
  neither.mode = 0;
  // Mode 1 gives the drawing columns and mode 2 the line count with creator and creation date.
  // Mode 0 keeps just those last two, so neither the changer nor the print date appears outside a
  // drawing.
  const Case cases[] = {
      {"drawing", Drawing(),
       "\nZeichnung Version :\nAnzahl Teile : \n\nErstellt von :\nErstellt am :\n\nGeändert von :\nGeändert am :\n\n"
       "Gedruckt am :",
       "\n3.50 Win 95\n10\n\nAnna Müllerschönberg\n01.02.2008\n\nBernd\n03.04.2008\n\n"},
      {"empty drawing", empty, nullptr, "\n3.50 Win 95\n0\n\nAnna Müllerschönberg\n01.02.2008\n\nBernd\n03.04.2008\n\n"},
      {"cnc text", cnc, "\nAnzahl Zeilen :\n\nBearbeiter :\nDatum :", "\n99\n\nAnna Müllerschönberg\n01.02.2008"},
      {"neither", neither, "\nBearbeiter :\nDatum :", "\nAnna Müllerschönberg\n01.02.2008"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TextColumns t = FileInformationColumns(c.file);
    if (c.captions) { EXPECT_EQ(t.captions, c.captions); }
    EXPECT_EQ(t.values, c.values);
  }
}

TEST(FileInfoTexts, ControllerIdFigureFromTheLow12Bits) {
  struct Case {
    std::array<uint8_t, 4> id;
    double figure;
  };
  // The figure depends on the low half of the third byte and the whole fourth: 0xF7, 0x40 reduces
  // to 0x740 and gives 128, and 0x540 gives 64. The match is exact, as 0x541 gives 0, and the
  // first two bytes have no influence.
  const Case cases[] = {
      {{0x00, 0x01, 0x07, 0x40}, 128}, {{0x00, 0x00, 0x05, 0x40}, 64}, {{0x00, 0x00, 0x05, 0x41}, 0},
      {{0x80, 0xFF, 0xF7, 0x40}, 128}, {{0xFF, 0xFF, 0xF5, 0x40}, 64}, {{0, 0, 0, 0}, 0},
  };
  // The bytes are cast to int because a uint8_t would be streamed as a character in the failure
  // message.
  for (const Case& c : cases) EXPECT_EQ(ZarnIdFigure(c.id), c.figure) << int(c.id[0]) << " " << int(c.id[3]);
}

TEST(FileInfoTexts, SlaveWordsShowVersionAndKind) {
  // The low byte is the major version, the low half of the high byte the minor, and the top four
  // bits the kind. 0x120B reads as 0x0B = 11, minor 2, kind 1: "11.2" on a C-axis slave. Kind 7
  // has no name here and shows its number. A zero word gives no text, although its kind bits alone
  // would read as an XYZ slave.
  const std::pair<uint16_t, const char*> cases[] = {
      {0, ""},
      {0x120B, "11.2  ( C-Achsen-Slave ) "},
      {0x0B0B, "11.11  ( XYZ-Achsen-Slave ) "},
      {0x2003, "3.0  ( Relais-Slave ) "},
      {0x3104, "4.1  ( U-Achsen-Slave ) "},
      {0x7104, "4.1  ( Slave 7 ) "},
  };
  for (const auto& [word, text] : cases) EXPECT_EQ(ZarnSlaveVersionText(word), text) << word;
}

// Older controllers: the version, the model and the capability list by code.
TEST(FileInfoTexts, OlderControllerColumnsAndCapabilities) {
  struct Case {
    int16_t code;
    const char* value;
    std::vector<std::string> list;
    // Separate from the list being filled: codes 0 and 750 give entries that stay hidden.
    bool listVisible;
  };
  // The code is the version in hundredths, so 107 prints as 1.07. The interface number is looked
  // up rather than computed, as 221 belongs to interface 13. Code 0 leaves the version blank but
  // still names interface 1, while -1 stands for no known controller and yields no entries.
  const Case cases[] = {
      {-1, "\n\n Unbekannt", {}, false},
      {0, "\n\n  (Zarn-Interface 1)", {"Standard"}, false},
      {101, "\n\n1.01  (Zarn-Interface 1)", {"Standard"}, true},
      {107, "\n\n1.07  (Zarn-Interface 7)", {"Standard", "4. Achse", "Tiefenregelung", "Schrittkontrolle"}, true},
      {108, "\n\n1.08  (Zarn-Interface 8)", {"Converter"}, true},
      {111,
       "\n\n1.11  (Zarn-Interface 11)",
       {"Standard", "4. Achse", "Tiefenregelung", "Extrem langsame Bewegungen", "Spezielles Abtasten"},
       true},
      {221,
       "\n\n2.21  (Zarn-Interface 13)",
       {"Standard", "4. Achse", "Tiefenregelung", "Spooler", "Optimiertes Abtasten", "Variable Endschalter",
        "Externer Takt U-Achse"},
       true},
      {113, "\n\n1.13  (Unbekannt)", {"Unbekannt"}, true},
      {300, "\n\n3.00  (Unbekannt)", {"Unbekannt"}, true},
      {750, "\n\n7.50  (Unbekannt)", {"Unbekannt"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ZarnVersions v;
    v.versionCode = c.code;
    // Flags other than the newest generation's lead to the older layout. They are zero for each
    // case, so the differing lists can come from the version code alone.
    v.featureFlags = 0;
    const ControllerVersionView view = ControllerVersionTexts(v);
    EXPECT_EQ(view.columns.captions, "\n\nController Version :");
    EXPECT_EQ(view.columns.values, c.value);
    EXPECT_EQ(view.capabilities, c.list);
    EXPECT_EQ(view.listVisible, c.listVisible);
    EXPECT_EQ(view.firmwareText, "");
    EXPECT_EQ(view.firmwareColour, LabelColour::kNone);
    // An older controller gets no firmware check, so this yellow text stands even beside a
    // recognised version.
    EXPECT_EQ(view.matchText, "Keine Maschine/ Steuerung gefunden.");
    EXPECT_EQ(view.matchColour, LabelColour::kYellow);
  }
}

// Twelve lines, the first one empty. The values put a blank beside "Versionen", then give the
// interface, the master and one line per slave.
constexpr const char* kNewestCaptions =
    "\nVersionen\n -> Interface:\n -> Software Master:\n -> Software Slave 0:\n -> Software Slave 1:\n"
    " -> Software Slave 2:\n -> Software Slave 3:\n -> Software Slave 4:\n -> Software Slave 5:\n"
    " -> Software Slave 6:\n -> Software Slave 7:";

// The newest generation: the boards' versions and the firmware check colours.
TEST(FileInfoTexts, NewestControllerColumnsAndFirmwareCheck) {
  struct Case {
    const char* name;
    uint8_t master;
    std::array<uint16_t, 8> slaves;
    const char* values;
    const char* firmware;
    LabelColour firmwareColour;
    const char* match;
    LabelColour matchColour;
  };
  // The boards fit when the slaves share the master's major version: in the third case 3.0 and 3.1
  // go with master 3.4, and the zero word between them is skipped. The program is compared only
  // after the boards fit, so the second case, with slave major 3 under master 11, keeps the yellow
  // text. Absent slaves still contribute their line breaks.
  const Case cases[] = {
      {"all fit, program fits", 11, {}, "\n\n5.00\n11.4   (2.0) (128)\n\n\n\n\n\n\n\n\n",
       "Firmware-Version O.K.!", LabelColour::kGreen, "talvo75-Version und Firmware-Version stimmen überein!",
       LabelColour::kGreen},
      {"slave of another master", 11, {0x010B, 0x1203}, "\n\n5.00\n11.4   (2.0) (128)\n11.1  ( XYZ-Achsen-Slave ) \n"
       "3.2  ( C-Achsen-Slave ) \n\n\n\n\n\n\n",
       "Firmware-Version NICHT O.K.!", LabelColour::kRed, "Keine Maschine/ Steuerung gefunden.", LabelColour::kYellow},
      {"boards fit, program does not", 3, {0x0003, 0, 0x2103}, "\n\n5.00\n3.4   (2.0) (128)\n3.0  ( XYZ-Achsen-Slave ) \n\n"
       "3.1  ( Relais-Slave ) \n\n\n\n\n\n",
       "Firmware-Version O.K.!", LabelColour::kGreen, "talvo75-Version und Firmware-Version stimmen NICHT überein!",
       LabelColour::kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZarnVersions v;
    // The interface line does not print this code: it shows 5.00, from interfaceMajor, and not
    // 5.12.
    v.versionCode = 512;
    v.featureFlags = 0x3E83;
    v.interfaceMajor = 5;
    v.master = {c.master, 4};
    v.hardware = {2, 0};
    v.slaves = c.slaves;
    v.idFigure = 128;
    const ControllerVersionView view = ControllerVersionTexts(v);
    EXPECT_EQ(view.columns.captions, kNewestCaptions);
    EXPECT_EQ(view.columns.values, c.values);
    EXPECT_EQ(view.firmwareText, c.firmware);
    EXPECT_EQ(view.firmwareColour, c.firmwareColour);
    EXPECT_EQ(view.matchText, c.match);
    EXPECT_EQ(view.matchColour, c.matchColour);
    EXPECT_TRUE(view.capabilities.empty());
    EXPECT_FALSE(view.listVisible);
  }
}

TEST(FileInfoTexts, NewestControllerWithoutACompleteVersionShowsOnlyTheCaption) {
  ZarnVersions v;
  // The newest flags with code 0 produce a caption of their own with one leading line break, not
  // two. The master 11.4 set below would pass the program check, yet the result stays yellow
  // because no check is made.
  v.versionCode = 0;
  v.featureFlags = 0x3E83;
  v.master = {11, 4};
  const ControllerVersionView view = ControllerVersionTexts(v);
  EXPECT_EQ(view.columns.captions, "\nController Version :");
  EXPECT_EQ(view.columns.values, "");
  EXPECT_EQ(view.firmwareText, "");
  EXPECT_EQ(view.matchText, "Keine Maschine/ Steuerung gefunden.");
  EXPECT_EQ(view.matchColour, LabelColour::kYellow);
}

}  // namespace
