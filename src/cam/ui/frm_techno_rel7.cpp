// The standard milling technology dialog over its model.
#include "cam/ui/frm_techno_rel7.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <set>
#include <vector>

#include "cam/techno/state.h"
#include "cam/techno/techno_field_handlers.h"
#include "cam/techno/techno_rel7.h"
#include "platform_qt/controls/caption_box.h"
#include "platform_qt/controls/check_3d.h"
#include "platform_qt/controls/combo_items.h"
#include "platform_qt/controls/numeric_edit.h"
#include "platform_qt/controls/whole_number_edit.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

using Rows = std::vector<std::vector<const char*>>;

// Where the controls stand: each frame's rows, a row's cells left to right.
// "a|b" are two fields on one place (the layout shows one of them), "x*8"
// the members 0 to 7 of a control array side by side.
struct FrameLayout {
  const char* frame;
  const char* parent;  // "" the window's column, "pages" one of the stacked tab pages
  Rows rows;
};

const std::vector<FrameLayout>& Layouts() {
  static const std::vector<FrameLayout> kLayouts = {
      {"fraAllgemein", "", {{"Label1(0)", "silgEdit1(0)", "Label1(1)", "silgEdit1(1)", "Label1(2)", "sivbLB1"}}},
      {"frmBAE",
       "",
       {{"Label9", "ComboBAE", "Label8", "sidbSpindelRPM|txtSpindelRPM", "lblUnit(19)", "optSpindleDir(0)",
         "optSpindleDir(1)"}}},
      {"fraTabStrip(0)",
       "pages",
       {{"Label1(3)", "Combo1(0)", "Label1(4)", "Combo1(1)"},
        {"Label1(5)", "chkRelVor*8"},
        {"Label1(6)", "chkRelNach*8"},
        {"Label1(7)", "sidbEdit1(0)", "lblUnit(0)", "Label1(8)", "sidbNewVG|silgEdit2", "lblUnit(1)"},
        {"Label1(9)", "sidbEdit1(1)", "lblUnit(2)", "Label1(14)", "sidbEdit1(6)", "lblUnit(7)"},
        {"Label1(10)", "sidbEdit1(2)|sidbRHTiefe", "lblUnit(3)", "lbl3DPolygon(0)"},
        {"Label1(11)", "sidbEdit1(3)|sidbRHTeilZust", "lblUnit(4)", "lbl3DPolygon(1)"},
        {"Label1(12)", "sidbEdit1(4)|sidbEdit1(7)", "lblUnit(5)"},
        {"Label1(13)", "sidbEdit1(5)|sidbEdit1(8)", "lblUnit(6)"},
        {"Label1(15)", "Label3", "Label4", "Label5"},
        {"", "lblBaeData(0)", "lblBaeData(1)", "lblBaeData(2)"},
        {"Label6", "txtBemerkung"},
        {"chkManuell", "chkRegeln", "Command1", "Command4"}}},
      {"fraUAchse", "fraTabStrip(0)", {{"Label7", "chkUseUAchse", "lblUPos", "sidbUPos", "lblUnit(16)"}}},
      {"fraTabStrip(1)", "pages", {}},
      {"Frame1(0)",
       "fraTabStrip(1)",
       {{"Label2(3)", "Combo2"},
        {"Label2(4)", "sidbEdit2", "lblUnit(18)"},
        {"Label2(5)", "silgEdit3(0)", "lblUnit(8)"},
        {"Label2(6)", "silgEdit3(1)", "lblUnit(9)"}}},
      {"Frame1(1)",
       "fraTabStrip(1)",
       {{"Label2(7)", "chkEinVorOffen*5"},
        {"Label2(8)", "chkEinVorGeschl*5"},
        {"Label2(9)", "chkEinNachOffen*5"},
        {"Label2(10)", "chkEinNachGeschl*5"}}},
      {"fraTabStrip(2)",
       "pages",
       {{"Label2(15)", "chkDosRel*8"},
        {"Label2(16)", "silgEdit3(4)", "lblUnit(10)"},
        {"lblSaugen(0)", "silgDosWAus", "lblUnit(11)"},
        {"lblSaugen(1)", "sidbSaugRueckZ", "lblUnit(14)"},
        {"lblSaugen(2)", "chkSaugRel*8"},
        {"lblSaugen(3)", "silgSaugZeit", "lblUnit(15)"}}},
      {"fraTabStrip(3)",
       "pages",
       {{"Label2(11)", "chkIntRelVor*8"},
        {"Label2(12)", "chkIntRelNach*8"},
        {"Label2(13)", "silgEdit3(2)", "lblUnit(12)"},
        {"Label2(14)", "silgEdit3(3)", "lblUnit(13)"}}},
      {"fraTabStrip(4)", "pages", {}},
      {"Frame2", "fraTabStrip(4)", {{"chkUseHelix"}, {"lblHelix", "silgHelixRadPercent", "lblUnit(17)"}}},
  };
  return kLayouts;
}

bool IsDisplayBox(const std::string& name) { return name == "sivbLB1" || name.rfind("lblBaeData", 0) == 0; }

}  // namespace

QString FrmTechnoRel7::ObjectName(const std::string& modelName) {
  QString n = Q(modelName);
  n.replace('(', '_');
  n.remove(')');
  return n;
}

FrmTechnoRel7::FrmTechnoRel7(QWidget* owner) : QDialog(owner) {
  setObjectName("frmTechnoRel7");
  setModal(true);
  Build();
  BindMembers();
  Refresh();
}

FrmTechnoRel7::~FrmTechnoRel7() {
  // A field losing the focus as the window goes must no longer reach the model.
  refreshing_ = true;
  for (auto& [name, w] : widgets_) QObject::disconnect(w, nullptr, this, nullptr);
}

QWidget* FrmTechnoRel7::Control(const std::string& name) const {
  auto it = widgets_.find(name);
  return it == widgets_.end() ? nullptr : it->second;
}

QWidget* FrmTechnoRel7::Make(const TechnoControl& c) {
  using K = TechnoControlKind;
  QWidget* w = nullptr;
  switch (c.kind) {
    case K::Label:
      w = IsDisplayBox(c.name) ? static_cast<QWidget*>(new CaptionBox) : new QLabel;
      break;
    case K::Edit: {
      NumericEdit* e = c.name.rfind("silg", 0) == 0 ? new WholeNumberEdit : new NumericEdit;
      e->setMinimumWidth(80);
      e->setMaximumWidth(110);
      w = e;
      break;
    }
    case K::Check: w = new Check3D; break;
    case K::Option: w = new QRadioButton; break;
    case K::List: w = new QComboBox; break;
    case K::Text: {
      auto* t = new QLineEdit;
      t->setReadOnly(true);
      t->setMaximumWidth(c.name == "txtBemerkung" ? 16777215 : 110);
      w = t;
      break;
    }
    case K::Frame: w = new QGroupBox; break;
    case K::Tabs: w = new QTabBar; break;
    case K::Button: w = new QPushButton; break;
  }
  w->setObjectName(ObjectName(c.name));
  return w;
}

QWidget* FrmTechnoRel7::Cell(const std::string& layout) {
  const size_t star = layout.find('*');
  const size_t bar = layout.find('|');
  if (star == std::string::npos && bar == std::string::npos) return widgets_.at(layout);
  auto* holder = new QWidget;
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(0, 0, 0, 0);
  if (star != std::string::npos) {
    const std::string array = layout.substr(0, star);
    const int count = std::stoi(layout.substr(star + 1));
    for (int i = 0; i < count; ++i) row->addWidget(widgets_.at(array + "(" + std::to_string(i) + ")"));
    row->addStretch();
  } else {
    row->addWidget(widgets_.at(layout.substr(0, bar)));
    row->addWidget(widgets_.at(layout.substr(bar + 1)));
  }
  return holder;
}

void FrmTechnoRel7::AddRow(QGridLayout* grid, int row, const char* const* cells, int count) {
  for (int col = 0; col < count; ++col) {
    if (cells[col][0] == '\0') continue;
    // An array or a long text takes the rest of the row.
    const std::string layout = cells[col];
    const bool wide = col == count - 1 && (layout.find('*') != std::string::npos || layout == "txtBemerkung");
    grid->addWidget(Cell(layout), row, col, 1, wide ? 8 - col : 1);
  }
}

void FrmTechnoRel7::Build() {
  TechnoDialogModel& m = frmTechnoRel7;
  for (const TechnoControl& c : m.Controls()) widgets_[c.name] = Make(c);

  auto* outer = new QVBoxLayout(this);
  TabStrip1 = static_cast<QTabBar*>(widgets_.at("TabStrip1"));
  outer->addWidget(TabStrip1);
  auto* pages = new QGridLayout;
  std::map<std::string, QVBoxLayout*> frameBoxes;
  for (const FrameLayout& f : Layouts()) {
    auto* frame = static_cast<QGroupBox*>(widgets_.at(f.frame));
    auto* box = new QVBoxLayout(frame);
    frameBoxes[f.frame] = box;
    auto* grid = new QGridLayout;
    box->addLayout(grid);
    for (size_t r = 0; r < f.rows.size(); ++r)
      AddRow(grid, static_cast<int>(r), f.rows[r].data(), static_cast<int>(f.rows[r].size()));
    grid->setColumnStretch(8, 1);
    const std::string parent = f.parent;
    if (parent.empty()) outer->addWidget(frame);
    else if (parent == "pages") pages->addWidget(frame, 0, 0, Qt::AlignTop);
    else frameBoxes.at(parent)->addWidget(frame);
  }
  outer->addLayout(pages);
  outer->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (const char* b : {"Command2(0)", "Command2(1)", "Command5"}) buttons->addWidget(widgets_.at(b));
  outer->addLayout(buttons);

  // Controls no row names (none by design) stay hidden inside the window.
  for (auto& [name, w] : widgets_)
    if (w->parent() == nullptr) {
      unplaced_.insert(w);
      w->setParent(this);
      w->hide();
    }
  for (const TechnoControl& c : m.Controls()) Connect(c, widgets_.at(c.name));
}

void FrmTechnoRel7::BindMembers() {
  const auto at = [this](const std::string& n) { return widgets_.at(n); };
  const auto ix = [](const char* n, int i) { return std::string(n) + "(" + std::to_string(i) + ")"; };
  fraAllgemein = static_cast<QGroupBox*>(at("fraAllgemein"));
  frmBAE = static_cast<QGroupBox*>(at("frmBAE"));
  for (int i = 0; i < 5; ++i) fraTabStrip[i] = static_cast<QGroupBox*>(at(ix("fraTabStrip", i)));
  for (int i = 0; i < 2; ++i) {
    Command2[i] = static_cast<QPushButton*>(at(ix("Command2", i)));
    Combo1[i] = static_cast<QComboBox*>(at(ix("Combo1", i)));
    silgEdit1[i] = static_cast<NumericEdit*>(at(ix("silgEdit1", i)));
    optSpindleDir[i] = static_cast<QRadioButton*>(at(ix("optSpindleDir", i)));
  }
  Command1 = static_cast<QPushButton*>(at("Command1"));
  Command4 = static_cast<QPushButton*>(at("Command4"));
  Command5 = static_cast<QPushButton*>(at("Command5"));
  ComboBAE = static_cast<QComboBox*>(at("ComboBAE"));
  Combo2 = static_cast<QComboBox*>(at("Combo2"));
  for (int i = 0; i < 9; ++i) sidbEdit1[i] = static_cast<NumericEdit*>(at(ix("sidbEdit1", i)));
  for (int i = 0; i < 5; ++i) silgEdit3[i] = static_cast<NumericEdit*>(at(ix("silgEdit3", i)));
  sidbSpindelRPM = static_cast<NumericEdit*>(at("sidbSpindelRPM"));
  sidbEdit2 = static_cast<NumericEdit*>(at("sidbEdit2"));
  sidbNewVG = static_cast<NumericEdit*>(at("sidbNewVG"));
  txtSpindelRPM = static_cast<QLineEdit*>(at("txtSpindelRPM"));
  Label8 = static_cast<QLabel*>(at("Label8"));
  for (int i = 0; i < 16; ++i) Label1[i] = static_cast<QLabel*>(at(ix("Label1", i)));
  for (int i = 0; i < 8; ++i) {
    chkRelVor[i] = static_cast<Check3D*>(at(ix("chkRelVor", i)));
    chkRelNach[i] = static_cast<Check3D*>(at(ix("chkRelNach", i)));
  }
}

void FrmTechnoRel7::Connect(const TechnoControl& c, QWidget* w) {
  using K = TechnoControlKind;
  const std::string name = c.name;
  switch (c.kind) {
    case K::Edit:
      connect(static_cast<NumericEdit*>(w), &QLineEdit::editingFinished, this, [this, name] { EditFinished(name); });
      break;
    case K::Check:
      connect(static_cast<Check3D*>(w), &QCheckBox::clicked, this, [this, name](bool on) {
        if (refreshing_) return;
        frmTechnoRel7.SetChecked(name, on);
        TechnoCheckClick(StandardTechnoTarget(), name, on ? 1 : 0);
        AfterEvent();
      });
      break;
    case K::Option: {
      const int16_t index = name.back() == ')' ? static_cast<int16_t>(name[name.size() - 2] - '0') : 0;
      connect(static_cast<QRadioButton*>(w), &QRadioButton::clicked, this, [this, name, index] {
        if (refreshing_) return;
        frmTechnoRel7.SetChecked(name, true);
        TechnoOptSpindleDirClick(StandardTechnoTarget(), index);
        AfterEvent();
      });
      break;
    }
    case K::List:
      connect(static_cast<QComboBox*>(w), &QComboBox::activated, this, [this, name](int row) {
        if (refreshing_) return;
        frmTechnoRel7.Select(name, row);
        AfterEvent();
      });
      break;
    case K::Tabs:
      connect(static_cast<QTabBar*>(w), &QTabBar::currentChanged, this, [this, name](int i) {
        if (refreshing_) return;
        frmTechnoRel7.Select(name, i);
        AfterEvent();
      });
      break;
    case K::Button:
      if (name == "Command2(0)" || name == "Command2(1)") {
        const int index = name == "Command2(0)" ? 0 : 1;
        connect(static_cast<QPushButton*>(w), &QPushButton::clicked, this, [this, index] { Command2_Click(index); });
      } else if (name == "Command5") {
        connect(static_cast<QPushButton*>(w), &QPushButton::clicked, this, [] { TechnoRel7Help(); });
      } else {
        // The machining database's windows come with the tools area.
        connect(static_cast<QPushButton*>(w), &QPushButton::clicked, this,
                [name] { TechnoRel7DatabaseButton(name == "Command1" ? "frmDBWSuchen" : "frmDBPrivat"); });
      }
      break;
    default: break;
  }
}

void FrmTechnoRel7::EditFinished(const std::string& name) {
  if (refreshing_ || checking_ || !isVisible()) return;
  auto* e = static_cast<NumericEdit*>(widgets_.at(name));
  if (e->TakeText()) frmTechnoRel7.SetValue(name, e->Value());
  checking_ = true;
  TechnoFieldLostFocus(StandardTechnoTarget(), name);
  checking_ = false;
  AfterEvent();
}

void FrmTechnoRel7::AfterEvent() {
  Refresh();
  TechnoDialogModel& m = frmTechnoRel7;
  if (!m.focus.empty()) {
    if (QWidget* w = Control(m.focus); w != nullptr && w->isVisible()) w->setFocus();
    m.focus.clear();
  }
}

void FrmTechnoRel7::Command2_Click(int index) {
  if (index == 1) {
    reject();
    return;
  }
  if (TechnoRel7OkChecks()) {
    refreshing_ = true;  // the fields' focus loss as the window hides checks nothing
    accept();
    refreshing_ = false;
  } else {
    AfterEvent();
  }
}

void FrmTechnoRel7::reject() {
  refreshing_ = true;
  QDialog::reject();
  refreshing_ = false;
}

void FrmTechnoRel7::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    const int shift = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier) ? 1 : 0;
    TechnoRel7KeyDown(112, shift);
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void FrmTechnoRel7::closeEvent(QCloseEvent* event) {
  // The close box unloads the window: nothing is stored, and the next opening
  // loads it anew.
  unloaded_ = true;
  event->accept();
  reject();
}

void FrmTechnoRel7::LoadIfUnloaded() {
  if (!unloaded_) return;
  unloaded_ = false;
  TechnoRel7FormLoad();
}

bool FrmTechnoRel7::Run() {
  setWindowTitle(Q(TechnoRel7Caption()));
  Refresh();
  AfterEvent();
  return exec() == QDialog::Accepted;
}

void FrmTechnoRel7::TakeOverField(const std::string& field, const std::string& text) {
  auto* e = dynamic_cast<NumericEdit*>(Control(field));
  if (e == nullptr) return;
  e->setFocus();
  e->setText(Q(text));
}

void FrmTechnoRel7::Refresh() {
  refreshing_ = true;
  const TechnoDialogModel& m = frmTechnoRel7;
  setWindowTitle(Q(TechnoRel7Caption()));
  using K = TechnoControlKind;
  for (const TechnoControl& c : m.Controls()) {
    QWidget* w = widgets_.at(c.name);
    if (unplaced_.count(w) != 0) continue;
    w->setEnabled(c.enabled);
    w->setVisible(c.visible);
    w->setToolTip(Q(c.toolTip));
    switch (c.kind) {
      case K::Label:
        if (auto* box = dynamic_cast<CaptionBox*>(w)) box->SetCaption(Q(c.caption));
        else static_cast<QLabel*>(w)->setText(Q(c.caption));
        break;
      case K::Frame: static_cast<QGroupBox*>(w)->setTitle(Q(c.caption)); break;
      case K::Button: static_cast<QPushButton*>(w)->setText(Q(c.caption)); break;
      case K::Check: {
        auto* b = static_cast<Check3D*>(w);
        b->setText(Q(c.caption));
        b->setChecked(c.value != 0);
        break;
      }
      case K::Option: {
        auto* b = static_cast<QRadioButton*>(w);
        b->setText(Q(c.caption));
        b->setAutoExclusive(false);
        b->setChecked(c.value != 0);
        b->setAutoExclusive(true);
        break;
      }
      case K::Edit: {
        auto* e = static_cast<NumericEdit*>(w);
        e->SetRange(c.minimum, c.maximum);
        if (e->Decimals() != c.decimals) e->SetDecimals(c.decimals);
        if (!c.text.empty()) {
          if (!e->hasFocus()) e->setText(Q(c.text));
        } else {
          e->SetValue(c.value);
        }
        break;
      }
      case K::Text: static_cast<QLineEdit*>(w)->setText(Q(c.text)); break;
      case K::List: ShowComboItems(static_cast<QComboBox*>(w), c.items, c.selected); break;
      case K::Tabs: {
        auto* t = static_cast<QTabBar*>(w);
        while (t->count() > static_cast<int>(c.items.size())) t->removeTab(t->count() - 1);
        for (size_t i = 0; i < c.items.size(); ++i) {
          if (static_cast<int>(i) >= t->count()) t->addTab(Q(c.items[i]));
          else t->setTabText(static_cast<int>(i), Q(c.items[i]));
        }
        if (c.selected >= 0) t->setCurrentIndex(c.selected);
        break;
      }
    }
  }
  // The speed edit stands over the read-only speed text.
  if (m.At("sidbSpindelRPM").visible) txtSpindelRPM->setVisible(false);
  refreshing_ = false;
}
