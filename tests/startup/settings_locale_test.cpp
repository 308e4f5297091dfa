// The settings files under the users' German desktop: numbers are written
// with a point and read back whole, whichever locale wrote and whichever
// reads them.
#include <gtest/gtest.h>

#include <string>

#include "core/state.h"
#include "settings_fixture.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"
#include "support/process_locale.h"

namespace {

// Runs one save and load in both directions between the C and the German locale. Each pass sets
// three fractions, saves them, then resets the state and starts under the other locale, so the
// values must come from the files and not from memory.
TEST_F(SettingsTest, SavedUnderOneLocaleReadsBackTheSameUnderTheOther) {
  struct Order {
    const char* writer;
    const char* reader;
  };
  std::string writtenUnderC;
  // C has to write first: its bytes are the reference for the second pass.
  for (const Order& o : {Order{"C", kGermanLocale}, Order{kGermanLocale, "C"}}) {
    SCOPED_TRACE(std::string("written under ") + o.writer + ", read under " + o.reader);
    ResetAll();
    std::string common, user;
    {
      ProcessLocale writer(o.writer);
      if (!writer.Active()) ZARN_SKIP_WITHOUT_LOCALE(o.writer);
      ASSERT_EQ(Start(), 0);
      gFileSettings.miscellaneous.serialStart = 12.5;
      gFileSettings.serialStep = 0.25;
      // Four digits before the point would also show a thousands separator; all three fractions
      // are exact in binary, so plain equality holds.
      gSerialCounter = -1000.75;
      SaveAllSettings();
      common = CommonBytes();
      user = UserBytes();
    }
    // Joined without a space, so a second copy of the key in the other file would fail the
    // comparison.
    const std::string counter = KeyIn(gCommonIniPath, "Miscellaneous", "Counter") +
                                KeyIn(gUserIniPath, "Miscellaneous", "Counter");
    EXPECT_EQ(counter, "12.5 .25 -1000.75");
    if (writtenUnderC.empty()) writtenUnderC = common + user;
    else EXPECT_EQ(common + user, writtenUnderC) << "the German locale writes other bytes";

    ResetAll();
    {
      ProcessLocale reader(o.reader);
      if (!reader.Active()) ZARN_SKIP_WITHOUT_LOCALE(o.reader);
      ASSERT_EQ(Start(), 0);
      EXPECT_EQ(gFileSettings.miscellaneous.serialStart, 12.5);
      EXPECT_EQ(gFileSettings.serialStep, 0.25);
      EXPECT_EQ(gSerialCounter, -1000.75);
      // Read and written again: the same bytes.
      SaveAllSettings();
      EXPECT_EQ(CommonBytes(), common);
      EXPECT_EQ(UserBytes(), user);
    }
  }
}

}  // namespace
