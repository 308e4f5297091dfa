/*
 * Measures two times from presses and releases of the space bar, or replays two entered times. The
 * event filter catches the keys and passes them with clock times to measurement_, whose states
 * decide which output switches go out. Those switches and the test run share one queue, pending_,
 * from which Pump hands a single job at a time to the machine thread. Completion callbacks pop the
 * queue, unlock the controls after a test and start the next job. Closing is refused until
 * measurement, test and queue have all finished.
 */
#include "machine/ui/frm_test_dispense.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <memory>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/machine_thread.h"

namespace {

constexpr int kRetryMs = 10;  // another job held the link

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A steady clock does not jump when the system time is set, so differences between two readings
// stay valid as durations.
int64_t SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

frmTestDispense::frmTestDispense(ZarnMachineThread& machine, QWidget* owner)
    : QDialog(owner), clock(SteadyMs), machine_(machine) {
  setObjectName("frmTestDispense");
  setWindowTitle(Q(LoadResText(texts::kDispensing)));
  auto* layout = new QVBoxLayout(this);
  Option1[0] = new QRadioButton(Q(LoadResText(texts::kMeasureMode)), this);
  Option1[1] = new QRadioButton(Q(LoadResText(texts::kTestMode)), this);
  auto* grid = new QGridLayout;
  const int labels[2] = {texts::kDispense, texts::kSuction};
  for (int i = 0; i < 2; ++i) {
    const auto n = static_cast<size_t>(i);
    Option1[n]->setObjectName(QString("Option1(%1)").arg(i));
    layout->addWidget(Option1[n]);
    Label1[n] = new QLabel(Q(LoadResText(labels[i])), this);
    silgEdit1[n] = new QSpinBox(this);
    silgEdit1[n]->setObjectName(QString("silgEdit1(%1)").arg(i));
    silgEdit1[n]->setRange(0, kMaxDispenseTicks);
    lblUnit[n] = new QLabel(Q(LoadResText(texts::kTimes55MsUnit)), this);
    grid->addWidget(Label1[n], i, 0);
    grid->addWidget(silgEdit1[n], i, 1);
    grid->addWidget(lblUnit[n], i, 2);
  }
  layout->addLayout(grid);
  lblHinweis = new QLabel(this);
  lblHinweis->setObjectName("lblHinweis");
  lblHinweis->setWordWrap(true);
  layout->addWidget(lblHinweis);
  cmdTest = new QPushButton(Q(LoadResText(texts::kTest)), this);
  cmdExit = new QPushButton(Q(LoadResText(texts::kQuit)), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdTest);
  buttons->addStretch();
  buttons->addWidget(cmdExit);
  layout->addLayout(buttons);
  Timer1 = new QTimer(this);
  Timer1->setSingleShot(true);
  Timer1->setInterval(kDispenseLockMs);
  connect(Timer1, &QTimer::timeout, this, &frmTestDispense::Timer1_Timer);
  connect(Option1[0], &QRadioButton::clicked, this, [this] { Option1_Click(0); });
  connect(Option1[1], &QRadioButton::clicked, this, [this] { Option1_Click(1); });
  connect(cmdTest, &QPushButton::clicked, this, &frmTestDispense::cmdTest_Click);
  connect(cmdExit, &QPushButton::clicked, this, &frmTestDispense::cmdExit_Click);
  // The space bar must reach the window before a focused button or option.
  installEventFilter(this);
  // Must come after all controls are built, because only widgets existing now are found. The
  // search is recursive, so the line edit inside each spin box gets the filter too.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

  // setChecked does not emit clicked, so Option1_Click does not run here and the matching enabled
  // states are set by hand.
  Option1[0]->setChecked(true);
  silgEdit1[0]->setEnabled(false);
  silgEdit1[1]->setEnabled(false);
  cmdTest->setEnabled(false);
}

void frmTestDispense::SetControlsEnabled(bool options, bool test, bool exit, bool fields) {
  Option1[0]->setEnabled(options);
  Option1[1]->setEnabled(options);
  cmdTest->setEnabled(test);
  cmdExit->setEnabled(exit);
  silgEdit1[0]->setEnabled(fields);
  silgEdit1[1]->setEnabled(fields);
}

void frmTestDispense::Option1_Click(int index) {
  if (measurement_.busy()) return;
  testMode = index == 1 ? -1 : 0;
  cmdTest->setEnabled(testMode != 0);
  silgEdit1[0]->setEnabled(testMode != 0);
  silgEdit1[1]->setEnabled(testMode != 0);
}

void frmTestDispense::ShowCapped() {
  lblHinweis->setText(measurement_.capped ? Q(LoadResText(texts::kTimeCapped)) : QString());
}

// Comparing the state before and after Press tells which step the press made. From 0 to 1 the
// measurement starts and the controls lock; from 2 to 3 it ends, the suction time is shown and the
// lock timer starts. A press that makes neither step leaves the controls alone.
void frmTestDispense::SpaceDown() {
  if (testMode || testRunning_) return;
  const int16_t before = measurement_.state();
  Send(measurement_.Press(clock()));
  if (before == 0 && measurement_.state() == 1) {
    lblHinweis->clear();
    SetControlsEnabled(false, false, false, false);
  } else if (before == 2 && measurement_.state() == 3) {
    Timer1->start();
    silgEdit1[1]->setValue(measurement_.suctionTicks);
    ShowCapped();
    // The test button opens although testMode is still 0, so the times just measured can be
    // replayed without changing the option.
    SetControlsEnabled(true, true, true, false);
  }
  Option1[0]->setChecked(true);
}

void frmTestDispense::SpaceUp() {
  // Only the release that ends state 1 counts. The release after the second press finds state 3,
  // for example, and is dropped here.
  if (testMode || testRunning_ || measurement_.state() != 1) return;
  Send(measurement_.Release(clock()));
  silgEdit1[0]->setValue(measurement_.dispenseTicks);
  ShowCapped();
  Option1[0]->setChecked(true);
}

void frmTestDispense::Timer1_Timer() {
  measurement_.LockElapsed();
  Timer1->stop();
}

void frmTestDispense::cmdTest_Click() {
  if (Busy()) return;
  testRunning_ = true;
  SetControlsEnabled(false, false, false, false);
  // The fields are read here, before queueing, because widgets may be used only on the GUI thread.
  const auto dispense = static_cast<int16_t>(silgEdit1[0]->value());
  const auto suction = static_cast<int16_t>(silgEdit1[1]->value());
  ZarnMachineThread* machine = &machine_;
  stop_ = std::make_shared<DispenseTestStop>([machine] { machine->RequestStop(); });
  // The job holds its own share of the stop object, so it stays valid for the job even after stop_
  // is reset or the dialog is gone.
  auto stop = stop_;
  Queue(
      [dispense, suction, stop]() -> int16_t {
        RunZarnDispenseTest(dispense, suction, *stop);
        return 0;
      },
      [this] {
        testRunning_ = false;
        stop_.reset();
        SetControlsEnabled(true, true, true, true);
      });
}

// close() leads to closeEvent, so the button is bound by the same busy check as the window frame.
void frmTestDispense::cmdExit_Click() { close(); }

void frmTestDispense::Send(const std::vector<DispenseSwitch>& switches) {
  for (const DispenseSwitch& s : switches)
    Queue([s]() -> int16_t {
      int16_t err = 0;
      SendZarnDispenseSwitch(s, err);
      return err;
    });
}

void frmTestDispense::Queue(std::function<int16_t()> job, std::function<void()> after) {
  pending_.push_back({std::move(job), std::move(after)});
  Pump();
}

// The front entry stays in the queue while its job runs and leaves it only on completion. A job
// that was not taken is therefore still first at the next try, which keeps the switches in order.
void frmTestDispense::Pump() {
  if (jobRunning_ || pending_.empty()) return;
  jobRunning_ = true;
  // The guarded pointer becomes null when the dialog is destroyed, so a late completion does
  // nothing.
  QPointer<frmTestDispense> self(this);
  const int16_t taken = machine_.StartJob(pending_.front().job, [self](int16_t) {
    if (self == nullptr) return;
    Pending done = std::move(self->pending_.front());
    self->pending_.pop_front();
    // Cleared before the callback runs, so a callback that queues more work can start it at once;
    // the Pump below then returns early.
    self->jobRunning_ = false;
    if (done.after) done.after();
    self->Pump();
  });
  if (taken != 0) {
    // Another job holds the link; the switch waits its turn, never dropped.
    jobRunning_ = false;
    QTimer::singleShot(kRetryMs, this, [this] { Pump(); });
  }
}

// Returning true keeps the event from the focused control. Auto-repeats of the space bar are
// swallowed as well, or a held key would operate a focused button. In test mode the space bar goes
// on to the controls as usual.
bool frmTestDispense::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type t = event->type();
  if (t == QEvent::KeyPress || t == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (testRunning_) {
      // A key ends the running wait of the test, as in a program run.
      if (t == QEvent::KeyPress && !key->isAutoRepeat() && stop_) stop_->Request();
      return true;
    }
    if (key->key() == Qt::Key_Space && !testMode) {
      if (!key->isAutoRepeat()) {
        if (t == QEvent::KeyPress) SpaceDown();
        else SpaceUp();
      }
      return true;
    }
  } else if (t == QEvent::MouseButtonPress && testRunning_) {
    if (stop_) stop_->Request();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

bool frmTestDispense::event(QEvent* event) {
  if (event->type() == QEvent::WindowDeactivate) {
    // Read before KeyboardLost, which may end the measurement. Without a measurement the controls
    // stay as they are, so those locked by a test run remain locked.
    const bool wasBusy = measurement_.busy() != 0;
    Send(measurement_.KeyboardLost());
    if (wasBusy) SetControlsEnabled(true, testMode != 0, true, testMode != 0);
  }
  return QDialog::event(event);
}

void frmTestDispense::closeEvent(QCloseEvent* event) {
  // Working() also covers switches still queued after a measurement has ended, such as those sent
  // when the keyboard was lost.
  if (Busy() || Working()) {
    event->ignore();
    return;
  }
  Timer1->stop();
  event->accept();
}
