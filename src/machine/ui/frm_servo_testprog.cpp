#include "machine/ui/frm_servo_testprog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "machine/diagnostics/servo_test.h"
#include "machine/link/outputs.h"
#include "machine/machine_thread.h"

namespace {
QGroupBox* Frame(QWidget* parent, const char* name, const char* caption, QVBoxLayout* into) {
  auto* f = new QGroupBox(QString::fromUtf8(caption), parent);
  f->setObjectName(name);
  into->addWidget(f);
  return f;
}
}  // namespace

frmServoTestprog::frmServoTestprog(ZarnMachineThread& machine, QWidget* owner) : QDialog(owner), machine_(machine) {
  setObjectName("frmServoTestprog");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8("Test-/ Prüfprogramme High Power C-Achse"));
  auto* layout = new QVBoxLayout(this);
  QGroupBox* servo = Frame(this, "fraServoAnAus", "ServoAnAus", layout);
  auto* servoLayout = new QVBoxLayout(servo);
  ssckServoAnAus = new QCheckBox("Servo an /aus", servo);
  Command1 = new QPushButton("Befehl senden", servo);
  servoLayout->addWidget(ssckServoAnAus);
  servoLayout->addWidget(Command1);
  QGroupBox* reset = Frame(this, "Frame1", "Reset", layout);
  auto* resetLayout = new QVBoxLayout(reset);
  Command2 = new QPushButton("Reset  High Power C-Achse", reset);
  resetLayout->addWidget(Command2);
  QGroupBox* alarm = Frame(this, "Frame2", "Alarm", layout);
  auto* alarmLayout = new QVBoxLayout(alarm);
  Command4 = new QPushButton("Hole Alarm", alarm);
  Label1 = new QLabel("Alarm = ", alarm);
  Label1->setObjectName("Label1");
  alarmLayout->addWidget(Command4);
  alarmLayout->addWidget(Label1);
  QGroupBox* output = Frame(this, "Frame3", "ResetAnAus", layout);
  auto* outputLayout = new QVBoxLayout(output);
  SSCheck1 = new QCheckBox("Reset an /aus", output);
  Command5 = new QPushButton("Befehl senden", output);
  outputLayout->addWidget(SSCheck1);
  outputLayout->addWidget(Command5);
  Command3 = new QPushButton("Beenden", this);
  layout->addWidget(Command3);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
}

void frmServoTestprog::SetButtonsEnabled(bool on) {
  for (QPushButton* b : {Command1, Command2, Command3, Command4, Command5}) b->setEnabled(on);
}

void frmServoTestprog::Run(std::function<int16_t()> job, std::function<void(int16_t)> shown) {
  if (running_) return;
  running_ = true;
  SetButtonsEnabled(false);
  QPointer<frmServoTestprog> self(this);
  const int16_t taken = machine_.StartJob(std::move(job), [self, shown](int16_t result) {
    if (self == nullptr) return;
    self->running_ = false;
    self->SetButtonsEnabled(true);
    if (shown) shown(result);
  });
  if (taken != 0) {  // another job holds the link: nothing was sent
    running_ = false;
    SetButtonsEnabled(true);
  }
}

void frmServoTestprog::Command1_Click() {
  const int16_t on = ssckServoAnAus->isChecked() ? 1 : 0;
  Run([on]() -> int16_t {
    int16_t err = 0;
    SwitchZarnCAxisServo(on, err);
    return err;
  });
}

void frmServoTestprog::Command2_Click() {
  Run([]() -> int16_t {
    int16_t err = 0;
    ResetZarnCAxisServo(err);
    return err;
  });
}

void frmServoTestprog::Command3_Click() { close(); }

void frmServoTestprog::Command4_Click() {
  // The byte crosses threads: the job writes it before its result is posted.
  auto alarm = std::make_shared<int16_t>(-1);
  Run(
      [alarm]() -> int16_t {
        int16_t err = 0;
        uint8_t b = 0;
        if (ReadZarnCAxisAlarm(b, err)) *alarm = b;
        return err;
      },
      [this, alarm](int16_t) {
        if (*alarm >= 0) Label1->setText(QString::fromStdString(ZarnCAxisAlarmText(static_cast<uint8_t>(*alarm))));
      });
}

void frmServoTestprog::Command5_Click() {
  const int16_t on = SSCheck1->isChecked() ? 1 : 0;
  Run([on]() -> int16_t {
    int16_t err = 0;
    SendZarnResetOutput(on, err);
    return err;
  });
}

void frmServoTestprog::closeEvent(QCloseEvent* event) {
  if (running_) event->ignore();
  else QDialog::closeEvent(event);
}
