// The layouts of both manual-control windows, built from their tables:
// every row makes one control of its kind under its own name, and shown at
// its size, on a mill and on a lathe, with the message frame and without,
// no control lies outside its frame or the window and no two controls of a
// frame meet (but a frame drawn over another, and its controls).
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/mode_state.h"
#include "live_manual_window.h"
#include "machine/ui/frm_zarn_hand.h"

namespace {

using live_window::Pump;
using live_window::PumpUntil;

std::string Rect(const QRect& r) {
  return QString("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// The class a row's kind makes; nullptr for the layouts, which make none.
const QMetaObject* ClassOf(ManualControlKind kind) {
  using K = ManualControlKind;
  switch (kind) {
    case K::kColumn:
    case K::kRow:
    case K::kGrid:
    case K::kStretch:
      return nullptr;
    case K::kFrame:
    case K::kFrameRow:
      return &QGroupBox::staticMetaObject;
    case K::kButton:
    case K::kToggle:
      return &QPushButton::staticMetaObject;
    case K::kLabel:
      return &QLabel::staticMetaObject;
    case K::kLine:
    case K::kBox:
      return &QFrame::staticMetaObject;
    case K::kTextBox:
      return &QLineEdit::staticMetaObject;
    case K::kList:
      return &QListWidget::staticMetaObject;
    case K::kCheck:
      return &QCheckBox::staticMetaObject;
    case K::kOption:
      return &QRadioButton::staticMetaObject;
    case K::kField:
      return &QDoubleSpinBox::staticMetaObject;
    case K::kCommandLine:
      return &QComboBox::staticMetaObject;
  }
  return nullptr;
}

// Every row's control once, of its kind's class, in the frame its row names.
template <class W>
std::vector<std::string> TableFaults(W& window) {
  std::vector<std::string> faults;
  std::map<std::string, std::string> frameOf;  // a layout row: the frame it stands in
  for (const ManualControl<W>& r : W::ControlTable()) {
    const std::string name = r.name;
    const std::string in = r.in;
    const std::string frame = frameOf.count(in) != 0 ? frameOf[in] : in;
    const QMetaObject* kind = ClassOf(r.kind);
    if (kind == nullptr) {
      if (!name.empty()) frameOf[name] = frame;
      continue;
    }
    const auto found = window.template findChildren<QWidget*>(QString::fromStdString(name));
    if (found.size() != 1) {
      faults.push_back(name + " is made " + std::to_string(found.size()) + " times");
      continue;
    }
    QWidget* w = found.front();
    if (w->metaObject() != kind)
      faults.push_back(name + " is a " + w->metaObject()->className() + ", its row a " + kind->className());
    const QWidget* parent = w->parentWidget();
    const std::string parentName = parent == &window ? "" : parent->objectName().toStdString();
    if (parentName != frame) faults.push_back(name + " stands in \"" + parentName + "\", its row in \"" + frame + "\"");
  }
  return faults;
}

// The named rows whose control is drawn over its neighbours.
template <class W>
std::set<QString> Overlays() {
  std::set<QString> names;
  for (const ManualControl<W>& r : W::ControlTable())
    if (r.look.fill) names.insert(r.name);
  return names;
}

// The visible controls of the table: inside their frame and the window,
// and none meeting another of its frame (an overlay and what it covers
// aside).
template <class W>
std::vector<std::string> PlaceFaults(W& window, const std::string& state) {
  std::vector<std::string> faults;
  const std::set<QString> overlays = Overlays<W>();
  std::vector<QWidget*> shown;
  for (const ManualControl<W>& r : W::ControlTable()) {
    if (ClassOf(r.kind) == nullptr) continue;
    QWidget* w = window.template findChild<QWidget*>(r.name);
    if (w != nullptr && w->isVisibleTo(&window)) shown.push_back(w);
  }
  const QRect inWindow = window.rect();
  for (QWidget* w : shown) {
    const std::string name = state + ": " + w->objectName().toStdString();
    const QRect box = w->geometry();
    const QWidget* parent = w->parentWidget();
    // A drawing without room draws nothing; a control without room cannot be used.
    if (box.isEmpty() && w->metaObject() != &QFrame::staticMetaObject)
      faults.push_back(name + " has no room " + Rect(box));
    if (!parent->rect().contains(box))
      faults.push_back(name + " " + Rect(box) + " lies outside " + parent->objectName().toStdString() + " " +
                       Rect(parent->rect()));
    const QRect whole(w->mapTo(&window, QPoint(0, 0)), w->size());
    if (!inWindow.contains(whole)) faults.push_back(name + " " + Rect(whole) + " lies outside the window");
    for (QWidget* other : shown) {
      if (other <= w || other->parentWidget() != parent) continue;
      if (overlays.count(w->objectName()) != 0 || overlays.count(other->objectName()) != 0) continue;
      if (box.intersects(other->geometry()))
        faults.push_back(name + " " + Rect(box) + " meets " + other->objectName().toStdString() + " " +
                         Rect(other->geometry()));
    }
  }
  return faults;
}

std::string JoinedFaults(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

class ManualWindowLayoutTest : public LiveManualWindowTest {
 protected:
  // The older window goes before the live one, once no job of its session
  // is left to call it.
  void CloseOlder() {
    if (!older) return;
    window->StopIdleLoop();
    PumpUntil([&] { return !window->Jobs().IdleRunning() && !window->Jobs().CommandPending(); }, 3000);
    older.reset();
    gManualControlOpen = 0;
  }
  void TearDown() override {
    if (window) CloseOlder();
    gMachineIsLathe = 0;
    LiveManualWindowTest::TearDown();
  }
  std::unique_ptr<frmZarnHand> older;
};

TEST_F(ManualWindowLayoutTest, EveryRowMakesOneControlOfItsKindInItsFrame) {
  older = std::make_unique<frmZarnHand>(*window, keys);
  EXPECT_TRUE(TableFaults(*window).empty()) << JoinedFaults(TableFaults(*window));
  EXPECT_TRUE(TableFaults(*older).empty()) << JoinedFaults(TableFaults(*older));
  // The spindle and C positions the link writes by name.
  for (const char* name : {"lblUKoord", "lblCKoord"})
    EXPECT_NE(window->findChild<QLabel*>(name), nullptr) << name;
}

TEST_F(ManualWindowLayoutTest, TheLiveWindowsControlsStayInsideAndApart) {
  std::vector<std::string> faults;
  for (const int16_t lathe : {int16_t{0}, int16_t{-1}}) {
    const std::string kind = lathe != 0 ? "lathe" : "mill";
    gMachineIsLathe = lathe;
    if (lathe == 0) Open();
    else {
      window->show();
      Pump(20);
    }
    for (const std::string& f : PlaceFaults(*window, kind)) faults.push_back(f);
    window->ShowMachineMessage(6);
    Pump(20);
    for (const std::string& f : PlaceFaults(*window, kind + " with a message")) faults.push_back(f);
    window->HideMachineMessage();
    window->resize(window->minimumSizeHint());
    Pump(20);
    for (const std::string& f : PlaceFaults(*window, kind + " at its least size")) faults.push_back(f);
  }
  EXPECT_TRUE(faults.empty()) << JoinedFaults(faults);
}

TEST_F(ManualWindowLayoutTest, TheOlderWindowsControlsStayInsideAndApart) {
  std::vector<std::string> faults;
  for (const int16_t lathe : {int16_t{0}, int16_t{-1}}) {
    const std::string kind = lathe != 0 ? "lathe" : "mill";
    gMachineIsLathe = lathe;
    older = std::make_unique<frmZarnHand>(*window, keys);
    older->show();
    older->activateWindow();
    // The first activation lays the window out for the machine.
    ASSERT_TRUE(PumpUntil([&] { return older->isActiveWindow() && gManualControlOpen == 1; }));
    Pump(20);
    for (const std::string& f : PlaceFaults(*older, kind)) faults.push_back(f);
    older->resize(older->minimumSizeHint());
    Pump(20);
    for (const std::string& f : PlaceFaults(*older, kind + " at its least size")) faults.push_back(f);
    CloseOlder();
  }
  EXPECT_TRUE(faults.empty()) << JoinedFaults(faults);
}

}  // namespace
