// Drawing defaults and the TrueType font list.
#include <gtest/gtest.h>

#include <cstring>

#include "settings_fixture.h"
#include "startup/drawing_defaults.h"
#include "startup/start_figures.h"
#include "startup/state.h"

namespace {

// Replaces the source of installed TrueType fonts with a fixed list, runs InitDrawingDefaults and
// checks the globals and hook values it leaves behind. The font source must be installed before
// the call, because the list is read from it then. The replacement sits in the shared start
// figures, so the destructor resets them before the next test.
class DrawingDefaultsTest : public SettingsTest {
 protected:
  ~DrawingDefaultsTest() override { ResetStartFigures(); }
  void InstallFonts(std::vector<FontListEntryRecord> fonts) {
    // The lambda keeps its own copy, so the list outlives this function's parameter.
    CurrentStartFigures().trueTypeFonts = [fonts] { return fonts; };
  }
};

TEST_F(DrawingDefaultsTest, ColoursPatternsPcbOptionsAndTextFont) {
  // Set before the call, since this layer colour must reappear as frameForeColor.
  gLayerColors[9] = 0x123456;
  InstallFonts({});
  InitDrawingDefaults();
  EXPECT_EQ(gCrossColor, 0x00FF00);
  EXPECT_EQ(gRubberBandColor, 0x0000FF);
  EXPECT_EQ(hooks.selectionColor, 0x000080);
  EXPECT_EQ(static_cast<uint16_t>(hooks.dashPatterns[1]), 0xFFFF);
  EXPECT_EQ(static_cast<uint16_t>(hooks.dashPatterns[5]), 0x8888);
  EXPECT_EQ(static_cast<uint16_t>(hooks.dashPatterns[8]), 0xF24F);
  EXPECT_EQ(hooks.pcbOptions[0], (PcbLayerRecord{252, 104}));
  EXPECT_EQ(hooks.pcbOptions[3], (PcbLayerRecord{376, 156}));
  EXPECT_EQ(hooks.pcbOptions[4], (PcbLayerRecord{502, 208}));
  EXPECT_EQ(hooks.pcbOptions[5], (PcbLayerRecord{178, 74}));
  EXPECT_EQ(hooks.pcbOptions[8], (PcbLayerRecord{252, 104}));
  EXPECT_EQ(hooks.frameForeColor, 0x123456);

  // All 32 bytes are compared, so the 27 after "Arial" must be zero.
  std::array<uint8_t, 32> face{};
  std::memcpy(face.data(), "Arial", 5);
  EXPECT_EQ(gDefaultTextFont.faceName, face);
  EXPECT_EQ(gDefaultTextFont.weight, 400);
  EXPECT_EQ(gDefaultTextFont.next, 0);
  EXPECT_EQ(gDefaultTextFont.values, (std::array<int16_t, 3>{10000, 10000, 10000}));
}

TEST_F(DrawingDefaultsTest, FontListIsSortedWithoutRegardToCase) {
  InstallFonts({{"Verdana", 4}, {"arial", 4}, {"DejaVu Sans", 4}, {"Arial Black", 4}, {"courier", 2}});
  InitDrawingDefaults();
  // Holds the last index, not the count: five fonts give 4, none gives -1.
  ASSERT_EQ(gTrueTypeFontLast, 4);
  std::vector<std::string> names;
  for (const auto& f : gTrueTypeFonts) names.push_back(f.name);
  EXPECT_EQ(names, (std::vector<std::string>{"arial", "Arial Black", "courier", "DejaVu Sans", "Verdana"}));
  EXPECT_EQ(gTrueTypeFonts[2].fontType, 2);

  // A second run must replace the five earlier entries, not append to them.
  InstallFonts({{"Einzige", 4}});
  InitDrawingDefaults();
  EXPECT_EQ(gTrueTypeFontLast, 0);
  EXPECT_EQ(gTrueTypeFonts[0].name, "Einzige");

  InstallFonts({});
  InitDrawingDefaults();
  EXPECT_EQ(gTrueTypeFontLast, -1);
  EXPECT_TRUE(gTrueTypeFonts.empty());
}

}  // namespace
