// The program-list reader of G23: names, the header, the count and the
// record lines of saved lists.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/state.h"
#include "din_fixture.h"
#include "machine/run/program_list_reader.h"
#include "startup/state.h"
#include "support/unprivileged.h"

namespace {

std::string Header(const std::string& countLine) {
  return "DOKUMENTATION 2\r\n" + countLine + "\r\nTEXTE 0\r\nENDE\r\n17.12.2026\r\nteil                \r\n";
}
std::string Record(int code, int x, const std::string& tail = "0,0,0,0") {
  return "7," + std::to_string(code) + ",1,2,3,4,5," + std::to_string(x) + ",0,0,0," + tail + "\r\n";
}

class DinProgramListTest : public DinTest {
 protected:
  void SetUp() override {
    DinTest::SetUp();
    gListFolder = folders.root() + "/lists";
  }
  // Reads name into the list from record 10; returns err, the index in last.
  int16_t Read(const std::string& name, int32_t& last) {
    last = 10;
    int16_t err = 0;
    ReadProgramListFile(name, 4, last, err);
    return err;
  }
};

TEST_F(DinProgramListTest, NamesWithoutExtensionGetCncAndOthersAreRefused) {
  const std::string list = Header("LISTE 1") + Record(1, 100) + Record(99, 0);
  folders.WriteFile("lists/prog.cnc", list);
  folders.WriteFile("lists/upper.CNC", list);
  folders.WriteFile("lists/prog.txt", list);
  int32_t last = 0;
  EXPECT_EQ(Read("prog", last), 0);
  EXPECT_EQ(last, 10);  // one record, the end record left out
  EXPECT_EQ(Read("upper.CNC", last), 0);
  EXPECT_EQ(Read(folders.root() + "/lists/prog.cnc", last), 0);
  EXPECT_EQ(Read("prog.txt", last), 110);
  EXPECT_EQ(Read("none", last), 168);
  EXPECT_EQ(RecordAt(10).stepNo, 4);
  EXPECT_EQ(RecordAt(10).x, 100);
  EXPECT_EQ(RecordAt(10).param4, 5);
  EXPECT_EQ(RecordAt(10).feed, 0);
  EXPECT_EQ(RecordAt(10).elementNo, 0);
}

TEST_F(DinProgramListTest, BadFilesAre45AndKeepWhatWasAppended) {
  struct Case {
    std::string file;
    int16_t err;
    int32_t last;  // record index on return
  };
  const Case cases[] = {
      {Header("LISTE 0") + Record(1, 1), 45, 10},
      {Header("LISTE") + Record(1, 1), 45, 10},
      {std::string("\x00\xFF\x1A\r\n\x80 \xE4\r\n", 10) + std::string(200, '\xA7'), 45, 10},  // no list at all
      {Header("LISTE 2") + "7,1,1,2,3,4,5,100,0,0,0,0,0,0,0\r\n7,1,1,2,", 45, 10},  // cut inside a record
      {"DOKUMENTATION 2\r\nLISTE 1\r\nTEXTE 0\r\n", 45, 10},
      {Header("LISTE 5") + Record(1, 1) + Record(1, 2) + Record(1, 3) + Record(1, 4) + Record(1, 5), 45, 10},
      {Header("LISTE 5") + Record(1, 1) + Record(1, 2) + Record(1, 3) + Record(1, 4) + Record(1, 5) + Record(99, 0), 0, 14},
      {Header("LISTE 1") + "1,1,1,0,0,0,0,100,0,0,0,0,0\r\n" + Record(99, 0), 45, 10},
      {Header("LISTE 1") + "1,1,1,,0,0,0,100,0,0,0,0,0,0,0\r\n" + Record(99, 0), 45, 10},
      {Header("LISTE 1") + "1,1,1,40000,0,0,0,100,0,0,0,0,0,0,0\r\n" + Record(99, 0), 45, 10},
      {Header("LISTE 1") + Record(20, 7) + Record(99, 0), 45, 10},
      {Header("LISTE 2") + Record(1, 1) + Record(61, 0) + Record(260, 0), 0, 10},
      {Header("LISTE 3") + Record(60, 0) + Record(400, 0) + Record(1, 2, "0,0,0,1500") + Record(99, 0), 0, 10},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(i);
    folders.WriteFile("lists/case" + std::to_string(i) + ".cnc", c.file);
    int32_t last = 0;
    EXPECT_EQ(Read("case" + std::to_string(i), last), c.err);
    EXPECT_EQ(last, c.last);
    ++i;
  }
  // The last case: the skipped records leave no trace; the last field runs to the line end.
  EXPECT_EQ(RecordAt(10).x, 2);
  EXPECT_EQ(RecordAt(10).value52, 0);
  EXPECT_EQ(RecordAt(10).value56, 1500);
}

// A list the program may not read is refused like a missing one, and nothing
// of it is appended.
TEST_F(DinProgramListTest, AListWithoutTheRightToReadItIsRefused) {
  const std::string path = folders.WriteFile("lists/gesperrt.cnc", Header("LISTE 1") + Record(1, 100) + Record(99, 0));
  RunUnprivileged({folders.root()}, [&] {
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    int32_t last = 0;
    EXPECT_EQ(Read("gesperrt", last), 168);
    EXPECT_EQ(last, 10);
    EXPECT_EQ(RecordAt(10).x, 0) << "nothing of it appended";
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
  });
}

TEST_F(DinProgramListTest, JumpTargetsFollowTheRecordsToWhereTheyLand) {
  // File records: 0 jump to 2, 1 text record (skipped), 2 move, 3 call of 1, 4 end.
  folders.WriteFile("lists/jumps.cnc",
                    Header("LISTE 4") + Record(20, 2) + Record(61, 0) + Record(1, 5) + Record(22, 1) + Record(99, 0));
  int32_t last = 0;
  ASSERT_EQ(Read("jumps", last), 0);
  EXPECT_EQ(last, 12);
  EXPECT_EQ(RecordAt(10).x, 11);  // the move landed on 11
  EXPECT_EQ(RecordAt(11).x, 5);
  EXPECT_EQ(RecordAt(12).x, 11);  // a skipped target: the next kept record
}

}  // namespace
