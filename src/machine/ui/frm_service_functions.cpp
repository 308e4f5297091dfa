#include "machine/ui/frm_service_functions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "machine/state.h"

frmServiceFunctions::frmServiceFunctions(std::function<void(bool)> applied, QWidget* owner)
    : QDialog(owner), applied_(std::move(applied)) {
  setObjectName("frmServiceFunctions");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8("Service-Funktionen"));
  auto* layout = new QVBoxLayout(this);
  fraMachine = new QGroupBox(QString::fromUtf8("Maschine"), this);
  auto* frame = new QVBoxLayout(fraMachine);
  chkHandsteuerung = new QCheckBox(QString::fromUtf8("Handsteuerung immer öffnen"), fraMachine);
  chkHandsteuerung->setObjectName("chkHandsteuerung");
  frame->addWidget(chkHandsteuerung);
  lblInfo = new QLabel(
      QString::fromUtf8("ACHTUNG, diese Funktionen dürfen nur durch autorisiertes Fachpersonal benutzt werden !"), this);
  lblInfo->setWordWrap(true);
  cmdClose = new QPushButton(QString::fromUtf8("OK"), this);
  cmdClose->setObjectName("cmdClose");
  layout->addWidget(fraMachine);
  layout->addWidget(lblInfo);
  layout->addWidget(cmdClose, 0, Qt::AlignRight);
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void frmServiceFunctions::cmdClose_Click() {
  const bool on = chkHandsteuerung->isChecked();
  SetZarnServiceSwitch(on);
  if (applied_) applied_(on);
  close();
}

void SetZarnServiceSwitch(bool on) { gZarnAlwaysOpenManual = on ? -1 : 0; }
