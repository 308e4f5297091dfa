#include "machine/ui/frm_show_din.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <map>
#include <memory>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/machine_thread.h"
#include "machine/settings_names.h"

namespace {

constexpr int kPollMs = 500;

QString Q(const std::string& s) { return QString::fromStdString(s); }

std::string Indexed(const char* name, int index) { return std::string(name) + "(" + std::to_string(index) + ")"; }

}  // namespace

InputTestWindow::InputTestWindow(ZarnMachineThread& machine, ZarnInputWindow kind, int32_t flags, QWidget* owner)
    : QDialog(owner), machine_(machine), kind_(kind), flags_(flags) {
  setObjectName(ZarnInputWindowName(kind));
  setWindowTitle(Q(LoadResText(texts::kInputTestCaption)));
  auto* layout = new QVBoxLayout(this);
  auto* frames = new QGridLayout;
  layout->addLayout(frames);
  const std::vector<ZarnInputFrame> table = ZarnInputFrames(kind, flags, gInputNames);
  int innerFrames = 0;
  for (size_t f = 0; f < table.size(); ++f) {
    const ZarnInputFrame& frame = table[f];
    auto* box = new QGroupBox(Q(frame.caption), this);
    box->setObjectName(Q(Indexed("Frame1", static_cast<int>(f))));
    box->setEnabled(frame.enabled);
    frames->addWidget(box, static_cast<int>(f) / 3, static_cast<int>(f) % 3, Qt::AlignTop);
    Frame1.push_back(box);
    auto* grid = new QGridLayout(box);
    int row = 0;
    for (size_t c = 0; c < frame.columnTitles.size(); ++c) {
      auto* title = new QLabel(Q(frame.columnTitles[c]), box);
      title->setObjectName(Q("Label" + std::to_string(c + 1)));
      grid->addWidget(title, 0, static_cast<int>(c));
      row = 1;
    }
    std::map<std::string, QGridLayout*> inner;
    for (size_t i = 0; i < frame.boxes.size(); ++i) {
      const ZarnInputBox& b = frame.boxes[i];
      QWidget* parent = box;
      QGridLayout* into = grid;
      int r = row + static_cast<int>(i) / frame.columns;
      int col = static_cast<int>(i) % frame.columns;
      if (!b.subFrame.empty()) {
        auto it = inner.find(b.subFrame);
        if (it == inner.end()) {
          auto* sub = new QGroupBox(Q(b.subFrame), box);
          sub->setObjectName(Q(Indexed("Frame2", innerFrames++)));
          // The inner frames two by two.
          const int k = static_cast<int>(inner.size());
          grid->addWidget(sub, row + k / 2, k % 2);
          it = inner.emplace(b.subFrame, new QGridLayout(sub)).first;
        }
        into = it->second;
        parent = into->parentWidget();
        r = into->count();
        col = 0;
      }
      auto* check = new QCheckBox(Q(b.caption), parent);
      check->setObjectName(Q(Indexed(("Check" + std::to_string(b.group)).c_str(), b.index)));
      check->setEnabled(b.enabled);
      check->setChecked(false);
      into->addWidget(check, r, col);
      Check[static_cast<size_t>(b.group - 1)].push_back(check);
      boxes_.push_back(b);
      boxWidgets_.push_back(check);
    }
  }
  Command1 = new QPushButton(Q(LoadResText(texts::kQuit)), this);
  Command1->setObjectName("Command1");
  Command1->setEnabled(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  layout->addLayout(buttons);
  connect(Command1, &QPushButton::clicked, this, &InputTestWindow::Command1_Click);
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(kPollMs);
  connect(Timer1, &QTimer::timeout, this, &InputTestWindow::Timer1_Timer);
  Timer1->start();
}

void InputTestWindow::ShowBytes(const ZarnInputBytes& bytes) {
  for (size_t i = 0; i < boxes_.size(); ++i) {
    bool ticked = false;
    if (ZarnInputTicked(boxes_[i], bytes, ticked)) boxWidgets_[i]->setChecked(ticked);
  }
}

void InputTestWindow::Timer1_Timer() {
  if (polling_) return;  // the last poll still waits for its replies
  polling_ = true;
  Command1->setEnabled(false);
  setCursor(Qt::WaitCursor);
  auto bytes = std::make_shared<ZarnInputBytes>(NoZarnInputBytes());
  const ZarnInputWindow kind = kind_;
  const int32_t flags = flags_;
  QPointer<InputTestWindow> self(this);
  const int16_t taken = machine_.StartJob(
      [bytes, kind, flags]() -> int16_t {
        int16_t err = 0;
        ReadZarnInputTest(kind, flags, *bytes, err);
        return err;
      },
      [self, bytes](int16_t) {
        if (self == nullptr) return;
        self->ShowBytes(*bytes);
        self->EndPoll();
      });
  // Another job holds the link: this tick reads nothing.
  if (taken != 0) EndPoll();
}

void InputTestWindow::EndPoll() {
  polling_ = false;
  Command1->setEnabled(true);
  unsetCursor();
}

void InputTestWindow::Command1_Click() {
  Timer1->stop();
  close();
}

void InputTestWindow::closeEvent(QCloseEvent* event) {
  if (polling_) {
    event->ignore();
    return;
  }
  Timer1->stop();
  unsetCursor();
  event->accept();
}

InputTestWindow* OpenZarnInputTest(ZarnMachineThread& machine, ZarnInputWindow kind, int32_t flags, QWidget* owner) {
  InputTestWindow* w = nullptr;
  switch (kind) {
    case ZarnInputWindow::kShowDIN3: w = new frmShowDIN3(machine, flags, owner); break;
    case ZarnInputWindow::kShowDIN2: w = new frmShowDIN2(machine, flags, owner); break;
    default: w = new frmShowDIN(machine, flags, owner); break;
  }
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->setWindowModality(Qt::ApplicationModal);
  w->show();
  return w;
}
