// Old symbol files of 64-byte records into the symbol buffer, and the
// layout check in front of them.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "core/records/byte_io.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "files/files_fixture.h"
#include "files/legacy/state.h"
#include "files/legacy/symbol_file64.h"

namespace {

// Packs described records into a file, loads it and reads the symbol buffer back. A test fills Rec
// values, Bytes turns each into 64 bytes, Load writes them to the test folder, expects layout 0
// and runs LoadSymbolFile64, and Symbol fetches a stored record by its number. The loader answers
// -1 for a loaded file and 0 for a refused one, and a loaded buffer has the header as record 1.
struct Rec {
  char kind = 'a';
  uint8_t layer = 1, color = 0, style = 1;
  int16_t seq = 0;
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  float a1 = 0, a2 = 0;
  int16_t part = 0;
  uint8_t width = 0;
  int16_t w36 = 0;
};

std::string Bytes(const std::vector<Rec>& recs) {
  std::string s;
  for (const Rec& r : recs) {
    uint8_t b[64] = {};
    b[0] = static_cast<uint8_t>(r.kind);
    b[1] = r.layer;
    b[2] = r.color;
    b[5] = r.style;
    PutI16LE(b + 6, r.seq);
    PutI32LE(b + 8, r.x1);
    PutI32LE(b + 12, r.y1);
    PutI32LE(b + 16, r.x2);
    PutI32LE(b + 20, r.y2);
    std::memcpy(b + 24, &r.a1, 4);
    std::memcpy(b + 28, &r.a2, 4);
    PutI16LE(b + 32, r.part);
    b[34] = r.width;
    PutI16LE(b + 36, r.w36);
    s.append(reinterpret_cast<const char*>(b), 64);
  }
  return s;
}

Rec Header(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float version) {
  Rec h;
  h.kind = 'S';
  h.x1 = x1;
  h.y1 = y1;
  h.x2 = x2;
  h.y2 = y2;
  // The file version travels in the field that holds an angle in a rectangle record.
  h.a1 = version;
  return h;
}

class LegacySymbolTest : public FilesTest {
 protected:
  LegacySymbolTest() { OpenSymbolStore(); }
  ElementRecord Symbol(int32_t i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekSymbolRecord(i, slot, block, -1, full);
    EXPECT_EQ(full, 0);
    return gSymbolStore[slot];
  }
  int16_t Load(const std::vector<Rec>& recs) {
    const std::string path = folders.WriteFile("alt.sym", Bytes(recs));
    EXPECT_EQ(DetectSymbolFileLayout(path), 0);
    // 99 is neither answer of the loader, so an ok that it never sets shows up as a failure.
    int16_t ok = 99;
    LoadSymbolFile64(path, ok);
    return ok;
  }
};

TEST_F(LegacySymbolTest, HeaderSetsExtentsAndPlacement) {
  Rec line;
  line.x2 = 500;
  line.width = 2;
  line.w36 = 7;
  // The header stands second in the file and still becomes record 1, the line record 2. Its
  // corners come back as (-300, 800) and (1000, -200), and the placement extents are the largest
  // absolute values, 1000 and 800.
  ASSERT_EQ(Load({line, Header(1000, -200, -300, 800, 301.5f)}), -1);
  const ElementRecord h = Symbol(1);
  EXPECT_EQ(h.type, kElSymbolHeader);
  EXPECT_EQ(h.x1, -300);
  EXPECT_EQ(h.y1, 800);
  EXPECT_EQ(h.x2, 1000);
  EXPECT_EQ(h.y2, -200);
  EXPECT_EQ(gPlaceMaxAbsX, 1000.0f);
  EXPECT_EQ(gPlaceMaxAbsY, 800.0f);
  EXPECT_EQ(gPlaceDstX1, -300);
  const ElementRecord l = Symbol(2);
  EXPECT_EQ(l.type, kElLine);
  EXPECT_EQ(l.lineWidth, 3);
  EXPECT_EQ(l.section, 7);
  // Two records give 3, because the count is one past the last record number.
  EXPECT_EQ(gSymbolRecordCount, 3);
}

TEST_F(LegacySymbolTest, SinglePartRunsBecomeLinesAndLineTypesAreLimited) {
  Rec f1;
  f1.kind = 'f';
  f1.seq = 1;
  f1.style = 12;
  Rec a;
  a.style = 0;
  Rec g1 = f1, g2 = f1, g3 = f1;
  g2.seq = 2;
  g3.seq = 3;
  Rec i1 = f1;
  i1.kind = 'i';
  Rec last = f1;
  // The lone f1 becomes record 2, g1 to g3 records 4 to 6, i1 record 7 and last record 8. Only the
  // run of three stays a polygon. No record follows last, so its run has to be closed at the end
  // of the file. Line types are held to 1 to 8: 12 gives 8 and 0 gives 1.
  ASSERT_EQ(Load({Header(0, 0, 10, 10, 0), f1, a, g1, g2, g3, i1, last}), -1);
  EXPECT_EQ(Symbol(2).type, kElLine);
  EXPECT_EQ(Symbol(2).runSeq, 0);
  EXPECT_EQ(Symbol(2).linePattern, FileHooks().LineDashPattern(8));
  EXPECT_EQ(Symbol(3).linePattern, FileHooks().LineDashPattern(1));
  EXPECT_EQ(Symbol(6).type, kElPolygon);
  EXPECT_EQ(Symbol(6).runSeq, 3);
  EXPECT_EQ(Symbol(7).type, kElLine);           // the "i" run of one part
  EXPECT_EQ(Symbol(8).type, kElLine);           // the last record, a run of one
}

TEST_F(LegacySymbolTest, RectanglesOfOldFilesGiveTheirSize) {
  Rec k;
  k.kind = 'k';
  k.x1 = 1000;
  k.y1 = 2000;
  k.x2 = 500;
  k.y2 = 2500;
  k.a1 = 0.25f;
  // At 300, x2 and y2 are the opposite corner. From (1000, 2000) to (500, 2500) both sides are 500
  // long, and the angles follow from their directions, smaller x and larger y, so the 0.25 is not
  // used.
  ASSERT_EQ(Load({Header(0, 0, 1, 1, 300), k}), -1);
  EXPECT_EQ(Symbol(2).x2, 500);
  EXPECT_EQ(Symbol(2).y2, 500);
  EXPECT_FLOAT_EQ(Symbol(2).angle1, 3.1415927f);
  EXPECT_FLOAT_EQ(Symbol(2).angle2, 1.570796f);
  ASSERT_EQ(Load({Header(0, 0, 1, 1, 301), k}), -1);
  EXPECT_EQ(Symbol(2).x2, 500);
  EXPECT_EQ(Symbol(2).y2, 2500);
  EXPECT_FLOAT_EQ(Symbol(2).angle1, 0.25f);
  // The widest rectangle the record holds; from 301 on the corners are no
  // corners, so nothing is measured.
  k.x1 = INT32_MIN;
  k.x2 = -1;
  // -1 - INT32_MIN is 2147483647, exactly the most that x2 can hold.
  ASSERT_EQ(Load({Header(0, 0, 1, 1, 300), k}), -1);
  EXPECT_EQ(Symbol(2).x2, INT32_MAX);
  k.x2 = INT32_MAX;
  ASSERT_EQ(Load({Header(0, 0, 1, 1, 301), k}), -1);
  EXPECT_EQ(Symbol(2).x2, INT32_MAX);
}

TEST_F(LegacySymbolTest, BrokenFilesGiveError45AndLeaveTheBuffer) {
  Rec bad;
  bad.color = 16;
  // A rectangle of a file before 301 whose corners lie more than 2^31 apart
  // has no size the record can hold.
  Rec wide;
  wide.kind = 'k';
  wide.x1 = INT32_MIN;
  wide.x2 = 0;
  Rec tall = wide;
  tall.x2 = tall.x1 = 0;
  tall.y1 = INT32_MAX;
  tall.y2 = -1;
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"one record and a bit", Bytes({Header(0, 0, 1, 1, 0)}) + std::string(63, 'x')},
      {"no header", Bytes({Rec{}, Rec{}})},
      {"colour 16", Bytes({Header(0, 0, 1, 1, 0), bad})},
      {"rectangle 2^31 wide", Bytes({Header(0, 0, 1, 1, 300), wide})},
      {"rectangle 2^31 tall", Bytes({Header(0, 0, 1, 1, 0), tall})},
  };
  // This good file leaves a header with x2 = 5 and a count of 3 in the buffer, the marks that must
  // survive each broken file.
  Load({Header(0, 0, 5, 5, 0), Rec{}});
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    ui.boxes.clear();
    const std::string path = folders.WriteFile("kaputt.sym", bytes);
    int16_t ok = 99;
    LoadSymbolFile64(path, ok);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(ui.boxes.size(), 1u);  // the text of error 45
    EXPECT_EQ(Symbol(1).x2, 5);
    EXPECT_EQ(gSymbolRecordCount, 3);
  }
}

TEST_F(LegacySymbolTest, LayoutCheck) {
  std::string newer(400, '\0');
  PutI16LE(reinterpret_cast<uint8_t*>(&newer[0]), 27);
  std::string old128 = newer;
  const float f400 = 400.0f;
  std::memcpy(&old128[36], &f400, 4);
  std::memcpy(&old128[40], &f400, 4);
  // Set only after old128 was copied, so each string carries the marks of one layout.
  PutI16LE(reinterpret_cast<uint8_t*>(&newer[8]), 700);
  PutI16LE(reinterpret_cast<uint8_t*>(&newer[10]), 700);
  EXPECT_EQ(DetectSymbolFileLayout(folders.WriteFile("a.sym", old128)), 1);
  EXPECT_EQ(DetectSymbolFileLayout(folders.WriteFile("b.sym", newer)), 2);
  // The first 128 bytes still hold the 27 and both 700s, yet the answer is 0, so the length counts
  // too. A missing file also gives 0, which therefore does not prove that a file is there.
  EXPECT_EQ(DetectSymbolFileLayout(folders.WriteFile("c.sym", newer.substr(0, 128))), 0);
  EXPECT_EQ(DetectSymbolFileLayout(Path("fehlt.sym")), 0);
}

}  // namespace
