// The bars on screen (offscreen platform): every button tool of every band
// and popup reaches the dispatcher through its action, the icon bar opens its
// categories, F1 asks for a tool's help topic, the bars' context menu starts
// customising, and every picture number a tool names is drawn.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "core/state.h"
#include "drawing/state.h"
#include "platform_qt/commandbar/command_bar_view.h"
#include "platform_qt/commandbar/pictures.h"
#include "ui/bars_fixture.h"
#include "ui/command_rows.h"
#include "ui/icon_bar.h"
#include "ui/menu_bar.h"
#include "ui/status_popup.h"
#include "support/build_paths.h"

namespace {

// Records the drawing tools the dispatcher hands on.
class DrawingToolRecorder : public MainServices {
 public:
  // Keeps the number instead of running anything, so a test can compare which drawing tools came
  // through and in which order.
  void DispatchDrawingTool(int32_t number) override { tools.push_back(number); }
  std::vector<int32_t> tools;
};

// A model, a window and the view between them, wired both ways. The member order matters: the view
// is built from rig and window, and the context from rig and services, so each must be declared
// after what it refers to. Every click is recorded; it goes on to the dispatcher only while
// dispatch is true.
struct ViewRig {
  ViewRig() : view(rig.bar, window) {
    window.resize(800, 900);
    rig.bar.changed = [this](int32_t id) { view.Changed(id); };
    // The id is recorded before the dispatcher runs, and with dispatch left false a test can
    // trigger any command without its effects.
    view.toolClicked = [this](int32_t id) {
      clicked.push_back(id);
      if (dispatch)
        if (CommandTool* tool = rig.bar.FindTool(id)) abMain_ToolClick(context, *tool);
    };
    view.Rebuild();
    window.show();
    QApplication::processEvents();
  }
  // The callback holds this rig's address. The destructor body runs before the members are
  // destroyed, so the model is silent by the time the view goes.
  ~ViewRig() { rig.bar.changed = nullptr; }
  BarsRig rig;
  QMainWindow window;
  CommandBarView view;
  DrawingToolRecorder services;
  MainWindowContext context{rig.bar, rig.view, services};
  std::vector<int32_t> clicked;
  bool dispatch = false;
};

// Separator lines share the button control type and are told apart only by their picture; they
// have no command to run.
bool IsButtonTool(const CommandTool& tool) {
  return tool.controlType == kToolButton && tool.pictureId != kDelimiterPicture;
}

TEST(BarsViewTest, EveryButtonToolOfEveryBandReachesTheDispatcherWithARow) {
  ViewRig v;
  // Disabled actions send nothing; for this walk every tool is enabled.
  for (int32_t i = 0; i < v.rig.bar.ToolCount(); ++i) v.rig.bar.ToolAt(i).enabled = true;
  // The loop above writes the flags straight into the tools, past SetEnabled, so no change was
  // reported; this call lets the view bring its actions up to date.
  v.rig.bar.RecalcLayout();
  std::set<int32_t> triggered;
  for (int32_t b = 0; b < v.rig.bar.BandCount(); ++b) {
    const CommandBand& band = v.rig.bar.BandAt(b);
    if (band.type == kBandPopup) {
      ASSERT_NE(v.view.MenuOfBand(band.name), nullptr) << band.name;
    }
    if (band.name == kBandDummyIconMenu) continue;  // never shown
    for (int32_t id : band.tools) {
      const CommandTool& tool = *v.rig.bar.FindTool(id);
      if (!IsButtonTool(tool)) continue;
      QAction* action = v.view.ActionOfTool(id);
      ASSERT_NE(action, nullptr) << band.name << " " << id;
      // Emptied before each trigger, so the comparison below demands exactly one click with this
      // id; an action connected twice would give the id two times and fail.
      v.clicked.clear();
      action->trigger();
      EXPECT_EQ(v.clicked, std::vector<int32_t>{id}) << band.name;
      // The row is looked up by command number, not by tool id, since the two can differ: tool
      // 2901 runs command 1008, for example.
      EXPECT_TRUE(HasCommandRow(tool.commandNumber)) << id << " runs " << tool.commandNumber;
      triggered.insert(id);
    }
  }
  // The walk above would also pass if it found nothing to trigger, so a sample of ids from
  // different bands must have been met.
  for (int32_t id : {1012, 1132, 2112, 3209, 3900, 2500, 2904, 2902, 1130, 1126}) EXPECT_EQ(triggered.count(id), 1u) << id;
}

TEST(BarsViewTest, ThePopupsLayerEntryRunsTheLayerTool) {
  ViewRig v;
  // Needed here because the test follows the click past the view, through the dispatcher and down
  // to the services.
  v.dispatch = true;
  // A global that outlives the test; it is put back to 0 at the end for the tests that follow.
  gMainWindowMode = 1;
  QMenu* popup = v.view.MenuOfBand(kBandCadPopup);
  ASSERT_NE(popup, nullptr);
  QStringList texts;
  // Separators are written as "-", so one comparison covers the texts, their order and where the
  // lines stand.
  for (QAction* action : popup->actions()) texts << (action->isSeparator() ? "-" : action->text());
  EXPECT_EQ(texts, (QStringList{"&Zentrieren", "Ver&grössern", "Ver&kleinern", "-", "&Linien", "L&ayer",
                                "Lineal-&Raster-Fang"}));
  // Entry 2902 has an id of its own, yet what arrives at the services is drawing tool 1009.
  v.view.ActionOfTool(2902)->trigger();
  EXPECT_EQ(v.services.tools, std::vector<int32_t>{1009});
  gMainWindowMode = 0;
}

TEST(BarsViewTest, TheMenuBarAndTheStatusBarShowTheirBands) {
  ViewRig v;
  QStringList shown;
  for (QAction* action : v.window.menuBar()->actions())
    if (action->isVisible()) shown << action->text();
  EXPECT_EQ(shown, (QStringList{"&Datei", "&Maschine", "&Simulation", "&Ansicht", "&Parameter", "&Hilfe"}));
  EXPECT_FALSE(v.view.ActionOfTool(2006)->isEnabled());
  QMenu* cam = v.view.MenuOfBand("bOptCAMMenu");
  // The size is asserted before entry 1 is indexed, so a shorter menu ends the test instead of
  // reading past the list.
  ASSERT_EQ(cam->actions().size(), 5);
  ASSERT_NE(cam->actions()[1]->menu(), nullptr);
  EXPECT_EQ(cam->actions()[1]->menu()->actions().front()->text(), "&Standard...");
  QStringList panels;
  for (int32_t id : {800, 801, 802, 803}) {
    const std::vector<QWidget*> widgets = v.view.WidgetsOfTool(id);
    ASSERT_EQ(widgets.size(), 1u) << id;
    // The last label of a panel carries its text. Panel 803 has a picture in its first label,
    // which is read further down.
    const QLabel* text = widgets.front()->findChildren<QLabel*>().back();
    // Hidden panels are marked in the list, so text and visibility are compared together.
    // isVisible() is true only while the window itself is shown, which the rig has seen to.
    panels << text->text() + (widgets.front()->isVisible() ? "" : " (hidden)");
  }
  EXPECT_EQ(panels, (QStringList{"Text 1", "Text 2", "Text 3 (hidden)", "ACHTUNG"}));
  // A status text shows as it is: no access keys, no markup.
  v.rig.bar.FindTool(801)->caption = "<b>A&B.cad</b>";
  // The caption was assigned directly and nobody was told; RedrawTool makes the view fetch it.
  v.rig.bar.RedrawTool(801);
  EXPECT_EQ(v.view.WidgetsOfTool(801).front()->findChildren<QLabel*>().back()->text(), "<b>A&B.cad</b>");
  EXPECT_EQ(v.view.WidgetsOfTool(801).front()->findChildren<QLabel*>().back()->textFormat(), Qt::PlainText);
  const QLabel* sign = v.view.WidgetsOfTool(803).front()->findChildren<QLabel*>().front();
  EXPECT_EQ(sign->pixmap().size(), QSize(10, 10));
}

TEST(BarsViewTest, TheIconBarIsALeftBarThatOpensItsCategories) {
  ViewRig v;
  v.dispatch = true;
  QToolBar* icons = v.view.BarOfBand(kBandMainIconMenu);
  ASSERT_NE(icons, nullptr);
  EXPECT_EQ(v.window.toolBarArea(icons), Qt::LeftToolBarArea);
  // The holding band has a tool bar of its own, so this pointer is valid, but the bar stays
  // hidden.
  EXPECT_FALSE(v.view.BarOfBand(kBandDummyIconMenu)->isVisible());
  // Counts widgets, not ids: a tool placed twice adds two when both are visible, and one in a
  // closed category adds none.
  auto visibleButtons = [&](const std::vector<int32_t>& ids) {
    int n = 0;
    for (int32_t id : ids)
      for (QWidget* w : v.view.WidgetsOfTool(id)) n += w->isVisible() ? 1 : 0;
    return n;
  };
  // The CAD standard category stands open: every tool it places is a button shown.
  std::vector<int32_t> cadStandard;
  // The ids come from the category table itself, so tools added to that category later are covered
  // without touching the test.
  for (const IconCategory& category : MainIconCategories())
    if (category.header == 904)
      for (const IconPlace& place : category.places) cadStandard.push_back(place.id);
  // With an empty list the next check would compare 0 with 0 and prove nothing.
  ASSERT_FALSE(cadStandard.empty());
  EXPECT_EQ(visibleButtons(cadStandard), static_cast<int>(cadStandard.size()));
  EXPECT_EQ(visibleButtons({1001, 1032, 998}), 0);
  QWidget* header = v.view.WidgetsOfTool(900).front();
  // A twip is 1/1440 inch, so at 96 pixels per inch 1560 twips are 1560 / 15 = 104 pixels.
  EXPECT_EQ(header->width(), 104) << "1560 twips";
  auto* frame = qobject_cast<QFrame*>(header);
  EXPECT_EQ(frame->frameShadow(), QFrame::Raised);
  // The frame tells the state: a raised header is closed, a sunken one stands open.
  EXPECT_EQ(qobject_cast<QFrame*>(v.view.WidgetsOfTool(904).front())->frameShadow(), QFrame::Sunken);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // sendEvent delivers before it returns, so the result can be checked on the next line without
  // running the event loop.
  QApplication::sendEvent(header, &press);
  // Tools 1001, 1032 and 1033 count one widget each and 998 counts two, because the line is placed
  // twice in this category: 3 + 2 = 5.
  EXPECT_EQ(visibleButtons({1001, 1032, 1033, 998}), 5) << "two delimiter lines";
  EXPECT_EQ(frame->frameShadow(), QFrame::Sunken);
  // Tools flow in rows of four below their header; a line takes a row.
  const QRect first = v.view.WidgetsOfTool(1001).front()->geometry();
  const QRect fourth = v.view.WidgetsOfTool(1034).front()->geometry();
  // 1001 and 1034 are the first and fourth of one row and share their y; 1052 belongs further
  // down.
  EXPECT_EQ(first.y(), fourth.y());
  EXPECT_GT(v.view.WidgetsOfTool(1052).front()->geometry().y(), fourth.y());
  // The same press sent again closes the category, so the count falls back to 0.
  QApplication::sendEvent(header, &press);
  EXPECT_EQ(visibleButtons({1001, 1032, 998}), 0);
}

TEST(BarsViewTest, HelpKeyOverAToolAsksForItsCommandNumbersTopic) {
  ViewRig v;
  std::vector<int32_t> topics;
  v.view.helpRequested = [&](int32_t number) { topics.push_back(number); };
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(v.view.WidgetsOfTool(1012).front(), &f1);
  // A header label answers the help key just as a tool button does.
  QApplication::sendEvent(v.view.WidgetsOfTool(904).front(), &f1);
  QMenu* popup = v.view.MenuOfBand(kBandCadPopup);
  // An open menu receives the key itself, so the highlighted entry decides the topic. Without an
  // active action there would be no tool to ask about.
  popup->setActiveAction(v.view.ActionOfTool(2901));
  QApplication::sendEvent(popup, &f1);
  QKeyEvent shiftF1(QEvent::KeyPress, Qt::Key_F1, Qt::ShiftModifier);
  QApplication::sendEvent(v.view.WidgetsOfTool(1013).front(), &shiftF1);
  // Four key presses give three topics: Shift+F1 asks for none, and the menu entry 2901 reports
  // its command number 1008 rather than its id.
  EXPECT_EQ(topics, (std::vector<int32_t>{1012, 904, 1008}));
}

TEST(BarsViewTest, TheContextMenuStartsCustomising) {
  ViewRig v;
  int begun = 0;
  v.view.customizeBegin = [&] { ++begun; };
  // The menu is taken from the view directly, so no right click has to be simulated; the loop at
  // the end checks that the bars hand their context menus over.
  QMenu* menu = v.view.CustomizeMenu();
  ASSERT_EQ(menu->actions().size(), 1);
  EXPECT_EQ(menu->actions().front()->text(), "Anpassen...");
  menu->actions().front()->trigger();
  EXPECT_EQ(begun, 1);
  // The casts give the list a single element type, without which the braces would not compile.
  // With this policy a widget emits a signal on a right click instead of opening a menu of its
  // own.
  for (QWidget* bar : {static_cast<QWidget*>(v.window.menuBar()), static_cast<QWidget*>(v.window.statusBar()),
                       static_cast<QWidget*>(v.view.BarOfBand(kBandMainIconMenu))})
    EXPECT_EQ(bar->contextMenuPolicy(), Qt::CustomContextMenu);
}

TEST(BarsViewTest, AResetWhileShownBuildsTheWidgetsAgain) {
  ViewRig v;
  v.dispatch = true;
  v.view.ActionOfTool(1012)->trigger();
  for (const char* band : {kBandMainIconMenu, kBandMainMenu, kBandMainStatusBar}) abMain_Reset(v.context, band);
  // The old widgets go once control is back in the event loop.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_NE(v.view.ActionOfTool(2112), nullptr);
  // A second widget here would mean that the bar from before the reset was still alive.
  EXPECT_EQ(v.view.WidgetsOfTool(900).size(), 1u);
  // One bar for each of the two icon bands; leftovers of the reset would raise the number.
  EXPECT_EQ(v.window.findChildren<QToolBar*>().size(), 2);
  // The recent entries follow the list at once.
  gRecentFiles[0] = "/home/anna/Teil.cad";
  // From "/home/anna/Teil.cad" the entry keeps the file name and puts its position in front as
  // access key, "&1 Teil.cad". Slot 1 of the list is empty, so entry 3201 is hidden.
  RefreshRecentFileMenu(v.rig.bar);
  EXPECT_EQ(v.view.ActionOfTool(3200)->text(), "&1 Teil.cad");
  EXPECT_FALSE(v.view.ActionOfTool(3201)->isVisible());
}

// A view made for a window and never deleted by hand goes with the window,
// and the actions it built with it.
TEST(BarsViewTest, TheWindowTakesItsViewAndTheViewsActionsWithIt) {
  // Declared before the window, so the model is still there while the view is torn down.
  BarsRig rig;
  auto window = std::make_unique<QMainWindow>();
  // A QPointer turns null when its object is destroyed, which is how the two checks at the end can
  // look at deleted objects.
  QPointer<CommandBarView> view = new CommandBarView(rig.bar, *window);
  view->Rebuild();
  QPointer<QAction> action = view->ActionOfTool(1012);
  ASSERT_NE(action, nullptr);
  window.reset();
  EXPECT_TRUE(view.isNull());
  EXPECT_TRUE(action.isNull());
}

TEST(PicturesTest, EveryPictureNumberOfTheBarsIsDrawn) {
  BarsRig rig;
  // A set, because many tools may share a picture and the picture table repeats numbers the tools
  // already gave.
  std::set<int32_t> used;
  // Picture 0 stands for a tool without a picture and is left out.
  for (int32_t i = 0; i < rig.bar.ToolCount(); ++i)
    if (rig.bar.ToolAt(i).pictureId != 0) used.insert(rig.bar.ToolAt(i).pictureId);
  const std::vector<int32_t> mapped = ToolPictureNumbers();
  used.insert(mapped.begin(), mapped.end());
  for (int32_t number : used) {
    const QImage image = ToolPixmap(number).toImage();
    ASSERT_FALSE(image.isNull()) << number;
    // Counts pixels that are not fully transparent; more than a twentieth must be. For a picture
    // of 16 by 16 that is 256 / 20 = 12, so 13 pixels are the least that pass, and a blank image
    // fails.
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) inked += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    EXPECT_GT(inked, image.width() * image.height() / 20) << number;
    const QSize size = number == 600 ? QSize(10, 10) : number == 601 ? QSize(102, 1) : QSize(16, 16);
    EXPECT_EQ(image.size(), size) << number;
  }
  // An unknown number gives a null pixmap, not a substitute or an error.
  EXPECT_TRUE(ToolPixmap(4711).isNull());
}

// The picture table is the icon folder: every file resources/icons/<n>.svg
// under its number, ascending, and nothing else (the about box's bitmap lives
// apart and is no tool picture).
TEST(PicturesTest, TheToolPicturesAreTheFilesOfTheIconFolder) {
  std::set<int32_t> files;
  // A directory is read in no particular order; the set sorts the numbers, so they can be compared
  // with the ascending table.
  for (const auto& entry : std::filesystem::directory_iterator(std::string(TestSourceDir()) + "/resources/icons")) {
    ASSERT_EQ(entry.path().extension(), ".svg") << entry.path();
    // "13.svg" gives 13. A name that does not begin with a number makes stoi throw, which fails
    // the test as well.
    files.insert(std::stoi(entry.path().stem().string()));
  }
  const std::vector<int32_t> numbers = ToolPictureNumbers();
  EXPECT_EQ(numbers, std::vector<int32_t>(files.begin(), files.end()));
  // The same number is unknown to one lookup and known to the other, so the two sources are kept
  // apart.
  EXPECT_TRUE(ToolPixmap(1089).isNull());
  EXPECT_FALSE(ResourceBitmap(1089).isNull());
}

TEST(PicturesTest, EveryToolOfTheCommandTableThatNamesAPictureFindsIt) {
  size_t named = 0;
  for (const CommandBarRow& row : kCommandBarRows) {
    // Rows without an icon name or with picture 0 claim no picture, so there is nothing to find
    // for them.
    if (row.icon.name == nullptr || row.icon.picture == 0) continue;
    EXPECT_FALSE(ToolPixmap(row.icon.picture).isNull())
        << "row " << row.id << " (" << row.icon.name << ") names picture " << row.icon.picture
        << ", and resources/icons/" << row.icon.picture << ".svg is missing";
    ++named;
  }
  // Guards against a table whose icon columns are empty: the loop would then skip every row and
  // pass.
  EXPECT_GT(named, 100u);
}

}  // namespace
