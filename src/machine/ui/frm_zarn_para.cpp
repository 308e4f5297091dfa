// The machine parameter window over its control model.
#include "machine/ui/frm_zarn_para.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <cmath>

#include "core/services/status_bar.h"
#include "core/text/res_text.h"
#include "machine/ui/zarn_control_widgets.h"
#include "platform_qt/controls/check_3d.h"
#include "platform_qt/controls/numeric_edit.h"
#include "platform_qt/screen_fit.h"

namespace {

// Shows the machine parameters as a dialog whose truth is the model in d_.m. The constructor loads
// the model, Build makes the widgets in the model's order and Refresh copies the model into them.
// User input goes the other way: the handlers write to the model, and most then call AfterEvent,
// which refreshes and moves the focus if the model asks for it. While Refresh runs, refreshing_ is
// set, so signals raised by its own changes are not taken for input. Build has to come before the
// first Refresh, as it fills the maps and pages Refresh uses.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Where a control goes in its frame: a label starts a new row after any other
// control; check boxes, option buttons, buttons and frames take a row.
struct FrameGrid {
  // Belongs to the page or frame widget it was made for, not to this struct.
  QGridLayout* grid = nullptr;
  // Row -1 means nothing has been placed yet. A column of 6 marks the row as full.
  int row = -1, column = 0;
  // Set once anything but a label stands in the row; from then on a label that is no unit starts a
  // new row.
  bool rowHasInput = false;
  // Kind of the last control placed. A control that took a full row is noted as Frame whatever its
  // kind, which forces the next one into a new row.
  ZarnControlKind last = ZarnControlKind::Label;
  std::string group;  // option group of the last option button
};

// Searches all option groups for the button's name. An option in no group gives an empty string,
// which Build tests before it looks the group up.
std::string GroupOf(const ZarnParaModel& m, const std::string& option) {
  for (const ZarnControl& c : m.Controls())
    if (c.kind == ZarnControlKind::Options)
      for (const std::string& o : c.options)
        if (o == option) return c.name;
  return {};
}

// A text id takes precedence over the caption. Build gives a label longer than 32 a row of its
// own.
size_t CaptionLength(const ZarnControl& c) {
  return c.textId != 0 ? QString::fromStdString(LoadResText(c.textId)).size() : c.caption.size();
}

// "[mm]", "(1 - 120)", "µs", "mm" and the like.
bool IsUnitLabel(const ZarnControl& c) {
  const QString text = c.textId != 0 ? QString::fromStdString(LoadResText(c.textId)) : QString::fromStdString(c.caption);
  // Calling rfind with position 0 tests for a prefix. The length rule takes in any caption of up
  // to three characters, an empty one too, so a short ordinary label also stays beside the field
  // before it.
  return text.startsWith('[') || text.startsWith('(') || text.size() <= 3 || c.name.rfind("Label_Override", 0) == 0;
}

}  // namespace

QPixmap MachiningUnitPicture(int bitmap) {
  QPixmap pm(140, 110);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 2));
  // 1075 gives kind 0 and 1076 gives 1, the two lying units; 1077 gives 2 and starts the standing
  // ones.
  const int kind = bitmap - 1075;
  // Motor body, spindle and tool; the C-axis units lie, the spindles stand.
  if (kind <= 1) {
    p.setBrush(kind == 0 ? QColor(180, 190, 210) : QColor(120, 140, 190));
    p.drawRoundedRect(15, 35, 80, 40, 6, 6);
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(95, 45, 30, 20);
    p.drawEllipse(QPoint(110, 55), 6, 6);
  } else {
    static const QColor kColors[3] = {QColor(90, 160, 90), QColor(200, 150, 60), QColor(170, 80, 80)};
    // Kinds 2, 3 and 4 take the three colours in turn, and kind 5 starts again with the first.
    p.setBrush(kColors[(kind - 2) % 3]);
    // The body is centred on x = 70, where the tool line is drawn: a width of 60 spans 40 to 100,
    // a width of 40 spans 50 to 90.
    const int width = kind == 2 ? 60 : 40;
    p.drawRoundedRect(70 - width / 2, 10, width, 60, 6, 6);
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(62, 70, 16, 14);
    p.drawLine(70, 84, 70, 102);
  }
  return pm;
}

frmZarnPara::frmZarnPara(QWidget* owner) : QDialog(owner) {
  setObjectName("frmZarnPara");
  setModal(true);
  setMinimumWidth(1180);
  // Must come before Build, which makes its widgets from the controls loaded here.
  ZarnParaFormLoad(d_);
  Build();
  Refresh();
}

// Makes the pages first, then one widget per model control in a single pass, and connects the
// signals last. The pass relies on the model's order: a parent must come before its children,
// because holders.at throws for a name not yet entered, and an option group before its buttons,
// because a button joins only groups that already exist.
void frmZarnPara::Build() {
  auto* outer = new QVBoxLayout(this);
  TabStrip1 = new QTabBar(this);
  TabStrip1->setObjectName("TabStrip1");
  pages = new QStackedWidget;
  outer->addWidget(TabStrip1);
  // The pages are taller than a small screen: they scroll there, between the
  // tab bar and the buttons.
  outer->addWidget(MakeFittingScrollArea(pages, this), 1);

  std::map<std::string, FrameGrid> grids;
  std::map<std::string, QWidget*> holders;
  // Page grids: two columns of frames.
  std::map<std::string, int> pageFrames;
  for (int i = 0; i < kZarnParaPages; ++i) {
    auto* page = new QWidget(pages);
    page->setObjectName(Q(Ix("fraTabStrip1", i)));
    fraTabStrip1[static_cast<size_t>(i)] = page;
    pages->addWidget(page);
    auto* grid = new QGridLayout(page);
    grids[Ix("fraTabStrip1", i)].grid = grid;
    holders[Ix("fraTabStrip1", i)] = page;
    widgets_[Ix("fraTabStrip1", i)] = page;
  }
  auto* buttons = new QHBoxLayout;
  outer->addLayout(buttons);
  buttons->addStretch();

  for (const ZarnControl& c : d_.m.Controls()) {
    if (c.kind == ZarnControlKind::Page || c.name == "TabStrip1") continue;
    // A group has no widget of its own, only a QButtonGroup. The ids it reports are the positions
    // of the buttons in the model's option list.
    if (c.kind == ZarnControlKind::Options) {
      auto* g = new QButtonGroup(this);
      g->setObjectName(Q(c.name));
      groups_[c.name] = g;
      const std::string groupName = c.name;
      connect(g, &QButtonGroup::idClicked, this, [this, groupName](int id) {
        if (refreshing_) return;
        d_.m.Select(groupName, id);
        AfterEvent();
      });
      continue;
    }
    QWidget* parent = c.parent.empty() ? this : holders.at(c.parent);
    QWidget* w = MakeControl(c);
    w->setParent(parent);
    widgets_[c.name] = w;
    if (c.kind == ZarnControlKind::Frame) {
      holders[c.name] = w;
      grids[c.name].grid = new QGridLayout(w);
    }
    // Controls without a parent are the dialog's own buttons and go into the row at the bottom.
    if (c.parent.empty()) {
      buttons->addWidget(w);
      continue;
    }
    // Option buttons join their group with their index.
    if (c.kind == ZarnControlKind::Option) {
      for (const auto& [name, g] : groups_) {
        const auto& opts = d_.m.At(name).options;
        for (size_t i = 0; i < opts.size(); ++i)
          if (opts[i] == c.name) g->addButton(static_cast<QAbstractButton*>(w), static_cast<int>(i));
      }
    }
    const bool isPage = c.parent.rfind("fraTabStrip1(", 0) == 0;
    FrameGrid& fg = grids.at(c.parent);
    if (isPage && c.kind == ZarnControlKind::Frame) {
      // Frames fill the page in pairs: the first goes to row 0, column 0, the second to row 0,
      // column 1, the third to row 1, column 0.
      const int n = pageFrames[c.parent]++;
      fg.grid->addWidget(w, n / 2, n % 2, Qt::AlignTop);
      continue;
    }
    const bool fullRow = isPage || c.kind == ZarnControlKind::Frame || c.kind == ZarnControlKind::Check3D ||
                         c.kind == ZarnControlKind::Check || c.kind == ZarnControlKind::Button ||
                         (c.kind == ZarnControlKind::Label && CaptionLength(c) > 32) || c.name == "Label4";
    if (fullRow) {
      // Taking the grid's row count into account keeps the control out of rows already in use.
      fg.row = std::max(fg.row + 1, fg.grid->rowCount());
      // Frames use row n / 2, so they stay above row 100 for up to 200 frames on a page.
      if (isPage) fg.row = std::max(fg.row, 100);  // below the frames
      fg.grid->addWidget(w, fg.row, 0, 1, 6);
      fg.column = 6;
      fg.last = ZarnControlKind::Frame;
      continue;
    }
    // A row: caption label, input, unit label; option buttons of one group side by side.
    const bool isLabel = c.kind == ZarnControlKind::Label;
    const bool isOption = c.kind == ZarnControlKind::Option;
    bool newRow = fg.row < 0 || fg.column >= 6;
    // A unit label stays beside its field; any other label starts a row.
    if (isLabel && fg.rowHasInput && !IsUnitLabel(c)) newRow = true;
    const std::string group = isOption ? GroupOf(d_.m, c.name) : std::string();
    // An input directly after another input starts a new row, unless both are options of one
    // group. Label, field, "[mm]", field stays on one row, since the last control before the
    // second field is a label.
    if (!isLabel && fg.rowHasInput && fg.last != ZarnControlKind::Label &&
        !(isOption && fg.last == ZarnControlKind::Option && group == fg.group))
      newRow = true;
    // A long group of options is a column.
    if (isOption && !group.empty() && d_.m.At(group).options.size() > 4) newRow = true;
    fg.group = group;
    if (fg.last == ZarnControlKind::Frame) newRow = true;
    if (newRow) {
      fg.row = std::max(fg.row + 1, fg.grid->rowCount());
      fg.column = 0;
      fg.rowHasInput = false;
    }
    fg.grid->addWidget(w, fg.row, fg.column++);
    if (!isLabel) fg.rowHasInput = true;
    fg.last = c.kind;
  }
  // The row count is one past the last used row, so this empty row takes the spare height and the
  // controls stay together at the top.
  for (auto& [name, fg] : grids)
    if (name.rfind("fraTabStrip1(", 0) == 0) fg.grid->setRowStretch(fg.grid->rowCount(), 1);

  for (int i = 0; i < 3; ++i) Command2[static_cast<size_t>(i)] = static_cast<QPushButton*>(widgets_.at(Ix("Command2", i)));
  // Page 4 has no such button; the loop that connects them skips empty entries.
  for (int i = 0; i < kZarnParaPages; ++i)
    if (i != 4) Command1[static_cast<size_t>(i)] = static_cast<QPushButton*>(widgets_.at(Ix("Command1", i)));
  Command3 = static_cast<QPushButton*>(widgets_.at("Command3"));
  cmdAdvanced = static_cast<QPushButton*>(widgets_.at("cmdAdvanced"));
  cmdBAEEinstellung = static_cast<QPushButton*>(widgets_.at("cmdBAEEinstellung"));

  for (int i = 0; i < 3; ++i) connect(Command2[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
  for (int i = 0; i < kZarnParaPages; ++i)
    if (Command1[static_cast<size_t>(i)])
      connect(Command1[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] {
        Command1_Click(d_, i);
        AfterEvent();
      });
  connect(Command3, &QPushButton::clicked, this, [this] {
    ::Command3_Click(d_);
    AfterEvent();
  });
  connect(cmdAdvanced, &QPushButton::clicked, this, [this] {
    cmdAdvanced_Click(d_);
    AfterEvent();
  });
  connect(cmdBAEEinstellung, &QPushButton::clicked, this, [this] {
    cmdBAEEinstellung_Click(d_);
    AfterEvent();
  });
  connect(TabStrip1, &QTabBar::currentChanged, this, &frmZarnPara::TabStrip1_Click);
  for (const ZarnControl& c : d_.m.Controls())
    if (widgets_.count(c.name)) Connect(c, widgets_.at(c.name));
}

QWidget* frmZarnPara::MakeControl(const ZarnControl& c) {
  QWidget* w = MakeZarnControlWidget(c);
  // The one long hint of the pages wraps.
  if (c.name == "Label4") static_cast<QLabel*>(w)->setWordWrap(true);
  return w;
}

void frmZarnPara::Connect(const ZarnControl& c, QWidget* w) {
  // The handlers capture this copy of the name, not the reference to the control.
  const std::string name = c.name;
  switch (c.kind) {
    case ZarnControlKind::Edit: {
      auto* e = static_cast<NumericEdit*>(w);
      // Fires on Enter or when the field loses the focus, so most fields reach the model only when
      // the entry is complete.
      connect(e, &QLineEdit::editingFinished, this, [this, name] { EditFinished(name); });
      // The backlash fields of pages 1 and 6 follow each other while typing.
      if (name == "sidbAchsSpielX" || name == "sidbAchsSpielZ" || name.rfind("sidbSpiel(", 0) == 0)
        connect(e, &QLineEdit::textEdited, this, [this, name, e](const QString&) {
          if (!e->TakeText()) return;
          d_.m.SetValue(name, e->Value());
          AfterEvent();
          // AfterEvent may have moved the focus to a field the model asked for; typing has to go
          // on here.
          e->setFocus();
        });
      break;
    }
    case ZarnControlKind::Check3D:
      connect(static_cast<Check3D*>(w), &QCheckBox::clicked, this, [this, name, w] {
        if (refreshing_) return;
        d_.m.SetValue(name, static_cast<Check3D*>(w)->Value());
        AfterEvent();
      });
      break;
    case ZarnControlKind::Check:
      connect(static_cast<QCheckBox*>(w), &QCheckBox::clicked, this, [this, name](bool on) {
        if (refreshing_) return;
        d_.m.SetValue(name, on ? 1 : 0);
        AfterEvent();
      });
      break;
    case ZarnControlKind::List:
      connect(static_cast<QComboBox*>(w), &QComboBox::activated, this, [this, name](int row) {
        if (refreshing_) return;
        d_.m.Select(name, row);
        AfterEvent();
      });
      break;
    default: break;
  }
}

void frmZarnPara::EditFinished(const std::string& name) {
  if (refreshing_) return;
  auto* e = static_cast<NumericEdit*>(widgets_.at(name));
  // Text that is not taken leaves the old value in the model. The two rules below run after the
  // value is stored, so they see the new one.
  if (e->TakeText()) d_.m.SetValue(name, e->Value());
  if (name == "silgZeit") silgZeit_LostFocus(d_);
  if (name == "silgEditReduktionAchsen") silgEditReduktionAchsen_LostFocus(d_);
  AfterEvent();
}

// Refreshes before moving the focus, because a widget that is still hidden or disabled could not
// take it.
void frmZarnPara::AfterEvent() {
  Refresh();
  if (!d_.m.focus.empty()) {
    auto it = widgets_.find(d_.m.focus);
    if (it != widgets_.end()) {
      // Show the page that holds the field first.
      for (std::string p = d_.m.focus; !p.empty(); p = d_.m.At(p).parent)
        if (p.rfind("fraTabStrip1(", 0) == 0) {
          // The prefix is 13 characters long, so "fraTabStrip1(3)" leaves "3)" and stoi reads 3.
          // Tabs are matched by their text, as a tab's position need not equal its page number.
          // refreshing_ is off here, so changing the tab also runs TabStrip1_Click and updates the
          // model.
          for (int t = 0; t < TabStrip1->count(); ++t)
            if (GetZarnParaTabPage(TabStrip1->tabText(t).toStdString()) == std::stoi(p.substr(13))) TabStrip1->setCurrentIndex(t);
        }
      it->second->setFocus();
    }
    // Cleared after use, even if no widget has that name; otherwise each later event would pull
    // the focus back.
    d_.m.focus.clear();
  }
}

void frmZarnPara::Refresh() {
  refreshing_ = true;
  setWindowTitle(Q(d_.m.caption));
  // The number of tabs may change with the model: surplus tabs go from the end, the others are
  // renamed in place.
  const ZarnControl& tabs = d_.m.At("TabStrip1");
  while (TabStrip1->count() > static_cast<int>(tabs.items.size())) TabStrip1->removeTab(TabStrip1->count() - 1);
  for (size_t i = 0; i < tabs.items.size(); ++i) {
    if (static_cast<int>(i) >= TabStrip1->count())
      TabStrip1->addTab(Q(tabs.items[i]));
    else
      TabStrip1->setTabText(static_cast<int>(i), Q(tabs.items[i]));
  }
  if (tabs.selection >= 0 && tabs.selection < TabStrip1->count()) TabStrip1->setCurrentIndex(tabs.selection);
  for (int i = 0; i < kZarnParaPages; ++i) {
    const ZarnControl& page = d_.m.At(Ix("fraTabStrip1", i));
    fraTabStrip1[static_cast<size_t>(i)]->setEnabled(page.enabled);
    // If several pages are marked visible, the last one is shown.
    if (page.visible) pages->setCurrentIndex(i);
  }
  for (const ZarnControl& c : d_.m.Controls()) {
    auto it = widgets_.find(c.name);
    if (it == widgets_.end() || c.kind == ZarnControlKind::Page) continue;
    QWidget* w = it->second;
    w->setEnabled(c.enabled);
    if (c.name != "TabStrip1") w->setVisible(c.visible);
    // Image1 is a label whose value is a picture number; 0 or less clears the picture.
    if (c.kind == ZarnControlKind::Label && c.name == "Image1")
      static_cast<QLabel*>(w)->setPixmap(c.value > 0 ? MachiningUnitPicture(static_cast<int>(c.value)) : QPixmap());
    else
      ShowZarnControl(w, c);
  }
  for (const auto& [name, g] : groups_) ShowZarnOptionGroup(g, d_.m.At(name));
  refreshing_ = false;
}

// Calls the free function of the same name and refreshes. A focus the model asks for stays
// pending, as only AfterEvent acts on it.
void frmZarnPara::InitFormZarnPara() {
  ::InitFormZarnPara(d_);
  Refresh();
}

void frmZarnPara::DisableEditZarnPara() {
  ::DisableEditZarnPara(d_);
  Refresh();
}

void frmZarnPara::TabStrip1_Click(int index) {
  if (refreshing_) return;
  // The free function receives only d_, so the new tab must be in the model before the call.
  d_.m.At("TabStrip1").selection = index;
  ::TabStrip1_Click(d_);
  Refresh();
}

void frmZarnPara::Command2_Click(int index) {
  // A true result closes the dialog as accepted. On false it stays open, and AfterEvent leads to
  // the field the model names.
  if (::Command2_Click(d_, index)) {
    Refresh();
    accept();
  } else {
    AfterEvent();
  }
}

void frmZarnPara::paintEvent(QPaintEvent* event) {
  // Runs at each repaint and before the base class draws. Changes it makes to the model reach the
  // widgets at the next Refresh.
  ZarnParaFormPaint(d_);
  QDialog::paintEvent(event);
}

void frmZarnPara::closeEvent(QCloseEvent* event) {
  // The title bar closes like "Abbrechen", lifting the read-only limits.
  ::Command2_Click(d_, 2);
  // The result of the call above is not used, so the window closes in any case.
  event->accept();
}
