// The settings windows over their control models.
#include "machine/ui/frm_param_window.h"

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
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>

#include "machine/params/coordinate_boxes.h"
#include "machine/ui/zarn_control_widgets.h"
#include "platform_qt/controls/check_3d.h"
#include "platform_qt/controls/numeric_edit.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A unit beside its field: "[mm]", "[Volt]", "µm", ": 1".
bool IsUnitLabel(const ZarnControl& c) {
  const QString t = Q(c.caption);
  return t.startsWith('[') || t.startsWith(':') || t == QString::fromUtf8("µm") || t == "mm";
}

bool IsInput(ZarnControlKind k) {
  return k == ZarnControlKind::Edit || k == ZarnControlKind::List || k == ZarnControlKind::Text;
}

constexpr int kFramesPerRow = 2;

}  // namespace

// A frame's two grids: its own controls row by row, then its frames side by side.
struct frmParamWindow::Holder {
  QGridLayout* controls = nullptr;
  QGridLayout* frames = nullptr;
  int row = -1, column = 0, frameCount = 0;
  bool rowHasInput = false;
};

frmParamWindow::frmParamWindow(std::unique_ptr<ParamWindow> window, bool readOnly, QWidget* owner)
    : QDialog(owner), w_(std::move(window)) {
  setObjectName(Q(w_->Form()));
  setModal(true);
  w_->SetReadOnly(readOnly);
  w_->Load();
  Build();
  Refresh();
}

frmParamWindow::~frmParamWindow() {
  // The widgets outlive this part of the window for a moment (a field losing
  // the focus as the dialog goes): they must no longer reach the model.
  closing_ = true;
  for (auto& [name, w] : widgets_) {
    QObject::disconnect(w, nullptr, this, nullptr);
    w->removeEventFilter(this);
  }
  for (auto& [name, g] : groups_) QObject::disconnect(g, nullptr, this, nullptr);
  if (tabs_) QObject::disconnect(tabs_, nullptr, this, nullptr);
}

void frmParamWindow::Build() {
  auto* outer = new QVBoxLayout(this);
  auto top = std::make_unique<Holder>();
  top->controls = new QGridLayout;
  top->frames = new QGridLayout;
  auto* buttons = new QHBoxLayout;
  for (const ZarnControl& c : w_->m.Controls())
    if (c.name == "TabStrip1") {
      tabs_ = new QTabBar(this);
      tabs_->setObjectName("TabStrip1");
      outer->addWidget(tabs_);
      connect(tabs_, &QTabBar::currentChanged, this, [this](int i) {
        if (refreshing_) return;
        w_->m.Select("TabStrip1", i);
        AfterEvent();
      });
    }
  outer->addLayout(top->controls);
  outer->addLayout(top->frames);
  outer->addStretch();
  outer->addLayout(buttons);
  buttons->addStretch();
  holders_[""] = std::move(top);

  for (const ZarnControl& c : w_->m.Controls()) {
    if (c.name == "TabStrip1") continue;
    if (c.kind == ZarnControlKind::Options) {
      auto* g = new QButtonGroup(this);
      g->setObjectName(Q(c.name));
      groups_[c.name] = g;
      const std::string group = c.name;
      connect(g, &QButtonGroup::idClicked, this, [this, group](int id) {
        if (refreshing_) return;
        w_->m.Select(group, id);
        AfterEvent();
      });
      continue;
    }
    QWidget* w = MakeControl(c);
    widgets_[c.name] = w;
    if (c.parent.empty() && c.kind == ZarnControlKind::Button) {
      w->setParent(this);
      buttons->addWidget(w);
    } else {
      Place(c, w);
    }
    if (c.kind == ZarnControlKind::Option)
      for (const auto& [name, g] : groups_) {
        const auto& options = w_->m.At(name).options;
        for (size_t i = 0; i < options.size(); ++i)
          if (options[i] == c.name) g->addButton(static_cast<QAbstractButton*>(w), static_cast<int>(i));
      }
    Connect(c, w);
  }
}

QWidget* frmParamWindow::MakeControl(const ZarnControl& c) {
  QWidget* w = MakeZarnControlWidget(c);
  if (c.kind == ZarnControlKind::Label && c.caption.size() > 100) {
    // A hint of several lines keeps a readable width.
    auto* l = static_cast<QLabel*>(w);
    l->setWordWrap(true);
    l->setMinimumWidth(520);
  }
  if (c.kind == ZarnControlKind::Text) w->installEventFilter(this);
  return w;
}

void frmParamWindow::Place(const ZarnControl& c, QWidget* w) {
  Holder& h = *holders_.at(c.parent);
  if (c.kind == ZarnControlKind::Frame) {
    auto inner = std::make_unique<Holder>();
    auto* box = new QVBoxLayout(w);
    inner->controls = new QGridLayout;
    inner->frames = new QGridLayout;
    box->addLayout(inner->controls);
    box->addLayout(inner->frames);
    holders_[c.name] = std::move(inner);
    // Pages of a tab strip lie on one another; other frames side by side.
    const bool page = tabs_ != nullptr && c.parent.empty();
    const int n = page ? 0 : h.frameCount++;
    h.frames->addWidget(w, n / kFramesPerRow, n % kFramesPerRow, Qt::AlignTop);
    return;
  }
  // A long label (a hint, a sentence) takes a row of its own.
  const bool longLabel = c.kind == ZarnControlKind::Label && c.caption.size() > 60 && c.caption.find('\n') == std::string::npos;
  const bool ownRow = (!IsInput(c.kind) && c.kind != ZarnControlKind::Label) || longLabel;
  const bool unit = c.kind == ZarnControlKind::Label && h.rowHasInput && IsUnitLabel(c);
  bool newRow = h.row < 0 || ownRow;
  if (c.kind == ZarnControlKind::Label && h.rowHasInput && !unit) newRow = true;
  if (IsInput(c.kind) && h.rowHasInput) newRow = true;
  if (newRow) {
    h.row = h.controls->rowCount();
    h.column = 0;
    h.rowHasInput = false;
  }
  h.controls->addWidget(w, h.row, h.column, 1, ownRow ? 4 : 1);
  h.column += ownRow ? 4 : 1;
  if (IsInput(c.kind)) h.rowHasInput = true;
  if (ownRow) h.row = -1;
}

void frmParamWindow::Connect(const ZarnControl& c, QWidget* w) {
  const std::string name = c.name;
  ZarnParaModel& m = w_->m;
  switch (c.kind) {
    case ZarnControlKind::Edit: {
      auto* e = static_cast<NumericEdit*>(w);
      connect(e, &QLineEdit::returnPressed, this, [this, name] { EditFinished(name, true); });
      connect(e, &QLineEdit::editingFinished, this, [this, name] { EditFinished(name, false); });
      break;
    }
    case ZarnControlKind::Text:
      connect(static_cast<QLineEdit*>(w), &QLineEdit::textEdited, this, [this, name](const QString& text) {
        w_->m.SetText(name, text.toStdString());
      });
      break;
    case ZarnControlKind::Check3D:
    case ZarnControlKind::Check:
      connect(static_cast<QCheckBox*>(w), &QCheckBox::clicked, this, [this, name, kind = c.kind](bool on) {
        if (refreshing_) return;
        w_->m.SetValue(name, on ? (kind == ZarnControlKind::Check3D ? -1 : 1) : 0);
        AfterEvent();
      });
      break;
    case ZarnControlKind::List:
      connect(static_cast<QComboBox*>(w), &QComboBox::activated, this, [this, name](int row) {
        if (refreshing_) return;
        // The fields of the row being left are kept before the list moves on.
        w_->DropDown(name);
        w_->m.Select(name, row);
        AfterEvent();
      });
      break;
    case ZarnControlKind::Button: {
      const std::string closing = w_->ClosingButtons() + "(";
      if (name.rfind(closing, 0) == 0) {
        const int index = std::stoi(name.substr(closing.size()));
        connect(static_cast<QPushButton*>(w), &QPushButton::clicked, this, [this, index] { PressClosingButton(index); });
      } else {
        connect(static_cast<QPushButton*>(w), &QPushButton::clicked, this, [this, name] {
          w_->Click(name);
          AfterEvent();
        });
      }
      break;
    }
    default: break;
  }
  (void)m;
}

void frmParamWindow::EditFinished(const std::string& name, bool enter) {
  if (refreshing_ || closing_) return;
  auto* e = static_cast<NumericEdit*>(widgets_.at(name));
  if (e->TakeText()) w_->m.SetValue(name, e->Value());
  if (enter) w_->Enter(name);
  else w_->LostFocus(name);
  AfterEvent();
}

void frmParamWindow::PressClosingButton(int index) {
  if (w_->Command1_Click(index)) {
    closing_ = true;
    Refresh();
    accept();
  } else {
    AfterEvent();
  }
}

void frmParamWindow::AfterEvent() {
  Refresh();
  ZarnParaModel& m = w_->m;
  if (!m.focus.empty()) {
    auto it = widgets_.find(m.focus);
    if (it != widgets_.end()) it->second->setFocus();
    m.focus.clear();
  }
  if (!w_->selectText.empty()) {
    auto it = widgets_.find(w_->selectText);
    if (it != widgets_.end())
      if (auto* e = qobject_cast<QLineEdit*>(it->second)) e->selectAll();
    w_->selectText.clear();
  }
}

void frmParamWindow::Refresh() {
  refreshing_ = true;
  const ZarnParaModel& m = w_->m;
  setWindowTitle(Q(m.caption));
  if (tabs_) {
    const ZarnControl& t = m.At("TabStrip1");
    while (tabs_->count() < static_cast<int>(t.items.size())) tabs_->addTab(Q(t.items[static_cast<size_t>(tabs_->count())]));
    if (t.selection >= 0) tabs_->setCurrentIndex(t.selection);
  }
  for (const ZarnControl& c : m.Controls()) {
    auto it = widgets_.find(c.name);
    if (it == widgets_.end()) continue;
    QWidget* w = it->second;
    w->setEnabled(c.enabled);
    w->setVisible(c.visible);
    if (!c.toolTip.empty()) w->setToolTip(Q(c.toolTip));
    ShowZarnControl(w, c);
  }
  for (const auto& [name, g] : groups_) ShowZarnOptionGroup(g, m.At(name));
  refreshing_ = false;
}

bool frmParamWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn)
    if (auto* e = qobject_cast<QLineEdit*>(watched)) {
      const int n = w_->SelectionLengthOnFocus(e->objectName().toStdString());
      if (n != 0) e->setSelection(0, n < 0 ? static_cast<int>(e->text().size()) : n);
    }
  return QDialog::eventFilter(watched, event);
}

void frmParamWindow::closeEvent(QCloseEvent* event) {
  // The title bar closes like "Abbrechen".
  if (!closing_) {
    closing_ = true;
    w_->Command1_Click(2);
  }
  event->accept();
}

bool ShowParamWindow(const std::string& form, bool readOnly, QWidget* owner, bool* repaint) {
  std::unique_ptr<ParamWindow> w = MakeParamWindow(form);
  if (!w) return false;
  if (repaint) *repaint = w->RepaintsDrawFrameOnClose();
  frmParamWindow window(std::move(w), readOnly, owner);
  window.adjustSize();
  window.exec();
  return true;
}

void ShowCoordinateBoxes(QStatusBar* bar) {
  if (!bar) return;
  const std::array<CoordinateBox, 4> boxes = InitCoordinateBoxes();
  std::array<QLabel*, 4> labels{};
  for (int i = 0; i < 4; ++i) {
    const QString name = QString("CoordinateBox(%1)").arg(i);
    labels[static_cast<size_t>(i)] = bar->findChild<QLabel*>(name);
    if (!labels[static_cast<size_t>(i)]) {
      auto* l = new QLabel(bar);
      l->setObjectName(name);
      l->setMinimumWidth(150);
      bar->addPermanentWidget(l);
      labels[static_cast<size_t>(i)] = l;
    }
  }
  // Hidden first, then the allowed ones shown left to right in box order.
  for (QLabel* l : labels) {
    bar->removeWidget(l);
    l->hide();
  }
  for (int i = 0; i < 4; ++i) {
    QLabel* l = labels[static_cast<size_t>(i)];
    const CoordinateBox& b = boxes[static_cast<size_t>(i)];
    l->setText(Q(b.label));
    l->setToolTip(Q(b.toolTip));
    if (b.visible) {
      bar->addPermanentWidget(l);
      l->show();
    }
  }
}
