// The entity information window under offscreen Qt, over a drawing built in
// code: which frames show, the texts and the table the labels and list
// carry, the notice, and what OK and the close box leave behind (the
// drawing's store as it was, the drawing area repainted).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "core/state.h"
#include "core/stores/stores.h"
#include "core/records/store_records.h"
#include "drawing/commands/service_steps.h"
#include "drawing/commands/state.h"
#include "drawing/mainwindow/state.h"
#include "drawing/state.h"
#include "drawing/ui/drawing_area.h"
#include "drawing/ui/frm_main.h"
#include "drawing/ui/info/entity_info_windows.h"
#include "drawing/ui/info/frm_zteil_info.h"
#include "main_window_recorder.h"
#include "overview_fixture.h"
#include "support/test_ports.h"

namespace {

// Runs step on the next turn of the event loop with the modal window.
void Then(std::function<void(QWidget*)> step) {
  QTimer::singleShot(0, [step] { step(QApplication::activeModalWidget()); });
}

// Counts the drawing area's hide-and-show, the main window's repaint.
struct RepaintCounter : QObject {
  RepaintCounter& operator=(const RepaintCounter&) = delete;
  void Clear() { hides = shows = 0; }
  int hides = 0, shows = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::HideToParent) ++hides;
    if (e->type() == QEvent::ShowToParent) ++shows;
    return false;
  }
};

class FrmZTeilInfoTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    ResetCommandState();
    ResetMainWindowState();
    main.picSizeDrawFrame->installEventFilter(&repaints);
  }
  void TearDown() override {
    ResetCommandState();
    ResetMainWindowState();
    DrawingTest::TearDown();
  }
  // A new element of the display fixture on layer 3.
  static ElementRecord Element(int16_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    ElementRecord r = DrawingTest::Element(type, x1, y1, x2, y2);
    r.layer = 3;
    return r;
  }
  std::vector<ElementRecord> Records() {
    std::vector<ElementRecord> all;
    for (int32_t i = 1; i < gElementCount; ++i) {
      int16_t slot = 0, block = 0, full = 0;
      SeekElementRecord(i, slot, block, -1, full);
      all.push_back(gElementStore[slot]);
    }
    return all;
  }
  static std::vector<int> ShownFrames(const frmZTeilInfo& w) {
    std::vector<int> shown;
    for (int k = 0; k < kInfoFrameSlots; ++k)
      if (w.Frame[k] != nullptr && w.Frame[k]->isVisibleTo(&w)) shown.push_back(k);
    return shown;
  }
  static QString Text(const frmZTeilInfo& w, const char* name) {
    auto* l = w.findChild<QLabel*>(name);
    return l != nullptr ? l->text() : "<no label>";
  }

  MainWindowLog log;
  RecordingServices services{log};
  frmMain main{services};
  RepaintCounter repaints;
};

TEST_F(FrmZTeilInfoTest, LineShowsTheGeneralFrameAndItsFourRows) {
  gSelectedElement = Append(Element(kElLine, 1000, 2000, 1300, 2400));
  frmZTeilInfo w(nullptr);
  EXPECT_EQ(w.windowTitle(), "Zeichnungsteil - Information");
  EXPECT_EQ(ShownFrames(w), (std::vector<int>{1, 3}));
  EXPECT_EQ(w.Frame[1]->title(), "Allgemein");
  EXPECT_EQ(w.Frame[3]->title(), "Information zur Gerade");
  EXPECT_EQ(Text(w, "Label1_0"), "Zeichnungsteil :");
  EXPECT_EQ(Text(w, "Label1_20"), "Gerade");
  EXPECT_EQ(Text(w, "Label1_21"), "3");
  EXPECT_EQ(Text(w, "Label1_23"), "Nein");
  EXPECT_EQ(Text(w, "Label1_24"), "Nein");
  EXPECT_EQ(w.Label1[22]->palette().color(QPalette::Window), QColor(255, 0, 0));
  EXPECT_TRUE(w.Label1[22]->autoFillBackground());
  const char* rows[][3] = {{"Label3_2", "Label3_22", "Label3_40"}, {"Label3_3", "Label3_23", "Label3_41"},
                           {"Label3_4", "Label3_24", "Label3_42"}, {"Label3_5", "Label3_25", "Label3_43"}};
  const char* expected[][3] = {{"Startpunkt (X, Y) :", "10.00 , 20.00", "mm"},
                               {"Endpunkt (X, Y) :", "13.00 , 24.00", "mm"},
                               {"Länge :", "5.00", "mm"},
                               {"Winkel :", "53.13", "°"}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(Text(w, rows[r][c]), expected[r][c]) << rows[r][c];
  // Twips of the form at 15 a pixel: 4680 wide, H1 + H3 + 680 high, OK at H1 + H3 + 240.
  EXPECT_EQ(w.width(), 312);
  EXPECT_EQ(w.height(), 345);
  EXPECT_EQ(w.Command->geometry(), QRect(124, 316, 64, 24));
  EXPECT_EQ(w.Frame[3]->y(), 172);
  EXPECT_EQ(w.Command->text(), "OK");
  EXPECT_EQ(w.Label3[22]->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

// The colour field shows the element's own colour, red in the low byte of
// the stored value, blue in the third.
TEST_F(FrmZTeilInfoTest, TheColourFieldShowsTheElementsOwnColour) {
  const struct {
    int32_t stored;
    QColor shown;
  } colours[] = {{0x0000FF, QColor(255, 0, 0)},
                 {0x00FF00, QColor(0, 255, 0)},
                 {0xFF0000, QColor(0, 0, 255)},
                 {0x336699, QColor(0x99, 0x66, 0x33)}};
  for (const auto& c : colours) {
    ElementRecord r = Element(kElLine, 1000, 2000, 1300, 2400);
    r.color = c.stored;
    gSelectedElement = Append(r);
    frmZTeilInfo w(nullptr);
    EXPECT_EQ(w.Label1[22]->palette().color(QPalette::Window), c.shown) << std::hex << c.stored;
  }
}

TEST_F(FrmZTeilInfoTest, TechnologyMarkerShowsOnlyTheNotice) {
  gSelectedElement = Append(Element(kElTechnology, 0, 0, 10, 10));
  frmZTeilInfo w(nullptr);
  EXPECT_EQ(ShownFrames(w), (std::vector<int>{2}));
  EXPECT_EQ(w.Frame[2]->title(), "Hinweis");
  EXPECT_EQ(Text(w, "Label2_0"), "Keine Informationen zu diesem Zeichnungsteil vorhanden.");
  EXPECT_TRUE(w.Command->isVisibleTo(&w));
  EXPECT_EQ(w.Command->y(), 1020 / 15);
  EXPECT_EQ(w.height(), 1460 / 15);
}

TEST_F(FrmZTeilInfoTest, PolygonListsItsSegmentsInTheTable) {
  int32_t first = 0;
  const std::pair<int32_t, int32_t> points[] = {{0, 0}, {3000, 0}, {0, 4000}, {0, 0}};
  for (int k = 1; k < 4; ++k) {
    ElementRecord r = Element(kElPolygon, points[k - 1].first, points[k - 1].second, points[k].first, points[k].second);
    r.runSeq = k;
    const int32_t i = Append(r);
    if (k == 1) first = i;
  }
  gSelectedElement = first + 2;
  frmZTeilInfo w(nullptr);
  EXPECT_EQ(ShownFrames(w), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(w.Frame[4]->title(), "Geraden des Polygonzuges");
  EXPECT_EQ(Text(w, "Label3_22"), "3");
  EXPECT_EQ(Text(w, "Label3_23"), "Ja");
  QTreeWidget* list = w.ListView1;
  ASSERT_EQ(list->columnCount(), 4);
  EXPECT_EQ(list->headerItem()->text(0), "Startpunkt (X, Y)");
  EXPECT_EQ(list->headerItem()->text(3), "Winkel");
  // The form's widths (1320 and 600 twips), or wider where the values need it.
  EXPECT_GE(list->columnWidth(0), 88);
  EXPECT_GE(list->columnWidth(3), 40);
  for (int c = 0; c < 4; ++c)
    EXPECT_GE(list->columnWidth(c), list->fontMetrics().horizontalAdvance(list->topLevelItem(1)->text(c))) << c;
  ASSERT_EQ(list->topLevelItemCount(), 3);
  // A flat table: the first column's values start at its left edge, with no
  // room kept for a tree's branches.
  EXPECT_EQ(list->visualRect(list->model()->index(1, 0)).left(), list->header()->sectionViewportPosition(0));
  EXPECT_EQ(list->topLevelItem(1)->text(0), "30.00 , 0.00 mm");
  EXPECT_EQ(list->topLevelItem(1)->text(3), "53.13 °");
  EXPECT_EQ(list->topLevelItem(2)->text(3), "270.00 °");
}

TEST_F(FrmZTeilInfoTest, ThreadAndPictureFramesCarryTheirOwnLabels) {
  ElementRecord thread = Element(kElThread, 0, 0, 500, 402);
  thread.size = 80;
  thread.value104 = 3;
  thread.value108 = 8;
  gSelectedElement = Append(thread);
  {
    frmZTeilInfo w(nullptr);
    EXPECT_EQ(ShownFrames(w), (std::vector<int>{0, 1}));
    EXPECT_EQ(w.Frame[0]->title(), "Information zum Gewinde");
    EXPECT_EQ(Text(w, "Label10_10"), "Aussengewinde LH");
    EXPECT_EQ(Text(w, "Label10_5"), "M5");
    EXPECT_EQ(Text(w, "Label10_6"), "0.80");
    EXPECT_EQ(Text(w, "Label9_0"), "mm");
    EXPECT_EQ(w.Label10[10]->parentWidget(), w.Frame[0]);
    EXPECT_EQ(w.Label9[1]->parentWidget(), w.Frame[0]);
  }
  gSelectedElement = Append(Element(kElPicture, 0, 0, 12000, 8000));
  frmZTeilInfo w(nullptr);
  EXPECT_EQ(ShownFrames(w), (std::vector<int>{1, 5}));
  EXPECT_EQ(Text(w, "Label10_16"), "120.00");
  EXPECT_EQ(Text(w, "Label10_23"), "0");  // picture 0 is no picture file
  EXPECT_EQ(w.Label10[23]->parentWidget(), w.Frame[5]);
}

// The page keeps the arc's end point in its record, in memory and marking
// nothing changed; the rest of the store stays as it was.
TEST_F(FrmZTeilInfoTest, OkKeepsTheArcsEndPointAloneAndRepaintsTheDrawingArea) {
  // An arc whose end point fields do not match its end angle.
  ElementRecord arc = Element(kElArc, 1000, 0, 0, 0);
  arc.angle2 = 1.570796f;
  arc.linkY1 = 333;
  arc.linkY2 = 444;
  Append(Element(kElLine, 0, 0, 10, 10));
  const int32_t index = Append(arc);
  std::vector<ElementRecord> before = Records();
  ASSERT_EQ(before[static_cast<size_t>(index - 1)].type, kElArc);
  before[static_cast<size_t>(index - 1)].linkY1 = 0;
  before[static_cast<size_t>(index - 1)].linkY2 = 1000;
  const std::vector<char> flags = gElementStore.blockFlags;
  const int16_t modified = gDrawingModified;
  main.show();
  QApplication::processEvents();
  repaints.Clear();
  EntityInfoWindows windows(&main);
  ScopedPort<EntityInformation> scope(EntityInformationPort(), &windows);

  QString endPoint;
  Then([&](QWidget* d) {
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->parentWidget(), &main);
    endPoint = d->findChild<QLabel*>("Label8_24")->text();
    d->findChild<QAbstractButton*>("Command")->click();
  });
  gSelectedElement = index;
  PartInformationClick();  // tool 1127 over the picked element
  EXPECT_EQ(endPoint, "0.00 , 10.00");
  EXPECT_EQ(repaints.hides, 1);
  EXPECT_EQ(repaints.shows, 1);
  EXPECT_EQ(gElementStore.blockFlags, flags);
  EXPECT_EQ(gDrawingModified, modified);
  const std::vector<ElementRecord> after = Records();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(std::memcmp(&after[i], &before[i], sizeof(ElementRecord)), 0) << i;

  // The close box unloads it too, with the same repaint.
  Then([](QWidget* d) {
    ASSERT_NE(d, nullptr);
    d->close();
  });
  PartInformationClick();
  EXPECT_EQ(repaints.shows, 2);

  // Nothing picked: the tool opens nothing.
  gSelectedElement = 0;
  bool opened = false;
  QTimer::singleShot(0, [&] {
    if (QWidget* d = QApplication::activeModalWidget()) {
      opened = true;
      d->close();
    }
  });
  PartInformationClick();
  QApplication::processEvents();
  EXPECT_FALSE(opened);
  EXPECT_EQ(repaints.shows, 2);
}

TEST_F(FrmZTeilInfoTest, ZoneInformationWithoutAMatchingElementShowsTheNotice) {
  ElementRecord zone = Element(kElZoneStl, 0, 0, 0, 0);
  zone.zoneId = 4;
  Append(zone);
  EntityInfoWindows windows(&main);
  QWidget view;
  std::vector<int> shown;
  const auto look = [&](QWidget* d) {
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->parentWidget(), &view);
    shown = ShownFrames(*static_cast<frmZTeilInfo*>(d));
    d->close();
  };
  gSelectedElement = 0;
  Then(look);
  windows.ShowZoneInformation(&view, kElZoneStl, 4);
  EXPECT_EQ(shown, (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(gSelectedElement, 1);
  gSelectedElement = 0;
  Then(look);
  windows.ShowZoneInformation(&view, kElZoneStl, 5);
  EXPECT_EQ(shown, (std::vector<int>{2}));
}

// With ZARN_INFO_SHOTS naming a folder, the windows of a line, an arc, a
// polygon with its segments and an STL zone with its extremes are written
// there as PNG (run it on a real display to look at them).
TEST_F(FrmZTeilInfoTest, WritesScreenshotsWhenAsked) {
  const char* dir = std::getenv("ZARN_INFO_SHOTS");
  if (dir == nullptr) GTEST_SKIP() << "ZARN_INFO_SHOTS names no folder";
  const QString folder = QString::fromUtf8(dir) + "/";
  const auto shoot = [&](int32_t index, const char* name) {
    gSelectedElement = index;
    frmZTeilInfo w(nullptr);
    w.show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(folder + name + ".png")) << name;
  };
  shoot(Append(Element(kElLine, 1000, 2000, 1300, 2400)), "line");
  ElementRecord arc = Element(kElArc, 6000, 2500, 2500, 2500);
  arc.angle1 = 0;
  arc.angle2 = 1.570796f;
  arc.groupSeq = 2;
  shoot(Append(arc), "arc");
  int32_t first = 0;
  for (int k = 1; k <= 12; ++k) {
    ElementRecord r = Element(kElPolygon, (k - 1) * 1250, (k % 2) * 2000, k * 1250, ((k + 1) % 2) * 2000);
    r.runSeq = k;
    r.contourSeq = k;
    const int32_t i = Append(r);
    if (k == 1) first = i;
  }
  shoot(first + 3, "polygon");
  OpenTriangleStore();
  const TriangleRecord triangles[] = {{0, 0, 1, 0, 0, 0, 10, 0, 0, 0, 20, 5}, {0, 0, 1, 10, 0, 0, 10, 20, 0, 0, 20, 5}};
  for (const TriangleRecord& t : triangles) {
    int16_t slot = 0, block = 0, full = 0;
    SeekTriangleRecord(gTriangleCount++, slot, block, -1, full);
    gTriangleStore[slot] = t;
    gTriangleStore.MarkCurrentBlockChanged();
  }
  ElementRecord zone = Element(kElZoneStl, 0, 0, 0, 0);
  zone.triFirst = 0;
  zone.triLast = 1;
  zone.stlRotZ = 30;
  zone.stlScaleX = zone.stlScaleY = zone.stlScaleZ = 1;
  shoot(Append(zone), "stl_zone");
  shoot(Append(Element(kElTechnology, 0, 0, 0, 0)), "notice");
}

}  // namespace
