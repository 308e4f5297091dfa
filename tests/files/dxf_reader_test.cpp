// The DXF group-code reader and its conversions: line ends, trimming, the
// end-of-file rule, numbers, angles, names of layers and line types, text
// codes, bulge centres and the common scheme of the entities read by their
// group codes.
#include "files/dxf/dxf_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/stores/store_state.h"
#include "files/dxf/dxf_entity_parts.h"
#include "files/dxf/dxf_layers.h"
#include "files/dxf/state.h"

namespace {

class DxfReaderTest : public ::testing::Test {
 protected:
  DxfReaderTest() { ResetDxfImportState(); }
  ~DxfReaderTest() override { ResetDxfImportState(); }
};

TEST_F(DxfReaderTest, EveryLineEndEndsOneLineAndValuesAreTrimmed) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"CR LF", "  10 \r\n 12.5\r\n0\r\nEOF\r\n"},
      {"LF", "  10 \n 12.5\n0\nEOF\n"},
      {"CR", "  10 \r 12.5\r0\rEOF\r"},
      {"mixed", "  10 \n 12.5\r0\r\nEOF\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DxfSource src(c.text);
    std::string_view code, value;
    ASSERT_TRUE(src.ReadPair(code, value));
    EXPECT_EQ(code, "10");
    EXPECT_EQ(value, "12.5");
    ASSERT_TRUE(src.ReadRawLine(code));
    EXPECT_EQ(code, "0");
    // The last line of the file counts as not read.
    EXPECT_FALSE(src.ReadRawLine(code));
  }
}

TEST_F(DxfReaderTest, CodesAreExactStringsAndSeekGroupSkipsOthers) {
  DxfSource src("010\r\n1\r\n 8 \r\nA\r\n10\r\n5\r\n0\r\nX\r\n");
  std::string_view value;
  EXPECT_EQ(src.SeekGroup("10", value), 0);
  EXPECT_EQ(value, "5");  // "010" is not the code 10
  EXPECT_EQ(src.SeekGroup("8", value), kDxfErrEndOfFile);
}

TEST_F(DxfReaderTest, NumbersReadTheirLeadingPartWithADecimalPoint) {
  const std::pair<const char*, double> cases[] = {
      {"12.5", 12.5}, {"-2.5", -2.5}, {"+3", 3},     {" 1e3", 1000}, {"1.5E-1x", 0.15},
      {".5", 0.5},    {"abc", 0},     {"", 0},       {"7,5", 7},     {"2e", 2},
  };
  for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(DxfNumber(text), value) << text;

  // Flags and counts: rounded, and far-out values held at the ends of 32 bits.
  const std::pair<const char*, int32_t> whole[] = {
      {"5", 5},           {"2.5", 2},           {"3.5", 4},           {"-1", -1},
      {"4.4e83", INT32_MAX}, {"-4.4e83", INT32_MIN}, {"2147483647", INT32_MAX}, {"junk", 0},
  };
  for (const auto& [text, value] : whole) EXPECT_EQ(DxfInteger(text), value) << text;
}

TEST_F(DxfReaderTest, AnglesComeIntoOneTurnWithOneCorrection) {
  // In double precision: a full turn is 0 either way, and one correction
  // only leaves 720 degrees a turn above.
  EXPECT_FLOAT_EQ(DxfAngleToRadians(90), 1.5707964f);
  EXPECT_FLOAT_EQ(DxfAngleToRadians(-90), 4.712389f);
  EXPECT_EQ(DxfAngleToRadians(360), 0.0f);
  EXPECT_EQ(DxfAngleToRadians(-360), 0.0f);
  EXPECT_NEAR(DxfAngleToRadians(720), 6.2831853, 1e-6);
  // Just below a full turn rounds onto it in 32 bits, which is 0 again.
  EXPECT_EQ(DxfAngleToRadians(359.99999999), 0.0f);
  EXPECT_LT(DxfAngleToRadians(359.99999427), 6.2831853f);
  EXPECT_GT(DxfAngleToRadians(359.99999427), 6.28318f);
}

TEST_F(DxfReaderTest, ArcSweepsComeFromTheAnglesAsRead) {
  const struct {
    double start, end, sweep;
  } cases[] = {
      {270, 269.99999427, 359.99999427},  // nearly a full turn, not nothing
      {269.99999427, 270, 0.00000573},    // nearly nothing, not a full turn
      {0, 359.99999427, 359.99999427},
      {0, 360, 360},   // different values a turn apart: a whole circle
      {180, -180, 360},
      {0, 720, 360},
      {10, 10, 0},     // equal values: nothing
      {-90, 90, 180},
      {350, 10, 20},
  };
  for (const auto& c : cases) EXPECT_NEAR(DxfArcSweepDegrees(c.start, c.end), c.sweep, 1e-9) << c.start << " " << c.end;
}

TEST_F(DxfReaderTest, LayerNamesByNumberColourOrder) {
  gDxfImportType = 0;
  const std::pair<const char*, int16_t> byNumber[] = {{"red", 7}, {"  Red ", 7}, {"RED", 7}, {"3", 3}, {"12", 4},
                                                      {"0", 1},   {"-5", 1},     {"PUMP", 1}, {"BLACK", 8},
                                                      {"99999", 1}};
  for (const auto& [name, layer] : byNumber) EXPECT_EQ(MapDxfLayer(name, DxfCharset::kOem850), layer) << name;
  EXPECT_EQ(gDxfLayerCount, -1);  // type 0 keeps no table

  ResetDxfImportState();
  gDxfImportType = 1;
  const char* names[] = {"A", "B", "A", "C", "D", "E", "F", "G", "H", "I"};
  const int16_t layers[] = {1, 2, 1, 3, 4, 5, 6, 7, 8, 1};
  for (size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(MapDxfLayer(names[i], DxfCharset::kOem850), layers[i]);
}

TEST_F(DxfReaderTest, ManualMappingHandsOutKeysAndKnowsLoadedNames) {
  gDxfImportType = 2;
  gDxfLayerTable[0] = {-1, 3, "WALL"};
  gDxfLayerTable[1] = {-2, 0, "DOOR"};
  gDxfLayerCount = 1;
  ResetDxfLayerMapping();
  EXPECT_EQ(MapDxfLayer("DOOR", DxfCharset::kOem850), -2);
  EXPECT_EQ(gDxfNewLayerFound, 0);
  EXPECT_EQ(MapDxfLayer("ROOF", DxfCharset::kOem850), -3);
  EXPECT_EQ(gDxfLayerTable[2].target, -3);
  EXPECT_EQ(gDxfNewLayerFound, -1);
  // Umlauts of the OEM code page arrive as UTF-8 names.
  EXPECT_EQ(MapDxfLayer("T\x9AR", DxfCharset::kOem850), -4);
  EXPECT_EQ(gDxfLayerTable[3].name, "TÜR");
  EXPECT_EQ(MapDxfLayer("T\xDCR", DxfCharset::kAnsi1252), -4);
}

TEST_F(DxfReaderTest, NamesBeyondTheTableShareOneAnswer) {
  for (int16_t type : {int16_t{1}, int16_t{2}}) {
    SCOPED_TRACE(type);
    ResetDxfImportState();
    gDxfImportType = type;
    for (int i = 0; i < 1024; ++i) MapDxfLayer("L" + std::to_string(i), DxfCharset::kOem850);
    EXPECT_EQ(gDxfLayerCount, 1023);
    const int16_t expected = type == 1 ? int16_t{1} : kDxfOverflowKey;
    EXPECT_EQ(MapDxfLayer("L1024", DxfCharset::kOem850), expected);
    EXPECT_EQ(MapDxfLayer("L1025", DxfCharset::kOem850), expected);
    EXPECT_EQ(MapDxfLayer("L1024", DxfCharset::kOem850), expected);
    EXPECT_EQ(gDxfLayerCount, 1023);
    EXPECT_EQ(gDxfLayerOverflowCount, 2);
  }
}

TEST_F(DxfReaderTest, LineTypeNamesAreExact) {
  const std::pair<const char*, int16_t> cases[] = {{"GESTRICHELT", 2}, {"gestrichelt", 1}, {"VERDECKT", 3},
                                                   {"MITTE", 4},       {"PHANTOM", 4},     {"PUNKT", 5},
                                                   {"STRICHPUNKT", 6}, {"RAND", 7},        {"GETRENNT", 8},
                                                   {"", 1},            {"CONTINUOUS", 1}};
  for (const auto& [name, type] : cases) EXPECT_EQ(MapDxfLineType(name), type) << name;
}

TEST_F(DxfReaderTest, TextCodes) {
  const std::pair<const char*, const char*> cases[] = {
      {"%%c20", " 20"},         {"%%u%%uA", "  A"}, {"%%x", "%%x"},         {"ab\\Pcd", "ab\r\ncd"},
      {"end\\P", "end\r\n"},    {"%%", "%%"},       {"%%%%d", "%% "},       {"%%C", "%%C"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ConvertDxfTextCodes(in), out) << in;
  EXPECT_EQ(ReplaceTextRange("abcdef", "X", 2, 3), "aXdef");
  EXPECT_EQ(ReplaceTextRange("abc", "", 1, 1), "abc");
  EXPECT_EQ(ReplaceTextRange("abc", "X", 3, 2), "abc");
}

TEST_F(DxfReaderTest, BulgeCentres) {
  int32_t cx = 0, cy = 0;
  CalcBulgeArcCentre(1, 0, 0, 1000, 0, cx, cy);
  EXPECT_EQ(cx, 500);
  EXPECT_EQ(cy, 0);
  // A quarter circle (bulge tan(22.5 degrees)) over the chord (0,0)-(1000,0):
  // the centre lies left of the chord, at (500, 500).
  CalcBulgeArcCentre(std::tan(3.14159265358979 / 8), 0, 0, 1000, 0, cx, cy);
  EXPECT_EQ(cx, 500);
  EXPECT_EQ(cy, 500);
  // Above 1 the centre is on the right.
  CalcBulgeArcCentre(std::tan(3 * 3.14159265358979 / 8), 0, 0, 1000, 0, cx, cy);
  EXPECT_EQ(cx, 500);
  EXPECT_EQ(cy, -500);
}

// The scheme with required and optional codes, for a face of three corners
// and an optional fourth: what it reads, where it stops and what it leaves for
// the next read.
TEST_F(DxfReaderTest, TheCommonSchemeReadsRequiredAndOptionalCodes) {
  struct Case {
    const char* name;
    std::string pairs;
    int16_t error;
    uint32_t given;
    std::string next;  // the code the next read meets
  };
  const std::string three = "10\n1\n20\n2\n30\n3\n11\n4\n21\n5\n31\n6\n12\n7\n22\n8\n32\n9\n";
  const Case cases[] = {
      {"three corners, read to the next entity", three + "0\nLINE\n", 0, 0, "0"},
      {"four corners stop after the last", three + "13\n10\n23\n11\n33\n12\n8\nL\n0\nLINE\n", 0, 7, "8"},
      {"a fourth corner before the third", "13\n10\n23\n11\n33\n12\n" + three + "999\nx\n", 0, 7, "999"},
      {"a missing required code", "10\n1\n20\n2\n30\n3\n11\n4\n21\n5\n31\n6\n12\n7\n32\n9\n0\nLINE\n",
       kDxfErrIncomplete, 0, "0"},
      {"a repeated code counts again", "10\n1\n" + three + "0\nLINE\n", 0, 0, "0"},
      {"the file ends inside", "10\n1\n20\n2\n", kDxfErrEndOfFile, 0, ""},
  };
  const int16_t room = gElementStoreHasRoom;
  gElementStoreHasRoom = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = c.pairs + "0\nEOF\n";
    DxfSource src(text);
    DxfReadContext ctx(src);
    double v[12] = {};
    const dxf_detail::DxfCode required[] = {{"10", &v[0]}, {"20", &v[1]}, {"30", &v[2]}, {"11", &v[3]}, {"21", &v[4]},
                                            {"31", &v[5]}, {"12", &v[6]}, {"22", &v[7]}, {"32", &v[8]}};
    const dxf_detail::DxfCode optional[] = {{"13", &v[9]}, {"23", &v[10]}, {"33", &v[11]}};
    dxf_detail::Common common;
    EXPECT_EQ(dxf_detail::ReadCommon(ctx, required, optional, false, common), c.error);
    EXPECT_EQ(common.given, c.given);
    if (c.error == 0) {
      for (int i = 0; i < 9; ++i) EXPECT_EQ(v[i], i + 1) << i;
      for (int i = 9; i < 12; ++i) EXPECT_EQ(v[i], c.given != 0 ? i + 1 : 0) << i;
    }
    std::string_view code, value;
    if (!c.next.empty()) {
      ASSERT_TRUE(src.ReadPair(code, value));
      EXPECT_EQ(code, c.next);
    }
  }
  gElementStoreHasRoom = room;
}

TEST_F(DxfReaderTest, TransformsComposeAsNestedInserts) {
  DxfTransform outer;  // scale 2, at (1000, 0)
  outer.a = outer.d = 2;
  outer.tx = 1000;
  DxfTransform inner;  // a quarter turn, at (0, 500)
  inner.a = 0, inner.b = -1, inner.c = 1, inner.d = 0;
  inner.ty = 500;
  const DxfTransform t = outer.Compose(inner);
  int32_t x = 0, y = 0;
  t.Apply(100, 0, x, y);
  EXPECT_EQ(x, 1000);
  EXPECT_EQ(y, 1200);
  EXPECT_FALSE(t.Plain());
  EXPECT_NEAR(t.Angle(0), 1.5707963, 1e-6);
  EXPECT_DOUBLE_EQ(t.LengthFactor(), 2);
}

}  // namespace
