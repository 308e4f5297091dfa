// The tool geometry editor's values: the angle convention, the tool files it
// writes (golden cases) and reads back, and its preview.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "files/legacy/tool_files.h"
#include "support/golden.h"
#include "tools/tool_description.h"
#include "tools_fixture.h"
#include "support/build_paths.h"

namespace {

// Values set in a ToolDescEditor are saved to the fixture's folder and read back through
// LoadMilling or LoadTurning, so writing and reading check each other besides the golden
// comparison. The editor keeps its shown fields apart from a working record: loading falls back on
// the record, while the preview draws the fields. The preview is judged by the line calls a
// backend records, not by pixels.
class ToolDescriptionTest : public ToolsTest {};

TEST_F(ToolDescriptionTest, MillingAngleIsStoredAsNinetyMinusHalfTheTipAngle) {
  struct Case {
    double tip, stored;
  };
  // Zero stays zero in both directions, where the formula alone would give 90 or 180. For 118 it
  // is 90 - 59 = 31, and back 2 * (90 - 31) = 118.
  const Case cases[] = {{0, 0}, {90, 45}, {120, 30}, {60, 60}, {118, 31}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tip);
    EXPECT_DOUBLE_EQ(StoredMillingAngle(c.tip), c.stored);
    EXPECT_DOUBLE_EQ(MillingTipAngle(c.stored), c.tip);
  }
}

// Saving the defaults of each kind, as the editor opens with them.
const std::string kToolFileGoldenDir = std::string(TestSourceDir()) + "/tests/golden/tool-files";

// The parameter is the name of one case directory below the golden folder.
class ToolFileGoldenTest : public ToolsTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ToolFileGoldenTest, SavedFileHoldsTheKeysAndNumberFormsAndLoadsBack) {
  const std::string dir = kToolFileGoldenDir + "/" + GetParam();
  std::vector<std::string> input;
  ASSERT_TRUE(ReadGoldenLines(dir + "/input", input));
  std::string kind, name;
  double angle = 0;
  for (const std::string& line : input) {
    // rfind with position 0 only tests the start of the line. The rest is taken as it stands, so
    // spaces in a name survive; a missing line leaves kind and name empty and the angle 0.
    if (line.rfind("kind ", 0) == 0) kind = line.substr(5);
    if (line.rfind("name ", 0) == 0) name = line.substr(5);
    if (line.rfind("angle ", 0) == 0) angle = std::stod(line.substr(6));
  }
  ToolDescEditor editor;
  // A kind other than milling and drill, also an empty one, counts as turning.
  const ToolDescKind k = kind == "milling" ? ToolDescKind::Milling
                         : kind == "drill"  ? ToolDescKind::Drill
                                            : ToolDescKind::Turning;
  editor.milling.name = editor.turning.name = editor.drill.name = name;
  editor.milling.tipAngle = angle;
  const std::string path = folders.root() + "/saved.tol";
  ASSERT_TRUE(editor.Save(k, path, nullptr));
  const std::string bytes = ReadWholeFile(path);
  // The first line break must be CR LF. A file with no break at all fails too, since npos + 1
  // wraps to 0.
  EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1);
  EXPECT_TRUE(MatchesGolden(dir, FileText(path)));

  // Loaded into a fresh editor, the file gives the same fields again.
  ToolDescEditor back;
  back.milling = {};
  // Impossible sizes, so a field that loading leaves out shows up instead of passing as a default.
  back.milling.diameter = back.milling.length = -1;
  back.turning.height = back.drill.diameter = -1;
  if (k == ToolDescKind::Milling) {
    back.LoadMilling(path);
    MillingToolFields expected;
    expected.name = name;
    expected.tipAngle = angle;
    EXPECT_EQ(MillingToolOf(back.milling), MillingToolOf(expected));
  } else {
    // Turning tools and drills share this loader; its result tells whether the file held a drill.
    EXPECT_EQ(back.LoadTurning(path), k == ToolDescKind::Drill);
    if (k == ToolDescKind::Drill) {
      // Fixed values: a further drill case with another name in its input fails here.
      EXPECT_EQ(back.drill.name, "Bohrer 5");
      EXPECT_EQ(back.drill.diameter, 5);
      EXPECT_EQ(back.drill.tipAngle, 120);
      EXPECT_EQ(back.drill.length, 15);
      EXPECT_EQ(back.turning.height, -1);  // the turning frame keeps its fields
    } else {
      TurningToolFields expected;
      expected.name = name;
      EXPECT_EQ(TurningToolOf(back.turning), TurningToolOf(expected));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ToolFileGoldenTest,
                         ::testing::ValuesIn(GoldenCases(kToolFileGoldenDir)),
                         GoldenCaseName);

TEST_F(ToolDescriptionTest, MissingKeysKeepTheWorkingRecordAndOtherKeysOfTheFileStay) {
  const std::string path =
      folders.WriteFile("alt.tol", "[Tool]\r\nName=Alt\r\nDiameter=6\r\nBemerkung=bleibt\r\n[Lager]\r\nFach=3\r\n");
  ToolDescEditor e;
  // The file has no Length key, so this value must come through loading into the fields and from
  // there into the saved file.
  e.millingRecord.length = 55;
  e.LoadMilling(path);
  EXPECT_EQ(e.milling.name, "Alt");
  EXPECT_EQ(e.milling.diameter, 6);
  EXPECT_EQ(e.milling.length, 55);  // not in the file: the working record's value
  EXPECT_EQ(e.milling.shankDiameter, 0);
  ASSERT_TRUE(e.Save(ToolDescKind::Milling, path, nullptr));
  const std::string text = FileText(path);
  EXPECT_NE(text.find("Bemerkung=bleibt\r\n"), std::string::npos);
  EXPECT_NE(text.find("[Lager]\r\nFach=3\r\n"), std::string::npos);
  EXPECT_NE(text.find("Length=55\r\n"), std::string::npos);
}

TEST_F(ToolDescriptionTest, AFileThatCannotBeWrittenIsReportedAndNotLeftHalfWritten) {
  ToolDescEditor e;
  e.drill.name = "B";
  int err = 0;
  EXPECT_FALSE(e.Save(ToolDescKind::Drill, folders.root() + "/fehlt/B.tol", &err));
  // The parent folder is missing, and Save passes on the system's error number instead of creating
  // the folder.
  EXPECT_EQ(err, ENOENT);
  EXPECT_FALSE(std::filesystem::exists(folders.root() + "/fehlt"));
}

TEST_F(ToolDescriptionTest, DrillRecordHoldsOnlyItsThreeNumbers) {
  DrillFields d;
  d.name = " B ";
  // The name is trimmed, and the defaults land in the turning record as tip angle 120 in angleL1,
  // length 15 in lengthL1 and diameter 5 in height; drill = 1 marks the record.
  const TurningToolRecord r = DrillToolOf(d);
  TurningToolRecord expected;
  expected.name = "B";
  expected.angleL1 = 120;
  expected.lengthL1 = 15;
  expected.height = 5;
  expected.drill = 1;
  EXPECT_EQ(r, expected);
}

TEST_F(ToolDescriptionTest, PreviewDrawsTheShownKindFromTheFields) {
  ToolDescEditor e;
  e.millingRecord.diameter = 20;  // the working record is not what is drawn
  RecordedPicture box;
  box.backend.foreColor = 0x0000FF;
  DrawToolDescPreview(box.Picture(), ToolDescKind::Milling, e);
  const auto lines = box.backend.Named("WinLongLineDirect");
  ASSERT_GT(lines.size(), 4u);
  // Four black lines across the box at the tool's lengths, then the profile in red.
  for (size_t i = 0; i < 4; ++i) {
    // Arguments 0 to 3 are x1, y1, x2 and y2 of the line, 4 is its colour.
    EXPECT_EQ(lines[i].Int(4), 0);
    EXPECT_EQ(lines[i].Int(0), 0);
    EXPECT_EQ(lines[i].Int(2), 160);
  }
  for (size_t i = 4; i < lines.size(); ++i) EXPECT_EQ(lines[i].Int(4), 0x0000FF);
  // The profile spans the default tool's width of 3 mm and its 40 mm length.
  int64_t left = 1000, right = -1000, top = 1000, bottom = -1000;
  for (size_t i = 4; i < lines.size(); ++i) {
    left = std::min({left, lines[i].Int(0), lines[i].Int(2)});
    right = std::max({right, lines[i].Int(0), lines[i].Int(2)});
    top = std::min({top, lines[i].Int(1), lines[i].Int(3)});
    bottom = std::max({bottom, lines[i].Int(1), lines[i].Int(3)});
  }
  // 3 / 40 is 0.075; the 0.02 leaves room for rounding to whole pixels. Drawn from the record's
  // diameter of 20 the ratio would be about 0.5.
  EXPECT_NEAR(static_cast<double>(right - left) / static_cast<double>(bottom - top), 3.0 / 40.0, 0.02);

  // The drill's outline, red, with the white cross through its middle.
  box.backend.Clear();
  DrawToolDescPreview(box.Picture(), ToolDescKind::Drill, e);
  const auto outline = box.backend.Named("WinLongLineDirect");
  ASSERT_GT(outline.size(), 3u);
  EXPECT_EQ(outline[0].Int(4), 0xFFFFFF);
  EXPECT_EQ(outline[1].Int(4), 0xFFFFFF);
  EXPECT_EQ(outline.back().Int(4), 0x0000FF);

  // A hidden milling box stays as it was.
  box.backend.Clear();
  DrawToolDescPreview(box.Picture(false), ToolDescKind::Milling, e);
  EXPECT_TRUE(box.backend.calls.empty());
}

}  // namespace
