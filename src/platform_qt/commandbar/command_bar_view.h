// The command-bar control on screen: one QAction per button tool shared by
// all its placements, one label widget per placement of a header or panel,
// type 0 bands as bars docked left (headers and delimiter lines a full row,
// picture tools flowing in rows), type 1 the window's menu bar, type 2 menus,
// type 3 the status bar. Clicks, F1 and the customise entry go back through
// the callbacks. In customise mode a click raises customizeToolClicked, and
// the bars of type 0 whose band carries flag bit 0x20 take commands dropped
// from the customise dialog and give placements away by drag.
#pragma once
#include <QObject>
#include <QPoint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/commandbar/command_bar_model.h"

class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class QToolBar;
class QWidget;

class CommandBarView : public QObject {
 public:
  // The window owns the view (and with it the actions it builds). A window
  // class deletes it first in its own destructor, while the window it
  // watches is still whole.
  CommandBarView(CommandBarModel& bar, QMainWindow& window);
  ~CommandBarView() override;

  // Follows a change of the model: a tool (id) or the layout (0).
  void Changed(int32_t id);
  // Builds every widget again from the model.
  void Rebuild();

  // The shared action of a button tool; nullptr when no band shows it.
  QAction* ActionOfTool(int32_t id) const;
  // The widgets that show a tool's placements on bars (buttons, labels).
  std::vector<QWidget*> WidgetsOfTool(int32_t id) const;
  // The menu of a popup band; nullptr for none.
  QMenu* MenuOfBand(const std::string& name);
  // The bar widget of a type 0 band; nullptr for none.
  QToolBar* BarOfBand(const std::string& name) const;
  // Opens a popup band at a screen position.
  void ShowPopup(const std::string& bandName, const QPoint& globalPos);
  // The bars' context menu (its one entry starts customising).
  QMenu* CustomizeMenu() const { return customizeMenu_; }
  // The help key over a widget of the view: the tool it shows, or 0.
  int32_t ToolUnder(QObject* target) const;

  // Customise mode on or off; off drops a drag in progress.
  void SetCustomizeMode(bool on);
  bool InCustomizeMode() const { return customizing_; }
  // Where a drop at pos (in the bar widget's coordinates) lands on a band: the
  // placement index, or -1 for the end.
  int32_t DropIndex(const std::string& bandName, const QPoint& pos) const;
  // The band a bar widget shows; empty for none.
  std::string BandOfWidget(const QObject* widget) const;

  std::function<void(int32_t id)> toolClicked;
  std::function<void(int32_t id)> customizeToolClicked;
  std::function<void(int32_t commandNumber)> helpRequested;
  std::function<void()> customizeBegin;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct IconPlacement {
    int32_t id;
    QWidget* widget;
    bool fullRow;
    int32_t index;  // in the band's placements
  };
  struct IconBar {
    std::string band;
    QToolBar* bar;
    QWidget* panel;
    std::vector<IconPlacement> placements;
  };

  std::string Signature() const;
  QAction* ActionFor(CommandTool& tool);
  QMenu* BuildMenu(const std::string& bandName, int depth);
  void FillMenu(QWidget* menuOrBar, const std::string& bandName, int depth);
  void BuildIconBar(CommandBand& band);
  void BuildStatusBar(CommandBand& band);
  void UpdateTool(int32_t id);
  void UpdateBands();
  void LayoutIconBars();
  void ShowCustomizeMenu(QWidget* owner, const QPoint& pos);
  void Watch(QWidget* widget, int32_t id);
  void RaiseClick(int32_t id);
  bool HandleDrag(QObject* watched, QEvent* event);
  bool HandleDrop(QWidget* barWidget, QEvent* event);
  void StartPlacementDrag(QWidget* source);
  void Clear();

  CommandBarModel& bar_;
  QMainWindow& window_;
  std::string signature_;
  std::map<int32_t, QAction*> actions_;
  std::vector<QAction*> separators_;
  std::set<int32_t> menuBarTools_;
  std::map<std::string, QMenu*> menus_;
  std::vector<IconBar> iconBars_;
  // Header and panel labels, one per placement.
  std::multimap<int32_t, QWidget*> labels_;
  std::map<QObject*, int32_t> toolOfWidget_;
  QMenu* customizeMenu_ = nullptr;
  bool building_ = false;
  bool customizing_ = false;
  // The placement under a press in customise mode, for a drag.
  QWidget* pressed_ = nullptr;
  QPoint pressPos_;
};
