// The customise dialog as a user reaches it: a right click on one of the
// main window's bars, its one entry "Anpassen...", the main window's own
// customise-begin and the dialog opened as the program opens it. Each row
// reads what the dialog shows first, changes one thing (a toolbar made new
// and saved, a command dropped onto it or onto the icon bar, the icon bar
// reset, a toolbar renamed or deleted) and looks at the bars and the saved bar-layout file.
#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "core/path_helpers.h"
#include "core/services/ui_services.h"
#include "core/mode_state.h"
#include "core/state.h"
#include "drawing/mainwindow/command_dispatcher.h"
#include "drawing/mainwindow/entry_points.h"
#include "drawing/mainwindow/modes.h"
#include "drawing/user_windows_fixture.h"
#include "files/file_commands.h"
#include "files/ports.h"
#include "files/state.h"
#include "platform/folders.h"
#include "platform_qt/commandbar/command_bar_view.h"
#include "platform_qt/commandbar/customize_lists.h"
#include "platform/commandbar/customize_ops.h"
#include "support/test_ports.h"
#include "ui/bar_layout_file.h"
#include "ui/icon_bar.h"
#include "ui/main_bars.h"
#include "ui/state.h"
#include "ui/toolbar_rules.h"
#include "ui/ui/frm_customize.h"

namespace {

using namespace user_windows;

// The bar-layout files and the caption of the main window, as the program's
// services do them.
class CustomizeRoadFileHooks final : public FileCommandHooks {
 public:
  frmMain* window = nullptr;
  bool SaveCommandBarConfiguration(const std::string& path) override {
    return window != nullptr && ::SaveCommandBarConfiguration(window->abMain, path);
  }
  void LoadCommandBarConfiguration(const std::string& path) override {
    if (window != nullptr) window->LoadCommandBarConfiguration(path);
  }
  void SetCaptionSuffix(const std::string& text) override {
    if (window != nullptr) ::SetCaptionSuffix(window->Context(), text);
  }
};

// Captions of a list's rows, top to bottom.
std::vector<std::string> CustomizeRoadRows(const QListWidget* list) {
  std::vector<std::string> rows;
  for (int i = 0; i < list->count(); ++i) rows.push_back(list->item(i)->text().toStdString());
  return rows;
}

// A click on the row of a list that shows caption.
void CustomizeRoadClickRow(QListWidget* list, const std::string& caption) {
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text().toStdString() == caption) {
      list->scrollToItem(list->item(i));
      LeftClick(list->viewport(), list->visualItemRect(list->item(i)).center());
      QApplication::processEvents();
      return;
    }
  ADD_FAILURE() << "no row " << caption;
}

// The command of the command list shown as caption, dragged onto barWidget
// and dropped at the point at (in the bar's coordinates): the list's own drag
// data, the enter, move and drop the bar gets.
void CustomizeRoadDropCommand(frmCustomize& dialog, const std::string& caption, QWidget* barWidget, QPoint at) {
  QListWidgetItem* entry = nullptr;
  for (int i = 0; i < dialog.custListTools->count(); ++i)
    if (dialog.custListTools->item(i)->text().toStdString() == caption) entry = dialog.custListTools->item(i);
  ASSERT_NE(entry, nullptr) << caption;
  std::unique_ptr<QMimeData> data(dialog.custListTools->model()->mimeData({dialog.custListTools->indexFromItem(entry)}));
  ASSERT_NE(data, nullptr);
  const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
  QDragEnterEvent enter(at, offered, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(barWidget, &enter);
  ASSERT_TRUE(enter.isAccepted()) << "the bar refuses the drag";
  QDragMoveEvent move(at, offered, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(barWidget, &move);
  QDropEvent drop(QPointF(at), offered, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(barWidget, &drop);
  ASSERT_TRUE(drop.isAccepted()) << "the bar refuses the drop";
  QApplication::processEvents();
}

// The main window's customise-begin, as the program builds the dialog for
// its bar.
void InstallCustomizeBegin(UserMainWindow& t) {
  t.services.entries[std::string(entry_point::kEnterCustomizeMode)] = [&t] {
    frmMain* main = t.window.get();
    CustomizeTarget target;
    target.bar = &main->abMain;
    target.view = &main->BarView();
    target.owner = main;
    target.reset = [main](const std::string& band) { abMain_Reset(main->Context(), band); };
    target.customizeEnd = [main] { abMain_CustomizeEnd(main->Context(), true); };
    target.repaintMain = [main] {
      main->abMain.RecalcLayout();
      main->RefreshDrawContainer();
    };
    target.focusMain = [main] { main->activateWindow(); };
    EnterCustomizeMode(target);
  };
}

// The right click on a bar of the main window and the click on the context
// menu's entry; the dialog that stands then, or nullptr.
frmCustomize* CustomizeRoadRightClick(CommandBarView& view, QWidget* bar) {
  EXPECT_NE(bar, nullptr);
  if (bar == nullptr) return nullptr;
  EXPECT_TRUE(bar->isVisible());
  const QPoint at(bar->width() / 2, 4);
  QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at));
  QApplication::sendEvent(bar, &rightClick);
  QApplication::processEvents();
  QMenu* menu = view.CustomizeMenu();
  EXPECT_TRUE(menu->isVisible()) << "no context menu on the bar";
  if (!menu->isVisible()) return nullptr;
  const QList<QAction*> entries = menu->actions();
  EXPECT_EQ(entries.size(), 1);
  QAction* customise = entries.front();
  EXPECT_EQ(customise->text().toStdString(), "Anpassen...");
  EXPECT_TRUE(customise->isEnabled());
  LeftClick(menu, menu->actionGeometry(customise).center());
  QApplication::processEvents();
  EXPECT_FALSE(menu->isVisible());
  return frmCustomize::Loaded();
}

// The button of the tool on the bar widget, or nullptr.
QAbstractButton* CustomizeRoadButton(CommandBarView& view, QWidget* bar, int32_t tool) {
  for (QWidget* w : view.WidgetsOfTool(tool))
    if (bar->isAncestorOf(w))
      if (auto* button = qobject_cast<QAbstractButton*>(w)) return button;
  return nullptr;
}

// A toolbar the user made in an earlier session, with "Gerade" on it.
void CustomizeRoadUsersToolbar(CommandBarModel& bar, const std::string& caption) {
  const std::string name = AddUserToolbar(bar, caption).name;
  ASSERT_EQ(name, "bUserToolbar1");
  ASSERT_TRUE(PlaceToolOnBand(bar, name, 21012, -1));
}

// Which of the main window's bars the user right-clicks.
enum class CustomizeRoadBar { kIconBar, kMenuBar, kStatusBar, kUsersToolbar };

class CustomizeFromTheBars;

struct CustomizeRoadRow {
  const char* name;
  CustomizeRoadBar road;
  // The rows of the band list as the dialog opens.
  size_t bandRows;
  // Set before the road (empty for none).
  std::function<void(CustomizeFromTheBars&)> before;
  // On the open dialog: the field group changed and the dialog closed as the
  // user closes it.
  std::function<void(CustomizeFromTheBars&, frmCustomize&)> step;
  // After the dialog has gone: the effect where the user sees it.
  std::function<void(CustomizeFromTheBars&)> effect;
};

void PrintTo(const CustomizeRoadRow& row, std::ostream* os) { *os << row.name; }

class CustomizeFromTheBars : public UserWindowsTestOf<::testing::TestWithParam<CustomizeRoadRow>> {
 protected:
  void SetUp() override {
    UserWindowsTestOf::SetUp();
    hooks.window = window.get();
    FileCommandPort().Install(&hooks);
    InstallCustomizeBegin(*this);
  }
  void TearDown() override {
    // The dialog goes before the window whose bar it serves.
    if (frmCustomize* dialog = frmCustomize::Loaded()) dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FileCommandPort().Install(&DefaultTestPorts().fileCommands);
    UserWindowsTestOf::TearDown();
  }

 public:
  CommandBarModel& Bar() { return window->abMain; }
  CommandBarView& View() { return window->BarView(); }

  QWidget* BarWidget(CustomizeRoadBar road) {
    switch (road) {
      case CustomizeRoadBar::kIconBar: return View().BarOfBand(kBandMainIconMenu);
      case CustomizeRoadBar::kMenuBar: return window->menuBar();
      case CustomizeRoadBar::kStatusBar: return window->statusBar();
      case CustomizeRoadBar::kUsersToolbar: return View().BarOfBand("bUserToolbar1");
    }
    return nullptr;
  }

  // The right click on the bar and the click on the context menu's entry;
  // the dialog that stands then, or nullptr.
  frmCustomize* OpenByRightClick(CustomizeRoadBar road) { return CustomizeRoadRightClick(View(), BarWidget(road)); }

  // The dialog's "S&peichern unter..." or the file menu's entry with a file
  // chosen in the file dialog.
  std::string LayoutPath(const std::string& name) const { return folders.root() + "/" + name; }

  CustomizeRoadFileHooks hooks;
  // The icon bar's placements as the first start built them.
  std::vector<int32_t> builtIconBar;
};

// The band list of a first start, as the user reads it.
const char* const kFirstStartBands[] = {
    "Icon-Menü", "Haupt-Menü", "Datei", "Datei importieren", "Datei exportieren", "Vorlagen", "Maschine",
    "Simulation", "Ansicht", "Parameter", "Parameter Maschine", "Parameter Simulation", "Parameter CAD",
    "Parameter CAM", "Technologie-Vorgaben", "Parameter Dateien", "Datenbank", "Hilfe", "Haupt-Statuszeile"};

const CustomizeRoadRow kCustomizeRoadRows[] = {
    // "&Neu..." proposes "Private Symbolleiste 1"; the user names it, the new
    // toolbar stands on the main window and "S&peichern unter..." writes it
    // into a layout file while the dialog stays open.
    {"ANewToolbarIsShownAndSavedToALayoutFile", CustomizeRoadBar::kIconBar, 19, nullptr,
     [](CustomizeFromTheBars& t, frmCustomize& d) {
       Answer("frmNewToolbar", [](QWidget* n) {
         auto* name = n->findChild<QLineEdit*>("txtToolbarName");
         ASSERT_NE(name, nullptr);
         EXPECT_EQ(name->text().toStdString(), "Private Symbolleiste 1");
         name->setText("Meine Leiste");
         Press(n, "btnOk");
       });
       Press(&d, "btnNew");
       const std::vector<std::string> rows = CustomizeRoadRows(d.custListBands);
       ASSERT_EQ(rows.size(), 20u);
       EXPECT_EQ(rows.back(), "Meine Leiste");
       // The user's toolbar may be renamed and deleted, the icon bar reset.
       struct Pick {
         const char* row;
         bool renameAndDelete;
       };
       for (const Pick& p : {Pick{"Meine Leiste", true}, Pick{"Icon-Menü", false}, Pick{"Meine Leiste", true}}) {
         CustomizeRoadClickRow(d.custListBands, p.row);
         EXPECT_EQ(d.btnRename->isEnabled(), p.renameAndDelete) << p.row;
         EXPECT_EQ(d.btnDelete->isEnabled(), p.renameAndDelete) << p.row;
         EXPECT_EQ(d.btnReset->isEnabled(), !p.renameAndDelete) << p.row;
         EXPECT_TRUE(d.btnNew->isEnabled());
         EXPECT_TRUE(d.btnSaveAs->isEnabled());
       }
       const std::string path = t.LayoutPath("meine.tlc");
       t.ui.ScriptFiles({path});
       Press(&d, "btnSaveAs");
       ASSERT_EQ(t.ui.fileDialogs.size(), 1u);
       EXPECT_TRUE(t.ui.fileDialogs[0].save);
       EXPECT_EQ(t.ui.fileDialogs[0].defaultExtension, "tlc");
       EXPECT_TRUE(d.isVisible()) << "the dialog stays open over a save";
       EXPECT_TRUE(t.View().InCustomizeMode());
       Press(&d, "btnClose");
     },
     [](CustomizeFromTheBars& t) {
       const CommandBand* own = t.Bar().FindBand("bUserToolbar1");
       ASSERT_NE(own, nullptr);
       EXPECT_EQ(own->caption, "Meine Leiste");
       EXPECT_TRUE(own->tools.empty());
       QToolBar* shown = t.View().BarOfBand("bUserToolbar1");
       ASSERT_NE(shown, nullptr);
       EXPECT_TRUE(shown->isVisible());
       EXPECT_EQ(shown->windowTitle().toStdString(), "Meine Leiste");
       EXPECT_NE(t.window->windowTitle().toStdString().find("[meine.tlc]"), std::string::npos)
           << t.window->windowTitle().toStdString();
       // The file, read as a later start reads it: the toolbar comes back.
       BarLayoutFile file;
       std::string reason;
       ASSERT_TRUE(ReadBarLayoutFile(t.LayoutPath("meine.tlc"), file, &reason)) << reason;
       EXPECT_EQ(file.version, 591);
       CommandBarModel later;
       ApplyMainBarLayout(later, 0);
       ASSERT_EQ(later.FindBand("bUserToolbar1"), nullptr);
       ASSERT_TRUE(::LoadCommandBarConfiguration(later, t.LayoutPath("meine.tlc")));
       const CommandBand* again = later.FindBand("bUserToolbar1");
       ASSERT_NE(again, nullptr);
       EXPECT_EQ(again->caption, "Meine Leiste");
     }},
    // The commands tab opens on the icon bar's first category, "CAM"; the
    // user takes "Einstellungen" and drags its "Layer" onto a new toolbar.
    // After "Schliessen" the button there opens the layer window, and the
    // file menu's "K&onfiguration speichern..." keeps it.
    {"ACommandDroppedOnANewToolbarWorksAndIsSaved", CustomizeRoadBar::kMenuBar, 19, nullptr,
     [](CustomizeFromTheBars& t, frmCustomize& d) {
       Answer("frmNewToolbar", [](QWidget* n) { Press(n, "btnOk"); });
       Press(&d, "btnNew");
       ASSERT_NE(t.Bar().FindBand("bUserToolbar1"), nullptr);
       LeftClick(d.tabStrip, d.tabStrip->tabRect(1).center());
       QApplication::processEvents();
       EXPECT_EQ(d.tabStrip->currentIndex(), 1);
       EXPECT_FALSE(d.picTabs[0]->isVisible());
       EXPECT_TRUE(d.picTabs[1]->isVisible());
       ASSERT_NE(d.custListCategories->currentItem(), nullptr);
       EXPECT_EQ(d.custListCategories->currentItem()->text().toStdString(), "CAM");
       const std::vector<std::string> cam = CustomizeRoadRows(d.custListTools);
       ASSERT_FALSE(cam.empty());
       EXPECT_EQ(cam.front(), "Technologie");
       CustomizeRoadClickRow(d.custListCategories, "Einstellungen");
       EXPECT_EQ(CustomizeRoadRows(d.custListTools),
                 (std::vector<std::string>{"Linien", "Layer", "Bezugspunkt", "Lineal-Raster-Fang"}));
       QToolBar* own = t.View().BarOfBand("bUserToolbar1");
       ASSERT_NE(own, nullptr);
       CustomizeRoadDropCommand(d, "Layer", own, QPoint(own->width() / 2, own->height() / 2));
       Press(&d, "btnClose");
     },
     [](CustomizeFromTheBars& t) {
       const CommandBand* band = t.Bar().FindBand("bUserToolbar1");
       ASSERT_NE(band, nullptr);
       ASSERT_EQ(band->tools.size(), 1u);
       const int32_t placed = band->tools[0];
       QToolBar* own = t.View().BarOfBand("bUserToolbar1");
       ASSERT_NE(own, nullptr);
       QWidget* button = nullptr;
       for (QWidget* w : t.View().WidgetsOfTool(placed))
         if (own->isAncestorOf(w)) button = w;
       ASSERT_NE(button, nullptr) << "no button for the dropped command";
       bool layerWindow = false;
       Answer("frmLayer", [&layerWindow](QWidget* layer) {
         layerWindow = true;
         qobject_cast<QDialog*>(layer)->reject();
       });
       LeftClick(button, button->rect().center());
       QApplication::processEvents();
       EXPECT_TRUE(layerWindow) << "the new button does not open the layer window";
       // Saved from the file menu, after customising.
       const std::string path = t.LayoutPath("layer.tlc");
       t.ui.ScriptFiles({path});
       t.Choose(2114);
       CommandBarModel later;
       ApplyMainBarLayout(later, 0);
       ASSERT_TRUE(::LoadCommandBarConfiguration(later, path));
       const CommandBand* again = later.FindBand("bUserToolbar1");
       ASSERT_NE(again, nullptr);
       EXPECT_EQ(again->caption, "Private Symbolleiste 1");
       EXPECT_EQ(again->tools, (std::vector<int32_t>{placed}));
       // Opened again, the dialog starts over on its first tab.
       frmCustomize* reopened = t.OpenByRightClick(CustomizeRoadBar::kIconBar);
       ASSERT_NE(reopened, nullptr);
       EXPECT_EQ(reopened->tabStrip->currentIndex(), 0);
       EXPECT_TRUE(reopened->picTabs[0]->isVisible());
       EXPECT_FALSE(reopened->btnRename->isEnabled());
       Press(reopened, "btnClose");
     }},
    // Cancel of "&Neu..." adds no toolbar. "Gerade" of "CAD Standard"
    // dropped onto the icon bar stays there after the window's frame closed
    // the dialog, as the command itself (its customising copy gone).
    {"CancelAddsNothingAndADropOnTheIconBarOutlastsTheFrameClose", CustomizeRoadBar::kStatusBar, 19,
     [](CustomizeFromTheBars& t) { t.builtIconBar = t.Bar().FindBand(kBandMainIconMenu)->tools; },
     [](CustomizeFromTheBars& t, frmCustomize& d) {
       const int32_t bands = t.Bar().BandCount();
       const int listed = d.custListBands->count();
       Answer("frmNewToolbar", [](QWidget* n) {
         n->findChild<QLineEdit*>("txtToolbarName")->setText("Verworfen");
         Press(n, "btnCancel");
       });
       Press(&d, "btnNew");
       EXPECT_EQ(t.Bar().BandCount(), bands);
       EXPECT_EQ(d.custListBands->count(), listed);
       LeftClick(d.tabStrip, d.tabStrip->tabRect(1).center());
       QApplication::processEvents();
       CustomizeRoadClickRow(d.custListCategories, "CAD Standard");
       QToolBar* icons = t.View().BarOfBand(kBandMainIconMenu);
       ASSERT_NE(icons, nullptr);
       CustomizeRoadDropCommand(d, "Gerade", icons, QPoint(icons->width() / 2, 4));
       d.close();
     },
     [](CustomizeFromTheBars& t) {
       EXPECT_EQ(t.Bar().FindBand("bUserToolbar1"), nullptr);
       const std::vector<int32_t>& now = t.Bar().FindBand(kBandMainIconMenu)->tools;
       ASSERT_EQ(now.size(), t.builtIconBar.size() + 1);
       EXPECT_EQ(std::count(now.begin(), now.end(), 1012), 2) << "Gerade twice, as itself";
       EXPECT_EQ(std::count_if(now.begin(), now.end(), [](int32_t id) { return id > 20000; }), 0);
       QToolBar* icons = t.View().BarOfBand(kBandMainIconMenu);
       int shown = 0;
       for (QWidget* w : t.View().WidgetsOfTool(1012)) shown += icons->isAncestorOf(w) ? 1 : 0;
       EXPECT_EQ(shown, 2);
     }},
    // The icon bar lost "Technologie" in an earlier session. "Icon-Menü"
    // chosen: reset on, rename and delete off; "&Zurücksetzen..." puts the
    // icon bar back as the first start built it.
    {"ResetPutsTheIconBarBackAsBuilt", CustomizeRoadBar::kIconBar, 19,
     [](CustomizeFromTheBars& t) {
       CommandBand& icons = *t.Bar().FindBand(kBandMainIconMenu);
       t.builtIconBar = icons.tools;
       const auto at = std::find(icons.tools.begin(), icons.tools.end(), 1001);
       ASSERT_NE(at, icons.tools.end());
       ASSERT_TRUE(RemovePlacement(t.Bar(), kBandMainIconMenu, static_cast<int32_t>(at - icons.tools.begin())));
     },
     [](CustomizeFromTheBars& t, frmCustomize& d) {
       ASSERT_NE(t.Bar().FindBand(kBandMainIconMenu)->tools, t.builtIconBar);
       CustomizeRoadClickRow(d.custListBands, "Icon-Menü");
       EXPECT_TRUE(d.btnReset->isEnabled());
       EXPECT_FALSE(d.btnRename->isEnabled());
       EXPECT_FALSE(d.btnDelete->isEnabled());
       Press(&d, "btnReset");
       EXPECT_EQ(t.Bar().FindBand(kBandMainIconMenu)->tools, t.builtIconBar);
       Press(&d, "btnClose");
     },
     [](CustomizeFromTheBars& t) {
       EXPECT_EQ(t.Bar().FindBand(kBandMainIconMenu)->tools, t.builtIconBar);
       QToolBar* icons = t.View().BarOfBand(kBandMainIconMenu);
       int shown = 0;
       for (QWidget* w : t.View().WidgetsOfTool(1001)) shown += icons->isAncestorOf(w) ? 1 : 0;
       EXPECT_EQ(shown, 1) << "Technologie is back on the icon bar";
     }},
    // A toolbar of an earlier session, right-clicked itself: chosen in the
    // list, "&Umbenennen..." proposes its caption; the new one is listed and
    // saved with the layout.
    {"ARenamedToolbarIsListedAndSavedWithItsNewCaption", CustomizeRoadBar::kUsersToolbar, 20,
     [](CustomizeFromTheBars& t) { CustomizeRoadUsersToolbar(t.Bar(), "Private Symbolleiste 1"); },
     [](CustomizeFromTheBars& t, frmCustomize& d) {
       CustomizeRoadClickRow(d.custListBands, "Private Symbolleiste 1");
       EXPECT_TRUE(d.btnRename->isEnabled());
       Answer("frmRenameToolbar", [](QWidget* r) {
         auto* name = r->findChild<QLineEdit*>("txtToolbarName");
         ASSERT_NE(name, nullptr);
         EXPECT_EQ(name->text().toStdString(), "Private Symbolleiste 1");
         name->setText("Fräsen");
         Press(r, "btnOk");
       });
       Press(&d, "btnRename");
       EXPECT_EQ(CustomizeRoadRows(d.custListBands).back(), "Fräsen");
       EXPECT_EQ(t.Bar().BandCount(), 23);
       Press(&d, "btnClose");
     },
     [](CustomizeFromTheBars& t) {
       const CommandBand* band = t.Bar().FindBand("bUserToolbar1");
       ASSERT_NE(band, nullptr);
       EXPECT_EQ(band->caption, "Fräsen");
       EXPECT_EQ(band->tools, (std::vector<int32_t>{21012}));
       QToolBar* shown = t.View().BarOfBand("bUserToolbar1");
       ASSERT_NE(shown, nullptr);
       EXPECT_TRUE(shown->isVisible());
       // "K&onfiguration speichern..." keeps the new caption.
       const std::string path = t.LayoutPath("umbenannt.tlc");
       t.ui.ScriptFiles({path});
       t.Choose(2114);
       CommandBarModel later;
       ApplyMainBarLayout(later, 0);
       ASSERT_TRUE(::LoadCommandBarConfiguration(later, path));
       const CommandBand* again = later.FindBand("bUserToolbar1");
       ASSERT_NE(again, nullptr);
       EXPECT_EQ(again->caption, "Fräsen");
     }},
    // "&Löschen" asks with the toolbar's caption (an apostrophe in it): No
    // keeps the toolbar, Yes takes it off the main window.
    {"ADeletedToolbarGoesOnlyAfterYes", CustomizeRoadBar::kMenuBar, 20,
     [](CustomizeFromTheBars& t) { CustomizeRoadUsersToolbar(t.Bar(), "Kai's Leiste"); },
     [](CustomizeFromTheBars& t, frmCustomize& d) {
       CustomizeRoadClickRow(d.custListBands, "Kai's Leiste");
       ASSERT_TRUE(d.btnDelete->isEnabled());
       t.ui.ScriptAnswers({kAnswerNo, kAnswerYes});
       Press(&d, "btnDelete");
       ASSERT_EQ(t.ui.boxes.size(), 1u);
       EXPECT_EQ(t.ui.boxes[0].prompt, "Wollen Sie die Symbolleiste 'Kai's Leiste' wirklich löschen?");
       EXPECT_EQ(t.ui.boxes[0].title, "Symbolleiste löschen");
       EXPECT_NE(t.Bar().FindBand("bUserToolbar1"), nullptr) << "No deletes nothing";
       Press(&d, "btnDelete");
       ASSERT_EQ(t.ui.boxes.size(), 2u);
       EXPECT_EQ(t.Bar().FindBand("bUserToolbar1"), nullptr);
       EXPECT_EQ(d.custListBands->count(), 19);
       Press(&d, "btnClose");
     },
     [](CustomizeFromTheBars& t) {
       EXPECT_EQ(t.Bar().FindBand("bUserToolbar1"), nullptr);
       EXPECT_EQ(t.View().BarOfBand("bUserToolbar1"), nullptr);
       for (QToolBar* shown : t.window->findChildren<QToolBar*>())
         EXPECT_FALSE(shown->isVisible() && shown->windowTitle() == "Kai's Leiste");
       EXPECT_EQ(t.Bar().BandCount(), 22);
     }},
};

TEST_P(CustomizeFromTheBars, AsTheUserCustomisesThem) {
  const CustomizeRoadRow& row = GetParam();
  if (row.before) row.before(*this);
  frmCustomize* dialog = OpenByRightClick(row.road);
  ASSERT_NE(dialog, nullptr) << "no customise dialog";
  EXPECT_TRUE(services.unhandled.empty());
  // What it shows first.
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(dialog->isModal()) << "the main window keeps running";
  EXPECT_EQ(dialog->parentWidget(), window.get());
  EXPECT_EQ(dialog->windowTitle().toStdString(), "Anpassen");
  EXPECT_TRUE(View().InCustomizeMode());
  ASSERT_EQ(dialog->tabStrip->count(), 2);
  EXPECT_EQ(dialog->tabStrip->tabText(0).toStdString(), "&Symbolleisten");
  EXPECT_EQ(dialog->tabStrip->tabText(1).toStdString(), "&Befehle");
  EXPECT_EQ(dialog->tabStrip->currentIndex(), 0);
  EXPECT_TRUE(dialog->picTabs[0]->isVisible());
  EXPECT_FALSE(dialog->picTabs[1]->isVisible());
  EXPECT_FALSE(dialog->btnRename->isEnabled());
  EXPECT_FALSE(dialog->btnDelete->isEnabled());
  for (QPushButton* b : {dialog->btnNew, dialog->btnReset, dialog->btnSaveAs, dialog->btnClose})
    EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
  EXPECT_EQ(dialog->btnSaveAs->text().toStdString(), "S&peichern unter...");
  // Every band of the first start by its caption, the icon bar first (once:
  // the store of its customising copies is never shown), the status bar
  // last; no band without a caption.
  const std::vector<std::string> bands = CustomizeRoadRows(dialog->custListBands);
  ASSERT_EQ(bands.size(), row.bandRows);
  EXPECT_EQ(std::vector<std::string>(bands.begin(), bands.begin() + std::size(kFirstStartBands)),
            std::vector<std::string>(std::begin(kFirstStartBands), std::end(kFirstStartBands)));
  EXPECT_EQ(dialog->custListBands->currentItem(), nullptr) << "no band chosen yet";
  QPointer<frmCustomize> alive(dialog);
  row.step(*this, *dialog);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
  EXPECT_TRUE(alive.isNull()) << "the dialog is still loaded";
  EXPECT_FALSE(View().InCustomizeMode()) << "the bars stay in customise mode";
  row.effect(*this);
}

INSTANTIATE_TEST_SUITE_P(Rows, CustomizeFromTheBars, ::testing::ValuesIn(kCustomizeRoadRows),
                         [](const ::testing::TestParamInfo<CustomizeRoadRow>& info) {
                           return std::string(info.param.name);
                         });

// The drilling mode ("Bohrbetrieb…" of "Weitere Funktionen") is on no
// default bar. From a fresh start, no drawing open and so no icon bar, the
// user right-clicks the menu bar, makes a toolbar with "&Neu...", drags the
// command onto it and closes the dialog: the new button reads its whole
// caption (it has no picture) and opens the mode. Once a drawing is open the
// icon bar takes it as well, on a row of the bar's width.
class CustomizeFromAFreshStart : public UserWindowsTestOf<::testing::Test> {
 protected:
  CustomizeFromAFreshStart() { newDrawing = false; }
  void SetUp() override {
    UserWindowsTestOf::SetUp();
    InstallCustomizeBegin(*this);
    services.entries[std::string(entry_point::kBohren)] = [this] { ++drillingModes; };
    // The stock window of a new turning drawing, confirmed.
    services.turningStock = [] {
      gStockOuterRadius = 1600;
      return true;
    };
  }
  void TearDown() override {
    if (frmCustomize* dialog = frmCustomize::Loaded()) dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UserWindowsTestOf::TearDown();
  }

  // On the open dialog: the commands tab, the category "Weitere Funktionen"
  // and "Bohrbetrieb…" dragged onto bar, then "Schliessen".
  void DropDrillingModeOn(frmCustomize& d, QWidget* bar, QPoint at) {
    LeftClick(d.tabStrip, d.tabStrip->tabRect(1).center());
    QApplication::processEvents();
    CustomizeRoadClickRow(d.custListCategories, "Weitere Funktionen");
    const std::vector<std::string> further = CustomizeRoadRows(d.custListTools);
    EXPECT_NE(std::find(further.begin(), further.end(), "Bohrbetrieb…"), further.end());
    CustomizeRoadDropCommand(d, "Bohrbetrieb…", bar, at);
    Press(&d, "btnClose");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_EQ(frmCustomize::Loaded(), nullptr);
  }
  // The button shows the whole caption and no picture, and its click opens
  // the mode.
  void ExpectWholeCaptionThatOpensTheMode(QAbstractButton* button) {
    ASSERT_NE(button, nullptr) << "no button for the dropped command";
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->text().toStdString(), "Bohrbetrieb…");
    EXPECT_TRUE(button->icon().isNull());
    EXPECT_GE(button->contentsRect().width(), button->fontMetrics().horizontalAdvance(button->text()))
        << "the caption is clipped";
    const int before = drillingModes;
    LeftClick(button, button->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(drillingModes, before + 1) << "the button does not open the drilling mode";
  }

  int drillingModes = 0;
};

TEST_F(CustomizeFromAFreshStart, TheDrillingModeGoesOntoANewToolbarAndOntoTheIconBar) {
  CommandBarView& view = window->BarView();
  EXPECT_EQ(gMainWindowMode, 0);
  QToolBar* icons = view.BarOfBand(kBandMainIconMenu);
  EXPECT_TRUE(icons == nullptr || !icons->isVisible()) << "an icon bar without a drawing";

  frmCustomize* dialog = CustomizeRoadRightClick(view, window->menuBar());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(CustomizeRoadRows(dialog->custListBands),
            std::vector<std::string>(std::begin(kFirstStartBands), std::end(kFirstStartBands)));
  Answer("frmNewToolbar", [](QWidget* n) { Press(n, "btnOk"); });
  Press(dialog, "btnNew");
  QToolBar* own = view.BarOfBand("bUserToolbar1");
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->isVisible());
  DropDrillingModeOn(*dialog, own, QPoint(own->width() / 2, own->height() / 2));
  const CommandBand* band = window->abMain.FindBand("bUserToolbar1");
  ASSERT_NE(band, nullptr);
  ASSERT_EQ(band->tools.size(), 1u);
  const int32_t placed = band->tools[0];
  const CommandTool* tool = window->abMain.FindTool(placed);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->commandNumber, 3410);
  ExpectWholeCaptionThatOpensTheMode(CustomizeRoadButton(view, view.BarOfBand("bUserToolbar1"), placed));

  // A new turning drawing shows the icon bar; the command dropped onto its
  // top takes a row of its own there.
  Choose(3001);
  ASSERT_EQ(gMainWindowMode, 1);
  icons = view.BarOfBand(kBandMainIconMenu);
  ASSERT_NE(icons, nullptr);
  ASSERT_TRUE(icons->isVisible());
  dialog = CustomizeRoadRightClick(view, icons);
  ASSERT_NE(dialog, nullptr);
  DropDrillingModeOn(*dialog, icons, QPoint(icons->width() / 2, 4));
  icons = view.BarOfBand(kBandMainIconMenu);
  ASSERT_NE(icons, nullptr);
  const std::vector<int32_t>& onIcons = window->abMain.FindBand(kBandMainIconMenu)->tools;
  ASSERT_FALSE(onIcons.empty());
  const int32_t first = onIcons.front();
  EXPECT_EQ(window->abMain.FindTool(first)->commandNumber, 3410);
  QAbstractButton* button = CustomizeRoadButton(view, icons, first);
  ExpectWholeCaptionThatOpensTheMode(button);
  if (button != nullptr) {
    // A row of the band's width (1560 twips), the first header below it.
    EXPECT_GE(button->width(), 1560 / 15 - 2);
    for (QWidget* w : view.WidgetsOfTool(900))
      if (icons->isAncestorOf(w)) {
        EXPECT_GE(w->y(), button->y() + button->height()) << "the header overlaps it";
      }
  }
}

// "Konfiguration öffnen" from the File menu: the layout saved with a user's
// toolbar comes back onto the bars after the toolbar was deleted.
class BarConfigurationFromTheFileMenu : public UserWindowsTestOf<::testing::Test> {
 protected:
  void SetUp() override {
    UserWindowsTestOf::SetUp();
    hooks.window = window.get();
    FileCommandPort().Install(&hooks);
  }
  void TearDown() override {
    FileCommandPort().Install(&DefaultTestPorts().fileCommands);
    UserWindowsTestOf::TearDown();
  }
  CustomizeRoadFileHooks hooks;
};

TEST_F(BarConfigurationFromTheFileMenu, OpeningASavedLayoutBringsItsToolbarBack) {
  CustomizeRoadUsersToolbar(window->abMain, "Drehen");
  const std::string path = folders.root() + "/drehen.tlc";
  ui.ScriptFiles({path});
  Choose(2114);
  ASSERT_TRUE(std::filesystem::exists(path));
  ASSERT_TRUE(window->abMain.RemoveBand("bUserToolbar1"));
  window->abMain.RecalcLayout();
  ui.fileDialogs.clear();
  ui.ScriptFiles({path});
  Choose(2113);
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_EQ(ui.fileDialogs[0].title, "Konfiguration Laden");
  EXPECT_EQ(ui.fileDialogs[0].filter, "Konfigurationen (*.tlc)|*.tlc");
  EXPECT_FALSE(ui.fileDialogs[0].save);
  const CommandBand* back = window->abMain.FindBand("bUserToolbar1");
  ASSERT_NE(back, nullptr) << "the saved toolbar is not back";
  EXPECT_EQ(back->caption, "Drehen");
  EXPECT_EQ(back->tools, (std::vector<int32_t>{21012}));
  EXPECT_NE(window->BarView().BarOfBand("bUserToolbar1"), nullptr) << "not shown on the window";
}

// A layout saved in milling work and opened from the File menu while a
// turning drawing on a lathe is open: the bars take the drawing's mode as a
// drawing opened after the layout gives them ("Radeza" on the icon bar, the
// tools a lathe cannot run greyed).
TEST_F(BarConfigurationFromTheFileMenu, ALayoutOpenedInATurningDrawingKeepsTheLathesBars) {
  const std::string path = folders.root() + "/fraesen.tlc";
  ui.ScriptFiles({path});
  Choose(2114);
  ASSERT_TRUE(std::filesystem::exists(path));
  gMachineIsLathe = -1;
  gLatheMode = 1;
  StartNewDrawing(window->Context());
  // Radeza (910) with "Abstechen/Einstechen" (1135), and the engraving
  // texts (1031 "Gravurtext", 1051 "Gravurtext pel/ez") greyed on a lathe.
  ASSERT_TRUE(window->abMain.FindTool(910)->visible) << "the turning drawing shows no Radeza";
  ASSERT_FALSE(window->abMain.FindTool(1031)->enabled);
  ui.fileDialogs.clear();
  ui.ScriptFiles({path});
  Choose(2113);
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  const CommandTool* radeza = window->abMain.FindTool(910);
  ASSERT_NE(radeza, nullptr);
  EXPECT_TRUE(radeza->visible) << "the lathe's category is gone from the icon bar";
  EXPECT_NE(window->abMain.FindTool(1135), nullptr);
  for (int32_t id : {1031, 1051}) {
    const CommandTool* tool = window->abMain.FindTool(id);
    ASSERT_NE(tool, nullptr) << id;
    EXPECT_FALSE(tool->enabled) << id << " runs on no lathe but shows enabled";
  }
  // The milling drawing's own tools come back when a milling drawing follows.
  gLatheMode = 0;
  StartNewDrawing(window->Context());
  EXPECT_TRUE(window->abMain.FindTool(1031)->enabled);
  EXPECT_FALSE(window->abMain.FindTool(910)->visible);
  gMachineIsLathe = 0;
}

}  // namespace

namespace {

// The category "Einstellungen" opened on the icon bar by its header, as the
// user opens it: every tool of the category shows its picture and no
// caption (a tool without a picture shows its caption cut to the button).
// The "Befehle" list of the customise dialog shows the same pictures.
class SettingsToolPictures : public UserWindowsTestOf<::testing::Test> {
 protected:
  void SetUp() override {
    UserWindowsTestOf::SetUp();
    InstallCustomizeBegin(*this);
  }
  void TearDown() override {
    if (frmCustomize* dialog = frmCustomize::Loaded()) dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UserWindowsTestOf::TearDown();
  }
  CommandBarModel& Bar() { return window->abMain; }
  CommandBarView& View() { return window->BarView(); }
};

// The pixels of a button as it stands, and with its picture or its caption
// taken away.
struct ButtonLooks {
  QImage shown, withoutPicture, withoutCaption;
};
ButtonLooks LooksOf(QAbstractButton& button) {
  ButtonLooks looks;
  looks.shown = button.grab().toImage();
  const QIcon icon = button.icon();
  const QString text = button.text();
  button.setIcon(QIcon());
  looks.withoutPicture = button.grab().toImage();
  button.setIcon(icon);
  button.setText(QString());
  looks.withoutCaption = button.grab().toImage();
  button.setText(text);
  return looks;
}

TEST_F(SettingsToolPictures, EveryToolShowsItsPictureOnTheIconBarAndInTheCommandList) {
  QToolBar* iconBar = View().BarOfBand(kBandMainIconMenu);
  ASSERT_NE(iconBar, nullptr);
  // The category's own tools, as the icon bar places them under its header.
  std::vector<int32_t> tools;
  for (const IconCategory& category : MainIconCategories())
    if (category.header == 901)
      for (const IconPlace& place : category.places)
        if (!place.placeAgain) tools.push_back(place.id);
  ASSERT_EQ(tools.size(), 4u);
  // The layer and line style the status line shows are set: the tools carry
  // their pictures.
  for (int16_t layer : {int16_t{1}, int16_t{4}}) {
    gCurrentLayer = layer;
    window->ShowCurrentLayer();
    window->ShowCurrentLineStyle();
    QAction* first = window->ActionOfTool(tools.front());
    ASSERT_NE(first, nullptr);
    if (!first->isVisible()) {
      QAbstractButton* header = CustomizeRoadButton(View(), iconBar, 901);
      if (header != nullptr) LeftClick(header, header->rect().center());
      else window->ClickTool(901);
      QApplication::processEvents();
    }
    for (int32_t id : tools) {
      SCOPED_TRACE(id);
      QAbstractButton* button = CustomizeRoadButton(View(), iconBar, id);
      ASSERT_NE(button, nullptr) << "no button on the icon bar";
      ASSERT_TRUE(button->isVisible());
      const ButtonLooks looks = LooksOf(*button);
      EXPECT_TRUE(looks.shown != looks.withoutPicture) << "no picture";
      EXPECT_TRUE(looks.shown == looks.withoutCaption) << "the caption shows";
    }
  }
  // The same tools in the customise dialog's "Befehle" list.
  frmCustomize* dialog = CustomizeRoadRightClick(View(), iconBar);
  ASSERT_NE(dialog, nullptr);
  LeftClick(dialog->tabStrip, dialog->tabStrip->tabRect(1).center());
  QApplication::processEvents();
  CustomizeRoadClickRow(dialog->custListCategories, "Einstellungen");
  QListWidget* list = dialog->custListTools;
  ASSERT_EQ(list->count(), static_cast<int>(tools.size()));
  for (int i = 0; i < list->count(); ++i) {
    QListWidgetItem* entry = list->item(i);
    SCOPED_TRACE(entry->text().toStdString());
    const QRect row = list->visualItemRect(entry);
    const QImage shown = list->viewport()->grab(row).toImage();
    const QIcon icon = entry->icon();
    entry->setIcon(QIcon());
    QApplication::processEvents();
    const QImage withoutPicture = list->viewport()->grab(row).toImage();
    entry->setIcon(icon);
    EXPECT_TRUE(shown != withoutPicture) << "no picture before the caption";
  }
}

}  // namespace
