// A drawing with a record of every kind the drawing file keeps, the bytes
// the file must hold for it laid out from the file's tables, and what the
// drawing-file tests compare records with.
#pragma once
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/resource.h>

#include "core/records/byte_io.h"
#include "core/stores/record_slots.h"
#include "core/lathe_flags.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/techno_state.h"
#include "files/drawing_file.h"
#include "files/drawing_load.h"
#include "files/slot_renumbering.h"
#include "files/state.h"
#include "files_fixture.h"
#include "platform/codepage.h"
#include "platform/system_figures.h"
#include "startup/state.h"

// Little-endian bytes, appended piece by piece.
struct Bytes {
  // Grows with each call, and each appender returns the object itself, so a chain of calls reads
  // in file order. Its size serves as the running offset when block lengths are checked.
  std::string s;
  Bytes& I16(int16_t v) {
    uint8_t b[2];
    PutI16LE(b, v);
    s.append(reinterpret_cast<char*>(b), 2);
    return *this;
  }
  Bytes& I32(int32_t v) {
    uint8_t b[4];
    PutI32LE(b, v);
    s.append(reinterpret_cast<char*>(b), 4);
    return *this;
  }
  // Takes the bit pattern of the float and stores it as a 32-bit integer, low byte first: 2.0f is
  // 0x40000000 and becomes 00 00 00 40.
  Bytes& F32(float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    return I32(static_cast<int32_t>(u));
  }
  Bytes& Raw(const std::string& r) {
    s += r;
    return *this;
  }
  Bytes& Zeros(size_t n) {
    s.append(n, '\0');
    return *this;
  }
  // Takes the length from the record type's own kSize, so one function serves elements, texts'
  // technology records, triangles and program steps alike.
  template <typename R>
  Bytes& Record(const R& r) {
    uint8_t b[R::kSize];
    EncodeRecord(r, b);
    s.append(reinterpret_cast<char*>(b), sizeof b);
    return *this;
  }
};

// The width counts bytes, so the text must already be in the one-byte code page: "Jürgen Müller"
// is 13 bytes there and gets 7 blanks up to 20, while its UTF-8 form has 15 bytes. A text longer
// than the width is cut.
inline std::string Padded(const std::string& ansi, size_t width) {
  std::string s = ansi;
  s.resize(width, ' ');
  return s;
}

// The corners depend on the index, so a triangle that lands in the wrong place shows up: number 10
// has x1 = 10, y2 = 10.5 and z3 = -10.
inline TriangleRecord MakeTriangle(int i) {
  TriangleRecord t;
  t.nz = 1;
  t.x1 = static_cast<float>(i);
  t.y2 = static_cast<float>(i) + 0.5f;
  t.z3 = -static_cast<float>(i);
  return t;
}

inline TechnoRecord MakeTechno(int16_t number, int16_t layer) {
  TechnoRecord t;
  t.number = number;
  t.layer = layer;
  t.sortKey = TechnoSortKey(number, layer);
  t.machiningKind = 2;
  t.safetyDistance = 700;  // one common value, so the load keeps it
  t.toolDiameter = 300 + number;
  t.relaysBefore = 5;
  t.feed = 12.5f;
  t.helixRadiusPercent = 100;
  return t;
}

// Call BuildFullDrawing first, then KeepMemory, then save. ExpectedFullFile needs the kept
// elements as well as the tables still in memory, so it has to run before
// StartOverWithOtherSettings empties them.
class DrawingFileTest : public FilesTest {
 protected:
  // A drawing with a record of every kind the file keeps.
  void BuildFullDrawing() {
    // Only fills a record; the caller appends it. The values follow gElementCount, the slot the
    // element is about to get, so slot 1 has layer 2 and x1 = 100. visible and state are set to
    // the opposite of what the file holds (-1 and 0), which makes the save's changes visible.
    auto add = [&](int16_t type, int32_t ref = 0) {
      ElementRecord r;
      r.type = type;
      r.layer = 1 + static_cast<int16_t>(gElementCount % 9);
      r.color = 0x123456 + gElementCount;
      r.visible = 0;
      r.state = -1;
      r.x1 = 100 * gElementCount;
      r.y1 = -50 * gElementCount;
      r.refIndex = ref;
      r.lineWidth = 1;
      r.linePattern = -1;
      r.contourId = gElementCount % 4;
      return r;
    };
    AppendElement(add(kElLine));
    // Slot 2 is the deleted element. It is left out of the file, so 14 elements in memory become
    // 13 and those after it move down by one.
    ElementRecord gone = add(kElLine);
    gone.deleted = kElementDeletedUndoable;
    AppendElement(gone);
    // The label refers to text 7 and the engraving after it to text 3. Texts are renumbered by
    // slot and not by first use: 3 becomes 1 and 7 becomes 2.
    AppendElement(add(kElRichLabel, 7));
    AppendElement(add(kElStrokeEngraving, 3));
    AppendElement(add(kElTechnology, 2));
    AppendElement(add(kElTechnology, 5));
    AppendElement(add(kElTechnology, 9));
    AppendElement(add(kElAddTechnology, 4));
    AppendElement(add(kElAddTechnology, 2));
    // Ranges with gaps and out of store order. They cover 10 + 5 + 4 = 19 triangles; 4 to 9 and 20
    // to 39 belong to no zone and must not reach the file.
    const int32_t ranges[3][2] = {{10, 19}, {40, 44}, {0, 3}};
    for (const auto& range : ranges) {
      ElementRecord z = add(kElZoneStl);
      z.triFirst = range[0];
      z.triLast = range[1];
      z.stlScaleX = z.stlScaleY = z.stlScaleZ = 1.0f;
      AppendElement(z);
    }
    AppendElement(add(kElPicture, 1));
    ElementRecord zero = add(kElWorkZeroPoint);
    zero.x1 = 1500;
    zero.y1 = 2500;
    AppendElement(zero);

    // The text and technology counts are one past the last slot in use, and slot 0 stays empty: 8
    // for slots up to 7.
    gTextCount = 8;
    gTextTable[3] = "Grüße";
    gTextTable[7] = "Maß 10";
    gTechnoCount = 10;
    gTechnoTable[2] = MakeTechno(1, 1);
    gTechnoTable[5] = MakeTechno(2, 1);
    gTechnoTable[9] = MakeTechno(3, 2);
    gTechnoTable[9].slotState = kSlotRemoved;  // written as in use
    gAddTechnoCount = 5;
    gAddTechnoTable[2].technoNumber = 1;
    gAddTechnoTable[2].waitTime = 7;
    gAddTechnoTable[4].technoNumber = 2;
    // Marked free, yet an element refers to it. The expected file holds this record all the same,
    // so the reference decides and not the slot's mark.
    gAddTechnoTable[4].slotState = kSlotFree;
    for (int i = 0; i < 45; ++i) PutTriangle(i, MakeTriangle(i));

    pictureBytes = std::string("BM") + std::string(3000, 'p') + "ende";
    // Here the count is the last slot itself, not one past it: 1 for the picture in slot 1.
    gPictureCount = 1;
    gPictureFiles[1] = folders.WriteFile("bild.bmp", pictureBytes);
    gPictureInfo[1] = PictureInfoRecord{kPictureBmp, 0};

    for (int i = 0; i < 3; ++i) {
      ProgramRecord p;
      p.stepNo = i;
      p.code = i == 2 ? kCmdReturn : kCmdLinear;
      p.axisMask = 3;
      p.x = 1000 * i;
      p.feed = 20;
      PutProgramRecord(i, p);
    }
    gProgramLastIndex = 2;
    gAddTechnoPointCount = 3;
    gAddTechnoPoints[1].position = 111;
    gAddTechnoPoints[2].position = 222;
    // Both values are needed for the program section to be written: the export bit set and the
    // list not outdated.
    gExportFlags = 1;
    gProgramOutdated = 0;

    gLayerFlags = {0, 3, 1, 2, 3, 0, 3, 3, 3, 3, 3};
    // Read first and changed field by field, so settings not named here keep their values.
    DrawingDisplaySettings d;
    hooks.GetDisplaySettings(d);
    for (int i = 1; i <= 10; ++i) gLayerColors[static_cast<size_t>(i)] = 0x010101 * i;
    d.gridStepTable = 2000;
    d.gridStepSection = 200;
    d.snapStepTable = 1000;
    d.snapStepSection = 50;
    gMachineType = 5;
    d.latheFlags = 2;
    hooks.SetDisplaySettings(d);
    gMillScaleDrawing = 2.0f;
    gMillScaleReal = 1.0f;
    gCurrentLayer = 3;
    gCurrentLineWidth = 2;
    gCurrentLineType = 4;
    gSectionViewState = 1;
    gDrawingToolChangeFlag = -1;
    gStockOuterRadius = 3000;
    gStockInnerRadius = 1000;
    for (int i = 2; i <= 8; ++i) gPcbLayerOptions[static_cast<size_t>(i)] = {i * 10, -i};
    gInfoCreatedDate = "01.02.2024";
    gInfoOperator = "Jürgen Müller";
    // Blanks around the date are trimmed in the file, a blank operator is replaced by the product
    // name, and the empty print date becomes ten blanks.
    gInfoChangedDate = " 03.04.2025 ";
    gInfoChangeOperator = "  ";
    gInfoPrintDate = "";
    gDrawingModified = -1;
  }

  // The file of BuildFullDrawing, byte by byte from the layout.
  std::string ExpectedFullFile() {
    Bytes b;
    b.Raw("\x1A\x46\x4F\x45").I16(0).I16(750).I16(2).I16(1);
    // The six record counts start at offset 12 and end at 36; 20 zero bytes lead to 56, and the 72
    // bytes of text fields fill the header up to 128.
    b.I32(13).I32(3).I32(2).I32(2).I32(19).I32(1).Zeros(20);
    b.Raw("01.02.2024").Raw(Padded("J\xFCrgen M\xFCller", 20)).Raw("03.04.2025").Raw(Padded("talvo75", 20));
    b.Raw(std::string(10, ' ')).Raw("  ");
    EXPECT_EQ(b.s.size(), 128u);
    // Elements: the memory records with the changed bytes of the file.
    const int32_t newRef[15] = {0, 0, 0, 2, 1, 1, 2, 3, 2, 1, 0, 0, 0, 1, 0};
    const int32_t newRanges[3][2] = {{0, 9}, {10, 14}, {15, 18}};
    // newRef is indexed by the slot in memory. Its 0 entries are not used as references: those
    // elements keep their own value, are zones, or are skipped.
    for (int32_t i = 1; i <= 14; ++i) {
      ElementRecord r = memoryBefore[static_cast<size_t>(i)];
      if (i == 2) continue;
      r.visible = -1;
      r.state = 0;
      if (r.type != kElLine && r.type != kElWorkZeroPoint && r.type != kElZoneStl) r.refIndex = newRef[i];
      // A zone carries two ranges in the file: the one it had in memory goes into refIndex and
      // runSeq, the packed one into triFirst and triLast. The second zone holds 40 and 44 beside
      // 10 and 14.
      if (r.type == kElZoneStl) {
        r.refIndex = r.triFirst;
        r.runSeq = r.triLast;
        r.triFirst = newRanges[i - 10][0];
        r.triLast = newRanges[i - 10][1];
      }
      b.Record(r);
    }
    // Each text is its byte length and then its bytes, without a terminator. The literal is split
    // before the "e" because it would otherwise be read as part of the hex escape.
    b.I32(5).Raw("Gr\xFC\xDF" "e").I32(6).Raw("Ma\xDF 10");
    for (int slot : {2, 5, 9}) {
      TechnoRecord t = gTechnoTable[static_cast<size_t>(slot)];
      t.slotState = 0;
      b.Record(t);
    }
    for (int slot : {2, 4}) {
      AddTechnoRecord a = gAddTechnoTable[static_cast<size_t>(slot)];
      a.slotState = 0;
      b.Record(a);
    }
    // Triangles follow the order of the zones among the elements, not their order in the store.
    for (int zone : {10, 40, 0})
      for (int i = zone; i <= (zone == 10 ? 19 : zone == 40 ? 44 : 3); ++i) b.Record(MakeTriangle(i));
    b.I32(static_cast<int32_t>(pictureBytes.size())).I16(1).Raw(pictureBytes);
    // Settings block 1.
    const size_t block1 = b.s.size();
    for (int16_t f : {3, 1, 2, 3, 0, 3, 3, 3, 3, 3}) b.I16(f);
    for (int i = 1; i <= 10; ++i) b.I32(0x010101 * i);
    b.I32(2000).I32(200).I32(1000).I32(50).F32(2.0f).F32(1.0f);
    b.I16(3).I16(2).I16(4).I16(5).I16(1).I16(-1);
    // Offset 96 of the block, where the program part begins: its flag at 96, then values at 98,
    // 100 and 104. The template flag follows at 108.
    b.I16(-1).I16(691).I32(2).I32(2);
    b.I16(0).I16(2).I32(3000).I32(1000).Zeros(8);
    EXPECT_EQ(b.s.size() - block1, 128u);
    // Seven pairs of 8 bytes make 56; the 72 zeros fill the second block to 128.
    for (int i = 2; i <= 8; ++i) b.I32(i * 10).I32(-i);
    b.Zeros(72);
    // The program section comes after both settings blocks, so a file without one ends with
    // exactly 256 bytes of settings.
    for (int i = 0; i < 3; ++i) b.Record(ProgramAt(i));
    b.Record(gAddTechnoPoints[1]).Record(gAddTechnoPoints[2]);
    return b.s;
  }

  void KeepMemory() {
    // An empty record stands in for slot 0, so the index here equals the slot in memory.
    memoryBefore.assign(1, ElementRecord{});
    for (int32_t i = 1; i < gElementCount; ++i) memoryBefore.push_back(Element(i));
  }

  // What a new drawing leaves, with other settings than the saved ones.
  void StartOverWithOtherSettings() {
    // Every setting changed below differs from its saved value, or else a load that skipped it
    // would go unnoticed.
    ClearDrawingAfterFailedLoad();
    hooks.SetDisplaySettings(DrawingDisplaySettings{});
    gLayerColors.fill(0);
    gMachineType = 0;
    gLayerFlags = {0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
    gMillScaleDrawing = gMillScaleReal = 1.0f;
    gCurrentLayer = 1;
    gCurrentLineWidth = 1;
    gCurrentLineType = 1;
    gSectionViewState = 0;
    gStockOuterRadius = gStockInnerRadius = 0;
    gPcbLayerOptions = {};
    ui.boxes.clear();
    hooks.calls.clear();
  }

  std::string pictureBytes;
  std::vector<ElementRecord> memoryBefore;
};

// Compares the encoded 200 bytes, so padding in the struct does not count and floats are compared
// bit by bit.
inline bool SameBytes(const ElementRecord& a, const ElementRecord& b) {
  uint8_t x[200], y[200];
  EncodeRecord(a, x);
  EncodeRecord(b, y);
  return std::memcmp(x, y, 200) == 0;
}
template <typename R>
inline bool SameRecord(const R& a, const R& b) {
  uint8_t x[R::kSize], y[R::kSize];
  EncodeRecord(a, x);
  EncodeRecord(b, y);
  return std::memcmp(x, y, R::kSize) == 0;
}

// Patches a little-endian value into saved file bytes.
inline void Patch16(std::string& s, size_t at, int16_t v) { PutI16LE(reinterpret_cast<uint8_t*>(&s[at]), v); }
// Overwrites four bytes in place and leaves the size alone; at + 4 must not go beyond the end of
// the string.
inline void Patch32(std::string& s, size_t at, int32_t v) { PutI32LE(reinterpret_cast<uint8_t*>(&s[at]), v); }
