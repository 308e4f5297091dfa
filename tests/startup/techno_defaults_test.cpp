// The three technology defaults: factory values, their files, the length
// check and the normalisation of the helix and overlap fields.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "core/records/byte_io.h"
#include "core/services/ui_services.h"
#include "core/state.h"
#include "core/techno_state.h"
#include "startup/state.h"
#include "startup/techno_defaults.h"
#include "startup/techno_state.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"

namespace {

namespace fs = std::filesystem;

// The default records are globals shared by all tests of the program, so they are reset before and
// after each one. The folders member already exists when the constructor body runs.
class TechnoDefaultsTest : public ::testing::Test {
 protected:
  TechnoDefaultsTest() {
    ResetStartupState();
    ResetCoreState();
  }
  ~TechnoDefaultsTest() override {
    ResetStartupState();
    ResetCoreState();
  }
  // A file of the record with a few fields changed.
  void WriteDefault(int16_t index, const TechnoRecord& record) {
    // Writes into the program folder whatever TechnoDefaultsPath returns: only the file name is
    // taken from it, because the path itself moves to the user's folder once a copy is saved
    // there.
    std::string bytes(TechnoRecord::kSize, '\0');
    EncodeRecord(record, reinterpret_cast<uint8_t*>(bytes.data()));
    folders.WriteFile("program/" + fs::path(TechnoDefaultsPath(index)).filename().string(), bytes);
  }
  TestFolders folders;
};

TEST_F(TechnoDefaultsTest, WithoutFilesTheRecordsHoldTheFactoryValues) {
  LoadAllTechnoDefaults();
  for (const TechnoRecord* t : {&gTechnoDefaultMill, &gTechnoDefaultStlMill, &gTechnoDefaultStlTurn}) {
    EXPECT_EQ(t->feedWhole, 5);
    EXPECT_EQ(t->relaysBefore, 223);
    EXPECT_EQ(t->relaysAfter, 223);
    EXPECT_EQ(t->intervalRelaysBefore, 255);
    EXPECT_EQ(t->dosingRelays, 255);
    EXPECT_EQ(t->safetyDistance, 500);
    EXPECT_EQ(t->uAxisRpm, 250);
    EXPECT_EQ(t->uOffset, 1);
    EXPECT_EQ(t->overlapFactor, 5000);
    EXPECT_EQ(t->databaseRecordId, -1);
    EXPECT_EQ(t->feed, 5.0f);
    EXPECT_EQ(t->suctionRelays, 255);
    EXPECT_EQ(t->helixOn, 0);
    EXPECT_EQ(t->helixRadiusPercent, 100);
    EXPECT_EQ(t->machiningUnit, 5);
  }
  // The kinds part here: both milling records have flag 1, turning has 0.
  EXPECT_EQ(gTechnoDefaultMill.millingFlags, 1);
  EXPECT_EQ(gTechnoDefaultStlMill.millingFlags, 1);
  EXPECT_EQ(gTechnoDefaultStlTurn.millingFlags, 0);
  EXPECT_EQ(gTechnoDefaultStlMill.stlFinishStrategy, 2);
  EXPECT_EQ(gTechnoDefaultStlTurn.firstStepDepth, 1000);
  EXPECT_EQ(gTechnoDefaultStlTurn.stlFinishFeed, 5.0f);
  EXPECT_EQ(gTechnoDefaultStlTurn.stlCylinderDiameter, 2000);
  EXPECT_EQ(gAddTechnoDefault.technoNumber, 1);
  EXPECT_EQ(gAddTechnoDefault.relaysAtPosition, 255);
  EXPECT_EQ(gAddTechnoDefault.relaysAfterWait, 255);
  // No file is created by loading.
  EXPECT_FALSE(fs::exists(TechnoDefaultsPath(0)));
}

TEST_F(TechnoDefaultsTest, SavedRecordComesBackButForTheNormalisedFields) {
  LoadAllTechnoDefaults();
  // Helix on (-1) with 50 percent is valid for milling and must survive the round trip; the
  // overlap of 40 must not, as loading puts it back to 5000.
  TechnoRecord t = gTechnoDefaultMill;
  t.toolDiameter = 600;
  t.totalDepth = 300;
  t.feed = 12.5f;
  t.overlapFactor = 40;
  t.helixOn = -1;
  t.helixRadiusPercent = 50;
  t.further188 = {1, 2, 3, 4};
  ASSERT_TRUE(SaveTechnoDefaults(kTechnoDefaultMill, t));
  EXPECT_EQ(fs::file_size(TechnoDefaultsPath(kTechnoDefaultMill)), 192u);
  EXPECT_EQ(fs::path(TechnoDefaultsPath(kTechnoDefaultMill)).filename(), "talvo750.tec");

  // Blanked so that what is compared below has to come from the load.
  gTechnoDefaultMill = TechnoRecord{};
  LoadAllTechnoDefaults();
  TechnoRecord expected = t;
  expected.overlapFactor = 5000;
  // Comparing the encoded records covers the fields without an expectation of their own, such as
  // further188.
  std::array<uint8_t, 192> a{}, b{};
  EncodeRecord(gTechnoDefaultMill, a.data());
  EncodeRecord(expected, b.data());
  EXPECT_EQ(a, b);
}

// Reading takes the user's copy if there is one and the shipped file otherwise, while writing goes
// to the user's folder. So the read path of index 1 changes with the first save, and the loaded
// distance goes from 700 to 900.
TEST_F(TechnoDefaultsTest, TheUsersCopyIsWrittenApartAndReadBeforeTheShippedOne) {
  TechnoRecord shipped;
  shipped.safetyDistance = 700;
  WriteDefault(kTechnoDefaultStlMill, shipped);
  const std::string shippedPath = folders.program() + "/talvo751.tec";
  const std::string shippedBytes = ReadWholeFile(shippedPath);
  LoadAllTechnoDefaults();
  EXPECT_EQ(gTechnoDefaultStlMill.safetyDistance, 700);
  EXPECT_EQ(TechnoDefaultsPath(kTechnoDefaultStlMill), shippedPath);

  TechnoRecord own = gTechnoDefaultStlMill;
  own.safetyDistance = 900;
  ASSERT_TRUE(SaveTechnoDefaults(kTechnoDefaultStlMill, own));
  const std::string ownPath = TechnoDefaultsPath(kTechnoDefaultStlMill, TechnoDefaultsUse::kWrite);
  // rfind with position 0 matches only at the start, so this checks that the path begins with the
  // user's folder.
  EXPECT_EQ(ownPath.rfind(folders.user() + "/", 0), 0u) << ownPath;
  EXPECT_EQ(fs::file_size(ownPath), 192u);
  EXPECT_EQ(ReadWholeFile(shippedPath), shippedBytes);
  EXPECT_EQ(TechnoDefaultsPath(kTechnoDefaultStlMill), ownPath);
  LoadAllTechnoDefaults();
  EXPECT_EQ(gTechnoDefaultStlMill.safetyDistance, 900);
  // The other indexes still come from the program folder.
  EXPECT_EQ(TechnoDefaultsPath(kTechnoDefaultMill), folders.program() + "/talvo750.tec");
}

TEST_F(TechnoDefaultsTest, HelixFieldsAreNormalisedByKind) {
  struct Case {
    int16_t index, helix, percent, expectedHelix, expectedPercent;
  };
  // Milling keeps a helix of -1 and turns 3 into 0 with 100 percent. A percentage of 10 is still
  // accepted, while 5 and 101 become 100. Both STL kinds end at 0 and 100 even with values that
  // milling would keep.
  const Case kCases[] = {
      {kTechnoDefaultMill, -1, 50, -1, 50},  {kTechnoDefaultMill, -1, 5, -1, 100},
      {kTechnoDefaultMill, 0, 101, 0, 100},  {kTechnoDefaultMill, 3, 50, 0, 100},
      {kTechnoDefaultMill, -1, 10, -1, 10},  {kTechnoDefaultStlMill, -1, 50, 0, 100},
      {kTechnoDefaultStlTurn, -1, 50, 0, 100},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "index " << c.index << " helix " << c.helix << " percent " << c.percent);
    TechnoRecord t;
    t.helixOn = c.helix;
    t.helixRadiusPercent = c.percent;
    WriteDefault(c.index, t);
    // A fresh record for each case, so nothing carries over from the one before.
    TechnoRecord loaded;
    LoadTechnoDefaults(c.index, loaded);
    EXPECT_EQ(loaded.helixOn, c.expectedHelix);
    EXPECT_EQ(loaded.helixRadiusPercent, c.expectedPercent);
    EXPECT_EQ(loaded.overlapFactor, 5000);
  }
}

TEST_F(TechnoDefaultsTest, FileOfAnotherLengthIsDeletedAndReportedOnce) {
  RecordingUi ui;
  WriteDefault(kTechnoDefaultMill, TechnoRecord{});
  // One byte too short and one too long around the 192 of a record. The 0x7f filler would show up
  // in the fields checked below if either file were read in spite of its length.
  folders.WriteFile("program/talvo751.tec", std::string(191, '\x7f'));
  folders.WriteFile("program/talvo752.tec", std::string(193, '\x7f'));
  LoadAllTechnoDefaults();
  EXPECT_TRUE(fs::exists(TechnoDefaultsPath(0)));
  EXPECT_FALSE(fs::exists(TechnoDefaultsPath(1)));
  EXPECT_FALSE(fs::exists(TechnoDefaultsPath(2)));
  EXPECT_EQ(gTechnoDefaultStlMill.safetyDistance, 500);
  EXPECT_EQ(gTechnoDefaultStlTurn.stlCylinderDiameter, 2000);
  EXPECT_EQ(gTechnoDefaultStlTurn.feedWhole, 5);
  // One error box for each deleted file, naming it; the good file says nothing.
  ASSERT_EQ(ui.boxes.size(), 2u);
  // The boxes come in index order and index 0 raises none, so index 1 belongs to box 0 and index 2
  // to box 1.
  for (int16_t index : {kTechnoDefaultStlMill, kTechnoDefaultStlTurn}) {
    const RecordedBox& box = ui.boxes[static_cast<size_t>(index - 1)];
    EXPECT_NE(box.prompt.find(TechnoDefaultsPath(index)), std::string::npos) << box.prompt;
    EXPECT_NE(box.prompt.find("zurückgesetzt"), std::string::npos) << box.prompt;
    EXPECT_EQ(box.title, "talvo75 Fehler");
    EXPECT_EQ(box.flags, kMbOk | kMbIconExclamation);
  }
  // The next load (a defaults dialog opening) finds nothing more to report.
  LoadAllTechnoDefaults();
  EXPECT_EQ(ui.boxes.size(), 2u);
  // An empty file is of the wrong length too.
  folders.WriteFile("program/talvo750.tec", "");
  LoadAllTechnoDefaults();
  EXPECT_FALSE(fs::exists(TechnoDefaultsPath(0)));
  EXPECT_EQ(ui.boxes.size(), 3u);
}

// Without a file, loading lays the factory values over the record in memory instead of clearing it
// first. For milling these leave out tool diameter, partial infeed and total depth, so 800, 150
// and 400 stay while the safety distance becomes 500.
TEST_F(TechnoDefaultsTest, FactoryValuesOfMillingLeaveToolAndDepthsAlone) {
  TechnoRecord t;
  t.toolDiameter = 800;
  t.partialInfeed = 150;
  t.totalDepth = 400;
  WriteDefault(kTechnoDefaultMill, t);
  LoadAllTechnoDefaults();
  EXPECT_EQ(gTechnoDefaultMill.toolDiameter, 800);
  // The user's file goes away during the run: the record keeps what it had.
  fs::remove(TechnoDefaultsPath(kTechnoDefaultMill));
  LoadAllTechnoDefaults();
  EXPECT_EQ(gTechnoDefaultMill.toolDiameter, 800);
  EXPECT_EQ(gTechnoDefaultMill.partialInfeed, 150);
  EXPECT_EQ(gTechnoDefaultMill.totalDepth, 400);
  EXPECT_EQ(gTechnoDefaultMill.safetyDistance, 500);
  // STL milling's factory values include the tool diameter.
  gTechnoDefaultStlMill.toolDiameter = 800;
  LoadAllTechnoDefaults();
  EXPECT_EQ(gTechnoDefaultStlMill.toolDiameter, 0);
}

TEST_F(TechnoDefaultsTest, FailedSaveKeepsThePreviousFile) {
  TechnoRecord t;
  t.toolDiameter = 123;
  ASSERT_TRUE(SaveTechnoDefaults(kTechnoDefaultStlTurn, t));
  const std::string before = ReadWholeFile(TechnoDefaultsPath(kTechnoDefaultStlTurn));
  // A file-size limit below the record's length makes the write fail halfway.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write return an error instead, so this has to come before the limit is set.
  auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tight = saved;
  // Only the soft limit is lowered, to 100 of the 192 bytes needed; the hard limit stays, so the
  // old value can be set again without privileges.
  tight.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  t.toolDiameter = 456;
  const bool ok = SaveTechnoDefaults(kTechnoDefaultStlTurn, t);
  // Limit and handler are put back before anything is checked, so a failing expectation cannot
  // leave later tests with the tight limit.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_FALSE(ok);
  EXPECT_EQ(ReadWholeFile(TechnoDefaultsPath(kTechnoDefaultStlTurn)), before);
  // No half-written file is left beside it.
  const fs::path folder = fs::path(TechnoDefaultsPath(kTechnoDefaultStlTurn)).parent_path();
  // The first save left exactly one file in this folder; a temporary file from the failed one
  // would make it two.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

}  // namespace
