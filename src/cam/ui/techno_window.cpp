// A technology dialog over its model.
#include "cam/ui/techno_window.h"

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
#include <utility>

#include "cam/techno/techno_dialog_model.h"
#include "platform_qt/controls/caption_box.h"
#include "platform_qt/controls/check_3d.h"
#include "platform_qt/controls/combo_items.h"
#include "platform_qt/controls/numeric_edit.h"
#include "platform_qt/controls/whole_number_edit.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

bool IsDisplayBox(const std::string& name) { return name == "sivbLB1" || name.rfind("lblBaeData", 0) == 0; }

}  // namespace

QString TechnoWindow::ObjectName(const std::string& modelName) {
  QString n = Q(modelName);
  n.replace('(', '_');
  n.remove(')');
  return n;
}

TechnoWindow::TechnoWindow(TechnoDialogModel& model, const std::vector<TechnoFrameLayout>& layouts,
                           const std::vector<const char*>& buttonRow, QWidget* owner)
    : QDialog(owner), model_(model) {
  setObjectName(Q(model.Name()));
  setModal(true);
  for (const TechnoControl& c : model.Controls()) widgets_[c.name] = Make(c);

  auto* outer = new QVBoxLayout(this);
  if (model.Has("TabStrip1")) outer->addWidget(widgets_.at("TabStrip1"));
  auto* pages = new QGridLayout;
  std::map<std::string, QVBoxLayout*> frameBoxes;
  for (const TechnoFrameLayout& f : layouts) {
    auto* frame = static_cast<QGroupBox*>(widgets_.at(f.frame));
    auto* box = new QVBoxLayout(frame);
    frameBoxes[f.frame] = box;
    auto* grid = new QGridLayout;
    box->addLayout(grid);
    for (size_t r = 0; r < f.rows.size(); ++r) AddRow(grid, static_cast<int>(r), f.rows[r]);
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
  for (const char* b : buttonRow) buttons->addWidget(widgets_.at(b));
  outer->addLayout(buttons);

  // Controls no row names stay hidden inside the window.
  for (auto& [name, w] : widgets_)
    if (w->parent() == nullptr) {
      unplaced_.insert(w);
      w->setParent(this);
      w->hide();
    }
  for (const TechnoControl& c : model.Controls()) Connect(c, widgets_.at(c.name));
}

TechnoWindow::~TechnoWindow() {
  // A field losing the focus as the window goes must no longer reach the model.
  refreshing_ = true;
  for (auto& [name, w] : widgets_) QObject::disconnect(w, nullptr, this, nullptr);
}

QWidget* TechnoWindow::Control(const std::string& name) const {
  auto it = widgets_.find(name);
  return it == widgets_.end() ? nullptr : it->second;
}

QWidget* TechnoWindow::Make(const TechnoControl& c) {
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
      t->setMaximumWidth(c.name.rfind("txtBemerkung", 0) == 0 ? 16777215 : 110);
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

QWidget* TechnoWindow::Cell(const std::string& layout) {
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

void TechnoWindow::AddRow(QGridLayout* grid, int row, const std::vector<const char*>& cells) {
  const int count = static_cast<int>(cells.size());
  for (int col = 0; col < count; ++col) {
    if (cells[col][0] == '\0') continue;
    // An array or a long text takes the rest of the row.
    const std::string layout = cells[col];
    const bool wide = col == count - 1 && (layout.find('*') != std::string::npos || layout.rfind("txtBemerkung", 0) == 0);
    grid->addWidget(Cell(layout), row, col, 1, wide ? 8 - col : 1);
  }
}

void TechnoWindow::Connect(const TechnoControl& c, QWidget* w) {
  using K = TechnoControlKind;
  const std::string name = c.name;
  switch (c.kind) {
    case K::Edit:
      connect(static_cast<NumericEdit*>(w), &QLineEdit::editingFinished, this, [this, name] { EditFinished(name); });
      break;
    case K::Check:
      connect(static_cast<Check3D*>(w), &QCheckBox::clicked, this, [this, name](bool on) {
        if (refreshing_) return;
        model_.SetChecked(name, on);
        CheckClicked(name, on);
        AfterEvent();
      });
      break;
    case K::Option: {
      const int16_t index = name.back() == ')' ? static_cast<int16_t>(name[name.size() - 2] - '0') : 0;
      connect(static_cast<QRadioButton*>(w), &QRadioButton::clicked, this, [this, name, index] {
        if (refreshing_) return;
        model_.SetChecked(name, true);
        OptionClicked(name, index);
        AfterEvent();
      });
      break;
    }
    case K::List:
      connect(static_cast<QComboBox*>(w), &QComboBox::activated, this, [this, name](int row) {
        if (refreshing_) return;
        model_.Select(name, row);
        AfterEvent();
      });
      break;
    case K::Tabs:
      connect(static_cast<QTabBar*>(w), &QTabBar::currentChanged, this, [this, name](int i) {
        if (refreshing_) return;
        model_.Select(name, i);
        AfterEvent();
      });
      break;
    case K::Button:
      connect(static_cast<QPushButton*>(w), &QPushButton::clicked, this, [this, name] { ButtonClicked(name); });
      break;
    default: break;
  }
}

void TechnoWindow::EditFinished(const std::string& name) {
  // The take-over checks its fields itself, in its order.
  if (refreshing_ || checking_ || takingOver_ || !isVisible()) return;
  auto* e = static_cast<NumericEdit*>(widgets_.at(name));
  if (e->TakeText()) model_.SetValue(name, e->Value());
  checking_ = true;
  FieldLeft(name);
  checking_ = false;
  AfterEvent();
}

void TechnoWindow::AfterEvent() {
  Refresh();
  if (!model_.focus.empty()) {
    if (QWidget* w = Control(model_.focus); w != nullptr && w->isVisible()) w->setFocus();
    model_.focus.clear();
  }
}

void TechnoWindow::CloseQuietly(bool accepted) {
  refreshing_ = true;
  if (accepted) QDialog::accept();
  else QDialog::reject();
  refreshing_ = false;
}

void TechnoWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    const int shift = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier) ? 1 : 0;
    HelpKey(shift);
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TechnoWindow::BeginTakeOver() {
  takingOver_ = true;
  takeOverFocus_.clear();
  // The window is up: its opening focus is no longer asked for.
  model_.focus.clear();
}

bool TechnoWindow::TakeOverField(const std::string& field, const std::string& text, bool withFocus) {
  auto* e = dynamic_cast<NumericEdit*>(Control(field));
  if (e == nullptr) return true;
  if (withFocus) {
    if (!takeOverFocus_.empty()) {
      const std::string left = std::exchange(takeOverFocus_, std::string());
      auto* l = static_cast<NumericEdit*>(widgets_.at(left));
      if (l->TakeText()) model_.SetValue(left, l->Value());
      checking_ = true;
      FieldLeft(left);
      checking_ = false;
      // A refusal puts the focus back into the field; a check that moves it
      // on (the STL tool field to its step list) has stored the value.
      const bool refused = model_.focus == left;
      AfterEvent();
      if (refused) return false;
    }
    e->setFocus();
    takeOverFocus_ = field;
    e->setText(Q(text));
    return true;
  }
  e->setText(Q(text));
  if (e->TakeText()) model_.SetValue(field, e->Value());
  return true;
}

void TechnoWindow::TakeOverCaption(const std::string& control, const std::string& text) {
  QWidget* w = Control(control);
  if (w == nullptr) return;
  if (model_.At(control).kind == TechnoControlKind::Text) {
    model_.SetText(control, text);
    static_cast<QLineEdit*>(w)->setText(Q(text));
    return;
  }
  model_.SetCaption(control, text);
  if (auto* box = dynamic_cast<CaptionBox*>(w)) box->SetCaption(Q(text));
  else if (auto* label = dynamic_cast<QLabel*>(w)) label->setText(Q(text));
}

void TechnoWindow::EndTakeOver() {
  takingOver_ = false;
  takeOverFocus_.clear();
}

void TechnoWindow::Refresh() {
  refreshing_ = true;
  setWindowTitle(Q(Title()));
  using K = TechnoControlKind;
  for (const TechnoControl& c : model_.Controls()) {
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
  if (model_.Has("txtSpindelRPM") && model_.Has("sidbSpindelRPM") && model_.At("sidbSpindelRPM").visible)
    if (QWidget* text = Control("txtSpindelRPM")) text->setVisible(false);
  refreshing_ = false;
}
