// The walker of the manual-control windows' tables: each row's control
// made, named, dressed and put in its container.
#include "machine/ui/manual_control_table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/text/res_text.h"
#include "machine/manual/manual_command_line.h"
#include "machine/manual/manual_state.h"
#include "machine/state.h"
#include "platform_qt/controls/point_spin_box.h"

namespace {

// Turns table rows into Qt widgets and layouts. Add finds the row's container by name, creates a
// layout itself or has Make create a widget, and puts the result in place. Containers are
// registered under their names as they are made, so a row can only refer to one made before it.
// Make chooses the class and Dress applies the optional look, in which zero or false leaves Qt's
// default. The two free functions at the end serve the finished windows and the table's type
// checks.
QString TextOf(const ManualText& t) {
  if (t.fixed != nullptr) return QString::fromUtf8(t.fixed);
  return t.id != 0 ? QString::fromStdString(LoadResText(t.id)) : QString();
}

void Dress(QWidget* w, const ManualLook& look) {
  switch (look.style) {
    case ManualStyle::kPlain:
      break;
    case ManualStyle::kLarge:
    case ManualStyle::kLargeValue: {
      QFont f = w->font();
      // Relative to the font the widget has at this moment: 9 points become 18.
      f.setPointSize(f.pointSize() * 2);
      f.setBold(true);
      w->setFont(f);
      // The cast is unchecked, so kLargeValue may stand only in kLabel rows.
      if (look.style == ManualStyle::kLargeValue)
        static_cast<QLabel*>(w)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      break;
    }
    case ManualStyle::kBold: {
      QFont f = w->font();
      f.setBold(true);
      w->setFont(f);
      break;
    }
    case ManualStyle::kTypewriter: {
      QFont f("Courier");
      f.setStyleHint(QFont::TypeWriter);
      w->setFont(f);
      break;
    }
  }
  if (look.width != 0) w->setMinimumWidth(look.width);
  if (look.height != 0) w->setMinimumHeight(look.height);
  if (look.tip != 0) w->setToolTip(QString::fromStdString(LoadResText(look.tip)));
  if (look.fill) w->setAutoFillBackground(true);
  // Also unchecked: only button kinds may set it. Make has made a toggle checkable by now, without
  // which setChecked would do nothing.
  if (look.checked) static_cast<QAbstractButton*>(w)->setChecked(true);
  // An explicit hide() stays in force when the parent is shown later, so the control appears only
  // when code shows it.
  if (look.hidden) w->hide();
}

QFrame* Drawing(QFrame::Shape shape) {
  auto* f = new QFrame;
  f->setFrameShape(shape);
  return f;
}

// The kinds that yield no widget. The two frame kinds are left out because they are widgets that
// also bring a layout.
bool IsLayout(ManualControlKind k) {
  return k == ManualControlKind::kColumn || k == ManualControlKind::kRow || k == ManualControlKind::kGrid ||
         k == ManualControlKind::kStretch;
}

}  // namespace

// Registers the window under the empty name in both maps, so rows can be laid out in it or stand
// loose on it.
ManualControlBuilder::ManualControlBuilder(QWidget& window) : window_(window) {
  layouts_[""] = new QGridLayout(&window);
  frames_[""] = &window;
}

QLayout* ManualControlBuilder::Container(const char* name) const {
  const auto it = layouts_.find(name);
  // An unknown name stops the program while the window is being built, before the row's control is
  // made.
  if (it == layouts_.end()) qFatal("manual control table: no container \"%s\" before its rows", name);
  return it->second;
}

QWidget* ManualControlBuilder::Make(const char* name, ManualControlKind kind, const ManualText& text,
                                    const ManualLook& look) {
  using K = ManualControlKind;
  const QString caption = TextOf(text);
  QWidget* w = nullptr;
  switch (kind) {
    case K::kFrame:
    case K::kFrameRow: {
      auto* frame = new QGroupBox(caption);
      // A frame goes into both maps: layouts_ serves the children placed in it, frames_ its loose
      // ones.
      if (kind == K::kFrame) layouts_[name] = new QGridLayout(frame);
      else layouts_[name] = new QHBoxLayout(frame);
      frames_[name] = frame;
      w = frame;
      break;
    }
    case K::kButton:
    case K::kToggle: {
      auto* b = new QPushButton(caption);
      if (kind == K::kToggle) b->setCheckable(true);
      w = b;
      break;
    }
    case K::kLabel:
      w = new QLabel(caption);
      break;
    case K::kLine:
      w = Drawing(QFrame::VLine);
      break;
    case K::kBox:
      w = Drawing(QFrame::Box);
      break;
    case K::kTextBox: {
      auto* e = new QLineEdit(caption);
      if (look.readOnly) e->setReadOnly(true);
      // A length of 0 keeps the line edit's own limit.
      if (look.length != 0) e->setMaxLength(look.length);
      w = e;
      break;
    }
    case K::kList:
      w = new QListWidget;
      break;
    case K::kCheck:
      w = new QCheckBox(caption);
      break;
    case K::kOption:
      w = new QRadioButton(caption);
      break;
    case K::kField: {
      auto* f = new PointSpinBox;
      f->setRange(0, look.max);
      f->setDecimals(look.decimals);
      w = f;
      break;
    }
    case K::kCommandLine: {
      auto* c = new QComboBox;
      c->setEditable(true);
      // Enter does not add the typed text to the list by itself; entries come from code.
      c->setInsertPolicy(QComboBox::NoInsert);
      w = c;
      break;
    }
    // Add returns before calling Make for these kinds; otherwise w would still be null at
    // setObjectName.
    case K::kColumn:
    case K::kRow:
    case K::kGrid:
    case K::kStretch:
      break;
  }
  w->setObjectName(name);
  Dress(w, look);
  return w;
}

QWidget* ManualControlBuilder::Add(const char* name, ManualControlKind kind, const char* in, const ManualPlace& at,
                                   const ManualText& text, const ManualLook& look) {
  using K = ManualControlKind;
  QLayout* container = Container(in);
  // Containers are grids or boxes only, so exactly one of the two pointers is set, and each else
  // branch below can rely on box.
  auto* grid = qobject_cast<QGridLayout*>(container);
  auto* box = qobject_cast<QBoxLayout*>(container);
  if (IsLayout(kind)) {
    if (kind == K::kStretch) {
      // In a grid the stretch belongs to the whole row at.row; in a box it is an item at the
      // current end, so its place in the table counts.
      if (grid != nullptr) grid->setRowStretch(at.row, at.stretch);
      else box->addStretch(at.stretch);
      return nullptr;
    }
    QLayout* l = kind == K::kColumn ? static_cast<QLayout*>(new QVBoxLayout)
                 : kind == K::kRow  ? static_cast<QLayout*>(new QHBoxLayout)
                                    : static_cast<QLayout*>(new QGridLayout);
    // Registered under the row's name so that later rows can name it as their container.
    layouts_[name] = l;
    if (grid != nullptr) grid->addLayout(l, at.row, at.column, at.rowSpan, at.columnSpan, at.align);
    else box->addLayout(l, at.stretch);
    return nullptr;
  }
  QWidget* w = Make(name, kind, text, look);
  // Only the window and frames are in frames_. A loose row naming a bare column, row or grid would
  // make at() throw.
  if (at.loose) w->setParent(frames_.at(in));
  else if (grid != nullptr) grid->addWidget(w, at.row, at.column, at.rowSpan, at.columnSpan, at.align);
  else box->addWidget(w, at.stretch, at.align);
  return w;
}

void UpperCaseTypedBlocks(QLineEdit* line, QObject* context) {
  // textEdited reports only the user's changes, so the setText below does not start this handler
  // again. The connection ends with context or line, whichever goes first.
  QObject::connect(line, &QLineEdit::textEdited, context, [line](const QString& text) {
    if (text.isEmpty() || gManualBusy != 0 || gZarnJogKey != 0) return;
    const QString cased = QString::fromStdString(ManualBlockCase(text.toStdString()));
    // Leaving unchanged text alone matters because setText clears the undo history.
    if (cased == text) return;
    // setText moves the caret to the end; without restoring it, typing at position 3 of a longer
    // block would continue behind its last character.
    const int caret = line->cursorPosition();
    line->setText(cased);
    line->setCursorPosition(caret);
  });
}

// Reached when As finds another class than the member or handler needs, for example a kLabel row
// connected as a button. A null control comes from a layout or stretch row, for which Add returns
// nullptr.
void ManualControlKindFault(const QWidget* control) {
  qFatal("manual control table: \"%s\" is a %s, not what its row keeps or connects",
         control != nullptr ? qPrintable(control->objectName()) : "(a layout)",
         control != nullptr ? control->metaObject()->className() : "layout");
}
