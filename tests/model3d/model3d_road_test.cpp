// The 3D polyline's height windows as a user drives them: the command
// "KONVERTIERUNG IN 3D-POLYGON" started by its further-functions tool, a pick
// on a vertex of a 3D polygon run, the correction window "Korrektur Z-Höhe"
// and, for its last option, the height-profile window at the size it opens
// with, a point dragged there; the heights read back from the element store.
// And the tools of "Modellbau (3D)" chosen on the main window: the windows
// of new sections, section interpolation and section choice, each preset
// read, one field group changed and OK (or Abbrechen), the section lines
// and profiles read back; the sectional and top views; the perspective view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QImage>
#include <QKeyEvent>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>

#include "core/drawing_state.h"
#include "core/state.h"
#include "core/stores/record_access.h"
#include "core/stores/store_walk.h"
#include "drawing/commands/command_table.h"
#include "drawing/commands/service_steps.h"
#include "drawing/commands/state.h"
#include "drawing/mainwindow/state.h"
#include "drawing/display/redraw.h"
#include "drawing/pointer/state.h"
#include "drawing/state.h"
#include "drawing/user_windows_fixture.h"
#include "files/state.h"
#include "model3d/sections/model_sections.h"
#include "model3d/sections/section_commands.h"
#include "platform/draw_library.h"
#include "model3d/state.h"
#include "view3d/perspective_projection.h"
#include "model3d/sections/polyline_height_dialogs.h"
#include "model3d/ui/frm_3dwin.h"
#include "model3d/ui/frm_kurve_inter.h"
#include "model3d/ui/frm_poly3d.h"
#include "model3d/ui/qt_section_dialogs.h"
#include "model3d/ui/section_forms.h"
#include "sections_fixture.h"
#include "support/menu_road.h"

namespace {

void Mouse(QWidget* w, QEvent::Type type, int x, int y) {
  const QPointF at(x, y);
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
  QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

class Model3DRoadTest : public ModelSectionTest {
 protected:
  void SetUp() override {
    ModelSectionTest::SetUp();
    // Points at x = 0, 1000, 2000, 3000, 5000 (y 0, z 0) as four records of one run.
    const int32_t xs[5] = {0, 1000, 2000, 3000, 5000};
    first = gElementCount;
    for (int i = 0; i < 4; ++i) {
      ElementRecord r;
      r.type = kEl3DPolygon;
      r.layer = 1;
      r.visible = -1;
      r.runSeq = i + 1;
      r.x1 = xs[i], r.y1 = 0, r.x2 = xs[i + 1], r.y2 = 0;
      AppendElement(r);
    }
  }
  std::vector<int32_t> Heights() {
    std::vector<int32_t> z;
    for (const ElementRecord& r : Live(kEl3DPolygon, 0)) {
      if (z.empty()) z.push_back(r.z1);
      z.push_back(r.z2);
    }
    return z;
  }
  // The further-functions tool starts the command; the pick lands on the
  // vertex at x = 2000 of the run's second record, and the command's click
  // step runs as the engine runs it after a pick.
  void PickVertexTwo() {
    CommandTool tool;
    tool.id = tool.commandNumber = 1138;
    abMain_ToolClick(road.ctx, tool);
    ASSERT_TRUE(road.log.Has("SetActiveCadFunction(1138)"));
    const DrawingCommand* row = FindDrawingCommand(1138);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->firstClick, nullptr);
    gCadFunction = 1138;
    gSelectedElement = first + 1;
    gCursorX = 2000;
    gCursorY = 0;
    row->firstClick();
  }

  int32_t first = 0;
  MenuRoad road;
  QtSectionDialogs windows{nullptr};
  ScopedPort<SectionDialogs> windowsScope{SectionDialogsPort(), &windows};
  CadDialogs others;
  PolylineHeightDialogs heightDialogs{others};
  ScopedPort<CadDialogs> heightScope{CadDialogsPort(), &heightDialogs};
};

// What the correction window shows first, read when it opens.
struct CorrectionPreset {
  bool reached = false;
  int checked = -1;
  QString value;
};

// Reads the preset, chooses the option, types the height and presses OK (or
// Abbrechen).
std::unique_ptr<WhenModal> AnswerCorrection(CorrectionPreset& preset, int option, const QString& height,
                                            bool ok) {
  return std::make_unique<WhenModal>(
      [&preset, option, height, ok](QWidget* w) {
        auto* d = dynamic_cast<frmInput3DPoly*>(w);
        ASSERT_NE(d, nullptr) << "the correction window did not open";
        preset.reached = true;
        for (int i = 0; i < 5; ++i)
          if (d->Option1[i]->isChecked()) preset.checked = i;
        preset.value = d->sidbEdit1->text();
        d->Option1[option]->click();
        d->sidbEdit1->setText(height);
        d->Command1[ok ? 0 : 1]->click();
      },
      "frmInput3DPoly");
}

TEST_F(Model3DRoadTest, TheCorrectionWindowSpreadsTheTypedHeightFromTheFirstPoint) {
  CorrectionPreset preset;
  const auto correction = AnswerCorrection(preset, 1, "10", true);
  PickVertexTwo();
  ASSERT_TRUE(preset.reached);
  EXPECT_EQ(preset.checked, 0) << "\"Nur aktuellen Punkt ändern\" first";
  EXPECT_EQ(preset.value.replace(',', '.'), "0.00") << "the picked vertex's height";
  EXPECT_EQ(Heights(), (std::vector<int32_t>{0, 500, 1000, 0, 0}));
  EXPECT_EQ(gSelectedElement, 0);
  EXPECT_EQ(gCadFunction, 1138) << "the command waits for the next pick";
}

// The profile window as it opens: a point dragged a quarter of the picture's
// height above the zero line, which lies at half its height; the picture's
// full height spans 100 mm, so the point is stored 25 mm high.
TEST_F(Model3DRoadTest, APointDraggedInTheProfileWindowAtItsSizeIsStoredAgainstTheZeroLine) {
  CorrectionPreset preset;
  const auto correction = AnswerCorrection(preset, 4, "0", true);
  struct Seen {
    bool reached = false;
    int width = 0, height = 0;
    QString field;
    int32_t expected = 0;
    int ink = 0, inkShown = 0;
    bool crossCorners = false;
  } seen;
  WhenModal answer2(
      [&seen](QWidget* w) {
        auto* d = dynamic_cast<frmPoly3DInter*>(w);
        ASSERT_NE(d, nullptr) << "the profile window did not open";
        seen.reached = true;
        QApplication::processEvents();
        QWidget* picture = d->picKurveInt;
        const int width = seen.width = picture->width(), height = seen.height = picture->height();
        // What the window drew (zero line, points and their lines) is what
        // the picture shows on the screen.
        const QImage drawn = d->image().convertToFormat(QImage::Format_RGB32);
        const QImage shown = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (shown.size() == drawn.size()) {
          const QRgb background = drawn.pixel(0, 0);
          for (int py = 0; py < drawn.height(); ++py)
            for (int px = 0; px < drawn.width(); ++px)
              if (drawn.pixel(px, py) != background) {
                ++seen.ink;
                seen.inkShown += shown.pixel(px, py) == drawn.pixel(px, py) ? 1 : 0;
              }
        }
        // Point 1 lies 1000 of 5000 along the run, 5 pixels in from either
        // side, at the zero line (its height is 0).
        const int x = static_cast<int>(std::lround(1000.0 * (width - 10) / 5000.0)) + 5;
        const int zero = height / 2;
        // The point's mark is a cross of two diagonals 3 pixels each way.
        const QRgb mark = drawn.pixel(x - 3, zero - 3);
        seen.crossCorners = mark != drawn.pixel(0, 0) && drawn.pixel(x + 3, zero + 3) == mark &&
                            drawn.pixel(x + 3, zero - 3) == mark && drawn.pixel(x - 3, zero + 3) == mark &&
                            drawn.pixel(x, zero - 3) != mark;
        Mouse(picture, QEvent::MouseMove, x + 1, zero + 1);
        Mouse(picture, QEvent::MouseButtonPress, x + 1, zero + 1);
        Mouse(picture, QEvent::MouseButtonRelease, x + 1, zero + 1);
        const int up = height / 4;
        Mouse(picture, QEvent::MouseMove, x + 1, zero - up);
        seen.field = d->sidbEdit1->text();
        Mouse(picture, QEvent::MouseButtonPress, x + 1, zero - up);
        Mouse(picture, QEvent::MouseButtonRelease, x + 1, zero - up);
        seen.expected = static_cast<int32_t>(std::lround(up * 10000.0 / height));
        d->comOK->click();
      },
      "frmPoly3DInter");
  PickVertexTwo();
  ASSERT_TRUE(preset.reached);
  EXPECT_GT(seen.ink, seen.width / 2) << "the window drew no zero line";
  EXPECT_GE(seen.inkShown, seen.ink * 9 / 10) << "the picture does not show what the window drew";
  EXPECT_TRUE(seen.crossCorners) << "point 1 is not marked by a cross";
  ASSERT_TRUE(seen.reached);
  // Wider than high, as it opens.
  EXPECT_GT(seen.width, seen.height);
  EXPECT_GT(seen.height, 300);
  EXPECT_NEAR(seen.field.replace(',', '.').toDouble() * 100.0, seen.expected, 1.0);
  const std::vector<int32_t> z = Heights();
  ASSERT_EQ(z.size(), 5u);
  EXPECT_NEAR(z[1], seen.expected, 1) << "dragged by a quarter of " << seen.height << " pixels";
  EXPECT_GT(z[1], 2000);
  EXPECT_EQ(z[0], 0);
  EXPECT_EQ(z[2], 0);
  EXPECT_EQ(z[4], 0);
}

TEST_F(Model3DRoadTest, AbbrechenInTheProfileWindowLeavesTheRun) {
  CorrectionPreset preset;
  const auto correction = AnswerCorrection(preset, 4, "0", true);
  bool reached = false;
  bool closedByCancel = false;
  WhenModal answer3(
      [&reached, &closedByCancel](QWidget* w) {
        auto* d = dynamic_cast<frmPoly3DInter*>(w);
        ASSERT_NE(d, nullptr);
        reached = true;
        QWidget* picture = d->picKurveInt;
        const int x = static_cast<int>(std::lround(1000.0 * (picture->width() - 10) / 5000.0)) + 5;
        const int zero = picture->height() / 2;
        Mouse(picture, QEvent::MouseMove, x, zero);
        Mouse(picture, QEvent::MouseButtonPress, x, zero);
        Mouse(picture, QEvent::MouseMove, x, zero - 40);
        Mouse(picture, QEvent::MouseButtonPress, x, zero - 40);
        d->cmdCancel->click();
        closedByCancel = !d->isVisible();
      },
      "frmPoly3DInter");
  const int32_t count = gElementCount;
  PickVertexTwo();
  ASSERT_TRUE(reached);
  EXPECT_TRUE(closedByCancel) << "Abbrechen left the profile window open";
  EXPECT_EQ(gElementCount, count);
  EXPECT_EQ(Heights(), (std::vector<int32_t>{0, 0, 0, 0, 0}));
}

// A height typed for the point the user chose: "K" on the picture opens the
// value field, the height typed there goes in with Enter and OK keeps it.
TEST_F(Model3DRoadTest, AHeightTypedForTheChosenPointGoesInWithEnter) {
  CorrectionPreset preset;
  const auto correction = AnswerCorrection(preset, 4, "0", true);
  bool reached = false;
  bool editable = false;
  WhenModal answer(
      [&](QWidget* w) {
        auto* d = dynamic_cast<frmPoly3DInter*>(w);
        ASSERT_NE(d, nullptr) << "the profile window did not open";
        reached = true;
        QApplication::processEvents();
        QWidget* picture = d->picKurveInt;
        // Point 1 chosen by a click on it (1000 of 5000 along the run).
        const int x = static_cast<int>(std::lround(1000.0 * (picture->width() - 10) / 5000.0)) + 5;
        const int zero = picture->height() / 2;
        Mouse(picture, QEvent::MouseMove, x + 1, zero + 1);
        Mouse(picture, QEvent::MouseButtonPress, x + 1, zero + 1);
        Mouse(picture, QEvent::MouseButtonRelease, x + 1, zero + 1);
        QKeyEvent k(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, "k");
        QApplication::sendEvent(picture, &k);
        editable = !d->sidbEdit1->isReadOnly();
        d->sidbEdit1->setText("12,5");
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(d->sidbEdit1, &enter);
        d->comOK->click();
      },
      "frmPoly3DInter");
  PickVertexTwo();
  ASSERT_TRUE(preset.reached);
  ASSERT_TRUE(reached);
  EXPECT_TRUE(editable) << "K on the picture opens the value field";
  EXPECT_EQ(Heights(), (std::vector<int32_t>{0, 1250, 0, 0, 0}));
}

}  // namespace

// The model tools of "Modellbau (3D)" on the real main window, with the
// model's command host and windows installed as the program installs them,
// over a model drawing as the reader leaves it: the top view a 260 by 100 mm
// box (x 20 .. 280 mm, y 0 .. 100 mm) and section A's profile a line
// 0 .. 20 mm high.
namespace model_tools_road {

using namespace user_windows;

template <class Base>
class ModelToolsOnTheMainWindowOf : public UserWindowsTestOf<Base> {
 public:
  void SetUp() override {
    UserWindowsTestOf<Base>::SetUp();
    UserMainWindow& t = *this;
    ResetModel3dState();
    gChosenSectionElement = 0;
    gHeightLimitConfirmed = kHeightLimitsConfirmed;
    modelHost = std::make_unique<ModelCommandHost>(*t.window);
    hostScope = std::make_unique<ScopedPort<CommandHost>>(CommandHostPort(), modelHost.get());
    sectionWindows = std::make_unique<QtSectionDialogs>(t.window.get());
    windowsScope = std::make_unique<ScopedPort<SectionDialogs>>(SectionDialogsPort(), sectionWindows.get());
    const int32_t xs[5] = {2000, 28000, 28000, 2000, 2000}, ys[5] = {0, 0, 10000, 10000, 0};
    for (int i = 0; i < 4; ++i) Add(kElLine, xs[i], ys[i], xs[i + 1], ys[i + 1], kSectionTopView, -1);
    Add(kElLine, 6000, 0, 24000, 2000, kSectionA, -2);
    AdoptLoadedModelState(-1);
    SetupLatheModeMenus(t.window->abMain);
    RedrawDrawing();
    QApplication::processEvents();
  }
  void TearDown() override {
    // A row that failed half-way leaves no interpolation waiting for the next.
    if (SectionInterpolationWaiting()) AbandonWaitingInterpolation();
    windowsScope.reset();
    hostScope.reset();
    sectionWindows.reset();
    modelHost.reset();
    gHasModelSections = 0;
    gModelSectionalView = 0;
    gCurrentSection = 0;
    ResetModel3dState();
    UserWindowsTestOf<Base>::TearDown();
  }
  static void Add(int16_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t section, int16_t view) {
    ElementRecord r;
    r.type = type, r.layer = 1, r.color = 0xFF0000, r.visible = -1, r.lineWidth = 1, r.linePattern = -1;
    r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2, r.section = section, r.viewCode = view;
    ASSERT_TRUE(AppendElement(r));
  }
  // The live records, in store order.
  static std::vector<ElementRecord> LiveRecords() {
    std::vector<ElementRecord> out;
    WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& r, int32_t) {
      if (r.deleted == kElementPresent) out.push_back(r);
      return WalkStep::kNext;
    });
    return out;
  }
  // Section number -> Y of its line in the top view.
  static std::map<int32_t, int32_t> SectionLines() {
    std::map<int32_t, int32_t> out;
    for (const ElementRecord& r : LiveRecords())
      if (r.type == kElSection && r.section > 0) out[r.section] = r.y1;
    return out;
  }
  bool Enabled(int32_t tool) {
    QAction* a = this->window->ActionOfTool(tool);
    return a != nullptr && a->isEnabled();
  }
  // The live records of a section other than its line.
  static std::vector<ElementRecord> LiveOfSection(int32_t section) {
    std::vector<ElementRecord> out;
    for (const ElementRecord& r : LiveRecords())
      if (r.type != kElSection && r.section == section) out.push_back(r);
    return out;
  }
  // The element number of a section's line.
  static int32_t SectionElement(int32_t section) {
    int32_t found = 0;
    WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& r, int32_t index) {
      if (r.deleted == kElementPresent && r.type == kElSection && r.section == section) found = index;
      return WalkStep::kNext;
    });
    return found;
  }
  std::unique_ptr<ModelCommandHost> modelHost;
  std::unique_ptr<ScopedPort<CommandHost>> hostScope;
  std::unique_ptr<QtSectionDialogs> sectionWindows;
  std::unique_ptr<ScopedPort<SectionDialogs>> windowsScope;
};

// A window of a model tool: the tools chosen before it (the sectional view
// first, for the tools that work there), the tool, the window it opens
// answered (preset read, one field group changed, OK or Abbrechen), and the
// effect in the store, the view and the bar. A window that OK opens in turn
// is answered by then, looked for from just before the first answer on and
// for as long as the row runs.
class ModelToolWindowsAsTheUserOpensThem;
struct ModelRoad {
  const char* name;
  std::vector<int32_t> before;
  int32_t tool;
  const char* window;
  std::function<void(QWidget*)> answer;
  std::function<void(ModelToolWindowsAsTheUserOpensThem&)> effect;
  const char* thenWindow = nullptr;
  std::function<void(QWidget*)> then = nullptr;
};

void PrintTo(const ModelRoad& r, std::ostream* os) { *os << r.name; }

class ModelToolWindowsAsTheUserOpensThem : public ModelToolsOnTheMainWindowOf<::testing::TestWithParam<ModelRoad>> {};

std::vector<std::string> Entries(const QComboBox* list) {
  std::vector<std::string> out;
  for (int i = 0; i < list->count(); ++i) out.push_back(list->itemText(i).toStdString());
  return out;
}

// Heights of A's profile line, 0 .. 20 mm: the lines of the interpolation
// scale it between these at A and the guide lines at E.
constexpr int32_t kProfileLow = 0, kProfileHigh = 2000;

const ModelRoad kModelRoads[] = {
    // Five sections spread: A at 0 and E at 100 mm, the step 10000 / 6 =
    // 1666.67 rounded once to 1667 and multiplied.
    {"NewSectionFiveSpreadBetweenAAndE", {}, 1070, "frmNeuerSchnitt",
     [](QWidget* w) {
       auto* d = dynamic_cast<frmNeuerSchnitt*>(w);
       ASSERT_NE(d, nullptr);
       EXPECT_EQ(d->windowTitle().toStdString(), "Neuer Schnitt");
       EXPECT_EQ(Entries(d->cboSchnittZahl),
                 (std::vector<std::string>{"1 Schnitt von Hand setzen", "5 Schnitte automatisch verteilen",
                                           "10 Schnitte automatisch verteilen", "15 Schnitte automatisch verteilen",
                                           "Beliebige Schnitte automatisch verteilen"}));
       EXPECT_EQ(d->cboSchnittZahl->currentIndex(), 0);
       d->cboSchnittZahl->setCurrentIndex(1);
       d->comOK->click();
     },
     [](ModelToolWindowsAsTheUserOpensThem& t) {
       EXPECT_EQ(t.SectionLines(), (std::map<int32_t, int32_t>{{1, 0},
                                                               {2, 10000},
                                                               {10001, 1667},
                                                               {10002, 3334},
                                                               {10003, 5001},
                                                               {10004, 6668},
                                                               {10005, 8335}}));
       EXPECT_EQ(gModelSectionalView, 0);
     }},
    // OK at the preset: one section by hand, placed where the user clicks
    // in the top view (40 mm); a click beyond the top view places none.
    {"NewSectionByHandAtTheClick", {}, 1070, "frmNeuerSchnitt",
     [](QWidget* w) {
       auto* d = dynamic_cast<frmNeuerSchnitt*>(w);
       ASSERT_NE(d, nullptr);
       d->comOK->click();
     },
     [](ModelToolWindowsAsTheUserOpensThem& t) {
       EXPECT_EQ(gCadFunction, 1070);
       EXPECT_EQ(t.SectionLines(), (std::map<int32_t, int32_t>{{1, 0}, {2, 10000}}));
       t.ClickDrawingAt(15000, 14000);
       EXPECT_EQ(t.SectionLines().count(10001), 0u) << "above the top view";
       t.ClickDrawingAt(15000, 4000);
       const std::map<int32_t, int32_t> lines = t.SectionLines();
       ASSERT_EQ(lines.count(10001), 1u);
       EXPECT_NEAR(lines.at(10001), 4000, 100) << "at the clicked height";
       EXPECT_EQ(lines.size(), 3u);
     }},
    // Any number: the count window opens empty, 3 typed: 10000 / 4 apart.
    {"NewSectionAnyCountTyped", {}, 1070, "frmNeuerSchnitt",
     [](QWidget* w) {
       auto* d = dynamic_cast<frmNeuerSchnitt*>(w);
       ASSERT_NE(d, nullptr);
       d->cboSchnittZahl->setCurrentIndex(4);
       d->comOK->click();
     },
     [](ModelToolWindowsAsTheUserOpensThem& t) {
       EXPECT_EQ(t.SectionLines(),
                 (std::map<int32_t, int32_t>{{1, 0}, {2, 10000}, {10001, 2500}, {10002, 5000}, {10003, 7500}}));
     },
     "frmBeliebigeSchnitte",
     [](QWidget* c) {
       auto* f = dynamic_cast<frmBeliebigeSchnitte*>(c);
       ASSERT_NE(f, nullptr) << "the count window did not open";
       EXPECT_EQ(f->windowTitle().toStdString(), "Beliebige Schnittzahl");
       EXPECT_EQ(f->txtSchnittZahl->text().toStdString(), "");
       f->txtSchnittZahl->setText("3");
       f->comOK->click();
     }},
    // Five sections from A to E, linear: the lines 1667 apart as above, then
    // the sectional view of E waits for the guide lines; a click in the
    // drawing gives them, and A's profile is copied into every section after
    // A up to E, its heights scaled from A's at A to the guide lines at E.
    {"InterpolationOfFiveSectionsFromAToE", {}, 1071, "frmSchnittInter",
     [](QWidget* w) {
       auto* d = dynamic_cast<frmSchnittInter*>(w);
       ASSERT_NE(d, nullptr);
       EXPECT_EQ(d->windowTitle().toStdString(), "Interpolation");
       EXPECT_EQ(Entries(d->cboInterVon), (std::vector<std::string>{"Schnitt A", "Schnitt E"}));
       EXPECT_EQ(d->cboInterVon->currentText().toStdString(), "Schnitt A");
       EXPECT_EQ(d->cboInterBis->currentText().toStdString(), "Schnitt E");
       EXPECT_EQ(Entries(d->cboInterAnzahl), (std::vector<std::string>{"Kein Schnitt", "5 Schnitte", "10 Schnitte",
                                                                        "15 Schnitte", "Beliebige Schnittanzahl"}));
       EXPECT_EQ(d->cboInterAnzahl->currentIndex(), 0);
       EXPECT_EQ(d->cboInterArt->currentText().toStdString(), "Linear");
       for (QComboBox* option : d->cboInterOpt) EXPECT_EQ(option->currentText().toStdString(), "Skalieren");
       d->cboInterAnzahl->setCurrentIndex(1);
       d->comOK->click();
     },
     [](ModelToolWindowsAsTheUserOpensThem& t) {
       std::map<int32_t, int32_t> lines = t.SectionLines();
       EXPECT_EQ(lines, (std::map<int32_t, int32_t>{{1, 0},
                                                    {2, 10000},
                                                    {11, 1667},
                                                    {12, 3334},
                                                    {13, 5001},
                                                    {14, 6668},
                                                    {15, 8335}}));
       EXPECT_EQ(gModelSectionalView, -1) << "E's sectional view waits for the guide lines";
       EXPECT_EQ(gCurrentSection, kSectionE);
       EXPECT_TRUE(SectionInterpolationWaiting());
       EXPECT_TRUE(t.LiveOfSection(11).empty());
       // The lower line follows the pointer to 30 mm, the click sets it.
       t.ClickDrawingAt(15000, 3000);
       EXPECT_FALSE(SectionInterpolationWaiting());
       EXPECT_EQ(gModelSectionalView, 0) << "back in the top view";
       EXPECT_EQ(gCurrentSection, 0);
       // The guide lines as the click left them, as the view shows them.
       const int32_t guideLow = std::min(gModelLowerLineY, gModelUpperLineY);
       const int32_t guideHigh = std::max(gModelLowerLineY, gModelUpperLineY);
       EXPECT_NEAR(gModelLowerLineY, 3000, 100) << "where the pointer was";
       EXPECT_GT(guideHigh, guideLow);
       for (auto [section, y] : lines) {
         if (section == kSectionA) continue;
         const std::vector<ElementRecord> copy = t.LiveOfSection(section);
         ASSERT_EQ(copy.size(), 1u) << "section " << section;
         const double f = y / 10000.0;
         EXPECT_NEAR(std::min(copy[0].y1, copy[0].y2), kProfileLow + (guideLow - kProfileLow) * f, 2.0)
             << "section " << section;
         EXPECT_NEAR(std::max(copy[0].y1, copy[0].y2), kProfileHigh + (guideHigh - kProfileHigh) * f, 2.0)
             << "section " << section;
         // Across, the profile fills the box's cut, 20 .. 280 mm, at every line.
         EXPECT_EQ(copy[0].x1, 2000);
         EXPECT_EQ(copy[0].x2, 28000);
       }
     }},
    // "Beliebig": the free-curve window at the size it opens with, E's upper
    // point (E has no drawing yet, so it stands at A's 20 mm) dragged up to
    // 30 mm; OK copies A's profile into E between 0 and 30 mm. The picture
    // shows s = 32000 / work-area height pixels a millimetre, a point x
    // pixels from the left (20 + section-line Y / 100 * s) and height h
    // mm at h * s pixels above the picture's height less 4.
    {"FreeCurveInterpolationDraggedAtItsSize", {}, 1071, "frmSchnittInter",
     [](QWidget* w) {
       auto* d = dynamic_cast<frmSchnittInter*>(w);
       ASSERT_NE(d, nullptr);
       d->cboInterArt->setCurrentIndex(1);
       d->comOK->click();
     },
     [](ModelToolWindowsAsTheUserOpensThem& t) {
       EXPECT_EQ(gModelSectionalView, 0) << "back in the top view";
       const std::vector<ElementRecord> copy = t.LiveOfSection(kSectionE);
       ASSERT_EQ(copy.size(), 1u);
       EXPECT_EQ(std::min(copy[0].y1, copy[0].y2), 0);
       EXPECT_NEAR(std::max(copy[0].y1, copy[0].y2), 3000, 1);
       EXPECT_EQ(copy[0].x1, 2000);
       EXPECT_EQ(copy[0].x2, 28000);
     },
     "frmKurveInter",
     [](QWidget* c) {
       auto* f = dynamic_cast<frmKurveInter*>(c);
       ASSERT_NE(f, nullptr) << "the free-curve window did not open";
       QApplication::processEvents();
       QWidget* picture = f->picKurveInt;
       const double s = 32000.0 / gWorkAreaHeight;
       const int h = picture->height() - 4;
       const int x = 20 + static_cast<int>(std::lround(100 * s));
       const auto at = [&](double mm) { return QPoint(x, h - static_cast<int>(std::lround(mm * s))); };
       user_windows::Mouse(picture, QEvent::MouseMove, at(20), Qt::NoButton);
       user_windows::Mouse(picture, QEvent::MouseButtonPress, at(20), Qt::LeftButton);
       user_windows::Mouse(picture, QEvent::MouseMove, at(30), Qt::NoButton);
       EXPECT_EQ(f->sidbEdit1->text().toStdString(), "30") << "the pointer's height in whole mm";
       user_windows::Mouse(picture, QEvent::MouseButtonPress, at(30), Qt::LeftButton);
       f->comOK->click();
     }},
    // Abbrechen: A and E placed, nothing else, the top view stays and no
    // command waits.
    {"CancelledInterpolationAddsNoSection", {}, 1071, "frmSchnittInter",
     [](QWidget* w) {
       auto* d = dynamic_cast<frmSchnittInter*>(w);
       ASSERT_NE(d, nullptr);
       d->cboInterAnzahl->setCurrentIndex(1);
       d->comCancel->click();
     },
     [](ModelToolWindowsAsTheUserOpensThem& t) {
       EXPECT_EQ(t.SectionLines(), (std::map<int32_t, int32_t>{{1, 0}, {2, 10000}}));
       EXPECT_EQ(gModelSectionalView, 0);
       EXPECT_FALSE(SectionInterpolationWaiting());
       EXPECT_NE(gCadFunction, 1071);
       EXPECT_TRUE(t.LiveOfSection(kSectionE).empty());
     }},
    // In the sectional view: the choice opens on A, E chosen shows E at once,
    // OK keeps it; "Draufsicht" then goes back to the top view.
    {"ChosenSectionEStaysAfterOk", {1069}, 1130, "frmSchnittWahl",
     [](QWidget* w) {
       auto* d = dynamic_cast<frmSchnittWahl*>(w);
       ASSERT_NE(d, nullptr);
       EXPECT_EQ(d->windowTitle().toStdString(), "Schnitt wählen");
       EXPECT_EQ(Entries(d->cboSchnittWahl), (std::vector<std::string>{"Schnitt A", "Schnitt E"}));
       EXPECT_EQ(d->cboSchnittWahl->currentIndex(), 0);
       EXPECT_EQ(gCurrentSection, kSectionA);
       d->cboSchnittWahl->setCurrentIndex(1);
       EXPECT_EQ(gCurrentSection, kSectionE) << "shown as it is chosen";
       d->comOK->click();
     },
     [](ModelToolWindowsAsTheUserOpensThem& t) {
       EXPECT_EQ(gModelSectionalView, -1);
       EXPECT_EQ(gCurrentSection, kSectionE);
       EXPECT_EQ(gChosenSectionElement, t.SectionElement(kSectionE));
       t.Choose(1129, 911);
       EXPECT_EQ(gModelSectionalView, 0);
       EXPECT_EQ(gCurrentSection, 0);
       EXPECT_TRUE(t.Enabled(1069));
       EXPECT_TRUE(t.Enabled(1070));
       EXPECT_FALSE(t.Enabled(1129));
       EXPECT_FALSE(t.Enabled(1130));
     }},
    // Abbrechen goes back to the section confirmed before, A when none was.
    {"CancelledChoiceGoesBackToA", {1069}, 1130, "frmSchnittWahl",
     [](QWidget* w) {
       auto* d = dynamic_cast<frmSchnittWahl*>(w);
       ASSERT_NE(d, nullptr);
       d->cboSchnittWahl->setCurrentIndex(1);
       d->comCancel->click();
     },
     [](ModelToolWindowsAsTheUserOpensThem& t) {
       EXPECT_EQ(gModelSectionalView, -1);
       EXPECT_EQ(gCurrentSection, kSectionA);
       EXPECT_EQ(gChosenSectionElement, t.SectionElement(kSectionA));
     }},
};

TEST_P(ModelToolWindowsAsTheUserOpensThem, PresetChangedOkEffect) {
  const ModelRoad& road = GetParam();
  for (int32_t tool : road.before) {
    Choose(tool, 911);
    if (tool == 1069) {
      // "Schnittansicht": A's section shown, the tools of the sectional view
      // enabled and those of the top view greyed.
      EXPECT_EQ(gModelSectionalView, -1);
      EXPECT_EQ(gCurrentSection, kSectionA);
      EXPECT_TRUE(Enabled(1129));
      EXPECT_TRUE(Enabled(1130));
      EXPECT_FALSE(Enabled(1069));
      EXPECT_FALSE(Enabled(1070));
      EXPECT_FALSE(Enabled(1071));
    }
  }
  bool answered = false;
  // Made before the first answer's OK, so that it looks for the next window
  // as it opens; it goes with the row.
  std::unique_ptr<WhenModal> then;
  Answer(road.window, [&](QWidget* d) {
    answered = true;
    if (road.then) then = std::make_unique<WhenModal>(road.then, road.thenWindow);
    // Centred on the screen at its own size.
    const QRect screen = d->screen()->geometry();
    const QPoint off = d->geometry().center() - screen.center();
    EXPECT_LE(std::abs(off.x()), 1) << road.window << " at " << d->x() << "," << d->y();
    EXPECT_LE(std::abs(off.y()), 1) << road.window << " at " << d->x() << "," << d->y();
    road.answer(d);
  });
  Choose(road.tool, 911);
  ASSERT_TRUE(answered) << road.window << " did not open";
  if (then != nullptr) {
    ASSERT_TRUE(then->Ran()) << road.thenWindow << " did not open";
  }
  EXPECT_EQ(TopDialog(), nullptr);
  road.effect(*this);
  EXPECT_TRUE(ui.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Roads, ModelToolWindowsAsTheUserOpensThem, ::testing::ValuesIn(kModelRoads),
                         [](const auto& info) { return std::string(info.param.name); });

using ModelToolsOnTheMainWindow = ModelToolsOnTheMainWindowOf<::testing::Test>;

std::vector<uint32_t> PerspectivePixels(const frm3DWIN& w) {
  const RasterView3DSurface& s = w.pic3D->surface;
  return {s.Bits(), s.Bits() + s.Width() * s.Height()};
}

bool Inked(const std::vector<uint32_t>& pixels) {
  return std::any_of(pixels.begin(), pixels.end(), [](uint32_t p) { return (p & 0xFFFFFF) != 0xFFFFFF; });
}

// The oblique view of the drawing's one box outline: X runs straight right
// and the depth at 45 degrees up to the right, so the box is a parallelogram
// with its front and back edges on two rows and one slanted edge at either
// end. Everything else, above, below and inside it, is the white background.
void ExpectObliqueBoxOnWhite(const RasterView3DSurface& s) {
  constexpr uint32_t kWhite = 0xFFFFFF;
  int top = -1, bottom = -1;
  std::map<uint32_t, int> inks;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) {
      const uint32_t p = s.Pixel(x, y);
      if (p == kWhite) continue;
      ++inks[p];
      if (top < 0) top = y;
      bottom = y;
    }
  ASSERT_EQ(inks.size(), 1u) << "one pen on the white background";
  ASSERT_GT(bottom - top, 10) << "the box's depth";
  const auto runsOf = [&](int y) {
    std::vector<std::pair<int, int>> runs;  // first x, length
    for (int x = 0; x < s.Width(); ++x) {
      if (s.Pixel(x, y) == kWhite) continue;
      if (!runs.empty() && runs.back().first + runs.back().second == x) ++runs.back().second;
      else runs.emplace_back(x, 1);
    }
    return runs;
  };
  // The front and back edges: one long run each, 260 mm long.
  for (int y : {top, bottom}) {
    const auto runs = runsOf(y);
    ASSERT_EQ(runs.size(), 1u) << "row " << y;
    EXPECT_GT(runs[0].second, 100) << "row " << y;
  }
  // Between them only the two slanted edges; the inside stays white.
  for (int y = top + 1; y < bottom; ++y) {
    const auto runs = runsOf(y);
    ASSERT_EQ(runs.size(), 2u) << "row " << y;
    for (auto [x, length] : runs) EXPECT_LE(length, 2) << "row " << y << " at " << x;
    EXPECT_GT(runs[1].first - runs[0].first, 100) << "row " << y;
  }
}

// "Perspektivische Ansicht": the modeless window over the main window opens
// in the oblique view, the model's lines alone on a white picture; "T"
// shows the trimetric one, "S" the oblique again, "Schließen" hides it.
TEST_F(ModelToolsOnTheMainWindow, ThePerspectiveToolOpensTheObliqueViewAndTShowsTheTrimetric) {
  Choose(1072, 911);
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  auto* view = window->findChild<frm3DWIN*>("frm3DWIN");
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->isVisible());
  EXPECT_EQ(view->windowTitle().toStdString(), "Perspektivische Ansicht");
  EXPECT_EQ(view->txtAnsichtTitel->text().toStdString(), "Schrägbild");
  EXPECT_EQ(gPerspViewKind, 1);
  const std::vector<uint32_t> oblique = PerspectivePixels(*view);
  EXPECT_TRUE(Inked(oblique));
  ExpectObliqueBoxOnWhite(view->pic3D->surface);
  {
    // What the user sees: the picture's corners white.
    const QImage shown = view->pic3D->grab().toImage();
    ASSERT_FALSE(shown.isNull());
    for (const QPoint corner : {QPoint(0, 0), QPoint(shown.width() - 1, 0), QPoint(0, shown.height() - 1),
                                QPoint(shown.width() - 1, shown.height() - 1)})
      EXPECT_EQ(shown.pixel(corner) & 0xFFFFFF, 0xFFFFFFu) << corner.x() << "," << corner.y();
  }
  view->comT->click();
  QApplication::processEvents();
  EXPECT_EQ(gPerspViewKind, 4);
  EXPECT_EQ(view->txtAnsichtTitel->text().toStdString(), "Trimetrische Ansicht");
  const std::vector<uint32_t> trimetric = PerspectivePixels(*view);
  EXPECT_TRUE(Inked(trimetric));
  EXPECT_NE(trimetric, oblique);
  // Back to "S": the trimetric picture is cleared away, not drawn over.
  view->comS->click();
  QApplication::processEvents();
  EXPECT_EQ(gPerspViewKind, 1);
  EXPECT_TRUE(PerspectivePixels(*view) == oblique) << "the oblique view again, alone on white";
  view->comOK->click();
  QApplication::processEvents();
  EXPECT_FALSE(view->isVisible());
  EXPECT_EQ(gPerspViewKind, 0);
}

// A model drawing opens in its top view: the group shows the tools that work
// there, "Draufsicht" and "Schnitt wechseln" greyed until the sectional view
// is shown.
TEST_F(ModelToolsOnTheMainWindow, AModelDrawingOpensWithTheSectionalViewToolsGreyed) {
  window->ClickTool(911);
  QApplication::processEvents();
  for (int32_t tool : {1069, 1070, 1071, 1072}) EXPECT_TRUE(Enabled(tool)) << tool;
  for (int32_t tool : {1129, 1130}) EXPECT_FALSE(Enabled(tool)) << tool;
  EXPECT_EQ(gModelSectionalView, 0);
}

}  // namespace model_tools_road

