// "Datei importieren > HPGL-Datei" on the main window as the user takes it:
// into the drawing shown after a zoom, the plot joins the drawing and the
// view, the views "Letzte Ansicht" steps between and the window's name stay;
// from the CNC editor it becomes a new drawing shown whole, named as a new
// drawing is, never after the plot.
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "drawing_area_roads.h"
#include "platform_qt/screen_fit.h"

namespace {

using namespace drawing_area_roads;

struct ViewSeen {
  int32_t xMin, yMin, xMax, yMax;
  bool operator==(const ViewSeen&) const = default;
};
void PrintTo(const ViewSeen& v, std::ostream* os) {
  *os << "(" << v.xMin << ", " << v.yMin << ")-(" << v.xMax << ", " << v.yMax << ")";
}
ViewSeen Shown() { return {gViewXMin, gViewYMin, gViewXMax, gViewYMax}; }

// A plot of one line, in plotter units (40 to the millimetre) from the
// drawing's coordinates in hundredths.
std::string PlotOfLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  auto u = [](int32_t h) { return std::to_string(h * 40 / 100); };
  return "IN;SP1;PU" + u(x1) + "," + u(y1) + ";PD" + u(x2) + "," + u(y2) + ";PU;SP0;\r\n";
}

int32_t LiveCount() {
  int32_t n = 0;
  for (int32_t i = 1; i < gElementCount; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(i, slot, block, -1, full);
    if (gElementStore[slot].deleted == 0 && gElementStore[slot].type != 0) ++n;
  }
  return n;
}

class HpglImportOnTheWindow : public ::testing::Test, public DrawingAreaRoads {
 protected:
  void SetUp() override {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) InstallScreenFit(*app);
    Open();
  }
  void TearDown() override { Close(); }
  std::string Title() const { return window->windowTitle().toStdString(); }
  // The tool "Letzte Ansicht" of the bar "Darstellung".
  void LastView() { Choose(1020, 902); }
  QImage FrameImage() {
    QApplication::processEvents();
    return window->picSizeDrawFrame->frame()->PersistentImage().copy();
  }
  // How many columns between a quarter and three quarters of the frame's
  // width changed near its middle row from before to now.
  int ColumnsChangedAcrossTheMiddle(const QImage& before) {
    const QImage now = FrameImage();
    const int y = gFrameHeightPx / 2;
    int changed = 0;
    for (int x = gFrameWidthPx / 4; x < gFrameWidthPx * 3 / 4; ++x)
      for (int dy = -3; dy <= 3; ++dy)
        if (now.pixel(x, y + dy) != before.pixel(x, y + dy)) {
          ++changed;
          break;
        }
    return changed;
  }
};

TEST_F(HpglImportOnTheWindow, IntoAZoomedDrawingTheViewTheLastViewAndTheNameStay) {
  StartWith(TurnedPart());
  ASSERT_EQ(gMainWindowMode, 1);
  const ViewSeen whole = Shown();
  const std::string title = Title();
  ASSERT_NE(title.find("Beispiel Drehteil.cad"), std::string::npos) << title;
  // A section of the frame's upper left quarter.
  ChooseSection(QPoint(gFrameWidthPx / 8, gFrameHeightPx / 8), QPoint(gFrameWidthPx / 2, gFrameHeightPx / 2));
  const ViewSeen zoomed = Shown();
  // The frame widens to the room when zoomed: the height tells the zoom.
  ASSERT_LT(zoomed.yMax - zoomed.yMin, (whole.yMax - whole.yMin) / 2) << "zoomed in";
  const int32_t before = LiveCount();

  // A line across the middle of the view shown.
  const int32_t midY = (zoomed.yMin + zoomed.yMax) / 2, width = zoomed.xMax - zoomed.xMin;
  const int32_t x1 = zoomed.xMin + width / 5, x2 = zoomed.xMax - width / 5;
  const std::string plot = folders.WriteFile("Linie.plt", PlotOfLine(x1, midY, x2, midY));
  const QImage shown = FrameImage();
  OpenThroughMenu(3101, plot);
  for (const auto& box : ui.boxes) ADD_FAILURE() << box.title << ": " << box.prompt;
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_EQ(ui.fileDialogs[0].title, "HPGL-Datei Laden");

  EXPECT_EQ(LiveCount(), before + 1) << "the plot joins the drawing";
  EXPECT_EQ(Shown(), zoomed) << "the view stays";
  EXPECT_GT(ColumnsChangedAcrossTheMiddle(shown), gFrameWidthPx / 3) << "the plot's line is painted into the view";
  EXPECT_EQ(Title(), title) << "the window keeps the drawing's name";
  EXPECT_EQ(gCurrentFileName, "Beispiel Drehteil.cad");
  EXPECT_EQ(gMainWindowMode, 1);

  // "Letzte Ansicht" goes back to the view before the zoom, and again to the
  // zoom.
  LastView();
  EXPECT_EQ(Shown(), whole) << "the view before the zoom";
  LastView();
  EXPECT_EQ(Shown(), zoomed) << "the zoom again";
}

TEST_F(HpglImportOnTheWindow, FromTheCncEditorANewDrawingShownWholeWithoutThePlotsName) {
  StartWith({});
  const std::string program = folders.WriteFile("Welle.znc", "G00 X10 Y10\r\nM30\r\n");
  OpenThroughMenu(2103, program);
  ASSERT_EQ(gMainWindowMode, 2);
  ASSERT_NE(Title().find("Welle.znc"), std::string::npos) << Title();

  const std::string plot = folders.WriteFile("Platte.plt", PlotOfLine(1000, 2000, 11000, 2000));
  OpenThroughMenu(3101, plot);
  for (const auto& box : ui.boxes) ADD_FAILURE() << box.title << ": " << box.prompt;
  EXPECT_EQ(gMainWindowMode, 1) << "the drawing is shown";
  EXPECT_EQ(LiveCount(), 1) << "a new drawing of the plot alone";
  // The whole table.
  EXPECT_EQ(gViewXMax - gViewXMin, static_cast<int32_t>(gWorkAreaWidth));
  EXPECT_EQ(gViewYMax - gViewYMin, static_cast<int32_t>(gWorkAreaHeight));
  // Named as a new drawing: neither the program nor the plot.
  EXPECT_EQ(gCurrentFileName, "KeinName");
  EXPECT_EQ(Title().find("Welle.znc"), std::string::npos) << Title();
  EXPECT_EQ(Title().find("Platte"), std::string::npos) << Title();
  EXPECT_EQ(Title().rfind("KeinName - ", 0), 0u) << Title();
}

}  // namespace
