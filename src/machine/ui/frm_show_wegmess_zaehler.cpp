// The measuring-system counter windows.
#include "machine/ui/frm_show_wegmess_zaehler.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/machine_thread.h"

namespace {

constexpr int kTickMs = 2500;
constexpr const char* kAxes[3] = {"X", "Y", "Z"};

QString Q(const std::string& s) { return QString::fromStdString(s); }

QLabel* Named(QWidget* parent, const std::string& name, const std::string& text = {}) {
  auto* l = new QLabel(Q(text), parent);
  l->setObjectName(Q(name));
  return l;
}

// One frame of three rows: axis letter, value in counts, "Impulse", value in
// mm, "mm". firstUnit numbers the unit labels Label1 / Label2.
QGroupBox* Frame(QWidget* parent, const char* name, int caption, int letterIndex, int firstUnit, const char* suffix,
                 std::array<QLabel*, 3>& counts, std::array<QLabel*, 3>& mm) {
  auto* box = new QGroupBox(Q(LoadResText(caption)), parent);
  box->setObjectName(name);
  auto* grid = new QGridLayout(box);
  for (int a = 0; a < 3; ++a) {
    const std::string axis = kAxes[a];
    grid->addWidget(Named(box, "lblMeasure" + axis + "(" + std::to_string(letterIndex) + ")", axis), a, 0);
    counts[static_cast<size_t>(a)] = Named(box, "lblCounterMeasure" + axis + suffix, "0");
    grid->addWidget(counts[static_cast<size_t>(a)], a, 1);
    grid->addWidget(Named(box, "Label1(" + std::to_string(firstUnit + a) + ")", LoadResText(texts::kPulses)), a, 2);
    mm[static_cast<size_t>(a)] = Named(box, "lbl" + axis + suffix, "0");
    grid->addWidget(mm[static_cast<size_t>(a)], a, 3);
    grid->addWidget(Named(box, "Label2(" + std::to_string(firstUnit + a) + ")", LoadResText(texts::kInfoMm)), a, 4);
  }
  return box;
}

// Command 79 on the machine thread; the flag goes down as it is sent, whatever
// the controller answers (its errors are ignored).
ZarnMachineThread::Job CountingOffJob(std::shared_ptr<std::atomic<bool>> counting) {
  return [counting]() -> int16_t {
    *counting = false;
    int16_t err = 0;
    CloseWegmessIdleCounters(err);
    return err;
  };
}

}  // namespace

WegmessCounterWindow::WegmessCounterWindow(ZarnMachineThread& machine, bool withMotors, QWidget* owner)
    : QDialog(owner), machine_(machine), withMotors_(withMotors) {
  setObjectName(withMotors ? "frmShowWegmessZaehler" : "frmShowWegmessZaehler_ohneMotor");
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  lblWegmessHinweis = Named(this, "lblWegmessHinweis");
  layout->addWidget(lblWegmessHinweis);
  Frame2 = Frame(this, "Frame2", texts::kActualValues, 1, 0, "", lblCounterMeasure, lblMeasured);
  layout->addWidget(Frame2);
  if (withMotors) {
    Frame1 = Frame(this, "Frame1", texts::kSetValues, 0, 3, "Soll", lblCounterMeasureSoll, lblSoll);
    layout->addWidget(Frame1);
  }
  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  layout->addWidget(Command1);
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(kTickMs);
  connect(Timer1, &QTimer::timeout, this, &WegmessCounterWindow::Timer1_Timer);
  connect(Command1, &QPushButton::clicked, this, &WegmessCounterWindow::Command1_Click);
  Form_Load();
}

void WegmessCounterWindow::Form_Load() {
  setWindowTitle(Q(LoadResText(texts::kPositionEncoderCaption)));
  lblWegmessHinweis->setText(Q(LoadResText(texts::kEncoderCountsHint)));
  Command1->setText(Q(LoadResText(texts::kQuit)));
  Command1->setEnabled(true);
}

void WegmessCounterWindow::Read(std::function<void(bool complete)> after) {
  auto readout = std::make_shared<ZarnEncoderReadout>();
  const bool withMotors = withMotors_;
  auto counting = counting_;
  QPointer<WegmessCounterWindow> self(this);
  const int16_t taken = machine_.StartJob(
      [readout, withMotors, counting]() -> int16_t {
        int16_t err = 0;
        if (withMotors) {
          ReadWegmessCounters(*readout, err);
        } else {
          bool echoed = false;
          ReadWegmessIdleCounters(*readout, err, echoed);
          if (echoed) *counting = true;
        }
        return err;
      },
      [self, readout, after](int16_t) {
        if (self == nullptr) return;
        self->jobRunning_ = false;
        if (readout->complete) self->ShowReading(*readout);
        after(readout->complete);
      });
  // A machine busy with another job: no reading this time.
  if (taken != 0) {
    after(false);
    return;
  }
  jobRunning_ = true;
}

void WegmessCounterWindow::SwitchCountingOff(std::function<void()> then) {
  QPointer<WegmessCounterWindow> self(this);
  const int16_t taken = machine_.StartJob(CountingOffJob(counting_), [self, then](int16_t) {
    if (self == nullptr) return;
    self->jobRunning_ = false;
    then();
  });
  if (taken == 0) {
    jobRunning_ = true;
    return;
  }
  // Another job holds the link for a moment: 79 goes once it is free.
  constexpr int kOffTries = 100;
  constexpr int kOffRetryMs = 50;
  if (++offTries_ < kOffTries) {
    QTimer::singleShot(kOffRetryMs, this, [this, then] { SwitchCountingOff(then); });
    return;
  }
  then();
}

void WegmessCounterWindow::Open(Opened opened) {
  if (QWidget* owner = parentWidget()) owner->installEventFilter(this);
  Read([this, opened](bool complete) {
    if (ownerGone_) complete = false;
    if (opened) opened(complete);
    if (!complete) {
      // Not shown: a controller that took 78 stops counting all the same.
      if (*counting_) SwitchCountingOff([this] { deleteLater(); });
      else deleteLater();
      return;
    }
    Timer1->start();
    show();
  });
}

void WegmessCounterWindow::ShowReading(const ZarnEncoderReadout& readout) {
  const WegmessCounterTexts t = WegmessCounterLabels(readout, !withMotors_);
  for (size_t a = 0; a < 3; ++a) {
    lblCounterMeasure[a]->setText(Q(t.counts[a]));
    lblMeasured[a]->setText(Q(t.measured[a]));
    if (!withMotors_) continue;
    lblCounterMeasureSoll[a]->setText(Q(t.expected[a]));
    lblSoll[a]->setText(Q(t.target[a]));
  }
}

void WegmessCounterWindow::Timer1_Timer() {
  if (closing_ || jobRunning_) return;  // the last reading still runs
  Command1->setEnabled(false);
  setCursor(Qt::WaitCursor);
  Read([this](bool) { EndTick(); });
}

void WegmessCounterWindow::EndTick() {
  Command1->setEnabled(true);
  unsetCursor();
  if (closeAfterTick_) {
    closeAfterTick_ = false;
    close();
  }
}

void WegmessCounterWindow::Command1_Click() { close(); }

bool WegmessCounterWindow::eventFilter(QObject* watched, QEvent* event) {
  // The owner closing or hiding takes the window with it; a minimised owner
  // (a spontaneous hide) does not.
  if (watched == parentWidget() && event->type() == QEvent::Hide && !event->spontaneous()) {
    if (isVisible()) close();
    else ownerGone_ = true;
  }
  return QDialog::eventFilter(watched, event);
}

void WegmessCounterWindow::closeEvent(QCloseEvent* event) {
  // A close in the middle of a tick waits for its reading, never nests in it.
  if (!closing_ && isVisible() && jobRunning_) {
    closeAfterTick_ = true;
    event->ignore();
    return;
  }
  Timer1->stop();
  if (closing_ || !*counting_) {
    if (closing_) event->ignore();  // 79 is under way; it closes the window
    else event->accept();
    return;
  }
  closing_ = true;
  Command1->setEnabled(false);
  SwitchCountingOff([this] {
    closing_ = false;
    *counting_ = false;  // sent or given up
    close();
  });
  event->ignore();
}

WegmessCounterWindow::~WegmessCounterWindow() {
  if (withMotors_ || (!jobRunning_ && !*counting_)) return;
  // Gone with its owner or at the program's end, where no event turn
  // follows: the running job ends, then 79 goes before the window does.
  constexpr int kWaitMs = 3000;
  if (!machine_.WaitUntilIdle(kWaitMs) || !*counting_) return;
  if (machine_.StartJob(CountingOffJob(counting_)) == 0) machine_.WaitUntilIdle(kWaitMs);
}
