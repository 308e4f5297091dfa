// Golden cases of the older drawing readers: every folder under
// tests/golden/legacy/ holds an old drawing file "input" and, in "expected",
// what loading it gives as readable text (records, texts, technologies and
// globals, non-zero fields only). The binary inputs come from the test
// writer of legacy_old_files.h; ZARN_WRITE_LEGACY_GOLDEN=1 writes them again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "core/records/byte_io.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/techno_state.h"
#include "files/drawing_load.h"
#include "files/files_fixture.h"
#include "files/reader_selection.h"
#include "files/state.h"
#include "legacy_old_files.h"
#include "startup/state.h"
#include "core/text/strings.h"
#include "support/golden.h"
#include "support/build_paths.h"

namespace {

// Loads each stored old drawing and compares a text dump of the resulting globals with the golden
// file. The folder names choose the cases; when BinaryCases has a writer of the same name, the
// stored input is first checked against what that writer produces now. Dump then reads the
// element, text, technology and triangle stores together with the drawing settings, so a change in
// a reader shows up as a changed line.
const std::string kGoldenDir = std::string(TestSourceDir()) + "/tests/golden/legacy";

ElementRecord Make(int16_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t ref = 0) {
  ElementRecord r;
  r.type = type;
  r.layer = 1;
  r.x1 = x1;
  r.y1 = y1;
  r.x2 = x2;
  r.y2 = y2;
  r.refIndex = ref;
  r.lineWidth = 1;
  r.linePattern = -1;
  return r;
}

// The writer's inputs of the binary cases.
const std::map<std::string, std::function<OldDrawingFile()>>& BinaryCases() {
  // Built on the first call and kept, so an iterator from one call of BinaryCases can be compared
  // with end() from another. The map holds functions, not files: a drawing is built only when its
  // case runs.
  static const std::map<std::string, std::function<OldDrawingFile()>> cases = {
      {"v3_deleted_and_zero_point",
       [] {
         OldDrawingFile f;
         f.version = 3;
         f.word = 470;
         // The ten characters of the date, five of the name and 57 blanks make 72.
         f.info = "03.03.1993Huber" + std::string(57, ' ');
         f.AddElement(Make(kElLine, 0, 0, 1000, 0));
         // The true writes the circle as deleted, so it should be missing from the dump and the
         // zero point should follow the line directly.
         f.AddElement(Make(kElCircle, 500, 500, 800, 500), true);
         f.AddElement(Make(kElWorkZeroPoint, -1500, 2000, 0, 0));
         f.AddElement(Make(kElDimVertical, 0, 0, 0, 700));
         TechnoRecord t;
         t.number = 1;
         t.layer = 1;
         t.feedWhole = 40;
         t.safetyDistance = 300;
         f.AddTechno(t);
         // The dump shows this value as the first number of its grid line.
         PutI32LE(f.block1.data() + 60, 500);
         return f;
       }},
      {"v4_rich_text",
       [] {
         OldDrawingFile f;
         f.version = 4;
         f.word = -470;
         f.AddElement(Make(kElRichLabel, 100, 100, 0, 0, 1));
         f.AddElement(Make(kElStrokeLabel, 100, 900, 0, 0, 2));
         for (int i = 0; i < 2; ++i) {
           f.texts.push_back("Schild");
           // The final 6 is the length of the text and has to change with it.
           f.textHeads.push_back(V4TextHead("Arial", 1200, 1, 0, 2, 6));
         }
         return f;
       }},
      {"v5_program",
       [] {
         OldDrawingFile f;
         f.version = 5;
         f.word = 495;
         f.AddElement(Make(kElLine, 0, 0, 100, 100));
         for (int i = 0; i < 3; ++i) {
           ProgramRecord p;
           p.stepNo = 10 * (i + 1);
           // The steps are 10, 20 and 30, and only the middle one has the code 171.
           p.code = static_cast<int16_t>(i == 1 ? 171 : 1);
           f.program.push_back(p);
         }
         f.AnnounceProgram();
         return f;
       }},
      {"v7_information_and_layers",
       [] {
         OldDrawingFile f;
         f.info = "01.02.2003Meier               04.05.2006Schulz                        ";
         PutI16LE(f.block1.data() + 0, 5);
         PutI32LE(f.block1.data() + 20, 0x00FF00);
         f.AddElement(Make(kElArc, 0, 0, 500, 0));
         // The two blanks at the end make the golden text show how loading treats them.
         f.texts = {"Hinweis  "};
         return f;
       }},
      {"v8_triangles",
       [] {
         OldDrawingFile f;
         f.version = 8;
         f.word = 597;
         for (int i = 0; i < 3; ++i) {
           TriangleRecord t;
           // A wrong normal on purpose. The corners lie in the plane z = 0, so a recomputed normal
           // has no x part and the 7 would stand out in the dump.
           t.nx = 7;
           t.x2 = static_cast<float>(1 + i);
           t.y3 = 2;
           f.triangles.push_back(t);
         }
         ElementRecord zone = Make(kElZoneStl, 0, 0, 0, 0);
         zone.triLast = 2;
         zone.stlScaleZ = 0.5f;
         f.AddElement(zone);
         return f;
       }},
  };
  return cases;
}

// Binary mode keeps line ends and zero bytes as they are. A file that cannot be opened gives an
// empty string, which then fails the comparison with the writer's bytes.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Prints a value only if it differs from the zero of its type, which keeps the golden lines short.
// A field that turns to 0 therefore disappears from its line, while -1, the usual line pattern, is
// printed.
template <class T>
void Field(std::ostringstream& o, const char* name, T v) {
  if (v != T{}) o << ' ' << name << '=' << v;
}

// Starts with the reader's result and still prints the stores after a failed load, so a golden
// case can also pin what a failure leaves behind. New output goes into each expected file, so
// adding a line changes them all.
std::string Dump(bool loaded) {
  std::ostringstream o;
  o << "loaded " << (loaded ? "yes" : "no") << "\nversion " << gLoadedFileVersion << "\n";
  o << "info " << gInfoCreatedDate << " | " << gInfoOperator << " | " << gInfoChangedDate << " | "
    << gInfoChangeOperator << " | " << gInfoPrintDate << "\n";
  for (int32_t i = 1; i < gElementCount; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    // The seek turns the element's number into a slot of the store, and the record is read from
    // that slot.
    SeekElementRecord(i, slot, block, -1, full);
    const ElementRecord& r = gElementStore[slot];
    o << "element " << i << ':';
    Field(o, "type", r.type);
    Field(o, "layer", r.layer);
    Field(o, "color", r.color);
    Field(o, "x1", r.x1);
    Field(o, "y1", r.y1);
    Field(o, "x2", r.x2);
    Field(o, "y2", r.y2);
    Field(o, "angle1", r.angle1);
    Field(o, "angle2", r.angle2);
    Field(o, "ref", r.refIndex);
    Field(o, "run", r.runSeq);
    Field(o, "group", r.groupSeq);
    Field(o, "measure", r.measure);
    Field(o, "width", r.lineWidth);
    Field(o, "pattern", r.linePattern);
    Field(o, "section", r.section);
    Field(o, "font", r.plane);
    Field(o, "value104", r.value104);
    Field(o, "triLast", r.triLast);
    Field(o, "scale", r.stlScaleX);
    Field(o, "scaleZ", r.stlScaleZ);
    o << "\n";
  }
  for (int16_t i = 1; i < gTextCount; ++i) o << "text " << i << ": " << gTextTable[static_cast<size_t>(i)] << "\n";
  for (int16_t i = 1; i < gTechnoCount; ++i) {
    const TechnoRecord& t = gTechnoTable[static_cast<size_t>(i)];
    o << "techno " << i << ':';
    Field(o, "number", t.number);
    Field(o, "layer", t.layer);
    Field(o, "feed", t.feedWhole);
    Field(o, "kind", t.machiningKind);
    Field(o, "relaysBefore", t.relaysBefore);
    Field(o, "relaysAfter", t.relaysAfter);
    Field(o, "safety", t.safetyDistance);
    Field(o, "tool", t.toolDiameter);
    Field(o, "depth", t.totalDepth);
    Field(o, "helixRadius", t.helixRadiusPercent);
    o << "\n";
  }
  // Triangles are listed from 0, unlike the elements, texts and technologies above, which start at
  // 1.
  for (int32_t i = 0; i < gTriangleCount; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekTriangleRecord(i, slot, block, -1, full);
    const TriangleRecord& t = gTriangleStore[slot];
    o << "triangle " << i << ": normal " << t.nx << ' ' << t.ny << ' ' << t.nz << "\n";
  }
  // A negative last index means that no program is loaded, and the line is left out.
  if (gProgramLastIndex >= 0)
    o << "program 0.." << gProgramLastIndex << " outdated " << gProgramOutdated << " spoolable " << gProgramSpoolable
      << "\n";
  DrawingDisplaySettings d;
  FileHooks().GetDisplaySettings(d);
  o << "grid " << d.gridStepTable << ' ' << d.gridStepSection << " snap " << d.snapStepTable << ' '
    << d.snapStepSection << " scale " << d.drawingScale << "\n";
  o << "machine " << gMachineType << " layer " << gCurrentLayer << " markers " << gMarkerFlags << " zero "
    << gWorkpieceZeroX << ' ' << gWorkpieceZeroY << "\n";
  o << "layer flags";
  for (size_t i = 1; i <= 10; ++i) o << ' ' << gLayerFlags[i];
  o << "\nlayer 1 colour " << gLayerColors[1] << "\n";
  // Today's date, which the neutral information texts hold, as a word.
  std::string text = o.str();
  const std::string today = TodayShortDate();
  // Without this the expected file would match only on the day it was written. The search goes on
  // from the place just replaced, and as the new word does not contain the date, the loop moves on
  // to the next one.
  for (size_t at = text.find(today); at != std::string::npos; at = text.find(today, at))
    text.replace(at, today.size(), "HEUTE");
  return text;
}

class LegacyGoldenTest : public FilesTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(LegacyGoldenTest, LoadMatches) {
  const std::string dir = kGoldenDir + "/" + GetParam();
  const std::string input = dir + "/input";
  auto writer = BinaryCases().find(GetParam());
  // A case without a writer skips this block and loads its stored input as it is.
  if (writer != BinaryCases().end()) {
    const std::string bytes = writer->second().Bytes();
    // The temporary stream is closed at the end of this statement, so the comparison below already
    // reads the new bytes.
    if (std::getenv("ZARN_WRITE_LEGACY_GOLDEN")) std::ofstream(input, std::ios::binary) << bytes;
    // An ASSERT, so a stale input ends the case here and is not reported as a difference in the
    // reader.
    ASSERT_EQ(ReadFile(input), bytes) << "the stored input is no longer what the test writer writes";
  }
  // One loaded stroke font, so that the texts of the oldest versions load.
  gStrokeFontCount = 1;
  // The reader works on a copy in the test folder, so the golden input is not touched.
  const std::string path = folders.WriteFile("alt.cad", ReadFile(input));
  const bool loaded = ReadDrawingFileOfVersion(path, DetectDrawingFileVersion(path), false);
  EXPECT_TRUE(MatchesGolden(dir, Dump(loaded)));
}

// The cases come from the folders found, so a new entry in BinaryCases runs only once a folder of
// the same name exists.
INSTANTIATE_TEST_SUITE_P(Cases, LegacyGoldenTest, ::testing::ValuesIn(GoldenCases(kGoldenDir)), GoldenCaseName);

}  // namespace
