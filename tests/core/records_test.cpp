// Record layouts on the byte level and the program-list text form.
#include <gtest/gtest.h>

#include <array>

#include "core/records/byte_io.h"
#include "core/records/element_record.h"
#include "core/records/program_record.h"
#include "core/records/store_records.h"

namespace {

// Encodes records into zeroed byte arrays, checks single fields at literal offsets, then decodes
// the bytes again, so a moved field or a changed byte order fails at a known offset. The
// command-code cases turn M and G numbers into codes and codes back into words. The program-list
// cases write a record as one comma-separated line and read lines back, broken ones included. The
// cases share no state and can run in any order.
template <size_t N>
int32_t I32At(const std::array<uint8_t, N>& b, size_t off) { return GetI32LE(b.data() + off); }
template <size_t N>
int16_t I16At(const std::array<uint8_t, N>& b, size_t off) { return GetI16LE(b.data() + off); }

TEST(RecordBytes, ElementFieldsLandAtTheirOffsetsLittleEndian) {
  ElementRecord r;
  r.type = kElArc;
  r.layer = 9;
  r.color = 0x00FF8040;
  r.visible = -1;
  r.x1 = -123456;
  r.linkY2 = 0x01020304;
  r.angle1 = 1.5f;
  r.deleted = kElementDeletedFinal;
  r.pickLock = 7;
  r.stlScaleZ = -2.0f;
  // The last reserved byte has to land at offset 199, which pins the record's full length of 200
  // bytes.
  r.reserved[31] = 0xAB;
  std::array<uint8_t, 200> b{};
  EncodeRecord(r, b.data());
  // The literal 7 pins the stored number of the arc type, so renumbering the constant fails here.
  EXPECT_EQ(b[0], 7);
  EXPECT_EQ(b[1], 0);
  EXPECT_EQ(I16At(b, 2), 9);
  EXPECT_EQ(b[4], 0x40);
  EXPECT_EQ(b[5], 0x80);
  EXPECT_EQ(b[6], 0xFF);
  EXPECT_EQ(I16At(b, 8), -1);
  EXPECT_EQ(I32At(b, 12), -123456);
  EXPECT_EQ(b[40], 0x04);
  EXPECT_EQ(b[43], 0x01);
  // The float is compared by its bits: sign 0, exponent 127 and the top mantissa bit set give
  // 0x3FC00000.
  EXPECT_EQ(I32At(b, 44), 0x3FC00000);  // 1.5f
  EXPECT_EQ(I16At(b, 94), 2);
  EXPECT_EQ(I16At(b, 114), 7);
  EXPECT_EQ(static_cast<uint32_t>(I32At(b, 164)), 0xC0000000u);  // -2.0f
  EXPECT_EQ(b[199], 0xAB);

  ElementRecord back;
  DecodeRecord(b.data(), back);
  std::array<uint8_t, 200> again{};
  EncodeRecord(back, again.data());
  EXPECT_EQ(again, b);
}

TEST(RecordBytes, ProgramAndStoreRecordsRoundTrip) {
  ProgramRecord p;
  // 70000 does not fit in 16 bits, so the step number must keep all four of its bytes.
  p.stepNo = 70000;
  p.code = 2054;
  p.param6 = -3;
  p.x = -1;
  p.value56 = 99;
  p.feed = 250.5f;
  std::array<uint8_t, 64> b{};
  EncodeRecord(p, b.data());
  EXPECT_EQ(I32At(b, 0), 70000);
  EXPECT_EQ(I16At(b, 12), 2054);
  EXPECT_EQ(I16At(b, 24), -3);
  // The two bytes between param6 and x stay zero, and x starts at 28.
  EXPECT_EQ(I16At(b, 26), 0);
  EXPECT_EQ(I32At(b, 28), -1);
  EXPECT_EQ(I32At(b, 56), 99);
  ProgramRecord q;
  DecodeRecord(b.data(), q);
  EXPECT_EQ(q.feed, 250.5f);
  EXPECT_EQ(q.code, 2054);

  DinLabelRecord l;
  l.lineNo = 12;
  // Blanking comes first, as the letter set next must survive while the following character
  // remains a blank.
  BlankDinLabelName(l);
  l.name[0] = u'Ä';
  std::array<uint8_t, 32> lb{};
  EncodeRecord(l, lb.data());
  EXPECT_EQ(I32At(lb, 4), 12);
  EXPECT_EQ(lb[8], 0xC4);  // UTF-16 little-endian
  EXPECT_EQ(lb[9], 0x00);
  EXPECT_EQ(lb[10], ' ');

  TriangleRecord t;
  t.z3 = 1.0f;
  std::array<uint8_t, 48> tb{};
  EncodeRecord(t, tb.data());
  EXPECT_EQ(static_cast<uint32_t>(I32At(tb, 44)), 0x3F800000u);
}

TEST(CommandCodes, MWordsAndTheirExceptions) {
  struct Case {
    int16_t m, code;
  };
  // M0, M3, M30 and M98 give their number plus 100; M76 and M80 to M84 have codes of their own, so
  // 176 does not belong to M76.
  const Case cases[] = {{0, 100}, {3, 103}, {30, 130}, {76, 500}, {80, 325}, {81, 310},
                        {82, 311}, {83, 322}, {84, 323}, {98, 198}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m);
    EXPECT_EQ(CommandCodeOfMWord(c.m), c.code);
    char word[8];
    std::snprintf(word, sizeof word, "M%02d", c.m);
    EXPECT_EQ(DinWordOfCommandCode(c.code), word);
  }
  EXPECT_EQ(CommandCodeOfGWord(91), 91);
  EXPECT_EQ(DinWordOfCommandCode(1), "G01");
  EXPECT_EQ(DinWordOfCommandCode(2054), "G54");
  // Codes that no word gives.
  EXPECT_EQ(DinWordOfCommandCode(176), "");
  EXPECT_EQ(DinWordOfCommandCode(201), "");
}

TEST(ProgramListText, WritesFifteenValuesWithTheFirstSevenLimited) {
  ProgramRecord r;
  r.stepNo = 40000;
  r.code = 1;
  r.axisMask = -70000;
  r.param1 = 5;
  r.param4 = -2;
  r.param5 = 9;  // not stored
  r.elementNo = 17;  // not stored
  r.x = 2147483647;
  // Written as a subtraction because 2147483648 alone does not fit in a 32-bit int.
  r.y = -2147483647 - 1;
  r.value56 = 3;
  r.feed = 100;  // not stored
  // Step 40000 is cut to 32767 and axis mask -70000 to -32768, while x and y keep the full 32-bit
  // range.
  EXPECT_EQ(ProgramRecordToText(r), "32767,1,-32768,5,0,0,-2,2147483647,-2147483648,0,0,0,0,0,3");
}

TEST(ProgramListText, ReadsLinesAndRefusesBrokenOnes) {
  ProgramRecord r;
  // The step number comes from the second argument, 41, and not from the 7 in the line; the
  // trailing carriage return is accepted.
  ASSERT_TRUE(ProgramRecordFromText("7,1,3,0,0,0,0,1000,-2000,0,0,0,0,0,0\r", 41, r));
  EXPECT_EQ(r.stepNo, 41);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.axisMask, 3);
  EXPECT_EQ(r.x, 1000);
  EXPECT_EQ(r.y, -2000);
  EXPECT_EQ(r.feed, 0.0f);
  ASSERT_TRUE(ProgramRecordFromText(" 1 , 2 ,3,4,5,6,7,8,9,10,11,12,13,14,15", 0, r));
  EXPECT_EQ(r.value56, 15);

  const char* broken[] = {
      "",
      "1,2,3",
      "1,2,3,4,5,6,7,8,9,10,11,12,13,14",          // 14 values
      "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16",    // 16 values
      "1,40000,3,4,5,6,7,8,9,10,11,12,13,14,15",   // code beyond 16 bits
      "1,2,3,4,5,6,7,8,9,10,11,12,13,14,9999999999",
      "1,2,3,4,5,6,7,8.5,9,10,11,12,13,14,15",
      "1,2,3,4,5,6,7,x,9,10,11,12,13,14,15",
  };
  for (const char* line : broken) {
    SCOPED_TRACE(line);
    // A refused line must leave the record untouched, even when only the last value is bad.
    ProgramRecord keep;
    keep.code = 77;
    EXPECT_FALSE(ProgramRecordFromText(line, 0, keep));
    EXPECT_EQ(keep.code, 77);
  }
}

TEST(ProgramListText, TextOnlyCodesAreNotReadBack) {
  for (int16_t c : {60, 61, 260, 261, 400}) EXPECT_TRUE(IsProgramListTextOnlyCode(c));
  for (int16_t c : {0, 1, 62, 262}) EXPECT_FALSE(IsProgramListTextOnlyCode(c));
}

}  // namespace
