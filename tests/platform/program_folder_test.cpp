// The files of the program folder the program cannot do without: a name is
// found only as what it is (a file, or a folder that holds something).
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/folders.h"
#include "support/test_folders.h"

namespace {

TEST(ProgramFolderTest, MissingProgramFilesNamesWhatIsNotThereAsItShouldBe) {
  TestFolders folders;
  folders.WriteFile("program/ZARN.QFN", "font");
  folders.WriteFile("program/RUNTIME.ERR", "1 x");
  folders.WriteFile("program/Beispiele/Teil.cad", "drawing");
  std::filesystem::create_directories(folders.program() + "/wizard");
  std::filesystem::create_directories(folders.program() + "/talvo45.db3");
  const std::string p = folders.program() + "/";
  EXPECT_EQ(MissingProgramFiles({"ZARN.QFN", "DUPLEX.QFN", "Beispiele/", "wizard/", "talvo45.db3", "RUNTIME.ERR/"}),
            (std::vector<std::string>{p + "DUPLEX.QFN",     // absent
                                      p + "wizard",         // an empty folder
                                      p + "talvo45.db3",    // a folder, not a file
                                      p + "RUNTIME.ERR"}))  // a file, not a folder
      << "in " << folders.program();
  EXPECT_TRUE(MissingProgramFiles({"ZARN.QFN", "Beispiele/"}).empty());
}

}  // namespace
