// The section plane dialog of the STL model.
#include "model3d/ui/frm_schnitt_stl.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "model3d/stl/stl_position.h"
#include "platform_qt/controls/numeric_edit.h"

namespace {


// The picture beside the field: a body between its top and foot planes with
// the section plane below the top.
QPixmap SectionPicture() {
  // The ellipse box starts at y 15 and is 60 high, so the body spans y 15 to 75 and the two dashed
  // lines touch it at top and foot. The red line at y 38 is the section plane; the black upright
  // at x 110, from 15 to 38, stands for the distance the user types.
  QPixmap p(120, 90);
  p.fill(Qt::white);
  QPainter g(&p);
  g.setPen(QPen(Qt::black, 1));
  g.setBrush(QColor(0, 204, 204));
  g.drawEllipse(QRect(25, 15, 70, 60));
  g.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
  g.drawLine(5, 15, 115, 15);
  g.drawLine(5, 75, 115, 75);
  g.setPen(QPen(Qt::red, 2));
  g.drawLine(5, 38, 115, 38);
  g.setPen(QPen(Qt::black, 1));
  g.drawLine(110, 15, 110, 38);
  return p;
}

}  // namespace

// Builds and places the widgets but sets neither captions nor heights. Form_Load does that and is
// not called from here, so whoever opens the dialog has to call it.
frmSchnittSTL::frmSchnittSTL(QWidget* parent) : QDialog(parent) {
  setObjectName("frmSchnittSTL");
  auto* outer = new QVBoxLayout(this);
  Frame1 = new QGroupBox(this);
  Frame1->setObjectName("Frame1");
  outer->addWidget(Frame1);
  auto* grid = new QGridLayout(Frame1);
  for (int i = 0; i < 3; ++i) {
    ZMaxLabel[i] = new QLabel(Frame1);
    ZMaxLabel[i]->setObjectName(QString("ZMaxLabel(%1)").arg(i));
    ZMinLabel[i] = new QLabel(Frame1);
    ZMinLabel[i]->setObjectName(QString("ZMinLabel(%1)").arg(i));
  }
  // These two labels keep the array indices in step and never enter the grid. Unless hidden, they
  // would show with the frame at its top left corner, over the other contents.
  ZMaxLabel[1]->hide();
  ZMinLabel[0]->hide();
  grid->addWidget(ZMaxLabel[0], 0, 0);
  grid->addWidget(ZMaxLabel[2], 0, 1);
  grid->addWidget(ZMinLabel[1], 1, 0);
  grid->addWidget(ZMinLabel[2], 1, 1);
  Label1 = new QLabel(Frame1);
  Label1->setObjectName("Label1(1)");
  sidbHoehe1 = new NumericEdit(Frame1);
  sidbHoehe1->setObjectName("sidbHoehe1");
  sidbHoehe1->SetDecimals(2);
  Label2 = new QLabel(Frame1);
  Label2->setObjectName("Label2(0)");
  grid->addWidget(Label1, 2, 0);
  grid->addWidget(sidbHoehe1, 2, 1);
  grid->addWidget(Label2, 2, 2);
  Image1 = new QLabel(Frame1);
  Image1->setObjectName("Image1");
  Image1->setPixmap(SectionPicture());
  grid->addWidget(Image1, 0, 3, 3, 1);
  auto* buttons = new QHBoxLayout;
  cmdOKSchnittSTL = new QPushButton(this);
  cmdOKSchnittSTL->setObjectName("cmdOKSchnittSTL");
  cmdOKSchnittSTL->setDefault(true);
  Command2 = new QPushButton(this);
  Command2->setObjectName("Command2");
  buttons->addStretch();
  buttons->addWidget(cmdOKSchnittSTL);
  buttons->addWidget(Command2);
  outer->addLayout(buttons);
  connect(cmdOKSchnittSTL, &QPushButton::clicked, this, [this] { cmdOKSchnittSTL_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

// Reads gStlCutZMax and gStlCutZMin once, so both must be set before the call; a later change does
// not reach the labels.
void frmSchnittSTL::Form_Load() {
  setWindowTitle(ResQ(texts::kDefineSectionPlane));
  Frame1->setTitle(QStringLiteral("Schnittebene"));
  ZMaxLabel[0]->setText(ResQ(texts::kApexPlane));
  ZMinLabel[1]->setText(ResQ(texts::kBasePlane));
  // The stored heights are divided by 100 to give millimetres: 1250 becomes 12.5 before it is
  // formatted.
  ZMaxLabel[2]->setText(QString::fromStdString(FormatFixed2(gStlCutZMax / 100) + " " + LoadResText(texts::kInfoMm)));
  ZMinLabel[2]->setText(QString::fromStdString(FormatFixed2(gStlCutZMin / 100) + " " + LoadResText(texts::kInfoMm)));
  Label1->setText(ResQ(texts::kSectionPlaneDistance));
  Label2->setText(QStringLiteral("[mm]"));
  sidbHoehe1->SetValue(0);
  cmdOKSchnittSTL->setText(ResQ(texts::kOkButton));
  Command2->setText(ResQ(texts::kCancel));
}

// The typed text is taken over before Value is read. The cut runs while the dialog is still open:
// when it returns false, the focus goes back to the field and the user can enter another distance.
// The dialog is accepted after a successful cut.
void frmSchnittSTL::cmdOKSchnittSTL_Click() {
  sidbHoehe1->TakeText();
  if (!CutStlSectionAtDistance(sidbHoehe1->Value())) {
    sidbHoehe1->setFocus();
    return;
  }
  accept();
}

void frmSchnittSTL::Command2_Click() { reject(); }
