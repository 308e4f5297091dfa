// Profile files on real files: lookups, writes that keep the other lines,
// code page and line ends, the batch cache and failed writes.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>

#include "platform/ini_file.h"
#include "support/test_folders.h"
#include "support/unprivileged.h"

namespace fs = std::filesystem;

namespace {

class IniFileTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& bytes, const std::string& name = "common/test.ini") {
    return folders.WriteFile(name, bytes);
  }
  std::string Path(const std::string& name = "common/test.ini") const { return folders.root() + "/" + name; }
  static int EntriesIn(const std::string& folder) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
    return n;
  }

  TestFolders folders;
};

// A file as an older program or a text editor leaves it: ANSI umlauts, LF and
// CR LF line ends mixed, comments, odd lines, duplicate sections and keys.
const char kFixture[] =
    "; Einstellungen\r\n"
    "orphan=before any section\r\n"
    "[Gr\xF6\xDF" "e]\r\n"
    "Max Speed =  1200  \t\r\n"
    "\xE4nderung=\xDC" "ber\n"
    "  Indented\t=\tv  \r\n"
    "just an odd line\r\n"
    ";Hidden=comment\r\n"
    "max speed=second\r\n"
    "Empty=\r\n"
    "\r\n"
    "[ Spaced ]\r\n"
    "K=spaced\r\n"
    "[GR\xD6\xDF" "E]\r\n"
    "Max Speed=second section\r\n"
    "Only=in second\r\n";

TEST_F(IniFileTest, LookupIgnoresCaseAndTakesFirstMatch) {
  const std::string file = Write(kFixture);
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"Größe", "Max Speed", "1200"},         // key with a blank, value trimmed of blanks and tabs
      {"GRÖßE", "MAX SPEED", "1200"},         // umlauts fold too; first of the duplicate keys
      {"größe", "ÄNDERUNG", "Über"},          // LF-only line, ANSI read as UTF-8
      {"Größe", "indented", "v"},
      {"Größe", "Empty", ""},                 // present but empty: not the default
      {"Größe", "Hidden", "<def>"},           // comment line
      {"Größe", "just an odd line", "<def>"}, // line without "="
      {"Größe", "Only", "<def>"},             // lives in the second section of that name
      {"Größe", "orphan", "<def>"},
      {"spaced", "k", "spaced"},              // blanks inside the brackets
      {"Fehlt", "Max Speed", "<def>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "<def>", file), c.expected);
  }
  EXPECT_EQ(GetPrivateProfileString("Größe", "Fehlt", "def  ", file), "def");  // default loses trailing blanks
  EXPECT_EQ(GetPrivateProfileString("Größe", "Fehlt", "", Path("common/none.ini")), "");

  const auto section = GetPrivateProfileSection("GRÖßE", file);
  ASSERT_EQ(section.size(), 5u);
  EXPECT_EQ(section[0], (std::pair<std::string, std::string>{"Max Speed", "1200"}));
  EXPECT_EQ(section[1], (std::pair<std::string, std::string>{"änderung", "Über"}));
  EXPECT_EQ(section[4], (std::pair<std::string, std::string>{"Empty", ""}));
}

TEST_F(IniFileTest, WritePlacesTheKeyAndKeepsEveryOtherLine) {
  struct Case {
    const char* name;
    std::string before, section, key, value, after;
  };
  const Case cases[] = {
      {"replace in place, keeping spelling and neighbours",
       "; c\r\n[A]\r\nx=1\r\n  Key = old \r\n\r\nodd\r\n", "a", "KEY", "new",
       "; c\r\n[A]\r\nx=1\r\nKey=new\r\n\r\nodd\r\n"},
      {"only the first duplicate is replaced", "[A]\r\nk=1\r\nk=2\r\n", "A", "k", "3", "[A]\r\nk=3\r\nk=2\r\n"},
      {"append after the last key, before blank lines and comments",
       "[A]\r\nx=1\r\nodd\r\n\r\n; next\r\n[B]\r\ny=2\r\n", "A", "z", "3",
       "[A]\r\nx=1\r\nz=3\r\nodd\r\n\r\n; next\r\n[B]\r\ny=2\r\n"},
      {"section without keys gets the key below its header", "[A]\r\n\r\n[B]\r\n", "a", "k", "v",
       "[A]\r\nk=v\r\n\r\n[B]\r\n"},
      {"last section", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n\r\n", "B", "z", "3", "[A]\r\nx=1\r\n[B]\r\ny=2\r\nz=3\r\n\r\n"},
      {"new section at the end", "[A]\r\nx=1\r\n", "Operating Times", "Total", "", "[A]\r\nx=1\r\n[Operating Times]\r\nTotal=\r\n"},
      {"LF file comes back with CR LF", "[A]\nx=1\nodd\n", "A", "x", "2", "[A]\r\nx=2\r\nodd\r\n"},
      {"last line without line end", "[A]\r\nx=1", "A", "y", "2", "[A]\r\nx=1\r\ny=2\r\n"},
      {"line breaks in a value cannot split the line", "[A]\r\n", "A", "k", "a\r\nb", "[A]\r\nk=a  b\r\n"},
      {"umlauts are written in Windows-1252", "", "Größe", "Ärger", "Maß °C",
       "[Gr\xF6\xDF" "e]\r\n\xC4rger=Ma\xDF \xB0" "C\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Write(c.before);
    ASSERT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, file));
    EXPECT_EQ(ReadWholeFile(file), c.after);
  }
}

TEST_F(IniFileTest, UmlautsAndLongValuesRoundTrip) {
  const std::string file = Path();
  ASSERT_TRUE(WritePrivateProfileString("Labels", "Ausgang 1", "Kühlung ein", file));
  EXPECT_EQ(GetPrivateProfileString("LABELS", "AUSGANG 1", "", file), "Kühlung ein");

  // The cap counts characters, not UTF-8 bytes.
  std::string umlauts;
  for (int i = 0; i < 600; ++i) umlauts += "ä";
  ASSERT_TRUE(WritePrivateProfileString("Labels", "Lang", umlauts, file));
  const std::string back = GetPrivateProfileString("Labels", "Lang", "", file);
  EXPECT_EQ(back.size(), 2 * kIniValueMaxChars);
  EXPECT_EQ(back, umlauts.substr(0, 2 * kIniValueMaxChars));
  // The whole value stays in the file; only reading is cut.
  EXPECT_NE(ReadWholeFile(file).find(std::string(600, '\xE4')), std::string::npos);

  // Cut after trimming, as the Windows function does: leading blanks do not
  // count against the 511 characters.
  const std::string padded = "[S]\r\nk=     " + std::string(511, 'x') + "yz\r\n";
  EXPECT_EQ(GetPrivateProfileString("S", "k", "", Write(padded)), std::string(511, 'x'));
}

TEST_F(IniFileTest, MissingFileIsCreatedButNotItsFolder) {
  const std::string file = Path("user/new.ini");
  ASSERT_FALSE(fs::exists(file));
  ASSERT_TRUE(WritePrivateProfileString("RecentFiles", "File 1", "/x/Teil.cad", file));
  EXPECT_EQ(ReadWholeFile(file), "[RecentFiles]\r\nFile 1=/x/Teil.cad\r\n");

  const std::string nowhere = Path("user/missing/new.ini");
  EXPECT_FALSE(WritePrivateProfileString("A", "k", "v", nowhere));
  EXPECT_FALSE(fs::exists(Path("user/missing")));
  {
    IniBatch batch;
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "v", nowhere));
  }
  EXPECT_FALSE(fs::exists(Path("user/missing")));
  EXPECT_EQ(EntriesIn(folders.user()), 1);  // no temporary file left behind
}

TEST_F(IniFileTest, BatchReadsAndWritesEachFileOnce) {
  const std::string common = Write("[DefaultPath]\r\nCAD=/old\r\n");
  const std::string user = Path("user/talvouser.ini");
  const int64_t before = IniFileWriteCount();
  {
    IniBatch batch;
    for (int i = 0; i < 245; ++i) {
      ASSERT_TRUE(WritePrivateProfileString("Advanced", "Key " + std::to_string(i), std::to_string(i), common));
    }
    ASSERT_TRUE(WritePrivateProfileString("DefaultPath", "CAD", "/neu", common));
    ASSERT_TRUE(WritePrivateProfileString("Colors", "Back", "0", user));
    {
      IniBatch inner;  // a reader called from inside a save
      ASSERT_TRUE(WritePrivateProfileString("Colors", "Fore", "7", user));
    }
    // Reads see the pending values; the disk does not yet.
    EXPECT_EQ(GetPrivateProfileString("defaultpath", "cad", "", common), "/neu");
    EXPECT_EQ(GetPrivateProfileString("Advanced", "Key 244", "", common), "244");
    EXPECT_EQ(GetPrivateProfileSection("Colors", user).size(), 2u);
    EXPECT_EQ(IniFileWriteCount(), before);
    EXPECT_EQ(ReadWholeFile(common), "[DefaultPath]\r\nCAD=/old\r\n");
    EXPECT_FALSE(fs::exists(user));
  }
  EXPECT_EQ(IniFileWriteCount(), before + 2);
  EXPECT_EQ(GetPrivateProfileString("Advanced", "Key 244", "", common), "244");
  EXPECT_EQ(GetPrivateProfileString("DefaultPath", "CAD", "", common), "/neu");
  EXPECT_EQ(ReadWholeFile(user), "[Colors]\r\nBack=0\r\nFore=7\r\n");

  // A batch that changes nothing writes nothing; Commit writes at once and
  // the end of the batch does not write the same file again.
  {
    IniBatch batch;
    ASSERT_TRUE(WritePrivateProfileString("DefaultPath", "CAD", "/neu", common));
    EXPECT_EQ(GetPrivateProfileString("Colors", "Back", "", user), "0");
  }
  EXPECT_EQ(IniFileWriteCount(), before + 2);
  {
    IniBatch batch;
    ASSERT_TRUE(WritePrivateProfileString("Colors", "Back", "1", user));
    EXPECT_TRUE(batch.Commit());
    EXPECT_EQ(GetPrivateProfileString("Colors", "Back", "", user), "1");
  }
  EXPECT_EQ(IniFileWriteCount(), before + 3);

  // Outside a batch every change goes to disk at once.
  ASSERT_TRUE(WritePrivateProfileString("Colors", "Back", "2", user));
  ASSERT_TRUE(WritePrivateProfileString("Colors", "Back", "3", user));
  EXPECT_EQ(IniFileWriteCount(), before + 5);
  EXPECT_EQ(ReadWholeFile(user), "[Colors]\r\nBack=3\r\nFore=7\r\n");
}

// Files above this size cannot be written by the process: a real failed write
// in the middle of the file, whoever runs the tests.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit l = saved_;
    l.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &l);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit saved_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST_F(IniFileTest, FailedWriteKeepsTheOldFile) {
  const std::string old = "; keep me\r\n[A]\r\nk=1\r\n";
  const std::string file = Write(old);
  const std::string big(4000, 'x');
  {
    FileSizeLimit limit(1000);
    EXPECT_FALSE(WritePrivateProfileString("A", "k", big, file));
    EXPECT_EQ(ReadWholeFile(file), old);
    {
      IniBatch batch;
      ASSERT_TRUE(WritePrivateProfileString("A", "k", big, file));
      std::vector<IniWriteFailure> failures;
      EXPECT_FALSE(batch.Commit(&failures));
      ASSERT_EQ(failures.size(), 1u);
      EXPECT_EQ(failures[0].file, file);
      EXPECT_EQ(failures[0].error, EFBIG);
    }
    EXPECT_EQ(ReadWholeFile(file), old);
  }
  EXPECT_EQ(EntriesIn(folders.common()), 1);  // the temporary files are gone
  EXPECT_EQ(GetPrivateProfileString("A", "k", "", file), "1");

  // Something that is not a readable file is never replaced.
  fs::create_directories(Path("common/folder.ini"));
  EXPECT_FALSE(WritePrivateProfileString("A", "k", "v", Path("common/folder.ini")));
  EXPECT_TRUE(fs::is_directory(Path("common/folder.ini")));
  {
    IniBatch batch;
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "v", Path("common/folder.ini")));
    std::vector<IniWriteFailure> failures;
    EXPECT_FALSE(batch.Commit(&failures)) << "a refused write fails the batch";
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].error, EISDIR);
  }
}

// A file the user may not read is never replaced, and the batch says why.
TEST_F(IniFileTest, UnreadableFileIsKeptAndNamedByTheBatch) {
  const std::string old = "[A]\r\nk=1\r\n";
  const std::string file = Write(old);
  if (!RunUnprivileged({folders.root()}, [&] {
        ASSERT_EQ(::chmod(file.c_str(), 0), 0);
        EXPECT_FALSE(WritePrivateProfileString("A", "k", "2", file));
        IniBatch batch;
        EXPECT_EQ(GetPrivateProfileString("A", "k", "leer", file), "leer");
        EXPECT_FALSE(WritePrivateProfileString("A", "k", "2", file));
        std::vector<IniWriteFailure> failures;
        EXPECT_FALSE(batch.Commit(&failures));
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].file, file);
        EXPECT_EQ(failures[0].error, EACCES);
        ::chmod(file.c_str(), 0644);
        EXPECT_EQ(ReadWholeFile(file), old);
      }))
    return;
}

TEST_F(IniFileTest, ReplacingKeepsPermissionsAndFollowsLinks) {
  const std::string file = Write("[A]\r\nk=1\r\n");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const std::string link = Path("user/link.ini");
  fs::create_symlink(file, link);
  ASSERT_TRUE(WritePrivateProfileString("A", "k", "2", link));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadWholeFile(file), "[A]\r\nk=2\r\n");
  EXPECT_EQ(fs::status(file).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace
