// Widgets of the command-bar control, rebuilt when bands or placements
// change and updated in place when only a tool's properties do.
#include "platform_qt/commandbar/command_bar_view.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStyle>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "platform/commandbar/customize_ops.h"
#include "platform_qt/commandbar/pictures.h"
#include "platform_qt/commandbar/tool_mime.h"

namespace {

// 15 twips per pixel: the icon bar's 1560 twips are 104 pixels.
constexpr int kTwipsPerPixel = 15;
// Sizes in pixels. Four buttons of 26 fill the 104 pixels of the default icon bar exactly.
constexpr int kButtonSize = 26;
constexpr int kHeaderHeight = 20;
constexpr int kDelimiterHeight = 5;
// The deepest level at which BuildMenu still makes a submenu; beyond it the tool stays without
// one.
constexpr int kMenuDepthLimit = 16;
// A tool with this picture becomes a thin line across the left icon bar instead of a button.
constexpr int32_t kDelimiterPicture = 601;

// A header or panel: one label per placement, clickable.
class PlacementLabel : public QFrame {
 public:
  explicit PlacementLabel(QWidget* parent) : QFrame(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 1, 3, 1);
    layout->setSpacing(3);
    picture = new QLabel(this);
    picture->hide();
    text = new QLabel(this);
    // Status texts carry file names and numbers as they are.
    text->setTextFormat(Qt::PlainText);
    layout->addWidget(picture);
    layout->addWidget(text, 1);
  }
  std::function<void()> clicked;
  QLabel* picture;
  QLabel* text;

 protected:
  // Acts on the press, not the release. The handler may lead to a rebuild that schedules this
  // label for deletion, so nothing of the label is touched after the call. In customise mode the
  // view's event filter takes the press before it gets here.
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && clicked) {
      clicked();
      return;
    }
    QFrame::mousePressEvent(event);
  }
};

// The left icon bar's panel in a vertical scroller: when the open categories
// are taller than the window has room for, the bar scrolls instead of asking
// the window for more height than the screen has. The scroll bar's width is
// added only while the panel does not fit, so the buttons are never cut.
class IconPanelScroller final : public QScrollArea {
 public:
  IconPanelScroller(QWidget* panel, QWidget* parent) : QScrollArea(parent) {
    setObjectName(panel->objectName() + "Scroller");
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setWidget(panel);
    FitWidth();
  }
  // Asks for the panel's full height, while the minimum below is one button high; between the two
  // the layout may shrink the bar and scrolling takes over.
  QSize sizeHint() const override { return QSize(minimumWidth(), widget()->height()); }
  QSize minimumSizeHint() const override { return QSize(minimumWidth(), kButtonSize); }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QScrollArea::resizeEvent(event);
    FitWidth();
  }
  // QScrollArea::setWidget makes the area an event filter of its widget, so the panel's resize
  // after LayoutIconBars arrives here. Without this the width would not follow when categories
  // open or close.
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool handled = QScrollArea::eventFilter(watched, event);
    if (watched == widget() && event->type() == QEvent::Resize) {
      FitWidth();
      updateGeometry();
    }
    return handled;
  }

 private:
  // Compares the panel's height with the scroller's own: a panel 104 wide and 600 high in a
  // scroller 400 high gets 104 plus the scroll bar's width, and in one 700 high just 104.
  void FitWidth() {
    const bool scrolls = widget()->height() > height();
    const int w = widget()->width() + (scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0);
    // Setting the width causes another resize event, which calls this method again; the test ends
    // that circle once the width is right.
    if (w != minimumWidth() || w != maximumWidth()) setFixedWidth(w);
  }
};

void SetLook(QFrame* frame, int16_t look) {
  if (look == 1)
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
  else if (look == 2)
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  else
    frame->setFrameStyle(QFrame::NoFrame);
}

QString Text(const std::string& s) { return QString::fromStdString(s); }

// A button shows its caption when it has no picture or its style is one
// of the text styles; a picture tool shows the picture alone.
bool ShowsCaption(const CommandTool& tool) {
  return tool.pictureId == 0 || tool.style == kStyleText || tool.style == kStyleCaption;
}

// A tool tip without the access-key marks, for tools that have none.
QString PlainCaption(const std::string& caption) {
  // A doubled mark stands for a real ampersand and is parked as \x01 while the single ones are
  // removed: "&Save && Exit" becomes "Save & Exit".
  QString s = Text(caption);
  s.replace("&&", "\x01");
  s.remove('&');
  s.replace("\x01", "&");
  return s;
}

}  // namespace

// Sets up the parts that outlast a rebuild: the customise menu, the context menus of menu and
// status bar, and the event filters. Widgets for the bands come later, from Rebuild.
CommandBarView::CommandBarView(CommandBarModel& bar, QMainWindow& window)
    : QObject(&window), bar_(bar), window_(window) {
  customizeMenu_ = new QMenu(&window_);
  customizeMenu_->setObjectName("abMainCustomize");
  // Its text is filled in by Rebuild, which takes the menu's first action, so this one must stay
  // first.
  QAction* customize = customizeMenu_->addAction(QString());
  connect(customize, &QAction::triggered, this, [this] {
    if (customizeBegin) customizeBegin();
  });
  QMenuBar* menuBar = window_.menuBar();
  menuBar->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(menuBar, &QWidget::customContextMenuRequested, this,
          [this, menuBar](const QPoint& pos) { ShowCustomizeMenu(menuBar, pos); });
  QStatusBar* status = window_.statusBar();
  status->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(status, &QWidget::customContextMenuRequested, this,
          [this, status](const QPoint& pos) { ShowCustomizeMenu(status, pos); });
  window_.installEventFilter(this);
  menuBar->installEventFilter(this);
}

CommandBarView::~CommandBarView() { window_.removeEventFilter(this); }

// Describes just what needs other widgets when it changes: bands, their order and docking, the
// tools placed, their control types and submenus. Captions, visibility and check marks are left
// out because they are updated in place. A band "File" of type 1 and dock 0 with tool 3 of control
// type 0 gives "File|1|0:3/0/,;".
std::string CommandBarView::Signature() const {
  std::string s;
  for (int32_t i = 0; i < bar_.BandCount(); ++i) {
    const CommandBand& band = bar_.BandAt(i);
    s += band.name + "|" + std::to_string(band.type) + "|" + std::to_string(band.dock) + ":";
    for (int32_t id : band.tools) {
      s += std::to_string(id);
      // An id without a tool adds its number alone, so the text changes, and the bars are rebuilt,
      // once that tool exists.
      if (const CommandTool* tool = bar_.FindTool(id))
        s += "/" + std::to_string(tool->controlType) + "/" + tool->subBandName;
      s += ",";
    }
    s += ";";
  }
  return s;
}

// An id other than 0 names one changed tool; 0 means anything may have changed, and the signature
// then decides between a rebuild and an update in place.
void CommandBarView::Changed(int32_t id) {
  // Reports that arrive while Rebuild makes its widgets are dropped; Rebuild ends with a full
  // update of its own.
  if (building_) return;
  if (id != 0) {
    UpdateTool(id);
    // A tool that was shown or hidden shifts those after it, so the icon bars flow again even for
    // one tool.
    LayoutIconBars();
    return;
  }
  if (Signature() != signature_) {
    Rebuild();
    return;
  }
  UpdateBands();
  for (const auto& [toolId, action] : actions_) UpdateTool(toolId);
  for (const auto& [toolId, label] : labels_) UpdateTool(toolId);
  LayoutIconBars();
}

void CommandBarView::Clear() {
  // Widgets may be in the middle of their own signal (a click that reset the
  // bars): they go once control is back in the event loop.
  window_.menuBar()->clear();
  for (auto& [name, menu] : menus_) menu->deleteLater();
  menus_.clear();
  // The buttons, panel and scroller are children of the bar and go with it.
  for (IconBar& iconBar : iconBars_) {
    window_.removeToolBar(iconBar.bar);
    iconBar.bar->deleteLater();
  }
  iconBars_.clear();
  // Labels of the icon bars are in this map as well as those of the status bar. If a bar is
  // destroyed first, it takes its labels along together with their pending deletions.
  for (auto& [id, label] : labels_) {
    window_.statusBar()->removeWidget(label);
    label->deleteLater();
  }
  labels_.clear();
  for (auto& [id, action] : actions_) action->deleteLater();
  actions_.clear();
  menuBarTools_.clear();
  for (QAction* separator : separators_) separator->deleteLater();
  separators_.clear();
  // Widgets still waiting for deletion are no longer tied to a tool, so late mouse events on them
  // are not taken for a drag or a selection.
  toolOfWidget_.clear();
}

// Builds bare widgets first and fills in their properties afterwards: texts, icons and states come
// from UpdateTool, visibility of the bars from UpdateBands, and positions from LayoutIconBars,
// which needs the visibility settled.
void CommandBarView::Rebuild() {
  building_ = true;
  Clear();
  signature_ = Signature();
  customizeMenu_->actions().front()->setText(Text(bar_.InterfaceText(33)));
  for (int32_t i = 0; i < bar_.BandCount(); ++i) {
    CommandBand& band = bar_.BandAt(i);
    switch (band.type) {
      case kBandMenuBar:
        // The window has one menu bar: the first band that puts something in it wins, and later
        // menu bands add nothing.
        if (window_.menuBar()->actions().isEmpty()) {
          FillMenu(window_.menuBar(), band.name, 0);
          // Remembers the titles so that UpdateTool gives them no icon; it has to be filled before
          // the updates below.
          menuBarTools_.insert(band.tools.begin(), band.tools.end());
        }
        break;
      case kBandNormal: BuildIconBar(band); break;
      case kBandStatusBar: BuildStatusBar(band); break;
      default: break;  // popups are built where a tool opens them, or on demand
    }
  }
  building_ = false;
  UpdateBands();
  for (const auto& [toolId, action] : actions_) UpdateTool(toolId);
  for (const auto& [toolId, label] : labels_) UpdateTool(toolId);
  LayoutIconBars();
}

// One action per tool, shared by the menus and bars that show it, so one UpdateTool call changes
// them together. The action is made without text or icon.
QAction* CommandBarView::ActionFor(CommandTool& tool) {
  auto it = actions_.find(tool.id);
  if (it != actions_.end()) return it->second;
  auto* action = new QAction(this);
  action->setObjectName(Text(tool.name));
  // ToolUnder reads the id back from here to find the tool of a menu entry.
  action->setData(tool.id);
  // The lambda keeps the id rather than a reference to the tool, so it does not depend on where
  // the model stores the tool.
  const int32_t id = tool.id;
  connect(action, &QAction::triggered, this, [this, id] { RaiseClick(id); });
  actions_.emplace(tool.id, action);
  return action;
}

// Returns the menu already made for the band, or makes and fills one; null for an unknown band or
// one nested too deep.
QMenu* CommandBarView::BuildMenu(const std::string& bandName, int depth) {
  auto it = menus_.find(bandName);
  if (it != menus_.end()) return it->second;
  CommandBand* band = bar_.FindBand(bandName);
  if (band == nullptr || depth > kMenuDepthLimit) return nullptr;
  auto* menu = new QMenu(&window_);
  menu->setObjectName(Text(bandName));
  menu->setTitle(Text(band->caption));
  menu->setToolTipsVisible(true);
  // Lets eventFilter see F1 while the menu is open.
  menu->installEventFilter(this);
  // Registered before it is filled: bands that open each other in a circle then find this menu
  // here instead of recursing without end.
  menus_.emplace(bandName, menu);
  FillMenu(menu, bandName, depth);
  return menu;
}

void CommandBarView::FillMenu(QWidget* target, const std::string& bandName, int depth) {
  CommandBand* band = bar_.FindBand(bandName);
  if (band == nullptr) return;
  // A copy, so the loop does not rely on the band's list staying as it is while submenus are
  // built.
  const std::vector<int32_t> placed = band->tools;
  for (int32_t id : placed) {
    CommandTool* tool = bar_.FindTool(id);
    if (tool == nullptr) continue;
    if (tool->controlType == kToolSeparator) {
      auto* separator = new QAction(this);
      separator->setSeparator(true);
      // Separators have no place in actions_, so they are kept here for Clear to delete.
      separators_.push_back(separator);
      target->addAction(separator);
      continue;
    }
    QAction* action = ActionFor(*tool);
    // A tool that names its own band as submenu stays a plain entry.
    if (!tool->subBandName.empty() && tool->subBandName != bandName) {
      const std::string sub = tool->subBandName;
      if (QMenu* menu = BuildMenu(sub, depth + 1)) action->setMenu(menu);
    }
    target->addAction(action);
  }
}

QMenu* CommandBarView::MenuOfBand(const std::string& name) { return BuildMenu(name, 0); }

// Builds one of two kinds of bar. A top bar leaves the arrangement to QToolBar; a left bar holds a
// panel in a scroller, whose widgets LayoutIconBars places by hand.
void CommandBarView::BuildIconBar(CommandBand& band) {
  auto* toolBar = new QToolBar(&window_);
  toolBar->setObjectName(Text(band.name));
  toolBar->setWindowTitle(Text(band.caption));
  toolBar->setMovable(false);
  toolBar->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(toolBar, &QWidget::customContextMenuRequested, this,
          [this, toolBar](const QPoint& pos) { ShowCustomizeMenu(toolBar, pos); });
  // Drops are taken in customise mode only (the filter decides).
  toolBar->setAcceptDrops(true);
  toolBar->installEventFilter(this);
  // The panel stays null for a top bar; LayoutIconBars and DropIndex tell the two kinds apart by
  // it.
  IconBar iconBar{band.name, toolBar, nullptr, {}};
  if (band.dock != kDockLeft) {
    // A bar at the top: its buttons in one row; an empty one keeps room for
    // the first command dropped on it.
    window_.addToolBar(Qt::TopToolBarArea, toolBar);
    toolBar->setMinimumSize(kButtonSize * 2, kButtonSize);
    // The index counts all of the band's entries, also those that get no button, because drag and
    // drop hand it to the model: with a tool, a separator and a tool, the second button has index
    // 2.
    for (int32_t index = 0; index < static_cast<int32_t>(band.tools.size()); ++index) {
      const int32_t id = band.tools[static_cast<size_t>(index)];
      CommandTool* tool = bar_.FindTool(id);
      if (tool == nullptr) continue;
      if (tool->controlType == kToolSeparator) {
        toolBar->addSeparator();
      } else if (tool->controlType != kToolLabel) {
        QAction* action = ActionFor(*tool);
        // One action per tool: a second placement on this bar shows once.
        if (toolBar->actions().contains(action)) continue;
        toolBar->addAction(action);
        if (QWidget* button = toolBar->widgetForAction(action)) {
          Watch(button, id);
          iconBar.placements.push_back({id, button, false, index});
        }
      }
    }
    iconBars_.push_back(iconBar);
    return;
  }
  window_.addToolBar(Qt::LeftToolBarArea, toolBar);
  toolBar->setOrientation(Qt::Vertical);
  auto* panel = new QWidget(toolBar);
  panel->setObjectName(Text(band.name + "Panel"));
  // The width comes in twips; without one, 1560 / 15 gives 104 pixels.
  const int width = (band.settings[2] > 0 ? band.settings[2] : 1560) / kTwipsPerPixel;
  panel->setFixedWidth(width);
  toolBar->addWidget(new IconPanelScroller(panel, toolBar));
  iconBar.panel = panel;
  for (int32_t index = 0; index < static_cast<int32_t>(band.tools.size()); ++index) {
    const int32_t id = band.tools[static_cast<size_t>(index)];
    CommandTool* tool = bar_.FindTool(id);
    // Separators get no widget here; the dividing lines of a left bar are tools with the delimiter
    // picture.
    if (tool == nullptr || tool->controlType == kToolSeparator) continue;
    if (tool->controlType == kToolLabel) {
      auto* label = new PlacementLabel(panel);
      label->setObjectName(Text(tool->name));
      // The band's width holds the longest category name in a smaller font.
      QFont font = label->text->font();
      font.setPointSizeF(font.pointSizeF() * 0.9);
      label->text->setFont(font);
      label->clicked = [this, id] { RaiseClick(id); };
      labels_.emplace(id, label);
      Watch(label, id);
      iconBar.placements.push_back({id, label, true, index});
      continue;
    }
    auto* button = new QToolButton(panel);
    button->setObjectName(Text(tool->name));
    button->setAutoRaise(true);
    // The button takes its text, icon, enabled state and click from the shared action.
    button->setDefaultAction(ActionFor(*tool));
    const bool line = tool->pictureId == kDelimiterPicture;
    const bool caption = !line && ShowsCaption(*tool);
    if (line) {
      // The icon area is one pixel high and nearly as wide as the bar, so the picture is shown as
      // a line; without focus, the Tab key passes it by.
      button->setIconSize(QSize(width - 2, 1));
      button->setFocusPolicy(Qt::NoFocus);
    } else {
      button->setIconSize(QSize(16, 16));
      button->setToolButtonStyle(caption ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    }
    Watch(button, id);
    // A caption needs the bar's width: in a picture's square it shows only
    // its middle letters.
    iconBar.placements.push_back({id, button, line || caption, index});
  }
  iconBars_.push_back(iconBar);
}

// One label for each tool that exists and is no separator. The labels are empty until UpdateTool
// fills them.
void CommandBarView::BuildStatusBar(CommandBand& band) {
  for (int32_t id : band.tools) {
    CommandTool* tool = bar_.FindTool(id);
    if (tool == nullptr || tool->controlType == kToolSeparator) continue;
    auto* label = new PlacementLabel(window_.statusBar());
    label->setObjectName(Text(tool->name));
    label->clicked = [this, id] { RaiseClick(id); };
    // Text panels share the width; a picture panel keeps its own.
    window_.statusBar()->addWidget(label, tool->style == kStylePicture ? 0 : 1);
    labels_.emplace(id, label);
    Watch(label, id);
  }
}

// Ties a widget to its tool for ToolUnder, WidgetsOfTool and the dragging, and lets eventFilter
// see its events before the widget does.
void CommandBarView::Watch(QWidget* widget, int32_t id) {
  toolOfWidget_[widget] = id;
  widget->installEventFilter(this);
}

// Menu bar and status bar are shown when at least one band of their type is visible, and hidden
// when there is no such band. An icon bar follows its own band.
void CommandBarView::UpdateBands() {
  bool menuShown = false, statusShown = false;
  for (int32_t i = 0; i < bar_.BandCount(); ++i) {
    const CommandBand& band = bar_.BandAt(i);
    if (band.type == kBandMenuBar) menuShown = menuShown || band.visible;
    if (band.type == kBandStatusBar) statusShown = statusShown || band.visible;
  }
  window_.menuBar()->setVisible(menuShown);
  window_.statusBar()->setVisible(statusShown);
  for (IconBar& iconBar : iconBars_) {
    const CommandBand* band = bar_.FindBand(iconBar.band);
    iconBar.bar->setVisible(band != nullptr && band->visible);
  }
}

// Copies the tool's properties to its action and its labels, whichever of them exist; an unknown
// id changes nothing.
void CommandBarView::UpdateTool(int32_t id) {
  CommandTool* tool = bar_.FindTool(id);
  if (tool == nullptr) return;
  if (auto it = actions_.find(id); it != actions_.end()) {
    QAction* action = it->second;
    action->setText(Text(tool->caption));
    action->setToolTip(tool->tooltip.empty() ? PlainCaption(tool->caption) : Text(tool->tooltip));
    action->setStatusTip(Text(tool->description));
    action->setEnabled(tool->enabled);
    action->setVisible(tool->visible);
    // Has to come before setChecked for the mark to show. It is never taken back, so a tool that
    // was checked once stays checkable after it is unchecked.
    if (tool->checked) action->setCheckable(true);
    action->setChecked(tool->checked);
    // A menu bar shows a title with an icon as the icon alone: titles keep
    // their text.
    if (tool->pictureId != 0 && menuBarTools_.count(id) == 0) action->setIcon(ToolIcon(tool->pictureId));
  }
  auto range = labels_.equal_range(id);
  for (auto it = range.first; it != range.second; ++it) {
    // The cast holds because BuildIconBar and BuildStatusBar put nothing but PlacementLabels in
    // this map.
    auto* label = static_cast<PlacementLabel*>(it->second);
    label->text->setText(Text(tool->caption));
    label->setToolTip(Text(tool->tooltip));
    SetLook(label, tool->look);
    label->setEnabled(tool->enabled);
    if (tool->pictureId != 0) {
      label->picture->setPixmap(ToolPixmap(tool->pictureId));
      label->picture->show();
    } else {
      label->picture->hide();
    }
    // Status panels show themselves; icon-bar labels follow the layout.
    if (label->parentWidget() == window_.statusBar() ||
        qobject_cast<QStatusBar*>(label->parentWidget()) != nullptr)
      label->setVisible(tool->visible);
  }
}

// Lets the visible placements flow from the top left, with x and y as the next free place. In a
// panel 104 wide, four buttons fill the first row and the fifth goes to x 0, y 26.
void CommandBarView::LayoutIconBars() {
  for (IconBar& iconBar : iconBars_) {
    if (iconBar.panel == nullptr) continue;
    const int width = iconBar.panel->width();
    int x = 0, y = 0;
    for (const IconPlacement& placement : iconBar.placements) {
      const CommandTool* tool = bar_.FindTool(placement.id);
      // Hidden tools take no room, so the ones after them close up.
      const bool visible = tool != nullptr && tool->visible;
      placement.widget->setVisible(visible);
      if (!visible) continue;
      if (placement.fullRow) {
        // A full-width placement first ends a row that has been started: after two buttons x is
        // 52, so a header goes to y 26 and, being 20 high, the next placement to y 46.
        if (x > 0) {
          x = 0;
          y += kButtonSize;
        }
        const int height = tool->controlType == kToolLabel               ? kHeaderHeight
                           : tool->pictureId == kDelimiterPicture ? kDelimiterHeight
                                                                  : kButtonSize;
        placement.widget->setGeometry(0, y, width, height);
        y += height;
      } else {
        if (x + kButtonSize > width) {
          x = 0;
          y += kButtonSize;
        }
        placement.widget->setGeometry(x, y, kButtonSize, kButtonSize);
        x += kButtonSize;
      }
    }
    // Counts a last row that is not full. The new height then reaches the scroller as a resize of
    // the panel.
    if (x > 0) y += kButtonSize;
    iconBar.panel->setFixedHeight(std::max(y, 1));
  }
}

// The cast from QObject holds because Watch, which alone fills the map, takes widgets.
std::vector<QWidget*> CommandBarView::WidgetsOfTool(int32_t id) const {
  std::vector<QWidget*> widgets;
  for (const auto& [object, toolId] : toolOfWidget_)
    if (toolId == id) widgets.push_back(static_cast<QWidget*>(object));
  return widgets;
}

QAction* CommandBarView::ActionOfTool(int32_t id) const {
  auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

QToolBar* CommandBarView::BarOfBand(const std::string& name) const {
  for (const IconBar& iconBar : iconBars_)
    if (iconBar.band == name) return iconBar.bar;
  return nullptr;
}

// The menu is made at the first call and kept until the next rebuild. An unknown band shows
// nothing.
void CommandBarView::ShowPopup(const std::string& bandName, const QPoint& globalPos) {
  if (QMenu* menu = MenuOfBand(bandName)) menu->popup(globalPos);
}

void CommandBarView::ShowCustomizeMenu(QWidget* owner, const QPoint& pos) {
  customizeMenu_->popup(owner->mapToGlobal(pos));
}

// The id of the tool that help is asked for, 0 when there is none. In menus the highlighted entry
// goes before the one under the pointer, so the keyboard selection counts.
int32_t CommandBarView::ToolUnder(QObject* target) const {
  if (auto* menu = qobject_cast<QMenu*>(target)) {
    QAction* action = menu->activeAction();
    if (action == nullptr) action = menu->actionAt(menu->mapFromGlobal(QCursor::pos()));
    return action != nullptr && !action->isSeparator() ? action->data().toInt() : 0;
  }
  if (auto* menuBar = qobject_cast<QMenuBar*>(target)) {
    QAction* action = menuBar->activeAction();
    if (action == nullptr) action = menuBar->actionAt(menuBar->mapFromGlobal(QCursor::pos()));
    return action != nullptr ? action->data().toInt() : 0;
  }
  // The pointer may be over an inner part, such as the text of a PlacementLabel, so the search
  // climbs the parents to the watched widget.
  for (QObject* object = target; object != nullptr; object = object->parent()) {
    auto it = toolOfWidget_.find(object);
    if (it != toolOfWidget_.end()) return it->second;
  }
  return 0;
}

// Actions and labels all report here, so customise mode turns a click into a selection at this one
// place and the command does not run.
void CommandBarView::RaiseClick(int32_t id) {
  if (customizing_) {
    if (customizeToolClicked) customizeToolClicked(id);
    return;
  }
  if (toolClicked) toolClicked(id);
}

void CommandBarView::SetCustomizeMode(bool on) {
  customizing_ = on;
  // Forgets a press from the mode being left, so that it cannot start a drag in the new one.
  pressed_ = nullptr;
}

std::string CommandBarView::BandOfWidget(const QObject* widget) const {
  for (const IconBar& iconBar : iconBars_)
    if (iconBar.bar == widget) return iconBar.band;
  return {};
}

// Gives the position in the band's tool list to insert before, or -1 when the point lies behind
// the last visible placement or the band has no bar. On a top bar, a button covering x 26 to 51
// has its centre at 38: a drop at 30 goes before it, one at 45 after it.
int32_t CommandBarView::DropIndex(const std::string& bandName, const QPoint& pos) const {
  for (const IconBar& iconBar : iconBars_) {
    if (iconBar.band != bandName) continue;
    const bool vertical = iconBar.panel != nullptr;
    for (const IconPlacement& placement : iconBar.placements) {
      if (!placement.widget->isVisible()) continue;
      // Mapped to the bar's coordinates, in which the drop position is given; for a left bar this
      // also accounts for how far the panel is scrolled.
      const QRect r(placement.widget->mapTo(iconBar.bar, QPoint(0, 0)), placement.widget->size());
      // Before a placement when the point lies in its first half, or (in the
      // flowing icon bar) on a row above it.
      const bool before = vertical ? (pos.y() < r.top() || (pos.y() < r.bottom() && pos.x() < r.center().x()) ||
                                      (placement.fullRow && pos.y() < r.center().y()))
                                   : pos.x() < r.center().x();
      if (before) return placement.index;
    }
    return -1;
  }
  return -1;
}

// Answers drag-enter and drag-move by accepting or ignoring, and changes the model on the drop
// alone. It returns true in each case, so the tool bar's own handling does not run.
bool CommandBarView::HandleDrop(QWidget* barWidget, QEvent* event) {
  auto* drop = static_cast<QDropEvent*>(event);
  const std::string bandName = BandOfWidget(barWidget);
  const CommandBand* band = bandName.empty() ? nullptr : bar_.FindBand(bandName);
  const QMimeData* data = drop->mimeData();
  int32_t id = 0, index = 0;
  std::string fromBand;
  const bool command = data != nullptr && ReadCommandMime(*data, id);
  const bool placement = !command && data != nullptr && ReadPlacementMime(*data, fromBand, index);
  // The conditions are tested again for the drop itself, since customise mode or the band may have
  // changed during the drag.
  const bool acceptable = customizing_ && band != nullptr && BandIsCustomisable(*band) && (command || placement);
  // A command from the customise list is copied onto the band (the list
  // keeps it); a placement moves from its band.
  const Qt::DropAction action = command ? Qt::CopyAction : Qt::MoveAction;
  if (event->type() != QEvent::Drop) {
    if (acceptable) {
      drop->setDropAction(action);
      drop->accept();
    } else {
      drop->ignore();
    }
    return true;
  }
  if (!acceptable) {
    drop->ignore();
    return true;
  }
  // Worked out before the model changes, while the placements on screen still match the band's
  // list.
  const int32_t at = DropIndex(bandName, drop->position().toPoint());
  const bool done = command ? PlaceToolOnBand(bar_, bandName, id, at) : MovePlacement(bar_, fromBand, index, bandName, at);
  if (done) {
    drop->setDropAction(action);
    drop->accept();
  } else {
    drop->ignore();
  }
  return true;
}

// Runs the whole drag of one placement and returns when it is over. A widget without a placement,
// such as a status panel, or a band that may not be customised starts none.
void CommandBarView::StartPlacementDrag(QWidget* source) {
  for (const IconBar& iconBar : iconBars_) {
    for (const IconPlacement& placement : iconBar.placements) {
      if (placement.widget != source) continue;
      const CommandBand* band = bar_.FindBand(iconBar.band);
      if (band == nullptr || !BandIsCustomisable(*band)) return;
      // Copies, because exec runs an event loop of its own: a drop in it can lead to a rebuild
      // that empties iconBars_, leaving iconBar and placement dangling. For the same reason the
      // method returns right after the drag and does not continue the loops.
      const std::string bandName = iconBar.band;
      const int32_t index = placement.index;
      auto* drag = new QDrag(source);
      drag->setMimeData(MakePlacementMime(bandName, index));
      if (const CommandTool* tool = bar_.FindTool(placement.id); tool != nullptr && tool->pictureId != 0)
        drag->setPixmap(ToolPixmap(tool->pictureId));
      // Dropped where no band takes it: the placement is taken off its band.
      if (drag->exec(Qt::MoveAction) == Qt::IgnoreAction && customizing_) RemovePlacement(bar_, bandName, index);
      return;
    }
  }
}

// Returns true when the event is used up. Drag events count on a bar in either mode, where
// HandleDrop refuses them outside customise mode; mouse events are taken in customise mode only,
// on watched widgets.
bool CommandBarView::HandleDrag(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
    if (auto* widget = qobject_cast<QWidget*>(watched); widget != nullptr && !BandOfWidget(widget).empty())
      return HandleDrop(widget, event);
    return false;
  }
  if (!customizing_) return false;
  auto it = toolOfWidget_.find(watched);
  if (it == toolOfWidget_.end()) return false;
  // The cast holds because eventFilter passes on drag and mouse events alone, and the drag events
  // have returned above.
  auto* mouse = static_cast<QMouseEvent*>(event);
  if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
    pressed_ = static_cast<QWidget*>(watched);
    pressPos_ = mouse->position().toPoint();
    // The press is swallowed, so the button never triggers its action; the selection is therefore
    // reported from here.
    if (customizeToolClicked) customizeToolClicked(it->second);
    return true;
  }
  if (type == QEvent::MouseMove && pressed_ == watched && (mouse->buttons() & Qt::LeftButton) &&
      (mouse->position().toPoint() - pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
    QWidget* source = pressed_;
    // Cleared before the drag starts, since the drag blocks here while further events come in.
    pressed_ = nullptr;
    StartPlacementDrag(source);
    return true;
  }
  // Swallowed as well, so the widget gets no release without its press and a double click runs
  // nothing.
  if (type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick) {
    pressed_ = nullptr;
    return true;
  }
  return false;
}

// Offers drag and mouse events to HandleDrag first; what it leaves goes on to the widget as usual.
// F1 is handled for the window, the menus and the watched widgets alike.
bool CommandBarView::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      if (HandleDrag(watched, event)) return true;
      break;
    default: break;
  }
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Shift+F1 is let through.
    if (key->key() == Qt::Key_F1 && (key->modifiers() & Qt::ShiftModifier) == 0) {
      QObject* target = watched;
      // From the window: the tool under the pointer.
      if (watched == &window_)
        if (QWidget* under = QApplication::widgetAt(QCursor::pos())) target = under;
      const int32_t id = ToolUnder(target);
      // When no tool is found the key goes on to the widget, so other F1 handling can still take
      // it; with a tool it is used up even if no help handler is set.
      if (const CommandTool* tool = id != 0 ? bar_.FindTool(id) : nullptr) {
        if (helpRequested) helpRequested(tool->commandNumber);
        return true;
      }
    }
  }
  return QObject::eventFilter(watched, event);
}
