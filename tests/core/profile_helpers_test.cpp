// The two key readers of the settings files on real files.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/profile_helpers.h"
#include "support/test_folders.h"

namespace {

TEST(ProfileHelpersTest, ReadersTakeDifferingTextsAndStoreOnlyWhenAsked) {
  TestFolders folders;
  struct Case {
    const char* name;
    std::string file;  // "" for no file
    const char* def;
    const char* valueIn;
    const char* valueOut;
    std::string fileAfterStore;  // after ReadProfileStringOrStore; "" when unchanged
  };
  const Case cases[] = {
      {"missing file: the value in use is written", "", "", "abc", "abc", "[S]\r\nKey=abc\r\n"},
      {"missing key", "[S]\r\nOther=1\r\n", "", "abc", "abc", "[S]\r\nOther=1\r\nKey=abc\r\n"},
      {"present key, trimmed", "[S]\r\nkey=   xyz  \r\n", "", "abc", "xyz", ""},
      {"empty value counts as missing", "[S]\r\nKey=\r\n", "", "abc", "abc", "[S]\r\nKey=abc\r\n"},
      {"text equal to a non-empty default", "[S]\r\nKey= 5\r\n", "5", "7", "7", "[S]\r\nKey=7\r\n"},
      {"comparison with the default is exact", "[S]\r\nKey=ABC\r\n", "abc", "x", "ABC", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folders.common() + "/s.ini";
    std::filesystem::remove(path);
    if (!c.file.empty()) folders.WriteFile("common/s.ini", c.file);

    std::string value = c.valueIn;
    ReadProfileString(path, "S", "KEY", c.def, value);
    EXPECT_EQ(value, c.valueOut);
    EXPECT_EQ(ReadWholeFile(path), c.file);  // never writes
    EXPECT_EQ(std::filesystem::exists(path), !c.file.empty());

    value = c.valueIn;
    ReadProfileStringOrStore(path, "S", "Key", c.def, value);
    EXPECT_EQ(value, c.valueOut);
    EXPECT_EQ(ReadWholeFile(path), c.fileAfterStore.empty() ? c.file : c.fileAfterStore);
  }
}

TEST(ProfileHelpersTest, LongValuesAreCutThenTrimmed) {
  TestFolders folders;
  // Character 511 is a blank: the 511 taken end in it, and trimming drops it.
  const std::string text = std::string(510, 'a') + " tail";
  const std::string path = folders.WriteFile("common/s.ini", "[S]\r\nKey=" + text + "\r\n");
  std::string value = "old";
  ReadProfileStringOrStore(path, "S", "Key", "", value);
  EXPECT_EQ(value, std::string(510, 'a'));
  EXPECT_EQ(ReadWholeFile(path), "[S]\r\nKey=" + text + "\r\n");
}

}  // namespace
