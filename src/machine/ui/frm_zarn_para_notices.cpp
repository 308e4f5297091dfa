// The two notices around the machine parameter dialog.
#include "machine/ui/frm_zarn_para_notices.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/paths_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/params/zarn_para_notices.h"
#include "machine/ui/frm_zarn_para.h"

namespace {

// Builds two modal notices that lead into a parameter dialog owned elsewhere. Both keep only a
// reference to it, so it has to outlive them. The constructors create the widgets and fill in the
// texts; the click handlers then hide the notice, run the dialog in a nested loop and accept the
// notice after it closes.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Uses the widget's present size, so it has to be sized first. With a free area of 1920 x 1040 at
// 0,0 and a widget of 800 x 600, the centres (959,519) and (399,299) give the position (560,220).
// Without a primary screen the widget stays where it is.
void CenterOnScreen(QWidget& w) {
  if (QScreen* s = QGuiApplication::primaryScreen()) w.move(s->availableGeometry().center() - w.rect().center());
}

}  // namespace

frmWarningEdit::frmWarningEdit(frmZarnPara& zarnPara, QWidget* owner) : QDialog(owner), zarnPara_(zarnPara) {
  setObjectName("frmWarningEdit");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  lblWarningEdit = new QLabel(this);
  lblWarningEdit->setObjectName("lblWarningEdit");
  lblWarningEdit->setAlignment(Qt::AlignCenter);
  cmdOK = new QPushButton(Q(LoadResText(texts::kOkButton)), this);
  cmdOK->setObjectName("cmdOK");
  layout->addWidget(lblWarningEdit);
  layout->addWidget(cmdOK, 0, Qt::AlignCenter);
  // Form_Load: the width of the parameter dialog, the caption and the text.
  setMinimumWidth(zarnPara.sizeHint().width());
  setWindowTitle(Q(WarningEditCaption()));
  lblWarningEdit->setText(Q(WarningEditText()));
  connect(cmdOK, &QPushButton::clicked, this, &frmWarningEdit::cmdOK_Click);
}

void frmWarningEdit::cmdOK_Click() {
  // Hiding ends the notice's own exec loop, but that can return only after this handler does, so
  // accept() below still sets the result in time. What the parameter dialog returned is not looked
  // at.
  hide();
  zarnPara_.exec();
  accept();
}

frmHinweisLoadParams::frmHinweisLoadParams(frmZarnPara& zarnPara, QWidget* owner)
    : QDialog(owner), zarnPara_(zarnPara) {
  setObjectName("frmHinweisLoadParams");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  lblHinweisLoadParams = new QLabel(this);
  lblHinweisLoadParams->setObjectName("lblHinweisLoadParams");
  lblHinweisLoadParams->setAlignment(Qt::AlignCenter);
  auto* row = new QHBoxLayout;
  cmdCheck = new QPushButton(Q(LoadResText(texts::kCheckEllipsis)), this);
  cmdCheck->setObjectName("cmdCheck");
  cmdOK = new QPushButton(Q(LoadResText(texts::kOkButton)), this);
  cmdOK->setObjectName("cmdOK");
  row->addWidget(cmdCheck);
  row->addWidget(cmdOK);
  layout->addWidget(lblHinweisLoadParams);
  layout->addLayout(row);
  setWindowTitle(Q(HinweisLoadParamsCaption()));
  // The path is read once, here; a later change of gCommonIniPath does not reach the label.
  lblHinweisLoadParams->setText(Q(HinweisLoadParamsText(gCommonIniPath)));
  connect(cmdCheck, &QPushButton::clicked, this, &frmHinweisLoadParams::cmdCheck_Click);
  connect(cmdOK, &QPushButton::clicked, this, &frmHinweisLoadParams::cmdOK_Click);
}

void frmHinweisLoadParams::cmdCheck_Click() {
  zarnPara_.InitFormZarnPara();
  zarnPara_.DisableEditZarnPara();
  // Filling may change the size needed, so the dialog is sized before CenterOnScreen measures it.
  zarnPara_.adjustSize();
  CenterOnScreen(zarnPara_);
  hide();
  zarnPara_.exec();
  accept();
}

// Gives the same result as cmdCheck_Click, so a caller cannot tell from it whether the parameters
// were looked at.
void frmHinweisLoadParams::cmdOK_Click() { accept(); }
