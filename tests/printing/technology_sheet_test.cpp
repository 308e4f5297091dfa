// The technology sheet's lines and its print into the recording printer.
#include <gtest/gtest.h>

#include <algorithm>

#include "cam/techno/state.h"
#include "core/ports.h"
#include "core/records/techno_record.h"
#include "core/state.h"
#include "core/techno_state.h"
#include "machine/settings_names.h"
#include "platform/machining_records.h"
#include "platform/richtext/rich_text_lines.h"
#include "print_fixture.h"
#include "printing/technology_sheet.h"
#include "startup/state.h"
#include "support/test_ports.h"

namespace {

// Checks the technology sheet as text lines, mostly by filling global machine state and one record
// by hand and comparing whole lines or line starts. Each test starts from empty tables with lathe,
// tool changer and depth control switched off, then sets just what its case needs before
// formatting. The database is replaced by a one-row lookup that answers a single id and is
// installed through a global. Printing goes through the recording printer, whose log shows whether
// anything was sent.
class OneRow final : public MachiningRecordLookup {
 public:
  int32_t id = 7;
  MachiningRecordRow row;
  bool FindById(int32_t wanted, MachiningRecordRow& out) override {
    if (wanted != id) return false;
    out = row;
    return true;
  }
};

class TechnologySheetTest : public PrintTest {
 protected:
  // Both counts start at 1 because the tests fill the tables from index 1, so 1 means an empty
  // table. The technology table is wiped here, whereas for the additional technologies this code
  // resets just the count.
  void SetUp() override {
    PrintTest::SetUp();
    gTechnoTable.assign(100, TechnoRecord{});
    gTechnoCount = 1;
    gAddTechnoCount = 1;
    gDepthControlMounted = 0;
    gToolChangerOn = 0;
    gLatheMode = 0;
  }
  void TearDown() override {
    // The lookup hangs on a global and would otherwise answer the next test's database ids.
    gMachiningRecordset.reset();
    PrintTest::TearDown();
  }
  // A milling technology in use.
  static TechnoRecord Milling(int16_t number, int16_t layer, int16_t kind, int16_t correction) {
    // 255 in a relay field means no relay, since a cleared bit selects one. The id -1 does not
    // match the row of OneRow, so no database lines appear unless a test sets another id.
    TechnoRecord t;
    t.number = number;
    t.layer = layer;
    t.sortKey = number;
    t.machiningKind = kind;
    t.pathCorrection = correction;
    t.relaysBefore = t.relaysAfter = 255;
    t.intervalRelaysBefore = t.intervalRelaysAfter = t.dosingRelays = t.suctionRelays = 255;
    t.databaseRecordId = -1;
    t.slotState = kSlotInUse;
    return t;
  }
  // The count doubles as the next free index: the first record lands at 1 and the count becomes 2.
  // The table holds 100 entries, so at most 99 can be added.
  void Add(const TechnoRecord& t) { gTechnoTable[static_cast<size_t>(gTechnoCount++)] = t; }
  // Compares the whole line, so spacing and an empty value after the label count too.
  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // Finds a label whatever value follows it, which is what a check for a missing line needs. rfind
  // from position 0 matches at the start of the line and nowhere else.
  static bool HasPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  }
};

TEST_F(TechnologySheetTest, AClosedPathOutside) {
  const auto lines = FormatTechnologyLines(Milling(5, 2, 1, 2), 1);
  // Stops the test before the indexed reads below could run past the end.
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "Nummer :   5");
  EXPECT_EQ(lines[1], "Layer :   2");
  EXPECT_EQ(lines[2], "Frästeil : 1");
  EXPECT_EQ(lines[3], "Bearbeitung :  Bahn geschlossen");
  EXPECT_EQ(lines[4], "Bahnkorrektur :  Außen");
}

// The same codes read differently by zone and number: kind 1 with correction 1 gives "Invers" and
// "Automatisch" for number 1200 in zone 0, but "Senkrecht zum Schnitt" and "Negativform" for
// number 3 in zone 1.
TEST_F(TechnologySheetTest, MachiningKindTexts) {
  struct Case {
    int16_t zone, number, kind, correction;
    const char *machining, *correctionText;
  } cases[] = {
      {0, 5, 3, 1, "  Bahn offen", "  Links"},   {0, 5, 7, 4, "  Einzelteil", "  Tiefloch außen"},
      {0, 0, 9, 2, "  Einzelteil/Bahn", "  Außen"}, {0, 1200, 1, 1, "  Invers", "  Automatisch"},
      {1, 3, 1, 1, "  Senkrecht zum Schnitt", "  Negativform"},
      {2, 3, 2, 0, "  Winkel-Methode", "  Positivform"},
  };
  for (const Case& c : cases) {
    TechnoRecord t = Milling(c.number, 1, c.kind, c.correction);
    t.targetKind = c.zone;
    std::string m, r;
    GetMachiningKindTexts(t, m, r);
    EXPECT_EQ(m, c.machining) << c.zone << " " << c.number << " " << c.kind;
    EXPECT_EQ(r, c.correctionText) << c.zone << " " << c.number << " " << c.kind;
  }
}

TEST_F(TechnologySheetTest, RelayAndInputLists) {
  // Relay masks are active low: 0xFE has bit 0 clear and lists relay 1; 0xD6 (1101 0110) has bits
  // 0, 3 and 5 clear and lists 1 4 6.
  EXPECT_EQ(RelayListText(static_cast<int16_t>(0xFE)), " 1");
  EXPECT_EQ(RelayListText(255), "");
  EXPECT_EQ(RelayListText(static_cast<int16_t>(0xD6)), " 1 4 6");
  // Input masks work the other way round, with set bits listed: 0x13 has bits 0, 1 and 4 set,
  // giving 1 2 5.
  EXPECT_EQ(InputListText(0x13), " 1 2 5");
  EXPECT_EQ(MmValueText(1250), " 12.50");
  const auto lines = FormatTechnologyLines(Milling(5, 2, 1, 2), 1);
  EXPECT_TRUE(Has(lines, "Relais vorher :"));
  EXPECT_TRUE(Has(lines, "Relais nachher :"));
}

TEST_F(TechnologySheetTest, DatabaseLinesOnlyForAFoundRecord) {
  auto lookup = std::make_unique<OneRow>();
  // Taken before the move, as the global owns the lookup afterwards. The pointer stays valid until
  // TearDown and lets the test change the row in place.
  OneRow* row = lookup.get();
  row->row = {"Alu", 27000, "3", "trocken"};
  gMachiningRecordset = std::move(lookup);
  TechnoRecord t = Milling(5, 1, 1, 1);
  // The lookup knows id 7, so 8 is a failed search and the database lines must be left out.
  t.databaseRecordId = 8;
  EXPECT_FALSE(HasPrefix(FormatTechnologyLines(t, 1), "BAE-Typ"));
  t.databaseRecordId = 7;
  auto lines = FormatTechnologyLines(t, 1);
  EXPECT_TRUE(Has(lines, "Material :  Alu"));
  EXPECT_TRUE(Has(lines, "BAE-Typ :  Metabo"));
  EXPECT_TRUE(Has(lines, "Drehstufe :  3"));
  EXPECT_TRUE(Has(lines, "Bemerkung :  trocken"));
  // One above 27000 switches the type text and leaves the speed step empty, although the row still
  // holds "3". The lines must be formatted again, because the earlier ones were built from a copy
  // of the row.
  row->row.rpm = 27001;
  lines = FormatTechnologyLines(t, 1);
  EXPECT_TRUE(Has(lines, "BAE-Typ :  SF-Spindel"));
  EXPECT_TRUE(Has(lines, "Drehstufe :  "));
}

TEST_F(TechnologySheetTest, StlBlocksAndTheirForms) {
  TechnoRecord t = Milling(0, 1, 0, 1);
  t.targetKind = 3;
  t.stlFormFlags = 1;
  t.stlRoughStrategy = 2;
  // Lengths are in 1/100 mm. The expected values equal the tool radius divided by each setting:
  // 300 / 3 = 100 prints as 1.00, and 300 / 2 = 150 prints as 1.50.
  t.toolDiameter = 600;
  t.stlRoughStepDivider = 3;
  t.stlRoughPathSpacing = 2;
  t.zZeroShift = 150;
  auto lines = FormatTechnologyLines(t, 1);
  EXPECT_TRUE(Has(lines, "Bearbeitung :  Negativform"));
  EXPECT_TRUE(Has(lines, "     Strategie :Überkreuzt"));
  EXPECT_TRUE(Has(lines, "     Länge der Verfahrschritte : 1.00"));
  EXPECT_TRUE(Has(lines, "     Abstand Fräsbahnen : 1.50"));
  EXPECT_TRUE(Has(lines, "Z-Nullpunkt verschieben : 1.50"));
  EXPECT_TRUE(Has(lines, "     Keine Parameter angegeben"));
  // The record does carry a path correction of 1, yet target kind 3 prints no such line.
  EXPECT_FALSE(HasPrefix(lines, "Bahnkorrektur"));
  t.stlFormFlags = 0;
  EXPECT_TRUE(Has(FormatTechnologyLines(t, 1), "Bearbeitung :  Positivform"));
}

TEST_F(TechnologySheetTest, ThreadTurningHasItsPitchAndNoDividing) {
  gLatheMode = 1;
  TechnoRecord t = Milling(5, 1, 16, 0);
  t.threadPitch = 150;
  const auto lines = FormatTechnologyLines(t, 1);
  EXPECT_TRUE(Has(lines, "Steigung : 1.50")) << lines.size();
  EXPECT_FALSE(HasPrefix(lines, "Werkzeugdurchmesser"));
  EXPECT_FALSE(HasPrefix(lines, "Einstellung zum Teilen"));
  // Lathe mode is still on here, so it is the machining kind 16, not the mode, that drops the
  // dividing line above.
  EXPECT_TRUE(HasPrefix(FormatTechnologyLines(Milling(5, 1, 1, 1), 1), "Einstellung zum Teilen"));
}

TEST_F(TechnologySheetTest, DepthControlAndAdditionalTechnologiesOnlyWhenMounted) {
  gAddTechnoTable[1] = AddTechnoRecord{};
  // The number 5 ties this entry to the technology formatted below. Index 1 with a count of 2
  // follows the same counting from 1 as the main table.
  gAddTechnoTable[1].technoNumber = 5;
  gAddTechnoTable[1].flags = 2;
  // 0xFD has bit 1 clear, hence "Relais an Position : 2"; the 255 below leaves its list empty.
  gAddTechnoTable[1].relaysAtPosition = static_cast<int16_t>(0xFD);
  gAddTechnoTable[1].relaysAfterWait = 255;
  gAddTechnoTable[1].waitTime = 4;
  gAddTechnoCount = 2;
  // The matching entry already exists at this point, so its absence from the lines comes from the
  // depth control not being mounted.
  auto lines = FormatTechnologyLines(Milling(5, 1, 1, 1), 1);
  EXPECT_FALSE(HasPrefix(lines, "Tiefenregelung"));
  EXPECT_FALSE(Has(lines, "Zusatztechnologie"));
  gDepthControlMounted = -1;
  lines = FormatTechnologyLines(Milling(5, 1, 1, 1), 1);
  EXPECT_TRUE(Has(lines, "Tiefenregelung : Aus"));
  EXPECT_TRUE(Has(lines, "Zusatztechnologie"));
  EXPECT_TRUE(Has(lines, "Relais an Position : 2"));
  EXPECT_TRUE(Has(lines, "Wartezeit : 4"));
  EXPECT_TRUE(Has(lines, "Relais nach Wartezeit :"));
}

TEST_F(TechnologySheetTest, TheSheetInMachiningOrderOrNothing) {
  // With no technology in the table the print reports false and must not touch the printer at all,
  // not even to open a job.
  EXPECT_TRUE(TechnologySheetLines().empty());
  EXPECT_FALSE(PrintTechnologySheet(printer, true));
  EXPECT_TRUE(printer.log.calls.empty());
  // Added as 7, 3, 2 so that table order and sheet order differ. Milling uses the number as sort
  // key, which puts 2 first; the freed slot 3 must be skipped.
  Add(Milling(7, 1, 1, 1));
  TechnoRecord removed = Milling(3, 1, 1, 1);
  removed.slotState = kSlotFree;
  Add(removed);
  Add(Milling(2, 1, 2, 0));
  const auto lines = TechnologySheetLines();
  EXPECT_EQ(lines[0], "Nummer :   2");
  const auto second = std::find(lines.begin(), lines.end(), "Nummer :   7");
  ASSERT_NE(second, lines.end());
  // An empty line closes each record's block, so one stands before the second record and another
  // ends the sheet.
  EXPECT_EQ(*(second - 1), "");
  EXPECT_EQ(lines.back(), "");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Nummer :   3"), 0);
}

}  // namespace
