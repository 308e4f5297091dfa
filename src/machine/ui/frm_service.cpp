#include "machine/ui/frm_service.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/diagnostics/wegmess_service.h"
#include "machine/machine_thread.h"
#include "machine/state.h"

frmService::frmService(ZarnMachineThread& machine, QWidget* owner) : QDialog(owner), machine_(machine) {
  setObjectName("frmService");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Service");
  auto* layout = new QVBoxLayout(this);
  Frame1 = new QGroupBox(this);
  auto* frame = new QVBoxLayout(Frame1);
  ssckServiceWegmess = new QCheckBox(QString::fromStdString(LoadResText(texts::kServiceWegmess)), Frame1);
  ssckServiceWegmess->setObjectName("ssckServiceWegmess");
  ssckServiceWegmess->setChecked(gZarnServiceCode == 1);
  frame->addWidget(ssckServiceWegmess);
  lblFailed = new QLabel(QString::fromStdString(LoadResText(texts::kServiceNotTaken)), this);
  lblFailed->setObjectName("lblFailed");
  lblFailed->setStyleSheet("color: #b00000;");
  lblFailed->hide();
  auto* buttons = new QHBoxLayout;
  const char* captions[2] = {"OK", "Abbrechen"};
  for (int i = 0; i < 2; ++i) {
    Command1[static_cast<size_t>(i)] = new QPushButton(captions[i], this);
    buttons->addWidget(Command1[static_cast<size_t>(i)]);
    connect(Command1[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  layout->addWidget(Frame1);
  layout->addWidget(lblFailed);
  layout->addLayout(buttons);
}

void frmService::Command1_Click(int index) {
  if (sending_) return;
  const int16_t wanted = index == 0 ? (ssckServiceWegmess->isChecked() ? 1 : 0) : gZarnServiceCode;
  sending_ = true;
  for (QPushButton* b : Command1) b->setEnabled(false);
  lblFailed->hide();
  QPointer<frmService> self(this);
  const int16_t taken = machine_.StartJob(
      [wanted]() -> int16_t {
        int16_t err = 0;
        SwitchZarnWegmessService(wanted, err);
        return err;
      },
      [self, index](int16_t err) {
        if (self == nullptr) return;
        self->sending_ = false;
        for (QPushButton* b : self->Command1) b->setEnabled(true);
        if (err != 0 && index == 0) {
          self->ssckServiceWegmess->setChecked(gZarnServiceCode == 1);
          self->lblFailed->show();
          return;
        }
        self->close();
      });
  if (taken != 0) {
    // Another machine job holds the link: nothing was sent.
    sending_ = false;
    for (QPushButton* b : Command1) b->setEnabled(true);
    if (index == 0) lblFailed->show();
    else close();
  }
}

void frmService::closeEvent(QCloseEvent* event) {
  if (sending_) event->ignore();
  else QDialog::closeEvent(event);
}
