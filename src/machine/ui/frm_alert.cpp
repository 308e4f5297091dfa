/*
 * Blocks the calling thread in the emergency-stop wait while a window on the window thread tells
 * the operator. ShowModal posts the showing and hiding when it is called from another thread, and
 * Beep and ShowNoAnswer post their work too, because Qt widgets may only be touched on their own
 * thread. Two atomics join the sides: disconnect_ carries the button click to the wait, waiting_
 * keeps the window open until the wait returns.
 */
#include "machine/ui/frm_alert.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/link/connection.h"

frmAlert::frmAlert(QWidget* owner) : QDialog(owner) {
  setObjectName("frmAlert");
  setWindowTitle(QString::fromStdString(LoadResText(texts::kAttentionCaps)));
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  setWindowModality(Qt::ApplicationModal);
  auto* layout = new QVBoxLayout(this);
  lblAlert = new QLabel(this);
  lblAlert->setObjectName("lblAlert");
  lblAlert->setAlignment(Qt::AlignCenter);
  QFont big = lblAlert->font();
  big.setPointSize(big.pointSize() + 4);
  big.setBold(true);
  lblAlert->setFont(big);
  lblNoAnswer = new QLabel(QString::fromStdString(LoadResText(texts::kZarnNoAnswer)), this);
  lblNoAnswer->setObjectName("lblNoAnswer");
  lblNoAnswer->setAlignment(Qt::AlignCenter);
  lblNoAnswer->setStyleSheet("color: #b00000;");
  cmdDisconnect = new QPushButton(QString::fromStdString(LoadResText(texts::kDisconnect)), this);
  cmdDisconnect->setObjectName("cmdDisconnect");
  layout->addWidget(lblAlert);
  layout->addWidget(lblNoAnswer);
  layout->addWidget(cmdDisconnect, 0, Qt::AlignCenter);
  lblNoAnswer->hide();
  cmdDisconnect->hide();
  connect(cmdDisconnect, &QPushButton::clicked, this, [this] {
    // The click only leaves a request for DisconnectRequested; the window stays up until the wait
    // itself returns.
    disconnect_ = true;
    cmdDisconnect->setEnabled(false);
  });
  resize(420, 200);
}

void frmAlert::ShowOnWindowThread(const std::string& caption) {
  lblAlert->setText(QString::fromStdString(caption));
  lblNoAnswer->hide();
  cmdDisconnect->hide();
  // An earlier alert may have left the button disabled by its click.
  cmdDisconnect->setEnabled(true);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect r = screen->availableGeometry();
    move(r.center() - QPoint(width() / 2, height() / 2));
  }
  show();
  raise();
  activateWindow();
}

void frmAlert::ShowModal(const std::string& caption) {
  // Cleared before the wait starts, or a click from the previous alert would count as a request at
  // once.
  disconnect_ = false;
  waiting_ = true;
  ZarnWindowThread& window = ZarnWindow();
  if (window.IsCurrent())
    ShowOnWindowThread(caption);
  else
    window.Post([this, caption] { ShowOnWindowThread(caption); });
  int16_t status = 0;
  RunZarnEmergencyStopAlertWait(status);
  // Cleared before the hide, so closeEvent no longer refuses.
  waiting_ = false;
  if (window.IsCurrent())
    hide();
  else
    window.Post([this] { hide(); });
}

void frmAlert::Beep() {
  ZarnWindow().Post([] { QApplication::beep(); });
}

void frmAlert::ShowNoAnswer(bool on) {
  ZarnWindow().Post([this, on] {
    lblNoAnswer->setVisible(on);
    cmdDisconnect->setVisible(on);
  });
}

void frmAlert::closeEvent(QCloseEvent* event) {
  // Only the controller (or the operator giving the link up) ends the hold.
  if (waiting_) event->ignore();
  else QDialog::closeEvent(event);
}
